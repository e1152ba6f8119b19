// Stand-ins for the buckling and linear-mode analyses that the step loop calls. They
// compute nothing.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: no buckling modes.
void BuckMode(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: no bifurcation analysis; no modes, IBIFUR left as it is.
void BIFURC(std::int32_t* IW, double* RW, int LPUBIF, int& NMODES, int LPU, int& IERR);
/// Stand-in: no linear-mode analysis.
void Linear_Mode(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
