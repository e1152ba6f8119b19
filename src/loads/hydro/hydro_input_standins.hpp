// Stand-ins for the checks of the hydrodynamic subsystem that the sea-state and wind record
// processors call, until the subsystem is built.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"

namespace zerin::standin {

/// Load cases of the WAVEDATA, FLUIDINT, WINDDATA and WINDFIEL records from position START on:
/// each value 1 not yet among the first entries of LIST (its used part ends at the first 0) is
/// appended; NLIST: capacity on entry, the count on return. Always succeeds.
void WALOEX(const RecordStore& S, int START, std::int32_t* LIST, int& NLIST, int LTO, int& IERR);
/// Stand-in for the check of equal water depth and surface level of the wave and current entries
/// of each load case: nothing is checked.
void Pro_Wave_Chk(const std::int32_t* MPMPWL, const std::int32_t* MPWALO, const double* WALOPR, int NLDCS,
                  int LPU, int& IERR);

} // namespace zerin::standin
