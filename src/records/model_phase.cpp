#include "records/model_phase.hpp"

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "input/counting.hpp"
#include "input/record_sizing.hpp"
#include "model/combined_loads.hpp"
#include "model/element_division.hpp"
#include "model/general_matrix.hpp"
#include "model/mass_records.hpp"
#include "model/model_checks.hpp"
#include "model/node_element_lists.hpp"
#include "model/sesam_structure.hpp"
#include "model/surface_geometry_standins.hpp"
#include "model/zef_element_data.hpp"
#include "model/zef_structure.hpp"
#include "platform/errors.hpp"
#include "records/linear_dependency.hpp"
#include "records/record_standins.hpp"
#include "records/structure_stage.hpp"
#include "records/unit_detection.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zerin {

// -- the phase's view of the work space --

std::int32_t* ModelPhase::mstru() const {
    int e = 0;
    const int p = ARGTIP(IW, "MSTRU", 0, e);
    return p > 0 && e == 0 ? IW + (p - 1) : nullptr;
}

int ModelPhase::geti(std::string_view NAME) const {
    std::int32_t* s = mstru();
    int e = 0;
    return s != nullptr ? GTSTRU(s, NAME, LPU, e) : 0;
}

void ModelPhase::puti(std::string_view NAME, int V) {
    std::int32_t* s = mstru();
    int e = 0;
    if (s != nullptr) PTSTRU(s, NAME, V, LPU, e);
    if (s == nullptr || e != 0) IERR = -1;
}

double ModelPhase::getr(std::string_view NAME) const {
    std::int32_t* s = mstru();
    int e = 0;
    return s != nullptr ? GTTSTR(s, NAME, LPU, e) : 0.0;
}

void ModelPhase::putr(std::string_view NAME, double V) {
    std::int32_t* s = mstru();
    int e = 0;
    if (s != nullptr) PTTSTR(s, NAME, V, LPU, e);
    if (s == nullptr || e != 0) IERR = -1;
}

int ModelPhase::nocc(std::string_view KEYWORD) const {
    int e = 0;
    const int n = GTNOCC(KEYWORD, IDNOCC, LPU, e);
    return e == 0 ? n : 0;
}

std::int32_t* ModelPhase::ia(std::string_view NAME) {
    int e = 0;
    const int p = ARGTIP(IW, NAME, LPU, e);
    if (p < 1 || e != 0) {
        IERR = -1;
        return nullptr;
    }
    return IW + (p - 1);
}

double* ModelPhase::ra(std::string_view NAME) {
    int e = 0;
    const int p = ARGTIP(IW, NAME, LPU, e);
    if (p < 1 || e != 0) {
        IERR = -1;
        return nullptr;
    }
    return RW + (p - 1);
}

namespace {

// -- adapters of the program's routines: each finds its arrays and counts and calls the routine --

void a_DSHKEY(ModelPhase& M) {
    // DSHKEY adds to the counts of the control block; the phase wants the additions alone
    const SizCtl keep = SIZCTL;
    SIZCTL.NNP = SIZCTL.NEL = SIZCTL.NBEAM = SIZCTL.NMA = 0;
    DSHKEY(M.IDFRST, M.IDLAST, M.RW, M.LPU, M.IERR);
    M.NDINP = SIZCTL.NNP;
    M.NDIEL = SIZCTL.NEL;
    M.NDIMA = SIZCTL.NMA;
    SIZCTL = keep;
}

void a_ZEFSTR(ModelPhase& M) {
    std::int32_t* s = M.mstru();
    if (s == nullptr) {
        M.IERR = -1;
        return;
    }
    ZEFSTR(M.IW, M.RW, M.IDFRST, M.IDLAST, M.RW, s, 0, M.LPU, M.IERR);
}

void a_PROAMD(ModelPhase& M) {
    const std::int32_t *mexmat = M.ia("MEXMAT"), *matyp = M.ia("MATYP");
    std::int32_t* mptamd = M.ia("MPTAMD");
    double *tmapa = M.ra("TMAPA"), *tamd = M.ra("TAMD");
    if (M.IERR != 0) return;
    PROAMD(M.geti("NAMD"), M.store(), M.geti("NEL70"), M.NMAINP, mexmat, matyp, MAXDIM.MXCATP, MAXDIM.MXMAPR,
           mptamd, tmapa, tamd, M.LPU, M.IERR);
}

void a_SURCPY(ModelPhase& M) {
    const std::int32_t* meltyp = M.ia("MELTYP");
    const double* surloa = M.ra("SURLOA");
    double* disloa = M.ra("DISLOA");
    if (M.IERR != 0) return;
    SURCPY(M.geti("NELLOA"), M.geti("NLDCS"), meltyp, surloa, disloa, M.LPU, M.IERR);
}

void a_Pro_CombLoad(ModelPhase& M) {
    int nldcs = M.geti("NLDCS"); // a copy: the combinations come back in it only
    Pro_CombLoad(M.store(), M.IW, M.RW, nldcs, M.geti("NELLOA"), M.geti("NNPLOA"), 1, M.LPU, M.IERR);
}

void a_MKNMAS(ModelPhase& M) {
    const double* tnmass = M.ra("TNMASS");
    std::int32_t* mpmass = M.ia("MPMASS");
    if (M.IERR != 0) return;
    int nmasnd = 0;
    MKNMAS(tnmass, M.geti("NNP"), mpmass, nmasnd);
}

void a_REDSES(ModelPhase& M) {
    int nmasnd = 0;
    REDSES(M.IW, M.RW, M.store(), M.NDINP, M.NDIEL, M.NDIMA, nmasnd, M.LPU, M.IERR);
}

void a_MKELNP(ModelPhase& M) {
    const bool copies = M.ELNP0;
    const int nelzon = copies ? M.geti("NELZON") : 0, nnpzon = copies ? M.geti("NNPZON") : 0;
    const std::int32_t *mnpc = M.ia(copies ? "MNPC_0" : "MNPC"),
                       *mpmnpc = M.ia(copies ? "MPMNPC_0" : "MPMNPC");
    std::int32_t *mnelnp = M.ia(copies ? "MNELNP_0" : "MNELNP"), *melnp = M.ia(copies ? "MELNP_0" : "MELNP");
    const std::int32_t *melex = M.ia("MELEX"), *mnpex = M.ia("MNPEX");
    if (M.IERR != 0) return;
    MKELNP(mnpc, mpmnpc, M.NELINP + nelzon, M.NNPINP + nnpzon, SIZCTL.MXELNP, mnelnp, melnp, melex, mnpex,
           -M.LPU, M.IERR);
}

void a_SPGBOU(ModelPhase& M) {
    const std::int32_t *meltyp = M.ia("MELTYP"), *mnpc = M.ia("MNPC"), *mpmnpc = M.ia("MPMNPC");
    std::int32_t* nboun = M.ia("NBOUN");
    if (M.IERR != 0) return;
    SPGBOU(M.geti("NEL"), meltyp, mnpc, mpmnpc, nboun);
}

void a_UNILEN(ModelPhase& M) {
    const double* tcrgeo = M.ra("TCRGEO");
    const std::int32_t* mgetyp = M.ia("MGETYP");
    if (M.IERR != 0) return;
    M.UNITLN = UNILEN(M.geti("NGE"), MAXDIM.MXGEPR, tcrgeo, mgetyp, M.LPU, M.IERR);
}

void a_UNIFOR(ModelPhase& M) {
    const double* tmapa = M.ra("TMAPA");
    const std::int32_t* matyp = M.ia("MATYP");
    if (M.IERR != 0) return;
    M.UNITFR = UNIFOR(M.NMAINP, MAXDIM.MXMAPR, tmapa, matyp, M.UNITLN, M.LPU, M.IERR);
}

void a_ELMX2I(ModelPhase& M) {
    std::int32_t *melmat = M.ia("MELMAT"), *melgeo = M.ia("MELGEO"), *melecc = M.ia("MELECC");
    const std::int32_t *mexmat = M.ia("MEXMAT"), *mexgeo = M.ia("MEXGEO"), *mexecc = M.ia("MEXECC"),
                       *melex = M.ia("MELEX"), *mpmnpc = M.ia("MPMNPC");
    if (M.IERR != 0) return;
    ELMX2I(melmat, mexmat, melgeo, mexgeo, melecc, mexecc, melex, mpmnpc, M.geti("NWMNPC"), M.NMAINP,
           M.NGEINP, M.NECINP, M.geti("NEL"), M.LPU, M.IERR);
}

void a_ZEFFIX(ModelPhase& M) {
    const std::int32_t *melex = M.ia("MELEX"), *mpmnpc = M.ia("MPMNPC"), *meltyp = M.ia("MELTYP");
    std::int32_t* melfix = M.ia("MELFIX");
    if (M.IERR != 0) return;
    ZEFFIX(M.store(), M.geti("NWMNPC"), M.geti("NEL"), melex, mpmnpc, meltyp, melfix, M.LPU, M.IERR);
}

void a_CHKNOD(ModelPhase& M) {
    CHKNOD(M.IW, M.RW, M.NNPINP, M.LPU, M.IERR);
}
void a_CHKELM(ModelPhase& M) {
    CHKELM(M.IW, M.RW, M.NELINP, M.geti("NTRANS"), M.LPU, M.IERR);
}
void a_CHKGEO(ModelPhase& M) {
    CHKGEO(M.IW, M.RW, M.geti("NGE"), 1, M.LPU, M.IERR);
}
void a_CHKEL2(ModelPhase& M) {
    CHKEL2(M.IW, M.RW, M.LPU, M.IERR);
}

void a_ENDTIM(ModelPhase& M) {
    int e = 0;
    const int p = ARGTIP(M.IW, "CTRLOA", 0, e);
    double end = 0.0;
    if (p > 0 && e == 0) {
        const int rows = DMSNAT(M.IW, "CTRLOA", 1) / 10;
        end = ENDTIM(M.RW + (p - 1), rows);
    }
    M.putr("EndTime", end);
}

void a_ZEFIMP(ModelPhase& M) {
    std::int32_t *meximp = M.ia("MEXIMP"), *mimpty = M.ia("MIMPTY"), *melimp = M.ia("MELIMP");
    const std::int32_t* melex = M.ia("MELEX");
    double* timper = M.ra("TIMPER");
    if (M.IERR != 0) return;
    ZEFIMP(M.store(), M.geti("NIMPG"), meximp, mimpty, timper, melex, melimp, M.geti("NEL"), M.LPU, M.IERR);
}

void a_Inp_LinDep(ModelPhase& M) {
    const int nldp = M.geti("NLDP"), nceq = M.geti("NCEQ");
    if (nceq == 0 || nldp < 1) return;
    const std::int32_t *mnpex = M.ia("MNPEX"), *melex = M.ia("MELEX");
    std::int32_t *mtceq = M.ia("MTCEQ"), *nboun = M.ia("NBOUN");
    if (M.IERR != 0) return;
    Inp_LinDep(M.RW, M.IDFRST, M.IDLAST, nceq, nldp, M.NNPINP, M.NELINP, mnpex, melex, mtceq, nboun, M.LPU,
               M.IERR);
}

void a_Inp_NonStru(ModelPhase& M) {
    const std::int32_t* melex = M.ia("MELEX");
    std::int32_t* melpas = M.ia("MELPAS");
    if (M.IERR != 0) return;
    Inp_NonStru(M.RW, M.IDFRST, M.IDLAST, M.NELINP, melex, melpas, SIZCTL.NPASS, M.LPU, M.IERR);
}

void a_ZONPRP(ModelPhase& M) {
    const std::int32_t* mparnt = M.ia("MPARNT");
    const int nel = M.geti("NEL");
    if (!M.ZONMG) {
        std::int32_t* melmod = M.ia("MELMOD");
        if (M.IERR == 0) ZONPRP(nel, mparnt, melmod, M.LPU, M.IERR);
        return;
    }
    std::int32_t *melmat = M.ia("MELMAT"), *melgeo = M.ia("MELGEO");
    if (M.IERR != 0) return;
    ZONPRP(nel, mparnt, melmat, M.LPU, M.IERR);
    ZONPRP(nel, mparnt, melgeo, M.LPU, M.IERR);
}

void a_ZEFSUR(ModelPhase& M) {
    const std::int32_t* mexgeo = M.ia("MEXGEO");
    std::int32_t* msutyp = M.ia("MSUTYP");
    double* tsugeo = M.ra("TSUGEO");
    if (M.IERR != 0) return;
    standin::ZEFSUR(M.store(), M.geti("NGE"), MAXDIM.MXGEPR, mexgeo, msutyp, tsugeo, M.LPU, M.IERR);
}

void a_MOD_0021(ModelPhase& M) {
    const int nldp = M.geti("NLDP");
    if (nldp < 1) return;
    const std::int32_t *mtceq = M.ia("MTCEQ"), *mnpex = M.ia("MNPEX"), *melex = M.ia("MELEX"),
                       *mnpc = M.ia("MNPC"), *mpmnpc = M.ia("MPMNPC"), *nboun = M.ia("NBOUN");
    if (M.IERR != 0) return;
    MOD_0021(nldp, mtceq, mnpex, melex, mnpc, mpmnpc, nboun, M.LPU, M.IERR);
}

std::vector<InpproService> program_routines() {
    return {{"DSHKEY", a_DSHKEY},
            {"ZEFSTR", a_ZEFSTR},
            {"PROAMD", a_PROAMD},
            {"SURCPY", a_SURCPY},
            {"Pro_CombLoad", a_Pro_CombLoad},
            {"MKNMAS", a_MKNMAS},
            {"REDSES", a_REDSES},
            {"MKELNP", a_MKELNP},
            {"SPGBOU", a_SPGBOU},
            {"UNILEN", a_UNILEN},
            {"UNIFOR", a_UNIFOR},
            {"ELMX2I", a_ELMX2I},
            {"ZEFFIX", a_ZEFFIX},
            {"CHKNOD", a_CHKNOD},
            {"CHKELM", a_CHKELM},
            {"ENDTIM", a_ENDTIM},
            {"ZEFIMP", a_ZEFIMP},
            {"Inp_LinDep", a_Inp_LinDep},
            {"Inp_NonStru", a_Inp_NonStru},
            {"ZONPRP", a_ZONPRP},
            {"ZEFSUR", a_ZEFSUR},
            {"CHKGEO", a_CHKGEO},
            {"CHKEL2", a_CHKEL2},
            {"MOD_0021", a_MOD_0021},
            {"Pro_WeldLine", standin::Pro_WeldLine},
            {"MOD_4010", standin::MOD_4010},
            {"MOD_4030", standin::MOD_4030},
            {"Pro_ChgBou", standin::Pro_ChgBou},
            {"ZERMAT", standin::ZERMAT},
            {"Mat_Type10", standin::Mat_Type10},
            {"PRODEP", standin::PRODEP},
            {"PROTDP", standin::PROTDP},
            {"Geo_Reorder", standin::Geo_Reorder},
            {"PROGE2", standin::PROGE2},
            {"PROTHI", standin::PROTHI},
            {"Pro_TimDepMat", standin::Pro_TimDepMat},
            {"PROLOA", standin::PROLOA},
            {"PROACT", standin::PROACT},
            {"Pro_IceLoad", standin::Pro_IceLoad},
            {"SESFIX", standin::SESFIX},
            {"PRODSH", standin::PRODSH},
            {"Pro_ElmTrans", standin::Pro_ElmTrans},
            {"Pro_LocNMass", standin::Pro_LocNMass},
            {"PROT2I", standin::PROT2I},
            {"PROLCT", standin::PROLCT},
            {"PROUFR", standin::PROUFR},
            {"IPFPFRAC", standin::IPFPFRAC},
            {"PROEPR", standin::PROEPR},
            {"SurfImp_1", standin::SurfImp_1},
            {"SurfImp_2", standin::SurfImp_2},
            {"PROCZE", standin::PROCZE},
            {"Chk_LoaHst", standin::Chk_LoaHst},
            {"PROITR", standin::PROITR},
            {"PRODYN", standin::PRODYN},
            {"PROCOM", standin::PROCOM},
            {"PROCNO", standin::PROCNO},
            {"Pro_Eigen", standin::Pro_Eigen},
            {"PROIND", standin::PROIND},
            {"PROJNT", standin::PROJNT},
            {"Pro_JntGap", standin::Pro_JntGap},
            {"PROSHE", standin::PROSHE},
            {"SPRTYP", standin::SPRTYP},
            {"SprGrd_Local", standin::SprGrd_Local},
            {"Pro_SprFrc", standin::Pro_SprFrc},
            {"Pro_SprDmp", standin::Pro_SprDmp},
            {"MKELDP", standin::MKELDP},
            {"PROICO", standin::PROICO},
            {"ZEFIVE", standin::ZEFIVE},
            {"Pro_Invis", standin::Pro_Invis},
            {"PROVRK", standin::PROVRK},
            {"Mk_MpEres", standin::Mk_MpEres},
            {"Mk_ICERES", standin::Mk_ICERES},
            {"Mk_ICNRES", standin::Mk_ICNRES},
            {"PROHIN", standin::PROHIN},
            {"PILEMAN", standin::PILEMAN},
            {"PROPDI", standin::PROPDI},
            {"PDIHST", standin::PDIHST},
            {"FIXFRE", standin::FIXFRE},
            {"JNT_Size", standin::JNT_Size},
            {"JNT_MkMPs", standin::JNT_MkMPs},
            {"JNTEXP", standin::JNTEXP},
            {"ZefSu2Ge", standin::ZefSu2Ge},
            {"PROWIP", standin::PROWIP},
            {"Pro_Wave", standin::Pro_Wave},
            {"Pro_Wind", standin::Pro_Wind},
            {"Pro_MillDat", standin::Pro_MillDat},
            {"Pro_WinCtr", standin::Pro_WinCtr},
            {"Pro_CFDSect", standin::Pro_CFDSect},
            {"FSII10", standin::FSII10},
            {"Pro_LoadElem", standin::Pro_LoadElem},
            {"ProIntG", standin::ProIntG},
            {"Pro_BeamType", standin::Pro_BeamType},
            {"IEQCOR", standin::IEQCOR},
            {"UPKEY2", standin::UPKEY2},
            {"EXPADA", standin::EXPADA},
            {"Reac_Nodes", standin::Reac_Nodes},
            {"Fat_Dynres", standin::Fat_Dynres},
            {"SPRTR1", standin::SPRTR1},
            {"Sort_Orders", standin::Sort_Orders},
            {"MKMPEV", standin::MKMPEV},
            {"MKMPES", standin::MKMPES},
            {"MKMNOD", standin::MKMNOD},
            {"MKMPEH", standin::MKMPEH},
            {"Qal_Joints", standin::Qal_Joints},
            {"VRKPAR", standin::VRKPAR},
            {"VRK000", standin::VRK000},
            {"NXELEM", standin::NXELEM},
            {"Pro_Grup", standin::Pro_Grup},
            {"Pro_ChgProp", standin::Pro_ChgProp},
            {"MKPASS", standin::MKPASS},
            {"Pro_NonStru", standin::Pro_NonStru},
            {"Pro_Grout", standin::Pro_Grout},
            {"Jnt_Grout00", standin::Jnt_Grout00},
            {"Sort_Materials", standin::Sort_Materials},
            {"Pro_BImpData", standin::Pro_BImpData},
            {"Pro_Weight", standin::Pro_Weight},
            {"Pro_Hydro_and_Aero", standin::Pro_Hydro_and_Aero},
            {"Prodl2nl", standin::Prodl2nl},
            {"Pro_Part_IpRes", standin::Pro_Part_IpRes},
            {"IpRes_Select", standin::IpRes_Select},
            {"FireChk", standin::FireChk},
            {"Pass00", standin::Pass00},
            {"Pro_F2S", standin::Pro_F2S},
            {"Pro_Magnet", standin::Pro_Magnet},
            {"Pro_AccField", standin::Pro_AccField},
            {"Pro_Occurrence", standin::Pro_Occurrence},
            {"Pile_Nodes", standin::Pile_Nodes},
            {"Fix_NodeRot", standin::Fix_NodeRot},
            {"Inp_2051", standin::Inp_2051}};
}

std::vector<InpproService> services = program_routines();
void (*trace)(std::string_view) = nullptr;

} // namespace

std::vector<InpproService>& inppro_services() {
    return services;
}

void reset_inppro_services() {
    services = program_routines();
    trace = nullptr;
}

void set_inppro_trace(void (*TRACE)(std::string_view NAME)) {
    trace = TRACE;
}

void inppro_call(ModelPhase& M, std::string_view NAME) {
    if (trace != nullptr) trace(NAME);
    for (const InpproService& s : services)
        if (s.name == NAME) return s.fn(M);
    ZERIN_ASSERT(false, "model phase routine missing from the table: " + std::string(NAME));
}

namespace {

// Books an array of the phase; false (and IERR := -1) on a failure.
bool book(ModelPhase& M, std::string_view name, std::int64_t len, std::string_view cls,
          std::string_view type) {
    int pos = 0, e = 0;
    if (len < 0 || len > 0x7fffffff) e = -1;
    if (e == 0) ARBOOK(M.IW, name, pos, static_cast<int>(len), cls, type, M.LPU, e);
    if (e != 0) M.IERR = -1;
    return e == 0;
}

void release(ModelPhase& M, std::string_view name, std::string_view msg) {
    int e = 0;
    ARFREE(M.IW, name, msg, M.LPU, e);
    if (e != 0) M.IERR = -1;
}

// The steps of the model phase; false as soon as one fails (M.IERR non-zero).
bool run_steps(ModelPhase& M) {
    auto call = [&](std::string_view name) {
        inppro_call(M, name);
        return M.IERR == 0;
    };
    auto ok = [&]() { return M.IERR == 0; };

    // -- stage 1: start and structure (steps 1-4) --
    Inp_Structure(M);
    if (!ok()) return false;
    int inpufo = M.geti("INPUFO");
    if (inpufo == 0) inpufo = M.geti("INPZEF");

    // -- stage 2: model records --
    if (M.nocc("WELDLINE") >= 1) { // 5
        M.geti("nWeldLin");
        M.geti("MxWldLin");
        if (!call("Pro_WeldLine") || !call("MOD_4010")) return false;
        if (!call("MOD_4030")) return false; // its fault ends the phase here
    }
    { // 6
        int e = 0;
        arcopy_2(M.IW, "MNPC", "MNPC_0", M.LPU, e);
        arcopy_2(M.IW, "MPMNPC", "MPMNPC_0", M.LPU, e);
        if (e != 0) M.IERR = -1;
        if (!ok()) return false;
        M.ELNP0 = true;
        inppro_call(M, "MKELNP");
        M.ELNP0 = false;
        if (!ok()) return false;
    }
    if (M.nocc("CHG_BOUN") >= 1) { // 7
        call("Pro_ChgBou");
        if (!call("SPGBOU")) return false;
    }
    { // 8: units; their faults never stop the phase
        M.UNITLN = M.getr("UnitLen");
        M.UNITFR = M.getr("UnitFor");
        if (M.UNITLN < 1e-9) {
            inppro_call(M, "UNILEN");
            if (M.IERR != 0) M.IERR = 0, M.UNITLN = 0.0;
        }
        if (M.UNITFR < 1e-9 && M.UNITLN > 1e-9) {
            inppro_call(M, "UNIFOR");
            if (M.IERR != 0) M.IERR = 0, M.UNITFR = 0.0;
        }
    }
    if (!call("ZERMAT")) return false; // 9
    M.putr("UnitLen", M.UNITLN);
    M.putr("UnitFor", M.UNITFR);
    if (M.nocc("KEEPELAS") < 1 && M.nocc("BEAMTYPE") < 1) call("Mat_Type10"); // 10
    {                                                                         // 11
        call("PRODEP");
        if (!book(M, "MSCRA", M.NMAINP, "SKIP", "IN")) return false;
        call("PROTDP");
        release(M, "MSCRA", "CLEAN");
    }
    if (!call("Geo_Reorder")) return false; // 12
    {
        int e = 0;
        arcopy_2(M.IW, "TCRGEO", "TGEPA", M.LPU, e);
        if (e != 0) M.IERR = -1;
    }
    if (!call("PROGE2")) return false;
    if (!call("PROTHI") || !call("Pro_TimDepMat")) return false; // 13
    {                                                            // 14
        std::int32_t* mexloa = M.ia("MEXLOA");
        if (mexloa != nullptr) std::fill(mexloa, mexloa + std::max(M.geti("NLDCS"), 0), 0);
        M.ia("MLOTYP");
        if (!ok() || !call("PROLOA")) return false;
    }
    if (!call("PROACT") || !call("ELMX2I")) return false;              // 15
    if (M.geti("nIceLoad") >= 1 && !call("Pro_IceLoad")) return false; // 16
    {                                                                  // 17
        const int nblfix = M.geti("NBLFIX");
        if (!book(M, "MSCRA", nblfix, "SKIP", "IN")) return false;
        std::int32_t* melfix = M.ia("MELFIX");
        if (!ok()) return false;
        std::fill(melfix, melfix + std::max(M.geti("NWMNPC"), 0), 111111);
        call("SESFIX");
        release(M, "MSCRA", "CLEAN");
        if (!ok() || !call("ZEFFIX")) return false;
    }
    M.NNPINP += M.geti("NNPZON"); // 18
    M.NELINP += M.geti("NELZON");
    if (!call("PRODSH")) return false;                                // 19
    if (!call("Pro_ElmTrans") || !call("Pro_LocNMass")) return false; // 20
    if (!call("CHKNOD") || !call("CHKELM")) return false;             // 21

    // -- stage 3: analysis control records --
    if (!call("PROT2I") || !call("PROLCT")) return false; // 22
    inppro_call(M, "PROUFR");                             // 23: its own flag is the phase's answer
    if (M.IERR != 0) {
        M.IERRUF = std::max(1, std::abs(M.IERR));
        return false;
    }
    if (!call("IPFPFRAC") || !call("PROEPR")) return false;     // 24
    if (!call("SurfImp_1") || !call("SurfImp_2")) return false; // 25
    if (!call("PROCZE")) return false;                          // 26
    inppro_call(M, "ENDTIM");
    if (MAXDIM.NLOHST >= 1 && !call("Chk_LoaHst")) return false;
    inppro_call(M, "PROITR"); // 27
    M.puti("ITMAX", SIZCTL.ITMAX);
    if (!ok()) return false;
    call("PRODYN");
    call("PROCOM");
    if (!call("PROCNO")) return false;
    if (!call("Pro_Eigen")) return false;             // 28
    if (inpufo == 0 && !call("ZEFIMP")) return false; // 29
    M.INDPAT = M.geti("IndefPat");                    // 30
    M.INDLOA = M.geti("IndefLoa");
    M.SIZIND = M.getr("SizIndef");
    if (!call("PROIND")) return false;
    M.puti("IndefPat", M.INDPAT);
    M.puti("IndefLoa", M.INDLOA);
    M.putr("SizIndef", M.SIZIND);
    if (!ok()) return false;

    // -- stage 4: joints, shells, springs, damping and result channels --
    const int njoint = M.geti("NJOINT"), nshell = M.geti("NSHELL");
    if (njoint >= 1) { // 31
        if (!book(M, "HAPJNT", std::int64_t{njoint} * MAXDIM.MXHAPR, "SCRA", "RE") ||
            !book(M, "SRSJNT", njoint, "SCRA", "RE"))
            return false;
        M.geti("MxJntOpt");
        if (!call("PROJNT")) return false;
    }
    if (M.geti("nGapSpec") >= 1 && !call("Pro_JntGap")) return false; // 32
    if (nshell >= 1 && !call("PROSHE")) return false;                 // 33
    inppro_call(M, "SPRTYP");                                         // 34: it sets no flag
    if (SIZCTL.ICOROS == 1) {                                         // 35
        if (!call("SprGrd_Local")) return false;
    } else {
        const std::int32_t* meltyp = M.ia("MELTYP");
        if (!ok()) return false;
        const int nel = M.geti("NEL");
        if (std::find(meltyp, meltyp + std::max(nel, 0), 49) != meltyp + std::max(nel, 0)) SIZCTL.ICOROS = 1;
    }
    if (M.geti("nSprForc") + M.geti("nControl") >= 1 && !call("Pro_SprFrc")) return false; // 36
    int isysdamp = M.geti("iSysDamp");                                                     // 37
    if (SIZCTL.ITMAX >= 1) {
        M.putr("C0ALFA1", SIZCTL.C0ALF1);
        M.putr("C0ALFA2", SIZCTL.C0ALF2);
        SIZCTL.C0ALF1 = SIZCTL.C0ALF2 = 0.0;
        isysdamp = 1;
        M.puti("iSysDamp", 1);
        if (!ok()) return false;
    }
    { // 38
        const int nel = M.geti("NEL");
        if (M.geti("NSPRDAMP") >= 1) {
            if (!book(M, "MSCRA", nel, "SKIP", "IN")) return false;
            if (!call("Pro_SprDmp") || !call("MKELDP")) return false;
            release(M, "MSCRA", "CLEAN");
        } else {
            std::int32_t* mpeldamp = M.ia("MPELDAMP");
            if (!ok()) return false;
            std::fill(mpeldamp, mpeldamp + nel + 1, 1);
        }
        const std::int32_t* mpeldamp = M.ia("MPELDAMP");
        if (!ok()) return false;
        M.puti("NWELDAMP", mpeldamp[nel] - 1);
        if (!ok()) return false;
        (void)isysdamp;
    }
    if (!call("PROICO")) return false; // 39
    if (SIZCTL.IDYNSW >= 1 && !call("ZEFIVE")) return false;
    if (M.geti("NMAINV") >= 1 && !call("Pro_Invis")) return false; // 40
    const int nelsub = M.geti("NELSUB");                           // 41
    if (nelsub >= 1) {
        inppro_call(M, "PROVRK");
        if (M.IERR < 0) return false;
        M.IERR = 0;
    }
    inppro_call(M, "Mk_MpEres"); // 42
    if (M.IERR < 0) return false;
    M.IERR = 0;
    inppro_call(M, "Mk_ICERES");
    if (nelsub + M.geti("NSHL3") + M.geti("NSHL4") >= 1) {
        inppro_call(M, "Mk_ICNRES");
        if (M.IERR < 0) return false;
        M.IERR = 0;
    }
    if (!call("Inp_LinDep") || !call("Inp_NonStru")) return false; // 43

    // -- stage 5: element and member data --
    if (!call("PROHIN") || !call("PILEMAN")) return false; // 44
    {                                                      // 45
        if (!book(M, "MSCRA", M.geti("NLDCS"), "SKIP", "IN")) return false;
        if (!call("PROPDI")) return false;
        call("PDIHST");
        release(M, "MSCRA", "CLEAN");
        if (!ok()) return false;
    }
    if (!call("MKELNP")) return false; // 46
    inppro_call(M, "FIXFRE");
    if (njoint >= 1) { // 47
        if (!call("JNT_Size")) return false;
        if (!book(M, "MJCD", M.NWMJCD, "STRU", "IN") || !book(M, "MPMJCD", M.NCONCT + 1, "STRU", "IN") ||
            !book(M, "MPTJPD", njoint + 1, "STRU", "IN") || !book(M, "TJPD", M.NWTJPD, "STRU", "RE") ||
            !book(M, "MPTJCR", M.NCONCT + 1, "SKIP", "IN"))
            return false;
        M.puti("nConnect", M.NCONCT);
        M.puti("NwMJCD", M.NWMJCD);
        M.puti("NwTJPD", M.NWTJPD);
        if (!ok() || !call("JNT_MkMPs")) return false;
        if (!book(M, "TJCR", M.LTJCR, "SCRA", "RE")) return false;
        if (!book(M, "MSCRA", 2LL * M.geti("NEL") + 101LL * njoint, "SKIP", "IN") ||
            !book(M, "TSCRA", 4LL * njoint, "SKIP", "RE"))
            return false;
        if (!call("JNTEXP")) return false;
        if (IWUCHK(M.IW, M.LPU) == 1) {
            M.IERR = -1;
            return false;
        }
        release(M, "TSCRA", "CLEAN");
        release(M, "MSCRA", "CLEAN");
        release(M, "TJCR", "CLEAN");
    }
    { // 48
        int e = 0;
        arcopy_2(M.IW, "MGETYP", "MSUTYP", M.LPU, e);
        arcopy_2(M.IW, "TCRGEO", "TSUGEO", M.LPU, e);
        if (e != 0) M.IERR = -1;
        if (!ok() || !call("ZEFSUR") || !call("ZefSu2Ge")) return false;
    }
    if (M.geti("MXWIPR") >= 1 && !call("PROWIP")) return false; // 49
    if (!call("Pro_Wave")) return false;                        // 50
    if (!call("Pro_Wind")) return false;                        // 51
    {                                                           // 52
        if (M.geti("nBladElm") >= 1 && !call("Pro_MillDat")) return false;
        if (M.geti("nControl") >= 1) {
            // a failed look-up ends the phase here, before the routine that would use the array
            for (const char* name : {"MPMPWILO", "MPWILO", "CTRLDATA"}) M.ia(name);
            M.ra("WILOPR");
            if (!ok() || !call("Pro_WinCtr")) return false;
        }
    }
    { // 53
        M.IFLUID = (M.geti("nRiser") > 0 || M.geti("nCFDSect") > 0 || M.geti("NSI") > 0) ? 1 : 0;
        if (!call("Pro_CFDSect")) return false;
        if (M.nocc("FLUIDINT") >= 1) {
            if (!call("FSII10")) return false;
            M.IFLUID = 1;
        }
    }
    if (!call("Pro_LoadElem") || !call("ProIntG") || !call("Pro_BeamType")) return false; // 54
    inppro_call(M, "IEQCOR");                                                             // 55
    const int nelzon = M.geti("NELZON");
    if (inpufo * nelzon >= 1 && !call("ZONPRP")) return false; // 56
    SIZCTL.NSHSIZ = 0;                                         // 57
    if (nshell >= 1 && (!call("UPKEY2") || !call("EXPADA"))) return false;

    // -- stage 6: numbering, reactions and result set-up (58-60) --
    if (!call("Reac_Nodes") || !call("Fat_Dynres")) return false;

    // -- stage 7: derived element data --
    if (!call("SPRTR1")) return false;                                          // 61
    if (!call("Sort_Orders")) return false;                                     // 62
    if (!call("MKMPEV") || !call("MKMPES") || !call("MKMNOD")) return false;    // 63
    if (!call("MKMPEH")) return false;                                          // 64
    if (M.geti("QAL") >= 1 && njoint >= 1 && !call("Qal_Joints")) return false; // 65
    if (nelsub >= 1) {                                                          // 66
        if (!book(M, "MESHPR", 5LL * M.geti("NEL"), "SCRA", "IN")) return false;
        if (!call("VRKPAR") || !call("VRK000")) return false;
        release(M, "MESHPR", "NOCLEAN");
    }
    if (!call("NXELEM")) return false; // 67

    // -- stage 8: groups, passive parts and the remaining records --
    M.NELGRP = M.geti("NELGRP"); // 68
    if (!call("Pro_Grup")) return false;
    M.puti("NELGRP", M.NELGRP);
    if (!ok() || !call("Pro_ChgProp")) return false;
    if (M.geti("iChgChld") == 1 && inpufo * nelzon >= 1) { // 69
        // a failed look-up ends the phase here, before ZONPRP would read the missing map
        M.ia("MPARNT");
        if (!ok()) return false;
        M.ZONMG = true;
        inppro_call(M, "ZONPRP");
        M.ZONMG = false;
        if (!ok()) return false;
    }
    if (M.nocc("MAKEPASS") >= 1 && !call("MKPASS")) return false; // 70
    M.IVIZPASS = M.geti("IVIZPASS");                              // 71
    if (!call("Pro_NonStru")) return false;
    M.puti("IVIZPASS", M.IVIZPASS);
    M.puti("NPASS", SIZCTL.NPASS);
    if (!ok() || !call("Pro_Grout")) return false;
    if (njoint >= 1 && (!call("Jnt_Grout00") || !call("Sort_Materials"))) return false;            // 72
    if (!call("Pro_BImpData") || !call("Pro_Weight") || !call("Pro_Hydro_and_Aero")) return false; // 73
    if (M.nocc("DLOA2NLO") >= 1) {                                                                 // 74
        if (!call("Prodl2nl")) return false;
        M.puti("NDL2NL", M.NDL2NL);
        if (!ok()) return false;
    }
    if (!call("CHKGEO")) return false; // 75
    {                                  // 76
        if (!book(M, "MSCRA", M.geti("NEL"), "SKIP", "IN")) return false;
        call("Pro_Part_IpRes");
        release(M, "MSCRA", "CLEAN");
        if (!ok() || !call("IpRes_Select")) return false;
    }
    if (M.geti("IFIRECHK") != 0) { // 77
        if (!call("FireChk") || !call("Sort_Materials")) return false;
        M.puti("NPASS", SIZCTL.NPASS);
        if (!ok()) return false;
    }
    if (SIZCTL.NPASS >= 1 && !call("Pass00")) return false;
    if (M.nocc("F2S") >= 1 && !call("Pro_F2S")) return false; // 78
    if (M.nocc("MAGNET") >= 1) {                              // 79
        if (!book(M, "MSCRA", std::int64_t{M.geti("NEL")} + M.geti("NNP"), "SKIP", "IN")) return false;
        if (!call("Pro_Magnet")) return false;
        release(M, "MSCRA", "CLEAN");
    }
    if (M.geti("nAccFld") >= 1 && !call("Pro_AccField")) return false; // 80
    if (M.geti("nOccurs") >= 1) {                                      // 81
        if (!call("Pro_Occurrence")) return false;
        M.puti("iActOcc", M.IACTOC);
        if (!ok()) return false;
    }
    if (M.geti("NPILE") >= 1 && !call("Pile_Nodes")) return false; // 82
    inppro_call(M, "Fix_NodeRot");                                 // 83
    if (!call("CHKEL2") || !call("Inp_2051")) return false;        // 84
    {                                                              // 85
        const double* tnmass = M.ra("TNMASS");
        double* usermass = M.ra("USERMASS");
        if (!ok()) return false;
        std::copy(tnmass, tnmass + 6LL * M.geti("NNP"), usermass);
    }
    if (!call("MOD_0021")) return false; // 86
    M.puti("NJOINT", njoint);            // 87
    M.puti("NSHELL", nshell);
    return ok();
}

} // namespace

void INPPRO(std::int32_t* IW, double* RW, const std::int32_t* IDFRST, const std::int32_t* IDLAST,
            const std::int32_t* IDNOCC, int& IERRPH) {
    IERRPH = 0;
    ModelPhase M;
    M.IW = IW;
    M.RW = RW;
    M.IDFRST = IDFRST;
    M.IDLAST = IDLAST;
    M.IDNOCC = IDNOCC;
    M.LPU = LUNITS.LPU;
    if (run_steps(M)) return;
    IERRPH = M.IERRUF > 0 ? M.IERRUF : 1;
}

} // namespace zerin
