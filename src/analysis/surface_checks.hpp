// Element states outside their yield surface, capacity curve or friction limit after an accepted
// step. The element updates keep every nonlinear element on or inside its surface (a hinge flows on
// it, a spring follows its curve, an elastic point stays inside it, the step scaling stops at the
// next one to reach it), so a state beyond the surface by more than the surface tolerance of the
// step is one the model does not allow: it is named (element, node or point, value) on the listing
// every step it is found, on the screen the first time its kind is found in the run, and counted
// for the status report. The run goes on: the checks name, they do not mend.
//
// Each kind keeps five named values in the structure record, from its key: key "Off" the steps
// with such states, "Stp" the first of them, "El" and "Nd" the element and node (or point) of the
// worst state of that step, "Val" its value.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/check_value_keys.hpp"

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

/// The largest yield function value of the hinge positions step_surfaces_held checks, in the
/// current state (0 where there are none).
double hinge_surface_excess(std::int32_t* IW, // in    integer view of the work space
                            double* RW);      // in    real view

/// Checks the forces of every active curve spring of the element-type path (types 48, 49, 491, a
/// pile's soil springs among them) against the forces their curves give after accepted step STEP: a
/// hyperelastic curve its force at the deformation, an elasto-plastic curve the force its rule
/// gives along the deformations of the run's accepted steps (spring_curve_walk.hpp), walked by the
/// check itself. A force off by more than TOL times the dof's peak force is named (element, node,
/// dof, force, curve force) on LPU, on the screen LTO the first time, and counted for the status
/// report (key "Spr": "SprVal" the worst share of the peak force). A restarted run starts the walk
/// from the state its springs reach in its first step. Returns the number found.
int step_springs_on_curves(std::int32_t* IW, // in    integer view of the work space
                           double* RW,       // in    real view
                           int STEP,         // in    the step accepted, as the step summary counts it
                           double TOL,       // in    share of the peak force allowed off the curve
                           int LPU,          // in    listing unit
                           int LTO);         // in    screen unit

/// A shell stress point outside its yield surface in a part of the model the element table does not
/// hold (the shells of a beam's sub-model): the beam that carries them (external number), the shell
/// (the sub-model's own number), its stress point and its surface value.
struct ShellStateOff {
    int beam = 0;
    int shell = 0;
    int point = 0;
    double value = 0.0;
};

/// Checks the other nonlinear element kinds after accepted step STEP, each against its own surface
/// (element_state_checks.hpp) with the tolerance TOL: spudcans, joint springs, cutting-plane
/// springs, friction springs, line springs, fibre points and co-rotational shell stress points
/// (yield at fy/1.12), with the sub-model shells SUBSHELLS found outside theirs (named with the
/// model's shells). Each kind is named under its own line, on LPU every step and on the screen LTO
/// the first time, and counted for the status report under the key of its entry in
/// kStateCheckKinds. Returns the number found.
int step_element_states_held(std::int32_t* IW,                         // in    integer view of the work space
                             double* RW,                               // in    real view
                             int STEP,                                 // in    the step accepted
                             double TOL,                               // in    surface exceedance tolerance
                             int LPU,                                  // in    listing unit
                             int LTO,                                  // in    screen unit
                             const std::vector<ShellStateOff>& SUBSHELLS = {}); // in sub-model shells

/// A kind of element state the step checks count for the status report.
struct StateCheckKind {
    CheckValueKeys keys; // its named values
    const char* label;   // the status report's line: 40 characters, ending with ':'
    const char* where;   // "node" or "point": what its "Nd" value names
};
/// The kinds step_element_states_held counts, in the order the status report prints them.
inline constexpr StateCheckKind kStateCheckKinds[] = {
    {CheckValueKeys{"Spd"}, "Steps with spudcans outside surface    :", "node"},
    {CheckValueKeys{"Jsp"}, "Steps with joint springs past capacity :", "node"},
    {CheckValueKeys{"Cps"}, "Steps with springs past capacity curve :", "node"},
    {CheckValueKeys{"Frc"}, "Steps with friction above its limit    :", "node"},
    {CheckValueKeys{"Lsp"}, "Steps with line springs outside surface:", "point"},
    {CheckValueKeys{"Fib"}, "Steps with fibres outside their curve  :", "point"},
    {CheckValueKeys{"Shl"}, "Steps with shells outside yield surface:", "point"},
};

} // namespace zerin
