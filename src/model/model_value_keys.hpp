// Keys of the named values written in model/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin::key {

inline constexpr ValueKey NTHERM{"NTHERM"};

} // namespace zerin::key
