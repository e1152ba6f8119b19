#include "loads/hydro/tube_contents.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/geometry.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// pi as the volumes take it, and the quarter of it that the regime fractions use.
constexpr double kQuarterPiFill = 0.78539825;
// Relative tolerance of the volume searches and of the regime limits.
constexpr double kTol = 0.0008;
// The angle taken as vertical.
constexpr double kVertical = 1.57096;
// Most halvings of a search step: the step is then far below any tolerance of the volume.
constexpr int kMaxHalvings = 200;

// A regime routine called outside its range: IERR := -1, height 0.
double refuse(int& IERR) {
    IERR = -1;
    return 0.0;
}

bool angle_out(double A) {
    return A < 1e-8 || A > 1.57095999;
}

// Step search from X0 with step DX for the x whose VOL(x) meets the target VT within the volume
// tolerance: a step that overshoots is halved. A trial value is raised to FLOOR; one beyond BOUND is
// set just below it, and the search gives up when that happens more than LOOPS times. Returns the
// last trial value; V the last volume, DXOUT the last step.
template <class Vol>
double step_search(double X0, double DX, double VT, const Vol& VOL, double FLOOR, double BOUND, int LOOPS,
                   double& V, bool& GAVE_UP, double& DXOUT) {
    double x = X0, xt = X0;
    int beyond = 0;
    GAVE_UP = false;
    V = 0.0;
    for (int halvings = 0; halvings <= kMaxHalvings;) {
        xt = std::max(x + DX, FLOOR);
        if (xt > BOUND) {
            xt = BOUND * (1.0 - kTol);
            if (++beyond > LOOPS) {
                V = VOL(xt);
                GAVE_UP = true;
                break;
            }
        }
        V = VOL(xt);
        if (EQLREL(V, VT, kTol)) break;
        if (V <= VT) {
            x = xt;
        } else {
            DX *= 0.5;
            ++halvings;
        }
    }
    DXOUT = DX;
    return xt;
}

// The screen report of a search that gave up.
void give_up_report(const char* NAME, const char* VOLTAG, int LOOPS, bool FIRST_LINE, double VT, double V,
                    double X, double XM, double DX) {
    const std::string loops = " More than " + std::to_string(LOOPS) + " loops. gives up ...";
    if (FIRST_LINE) unit_write(6, loops);
    unit_write(6, "");
    unit_write(6, std::string(" ") + NAME + ". (" + VOLTAG + ")");
    unit_write(6, loops);
    unit_write(6, " Correct  Volum  :" + ed::F(VT, 15, 5));
    unit_write(6, " Iterated Volum  :" + ed::F(V, 15, 5));
    unit_write(6, " Tolerence       :" + ed::F(kTol, 15, 5));
    unit_write(6, " Actual x-value  :" + ed::F(X, 15, 5));
    unit_write(6, " Limit  x-value  :" + ed::F(XM, 15, 5));
    unit_write(6, " Current dx      :" + ed::F(DX, 15, 5));
}

double clamp01(double F) {
    return std::clamp(F, 0.0, 1.0);
}

} // namespace

double Cyl_FillHeight(double D, double L, double A, double F, int LTO) {
    const double a = std::asin(std::fabs(std::sin(A)));
    const double f = clamp01(F);
    int e = 0; // each regime is called inside its own range: none refuses
    if (EQLREL(a, kVertical, 0.001)) return f * L;
    // inclinations too small for the regime routines are solved as a horizontal tube
    if (EQLREL(a, 0.0, 0.001) || a < 1e-8) return Cyl_FillHor(D, L, f, LTO, e);
    if (D / std::tan(a) <= L) return Cyl_FillLong(D, L, a, f, LTO, e);
    return Cyl_FillShort(D, L, a, f, LTO, e);
}

double Cyl_SegArea(double X) {
    if (X <= 0.0) return 0.0;
    if (X >= 1.0) return 0.7853975;
    const double u = X < 0.5 ? 0.5 - X : X - 0.5;
    const double s = 0.25 * std::acos(2.0 * u) - u * std::sqrt(0.25 - u * u);
    return X < 0.5 ? s : 0.7853975 - s;
}

double Cyl_FillVol(double P, double Q, double LEN, double D, int N, int, int&) {
    const int n = N <= 0 ? 100 : N;
    const int m = std::max(n - 1, 1);
    const double hi = std::min(std::max(P, Q) / D, 1.0), lo = std::max(std::min(P, Q) / D, 0.0);
    double sum = 0.0, prev = Cyl_SegArea(hi);
    for (int k = 1; k <= m; ++k) {
        const double cur = Cyl_SegArea(hi + k * (lo - hi) / m);
        sum += 0.5 * (prev + cur);
        prev = cur;
    }
    return D * D * (LEN / m) * sum;
}

double Cyl_FillHor(double D, double, double F, int, int&) {
    const double f = clamp01(F);
    if (f < 1e-6) return 0.0;
    if (f > 1.0 - 1e-6) return D;
    const double target = f * kPi6 * 0.25;
    double y = 0.0, dy = static_cast<double>(0.1f), yt = 0.0;
    for (int halvings = 0; halvings <= kMaxHalvings;) {
        yt = y + dy;
        const double area = Cyl_SegArea(yt);
        if (EQLREL(area, target, 1e-6)) break;
        if (area <= target) {
            y = yt;
        } else {
            dy *= 0.5;
            ++halvings;
        }
    }
    return yt * D;
}

double Cyl_FillLong(double D, double L, double A, double F, int LTO, int& IERR) {
    const double f = clamp01(F);
    const double hc = std::cos(A) * D, hs = std::sin(A) * L;
    if (EQLREL(A, kVertical, kTol)) return f * L;
    if (A < kTol) return Cyl_FillHor(D, L, f, LTO, IERR);
    if (f < kTol) return 0.0;
    if (f > 1.0 - kTol) return hc + hs;
    const double b = D * 0.5 / (std::tan(A) * L);
    if (EQLREL(b, f, kTol)) return hc;
    if (EQLREL(1.0 - b, f, kTol)) return hs;
    int e = 0; // each regime is called inside its own range: none refuses
    if (f < b) return Cyl_FillLongEnd(D, L, A, f, LTO, e);
    if (f < 1.0 - b) return Cyl_FillLongMid(D, L, A, f, LTO, e);
    return Cyl_FillLongTop(D, L, A, f, LTO, e);
}

double Cyl_FillLongEnd(double D, double L, double A, double F, int LTO, int& IERR) {
    if (angle_out(A)) return refuse(IERR);
    const double b = D * 0.5 / (std::tan(A) * L);
    if (F > b * (1.0 + kTol)) return refuse(IERR);
    const double vt = kPi6 * D * D * L / 4.0 * F, ta = std::tan(A);
    int e = 0; // Cyl_FillVol never fails
    auto vol = [&](double x) { return Cyl_FillVol(x, 0.0, x / ta, D, 50, LTO, e); };
    double v = 0.0, dx = 0.0;
    bool gave_up = false;
    const double x = step_search(0.0, 0.2 * D, vt, vol, 0.0, 1e300, 0, v, gave_up, dx);
    return std::sin(A) * x / ta;
}

double Cyl_FillLongMid(double D, double L, double A, double F, int, int& IERR) {
    if (angle_out(A)) return refuse(IERR);
    const double b = D * 0.5 / (std::tan(A) * L);
    if (F < b * (1.0 - kTol) || F > (1.0 - b) * (1.0 + kTol)) return refuse(IERR);
    return (F - b) * (kPi6 * D * D * L / 4.0) * std::sin(A) / (kQuarterPiFill * D * D) + std::cos(A) * D;
}

double Cyl_FillLongTop(double D, double L, double A, double F, int LTO, int& IERR) {
    if (angle_out(A)) return refuse(IERR);
    const double b = D * 0.5 / (std::tan(A) * L);
    if (F < (1.0 - b) * (1.0 - kTol)) return refuse(IERR);
    int e = 0; // the empty part 1 - F lies in the end regime: no refusal
    const double empty = 1.0 - F < kTol ? 0.0 : Cyl_FillLongEnd(D, L, A, 1.0 - F, LTO, e);
    return std::cos(A) * D + std::sin(A) * L - empty;
}

double Cyl_FillShort(double D, double L, double A, double F, int LTO, int& IERR) {
    const double f = clamp01(F);
    if (EQLREL(A, kVertical, kTol)) return f * L;
    if (EQLREL(A, 0.0, kTol) || A < 1e-8) return Cyl_FillHor(D, L, f, LTO, IERR);
    if (f < kTol) return 0.0;
    if (f > 1.0 - kTol) return std::cos(A) * D + std::sin(A) * L;
    const double v = kPi6 * D * D * L / 4.0, vt = v * f, xm = L * std::tan(A);
    int e = 0; // Cyl_FillVol never fails, and each regime is called inside its own range: none refuses
    const double vh = Cyl_FillVol(xm, 0.0, L, D, 50, LTO, e), vm = v - 2.0 * vh;
    if (EQLREL(vt, vh, kTol)) return std::sin(A) * L;
    if (EQLREL(vt, vh + vm, kTol)) return std::cos(A) * D;
    if (vt < vh) return Cyl_Fill02a(D, L, A, f, LTO, e);
    if (vt <= vh + vm) return Cyl_Fill02b(D, L, A, f, LTO, e);
    return Cyl_FillShortTop(D, L, A, f, LTO, e);
}

double Cyl_Fill02a(double D, double L, double A, double F, int LTO, int& IERR) {
    if (angle_out(A)) return refuse(IERR);
    const double v = kPi6 * D * D * L / 4.0, vt = v * F, ta = std::tan(A), xm = L * ta;
    int e = 0; // Cyl_FillVol never fails
    if (vt > Cyl_FillVol(xm, 0.0, L, D, 50, LTO, e) * (1.0 + kTol)) return refuse(IERR);
    auto vol = [&](double x) { return Cyl_FillVol(x, 0.0, x / ta, D, 50, LTO, e); };
    double vl = 0.0, dx = 0.0;
    bool gave_up = false;
    const double x = step_search(0.0, 0.1 * L, vt, vol, 0.0, xm, 5, vl, gave_up, dx);
    if (gave_up) give_up_report("Cyl_Fill02a", "Vol V1", 5, true, vt, vl, x, xm, dx);
    return std::sin(A) * x / ta;
}

double Cyl_Fill02b(double D, double L, double A, double F, int LTO, int& IERR) {
    if (angle_out(A)) return refuse(IERR);
    const double v = kPi6 * D * D * L / 4.0, vt = v * F, ta = std::tan(A), xm = L * ta;
    int e = 0; // Cyl_FillVol never fails
    if (vt > (v - Cyl_FillVol(xm, 0.0, L, D, 50, LTO, e)) * (1.0 + kTol)) return refuse(IERR);
    auto vol = [&](double x) {
        const double len = x / ta;
        return Cyl_FillVol(x, x * (len - L) / len, L, D, 50, LTO, e);
    };
    double vl = 0.0, dx = 0.0;
    bool gave_up = false;
    const double x = step_search(xm, 0.1 * D, vt, vol, xm, D, 1, vl, gave_up, dx);
    if (gave_up) {
        give_up_report("Cyl_Fill02b", "Vol V2", 1, false, vt, vl, x, xm, dx);
        return std::sin(A) * x / ta;
    }
    return std::sin(A) * (x / ta);
}

double Cyl_FillShortTop(double D, double L, double A, double F, int LTO, int& IERR) {
    if (angle_out(A)) return refuse(IERR);
    const double v = kPi6 * D * D * L / 4.0, vt = v * F, va = v - vt;
    int e = 0; // the empty part lies in the range of Cyl_Fill02a: no refusal
    const double empty = va < kTol ? 0.0 : Cyl_Fill02a(D, L, A, va / v, LTO, e);
    return std::cos(A) * D + std::sin(A) * L - empty;
}

} // namespace zerin
