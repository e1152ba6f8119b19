// Keys of the named values written in analysis/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin::key {

inline constexpr ValueKey dTmvavg{"dTmvavg"};
inline constexpr ValueKey Eng_Rest{"Eng_Rest"};
inline constexpr ValueKey IelImpFr{"IelImpFr"};
inline constexpr ValueKey IMPCSW{"IMPCSW"};
inline constexpr ValueKey ImpPosFr{"ImpPosFr"};
inline constexpr ValueKey ISTFIL{"ISTFIL"};
inline constexpr ValueKey ISTTRM{"ISTTRM"};
inline constexpr ValueKey LvlAsked{"LvlAsked"};
inline constexpr ValueKey LvlComb{"LvlComb"};
inline constexpr ValueKey LvlReach{"LvlReach"};
inline constexpr ValueKey LvlShort{"LvlShort"};
inline constexpr ValueKey MXZYB{"MXZYB"};
inline constexpr ValueKey NBW{"NBW"};
inline constexpr ValueKey NEQ{"NEQ"};
inline constexpr ValueKey NMASND{"NMASND"};
inline constexpr ValueKey nMntNod{"nMntNod"};
inline constexpr ValueKey NTK{"NTK"};
inline constexpr ValueKey PriTim{"PriTim"};
inline constexpr ValueKey RDITOT{"RDITOT"};
inline constexpr ValueKey RelImpEn{"RelImpEn"};
inline constexpr ValueKey ResTim{"ResTim"};
inline constexpr ValueKey TlcMXimp{"TlcMXimp"};
inline constexpr ValueKey USERFRAC{"USERFRAC"};
inline constexpr ValueKey W{"W"};
inline constexpr ValueKey We{"We"};
inline constexpr ValueKey Wext{"Wext"};
inline constexpr ValueKey Wi{"Wi"};
inline constexpr ValueKey Wk{"Wk"};
inline constexpr ValueKey Wp{"Wp"};
inline constexpr ValueKey Wpb{"Wpb"};

} // namespace zerin::key
