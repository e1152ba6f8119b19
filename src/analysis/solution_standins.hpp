// Stand-ins for the services of the nonlinear incremental-iterative solution that the step loop
// calls and that are not yet in the program: fracture. Each does the least its callers rely on
// (nothing, reporting success).
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: no new fracture; IFRFAL := 0, IERRPH := 0.
void FRANEW(std::int32_t* IW, double* RW, int& IFRFAL, int& IERRPH);

} // namespace zerin::standin
