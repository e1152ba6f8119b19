/*
 * Evaluates the tube's interaction function in one pass: pressure gives the ratio r, forces become
 * capacity ratios, and these combine into F, whose intermediate terms the gradient reuses. Nothing
 * is kept between calls.
 */
#include "elements/section/tube_yield.hpp"

#include <cmath>

#include "common/element_words.hpp"
#include "elements/section/section_math.hpp"

namespace zerin {

void YLDTUB(int LPU, int MODE, const double* FN, const double* SEC, const double* ELP, double& F, double* G) {
    (void)LPU;
    // F and G keep the caller's values.
    if (MODE == -1) return;
    constexpr double sqrt3 = 1.7320508075688772;
    constexpr double halfpi = 1.57079632675; // the routine's own value of pi/2
    const double fy = ELP[beam_word::kYield];

    // -- ratio of the pressure to the hoop-yield pressure of the tube --
    double r = 0.0;
    // k counts words from 1, so ELP[k] is word k+1; 0 means no option block.
    const int k = nint(ELP[beam_word::kOptionBlock]);
    if (k > 0) {
        const int P = nint(ELP[k]);
        if (P == 1 || P == 2) {
            const double p = ELP[k + 3];
            const double fp = ELP[k + 6] < 0.0 ? fy : ELP[k + 6];
            const double t = SEC[10];
            const double di = SEC[9] - t; // inner diameter
            // P = 2 raises the hoop-yield pressure by 2/sqrt(3), about 1.155.
            r = P == 1 ? p / (2.0 * fp * t / di) : p / (2.3094010767585034 * fp * t / di);
        }
    }
    // The cap keeps R above zero. With r = 0.8, R is 0.6 and pure bending reaches F = 0 at S = (1
    // - 0.64) / 0.6 = 0.6.
    const double h = std::min(std::fabs(r), 0.99);
    const double R = std::sqrt(1.0 - h * h);

    // -- capacity ratios; torsion held at 0.99 of its capacity --
    const double Np = SEC[0] * fy;
    const double Vyp = SEC[6] * fy / sqrt3;
    const double Vzp = SEC[7] * fy / sqrt3;
    const double Tp = SEC[8] * fy / sqrt3;
    const double Myp = SEC[4] * fy;
    const double Mzp = SEC[5] * fy;
    const double n = FN[0] / Np;
    const double qy = FN[1] / Vyp;
    const double qz = FN[2] / Vzp;
    const double my = FN[4] / Myp;
    const double mz = FN[5] / Mzp;
    const double T0 = FN[3] / Tp;
    double T = T0;
    int c = 0;
    // Keeps W at 0.141 or more so a / W stays finite; F takes the excess as a linear term,
    // continuous at the cap.
    if (std::fabs(T0) > 0.99) {
        T = std::copysign(0.99, T0);
        c = 1;
    }
    const double W = std::sqrt(1.0 - T * T);
    const double Q = qy * qy + qz * qz;
    const double S = std::sqrt(my * my + mz * mz + Q * Q);
    const double a = halfpi * n;
    if (MODE == 0) { // the value alone: no sine
        F = R * S - W * COSINE(a / W) + r * r + c * (std::fabs(T0) - 0.99);
        return;
    }
    double sn, cs;
    SINCOS(a / W, sn, cs);

    F = R * S - W * cs + r * r + c * (std::fabs(T0) - 0.99);

    // -- gradient with respect to the normalised forces --
    G[0] = halfpi / Np * sn;
    // The cutoffs here and below also avoid dividing by S = 0 when shear and bending vanish.
    G[1] = qy * qy < 1e-35 ? 0.0 : 2.0 * R * Q * qy / (S * Vyp);
    G[2] = qz * qz < 1e-35 ? 0.0 : 2.0 * R * Q * qz / (S * Vzp);
    if (c == 1)
        G[3] = T0 > 0.0 ? 1.0 : -1.0;
    else if (T * T < 1e-35)
        G[3] = 0.0;
    else
        G[3] = FN[3] / (Tp * Tp) * (cs / W + a * sn / (1.0 - T * T));
    G[4] = my * my < 1e-35 ? 0.0 : R * my / (S * Myp);
    G[5] = mz * mz < 1e-35 ? 0.0 : R * mz / (S * Mzp);
}

} // namespace zerin
