// The current node coordinates written as a ZEF file of NODE records (prefix + "_Updated_Coords.fem"),
// so that a deformed geometry can start another analysis.
#pragma once

#include <cstdint>

namespace zerin {

/// Writes the NODE records of the current TCOORD (ZEF models; a SESAM model gets an empty file) and
/// the screen line naming the file. Books and releases TSCRA and MSCRA; IERR decremented on failure.
void WriUpdCoo(std::int32_t* IW, // inout work array (integer view)
               double* RW,       // inout work array (real view)
               int LPU,          // in    listing unit
               int& IERR);       // inout error counter

} // namespace zerin
