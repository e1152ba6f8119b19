// Stand-ins for the model and side-file writers that the analysis driver and its step loop call:
// the whole model as a ZEF file, the updated coordinates and the riser coordinate file. They write
// nothing.
#pragma once

#include <cstdint>
#include <string>

namespace zerin::standin {

/// Stand-in: writes no model file.
void Wri_Stru00(std::int32_t* IW, double* RW, const std::string* TITLE, int LPU, int& IERR);
/// Stand-in: writes no updated coordinates.
void WriUpdCoo(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stand-in: writes no riser coordinate file.
void Pri_CFDSect(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
