#!/usr/bin/env python3
"""Own model of a pile on nonlinear Winkler springs, written apart from the program: API RP 2A soft
clay curves (Matlock p-y with the points 0.23 P at 0.1 yc and 0.33 P at 0.3 yc; t-z by the alpha
method; Q-z), a Timoshenko beam (shear area A/2) for the lateral case, a bar for the axial case, and
the reversal rule of a curve spring: after yield the spring unloads elastically over the first
segments of both branches (P1 on the side it came from plus P1 on the other), then joins the
opposite branch at the force it carries and follows it outward to the curve's capacity; a reloading
in the old direction rejoins the old branch. Q-z (a hyperelastic curve) follows its curve both ways.

  python3 own_model.py lateral   the pile cycled three times to +-90 % of its lateral capacity
  python3 own_model.py axial     the axial pile pushed, pulled, pushed and released
"""
import math
import sys


PI_API = 3.1415          # the pi of the API generators
E, NU = 2.1e11, 0.3
G = E / (2.0 * (1.0 + NU))


def ring(D, t):
    A = math.pi / 4.0 * (D * D - (D - 2 * t) ** 2)
    I = math.pi / 64.0 * (D ** 4 - (D - 2 * t) ** 4)
    return A, I


class Curve:
    """An antisymmetric elasto-plastic curve given by its points of positive displacement (d, F)."""

    def __init__(self, pts):
        pts = list(pts)
        (da, pa), (db, pb) = pts[-2], pts[-1]
        s = (pb - pa) / (db - da)
        pts.append((db + 1e6 * db, pb + s * 1e6 * db))      # the extension of the last segment
        self.pos = pts

    def side(self, s):
        return [(s * d, s * p) for d, p in self.pos]

    def first(self, s):
        return self.side(s)[0]

    def k2(self, s):
        br = self.side(s)
        (d1, p1), (d2, p2) = br[0], br[1]
        return (p2 - p1) / (d2 - d1)

    def value(self, X):
        """Force and slope of the virgin curve at X (piecewise linear through the origin)."""
        if X == 0.0:
            d1, p1 = self.pos[0]
            return 0.0, p1 / d1
        s = 1 if X > 0 else -1
        br = [(0.0, 0.0)] + self.side(s)
        for j in range(1, len(br)):
            if s * X <= s * br[j][0] or j == len(br) - 1:
                (d0, p0), (d1, p1) = br[j - 1], br[j]
                k = (p1 - p0) / (d1 - d0)
                return p0 + k * (X - d0), k

    def branch(self, s, X):
        """The plastic branch of side s: the curve beyond its first point, the line of its second
        segment carried back over the first point."""
        d1, p1 = self.first(s)
        if s * X > s * d1:
            return self.value(X)
        return p1 + self.k2(s) * (X - d1), self.k2(s)

    def branch_at(self, s, F):
        """Deformation on the branch of side s where it carries F (walking outward)."""
        br = self.side(s)
        d1, p1 = br[0]
        if s * (F - p1) <= 0.0:
            return d1 + (F - p1) / self.k2(s)
        for j in range(len(br) - 1):
            (da, pa), (db, pb) = br[j], br[j + 1]
            if s * (F - pa) >= 0.0 and s * (pb - F) >= 0.0 and pb != pa:
                return da + (db - da) * (F - pa) / (pb - pa)
        return d1


class Spring:
    def __init__(self, curve, hyper=False):
        self.c, self.hyper = curve, hyper
        self.mode, self.xc, self.fc = 'E', 0.0, 0.0          # elastic about (xc, fc)
        self.s, self.o = 0, 0.0                              # or on the branch of side s, offset o
        self.x, self.f = 0.0, 0.0                            # committed point

    def trial(self, x):
        """(force, tangent, state) at x from the committed state."""
        c = self.c
        if self.hyper:
            f, k = c.value(x)
            return f, k, None
        mode, xc, fc, s, o = self.mode, self.xc, self.fc, self.s, self.o
        if mode == 'B':
            if s * (x - self.x) >= 0.0:
                f, k = c.branch(s, x - o)
                return f, k, ('B', xc, fc, s, o)
            d1, p1 = c.first(s)                              # reversal from the branch
            mode, xc, fc = 'E', self.x - d1, self.f - p1
        X = x - xc
        for s in (1, -1):
            d1, p1 = c.first(s)
            if s * X > s * d1:                               # past the elastic range: join side s
                xj = c.branch_at(s, fc + p1)
                o = xc + d1 - xj
                f, k = c.branch(s, x - o)
                return f, k, ('B', xc, fc, s, o)
        f, k = c.value(X)
        return fc + f, k, ('E', xc, fc, 0, 0.0)

    def commit(self, x, state):
        f, _, st = self.trial(x)
        if st is not None:
            self.mode, self.xc, self.fc, self.s, self.o = st
        self.x, self.f = x, f


def zeros(n):
    return [[0.0] * n for _ in range(n)]


def add_block(K, idx, k):
    for a, i in enumerate(idx):
        for b, j in enumerate(idx):
            K[i][j] += k[a][b]


def gauss(M, r):
    """Solution of M x = r by Gaussian elimination with partial pivoting."""
    n = len(r)
    M = [row[:] + [r[i]] for i, row in enumerate(M)]
    for c in range(n):
        p = max(range(c, n), key=lambda i: abs(M[i][c]))
        M[c], M[p] = M[p], M[c]
        for i in range(c + 1, n):
            f = M[i][c] / M[c][c]
            for j in range(c, n + 1):
                M[i][j] -= f * M[c][j]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (M[i][n] - sum(M[i][j] * x[j] for j in range(i + 1, n))) / M[i][i]
    return x


def solve(K0, springs, dof_of, load_dof, fixed, phases, nsub):
    """Load control: each phase moves the load linearly to its target in nsub steps with Newton
    iterations; returns the path (load, displacement of load_dof, work) at each phase end."""
    n = len(K0)
    free = [i for i in range(n) if i not in fixed]
    u = [0.0] * n
    H0, W, uprev, out = 0.0, 0.0, 0.0, []
    for target in phases:
        for i in range(1, nsub + 1):
            H = H0 + (target - H0) * i / nsub
            for _ in range(50):
                K = [row[:] for row in K0]
                r = [-sum(K0[i][j] * u[j] for j in range(n)) for i in range(n)]
                r[load_dof] += H
                for sp, d in zip(springs, dof_of):
                    f, k, _ = sp.trial(u[d])
                    r[d] -= f
                    K[d][d] += k
                du = gauss([[K[i][j] for j in free] for i in free], [r[i] for i in free])
                for j, v in zip(free, du):
                    u[j] += v
                if max(abs(v) for v in du) < 1e-13:
                    break
            for sp, d in zip(springs, dof_of):
                sp.commit(u[d], None)
            Hp = H0 + (target - H0) * (i - 1) / nsub
            W += 0.5 * (H + Hp) * (u[load_dof] - uprev)
            uprev = u[load_dof]
        H0 = target
        out.append((target, u[load_dof], W))
    return out


def softclay_py(gam_sub, su, eps50, J, D, X):
    XR = max(6.0 * D / (gam_sub * D / su + J), 2.5 * D)
    pu = 9.0 * su if X > XR else 3.0 * su + gam_sub * X + J * su * X / D
    P, yc = pu * D, 2.5 * eps50 * D
    return [(0.1 * yc, 0.23 * P), (0.3 * yc, 0.33 * P), (yc, 0.5 * P), (3 * yc, 0.72 * P), (8 * yc, P),
            (10 * D, P)]


def clay_tz(gam_sub, su, D, X, resid):
    psi = su / (gam_sub * X)
    alpha = min(1.0, 0.5 * psi ** -0.5 if psi <= 1.0 else 0.5 * psi ** -0.25)
    t = alpha * su * PI_API * D
    pts = [(0.0016 * D, 0.3 * t), (0.0031 * D, 0.5 * t), (0.0057 * D, 0.75 * t), (0.008 * D, 0.9 * t),
           (0.01 * D, t), (0.02 * D, resid * t), (10 * D, resid * t)]
    return pts[:6] if resid == 1.0 else pts                  # a repeated end plateau point dropped


def scaled(pts, h):
    return [(d, p * h) for d, p in pts]


def lateral():
    # pile D 0.8, t 0.02 from 0 to -6 m, head rotations held; soft clay 0..-6 m in three 2 m layers
    # (gamma' 8000, Su 30 kPa, eps50 0.005, J 0.5): springs at -1, -3, -5 m, each over 2 m
    D, t = 0.8, 0.02
    A, I = ring(D, t)
    As = A / 2.0
    z = [0.0, -1.0, -3.0, -5.0, -6.0]
    n = 2 * len(z)                                           # (u, theta) per node
    K0 = zeros(n)
    for e in range(len(z) - 1):
        L = z[e] - z[e + 1]
        phi = 12.0 * E * I / (G * As * L * L)
        c = E * I / (L ** 3 * (1.0 + phi))
        k = [[c * v for v in row] for row in
             [[12, 6 * L, -12, 6 * L],
              [6 * L, (4 + phi) * L * L, -6 * L, (2 - phi) * L * L],
              [-12, -6 * L, 12, -6 * L],
              [6 * L, (2 - phi) * L * L, -6 * L, (4 + phi) * L * L]]]
        add_block(K0, [2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 3], k)
    springs, dofs, cap = [], [], 0.0
    for j, X in enumerate([1.0, 3.0, 5.0]):
        pts = scaled(softclay_py(8000.0, 30000.0, 0.005, 0.5, D, X), 2.0)
        cap += pts[-1][1]
        springs.append(Spring(Curve(pts)))
        dofs.append(2 * (j + 1))
    H = 0.9 * cap
    print(f"lateral capacity (sum of the plateaus) {cap:.6e} N, 90 % {H:.6e} N")
    res = solve(K0, springs, dofs, 0, {1}, [H, -H, H, -H, H, -H, 0.0], 4000)
    for target, u, W in res:
        print(f"head load {target:13.6e} N  head displacement {u:12.5e} m  work {W:12.5e} J")


def axial():
    # pile D 1.0, t 0.025 from 0 to -20 m in soft clay (gamma' 8000, Su 30 kPa, residual t-z ratio 1,
    # plugged) of four 5 m layers: t-z springs at -2.5, -7.5, -12.5, -17.5 m over 5 m each, the tip's
    # Q-z at -20 m (the tip's t-z acts in torsion)
    D, t = 1.0, 0.025
    A, _ = ring(D, t)
    z = [0.0, -2.5, -7.5, -12.5, -17.5, -20.0]
    n = len(z)
    K0 = zeros(n)
    for e in range(n - 1):
        k = E * A / (z[e] - z[e + 1])
        add_block(K0, [e, e + 1], [[k, -k], [-k, k]])
    springs, dofs, cap = [], [], 0.0
    for j, X in enumerate([2.5, 7.5, 12.5, 17.5]):
        pts = scaled(clay_tz(8000.0, 30000.0, D, X, 1.0), 5.0)
        cap += pts[-1][1]
        springs.append(Spring(Curve(pts)))
        dofs.append(j + 1)
    Qp = 9.0 * 30000.0 * PI_API * D * D / 4.0
    qz = [(0.002 * D, 0.25 * Qp), (0.013 * D, 0.5 * Qp), (0.042 * D, 0.75 * Qp), (0.073 * D, 0.9 * Qp),
          (0.1 * D, Qp), (10 * D, Qp)]
    tip = Curve(qz)
    # tension side of the Q-z table: (-Qp/4 1e-6, -1000 z2) and (-Qp/4 1e-6, -1e-6 z2), z2 = 0.002 D
    tip.neg = [(-0.002 * D * 1e-6, -0.25 * Qp * 1e-6), (-0.002 * D * 1000.0, -0.25 * Qp * 1e-6)]
    base_side = tip.side
    tip.side = lambda s: base_side(s) if s > 0 else tip.neg
    springs.append(Spring(tip, hyper=True))
    dofs.append(n - 1)
    print(f"uplift capacity {cap:.6e} N, compression {cap + Qp:.6e} N")
    # displacement positive down the pile (compression); the head load positive down
    res = solve(K0, springs, dofs, 0, set(), [1.4e6, -1.3e6, 1.4e6, 0.0], 4000)
    for target, u, W in res:
        print(f"head load {target:13.6e} N (down)  head displacement {u:12.5e} m (down)  work {W:12.5e} J")


if __name__ == '__main__':
    {'lateral': lateral, 'axial': axial}[sys.argv[1]]()
