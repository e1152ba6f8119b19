// The dense generalized symmetric eigenproblem A x = lambda B x (B positive definite) by generalized
// Jacobi rotations that diagonalise A and B together: the projected problem of the skyline subspace
// iteration and its direct solution of problems of at most 6 equations.
#pragma once

namespace zerin {

/// Eigenvalues (and B-orthonormal eigenvectors) of A x = lambda B x by generalized Jacobi sweeps.
void GENJAC(double* A,    // inout N x N by columns, upper triangle read; nearly diagonal on return
            double* B,    // inout N x N by columns, upper triangle read; nearly the identity on return
            double* EV,   // out   N eigenvalues (scale factors after a failure)
            double* X,    // out   N x N eigenvectors, X'BX = I, only when NX = N
            double& RTOL, // inout convergence tolerance; below 10**-15 replaced by 10**-12
            int N,        // in    order, 1 to 1000
            int NX,       // in    vector switch: vectors when NX = N
            int IOP,      // in    ordering code of the result (0 none)
            int LPU,      // in    message unit (messages only when > 0)
            int& IERR);   // out   0, -1 dimension, -2 breakdown (B not pos. def.), -3 not converged

} // namespace zerin
