// The dense generalized symmetric eigenproblem A x = lambda B x (B positive definite) by reduction to
// standard form: B = U'U (Cholesky), C = U^-T A U^-1, Householder tridiagonalisation of C, implicit QL
// on the tridiagonal matrix, back transformation through the reflections and x = U^-1 z. The
// projected problem of the subspace iteration with locking and its direct solution of small problems.
// Matrices are N x N by columns.
#pragma once

namespace zerin {

/// Eigenvalues (and B-normalised eigenvectors) of A x = lambda B x by Cholesky, Householder and QL.
void GENHQL(double* A,    // inout N x N, destroyed (lower triangle: the reflections)
            double* B,    // inout N x N, upper triangle replaced by the Cholesky factor U
            double* EV,   // out   N eigenvalues, ordered by IOP
            double* X,    // out   N x N eigenvectors, x'Bx = 1, only when NX = N
            double* WORK, // ws    2N reals
            double& TOL,  // inout diagonal-decay tolerance of the factorisation; < 0 becomes 1.0e-10
            int N,        // in    order
            int NX,       // in    vector switch: vectors when NX = N
            int IOP,      // in    ordering code (0 none)
            int LPU,      // in    message unit (messages only when > 0)
            int& IERR);   // out   0, -1 dimension, -2 B not pos. def., -3 B singular, -4 QL failed
/// Cholesky factorisation B = U'U in place in the upper triangle, column by column.
void FACHOL(double* B,   // inout N x N, upper triangle replaced by U
            double& TOL, // inout relative diagonal-decay tolerance; < 0 becomes 1.0e-10
            int N, int LPU,
            int& IERR); // out   0, -1 dimension, -2 not pos. def., -3 singular or nearly so
/// IOP >= 0: A := U^-T A for the M columns of A; IOP < 0 and M = N: A := A U^-1 (lower triangle,
/// mirrored). Assumes a valid factor U.
void FACFWD(const double* U, double* A, int N, int M, int IOP);
/// Householder tridiagonalisation of the symmetric C (lower triangle): D the diagonal, E(2..N) the
/// subdiagonal of T (E(1) = 0); the reflection vectors stay below the diagonal of C, whose diagonal
/// is restored.
void HOUTRI(double* C, double* D, double* E, double* W, int N);
/// IOP >= 0: X := U^-1 X for the M columns; IOP < 0 and M = N: the lower triangle of U^-1 X,
/// mirrored. Assumes a valid factor U.
void FACBAK(const double* U, double* X, int N, int M, int IOP);

} // namespace zerin
