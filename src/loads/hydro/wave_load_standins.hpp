// Stand-ins for the load routines that the wave loads of one instant reach but that are not yet in the
// program: the loads of the pressure-file sea and the fluid coupling (their load types cannot be set
// up in this build, so these are reached only by a fault). Each one says that it is not yet available
// and counts an input error.
#pragma once

namespace zerin::standin {

/// Point, element or node loads of a sea of load type LTYP (6 pressure file, 10 fluid coupling) and their
/// set-up: not yet available, IERR decremented.
void sea_type_loads(int LTYP, int LTO, int& IERR);

} // namespace zerin::standin
