"""The baseline pitch controller of the built-in turbine controller (scenario NREL_5) and its pitch
engines, stepped by hand from their equations with the generator speed that the program measured:
the source of the anchors of this case.

Controller, called once every 25 steps of 0.004 s (communication interval 0.1 s), at the steps
1, 26, 51, ...; all its arithmetic in single precision:
    first call: I = P (the filtered measured pitch of blade 1), last time = t - 0.0001
    dt = t - last time; when dt >= 0.0001:
        e = omega - 122.9096                        generator speed error, rad/s
        I = I + 0.006 e dt, limited to [0, pi/2]
        theta = I + 0.01 e, limited to [0, pi/2]
        demand = P + (theta - P) limited to +-0.139626 dt
        last time = t
    P = 0.1 p + 0.9 P_previous at every call, p the measured pitch (0 before the first call).
Generator speed: omega = gear x the rotor speed, both measured as the shaft's twist rate and filtered
alike (new = 0.1 measured + 0.9 old at every update), so omega = gear x the filtered rotor speed. The
program writes that rotor speed on its "Rotor Speed" channel in revolutions per minute (times
60 / 6.28318); a call sees the value of the step before it.
Pitch engine of each blade (a torsion spring of stiffness K = 1e4 N m/rad, which is also the engine's
gain): at every step its moment grows by K (demand - p), p the measured pitch: the twist the turbine
measured at the update of the step before, which the blade records took at the step before that. In
the spring's end-1 moment C (the program's channel): p_s = C_(s-2) / K and C_s = C_(s-1) + K (demand -
p_s) = C_(s-1) - C_(s-2) + K demand. So the program's demand at step s is (C_s - C_(s-1) + C_(s-2)) / K.

Usage: python3 pitch_by_hand.py [folder holding pfx_Rotor_Speed.plo and
pfx_Element_Force_Elem_51_End_1_Dof_4.plo]: prints the calls, program against hand, and the engine's
moment by hand at the anchors' steps.
"""
import re
import struct
import sys

GEAR = 122.9096 / 6.0
K = 1.0e4
DT = 0.004
NSKIP = 25
ANCHOR_STEPS = (125, 250, 375, 500, 625, 750, 875, 1000)


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def series(path):
    out = []
    for line in open(path):
        m = re.match(r'\s*([0-9.]+)\t\s*(\S+)', line)
        if m:
            out.append(float(m.group(2)))
    return out


def by_hand(rpm):
    """rpm[s - 1]: the program's rotor speed after step s. Returns the calls and the moments C[s]."""
    n = len(rpm)
    C = [0.0] * (n + 1)
    calls = []
    I = last_t = P = 0.0
    demand = 0.0
    first = True
    for s in range(1, n + 1):
        t = f32(s * DT)
        p = (C[s - 2] if s >= 2 else 0.0) / K
        if (s - 1) % NSKIP == 0:
            omega = f32(GEAR * (rpm[s - 2] if s >= 2 else 0.0) * 6.28318 / 60.0)
            P = f32(0.1 * p + 0.9 * P)
            if first:
                I, last_t, first = P, f32(t - 0.0001), False
            dt = f32(t - last_t)
            if dt >= 0.0001:
                e = f32(omega - 122.9096)
                I = min(max(f32(I + f32(0.006 * f32(e * dt))), 0.0), 1.570796)
                theta = min(max(f32(I + f32(0.01 * e)), 0.0), 1.570796)
                lim = f32(0.139626 * dt)
                demand = f32(P + min(max(f32(theta - P), -lim), lim))
                last_t = t
                calls.append((s, t, omega, e, I, demand, abs(theta - P) < lim))
        C[s] = C[s - 1] + K * (demand - p)
    return calls, C


if __name__ == '__main__':
    d = sys.argv[1] if len(sys.argv) > 1 else '.'
    rpm = series(f'{d}/pfx_Rotor_Speed.plo')
    prog = series(f'{d}/pfx_Element_Force_Elem_51_End_1_Dof_4.plo')
    calls, C = by_hand(rpm)
    c = lambda k: prog[k - 1] if k >= 1 else 0.0
    print('| call step | t (s) | omega (rad/s) | e (rad/s) | I (rad) | demand by hand (rad) '
          '| demand of the program (rad) | difference |')
    worst = 0.0
    for s, t, om, e, I, q, free in calls:
        qp = (c(s) - c(s - 1) + c(s - 2)) / K
        rel = abs(qp - q) / q if q > 0.0 else abs(qp)
        worst = max(worst, rel)
        print(f'| {s} | {t:.3f} | {om:.5f} | {e:+.5f} | {I:.6f} | {q:.6e} | {qp:.6e} | {rel * 100:.3f} %'
              f'{"" if free else " (rate-limited)"} |')
    print(f'largest difference of the demand: {worst * 100:.3f} %')
    for s in ANCHOR_STEPS:
        print(f'step {s} (t = {s * DT:.3f} s): engine moment by hand {C[s]:.4f} N m, program {prog[s - 1]:.4f}')
