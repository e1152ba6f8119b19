/*
 * Gives the surface elevation of a regular linear wave, a cos(k s - w T + phase), where s is the
 * horizontal position measured along the wave direction. SEALEV picks the case from the rounded
 * type word and, for type 1, takes k from wave_number, which solves the dispersion relation by
 * Newton steps. Nothing is kept between calls.
 */
#include "loads/sea/sea_level_standins.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::standin {

namespace {

// Wave number of the linear dispersion relation w^2 = g k tanh(k d) (deep water for d <= 0).
double wave_number(double w, double g, double d) {
    const double k0 = w * w / g;
    if (d <= 0.0) return k0;
    // The start value already lies near the root, so few steps are needed: w = 1, g = 9.81 and d =
    // 10 give k0 = 0.102, a start of 0.116 and a root of 0.122.
    double k = k0 > 0.0 ? k0 / std::sqrt(std::tanh(k0 * d)) : 0.0;
    for (int it = 0; it < 50; ++it) {
        const double t = std::tanh(k * d);
        const double f = g * k * t - w * w;
        const double df = g * t + g * k * d * (1.0 - t * t);
        const double dk = f / df;
        k -= dk;
        if (std::fabs(dk) <= 1e-14 * k) break;
    }
    return k;
}

} // namespace

double SEALEV(double T, const double* RECORD, const double* POINT, int LPU, int& IERR) {
    const int type = nint_code(RECORD[0]);
    switch (type) {
    case 1: {
        const double a = RECORD[1], period = RECORD[2], dir = RECORD[3] * std::numbers::pi / 180.0;
        const double phase = RECORD[4], depth = RECORD[6], g = POINT[3];
        if (period <= 0.0 || g <= 0.0) return 0.0; // no wave: the surface stays at its level
        const double w = 2.0 * std::numbers::pi / period;
        const double k = wave_number(w, g, depth);
        const double s = POINT[0] * std::cos(dir) + POINT[1] * std::sin(dir);
        return a * std::cos(k * s - w * T + phase);
    }
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        // Without a listing unit there is nowhere to write the message, so only the count changes.
        if (LPU > 0)
            not_yet_available(LPU, "WAVEDATA of load type " + std::to_string(type), 0, IERR);
        else
            --IERR;
        return 0.0;
    default:
        return 0.0;
    }
}

} // namespace zerin::standin
