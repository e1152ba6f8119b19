// The soil-data converter mode.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Runs the interactive soil-data converter; returns 0 on success.
std::int32_t G2Z_Conv();

} // namespace zerin::standin
