#include "elements/beam/condensation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "elements/beam/shape_stiffness.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kCondensationLpu = 46;

// Euler-Bernoulli matrix of a straight beam of length L without axial force (element axes).
void beam(double L, double* K) {
    const double E = 2.1e11, A = 0.0302, I = 8.7e-4, GJ = 8.08e10 * 2 * I;
    std::fill(K, K + 144, 0.0);
    auto sym = [K](int i, int j, double v) {
        k12(K, i, j) = v;
        k12(K, j, i) = v;
    };
    sym(1, 1, E * A / L), sym(7, 7, E * A / L), sym(1, 7, -E * A / L);
    sym(4, 4, GJ / L), sym(10, 10, GJ / L), sym(4, 10, -GJ / L);
    for (int plane = 0; plane < 2; ++plane) {
        const double EI = E * I * (plane == 0 ? 1.0 : 1.5);
        const int v = plane == 0 ? 2 : 3, r = plane == 0 ? 6 : 5;
        const double s = plane == 0 ? 1.0 : -1.0, L2 = L * L, L3 = L2 * L;
        sym(v, v, 12 * EI / L3), sym(v + 6, v + 6, 12 * EI / L3), sym(v, v + 6, -12 * EI / L3);
        sym(v, r, s * 6 * EI / L2), sym(v, r + 6, s * 6 * EI / L2);
        sym(r, v + 6, -s * 6 * EI / L2), sym(v + 6, r + 6, -s * 6 * EI / L2);
        sym(r, r, 4 * EI / L), sym(r + 6, r + 6, 4 * EI / L), sym(r, r + 6, 2 * EI / L);
    }
}

// Two equal straight elastic halves condense to the element of double length; a uniform load of the
// halves gives the fixed-end forces of the whole span (qL/2 and qL^2/12).
TEST(Condensation, TwoHalvesMakeTheWholeBeam) {
    const double L = 10.0, q = 1000.0, h = L / 2;
    double KL[144], KR[144], K[144], EK[144], dql[12], dm[6], xm[72];
    beam(h, KL);
    beam(h, KR);
    beam(L, K);
    // Fixed-end loads of q along local y on each half (forces q h/2, moments +-q h^2/12).
    const double fe[12] = {0, q * h / 2, 0, 0, 0, q * h * h / 12, 0, q * h / 2, 0, 0, 0, -q * h * h / 12};
    const double zero[12] = {};
    for (int iter : {0, 3}) {
        SCOPED_TRACE(iter);
        int ierr = 0;
        // At a later iteration the halves are in equilibrium at the mid node: VL, VR carry the loads.
        COND01(iter, KL, KR, fe, fe, iter == 0 ? zero : fe, iter == 0 ? zero : fe, EK, dql, dm, xm, 1e-20,
               kCondensationLpu, ierr);
        ASSERT_EQ(ierr, 0);
        double scale = 0.0;
        for (int j = 0; j < 144; ++j) scale = std::max(scale, std::fabs(K[j]));
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 12; ++j)
                EXPECT_NEAR(k12(EK, i, j), k12(K, i, j), 1e-9 * scale) << i << "," << j;
        if (iter == 0) {
            EXPECT_NEAR(dql[1], q * L / 2, 1e-6);
            EXPECT_NEAR(dql[7], q * L / 2, 1e-6);
            EXPECT_NEAR(dql[5], q * L * L / 12, 1e-6);
            EXPECT_NEAR(dql[11], -q * L * L / 12, 1e-6);
        } else {
            for (int i = 0; i < 6; ++i) EXPECT_NEAR(dm[i], 0.0, 1e-15);
            for (int i : {0, 6}) EXPECT_NEAR(dql[i + 1], q * h / 2, 1e-6);
        }
        // XM: unit rotation at both ends about z moves the mid node by L/4 ... checked through
        // the mid-node deflection under a unit end-1 lateral displacement: 1/2.
        EXPECT_NEAR(xm[1 + 6 * 1], -0.5, 1e-12);
    }
}

// A mid node whose rotation neither half stiffens cannot be condensed: the pivot failure after two
// retries, with its message, and nothing written to EK.
TEST(Condensation, UnstiffenedMidNodeFailsTheSolver) {
    testing::Listing out{kCondensationLpu};
    double KL[144], KR[144], EK[144], dql[12], dm[6], xm[72];
    beam(5.0, KL);
    beam(5.0, KR);
    for (int j = 1; j <= 12; ++j) {
        k12(KL, 10, j) = k12(KL, j, 10) = 0.0; // left half's mid-node torsion
        k12(KR, 4, j) = k12(KR, j, 4) = 0.0;   // right half's mid-node torsion
    }
    std::fill(EK, EK + 144, 7.0);
    const double zero[12] = {};
    int ierr = 0;
    COND01(0, KL, KR, zero, zero, zero, zero, EK, dql, dm, xm, 1e-6, kCondensationLpu, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_TRUE(out.has(" * ERROR   IN ROUTINE SOLBC - ABS. VALUE SMALLEST PIVOT")) << out.text();
    EXPECT_TRUE(out.has("IS SMALLER THAN EPS =")) << out.text();
    EXPECT_EQ(std::count(EK, EK + 144, 7.0), 144);
}

// The solver: solutions by hand, retries that start from the given system, failures by kind.
TEST(Solver, SolutionsRetriesAndFailures) {
    struct Case {
        const char* name;
        int n;
        double A[9];
        double b[3];
        double eps;
        int lpu;
        int err;     // expected error word
        double x[3]; // expected solution (err == 0)
        const char* line;
    };
    const Case cases[] = {
        {"3x3 by hand",
         3,
         {4, 1, 0, 1, 3, 1, 0, 1, 2},
         {5, 5, 3},
         1e-10,
         kCondensationLpu,
         0,
         {1, 1, 1},
         nullptr},
        {"negative pivot", 2, {-2, 1, 1, 3}, {-1, 4}, 1e-10, kCondensationLpu, 0, {1, 1}, nullptr},
        // A zero diagonal of a dof nothing couples is nudged by 1e-10 and solved.
        {"nudged zero diagonal", 2, {2, 0, 0, 0}, {4, 0}, 1e-20, kCondensationLpu, 0, {2, 0}, nullptr},
        // Singular after reduction: a retry on the half-reduced arrays would report success.
        {"singular",
         2,
         {2, 1, 1, 0.5},
         {3, 1.5},
         1e-6,
         kCondensationLpu,
         1,
         {},
         " * ERROR   IN ROUTINE SOLBC - ABS. VALUE SMALLEST PIVOT"},
        {"singular, no unit", 2, {2, 1, 1, 0.5}, {3, 1.5}, 1e-6, 0, 2, {}, nullptr},
        {"quotient",
         2,
         {1e10, 0, 0, 1e-3},
         {1, 1},
         1e-12,
         kCondensationLpu,
         1,
         {},
         " * ERROR   IN ROUTINE SOLBC - QUOTIENT OF SMALLEST AND GREATEST PIVOT"},
        {"wrong arguments",
         2,
         {1, 0, 0, 1},
         {1, 1},
         0.0,
         kCondensationLpu,
         1,
         {},
         " * ERROR   IN ROUTINE SOLBC - INPUT ARGUMENTS WRONG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::Listing out{kCondensationLpu};
        double A[9], b[3], piv[3];
        std::copy(c.A, c.A + 9, A);
        std::copy(c.b, c.b + 3, b);
        const int diag[3] = {1, c.n + 2, 2 * c.n + 3};
        int nneg = 0, ierr = 0;
        double dlog = 0.0, ratio = 0.0;
        SOLBC(c.lpu, A, b, c.n, 1, c.n, diag, c.eps, piv, nneg, dlog, ratio, ierr);
        EXPECT_EQ(ierr, c.err);
        if (c.err == 0) {
            for (int i = 0; i < c.n; ++i) EXPECT_NEAR(b[i], c.x[i], 1e-12) << i;
        }
        if (c.line) {
            EXPECT_TRUE(out.has(c.line)) << out.text();
        }
        if (c.lpu == 0) {
            EXPECT_TRUE(out.lines().empty());
        }
    }
}

// Pivots, their count of negatives, the log sum and the ratio of a solved system.
TEST(Solver, PivotStatistics) {
    double A[4] = {-2, 1, 1, 3}, b[2] = {-1, 4}, piv[2];
    const int diag[2] = {1, 4};
    int nneg = 0, ierr = 0;
    double dlog = 0.0, ratio = 0.0;
    SOLBC(kCondensationLpu, A, b, 2, 1, 2, diag, 1e-10, piv, nneg, dlog, ratio, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(piv[0], -2.0);
    EXPECT_DOUBLE_EQ(piv[1], 3.5); // 3 - 1 * (1 / -2)
    EXPECT_EQ(nneg, 1);
    EXPECT_NEAR(dlog, std::log10(2.0) + std::log10(3.5), 1e-14);
    EXPECT_NEAR(ratio, 2.0 / 3.5, 1e-14);
}

} // namespace
} // namespace zerin
