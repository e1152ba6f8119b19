"""numpy model of a tube frame for the reference scripts of the natural-mode cases: reads a structure
file of NODE (six boundary codes), PIPE (optional shear factors), MATERIAL type 1, BEAM and NODEMASS
records and assembles the textbook 3-D Timoshenko beam (tube shear area SF 2 t I / ((D^3 - d^3) / 12))
with consistent masses (13/35, 11 L/210, ...; axial and torsion m/3, m/6 with the polar inertia
rho (Iy + Iz) L) or lumped ones (m/2 a node, rotary c rho (Iy + Iz) L / 2 about the member and
c L^2 m / 2 about the bending axes, c = 0.01 in single precision); the eigenvalues of K x = lambda M x
by scipy (equations without mass condensed out). Nothing of the program. Needs python3-numpy and
python3-scipy; the scripts import it from their folder's parent:
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
"""
import numpy as np
import scipy.linalg as sl

C_SP = float(np.float32(0.01))


def parse(path):
    nodes, pipes, mats, beams, masses = {}, {}, {}, [], {}
    for line in open(path):
        t = line.split()
        if not t or t[0].startswith("'"):
            continue
        k = t[0]
        if k == 'NODE':
            bc = [int(float(x)) for x in t[5:11]] + [0] * 6
            nodes[int(t[1])] = (np.array([float(x) for x in t[2:5]]), bc[:6])
        elif k == 'PIPE':
            v = [float(x) for x in t[2:]]
            pipes[int(t[1])] = (v[0], v[1], v[2] if len(v) > 2 else 1.0, v[3] if len(v) > 3 else 1.0)
        elif k == 'MATERIAL':
            v = [float(x) for x in t[3:]]
            mats[int(t[1])] = (v[0], v[1], v[3] if len(v) > 3 else 0.0)
        elif k == 'BEAM':
            beams.append((int(t[2]), int(t[3]), int(t[4]), int(t[5])))
        elif k == 'NODEMASS':
            v = [float(x) for x in t[2:]]
            m = masses.setdefault(int(t[1]), np.zeros(6))
            if len(v) == 1:
                m[:3] += v[0]
            else:
                for j, x in enumerate(v[:6]):
                    m[j] += x
    return nodes, pipes, mats, beams, masses


def tube(D, t, sfy, sfz):
    d = D - 2 * t
    A = np.pi / 4 * (D * D - d * d)
    J = np.pi / 32 * (D ** 4 - d ** 4)
    I = J / 2
    wp2 = (D ** 3 - d ** 3) / 12
    sfy = 1.0 if sfy < 0.01 else sfy
    sfz = 1.0 if sfz < 0.01 else sfz
    return A, J, I, sfy * 2 * t * I / wp2, sfz * 2 * t * I / wp2


def element(E, nu, rho, A, J, I, Asy, Asz, L, consistent, crot):
    G = E / 2 / (1 + nu)
    K = np.zeros((12, 12))
    K[np.ix_([0, 6], [0, 6])] = E * A / L * np.array([[1, -1], [-1, 1]])
    K[np.ix_([3, 9], [3, 9])] = G * J / L * np.array([[1, -1], [-1, 1]])
    for (v, th, As, sgn) in ((1, 5, Asy, 1), (2, 4, Asz, -1)):
        phi = 12 * E * I / (G * As * L * L)
        k1 = 12 * E * I / (L ** 3 * (1 + phi)); k2 = 6 * E * I / (L ** 2 * (1 + phi))
        k3 = (4 + phi) * E * I / (L * (1 + phi)); k4 = (2 - phi) * E * I / (L * (1 + phi))
        idx = [v, th, v + 6, th + 6]
        s = sgn
        ke = np.array([[k1, s * k2, -k1, s * k2], [s * k2, k3, -s * k2, k4],
                       [-k1, -s * k2, k1, -s * k2], [s * k2, k4, -s * k2, k3]])
        K[np.ix_(idx, idx)] += ke
    m = rho * A * L
    Gm = rho * 2 * I * L
    M = np.zeros((12, 12))
    if consistent:
        M[np.ix_([0, 6], [0, 6])] = m * np.array([[1 / 3, 1 / 6], [1 / 6, 1 / 3]])
        M[np.ix_([3, 9], [3, 9])] = Gm * np.array([[1 / 3, 1 / 6], [1 / 6, 1 / 3]])
        for (v, th, s) in ((1, 5, 1), (2, 4, -1)):
            idx = [v, th, v + 6, th + 6]
            me = np.array([[13 * m / 35, s * 11 * m * L / 210, 9 * m / 70, -s * 13 * m * L / 420],
                           [s * 11 * m * L / 210, m * L * L / 105, s * 13 * m * L / 420, -m * L * L / 140],
                           [9 * m / 70, s * 13 * m * L / 420, 13 * m / 35, -s * 11 * m * L / 210],
                           [-s * 13 * m * L / 420, -m * L * L / 140, -s * 11 * m * L / 210, m * L * L / 105]])
            M[np.ix_(idx, idx)] += me
    else:
        rb = crot * L * L * m / 2
        for k in (0, 6):
            M[k, k] = M[k + 1, k + 1] = M[k + 2, k + 2] = m / 2
            M[k + 3, k + 3] = crot * Gm / 2
            M[k + 4, k + 4] = M[k + 5, k + 5] = rb
    return K, M


def rotation(a, b):
    ex = (b - a) / np.linalg.norm(b - a)
    ref = np.array([0.0, 0.0, 1.0]) if abs(ex[2]) < 0.9 else np.array([1.0, 0.0, 0.0])
    ey = np.cross(ref, ex); ey /= np.linalg.norm(ey)
    ez = np.cross(ex, ey)
    R = np.array([ex, ey, ez])
    T = np.zeros((12, 12))
    for k in range(4):
        T[3 * k:3 * k + 3, 3 * k:3 * k + 3] = R
    return T


def assemble(path, consistent, crot=C_SP):
    nodes, pipes, mats, beams, masses = parse(path)
    ids = sorted(nodes)
    pos = {n: i for i, n in enumerate(ids)}
    N = 6 * len(ids)
    K = np.zeros((N, N)); M = np.zeros((N, N))
    for (n1, n2, mat, geo) in beams:
        E, nu, rho = mats[mat]
        A, J, I, Asy, Asz = tube(*pipes[geo])
        a, b = nodes[n1][0], nodes[n2][0]
        L = np.linalg.norm(b - a)
        ke, me = element(E, nu, rho, A, J, I, Asy, Asz, L, consistent, crot)
        T = rotation(a, b)
        dofs = [6 * pos[n1] + j for j in range(6)] + [6 * pos[n2] + j for j in range(6)]
        K[np.ix_(dofs, dofs)] += T.T @ ke @ T
        M[np.ix_(dofs, dofs)] += T.T @ me @ T
    for n, m in masses.items():
        for j in range(6):
            M[6 * pos[n] + j, 6 * pos[n] + j] += m[j]
    free = [6 * pos[n] + j for n in ids for j in range(6) if not nodes[n][1][j]]
    return K[np.ix_(free, free)], M[np.ix_(free, free)]


def eigenvalues(path, consistent, **kw):
    K, M = assemble(path, consistent, **kw)
    d = np.abs(M).sum(axis=1)
    mass = d > 1e-12 * d.max()
    if not mass.all():
        a, b = np.where(mass)[0], np.where(~mass)[0]
        Kc = K[np.ix_(a, a)] - K[np.ix_(a, b)] @ np.linalg.solve(K[np.ix_(b, b)], K[np.ix_(b, a)])
        K, M = Kc, M[np.ix_(a, a)]
    return sl.eigh(K, M, eigvals_only=True), len(M)
