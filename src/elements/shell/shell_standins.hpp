// Stand-ins for the shell formulations and plate computations until they land: a word that needs
// one fails as not yet available.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in flat linear triangle (formulation 0 of the triangular shell): not yet available.
void TRISH01(int IEL, int LPU, int& IERR);
/// Stand-in six-node triangle (formulation 2 of the triangular shell): not yet available.
void TriSh20(int IEL, int LPU, int& IERR);

} // namespace zerin::standin
