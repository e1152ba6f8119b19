// Expansion of the SHELL joints (see the header).
#include "elements/joint/shell_expansion.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "elements/joint/joint_expansion.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

constexpr int kGroups = 10; // group columns of MSHEBR

// Writes text only; the caller sets IERR.
void short_error_return(int LPU, const char* FROM, const char* LEAVING) {
    unit_write_lines(
        LPU, {std::string("      ERROR RETURN FROM ") + FROM, std::string("      LEAVING ") + LEAVING});
}
// Column C (1-based) of row I of an NSHELL-row array.
template <class T> T& cell(T* A, int NSHELL, int I, int C) {
    // Storage is by columns: with NSHELL = 4, row 2 of column 3 is index 9. The 64-bit product
    // keeps large tables from overflowing.
    return A[std::int64_t{C - 1} * NSHELL + I - 1];
}

// Group column C of shell joint I (counts in 1..10, braces at C + 10 m).
I32& group(const ShellModel& S, int I, int C) {
    return cell(S.J.MSHEBR, S.J.NSHELL, I, C);
}

I32* elements_at(const ShellModel& S, int NODE) {
    // One row of MXELNP words per node, with unused words at the end zero.
    return S.J.MELNP + std::int64_t{S.J.MXELNP} * (NODE - 1);
}

int flex_element(const ShellModel& S, int I) {
    // The flexibility elements are the last NSHELL elements of the model: with NEL = 120 and
    // NSHELL = 3, joint 1 has element 118.
    return S.J.NEL - S.J.NSHELL + I;
}

// Groups of joint I in column order: the counts until the first empty column.
int groups_of(const ShellModel& S, int I) {
    // Counting ends at the first zero, so the group columns must be filled without gaps.
    int n = 0;
    while (n < kGroups && group(S, I, n + 1) != 0) ++n;
    return n;
}

void brace_not_connected(int LPU, const char* NAME, int U, int N1, int N2) {
    error_in(LPU, NAME);
    unit_write_lines(LPU, {"      BRACE IS NOT CONNECTED TO ACTUAL CHORD-NODE ",
                           std::string("     CHORD NODE  = ") + ed::I(U, 6),
                           std::string("     BRACE END 1 = ") + ed::I(N1, 6),
                           std::string("     BRACE END 2 = ") + ed::I(N2, 6),
                           std::string("      LEAVING ") + NAME});
}

} // namespace

// Works in two stages per joint. Every element at the joint node that is neither a chord nor in a
// given group first becomes a group of its own; then the element lists of the joint node and of
// the group nodes are rebuilt. The old list has to be read completely before it is cleared,
// because it is the only source here for the ungrouped braces.
void ADDKEY(ShellModel& S, int LPU, int& IERR) {
    const JointModel& M = S.J;
    // Group nodes are the last NSURNP nodes: NNP = 50 and NSURNP = 4 make node 47 the first one.
    // The counter runs on across the joints.
    int p = M.NNP - M.NSURNP; // the group nodes so far
    for (int i = 1; i <= M.NSHELL; ++i) {
        const int U = cell(M.MCHELM, M.NSHELL, i, 1), c1 = cell(M.MCHELM, M.NSHELL, i, 2),
                  c2 = cell(M.MCHELM, M.NSHELL, i, 3);
        std::vector<int> taken{c1, c2};
        for (int g = 1; g <= kGroups; ++g)
            for (int m = 1; m <= group(S, i, g) && g + 10 * m <= 100; ++m)
                taken.push_back(group(S, i, g + 10 * m));
        I32* list = elements_at(S, U);
        for (int k = 0; k < M.MXELNP && list[k] != 0; ++k) {
            const int e = list[k], type = M.MELTYP[e - 1];
            // The type is tested before the search in taken, so chords and grouped braces must be
            // beams too.
            if (type != kBeamType && type != kBeamSpringType) {
                error_in(LPU, "ADDKEY");
                unit_write_lines(LPU, {"", "", "   Error during processing  \"SHELL  \" input ",
                                       "   A non-beam element connected to a SHELL node   ",
                                       "   Input node number (internal no)       : " + ed::I(U, 10)});
                IERR = -1;
                return;
            }
            if (std::find(taken.begin(), taken.end(), e) != taken.end()) continue;
            // The new group goes into the first empty column. Writing its count at once makes the
            // next call of groups_of see it.
            const int g = groups_of(S, i) + 1;
            ZERIN_REQUIRE(g <= kGroups, "more than ten brace groups at a SHELL joint");
            group(S, i, g) = 1;
            group(S, i, g + 10) = e;
            taken.push_back(e);
        }
        // the joint node keeps the chords and the flexibility element
        const int Ei = flex_element(S, i);
        // The braces leave the joint node here because they will hang on the group nodes; only
        // three elements remain.
        std::fill(list, list + M.MXELNP, 0);
        list[0] = c1;
        list[1] = c2;
        list[2] = Ei;
        M.MNELNP[U - 1] = 3;
        // each group node holds the flexibility element and the group's braces
        for (int g = 1; g <= groups_of(S, i); ++g) {
            ++p;
            if (p > M.NNP) {
                // a node beyond the model would be written outside every node array
                error_in(LPU, "ADDKEY");
                unit_write_lines(LPU, {" INP gt NNP! ishell=" + ed::I(i, 6)});
                IERR = -1;
                return;
            }
            const int n = group(S, i, g);
            // The flexibility element takes the first word, so n braces need n + 1 words.
            ZERIN_REQUIRE(n + 1 <= M.MXELNP, "group node list longer than MXELNP");
            I32* plist = elements_at(S, p);
            std::fill(plist, plist + M.MXELNP, 0);
            plist[0] = Ei;
            for (int m = 1; m <= n; ++m) plist[m] = group(S, i, g + 10 * m);
            M.MNELNP[p - 1] = n + 1;
        }
    }
}

// Must follow ADDKEY, which may add groups: a joint with three groups gets four nodes.
void CNENOD(ShellModel& S) {
    for (int i = 1; i <= S.J.NSHELL; ++i) {
        cell(S.MNENOD, S.J.NSHELL, i, 1) = flex_element(S, i);
        // the element's node count: the joint node and one node per group (what the nodal systems check)
        cell(S.MNENOD, S.J.NSHELL, i, 2) = groups_of(S, i) + 1;
    }
}

void UPKEY2(ShellModel& S, int LPU, int& IERR) {
    int e = 0;
    ADDKEY(S, LPU, e);
    if (e != 0) {
        error_in(LPU, "UPKEY2");
        short_error_return(LPU, "ADDKEY", "UPKEY2");
        IERR = -1;
        return;
    }
    CNENOD(S);
    // Reached only when ADDKEY succeeded, so a failed expansion leaves these element types as they
    // were.
    for (int i = 1; i <= S.J.NSHELL; ++i) S.J.MELTYP[flex_element(S, i) - 1] = kJointElementType;
}

// Merges N points on the chord surface into one by averaging their position along the axis and
// their angle round it, then placing the result at radius R. Points at axial 1.0 and 1.4 with
// angles 0.2 and 0.4 give axial 1.2 and angle 0.3. Averaging the coordinates instead would pull
// the point inside the chord wall. On an error COMMON and OFF are not written.
void COMNOD(const double* P, int N, const double* C, const double* T, double R, double* COMMON, double* OFF,
            int LPU, int& IERR) {
    // T holds the local axes as rows, stored by columns: local = T (p - c), global = T' local + c
    auto to_local = [&](const double* v, double* l) {
        for (int r = 0; r < 3; ++r) l[r] = T[r] * v[0] + T[r + 3] * v[1] + T[r + 6] * v[2];
    };
    // A point may lie 2 percent off the radius: with R = 0.5, about 0.49 to 0.51 is accepted.
    const double lo = static_cast<double>(0.98f) * R, hi = static_cast<double>(1.02f) * R;
    double xbar = 0.0, abar = 0.0;
    for (int k = 0; k < N; ++k) {
        const double d[3] = {P[3 * k] - C[0], P[3 * k + 1] - C[1], P[3 * k + 2] - C[2]};
        double l[3];
        to_local(d, l);
        const double r = std::sqrt(l[1] * l[1] + l[2] * l[2]);
        if (r < lo || r > hi) {
            error_in(LPU, "COMNOD");
            unit_write_lines(LPU, {"      CALC. RADIUS DIFFERENT FROM INPUT RADIUS  ",
                                   "     RADIUS INPUT  = " + ed::E(R, 10, 2),
                                   "     RADIUS CALC.  = " + ed::E(r, 10, 2)});
            // Counts down instead of setting -1, so the caller must enter with 0 to be sure of a
            // nonzero result.
            IERR -= 1;
            return;
        }
        // the angle round the chord from its own quadrant: asin(y/R) would fold z < 0 onto z > 0
        xbar += l[0] / N;
        abar += std::atan2(l[1], l[2]) / N;
    }
    // The angle was measured from local z towards local y, so the sine belongs to y and the cosine
    // to z.
    const double l[3] = {xbar, R * std::sin(abar), R * std::cos(abar)};
    for (int c = 0; c < 3; ++c)
        COMMON[c] = T[3 * c] * l[0] + T[3 * c + 1] * l[1] + T[3 * c + 2] * l[2] + C[c];
    // Each offset leads from the common point to the brace's own point, in global axes.
    for (int k = 0; k < N; ++k)
        for (int c = 0; c < 3; ++c) OFF[3 * k + c] = P[3 * k + c] - COMMON[c];
}

void CHCKOL(const ShellModel& S, ShellJoint& X, int LPU, int& IERR) {
    const JointModel& M = S.J;
    const double* C = M.TCOORD + 3LL * (X.U - 1);
    // The group points are handled as if each group were one brace, so ADDCOO later adds one node
    // per group.
    X.G.nb = X.ncurv;
    X.group.assign(static_cast<std::size_t>(X.W.nb), 0);
    X.offset.assign(static_cast<std::size_t>(X.W.nb), {0.0, 0.0, 0.0});
    for (int g = 1, b = 0; g <= X.ncurv; ++g) {
        const int n = group(S, X.i, g);
        for (int k = b; k < b + n; ++k) X.group[static_cast<std::size_t>(k)] = g;
        auto& point = X.G.point[static_cast<std::size_t>(g - 1)];
        // A lone brace keeps its own point and its zero offset; COMNOD and its radius test are not
        // used.
        if (n == 1) {
            point = X.W.point[static_cast<std::size_t>(b)];
        } else {
            std::vector<double> P, off(3LL * n);
            for (int k = b; k < b + n; ++k) P.insert(P.end(), X.W.point[k].begin(), X.W.point[k].end());
            int e = 0;
            COMNOD(P.data(), n, C, X.W.T.data(), X.W.R, point.data(), off.data(), LPU, e);
            if (e != 0) {
                error_in(LPU, "CHCKOL");
                short_error_return(LPU, "COMNOD", "CHCKOL");
                IERR = -1;
                return;
            }
            for (int k = 0; k < n; ++k)
                std::copy_n(off.data() + 3 * k, 3, X.offset[static_cast<std::size_t>(b + k)].begin());
        }
        b += n;
    }
}

// Books an eccentricity for each brace that shares its group node, so that the brace keeps its own
// surface point. It must run before UPMNPC: the brace end is recognised by the joint node U, which
// UPMNPC replaces.
void ADDECC(ShellModel& S, const ShellJoint& X, int& ECCNO, int LPU, int& IERR) {
    JointModel& M = S.J;
    for (int k = 0; k < X.W.nb; ++k) {
        const int B = X.W.brace[static_cast<std::size_t>(k)], g = X.group[static_cast<std::size_t>(k)];
        // A lone brace sits exactly on its group node and needs no eccentricity.
        if (group(S, X.i, g) < 2) continue;
        const int pos = M.MPMNPC[B - 1], n1 = M.MNPC[pos - 1], n2 = M.MNPC[pos];
        if (n1 != X.U && n2 != X.U) {
            brace_not_connected(LPU, "ADDECC", X.U, n1, n2);
            IERR = -1;
            return;
        }
        ++ECCNO;
        // The check stands before the copy, so no row beyond the booked ones is written.
        ZERIN_REQUIRE(ECCNO <= S.NECC, "more eccentricities than counted");
        std::copy_n(X.offset[static_cast<std::size_t>(k)].begin(), 3, M.ECC + 9LL * (ECCNO - 1));
        // A negative external number marks an eccentricity made by the expansion.
        S.MEXECC[ECCNO - 1] = -ECCNO;
        // MELECC runs parallel to MNPC, so the entry goes to whichever end of the brace lies at
        // the joint.
        M.MELECC[pos - 1 + (n1 == X.U ? 0 : 1)] = ECCNO;
    }
}

void UPMNPC(ShellModel& S, const ShellJoint& X, int LPU, int& IERR) {
    JointModel& M = S.J;
    const int first = M.MPMNPC[X.E - 1];
    // Sets where the next element starts, and the next joint reads its own start from here; the
    // joints must be taken in ascending order. With first = 241 and three groups the next start is
    // 245.
    M.MPMNPC[X.E] = first + X.ncurv + 1;
    M.MELEX[X.E - 1] = -X.E; // an element the expansion made: a negative external number
    // The joint node comes first, then the group nodes in group order.
    M.MNPC[first - 1] = X.U;
    for (int g = 1; g <= X.ncurv; ++g) {
        M.MNPC[first - 1 + g] = X.P0 + g;
        M.MNPEX[X.P0 + g - 1] = -(X.P0 + g);
    }
    for (int k = 0; k < X.W.nb; ++k) {
        const int B = X.W.brace[static_cast<std::size_t>(k)], pos = M.MPMNPC[B - 1];
        // References, so that the assignment below changes the connectivity itself.
        I32 &n1 = M.MNPC[pos - 1], &n2 = M.MNPC[pos];
        if (n1 != X.U && n2 != X.U) {
            brace_not_connected(LPU, "UPMNPC", X.U, n1, n2);
            IERR = -1;
            return;
        }
        (n1 == X.U ? n1 : n2) = X.P0 + X.group[static_cast<std::size_t>(k)];
    }
}

void TUBDAT(ShellModel& S, const ShellJoint& X, int& ROW) {
    const JointModel& M = S.J;
    const int ns = M.NSHELL;
    cell(S.MSHPAR, ns, X.i, 1) = X.E;
    cell(S.MSHPAR, ns, X.i, 2) = X.W.nb;
    cell(S.MSHPAR, ns, X.i, 3) = X.ncurv;
    const double* mat = JointModel::col(M.TMAPA, M.MXMAPR, M.MELMAT[X.c1 - 1]);
    // The material is that of the first chord only.
    cell(S.SHEDAT, ns, X.i, 3) = mat[0];
    cell(S.SHEDAT, ns, X.i, 4) = mat[1];
    // The 1-based row where this joint's braces begin; ROW runs on over all joints.
    S.MPBRDA[X.i - 1] = ROW + 1;
    // The diameter is read from SHEDAT, so the value EXPADA stores after COOSHE must already be
    // there. y1 makes the first brace the reference for the angles below.
    const double D = cell(S.SHEDAT, ns, X.i, 1), y1 = X.W.local[0][1];
    for (int k = 0; k < X.W.nb; ++k) {
        ++ROW;
        ZERIN_REQUIRE(ROW <= M.NTOTBR, "more brace rows than counted");
        const auto& l = X.W.local[static_cast<std::size_t>(k)];
        const double* sec = JointModel::col(M.TCRGEO, M.MXGEPR, M.MELGEO[X.W.brace[k] - 1]);
        const double db = sec[1], tb = sec[2];
        double* r = S.BRDATA + 5LL * (ROW - 1);
        // The rows hold ratios to the chord diameter: with D = 1.0, db = 0.5 and tb = 0.02, word 3
        // is 0.48 and word 4 is 25.
        r[0] = 2.0 * l[0] / D;
        r[1] = std::atan2(l[1] - y1, l[2]);
        r[2] = (db - tb) / D;
        r[3] = db / tb;
        r[4] = X.W.angle[static_cast<std::size_t>(k)];
        S.MBRGRP[ROW - 1] = X.group[static_cast<std::size_t>(k)];
    }
}

// Expands the joints one after the other, with running counters for group nodes, eccentricities
// and brace rows. It needs the groups that ADDKEY completed. The first failure ends the run, and
// the joints before it stay expanded.
void EXPADA(ShellModel& S, int LPU, int& IERR) {
    JointModel& M = S.J;
    const int ns = M.NSHELL;
    int p0 = M.NNP - M.NSURNP;   // last group node so far
    // The last NOLBRA eccentricities are reserved for the expansion: NECC = 12 and NOLBRA = 4 make
    // number 9 the first new one.
    int ecc = S.NECC - S.NOLBRA; // last eccentricity so far
    int row = 0;                 // last brace row so far
    auto fail = [&](const char* FROM) {
        error_in(LPU, "EXPADA");
        short_error_return(LPU, FROM, "EXPADA");
        IERR = -1;
    };
    for (int i = 1; i <= ns; ++i) {
        ShellJoint X;
        X.i = i;
        X.U = cell(M.MCHELM, ns, i, 1);
        X.c1 = cell(M.MCHELM, ns, i, 2);
        X.E = flex_element(S, i);
        X.P0 = p0;
        // 1. braces in group order
        int e = 0;
        // The pointer to row i with the stride ns hands over this joint's groups without a copy.
        CSHTOP(M.MSHEBR + (i - 1), ns, X.U, M, X.W, X.ncurv, LPU, e);
        if (e != 0) return fail("CSHTOP");
        // A full square matrix with six freedoms at the joint node and at each group node: three
        // groups give 24 * 24 = 576 words.
        S.NSHSIZ += (6 * X.ncurv + 6) * (6 * X.ncurv + 6);
        // 2. surface points on the chord of this joint (its D and T, or chord-1's section)
        JointModel one = M;
        // The copied model is cut down to a single joint by pointing its tables at these local
        // words; the other arrays stay shared with M.
        I32 da[2] = {X.U, X.c1};
        double dt[2] = {cell(S.SHEDAT, ns, i, 1), cell(S.SHEDAT, ns, i, 2)};
        one.NJOINT = 1;
        one.MJNTDA = da;
        one.TSCRA = dt;
        // A given diameter with a negative thickness takes the wall of the first chord; two
        // negative values are passed on unchanged.
        if (dt[0] >= 0.0 && dt[1] < 0.0) dt[1] = JointModel::col(M.TGEPA, M.MXGEPR, M.MELGEO[X.c1 - 1])[2];
        COOSHE(1, one, X.W, 0.4f, true, LPU, e);
        if (e != 0) return fail("COOSHE");
        // dt is local, so the dimensions used must be written back for TUBDAT.
        cell(S.SHEDAT, ns, i, 1) = dt[0];
        cell(S.SHEDAT, ns, i, 2) = dt[1];
        // 3. one point per group
        CHCKOL(S, X, LPU, e);
        if (e != 0) return fail("CHCKOL");
        // 4. the group nodes
        ZERIN_REQUIRE(p0 + X.ncurv <= M.NNP, "more group nodes than counted");
        ADDCOO(p0 + 1, X.G, M.TCOORD);
        // 5. to 7. eccentricities, connectivity, tube data
        ADDECC(S, X, ecc, LPU, e);
        if (e != 0) return fail("ADDECC");
        UPMNPC(S, X, LPU, e);
        if (e != 0) return fail("UPMNPC");
        // Advanced only now: X.P0 numbered this joint's nodes, and the next joint continues behind
        // them.
        p0 += X.ncurv;
        TUBDAT(S, X, row);
    }
}

namespace {

// Collects views of the work arrays, so what the expansion writes goes straight into the model.
ShellModel shell_model(ModelPhase& M) {
    ShellModel S;
    joint_model_of(M, S.J);
    S.J.NTOTBR = SIZCTL.NTOTBR;
    // the expansion reads and extends each array anywhere up to its booked length
    auto I = [&](const char* N) { return M.ints_all(N); };
    auto R = [&](const char* N) { return M.reals_all(N); };
    S.NECC = M.geti(key::NECC);
    S.NOLBRA = SIZCTL.NOLBRA;
    S.MNENOD = I("MNENOD");
    S.MSHPAR = I("MSHPAR");
    S.MPBRDA = I("MPBRDA");
    S.MBRGRP = I("MBRGRP");
    S.MEXECC = view_head(ar_opt<I32>(M.IW, M.RW, "MEXECC"), ar_len(M.IW, "MEXECC")); // null when not booked
    S.SHEDAT = R("SHEDAT");
    S.BRDATA = R("BRDATA");
    return S;
}

} // namespace

void UPKEY2_phase(ModelPhase& M) {
    ShellModel S = shell_model(M);
    UPKEY2(S, M.LPU, M.IERR);
}

void EXPADA_phase(ModelPhase& M) {
    ShellModel S = shell_model(M);
    EXPADA(S, M.LPU, M.IERR);
    // The view is rebuilt for each phase, so the matrix words counted in it would be lost if they
    // were not added to the control block.
    SIZCTL.NSHSIZ += S.NSHSIZ;
}

} // namespace zerin
