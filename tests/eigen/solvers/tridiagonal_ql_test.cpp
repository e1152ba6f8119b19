// Tridiagonal QL eigen solvers against the closed-form spectrum of the second-difference matrix,
// orthonormality and residuals on random matrices, the split test, the iteration limit's message,
// and the value ordering routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "eigen/solvers/tridiagonal_ql.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// max |Z'Z - I| and max |T z_j - d_j z_j| of a tridiagonal (diag, e(2..n)) and its eigenpairs.
struct Check {
    double orth = 0, resid = 0;
};
// Vector j occupies the n consecutive words from z[j * n], so both sums walk contiguous memory.
// The matrix is applied from its untouched diagonals, which is why callers pass the originals and
// not the arrays the solver has overwritten.
Check check(const std::vector<double>& diag, const std::vector<double>& e, const std::vector<double>& d,
            const std::vector<double>& z) {
    const int n = static_cast<int>(diag.size());
    Check c;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0;
            for (int k = 0; k < n; ++k) s += z[i * n + k] * z[j * n + k];
            c.orth = std::max(c.orth, std::fabs(s - (i == j ? 1.0 : 0.0)));
        }
    for (int j = 0; j < n; ++j)
        for (int r = 0; r < n; ++r) {
            double t = diag[r] * z[j * n + r];
            // e[r] couples rows r - 1 and r, so the first row has no left neighbour, the last has
            // no right one, and e[0] is never read.
            if (r > 0) t += e[r] * z[j * n + r - 1];
            if (r + 1 < n) t += e[r + 1] * z[j * n + r + 1];
            c.resid = std::max(c.resid, std::fabs(t - d[j] * z[j * n + r]));
        }
    return c;
}

TEST(TridiagonalQL, SecondDifferenceMatrixHasItsClosedFormSpectrum) {
    const int n = 5;
    const std::vector<double> diag(n, 2.0), e{0.0, -1.0, -1.0, -1.0, -1.0};
    // The solver works in place, so it gets copies; diag and e stay intact for the residual check.
    std::vector<double> d = diag, ew = e, z(n * n);
    // Starting from a nonzero code proves that the solver itself sets 0 on success.
    int ierr = 1;
    QLS3DV(d.data(), ew.data(), z.data(), n, 0, ierr);
    ASSERT_EQ(ierr, 0);
    const Check c = check(diag, e, d, z);
    EXPECT_LT(c.orth, 1e-14);
    EXPECT_LT(c.resid, 1e-14);
    // Only a copy is sorted, because the run without vectors is compared with d in the solver's
    // own order further down.
    std::vector<double> sorted = d;
    std::sort(sorted.begin(), sorted.end());
    const double expected[] = {0.2679491924311, 1.0, 2.0, 3.0, 3.732050807569};
    for (int k = 1; k <= n; ++k) {
        // For k = 1 and n = 5 this is 2 - 2 cos(30 degrees) = 0.26795, the smallest value.
        EXPECT_NEAR(sorted[k - 1], 2.0 - 2.0 * std::cos(k * std::numbers::pi / (n + 1)), 1e-14);
        // The literals carry 12 decimals or slightly more, hence the wider tolerance than for the
        // formula.
        EXPECT_NEAR(sorted[k - 1], expected[k - 1], 1e-12);
    }
    // without vectors the same values in the same order
    std::vector<double> d2 = diag, e2 = e;
    QLS3D(d2.data(), e2.data(), n, 0, ierr);
    ASSERT_EQ(ierr, 0);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(d2[k], d[k], 1e-14);
}

TEST(TridiagonalQL, RandomMatricesGiveOrthonormalVectorsAndSmallResiduals) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int n : {2, 3, 17, 40}) {
        std::vector<double> diag(n), e(n, 0.0);
        for (int i = 0; i < n; ++i) diag[i] = 3.0 * u(rng);
        for (int i = 1; i < n; ++i) e[i] = u(rng);
        std::vector<double> d = diag, ew = e, z(n * n);
        int ierr = 1;
        QLS3DV(d.data(), ew.data(), z.data(), n, 0, ierr);
        ASSERT_EQ(ierr, 0) << n;
        const Check c = check(diag, e, d, z);
        EXPECT_LT(c.orth, 1e-13) << n;
        EXPECT_LT(c.resid, 1e-13) << n;
        // trace and sum of squares are invariants
        double tr = 0, tr2 = 0, fro = 0;
        // Each coupling stands twice in the symmetric matrix, hence the factor 2. An orthogonal
        // similarity keeps both the trace and this sum of squares, so they must match the sum of
        // the eigenvalues and of their squares.
        for (int i = 0; i < n; ++i) tr += diag[i], tr2 += d[i], fro += diag[i] * diag[i] + 2 * e[i] * e[i];
        double fro2 = 0;
        for (double v : d) fro2 += v * v;
        EXPECT_NEAR(tr, tr2, 1e-12) << n;
        EXPECT_NEAR(fro, fro2, 1e-11) << n;
    }
}

TEST(TridiagonalQL, DiagonalInputAndOneEquationComeBackUnchanged) {
    // z is filled with 7.0 so that the identity found below must have been written by the solver.
    std::vector<double> d{3.0, -1.0, 2.0, 5.0}, e(4, 0.0), z(16, 7.0);
    int ierr = 1;
    QLS3DV(d.data(), e.data(), z.data(), 4, 0, ierr);
    EXPECT_EQ(ierr, 0);
    // The values keep their input order, so the solver does not sort them.
    EXPECT_EQ(d, (std::vector<double>{3.0, -1.0, 2.0, 5.0}));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(z[i * 4 + j], i == j ? 1.0 : 0.0);
    // With one equation there is no coupling, so the 9.0 must not influence the result.
    double d1 = -4.5, e1 = 9.0, z1 = 0.0;
    QLS3DV(&d1, &e1, &z1, 1, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(d1, -4.5);
    EXPECT_EQ(z1, 1.0);
}

TEST(TridiagonalQL, ACouplingEqualToTheSplitLimitSplitsTheMatrix) {
    // |E| <= eps (|D(m)| + |D(m+1)|) with equality: the two rows are already decoupled
    const double eps = std::pow(10.0, -15);
    // The limit is eps * (1 + 1), exactly the coupling given. A strict comparison would not split
    // here, and iterating would mix the two unit vectors.
    std::vector<double> d{1.0, 1.0}, e{0.0, eps * 2.0}, z(4);
    int ierr = 1;
    QLS3DV(d.data(), e.data(), z.data(), 2, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(d, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(z, (std::vector<double>{1.0, 0.0, 0.0, 1.0}));
}

TEST(TridiagonalQL, IterationLimitNamesTheEigenvalueThatFailed) {
    // rows 1 to 3 are decoupled; a value that never converges follows them
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (bool vectors : {false, true}) {
        // The zeros in e[1] and e[2] isolate the first two rows, while e[3] = 1 ties the third to
        // the NaN row. A comparison with NaN is false, so the split test cannot succeed there and
        // the iterations run out.
        std::vector<double> d{1.0, 2.0, 3.0, nan, 5.0}, e{0.0, 0.0, 0.0, 1.0, 1.0}, z(25);
        Listing out;
        int ierr = 0;
        if (vectors)
            QLS3DV(d.data(), e.data(), z.data(), 5, out.LPU, ierr);
        else
            QLS3D(d.data(), e.data(), 5, out.LPU, ierr);
        // The code is minus the number of the eigenvalue at which the solver stopped: -3 here, and
        // -1 below where the NaN is in the first row.
        EXPECT_EQ(ierr, -3);
        EXPECT_EQ(d[0], 1.0);
        EXPECT_EQ(d[1], 2.0);
        const std::string name = vectors ? "QLS3DV" : "QLS3D";
        EXPECT_EQ(out.lines(), (std::vector<std::string>{
                                   "", "", "", " *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE " + name,
                                   "     ONLY    3  OF    5  EIGENVALUES HAVE CONVERGED"}));
    }
    // no unit: the same code, nothing written
    std::vector<double> d{nan, 1.0}, e{0.0, 1.0};
    Listing out;
    int ierr = 0;
    QLS3D(d.data(), e.data(), 2, 0, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "");
}

TEST(ValueOrdering, CodesAndTies) {
    // As the cases show, code 1 sorts by rising value, 2 by rising magnitude, 3 by falling value
    // and 4 by falling magnitude. Codes 0 and 5 leave the order alone, and the equal magnitudes of
    // -1 and 1 keep theirs.
    const struct {
        std::vector<double> in;
        int code;
        std::vector<double> out;
    } cases[] = {
        {{1, -3, 2}, 4, {-3, 2, 1}}, {{-1, 1}, 2, {-1, 1}},
        {{1, -3, 2}, 1, {-3, 1, 2}}, {{1, -3, 2}, 3, {2, 1, -3}},
        {{1, -3, 2}, 2, {1, 2, -3}}, {{1, -3, 2}, 0, {1, -3, 2}},
        {{1, -3, 2}, 5, {1, -3, 2}}, {{4}, 1, {4}},
    };
    for (const auto& c : cases) {
        std::vector<double> v = c.in;
        RVSORT(v.data(), static_cast<int>(v.size()), c.code);
        EXPECT_EQ(v, c.out) << c.code;
    }
    const double v[] = {2.0, -5.0, 5.0, 1.0};
    // The result is a position counted from 1, with the same meaning of the codes: the lowest
    // value, -5, is at 2, and the smallest magnitude, 1, is at 4.
    EXPECT_EQ(IXEXTR(v, 1, 4, 1), 2);
    EXPECT_EQ(IXEXTR(v, 1, 4, 2), 4);
    EXPECT_EQ(IXEXTR(v, 1, 4, 3), 3);
    EXPECT_EQ(IXEXTR(v, 1, 4, 4), 2); // tie of |-5| and |5|: the first
    EXPECT_EQ(IXEXTR(v, 4, 4, 9), 4); // I = N: no look at the code
    // An empty range (I > N) gives 0, and so does an unknown code when there is more than one
    // value to compare.
    EXPECT_EQ(IXEXTR(v, 5, 4, 1), 0);
    EXPECT_EQ(IXEXTR(v, 1, 4, 0), 0);
}

} // namespace
} // namespace zerin
