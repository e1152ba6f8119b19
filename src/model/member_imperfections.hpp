// Member imperfection shapes: the bow of a straight run of beams as offset, rotation and axial
// shift at a relative position along the member.
//
// Shape types: 0 half sine, 1 half sine minus full sine, 2 half sine plus full sine (amplitude A
// relative to the member length), 10 circular arc over the chord, 11 circular arc of length-true
// division (A the radius, at least 0.501 L).
#pragma once

namespace zerin {

/// Offset W, rotation TH and axial shift AX of shape TYPE at relative position XI of a member of
/// length L. An unknown type gives zeros, a message and IERR := -1.
void IMPCO2(int TYPE,                          // in  shape type
            double A,                          // in  amplitude (relative) or radius
            double L,                          // in  member length
            double XI,                         // in relative position, 0..1
            double& W, double& TH, double& AX, // out offset, rotation, axial shift
            int LPU,                           // in  print unit
            int& IERR);                        // out -1 on an unknown type
/// The shape turned by the direction angle ANG (degrees) in the member's cross-section plane:
/// OFF(1..3) the offset in member axes, RY and RZ the rotations. An unknown type gives zeros.
void IMPCO1(int TYPE,                // in  shape type
            double ANG,              // in  direction angle, degrees
            double A,                // in  amplitude (relative) or radius
            double L,                // in  member length
            double XI,               // in  relative position, 0..1
            double* OFF,             // out offset (3) in member axes
            double& RY, double& RZ); // out rotations about local y and z
/// Sagitta of shape TYPE over the piece from X1 to X2 along a member of length REC(1), divided
/// by the piece length LE; "*** ERROR IN IMPAMP ***" and IERR := -1 when the shape fails.
double IMPAMP(int TYPE, double A, const double* REC, double X1, double X2, double LE, int LPU, int& IERR);

} // namespace zerin
