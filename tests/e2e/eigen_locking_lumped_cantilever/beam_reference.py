#!/usr/bin/env python3
"""Reference values of the natural-mode cases: closed forms of the torsion chains, and the textbook
Timoshenko beam stiffness (tube shear area 2 t I / ((D^3 - d^3) / 12)) with the lumped masses (rho A L / 2
per node, rotary factor 0.01 in single precision) or the consistent ones (13/35, 11 L/210, ...), assembled
by hand and solved by Jacobi rotations; pure Python, nothing of the program. Run: python3 beam_reference.py"""
import math, os, struct, sys

sys.dont_write_bytecode = True  # no __pycache__ folder below tests/e2e/: the runner takes every folder for a case
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from hand_beam import assemble, clamped_bending, gen_eig, rod_element, tube  # noqa: E402

def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]

E, NU, RHO = 2.1e11, 0.3, 7850.0
G = E * 0.5 / (1 + NU)
C = f32(0.01)  # rotary factor of the lumped mass, single precision

def torsion_chain(n, L, nmodes):
    # k = G J / L, m = c rho J L at inner nodes, m/2 at the free end
    return [4 * G / (C * RHO * L * L) * math.sin((2 * j - 1) * math.pi / (4 * n)) ** 2 for j in range(1, nmodes + 1)]

def bending(nel, Ltot, D, t, lumped, tipmass=0.0):
    """One bending plane of a cantilever (v, theta), fixed at node 1; eigenvalues lambda = omega^2."""
    A, J, I, As = tube(D, t)
    Le = Ltot / nel
    return clamped_bending(Ee, Ge, I, As, Le, Rho * A * Le, nel, tipmass, lumped, C)

def clamped_rod(nel, k, m, lumped):
    return gen_eig(*assemble(1, nel, *rod_element(k, m, lumped), fixed=(0,)))

def axial(nel, Ltot, D, t, lumped):
    A, J, I, As = tube(D, t); Le = Ltot / nel
    return clamped_rod(nel, Ee * A / Le, Rho * A * Le, lumped)

def torsion_fe(nel, Ltot, D, t, lumped):
    A, J, I, As = tube(D, t); Le = Ltot / nel
    g = Rho * (2 * I) * Le
    return clamped_rod(nel, Ge * J / Le, C * g if lumped else g, lumped)

def cantilever(nel, Ltot, D, t, lumped, nmodes, tipmass=0.0):
    b = bending(nel, Ltot, D, t, lumped)
    vals = b + b  # the two bending planes
    if tipmass:
        vals = bending(nel, Ltot, D, t, lumped, tipmass) + b
    vals += axial(nel, Ltot, D, t, lumped) + torsion_fe(nel, Ltot, D, t, lumped)
    return sorted(vals)[:nmodes]

def hz(lam):
    return math.sqrt(lam) / (2 * math.pi)

Ee, Ge, Rho = E, G, RHO
if __name__ == "__main__":
    out = {}
    out["sprsit_duplicate"] = torsion_chain(8, 5.0, 3)
    out["lanczos_last_step"] = torsion_chain(20, 2.0, 3)
    out["sprsit_breakdown"] = cantilever(5, 40.0, 0.5, 0.02, True, 10)
    out["lanczos_pairs"] = cantilever(10, 40.0, 0.5, 0.02, False, 6)
    out["eigen_end_time"] = cantilever(20, 40.0, 0.5, 0.02, False, 6, tipmass=0.05)
    # N, mm, tonne: E 2.1e5 N/mm2, rho 7.85e-9 t/mm3, lengths in mm; eigenvalues in 1/s2 as in SI
    Ee, Ge, Rho = 2.1e5, 2.1e5 * 0.5 / 1.3, 7.85e-9
    out["sprsit_breakdown_mm"] = cantilever(10, 40000.0, 500.0, 20.0, True, 10)
    for k, v in out.items():
        print(k, " ".join("%.12e" % x for x in v))
        print(k + "_hz", " ".join("%.6f" % hz(x) for x in v))
