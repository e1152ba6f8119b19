#include "loads/wind/rotor_aero.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "common/vec3.hpp"
#include "loads/wind/turbine_words.hpp"
#include "loads/wind/wind_models.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

using namespace turbine;

constexpr double kHalfPi = 1.570795; // pi/2 of the rotor angles
constexpr int kMaxTable = 1000;      // points of a lift table of the dynamic-stall model

// G = T^T*L
void to_global(const double* T, const double* L, double* G) {
    for (int i = 0; i < 3; ++i) G[i] = T[3 * i] * L[0] + T[3 * i + 1] * L[1] + T[3 * i + 2] * L[2];
}
// The induced-velocity state W(i, j), rows i = 1..3, columns j = 1..6.
double& w_at(double* W, int i, int j) {
    return W[(i - 1) + 3 * (j - 1)];
}

// The hub node's wind, scaled by HF (MODE "TOTAL " or "MEAN  ").
bool hub_wind(double TIME, const double* HF, const double* WREC, const double* HUB, std::string_view MODE,
              double* W, int LUNIT) {
    int e = 0;
    W[0] = W[1] = W[2] = 0.0;
    LOA_2110(TIME, HUB, WREC, MODE, W, 0.0, LUNIT, e);
    for (int i = 0; i < 3; ++i) W[i] *= HF[i];
    return e == 0;
}

// Listing dump of a failing momentum balance: each label, then its value on the next line.
void dump(int LU, std::initializer_list<std::pair<std::string, double>> VALUES) {
    for (const auto& [label, x] : VALUES) {
        unit_write(LU, label);
        unit_write(LU, ed::G(x, 16, 7));
    }
}

} // namespace

double VECANG(const double* A, const double* B, int& IERR) {
    const double p = norm3(A) * norm3(B);
    if (p < static_cast<double>(1e-20f)) {
        --IERR;
        return p;
    }
    const double c = dot3(A, B) / p;
    if (std::abs(c) > 1.0001) {
        --IERR;
        return c;
    }
    // round-off past 1 is clamped: shrinking it by 0.9999 would turn parallel vectors 0.8 degrees apart
    return std::acos(std::clamp(c, -1.0, 1.0));
}

void LOA_2020(double TIME, const double* HF, const double* WREC, const double* TCOORD, const double* AXIS,
              int IHUB, double* TBLADE, const int* MPTBLADE, int NBE, double* WMILLDAT, int LUNIT,
              int& IERR) {
    double W[3];
    if (nint_code(WREC[0]) != 21 ||
        !hub_wind(TIME, HF, WREC, TCOORD + 3LL * (IHUB - 1), "TOTAL ", W, LUNIT)) {
        wind_error_line(LUNIT, "LOA_2020");
        IERR = -1;
        return;
    }
    // -- yaw of the rotor against the horizontal wind, and the rotor direction off the x axis --
    const double h = std::hypot(W[0], W[1]);
    const double wh[3] = {h > 0.0 ? W[0] / h : 0.0, h > 0.0 ? W[1] / h : 0.0, 0.0};
    const double a[3] = {-AXIS[0], -AXIS[1], 0.0}, ex[3] = {1.0, 0.0, 0.0};
    int quiet = 0; // a calm or a vertical rotor axis gives a practically zero angle
    double yaw = VECANG(wh, a, quiet);
    if (wh[1] > a[1]) yaw = -yaw;
    double dir = VECANG(ex, a, quiet);
    if (a[1] > 0.0) dir = -dir;
    WMILLDAT[31 - 1] = dir;
    WMILLDAT[32 - 1] = yaw;
    // -- hub wind speed and direction --
    const double speed = norm3(W);
    const double deg = speed > 1e-6 ? std::atan2(W[1], W[0]) * kDegPerRad3Sp : 0.0;
    WMILLDAT[33 - 1] = speed;
    WMILLDAT[35 - 1] = deg;
    for (int b = 1; b <= NBE; ++b) {
        double* tb = TBLADE + (MPTBLADE[b - 1] - 1) - 1;
        tb[62] = speed;
        tb[63] = deg;
    }
}

void LOA_2311(double* W, double R, double RLOC, double PHI, double FL, double FD, double RHO, double CONE,
              const double* V, double GAMMA, const double* N, double DT, double U, int NBL, double CHI,
              double& XPT, double& XPEAK, int LUNIT, int& IERR) {
    // -- 1, 2: peak of the along-wind position; row 1 carries nothing --
    if (XPEAK < 1e-10) {
        XPEAK = 1.0;
        XPT = 1.0;
    }
    // a mean wind below 0.1 m/s along the axis defines no induction, and without elapsed time the
    // filters cannot move: the state is kept
    if (U < 0.1 || !(DT > 0.0)) return;
    w_at(W, 1, 1) = w_at(W, 1, 2) = 0.0;
    const double s = N[1] * w_at(W, 2, 1) + N[2] * w_at(W, 3, 1);
    // -- 3, 4: axial induction and the high-induction factor --
    double vp[3] = {V[0], V[1] + N[1] * s, V[2] + N[2] * s};
    if (norm3(vp) < 1e-10) return;
    double a = (U - norm3(vp)) / U;
    const double fg = a > static_cast<double>(0.333f) ? (5.0 - 3.0 * a) / 4.0 : 1.0;
    // -- 5: tip loss --
    const double phi = PHI * kRadPerDeg, sphi = std::sin(phi);
    const double F = sphi < static_cast<double>(0.01f)
                         ? 1.0
                         : (2.0 / kPi) * std::acos(std::exp(-(NBL * 0.5) * (R - RLOC) / (RLOC * sphi)));
    // -- 6, 7: quasi-steady induced velocity --
    vp[1] = V[1] + fg * N[1] * s;
    vp[2] = V[2] + fg * N[2] * s;
    const double absvp = norm3(vp);
    const double d = 4.0 * kPi * RHO * RLOC * std::cos(CONE * kRadPerDeg) * absvp * F;
    // no lift balance at the tip (F = 0) or without flow: 0/0 would poison the state
    if (d < 1e-12) return;
    const double wt = -NBL * FL * sphi / d, wn = -NBL * FL * std::cos(phi) / d;
    const double g = GAMMA * kRadPerDeg;
    w_at(W, 2, 3) = wt * std::cos(g) - wn * std::sin(g);
    w_at(W, 3, 3) = wt * std::sin(g) + wn * std::cos(g);
    // -- 8: time constants --
    a = std::min(a, 0.5);
    const double tau1 = static_cast<double>(1.1f) * R / ((1.0 - 1.3 * a) * U);
    const double rr = RLOC / R;
    const double tau2 = (static_cast<double>(0.39f) - static_cast<double>(0.26f) * rr * rr) * tau1;
    // -- 9: the two filters and the skewed-wake factor --
    const double skew = 1.0 + rr * std::tan(CHI * kRadPerDeg / 2.0) * XPT / XPEAK;
    double wtil[4] = {}, rate[4] = {};
    for (int i = 2; i <= 3; ++i) {
        rate[i] = (w_at(W, i, 3) - w_at(W, i, 4)) / DT;
        w_at(W, i, 4) = w_at(W, i, 3);
        wtil[i] = w_at(W, i, 3) + static_cast<double>(0.6f) * tau1 * rate[i];
        const double wint = wtil[i] + (w_at(W, i, 6) - wtil[i]) * std::exp(-DT / tau1);
        w_at(W, i, 5) = w_at(W, i, 6) = wint;
        w_at(W, i, 2) = wint + (w_at(W, i, 2) - wint) * std::exp(-DT / tau2);
        w_at(W, i, 1) = w_at(W, i, 2) * skew;
    }
    // -- 10: an induced velocity beyond twice the wind means the momentum balance broke down --
    const double absw = std::hypot(w_at(W, 2, 1), w_at(W, 3, 1));
    if (!(absw > 2.0 * U && absw > 0.1)) return;
    IERR = -1;
    if (LUNIT <= 0) return;
    unit_write(LUNIT, " *** ERROR IN LOA_2311 ***, try to move last elemen further away from tip");
    const int L = LUNIT;
    unit_write(L, "======== Input Parameters=======");
    dump(L, {{"rRotor", R},         {"R", RLOC},           {"Flow_Ang", PHI},  {"ForceL", FL},
             {"ForceD", FD},        {"RhoAir", RHO},       {"ThetaCon", CONE}, {"GlobWind(1)", V[0]},
             {"GlobWind(2)", V[1]}, {"GlobWind(3)", V[2]}, {"Gamma", GAMMA},   {"rNorm   (1)", N[0]},
             {"rNorm   (2)", N[1]}, {"rNorm   (3)", N[2]}, {"dTime", DT},      {"Umean", U},
             {"Nblades", NBL},      {"Skew_Angle", CHI},   {"X_Point", XPT},   {"X_Peak", XPEAK}});
    unit_write(L, " Induced velocity state w(i,j):");
    std::string head = "    ";
    for (int j = 1; j <= 6; ++j) head += ed::I(j, 16);
    unit_write(L, head);
    for (int i = 1; i <= 3; ++i) {
        std::string row = ed::I(i, 4);
        for (int j = 1; j <= 6; ++j) row += ed::G(w_at(W, i, j), 16, 7);
        unit_write(L, row);
    }
    dump(L, {{"vprimey", vp[1]},
             {"vprimez", vp[2]},
             {"absvprime", absvp},
             {"fprandtl", F},
             {"denom", d},
             {"wt_qs", wt},
             {"wn_qs", wn},
             {"w(2,3)", w_at(W, 2, 3)},
             {"w(3,3)", w_at(W, 3, 3)}});
    unit_write(L, "Y-Component calc:");
    dump(L, {{"axfac", a},
             {"tau1", tau1},
             {"tau2", tau2},
             {"wtilde", wtil[2]},
             {"w(2,4)", w_at(W, 2, 4)},
             {"w(2,5)", w_at(W, 2, 5)},
             {"w(2,6)", w_at(W, 2, 6)},
             {"w(2,1)", w_at(W, 2, 1)},
             {"w(2,2)", w_at(W, 2, 2)}});
    unit_write(L, "Z-Component calc:");
    dump(L, {{"tau1", tau1},
             {"tau2", tau2},
             {"dxdt", rate[3]},
             {"wtilde", wtil[3]},
             {"w(3,3)", w_at(W, 3, 3)},
             {"w(3,4)", w_at(W, 3, 4)},
             {"w(3,5)", w_at(W, 3, 5)},
             {"w(3,6)", w_at(W, 3, 6)},
             {"w(3,1)", w_at(W, 3, 1)},
             {"w(3,2)", w_at(W, 3, 2)}});
    unit_write(L, "AbsInduced=sqrt(w(2,1)**2+w(3,1)**2)");
    unit_write(L, "AbsInduced is Gt 2*Umean");
    dump(L, {{"AbsInduced", absw}, {"Umean", U}, {"w(2,1)", w_at(W, 2, 1)}, {"w(3,1)", w_at(W, 3, 1)}});
}

void LOA_2300(double TIME, const double* HF, double TDELTA, const double* WREC, double RHO,
              const RotorBlades& B, const double* TROT, const int* MNPC, const int* MPMNPC,
              const double* TCOORD, double& DXWAKMAX, int LUNIT, int& IERR) {
    const int *MBLADE = B.MBLADE, *MPMBLADE = B.MPMBLADE, *MPTBLADE = B.MPTBLADE;
    const int NBL = B.NBL, NBE = B.NBE, IHUB = B.IHUB;
    double* TBLADE = B.TBLADE;
    const double *AXIS = B.AXIS, *INDWINE = B.INDWINE;
    const double CONE = B.CONE;
    auto failed = [&](std::initializer_list<std::string> detail) {
        wind_error_line(LUNIT, "LOA_2300");
        if (LUNIT > 0)
            for (const std::string& l : detail) unit_write(LUNIT, l);
        IERR = -1;
    };
    auto elem_line = [](int b) { return " Blade Elem No : " + ed::I(b, 6); };
    auto rec = [&](int b) { return TBLADE + (MPTBLADE[b - 1] - 1) - 1; }; // rec(b)[j] is word j
    auto irec = [&](int b) { return MBLADE + (MPMBLADE[b - 1] - 1) - 1; };
    if (nint_code(WREC[0]) != 21) return failed({});
    // -- 2: mean hub wind; U its part along the rotor axis (towards the rotor) --
    const double* hub = TCOORD + 3LL * (IHUB - 1);
    double wh[3];
    if (!hub_wind(TIME, HF, WREC, hub, "MEAN  ", wh, LUNIT)) return failed({});
    const double nax[3] = {-AXIS[0], -AXIS[1], -AXIS[2]};
    // the wind along the axis, not its global x part: a rotor facing any direction sees its own wind
    const double U = dot3(wh, nax);
    // -- 3: rotor geometry --
    int e = 0;
    const double psi = VECANG(wh, nax, e);
    if (e != 0) {
        wind_error_line(LUNIT, "LOA_2301");
        return failed({});
    }
    const double R = TBLADE[kRadius - 1];
    double xpeak = std::abs(std::cos(kHalfPi - psi) * std::cos(CONE * kPi5 / 180.0) * R);
    // -- 4: mean induced velocity of the representative elements --
    double wbar[3] = {0.0, 0.0, 0.0};
    for (int b = 1; b <= NBL; ++b) {
        const double v = INDWINE[b - 1];
        const int k = v >= 1.0 && v < kAbsent && nint_code(v) <= NBE ? nint_code(v) : 0;
        // a blade without representative element has no mean induction
        if (k == 0) return failed({"   No representative element of blade: " + ed::I(b, 6)});
        for (int i = 0; i < 3; ++i) wbar[i] += rec(k)[kInduced + i] / NBL;
    }
    // -- 5: wake skew angle --
    const double wa = dot3(wbar, AXIS);
    const double wsk[3] = {wh[0] + AXIS[0] * wa, wh[1] + AXIS[1] * wa, wh[2] + AXIS[2] * wa};
    int quiet = 0; // a null vector gives a practically zero angle, not an error
    const double chi = VECANG(wsk, nax, quiet) * kDegPerRadPi5;
    // -- 6: blend of the peak with the largest along-wind position so far --
    xpeak = ((xpeak + DXWAKMAX) * 0.5 + DXWAKMAX) * 0.5;
    const double uh = norm3(wh), y[3] = {0.0, 1.0, 0.0};
    // -- 7: element by element --
    for (int b = 1; b <= NBE; ++b) {
        double* tb = rec(b);
        const int el = irec(b)[kBladeElem];
        const double* T = TROT + 9LL * (el - 1);
        const double* x1 = TCOORD + 3LL * (MNPC[MPMNPC[el - 1] - 1] - 1);
        const double* x2 = TCOORD + 3LL * (MNPC[MPMNPC[el - 1]] - 1);
        double xpt = 0.0;
        for (int i = 0; i < 3; ++i) xpt += (0.5 * (x1[i] + x2[i]) - hub[i]) * wh[i] / uh;
        double bl[3], vl[3] = {0.0, tb[13 + 1], tb[13 + 2]}, N[3];
        mat3_vec(T, nax, bl);
        bl[0] = 0.0;
        const double phi = (kHalfPi - VECANG(vl, bl, quiet)) * kDegPerRadPi5;
        mat3_vec(T, AXIS, N);
        // the induction opposes the wind only when the element's z axis points downwind
        if (N[2] > 0.0) return failed({elem_line(b), "   Element z axis points upwind"});
        const double gamma = (kHalfPi - VECANG(N, y, quiet)) * kDegPerRadPi5;
        DXWAKMAX = std::max(DXWAKMAX, xpt);
        xpt = std::clamp(xpt, -xpeak, xpeak);
        double V[3];
        mat3_vec(T, tb + kWindNoInd1, V);
        double W[18];
        std::copy(tb + 22, tb + 40, W);
        double xpk = xpeak;
        LOA_2311(W, tb[kRadius], tb[kRadial], phi, tb[kLift1], tb[kDrag1], RHO, CONE, V, gamma, N, TDELTA, U,
                 NBL, chi, xpt, xpk, LUNIT, e);
        if (e != 0) return failed({elem_line(b)});
        const double w1[3] = {W[0], W[1], W[2]};
        to_global(T, w1, tb + kInduced);
        std::copy(W, W + 18, tb + 22);
        tb[40] = phi;
        tb[41] = xpt;
        tb[64] = chi;
    }
}

void DSTTAB(int N, const double* ALPHA, const double* CL, double* CLINV, double* CLFS, double* FST,
            int& IERR) {
    if (N < 2 || N > kMaxTable) {
        IERR = -1;
        return;
    }
    // -- 1: zero-lift angle (a flat segment crosses zero nowhere) --
    int i = 0;
    while (i < N - 1 && !(ALPHA[i] <= 0.0 && 0.0 <= ALPHA[i + 1])) ++i;
    if (i == N - 1) {
        IERR = -1;
        return;
    }
    const double s = (CL[i + 1] - CL[i]) / (ALPHA[i + 1] - ALPHA[i]);
    if (!std::isfinite(s) || s == 0.0) {
        IERR = -1;
        return;
    }
    const double a0 = -(CL[i + 1] - s * ALPHA[i + 1]) / s;
    // -- 2: inviscid slope; segments ending at or below the zero-lift angle have no slope from it --
    double m = -1e30;
    for (int j = 0; j < N - 1; ++j)
        if (ALPHA[j + 1] > a0) m = std::max(m, (CL[j + 1] - CL[j]) / (ALPHA[j + 1] - a0));
    if (m == -1e30) {
        IERR = -1;
        return;
    }
    // -- 3: attached range j1..j2 (none found: an empty range; no end: up to the last point) --
    const double k = 0.25 * m;
    auto attached = [&](int j) { return std::abs(k * (ALPHA[j] - a0)) < std::abs(CL[j]); };
    int j1 = 0;
    while (j1 < N && !attached(j1)) ++j1;
    int j2 = j1;
    while (j2 < N && attached(j2)) ++j2;
    // -- 4 to 6 --
    for (int j = 0; j < N; ++j) {
        CLINV[j] = m * (ALPHA[j] - a0);
        FST[j] = 0.0;
        if (j >= j1 && j < j2 && CLINV[j] != 0.0) {
            const double r = 2.0 * std::sqrt(std::abs(CL[j] / CLINV[j])) - 1.0;
            FST[j] = r * r;
        }
        CLFS[j] = FST[j] != 1.0 ? (CL[j] - CLINV[j] * FST[j]) / (1.0 - FST[j]) : 0.5 * CL[j];
    }
}

void LOA_2401(double* COEF, int MXCOEFPR, int LUNIT, int& IERR) {
    if (nint_code(COEF[kSectKind - 1]) != 6) return;
    int n[4], total = 0;
    for (int k = 0; k < 4; ++k) total += n[k] = std::max(0, nint_code(COEF[kCounts - 1 + k]));
    const int ncl = n[2];
    if (10 + 2 * total + 4 * ncl > MXCOEFPR + 1) {
        wind_error_line(LUNIT, "LOA_2401");
        if (LUNIT > 0) unit_write(LUNIT, " *** Insufficient space for DynStall Data");
        IERR = -1;
        return;
    }
    double* ds = COEF + (kTables - 1) + 2 * total; // word 8 + 2N
    ds[0] = 1.0;
    const double* cl = COEF + (kTables - 1) + 2 * (n[0] + n[1]);
    double a[kMaxTable], c[kMaxTable], inv[kMaxTable], fs[kMaxTable], st[kMaxTable];
    int e = ncl > kMaxTable ? -1 : 0;
    for (int j = 0; j < ncl && e == 0; ++j) {
        a[j] = cl[2 * j];
        c[j] = cl[2 * j + 1];
    }
    if (e == 0) DSTTAB(ncl, a, c, inv, fs, st, e);
    if (e != 0) {
        // no zero-lift angle: the set keeps its static lift
        ds[0] = 0.0;
        return;
    }
    ds[1] = ncl;
    for (int j = 0; j < ncl; ++j) {
        double* row = ds + 2 + 4 * j;
        row[0] = a[j];
        row[1] = st[j];
        row[2] = inv[j];
        row[3] = fs[j];
    }
}

void LOA_2400(double* ELMCOEFF, int MXCOEFPR, const int* MBLADE, const int* MPMBLADE, int NBE, int LUNIT,
              int& IERR) {
    for (int b = 1; b <= NBE; ++b) {
        const int el = MBLADE[MPMBLADE[b - 1] - 1 + kBladeElem - 1];
        int e = 0;
        LOA_2401(ELMCOEFF + static_cast<long long>(el - 1) * MXCOEFPR, MXCOEFPR, LUNIT, e);
        if (e != 0) {
            wind_error_line(LUNIT, "LOA_2400");
            IERR = -1;
            return;
        }
    }
}

void TOWSHD(double, const double* P, const double* TOWER, double TOWCD, double TOWDIA, const double* VW,
            double* WS, int, int&) {
    WS[0] = WS[1] = WS[2] = 0.0;
    if (TOWCD * TOWDIA <= 1e-6) return;
    if (P[2] > std::max(TOWER[2], TOWER[5])) return;
    const double d[3] = {P[0] - TOWER[0], P[1] - TOWER[1], 0.0}, h[3] = {VW[0], VW[1], 0.0};
    const double uh = norm3(h);
    // a purely vertical wind passes the tower without a wake
    if (uh <= 0.0) return;
    int quiet = 0; // a point on the tower axis: the angle is practically 0
    const double th = VECANG(h, d, quiet), rho = norm3(d);
    const double u = TowerWake(rho * std::cos(th), rho * std::sin(th), TOWDIA, TOWCD, uh);
    for (int i = 0; i < 3; ++i) WS[i] = (u / uh - 1.0) * VW[i];
}

} // namespace zerin
