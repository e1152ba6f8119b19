// The steps of the model phase after the structure stage, one function per step or group of steps
// (numbered as the phase numbers them, 5 to 87). Each works on the phase's state, calls the phase's
// routines by name and answers false when the phase must end (M.IERR, or M.IERRUF, then says why);
// the order and the failure protocol are INPPRO's (model_phase.cpp).
#pragma once

#include "records/phase_state.hpp"

namespace zerin {

// -- model records --

/// Step 5: weld lines, when WELDLINE records exist.
bool step_weld_lines(ModelPhase& M);
/// Step 6: copies of the connectivity before expansion and their node-element lists.
bool step_input_connectivity(ModelPhase& M);
/// Step 7: boundary-code changes and the codes of springs to ground, when CHG_BOUN records exist.
bool step_boundary_changes(ModelPhase& M);
/// Step 8: length and force units; their faults never end the phase.
bool step_units(ModelPhase& M);
/// Steps 9 to 11: materials, the units stored, type-10 materials, temperature dependencies.
bool step_materials(ModelPhase& M);
/// Step 12: general-beam constants, TCRGEO into TGEPA, geometry records.
bool step_geometries(ModelPhase& M);
/// Step 13: time histories and time-dependent materials.
bool step_time_histories(ModelPhase& M);
/// Step 14: load-case numbers cleared, element load records.
bool step_element_loads(ModelPhase& M);
/// Step 15: element activation and the element references to internal indices.
bool step_activation(ModelPhase& M);
/// Step 16: ice loads, when nIceLoad is at least 1.
bool step_ice_loads(ModelPhase& M);
/// Step 17: element end fixations (SESAM records, then ZEF records).
bool step_end_fixations(ModelPhase& M);
/// Step 18: the input counts take the zone nodes and elements.
bool step_zone_counts(ModelPhase& M);
/// Steps 19 and 20: dynamic ship impacts, element transformations, local node masses.
bool step_impacts_and_transformations(ModelPhase& M);
/// Step 21: checks of the input nodes and elements.
bool step_node_element_checks(ModelPhase& M);

// -- analysis control records --

/// Step 22: total-to-increment and load-case time records.
bool step_load_case_records(ModelPhase& M);
/// Step 23: user fracture records; a failure ends the phase with the magnitude of its flag.
bool step_user_fracture(ModelPhase& M);
/// Steps 24 and 25: fracture switch, external pressure, the two surface-impact passes.
bool step_pressure_and_impact(ModelPhase& M);
/// Step 26: load control, end time and load-history check.
bool step_load_control(ModelPhase& M);
/// Step 27: iteration, dynamic, combination and control-node records; ITMAX stored.
bool step_iteration_control(ModelPhase& M);
/// Steps 28 to 30: eigenvalue table, member imperfections (ZEF), initial deformation.
bool step_eigen_and_imperfections(ModelPhase& M);

// -- joints, shells, springs, damping and result channels --

/// Steps 31 to 33: joint, joint-gap and shell records (reads NJOINT and NSHELL for the later steps).
bool step_joints_and_shells(ModelPhase& M);
/// Steps 34 to 36: element types by material, spring-to-ground systems, spring forces.
bool step_springs(ModelPhase& M);
/// Steps 37 and 38: Rayleigh coefficients, spring dampers and the element damping map.
bool step_damping(ModelPhase& M);
/// An iterating dynamic run keeps its Rayleigh damping in the system damping matrix: the control
/// block's coefficients become the named reals C0ALFA1 and C0ALFA2, the block's own are set to 0 and
/// iSysDamp to 1. false after a failed store.
bool move_rayleigh_to_damping_matrix(ModelPhase& M);
/// Steps 39 and 40: initial conditions and velocities, invisible materials.
bool step_initial_conditions(ModelPhase& M);
/// Steps 41 and 42: shell sub-model records and the result channels.
bool step_result_channels(ModelPhase& M);
/// Step 43: linear dependencies and non-structural elements.
bool step_linear_dependencies(ModelPhase& M);

// -- element and member data --

/// Step 44: hinge control and piles.
bool step_hinges_and_piles(ModelPhase& M);
/// Step 45: prescribed motions and their histories.
bool step_prescribed_motion(ModelPhase& M);
/// Step 46: node-element lists of the whole model and free nodes.
bool step_node_element_lists(ModelPhase& M);
/// Step 47: joint connection tables and joint expansion, when NJOINT is at least 1.
bool step_joint_expansion(ModelPhase& M);
/// Step 48: surface geometries.
bool step_surface_geometry(ModelPhase& M);
/// Steps 49 to 52: wind parameters of sections, waves, wind, rotor data and turbine control.
bool step_sea_and_wind(ModelPhase& M);
/// Step 53: CFD sections and fluid-structure coupling.
bool step_fluid_coupling(ModelPhase& M);
/// Steps 54 to 57: element formulations, equilibrium correction, zone model words, shell expansion.
bool step_element_formulations(ModelPhase& M);

// -- numbering, reactions, result set-up and derived element data --

/// Steps 58 to 60: node numbering, reaction nodes, fatigue nodes and dynamic-result channels.
bool step_numbering(ModelPhase& M);
/// Steps 61 to 65: spring transformations, sort orders, pointer maps, QAL tables.
bool step_pointer_maps(ModelPhase& M);
/// Steps 66 and 67: shell sub-model set-up, elements with a model word.
bool step_submodels(ModelPhase& M);

// -- groups, passive parts and the remaining records --

/// Steps 68 and 69: groups, property changes, zone materials and geometries.
bool step_groups(ModelPhase& M);
/// Steps 70 to 72: passive model, non-structural and grout records, grouted joints.
bool step_passive_and_grout(ModelPhase& M);
/// Steps 73 and 74: boat impact, weights, hydrodynamic and aerodynamic data, element loads to nodes.
bool step_hydro_and_weights(ModelPhase& M);
/// Steps 75 and 76: geometry check, user parts, integration-point results.
bool step_parts(ModelPhase& M);
/// Step 77: fire check and skipped nodes.
bool step_fire_and_skipped_nodes(ModelPhase& M);
/// Steps 78 to 82: F2S, magnets, acceleration fields, occurrences, pile nodes.
bool step_remaining_records(ModelPhase& M);
/// Steps 83 to 87: node rotations, element check, unified load table, user masses, linear
/// dependency check, NJOINT and NSHELL stored.
bool step_final_checks(ModelPhase& M);

} // namespace zerin
