// Stand-in for the magnet data until they land: nothing happens without magnets; with any, the run
// is told they are not yet available.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in magnet update: nothing while "nMag" < 1, else not yet available (IERR decremented).
void LOA_4200(std::int32_t* IW, double* RW, std::string_view MODE, int LPU, int& IERR);

} // namespace zerin::standin
