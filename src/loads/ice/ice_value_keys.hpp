// Keys of the named values written in loads/ice/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin::key {

inline constexpr ValueKey BSHIceLo{"BSHIceLo"};
inline constexpr ValueKey DirIceLo{"DirIceLo"};
inline constexpr ValueKey JICLoCOU{"JICLoCOU"};
inline constexpr ValueKey OVTIceLo{"OVTIceLo"};
inline constexpr ValueKey TotIceXf{"TotIceXf"};
inline constexpr ValueKey TotIceYf{"TotIceYf"};
inline constexpr ValueKey TotIceZf{"TotIceZf"};

} // namespace zerin::key
