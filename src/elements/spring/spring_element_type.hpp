// Stiffness of the springs that take the element-type path of the stiffness assembly: the linear
// spring to ground (type 18), the nonlinear spring to ground (type 48) and the two-node nonlinear
// spring (types 49 and 491). Each returns the element matrix in global node axes and keeps the local
// spring stiffness in the element's ESKEL block; the nonlinear ones take the tangent of each degree of
// freedom from its curve and, with "IEQCOR" -1, put the difference between the element's forces and
// its curve forces (times "EqCorFac") into the element's DQL entries.
//
// Failures write their line on the listing (LUNITS.LPU) and set IERR positive.
#pragma once

#include <cstdint>

namespace zerin {

/// Linear spring to ground: the 6 x 6 matrix of its material (words 1-36, by columns), in the
/// element's local system when it has one, rotated into the node's special axes.
void EL02ST(std::int32_t* IA, double* RA,
            int IEL,    // in  element number
            int ITER,   // in  iteration number (not used)
            int ICALC,  // in  calculate switch (not used)
            int& NDOF,  // out 6
            double* EK, // out element matrix, 6 x 6
            int& IERR); // out 0, or positive on failure
/// Nonlinear spring to ground: diagonal tangent of the curve degrees of freedom (every one in the
/// predictor, only hyperelastic ones later), kept in ESKEL and transformed to global node axes.
void EL04ST(std::int32_t* IA, double* RA, int IEL, int ITER,
            int ICALC,  // in  1 rebuild the stiffness, 0 reuse the stored one
            int& NDOF,  // out 6
            double* EK, // out element matrix, 6 x 6
            int& IERR); // out positive on failure
/// Two-node nonlinear spring: [K -K; -K K] of the diagonal curve tangents, kept in ESKEL and
/// transformed to global node axes.
void EL05ST(std::int32_t* IA, double* RA, int IEL, int ITER, int ICALC,
            int& NDOF,  // out 12
            double* EK, // out element matrix, 12 x 12
            int& IERR); // out positive on failure

} // namespace zerin
