// Keys of the named values written in eigen/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"

namespace zerin::key {

inline constexpr ValueKey EigCheck{"EigCheck"};
inline constexpr ValueKey EigWarn{"EigWarn"};
inline constexpr ValueKey ISOLVR{"ISOLVR"};
inline constexpr ValueKey LPUA2S{"LPUA2S"};
inline constexpr ValueKey LPUF2S{"LPUF2S"};
inline constexpr ValueKey LPUF31{"LPUF31"};
inline constexpr ValueKey LUNRAF{"LUNRAF"};
inline constexpr ValueKey NEIG{"NEIG"};
inline constexpr ValueKey nHot{"nHot"};

} // namespace zerin::key
