// Plastic hinges of the classic beam elements in the element status update: the force state at end
// 1, end 2 and midspan of a beam is evaluated against its yield and bounding surfaces; hinges are
// inserted where the force point reaches the yield surface, marked fully plastic on the bounding
// surface, a member is split by a mid node when a midspan hinge forms, and a member yielding in
// tension over its whole length is set to the tension failure mode. Every change is appended to
// the step's event list.
#pragma once

#include <cstdint>

namespace zerin {

/// Normalised distance D from force point S to its image on the bounding surface (centre B, yield
/// centre Y, size ratio Z); IERR -1 with "ILLEGAL RZYB" when Z is below 1e-20.
void DINO(const double* B,   // in   6 words, bounding centre
          const double* S,   // in   6 forces of the position
          const double* ELP, // in   element parameters (6 fy)
          const double* SEC, // in   section properties (1 A, 5/6 plastic moduli, 7-9 shear/torsion)
          const double* Y,   // in   6 words, yield centre
          double Z,          // in   size ratio of the surfaces
          int ITYPE,         // in   section type (1 and 4 no shear, 2 no shear or torsion)
          double& D,         // out  distance
          int LPU,           // in   listing unit
          int& IERR);        // out  0, or -1

/// W(1..3) := T V(1..3) and W(4..6) := T V(4..6), T a 3 x 3 matrix stored by columns (W may be V).
void VEC2TR(const double* T, const double* V, double* W);

/// Hinge update of classic beam element IEL (type 15 or 16, active); ITER the pass of the step.
/// IERR non-zero after a failure, with its line written (the caller ends the status update).
void update_beam_hinges(std::int32_t* IW, // in    work space, integer view
                        double* RW,       // inout work space, real view
                        int IEL,          // in    element, 1-based internal number
                        int& IERR);       // out   0, or 1 after a failure

} // namespace zerin
