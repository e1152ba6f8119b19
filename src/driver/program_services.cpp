#include "driver/program_services.hpp"

#include "analysis/solution_standins.hpp"
#include "dynamics/dynamics_standins.hpp"
#include "eigen/eigen_standins.hpp"
#include "elements/joint/joint_standins.hpp"
#include "loads/sea/fluid_coupling_standins.hpp"
#include "loads/sea/ice_load_sizing.hpp"
#include "loads/sea/load_sizing_standins.hpp"
#include "print/listing_standins.hpp"
#include "results/result_channel_standins.hpp"
#include "results/result_storage_standins.hpp"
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
    .LOA_2001 = standin::LOA_2001,
    .DMP_2001 = standin::DMP_2001,
    .CTR_2001 = standin::CTR_2001,
    .LOA_3002 = standin::LOA_3002,
    .ICEres_Zer = standin::ICEres_Zer,
};

constexpr StepServices kStepServices{
    .LDCOMB = standin::LDCOMB,
    .INIFIN = standin::INIFIN,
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
    .GEONEW = standin::GEONEW,
    .STRNEW = standin::STRNEW,
    .DTGENC = standin::DTGENC,
    .X_ELEM = standin::X_ELEM,
    .UNBAL = standin::UNBAL,
    .UPTIME = standin::UPTIME,
    .TMPCON = standin::TMPCON,
    .Final_Update = standin::Final_Update,
    .Event_Record00 = standin::Event_Record00,
    .ENG000 = standin::ENG000,
    .DynRes_Reac = standin::DynRes_Reac,
    .WriDynRes3 = standin::WriDynRes3,
    .FSID00 = standin::FSID00,
    .STORES = standin::STORES,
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

const StepServices& program_step_services() {
    return kStepServices;
}

} // namespace zerin
