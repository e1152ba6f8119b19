"""Blade-element momentum theory of a rotor in a yawed wind, from the textbook equations (Burton et al.,
Wind Energy Handbook, ch. 3, the yawed rotor; Hansen, Aerodynamics of Wind Turbines): Glauert's
momentum theory of the yawed actuator disc, the induced velocity of an annulus balancing its blades'
lift with the flow through the disc |U + w| (the free wind plus the axial induced velocity) as the
momentum speed; Prandtl's tip loss; Glauert's high-induction correction (for an axial induction
factor above 1/3, taken from the flow through the disc); the skewed-wake correction of Coleman et al.,
the induced velocity varying round the annulus as 1 + K (r/R) x / x_peak with K = tan(chi/2), chi the
wake skew angle atan(U sin(yaw) / (U cos(yaw) + w)) of an annulus at 0.7 R and beyond, x the element's
position along the wind in the rotor plane and x_peak its largest value (here the tip's and the
outermost element's, averaged 1 : 3). The induction of an annulus is its momentum balance averaged
over a revolution (72 azimuths); the loads of a revolution are averaged likewise. The induction is
driven by the lift alone; the loads take lift and drag.

Discretisation as the model is drawn: the blade is cut into elements; an element's annulus takes
its flow, angle of attack and lift at the element's middle, and the line load found there acts along
the whole element. (The case rotor_induction_bem holds eight such elements against the continuous
blade; this script isolates the yawed-rotor model.) Written independently of the program.
"python3 bem_yaw.py" prints the rotor at yaw 0, 15 and 30 degrees.
"""
import math
import os
import sys

# the polar of the axial computation of the case rotor_induction_bem
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'rotor_induction_bem'))
from bem import POL, polar_cl_cd  # noqa: E402


def glauert(a):
    """Glauert's high-induction factor: C_T = 4 a F (1 - glauert(a) a)"""
    return (5.0 - 3.0 * a) / 4.0 if a > 1.0 / 3.0 else 1.0


def tip_loss(B, R, r, phi):
    """Prandtl's tip-loss factor (none for a flow angle whose sine is below 0.01)"""
    s = math.sin(phi)
    if s < 0.01:
        return 1.0
    return 2.0 / math.pi * math.acos(math.exp(-B / 2.0 * (R - r) / (r * s)))


def rotor(gamma_deg, lam=4.0, U=10.0, R=5.0, r0=1.0, ne=8, B=3, c=0.4, rho=1.25, pol=POL, npsi=72, iters=300):
    g = math.radians(gamma_deg)
    Om = lam * U / R
    Wf = (U * math.cos(g), U * math.sin(g), 0.0)        # free wind, global
    rs = [r0 + (R - r0) * i / ne for i in range(ne + 1)]
    els = [(rs[e], rs[e + 1], (rs[e] + rs[e + 1]) / 2) for e in range(ne)]
    rmax = els[-1][2]
    xpeak = (R * math.sin(g) + 3.0 * rmax * math.sin(g)) / 4.0   # the peak, blended with the largest
    rep = next(k for k, (_, _, rm) in enumerate(els) if rm / R > 0.7)
    wx = [0.0] * ne    # mean axial induced velocity (along x) of each annulus
    wt = [0.0] * ne    # mean tangential induced speed, against the blade's motion
    psis = [2 * math.pi * k / npsi for k in range(npsi)]

    def flow(e, psi, r, chi):
        """cross-flow at radius r of element e at azimuth psi: (u axial, v tangential along the motion)"""
        rm = els[e][2]
        er = (0.0, -math.sin(psi), math.cos(psi))
        et = (0.0, -math.cos(psi), -math.sin(psi))
        xw = rm * (er[1] * math.sin(g)) / xpeak if g > 0 else 0.0
        k = 1.0 + (rm / R) * math.tan(chi / 2.0) * xw
        u = Wf[0] + k * wx[e]
        v = Wf[1] * et[1] - Om * r - k * wt[e]
        return u, v, k, er

    def section(u, v):
        Vc = math.hypot(u, v)
        phi = math.atan2(u, -v)
        cl, cd = polar_cl_cd(math.degrees(phi), pol)
        q = 0.5 * rho * c
        L = q * cl * Vc * Vc
        Fx = q * Vc * (cd * u - cl * v)       # along the axis (thrust)
        Ft = q * Vc * (cd * v + cl * u)       # along the blade's motion (driving)
        return phi, L, Fx, Ft

    for _ in range(iters):
        chi = math.atan2(Wf[1], Wf[0] + wx[rep])
        for e, (_, _, rm) in enumerate(els):
            sx = st = 0.0
            for psi in psis:
                u, v, k, er = flow(e, psi, rm, chi)
                phi, L, _, _ = section(u, v)
                F = tip_loss(B, R, rm, phi)
                Vp = math.sqrt((Wf[0] + k * wx[e]) ** 2 + Wf[1] ** 2)   # flow through the disc
                a = (Wf[0] - Vp) / Wf[0]
                fg = glauert(a)
                Vp = math.sqrt((Wf[0] + fg * k * wx[e]) ** 2 + Wf[1] ** 2)
                d = 4.0 * math.pi * rho * rm * Vp * F
                sx += -B * L * math.cos(phi) / d
                st += B * L * math.sin(phi) / d
            wx[e] = 0.8 * wx[e] + 0.2 * sx / npsi
            wt[e] = 0.8 * wt[e] + 0.2 * st / npsi
    chi = math.atan2(Wf[1], Wf[0] + wx[rep])
    T = Q = 0.0
    for e, (r1, r2, rm) in enumerate(els):
        h = r2 - r1
        for psi in psis:
            u, v, _, _ = flow(e, psi, rm, chi)
            fx, ft = section(u, v)[2:]
            T += B * h * fx / npsi
            Q += B * h * rm * ft / npsi
    return T, Q, math.degrees(chi), wx

if __name__ == '__main__':
    A, U, rho, Om = math.pi * 25.0, 10.0, 1.25, 8.0
    for gdeg in (0.0, 15.0, 30.0):
        T, Q, chi, wx = rotor(gdeg)
        print(f'yaw {gdeg:4.1f}: thrust {T:8.2f} N, torque {Q:8.2f} N m, Ct {T / (0.5 * rho * A * U * U):.4f}, '
              f'Cp {Q * Om / (0.5 * rho * A * U ** 3):.4f} (16/27 = {16 / 27:.4f}), wake skew {chi:5.2f} deg')
