// Stand-ins for the shell elements until they land: they answer the position look-up that every
// run sends and the end-of-step word (with an empty result record), and fail on any other word.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in triangular shell routine: "**Pointers**" accepted, "**Final Update**" returns a result
/// record of no items in EK (the work area of the record), any other word not yet available.
void TRISH(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, double* EK, double* FVEC,
           double* SVEC, int LPU, int& IERR);
/// Stand-in quadrilateral shell routine: as TRISH.
void QuadSh(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, double* EK, double* FVEC,
            double* SVEC, int LPU, int& IERR);

} // namespace zerin::standin
