// Small routines that the eigen solvers share: pseudo-random vectors, start vectors from the ratios of
// the diagonals of the two matrices, the ordering of eigenvalues with their vectors, the count of zero
// and negative diagonal elements of the second matrix, and the expansion of a skyline or diagonal
// matrix into a full one. None of them reports an error.
//
// A set of vectors is N x M by columns. A stored matrix is a skyline matrix (diagonal positions MSKY)
// or a sparse matrix of the sparse solver, whole (its NEQ leading words included), with the diagonal
// positions of its rows in MDIAG; storage code KSB 1 means stored like that, 2 means N diagonal values.
// Ordering codes: 1 ascending, 2 ascending absolute value, 3 descending, 4 descending absolute value.
#pragma once

#include <cstddef>

namespace zerin {

/// 1-based column-major view of an N x N matrix.
template <class T> struct Square {
    T* p;
    std::ptrdiff_t n;
    T& operator()(std::ptrdiff_t r, std::ptrdiff_t c) const { return p[(c - 1) * n + (r - 1)]; }
};

/// Problems up to this order are solved directly by the subspace solvers.
inline constexpr int kDirectOrder = 6;

/// The seed from which every call of a subspace solver draws its pseudo-random vectors.
inline constexpr double kEigenSeed = 0.1234567891234567;

/// Fills V(1..N) with pseudo-random values in (-0.5, 0.5]; the last value becomes the seed.
void RANVEC(double* V,    // out   N values
            double& SEED, // inout seed, continued from call to call (unchanged when N < 1)
            int N);
/// NIV start vectors: all ones, unit vectors at the rows of largest |B/A| diagonal ratio, and a
/// pseudo-random last vector (the only one when NIV = 1).
void STARTV(const double* A,  // in    first matrix, stored (diagonal through MDIAG)
            const double* B,  // in    second matrix, stored (KSB 1) or diagonal (KSB 2)
            double* X,        // out   N x NIV start vectors
            double* W,        // ws    N reals
            const int* MDIAG, // in    diagonal positions of the stored matrices, N words
            double& SEED,     // inout random seed
            int N, int NIV, int KSB);
/// Orders the first min(NS, M) of the M eigenvalues EV by the code and moves the columns of X along.
void EIGSRT(double* EV, // inout M eigenvalues
            double* X,  // inout N x M vectors
            int N, int M, int NS, int IOP);
/// Counts the zero (NZ) and, as a negative number, the negative (NNEG) diagonal elements of B.
/// (NZ: the name NZERO is a macro of the C library's limits.)
void BDIAGC(const double* B, const int* MDIAG, int N, int KSB, int& NZ, int& NNEG);
/// F := the full N x N symmetric matrix of S: diagonal values (KS = 2) or skyline storage (else;
/// assumes MSKY(1) = 1 and column heights from 1 to the column number).
void SKYFUL(const double* S, const int* MSKY, double* F, int N, int KS);

} // namespace zerin
