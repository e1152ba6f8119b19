#include "loads/wind/wind_loads.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/files.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/base_shear.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/common/step_load_file.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/wind/rotor_aero.hpp"
#include "loads/wind/section_loads.hpp"
#include "loads/wind/turbine_words.hpp"
#include "loads/wind/wind_field.hpp"
#include "loads/wind/wind_models.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "model/loads_to_nodes.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// An element the wind's lowest level cuts: loaded from the level on, as the sea bed cuts the sea loads.
// Its end in the wind carries its intensity Q; the other end none. The load is that intensity from
// the level to that end and nothing below the level, turned into the end intensities of the same
// force and moment (the intensity at the level is the end's: the change of the wind over the cut
// part of one element is left out). A node exactly on the level is in the wind, and the element below
// it gets nothing, as by the integral. LOW1: end 1 is the one below.
void cut_at_lowest_level(const double* P, double LEVEL, bool LOW1, double* Q, int LUNIT, int& IERR) {
    const double* lo = P + (LOW1 ? 0 : 3);
    const double* up = P + (LOW1 ? 3 : 0);
    const double* q = Q + (LOW1 ? 3 : 0);
    const double dz = up[2] - lo[2];
    const double a = std::fabs(dz) > 0.0 ? std::clamp((LEVEL - lo[2]) / dz, 0.0, 1.0) : 0.0;
    double xc[3];
    for (int i = 0; i < 3; ++i) xc[i] = lo[i] + a * (up[i] - lo[i]);
    const double zero[3] = {0.0, 0.0, 0.0};
    double xs[12], qs[12];
    // stations from end 1 to end 2
    const double* sx[4] = {P, xc, xc, P + 3};
    const double* sq[4] = {LOW1 ? zero : q, LOW1 ? zero : q, LOW1 ? q : zero, LOW1 ? q : zero};
    for (int k = 0; k < 4; ++k) {
        std::copy(sx[k], sx[k] + 3, xs + 3 * k);
        std::copy(sq[k], sq[k] + 3, qs + 3 * k);
    }
    Int2EndVal(xs, 4, qs, LUNIT, IERR);
    std::copy(qs, qs + 6, Q);
}

constexpr int kBeam = 15;

// The members of a type-21 wind reported without wind parameters.
RunBlock<WindparNotes> WINDPN;

// The rotor of the instant: tower line, relaxation factors and the blade tables the element loop needs.
struct Rotor {
    double TL[6] = {}, SYR[4] = {}, towcd = 0.0, towdia = 0.0, dXWakMax = 0.0;
    double AX[3] = {}; // rotor axis, unit vector
    int dynstal = 0, nBladElm = 0, ihub = 0;
    const std::int32_t* MEL2BLAD = nullptr;
    const std::int32_t* MBLADE = nullptr;
    const std::int32_t* MPMBLADE = nullptr;
    const std::int32_t* MPTBLADE = nullptr;
    double* TBLADE = nullptr;
};

// Internal number of the external node held in word K of WMILLDAT; 0 when absent or unknown.
int mill_node(const double* W, int K, const std::int32_t* MNPEX, int NNP) {
    const double v = W[K - 1];
    return v >= 1.0 && v < turbine::kAbsent ? LOCINT(nint_code(v), MNPEX, NNP) : 0;
}

// Hub wind and yaw, the induced velocities and (first evaluation) the dynamic-stall tables.
bool rotor_state(std::int32_t* IW, double* RW, const double* WREC, const double* HF, double TIME, double DT,
                 bool FIRST, int NNP, Rotor& R, int LUNIT) {
    using namespace turbine;
    int e = 0;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int nBlade = GTSTRU(mstru, key::nBlade, LUNIT, e);
    const int MxCoefPr = GTSTRU(mstru, key::MxCoefPr, LUNIT, e);
    R.nBladElm = GTSTRU(mstru, key::nBladElm, LUNIT, e);
    R.dXWakMax = GTTSTR(mstru, key::dXWakMax, LUNIT, e);
    if (e != 0) return false;
    double* W = ar_ref<double>(IW, RW, "WMILLDAT").data();
    const std::int32_t* MNPEX = ar_ref<const std::int32_t>(IW, RW, "MNPEX").data();
    const std::int32_t* MNPC = ar_ref<const std::int32_t>(IW, RW, "MNPC").data();
    const std::int32_t* MPMNPC = ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data();
    const std::int32_t* MELECC = ar_ref<const std::int32_t>(IW, RW, "MELECC").data();
    const double* TCOORD = ar_ref<const double>(IW, RW, "TCOORD").data();
    const double* ECC = ar_opt<const double>(IW, RW, "ECC").data();
    R.MEL2BLAD = ar_ref<const std::int32_t>(IW, RW, "MEL2BLAD").data();
    R.MBLADE = ar_ref<const std::int32_t>(IW, RW, "MBLADE").data();
    R.MPMBLADE = ar_ref<const std::int32_t>(IW, RW, "MPMBLADE").data();
    R.MPTBLADE = ar_ref<const std::int32_t>(IW, RW, "MPTBLADE").data();
    R.TBLADE = ar_ref<double>(IW, RW, "TBLADE").data();
    // -- tower line: two tower nodes when given, else the two points of the record --
    const int t1 = mill_node(W, kTowerNod, MNPEX, NNP), t2 = mill_node(W, kTowerNod + 1, MNPEX, NNP);
    if (t1 > 0 && t2 > 0) {
        std::copy(TCOORD + 3LL * (t1 - 1), TCOORD + 3LL * t1, R.TL);
        std::copy(TCOORD + 3LL * (t2 - 1), TCOORD + 3LL * t2, R.TL + 3);
    } else {
        std::copy(W + kCoords - 1, W + kCoords + 5, R.TL);
    }
    R.towcd = W[kTowerCd - 1];
    R.towdia = W[kTowerDia - 1];
    const int relax[4] = {kSyrupAlf, kSyrupLif, kSyrupDra, kSyrupGWF};
    for (int i = 0; i < 4; ++i) R.SYR[i] = W[relax[i] - 1];
    R.dynstal = nint_code(W[kDynStal - 1]) == 1 ? 1 : 0;
    // -- rotor axis from the first to the second end of the rotor-normal element; the hub node --
    const int rn = W[kRotorNor - 1] < kAbsent ? nint_code(W[kRotorNor - 1]) : 0;
    const int ihub = mill_node(W, kHubNode, MNPEX, NNP);
    static const double kNoEcc[9] = {};
    double xyz[6] = {}, AX[3];
    if (rn >= 1) COOELM(rn, xyz, MNPC, MPMNPC, MELECC, TCOORD, ECC != nullptr ? ECC : kNoEcc, 9, 2, LUNIT, e);
    for (int i = 0; i < 3; ++i) AX[i] = xyz[i + 3] - xyz[i];
    if (rn >= 1 && e == 0) RVNORM(AX, 3, 1, e);
    std::copy(AX, AX + 3, R.AX);
    R.ihub = ihub;
    if (rn < 1 || ihub < 1 || e != 0) {
        unit_write(LUNIT, " *** ERROR IN Load_Wind ***");
        unit_write(LUNIT, "   No rotor axis element or hub node of the turbine");
        return false;
    }
    LOA_2020(TIME, HF, WREC, TCOORD, AX, ihub, R.TBLADE, R.MPTBLADE, R.nBladElm, W, LUNIT, e);
    if (e != 0) return false;
    if (nint_code(W[kIndWinSW - 1]) == 1) {
        const double cone = W[kConeAngl - 1] < kAbsent ? W[kConeAngl - 1] : 0.0;
        const RotorBlades blades{.MBLADE = R.MBLADE,
                                 .MPMBLADE = R.MPMBLADE,
                                 .NBL = nBlade,
                                 .TBLADE = R.TBLADE,
                                 .MPTBLADE = R.MPTBLADE,
                                 .NBE = R.nBladElm,
                                 .AXIS = AX,
                                 .CONE = cone,
                                 .IHUB = ihub,
                                 .INDWINE = W + kIndWinE1 - 1};
        LOA_2300(TIME, HF, DT, WREC, WREC[7], blades, ar_ref<const double>(IW, RW, "TROT").data(), MNPC,
                 MPMNPC, TCOORD, R.dXWakMax, LUNIT, e);
        if (e != 0) return false;
    }
    if (R.dynstal == 1 && FIRST) {
        LOA_2400(ar_ref<double>(IW, RW, "ELMCOEFF").data(), MxCoefPr, R.MBLADE, R.MPMBLADE, R.nBladElm, LUNIT,
                 e);
        if (e != 0) return false;
    }
    return true;
}

// The section of a blade element's middle stands for both its ends: the words of section point 1
// (drag, lift, angle, velocities, wind, coefficients) are copied to those of point 2. TB[j] is word j.
void section_at_both_ends(double* TB) {
    using namespace turbine;
    std::copy(TB + kDrag1, TB + kDrag1 + 12, TB + kDrag2);
    std::copy(TB + kCoef1, TB + kCoef1 + 7, TB + kCoef2);
}

// Whether the run has been told that its turning rotor has no equilibrium iterations.
RunBlock<bool> SPINWARNED;

// A rotor that turns in a dynamic analysis without equilibrium iterations: each step's rotation is
// a first-order increment, so the blades drift outwards step by step. Said once, on the listing and
// the screen; the run goes on.
void warn_spin_without_iterations(const Rotor& R, const double* VELNP, int LUNIT) {
    if (*SPINWARNED || SIZCTL.ITMAX >= 1 || VELNP == nullptr || R.ihub < 1 || R.nBladElm < 1) return;
    const double* w = VELNP + 6LL * (R.ihub - 1) + 3;
    if (std::abs(w[0] * R.AX[0] + w[1] * R.AX[1] + w[2] * R.AX[2]) <= 1e-6) return;
    *SPINWARNED = true;
    for (int u : {LUNIT, 6}) {
        unit_write(u, "");
        unit_write(u, " *** WARNING: the rotor turns in a dynamic analysis without equilibrium iterations.");
        unit_write(u, "     Members that turn drift from their path without them (the blades lengthen step");
        unit_write(u, "     by step); give equilibrium iterations (CITER) for a turning rotor.");
    }
}

} // namespace

double Get_UL4(int IEL, int K, const double* UL) {
    return UL[12LL * (IEL - 1) + 6LL * (K - 1) + 3];
}

void WindLo2Nod(int IEL, const int* MNPC, const int* MPMNPC, const double* XM, const double* TCOORD,
                double* FNOD) {
    const int n1 = MNPC[MPMNPC[IEL - 1] - 1], n2 = MNPC[MPMNPC[IEL - 1]];
    const double L = DISTPP(TCOORD + 3LL * (n1 - 1), TCOORD + 3LL * (n2 - 1));
    for (int c = 0; c < 3; ++c) {
        const double q1 = XM[c], dq = XM[c + 3] - q1;
        const double f1 = L * (q1 / 2.0 + dq / 6.0), f2 = L * (q1 / 2.0 + dq / 3.0);
        FNOD[6LL * (n1 - 1) + 3 + c] += f1;
        FNOD[6LL * (n2 - 1) + 3 + c] += f2;
        const std::string nodes = ed::I(IEL, 8) + ed::I(n1, 8) + ed::I(n2, 8);
        if (std::abs(f1) > 1e6)
            unit_write(6, " Elem,nod1,nod2,f1,xl: " + nodes + ed::E(f1, 13, 4) + ed::E(L, 13, 4));
        if (std::abs(f2) > 1e6)
            unit_write(6, " Elem,nod1,nod2,f2,xl: " + nodes + ed::E(f2, 13, 4) + ed::E(L, 13, 4));
    }
}

void Tot2Incr(double* FNOD, double* TOT, int N) {
    for (long long i = 0; i < 6LL * N; ++i) {
        const double d = FNOD[i] - TOT[i];
        TOT[i] = FNOD[i];
        FNOD[i] = d;
    }
}

void BladeLoadSum(int IB, const int* MBLADE, const int* MPMBLADE, int NBLADELM, const double* TBLADE,
                  const int* MPTBLADE, const double* TCOORD, const int* MPMNPC, const int* MNPC, double* S,
                  int, int&) {
    using namespace turbine;
    std::fill(S, S + 6, 0.0);
    auto node1 = [&](int e) { return TCOORD + 3LL * (MNPC[MPMNPC[e - 1] - 1] - 1); };
    auto node2 = [&](int e) { return TCOORD + 3LL * (MNPC[MPMNPC[e - 1]] - 1); };
    for (int j = 1; j <= NBLADELM; ++j) {
        const int* mb = MBLADE + (MPMBLADE[j - 1] - 1) - 1;
        const double* tb = TBLADE + (MPTBLADE[j - 1] - 1) - 1;
        if (mb[kBladeNo] != IB) continue;
        const int el = mb[kBladeElem], k = mb[kPitchElem] > 0 ? mb[kPitchElem] : el;
        const double L = DISTPP(node1(el), node2(el));
        const double arm = DISTPP(node1(k), node1(el)) + L / 2.0;
        const double lift = L * tb[kLift1], drag = L * tb[kDrag1];
        S[0] += lift;
        S[1] += drag;
        S[2] += arm * lift;
        S[3] += arm * drag;
        S[4] += tb[kRadial] * lift;
        S[5] += tb[kRadial] * drag;
    }
}

void LOA_2100(double TIME, const double* HF, const double* WREC, const double* P, const double* TOWER,
              double TOWCD, double TOWDIA, double* TBLADE, const int* MPTBLADE, int B, int NWM,
              const double* SYRUP, double* VW, int LUNIT, int& IERR) {
    using namespace turbine;
    auto failed = [&] {
        unit_write(LUNIT, " *** ERROR IN LOA_2100 ***");
        IERR = -1;
    };
    if (nint_code(WREC[0]) != 21) return failed();
    // a blade section keeps its last unscaled wind: the relaxation memory of a grid wind file
    const bool blade = B > 0 && NWM > 0;
    double* tb = blade ? TBLADE + (MPTBLADE[B - 1] - 1) - 1 : nullptr; // tb[j] is word j
    double win[3] = {0.0, 0.0, 0.0};
    if (blade) std::copy(tb + kRelax, tb + kRelax + 3, win);
    int e = 0;
    LOA_2110(TIME, P, WREC, "TOTAL ", win, blade ? SYRUP[3] : 0.0, LUNIT, e);
    if (e != 0) return failed();
    if (blade) std::copy(win, win + 3, tb + kRelax);
    for (int i = 0; i < 3; ++i) VW[i] = win[i] * HF[i];
    if (!blade) return;
    // the tower's wake and the rotor's induction
    double ws[3];
    TOWSHD(TIME, P, TOWER, TOWCD, TOWDIA, VW, ws, LUNIT, e);
    for (int i = 0; i < 3; ++i) VW[i] += ws[i] + tb[kInduced + i];
}

void Load_Wind(std::int32_t* IW, double* RW, const double* WREC, const int* LIST, int NREC, double* FNOD,
               double* FELM, int NNP, int NEL, double TPREV, double TIME, int IDYN, int LUNIT, int& IERR) {
    using namespace turbine;
    auto fail = [&] {
        error_in(LUNIT, "Load_Wind");
        --IERR;
    };
    int e = 0;
    // -- 1: zeroed sums and increments, the totals, the named values --
    double BS[2] = {0.0, 0.0}, OT[2] = {0.0, 0.0};
    std::fill(FNOD, FNOD + 6LL * NNP, 0.0);
    std::fill(FELM, FELM + 6LL * NEL, 0.0);
    const long long ntot = 6LL * (NNP + NEL);
    // the totals are booked with the analysis arrays (kept for a restart); a work array without
    // them books them here
    if (ar_len(IW, "WILOTO") < ntot) {
        int pos = 0;
        ARBOOK(IW, "WILOTO", pos, static_cast<int>(ntot), "REST", "RE", LUNIT, e);
        if (e != 0) return fail();
    }
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    auto geti = [&](std::string_view n) { return GTSTRU(mstru(), n, LUNIT, e); };
    auto getr = [&](std::string_view n) { return GTTSTR(mstru(), n, LUNIT, e); };
    const int LC_WAV = geti(key::LC_WAV), IQUASI = geti(key::IQUASI), jWiLoCou = geti(key::JWiLoCOU);
    const int NDL2NL = geti(key::NDL2NL), nSkipNod = geti(key::nSkipNod), MxCoefPr = geti(key::MxCoefPr);
    const int MXTHST = geti(key::MXTHST), iWinMax = geti(key::iWinMax);
    const int hst[3] = {geti(key::iWinXHst), geti(key::iWinYHst), geti(key::iWinZHst)};
    const double SurLev = getr(key::SurLev);
    if (e != 0) return fail();
    double* wiloto = ar_ref<double>(IW, RW, "WILOTO").data();
    const bool first = jWiLoCou == 0;
    if (first) std::fill(wiloto, wiloto + ntot, 0.0);

    // -- 2: the wind record (last of type 20 or 21) and the dispatch type (of the last entry) --
    const double* wrec = nullptr;
    int dispatch = 0;
    for (int k = 0; k < NREC; ++k) {
        const double* r = WREC + (LIST[k] - 1);
        const int t = nint_code(r[0]);
        if (t == 20 || t == 21) wrec = r;
        dispatch = t;
    }
    if (wrec == nullptr) {
        error_in(LUNIT, "Load_Wind");
        unit_write(LUNIT, "Illegal Load Type      : " + ed::I(dispatch, 10));
        --IERR;
        return;
    }

    // the transcript of a wind field (elements without wind parameters): <prefix>.err on unit 94,
    // opened for a type-21 wind when it has one to list
    auto transcript = [&] {
        const Ref1<const std::int32_t> pre = ar_opt<const std::int32_t>(IW, RW, "ICRPRE");
        if (unit_inquire(94).opened || !pre) return true; // without a run prefix: on the screen
        std::string name;
        return prefix_file(pre.data(), ar_len(IW, "ICRPRE"), ".err", LUNIT, name) && open_fresh(94, name);
    };
    if (dispatch == 20 && !transcript()) return fail();

    // -- 3: the motion of the structure (dynamic steps after the first) --
    int QUASI = IQUASI;
    if (IQUASI == 0) QUASI = (IDYN >= 1 && TPREV > static_cast<double>(1e-6f)) ? 0 : 1;
    double* velnp = nullptr;
    double* accnp = nullptr;
    if (QUASI == 0) ExpandMotion(IW, RW, NNP, velnp, accnp);

    // -- 4: time-history factors of the three components --
    double HF[3] = {1.0, 1.0, 1.0};
    const double* TIMHST = ar_opt<const double>(IW, RW, "TIMHST").data();
    for (int i = 0; i < 3; ++i)
        if (hst[i] > 0 && TIMHST != nullptr) {
            HF[i] = TimHist_Val(TIME, TIMHST + static_cast<long long>(hst[i] - 1) * MXTHST, e);
            if (e != 0) return fail();
        }

    // -- 5: the lowest level of the wind --
    const double WindLowZ = std::max(wrec[5] + wrec[6], SurLev);

    // -- 6: the rotor --
    const double* wmill = ar_opt<const double>(IW, RW, "WMILLDAT").data();
    const int nwm = wmill != nullptr && wmill[kPresent - 1] < kAbsent ? nint_code(wmill[kPresent - 1]) : 0;
    Rotor rot;
    if (nwm >= 1) {
        const double TDELTA = getr(key::TDELTA);
        // the inflow filters run over the time actually elapsed (sub-steps, replays), else one step
        const double dt = TIME - TPREV > 0.0 ? TIME - TPREV : TDELTA;
        if (!rotor_state(IW, RW, wrec, HF, TIME, dt, first, NNP, rot, LUNIT)) return fail();
    }
    const double* SYR = rot.SYR;
    const int nBlade = geti(key::nBlade);
    if (nwm >= 1 && QUASI == 0) warn_spin_without_iterations(rot, velnp, LUNIT);

    // -- 7: element loop --
    const std::int32_t* MNPC = ar_ref<const std::int32_t>(IW, RW, "MNPC").data();
    const std::int32_t* MPMNPC = ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data();
    const std::int32_t* MELTYP = ar_ref<const std::int32_t>(IW, RW, "MELTYP").data();
    const std::int32_t* MELECC = ar_ref<const std::int32_t>(IW, RW, "MELECC").data();
    const double* TCOORD = ar_ref<const double>(IW, RW, "TCOORD").data();
    const double* ECC = ar_opt<const double>(IW, RW, "ECC").data();
    const double* TROT = ar_ref<const double>(IW, RW, "TROT").data();
    const double* ELMCOEFF = ar_opt<const double>(IW, RW, "ELMCOEFF").data();
    const double* UL = ar_opt<const double>(IW, RW, "UL").data();
    static const double kNoEcc[9] = {};
    if (ECC == nullptr) ECC = kNoEcc;
    static const double kNoCoef[8] = {};
    double P[6], V[12], A[12], Q[6], X[6];
    for (int iel = 1; iel <= NEL; ++iel) {
        if (MELTYP[iel - 1] != kBeam) continue;
        COOELM(iel, P, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, 2, LUNIT, e);
        if (e != 0) return fail();
        if (QUASI == 0) {
            NODVAL(iel, MNPC, MPMNPC, velnp, V, 6, LUNIT, e);
            NODVAL(iel, MNPC, MPMNPC, accnp, A, 6, LUNIT, e);
            if (e != 0) return fail();
        } else {
            std::fill(V, V + 12, 0.0);
            std::fill(A, A + 12, 0.0);
        }
        std::fill(Q, Q + 6, 0.0);
        std::fill(X, X + 6, 0.0);
        const double* coef = ELMCOEFF != nullptr && MxCoefPr > 0
                                 ? ELMCOEFF + static_cast<long long>(iel - 1) * MxCoefPr
                                 : kNoCoef;
        const double* T = TROT + 9LL * (iel - 1);
        // a member without wind parameters gets no wind load: told at the first evaluation, as a wind
        // field tells it
        auto note_windpar = [&] {
            if (coef[kWidth - 1] != 0.0 || coef[kHeight - 1] != 0.0 || !first) return true;
            if (!transcript()) return false;
            note_missing_windpar(*WINDPN, iel);
            return true;
        };
        const int b = dispatch == 21 && nwm >= 1 && rot.MEL2BLAD != nullptr ? rot.MEL2BLAD[iel - 1] : 0;
        if (b > 0) {
            // A blade element is one annulus of the rotor: its inflow, angle of attack and coefficients
            // are those of its middle, the radius its momentum balance uses, and the section load found
            // there acts uniformly along the element. Taken at the element ends, the annulus would
            // balance the lift of its inner end against the momentum of its middle, and a blade of a
            // few elements would overrate thrust and power.
            double pm[3], vm[3];
            for (int i = 0; i < 3; ++i) {
                pm[i] = 0.5 * (P[i] + P[3 + i]);
                vm[i] = 0.5 * (V[i] + V[6 + i]);
            }
            if (pm[2] >= WindLowZ) {
                if (!note_windpar()) return fail();
                double vw[3];
                LOA_2100(TIME, HF, wrec, pm, rot.TL, rot.towcd, rot.towdia, rot.TBLADE, rot.MPTBLADE, b, nwm,
                         SYR, vw, LUNIT, e);
                if (e == 0)
                    LOA_2010(vw, vm, T, coef, Q, X, TPREV, TIME, wrec[7], rot.TBLADE, rot.MPTBLADE, b,
                             rot.MBLADE, rot.MPMBLADE, UL, rot.dynstal, 1, SYR, LUNIT, e);
                if (e != 0) return fail();
                std::copy(Q, Q + 3, Q + 3);
                std::copy(X, X + 3, X + 3);
                section_at_both_ends(rot.TBLADE + (rot.MPTBLADE[b - 1] - 1) - 1);
            }
        }
        for (int k = 1; b == 0 && k <= 2; ++k) {
            const double* p = P + 3 * (k - 1);
            if (below_lowest_level(p[2], WindLowZ)) continue;
            double* q = Q + 3 * (k - 1);
            double* x = X + 3 * (k - 1);
            if (dispatch == 20) {
                x[0] = UL != nullptr ? Get_UL4(iel, k, UL) : 0.0;
                // the field keeps its state in the record's mode words (the work array is writable)
                LOAD20(TPREV, TIME, const_cast<double*>(wrec), p, V + 6 * (k - 1), A + 6 * (k - 1), x, iel, k,
                       coef, T, q, LUNIT, e);
            } else if (dispatch == 21) {
                if (!note_windpar()) return fail();
                double vw[3];
                LOA_2100(TIME, HF, wrec, p, rot.TL, rot.towcd, rot.towdia, rot.TBLADE, rot.MPTBLADE, b, nwm,
                         SYR, vw, LUNIT, e);
                if (e == 0)
                    LOA_2010(vw, V + 6 * (k - 1), T, coef, q, x, TPREV, TIME, wrec[7], rot.TBLADE,
                             rot.MPTBLADE, b, rot.MBLADE, rot.MPMBLADE, UL, rot.dynstal, k, SYR, LUNIT, e);
            } else {
                error_in(LUNIT, "Load_Wind");
                unit_write(LUNIT, "Illegal Load Type      : " + ed::I(dispatch, 10));
                --IERR;
                return;
            }
            if (e != 0) return fail();
        }
        if (b == 0) {
            const bool low1 = below_lowest_level(P[2], WindLowZ), low2 = below_lowest_level(P[5], WindLowZ);
            if (low1 != low2) {
                cut_at_lowest_level(P, WindLowZ, low1, Q, LUNIT, e);
                if (e != 0) return fail();
            }
        }
        double* tot = wiloto + 6LL * (iel - 1);
        double* fe = FELM + 6LL * (iel - 1);
        for (int i = 0; i < 6; ++i) {
            fe[i] = first ? Q[i] : Q[i] - tot[i];
            tot[i] = Q[i];
        }
        WindLo2Nod(iel, MNPC, MPMNPC, X, TCOORD, FNOD);
        if (iWinMax > 0) BShear_Elm(Q, P, 0.0, BS, OT, 2);
    }

    // -- 8, 9: nodal increments, base shear and overturning moment --
    double* totnod = wiloto + 6LL * NEL;
    Tot2Incr(FNOD, totnod, NNP);
    if (iWinMax > 0) {
        BShear_Nod(NNP, TCOORD, totnod, 0.0, BS, OT);
        PTTSTR(mstru(), key::BSHWinLo, std::hypot(BS[0], BS[1]), LUNIT, e);
        PTTSTR(mstru(), key::OVTWinLo, std::hypot(OT[0], OT[1]), LUNIT, e);
        PTTSTR(mstru(), key::DirWinLo, BShear_Dir(BS), LUNIT, e);
    }

    // -- 10: loads of non-structural elements and skipped nodes to their nodes; fixed nodes cleared --
    LoadsToKeptNodes(IW, RW, NNP, NEL, NDL2NL, nSkipNod, FELM, FNOD, LUNIT, e);
    if (e != 0) return fail();

    // -- 11: lift and drag sums of each blade --
    if (nwm >= 1)
        for (int b = 1; b <= nBlade; ++b) {
            double S[6];
            BladeLoadSum(b, rot.MBLADE, rot.MPMBLADE, rot.nBladElm, rot.TBLADE, rot.MPTBLADE, TCOORD, MPMNPC,
                         MNPC, S, LUNIT, e);
            static const char* const kSum[6] = {"Bl _Lift", "Bl _Drag", "Bl _LMom",
                                                "Bl _DMom", "Bl _LMHU", "Bl _DMHU"};
            for (int i = 0; i < 6; ++i) {
                std::string name = kSum[i];
                name[2] = b <= 9 ? static_cast<char>('0' + b) : '*';
                PTTSTR(mstru(), name, S[i], LUNIT, e);
            }
        }

    // -- 12: named values and the load-step file --
    PTTSTR(mstru(), key::WindLowZ, WindLowZ, LUNIT, e);
    if (nwm >= 1) PTTSTR(mstru(), key::dXWakMax, rot.dXWakMax, LUNIT, e);
    if (e != 0) return fail();
    if (LC_WAV != 0) {
        Load_Write(IW, RW, FNOD, FELM, NNP, NEL, TIME, first ? 1 : 0, 0, dispatch,
                   ar_ref<const double>(IW, RW, "WILOTO").data(), LUNIT, e);
        if (e != 0) return fail();
    }
}

} // namespace zerin
