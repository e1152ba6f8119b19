// Drift-ice loads: one circular floe of given diameter and thickness drifts horizontally and
// crushes against the beam elements it meets. For each beam the contact with the floe is found,
// the pressure models turn it into a line load, the loads are returned as increments against the
// previous evaluation's totals (TICELOTO), and the floe is advanced by one time increment under the
// force of the structure and the water drag.
//
// Ice record ICEREC (ICEREC[k-1] = word k): 2 material row, 4 shape (1 circular), 5-7 initial
// centre, 8 floe diameter, 9 thickness, 11-13 free drift, 14 floe mass, 15 the ice element (its
// first node carries the floe's displacement), 16 drag and 17 shear coefficient, 21-23 current
// centre, 24-26 current velocity, 27-29 further motion words, 30-35 force and moment of the
// structure on the floe. Element ice blocks: see loads/mass/ice_pressure.hpp.
#pragma once

#include <cstdint>

namespace zerin {

/// Whether P lies inside the circle of the floe of centre C and diameter DICE (horizontal
/// distance below DICE/2); PEN = DICE/2 - that distance, PEN2 = 0.
void Ice_NodeInFloe(const double* C, double DICE, const double* P, double& PEN, double& PEN2, int& INSIDE,
                    int LUNIT, int& IERR);

/// Inclination THETA (0 .. pi) of the element X(6) in the vertical plane of the floe's motion VICE;
/// a floe without horizontal motion: "*** ERROR IN LOA_3013 ***", IERR = -1.
void LOA_3013(const double* C, double DICE, double H, const double* X, double* E, const double* VICE,
              double& THETA, int LUNIT, int& IERR);

/// Contact geometry of the element X(6) with the floe (centre C, diameter DICE, thickness H, motion
/// VICE): block words 1, 2, 4, 8-12, 17, 31, 32 of the element's block E.
void LOA_3011(const double* C, double DICE, double H, const double* X, double* E, const double* VICE,
              int LUNIT, int& IERR);

/// Contact of element IEL (ends X) with the floe: clears block words 2-20, word 3 = RINV, fills the
/// contact words; HIT = 1 (in contact now or before), -1 (crossing without touching) or 0.
void LOA_3010(int IEL, const double* ICEREC, const double* X, int MxElIce, double* ELICEHIT, double RINV,
              int& HIT, int LUNIT, int& IERR);

/// Force of the structure on the floe (words 30-35) and, when an element touches it, the new floe
/// velocity from that force and the water drag over DT. A floe mass <= 0 with an element in
/// contact is an error naming it.
void Ice_FloeMotion(int NEL, double* ICEREC, double DT, int MxElIce, const double* ELICEHIT, int LUNIT,
                    int& IERR);

/// Advances the floe by DT: new velocity (Ice_FloeMotion), the ice element's first node drifts by
/// velocity x DT in U, and the current centre follows that node's displacement.
void LOA_3030(double* ICEREC, const double* ELICEHIT, int MxElIce, int NEL, const int* MNPC,
              const int* MPMNPC, double* U, double DT, int LUNIT, int& IERR);

/// Restores the floe's initial state: the ice node's displacement 0, centre and velocity the initial
/// ones, words 27-35 zero, every element block cleared.
void IceMax_Zero(double* ICEREC, double* ELICEHIT, int MxElIce, int NEL, const int* MNPC, const int* MPMNPC,
                 double* U, int LUNIT, int& IERR);
/// IceMax_Zero on the model's arrays (first ice record of TICELOAD).
void IceMax_Zero(std::int32_t* IW, double* RW, int LUNIT, int& IERR);

/// Ice loads of one load case at TIME (previous evaluation at TPREV): FNOD (6 NNP) and FELM (6 NEL)
/// receive the increments since the previous evaluation; the floe advances once. ICEREC the first
/// ice record (nullptr: the model's TICELOAD); LIST the case's NREC record positions. IDYN >= 1 in
/// a dynamic step. A failure writes "*** ERROR IN Load_Ice  ***" and decrements IERR.
void Load_Ice(std::int32_t* IW, double* RW, const double* ICEREC, const int* LIST, int NREC, double* FNOD,
              double* FELM, int NNP, int NEL, double TPREV, double TIME, int IDYN, int LUNIT, int& IERR);

} // namespace zerin
