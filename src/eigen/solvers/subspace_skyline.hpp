// The lowest eigenpairs (or those nearest to a shift) of A x = lambda B x by standard subspace
// iteration, A in skyline storage, B skyline with A's profile or diagonal; problems of at most 6
// equations are solved directly by generalized Jacobi. The buckling-mode and bifurcation analyses
// call it with the tangent stiffness.
//
// Control values MIP (5): (1) KSA 1 = A is shifted and factorised here, -1 = A holds the LDL' factor
// already; (2) KSB 1 = B skyline, 2 = B diagonal; (3) start vectors: |code| 1 pseudo-random, 2 from
// the diagonal ratios (pseudo-random when KSA = -1), other = the caller's X; a negative code replaces
// the last vector by a new random one after every iteration that did not converge (NIV > 2);
// (4) maximum number of iterations (<= 0: 15); (5) 2 = B positive definite, other = only A - shift*B
// (when A - shift*B has negative pivots and no diagonal element of B is zero or negative, the
// projected problem is solved in the direct form all the same). The iteration vectors are made
// orthonormal after every solve, so that a nearly singular A - shift*B does not make them parallel.
// INFO (4, out): accepted eigenvalues, eigenvalues below the shift, zero diagonal elements of B,
// iterations. RTOL (3, inout): eigenvalue, factorisation and projected-problem tolerances, defaults
// (10**-10, 10**-10, 10**-12) written back for values <= 0.
// WORK: max(NIV*(N+NIV), 3*NIV**2 + N) reals on the iterative path, 114 on the direct one.
// Error word: 0, 1 (fewer than NEVAL accepted), -1 input, -2 factorisation, -3 B negative definite,
// -4 product or substitution, -5 projected or direct solution / no finite eigenvalue, -6 nothing
// accepted.
#pragma once

namespace zerin {

/// Lowest eigenpairs of a skyline pencil by subspace iteration (direct solution up to 6 equations).
void SSSIT(double* A,       // inout skyline matrix; left as the LDL' factor of A - shift*B (KSA = 1)
           const double* B, // in    skyline matrix (KSB 1) or N diagonal values (KSB 2)
           double* RTOL,    // inout 3 tolerances
           const int* MSKY, // in    diagonal positions, N words
           const int* MIP,  // in    5 control values
           int* INFO,       // out   4 counts
           double* EVL,     // out   NIV eigenvalues, by increasing distance from the shift
           double* EVERR,   // out   NIV relative changes in the last iteration
           double* X,       // inout N x NIV vectors (start vectors in when MIP(3) asks for them)
           double* WORK,    // ws    see above
           double& SHIFT,   // inout shift; 0 on return when KSA = -1 on the iterative path
           int N, int NEVAL, int NIV,
           int LPU,    // in    output unit
           int IPSW,   // in    < 0 silent, 0 messages only, 1 banner and summary, >= 2 every iteration
           int& IERR); // out
/// Direct solution of a skyline pencil of order N <= 6 (full AF, BF of 36 words, EV 6, XF 36).
void SKYJAC(const double* A, const double* B, const int* MSKY, double* AF, double* BF, double* EV, double* XF,
            double& TOL, // inout projected-problem tolerance of GENJAC
            int N, int KSB,
            int IPD,    // in    2: B positive definite; else the inverse problem is solved
            int IOP,    // in    ordering code
            int LPU,    // in    message unit
            int& NFIN,  // out   number of finite eigenvalues
            int& IERR); // out   0, GENJAC's code, -4 B negative definite, -5 no finite eigenvalue
/// A := A - SHIFT*B and its LDL' factorisation; NNEG the negative pivots (eigenvalues below SHIFT).
void SHFSKY(double* A, const double* B, const int* MSKY, double EPS, double SHIFT, int N, int KSB, int LPU,
            int& NNEG, int& IERR); // out 0, SKYSOL's code, -5 storage code of B
/// C(M,M) op X'Y (IOP 0 store, > 0 add, < 0 subtract) for X, Y of N x M; one triangle computed.
void PRJXTY(const double* X, const double* Y, double* C, int N, int M, int IOP);
/// C(M,M) := X'SX, S skyline (KS >= 1) or diagonal; W work of N reals.
void SKYTRA(const double* S, const double* X, double* C, double* W, const int* MSKY, int N, int M, int KS,
            int LPU, int& IERR); // out 0, -1 dimensions, -2 MSKY

} // namespace zerin
