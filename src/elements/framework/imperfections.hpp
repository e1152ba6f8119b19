// Initial out-of-straightness of beam members, held as the end rotations of a stress-free shape.
#pragma once

namespace zerin {

/// End rotations of an imperfection shape: RESULT words 5, 6, 11, 12 := r1 cos THETA, -r1 sin THETA,
/// r2 cos THETA, -r2 sin THETA, the other words 0. Shape 0: half sine wave (r1 = -r2 = A C / B);
/// shapes 1 and 2: the shapes with their largest amplitude towards end 2 and end 1.
void INITDEF(int LPU,        // in  listing unit
             int ISHAPE,     // in  shape code 0, 1 or 2
             double THETA,   // in  direction angle in the cross-section plane, radians
             double A,       // in  amplitude (relative amplitude times length)
             double B,       // in  member length
             double C,       // in  shape parameter (pi)
             double* RESULT, // out 12 local end displacements
             int& IERR);     // inout decremented for an unknown shape code

} // namespace zerin
