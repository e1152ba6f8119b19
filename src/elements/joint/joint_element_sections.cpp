/*
 * Fills in the section properties and spring materials of the elements that stand for the braces
 * of a tubular joint, one element per brace, numbered upwards from IELFST. JNTGEO takes the braces
 * in order, gets a capacity for each from the rule named by the joint's tag, and writes it into
 * the element's TGEPA column; for some rules JNTKYX first sorts the brace into Y, K or X and
 * measures its gap. BRCCRV reads those capacity words back to build spring curves, so it has to
 * run after JNTGEO. JNTSPR instead attaches spring materials that the user defined. Errors print
 * lines on LPU and set IERR to -1, and braces handled before the error keep what was written.
 */
#include "elements/joint/joint_element_sections.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/constants.hpp"
#include "common/control_blocks.hpp"
#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/text_utils.hpp"
#include "elements/joint/joint_init.hpp"
#include "elements/joint/joint_spring_defs.hpp"
#include "elements/section/section_math.hpp"
#include "model/section_constants.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

namespace ju = joint_user_word;

constexpr double kSqrt3 = 1.7320508075688772;
// Sets IERR to -1 outright instead of counting down. It returns nothing, so void callers can leave
// with a return of this call.
void section_error_lines(int LPU, const char* NAME, std::initializer_list<const char*> L, int& IERR) {
    error_in(LPU, NAME);
    for (const char* s : L) unit_write(LPU, std::string("      ") + s);
    IERR = -1;
}

// The joint's bounding-surface pair.
void surface_pair(const JointModel& M, int J, double& P1, double& P2) {
    // PK2REA gets a local copy, so the joint's packed word in SRSJNT stays as it is.
    double w = M.SRSJNT[J - 1];
    PK2REA(w, P1, P2, 2);
}

// Rises from about 1 at BETA = 0.6 (0.3 / (0.6 * 0.5002) = 0.9996) to about 1.80 at BETA = 1, so
// the two branches meet almost without a jump.
double q_beta(double BETA) {
    return BETA > 0.6 ? 0.3 / (BETA * (1.0 - 0.833 * BETA)) : 1.0;
}

// Codes are two characters wide, with a trailing blank for Y and X. An empty code, as left by a
// rule that does not classify, gives 0.
int code_number(const std::string& CODE) {
    if (CODE == "Y ") return 1;
    if (CODE == "K1") return 2;
    if (CODE == "K2") return 3;
    if (CODE == "X ") return 4;
    return 0;
}

} // namespace

// Compares brace K with each other brace of the joint: those lying in the same direction around
// the chord count as neighbours and set the gap, and one on the opposite side whose footprint
// overlaps makes an X. PREV, the code of the brace before, is used only when there are more than
// two neighbours.
BraceClass JNTKYX(int J, int K, const JointModel& M, const JointWork& W, double D, const std::string& PREV) {
    // Half the length of the brace's footprint along the chord. The angle is measured from the
    // chord's normal, so a 0.4 brace at 45 degrees gives 0.4 / (2 * 0.7071) = 0.283.
    auto half = [&](int k) {
        const int b = M.MELGEO[W.brace[static_cast<std::size_t>(k - 1)] - 1];
        return JointModel::col(M.TCRGEO, M.MXGEPR, b)[1] /
               (2.0 * std::cos(W.angle[static_cast<std::size_t>(k - 1)]));
    };
    const auto& pk = W.local[static_cast<std::size_t>(K - 1)];
    const double hk = half(K);
    // The huge starting gap stays when there is no neighbour, and then brings the gap factors of
    // both capacity rules down to their floor of 1.
    BraceClass r{"", sp(1.0e20f)};
    int neighbours = 0;
    bool across = false;
    for (int m = 1; m <= W.nb; ++m) {
        if (m == K) continue;
        const auto& pm = W.local[static_cast<std::size_t>(m - 1)];
        const double hm = half(m), dx = std::abs(pk[0] - pm[0]);
        // Same direction means that both offsets across the chord are below 2 % of its diameter,
        // compared in single precision.
        if (static_cast<float>(std::abs(pm[1] - pk[1]) / D) < 0.02f &&
            static_cast<float>(std::abs(pm[2] - pk[2]) / D) < 0.02f) {
            ++neighbours;
            // The smallest clearance wins, and overlapping footprints make it negative: two half
            // footprints of 0.283 at a distance of 0.6 leave 0.034, at 0.5 they give -0.066.
            r.gap = std::min(r.gap, dx - (hm + hk));
        }
        // a brace across the chord (directions more than a right angle apart) whose footprint
        // overlaps this one's along the chord loads the chord through: an X joint
        if (pk[1] * pm[1] + pk[2] * pm[2] < 0.0 && dx < hk + hm) across = true;
    }
    // X goes before any K found, yet the gap to the neighbours is kept.
    if (across)
        r.code = "X ";
    else if (neighbours <= 2)
        r.code = neighbours == 0 ? "Y " : (neighbours == 1 ? "K1" : "K2");
    else
        r.code = PREV.empty() ? "Y " : PREV;
    // A user gap replaces the measured one but leaves the code alone. Results of -1000 or less
    // count as no gap given, so negative gaps (overlaps) can still be entered.
    const double user = TBLKUP(M.da(J, 1), W.brace[static_cast<std::size_t>(K - 1)], M.MJNGAP, M.NGAPSPEC);
    if (user > -1000.0) r.gap = user;
    return r;
}

// The results leave out the yield stress; BRCCRV multiplies it in later. PHI is measured from the
// chord's normal, so s is the sine of the angle between brace and chord.
BraceCapacity JNTAPI_Sec(char C, double D, double T, double Db, double Tb, double PHI, double G0, int LPU,
                         int& IERR) {
    BraceCapacity c;
    if (C != 'Y' && C != 'K' && C != 'X') {
        section_error_lines(LPU, "JNTAPI", {"THE JOINT IS NEITHER \"K\" NOR \"Y\"", "LEAVING JNTAPI"}, IERR);
        return c;
    }
    const double beta = Db / D, gamma = D / (2.0 * T), s = std::sin(sp(1.570795f) - PHI), qb = q_beta(beta);
    double e = 1.0, v = 0.0, g0 = G0;
    // An overlap is turned into a reduced share e of the brace's own capacity plus a shear term v;
    // the gap factor then works with a gap of 0. The 1.3 limit on alpha keeps the tangent finite
    // for a brace square to the chord.
    if (g0 < 0.0) {
        const double alpha = std::min(sp(1.570795f) - std::abs(PHI), sp(1.3f)), sa = std::sin(alpha);
        const double q = 1.0 - std::abs(g0) * sa / Db;
        // The share of the brace's circumference still on the chord: Db = 0.4, an overlap of 0.2
        // and alpha = 45 degrees give q = 0.646 and e = 0.72. The clamp keeps acos defined when
        // the overlap is longer than the footprint.
        e = (kPi5Sp - std::acos(std::clamp(q, -1.0, 1.0))) / kPi5Sp;
        const double l2 = std::abs(g0) * std::tan(alpha) / 2.0 +
                          (1.0 - std::sqrt(1.0 - beta * beta * (1.0 - q * q))) * D / 2.0;
        v = 2.0 * Tb * l2 / kSqrt3;
        g0 = 0.0;
    }
    // Both forms agree at gamma = 20, where D = 40 T makes 4 / D equal to 0.1 / T. There the
    // factor falls from 1.8 at no gap to its floor of 1 at a gap of 8 T.
    const double qg = std::max(1.0, gamma <= 20.0 ? 1.8 - 0.1 * g0 / T : 1.8 - 4.0 * g0 / D);
    const double t2 = T * T, qu = std::abs((3.4 + 19.0 * beta) / s);
    double F = C == 'Y' ? t2 * qu : (C == 'K' ? t2 * qu * qg : t2 * std::abs((3.4 + 13.0 * beta) * qb / s));
    // The reductions here and below depend on gamma alone: gamma = 20 leaves 0.85 of the axial,
    // 0.775 of the in-plane and 0.895 of the out-of-plane capacity.
    F *= 1.0 - 0.030 * gamma * 0.25;
    // An overlap can raise the axial capacity up to three times but not lower it. Without one, e =
    // 1 and v = 0 leave F unchanged.
    c.axial = std::max(F, std::min(F * e + v, 3.0 * F));
    c.in_plane = 0.8 * Db * t2 * qu * (1.0 - 0.045 * gamma * 0.25);
    c.out_of_plane = 0.8 * Db * t2 * std::abs((3.4 + 7.0 * beta) * qb / s) * (1.0 - 0.021 * gamma * 0.25);
    return c;
}

// Takes the same inputs as JNTAPI_Sec except the brace wall, which it does not need because an
// overlap gets no shear term. These results leave out the yield stress too.
BraceCapacity JNTDOE(char C, double D, double T, double Db, double PHI, double G0, int LPU, int& IERR) {
    BraceCapacity c;
    if (C != 'Y' && C != 'K' && C != 'X') {
        section_error_lines(LPU, "JNTDOE", {"THE JOINT IS NEITHER \"K\", \"X\" NOR \"Y\"", "LEAVING JNTDOE"},
                            IERR);
        return c;
    }
    // An overlap counts as a gap of 0, which gives the largest gap factor, 1.7.
    const double g0 = std::max(G0, 0.0);
    const double beta = Db / D, gamma = D / (2.0 * T), s = std::sin(sp(1.570795f) - PHI), qb = q_beta(beta);
    // Equals 1 for a brace square to the chord and grows as it leans: s = 0.5 gives 1.5.
    const double cf = (1.0 / s + 1.0) / 2.0, gq = gamma * sp(1.638f) * 0.25;
    const double qg = std::max(1.0, 1.7 - 0.9 * std::sqrt(g0 / D));
    const double axial =
        C == 'X' ? (14.0 * beta + 2.5) * qb : (20.0 * beta + 2.0) * std::sqrt(qb) * (C == 'K' ? qg : 1.0);
    // The factor s cancels against the division by s below, so the in-plane capacity does not
    // depend on the brace angle.
    const double in_plane = 5.0 * beta * s * std::sqrt(gamma);
    const double out = (7.0 * beta + 1.6) * (C == 'X' ? std::sqrt(qb) : qb);
    const double t2 = T * T;
    c.axial = t2 * axial * (1.0 - 0.030 * gq) * cf / s;
    c.in_plane = t2 * in_plane * (1.0 - 0.045 * gq) * Db / s;
    c.out_of_plane = t2 * out * (1.0 - 0.021 * gq) * Db / s;
    return c;
}

// Each brace ends either with a copy of its own section or with a general section (type 4) whose
// capacity words come from the rule. The order of the braces matters, since JNTKYX may fall back
// on the code of the one before. The joint element's TCRGEO column must already hold the diameter
// and wall, which are read from there and not from the brace.
void JNTGEO(int J, const JointModel& M, const JointWork& W, int IELFST, double SIGMA, double D, double T,
            int LPU, int& IERR) {
    const std::string& tag = W.tag;
    const int f = M.MJNTFORM[J - 1];
    double p1 = 0.0, p2 = 0.0;
    surface_pair(M, J, p1, p2);
    const double* rows = M.USJOIN + 100LL * (J - 1);
    int found = 0;
    std::string prev;
    for (int k = 1; k <= W.nb; ++k) {
        const std::size_t kk = static_cast<std::size_t>(k - 1);
        const int E = IELFST + k - 1, B = W.brace[kk], b = M.MELGEO[B - 1], g = M.MELGEO[E - 1];
        const int type = M.MGETYP[b - 1];
        double* pg = JointModel::col(M.TGEPA, M.MXGEPR, g);
        double* zg = JointModel::col(M.TZYB, M.MXZYB, g);
        // the capacity rules need tubes; the other rules keep a non-tubular brace's own section
        const bool rule_needs_tube = tag == "API" || tag == "DoE" || tag == "ISO" || tag == "NOR";
        if (type != 1 && rule_needs_tube)
            return section_error_lines(LPU, "JNTGEO", {"ALL BRACES HAVE TO BE GPIPE", "LEAVING JNTGEO"},
                                       IERR);
        // Such a brace skips the rest of the loop, so it leaves prev alone and the zero in word 16
        // marks it as unclassified.
        if (type != 1 && tag != "USR") {
            const double* pb = JointModel::col(M.TGEPA, M.MXGEPR, b);
            std::copy(pb, pb + M.MXGEPR, pg);
            const double* cb = JointModel::col(M.TCRGEO, M.MXGEPR, b);
            std::copy(cb, cb + M.MXGEPR, JointModel::col(M.TCRGEO, M.MXGEPR, g));
            const double* zb = JointModel::col(M.TZYB, M.MXZYB, b);
            std::copy(zb, zb + M.MXZYB, zg);
            M.MGETYP[g - 1] = type;
            pg[15] = 0.0;
            continue;
        }
        M.MGETYP[g - 1] = 4;
        double* cg = JointModel::col(M.TCRGEO, M.MXGEPR, g);
        // The last geometry word keeps the brace's own section type, which the 4 set above would
        // otherwise lose.
        cg[M.MXGEPR - 1] = type;
        // The one-surface model forms the hinge on the yield surface and never moves on to the
        // bounding surface, so there the yield surface takes the bounding surface's size: the
        // joint then holds the capacity it echoes, as a beam section does under the same switch.
        const double y = SIZCTL.ISURF1 == 1 ? p2 : p1;
        // With p1 = 0.8 and p2 = 1.0 each triple is 0.8, 0.8, 1.0; under the one-surface switch it
        // becomes 1.0, 1.0, 1.0.
        const double zyb[6] = {y / p2, y, p2, y / p2, y, p2};
        std::copy(zyb, zyb + 6, zg);
        if (type == 4) {
            const double* pb = JointModel::col(M.TGEPA, M.MXGEPR, b);
            std::copy(pb, pb + 9, pg);
        } else {
            // GEO2CR works on a copy, so the brace's own dimensions cannot change.
            std::vector<double> dims(JointModel::col(M.TCRGEO, M.MXGEPR, b),
                                     JointModel::col(M.TCRGEO, M.MXGEPR, b) + M.MXGEPR);
            int e = 0;
            GEO2CR(dims.data(), pg, type, LPU, e);
            if (e != 0) return (void)(IERR = -1);
            std::fill(pg + 9, pg + M.MXGEPR, 0.0);
        }
        const double Db = cg[1], Tb = cg[2], Di = Db - 2.0 * Tb, phi = W.angle[kk];
        BraceCapacity cap;
        double w9 = 0.0;
        // caps lets the rule replace the axial and two bending words, plastic lets it replace word
        // 9. Where a flag stays false, the value already taken from the brace's section stands.
        bool caps = false, plastic = false;
        BraceClass cls;
        int e = 0;
        if (tag == "USR") {
            const double* row = nullptr;
            // Rows are matched by brace number, so the user may give them in any order. The search
            // runs on after a hit in order to catch a brace defined twice.
            for (int r = 0; r < 10; ++r)
                if (std::lround(rows[ju::kRowWords * r + ju::kBrace]) == B) {
                    if (row != nullptr)
                        return section_error_lines(LPU, "JNTGEO", {"USER-JOINT braces doubly defined"}, IERR);
                    row = rows + ju::kRowWords * r;
                }
            if (row == nullptr)
                return section_error_lines(LPU, "JNTGEO",
                                           {"USER-JOINT data missing         ", "leaving JNTGEO"}, IERR);
            ++found;
            // formulation 3 gives the element a spring material of strength 1.0 (JNTUSR)
            const double strength = f == 3 ? 1.0 : SIGMA;
            cap = {row[ju::kAxialCapacity] / strength, row[ju::kInPlaneCapacity] / strength,
                   row[ju::kOutOfPlaneCapacity] / strength};
            w9 = row[ju::kSectionWord9] / strength;
            caps = plastic = true;
            // These five exponents fill words 16 to 20, the first three of which hold code, gap
            // and angle under the other rules. The block that writes those is therefore skipped
            // for USR.
            for (int w = 0; w < 5; ++w) pg[15 + w] = row[ju::kExponents + w];
            if (f == 3) {
                // the user's in-plane, out-of-plane and axial capacities; the axial curve spans D
                double a = row[ju::kInPlaneCapacity], b = row[ju::kOutOfPlaneCapacity],
                       c = row[ju::kAxialCapacity];
                JNTUSR(J, k, a, b, c, row + ju::kExponents, M.MJCD, M.MPMJCD, M.NCONN, M.MXMAPR, M.MELMAT,
                       M.TMAPA, D, p1, p2, LPU, e);
            }
        } else if (tag == "API" || tag == "DoE" || tag == "ISO" || tag == "NOR") {
            if (type != 1)
                return section_error_lines(LPU, "JNTGEO", {"ALL BRACES HAVE TO BE GPIPE", "LEAVING JNTGEO"},
                                           IERR);
            if (tag == "ISO" || tag == "NOR") {
                // the spring capacities include the yield stress: per unit strength, mapped by name
                JointSpringCapacity sc;
                // Hides the section type of the same name until the end of this block.
                std::string type;
                JntIso(type, J, k, sc, M.MJCD, M.TJPD, M.MPMJCD, M.NCONN, M.MPTJPD, M.MPTJCR, M.TJCR,
                       M.MPMNPC, M.MNPC, M.MXMAPR, M.MELMAT, M.TMAPA, LPU, e);
                // per unit of the strength that the joint element's spring material carries: JntIso
                // sets its word 10 to 1.0, so the section words hold the capacities themselves
                cap = {sc.axial, sc.in_plane, sc.out_of_plane};
                caps = true;
            } else {
                cls = JNTKYX(J, k, M, W, D, prev);
                // Just the first letter is passed, so K1 and K2 share one formula; the difference
                // survives in word 16.
                cap = tag == "API" ? JNTAPI_Sec(cls.code[0], D, T, Db, Tb, phi, cls.gap, LPU, e)
                                   : JNTDOE(cls.code[0], D, T, Db, phi, cls.gap, LPU, e);
                // Plastic torsion modulus of a tube, about pi/12 times the difference of the cubed
                // diameters: Db = 0.5 and Tb = 0.02 give 0.2618 * (0.125 - 0.0973) = 0.00724.
                w9 = 0.2617991765 * (Db * Db * Db - Di * Di * Di);
                caps = plastic = true;
            }
        } else if (tag == "USP") {
            cls = JNTKYX(J, k, M, W, D, prev);
            if (f == 3) {
                JointSpringCapacity sc;
                JNTUSP(J, k, W.nb, sc, M.MJCD, M.MPMJCD, M.NCONN, M.MXMAPR, M.MELMAT, M.TMAPA, M.MATYP, M.NMA,
                       W.brace.data(), rows, LPU, e);
            }
        }
        if (e != 0) return (void)(IERR = -1);
        if (caps) {
            pg[0] = cap.axial;
            pg[4] = cap.in_plane;
            pg[5] = cap.out_of_plane;
        }
        if (plastic) pg[8] = w9;
        // Word 15 tells which rule filled the section, and so how words 16 onwards are to be read.
        pg[14] = tag == "API" ? -1.0 : (tag == "DoE" ? -2.0 : (tag == "USR" ? -3.0 : 0.0));
        if (tag != "USR") {
            pg[15] = code_number(cls.code);
            pg[16] = cls.gap;
            // Turns the angle from the chord's normal into degrees from the chord: 30 degrees off
            // the normal becomes 60.
            pg[17] = 90.0 - phi * 180.0 / kPi5Sp;
            prev = cls.code;
        }
    }
    if (tag == "USR" && found < W.nb)
        section_error_lines(LPU, "JNTGEO", {"USER-JOINT data missing         ", "leaving JNTGEO"}, IERR);
}

// Uses five consecutive materials per brace and moves LAST past them: with LAST = 40, material 41
// is the spring, 42 the axial, 43 the in-plane and 44 the out-of-plane curve, 45 a straight line,
// and LAST becomes 45.
void BRCCRV(int J, const JointModel& M, const JointWork& W, int IELFST, double D, int& LAST, int LPU,
            int& IERR) {
    double p1 = 0.0, p2 = 0.0;
    surface_pair(M, J, p1, p2);
    const double r = p1 / p2;
    for (int k = 0; k < W.nb; ++k) {
        const int E = IELFST + k, L = LAST;
        // Tested before anything is written for this brace, so the tables are not overrun.
        if (L + 5 > M.NMA) {
            unit_write(LPU, "");
            unit_write(LPU, "  *** ERROR IN BRCCRV ***");
            unit_write(LPU, "      More joint materials than reserved: " + std::to_string(M.NMA - M.M0));
            return (void)(IERR = -1);
        }
        // the joint material's yield stress (word 3; word 4 is its density)
        const double sigma = JointModel::col(M.TMAPA, M.MXMAPR, M.MELMAT[E - 1])[2];
        const double* cap = JointModel::col(M.TGEPA, M.MXGEPR, M.MELGEO[E - 1]);
        // Strength times the section words from JNTGEO gives real forces and moments, scaled to
        // the bounding surface by p2.
        const double fa = sigma * cap[0] * p2, fi = sigma * cap[4] * p2, fo = sigma * cap[5] * p2;
        for (int m = L + 1; m <= L + 5; ++m) {
            double* row = JointModel::col(M.TMAPA, M.MXMAPR, m);
            std::fill(row, row + M.MXMAPR, 0.0);
            M.MATYP[m - 1] = m == L + 1 ? 3 : 2;
        }
        double* spring = JointModel::col(M.TMAPA, M.MXMAPR, L + 1);
        // Component 1 is axial and components 5 and 6 are in-plane and out-of-plane bending; the
        // three between share the straight line.
        const int comp[6] = {L + 2, L + 5, L + 5, L + 5, L + 3, L + 4};
        for (int c = 0; c < 6; ++c) spring[c] = comp[c];
        spring[9] = sigma;
        // Has to come after sigma is read through MELMAT: from here on the element's material is
        // the spring, whose word 3 is a material number and not a yield stress.
        M.MELMAT[E - 1] = L + 1;
        // the four knee ratios given as 0 take their defaults
        Jnt_StdCurve(JointModel::col(M.TMAPA, M.MXMAPR, L + 2), D, fa, r, 0.0, 0.0, 0.0, 0.0);
        // The bending curves work on rotations, so 1.0 takes the place of the chord diameter as
        // their deformation scale.
        Jnt_StdCurve(JointModel::col(M.TMAPA, M.MXMAPR, L + 3), 1.0, fi, r, 0.0, 0.0, 0.0, 0.0);
        Jnt_StdCurve(JointModel::col(M.TMAPA, M.MXMAPR, L + 4), 1.0, fo, r, 0.0, 0.0, 0.0, 0.0);
        double* lin = JointModel::col(M.TMAPA, M.MXMAPR, L + 5);
        // The line runs through (-a, -1) and (a, 1), so it reaches the axial capacity at a
        // deformation of D / 1000.
        const double a = fa * 1000.0 / D;
        lin[0] = 2.0;
        lin[7] = 2.0;
        lin[8] = -a;
        lin[9] = -1.0;
        lin[10] = a;
        lin[11] = 1.0;
        LAST = L + 5;
    }
}

// Gives each joint element the spring material that JNTBMT finds for its brace. It creates no
// materials, so unlike BRCCRV it has no LAST to move on.
void JNTSPR(int J, const JointModel& M, const JointWork& W, int IELFST, double SIGMA, int LPU, int& IERR) {
    const double* rows = M.USJOIN + 100LL * (J - 1);
    for (int k = 1; k <= W.nb; ++k) {
        auto bad = [&] {
            section_error_lines(LPU, "JNTSPR", {"Illegal definition of BRACE spring model", "LEAVING JNTSPR"},
                                IERR);
        };
        // The model word is read from the row at the brace's position in the joint, not by
        // matching brace numbers as JNTGEO does.
        if (std::lround(rows[ju::kRowWords * (k - 1) + ju::kModel]) != 3) return bad();
        int e = 0;
        const int m = JNTBMT(k, W.nb, rows, W.brace.data(), LPU, e);
        if (e != 0) return (void)(IERR = -1);
        // The material must be of type 3, the type BRCCRV gives its springs. The test on m comes
        // first because m is used as an index.
        if (m < 1 || M.MATYP[m - 1] != 3) return bad();
        M.MELMAT[IELFST + k - 2] = m;
        // Word 10 is where BRCCRV also stores the strength of its springs.
        JointModel::col(M.TMAPA, M.MXMAPR, m)[9] = SIGMA;
    }
}

} // namespace zerin
