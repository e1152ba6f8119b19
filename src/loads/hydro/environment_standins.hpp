// Stand-in for the per-step environmental load combination of a time-based analysis until the
// hydrodynamic loads land. It forms the big steps of the time records from the load cases and their
// time histories (nodal, element, temperature and pressure loads, gravity and moving masses), and
// refuses, as not yet available, what it cannot form: wave, wind and ice loads, ship impact,
// prescribed displacements of an active case, dampers as loads, controls and spring forces,
// magnets, occurrences and follower pressures.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in environmental load combination of a big step: the current time record, the step's end
/// time and sub-steps (MLOADI, MLOADR of the record), column 0 of the load arrays from the active
/// cases; a record that is used up ends the load (LDACT 0). Input it cannot use: not yet available
/// (IERR decremented).
void WLCOMB(std::int32_t* IW, double* RW, int LPU, int& IERR);

} // namespace zerin::standin
