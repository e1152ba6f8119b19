// Keys of the named values written in results/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "loads/wind/wind_value_keys.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin::key {

// Gives the program one compile-time constant for each named value, which callers hand to the
// structure-record routines to find the value in MSTRU. The key does not say whether its value is
// an integer or a real: the caller settles that by using GTSTRU and PTSTRU for integers or GTTSTR
// and PTTSTR for reals, so writer and reader of a key must use the same pair. The compiler does
// not compare the quoted text with the identifier, so the two have to be kept alike by hand.
inline constexpr ValueKey Bl1_DMom{"Bl1_DMom"};
inline constexpr ValueKey Bl1_Drag{"Bl1_Drag"};
inline constexpr ValueKey Bl1_Lift{"Bl1_Lift"};
inline constexpr ValueKey Bl1_LMHU{"Bl1_LMHU"};
inline constexpr ValueKey Bl1_LMom{"Bl1_LMom"};
inline constexpr ValueKey Bl2_DMom{"Bl2_DMom"};
inline constexpr ValueKey Bl2_Drag{"Bl2_Drag"};
inline constexpr ValueKey Bl2_Lift{"Bl2_Lift"};
inline constexpr ValueKey Bl2_LMHU{"Bl2_LMHU"};
inline constexpr ValueKey Bl2_LMom{"Bl2_LMom"};
inline constexpr ValueKey Bl3_DMom{"Bl3_DMom"};
inline constexpr ValueKey Bl3_Drag{"Bl3_Drag"};
inline constexpr ValueKey Bl3_Lift{"Bl3_Lift"};
inline constexpr ValueKey Bl3_LMHU{"Bl3_LMHU"};
inline constexpr ValueKey Bl3_LMom{"Bl3_LMom"};
inline constexpr ValueKey COBrelX{"COBrelX"};
inline constexpr ValueKey COBrelY{"COBrelY"};
inline constexpr ValueKey COBrelZ{"COBrelZ"};
inline constexpr ValueKey COGabsX{"COGabsX"};
inline constexpr ValueKey COGabsY{"COGabsY"};
inline constexpr ValueKey COGabsZ{"COGabsZ"};
inline constexpr ValueKey DENTSW{"DENTSW"};
inline constexpr ValueKey iDRflush{"iDRflush"};
inline constexpr ValueKey iDRpack{"iDRpack"};
inline constexpr ValueKey ITER{"ITER"};
inline constexpr ValueKey LOADST{"LOADST"};
// STORES writes this from RUNSTA.LSTSTO just before ARSTO1 stores MSTRU under the same number, so
// the stored record carries its own state number. A step with both storing flags at zero returns
// earlier and leaves the old value.
inline constexpr ValueKey LSTSTO{"LSTSTO"};
inline constexpr ValueKey MX2DEL{"MX2DEL"};
inline constexpr ValueKey MXARPR{"MXARPR"};
inline constexpr ValueKey MXCNDS{"MXCNDS"};
inline constexpr ValueKey MXELIE{"MXELIE"};
inline constexpr ValueKey MXFARR{"MXFARR"};
inline constexpr ValueKey MXGLPR{"MXGLPR"};
inline constexpr ValueKey MXHAPR{"MXHAPR"};
inline constexpr ValueKey MXHIPR{"MXHIPR"};
inline constexpr ValueKey MXLCMB{"MXLCMB"};
inline constexpr ValueKey MXLDPR{"MXLDPR"};
inline constexpr ValueKey MXLDS{"MXLDS"};
inline constexpr ValueKey MXLSPC{"MXLSPC"};
inline constexpr ValueKey MXNAMS{"MXNAMS"};
inline constexpr ValueKey MXNPEL{"MXNPEL"};
inline constexpr ValueKey MXRSCP{"MXRSCP"};
// status_data passes MKSTAT the MAXDIM field of the same name and does not read this key.
inline constexpr ValueKey MXSTA1{"MXSTA1"};
inline constexpr ValueKey MXSTA3{"MXSTA3"};
inline constexpr ValueKey MXWLPR{"MXWLPR"};
inline constexpr ValueKey NCEQBK{"NCEQBK"};
inline constexpr ValueKey NCNODS{"NCNODS"};
inline constexpr ValueKey NDAMEL{"NDAMEL"};
inline constexpr ValueKey NDEL{"NDEL"};
inline constexpr ValueKey NDEPCY{"NDEPCY"};
inline constexpr ValueKey nDRstep{"nDRstep"};
inline constexpr ValueKey NEWFRA{"NEWFRA"};
inline constexpr ValueKey NEWSTR{"NEWSTR"};
// STORES tests the SIZCTL field of this name, not the key; a positive count there clears both
// storing flags, so the step returns before any ARSTOR call.
inline constexpr ValueKey NFRACT{"NFRACT"};
inline constexpr ValueKey NLC1{"NLC1"};
inline constexpr ValueKey NLCOMB{"NLCOMB"};
inline constexpr ValueKey NLDCS1{"NLDCS1"};
inline constexpr ValueKey NMMCEQ{"NMMCEQ"};
// A separate entry from NMMCEQ: writing one leaves the other as it was.
inline constexpr ValueKey NMMCEQBK{"NMMCEQBK"};
inline constexpr ValueKey NOLGRP{"NOLGRP"};
inline constexpr ValueKey NPDOFBK{"NPDOFBK"};
inline constexpr ValueKey NROT{"NROT"};
inline constexpr ValueKey NSHIP{"NSHIP"};
inline constexpr ValueKey NSHSIZ{"NSHSIZ"};
inline constexpr ValueKey NTEMP1{"NTEMP1"};
inline constexpr ValueKey NTOTBR{"NTOTBR"};
inline constexpr ValueKey NTRAN1{"NTRAN1"};
inline constexpr ValueKey NWSOL{"NWSOL"};
inline constexpr ValueKey ReacBSH{"ReacBSH"};
inline constexpr ValueKey ReacOVTM{"ReacOVTM"};
inline constexpr ValueKey ReacXMom{"ReacXMom"};
inline constexpr ValueKey ReacYMom{"ReacYMom"};
inline constexpr ValueKey WaveBSH{"WaveBSH"};
inline constexpr ValueKey WaveOVTM{"WaveOVTM"};

} // namespace zerin::key
