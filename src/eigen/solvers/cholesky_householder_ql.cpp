/*
 * Solves the dense problem A x = lambda B x in place, each step reading what the one before left
 * in the caller's arrays. FACHOL puts the factor U in the upper triangle of B, two FACFWD calls
 * turn A into the standard matrix, and HOUTRI reduces that to tridiagonal form while keeping its
 * reflections below the diagonal of A. When vectors are wanted, GENHQL applies those reflections
 * and then U to the tridiagonal eigenvectors, so A and B must stay untouched between reduction and
 * back transformation.
 */
#include "eigen/solvers/cholesky_householder_ql.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

#include "common/kernels.hpp"
#include "eigen/solvers/eigen_support.hpp"
#include "eigen/solvers/qur_messages.hpp"
#include "eigen/solvers/tridiagonal_ql.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

constexpr double kDefaultTol = 1.0e-10;
constexpr double kSqrt2 = 1.4142135623730951;

// Zero counts as positive, so a reflection built on a zero leading entry still gets a usable sign.
inline double sign_of(double x) {
    return x >= 0.0 ? 1.0 : -1.0;
}

void genhql_message(int code, int LPU) {
    if (!qur::head(LPU, " *** ERROR RETURN from  Q U R  LIBRARY routine GENHQL")) return;
    switch (code) {
    case -1:
        unit_write(LPU, "     Illegal matrix dimension:  N =");
        break;
    case -2:
        unit_write(LPU, "     Matrix B is not pos.definite");
        break;
    case -3:
        unit_write(LPU, "     Matrix B is singular or near-singular");
        break;
    default:
        unit_write(LPU, "     An insufficient number of eigenvalues have converged");
        break;
    }
}

} // namespace

// Only the upper triangle of B is read. The default tolerance is written back through TOL, so the
// caller's variable changes when it comes in negative.
void FACHOL(double* B, double& TOL, int N, int LPU, int& IERR) {
    IERR = 0;
    if (TOL < 0.0) TOL = kDefaultTol;
    int jeq = 0;
    // The error word is set before the heading is tried, so it reaches the caller even when no
    // message is printed; jeq is read at the time of the call and names the failing column.
    auto report = [&](int code) {
        IERR = code;
        if (!qur::head(LPU, " *** ERROR RETURN from  Q U R  LIBRARY routine FACHOL")) return;
        unit_write(LPU, "");
        if (code == -1)
            unit_write(LPU, "     Illegal matrix dimension:   N =" + ed::I(N, 6));
        else if (code == -2)
            unit_write(LPU, "     Matrix is not pos.def.  (eqn." + ed::I(jeq, 5) + " )");
        else
            unit_write(LPU, "     Singular or near-singular matrix  (eqn." + ed::I(jeq, 5) + " )");
    };
    if (N < 1) return report(-1);
    const Square<double> u{B, N};
    jeq = 1;
    if (u(1, 1) <= 0.0) return report(-2);
    u(1, 1) = std::sqrt(u(1, 1));
    for (int j = 2; j <= N; ++j) {
        jeq = j;
        const double bjj = u(j, j);
        if (bjj <= 0.0) return report(-2);
        u(1, j) /= u(1, 1);
        for (int i = 2; i < j; ++i) u(i, j) = (u(i, j) - RVDOTS(&u(1, i), &u(1, j), 1, 1, i - 1)) / u(i, i);
        // What is left of the diagonal after the rows above are taken out. For columns (4, 2) and
        // (2, 5), u(1,2) = 1 and s = 5 - 1 = 4, giving u(2,2) = 2.
        const double s = bjj - RVDOTS(&u(1, j), &u(1, j), 1, 1, j - 1);
        if (s <= 0.0) return report(-2);
        // A relative test: with TOL = 1.0e-10 and a diagonal of 4, a remainder of 3.0e-10 is below
        // 4.0e-10 and is refused as mostly cancellation.
        if (s < TOL * bjj) return report(-3);
        u(j, j) = std::sqrt(s);
    }
}

void FACFWD(const double* U, double* A, int N, int M, int IOP) {
    if (N <= 0) return;
    const Square<const double> u{U, N};
    if (IOP >= 0) {
        for (Idx c = 0; c < M; ++c) {
            double* a = A + c * N - 1; // 1-based column
            a[1] /= u(1, 1);
            for (int i = 2; i <= N; ++i) a[i] = (a[i] - RVDOTS(&u(1, i), &a[1], 1, 1, i - 1)) / u(i, i);
        }
        return;
    }
    if (M != N) return;
    const Square<double> a{A, N};
    // Row i is solved from left to right, since column j needs the finished entries 1 to j-1 of
    // the same row. Stopping at the diagonal suffices because the product is symmetric once U^-T
    // has been applied from the left.
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= i; ++j) a(i, j) = (a(i, j) - RVDOTS(&a(i, 1), &u(1, j), N, 1, j - 1)) / u(j, j);
    for (int i = 2; i <= N; ++i)
        for (int j = 1; j < i; ++j) a(j, i) = a(i, j);
}

void FACBAK(const double* U, double* X, int N, int M, int IOP) {
    if (N <= 0) return;
    const Square<const double> u{U, N};
    auto back = [&](double* x, int last) { // 1-based column, rows N down to LAST
        x[N] /= u(N, N);
        for (int i = N - 1; i >= last; --i)
            x[i] = (x[i] - RVDOTS(&u(i, i + 1), &x[i + 1], N, 1, N - i)) / u(i, i);
    };
    if (IOP >= 0) {
        for (Idx c = 0; c < M; ++c) back(X + c * N - 1, 1);
        return;
    }
    if (M != N) return;
    const Square<double> x{X, N};
    // Back substitution runs upward and row i uses only rows below it, so column c can stop at its
    // diagonal and still have exact values there.
    for (int c = 1; c <= N; ++c) back(&x(1, c) - 1, c);
    for (int c = 2; c <= N; ++c)
        for (int r = 1; r < c; ++r) x(r, c) = x(c, r);
}

void HOUTRI(double* C, double* D, double* E, double* W, int N) {
    if (N <= 0) return;
    const Square<double> c{C, N};
    double* d = D - 1;
    double* e = E - 1;
    double* w = W - 1;
    for (int i = 1; i <= N; ++i) d[i] = c(i, i);
    e[1] = 0.0;
    for (int k = 1; k <= N - 2; ++k) {
        const double x1 = c(k + 1, k);
        double sigma = 0.0;
        for (int i = k + 2; i <= N; ++i) sigma += c(i, k) * c(i, k);
        if (sigma > 0.0) {
            // -- reflection H = I - u u', u'u = 2, taking column k below the diagonal to (e, 0, ...) --
            const double alpha = std::sqrt(x1 * x1 + sigma);
            // Giving e the sign opposite to x1 makes u1 a sum of positive terms, free of
            // cancellation. For a column (3, 4): alpha = 5, e = -5, u1 = sqrt(1.6), the second
            // entry is 4 / (5 u1), and u'u = 1.6 + 0.4 = 2.
            const double sg = sign_of(x1);
            e[k + 1] = -sg * alpha;
            const double u1 = std::sqrt(1.0 + std::fabs(x1) / alpha);
            c(k + 1, k) = u1;
            for (int i = k + 2; i <= N; ++i) c(i, k) = sg * c(i, k) / (u1 * alpha);
            // -- p := C u over the trailing block, then C := H C H through w = K u - p --
            for (int i = k + 1; i <= N; ++i) {
                // Only the lower triangle is current, so the part of row i right of the diagonal
                // is read from column i.
                double p = 0.0;
                for (int j = k + 1; j <= i; ++j) p += c(i, j) * c(j, k);
                for (int j = i + 1; j <= N; ++j) p += c(j, i) * c(j, k);
                w[i] = p;
            }
            // With K = u'p / 2, the single update u w' + w u' contains both one-sided products and
            // the u'p term of H C H.
            const double kk = RVDOTS(&c(k + 1, k), &w[k + 1], 1, 1, N - k) / 2.0;
            for (int i = k + 1; i <= N; ++i) w[i] = kk * c(i, k) - w[i];
            for (int j = k + 1; j <= N; ++j)
                for (int i = j; i <= N; ++i) c(i, j) += c(i, k) * w[j] + w[i] * c(j, k);
        } else {
            // -- column already reduced: the reflection changes the sign of coordinate k+1 --
            c(k + 1, k) = kSqrt2;
            // The stored vector (sqrt 2, 0, ...) also has u'u = 2, so the back transformation
            // treats this step like the others.
            e[k + 1] = -x1;
            for (int i = k + 2; i <= N; ++i) c(i, k + 1) = -c(i, k + 1);
        }
    }
    // d still holds the original diagonal and C the reduced one; the swap delivers the latter and
    // restores the former.
    for (int i = 1; i <= N; ++i) std::swap(d[i], c(i, i));
    // The last subdiagonal entry needs no reflection, so the loop never set it.
    if (N >= 2) e[N] = c(N, N - 1);
}

void GENHQL(double* A, double* B, double* EV, double* X, double* WORK, double& TOL, int N, int NX, int IOP,
            int LPU, int& IERR) {
    IERR = 0;
    if (N < 1) {
        IERR = -1;
        return genhql_message(IERR, LPU);
    }
    if (N == 1) {
        const double b = B[0];
        if (b < 0.0) IERR = -2;
        if (b == 0.0) IERR = -3;
        if (IERR != 0) return genhql_message(IERR, LPU);
        EV[0] = A[0] / b;
        if (NX == 1) X[0] = 1.0 / std::sqrt(b);
        return;
    }
    FACHOL(B, TOL, N, LPU, IERR);
    if (IERR != 0) return genhql_message(IERR, LPU);
    // -- C = U^-T A U^-1, then T = Q'CQ --
    FACFWD(B, A, N, N, 1);
    FACFWD(B, A, N, N, -1);
    double* e = WORK;
    HOUTRI(A, EV, e, WORK + N, N);
    if (NX != N) {
        QLS3D(EV, e, N, LPU, IERR);
        if (IERR != 0) {
            IERR = -4;
            return genhql_message(IERR, LPU);
        }
        RVSORT(EV, N, IOP);
        return;
    }
    QLS3DV(EV, e, X, N, LPU, IERR);
    if (IERR != 0) {
        IERR = -4;
        return genhql_message(IERR, LPU);
    }
    EIGSRT(EV, X, N, N, N, IOP);
    // -- z := H(1) ... H(N-2) z, the reflections in reverse order; then x := U^-1 z --
    const Square<double> a{A, N};
    for (Idx col = 0; col < N; ++col) {
        double* z = X + col * N - 1; // 1-based column
        // The reflection is z - u (u'z), without a factor 2 because u'u = 2. Column k of A holds u
        // from row k+1 on.
        for (int k = N - 2; k >= 1; --k) {
            const double t = RVDOTS(&a(k + 1, k), &z[k + 1], 1, 1, N - k);
            RVUPDS(&z[k + 1], &a(k + 1, k), 1, 1, -t, N - k);
        }
    }
    FACBAK(B, X, N, N, 1);
}

} // namespace zerin
