// Grouted tube section: set-up, yield function and neutral-axis angle.
#include "elements/section/grouted_sections.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "elements/section/section_math.hpp"
#include "platform/units.hpp"
#include "platform/views.hpp"

namespace zerin {

namespace {

constexpr double kQuarterPi = 0.785398163375;
constexpr double kPi64 = 0.0490873852109375;
// Slightly below pi/2, so that cos(kHalfPiGrout * nu) is still positive at nu = 1.
constexpr double kHalfPiGrout = 1.57079632675;
constexpr double kTwoByPi = 0.6366197723857773;

// One fault of the set-up: the heading and LINES, joined by line feeds and blank-padded to 256
// characters, go to the listing (or the in-memory trace) and the error counter drops by one.
void grout_fault(int LPU, int& IERR, std::initializer_list<std::string_view> lines) {
    --IERR;
    std::string text = "*** ERROR IN SecGrout ***";
    for (std::string_view l : lines) {
        text += '\n';
        text += l;
    }
    text.resize(256, ' ');
    // Only word 1 of the unit word is a unit; word 2 = 0 keeps the trace from reading beyond it.
    std::int32_t unit[2] = {LPU, 0};
    TRCSTR_2(unit, IERR, text, "Store");
}

void grout_setup(const double* SEC, const double* RELPA, double* GB, int LPU, int& IERR) {
    Ref1<double> g(GB, 30, "grout block");
    const Ref1<const double> s(SEC, 20, "TGEPA");

    // -- checks of the grout data, each fault ends the set-up --
    if (g(1) < 30.0) return grout_fault(LPU, IERR, {"ERROR: Size of Graut array too small    "});
    const double Eg = g(2), fc = g(3), at = g(5), bc = g(6), bm = g(7), bei = g(8), bv = g(9);
    // at carries two inputs: its magnitude is the tension factor, at least 1, and a negative sign
    // makes g(12) count the steel area alone.
    if (std::fabs(at) < 1.0)
        return grout_fault(LPU, IERR, {"ERROR: Tension augmentation factor less than 0.0 "});
    // Tested ahead of the recommended range, which a negative value would also miss, so that it
    // gets its own message.
    if (bc < 0.0) return grout_fault(LPU, IERR, {"ERROR: Compression reduction factor less than 0.0"});
    if (bc < 0.85 || bc > 1.0)
        return grout_fault(
            LPU, IERR, {"WARNING: Compression reduction factor out of", " recommended bounds <0.85 - 1.0>"});
    if (bm < 0.0 || bm > 1.0)
        return grout_fault(LPU, IERR, {"ERROR: Moment reduction factor out of bounds <0.0 - 1.0>"});
    if (bei < 0.0 || bei > 1.0)
        return grout_fault(LPU, IERR,
                           {"ERROR: Bending stiffness reduction factor out of", " bounds <0.0 - 1.0> "});
    if (bei < 0.8)
        return grout_fault(LPU, IERR,
                           {"WARNING: Bending stiffness reduction less", " than recommended value = 0.8 "});
    if (bv < 1.0)
        return grout_fault(LPU, IERR,
                           {"WARNING: Shear capacity factor less than ", " recommended value = 1.0 "});
    // A grout without compressive strength adds no moment (Mphi = Mmax), and the exponents would
    // be ln(1)/ln(1): refused here with a message naming the value instead.
    if (!(fc > 0.0)) return grout_fault(LPU, IERR, {"ERROR: Grout compressive strength not positive"});

    // -- grout core and the stiffness words --
    const double E = RELPA[beam_word::kYoung], fy = RELPA[beam_word::kYield];
    const double A = s(1), Dm = s(10), t = s(11);
    const double Di = Dm - t;
    const double Ag = kQuarterPi * Di * Di;
    const double Ig = kPi64 * Di * Di * Di * Di;
    // First moment of a half circle about its diameter, 2/3 (Di/2)^3 = Di^3/12: only the
    // compressed half of the grout counts.
    const double Wg = Di * Di * Di / 12.0;
    // Eg / E converts grout into equivalent steel. The stiffness words are written before the
    // later checks, so a fault further down leaves them filled while g(16) onwards, apart from
    // g(18) and g(19), is not.
    g(12) = at < 0.0 ? std::fabs(at) * A : A + Ag * Eg / E;
    g(13) = s(2);
    g(14) = s(3) + bei * Ig * Eg / E;
    g(15) = s(4) + bei * Ig * Eg / E;
    g(18) = s(7);
    g(19) = s(8);

    // -- moment capacities --
    const double slender = (Dm + t) / t;
    // The line starts without a jump, since 0.88 + 0.003 * 40 = 1. A ratio of 50 gives 1.03, which
    // lowers the grout moment but not the steel moment.
    const double c = slender >= 40.0 ? 0.88 + 0.003 * slender : 1.0;
    const double Ng = Ag * fc, Ns = fy * A;
    double err = 0.0;
    const double phi = FiGrout(Ng, Ns, LPU, err);
    if (phi < 0.0 || phi > kHalfPiGrout)
        return grout_fault(LPU, IERR, {"ERROR: During FiB-iteration - angle out of bounds", "<0 , 1.5708>"});
    const double Mps = fy * s(5);
    const double Mg = Wg * fc / c;
    const double Mmax = Mps + Mg;
    const double sphi = std::sin(phi);
    const double Mphi = Mps * sphi + Mg * sphi * sphi * sphi;
    // bm interpolates between the pure bending moment Mphi (bm = 0) and the peak Mmax (bm = 1).
    const double Mred = (Mmax - Mphi) * bm + Mphi;

    // -- axial capacities --
    const double NC = -(bc * Ng + Ns), NT = std::fabs(at) * Ns, N0 = -Ng / 2.0;
    if (NC >= N0)
        return grout_fault(LPU, IERR, {"ERROR: NA too small: NA < 0.5ND : ", "  Increase CompRed."});
    if (NT <= N0) return grout_fault(LPU, IERR, {"ERROR: NF   TOO SMALL  - CHECK INPUT     "});

    // -- torsion and shear capacities, interaction exponents --
    const double Tp = fy * s(9) / kSqrt3Sp;
    const double Vyp = bv * fy * s(7) / kSqrt3Sp, Vzp = bv * fy * s(8) / kSqrt3Sp;
    const double lnm = std::log(Mphi / Mmax);
    const double e1 = std::max(std::log(std::cos(kHalfPiGrout * (-Ng - N0) / (NC - N0))) / lnm, 1.01);
    // Solved so that the tension curve of grout_yield passes through pure bending: at N = 0, Mmax
    // * cos(...)^(1/e2) equals Mphi, unless the floor of 1.01 takes over.
    const double e2 = std::max(std::log(std::cos(kHalfPiGrout * (0.0 - N0) / (NT - N0))) / lnm, 1.01);
    // The axial force at which the tension curve has fallen to Mred. The compression branch starts
    // here with Mred as its reference moment, so the two branches meet without a jump.
    const double Nred = N0 + (NT - N0) * kTwoByPi * std::acos(std::pow(Mred / Mmax, e2));
    if (Nred <= N0) return grout_fault(LPU, IERR, {"ERROR: NDD less than ND (nb: sign convention!)   "});
    if (Nred > 0.0)
        return grout_fault(LPU, IERR,
                           {"ERROR: NDD  greater than zero (nb: sign convention!)", "- check Wred  )"});

    g(16) = Mmax;
    g(17) = Mred;
    g(20) = Tp;
    g(21) = NC;
    g(22) = NT;
    g(23) = N0;
    g(24) = Nred;
    g(25) = Vyp;
    g(26) = Vzp;
    g(27) = e1;
    g(28) = e2;
    // Written last, so state 1 is set only when every check has passed.
    g(29) = 1.0;
}

void grout_yield(int MODE, const double* FN, const double* SEC, double* RELPA, double& F, double* G,
                 double* GB) {
    if (MODE == -1) return;
    Ref1<double> g(GB, 30, "grout block");
    const Ref1<const double> s(SEC, 20, "TGEPA");

    // -- first evaluation after the set-up: Euler loads of the composite bending stiffness --
    if (nint(g(29)) == 1) {
        // Moving the state from 1 to 2 makes this happen once; a second pass would multiply the
        // Euler loads again. It also runs in calls that ask for the value only.
        RELPA[beam_word::kEulerY] *= g(14) / s(3);
        RELPA[beam_word::kEulerZ] *= g(15) / s(4);
        g(29) = 2.0;
    }

    const double Mmax = g(16), Mred = g(17), Tp = g(20), NC = g(21), NT = g(22), N0 = g(23), Nred = g(24);
    const double Vyp = g(25), Vzp = g(26);
    const double N = FN[0];
    const double mx = FN[3] / Tp, qy = FN[1] / Vyp, qz = FN[2] / Vzp;
    double Mref, dN, nu, e;
    if (N > Nred) { // tension branch
        Mref = Mmax;
        dN = NT - N0;
        nu = (N - N0) / dN;
        e = g(28);
    } else { // compression branch
        Mref = Mred;
        // Negative, because NC lies below Nred. nu still runs from 0 at Nred to 1 at NC, and the
        // sign of dN gives G[0] its direction.
        dN = NC - Nred;
        nu = (N - Nred) / dN;
        e = g(27);
    }
    const double my = FN[4] / Mref, mz = FN[5] / Mref;
    const double S = std::sqrt(std::pow(mx, 4) + my * my + mz * mz + std::pow(qy, 4) + std::pow(qz, 4));
    double sn, cs;
    SINCOS(kHalfPiGrout * nu, sn, cs);
    const bool curved = nu < 0.9999;
    // F is negative inside the surface and 0 on it. Near and beyond full axial capacity a straight
    // line takes over: the slope of the cosine power grows without limit as cs nears 0, and a
    // negative cs has no real power of this kind.
    F = curved ? S - std::pow(cs, 1.0 / e) : S - (1.0 - nu) * kHalfPiGrout;
    if (MODE == 0) return;
    const double eps = 1e-35;
    G[0] = curved ? kHalfPiGrout / dN * (1.0 / e) * std::pow(cs, 1.0 / e - 1.0) * sn : kHalfPiGrout / dN;
    // A fourth power under the root differentiates to 4 q^3 / (2 S) = 2 q^3 / S. The eps test
    // returns 0 for a vanishing ratio, which avoids 0/0 when S itself is 0.
    G[1] = qy * qy < eps ? 0.0 : 2.0 * qy * qy * qy / (S * Vyp);
    G[2] = qz * qz < eps ? 0.0 : 2.0 * qz * qz * qz / (S * Vzp);
    G[3] = mx * mx < eps ? 0.0 : 2.0 * mx * mx * mx / (S * Tp);
    G[4] = my * my < eps ? 0.0 : my / (S * Mref);
    G[5] = mz * mz < eps ? 0.0 : mz / (S * Mref);
}

} // namespace

void SecGrout(int MODE, const double* FN, const double* SEC, double* RELPA, double& F, double* G, double* GB,
              int OPTION, int LPU, int& IERR) {
    // The set-up leaves F and G alone. The evaluation reads the capacities that the set-up stored
    // in GB, so option 1 has to come first; other options do nothing.
    if (OPTION == 1)
        grout_setup(SEC, RELPA, GB, LPU, IERR);
    else if (OPTION == 2)
        grout_yield(MODE, FN, SEC, RELPA, F, G, GB);
}

double FiGrout(double NG, double NS, int, double& ERR) {
    const double pi = kPi10;
    double lo = 0.0, hi = pi / 2.0, phi = pi / 4.0;
    for (int iter = 1;; ++iter) {
        if (iter > 50) {
            unit_write(6, " *** Error in FiGrout ");
            ERR = -1.0;
            return hi;
        }
        // The angle sought satisfies rhs = phi. For positive capacities rhs - phi falls steadily,
        // so rhs <= phi puts the root at or below phi. NG = 0 leads to pi/2, and NG = NS to about
        // 1.17.
        const double rhs = (0.5 * NG * std::sin(2.0 * phi) + pi * NS) / (2.0 * NS + NG);
        if (rhs <= phi)
            hi = phi;
        else
            lo = phi;
        const double next = 0.5 * (lo + hi);
        // The change starts at pi/8 and halves on each pass, so the tolerance is met on pass 13
        // with pi / 2^15 = 9.6e-5, long before the limit of 50.
        const double change = std::fabs(next - phi);
        phi = next;
        if (change <= sp(1e-4f)) return phi;
    }
}

} // namespace zerin
