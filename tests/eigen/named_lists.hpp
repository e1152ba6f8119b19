// Hand-built named arrays for the eigen tests: booked in class SKIP and filled from a list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin::testing {

/// Books NAME with the integers of V; E counts a failed booking.
inline void put_ints(MainWork& W, const char* NAME, const std::vector<int>& V, int& E) {
    int p = 0;
    ARBOOK(W.IW(), NAME, p, static_cast<int>(V.size()), "SKIP", "IN", 0, E);
    for (std::size_t i = 0; i < V.size(); ++i) ar_ref<std::int32_t>(W.IW(), W.RW(), NAME)(i + 1) = V[i];
}

/// Books NAME with the reals of V; E counts a failed booking.
inline void put_reals(MainWork& W, const char* NAME, const std::vector<double>& V, int& E) {
    int p = 0;
    ARBOOK(W.IW(), NAME, p, static_cast<int>(V.size()), "SKIP", "RE", 0, E);
    for (std::size_t i = 0; i < V.size(); ++i) ar_ref<double>(W.IW(), W.RW(), NAME)(i + 1) = V[i];
}

} // namespace zerin::testing
