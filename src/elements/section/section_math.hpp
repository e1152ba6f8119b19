// Numeric helpers shared by the section models, the beam elements and the solution phases:
// the combined sine and cosine with the processor's range rule, and single-precision constants
// widened to double (the thresholds of the section models are single-precision values used in
// double arithmetic, e.g. 1.2 is 1.2000000476837158).
#pragma once

#include <cmath>
#include <cstdint>

#include "common/nearest_integer.hpp"

namespace zerin {

/// A single-precision constant widened to double: sp(1.2f) == 1.2000000476837158.
constexpr double sp(float v) {
    return static_cast<double>(v);
}

/// Nearest integer of a code held as a real (halves away from zero). Called for every code word a
/// section model reads: the stored-integer rule without a library call; beyond 32 bits (or NaN) 0,
/// as nint_code gives, which the codes' own range checks refuse.
inline int nint(double v) {
    std::int32_t n = 0;
    return nint_checked(v, n) ? n : 0;
}

/// True for a finite X of magnitude 2**63 or more: outside the processor's range for the angle
/// functions of the section models.
inline bool beyond_angle_range(double X) {
    constexpr double range = 9223372036854775808.0; // 2**63
    return std::isfinite(X) && std::fabs(X) >= range;
}

/// Sine and cosine of X from one evaluation; a finite X of magnitude 2**63 or more lies outside
/// the processor's range and gives cos = 1, sin = 0 (NaN and infinities stay NaN).
inline void SINCOS(double X,  // in   angle, radians
                   double& S, // out  sine
                   double& C) // out  cosine
{
    if (beyond_angle_range(X)) {
        S = 0.0;
        C = 1.0;
        return;
    }
    S = std::sin(X);
    C = std::cos(X);
}

/// The cosine of SINCOS alone, with its range rule, for a caller that needs no sine: the library's
/// cosine and the cosine of its combined sine and cosine are the same function (the same reduction
/// and the same polynomials), so C is what SINCOS gives for the same X.
inline double COSINE(double X) // in   angle, radians
{
    return beyond_angle_range(X) ? 1.0 : std::cos(X);
}

} // namespace zerin
