/*
 * Pressure acts on a tube in three ways here: water depth becomes end pressures, pressure ratios
 * shrink a copy of the section record, and hoop stress lowers the yield stress. For the section
 * copy, pressure_factors gives the raw factors, pressure_section bounds and applies them, and
 * EXTPR3 makes sure the caller's buffer is filled in either case. Results go into the caller's
 * arguments and the element record, and no state is held between calls.
 */
#include "elements/section/external_pressure.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/element_words.hpp"
#include "elements/section/section_math.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

namespace {
void say(int lpu, const std::string& line) {
    if (lpu > 0) unit_write(lpu, line);
}
} // namespace

void EXTPR2(int IEL, const double* X, double SURF, double BOTT, double RHO, double GRAV, int IVERT,
            double& P1, double& P2, int LPU, int& IERR) {
    const double tol = 0.001;
    auto pressure = [&](double z, double& p) {
        // Leaves p as it came in, so the caller must set P1 and P2 beforehand: the sign test below
        // reads both.
        if (z < BOTT - tol || z > SURF + tol) return;
        // A node inside the tolerance band above the surface is at the surface: no pressure,
        // instead of a slightly negative one that would end the run.
        p = std::max(SURF - z, 0.0) * RHO * GRAV;
    };
    pressure(X[IVERT - 1], P1);
    pressure(X[IVERT + 2], P2);
    // Depth is clamped at 0 above, so a negative value comes from RHO * GRAV or from an input that
    // was kept.
    if (P1 < 0.0 || P2 < 0.0) {
        say(LPU, "*** ERROR IN EXTPR2 ***");
        say(LPU, "   Negative pressure on tube detected    ");
        say(LPU, "   Element number                        : " + ed::I(IEL, 8));
        IERR = -1;
    }
}

bool pressure_factors(int IENDFL, int IEND, const double* SEC, const double* ELP, double& AM, double& AP) {
    if (no_external_pressure(ELP)) return false;
    // IEND counts only at an element end. The gate above tests the mean even then, so an end with
    // ratio 0 beside a pressed one gets both factors equal to 1.
    const double p =
        IENDFL != 0 ? ELP[13 + IEND] : (ELP[beam_word::kPressureEnd1] + ELP[beam_word::kPressureEnd2]) / 2.0;
    AM = 1.0 - SEC[15] * std::pow(p, sp(1.2f));
    AP = 1.0 - SEC[16] * p;
    return true;
}

const double* pressure_section(int IENDFL, int IEND, const double* SEC, double* SECRED, const double* ELP, int LPU,
                               int IEL) {
    double AM = 0.0, AP = 0.0;
    if (!pressure_factors(IENDFL, IEND, SEC, ELP, AM, AP)) return SEC;
    std::copy(SEC, SEC + 20, SECRED);
    auto clip = [&](double& v, const char* name) {
        // Written so that a NaN factor also fails the test and ends up as 0.2.
        if (v >= 0.2) return;
        say(LPU, "*** WARNING IN EXTPR3 ***");
        say(LPU, std::string("   Too small external pressure factor ") + name + " ");
        say(LPU, std::string("   detected , SET TO 0.2!!, ") + name + " , IEL =   :" + ed::I(IEL, 8) +
                     ed::E(v, 12, 4, 0, 1));
        v = 0.2;
    };
    clip(AM, "AM");
    clip(AP, "AP");
    SECRED[0] = SEC[0] * AM;
    SECRED[4] = SEC[4] * AP;
    SECRED[5] = SEC[5] * AP;
    return SECRED;
}

void EXTPR3(int IENDFL, int IEND, const double* SEC, double* SECRED, const double* ELP, int LPU, int& IERR,
            int IEL) {
    (void)IERR;
    // Pointer equality means nothing was written to SECRED, so the copy is made here.
    if (pressure_section(IENDFL, IEND, SEC, SECRED, ELP, LPU, IEL) == SEC) std::copy(SEC, SEC + 20, SECRED);
}

void PRSYLD(int IEL, const int* MELGEO, const int* MGETYP, int ISWTOT, const double* PRESSI,
            const double* PRESST, int IOPT, const double* SEC, double* ELP, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR;
    const int isec = MELGEO[IEL - 1];
    if (isec < 1 || MGETYP[isec - 1] != 1) return;
    // Options 11 and 12 fold onto 1 and 2.
    const int o = IOPT > 10 ? IOPT - 10 : IOPT;
    double p = PRESST[IEL - 1];
    if (ISWTOT != 0) p += PRESSI[IEL - 1];
    const double t = SEC[10];
    // With p = 2, SEC[9] = 510 and t = 10 the hoop stress is 2 * 500 / 20 = 50.
    const double sh = p * (SEC[9] - t) / (2.0 * t);
    const double c = o == 2 ? 0.8660254037844386 : 1.0;
    const double s0 = o == 2 ? 0.0 : sh;
    const double fy = ELP[beam_word::kYield];
    const double eps = sp(1e-6f);
    const double root = 4.0 * fy * fy - 3.0 * sh * sh;
    // A hoop stress beyond yield, in either sign (|sh| > 2 fy / sqrt 3 has no real root), leaves
    // 1e-6 fy; in total mode the previous, larger change is not kept, and no NaN reaches ELP.
    const bool beyond =
        root < 0.0 || (ISWTOT == 0 ? fy - c * sh <= eps : fy + ELP[beam_word::kYieldChange] - c * sh <= eps);
    if (beyond) {
        if (ISWTOT == 0)
            ELP[beam_word::kYield] = eps * fy;
        else
            ELP[beam_word::kYieldChange] = eps * fy - fy;
        return;
    }
    // Lower root of x^2 - sh x + sh^2 = fy^2; option 2 drops the linear term. For fy = 100 and sh
    // = 50, option 1 gives -65.1 and option 2 gives -90.1.
    const double x = (s0 - std::sqrt(root)) / 2.0;
    const double y = std::fabs(std::min(x, -eps * fy));
    // Mode 0 overwrites the yield stress itself, so a second call on the same record reduces it
    // again. Total mode stores only the difference and can be repeated.
    if (ISWTOT == 0)
        ELP[beam_word::kYield] = y;
    else
        ELP[beam_word::kYieldChange] = y - fy;
}

} // namespace zerin
