#include "loads/sea/sea_level.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "loads/sea/external_fluid/grid_wave.hpp"
#include "loads/sea/external_fluid/pressure_field.hpp"
#include "loads/sea/irregular_sea.hpp"
#include "loads/sea/spectral_sea.hpp"
#include "loads/sea/stokes5.hpp"
#include "loads/sea/stream_function.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// The last elevation of each Airy-form routine, returned again when it is handed a record of another
// type.
struct SeaLevelLast {
    double seal01 = 0.0, seal05 = 0.0;
};
RunBlock<SeaLevelLast> SEALST;

// Elevation of an Airy-form record of type TYPE; LAST keeps the routine's previous result.
double airy_elevation(double T, const double* R, const double* P, int TYPE, const char* NAME, double& LAST,
                      int LPU, int& IERR) {
    if (!elevation_type_ok(R, TYPE, NAME, LPU, IERR)) return LAST;
    const double period = R[2], w = kTwoPi / period;
    const double k = linear_wave_number(w, R[6], P[3]);
    const double xp = projected_coordinate(R, P);
    LAST = WavRampFac(T, period, xp, R + 7) * R[1] * std::sin(w * T - R[4] - k * xp);
    return LAST;
}

} // namespace

double SEALEV(double T, const double* R, const double* P, int LPU, int& IERR) {
    // the elevation routine of each wave type 1 .. 9; the user load (3) has no surface
    using Elevation = double (*)(double, const double*, const double*, int, int&);
    static constexpr Elevation kRoutines[] = {SEAL01, SEAL02, nullptr, SEAL04, SEAL05,
                                              SEAL06, SEAL07, SeaL08,  SEAL09};
    const int type = nint_code(R[0]);
    const Elevation routine = type >= 1 && type <= 9 ? kRoutines[type - 1] : nullptr;
    if (routine == nullptr) return 0.0; // no surface of its own: user load, coupling, wind, current
    int e = 0;
    const double eta = routine(T, R, P, LPU, e);
    if (e != 0) {
        error_in(LPU, "SEALEV");
        --IERR;
    }
    return eta;
}

bool elevation_type_ok(const double* R, int TYPE, const char* NAME, int LPU, int& IERR) {
    const int type = nint_code(R[0]);
    if (type == TYPE) return true;
    error_in(LPU, NAME);
    unit_write(LPU, "");
    unit_write(LPU, "  Illegal Load Type      : " + ed::I(type, 10));
    --IERR;
    return false;
}

double projected_coordinate(const double* R, const double* P) {
    double c = 1.0, s = 0.0;
    wave_direction(R[3], c, s);
    return P[0] * c + P[1] * s;
}

double SEAL01(double T, const double* R, const double* P, int LPU, int& IERR) {
    return airy_elevation(T, R, P, 1, "SEAL01", SEALST->seal01, LPU, IERR);
}

double SEAL05(double T, const double* R, const double* P, int LPU, int& IERR) {
    return airy_elevation(T, R, P, 5, "SEAL05", SEALST->seal05, LPU, IERR);
}

double WavRampFac(double T, double TW, double XP, const double* C) {
    const int n = nint_code(C[0]);
    if (n <= 1) return 1.0;
    // outside the curve the factor keeps the value of the curve's nearer end: a straight line
    // continued ahead of the front would give factors below 0 (a reversed wave) or above the last
    const double first = C[1], last = C[1 + 2 * (n - 1)];
    const double s = std::clamp(XP - 1.56 * TW * T, std::min(first, last), std::max(first, last));
    return CRVINT(s, C + 1, n);
}

double SeaL08a(double T, const double* P, double A, double W, double THETA, double PHASE, double D) {
    const double k = WaveNumber(W, D);
    double c = std::cos(THETA), s = std::sin(THETA);
    if (!std::isfinite(c) || !std::isfinite(s)) c = 1.0, s = 0.0;
    return A * std::sin(W * T - PHASE - k * (P[0] * c + P[1] * s));
}

double WaveNumber(double W, double H) {
    return linear_wave_number(W, H, 9.81);
}

double linear_wave_number(double W, double D, double G) {
    ZERIN_REQUIRE(W > 0.0 && D > 0.0 && G > 0.0 && std::isfinite(W * W * D / G),
                  "wave frequency " + std::to_string(W) + ", depth " + std::to_string(D) + ", gravity " +
                      std::to_string(G));
    // y = kD solves y tanh(y) = a, a = W^2 D / G. The explicit start y = a coth(a^(3/4))^(2/3) is
    // within 1.5 % at every depth; Newton's steps then converge quadratically.
    const double a = W * W * D / G;
    double y = a * std::pow(1.0 / std::tanh(std::pow(a, 0.75)), 2.0 / 3.0);
    for (int it = 0; it < 60; ++it) {
        const double t = std::tanh(y), ch = std::cosh(y);
        const double dy = (y * t - a) / (t + y / (ch * ch));
        y -= dy;
        if (std::fabs(dy) <= 1e-12 * y) break;
    }
    return y / D;
}

void linear_wave_profile(double K, double D, double ZETA, double& FH, double& FV) {
    const double kd = K * D;
    if (kd <= 20.0) {
        const double sh = std::sinh(kd), arg = K * (ZETA + D);
        FH = std::cosh(arg) / sh;
        FV = std::sinh(arg) / sh;
        return;
    }
    // cosh(k(z + d))/sinh(kd) with numerator and denominator divided by exp(kd)
    const double up = std::exp(K * ZETA), down = std::exp(-K * (ZETA + 2.0 * D));
    const double den = 1.0 - std::exp(-2.0 * kd);
    FH = (up + down) / den;
    FV = (up - down) / den;
}

void wave_direction(double DEGREES, double& C, double& S) {
    const double theta = DEGREES * kRadPerDegPi7;
    C = std::cos(theta);
    S = std::sin(theta);
    if (!std::isfinite(C) || !std::isfinite(S)) C = 1.0, S = 0.0;
}

} // namespace zerin
