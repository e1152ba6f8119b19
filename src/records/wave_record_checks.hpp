// Small records around the wave and hydrodynamic input: the load cases that carry sea or wind
// records, the check that the wave and current records of a load case agree on surface level and
// depth, the spooling of the irregular-wave simulation, the pressure-field selection of VTFPRESS
// (TWLHYD word 9) and the net drag of NET_DRAG (words 10 to 12).
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"
#include "loads/hydro/hydro_tables.hpp"

namespace zerin {

/// Appends to LIST the load case (value 1) of every WAVEDATA, FLUIDINT, WINDDATA and WINDFIEL record
/// from position START on that is not yet in it; the used part of LIST ends at its first 0, case 0
/// never enters. NLIST: the capacity on entry, the count on return. An unnamed identifier or a full
/// list writes "*** ERROR IN WALOEX ***", decrements IERR and leaves NLIST as it came.
void WALOEX(const RecordStore& RA, int START, std::int32_t* LIST, int& NLIST, int LTO, int& IERR);

/// For every load case 1 .. NLDCS with more than one entry: the surface level and depth of each wave
/// and current entry must equal those of the first within 0.1 %. The first difference writes
/// "*** ERROR IN Pro_Wave_Chk ***" with both values and the load case and sets IERR := -1.
void Pro_Wave_Chk(const std::int32_t* MPMPWL, const std::int32_t* MPWALO, const double* WALOPR, int NLDCS,
                  int LTO, int& IERR);

/// The SPOOLWAV record into SpoBefor, iSpoolOr, SpooldT, SpoolET and iSpoolCr (only criterion 3). A
/// fault writes "*** ERROR IN Pro_SpoolWav ***" with its lines, stores nothing and sets IERR := -1.
void Pro_SpoolWav(const RecordStore& RA, std::int32_t* MSTRU, int LTO, int& IERR);

/// Every VTFPRESS record: word 9 of the selected elements := its pressure-field selection. A fault
/// writes "*** ERROR IN Pro_vtfp ***" with its lines and sets IERR := -1.
void Pro_vtfp(const RecordStore& RA, const HydroModel& E, const HydroServices& SV, double* TWLHYD, int MXHYDP,
              int LTO, int& IERR);

/// Every NET_DRAG record: words 10 to 12 of the selected elements (by identifiers, or the two-node
/// elements inside a cylinder); then every element with net drag and no diameter gets 1e-8, so that it
/// counts as wet. A fault writes "*** ERROR IN Pro_NetDrag ***" with its lines and sets IERR := -1.
void Pro_NetDrag(const RecordStore& RA, const HydroModel& E, const HydroServices& SV, double* TWLHYD,
                 int MXHYDP, int LTO, int& IERR);

} // namespace zerin
