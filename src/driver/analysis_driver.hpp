// The analysis driver: set-up, input phase, step loop and close-down of one analysis.
#pragma once

#include <cstdint>

namespace zerin {

/// Runs one analysis in the work space (IW and RW view the same NWIWA words). IOPT is the
/// command-line option word; the driver may write into it. Returns 0 or an error code.
std::int32_t ZERIN(std::int32_t* IW, double* RW, std::int32_t NWIWA, std::int32_t& IOPT);

} // namespace zerin
