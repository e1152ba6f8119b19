// The environmental loads of one load case at one instant: wave and current forces on the members,
// buoyancy, and the bookkeeping of base shear and centre of buoyancy. NewLoad00 walks over the
// elements, hands every wet integration point of a member to the point routine of the case's load
// type, fits the point forces to the two element ends as a linear line load, adds the buoyancy of the
// member, and returns load increments: the totals of this calculation less those of the previous one,
// which it keeps in the scratch array WALOTO (so the sum of all increments returned equals the totals
// of the last calculation).
//
// Also the small routines other load routines share: the elevation summed over the records, station
// values spread between the two ends and fitted back to them, the mean of points, the clearing of
// loads on fixed dofs, the removal of an average velocity and the increments of one element.
#pragma once

#include <cstdint>

namespace zerin {

/// Load increments FNOD (6 per node) and FELM (6 per element: intensities at end 1, then end 2) of the
/// case's records WALOPR(LIST(k)), k = 1..NREC, at TIME against the last calculation; the named values
/// T_WavCal, WaveElev, BSHEAR, OVTMOM, DIRBSH, BUOYFORT, COBabsX/Y/Z written. Books WALOTO (may book:
/// fetch positions again). A fault: "*** ERROR IN NewLoad00 ***", IERR decremented.
void NewLoad00(std::int32_t* IA,     // inout work array, integer view
               double* RA,           // inout work array, real view
               const double* WALOPR, // in    wave-record array
               const int* LIST,      // in    positions (1-based) of the case's records
               int NREC,             // in    number of records
               double* FNOD,         // out   node load increments, 6 per node
               double* FELM,         // out   element load increments, 6 per element
               int NNP,              // in    node count
               int NEL,              // in    element count
               double TPREV,         // in    time at the start of the step
               double TIME,          // in    instant of the calculation
               int IDYN,             // in    1: a dynamic step
               int LTO,              // in    listing unit
               int& IERR);           // inout error counter
/// Sum of the elevations at P (x, y, z, g) of the listed records of load type 1000 or less; a fault of
/// an elevation stops the run.
double SeaElevSum(double TIME, const double* P, const double* WALOPR, const int* LIST, int NREC);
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
/// The element loads of non-structural elements moved to their nodes (NSLMOV, NDL2NL of them), the
/// loads of skipped nodes to their kept nodes (nSkipNod > 0), the loads of fixed nodes cleared.
/// A failure sets IERR = -1.
void move_loads_to_nodes(std::int32_t* IW, double* RW, int NNP, int NEL, int NDL2NL, int nSkipNod,
                         double* FELM, double* FNOD, int LPU, int& IERR);
/// Turns element IEL's blocks (end line loads ELD, BL; node blocks NB1, NB2 of 6 words per node, at
/// most NMAX nodes; flags F_*) into increments against the totals WTE (6 per element) and WTN (6 NMAX
/// per element): FELM(., IEL) := the increment, FNOD += the node increments. FIRST 1: the totals are
/// the increments.
void WaveLoadIncr(int IEL, int ELTYPE, const std::int32_t* MNPC, const std::int32_t* MPMNPC,
                  const double* ELD, const double* NB1, const double* BL, const double* NB2, int F_ELD,
                  int F_NB1, int F_BL, int F_NB2, double* FELM, double* FNOD, double* WTE, double* WTN,
                  int NMAX, int FIRST, int LTO, int& IERR);

} // namespace zerin
