// The SKY solver family: a symmetric matrix in profile (skyline) storage, its LDL' factorisation
// with partial elimination for static condensation, its Cholesky factorisation, products with the
// matrix and its factors, and the operator of the skyline Lanczos eigen solver.
//
// Profile storage of order NEQ: MSKY(j) is the 1-based position of the diagonal of column j in the
// real array; column j holds rows top(j) = j - h(j) + 1 to j, h(j) = MSKY(j) - MSKY(j-1), and entry
// (i, j) stands at MSKY(j) - (j - i). MSKY(1) = 1. Vectors are NEQ by NRHS, column after column.
// Error words: 0 success, -1 illegal parameters, -2 (FACSKY -4) incorrect MSKY, and the pivot codes
// of each routine. Messages go to the listing unit LPU only when LPU > 0. Nothing here allocates.
#pragma once

namespace zerin {

/// The trailing equations NEQ1 + 1 .. NEQ of a profile matrix whose leading NEQ1 equations SKYSOL
/// has factorised alone (NEQ = NEQ1): their columns as the factorisation of all NEQ equations leaves
/// them (the condensed matrix), the same bits. Returns 0, -1 for NEQ1 outside 1 .. NEQ, or the code
/// SKYSOL gives a trailing column it refuses (-2 a bad profile pointer, -3 a lone zero diagonal).
int SKYCND(double* A,       // inout profile matrix, its leading NEQ1 equations factorised
           const int* MSKY, // in    diagonal positions, NEQ words, 1-based, in items of double
           int NEQ,         // in    equations
           int NEQ1);       // in    leading equations already factorised
/// LDL' factorisation, forward reduction and/or back substitution of a profile matrix (IFLAG 1-6).
void SKYSOL(double* A,       // inout profile matrix, replaced by its factor at jobs 1 to 3
            double* B,       // inout right-hand sides NEQ x NRHS, replaced by reduced/solved vectors
            const int* MSKY, // in    diagonal positions, NEQ words, 1-based, in items of double
            double EPS,      // in    stability tolerance of the pivots
            int NEQ,         // in    number of equations
            int NEQ1,        // in    leading equations to eliminate (NEQ for a full solve)
            int NRHS,        // in    number of right-hand sides
            int LPU,         // in    listing unit
            int IFLAG,       // in    1 fact., 2 fact.+fwd, 3 fact.+fwd+back, 4 fwd+back, 5 fwd, 6 back
            int& NNEG,       // out   negative pivots (jobs 1-3), or the failing equation (codes -2..-4)
            int& IERR);      // out   0, -1 parameters, -2 MSKY, -3 zero pivot, -4 stability test
/// Product of a profile (or diagonal) matrix with N vectors, stored into C by IFLAG.
void PRESKY(const double* A, // in    profile matrix (KSA >= 1) or diagonal vector (KSA < 1)
            const double* B, // in    vectors M x N
            double* C,       // inout result vectors M x N (untouched for IFLAG 88)
            double* W,       // ws    one vector of M; holds the product for IFLAG 88
            const int* MSKY, // in    diagonal positions, M words
            int M, int N,    // in    order and number of vectors
            int KSA,         // in    storage kind: < 1 diagonal vector, >= 1 profile
            int IFLAG,       // in    1 C=AB, -1 C=-AB, 2 C+=AB, -2 C-=AB, 88 (N = 1) product in W
            int LPU,         // in    listing unit
            int& IERR);      // out   0, -1 parameters, -2 MSKY
/// Cholesky factorisation A = U'U in place.
void FACSKY(double* A,       // inout profile matrix, replaced by U
            const int* MSKY, // in    diagonal positions, NEQ words
            double EPS,      // in    relative tolerance of the reduced diagonal
            int NEQ,         // in    number of equations
            int LPU,         // in    listing unit
            int& IEQ,        // out   failing equation, 0 on success
            int& IERR);      // out   0, -1 NEQ, -2 not pos. def., -3 singular, -4 MSKY
/// Solves U x = b in place for NRHS right-hand sides; assumes a valid Cholesky factor.
void SKYBAK(const double* U, double* B, const int* MSKY, int NEQ, int NRHS);
/// Solves U' y = b in place for NRHS right-hand sides; assumes a valid Cholesky factor.
void SKYFWD(const double* U, double* B, const int* MSKY, int NEQ, int NRHS);
/// Product of a Cholesky factor (or its transpose) with N vectors.
void TSKYMB(const double* U, // in    profile factor (KSA >= 1, M > 1) or diagonal vector
            const double* B, // in    vectors M x N
            double* C,       // out   result vectors (untouched for IFLAG 11/22 with N = 1)
            double* W,       // ws    one vector of M, distinct from B; the product for 11/22, N = 1
            const int* MSKY, // in    diagonal positions, M words
            int M, int N,    // in    order and number of vectors
            int KSA,         // in    storage kind: < 1 diagonal vector, >= 1 profile
            int IFLAG,       // in    1 or 11: W = U B; 2 or 22: W = U'B
            int LPU,         // in    listing unit
            int& IERR);      // out   0, -1 parameters, -2 MSKY
/// Operator of the skyline Lanczos eigen solver on one vector (IFLAG 1-6, see skyline_solver.cpp).
void SPSMM(double* A,        // in    LDL' factor (IFLAG 1-4) or Cholesky factor (5-6) of the stiffness
           const double* B,  // in    mass data: Cholesky factor (1-4) or matrix (5-6); diagonal if |KSB|=2
           double* X,        // inout input vector, NEQ
           double* Y,        // out   output vector, NEQ (IFLAG 2, 4, 6)
           double* W,        // ws    work vector, NEQ
           const int* MSKY,  // in    diagonal positions, NEQ words
           int NEQ,          // in    order
           int KSA, int KSB, // in   storage kinds of A and B
           int IFLAG,        // in    operation
           int LPU,          // in    listing unit
           int& IERR);       // out   0, -1 illegal parameters, or the callee's code

} // namespace zerin
