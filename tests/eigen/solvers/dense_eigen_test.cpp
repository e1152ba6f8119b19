// Dense generalized eigen solvers: generalized Jacobi and Cholesky-Householder-QL on hand-checked
// pencils, their messages and tolerance defaults, and their agreement with each other on random
// positive definite pencils (eigenvalues, vectors up to sign, residuals, B-orthonormality).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eigen/solvers/cholesky_householder_ql.hpp"
#include "eigen/solvers/generalized_jacobi.hpp"
#include "eigen/pencils.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using test::Dense;
using testing::Listing;

// max |X'BX - I| over the n x n eigenvectors X.
double b_orthonormality(const Dense& B, const std::vector<double>& x) {
    // The vectors are packed by columns with leading dimension n, so column j starts at x[j * n].
    // B x_j is formed once per column and then used for n dot products, which cover both triangles
    // of X'BX.
    const int n = B.n;
    double worst = 0.0;
    for (int j = 0; j < n; ++j) {
        const std::vector<double> bx = test::times(B, &x[j * n]);
        for (int i = 0; i < n; ++i) {
            double s = 0.0;
            for (int k = 0; k < n; ++k) s += x[i * n + k] * bx[k];
            // Diagonal entries are measured against 1 and the others against 0, so a wrongly
            // scaled vector and two vectors that are not B-orthogonal both raise the same maximum.
            worst = std::max(worst, std::fabs(s - (i == j ? 1.0 : 0.0)));
        }
    }
    return worst;
}

// max over the pairs of |A x - lambda B x|.
double residual(const Dense& A, const Dense& B, const std::vector<double>& ev, const std::vector<double>& x) {
    // The result is absolute, not divided by the eigenvalue or by a norm. Callers must choose a
    // limit that fits the size of A, as the random-pencil test does with max_abs.
    double worst = 0.0;
    for (int j = 0; j < A.n; ++j) {
        const std::vector<double> ax = test::times(A, &x[j * A.n]), bx = test::times(B, &x[j * A.n]);
        for (int i = 0; i < A.n; ++i) worst = std::max(worst, std::fabs(ax[i] - ev[j] * bx[i]));
    }
    return worst;
}

// Largest entry of A in absolute value, the scale for the absolute residuals above. It gives 0 for
// a matrix of order 0.
double max_abs(const Dense& A) {
    double m = 0;
    for (double v : A.a) m = std::max(m, std::fabs(v));
    return m;
}

TEST(GeneralizedJacobi, TwoByTwoRotatesOnceToOneAndThree) {
    Dense a(2), b(2);
    a(1, 1) = a(2, 2) = 2.0, a(1, 2) = a(2, 1) = 1.0;
    b(1, 1) = b(2, 2) = 1.0;
    // The solver works in place on the arrays it is given, so it gets copies and b stays intact
    // for the orthonormality check.
    Dense aw = a, bw = b;
    std::vector<double> ev(2), x(4);
    double rtol = 1e-12;
    // Preset to a non-zero value, so that the check for 0 shows that the solver has set the code
    // itself.
    int ierr = 1;
    GENJAC(aw.a.data(), bw.a.data(), ev.data(), x.data(), rtol, 2, 2, 2, 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(ev[0], 1.0, 1e-15);
    EXPECT_NEAR(ev[1], 3.0, 1e-15);
    const double r = 1.0 / std::sqrt(2.0);
    EXPECT_NEAR(std::fabs(x[0]), r, 1e-15);
    // An eigenvector is fixed only up to its sign. The size of the first component is checked,
    // then the second one relative to it: opposite for the value 1, equal for the value 3.
    EXPECT_NEAR(x[1], -x[0], 1e-15);
    EXPECT_NEAR(std::fabs(x[2]), r, 1e-15);
    EXPECT_NEAR(x[3], x[2], 1e-15);
    EXPECT_LT(b_orthonormality(b, x), 1e-15);
    // both matrices come back symmetric
    EXPECT_EQ(aw(1, 2), aw(2, 1));
    EXPECT_EQ(bw(1, 2), bw(2, 1));
}

TEST(GeneralizedJacobi, DiagonalPencilAndOneEquation) {
    // The ratios are 6/2 = 3 and 1/4 = 0.25, so sorting must exchange both the values and their
    // columns. The vector of 0.25 is (0, 1/sqrt(4)) = (0, 0.5), and that of 3 is (1/sqrt(2), 0).
    std::vector<double> a{6.0, 0.0, 0.0, 1.0}, b{2.0, 0.0, 0.0, 4.0}, ev(2), x(4);
    double rtol = 1e-12;
    int ierr = 1;
    GENJAC(a.data(), b.data(), ev.data(), x.data(), rtol, 2, 2, 1, 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ev, (std::vector<double>{0.25, 3.0}));
    EXPECT_EQ(x, (std::vector<double>{0.0, 0.5, 1.0 / std::sqrt(2.0), 0.0}));
    // One equation is solved by division: the value is 6/4 = 1.5 and the vector 1/sqrt(4) = 0.5,
    // which makes x b x = 1.
    double a1 = 6.0, b1 = 4.0, ev1 = 0, x1 = 0;
    GENJAC(&a1, &b1, &ev1, &x1, rtol, 1, 1, 2, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ev1, 1.5);
    EXPECT_EQ(x1, 0.5);
}

TEST(GeneralizedJacobi, MessagesAndTheToleranceDefault) {
    // The order 1001 is passed with arrays of only 2 x 2, so the range check has to come before
    // any access to the matrices. A last diagonal entry of B that is 0 or negative must end in the
    // breakdown code -2.
    const struct {
        int n;
        double b22;
        int ierr;
        std::vector<std::string> lines;
    } cases[] = {
        {1001, 1.0, -1, {"     MATRIX DIMENSION ( N = 1001 ) OUT OF RANGE"}},
        {0, 1.0, -1, {"     MATRIX DIMENSION ( N =    0 ) OUT OF RANGE"}},
        {2, 0.0, -2, {"     BREAKDOWN OF ALGORITHM  -  IS  B  POS.DEFINITE ?"}},
        {2, -1.0, -2, {"     BREAKDOWN OF ALGORITHM  -  IS  B  POS.DEFINITE ?"}},
    };
    for (const auto& c : cases) {
        std::vector<double> a{2.0, 1.0, 1.0, 2.0}, b{1.0, 0.0, 0.0, c.b22}, ev(2), x(4);
        double rtol = 0.0;
        Listing out;
        int ierr = 0;
        GENJAC(a.data(), b.data(), ev.data(), x.data(), rtol, c.n, c.n, 2, out.LPU, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.n;
        // An error block opens with three empty lines and the heading. The case's own line
        // follows, and comparing the whole listing also excludes extra output.
        std::vector<std::string> expected{"", "", "",
                                          " *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE GENJAC"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(out.lines(), expected);
    }
    // A zero tolerance asks for the default. The value used is written back through the argument,
    // so the caller's rtol reads 1e-12 after the call.
    std::vector<double> a{2.0, 1.0, 1.0, 2.0}, b{1.0, 0.0, 0.0, 1.0}, ev(2), x(4);
    double rtol = 0.0;
    int ierr = 1;
    GENJAC(a.data(), b.data(), ev.data(), x.data(), rtol, 2, 2, 2, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rtol, 1e-12);
}

TEST(CholeskyHouseholderQL, DiagonalPencilOrderedByAbsoluteValue) {
    std::vector<double> a{3.0, 0.0, 0.0, 1.0}, b{1.0, 0.0, 0.0, 1.0}, ev(2), x(4), w(4);
    double tol = 1e-10;
    int ierr = 1;
    GENHQL(a.data(), b.data(), ev.data(), x.data(), w.data(), tol, 2, 2, 2, 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ev, (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(std::fabs(x[0]), 0.0);
    EXPECT_EQ(std::fabs(x[1]), 1.0);
    EXPECT_EQ(std::fabs(x[2]), 1.0);
    EXPECT_EQ(std::fabs(x[3]), 0.0);
}

TEST(CholeskyHouseholderQL, SingularBGivesTwoBlocksAndNegativeTolIsDefaulted) {
    // Eliminating the first column leaves a second pivot of (1 + 1e-12) - 1, about 1e-12. That is
    // positive but below the default tolerance of 1e-10, so B counts as near-singular (-3) and not
    // as indefinite (-2).
    std::vector<double> a{1.0, 0.0, 0.0, 1.0}, b{1.0, 1.0, 1.0, 1.0 + 1e-12}, ev(2), x(4), w(4);
    double tol = -1.0;
    Listing out;
    int ierr = 0;
    GENHQL(a.data(), b.data(), ev.data(), x.data(), w.data(), tol, 2, 2, 2, out.LPU, ierr);
    EXPECT_EQ(ierr, -3);
    EXPECT_EQ(tol, 1e-10);
    // The order of the blocks follows the calls: the factorization reports the failing equation
    // first, then the solver that called it adds its own summary.
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"", "", "", " *** ERROR RETURN from  Q U R  LIBRARY routine FACHOL",
                                        "", "     Singular or near-singular matrix  (eqn.    2 )", "", "", "",
                                        " *** ERROR RETURN from  Q U R  LIBRARY routine GENHQL",
                                        "     Matrix B is singular or near-singular"}));
}

TEST(CholeskyHouseholderQL, OneEquationAndBadDimension) {
    // For one equation the sign of b alone decides: zero is singular (-3), negative is not
    // positive definite (-2). An order of 0 is refused with -1.
    const struct {
        int n;
        double b;
        int ierr;
        std::string line;
    } cases[] = {
        {1, 0.0, -3, "     Matrix B is singular or near-singular"},
        {1, -2.0, -2, "     Matrix B is not pos.definite"},
        {0, 1.0, -1, "     Illegal matrix dimension:  N ="},
    };
    for (const auto& c : cases) {
        double a = 4.0, b = c.b, ev = 0, x = 0, w[2], tol = 1e-10;
        Listing out;
        int ierr = 0;
        GENHQL(&a, &b, &ev, &x, w, tol, c.n, c.n, 2, out.LPU, ierr);
        EXPECT_EQ(ierr, c.ierr);
        // the factorisation is not called: one block only
        EXPECT_EQ(out.lines(),
                  (std::vector<std::string>{
                      "", "", "", " *** ERROR RETURN from  Q U R  LIBRARY routine GENHQL", c.line}));
    }
    // The good case of one equation: the value is 4/16 = 0.25, and the vector is 1/sqrt(16), which
    // happens to be 0.25 as well.
    double a = 4.0, b = 16.0, ev = 0, x = 0, w[2], tol = 1e-10;
    int ierr = 1;
    GENHQL(&a, &b, &ev, &x, w, tol, 1, 1, 2, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ev, 0.25);
    EXPECT_EQ(x, 0.25);
}

TEST(CholeskyHouseholderQL, CholeskyMessages) {
    // The first matrix fails at once on the pivot -1. The second gives u12 = 2 and the pivot 1 -
    // 2*2 = -3, so it fails in equation 2. The third is positive definite and factors without a
    // message.
    const struct {
        std::vector<double> b;
        int ierr;
        std::string line;
    } cases[] = {
        {{-1.0, 0.0, 0.0, 1.0}, -2, "     Matrix is not pos.def.  (eqn.    1 )"},
        {{1.0, 2.0, 2.0, 1.0}, -2, "     Matrix is not pos.def.  (eqn.    2 )"},
        {{4.0, 2.0, 2.0, 5.0}, 0, ""},
    };
    for (const auto& c : cases) {
        std::vector<double> b = c.b;
        double tol = 1e-10;
        Listing out;
        int ierr = 0;
        FACHOL(b.data(), tol, 2, out.LPU, ierr);
        EXPECT_EQ(ierr, c.ierr);
        if (c.ierr == 0) {
            // The factor U overwrites the upper triangle by columns: u11 = sqrt(4) = 2, u12 = 2/2
            // = 1 in b[2], and u22 = sqrt(5 - 1*1) = 2 in b[3].
            EXPECT_EQ(b[0], 2.0);
            EXPECT_EQ(b[2], 1.0);
            EXPECT_EQ(b[3], 2.0);
            EXPECT_EQ(b[1], 2.0); // lower triangle untouched
        } else {
            EXPECT_EQ(out.lines().back(), c.line);
        }
    }
    // An order of 0 is refused before any pivot is looked at, with its own code -1.
    double b = 1.0, tol = 1e-10;
    Listing out;
    int ierr = 0;
    FACHOL(&b, tol, 0, out.LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines().back(), "     Illegal matrix dimension:   N =     0");
}

TEST(CholeskyHouseholderQL, ReductionAndBackSubstitutionRoutines) {
    // U'U of a hand-checked 3 x 3 factor; FACFWD/FACBAK invert U' and U; HOUTRI keeps the spectrum
    const std::vector<double> u{2.0, 0.0, 0.0, 1.0, 3.0, 0.0, -1.0, 2.0, 4.0};
    // Stored by columns, u is the upper triangle with rows (2, 1, -1), (3, 2) and (4). The checks
    // put the computed solutions back into the equations; by hand they are x = (19/24, 1/6, 3/4)
    // and y = (1/2, 1/2, 5/8).
    const std::vector<double> rhs{1.0, 2.0, 3.0};
    std::vector<double> x = rhs;
    FACBAK(u.data(), x.data(), 3, 1, 1); // U x = rhs
    EXPECT_NEAR(2 * x[0] + x[1] - x[2], 1.0, 1e-15);
    EXPECT_NEAR(3 * x[1] + 2 * x[2], 2.0, 1e-15);
    EXPECT_NEAR(4 * x[2], 3.0, 1e-15);
    std::vector<double> y = rhs;
    FACFWD(u.data(), y.data(), 3, 1, 1); // U' y = rhs
    EXPECT_NEAR(2 * y[0], 1.0, 1e-15);
    EXPECT_NEAR(y[0] + 3 * y[1], 2.0, 1e-15);
    EXPECT_NEAR(-y[0] + 2 * y[1] + 4 * y[2], 3.0, 1e-15);
    // A U^-1 (lower triangle, mirrored) of a symmetric A equals (U^-T A)' where U^-T A is symmetric
    Dense a = test::random_spd(3, 2, 1.0, 3);
    // Two passes over the copy: the first solves U' Y = A for three right-hand sides, the second
    // applies the inverse factor from the other side in the symmetric form. The second needs the
    // result of the first, so the order is fixed.
    Dense c = a;
    FACFWD(u.data(), c.a.data(), 3, 3, 1);
    FACFWD(u.data(), c.a.data(), 3, 3, -1);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(c(i, j), c(j, i), 1e-14);
    // with U = I the reduction is A itself
    const std::vector<double> id{1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The same two passes with a unit factor must return the input, which shows that mirroring the
    // triangle does not disturb the entries.
    Dense c2 = a;
    FACFWD(id.data(), c2.a.data(), 3, 3, 1);
    FACFWD(id.data(), c2.a.data(), 3, 3, -1);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(c2.a[k], a.a[k], 1e-15);
    // FACBAK in symmetric form: lower triangle of U^-1 X for a symmetric result, mirrored
    std::vector<double> xs = {4.0, 0.0, 0.0, 0.0, 9.0, 0.0, 0.0, 0.0, 16.0};
    const std::vector<double> d{2.0, 0.0, 0.0, 0.0, 3.0, 0.0, 0.0, 0.0, 4.0};
    // With diagonal matrices each entry is one division: 4/2 = 2, 9/3 = 3 and 16/4 = 4, exact in
    // floating point, so equality can be asked for.
    FACBAK(d.data(), xs.data(), 3, 3, -1);
    EXPECT_EQ(xs, (std::vector<double>{2.0, 0.0, 0.0, 0.0, 3.0, 0.0, 0.0, 0.0, 4.0}));
}

TEST(CholeskyHouseholderQL, AlreadyReducedColumnUsesTheSignChange) {
    // column 1 is zero below the subdiagonal: the reflection only changes a sign
    Dense a(4), b(4);
    // The matrix is symmetric, and its first column (4, 1, 0, 0) already has tridiagonal form. The
    // work array of 8 words is twice the order.
    const double v[4][4] = {{4, 1, 0, 0}, {1, 3, 2, 1}, {0, 2, 5, 1}, {0, 1, 1, 6}};
    for (int i = 1; i <= 4; ++i) {
        b(i, i) = 1.0;
        for (int j = 1; j <= 4; ++j) a(i, j) = v[i - 1][j - 1];
    }
    Dense aw = a, bw = b;
    std::vector<double> ev(4), x(16), w(8);
    double tol = 1e-10;
    int ierr = 1;
    GENHQL(aw.a.data(), bw.a.data(), ev.data(), x.data(), w.data(), tol, 4, 4, 1, 0, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_LT(residual(a, b, ev, x), 1e-13);
    EXPECT_LT(b_orthonormality(b, x), 1e-14);
    EXPECT_NEAR(ev[0] + ev[1] + ev[2] + ev[3], 18.0, 1e-13);
}

TEST(DenseEigenSolvers, JacobiAndHouseholderQLAgreeOnRandomPencils) {
    // The orders are 2 to 8 one by one and then 16, 24, 32 and 40, so small special cases are
    // covered densely and larger ones at little cost.
    for (int n = 2; n <= 40; n += (n < 8 ? 1 : 8)) {
        const Dense A = test::random_spd(n, n - 1, 1.0, 100 + n);
        const Dense B = test::random_spd(n, n - 1, 1.2, 200 + n); // cond(B) well below 1e3
        // Each solver destroys its input, so each gets its own pair of copies; A and B themselves
        // serve the residual and orthonormality checks further down.
        Dense a1 = A, b1 = B, a2 = A, b2 = B;
        std::vector<double> ev1(n), x1(n * n), ev2(n), x2(n * n), w(2 * n);
        double rtol = 1e-12, tol = 1e-10;
        int e1 = 1, e2 = 1;
        GENJAC(a1.a.data(), b1.a.data(), ev1.data(), x1.data(), rtol, n, n, 1, 0, e1);
        GENHQL(a2.a.data(), b2.a.data(), ev2.data(), x2.data(), w.data(), tol, n, n, 1, 0, e2);
        ASSERT_EQ(e1, 0) << n;
        ASSERT_EQ(e2, 0) << n;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(ev1[i], ev2[i], 1e-10 * std::fabs(ev2[i])) << n << " " << i;
            // the same vector up to sign (the eigenvalues are simple)
            const double s = x1[i * n] * x2[i * n] >= 0 ? 1.0 : -1.0;
            // Both solvers scale their vectors to x'Bx = 1, so for a simple eigenvalue only the
            // sign can differ. It is taken from the first components and applied to the whole
            // column.
            for (int k = 0; k < n; ++k) EXPECT_NEAR(x1[i * n + k], s * x2[i * n + k], 1e-8) << n << " " << i;
        }
        EXPECT_LE(residual(A, B, ev1, x1), 1e-11 * max_abs(A)) << n;
        EXPECT_LE(residual(A, B, ev2, x2), 1e-11 * max_abs(A)) << n;
        EXPECT_LT(b_orthonormality(B, x1), 1e-12) << n;
        EXPECT_LT(b_orthonormality(B, x2), 1e-12) << n;
        // values only: the same eigenvalues
        Dense a3 = A, b3 = B;
        std::vector<double> ev3(n);
        // A null vector array, with 0 in the place where the other calls pass n a second time,
        // asks for eigenvalues only. The matrices are fresh copies again because the earlier call
        // overwrote its own.
        GENHQL(a3.a.data(), b3.a.data(), ev3.data(), nullptr, w.data(), tol, n, 0, 1, 0, e2);
        ASSERT_EQ(e2, 0);
        // Both sets of values come from the same solver, so the limit is tighter here than between
        // the two methods: 1e-12 instead of 1e-10, relative to the value.
        for (int i = 0; i < n; ++i) EXPECT_NEAR(ev3[i], ev2[i], 1e-12 * std::fabs(ev2[i])) << n;
    }
}

} // namespace
} // namespace zerin
