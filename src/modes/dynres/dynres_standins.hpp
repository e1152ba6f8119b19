// The dynamic-results extraction mode.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Runs the interactive dynamic-results extraction in the work space; returns 0 on success.
std::int32_t DYNRES00(std::int32_t* IW, double* RW, std::int32_t NWIWA);

} // namespace zerin::standin
