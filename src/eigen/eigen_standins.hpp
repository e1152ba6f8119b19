// Stand-ins for the eigenvalue, buckling and linear-mode analyses that the step loop calls: each one
// reached ends the run with the "NOT YET AVAILABLE" line naming the analysis and an error.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: fails (no buckling modes).
void BuckMode(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: fails (no natural modes).
void EIG_1000(std::int32_t* IW, double* RW, double TIME, int LSTSTO, int LPU, int& IERR);
/// Stand-in: fails (no bifurcation analysis); no modes, IBIFUR left as it is.
void BIFURC(std::int32_t* IW, double* RW, int LPUBIF, int& NMODES, int LPU, int& IERR);
/// Stand-in: fails (no linear-mode analysis).
void Linear_Mode(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
