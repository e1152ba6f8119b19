// Stand-in for the general matrix element (type 70) until it lands: nothing happens in a model
// without such elements; with one, any instruction is reported as not yet available.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in general matrix element routine: no type-70 element, nothing; else not yet available
/// (IERR decremented, NEDOF 0).
void GEMAEL(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int ISW, int& NEDOF, double* A,
            int LPU, int& IERR);

} // namespace zerin::standin
