// Grouted tube section: set-up of the composite capacities and interaction exponents from the
// grout data of an element, the yield function of the composite section during the analysis, and
// the angle of the plastic neutral axis in pure bending.
//
// The grout block G lives in the element parameter record (1-based words; G(1) its length, at
// least 30; G(2)-G(9) grout input; G(12)-G(28) derived capacities; G(29) state 1 after the set-up,
// 2 after the first evaluation).
#pragma once

namespace zerin {

/// Grouted tube: OPTION 1 checks the grout data and derives the capacities into G; OPTION 2
/// evaluates the yield function. Each fault writes its lines and decrements IERR.
void SecGrout(int MODE,          // in  -1 nothing, 0 value, other value and gradient (option 2)
              const double* FN,  // in  normalised forces (6)
              const double* SEC, // in  section record of the tube (20)
              double* RELPA,     // inout element parameter record; 2, 3 Euler loads (scaled once)
              double& F,         // out function value
              double* G,         // out gradient (6)
              double* GB,        // inout grout block (G(1) words)
              int OPTION,        // in  1 set-up, 2 evaluation
              int LPU,           // in  print unit
              int& IERR);        // inout error counter, decremented by one on a fault
/// Neutral-axis angle of the grouted tube in pure bending, in [0, pi/2], by bisection; ERR := -1.0
/// (and " *** Error in FiGrout " on the screen) when it does not converge in 50 steps.
double FiGrout(double NG,    // in  grout compression capacity Ag fc
               double NS,    // in  steel axial capacity A fy
               int LPU,      // in  print unit (not written)
               double& ERR); // inout -1.0 on failure
} // namespace zerin
