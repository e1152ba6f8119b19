// The steps of the shell sub-model program that this build does not have yet: the initial co-rotational
// frames of the shell FE model and the stiffness and update of a sub-model. The frame step succeeds
// without doing anything; the stiffness and update calls fail with a "not yet available" line.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Initial co-rotational frames of the shell FE model: nothing yet.
void VRK_Ini_LocCoo(std::int32_t* IWL, double* RWL, int LPU, int& IERR);
/// Condensed stiffness of a sub-model: "not yet available", IERR := -1.
void VRKGlStf(std::int32_t* IWL, double* RWL, std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Update of a sub-model: "not yet available", IERR := -1.
void VRK_Retrack(std::int32_t* IWL, double* RWL, std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
