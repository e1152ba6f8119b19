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

/// Two nodes, node 1 fixed and node 2 with its first NEQ dofs free (equations 1 to NEQ), no
/// constraint equations; the diagonal skyline matrix K as TK with its diagonal positions in MSOL.
inline void two_node_skyline(MainWork& W, const std::vector<double>& K, int& E) {
    const int neq = static_cast<int>(K.size());
    std::vector<int> msky(neq), meqn(12, 0);
    for (int i = 0; i < neq; ++i) msky[i] = i + 1, meqn[6 + i] = i + 1;
    put_ints(W, "MSOL", msky, E);
    put_reals(W, "TK", K, E);
    put_ints(W, "MADOF", {1, 7, 13}, E);
    put_ints(W, "MEQN", meqn, E);
    put_ints(W, "MPMCEQ", {1}, E);
    put_ints(W, "MMCEQ", {0}, E);
    put_reals(W, "TTCC", {0.0}, E);
}

} // namespace zerin::testing
