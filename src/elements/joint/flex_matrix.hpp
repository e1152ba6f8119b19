// Stiffness matrix of a joint flexibility element from the joint's geometry. The chord wall is
// represented by the shell influence coefficients (flex_tables.hpp); each brace footprint by 12 points
// on its intersection curve with the chord; the point flexibilities are inverted, the ring stiffness of
// the brace ends is added, and the result is condensed onto three degrees of freedom per brace group
// (curve) and expanded to the element's nodes: the chord centre node, then one node per curve.
// Lengths inside the computation are in chord radii, angles in radians.
#pragma once

#include <cstdint>

namespace zerin {

/// Words of the free work area FLXMAT needs for NB braces in NC curves whose largest curve has
/// NPMAX points (counted in integer words, two per real).
std::int64_t flxmat_need(int NB, int NC, int NPMAX);

/// Element matrix (N x N, N = 6 (NC + 1), by columns) of a joint of NB braces in NC curves, in the
/// joint's own system. Every fault writes its lines and sets IERR to -1; ELK is then untouched.
void FLXMAT(double S,                  // in  chord wall stiffness scale (the matrix scales with it)
            double R,                  // in  chord radius
            double T,                  // in  chord wall thickness
            const double* BRD,         // in  NB brace records of 5 reals (x0, psi0, beta, Db/Tb, theta)
            const std::int32_t* GROUP, // in  NB group numbers (>= 1)
            int NB,                    // in  braces
            int NC,                    // in  curves (non-empty groups)
            double* WORK,              // --  free work area
            std::int64_t LFREE,        // in  its length in reals
            double* ELK,               // out element matrix
            int N,                     // in  its order, 6 (NC + 1)
            int LPU,                   // in  listing unit
            int& IERR);                // out 0 or -1

} // namespace zerin
