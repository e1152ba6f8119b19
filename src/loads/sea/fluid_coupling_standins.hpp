// Stand-in for the fluid-structure coupling output that the step loop writes at the end of a step.
// It writes nothing.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: no fluid-structure output.
void FSID00(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
