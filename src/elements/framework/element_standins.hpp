// Stand-in for the beam element routine until the beam family lands: it answers the position
// look-up that every run sends and fails on any other word, so that no run computes with beams
// that are not there.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in beam routine: "**Pointers**" and "**Final Update**" (nothing to close) are accepted, any
/// other word is reported as not yet available (IERR decremented).
void BEAM(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int& ITER, int& NDOF, double* EK,
          double* FVEC, double* SVEC, double* AUX, int LPU, int& IERR);

} // namespace zerin::standin
