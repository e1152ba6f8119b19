#include "loads/hydro/wave_loads.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/base_shear.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/common/step_load_file.hpp"
#include "loads/hydro/beam_buoyancy.hpp"
#include "loads/hydro/coupled_fluid_loads.hpp"
#include "loads/hydro/current.hpp"
#include "loads/hydro/grid_point_loads.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/hydro/irregular_point_loads.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "loads/hydro/member_point_loads.hpp"
#include "loads/hydro/net_drag_added_mass.hpp"
#include "loads/hydro/pontoon_loads.hpp"
#include "loads/hydro/pressure_loads.hpp"
#include "loads/hydro/qirel_loads.hpp"
#include "loads/sea/external_fluid/fluid_coupling.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Most integration points (and element nodes) of one element.
constexpr int kMaxPoints = 99;
// Stations of a member's load: its points and two at each surface or sea-bed crossing between them.
constexpr int kMaxStations = 5 * kMaxPoints;
// Words of the hydrodynamic vector before the element's coefficient row.
constexpr int kHydVec = 50;
// Words of TWLHYD read here that the records do not name.
constexpr int kHydAxialDrag = 21, kHydDiffraction = 28, kHydPartial = 29;
// Material type of a point curve (MATYP).
constexpr int kPointCurve = 2;

// The per-element work data: points, velocities and forces of one element.
struct ElementWork {
    double xp[3 * kMaxPoints], vp[6 * kMaxPoints], an[6 * kMaxPoints], xe[3 * kMaxPoints];
    double qp[3 * kMaxPoints], dp[kMaxPoints];
    // the stations of a member the surface or the sea bed cuts: the points, and two more where either
    // crosses an interval (the wet load there, then none); ns = 0 when no interval is cut
    double xs[3 * kMaxStations], qs[3 * kMaxStations];
    int ns = 0;
    // the distance from the surface where the member's axis meets the sea bed (NaN: not met)
    double dbed = 0.0;
    double eld[6], bl[6], nb1[24], nb2[24], amass[24];
    int f_eld = 0, f_nb1 = 0, f_bl = 0, f_nb2 = 0;
    double fz = 0.0, centre[3] = {0.0, 0.0, 0.0};
};

// The element loop's scratch, sized once and kept from call to call: each call starts from it zeroed,
// as from fresh storage, so that a call allocates nothing.
struct WaveScratch {
    std::vector<double> hydvec; // the hydrodynamic vector (grows with the coefficient rows, never shrinks)
    ElementWork work;
    MemberMesh mesh; // the panel mesh of the pressure formulations
};
RunBlock<WaveScratch> WAVSCR;

// Outcome of one step of NewLoad00: go on, go on with the next element, or return from the call.
enum class WaveFlow { Go, Skip, Stop };

// What flows between the steps of one NewLoad00 call: its arguments, the sums and the current, the
// totals array, the named values, the case's records and the element loop's tables and work data.
struct WaveLoadCall {
    WaveLoadCall(std::int32_t* ia, double* ra, const double* walopr, const int* list, int nrec, double* fnod,
                 double* felm, int nnp, int nel, double tprev, double time, int idyn, int lto, int& ierr)
        : IA(ia), RA(ra), WALOPR(walopr), LIST(list), NREC(nrec), FNOD(fnod), FELM(felm), NNP(nnp), NEL(nel),
          TPREV(tprev), TIME(time), IDYN(idyn), LTO(lto), IERR(ierr) {}

    std::int32_t* IA;
    double* RA;
    const double* WALOPR;
    const int* LIST;
    int NREC;
    double* FNOD;
    double* FELM;
    int NNP, NEL;
    double TPREV, TIME;
    int IDYN, LTO;
    int& IERR;
    int e = 0;

    // base shear and overturning moment sums, the frame acceleration, the current: words 0 to 2 at
    // the point, words 3 to 5 at the Doppler depth
    double S[2] = {0.0, 0.0}, M[2] = {0.0, 0.0}, A0[3] = {0.0, 0.0, 0.0},
           C[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // the totals of the previous calculation (elements, nodes, the nodes' part of the elements)
    long long nwal = 0;
    double* waloto = nullptr;
    double* wte = nullptr;
    double* wtnod = nullptr;
    double* wtn = nullptr;
    double* elmbuoy = nullptr;

    // the named values
    int MXHYDP = 0, MXGEPR = 0, MXTHST = 0, LC_WAV = 0, IQUASI = 0, JWLCOU = 0, NDL2NL = 0, IWAVMAX = 0;
    int nSkipNod = 0, iNetDrag = 0, iStoBSH = 0, iBuoySW = 0, MxCoefPr = 0, iDoppOff = 0, iSealUpd = 0;
    int MXMAPR = 0, NwHydCof = 0, MXADPR = 0, NNPSIZ = 0, nHydCof = 0;
    double GravAcc = 0.0, RhoWat = 0.0, G = 0.0, Z_botm = 0.0, AmpMax = 0.0, ZCurDopp = 0.0;
    double dTWavCal = 0.0, T_WavCal = 0.0;
    bool bookkeeping = false;
    int FIRST = 0;

    // the case's records and the load type
    const double* current = nullptr;
    int k10 = 0;
    bool coupling = false;
    const double* pressure_record = nullptr; // the record of a pressure field
    int ipcoup = 0; // position of the first fluid-coupling record among the case's records
    int LTYP = 0;
    int nNpHydMa = 0;
    double qirel_words[6] = {};
    // the Qirel risers' flow is taken relative to the structure's moving-average velocity AVGVEL
    // (6 per node); empty when no moving average is kept
    Ref1<const double> avgvel;

    // the motion of the structure
    int QUASI = 0;
    double* velnp = nullptr;
    double* accnp = nullptr;

    // the model tables of the element loop
    const std::int32_t* MNPC = nullptr;
    const std::int32_t* MPMNPC = nullptr;
    const std::int32_t* MELTYP = nullptr;
    const std::int32_t* MELECC = nullptr;
    const std::int32_t* MELGEO = nullptr;
    const std::int32_t* MELEX = nullptr;
    const std::int32_t* MGETYP = nullptr;
    const std::int32_t* MSUTYP = nullptr;
    const double* TCOORD = nullptr;
    const double* ECC = nullptr;
    const double* TROT = nullptr;
    double* TWLHYD = nullptr;
    const std::int32_t* MELMAT = nullptr;
    const std::int32_t* MATYP = nullptr;
    const double* TMAPA = nullptr;
    const double* HYCOTB = nullptr;
    double* ADMA = nullptr;
    double* THYDMA = nullptr;
    std::int32_t* MHYDMA = nullptr;
    const double* TSUGEO = nullptr;
    const double* TIMHST = nullptr;
    const double* ELMCOEFF = nullptr;
    const std::int32_t* MPIRRW = nullptr;

    // the element loop's work data
    double* h = nullptr; // h[k] is word k of the hydrodynamic vector
    ElementWork* work = nullptr;
    MemberMesh* mesh = nullptr; // the panel mesh of the pressure formulations, once one is needed
    const double* first_record = nullptr;

    // the structure store, taken again at each use: a booking between two uses may move it
    Ref1<std::int32_t> mstru() const { return ar_ref<std::int32_t>(IA, RA, "MSTRU"); }
    int geti(std::string_view n) { return GTSTRU(mstru(), n, LTO, e); }
    double getr(std::string_view n) { return GTTSTR(mstru(), n, LTO, e); }
    // the rigid pontoons' node list of added masses
    HydroNodeMassList node_masses() {
        return {.THYDMA = THYDMA,
                .MHYDMA = MHYDMA,
                .nNpHydMa = nNpHydMa,
                .NNPSIZ = NNPSIZ,
                .MNPC = MNPC,
                .MPMNPC = MPMNPC};
    }
    // the fault line, IERR decremented; the call returns
    WaveFlow fail() {
        error_in(LTO, "NewLoad00");
        --IERR;
        return WaveFlow::Stop;
    }
};

// The element of the loop in hand: its hydrodynamic row, points and sections.
struct WaveElement {
    int iel = 0, type = 0;
    double* hyd = nullptr;
    int NIP = 0, nn = 0, geo = 0, imass = 0;
    const double* georow = nullptr;
    double* adma = nullptr;
    const double* T = nullptr;
};

// The element as AddMass00 reads it: its rows, end nodes and added masses, the distances of its NIP
// points from the surface, and its rotation T.
AddedMassElement added_mass_element(const WaveLoadCall& s, const WaveElement& el, int NIP, const double* T) {
    const ElementWork& w = *s.work;
    return {.IEL = el.iel,
            .ELTYPE = el.type,
            .TW = el.hyd,
            .XE = w.xe,
            .ADMA = el.adma,
            .MXADPR = s.MXADPR,
            .DP = w.dp,
            .NIP = NIP,
            .T = T,
            .AMASS = w.amass,
            .IMASS = el.imass};
}

// -- set-up: zeroed sums and increments, the totals array, the named values --
WaveFlow book_wave_totals(WaveLoadCall& s) {
    std::fill(s.FNOD, s.FNOD + 6LL * s.NNP, 0.0);
    std::fill(s.FELM, s.FELM + 6LL * s.NEL, 0.0);
    s.nwal = 30LL * s.NEL + 6LL * s.NNP;
    // the totals are booked with the analysis arrays (kept with the restart data: the stored
    // evaluation counter says they hold the totals of the evaluations done); a work array without
    // them books them here, once, and they stay from call to call
    int pos = 0;
    if (ar_len(s.IA, "WALOTO") < s.nwal)
        ARBOOK(s.IA, "WALOTO", pos, static_cast<int>(s.nwal), "SCRA", "RE", s.LTO, s.e);
    if (s.e == 0 && ar_len(s.IA, "ELMBUOY") < 4LL * s.NEL)
        ARBOOK(s.IA, "ELMBUOY", pos, 4 * s.NEL, "POST", "RE", s.LTO, s.e);
    if (s.e != 0) return s.fail();
    s.waloto = ar_ref<double>(s.IA, s.RA, "WALOTO").data();
    s.wte = s.waloto;
    s.wtnod = s.waloto + 6LL * s.NEL;
    s.wtn = s.wtnod + 6LL * s.NNP;
    s.elmbuoy = ar_ref<double>(s.IA, s.RA, "ELMBUOY").data();
    std::fill(s.elmbuoy, s.elmbuoy + 4LL * s.NEL, 0.0);

    s.MXHYDP = s.geti(key::MXHYDP), s.MXGEPR = s.geti(key::MXGEPR), s.MXTHST = s.geti(key::MXTHST);
    s.LC_WAV = s.geti(key::LC_WAV), s.IQUASI = s.geti(key::IQUASI), s.JWLCOU = s.geti(key::JWLCOU);
    s.NDL2NL = s.geti(key::NDL2NL), s.IWAVMAX = s.geti(key::IWAVMAX), s.nSkipNod = s.geti(key::nSkipNod);
    s.iNetDrag = s.geti(key::iNetDrag), s.iStoBSH = s.geti(key::iStoBsh), s.iBuoySW = s.geti(key::iBuoySW);
    s.MxCoefPr = s.geti(key::MxCoefPr), s.iDoppOff = s.geti(key::iDoppOff),
    s.iSealUpd = s.geti(key::iSealUpd);
    s.MXMAPR = MAXDIM.MXMAPR, s.NwHydCof = s.geti(key::NwHydCof), s.MXADPR = MAXDIM.MXADPR;
    s.NNPSIZ = s.geti(key::NNPSIZ), s.nHydCof = s.geti(key::nHydCof);
    s.GravAcc = s.getr(key::GravAcc);
    s.RhoWat = s.getr(key::RhoWat), s.G = s.getr(key::G), s.Z_botm = s.getr(key::Z_botm),
    s.AmpMax = s.getr(key::AmpMax);
    s.ZCurDopp = s.getr(key::ZCurDopp), s.dTWavCal = s.getr(key::dTWavCal),
    s.T_WavCal = s.getr(key::T_WavCal);
    if (s.e != 0) return s.fail();
    return WaveFlow::Go;
}

// -- calculation interval: between calculation times the loads keep their totals --
WaveFlow start_wave_calculation(WaveLoadCall& s) {
    if (s.IWAVMAX + s.iStoBSH == 0 && s.dTWavCal > 1e-9) {
        if (s.T_WavCal + s.dTWavCal >= s.TIME) return WaveFlow::Stop;
        PTTSTR(s.mstru(), key::T_WavCal, s.TIME, s.LTO, s.e);
    }
    s.bookkeeping = s.IWAVMAX + s.iStoBSH > 0;
    if (s.bookkeeping) {
        const double p[4] = {s.getr(key::ReacXCoo), s.getr(key::ReacYCoo), 0.0, s.G};
        PTTSTR(s.mstru(), key::WaveElev, SeaElevSum(s.TIME, p, s.WALOPR, s.LIST, s.NREC), s.LTO, s.e);
    }
    s.FIRST = s.JWLCOU == 0 ? 1 : 0;
    if (s.FIRST == 1) std::fill(s.waloto, s.waloto + s.nwal, 0.0);
    if (Ref1<double> thydma = ar_opt<double>(s.IA, s.RA, "THYDMA"))
        std::fill(thydma.data(), thydma.data() + ar_len(s.IA, "THYDMA"), 0.0);
    PTSTRU(s.mstru(), key::nNpHydMa, 0, s.LTO, s.e);
    return WaveFlow::Go;
}

// -- the case's records: current, coupling, Qirel and grid-wave records and the load type --
WaveFlow read_wave_case_records(WaveLoadCall& s) {
    int lasttype = 0;
    bool qirel = false, grid = false;
    for (int k = 0; k < s.NREC; ++k) {
        const double* r = s.WALOPR + (s.LIST[k] - 1);
        const int t = nint_code(r[0]);
        if (t > 1000) {
            s.current = r;
            continue;
        }
        lasttype = t;
        if (t == 6) s.pressure_record = r;
        if (t == 10) {
            if (!s.coupling) s.ipcoup = k + 1;
            s.coupling = true;
            s.k10 = nint_code(r[3]);
        }
        qirel = qirel || t == 5;
        grid = grid || t == 9;
    }
    if (s.iDoppOff == 0 && s.current != nullptr) {
        const double p[3] = {0.0, 0.0, s.ZCurDopp};
        CURR01(s.current, p, s.TIME, s.C + 3, s.LTO, s.e);
        if (s.e != 0) return s.fail();
    }
    s.LTYP = grid ? 9 : (qirel ? 5 : lasttype);
    if (s.e != 0) return s.fail();
    return WaveFlow::Go;
}

// -- completion: base shear, loads moved to kept nodes, centre of buoyancy, the load file --
void complete_wave_loads(WaveLoadCall& s, bool hydma) {
    if (hydma) PTSTRU(s.mstru(), key::nNpHydMa, s.nNpHydMa, s.LTO, s.e);
    const double* TCOORD = ar_ref<const double>(s.IA, s.RA, "TCOORD").data();
    if (s.bookkeeping) {
        BShear_Nod(s.NNP, TCOORD, s.wtnod, s.Z_botm, s.S, s.M);
        PTTSTR(s.mstru(), key::BSHEAR, std::sqrt(s.S[0] * s.S[0] + s.S[1] * s.S[1]), s.LTO, s.e);
        PTTSTR(s.mstru(), key::OVTMOM, std::sqrt(s.M[0] * s.M[0] + s.M[1] * s.M[1]), s.LTO, s.e);
        PTTSTR(s.mstru(), key::DIRBSH, BShear_Dir(s.S), s.LTO, s.e);
    }
    LoadsToKeptNodes(s.IA, s.RA, s.NNP, s.NEL, s.NDL2NL, s.nSkipNod, s.FELM, s.FNOD, s.LTO, s.e);
    if (s.e != 0) {
        s.fail();
        return;
    }
    double cob[3], total = 0.0;
    WeightedCentre(s.NEL, s.elmbuoy, cob, total, s.LTO, s.e);
    PTTSTR(s.mstru(), key::BUOYFORT, total, s.LTO, s.e);
    PTTSTR(s.mstru(), key::COBabsX, cob[0], s.LTO, s.e);
    PTTSTR(s.mstru(), key::COBabsY, cob[1], s.LTO, s.e);
    PTTSTR(s.mstru(), key::COBabsZ, cob[2], s.LTO, s.e);
    if (s.e != 0) {
        s.fail();
        return;
    }
    if (s.LC_WAV != 0) {
        Load_Write(s.IA, s.RA, s.FNOD, s.FELM, s.NNP, s.NEL, s.TIME, s.FIRST, s.ipcoup, s.LTYP,
                   ar_ref<const double>(s.IA, s.RA, "WALOTO").data(), s.LTO, s.e);
        if (s.e != 0) s.fail();
    }
}

// -- fluid coupling: the first exchange, then the fluid forces in place of the element loop --
WaveFlow couple_fluid_solver(WaveLoadCall& s) {
    if (!s.coupling) return WaveFlow::Go;
    const int at = s.LIST[s.ipcoup - 1];
    const double* rc = s.WALOPR + (at - 1);
    if (s.geti(key::IPFSI) == 0) {
        if (nint_code(rc[4]) == 2) fsi_ini_fin(s.IA, s.RA, s.LTO, s.e);
        PTSTRU(s.mstru(), key::IPFSI, at, s.LTO, s.e);
        if (s.e != 0) return s.fail();
    }
    if (s.LTYP == 10 && s.k10 == 1) {
        int istop = 0;
        double dtfsi = 0.0;
        LOAD10_1(istop, dtfsi, s.TIME, rc, s.FNOD, s.wtnod, s.NNP, s.LTO, s.e);
        if (s.e != 0) return s.fail();
        PTTSTR(s.mstru(), key::dT_FSI, dtfsi, s.LTO, s.e);
        if (istop == 1) {
            PTSTRU(s.mstru(), key::iStop, 1, s.LTO, s.e);
            return WaveFlow::Stop;
        }
        complete_wave_loads(s, false);
        return WaveFlow::Stop;
    }
    return WaveFlow::Go;
}

// -- Qirel risers: the record comes first, a current orients the pairs, two points per element --
WaveFlow prepare_qirel_loads(WaveLoadCall& s) {
    if (s.LTYP != 5) return WaveFlow::Go;
    auto refuse = [&](const std::string& detail) {
        error_in(s.LTO, "NewLoad00");
        unit_write(s.LTO, detail);
        --s.IERR;
        return WaveFlow::Stop;
    };
    if (nint_code(s.WALOPR[s.LIST[0] - 1]) != 5 || s.LIST[0] != 1)
        return refuse("The Qirel Wave Record must be the first Wave Record");
    if (s.current == nullptr) return refuse("Qirel Loading needs a Current Record");
    QirelModel md;
    md.NEL = s.NEL;
    md.NSI = s.geti(key::NSI);
    md.MXGEPR = s.MXGEPR;
    md.MSI = ar_opt<const std::int32_t>(s.IA, s.RA, "MSI").data();
    md.MMMST = ar_opt<const std::int32_t>(s.IA, s.RA, "MMMST").data();
    md.MMSLV = ar_opt<const std::int32_t>(s.IA, s.RA, "MMSLV").data();
    md.MNPC = ar_ref<const std::int32_t>(s.IA, s.RA, "MNPC").data();
    md.MPMNPC = ar_ref<const std::int32_t>(s.IA, s.RA, "MPMNPC").data();
    md.MELTYP = ar_ref<const std::int32_t>(s.IA, s.RA, "MELTYP").data();
    md.MELGEO = ar_ref<const std::int32_t>(s.IA, s.RA, "MELGEO").data();
    md.MELEX = ar_ref<const std::int32_t>(s.IA, s.RA, "MELEX").data();
    md.TCOORD = ar_ref<const double>(s.IA, s.RA, "TCOORD").data();
    md.TROT = ar_ref<const double>(s.IA, s.RA, "TROT").data();
    md.TSUGEO = ar_opt<const double>(s.IA, s.RA, "TSUGEO").data();
    md.KLV_RDIS = ar_opt<double>(s.IA, s.RA, "KLV_RDIS").data();
    if (md.NSI > 0 && (md.MSI == nullptr || md.MMMST == nullptr || md.MMSLV == nullptr))
        return refuse("Riser Interaction Definition missing");
    int slope = s.geti(key::iKlvSlop);
    Load05c(md, const_cast<double*>(s.WALOPR), s.current, slope, s.LTO, s.e);
    PTSTRU(s.mstru(), key::iKlvSlop, slope, s.LTO, s.e);
    if (s.e != 0) return s.fail();
    s.qirel_words[0] = s.getr(key::KlvCutFq);
    s.qirel_words[1] = s.geti(key::iKlvDamp);
    s.qirel_words[2] = s.getr(key::KLVAODCF);
    s.qirel_words[3] = s.getr(key::KLVAODIL);
    s.qirel_words[4] = s.getr(key::TDELTA);
    s.qirel_words[5] = s.getr(key::VIVDRAG);
    // the moving average takes the riser's drift off its flow: the drift filter stays off
    if (s.geti(key::nMovAvg) > 0) s.qirel_words[0] = 0.0;
    if (s.e != 0) return s.fail();
    return WaveFlow::Go;
}

// The steps before the element loop that cannot fail: the node totals of a pressure field, the
// motion of the structure, the model tables and the work data.
void prepare_wave_element_loop(WaveLoadCall& s) {
    // -- a pressure field: its node totals are rebuilt by this call --
    if (s.LTYP == 6) std::fill(s.wtnod, s.wtnod + 6LL * s.NNP, 0.0);

    // -- the motion of the structure --
    s.QUASI = s.IQUASI;
    if (s.IQUASI == 0) s.QUASI = (s.IDYN == 1 && s.TPREV > 1e-6) ? 0 : 1;
    if (s.QUASI == 0) ExpandMotion(s.IA, s.RA, s.NNP, s.velnp, s.accnp);

    // -- the model tables of the element loop --
    std::int32_t* IA = s.IA;
    double* RA = s.RA;
    s.MNPC = ar_ref<const std::int32_t>(IA, RA, "MNPC").data();
    s.MPMNPC = ar_ref<const std::int32_t>(IA, RA, "MPMNPC").data();
    s.MELTYP = ar_ref<const std::int32_t>(IA, RA, "MELTYP").data();
    s.MELECC = ar_ref<const std::int32_t>(IA, RA, "MELECC").data();
    s.MELGEO = ar_ref<const std::int32_t>(IA, RA, "MELGEO").data();
    s.MELEX = ar_ref<const std::int32_t>(IA, RA, "MELEX").data();
    s.MGETYP = ar_opt<const std::int32_t>(IA, RA, "MGETYP").data();
    s.MSUTYP = ar_opt<const std::int32_t>(IA, RA, "MSUTYP").data();
    s.TCOORD = ar_ref<const double>(IA, RA, "TCOORD").data();
    s.ECC = ar_opt<const double>(IA, RA, "ECC").data();
    s.TROT = ar_ref<const double>(IA, RA, "TROT").data();
    s.TWLHYD = ar_ref<double>(IA, RA, "TWLHYD").data();
    s.MELMAT = ar_opt<const std::int32_t>(IA, RA, "MELMAT").data();
    s.MATYP = ar_opt<const std::int32_t>(IA, RA, "MATYP").data();
    s.TMAPA = ar_opt<const double>(IA, RA, "TMAPA").data();
    s.HYCOTB = ar_opt<const double>(IA, RA, "HYCOTB").data();
    s.ADMA = ar_opt<double>(IA, RA, "ADMA").data();
    s.THYDMA = ar_opt<double>(IA, RA, "THYDMA").data();
    s.MHYDMA = ar_opt<std::int32_t>(IA, RA, "MHYDMA").data();
    s.TSUGEO = ar_opt<const double>(IA, RA, "TSUGEO").data();
    s.TIMHST = ar_opt<const double>(IA, RA, "TIMHST").data();
    s.ELMCOEFF = ar_opt<const double>(IA, RA, "ELMCOEFF").data();
    s.MPIRRW = ar_opt<const std::int32_t>(IA, RA, "MPIRRW").data();
    if (s.LTYP == 5 && s.geti(key::nMovAvg) > 0) s.avgvel = ar_ref<const double>(IA, RA, "AVGVEL");
    static const double kNoEcc[9] = {};
    if (s.ECC == nullptr) s.ECC = kNoEcc;

    WaveScratch& scr = *WAVSCR;
    scr.hydvec.assign(static_cast<std::size_t>(kHydVec + std::max(s.MxCoefPr, 0)), 0.0);
    s.h = scr.hydvec.data() - 1;
    scr.work = ElementWork{};
    s.work = &scr.work;
    s.first_record = s.NREC > 0 ? s.WALOPR + (s.LIST[0] - 1) : nullptr;
}

// The element's hydrodynamic vector from its TWLHYD row and coefficient set; Skip for an element
// the case does not load, Stop when the element has too many points.
WaveFlow element_hydro_words(WaveLoadCall& s, WaveElement& el) {
    double* h = s.h;
    // a pressure field loads every element
    if (s.LTYP != 6 && el.type != kHydBeam && el.type != kHydBuoy1 && el.type != kHydBuoy4)
        return WaveFlow::Skip;
    const double* hyd = el.hyd = s.TWLHYD + static_cast<long long>(el.iel - 1) * s.MXHYDP;
    double D = hyd[kHydDiameter - 1];
    int NIP = nint_code(hyd[kHydIntPoints - 1]);
    if (s.LTYP == 6) {
        NIP = std::max(NIP, 1);
        D = std::max(D, 1e-4);
    }
    el.NIP = NIP;
    if (NIP <= 0) return WaveFlow::Skip;
    if (NIP > kMaxPoints) {
        error_in(s.LTO, "NewLoad00");
        unit_write(s.LTO, "Too many Integration Points for Element : " + ed::I(s.MELEX[el.iel - 1], 10));
        unit_write(s.LTO, "Specified Number                        : " + ed::I(NIP, 10));
        unit_write(s.LTO, "Maximum   Number                        : " + ed::I(kMaxPoints, 10));
        --s.IERR;
        return WaveFlow::Stop;
    }
    std::fill(h + 1, h + kHydVec + 1, 0.0);
    h[1] = D;
    h[2] = hyd[kHydCd - 1];
    h[3] = hyd[kHydCm - 1];
    h[5] = hyd[kHydBuoyDiam - 1];
    h[6] = s.RhoWat;
    h[7] = s.G;
    h[8] = hyd[kHydKinReduct - 1];
    h[28] = s.AmpMax;
    h[29] = nint_code(hyd[kHydBuoyForm - 1]);
    h[30] = nint_code(hyd[kHydCoeffSet - 1]);
    h[31] = nint_code(hyd[kHydDiffraction - 1]);
    h[32] = nint_code(hyd[kHydPartial - 1]);
    h[33] = hyd[kHydAxialDrag - 1];
    if (nint_code(h[30]) == 1 && s.ELMCOEFF != nullptr && s.MxCoefPr > 0)
        std::copy(s.ELMCOEFF + static_cast<long long>(el.iel - 1) * s.MxCoefPr,
                  s.ELMCOEFF + static_cast<long long>(el.iel) * s.MxCoefPr, h + kHydVec + 1);
    if (D <= 1e-9) return WaveFlow::Skip;
    if (s.LTYP == 5) {
        // the element block of the Qirel record keeps the words of two points only
        if (el.type == kHydBeam && NIP > 2) {
            error_in(s.LTO, "NewLoad00");
            unit_write(s.LTO, "Qirel Loading takes at most 2 Points per Element : " +
                                  ed::I(s.MELEX[el.iel - 1], 10));
            unit_write(s.LTO, "Specified Number                        : " + ed::I(NIP, 10));
            --s.IERR;
            return WaveFlow::Stop;
        }
        std::copy(s.qirel_words, s.qirel_words + 6, h + 19);
    }
    return WaveFlow::Go;
}

// The element's points (node coordinates with eccentricities), their velocities and accelerations,
// its section row and its added-mass row.
WaveFlow element_points_and_motion(WaveLoadCall& s, WaveElement& el) {
    ElementWork& w = *s.work;
    const int iel = el.iel;
    el.nn = s.MPMNPC[iel] - s.MPMNPC[iel - 1];
    COOELM(iel, w.xp, s.MNPC, s.MPMNPC, s.MELECC, s.TCOORD, s.ECC, 9, kMaxPoints, s.LTO, s.e);
    if (s.e != 0) return s.fail();
    std::copy(w.xp, w.xp + 3 * std::min(el.nn, kMaxPoints), w.xe);
    if (s.QUASI == 0) {
        NODVAL(iel, s.MNPC, s.MPMNPC, s.velnp, w.vp, 6, s.LTO, s.e);
        NODVAL(iel, s.MNPC, s.MPMNPC, s.accnp, w.an, 6, s.LTO, s.e);
        if (s.e != 0) return s.fail();
    } else {
        std::fill(w.vp, w.vp + 6 * std::max(el.NIP, el.nn), 0.0);
        std::fill(w.an, w.an + 6 * std::max(el.NIP, el.nn), 0.0);
    }
    el.geo = s.MELGEO[iel - 1];
    el.georow = s.TSUGEO != nullptr && el.geo > 0 ? s.TSUGEO + static_cast<long long>(el.geo - 1) * s.MXGEPR
                                                  : nullptr;
    el.adma = s.ADMA != nullptr ? s.ADMA + static_cast<long long>(iel - 1) * s.MXADPR : nullptr;
    el.imass = 0;
    return WaveFlow::Go;
}

// A pressure field on an element other than a buoyancy body.
WaveFlow load_pressure_element(WaveLoadCall& s, const WaveElement& el) {
    ElementWork& w = *s.work;
    // the pressure field loads the whole element once one of its points is at or above the
    // bottom level; nothing else acts on it (an element wholly below that level gets nothing)
    if (el.type == kHydBeam) EndVal2Int(el.NIP, w.xp, 3);
    const int np = el.type == kHydBeam ? el.NIP : std::min(el.NIP, el.nn);
    bool wet = false;
    for (int j = 0; j < np && !wet; ++j) wet = w.xp[3 * j + 2] >= s.Z_botm;
    if (!wet) return WaveFlow::Skip;
    LOAD06(s.TIME, s.pressure_record, s.FNOD, s.wtnod, el.iel, w.xe, s.MNPC, s.MPMNPC, s.waloto, s.LTO, s.e);
    if (s.e != 0) return s.fail();
    return WaveFlow::Skip;
}

// A buoyancy body: its loads, added mass, load increments, base shear and buoyancy.
WaveFlow load_buoyancy_body(WaveLoadCall& s, WaveElement& el) {
    ElementWork& w = *s.work;
    const int iel = el.iel, type = el.type;
    double* hyd = el.hyd;
    double* C = s.C;
    // buoyancy elements: their current is the current at the body's own reference point
    if (s.current != nullptr) {
        CURR01(s.current, w.xe, s.TIME, C, s.LTO, s.e);
        for (int i = 0; i < 3; ++i) C[i] *= hyd[kHydBlockage - 1];
    }
    // a body without a buoyancy diameter would get no force at all: the record that gives it
    // is missing (a user-defined sea gives these bodies no force anyway)
    if (s.LTYP != 3 && !(hyd[kHydBuoyDiam - 1] > 1e-9)) {
        error_in(s.LTO, "NewLoad00");
        unit_write(s.LTO, "Buoyancy Element without Buoyancy Diameter : " + ed::I(s.MELEX[iel - 1], 10));
        unit_write(s.LTO, "Its buoyancy needs a BUOYANCY record");
        --s.IERR;
        return WaveFlow::Stop;
    }
    // only a point-curve material holds a factor curve; the words of any other are no curve
    const int imat0 = s.MELMAT != nullptr ? s.MELMAT[iel - 1] : 0;
    const int imat = imat0 > 0 && s.MATYP != nullptr && s.MATYP[imat0 - 1] == kPointCurve ? imat0 : 0;
    const PontoonElement body{.ELTYPE = type,
                              .IHIST = nint_code(hyd[kHydBuoyHist - 1]),
                              .GEO = el.georow,
                              .HYD = hyd,
                              .IMAT = imat,
                              .XP = w.xp,
                              .VN = w.vp,
                              .AN = w.an,
                              .C = C};
    const PontoonSea sea{.WTYPE = s.LTYP,
                         .WALOPR = s.WALOPR,
                         .LIST = s.LIST,
                         .NLIST = s.NREC,
                         .TIMHST = s.TIMHST,
                         .MXTHST = s.MXTHST,
                         .TMAPA = s.TMAPA,
                         .MXMAPR = s.MXMAPR,
                         .HYCOTB = s.nHydCof > 0 ? s.HYCOTB : nullptr,
                         .NwHydCof = s.NwHydCof};
    const ElementLoadBlocks blocks{.ELD = w.eld,
                                   .NB1 = w.nb1,
                                   .BL = w.bl,
                                   .FN = w.nb2,
                                   .F_ELD = w.f_eld,
                                   .F_NB1 = w.f_nb1,
                                   .F_BL = w.f_bl,
                                   .F_FN = w.f_nb2};
    Pontoon00(s.TIME, s.h + 1, body, sea, blocks, w.fz, w.centre, el.imass, w.amass, s.LTO, s.e);
    if (s.e == 0)
        AddMass00(s.TIME, s.GravAcc, s.h + 1, added_mass_element(s, el, 0, s.TROT + 9LL * (iel - 1)),
                  s.node_masses(), w.bl, w.fz, w.f_bl, s.TIMHST, s.MXTHST, s.LTO, s.e);
    if (s.e != 0) return s.fail();
    WaveLoadIncr(iel, type, s.MNPC, s.MPMNPC, w.eld, w.nb1, w.bl, w.nb2, w.f_eld, w.f_nb1, w.f_bl, w.f_nb2,
                 s.FELM, s.FNOD, s.wte, s.wtn, 4, s.FIRST, s.LTO, s.e);
    if (s.e != 0) return s.fail();
    if (s.bookkeeping) BShear_Pts(w.nb2, w.xe, s.Z_botm, s.S, s.M, std::min(el.nn, 4));
    double* eb = s.elmbuoy + 4LL * (iel - 1);
    eb[0] = w.fz;
    std::copy(w.centre, w.centre + 3, eb + 1);
    return WaveFlow::Skip;
}

// The point routine of a load type that reads the case's whole record list: Airy (types 0 and 1),
// Stokes fifth order (2), stream function (4) or a grid wave file (9); one argument list for all.
auto listed_point_load(int ltyp) {
    return ltyp == 2 ? LOAD02 : ltyp == 4 ? LOAD04 : ltyp == 9 ? LOAD09 : LOAD01;
}

// -- the point forces --
// The force per unit length Q at point X (velocity VS, point number J of the element, from 0) and its
// distance DP from the instantaneous surface (-1e6 when no point routine ran).
WaveFlow point_force(WaveLoadCall& s, const WaveElement& el, const double* x, double* vs, int j, double* q,
                     double& dp) {
    double* h = s.h;
    double* C = s.C;
    const double* T = el.T;
    std::fill(q, q + 3, 0.0);
    dp = kNoSurfaceDistance;
    if (x[2] < s.Z_botm) return WaveFlow::Go;
    if (s.current != nullptr) {
        CURR01(s.current, x, s.TIME, C, s.LTO, s.e);
        for (int i = 0; i < 3; ++i) C[i] *= el.hyd[kHydBlockage - 1];
    }
    switch (s.LTYP) {
    case 0: // a case of current records alone: the Airy frame without wave records
    case 1:
    case 2:
    case 4:
    case 9:
        listed_point_load(s.LTYP)(s.TIME, s.WALOPR, s.LIST, s.NREC, x, vs, s.A0, h + 1, T, C, q, s.LTO, s.e);
        break;
    case 8:
        LOAD08(s.TIME, s.first_record, x, vs, s.A0, h + 1, T, C, q, s.LTO, s.e);
        break;
    case 7: // the stored sea: the sea-level switch on entry
        h[10] = s.iSealUpd != 0 ? 1.0 : 0.0;
        LOAD07(s.TIME, s.first_record, el.iel, j + 1, x, vs, s.A0, h + 1, T, C, q, s.MPIRRW, s.LTO, s.e);
        break;
    case 5: {
        // LOAD05 works on a copy of the point's translations: its drift filter and the average
        // velocity change the copy, and the net drag below takes the point's own velocity
        double vs3[3] = {vs[0], vs[1], vs[2]};
        if (s.avgvel) { // relative to the average velocity of the element's first node
            // the node's entry, read through the checked view
            const std::int64_t at = 6LL * (s.MNPC[s.MPMNPC[el.iel - 1] - 1] - 1);
            const double avg[6] = {s.avgvel(at + 1), s.avgvel(at + 2), s.avgvel(at + 3),
                                   s.avgvel(at + 4), s.avgvel(at + 5), s.avgvel(at + 6)};
            SubAvgVel(1, avg, C, vs3);
        }
        LOAD05(s.TIME, s.WALOPR, s.LIST, s.NREC, x, vs3, s.A0, h + 1, T, C, q, el.iel, j + 1, s.LTO, s.e);
        break;
    }
    case 3:                               // a user-defined sea gives no point force
    case 10:                              // a coupling record that loads no member points
        h[10] = x[2] - s.first_record[5]; // the buoyancy takes the still-water level
        break;
    default:
        error_in(s.LTO, "NewLoad00");
        unit_write(s.LTO, "Illegal Load Type      : " + ed::I(s.LTYP, 10));
        --s.IERR;
        return WaveFlow::Stop;
    }
    if (s.e != 0) return s.fail();
    dp = h[10];
    if (s.iNetDrag > 0) {
        Net_Drag(x, vs, el.hyd, T, C, q, s.LTO, s.e);
        if (s.e != 0) return s.fail();
    }
    return WaveFlow::Go;
}

// The interval that the surface cuts is wet up to the surface: its load runs linearly from its wet
// point to the wet load at the surface and is zero beyond, so that a member's load changes smoothly
// as the surface moves along it (the points alone make the whole interval half wet, and the load jumps
// as the surface passes a point). The interval that the sea bed cuts is loaded down to the sea bed in
// the same way: the points alone would ramp the load of the bed down to nothing at the point below the
// bed, and lose part of it. The stations xs, qs of the element get two more at each crossing. Only
// the point routines that measure the instantaneous surface take part.
WaveFlow surface_stations(WaveLoadCall& s, const WaveElement& el) {
    ElementWork& w = *s.work;
    const int NIP = el.NIP;
    w.ns = 0;
    w.dbed = std::numeric_limits<double>::quiet_NaN();
    const int t = s.LTYP;
    if (NIP < 2 || s.first_record == nullptr || !(t == 0 || t == 1 || t == 2 || t == 4 || t == 8 || t == 9))
        return WaveFlow::Go;
    const double D = el.hyd[0];
    const double z_bed = s.first_record[5] - s.first_record[6];
    // a point is loaded while the lowest fibre of its section is under the surface
    const double thr = RelSubmerg(0.0, D, el.T);
    auto wet = [&](double dp) { return RelSubmerg(dp, D, el.T) > 0.0; };
    auto known = [](double dp) { return !no_surface_distance(dp); };
    // a point below the sea bed: no point routine ran
    auto under_bed = [&](int j) { return !known(w.dp[j]) && w.xp[3 * j + 2] < z_bed; };
    bool cut = false;
    for (int j = 0; j + 1 < NIP && !cut; ++j)
        cut = (known(w.dp[j]) && known(w.dp[j + 1]) && wet(w.dp[j]) != wet(w.dp[j + 1])) ||
              under_bed(j) != under_bed(j + 1);
    if (!cut) return WaveFlow::Go;
    // the crossing points leave the hydrodynamic vector and the current as the element's last point
    // left them, for the buoyancy and the added mass that read them next
    double keep_h[kHydVec], keep_c[6];
    std::copy(s.h + 1, s.h + 1 + kHydVec, keep_h);
    std::copy(s.C, s.C + 6, keep_c);
    double x[3], vs[6], q[3], dp = 0.0;
    auto at = [&](int j, double a) {
        for (int i = 0; i < 3; ++i) x[i] = w.xp[3 * j + i] + a * (w.xp[3 * (j + 1) + i] - w.xp[3 * j + i]);
        for (int i = 0; i < 6; ++i) vs[i] = w.vp[6 * j + i] + a * (w.vp[6 * (j + 1) + i] - w.vp[6 * j + i]);
    };
    auto add = [&](const double* xx, const double* qq) {
        std::copy(xx, xx + 3, w.xs + 3 * w.ns);
        std::copy(qq, qq + 3, w.qs + 3 * w.ns);
        ++w.ns;
    };
    const double zero[3] = {0.0, 0.0, 0.0};
    // The load a hair's breadth from A toward the loaded side (TOWARD = +1 the end j + 1, -1 the end j)
    // into q, for the station at a crossing; zero when no such point is loaded.
    auto load_beside = [&](int j, double a, double toward, auto&& loaded) {
        bool found = false;
        for (double step = 1e-7; step < 0.2 && !found; step *= 100.0) {
            at(j, std::clamp(a + toward * step, 0.0, 1.0));
            if (point_force(s, el, x, vs, j, q, dp) == WaveFlow::Stop) return WaveFlow::Stop;
            found = loaded(dp);
        }
        if (!found) std::fill(q, q + 3, 0.0);
        return WaveFlow::Go;
    };
    // The surface crossing between the parameters A0 and A1 of interval j, whose distances from the
    // surface are D0 (wet or dry) and D1 (the other): two stations where the lowest fibre meets it.
    auto surface_crossing = [&](int j, double a0, double a1, double d0, double d1) {
        // -- where the lowest fibre meets the surface: regula falsi on the distance --
        const bool wet0 = wet(d0);
        double g0 = d0 - thr, g1 = d1 - thr, a = a0;
        for (int it = 0; it < 4; ++it) {
            a = std::clamp(a0 - g0 * (a1 - a0) / (g1 - g0), 0.0, 1.0);
            at(j, a);
            if (point_force(s, el, x, vs, j, q, dp) == WaveFlow::Stop) return WaveFlow::Stop;
            const double g = dp - thr;
            if (std::fabs(g) <= 1e-9 * std::max(1.0, D)) break;
            if ((g > 0.0) == (g0 > 0.0)) {
                a0 = a;
                g0 = g;
            } else {
                a1 = a;
                g1 = g;
            }
        }
        // -- the wet load at the surface: the point a hair's breadth on the wet side --
        if (load_beside(j, a, wet0 ? -1.0 : 1.0, [&](double d) { return known(d) && wet(d); }) ==
            WaveFlow::Stop)
            return WaveFlow::Stop;
        at(j, a);
        if (wet0) {
            add(x, q);
            add(x, zero);
        } else {
            add(x, zero);
            add(x, q);
        }
        return WaveFlow::Go;
    };
    for (int j = 0; j < NIP; ++j) {
        add(w.xp + 3 * j, w.qp + 3 * j);
        if (j + 1 == NIP) break;
        const double d0 = w.dp[j], d1 = w.dp[j + 1];
        if (under_bed(j) != under_bed(j + 1)) {
            // -- the sea bed cuts the interval: the load at the bed, zero below it --
            const bool up = under_bed(j); // the interval rises through the bed
            const double z0 = w.xp[3 * j + 2], z1 = w.xp[3 * (j + 1) + 2];
            const double ab = std::clamp((z_bed - z0) / (z1 - z0), 0.0, 1.0);
            if (load_beside(j, ab, up ? 1.0 : -1.0, known) == WaveFlow::Stop) return WaveFlow::Stop;
            const double qb[3] = {q[0], q[1], q[2]}, db = dp;
            if (known(db)) w.dbed = db;
            at(j, ab);
            const double xb[3] = {x[0], x[1], x[2]};
            if (up) {
                add(xb, zero);
                add(xb, qb);
                if (known(db) && known(d1) && wet(db) != wet(d1))
                    if (surface_crossing(j, ab, 1.0, db, d1) == WaveFlow::Stop) return WaveFlow::Stop;
            } else {
                if (known(d0) && known(db) && wet(d0) != wet(db))
                    if (surface_crossing(j, 0.0, ab, d0, db) == WaveFlow::Stop) return WaveFlow::Stop;
                add(xb, qb);
                add(xb, zero);
            }
            continue;
        }
        if (!known(d0) || !known(d1) || wet(d0) == wet(d1)) continue;
        if (surface_crossing(j, 0.0, 1.0, d0, d1) == WaveFlow::Stop) return WaveFlow::Stop;
    }
    std::copy(keep_h, keep_h + kHydVec, s.h + 1);
    std::copy(keep_c, keep_c + 6, s.C);
    return WaveFlow::Go;
}

WaveFlow member_point_forces(WaveLoadCall& s, const WaveElement& el) {
    ElementWork& w = *s.work;
    const int NIP = el.NIP;
    for (int j = 0; j < NIP; ++j)
        if (point_force(s, el, w.xp + 3 * j, w.vp + 6 * j, j, w.qp + 3 * j, w.dp[j]) != WaveFlow::Go)
            return WaveFlow::Stop;
    return surface_stations(s, el);
}

// -- end intensities and buoyancy --
WaveFlow member_end_loads(WaveLoadCall& s, WaveElement& el) {
    ElementWork& w = *s.work;
    const int iel = el.iel, type = el.type, NIP = el.NIP;
    if (w.ns > 0) {
        Int2EndVal(w.xs, w.ns, w.qs, s.LTO, s.e);
        std::copy(w.qs, w.qs + 6, w.qp);
    } else {
        Int2EndVal(w.xp, NIP, w.qp, s.LTO, s.e);
    }
    if (s.e != 0) return s.fail();
    w.f_eld = 1;
    const int gt = s.MGETYP != nullptr && el.geo > 0 ? s.MGETYP[el.geo - 1] : 0;
    if (nint_code(s.h[29]) > 0 && s.mesh == nullptr) { // zeroed once per call, at its first use
        s.mesh = &WAVSCR->mesh;
        *s.mesh = MemberMesh{};
    }
    const BeamSectionTables sect{iel, s.MXGEPR, s.MELTYP, s.MELGEO, s.MSUTYP, s.TSUGEO, s.mesh};
    double fn[12];
    const BuoyantBeam beam{.ELTYPE = type,
                           .NP = NIP,
                           .DPT = w.dp,
                           .HYD = el.hyd,
                           .T = el.T,
                           .GEO = el.georow,
                           .GT = gt,
                           .XP = w.xp,
                           .XE = w.xe,
                           .C = s.C,
                           .DBED = w.dbed};
    BeamBuoy00(s.TIME, s.first_record, s.h + 1, s.TIMHST, s.MXTHST, beam, sect, w.bl, fn, w.fz, w.f_bl,
               w.f_nb2, w.centre, s.LTO, s.e);
    if (s.e != 0) return s.fail();
    std::copy(fn, fn + 12, w.nb2);
    if (s.iBuoySW == 1) w.f_eld = w.f_nb1 = 0;
    if (s.iBuoySW == -1) w.f_bl = w.f_nb2 = 0;
    AddMass00(s.TIME, s.GravAcc, s.h + 1, added_mass_element(s, el, NIP, el.T), s.node_masses(), w.bl, w.fz,
              w.f_bl, s.TIMHST, s.MXTHST, s.LTO, s.e);
    if (s.e != 0) return s.fail();
    std::copy(w.qp, w.qp + 6, w.eld);
    WaveLoadIncr(iel, type, s.MNPC, s.MPMNPC, w.eld, w.nb1, w.bl, w.nb2, w.f_eld, w.f_nb1, w.f_bl, w.f_nb2,
                 s.FELM, s.FNOD, s.wte, s.wtn, 4, s.FIRST, s.LTO, s.e);
    if (s.e != 0) return s.fail();
    if (s.bookkeeping) {
        // between the element's end nodes: with one point the points span no length
        if (w.f_eld == 1) BShear_Elm(w.eld, w.xe, s.Z_botm, s.S, s.M, 2);
        if (w.f_bl == 1) BShear_Elm(w.bl, w.xe, s.Z_botm, s.S, s.M, 2);
        if (w.f_nb2 == 1) BShear_Pts(w.nb2, w.xe, s.Z_botm, s.S, s.M, 2); // the end nodes carry the block
    }
    double* eb = s.elmbuoy + 4LL * (iel - 1);
    eb[0] = w.fz;
    std::copy(w.centre, w.centre + 3, eb + 1);
    return WaveFlow::Go;
}

// -- element loop: one element --
WaveFlow load_wave_element(WaveLoadCall& s, int iel) {
    ElementWork& w = *s.work;
    w.fz = 0.0;
    w.f_eld = w.f_nb1 = w.f_bl = w.f_nb2 = 0;
    WaveElement el;
    el.iel = iel;
    el.type = s.MELTYP[iel - 1];
    WaveFlow f = element_hydro_words(s, el);
    if (f != WaveFlow::Go) return f;
    if ((f = element_points_and_motion(s, el)) != WaveFlow::Go) return f;
    if (s.LTYP == 6 && el.type != kHydBuoy1 && el.type != kHydBuoy4) return load_pressure_element(s, el);
    if (el.type != kHydBeam) return load_buoyancy_body(s, el);
    EndVal2Int(el.NIP, w.xp, 3);
    EndVal2Int(el.NIP, w.vp, 6);
    AvgPoints(w.xe, 2, w.centre);
    el.T = s.TROT + 9LL * (iel - 1);
    if ((f = member_point_forces(s, el)) != WaveFlow::Go) return f;
    return member_end_loads(s, el);
}

} // namespace

double SeaElevSum(double TIME, const double* P, const double* WALOPR, const int* LIST, int NREC) {
    double s = 0.0;
    for (int k = 0; k < NREC; ++k) {
        const double* r = WALOPR + (LIST[k] - 1);
        if (nint_code(r[0]) > 1000) continue;
        int e = 0;
        s += SEALEV(TIME, r, P, 6, e);
        ZERIN_REQUIRE(e == 0, "sea-surface elevation of a record that was set up");
    }
    return s;
}

void NewLoad00(std::int32_t* IA, double* RA, const double* WALOPR, const int* LIST, int NREC, double* FNOD,
               double* FELM, int NNP, int NEL, double TPREV, double TIME, int IDYN, int LTO, int& IERR) {
    WaveLoadCall s(IA, RA, WALOPR, LIST, NREC, FNOD, FELM, NNP, NEL, TPREV, TIME, IDYN, LTO, IERR);
    if (book_wave_totals(s) == WaveFlow::Stop || start_wave_calculation(s) == WaveFlow::Stop ||
        read_wave_case_records(s) == WaveFlow::Stop || couple_fluid_solver(s) == WaveFlow::Stop ||
        prepare_qirel_loads(s) == WaveFlow::Stop)
        return;
    prepare_wave_element_loop(s);
    for (int iel = 1; iel <= NEL; ++iel)
        if (load_wave_element(s, iel) == WaveFlow::Stop) return;
    // -- completion --
    complete_wave_loads(s, true);
}

} // namespace zerin
