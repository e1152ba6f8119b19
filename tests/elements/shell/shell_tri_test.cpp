// Co-rotated three-node shell: kernel properties (rigid-body modes, linear and resultant kernels
// agree, drilling and constant-strain fields), MacNeal-Harder patch tests through the library's
// entry, and textbook plates and strips assembled here and solved densely: a clamped strip under
// tip moment and tip shear against beam theory, a simply supported square plate against Navier's
// series; the strip rolled up into a circle by its end moment with Newton iterations.
#include "elements/shell/corot/corot_element.hpp"
#include "elements/shell/corot/shell_tri_kernels.hpp"
#include "elements/shell/shell_result.hpp"
#include "shell_test_util.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace zerin::corot {
namespace {

// One triangle through corElement with its own history.
struct ShellTriTri {
    int kind = 30, mat_mode = 1;
    double mat[9] = {1e6, 0.25, 1e9, 0, 0, 0, 0.1, 1e9, 0.15};
    double t = 0.001;
    double X0[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    double u[9] = {};
    double Rn[27] = {};
    double hy[20] = {}, hf[24] = {}, hs[32] = {};
    double Re[9], f[18], K[324];
    ShellTriTri() {
        for (int n = 0; n < 3; ++n) Rn[9 * n] = Rn[9 * n + 4] = Rn[9 * n + 8] = 1.0;
    }
    // Small motion: translations from the field at each node, rotation matrices I + S(theta).
    void set_motion(const std::function<void(double, double, double*)>& field) {
        for (int n = 0; n < 3; ++n) {
            double d[6];
            field(X0[3 * n], X0[3 * n + 1], d);
            for (int k = 0; k < 3; ++k) u[3 * n + k] = d[k];
            small_rotation(d + 3, Rn + 9 * n);
        }
    }
    CorStatus call(int update = 0) {
        const int flags[3] = {};
        const double sect[6] = {t}, orient[3] = {}, ecc[9] = {}, temps[3] = {};
        return corElement(update, kind, mat_mode, flags, flags, mat, sect, orient, X0, ecc, u, Rn, nullptr,
                          Re, hy, hf, hs, f, K, 0, 1.0, 1.0, 1.0, temps);
    }
};

// -- kernel properties --

TEST(ShellTriKernel, LinearAndResultantKernelsHaveSixRigidModesAndTwelvePositive) {
    for (int kind : {30, 31}) {
        for (auto X : {std::array<double, 9>{0, 0, 0, 1, 0, 0, 0, 1, 0},
                       std::array<double, 9>{0.1, 0.2, 0.3, 2.0, 0.5, 0.1, 0.7, 1.6, -0.4}}) {
            ShellTriTri e;
            e.kind = kind;
            std::copy(X.begin(), X.end(), e.X0);
            ASSERT_EQ(e.call(), CorStatus::Ok);
            std::vector<double> K(e.K, e.K + 324);
            double big = 0.0;
            for (int i = 0; i < 18; ++i)
                for (int j = 0; j < 18; ++j) {
                    EXPECT_NEAR(K[18 * i + j], K[18 * j + i], 1e-12 * std::fabs(K[18 * i + i]) + 1e-15);
                    big = std::max(big, std::fabs(K[18 * i + j]));
                }
            const auto ev = sym_eigenvalues(K, 18);
            for (int i = 0; i < 6; ++i) EXPECT_LE(std::fabs(ev[i]), 1e-10 * ev[17]) << kind << " eig " << i;
            for (int i = 6; i < 18; ++i) EXPECT_GT(ev[i], 1e-10 * ev[17]) << kind << " eig " << i;
        }
    }
}

TEST(ShellTriKernel, ElasticResultantKernelEqualsTheLinearKernelWithTheSameRigidities) {
    const double x0l[9] = {-0.3, -0.2, 0, 0.5, -0.1, 0, 0.1, 0.4, 0};
    const double E = 2.1e5, nu = 0.3, t = 0.02;
    const double mat[9] = {E, nu, 355, 0, 0, 0, 0.1, 400, 0.15};
    MatDescriptor desc{1, {E, 0.0, nu}};
    double C[9], Dm[9], Db[9];
    ASSERT_EQ(get2D_Cmat(desc, C), CorStatus::Ok);
    EXPECT_DOUBLE_EQ(C[0], E / (1 - nu * nu));
    EXPECT_DOUBLE_EQ(C[8], E / (1 - nu * nu) * (1 - nu) / 2);
    for (int i = 0; i < 9; ++i) Dm[i] = t * C[i], Db[i] = t * t * t / 12 * C[i];
    double Ka[324], Kb[324], f[18], d[18] = {}, hy[20] = {}, hf[24] = {}, hs[32] = {};
    double *ra[18], *rb[18];
    for (int i = 0; i < 18; ++i) ra[i] = Ka + 18 * i, rb[i] = Kb + 18 * i;
    ASSERT_EQ(k_shell3(kTriRecord, 0, x0l, t, 1, mat, hy, hf, hs, d, f, ra, 0, 1, 1, 1, 0), CorStatus::Ok);
    ASSERT_EQ(k_lin_shell3(kTriRecord, x0l, Dm, Db, rb), CorStatus::Ok);
    double big = 0.0;
    for (double v : Kb) big = std::max(big, std::fabs(v));
    for (int i = 0; i < 324; ++i) EXPECT_NEAR(Ka[i], Kb[i], 1e-12 * big) << i;
    MatDescriptor bad{2, {}};
    EXPECT_EQ(get2D_Cmat(bad, C), CorStatus::WrongType);
}

TEST(ShellTriKernel, DrillingAloneAndConstantStrainGiveTheirBasicStrains) {
    const double x[3] = {0.1, 1.3, 0.4}, y[3] = {-0.2, 0.1, 0.9};
    const double A = 0.5 * ((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
    double L[27], B[27];
    lb_membrane_tri(x, y, 1.5, L);
    // equal drilling rotations, no translations: no membrane strain
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(L[9 * r + 6] + L[9 * r + 7] + L[9 * r + 8], 0.0, 1e-15);
    // u = ex*x: eps0 = (ex, 0, 0), no higher-order strain at any point
    const double ex = 1e-3;
    const double dm[9] = {ex * x[0], ex * x[1], ex * x[2], 0, 0, 0, 0, 0, 0};
    for (int r = 0; r < 3; ++r) {
        double e = 0.0;
        for (int j = 0; j < 9; ++j) e += L[9 * r + j] * dm[j];
        EXPECT_NEAR(e / A, r == 0 ? ex : 0.0, 1e-15);
    }
    for (auto z : {std::array<double, 3>{0.5, 0.5, 0}, std::array<double, 3>{0.2, 0.3, 0.5}}) {
        ASSERT_EQ(bh_membrane_tri(x, y, z.data(), B), CorStatus::Ok);
        for (int r = 0; r < 3; ++r) {
            double e = 0.0;
            for (int j = 0; j < 9; ++j) e += B[9 * r + j] * dm[j];
            EXPECT_NEAR(e, 0.0, 1e-15);
        }
    }
}

// -- patch tests --

// MacNeal-Harder patch: 8 nodes, 5 quadrilaterals split into 10 triangles.
const double kShellTriPatchXY[8][2] = {{0, 0},       {0.24, 0},    {0.24, 0.12}, {0, 0.12},
                                       {0.04, 0.02}, {0.18, 0.03}, {0.16, 0.08}, {0.08, 0.08}};
const int kShellTriPatchQuads[5][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}};

struct ShellTriPatchResult {
    std::vector<double> R;                         // assembled nodal forces, 6 per node
    std::vector<double> Rlin;                      // the same from the stiffness at rest times the field
    std::vector<std::array<double, 6>> resultants; // first-point resultants in global axes
    std::vector<std::array<double, 48>> records;   // result records
};

// Every element of the patch set to the field and its state committed.
ShellTriPatchResult run_patch_shell_tri(const std::function<void(double, double, double*)>& field) {
    ShellTriPatchResult out;
    out.R.assign(48, 0.0);
    out.Rlin.assign(48, 0.0);
    for (const auto& q : kShellTriPatchQuads)
        for (const auto& tri : {std::array<int, 3>{q[0], q[1], q[2]}, std::array<int, 3>{q[0], q[2], q[3]}}) {
            ShellTriTri e;
            for (int n = 0; n < 3; ++n)
                e.X0[3 * n] = kShellTriPatchXY[tri[n]][0], e.X0[3 * n + 1] = kShellTriPatchXY[tri[n]][1];
            ShellTriTri rest = e;
            EXPECT_EQ(rest.call(), CorStatus::Ok);
            double d[18];
            for (int n = 0; n < 3; ++n) field(e.X0[3 * n], e.X0[3 * n + 1], d + 6 * n);
            for (int n = 0; n < 3; ++n)
                for (int k = 0; k < 6; ++k)
                    for (int j = 0; j < 18; ++j)
                        out.Rlin[6 * tri[n] + k] += rest.K[18 * (6 * n + k) + j] * d[j];
            e.set_motion(field);
            EXPECT_EQ(e.call(1), CorStatus::Ok);
            for (int n = 0; n < 3; ++n)
                for (int k = 0; k < 6; ++k) out.R[6 * tri[n] + k] += e.f[6 * n + k];
            // resultants of the basic point from the element frame (rows e1, e2) back to global x, y
            const double c = e.Re[0], s = e.Re[1];
            auto back = [&](const double* v) {
                const double a = v[0], b = v[1], m = v[2];
                return std::array<double, 3>{c * c * a + s * s * b - 2 * c * s * m,
                                             s * s * a + c * c * b + 2 * c * s * m,
                                             c * s * (a - b) + (c * c - s * s) * m};
            };
            const auto n = back(e.hf), m = back(e.hf + 3);
            out.resultants.push_back({n[0], n[1], n[2], m[0], m[1], m[2]});
            const double mblock[11] = {e.mat[0], e.mat[1], e.mat[2] / 1.12, 0, 0, 0, 0.1, 0, 0.15, 1.0, 1.0};
            std::array<double, 48> rec{};
            int ierr = 0;
            TriSh13a(4, 1, 5, e.hy, e.hf, e.hs, rec.data(), e.t, mblock, 6, ierr);
            out.records.push_back(rec);
        }
    return out;
}

TEST(ShellTriPatch, ConstantMembraneStrainLeavesInteriorNodesFreeAndGivesExactStresses) {
    const auto r = run_patch_shell_tri([](double x, double y, double* d) {
        const double v[6] = {1e-6 * (x + y / 2), 1e-6 * (y + x / 2), 0, 0, 0, 0};
        std::copy(v, v + 6, d);
    });
    expect_interior_free(r.Rlin, 1e-8);
    // Co-rotated, the forces act on the deformed patch: what is left at the interior nodes is of
    // the order of the strain (1e-6) relative to the boundary forces.
    expect_interior_free(r.R, 1e-5);
    // sx = sy = E(1 + nu)/(1 - nu^2)*1e-6 = 1.333333, txy = E/(2(1 + nu))*1e-6 = 0.4
    for (const auto& n : r.resultants) {
        EXPECT_NEAR(n[0] / 0.001, 4.0 / 3.0, 1e-6);
        EXPECT_NEAR(n[1] / 0.001, 4.0 / 3.0, 1e-6);
        EXPECT_NEAR(n[2] / 0.001, 0.4, 1e-6);
    }
    // in each element's own axes the record keeps the invariants of that stress
    for (const auto& rec : r.records) {
        EXPECT_NEAR(rec[13] + rec[15], 8.0 / 3.0, 1e-6);                             // channels 6 + 7
        EXPECT_NEAR(rec[13] * rec[15] - rec[17] * rec[17], 16.0 / 9.0 - 0.16, 1e-6); // determinant
    }
}

TEST(ShellTriPatch, ConstantCurvatureLeavesInteriorNodesFreeAndGivesExactMoments) {
    const auto r = run_patch_shell_tri([](double x, double y, double* d) {
        const double w = 1e-6 * (x * x + x * y + y * y) / 2;
        const double v[6] = {0, 0, w, 1e-6 * (x / 2 + y), -1e-6 * (x + y / 2), 0};
        std::copy(v, v + 6, d);
    });
    expect_interior_free(r.Rlin, 1e-8);
    // |Mx|, |My| = D(1 + nu)*1e-6, |Mxy| = D(1 - nu)/2*1e-6, as stresses over t^2/6
    const double D = 1e6 * 1e-9 / (12 * (1 - 0.0625)), w = 1e-6 / 6;
    const double sgn = r.resultants[0][3] > 0 ? 1.0 : -1.0;
    for (const auto& m : r.resultants) {
        EXPECT_NEAR(sgn * m[3] / w, 6.6667e-4, 1e-8);
        EXPECT_NEAR(sgn * m[4] / w, 6.6667e-4, 1e-8);
        EXPECT_NEAR(std::fabs(m[5]) / w, 2.0e-4, 1e-9);
        EXPECT_NEAR(sgn * m[3], D * 1.25e-6, 1e-9 * D * 1.25e-6);
        EXPECT_GT(m[5] * r.resultants[0][5], 0.0); // one sign pattern
    }
}

// -- textbook checks: test-side assembly and a dense solve --

struct ShellTriMesh {
    std::vector<std::array<double, 2>> xy;
    std::vector<std::array<int, 3>> tris;
    double E, nu, t;
};

// Linear solution u of K u = F with the dofs in `fixed` held at zero.
std::vector<double> solve_shell_tri(const ShellTriMesh& m, const std::vector<double>& F,
                                    const std::vector<bool>& fixed) {
    const int nd = 6 * static_cast<int>(m.xy.size());
    std::vector<double> K(static_cast<std::size_t>(nd) * nd, 0.0);
    for (const auto& tri : m.tris) {
        ShellTriTri e;
        e.mat[0] = m.E, e.mat[1] = m.nu, e.t = m.t;
        for (int n = 0; n < 3; ++n) e.X0[3 * n] = m.xy[tri[n]][0], e.X0[3 * n + 1] = m.xy[tri[n]][1];
        EXPECT_EQ(e.call(), CorStatus::Ok);
        add_element_matrix(K, nd, tri, e.K);
    }
    return dense_solve(K, F, fixed);
}

// Structured mesh of nx x ny rectangles of size a x b, each split along its diagonal.
ShellTriMesh grid_shell_tri(int nx, int ny, double a, double b) {
    ShellTriMesh m{};
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) m.xy.push_back({a * i, b * j});
    auto id = [&](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            m.tris.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1)});
            m.tris.push_back({id(i, j), id(i + 1, j + 1), id(i, j + 1)});
        }
    return m;
}

TEST(ShellTriTextbook, ClampedStripUnderTipMomentAndTipShearFollowsBeamTheory) {
    ShellTriMesh m = grid_shell_tri(10, 1, 1.0, 1.0);
    m.E = 1.2e6, m.nu = 0.0, m.t = 0.1; // EI = 100
    const int nd = 6 * static_cast<int>(m.xy.size());
    std::vector<bool> fixed(nd, false);
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 6; ++k) fixed[6 * (11 * j) + k] = true;
    const int tip[2] = {10, 21};
    // tip moment 1e-3 about y: w = M L^2/(2 EI) = 5e-4 (constant curvature: exact)
    std::vector<double> F(nd, 0.0);
    for (int n : tip) F[6 * n + 4] = -0.5e-3;
    auto u = solve_shell_tri(m, F, fixed);
    for (int n : tip) EXPECT_NEAR(u[6 * n + 2], 5.0e-4, 1e-5 * 5.0e-4);
    // tip shear 1e-3: w = P L^3/(3 EI) = 3.3333e-3
    std::fill(F.begin(), F.end(), 0.0);
    for (int n : tip) F[6 * n + 2] = 0.5e-3;
    u = solve_shell_tri(m, F, fixed);
    for (int n : tip) EXPECT_NEAR(u[6 * n + 2], 1e-3 * 1000 / 300, 0.03 * 1e-3 * 1000 / 300);
}

TEST(ShellTriTextbook, SimplySupportedSquarePlateUnderUniformPressureMatchesNavier) {
    ShellTriMesh m = grid_shell_tri(8, 8, 0.125, 0.125);
    m.E = 1.092e7, m.nu = 0.3, m.t = 0.01; // D = 1
    const int nn = static_cast<int>(m.xy.size()), nd = 6 * nn;
    std::vector<bool> fixed(nd, false);
    std::vector<double> F(nd, 0.0);
    const double q = 1e-3;
    for (int n = 0; n < nn; ++n) {
        fixed[6 * n] = fixed[6 * n + 1] = fixed[6 * n + 5] = true; // in-plane and drilling held
        const double x = m.xy[n][0], y = m.xy[n][1];
        if (x < 1e-9 || y < 1e-9 || x > 1 - 1e-9 || y > 1 - 1e-9) fixed[6 * n + 2] = true;
    }
    for (const auto& tri : m.tris) // lumped: a third of each triangle's load at each of its nodes
        for (int n : tri) F[6 * n + 2] += q * (0.125 * 0.125 / 2) / 3;
    const auto u = solve_shell_tri(m, F, fixed);
    EXPECT_NEAR(u[6 * 40 + 2], 0.00406235 * q, 0.03 * 0.00406235 * q);
}

TEST(ShellTriTextbook, EndMomentRollsTheStripIntoACircleWithNewtonConvergence) {
    // Half the moment: the tip stands over the root at the height of the diameter 2L/pi = 6.366
    // (the ten chords of the polygon reach 6.392); the whole moment closes the circle.
    const ShellTriMesh m = grid_shell_tri(10, 1, 1.0, 1.0);
    const double Mtot = 2 * M_PI * 100.0 / 10.0;
    const auto half = roll_strip(30, m.xy, m.tris, {0, 11}, {10, 21}, 10.0, Mtot, 30, 15);
    const auto full = roll_strip(30, m.xy, m.tris, {0, 11}, {10, 21}, 10.0, Mtot, 30, 30);
    for (int n = 0; n < 2; ++n) {
        EXPECT_NEAR(half.tip[2 * n], 0.0, 0.1) << "x of tip node " << n;
        EXPECT_NEAR(half.tip[2 * n + 1], 2 * 10 / M_PI, 0.1) << "z of tip node " << n;
        EXPECT_LT(std::hypot(full.tip[2 * n], full.tip[2 * n + 1]), 0.1) << n;
    }
    // a consistent tangent: each step of a thirtieth of a turn is settled in a few iterations
    EXPECT_LE(full.most_iterations, 7);
}

} // namespace
} // namespace zerin::corot
