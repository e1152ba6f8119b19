// Hinge states outside their yield surface after an accepted step. The element update keeps every
// beam's section forces on or inside its yield surface at the ends and at midspan (a hinge flows on
// it, an elastic point stays inside it, the step scaling stops at the next one to reach it), so a
// yield function value above the surface tolerance of the accepted step is a state the model does not
// allow: it is named (element, node, value) on the listing every step it is found, on the screen the
// first time, and counted for the status report. The run goes on: the guard names, it does not mend.
#pragma once

#include <cstdint>

namespace zerin {

/// Checks the yield function values of every active beam of the classic path, failed members
/// aside (RELPA words 8, 9, 10: end 1, end 2, midspan) against TOL after accepted step STEP; names the ones
/// above it on LPU (and on the screen LTO the first time any is found in the run) and adds them to the named
/// values of the status report ("SurfOff" steps with such states, "SurfStp" the first, "SurfEl", "SurfNd" its
/// element and node (external numbers, node 0 at midspan), "SurfVal" its value). Returns the number found.
int step_surfaces_held(std::int32_t* IW, // in    integer view of the work space
                       double* RW,       // in    real view
                       int STEP,         // in    the step accepted, as the step summary counts it
                       double TOL,       // in    surface exceedance tolerance of the step scaling
                       int LPU,          // in    listing unit
                       int LTO);         // in    screen unit

/// Checks the forces of every active curve spring of the element-type path (types 48, 49, 491; a
/// pile's soil springs aside) against the forces their curves give at their deformations (a dof on an
/// unloading path keeps its own) after accepted step STEP: a force off by more than TOL times the
/// dof's peak force is named (element, node, dof, force, curve force) on LPU, on the screen LTO the
/// first time, and counted for the status report ("SprOff" steps with such forces, "SprStp" the first,
/// "SprEl", "SprNd" its worst element and first node, "SprVal" the worst share of the peak force).
/// Returns the number found.
int step_springs_on_curves(std::int32_t* IW, // in    integer view of the work space
                           double* RW,       // in    real view
                           int STEP,         // in    the step accepted, as the step summary counts it
                           double TOL,       // in    share of the peak force allowed off the curve
                           int LPU,          // in    listing unit
                           int LTO);         // in    screen unit

} // namespace zerin
