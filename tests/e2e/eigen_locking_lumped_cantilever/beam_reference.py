#!/usr/bin/env python3
"""Reference values of the natural-mode cases: closed forms of the torsion chains, and the textbook
Timoshenko beam stiffness (tube shear area 2 t I / ((D^3 - d^3) / 12)) with the lumped masses (rho A L / 2
per node, rotary factor 0.01 in single precision) or the consistent ones (13/35, 11 L/210, ...), assembled
by hand and solved by Jacobi rotations; pure Python, nothing of the program. Run: python3 beam_reference.py"""
import math, struct

def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]

E, NU, RHO = 2.1e11, 0.3, 7850.0
G = E * 0.5 / (1 + NU)
C = f32(0.01)  # rotary factor of the lumped mass, single precision

def tube(D, t):
    d = D - 2 * t
    A = math.pi / 4 * (D * D - d * d)
    J = math.pi / 32 * (D ** 4 - d ** 4)
    I = J / 2
    As = I / ((D ** 3 - d ** 3) / 12) * 2 * t  # shear area of the tube constants
    return A, J, I, As

def torsion_chain(n, L, nmodes):
    # k = G J / L, m = c rho J L at inner nodes, m/2 at the free end
    return [4 * G / (C * RHO * L * L) * math.sin((2 * j - 1) * math.pi / (4 * n)) ** 2 for j in range(1, nmodes + 1)]

def jacobi_sym(a):
    n = len(a)
    a = [row[:] for row in a]
    for sweep in range(100):
        off = sum(a[i][j] ** 2 for i in range(n) for j in range(n) if i != j)
        if off < 1e-30 * sum(a[i][i] ** 2 for i in range(n)):
            break
        for p in range(n):
            for q in range(p + 1, n):
                if abs(a[p][q]) < 1e-300:
                    continue
                th = (a[q][q] - a[p][p]) / (2 * a[p][q])
                t = (1 if th >= 0 else -1) / (abs(th) + math.sqrt(th * th + 1))
                c = 1 / math.sqrt(t * t + 1); s = t * c
                for k in range(n):
                    akp, akq = a[k][p], a[k][q]
                    a[k][p] = c * akp - s * akq
                    a[k][q] = s * akp + c * akq
                for k in range(n):
                    apk, aqk = a[p][k], a[q][k]
                    a[p][k] = c * apk - s * aqk
                    a[q][k] = s * apk + c * aqk
    return sorted(a[i][i] for i in range(n))

def cholesky(m):
    n = len(m); l = [[0.0] * n for _ in range(n)]
    for j in range(n):
        s = m[j][j] - sum(l[j][k] ** 2 for k in range(j))
        l[j][j] = math.sqrt(s)
        for i in range(j + 1, n):
            l[i][j] = (m[i][j] - sum(l[i][k] * l[j][k] for k in range(j))) / l[j][j]
    return l

def gen_eig(K, M):
    n = len(K)
    L = cholesky(M)
    # Linv
    Li = [[0.0] * n for _ in range(n)]
    for j in range(n):
        Li[j][j] = 1 / L[j][j]
        for i in range(j + 1, n):
            Li[i][j] = -sum(L[i][k] * Li[k][j] for k in range(j, i)) / L[i][i]
    T = [[sum(Li[i][k] * K[k][j] for k in range(n)) for j in range(n)] for i in range(n)]
    Cm = [[sum(T[i][k] * Li[j][k] for k in range(n)) for j in range(n)] for i in range(n)]
    return jacobi_sym(Cm)

def bending(nel, Ltot, D, t, lumped, tipmass=0.0):
    """One bending plane of a cantilever (v, theta), fixed at node 1; eigenvalues lambda = omega^2."""
    A, J, I, As = tube(D, t)
    Le = Ltot / nel
    phi = 12 * Ee * I / (Ge * As * Le * Le)
    k1 = 12 * Ee * I / (Le ** 3 * (1 + phi)); k2 = 6 * Ee * I / (Le ** 2 * (1 + phi))
    k3 = (4 + phi) * Ee * I / (Le * (1 + phi)); k4 = (2 - phi) * Ee * I / (Le * (1 + phi))
    ke = [[k1, k2, -k1, k2], [k2, k3, -k2, k4], [-k1, -k2, k1, -k2], [k2, k4, -k2, k3]]
    Em = Rho * A * Le
    if lumped:
        me = [[Em / 2, 0, 0, 0], [0, C * Le * Em / 2, 0, 0], [0, 0, Em / 2, 0], [0, 0, 0, C * Le * Em / 2]]
    else:
        me = [[13 * Em / 35, 11 * Em * Le / 210, 9 * Em / 70, -13 * Em * Le / 420],
              [11 * Em * Le / 210, Em * Le * Le / 105, 13 * Em * Le / 420, -Em * Le * Le / 140],
              [9 * Em / 70, 13 * Em * Le / 420, 13 * Em / 35, -11 * Em * Le / 210],
              [-13 * Em * Le / 420, -Em * Le * Le / 140, -11 * Em * Le / 210, Em * Le * Le / 105]]
    n = 2 * nel
    K = [[0.0] * n for _ in range(n)]; M = [[0.0] * n for _ in range(n)]
    for e in range(nel):
        dofs = [2 * e - 2, 2 * e - 1, 2 * e, 2 * e + 1]
        for a in range(4):
            for b in range(4):
                if dofs[a] >= 0 and dofs[b] >= 0:
                    K[dofs[a]][dofs[b]] += ke[a][b]
                    M[dofs[a]][dofs[b]] += me[a][b]
    M[n - 2][n - 2] += tipmass
    return gen_eig(K, M)

def axial(nel, Ltot, D, t, lumped):
    A, J, I, As = tube(D, t); Le = Ltot / nel
    k = Ee * A / Le; m = Rho * A * Le
    n = nel
    K = [[0.0] * n for _ in range(n)]; M = [[0.0] * n for _ in range(n)]
    for e in range(nel):
        dofs = [e - 1, e]
        ke = [[k, -k], [-k, k]]
        me = [[m / 2, 0], [0, m / 2]] if lumped else [[m / 3, m / 6], [m / 6, m / 3]]
        for a in range(2):
            for b in range(2):
                if dofs[a] >= 0 and dofs[b] >= 0:
                    K[dofs[a]][dofs[b]] += ke[a][b]; M[dofs[a]][dofs[b]] += me[a][b]
    return gen_eig(K, M)

def torsion_fe(nel, Ltot, D, t, lumped):
    A, J, I, As = tube(D, t); Le = Ltot / nel
    k = Ge * J / Le; g = Rho * (2 * I) * Le
    n = nel
    K = [[0.0] * n for _ in range(n)]; M = [[0.0] * n for _ in range(n)]
    for e in range(nel):
        dofs = [e - 1, e]
        ke = [[k, -k], [-k, k]]
        me = [[C * g / 2, 0], [0, C * g / 2]] if lumped else [[g / 3, g / 6], [g / 6, g / 3]]
        for a in range(2):
            for b in range(2):
                if dofs[a] >= 0 and dofs[b] >= 0:
                    K[dofs[a]][dofs[b]] += ke[a][b]; M[dofs[a]][dofs[b]] += me[a][b]
    return gen_eig(K, M)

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
