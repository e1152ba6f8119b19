// Pieces shared by the ZEF and SESAM record writers: the writers' error line, the orderings by
// external ID and the scaled exponent field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerin::zef {

/// Writes a blank line and "  *** ERROR IN ROUTINE ***" to LU and sets IERR to -1.
void writer_error(int LU, std::string_view ROUTINE, int& IERR);
/// 1P,Ew.d: one digit before the point.
std::string e1p(double V, int W, int D);
/// Sorts the 1-based positions of MEMBERS by their IDs EX(p) ascending; false (nothing sorted) when
/// one of those IDs is not positive.
bool order_positive(std::vector<int>& MEMBERS, const std::int32_t* EX);
/// NAME := the run prefix (the first min(N, 256) character words of ICRPRE, trailing blanks dropped)
/// followed by TAIL; false when the prefix cannot be read or the name would exceed 256 characters.
bool prefix_file(const std::int32_t* ICRPRE, std::int64_t N, std::string_view TAIL, int LPU,
                 std::string& NAME);
/// Opens NAME on unit LU as a new file (an older, longer file of that name must not keep its tail);
/// false when it cannot be opened.
bool open_fresh(int LU, const std::string& NAME);
/// Positions 1..N of EX in the signed ordering: positive IDs ascending, then -1, -2, ...; zeros last.
std::vector<int> signed_order(const std::int32_t* EX, int N);

} // namespace zerin::zef
