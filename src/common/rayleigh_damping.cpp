#include "common/rayleigh_damping.hpp"

namespace zerin {

void RAYCOF(double& A, double& B, double XI1, double XI2, double F1, double F2) {
    constexpr double kTwoPi =
        6.283185; // this constant, not 2 pi to full precision: results stay as tabulated
    const double w1 = kTwoPi * F1, w2 = kTwoPi * F2;
    const double den = w1 * w1 - w2 * w2;
    A = 2.0 * w1 * w2 * (XI2 * w1 - XI1 * w2) / den;
    B = 2.0 * (XI1 * w1 - XI2 * w2) / den;
}

} // namespace zerin
