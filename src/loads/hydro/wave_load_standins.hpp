// Stand-ins for the load routines that the wave loads of one instant reach but that are not yet in the
// program: the point loads of the Qirel, pressure-file, irregular and grid seas and the fluid coupling
// (their load types cannot be set up in this build, so these are reached only by a fault), the pontoon
// loads of buoyancy elements, the time-dependent added mass and the net drag.
// Each one that is handed input it cannot use says that it is not yet available and counts an input
// error; the added mass stands in silently for the members whose input added mass stands.
#pragma once

namespace zerin::standin {

/// Point, element or node loads of a sea of load type LTYP (5 Qirel, 6 pressure file, 7 irregular,
/// 9 grid file, 10 fluid coupling) and their set-up: not yet available, IERR decremented.
void sea_type_loads(int LTYP, int LTO, int& IERR);
/// Pontoon loads of a buoyancy element (types 101, 104): not yet available, IERR decremented.
void Pontoon00(int ELTYPE, int LTO, int& IERR);
/// Added mass of element IEL: nothing for a member whose contents mode MA (TWLHYD word 23) is 0 or 1
/// and mass mode MB (word 27) 0 (the input added mass stands); otherwise not yet available.
void AddMass00(int IEL, int ELTYPE, const double* HYD, int LTO, int& IERR);
/// Net drag at a member point: not yet available, IERR decremented.
void Net_Drag(int LTO, int& IERR);

} // namespace zerin::standin
