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

/// What a Lanczos solution is asked and where it puts its answer (the caller's arrays).
struct LanczosRun {
    double* RTOL = nullptr;   // inout 2 tolerances (eigenvalue, diagonal decay); <= 0 take 10**-10
    const int* MIP = nullptr; // in    6 control values (not changed)
    int* INFO = nullptr;      // out   10 counts
    double* EVL = nullptr;    // out   MAXLAN eigenvalues, closest to the shift first
    double* EVERR = nullptr;  // out   MAXLAN: of the pairs returned the relative residual, of the other
                              //       values the change between the last two solutions
    double* X = nullptr;      // out   N x MAXLAN Lanczos vectors; the first INFO(5) are eigenvectors
    double* V = nullptr;      // inout 2N work; its first N values the caller's start vector
    double* RWORK = nullptr;  // ws    reals (see above)
    int* IWORK = nullptr;     // ws    integers (see above)
    double* SHIFT = nullptr;  // inout shift; 0 when negligible
    int N = 0, NEVAL = 0, NEVEC = 0, MAXLAN = 0;
    int LPU = 0;  // listing unit
    int IPSW = 0; // < 0 silent, 0 messages, 1 input and final blocks, 2 steps, 3 solutions, 4 T
};

/// Truncated Lanczos eigen solver for a skyline pencil: A the skyline matrix (its factor on return
/// when KSA was 1), B a skyline matrix with A's profile or N diagonal values (its factor with KPD 2),
/// MSKY the diagonal positions (N words).
void LANCZ2(double* A, double* B, const int* MSKY, const LanczosRun& R, int& IERR);
/// Truncated Lanczos eigen solver for a pencil in the sparse solver's storage (A, and a sparse B, as
/// whole matrix arrays with their N leading words).
void SPRLAN(double* A, double* B, int* MSPAR, const int* MTREES, const int* MSIFA, const LanczosRun& R,
            int& IERR);

/// Numbered message of LANCZ2 (codes 1-3 warnings, 11-32 errors); sets IERR by the code.
void LANERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR);
/// Numbered message of SPRLAN (LANCZ2's codes, its own 19, and 20 and 27).
void SPLERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR);

} // namespace zerin
