// Stand-ins for the rotor aerodynamics (rotor state, induced velocities, dynamic-stall set-up and
// the wind at a blade section): models with a turbine say that rotors are not yet available and
// fail; models without a turbine never reach them.
#pragma once

namespace zerin::standin {

/// Rotor state of the instant: not yet available, IERR := -1.
void LOA_2020(int LUNIT, int& IERR);
/// Induced velocities of the rotor: not yet available, IERR := -1.
void LOA_2300(int LUNIT, int& IERR);
/// Dynamic-stall set-up of the blade elements: not yet available, IERR := -1.
void LOA_2400(int LUNIT, int& IERR);
/// Wind at a blade section (relaxation, tower shadow, induction): not yet available, IERR := -1.
void LOA_2100_blade(int LUNIT, int& IERR);

} // namespace zerin::standin
