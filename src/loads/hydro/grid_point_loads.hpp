// Member loads at a point of a sea taken from a grid wave file: the regular waves of the step give the
// background, the grid's elevation and node kinematics replace them wherever the grid acts.
#pragma once

namespace zerin {

/// Force per unit length F (global axes) at point X of a member in the grid wave of the first listed
/// record of WALOPR, with the regular records (types 1, 2, 4) of LIST as background. H is the
/// element's hydrodynamic vector (as the regular-wave point routines use it); C the current at the
/// point (6 words). A failing callee writes "*** ERROR IN LOAD09 ***" and decrements IERR.
void LOAD09(double TIME, const double* WALOPR, const int* LIST, int NLIST, const double* X, const double* VS,
            const double* AS, double* H, const double* T, const double* C, double* F, int LTO, int& IERR);

} // namespace zerin
