// The shell obstacle course, each case with both co-rotated shells of the library's elastic material:
// four-node shells (kind 40) and the same meshes split into triangles (kind 30), assembled here at
// rest and solved densely. The values are MacNeal and Harder's (1985) and Timoshenko's; each band is
// the acceptance band of that mesh, not a measured value of this program.
#include "shell_test_util.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace zerin::corot {
namespace {

constexpr int kQuad = 40, kTri = 30;

struct Mesh3 {
    std::vector<std::array<double, 3>> X;
    std::vector<std::array<int, 4>> quads;
    int nx = 0;
    int id(int i, int j) const { return j * (nx + 1) + i; }
};

// Structured (nx + 1) x (ny + 1) mesh: node (i, j) at point(i, j), quadrilaterals counter-clockwise in (i,
// j).
Mesh3 structured(int nx, int ny, const std::function<std::array<double, 3>(int, int)>& point) {
    Mesh3 m;
    m.nx = nx;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) m.X.push_back(point(i, j));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            m.quads.push_back({m.id(i, j), m.id(i + 1, j), m.id(i + 1, j + 1), m.id(i, j + 1)});
    return m;
}

// Panel of a cylinder of radius R round the x axis, n x n: node (i, j) at x = i L/n and at the angle
// j A/n from the z axis towards y.
Mesh3 cylinder_panel(int n, double R, double L, double A) {
    return structured(n, n, [&](int i, int j) {
        return std::array<double, 3>{L * i / n, R * std::sin(A * j / n), R * std::cos(A * j / n)};
    });
}

// Calls FN(i, j, p) for every node (i, j) of an n x n mesh, p its first dof (0-based).
void each_node(const Mesh3& m, int n, const std::function<void(int, int, int)>& FN) {
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) FN(i, j, 6 * m.id(i, j));
}

// Displacements of the mesh of the given kind under F with the dofs in `fixed` held.
std::vector<double> solve(const Mesh3& m, int kind, double E, double nu, double t,
                          const std::vector<double>& F, const std::vector<bool>& fixed) {
    return dense_solve(assemble_shells(m.X, m.quads, E, nu, t, kind), F, fixed);
}

struct Band {
    int kind;
    double tol; // relative
};

// Scordelis-Lo roof: quarter model, R = 25, half-length 25, 40 degrees, t = 0.25, E = 4.32e8,
// nu = 0, self-weight 90 per area as lumped nodal loads, 8 x 8; diaphragm end x = 0 (uy = uz = 0),
// symmetry at mid-span x = 25 and at the crown y = 0. MacNeal-Harder: the mid-side of the free
// edge drops by 0.3024 (band: 3 % four-node shells, 5 % triangles).
TEST(ShellBenchmark, ScordelisLoRoof) {
    const int n = 8, nn = (n + 1) * (n + 1);
    const double R = 25, Lh = 25, phi0 = 40 * M_PI / 180, dx = Lh / n, dphi = phi0 / n;
    // j along the arc (0 crown), i along the length (0 diaphragm)
    const Mesh3 m = cylinder_panel(n, R, Lh, phi0);
    std::vector<bool> fixed(6 * nn, false);
    std::vector<double> F(6 * nn, 0.0);
    each_node(m, n, [&](int i, int j, int p) {
        if (i == 0) fixed[p + 1] = fixed[p + 2] = true;                // diaphragm
        if (i == n) fixed[p] = fixed[p + 4] = fixed[p + 5] = true;     // mid-span symmetry
        if (j == 0) fixed[p + 1] = fixed[p + 3] = fixed[p + 5] = true; // crown symmetry
        const double wi = (i == 0 || i == n) ? 0.5 : 1.0, wj = (j == 0 || j == n) ? 0.5 : 1.0;
        F[p + 2] = -0.01 * 90 * wi * wj * dx * R * dphi; // 1 % of the self-weight
    });
    for (const Band b : {Band{kQuad, 0.03}, Band{kTri, 0.05}}) {
        const auto u = solve(m, b.kind, 4.32e8, 0.0, 0.25, F, fixed);
        EXPECT_NEAR(-100 * u[6 * m.id(n, n) + 2], 0.3024, b.tol * 0.3024) << "kind " << b.kind;
    }
}

// Pinched cylinder with rigid diaphragms: octant, R = 300, L = 600, t = 3, E = 3e6, nu = 0.3,
// P = 1 (0.25 on the octant), 16 x 16. MacNeal-Harder: the load point moves in by 1.8248e-5
// (band: 5 % four-node shells, 8 % triangles).
TEST(ShellBenchmark, PinchedCylinderWithRigidDiaphragms) {
    const int n = 16, nn = (n + 1) * (n + 1);
    // j round the arc from the loaded top, i from mid-length to the diaphragm
    const Mesh3 m = cylinder_panel(n, 300, 300, M_PI / 2);
    std::vector<bool> fixed(6 * nn, false);
    std::vector<double> F(6 * nn, 0.0);
    each_node(m, n, [&](int i, int j, int p) {
        if (i == 0) fixed[p] = fixed[p + 4] = fixed[p + 5] = true;     // mid-length symmetry
        if (i == n) fixed[p + 1] = fixed[p + 2] = fixed[p + 3] = true; // rigid diaphragm
        if (j == 0) fixed[p + 1] = fixed[p + 3] = fixed[p + 5] = true; // symmetry y = 0
        if (j == n) fixed[p + 2] = fixed[p + 3] = fixed[p + 4] = true; // symmetry z = 0
    });
    F[6 * m.id(0, 0) + 2] = -0.25;
    for (const Band b : {Band{kQuad, 0.05}, Band{kTri, 0.08}}) {
        const auto u = solve(m, b.kind, 3e6, 0.3, 3.0, F, fixed);
        EXPECT_NEAR(-u[6 * m.id(0, 0) + 2], 1.8248e-5, b.tol * 1.8248e-5) << "kind " << b.kind;
    }
}

// Pinched hemisphere with an 18-degree hole: quarter, R = 10, t = 0.04, E = 6.825e7, nu = 0.3,
// radial loads +1 (x) and -1 (y) at the equator, n x n. MacNeal-Harder: the loads move by 0.094.
// Displacement of both load points (x of the first, -y of the second).
std::array<double, 2> hemisphere(int n, int kind) {
    const int nn = (n + 1) * (n + 1);
    const double R = 10, p0 = 18 * M_PI / 180, dp = (M_PI / 2 - p0) / n, dt = M_PI / 2 / n;
    // j from the equator up to the hole, i round from the x axis to the y axis
    const Mesh3 m = structured(n, n, [&](int i, int j) {
        const double ph = M_PI / 2 - dp * j, th = dt * i;
        return std::array<double, 3>{R * std::sin(ph) * std::cos(th), R * std::sin(ph) * std::sin(th),
                                     R * std::cos(ph)};
    });
    std::vector<bool> fixed(6 * nn, false);
    std::vector<double> F(6 * nn, 0.0);
    each_node(m, n, [&](int i, int, int p) {
        if (i == 0) fixed[p + 1] = fixed[p + 3] = fixed[p + 5] = true; // symmetry y = 0
        if (i == n) fixed[p] = fixed[p + 4] = fixed[p + 5] = true;     // symmetry x = 0
    });
    fixed[6 * m.id(n / 2, 0) + 2] = true; // one vertical support holds the rigid drift along z
    F[6 * m.id(0, 0)] = 1.0, F[6 * m.id(n, 0) + 1] = -1.0;
    const auto u = solve(m, kind, 6.825e7, 0.3, 0.04, F, fixed);
    return {u[6 * m.id(0, 0)], -u[6 * m.id(n, 0) + 1]};
}

// The hemisphere is the case of the course that converges slowest: the published convergence of
// flat facet elements puts coarse triangles far below the reference and four-node shells a few per
// cent below it. Bands: at 8 x 8 triangles within 45 %, four-node shells within 8 %; at 16 x 16 both
// within 6 %. The 8 x 8 four-node mesh gives 0.08766 (the value is also held to 1 %, both load
// points alike: the loads and supports are right, the coarse curved mesh is stiff).
TEST(ShellBenchmark, PinchedHemisphereWithHoleConvergesWithTheMesh) {
    struct Case {
        int n, kind;
        double tol;
    };
    for (const Case& c :
         {Case{8, kQuad, 0.08}, Case{8, kTri, 0.45}, Case{16, kQuad, 0.06}, Case{16, kTri, 0.06}}) {
        const auto d = hemisphere(c.n, c.kind);
        for (double v : d) EXPECT_NEAR(v, 0.094, c.tol * 0.094) << c.n << " x " << c.n << " kind " << c.kind;
        if (c.n == 8 && c.kind == kQuad) {
            for (double v : d) EXPECT_NEAR(v, 0.08766, 0.01 * 0.08766);
        }
    }
}

// MacNeal-Harder twisted beam: L = 12, width 1.1, t = 0.32, E = 29e6, nu = 0.22, twisted by 90
// degrees from the clamped root to the tip, 12 x 2 elements; a unit tip force in the plane of the
// tip (global z, across the tip's width) moves the tip by 5.424e-3, one out of that plane (global y)
// by 1.754e-3 (band: 3 % four-node shells, 5 % triangles).
TEST(ShellBenchmark, TwistedBeam) {
    const double L = 12, w = 1.1;
    const Mesh3 m = structured(12, 2, [&](int i, int j) {
        const double x = L * i / 12, s = w * (j - 1) / 2, phi = M_PI / 2 * x / L;
        return std::array<double, 3>{x, s * std::cos(phi), s * std::sin(phi)};
    });
    const int nd = 6 * static_cast<int>(m.X.size());
    std::vector<bool> fixed(nd, false);
    for (int j = 0; j <= 2; ++j)
        for (int k = 0; k < 6; ++k) fixed[6 * m.id(0, j) + k] = true;
    struct Load {
        int dir;
        double ref;
    };
    for (const Band b : {Band{kQuad, 0.03}, Band{kTri, 0.05}})
        for (const Load l : {Load{2, 5.424e-3}, Load{1, 1.754e-3}}) {
            std::vector<double> F(nd, 0.0);
            for (int j = 0; j <= 2; ++j) F[6 * m.id(12, j) + l.dir] = j == 1 ? 0.5 : 0.25;
            const auto u = solve(m, b.kind, 29e6, 0.22, 0.32, F, fixed);
            EXPECT_NEAR(u[6 * m.id(12, 1) + l.dir], l.ref, b.tol * l.ref)
                << "kind " << b.kind << " dir " << l.dir;
        }
}

// MacNeal-Harder straight cantilever: L = 6, width 0.2, thickness 0.1, E = 1e7, nu = 0.3, six
// elements along (5:1), clamped root, unit tip loads shared by the two tip nodes: extension
// PL/(EA) = 3.0e-5; in-plane shear 0.1081 and out-of-plane shear 0.4321 (PL^3/(3EI) plus the shear
// part, which the shells do not have: 0.1080 and 0.4320); twist: a unit torque turns the tip by
// TL/(G b t^3/3) = 0.0234, the thin-plate torsion constant (MacNeal and Harder's 0.03208 is the solid
// section's, b/t = 2). Bands: extension and out-of-plane shear 2 % four-node shells, 3 % triangles;
// twist 5 %; in-plane shear 10 % and 15 %, MacNeal and Harder's second grade: one element across
// the depth, 5:1, under plain nodal forces with the drilling rotations free (four-node shells stiff,
// triangles soft).
TEST(ShellBenchmark, StraightCantilever) {
    const double L = 6, b = 0.2, t = 0.1, E = 1e7, nu = 0.3, G = E / (2 * (1 + nu));
    const Mesh3 m = structured(6, 1, [&](int i, int j) {
        return std::array<double, 3>{L * i / 6, b * j, 0.0};
    });
    const int nd = 6 * static_cast<int>(m.X.size());
    std::vector<bool> fixed(nd, false);
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k < 6; ++k) fixed[6 * m.id(0, j) + k] = true;
    struct Load {
        int dof;
        double ref, tol_quad, tol_tri;
    };
    const double ext = L / (E * b * t), inplane = L * L * L / (3 * E * t * b * b * b / 12),
                 outplane = L * L * L / (3 * E * b * t * t * t / 12), twist = L / (G * b * t * t * t / 3);
    for (const Band k : {Band{kQuad, 0.0}, Band{kTri, 0.0}})
        for (const Load l : {Load{0, ext, 0.02, 0.03}, Load{1, inplane, 0.10, 0.15},
                             Load{2, outplane, 0.02, 0.03}, Load{3, twist, 0.05, 0.05}}) {
            std::vector<double> F(nd, 0.0);
            for (int j = 0; j <= 1; ++j) F[6 * m.id(6, j) + l.dof] = 0.5;
            const auto u = solve(m, k.kind, E, nu, t, F, fixed);
            const double tol = k.kind == kQuad ? l.tol_quad : l.tol_tri;
            for (int j = 0; j <= 1; ++j)
                EXPECT_NEAR(u[6 * m.id(6, j) + l.dof], l.ref, tol * l.ref)
                    << "kind " << k.kind << " dof " << l.dof;
        }
}

} // namespace
} // namespace zerin::corot
