// Pieces shared by the ZEF and SESAM record writers: the orderings by external ID and the scaled exponent field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerin::zef {

/// 1P,Ew.d: one digit before the point.
std::string e1p(double V, int W, int D);
/// V as Fw.d when that reads back as V; otherwise with as many more decimals as it takes, ten
/// significant digits at most (an E form for very small values), widened where needed so that at
/// least one blank stands before it: a file written back must give the model it came from.
std::string fixed(double V, int W, int D);
/// V as 1P,Ew.d when that reads back as V, else with more decimals (ten significant digits at most).
std::string sci(double V, int W, int D);
/// Sorts the 1-based positions of MEMBERS by their IDs EX(p) ascending; false (nothing sorted) when
/// one of those IDs is not positive.
bool order_positive(std::vector<int>& MEMBERS, const std::int32_t* EX);
/// Positions 1..N of EX in the signed ordering: positive IDs ascending, then -1, -2, ...; zeros last.
std::vector<int> signed_order(const std::int32_t* EX, int N);

} // namespace zerin::zef
