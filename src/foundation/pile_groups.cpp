/*
 * Turns a single-pile soil curve into a pile-group curve. API_PilGrp packs the group row into the
 * 18 Data2 values, has PilGrp_Ref work out the single-pile reference, passes both to PGF and
 * multiplies the table by the factors that come back. PGF picks the factor model by soil code and
 * limits its result. The three public models are one routine, group_model, run with different
 * constants and a few branches for sand. API_PilGrp collects errors in a flag of its own and
 * touches the table only after both steps have succeeded.
 */
#include "foundation/pile_groups.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/nearest_integer.hpp"
#include "foundation/api_curves.hpp"
#include "foundation/soil_curve_kit.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

using soil::Curve;

constexpr int kModelFault = 4; // error flag of a factor model

// Data2 by meaning.
struct Group {
    // One set of fields serves both Data2 orders. Clay leaves phi and liquefaction at zero and
    // sand leaves tip and tip_value at zero, so a zero there can simply mean that the layout has
    // no such value.
    int n = 0, tip = 0, selector = 0, cap = 0, dyn_py = 0, dyn_axial = 0, rate_py = 0, rate_tz = 0,
        rate_qz = 0;
    int rate_type = 0, liquefaction = 0;
    double tip_value = 0, S = 0, x = 0, T = 0, beta = 0, G = 0, nu = 0, rho = 0, phi = 0;
};

int code(double V) {
    return nint_code(V);
}

// The indices must match the clay array built in API_PilGrp. A change to one side only would
// compile and silently feed, say, the spacing into the selector.
Group clay_group(const double* D2) {
    Group g;
    g.n = code(D2[0]), g.tip = code(D2[1]), g.tip_value = D2[2], g.selector = code(D2[3]);
    g.S = D2[4], g.x = D2[5], g.cap = code(D2[6]), g.dyn_py = code(D2[7]), g.dyn_axial = code(D2[8]);
    g.rate_py = code(D2[9]), g.rate_tz = code(D2[10]), g.rate_qz = code(D2[11]), g.rate_type = code(D2[12]);
    g.T = D2[13], g.beta = D2[14], g.G = D2[15], g.nu = D2[16], g.rho = D2[17];
    return g;
}

// Sand has phi where clay has a tip code and a tip value, so from the selector to rho each value
// sits one index lower than in clay (S at 3 instead of 4). That frees index 17 for the
// liquefaction flag.
Group sand_group(const double* D2) {
    Group g;
    g.n = code(D2[0]), g.phi = D2[1], g.selector = code(D2[2]), g.S = D2[3], g.x = D2[4], g.cap = code(D2[5]);
    g.dyn_py = code(D2[6]), g.dyn_axial = code(D2[7]), g.rate_py = code(D2[8]), g.rate_tz = code(D2[9]);
    g.rate_qz = code(D2[10]), g.rate_type = code(D2[11]), g.T = D2[12], g.beta = D2[13], g.G = D2[14];
    g.nu = D2[15], g.rho = D2[16], g.liquefaction = code(D2[17]);
    return g;
}

enum class Model { soft, stiff, sand };

// What sets the three factor models apart.
struct Constants {
    // G and nu stand in only when the group row gives zero or less.
    double G, nu, two_pi;       // default shear modulus and Poisson's ratio; 2 pi of the circular frequency
    double a0, b0, a1, b1;      // p-y selectors 0 and 1: clay a l + b, sand 1 - e^(b - a x)
    double r_below, r_floor;    // a p-y ratio below r_below becomes r_floor
    double decay;               // f = 1 - 0.35 e^(-decay yr / S)
    double rate_c, rate_exp;    // Fd = 1 + rate_c a (w' ye / S)^rate_exp + b a^2
    double a_1, b_1, a_2, b_2;  // a and b of p-y rate types 1 and 2
    double fr_a2;               // a of the t-z and q-z rate factor, rate type 2
    double tz[6], tz_lo, tz_hi; // t-z polynomial (x^5 .. x^0) and the limits of its ratio
    double qz_pi, qz_hi;        // pi and the upper limit of the q-z ratio
};

constexpr Constants kSoft{.G = 16335000,
                          .nu = 0.4,
                          .two_pi = 6.2831855,
                          .a0 = 0.49,
                          .b0 = -0.02,
                          .a1 = 0.397,
                          .b1 = 0.221,
                          .r_below = 0.1,
                          .r_floor = 0.1,
                          .decay = 180,
                          .rate_c = 80,
                          .rate_exp = 0.18,
                          .a_1 = 0.1,
                          .b_1 = -200,
                          .a_2 = 0.01,
                          .b_2 = -180,
                          .fr_a2 = 0.01,
                          .tz = {0.0016, -0.0418, 0.3955, -1.7767, 3.8976, -2.6878},
                          .tz_lo = 0.3,
                          .tz_hi = 0.85,
                          .qz_pi = kPi7,
                          .qz_hi = 1.0};
// The stiff-clay set carries its own shorter digits, 6.283 and 3.1415. Replacing them with the
// constants of the other two sets would shift its factors slightly.
constexpr Constants kStiff{.G = 65340000,
                           .nu = 0.4,
                           .two_pi = 6.283,
                           .a0 = 0.601,
                           .b0 = -0.234,
                           .a1 = 0.335,
                           .b1 = 0.339,
                           .r_below = 0.1,
                           .r_floor = 0.2,
                           .decay = 180,
                           .rate_c = 100,
                           .rate_exp = 0.19,
                           .a_1 = 0.1,
                           .b_1 = -828,
                           .a_2 = 0.005,
                           .b_2 = -2900,
                           .fr_a2 = 0.005,
                           .tz = {0.0032, -0.0762, 0.6746, -2.809, 5.5896, -3.4798},
                           .tz_lo = 0.5,
                           .tz_hi = 0.85,
                           .qz_pi = 3.1415,
                           .qz_hi = 1.1};
constexpr Constants kSand{.G = 66832500,
                          .nu = 0.33,
                          .two_pi = 6.2831855,
                          .a0 = 0.225,
                          .b0 = 0.15,
                          .a1 = 0.425,
                          .b1 = 0.25,
                          .r_below = 0.2,
                          .r_floor = 0.2,
                          .decay = 22.5,
                          .rate_c = -100,
                          .rate_exp = 0.1,
                          .a_1 = 0.1,
                          .b_1 = 1640,
                          .a_2 = 0.005,
                          .b_2 = 3320,
                          .fr_a2 = 0.005,
                          .tz = {-9.1555e-6, -0.00018777, 0.0099668, -0.12168, 0.54303, 0.55964},
                          .tz_lo = 1.0,
                          .tz_hi = 1.4,
                          .qz_pi = kPi7,
                          .qz_hi = 1.25};

// The factors of one curve by model M.
void group_model(Model M, std::string_view LABEL, const double* DATA2, const double* REF, double& FF,
                 double& DF, int LPU, int& IERR) {
    const Constants& k = M == Model::soft ? kSoft : M == Model::stiff ? kStiff : kSand;
    const bool sand = M == Model::sand;
    const Group g = sand ? sand_group(DATA2) : clay_group(DATA2);
    FF = DF = 1.0;
    // Writes an empty line and the message, then sets the flag. It returns nothing, so a void
    // caller can report and leave in one statement; FF and DF then still hold 1.
    auto fault = [&](const std::string& TEXT) {
        unit_write(LPU, "");
        unit_write(LPU, "  " + TEXT);
        IERR = kModelFault;
    };
    auto real_fault = [&](const char* TEXT, double V) { fault(TEXT + ed::E(V, 12, 4, 0, 1)); };
    const Curve curve = soil::curve_of(LABEL);
    if (curve == Curve::other) return fault("**** ILLEGAL FORCE DIRECTION ****");
    // Zero or less counts as not given: the period becomes 10 s and the damping ratio 0.05.
    const double T = g.T <= 0.0 ? 10.0 : g.T, beta = g.beta <= 0.0 ? 0.05 : g.beta;
    const double G = g.G <= 0.0 ? k.G : g.G, nu = g.nu <= 0.0 ? k.nu : g.nu;
    const double w = k.two_pi / T, x = g.x, S = g.S;
    // -- dynamic interaction of n piles: only the displacements grow --
    if (curve == Curve::py ? g.dyn_py == 1 : g.dyn_axial == 1) {
        // without these the interaction has no value (NaN)
        if (!(x > 0.0)) return real_fault("**** ILLEGAL SPACING RATIO S/D:", x);
        // Written as a negated comparison so that NaN is refused too; rho <= 0.0 would let it
        // through.
        if (!(g.rho > 0.0)) return real_fault("**** ILLEGAL MASS DENSITY:", g.rho);
        // Only the p-y velocity uses nu. At 0.5 its denominator 1 - 2 nu is zero, and above 0.5
        // the root would be taken of a negative number.
        if (curve == Curve::py && !(nu < 0.5)) return real_fault("**** ILLEGAL POISSON RATIO:", nu);
        // Lateral motion uses the compression wave velocity, axial motion the shear wave velocity
        // sqrt(G / rho). With nu = 0.4 the first is sqrt(6), about 2.45 times the second.
        const double V = curve == Curve::py ? std::sqrt(2.0 * G * (1.0 - nu) / (g.rho * (1.0 - 2.0 * nu)))
                                            : std::sqrt(G / g.rho);
        const double phase = w * S / V;
        // Each of the other n - 1 piles adds the same share. With n = 4, x = 3 and a phase near 0
        // this gives 1 + 3 * 0.408 = 2.22. Past a quarter turn the cosine is negative and DF falls
        // below 1, which the limits in PGF lift back to 1.
        DF = 1.0 + (g.n - 1) * std::sqrt(1.0 / (2.0 * x)) * std::exp(-beta * phase) * std::cos(phase);
        return;
    }
    // rate factor of the t-z and q-z curves
    double fr = 1.0;
    // Worked out ahead of the switch because two curves share it. The polynomial gives about 0.960
    // for a = 0.1 and 0.942 for a = 0.01; other rate types leave 1, even when a rate switch is on.
    if (g.rate_type == 1 || g.rate_type == 2) {
        const double a = g.rate_type == 1 ? 0.1 : k.fr_a2;
        fr = 0.8714 * std::pow(a, 5) - 3.9172 * std::pow(a, 4) + 5.5381 * std::pow(a, 3) - 2.6026 * a * a +
             0.4351 * a + 0.9377;
        fr = std::clamp(fr, 0.75, 1.25);
    }
    switch (curve) {
    case Curve::py: {
        // The selector indexes the four-entry table rs below, so it has to be in range before it
        // is used.
        if (g.selector < 0 || g.selector > 3)
            return fault("**** ILLEGAL P-Y FORMULA SELECTOR:" + ed::I(g.selector, 8));
        // the clay formulas take the logarithm of x
        if (!sand && g.selector != 2 && !(x > 0.0)) return real_fault("**** ILLEGAL SPACING RATIO S/D:", x);
        // With selector 2 a clay may arrive here with x at or below zero. The logarithm then
        // spoils r0 and r1 only, and rs[2] reads neither.
        const double l = sand ? 0.0 : std::log(x) / 0.99999996963214;
        const double r0 = sand ? 1.0 - std::exp(k.b0 - k.a0 * x) : k.a0 * l + k.b0;
        const double r1 = sand ? 1.0 - std::exp(k.b1 - k.a1 * x) : k.a1 * l + k.b1;
        // Selector 2 is a straight line in x and selector 3 the mean of 0 and 1. Soft clay at x =
        // 3 gives 0.518, 0.657, 0.25 and 0.588 in that order.
        const double rs[4] = {r0, r1, 0.15 * x - 0.2, 0.5 * (r0 + r1)};
        double R = rs[g.selector];
        // Not a plain clamp, because the threshold and the replacement can differ: in stiff clay
        // 0.09 becomes 0.2 while 0.15 stays 0.15.
        if (R < k.r_below) R = k.r_floor;
        if (R > 1.0) R = 1.0;
        // Grows with the reference displacement. For yr / S = 0.01 clay gets 1 - 0.35 e^-1.8 =
        // 0.942, while sand with its slower decay would get 0.72 and is held at 0.8.
        const double f = std::max(0.8, 1.0 - 0.35 * std::exp(-k.decay * REF[1] / S));
        FF = R * f;
        if (g.rate_py == 1) {
            double fd = 1.0;
            if (g.rate_type == 1 || g.rate_type == 2) {
                const bool one = g.rate_type == 1;
                // Rate type 1 uses a fixed frequency of 10, so the period matters only for type 2.
                const double a = one ? k.a_1 : k.a_2, b = one ? k.b_1 : k.b_2, w1 = one ? 10.0 : w;
                fd = 1.0 + k.rate_c * a * std::pow(w1 * REF[2] / S, k.rate_exp) + b * a * a;
            }
            // The limits do take effect: soft clay of type 2 with T = 10, ye = 0.05 and S = 3
            // gives fd = 1.334, which is cut to 1.25. FF may therefore exceed 1 here; the callers
            // limit it.
            FF *= std::clamp(fd, 0.75, 1.25);
        }
        return;
    }
    case Curve::tz: {
        double factor = 1.0;
        // A clay with a nonzero tip code and a tip value above 1 skips the formula and keeps a
        // factor of 1.
        if (sand || g.tip == 0 || !(g.tip_value > 1.0)) {
            double R = 0.0;
            // Horner's scheme, which relies on the coefficients being stored from x^5 down to the
            // constant. Soft clay at x = 3 gives 0.696.
            for (double c : k.tz) R = R * x + c;
            // For clay the polynomial is not used beyond x = 4; a constant replaces it.
            if (!sand && x > 4.0) R = 0.85;
            R = std::clamp(R, k.tz_lo, k.tz_hi);
            // Has to follow the general limits. They leave a sand ratio of at least 1.0, so a
            // friction angle outside 25 to 45 degrees ends at exactly 0.85.
            if (sand && (g.phi > 45.0 || g.phi < 25.0)) R = std::clamp(R, 0.5, 0.85);
            factor = R * std::max(0.8, 1.0 - 0.155 * std::exp(-0.16));
            // Applied to the product, not to the ratio: soft clay at x = 3 has 0.696 * 0.868 =
            // 0.604 and is raised to 0.7.
            if (!sand && x > 2.5) factor = std::clamp(factor, 0.7, 0.85);
        }
        FF = g.rate_tz == 1 ? factor * fr : factor;
        return;
    }
    case Curve::qz: {
        double m = 1.0;
        if (sand) {
            constexpr double rad = kRadPerDegPi7;
            // For phi = 35 this is tan 30 / tan 35 = 0.825, inside the limits.
            m = std::clamp(std::tan((g.phi - 5.0) * rad) / std::tan(g.phi * rad), 0.65, 0.85);
        } else if (g.tip == 1) {
            m = 0.5;
        } else if (g.tip == 2) {
            // Falls as the tip value grows: 1.35 at 0 and 0.81 at 2. A smaller m raises R below,
            // since m divides the spacing term.
            m = 0.5 + 0.85 * std::exp(-0.5 * g.tip_value);
        } else if (g.tip != 0) {
            return fault("**** ILLEGAL CLAY TIP CODE:" + ed::I(g.tip, 8));
        }
        // Soft clay with m = 1 gives 0.818 at x = 2; at x = 3 it gives 1.137, which is cut to 1.0.
        const double R = std::clamp((x - 1.0) / (k.qz_pi * m) + 0.5, 0.8, k.qz_hi);
        double factor = R * std::max(0.8, 1.0 - 0.35 * std::exp(-1.6));
        // The cap comes before the rate factor, so with both switches on the result can be at most
        // 0.5 * fr.
        if (g.cap == 1) factor = std::min(factor, 0.5);
        FF = g.rate_qz == 1 ? factor * fr : factor;
        return;
    }
    case Curve::other:
        return;
    }
}

} // namespace

void PGMCSOFT(std::string_view LABEL, const double* DATA2, const double* REF, double& FF, double& DF, int LPU,
              int& IERR) {
    group_model(Model::soft, LABEL, DATA2, REF, FF, DF, LPU, IERR);
}

void PGMCSTIF(std::string_view LABEL, const double* DATA2, const double* REF, double& FF, double& DF, int LPU,
              int& IERR) {
    group_model(Model::stiff, LABEL, DATA2, REF, FF, DF, LPU, IERR);
}

void PGMSAND(std::string_view LABEL, const double* DATA2, const double* REF, double& FF, double& DF, int LPU,
             int& IERR) {
    group_model(Model::sand, LABEL, DATA2, REF, FF, DF, LPU, IERR);
}

void PGF(int ISOIL, int ILOAD, std::string_view LABEL, const double* REF, const double* DATA2, double& FF,
         double& DF, int LPU, int& IERR) {
    FF = DF = 1.0;
    if (!soil::codes_ok(LPU, soil::api_soil_text(ISOIL), ISOIL, soil::load_text(ILOAD), ILOAD)) {
        --IERR;
        return;
    }
    const bool sand = ISOIL == 3;
    // -- the Data2 echo on the screen --
    const int screen = LUNITS.LTO;
    unit_write(screen, "");
    unit_write(screen, "");
    unit_write(screen, sand ? " PGF-SAND :  Contents of Data2  " : " PGF-CLAY :  Contents of Data2  ");
    for (int i = 1; i <= 18; ++i)
        unit_write(screen, " Data2 parameter no:" + ed::I(i, 3) + " : " + ed::F(DATA2[i - 1], 12, 3));
    // The model reports into its own flag, so the limits and listing lines below still run after a
    // model fault, with both factors at 1.
    int e = 0;
    if (ISOIL == 1) PGMCSOFT(LABEL, DATA2, REF, FF, DF, LPU, e);
    if (ISOIL == 2) PGMCSTIF(LABEL, DATA2, REF, FF, DF, LPU, e);
    if (sand) PGMSAND(LABEL, DATA2, REF, FF, DF, LPU, e);
    // -- limits and the listing lines --
    if (!sand) {
        // Stiff clay may leave with a force factor up to 1.25; API_PilGrp cuts it to 1 before use.
        FF = std::clamp(FF, 0.4, ISOIL == 1 ? 1.0 : 1.25);
        DF = std::clamp(DF, 1.0, 4.5);
        unit_write(LPU, "");
        unit_write(LPU, "  PGLTMF=" + ed::F(FF, 10, 3) + "  PGDMF=" + ed::F(DF, 10, 3));
    } else {
        // Index 17 is the liquefaction flag only in the sand order; in clay it is the mass
        // density. The lower limit of 0.4 is skipped on this branch because it would raise the
        // 0.01 again.
        if (nint_code(DATA2[17]) != 0) {
            FF = std::min(FF, 0.01);
            unit_write(LPU, "");
            unit_write(LPU, "  *** WARNING: LIQUFACTION RISK IN SAND LAYER***");
            unit_write(LPU, "");
            unit_write(LPU, "  *** SOIL RESISTANCE MIGHT BE TOO LOW ***");
        } else {
            FF = std::clamp(FF, 0.4, 1.25);
        }
        DF = std::clamp(DF, 1.0, 4.5);
    }
    // Assigned only on a fault, so an error already standing in IERR is not wiped out by a
    // success.
    if (e != 0) IERR = e;
}

void PilGrp_Ref(int ISOIL, int ILOAD, const double* PAR, std::string_view LABEL, double X, double D,
                double GAMAVG, double H, int& NS, double* SCRATCH, int LPU, int& IERR, double T,
                double* REF) {
    if (!soil::codes_ok(LPU, soil::api_soil_text(ISOIL), ISOIL, soil::load_text(ILOAD), ILOAD)) {
        IERR = -1;
        return;
    }
    // The curve routine gets a copy, so the caller's row keeps its values whatever happens to it
    // there. PAR must hold 20 reals.
    double par[20];
    std::copy(PAR, PAR + 20, par);
    const auto g = ISOIL == 1 ? PilGrp_SoftClay : ISOIL == 2 ? PilGrp_StifClay : PilGrp_Sand;
    g(soil::load_text(ILOAD), par, LABEL, X, D, GAMAVG, H, T, 10.0 * D, NS, SCRATCH, LPU, IERR, REF);
}

void API_PilGrp(int ISOIL, int ILOAD, const double* PAR, std::string_view LABEL, double X, double D,
                double GAMAVG, double H, int N, double* CURVE, int LPU, int& IERR, double T,
                const double* GROUP) {
    auto g = [&](int k) { return GROUP[k - 1]; };
    // Rounds but stays double, since Data2 is an array of reals; the echo in PGF therefore shows
    // the rounded codes.
    auto c = [&](int k) { return static_cast<double>(nint_code(GROUP[k - 1])); };
    // -- Data2 from the row: switches and codes as nearest integers --
    const double clay[18] = {c(3),  c(4),  g(5),  c(6),  g(1),  g(2),  c(7),  c(8),  c(9),
                             c(10), c(11), c(12), c(13), g(14), g(15), g(16), g(17), g(18)};
    const double sand[18] = {c(3),  g(19), c(6),  g(1),  g(2),  c(7),  c(8),  c(9),  c(10),
                             c(11), c(12), c(13), g(14), g(15), g(16), g(17), g(18), c(20)};
    // The reference curve goes into a table of its own, because CURVE already holds the finished
    // curve to be scaled.
    double scratch[2 * soil::kMaxPoints], ref[3] = {};
    int ns = 0, e = 0;
    PilGrp_Ref(ISOIL, ILOAD, PAR, LABEL, X, D, GAMAVG, H, ns, scratch, LPU, e, T, ref);
    double ff = 1.0, df = 1.0;
    if (e == 0) PGF(ISOIL, ILOAD, LABEL, ref, ISOIL == 3 ? sand : clay, ff, df, LPU, e);
    if (e != 0) {
        error_in(LPU, "API_PilGrp");
        --IERR;
        return;
    }
    // Enforces that a group never resists more or moves less than the single pile, whatever wider
    // limits PGF allows.
    const double force = std::min(ff, 1.0), disp = std::max(df, 1.0);
    for (int k = 0; k < N; ++k) {
        // Pairs are scaled in place: with factors 0.6 and 1.5, (100, 0.01) becomes (60, 0.015).
        // Calling this twice on one table would scale it twice.
        CURVE[2 * k] *= force;
        CURVE[2 * k + 1] *= disp;
    }
    unit_write(LUNITS.LTO,
               " ForceFac, DispFac and Depth:" + ed::F(force, 10, 3) + ed::F(disp, 10, 3) + ed::F(X, 10, 3));
}

} // namespace zerin
