// Stand-ins for the aerodynamic coefficient curves of elements, which the input echo tabulates and the
// member wave loads read (the flow angle and the coefficients at it) before the rotor aerodynamics
// that owns them is in the program.
#pragma once

namespace zerin::standin {

/// Stand-in: the four coefficients (and four second values) of an element coefficient record at the
/// angle of attack ALFA (degrees); returns zeros, says that coefficient curves cannot be used yet and
/// counts an error.
void LOA_2013(double ALFA, const double* RECORD, double* VALUES, double* VALUES2, int LPU, int& IERR);
/// Stand-in: the angle (degrees) of the vector U in the element's cross-section plane after turning it
/// into element axes with T (W a work vector); returns 0, says that coefficient curves cannot be used
/// yet and counts an error.
void LOA_2011(const double* U, const double* T, double* W, double& ANGLE, int LPU, int& IERR);

} // namespace zerin::standin
