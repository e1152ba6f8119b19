// Capacities and yield function of box sections with a locally buckled plate.
#include "elements/section/dented_boxes.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "elements/section/i_box_sections.hpp"
#include "elements/section/section_math.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {

namespace {

// Computes how much axial force and moment a box section keeps once one of its plates has folded
// through a plastic rotation, and evaluates the yield function with those reduced capacities.
// RSDENT takes axis and rotation from D, gets the axial capacity from RSNCAP and the moment
// capacity from RSMCAP, and stores both back in D. YLDDNT reads them there, so D must be filled
// before it runs for a buckled section. RSMCAP differentiates the plastic work summed by RSECOL,
// which shares the fold geometry of mechanism_at with RSNCAP. Capacities stay per unit of yield
// stress until YLDDNT multiplies them by it.
constexpr double kSqrt3Box = 1.7320510149002075;

// Geometry of the collapse mechanism of the buckled plate at the rotation x.
struct Mechanism {
    // beta and gamma are angles in radians, X and Y lengths in the unit of R and B.
    double beta, gamma, X, Y;
};

// Needs 0 <= B sin(x/2) <= 2R, or the arcsine and the square root leave their domain. At x = 0 the
// fold is flat: beta = pi, X = B, Y = 0 and gamma = 0.
Mechanism mechanism_at(double R, double B, double x) {
    const double s = std::sin(x / 2.0), c = std::cos(x / 2.0), tau = std::tan(x / 2.0);
    const double w = B * s;
    Mechanism m{};
    m.beta = 2.0 * std::asin(1.0 - w / R);
    // Half chord of a circle of radius R cut at depth w; w = R, for example, gives h1 = R and beta
    // = 0.
    const double h1 = std::sqrt((2.0 * R - w) * w);
    m.X = B * c - h1;
    m.Y = h1 * c + B * s * s - R * s;
    // (U, V) is the foot of the perpendicular from the point (X, R) to the line through the origin
    // at angle x/2, so the root below is the distance of that point from the line.
    const double U = (R * tau + m.X) / (1.0 + tau * tau);
    const double V = U * tau;
    m.gamma = std::atan(m.Y / std::sqrt((R - V) * (R - V) + (U - m.X) * (U - m.X)));
    return m;
}

void put(int LPU, std::string_view label, double v) {
    unit_write(LPU, std::string(label) + ed::list(v));
}
// Without this overload an int such as IERR would convert to double and be listed as a real.
void put(int LPU, std::string_view label, int v) {
    unit_write(LPU, std::string(label) + ed::list(v));
}

void print_plates(int LPU, std::string_view routine, double A, double B, double TT, double TB, double TW) {
    unit_write(LPU, " ***** PRINT AV INPUT TIL " + std::string(routine) + " *****");
    put(LPU, "A = ", A);
    put(LPU, "B = ", B);
    put(LPU, "TT= ", TT);
    put(LPU, "TB= ", TB);
    put(LPU, "TW= ", TW);
}

void print_fac(int LPU, const double* FAC) {
    unit_write(LPU, "FAC= " + ed::list(FAC[0]) + ed::list(FAC[1]) + ed::list(FAC[2]));
}

// The plate dimensions of a box: side lengths A and B, thicknesses of the top, bottom and side plates.
struct Plates {
    double A, B, TT, TB, TW;
};

// A rotation THETA below 1e-6 in magnitude is none; without rotation the capacity CAP and its slope
// DCAP are FAC 1 and 2. A negative rotation is refused: ROUTINE's error lines with its input and its
// outputs (capacity named NAME, and ECC where the routine gives one), IERR -1. true when THETA is not
// positive (the routine returns).
bool without_rotation(int LPU, std::string_view ROUTINE, std::string_view NAME, const Plates& P,
                      const double* FAC, double& THETA, int IM, double& CAP, double& DCAP, const double* ECC,
                      int& IERR) {
    if (std::fabs(THETA) < sp(1e-6f)) THETA = 0.0;
    if (THETA > 0.0) return false;
    // Set before the sign test, so a refused rotation still leaves the unrotated values in the
    // outputs and in the error lines. The slope is set here whatever IM says.
    CAP = FAC[0];
    DCAP = FAC[1];
    if (THETA < 0.0) {
        IERR = -1;
        const std::string name(NAME);
        unit_write(LPU, "**** ERROR IN " + std::string(ROUTINE) + ": ILLEGAL PLASTIC ROTATION");
        print_plates(LPU, ROUTINE, P.A, P.B, P.TT, P.TB, P.TW);
        print_fac(LPU, FAC);
        put(LPU, "TETA= ", THETA);
        put(LPU, "IM= ", IM);
        put(LPU, name + "= ", CAP);
        put(LPU, "D" + name + "= ", DCAP);
        if (ECC != nullptr) put(LPU, "ECC   = ", *ECC);
        put(LPU, "IERR= ", IERR);
    }
    return true;
}

} // namespace

// FAC holds the capacity at zero rotation, its slope, and the rotation where the straight line
// gives way to the mechanism. ECC is written only on the mechanism branch and IERR only on a
// fault, so the caller must preset both.
void RSNCAP(int LPU, double A, double B, double TT, double TB, double TW, const double* FAC, double& THETA,
            int IM, double& RNCAP, double& DRNCAP, double& ECC, int& IERR) {
    const Plates plates{A, B, TT, TB, TW};
    if (without_rotation(LPU, "RSNCAP", "RNCAP", plates, FAC, THETA, IM, RNCAP, DRNCAP, &ECC, IERR)) return;
    const double R = std::min(A, B) / 2.0;
    if (R < sp(1e-6f)) {
        IERR = -1;
        unit_write(LPU, "**** ERROR IN RSNCAP: ILLEGAL BOX GEOMETRY");
        print_plates(LPU, "RSNCAP", A, B, TT, TB, TW);
        return;
    }
    // R is at most A/2, so for a positive TW the arcsine argument stays below 0.5 and alpha below
    // pi/3, about 60 degrees.
    const double alpha = 2.0 * std::asin((R - TW / 2.0) / A); // rotation that exhausts the mechanism
    // The line also keeps small rotations away from the mechanism formula: as x goes to 0, beta
    // goes to pi, the cosine under K goes to 0 and K grows without bound.
    if (THETA < FAC[2]) {
        RNCAP = FAC[0] + FAC[1] * THETA;
        if (IM == 1) DRNCAP = FAC[1];
        return;
    }
    // -- capacity of the mechanism: opposite plate, buckled plate, side plates --
    const double eps = sp(1e-6f) * alpha;
    const double phi = THETA <= alpha ? THETA : alpha;
    const double H = TB * A;
    double K = 0.0;
    // Each call also leaves its buckled-plate share in K, which ECC reads further down, so ECC
    // must come after the calls.
    auto P = [&](double x) {
        const Mechanism m = mechanism_at(R, B, x);
        K = (TT * TT * A / 2.0) / (R * std::cos((m.beta + x) / 2.0));
        return H + K + 2.0 * TW * B * std::cos(m.gamma);
    };
    RNCAP = P(phi);
    if (IM != 0) {
        const double pm = P(phi - eps);
        const double pp = P(phi + eps);
        // Past alpha the rotation is held at alpha, so the capacity is constant and its slope 0.
        DRNCAP = THETA < alpha ? (pp - pm) / (2.0 * eps) : 0.0;
    }
    // Positive while the buckled plate carries more than the opposite plate, negative once K drops
    // below H.
    ECC = (K - H) * A / (2.0 * RNCAP);
}

// The moment is the derivative of plastic work with respect to rotation, taken by central
// differences of RSECOL around phi. A refused rotation gives IERR -1, bad geometry -2.
void RSMCAP(int LPU, double A, double B, double TT, double TB, double TW, const double* FAC, double& THETA,
            int IM, double& RMCAP, double& DRMCAP, int& IERR) {
    const Plates plates{A, B, TT, TB, TW};
    if (without_rotation(LPU, "RSMCAP", "RMCAP", plates, FAC, THETA, IM, RMCAP, DRMCAP, nullptr, IERR))
        return;
    auto geometry_error = [&] {
        IERR = -2;
        unit_write(LPU, "**** ERROR IN RSMCAP: ILLEGAL GEOMETRY DATA");
        print_plates(LPU, "RSMCAP", A, B, TT, TB, TW);
    };
    const double R = std::min(A, B) / 2.0;
    if (R < sp(1e-6f)) return geometry_error();
    const double alpha = 2.0 * std::asin((R - TW / 2.0) / A);
    if (THETA <= FAC[2]) {
        RMCAP = FAC[0] + FAC[1] * THETA;
        if (IM == 1) DRMCAP = FAC[1];
        return;
    }
    const double eps = sp(1e-6f) * alpha;
    const double phi = THETA <= alpha ? THETA : alpha;
    double wm = 0.0, w0 = 0.0, wp = 0.0;
    int ierr = 0;
    RSECOL(LPU, A, B, TT, TB, TW, phi - eps, wm, ierr);
    if (ierr == 0) RSECOL(LPU, A, B, TT, TB, TW, phi, w0, ierr);
    if (ierr == 0) RSECOL(LPU, A, B, TT, TB, TW, phi + eps, wp, ierr);
    if (ierr != 0) return geometry_error();
    RMCAP = (wp - wm) / (2.0 * eps);
    // Second difference of the same three work values: for W = x * x it gives 2, while the line
    // above gives 2 * phi.
    if (IM == 1) DRMCAP = THETA < alpha ? (wp - 2.0 * w0 + wm) / (eps * eps) : 0.0;
}

// Sums plastic moment per unit length times hinge length times angle over the yield lines, for
// unit yield stress. W is written only on success, and IERR is not cleared.
void RSECOL(int LPU, double A, double B, double TT, double TB, double TW, double THETA, double& W,
            int& IERR) {
    const double R = std::min(A, B) / 2.0;
    if (R < sp(1e-20f)) {
        unit_write(LPU, " *** ERROR IN RSECOL: ILLEGAL GEOMETRY ");
        IERR = -1;
        return;
    }
    const double pi = kPiSp;
    const double x = THETA;
    const Mechanism m = mechanism_at(R, B, x);
    // Plastic moment per unit length of a plate is t * t / 4, so a thickness of 10 gives 25.
    const double mT = TT * TT / 4.0, mB = TB * TB / 4.0, mW = TW * TW / 4.0;
    // Divides two terms below, so it must stay positive: for rotations up to pi/3 it runs from
    // about 0.07 R down to about 0.055 R.
    const double lam = (sp(0.07f) - x / 70.0) * R;
    const double X = m.X, Y = m.Y;
    double w = (pi - x - m.beta) * mT * A; // hinge lines of the buckled plate
    w += (pi - m.beta) * mT * A;
    w += (pi - m.beta) * 2.0 * mW * Y; // side plates
    // Independent of x once x is positive, so it cancels in RSMCAP's differences as long as all
    // three rotations are positive.
    w += x > 0.0 ? 2.0 * pi * R * mW : 0.0;
    w += 4.0 * mW * Y * R / lam;
    w += 4.0 * mW * B * m.gamma;
    w += 8.0 * mW * Y * std::sqrt(Y * Y + X * X + R * R) / (3.0 * lam);
    w += mB * (A * x + 4.0 * R * std::atan(Y / X)); // opposite plate
    W = w;
}

// D[0] is the signed axis code, 0 meaning nothing to do. The results go to D[4] to D[8] only after
// both capacities succeed; a fault leaves those words as they were.
void RSDENT(int LPU, const double* SEC, const double*, const double* RSC, const double* FN, int, double* D,
            int& IERR) {
    const int IM = static_cast<int>(D[0]); // truncated toward zero
    if (IM == 0) return;
    const Ref1<const double> s(SEC, 20, "TGEPA");

    // -- plate set and moment branch by the buckling axis --
    const bool about_y = std::abs(IM) == 1;
    const double A = about_y ? s(10) : s(11);
    const double B = about_y ? s(11) : s(10);
    const double TT = about_y ? s(13) : s(12);
    const double TW = about_y ? s(12) : s(13);
    const double TB = TT;
    const double* fac_m = about_y ? RSC : RSC + 3;
    const double* fac_n = RSC + 6;

    // A negative difference is refused as an illegal rotation, in tension too, because RSMCAP
    // still runs then.
    double theta = std::fabs(D[2]) - std::fabs(D[1]);
    double rn = 0.0, drn = 0.0, rm = 0.0, drm = 0.0, ecc = 0.0;
    if (FN[0] > 0.0) { // tension: the buckled plate carries its full share
        rn = s(1);
    } else {
        int ierr = 0;
        RSNCAP(LPU, A, B, TT, TB, TW, fac_n, theta, 1, rn, drn, ecc, ierr);
        if (ierr != 0) {
            unit_write(LPU, "**** RSDENT: ERROR RETURN FROM RSNCAP ");
            IERR = -1;
            return;
        }
        // The sign of IM tells which side buckled, and the two axes flip oppositely: IM = 1 and IM
        // = -2 reverse the eccentricity, -1 and 2 keep it.
        if ((about_y && IM > 0) || (!about_y && IM < 0)) ecc = -ecc;
    }
    int ierr = 0;
    RSMCAP(LPU, A, B, TT, TB, TW, fac_m, theta, 1, rm, drm, ierr);
    if (ierr != 0) {
        unit_write(LPU, "**** RSDENT: ERROR RETURN FROM RSMCAP ");
        IERR = -2;
        return;
    }
    D[4] = rn;
    D[5] = drn;
    D[6] = rm;
    D[7] = drm;
    D[8] = ecc;
}

// MODE -1 returns with F and G untouched. The gradient correction at the end applies to MODE 1
// only.
void YLDDNT(int, int MODE, const double* FN, const double* SEC, const double* RELPA, const double* D, int,
            int, double& F, double* G) {
    if (MODE == -1) return;
    const Ref1<const double> s(SEC, 20, "TGEPA");
    const double fy = RELPA[beam_word::kYield];
    const double ay = box_exponent(s(7), s(1)), az = box_exponent(s(8), s(1));
    const int IM = std::abs(static_cast<int>(D[0]));
    // The reduced area serves both axis codes, but only the modulus of the buckled axis is
    // replaced; the other keeps its full section value.
    const double A = IM == 1 || IM == 2 ? D[4] : s(1);
    const double Zy = IM == 1 ? D[6] : s(5);
    const double Zz = IM == 2 ? D[6] : s(6);
    const double cap[6] = {
        fy * A, fy * s(7) / kSqrt3Box, fy * s(8) / kSqrt3Box, fy * s(9) / kSqrt3Box, fy * Zy, fy * Zz};
    double r[6];
    for (int i = 0; i < 6; ++i) r[i] = FN[i] / cap[i];
    box_interaction(MODE, r, cap, ay, az, F, G);
    if (MODE != 1) return;
    // The axial force acts at the shifted plastic centroid: its moment enters the flow direction.
    if (IM == 1) G[0] += G[4] * D[8];
    // Chain rule for a moment that grows by N times the eccentricity: G[5] = 0.5 with D[8] = 20
    // adds 10 to G[0]. RSDENT leaves D[8] at zero in tension and before the mechanism branch, so
    // nothing is added then.
    if (IM == 2) G[0] += G[5] * D[8];
}

} // namespace zerin
