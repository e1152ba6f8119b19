// Stand-ins for the side-file writers that the analysis driver and its step loop call: the updated
// coordinates and the riser coordinate file. They write nothing.
#pragma once

#include <cstdint>
#include <string>

namespace zerin::standin {

/// Stand-in: writes no updated coordinates.
void WriUpdCoo(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: writes no riser coordinate file.
void Pri_CFDSect(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
