#include "common/kernels.hpp"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {

using Idx = std::ptrdiff_t; // index arithmetic in 64 bits: M*N overflows 32 bits for large matrices

// Number of values of an M x N array; 0 unless both dimensions are at least 1.
// Two negative dimensions would give a positive product: they are a caller's bug, not a size.
inline Idx count(int M, int N) {
    return (M < 1 || N < 1) ? 0 : Idx(M) * Idx(N);
}

// Unit-stride dot product, one running sum in index order.
inline double dot1(const double* x, const double* y, Idx n) {
    double s = 0.0;
    for (Idx k = 0; k < n; ++k) s += x[k] * y[k];
    return s;
}

// y(1..n) += s*x(1..n), unit stride.
inline void axpy1(double* y, const double* x, double s, Idx n) {
    for (Idx k = 0; k < n; ++k) y[k] += s * x[k];
}


// Applies the operation word to one element: store, add or subtract.
inline void apply(double& c, double p, int IOP) {
    if (IOP == 0)
        c = p;
    else if (IOP > 0)
        c += p;
    else
        c -= p;
}

// Copies the strict upper triangle of the square matrix A(N,N) into the lower one.
void mirror_upper(double* A, Idx N) {
    for (Idx j = 1; j < N; ++j)
        for (Idx i = 0; i < j; ++i) A[j + i * N] = A[i + j * N];
}

// The library banner of the reporting kernels, after three blank lines.
void qur_banner(int LPU, std::string_view name) {
    for (int k = 0; k < 3; ++k) unit_write(LPU, "");
    unit_write(LPU, std::string(" *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE ") + std::string(name));
}

// Dimension error of VECTRA and MATTRA; MATTRA's texts are one blank shorter before "=".
void transform_dim_error(int LPU, std::string_view name, bool short_texts, int M, int N, int IR) {
    if (LPU <= 0) return;
    qur_banner(LPU, name);
    unit_write(LPU, "");
    const char* l1 = short_texts ? "     ILLEGAL MATRIX DIMENSION(S) :  M, N ="
                                 : "     ILLEGAL MATRIX DIMENSION(S) :  M, N  =";
    const char* l2 = short_texts ? "     AND/OR SUBMATRIX POSITION           ="
                                 : "     AND/OR SUBMATRIX POSITION            =";
    unit_write(LPU, l1 + ed::I(M, 8) + ed::I(N, 8));
    unit_write(LPU, l2 + ed::I(IR, 8));
}

// Failure of SYMINV or MINVIP: sets the error word and writes the message for LPU >= 0 (unit 0
// included). ROW 0 leaves the row out of the singularity line.
void inverse_fail(int LPU, std::string_view name, int& IERR, int code, int N, int row) {
    IERR = code;
    if (LPU < 0) return;
    qur_banner(LPU, name);
    unit_write(LPU, "");
    if (IERR == -1)
        unit_write(LPU, "     ILLEGAL MATRIX DIMENSION  N =" + ed::I(N, 6));
    else if (row > 0)
        unit_write(LPU, "     SINGULAR OR NEAR-SINGULAR MATRIX  (ROW" + ed::I(row, 5) + " )");
    else
        unit_write(LPU, "     SINGULAR OR NEAR-SINGULAR MATRIX");
}

} // namespace

// -- fill, copy, scale, add --

// A fill with zero bits (+0.0, 0) clears by whole lines: the same words, written faster than one at
// a time (the stiffness and load arrays are cleared in full for every pass).
void RVFILL(double* A, int M, int N, double VALUE) {
    const Idx n = count(M, N);
    if (n > 0 && std::bit_cast<std::uint64_t>(VALUE) == 0) {
        std::memset(A, 0, static_cast<std::size_t>(n) * sizeof(double));
        return;
    }
    for (Idx k = 0; k < n; ++k) A[k] = VALUE;
}

void IVFILL(int* IA, int M, int N, int IVALUE) {
    const Idx n = count(M, N);
    if (n > 0 && IVALUE == 0) {
        std::memset(IA, 0, static_cast<std::size_t>(n) * sizeof(int));
        return;
    }
    for (Idx k = 0; k < n; ++k) IA[k] = IVALUE;
}

void RVCOPY(const double* A, double* B, int M, int N, int ISIGN) {
    const Idx n = count(M, N);
    if (ISIGN >= 0)
        for (Idx k = 0; k < n; ++k) B[k] = A[k];
    else
        for (Idx k = 0; k < n; ++k) B[k] = -A[k];
}

void IVCOPY(const int* IA, int* IB, int N) {
    for (Idx k = 0; k < N; ++k) IB[k] = IA[k];
}

void RVSCAL(const double* A, double* B, int M, int N, double S) {
    const Idx n = count(M, N);
    for (Idx k = 0; k < n; ++k) B[k] = S * A[k];
}

void RVADSB(const double* A, const double* B, double* C, int M, int N, int ISIGN) {
    const Idx n = count(M, N);
    if (ISIGN >= 0)
        for (Idx k = 0; k < n; ++k) C[k] = A[k] + B[k];
    else
        for (Idx k = 0; k < n; ++k) C[k] = A[k] - B[k];
}

void RVLINC(const double* A, const double* B, double* C, int M, int N, double S) {
    const Idx n = count(M, N);
    for (Idx k = 0; k < n; ++k) C[k] = A[k] + S * B[k];
}

// -- strided dot product and update --

double RVDOTS(const double* X, const double* Y, int INCX, int INCY, int N) {
    if (N < 1) return 0.0;
    ZERIN_ASSERT(INCX >= 0 && INCY >= 0, "RVDOTS: negative increment");
    if (INCX == 1 && INCY == 1) return dot1(X, Y, N);
    double s = 0.0;
    for (Idx k = 0; k < N; ++k) s += X[k * INCX] * Y[k * INCY];
    return s;
}

void RVUPDS(double* Y, const double* X, int INCY, int INCX, double S, int N) {
    if (S == 0.0 || N < 1) return;
    ZERIN_ASSERT(INCX >= 0 && INCY >= 0, "RVUPDS: negative increment");
    // A negative increment would address words before Y: never write there.
    if (INCY < 0 || INCX < 0) return;
    if (INCX == 1 && INCY == 1) {
        axpy1(Y, X, S, N);
        return;
    }
    for (Idx k = 0; k < N; ++k) Y[k * INCY] += S * X[k * INCX];
}

// -- normalisation --

void RVNORM(double* V, int N, int ITYPE, int& IERR) {
    IERR = 0;
    if (N < 1) {
        IERR = -1;
        return;
    }
    double div = 0.0;
    if (ITYPE >= 1) {
        div = std::sqrt(dot1(V, V, N));
    } else {
        double big = -1.0;
        for (Idx k = 0; k < N; ++k)
            if (std::fabs(V[k]) > big) {
                big = std::fabs(V[k]);
                div = V[k];
            }
    }
    if (div == 0.0) {
        IERR = -1;
        return;
    }
    const double s = 1.0 / div;
    for (Idx k = 0; k < N; ++k) V[k] *= s;
}

// -- matrix products --

namespace {
// C(M,N) op A(M,K)*B with B(k,j) given by BKJ: column j of C is built from the columns of A
// weighted by B(.,j), unit stride throughout. Each C(i,j) gets its terms in the order of k.
template <class Bkj>
void product_by_columns(const double* A, double* C, Idx M, Idx K, Idx N, int IOP, Bkj BKJ) {
    const double sg = IOP < 0 ? -1.0 : 1.0;
    for (Idx j = 0; j < N; ++j) {
        double* c = C + j * M;
        if (IOP == 0)
            for (Idx i = 0; i < M; ++i) c[i] = 0.0;
        for (Idx k = 0; k < K; ++k) axpy1(c, A + k * M, sg * BKJ(k, j), M);
    }
}
} // namespace

void MATPRD(const double* A, const double* B, double* C, int M, int K, int N, int IOP) {
    if (M < 1 || K < 1 || N < 1) return;
    product_by_columns(A, C, M, K, N, IOP, [=](Idx k, Idx j) { return B[k + j * K]; });
}

void MATPTA(const double* A, const double* B, double* C, int M, int K, int N, int IOP) {
    if (M < 1 || K < 1 || N < 1) return;
    for (Idx j = 0; j < N; ++j)
        for (Idx i = 0; i < M; ++i) apply(C[i + j * M], dot1(A + i * K, B + j * K, K), IOP);
}

void MATAAT(const double* A, double* C, int M, int K, int IOP) {
    if (M < 1 || K < 1) return;
    // Both triangles are formed in full: C(r,c) and C(c,r) get the same products A(r,k)*A(c,k) in
    // the same order of k, so a stored result (IOP 0) is exactly symmetric.
    product_by_columns(A, C, M, K, M, IOP, [=](Idx k, Idx c) { return A[c + k * M]; });
}

void MATPOS(const double* B, double* A, double* W, int M, int N, int IOP) {
    const int op = IOP < 0 ? -IOP : IOP;
    if (M < 1 || N < 1 || op < 1 || op > 4) return;
    const double s = IOP < 0 ? -1.0 : 1.0;
    for (Idx i = 0; i < M; ++i) {
        // -- W := row i of A times B (|IOP| 1, 3) or times B^T (|IOP| 2, 4) --
        if (op == 1 || op == 3) {
            for (Idx j = 0; j < N; ++j) {
                double t = 0.0;
                for (Idx k = 0; k < N; ++k) t += A[i + k * M] * B[k + j * N];
                W[j] = t;
            }
        } else {
            for (Idx j = 0; j < N; ++j) W[j] = 0.0;
            for (Idx k = 0; k < N; ++k) axpy1(W, B + k * N, A[i + k * M], N);
        }
        // -- row i of A := s*W or A(i,.) + s*W --
        if (op <= 2)
            for (Idx j = 0; j < N; ++j) A[i + j * M] = s * W[j];
        else
            for (Idx j = 0; j < N; ++j) A[i + j * M] += s * W[j];
    }
}

void MATTAT(const double* T, double* A, double* W, int N) {
    if (N < 1) return;
    // -- every column of A becomes T^T*A(.,j) --
    for (Idx j = 0; j < N; ++j) {
        double* a = A + j * N;
        for (Idx i = 0; i < N; ++i) W[i] = dot1(T + i * N, a, N);
        for (Idx i = 0; i < N; ++i) a[i] = W[i];
    }
    // -- upper triangle of (T^T*A)*T row by row: row e is read before it is overwritten --
    for (Idx e = 0; e < N; ++e) {
        for (Idx k = 0; k < N; ++k) W[k] = A[e + k * N];
        for (Idx f = e; f < N; ++f) A[e + f * N] = dot1(W, T + f * N, N);
    }
    mirror_upper(A, N);
}

void MATQAQ(const double* A, const double* Q, double* R, double* W, int N, int M) {
    if (N < 1 || M < 1) return;
    for (Idx i = 0; i < M; ++i) {
        for (Idx k = 0; k < N; ++k) W[k] = dot1(Q + i * N, A + k * N, N);
        for (Idx j = i; j < M; ++j) {
            const double r = dot1(W, Q + j * N, N);
            R[i + j * M] = r;
            R[j + i * M] = r;
        }
    }
}

// -- sub-matrices --

namespace {
bool block_fits(int M, int N, int NR, int NC, int IR, int IC) {
    return M >= 1 && N >= 1 && NR >= 1 && NC >= 1 && IR >= 1 && IC >= 1 && Idx(IR) + NR - 1 <= M &&
           Idx(IC) + NC - 1 <= N;
}
} // namespace

void SUBPUT(double* A, const double* B, int M, int N, int NR, int NC, int IR, int IC, int IOP) {
    if ((IOP != 1 && IOP != 2) || !block_fits(M, N, NR, NC, IR, IC)) return;
    for (Idx j = 0; j < NC; ++j) {
        double* a = A + (IR - 1) + (IC - 1 + j) * Idx(M);
        const double* b = B + j * NR;
        if (IOP == 1)
            for (Idx i = 0; i < NR; ++i) a[i] = b[i];
        else
            for (Idx i = 0; i < NR; ++i) a[i] += b[i];
    }
}

void SUBGET(const double* A, double* B, int M, int N, int NR, int NC, int IR, int IC) {
    if (!block_fits(M, N, NR, NC, IR, IC)) return;
    for (Idx j = 0; j < NC; ++j) {
        const double* a = A + (IR - 1) + (IC - 1 + j) * Idx(M);
        double* b = B + j * NR;
        for (Idx i = 0; i < NR; ++i) b[i] = a[i];
    }
}

// -- transformations of a sub-vector and a diagonal block --

namespace {
// VECTRA of any order but 3 (IOP 1: W = T v, 2: W = T' v; v := W; other IOP: nothing).
[[gnu::noinline]] void vectra_any(const double* T, double* v, double* W, int N, int IOP) {
    if (N == 6 && (IOP == 1 || IOP == 2)) return kernel_detail::vectra_fixed<6>(T, v, W, IOP);
    if (IOP == 1) {
        for (Idx i = 0; i < N; ++i) W[i] = 0.0;
        for (Idx j = 0; j < N; ++j) axpy1(W, T + j * N, v[j], N);
    } else if (IOP == 2) {
        for (Idx i = 0; i < N; ++i) W[i] = dot1(T + i * N, v, N);
    } else {
        return;
    }
    for (Idx i = 0; i < N; ++i) v[i] = W[i];
}

[[gnu::noinline, gnu::cold]] void vectra_dim_error(int LPU, int M, int N, int IR, int& IERR) {
    IERR = -1;
    transform_dim_error(LPU, "VECTRA", false, M, N, IR);
}
} // namespace

// Called for every 3-vector of the element frames: that order takes a short path, without a call
// or the stack frame the general loops and the error report need.
void VECTRA(const double* T, double* V, double* W, int M, int N, int IR, int IOP, int LPU, int& IERR) {
    IERR = 0;
    if (M < 1 || N < 1 || IR < 1 || Idx(IR) + N - 1 > M) return vectra_dim_error(LPU, M, N, IR, IERR);
    double* v = V + (IR - 1);
    // The 3- and 6-vectors of the element frames with the order known to the compiler (the 6-vectors
    // in vectra_any): the same products and sums in the same order as the general loops.
    if (N == 3 && (IOP == 1 || IOP == 2)) return kernel_detail::vectra_fixed<3>(T, v, W, IOP);
    vectra_any(T, v, W, N, IOP);
}

void MATTRA(const double* T, double* A, double* W, int M, int N, int IR, int LPU, int& IERR) {
    IERR = 0;
    if (M < 1 || N < 1 || IR < 1 || Idx(IR) + N - 1 > M) {
        IERR = -1;
        transform_dim_error(LPU, "MATTRA", true, M, N, IR);
        return;
    }
    const Idx b0 = IR - 1, b1 = b0 + N; // block rows and columns b0 .. b1-1 (0-based)
    // -- block rows: A(block, l) := T^T*A(block, l) for every column l --
    for (Idx l = 0; l < M; ++l) {
        double* a = A + b0 + l * M;
        for (Idx i = 0; i < N; ++i) W[i] = dot1(T + i * N, a, N);
        for (Idx i = 0; i < N; ++i) a[i] = W[i];
    }
    // -- block columns outside the block rows: the transposes of the rows just formed --
    for (Idx i = 0; i < N; ++i)
        for (Idx l = 0; l < M; ++l)
            if (l < b0 || l >= b1) A[l + (b0 + i) * M] = A[b0 + i + l * M];
    // -- diagonal block: upper triangle of (T^T*A)*T row by row, then mirrored --
    for (Idx e = 0; e < N; ++e) {
        for (Idx k = 0; k < N; ++k) W[k] = A[b0 + e + (b0 + k) * M];
        for (Idx f = e; f < N; ++f) A[b0 + e + (b0 + f) * M] = dot1(W, T + f * N, N);
    }
    for (Idx f = 1; f < N; ++f)
        for (Idx e = 0; e < f; ++e) A[b0 + f + (b0 + e) * M] = A[b0 + e + (b0 + f) * M];
}

// -- inversions --

void SYMINV(double* A, double EPS, int N, int LPU, int& IERR) {
    IERR = 0;
    if (N < 1) return inverse_fail(LPU, "SYMINV", IERR, -1, N, 0);
    const Idx n = N;
    auto a = [&](Idx i, Idx j) -> double& { return A[i + j * n]; }; // 0-based
    if (a(0, 0) == 0.0) return inverse_fail(LPU, "SYMINV", IERR, -2, N, 1);
    if (N == 1) {
        a(0, 0) = 1.0 / a(0, 0);
        return;
    }
    // -- factorise A = U^T*D*U column by column over the upper triangle --
    for (Idx j = 1; j < n; ++j) {
        double* cj = A + j * n;
        // entries above the diagonal reduced by the earlier columns (they become D*U)
        for (Idx i = 1; i < j; ++i) cj[i] -= dot1(A + i * n, cj, i);
        const double ajj = cj[j];
        double d = ajj;
        for (Idx i = 0; i < j; ++i) {
            const double g = cj[i];
            cj[i] = g / a(i, i);
            d -= g * cj[i];
        }
        if (d == 0.0 || std::fabs(d) < EPS * std::fabs(ajj))
            return inverse_fail(LPU, "SYMINV", IERR, -2, N, int(j + 1));
        cj[j] = d;
    }
    // -- U := U^-1 in place (unit upper triangular), column by column --
    for (Idx j = 1; j < n; ++j) {
        double* cj = A + j * n;
        for (Idx k = 1; k < j; ++k) axpy1(cj, A + k * n, cj[k], k);
        for (Idx i = 0; i < j; ++i) cj[i] = -cj[i];
    }
    for (Idx k = 0; k < n; ++k) a(k, k) = 1.0 / a(k, k);
    // -- A^-1 = V*D^-1*V^T with V = U^-1; column j uses columns >= j only --
    for (Idx j = 0; j < n; ++j) {
        double* cj = A + j * n;
        const double dj = cj[j];
        for (Idx i = 0; i < j; ++i) cj[i] *= dj;
        double diag = dj;
        for (Idx k = j + 1; k < n; ++k) {
            const double ck = a(j, k) * a(k, k);
            axpy1(cj, A + k * n, ck, j);
            diag += a(j, k) * ck;
        }
        cj[j] = diag;
    }
    mirror_upper(A, n);
}

void MINVIP(double* A, double EPS, int N, int LPU, int& IERR) {
    IERR = 0;
    if (N < 1) return inverse_fail(LPU, "MINVIP", IERR, -1, N, 0);
    const Idx n = N;
    double ss = 0.0;
    for (Idx i = 0; i < n; ++i) ss += A[i + i * n] * A[i + i * n];
    const double tol = EPS * std::sqrt(ss);
    for (Idx k = 0; k < n; ++k) {
        double* ck = A + k * n;
        if (std::fabs(ck[k]) < tol) return inverse_fail(LPU, "MINVIP", IERR, -2, N, 0);
        const double p = 1.0 / ck[k];
        // -- every other column: row k scaled, the rest reduced by column k --
        for (Idx j = 0; j < n; ++j) {
            if (j == k) continue;
            double* cj = A + j * n;
            const double t = cj[k] * p;
            axpy1(cj, ck, -t, n);
            cj[k] = t;
        }
        for (Idx i = 0; i < n; ++i) ck[i] = -ck[i] * p;
        ck[k] = p;
    }
}

// -- constants of the arithmetic --

int MACPAR(int ICODE) {
    switch (ICODE) {
    case 1:
        return 5;
    case 2:
        return 6;
    case 3: {
        volatile double x = 1.0; // volatile: each trial is rounded to a double, never kept wider
        for (int k = 1; k <= 50; ++k) {
            x = x / 10.0;
            volatile double y = 1.0 + x;
            if (y == 1.0) return k - 1;
        }
        return 0;
    }
    case 4:
        return 2147483647;
    case 5:
    case 6:
        return 308;
    case 7:
        return 32;
    case 8:
        return 4;
    case 9:
        return 2;
    default:
        return 0;
    }
}

// -- small fixed-size helpers --

void TRECC3(int IFLG1, int IFLG2, const double* R, const double* E1, const double* E2, const double* T,
            double* OUT) {
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i)
            OUT[i + 3 * j] = R[3 * i] * T[3 * j] + R[3 * i + 1] * T[3 * j + 1] + R[3 * i + 2] * T[3 * j + 2];
    auto ecc = [&](const double* E, int from, int to) {
        for (int i = 0; i < 3; ++i)
            OUT[i + 3 * to] += E[3 * i] * OUT[3 * from] + E[3 * i + 1] * OUT[3 * from + 1] +
                               E[3 * i + 2] * OUT[3 * from + 2];
    };
    if (IFLG1 != 0) ecc(E1, 0, 1);
    if (IFLG2 != 0) ecc(E2, 2, 3);
}

void HSUMDF(const double* X, const double* Y, double* D, double* S) {
    for (int i = 0; i < 6; ++i) {
        D[i] = (X[i + 6] - X[i]) / 2.0;
        S[i] = (Y[i] + Y[i + 6]) / 2.0;
    }
}

void EXPSYS(const double* X, const double* TTCC, const int* MPMCEQ, const int* MMCEQ, const int* MEQN,
            double F, double F0, int NDOF, double* U) {
    for (int d = 1; d <= NDOF; ++d) {
        const int e = MEQN[d - 1];
        if (e > 0) {
            U[d - 1] += F * X[e - 1];
        } else if (e < 0) {
            const int p = MPMCEQ[-e - 1];
            const int q = MPMCEQ[-e];
            double s = 0.0;
            for (int k = p + 1; k < q; ++k) s += TTCC[k - 1] * X[MEQN[MMCEQ[k - 1] - 1] - 1];
            U[d - 1] += F0 * TTCC[p - 1] + F * s;
        }
    }
}

} // namespace zerin
