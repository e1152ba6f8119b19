#include "loads/ice/ice_loads.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/base_shear.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/common/load_terms.hpp"
#include "loads/common/step_load_file.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/ice/ice_pressure.hpp"
#include "loads/ice/ice_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "model/loads_to_nodes.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

constexpr double kSteep = 0.1f;    // single precision: below it the contact height is H
constexpr double kStarted = 1e-6f; // single precision: later evaluations of a dynamic run
constexpr double kArrested = 1e-9; // a floe slower than this takes its axes from the free drift

// Block words 21 to 27 (from index kReach) hold where the floe reached an element: word 21 is 1 while
// the element stays in contact since then, 22-23 the floe's centre (x, y) and 24-27 the element's
// ends (x, y of end 1, then of end 2) at that instant.
constexpr int kReach = 20;

// The ends X(6) as the contact counts them (XC): once the floe has reached the element, an end's
// motion away from the floe along the floe's motion counts only as far as the floe has advanced
// since then. The floe, drifting on, follows a member its crushing load pushes away: a pile that
// deflects under the whole crushing load further than the floe's edge has come stays in contact
// (else the next step would find it outside, unload it and find it inside again), and the contact
// does not hang on where a member is divided. An end that comes back toward the floe counts where
// it is.
void reach_limited_ends(const double* C, const double* X, const double* E, const double* VICE, double* XC) {
    std::copy(X, X + 6, XC);
    const double v = std::hypot(VICE[0], VICE[1]);
    if (nint_code(E[kReach]) != 1 || !(v > 0.0)) return;
    const double e1[2] = {VICE[0] / v, VICE[1] / v};
    const double advance = std::max(0.0, (C[0] - E[kReach + 1]) * e1[0] + (C[1] - E[kReach + 2]) * e1[1]);
    for (int j = 0; j < 2; ++j) {
        const double* ref = E + kReach + 3 + 2 * j;
        double* p = XC + 3 * j;
        const double away = (p[0] - ref[0]) * e1[0] + (p[1] - ref[1]) * e1[1] - advance;
        if (away <= 0.0) continue;
        p[0] -= away * e1[0];
        p[1] -= away * e1[1];
    }
}

// Marks the element reached by the floe now (centre C, ends X), unless it is in contact since an
// earlier instant.
void mark_reach(const double* C, const double* X, double* E) {
    if (nint_code(E[kReach]) == 1) return;
    const double w[7] = {1.0, C[0], C[1], X[0], X[1], X[3], X[4]};
    std::copy(w, w + 7, E + kReach);
}

double* block(double* ELICEHIT, int MxElIce, int IEL) {
    return ELICEHIT + static_cast<std::int64_t>(MxElIce) * (IEL - 1);
}

// First node of the ice element named by word 15; 0 (with a message) when there is none.
int ice_node(const double* ICEREC, int NEL, const int* MNPC, const int* MPMNPC, int LUNIT) {
    const int k = nint_code(ICEREC[14]);
    if (k >= 1 && k <= NEL) return MNPC[MPMNPC[k - 1] - 1];
    unit_write(LUNIT, "   Ice element of the floe outside the model :" + ed::I(k, 10));
    return 0;
}

} // namespace

void Ice_NodeInFloe(const double* C, double DICE, const double* P, double& PEN, double& PEN2, int& INSIDE,
                    int, int&) {
    const double Q[3] = {P[0], P[1], C[2]};
    const double d = DISTPP(C, Q);
    INSIDE = d < DICE / 2.0 ? 1 : 0;
    PEN = DICE / 2.0 - d;
    PEN2 = 0.0;
}

void LOA_3013(const double*, double, double, const double* X, double* E, const double* VICE, double& THETA,
              int LUNIT, int& IERR) {
    double T[9], w[3];
    int e = 0;
    drift_axes(VICE[0], VICE[1], T, "*** ERROR IN LOA_3013 ***", LUNIT, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    const int lo = nint_code(E[10]) == 2 ? 3 : 0, up = 3 - lo;
    double d[3] = {X[up] - X[lo], X[up + 1] - X[lo + 1], X[up + 2] - X[lo + 2]};
    VECTRA(T, d, w, 3, 3, 1, 1, LUNIT, e);
    THETA = std::atan2(d[2], d[0]);
}

void LOA_3011(const double* C, double DICE, double H, const double* X, double* E, const double* VICE,
              int LUNIT, int& IERR) {
    const double ztop = C[2] + H / 2.0, zbot = C[2] - H / 2.0;
    const bool up2 = X[2] <= X[5];
    const double zmax = std::max(X[2], X[5]), zmin = std::min(X[2], X[5]);
    if (!(zmin <= ztop && zbot <= zmax)) {
        E[kReach] = 0.0; // out of the band: a later contact is reached anew
        return;
    }
    double XC[6];
    reach_limited_ends(C, X, E, VICE, XC);
    const double* upper = up2 ? XC + 3 : XC;
    const double* lower = up2 ? XC : XC + 3;
    double pu = 0.0, pu2 = 0.0, pl = 0.0, pl2 = 0.0;
    int iu = 0, il = 0;
    Ice_NodeInFloe(C, DICE, upper, pu, pu2, iu, LUNIT, IERR);
    Ice_NodeInFloe(C, DICE, lower, pl, pl2, il, LUNIT, IERR);
    if (iu == 1 || il == 1) {
        const double lz = zmax - zmin;
        const double s1 = zbot - zmin >= 0.0 && lz > 1e-6 ? (zbot - zmin) / lz : 0.0;
        const double s2 = zmax - ztop >= 0.0 && lz > 1e-6 ? 1.0 - (zmax - ztop) / lz : 1.0;
        const double L = DISTPP(X, X + 3);
        E[10] = up2 ? 1.0 : 2.0; // the lower end, needed by the inclination
        double theta = 0.0;
        int e = 0;
        LOA_3013(C, DICE, H, X, E, VICE, theta, LUNIT, e);
        if (e != 0) {
            E[10] = 0.0;
            IERR = -1;
            trace_to_unit(LUNIT, -1, "*** ERROR IN LOA_3011 ***");
            return;
        }
        const double sn = std::fabs(std::sin(theta));
        E[0] = std::fabs(E[0]) + 1.0;
        E[1] = 1.0;
        E[3] = theta;
        E[7] = s1;
        E[8] = s2;
        E[9] = (s2 - s1) * L;
        E[11] = sn <= kSteep ? H : H / sn;
        E[16] = L;
        mark_reach(C, X, E);
    } else {
        E[0] = -std::fabs(E[0]);
        E[kReach] = 0.0;
    }
    E[30] = pl;
    E[31] = pl2;
}

void LOA_3010(int IEL, const double* ICEREC, const double* X, int MxElIce, double* ELICEHIT, double RINV,
              int& HIT, int LUNIT, int& IERR) {
    double* E = block(ELICEHIT, MxElIce, IEL);
    std::fill(E + 1, E + 20, 0.0);
    E[2] = RINV;
    const double C[3] = {ICEREC[20], ICEREC[21], ICEREC[22]};
    double VICE[6];
    std::copy(ICEREC + 23, ICEREC + 29, VICE);
    // An arrested floe (no horizontal velocity) keeps the axes of its free drift: the contact plane
    // would otherwise be undefined and end the run.
    if (std::hypot(VICE[0], VICE[1]) < kArrested) {
        VICE[0] = ICEREC[10];
        VICE[1] = ICEREC[11];
    }
    HIT = 0;
    if (nint_code(ICEREC[3]) != 1) {
        IERR = -1;
        return;
    }
    int e = 0;
    LOA_3011(C, ICEREC[7], ICEREC[8], X, E, VICE, LUNIT, e);
    if (e != 0) {
        IERR = -1;
        trace_to_unit(LUNIT, -1, "*** ERROR IN LOA_3010 ***");
        return;
    }
    const int w1 = nint_code(E[0]);
    HIT = w1 >= 1 ? 1 : w1 < 0 ? -1 : 0;
}

void Ice_FloeMotion(int NEL, double* ICEREC, double DT, int MxElIce, const double* ELICEHIT, int LUNIT,
                    int& IERR) {
    double R[6] = {};
    int m = 0;
    for (int e = 1; e <= NEL; ++e) {
        const double* E = ELICEHIT + static_cast<std::int64_t>(MxElIce) * (e - 1);
        if (nint_code(E[0]) <= 0) continue;
        ++m;
        for (int k = 0; k < 3; ++k) R[k] -= E[4 + k];
    }
    std::copy(R, R + 6, ICEREC + 29);
    const double dx = ICEREC[10] - ICEREC[23], dy = ICEREC[11] - ICEREC[24];
    const double s = std::hypot(dx, dy);
    const double Dice = ICEREC[7], H = ICEREC[8];
    const double K = 512.0 * Dice * H * ICEREC[15] + 1024.0 * ICEREC[16] * (kPi5 * Dice * Dice * 0.25);
    R[0] += K * dx * s;
    R[1] += K * dy * s;
    if (m == 0) return;
    const double M = ICEREC[13];
    if (M <= 0.0) {
        unit_write(LUNIT, "   Mass of the ice floe must be > 0 :" + ed::E(M, 13, 5, 0, 1));
        IERR = -1;
        return;
    }
    for (int k = 0; k < 3; ++k) ICEREC[23 + k] += DT * R[k] / M;
}

void LOA_3030(double* ICEREC, const double* ELICEHIT, int MxElIce, int NEL, const int* MNPC,
              const int* MPMNPC, double* U, double DT, int LUNIT, int& IERR) {
    int e = 0;
    Ice_FloeMotion(NEL, ICEREC, DT, MxElIce, ELICEHIT, LUNIT, e);
    const int n = e == 0 ? ice_node(ICEREC, NEL, MNPC, MPMNPC, LUNIT) : 0;
    if (n < 1) {
        IERR = -1;
        return;
    }
    double* u = U + 6LL * (n - 1);
    u[0] += ICEREC[23] * DT;
    u[1] += ICEREC[24] * DT;
    for (int k = 0; k < 3; ++k) ICEREC[20 + k] = ICEREC[4 + k] + u[k];
}

void IceMax_Zero(double* ICEREC, double* ELICEHIT, int MxElIce, int NEL, const int* MNPC, const int* MPMNPC,
                 double* U, int LUNIT, int& IERR) {
    const int n = ice_node(ICEREC, NEL, MNPC, MPMNPC, LUNIT);
    if (n < 1) {
        IERR = -1;
        return;
    }
    std::fill(U + 6LL * (n - 1), U + 6LL * n, 0.0);
    for (int k = 0; k < 3; ++k) {
        ICEREC[20 + k] = ICEREC[4 + k];
        ICEREC[23 + k] = ICEREC[10 + k];
    }
    std::fill(ICEREC + 26, ICEREC + 35, 0.0);
    std::fill(ELICEHIT, ELICEHIT + static_cast<std::int64_t>(MxElIce) * NEL, 0.0);
}

void IceMax_Zero(std::int32_t* IW, double* RW, int LUNIT, int& IERR) {
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int mx = GTSTRU(mstru, key::MxElIce, LUNIT);
    const Ref1<double> hit = ar_opt<double>(IW, RW, "ELICEHIT");
    const Ref1<double> rec = ar_opt<double>(IW, RW, "TICELOAD");
    if (!hit || !rec) return;
    int ee = 0;
    IceMax_Zero(rec.data(), hit.data(), mx, SIZCTL.NEL, ar_ref<const std::int32_t>(IW, RW, "MNPC").data(),
                ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data(), ar_ref<double>(IW, RW, "U").data(),
                LUNIT, ee);
    if (ee != 0) --IERR;
}

void Load_Ice(std::int32_t* IW, double* RW, const double*, const int* LIST, int NREC, double* FNOD,
              double* FELM, int NNP, int NEL, double TPREV, double TIME, int IDYN, int LUNIT, int& IERR) {
    (void)TIME;
    auto fail = [&] {
        unit_write(LUNIT, "");
        unit_write(LUNIT, "  *** ERROR IN Load_Ice  ***");
        --IERR;
    };
    double BS[2] = {}, OT[2] = {};
    std::fill(FNOD, FNOD + 6LL * NNP, 0.0);
    std::fill(FELM, FELM + 6LL * NEL, 0.0);
    int e = 0;
    // the totals are booked with the analysis arrays (kept for a restart, with the evaluation
    // counter that says which totals they are); a work array without them books them here
    if (ar_len(IW, "TICELOTO") < 6LL * (NNP + NEL)) {
        int pos = 0;
        ARBOOK(IW, "TICELOTO", pos, 6 * (NNP + NEL), "REST", "RE", LUNIT, e);
        if (e != 0) return fail();
    }
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    auto geti = [&](std::string_view n) { return GTSTRU(mstru(), n, LUNIT, e); };
    auto getr = [&](std::string_view n) { return GTTSTR(mstru(), n, LUNIT, e); };
    const int LC_ICE = geti(key::LC_ICE), IceMax = geti(key::ICEMAX), MXGEPR = geti(key::MXGEPR);
    const int MXMAPR = geti(key::MXMAPR), IQUASI = geti(key::IQUASI), jIcLoCou = geti(key::JICLoCOU);
    const int NDL2NL = geti(key::NDL2NL), nSkipNod = geti(key::nSkipNod), MxElIce = geti(key::MxElIce);
    const double Z_botm = getr(key::Z_botm);
    // the floe drifts over the time of the step just evaluated: the step length is not yet known
    // to the step loop at the first evaluation of a run (its TDELTA is still 0)
    const double DT =
        IceMax >= 1 ? getr(key::dTIceMax) : (TIME - TPREV > 1.0e-12 ? TIME - TPREV : SIZCTL.TDELTA);
    if (e != 0) return fail();
    double* toto = ar_ref<double>(IW, RW, "TICELOTO").data();
    const int FIRST = jIcLoCou == 0 ? 1 : 0;
    if (FIRST == 1) std::fill(toto, toto + 6LL * (NNP + NEL), 0.0);
    double* ice = ar_ref<double>(IW, RW, "TICELOAD").data();
    const Ref1<double> hitref = ar_opt<double>(IW, RW, "ELICEHIT");
    if (!hitref || ar_len(IW, "ELICEHIT") < static_cast<std::int64_t>(MxElIce) * NEL || MxElIce < 32) {
        unit_write(LUNIT, "   Element ice words too few :" + ed::I(MxElIce, 10));
        return fail();
    }
    double* hit = hitref.data();
    // the pressure laws divide by the thickness
    if (nint_code(ice[3]) == 1 && ice[8] <= 0.0) {
        unit_write(LUNIT, "   Ice thickness must be > 0 :" + ed::E(ice[8], 13, 5, 0, 1));
        return fail();
    }
    // -- dispatch type: the type word of the case's last record --
    const int TYPE = NREC >= 1 ? nint_code(ice[LIST[NREC - 1] - 1]) : 0;
    // -- quasi-static or dynamic: velocities of the nodes from the system's --
    const bool quasi = !(IQUASI == 0 && IDYN >= 1 && TPREV > kStarted);
    const int* MNPC = ar_ref<const std::int32_t>(IW, RW, "MNPC").data();
    const int* MPMNPC = ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data();
    const int* MELTYP = ar_ref<const std::int32_t>(IW, RW, "MELTYP").data();
    const int* MELECC = ar_ref<const std::int32_t>(IW, RW, "MELECC").data();
    const double* TCOORD = ar_ref<const double>(IW, RW, "TCOORD").data();
    const double* ECC = ar_opt<const double>(IW, RW, "ECC").data();
    const double* TROT = ar_ref<const double>(IW, RW, "TROT").data();
    const double* TMAPA = ar_ref<const double>(IW, RW, "TMAPA").data();
    const double* TSUGEO = ar_opt<const double>(IW, RW, "TSUGEO").data();
    const int* MSUTYP = ar_opt<const std::int32_t>(IW, RW, "MSUTYP").data();
    const int* MELGEO = ar_ref<const std::int32_t>(IW, RW, "MELGEO").data();
    double* VELNP = nullptr;
    if (!quasi) {
        const Ref1<double> velnp = ar_opt<double>(IW, RW, "VELNP");
        const Ref1<double> accnp = ar_opt<double>(IW, RW, "ACCNP");
        const Ref1<const double> dynv = ar_opt<const double>(IW, RW, "DYNV");
        const Ref1<const double> dyna = ar_opt<const double>(IW, RW, "DYNA");
        const double* ttcc = ar_opt<const double>(IW, RW, "TTCC").data();
        const int* mpmceq = ar_opt<const std::int32_t>(IW, RW, "MPMCEQ").data();
        const int* mmceq = ar_opt<const std::int32_t>(IW, RW, "MMCEQ").data();
        const int* meqn = ar_ref<const std::int32_t>(IW, RW, "MEQN").data();
        if (velnp && dynv) {
            VELNP = velnp.data();
            std::fill(VELNP, VELNP + 6LL * NNP, 0.0);
            EXPSYS(dynv.data(), ttcc, mpmceq, mmceq, meqn, 1.0, 1.0, 6 * NNP, VELNP);
        }
        if (accnp && dyna) {
            std::fill(accnp.data(), accnp.data() + 6LL * NNP, 0.0);
            EXPSYS(dyna.data(), ttcc, mpmceq, mmceq, meqn, 1.0, 1.0, 6 * NNP, accnp.data());
        }
    }
    // -- element loop: contact, pressure, increments against the totals --
    for (int iel = 1; iel <= NEL; ++iel) {
        if (MELTYP[iel - 1] != kBeamType) continue;
        double X[6], V[12] = {}, F[6] = {};
        COOELM(iel, X, MNPC, MPMNPC, MELECC, TCOORD, ECC, 9, 2, LUNIT, e);
        const int g = MELGEO[iel - 1];
        const bool pipe = g >= 1 && MSUTYP != nullptr && TSUGEO != nullptr && MSUTYP[g - 1] == 1;
        // the ice crushes on the outside of the tube: its outer diameter, word 2 (word 1 is the inner)
        const double d = pipe ? TSUGEO[static_cast<std::int64_t>(MXGEPR) * (g - 1) + 1] : 0.0;
        const double rinv = pipe && d > 0.0 ? 1.0 / d : 0.0;
        int HIT = 0;
        LOA_3010(iel, ice, X, MxElIce, hit, rinv, HIT, LUNIT, e);
        if (e != 0) return fail();
        if (HIT != 0) {
            if (VELNP != nullptr) NODVAL(iel, MNPC, MPMNPC, VELNP, V, 6, LUNIT, e);
            LOA_3020(iel, ice, V, MxElIce, hit, TROT + 9LL * (iel - 1), TMAPA, MXMAPR, F, LUNIT, e);
            if (e != 0) return fail();
        }
        double* tot = toto + 6LL * (iel - 1);
        for (int k = 0; k < 6; ++k) {
            FELM[6LL * (iel - 1) + k] = FIRST == 1 ? F[k] : F[k] - tot[k];
            tot[k] = F[k];
        }
        if (IceMax >= 1) BShear_Elm(F, X, Z_botm, BS, OT, 2);
    }
    if (IceMax >= 1) {
        BShear_Nod(NNP, TCOORD, toto + 6LL * NEL, Z_botm, BS, OT);
        double dir = std::round(std::atan2(BS[1], BS[0]) * kDegPerRad3Sp);
        if (dir < 0.0) dir += 360.0;
        if (dir >= 360.0) dir -= 360.0;
        PTTSTR(mstru(), key::BSHIceLo, std::hypot(BS[0], BS[1]), LUNIT, e);
        PTTSTR(mstru(), key::OVTIceLo, std::hypot(OT[0], OT[1]), LUNIT, e);
        PTTSTR(mstru(), key::DirIceLo, dir, LUNIT, e);
    }
    if (NDL2NL > 0) {
        LoadsToKeptNodes(IW, RW, NNP, NEL, NDL2NL, nSkipNod, FELM, FNOD, LUNIT, e);
        if (e != 0) return fail();
    }
    // -- the floe moves on --
    LOA_3030(ice, hit, MxElIce, NEL, MNPC, MPMNPC, ar_ref<double>(IW, RW, "U").data(), DT, LUNIT, e);
    if (e != 0) return fail();
    PTTSTR(mstru(), key::TotIceXf, -ice[29], LUNIT, e);
    PTTSTR(mstru(), key::TotIceYf, -ice[30], LUNIT, e);
    PTTSTR(mstru(), key::TotIceZf, -ice[31], LUNIT, e);
    if (LC_ICE != 0) {
        Load_Write(IW, RW, FNOD, FELM, NNP, NEL, TIME, FIRST, 0, TYPE, toto, LUNIT, e);
        if (e != 0) return fail();
    }
}

} // namespace zerin
