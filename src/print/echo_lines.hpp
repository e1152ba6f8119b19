// Line output of the input echo: whole lines on the listing unit, empty lines, and the order in
// which the echo walks nodes, elements, materials and sections.
#pragma once

#include <string_view>

namespace zerin::echo {

/// Writes LINE as one line on LPU.
void put(int LPU, std::string_view LINE);
/// Writes N empty lines on LPU.
void skip(int LPU, int N);
/// Item of rank K in external-number order: SORT(K) (the sort array maps rank to internal item).
inline int ranked(const int* SORT, int K) {
    return SORT[K - 1];
}

} // namespace zerin::echo
