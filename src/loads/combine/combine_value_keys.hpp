// Keys of the named values written in loads/combine/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"

namespace zerin::key {

inline constexpr ValueKey DtPri{"DtPri"};
inline constexpr ValueKey DtRes{"DtRes"};
inline constexpr ValueKey IARCBC{"IARCBC"};
inline constexpr ValueKey iWavMxLC{"iWavMxLC"};
inline constexpr ValueKey iWinMxLC{"iWinMxLC"};
inline constexpr ValueKey LC_Win{"LC_Win"};
inline constexpr ValueKey NCONSLOA{"NCONSLOA"};
inline constexpr ValueKey NewLoInc{"NewLoInc"};
inline constexpr ValueKey NPASS{"NPASS"};
inline constexpr ValueKey NXWAMXLO{"NXWAMXLO"};
inline constexpr ValueKey RecEnd{"RecEnd"};
inline constexpr ValueKey WinMXDT{"WinMXDT"};
inline constexpr ValueKey WinMXET{"WinMXET"};
inline constexpr ValueKey WINSCAL{"WINSCAL"};

} // namespace zerin::key
