// Solver front end: every factorisation, solution, assembly and product with the system matrix goes
// through these routines, which dispatch on the solver word ISOLVR (0 none, 1 skyline, 2 sparse).
// Messages go to the listing unit LPU (nothing for LPU < 1); failures decrement the error word.
#pragma once

namespace zerin {

class SparsePlaces;

/// Most element dofs the element assembly takes (its equation list is a fixed work list).
inline constexpr int MXEDOF = 1000;

/// Factorises and/or solves the system (IFLAG 1-6), then computes the pivot statistics.
void MSOLVE(int ISOLVR,     // in    solver word
            int IFLAG,      // in    1 fact., 2 fact.+fwd, 3 fact.+fwd+back, 4 fwd+back, 5 fwd, 6 back
            int* MSOL,      // inout solver integer data (skyline: MSKY)
            int& IEQERR,    // out   after an error: 0 or the magnitude of the failing equation
            double* A,      // inout system matrix, replaced by its factor at jobs 1 to 3
            double* B,      // inout right-hand sides NEQ x NRHS
            double* SCRA,   // ws    real scratch of MSOLSC words (sparse solver)
            double EPS,     // in    stability tolerance of the pivots
            int NEQ,        // in    number of equations
            int NEQ1,       // in    equations to eliminate (skyline condensation)
            int NRHS,       // in    number of right-hand sides
            int& NNEG,      // inout negative pivots after jobs 1 to 3
            double& PIVRAT, // out   smallest over largest pivot magnitude
            double& DETLOG, // out   sum of log10 of the pivot magnitudes
            int LPU,        // in    listing unit
            int& IERR);     // inout error word: decremented, or -2/-3/-4 for a bad skyline pivot
/// Length of the real scratch array MSOLVE needs; -9999 for an unknown solver word.
int MSOLSC(int ISOLVR, const int* MSOL);
/// Adds one element matrix (and its constrained-dof load terms) into the system matrix.
void MADDEM(int ISOLVR, const double* EM, const double* TTCC, const int* MPAR, const int* MADOF,
            const int* MEQN, const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ,
            int* MSOL,
            int IEL,                       // in    element number
            int NEDOF,                     // in    element dofs (at most MXEDOF)
            int LPU,                       // in    listing unit
            int NSV,                       // in    right-hand-side mode (see ADDEM)
            double* A,                     // inout system matrix
            double* B,                     // inout right-hand side(s)
            int& IERR,                     // inout error word
            SparsePlaces* KEPT = nullptr); // inout sparse solver: places kept between passes
/// Multiplies the stored system matrix with N vectors (IFLAG as PRESKY).
void MPRMLT(int ISOLVR, const double* A, const double* B, double* C, double* W, const int* MSOL, int M, int N,
            int KSA, int IFLAG, int LPU, int& IERR);
/// Lists the equations whose factorised pivot is below -1.0E-35.
void GETNND(int ISOLVR, const int* MSKY, const double* A, int NEQ,
            int& NNEG, // out count (untouched for solver word 0)
            int* LIST, // out equation numbers, up to NEQ words
            int LPU, int& IERR);
/// Pivot ratio and log10 determinant of a skyline LDL' factor (pivots at MSKY(i)); assumes NEQ >= 1.
void SKYDET(double& PIVRAT, double& DETLOG, const double* A, const int* MSKY, int NEQ, int LPU, int& IERR);
/// Pivot ratio and log10 determinant of a sparse factor (pivots in words 1..NEQ); assumes NEQ >= 1.
void SPRDET(double& PIVRAT, double& DETLOG, const double* A, int NEQ, int LPU, int& IERR);

} // namespace zerin
