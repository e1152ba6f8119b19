// Keys of the named values written in workarray/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"

namespace zerin::key {

inline constexpr ValueKey C0ALFA1{"C0ALFA1"};
inline constexpr ValueKey C0ALFA2{"C0ALFA2"};
inline constexpr ValueKey iIWFrac{"iIWFrac"};
inline constexpr ValueKey NC0PREBK{"NC0PREBK"};
inline constexpr ValueKey NDYNRBK{"NDYNRBK"};
inline constexpr ValueKey NSHL3{"NSHL3"};
inline constexpr ValueKey NSHL4{"NSHL4"};
inline constexpr ValueKey NSPUDREC{"NSPUDREC"};
inline constexpr ValueKey NTHISTBK{"NTHISTBK"};
inline constexpr ValueKey NWESEL{"NWESEL"};
inline constexpr ValueKey NWEVEC{"NWEVEC"};
inline constexpr ValueKey NwLoArr{"NwLoArr"};
inline constexpr ValueKey NwLoArrX{"NwLoArrX"};
inline constexpr ValueKey NwTLoa{"NwTLoa"};
inline constexpr ValueKey NwTLoaX{"NwTLoaX"};

} // namespace zerin::key
