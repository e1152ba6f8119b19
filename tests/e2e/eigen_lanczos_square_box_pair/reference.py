#!/usr/bin/env python3
"""Reference values of the square box cantilever: the textbook Timoshenko beam stiffness with the
shear area 2 t I / Q (Q the first moment of the half section about the neutral axis) and the
consistent masses (13/35, 11 L/210, ...), assembled by hand for 12 elements of 0.5 m (box 0.2 x 0.2 m,
walls 0.01 m, E 2.05E11, nu 0.3, rho 7800) and solved by Jacobi rotations. Both bending planes are the
same: every bending eigenvalue is a double root. Pure Python, nothing of the program.
Run: python3 reference.py"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder below tests/e2e/: the runner takes every folder for a case
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from hand_beam import clamped_bending  # noqa: E402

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
    return clamped_bending(E, G, I, As, Le, RHO * A * Le, nel)  # clamped at the foot


if __name__ == "__main__":
    print("shear area %.6e" % As)
    print("bending (each twice)", " ".join("%.12e" % x for x in bending(12, 6.0)[:5]))
