#include "loads/hydro/member_point_loads.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "loads/hydro/airy_kinematics.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/sea/stokes5.hpp"
#include "loads/sea/stream_function.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// The wave theories of the point routines.
enum class Theory { airy, stokes, stream, spectral };

// An empty line and the routine's error line; IERR decremented.
void fault(int LTO, const char* NAME, int& IERR) {
    error_in(LTO, NAME);
    --IERR;
}

// True for a listed record that carries waves: a sea record with a surface of its own. Current
// records (above 1000) are skipped as the Parts say; user-defined (3) and coupling (10) records give
// no wave load, so they add no kinematics either.
bool wave_record(const double* R) {
    const int t = nint_code(R[0]);
    return t <= 1000 && t != 3 && t != 10;
}

// Wave kinematics of one record (element axes) for the regular theories; false on a fault (the
// callee's lines written).
bool record_kinematics(Theory TH, double TIME, const double* R, const double* SP, const double* T, double ETA,
                       double G, bool DIFF, double D, double* V, double* A, int LTO) {
    int e = 0;
    switch (TH) {
    case Theory::airy: {
        // sub-option of type 1: 1.0 profile cut at the still-water level, 1.1 stretched
        const int s = nint_code(10.0 * (R[0] - nint_code(R[0])));
        if (s == 0)
            LOA01A(TIME, R, SP, T, V, A, ETA, G, LTO, e);
        else if (s == 1)
            LOA01B(TIME, R, SP, T, V, A, ETA, G, LTO, e);
        else
            return false;
        if (e == 0 && DIFF) Loa01a_McCamy(TIME, R, SP, T, D, A, ETA, G, LTO, e);
        break;
    }
    case Theory::stokes:
        LOA02A(TIME, R, SP, T, V, A, ETA, G, LTO, e);
        break;
    case Theory::stream:
        LOA04A(TIME, R, SP, T, V, A, ETA, G, LTO, e);
        break;
    case Theory::spectral:
        return false;
    }
    return e == 0;
}

// Summed wave velocity VW (times the reduction factor FU) and acceleration AW, global axes, of the
// components of spectral record R; ramped. False on a fault.
bool spectral_kinematics(double TIME, const double* R, const double* SP, double ETA, double FU, bool DIFF,
                         double D, double* VW, double* AW, int LTO) {
    const int is = LOASPC(R);
    const int nc = nint_code(R[is]);
    const double* comp = R + is + 9; // component k at R(is + 10 + 4(k - 1)): a, w, phase, direction
    for (int k = 0; k < nc; ++k) {
        const double* c = comp + 4LL * k;
        if (!(c[0] >= 1e-10)) continue;
        double v[3], a[3];
        int e = 0;
        SpecCompKin(TIME, SP, R[5], R[6], c[0], c[1], c[3], c[2], v, a, ETA, LTO, e);
        if (e == 0 && DIFF) Loa08b_McCamy(TIME, SP, R[5], R[6], c[0], c[1], c[3], c[2], D, a, ETA, LTO, e);
        if (e != 0) return false;
        for (int i = 0; i < 3; ++i) {
            VW[i] += FU * v[i];
            AW[i] += a[i];
        }
    }
    double cs = 1.0, sn = 0.0;
    wave_direction(R[3], cs, sn);
    const double rf = WavRampFac(TIME, R[2], SP[0] * cs + SP[1] * sn, R + 7);
    for (int i = 0; i < 3; ++i) {
        VW[i] *= rf;
        AW[i] *= rf;
    }
    return true;
}

// The records of a point routine: the listed records of WALOPR, or one record alone.
struct Records {
    const double* walopr = nullptr;
    const int* list = nullptr;
    const double* one = nullptr;
    int n = 0;
    const double* operator[](int k) const { return one != nullptr ? one : walopr + (list[k] - 1); }
};

// The frame that every point routine shares. The first record gives R(3), R(6) and R(7).
void point_frame(Theory TH, const char* NAME, double TIME, const Records& RECS, const double* X,
                 const double* VS, const double* A0, double* H, const double* T, const double* C, double* F,
                 int LTO, int& IERR) {
    double* const h = H - 1; // h[k] is word k
    std::fill(F, F + 3, 0.0);
    const int NREC = RECS.n;
    if (NREC < 1) return fault(LTO, NAME, IERR);
    const double* R0 = RECS[0];
    h[9] = 0.0;
    h[10] = -1e6;
    h[12] = R0[2];
    std::fill(h + 13, h + 19, 0.0);
    // -- below the sea bed of the first record: no load (a point on the bed is in the water: the
    //    load of a member reaches down to the bed as it reaches up to the surface) --
    if (R0[5] - R0[6] > X[2]) return;
    const double D = h[1], rho = h[6], g = h[7], fu = h[8];
    double Cd = h[2], Cm = h[3];
    double cl[3] = {C[0], C[1], C[2]};
    if (!turn_axes(T, cl, 1, LTO)) return fault(LTO, NAME, IERR);
    // -- the instantaneous surface at the Doppler-shifted point --
    double sp[4] = {X[0] - C[3] * TIME, X[1] - C[4] * TIME, X[2] - C[5] * TIME, g};
    double eta = 0.0;
    int e = 0;
    for (int k = 0; k < NREC; ++k)
        if (nint_code(RECS[k][0]) <= 1000) eta += SEALEV(TIME, RECS[k], sp, LTO, e);
    if (e != 0) return fault(LTO, NAME, IERR);
    const double ds = X[2] - (R0[5] + eta);
    // -- how far the section is submerged --
    double sub = 0.0, sf = 0.0;
    if (!PointSubmergence(ds, eta, D, T, H, sub, sf)) return;
    const bool partial = nint_code(h[32]) == 1;
    if (partial && sf < 0.5) sp[2] -= D; // the kinematics one diameter lower
    // -- fluid velocity and acceleration, element axes --
    const bool diff = (TH == Theory::airy || TH == Theory::spectral) && nint_code(h[31]) == 1;
    double ul[3] = {cl[0], cl[1], cl[2]}, al[3] = {0.0, 0.0, 0.0};
    if (TH == Theory::spectral) {
        double vw[3] = {0.0, 0.0, 0.0};
        if (!spectral_kinematics(TIME, R0, sp, eta, fu, diff, D, vw, al, LTO) || !turn_axes(T, vw, 1, LTO) ||
            !turn_axes(T, al, 1, LTO))
            return fault(LTO, NAME, IERR);
        for (int i = 0; i < 3; ++i) ul[i] += vw[i];
    } else {
        for (int k = 0; k < NREC; ++k) {
            if (!wave_record(RECS[k])) continue;
            double v[3] = {0.0, 0.0, 0.0}, a[3] = {0.0, 0.0, 0.0};
            if (!record_kinematics(TH, TIME, RECS[k], sp, T, eta, g, diff, D, v, a, LTO))
                return fault(LTO, NAME, IERR);
            for (int i = 0; i < 3; ++i) {
                ul[i] += fu * v[i];
                al[i] += a[i];
            }
        }
    }
    std::copy(ul, ul + 3, h + 13);
    std::copy(al, al + 3, h + 16);
    // -- the force terms --
    if (nint_code(h[29]) > 0) Cm -= 1.0; // the pressure integration carries the Froude-Krylov part
    if (nint_code(h[30]) == 1) {
        double ug[3] = {ul[0], ul[1], ul[2]}, cv[4], cd2[4];
        if (!turn_axes(T, ug, 2, LTO)) return fault(LTO, NAME, IERR);
        LOA_1008(ug, VS, T, h + 51, cv, cd2, LTO, e);
        if (e != 0) return fault(LTO, NAME, IERR);
        Cd = cv[1];
    }
    LOA_1003(TIME, h + 13, VS, A0, D, Cd, Cm, rho, T, F, LTO, e);
    if (e != 0) return fault(LTO, NAME, IERR);
    for (int i = 0; i < 3; ++i) F[i] *= sf;
    if (partial) PartSubDrag(sf, h + 13, VS, A0, D, rho, T, F, LTO, e);
    if (e == 0 && (TH == Theory::airy || TH == Theory::spectral) && sub < 2.0 * D)
        LOA_1004(sub, C, VS, D, rho, T, F, Cd, LTO, e);
    if (e == 0 && h[33] > 1e-10) LOA_1013(TIME, h + 13, VS, D, h[33], rho, sub, T, F, LTO, e);
    if (e != 0) fault(LTO, NAME, IERR);
}

// The point frame over the listed records of WALOPR.
void listed_frame(Theory TH, const char* NAME, double TIME, const double* WALOPR, const int* LIST, int NREC,
                  const double* X, const double* VS, const double* A0, double* H, const double* T,
                  const double* C, double* F, int LTO, int& IERR) {
    const Records recs{WALOPR, LIST, nullptr, NREC};
    point_frame(TH, NAME, TIME, recs, X, VS, A0, H, T, C, F, LTO, IERR);
}

// The ramp factor and the projected coordinates of the Stokes and stream-function kinematics.
struct RegularPoint {
    double c = 1.0, s = 0.0, xp = 0.0, zp = 0.0, rf = 1.0;
};

RegularPoint regular_point(double TIME, const double* R, const double* SP) {
    RegularPoint p;
    wave_direction(R[3], p.c, p.s);
    p.xp = SP[0] * p.c + SP[1] * p.s;
    p.zp = SP[2] - R[5] + R[6]; // height above the sea bed, no stretching
    p.rf = WavRampFac(TIME, R[2], p.xp, R + 7);
    return p;
}

// A kinematics routine handed a record of another type: its lines; false.
bool type_ok(const double* R, int TYPE, const char* NAME, int LTO, int& IERR) {
    const int type = nint_code(R[0]);
    if (type == TYPE) return true;
    load_type_fault(LTO, NAME, "Illegal Load Type      : " + ed::I(type, 10));
    --IERR;
    return false;
}

// Global velocity and acceleration into element axes; the routine's error line on a fault.
void to_element(const double* T, double* VEL, double* ACC, const char* NAME, int LTO, int& IERR) {
    if (!turn_axes(T, VEL, 1, LTO) || !turn_axes(T, ACC, 1, LTO)) fault(LTO, NAME, IERR);
}

// One spectral component at a point below the instantaneous surface: the direction cosines, the
// position along the wave, the dispersion root of the depth and the finite-depth profiles with the
// depth measured from the instantaneous surface (the bed values below the sea bed). An exponential
// decay in every depth, as with the deep-water wave number, made the bed velocities of a wave of kd 1
// 2.3 times too low.
struct ComponentPoint {
    bool wet = false;
    double c = 1.0, s = 0.0, xp = 0.0, k = 0.0, fh = 0.0, fv = 0.0;
    ComponentPoint(const double* SP, double SL, double D, double W, double THETA, double ETA) {
        const double zs = SL + ETA;
        if (SP[2] >= zs) return;
        wet = true;
        c = std::cos(THETA);
        s = std::sin(THETA);
        xp = SP[0] * c + SP[1] * s;
        k = WaveNumber(W, D);
        linear_wave_profile(k, D, std::max(SP[2] - zs, -D), fh, fv);
    }
};

} // namespace

bool PointSubmergence(double DS, double ETA, double D, const double* T, double* H, double& SUB, double& SF) {
    double* const h = H - 1;
    h[10] = DS;
    h[11] = ETA;
    SUB = RelSubmerg(DS, D, T);
    if (SUB <= 0.0) {
        h[9] = 1.0;
        return false;
    }
    SF = SUB > D ? 1.0 : SubmFrac(DS, D, T);
    return true;
}

void LOAD01(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, const double* VS,
            const double* A0, double* H, const double* T, const double* C, double* F, int LTO, int& IERR) {
    listed_frame(Theory::airy, "LOAD01", TIME, WALOPR, LIST, NREC, X, VS, A0, H, T, C, F, LTO, IERR);
}

void LOAD02(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, const double* VS,
            const double* A0, double* H, const double* T, const double* C, double* F, int LTO, int& IERR) {
    listed_frame(Theory::stokes, "LOAD02", TIME, WALOPR, LIST, NREC, X, VS, A0, H, T, C, F, LTO, IERR);
}

void LOAD04(double TIME, const double* WALOPR, const int* LIST, int NREC, const double* X, const double* VS,
            const double* A0, double* H, const double* T, const double* C, double* F, int LTO, int& IERR) {
    listed_frame(Theory::stream, "LOAD04", TIME, WALOPR, LIST, NREC, X, VS, A0, H, T, C, F, LTO, IERR);
}

void LOAD08(double TIME, const double* R, const double* X, const double* VS, const double* A0, double* H,
            const double* T, const double* C, double* F, int LTO, int& IERR) {
    const Records recs{nullptr, nullptr, R, 1};
    point_frame(Theory::spectral, "LOAD08", TIME, recs, X, VS, A0, H, T, C, F, LTO, IERR);
}

void LOA02A(double TIME, const double* R, const double* SP, const double* T, double* VEL, double* ACC, double,
            double, int LTO, int& IERR) {
    std::fill(VEL, VEL + 3, 0.0);
    std::fill(ACC, ACC + 3, 0.0);
    if (!type_ok(R, 2, "LOA02A", LTO, IERR)) return;
    RegularPoint p = regular_point(TIME, R, SP);
    const int is = LOASPC(R);
    const int flag = static_cast<int>(R[is]); // the deep-water flag: the integer part
    float u = 0, w = 0, ut = 0, wt = 0, s = 0, eta = 0, wet = 0;
    for (int attempt = 1;; ++attempt) {
        Stoke5Kin(static_cast<float>(p.xp), static_cast<float>(p.zp), static_cast<float>(TIME), u, w, ut, wt,
                  s, eta, wet, flag, R + is + 1, 5, stokes_foot(R));
        if (wet == 1.0f) break;
        // a point just above the surface while the wave ramps up is taken once more lower down
        if (attempt > 1 || !(static_cast<float>(p.rf) < 0.99f)) return;
        p.zp -= (1.0 - p.rf) * R[1];
    }
    const double rf = p.rf;
    VEL[0] = rf * u * p.c;
    VEL[1] = rf * u * p.s;
    VEL[2] = -rf * w;
    ACC[0] = rf * ut * p.c;
    ACC[1] = rf * ut * p.s;
    ACC[2] = -rf * wt;
    to_element(T, VEL, ACC, "LOA02A", LTO, IERR);
}

void LOA04A(double TIME, const double* R, const double* SP, const double* T, double* VEL, double* ACC, double,
            double, int LTO, int& IERR) {
    std::fill(VEL, VEL + 3, 0.0);
    std::fill(ACC, ACC + 3, 0.0);
    if (!type_ok(R, 4, "LOA04A", LTO, IERR)) return;
    const RegularPoint p = regular_point(TIME, R, SP);
    double v[2], a[2];
    StrmPtKin(TIME, R[2], R[4], R + LOASPC(R), p.xp, p.zp, v, a);
    VEL[0] = p.rf * v[0] * p.c;
    VEL[1] = p.rf * v[0] * p.s;
    VEL[2] = p.rf * v[1];
    ACC[0] = p.rf * a[0] * p.c;
    ACC[1] = p.rf * a[0] * p.s;
    ACC[2] = p.rf * a[1];
    to_element(T, VEL, ACC, "LOA04A", LTO, IERR);
}

void StrmPtKin(double TIME, double TW, double PHI, const double* SD, double XP, double ZP, double* V,
               double* A) {
    const double* sd = SD - 1; // sd[k] is word k of the special data
    const int p1 = nint_code(sd[1]), p2 = nint_code(sd[2]), p3 = nint_code(sd[3]), p4 = nint_code(sd[4]);
    const int n = nint_code(sd[p1]), np = nint_code(sd[p1 + 1]);
    const double u1 = sd[p1 + 2], s = sd[p1 + 4], k = sd[p1 + 5];
    int j = 0;
    double sg = 1.0;
    LOA04C(TIME, TW, PHI, k, XP, np, j, sg);
    const double zft = ZP / static_cast<double>(0.3048f);
    StrmKin(sd + p2, sd + p3, sd + p4, n + 1, j, TW, s, u1, zft, V, A);
    V[0] *= 0.3048;
    V[1] *= 0.3048 * sg;
    A[0] *= 0.3048 * sg;
    A[1] *= 0.3048;
}

void SpecCompKin(double TIME, const double* SP, double SL, double D, double A, double W, double THETA,
                 double PHI, double* VEL, double* ACC, double ETA, int, int&) {
    std::fill(VEL, VEL + 3, 0.0);
    std::fill(ACC, ACC + 3, 0.0);
    const ComponentPoint p(SP, SL, D, W, THETA, ETA);
    if (!p.wet) return;
    const double th = W * TIME - PHI - p.k * p.xp;
    const double sn = std::sin(th), cs = std::cos(th);
    const double aw = A * W, aw2 = aw * W;
    VEL[0] = aw * p.fh * sn * p.c;
    VEL[1] = aw * p.fh * sn * p.s;
    VEL[2] = aw * p.fv * cs;
    ACC[0] = aw2 * p.fh * cs * p.c;
    ACC[1] = aw2 * p.fh * cs * p.s;
    ACC[2] = -aw2 * p.fv * sn;
}

void Loa08b_McCamy(double TIME, const double* SP, double SL, double D, double A, double W, double THETA,
                   double PHI, double DIAM, double* ACC, double ETA, int LTO, int& IERR) {
    std::fill(ACC, ACC + 3, 0.0);
    const ComponentPoint p(SP, SL, D, W, THETA, ETA);
    if (!p.wet) return;
    // the diffraction of the component's own wave length (the root of its depth)
    double fac = 1.0, ph = 0.0;
    int e = 0;
    McCamy(kTwoPi / p.k, D, DIAM, fac, ph, LTO, e);
    if (e != 0) return fault(LTO, "Loa08b_McCamy", IERR);
    const double th = W * TIME - PHI - p.k * p.xp - ph;
    const double aw2 = fac * A * W * W;
    ACC[0] = aw2 * p.fh * std::cos(th) * p.c;
    ACC[1] = aw2 * p.fh * std::cos(th) * p.s;
    ACC[2] = -aw2 * p.fv * std::sin(th);
}

} // namespace zerin
