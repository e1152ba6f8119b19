/*
 * Computes the axial and bending capacities, chord-load factors, deformations at peak and curves
 * of one brace of a tubular joint by closed-form rules. A driver turns the classification entries
 * one by one into blocks of CAPS, blends them into block 0 and then has four curves built from
 * CAPS. Within an entry, capacities and stiffness coefficients must exist before the level scaling
 * changes them, and the combined block must be complete before the curves. Formula faults gather
 * in a local code that is tested after each curve, while a bad partner index ends the driver at
 * once.
 */
#include "elements/joint/joint_capacity.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "common/constants.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/nearest_integer.hpp"
#include "elements/section/section_math.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

namespace jr = joint_record_word;

constexpr const char* kNeitherKYX = "THE JOINT IS NEITHER \"K\" NOR \"Y\" NOR \"X\"";
constexpr const char* kNeitherKY = "THE JOINT IS NEITHER \"K\" NOR \"Y\"";

// A joint type the rule does not know: the rule's lines and IERR := -1 (the outputs stay unwritten,
// and a caller that went on would store stale capacities).
void type_error(int LPU, const char* NAME, const char* WHAT, int& IERR) {
    error_in(LPU, NAME);
    unit_write(LPU, std::string("      ") + WHAT);
    unit_write(LPU, std::string("      LEAVING ") + NAME);
    for (int i = 0; i < 3; ++i) unit_write(LPU, "");
    // IERR is set on a fault but not cleared on success by the formulas here, so a caller must
    // start it at 0. That lets one variable collect the faults of several calls in a row.
    IERR = -1;
}

// 'K', 'X' or 'Y' from the type's first character, 0 for anything else.
char joint_kind(std::string_view TYPE) {
    // An empty type counts as a blank and so as unknown. The test is case-sensitive, and
    // characters after the first are ignored.
    const char c = TYPE.empty() ? ' ' : TYPE[0];
    return c == 'K' || c == 'X' || c == 'Y' ? c : 0;
}

// Levels are compared by their first four characters; a shorter text comes back whole and simply
// matches none of the four-letter names.
std::string_view level4(std::string_view LEVEL) {
    return LEVEL.substr(0, 4);
}

// Ratios shared by the MSL and NORSOK formulas. beta is brace over chord diameter, gamma is chord
// radius over chord wall, zeta is the gap in chord walls (negative for an overlap), and phi
// compares wall times yield stress of brace and chord. T, D, FY and sin(TH) must be nonzero, since
// here or in the capacities they are divisors.
struct Geometry {
    double beta, gamma, zeta, qbeta, phi, sin_t;
};

Geometry geometry(double D, double T, double FY, double DB, double TB, double FYB, double TH, double G) {
    Geometry g{};
    g.beta = DB / D;
    g.gamma = D / (2.0 * T);
    g.zeta = G / T;
    // qbeta is 1 up to beta 0.6 and then rises: the second expression gives about 1.0 at 0.6, 1.12
    // at 0.8 and 1.80 at 1.0, so the two branches meet without a visible jump.
    g.qbeta = g.beta <= 0.6 ? 1.0 : sp(0.3f) / ((1.0 - sp(0.833f) * g.beta) * g.beta);
    g.phi = TB * FYB / (T * FY);
    g.sin_t = std::sin(TH);
    return g;
}

// Gap factor of a K joint (MSL and NORSOK): overlap, gap, and the blend between them.
double gap_factor(const Geometry& g, double G, double D, double T) {
    // The overlap value depends on brace and chord walls through phi and gamma but not on the size
    // of the overlap.
    const double overlap = sp(0.13f) + sp(0.65f) * g.phi * std::sqrt(g.gamma);
    if (g.zeta <= -2.0) return overlap;
    if (g.zeta >= 2.0) return std::max(sp(1.9f) - std::sqrt(G / D), 1.0);
    // Linear blend for gaps within two chord walls either side of zero. At zeta = -2 the weights
    // are 0 and 1, giving the overlap value; at zeta = 2 they are 1 and 0, and since G = 2T there,
    // the square root equals that of the gap branch. The factor is therefore continuous at both
    // ends.
    return 0.5 * (1.0 + g.zeta / 2.0) * std::max(sp(1.9f) - std::sqrt(2.0 * T / D), 1.0) +
           0.5 * (1.0 - g.zeta / 2.0) * overlap;
}

// Angle factor of a K joint: the brace angle TH against its partner's THP.
double angle_factor(double TH, double THP, bool FIRST_CRACK) {
    // The three constants belong together: b0 + b1 = b2, so the factor is exactly 1 where the
    // reduction begins and falls linearly as THP grows. For the mean rule with TH = 0.5236 and THP
    // = 1.5708, the limit is 2.0944 - 1.6071 = 0.4873, so the factor is (2.0944 + 1.9642 - 1.5708)
    // / 3.5713 = 0.697. Changing one constant alone would make a step.
    const double b0 = FIRST_CRACK ? 1.570795 : 1.6070795;
    const double b1 = FIRST_CRACK ? 1.9198605555555557 : 1.9642082777777776;
    const double b2 = FIRST_CRACK ? 3.4906555555555556 : 3.571287777777778;
    return THP <= 4.0 * TH - b0 ? 1.0 : (4.0 * TH + b1 - THP) / b2;
}

// Strength factors of the NORSOK rule (also the MSL first-crack ones), K axial ones times QG.
void norsok_factors(char KIND, const Geometry& g, double QG, double* Q) {
    // Q is ordered axial compression, axial tension, in-plane bending, out-of-plane bending, the
    // order of the capacity groups everywhere below. The two bending factors do not depend on the
    // joint type.
    const double y = (sp(1.9f) + 19.0 * g.beta) * std::sqrt(g.qbeta);
    Q[2] = 4.5 * g.beta * std::sqrt(g.gamma);
    Q[3] = sp(3.2f) * std::pow(g.gamma, 0.5 * g.beta * g.beta);
    if (KIND == 'Y') {
        Q[0] = y;
        Q[1] = 30.0 * g.beta;
    } else if (KIND == 'X') {
        Q[0] = (sp(2.8f) + 14.0 * g.beta) * g.qbeta;
        Q[1] = g.beta <= 0.9 ? 23.0 * g.beta : 21.0 + (g.beta - sp(0.9f)) * (17.0 * g.gamma - 220.0);
    } else {
        // QG matters for a K joint alone. The first-crack caller passes gap factor times angle
        // factor here, the NORSOK caller the gap factor only.
        Q[0] = Q[1] = y * QG;
    }
}

// Capacities from strength factors: axial Qu*FY*T^2/sin, bending times the lever ARM.
void capacities(const double* Q, double FY, double T, double ARM, double SIN, double& AXC, double& AXT,
                double& IPB, double& OPB) {
    // The sine turns a strength normal to the chord into one along the brace, so a shallow brace
    // gets a larger value: at 30 degrees the base doubles. The lever must be in the length unit of
    // T for the moments to be consistent.
    const double base = FY * T * T / SIN;
    AXC = Q[0] * base;
    AXT = Q[1] * base;
    IPB = Q[2] * base * ARM;
    OPB = Q[3] * base * ARM;
}

// The chord at the joint: axial force by the joint type, moments averaged, all over the chord's
// squash load and plastic moment.
struct ChordLoad {
    // Dimensionless chord load: n is signed and decides later whether the chord force helps, while
    // my and mz enter through squares or absolute values.
    double n, my, mz;
};

ChordLoad chord_load(char KIND, const ChordForces& F) {
    // The algebraically smaller end force is the default. With N1 = -100 and N2 = -40 this gives
    // -100, an X joint takes the mean -70, and a K joint whose brace force P is negative takes
    // -40. PY and MP must be nonzero.
    double n = std::min(F.N1, F.N2);
    if (KIND == 'X') n = (F.N1 + F.N2) / 2.0;
    if (KIND == 'K' && F.P < 0.0) n = std::max(F.N1, F.N2);
    return {n / F.PY, (F.MY1 + F.MY2) / 2.0 / F.MP, (F.MZ1 + F.MZ2) / 2.0 / F.MP};
}

// Floor for the chord-load factors: the quadratic formulas drop below zero at high chord load, and
// a factor of zero or less would wipe out or reverse a capacity.
double at_least_quarter(double Q) {
    return Q <= 0.25 ? 0.25 : Q;
}

void msl_factors(char KIND, const Geometry& g, double QG, double QTH, double* Q) {
    // Same layout of Q as in the NORSOK factors, but gap and angle factors come separately and the
    // coefficients are those of the mean strength.
    Q[2] = 5.5 * g.beta * std::sqrt(g.gamma);
    Q[3] = sp(4.2f) * std::pow(g.gamma, 0.5 * g.beta * g.beta);
    const double y = (sp(1.9f) + 19.0 * g.beta) * std::sqrt(g.qbeta);
    if (KIND == 'Y') {
        Q[0] = sp(1.27f) * y;
        Q[1] = sp(17.6f) + sp(42.3f) * g.beta;
    } else if (KIND == 'X') {
        Q[0] = sp(1.16f) * (sp(2.8f) + 14.0 * g.beta) * g.qbeta;
        Q[1] = g.beta <= 0.9 ? sp(6.6f) + sp(37.3f) * g.beta
                             : 40.0 + (g.beta - sp(0.9f)) * (sp(37.6f) * g.gamma - 364.0);
    } else {
        Q[0] = sp(1.3f) * y * QG * QTH;
        // Tension follows from the finished compression factor, so Q[0] has to be set first and
        // gap and angle effects carry over to it.
        Q[1] = sp(1.1f) * Q[0];
    }
}

// Strengths of the mean (FIRST_CRACK false) or first-crack MSL rule.
void msl_strength(bool FIRST_CRACK, std::string_view TYPE, double D, double T, double FY, double DB,
                  double TB, double FYB, double TH, double G, double THP, double& QAXC, double& QAXT,
                  double& QIPB, double& QOPB, int LPU, int& IERR) {
    const char kind = joint_kind(TYPE);
    // Returning here leaves all four capacities as the caller had them; the drivers pass zeros for
    // that reason.
    if (kind == 0) return type_error(LPU, "JNTMSL", kNeitherKYX, IERR);
    const Geometry g = geometry(D, T, FY, DB, TB, FYB, TH, G);
    // Both factors are formed only for K joints, as the partner angle and the gap do not enter the
    // Y and X formulas.
    const double qg = kind == 'K' ? gap_factor(g, G, D, T) : 1.0;
    const double qth = kind == 'K' ? angle_factor(TH, THP, FIRST_CRACK) : 1.0;
    double q[4];
    if (FIRST_CRACK)
        norsok_factors(kind, g, qg * qth, q);
    else
        msl_factors(kind, g, qg, qth, q);
    capacities(q, FY, T, DB, g.sin_t, QAXC, QAXT, QIPB, QOPB);
}

// Deformations at peak of the MSL rule, by level group; false for a level it does not know.
bool msl_deformations(char KIND, std::string_view LEVEL, double D, double BETA, double G, double* DEF) {
    // "cust" shares the mean deformations; the user factor is applied afterwards by the caller.
    // "fcra" and "char" share the second, smaller set.
    const std::string_view lv = level4(LEVEL);
    const bool mean = lv == "mean" || lv == "cust";
    if (!mean && lv != "fcra" && lv != "char") return false;
    double axt = 0.2;
    if (KIND == 'Y') axt = mean ? sp(0.076f) : sp(0.044f);
    // For X joints the tension deformation shrinks as the brace widens: a mean joint with beta 0.5
    // gets 0.13 - 0.055 = 0.075, so 75 for D = 1000.
    if (KIND == 'X') axt = mean ? sp(0.13f) - sp(0.11f) * BETA : sp(0.089f) - sp(0.075f) * BETA;
    if (KIND == 'K' && G > 0.0) axt = mean ? sp(0.026f) : sp(0.015f);
    if (KIND == 'K' && G <= 0.0) axt = sp(0.2f);
    DEF[0] = sp(0.2f) * D;
    DEF[1] = axt * D;
    // The bending entries are not multiplied by D, unlike the axial ones, so they are plain
    // numbers that do not change with the length unit.
    DEF[2] = DEF[3] = sp(0.2f);
    return true;
}

// ---- the drivers ----

double& cap_word(double* CAPS, int BLOCK, int GROUP, int WORD) {
    // GROUP and WORD count from 1, BLOCK from 0, where 0 is the combined block and e the block of
    // entry e. Each group holds six words: capacity, shape coefficient, stiffness coefficient,
    // chord-load factor, initial stiffness and deformation at peak. Group 2 word 3 is thus at
    // offset 6 + 2 = 8 within its block.
    return CAPS[kJointCapWords * BLOCK + 6 * (GROUP - 1) + WORD - 1];
}

// Capacity level from joint word 13: a positive value is the user factor; -2 characteristic, -3 first
// crack where the rule has it; -1 and any other value the mean level.
std::string_view capacity_level(double J13, bool FIRST_CRACK, double& FACTOR) {
    FACTOR = 1.0;
    // FACTOR stays 1 unless the user gave one, so a "cust" factor is positive and can be divided
    // by later. The returned views point at string literals and stay valid.
    if (J13 > 0.0) {
        FACTOR = J13;
        return "cust";
    }
    const int code = nint_code(J13);
    if (code == -2) return "char";
    // Code -3 counts only where the caller has first-crack formulas; the API driver passes false
    // and so gets the mean level for it.
    if (code == -3 && FIRST_CRACK) return "fcra";
    // a selector without a level of its own is the mean level (not the level of the joint before)
    return "mean";
}

// A zero, negative or vanishing word means no conversion. This also keeps the division of the
// stiffness coefficients by the factor from blowing up.
double unit_factor(double J10) {
    return J10 < sp(1e-20f) ? 1.0 : J10;
}

// The words of a brace record the capacity rules read.
struct BraceValues {
    double d, t, th, p, fyb; // words 1, 2, 3, 7, 8: diameter, wall, angle, axial force, yield stress
};

BraceValues brace_values(const double* BRACES, int M, int I) {
    const double* w = BRACES + static_cast<std::ptrdiff_t>(M) * (I - 1);
    return {w[jr::kDiameter], w[jr::kThickness], w[jr::kAngle], w[jr::kForce], w[jr::kYield]};
}

// One classification entry with the brace values of its own brace and of its partner.
struct Entry {
    // own is the brace under study, other its partner in the classification; a positive gap
    // separates the two and a value of zero or less is handled as an overlap by the K formulas.
    std::string_view type;
    double fraction, gap;
    int partner;
    BraceValues own, other;
};

// Position equals type code minus 1, so the order K, X, Y is part of the input format.
const char* const kCapacityTypes[] = {"K", "X", "Y"};

// Entry E of the lists, or false with the driver's lines when its partner index is below 1.
bool read_entry(const char* NAME, const char* SCREEN_NAME, const double* BRACES, int M, int JBRACE,
                const std::int32_t* ICLS, const double* VCLS, int E, Entry& X, int LPU, int& IERR) {
    // Both lists hold pairs: ICLS has type code and partner, VCLS has fraction and gap. Entry 2
    // therefore reads elements 2 and 3 of each.
    const int code = ICLS[2 * (E - 1)];
    X.partner = ICLS[2 * (E - 1) + 1];
    if (X.partner < 1) {
        unit_write(kScreenUnit, std::string(" *** Error in ") + SCREEN_NAME + "  *** ");
        unit_write(kScreenUnit, " Rotten iBrace2:" + ed::I(X.partner, 18));
        unit_write(kScreenUnit, " iMatch        =" + ed::I(E, 18));
        error_in(LPU, NAME);
        IERR = -1;
        return false;
    }
    // An unknown code is not rejected here: "?" makes the formulas report it through the driver's
    // local code.
    X.type = code >= 1 && code <= 3 ? kCapacityTypes[code - 1] : "?";
    X.fraction = VCLS[2 * (E - 1)];
    X.gap = VCLS[2 * (E - 1) + 1];
    X.own = brace_values(BRACES, M, JBRACE);
    X.other = brace_values(BRACES, M, X.partner);
    return true;
}

// The chord forces of joint words J and the brace force of entry X.
ChordForces chord_forces(const double* J, const Entry& X) {
    // The chord forces are common to all entries of the joint. P is the force of the brace under
    // study, not of the partner, and only its sign is used.
    return {.N1 = J[jr::kN1],
            .MY1 = J[jr::kMy1],
            .MZ1 = J[jr::kMz1],
            .N2 = J[jr::kN2],
            .MY2 = J[jr::kMy2],
            .MZ2 = J[jr::kMz2],
            .PY = J[jr::kSquashLoad],
            .MP = J[jr::kPlasticMoment],
            .P = X.own.p};
}

constexpr const char* kCurveDofs[] = {"axc", "axt", "ipb", "opb"};
constexpr const char* kStiffDofs[] = {"axC", "axT", "ipb", "opb"};

void curve_failed(int LPU, const char* NAME, const char* DOF, int& IERR) {
    error_in(LPU, NAME);
    unit_write(LPU, std::string("      jntDOF   =     ") + DOF);
    IERR = -1;
}

void check_table(int NCLS, int JBRACE, int LCURVE) {
    // NCLS must stay below the number of blocks because block 0 is taken by the combination,
    // leaving blocks 1 to NCLS for the entries.
    ZERIN_REQUIRE(NCLS >= 0 && NCLS < kJointCapBlocks, "classification entries beyond the capacity table");
    ZERIN_REQUIRE(JBRACE >= 1, "brace index below 1");
    ZERIN_REQUIRE(LCURVE >= kJointCurveWords, "curve records shorter than a curve");
}

// Sums over the entries of the axial groups (capacity, capacity-weighted chord-load factor,
// deformation at peak); with STIFFNESS also the stiffness in series and the shape words that
// reproduce it.
void combine_axial(int NCLS, double D, double FY, const double* VCLS, double* CAPS, bool STIFFNESS) {
    for (int grp = 1; grp <= 2; ++grp) {
        // Each sum weights an entry by its fraction. With fractions 0.6 and 0.4, capacities 100
        // and 200 and load factors 1.0 and 0.8, w1 = 60 + 80 = 140 and w14 = 60 + 64 = 124, so the
        // combined load factor is 124 / 140 = 0.886. The sum w1 must not be zero.
        double w1 = 0.0, w14 = 0.0, w6 = 0.0, flex = 0.0, c2 = 0.0;
        for (int e = 1; e <= NCLS; ++e) {
            const double f = VCLS[2 * (e - 1)];
            w1 += f * cap_word(CAPS, e, grp, 1);
            w14 += f * cap_word(CAPS, e, grp, 1) * cap_word(CAPS, e, grp, 4);
            w6 += f * cap_word(CAPS, e, grp, 6);
            // The entries act as springs in series, each taking its fraction of the force, so
            // flexibilities add: halves of stiffness 100 and 300 give 0.005 + 0.00167, hence a
            // combined stiffness of 150.
            flex += f / cap_word(CAPS, e, grp, 5);
            c2 += f * cap_word(CAPS, e, grp, 2) * cap_word(CAPS, e, grp, 2);
        }
        cap_word(CAPS, 0, grp, 1) = w1;
        cap_word(CAPS, 0, grp, 4) = w14 / w1;
        cap_word(CAPS, 0, grp, 6) = w6;
        // Without STIFFNESS, words 2, 3 and 5 of block 0 keep what they held, as the API rule does
        // not fill them for its entries.
        if (!STIFFNESS) continue;
        // c is the root of the weighted squares, so entries that share one value return it when
        // the fractions add up to 1.
        const double w5 = 1.0 / flex, c = std::sqrt(c2);
        cap_word(CAPS, 0, grp, 5) = w5;
        cap_word(CAPS, 0, grp, 2) = c;
        // the coefficient that gives w5 through the initial-stiffness formula with the combined w1, c
        cap_word(CAPS, 0, grp, 3) = w5 * D * FY / (2.0 * w1 * (1.0 + std::sqrt(c)));
    }
}

// The MSL (NORSOK false) and NORSOK capacity drivers.
void closed_form_driver(bool NORSOK, const double* J, const double* BRACES, int JBRACE, int NCLS,
                        const std::int32_t* ICLS, const double* VCLS, double* CAPS, double* CURVES,
                        int LCURVE, int M, int LPU, int& IERR) {
    check_table(NCLS, JBRACE, LCURVE);
    const char* name = NORSOK ? "jntNOR00" : "jntMSL00";
    const double D = J[jr::kChordD], T = J[jr::kChordT], fy = J[jr::kChordYield];
    double factor = 1.0;
    // NORSOK has a fixed level and ignores the joint's level word; factor then stays 1.
    const std::string_view level =
        NORSOK ? std::string_view("fcra") : capacity_level(J[jr::kLevel], true, factor);
    const double u = unit_factor(J[jr::kUnitFactor]);
    // the formulas and the curves report here; tested after each curve, so that a failed entry ends the
    // driver at its first curve (its outputs were never written: the block holds zeros, not another
    // brace's capacities)
    int e_loc = 0;

    // -- one block per entry --
    for (int e = 1; e <= NCLS; ++e) {
        Entry x;
        if (!read_entry(name, NORSOK ? "JntNOR00" : "JntMSL00", BRACES, M, JBRACE, ICLS, VCLS, e, x, LPU,
                        IERR))
            return;
        // Fresh zeros for each entry, so a formula that leaves early cannot pass on the values of
        // the entry before.
        double qu[4] = {}, c[4] = {}, k[4] = {}, qf[3] = {}, def[4] = {};
        if (NORSOK) {
            JNTNORCAP(x.type, D, T, fy, x.own.d, x.own.t, x.own.fyb, x.own.th, x.gap, x.other.d, x.other.t,
                      x.other.fyb, x.other.th, qu[0], qu[1], qu[2], qu[3], LPU, e_loc);
            JNTNORPAR(x.type, D, T, fy, x.own.d, x.own.t, x.own.fyb, x.own.th, x.gap, x.other.d, x.other.t,
                      x.other.fyb, x.other.th, c, k, LPU, e_loc);
        } else {
            JNTMSL(x.type, level, D, T, fy, x.own.d, x.own.t, x.own.fyb, x.own.th, x.gap, x.other.d,
                   x.other.t, x.other.fyb, x.other.th, qu[0], qu[1], qu[2], qu[3], LPU, e_loc);
            JNTMSLPAR(x.type, D, T, fy, x.own.d, x.own.t, x.own.fyb, x.own.th, x.gap, x.other.d, x.other.t,
                      x.other.fyb, x.other.th, c, k, LPU, e_loc);
            // Needs the capacities and stiffness coefficients of the calls before it, because it
            // scales both in place. At the first-crack level it changes nothing, and the
            // correction below takes over.
            JNTMSLLEV(x.type, x.gap, level, factor, qu, k, LPU, e_loc);
        }
        // The unit conversion applies to the stiffness coefficients alone; u also goes to the
        // curves.
        for (double& v : k) v /= u;
        if (NORSOK || level == "fcra") {
            // the initial stiffness of the MSL mean joint
            double qm[4] = {};
            JNTMSL(x.type, "mean", D, T, fy, x.own.d, x.own.t, x.own.fyb, x.own.th, x.gap, x.other.d,
                   x.other.t, x.other.fyb, x.other.th, qm[0], qm[1], qm[2], qm[3], LPU, e_loc);
            // The stiffness depends on capacity times coefficient, so k is divided by the drop in
            // capacity to hold the product at its mean value. With qu = 80 and qm = 100, k grows
            // by 1.25 and 80 x 1.25 equals 100.
            for (int i = 0; i < 4; ++i) k[i] /= qu[i] / qm[i];
        }
        if (NORSOK)
            JNTNORQF(x.type, chord_forces(J, x), qf, LPU, e_loc);
        else
            JNTMSLQF(x.type, J[jr::kDivisor], D, x.own.d, chord_forces(J, x), qf, LPU, e_loc);
        JNTMSLDEF(x.type, level, factor, D, T, fy, x.own.d, x.own.t, x.own.fyb, x.own.th, x.gap, x.other.d,
                  x.other.t, x.other.fyb, x.other.th, qu, def, LPU, e_loc);
        for (int grp = 1; grp <= 4; ++grp) {
            const int i = grp - 1;
            cap_word(CAPS, e, grp, 1) = qu[i];
            cap_word(CAPS, e, grp, 2) = c[i];
            cap_word(CAPS, e, grp, 3) = k[i];
            // There are three load factors for four groups: both axial groups share the first,
            // in-plane bending takes the second and out-of-plane bending the third.
            cap_word(CAPS, e, grp, 4) = qf[grp <= 2 ? 0 : i - 1];
            cap_word(CAPS, e, grp, 5) = jntMSLstiff(kStiffDofs[i], D, fy, 1.0, qu[i], c[i], k[i], LPU, e_loc);
            cap_word(CAPS, e, grp, 6) = def[i];
        }
    }

    // -- combined block and curves --
    if (NCLS < 2)
        std::copy(CAPS + kJointCapWords, CAPS + 2 * kJointCapWords, CAPS);
    else
        JNTMSLCOMB(J[jr::kCombination], NCLS, D, T, fy, ICLS, VCLS, CAPS, LPU, e_loc);
    // The curves get the gap of the first entry even when several are combined, so the order of
    // the entries matters here.
    const double g = NCLS >= 1 ? VCLS[1] : 0.0;
    for (int r = 0; r < 4; ++r) {
        // The four curves lie LCURVE words apart in the order of the capacity groups.
        double* curve = CURVES + static_cast<std::ptrdiff_t>(LCURVE) * r;
        if (NORSOK)
            jntNORcurv(kCurveDofs[r], D, fy, g, CAPS, curve, u, level, LPU, e_loc);
        else
            jntMSLcurv(kCurveDofs[r], D, fy, g, CAPS, curve, u, level, LPU, e_loc);
        if (e_loc != 0) return curve_failed(LPU, name, kCurveDofs[r], IERR);
    }
}

} // namespace

// ---- MSL formulas ----

void JNTMSL(std::string_view TYPE, std::string_view LEVEL, double D, double T, double FY, double DB,
            double TB, double FYB, double TH, double G, double DP, double TP, double FYBP, double THP,
            double& QAXC, double& QAXT, double& QIPB, double& QOPB, int LPU, int& IERR) {
    // The mean formulas serve every level but first crack; characteristic and user levels are
    // reached by scaling the mean result afterwards.
    if (level4(LEVEL) == "fcra")
        return JNTMSLFC(TYPE, LEVEL, D, T, FY, DB, TB, FYB, TH, G, DP, TP, FYBP, THP, QAXC, QAXT, QIPB, QOPB,
                        LPU, IERR);
    msl_strength(false, TYPE, D, T, FY, DB, TB, FYB, TH, G, THP, QAXC, QAXT, QIPB, QOPB, LPU, IERR);
}

void JNTMSLFC(std::string_view TYPE, std::string_view, double D, double T, double FY, double DB, double TB,
              double FYB, double TH, double G, double, double, double, double THP, double& QAXC, double& QAXT,
              double& QIPB, double& QOPB, int LPU, int& IERR) {
    msl_strength(true, TYPE, D, T, FY, DB, TB, FYB, TH, G, THP, QAXC, QAXT, QIPB, QOPB, LPU, IERR);
}

void JNTMSLPAR(std::string_view TYPE, double D, double T, double FY, double DB, double TB, double FYB,
               double TH, double G, double, double, double, double, double* C, double* K, int LPU,
               int& IERR) {
    const char kind = joint_kind(TYPE);
    if (kind == 0) return type_error(LPU, "JNTMSL", kNeitherKY, IERR);
    const Geometry g = geometry(D, T, FY, DB, TB, FYB, TH, G);
    const double b = g.beta;
    // Small default for the shape coefficients; the K branch replaces the tension value as well as
    // setting the compression one.
    C[1] = C[2] = C[3] = sp(0.001f);
    K[2] = 6700.0 + 9700.0 * b;
    K[3] = 1200.0 + 8600.0 * b;
    if (kind == 'Y') {
        C[0] = (g.gamma - 4.0) * g.sin_t * g.sin_t * g.sin_t / 62.0;
        K[0] = 13500.0 + 600.0 * b;
        K[1] = 1200.0 + 12000.0 * b;
    } else if (kind == 'X') {
        C[0] = (g.gamma + 10.0) / 100.0;
        K[0] = 90000.0 * b * std::pow(g.gamma, -sp(0.4f));
        // The branches meet at beta 0.9, where 5000 + 3900 x 0.9 = 8510.
        K[1] = b <= 0.9 ? 5000.0 + 3900.0 * b : 8510.0 + (b - sp(0.9f)) * (6000000.0 / g.gamma - 80000.0);
    } else {
        // For a K joint the clamps hold the gap terms constant outside a band: s varies for G / D
        // from 0.125 to 0.35, bb from 0 to 1/3. With gamma = 20 and G / D = 0.2, a = 13 and s =
        // 0.1 give C = 0.072, and bb = 230 gives K = 93 x 230 = 21390. Overlaps use s = 0.025 and
        // bb = 320.
        const double a = g.gamma <= 8.0 ? 1.0 : g.gamma - 7.0;
        const double s = std::clamp(G / D - sp(0.1f), sp(0.025f), 0.25);
        const double bb = std::clamp(320.0 - 450.0 * G / D, 170.0, 320.0);
        C[0] = C[1] = a * s / 18.0;
        K[0] = K[1] = (4.0 * g.gamma + 13.0) * bb;
    }
}

void JNTMSLLEV(std::string_view TYPE, double G, std::string_view LEVEL, double FACTOR, double* CAP, double* K,
               int LPU, int& IERR) {
    const std::string_view lv = level4(LEVEL);
    // Both levels already have their own strength formulas, so scaling them again would count the
    // level twice.
    if (lv == "mean" || lv == "fcra") return;
    double f[4] = {FACTOR, FACTOR, FACTOR, FACTOR};
    if (lv == "char") {
        static constexpr float kY[4] = {0.791f, 0.554f, 0.824f, 0.789f},
                               kX[4] = {0.864f, 0.878f, 0.810f, 0.878f},
                               kKgap[4] = {0.769f, 0.769f, 0.804f, 0.822f},
                               kKlap[4] = {0.867f, 0.867f, 0.804f, 0.822f};
        const char kind = joint_kind(TYPE);
        if (kind == 0) return type_error(LPU, "JNTMSL", kNeitherKYX, IERR);
        const float* t = kind == 'Y' ? kY : kind == 'X' ? kX : G > 0.0 ? kKgap : kKlap;
        for (int i = 0; i < 4; ++i) f[i] = sp(t[i]);
    } else if (lv != "cust") {
        error_in(LPU, "JNTMSL");
        IERR = -1;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // Opposite scaling keeps capacity times coefficient, and with it the initial stiffness,
        // unchanged: a factor of 0.8 turns 100 and 50 into 80 and 62.5, both with product 5000.
        CAP[i] *= f[i];
        K[i] /= f[i];
    }
}

void JNTMSLQF(std::string_view TYPE, double DIV, double D, double DB, const ChordForces& F, double* QF,
              int LPU, int& IERR) {
    const char kind = joint_kind(TYPE);
    if (kind == 0) return type_error(LPU, "JNTMSL", kNeitherKYX, IERR);
    const ChordLoad c = chord_load(kind, F);
    const double n2 = c.n * c.n, m2 = c.my * c.my + c.mz * c.mz;
    // Axial load and bending weigh the chord force and moments differently, hence separate sums.
    // For a Y joint with n = -0.5, no moments and DIV = 1, both are 6.25 and the factors become
    // 0.81, 0.72 and 0.87. DIV must be nonzero.
    const double a_ax = kind == 'Y' ? 25.0 * n2 + 11.0 * m2 : (kind == 'X' ? 25.0 : 14.0) * n2 + 43.0 * m2;
    const double a_b = 25.0 * n2 + 43.0 * m2;
    double q[3] = {1.0 - sp(0.03f) * a_ax / DIV, 1.0 - sp(0.045f) * a_b / DIV, 1.0 - sp(0.021f) * a_b / DIV};
    // A positive chord force that outweighs the moments brings no reduction, except in an X joint
    // with beta above 0.9, which keeps the computed factors.
    if (c.n > 0.0 && std::abs(c.my) + std::abs(c.mz) < c.n && !(kind == 'X' && DB / D > 0.9))
        q[0] = q[1] = q[2] = 1.0;
    for (int i = 0; i < 3; ++i) QF[i] = at_least_quarter(q[i]);
}

void JNTMSLDEF(std::string_view TYPE, std::string_view LEVEL, double FACTOR, double D, double, double,
               double DB, double, double, double, double G, double, double, double, double, const double*,
               double* DEF, int LPU, int& IERR) {
    const char kind = joint_kind(TYPE);
    if (kind == 0) return type_error(LPU, "JNTMSL", kNeitherKYX, IERR);
    // An unknown level leaves DEF unwritten and raises no error, unlike an unknown joint type.
    if (!msl_deformations(kind, LEVEL, D, DB / D, G, DEF)) return;
    if (level4(LEVEL) == "cust") {
        // Only tension follows the user factor, and an overlapped K joint is left out: its tension
        // deformation stays equal to that in compression.
        if (kind == 'K' && G <= 0.0)
            DEF[1] = DEF[0];
        else
            DEF[1] *= FACTOR;
    }
}

// ---- NORSOK N-004 formulas ----

void JNTNORCAP(std::string_view TYPE, double D, double T, double FY, double DB, double TB, double FYB,
               double TH, double G, double, double, double, double, double& QAXC, double& QAXT, double& QIPB,
               double& QOPB, int LPU, int& IERR) {
    const char kind = joint_kind(TYPE);
    if (kind == 0) return type_error(LPU, "JNTNORCAP", kNeitherKYX, IERR);
    const Geometry g = geometry(D, T, FY, DB, TB, FYB, TH, G);
    double q[4];
    // Unlike the MSL first-crack rule, which uses the same factors, no angle factor enters for K
    // joints.
    norsok_factors(kind, g, kind == 'K' ? gap_factor(g, G, D, T) : 1.0, q);
    capacities(q, FY, T, DB, g.sin_t, QAXC, QAXT, QIPB, QOPB);
}

void JNTNORPAR(std::string_view TYPE, double D, double T, double FY, double DB, double TB, double FYB,
               double TH, double G, double DP, double TP, double FYBP, double THP, double* C, double* K,
               int LPU, int& IERR) {
    // The MSL parameters are reused with a local code, so C and K are adjusted only after they
    // have really been written.
    int e = 0;
    JNTMSLPAR(TYPE, D, T, FY, DB, TB, FYB, TH, G, DP, TP, FYBP, THP, C, K, LPU, e);
    if (e != 0) {
        IERR = -1;
        return;
    }
    // The one departure from the MSL parameters is a threefold tension stiffness coefficient for X
    // joints.
    if (joint_kind(TYPE) == 'X') K[1] *= 3.0;
}

void JNTNORQF(std::string_view TYPE, const ChordForces& F, double* QF, int LPU, int& IERR) {
    const char kind = joint_kind(TYPE);
    if (kind == 0) return type_error(LPU, "JNTNORQF", kNeitherKYX, IERR);
    const ChordLoad c = chord_load(kind, F);
    const double n2 = c.n * c.n, m2 = c.my * c.my + c.mz * c.mz;
    // K and X share one axial sum here. There is no divisor and no exemption for a positive chord
    // force, so tension in the chord reduces the factors just as compression does.
    const double a_ax = kind == 'Y' ? 25.0 * n2 + 11.0 * m2 : 20.0 * n2 + 22.0 * m2;
    const double a_b = 25.0 * n2 + 30.0 * m2;
    QF[0] = at_least_quarter(std::min(1.0, 1.0 - sp(0.03f) * a_ax));
    QF[1] = at_least_quarter(std::min(1.0, 1.0 - sp(0.045f) * a_b));
    QF[2] = at_least_quarter(std::min(1.0, 1.0 - sp(0.021f) * a_b));
}

// ---- API formulas ----

void JNTAPI(std::string_view TYPE, double D, double T, double FY, double DB, double TB, double, double TH,
            double G, double, double, double, double, double& PAXC, double& PAXT, double& MIPB, double& MOPB,
            int LPU, int& IERR) {
    const char kind = joint_kind(TYPE);
    if (kind == 0) return type_error(LPU, "JNTAPI", kNeitherKYX, IERR);
    const double beta = DB / D, gamma = D / (2.0 * T), s = std::sin(TH);
    const double qbeta = beta <= 0.6 ? 1.0 : sp(0.3f) / ((1.0 - sp(0.833f) * beta) * beta);
    double qg = 1.0;
    // The two gap formulas agree at gamma = 20, where D = 40T makes 4G / D equal 0.1G / T. A gap
    // of 5 walls gives 1.3, one of 10 walls would give 0.8 and is raised to 1.
    if (kind == 'K') qg = std::max(gamma <= 20.0 ? sp(1.8f) - sp(0.1f) * G / T : sp(1.8f) - 4.0 * G / D, 1.0);
    const double y = sp(3.4f) + 19.0 * beta, opb = (sp(3.4f) + 7.0 * beta) * qbeta;
    double q[4] = {y, y, y, opb};
    if (kind == 'X') q[0] = (sp(3.4f) + 13.0 * beta) * qbeta;
    if (kind == 'K') q[0] = q[1] = y * qg;
    // Run with a unit yield stress, so that the overlap step below works on areas; FY is
    // multiplied in at the end. The bending lever is 0.8 of the brace diameter.
    capacities(q, 1.0, T, sp(0.8f) * DB, s, PAXC, PAXT, MIPB, MOPB);
    if (kind == 'K' && G < 0.0) {
        // -- overlapping braces: the uncut part of the brace wall and the shear of the overlap --
        const double pi = kPi5, a = std::abs(G), l = DB / s;
        // an overlap beyond twice the footprint would put the cosine out of range: the brace is fully cut
        const double x = std::clamp(1.0 - a / l, -1.0, 1.0), c = (1.0 / s + 1.0) / 2.0;
        const double perimeter = pi * DB * c, l1 = (pi - std::acos(x)) * c * DB;
        const double l2 =
            0.5 * a * std::tan(TH) + (D / 2.0) * (1.0 - std::sqrt(1.0 - beta * beta * (1.0 - x * x)));
        // The uncut share of the wall counts with the plain strength, taken normal to the chord by
        // the sine, and the overlap adds shear through TB, with the root of 3 relating shear to
        // tension.
        const double pov = (l1 / perimeter) * PAXC * s + 2.0 * TB * l2 / 1.7320508075688772;
        // The overlap may raise the axial strength to at most three times the plain value and
        // never lowers it. Tension and compression become equal.
        PAXC = PAXT = std::max(std::min(pov, 3.0 * PAXC), PAXC);
    }
    PAXC *= FY;
    PAXT *= FY;
    MIPB *= FY;
    MOPB *= FY;
}

void JNTAPIQF(std::string_view TYPE, double DIV, double D, double T, const ChordForces& F, double* QF,
              int LPU, int& IERR) {
    const char kind = joint_kind(TYPE);
    if (kind == 0) return type_error(LPU, "JNTAPI", kNeitherKYX, IERR);
    const ChordLoad c = chord_load(kind, F);
    // One sum serves all three factors, scaled by gamma. With D / T = 40, n = -0.5, no moments and
    // DIV = 1 it is 20 x 0.25 = 5, giving 0.85, 0.775 and 0.895.
    const double ga2 = D / (2.0 * T) * (c.my * c.my + c.n * c.n + c.mz * c.mz) / DIV;
    double q[3] = {1.0 - sp(0.03f) * ga2, 1.0 - sp(0.045f) * ga2, 1.0 - sp(0.021f) * ga2};
    if (c.n > 0.0 && std::abs(c.my) + std::abs(c.mz) < c.n) q[0] = q[1] = q[2] = 1.0;
    for (int i = 0; i < 3; ++i) QF[i] = at_least_quarter(q[i]);
}

void JNTAPIDEF(std::string_view TYPE, std::string_view LEVEL, double FACTOR, double D, double, double, double,
               double, double, double, double G, double, double, double, double, const double*, double* DEF,
               int LPU, int& IERR) {
    const char kind = joint_kind(TYPE);
    if (kind == 0) return type_error(LPU, "JNTMSL", kNeitherKYX, IERR);
    const std::string_view lv = level4(LEVEL);
    // Other levels return with DEF as it was and without an error.
    if (lv != "mean" && lv != "char" && lv != "cust") return;
    DEF[0] = DEF[1] = sp(0.05f) * D;
    DEF[2] = DEF[3] = sp(0.2f);
    // For D = 1000 and a factor of 0.9, tension gets 45 while compression stays at 50; an
    // overlapped K joint keeps 50 for both.
    if (lv == "cust" && !(kind == 'K' && G <= 0.0)) DEF[1] *= FACTOR;
}

// ---- combination and drivers ----

void JNTMSLCOMB(double, int NCLS, double D, double, double FY, const std::int32_t*, const double* VCLS,
                double* CAPS, int, int&) {
    combine_axial(NCLS, D, FY, VCLS, CAPS, true);
    // Offset 12 skips the two axial groups of six words, so the bending groups are taken whole
    // from entry 1 and not blended. Reordering the entries changes the bending result.
    std::copy(CAPS + kJointCapWords + 12, CAPS + 2 * kJointCapWords, CAPS + 12);
}

void JNTAPICOMB(double, int NCLS, double D, double, double FY, const std::int32_t*, const double* VCLS,
                double* CAPS, int, int&) {
    // No stiffness sums: word 5 of the entries is a divisor there, and the API driver does not
    // write it.
    combine_axial(NCLS, D, FY, VCLS, CAPS, false);
    for (int grp = 3; grp <= 4; ++grp)
        for (int w : {1, 4, 6}) cap_word(CAPS, 0, grp, w) = cap_word(CAPS, 1, grp, w);
}

void jntMSL00(const double* J, const double* BRACES, int JBRACE, int, int NCLS, const std::int32_t* ICLS,
              const double* VCLS, double* CAPS, double* CURVES, int LCURVE, int M, int LPU, int& IERR) {
    // The unnamed argument is not used; both this driver and the NORSOK one only select the rule.
    closed_form_driver(false, J, BRACES, JBRACE, NCLS, ICLS, VCLS, CAPS, CURVES, LCURVE, M, LPU, IERR);
}

void jntNOR00(const double* J, const double* BRACES, int JBRACE, int, int NCLS, const std::int32_t* ICLS,
              const double* VCLS, double* CAPS, double* CURVES, int LCURVE, int M, int LPU, int& IERR) {
    closed_form_driver(true, J, BRACES, JBRACE, NCLS, ICLS, VCLS, CAPS, CURVES, LCURVE, M, LPU, IERR);
}

void jntAPI00(const double* J, const double* BRACES, int JBRACE, int, int NCLS, const std::int32_t* ICLS,
              const double* VCLS, double* CAPS, double* CURVES, int LCURVE, int M, int LPU, int& IERR) {
    check_table(NCLS, JBRACE, LCURVE);
    const double D = J[jr::kChordD], T = J[jr::kChordT], fy = J[jr::kChordYield];
    double factor = 1.0;
    // The level and factor reach only the deformations here; the API formulas for capacity and
    // load factor take neither.
    const std::string_view level = capacity_level(J[jr::kLevel], false, factor);
    const double u = unit_factor(J[jr::kUnitFactor]);
    int e_loc = 0; // as in the MSL driver: tested after each curve

    // -- one block per entry: capacity, chord-load factor and deformation at peak --
    for (int e = 1; e <= NCLS; ++e) {
        Entry x;
        // Returning at a bad partner leaves the blocks of earlier entries written, but no combined
        // block or curves.
        if (!read_entry("jntAPI00", "JntAPI00", BRACES, M, JBRACE, ICLS, VCLS, e, x, LPU, IERR)) return;
        double p[4] = {}, qf[3] = {}, def[4] = {};
        JNTAPI(x.type, D, T, fy, x.own.d, x.own.t, x.own.fyb, x.own.th, x.gap, x.other.d, x.other.t,
               x.other.fyb, x.other.th, p[0], p[1], p[2], p[3], LPU, e_loc);
        JNTAPIQF(x.type, J[jr::kDivisor], D, T, chord_forces(J, x), qf, LPU, e_loc);
        JNTAPIDEF(x.type, level, factor, D, T, fy, x.own.d, x.own.t, x.own.fyb, x.own.th, x.gap, x.other.d,
                  x.other.t, x.other.fyb, x.other.th, p, def, LPU, e_loc);
        for (int grp = 1; grp <= 4; ++grp) {
            // Words 2, 3 and 5 stay as the caller left them, since the API rule has no shape or
            // stiffness coefficients. That is why words 1, 4 and 6 are also the only ones copied
            // to block 0.
            cap_word(CAPS, e, grp, 1) = p[grp - 1];
            cap_word(CAPS, e, grp, 4) = qf[grp <= 2 ? 0 : grp - 2];
            cap_word(CAPS, e, grp, 6) = def[grp - 1];
        }
    }

    // -- combined block and curves --
    if (NCLS < 2) {
        for (int grp = 1; grp <= 4; ++grp)
            for (int w : {1, 4, 6}) cap_word(CAPS, 0, grp, w) = cap_word(CAPS, 1, grp, w);
    } else {
        JNTAPICOMB(J[jr::kCombination], NCLS, D, T, fy, ICLS, VCLS, CAPS, LPU, e_loc);
    }
    const double g = NCLS >= 1 ? VCLS[1] : 0.0;
    for (int r = 0; r < 4; ++r) {
        jntAPIcurv(kCurveDofs[r], D, fy, g, CAPS, CURVES + static_cast<std::ptrdiff_t>(LCURVE) * r, u, LPU,
                   e_loc);
        // The first failing curve ends the loop, so later curve records keep their former content.
        if (e_loc != 0) return curve_failed(LPU, "jntAPI00", kCurveDofs[r], IERR);
    }
}

} // namespace zerin
