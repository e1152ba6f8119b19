"""Blade-element momentum theory of a rotor in an axial wind, from the textbook equations (Burton
et al., Wind Energy Handbook, ch. 3; Hansen, Aerodynamics of Wind Turbines, ch. 6): for every
annulus the axial and tangential induction factors a, a' that make the blade forces equal the
momentum change, with Prandtl's tip loss F and Glauert's high-induction correction
(C_T = 4 a F (1 - a (5 - 3a)/4) for a > 1/3). The induction is driven by the lift alone (drag left
out of the induction, as Wilson and Lissaman advise); the loads then take lift and drag.

Discretisation as the model is drawn: the blade is cut into elements between section points; an
element's annulus takes its flow angle and lift at its inner section point and its radius at its
middle, and its induction applies to both its section points; the line loads vary linearly along
the element.
"""
import math

def polar_cl_cd(alpha, pol):
    # linear between the points of the table, extrapolated from the end segments
    for i in range(len(pol) - 1):
        if alpha <= pol[i + 1][0] or i == len(pol) - 2:
            a0, l0, d0 = pol[i]
            a1, l1, d1 = pol[i + 1]
            t = (alpha - a0) / (a1 - a0)
            return l0 + t * (l1 - l0), d0 + t * (d1 - d0)

def glauert(a):
    return (5.0 - 3.0 * a) / 4.0 if a > 1.0 / 3.0 else 1.0

def tip_loss(B, R, r, phi):
    s = math.sin(phi)
    if s < 0.01:
        return 1.0
    return 2.0 / math.pi * math.acos(math.exp(-B / 2.0 * (R - r) / (r * s)))

def section(U, Om, r, a, ap, c, rho, pol):
    """flow angle, relative speed, lift and drag per length at radius r"""
    ua, ut = U * (1.0 - a), Om * r * (1.0 + ap)
    phi = math.atan2(ua, ut)
    V2 = ua * ua + ut * ut
    cl, cd = polar_cl_cd(math.degrees(phi), pol)
    q = 0.5 * rho * c * V2
    return phi, math.sqrt(V2), cl * q, cd * q

def annulus(U, Om, r1, rm, R, B, c, rho, pol):
    """induction factors (a, a') of the annulus of the element from r1, middle rm"""
    a = ap = 0.0
    for _ in range(2000):
        phi, V, L, D = section(U, Om, r1, a, ap, c, rho, pol)
        F = tip_loss(B, R, rm, phi)
        m = 4.0 * math.pi * rho * rm * F * U * (1.0 - glauert(a) * a)  # mass flow per radius, corrected
        a_new = B * L * math.cos(phi) / (m * U)
        ap_new = B * L * math.sin(phi) / (m * Om * r1)
        a, ap = 0.8 * a + 0.2 * a_new, 0.8 * ap + 0.2 * ap_new
    return a, ap

def rotor(lam, U=10.0, R=5.0, r0=1.0, ne=8, B=3, c=0.4, rho=1.25, pol=None, induction=True):
    Om = lam * U / R
    rs = [r0 + (R - r0) * i / ne for i in range(ne + 1)]
    T = Q = 0.0
    for e in range(ne):
        r1, r2 = rs[e], rs[e + 1]
        a, ap = annulus(U, Om, r1, (r1 + r2) / 2, R, B, c, rho, pol) if induction else (0.0, 0.0)
        f = []
        for r in (r1, r2):
            phi, V, L, D = section(U, Om, r, a, ap, c, rho, pol)
            f.append((L * math.cos(phi) + D * math.sin(phi), L * math.sin(phi) - D * math.cos(phi)))
        h = r2 - r1
        T += B * h * (f[0][0] + f[1][0]) / 2
        Q += B * h * (f[0][1] * (r1 / 2 + h / 6) + f[1][1] * (r1 / 2 + h / 3))
    A = math.pi * R * R
    return T, Q, T / (0.5 * rho * A * U * U), Q * Om / (0.5 * rho * A * U ** 3)

POL = [(-30.0, -0.8, 0.01), (-10.0, -0.8, 0.01), (10.0, 1.2, 0.01), (90.0, 1.2, 0.01), (180.0, 1.2, 0.01)]

if __name__ == '__main__':
    for lam in (3, 4, 6, 8):
        T, Q, ct, cp = rotor(lam, pol=POL)
        T0, Q0, _, _ = rotor(lam, pol=POL, induction=False)
        print(f'lambda {lam}: thrust {T:9.2f} N torque {Q:9.2f} N m  Ct {ct:.4f} Cp {cp:.4f} (16/27 = {16/27:.4f})'
              f' | no induction: thrust {T0:9.2f} torque {Q0:9.2f}')
