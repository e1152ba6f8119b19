// Products with a matrix in the sparse solver's storage (symmetric matrix, lower factor, or a
// diagonal), its expansion into a full array, and the operator of the sparse Lanczos eigen solver.
// A sparse matrix argument is passed from its first factor entry, SM(NEQ+1); a diagonal (flag < 1)
// as NEQ reals. Vectors have a leading dimension N >= NEQ = MSPAR(8), in equation order.
#pragma once

namespace zerin {

/// W := s*A*x for M columns of X (s the sign of IOPT); +-1 Y := W, +-2 Y += W, 88 (M = 1) W only.
void SPRPRM(const double* A, // in    sparse symmetric matrix (KSA >= 1) or diagonal (KSA < 1)
            const double* X, // in    vectors N x M
            double* Y,       // inout result vectors N x M (may be X for IOPT +-1)
            double* W,       // ws    N reals; the product for IOPT 88
            int* MSPAR, const int* MTREES, const int* MSIFA,
            int N,               // in    leading dimension, at least NEQ
            int M,               // in    number of vectors
            int KSA,             // in    diagonal flag
            int IOPT,            // in    1, -1, 2, -2, or 88 with M = 1
            int LPU, int& IERR); // out 0, -1 stale, -2 option, -3 N < NEQ
/// W := L'x (IOPT 1, 11) or L x (2, 22) with the stored lower triangle L; 1, 2 copy W to Y.
void SPRTMM(const double* A, const double* X, double* Y, double* W, int* MSPAR, const int* MTREES,
            const int* MSIFA, int N, int M, int KSA, int IOPT, int LPU, int& IERR);
/// Full N x N array F of the sparse matrix (KSA 1) or of a diagonal of NEQ reals (KSA 2).
void SPRCNV(const double* A, double* F, int* MSPAR, const int* MTREES, const int* MSIFA, int N, int KSA,
            int LPU, int& IERR);
/// Lanczos operator on one vector (IFLAG 1-6 as SPSMM) with a factor of SPRFC1 (KSA 2) or SPRFC2 (KSA 3).
void SPRSMM(const double* A, // in    factorised matrix with its NEQ leading words
            const double* B, // in    diagonal (|KSB| = 2) or sparse storage with NEQ leading words
            double* X,       // inout input vector, N
            double* Y,       // out   output vector, N (IFLAG 2, 4, 6)
            double* W,       // ws    N reals
            int* MSPAR, const int* MTREES, const int* MSIFA,
            int* IWORK, // ws    integer work of the substitutions
            int N, int KSA, int KSB, int IFLAG, int LPU,
            int& IERR); // out 0, -1 illegal parameters, or the callee's code

} // namespace zerin
