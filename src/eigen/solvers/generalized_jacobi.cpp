/*
 * Rotates A and B in place, through their upper triangles, until both are nearly diagonal, and
 * leaves the ratios of their diagonals as eigenvalues. A sweep first scales B to unit diagonal,
 * then measures the off-diagonal terms, and if they are still too large runs a cyclic pass of pair
 * rotations. The scaling must come first because the measure and the thresholds of the pass assume
 * a unit diagonal in B. X, when wanted, receives the same scalings and column operations, which
 * makes its columns the B-orthonormal eigenvectors.
 */
#include "eigen/solvers/generalized_jacobi.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/kernels.hpp"
#include "eigen/solvers/eigen_support.hpp"
#include "eigen/solvers/qur_messages.hpp"
#include "eigen/solvers/tridiagonal_ql.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

// IERR is set before error_head is asked, so the caller gets the code even when no text is
// written.
void breakdown(int LPU, int& IERR) {
    IERR = -2;
    if (qur::error_head(LPU, "GENJAC"))
        unit_write(LPU, "     BREAKDOWN OF ALGORITHM  -  IS  B  POS.DEFINITE ?");
}

// Adds CG times column/row j to column/row i and CA times column/row i to column/row j of the
// symmetric M held in its upper triangle; the pair (i, j), i < j, becomes zero.
void rotate_pair(const Square<double>& m, int i, int j, double ca, double cg) {
    // The three loops cover k before i, between i and j, and after j, so that each element is
    // addressed in the upper triangle. Both old values are read first because each update needs
    // the other's old value.
    const Idx n = m.n;
    for (Idx k = 1; k < i; ++k) {
        const double mki = m(k, i), mkj = m(k, j);
        m(k, i) = mki + cg * mkj;
        m(k, j) = mkj + ca * mki;
    }
    for (Idx k = i + 1; k < j; ++k) {
        const double mik = m(i, k), mkj = m(k, j);
        m(i, k) = mik + cg * mkj;
        m(k, j) = mkj + ca * mik;
    }
    for (Idx k = j + 1; k <= n; ++k) {
        const double mik = m(i, k), mjk = m(j, k);
        m(i, k) = mik + cg * mjk;
        m(j, k) = mjk + ca * mik;
    }
    const double mii = m(i, i), mjj = m(j, j), mij = m(i, j);
    m(i, i) = mii + 2.0 * cg * mij + cg * cg * mjj;
    m(j, j) = mjj + 2.0 * ca * mij + ca * ca * mii;
    m(i, j) = 0.0;
}

void mirror_upper(const Square<double>& m) {
    for (Idx j = 2; j <= m.n; ++j)
        for (Idx i = 1; i < j; ++i) m(j, i) = m(i, j);
}

} // namespace

void GENJAC(double* A, double* B, double* EV, double* X, double& RTOL, int N, int NX, int IOP, int LPU,
            int& IERR) {
    if (N < 1 || N > 1000) {
        IERR = -1;
        if (qur::error_head(LPU, "GENJAC"))
            unit_write(LPU, "     MATRIX DIMENSION ( N =" + ed::I(N, 5) + " ) OUT OF RANGE");
        return;
    }
    IERR = 0;
    const int ndig = MACPAR(3);
    const int nsmax = ndig + 1;
    const double small = std::pow(10.0, -ndig);
    // The exponent uses integer division: 15 digits give 3 - 15 = -12. The caller sees the
    // replaced value.
    if (RTOL < small) RTOL = std::pow(10.0, ndig / 5 - ndig);
    const bool vectors = NX == N;
    const Square<double> a{A, N}, b{B, N}, x{X, N};
    if (vectors) {
        RVFILL(X, N, N, 0.0);
        for (int i = 1; i <= N; ++i) x(i, i) = 1.0;
    }
    double eps = 0.0;
    for (int sweep = 1; sweep <= nsmax; ++sweep) {
        // -- scale B to unit diagonal; the scale factors stand in EV --
        double s = 0.0;
        for (int i = 1; i <= N; ++i) s += b(i, i) * b(i, i);
        // The limit is relative to the root mean square of B's diagonal. It is never negative, so
        // a zero or negative pivot is caught before the division and the square root below.
        const double tau = std::sqrt(s / N) * small;
        double sum = 0.0;
        for (int i = 1; i <= N; ++i) {
            if (b(i, i) <= tau) {
                breakdown(LPU, IERR);
                return;
            }
            // A's diagonal is divided before b(i, i) is overwritten with 1; from here on it holds
            // the current eigenvalue estimates.
            a(i, i) /= b(i, i);
            sum += std::fabs(a(i, i));
            EV[i - 1] = 1.0 / std::sqrt(b(i, i));
            b(i, i) = 1.0;
        }
        if (vectors)
            for (int i = 1; i <= N; ++i) RVSCAL(&x(1, i), &x(1, i), N, 1, EV[i - 1]);
        if (N == 1) {
            EV[0] = a(1, 1);
            return;
        }
        double amax = 0.0, bmax = 0.0;
        for (int j = 2; j <= N; ++j)
            for (int i = 1; i < j; ++i) {
                const double f = EV[i - 1] * EV[j - 1];
                a(i, j) *= f;
                b(i, j) *= f;
                amax = std::max(amax, std::fabs(a(i, j)));
                bmax = std::max(bmax, std::fabs(b(i, j)));
            }
        // -- convergence measure of the off-diagonal terms --
        double abar = sum / N;
        // A mean diagonal near zero, as with A = 0, would spoil the quotient below; with 1 the
        // terms of A are measured absolutely.
        if (abar < RTOL) abar = 1.0;
        eps = std::max(amax / abar, bmax);
        if (eps < RTOL) {
            for (int i = 1; i <= N; ++i) EV[i - 1] = a(i, i);
            // The rotations left the lower triangles stale, so they are refilled for the caller.
            mirror_upper(a);
            mirror_upper(b);
            if (vectors)
                EIGSRT(EV, X, N, N, N, IOP);
            else
                RVSORT(EV, N, IOP);
            return;
        }
        // -- one cyclic pass: ends after a whole cycle of pairs without a rotation --
        const double theta = eps / 10.0;
        // Brings the threshold to the scale of A: eps = 0.2 and abar = 5 give theta = 0.02 for B
        // and 0.1 for A.
        const double theta_a = abar * theta;
        const std::int64_t npairs = std::int64_t{N} * (N - 1) / 2;
        // Counts pairs in a row that needed no rotation. A rotation resets it, since it can
        // enlarge terms already passed.
        std::int64_t quiet = 0;
        int i = 1, j = 2;
        while (quiet < npairs) {
            if (std::fabs(a(i, j)) > theta_a || std::fabs(b(i, j)) > theta) {
                const double aii = a(i, i), ajj = a(j, j), aij = a(i, j);
                const double bii = b(i, i), bjj = b(j, j), bij = b(i, j);
                const double akk = aii * bij - bii * aij;
                const double akj = ajj * bij - bjj * aij;
                const double ab = (aii * bjj - bii * ajj) / 2.0;
                const double chk = ab * ab + akk * akj;
                // For a positive definite B the 2 x 2 problem has real eigenvalues and chk cannot
                // be negative beyond rounding.
                if (chk < 0.0) {
                    breakdown(LPU, IERR);
                    return;
                }
                const double root = std::sqrt(chk);
                // The root takes the sign of ab so that the two never cancel. With aii = ajj = 2,
                // aij = 1 and B the identity, akk = akj = -1, ab = 0 and den = 1, so ca = -1 and
                // cg = 1; the diagonals become 6 and 2 in A, 2 and 2 in B, hence eigenvalues 3 and
                // 1.
                const double den = ab >= 0.0 ? ab + root : ab - root;
                double ca = 0.0, cg = -bij;
                if (std::fabs(den) >= small) {
                    ca = akj / den;
                    cg = -akk / den;
                }
                rotate_pair(a, i, j, ca, cg);
                rotate_pair(b, i, j, ca, cg);
                if (vectors)
                    for (Idx r = 1; r <= N; ++r) {
                        const double xi = x(r, i), xj = x(r, j);
                        x(r, i) = xi + cg * xj;
                        x(r, j) = xj + ca * xi;
                    }
                quiet = 0;
            } else {
                ++quiet;
            }
            // Walks the upper triangle by rows and wraps around: for N = 3 the pairs are (1,2),
            // (1,3), (2,3), then (1,2) again.
            if (++j > N) {
                i = i + 1 > N - 1 ? 1 : i + 1;
                j = i + 1;
            }
        }
    }
    // Reached when no sweep met the tolerance; EV still holds the last scale factors, and the
    // lower triangles are not refilled.
    IERR = -3;
    if (qur::error_head(LPU, "GENJAC")) {
        unit_write(LPU, "     SPECIFIED TOLERANCE NOT ACHIEVED IN" + ed::I(nsmax, 3) + " SWEEPS");
        unit_write(LPU, "     ACHIEVED TOLERANCE =" + qur::sci(eps, 11, 3));
    }
}

} // namespace zerin
