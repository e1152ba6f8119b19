"""Blade-element momentum theory of a rotor in an axial wind, from the textbook equations (Hansen,
Aerodynamics of Wind Turbines, ch. 6; Burton et al., Wind Energy Handbook, ch. 3), solved on fine
stations along the blade (not on the blade elements of the model), so that its thrust and torque are
those of the continuous blade.

At every station r the axial and tangential induction factors a, a' make the blade forces equal the
momentum change of the annulus:
    phi = atan(U (1 - a) / (Omega r (1 + a'))), the angle of attack phi (no twist, no pitch),
    Cn = Cl cos phi + Cd sin phi, Ct = Cl sin phi - Cd cos phi, solidity sigma = B c / (2 pi r),
    Prandtl's tip loss F = 2/pi acos(exp(-B (R - r) / (2 r sin phi))),
    local thrust coefficient C_T = sigma (1 - a)^2 Cn / sin^2 phi,
    a from C_T = 4 a F (1 - a) up to a = 1/3 and from Glauert's correction
    C_T = 4 a F (1 - a (5 - 3a)/4) above it,
    a' = 1 / (4 F sin phi cos phi / (sigma Ct) - 1),
solved by relaxed fixed-point iteration. The loads per length B 0.5 rho W^2 c Cn (thrust) and
B 0.5 rho W^2 c Ct r (torque) are integrated along the blade by the trapezoidal rule; at the tip F = 0
and the load vanishes. Without induction (a = a' = 0) the same integral gives the loads of the
geometric inflow alone.

"/usr/bin/python3 bem.py" prints the rotor of the case (radius 5, blade from r = 1, three blades of
chord 0.4, turning at 8 rad/s, air 1.25 kg/m3) at the tip speed ratios 4, 5 and 7 (wind 10, 8 and
40/7 m/s), on 401 and 801 stations, with and without induction.
"""
import math

POL = [(-30.0, -0.8, 0.01), (-10.0, -0.8, 0.01), (10.0, 1.2, 0.01), (90.0, 1.2, 0.01), (180.0, 1.2, 0.01)]


def polar_cl_cd(alpha, pol=POL):
    """Cl, Cd at alpha (degrees): linear between the points, extrapolated from the end segments"""
    for i in range(len(pol) - 1):
        if alpha <= pol[i + 1][0] or i == len(pol) - 2:
            a0, l0, d0 = pol[i]
            a1, l1, d1 = pol[i + 1]
            t = (alpha - a0) / (a1 - a0)
            return l0 + t * (l1 - l0), d0 + t * (d1 - d0)


def tip_loss(B, R, r, phi):
    return 2.0 / math.pi * math.acos(math.exp(-B * (R - r) / (2.0 * r * math.sin(phi))))


def axial_factor(CT, F):
    """a of the local thrust coefficient CT: momentum theory, Glauert's correction above a = 1/3"""
    if CT <= 8.0 * F / 9.0:
        return 0.5 * (1.0 - math.sqrt(max(1.0 - CT / F, 0.0)))
    lo, hi = 1.0 / 3.0, 3.0  # F (4a - 5a^2 + 3a^3) rises monotonically with a
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if F * (4.0 * mid - 5.0 * mid * mid + 3.0 * mid ** 3) < CT:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def station(r, U, Om, R, B, c, rho, induction=True):
    """thrust and torque per length of the B blades at radius r, and the factors (a, a')"""
    a = ap = 0.0
    sigma = B * c / (2.0 * math.pi * r)
    if induction:
        for _ in range(5000):
            phi = math.atan2(U * (1.0 - a), Om * r * (1.0 + ap))
            cl, cd = polar_cl_cd(math.degrees(phi))
            cn, ct = cl * math.cos(phi) + cd * math.sin(phi), cl * math.sin(phi) - cd * math.cos(phi)
            F = max(tip_loss(B, R, r, phi), 1e-6)
            a_new = axial_factor(sigma * (1.0 - a) ** 2 * cn / math.sin(phi) ** 2, F)
            ap_new = 1.0 / (4.0 * F * math.sin(phi) * math.cos(phi) / (sigma * ct) - 1.0)
            if abs(a_new - a) < 1e-13 and abs(ap_new - ap) < 1e-13:
                break
            a, ap = 0.7 * a + 0.3 * a_new, 0.7 * ap + 0.3 * ap_new
    ua, ut = U * (1.0 - a), Om * r * (1.0 + ap)
    phi = math.atan2(ua, ut)
    cl, cd = polar_cl_cd(math.degrees(phi))
    q = B * 0.5 * rho * (ua * ua + ut * ut) * c
    return q * (cl * math.cos(phi) + cd * math.sin(phi)), q * (cl * math.sin(phi) - cd * math.cos(phi)) * r, a, ap


def rotor(U, Om=8.0, R=5.0, r0=1.0, B=3, c=0.4, rho=1.25, n=801, induction=True):
    """thrust, torque, Ct, Cp of the rotor in the axial wind U"""
    rs = [r0 + (R - r0) * i / (n - 1) for i in range(n)]
    dT, dQ = [], []
    for r in rs:
        if induction and r >= R:
            t = q = 0.0  # F = 0 at the tip
        else:
            t, q, _, _ = station(r, U, Om, R, B, c, rho, induction)
        dT.append(t)
        dQ.append(q)
    h = (R - r0) / (n - 1)
    T = h * (sum(dT) - 0.5 * (dT[0] + dT[-1]))
    Q = h * (sum(dQ) - 0.5 * (dQ[0] + dQ[-1]))
    A = math.pi * R * R
    return T, Q, T / (0.5 * rho * A * U * U), Q * Om / (0.5 * rho * A * U ** 3)


if __name__ == '__main__':
    for lam in (4, 5, 7):
        U = 8.0 * 5.0 / lam
        for n in (401, 801):
            T, Q, ct, cp = rotor(U, n=n)
            T0, Q0, _, _ = rotor(U, n=n, induction=False)
            print(f'lambda {lam} (wind {U:.7g} m/s), {n} stations: thrust {T:9.2f} N torque {Q:9.2f} N m '
                  f'Ct {ct:.4f} Cp {cp:.4f} (16/27 = {16 / 27:.4f}) | no induction: thrust {T0:9.2f} '
                  f'torque {Q0:9.2f}')
