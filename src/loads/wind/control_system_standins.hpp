// Stand-in for the control-system step of turbines and controlled elements until it lands: nothing
// happens without control records; with any, the run is told they are not yet available.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in control-system step: nothing while "nControl" < 1, else not yet available (IERR
/// decremented).
void CTR_0100(std::int32_t* IW, double* RW, std::string_view MODE, int LUNIT, int& IERR);

} // namespace zerin::standin
