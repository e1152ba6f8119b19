// Stand-in for the spudcan element (type 181) until the foundation subsystem lands: called only
// for an element of that type, it reports the element as not yet available.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in spudcan element routine: any instruction is not yet available (IERR decremented).
void SPUCEL(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int ITER, int& MMFAIL, double* EK,
            double* WORK, int LPU, int& IERR);

} // namespace zerin::standin
