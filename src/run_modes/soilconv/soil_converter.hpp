// The soil-data converter mode: a short dialogue on the screen and the keyboard, the reading of a
// KALDUN soil data file (binary records framed by 4-byte little-endian length words), an optional
// readable echo of the whole file, and the soil input file with one SOILCHAR block per pile
// diameter and its curve materials (see soil_file_writers.hpp).
#pragma once

#include <cstdint>

namespace zerin {

/// The soil-data converter mode. Returns 0 on success (or when the user gives no data file), -1 on a
/// failure, or the system's error number of an output or echo file that could not be opened.
std::int32_t G2Z_Conv();

} // namespace zerin
