// Stand-in for the dynamic-results extraction mode until it is built: it says so on the screen and
// fails, so that a user never takes an empty run for extracted results.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// The dynamic-results extraction mode: "NOT YET AVAILABLE" on the screen; returns -1.
std::int32_t DYNRES00(std::int32_t* IW, double* RW, std::int32_t NWIWA);

} // namespace zerin::standin
