// The plate's incompatible-mode membrane against beam theory, the constant-strain patch test and
// its shape checks.
#include "elements/shell/plate_membrane.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/kernels.hpp"
#include "support/listing.hpp"
#include "support/plane_stress.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::plane_stress;

// Corner coordinates in node order, anticlockwise as in the meshes below.
struct Quad {
    double X[4], Y[4];
};

// K is 8 x 8 by columns with dofs u1, v1, u2, v2 and so on. H and KI are kept because QUADSM needs
// both and QUADTL needs H, from the stiffness run of the same element.
struct Membrane {
    double K[64], H[32], KI[16];
    int status = 0;
};

Membrane stiffness(const Quad& q, const std::array<double, 9>& D, double t = 1.0) {
    Membrane m;
    // QUAD31 takes a thickness for each node; equal values make a uniform plate.
    const double TH[4] = {t, t, t, t};
    QUAD31(D.data(), q.X, q.Y, TH, 1, Listing::LPU, m.K, m.H, m.KI, m.status);
    return m;
}

// Stresses (15) at the five stress points for the element displacements U (8).
std::vector<double> stresses(const Quad& q, const Membrane& m, const std::array<double, 9>& D,
                             const double* U) {
    double S[120], SI[60];
    // Starts at -1 so that the 0 expected below must have been written by QUADSM. This helper is
    // for true quadrilaterals only; the triangle test calls QUADSM directly because there two
    // points are skipped.
    int skip = -1;
    QUADSM(m.H, m.KI, D.data(), q.X, q.Y, S, SI, skip);
    EXPECT_EQ(skip, 0);
    std::vector<double> s(15, 0.0);
    // S is 15 x 8 by columns. Rows 3p to 3p + 2 hold the x, y and shear stress of point p, so the
    // shear stress of point 1 is row 5.
    for (int r = 0; r < 15; ++r)
        for (int j = 0; j < 8; ++j) s[r] += S[r + 15 * j] * U[j];
    return s;
}

// A mesh of quadrilaterals: node coordinates and four anticlockwise nodes per element (1-based).
struct PlateMembraneMesh {
    // Node numbers in el count from 1 while x and y are indexed from 0, hence the - 1 wherever a
    // node is looked up.
    std::vector<double> x, y;
    std::vector<std::array<int, 4>> el;
    int dofs() const { return 2 * static_cast<int>(x.size()); }
    Quad quad(const std::array<int, 4>& e) const {
        Quad q;
        for (int i = 0; i < 4; ++i) {
            q.X[i] = x[e[i] - 1];
            q.Y[i] = y[e[i] - 1];
        }
        return q;
    }
    // Global stiffness (by columns) of the whole mesh.
    std::vector<double> assemble(const std::array<double, 9>& D, double t) const {
        const int n = dofs();
        std::vector<double> K(static_cast<std::size_t>(n * n), 0.0);
        for (const auto& e : el) {
            const Membrane m = stiffness(quad(e), D, t);
            // EXPECT rather than ASSERT, since a fatal assertion can only be used in a function
            // returning void.
            EXPECT_EQ(m.status, 0);
            for (int a = 0; a < 8; ++a)
                for (int b = 0; b < 8; ++b) {
                    // a / 2 is the corner and a % 2 the direction. For a = 5 (v of the third
                    // corner) and global node 8, i = 2 * 7 + 1 = 15. Adding into K sums the
                    // elements that share a node.
                    const int i = 2 * (e[a / 2] - 1) + a % 2, j = 2 * (e[b / 2] - 1) + b % 2;
                    K[static_cast<std::size_t>(i + n * j)] += m.K[a + 8 * b];
                }
        }
        return K;
    }
};

// Displacements of the free dofs under loads F (held dofs zero), by the program's own inversion.
std::vector<double> solve_plate_membrane(const std::vector<double>& K, int n, const std::vector<int>& held,
                                         const std::vector<double>& F) {
    // fr maps an index in the reduced system to its global dof. held counts from 0 and must remove
    // all rigid motions, otherwise the reduced matrix is singular.
    std::vector<int> fr;
    for (int i = 0; i < n; ++i)
        if (std::find(held.begin(), held.end(), i) == held.end()) fr.push_back(i);
    const int m = static_cast<int>(fr.size());
    std::vector<double> A(static_cast<std::size_t>(m * m));
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i)
            A[static_cast<std::size_t>(i + m * j)] = K[static_cast<std::size_t>(fr[i] + n * fr[j])];
    int e = 0;
    // The inverse replaces A, which the loop below then multiplies by the loads. Loads on held
    // dofs are left out, and those dofs keep the zero they were given.
    MINVIP(A.data(), 1e-14, m, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    std::vector<double> u(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) u[fr[i]] += A[static_cast<std::size_t>(i + m * j)] * F[fr[j]];
    return u;
}

TEST(PlateMembrane, UnitSquareIsSymmetricFreeInTranslationAndGivesTheUniaxialStress) {
    Listing l;
    const Quad q{{1, 0, 0, 1}, {1, 1, 0, 0}};
    const auto D = plane_stress(1.0, 0.0);
    const Membrane m = stiffness(q, D);
    ASSERT_EQ(m.status, 0);
    // A unit translation in x or y must cause no force, so in each row the coefficients of the u
    // dofs and those of the v dofs add up to zero separately.
    for (int i = 0; i < 8; ++i) {
        double su = 0.0, sv = 0.0;
        for (int j = 0; j < 8; ++j) {
            EXPECT_NEAR(m.K[i + 8 * j], m.K[j + 8 * i], 1e-15);
            (j % 2 == 0 ? su : sv) += m.K[i + 8 * j];
        }
        EXPECT_NEAR(su, 0.0, 1e-14) << "row " << i;
        EXPECT_NEAR(sv, 0.0, 1e-14) << "row " << i;
    }
    // Only nodes 1 and 4 lie at x = 1. The unit strain with E = 1 gives stress 1 at every point,
    // and nu = 0 leaves no stress across it.
    const double u[8] = {1, 0, 0, 0, 0, 0, 1, 0}; // u = x
    const auto s = stresses(q, m, D, u);
    for (int p = 0; p < 5; ++p) {
        EXPECT_NEAR(s[3 * p], 1.0, 1e-12) << p;
        EXPECT_NEAR(s[3 * p + 1], 0.0, 1e-12) << p;
        EXPECT_NEAR(s[3 * p + 2], 0.0, 1e-12) << p;
    }
    EXPECT_TRUE(l.lines().empty());
}

TEST(PlateMembrane, PureBendingOfOneRectangleIsBeamTheoryExactly) {
    // M = 1 from +-1 at the right end, I = 1/12, L = 2: v = -M L^2 / (2 E I) = -24, u = +-kappa h/2 L = 12
    PlateMembraneMesh mesh{{2, 0, 0, 2}, {0.5, 0.5, -0.5, -0.5}, {{1, 2, 3, 4}}};
    const auto K = mesh.assemble(plane_stress(1.0, 0.3), 1.0);
    std::vector<double> F(8, 0.0);
    // Two opposite forces of 1 at a distance of 1 make M = 1, with tension on top, so the free end
    // goes down. The curvature is 1 / (1/12) = 12, giving v = -12 * 2 * 2 / 2 = -24 and u = 12 *
    // 0.5 * 2 = 12.
    F[0] = 1.0;  // u1
    F[6] = -1.0; // u4
    // Holds u of nodes 2 and 3 and v of node 3, just enough to stop rigid motion. v of node 2
    // stays free, so the depth can change through Poisson's ratio without adding stress.
    const auto u = solve_plate_membrane(K, 8, {2, 4, 5}, F);
    EXPECT_NEAR(u[1], -24.0, 24e-6);
    EXPECT_NEAR(u[7], -24.0, 24e-6);
    EXPECT_NEAR(u[0], 12.0, 12e-6);
    EXPECT_NEAR(u[6], -12.0, 12e-6);
}

TEST(PlateMembrane, CantileverOfTenPlatesMatchesBeamTheoryWithShear) {
    PlateMembraneMesh mesh;
    for (int i = 0; i <= 10; ++i) {
        mesh.x.insert(mesh.x.end(), {double(i), double(i)});
        mesh.y.insert(mesh.y.end(), {1.0, 0.0}); // node 2i+1 top, 2i+2 bottom
    }
    for (int i = 0; i < 10; ++i) {
        const int t0 = 2 * i + 1, b0 = 2 * i + 2, t1 = 2 * i + 3, b1 = 2 * i + 4;
        // Top right, top left, bottom left, bottom right keeps the order anticlockwise; the first
        // element is {3, 1, 2, 4}.
        mesh.el.push_back({t1, t0, b0, b1});
    }
    const int n = mesh.dofs();
    const auto K = mesh.assemble(plane_stress(1.0, 0.0), 1.0);
    std::vector<double> F(static_cast<std::size_t>(n), 0.0);
    // The tip nodes are 21 and 22, with indices 20 and 21, so their v dofs are 41 and 43. Each
    // takes half of P = 1.
    F[2 * 20 + 1] = F[2 * 21 + 1] = 0.5;
    // Dofs 0 to 3 are both directions of nodes 1 and 2, which clamps the end at x = 0.
    const auto u = solve_plate_membrane(K, n, {0, 1, 2, 3}, F);
    // P L^3 / (3 E I) = 4000; 4024 with shear deformation
    EXPECT_NEAR(u[2 * 20 + 1] / 4000.0, 1.0, 0.01);
    // With L = 10, E = 1 and I = 1/12 the bending part is 1000 / (3/12) = 4000. Shear adds 10 /
    // (0.5 * 5/6) = 24.
    EXPECT_NEAR(u[2 * 21 + 1] / 4000.0, 1.0, 0.01);
    // a hand transcription of the element (rectangles: no centre-Jacobian change) gives 4010.0
    EXPECT_NEAR(u[2 * 20 + 1], 4010.0, 1e-3);
}

// Constant strain eps = (1e-3, 1e-3, 1e-3): sigma = (1333.33, 1333.33, 400) for E = 1e6, nu = 0.25.
void patch_test(const PlateMembraneMesh& mesh, const std::vector<int>& interior, double tolerance) {
    const auto D = plane_stress(1.0e6, 0.25);
    const double t = 0.001;
    const int n = mesh.dofs();
    std::vector<double> U(static_cast<std::size_t>(n));
    for (std::size_t k = 0; k < mesh.x.size(); ++k) {
        // The strains are du/dx = dv/dy = 1e-3 and a shear strain of 0.5e-3 + 0.5e-3 = 1e-3, the
        // same at every point.
        U[2 * k] = 1e-3 * (mesh.x[k] + mesh.y[k] / 2.0);
        U[2 * k + 1] = 1e-3 * (mesh.y[k] + mesh.x[k] / 2.0);
    }
    const auto K = mesh.assemble(D, t);
    std::vector<double> F(static_cast<std::size_t>(n), 0.0);
    // Nothing is solved: the exact displacements are imposed and K gives the nodal forces. Under
    // constant stress the forces at an interior node must cancel, while boundary nodes carry the
    // edge tractions.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) F[i] += K[static_cast<std::size_t>(i + n * j)] * U[j];
    double boundary = 0.0, inner = 0.0;
    for (int k = 1; k <= static_cast<int>(mesh.x.size()); ++k) {
        const bool in = std::find(interior.begin(), interior.end(), k) != interior.end();
        for (int c = 0; c < 2; ++c)
            (in ? inner : boundary) = std::max(in ? inner : boundary, std::fabs(F[2 * (k - 1) + c]));
    }
    // Guards the ratio below, which would also hold if all forces were zero.
    EXPECT_GT(boundary, 0.0);
    EXPECT_LE(inner, tolerance * boundary);
    // E / (1 - nu^2) * (1e-3 + 0.25 * 1e-3), the same in x and y; the shear stress is E / 2.5 *
    // 1e-3 = 400.
    const double sx = 1.0e6 / 0.9375 * 1.25e-3;
    for (const auto& e : mesh.el) {
        const Quad q = mesh.quad(e);
        // Computed again because assemble keeps only the summed K, not the H and KI of each
        // element.
        const Membrane m = stiffness(q, D, t);
        double u[8];
        for (int a = 0; a < 4; ++a) {
            u[2 * a] = U[2 * (e[a] - 1)];
            u[2 * a + 1] = U[2 * (e[a] - 1) + 1];
        }
        const auto s = stresses(q, m, D, u);
        for (int p = 0; p < 5; ++p) {
            EXPECT_NEAR(s[3 * p], sx, 1e-9 * sx) << p;
            EXPECT_NEAR(s[3 * p + 1], sx, 1e-9 * sx) << p;
            EXPECT_NEAR(s[3 * p + 2], 400.0, 1e-9 * sx) << p;
        }
    }
}

TEST(PlateMembrane, PatchOfParallelogramsReproducesConstantStrain) {
    // Three rows of three nodes, each row shifted by 0.03. Only node 5 is surrounded by elements,
    // and parallelograms have a constant Jacobian.
    const PlateMembraneMesh mesh{{0, 0.12, 0.24, 0.03, 0.15, 0.27, 0.06, 0.18, 0.30},
                                 {0, 0, 0, 0.06, 0.06, 0.06, 0.12, 0.12, 0.12},
                                 {{2, 5, 4, 1}, {3, 6, 5, 2}, {5, 8, 7, 4}, {6, 9, 8, 5}}};
    patch_test(mesh, {5}, 1e-12);
}

TEST(PlateMembrane, DistortedPatchReproducesConstantStrainWithTheCentreJacobianModes) {
    // the five-quadrilateral patch of MacNeal and Harder
    const PlateMembraneMesh mesh{{0, 0.24, 0.24, 0, 0.04, 0.18, 0.16, 0.08},
                                 {0, 0, 0.12, 0.12, 0.02, 0.03, 0.08, 0.08},
                                 {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}}};
    // Nodes 5 to 8 bound the inner quadrilateral and are interior; nodes 1 to 4 are the corners of
    // the outer rectangle.
    patch_test(mesh, {5, 6, 7, 8}, 1e-8);
}

TEST(PlateMembrane, ShapeChecksReportTheElement) {
    struct Case {
        Quad q;
        int status;
    };
    const Case cases[] = {
        {{{12.5, 0, -12.5, 0}, {0, 0.5, 0, -0.5}}, -1}, // kite with diagonals 25 and 1
        {{{0.2, 0, 0, 1}, {0.2, 1, 0, 0}}, -2},         // reflex angle at node 1
    };
    for (const Case& c : cases) {
        Listing l;
        double K[64], H[32], KI[16];
        const double TH[4] = {1, 1, 1, 1};
        const auto D = plane_stress(1.0, 0.3);
        // A start value that is neither expected code, so the status must have been set by QUAD31.
        // Element number 7 is passed to show that it reaches the report.
        int status = 5;
        QUAD31(D.data(), c.q.X, c.q.Y, TH, 7, Listing::LPU, K, H, KI, status);
        EXPECT_EQ(status, c.status);
        const std::string flag = c.status == -1 ? "     ERROR FLAG = -1" : "     ERROR FLAG = -2";
        // Compares the whole printed block, blank lines and column spacing included, so any change
        // of layout fails here.
        EXPECT_EQ(l.lines(), (std::vector<std::string>{"", "", "", " *** ERROR RETURN FROM QUAD31 ***", "",
                                                       flag, "", "     ELEMENT     7   IN ERROR"}));
    }
}

TEST(PlateMembrane, TriangleGivenAsQuadrilateralPassesAndSkipsTwoStressPoints) {
    Listing l;
    // With the first edge shrunk to a point, the shape checks must still accept the element and
    // return status 0.
    const Quad q{{0, 0, 0, 1}, {1, 1, 0, 0}}; // nodes 1 and 2 coincide
    const auto D = plane_stress(1.0, 0.0);
    const Membrane m = stiffness(q, D);
    EXPECT_EQ(m.status, 0);
    double S[120], SI[60];
    int skip = -1;
    QUADSM(m.H, m.KI, D.data(), q.X, q.Y, S, SI, skip);
    EXPECT_EQ(skip, 2);
    // Rows 0 to 5 are the three stresses of the first two points. Skipped points must have their
    // rows set to zero, since S is not initialised here.
    for (int j = 0; j < 8; ++j)
        for (int r = 0; r < 6; ++r) EXPECT_EQ(S[r + 15 * j], 0.0);
    EXPECT_TRUE(l.lines().empty());
}

TEST(PlateMembrane, UniformThermalStrainOnAFreeSquareIsSelfEquilibrated) {
    const Quad q{{1, 0, 0, 1}, {1, 1, 0, 0}};
    const auto D = plane_stress(2.1e5, 0.3);
    const Membrane m = stiffness(q, D, 10.0);
    double eps[12] = {}, F[8], FI[4];
    // Three strains per node; the shear strain stays at the zero from the initialiser. 2.1e5 *
    // 1.2e-3 / 0.7 = 360, and 360 * 10 * 0.5 = 1800 per node and direction.
    for (int i = 0; i < 4; ++i) eps[3 * i] = eps[3 * i + 1] = 1.2e-3;
    const double TH[4] = {10, 10, 10, 10};
    QUADTL(m.H, D.data(), q.X, q.Y, eps, TH, F, FI);
    // sigma0 = E alpha dT / (1 - nu) = 360, t = 10, half an edge per node: 1800 outward
    const double sign[8] = {1, 1, -1, 1, -1, -1, 1, -1};
    // The forces in x and in y are summed separately: a free plate that only expands has no net
    // load in either direction.
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(F[i], 1800.0 * sign[i], 1e-9) << i;
        (i % 2 == 0 ? sx : sy) += F[i];
    }
    EXPECT_NEAR(sx, 0.0, 1e-9);
    EXPECT_NEAR(sy, 0.0, 1e-9);
}

} // namespace
} // namespace zerin
