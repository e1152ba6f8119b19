/*
 * Multiplies vectors by matrices held as a supernodal lower triangle or as a plain diagonal,
 * expands such a matrix to full storage, and chains products with factor solves. One column walker
 * feeds the kernels and the expansion; the kernels build their result in a work vector, which the
 * callers copy, add or leave there. SPRSMM strings these steps together for one vector and needs A
 * factorised beforehand, as LDL' for IFLAG 1 to 4 and as LL' for 5 and 6. A negative status word
 * in MSPAR(1) makes the products and the expansion stop at entry.
 */
#include "solver/sparse_products.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/kernels.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "solver/sparse_numeric.hpp"
#include "solver/sparse_report.hpp"

namespace zerin {

namespace {

using i64 = std::int64_t;

// Entry test of the product routines: a stale error sets the status word to STATUS and reports 30.
bool stale(int* MSPAR, int status, const char* name, int LPU, int& IERR) {
    IERR = 0;
    if (MSPAR[0] >= 0) return false;
    MSPAR[0] = status;
    IERR = -1;
    SPRERR(30, name, 0, 0, 0, LPU, IERR);
    return true;
}

// Leaves a negative status word, so a later product call stops in stale() until the word is reset.
// q, r and s are the numbers handed on to the report.
bool fail(int* MSPAR, int status, const char* name, int code, int ierr, int q, int r, int s, int LPU,
          int& IERR) {
    MSPAR[0] = status;
    IERR = ierr;
    SPRERR(code, name, q, r, s, LPU, IERR);
    return true;
}

// Walks the stored lower triangle: fn(row, col, value) for every entry, column by column.
template <class Fn>
void for_entries(const double* A, const int* MSPAR, const int* MTREES, const int* MSIFA, Fn fn) {
    const int ns = MSPAR[10];
    const int* colptr = MTREES;
    const int* rowptr = MTREES + 3 * (ns + 1);
    // A must point at the first diagonal entry, past any leading words. The offset is 64-bit
    // because it runs over the stored reals of the whole matrix.
    i64 p = 0;
    for (int J = 1; J <= ns; ++J) {
        const int f = colptr[J - 1], c = colptr[J] - f, r = rowptr[J] - rowptr[J - 1];
        const int* rows = MSIFA + (rowptr[J - 1] - 1);
        for (int i = 0; i < c; ++i) {
            // The columns of a supernode share one row list, and column i starts at its entry i,
            // so col[0] is the diagonal. With c = 2 and r = 3 the columns take 3 and 2 words, and
            // the next supernode starts 5 words on.
            const double* col = A + p;
            fn(f + i, rows + i, col, r - i);
            p += r - i;
        }
    }
}

// W := s*A*x (symmetric, sparse or diagonal).
void sym_product(const double* A, const double* x, double* w, double s, const int* MSPAR, const int* MTREES,
                 const int* MSIFA, bool diagonal) {
    const int neq = MSPAR[7];
    if (diagonal) {
        for (int i = 0; i < neq; ++i) w[i] = s * A[i] * x[i];
        return;
    }
    // w is cleared before x is read, so the two must not overlap.
    std::fill(w, w + neq, 0.0);
    for_entries(A, MSPAR, MTREES, MSIFA, [&](int j, const int* rows, const double* col, int len) {
        const double xj = s * x[j - 1];
        double sum = col[0] * xj;
        // Each off-diagonal entry is stored once but acts twice: on row j through sum and on its
        // own row through w. For columns (2, 1) and (3) with x = (1, 2) and s = 1, column 1 gives
        // w = (4, 1) and column 2 adds 6, giving (4, 7).
        for (int l = 1; l < len; ++l) {
            const int row = rows[l] - 1;
            sum += s * col[l] * x[row];
            w[row] += col[l] * xj;
        }
        // Added, not assigned: earlier columns may already have put their share into this row.
        w[j - 1] += sum;
    });
}

// W := L'x (transpose) or L x with the stored lower triangle (or a diagonal).
void tri_product(const double* A, const double* x, double* w, bool transpose, const int* MSPAR,
                 const int* MTREES, const int* MSIFA, bool diagonal) {
    const int neq = MSPAR[7];
    if (diagonal) {
        for (int i = 0; i < neq; ++i) w[i] = A[i] * x[i];
        return;
    }
    std::fill(w, w + neq, 0.0);
    for_entries(A, MSPAR, MTREES, MSIFA, [&](int j, const int* rows, const double* col, int len) {
        // L' takes a dot product per column, so w(j) is complete at once; L scatters each column
        // over its rows and must accumulate. With columns (2, 1) and (3) and x = (1, 2), L'x is
        // (4, 6) and Lx is (2, 7).
        if (transpose) {
            double sum = col[0] * x[j - 1];
            for (int l = 1; l < len; ++l) sum += col[l] * x[rows[l] - 1];
            w[j - 1] = sum;
        } else {
            const double xj = x[j - 1];
            w[j - 1] += col[0] * xj;
            for (int l = 1; l < len; ++l) w[rows[l] - 1] += col[l] * xj;
        }
    });
}

} // namespace

// IOPT 1 sets Y to AX and 2 adds AX to Y; -1 and -2 do the same with -AX. IOPT 88 leaves the
// product in W without touching Y, so Y may be null and M must be 1. KSA below 1 means A is a
// diagonal.
void SPRPRM(const double* A, const double* X, double* Y, double* W, int* MSPAR, const int* MTREES,
            const int* MSIFA, int N, int M, int KSA, int IOPT, int LPU, int& IERR) {
    if (stale(MSPAR, -9, "SPRPRM", LPU, IERR)) return;
    const int neq = MSPAR[7];
    const int op = std::abs(IOPT);
    if (!(op == 1 || op == 2 || (IOPT == 88 && M == 1))) {
        fail(MSPAR, -9, "SPRPRM", 25, -2, IOPT, M, 0, LPU, IERR);
        return;
    }
    if (N < neq) {
        fail(MSPAR, -9, "SPRPRM", 24, -3, 0, neq, N, LPU, IERR);
        return;
    }
    const double s = IOPT < 0 ? -1.0 : 1.0;
    for (int k = 0; k < M; ++k) {
        const i64 off = static_cast<i64>(k) * N;
        // Each column is finished in W before Y is written, so X and Y may be the same array.
        sym_product(A, X + off, W, s, MSPAR, MTREES, MSIFA, KSA < 1);
        if (IOPT == 88) return;
        double* y = Y + off;
        if (op == 1)
            std::copy(W, W + neq, y);
        else
            for (int i = 0; i < neq; ++i) y[i] += W[i];
    }
}

// IOPT 1 forms L'X and 2 forms LX in Y, which may be X itself; 11 and 22 are the same products
// left in W for a single column.
void SPRTMM(const double* A, const double* X, double* Y, double* W, int* MSPAR, const int* MTREES,
            const int* MSIFA, int N, int M, int KSA, int IOPT, int LPU, int& IERR) {
    if (stale(MSPAR, -10, "SPRTMM", LPU, IERR)) return;
    const int neq = MSPAR[7];
    if (!(IOPT == 1 || IOPT == 2 || ((IOPT == 11 || IOPT == 22) && M == 1))) {
        fail(MSPAR, -10, "SPRTMM", 25, -2, IOPT, M, 0, LPU, IERR);
        return;
    }
    if (N < neq) {
        fail(MSPAR, -10, "SPRTMM", 24, -3, 0, neq, N, LPU, IERR);
        return;
    }
    const bool transpose = IOPT == 1 || IOPT == 11;
    for (int k = 0; k < M; ++k) {
        const i64 off = static_cast<i64>(k) * N;
        tri_product(A, X + off, W, transpose, MSPAR, MTREES, MSIFA, KSA < 1);
        if (IOPT > 2) return;
        std::copy(W, W + neq, Y + off);
    }
}

void SPRCNV(const double* A, double* F, int* MSPAR, const int* MTREES, const int* MSIFA, int N, int KSA,
            int LPU, int& IERR) {
    if (stale(MSPAR, -11, "SPRCNV", LPU, IERR)) return;
    const int neq = MSPAR[7];
    if (KSA != 1 && KSA != 2) {
        fail(MSPAR, -11, "SPRCNV", 26, -2, KSA, 0, 0, LPU, IERR);
        return;
    }
    if (N < neq) {
        fail(MSPAR, -11, "SPRCNV", 24, -3, 0, neq, N, LPU, IERR);
        return;
    }
    // The whole N by N array is cleared, so rows and columns beyond NEQ come out as zero.
    std::fill(F, F + static_cast<i64>(N) * N, 0.0);
    if (KSA == 2) {
        for (int i = 0; i < neq; ++i) F[static_cast<i64>(i) * N + i] = A[i];
        return;
    }
    for_entries(A, MSPAR, MTREES, MSIFA, [&](int j, const int* rows, const double* col, int len) {
        for (int l = 0; l < len; ++l) {
            const i64 r = rows[l] - 1;
            // Both triangles are filled from the one stored entry; on the diagonal the two targets
            // coincide.
            F[(j - 1) * static_cast<i64>(N) + r] = F[r * N + (j - 1)] = col[l];
        }
    });
}

// With L_B the stored triangle or diagonal of B, IFLAG 1 and 2 form A^-1 L_B x, and 3 and 4 form
// L_B' A^-1 L_B x. IFLAG 5 and 6 form L_A^-1 B L_A^-T x with symmetric B. Odd flags overwrite X;
// even ones keep X and return the result in Y.
void SPRSMM(const double* A, const double* B, double* X, double* Y, double* W, int* MSPAR, const int* MTREES,
            const int* MSIFA, int* IWORK, int N, int KSA, int KSB, int IFLAG, int LPU, int& IERR) {
    IERR = 0;
    const bool legal = (IFLAG >= 1 && IFLAG <= 4 && KSA == 2 && KSB < 1) ||
                       (IFLAG >= 5 && IFLAG <= 6 && KSA == 3 && KSB >= 0);
    auto header = [&] {
        if (LPU <= 0) return;
        for (int i = 0; i < 3; ++i) unit_write(LPU, "");
        unit_write(LPU, " *** ERROR return from  Q U R library routine  SPRSMM");
    };
    // an unknown IFLAG is refused like a wrong KSA/KSB: doing nothing would pass as success
    if (!legal) {
        IERR = -1;
        header();
        if (LPU > 0)
            unit_write(LPU, "     Illegal parameter(s) - IFLAG, KSA, KSB = " + ed::I(IFLAG, 5) +
                                ed::I(KSA, 5) + ed::I(KSB, 5));
        return;
    }
    // The sign of KSB follows the IFLAG group, so a diagonal B is -2 for flags 1 to 4 and 2 for 5
    // and 6. The products see it as flag -1. A sparse B is entered past its N leading words.
    const bool bdiag = std::abs(KSB) == 2;
    const double* bm = bdiag ? B : B + N;
    const int flag = bdiag ? -1 : 1;
    // A^-1 by the LDL' factor, or L_A^-1 / L_A^-T by the Cholesky factor; R is the real work
    auto solve = [&](double* v, double* r) {
        // SPRFS1 also divides by the pivots, so the backward pass completes A^-1. r is overwritten
        // and needs MSPAR(14) reals, whichever of W, X or Y is lent for it.
        SPRFS1(MSPAR, MTREES, MSIFA, A, v, N, 1, IWORK, r, LPU, IERR);
        if (IERR == 0) SPRBS1(MSPAR, MTREES, MSIFA, A, v, N, 1, IWORK, r, LPU, IERR);
    };
    switch (IFLAG) {
    case 1:
        SPRTMM(bm, X, X, W, MSPAR, MTREES, MSIFA, N, 1, flag, 2, LPU, IERR);
        if (IERR == 0) solve(X, W);
        break;
    case 2:
        SPRTMM(bm, X, nullptr, Y, MSPAR, MTREES, MSIFA, N, 1, flag, 22, LPU, IERR);
        if (IERR == 0) solve(Y, W);
        break;
    case 3:
    case 4: {
        double* out = IFLAG == 3 ? X : Y;
        SPRTMM(bm, X, nullptr, W, MSPAR, MTREES, MSIFA, N, 1, flag, 22, LPU, IERR);
        // The vector now lives in W, so the output array is free as solve work; for IFLAG 3 that
        // destroys X, which has already been used.
        if (IERR == 0) solve(W, out);
        if (IERR == 0) SPRTMM(bm, W, nullptr, out, MSPAR, MTREES, MSIFA, N, 1, flag, 11, LPU, IERR);
        break;
    }
    case 5:
        // The transposed solve comes first because the operator is applied from right to left.
        SPRBS2(MSPAR, MTREES, MSIFA, A, X, N, 1, IWORK, W, LPU, IERR);
        if (IERR == 0) SPRPRM(bm, X, X, W, MSPAR, MTREES, MSIFA, N, 1, flag, 1, LPU, IERR);
        if (IERR == 0) SPRFS2(MSPAR, MTREES, MSIFA, A, X, N, 1, IWORK, W, LPU, IERR);
        break;
    default:
        // The solve works in place, so X is copied to W to survive. W and Y then swap roles: the
        // product lands in Y, and W becomes work for the last solve.
        RVCOPY(X, W, N, 1, 1);
        SPRBS2(MSPAR, MTREES, MSIFA, A, W, N, 1, IWORK, Y, LPU, IERR);
        if (IERR == 0) SPRPRM(bm, W, nullptr, Y, MSPAR, MTREES, MSIFA, N, 1, flag, 88, LPU, IERR);
        if (IERR == 0) SPRFS2(MSPAR, MTREES, MSIFA, A, Y, N, 1, IWORK, W, LPU, IERR);
        break;
    }
    // A failed step skips the ones after it and keeps its own IERR; the output may then hold an
    // intermediate vector.
    if (IERR != 0) header();
}

} // namespace zerin
