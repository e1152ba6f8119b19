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

/// Stand-in plate element routine (type 9): any instruction is not yet available (IERR
/// decremented, NDOF 0).
void PLATE(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int ITER, int& NDOF, double* EK,
           double* WORK, int LPU, int& IERR);

} // namespace zerin::standin
