/*
 * Builds resistance-displacement point tables for clay and sand layers, lateral, axial or tip
 * according to the curve label. The six public functions are thin entries to two shared builders,
 * clay_curve and sand_curve; the PilGrp_ ones also hand over REF, and their clay forms test the
 * shear strength first. A builder works out its load factors, finds the peak resistance for the
 * chosen curve, rejects a peak that is too small and only then writes points to WORK. Data faults
 * come back through IERR, whereas a soil type that contradicts its strength ends the run by an
 * exception.
 */
#include "foundation/api_curves.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "foundation/soil_curve_kit.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

using soil::Curve;

// Only the PilGrp_ clay forms test against this. Both comparisons are strict, so a strength of
// exactly 1e5 is accepted as soft and as stiff.
constexpr double kSustif = 1e5; // undrained shear strength that parts soft from stiff clay, N/m2

// The kind changes one thing in clay_curve: the lateral pressure below depth xr, 9 or 12 times su.
enum class Clay { soft, stiff };

// Soft or stiff clay curve points; REF (when given) := peak resistance, reference and end displacement.
void clay_curve(Clay KIND, std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR,
                double* REF) {
    // Every failure return lies ahead of the call that writes the points, so a failed curve leaves
    // N at 0 and REF untouched.
    IERR = 0;
    N = 0;
    // Takes the 1-based parameter numbers of the header's list, so p(3) reads PAR[2].
    auto p = [&](int k) { return PAR[k - 1]; };
    // Shaft and tip resistances scale with this short value; a full-precision pi would raise them
    // by about 3 parts in 100000.
    constexpr double pi = 3.1415;
    const double su = p(3), eps50 = p(4), J = p(5), tresf = p(6);
    const int ncyc = nint_code(p(13));
    const bool cyclic = soil::cyclic(LOAD);
    // -- cyclic factors: the first by cycles or by rate, the second by degradation --
    double f1 = 1.0;
    if (cyclic && nint_code(p(8)) == 1) {
        if (nint_code(p(9)) == 1)
            f1 = soil::cycle_factor(ncyc);
        else if (!soil::rate_factor(p(10), p(11), p(12), f1))
            // the logarithm of a ratio that is not positive has no value
            return soil::data_fault(LPU, "*** API CODE 93: ERROR IN RATE FACTOR DATA ", IERR);
    }
    // Independent of f1: both factors can act on the same curve, and they multiply.
    const double f2 = soil::degradation_factor(cyclic, nint_code(p(14)), ncyc, p(15));
    const double gs = p(1) - soil::kWater;
    double ref[3] = {};
    switch (soil::curve_of(LABEL)) {
    case Curve::py: {
        // Depth at which the shallow pressure 3 su + gs X + J su X / D reaches 9 su: 6 su = X (gs
        // + J su / D), solved for X. Stiff clay uses the same depth.
        double xr = 6.0 * D / (gs * D / su + J);
        // Written as a negated test so that a NaN depth also falls back to 2.5 D.
        if (!(xr >= 2.5 * D)) xr = 2.5 * D;
        const double pu =
            X > xr ? (KIND == Clay::soft ? 9.0 : 12.0) * su : 3.0 * su + gs * X + J * su * X / D;
        // The negated form rejects NaN as well as tiny or negative peaks.
        if (!(pu >= 1e-6)) return soil::data_fault(LPU, "*** API CODE 93: ERROR FROM PPEAK DATA ", IERR);
        const double P = pu * D * f1 * f2, yc = 2.5 * eps50 * D;
        // Matlock's p/P = 0.5 (y/yc)^(1/3) is met at 0.1 yc and 0.3 yc too: without these two points
        // the curve would be 4.6 times too soft below yc
        const double r = cyclic ? std::min(X / xr, 1.0) : 1.0;
        // The points follow the cube-root law: at 3 yc 0.5 * 3^(1/3) gives 0.72, and at 8 yc 0.5 *
        // 2 gives the full P. A cyclic curve peaks at 0.72 P and, above depth xr, falls to 0.72 P
        // X / xr at 15 yc; at half of xr that is 0.36 P. From xr down it stays level.
        const double y[6] = {0.1 * yc, 0.3 * yc, yc, 3.0 * yc, (cyclic ? 15.0 : 8.0) * yc, YEND};
        const double res[6] = {0.23 * P,
                               0.33 * P,
                               0.5 * P,
                               0.72 * P,
                               (cyclic ? 0.72 * r : 1.0) * P,
                               (cyclic ? 0.72 * r : 1.0) * P};
        soil::symmetric_points(y, res, 6, WORK, N);
        ref[0] = P, ref[1] = yc, ref[2] = YEND;
        break;
    }
    case Curve::tz: {
        const double psi = su / soil::effective_stress(GAMAVG, X, H);
        // The two branches meet at psi = 1 with alpha 0.5. The cap below takes over when psi is
        // under 0.25, where 0.5 / sqrt(0.25) is already 1.
        double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
        if (alpha > 1.0) alpha = 1.0; // the API alpha method caps the factor at 1
        const double tmax = alpha * su * f1 * f2 * pi * D;
        if (!(tmax >= 1e-6))
            return soil::data_fault(LPU, "*** API 93  CODE: ERROR IN SKIN FRICTION DATA", IERR);
        // A negative ratio asks for the default 0.7; zero counts as a given value and leaves no
        // residual friction.
        const double res = tresf < 0.0 ? 0.7 : tresf;
        const double y[7] = {0.0016 * D, 0.0031 * D, 0.0057 * D, 0.008 * D, 0.01 * D, 0.02 * D, YEND};
        // Friction peaks at 0.01 D, drops to the residual share by 0.02 D and keeps it up to YEND.
        const double f[7] = {0.3, 0.5, 0.75, 0.9, 1.0, res, res};
        double t[7];
        for (int k = 0; k < 7; ++k) t[k] = f[k] * tmax;
        soil::symmetric_points(y, t, 7, WORK, N);
        ref[0] = tmax, ref[1] = 0.01 * D, ref[2] = YEND;
        break;
    }
    case Curve::qz: {
        const double q = 9.0 * su;
        double qp = soil::tip_capacity(q, nint_code(p(2)) == 1, D, T, pi);
        // Tested before the cyclic factors are applied, so it judges the static tip capacity.
        if (!(qp >= 1e-6))
            return soil::data_fault(LPU, "*** API 93  CODE: ERROR IN TIP RESISTANCE DATA", IERR);
        qp *= f1 * f2;
        soil::tip_points(D, qp, YEND, WORK, N);
        ref[0] = qp, ref[1] = 0.1 * D, ref[2] = YEND;
        break;
    }
    case Curve::other:
        return soil::text_fault(LPU, "**** ILLEGAL FORCE DIRECTION ****", IERR);
    }
    if (REF != nullptr) std::copy(ref, ref + 3, REF);
}

// Sand curve points; REF (when given) := peak resistance, reference and end displacement.
void sand_curve(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D, double GAMAVG,
                double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR, double* REF) {
    IERR = 0;
    N = 0;
    auto p = [&](int k) { return PAR[k - 1]; };
    constexpr double pi = kPi5, rad = kRadPerDegPi5;
    const double phi = p(3), delta = p(4), qplim = p(6), flim = p(7);
    const bool cyclic = soil::cyclic(LOAD), plugged = nint_code(p(2)) == 1;
    // -- rate factor: defined for method 0 only --
    double fr = 1.0;
    // Static loads, and cyclic ones with the switch off, keep fr at 1. A method other than 0 gives
    // a warning and also leaves fr at 1, so the curve is still made.
    if (cyclic && nint_code(p(8)) == 1) {
        const int method = nint_code(p(9));
        if (method != 0)
            soil::method_warning(LPU, method);
        else if (!soil::rate_factor(p(10), p(11), p(12), fr))
            return soil::data_fault(LPU, "*** API 93: ERROR IN RATE FACTOR DATA ", IERR);
    }
    const double gs = p(1) - soil::kWater, sv = soil::effective_stress(GAMAVG, X, H);
    double ref[3] = {};
    switch (soil::curve_of(LABEL)) {
    case Curve::py: {
        double c1, c2, c3;
        soil::sand_coefficients(phi, c1, c2, c3);
        // Shallow and deep failure resistance per unit length; the smaller governs. Both are 0 at
        // X = 0, so the test below also keeps the divisions by k X and A pu away from zero depth.
        const double pus = (c1 * X + c2 * D) * gs * X, pud = c3 * D * gs * X;
        double pu = std::min(pus, pud);
        if (!(pu >= 1e-6)) return soil::data_fault(LPU, "*** API 93: ERROR FROM PPEAK ", IERR);
        pu *= fr;
        // The static factor is 2.2 at X = D and falls with depth to its floor of 0.9 at X = 2.625
        // D.
        const double A = cyclic ? 0.9 : std::max(0.9, 3.0 - 0.8 * X / D);
        const double k = soil::sand_modulus(phi, X < H, true);
        // Displacement at which the tanh argument is 3.8, that is 99.9 % of the peak, unless 10 D
        // is smaller.
        const double ym = std::min(3.8 * A * pu / (k * X), 10.0 * D);
        double y[10], res[10];
        for (int i = 1; i <= 10; ++i) {
            // Cubic spacing crowds the points where the curve bends: 0.1, 0.8 and 2.7 ym, up to
            // 100 ym. Without the 10 D cap, the first point has argument 0.38 and about 36 % of
            // the peak. YEND plays no part in this curve.
            y[i - 1] = 0.1 * i * i * i * ym;
            res[i - 1] = A * pu * std::tanh(k * X * y[i - 1] / (A * pu));
        }
        soil::symmetric_points(y, res, 10, WORK, N);
        const double yr = std::min(3.8 * A * pu * D / (k * X), 10.0 * D);
        ref[0] = A * pu, ref[1] = yr, ref[2] = 100.0 * yr;
        break;
    }
    case Curve::tz: {
        // A negative delta means not given: phi = 30 then yields 21 degrees.
        const double d = delta < 0.0 ? 0.7 * phi : delta;
        double f = (plugged ? 1.0 : 0.8) * sv * std::tan(d * rad);
        const int screen = LUNITS.LTO;
        // Without a user limit, friction is capped at 81300 N/m2. The screen note above the cap
        // test appears for every user limit, even one that does not bind.
        const double limit = flim > 1e-6 ? flim : 81300.0;
        if (flim > 1e-6) unit_write(screen, " **** User Defined Skin Fric Limit **");
        if (f > limit) {
            f = limit;
            unit_write(screen, " SkinFric Limit:" + ed::F(limit, 12, 1));
        }
        // The rate factor comes after the limit, so it scales the capped friction too; for the tip
        // it comes before the limit.
        const double tmax = f * pi * D * fr;
        if (!(tmax >= 1e-6)) return soil::data_fault(LPU, "*** API 93: ERROR FROM PSKF ", IERR);
        // Full friction is reached at a fixed 0.00254 m, whatever the diameter, and held to YEND.
        const double y[3] = {0.00254, 0.0254, YEND}, t[3] = {tmax, tmax, tmax};
        soil::symmetric_points(y, t, 3, WORK, N);
        ref[0] = tmax, ref[1] = 0.00254, ref[2] = YEND;
        break;
    }
    case Curve::qz: {
        const double nq = soil::sand_nq(delta);
        // Parameter 5 in the caller's array, overwritten before the tip test, so it changes even
        // when that test fails.
        PAR[4] = nq;
        double q = nq * sv * fr;
        if (!(q >= 1e-6)) return soil::data_fault(LPU, "*** API 93: ERROR FROM QPEAK", IERR);
        // a limit left out (0) is no limit: it would remove all end bearing
        if (qplim > 1e-6 && q > qplim) q = qplim;
        const double qp = soil::tip_capacity(q, plugged, D, T, pi);
        soil::tip_points(D, qp, YEND, WORK, N);
        ref[0] = qp, ref[1] = 0.1 * D, ref[2] = YEND;
        break;
    }
    case Curve::other:
        return soil::text_fault(LPU, "*** ILLEGAL LOAD DIRECTION ***", IERR);
    }
    if (REF != nullptr) std::copy(ref, ref + 3, REF);
}

// The strength test of the pile-group clay generators: the message, then the run ends.
void sustif_stop(int LPU, std::string_view TEXT) {
    // Never returns: the throw keeps the caller from going on to build the curve.
    unit_write(LPU, "");
    unit_write(LPU, "  " + std::string(TEXT));
    throw RunAbort(-1, "soil type does not fit the shear strength");
}

} // namespace

// The API_ forms pass no REF and make no strength test, so either clay kind accepts any su here.
void API_SoftClay(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                  double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR) {
    clay_curve(Clay::soft, LOAD, PAR, LABEL, X, D, GAMAVG, H, T, YEND, N, WORK, LPU, IERR, nullptr);
}

void API_StifClay(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                  double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR) {
    clay_curve(Clay::stiff, LOAD, PAR, LABEL, X, D, GAMAVG, H, T, YEND, N, WORK, LPU, IERR, nullptr);
}

void API_Sand(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D, double GAMAVG,
              double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR) {
    sand_curve(LOAD, PAR, LABEL, X, D, GAMAVG, H, T, YEND, N, WORK, LPU, IERR, nullptr);
}

void PilGrp_SoftClay(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                     double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR,
                     double* REF) {
    // PAR[2] is parameter 3, su. The test runs before clay_curve, so N, IERR, WORK and REF are
    // still unset when the run ends here.
    if (PAR[2] > kSustif)
        sustif_stop(LPU, "*** API CODE93: ERROE IN USING SOFT CLAY APPROACH        ERROR REFERS.TO:SOIL TYPE "
                         "SELECTION OR SUSTIF VALUE");
    clay_curve(Clay::soft, LOAD, PAR, LABEL, X, D, GAMAVG, H, T, YEND, N, WORK, LPU, IERR, REF);
}

void PilGrp_StifClay(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                     double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR,
                     double* REF) {
    if (PAR[2] < kSustif)
        sustif_stop(LPU,
                    "***API CODE 93: ERROR IN USING STIFF CLAY APPROACH         ERROR REFS. TO: SOIL TYPE "
                    "SELECTION OR SUSTIF VLAUE");
    clay_curve(Clay::stiff, LOAD, PAR, LABEL, X, D, GAMAVG, H, T, YEND, N, WORK, LPU, IERR, REF);
}

void PilGrp_Sand(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                 double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR,
                 double* REF) {
    // No strength test here, since parameter 3 of a sand is the angle phi.
    sand_curve(LOAD, PAR, LABEL, X, D, GAMAVG, H, T, YEND, N, WORK, LPU, IERR, REF);
}

} // namespace zerin
