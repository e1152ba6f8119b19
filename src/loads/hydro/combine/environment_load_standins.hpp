// Stand-ins for the time-dependent loads that the step combination and the maximum-load searches
// reach but that are not yet in the program: wind loads and ship impact. Each leaves its loads at zero,
// says that the input it was handed is not yet available and counts an input error, so that no run
// finishes as if those loads had acted.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Ship-impact loads at the step onto F (6 per node): not yet available.
void Load_SI(std::int32_t* IW, double* RW, double* F, double DT, int LPU, int& IERR);

} // namespace zerin::standin
