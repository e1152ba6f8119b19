// Stand-in for the control input of a restarted analysis, which the analysis driver reads after
// recalling the structure from the result database. It reads nothing.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: reads no restart control input; IERRPH := 0.
void INPRES(std::int32_t* IW, double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST, int IRSTLC,
            int IRSTST, int& IERRPH);

} // namespace zerin::standin
