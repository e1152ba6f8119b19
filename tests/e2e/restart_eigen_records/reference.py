#!/usr/bin/env python3
"""Reference value of the restart_eigen_records case: the lowest natural mode of the cantilever with its
tip mass and tip spring, from the textbook Timoshenko beam (hand_beam.py) assembled by hand. Two beams
of 2.5 m, tube D 0.5 t 0.02, E 2.1E11, nu 0.3, rho 7850, lumped masses (m = rho A Le: m / 2 a node, rotary c Le^2 m / 2 with c
0.01 in single precision), 1.0E4 kg at the tip, the spring's elastic slope 6.0E4 N / 0.015 m =
4.0E6 N/m on the tip's deflection (elastic at 2.0 s: below its 6.0E4 N plateau, or unloading from it).
Pure Python, nothing of the program. Run: python3 reference.py"""
import os, struct, sys

sys.dont_write_bytecode = True  # no __pycache__ folder below tests/e2e/: the runner takes every folder for a case
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from hand_beam import assemble, beam_element, gen_eig, tube  # noqa: E402

E, NU, RHO = 2.1e11, 0.3, 7850.0
G = E * 0.5 / (1 + NU)
C = struct.unpack('f', struct.pack('f', 0.01))[0]
A, J, I, As = tube(0.5, 0.02)
Le = 2.5
K, M = assemble(2, 2, *beam_element(E, G, I, As, Le, RHO * A * Le, True, C), fixed=(0, 1))
M[-2][-2] += 1.0e4
K[-2][-2] += 6.0e4 / 0.015
lam = gen_eig(K, M)
print("lambda1 %.10e, lambda2 %.10e (1/s2)" % (lam[0], lam[1]))
