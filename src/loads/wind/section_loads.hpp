// Aerodynamic line loads at a section point of a beam member from the member's angle-dependent
// coefficient tables: the inflow angle in the cross-section plane, the four coefficients at it, and
// the line force and moment (with the blade-element record update of a rotor blade).
#pragma once

namespace zerin {

/// Value Y and slope DY (per radian) at angle A (degrees) of a table of N (angle, value) pairs.
void interp(double A, const double* TAB, int N, double& Y, double& DY);
/// VL := T*V (local components) and the inflow angle ALPHA (degrees) in the local y-z plane, from -y
/// towards +z, folded into [-180, 180].
void LOA_2011(const double* V, const double* T, double* VL, double& ALPHA, int LUNIT, int& IERR);
/// Coefficients C1..C4 (Ct, Cd, Cl, Cm) of the coefficient record COEF at ALPHA (degrees), slopes DC
/// per radian.
void LOA_2013(double ALPHA, const double* COEF, double* C, double* DC, int LUNIT, int& IERR);
/// Line force F and moment M (global) at section point K (1 or 2) of a member in the wind VW (global)
/// moving with VS; B the blade-element number (0 for a plain member). IERR := -1 on failure.
void LOA_2010(const double* VW, const double* VS, const double* T, const double* COEF, double* F, double* M,
              double TPREV, double TIME, double RHO, double* TBLADE, const int* MPTBLADE, int B,
              const int* MBLADE, const int* MPMBLADE, const double* UL, int IDYNST, int K,
              const double* SYRUP, int LUNIT, int& IERR);

} // namespace zerin
