// Stand-ins for the words of special data of the wave, current, fluid and wind load records,
// asked by the counting pass, until those load types are built: without such records the answer
// is 0 words; records of a kind this build cannot use are reported as not yet available.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Words of WALOPR that the wave, current and fluid records need.
int LOASIZ(const double* RW, int ISTART, int LPU, const std::int32_t* LOAUNT, int& IERR);
/// Words of wind special data.
int LoaSiz_Wind(const double* RW, const std::int32_t* ICFILE, int ISTART, int LPU, const std::int32_t* LOAUNT,
                int& IERR);

} // namespace zerin::standin
