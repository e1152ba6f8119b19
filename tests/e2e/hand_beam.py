"""Hand assembly of straight beam chains for the reference scripts of the natural-mode cases: tube section
constants, the textbook Timoshenko beam element of one bending plane (v, theta) with consistent or lumped
masses, two-node rods (axial, torsion), the assembly of a chain of equal elements with some freedoms held,
the Cholesky factor of a symmetric positive definite matrix, and the generalised eigenvalues
K x = lambda M x through the Cholesky factor of M and Jacobi rotations.
Pure Python, nothing of the program. The scripts import it from their folder's parent:
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
It is a file, not a folder: the end-to-end runner takes every folder below tests/e2e/ for a case, and
the scripts import it without writing a __pycache__ folder."""
import math


def tube(D, t):
    """Area, torsion constant, second moment and shear area 2 t I / ((D^3 - d^3) / 12) of a tube."""
    d = D - 2 * t
    A = math.pi / 4 * (D * D - d * d)
    J = math.pi / 32 * (D ** 4 - d ** 4)
    I = J / 2
    As = I / ((D ** 3 - d ** 3) / 12) * 2 * t
    return A, J, I, As


def jacobi_sym(a):
    """Sorted eigenvalues of the symmetric matrix a (list of rows) by cyclic Jacobi rotations."""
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
                c = 1 / math.sqrt(t * t + 1)
                s = t * c
                for k in range(n):
                    akp, akq = a[k][p], a[k][q]
                    a[k][p] = c * akp - s * akq
                    a[k][q] = s * akp + c * akq
                for k in range(n):
                    apk, aqk = a[p][k], a[q][k]
                    a[p][k] = c * apk - s * aqk
                    a[q][k] = s * apk + c * aqk
    return sorted(a[i][i] for i in range(n))


def cholesky(M):
    """The lower Cholesky factor L (list of rows) of the symmetric positive definite M: M = L L^T."""
    n = len(M)
    L = [[0.0] * n for _ in range(n)]
    for j in range(n):
        L[j][j] = math.sqrt(M[j][j] - sum(L[j][k] ** 2 for k in range(j)))
        for i in range(j + 1, n):
            L[i][j] = (M[i][j] - sum(L[i][k] * L[j][k] for k in range(j))) / L[j][j]
    return L


def gen_eig(K, M):
    """Sorted eigenvalues of K x = lambda M x through the Cholesky factor of M (K may be singular)."""
    n = len(K)
    L = cholesky(M)
    Li = [[0.0] * n for _ in range(n)]
    for j in range(n):
        Li[j][j] = 1 / L[j][j]
        for i in range(j + 1, n):
            Li[i][j] = -sum(L[i][k] * Li[k][j] for k in range(j, i)) / L[i][i]
    T = [[sum(Li[i][k] * K[k][j] for k in range(n)) for j in range(n)] for i in range(n)]
    return jacobi_sym([[sum(T[i][k] * Li[j][k] for k in range(n)) for j in range(n)] for i in range(n)])


def beam_element(E, G, I, As, Le, m, lumped=False, C=0.0):
    """Stiffness and mass of one bending plane (v1, theta1, v2, theta2) of a Timoshenko beam of length Le
    and mass m: consistent masses (13/35, 11 L/210, ...), or lumped ones (m/2 per node, rotary C Le^2 m/2)."""
    phi = 12 * E * I / (G * As * Le * Le)
    k1 = 12 * E * I / (Le ** 3 * (1 + phi)); k2 = 6 * E * I / (Le ** 2 * (1 + phi))
    k3 = (4 + phi) * E * I / (Le * (1 + phi)); k4 = (2 - phi) * E * I / (Le * (1 + phi))
    ke = [[k1, k2, -k1, k2], [k2, k3, -k2, k4], [-k1, -k2, k1, -k2], [k2, k4, -k2, k3]]
    if lumped:
        me = [[m / 2, 0, 0, 0], [0, C * Le * Le * m / 2, 0, 0], [0, 0, m / 2, 0], [0, 0, 0, C * Le * Le * m / 2]]
    else:
        me = [[13 * m / 35, 11 * m * Le / 210, 9 * m / 70, -13 * m * Le / 420],
              [11 * m * Le / 210, m * Le * Le / 105, 13 * m * Le / 420, -m * Le * Le / 140],
              [9 * m / 70, 13 * m * Le / 420, 13 * m / 35, -11 * m * Le / 210],
              [-13 * m * Le / 420, -m * Le * Le / 140, -11 * m * Le / 210, m * Le * Le / 105]]
    return ke, me


def rod_element(k, m, lumped=False):
    """Stiffness and mass of a two-node rod of stiffness k and mass (or mass moment) m."""
    me = [[m / 2, 0], [0, m / 2]] if lumped else [[m / 3, m / 6], [m / 6, m / 3]]
    return [[k, -k], [-k, k]], me


def assemble(ndof_node, nel, ke, me, fixed=()):
    """K and M of a chain of nel equal elements with ndof_node freedoms a node, without the freedoms
    of fixed (0-based numbers of the whole chain)."""
    n = ndof_node * (nel + 1)
    K = [[0.0] * n for _ in range(n)]
    M = [[0.0] * n for _ in range(n)]
    for e in range(nel):
        dofs = list(range(ndof_node * e, ndof_node * (e + 2)))
        for a in range(len(dofs)):
            for b in range(len(dofs)):
                K[dofs[a]][dofs[b]] += ke[a][b]
                M[dofs[a]][dofs[b]] += me[a][b]
    keep = [i for i in range(n) if i not in fixed]
    return [[K[i][j] for j in keep] for i in keep], [[M[i][j] for j in keep] for i in keep]


def clamped_bending(E, G, I, As, Le, m, nel, tipmass=0.0, lumped=False, C=0.0):
    """Eigenvalues lambda = omega^2 of one bending plane of a cantilever of nel elements, clamped at
    node 1, with a point mass tipmass on the tip's deflection."""
    K, M = assemble(2, nel, *beam_element(E, G, I, As, Le, m, lumped, C), fixed=(0, 1))
    M[-2][-2] += tipmass
    return gen_eig(K, M)
