#!/usr/bin/env python3
"""Reference values of the square box cantilever: the textbook Timoshenko beam stiffness with the
shear area 2 t I / Q (Q the first moment of the half section about the neutral axis) and the
consistent masses (13/35, 11 L/210, ...), assembled by hand for 12 elements of 0.5 m (box 0.2 x 0.2 m,
walls 0.01 m, E 2.05E11, nu 0.3, rho 7800) and solved by Jacobi rotations. Both bending planes are the
same: every bending eigenvalue is a double root. Pure Python, nothing of the program.
Run: python3 reference.py"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "eigen_free_free_tube_shift"))
import reference as ref  # noqa: E402  (the tube case's hand assembly and Jacobi solver)

E, NU, RHO = 2.05e11, 0.3, 7800.0
G = E * 0.5 / (1 + NU)
h = b = 0.2
t = 0.01
hi = h - 2 * t
A = b * h - hi * hi
I = (b * h ** 3 - hi * hi ** 3) / 12
Q = t * (hi / 2) ** 2 + t * b * (h - t) / 2
As = 2 * t * I / Q


def bending(nel, L):
    Le = L / nel
    phi = 12 * E * I / (G * As * Le * Le)
    k1 = 12 * E * I / (Le ** 3 * (1 + phi)); k2 = 6 * E * I / (Le ** 2 * (1 + phi))
    k3 = (4 + phi) * E * I / (Le * (1 + phi)); k4 = (2 - phi) * E * I / (Le * (1 + phi))
    ke = [[k1, k2, -k1, k2], [k2, k3, -k2, k4], [-k1, -k2, k1, -k2], [k2, k4, -k2, k3]]
    m = RHO * A * Le
    me = [[13 * m / 35, 11 * m * Le / 210, 9 * m / 70, -13 * m * Le / 420],
          [11 * m * Le / 210, m * Le * Le / 105, 13 * m * Le / 420, -m * Le * Le / 140],
          [9 * m / 70, 13 * m * Le / 420, 13 * m / 35, -11 * m * Le / 210],
          [-13 * m * Le / 420, -m * Le * Le / 140, -11 * m * Le / 210, m * Le * Le / 105]]
    n = 2 * (nel + 1)
    K = [[0.0] * n for _ in range(n)]
    M = [[0.0] * n for _ in range(n)]
    for e in range(nel):
        for a in range(4):
            for c in range(4):
                K[2 * e + a][2 * e + c] += ke[a][c]
                M[2 * e + a][2 * e + c] += me[a][c]
    keep = list(range(2, n))  # clamped at the foot
    return ref.gen_eig([[K[i][j] for j in keep] for i in keep], [[M[i][j] for j in keep] for i in keep])


if __name__ == "__main__":
    print("shear area %.6e" % As)
    print("bending (each twice)", " ".join("%.12e" % x for x in bending(12, 6.0)[:5]))
