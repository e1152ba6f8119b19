// Line output of the input echo: whole lines on the listing unit, empty lines, and the order in
// which the echo walks nodes, elements, materials and sections.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zerin::echo {

/// Writes LINE as one line on LPU.
void put(int LPU, std::string_view LINE);
/// Writes N empty lines on LPU.
void skip(int LPU, int N);
/// A table head: BEFORE empty lines, TITLE, an empty line, the column lines HEADS, an empty line.
void heading(int LPU, int BEFORE, std::string_view TITLE, std::initializer_list<std::string_view> HEADS);
/// A fault of stored data that a page cannot print: an empty line, "  *** ERROR IN ROUTINE ***",
/// "    WHAT" with VALUE in I12; IERR is decremented.
void page_fault(int LPU, std::string_view ROUTINE, std::string_view WHAT, long long VALUE, int& IERR);
/// TEXT blank-padded (or cut) to W characters.
std::string padded(std::string TEXT, std::size_t W);
/// A real in 1PEw.d: one digit before the point.
std::string e1p(double V, int W, int D);
/// Item of rank K in external-number order: SORT(K) (the sort array maps rank to internal item).
inline int ranked(const int* SORT, int K) {
    return SORT[K - 1];
}

} // namespace zerin::echo
