// Magnets: two rings of nodes (rotor and stator of a direct-drive generator) coupled by a torque.
// Ring 1 receives tangential nodal forces that add up to the torque about its centre node, ring 2
// the opposite forces about its own. After every geometry update the smallest gap between the rings
// and the sector where it occurs are measured and magnet 1's values offered to the result channels.
//
// TMAGDAT block of magnet k at j = MPMAGDAT(k) (1-based, in doubles; integers held as reals):
// j type (11 = magnet), j+1 geometry block g, j+2 torque block p, j+3 ring-1 list, j+4 ring-2 list,
// j+5 ring-1 force memory (3 per node), j+6 ring-2 force memory. g: centre node A of ring 1, centre
// node B of ring 2, N1, N2, nominal gap. p: kind (21 constant or history, 22 set by a control
// record), T0, history or control-record number, smallest gap, its sector in degrees.
#pragma once

#include "platform/views.hpp"
#include <cstdint>
#include <string_view>

namespace zerin {

/// Adds the change of every magnet's nodal forces since their last evaluation to F (6 per node).
/// A failure writes "*** ERROR IN Load_Magnet ***" and decrements IERR.
void Load_Magnet(std::int32_t* IW, double* RW,
                 double* F,   // inout load vector, 6 per node
                 double TIME, // in    time, s
                 int LPU,     // in    listing unit
                 int& IERR);  // inout error counter
/// The forces of magnet K onto F (changes against its force memories). IERR := -1 on failure.
void LOA_4201(double* TMAGDAT, int K, const std::int32_t* MPMAGDAT, const double* TCOORD, int NNP,
              double TIME, const double* TIMHST, int MXTHST, int NTHIST, double* F, int LPU, int& IERR);
/// Force change DF (3, global) of ring node I of N in LIST: Q along the ring's tangent (the second
/// axis of centre node, node I and the next node); MEM(3) keeps the force last applied.
void LOA_4202(int I, int N, const double* LIST, double Q, int IREF, const double* TCOORD, double* MEM,
              double* DF, int LPU, int& IERR);
/// Gap update of all magnets (operation "UPD"; "I..." does nothing), then magnet 1's result values.
void LOA_4200(std::int32_t* IW, double* RW, std::string_view OP, int LPU, int& IERR);
/// Smallest gap of magnet K over the ring-2 segments and the middle of that segment in degrees
/// (torque-block words p+3, p+4). IERR := -1 on failure, the words unchanged.
void LOA_4204(double* TMAGDAT, int K, const std::int32_t* MPMAGDAT, const std::int32_t* MNPEX,
              const double* TCOORD, int NNP, int LPU, int& IERR);
/// D := largest |third local coordinate| of the ring-1 nodes lying over segment P1-P2 (0 <= xi <= 1)
/// and within a tenth of its length in the second coordinate.
void LOA_4203(const double* P1, const double* P2, int IREFB, int N1, const double* LIST1,
              const double* TCOORD, int NP1, int NP2, double& D, int LPU, int& IERR);
/// XI and V(3): point Q in the axes of P1, P2, R (x along P1-P2), XI = x / |P2 - P1| (1000 for a
/// segment of no length).
void MSC_0020(const double* P1, const double* P2, const double* R, const double* Q, double& XI, double* V,
              int LPU, int& IERR);
/// Stores magnet K's gap and sector as the named reals ClearMag and Sect_Mag (not while INI_TIME is 1).
void DynRes_MAG(int K, const double* TMAGDAT, const std::int32_t* MPMAGDAT, Ref1<std::int32_t> MSTRU, int LPU,
                int& IERR);

} // namespace zerin
