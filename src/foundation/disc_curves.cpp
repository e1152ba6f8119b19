/*
 * Builds the resistance-displacement points of one soil layer, as a lateral, skin-friction or tip
 * curve chosen by the label. The clay and the sand routine take the same path: they fill and limit
 * the parameters in the caller's PAR, form the cyclic factors f1 and f2, then find the peak
 * resistance, the displacement at the peak and a bounded stiffness, which disc_points turns into
 * the work table. Tip curves go to soil::tip_points instead. N is set to 0 first and the points
 * are written last, so a data fault leaves no points.
 */
#include "foundation/disc_curves.hpp"

#include <algorithm>
#include <cmath>

#include "common/nearest_integer.hpp"
#include "foundation/soil_curve_kit.hpp"

namespace zerin {
namespace {

using soil::Curve;

// Pi with four decimals; the full value would raise the skin capacities by about 3 parts in
// 100000.
constexpr double kPiCurves = 3.1415, kRad = kPiCurves / 180.0;

// The parameter defaults and limits of both disc soils, in their order, on the generator's copy:
// residual ratio, tip limit (QLIM0 when below 1e-6), OCR, a, b.
void disc_defaults(double* PAR, int OCR, int A, int B, double QLIM0) {
    auto p = [&](int k) -> double& { return PAR[k - 1]; };
    p(19) = std::clamp(p(19), 0.7, 0.9);
    if (p(20) < 1e-6) p(20) = QLIM0;
    // OCR is settled before b because the default of b depends on it: a missing OCR becomes 1.0
    // and gives b = 2.2, an OCR of 5 gives 1.5 and one of 20 gives 1.1.
    if (p(OCR) < 1e-6) p(OCR) = 1.0;
    if (p(OCR) > 100.0) p(OCR) = 100.0;
    p(A) = std::clamp(p(A), 0.75, 1.0);
    if (p(B) < 1e-6) p(B) = p(OCR) > 10.0 ? 1.1 : p(OCR) < 2.0 ? 2.2 : 1.5;
}

// The wedge quantities of the angles A and B (degrees): s = sqrt(1 - cos2 A / cos2 B) and
// L = sin 2B / (2 sin A); false when s has no real value (B steeper than A) or sin A is 0.
bool wedge(double A, double B, double& S, double& L) {
    const double a = A * kRad, b = B * kRad;
    const double ratio = std::cos(a) * std::cos(a) / (std::cos(b) * std::cos(b));
    // For A = 30 and B = 20 the ratio is 0.750 / 0.883 = 0.849, so s = 0.39 and L = 0.64. The
    // negated test also refuses a ratio that is not a number. B = 0 passes with L = 0 and is
    // stopped later by the callers' own tests.
    if (!(ratio <= 1.0) || std::sin(a) == 0.0) return false;
    S = std::sqrt(1.0 - ratio);
    L = std::sin(2.0 * b) / (2.0 * std::sin(a));
    return std::isfinite(L);
}

// The disc curve from the peak: points 0.2 i PEAK_Y (i = 1 .. 5) of resistance SCALE th(KC y), then
// (Y6, R6 t5) and, for a t-z curve, (YEND, R6 t5), the origin and the points negated.
void disc_points(double PEAK_Y, double SCALE, double KC, double Y6, double R6, double YEND, bool TZ,
                 double* WORK, int& N) {
    double y[7], r[7];
    for (int i = 1; i <= 5; ++i) {
        y[i - 1] = 0.2 * i * PEAK_Y;
        r[i - 1] = SCALE * soil::th(KC * y[i - 1]);
    }
    // r[4] is the resistance at PEAK_Y itself, so R6 is a fraction of it: 1.0 keeps the curve flat
    // to YEND, while a residual ratio of 0.8 drops it to 80 percent at Y6 and holds that to YEND.
    y[5] = Y6, r[5] = R6 * r[4];
    y[6] = YEND, r[6] = R6 * r[4];
    soil::symmetric_points(y, r, TZ ? 7 : 6, WORK, N);
}

// Kr bounded so that the peak is reached within the first points: Kc = Kr r1 r2.
double bounded_stiffness(double KR, double PEAK_Y, double R1) {
    // When a p-y caller raises the peak displacement to its minimum, R1 and r2 cancel: from 0.05 D
    // to 0.2 D in clay, R1 = 4 and r2 = 0.25, so Kc is 3.8 / PEAK_Y and the argument of th at the
    // peak is 3.8, as without the raise.
    const double bound = 3.8 / PEAK_Y;
    const double r2 = KR > bound ? bound / KR : 1.0;
    return std::min(KR, bound) * R1 * r2;
}

const char* const kPpeak = "*** DISK CODE 98: ERROR FROM PPEAK DATA ";
const char* const kSkin = "*** DISK CODE 98: ERROR IN SKIN FRICTION DATA";
const char* const kTip = "*** DISK CODE 98: ERROR IN TIP RESISTANCE DATA";
const char* const kWedge = "*** DISK CODE 98: ERROR IN WEDGE ANGLE DATA ";
const char* const kRate = "*** DISK CODE 98: ERROR IN RATE FACTOR DATA ";

} // namespace

void DISK_ClAY(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D, double GAMAVG,
               double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR) {
    IERR = 0;
    N = 0;
    // Without a given tip limit 9 Su is stored as the limit, so the minimum in the tip branch then
    // leaves 9 Su unchanged.
    disc_defaults(PAR, 9, 7, 8, 9.0 * PAR[2]);
    auto p = [&](int k) { return PAR[k - 1]; };
    const double su = p(3), nu = p(6), a = p(7), b = p(8), ocr = p(9), rho = p(19), qlim = p(20);
    const bool cyclic = soil::cyclic(LOAD);
    const int ncyc = nint_code(p(15)), method = nint_code(p(11));
    const Curve curve = soil::curve_of(LABEL);
    // the first factor by its method: the first cyclic switch applies it to the p-y and t-z curves,
    // cyclic loading alone to the tip curve
    const bool first = cyclic && (nint_code(p(10)) == 1 || curve == Curve::qz);
    double f1 = 1.0;
    if (first) {
        if (method == 1)
            f1 = soil::cycle_factor(ncyc);
        else if (!soil::rate_factor(p(12), p(13), p(14), f1))
            return soil::data_fault(LPU, kRate, IERR);
    }
    const double f2 = soil::degradation_factor(cyclic, nint_code(p(16)), ncyc, p(18));
    double s = 0.0, L = 0.0;
    // the wedge of the angles: B steeper than A gives no real s, a zero A divides by zero
    if ((curve == Curve::py || curve == Curve::tz) && !wedge(p(4), p(5), s, L))
        return soil::data_fault(LPU, kWedge, IERR);
    switch (curve) {
    case Curve::py: {
        const double np = soil::disc_bearing(X, D);
        double P = np * D * su;
        // The capacity is tested before the cyclic factors reduce it; the t-z branch tests after
        // them. The negated comparison also catches a value that is not a number.
        if (!(P >= 1e-6)) return soil::data_fault(LPU, kPpeak, IERR);
        P *= f1 * f2;
        const double E = p(17) < 1e-6 ? 1000.0 * su : p(17);
        const double fphie = (ocr > 10.0 ? 1.0 + s : 1.0 - s) * L;
        if (!(fphie > 0.0)) return soil::data_fault(LPU, kWedge, IERR); // no peak displacement
        // The constants here and in the stiffness below belong together: 3.42 / 0.9 = 3.8, so the
        // stiffness times the unraised ymax equals the bound in bounded_stiffness. Changing one
        // alone moves the peak along the curve.
        double ymax = 3.42 * b * D * fphie * P / (2.0 * a * E), r1 = 1.0;
        if (ymax < 0.2 * D) {
            // r1 needs the old ymax, so it is formed before ymax is overwritten.
            r1 = 0.2 * D / ymax;
            ymax = 0.2 * D;
        }
        const double kc = bounded_stiffness(2.0 * a * E / (0.9 * b * D * fphie * P), ymax, r1);
        // b = 2.2 gives n = 2.5 and a divisor of 1.25 a below; b = 1.5 gives 1.8, which is raised
        // to 2.0, and a divisor of a.
        const double n = std::clamp(b + 0.3, 2.0, 3.5);
        disc_points(ymax, P * fphie / (0.5 * a * n), kc, YEND, 1.0, YEND, false, WORK, N);
        break;
    }
    case Curve::tz: {
        const double sv = soil::effective_stress(GAMAVG, X, H);
        // The default modulus 1000 Su is turned into a shear modulus by 2 (1 + nu): nu = 0.5 gives
        // 333 Su.
        const double G = p(17) < 1e-6 ? 1000.0 * su / (2.0 * (nu + 1.0)) : p(17);
        const double fs = (su / sv < 1.0 ? 1.0 - s : 1.0 + s) * L * su;
        const double tmax = fs * f1 * f2 * kPiCurves * D;
        if (!(tmax >= 1e-6)) return soil::data_fault(LPU, kSkin, IERR);
        double zmax = 0.9 * 0.98 * b * D * fs / (a * G), r1 = 1.0;
        if (zmax < 0.01 * D) {
            r1 = 0.01 * D / zmax;
            zmax = 0.01 * D;
        }
        const double kc = bounded_stiffness(3.8 * a * G / (0.882 * b * D * tmax), zmax, r1);
        const double n = std::clamp(b + 1.0, 2.0, 3.5);
        disc_points(zmax, tmax / (0.5 * a * n), kc, 2.0 * zmax, rho, YEND, true, WORK, N);
        break;
    }
    case Curve::qz: {
        const double q = std::min(9.0 * su, qlim);
        double qp = soil::tip_capacity(q, nint_code(p(2)) == 1, D, T, kPiCurves);
        if (!(qp >= 1e-6)) return soil::data_fault(LPU, kTip, IERR);
        qp *= f1 * f2;
        soil::tip_points(D, qp, YEND, WORK, N);
        break;
    }
    case Curve::other:
        return soil::text_fault(LPU, "**** ILLEGAL FORCE DIRECTION ****", IERR);
    }
}

void DISK_Sand(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D, double GAMAVG,
               double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR) {
    IERR = 0;
    N = 0;
    const double delta0 = PAR[3];
    // The default tip limit is a quadratic in delta: 20 degrees gives 1e6 (6.52 - 5.526 + 2.1543)
    // = 3.15e6.
    disc_defaults(PAR, 8, 6, 7, 1e6 * (0.0163 * delta0 * delta0 - 0.2763 * delta0 + 2.1543));
    auto p = [&](int k) { return PAR[k - 1]; };
    const double phi = p(3), delta = p(4), nu = p(5), a = p(6), b = p(7), ocr = p(8), rho = p(19),
                 qlim = p(20);
    const bool cyclic = soil::cyclic(LOAD);
    // -- first factor: a rate factor of method 0 only --
    double f1 = 1.0;
    if (cyclic && nint_code(p(10)) == 1) {
        const int method = nint_code(p(11));
        // Another method only draws a warning: f1 stays 1.0 and the curve is still made.
        if (method != 0)
            soil::method_warning(LPU, method);
        else if (!soil::rate_factor(p(12), p(13), p(14), f1))
            return soil::data_fault(LPU, kRate, IERR);
    }
    const double f2 = soil::degradation_factor(cyclic, nint_code(p(16)), nint_code(p(15)), p(18));
    const double sv = soil::effective_stress(GAMAVG, X, H);
    // Without a given K0, phi = 30 and OCR = 4 give 0.5 times 2 = 1.0.
    const double k0 = p(9) < 1e-6 ? (1.0 - std::sin(phi * kRad)) * std::sqrt(ocr) : p(9);
    const double sh = k0 * sv, np = soil::disc_bearing(X, D);
    switch (soil::curve_of(LABEL)) {
    case Curve::py: {
        double s = 0.0, lf = 0.0;
        if (!wedge(phi, delta, s, lf)) return soil::data_fault(LPU, kWedge, IERR);
        const double fphie = (ocr > 10.0 ? 1.0 + s : 1.0 - s) * lf;
        double c1, c2, c3;
        soil::sand_coefficients(phi, c1, c2, c3);
        const double ga = GAMAVG - soil::kWater;
        const double pus = (c1 * X + c2 * D) * ga * X, pud = c3 * D * ga * X, pu1 = np * sh * (X + D);
        const double pu = std::min({pu1, pud, pus});
        // The depth factor falls from near 3 at the surface to 0.9 from X = 2.1 D downwards; at X
        // = D it is 2.
        const double A = std::max(0.9, 3.0 - X / D);
        if (!(A * pu >= 1e-6)) return soil::data_fault(LPU, kPpeak, IERR);
        if (!(fphie > 0.0)) return soil::data_fault(LPU, kWedge, IERR); // no peak displacement
        const double L = A * pu * D * f1 * f2;
        double G = p(17) < 1e-6 ? 1000.0 * L / (2.0 * (1.0 + nu)) : p(17);
        // This floor on G keeps ymax at or below 3.42 D / 7600 = 0.00045 D before the comparison
        // with ym0.
        G = std::max(G, 3800.0 * b * L * fphie / (np * a));
        double ymax = 3.42 * b * D * fphie * L / (2.0 * a * np * G);
        const double k = soil::sand_modulus(phi, X < H, false);
        const double ym0 = 3.8 * A * std::min(pus, pud) / (k * X);
        double r1 = 1.0;
        if (ym0 > ymax) {
            if (ym0 < 0.1 * D) {
                r1 = 0.1 * D / ymax;
                ymax = 0.1 * D;
            } else {
                r1 = ym0 / ymax;
            }
        }
        const double kc = bounded_stiffness(2.0 * a * np * G / (0.9 * b * D * fphie * L), ymax, r1);
        const double n = std::clamp(b + 0.3, 2.0, 3.5);
        disc_points(ymax, L / (0.5 * a * n), kc, YEND, 1.0, YEND, false, WORK, N);
        break;
    }
    case Curve::tz: {
        const double fs = sh * std::tan(delta * kRad);
        double G = p(17) < 1e-6 ? 1000.0 * sh / (2.0 * (1.0 + nu)) : p(17);
        G = std::max(G, 3800.0 * b * fs / (np * a));
        const double tmax = fs * f1 * f2 * kPiCurves * D;
        if (!(tmax >= 1e-6)) return soil::data_fault(LPU, kSkin, IERR);
        double zmax = 3.8 * 0.9 * b * D * fs / (a * G), r1 = 1.0;
        // Above a diameter of 0.254 m the fixed 0.00254 m is the smaller limit.
        const double zlim = std::min(0.01 * D, 0.00254);
        if (zmax < zlim) {
            r1 = zlim / zmax;
            zmax = zlim;
        }
        const double kc = bounded_stiffness(a * G / (0.9 * b * D * tmax), zmax, r1);
        const double n = std::clamp(b + 1.0, 2.0, 3.5);
        disc_points(zmax, tmax / (0.5 * a * n), kc, 2.0 * zmax, rho, YEND, true, WORK, N);
        break;
    }
    case Curve::qz: {
        // f1 acts before the tip limit is applied, so a reduced bearing value may still be cut by
        // qlim; in clay the factors act after it.
        const double q = std::min(soil::sand_nq(delta) * sv * f1, qlim);
        const double qp = soil::tip_capacity(q, nint_code(p(2)) == 1, D, T, kPiCurves);
        if (!(qp >= 1e-6)) return soil::data_fault(LPU, kTip, IERR);
        soil::tip_points(D, qp, YEND, WORK, N);
        break;
    }
    case Curve::other:
        return soil::text_fault(LPU, "**** ILLEGAL FORCE DIRECTION ****", IERR);
    }
}

} // namespace zerin
