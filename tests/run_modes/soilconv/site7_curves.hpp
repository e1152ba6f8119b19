// The curves of the converter's test soil SITE 7 (tests/data/site7_gen.py writes them into
// tests/data/site7.bin): unit resistances that depend on the layer L only, point i = 1 ... 23.
#pragma once

#include <algorithm>

namespace zerin::testing {

struct CurvePoint {
    double p, d; // resistance, displacement
};

/// p-y: (1e5 L s, 0.02 (i - 12)), s = clamp(i - 12, -4, 4) / 4.
inline CurvePoint site7_py(int L, int i) {
    const double s = std::clamp(i - 12, -4, 4) / 4.0;
    return {1e5 * L * s, 0.02 * (i - 12)};
}
/// t-z: (2e4 L s, 0.002 (i - 12)) up to point 21; points 22 and 23 repeat point 21.
inline CurvePoint site7_tz(int L, int i) {
    i = std::min(i, 21);
    const double s = std::clamp(i - 12, -4, 4) / 4.0;
    return {2e4 * L * s, 0.002 * (i - 12)};
}
/// Q-z: (1e6 L min(i - 3, 10) / 10, 0.01 (i - 3)) from point 3; below it P = -1e3 L (3 - i).
inline CurvePoint site7_qz(int L, int i) {
    const double p = i >= 3 ? 1e6 * L * std::min(i - 3, 10) / 10.0 : -1e3 * L * (3 - i);
    return {p, 0.01 * (i - 3)};
}

/// The curve of kind K (1 p-y, 2 t-z, 3 Q-z).
inline CurvePoint site7_curve(int K, int L, int i) {
    return K == 1 ? site7_py(L, i) : K == 2 ? site7_tz(L, i) : site7_qz(L, i);
}

/// pi as the converter holds it (3.14159 in single precision).
inline const double kPiSingle = 3.141590118408203;

/// The factor from a unit resistance of kind K to the pile's: D, pi D, pi D^2 / 4.
inline double site7_scale(int K, double D) {
    return K == 1 ? D : K == 2 ? kPiSingle * D : kPiSingle * D * D / 4.0;
}

} // namespace zerin::testing
