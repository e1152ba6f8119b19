// The environmental loads of one load case at one instant: wave and current forces on the members,
// buoyancy, and the bookkeeping of base shear and centre of buoyancy. NewLoad00 walks over the
// elements, hands every wet integration point of a member to the point routine of the case's load
// type, fits the point forces to the two element ends as a linear line load, adds the buoyancy of the
// member, and returns load increments: the totals of this calculation less those of the previous one,
// which it keeps in WALOTO (so the sum of all increments returned equals the totals of the last
// calculation; kept with the restart data, so that a restarted run goes on from the stored totals).
//
// Also the elevation summed over the records; the load terms the load families share are in
// loads/common/load_terms.hpp.
#pragma once

#include <cstdint>

namespace zerin {

/// Load increments FNOD (6 per node) and FELM (6 per element: intensities at end 1, then end 2) of the
/// case's records WALOPR(LIST(k)), k = 1..NREC, at TIME against the last calculation; the named values
/// T_WavCal, WaveElev, BSHEAR, OVTMOM, DIRBSH, BUOYFORT, COBabsX/Y/Z written. Books WALOTO when the
/// catalogue has not (may book: fetch positions again). A fault: "*** ERROR IN NewLoad00 ***", IERR
/// decremented.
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
} // namespace zerin
