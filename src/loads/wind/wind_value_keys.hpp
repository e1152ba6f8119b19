// Keys of the named values written in loads/wind/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin::key {

inline constexpr ValueKey Bl1_DMHU{"Bl1_DMHU"};
inline constexpr ValueKey Bl2_DMHU{"Bl2_DMHU"};
inline constexpr ValueKey Bl3_DMHU{"Bl3_DMHU"};
inline constexpr ValueKey BSHWinLo{"BSHWinLo"};
inline constexpr ValueKey ClearMag{"ClearMag"};
inline constexpr ValueKey DirWinLo{"DirWinLo"};
inline constexpr ValueKey DragLoss{"DragLoss"};
inline constexpr ValueKey dXWakMax{"dXWakMax"};
inline constexpr ValueKey ElPower{"ElPower"};
inline constexpr ValueKey HUB_Wind{"HUB_Wind"};
inline constexpr ValueKey iActOcc{"iActOcc"};
inline constexpr ValueKey iOccBegn{"iOccBegn"};
inline constexpr ValueKey iWinXHst{"iWinXHst"};
inline constexpr ValueKey iWinYHst{"iWinYHst"};
inline constexpr ValueKey iWinZHst{"iWinZHst"};
inline constexpr ValueKey JWiLoCOU{"JWiLoCOU"};
inline constexpr ValueKey Occ_Time{"Occ_Time"};
inline constexpr ValueKey OVTWinLo{"OVTWinLo"};
inline constexpr ValueKey RotSpeed{"RotSpeed"};
inline constexpr ValueKey Sect_Mag{"Sect_Mag"};
inline constexpr ValueKey TDELTA{"TDELTA"};
inline constexpr ValueKey WindLowZ{"WindLowZ"};
inline constexpr ValueKey WinPowCp{"WinPowCp"};
inline constexpr ValueKey WiPowInd{"WiPowInd"};
inline constexpr ValueKey WiPowTot{"WiPowTot"};
inline constexpr ValueKey YawError{"YawError"};
inline constexpr ValueKey YawPosit{"YawPosit"};

} // namespace zerin::key
