// The riser keys: the KOLVEKEY, KOLVEMOD and KOLVEDAT records into named values and two mode tables,
// and, for a first wave record of the Qirel type (5), the vortex-induced-vibration mode sign at the
// two nodes of every beam in that record's element blocks (30 reals per element; the sign of node 1 in
// word 17, of node 2 in word 27).
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"
#include "loads/hydro/hydro_tables.hpp"

namespace zerin {

/// Reads the riser records into the named values (KLVCASE ... VIVMODE, KlvCutFq, KlvTens1, KlvTens2,
/// iStrake) and the mode tables, prints the tables on the screen and has Loai05b write the mode signs.
/// A fault writes "*** ERROR IN Pro_KolveKey ***" (with the record lines for a short or unusable
/// record) and sets IERR := -1.
void Pro_KolveKey(const RecordStore& RA, // in    stored input records
                  double* WALOPR,        // inout wave-load list
                  int NWAVE,             // in    entries of WALOPR
                  const HydroModel& E,   // in    model tables
                  std::int32_t* MSTRU,   // inout structure record
                  int LTO,               // in    listing unit
                  int& IERR);            // out   -1 on failure

/// Mode signs into the element blocks of the first wave record when it is of type 5 (VIVMode read from
/// the store); nothing for other types or no record. A fault: "*** ERROR IN Loai05b ***", IERR
/// decremented.
void Loai05b(double* WALOPR, int NWAVE, std::int32_t* MSTRU, const HydroModel& E, const double* TABLE1,
             int N1, int N2, int MXPTS, int LTO, int& IERR);

/// Mode sign (+1 or -1) at the first and second node of every beam into words 17 and 27 of its block
/// of SPEC (30 reals per element): by mode table 1 (N1 pairs) when any table is given, by a sine of
/// VIVMODE half waves along the riser when VIVMODE > 0.01, nothing when VIVMODE < 0, else +1. No
/// beam node within +-1e6: "*** ERROR IN Loai05c ***", IERR decremented.
void Loai05c(int NEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const std::int32_t* MELTYP,
             const double* TCOORD, double* SPEC, double VIVMODE, const double* TABLE1, int N1, int N2,
             int MXPTS, int LTO, int& IERR);

} // namespace zerin
