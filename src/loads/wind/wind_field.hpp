// Line loads at a section point under a pre-generated wind field (type-20 wind record): the mean
// wind with its power-law profile and ramp, and the load-history factor of the record.
#pragma once

namespace zerin {

/// Line force Q and line moment X (global) at end K of element IEL at P (velocity V, acceleration A,
/// 6 each; X(1) the twist on entry) from the type-20 record WREC; COEF the element's coefficient
/// record, TROT its transformation. Elements without wind parameters are listed on unit 94 (the
/// caller opens it). Errors are listed and decrement IERR.
void LOAD20(double TPREV, double TIME, double* WREC, const double* P, const double* V, const double* A,
            double* X, int IEL, int K, const double* COEF, const double* TROT, double* Q, int LUNIT,
            int& IERR);
/// Load-history factor at T of the N (time, factor) pairs TAB.
double WindHistFactor(double T, const double* TAB, int N);

} // namespace zerin
