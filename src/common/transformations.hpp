// Local coordinate systems: element and beam transformations from node coordinates, axes of a
// plane through three points, rotation of a transformation by three angles, transformation of
// lists of 3-vectors, assembly of one node's vector into the equation-ordered vector (through
// constraint equations where a degree of freedom is a slave), and a debug print of a matrix.
//
// A transformation T is 3 x 3, stored by columns, with the local axes as rows: row 1 the local
// x-axis, row 2 the local y-axis, row 3 the local z-axis, in global components. A global vector v
// becomes local as T*v and returns as T^T*v. A beam transformation is 12 doubles: T in words 1-9
// and the origin (the element's first node) in words 10-12.
#pragma once

#include <string_view>

namespace zerin {

/// Transformation from three points: x along C1->C2, y normal to the plane of the points, z in that
/// plane on the side of C3. IERR 0, or -1 (with a message) when an axis has zero length.
void NODTRA(const double* C1, // in  first end node (3)
            const double* C2, // in  second end node (3)
            const double* C3, // in  third point fixing the local x-z plane (3)
            double* T,        // out 3 x 3 transformation
            int IDEBUG,       // in  debug print level (0 none, 1 banners ... 5 intermediate values)
            int LPU,          // in  print unit
            int& IERR);       // out 0 or -1
/// Beam transformation of element IEL from its local-system vector or the default orientation
/// (local z in the vertical plane, upwards; for a vertical beam in the plane of its axis and
/// global y). IERR := -1 on failure, otherwise untouched.
void BTRAN1(int IEL,            // in  element number, 1-based
            const int* MLOC,    // in  local-system number per element (0 = none)
            const double* ZLOC, // in  local-system direction vectors, 3 doubles each
            const double* XYZ,  // in  coordinates of the two end nodes (6)
            double* T12,        // out 3 x 3 transformation and origin (12)
            int LPU,            // in  print unit
            int& IERR);         // inout -1 on failure
/// Axes of the plane through P1, P2, P3: x along P1->P2, z along the normal, y on the side of P3.
/// IERR := -1 on failure, otherwise untouched.
void TRAN3P(const double* P1, const double* P2, const double* P3, // in  points (3 each)
            double* T,                                            // out 3 x 3 transformation
            int LPU,                                              // in  print unit
            int& IERR);                                           // inout -1 on failure
/// N := (B - A) x (D - C), not normalised.
void VECNRM(const double* A, const double* B, const double* C, const double* D, double* N);
/// Direction-cosine matrix D (3 x 3) of the three angles ANG (radians); LPU and IERR are not read.
void ANGDCM(const double* ANG, // in  angles (3), radians
            double* D,         // out 3 x 3 matrix
            int LPU,           // in  not used
            int& IERR);        // in  not used
/// Turns T in place by the angles ANG: T := D(theta)*T, theta = T*ANG (IFLAG 0: angles in global
/// axes) or ANG (otherwise: local axes). It cannot fail.
void ROTRA1(const double* ANG, // in  angles (3), radians
            double* T,         // inout 3 x 3 transformation
            int IFLAG,         // in  0 = angles in global axes, other = local axes
            int LPU,           // in  print unit
            int& IERR);        // inout not changed
/// Transforms the N/3 consecutive 3-vectors of V in place by T (IOP 1) or T^T (IOP 2); a remainder
/// of N not divisible by 3 and any other IOP leave V unchanged.
void VECTRN(double* V,       // inout N values
            const double* T, // in  3 x 3 transformation
            int N,           // in  number of values
            int IOP,         // in  1 = T*v, 2 = T^T*v
            int LPU,         // in  print unit
            int& IERR);      // inout -1 if a vector could not be transformed
/// Prints the M x N matrix A, titled NAME, in blocks of 9 columns on unit LPU.
void PRMAT9(const double* A, int M, int N, std::string_view NAME, int LPU);

} // namespace zerin
