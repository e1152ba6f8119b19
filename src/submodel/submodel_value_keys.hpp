// Keys of the named values written in submodel/ (or, for a value whose writers lie in higher
// folders, read here and above). A key is spelled as the name it stores, once for every routine that
// writes or reads it: a misspelt key does not compile, where a misspelt text would read an absent
// value as 0 (see ValueKey).
#pragma once

#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin::key {

// 1: the factorisation of SYSSTF is of the interior equations only, its condensation onto the support
// points left for the next update that finds it (kept in the model's store, so in every restart)
inline constexpr ValueKey CNDOPEN{"CNDOPEN"};
inline constexpr ValueKey ERRMAX{"ERRMAX"};
inline constexpr ValueKey iCutOff{"iCutOff"};
inline constexpr ValueKey iEndBeam{"iEndBeam"};
inline constexpr ValueKey iModel{"iModel"};
inline constexpr ValueKey IMOVPR{"IMOVPR"};
inline constexpr ValueKey IMSHTY{"IMSHTY"};
inline constexpr ValueKey IOPZEF{"IOPZEF"};
inline constexpr ValueKey IPRINT{"IPRINT"};
inline constexpr ValueKey I_CORO{"I_CORO"};
inline constexpr ValueKey LFUDMS{"LFUDMS"};
inline constexpr ValueKey LOCFLAG{"LOCFLAG"};
inline constexpr ValueKey LocItr{"LocItr"};
inline constexpr ValueKey LPU{"LPU"};
inline constexpr ValueKey LPUDMP{"LPUDMP"};
inline constexpr ValueKey LRU1{"LRU1"};
inline constexpr ValueKey LRU2{"LRU2"};
inline constexpr ValueKey LRU3{"LRU3"};
inline constexpr ValueKey MXELM{"MXELM"};
inline constexpr ValueKey MXNSTR{"MXNSTR"};
inline constexpr ValueKey MXPONP{"MXPONP"};
inline constexpr ValueKey MXTGEO{"MXTGEO"};
inline constexpr ValueKey MXTMAT{"MXTMAT"};
inline constexpr ValueKey MXTPAR{"MXTPAR"};
inline constexpr ValueKey MXVXPR{"MXVXPR"};
inline constexpr ValueKey NCROPA{"NCROPA"};
inline constexpr ValueKey NDOF{"NDOF"};
inline constexpr ValueKey NELEDG{"NELEDG"};
inline constexpr ValueKey NELRES2{"NELRES2"};
inline constexpr ValueKey NELTMP{"NELTMP"};
// the arc-length switch of the steps a run without iterations iterates once a sub-model has yielded
inline constexpr ValueKey SubArcBC{"SubArcBC"};
inline constexpr ValueKey NEQ1{"NEQ1"};
inline constexpr ValueKey NEQ2{"NEQ2"};
inline constexpr ValueKey NERR{"NERR"};
inline constexpr ValueKey NESKY{"NESKY"};
inline constexpr ValueKey nLoNoTot{"nLoNoTot"};
inline constexpr ValueKey NMOVNP{"NMOVNP"};
inline constexpr ValueKey NPOLY{"NPOLY"};
inline constexpr ValueKey nSpring{"nSpring"};
inline constexpr ValueKey NSV{"NSV"};
inline constexpr ValueKey NTMPGE{"NTMPGE"};
inline constexpr ValueKey NWIW{"NWIW"};
inline constexpr ValueKey NWIWL{"NWIWL"};
inline constexpr ValueKey TOL{"TOL"};
inline constexpr ValueKey TOLMRG{"TOLMRG"};

} // namespace zerin::key
