#include "driver/program_services.hpp"

#include "analysis/corotated_frames.hpp"
#include "analysis/event_records.hpp"
#include "analysis/geometry_update.hpp"
#include "analysis/solution_standins.hpp"
#include "analysis/step_close.hpp"
#include "dynamics/dynamics_standins.hpp"
#include "eigen/eigen_standins.hpp"
#include "elements/framework/history_sizes.hpp"
#include "elements/joint/fatigue_joint_standins.hpp"
#include "elements/joint/joint_expansion.hpp"
#include "elements/joint/joint_standins.hpp"
#include "elements/joint/joint_tables.hpp"
#include "loads/sea/fluid_coupling_standins.hpp"
#include "loads/sea/ice_load_sizing.hpp"
#include "loads/sea/load_sizing_standins.hpp"
#include "print/listing_standins.hpp"
#include "print/reactions.hpp"
#include "results/dynamic_result_standins.hpp"
#include "results/global_results.hpp"
#include "results/result_channels.hpp"
#include "results/step_storage.hpp"
#include "results/structure_store.hpp"
#include "solver/node_permutation.hpp"
#include "solver/solver_front.hpp"
#include "workarray/array_dump.hpp"
#include "workarray/work_checks.hpp"
#include "writers/writer_standins.hpp"

namespace zerin {

namespace {

constexpr CountingServices kCountingServices{
    .LOASIZ = standin::LOASIZ,
    .LoaSiz_Wind = standin::LoaSiz_Wind,
    .LoaSiz_Ice = LoaSiz_Ice,
    .LOA_2001 = LOA_2001,
    .DMP_2001 = DMP_2001,
    .CTR_2001 = CTR_2001,
    .LOA_3002 = LOA_3002,
    .ICEres_Zer = ICEres_Zer,
};

// The solver's renumbering with the model phase's copies of the input connectivity.
void optnod(int NNP, int MXELNP, int NLDCS, int NEL, int NLDP, int NCNODS, int NMASS, int* MNPC,
            const int* MPMNPC, int* MSCRA, int& LMSCRA, double* TSCRA, int& LTSCRA, int* MNPEX, int* MXAFNP,
            int* MNELNP, int* MELNP, int* NPSO, int* NBOUN, int* MTCEQ, int* MCNODI, int* MPMASS, int* NDTRAN,
            int* MOPTNP, double* TCOORD, double* CLOADI, double* TNMASS, int LPU, int& IERR,
            const InputConnectivity* PRE) {
    PreExpansionNodes pre;
    if (PRE != nullptr) pre = {PRE->NEL0, PRE->MNPC_0, PRE->MPMNPC_0, PRE->MNELNP_0, PRE->MELNP_0};
    OPTNOD(NNP, MXELNP, NLDCS, NEL, NLDP, NCNODS, NMASS, MNPC, MPMNPC, MSCRA, LMSCRA, TSCRA, LTSCRA, MNPEX,
           MXAFNP, MNELNP, MELNP, NPSO, NBOUN, MTCEQ, MCNODI, MPMASS, NDTRAN, MOPTNP, TCOORD, CLOADI, TNMASS,
           0, LPU, IERR, PRE != nullptr ? &pre : nullptr);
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
    .DynRes_Mult02 = standin::DynRes_Mult02,
    .DynRes_Labels = standin::DynRes_Labels,
    .JNT_Size = JNT_Size,
    .JNT_MkMPs = JNT_MkMPs,
    .JNTEXP = JNTEXP_phase,
    .ProFat_02 = standin::fatigue_joint_step,
    .CSHTOP = standin::fatigue_joint_step,
    .ProFat_CooShe = standin::fatigue_joint_step,
    .COOSHE = standin::fatigue_joint_step,
    .JNT_MkMps02 = standin::fatigue_joint_step,
    .ProFat_04 = standin::fatigue_joint_step,
    .EHSIZE = EHSIZE,
    .EHSECT = EHSECT,
    .EHIPSZ = EHIPSZ,
};

constexpr StepServices kStepServices{
    .LDCOMB = standin::LDCOMB,
    .INIFIN = INIFIN,
    .DYN000 = standin::DYN000,
    .TimDepMat = standin::TimDepMat,
    .Damp00 = standin::Damp00,
    .SCyUpd = standin::SCyUpd,
    .IMPIEQ = standin::IMPIEQ,
    .ARCHCK = ARCHCK,
    .WAKELM = standin::WAKELM,
    .BIFTIM = standin::BIFTIM,
    .EQLMSW = standin::EQLMSW,
    .Dyn720 = standin::Dyn720,
    .Jnt_Class00 = standin::Jnt_Class00,
    .CHKOPT = standin::CHKOPT,
    .Event_Si = standin::Event_Si,
    .ItrCtr = standin::ItrCtr,
    .STIFMA = standin::STIFMA,
    .Linear_Mode = standin::Linear_Mode,
    .BuckMode = standin::BuckMode,
    .EIG_1000 = standin::EIG_1000,
    .BIFURC = standin::BIFURC,
    .LOAD = standin::LOAD,
    .FRSING = standin::FRSING,
    .MSOLSC = MSOLSC,
    .MSOLVE = MSOLVE,
    .Iter_Control = standin::Iter_Control,
    .DFUL = standin::DFUL,
    .SCySto = standin::SCySto,
    .SCyDue = standin::SCyDue,
    .PRIINT = standin::PRIINT,
    .FMINI = standin::FMINI,
    .GEONEW = GEONEW,
    .STRNEW = standin::STRNEW,
    .DTGENC = DTGENC,
    .X_ELEM = standin::X_ELEM,
    .UNBAL = standin::UNBAL,
    .UPTIME = standin::UPTIME,
    .TMPCON = standin::TMPCON,
    .Final_Update = Final_Update,
    .Event_Record00 = Event_Record00,
    .ENG000 = standin::ENG000,
    .DynRes_Reac = DynRes_Reac_Work,
    .WriDynRes3 = standin::WriDynRes3,
    .FSID00 = standin::FSID00,
    .STORES = STORES,
    .OUTPT1 = standin::OUTPT1,
    .PRISUM = standin::PRISUM,
    .FRANEW = standin::FRANEW,
    .WriUpdCoo = standin::WriUpdCoo,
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
    return kStepServices;
}

} // namespace zerin
