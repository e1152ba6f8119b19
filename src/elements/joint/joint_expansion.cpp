/*
 * Expands each tubular joint of the frame model: every brace at a chord node gets an extra node
 * near the chord surface and a short joint element between the two. JNTEXP drives this for tables
 * whose tails are already reserved for the new entries. JNUPDA first fills node lists, numbers and
 * geometry for all joints, then a loop per joint collects the braces, computes surface points,
 * reconnects the braces and assigns materials and sections. The steps share JointModel's pointers
 * into the work arrays and a JointWork per joint, and they must agree on brace order because new
 * numbers are handed out by position.
 */
#include "elements/joint/joint_expansion.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/transformations.hpp"
#include "elements/joint/joint_element_sections.hpp"
#include "elements/joint/joint_tables.hpp"
#include "elements/section/section_geometry.hpp"
#include "elements/spring/spring_checks.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "records/spring_types.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

using Vec = std::array<double, 3>;

void error_return(int LPU, const char* FROM, const char* LEAVING) {
    unit_write_lines(LPU, {std::string("      ERROR RETURN FROM ") + FROM,
                           std::string("      LEAVING ") + LEAVING, "", "", ""});
}
// MPMNPC holds 1-based positions in MNPC. With MPMNPC = 9 for an element, its two nodes are words
// 9 and 10, which are indices 8 and 9 here and in second_node.
int first_node(const JointModel& M, int IEL) {
    return M.MNPC[M.MPMNPC[IEL - 1] - 1];
}
int second_node(const JointModel& M, int IEL) {
    return M.MNPC[M.MPMNPC[IEL - 1]];
}
Vec coords(const JointModel& M, int N) {
    const double* x = M.TCOORD + 3LL * (N - 1);
    return {x[0], x[1], x[2]};
}
// Each node owns MXELNP slots. JNUPDA reads a list up to its first zero or up to the full width,
// whichever comes first.
std::int32_t* node_list(const JointModel& M, int N) {
    return M.MELNP + std::int64_t{M.MXELNP} * (N - 1);
}
// T*v (IOP 1) or T^T*v (IOP 2) of one 3-vector
Vec turn(const std::array<double, 9>& T, Vec v, int IOP) {
    int e = 0; // one vector of three: VECTRN's dimension check cannot fail
    VECTRN(v.data(), T.data(), 3, IOP, 0, e);
    return v;
}

// Any code not listed falls to "API", so a new rule code needs its own case here, and the tag
// tests in JNTEXP must be checked for it too.
const char* rule_tag(int RULE) {
    switch (RULE) {
    case -2:
        return "DoE";
    case -3:
        return "USR";
    case -4:
        return "ISO";
    case -5:
        return "BRM";
    case -6:
        return "NOR";
    case -101:
        return "USP";
    default:
        return "API";
    }
}

} // namespace

// Works in 1-based numbers for elements E and nodes P, while g counts the geometries already used,
// so the new one is g + 1. JNMNPC and JNTEXP later count E and P through the joints in the same
// order. MNPC itself is not changed here, so a brace running between two joints is still found at
// its chord node by both.
void JNUPDA(JointModel& M, int LPU, int& IERR) {
    int E = M.E0, P = M.N0 + 1, g = M.G0;
    for (int j = 1; j <= M.NJOINT; ++j) {
        const int U = M.da(j, 1), S1 = M.da(j, 2), S2 = M.da(j, 3);
        std::int32_t* list = node_list(M, U);
        std::vector<int> braces;
        // The braces are collected before the list is overwritten below. What remains after
        // leaving out the two chord elements counts as a brace.
        for (int i = 0; i < M.MXELNP && list[i] != 0; ++i)
            if (list[i] != S1 && list[i] != S2) braces.push_back(list[i]);
        const int nb = static_cast<int>(braces.size());
        ZERIN_REQUIRE(nb <= kMaxJointBraces && nb + 2 <= M.MXELNP, "joint with more braces than counted");
        std::int32_t* groups = M.MSCRA + M.NEL + 100LL * (j - 1);
        std::fill(groups, groups + 100, 0);
        list[0] = S1;
        list[1] = S2;
        for (int k = 1; k <= nb; ++k, ++E, ++P, ++g) {
            const int B = braces[static_cast<std::size_t>(k - 1)];
            // The group table has 100 words per joint: words 1 to 10 hold member counts, and
            // member m of group g sits in word g + 10*m. Each brace forms its own group here, so
            // brace 3 gives word 3 = 1 and word 13 = its element number.
            groups[k - 1] = 1;
            groups[10 + k - 1] = B;
            list[1 + k] = E;
            // Sets the start of the next element's nodes, so the chain relies on the entry for the
            // first joint element being right beforehand. The eccentricity writes below use these
            // positions.
            M.MPMNPC[E] = M.MPMNPC[E - 1] + 2;
            std::int32_t* plist = node_list(M, P);
            std::fill(plist, plist + M.MXELNP, 0);
            plist[0] = B;
            plist[1] = E;
            M.MNELNP[P - 1] = 2;
            // Keeps brace to joint element in the first NEL words of the scratch array, where
            // SHJMAP looks it up.
            M.MSCRA[B - 1] = E;
            const int pos = M.MPMNPC[B - 1];
            const int e = M.MNPC[pos - 1] == U ? 1 : (M.MNPC[pos] == U ? 2 : 0);
            if (e == 0) {
                unit_write_lines(LPU, {"", "****        ERROR IN JNUPDA       *******",
                                       "*ELEM NOD. DO NOT CORR. WITH CHORD NODE *",
                                       "*Chord number  ( intno ) : " + ed::I(U, 9),
                                       "*Brace node 1  ( intno ) : " + ed::I(M.MNPC[pos - 1], 9),
                                       "*Brace node 2  ( intno ) : " + ed::I(M.MNPC[pos], 9)});
                --IERR;
                return;
            }
            // The offset at the chord end moves to the first node of the joint element, the chord
            // node; its second node gets none. The brace's own entry is negated rather than
            // zeroed, because CHCKEC still needs the offset for the geometry and takes the
            // absolute value. ECCCLR zeroes what is left negative at the end.
            std::int32_t& ecc = M.MELECC[pos - 1 + e - 1];
            M.MELECC[M.MPMNPC[E - 1] - 1] = ecc;
            M.MELECC[M.MPMNPC[E - 1]] = 0;
            ecc = -ecc;
            // the joint element's number: ten times the brace's number plus the brace end
            const int ext = M.MELEX[B - 1];
            // Ten times the limit plus 2 is 2147483642, which still fits a 32-bit integer.
            if (ext < 0 || ext > 214748364) {
                unit_write_lines(
                    LPU, {"", "****        ERROR IN JNUPDA       *******",
                          "*Brace number unfit for a joint element number ( extno ) : " + ed::I(ext, 11)});
                --IERR;
                return;
            }
            // Brace 123 attached by its second end gives -1232. The end digit keeps the two joint
            // elements of a brace with a joint at both ends apart.
            M.MELEX[E - 1] = -(10 * ext + e);
            const int bgeo = M.MELGEO[B - 1];
            // A brace geometry of type above 1 keeps the brace's local system. Otherwise the
            // element takes the joint's own system L0 + j, whose vector JNTZLC fills along the
            // chord.
            M.MELLOC[E - 1] = M.MGETYP[bgeo - 1] > 1 ? M.MELLOC[B - 1] : M.L0 + j;
            M.MELHIN[3LL * (E - 1)] = 0;
            M.MELHIN[3LL * (E - 1) + 1] = 0;
            M.MELHIN[3LL * (E - 1) + 2] = 1;
            const double* from = JointModel::col(M.TCRGEO, M.MXGEPR, bgeo);
            // Each joint element gets its own copy of the brace's row, so a change to the joint
            // section leaves the brace's geometry alone.
            std::copy(from, from + M.MXGEPR, JointModel::col(M.TCRGEO, M.MXGEPR, g + 1));
            M.MELGEO[E - 1] = g + 1;
        }
        int geo = M.da(j, 4);
        // A joint without a chord geometry of its own takes that of its first chord element. The
        // choice is stored back so that later readers of the joint data see it.
        if (geo < 1) {
            geo = M.MELGEO[S1 - 1];
            M.da(j, 4) = geo;
        }
        const int type = M.MGETYP[geo - 1];
        const double* dim = JointModel::col(M.TCRGEO, M.MXGEPR, geo);
        const double size = GEODIM(dim, type);
        if (size < 0.0) {
            unit_write_lines(LPU, {"", "****        ERROR IN JNUPDA       *******",
                                   "*Illegal \"Chord\" geometry for JOINT " + ed::I(j, 4)});
            --IERR;
            return;
        }
        // The diameter is stored 1.2 times too large on purpose: the first COOSHE pass in JNTEXP
        // uses it to place the new nodes outside the chord surface, and JNTEXP divides it back
        // afterwards.
        M.TSCRA[j - 1] = static_cast<double>(1.2f) * size;
        M.TSCRA[M.NJOINT + j - 1] = type == 1 ? dim[2] : M.TSCRA[j - 1] / 20.0;
    }
    // Has to wait until all joints are through, since it needs the complete brace to joint element
    // map.
    if (M.NSHELL > 0) SHJMAP(M);
    JNTZLC(M);
}

// For a shell whose entry in MCHELM is the joint's chord node, flags the joint in the scratch
// words behind the group tables and replaces the braces listed for the shell by their joint
// elements. Without shell arrays it does nothing.
void SHJMAP(JointModel& M) {
    if (M.MCHELM == nullptr || M.MSHEBR == nullptr) return;
    for (int j = 1; j <= M.NJOINT; ++j)
        for (int i = 1; i <= M.NSHELL; ++i) {
            if (M.MCHELM[i - 1] != M.da(j, 1)) continue;
            M.MSCRA[M.NEL + 100LL * M.NJOINT + j - 1] = 1;
            // Row i of a table stored by columns, NSHELL rows high, with the same count and member
            // layout as the joint groups: group 3, member 2 is column 23.
            auto col = [&](int c) -> std::int32_t& {
                return M.MSHEBR[std::int64_t{c - 1} * M.NSHELL + i - 1];
            };
            for (int g = 1; g <= 10; ++g)
                for (int m = 1; m <= col(g) && g + 10 * m <= 100; ++m) {
                    std::int32_t& b = col(g + 10 * m);
                    if (b >= 1 && M.MSCRA[b - 1] >= 1) b = M.MSCRA[b - 1];
                }
        }
}

// The vector runs from the chord node to the far end of the first chord element. It is taken from
// plain node coordinates without eccentricities and is not scaled to unit length.
void JNTZLC(JointModel& M) {
    for (int j = 1; j <= M.NJOINT; ++j) {
        const int U = M.da(j, 1), S1 = M.da(j, 2);
        const int other = second_node(M, S1) != U ? second_node(M, S1) : first_node(M, S1);
        const Vec a = coords(M, other), u = coords(M, U);
        double* z = M.ZLOC + 3LL * (M.L0 + j - 1);
        for (int c = 0; c < 3; ++c) z[c] = a[static_cast<std::size_t>(c)] - u[static_cast<std::size_t>(c)];
    }
}

// Flattens the groups into the brace list of W, group by group, with the far node of each brace.
// NCURVE counts the non-empty groups. LD is the distance between columns, so the same code reads a
// joint's packed table (LD = 1) or one row of a table stored by columns.
void CSHTOP(const std::int32_t* GROUPS, int LD, int NODE, const JointModel& M, JointWork& W, int& NCURVE,
            int LPU, int& IERR) {
    auto col = [&](int c) { return GROUPS[std::int64_t{c - 1} * LD]; };
    NCURVE = 0;
    W.nb = 0;
    for (int g = 1; g <= 10; ++g) {
        if (col(g) == 0) continue;
        ++NCURVE;
        for (int m = 1; m <= col(g) && g + 10 * m <= 100; ++m) {
            const int B = col(g + 10 * m);
            const int n1 = first_node(M, B), n2 = second_node(M, B);
            if (n1 != NODE && n2 != NODE) {
                error_in(LPU, "CSHTOP");
                unit_write_lines(LPU, {"      BRACE-ELEMENT NOT CONNECTED TO ACTUAL CHORD-NODE  ",
                                       std::string("     CHORD-NODE  = ") + ed::I(NODE, 6),
                                       std::string("     BRACE ELEM  = ") + ed::I(B, 6),
                                       std::string("     BRACE END 1 = ") + ed::I(n1, 6),
                                       std::string("     BRACE END 2 = ") + ed::I(n2, 6)});
                IERR = -1;
                return;
            }
            ZERIN_REQUIRE(W.nb < kMaxJointBraces, "more than ten braces at a joint");
            W.brace[static_cast<std::size_t>(W.nb)] = B;
            W.far[static_cast<std::size_t>(W.nb)] = n1 == NODE ? n2 : n1;
            ++W.nb;
        }
    }
}

// Adds the element's end offsets to P1 (the end at NODE) and P2 (the far end), whichever way round
// the element is connected. Both points must hold the node coordinates on entry, because the
// offsets are added to them.
void CHCKEC(int IEL, int NODE, int FAR, double* P1, double* P2, bool CLEAR, const JointModel& M, int LPU,
            int& IERR) {
    const int pos = M.MPMNPC[IEL - 1];
    const int n1 = M.MNPC[pos - 1];
    if (n1 != NODE && n1 != FAR) {
        error_in(LPU, "CHCKEC");
        unit_write_lines(LPU, {"      ACUAL ELEMENT HAS ILLEGAL NODE NUMBERS  ",
                               std::string("     ELEMENT NO. = ") + ed::I(IEL, 6),
                               std::string("     NODE 1      = ") + ed::I(n1, 6),
                               std::string("     NODE 2      = ") + ed::I(M.MNPC[pos], 6),
                               "      LEAVING CHCKEC"});
        IERR = -1;
        return;
    }
    for (int i = 0; i < 2; ++i) {
        std::int32_t& entry = M.MELECC[pos - 1 + i];
        // JNUPDA marks moved offsets with a minus sign, so only the magnitude is the 1-based row
        // in ECC. Zero means no offset and leaves ECC unread, which matters because that pointer
        // may be null.
        const int ecc = std::abs(entry);
        const bool at_node = M.MNPC[pos - 1 + i] == NODE;
        if (ecc != 0) {
            double* p = at_node ? P1 : P2;
            const double* off = M.ECC + 9LL * (ecc - 1);
            for (int c = 0; c < 3; ++c) p[c] += off[c];
        }
        // Only the entry at the chord node is cleared, and only after its offset has been added;
        // an offset at the far end stays with the brace.
        if (CLEAR && at_node) entry = 0;
    }
}

namespace {

// Geometry of brace K of W at joint node U on the chord element S1 (far end C), the chord radius in
// W.R: its angle, its point on the chord surface (global and in the joint's triad, the triad taken
// from brace 0). 1 when the brace is kept; 0 when its slope to the chord is below TAU (its angle is
// stored, nothing else); -1 after the error lines of NAME.
int brace_geometry(const JointModel& M, JointWork& W, int K, int U, int S1, int C, float TAU, bool CLEAR,
                   const char* NAME, int LPU) {
    const std::size_t kk = static_cast<std::size_t>(K);
    const int B = W.brace[kk], F = W.far[kk];
    Vec b0 = coords(M, U), o = b0, c = coords(M, C), f = coords(M, F);
    int e = 0;
    CHCKEC(B, U, F, b0.data(), f.data(), CLEAR, M, LPU, e);
    // The chord element keeps its eccentricity, hence no clearing here whatever CLEAR says.
    if (e == 0) CHCKEC(S1, U, C, o.data(), c.data(), false, M, LPU, e);
    if (e != 0) {
        error_in(LPU, NAME);
        unit_write_lines(LPU, {"      ERROR RETURN FROM CHCKEC", std::string("      LEAVING ") + NAME});
        return -1;
    }
    // The origin moves to the chord end including its offset, so the triad and the surface height
    // R are measured from the actual chord axis.
    for (int i = 0; i < 3; ++i) c[i] -= o[i], b0[i] -= o[i], f[i] -= o[i];
    std::array<double, 9> T{};
    const Vec zero{};
    NODTRA(zero.data(), c.data(), f.data(), T.data(), 0, LPU, e);
    if (e != 0) {
        error_in(LPU, NAME);
        unit_write_lines(LPU, {"      ERROR RETURN FROM NODTRA", std::string("      LEAVING ") + NAME});
        return -1;
    }
    c = turn(T, c, 1);
    b0 = turn(T, b0, 1);
    f = turn(T, f, 1);
    // Must come before the slope test can return: W.local of every later brace is expressed in
    // this triad, even when brace 0 itself is dropped.
    if (K == 0) W.T = T;
    const double half_pi = static_cast<double>(1.570796012878418f);
    const Vec d{f[0] - b0[0], f[1] - b0[1], f[2] - b0[2]};
    const double cd = c[0] * d[0] + c[1] * d[1] + c[2] * d[2];
    const double lc = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    const double ld = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The angle is measured from the normal to the chord: a perpendicular brace gives about 0 and
    // one at 60 degrees to the chord gives 1.047 - 1.571 = -0.524. The clamp keeps rounding from
    // pushing the cosine past 1, where acos returns NaN.
    W.angle[kk] = std::acos(std::clamp(cd / (lc * ld), -1.0, 1.0)) - half_pi;
    double x0 = 0.0;
    // A brace with almost no run along the chord has no finite slope, so the division is skipped
    // and x0 stays 0.
    if (std::abs(d[0]) >= static_cast<double>(1.0e-5f) * W.R) {
        const double s = d[2] / d[0];
        if (std::abs(s) < static_cast<double>(TAU)) return 0;
        // Solves for x where the brace line reaches height R. With R = 0.5, slope 0.5 and a start
        // at x = 0, z = 0.1, x0 = (0.5 - 0.1) / 0.5 = 0.8.
        x0 = (W.R - (b0[2] - s * b0[0])) / s;
    }
    const Vec g = turn(T, {x0, 0.0, W.R}, 2);
    for (int i = 0; i < 3; ++i) W.point[kk][static_cast<std::size_t>(i)] = g[i] + o[i];
    W.local[kk] = turn(W.T, g, 1);
    return 1;
}

// Chord radius of joint J: its diameter TSCRA(J), taken with the wall from words 2 and 3 of chord
// element S1's section row in SECTIONS when not known yet (negative).
double chord_radius(const JointModel& M, int J, int S1, const double* SECTIONS) {
    double& dc = M.TSCRA[J - 1];
    if (dc < 0.0) {
        const double* p = SECTIONS + std::int64_t{M.MXGEPR} * (M.MELGEO[S1 - 1] - 1);
        dc = p[1];
        M.TSCRA[M.NJOINT + J - 1] = p[2];
    }
    return dc / 2.0;
}

// The chord's far node C of joint node U on chord element S1; 0 after the error lines of NAME when
// the chord element does not hold U.
int chord_far_end(const JointModel& M, int U, int S1, const char* NAME, int LPU) {
    const int n1 = first_node(M, S1), n2 = second_node(M, S1);
    if (U == n1 || U == n2) return U == n1 ? n2 : n1;
    error_in(LPU, NAME);
    unit_write_lines(LPU, {"      CHORD-ELEMENT NOT CONNECTED TO ACTUAL CHORD-NODE  ",
                           std::string("     CHORD-NODE  = ") + ed::I(U, 6),
                           std::string("     CHORD END 1 = ") + ed::I(n1, 6),
                           std::string("     CHORD END 2 = ") + ed::I(n2, 6)});
    return 0;
}

} // namespace

// Fills points, local points and angles for all braces in W, which CSHTOP must have set up. FIRST
// = true leaves the eccentricity entries in place for another pass; false clears them at the chord
// node. No brace is ever dropped: a slope below TAU ends in an error, so W.nb keeps matching the
// reserved numbers.
void COOSHE(int J, const JointModel& M, JointWork& W, float TAU, bool FIRST, int LPU, int& IERR) {
    const int U = M.da(J, 1), S1 = M.da(J, 2);
    W.R = chord_radius(M, J, S1, M.TGEPA);
    const int C = chord_far_end(M, U, S1, "COOSHE", LPU);
    if (C == 0) return (void)(IERR = -1);
    for (int k = 0; k < W.nb; ++k) {
        const int kept = brace_geometry(M, W, k, U, S1, C, TAU, !FIRST, "COOSHE", LPU);
        if (kept < 0) return (void)(IERR = -1);
        if (kept == 0) {
            const int B = W.brace[static_cast<std::size_t>(k)];
            error_in(LPU, "COOSHE");
            unit_write_lines(LPU, {"      The angle of inclination of actual brace is too small",
                                   std::string("     Chord node   = ") + ed::I(M.MNPEX[U - 1], 6),
                                   std::string("     Brace number = ") + ed::I(M.MELEX[B - 1], 6)});
            IERR = -1;
            return;
        }
    }
}

// Unlike COOSHE, takes an unknown chord diameter from TCRGEO, never clears eccentricities and
// drops braces that are too flat instead of failing.
void ProFat_CooShe(int J, const JointModel& M, JointWork& W, float TAU, int LPU, int& IERR) {
    const int U = M.da(J, 1), S1 = M.da(J, 2);
    W.R = chord_radius(M, J, S1, M.TCRGEO);
    const int C = chord_far_end(M, U, S1, "ProFat_CooShe", LPU);
    if (C == 0) return (void)(IERR = -1);
    int kept = 0;
    for (int k = 0; k < W.nb; ++k) {
        const int r = brace_geometry(M, W, k, U, S1, C, TAU, false, "ProFat_CooShe", LPU);
        if (r < 0) return (void)(IERR = -1);
        if (r == 0) continue; // runs almost along the chord: dropped, its angle kept at its position
        // The list closes up in place, which works because the target never runs ahead of the
        // source. Only brace and far node move; points, local points and angles keep the index of
        // the original position.
        const std::size_t to = static_cast<std::size_t>(kept++), from = static_cast<std::size_t>(k);
        W.brace[to] = W.brace[from];
        W.far[to] = W.far[from];
    }
    W.nb = kept;
}

// Brace k of W gets node NEWNODE + k, the same pairing JNTEXP uses when it calls JNMNPC.
void ADDCOO(int NEWNODE, const JointWork& W, double* TCOORD) {
    for (int k = 0; k < W.nb; ++k)
        std::copy(W.point[static_cast<std::size_t>(k)].begin(), W.point[static_cast<std::size_t>(k)].end(),
                  TCOORD + 3LL * (NEWNODE + k - 1));
}

// Connects joint element E from chord node U to new node P and moves the brace's end from U to P.
// It may run only once the brace geometry is finished, because CSHTOP and CHCKEC look for the
// brace at U. The negative external number marks P as generated.
void JNMNPC(int E, int P, int U, int BRACE, JointModel& M, int LPU, int& IERR) {
    M.MPMNPC[E] = M.MPMNPC[E - 1] + 2;
    M.MNPC[M.MPMNPC[E - 1] - 1] = U;
    M.MNPC[M.MPMNPC[E - 1]] = P;
    std::int32_t* b = M.MNPC + M.MPMNPC[BRACE - 1] - 1;
    if (b[0] == U) {
        b[0] = P;
    } else if (b[1] == U) {
        b[1] = P;
    } else {
        error_in(LPU, "JNMNPC");
        unit_write_lines(LPU, {"      BRACE IS NOT CONNECTED TO ACTUAL CHORD-NODE ",
                               std::string("     CHORD NODE  = ") + ed::I(U, 6),
                               std::string("     BRACE END 1 = ") + ed::I(b[0], 6),
                               std::string("     BRACE END 2 = ") + ed::I(b[1], 6), "      LEAVING JNMNPC"});
        --IERR;
        return;
    }
    M.MNPEX[P - 1] = -P;
}

// The joint material is a copy of the first chord element's, except that the THAPA row comes from
// the joint's own HAPJNT data. Of the FRACPA row four words are copied, the fifth is zeroed and
// the rest stay untouched. All NB joint elements share the one material.
void JNTMAT(int J, int MAT, int IELFST, int NB, JointModel& M) {
    const int chord_mat = M.MELMAT[M.da(J, 2) - 1];
    M.MATYP[MAT - 1] = M.MATYP[chord_mat - 1];
    const double* from = JointModel::col(M.TMAPA, M.MXMAPR, chord_mat);
    std::copy(from, from + M.MXMAPR, JointModel::col(M.TMAPA, M.MXMAPR, MAT));
    const double* h = M.HAPJNT + std::int64_t{M.MXHAPR} * (J - 1);
    std::copy(h, h + M.MXHAPR, JointModel::col(M.THAPA, M.MXHAPR, MAT));
    const double* fr = JointModel::col(M.FRACPA, 8, chord_mat);
    double* to = JointModel::col(M.FRACPA, 8, MAT);
    std::copy(fr, fr + 4, to);
    to[4] = 0.0;
    for (int k = 0; k < NB; ++k) M.MELMAT[IELFST + k - 1] = MAT;
}

void ECCCLR(std::int32_t* MELECC, int N) {
    for (int i = 0; i < N; ++i)
        if (MELECC[i] < 0) MELECC[i] = 0;
}

void Spr2Soil00(int FIRST, int LAST, const JointModel& M, int LPU, int& IERR) {
    if (Spr2SoilAll(FIRST, LAST, M.MATYP, M.TMAPA, M.MXMAPR, LPU) != 0) {
        error_in(LPU, "Spr2Soil00");
        IERR = -1;
    }
}

// On entry the counts NNP, NEL, NGE and NMA already include the new entries. LAST is set only when
// all joints went through; on an earlier error return it keeps the caller's value.
void JNTEXP(JointModel& M, int& LAST, int LPU, int& IERR) {
    int nbt = 0;
    // The two chord elements at the node are not braces, so a node with five elements contributes
    // three.
    for (int j = 1; j <= M.NJOINT; ++j) nbt += M.MNELNP[M.da(j, 1) - 1] - 2;
    M.N0 = M.NNP - nbt - M.NSURNP;
    // New entries sit at the tail of each table, but ahead of surface nodes and shells. With NEL =
    // 20, three braces and no shells, E0 = 18 and the joint elements are 18 to 20.
    M.E0 = M.NEL - nbt - M.NSHELL + 1;
    M.G0 = M.NGE - nbt;
    M.M0 = M.NMA - M.NMAPRJ * M.NJOINT;
    const int connectivity = M.MPMNPC[M.E0 - 1] - 1; // before the expansion
    // A null FROM leaves out the error return lines. An error code already set in IERR is kept.
    auto failed = [&](const char* FROM) {
        error_in(LPU, "JNTEXP");
        if (FROM != nullptr) error_return(LPU, FROM, "JNTEXP");
        if (IERR == 0) IERR = -1;
    };
    int e = 0;
    JNUPDA(M, LPU, e);
    if (e != 0) return (void)(IERR += e, failed("JNUPDA"));
    // Generated materials and geometries get negative external numbers.
    for (int m = M.M0 + 1; m <= M.NMA; ++m) M.MEXMAT[m - 1] = -m;
    for (int g = M.G0 + 1; g <= M.NGE; ++g) M.MEXGEO[g - 1] = -g;
    int counter = M.M0, E = M.E0, P = M.N0 + 1, iconn = 0;
    bool spring_curves = false;
    for (int j = 1; j <= M.NJOINT; ++j) {
        JointWork W;
        const int f = M.MJNTFORM[j - 1], U = M.da(j, 1), rule = M.da(j, 5);
        int ncurve = 0;
        CSHTOP(M.MSCRA + M.NEL + 100LL * (j - 1), 1, U, M, W, ncurve, LPU, e);
        if (e != 0) return failed("CSHTOP");
        // These are slopes: 0.268 is the tangent of about 15 degrees, and 0.1, for user
        // capacities, of about 5.7 degrees.
        const float tau = rule == -3 ? 0.1f : 0.268f;
        COOSHE(j, M, W, tau, true, LPU, e);
        if (e != 0) return failed("COOSHE");
        ADDCOO(P, W, M.TCOORD);
        // Divides by the same float constant JNUPDA multiplied with, so the diameter comes back to
        // within double rounding; a double 1.2 would leave a relative error of about 4e-8.
        M.TSCRA[j - 1] /= static_cast<double>(1.2f);
        // The second pass gives W the points and angles on the true surface for the sections and
        // gaps, while the nodes stay where the first pass put them. It also clears the brace
        // offsets, so it has to be the last pass.
        COOSHE(j, M, W, tau, false, LPU, e);
        if (e != 0) return failed("COOSHE");
        for (int k = 0; k < W.nb; ++k) {
            JNMNPC(E + k, P + k, U, W.brace[static_cast<std::size_t>(k)], M, LPU, e);
            if (e != 0) return failed("JNMNPC");
        }
        if (counter + 1 > M.NMA) {
            error_in(LPU, "JNTEXP");
            unit_write(LPU, "      More joint materials than reserved: " + ed::I(M.NMA - M.M0, 6));
            return (void)(IERR = -1);
        }
        const int joint_material = ++counter;
        JNTMAT(j, joint_material, E, W.nb, M);
        W.tag = rule_tag(rule);
        if (((W.tag == "ISO" || W.tag == "BRM") && f <= 0) || (W.tag == "NOR" && f != 3)) {
            error_in(LPU, "JNTEXP");
            unit_write(LPU, "Illegal Jnt_Form = " + ed::I(f, 3) + " for Joint Rule: " + W.tag);
            return (void)(IERR = -1);
        }
        // the joint springs of formulation 3 take their curves from the MSL and Norsok rules or from
        // the user's capacities or spring materials; the other rules build none, and their springs
        // would reach the curve checks empty
        const bool spring_curves3 = W.tag == "ISO" || W.tag == "NOR" || W.tag == "USR" || W.tag == "USP";
        if (f == 3 && !spring_curves3) {
            error_in(LPU, "JNTEXP");
            unit_write_lines(
                LPU, {"Illegal Jnt_Form = " + ed::I(f, 3) + " for Joint Rule: " + W.tag,
                      "      Joint node            : " + ed::I(M.MNPEX[U - 1], 8),
                      "      Capacity rule code    : " + ed::I(rule, 8),
                      "      This capacity rule has no joint-spring curves in Jnt_Form 3: joint springs take",
                      "      their curves from the rules -4 (MSL), -6 (Norsok N-004), -3 (USER) or -101 "
                      "(UserSpri)"});
            return (void)(IERR = -1);
        }
        JNT_Ini_00(j, M, W, iconn, E, counter, LPU, e);
        if (e != 0) return failed(nullptr);
        const double D = M.TSCRA[j - 1], T = M.TSCRA[M.NJOINT + j - 1];
        // the joint material's strength, its yield stress (word 3; word 4 is its density, which would
        // make the capacities per unit strength proportional to fy over the density); the spring rows
        // of formulation 3 follow it in the counter
        const double sigma = JointModel::col(M.TMAPA, M.MXMAPR, joint_material)[2];
        JNTGEO(j, M, W, E, sigma, D, T, LPU, e);
        if (e != 0) return failed("JNTGEO");
        // Rule -101 outside formulation 3 gets its brace materials from JNTSPR and leaves MELMOD
        // alone here. All other cases set MELMOD to the formulation less one, so formulation 3
        // gives 2.
        if (f == 3 || rule != -101) {
            if (f == 1 && W.tag != "ISO") BRCCRV(j, M, W, E, D, counter, LPU, e);
            if (e != 0) return failed(nullptr);
            for (int k = 0; k < W.nb; ++k) M.MELMOD[E + k - 1] = f - 1;
        } else {
            JNTSPR(j, M, W, E, sigma, LPU, e);
            if (e != 0) return failed(nullptr);
        }
        if (f == 2) spring_curves = true;
        E += W.nb;
        P += W.nb;
    }
    // The new elements start out as beams before SPRTYP receives their types for update along with
    // their materials. The views begin at E0, so index 1 is the first joint element.
    for (int k = 0; k < nbt; ++k) {
        M.MELTYP[M.E0 + k - 1] = kBeamType;
        M.MELIMP[M.E0 + k - 1] = 0;
    }
    // Limited to the words before the first joint element, so the eccentricities JNUPDA gave the
    // joint elements are not touched.
    ECCCLR(M.MELECC, connectivity);
    SPRTYP(0, 0, Ref1<std::int32_t>(M.MELTYP + M.E0 - 1, nbt, "MELTYP"),
           Ref1<const std::int32_t>(M.MELMAT + M.E0 - 1, nbt, "MELMAT"),
           Ref1<const std::int32_t>(M.MATYP, M.NMA, "MATYP"),
           Ref1<std::int32_t>(M.MELMOD + M.E0 - 1, nbt, "MELMOD"), nbt);
    LAST = counter;
    // the curve materials of every joint of formulation 2 get their hardening records
    if (spring_curves) {
        // The range covers every material added by the expansion, also those of joints with
        // another formulation.
        Spr2Soil00(M.M0 + 1, counter, M, LPU, e);
        if (e != 0) return failed(nullptr);
    }
}

// Fills the part of the model that needs no joint tables. The pointers refer to the work arrays
// themselves, so what the expansion writes through them lands directly in the model. The shell
// arrays are fetched only when there are shells.
void joint_model_of(ModelPhase& M, JointModel& J) {
    J.NEL = M.geti(key::NEL);
    J.NNP = M.geti(key::NNP);
    J.NJOINT = M.NJOINT;
    J.NSHELL = M.NSHELL;
    J.NSURNP = M.geti(key::NSURNP);
    J.MXELNP = SIZCTL.MXELNP;
    J.MXGEPR = MAXDIM.MXGEPR;
    J.MXMAPR = MAXDIM.MXMAPR;
    // the expansion reads and extends each array anywhere up to its booked length
    auto I = [&](const char* N) { return M.ints_all(N); };
    auto R = [&](const char* N) { return M.reals_all(N); };
    for (auto [p, name] : {std::pair{&J.MNPC, "MNPC"},
                           {&J.MPMNPC, "MPMNPC"},
                           {&J.MELEX, "MELEX"},
                           {&J.MELTYP, "MELTYP"},
                           {&J.MELMAT, "MELMAT"},
                           {&J.MELGEO, "MELGEO"},
                           {&J.MELECC, "MELECC"},
                           {&J.MNPEX, "MNPEX"},
                           {&J.MNELNP, "MNELNP"},
                           {&J.MELNP, "MELNP"}})
        *p = I(name);
    for (auto [p, name] :
         {std::pair{&J.TCOORD, "TCOORD"}, {&J.TMAPA, "TMAPA"}, {&J.TGEPA, "TGEPA"}, {&J.TCRGEO, "TCRGEO"}})
        *p = R(name);
    J.ECC = view_head(ar_opt<double>(M.IW, M.RW, "ECC"), ar_len(M.IW, "ECC")); // null when not booked
    if (J.NSHELL >= 1) {
        J.MCHELM = I("MCHELM");
        J.MSHEBR = I("MSHEBR");
    }
}

JointModel joint_model(ModelPhase& M) {
    JointModel J;
    joint_model_of(M, J);
    J.NGE = M.geti(key::NGE);
    J.NMA = M.geti(key::NMA);
    J.MXHAPR = MAXDIM.MXHAPR;
    J.MXZYB = MAXDIM.MXZYB;
    J.NGAPSPEC = M.geti(key::nGapSpec);
    J.NCONN = M.geti(key::nConnect);
    J.NMAPRJ = M.geti(key::NmaPrJnt);
    // With 12 local systems and 3 joints L0 is 9, and the joints own systems 10 to 12.
    J.L0 = SIZCTL.NLC - M.NJOINT; // the joints' local systems are the last ones counted
    ZERIN_REQUIRE(J.L0 >= 0, "fewer local systems than joints");
    // the expansion reads and extends each array anywhere up to its booked length
    auto I = [&](const char* N) { return M.ints_all(N); };
    auto R = [&](const char* N) { return M.reals_all(N); };
    J.MELLOC = I("MELLOC");
    J.MELIMP = I("MELIMP");
    J.MELHIN = I("MELHIN");
    J.MELMOD = I("MELMOD");
    J.MATYP = I("MATYP");
    J.MEXMAT = I("MEXMAT");
    J.MEXGEO = I("MEXGEO");
    J.MGETYP = I("MGETYP");
    J.ZLOC = R("ZLOC");
    J.THAPA = R("THAPA");
    J.FRACPA = R("FRACPA");
    J.TZYB = R("TZYB");
    J.MJNTDA = I("MJNTDA");
    J.MJNTFORM = I("MJNTFORM");
    J.USJOIN = R("USJOIN");
    J.SRSJNT = R("SRSJNT");
    J.HAPJNT = R("HAPJNT");
    J.XDATAJNT = R("XDATAJNT");
    J.MJNGAP =
        view_head(ar_opt<std::int32_t>(M.IW, M.RW, "MJNGAP"), ar_len(M.IW, "MJNGAP")); // null when not booked
    J.MJCD = I("MJCD");
    J.MPMJCD = I("MPMJCD");
    J.MPTJPD = I("MPTJPD");
    J.TJPD = R("TJPD");
    return J;
}

// MSCRA must hold NEL + 100 words per joint, plus one flag per joint when there are shells; TSCRA
// holds diameters and then walls, two words per joint. After a failed expansion JNTLAST is 0.
void JNTEXP_phase(ModelPhase& M) {
    JointModel J = joint_model(M);
    J.MSCRA = M.ints_all("MSCRA");
    J.TSCRA = M.reals_all("TSCRA");
    J.MPTJCR = M.ints_all("MPTJCR");
    J.TJCR = M.reals_all("TJCR");
    int last = 0;
    JNTEXP(J, last, M.LPU, M.IERR);
    M.JNTLAST = last;
}

} // namespace zerin
