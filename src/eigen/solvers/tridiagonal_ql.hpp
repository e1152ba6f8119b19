// Eigenvalues (and eigenvectors) of a symmetric tridiagonal matrix by the implicit QL method with
// one shift per iteration, and the ordering of a real vector by one of four codes.
//
// The tridiagonal matrix of order N: diagonal D(1..N) and E(1..N), where E(i), i >= 2, couples rows
// i-1 and i (E(1) is not used). Both are overwritten: D receives the eigenvalues in the order in which
// they converged, E is destroyed. Error word: 0, or -l when eigenvalue l did not converge within 30
// iterations (D(1..l-1) are then eigenvalues, the rest partial).
// Ordering codes: 1 ascending, 2 ascending absolute value, 3 descending, 4 descending absolute value.
#pragma once

namespace zerin {

/// Eigenvalues of a symmetric tridiagonal matrix by implicit QL.
void QLS3D(double* D, // inout diagonal in, eigenvalues out, N
           double* E, // inout coupling terms in E(2..N), destroyed, N
           int N,     // in    order, at least 1
           int LPU,   // in    message unit (messages only when > 0)
           int& IERR);
/// Eigenvalues and orthonormal eigenvectors of a symmetric tridiagonal matrix by implicit QL.
void QLS3DV(double* D, // inout diagonal in, eigenvalues out, N
            double* E, // inout coupling terms in E(2..N), destroyed, N
            double* Z, // out   eigenvectors N x N by columns, column j belonging to D(j)
            int N,     // in    order, at least 1
            int LPU,   // in    message unit (messages only when > 0)
            int& IERR);
/// Orders V(1..N) in place by the ordering code (selection sort; other codes leave V as it is).
void RVSORT(double* V, int N, int IOP);
/// Index (I..N) of the extreme element of V(I..N) by the ordering code, the first one on ties; I when
/// I = N, 0 when I > N or the code is not 1 to 4.
int IXEXTR(const double* V, int I, int N, int IOP);

} // namespace zerin
