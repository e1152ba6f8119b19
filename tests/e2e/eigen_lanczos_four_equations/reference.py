#!/usr/bin/env python3
"""Reference values of the four-equation cantilever: two beams of 1.5 m (tube D 0.2 m, t 0.01 m,
steel), only the deflection and the rotation of the bending plane free (4 equations), a point mass of
500 kg on the tip's deflection. The textbook Timoshenko beam stiffness (tube shear area
2 t I / ((D^3 - d^3) / 12)) with the consistent masses, assembled by hand and solved by Jacobi
rotations. Pure Python, nothing of the program. Run: python3 reference.py"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder below tests/e2e/: the runner takes every folder for a case
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from hand_beam import clamped_bending, tube  # noqa: E402

E, NU, RHO = 2.1e11, 0.3, 7850.0
G = E * 0.5 / (1 + NU)
D, T, NEL, LE, TIP = 0.2, 0.01, 2, 1.5, 500.0
A, J, I, As = tube(D, T)

vals = clamped_bending(E, G, I, As, LE, RHO * A * LE, NEL, tipmass=TIP)
print("four equations", " ".join("%.12e" % x for x in vals))
