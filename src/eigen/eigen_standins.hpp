// Stand-in for the linear-mode analysis that the step loop calls. It computes nothing.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: no linear-mode analysis.
void Linear_Mode(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
