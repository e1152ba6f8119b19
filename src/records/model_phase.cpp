/*
 * Runs the model phase as a fixed list of steps over one shared ModelPhase object and keeps the
 * table through which named routines are reached. The table is flattened from the vectors the
 * record families return, and inppro_call looks a routine up by name, so the order of the table
 * does not decide the order of the work; kSteps does. INPPRO fills the ModelPhase with the
 * caller's work array and record indexes, runs the steps until one returns false, and turns the
 * state's flags into the phase's answer. The table and the trace are shared by the whole process,
 * so a replaced entry stays in force until reset_inppro_services is called.
 */
#include "records/model_phase.hpp"

#include <string>

#include "common/control_blocks.hpp"
#include "platform/errors.hpp"
#include "records/acceleration_fields.hpp"
#include "records/activation_hinges.hpp"
#include "records/boat_impact_weights.hpp"
#include "records/boundary_codes.hpp"
#include "records/derived_counts.hpp"
#include "records/dynamic_parameters.hpp"
#include "records/dynamic_results.hpp"
#include "records/eigen_records.hpp"
#include "records/element_formulations.hpp"
#include "records/element_loads.hpp"
#include "records/element_transforms.hpp"
#include "records/end_fixations.hpp"
#include "records/external_pressure.hpp"
#include "records/f2s_records.hpp"
#include "records/fatigue_joints.hpp"
#include "records/fire_check.hpp"
#include "records/fluid_coupling.hpp"
#include "records/groups.hpp"
#include "records/hydro_stage.hpp"
#include "records/ice_loads.hpp"
#include "records/idle_records.hpp"
#include "records/initial_state.hpp"
#include "records/invisible_materials.hpp"
#include "records/iteration_control.hpp"
#include "records/joint_gaps.hpp"
#include "records/joint_records.hpp"
#include "records/linear_dependency.hpp"
#include "records/load_control.hpp"
#include "records/load_table.hpp"
#include "records/magnets.hpp"
#include "records/material_dependencies.hpp"
#include "records/material_records.hpp"
#include "records/node_numbering.hpp"
#include "records/passive_model.hpp"
#include "records/phase_steps.hpp"
#include "records/pile_routines.hpp"
#include "records/pointer_maps.hpp"
#include "records/prescribed_motion.hpp"
#include "records/property_changes.hpp"
#include "records/qal_tables.hpp"
#include "records/record_standins.hpp"
#include "records/result_channel_setup.hpp"
#include "records/rotor_records.hpp"
#include "records/sea_records.hpp"
#include "records/section_records.hpp"
#include "records/ship_impact.hpp"
#include "records/spring_dampers.hpp"
#include "records/spring_forces.hpp"
#include "records/spring_types.hpp"
#include "records/structure_adapters.hpp"
#include "records/structure_stage.hpp"
#include "records/surface_impact.hpp"
#include "records/time_histories.hpp"
#include "records/unit_detection.hpp"
#include "records/user_fracture.hpp"
#include "records/user_parts.hpp"
#include "records/weld_lines.hpp"
#include "records/wind_records.hpp"

namespace zerin {
namespace {

// -- the routine table: each family's part, every name once --

// The element activation, hinge control, start state, user fracture and damper families.
std::vector<InpproService> analysis_state_routines() {
    // The braced list below holds the families' vectors as temporaries that live only until the
    // loop ends, so their entries are copied into t.
    std::vector<InpproService> t;
    for (const auto& part : {activation_hinge_routines(), initial_state_routines(), user_fracture_routines(),
                             spring_damper_routines()})
        t.insert(t.end(), part.begin(), part.end());
    return t;
}

// The sea-state, wind, rotor, fluid-coupling, spring-force and hydrodynamic-stage families.
std::vector<InpproService> sea_and_wind_routines() {
    std::vector<InpproService> t;
    for (const auto& part : {sea_record_routines(), wind_record_routines(), rotor_record_routines(),
                             fluid_coupling_routines(), spring_force_routines(), hydro_stage_routines()})
        t.insert(t.end(), part.begin(), part.end());
    return t;
}

// The weld-line, joint-record, joint-gap, pile, node-numbering, fatigue-joint, dynamic-result and
// result-channel families.
std::vector<InpproService> joint_and_channel_routines() {
    std::vector<InpproService> t;
    for (const auto& part : {weld_line_routines(), joint_record_routines(), joint_gap_routines(),
                             pile_routines(), node_numbering_routines(), fatigue_joint_routines(),
                             dynamic_result_routines(), result_channel_routines()})
        t.insert(t.end(), part.begin(), part.end());
    return t;
}

// The load table and the load record families.
std::vector<InpproService> load_record_routines() {
    std::vector<InpproService> t;
    for (const auto& part :
         {load_table_routines(), external_pressure_routines(), acceleration_field_routines(),
          boat_impact_weight_routines(), element_load_routines(), ice_load_routines()})
        t.insert(t.end(), part.begin(), part.end());
    return t;
}

// Builds a fresh table on each call: the groupings above arrive already flattened, and their
// entries are copied one at a time so that each name can be checked first.
std::vector<InpproService> program_routines() {
    std::vector<InpproService> table;
    for (const auto& part : {structure_routines(),           unit_detection_routines(),
                             linear_dependency_routines(),   section_record_routines(),
                             element_formulation_routines(), time_history_routines(),
                             load_control_routines(),        iteration_control_routines(),
                             dynamic_parameter_routines(),   eigen_record_routines(),
                             idle_record_routines(),
                             f2s_record_routines(),          group_routines(),
                             property_change_routines(),     passive_model_routines(),
                             user_part_routines(),           magnet_routines(),
                             prescribed_motion_routines(),   boundary_code_routines(),
                             material_record_routines(),     material_dependency_routines(),
                             fire_check_routines(),          invisible_material_routines(),
                             analysis_state_routines(),      sea_and_wind_routines(),
                             joint_and_channel_routines(),   pointer_map_routines(),
                             derived_count_routines(),       end_fixation_routines(),
                             spring_type_routines(),         element_transform_routines(),
                             surface_impact_routines(),      qal_table_routines(),
                             ship_impact_routines(),         load_record_routines(),
                             standin::standin_routines()})
        for (const InpproService& s : part) {
            // A new entry is compared with those already taken over, including earlier ones of its
            // own family. Without this check a second entry of the same name would never run,
            // because inppro_call stops at the first match.
            for (const InpproService& t : table)
                ZERIN_REQUIRE(t.name != s.name,
                              "model phase routine in the table twice: " + std::string(s.name));
            table.push_back(s);
        }
    return table;
}

// The family functions run while static objects are being initialised, so they must not rely on
// namespace-scope objects of other source files that need construction: the order between source
// files is not fixed by the language.
std::vector<InpproService> services = program_routines();
// A plain function pointer, so a recorder cannot carry captured state and has to keep its notes in
// static storage.
void (*trace)(std::string_view) = nullptr;

// -- the order of the steps --

bool step_unavailable_records(ModelPhase& M) {
    // This stands first in kSteps, so a refused record ends the phase before the structure reader
    // has run.
    standin::refuse_unavailable(M);
    return M.IERR == 0;
}

// The reader reports through M.IERR alone; the step turns that flag into the go-on answer the loop
// in INPPRO expects.
bool step_structure(ModelPhase& M) {
    Inp_Structure(M);
    return M.IERR == 0;
}

using Step = bool (*)(ModelPhase& M);
// The steps run in array order and work on the same ModelPhase, so a step may use what an earlier
// one left there. Moving an entry changes which arrays and counts exist when it runs. A new step
// must return false on failure, or the steps after it will still run.
constexpr Step kSteps[] = {
    step_unavailable_records, // records whose work the program does not do: refused first
    step_structure,           // 1-4
    // model records
    step_weld_lines, step_input_connectivity, step_boundary_changes, step_units, step_materials,
    step_geometries, step_time_histories, step_element_loads, step_activation, step_ice_loads,
    step_end_fixations, step_zone_counts, step_impacts_and_transformations, step_node_element_checks,
    // analysis control records
    step_load_case_records, step_user_fracture, step_pressure_and_impact, step_load_control,
    step_iteration_control, step_eigen_and_imperfections,
    // joints, shells, springs, damping and result channels
    step_joints_and_shells, step_springs, step_damping, step_initial_conditions, step_result_channels,
    step_linear_dependencies,
    // element and member data
    step_hinges_and_piles, step_prescribed_motion, step_node_element_lists, step_joint_expansion,
    step_surface_geometry, step_sea_and_wind, step_fluid_coupling, step_element_formulations,
    // numbering, reactions, result set-up and derived element data
    step_numbering, step_pointer_maps, step_submodels,
    // groups, passive parts and the remaining records
    step_groups, step_passive_and_grout, step_hydro_and_weights, step_parts, step_fire_and_skipped_nodes,
    step_remaining_records, step_final_checks};

} // namespace

// Hands out the live table, not a copy. A fake must replace the entry of its name: one appended
// behind the real routine would never be reached, as the first match wins.
std::vector<InpproService>& inppro_services() {
    return services;
}

// Assigns a new table to the same vector object, so a reference from inppro_services stays good,
// while references, pointers and iterators to its entries do not.
void reset_inppro_services() {
    services = program_routines();
    trace = nullptr;
}

// Replaces any earlier recorder; there is one slot, not a list.
void set_inppro_trace(void (*TRACE)(std::string_view NAME)) {
    trace = TRACE;
}

// Searches the table from its start on each call, so a replaced entry takes effect at the next
// call. The trace is told the name before the search, so a name that is not in the table is still
// recorded ahead of the fault.
void inppro_call(ModelPhase& M, std::string_view NAME) {
    if (trace != nullptr) trace(NAME);
    for (const InpproService& s : services)
        if (s.name == NAME) {
            // M.ROUTINE is set before the call so that it already names the running routine inside
            // it. It takes the table's own name rather than the argument.
            M.ROUTINE = s.name;
            s.fn(M);
            return;
        }
    // a misspelt step would otherwise be skipped without a word
    ZERIN_REQUIRE(false, "model phase routine missing from the table: " + std::string(NAME));
}

// M lives only for this call and keeps pointers to the caller's arrays and to SERVICES, so these
// must stay valid until it returns.
void INPPRO(std::int32_t* IW, double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
            const std::int32_t* IDNOCC, int& IERRPH, const ModelPhaseServices& SERVICES) {
    // Cleared first, because the success path never writes it again.
    IERRPH = 0;
    ModelPhase M;
    M.IW = IW;
    M.RW = RW;
    M.IDFRST = IDFRST;
    M.IDLAST = IDLAST;
    M.IDNOCC = IDNOCC;
    M.SERVICES = &SERVICES;
    M.LPU = LUNITS.LPU;
    // The first false ends the phase and later steps do not run. With IERRUF 3 the caller gets 3;
    // with IERRUF 0 it gets 1, whatever value IERR holds.
    for (Step step : kSteps)
        if (!step(M)) {
            // the failing routine has written its message; the phase answers 1 (PROUFR: its own flag)
            IERRPH = M.IERRUF > 0 ? M.IERRUF : 1;
            // Nothing is released here: arrays that earlier steps booked are left as they are.
            return;
        }
}

} // namespace zerin
