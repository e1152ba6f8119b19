// Stand-in for the acceleration-field loads until they land: nothing happens while no load case
// names a field; with one, the run is told they are not yet available.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in acceleration-field loads: nothing while no load case names a field (MACCF_LC absent
/// or all 0), else not yet available (IERR decremented, loads unchanged).
void LOA_0117(std::int32_t* IW, double* RW, double* CLOADI, int NNP, int LPU, int& IERR);

} // namespace zerin::standin
