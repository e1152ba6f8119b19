// Stand-in for the fluid-structure coupling output that the step loop writes at the end of a step.
// Reached, it ends the run with the "NOT YET AVAILABLE" line and an error.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: fails (no fluid-structure output).
void FSID00(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin

namespace zerin::standin {

/// Stand-in for the coupling input of one beam element (pass 0 counts, pass 1 fills the force
/// transfer): nothing is set up.
void FSII04(const double* SPECIAL, int IEL, int ITYPE, int IPASS, const double* X, const double* T, int LPU,
            int& IERR);
/// Stand-in for the displacement-transfer map of the coupling: the fluid-interaction input cannot be
/// used yet, so it is refused (one "NOT YET AVAILABLE" line for FLUIDINT) and IERR decremented.
void FSII11(const double* SPECIAL, int NEL, int LPU, int& IERR);

} // namespace zerin::standin
