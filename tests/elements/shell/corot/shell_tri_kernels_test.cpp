// Co-rotated three-node shell: kernel properties (rigid-body modes, linear and resultant kernels
// agree, drilling and constant-strain fields). The patch tests and textbook strips and plates it
// shares with the four-node shell are in shell_kinds_test.cpp.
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
using ShellTriTri = ShellElement<3>;

// -- kernel properties --

TEST(ShellTriKernel, LinearAndResultantKernelsHaveSixRigidModesAndTwelvePositive) {
    for (int kind : {30, 31}) {
        // The second triangle is scalene and tilted out of the xy plane, so the properties must
        // also hold when the element axes differ from the global ones.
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
                    // The tolerance scales with the row's diagonal term; the 1e-15 floor keeps it
                    // usable if that diagonal is tiny. Symmetry is expected here because the
                    // element is undeformed.
                    EXPECT_NEAR(K[18 * i + j], K[18 * j + i], 1e-12 * std::fabs(K[18 * i + i]) + 1e-15);
                    big = std::max(big, std::fabs(K[18 * i + j]));
                }
            // The checks below need ascending order: ev[17] is the largest and serves as the
            // scale. Three translations and three rotations store no energy, and a seventh
            // near-zero value would be a spurious mechanism.
            const auto ev = sym_eigenvalues(K, 18);
            for (int i = 0; i < 6; ++i) EXPECT_LE(std::fabs(ev[i]), 1e-10 * ev[17]) << kind << " eig " << i;
            for (int i = 6; i < 18; ++i) EXPECT_GT(ev[i], 1e-10 * ev[17]) << kind << " eig " << i;
        }
    }
}

// Both kernels see the same flat triangle at zero displacement with empty history, so only their
// elastic stiffness is compared.
TEST(ShellTriKernel, ElasticResultantKernelEqualsTheLinearKernelWithTheSameRigidities) {
    const double x0l[9] = {-0.3, -0.2, 0, 0.5, -0.1, 0, 0.1, 0.4, 0};
    const double E = 2.1e5, nu = 0.3, t = 0.02;
    const double mat[9] = {E, nu, 355, 0, 0, 0, 0.1, 400, 0.15};
    MatDescriptor desc{1, {E, 0.0, nu}};
    double C[9], Dm[9], Db[9];
    ASSERT_EQ(get2D_Cmat(desc, C), CorStatus::Ok);
    EXPECT_DOUBLE_EQ(C[0], E / (1 - nu * nu));
    EXPECT_DOUBLE_EQ(C[8], E / (1 - nu * nu) * (1 - nu) / 2);
    // Integrating the plane-stress matrix through the thickness gives t for membrane and t^3/12
    // for bending: with C[0] = 230769.2 and t = 0.02, Dm[0] is 4615.4 and Db[0] about 0.154.
    for (int i = 0; i < 9; ++i) Dm[i] = t * C[i], Db[i] = t * t * t / 12 * C[i];
    double Ka[324], Kb[324], f[18], d[18] = {}, hy[20] = {}, hf[24] = {}, hs[32] = {};
    double *ra[18], *rb[18];
    for (int i = 0; i < 18; ++i) ra[i] = Ka + 18 * i, rb[i] = Kb + 18 * i;
    ASSERT_EQ(k_shell3(kTriRecord, 0, x0l, t, 1, mat, hy, hf, hs, d, f, ra, 0, 1, 1, 1, 0), CorStatus::Ok);
    ASSERT_EQ(k_lin_shell3(kTriRecord, x0l, Dm, Db, rb), CorStatus::Ok);
    double big = 0.0;
    for (double v : Kb) big = std::max(big, std::fabs(v));
    // Bending terms are far smaller than membrane terms and some entries may vanish, so the
    // tolerance follows the largest entry.
    for (int i = 0; i < 324; ++i) EXPECT_NEAR(Ka[i], Kb[i], 1e-12 * big) << i;
    MatDescriptor bad{2, {}};
    EXPECT_EQ(get2D_Cmat(bad, C), CorStatus::WrongType);
}

TEST(ShellTriKernel, DrillingAloneAndConstantStrainGiveTheirBasicStrains) {
    const double x[3] = {0.1, 1.3, 0.4}, y[3] = {-0.2, 0.1, 0.9};
    const double A = 0.5 * ((x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]));
    double L[27], B[27];
    // L has three strain rows of nine columns: the x displacements of the three nodes, then the y
    // displacements, then the drilling rotations.
    lb_membrane_tri(x, y, 1.5, L);
    // equal drilling rotations, no translations: no membrane strain
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(L[9 * r + 6] + L[9 * r + 7] + L[9 * r + 8], 0.0, 1e-15);
    // u = ex*x: eps0 = (ex, 0, 0), no higher-order strain at any point
    const double ex = 1e-3;
    // This field has no in-plane rotation, (dv/dx - du/dy)/2 = 0, so its drilling entries must be
    // zero.
    const double dm[9] = {ex * x[0], ex * x[1], ex * x[2], 0, 0, 0, 0, 0, 0};
    for (int r = 0; r < 3; ++r) {
        double e = 0.0;
        for (int j = 0; j < 9; ++j) e += L[9 * r + j] * dm[j];
        // L times the displacements gives strain times area, here A = 0.615, hence the division.
        EXPECT_NEAR(e / A, r == 0 ? ex : 0.0, 1e-15);
    }
    // Area coordinates, summing to 1: the midpoint of an edge and an interior point.
    for (auto z : {std::array<double, 3>{0.5, 0.5, 0}, std::array<double, 3>{0.2, 0.3, 0.5}}) {
        ASSERT_EQ(bh_membrane_tri(x, y, z.data(), B), CorStatus::Ok);
        for (int r = 0; r < 3; ++r) {
            double e = 0.0;
            for (int j = 0; j < 9; ++j) e += B[9 * r + j] * dm[j];
            EXPECT_NEAR(e, 0.0, 1e-15);
        }
    }
}

} // namespace
} // namespace zerin::corot
