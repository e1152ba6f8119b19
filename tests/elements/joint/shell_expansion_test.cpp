// Expansion of SHELL joints built by hand: joint j has its node U at (20000 (j - 1), 0, 0) on a chord of
// diameter 1000 and wall 25 along x (chord-1 from U to +5000, chord-2 from -5000 to U), and braces of
// diameter 500 and wall 20 from given far points (relative to U), each attached to U by its second
// node; OVERLAP groups are given as lists of brace indices. The group nodes and the flexibility
// elements are the last nodes and elements, as the counting pass sizes them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "../../support/listing.hpp"
#include "elements/joint/shell_expansion.hpp"

namespace zerin {
namespace {

using testing::Listing;
using P3 = std::array<double, 3>;

// A brace named in no overlap list forms a group of its own, so an empty list gives as many groups
// as braces.
struct ShellJointSpec {
    std::vector<P3> far;
    std::vector<std::vector<int>> overlap; // brace indices (1-based) of each OVERLAP group
};

// Owns the arrays of a small model and hands their addresses to S. The vectors must therefore not
// be resized after construction, and a copied fixture would still point into the arrays of the
// first one. Node, element and brace numbers count from 1, hence the - 1 in the indexing.
struct ShellFixture {
    static constexpr int kElnp = 12, kGepr = 20, kMapr = 50;
    std::vector<std::int32_t> mnpc, mpmnpc, melex, meltyp, melmat, melgeo, melecc, mnpex, mnelnp, melnp;
    std::vector<std::int32_t> mchelm, mshebr, mnenod, mshpar, mpbrda, mbrgrp, mexecc;
    std::vector<double> tcoord, tmapa, tgepa, tcrgeo, ecc, shedat, brdata;
    ShellModel S;
    std::vector<int> U, brace0; // joint nodes, first brace element of each joint
    int nin = 0, ninp = 0;

    explicit ShellFixture(const std::vector<ShellJointSpec>& J) {
        const int ns = static_cast<int>(J.size());
        int ntot = 0, nolbra = 0, ngroups = 0;
        for (const auto& j : J) {
            ntot += static_cast<int>(j.far.size());
            int grouped = 0;
            for (const auto& g : j.overlap) grouped += static_cast<int>(g.size());
            nolbra += grouped;
            // Braces outside the lists count one group each and a list counts one for its members:
            // two braces with the list {1, 2} give 2 - 2 + 1 = 1 group.
            ngroups += static_cast<int>(j.far.size()) - grouped + static_cast<int>(j.overlap.size());
        }
        // A joint brings its node U, two chord ends and a far node per brace, and two chord
        // elements plus the braces. One joint with two braces has 5 nodes and 4 elements, so its
        // flexibility element is 5 and its group nodes start at 6.
        ninp = 3 * ns + ntot;
        nin = 2 * ns + ntot;
        const int nnp = ninp + ngroups, nel = nin + ns;
        // Two places per beam, then for the flexibility elements one place per group node and one
        // for U: 8 + 2 + 1 = 11 for a joint with two separate braces.
        const int nwmnpc = 2 * nin + ngroups + ns;
        mnpc.assign(nwmnpc, 0);
        mpmnpc.assign(nel + 1, 0);
        // Start of each beam in mnpc, counted from 1. The loop runs one past the last beam because
        // an element's end is read from the start of the next; the starts after that are left at 0
        // for the expansion to set.
        for (int e = 0; e <= nin; ++e) mpmnpc[e] = 2 * e + 1;
        melex.assign(nel, 0);
        meltyp.assign(nel, 15);
        melmat.assign(nel, 1);
        melgeo.assign(nel, 2);
        // Runs parallel to mnpc, so an eccentricity number belongs to one end of one element.
        melecc.assign(nwmnpc, 0);
        mnpex.assign(nnp, 0);
        mnelnp.assign(nnp, 0);
        melnp.assign(kElnp * nnp, 0);
        tcoord.assign(3 * nnp, 0.0);
        mchelm.assign(3 * ns, 0);
        mshebr.assign(100 * ns, 0);
        shedat.assign(4 * ns, 0.0);
        int node = 0, el = 0;
        auto add_node = [&](const P3& p) {
            ++node;
            for (int c = 0; c < 3; ++c) tcoord[3 * (node - 1) + c] = p[c];
            mnpex[node - 1] = node;
            return node;
        };
        // Also enters the element in the lists of both its nodes, in order of creation. A node has
        // kElnp places there; one more would run into the row of the next node.
        auto add_el = [&](int a, int b) {
            ++el;
            mnpc[2 * (el - 1)] = a;
            mnpc[2 * (el - 1) + 1] = b;
            melex[el - 1] = 100 + el;
            for (int n : {a, b}) melnp[kElnp * (n - 1) + mnelnp[n - 1]++] = el;
            return el;
        };
        for (int i = 1; i <= ns; ++i) {
            const double x = 20000.0 * (i - 1);
            // The order of these calls fixes the node numbers the tests rely on: in the first
            // joint U is 1, the chord ends are 2 and 3, and the far nodes start at 4.
            const int u = add_node({x, 0, 0}), a = add_node({x - 5000, 0, 0}), b = add_node({x + 5000, 0, 0});
            U.push_back(u);
            const int c1 = add_el(u, b), c2 = add_el(a, u);
            melgeo[c1 - 1] = melgeo[c2 - 1] = 1;
            // mchelm and shedat are stored by columns of ns values: U, chord-1 and chord-2 in the
            // first, diameter and wall in the second. The last two columns of shedat stay 0 until
            // the expansion fills in the material's values.
            mchelm[i - 1] = u;
            mchelm[ns + i - 1] = c1;
            mchelm[2 * ns + i - 1] = c2;
            shedat[i - 1] = 1000.0;
            shedat[ns + i - 1] = 25.0;
            // Must be taken before the braces are added, while el is still the second chord
            // element; it gives 3 in the first joint.
            brace0.push_back(el + 1);
            for (const P3& f : J[i - 1].far) add_el(add_node({x + f[0], f[1], f[2]}), u);
            int g = 0;
            for (const auto& grp : J[i - 1].overlap) {
                ++g;
                // Column g holds the size of group g and column g + 10 m its m-th member as an
                // element number. With one joint and the list {1, 2}, index 0 holds 2, index 10
                // element 3 and index 20 element 4. This layout has room for 10 groups of 9
                // members.
                mshebr[(g - 1) * ns + i - 1] = static_cast<int>(grp.size());
                for (std::size_t m = 0; m < grp.size(); ++m)
                    mshebr[(g + 10 * static_cast<int>(m + 1) - 1) * ns + i - 1] = brace0.back() + grp[m] - 1;
            }
        }
        tmapa.assign(kMapr, 0.0);
        tmapa[0] = 2.1e5;
        tmapa[1] = 0.3;
        // Rows of kGepr words with the diameter in the second and the wall in the third; row 1 is
        // the chord and row 2 the braces, matching the numbers put in melgeo.
        tcrgeo.assign(2 * kGepr, 0.0);
        tcrgeo[1] = 1000.0;
        tcrgeo[2] = 25.0;
        tcrgeo[kGepr + 1] = 500.0;
        tcrgeo[kGepr + 2] = 20.0;
        tgepa = tcrgeo;
        // Nine words per brace in an overlap group, with at least one row so that the array is not
        // empty when no braces overlap.
        ecc.assign(9 * std::max(nolbra, 1), 0.0);
        mexecc.assign(std::max(nolbra, 1), 0);
        mnenod.assign(2 * ns, 0);
        mshpar.assign(3 * ns, 0);
        mpbrda.assign(ns, 0);
        mbrgrp.assign(ntot, 0);
        brdata.assign(5 * ntot, 0.0);

        // The addresses are taken after the last assign, since assign may move a vector's storage.
        JointModel& M = S.J;
        M.NEL = nel;
        M.NNP = nnp;
        M.NSHELL = ns;
        M.NSURNP = ngroups;
        M.NTOTBR = ntot;
        M.MXELNP = kElnp;
        M.MXGEPR = kGepr;
        M.MXMAPR = kMapr;
        M.MNPC = mnpc.data();
        M.MPMNPC = mpmnpc.data();
        M.MELEX = melex.data();
        M.MELTYP = meltyp.data();
        M.MELMAT = melmat.data();
        M.MELGEO = melgeo.data();
        M.MELECC = melecc.data();
        M.MNPEX = mnpex.data();
        M.MNELNP = mnelnp.data();
        M.MELNP = melnp.data();
        M.TCOORD = tcoord.data();
        M.TMAPA = tmapa.data();
        M.TGEPA = tgepa.data();
        M.TCRGEO = tcrgeo.data();
        M.ECC = ecc.data();
        M.MCHELM = mchelm.data();
        M.MSHEBR = mshebr.data();
        S.NECC = nolbra;
        S.NOLBRA = nolbra;
        S.MNENOD = mnenod.data();
        S.MSHPAR = mshpar.data();
        S.MPBRDA = mpbrda.data();
        S.MBRGRP = mbrgrp.data();
        S.MEXECC = mexecc.data();
        S.SHEDAT = shedat.data();
        S.BRDATA = brdata.data();
    }

    struct Run {
        int ierr = 0;
        std::string text;
    };
    // Runs the two steps in their required order and skips EXPADA when UPKEY2 has failed, so the
    // text ends with the messages of the step that refused.
    Run expand() {
        Run r;
        Listing out;
        UPKEY2(S, Listing::LPU, r.ierr);
        if (r.ierr == 0) EXPADA(S, Listing::LPU, r.ierr);
        r.text = out.text();
        return r;
    }
    std::vector<int> nodes_of(int e) const {
        return {mnpc.begin() + mpmnpc[e - 1] - 1, mnpc.begin() + mpmnpc[e] - 1};
    }
    std::vector<int> elements_at(int n) const {
        return {melnp.begin() + kElnp * (n - 1), melnp.begin() + kElnp * (n - 1) + mnelnp[n - 1]};
    }
    P3 xyz(int n) const { return {tcoord[3 * (n - 1)], tcoord[3 * (n - 1) + 1], tcoord[3 * (n - 1) + 2]}; }
};

const double kQuarterPi = std::atan(1.0);

TEST(ShellExpansion, JointWithoutOverlapGetsOneGroupPerBrace) {
    // a brace normal to the chord meets it at (0, 0, 500); one at 45 degrees at (500, 0, 500)
    ShellFixture F({{{{0, 0, 3000}, {2000, 0, 2000}}, {}}});
    const auto r = F.expand();
    ASSERT_EQ(r.ierr, 0) << r.text;
    const int E = 5, u = 1, g1 = 6, g2 = 7; // 5 input nodes (U, chord ends, two far nodes), 2 group nodes
    EXPECT_EQ(F.meltyp[E - 1], 20);
    // Generated elements and nodes carry their own internal number with a minus sign, which keeps
    // them apart from the positive input numbers.
    EXPECT_EQ(F.melex[E - 1], -E);
    EXPECT_EQ(F.nodes_of(E), (std::vector<int>{u, g1, g2}));
    // Braces 3 and 4 have left the list of U, which keeps the two chord elements and gains the
    // flexibility element.
    EXPECT_EQ(F.elements_at(u), (std::vector<int>{1, 2, E}));
    EXPECT_EQ(F.elements_at(g1), (std::vector<int>{E, 3}));
    EXPECT_EQ(F.elements_at(g2), (std::vector<int>{E, 4}));
    EXPECT_EQ(F.nodes_of(3), (std::vector<int>{4, g1})) << "brace moved to its group node";
    EXPECT_EQ(F.nodes_of(4), (std::vector<int>{5, g2}));
    EXPECT_EQ(F.mnpex[g1 - 1], -g1);
    EXPECT_EQ(F.mnpex[g2 - 1], -g2);
    const P3 p1 = F.xyz(g1), p2 = F.xyz(g2);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(p1[c], (P3{0, 0, 500})[c], 1e-9);
        EXPECT_NEAR(p2[c], (P3{500, 0, 500})[c], 1e-9);
    }
    for (int v : F.melecc) EXPECT_EQ(v, 0) << "no eccentricity";
    EXPECT_EQ(F.mnenod, (std::vector<std::int32_t>{E, 3})) << "the element and its node count";
    EXPECT_EQ(F.mshpar, (std::vector<std::int32_t>{E, 2, 2}));
    EXPECT_EQ(F.mpbrda, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(F.mbrgrp, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(F.shedat, (std::vector<double>{1000.0, 25.0, 2.1e5, 0.3}));
    // rows: 2x/D, angle round the chord, (Db - Tb)/D, Db/Tb, brace angle (from a right angle held in
    // single precision as the joint expansion holds it, 1.5707960)
    const double hp = static_cast<double>(1.570796012878418f);
    // For both braces (500 - 20) / 1000 = 0.48 and 500 / 20 = 25. The second meets the chord at x
    // = 500, so 2x/D = 1. The last word is the angle less the rounded right angle, about 3.1e-7
    // and not 0 for the normal brace, which the tolerance of 1e-12 can tell apart.
    const double rows[2][5] = {{0.0, 0.0, 0.48, 25.0, 2 * kQuarterPi - hp},
                               {1.0, 0.0, 0.48, 25.0, kQuarterPi - hp}};
    for (int k = 0; k < 2; ++k)
        for (int w = 0; w < 5; ++w) EXPECT_NEAR(F.brdata[5 * k + w], rows[k][w], 1e-12) << k << "," << w;
    // The square of six times the element's node count: U and two group nodes give 18.
    EXPECT_EQ(F.S.NSHSIZ, 18 * 18);
}

TEST(ShellExpansion, OverlapGroupSharesOneNodeWithEccentricities) {
    // brace 1 normal at (0, 0, 500), brace 2 from (300, 0, 3000) at (50, 0, 500): common point (25, 0, 500)
    ShellFixture F({{{{0, 0, 3000}, {300, 0, 3000}}, {{1, 2}}}});
    const auto r = F.expand();
    ASSERT_EQ(r.ierr, 0) << r.text;
    const int E = 5, g = 6;
    EXPECT_EQ(F.nodes_of(E), (std::vector<int>{1, g}));
    EXPECT_EQ(F.elements_at(g), (std::vector<int>{E, 3, 4}));
    const P3 p = F.xyz(g);
    EXPECT_NEAR(p[0], 25.0, 1e-9);
    EXPECT_NEAR(p[2], 500.0, 1e-9);
    // each brace's eccentricity from the common point to its own surface point, at its joint end
    EXPECT_EQ(F.melecc[2 * 2 + 1], 1);
    EXPECT_EQ(F.melecc[2 * 3 + 1], 2);
    EXPECT_EQ(F.mexecc, (std::vector<std::int32_t>{-1, -2}));
    // Own surface point less common point: 0 - 25 = -25 for brace 1 and 50 - 25 = 25 for brace 2,
    // whose row starts nine words later.
    EXPECT_NEAR(F.ecc[0], -25.0, 1e-9);
    EXPECT_NEAR(F.ecc[9], 25.0, 1e-9);
    EXPECT_NEAR(F.ecc[2], 0.0, 1e-9);
    // Element, braces and groups: the two braces now count as one group, so the matrix below
    // shrinks to 12 by 12.
    EXPECT_EQ(F.mshpar, (std::vector<std::int32_t>{E, 2, 1}));
    EXPECT_EQ(F.mbrgrp, (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(F.S.NSHSIZ, 12 * 12);
}

TEST(ShellExpansion, BraceRowsOfSeveralJoints) {
    ShellFixture F(
        {{{{0, 0, 3000}, {2000, 0, 2000}, {-2000, 0, 2000}}, {}}, {{{0, 0, 3000}, {0, 3000, 0}}, {}}});
    const auto r = F.expand();
    ASSERT_EQ(r.ierr, 0) << r.text;
    // First row of each joint in brdata: the first joint's three braces take rows 1 to 3, so the
    // second starts at 4. Row 5, checked next, is its brace along +y.
    EXPECT_EQ(F.mpbrda, (std::vector<std::int32_t>{1, 4}));
    // a brace along +y meets the chord a quarter turn from the first brace
    EXPECT_NEAR(F.brdata[5 * 4 + 1], 2.0 * kQuarterPi, 1e-9);
    // The sizes add up over the joints: four nodes give 24 * 24 and three give 18 * 18, 900 in
    // total.
    EXPECT_EQ(F.S.NSHSIZ, 24 * 24 + 18 * 18);
}

TEST(ShellExpansion, RefusedJoints) {
    const double t20 = 20.0 * kQuarterPi / 45.0;
    struct Case {
        ShellJointSpec joint;
        int bad_type;
        std::vector<const char*> lines;
    } cases[] = {
        {{{{0, 0, 3000}}, {}},
         49,
         {"*** ERROR IN ADDKEY ***", "   A non-beam element connected to a SHELL node   ",
          "   Input node number (internal no)       :          1", "ERROR RETURN FROM ADDKEY",
          "LEAVING UPKEY2"}},
        {{{{0, 0, 3000}}, {}}, 24, {"   A non-beam element connected to a SHELL node   "}},
        // tan 20 degrees = 0.364 is below the slope limit 0.4
        {{{{3000 * std::cos(t20), 0, 3000 * std::sin(t20)}}, {}},
         0,
         {"The angle of inclination of actual brace is too small", "ERROR RETURN FROM COOSHE",
          "LEAVING EXPADA"}},
    };
    for (const Case& c : cases) {
        ShellFixture F({c.joint});
        // Element 3 is the first brace, after the two chord elements. A bad_type of 0 keeps it a
        // beam, so the last case is refused for its slope alone.
        if (c.bad_type != 0) F.meltyp[2] = c.bad_type;
        const auto r = F.expand();
        EXPECT_EQ(r.ierr, -1) << r.text;
        for (const char* l : c.lines) EXPECT_NE(r.text.find(l), std::string::npos) << l << "\n" << r.text;
    }
}

TEST(ShellExpansion, GroupNodeBeyondTheModelStops) {
    ShellFixture F({{{{0, 0, 3000}, {2000, 0, 2000}}, {}}});
    // NNP stays at 7 and the arrays keep their size. With one group node counted back from the
    // end, the first brace takes node 7 and the second would need node 8.
    F.S.J.NSURNP = 1; // the count has room for one group node only
    Listing out;
    int ierr = 0;
    UPKEY2(F.S, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has(" INP gt NNP! ishell=")) << out.text();
}

TEST(ShellExpansion, BraceOffTheJointNodeIsRefused) {
    // brace 3 runs from node 4 to the joint node 1; asked to move it off node 2, both steps refuse
    ShellFixture F({{{{0, 0, 3000}, {300, 0, 3000}}, {{1, 2}}}});
    ShellJoint X;
    X.i = 1;
    // Node 2 is a chord end, and brace element 3 joins nodes 4 and 1, so neither of its ends
    // matches.
    X.U = 2;
    X.E = 5;
    X.ncurv = 1;
    X.P0 = 5;
    X.W.nb = 1;
    X.W.brace[0] = 3;
    X.group = {1};
    X.offset = {P3{}};
    // Both steps run on the same fixture. That works because a refusal leaves the brace's nodes
    // and eccentricity numbers unchanged, as the checks at the end of the loop confirm.
    for (const char* name : {"ADDECC", "UPMNPC"}) {
        Listing out;
        int ierr = 0, ecc = 0;
        if (std::string(name) == "ADDECC")
            ADDECC(F.S, X, ecc, Listing::LPU, ierr);
        else
            UPMNPC(F.S, X, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1) << name;
        for (const std::string& l :
             {std::string("*** ERROR IN ") + name + " ***",
              std::string("BRACE IS NOT CONNECTED TO ACTUAL CHORD-NODE "),
              std::string("     CHORD NODE  =      2"), std::string("     BRACE END 1 =      4"),
              std::string("     BRACE END 2 =      1"), std::string("LEAVING ") + name})
            EXPECT_TRUE(out.has(l)) << l << "\n" << out.text();
        EXPECT_EQ(F.nodes_of(3), (std::vector<int>{4, 1})) << name << ": the brace stays";
        EXPECT_EQ(F.melecc[4], 0) << name;
    }
}

TEST(ShellExpansion, CommonPointOfAGroup) {
    const double R = 500.0, I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, C[3] = {0, 0, 0};
    // A point at distance r from the chord axis, with the angle a measured from +z towards +y.
    auto at = [&](double x, double r, double a) { return P3{x, r * std::sin(a), r * std::cos(a)}; };
    // The common point has the mean x and mean angle of the points and lies at radius R: angles
    // 0.1 and 0.3 give 0.2. A radius 1 percent off is accepted and 3 percent off refused. In the
    // far-side cases an angle taken from y alone would fold 2.9 back to about 0.24, on the wrong
    // side of the chord.
    struct Case {
        P3 a, b;
        int ierr;
        P3 common;
        const char* why;
    } cases[] = {
        {at(0, 1.01 * R, 0.1), at(100, 0.99 * R, 0.3), 0, at(50, R, 0.2), "points at 1.01 R and 0.99 R"},
        {at(0, R, 0.1), at(100, 1.03 * R, 0.3), -1, {}, "a point at 1.03 R"},
        {at(0, 0.97 * R, 0.1), at(100, R, 0.3), -1, {}, "a point at 0.97 R"},
        // a group on the far side of the chord stays there
        {at(0, R, 3.0), at(100, R, 2.8), 0, at(50, R, 2.9), "a group at z < 0"},
        {at(0, R, -2.9), at(100, R, -2.7), 0, at(50, R, -2.8), "a group at z < 0, y < 0"},
    };
    for (const Case& c : cases) {
        double P[6] = {c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]}, common[3] = {}, off[6] = {};
        Listing out;
        int ierr = 0;
        COMNOD(P, 2, C, I, R, common, off, Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.why;
        if (c.ierr != 0) {
            EXPECT_TRUE(out.has("CALC. RADIUS DIFFERENT FROM INPUT RADIUS  ")) << c.why;
            EXPECT_TRUE(out.has("     RADIUS INPUT  = ")) << c.why;
            // A refused group has no expected point or offsets to compare.
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(common[k], c.common[k], 1e-9) << c.why << " " << k;
            // Offsets lead to the points as given, not to their projection on radius R, so common
            // point plus offset restores the point at 1.01 R exactly where it was.
            EXPECT_NEAR(off[k], P[k] - c.common[k], 1e-9) << c.why;
            EXPECT_NEAR(off[3 + k], P[3 + k] - c.common[k], 1e-9) << c.why;
        }
    }
}

} // namespace
} // namespace zerin
