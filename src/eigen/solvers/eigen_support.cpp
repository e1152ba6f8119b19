/*
 * Supplies the subspace and Lanczos solvers with start vectors, ordering of eigenpairs, a check of
 * the diagonal of B and expansion of skyline storage to a full matrix. STARTV fills its last
 * column through RANVEC, whose seed carries on from call to call, so the vectors depend on the
 * calls made before.
 */
#include "eigen/solvers/eigen_support.hpp"

#include <cmath>
#include <cstddef>
#include <utility>

#include "common/kernels.hpp"
#include "eigen/solvers/tridiagonal_ql.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t;

constexpr double kRestart = 0.3141592653589793; // where the sequence starts again after a zero

// Diagonal element of row i (1-based) of B by its storage code.
inline double b_diagonal(const double* B, const int* MDIAG, int i, int KSB) {
    return KSB == 1 ? B[MDIAG[i - 1] - 1] : B[i - 1];
}

} // namespace

// Each value is the seed of the next and lies above -0.5 and up to 0.5. With N = 4 and seed 0.5, x
// = 0.625 grows to 6.25 and gives 0.25; from there 0.15625 grows to 1.5625 and gives 0.5625 - 1 =
// -0.4375.
void RANVEC(double* V, double& SEED, int N) {
    if (N < 1) return;
    double t = SEED;
    for (int i = 0; i < N; ++i) {
        if (t == 0.0) t = kRestart;
        double x = 10.0 * t * t / N;
        // x > 0: a seed whose square underflows to zero would otherwise never reach 1
        while (x < 1.0 && x > 0.0) x *= 10.0;
        const double f = x - std::trunc(x);
        const double v = f <= 0.5 ? f : f - 1.0;
        V[i] = v;
        t = v;
    }
    SEED = t;
}

void STARTV(const double* A, const double* B, double* X, double* W, const int* MDIAG, double& SEED, int N,
            int NIV, int KSB) {
    if (N < 1 || NIV < 1) return;
    if (NIV > 1) {
        RVFILL(X, N, NIV, 0.0);
        double m = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double a = A[MDIAG[i - 1] - 1];
            if (a == 0.0) {
                // A zero stiffness diagonal cannot be divided by, so the row takes the largest
                // ratio met so far, which depends on the row order.
                W[i - 1] = m;
            } else {
                W[i - 1] = std::fabs(b_diagonal(B, MDIAG, i, KSB) / a);
                if (W[i - 1] > m) m = W[i - 1];
            }
            X[i - 1] = 1.0;
        }
        // -- unit vectors at the rows of the largest ratios, the first of equal ones first --
        for (int j = 2; j <= NIV - 1; ++j) {
            int k = j;
            double big = 0.0;
            for (int i = 1; i <= N; ++i)
                if (W[i - 1] > big) {
                    big = W[i - 1];
                    k = i;
                }
            X[Idx(j - 1) * N + (k - 1)] = 1.0;
            // Clearing the ratio keeps the row from being picked again: ratios 2, 5, 5, 1 give row
            // 2 and then row 3.
            W[k - 1] = 0.0;
        }
    }
    RANVEC(X + Idx(NIV - 1) * N, SEED, N);
}

void EIGSRT(double* EV, double* X, int N, int M, int NS, int IOP) {
    if (M < 2 || M > N || IOP < 1 || IOP > 4) return;
    // A selection sort that settles only the first k places; the rest of the M pairs stay in no
    // particular order.
    const int k = NS < M ? NS : M;
    for (int i = 1; i <= k; ++i) {
        const int p = IXEXTR(EV, i, M, IOP);
        if (p <= i) continue;
        std::swap(EV[i - 1], EV[p - 1]);
        double* xi = X + Idx(i - 1) * N;
        double* xp = X + Idx(p - 1) * N;
        for (Idx r = 0; r < N; ++r) std::swap(xi[r], xp[r]);
    }
}

void BDIAGC(const double* B, const int* MDIAG, int N, int KSB, int& NZ, int& NNEG) {
    NZ = 0;
    NNEG = 0;
    for (int i = 1; i <= N; ++i) {
        const double d = b_diagonal(B, MDIAG, i, KSB);
        // The test is exact, so a tiny nonzero entry is not counted.
        if (d == 0.0) ++NZ;
        if (d < 0.0) --NNEG;
    }
}

void SKYFUL(const double* S, const int* MSKY, double* F, int N, int KS) {
    if (N <= 0) return;
    RVFILL(F, N, N, 0.0);
    auto f = [&](int r, int c) -> double& { return F[Idx(c - 1) * N + (r - 1)]; };
    f(1, 1) = S[0];
    if (KS == 2) {
        for (int i = 2; i <= N; ++i) f(i, i) = S[i - 1];
        return;
    }
    Idx p = 2;
    for (int j = 2; j <= N; ++j) {
        // Column height including the diagonal, from successive diagonal positions. MSKY = 1, 3, 4
        // gives column 2 rows 1 to 2 and column 3 only its diagonal.
        const int h = MSKY[j - 1] - MSKY[j - 2];
        for (int r = j - h + 1; r <= j; ++r) {
            f(r, j) = S[p - 1];
            f(j, r) = S[p - 1];
            ++p;
        }
    }
}

} // namespace zerin
