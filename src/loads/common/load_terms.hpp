// The load terms every environmental load family shares (waves, wind, ice and turbine control): a
// load routine's error line, station values spread between the two ends of a member and fitted back to
// them, the mean of points, the removal of an average velocity, the clearing of loads on fixed dofs,
// the increments of one element against the totals of the last calculation, the nodal motion expanded
// from the system vectors and the loads moved to the nodes that are kept.
#pragma once

#include <cstdint>

namespace zerin {

/// A load routine's error line on LTO: an empty line, then "  *** ERROR IN NAME ***".
void load_error_line(int LTO, const char* NAME);
/// Spreads the end values in stations 1 and 2 of the N x K table V over K equally spaced stations
/// (K = 1: the mean of the two ends; K = 2: unchanged).
void EndVal2Int(int K, double* V, int N);
/// C(3) := the mean of the N points P(3, N); 0 when N < 1.
void AvgPoints(const double* P, int N, double* C);
/// Subtracts the node's average velocity (words 1-3 of its 6 in AVGVEL) from C(1..3) and VS(1..3).
void SubAvgVel(int NODE, const double* AVGVEL, double* C, double* VS);
/// The end intensities V(., 1), V(., 2) of the linear line load with the same consistent end forces as
/// the piecewise-linear load through the K station values V(3, K) at the points P(3, K). A zero length:
/// "*** ERROR IN Int2EndVal ***", "Zero Length              ", IERR decremented.
void Int2EndVal(const double* P, int K, double* V, int LTO, int& IERR);
/// F(6, NNP) := 0 at every dof whose boundary code in NBOUN is exactly 1.
void ZeroFixLoad(int NNP, double* F, const std::int32_t* NBOUN);
/// The nodal velocities VELNP and accelerations ACCNP (6 per node) of the work array filled from the
/// system vectors DYNV and DYNA; their positions are returned.
void ExpandMotion(std::int32_t* IA, double* RA, int NNP, double*& VELNP, double*& ACCNP);
/// When NDL2NL > 0: the element loads FELM of non-structural elements moved to their nodes, the loads
/// of skipped nodes to their kept nodes (nSkipNod > 0), and the loads of fixed nodes cleared.
void LoadsToKeptNodes(std::int32_t* IA, double* RA, int NNP, int NEL, int NDL2NL, int nSkipNod, double* FELM,
                      double* FNOD, int LTO, int& IERR);
/// Turns element IEL's blocks (end line loads ELD, BL; node blocks NB1, NB2 of 6 words per node, at
/// most NMAX nodes; flags F_*) into increments against the totals WTE (6 per element) and WTN (6 NMAX
/// per element): FELM(., IEL) := the increment, FNOD += the node increments. FIRST 1: the totals are
/// the increments.
void WaveLoadIncr(int IEL, int ELTYPE, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
                  const double* ELD, const double* NB1, const double* BL, const double* NB2, int F_ELD,
                  int F_NB1, int F_BL, int F_NB2, double* FELM, double* FNOD, double* WTE, double* WTN,
                  int NMAX, int FIRST, int LTO, int& IERR);

} // namespace zerin
