// Stand-in for the soil-data converter mode until it is built: it says so on the screen and fails,
// so that a user never takes an empty run for a converted soil file.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// The soil-data converter mode: "NOT YET AVAILABLE" on the screen; returns -1.
std::int32_t G2Z_Conv();

} // namespace zerin::standin
