// Keys of the named values written in driver/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"

namespace zerin::key {

inline constexpr ValueKey CrepComb{"CrepComb"};
inline constexpr ValueKey CrepLev{"CrepLev"};
inline constexpr ValueKey CrepPass{"CrepPass"};
inline constexpr ValueKey CrepStp{"CrepStp"};
inline constexpr ValueKey LPUJNTCL{"LPUJNTCL"};
inline constexpr ValueKey LPUTDC{"LPUTDC"};
inline constexpr ValueKey MechComb{"MechComb"};
inline constexpr ValueKey MechLev{"MechLev"};
inline constexpr ValueKey MechPass{"MechPass"};
inline constexpr ValueKey MechStp{"MechStp"};
inline constexpr ValueKey MXCURFLD{"MXCURFLD"};
inline constexpr ValueKey MXICRES{"MXICRES"};
inline constexpr ValueKey StruSum{"StruSum"};

} // namespace zerin::key
