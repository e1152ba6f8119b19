// Stand-in for the per-step environmental load combination of a time-based analysis until the
// hydrodynamic loads land: reached only in a time-based analysis of a model with elements, where it
// reports the combination as not yet available.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in environmental load combination of a step: not yet available (IERR decremented).
void WLCOMB(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
