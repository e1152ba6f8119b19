// Stand-ins for the services of the nonlinear incremental-iterative solution that the analysis
// driver and its step loop call and that are not yet in the program: restart element data and
// fracture. Each does the least its callers rely on (nothing, reporting success).
#pragma once

#include <cstdint>

namespace zerin::standin {

// -- element data of the set-up --

/// Stand-in: no restart element data; IERRPH := 0.
void DTGENR(std::int32_t* IW, double* RW, int& IERRPH);

// -- one iteration pass --

// -- end of a step --

/// Stand-in: no new fracture; IFRFAL := 0, IERRPH := 0.
void FRANEW(std::int32_t* IW, double* RW, int& IFRFAL, int& IERRPH);

} // namespace zerin::standin
