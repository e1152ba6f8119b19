// Keys of the named values written in loads/hydro/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin::key {

inline constexpr ValueKey AmpMax{"AmpMax"};
inline constexpr ValueKey BSHEAR{"BSHEAR"};
inline constexpr ValueKey BUOYFORT{"BUOYFORT"};
inline constexpr ValueKey COBabsX{"COBabsX"};
inline constexpr ValueKey COBabsY{"COBabsY"};
inline constexpr ValueKey COBabsZ{"COBabsZ"};
inline constexpr ValueKey DIRBSH{"DIRBSH"};
inline constexpr ValueKey dT_FSI{"dT_FSI"};
inline constexpr ValueKey G{"G"};
inline constexpr ValueKey GravAcc{"GravAcc"};
inline constexpr ValueKey iBuoySW{"iBuoySW"};
inline constexpr ValueKey iKlvDamp{"iKlvDamp"};
inline constexpr ValueKey iKlvSlop{"iKlvSlop"};
inline constexpr ValueKey iSealUpd{"iSealUpd"};
inline constexpr ValueKey iStop{"iStop"};
inline constexpr ValueKey IWRIBUOY{"IWRIBUOY"};
inline constexpr ValueKey JWLCOU{"JWLCOU"};
inline constexpr ValueKey KLVAODCF{"KLVAODCF"};
inline constexpr ValueKey KLVAODIL{"KLVAODIL"};
inline constexpr ValueKey KlvCutFq{"KlvCutFq"};
inline constexpr ValueKey LCBUOY{"LCBUOY"};
inline constexpr ValueKey nNpHydMa{"nNpHydMa"};
inline constexpr ValueKey OVTMOM{"OVTMOM"};
inline constexpr ValueKey ReacXCoo{"ReacXCoo"};
inline constexpr ValueKey ReacYCoo{"ReacYCoo"};
inline constexpr ValueKey RhoWat{"RhoWat"};
inline constexpr ValueKey T_WavCal{"T_WavCal"};
inline constexpr ValueKey VIVDRAG{"VIVDRAG"};
inline constexpr ValueKey WaveElev{"WaveElev"};
inline constexpr ValueKey ZCurDopp{"ZCurDopp"};
inline constexpr ValueKey Z_botm{"Z_botm"};

} // namespace zerin::key
