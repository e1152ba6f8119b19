#!/usr/bin/env python3
"""Exact path of the brace of this case in the one-dimensional joint spring model, for its anchors.

The brace (pipe 500 x 20, E 2.1E5, 2400 mm from its top to its joint node) is in series with the axial
degree of freedom of the joint spring of an MSL mean Y joint (chord 1000 x 25, fy 355, beta 0.5,
gamma 20, 90 degrees, no chord load). The spring's curve is the MSL axial-compression curve built from
the closed-form load-deformation function; its capacity r(|kappa|) F1 follows the plastic curve
(d - q F1 / k0, q) at the accumulated plastic deformation kappa, and kappa moves in the direction of the
force while the spring yields. For a prescribed top displacement u: F = keff (u - kappa),
1 / keff = 1 / (EA/L) + 1 / k0, |F| <= r(|kappa|) F1.

    python3 exact_path.py            the path of the runs (2 mm steps to -60, back to +20, down to -80;
                                     a step cut where the spring first meets its capacity)
    python3 exact_path.py u1 u2 ...  the path through the given top displacements (mm, down negative)
    python3 exact_path.py --cycled   the same model for joint_spring_cycled_twice_iterations: chord
                                     1200 x 40, brace 480 x 16 over 2880 mm, 2.5 mm steps to -30, +30,
                                     -30, +30 and -10 mm
"""
import math
import struct
import sys


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


# -- the MSL mean axial-compression curve of the joint --
CYCLED = sys.argv[1:2] == ['--cycled']
D, T, fy, d, t, E = (1200.0, 40.0, 355.0, 480.0, 16.0, 2.1e5) if CYCLED else (1000.0, 25.0, 355.0, 500.0, 20.0, 2.1e5)
BRACE = 2880.0 if CYCLED else 2400.0          # brace length from its top to the joint node
beta, gamma = d / D, D / (2 * T)
Qu = f32(1.27) * (f32(1.9) + 19 * beta)      # Y joint, beta <= 0.6
Qpk = Qu * fy * T * T                         # Qf = 1, sin(theta) = 1
c = (gamma - 4) / 62
k = 13500 + 600 * beta                        # MPa, unit factor 1 for fy below 1000
S = fy * D
A = 1 + 1 / math.sqrt(c)
P = lambda x: Qpk * (1 - c * (1 - A * math.exp(-k * x / S)) ** 2)
delta = lambda p: -(S / k) * math.log((1 + math.sqrt((1 - p / Qpk) / c)) / A)
upk, dpk = f32(0.2) * D, delta(Qpk)
F1 = f32(0.6) * Qpk
d1 = delta(F1)
pts = [(d1, 1.0), ((dpk + d1) / 2, P((dpk + d1) / 2) / F1), (dpk, Qpk / F1)]
pts += [(dpk + i * (upk - dpk) / 8, P(dpk + i * (upk - dpk) / 8) / F1) for i in range(1, 7)]
pts += [(upk, P(upk) / F1), (2 * upk, P(upk) / F1), (f32(0.5) * D, P(upk) / F1)]
k0 = F1 / d1
plastic = [(x - q * F1 / k0, q) for x, q in pts]


def r_of(a):
    """Capacity factor at |kappa| = a (linear between the points, extrapolated beyond the last)."""
    for (x0, y0), (x1, y1) in zip(plastic, plastic[1:]):
        if a <= x1:
            break
    return max(y0 + (y1 - y0) * (a - x0) / (x1 - x0), 1e-10)


keff = 1 / (1 / (E * math.pi / 4 * (d ** 2 - (d - 2 * t) ** 2) / BRACE) + 1 / k0)


def step(u, F, kap):
    """The state (F, kappa) at the top displacement u reached from (F, kappa)."""
    trial = keff * (u - kap)
    if abs(trial) <= r_of(abs(kap)) * F1:
        return trial, kap
    s = 1.0 if trial > 0 else -1.0
    g = lambda kk: s * keff * (u - kk) - r_of(abs(kk)) * F1   # > 0 until the force meets the capacity
    b = kap
    while g(b + s * 1e-3) > 0:
        b += s * 1e-3
    a, b = b, b + s * 1e-3
    for _ in range(200):
        m = 0.5 * (a + b)
        a, b = (m, b) if g(m) > 0 else (a, m)
    kk = 0.5 * (a + b)
    return keff * (u - kk), kk


def point_reached(u, F, kap, v):
    """The top displacement short of v at which a yielding spring's plastic deformation, moving from kap,
    first reaches a point of the plastic curve (or 0, where its capacity turns back), or None."""
    F2, kap2 = step(v, F, kap)
    if kap2 == kap:
        return None
    s = 1.0 if F2 > 0 else -1.0
    a0, a1 = abs(kap), abs(kap2)
    if kap * kap2 < 0 and a0 > 1e-3 * plastic[1][0]:
        return s * r_of(0.0) * F1 / keff                # kappa 0: F = s r(0) F1, u = F / keff
    between = [x for x, _ in plastic[1:] if (x - a0) * (x - a1) < 0]
    if not between:
        return None
    x = min(between, key=lambda p: abs(p - a0))           # the first point on the way
    kx = x if kap2 > 0 else -x
    return kx + s * r_of(x) * F1 / keff


def stepped(entries, share=1.00001):
    """The top displacements of the steps of load-controlled entries (increment, end), from 0: whole
    increments, a step from inside the capacity that would pass it cut where the force meets it, a step
    of a yielding spring that would carry its plastic deformation past a point of the plastic curve (or
    through 0) cut where it reaches it (both passed by a hundred-thousandth of the share), the last step
    of an entry ended at its end."""
    u, F, kap, path = 0.0, 0.0, 0.0, []
    for inc, end in entries:
        while abs(end - u) > 1e-9:
            v = u + inc if abs(end - u) > abs(inc) else end
            trial = keff * (v - kap)
            cap = r_of(abs(kap)) * F1
            if abs(F) < cap * (1 - 1e-9) and abs(trial) > cap:
                s = 1.0 if trial > 0 else -1.0
                v = u + (kap + s * cap / keff - u) * share
            elif abs(F) >= cap * (1 - 1e-9):
                x = point_reached(u, F, kap, v)
                if x is not None:
                    v = u + (x - u) * share
            F, kap = step(v, F, kap)
            u = v
            path.append(u)
    return path


if __name__ == '__main__':
    # the run's entries (motion down negative): to -60 mm, back to +20, down to -80, in 2 mm steps (or
    # the cycled case's)
    if CYCLED:
        path = stepped([(-2.5, -30.0), (2.5, 30.0), (-2.5, -30.0), (2.5, 30.0), (-2.5, -10.0)])
    else:
        path = [float(v) for v in sys.argv[1:]] or stepped([(-2.0, -60.0), (2.0, 20.0), (-2.0, -80.0)])
    print(f'# F1 = {F1:.6e} N at d1 = {d1:.4f} mm (k0 = {k0:.6e} N/mm), peak {Qpk:.6e} N at {dpk:.3f} mm,'
          f' keff = {keff:.6e} N/mm')
    print('# step   u (mm)    F (N)      kappa (mm)')
    F, kap = 0.0, 0.0
    for n, u in enumerate(path, 1):
        F, kap = step(u, F, kap)
        print(f'{n:6d} {u:8.3f} {F:12.5e} {kap:10.4f}')
