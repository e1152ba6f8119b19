// Stand-in for the unified load table that the analysis driver builds once per run, after the
// maximum-load files and before the initial element data. It builds nothing.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: builds no unified load table.
void Inp_2050(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
