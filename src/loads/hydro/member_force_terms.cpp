/*
 * Computes the separate force contributions at one member point, which the point routines combine
 * into a force per unit length. The submergence functions come first, since their height and
 * fraction decide which terms apply and how strongly. The force routines turn velocities into
 * element axes, drop or keep the axial part there, and turn the result back to global axes.
 * LOA_1003 sets F, whereas the surface-zone and axial terms change an F that already exists, so
 * they must follow it. The routines keep no state between calls.
 */
#include "loads/hydro/member_force_terms.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/constants.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "loads/hydro/input/hydro_tables.hpp"
#include "loads/wind/section_loads.hpp"

namespace zerin {
namespace {

// pi/4 and pi as the force terms take them.
constexpr double kQuarterPi = 0.785398175;

// The error line of routine NAME through the trace, with the listing as its unit: IERR := -1.
void trace_fault(int LTO, const char* NAME, int& IERR) {
    std::int32_t unit[10] = {LTO, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::string text = std::string("*** ERROR IN ") + NAME + " ***";
    text.resize(256, ' ');
    TRCSTR(unit, -1, text, "Store");
    IERR = -1;
}

// The inclination factor of the section's vertical extent: cos(alpha) below 30 degrees, else 0 (a
// steeper member counts as vertical).
double incline_factor(const double* T) {
    // The cap keeps a T(7) rounded slightly above 1 from giving asin a NaN.
    const double c = std::min(std::fabs(T[6]), 0.9999);
    const double a = std::asin(c);
    return a < 0.5235987833333333 ? std::cos(a) : 0.0;
}

} // namespace

bool turn_axes(const double* T, double* V, int IOP, int LTO) {
    double w[3];
    int e = 0;
    VECTRA(T, V, w, 3, 3, 1, IOP, LTO, e);
    return e == 0;
}

double RelSubmerg(double DS, double D, const double* T) {
    // A horizontal member with D = 1 and its axis 0.2 above the surface gives 0.5 - 0.2 = 0.3.
    return incline_factor(T) * D / 2.0 - DS;
}

double SubmFrac(double DS, double D, const double* T) {
    const double half = incline_factor(T) * D / 2.0;
    const double top = DS + half, bottom = DS - half;
    // For a steep member half is 0 and top equals bottom, so one of these two tests returns and
    // the division below never sees a zero extent. With D = 1 and DS = 0.2, a horizontal member
    // gives 0.3 / 1.0 = 0.3.
    if (bottom >= 0.0) return 0.0;
    if (top <= 0.0) return 1.0;
    return -bottom / (top - bottom);
}

void LOA_1003(double, const double* UA, const double* VS, const double* AS, double D, double Cd, double Cm,
              double RHO, const double* T, double* F, int LTO, int& IERR) {
    double vs[3] = {VS[0], VS[1], VS[2]}, as[3] = {AS[0], AS[1], AS[2]};
    if (!turn_axes(T, vs, 1, LTO) || !turn_axes(T, as, 1, LTO)) return trace_fault(LTO, "LOA_1003", IERR);
    // Only the two transverse components enter; UA is already in element axes, so just the
    // structure's motion had to be turned.
    const double u2 = UA[1] - vs[1], u3 = UA[2] - vs[2];
    const double u = std::sqrt(u2 * u2 + u3 * u3);
    const double kd = 0.5 * RHO * D * Cd, km = RHO * kQuarterPi * D * D;
    F[0] = 0.0;
    // Drag uses the resultant speed u times each component, which keeps the force along the
    // relative flow.
    F[1] = kd * u * u2 + km * (Cm * UA[4] - (Cm - 1.0) * as[1]);
    F[2] = kd * u * u3 + km * (Cm * UA[5] - (Cm - 1.0) * as[2]);
    if (!turn_axes(T, F, 2, LTO)) trace_fault(LTO, "LOA_1003", IERR);
}

void LOA_1008(const double* UF, const double* VS, const double* T, const double* COEF, double* CV,
              double* CD2, int LTO, int& IERR) {
    double u[3] = {UF[0] - VS[0], UF[1] - VS[1], UF[2] - VS[2]}, w[3];
    double angle = 0.0;
    int e = 0;
    LOA_2011(u, T, w, angle, LTO, e);
    if (e == 0) LOA_2013(angle, COEF, CV, CD2, LTO, e);
    if (e != 0) trace_fault(LTO, "LOA_1008", IERR);
}

void PartSubDrag(double SF, const double* UA, const double* VS, const double* AS, double D, double RHO,
                 const double* T, double* F, int LTO, int& IERR) {
    // Outside this range F stays as the caller computed it.
    if (!(std::fabs(T[6]) < 0.3 && SF < 0.5)) return;
    // drag coefficient against the submerged fraction
    static constexpr double kCurve[10] = {0.0, 5.0, 0.1, 2.0, 0.25, 1.0, 0.5, 0.7, 10.0, 0.7};
    // The curve is five pairs of fraction and coefficient: 5.0 at 0, 2.0 at 0.1, 0.7 from 0.5 on.
    const double cs = CRVINT(SF, kCurve, 5);
    double f2[3];
    LOA_1003(0.0, UA, VS, AS, D, cs, 0.0, RHO, T, f2, LTO, IERR);
    // IERR must be 0 on entry, since an older error would also stop the replacement here.
    if (IERR != 0) return;
    // Only the vertical word is replaced. point_frame has already scaled F by the fraction, so
    // this value goes in unscaled.
    if (f2[2] > 0.0) F[2] = f2[2];
}

void LOA_1004(double H, const double* C, const double* VS, double D, double RHO, const double* T, double* F,
              double Cd, int LTO, int& IERR) {
    if (!(H < 2.0 * D)) return;
    double u[3] = {C[0] - VS[0], C[1] - VS[1], C[2] - VS[2]};
    if (!turn_axes(T, u, 1, LTO)) return trace_fault(LTO, "LOA_1004", IERR);
    // Removing the axial part in element axes and turning back leaves the flow across the member;
    // its two horizontal components then set the force.
    u[0] = 0.0;
    if (!turn_axes(T, u, 2, LTO)) return trace_fault(LTO, "LOA_1004", IERR);
    const double w = kQuarterPi * RHO * Cd * D * (u[0] * u[0] + u[1] * u[1]);
    // The weight rises to 1 at H = D/2, stays there up to D and falls to 0 at 2D: for D = 1, both
    // H = 0.25 and H = 1.5 give 0.5. H must be positive, or the weight turns negative; point_frame
    // returns earlier for a dry section.
    double b = 1.0;
    if (H < D / 2.0)
        b = H / (D / 2.0);
    else if (H > D)
        b = 1.0 - (H - D) / D;
    F[2] -= b * w;
}

void LOA_1013(double, const double* UA, const double* VS, double D, double CF, double RHO, double H,
              const double* T, double* F, int LTO, int& IERR) {
    if (!(CF >= 1e-10)) return;
    double vs[3] = {VS[0], VS[1], VS[2]};
    if (!turn_axes(T, vs, 1, LTO)) return trace_fault(LTO, "LOA_1013", IERR);
    const double ua = UA[0] - vs[0];
    // u|u| keeps the sign of the relative flow, and the wetted perimeter over the full one scales
    // the drag.
    double fa[3] = {0.5 * RHO * D * CF * ua * std::fabs(ua) * WetPerim(H, D) / (kPi7 * D), 0.0, 0.0};
    if (!turn_axes(T, fa, 2, LTO)) return trace_fault(LTO, "LOA_1013", IERR);
    for (int i = 0; i < 3; ++i) F[i] += fa[i];
}

double WetPerim(double H, double D) {
    if (H <= 0.0) return 0.0;
    if (H >= D) return kPi7 * D;
    const double r = D / 2.0;
    // Below the centre the wetted arc is measured directly; above it the dry arc is taken from the
    // full circle. With D = 2, H = 0.5 gives 2.094 and H = 1.5 gives 6.283 - 2.094 = 4.189.
    if (H <= r) return r * 2.0 * std::acos(1.0 - H / r);
    return r * (6.2831854 - 2.0 * std::acos(1.0 - (D - H) / r));
}

double FillDegree(double TIME, const double* HYD, const double* TIMHST, int MXTHST) {
    switch (nint_code(HYD[kHydFilling - 1])) {
    case 0:
        return 0.0;
    case 1: {
        const int h = nint_code(HYD[kHydFillHist - 1]);
        // History numbers start at 1; anything lower means an empty member.
        if (h < 1) return 0.0;
        int e = 0; // a fault of the history is not passed on
        return TimHist_Val(TIME, TIMHST + static_cast<std::int64_t>(h - 1) * MXTHST, e);
    }
    case 3:
        return HYD[kHydFillRatio - 1];
    default:
        return -1.0;
    }
}

void WeightedCentre(int N, const double* W, double* C, double& WT, int, int&) {
    WT = 0.0;
    C[0] = C[1] = C[2] = 0.0;
    if (N < 1) return;
    double s[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < N; ++i) {
        const double* w = W + 4LL * i;
        WT += w[0];
        for (int k = 0; k < 3; ++k) s[k] += w[0] * w[k + 1];
    }
    // A sum that is tiny, zero or negative leaves the centre at 0, though WT still returns it.
    // Weights 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3.
    if (WT >= 1e-30)
        for (int k = 0; k < 3; ++k) C[k] = s[k] / WT;
}

} // namespace zerin
