// Stand-ins for the load routines that the wave loads of one instant reach but that are not yet in the
// program: the point loads of the pressure-file, irregular and grid seas and the fluid coupling (their
// load types cannot be set up in this build, so these are reached only by a fault) and the stored
// kinematics of the irregular sea. Each one says that it is not yet available and counts an input
// error.
#pragma once

namespace zerin::standin {

/// Point, element or node loads of a sea of load type LTYP (5 Qirel, 6 pressure file, 7 irregular,
/// 9 grid file, 10 fluid coupling) and their set-up: not yet available, IERR decremented.
void sea_type_loads(int LTYP, int LTO, int& IERR);
/// Stored irregular-sea velocity VEL and acceleration ACC (global axes) of stored point P of record R
/// at TIME: not yet available, IERR decremented.
void LOAD07A(const double* R, int P, double TIME, double* VEL, double* ACC, int LTO, int& IERR);

} // namespace zerin::standin
