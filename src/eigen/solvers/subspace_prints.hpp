// Prints and messages of the subspace-iteration eigen solvers: banners, iteration tables, summaries
// and the numbered error messages of SSSIT, MSSIT and SPRSIT. Everything is written only when the
// unit is > 0; the message routines set the error word whether or not they print.
#pragma once

namespace zerin {

/// Banner of SSSIT: call parameters as given (before defaults), average bandwidth MSKY(N)/N.
void SSSINP(const int* MSKY, // in    diagonal positions, N words (N >= 1)
            const int* MIP,  // in    the 5 control values
            double SHIFT, int N, int NEVAL, int NIV, int LPU);
/// Iteration table of SSSIT (with the iteration head when IHEAD > 0).
void SSSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD);
/// Summary of SSSIT: counts, tolerances and the eigenvalue table.
void SSSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU);
/// Numbered message of SSSIT; sets IERR by the code (1 warning, 11-15 -1, 21 -2, 22 -3, 23 -4, 24 -5,
/// 25 -6, 26 -5 (no finite eigenvalue), 30 -5).
void SSSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR);

/// Banner of MSSIT (MIP has 6 values; the locking line when MIP(6) = 1).
void MSSINP(const int* MSKY, const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU);
/// Iteration table of MSSIT.
void MSSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD);
/// Summary of MSSIT.
void MSSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU);
/// Numbered message of MSSIT; IERR by the code (1 warning, 11-15 -1, 20 unchanged, 21 -2, 22 -3,
/// 23 -4, 24 -5, 25 -6, 26 -7, 27 -3, 28 -5, 30 -5).
void MSSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR);

/// Banner of SPRSIT: NSTORED the stored words of A (MSPAR(16) + MSPAR(8)).
void SPSINP(int NSTORED, const int* MIP, double SHIFT, int N, int NEVAL, int NIV, int LPU);
/// Iteration table of SPRSIT.
void SPSITP(const double* EVL, const double* EVERR, double TOL, int M, int ITER, int NACC, int LPU,
            int IHEAD);
/// Summary of SPRSIT.
void SPSOUT(const double* EVL, const double* EVERR, const double* RTOL, const int* INFO, int NIV, int LPU);
/// Numbered message of SPRSIT; codes as MSSERR.
void SPSERR(int CODE, int I1, int I2, int I3, int LPU, int& IERR);

} // namespace zerin
