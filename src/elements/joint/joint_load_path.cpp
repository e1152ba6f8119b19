#include "elements/joint/joint_load_path.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "elements/joint/joint_capacity.hpp"
#include "elements/section/section_math.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

namespace jr = joint_record_word;

constexpr double kLoadTol = sp(0.002f);           // negligible brace force and the sum check
constexpr double kPlaneTol = 0.26179167446866636; // braces in one plane: about 15 degrees
constexpr double kForceTol = sp(1.0e-10f);        // a force below this has no sense
constexpr double kGapFloor = -1000.0;             // user gaps count only above this
constexpr double kSinMin = 1.0e-6;                // a brace closer to the chord has no footprint
constexpr double kNoAngle = sp(-9.9999e23f);      // polar angle of a zero vector

// The values of one brace the split reads.
struct Brace {
    double p, n, h, x, phi, gap; // force, normal force, half footprint, position, polar angle, user gap
};

Brace brace_of(const double* BRACES, int M, int I) {
    const double* w = BRACES + static_cast<std::ptrdiff_t>(M) * (I - 1);
    const double s = std::sin(w[jr::kAngle]);
    return {w[jr::kForce],
            std::abs(s) * w[jr::kForce],
            w[jr::kDiameter] / (2.0 * s),
            w[jr::kPosition],
            PolarAngle(w[jr::kPosition + 1], w[jr::kPosition + 2]),
            w[jr::kGap]};
}

void jnttyp_error(int LPU, const std::string& WHAT, int& IERR) {
    error_in(LPU, "JNTTYP");
    unit_write(LPU, "      " + WHAT);
    IERR = -1;
}

} // namespace

int brace_load_sign(double P) {
    return std::abs(P) >= kForceTol && P > 0.0 ? 1 : -1;
}

double PolarAngle(double X, double Y) {
    if (X == 0.0 && Y == 0.0) return kNoAngle;
    const double r = std::sqrt(X * X + Y * Y);
    double a;
    if (X >= 0.0)
        a = std::asin(Y / r);
    else if (Y >= 0.0)
        a = kPi8 - std::asin(Y / r);
    else
        a = kPi8 + std::asin(std::abs(Y) / r);
    return a < 0.0 ? a + 6.2831853 : a;
}

void JntNegligible(double P, double TOL, double D, double T, double FY, double DB, double TH, int& FLAG,
                   int LPU, int& IERR) {
    double q[4] = {};
    JNTMSL("Y", "mean", D, T, FY, DB, 0.0, 0.0, TH, 0.0, DB, 0.0, 0.0, TH, q[0], q[1], q[2], q[3], LPU, IERR);
    FLAG = std::abs(P / q[0]) <= TOL ? 1 : 0;
}

void JNTTYP(const double* J, int NBRACE, int JBRACE, const double* BRACES, int& ISIGN, int& NCLS,
            std::int32_t* ICLS, double* VCLS, int M, int LPU, int& IERR) {
    NCLS = 0;
    // -- every brace needs a footprint on the chord (the K gap divides by the sine) --
    for (int i = 1; i <= NBRACE; ++i) {
        const double th = BRACES[static_cast<std::ptrdiff_t>(M) * (i - 1) + 2];
        if (std::abs(std::sin(th)) < kSinMin)
            return jnttyp_error(
                LPU, "Brace" + ed::I(i, 4) + " runs along the chord: angle" + ed::E(th, 12, 4, 0, 1), IERR);
    }
    const double D = J[jr::kChordD], T = J[jr::kChordT], fy = J[jr::kChordYield];
    auto active = [&](int I) {
        const double* w = BRACES + static_cast<std::ptrdiff_t>(M) * (I - 1);
        int flag = 0;
        JntNegligible(w[jr::kForce], kLoadTol, D, T, fy, w[jr::kDiameter], w[jr::kAngle], flag, LPU, IERR);
        return flag == 0;
    };
    auto plane = [](double A, double B) { return ANGEQL(A, B, kPlaneTol); };
    auto done = [](double S) { return RELEQL(S, 1.0, kLoadTol) == 1; };

    const Brace bj = brace_of(BRACES, M, JBRACE);
    const bool user_gap = bj.gap > kGapFloor;
    // false (with the error lines) when the lists are full
    auto append = [&](int CODE, int PARTNER, double FRAC, double GAP) {
        if (NCLS >= kLoadPathEntries) {
            jnttyp_error(LPU, "More than 11 classification entries", IERR);
            return false;
        }
        ICLS[2 * NCLS] = CODE;
        ICLS[2 * NCLS + 1] = PARTNER;
        VCLS[2 * NCLS] = FRAC;
        VCLS[2 * NCLS + 1] = user_gap ? bj.gap : GAP;
        ++NCLS;
        return true;
    };

    double sum = 0.0;
    const bool j_active = active(JBRACE);
    // a negligible brace force has no sense: its round-off (whose size follows the unit of force) would
    // choose the capacity
    ISIGN = j_active ? brace_load_sign(bj.p) : -1;

    // -- K entries: same side of the chord, load of the opposite sense --
    for (int i = 1; j_active && i <= NBRACE; ++i) {
        if (i == JBRACE) continue;
        const Brace bi = brace_of(BRACES, M, i);
        if (!plane(bj.phi, bi.phi) || !active(i) || !(bj.n / bi.n < 0.0)) continue;
        double so = std::abs(bi.n), ss = std::abs(bj.n), f2 = 1.0;
        for (int k = 1; k <= NBRACE; ++k) {
            if (k == i || k == JBRACE) continue;
            const Brace bk = brace_of(BRACES, M, k);
            if (!plane(bj.phi, bk.phi) || !active(k)) continue;
            (bk.p / bj.p >= 0.0 ? ss : so) += std::abs(bk.n);
            f2 = std::abs(bj.n / std::max(so, ss));
        }
        double frac = std::abs(bi.n / bj.n) * f2;
        if (sum + frac > 1.0) frac = 1.0 - sum;
        if (!append(1, i, frac, std::abs(bj.x - bi.x) - (bi.h + bj.h))) return;
        sum += frac;
        if (done(sum)) return;
    }

    // -- X entries: opposite side of the chord, load of the same sense --
    for (int i = 1; j_active && i <= NBRACE; ++i) {
        if (i == JBRACE) continue;
        const Brace bi = brace_of(BRACES, M, i);
        if (!(plane(bj.phi, bi.phi + kPi) || plane(bj.phi + kPi, bi.phi)) || !active(i)) continue;
        const double r = bi.n / bj.n;
        if (!(r > 0.0)) continue;
        double frac = r;
        // braces beside the partner take their share of it; the last of them decides
        for (int k = 1; k <= NBRACE; ++k) {
            if (k == i || k == JBRACE) continue;
            const Brace bk = brace_of(BRACES, M, k);
            if (!plane(bi.phi, bk.phi) || !active(k)) continue;
            double sa = std::abs(bk.n), sb = std::abs(bi.n), f2 = 1.0;
            const double f1 = std::abs(bk.n / bi.n);
            for (int l = 1; l <= NBRACE; ++l) {
                if (l == i || l == JBRACE || l == k) continue;
                const Brace bl = brace_of(BRACES, M, l);
                if (!plane(bi.phi, bl.phi) || !active(l)) continue;
                (bl.p / bi.p >= 0.0 ? sb : sa) += std::abs(bl.n);
                f2 = std::abs(bi.n / std::max(sa, sb));
            }
            frac = (1.0 - f1 * f2) * r;
        }
        if (frac <= 0.0) continue;
        if (sum + frac > 1.0) frac = 1.0 - sum;
        if (!append(2, i, frac, 0.0)) return;
        sum += frac;
        if (done(sum)) return;
    }

    // -- Y entry: the rest --
    if (!append(3, JBRACE, 1.0 - sum, 0.0)) return;
    sum += 1.0 - sum;
    if (!done(sum)) {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN JNTTYP ***");
        unit_write(LPU, "      Sum of partial capacities does not eq. 1.0....");
        unit_write(LPU, "      LEAVING JNTTYP");
        for (int n = 0; n < 3; ++n) unit_write(LPU, "");
    }
}

} // namespace zerin
