// Two routines of the equilibrium loop for elements outside the classic paths: the "**Update**" of
// every X-path element after the state update of a pass (events, spring fractures, stored internal
// forces, the equilibrium-correction factor), and the repair of the system matrix at nodes whose
// elements have all fractured.
#pragma once

#include <cstdint>

namespace zerin {

/// The equilibrium-correction factor of the next pass: 1 / DRMIN (1 for |DRMIN| <= 1e-20),
/// clamped to [EQCMIN, EQCMAX].
double eq_correction_factor(double DRMIN, double EQCMIN, double EQCMAX);
/// Sends "**Update**" to every active X-path element, appends the events they report, counts
/// spring fractures, refreshes TFLE of the elements that return their forces, and stores the
/// factor as EqCorFac. A failure writes "*** ERROR IN X_ELEM ***", IERR -1.
void X_ELEM(std::int32_t* IW, double* RW, int& NEVENT, int* MEVENT, double DRMIN, int ITER, int LPU,
            int& IERR);
/// At every node whose elements have all fractured: 1.0 on the diagonal of each free equation
/// (skyline or sparse storage), and its loads, solution and reactions cleared.
void FRSING(int NNP, int NEL, const int* MFRACT, const int* MELNP, const int* MNELNP, int MXELNP,
            const int* MNPEX, const int* MADOF, const int* MEQN, const int* MSOL, double* TK, double* DR,
            double* DR2, double* R, double* DRNO, double* RNO, double* REAC, double* DREAC, const int* NBOUN,
            int ISOLVR, int LPU, int& IERR);

} // namespace zerin
