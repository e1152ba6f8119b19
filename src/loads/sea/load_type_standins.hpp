// Stand-ins for the load types whose files and wind fields are not yet in the program: every message to
// the file-fed types (6, 7) says that the load type is not yet available and counts an
// input error. Their sea-surface elevations say the same.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Qirel coefficient model: not yet available.
/// Pressure field from VTF files: not yet available.
void LOAI06(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);
/// Irregular sea: not yet available.
void LOAI07(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);

/// Sea-surface elevations of the types above: not yet available, 0 returned.
double SEAL06(double T, const double* R, const double* P, int LPU, int& IERR);
double SEAL07(double T, const double* R, const double* P, int LPU, int& IERR);

} // namespace zerin::standin
