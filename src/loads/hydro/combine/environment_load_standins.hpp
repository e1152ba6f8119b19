// Stand-ins for the time-dependent loads that the step combination and the maximum-load searches
// reach but that are not yet in the program: wind loads,
// controlled spring forces, magnets and the occurrence controls. Each leaves its loads at zero,
// says that the input it was handed is not yet available and counts an input error, so that no run
// finishes as if those loads had acted.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Controlled spring forces onto F: not yet available.
void Load_SprForce(std::int32_t* IW, double* RW, double* F, int NEL, double T, double DT, int LPU, int& IERR);
/// Magnet forces onto F: not yet available.
void Load_Magnet(std::int32_t* IW, double* RW, double* F, double T, int LPU, int& IERR);
/// Occurrence control of the turbine at time T: not yet available.
void CTR_0300(std::int32_t* IW, double* RW, const char* MODE, double T, double DT, int LPU, int& IERR);

} // namespace zerin::standin
