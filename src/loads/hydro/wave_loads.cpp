#include "loads/hydro/wave_loads.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "loads/common/base_shear.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/common/step_load_file.hpp"
#include "loads/hydro/beam_buoyancy.hpp"
#include "loads/hydro/coupled_fluid_loads.hpp"
#include "loads/hydro/current.hpp"
#include "loads/hydro/grid_point_loads.hpp"
#include "loads/hydro/input/hydro_tables.hpp"
#include "loads/hydro/irregular_point_loads.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "loads/hydro/member_point_loads.hpp"
#include "loads/hydro/net_drag_added_mass.hpp"
#include "loads/hydro/pontoon_loads.hpp"
#include "loads/hydro/pressure_loads.hpp"
#include "loads/hydro/qirel_loads.hpp"
#include "loads/sea/files/fluid_coupling.hpp"
#include "loads/sea/sea_level.hpp"
#include "model/element_load_transfer.hpp"
#include "model/loads_to_nodes.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Most integration points (and element nodes) of one element.
constexpr int kMaxPoints = 99;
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
    double eld[6], bl[6], nb1[24], nb2[24], amass[24];
    int f_eld = 0, f_nb1 = 0, f_bl = 0, f_nb2 = 0;
    double fz = 0.0, centre[3] = {0.0, 0.0, 0.0};
};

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
    int e = 0;
    auto fail = [&]() {
        load_error_line(LTO, "NewLoad00");
        --IERR;
    };
    // -- set-up: zeroed sums and increments, the totals array, the named values --
    double S[2] = {0.0, 0.0}, M[2] = {0.0, 0.0}, A0[3] = {0.0, 0.0, 0.0},
           C[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    std::fill(FNOD, FNOD + 6LL * NNP, 0.0);
    std::fill(FELM, FELM + 6LL * NEL, 0.0);
    const long long nwal = 30LL * NEL + 6LL * NNP;
    // booked on every call with the same length: the totals stay from call to call (a booking of
    // another length is refused by the manager); new arrays go to the end, nothing else moves
    int pos = 0;
    ARBOOK(IA, "WALOTO", pos, static_cast<int>(nwal), "SCRA", "RE", LTO, e);
    if (e == 0 && ar_len(IA, "ELMBUOY") < 4LL * NEL)
        ARBOOK(IA, "ELMBUOY", pos, 4 * NEL, "POST", "RE", LTO, e);
    if (e != 0) return fail();
    const auto mstru = [&] { return ar_ref<std::int32_t>(IA, RA, "MSTRU"); };
    auto geti = [&](const char* n) { return GTSTRU(mstru(), n, LTO, e); };
    auto getr = [&](const char* n) { return GTTSTR(mstru(), n, LTO, e); };
    double* waloto = ar_ref<double>(IA, RA, "WALOTO").data();
    double* wte = waloto;
    double* wtnod = waloto + 6LL * NEL;
    double* wtn = wtnod + 6LL * NNP;
    double* elmbuoy = ar_ref<double>(IA, RA, "ELMBUOY").data();
    std::fill(elmbuoy, elmbuoy + 4LL * NEL, 0.0);

    const int MXHYDP = geti("MXHYDP"), MXGEPR = geti("MXGEPR"), MXTHST = geti("MXTHST");
    const int LC_WAV = geti("LC_WAV"), IQUASI = geti("IQUASI"), JWLCOU = geti("JWLCOU");
    const int NDL2NL = geti("NDL2NL"), IWAVMAX = geti("IWAVMAX"), nSkipNod = geti("nSkipNod");
    const int iNetDrag = geti("iNetDrag"), iStoBSH = geti("iStoBSH"), iBuoySW = geti("iBuoySW");
    const int MxCoefPr = geti("MxCoefPr"), iDoppOff = geti("iDoppOff"), iSealUpd = geti("iSealUpd");
    const int MXMAPR = MAXDIM.MXMAPR, NwHydCof = geti("NwHydCof"), MXADPR = MAXDIM.MXADPR;
    const int NNPSIZ = geti("NNPSIZ"), nHydCof = geti("nHydCof");
    const double GravAcc = getr("GravAcc");
    const double RhoWat = getr("RhoWat"), G = getr("G"), Z_botm = getr("Z_botm"), AmpMax = getr("AmpMax");
    const double ZCurDopp = getr("ZCurDopp"), dTWavCal = getr("dTWavCal"), T_WavCal = getr("T_WavCal");
    if (e != 0) return fail();

    // -- calculation interval: between calculation times the loads keep their totals --
    if (IWAVMAX + iStoBSH == 0 && dTWavCal > 1e-9) {
        if (T_WavCal + dTWavCal >= TIME) return;
        PTTSTR(mstru(), "T_WavCal", TIME, LTO, e);
    }
    const bool bookkeeping = IWAVMAX + iStoBSH > 0;
    if (bookkeeping) {
        const double p[4] = {getr("ReacXCoo"), getr("ReacYCoo"), 0.0, G};
        PTTSTR(mstru(), "WaveElev", SeaElevSum(TIME, p, WALOPR, LIST, NREC), LTO, e);
    }
    const int FIRST = JWLCOU == 0 ? 1 : 0;
    if (FIRST == 1) std::fill(waloto, waloto + nwal, 0.0);
    if (Ref1<double> thydma = ar_opt<double>(IA, RA, "THYDMA"))
        std::fill(thydma.data(), thydma.data() + ar_len(IA, "THYDMA"), 0.0);
    PTSTRU(mstru(), "nNpHydMa", 0, LTO, e);

    // -- the case's records: current, coupling, Qirel and grid-wave records and the load type --
    const double* current = nullptr;
    int lasttype = 0, k10 = 0;
    bool coupling = false, qirel = false, grid = false;
    const double* pressure_record = nullptr; // the record of a pressure field
    int ipcoup = 0; // position of the first fluid-coupling record among the case's records
    for (int k = 0; k < NREC; ++k) {
        const double* r = WALOPR + (LIST[k] - 1);
        const int t = nint_code(r[0]);
        if (t > 1000) {
            current = r;
            continue;
        }
        lasttype = t;
        if (t == 6) pressure_record = r;
        if (t == 10) {
            if (!coupling) ipcoup = k + 1;
            coupling = true;
            k10 = nint_code(r[3]);
        }
        qirel = qirel || t == 5;
        grid = grid || t == 9;
    }
    if (iDoppOff == 0 && current != nullptr) {
        const double p[3] = {0.0, 0.0, ZCurDopp};
        CURR01(current, p, TIME, C + 3, LTO, e);
        if (e != 0) return fail();
    }
    const int LTYP = grid ? 9 : (qirel ? 5 : lasttype);
    if (e != 0) return fail();

    int nNpHydMa = 0;
    // -- completion: base shear, loads moved to kept nodes, centre of buoyancy, the load file --
    auto complete = [&](bool hydma) {
        if (hydma) PTSTRU(mstru(), "nNpHydMa", nNpHydMa, LTO, e);
        const double* TCOORD = ar_ref<const double>(IA, RA, "TCOORD").data();
        if (bookkeeping) {
            BShear_Nod(NNP, TCOORD, wtnod, Z_botm, S, M);
            PTTSTR(mstru(), "BSHEAR", std::sqrt(S[0] * S[0] + S[1] * S[1]), LTO, e);
            PTTSTR(mstru(), "OVTMOM", std::sqrt(M[0] * M[0] + M[1] * M[1]), LTO, e);
            PTTSTR(mstru(), "DIRBSH", BShear_Dir(S), LTO, e);
        }
        LoadsToKeptNodes(IA, RA, NNP, NEL, NDL2NL, nSkipNod, FELM, FNOD, LTO, e);
        if (e != 0) return fail();
        double cob[3], total = 0.0;
        WeightedCentre(NEL, elmbuoy, cob, total, LTO, e);
        PTTSTR(mstru(), "BUOYFORT", total, LTO, e);
        PTTSTR(mstru(), "COBabsX", cob[0], LTO, e);
        PTTSTR(mstru(), "COBabsY", cob[1], LTO, e);
        PTTSTR(mstru(), "COBabsZ", cob[2], LTO, e);
        if (e != 0) return fail();
        if (LC_WAV != 0) {
            Load_Write(IA, RA, FNOD, FELM, NNP, NEL, TIME, FIRST, ipcoup, LTYP,
                       ar_ref<const double>(IA, RA, "WALOTO").data(), LTO, e);
            if (e != 0) return fail();
        }
    };

    // -- fluid coupling: the first exchange, then the fluid forces in place of the element loop --
    if (coupling) {
        const int at = LIST[ipcoup - 1];
        const double* rc = WALOPR + (at - 1);
        if (geti("IPFSI") == 0) {
            if (nint_code(rc[4]) == 2) fsi_ini_fin(IA, RA, LTO, e);
            PTSTRU(mstru(), "IPFSI", at, LTO, e);
            if (e != 0) return fail();
        }
        if (LTYP == 10 && k10 == 1) {
            int istop = 0;
            double dtfsi = 0.0;
            LOAD10_1(istop, dtfsi, TIME, rc, FNOD, wtnod, NNP, LTO, e);
            if (e != 0) return fail();
            PTTSTR(mstru(), "dT_FSI", dtfsi, LTO, e);
            if (istop == 1) {
                PTSTRU(mstru(), "iStop", 1, LTO, e);
                return;
            }
            return complete(false);
        }
    }

    // -- Qirel risers: the record comes first, a current orients the pairs, two points per element --
    double qirel_words[6] = {};
    if (LTYP == 5) {
        auto refuse = [&](const std::string& detail) {
            load_error_line(LTO, "NewLoad00");
            unit_write(LTO, detail);
            --IERR;
        };
        if (nint_code(WALOPR[LIST[0] - 1]) != 5 || LIST[0] != 1)
            return refuse("The Qirel Wave Record must be the first Wave Record");
        if (current == nullptr) return refuse("Qirel Loading needs a Current Record");
        QirelModel md;
        md.NEL = NEL;
        md.NSI = geti("NSI");
        md.MXGEPR = MXGEPR;
        md.MSI = ar_opt<const std::int32_t>(IA, RA, "MSI").data();
        md.MMMST = ar_opt<const std::int32_t>(IA, RA, "MMMST").data();
        md.MMSLV = ar_opt<const std::int32_t>(IA, RA, "MMSLV").data();
        md.MNPC = ar_ref<const std::int32_t>(IA, RA, "MNPC").data();
        md.MPMNPC = ar_ref<const std::int32_t>(IA, RA, "MPMNPC").data();
        md.MELTYP = ar_ref<const std::int32_t>(IA, RA, "MELTYP").data();
        md.MELGEO = ar_ref<const std::int32_t>(IA, RA, "MELGEO").data();
        md.MELEX = ar_ref<const std::int32_t>(IA, RA, "MELEX").data();
        md.TCOORD = ar_ref<const double>(IA, RA, "TCOORD").data();
        md.TROT = ar_ref<const double>(IA, RA, "TROT").data();
        md.TSUGEO = ar_opt<const double>(IA, RA, "TSUGEO").data();
        md.KLV_RDIS = ar_opt<double>(IA, RA, "KLV_RDIS").data();
        if (md.NSI > 0 && (md.MSI == nullptr || md.MMMST == nullptr || md.MMSLV == nullptr))
            return refuse("Riser Interaction Definition missing");
        int slope = geti("iKlvSlop");
        Load05c(md, const_cast<double*>(WALOPR), current, slope, LTO, e);
        PTSTRU(mstru(), "iKlvSlop", slope, LTO, e);
        if (e != 0) return fail();
        qirel_words[0] = getr("KlvCutFq");
        qirel_words[1] = geti("iKlvDamp");
        qirel_words[2] = getr("KlvAoDcf");
        qirel_words[3] = getr("KlvAoDil");
        qirel_words[4] = getr("TDELTA");
        qirel_words[5] = getr("VIVDrag");
        if (e != 0) return fail();
    }

    // -- a pressure field: its node totals are rebuilt by this call --
    if (LTYP == 6) std::fill(wtnod, wtnod + 6LL * NNP, 0.0);

    // -- the motion of the structure --
    int QUASI = IQUASI;
    if (IQUASI == 0) QUASI = (IDYN == 1 && TPREV > 1e-6) ? 0 : 1;
    double* velnp = nullptr;
    double* accnp = nullptr;
    if (QUASI == 0) ExpandMotion(IA, RA, NNP, velnp, accnp);

    // -- the model tables of the element loop --
    const std::int32_t* MNPC = ar_ref<const std::int32_t>(IA, RA, "MNPC").data();
    const std::int32_t* MPMNPC = ar_ref<const std::int32_t>(IA, RA, "MPMNPC").data();
    const std::int32_t* MELTYP = ar_ref<const std::int32_t>(IA, RA, "MELTYP").data();
    const std::int32_t* MELECC = ar_ref<const std::int32_t>(IA, RA, "MELECC").data();
    const std::int32_t* MELGEO = ar_ref<const std::int32_t>(IA, RA, "MELGEO").data();
    const std::int32_t* MELEX = ar_ref<const std::int32_t>(IA, RA, "MELEX").data();
    const std::int32_t* MGETYP = ar_opt<const std::int32_t>(IA, RA, "MGETYP").data();
    const std::int32_t* MSUTYP = ar_opt<const std::int32_t>(IA, RA, "MSUTYP").data();
    const double* TCOORD = ar_ref<const double>(IA, RA, "TCOORD").data();
    const double* ECC = ar_opt<const double>(IA, RA, "ECC").data();
    const double* TROT = ar_ref<const double>(IA, RA, "TROT").data();
    double* TWLHYD = ar_ref<double>(IA, RA, "TWLHYD").data();
    const std::int32_t* MELMAT = ar_opt<const std::int32_t>(IA, RA, "MELMAT").data();
    const std::int32_t* MATYP = ar_opt<const std::int32_t>(IA, RA, "MATYP").data();
    const double* TMAPA = ar_opt<const double>(IA, RA, "TMAPA").data();
    const double* HYCOTB = ar_opt<const double>(IA, RA, "HYCOTB").data();
    double* ADMA = ar_opt<double>(IA, RA, "ADMA").data();
    double* THYDMA = ar_opt<double>(IA, RA, "THYDMA").data();
    std::int32_t* MHYDMA = ar_opt<std::int32_t>(IA, RA, "MHYDMA").data();
    const double* TSUGEO = ar_opt<const double>(IA, RA, "TSUGEO").data();
    const double* TIMHST = ar_opt<const double>(IA, RA, "TIMHST").data();
    const double* ELMCOEFF = ar_opt<const double>(IA, RA, "ELMCOEFF").data();
    const std::int32_t* MPIRRW = ar_opt<const std::int32_t>(IA, RA, "MPIRRW").data();
    static const double kNoEcc[9] = {};
    if (ECC == nullptr) ECC = kNoEcc;

    std::vector<double> hydvec(static_cast<std::size_t>(kHydVec + std::max(MxCoefPr, 0)), 0.0);
    double* h = hydvec.data() - 1; // h[k] is word k
    auto work = std::make_unique<ElementWork>();
    ElementWork& w = *work;
    std::unique_ptr<MemberMesh> mesh; // the panel mesh of the pressure formulations
    const double* first_record = NREC > 0 ? WALOPR + (LIST[0] - 1) : nullptr;

    // -- element loop --
    for (int iel = 1; iel <= NEL; ++iel) {
        w.fz = 0.0;
        w.f_eld = w.f_nb1 = w.f_bl = w.f_nb2 = 0;
        const int type = MELTYP[iel - 1];
        // a pressure field loads every element
        if (LTYP != 6 && type != kHydBeam && type != kHydBuoy1 && type != kHydBuoy4) continue;
        double* hyd = TWLHYD + static_cast<long long>(iel - 1) * MXHYDP;
        double D = hyd[kHydDiameter - 1];
        int NIP = nint_code(hyd[kHydIntPoints - 1]);
        if (LTYP == 6) {
            NIP = std::max(NIP, 1);
            D = std::max(D, 1e-4);
        }
        if (NIP <= 0) continue;
        if (NIP > kMaxPoints) {
            load_error_line(LTO, "NewLoad00");
            unit_write(LTO, "Too many Integration Points for Element : " + ed::I(MELEX[iel - 1], 10));
            unit_write(LTO, "Specified Number                        : " + ed::I(NIP, 10));
            unit_write(LTO, "Maximum   Number                        : " + ed::I(kMaxPoints, 10));
            --IERR;
            return;
        }
        std::fill(h + 1, h + kHydVec + 1, 0.0);
        h[1] = D;
        h[2] = hyd[kHydCd - 1];
        h[3] = hyd[kHydCm - 1];
        h[5] = hyd[kHydBuoyDiam - 1];
        h[6] = RhoWat;
        h[7] = G;
        h[8] = hyd[kHydKinReduct - 1];
        h[28] = AmpMax;
        h[29] = nint_code(hyd[kHydBuoyForm - 1]);
        h[30] = nint_code(hyd[kHydCoeffSet - 1]);
        h[31] = nint_code(hyd[kHydDiffraction - 1]);
        h[32] = nint_code(hyd[kHydPartial - 1]);
        h[33] = hyd[kHydAxialDrag - 1];
        if (nint_code(h[30]) == 1 && ELMCOEFF != nullptr && MxCoefPr > 0)
            std::copy(ELMCOEFF + static_cast<long long>(iel - 1) * MxCoefPr,
                      ELMCOEFF + static_cast<long long>(iel) * MxCoefPr, h + kHydVec + 1);
        if (D <= 1e-9) continue;
        if (LTYP == 5) {
            // the element block of the Qirel record keeps the words of two points only
            if (type == kHydBeam && NIP > 2) {
                load_error_line(LTO, "NewLoad00");
                unit_write(LTO,
                           "Qirel Loading takes at most 2 Points per Element : " + ed::I(MELEX[iel - 1], 10));
                unit_write(LTO, "Specified Number                        : " + ed::I(NIP, 10));
                --IERR;
                return;
            }
            std::copy(qirel_words, qirel_words + 6, h + 19);
        }
        const int nn = MPMNPC[iel] - MPMNPC[iel - 1];
        COOELM(iel, w.xp, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, kMaxPoints, LTO, e);
        if (e != 0) return fail();
        std::copy(w.xp, w.xp + 3 * std::min(nn, kMaxPoints), w.xe);
        if (QUASI == 0) {
            NODVAL(iel, MNPC, MPMNPC, velnp, w.vp, 6, LTO, e);
            NODVAL(iel, MNPC, MPMNPC, accnp, w.an, 6, LTO, e);
            if (e != 0) return fail();
        } else {
            std::fill(w.vp, w.vp + 6 * std::max(NIP, nn), 0.0);
            std::fill(w.an, w.an + 6 * std::max(NIP, nn), 0.0);
        }
        const int geo = MELGEO[iel - 1];
        const double* georow =
            TSUGEO != nullptr && geo > 0 ? TSUGEO + static_cast<long long>(geo - 1) * MXGEPR : nullptr;
        double* adma = ADMA != nullptr ? ADMA + static_cast<long long>(iel - 1) * MXADPR : nullptr;
        int imass = 0;
        if (LTYP == 6 && type != kHydBuoy1 && type != kHydBuoy4) {
            // the pressure field loads the whole element once one of its points is at or above the
            // bottom level; nothing else acts on it (an element wholly below that level gets nothing)
            if (type == kHydBeam) EndVal2Int(NIP, w.xp, 3);
            const int np = type == kHydBeam ? NIP : std::min(NIP, nn);
            bool wet = false;
            for (int j = 0; j < np && !wet; ++j) wet = w.xp[3 * j + 2] >= Z_botm;
            if (!wet) continue;
            LOAD06(TIME, pressure_record, FNOD, wtnod, iel, w.xe, MNPC, MPMNPC, waloto, LTO, e);
            if (e != 0) return fail();
            continue;
        }
        if (type != kHydBeam) {
            // buoyancy elements: their current is the current at the body's own reference point
            if (current != nullptr) {
                CURR01(current, w.xe, TIME, C, LTO, e);
                for (int i = 0; i < 3; ++i) C[i] *= hyd[kHydBlockage - 1];
            }
            // a body without a buoyancy diameter would get no force at all: the record that gives it
            // is missing (a user-defined sea gives these bodies no force anyway)
            if (LTYP != 3 && !(hyd[kHydBuoyDiam - 1] > 1e-9)) {
                load_error_line(LTO, "NewLoad00");
                unit_write(LTO, "Buoyancy Element without Buoyancy Diameter : " + ed::I(MELEX[iel - 1], 10));
                unit_write(LTO, "Its buoyancy needs a BUOYANCY record");
                --IERR;
                return;
            }
            // only a point-curve material holds a factor curve; the words of any other are no curve
            const int imat0 = MELMAT != nullptr ? MELMAT[iel - 1] : 0;
            const int imat = imat0 > 0 && MATYP != nullptr && MATYP[imat0 - 1] == kPointCurve ? imat0 : 0;
            Pontoon00(type, TIME, h + 1, TIMHST, MXTHST, nint_code(hyd[kHydBuoyHist - 1]), georow, 0, hyd,
                      TMAPA, MXMAPR, imat, LTYP, WALOPR, LIST, NREC, w.xp, w.vp, w.an, C,
                      nHydCof > 0 ? HYCOTB : nullptr, NwHydCof, w.eld, w.nb1, w.bl, w.nb2, w.f_eld, w.f_nb1,
                      w.f_bl, w.f_nb2, w.fz, w.centre, imass, w.amass, LTO, e);
            if (e == 0)
                AddMass00(iel, type, TIME, GravAcc, h + 1, hyd, MXHYDP, w.xe, THYDMA, MHYDMA, adma, MXADPR,
                          nNpHydMa, NNPSIZ, MNPC, MPMNPC, w.bl, w.nb2, w.fz, w.amass, w.f_bl, w.f_nb2, imass,
                          w.dp, 0, TIMHST, MXTHST, TROT + 9LL * (iel - 1), LTO, e);
            if (e != 0) return fail();
            WaveLoadIncr(iel, type, MNPC, MPMNPC, w.eld, w.nb1, w.bl, w.nb2, w.f_eld, w.f_nb1, w.f_bl,
                         w.f_nb2, FELM, FNOD, wte, wtn, 4, FIRST, LTO, e);
            if (e != 0) return fail();
            if (bookkeeping) BShear_Pts(w.nb2, w.xe, Z_botm, S, M, std::min(nn, 4));
            double* eb = elmbuoy + 4LL * (iel - 1);
            eb[0] = w.fz;
            std::copy(w.centre, w.centre + 3, eb + 1);
            continue;
        }
        EndVal2Int(NIP, w.xp, 3);
        EndVal2Int(NIP, w.vp, 6);
        AvgPoints(w.xe, 2, w.centre);
        const double* T = TROT + 9LL * (iel - 1);
        // -- the point forces --
        std::fill(w.qp, w.qp + 3 * NIP, 0.0);
        for (int j = 0; j < NIP; ++j) {
            const double* x = w.xp + 3 * j;
            double* q = w.qp + 3 * j;
            w.dp[j] = -1e6;
            if (x[2] < Z_botm) continue;
            if (current != nullptr) {
                CURR01(current, x, TIME, C, LTO, e);
                for (int i = 0; i < 3; ++i) C[i] *= hyd[kHydBlockage - 1];
            }
            const double* vs = w.vp + 6 * j;
            switch (LTYP) {
            case 0: // a case of current records alone: the Airy frame without wave records
            case 1:
                LOAD01(TIME, WALOPR, LIST, NREC, x, vs, A0, h + 1, T, C, q, LTO, e);
                break;
            case 2:
                LOAD02(TIME, WALOPR, LIST, NREC, x, vs, A0, h + 1, T, C, q, LTO, e);
                break;
            case 4:
                LOAD04(TIME, WALOPR, LIST, NREC, x, vs, A0, h + 1, T, C, q, LTO, e);
                break;
            case 9:
                LOAD09(TIME, WALOPR, LIST, NREC, x, vs, A0, h + 1, T, C, q, LTO, e);
                break;
            case 8:
                LOAD08(TIME, first_record, x, vs, A0, h + 1, T, C, q, LTO, e);
                break;
            case 7: // the stored sea: the sea-level switch on entry
                h[10] = iSealUpd != 0 ? 1.0 : 0.0;
                LOAD07(TIME, first_record, iel, j + 1, x, vs, A0, h + 1, T, C, q, MPIRRW, LTO, e);
                break;
            case 5:
                LOAD05(TIME, WALOPR, LIST, NREC, x, w.vp + 6 * j, A0, h + 1, T, C, q, iel, j + 1, LTO, e);
                break;
            case 3:                             // a user-defined sea gives no point force
            case 10:                            // a coupling record that loads no member points
                h[10] = x[2] - first_record[5]; // the buoyancy takes the still-water level
                break;
            default:
                load_error_line(LTO, "NewLoad00");
                unit_write(LTO, "Illegal Load Type      : " + ed::I(LTYP, 10));
                --IERR;
                return;
            }
            if (e != 0) return fail();
            w.dp[j] = h[10];
            if (iNetDrag > 0) {
                Net_Drag(x, vs, hyd, T, C, q, LTO, e);
                if (e != 0) return fail();
            }
        }
        // -- end intensities and buoyancy --
        Int2EndVal(w.xp, NIP, w.qp, LTO, e);
        if (e != 0) return fail();
        w.f_eld = 1;
        const int gt = MGETYP != nullptr && geo > 0 ? MGETYP[geo - 1] : 0;
        if (nint_code(h[29]) > 0 && !mesh) mesh = std::make_unique<MemberMesh>(); // once per call
        const BeamSectionTables sect{iel, MXGEPR, MELTYP, MELGEO, MSUTYP, TSUGEO, mesh.get()};
        double fn[12];
        BeamBuoy00(type, NIP, TIME, first_record, w.dp, h + 1, hyd, T, TIMHST, MXTHST, georow, gt, w.xp, w.xe,
                   w.bl, fn, w.fz, w.f_bl, w.f_nb2, w.centre, C, sect, LTO, e);
        if (e != 0) return fail();
        std::copy(fn, fn + 12, w.nb2);
        if (iBuoySW == 1) w.f_eld = w.f_nb1 = 0;
        if (iBuoySW == -1) w.f_bl = w.f_nb2 = 0;
        AddMass00(iel, type, TIME, GravAcc, h + 1, hyd, MXHYDP, w.xe, THYDMA, MHYDMA, adma, MXADPR, nNpHydMa,
                  NNPSIZ, MNPC, MPMNPC, w.bl, w.nb2, w.fz, w.amass, w.f_bl, w.f_nb2, imass, w.dp, NIP, TIMHST,
                  MXTHST, T, LTO, e);
        if (e != 0) return fail();
        std::copy(w.qp, w.qp + 6, w.eld);
        WaveLoadIncr(iel, type, MNPC, MPMNPC, w.eld, w.nb1, w.bl, w.nb2, w.f_eld, w.f_nb1, w.f_bl, w.f_nb2,
                     FELM, FNOD, wte, wtn, 4, FIRST, LTO, e);
        if (e != 0) return fail();
        if (bookkeeping) {
            // between the element's end nodes: with one point the points span no length
            if (w.f_eld == 1) BShear_Elm(w.eld, w.xe, Z_botm, S, M, 2);
            if (w.f_bl == 1) BShear_Elm(w.bl, w.xe, Z_botm, S, M, 2);
            if (w.f_nb2 == 1) BShear_Pts(w.nb2, w.xe, Z_botm, S, M, 2); // the end nodes carry the block
        }
        double* eb = elmbuoy + 4LL * (iel - 1);
        eb[0] = w.fz;
        std::copy(w.centre, w.centre + 3, eb + 1);
    }

    // -- completion --
    complete(true);
}

} // namespace zerin
