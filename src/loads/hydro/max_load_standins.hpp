// Stand-ins for the maximum-load files that the analysis driver writes on request before the step
// loop: the wave, wind and ice loads at the instant of the largest base shear or overturning
// moment. Each one reached ends the run with the "NOT YET AVAILABLE" line and an error.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: fails (no maximum wave-load file).
void WAVMAX(std::int32_t* IW, double* RW, int NLDCS, int LPU, int& IERR);
/// Stand-in: fails (no maximum wind-load file).
void WindMax00(std::int32_t* IW, double* RW, int NLDCS, int LPU, int& IERR);
/// Stand-in: fails (no maximum ice-load file).
void IceMax00(std::int32_t* IW, double* RW, int NLDCS, int LPU, int& IERR);

} // namespace zerin::standin
