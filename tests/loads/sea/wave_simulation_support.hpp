// Shared pieces of the wave-simulation tests: the series types and the truths of linear wave theory
// they compare against, computed apart from the program's own routines.
#pragma once

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace zerin::test {

using cf = std::complex<float>;
using F = std::vector<float>;
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kG = 9.81;

/// Root of w^2 = g k tanh(k d) by bisection: independent of the program's Newton steps.
inline double bisect_wave_number(double w, double d) {
    double lo = 0.0, hi = w * w / kG + w / std::sqrt(kG * d) + 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (kG * mid * std::tanh(mid * d) < w * w ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace zerin::test
