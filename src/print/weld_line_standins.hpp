// Stand-in for the weld-line hot-spot file, until the weld-line results are in the program.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: writes no weld-line file; a run with weld lines (WELDLINE records) is refused with the
/// not-yet-available line and IERR decremented, so it never ends as if the file had been written.
void WldLin00(std::int32_t* IW, double* RW, int ILDCMB, double ALEVEL, int LPU, int& IERR);

} // namespace zerin::standin
