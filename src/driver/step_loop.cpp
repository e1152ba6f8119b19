#include "driver/step_loop.hpp"

#include "analysis/analysis_value_keys.hpp"
#include "analysis/balance_checks.hpp"
#include "analysis/energy_balance.hpp"
#include "analysis/event_scaling.hpp"
#include "analysis/finite_checks.hpp"
#include "analysis/fracture_release.hpp"
#include "analysis/iteration_control.hpp"
#include "analysis/load_combination.hpp"
#include "analysis/step_state.hpp"
#include "analysis/surface_checks.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/vec3.hpp"
#include "driver/analysis_driver.hpp"
#include "driver/driver_value_keys.hpp"
#include "driver/program_services.hpp"
#include "dynamics/damper_forces.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "eigen/natural_modes.hpp"
#include "elements/beam/beam_element.hpp"
#include "elements/dispatch/dispatch_value_keys.hpp"
#include "elements/fibre/bar_capacity.hpp"
#include "elements/section/midspan.hpp"
#include "foundation/foundation_capacity.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "print/print_value_keys.hpp"
#include "print/run_ending.hpp"
#include "print/step_results.hpp"
#include "records/records_value_keys.hpp"
#include "results/results_value_keys.hpp"
#include "results/global_results.hpp"
#include "solver/pivot_report.hpp"
#include "submodel/submodel_beam.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zerin {

RunBlock<ZerSta> ZERSTA;

namespace {

// The table the step loop calls through; the program's table is its initial value.
RunBlock<StepServices> STEPSV{program_step_services()};

std::string tag8(std::string_view t) {
    std::string s(t.substr(0, 8));
    s.resize(8, ' ');
    return s;
}

// The 72-character field of a dynamic operation word.
std::string dynword(std::string_view w) {
    std::string s(w);
    s.resize(72, ' ');
    return s;
}

// Dot product over the three components from equation E (1-based) of two vectors of N entries.
double dot3_at(const double* a, const double* b, int e, int n) {
    double s = 0.0;
    for (int k = 0; k < 3; ++k)
        if (e + k >= 1 && e + k <= n) s += a[e + k - 1] * b[e + k - 1];
    return s;
}

// What follows a step of the loop.
enum class Flow {
    Next,       // the next step of the pass
    EndOfStep,  // leave the iterations: the end of the step (D) follows
    RepeatPass, // elastic unloading: the pass again from the stiffness (C.2)
    RedoSolve,  // shortened dynamic time step: the pass again from the dynamic predictor (C.7)
    NextPass,   // bifurcation analysed: straight on to the next pass (E.4)
    Retry,      // the step is refused: it starts again from its start with a shorter increment
    Stop,       // the loop ends as StepLoop::end says
};

// One call of the step loop: the values it keeps from step to step within the call, and one
// routine per step of the loop. Items saved between calls live in ZERSTA and the control blocks.
struct StepLoop {
    std::int32_t* IW;
    double* RW;
    std::int32_t& IOPT;
    StepServices& STEPSV;
    ZerSta& z;
    SizCtl& c;
    MaxDim& m;
    RunSta& r;
    const int lpu;
    int& ierr;
    StepEnd end = StepEnd::CloseError; // how the loop ends after Flow::Stop
    int x = 0;                         // fracture switch sum
    int idamp = 1;                     // damping switch d: 0 when both system damping switches are on
    int isngl = 1;                     // single-step return switch: 0 for the option words 1 and -1
    double target = 0.0;               // step target (value 1 of the load-step row)
    int left = 0;                      // iteration passes left
    int iskip = 0;                     // skip-stiffness flag
    int iunrep = -1;                   // unloading repeat counter
    bool spring_back = false;          // the step's predictor was reversed above the spring-back limit
    int nevstf = -1;                   // event count at the pass's last stiffness (-1: none yet)
    bool converged = false;            // the iterations of the step met their tolerance
    bool rebuild_previous = false;     // a restart: the previous-step matrices are still to be formed
    std::int64_t nonfinite0 = 0;       // fields printed as NaN or infinity before the loop began (or a
                                       // step started again)
    bool inserted = false;             // the step ended at once to insert load-control rows
    bool completes = false;            // the step's new hinge completed a mechanism: it ends as it stands
    bool node_held = false;            // ... in balance, and the control node held the iterations on
    bool node_let_go = false;          // the step starts again to end there (node_lets_go)
    bool singular = false;             // ... and left no stiffness to solve with: the run ends after it
    bool footing = false;              // ... a footing cut at its capacity did so
    double unbal = -1.0;               // out-of-balance force of the pass over the applied load (-1: none)
    double ditprv = 0.0;               // displacement norm of the step's previous iteration
    // the last accepted step, which the collapse ending names: its load level, combination, step in
    // the combination, step counter and stiffness parameter (accepted: a step has been accepted)
    bool accepted = false;
    double acc_level = 0.0, acc_csp = 1.0, acc_time = 0.0;
    // the stiffness the last accepted step carried its load increment with, over the combination's
    // initial one (the stiffness parameter of the step's whole displacement increment, not of its
    // predictor's tangent), and that of the step being ended
    double acc_secant = 1.0, step_secant = 1.0;
    bool acc_fell = false, step_fell = false; // ... and whether that step's load level fell
    bool held_falling = false; // the step is held at its predictor's level on a falling branch
    // the work of the first accepted step of the combination sec_comb over the square of its load
    // increment, which the stiffness of later steps is measured against (0: none, the combination's
    // first step did no work on the equations, or none yet)
    double sec_ref = 0.0;
    int sec_comb = 0;
    // a static time run: the applied loads R of the last accepted step (the start of the next), and
    // the load increment per unit of time of the step that set the reference (empty: none yet)
    std::vector<double> load_before, sec_pattern, step_pattern;
    int acc_comb = 0, acc_step = 0, acc_pass = 0;
    // the member states (MMFAIL) of the last accepted step: a step that fails in its geometry update
    // has moved the hinges on with the increment that ran away, and the collapse names the accepted ones
    std::vector<std::int32_t> acc_mmfail;
    // the highest load level of the accepted steps (the peak), its combination, step, pass and
    // control displacement
    double peak_level = 0.0, peak_ctrl = 0.0;
    double peak_base = 0.0; // the level of the peak's own step, which a new peak must rise above
    int peak_comb = 0, peak_step = 0, peak_pass = 0;
    // a control node followed a mechanism's plateau from the accepted step of pass mech_pass
    // (0: none), whose level was mech_level
    int mech_pass = 0, mech_comb = 0, mech_step = 0;
    double mech_level = 0.0;
    // the accepted steps up to the last one crept along a plateau next to the mechanism of their
    // hinges (creeps_on_plateau) from the accepted step of pass creep_pass (0: none), whose level was
    // creep_level; creep_ctrl is the control displacement of the last of them
    int creep_pass = 0, creep_comb = 0, creep_step = 0;
    double creep_level = 0.0, creep_ctrl = 0.0;
    int why = kEndHistory; // how the loop ended, for the lines of the run's end
    // the last step the spring-back rule reversed: the accepted step it started from and its level
    // (0: none)
    int back_pass = 0;
    double back_level = 0.0, before_level = 0.0; // (and the accepted level before the last one)
    // the last step the determinant's sign turned back: the accepted step it started from, that
    // step's level and start level, and the negative pivots of its tangent (0: none)
    int det_pass = 0, det_neg = 0;
    double det_level = 0.0, det_from = 0.0;
    // the state a static step with iterations started from, so that a refused step can start again
    // from it with a shorter increment: the work space and the run's blocks, and what the loop keeps
    // itself
    StepState start;
    auto loop_fields() {
        return std::tie(why, back_pass, mech_pass, mech_comb, mech_step, back_level, before_level, mech_level,
                        det_pass, det_neg, det_level, det_from);
    }
    struct LoopKept {
        std::tuple<int, int, int, int, int, double, double, double, int, int, double, double> fields;
        ZerSta z;
    } kept;
    int cuts = 0;       // times the step has been cut after a refusal
    bool acc_hinges = false; // the last accepted step holds plastic hinges
    bool retry = false; // the step is refused and starts again (end of the step)
    std::vector<int> start_yielded; // the beams whose shell sub-models had yielded at the step's start
    // the screen row of the last accepted step of a time run when neither its result nor its print
    // interval printed it (kept: a row waits to be printed), its events with it
    struct UnshownRow {
        bool kept = false;
        double time = 0.0, level = 0.0, csp = 0.0, ctrl = 0.0, energy = 0.0;
        int pass = 0, comb = 0, step = 0, govcd = 0, nevent = 0;
        std::vector<std::int32_t> events;
    } unshown;

    StepLoop(std::int32_t* iw, double* rw, std::int32_t& iopt, StepServices& sv)
        : IW(iw), RW(rw), IOPT(iopt), STEPSV(sv), z(*ZERSTA), c(SIZCTL), m(MAXDIM), r(RUNSTA),
          lpu(LUNITS.LPU), ierr(z.IERR) {}

    // -- endings and small services --
    Flow stop(StepEnd e) {
        end = e;
        return Flow::Stop;
    }
    void tag(std::string_view t) { z.PHTAG = tag8(t); }
    // The phase a failed pass failed in (its tag without the padding), and whether that is the
    // geometry update (of the iteration's nodes, GEONEW, or of the element frames, DTGENC).
    std::string phase() const {
        std::string t = z.PHTAG;
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    }
    bool geometry_update_failed() const {
        const std::string t = phase();
        return t == "GEONEW" || t == "DTGENC";
    }
    Flow phase_error(std::string_view t) {
        tag(t);
        return stop(StepEnd::PhaseError);
    }
    // A value of the step that is not finite ends the run as a failed analysis; the check has
    // written its report.
    bool finite(double v, std::string_view what) {
        return step_value_finite(r.IPASS, v, what, lpu, LUNITS.LTO);
    }
    bool finite(const char* name, std::int64_t n, bool per_equation, std::string_view what) {
        return step_vector_finite(IW, RW, r.IPASS, name, n, per_equation, what, lpu, LUNITS.LTO);
    }
    std::int32_t* mstru() { return ar_ref<std::int32_t>(IW, RW, "MSTRU").data(); }
    double* rvec(const char* name) { return ar_ref<double>(IW, RW, name).data(); }
    bool archck() {
        ZERIN_SERVICE(STEPSV, ARCHCK)(IW, ar_opt<const std::int32_t>(IW, RW, "KEYRAF").data(), lpu, ierr);
        return ierr != 0;
    }
    // A dynamic operation; true after a failure (only a negative count is one).
    bool dyn(std::string_view w) {
        ZERIN_SERVICE(STEPSV, DYN000)(IW, RW, dynword(w), 0, z.ITER, lpu, ierr);
        return ierr < 0;
    }
    int geti(std::string_view n) {
        int e = 0;
        return GTSTRU(mstru(), n, lpu, e);
    }
    int fracture_sum() { return c.IFRACT + c.ITFRAC + geti(key::IPFPFRAC); }
    // FRITER with the named ITERSKIP; true after a failure.
    bool friter() {
        int itersk = geti(key::ITERSKIP);
        tag("FRITER");
        FRITER(c.ITMAX, c.NFRACT, c.NEWFRA, fracture_sum(), z.ITSAVE, itersk);
        PTSTRU(mstru(), key::ITERSKIP, itersk, lpu, ierr);
        return ierr != 0;
    }
    // Value K of the current row of the load-step table (1 the step target, 5 the time step).
    double row_value(int K) {
        const std::int64_t rows = ar_len(IW, "MLOADR") / 5;
        if (c.ILDROW < 1 || c.ILDROW > rows)
            internal_fault("step loop: load-step row " + std::to_string(c.ILDROW) + " outside MLOADR",
                           __FILE__, __LINE__);
        return ar_ref<double>(IW, RW, "MLOADR")(5 * (c.ILDROW - 1) + K);
    }
    // Word 1 of the current row of the integer load-step table (its step count).
    std::int32_t& row_steps() {
        const std::int64_t rows = ar_len(IW, "MLOADI") / 2;
        if (c.ILDROW < 1 || c.ILDROW > rows)
            internal_fault("step loop: load-step row " + std::to_string(c.ILDROW) + " outside MLOADI",
                           __FILE__, __LINE__);
        return ar_ref<std::int32_t>(IW, RW, "MLOADI")(2 * c.ILDROW - 1);
    }
    // Word 2 of the current row of the integer load-step table: the row's step limit (0: none).
    std::int32_t& row_limit() {
        const std::int64_t rows = ar_len(IW, "MLOADI") / 2;
        if (c.ILDROW < 1 || c.ILDROW > rows)
            internal_fault("step loop: load-step row " + std::to_string(c.ILDROW) + " outside MLOADI",
                           __FILE__, __LINE__);
        return ar_ref<std::int32_t>(IW, RW, "MLOADI")(2 * c.ILDROW);
    }
    bool book_scratch() {
        const int len = ZERIN_SERVICE(STEPSV, MSOLSC)(r.ISOLVR, ar_ref<std::int32_t>(IW, RW, "MSOL").data());
        ARBOOK(IW, "TSCRA ", z.ISCRPS, len > 0 ? len : 0, "SKIP", "RE", lpu, ierr);
        return ierr == 0;
    }
    bool free_scratch() {
        ARFREE(IW, "TSCRA ", "CLEAN  ", lpu, ierr);
        return ierr == 0;
    }
    bool solve(int IFLAG, const char* RHS);
    Flow fracture_failure();

    // -- the steps of the loop --
    Flow loop_entry(); // A
    Flow release_at_restart();
    bool submodel_iterations(); // B.5: a run without iterations whose sub-model yielded iterates
    Flow step_limit();
    bool collapse_ending();
    std::vector<std::string> geometry_node_line(const std::string& TAG);
    int submodel_update_failure();  // C.19: the beam whose sub-model's own update failed the pass
    bool submodel_branch_followed(); // B.17: a step down the falling branch of yielded sub-models
    bool submodel_failure_ending(); // ... after every retry: the collapse of its yielded sub-models
    // D: a step out of balance past a yielded sub-model
    bool submodel_past_capacity(double LOST,
                                const char* WHAT = "  The next step's iterations end with the state out of balance by");
    bool submodel_falling_unbalanced(); // D: ... past its peak, by more than the balance check allows
    double submodel_falling_lost();     // ... the share of the load its state leaves out of balance
    bool submodel_falling_iterates_on(); // C.22: ... converged by its displacement test alone
    void submodel_collapse(const std::string& WHAT);
    bool mechanism_at_predictor(); // C.12: a predictor that finds the structure a mechanism
    double control_displacement();
    void collapse_followed();
    void collapse_unstable();
    void submodel_collapse_unstable();
    // the four named values of an accepted step that a collapse ending names
    struct MarkKeys {
        ValueKey pass, comb, step, level;
    };
    static constexpr MarkKeys kMechanismMark{key::MechPass, key::MechComb, key::MechStp, key::MechLev};
    static constexpr MarkKeys kCreepMark{key::CrepPass, key::CrepComb, key::CrepStp, key::CrepLev};
    void keep_mark(const MarkKeys& K, int PASS, int COMB, int STEP, double LEVEL);
    bool recall_mark(const MarkKeys& K, int& PASS, int& COMB, int& STEP, double& LEVEL);
    void keep_mechanism();
    void keep_creep();
    bool creeps_on_plateau(); // D: the step accepted creeps along a plateau next to a mechanism
    void track_creep();       // D: ... the run of such steps it belongs to
    void collapse_crept();    // the run's end on such a plateau
    void follow_mechanism();
    void keep_peak();
    void recall_mechanism();
    void resume_accepted(); // a restart: its stored step is the last accepted one
    bool unconverged_at_mechanism(); // D: a step from a mechanism that finds no equilibrium
    bool runaway_along_mechanism();  // D: ... whose iterations run away along its hinges' mechanism
    bool valley_floor();             // D: ... or at the low point of a falling branch
    bool mechanism_in_iterations();  // C.12: a step's new hinge completes a mechanism
    bool completes_mechanism();      // C.12: ... in balance before an iteration that finds it
    bool in_balance_as_accepted();   // the state an iteration starts from, by the accepted steps' measure
    bool singular_at_mechanism();    // C.8: ... and the iteration's solve finds no stiffness
    bool mechanism_at_last_step(bool ENDED); // D, B.1: ... in the last step of the load history
    bool footing_at_capacity();      // C.8: a step cut at a footing's capacity finds no stiffness
    std::vector<std::string> mechanism_hinges(bool ACCEPTED = false);
    void keep_accepted_hinges();
    bool has_plastic_hinges(bool ACCEPTED = false);
    bool has_failed_members();
    void report_collapse(const std::vector<std::string>& WHY, double LEVEL = -1.0, int COMB = 0, int STEP = 0,
                         int PASS = 0);
    std::vector<std::string> peak_lines(double LEVEL);
    void peak_at_end();
    Flow modes_at_end();
    StepEnd finish();
    Flow pass_head();                     // B.1 - B.4
    void begin_iterations();              // B.17: the iteration state of a step's start
    void keep_start();                    // B.17: the state a refused step starts again from
    bool try_again(const std::vector<std::string>& WHY);
    std::string cut_said() const;         // ", also cut to 1/N of its increment" after cuts, else ""
    void refused_prints_apart();          // the printed-figure check counts from a step started again
    bool node_lets_go(const std::vector<std::string>& WHY); // ... ending at the new hinge's mechanism
    bool retry_failed_pass();             // C: a pass that cannot be carried, tried again shorter
    Flow step_set_up();                   // B.5 - B.17
    Flow iteration_pass();                // C.1 - C.21
    Flow stiffness();                     // C.2
    Flow modes_and_bifurcation();         // C.3, C.4
    Flow bifurcation_analysis();          // C.4
    bool bifurcation_at_predictor() const; // C.8: a step without iterations whose tangent bifurcates
    Flow load_increment();                // C.5, C.6
    Flow solve_increment();               // C.7, C.8
    Flow incremental_work();              // C.9 - C.12
    Flow increment_direction();           // C.13, C.14
    bool swings_back();                   // C.13: a spring-back that undoes the step after the last one
    bool swings_on_determinant();         // C.13: ... a determinant's sign that undoes the step before it
    bool turned_back_unbalanced();        // D: ... a step it turned back that ends out of balance
    bool falling_unbalanced_step();       // D: a step past the peak out of balance
    bool unconverged_unbalanced_step();   // D: a step whose iterations end unconverged, out of balance
    Flow iteration_control();             // C.15
    bool arc_beyond_the_increment();      // C.15: a first iteration the arc length cannot follow
    bool bifurcation_in_arc_step() const; // C.15: ... because a bifurcation analysis is due in it
    Flow bifurcation_of_arc_step();       // C.4 on that iteration's tangent
    bool arc_past_collapse();             // C.15: ... past the peak of a structure with hinges
    bool bifurcation_near_singular(bool ARC); // C.15, D: a step near a bifurcation that cannot be carried
    Flow bifurcation_at_start();          // C.4 on the tangent of that step's start
    bool arc_limit_within_step();         // C.15: ... a limit load within the step: shorter
    bool arc_stiffening_held();           // C.15: ... a tangent that stiffened: load control
    bool arc_falling_held();              // C.15: ... on a falling branch: load control
    bool lowered_level_runaway();         // a held step down a falling branch that ran away
    bool arc_runaway_past_peak();         // an arc-length step past the peak that ran away
    void hold_under_load_control();       // C.15: ... the step iterated at the level asked
    bool arc_singular_collapse();         // C.15: ... a tangent that turned singular: the collapse
    bool near_singular_tangent() const;   // C.15: ... or one near-singular that kept its pivots
    Flow full_increment();                // C.16, C.17
    Flow scale_to_event();                // C.18
    Flow updates();                       // C.19 - C.21
    bool stalled_in_equilibrium();        // C.22: a stalled iteration from a state in balance
    bool correction_disproportionate();   // C.15: the rounding's correction along a near-singular mode
    bool balanced_before_correction();    // C.15: ... from a state in balance ends the step before it
    bool stalled_in_equilibrium_after();  // C.22: a stalled iteration ends the step after it, in balance
    Flow convergence();                   // C.22
    void report_unconverged();            // D: a step that ends outside its tolerance
    bool runaway_past_limit();            // D: an unconverged step the arc length carried away
    bool bar_past_capacity();             // D: a step that asks more than a bar (fibre section) carries
    bool fibre_past_capacity();           // D: a step without iterations beyond a fibre section's most
    bool bar_holds_capacity_collapse();   // a solve without stiffness after a bar or section held its most
    bool mechanism_at_new_pivot(double LOST); // D: ... whose tangent with the hinges loses its stiffness
    void warn_drift_without_iterations(); // D: a nonlinear dynamic step without iterations
    // the pass started from a state whose out-of-balance force is within the tolerance of the load
    bool in_equilibrium() const { return unbal >= 0.0 && unbal < c.EPSIT; }
    Flow end_of_step();            // D
    void step_work();              // D.2, D.3
    double secant_stiffness();     // D.2: the stiffness the step carried its increment with
    bool new_load_pattern();       // D.2: ... a time step whose loads rise in another pattern
    void keep_load_before();       // D: the applied loads the next time step starts from
    bool moves_along_mechanism(bool WAS_NEAR); // D: a second step in a row next to the mechanism
    bool near_mechanism();         // the last accepted step: hinges, and next to no stiffness
    bool prescribed_motion_work(); // D.2: the work of a step that moves prescribed dofs
    bool motion_only();            // C.13: the step moves prescribed dofs and applies no force
    void motion_reference_work(double T2); // C.11: ... and its free dofs did no work until now
    Flow motion_turns_back();      // C.13: ... and the direction rule would turn its motion back
    Flow store_step(bool& STORED); // D.8
    double row_control_displacement(); // D.8: the control displacement of a time run's summary row
    void keep_unshown_row(bool SHOWN); // D.8: a time run's accepted step its intervals do not print
    std::vector<std::int32_t> copied_events(int& N) const; // the step's first N event triples
    void show_last_accepted(bool APART = false); // the run ends: ... is printed
    Flow end_of_pass();            // E.1 - E.3
    Flow next_pass();              // E.4
};

// Substitution (or factorisation) with operation IFLAG on the named right-hand side; false after a
// failure, which ends the loop as a phase error of the solve.
bool StepLoop::solve(int IFLAG, const char* RHS) {
    double det1 = 0.0, det2 = 0.0;
    int nneg = z.NNEG;
    z.IERRPH = 0;
    // A model without unknowns (every dof fixed or prescribed) has no system to solve: its state is
    // the prescribed motion alone, whichever solver the input chose.
    if (c.NEQ < 1) {
        z.DETERM = r.DETVAL = 0.0;
        r.NNEGPV = z.NNEG = 0;
        return true;
    }
    const auto msolve = ZERIN_SERVICE(STEPSV, MSOLVE);
    msolve(r.ISOLVR, IFLAG, ar_ref<std::int32_t>(IW, RW, "MSOL").data(), z.IEQERR, rvec("TK"), rvec(RHS),
           rvec("TSCRA"), c.EPSSOL, c.NEQ, c.NEQ, 1, nneg, det1, det2, lpu, z.IERRPH);
    z.DETERM = det1;
    r.DETVAL = det2;
    r.NNEGPV = nneg;
    z.NNEG = nneg;
    if (z.IERRPH == 0) return true;
    tag("MSOLVE");
    if (z.IERRPH <= -2) {
        // The solver gives the magnitude; the report wants + for an error, - for a negative pivot.
        const int ieq = z.IERRPH == -2 ? -std::abs(z.IEQERR) : std::abs(z.IEQERR);
        // a foundation that carries its full capacity leaves the structure without stiffness: say so,
        // at the level it carried: this step's when the step was cut where a footing or a spring
        // reaches its surface or curve point (its iterations find no stiffness there), else the last
        // accepted one (the step that found none went past it)
        const bool cut_there = z.IGOVCD == kScaleSpudcan || z.IGOVCD == kScaleSpring;
        if (pivot_report(IW, RW, ieq, lpu) &&
            foundation_capacity_reached(IW, RW, ieq, cut_there ? r.ILDCMB : acc_comb,
                                        cut_there ? r.ALEVEL : acc_level, lpu))
            why = kEndCapacity;
    } else if (IFLAG != 1) {
        for (int i = 0; i < 3; ++i) unit_write(lpu, "");
        unit_write(lpu, " **   U N A B L E   T O   S O L V E   E Q U A T I O N S   **");
    }
    // A failed solve ends the run as a phase error of the solve, never as a success.
    end = StepEnd::PhaseError;
    return false;
}

// F: the fracture-failure line on the listing and the screen, then the end of the analysis.
Flow StepLoop::fracture_failure() {
    const std::string line =
        " " + std::string("            F R A C T U R E             ") + "    F A I L U R E                ";
    unit_write(lpu, line);
    unit_write(LUNITS.LTO, line);
    why = kEndFracture;
    return stop(StepEnd::Completed);
}

// A restart from the step that found a fracture: the run stores a step before it releases the
// step's fractured members, so the recalled state is the one before the release. The release is
// made here as the stored run made it after storing the step (the release load from the recalled
// member forces and load shares, the release entry behind the restart's entry), and the restart
// goes on as the uninterrupted run did.
Flow StepLoop::release_at_restart() {
    if (c.IRESTA == 0 || z.NPASS != 0 || c.NEWFRA <= 0 || fracture_sum() == 0) return Flow::Next;
    const int row = c.ILDROW, entries = c.NLOADS;
    c.ILDROW = restart_release_row(IW, RW);
    c.ITMAX = z.ITSAVE; // the iteration count of the stored run's passes
    tag("F R A C ");
    z.IERRPH = 0;
    ZERIN_SERVICE(STEPSV, FRANEW)(IW, RW, z.IFRFAL, z.IERRPH);
    c.ILDROW = row;
    if (z.IERRPH > 0) return stop(StepEnd::PhaseError);
    if (z.IFRFAL > 0) return fracture_failure();
    if (c.NLOADS > entries) restart_release_inserted();
    return archck() ? stop(StepEnd::CloseError) : Flow::Next;
}

// The iterations a CITER record without values asks for.
constexpr int kDefaultIterations = 10;

// A static run without equilibrium iterations whose shell sub-model has yielded iterates its steps
// from here on as a CITER record without values would have them (10 iterations, tolerance 1E-4, the
// arc length unless ARC_OFF, no equilibrium correction, the sub-models' local iterations), and says
// so once on the listing and the screen. Past its first yield a predictor alone carries the beam's
// ends on the sub-model's condensed tangent while its shells return onto their yield surfaces: the
// imbalance left inside the sub-model lets the load climb past its capacity (a cantilever so reached
// its beams' Mp, 1.12 times the sub-model's). The committed state decides, so a restart from a later
// step iterates as the uninterrupted run did. Runs of time records are left as they are (a dynamic
// interval may follow). False after a failure.
bool StepLoop::submodel_iterations() {
    if (z.ITSAVE != 0 || c.IDYNSW != 0 || m.NEWLTY != 0) return true;
    const int member = submodel_yielded_member(IW, RW);
    if (member == 0) return true;
    if (const int flat = submodel_local_iterations(IW, RW, lpu, ierr); flat != 0) {
        // a sub-model of flat triangles beside it cannot follow iterations: the run stops here
        const std::string lines[] = {
            "",
            "  *** ERROR: THE SHELL SUB-MODEL OF MEMBER" + ed::I(member, 8) + " HAS YIELDED ***",
            "  Load level                                 : " + ed::F(r.ALEVEL, 12, 4),
            "  Without equilibrium iterations its shells would leave their yield surfaces, and the",
            "  sub-model of flat triangles of member" + ed::I(flat, 8) + " cannot follow iterations:",
            "  the analysis stops at its first yield."};
        listing_and_screen(lpu, lines);
        --ierr;
        return false;
    }
    c.ITMAX = z.ITSAVE = kDefaultIterations;
    PTSTRU(mstru(), key::ITMAX, c.ITMAX, lpu, ierr);
    PTSTRU(mstru(), key::IEQCOR, 0, lpu, ierr); // as with a CITER record
    if (geti(key::SubArcBC) == 0) {
        c.IARCBC = 0;
        PTSTRU(mstru(), key::IARCBC, 0, lpu, ierr); // also where a phase keeps it to put back
    }
    const std::string lines[] = {
        "",
        "  *** WARNING: THE SHELL SUB-MODEL OF MEMBER" + ed::I(member, 8) + " HAS YIELDED ***",
        "  Load level                                 : " + ed::F(r.ALEVEL, 12, 4),
        "  Without equilibrium iterations its shells would leave their yield surfaces: the steps",
        "  from here on are iterated (" + std::to_string(kDefaultIterations) +
            " iterations a step, tolerance" + ed::E(c.EPSIT, 11, 4) + ", as CITER without values).",
    };
    listing_and_screen(lpu, lines);
    return ierr == 0;
}

// -- A. loop entry --
Flow StepLoop::loop_entry() {
    z.LASTPS = z.NPASS0 + z.NPASS;
    if (z.NPASS == 0) z.STARTPS = z.LASTPS;
    z.IDMPFL = (z.IDMPFL == -1 && z.NwElDamp > 0) ? 1 : 0;
    nonfinite0 = ed::nonfinite_fields();
    // (the stored step as it was accepted, before the release of its fractured members)
    resume_accepted();
    keep_load_before();
    if (release_at_restart() == Flow::Stop) return Flow::Stop;
    if (friter()) return stop(StepEnd::PhaseError);
    x = fracture_sum();
    idamp = (z.isysDamp == 1 && z.iDampSW == 1) ? 0 : 1;
    isngl = (IOPT == 1 || IOPT == -1) ? 0 : 1;
    // The iterations of a dynamic step weight the velocities, stiffness and damping of the step
    // before with -alpha. A restart recalls the velocities, and the damping matrix where the stored
    // run kept it with its dampers' state; the stiffness (weighted by a Rayleigh factor that an
    // iterating run holds in the damping matrix instead) and a damping matrix not kept are formed
    // again in the first pass.
    if (SIZCTL.IRESTA != 0 && c.IDYNSW > 0 && c.ITMAX > 0) {
        arcopy_2(IW, "DYNV", "DYNVPRE", lpu, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
        rebuild_previous = true;
    }
    // a restart from a run that stopped at the step limit starts without that mark
    if (geti(key::MxStpEnd) != 0) PTSTRU(mstru(), key::MxStpEnd, 0, lpu, ierr);
    // ... nor the peak its end named after a falling branch
    if (geti(key::PeakEnd) != 0) PTSTRU(mstru(), key::PeakEnd, 0, lpu, ierr);
    recall_mechanism();
    return Flow::Next;
}

// -- B.1 to B.4: head of the pass, up to the next load increment --
Flow StepLoop::pass_head() {
    // the pass as the uninterrupted run counts it (a restart counts on from its stored step's): the
    // messages, the step checks, the event records and the steps the status report names count so
    r.IPASS = z.NPASS0 + ++z.NPASS;
    if (r.LSTSTO >= m.MXSTEP) return step_limit();
    if (c.NEWFRA > 0) c.NEWSTR = 1;
    if (c.IDUMPW > 0 && c.IDUMPW == r.LSTSTO + 1) {
        tag("ARDUMP");
        ZERIN_SERVICE(STEPSV, ARDUMP)(IW, RW, "**Dump all arrays      **", geti(key::LPUDMP));
        c.IDUMPW = 0;
    } else if (c.IDUMPW < 0 && -c.IDUMPW == r.LSTSTO + 1) {
        tag("Awrit");
        int e = 0; // the table of arrays is a print only: a failure writes its line, the step goes on
        ZERIN_SERVICE(STEPSV, ArWrit_Info2)(IW, RW, geti(key::LPUDMP), e);
        c.IDUMPW = 0;
    }
    ZERIN_SERVICE(STEPSV, LDCOMB)(IW, RW, z.LCPHAS, z.NPREVT, ierr);
    if (ierr != 0) return phase_error("LDCOMB");
    // No load step left: the loop has no row to take the next step from, also while a bifurcation
    // analysis is still requested (it was never due).
    if (r.LDACT == 0) {
        if (mechanism_at_last_step(true)) return stop(StepEnd::Completed);
        if (c.IBIFUR != 0) {
            const std::string line[] = {
                " The load steps are used up before the bifurcation analysis was due"};
            listing_and_screen(lpu, line);
        }
        IOPT = 2;
        return stop(StepEnd::Completed);
    }
    return Flow::Next;
}

// B.1: the maximum number of steps is reached. The message goes to the screen as well as to the
// listing, and the status report names the limit; a run that stops before its end time (a time-based
// one, static or dynamic, whose time is short of EndTime, or a dynamic one of load combinations) has
// not done what it was asked and ends as unfinished.
Flow StepLoop::step_limit() {
    const std::string lines[4] = {"     Maximum number of steps is exceeded ",
                                  "     Max number of steps  : " + ed::I(m.MXSTEP, 10),
                                  "     Number of steps run  : " + ed::I(r.LSTSTO, 10),
                                  "     Expand max-step by the option *CMAXSTEP* "};
    const double endtime = GTTSTR(mstru(), key::EndTime, lpu);
    const bool short_of_end =
        (c.IDYNSW > 0 && m.NEWLTY == 0) || (m.NEWLTY != 0 && r.TIME < endtime - 1.0e-3 * std::fabs(c.TDELTA));
    for (const int unit : {lpu, LUNITS.LTO}) {
        unit_write(unit, "");
        for (const std::string& l : lines) unit_write(unit, l);
        if (short_of_end && m.NEWLTY != 0)
            unit_write(unit, "     Analysis stopped at time" + ed::F(r.TIME, 14, 4) + " before its end time" +
                                 ed::F(endtime, 14, 4));
    }
    PTSTRU(mstru(), key::MxStpEnd, short_of_end ? 2 : 1, lpu);
    why = kEndStepLimit;
    return stop(short_of_end ? StepEnd::Unfinished : StepEnd::MaxSteps);
}

// A natural-mode analysis still pending when the analysis ends: when its time has been reached it is
// served by the final state (the stiffness, and the mass of a dynamic run, assembled once more, as
// the next step would); a time after the end is said to be left out, on the listing and the screen.
Flow StepLoop::modes_at_end() {
    if (geti(key::iEigenSW) <= 0) return Flow::Next;
    const double* par = ar_opt<const double>(IW, RW, "EIGENPAR").data();
    if (par == nullptr || par[0] < -1.0) return Flow::Next;
    if (!eigen_time_reached(par, r.TIME)) {
        for (const int unit : {lpu, LUNITS.LTO}) {
            unit_write(unit, "");
            unit_write(unit, " *** WARNING: natural modes asked at time" + ed::F(par[0], 14, 4) +
                                 " not computed: the analysis ended at time" + ed::F(r.TIME, 14, 4));
        }
        PTSTRU(mstru(), key::EigWarn, geti(key::EigWarn) + 1, lpu);
        return Flow::Next;
    }
    z.IERRPH = 0;
    ZERIN_SERVICE(STEPSV, STIFMA)(IW, RW, 0, 0, r.NEVENT, z.IERRPH);
    if (z.IERRPH != 0) return phase_error("STIFMA");
    if (c.IDYNSW > 0 && (dyn("SYSTEM MASS") || archck())) return stop(StepEnd::CloseError);
    ZERIN_SERVICE(STEPSV, EIG_1000)(IW, RW, r.TIME, r.LSTSTO, lpu, ierr);
    if (ierr == kEigenModelFault) return phase_error("EIG_1000");
    if (ierr != 0) return stop(StepEnd::CloseError);
    return Flow::Next;
}

// The end of the loop: a normal end serves a natural-mode analysis still pending.
// Below this stiffness parameter the tangent is singular to the rounding (the root of the machine
// precision): the increment it gives the load is the rounding's.
constexpr double kSingularStiffness = 1.5e-8;
// A level this fraction below the peak is on a falling branch (on a plateau the level drifts less).
constexpr double kFallen = 1.0e-3;
// A step past the peak whose iterations leave this fraction of the load unbalanced has found no
// equilibrium at all (a local limit that the structure passes, a brace buckling, leaves a few per
// cent, which the balance check names on an accepted step).
constexpr double kLostBalance = 0.1;
// A step whose state is out of balance beyond what the balance check of accepted steps allows is
// refused, however little it is out and whether or not the iteration control ended it at its first
// iteration as crossing a limit or bifurcation point, where it leaves a hinge state outside its
// surface by more than this (the yield function's excess): its correction is one its hinges did not
// follow. The jacket under steps of 16 MN so accepted a step 27 % out of balance, its braces' hinge
// states up to four times outside their surface, and named its collapse there, 3 % above the peak.
// (A fibre section that turns fully plastic in a crossing step leaves a fifth of its load unbalanced
// too, with no hinge outside anything.)
constexpr double kCrossingExcess = 1.0;
// An accepted step that carried its load increment with at most this share of the initial stiffness
// is next to a mechanism.
constexpr double kNearMechanism = 0.05;
// A first iteration's tangent at most this much stiffer than its predictor's for the step's load
// does not raise the arc length's load beyond the step (near_singular_tangent).
constexpr double kNearSingularRise = 1.5;
// A correction this many times larger against the step's increment than the force it answers against
// the step's load increment is answered along a near-singular mode (correction_disproportionate).
constexpr double kSoftModeRatio = 1.0e3;

// The plastic hinges of a beam with state code K (MMFAIL), in words; empty when it has none.
std::string beam_hinges(int K) {
    if (std::abs(K) == 8) return "failed member";
    const int f = hinge_flags(K);
    std::string t;
    for (const auto& [bit, word] : {std::pair{1, "end 1"}, {4, "midspan"}, {2, "end 2"}})
        if ((f & bit) != 0) t += (t.empty() ? "" : ", ") + std::string(word);
    return t;
}

// A static step that fails because its structure gives way (rotations beyond the geometry update or
// the element frames, a singular solve, members failing without end) where its plastic hinges made
// the structure a mechanism: the run ends there as a collapse, named on the listing, the screen and
// (through the named values "CollPass", "CollLev") the status report, not as an error of the step
// that could not be carried: true. Four such failures: after an accepted step whose stiffness is
// near zero; in the predictor of the step after one with plastic hinges (the hinges left no
// stiffness: a hinge inside a member clamped at both ends takes the stiffness from the member's own
// freedoms, which no stiffness parameter of the equations sees); in the geometry update of an
// iteration of the step after one next to the mechanism of its plastic hinges (the iterations run
// away along it: the collapse is at the accepted step, named with its hinges); and in the solve of an
// iteration of a step scaled to a new plastic hinge (the hinge completes the mechanism at that step's
// level, which the collapse names). A value that is not finite stays the error it is (an input beyond
// the arithmetic, not a collapse).
bool StepLoop::collapse_ending() {
    if (!accepted || c.IDYNSW != 0) return false;
    const std::string t = phase();
    if (t != "GEONEW" && t != "DTGENC" && t != "MSOLVE" && t != "STRNEW") return false;
    // the step that could not be carried is not accepted: the collapse names the hinges of the last
    // accepted step, whose state the step started from
    const double fail_level = r.ALEVEL;
    const int fail_comb = r.ILDCMB, fail_step = r.ISTEPC, fail_iter = z.ITER;
    const std::vector<std::string> node_line = geometry_node_line(t);
    if (start.kept) recall_step_state(IW, start);
    if (mech_pass >= 1 && why != kEndCapacity) {
        // a control node followed the mechanism's plateau until a step could not be carried: the
        // collapse is the mechanism's, at the level it formed at, as when the run ends on its own
        std::vector<std::string> w = {
            "  The control node followed the mechanism to step" + ed::I(acc_step, 6) +
                " of load combination" + ed::I(acc_comb, 4) + ", at load",
            "  level" + ed::F(acc_level, 12, 4) + "; the next step cannot be carried:"};
        w.insert(w.end(), node_line.begin(), node_line.end());
        report_collapse(w, mech_level, mech_comb, mech_step, mech_pass);
    } else if (std::fabs(acc_csp) <= kMechanismStiffness) {
        report_collapse({"  Its stiffness parameter is within" + ed::F(kMechanismStiffness, 5, 2) +
                         " of zero, and the next step cannot be carried:"});
    } else if (why == kEndCapacity) {
        // a footing or soil spring at its capacity is the foundation's plastic hinge: the run ends
        // at the level the capacity line names, as the hinges' collapse does
        const bool cut_there = fail_iter != 0 && (z.IGOVCD == kScaleSpudcan || z.IGOVCD == kScaleSpring);
        const std::vector<std::string> w = {"  Its foundation carries its full capacity and leaves the structure without",
                                            "  stiffness: the next step cannot be carried:"};
        if (cut_there)
            report_collapse(w, fail_level, fail_comb, fail_step);
        else
            report_collapse(w);
    } else if (t == "MSOLVE" && bar_holds_capacity_collapse()) {
        // (named with the bar there)
    } else if (mechanism_hinges(true).empty()) {
        return false;
    } else if (fail_iter == 0) {
        report_collapse({"  Its plastic hinges leave the structure without stiffness: the next step",
                         "  cannot be carried:"});
    } else if (t != "MSOLVE" && near_mechanism()) {
        // the iterations of the step after one next to the mechanism of its hinges turned the
        // structure through rotations the geometry update cannot follow: they run away along it,
        // and the state they reach is none of the structure's (its hinges and member states moved
        // on with it). Which
        // step finds that first, one scaled to a new hinge or one that is not, and in which
        // iteration, follows the rounding of the unconverged iterations near the mechanism; the
        // collapse is at the last accepted step, the last state in equilibrium, with its hinges
        std::vector<std::string> w = {
            "  The iterations of the next step turn the structure through rotations that its",
            "  geometry cannot follow: they run away along the mechanism of its plastic",
            "  hinges, and the step is not accepted;"};
        w.insert(w.end(), node_line.begin(), node_line.end());
        report_collapse(w);
    } else if (arc_runaway_past_peak()) {
        // past the peak no step the arc length takes, nor one cut shorter, finds an equilibrium: the
        // collapse is at the last accepted step, the last state in equilibrium, with the peak
        const std::string cut =
            ", nor do those of the step cut to 1/" + std::to_string(1 << cuts) + " of its";
        std::vector<std::string> w = {
            "  The iterations of the next step, past the peak, turn the structure through rotations",
            "  that its geometry cannot follow" + (cuts > 0 ? cut : std::string(":")),
            cuts > 0 ? "  increment: the step is not accepted;" : "  the step is not accepted;"};
        w.insert(w.end(), node_line.begin(), node_line.end());
        report_collapse(w);
    } else if ((z.IGOVCD >= 1 && z.IGOVCD <= 3) || cuts > 0) {
        // the level the step was scaled to is no equilibrium (the predictor alone reached it): the
        // collapse is named at the last accepted step, the last state in equilibrium, with its hinges
        report_collapse({"  Step" + ed::I(fail_step, 6) + ", scaled to load level" + ed::F(fail_level, 12, 4) +
                             ", leaves the structure without stiffness:",
                         "  its iterations cannot be carried" +
                             std::string(cuts > 0 ? ", nor those of the step cut shorter" : "") + ",",
                         "  and it is not accepted;"});
    } else {
        return false;
    }
    z.IERRPH = 0;
    ierr = 0;
    return true;
}

// The line that says what the geometry update's "*** Error for node:" line means, when the collapse
// ending takes the update's failure (TAG) for the run away along the mechanism: the update names the
// node on the screen and the listing before the step loop knows the failure ends the run as a
// collapse, and the node is no error of the input. Empty for any other failure.
std::vector<std::string> StepLoop::geometry_node_line(const std::string& TAG) {
    if (TAG != "DTGENC" || z.IERRPH < 1 || z.IERRPH > c.NNP) return {};
    const Ref1<const std::int32_t> mnpex = ar_opt<const std::int32_t>(IW, RW, "MNPEX");
    if (!mnpex) return {};
    return {"  (\"*** Error for node:" + ed::I(mnpex(z.IERRPH), 10) +
            "\" above names the node whose rotations the geometry update",
            "  cannot follow in those iterations: a node of the mechanism, not an error of the input.)"};
}

// The predictor of a static step after an accepted one finds the stiffness parameter within the
// mechanism bound of zero while the structure holds plastic hinges: the hinges of the step before
// completed a mechanism, and the structure carries no more load. Taken, the step would be accepted
// at no stiffness (without iterations with the energy a thousand times larger, and the hinges
// unloading and forming again as the load climbs past the collapse load), or the iterations and the
// arc length would find no equilibrium. The run ends as a collapse at the last accepted step, the
// last state in equilibrium, in every setting: with iterations or without, with the arc length or
// under load control, with a control node or without (a falling branch, whose stiffness parameter is
// negative beyond the bound, is followed as before): true. A straight line of members with three
// hinges on it is a mechanism under its member load where the stiffness parameter is within a
// twentieth (kNearMechanism), above the bound: held at its ends, it hangs in tension, and the
// tension's stiffness, 16 N c/L^3 for a uniform load (c the clamped line's compliance to it), keeps
// the parameter a little above the bound as the load climbs past the mechanism by membrane action,
// which the hinged tangent without the axial force lacks.
bool StepLoop::mechanism_at_predictor() {
    if (!accepted || c.IDYNSW != 0 || z.ITER != 0) return false;
    const bool stiff = std::fabs(z.CSP) > kMechanismStiffness;
    // a footing that carries its full capacity is the foundation's plastic hinge: its step ends the
    // run as a collapse at that level, named with the footing (a step taken on from it would run away
    // along the footing's flow, or be carried past the capacity without iterations)
    if (!stiff && !has_plastic_hinges() && footing_capacity_at_predictor(IW, RW, acc_comb, acc_level, lpu)) {
        report_collapse({"  Its foundation carries its full capacity: the next step's stiffness parameter is",
                         "  within" + ed::F(kMechanismStiffness, 5, 2) + " of zero, and it cannot carry more load;"});
        return true;
    }
    // plastic hinges, or members failed in tension where they leave the structure no stiffness: a
    // failed member goes on at the residual axial stiffness its model gives it (a share of E A / L down
    // to a thousandth) as long as the structure carries the load by other members, but alone in the
    // load's path that residue is no capacity: taken on, a tube pulled past A fy climbed to 2.8 A fy
    const bool hinges = has_plastic_hinges();
    const bool failed = !hinges && !stiff && has_failed_members();
    if (!hinges && !failed) return false;
    if (stiff) {
        // (what a control node would follow is the line hanging in tension, no plateau; the line's
        // own sag must be what the step's load finds: its tension's stiffness keeps the parameter a
        // little above the mechanism bound, a hundredth or two, where a brace that buckled into three
        // hinges under a member load held constant, its buoyancy, is a member that gave way inside a
        // structure whose stiffness carries the step's load)
        if (z.CSP > kNearMechanism) return false;
        const int own = member_line_mechanism(IW, RW);
        if (own == 0) return false;
        report_collapse({"  Three plastic hinges on the straight line of members through element" + ed::I(own, 10) + ":",
                         "  under its member load the line is a mechanism, which no bending stiffness holds,",
                         "  only its axial force;"});
        return true;
    }
    // a control node follows the mechanism's plateau as far as the run asks; the run's end names
    // the collapse (on a tangent singular to the rounding there is no plateau to follow: the load
    // factor the node asks for is the rounding's)
    if (c.NCNODS > 0 && std::fabs(z.CSP) > kSingularStiffness) {
        follow_mechanism();
        return false;
    }
    report_collapse({"  The next step finds a stiffness parameter within" + ed::F(kMechanismStiffness, 5, 2) +
                         " of zero: its " + (hinges ? "plastic hinges" : "members failed in tension"),
                     "  leave the structure no stiffness to carry more load;"});
    return true;
}

// A static step scaled to a new plastic hinge whose hinge completes a mechanism at the step's level:
// the state an iteration starts from is that level's, and when it is in balance within the tolerance
// of the accepted steps it is the last state in equilibrium. A correction, solved on a tangent without
// stiffness along the mechanism, would only run away along it (under load control the iterations so
// found no equilibrium and the step was left unaccepted, where the same step without iterations was
// accepted). The step ends as it stands and is accepted, with iterations as without them, with the
// arc length, under load control or with a control node: true when the step ends so. The steps after
// it follow the plateau from the accepted state where a control node can take them.
bool StepLoop::completes_mechanism() {
    if (!accepted || c.IDYNSW != 0 || z.ITER < 1 || z.IGOVCD < 1 || z.IGOVCD > 3) return false;
    if (!has_plastic_hinges() || !in_balance_as_accepted()) return false;
    completes = true;
    return true;
}

// Whether the state an iteration starts from (the state a step ended before that iteration would
// accept) is in balance within the tolerance of the accepted steps, by the measure their check takes:
// the residual over the larger of the load vector and the elements' nodal forces, supports included.
// The iteration's own right-hand side over the load vector alone is a stricter figure wherever the
// supports carry much of the load, and a step whose state the check of accepted steps finds in
// balance was refused on it: a two-span beam's step scaled to the hinge completing its mechanism,
// 0.93 % out of balance by that check (the chords' stretch force, second order in the step), was
// 2.7 % out against its load vector and was halved before it could end there.
bool StepLoop::in_balance_as_accepted() {
    if (unbal < 0.0) return false; // no iteration has measured the state
    const double lost = state_out_of_balance(IW, RW, lpu);
    return lost >= 0.0 ? lost <= kBalanceTolerance : unbal <= kBalanceTolerance;
}

// The iteration finds the stiffness parameter within the mechanism bound of zero: the step ends at
// its state before the iteration, named on the listing, and the next step's predictor finds the
// mechanism and ends the run as a collapse at this step (a control node follows it). A control node
// holds the iterations of a mechanism with stiffness left along it (a beam held at its ends that
// stiffens as it hangs in tension, a cantilever whose lever arm shortens): they converge on the
// plateau, and the step goes on; where they find no equilibrium the step starts again and ends here,
// as without the node (node_lets_go). On a tangent singular to the rounding the load factor the node
// asks for is the rounding's (some such steps found the plateau, others ran away in the geometry
// update): that step ends as it stands, as without the node.
bool StepLoop::mechanism_in_iterations() {
    if (std::fabs(z.CSP) > kMechanismStiffness) return false;
    if (c.NCNODS > 0 && std::fabs(z.CSP) > kSingularStiffness && !node_let_go) {
        if (start.kept && completes_mechanism()) node_held = true;
        completes = false;
        return false;
    }
    if (!completes_mechanism()) return false;
    // (the figures named are the bounds, not the values, which near a singular tangent follow the
    // rounding)
    const std::vector<std::string> lines = {
        "",
        "  The new plastic hinge of load comb." + ed::I(r.ILDCMB, 4) + " step" + ed::I(r.ISTEPC, 6) +
            " completes a mechanism: iteration" + ed::I(z.ITER, 3) + " finds",
        "  the stiffness parameter within" + ed::F(kMechanismStiffness, 5, 2) +
            " of zero. The step ends at its state before that iteration,",
        "  in balance within" + ed::I(kBalancePercent, 2) +
            " % of the load (a correction along the mechanism finds no equilibrium)."};
    listing_and_screen(lpu, lines);
    return true;
}

// The last step of the load history was accepted as completing a mechanism (mechanism_in_iterations):
// no next step's predictor is left to find it and end the run as a collapse at that step, so the step
// itself does, when it is the last step of the last entry (after its acceptance), or the end of the
// history (ENDED: the pass after it finds no load step left). A strut squashed at every section in its
// last step so ended as if its steps had only run out. A control node follows the mechanism, and its
// run's end names the collapse itself.
bool StepLoop::mechanism_at_last_step(bool ENDED) {
    if (!completes || singular || c.NCNODS > 0 || c.IDYNSW != 0 || !accepted) return false;
    if (ENDED ? acc_pass != r.IPASS - 1
              : (m.NEWLTY == 1 || c.ILDROW < c.NLOADS || row_limit() < 1 || r.NSTROW < row_limit()))
        return false;
    report_collapse({"  The last step's new plastic hinges complete a mechanism: an iteration finds the",
                     "  stiffness parameter within" + ed::F(kMechanismStiffness, 5, 2) +
                         " of zero, and the step ends at its state before it, in",
                     "  balance within" + ed::I(kBalancePercent, 2) + " % of the load;"});
    return true;
}

// The iteration's factorisation finds a pivot of zero: the hinges left the structure no stiffness at
// all (a strut squashed at every section at once). The step ends at its state before the iteration
// and the run ends as a collapse there once it is accepted.
bool StepLoop::singular_at_mechanism() {
    if (z.IERRPH > -2 || why == kEndCapacity || !completes_mechanism()) return false;
    singular = true;
    z.IERRPH = 0;
    ierr = 0;
    return true;
}

// A control node follows the mechanism of the last accepted step (unless it follows one already):
// the collapse the run's end names is at that step.
void StepLoop::follow_mechanism() {
    if (mech_pass >= 1) return;
    mech_pass = acc_pass;
    mech_level = acc_level;
    mech_comb = acc_comb;
    mech_step = acc_step;
    keep_mechanism();
}

// A static step with iterations cut where a footing reaches its capacity: the cut puts the footing on
// its surface at the step's level, where it leaves the structure no stiffness, and the iteration's
// factorisation finds a pivot of zero. The state the iteration starts from is that level's; in balance
// within the tolerance of the accepted steps it is the step's end, as the step without iterations
// ends: the step is accepted (with its plastic event), and the run ends as a collapse at it. Before,
// the step was left unaccepted and the results ended a step earlier than without iterations.
bool StepLoop::footing_at_capacity() {
    // (a restart's first step counts too: the stored step before it was accepted)
    if (c.IDYNSW != 0 || z.ITER < 1 || z.IGOVCD != kScaleSpudcan || why != kEndCapacity) return false;
    if (z.IERRPH > -2 || !in_balance_as_accepted()) return false;
    completes = singular = footing = true;
    z.IERRPH = 0;
    ierr = 0;
    return true;
}

// The accepted step a collapse ending names (its pass, 0: none; its combination, step and level), in
// four named values that go with the stored steps, so that a restart past it ends as the
// uninterrupted run.
void StepLoop::keep_mark(const MarkKeys& K, int PASS, int COMB, int STEP, double LEVEL) {
    PTSTRU(mstru(), K.pass, PASS, lpu);
    PTSTRU(mstru(), K.comb, COMB, lpu);
    PTSTRU(mstru(), K.step, STEP, lpu);
    PTTSTR(mstru(), K.level, LEVEL, lpu);
}

// The step a restart takes from those named values: the stored run's, when it was set at or before
// the restart step. One set only from a step after the restart step is none of the restart's yet
// (it goes on as the uninterrupted run did from that step), and is cleared. False: none.
bool StepLoop::recall_mark(const MarkKeys& K, int& PASS, int& COMB, int& STEP, double& LEVEL) {
    int e = 0;
    const int pass = GTSTRU(mstru(), K.pass, lpu, e);
    if (e != 0 || pass < 1) return false;
    if (pass > z.NPASS0) {
        keep_mark(K, 0, 0, 0, 0.0);
        return false;
    }
    const int comb = GTSTRU(mstru(), K.comb, lpu, e);
    const int step = GTSTRU(mstru(), K.step, lpu, e);
    const double level = GTTSTR(mstru(), K.level, lpu, e);
    if (e != 0) return false;
    PASS = pass;
    COMB = comb;
    STEP = step;
    LEVEL = level;
    return true;
}

// The mechanism a control node follows, in the named values "MechPass", "MechComb", "MechStp" and
// "MechLev".
void StepLoop::keep_mechanism() {
    keep_mark(kMechanismMark, mech_pass, mech_comb, mech_step, mech_level);
}

// The plateau the control node creeps along next to a mechanism, in the named values "CrepPass",
// "CrepComb", "CrepStp" and "CrepLev".
void StepLoop::keep_creep() {
    keep_mark(kCreepMark, creep_pass, creep_comb, creep_step, creep_level);
}

// The peak so far in the named values "PeakPass", "PeakComb", "PeakStp", "PeakLev" and "PeakCtl",
// which go with the stored steps as the mechanism's do.
void StepLoop::keep_peak() {
    PTSTRU(mstru(), key::PeakPass, peak_pass, lpu);
    PTSTRU(mstru(), key::PeakComb, peak_comb, lpu);
    PTSTRU(mstru(), key::PeakStp, peak_step, lpu);
    PTTSTR(mstru(), key::PeakLev, peak_level, lpu);
    PTTSTR(mstru(), key::PeakCtl, peak_ctrl, lpu);
}

// A restart takes the peak and the mechanism its stored steps reached, if any. The peak is the one
// stored with the restart step's row, which the run had reached at that step (the structure record
// comes back as the stored run left it, with the peak of its later steps); a file whose rows hold no
// peak gives the record's.
void StepLoop::recall_mechanism() {
    if (SIZCTL.IRESTA == 0) return;
    int e = 0;
    StepPeak row;
    const int peak = GTSTRU(mstru(), key::PeakPass, lpu, e);
    if (Glo_StepPeak(IW, RW, r.LSTSTO, row)) {
        peak_pass = row.pass;
        peak_comb = row.comb;
        peak_step = row.step;
        peak_level = row.level;
        peak_ctrl = row.ctrl;
        keep_peak();
    } else if (e == 0 && peak >= 1) {
        peak_pass = peak;
        peak_comb = GTSTRU(mstru(), key::PeakComb, lpu, e);
        peak_step = GTSTRU(mstru(), key::PeakStp, lpu, e);
        peak_level = GTTSTR(mstru(), key::PeakLev, lpu, e);
        peak_ctrl = GTTSTR(mstru(), key::PeakCtl, lpu, e);
        if (e != 0) peak_pass = 0;
    }
    // the level of the peak's own step, which a new peak must rise above, from that step's row: the
    // stored peak holds the highest level, and measured against it a restart on a creeping plateau
    // named another peak step than the uninterrupted run (rows stored at intervals that lack the
    // peak's step leave the highest)
    peak_base = peak_level;
    if (peak_pass >= 1) Glo_StepLevel(IW, RW, r.LSTSTO, peak_comb, peak_step, peak_base);
    // (a mechanism the stored run's control node followed only from a step after the restart step
    // is none of the restart's: a step it cannot carry starts again shorter instead of ending the run
    // at the later mechanism's level)
    recall_mark(kMechanismMark, mech_pass, mech_comb, mech_step, mech_level);
    // a plateau the stored run crept along from the restart step or before ran on to its last step,
    // through the restart step, whose control displacement the next creeping step moves on from
    if (recall_mark(kCreepMark, creep_pass, creep_comb, creep_step, creep_level))
        creep_ctrl = control_displacement();
}

// A static restart goes on from its stored step as the uninterrupted run went on from that step,
// the last one it accepted: the collapse endings and the refusal of a step out of balance judge the
// restart's steps against it (its level, stiffness parameter and member states, the recalled state),
// and against the stiffness measure stored with it (the combination's reference and the step's own
// secant stiffness). Before, a restart's first step was taken as the run's first: a step past the
// peak that the stored run refused 12.4 % out of balance (by its iterations' measure) was accepted
// 6.4 % out of balance (by the balance check's), and the runs parted. A file whose rows hold no such
// measure gives the stiffness parameter's reference (the combination's initial stiffness unless a
// member failure took it anew) and no claim that the stored step was near a mechanism.
void StepLoop::resume_accepted() {
    if (SIZCTL.IRESTA == 0 || c.IDYNSW != 0 || r.LSTSTO < 1 || z.NPASS != 0) return;
    accepted = true;
    acc_level = r.ALEVEL;
    acc_time = r.TIME;
    acc_csp = z.CSP;
    acc_comb = r.ILDCMB;
    acc_step = r.ISTEPC;
    // (the stored run's pass of the step, as the peak and the mechanism recalled with it count)
    acc_pass = z.NPASS0;
    // and the level the step started from: a step the determinant's sign turns back is checked
    // against it (swings_on_determinant). Left at zero, a restart from the step before the turn
    // swung on for two steps more than the uninterrupted run before it ended.
    before_level = r.ALEVPR;
    keep_accepted_hinges();
    acc_hinges = has_plastic_hinges();
    StepSecant s;
    if (Glo_StepSecant(IW, RW, r.LSTSTO, s)) {
        // (a combination named without a reference is one whose first step did no work on the
        // equations: it stays without one, as in the uninterrupted run)
        sec_comb = s.comb;
        sec_ref = s.ref;
        acc_secant = s.secant;
        acc_fell = s.fell;
        z.ALVMAX = std::max(z.ALVMAX, s.highest);
    } else if (r.RLCIT[0] > 0.0) {
        sec_comb = r.ILDCMB;
        sec_ref = r.RLCIT[0];
    }
    // and the last step the spring-back rule reversed, if it can still take part in a swing: a
    // restart from the reversed step, or from the step after it, took two more steps than the
    // uninterrupted run before it named the swing
    int pass = 0;
    double level = 0.0;
    if (Glo_LastSpringBack(IW, RW, r.LSTSTO, pass, level)) {
        back_pass = pass;
        back_level = level;
    }
}

// A run whose control node followed a mechanism's plateau (or the falling branch after it) and that
// ends without an error where its input or the step limit ends it: its structure collapsed at the
// mechanism, and the run's end says so, naming the peak and where the run stopped.
void StepLoop::collapse_followed() {
    // (a step refused out of balance has named its own end, with the peak and where the run stopped)
    if (mech_pass < 1 || why == kEndCollapse || why == kEndLimit || !accepted) return;
    if (end != StepEnd::Completed && end != StepEnd::MaxSteps && end != StepEnd::Unfinished) return;
    // the collapse is the mechanism's; the run's last state is where the control node took it
    report_collapse(
        {"  The next step found a stiffness parameter within" + ed::F(kMechanismStiffness, 5, 2) +
             " of zero: its " + (has_plastic_hinges() ? "plastic hinges" : "members failed in tension") +
             " left",
         "  the structure no stiffness to carry more load. The control node followed the mechanism",
         "  to step" + ed::I(acc_step, 6) + " of load combination" + ed::I(acc_comb, 4) + ", at load level" +
             ed::F(acc_level, 12, 4) + ";"},
        mech_level, mech_comb, mech_step, mech_pass);
}

// The step just accepted creeps along a plateau next to the mechanism of its plastic hinges: a static
// step that a control node takes on, with plastic hinges, whose stiffness parameter (of its predictor
// and of its end) lies above zero and within a twentieth of the initial stiffness. Near the mechanism
// such steps are cut to the displacement limit of the control nodes, a share of the control
// displacement of the combination's first step: the shorter the steps, the shorter the creep of each
// (a quarter of it for steps half as long), while the stiffness parameter falls to the mechanism
// bound only as the displacement grows. A jacket face whose brace joints failed so crept at 0.019 in
// steps of 1/64, about 1E-3 mm each (0.6 mm in 580 steps), where steps of 0.25 reached the bound
// after 3 mm on the same plateau.
bool StepLoop::creeps_on_plateau() {
    if (c.IDYNSW != 0 || c.NCNODS < 1 || m.NEWLTY != 0 || !acc_hinges) return false;
    const auto near = [](double csp) { return csp > 0.0 && csp <= kNearMechanism; };
    return near(z.CSPPRD) && near(z.CSP);
}

// The run of accepted steps that creep along such a plateau, after a step is accepted: the step goes
// on with the run of the steps before it when its control displacement moved on from theirs and its
// load level stays within kFallen of the level of the run's first step; otherwise it starts a run of
// its own, or, not creeping, ends the run.
void StepLoop::track_creep() {
    const bool creeps = creeps_on_plateau();
    if (!creeps && creep_pass < 1) return;
    const double ctrl = control_displacement();
    if (creeps && creep_pass >= 1 && creep_comb == r.ILDCMB && std::fabs(ctrl) > std::fabs(creep_ctrl) &&
        std::fabs(r.ALEVEL - creep_level) <= kFallen * std::fabs(creep_level)) {
        creep_ctrl = ctrl;
        return;
    }
    creep_pass = creeps ? r.IPASS : 0;
    creep_comb = creeps ? r.ILDCMB : 0;
    creep_step = creeps ? r.ISTEPC : 0;
    creep_level = creeps ? r.ALEVEL : 0.0;
    creep_ctrl = ctrl;
    keep_creep();
}

// A run whose control node crept along a plateau next to the mechanism of its plastic hinges through
// its last two accepted steps or more (track_creep), and that ends without an error where its input
// or the step limit ends it before the stiffness parameter reached the mechanism bound (a control
// node that reaches it follows the mechanism, and the run's end names that collapse): the structure
// collapsed at the plateau's level, named at the run's first step with its hinges. Before, such a run
// ended as if only its steps had run out, where longer steps on the same plateau, each creeping
// farther, reached the bound and named the collapse at its level.
void StepLoop::collapse_crept() {
    if (mech_pass >= 1 || creep_pass < 1 || why == kEndCollapse || why == kEndLimit || !accepted) return;
    if (end != StepEnd::Completed && end != StepEnd::MaxSteps && end != StepEnd::Unfinished) return;
    if (creep_comb != acc_comb || acc_pass <= creep_pass) return;
    report_collapse(
        {"  From step" + ed::I(creep_step, 6) + " of load combination" + ed::I(creep_comb, 4) +
             " every step found a stiffness parameter within",
         ed::F(kNearMechanism, 6, 2) +
             " of zero: its plastic hinges left the structure next to no stiffness to carry more",
         "  load. The control node crept along the mechanism to step" + ed::I(acc_step, 6) +
             ", at load level" + ed::F(acc_level, 12, 4) + ",",
         "  within" + ed::F(100.0 * kFallen, 4, 1) + " % of the level at step" + ed::I(creep_step, 6) + ";"},
        creep_level, creep_comb, creep_step, creep_pass);
}

// A static run that ends at its limit of unstable steps in a row (the steps past a collapse its head
// allows: each found the stiffness parameter at or below zero) with plastic hinges in its last
// accepted step: its hinges left the structure no stiffness to carry more load, and the run's end
// names the collapse at the peak with its hinges, as the other collapse endings do. Before, such a
// run (a cantilever past its root hinge, followed by its control node with iterations) ended naming
// only the limit of the steps, with neither the collapse nor the peak.
void StepLoop::collapse_unstable() {
    if (why != kEndUnstable || end != StepEnd::Completed || !accepted || c.IDYNSW != 0) return;
    if (peak_pass < 1 || !has_plastic_hinges(true)) return;
    report_collapse({"  The run's last" + ed::I(z.NBADST, 4) +
                         " steps found the stiffness parameter at or below zero: its plastic hinges",
                     "  left the structure no stiffness to carry more load. The last accepted step is" +
                         ed::I(acc_step, 6) + ",",
                     "  at load level" + ed::F(acc_level, 12, 4) + ";"},
                    peak_level, peak_comb, peak_step, peak_pass);
}

// The same for a run without plastic hinges whose shell sub-models have yielded in its last accepted
// step: the yielded sub-models left the structure no stiffness to carry more load (a cantilever whose
// middle beam's sub-model ovalised past its peak walked down its falling branch with a negative
// pivot in every step), and the run's end names their collapse at the peak with the members on them,
// as a step refused past them does (submodel_collapse).
void StepLoop::submodel_collapse_unstable() {
    if (why != kEndUnstable || end != StepEnd::Completed || !accepted || c.IDYNSW != 0) return;
    if (peak_pass < 1 || has_plastic_hinges(true)) return;
    const std::vector<int> yielded = submodel_yielded_beams(IW, RW);
    if (yielded.empty()) return;
    std::vector<std::string> lines = {
        "  The run's last" + ed::I(z.NBADST, 4) +
            " steps found the stiffness parameter at or below zero: its shell sub-models",
        "  have yielded and left the structure no stiffness to carry more load. The last accepted step is" +
            ed::I(acc_step, 6) + ",",
        "  at load level" + ed::F(acc_level, 12, 4) + ";",
        "  Members on shell sub-models that have yielded (element):"};
    for (const int e : yielded) lines.push_back(ed::I(e, 12));
    report_collapse(lines, peak_level, peak_comb, peak_step, peak_pass);
}

// The control displacement of the state: the control node's displacement times its factor, or the
// root of the mean square of the weighted control displacements; 0 without a control node.
double StepLoop::control_displacement() {
    const Ref1<const double> u = ar_opt<const double>(IW, RW, "U");
    const int nu = u ? static_cast<int>(ar_len(IW, "U")) : 0;
    return CTRDIS(ar_opt<const std::int32_t>(IW, RW, "MCNODI").data(),
                  ar_opt<const double>(IW, RW, "MCNODR").data(), c.NCNODS, view_head(u, nu), nu, 0.0, lpu);
}

// A static step with iterations that is a mechanism and whose iterations end outside their
// tolerance: the load the step carries is held by no equilibrium, and the step is not accepted; the
// run ends as a collapse: true. Two such steps: one whose predictor finds the stiffness parameter
// within the mechanism bound of zero (the structure was a mechanism at the level the step started
// from: a member clamped at both ends under its own load, whose third hinge forms inside it, went
// 7.5 % past its collapse load so), and one scaled to a new plastic hinge that leaves its iterations
// within that bound and whose last correction is larger than its whole increment (the hinge completes
// the mechanism at the step's level, and the iterations run away along it: accepted, the state they
// reach is no state of the structure; a step that converges slowly there is kept, with its warning,
// as the mechanism's state). Only a structure with plastic hinges is a mechanism: an elastic one at
// its buckling load goes on as before.
bool StepLoop::unconverged_at_mechanism() {
    if (completes || !accepted || c.IDYNSW != 0 || c.ITMAX == 0 || converged || inserted || z.ITER < 1)
        return false;
    if (in_equilibrium()) return false;
    const bool from = std::fabs(z.CSPPRD) <= kMechanismStiffness;
    const bool formed =
        !from && z.IGOVCD >= 1 && z.IGOVCD <= 3 && std::fabs(z.CSP) <= kMechanismStiffness && r.RESNRM > 1.0;
    if (!from && !formed) return false;
    if (from && valley_floor()) return false;
    // a mechanism of plastic hinges: an elastic structure at its buckling load is no mechanism
    if (mechanism_hinges().empty()) return false;
    if (from) {
        report_collapse({"  The next step starts at a stiffness parameter within" +
                         ed::F(kMechanismStiffness, 5, 2) + " of zero and finds no equilibrium:"});
        return true;
    }
    // the collapse is at the level the hinge completes the mechanism; the results end at the last
    // accepted step
    report_collapse({"  The step's new plastic hinge leaves a stiffness parameter within" +
                         ed::F(kMechanismStiffness, 5, 2) + " of zero, and the step finds",
                     "  no equilibrium: it is not accepted. Its last accepted step is" + ed::I(acc_step, 6) +
                         ", at load level" + ed::F(acc_level, 12, 4) + ";"},
                    r.ALEVEL, r.ILDCMB, r.ISTEPC);
    return true;
}

// A step from a stiffness parameter within the mechanism bound of zero, after a step whose load fell
// under the arc length, whose iterations end outside their tolerance with the state in balance as
// the accepted steps' check asks: the falling branch's low point, where the parameter passes through
// zero as the branch turns up again (the example jacket past its first local peak, its braces buckled
// and failed, near 57.5 MN, on its way up to the peak near 62.7), not a mechanism. The step is
// accepted as any step unconverged in balance is, named on the listing; out of balance it is refused
// before (falling_unbalanced_step): true.
bool StepLoop::valley_floor() {
    return c.IARCBC != 0 && acc_fell && in_balance_as_accepted();
}

// A static step with iterations after an accepted step next to the mechanism of its plastic hinges
// (near_mechanism), whose iterations end outside their tolerance with a last correction larger than
// the step's whole increment and a tenth of the load or more out of balance: the iterations run away
// along the mechanism of the hinges, as far as the iterations left or the iteration control let them
// (a little further, and the geometry update cannot follow their rotations, which the collapse ending
// takes as the same collapse). Which of the two ends the step, and at which step, follows the rounding
// of the unconverged iterations near the mechanism (the stiffness parameter of their tangents swings
// from negative to ten times the initial one there). The step is not accepted; the run ends as a
// collapse at the last accepted step, the last state in equilibrium, named with its hinges: true.
bool StepLoop::runaway_along_mechanism() {
    if (completes || !accepted || c.IDYNSW != 0 || c.ITMAX == 0 || converged || inserted || z.ITER < 1)
        return false;
    if (in_equilibrium() || !(r.RESNRM > 1.0) || !near_mechanism()) return false;
    const double lost = state_out_of_balance(IW, RW, lpu);
    if (!(lost >= kLostBalance)) return false;
    report_collapse({"  The iterations of the next step run away along the mechanism of its plastic hinges:",
                     "  the last correction is larger than the step's increment, and the state is out of",
                     "  balance by a tenth of the load or more; the step is not accepted;"});
    return true;
}

// Whether a beam holds a plastic hinge (a member failed in tension holds none); ACCEPTED: in the last
// accepted step (the current state before any step is accepted).
bool StepLoop::has_plastic_hinges(bool ACCEPTED) {
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    const bool kept = ACCEPTED && acc_mmfail.size() == static_cast<std::size_t>(std::max(c.NEL, 0));
    for (int e = 1; mmfail && meltyp && e <= c.NEL; ++e) {
        const int k = kept ? acc_mmfail[static_cast<std::size_t>(e - 1)] : mmfail(e);
        if (meltyp(e) == kBeamType && std::abs(k) != 8 && hinge_flags(k) != 0) return true;
    }
    return false;
}

// Whether a beam has failed in plastic tension (state code 8).
bool StepLoop::has_failed_members() {
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    for (int e = 1; mmfail && meltyp && e <= c.NEL; ++e)
        if (meltyp(e) == kBeamType && std::abs(mmfail(e)) == 8) return true;
    return false;
}

// The beams that hold plastic hinges, a line each (external number: positions); empty without any.
// ACCEPTED: the hinges of the last accepted step (the current ones before any step is accepted).
std::vector<std::string> StepLoop::mechanism_hinges(bool ACCEPTED) {
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const std::int32_t> melex = ar_opt<const std::int32_t>(IW, RW, "MELEX");
    const bool kept = ACCEPTED && acc_mmfail.size() == static_cast<std::size_t>(std::max(c.NEL, 0));
    std::vector<std::string> lines;
    for (int e = 1; mmfail && meltyp && melex && e <= c.NEL; ++e) {
        const int k = kept ? acc_mmfail[static_cast<std::size_t>(e - 1)] : mmfail(e);
        const std::string h = meltyp(e) == kBeamType ? beam_hinges(k) : std::string();
        if (!h.empty()) lines.push_back(ed::I(melex(e), 12) + ": " + h);
    }
    return lines;
}

// The member states of the step just accepted, which the collapse ending names when a later step
// fails in its geometry update.
void StepLoop::keep_accepted_hinges() {
    const Ref1<const std::int32_t> mmfail = ar_opt<const std::int32_t>(IW, RW, "MMFAIL");
    acc_mmfail.clear();
    if (!mmfail) return;
    acc_mmfail.reserve(static_cast<std::size_t>(std::max(c.NEL, 0)));
    for (int e = 1; e <= c.NEL; ++e) acc_mmfail.push_back(mmfail(e));
}

// The collapse at the last accepted step on the listing, the screen and (through the named values
// "CollPass", "CollLev") the status report, WHY the lines that say how it was found. A collapse found
// in a step that is not accepted names that step, LEVEL, COMB and STEP (LEVEL < 0: the last accepted
// step); "CollPass" is always the last accepted pass, the last state the results hold.
void StepLoop::report_collapse(const std::vector<std::string>& WHY, double LEVEL, int COMB, int STEP,
                               int PASS) {
    const bool accepted_step = LEVEL < 0.0;
    const double level = accepted_step ? acc_level : LEVEL;
    const int pass = PASS >= 1 ? PASS : acc_pass;
    // past a falling branch (a peak before the collapse's step) the collapse load is the peak: the
    // line names it first
    const bool fallen =
        peak_pass >= 1 && peak_pass < pass && level < peak_level - kFallen * std::fabs(peak_level);
    std::vector<std::string> lines = {
        "",
        std::string(fallen ? "  *** COLLAPSE: PEAK LOAD LEVEL" + ed::F(peak_level, 12, 4) + ";"
                           : "  *** COLLAPSE:") +
            " THE STRUCTURE IS A MECHANISM AT LOAD LEVEL" + ed::F(level, 12, 4) + " ***",
        "  Load combination and step in it            : " + ed::I(accepted_step ? acc_comb : COMB, 10) +
            ed::I(accepted_step ? acc_step : STEP, 10),
    };
    const std::vector<std::string> peak = peak_lines(fallen ? level : peak_level);
    lines.insert(lines.end(), peak.begin(), peak.end());
    lines.insert(lines.end(), WHY.begin(), WHY.end());
    lines.emplace_back("  the analysis ends at the collapse.");
    // (a collapse at the last accepted step names that step's hinges, whatever a step after it that
    // was not accepted did to them)
    const std::vector<std::string> hinges = mechanism_hinges(accepted_step);
    if (!hinges.empty()) lines.emplace_back("  Plastic hinges of the mechanism (element: positions):");
    lines.insert(lines.end(), hinges.begin(), hinges.end());
    show_last_accepted();
    listing_and_screen(lpu, lines);
    why = kEndCollapse;
    PTSTRU(mstru(), key::CollPass, pass, lpu);
    PTTSTR(mstru(), key::CollLev, level, lpu);
}

// The peak the collapse line names: the highest level of the accepted steps with its combination,
// step and control displacement, and, when the run went on past it along a falling branch, where the
// run stopped; LEVEL the level the collapse names. The status report names the peak through the
// named values "PeakPass" and "PeakLev".
std::vector<std::string> StepLoop::peak_lines(double LEVEL) {
    std::vector<std::string> lines;
    if (peak_pass < 1) return lines;
    PTSTRU(mstru(), key::PeakPass, peak_pass, lpu);
    PTTSTR(mstru(), key::PeakLev, peak_level, lpu);
    lines.push_back("  Peak: highest load level of the accepted steps : " + ed::F(peak_level, 12, 4));
    lines.push_back("  Load combination and step of the peak         : " + ed::I(peak_comb, 10) +
                    ed::I(peak_step, 10));
    if (c.NCNODS > 0)
        lines.push_back("  Control displacement at the peak              : " + ed::E(peak_ctrl, 12, 4));
    if (LEVEL < peak_level - kFallen * std::fabs(peak_level))
        lines.push_back("  After a falling branch the run stopped at load level" + ed::F(LEVEL, 12, 4) +
                        ", " + ed::F(100.0 * (peak_level - LEVEL) / std::fabs(peak_level), 5, 1) +
                        " % below the peak.");
    return lines;
}

// A load-level run that ends where its load history (or the step limit) ends it after its load level
// fell from a peak (the arc length, or the load control's scaling, took it down a falling branch),
// short of the level its combination asks or with no level asked: the run's end names the peak (its
// level, combination, step and control displacement) and how far below it the run stopped, on the
// listing and the screen and (through the named value "PeakEnd") in the status report. A collapse and
// a limit name their peak themselves; a load the history itself takes down (a cyclic history) is no
// falling branch, nor is an end at the control displacement asked.
void StepLoop::peak_at_end() {
    if (why != kEndHistory && why != kEndStepLimit) return;
    if (end != StepEnd::Completed && end != StepEnd::MaxSteps && end != StepEnd::Unfinished) return;
    if (!accepted || c.IDYNSW != 0 || m.NEWLTY != 0 || peak_pass < 1 || peak_comb != acc_comb) return;
    if (!(acc_level < peak_level - kFallen * std::fabs(peak_level))) return;
    if (!combination_ended_on_falling_branch(IW, RW, acc_comb, acc_level)) return;
    std::vector<std::string> lines = {
        "", "  *** PEAK PASSED: THE LOAD LEVEL FELL FROM ITS PEAK ALONG A FALLING BRANCH ***"};
    const std::vector<std::string> peak = peak_lines(acc_level);
    lines.insert(lines.end(), peak.begin(), peak.end());
    listing_and_screen(lpu, lines);
    PTSTRU(mstru(), key::PeakEnd, 1, lpu);
}

StepEnd StepLoop::finish() {
    if (end == StepEnd::PhaseError && (collapse_ending() || submodel_failure_ending()))
        end = StepEnd::Completed;
    collapse_followed();
    collapse_crept();
    collapse_unstable();
    submodel_collapse_unstable();
    peak_at_end();
    // (a run that returns after each step goes on in its next call)
    if (end != StepEnd::SingleStep) show_last_accepted(true);
    // how the loop ended, for the lines of the run's end; a run without a step that its input asked
    // for is not complete
    // (a restart goes on from its stored steps; a run that returns after each step takes its steps in
    // calls before this one, whose passes it counts on)
    const bool no_step = !accepted && z.NPASS <= 1 && SIZCTL.IRESTA == 0;
    if ((end == StepEnd::PhaseError || end == StepEnd::CloseError) && why != kEndCapacity) why = kEndError;
    PTSTRU(mstru(), key::EndWhy, end == StepEnd::CloseNormal || end == StepEnd::SingleStep ? 0 : why, lpu);
    PTSTRU(mstru(), key::EndNoStp, no_step ? 1 : 0, lpu);
    // the state the run ends in is its last accepted step's (the head of the pass that found no
    // step left may have moved the level and the time on)
    PTSTRU(mstru(), key::EndComb, accepted ? acc_comb : r.ILDCMB, lpu);
    PTTSTR(mstru(), key::EndLev, accepted ? acc_level : r.ALEVEL, lpu);
    PTTSTR(mstru(), key::EndTim, accepted ? acc_time : r.TIME, lpu);
    // (a bifurcation analysis, or a failure, that ends the run before its first step is its own end)
    if (end == StepEnd::Completed && no_step && why == kEndHistory && run_asks_for_steps(IW, RW))
        end = StepEnd::NoStep;
    if (end != StepEnd::Completed && end != StepEnd::MaxSteps && end != StepEnd::Unfinished &&
        end != StepEnd::NoStep)
        return end;
    const StepEnd kept = end;
    return modes_at_end() == Flow::Stop ? end : kept;
}

// -- B.5 to B.17: set-up of the step --
Flow StepLoop::step_set_up() {
    if (!submodel_iterations()) return stop(StepEnd::CloseError);
    if (z.INI_TIME == 1) {
        int e = 0;
        if (GTTSTR(mstru(), key::T_INI, lpu, e) <= r.TIME) {
            z.INI_TIME = 2;
            PTSTRU(mstru(), key::INI_TIME, 2, lpu, ierr);
            ZERIN_SERVICE(STEPSV, INIFIN)(IW, RW, lpu, ierr);
            if (ierr != 0) return stop(StepEnd::PhaseError);
        }
    }
    if (c.IDYNSW > 0 && z.IHYDMASS == 1 && dyn("ELEMENT MASS")) return stop(StepEnd::CloseError);
    c.TDELTA = row_value(5);
    PTSTRU(mstru(), key::IDYNSW, c.IDYNSW, lpu, ierr);
    PTTSTR(mstru(), key::TDELTA, c.TDELTA, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::PhaseError);
    ZERIN_SERVICE(STEPSV, TimDepMat)(IW, RW, r.TIME, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::CloseError);
    {
        // -- Rayleigh damping of the step: into the named reals, or into the control block --
        const double* timhst = ar_opt<const double>(IW, RW, "TIMHST").data();
        if (idamp == 0) {
            int e = 0;
            ZERIN_SERVICE(STEPSV, Damp00)
            (z.C0ALFA[0], z.C0ALFA[1], mstru(), timhst, m.MXTHST, r.TIME, lpu, ierr);
            PTTSTR(mstru(), key::C0ALFA1, z.C0ALFA[0], lpu, e);
            PTTSTR(mstru(), key::C0ALFA2, z.C0ALFA[1], lpu, e);
            // the damping matrix carries the Rayleigh damping of the step: the integration
            // coefficients must not damp the motion a second time
            c.C0ALF1 = c.C0ALF2 = 0.0;
        } else {
            ZERIN_SERVICE(STEPSV, Damp00)(c.C0ALF1, c.C0ALF2, mstru(), timhst, m.MXTHST, r.TIME, lpu, ierr);
        }
        if (ierr != 0) return stop(StepEnd::CloseError);
    }
    ZERIN_SERVICE(STEPSV, SCyUpd)(mstru(), r.LSTSTO, lpu, ierr, r.TIME, c.TDELTA);
    if (ierr != 0) return stop(StepEnd::PhaseError);
    if (c.IMPCSW == 1) {
        ZERIN_SERVICE(STEPSV, IMPIEQ)(IW, RW, z.IMPEQ, lpu, ierr);
        if (ierr != 0) return stop(StepEnd::PhaseError);
    }
    if (archck()) return stop(StepEnd::CloseError);
    ZERIN_SERVICE(STEPSV, WAKELM)(IW, RW, c.NEL, r.ILDCMB, m.NEWLTY, r.TIME, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::CloseError);
    if (m.NEWLTY == 1) ZERIN_SERVICE(STEPSV, BIFTIM)(r.ILDCMB, r.TIME, r.IBIFLC, c.IBIFUR, c.IDYNSW);
    ZERIN_SERVICE(STEPSV, EQLMSW)(IW, r.ILDCMB, r.TIME, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::CloseError);
    if (c.IDYNSW > 0) {
        if (dyn("DYNAMIC IMPACT")) return stop(StepEnd::CloseError);
        ZERIN_SERVICE(STEPSV, Dyn720)(IW, RW, r.TIME, lpu, ierr);
        if (ierr < 0) return stop(StepEnd::CloseError);
    }
    // (counted over the whole history: a restart classifies at the passes the uninterrupted run did)
    if (c.NJOINT > 0 && NTHSTP(r.IPASS, z.JNTCLASS)) {
        const auto jnt_class00 = ZERIN_SERVICE(STEPSV, Jnt_Class00);
        jnt_class00(IW, RW, z.LPUJNTCL, ierr, r.ILDCMB, r.ISTEPC, r.ALEVEL, r.TIME, z.TITLE);
        if (ierr != 0) return stop(StepEnd::CloseError);
    }
    ZERIN_SERVICE(STEPSV, CHKOPT)(IW, lpu, ierr);
    if (ierr != 0) return phase_error("CHKOPT");
    if (c.NEQ > 0) RVFILL(rvec("DUI"), c.NEQ, 1, 0.0);
    target = row_value(1);
    r.NEVENT = 0;
    z.IGOVCD = 0;
    z.IGOVEL = 0;
    z.ITER = 0;
    r.SCLITR = 1.0;
    r.SLAMIT = 0.0;
    if (archck()) return stop(StepEnd::CloseError);
    ZERIN_SERVICE(STEPSV, Event_Si)(IW, RW, r.NEVENT, r.TIME, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::CloseError);
    begin_iterations();
    keep_start();
    return Flow::Next;
}

void StepLoop::begin_iterations() {
    left = std::abs(c.ITMAX) + 1;
    converged = false;
    unbal = -1.0;
    ditprv = 0.0;
    inserted = false;
    completes = false;
    singular = false;
    footing = false;
    retry = false;
    node_held = false;
    held_falling = false;
}

// A step this many times cut after a refusal (to 1/16 of its increment) that is refused again ends
// the run as a refused step did before.
constexpr int kMaxCuts = 4;

// The state a static step with iterations starts from is kept: a step refused out of balance, or
// whose pass cannot be carried, starts again from it with half its increment. (A step without
// iterations is never refused; a dynamic step's time step is the run's.)
void StepLoop::keep_start() {
    z.STPCUT = 1.0;
    z.ARCHLD = false;
    z.FALLSUB = submodel_branch_followed();
    cuts = 0;
    node_let_go = false;
    start_yielded.clear();
    start.kept = false;
    // (a run without iterations keeps it only beside tension-only bars and fibre beams, whose
    // capacity a step is cut to by starting it again: bar_past_capacity)
    if (c.IDYNSW != 0 || (c.ITMAX == 0 && !has_capacity_members(IW, RW, lpu)) ||
        !keep_step_state(IW, RW, start))
        return;
    kept = {loop_fields(), z};
    start_yielded = submodel_yielded_beams(IW, RW);
}

// A refused step starts again from the state it started from (displacements, loads, element
// histories and hinge states, spring and fibre states, the shell sub-models' states, the run's
// counters), with half the increment of its last try, up to kMaxCuts times; the listing and the
// screen say so, WHY the lines that say why it was refused. False when it cannot start again.
bool StepLoop::try_again(const std::vector<std::string>& WHY) {
    if (!start.kept || cuts >= kMaxCuts) return false;
    if (node_held) return node_lets_go(WHY);
    // (the pass as the uninterrupted run counts it: a restart counts on from its stored step's)
    const int pass = r.IPASS, comb = r.ILDCMB, step = r.ISTEPC;
    recall_step_state(IW, start);
    z = kept.z;
    loop_fields() = kept.fields;
    ++cuts;
    z.STPCUT = std::ldexp(1.0, -cuts);
    const std::string share = cuts == 1 ? "HALF" : "1/" + std::to_string(1 << cuts);
    std::vector<std::string> lines = {
        "",
        "  *** LOAD STEP" + ed::I(pass, 7) + " IS NOT ACCEPTED: IT STARTS AGAIN WITH " + share +
            " OF ITS INCREMENT ***",
        "  Load combination and step in it            : " + ed::I(comb, 10) + ed::I(step, 10),
        "  Load level at the start of the step        : " + ed::F(r.ALEVEL, 12, 4)};
    lines.insert(lines.end(), WHY.begin(), WHY.end());
    lines.emplace_back("  It starts again from the state of its start (displacements, element states, sub-models).");
    listing_and_screen(lpu, lines);
    refused_prints_apart();
    begin_iterations();
    end = StepEnd::CloseError;
    return true;
}

// How far a refused step was cut before its last try, as the collapse line that ends the run says it.
std::string StepLoop::cut_said() const {
    return cuts > 0 ? ", also cut to 1/" + std::to_string(1 << cuts) + " of its increment" : std::string();
}

// A step started again leaves the figures its refused try printed to that try: an element whose frame
// the try's iterations turned to no number names it in its error lines, and those fields are no figure
// of the step accepted after it (a cantilever whose try ran away along its hinges so had its shorter,
// finite step refused as not a finite number). The check of printed figures counts from here.
void StepLoop::refused_prints_apart() {
    nonfinite0 = ed::nonfinite_fields();
}

// A step scaled to a new plastic hinge whose iteration found the mechanism the hinge completes, in a
// state in balance, and whose control node then held the iterations along the mechanism where they
// found no equilibrium (a two-span beam whose span hinge completes it: the node at midspan moves with
// the mechanism, which nothing holds): the step starts again from its start with its whole increment
// and ends at that state, as it does without the node, instead of being cut shorter again and again,
// its level closing on the mechanism's without reaching it and the collapse naming only the hinges
// before. The step so ended is the collapse's, with the new hinge; the node follows the mechanism
// from it (WHY: the lines that say why the step was refused).
bool StepLoop::node_lets_go(const std::vector<std::string>& WHY) {
    const int pass = r.IPASS, comb = r.ILDCMB, step = r.ISTEPC;
    recall_step_state(IW, start);
    z = kept.z;
    loop_fields() = kept.fields;
    std::vector<std::string> lines = {
        "",
        "  *** LOAD STEP" + ed::I(pass, 7) + " IS NOT ACCEPTED: IT STARTS AGAIN TO END AT ITS NEW HINGE ***",
        "  Load combination and step in it            : " + ed::I(comb, 10) + ed::I(step, 10),
        "  Load level at the start of the step        : " + ed::F(r.ALEVEL, 12, 4)};
    lines.insert(lines.end(), WHY.begin(), WHY.end());
    lines.insert(lines.end(),
                 {"  Its new plastic hinge completes a mechanism, in balance before the iterations that",
                  "  the control node held on along it: it starts again from the state of its start",
                  "  (displacements, element states, sub-models) and ends at its new hinge."});
    listing_and_screen(lpu, lines);
    refused_prints_apart();
    begin_iterations();
    node_let_go = true;
    end = StepEnd::CloseError;
    return true;
}

// A static step iterated under load control (ARC_OFF, or a step the arc length held at its
// predictor's level) whose predictor lowered the load on a falling branch, and whose iterations then
// ran away in the geometry update: the level asked lies below the low point the branch reaches (the
// example jacket past its first local peak, its low point near 57.7 MN: the arc length's step of
// 16 MN held at 54.36 ran away, its half ended in balance at 57.58; under ARC_OFF steps of 2, 4 and
// 16 MN stopped at the first peak, and now reach the low point). A shorter step lowers the load less
// and finds the branch; were the structure a mechanism, no shorter step is carried either, and the
// collapse ending names it as before.
bool StepLoop::lowered_level_runaway() {
    if (c.IDYNSW != 0 || c.ITMAX == 0 || end != StepEnd::PhaseError || !start.kept || !accepted || z.ITER < 1)
        return false;
    if (!(z.SCALE < 0.0) || (c.IARCBC != 0 && !z.ARCHLD)) return false;
    return geometry_update_failed();
}

// A static step of the arc length whose iterations ran away in the geometry update, after an
// accepted step of a structure with plastic hinges at or past its peak (its stiffness parameter
// negative, or its level fallen below the peak): past the limit point the arc length's iterations
// swing between tangents of either sign, and a step of the whole length finds no equilibrium where a
// shorter one follows the falling branch (the example jacket with its load raised 3.8 MN a step,
// accepted at its peak of 61.39 MN with the stiffness parameter -0.19, ran the next step's
// displacement norm up to 24 in its eighth iteration, and the run ended in an error of the geometry
// update). Once no shorter step is carried, the collapse ending names the collapse at the last
// accepted step, with the peak.
bool StepLoop::arc_runaway_past_peak() {
    if (c.IDYNSW != 0 || c.ITMAX == 0 || c.IARCBC == 0 || z.ITER < 1 || !accepted || !acc_hinges)
        return false;
    // (a step scaled to a new hinge, or one after a step next to the mechanism, has its own rule)
    if ((z.IGOVCD >= 1 && z.IGOVCD <= 3) || near_mechanism()) return false;
    if (peak_pass < 1 || peak_comb != acc_comb) return false;
    if (!(acc_csp < 0.0) && !(acc_level < peak_level - kFallen * std::fabs(peak_level))) return false;
    return geometry_update_failed();
}

// A static step with iterations whose iteration finds a tangent without stiffness (a predictor that
// took a member past its capacity, scaled to a hinge that the structure's other parts never carry)
// starts again with a shorter increment; not once a control node follows a mechanism or a foundation
// carries its capacity (the collapse is found), nor at a predictor's singular tangent (the start's
// own).
bool StepLoop::retry_failed_pass() {
    if (lowered_level_runaway())
        return try_again({"  Iteration" + ed::I(z.ITER, 3) + " at the lowered load level turns the structure",
                          "  through rotations that its geometry cannot follow."});
    if (end != StepEnd::PhaseError || !start.kept || mech_pass >= 1 || why == kEndCapacity) return false;
    // a structure without stiffness at its last accepted step is at its collapse: a shorter step
    // finds the same tangent. Not so a step whose increment made plastic hinges the accepted state
    // lacks, in members the rest of the structure never loads to them (beams beside a shell
    // sub-model past its capacity): it gets one try at half its increment, which stops short of them
    const std::string t = phase();
    if (t == "ARCFALL")
        return try_again({"  Its first iteration corrects the load by" + ed::F(r.SLAMIT, 9, 4) +
                              " increments, below the level the step",
                          "  started from: a limit load lies within the step."});
    const bool limp = accepted && std::fabs(acc_csp) <= kMechanismStiffness;
    if (limp && (acc_hinges || cuts >= 1 || !has_plastic_hinges())) return false;
    // a shell sub-model whose own analysis cannot follow the step's update (its shells' rotations
    // beyond their geometry update, asked by a step past what the sub-model carries) is tried shorter
    // (and so is a step whose own geometry update fails after a shell sub-model has yielded: its
    // iterations run away along the sub-model's yield as the sub-model's own do)
    if (const int sub = submodel_update_failure(); sub > 0)
        return try_again({"  The own analysis of the shell sub-model of element" + ed::I(sub, 10) +
                          " fails in the update of iteration" + ed::I(z.ITER, 3) + "."});
    if (!start_yielded.empty() && (t == "GEONEW" || t == "DTGENC" || t == "STRNEW"))
        return try_again({"  Its geometry update fails in iteration" + ed::I(z.ITER, 3) + "."});
    // a predictor or an iteration's correction that the rotation update cannot follow (the
    // rotations of its increment too large, in a shell sub-model's own update or at a node) runs
    // away from a step too long past a shell sub-model's peak, as above
    if ((t == "X_ELEM" || t == "DTGENC") && geti(key::NELSUB) > 0) {
        const std::string who =
            z.ITER < 1 ? std::string("  Its predictor") : "  Iteration" + ed::I(z.ITER, 3);
        return try_again({who + " turns the structure further than its rotation update follows."});
    }
    if (z.ITER < 1) return false;
    if (t == "MSOLVE")
        return try_again({"  Iteration" + ed::I(z.ITER, 3) + " finds a tangent stiffness without a pivot."});
    // an iteration of a step scaled to a new plastic hinge (or of such a step started again) turns a
    // structure with hinges, not next to their mechanism, through rotations its geometry cannot
    // follow: the level the step was scaled to lies beyond the mechanism the new hinge completes (a
    // two-span beam under load control, scaled from its first hinge to its second), and a shorter
    // step reaches it. Under load control any such step: its level is fixed, and the hinges' elastic
    // unloading can swing its tangent anywhere (the example jacket with its load raised 8 MN a step,
    // near its peak past the valley after its first local peak, unloaded hinges until the stiffness
    // parameter went from 4.7 to -23.8, ran away in the first iteration, and the run ended in an
    // error of the geometry update); once no shorter step is carried, the collapse ending names it.
    // So too a step scaled to the first hinges, which complete a mechanism at once, whose state is
    // too far out of balance to end there (a cantilever whose sections all hinge at its tip moment,
    // under load control in steps of 1.1 Mp/10, ran away from its hinges and ended in an error of the
    // geometry update): a shorter step ends nearer the hinges, and its successor at them in balance
    const bool scaled = (z.IGOVCD >= 1 && z.IGOVCD <= 3) || cuts >= 1;
    const bool hinged = acc_hinges || (scaled && has_plastic_hinges());
    if ((t == "GEONEW" || t == "DTGENC") && (scaled || c.IARCBC == 0) && accepted && hinged &&
        !near_mechanism())
        return try_again({"  Iteration" + ed::I(z.ITER, 3) +
                          " turns the structure through rotations that its geometry cannot follow."});
    if (arc_runaway_past_peak())
        return try_again({"  Iteration" + ed::I(z.ITER, 3) +
                              " past the peak turns the structure through rotations",
                          "  that its geometry cannot follow."});
    return false;
}

// A static step with iterations, from a state below the peak of a structure whose shell sub-models
// have yielded and whose beams hold no hinge, that the arc length or a control node takes down the
// falling branch.
bool StepLoop::submodel_branch_followed() {
    if (c.IDYNSW != 0 || c.ITMAX == 0 || (c.IARCBC == 0 && c.NCNODS == 0) || acc_hinges || !accepted)
        return false;
    if (peak_pass < 1 || peak_comb != r.ILDCMB || !(r.ALEVEL < peak_level - kFallen * std::fabs(peak_level)))
        return false;
    return !submodel_yielded_beams(IW, RW).empty();
}

// The external number of the beam whose shell sub-model's own analysis failed the element update of
// a static step (the phase X_ELEM), 0 when the step's failure is another.
int StepLoop::submodel_update_failure() {
    const std::string t = phase();
    const int iel = submodel_failed_update();
    if (c.IDYNSW != 0 || t != "X_ELEM" || iel < 1 || iel > c.NEL) return 0;
    const Ref1<const std::int32_t> melex = ar_opt<const std::int32_t>(IW, RW, "MELEX");
    return melex ? melex(iel) : 0;
}

// A static step with iterations after an accepted step in which a shell sub-model has yielded, whose
// shell sub-model's own analysis cannot follow the step's update, or whose own geometry update or
// solve fails in its iterations, nor those of the step cut shorter (retry_failed_pass): the step asks
// more than the yielded sub-model carries, and the shells' rotations, or the structure's, run away
// beyond their geometry update. The run ends as a collapse at the last accepted step
// (submodel_collapse): true. A sub-model that fails before any has yielded stays the failed analysis
// it is, as does a run without iterations (no state of the step's start is kept to name the yield
// from); a structure whose beams hold hinges is collapse_ending's.
bool StepLoop::submodel_failure_ending() {
    if (!accepted || !start.kept || c.IDYNSW != 0 || start_yielded.empty()) return false;
    const std::string t = phase();
    const int failed = submodel_update_failure();
    const bool geometry = t == "GEONEW" || t == "DTGENC" || t == "STRNEW";
    const bool solve = t == "MSOLVE" && z.ITER >= 1;
    if (failed == 0 && !geometry && !solve) return false;
    recall_step_state(IW, start);
    const std::string what =
        failed > 0 ? "  The own analysis of the shell sub-model of element" + ed::I(failed, 10) +
                         " cannot follow the next step's update"
        : geometry ? "  The next step's geometry update cannot follow the rotations of its iterations"
                   : "  An iteration of the next step finds a tangent stiffness without a pivot";
    submodel_collapse(what);
    z.IERRPH = 0;
    ierr = 0;
    return true;
}

// A static step with iterations, under load control or with the arc length, whose iterations end a
// tenth of the load or more out of balance after an accepted step in which a shell sub-model has
// yielded, before any peak (past it runaway_past_limit's own rule holds): the step asks more than the
// yielded sub-model carries. It starts again shorter (try_again), as a step whose sub-model's own
// update fails does, and once it cannot, the run ends as a collapse at the last accepted step
// (submodel_collapse): true. LOST the share of the load left out of balance, WHAT the collapse's line
// that names it.
bool StepLoop::submodel_past_capacity(double LOST, const char* WHAT) {
    if (!accepted || !start.kept || start_yielded.empty()) return false;
    const std::string lost = ed::F(100.0 * LOST, 8, 2) + " % of the load";
    if (try_again({"  Its iterations end with the state out of balance by" + lost + "."})) {
        retry = true;
        return true;
    }
    recall_step_state(IW, start);
    submodel_collapse(WHAT + lost);
    return true;
}

// A static step with iterations past the peak of a structure whose shell sub-models have yielded (the
// step ends or starts below the peak), whose state is out of balance by more than the balance check of
// accepted steps allows: on the falling branch the tangent of the ovalising sub-model is near-singular,
// and its displacement test passes on a correction too small to measure while the forces of the
// sub-model's ends are left unbalanced (a cantilever took a step 3.4 % of its load out of balance at
// the middle node's axial freedom). The step starts again shorter (try_again), and once it cannot, the
// run ends as the collapse of the yielded sub-models at the last accepted step (submodel_collapse):
// true.
bool StepLoop::submodel_falling_unbalanced() {
    const double lost = submodel_falling_lost();
    if (!(lost > kBalanceTolerance)) return false;
    return submodel_past_capacity(lost,
                                  "  The next step, past the peak, ends its iterations out of balance by");
}

// The share of the load that the state of a static step with iterations past the peak of a structure
// whose shell sub-models have yielded (the step ends or starts below the peak) leaves out of balance;
// -1 for any other step.
double StepLoop::submodel_falling_lost() {
    if (c.IDYNSW != 0 || c.ITMAX == 0 || completes || inserted || z.ITER < 1) return -1.0;
    if (!accepted || !start.kept || start_yielded.empty() || peak_pass < 1 || peak_comb != r.ILDCMB)
        return -1.0;
    const double below = peak_level - kFallen * std::fabs(peak_level);
    if (!(r.ALEVEL < below) && !(r.ALEVPR < below)) return -1.0;
    return state_out_of_balance(IW, RW, lpu);
}

// An iteration past the peak of yielded shell sub-models whose displacement test passes while its
// state is out of balance by more than the balance check of accepted steps allows: on the falling
// branch the sub-model's near-singular tangent makes the first correction of a step small against
// the step's increment while the forces at the sub-model's ends stay far from balance (a cantilever's
// first iteration passed a tolerance of 1E-4 with 7.9 % of its load unbalanced; the next two brought
// it to balance). The iterations go on while passes are left, instead of ending the step for
// submodel_falling_unbalanced to start it again shorter: true.
bool StepLoop::submodel_falling_iterates_on() {
    if (left <= 1) return false;
    return submodel_falling_lost() > kBalanceTolerance;
}

// The collapse at the last accepted step of a structure whose shell sub-models have yielded and carry
// no more load, named with the members on them (a sub-model's beam holds no hinges of its own); WHAT
// the line that says how the step after it failed.
void StepLoop::submodel_collapse(const std::string& WHAT) {
    std::vector<std::string> why = {
        WHAT,
        "  after its shell sub-models have yielded" +
            (cuts > 0 ? ", nor with the step cut to 1/" + std::to_string(1 << cuts) + " of its increment:"
                      : std::string(":")),
        "  the step asks more than the yielded sub-models carry, and it is not accepted;",
        "  Members on shell sub-models that have yielded (element):"};
    for (const int e : start_yielded) why.push_back(ed::I(e, 12));
    report_collapse(why);
}

// -- C. one iteration pass: repeated from the stiffness after elastic unloading, and from the
// dynamic predictor after a shortened time step --
Flow StepLoop::iteration_pass() {
    // C.1: NITSTF below 1 would divide by zero: every iteration then factorises.
    iunrep = -1;
    nevstf = -1;
    iskip = (c.NITSTF > 1 && z.ITER % c.NITSTF != 0) ? 1 : 0;
    ZERIN_SERVICE(STEPSV, ItrCtr)(IW, RW, z.ITER, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::CloseError);
    Flow f = Flow::RepeatPass;
    while (f == Flow::RepeatPass) {
        f = stiffness();
        if (f == Flow::Next) f = modes_and_bifurcation();
        if (f == Flow::Next) f = load_increment();
        if (f == Flow::Next) f = Flow::RedoSolve;
        while (f == Flow::RedoSolve) {
            f = solve_increment();
            if (f == Flow::Next) f = incremental_work();
            if (f == Flow::Next && mechanism_at_predictor()) f = stop(StepEnd::Completed);
            if (f == Flow::Next && mechanism_in_iterations()) f = Flow::EndOfStep;
            if (f == Flow::Next) f = increment_direction();
            if (f == Flow::Next) f = iteration_control();
            if (f == Flow::Next) f = full_increment();
            if (f == Flow::Next) f = scale_to_event();
        }
    }
    return f == Flow::Next ? updates() : f;
}

// -- C.2: stiffness, unless kept from an earlier factorisation --
Flow StepLoop::stiffness() {
    if (iskip != 0) return Flow::Next;
    z.IERRPH = 0;
    // The pass's first assembly computes every element; a repeat after elastic unloading only the
    // elements named by the events appended since the previous assembly.
    const int ifirst = nevstf < 0 ? 0 : nevstf + 1;
    nevstf = r.NEVENT;
    ZERIN_SERVICE(STEPSV, STIFMA)(IW, RW, z.ITER, ifirst, r.NEVENT, z.IERRPH);
    if (z.IERRPH != 0) return phase_error("STIFMA");
    if (geti(key::iF2S_SW) > 0) {
        ZERIN_SERVICE(STEPSV, Linear_Mode)(IW, RW, lpu, ierr);
        return stop(ierr != 0 ? StepEnd::CloseError : StepEnd::CloseNormal);
    }
    if (c.IDYNSW != 0 && c.ITMAX > 0) {
        arcopy_2(IW, "TK", "TKBCK", lpu, ierr);
        if (ierr != 0 || archck() || archck()) return stop(StepEnd::CloseError);
    }
    // the element stiffnesses of the first pass of a new analysis are the initial ones
    if (c.IDYNSW != 0 && z.IDMPFL == 1) {
        arcopy_2(IW, "ESKEL", "ESKEL0", lpu, ierr);
        if (ierr != 0 || archck()) return stop(StepEnd::CloseError);
    }
    if (z.IBUCMODE > 0) {
        ZERIN_SERVICE(STEPSV, BuckMode)(IW, RW, lpu, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
        z.IBUCMODE = -z.IBUCMODE;
    }
    if (c.IDYNSW > 0) {
        if (dyn("SYSTEM MASS") || archck()) return stop(StepEnd::CloseError);
        if (z.isysDamp > 0 && (dyn("ELEMENT DAMP") || dyn("SYSTEM DAMP"))) return stop(StepEnd::CloseError);
    }
    if (rebuild_previous) {
        // the matrices of the restart state stand for those of the stored run's last pass
        rebuild_previous = false;
        arcopy_2(IW, "TKBCK", "TKPRE", lpu, ierr);
        if (z.isysDamp > 0 && !previous_damping_kept(IW, RW)) arcopy_2(IW, "C0DAMP", "C0DMPPRE", lpu, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
    }
    return Flow::Next;
}

// -- C.3, C.4: natural modes, and a bifurcation analysis that is due --
Flow StepLoop::modes_and_bifurcation() {
    if (geti(key::iEigenSW) > 0) {
        ZERIN_SERVICE(STEPSV, EIG_1000)(IW, RW, r.TIME, r.LSTSTO, lpu, ierr);
        if (ierr == kEigenModelFault) return phase_error("EIG_1000");
        if (ierr != 0) return stop(StepEnd::CloseError);
    }
    // A pass that keeps an earlier factorisation finds the factor in TK, not the stiffness: the
    // analysis waits for the next pass that assembles (the pivot counts stay as they are until then).
    if (c.IBIFUR != 0 && iskip == 0 && r.ISTEPC >= r.IBIFST && r.ILDCMB >= r.IBIFLC &&
        (c.IDYNSW > 0 || (z.CSP > 0.0 && r.NNEGPV != r.NNEGPR)))
        return bifurcation_analysis();
    return Flow::Next;
}

// The bifurcation analysis on the stiffness in TK; it ends the run, or the pass when the run goes on.
Flow StepLoop::bifurcation_analysis() {
    tag("BIFURC");
    int nmodes = 0;
    ZERIN_SERVICE(STEPSV, BIFURC)(IW, RW, LUNITS.LPUBIF, nmodes, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::PhaseError);
    m.NEIG = nmodes;
    if (std::abs(c.IBIFUR) >= 2) {
        why = kEndBifurcation;
        return stop(StepEnd::Completed);
    }
    c.IBIFUR = 0;
    return Flow::NextPass;
}

// A static step learns the count of negative pivots of the tangent it starts from at the
// factorisation of its predictor, unless the step before factorised that tangent (iterations that
// factorise it at their end), in which case the pass has analysed the bifurcation before its step.
// A step without iterations, or whose iterations keep their factor for more than one iteration, would
// otherwise take its increment along the tangent past the bifurcation (the arc length turns it back
// down) and the analysis would come a step later, on another state. When the count changes at the
// predictor and the analysis ends the run, the stiffness is to be assembled again and analysed before
// the step goes on: true.
bool StepLoop::bifurcation_at_predictor() const {
    if (c.IDYNSW != 0 || z.ITER != 0 || std::abs(c.IBIFUR) < 2) return false;
    return r.ISTEPC >= r.IBIFST && r.ILDCMB >= r.IBIFLC && z.CSP > 0.0 && r.NNEGPV != r.NNEGPR;
}

// -- C.5, C.6: load increment, and the stiffness update after fracture --
Flow StepLoop::load_increment() {
    ZERIN_SERVICE(STEPSV, LOAD)(IW, RW, z.ITER, lpu, ierr);
    if (ierr != 0) return phase_error("LOAD");
    if (c.NEQ > 0) RVCOPY(rvec("DR"), rvec("DR2"), c.NEQ, 1, 1);
    if (z.ITER == 0) {
        // the equilibrium correction's part of the load vector, which the energy sums leave out
        correction_loads_at_predictor(IW, RW, lpu, ierr);
        if (ierr != 0) return phase_error("LOAD");
    }
    if (x > 0) {
        ZERIN_SERVICE(STEPSV, FRSING)(IW, RW, r.ISOLVR, lpu, ierr);
        if (ierr != 0) return phase_error("FRSING");
    }
    return Flow::Next;
}

// -- C.7, C.8: dynamic predictor, then factorise (unless kept) and substitute on DR --
Flow StepLoop::solve_increment() {
    if (c.IDYNSW == 2 && z.ITER == 0) {
        if (dyn("PREDICTOR INCREMENT") || archck()) return stop(StepEnd::CloseError);
        return Flow::Next; // the predictor replaces the solve
    }
    if (c.IDYNSW > 0 && (dyn("EFFECTIVE LOAD") || dyn("EFFECTIVE STIFFNESS") || archck()))
        return stop(StepEnd::CloseError);
    // The right-hand side an iteration solves is the out-of-balance force of the state before it
    // (in a dynamic run with the inertia and damping terms): its norm over that of the applied
    // load is the force measure of the step's convergence (its moments as the forces that give them
    // over the structure's length, as the balance check of accepted steps weighs them: the measure,
    // and the decisions taken on it, do not depend on the model's units).
    unbal = -1.0;
    if (z.ITER > 0 && c.NEQ > 0) {
        const BalanceWeights w = balance_weights(IW, RW);
        const double applied = w.equations(rvec("R"), c.NEQ);
        if (applied > 0.0) unbal = w.equations(rvec("DR"), c.NEQ) / applied;
    }
    if (iskip == 0) {
        r.DETPRV = r.DETVAL;
        r.NNEGPR = r.NNEGPV;
        if (archck() || !book_scratch()) return stop(StepEnd::CloseError);
        if (!solve(1, "DR")) {
            if (!singular_at_mechanism() && !footing_at_capacity()) return Flow::Stop;
            return free_scratch() ? Flow::EndOfStep : stop(StepEnd::CloseError);
        }
        if (bifurcation_at_predictor()) {
            if (!free_scratch()) return stop(StepEnd::CloseError);
            z.IERRPH = 0;
            ZERIN_SERVICE(STEPSV, STIFMA)(IW, RW, z.ITER, 0, r.NEVENT, z.IERRPH);
            return z.IERRPH != 0 ? phase_error("STIFMA") : bifurcation_analysis();
        }
    } else if (!book_scratch()) {
        return stop(StepEnd::CloseError);
    }
    if (!solve(5, "DR") || !solve(6, "DR")) return Flow::Stop;
    if (!free_scratch()) return stop(StepEnd::CloseError);
    if (!finite("DR", c.NEQ, true, "displacement increment")) return phase_error("NONFINIT");
    return Flow::Next;
}

// -- C.9 to C.12: incremental work, impact energies, reference work and stiffness parameter --
Flow StepLoop::incremental_work() {
    const int neq = c.NEQ;
    if (z.ITER > 0) {
        RVCOPY(rvec("RLOINC"), rvec("RDITRY"), neq, 1, 1);
        if (!book_scratch()) return stop(StepEnd::CloseError);
        if (!solve(5, "RDITRY") || !solve(6, "RDITRY")) return Flow::Stop;
        if (!free_scratch()) return stop(StepEnd::CloseError);
        r.WINCR = 0.5 * dot(rvec("RLOINC"), rvec("RDITRY"), neq) / (r.SCLITR * r.SCLITR);
    } else {
        r.WINCR = 0.5 * dot(rvec("DR"), rvec("DR2"), neq);
    }
    // Member loads also work on the members' own deflection, which the equations do not hold: a
    // member clamped at both ends under its own load puts no load on any equation.
    if (c.IDYNSW == 0) {
        // the predictor keeps what the step's energy needs of the members' own freedoms
        if (z.ITER == 0) keep_member_load_step(IW, RW);
        r.WINCR += member_load_work(IW, RW);
    }
    if (c.IMPCSW == 1 && z.IMPEQ > 0) {
        if (z.ITER == 0) {
            r.EIMPIN = 0.5 * dot3_at(rvec("DR"), rvec("DR2"), z.IMPEQ, neq);
            r.EIMPEX = dot3_at(rvec("DR"), rvec("R"), z.IMPEQ, neq);
        } else {
            r.EIMPIN = 0.5 * dot3_at(rvec("RLOINC"), rvec("RDITRY"), z.IMPEQ, neq) / (r.SCLITR * r.SCLITR);
        }
    }
    // A zero step target would divide by zero: the reference work is then kept.
    const double t2 = target * target;
    if (c.NEWSTR == 1) {
        c.NEWSTR = 0;
        if (t2 > 0.0) z.W0 = r.WINCR / t2;
    } else if (r.ISTEPC == 1 && std::fabs(static_cast<float>(r.ALEVEL)) < 1.0e-20f) {
        if (t2 > 0.0) z.W0 = r.WINCR / t2;
    }
    motion_reference_work(t2);
    // The reference goes with the stored rows of the step, so that a restart measures against it.
    r.RLCIT[0] = z.W0;
    z.CSP = (c.IDYNSW > 0 || std::fabs(r.WINCR) <= 1.0e-20) ? 1.0 : t2 * z.W0 / r.WINCR;
    if (z.ITER == 0) z.CSPPRD = z.CSP;
    if (!finite(r.WINCR, "incremental work") || !finite(z.CSP, "current stiffness parameter"))
        return phase_error("NONFINIT");
    return Flow::Next;
}

// -- C.13: direction of the increment; a load-controlled phase past its limit inserts rows --
Flow StepLoop::increment_direction() {
    // Above the spring-back limit the predictor is reversed to let the structure spring back: its
    // yielded points that unload in that direction are released, and the pass is repeated with their
    // elastic stiffness. That repeat is the spring-back itself, and keeps the step's direction: its
    // stiffness, elastic at the released points, holds for that direction alone, and decided again
    // from it (well below the limit) the step went forward on the released hinges, was cut at once to
    // their return, and the steps crept on past a collapse by a few thousandths of the increment each.
    if (z.ITER == 0 && iunrep >= 0 && spring_back) return Flow::Next;
    if (z.ITER == 0) spring_back = c.IDYNSW == 0 && z.CSP > c.CSTFSB;
    if (z.ITER == 0) {
        if (z.ITLOCO > 0 && z.LCPHAS == 1 && (z.CSP <= 0.0 || (c.IDETER != 0 && r.NNEGPV > 0))) {
            r.RDITOT = 1.0;
            ZERIN_SERVICE(STEPSV, TMPCON)(IW, RW, lpu, ierr);
            if (ierr != 0) return stop(StepEnd::CloseError);
            inserted = true;
            return Flow::EndOfStep;
        }
        r.RDITOT = (z.CSP <= 0.0 || z.CSP > c.CSTFSB) ? -1.0 : 1.0;
        if (DETSGN(c.IDETER, r.NNEGPV) < 0) r.RDITOT = -1.0;
        const bool falling = z.CSP <= 0.0 || DETSGN(c.IDETER, r.NNEGPV) < 0;
        if (c.IDYNSW == 0 && falling && motion_only()) return motion_turns_back();
        if (c.IDYNSW == 0 && z.CSP > c.CSTFSB && swings_back()) return phase_error("SWING");
        if (c.IDYNSW == 0 && swings_on_determinant()) return stop(StepEnd::Completed);
    } else {
        r.RDITOT = 1.0;
    }
    if (c.IDYNSW > 0) r.RDITOT = 1.0;
    return Flow::Next;
}

// The step moves the structure by prescribed displacements alone: the run has prescribed freedoms
// whose increments the step applies, and its load increment holds no force (nodal, member or
// gravity loads of the current combination).
bool StepLoop::motion_only() {
    int e = 0;
    if (GTSTRU(mstru(), key::NPDOF, lpu, e) <= 0 || e != 0) return false;
    const Ref1<const double> drno = ar_opt<const double>(IW, RW, "DRNO");
    const Ref1<const double> drpd = ar_opt<const double>(IW, RW, "DRPDIS");
    if (!drno || !drpd) return false;
    auto zero = [&](const char* NAME, std::int64_t N) {
        const Ref1<const double> v = ar_opt<const double>(IW, RW, NAME);
        for (std::int64_t i = 1; v && i <= std::min(N, ar_len(IW, NAME)); ++i)
            if (v(i) != 0.0) return false;
        return true;
    };
    // the current load vectors are block 0 of the load-case tables
    const std::int64_t cases = std::max(1, c.NLDCS) + 1;
    if (!zero("DRNO", c.NEQ) || !zero("DLOADI", ar_len(IW, "DLOADI") / cases) || !zero("GLOADI", 3))
        return false;
    return !zero("DRPDIS", ar_len(IW, "DRPDIS"));
}

// The reference work of a combination that only moves prescribed freedoms is the work its free
// dofs do. Where the motion meets nothing those dofs hold (a footing's freedoms, uncoupled while it
// is elastic, moved one by one) that work is nil at the combination's first step: measured against
// a reference of nil the stiffness parameter is nil at every step whose free dofs work at all (as
// the footing's flow couples them once it yields), and the run is ended as a mechanism or a snap
// back where the motion simply goes on. The first step whose free dofs do work is then the
// reference.
void StepLoop::motion_reference_work(double T2) {
    if (c.IDYNSW != 0 || z.ITER != 0 || z.W0 != 0.0 || !(T2 > 0.0) || std::fabs(r.WINCR) <= 1.0e-20) return;
    if (motion_only()) z.W0 = r.WINCR / T2;
}

// A step that only moves prescribed freedoms, whose stiffness parameter (or determinant) says the
// structure's stiffness under that motion turned negative: the structure snaps back, and no state
// ahead of the motion is in equilibrium near this one. The direction rule, made for loads, would
// turn the step back (the spring-back limit's reversal keeps its own guard, swings_back): the motion asked
// for would be undone step by step, the structure following its falling branch back towards the start until
// the unstable steps ran out, and the run would end as if completed. The run stops at its last accepted step
// and says where and why (listing and screen), as at a limit point.
Flow StepLoop::motion_turns_back() {
    const std::vector<std::string> lines = {
        "",
        "  *** THE PRESCRIBED MOTION CANNOT GO ON PAST LOAD LEVEL" +
            ed::F(accepted ? acc_level : r.ALEVEL, 12, 4) + " ***",
        "  Load combination and step in it            : " + ed::I(r.ILDCMB, 10) + ed::I(r.ISTEPC, 10),
        "  Current stiffness parameter of the step    : " + ed::F(z.CSP, 12, 3),
        "  The load combination moves the structure by prescribed displacements only, and its",
        "  stiffness under that motion is negative: it snaps back, and no state ahead of the motion",
        "  is in equilibrium near this one. Turning the step back would undo the motion asked for.",
        "  The analysis stops at its last accepted step.",
    };
    listing_and_screen(lpu, lines);
    softening_footings_named(IW, RW, r.ILDCMB, accepted ? acc_level : r.ALEVEL, lpu);
    why = kEndLimit;
    return stop(StepEnd::Completed);
}

// The spring-back rule reverses the step from the last accepted level. When the step it reversed
// before started from the same level two accepted steps ago, the step between went forward again
// from that reversal's end to this level: the stiffness parameter lies above the spring-back limit
// on one side of the two levels and below it on the other, and the steps swing between them without
// end (each pair of steps undoing itself, the bad-step count reset by every forward step). The run
// cannot go on: it stops at the last accepted step and says why, on the listing and the screen
// (true). Otherwise the reversal is kept for the next step's check.
bool StepLoop::swings_back() {
    if (!accepted) return false;
    const double tol = 1.0e-6 * std::max({std::fabs(acc_level), std::fabs(r.ALEVEL - r.ALEVPR), 1.0e-20});
    const bool swing = back_pass >= 1 && acc_pass == back_pass + 2 && std::fabs(acc_level - back_level) <= tol;
    const double other = before_level;
    back_pass = acc_pass;
    back_level = acc_level;
    if (!swing) return false;
    const std::vector<std::string> lines = {
        "",
        "  *** THE LOAD STEPS SWING BETWEEN LOAD LEVELS" + ed::F(acc_level, 12, 4) + " AND" + ed::F(other, 12, 4) +
            " ***",
        "  Load combination and step in it            : " + ed::I(acc_comb, 10) + ed::I(acc_step, 10),
        "  Current stiffness parameter of the step    : " + ed::F(z.CSP, 12, 3),
        "  Above" + ed::F(c.CSTFSB, 10, 2) +
            " (the spring-back limit) the step is reversed; the step after a reversal",
        "  went forward again to this level, where the parameter is again above the limit: the steps",
        "  undo each other without end. The analysis stops at its last accepted step.",
    };
    listing_and_screen(lpu, lines);
    return true;
}

// The determinant's sign turns a static step back (its tangent has negative pivots, its stiffness
// parameter in the normal range) from the level the step before reached, and the step after it, back
// at the level that step started from, goes forward again (its tangent without them): the steps undo
// each other. The tangent lost its pivots within the step that crossed to the higher level, and
// regained them on the way back: past a bifurcation whose mode the loads do not drive (a perfect
// portal at its sway buckling load) the reversed step runs back down the same path, not down a
// falling branch, and every forward step crosses again; the bad-step count, reset by each forward
// step, never ends it. Load control cannot follow such a point (the arc length ends at it as a
// collapse); before, the steps swung until the iterations ran away and the geometry update failed
// (exit 56), or until the steps ran out, the drift without iterations climbing a sway of its own.
// The run ends as a collapse at the last accepted step, the start of the crossing step and the last
// state in equilibrium with a stable tangent, named at its peak: true. Otherwise the step the sign
// turns back is kept for the next step's check.
bool StepLoop::swings_on_determinant() {
    if (!accepted) return false;
    if (DETSGN(c.IDETER, r.NNEGPV) < 0 && z.CSP > 0.0 && z.CSP <= c.CSTFSB) {
        det_pass = acc_pass;
        det_neg = r.NNEGPV;
        det_level = before_level;
        det_from = acc_level;
        return false;
    }
    if (!(r.RDITOT > 0.0) || det_pass < 1 || acc_pass != det_pass + 1) return false;
    // (load-controlled levels are sums of the same increments: back at the start, the level is that
    // start's to the rounding, where an arc length or a cut step lands elsewhere)
    const double tol = 1.0e-6 * std::max({std::fabs(det_level), std::fabs(det_from - det_level), 1.0e-20});
    if (std::fabs(acc_level - det_level) > tol) return false;
    report_collapse(
        {"  The tangent stiffness has" + ed::I(det_neg, 4) + " negative pivots at load level" +
             ed::F(det_from, 12, 4) + " and" + ed::I(r.NNEGPV, 4) + " at" + ed::F(acc_level, 12, 4) + ":",
         "  the determinant's sign turns the load back from the one and forward again from the other,",
         "  and the steps would swing between them: a bifurcation or limit point lies between the two",
         "  levels, and the structure carries no more load;"});
    return true;
}

// A static step with iterations past the peak of a structure with plastic hinges (the step ends or
// starts below the peak), whose state is out of balance by more than the balance check of accepted
// steps allows, though by less than the tenth of the load that runaway_past_limit refuses: the level
// it was taken down to lies below what the falling branch holds there, and the state is no
// equilibrium (the example jacket under load control, its lateral load raised 8 MN a step, took a
// step from its first peak at 58.46 down to 55.74, below the valley of that branch at 57.7, accepted
// 3.02 % out of balance; the next step's iterations ran away from it and the run ended in an error of
// the geometry update). The step starts again shorter (try_again; the jacket's quarter step ended at
// 57.71 in balance, past the valley, and the run went on to its collapse near 62.7), and once it
// cannot, the run ends as a collapse at the last accepted step, the last state in equilibrium: true.
// So too under the arc length, whose level follows the iterations but whose step the iteration
// control may end before they find the path: it ends the step where the stiffness parameter's sign
// turns against the predictor's, and a step past the peak so ended out of balance is no state of the
// structure either (the example jacket in steps of 4 MN, ITERSKIP 19: the step after its first
// peak, its parameter from -0.31 to 0.10 in the third iteration, was accepted 3.15 % out of balance
// with two braces outside their yield surface; its quarter ends in balance at 57.86). And a step the
// arc length held at its predictor's level on a falling branch (arc_falling_held): its level is
// fixed as under load control, and the branch is past a peak whatever level the step starts from
// (held so from the jacket's global peak in steps of 1 MN, a step ended its first iteration 99.9 %
// out of balance and was accepted).
// A step from an accepted step whose tangent falls (its stiffness parameter below zero) is past a
// peak too, wherever its level lies against the highest: the jacket in steps of 3.5 MN, its arc
// length on the falling branch taken back up to a new highest level at the minimum step length, and
// the jacket under load control in steps of 1 MN, a step at the peak's level that jumped the valley,
// were each accepted 3.09 and 1.11 % out of balance. So is a step along a mechanism that a control
// node follows (the jacket under load control in steps of 12 MN: accepted 1.17 % out of balance
// with two hinge states outside their surface, then the collapse named that step). Their iterations
// may meet the displacement test on the near-singular tangent of the falling branch while the state
// stays out of balance: past the peak the balance check decides.
bool StepLoop::falling_unbalanced_step() {
    if (c.IDYNSW != 0 || c.ITMAX == 0 || inserted || completes || z.ITER < 1) return false;
    if (!accepted || peak_pass < 1 || peak_comb != r.ILDCMB) return false;
    const double below = peak_level - kFallen * std::fabs(peak_level);
    const bool followed = mech_pass >= 1 && mech_comb == r.ILDCMB;
    const bool past = held_falling || r.ALEVEL < below || r.ALEVPR < below;
    if (!past && !(acc_csp < 0.0) && !followed) return false;
    if (mechanism_hinges().empty()) return false;
    const double lost = state_out_of_balance(IW, RW, lpu);
    if (!(lost > kBalanceTolerance)) return false;
    const std::string by = ed::F(100.0 * lost, 8, 2) + " %";
    if (try_again({"  Its iterations end with the state out of balance by" + by + " of the load."})) {
        retry = true;
        return true;
    }
    if (start.kept) recall_step_state(IW, start);
    const std::string cut = cut_said();
    if (followed) {
        // the collapse is the mechanism's, as when the control node's next step cannot be carried
        report_collapse({"  The control node followed the mechanism to step" + ed::I(acc_step, 6) +
                             " of load combination" + ed::I(acc_comb, 4) + ", at load",
                         "  level" + ed::F(acc_level, 12, 4) +
                             "; the next step ends its iterations out of balance by" + by,
                         "  of the load" + cut + ": it is no equilibrium and is not accepted;"},
                        mech_level, mech_comb, mech_step, mech_pass);
    } else if (!past) {
        report_collapse({"  The next step, from a falling tangent (stiffness parameter" + ed::F(acc_csp, 7, 3) +
                             "), ends its iterations",
                         "  out of balance by" + by + " of the load" + cut + ":",
                         "  it is no equilibrium and is not accepted;"});
    } else {
        report_collapse({"  The next step, past the peak, ends its iterations out of balance by" + by,
                         "  of the load" + cut + ": it is no equilibrium and is not accepted;"});
    }
    return true;
}

// A static step with iterations in a structure with plastic hinges whose iterations end without
// converging, their number used up or the arc length stopping them after their first iteration with
// its accumulated correction of the load beyond the step's whole increment, and whose state is then
// out of balance by more than the balance check of accepted steps allows: the level they end at is
// no state of the structure, wherever it lies against the peak and whatever the tangent's slope,
// and accepted, the next step names the collapse there. (The example jacket with every member split
// in two, in steps of 1.5 MN: from 61.77 MN on a rising tangent, a step scaled to a new hinge was
// carried by its iterations to 63.28 MN, displacement norm 2.2, accepted 4.1 % out of balance, and
// the collapse was named there, 1.5 MN above what steps of 1 and 4 MN reach, and under another
// rounding the step after it, stopped so in its tenth iteration with a last correction of 0.89
// increments, was accepted 1.34 % out of balance; in steps of 2 MN, a step whose ten iterations
// were used up at 61.86 MN was accepted 1.04 % out of balance and named as the collapse; the braced
// portal pushed over in steps of 1 s and 0.25 s accepted such steps 2.6 and 4.5 % out of balance on
// its way to the sway mechanism.)
// A step the iteration control stops as its tangent changes (its pivots or its stiffness parameter's
// sign) crosses a limit or bifurcation point and is judged elsewhere. The step starts again shorter
// (try_again), and once it cannot, the run ends as a collapse at the last accepted step, the last
// state in equilibrium: true.
bool StepLoop::unconverged_unbalanced_step() {
    if (c.IDYNSW != 0 || c.ITMAX == 0 || converged || inserted || completes || z.ITER < 2) return false;
    const bool used_up = z.ITER > std::abs(c.ITMAX);
    const bool diverged = z.ITSTOP == -3 && z.ITSTAT == kArcBeyond;
    if (!used_up && !diverged) return false;
    if (!accepted || in_equilibrium() || mechanism_hinges().empty()) return false;
    const double lost = state_out_of_balance(IW, RW, lpu);
    if (!(lost > kBalanceTolerance)) return false;
    const std::string by = ed::F(100.0 * lost, 8, 2) + " %";
    const std::string how = diverged ? "diverge: the arc length carried the load beyond the step's increment,"
                                     : "are used up without converging,";
    const std::vector<std::string> why = {
        "  Its iterations " + how, "  and they end with the state out of balance by" + by + " of the load."};
    if (try_again(why)) {
        retry = true;
        return true;
    }
    if (start.kept) recall_step_state(IW, start);
    const std::string cut = cut_said();
    report_collapse({"  The next step's iterations " + how,
                     "  and they end out of balance by" + by + " of the load" + cut + ":",
                     "  it is no equilibrium and is not accepted;"});
    return true;
}

// A static step with iterations that the determinant's sign turned back (swings_on_determinant kept
// it), whose first iteration finds the tangent's negative pivots changed again and so ends the step
// out of balance: the step undoes the crossing of the step before it, whose tangent lost its pivots,
// and its predicted state is no equilibrium. Accepted, the arc length went on swinging past the
// portal's sway buckling load from such states (steps of two levels: 10, 8, 10, 8, 10, 7.8, 9.0, two
// of them unconverged) and the collapse was named at the last of them. The run ends as a collapse at
// the last accepted step, the state in equilibrium the step was turned back from: true.
bool StepLoop::turned_back_unbalanced() {
    if (c.IDYNSW != 0 || c.ITMAX == 0 || !accepted || det_pass < 1 || det_pass != acc_pass) return false;
    if (converged || inserted || completes || z.ITER != 1 || z.ITSTOP != -3 || r.NNEGPV == r.NNEGPR)
        return false;
    if (in_equilibrium()) return false;
    report_collapse(
        {"  The next step, turned back by the determinant's sign, finds the tangent's negative pivots",
         "  go from" + ed::I(r.NNEGPR, 4) + " to" + ed::I(r.NNEGPV, 4) +
             " in its first iteration, out of balance: it undoes the step before it,",
         "  a bifurcation or limit point lies between them, and the structure carries no more load;"});
    return true;
}

// -- C.15: iteration control; stop code -3 ends the iterations of the step --
Flow StepLoop::iteration_control() {
    ZERIN_SERVICE(STEPSV, Iter_Control)(tag8("Stage1"), IW, RW, z.ITER, z.CSP, z.ITSTOP, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::PhaseError);
    if (archck()) return stop(StepEnd::CloseError);
    if (z.ITSTOP == -3) {
        if (arc_falling_held()) return ierr != 0 ? stop(StepEnd::PhaseError) : iteration_control();
        if (arc_past_collapse()) return stop(StepEnd::Completed);
        if (bifurcation_in_arc_step()) return bifurcation_of_arc_step();
        if (bifurcation_near_singular(true)) return bifurcation_at_start();
        if (arc_stiffening_held()) return iteration_control();
        if (arc_limit_within_step()) return phase_error("ARCFALL");
        if (arc_singular_collapse()) return stop(StepEnd::Completed);
        if (arc_beyond_the_increment()) return phase_error("ARCIT3");
        if (z.ITLOCO > 0 && z.LCPHAS == 1) row_steps() = r.NSTROW;
        return Flow::EndOfStep;
    }
    if (arc_falling_held()) return ierr != 0 ? stop(StepEnd::PhaseError) : iteration_control();
    if (arc_past_collapse()) return stop(StepEnd::Completed);
    if (arc_singular_collapse()) return stop(StepEnd::Completed);
    if (balanced_before_correction()) return Flow::EndOfStep;
    return Flow::Next;
}

// The arc length ends a static step in its first iteration with a correction that would take the
// load below the level the step started from, in a structure with plastic hinges whose accepted
// steps have reached a peak: the structure is past its limit load, and has collapsed. The run ends as
// a collapse named at its peak, at its last accepted step (the last state in equilibrium), as when
// the iterations of a step past the peak find no equilibrium; before, a jacket with iterations past
// its peak so stopped in an error of the arc length, where the same jacket without iterations named
// its collapse: true. So too where ITERSKIP's digit 9 let the arc length apply such a correction
// instead of ending the step: the iterations after it run away (the example jacket from its global
// peak in steps of 1 MN, under two of seven BLAS kernels, failed in the geometry update of its first
// iteration, exit 56, where ITERSKIP 1 names the collapse there). Only from a tangent that carries at
// most a twentieth of the initial stiffness, or none: the correction is measured in increments of
// the step, and a step a fraction of the usual length, after an accepted step that ended a third of
// its small increment out of balance (in balance by the accepted steps' check), took a correction of
// -1.3 increments from a third of the initial stiffness, and the run named a collapse 4.5 % below the
// peak that longer steps reach.
bool StepLoop::arc_past_collapse() {
    const bool beyond = z.ITSTOP == -3 ? z.ITSTAT == kArcBeyond : r.SLAMIT < -1.0;
    if (!beyond || z.ITER != 1 || c.IDYNSW != 0 || !(r.SLAMIT < 0.0)) return false;
    if (!accepted || peak_pass < 1 || peak_comb != r.ILDCMB || mechanism_hinges().empty()) return false;
    if (!(z.CSPPRD <= kNearMechanism)) return false;
    report_collapse({"  The next step's arc length would take the load below the level it started from (its",
                     "  first correction" + ed::F(r.SLAMIT, 10, 4) +
                         " increments): the structure is past its limit load;"});
    return true;
}

// The arc length ends a static step in its first iteration, its correction of the load beyond the
// whole increment, because the tangent of that iteration has other negative pivots than the
// predictor's: the step holds a bifurcation or limit point. When a bifurcation analysis that ends the
// run is due there (the request's combination and step reached, the stiffness parameter positive),
// the iteration after this one would run it on its assembled tangent before its solve; the arc
// length's stop would end the run before it, in an error, where load control reaches the analysis.
// The analysis runs on this iteration's tangent instead: true.
bool StepLoop::bifurcation_in_arc_step() const {
    if (z.ITSTAT != kArcBeyond || z.ITER != 1 || c.IDYNSW != 0 || std::abs(c.IBIFUR) < 2) return false;
    return r.ISTEPC >= r.IBIFST && r.ILDCMB >= r.IBIFLC && z.CSP > 0.0 && r.NNEGPV != r.NNEGPR;
}

// The bifurcation analysis of that step: TK holds the iteration's factor, so its tangent is
// assembled again first.
Flow StepLoop::bifurcation_of_arc_step() {
    z.IERRPH = 0;
    ZERIN_SERVICE(STEPSV, STIFMA)(IW, RW, z.ITER, 0, r.NEVENT, z.IERRPH);
    return z.IERRPH != 0 ? phase_error("STIFMA") : bifurcation_analysis();
}

// A static step with iterations of an elastic structure (no plastic hinges) from an accepted state,
// while a bifurcation analysis that ends the run is due by its combination and step, that cannot be
// carried on a tangent that has kept its pivots: ARC, the arc length's first correction would raise
// the load beyond the step's increment; otherwise (load control) the iterations end outside their
// tolerance with a last correction larger than the step's increment. Next to a bifurcation the
// tangent is near-singular in the buckling mode, and the corrections grow along that mode, which
// the load pattern does not load (in a perfect portal 0.1 % below its sway load, the arc length's
// correction 6.1 increments where the portal stiffens nowhere, and under load control a correction 80
// times the increment, accepted unconverged, after which the geometry update failed): which step so
// fails, one before the pivots change or the one in which they do, follows the step length. The
// analysis the run asks for runs on the tangent of the step's start, the last accepted state, as it
// runs where the pivots change: true. Said on the listing and the screen.
bool StepLoop::bifurcation_near_singular(bool ARC) {
    if (c.IDYNSW != 0 || c.ITMAX == 0 || !accepted || !start.kept || std::abs(c.IBIFUR) < 2) return false;
    if (r.ISTEPC < r.IBIFST || r.ILDCMB < r.IBIFLC || r.NNEGPV != r.NNEGPR || !(z.CSP > 0.0)) return false;
    if (ARC ? !(z.ITSTAT == kArcBeyond && z.ITER == 1 && r.SLAMIT > 0.0)
            : (converged || inserted || completes || z.ITER < 1 || in_equilibrium() || !(r.RESNRM > 1.0)))
        return false;
    if (has_plastic_hinges() || has_plastic_hinges(true)) return false;
    const std::string lines[] = {
        "",
        "  *** LOAD STEP" + ed::I(r.IPASS, 7) + " CANNOT BE CARRIED NEXT TO A BIFURCATION ***",
        "  Load combination and step in it            : " + ed::I(r.ILDCMB, 10) + ed::I(r.ISTEPC, 10),
        "  Load level at the start of the step        : " + ed::F(acc_level, 12, 4),
        ARC ? "  Correction of the first iteration          : " + ed::F(r.SLAMIT, 12, 4) + " increments"
            : "  Last correction over the step's increment  : " + ed::E(r.RESNRM, 12, 4),
        "  The tangent stiffness keeps its pivots but is near-singular: the corrections grow along",
        "  its buckling mode. The bifurcation analysis runs on the tangent of the last accepted step."};
    listing_and_screen(lpu, lines);
    return true;
}

// The bifurcation analysis of such a step: the state of its start is put back (the last accepted
// step, which the results end with) and its tangent assembled.
Flow StepLoop::bifurcation_at_start() {
    recall_step_state(IW, start);
    z = kept.z;
    loop_fields() = kept.fields;
    z.IERRPH = 0;
    ZERIN_SERVICE(STEPSV, STIFMA)(IW, RW, 0, 0, r.NEVENT, z.IERRPH);
    return z.IERRPH != 0 ? phase_error("STIFMA") : bifurcation_analysis();
}

// The arc length ends a static step in its first iteration because the iteration's correction of
// the load is beyond the whole increment: the state is the predictor alone, out of equilibrium by
// more than its own increment. Accepted, it would carry the load on past the structure's capacity
// step after step; the run stops here and says why (listing and screen): true.
// The arc length's first iteration of a static step with iterations, whose start is kept, corrects
// the load below the level the step started from (by more than its whole increment): a limit load
// lies within the step, past which the falling branch goes on (a shell sub-model past its peak in
// steps of 8 levels, where steps of 4 and 2 follow the branch). The step starts again shorter
// (retry_failed_pass), as the refusal's own advice says, instead of stopping the run; a step already
// cut four times stops it as before (arc_beyond_the_increment); a tangent that passed through
// singular, which a shorter step holds as well, is the collapse (arc_singular_collapse).
bool StepLoop::arc_limit_within_step() {
    if (z.ITSTAT != kArcBeyond || z.ITER != 1 || c.IDYNSW != 0 || !(r.SLAMIT < 0.0)) return false;
    if (!start.kept || cuts >= kMaxCuts || mech_pass >= 1 || why == kEndCapacity || r.NNEGPV != r.NNEGPR)
        return false;
    return true;
}

// The arc length ends a static step in its first iteration, its correction raising the load by more
// than the step's whole increment, while the tangent of that iteration has kept the predictor's
// negative pivots and is more than twice as stiff as the predictor's (the stiffness parameters of the
// two tangents for the step's load increment): a hinge, spring or yielded joint that the predictor
// took on its plastic tangent unloads elastically in the iteration. The predictor's displacement, which
// sets the arc length, is then the plastic tangent's, and the elastic branch meets it only at a load
// level (rho - 1) rho / (rho + 1) increments further, rho the ratio of the two tangents (a joint
// unloading from its capacity curve: rho 7.1, a correction of 5.4 increments), whatever the step's
// size. (A correction beyond the increment needs rho above 2 on a stiffening branch; a near-singular
// tangent that keeps its stiffness grows its corrections along its buckling mode: near_singular_tangent.)
// A stiffening structure has no limit point within the step for the arc length to pass: the step goes
// on under load control at the increment asked, as with ARC_OFF, and the next step's predictor sets
// the arc length on the tangent the structure now has. Said on the listing and the screen: true.
bool StepLoop::arc_stiffening_held() {
    if (z.ITSTAT != kArcBeyond || z.ITER != 1 || c.IDYNSW != 0 || !(r.SLAMIT > 1.0)) return false;
    if (r.NNEGPV != r.NNEGPR || !(z.CSPPRD > 0.0) || !(z.CSP > 2.0 * z.CSPPRD)) return false;
    const std::string lines[] = {
        "",
        "  *** LOAD STEP" + ed::I(r.IPASS, 7) + " GOES ON UNDER LOAD CONTROL ***",
        "  Load combination and step in it            : " + ed::I(r.ILDCMB, 10) + ed::I(r.ISTEPC, 10),
        "  Load level with the step's whole increment : " + ed::F(r.ALEVEL, 12, 4),
        "  Stiffness parameter, predictor and iteration:" + ed::F(z.CSPPRD, 12, 3) + ed::F(z.CSP, 12, 3),
        "  The arc length's first correction (" + ed::F(r.SLAMIT, 8, 4) +
            " increments) would raise the load beyond the step:",
        "  the structure unloads or stiffens within it, as the iteration's tangent shows. The step is",
        "  iterated at the load level asked; the next step sets its arc length on the new tangent."};
    listing_and_screen(lpu, lines);
    hold_under_load_control();
    return true;
}

// The step goes on under load control at the level its predictor asked: the correction the arc
// length refused was added to the step's total but applied to nothing.
void StepLoop::hold_under_load_control() {
    r.SLAMIT -= r.RITCTL;
    r.RITCTL = 0.0;
    z.ARCHLD = true;
}

// A static step with iterations from an accepted state on a falling branch (its predictor's
// stiffness parameter negative, so its load reversed) whose arc length's first correction would move
// the load by more than the step's whole increment: further down, on a tangent that kept the
// predictor's negative pivots, or back above the step's start, on a tangent that has lost some (the
// branch turns up within the step). Next to members that have just failed (the step before it
// accepted their failure) the out-of-balance force they release answers on that tangent with a
// correction that does not shrink with the step, so that whether it is within the increment follows
// the step size (the example jacket past its first local peak, some 30 tension braces failed: 2.70
// increments down with steps of 1 MN; -1.02 up with steps of 16 MN, its negative pivots from 1 to 0,
// which was read as a load falling below the start and named the collapse there; within one increment
// with steps of 2, 4 and 8 MN, which go on to the peak near 61.6). The path goes on through a low
// point and turns up again. The step goes on under load control at the level its predictor asked, and
// the next step sets its arc length on the tangent the structure then has (a predictor's level below
// the low point runs away and is cut shorter: lowered_level_runaway; a state out of balance at it is
// refused: falling_unbalanced_step).
// Where ITERSKIP's digit 9 let the arc length apply such a correction, it is taken back first: the
// iterations on that tangent ran away from it (the same jacket failed in the geometry update).
// Said on the listing and the screen: true.
bool StepLoop::arc_falling_held() {
    if (z.ITER != 1 || c.IDYNSW != 0 || !accepted || z.ARCHLD || !(z.CSPPRD < 0.0) || !(r.SCLITR < 0.0))
        return false;
    // further down with the predictor's pivots, or back up on a tangent that has lost negative pivots
    if (r.SLAMIT > 1.0 ? r.NNEGPV != r.NNEGPR : !(r.SLAMIT < -1.0 && r.NNEGPV < r.NNEGPR)) return false;
    const bool applied = z.ITSTOP != -3;
    if (!applied && z.ITSTAT != kArcBeyond) return false;
    const std::string lines[] = {
        "",
        "  *** LOAD STEP" + ed::I(r.IPASS, 7) + " GOES ON UNDER LOAD CONTROL ***",
        "  Load combination and step in it            : " + ed::I(r.ILDCMB, 10) + ed::I(r.ISTEPC, 10),
        "  Load level with the step's whole increment : " +
            ed::F(applied ? r.ALEVEL - target * r.SCLITR * r.RITCTL : r.ALEVEL, 12, 4),
        "  Stiffness parameter, predictor and iteration:" + ed::F(z.CSPPRD, 12, 3) + ed::F(z.CSP, 12, 3),
        "  The arc length's first correction (" + ed::F(r.SLAMIT, 8, 4) +
            " increments) would move the load beyond the step",
        r.SLAMIT > 0.0 ? "  down the falling branch: the state's out-of-balance force answers on its tangent."
                       : "  back above its start: the tangent has lost negative pivots, the branch turns up.",
        "  The step is iterated at the load level asked; the next step sets its arc length on the new",
        "  tangent."};
    listing_and_screen(lpu, lines);
    if (applied && c.NEQ > 0) {
        const double a = -r.RITCTL;
        RVLINC(rvec("DR2"), rvec("RLOINC"), rvec("DR2"), c.NEQ, 1, a);
        RVLINC(rvec("DR"), rvec("RDITRY"), rvec("DR"), c.NEQ, 1, a);
        RVLINC(rvec("R"), rvec("RLOINC"), rvec("R"), c.NEQ, 1, a);
        RVLINC(rvec("RNO"), rvec("RNOINC"), rvec("RNO"), c.NEQ, 1, a);
        r.ALEVEL += target * r.SCLITR * a;
        // the prescribed dofs are held again in the iterations, as under load control
        arc_prescribed_increments(IW, RW, 0.0, lpu, ierr);
    }
    hold_under_load_control();
    held_falling = true;
    return true;
}

// The arc length ends a static step in its first iteration, its correction of the load beyond the
// whole increment (raising or lowering it), because the tangent of that iteration has other negative
// pivots than the predictor's: the tangent turned singular within the step, at a bifurcation or a
// limit point, where the structure's stiffness carries no more load. A shorter step holds the same
// point (the pivots change in whichever step reaches it), and the state the iteration starts from is
// the predictor alone, out of equilibrium by more than its own increment. The run ends as a collapse
// at the last accepted step, the step's start and the last state in equilibrium, named at the peak
// with the hinges of that state, as the other collapse endings name it: true. Before, the run stopped
// in an error of the arc length (a fixed-base portal just below its sway buckling load; a jacket
// whose braces buckle at its peak, with ITERSKIP 1, where ITERSKIP 19 names the same collapse). Before
// any accepted step there is no state in equilibrium to name, and the stop stays.
//
// So too a correction raising the load beyond the increment on a tangent that kept its pivots but
// is no stiffer for the step's load than the predictor's (near_singular_tangent): no stiffening
// explains it, the tangent is near-singular in a mode the loads hardly drive, and the correction is
// the residual answered along that mode. Where the pivots change then follows the rounding and the
// step size: the same portal in steps of half a level asked 24 increments with its pivots kept, and
// the jacket in steps of half its size 33, with its stiffness parameter falling.
//
// ITERSKIP's digit 9 lets the arc length apply such a correction instead of stopping: on a
// near-singular tangent the iterations after it run away from the load the correction asked (the
// jacket in steps of half its size, the load raised to twice its peak, failed in the geometry
// update of its third iteration, exit 56). The same collapse ends the run there, before the
// correction is carried into the update (a tangent that passed through singular is followed as before).
bool StepLoop::arc_singular_collapse() {
    if (z.ITER != 1 || c.IDYNSW != 0 || !accepted || z.ARCHLD) return false;
    if (z.ITSTOP == -3 && z.ITSTAT != kArcBeyond) return false;
    const bool pivots = z.ITSTOP == -3 && r.NNEGPV != r.NNEGPR;
    if (!pivots && !near_singular_tangent()) return false;
    report_collapse(
        {pivots
             ? "  The next step's tangent stiffness turns singular within it: its negative pivots go from" +
                   ed::I(r.NNEGPR, 4) + " to" + ed::I(r.NNEGPV, 4) + ","
             : "  The next step's tangent stiffness is near-singular: its negative pivots kept (" +
                   ed::I(r.NNEGPV, 4) + "), its stiffness",
         pivots ? "  and the arc length's first correction of the load is beyond the step's increment:"
                : "  parameter going from" + ed::F(z.CSPPRD, 8, 3) + " to" + ed::F(z.CSP, 8, 3) +
                      ", the arc length's first correction raises the load",
         // (no figure of the correction: solved on a near-singular tangent, it is the
         // rounding's to a few digits)
         pivots ? "  a bifurcation or limit point lies in the step, and the structure carries no more load;"
                : "  beyond the step's increment: the structure carries no more load;"});
    return true;
}

// The arc length's first correction raises the load by more than the step's whole increment on a
// tangent with the predictor's negative pivots whose stiffness parameter for the step's load is at
// most kNearSingularRise times the predictor's (the predictor's positive). Stiffening from rho times
// the predictor's tangent raises the load by (rho - 1) rho / (rho + 1) increments at most, a third
// of an increment at 1.5 and one only past rho 2.4 (arc_stiffening_held holds those above 2): what
// is left is a near-singular tangent, the portal next to its sway buckling (the parameter unchanged
// at 1.000, the correction 24 increments) or a jacket at its peak (0.90 falling to 0.62, 33).
bool StepLoop::near_singular_tangent() const {
    return r.SLAMIT > 1.0 && r.NNEGPV == r.NNEGPR && z.CSPPRD > 0.0 && z.CSP <= kNearSingularRise * z.CSPPRD;
}

bool StepLoop::arc_beyond_the_increment() {
    if (z.ITSTAT != kArcBeyond || z.ITER != 1 || c.IDYNSW != 0) return false;
    // The tangent of the first iteration passed through singular since the predictor, or kept its
    // pivots no stiffer than the predictor's: the large correction is the near-singular stiffness
    // answering, not a stiffening structure (here only in the run's first step: after an accepted
    // step arc_singular_collapse ends the run there).
    const bool singular = r.NNEGPV != r.NNEGPR;
    const bool near = near_singular_tangent();
    const std::string lines[] = {
        "",
        "  *** ERROR: THE ARC LENGTH CANNOT FOLLOW LOAD STEP" + ed::I(r.IPASS, 7) + " ***",
        "  Load combination and step in it            : " + ed::I(r.ILDCMB, 10) + ed::I(r.ISTEPC, 10),
        "  Load level at the start of the step        : " + ed::F(r.ALEVPR, 12, 4),
        "  Load level with the step's whole increment : " + ed::F(r.ALEVEL, 12, 4),
        "  Correction of the first iteration          : " + ed::F(r.SLAMIT, 12, 4) + " increments",
        r.SLAMIT < 0.0 ? "  The load would fall below the level the step started from: the structure is past"
        : singular     ? "  The tangent stiffness is near-singular: its negative pivots went from" +
                         ed::I(r.NNEGPR, 4) + " to" + ed::I(r.NNEGPV, 4)
        : near ? "  The tangent stiffness is near-singular: no stiffer for the load than the predictor's,"
               : "  The load would rise by more than twice the step's increment: the structure",
        r.SLAMIT < 0.0 ? "  a limit load within the step."
        : singular     ? "  within the step, so a bifurcation or limit point lies in it."
        : near         ? "  it cannot raise the load by more than the step's increment."
                       : "  stiffens within the step.",
        "  The step is not accepted out of equilibrium with its whole increment; the analysis stops.",
        "  ITERSKIP with the digit 9 lets the arc length follow the load past the start of a step;",
        singular ? "  smaller load steps do not help: a step holds the singular point whatever its size."
        : near ? "  smaller load steps do not help: on a near-singular tangent the correction grows as they "
                 "shrink."
               : "  smaller load steps keep the correction within the step.",
    };
    for (const std::string& l : lines) {
        unit_write(lpu, l);
        if (LUNITS.LTO != lpu) unit_write(LUNITS.LTO, l);
    }
    return true;
}

// -- C.16, C.17: full increment; elastic unloading repeats the pass or cuts the increment --
Flow StepLoop::full_increment() {
    z.IERRPH = 0;
    ZERIN_SERVICE(STEPSV, DFUL)(IW, RW, z.ITER, iunrep, z.CSP, z.IUNLFL, z.IERRPH);
    if (z.IERRPH != 0) return phase_error("DFUL");
    if (archck()) return stop(StepEnd::CloseError);
    if (z.IUNLFL != -1) return Flow::Next;
    if (c.MXUNRC != 0) {
        ++iunrep;
        int e = 0; // "File" is a word SCySto knows and the structure record is open: it cannot fail
        if (ZERIN_SERVICE(STEPSV, SCySto)(mstru(), "File", lpu, e) == 1 &&
            ZERIN_SERVICE(STEPSV, SCyDue)(mstru(), "INCPRI", z.IGOVCD, row_steps()) >= 0)
            ZERIN_SERVICE(STEPSV, PRIINT)(z.TITLE, 72, r.PRTVAL, z.CSP);
        if (iunrep <= c.MXUNRC) return Flow::RepeatPass;
    }
    z.IGOVCD = 10;
    r.RDITOT = std::copysign(r.RDIMIN, r.RDITOT);
    return Flow::Next;
}

// -- C.18: scaling of the predictor to the next event, and the load totals --
Flow StepLoop::scale_to_event() {
    if (z.ITER != 0) return Flow::Next;
    if (c.IDYNSW == 0 || c.IDYNSW == 2) {
        const std::int32_t steps = z.STPCUT < 1.0 ? row_limit() : 0;
        // Without iterations a shell sub-model's first yield ends the step, as a hinge of a beam
        // does: the predictor alone would carry the elastic tangent past it. (Before the global
        // limits, which may end the load-history entry with this step.)
        z.IERRPH = 0;
        if (c.ITMAX == 0)
            submodel_scale_to_first_yield(IW, RW, r.RDIMIN, r.RDITOT, z.IGOVCD, z.IGOVEL, lpu, z.IERRPH);
        if (z.IERRPH != 0) return phase_error("FMINI");
        if (archck()) return stop(StepEnd::CloseError);
        ZERIN_SERVICE(STEPSV, FMINI)(IW, RW, z.CSP, z.IGOVCD, z.IGOVEL, z.IERRPH);
        if (z.IERRPH != 0) return phase_error("FMINI");
        if (archck()) return stop(StepEnd::CloseError);
        // a step started again after a refusal takes its share of the increment: the event the whole
        // increment was cut to (a hinge, the row's last level) is not reached, and the row goes on
        if (z.STPCUT < 1.0) {
            r.RDITOT *= z.STPCUT;
            z.IGOVCD = 0;
            z.IGOVEL = 0;
            row_limit() = steps;
        }
    }
    const double s = r.RDITOT;
    z.SCALE = s;
    r.ALEVPR = r.ALEVEL;
    r.ALEVEL += s * target;
    r.WINCR *= s * s;
    r.EIMPIN *= s * s;
    r.EIMPEX *= std::fabs(s);
    if (s < 1.0 && c.IDYNSW == 2 && c.ITMAX > 0) {
        c.TDELTA = s * row_value(5);
        return Flow::RedoSolve;
    }
    if (s < 0.0 && c.NFRACT > 0) return fracture_failure();
    if (c.NEQ > 0) {
        RVLINC(rvec("R"), rvec("DR2"), rvec("R"), c.NEQ, 1, s);
        RVLINC(rvec("RNO"), rvec("DRNO"), rvec("RNO"), c.NEQ, 1, s);
        correction_loads_accepted(s);
        // each member's part of R, which a fracture release takes out again
        if (c.IDYNSW == 0 && fracture_sum() > 0) {
            int e = 0;
            LoadShareAdd(IW, RW, s, LUNITS.LPU, e);
            if (e != 0) return phase_error("FRACT");
        }
    }
    return Flow::Next;
}

// -- C.19 to C.21: geometry, element states, transformations, removal, unbalance, time --
Flow StepLoop::updates() {
    z.IERRPH = 0;
    ZERIN_SERVICE(STEPSV, GEONEW)(IW, RW, z.IERRPH, z.ITER);
    if (z.IERRPH != 0) return phase_error("GEONEW");
    if (archck()) return stop(StepEnd::CloseError);
    r.RDITOT = z.SCALE;
    ZERIN_SERVICE(STEPSV, STRNEW)(IW, RW, z.ITER, z.IERRPH);
    if (z.IERRPH != 0) return phase_error("STRNEW");
    if (archck()) return stop(StepEnd::CloseError);
    ZERIN_SERVICE(STEPSV, DTGENC)(IW, RW, z.ITER, lpu, z.IERRPH);
    if (z.IERRPH != 0) return phase_error("DTGENC");
    if (archck()) return stop(StepEnd::CloseError);
    ZERIN_SERVICE(STEPSV, X_ELEM)(IW, RW, r.NEVENT, z.ITER, lpu, ierr);
    // An element that cannot follow the displacements (a shell sub-model whose own analysis
    // failed) fails the analysis as any other phase does, not with the status of a set-up fault.
    if (ierr != 0) return phase_error("X_ELEM");
    if (c.ITMAX != 0) {
        ZERIN_SERVICE(STEPSV, UNBAL)(IW, RW, z.IERRPH);
        if (z.IERRPH != 0) return phase_error("UNBAL");
        if (archck()) return stop(StepEnd::CloseError);
    }
    if (z.ITER == 0) {
        const auto uptime = ZERIN_SERVICE(STEPSV, UPTIME);
        uptime(r.TIME, c.TDELTA, r.ALEVEL, c.IDYNSW, m.NEWLTY, r.ILDCMB, c.NLDCS, m.MXGLPR, lpu, ierr);
        PTTSTR(mstru(), key::Time, r.TIME, lpu, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
    }
    if (c.IDYNSW > 0 && (dyn("DYNAMIC TOTALS") || archck())) return stop(StepEnd::CloseError);
    return Flow::Next;
}

// The displacement test measures the correction against the step's increment, which in a step
// that barely moves (a steady load in a dynamic run, a plastic deformation turning its sign) is
// round-off: its measure stalls above the tolerance although the structure is in equilibrium.
// Such a step is converged when its out-of-balance force is within the tolerance of the applied
// load and the displacement measure has stopped falling (or the iterations are used up). The force
// measure is that of the state the iteration started from, before its correction: true.
bool StepLoop::stalled_in_equilibrium() {
    if (r.RESNRM < c.EPSIT || !in_equilibrium()) return false;
    const bool stalled = (z.ITER >= 2 && r.RESNRM >= ditprv) || left <= 1;
    return stalled && !submodel_falling_iterates_on();
}

// Whether the correction of the iteration is far out of proportion to the force it answers: against
// the step's increment (DITEST) it is more than kSoftModeRatio times what its right-hand side is
// against the step's load increment (LOTEST, with the same weights). A tangent answers a residual as
// it answered the step's load, the two figures alike within a few hundred (at most 264 in the
// iterations from a state in balance of piles, spudcans, grouted joints, jackets, ice floes and shell
// sub-models). Next to a bifurcation it is near-singular in the buckling mode, which the load pattern
// does not drive, and that mode answers any residual many thousand times over (a perfect portal 0.3
// to 0.5 % below its sway buckling load, 5.7E3 to 1.5E6): the correction is the rounding's.
bool StepLoop::correction_disproportionate() {
    // (no load increment, or no residual: a load norm of 0, and no proportion to measure)
    if (c.NEQ < 1 || !(z.LOTEST > 0.0)) return false;
    return r.RESNRM > kSoftModeRatio * z.LOTEST;
}

// -- C.15: a correction along a near-singular mode from a state in balance is not applied --
// An iteration whose starting state is in balance within the iteration tolerance, and whose
// correction is the rounding's answered along a near-singular mode (correction_disproportionate),
// ends the step at that state, the one whose balance was measured. Applied, such corrections grew
// along the buckling mode from iteration to iteration and from step to step, each step starting
// further out along the sway: a perfect portal under load control took a last correction of 61
// increments from a state in balance in steps of half a level, and its run stopped as a limit at 6.0;
// in steps of a quarter level its steps ran away unconverged from 4.0 and its geometry update failed
// at 4.25; steps of one and two levels reach the collapse at 8.0. An iteration the arc length has
// corrected has moved the load level with it, and is decided after its update (C.22).
bool StepLoop::balanced_before_correction() {
    if (r.RITCTL != 0.0 || z.ITER < 1 || r.RESNRM < c.EPSIT || !in_equilibrium()) return false;
    if (submodel_falling_iterates_on() || !correction_disproportionate()) return false;
    converged = true;
    return true;
}

// A stalled iteration from a state in balance whose correction has been applied ends the step only
// when the state after it is measured in balance too (one residual, as the check of accepted steps
// takes it, within the iteration tolerance): the step accepts no state whose balance was never
// measured. A dynamic step, which that check does not measure, keeps the force measure of its
// iteration's right-hand side, inertia and damping included. A state found out of balance is the
// step's measure from then on.
bool StepLoop::stalled_in_equilibrium_after() {
    if (!stalled_in_equilibrium()) return false;
    const double after = state_out_of_balance(IW, RW, lpu);
    if (after < 0.0) return c.IDYNSW != 0;
    if (after < c.EPSIT) return true;
    unbal = after;
    return false;
}

// -- C.22: converged, or the next iteration while passes are left --
Flow StepLoop::convergence() {
    const bool stalled = stalled_in_equilibrium_after();
    ditprv = r.RESNRM;
    if (stalled || (r.RESNRM < c.EPSIT && !submodel_falling_iterates_on())) {
        converged = true;
        return Flow::EndOfStep;
    }
    ++z.ITER;
    --left;
    return Flow::Next;
}

// A step of an iterating run that ends outside its tolerance (its iterations used up, or ended by
// the iteration control) is not a converged state: the listing and the screen name it with its
// displacement norm, and it is stored as a step without convergence (more iterations than allowed),
// which the status report counts.
void StepLoop::report_unconverged() {
    if (c.ITMAX == 0 || converged || inserted || completes) return;
    // ended by the iteration control in a pass whose starting state was in equilibrium
    if (in_equilibrium()) return;
    const int made = std::min(z.ITER, std::abs(c.ITMAX));
    const std::string line = " *** WARNING: LOAD COMB." + ed::I(r.ILDCMB, 4) + " STEP" + ed::I(r.ISTEPC, 6) +
                             " NOT CONVERGED AFTER" + ed::I(made, 3) +
                             " ITERATIONS, DITEST =" + ed::E(r.RESNRM, 12, 4);
    unit_write(lpu, line);
    unit_write(LUNITS.LTO, line);
    z.ITER = std::abs(c.ITMAX) + 1;
}

// A static step whose iterations end outside their tolerance with a last correction larger than the
// step's whole increment (displacement norm above 1), after the arc length carried its load level by
// more than twice the step's whole increment (only ITERSKIP's digit 9 lets it): past a limit point the
// iterations no longer find the structure's path, and the level they end at is no equilibrium (a shell
// sub-model past its capacity so reached 34 times that capacity in one step). The step is not
// accepted: the run ends at the last accepted step as at a limit, named on the listing, the screen
// and (through the named values "LimPass", the last accepted step, and "LimLev") the status report:
// true.
//
// The same for a static step whose iterations end (used up, or ended by the iteration control when
// the tangent's negative pivots change within the step) with a tenth of the load or more out of
// balance: accepted, the step would be no equilibrium (a shell sub-model past its capacity so took its
// predictor alone and climbed back above it, its beams pushed outside their yield surfaces; a braced
// portal whose brace buckled inside the iterations of a rising load was accepted wholly out of
// balance, its hinges five times outside their surface). Past the peak the iterations' own measure
// of the residual decides; otherwise the balance check's measure of the state the step would accept.
// A structure with plastic hinges past its peak ends as a collapse named at its peak; any other such
// step ends the run at its last accepted step, naming the step, its level and the out-of-balance.
bool StepLoop::runaway_past_limit() {
    if (completes || c.IDYNSW != 0 || c.ITMAX == 0 || converged || inserted || z.ITER < 1) return false;
    if (in_equilibrium()) return false;
    const bool runaway = r.RESNRM > 1.0 && std::fabs(r.ALEVEL - r.ALEVPR) > 2.0 * std::fabs(target);
    const bool past_peak =
        peak_pass >= 1 && peak_comb == r.ILDCMB && r.ALEVEL < peak_level - kFallen * std::fabs(peak_level);
    bool unbalanced = past_peak && unbal > kLostBalance && accepted;
    double lost = unbal; // the share of the load the step's state leaves unbalanced
    // any other step whose state the balance check of accepted steps finds a tenth of its load or
    // more out of balance after its iterations (a brace buckling inside the iterations of a rising
    // load), or more than the check allows with a hinge state far outside its surface (kCrossingExcess:
    // the jacket in steps of 3.8 MN so accepted a step 8.7 % out of balance, its iterations far from
    // converged and two hinge states more than 1.0 outside their surface, and named the collapse
    // there, 0.6 % above the peak), is refused too; not a step the iteration control ends at its
    // first iteration, as the tangent's negative pivots change: that step crosses a limit or
    // bifurcation point with its predictor, and the steps after it (the arc length along the falling
    // branch, or the collapse ending at a mechanism) go on from its state, unless a hinge state lies
    // far outside its surface (kCrossingExcess)
    // (not past a shell sub-model's peak: its predictor alone carries the beam's ends on the
    // sub-model's tangent, and a cantilever so accepted a step 99.6 % out of balance that hinged
    // the beam beside the sub-model, far below that beam's Mp)
    const bool crossing = z.ITER == 1 && z.ITSTOP == -3 && geti(key::NELSUB) == 0;
    bool measured = false, hinged_crossing = false;
    if (!runaway && !unbalanced) {
        lost = state_out_of_balance(IW, RW, lpu);
        if (!(lost > kBalanceTolerance)) return false;
        // a crossing step in a structure with plastic hinges (held before it or made by it) is no
        // limit point its predictor passes: its hinges carry no more than their mechanism, and the
        // state its predictor reached holds what they do not carry unbalanced. A base hinge so took
        // a step 16 % out of balance, 3 % above the peak the same frame reaches in shorter steps, and
        // named it the peak; a cantilever whose sections hinge at once at its tip moment took the
        // step to them 3.7 % out. Such a step starts again shorter, which ends it in balance.
        hinged_crossing = crossing && (acc_hinges || has_plastic_hinges());
        // (the hinges are looked at only for a state the balance check would name, and a tenth
        // out is refused whatever they hold)
        const bool passes = crossing ? !hinged_crossing : !(lost >= kLostBalance);
        if (passes && !(hinge_surface_excess(IW, RW) > kCrossingExcess)) return false;
        unbalanced = measured = true;
    }
    // (under load control a structure with plastic hinges past its peak has collapsed: a shorter
    // step would only take the load down; the arc length or a control node follows the falling branch)
    // only past the peak (the step ends or starts below it): a step that finds no equilibrium before
    // it asks more than the structure carries, and ends the run at its limit as before
    // (the level the step started from: a restart's first step starts from its stored step)
    const bool fallen = peak_pass >= 1 && peak_comb == r.ILDCMB && r.ALEVPR < peak_level - kFallen * std::fabs(peak_level);
    const bool collapsed = !runaway && past_peak && c.IARCBC == 0 && c.NCNODS == 0 && has_plastic_hinges();
    if (!runaway && !past_peak && !fallen && submodel_past_capacity(lost)) return true;
    // before the peak too, a step that the balance check refuses in a structure whose last accepted
    // step holds plastic hinges: its whole increment may ask more than the mechanism of the hinges
    // carries (a two-span beam with one hinge, whose step passed the level of its mechanism), and a
    // shorter step reaches the mechanism
    const bool beyond_mechanism = measured && (acc_hinges || hinged_crossing);
    const std::string refused =
        runaway ? std::string("  The arc length carried the load by more than twice the step's increment.")
                : "  Its iterations end with the state out of balance by" + ed::F(100.0 * lost, 8, 2) +
                      " % of the load.";
    if ((past_peak || fallen) && !collapsed && try_again({refused})) {
        retry = true;
        return true;
    }
    // a tangent the hinges leave with a negative pivot is their mechanism: no shorter step is tried
    if (measured && mechanism_at_new_pivot(lost)) return true;
    if (beyond_mechanism && !collapsed && try_again({refused})) {
        retry = true;
        return true;
    }
    const double highest = runaway ? z.ALVMAX : peak_level;
    // a structure with plastic hinges past its peak, or whose last accepted step left its tangent
    // falling (a stiffness parameter below zero: the load it carries can only fall from there) and
    // whose next step finds no equilibrium in any try: the collapse, named at the peak
    if (!runaway && (past_peak || acc_csp < 0.0) && !mechanism_hinges().empty()) {
        const std::string by = ed::F(100.0 * lost, 8, 2) + " %";
        if (past_peak)
            report_collapse({"  The next step, past the peak, ends its iterations out of balance by" + by,
                             "  of the load: it is no equilibrium and is not accepted;"});
        else
            report_collapse({"  The next step, from a falling tangent (stiffness parameter" + ed::F(acc_csp, 7, 3) +
                                 "), ends its iterations",
                             "  out of balance by" + by + " of the load: it is no equilibrium and is not accepted;"});
        return true;
    }
    std::vector<std::string> lines = {
        "",
        "  *** LIMIT: LOAD STEP" + ed::I(r.IPASS, 7) + " DOES NOT CONVERGE PAST THE HIGHEST LOAD LEVEL ***",
        "  Load combination and step in it            : " + ed::I(r.ILDCMB, 10) + ed::I(r.ISTEPC, 10),
        "  Load level at the start of the step        : " + ed::F(r.ALEVPR, 12, 4),
    };
    // the peak by its own step and control displacement, and how far below it the run stopped, as
    // a collapse names it (the step that does not converge is not the peak's)
    if (measured) lines.push_back("  Load level the step was to reach           : " + ed::F(r.ALEVEL, 12, 4));
    const std::vector<std::string> peak = peak_lines(acc_level);
    if (peak.empty())
        lines.insert(lines.begin() + 2, "  Highest load level of the accepted steps   : " + ed::F(highest, 12, 4));
    lines.insert(lines.end(), peak.begin(), peak.end());
    if (runaway)
        lines.insert(
            lines.end(),
            {"  The arc length carried the load by more than twice the step's increment, and the step's",
             "  last correction is larger than its whole increment: the structure is past its"});
    else if (!measured)
        lines.insert(lines.end(), {"  Its iterations end with the state out of balance by" +
                                       ed::F(100.0 * lost, 8, 2) + " %",
                                   "  of the load: the structure is past its"});
    if (measured)
        lines.insert(lines.end(), {"  Its iterations end with the state out of balance by" +
                                       ed::F(100.0 * lost, 8, 2) + " % of the load,",
                                   lost >= kLostBalance
                                       ? "  a tenth of it or more: the structure finds no equilibrium at the step's level."
                                       : "  its hinges far outside their surface: the structure finds no equilibrium at the step's level.",
                                   "  It is not accepted; the analysis ends at the last accepted step."});
    else
        lines.insert(lines.end(),
                     {"  limit load and the step is no equilibrium. It is not accepted; the analysis ends at the",
                      "  last accepted step."});
    show_last_accepted();
    listing_and_screen(lpu, lines);
    why = kEndLimit;
    PTSTRU(mstru(), key::LimPass, acc_pass, lpu);
    PTTSTR(mstru(), key::LimLev, highest, lpu);
    if (peak_pass >= 1) PTSTRU(mstru(), key::PeakPass, peak_pass, lpu);
    return true;
}

// A static step that takes a tension-only bar (beam kind 3), or every point of a station of a fibre
// beam (kind 1), to its capacity (member_at_capacity): their updates name no event, so no step is
// cut at the capacity, and a step past it asks more than the member carries. With iterations, such a
// step that does not converge (nor ends in balance) would be accepted out of balance: it starts
// again shorter (try_again), and once it cannot, the run ends as a collapse at the last accepted
// step, the last state in equilibrium, within a sixteenth of the step below the capacity: true. A
// converged step carries its level and is kept. Without iterations the predictor alone would carry
// the member's elastic tangent past its capacity: the step in which it reaches it starts again
// shorter, as at an event, and the shortest try is accepted (the capacity reached within a
// sixteenth of the step; other members may carry the load on).
bool StepLoop::bar_past_capacity() {
    if (c.IDYNSW != 0 || inserted || completes) return false;
    if (c.ITMAX != 0 && (converged || in_equilibrium())) return false;
    int bar = member_at_capacity(IW, RW, c.ITMAX == 0, c.ITMAX == 0, lpu);
    // With iterations, a fibre beam's section taken along its axis to its capacity: the load it holds
    // cannot rise, and what the step asks above it stays unbalanced however long the iterations go on
    // (a fibre tube pulled to 12.0 that carries 11.745 was accepted 1.53 % out of balance, the
    // collapse named there). A bent section whose iterations ran away until every point held the
    // capacity of one sense is no such member: its step is the runaway past a limit of
    // runaway_past_limit.
    if (bar == 0 && c.ITMAX != 0) bar = fibre_pulled_to_capacity(IW, RW, lpu);
    if (bar == 0) return false;
    const Ref1<const std::int32_t> melex = ar_opt<const std::int32_t>(IW, RW, "MELEX");
    const int ext = melex ? melex(bar) : bar;
    // (a fibre beam's capacity is that of a section, every point of a station at its largest stress)
    const bool is_bar = capacity_member_is_bar(IW, RW, bar);
    const std::string kind = is_bar ? "bar" : "beam", member = kind + " element" + ed::I(ext, 10);
    const std::string its = is_bar ? " its capacity" : " the capacity of a section";
    const std::vector<std::string> why =
        c.ITMAX != 0 ? std::vector<std::string>{"  Its iterations do not converge, and " + member +
                                                    " carries" + its + ":",
                                                "  the step asks more than the " + kind + " carries."}
                     : std::vector<std::string>{"  " + std::string(is_bar ? "Bar" : "Beam") + " element" +
                                                ed::I(ext, 10) + " reaches" + its +
                                                " in the step: it is cut shorter to meet it."};
    if (try_again(why)) {
        retry = true;
        return true;
    }
    if (!accepted || !start.kept || c.ITMAX == 0) return false;
    recall_step_state(IW, start);
    report_collapse({"  The next step takes " + member + " to" + its +
                         cut_said() + ":",
                     "  the step asks more than the " + kind + " carries, and it is not accepted;"});
    return true;
}

// A static step without iterations whose end forces ask a fibre beam's section for a bending moment
// above the most any state of its points holds (fibre_moment_beyond_capacity): the predictor alone
// carries the tangent of the step's start, so the step would be accepted with the members' own
// forces far short of the load (a cantilever asked for 4.0E6 N m, whose sections hold 1.70E6 N m at
// most, so took the whole of it, and in a time run the next step's rotations broke off the run in the
// frame update). The step is not accepted: the run ends at the last accepted step as at a limit,
// named on the listing, the screen and (through "LimPass" and "LimLev") the status report, as the
// same step with iterations ends (runaway_past_limit): true.
bool StepLoop::fibre_past_capacity() {
    if (c.IDYNSW != 0 || c.ITMAX != 0 || inserted || completes) return false;
    const FibreMomentAsked f = fibre_moment_beyond_capacity(IW, RW, lpu);
    if (f.element == 0) return false;
    const Ref1<const std::int32_t> melex = ar_opt<const std::int32_t>(IW, RW, "MELEX");
    const int ext = melex ? melex(f.element) : f.element;
    std::vector<std::string> lines = {
        "",
        "  *** LIMIT: LOAD STEP" + ed::I(r.IPASS, 7) + " ASKS MORE THAN THE SECTIONS OF ITS FIBRE BEAMS HOLD ***",
        "  Load combination and step in it            : " + ed::I(r.ILDCMB, 10) + ed::I(r.ISTEPC, 10),
        "  Load level at the start of the step        : " + ed::F(r.ALEVPR, 12, 4),
        "  Load level the step was to reach           : " + ed::F(r.ALEVEL, 12, 4),
    };
    const std::vector<std::string> peak = peak_lines(acc_level);
    if (peak.empty())
        lines.push_back("  Highest load level of the accepted steps   : " + ed::F(z.ALVMAX, 12, 4));
    lines.insert(lines.end(), peak.begin(), peak.end());
    lines.insert(lines.end(),
                 {"  Element" + ed::I(ext, 10) + ", end" + ed::I(f.end, 2) + ", is asked a bending moment of" +
                      ed::E(f.asked, 12, 4) + ",",
                  "  where no state of its section holds more than" + ed::E(f.holds, 12, 4) +
                      " (every point at the largest",
                  "  stress of its material): without iterations the step is no equilibrium. It is not",
                  "  accepted; the analysis ends at the last accepted step."});
    show_last_accepted();
    listing_and_screen(lpu, lines);
    why = kEndLimit;
    PTSTRU(mstru(), key::LimPass, acc_pass, lpu);
    PTTSTR(mstru(), key::LimLev, peak_pass >= 1 ? peak_level : z.ALVMAX, lpu);
    if (peak_pass >= 1) PTSTRU(mstru(), key::PeakPass, peak_pass, lpu);
    return true;
}

// The accepted state holds a tension-only bar, or a fibre beam's section, at its capacity
// (member_holding_capacity), which gives the structure no stiffness along the bar (or at the
// section), and the next step's solve finds a tangent without a pivot: the member was the
// structure's only path for more load (where another member carries it, the step goes on along it).
// The run ends as a collapse at the last accepted step, named with the member: true.
bool StepLoop::bar_holds_capacity_collapse() {
    const int bar = member_holding_capacity(IW, RW, lpu);
    if (bar == 0) return false;
    const Ref1<const std::int32_t> melex = ar_opt<const std::int32_t>(IW, RW, "MELEX");
    const int ext = melex ? melex(bar) : bar;
    report_collapse({(capacity_member_is_bar(IW, RW, bar)
                          ? "  Bar element" + ed::I(ext, 10) + " carries its capacity,"
                          : "  Beam element" + ed::I(ext, 10) + " carries the capacity of a section,") +
                         " and nothing else carries more load:",
                     "  the next step finds a tangent stiffness without a pivot;"});
    return true;
}

// A static step from an accepted state with plastic hinges, whose iterations the iteration control
// ends after the first because their tangent has a negative pivot, and which end a tenth of the load
// or more (LOST) out of balance: the hinges leave the structure without positive stiffness, and a
// load above the last accepted level finds no equilibrium. The hinges are a mechanism whatever the
// last accepted step's own secant stiffness says: a step that forms the mechanism's last hinges
// carried most of its increment before they formed (a braced portal's sway mechanism completed in a
// step of 0.25 s kept 8 % of its stiffness), the next step's last correction need not exceed its
// increment (the same portal with its members split, in steps of 2 s), and which step forms them
// follows the step length. The step is not accepted; the run ends as a collapse at the last
// accepted step, the last state in equilibrium, named with its hinges: true. A tangent that loses a
// pivot in the first iteration crosses a limit or bifurcation point with its predictor (the steps
// after it go on), and a structure without hinges has no mechanism: false.
bool StepLoop::mechanism_at_new_pivot(double LOST) {
    if (!accepted || c.IDYNSW != 0 || z.ITER < 2 || z.ITSTOP != -3 || r.NNEGPV < 1) return false;
    if (!has_plastic_hinges(true)) return false;
    report_collapse({"  The next step's tangent with these hinges has" + ed::I(r.NNEGPV, 4) +
                         " negative pivots, and its iterations end",
                     "  with the state out of balance by" + ed::F(100.0 * LOST, 8, 2) +
                         " % of the load: the hinges leave the structure",
                     "  without stiffness, and the step is not accepted;"});
    return true;
}

// The stiffness parameter of a static step's whole increment: the square of its load increment times
// the work of the combination's first accepted step over the square of that step's increment, over
// the work of the increment on this step's displacement increment (1 for a linear step; near 0 where
// the displacement runs away under the load, below 0 where the load fell as the structure moved on).
// The reference is the combination's first step's own, not the stiffness parameter's reference work,
// which a member failure takes anew from the weakened structure. 1 for a dynamic step, a step that
// did no work, and the first step of a combination, which sets the reference.
double StepLoop::secant_stiffness() {
    const double dl = r.ALEVEL - r.ALEVPR;
    if (c.IDYNSW != 0 || dl == 0.0) return 1.0;
    const bool no_work = std::fabs(r.WINCR) <= 1.0e-20;
    // A combination whose first step does no work on the equations (member loads on members between
    // held nodes: their work on the members' own deflection is none of the equations') has no
    // reference: the work its later steps do on the equations is of second order (a free axial end
    // drawn in as the member bends), and measured against the first such step it fell as the square
    // of the steps' number, so that a clamped tube with its end hinges, still at a fifth of its
    // stiffness, was named a collapse at 12.13 in steps of 0.3, 9 % below its mechanism.
    const bool first = sec_comb != r.ILDCMB;
    if (first) {
        sec_comb = r.ILDCMB;
        sec_ref = 0.0;
    }
    if (no_work || (!first && sec_ref == 0.0)) return 1.0;
    const bool renew = new_load_pattern();
    if (first || !(sec_ref > 0.0) || renew) {
        sec_pattern = step_pattern;
        sec_comb = r.ILDCMB;
        sec_ref = r.WINCR / (dl * dl);
        return 1.0;
    }
    return dl * dl * sec_ref / r.WINCR;
}

// A static time step whose loads rise in another pattern than those of the step that set the
// secant stiffness's reference (the load increment per unit of time differs), while the structure
// it starts from holds no plastic hinge: the reference is taken anew from this step (true). A
// reference step whose increment also held loads that a history applies at once (the buoyancy of a
// history that reaches its value at 0.001 s, in the first step beside a load rising with time) is
// no measure of the later steps' stiffness: its work over the square of its increment grows as the
// step shortens (a braced portal's first step of 0.125 s made later steps look 1.8 times stiffer
// than they were, one of 0.0625 s 4.4 times, and the run went 13 % past its mechanism). A
// structure with hinges keeps the reference it has: its own stiffness is no longer the initial one.
// STEP_PATTERN gets the step's load increment per unit of time (empty: not a static time step).
bool StepLoop::new_load_pattern() {
    step_pattern.clear();
    if (m.NEWLTY == 0 || c.NEQ < 1) return false;
    const Ref1<const double> load = ar_opt<const double>(IW, RW, "R");
    const std::size_t n = static_cast<std::size_t>(c.NEQ);
    if (!load || load_before.size() != n) return false;
    const double dl = r.ALEVEL - r.ALEVPR;
    step_pattern.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        step_pattern[i] = (load(static_cast<int>(i) + 1) - load_before[i]) / dl;
    if (accepted && acc_hinges) return false;
    // (a restart does not know the pattern its stored reference was taken with: its first step
    // takes it anew, as the first step of the run does)
    if (sec_pattern.size() != n) return true;
    double diff = 0.0, size = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        diff += (step_pattern[i] - sec_pattern[i]) * (step_pattern[i] - sec_pattern[i]);
        size += std::max(step_pattern[i] * step_pattern[i], sec_pattern[i] * sec_pattern[i]);
    }
    // (a relative difference beyond the rounding of the loads' sums)
    return diff > 1.0e-12 * size;
}

// The applied loads of a static time run's accepted state (the loop's start, or the step just
// accepted and its fracture releases), which the next step's load pattern is measured from.
void StepLoop::keep_load_before() {
    if (m.NEWLTY == 0 || c.NEQ < 1) return;
    const Ref1<const double> load = ar_opt<const double>(IW, RW, "R");
    if (!load) return;
    load_before.resize(static_cast<std::size_t>(c.NEQ));
    for (int i = 1; i <= c.NEQ; ++i) load_before[static_cast<std::size_t>(i - 1)] = load(i);
}

// A static step under load control without a control node (no arc length, no control node to follow
// a plateau; a static time step has neither), accepted next to the mechanism of its plastic hinges
// (near_mechanism) after an accepted step that was so too (WAS_NEAR): the structure carries its load on only by moving along the
// mechanism, held by second-order stiffness (the tension of legs that the buoyancy lifts), at a few
// per cent of its initial stiffness at most and with displacements many times the elastic ones.
// Longer steps find no equilibrium there: their iterations run away along the mechanism, which ends
// the run at the step before (runaway_along_mechanism); shorter steps found equilibrium on it and
// went on (a braced portal in steps of 0.125 s from its mechanism at 8.2 s to 9.25 s, its sway
// growing by metres). The run ends as a collapse at this step, the last state in equilibrium, named
// with its hinges: true. Where the arc length or a control node can follow the mechanism, they do.
bool StepLoop::moves_along_mechanism(bool WAS_NEAR) {
    // (a static time step is taken at its own time: a control node cannot take it along a plateau)
    const bool followed = c.NCNODS > 0 && m.NEWLTY == 0;
    if (!WAS_NEAR || c.IDYNSW != 0 || c.IARCBC != 0 || followed || mech_pass >= 1) return false;
    if (!near_mechanism()) return false;
    report_collapse({"  This step and the one before it carried their load increments with at most" +
                         ed::F(kNearMechanism, 5, 2) + " of the",
                     "  initial stiffness: the structure moves on along the mechanism of its plastic hinges,",
                     "  held only by its second-order stiffness;"});
    return true;
}

// The last accepted step holds plastic hinges and carried its load increment with at most a
// twentieth of the initial stiffness (or with none, its load falling): the structure is at or past
// the mechanism of its hinges. A step after it whose iterations run away is running away along that
// mechanism. (Its predictor's stiffness parameter need not say so: near a mechanism of hinges on
// their surfaces it stays at a fifth to a third of the initial stiffness, where the step's own
// displacement increment shows a hundredth; and one hinge of a beam held at more points is no
// mechanism, however its next step's iterations fare.)
bool StepLoop::near_mechanism() {
    // (work against the load on a rising level is a member snapping through, not a falling branch)
    const bool soft = acc_secant >= 0.0 ? acc_secant <= kNearMechanism : acc_fell;
    return accepted && soft && has_plastic_hinges(true);
}

// -- D.2, D.3: step work, displacement norm, energy sum and impact energies --
void StepLoop::step_work() {
    const int neq = c.NEQ;
    r.DUNPRV = r.DUNORM;
    const bool linear = std::abs(c.ITMAX) == 0;
    // RLOINC is the step's unscaled load increment (the predictor's, before the scaling to the next
    // event): the applied increment is the scale factor plus the iterations' corrections times it.
    const double f = linear ? 0.5 * z.SCALE : 0.5 * (r.SLAMIT + z.SCALE);
    const double* v = neq > 0 ? (linear ? rvec("DR2") : rvec("RLOINC")) : nullptr;
    const double* dui = neq > 0 ? rvec("DUI") : nullptr;
    r.WINCR = f * dot(dui, v, neq);
    // Without equations the norm has no divisor: it is 0.
    r.DUNORM = neq > 0 ? std::sqrt(dot(dui, dui, neq)) / neq : 0.0;
    if (!prescribed_motion_work())
        r.Wi += (neq > 0 ? dot(dui, rvec("R"), neq) - correction_load_work(dui, f, neq) : 0.0) - r.WINCR;
    // and the member loads' work on the members' own deflection, which the equations do not hold
    if (c.IDYNSW == 0) r.Wi += member_load_step_work(IW, RW);
    if (c.IMPCSW != 0) {
        const Ref1<const double> timpfo = ar_ref<const double>(IW, RW, "TIMPFO");
        // the dent's and the ship's deformation energies of this step (words 6 and 7); words 4 and 5
        // hold their totals, which added every step would count the earlier steps again
        const double w4 = timpfo(6), w5 = timpfo(7);
        r.Wi += w4 + w5;
        if (neq > 0) {
            r.EIMPIN = f * dot3_at(dui, v, z.IMPEQ, neq);
            r.EIMPEX = dot3_at(dui, rvec("R"), z.IMPEQ, neq);
        }
        r.EIMPTO += r.EIMPEX - r.EIMPIN + w4 + w5;
    }
}

// The work of a static step that moves prescribed dofs: the load vector of the equations then also
// holds the equivalent loads of the prescribed increments, whose product with the displacement
// increments is no work done on the structure. The step's work is taken from the nodal forces
// instead: the mean of the nodal forces (the loads at free dofs, the reactions at supports and
// prescribed dofs) at the start and the end of the step times the nodal displacement increments,
// which at a prescribed dof is the reaction times its prescribed increment. PREAC keeps the nodal
// forces of the step before (the energy balance of the new load types keeps them there too, and
// updates them itself). False, and nothing done, for a run without prescribed dofs.
bool StepLoop::prescribed_motion_work() {
    if (c.IDYNSW > 0) return false;
    int e = 0;
    if (GTSTRU(mstru(), key::NPDOF, lpu, e) <= 0 || e != 0) return false;
    const Ref1<const double> reac = ar_opt<const double>(IW, RW, "REAC");
    const Ref1<const double> du = ar_opt<const double>(IW, RW, "DU");
    const Ref1<double> preac = ar_opt<double>(IW, RW, "PREAC");
    if (!reac || !du || !preac) return false;
    const std::int64_t n = 6LL * c.NNP;
    double w = 0.0;
    for (std::int64_t i = 1; i <= n; ++i) w += 0.5 * (preac(i) + reac(i)) * du(i);
    r.Wi += w;
    if (m.NEWLTY <= 0) std::copy(reac.data(), reac.data() + n, preac.data());
    return true;
}

// Whether the run has been told that its dynamic response leaves the curves without iterations.
RunBlock<bool> DRIFTWARNED;

// A dynamic analysis without equilibrium iterations whose structure leaves its linear state (a
// hinge, a spring curve point, an unloading: such an event of the step): each step's forces follow the
// tangent of its start, so the response drifts from the element curves step by step. Said once,
// on the listing and the screen; the run goes on.
void StepLoop::warn_drift_without_iterations() {
    if (*DRIFTWARNED || c.IDYNSW <= 0 || c.ITMAX != 0 || r.NEVENT <= 0) return;
    // the events of yielding and of curve segments: PLAST, UNLOD, YIELD (both), JOINT, Pile, Soil;
    // not those of the curve springs of the element-type path (a pile's soil springs among them),
    // whose forces each step puts back on their curves
    const Ref1<const std::int32_t> mevent = ar_opt<const std::int32_t>(IW, RW, "MEVENT");
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const std::int32_t> melex = ar_opt<const std::int32_t>(IW, RW, "MELEX");
    const Ref1<const std::int32_t> melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
    auto on_curve = [&](int EXTERNAL) {
        for (int e = 1; meltyp && melex && e <= c.NEL; ++e)
            if (melex(e) == EXTERNAL) return is_curve_spring(meltyp(e)) && !(melmod && melmod(e) >= 1);
        return false;
    };
    bool nonlinear = false;
    for (int k = 1; mevent && k <= r.NEVENT && 3LL * k <= ar_len(IW, "MEVENT") && !nonlinear; ++k) {
        const int type = mevent(3LL * k);
        nonlinear = (type == 1 || type == 4 || type == 5 || type == 7 || type == 8 || type == 13 || type == 14) &&
                    !on_curve(mevent(3LL * k - 2));
    }
    if (!nonlinear) return;
    *DRIFTWARNED = true;
    for (int u : {lpu, LUNITS.LTO}) {
        unit_write(u, "");
        unit_write(u, " *** WARNING: members yield or springs leave their curve segments in a dynamic");
        unit_write(u, "     analysis without equilibrium iterations. The response drifts from the element");
        unit_write(u, "     curves step by step without them; give equilibrium iterations (CITER).");
    }
}

// -- D. end of the step --
Flow StepLoop::end_of_step() {
    retry = false;
    if (bar_past_capacity()) return retry ? Flow::Retry : stop(StepEnd::Completed);
    if (fibre_past_capacity()) return stop(StepEnd::Completed);
    if (runaway_along_mechanism()) return stop(StepEnd::Completed);
    if (bifurcation_near_singular(false)) return bifurcation_at_start();
    if (submodel_falling_unbalanced()) return retry ? Flow::Retry : stop(StepEnd::Completed);
    if (turned_back_unbalanced()) return stop(StepEnd::Completed);
    if (runaway_past_limit()) return retry ? Flow::Retry : stop(StepEnd::Completed);
    if (falling_unbalanced_step()) return retry ? Flow::Retry : stop(StepEnd::Completed);
    if (unconverged_unbalanced_step()) return retry ? Flow::Retry : stop(StepEnd::Completed);
    if (unconverged_at_mechanism()) return stop(StepEnd::Completed);
    report_unconverged();
    // a step with iterations judges its members' fracture on the state it has reached
    if (c.ITMAX != 0 && STEPSV.STRFRA) {
        STEPSV.STRFRA(IW, RW, z.IERRPH);
        if (z.IERRPH != 0) return phase_error("STRNEW");
    }
    warn_drift_without_iterations();
    ZERIN_SERVICE(STEPSV, Final_Update)(IW, RW, lpu, ierr);
    if (ierr != 0) return phase_error("Final_Update");
    if (c.IDYNSW == 0 && c.ITMAX != 0 && fracture_sum() > 0) LoadShareStepEnd(IW, RW);
    ZERIN_SERVICE(STEPSV, Event_Record00)(IW, RW, r.NEVENT, r.IPASS, r.TIME, lpu, ierr);
    if (ierr != 0) return stop(StepEnd::CloseError);
    step_work();
    step_secant = secant_stiffness();
    step_fell = r.ALEVEL < r.ALEVPR;
    if (m.NEWLTY > 0) {
        ZERIN_SERVICE(STEPSV, ENG000)(IW, RW, lpu, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
        if (z.NDYNRES > 0) {
            ZERIN_SERVICE(STEPSV, DynRes_Reac)(IW, RW, z.NPREAC, c.MXELNP, lpu, ierr);
            if (ierr != 0) return stop(StepEnd::CloseError);
            const double* disp = z.INI_TIME == 2 ? rvec("URES") : rvec("U");
            ZERIN_SERVICE(STEPSV, WriDynRes3)(IW, RW, z.NDYNRES, disp, lpu, ierr);
            if (ierr != 0) return stop(StepEnd::CloseError);
        }
    }
    // Also in the predictor-corrector form: its corrector weights the out-of-balance term of the
    // converged step with -alpha, and without it that term would stay 0 (a wrong period and damping).
    if (c.IDYNSW >= 1 && (dyn("DYNAMIC RN") || archck())) return stop(StepEnd::CloseError);
    if (z.LCPHAS == 0 && r.ALEVEL > z.ALVMAX) z.ALVMAX = r.ALEVEL;
    if (geti(key::IPFSI) > 0) {
        ZERIN_SERVICE(STEPSV, FSID00)(IW, RW, lpu, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
    }
    // nothing of a step whose state is not finite is stored or printed
    if (!finite("U", 6LL * c.NNP, false, "displacement") || !finite(r.ALEVEL, "load level") ||
        !finite(r.Wi, "energy absorbed") ||
        !step_nodal_sums_finite(IW, RW, r.IPASS, "REAC", c.NNP, "reaction", lpu, LUNITS.LTO) ||
        !step_nodal_sums_finite(IW, RW, r.IPASS, "CLOADT", c.NNP, "applied load", lpu, LUNITS.LTO))
        return phase_error("NONFINIT");
    // a step is accepted with its beams on or inside their yield surfaces; any that is not is named
    step_surfaces_held(IW, RW, r.IPASS, c.EPSINT, lpu, LUNITS.LTO);
    // with its springs on their curves
    step_springs_on_curves(IW, RW, r.IPASS, c.EPSINT, lpu, LUNITS.LTO);
    // every other nonlinear element on or inside its own surface
    // (the shells of the sub-models too)
    step_element_states_held(IW, RW, r.IPASS, c.EPSINT, lpu, LUNITS.LTO,
                             submodel_shells_off_surface(IW, RW, c.EPSINT));
    // and in balance with its loads
    step_out_of_balance(IW, RW, r.IPASS, kBalanceTolerance, lpu, LUNITS.LTO);
    // the peak so far, kept before the step is stored so that the stored step holds the peak it
    // reached: a restart from it names the same peak
    // (a plateau's level creeps up by round-off: its peak is the step that reached it; each load
    // combination has its own levels, and its own peak. A level that rises past the peak step's own
    // by more than the round-off is a new peak, however small each step's rise: measured against the
    // highest level instead, a plateau that crept up step by step kept its first step, and the
    // jacket in steps of 3.8 MN named its peak of 62.49 MN at the step of 62.30, 270 steps and 6 mm
    // of the control displacement before it.)
    if (peak_pass < 1 || r.ILDCMB != peak_comb || r.ALEVEL > peak_base + 1.0e-4 * std::fabs(peak_base)) {
        peak_base = r.ALEVEL;
        peak_level = r.ALEVEL;
        peak_comb = r.ILDCMB;
        peak_step = r.ISTEPC;
        peak_pass = r.IPASS;
        peak_ctrl = control_displacement();
    }
    peak_level = std::max(peak_level, r.ALEVEL);
    keep_peak();
    // the stiffness measure goes with the stored step too: a restart from it judges its steps as
    // this run goes on to judge them
    // (and whether the spring-back rule reversed this step: swings_back has then just taken the
    // accepted step it started from, which acc_pass still names)
    const bool reversed = back_pass >= 1 && back_pass == acc_pass;
    Glo_KeepStepSecant({sec_comb, sec_ref, step_secant, step_fell, z.ALVMAX, reversed});
    bool stored = false;
    if (store_step(stored) == Flow::Stop) return Flow::Stop;
    // every figure the step printed (reaction sums, interaction values, the control displacement,
    // damping coefficients) is a number, or the run ends here instead of completing
    if (!step_prints_finite(r.IPASS, nonfinite0, lpu, LUNITS.LTO)) return phase_error("NONFINIT");
    {
        int e = 0; // "TermPri" is a word SCySto knows and the structure record is open: it cannot fail
        keep_unshown_row(stored || ZERIN_SERVICE(STEPSV, SCySto)(mstru(), "TermPri", lpu, e) == 1);
    }
    const bool was_near = near_mechanism();
    accepted = true;
    keep_accepted_hinges();
    before_level = acc_level;
    acc_level = r.ALEVEL;
    acc_time = r.TIME;
    acc_csp = z.CSP;
    acc_secant = step_secant;
    acc_fell = step_fell;
    acc_comb = r.ILDCMB;
    acc_step = r.ISTEPC;
    acc_pass = r.IPASS;
    acc_hinges = has_plastic_hinges();
    // a control node takes the run on along the mechanism this step completed: the collapse is at
    // this step, however far the plateau is followed
    if (completes && c.NCNODS > 0) follow_mechanism();
    // a structure that carries a load above its mechanism's (hardening, a new load pattern) is no
    // longer at its collapse, whatever the sign of its tangent there: what the stiffness passed
    // through was a local limit (the example jacket in steps of 3 MN, whose top bay's braces
    // buckled near zero stiffness and whose arc length then carried the load on up a tangent still
    // falling; the run ended at that local limit, 58.37 MN, where the jacket carries 62.7)
    // (along the mechanism the stiffness parameter stays within the bound: large displacements
    // stiffen it by a hair, and the level creeps up by a per cent or so)
    if (mech_pass >= 1 && std::fabs(z.CSP) > kMechanismStiffness &&
        r.ALEVEL > mech_level + kFallen * std::fabs(mech_level)) {
        mech_pass = 0;
        keep_mechanism();
    }
    if (mech_pass >= 1 && mech_comb != r.ILDCMB) {
        mech_pass = 0;
        keep_mechanism();
    }
    track_creep();
    z.LASTPS = r.IPASS;
    if (c.IPRIN2 > 0 && stored) CPULIN(1);
    if (x > 0) {
        tag("F R A C ");
        z.IERRPH = 0;
        ZERIN_SERVICE(STEPSV, FRANEW)(IW, RW, z.IFRFAL, z.IERRPH);
        if (z.IERRPH > 0) return stop(StepEnd::PhaseError);
        if (z.IFRFAL > 0) return fracture_failure();
        if (archck()) return stop(StepEnd::CloseError);
    }
    if (z.IWRUPC > 0 && r.IPASS == z.IWRUPC) {
        ZERIN_SERVICE(STEPSV, WriUpdCoo)(IW, RW, lpu, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
    }
    keep_load_before();
    if (moves_along_mechanism(was_near)) return stop(StepEnd::Completed);
    if (singular && footing) {
        report_collapse(
            {"  Its foundation carries its full capacity and leaves the structure without",
             "  stiffness: an iteration of the step finds a pivot of zero, and the step ends at",
             "  its state before it, in balance within" + ed::I(kBalancePercent, 2) + " % of the load;"});
        return stop(StepEnd::Completed);
    }
    if (singular) {
        report_collapse(
            {"  The step's new plastic hinges leave the structure without stiffness: an iteration",
             "  of the step finds a pivot of zero, and the step ends at its state before it, in",
             "  balance within" + ed::I(kBalancePercent, 2) + " % of the load;"});
        return stop(StepEnd::Completed);
    }
    if (mechanism_at_last_step(false)) return stop(StepEnd::Completed);
    return Flow::Next;
}

// -- D.8: a storing step is stored and printed; otherwise a time-based run gets its summary line --
Flow StepLoop::store_step(bool& STORED) {
    int e = 0; // "File" is a word SCySto knows and the structure record is open: it cannot fail
    STORED = ZERIN_SERVICE(STEPSV, SCySto)(mstru(), "File", lpu, e) == 1;
    if (STORED) {
        PTSTRU(mstru(), key::ITER, z.ITER, lpu, ierr);
        PTSTRU(mstru(), key::DENTSW, c.DENTSW, lpu, ierr);
        tag("STORES");
        z.IERRPH = 0;
        ZERIN_SERVICE(STEPSV, STORES)(IW, RW, z.CSP, r.RLCIT[0], r.PRTVAL, z.IGOVEL, z.IGOVCD, z.IERRPH);
        if (z.IERRPH != 0 || ierr != 0) return stop(StepEnd::PhaseError);
        if (archck()) return stop(StepEnd::CloseError);
        tag("OUTPT1");
        // (the steps of this run, not the passes of the history: a restart's first page is the
        // first of its run, with its banner, and brings the rows of the stored steps before it)
        ZERIN_SERVICE(STEPSV, OUTPT1)(IW, RW, z.TITLE, z.NPASS, z.NPREVT, z.ITER, z.IERRPH);
        if (z.IERRPH != 0) return stop(StepEnd::PhaseError);
        if (archck()) return stop(StepEnd::CloseError);
    } else if (ZERIN_SERVICE(STEPSV, SCySto)(mstru(), "TermPri", lpu, e) == 1 && m.NEWLTY == 1) {
        // a restarted run shows the rows up to its restart step before its first new one
        restart_rows_before_summary(IW, RW, z.TITLE, 72, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
        if (c.IPRIN3 > 0) z.NPREVT = r.NEVENT;
        if (c.IPRIN3 == 0) z.NPREVT = 0;
        const double ctrl = row_control_displacement();
        // the row names its events as a stored step's row does (a pile's soil spring at its pile
        // and layer): a copy is told, the step's own list stays as the step made it
        int ntold = z.NPREVT;
        std::vector<std::int32_t> told = copied_events(ntold);
        if (int e2 = events_in_user_terms(IW, RW, ntold, told.data(), lpu); e2 != 0) {
            z.IERRPH = std::abs(e2);
            return stop(StepEnd::PhaseError);
        }
        const auto prisum = ZERIN_SERVICE(STEPSV, PRISUM);
        prisum(z.TITLE, 72, r.TIME, z.NPASS, m.NEWLTY, r.ALEVEL, z.CSP, ctrl, r.Wi, r.ILDCMB, r.ISTEPC,
               ntold, told.data(), z.IGOVCD, LUNITS.LTO, ierr);
        if (ierr != 0) return stop(StepEnd::CloseError);
    }
    return Flow::Next;
}

// The control displacement a time run's summary row shows: without control nodes what a stored
// step's row shows (the stored control displacement), so that the column does not change with the
// result interval.
double StepLoop::row_control_displacement() {
    int e = 0; // RDITOT is written before the first step: it cannot fail
    const Ref1<const double> u = ar_opt<const double>(IW, RW, "U");
    const int nu = u ? static_cast<int>(ar_len(IW, "U")) : 0;
    return CTRDIS(ar_opt<const std::int32_t>(IW, RW, "MCNODI").data(), ar_opt<const double>(IW, RW, "MCNODR").data(),
                  c.NCNODS, view_head(u, nu), nu, GTTSTR(mstru(), key::RDITOT, lpu, e), lpu);
}

// A time run prints the row of a step on the screen where its result or print interval asks it. The
// run's end names its last accepted step (the time reached), and a run that ends there (a step after
// it refused, a collapse, the step limit, a failure) ends its table with that step's row: with prints
// every 4.0 s a run refused at its fourth step of 0.5 s ended its table at the first step's row,
// 0.5 s, where its end lines said 1.5 s. The row of an accepted step that was not printed is kept
// until the next step is accepted (SHOWN: it was printed).
void StepLoop::keep_unshown_row(bool SHOWN) {
    unshown.kept = !SHOWN && m.NEWLTY == 1;
    if (!unshown.kept) return;
    unshown.ctrl = row_control_displacement();
    unshown.time = r.TIME;
    unshown.level = r.ALEVEL;
    unshown.csp = z.CSP;
    unshown.energy = r.Wi;
    unshown.pass = z.NPASS;
    unshown.comb = r.ILDCMB;
    unshown.step = r.ISTEPC;
    unshown.govcd = z.IGOVCD;
    unshown.nevent = c.IPRIN3 > 0 ? r.NEVENT : 0;
    unshown.events = copied_events(unshown.nevent);
}

// The first N triples of the step's event list (at least one triple, zeros past the list), copied
// for a summary row that tells them in the user's terms; N becomes the count of triples the list
// holds, so that only those are told.
std::vector<std::int32_t> StepLoop::copied_events(int& N) const {
    const Ref1<const std::int32_t> mevent = ar_opt<const std::int32_t>(IW, RW, "MEVENT");
    const std::int64_t words =
        mevent ? std::min<std::int64_t>(3LL * std::max(N, 0), ar_len(IW, "MEVENT")) : 0;
    N = static_cast<int>(words / 3);
    std::vector<std::int32_t> out(3 * static_cast<std::size_t>(std::max(N, 1)), 0);
    for (std::int64_t k = 1; k <= words; ++k) out[static_cast<std::size_t>(k - 1)] = mevent(k);
    return out;
}

// The run ends at its last accepted step: its row is printed on the screen if its intervals did not
// print it (once; the lines that say how the run ends follow it). APART: lines that said why the run
// ended (an error's) stand above it, and an empty line sets the row apart from them.
void StepLoop::show_last_accepted(bool APART) {
    if (!unshown.kept) return;
    unshown.kept = false;
    int e = 0;
    if (APART) unit_write(LUNITS.LTO, "");
    // a restarted run shows the rows up to its restart step before its first new one
    restart_rows_before_summary(IW, RW, z.TITLE, 72, e);
    UnshownRow& w = unshown;
    // its events named as a stored step's row names them (only a bug leaves an event unresolved)
    ZERIN_REQUIRE(events_in_user_terms(IW, RW, w.nevent, w.events.data(), lpu) == 0,
                  "the events of the last accepted step name an element the model does not have");
    ZERIN_SERVICE(STEPSV, PRISUM)(z.TITLE, 72, w.time, w.pass, m.NEWLTY, w.level, w.csp, w.ctrl, w.energy, w.comb,
                                  w.step, w.nevent, w.events.data(), w.govcd, LUNITS.LTO, e);
}

// -- E.1 to E.3: bad-step count, single-step return, bad-step limit --
Flow StepLoop::end_of_pass() {
    if (c.IDYNSW == 0) z.NBADST = unstable_step(z.CSP, r.NNEGPV) ? z.NBADST + 1 : 0;
    if (isngl == 0) return stop(StepEnd::SingleStep);
    if (z.NBADST >= c.NPCOLL) {
        why = kEndUnstable;
        softening_footings_named(IW, RW, r.ILDCMB, peak_comb == r.ILDCMB ? peak_level : acc_level, lpu);
        return stop(StepEnd::Completed);
    }
    return Flow::Next;
}

// -- E.4: the next pass starts with its iteration count and fracture switches --
Flow StepLoop::next_pass() {
    z.IDMPFL = 0;
    if (friter()) return stop(StepEnd::PhaseError);
    x = fracture_sum();
    return Flow::Next;
}

} // namespace

StepServices& step_services() {
    return *STEPSV;
}
void reset_step_services() {
    *STEPSV = program_step_services();
}

bool NTHSTP(int NPASS, int INTERVAL) {
    if (INTERVAL < 1) return false;
    return NPASS == 2 || NPASS % INTERVAL == 0;
}

void FRITER(int& ITMAX, int& NFRACT, int& NEWFRA, int IFRSUM, int ITSAVE, int& ITERSKIP) {
    ITMAX = ITSAVE;
    // The fracture counters stay for the load combination, which starts the release entry the
    // release inserted (a dynamic release has cleared them already).
    if (IFRSUM != 0 && NFRACT != 0 && NEWFRA != 0 && ITSAVE != 0 && NFRACT > 0) {
        ITMAX = 20;
        if (ITERSKIP == 0) ITERSKIP = 9;
    }
}

double CTRDIS(const std::int32_t* MCNODI, const double* MCNODR, int NCNODS, const double* U, int NEQU,
              double NONE, int LPU) {
    if (NCNODS <= 0 || MCNODI == nullptr || MCNODR == nullptr) return NONE;
    bool reported = false;
    auto disp = [&](int i) {
        const int n = MCNODI[2 * i], d = MCNODI[2 * i + 1];
        const long long w = 6LL * (n - 1) + d;
        // Node and dof come from the control-node input: outside U they are reported, not read.
        if (n < 1 || d < 1 || d > 6 || w > NEQU || U == nullptr) {
            if (!reported)
                unit_write(LPU, "  *** WARNING IN CTRDIS ***  control node " + std::to_string(n) + " dof " +
                                    std::to_string(d) + " is outside the displacements; taken as 0");
            reported = true;
            return 0.0;
        }
        return U[w - 1];
    };
    if (NCNODS == 1) return disp(0) * MCNODR[0];
    double swu = 0.0, sw = 0.0;
    for (int i = 0; i < NCNODS; ++i) {
        const double wu = MCNODR[i] * disp(i);
        swu += wu * wu;
        sw += MCNODR[i] * MCNODR[i];
    }
    return sw > 1.0e-35 ? std::sqrt(swu / sw) : NONE;
}

StepEnd ZERSTP(std::int32_t* IW, double* RW, std::int32_t& IOPT) {
    StepLoop L(IW, RW, IOPT, *STEPSV);
    if (L.loop_entry() == Flow::Stop) return L.end;
    for (;;) {
        // B: head of the pass; C: the predictor and the iterations until converged or none left
        Flow f = L.pass_head();
        if (f == Flow::Next) f = L.step_set_up();
        // (a refused step starts again here, from the state of its start)
        for (bool again = true; again;) {
            again = false;
            while (f == Flow::Next && L.left > 0) {
                f = L.iteration_pass();
                if (f == Flow::Next) f = L.convergence();
            }
            if (f == Flow::Stop && L.retry_failed_pass()) {
                f = Flow::Next;
                again = true;
                continue;
            }
            if (f == Flow::Stop) return L.finish();
            // D, E: the end of the step and of the pass (a bifurcation analysis skips both)
            if (f != Flow::NextPass) {
                const Flow e = L.end_of_step();
                if (e == Flow::Retry) {
                    f = Flow::Next;
                    again = true;
                    continue;
                }
                if (e == Flow::Stop || L.end_of_pass() == Flow::Stop) return L.finish();
            }
        }
        if (L.next_pass() == Flow::Stop) return L.finish();
    }
}

} // namespace zerin
