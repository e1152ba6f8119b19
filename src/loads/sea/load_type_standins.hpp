// Stand-in for the fluid force coupling (type 10) while it is not yet in the program: every message
// to it says that the load type is not yet available and counts an input error.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Fluid force coupling: not yet available.
void LOAI10(double* R, std::string_view MSG, int& SIZE, const std::int32_t* LOAUNT, int LPU, int& IERR);

} // namespace zerin::standin
