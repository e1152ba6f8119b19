// Joint-section yield function and the user joint interaction.
#include "elements/section/joint_sections.hpp"

#include <algorithm>
#include <cmath>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "elements/section/i_box_sections.hpp"
#include "elements/section/section_math.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {

namespace {

constexpr double kHalfPi = 1.5707963705062866; // pi/2 of the joint rules

// The user interaction; with CAPPED the ratios |U1|, |U4|, |U5| above 5 give 0 and IERR := -1.
double user_interaction(const double* U, const double* ALPHA, bool capped, int& IERR) {
    double u1 = std::fabs(U[0]), u4 = std::fabs(U[3]), u5 = std::fabs(U[4]), u6 = std::fabs(U[5]);
    double a[5];
    std::copy(ALPHA, ALPHA + 5, a);
    const double tiny = sp(1e-20f);
    double* ratio[4] = {&u1, &u4, &u5, &u6};
    for (int k = 0; k < 5; ++k) {
        if (std::fabs(a[k]) < tiny) {
            a[k] = 1.0;
            if (k < 4) *ratio[k] = 0.0;
        }
    }
    if (capped && (u1 > 5.0 || u4 > 5.0 || u5 > 5.0)) {
        IERR = -1;
        return 0.0;
    }
    return std::pow(u1, a[0]) + std::pow(std::pow(u4, a[1]) + std::pow(u5, a[2]) + std::pow(u6, a[3]), a[4]) -
           1.0;
}

// Forward-difference slope of the user interaction in component I (1-6).
double user_slope(int I, const double* U, const double* ALPHA, const double* CAP, bool capped, int& IERR) {
    const double step = ratio_step(U[I - 1], 0.01);
    double u[6];
    std::copy(U, U + 6, u);
    u[I - 1] += step;
    int ierr = 0;
    const double f1 = user_interaction(u, ALPHA, capped, ierr);
    const double f0 = user_interaction(U, ALPHA, capped, ierr);
    if (ierr != 0) IERR = -1;
    return (f1 - f0) / (step * CAP[I - 1]);
}

} // namespace

double JNTFUN(const double* U, const double* ALPHA, int, int& IERR) {
    return user_interaction(U, ALPHA, true, IERR);
}

double JNDGAM(std::string_view NAME, const double* U, const double* ALPHA, const double* CAP, int,
              int& IERR) {
    const int i = force_component(NAME);
    if (i == 0) {
        IERR = -1;
        return 0.0;
    }
    return user_slope(i, U, ALPHA, CAP, true, IERR);
}

double joint_interaction_slope(std::string_view NAME, const double* U, const double* ALPHA,
                               const double* CAP, int& IERR) {
    const int i = force_component(NAME);
    if (i == 0) {
        IERR = -1;
        return 0.0;
    }
    constexpr double step = 0.01;
    double up[6], down[6];
    std::copy(U, U + 6, up);
    std::copy(U, U + 6, down);
    up[i - 1] += step;
    down[i - 1] -= step;
    int ierr = 0;
    const double f1 = user_interaction(up, ALPHA, true, ierr);
    const double f0 = user_interaction(down, ALPHA, true, ierr);
    if (ierr != 0) IERR = -1;
    return (f1 - f0) / (2.0 * step * CAP[i - 1]);
}

void JNTSEC(int LPU, int MODE, const double* FN, const double* SEC, const double* RELPA, double& F,
            double* G) {
    F = 0.0;
    if (MODE == -1) return;
    const Ref1<const double> s(SEC, 20, "TGEPA");
    const double fy = RELPA[beam_word::kYield];
    const double Np = fy * s(1), Myp = fy * s(5), Mzp = fy * s(6), Tp = fy * s(9) / kSqrt3Sp;
    const double n = FN[0] / Np, my = FN[4] / Myp, mz = FN[5] / Mzp;
    double T = FN[3] / Tp;
    if (std::fabs(T) > sp(0.99f)) T = std::copysign(sp(0.99f), T);
    const bool grad = MODE != 0;

    // Codes other than -1, -2, -3 take the tube rule: keeping the rule of the previous call would
    // give this element the rule of whichever joint section was evaluated before it.
    const int code = nint(s(15));
    const double eps = 1e-35;

    if (code == -1 || code == -2) {
        // -- "API" and "DoE": cosine interaction of the axial force and the resultant moment --
        const double S = std::sqrt(my * my + mz * mz);
        const double a = kHalfPi * n;
        double sa, ca;
        SINCOS(a, sa, ca);
        F = S - ca;
        if (!grad) return;
        G[0] = kHalfPi / Np * sa;
        G[1] = G[2] = G[3] = 0.0;
        G[4] = my * my < eps ? 0.0 : my / (Myp * S);
        G[5] = mz * mz < eps ? 0.0 : mz / (Mzp * S);
        return;
    }

    if (code == -3) {
        // -- "USR": the user interaction with the exponents of words 16-20 --
        const double* alpha = &s(16);
        for (int k = 0; k < 5; ++k) {
            if (std::fabs(alpha[k]) < sp(1e-20f)) {
                unit_write(LPU, "*** ERROR IN JNTSEC ***");
                unit_write(LPU, "   Alpha value(s) close to ZERO ");
                return;
            }
        }
        const double Tu = fy * s(9);
        const double U[6] = {n, 0.0, 0.0, FN[3] / Tu, my, mz};
        const double cap[6] = {Np, 0.0, 0.0, Tu, Myp, Mzp};
        int ierr = 0;
        F = JNTFUN(U, alpha, 0, ierr);
        // A ratio above 5 makes the capped function return 0, which reads as "on the surface" for a
        // joint loaded far beyond its capacity: the interaction itself is evaluated instead.
        const bool capped = ierr == 0;
        if (!capped) F = user_interaction(U, alpha, false, ierr);
        if (!grad) return;
        ierr = 0;
        double g[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        static constexpr int comps[4] = {1, 4, 5, 6};
        for (int i : comps) g[i - 1] = user_slope(i, U, alpha, cap, capped, ierr);
        if (ierr != 0) {
            unit_write(LPU, "*** ERROR IN JNTSEC ***");
            unit_write(LPU, "   Error return from *JNDGAM*  ");
            return;
        }
        std::copy(g, g + 6, G);
        return;
    }

    // -- tube rule with torsion --
    const double W = std::sqrt(1.0 - T * T);
    const double a = kHalfPi * n;
    double sa, ca;
    SINCOS(a / W, sa, ca);
    F = std::sqrt(my * my + mz * mz) - W * ca;
    if (!grad) return;
    const double S = std::sqrt(my * my + mz * mz);
    G[0] = kHalfPi / Np * sa;
    G[1] = G[2] = 0.0;
    G[3] = T * T < eps ? 0.0 : FN[3] / (Tp * Tp) * (ca / W + a * sa / (1.0 - T * T));
    G[4] = my * my < eps ? 0.0 : my / (Myp * S);
    G[5] = mz * mz < eps ? 0.0 : mz / (Mzp * S);
}

} // namespace zerin
