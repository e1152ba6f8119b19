// The joint spring definitions against hand values: the standard curve and its branches, the user
// spring material of a brace, the springs from user capacities, from a user spring material and from the
// ISO/MSL classification of the Y joint (chord 1000 x 25, brace 500 x 20 at 90 degrees, fy 355).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../../support/listing.hpp"
#include "elements/joint/joint_init.hpp"
#include "elements/joint/joint_spring_defs.hpp"
#include "hand_joint.hpp"

namespace zerin {
namespace {

using testing::HandJoints;
using testing::Listing;
using R = std::vector<double>;
using I = std::vector<std::int32_t>;

constexpr int kJointSpringDefsMx = 83;
double sp(float v) {
    return static_cast<double>(v);
}

// Pairs (force, deformation) 1..n of a point curve row.
R points(const double* ROW) {
    const int n = static_cast<int>(ROW[7]);
    return R(ROW + 8, ROW + 8 + 2 * n);
}

// -- standard curves --

TEST(StandardCurve, TenPointsWithDefaultKnees) {
    R row(30, 7.0);
    Jnt_StdCurve(row.data(), 1.0, 100.0, 0.6, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(row[0], 2.0);
    EXPECT_EQ(row[7], 10.0);
    const R want{0,  -(1 + sp(0.1f)), 0,   -sp(0.1f), -100, -sp(0.05f), -100, -sp(0.01f), -60, -sp(0.001f),
                 60, sp(0.001f),      100, sp(0.01f), 100,  sp(0.05f),  0,    sp(0.1f),   0,   1 + sp(0.1f)};
    EXPECT_EQ(points(row.data()), want);
    for (int w : {2, 3, 4, 5, 6, 7, 29, 30}) EXPECT_EQ(row[static_cast<std::size_t>(w - 1)], 7.0) << w;
    // two capacities: the positive side (points 6-8) and the negative side (points 3-5); given knees
    Jnt_StdCurve2(row.data(), 10.0, 100.0, 40.0, 0.5, 0.002, 0.02, 0.1, 0.2);
    const R two{0, -12, 0, -2, -40, -1, -40, -0.2, -20, -0.02, 50, 0.02, 100, 0.2, 100, 1, 0, 2, 0, 12};
    const R got = points(row.data());
    for (std::size_t i = 0; i < two.size(); ++i) EXPECT_DOUBLE_EQ(got[i], two[i]) << i;
}

TEST(StandardCurve, BranchesFromTheOriginOutward) {
    R row(30, 0.0);
    Jnt_StdCurve(row.data(), 10.0, 100.0, 0.6, 0.001, 0.01, 0.05, 0.2);
    for (char code : {'C', 'T'}) {
        R branch(kBranchWords, -1.0);
        int e = 5;
        Jnt_UsrSpri_3(row.data(), branch.data(), code, 17, e);
        EXPECT_EQ(e, 5);
        // 60 at 0.01, 100 at 0.1 and 0.5, 0 at 2 and 12: stiffness 6000, load scale 60
        const R want{6000, 60, 5, 0.01, 1, 0.1, 100.0 / 60, 0.5, 100.0 / 60, 2, 0, 12, 0};
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(branch[i], want[i], 1e-12 * 6000) << code << i;
        EXPECT_EQ(branch[want.size()], -1.0);
    }
}

// A curve the curve table refuses (a point in the 2nd quadrant), a side without points and a first force
// of 0 leave the branch and the error counter as they were.
TEST(StandardCurve, RefusedBranchesAreLeftAlone) {
    const struct {
        const char* what;
        R pairs;
        char code;
    } cases[] = {{"2nd quadrant", {-5, 1, 10, 2}, 'T'},
                 {"no tension point", {-5, -1, -10, -2}, 'T'},
                 {"first force 0", {0, 1, 10, 2}, 'T'}};
    for (const auto& c : cases) {
        R row(30, 0.0);
        row[7] = static_cast<double>(c.pairs.size() / 2);
        std::copy(c.pairs.begin(), c.pairs.end(), row.begin() + 8);
        R branch(kBranchWords, -1.0);
        Listing out;
        int e = 0;
        Jnt_UsrSpri_3(row.data(), branch.data(), c.code, Listing::LPU, e);
        EXPECT_EQ(e, 0) << c.what;
        EXPECT_EQ(branch, R(kBranchWords, -1.0)) << c.what;
        const std::string text = out.text(), tail = "\n  *** ERROR IN Jnt_UsrSpri_3 ***\n";
        EXPECT_TRUE(text.size() >= tail.size() &&
                    text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
            << c.what << text;
    }
}

// -- the user spring material of a brace --

TEST(UserSpringMaterial, ByBraceIdentifier) {
    // braces 41, 42, 43; records listed out of brace order
    const R records{42, 3, 12, 0, 0, 0,  0, 0,  0, 0, 41, 3, 11, 0, 0,
                    0,  0, 0,  0, 0, 43, 3, 13, 0, 0, 0,  0, 0,  0, 0};
    const int braces[3] = {41, 42, 43};
    for (int k = 1; k <= 3; ++k) {
        int e = 0;
        EXPECT_EQ(JNTBMT(k, 3, records.data(), braces, 17, e), 10 + k);
        EXPECT_EQ(e, 0);
    }
}

TEST(UserSpringMaterial, Faults) {
    const int braces[2] = {41, 42};
    const std::string head = "\n  *** ERROR IN JNTSPR ***\n";
    const struct {
        const char* what;
        R records;
        std::string lines;
    } cases[] = {
        {"two records of brace 41",
         {41, 3, 11, 0, 0, 0, 0, 0, 0, 0, 41, 3, 12, 0, 0, 0, 0, 0, 0, 0},
         head + "      USER-JOINT braces doubly defined\n      leaving JNTSPR\n\n\n\n"},
        {"no record of brace 41",
         {42, 3, 11, 0, 0, 0, 0, 0, 0, 0},
         head + "      Illegal definition of BRACE spring model\n      LEAVING JNTSPR\n\n\n\n"},
        // the record at brace 41's place has model 3, but brace 41's own record has model 2
        {"model word of the matched record",
         {42, 3, 12, 0, 0, 0, 0, 0, 0, 0, 41, 2, 11, 0, 0, 0, 0, 0, 0, 0},
         head + "      Illegal definition of BRACE spring model\n      LEAVING JNTSPR\n\n\n\n"},
    };
    for (const auto& c : cases) {
        Listing out;
        int e = 0;
        EXPECT_EQ(
            JNTBMT(1, static_cast<int>(c.records.size() / 10), c.records.data(), braces, Listing::LPU, e), 0)
            << c.what;
        EXPECT_EQ(e, -1) << c.what;
        EXPECT_EQ(out.text(), c.lines) << c.what;
    }
}

// -- springs of one brace on small tables: connection 1 = (joint 1, node 9, spring element 5, brace 1),
// spring rows from JNT_MkMref (spring 1, curves 2-6), more materials for the user's curves --

struct OneSpring : ::testing::Test {
    R tmapa = R(kJointSpringDefsMx * 20, 0.0);
    I matyp = I(20, 0), melmat = I(6, 0), mjcd{1, 9, 5, 1, -1, 0, 0, 0, 0, 0}, mpmjcd{1, 11};
    void SetUp() override {
        int counter = 0, e = 0;
        JNT_MkMref(5, counter, 1, -1, kJointSpringDefsMx, melmat.data(), tmapa.data(), matyp.data(), 20, 17,
                   e);
        ASSERT_EQ(e, 0);
    }
    double* row(int m) { return tmapa.data() + kJointSpringDefsMx * (m - 1); }
    double w(int m, int word) { return row(m)[word - 1]; }
    // source record of curve row M: (k0, F1, np, pairs)
    R source(int m) {
        const int k = static_cast<int>(w(m, 7));
        return R(row(m) + k - 1, row(m) + k + 2 + 2 * static_cast<int>(w(m, k + 2)));
    }
};

TEST_F(OneSpring, UserCapacities) {
    const struct {
        double r, s, f1; // f1: the load at the end of the linear branch, r times the capacity
    } cases[] = {{0.5, 1.2, 0.5}, {0.0, 0.0, sp(0.6f)}, {1e-8, 2.0, sp(0.6f)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        SetUp();
        double A = 2.0e8, B = 1.0e8, C = 3.0e6;
        const double zero[5] = {0, 0, 0, 0, 0};
        int e = 0;
        JNTUSR(1, 1, A, B, C, zero, mjcd.data(), mpmjcd.data(), 1, kJointSpringDefsMx, melmat.data(),
               tmapa.data(), 1000.0, c.r, c.s, 17, e);
        ASSERT_EQ(e, 0);
        const double s = c.s <= 1e-8 ? 1.0 : c.s;
        // capacities of the curves: s times the user's
        EXPECT_DOUBLE_EQ(C, s * 3.0e6);
        EXPECT_DOUBLE_EQ(A, s * 2.0e8);
        EXPECT_DOUBLE_EQ(B, s * 1.0e8);
        EXPECT_EQ(w(1, 10), 1.0);
        EXPECT_EQ(w(1, 41), 1.75) << "exponents adding up to 0 keep the defaults";
        // axial: compression branch over the chord diameter, linear to r C at 0.001 D
        const R ax = source(2);
        EXPECT_DOUBLE_EQ(ax[1], c.f1 * 3.0e6);
        EXPECT_DOUBLE_EQ(ax[0], c.f1 * 3.0e6 / (sp(0.001f) * 1000.0));
        EXPECT_EQ(ax[2], 5.0);
        EXPECT_DOUBLE_EQ(ax[3 + 2 * 4], (1 + sp(0.2f)) * 1000.0);
        // bending over a unit rotation; shear and torsion 100 times the axial and in-plane stiffness
        EXPECT_DOUBLE_EQ(source(3)[1], c.f1 * 2.0e8);
        EXPECT_DOUBLE_EQ(source(4)[1], c.f1 * 1.0e8);
        EXPECT_DOUBLE_EQ(source(5)[0], 100.0 * ax[0]);
        EXPECT_DOUBLE_EQ(source(6)[0], 100.0 * c.f1 * 2.0e8 / sp(0.001f));
    }
    const double exps[5] = {2, 0, 1.5, 1.5, 1};
    double A = 2.0e8, B = 1.0e8, C = 3.0e6;
    int e = 0;
    JNTUSR(1, 1, A, B, C, exps, mjcd.data(), mpmjcd.data(), 1, kJointSpringDefsMx, melmat.data(),
           tmapa.data(), 1000.0, 0.5, 1.0, 17, e);
    EXPECT_EQ(R(row(1) + 40, row(1) + 45), R(exps, exps + 5));
    Listing out;
    JNTUSR(1, 2, A, B, C, exps, mjcd.data(), mpmjcd.data(), 1, kJointSpringDefsMx, melmat.data(),
           tmapa.data(), 1000.0, 0.5, 1.0, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN JNTUSR ***\n");
}

// The user's spring material 7 names its curves: axial row 8, shear 9, torsion 10, bending 11 and 12.
TEST_F(OneSpring, UserSpringMaterial) {
    const double user[6] = {8, 9, 9, 10, 11, 12};
    std::copy(user, user + 6, row(7));
    matyp[6] = 3;
    auto curve = [&](int m, R pairs) {
        row(m)[7] = static_cast<double>(pairs.size() / 2);
        std::copy(pairs.begin(), pairs.end(), row(m) + 8);
    };
    curve(8, {-400, -4, -100, -0.5, 100, 0.5, 300, 2});
    curve(9, {-50, -1, 50, 1});
    curve(10, {-20, -1, 20, 1});
    curve(11, {-10, -0.1, 10, 0.1, 15, 0.3});
    curve(12, {-10, -0.2, 10, 0.2});
    const R records{5, 3, 7, 0, 0, 0, 0, 0, 0, 0};
    const int braces[1] = {5};
    JointSpringCapacity cap;
    int e = 0;
    JNTUSP(1, 1, 1, cap, mjcd.data(), mpmjcd.data(), 1, kJointSpringDefsMx, melmat.data(), tmapa.data(),
           matyp.data(), 20, braces, records.data(), 17, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(mjcd[5], 7);
    // axial: the compression branch (0.5, 100), (4, 400); bending: the tension branches
    EXPECT_EQ(source(2), (R{200, 100, 2, 0.5, 1, 4, 4}));
    EXPECT_EQ(source(3), (R{100, 10, 2, 0.1, 1, 0.3, 1.5}));
    EXPECT_EQ(source(4), (R{50, 10, 1, 0.2, 1}));
    EXPECT_EQ(source(5)[0], 50.0);
    EXPECT_EQ(source(6)[0], 20.0);
    EXPECT_EQ(cap.axial, 400.0);
    EXPECT_EQ(cap.in_plane, 15.0);
    EXPECT_EQ(cap.out_of_plane, 10.0);
    EXPECT_EQ(w(1, 10), 1.0);

    // a material that is no spring material, and a user row beyond the material table
    matyp[6] = 1;
    Listing out;
    JNTUSP(1, 1, 1, cap, mjcd.data(), mpmjcd.data(), 1, kJointSpringDefsMx, melmat.data(), tmapa.data(),
           matyp.data(), 20, braces, records.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.text(),
              "\n  *** ERROR IN JNTUSP ***\n      Material       7 of brace   1 is no spring material\n");
    // a user curve the curve table refuses (a point in the 4th quadrant) gives no branch: the spring is
    // not defined with the branch of another curve
    matyp[6] = 3;
    curve(11, {-10, -0.1, -10, 0.1, 15, 0.3});
    Listing out3{Listing::LPU, "quadrant"};
    e = 0;
    JNTUSP(1, 1, 1, cap, mjcd.data(), mpmjcd.data(), 1, kJointSpringDefsMx, melmat.data(), tmapa.data(),
           matyp.data(), 20, braces, records.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    const std::string t3 = out3.text();
    EXPECT_NE(t3.find("  *** ERROR IN Jnt_UsrSpri_3 ***\n\n  *** ERROR IN JNTUSP ***\n"), std::string::npos)
        << t3;
    curve(11, {-10, -0.1, 10, 0.1, 15, 0.3});
    row(7)[4] = 21;
    Listing out2{Listing::LPU, "row"};
    e = 0;
    JNTUSP(1, 1, 1, cap, mjcd.data(), mpmjcd.data(), 1, kJointSpringDefsMx, melmat.data(), tmapa.data(),
           matyp.data(), 20, braces, records.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out2.text(),
              "\n  *** ERROR IN Jnt_UspSpri ***\n      Curve row      21 of component 5 of material"
              "       7 is no material\n\n  *** ERROR IN JNTUSP ***\n");
}

// -- the ISO/MSL Y joint: the classification with zero forces writes the curves --

TEST(IsoSprings, YJointCapacities) {
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, -1e5}});
    JointSpringCapacity cap;
    std::string type = "??";
    int e = 0;
    JntIso(type, 1, 1, cap, H.mjcd.data(), H.tjpd.data(), H.mpmjcd.data(), H.nconn, H.mptjpd.data(),
           H.mptjcr.data(), H.tjcr.data(), H.mpmnpc.data(), H.mnpc.data(), HandJoints::kMapr, H.melmat.data(),
           H.tmapa.data(), 17, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(type, "Y ");
    // MSL mean Y capacities at 90 degrees (d/D 0.5, D/2T 20, zero chord load): axC 1.27 (1.9 + 9.5) fy T^2,
    // ipb 5.5 0.5 sqrt(20) fy T^2 d, opb 4.2 20^0.125 fy T^2 d; the largest curve point lies on the peak
    // or just below it
    EXPECT_NEAR(cap.axial, 3212306.25, 1e-4 * 3212306.25);
    EXPECT_NEAR(cap.in_plane, 1364350851.9, 1e-3 * 1364350851.9);
    EXPECT_NEAR(cap.out_of_plane, 677573503.5, 1e-3 * 677573503.5);
    EXPECT_LE(cap.out_of_plane, 677573503.6);
    EXPECT_EQ(H.material(1, 10), 1.0);
    EXPECT_EQ(H.brace_word(1, 1, 7), -0.0) << "no brace force in the set-up";
    EXPECT_EQ(H.mptjcr[0], 1);
    EXPECT_EQ(H.tjcr[0], 1.0) << "one Y entry";
    Listing out;
    JntIso(type, 1, 2, cap, H.mjcd.data(), H.tjpd.data(), H.mpmjcd.data(), H.nconn, H.mptjpd.data(),
           H.mptjcr.data(), H.tjcr.data(), H.mpmnpc.data(), H.mnpc.data(), HandJoints::kMapr, H.melmat.data(),
           H.tmapa.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN JntIso ***\n");
}

} // namespace
} // namespace zerin
