// Keys of the named values written in print/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"

namespace zerin::key {

inline constexpr ValueKey AppXdir{"AppXdir"};
inline constexpr ValueKey AppYdir{"AppYdir"};
inline constexpr ValueKey AppZdir{"AppZdir"};
inline constexpr ValueKey BShearGL{"BShearGL"};
inline constexpr ValueKey CollLev{"CollLev"};
inline constexpr ValueKey CollPass{"CollPass"};
inline constexpr ValueKey EndComb{"EndComb"};
inline constexpr ValueKey EndLev{"EndLev"};
inline constexpr ValueKey EndNoStp{"EndNoStp"};
inline constexpr ValueKey EndTim{"EndTim"};
inline constexpr ValueKey EndWhy{"EndWhy"};
inline constexpr ValueKey iDirBSGL{"iDirBSGL"};
inline constexpr ValueKey IEPSIT{"IEPSIT"};
inline constexpr ValueKey iWeldPri{"iWeldPri"};
inline constexpr ValueKey LimLev{"LimLev"};
inline constexpr ValueKey LimPass{"LimPass"};
inline constexpr ValueKey LPUWeld{"LPUWeld"};
inline constexpr ValueKey MXSTEP{"MXSTEP"};
inline constexpr ValueKey MxStpEnd{"MxStpEnd"};
inline constexpr ValueKey OVTMOMGL{"OVTMOMGL"};
inline constexpr ValueKey PeakEnd{"PeakEnd"};
inline constexpr ValueKey PeakComb{"PeakComb"};
inline constexpr ValueKey PeakCtl{"PeakCtl"};
inline constexpr ValueKey PeakLev{"PeakLev"};
inline constexpr ValueKey PeakPass{"PeakPass"};
inline constexpr ValueKey PeakStp{"PeakStp"};
inline constexpr ValueKey ReacXdir{"ReacXdir"};
inline constexpr ValueKey ReacYdir{"ReacYdir"};
inline constexpr ValueKey ReacZdir{"ReacZdir"};

} // namespace zerin::key
