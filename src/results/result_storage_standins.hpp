// Stand-ins for the result and restart storage that the analysis driver and its step loop call:
// the names of the global results, the restart recall, the storing of the structure and of each
// step, the reaction sums and the dynamic-result series. They store and recall nothing.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: recalls nothing; IERRPH := 0.
void RECSTR(std::int32_t* IW, double* RW, int& IERRPH);
/// Stand-in: recalls nothing; IERRPH := 0.
void RECRES(std::int32_t* IW, double* RW, int IRSTLC, int IRSTST, int& IERRPH);
/// Stand-in: writes no dynamic results.
void WriDynRes3(std::int32_t* IW, double* RW, int NDYNRES, const double* DISP, int LPU, int& IERR);

} // namespace zerin::standin
