#!/usr/bin/env python3
"""Reference values of the first step of the two-span beam (10 + 7 m, pin at 0, rollers at 10 and 17 m,
tube D 0.6 t 0.02, 8 members a span here, 2 in twospan_mechanism_every_setting, member load 1.0E4 N/m per
level on both spans): the out-of-balance force its predictor leaves, and the iterations' load norm of it
(the first iteration's LOAD NORM).

The predictor is the linear step K du = dR from the unloaded beam: the textbook Timoshenko beam (tube
shear area 2 t I / ((D^3 - d^3) / 12)) with the consistent loads of a uniform load (q L / 2, q L^2 / 12),
whose nodal values are exact. Its axial displacements are zero: a lateral load has no first-order axial
force. The co-rotated members then find their chords turned by dw / L and lengthened by
s = sqrt(L^2 + dw^2) - L = L (dw / L)^2 / 2 + ...; the end forces of the linear step are in balance with
the load, and the stretch force E A s / L, along the member's axis at the step's start, is what is left:
second order in the step, at the axial freedoms (the pin takes its share as a reaction, the rollers and
the free nodes cannot). The load norm is that residual over the load increment, a moment counted as its
force over the structure's length (17 m): first order in the step, half as large at half the step. One
member a span leaves none: its chord runs from support to support and does not turn.
Pure Python, nothing of the program.
Run: python3 reference.py"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder below tests/e2e/: the runner takes every folder for a case
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from hand_beam import beam_element, cholesky, tube  # noqa: E402

E, NU = 2.05e11, 0.3
G = E / (2 * (1 + NU))
A, _, I, AS = tube(0.6, 0.02)
LENGTH = 17.0  # the structure's length, by which a moment counts as a force


def solve(K, b):
    """x of K x = b for the symmetric positive definite K (lists) through its Cholesky factor."""
    n = len(b)
    C = cholesky(K)
    y = [0.0] * n
    for i in range(n):
        y[i] = (b[i] - sum(C[i][k] * y[k] for k in range(i))) / C[i][i]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (y[i] - sum(C[k][i] * x[k] for k in range(i + 1, n))) / C[i][i]
    return x


def first_step(level, members):
    """Node positions, residual by freedom (u, w, theta a node) and the load norm of a first step to
    LEVEL with MEMBERS members a span."""
    q = -1.0e4 * level
    x = [0.0]
    for L, n in ((10.0, members), (7.0, members)):
        x += [x[-1] + L * (k + 1) / n for k in range(n)]
    nn = len(x)
    nd = 3 * nn
    K = [[0.0] * nd for _ in range(nd)]
    F = [0.0] * nd
    for e in range(nn - 1):
        Le = x[e + 1] - x[e]
        kb, _ = beam_element(E, G, I, AS, Le, 0.0)
        d = [3 * e, 3 * e + 1, 3 * e + 2, 3 * e + 3, 3 * e + 4, 3 * e + 5]
        ka = E * A / Le
        for i, j, v in ((0, 0, ka), (0, 3, -ka), (3, 0, -ka), (3, 3, ka)):
            K[d[i]][d[j]] += v
        bd = [d[1], d[2], d[4], d[5]]
        for i in range(4):
            for j in range(4):
                K[bd[i]][bd[j]] += kb[i][j]
        for i, v in zip(bd, (q * Le / 2, q * Le * Le / 12, q * Le / 2, -q * Le * Le / 12)):
            F[i] += v
    supports = [0.0, 10.0, 17.0]
    fixed = {0} | {3 * min(range(nn), key=lambda j: abs(x[j] - s)) + 1 for s in supports}
    free = [i for i in range(nd) if i not in fixed]
    u = [0.0] * nd
    for i, v in zip(free, solve([[K[i][j] for j in free] for i in free], [F[i] for i in free])):
        u[i] = v
    # the stretch force of each member's chord, left out of balance along its axis at the step's start
    R = [0.0] * nd
    for e in range(nn - 1):
        Le = x[e + 1] - x[e]
        a = Le + u[3 * e + 3] - u[3 * e]
        dw = u[3 * e + 4] - u[3 * e + 1]
        N = E * A / Le * (math.hypot(a, dw) - a)
        R[3 * e] += N
        R[3 * e + 3] -= N

    def norm(v):
        return math.sqrt(sum((v[i] / (LENGTH if i % 3 == 2 else 1.0)) ** 2 for i in free))

    return x, R, norm(R) / norm(F)


if __name__ == "__main__":
    for members, level in ((8, 4.0), (8, 2.0), (2, 4.0), (1, 4.0)):
        x, R, ratio = first_step(level, members)
        print(f"{members} members a span, first step to level {level}: load norm of the predictor's residual"
              f" {ratio:.5f}")
        for j in range(1, len(x)):
            if members < 8 or j in (1, 2, 8, 16):
                print(f"    node {j + 1:2d} (x {x[j]:6.3f} m): axial residual {R[3 * j]:12.5e} N")
