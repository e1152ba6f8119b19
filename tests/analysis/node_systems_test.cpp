// Nodal systems of joint nodes and the coefficients of node-dependency equations, against hand
// calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/node_systems.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

void expect_near_node_systems(const std::vector<double>& got, const std::vector<double>& want,
                              const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(got[k], want[k], 1e-12) << what << " word " << k + 1;
}

// -- joint nodal systems ------------------------------------------------------------------------

// Two joints: joint element 3 (nodes 1, 4, 5) on chord element 1 (nodes 1, 2), whose first node
// is the joint's; joint element 4 (nodes 3, 7) on chord element 2 (nodes 6, 3), whose second is.
struct Joints {
    std::vector<double> xyz = {0, 0, 0, 10, 0, 0, 0, 10, 0, 0, 0, 5, 3, 4, 0, 0, 20, 0, 5, 10, 5};
    std::vector<int> mnpc = {1, 2, 6, 3, 1, 4, 5, 3, 7}, mpmnpc = {1, 3, 5, 8, 10};
    std::vector<int> mnenod = {3, 4, 3, 2}, mchelm = {1, 3, 1, 2, 0, 0};
    std::vector<int> mnt = std::vector<int>(7, 0);
    std::vector<double> trot = std::vector<double>(45, 9.0);
    int run(int& ierr) {
        ADDROT(2, 4, 5, mnpc.data(), mpmnpc.data(), mnenod.data(), mchelm.data(), mnt.data(), xyz.data(),
               trot.data(), 0, Listing::LPU, ierr);
        return ierr;
    }
    std::vector<double> entry(int k) const { return {trot.begin() + 9 * (k - 1), trot.begin() + 9 * k}; }
};

TEST(JointNodalSystems, EachExtraNodeGetsTheSystemOfItsNodeTriple) {
    Joints j;
    int ierr = 0;
    ASSERT_EQ(j.run(ierr), 0);
    // entries from NEL - NSHELL + 1 = 3 on; the first two stay as they were
    for (int k = 1; k <= 2; ++k)
        expect_near_node_systems(j.entry(k), std::vector<double>(9, 9.0), "entry " + std::to_string(k));
    // triple (1, 2, 4): x = (1, 0, 0), y = unit((0, 0, 5) x x) = (0, 1, 0), z = x x y = (0, 0, 1)
    expect_near_node_systems(j.entry(3), {1, 0, 0, 0, 1, 0, 0, 0, 1}, "node 4");
    // triple (1, 2, 5): y = unit((3, 4, 0) x x) = (0, 0, -1), z = (0, 1, 0); rows stored by columns
    expect_near_node_systems(j.entry(4), {1, 0, 0, 0, 0, 1, 0, -1, 0}, "node 5");
    // triple (3, 6, 7), the far chord node being the chord's first: x = (0, 1, 0),
    // y = unit((5, 0, 5) x x) = (-1, 0, 1)/sqrt 2, z = x x y = (1, 0, 1)/sqrt 2
    const double h = 1.0 / std::sqrt(2.0);
    expect_near_node_systems(j.entry(5), {0, -h, h, 1, 0, 0, 0, h, h}, "node 7");
    EXPECT_EQ(j.mnt, (std::vector<int>{0, 0, 0, 3, 4, 0, 5}));
}

TEST(JointNodalSystems, ANodeCountMismatchIsReported) {
    Listing out(Listing::LPU);
    Joints j;
    j.mnenod[2] = 4; // joint element 3 said to have 4 nodes
    int ierr = 0;
    EXPECT_EQ(j.run(ierr), -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{
                               "*** ERROR IN ADDROT ***", "NUMBER OF NODES,(NENOD), PR ELEM MISMATCHES",
                               "     ELEMENT NO  =        3", "     NENOD INPUT =        4",
                               "     NENOD CALC. =        3"}));
    EXPECT_EQ(j.mnt, std::vector<int>(7, 0));
}

// -- node dependencies --------------------------------------------------------------------------

const std::vector<double> kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// One dependency record: node 3 on element 1, whose nodes and axes are given.
struct Dependency {
    std::vector<double> xyz;
    std::vector<int> mnpc = {1, 2}, mpmnpc = {1, 3};
    std::vector<double> trot = kIdentity;
    std::vector<int> flags = {1, 1, 1, 1, 1, 1};
    std::vector<int> nboun = std::vector<int>(18, 0);
    std::vector<int> melecc = {0, 0};
    std::vector<double> ecc = std::vector<double>(9, 0.0);
    std::vector<int> mpmceq;
    int nmmceq = 0;
    std::vector<double> ttcc;

    // Equation positions for N equations of LENGTH entries each.
    void equations(int n, int length) {
        mpmceq.clear();
        for (int k = 0; k <= n; ++k) mpmceq.push_back(1 + k * length);
        nmmceq = n * length;
    }
    int run() {
        std::vector<int> mtceq = {3, 1};
        mtceq.insert(mtceq.end(), flags.begin(), flags.end());
        ttcc.assign(static_cast<std::size_t>(nmmceq) + 5, -7.0);
        const double relpa[20] = {};
        int mexecc[1] = {0}, ierr = 99;
        LIDPFC(mpmceq.data(), mtceq.data(), nboun.data(), melecc.data(), mnpc.data(), xyz.data(), ecc.data(),
               relpa, trot.data(), ttcc.data(), mexecc, mpmnpc.data(), 1, nmmceq, ierr);
        return ierr;
    }
    // Entries of equation K (1-based).
    std::vector<double> equation(int k) const {
        return {ttcc.begin() + mpmceq[k - 1] - 1, ttcc.begin() + mpmceq[k] - 1};
    }
};

TEST(NodeDependency, AtMidLengthTheNodeFollowsTheMeanOfTheEnds) {
    // beam along x from (0, 0, 0) to (10, 0, 0); node (5, 2, 1): xi = 0.5, s2 = 2, s3 = 1
    Dependency d;
    d.xyz = {0, 0, 0, 10, 0, 0, 5, 2, 1};
    d.equations(6, 13);
    ASSERT_EQ(d.run(), 0);
    // 6 x 12 rows by hand: v gains -s3 theta_x and w gains +s2 theta_x of each end, halved
    const std::vector<std::vector<double>> rows = {
        {.5, 0, 0, 0, 0, 0, .5, 0, 0, 0, 0, 0}, {0, .5, 0, -.5, 0, 0, 0, .5, 0, -.5, 0, 0},
        {0, 0, .5, 1, 0, 0, 0, 0, .5, 1, 0, 0}, {0, 0, 0, .5, 0, 0, 0, 0, 0, .5, 0, 0},
        {0, 0, 0, 0, .5, 0, 0, 0, 0, 0, .5, 0}, {0, 0, 0, 0, 0, .5, 0, 0, 0, 0, 0, .5},
    };
    for (int k = 1; k <= 6; ++k) {
        std::vector<double> want = {0.0};
        want.insert(want.end(), rows[k - 1].begin(), rows[k - 1].end());
        expect_near_node_systems(d.equation(k), want, "dof " + std::to_string(k));
    }
    EXPECT_EQ(d.ttcc[78], -7.0); // nothing written past the equations
}

TEST(NodeDependency, TurnedElementAndSupportedMasterDofs) {
    // beam along global y (local y = -global x) from (0, 0, 0) to (0, 8, 0); node (-1, 2, 0.5):
    // s = (2, 1, 0.5), xi = 0.25. Only dofs 2 and 4 depend. Node 1's dof 3 is fixed (code 1) and
    // node 2's dof 6 dependent (code 3): both left out; node 1's dof 5 (code 2) stays in.
    Dependency d;
    d.xyz = {0, 0, 0, 0, 8, 0, -1, 2, 0.5};
    d.trot = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    d.flags = {0, 1, 0, 1, 0, 0};
    d.nboun[2] = 1, d.nboun[4] = 2, d.nboun[6 + 5] = 3;
    d.equations(2, 11);
    ASSERT_EQ(d.run(), 0);
    // local v = 0.75 v1 + 0.25 v2 - 0.5 (0.75 rx1 + 0.25 rx2); v = -ux, rx = ry (global)
    expect_near_node_systems(d.equation(1), {0, -0.75, 0, 0, -0.375, 0, -0.25, 0, 0, 0, -0.125}, "dof 2");
    // local rx = global ry
    expect_near_node_systems(d.equation(2), {0, 0, 0, 0, 0.75, 0, 0, 0, 0, 0, 0.25}, "dof 4");
}

TEST(NodeDependency, AnEccentricEndCountsItsOffsetOnce) {
    // node 1 at the origin with offset (0, 0, 1): end point (0, 0, 1); node 2 at (10, 0, 1); the
    // dependent node (5, 0, 1) lies on the axis: xi = 0.5 and no twist lever. The end point moves
    // with u1 + theta1 x e: ux gains theta_y1, uy loses theta_x1.
    Dependency d;
    d.xyz = {0, 0, 0, 10, 0, 1, 5, 0, 1};
    d.melecc = {1, 0};
    d.ecc = {0, -1, 0, 1, 0, 0, 0, 0, 0};
    d.flags = {1, 1, 0, 0, 0, 0};
    d.equations(2, 13);
    ASSERT_EQ(d.run(), 0);
    expect_near_node_systems(d.equation(1), {0, .5, 0, 0, 0, .5, 0, .5, 0, 0, 0, 0, 0}, "dof 1");
    expect_near_node_systems(d.equation(2), {0, 0, .5, 0, -.5, 0, 0, 0, .5, 0, 0, 0, 0}, "dof 2");
}

TEST(NodeDependency, AOneNodeElementCarriesTheNodeRigidly) {
    // spring to ground at (0, 0, 0), dependent node (1, 2, 3): xi = 0, v = v1 - 3 rx1
    Dependency d;
    d.xyz = {0, 0, 0, 0, 0, 0, 1, 2, 3};
    d.mnpc = {1};
    d.mpmnpc = {1, 2};
    d.melecc = {0};
    d.flags = {0, 1, 0, 0, 0, 0};
    d.equations(1, 7);
    ASSERT_EQ(d.run(), 0);
    expect_near_node_systems(d.equation(1), {0, 0, 1, 0, -3, 0, 0}, "dof 2");
}

TEST(NodeDependency, CoincidentEndsOrAShortTableFail) {
    struct Bad {
        const char* what;
        std::vector<double> xyz;
        std::vector<int> melecc;
        int shorten; // words taken off the coefficient table
    };
    const Bad table[] = {
        {"coincident end nodes", {1, 1, 1, 1, 1, 1, 5, 0, 0}, {0, 0}, 0},
        {"ends that coincide after the offset", {0, 0, 0, 0, 0, 1, 5, 0, 0}, {1, 0}, 0},
        {"the last equation runs past the table", {0, 0, 0, 10, 0, 0, 5, 2, 1}, {0, 0}, 1},
    };
    for (const Bad& b : table) {
        Dependency d;
        d.xyz = b.xyz;
        d.melecc = b.melecc;
        d.ecc = {0, -1, 0, 1, 0, 0, 0, 0, 0};
        d.equations(6, 13);
        d.nmmceq -= b.shorten;
        EXPECT_EQ(d.run(), -1) << b.what;
        EXPECT_EQ(d.ttcc[static_cast<std::size_t>(d.nmmceq)], -7.0) << b.what;
    }
}

} // namespace
} // namespace zerin
