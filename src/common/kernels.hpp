// Dense numeric kernels on caller-owned arrays (usually positions in the work space).
// Matrices are stored by columns; symmetric matrices in full. Nothing here allocates.
// Product operation words: IOP < 0 subtracts (C := C - P), IOP > 0 adds, IOP = 0 stores.
// Error words of VECTRA, MATTRA, SYMINV, MINVIP: 0 ok, -1 illegal dimension, -2 singular.
#pragma once

#include <cmath>

namespace zerin {

/// Fills A(1..M*N) with VALUE.
void RVFILL(double* A,     // out  M*N values
            int M, int N,  // in   dimensions (only the product counts)
            double VALUE); // in
/// Fills IA(1..M*N) with IVALUE.
void IVFILL(int* IA, int M, int N, int IVALUE);
/// B := A (ISIGN >= 0) or B := -A (ISIGN < 0), M*N values.
void RVCOPY(const double* A, double* B, int M, int N, int ISIGN);
/// IB(1..N) := IA(1..N).
void IVCOPY(const int* IA, int* IB, int N);
/// B := S*A, M*N values; A and B may be the same array.
void RVSCAL(const double* A, double* B, int M, int N, double S);
/// C := A + B (ISIGN >= 0) or C := A - B (ISIGN < 0).
void RVADSB(const double* A, const double* B, double* C, int M, int N, int ISIGN);
/// C := A + S*B.
void RVLINC(const double* A, const double* B, double* C, int M, int N, double S);
/// Strided dot product of N items (increments >= 0); 0 when N < 1. One running sum in index order.
double RVDOTS(const double* X, const double* Y, int INCX, int INCY, int N);
/// Y(1+(k-1)*INCY) += S*X(1+(k-1)*INCX), k = 1..N (increments >= 0); nothing when S = 0 or N < 1.
void RVUPDS(double* Y, const double* X, int INCY, int INCX, double S, int N);
/// Normalises V(1..N): ITYPE >= 1 by its length, else by its largest component (which becomes +1).
void RVNORM(double* V, int N, int ITYPE, int& IERR);
/// C(M,N) op A(M,K)*B(K,N).
void MATPRD(const double* A, const double* B, double* C, int M, int K, int N, int IOP);
/// C(M,N) op A(K,M)^T*B(K,N).
void MATPTA(const double* A, const double* B, double* C, int M, int K, int N, int IOP);
/// C(M,M) op A(M,K)*A(M,K)^T, both triangles written.
void MATAAT(const double* A, double* C, int M, int K, int IOP);
/// A(M,N) := A*op(B) in place (IOP +-1 A*B, +-2 A*B^T, +-3 A + A*B, +-4 A + A*B^T); W work(N).
void MATPOS(const double* B, double* A, double* W, int M, int N, int IOP);
/// A(N,N) := T^T*A*T in place for symmetric A; W work(N).
void MATTAT(const double* T, double* A, double* W, int N);
/// R(M,M) := Q^T*A*Q with A(N,N), Q(N,M); W work(N).
void MATQAQ(const double* A, const double* Q, double* R, double* W, int N, int M);
/// Puts block B(NR,NC) into A(M,N) at (IR,IC): IOP 1 stores, 2 adds, other does nothing.
void SUBPUT(double* A, const double* B, int M, int N, int NR, int NC, int IR, int IC, int IOP);
/// B(NR,NC) := the block of A(M,N) at (IR,IC).
void SUBGET(const double* A, double* B, int M, int N, int NR, int NC, int IR, int IC);
/// V(IR..IR+N-1) := T*V (IOP 1) or T^T*V (IOP 2); V has M entries, T is N x N, W work(N).
void VECTRA(const double* T, double* V, double* W, int M, int N, int IR, int IOP, int LPU, int& IERR);
/// Symmetric A(M,M) := P^T*A*P, P the identity with T(N,N) in the diagonal block at IR; W work(N).
void MATTRA(const double* T, double* A, double* W, int M, int N, int IR, int LPU, int& IERR);
/// In-place inverse of a symmetric A(N,N) by U^T*D*U; EPS relative pivot tolerance.
void SYMINV(double* A, double EPS, int N, int LPU, int& IERR);
/// In-place inverse of a general A(N,N) by Gauss-Jordan without row exchanges.
void MINVIP(double* A, double EPS, int N, int LPU, int& IERR);
/// Integer constants of the arithmetic (code 3: decimal digits of a double, 15).
int MACPAR(int ICODE);
/// OUT(3,4) := R^T*T(3,4), then eccentricity terms E1, E2 added to columns 2 and 4 when flagged.
void TRECC3(int IFLG1, int IFLG2, const double* R, const double* E1, const double* E2, const double* T,
            double* OUT);
/// D(i) := (X(i+6)-X(i))/2, S(i) := (Y(i)+Y(i+6))/2, i = 1..6.
void HSUMDF(const double* X, const double* Y, double* D, double* S);
/// Adds F*T*x + F0*c0 to a dof vector: expands a solution by equation to all dofs. MEQN(d) > 0 is
/// the equation of dof d, -c makes d the slave of constraint equation c (positions MPMCEQ(c) ..
/// MPMCEQ(c+1)-1 of MMCEQ and TTCC: the slave and its constant term, then masters and coefficients).
void EXPSYS(const double* X,    // in  vector by equation
            const double* TTCC, // in  constant terms and master coefficients
            const int* MPMCEQ, const int* MMCEQ, const int* MEQN,
            double F,   // in  factor of the solution
            double F0,  // in  factor of the constant terms
            int NDOF,   // in  number of dofs
            double* U); // inout vector by dof

// -- fixed-order forms of the products above, inline for the per-element loops --

namespace kernel_detail {
// VECTRA's product for an order N known at compile time (IOP 1: W = T v, 2: W = T' v; v := W), the
// sums held in registers.
template <int N> inline void vectra_fixed(const double* T, double* v, double* W, int IOP) {
    double x[N], w[N];
#pragma GCC unroll 6
    for (int i = 0; i < N; ++i) x[i] = v[i];
    if (IOP == 1) {
#pragma GCC unroll 6
        for (int i = 0; i < N; ++i) w[i] = 0.0;
#pragma GCC unroll 6
        for (int j = 0; j < N; ++j)
#pragma GCC unroll 6
            for (int i = 0; i < N; ++i) w[i] += x[j] * T[i + j * N];
    } else {
#pragma GCC unroll 6
        for (int i = 0; i < N; ++i) {
            double s = 0.0;
#pragma GCC unroll 6
            for (int k = 0; k < N; ++k) s += T[k + i * N] * x[k];
            w[i] = s;
        }
    }
#pragma GCC unroll 6
    for (int i = 0; i < N; ++i) v[i] = W[i] = w[i];
}
} // namespace kernel_detail

/// VECTRA(T, V, W, 3, 3, 1, IOP, ...) of a whole 3-vector, inline: V := T*V (IOP 1) or T^T*V (IOP 2),
/// W the same; the same products summed in the same order. Any other IOP leaves V and W as they are
/// (as VECTRA does); no error word (the dimensions are right by construction).
inline void vec3_turn(const double* T, // in   3 x 3 by columns
                      double* V,       // inout 3 values
                      double* W,       // out  3 values (a copy of the new V)
                      int IOP) {       // in   1 or 2
    if (IOP == 1 || IOP == 2) kernel_detail::vectra_fixed<3>(T, V, W, IOP);
}

/// RVNORM(V, 3, 1, IERR) inline: V(1..3) scaled by the reciprocal of its length, the squares summed
/// from 0 in index order; IERR -1 (V unchanged) for a zero length.
inline void vec3_unit(double* V,   // inout 3 values
                      int& IERR) { // out  0 or -1
    IERR = 0;
    double q = 0.0;
    for (int k = 0; k < 3; ++k) q += V[k] * V[k];
    const double div = std::sqrt(q);
    if (div == 0.0) {
        IERR = -1;
        return;
    }
    const double s = 1.0 / div;
    for (int k = 0; k < 3; ++k) V[k] *= s;
}

/// MATPRD(A, B, C, M, K, 1, 0) for orders known at compile time: C(i) := sum over k of A(i,k)*B(k),
/// each sum from 0 (or from C0(i) when given) in the order of k as MATPRD forms it. C must not
/// overlap A or B.
template <int M, int K>
inline void matvec_fixed(const double* A,              // in  M x K by columns
                         const double* B,              // in  K values
                         double* C,                    // out M values
                         const double* C0 = nullptr) { // in  M start values, or none (zeros)
    double c[M];
#pragma GCC unroll 12
    for (int i = 0; i < M; ++i) c[i] = C0 != nullptr ? C0[i] : 0.0;
    for (int k = 0; k < K; ++k) {
        const double b = B[k];
#pragma GCC unroll 12
        for (int i = 0; i < M; ++i) c[i] += b * A[i + k * M];
    }
#pragma GCC unroll 12
    for (int i = 0; i < M; ++i) C[i] = c[i];
}

} // namespace zerin
