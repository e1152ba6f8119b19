#!/usr/bin/env python3
"""Reference values of the four-equation cantilever: two beams of 1.5 m (tube D 0.2 m, t 0.01 m,
steel), only the deflection and the rotation of the bending plane free (4 equations), a point mass of
500 kg on the tip's deflection. The textbook Timoshenko beam stiffness (tube shear area
2 t I / ((D^3 - d^3) / 12)) with the consistent masses, assembled by hand and solved by Jacobi
rotations. Pure Python, nothing of the program. Run: python3 reference.py"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "eigen_free_free_tube_shift"))
import reference as ref  # noqa: E402  (the tube case's hand assembly and Jacobi solver)

E, NU, RHO = 2.1e11, 0.3, 7850.0
G = E * 0.5 / (1 + NU)
D, T, NEL, LE, TIP = 0.2, 0.01, 2, 1.5, 500.0
d = D - 2 * T
A = math.pi / 4 * (D * D - d * d)
I = math.pi / 64 * (D ** 4 - d ** 4)
As = I / ((D ** 3 - d ** 3) / 12) * 2 * T

phi = 12 * E * I / (G * As * LE * LE)
k1 = 12 * E * I / (LE ** 3 * (1 + phi)); k2 = 6 * E * I / (LE ** 2 * (1 + phi))
k3 = (4 + phi) * E * I / (LE * (1 + phi)); k4 = (2 - phi) * E * I / (LE * (1 + phi))
ke = [[k1, k2, -k1, k2], [k2, k3, -k2, k4], [-k1, -k2, k1, -k2], [k2, k4, -k2, k3]]
m = RHO * A * LE
me = [[13 * m / 35, 11 * m * LE / 210, 9 * m / 70, -13 * m * LE / 420],
      [11 * m * LE / 210, m * LE * LE / 105, 13 * m * LE / 420, -m * LE * LE / 140],
      [9 * m / 70, 13 * m * LE / 420, 13 * m / 35, -11 * m * LE / 210],
      [-13 * m * LE / 420, -m * LE * LE / 140, -11 * m * LE / 210, m * LE * LE / 105]]
n = 2 * (NEL + 1)
K = [[0.0] * n for _ in range(n)]
M = [[0.0] * n for _ in range(n)]
for e in range(NEL):
    for a in range(4):
        for c in range(4):
            K[2 * e + a][2 * e + c] += ke[a][c]
            M[2 * e + a][2 * e + c] += me[a][c]
M[n - 2][n - 2] += TIP
keep = list(range(2, n))  # clamped at node 1
vals = ref.gen_eig([[K[i][j] for j in keep] for i in keep], [[M[i][j] for j in keep] for i in keep])
print("four equations", " ".join("%.12e" % x for x in vals))
