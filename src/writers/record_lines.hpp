// Pieces shared by the ZEF and SESAM record writers: the orderings by external ID and the scaled exponent field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerin::zef {

/// 1P,Ew.d: one digit before the point.
std::string e1p(double V, int W, int D);
/// Sorts the 1-based positions of MEMBERS by their IDs EX(p) ascending; false (nothing sorted) when
/// one of those IDs is not positive.
bool order_positive(std::vector<int>& MEMBERS, const std::int32_t* EX);
/// Positions 1..N of EX in the signed ordering: positive IDs ascending, then -1, -2, ...; zeros last.
std::vector<int> signed_order(const std::int32_t* EX, int N);

} // namespace zerin::zef
