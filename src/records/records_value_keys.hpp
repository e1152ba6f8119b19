// Keys of the named values written in records/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "loads/combine/combine_value_keys.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin::key {

// The keys run alphabetically without regard to case, so CURRBLOC stands before CurrDir. The order
// carries no meaning for the code, which picks a key by its identifier.
inline constexpr ValueKey Cd{"Cd"};
inline constexpr ValueKey Cl{"Cl"};
inline constexpr ValueKey Cm{"Cm"};
inline constexpr ValueKey CrestMax{"CrestMax"};
inline constexpr ValueKey CURRBLOC{"CURRBLOC"};
inline constexpr ValueKey CurrDir{"CurrDir"};
inline constexpr ValueKey DMPFQ1{"DMPFQ1"};
inline constexpr ValueKey DMPFQ2{"DMPFQ2"};
inline constexpr ValueKey DMPRA1{"DMPRA1"};
inline constexpr ValueKey DMPRA2{"DMPRA2"};
inline constexpr ValueKey F2SStScl{"F2SStScl"};
inline constexpr ValueKey IDAMPSW{"IDAMPSW"};
inline constexpr ValueKey IDMPHS1{"IDMPHS1"};
inline constexpr ValueKey IDMPHS2{"IDMPHS2"};
inline constexpr ValueKey iF2SAng{"iF2SAng"};
inline constexpr ValueKey iF2SMeth{"iF2SMeth"};
inline constexpr ValueKey iF2S_ID{"iF2S_ID"};
inline constexpr ValueKey iF2S_SW{"iF2S_SW"};
// Integer, value 12 of the KOLVEKEY record. When it is 2 and KLVFLPER is above 0.001, Pro_KolveKey
// derives KlvCutFq from the period.
inline constexpr ValueKey iKlvFilt{"iKlvFilt"};
inline constexpr ValueKey IndefLoa{"IndefLoa"};
inline constexpr ValueKey IndefPat{"IndefPat"};
inline constexpr ValueKey IPIRRWIW{"IPIRRWIW"};
inline constexpr ValueKey iSpoolCr{"iSpoolCr"};
inline constexpr ValueKey iSpoolOr{"iSpoolOr"};
// Integer that Pro_KolveKey writes on each run that gets past its record checks: the second value
// of a KOLVEDAT record of kind 2, otherwise 0.
inline constexpr ValueKey iStrake{"iStrake"};
inline constexpr ValueKey ITMAX{"ITMAX"};
inline constexpr ValueKey IVIZPASS{"IVIZPASS"};
inline constexpr ValueKey iWindDef{"iWindDef"};
// The place of a KLV value in the KOLVEKEY record is set by kKeyNames in riser_keys.cpp, not by
// the order of these lines: KLVTENS is value 3 there, KLVCUVEL value 4.
inline constexpr ValueKey KLVCASE{"KLVCASE"};
inline constexpr ValueKey KLVCUDIR{"KLVCUDIR"};
inline constexpr ValueKey KLVCUVEL{"KLVCUVEL"};
inline constexpr ValueKey KLVFLAMP{"KLVFLAMP"};
inline constexpr ValueKey KLVFLDIR{"KLVFLDIR"};
// Real, and the divisor of 10 / KLVFLPER; a period of 0.001 or less leaves KlvCutFq as it was.
inline constexpr ValueKey KLVFLPER{"KLVFLPER"};
inline constexpr ValueKey KLVPROB{"KLVPROB"};
// Fallback for both KlvTens1 and KlvTens2 when no KOLVEDAT record of kind 1 gives them.
inline constexpr ValueKey KLVTENS{"KLVTENS"};
inline constexpr ValueKey KlvTens1{"KlvTens1"};
inline constexpr ValueKey KlvTens2{"KlvTens2"};
inline constexpr ValueKey LPUDYN{"LPUDYN"};
inline constexpr ValueKey LpuErr{"LpuErr"};
inline constexpr ValueKey LRUFEM{"LRUFEM"};
inline constexpr ValueKey MXADPR{"MXADPR"};
inline constexpr ValueKey MXDRST{"MXDRST"};
inline constexpr ValueKey MXELHI{"MXELHI"};
inline constexpr ValueKey MXTPEL{"MXTPEL"};
inline constexpr ValueKey MXWELK{"MXWELK"};
inline constexpr ValueKey nAccRHS{"nAccRHS"};
// Counts equations, while the pointer array MPMCEQ holds NCEQ + 1 words, the extra one closing the
// last equation.
inline constexpr ValueKey NCEQ{"NCEQ"};
inline constexpr ValueKey nCol{"nCol"};
inline constexpr ValueKey nDRpack{"nDRpack"};
inline constexpr ValueKey NELGRP{"NELGRP"};
inline constexpr ValueKey nF2S_Att{"nF2S_Att"};
inline constexpr ValueKey nForRHS{"nForRHS"};
inline constexpr ValueKey NLDP{"NLDP"};
inline constexpr ValueKey NoDynViz{"NoDynViz"};
inline constexpr ValueKey NOLBRA{"NOLBRA"};
inline constexpr ValueKey nRHside{"nRHside"};
inline constexpr ValueKey NXELEM{"NXELEM"};
inline constexpr ValueKey nXWiMxLo{"nXWiMxLo"};
inline constexpr ValueKey ReacZCoo{"ReacZCoo"};
inline constexpr ValueKey SizIndef{"SizIndef"};
inline constexpr ValueKey SpoBefor{"SpoBefor"};
inline constexpr ValueKey SpooldT{"SpooldT"};
inline constexpr ValueKey SpoolET{"SpoolET"};
inline constexpr ValueKey UnitFor{"UnitFor"};
inline constexpr ValueKey UnitLen{"UnitLen"};
// Real, reset to 0.0 whenever a KOLVEKEY record is read, so a record with fewer than 14 values
// drops an earlier setting. Without mode tables a negative value keeps the signs already in the
// element blocks, and one above about 0.01 gives the number of half waves.
inline constexpr ValueKey VIVMODE{"VIVMODE"};
inline constexpr ValueKey WavKRF{"WavKRF"};
inline constexpr ValueKey WavPerMx{"WavPerMx"};
inline constexpr ValueKey Z_OVTMOM{"Z_OVTMOM"};

} // namespace zerin::key
