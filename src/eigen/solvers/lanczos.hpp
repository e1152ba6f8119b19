// The eigenvalues of A x = lambda B x closest to a shift, and their B-normalised eigenvectors, by a
// truncated Lanczos recursion on the shift-and-invert operator: LANCZ2 for a skyline pencil, SPRLAN
// for a pencil in the storage of the sparse solver. The natural-mode analysis calls them.
//
// Control values MIP (6): (1) KSA 1 = A is shifted and factorised here, 2 = A holds the LDL' factor
// of A - shift*B, 3 = its Cholesky factor; (2) KSB 1 = B stored like A, 2 = B diagonal, -1 = B holds
// its Cholesky factor, -2 = B holds the square roots of its diagonal; (3) start vector |KSR| 1
// pseudo-random, 2 the diagonal of B, 3 all ones, other = the caller's vector in V, KSR > 0 applies
// the operator once to it; (4) reorthogonalization 1 or 2 full (passes per step), 0 none, -1
// partial, -2 periodic; (5) KEX, Lanczos steps between tridiagonal solutions (1..5); (6) KPD 1 =
// Cholesky of A - shift*B (positive definite), 2 = LDL' of A - shift*B and Cholesky of B.
// INFO (10, out): good eigenvalues, acceptable ones, Lanczos steps, eigenvalues below the shift,
// eigenvectors returned, zero diagonal elements of B, tridiagonal solutions, reorthogonalized vectors,
// dot products of the reorthogonalization, restarts.
// RWORK: MAXLAN*(MAXLAN + 7) reals (SPRLAN: also the real work of the sparse factorisations, used
// first); IWORK: 2*MAXLAN acceptance marks (SPRLAN: followed by the integer work of the operator, and
// at least N, the factorisations' integer work and the diagonal positions).
// Error word: 0, 1 warning, -1 input, -2 factorisation of A, -3 of B, -4 no finite eigenvalue (N = 1),
// -5 operator, -6 tridiagonal solution, -7 eigenvector recovery, -8 breakdown, -9 nothing accepted.
#pragma once

namespace zerin {

/// Truncated Lanczos eigen solver for a skyline pencil.
void LANCZ2(double* A,       // inout skyline matrix; its factor on return when KSA was 1
            double* B,       // inout skyline matrix with A's profile or N diagonal values; its factor (KPD 2)
            double* RTOL,    // inout 2 tolerances (eigenvalue, diagonal decay); <= 0 take 10**-10
            const int* MSKY, // in    diagonal positions, N words
            const int* MIP,  // in    6 control values (not changed)
            int* INFO,       // out   10 counts
            double* EVL,     // out   MAXLAN eigenvalues, closest to the shift first
            double* EVERR,   // out   MAXLAN: of the pairs returned the relative residual, of
                             //       the other values the change between the last two solutions
            double* X,       // out   N x MAXLAN Lanczos vectors; the first INFO(5) are eigenvectors
            double* V,       // inout 2N work; its first N values the caller's start vector
            double* RWORK,   // ws    MAXLAN*(MAXLAN + 7) reals
            int* IWORK,      // ws    2*MAXLAN integers
            double& SHIFT,   // inout shift; 0 when negligible
            int N, int NEVAL, int NEVEC, int MAXLAN,
            int LPU,    // in    listing unit
            int IPSW,   // in    < 0 silent, 0 messages, 1 input and final blocks, 2 steps, 3 solutions, 4 T
            int& IERR); // out
/// Truncated Lanczos eigen solver for a pencil in the sparse solver's storage (A, and a sparse B, as
/// whole matrix arrays with their N leading words).
void SPRLAN(double* A, double* B, double* RTOL, int* MSPAR, const int* MTREES, const int* MSIFA,
            const int* MIP, int* INFO, double* EVL, double* EVERR, double* X, double* V, double* RWORK,
            int* IWORK, double& SHIFT, int N, int NEVAL, int NEVEC, int MAXLAN, int LPU, int IPSW, int& IERR);

/// Numbered message of LANCZ2 (codes 1-3 warnings, 11-32 errors); sets IERR by the code.
void LANERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR);
/// Numbered message of SPRLAN (LANCZ2's codes, its own 19, and 20 and 27).
void SPLERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR);

} // namespace zerin
