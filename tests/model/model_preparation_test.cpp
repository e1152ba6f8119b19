// Model preparation: region tests, model limitation, loads and masses moved to nodes, chord links.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/chord_dependencies.hpp"
#include "model/element_load_transfer.hpp"
#include "model/loads_to_nodes.hpp"
#include "model/model_limitation.hpp"
#include "model/region_tests.hpp"
#include "support/listing.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

// Checks the steps that cut a model down and move what was cut off, using geometries small enough
// to work out by hand. Region tests decide which elements become passive, the nodes left without
// an active element are paired with kept nodes, and loads follow those pairs or go from elements
// to their end nodes. Mass lumping and the rigid links of chord joints are checked beside this.
// Each test feeds its stage directly with plain arrays, so no stage depends on another test. Node
// and element numbers count from 1, while the arrays that hold them are indexed from 0.
TEST(RegionTests, EdgesOfTheRegions) {
    const double box[7] = {1, 0, 0, 0, 2, 2, 2};
    const double pts[9] = {2, 1, 1, 1, 1, 1, 2.001, 1, 1};
    // The result is a count of points inside. The first lies on the face x = 2 and the second in
    // the middle, while 2.001 is just outside, so it is 2.
    EXPECT_EQ(RegBox(box, pts, 3), 2); // a face point is inside
    // The last two words are the start and end angle in degrees, measured from z toward y. The
    // range 300 to 60 runs through 0, so 10 degrees is inside and 100 is not.
    const double sector[5] = {5, -1, 1, 300, 60};
    const double a10[3] = {0, std::sin(10 * M_PI / 180), std::cos(10 * M_PI / 180)};
    const double a100[3] = {0, std::sin(100 * M_PI / 180), std::cos(100 * M_PI / 180)};
    EXPECT_TRUE(RegSector(sector, a10));
    EXPECT_FALSE(RegSector(sector, a100));
    const double A[3] = {0, 0, 0}, B[3] = {0, 0, 4}, axis[3] = {0, 0, 1};
    // The point tested is (0, 0, 1), on the centre line from A to B. Its radius is 0, which an
    // inner radius of 0.5 excludes and an inner radius of 0 admits.
    EXPECT_FALSE(RegCyl(axis, A, B, 0.5, 1.0));
    EXPECT_TRUE(RegCyl(axis, A, B, 0.0, 1.0));
    const double coord[6] = {0, 0, 0, 1, 0, 0};
    const int none[2] = {0, 0}, second[2] = {0, 1};
    EXPECT_EQ(NEARND(coord, coord, 2, none), 0);
    // The search point is node 1 itself, at distance 0, but the mask admits only node 2, so 2 is
    // returned. With an empty mask the answer is 0.
    EXPECT_EQ(NEARND(coord, coord, 2, second), 2);
    // These points differ in x, yet they count as equal, because a length of 0 leaves nothing to
    // compare.
    EXPECT_TRUE(EQUALTOL(coord, coord + 3, 0, 0.0));
    testing::Listing out{testing::Listing::LPU};
    int ierr = 0;
    // The second word is the number of elements that follow: two, namely 7 and 4. Element 4 is
    // therefore found and 5 is not, and not finding an element is no error.
    const double list[4] = {3, 2, 7, 4};
    EXPECT_EQ(ELMDEF(list, 4, testing::Listing::LPU, ierr), 1);
    EXPECT_EQ(ELMDEF(list, 5, testing::Listing::LPU, ierr), 0);
    EXPECT_EQ(ierr, 0);
    // A negative element count is an error: the answer is 0 as for an element not found, so ierr
    // has to tell the two apart.
    const double bad[2] = {3, -1};
    EXPECT_EQ(ELMDEF(bad, 4, testing::Listing::LPU, ierr), 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "*** ERROR IN ELMDEF ***\n");
    const double p1[3] = {0, 0, 0}, p2[3] = {1, 0, 0}, p3[3] = {0, 1, 0}, s[3] = {5, 5, 0.3};
    ierr = 0;
    EXPECT_NEAR(P3DIST(p1, p2, p3, s, testing::Listing::LPU, ierr), 0.3, 1e-14);
    // The point is 0.3 from the plane z = 0, however far it lies from the three points that span
    // it. The limit itself belongs to the slab, and 0.29 is already too thin.
    EXPECT_TRUE(RegSlab(p1, p2, p3, s, 0.3, testing::Listing::LPU, ierr));
    EXPECT_FALSE(RegSlab(p1, p2, p3, s, 0.29, testing::Listing::LPU, ierr));
    // The pointers give group 1 the members 4 and 5, group 2 the members 6 and 7, and group 3 the
    // member 5. Searching for 5 from group 1 finds 1, from group 2 it finds 3; 9 is in no group
    // and gives 0.
    const int ptr[4] = {1, 3, 5, 6}, members[5] = {4, 5, 6, 7, 5};
    EXPECT_EQ(FNDGRP(5, ptr, members, 1, 3), 1);
    EXPECT_EQ(FNDGRP(5, ptr, members, 2, 3), 3);
    EXPECT_EQ(FNDGRP(9, ptr, members, 1, 3), 0);
}

// Four single-node "elements" along a line, so that each centroid is its node.
struct Line4 {
    std::vector<double> coord{0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
    // The pointers rise by one per element, so element n has node n alone.
    std::vector<int> mpmnpc{1, 2, 3, 4, 5}, mnpc{1, 2, 3, 4}, melecc{0, 0, 0, 0};
    std::vector<double> ecc = std::vector<double>(9, 0.0);
};

// The mark is "stays active": a positive kind makes the elements inside passive (0), a negative kind
// every element outside.
TEST(ModelLimitation, BoxMarksTheElementsThatStayActive) {
    Line4 m;
    int pas[4], ierr = 0;
    const double keep[7] = {1, 1, -1, -1, 2, 1, 1}; // x from 1 to 2, faces included: 2 and 3 passive
    MKSKP2(keep, 4, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.coord.data(), m.ecc.data(), pas,
           testing::Listing::LPU, ierr);
    EXPECT_EQ(std::vector<int>(pas, pas + 4), (std::vector<int>{1, 0, 0, 1}));
    // The same box with its sign turned: now elements 1 and 4, outside it, become passive, and the
    // marks are the exact complement of those above.
    const double drop[7] = {-1, 1, -1, -1, 2, 1, 1};
    MKSKP2(drop, 4, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.coord.data(), m.ecc.data(), pas,
           testing::Listing::LPU, ierr);
    EXPECT_EQ(std::vector<int>(pas, pas + 4), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(ierr, 0);
    // Kind 3 is a list, here of two elements, 4 and 1. The negative sign keeps the listed ones
    // active and makes 2 and 3 passive.
    const double list[4] = {-3, 2, 4, 1};
    MKSKP2(list, 4, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.coord.data(), m.ecc.data(), pas,
           testing::Listing::LPU, ierr);
    EXPECT_EQ(std::vector<int>(pas, pas + 4), (std::vector<int>{1, 0, 0, 1}));
    testing::Listing out{testing::Listing::LPU};
    // A kind of 0.2 comes to 0 as a whole number, which names no region, so ierr becomes -1.
    const double kind0[1] = {0.2};
    MKSKP2(kind0, 4, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.coord.data(), m.ecc.data(), pas,
           testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "   Error in *EXTREL*  \n");
}

TEST(ModelLimitation, SectorThroughZero) {
    Line4 m;
    const double deg[4] = {5, 355, 180, 90};
    for (int i = 0; i < 4; ++i) {
        m.coord[3 * i] = 0.0;
        m.coord[3 * i + 1] = std::sin(deg[i] * M_PI / 180);
        m.coord[3 * i + 2] = std::cos(deg[i] * M_PI / 180);
    }
    // The sector runs from 350 through 0 to 10 degrees, so the start is larger than the end. Nodes
    // at 5 and 355 degrees fall inside and turn passive; a plain start-to-end comparison would
    // miss both.
    const double r[5] = {5, -1, 1, 350, 10};
    int pas[4], ierr = 0;
    MKSKP2(r, 4, m.mnpc.data(), m.mpmnpc.data(), m.melecc.data(), m.coord.data(), m.ecc.data(), pas,
           testing::Listing::LPU, ierr);
    EXPECT_EQ(std::vector<int>(pas, pas + 4), (std::vector<int>{0, 0, 1, 1}));
}

TEST(ModelLimitation, SkippedNodesTheirKeptNodesAndTheTable) {
    // nodes 1-2-3 on a line with beams 1 (1-2) passive and 2 (2-3) kept; node 4 has no element
    const int melnp[6] = {1, 0, 1, 2, 2, 0}, mnelnp[4] = {1, 2, 1, 0}, melpas[2] = {1, 0};
    int keep[4], keepel[2], nskip = 0;
    // Node 2 also belongs to the passive beam 1 but is kept, because one active element is enough.
    // Node 1 has just the passive beam and node 4 has no element at all, so two nodes are skipped.
    Pass01(melnp, mnelnp, 2, 2, 4, melpas, keep, keepel, nskip);
    EXPECT_EQ(std::vector<int>(keep, keep + 4), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(std::vector<int>(keepel, keepel + 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(nskip, 2);
    // Node 4 lies 0.2 from node 3 and 1.2 from node 2, so without a group the nearest kept node is
    // 3.
    const double coord[12] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 2.2, 0, 0};
    // group 1 holds nodes 1 and 3: node 1 goes to 3 although 2 is nearer; node 4 is in no group
    const int mpg[2] = {1, 3}, mmg[2] = {1, 3};
    int pairs[8], npair = 0, ierr = 0;
    Mk_MSN2KN(mpg, mmg, coord, 4, keep, npair, pairs, 1, testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // Pairs are stored as skipped node, then kept node. Membership of a group comes before
    // distance, which sends node 1 to node 3 over a distance of 2.
    EXPECT_EQ(std::vector<int>(pairs, pairs + 4), (std::vector<int>{1, 3, 4, 3}));
    testing::Listing out{testing::Listing::LPU};
    // External numbers differ from internal ones here, so the table shows whether it was
    // translated: the pair 1, 3 must print as 10 and 30.
    const int mnpex[4] = {10, 20, 30, 40};
    Pri_MSN2KN(npair, pairs, mnpex, testing::Listing::LPU);
    const std::string pad(20, ' ');
    EXPECT_EQ(out.text(), "\n\n" + pad + " ---------------------------------------\n" + pad +
                              " Number of Skipped Nodes :          2\n" + pad + " \n" + pad +
                              "   Load on       is transferred to \n" + pad +
                              "   Node          Node           \n" + pad + "        10              30\n" +
                              pad + "        40              30\n" + pad +
                              " =======================================\n\n\n\n");
    // With no node kept, the skipped nodes have nowhere to go, and this must end as an error
    // instead of an empty table.
    const int nokept[4] = {0, 0, 0, 0};
    npair = 0;
    Mk_MSN2KN(mpg, mmg, coord, 4, nokept, npair, pairs, 1, testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
}

TEST(LoadsToNodes, SkippedNodeLoadGoesToTheKeptNodeWithItsMoment) {
    const double coord[6] = {0, 0, 0, 1, 2, 3};
    const int keep[2] = {1, 0};
    double nload[12] = {0, 0, 0, 0, 0, 0, 4, 5, 6, 0.5, 0, 0};
    // The pair list starts empty. LdCon2 has to find the kept node for node 2 itself and record
    // it, which is why npair is checked afterwards.
    int npair = 0, pairs[2], ierr = 0;
    LdCon2(1, nload, coord, 2, keep, npair, pairs, 0, testing::Listing::LPU, ierr);
    EXPECT_EQ(npair, 1);
    // d = (1, 2, 3), F = (4, 5, 6): d x F = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3)
    const std::vector<double> want{4, 5, 6, -2.5, 6, -3, 0, 0, 0, 0, 0, 0};
    // Node 2 had a moment of 0.5 about x, which adds to the -3 from the shift and gives -2.5. The
    // row of node 2 must be zero afterwards, or the load would act twice. The numbers are exact in
    // binary, so plain equality is fine.
    EXPECT_EQ(std::vector<double>(nload, nload + 12), want);
}

TEST(LoadsToNodes, FixedEndValuesOfALinearLoad) {
    const double q[6] = {0, 0, 1, 0, 0, 1};
    double F[12];
    int ierr = 0;
    // The beam vector is (2, 0, 0), and the six load words are the intensity at end 1 followed by
    // that at end 2.
    LDTNOD_3(2, 0, 0, q, F, testing::Listing::LPU, ierr);
    // A uniform load is the sum of two opposed triangles, whose moments at one end are q L^2 / 20
    // and q L^2 / 30: 0.2 + 0.1333 = 0.3333. A load along +z gives a negative moment about y at
    // end 1 and a positive one at end 2.
    const double m = 4.0 / 20 + 4.0 / 30; // q L^2 / 12
    const double want[12] = {0, 0, 1, 0, -m, 0, 0, 0, 1, 0, m, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(F[i], want[i], 1e-15) << i;
    // triangular load 0 -> q along a beam of length L: end forces 3qL/20 and 7qL/20 (beam theory)
    const double tri[6] = {0, 0, 0, 0, 0, 1};
    LDTNOD_3(2, 0, 0, tri, F, testing::Listing::LPU, ierr);
    // With q = 1 and L = 2 the forces are 0.3 and 0.7, which add up to the total load of 1. The
    // end where the intensity is highest takes the larger share.
    EXPECT_NEAR(F[2], 0.3, 1e-15);
    EXPECT_NEAR(F[8], 0.7, 1e-15);
    EXPECT_NEAR(F[4], -4.0 / 30, 1e-15); // q L^2 / 30
    EXPECT_NEAR(F[10], 4.0 / 20, 1e-15); // q L^2 / 20
}

// Two beams 1-2 and 2-3 along x; beam 2 has eccentricities (0, 0, 0.5) at both ends.
struct Beams {
    std::vector<double> coord{0, 0, 0, 2, 0, 0, 4, 0, 0};
    // Types 15 and 9 make the second element something other than a beam for the load routines,
    // while both are flagged. Tests that need two beams or a loaded second beam overwrite meltyp.
    std::vector<int> mpmnpc{1, 3, 5}, mnpc{1, 2, 2, 3}, melecc{0, 0, 1, 1}, meltyp{15, 9}, flag{1, 1};
    std::vector<double> ecc{0, 0, 0.5, 0, 0, 0, 0, 0, 0};
    // Loads take six words per element, three for each end, and six words per node, forces before
    // moments.
    std::vector<double> eload = std::vector<double>(12, 0.0), nload = std::vector<double>(18, 0.0);
};

TEST(LoadsToNodes, PassiveBeamLoadsMovedWithAWarningForOtherTypes) {
    Beams b;
    b.eload = {0, 0, 1, 0, 0, 1, 7, 7, 7, 7, 7, 7};
    testing::Listing out{testing::Listing::LPU};
    int ierr = 0;
    NSLMOV(3, 2, 1, 2, b.melecc.data(), b.flag.data(), b.meltyp.data(), b.mnpc.data(), b.mpmnpc.data(),
           b.coord.data(), b.ecc.data(), b.eload.data(), b.nload.data(), 0, testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out.text(), "***Warning. Only      1 of      2 nonstructural element loads moved to nodes.\n");
    const double m = 4.0 / 12;
    const std::vector<double> want{0, 0, 1, 0, -m, 0, 0, 0, 1, 0, m, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 18; ++i) EXPECT_NEAR(b.nload[i], want[i], 1e-15) << i;
    // A moved element load is cleared so that it is not counted once on the element and again on
    // the nodes.
    EXPECT_EQ(std::vector<double>(b.eload.begin(), b.eload.begin() + 6), std::vector<double>(6, 0.0));
    EXPECT_EQ(b.eload[6], 7.0); // not a beam: its load stays
}

TEST(LoadsToNodes, EccentricityMomentIsOffsetCrossForceInEitherRowForm) {
    // beam 2 with q = (0, 1, 0): F1 = F2 = (0, 1, 0); e x F = (0, 0, 0.5) x (0, 1, 0) = (-0.5, 0, 0)
    for (bool skew : {false, true}) {
        Beams b;
        // The types are swapped, so beam 2, the one with eccentric ends, is the element whose load
        // is moved. Hence the expected count of one in the call below.
        b.meltyp = {9, 15};
        b.eload = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0};
        if (skew) b.ecc = {0, -0.5, 0, 0.5, 0, 0, 0, 0, 0}; // skew matrix of (0, 0, 0.5), row by row
        int ierr = 0;
        LDTNOD_2(2, 3, 1, 1, b.melecc.data(), b.flag.data(), b.meltyp.data(), b.mnpc.data(), b.mpmnpc.data(),
                 b.coord.data(), b.ecc.data(), b.eload.data(), b.nload.data(), 0, testing::Listing::LPU,
                 ierr);
        EXPECT_EQ(ierr, 0);
        // The load now acts along y, so the bending moments are about z and change sign against
        // the load along z: +m at node 2 and -m at node 3.
        const double m = 4.0 / 12;
        const std::vector<double> want{0, 0, 0, 0, 0, 0, 0, 1, 0, -0.5, 0, m, 0, 1, 0, -0.5, 0, -m};
        for (int i = 0; i < 18; ++i)
            EXPECT_NEAR(b.nload[i], want[i], 1e-15) << (skew ? "skew " : "vector ") << i;
    }
}

TEST(LoadsToNodes, TransferOfPassiveBeamsAgreesWithTheNonstructuralMove) {
    Beams a, b;
    a.meltyp = b.meltyp = {15, 15};
    a.eload = b.eload = {1, 2, 3, 4, 5, 6, -1, 0.5, 2, 3, -2, 1};
    int ierr = 0;
    // The two routines take the counts in opposite order: elements then nodes here, nodes then
    // elements in NSLMOV. Both counts are plain integers, so a swap would compile.
    LDTNOD_2(2, 3, 1, 2, a.melecc.data(), a.flag.data(), a.meltyp.data(), a.mnpc.data(), a.mpmnpc.data(),
             a.coord.data(), a.ecc.data(), a.eload.data(), a.nload.data(), 0, testing::Listing::LPU, ierr);
    NSLMOV(3, 2, 1, 2, b.melecc.data(), b.flag.data(), b.meltyp.data(), b.mnpc.data(), b.mpmnpc.data(),
           b.coord.data(), b.ecc.data(), b.eload.data(), b.nload.data(), 0, testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // The comparison is exact, so both routines have to form and add the same terms. Beam 2 brings
    // its eccentricities into it, and node 2 collects from both beams.
    EXPECT_EQ(a.nload, b.nload);
    // a wrong expected count is an error of the transfer
    testing::Listing out{testing::Listing::LPU};
    // Two flagged beams are there but three are announced, and the mismatch must be reported, not
    // ignored.
    LDTNOD_2(2, 3, 1, 3, a.melecc.data(), a.flag.data(), a.meltyp.data(), a.mnpc.data(), a.mpmnpc.data(),
             a.coord.data(), a.ecc.data(), a.eload.data(), a.nload.data(), 0, testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(out.text().find("ILLEGAL NO. OF NONSTRU ELEMENTS"), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("LDTNOD_2"), std::string::npos);
}

TEST(LoadsToNodes, ShellSurfaceLoadsSharedOut) {
    // quadrilateral of area 2 in the x-y plane
    const std::vector<double> coord{0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0};
    const std::vector<int> mpmnpc{1, 5}, mnpc{1, 2, 3, 4}, melecc{0, 0, 0, 0}, flag{9};
    const std::vector<double> ecc(9, 0.0);
    struct Case {
        int lotyp;
        std::vector<double> words;
        std::vector<double> node; // forces on each node
    };
    // A quarter of the area, 0.5, goes to each node. Type 1 gives a pressure at each corner,
    // acting along the normal, which is +z for this node order. Type 0 gives a load vector per
    // area, so its -1 along z comes out as -0.5.
    const Case cases[] = {{1, {1, 1, 1, 1, 0, 0}, {0, 0, 0.5}},
                          {0, {0, 0, -1, 0, 0, 0}, {0, 0, -0.5}},
                          {1, {1e-21, 0, 0, 0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        std::vector<double> eload = c.words, nload(24, 0.0);
        const int mlotyp[1] = {c.lotyp};
        int ierr = 0;
        LDCON1(1, nload.data(), eload.data(), mnpc.data(), mpmnpc.data(), melecc.data(), flag.data(),
               coord.data(), ecc.data(), 4, 1, mlotyp, testing::Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        for (int n = 0; n < 4; ++n)
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(nload[6 * n + i], c.node[i], 1e-14) << n << " " << i;
        // The first word is cleared when the load has been shared out. The pressure of 1e-21
        // counts as no load: nothing reaches the nodes and the word is left as it was.
        EXPECT_EQ(eload[0], c.node[2] == 0 ? c.words[0] : 0.0); // a load too small stays
    }
}

TEST(LoadsToNodes, GravityOfNodalMasses) {
    const double g[6] = {0, 0, -9.81, 0, 0, 0};
    const double mass[12] = {2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    double nload[24] = {};
    // The mass of 2 at node 1 times -9.81 gives -19.62 along z. The second acceleration triple and
    // the mass of node 2 are zero, so the other 23 words must stay 0.
    GRV2LO(2, 2, g, nload, mass);
    EXPECT_DOUBLE_EQ(nload[2], -19.62);
    for (int i = 0; i < 24; ++i)
        if (i != 2) {
            EXPECT_EQ(nload[i], 0.0) << i;
        }
}

TEST(LoadsToNodes, ShellMassLumpedToItsNodes) {
    const double coord[9] = {0, 0, 0, 3, 0, 0, 0, 2, 0}; // area 3
    const int mpmnpc[2] = {1, 4}, mnpc[3] = {1, 2, 3}, melmat[1] = {1}, melgeo[1] = {1}, mgetyp[1] = {10};
    // The last material word is the density and the first section word the thickness, so the mass
    // is 3 * 0.01 * 7850 = 235.5, or 78.5 for each of three corners.
    const double tmapa[4] = {0, 0, 0, 7850}, tcrgeo[2] = {0.01, 0};
    auto v = [](auto& a) { return testing::view_of(a); };
    // Material types 1 and 10 both give mass; type 5 is accepted without an error but adds none.
    for (int mt : {1, 10, 5}) {
        const int matyp[1] = {mt};
        double mass[18] = {};
        int ierr = 0;
        dMas2Nmas(1, v(mass), v(mnpc), v(mpmnpc), v(coord), v(melmat), v(tmapa), 4, v(matyp), v(melgeo),
                  v(tcrgeo), 2, v(mgetyp), testing::Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        const double m = mt == 5 ? 0.0 : 78.5; // another material type adds nothing
        for (int n = 0; n < 3; ++n) {
            EXPECT_NEAR(mass[6 * n], m, 1e-12);
            // The rotational entry is a millionth of the translational mass, small but not zero.
            EXPECT_NEAR(mass[6 * n + 5], 1e-6 * m, 1e-15);
        }
    }
    // a six-node triangle: the corners take the mass, the midside nodes (rotations only) none
    {
        const double c6[18] = {0, 0, 0, 3, 0, 0, 0, 2, 0, 1.5, 1, 0, 0, 1, 0, 1.5, 0, 0};
        const int mp6[2] = {1, 7}, mn6[6] = {1, 2, 3, 4, 5, 6}, matyp[1] = {1};
        double mass[36] = {};
        int ierr = 0;
        dMas2Nmas(1, v(mass), v(mn6), v(mp6), v(c6), v(melmat), v(tmapa), 4, v(matyp), v(melgeo), v(tcrgeo),
                  2, v(mgetyp), testing::Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        // The corners get the same third of the mass as in the three-node triangle, since the
        // midside nodes do not enter the division.
        for (int n = 0; n < 6; ++n) EXPECT_NEAR(mass[6 * n], n < 3 ? 7850 * 0.01 * 3 / 3.0 : 0.0, 1e-12) << n;
    }
    testing::Listing out{testing::Listing::LPU};
    // The material would be accepted, but section type 1 in place of 10 is not one for a shell,
    // and this is an error where an unsuitable material is not.
    const int beamgeo[1] = {1}, matyp[1] = {1};
    double mass[18] = {};
    int ierr = 0;
    dMas2Nmas(1, v(mass), v(mnpc), v(mpmnpc), v(coord), v(melmat), v(tmapa), 4, v(matyp), v(melgeo),
              v(tcrgeo), 2, v(beamgeo), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "*** ERROR IN dMas2Nmas ***\n");
}

// Chord 1-2 along x with its centre node 2 at the origin (the chord's second end); shell joint
// element 2 has the centre node and wall nodes 3 and 4.
struct Joint {
    std::vector<double> coord{-2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
    // Element 2 owns entries 3 to 5 of MNPC: the centre node 2 first, then the wall nodes 3 and 4.
    std::vector<int> mpmnpc{1, 3, 6}, mnpc{1, 2, 2, 3, 4}, ndtran{0, 0, 0, 0};
    // The third word of mshell is the number of wall nodes. With the centre node added it must
    // equal the node count from MPMNPC, here 3.
    std::vector<int> mshell{2, 0, 2}, mchord{0, 1};
    // Two wall nodes with three equations each make six, and each equation has seven terms: 42 in
    // all. The pointer array has one closing entry more, 43.
    std::vector<int> mmceq = std::vector<int>(42, 0), mpmceq = std::vector<int>(7, 0);
    std::vector<double> ttcc = std::vector<double>(42, 0.0);
    int run(int lpu) {
        int ierr = 0;
        INLDEP(mshell.data(), mnpc.data(), mpmnpc.data(), mmceq.data(), mpmceq.data(), ttcc.data(),
               coord.data(), ndtran.data(), 1, 2, 6, 4, mchord.data(), 42, lpu, ierr);
        return ierr;
    }
};

TEST(ChordDependencies, RigidLinksOfTheWallNodes) {
    Joint j;
    ASSERT_EQ(j.run(testing::Listing::LPU), 0);
    EXPECT_EQ(j.mpmceq, (std::vector<int>{1, 8, 15, 22, 29, 36, 43}));
    // joint axes: x from C to O = -X, z toward wall node 3 = +Z, y = z x x = -Y; node 3 has r = 1,
    // (ny, nz) = (0, 1); node 4 lies at local y = -1: (ny, nz) = (-1, 0)
    const std::vector<int> dofs1{13, 7, 8, 9, 10, 11, 12};
    // The first term is the dependent freedom and the other six are those of centre node 2, 7 to
    // 12. Freedom f of node n is 6 * (n - 1) + f, so 13 is the first freedom of node 3.
    EXPECT_EQ(std::vector<int>(j.mmceq.begin(), j.mmceq.begin() + 7), dofs1);
    EXPECT_EQ(j.mmceq[7], 14);
    // Node 3 has its freedoms 1, 2 and 6 tied, giving 13, 14 and 18; node 4 follows with 19.
    EXPECT_EQ(j.mmceq[14], 18);
    EXPECT_EQ(j.mmceq[21], 19);
    // The columns follow the terms of MMCEQ, and the first, for the dependent freedom, is 0. Row 1
    // reads: local x points along -X, and node 3 lies 1 above the centre, so its movement is minus
    // the X translation minus the rotation about Y.
    const double want[6][7] = {{0, -1, 0, 0, 0, -1, 0}, {0, 0, -1, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 1},
                               {0, -1, 0, 0, 0, 0, 1},  {0, 0, 0, 1, 1, 0, 0},  {0, 0, 0, 0, 0, 1, 0}};
    for (int e = 0; e < 6; ++e)
        for (int k = 0; k < 7; ++k) EXPECT_NEAR(j.ttcc[7 * e + k], want[e][k], 1e-15) << e << " " << k;
}

TEST(ChordDependencies, FaultyJointsRejected) {
    struct Case {
        void (*edit)(Joint&);
        std::vector<std::string> lines;
    };
    // The first case leaves one wall node against three nodes in MPMNPC. The second puts node 4 at
    // (-1, 0, 0), on the chord axis, where its radius is 0 and no radial direction exists. The
    // third gives centre node 2 a coordinate system of its own.
    const Case cases[] = {
        {[](Joint& j) { j.mshell[2] = 1; },
         {"CALCULATED NENOD AND NENOD FROM MPMNPC NOT EQUAL:", "ITEST  =     3", "NENOD  =     2"}},
        {[](Joint& j) { j.coord = {-2, 0, 0, 0, 0, 0, 0, 0, 1, -1, 0, 0}; },
         {"WALL NODE LIES ON THE CHORD CENTRE LINE:", "CHORD CENTER NODE       =          2",
          "WALL NODE               =          4"}},
        {[](Joint& j) { j.ndtran[1] = 1; },
         {"CHORD CENTER NODE IS FLAGGED WITH SPECIAL COORD SYST:", "CHORD CENTER NODE       =          2"}},
    };
    for (const Case& c : cases) {
        Joint j;
        c.edit(j);
        testing::Listing out{testing::Listing::LPU};
        EXPECT_EQ(j.run(testing::Listing::LPU), -1);
        std::vector<std::string> want{"*** ERROR IN INLDEP ***"};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(out.lines(), want);
        // A wall node on the axis has radius 0, and dividing by it would give NaN, so the
        // coefficients must stay numbers even when the joint is refused.
        for (double t : j.ttcc) EXPECT_FALSE(std::isnan(t));
    }
}

} // namespace
} // namespace zerin
