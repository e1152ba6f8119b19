// Stand-ins for the services of the nonlinear incremental-iterative solution that the analysis
// driver and its step loop call and that are not yet in the program: restart element data, the
// super-element generation and energies. Each does the least its callers rely on (nothing,
// reporting success).
#pragma once

#include <cstdint>

namespace zerin::standin {

// -- element data of the set-up --

/// Stand-in: no restart element data; IERRPH := 0.
void DTGENR(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: generates no super-element.
void SUBSTR(std::int32_t* IW, double* RW, int& IERR);

// -- one iteration pass --

// -- end of a step --

/// Stand-in: no energy balance.
void ENG000(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
