// The load scenario block of a turbine control with the ULSALS controller: the selected scenario
// and, for the scenarios that have data, the times, demanded blade pitches, generator speeds and
// torques. Printed by the engine control page and the magnet page.
#pragma once

namespace zerin {

/// Prints the scenario block BLOCK (BLOCK[0] the scenario number, BLOCK[k-1] block word k, 21
/// words). A scenario outside 1..5 prints the title and "*** ERROR IN CTR_4210 ***" and sets
/// IERR := -1; otherwise IERR is left as it is.
void CTR_4210(const double* BLOCK, // in    the scenario block
              int LPU,             // in    listing unit
              int& IERR);          // inout local error word of the caller

} // namespace zerin
