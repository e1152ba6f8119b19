#include "driver/program_services.hpp"

#include "analysis/balance_checks.hpp"
#include "analysis/corotated_frames.hpp"
#include "analysis/energy_balance.hpp"
#include "analysis/event_records.hpp"
#include "analysis/event_scaling.hpp"
#include "analysis/fracture_release.hpp"
#include "analysis/fracture_repair.hpp"
#include "analysis/full_increment.hpp"
#include "analysis/geometry_update.hpp"
#include "analysis/iteration_control.hpp"
#include "analysis/load_combination.hpp"
#include "analysis/load_increment.hpp"
#include "analysis/status_update.hpp"
#include "analysis/step_checks.hpp"
#include "analysis/step_close.hpp"
#include "analysis/stiffness_assembly.hpp"
#include "analysis/storing_schedule.hpp"
#include "common/control_blocks.hpp"
#include "dynamics/damper_forces.hpp"
#include "dynamics/damping_matrices.hpp"
#include "dynamics/dynamic_dispatch.hpp"
#include "eigen/buckling.hpp"
#include "eigen/linear_mode.hpp"
#include "eigen/natural_modes.hpp"
#include "elements/beam/beam_element.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "elements/framework/history_sizes.hpp"
#include "elements/joint/edge_tables.hpp"
#include "elements/joint/fatigue_joint.hpp"
#include "elements/joint/joint_classification.hpp"
#include "elements/joint/joint_expansion.hpp"
#include "elements/joint/joint_grout.hpp"
#include "elements/joint/joint_tables.hpp"
#include "elements/joint/shell_expansion.hpp"
#include "elements/joint/weld_lines.hpp"
#include "elements/section/section_geometry.hpp"
#include "foundation/pile_generation.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/environment_combination.hpp"
#include "loads/ice/ice_load_sizing.hpp"
#include "loads/impact/ship_impact.hpp"
#include "loads/sea/external_fluid/fluid_coupling.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/wind/control/controller_restart.hpp"
#include "loads/wind/wind_load_types.hpp"
#include "platform/errors.hpp"
#include "print/reactions.hpp"
#include "print/step_results.hpp"
#include "print/step_summary.hpp"
#include "print/weld_line_file.hpp"
#include "results/dynamic_series.hpp"
#include "results/global_results.hpp"
#include "results/result_channels.hpp"
#include "results/step_storage.hpp"
#include "results/structure_store.hpp"
#include "solver/node_permutation.hpp"
#include "solver/solver_front.hpp"
#include "submodel/submodel_beam.hpp"
#include "submodel/submodel_records.hpp"
#include "submodel/submodel_setup.hpp"
#include "workarray/array_access.hpp"
#include "workarray/array_dump.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"
#include "workarray/workarray_value_keys.hpp"
#include "writers/load_records.hpp"
#include "writers/riser_coordinates.hpp"
#include "writers/updated_coordinates.hpp"

namespace zerin {

namespace {

constexpr CountingServices kCountingServices{
    .LOASIZ = LOASIZ,
    .LoaSiz_Wind = LoaSiz_Wind,
    .LoaSiz_Ice = LoaSiz_Ice,
    .LOA_2001 = LOA_2001,
    .DMP_2001 = DMP_2001,
    .CTR_2001 = CTR_2001,
    .LOA_3002 = LOA_3002,
    .ICEres_Zer = ICEres_Zer,
};

// The solver's renumbering with the model phase's copies of the input connectivity.
void optnod(const RenumberCounts& N, const RenumberArrays& A, int* MSCRA, int& LMSCRA, double* TSCRA,
            int& LTSCRA, int* MOPTNP, int LPU, int& IERR, const InputConnectivity* PRE) {
    PreExpansionNodes pre;
    if (PRE != nullptr) pre = {PRE->NEL0, PRE->MNPC_0, PRE->MPMNPC_0, PRE->MNELNP_0, PRE->MELNP_0};
    OPTNOD(N, A, MSCRA, LMSCRA, TSCRA, LTSCRA, MOPTNP, LPU, IERR, PRE != nullptr ? &pre : nullptr);
}

constexpr ModelPhaseServices kPhaseServices{
    .OPTNOD = optnod,
    .RENNOD = RENNOD,
    .RENARR = RENARR,
    .RENCON = RENCON,
    .Reac_Nodes = Reac_Nodes,
    .Mk_MpEres = Mk_MpEres,
    .Mk_ICERES = Mk_ICERES,
    .Mk_ICNRES = Mk_ICNRES,
    .Mk_ICIRES = Mk_ICIRES,
    .DynRes_Mult02 = DynRes_Mult02,
    .DynRes_Labels = DynRes_Labels,
    .JNT_Size = JNT_Size,
    .JNT_MkMPs = JNT_MkMPs,
    .JNTEXP = JNTEXP_phase,
    .UPKEY2 = UPKEY2_phase,
    .EXPADA = EXPADA_phase,
    .Jnt_Grout00 = Jnt_Grout00_phase,
    .PILEMAN = PILEMAN_phase,
    .Pile_Nodes = Pile_Nodes_phase,
    .PROVRK = PROVRK_phase,
    .VRKPAR = VRKPAR_phase,
    .VRK000 = VRK000_phase,
    .ProFat_02 = fatigue_step_ProFat_02,
    .CSHTOP = fatigue_step_CSHTOP,
    .ProFat_CooShe = fatigue_step_ProFat_CooShe,
    .COOSHE = fatigue_step_COOSHE,
    .JNT_MkMps02 = fatigue_step_JNT_MkMps02,
    .ProFat_04 = fatigue_step_ProFat_04,
    .MOD_4010 = MOD_4010,
    .MOD_4030 = MOD_4030,
    .EHSIZE = EHSIZE,
    .EHSECT = EHSECT,
    .EHIPSZ = EHIPSZ,
    .GEODIM = GEODIM,
};

// -- the step loop's entries whose routines take longer lists: thin adapters --

std::int32_t* mstru_required(std::int32_t* IW) {
    return ar_ref<std::int32_t>(IW, nullptr, "MSTRU").data();
}

// The step's big load step, the turbine controllers' state, the classified joint springs, the
// members' shares of the load vector and the dampers go with its restart data: a restart from it
// goes on with them as they stood.
void stores(std::int32_t* IW, double* RW, double CSP, double ENRGY1, double TOL, int IGOVEL, int IGOVCD,
            int& IERR) {
    keep_big_step(IW, RW);
    keep_controller_state(IW, RW);
    keep_joint_state(IW, RW);
    keep_load_shares(IW, RW);
    keep_member_state_loads(IW, RW);
    keep_damper_state(IW, RW);
    STORES(IW, RW, CSP, ENRGY1, TOL, IGOVEL, IGOVCD, IERR);
}

// A model without elements has no load step to take: the history is used up at once.
void ldcomb(std::int32_t* IW, double* RW, int& LCPHAS, int& NPREVT, int& IERR) {
    if (SIZCTL.NEL <= 0) {
        RUNSTA.LDACT = 0;
        return;
    }
    LDCOMB(IW, RW, ZERSTA->W0, LCPHAS, NPREVT, LUNITS.LPU, IERR, Load_Damp);
    RUNSTA.RLCIT[0] = ZERSTA->W0;
}
// The time-dependent materials with the element count that bounds their force references.
void timdepmat01(int NMA, const int* MATYP, double* TMAPA, int MXMAPR, int NTHIST, const double* TIMHST,
                 int MXTHST, const int* MPEVEC, const double* TFLE, double TIME, int LPU, int& IERR) {
    TimDepMat01(NMA, MATYP, TMAPA, MXMAPR, NTHIST, TIMHST, MXTHST, MPEVEC, TFLE, SIZCTL.NEL, TIME, LPU, IERR);
}
void timdepmat(std::int32_t* IW, double* RW, double TIME, int LPU, int& IERR) {
    TimDepMat(IW, RW, TIME, LPU, IERR, timdepmat01);
}
void scyupd(std::int32_t* MSTRU, int, int LPU, int& IERR, double TIME, double TDELTA) {
    SCyUpd(MSTRU, RUNSTA.LSTSTO, LPU, IERR, TIME, TDELTA);
}
void impieq(std::int32_t* IW, double* RW, int& IMPEQ, int LPU, int& IERR) {
    IMPIEQ(ar_ref<const std::int32_t>(IW, RW, "MIMPCT").data(),
           ar_ref<const std::int32_t>(IW, RW, "MNPC").data(),
           ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data(),
           ar_ref<const std::int32_t>(IW, RW, "MEQN").data(), IMPEQ, LPU, IERR);
}
void wakelm(std::int32_t* IW, double* RW, int NEL, int ILDCMB, int NEWLTY, double TIME, int LPU, int& IERR) {
    if (NEL <= 0) return;
    WAKELM(ar_ref<std::int32_t>(IW, RW, "MELACT").data(), NEL, ILDCMB, NEWLTY, TIME, LPU, IERR);
}
void biftim(int ILDCMB, double TIME, int& IBIFLC, int& IBIFUR, int& IDYNSW) {
    BIFTIM(ILDCMB, TIME, IBIFLC, IBIFUR, IDYNSW);
}
void eqlmsw(std::int32_t* IW, int ILDCMB, double TIME, int LPU, int& IERR) {
    EQLMSW(ILDCMB, TIME, mstru_required(IW), LPU, IERR);
}
void chkopt(std::int32_t* IW, int LPU, int& IERR) {
    CHKOPT(mstru_required(IW), LPU, IERR);
}
void event_si(std::int32_t* IW, double* RW, int& NEVENT, double TIME, int LPU, int& IERR) {
    Event_Si(IW, RW, NEVENT, TIME, LPU, IERR, Si_Log_Event);
}
void frsing(std::int32_t* IW, double* RW, int ISOLVR, int LPU, int& IERR) {
    const SizCtl& c = SIZCTL;
    if (c.NEL <= 0 || c.NEQ <= 0) return;
    auto iv = [&](const char* n) { return ar_ref<const std::int32_t>(IW, RW, n).data(); };
    auto rv = [&](const char* n) { return ar_ref<double>(IW, RW, n).data(); };
    FRSING({.NNP = c.NNP,
            .MFRACT = iv("MFRACT"),
            .MELNP = iv("MELNP"),
            .MNELNP = iv("MNELNP"),
            .MXELNP = c.MXELNP,
            .MNPEX = iv("MNPEX"),
            .MADOF = iv("MADOF"),
            .MEQN = iv("MEQN"),
            .NBOUN = iv("NBOUN"),
            .MSOL = iv("MSOL")},
           {.TK = rv("TK"),
            .DR = rv("DR"),
            .DR2 = rv("DR2"),
            .R = rv("R"),
            .DRNO = rv("DRNO"),
            .RNO = rv("RNO"),
            .REAC = rv("REAC"),
            .DREAC = rv("DREAC")},
           ISOLVR, LPU, IERR);
}
// True when the step's increment is a prescribed motion alone: prescribed dofs, and no nodal,
// distributed, pressure or impact load increment in the step's blocks (a time-based step is never
// taken as one: its environmental loads are formed elsewhere).
bool motion_alone(std::int32_t* IW, double* RW) {
    const SizCtl& c = SIZCTL;
    int e = 0;
    if (MAXDIM.NEWLTY == 1 || GTSTRU(mstru_required(IW), key::NPDOF, LUNITS.LPU, e) <= 0 || e != 0)
        return false;
    auto zero = [&](const char* name, std::int64_t n) {
        const Ref1<const double> v = ar_opt<const double>(IW, RW, name);
        for (std::int64_t i = 1; v && i <= std::min<std::int64_t>(n, ar_len(IW, name)); ++i)
            if (v(i) != 0.0) return false;
        return true;
    };
    return zero("CLOADI", 6LL * c.NNP) && zero("DLOADI", 6LL * c.NEL) && zero("PRESSI", c.NEL) &&
           zero("TIMPCT", 1);
}

// The limit of the arc length's accumulated correction of a step, in load increments of the
// load-step row DP (0: none): the named limit ARCLIM; in a static step whose predictor finds the
// stiffness parameter at the post-collapse bound or below, the level increment the head allows such a
// step (STPMAX), which the predictor's scaling keeps to and the iterations would otherwise pass (a
// step repeated after an elastic unloading went 0.91 levels past a limit of 0.5 by its correction
// alone); and a step started again shorter after a refusal takes that share of it (of a whole
// increment without a limit). Neither binds a step down the falling branch of yielded shell
// sub-models (FALLSUB): there the sub-model's tangent stays positive, its predictor raises the level
// and the correction must take it down by more than the head's limit (a cantilever's step of 2
// levels asked -1.06 levels against a limit of 1.0, and the iterations held at the limit ran away).
double arc_correction_limit(double DP) {
    const SizCtl& c = SIZCTL;
    double limit = ZERSTA->ARCLIM > 1.0e-6 ? ZERSTA->ARCLIM : 0.0;
    if (ZERSTA->FALLSUB) return limit;
    const auto hold = [&](double l) {
        if (limit <= 1.0e-6 || l < limit) limit = l;
    };
    if (c.IDYNSW == 0 && std::fabs(ZERSTA->CSPPRD) <= kPostCollapseStiffness && c.STPMAX > 0.0 &&
        c.STPMAX < std::fabs(DP))
        hold(c.STPMAX / std::fabs(DP));
    if (ZERSTA->STPCUT < 1.0) limit = ZERSTA->STPCUT * (limit > 1.0e-6 ? limit : 1.0);
    return limit;
}

// True when the step's predictor was cut to its entry's maximum load level (the entry ends with
// the step): the level asked is where the combination ends, and the step is iterated at that level.
// The arc length would move the level by its own correction, ending the combination short of (or
// past) the level asked, and a restart from the step would take a further step the run never took.
bool held_at_end_level() {
    return ZERSTA->IGOVCD == kScaleLoadLevel && SIZCTL.IDYNSW == 0;
}

void iter_control(std::string_view STAGE, std::int32_t* IW, double* RW, int ITER, double CSP, int& ITSTOP,
                  int LPU, int& IERR) {
    SizCtl& c = SIZCTL;
    RunSta& r = RUNSTA;
    std::int32_t* mstru = mstru_required(IW);
    int iterskip = GTSTRU(mstru, key::ITERSKIP, LPU);
    // a step started again shorter after a refusal crosses the limit point its start lies at: its
    // iterations go on when the tangent's negative pivots change (state 1), as ITERSKIP's digit 1 asks
    if (ZERSTA->STPCUT < 1.0) {
        bool one = false;
        for (int n = iterskip; n > 0; n /= 10) one = one || n % 10 == 1;
        if (!one) iterskip = iterskip * 10 + 1;
    }
    const int nwevec = GTSTRU(mstru, key::NWEVEC, LPU);
    const Ref1<const double> mloadr = ar_ref<const double>(IW, RW, "MLOADR");
    const double dp = c.ILDROW >= 1 ? mloadr(5 * (c.ILDROW - 1) + 1) : 0.0;
    // A model whose dofs are all fixed has no equations: its vectors may be absent.
    auto rv = [&](const char* n) { return ar_opt<double>(IW, RW, n).data(); };
    int state = 0;
    double lotest = 0.0;
    // A step driven by a prescribed motion alone is controlled by that motion: the arc length would
    // only move its load level off the asked motion (a combination ending short of its target). A
    // step cut to its entry's end level is held at that level in the same way, and so is a step whose
    // tangent stiffened beyond what the arc length can follow (StepLoop::arc_stiffening_held).
    const bool held = ZERSTA->ARCHLD || held_at_end_level();
    const int iarcbc = c.IARCBC == 1 && ITER > 0 && (held || motion_alone(IW, RW)) ? 0 : c.IARCBC;
    const IterLimits limits{.ITERSKIP = iterskip,
                            .ITMAX = c.ITMAX,
                            .ITER = ITER,
                            .IARCBC = iarcbc,
                            .ITKDS = r.NNEGPV,
                            .ITKDSO = r.NNEGPR,
                            .IDYNSW = c.IDYNSW,
                            .CSTF = CSP,
                            .CSTF0 = ZERSTA->CSPPRD,
                            .CSTFU = c.CSTFSB,
                            .CMIN = c.CMIN,
                            .CMINEG = c.CMINEG,
                            .CNEG = c.CNEG,
                            .DRMIN = r.RDITOT,
                            .DP = dp,
                            .NEQ = c.NEQ,
                            .ISTEPC = r.ISTEPC,
                            .NWEVEC = nwevec,
                            .ARCLIM = arc_correction_limit(dp)};
    IterOutcome outcome{.ISTAT = ITSTOP,
                        .ISTATE = state,
                        .DITEST = r.RESNRM,
                        .LOTEST = lotest,
                        .DRMIN0 = r.SCLITR,
                        .TLCMX = r.ALEVEL,
                        .DINRM1 = r.RLCIT[2],
                        .LONRM1 = r.RLCIT[3],
                        .SLAMIT = r.SLAMIT,
                        .ARCRED = r.RITCTL};
    // Rotations and moments weighed by the structure's length, as the out-of-balance measures weigh
    // moments: the norms and the arc length do not depend on the model's units.
    const BalanceWeights weights = balance_weights(IW, RW);
    const double* eqw =
        c.NEQ > 0 && weights.eq.size() >= static_cast<std::size_t>(c.NEQ) ? weights.eq.data() : nullptr;
    const IterVectors vectors{.DR = rv("DR"),
                              .DR2 = rv("DR2"),
                              .R = rv("R"),
                              .RDIINC = rv("RDIINC"),
                              .RLOINC = rv("RLOINC"),
                              .RDITRY = rv("RDITRY"),
                              .RNO = rv("RNO"),
                              .RNOINC = rv("RNOINC"),
                              .DQL = ar_opt<double>(IW, RW, "DQL").data(),
                              .DRNO = rv("DRNO"),
                              .EQW = eqw};
    Iter_Control(STAGE, limits, outcome, vectors, LPU, IERR);
    ZERSTA->ITSTAT = state;
    ZERSTA->LOTEST = lotest;
    // The prescribed dofs of an iteration move with its arc-length correction of the load level.
    if (IERR == 0 && ITER > 0 && ITSTOP != -3)
        arc_prescribed_increments(IW, RW, r.RITCTL * r.SCLITR, LPU, IERR);
    // An iteration ended here has already moved the load vector and level by its correction; no
    // update of this pass adds it to the load totals, which the next steps and the base shear read.
    if (IERR == 0 && ITER > 0 && ITSTOP == -3 && state != kArcBeyond && r.RITCTL != 0.0)
        book_load_correction(IW, RW, r.RITCTL * r.SCLITR);
}
void x_elem(std::int32_t* IW, double* RW, int& NEVENT, int ITER, int LPU, int& IERR) {
    if (SIZCTL.NEL <= 0) return;
    X_ELEM(IW, RW, NEVENT, ar_ref<std::int32_t>(IW, RW, "MEVENT").data(), RUNSTA.RDITOT, ITER, LPU, IERR);
}
void uptime(double& TIME, double TDELTA, double ALEVEL, int IDYNSW, int NEWLTY, int, int, int, int, int&) {
    UPTIME(TIME, TDELTA, ALEVEL, IDYNSW, NEWLTY);
}
void tmpcon(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    TMPCON(ar_ref<std::int32_t>(IW, RW, "MLOADI").data(), ar_ref<double>(IW, RW, "MLOADR").data(),
           SIZCTL.NLOADS, RUNSTA.NSTROW, SIZCTL.ILDROW, MAXDIM.MXLDS, ZERSTA->ITLOCO, LPU, IERR);
}

// The step results print asks the print schedule through the step loop's own schedule routine.
void outpt1_step(std::int32_t* IW, double* RW, const std::string* TITLE, int NPASS, int& NPREVT, int ITER,
                 int& IERRPH) {
    OUTPT1(IW, RW, TITLE, 72, NPASS, NPREVT, ITER, IERRPH, ZERIN_SERVICE(step_services(), SCyDue));
}

constexpr StepServices kStepServices{
    .LDCOMB = ldcomb,
    .INIFIN = INIFIN,
    .DYN000 = DYN000,
    .TimDepMat = timdepmat,
    .Damp00 = Damp00,
    .SCyUpd = scyupd,
    .IMPIEQ = impieq,
    .ARCHCK = ARCHCK,
    .WAKELM = wakelm,
    .BIFTIM = biftim,
    .EQLMSW = eqlmsw,
    .Dyn720 = Dyn720,
    .Jnt_Class00 = Jnt_Class00,
    .CHKOPT = chkopt,
    .Event_Si = event_si,
    .ItrCtr = ItrCtr,
    .STIFMA = STIFMA,
    .Linear_Mode = Linear_Mode,
    .BuckMode = BuckMode,
    .EIG_1000 = EIG_1000,
    .BIFURC = BIFURC,
    .LOAD = LOAD,
    .FRSING = frsing,
    .MSOLSC = MSOLSC,
    .MSOLVE = MSOLVE,
    .Iter_Control = iter_control,
    .DFUL = DFUL,
    .SCySto = SCySto,
    .SCyDue = SCyDue,
    .PRIINT = PRIINT,
    .FMINI = FMINI,
    .GEONEW = GEONEW,
    .STRNEW = STRNEW,
    .STRFRA = STRFRA,
    .DTGENC = DTGENC,
    .X_ELEM = x_elem,
    .UNBAL = UNBAL,
    .UPTIME = uptime,
    .TMPCON = tmpcon,
    .Final_Update = Final_Update,
    .Event_Record00 = Event_Record00,
    .ENG000 = ENG000,
    .DynRes_Reac = DynRes_Reac_Work,
    .WriDynRes3 = WriDynRes3_Work,
    .FSID00 = fsi_step_output,
    .STORES = stores,
    .OUTPT1 = outpt1_step,
    .PRISUM = PRISUM,
    .FRANEW = FRANEW,
    .WriUpdCoo = WriUpdCoo,
    .ARDUMP = ARDUMP,
    .ArWrit_Info2 = ArWrit_Info2,
};

} // namespace

const CountingServices& program_counting_services() {
    return kCountingServices;
}

const ModelPhaseServices& program_phase_services() {
    return kPhaseServices;
}

const StepServices& program_step_services() {
    // the eigen analyses reach the writers above their layer through their service tables
    if (BUCKSV.WriUpdCoo == nullptr) BUCKSV.WriUpdCoo = WriUpdCoo;
    if (BUCKSV.ZWRNLO == nullptr) BUCKSV.ZWRNLO = ZWRNLO;
    if (LINSV.WldLin00 == nullptr) LINSV.WldLin00 = WldLin00;
    // the beam with a shell sub-model reaches the sub-model program above the element layer
    if (SUBBSV.VRK100 == nullptr) SUBBSV.VRK100 = VRK100;
    // and the element dispatcher's refresh of every family's positions after a sub-model beam's word
    if (SUBBSV.X_Pointers == nullptr) SUBBSV.X_Pointers = X_Pointers;
    return kStepServices;
}

} // namespace zerin
