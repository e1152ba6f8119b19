#!/usr/bin/env python3
"""Reference values of the two-storey frame with node masses only: the frame in the x-z plane (bay 6 m,
storeys 4 m, bases clamped), columns tube 500x20, beams tube 400x16, E 2.1E11, nu 0.3, shear areas
times 1000 (no shear deformation to speak of), members massless, 10 t on the two translations of each
floor node. The stiffness of each member is the textbook Timoshenko beam (axial, and bending in the
plane), turned to global axes and assembled by hand on the 12 free freedoms (u, w, theta of nodes 3 to
6); the rotations carry no mass, so they are condensed out (exact for massless freedoms) and the 8
finite eigenvalues of the condensed pencil come from ../hand_beam.py (Cholesky of M, Jacobi rotations).
Pure Python, nothing of the program. Run: python3 reference.py"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder below tests/e2e/: the runner takes every folder for a case
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from hand_beam import gen_eig, tube  # noqa: E402

E, NU = 2.1e11, 0.3
G = E / (2 * (1 + NU))
XZ = {1: (0.0, 0.0), 2: (6.0, 0.0), 3: (0.0, 4.0), 4: (6.0, 4.0), 5: (0.0, 8.0), 6: (6.0, 8.0)}
COL, BEAM = tube(0.5, 0.02), tube(0.4, 0.016)
MEMBERS = [(1, 3, COL), (2, 4, COL), (3, 5, COL), (4, 6, COL), (3, 4, BEAM), (5, 6, BEAM)]
FREE = [3, 4, 5, 6]
MASS = 10000.0


def frame():
    dof = {(n, k): 3 * i + k for i, n in enumerate(FREE) for k in range(3)}  # u, w, theta
    n = len(dof)
    K = [[0.0] * n for _ in range(n)]
    for a, b, (A, J, I, As) in MEMBERS:
        (xa, za), (xb, zb) = XZ[a], XZ[b]
        L = math.hypot(xb - xa, zb - za)
        c, s = (xb - xa) / L, (zb - za) / L
        phi = 12 * E * I / (G * As * 1000 * L * L)
        f = E * I / ((1 + phi) * L ** 3)
        kl = [[0.0] * 6 for _ in range(6)]  # local u1, w1, t1, u2, w2, t2
        ea = E * A / L
        kl[0][0] = kl[3][3] = ea
        kl[0][3] = kl[3][0] = -ea
        kb = [[12, 6 * L, -12, 6 * L], [6 * L, (4 + phi) * L * L, -6 * L, (2 - phi) * L * L],
              [-12, -6 * L, 12, -6 * L], [6 * L, (2 - phi) * L * L, -6 * L, (4 + phi) * L * L]]
        idx = [1, 2, 4, 5]
        for i in range(4):
            for j in range(4):
                kl[idx[i]][idx[j]] = f * kb[i][j]
        R = [[c, s, 0.0], [-s, c, 0.0], [0.0, 0.0, 1.0]]
        T = [[0.0] * 6 for _ in range(6)]
        for blk in (0, 3):
            for i in range(3):
                for j in range(3):
                    T[blk + i][blk + j] = R[i][j]
        kg = [[sum(T[k][i] * kl[k][m] * T[m][j] for k in range(6) for m in range(6)) for j in range(6)]
              for i in range(6)]
        ids = [dof.get((a, k), -1) for k in range(3)] + [dof.get((b, k), -1) for k in range(3)]
        for i, p in enumerate(ids):
            for j, q in enumerate(ids):
                if p >= 0 and q >= 0:
                    K[p][q] += kg[i][j]
    t = [dof[(nd, k)] for nd in FREE for k in (0, 1)]
    r = [dof[(nd, 2)] for nd in FREE]
    # condensation: Kc = Ktt - Ktr Krr^-1 Krt, Krr^-1 by Gauss-Jordan
    m = len(r)
    inv = [[K[r[i]][r[j]] for j in range(m)] + [1.0 if i == j else 0.0 for j in range(m)] for i in range(m)]
    for p in range(m):
        piv = inv[p][p]
        inv[p] = [v / piv for v in inv[p]]
        for i in range(m):
            if i != p:
                fac = inv[i][p]
                inv[i] = [vi - fac * vp for vi, vp in zip(inv[i], inv[p])]
    Kri = [row[m:] for row in inv]
    Kc = [[K[ti][tj] - sum(K[ti][r[a]] * Kri[a][b] * K[r[b]][tj] for a in range(m) for b in range(m))
           for tj in t] for ti in t]
    M = [[MASS if i == j else 0.0 for j in range(len(t))] for i in range(len(t))]
    return gen_eig(Kc, M)


if __name__ == "__main__":
    for k, lam in enumerate(frame(), 1):
        f = math.sqrt(lam) / (2 * math.pi)
        print("%d %.9e  f %.6e Hz  T %.6e s" % (k, lam, f, 1 / f))
