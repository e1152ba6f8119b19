// Classification of one connection on joints filled by hand (hand_joint.hpp): the classification record,
// the brace and chord forces copied into the joint record, the spring materials of MSL and NORSOK joints,
// and the faults of the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "elements/joint/connection_class.hpp"
#include "elements/section/joint_connections.hpp"
#include "elements/joint/joint_curves.hpp"
#include "hand_joint.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::HandJoints;
using testing::Listing;

// MSL mean Y capacities at 90 degrees (d/D 0.5, D/2T 20): axC 1.27*(1.9 + 9.5)*fy*T^2, ipb
// 5.5*0.5*sqrt(20)*fy*T^2*d, opb 4.2*20^0.125*fy*T^2*d
constexpr double kAxC = 3212306.25, kIpb = 1364350851.896356, kOpb = 677573503.522622;

int classify(HandJoints& H, int IC, int IFORCE = 1) {
    int e = 0;
    Jnt_Class(IC, IFORCE, H.mjcd.data(), H.tjpd.data(), H.mpmjcd.data(), H.mptjpd.data(), H.mpevec.data(),
              H.tfle.data(), H.melmat.data(), H.tmapa.data(), H.mptjcr.data(), H.tjcr.data(), H.mpmnpc.data(),
              H.mnpc.data(), HandJoints::kMapr, Listing::LPU, e);
    return e;
}

std::string screen_of(HandJoints& H, int IC, int& IERR) {
    ::testing::internal::CaptureStdout();
    IERR = classify(H, IC);
    unit_flush(6);
    return ::testing::internal::GetCapturedStdout();
}

TEST(ConnectionClass, ConnectionWords) {
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, -1e5}});
    H.add(102, -6, {{301, 90, 0, 90, -1e5}, {302, 90, 900, 90, 1e5}});
    EXPECT_EQ(Jnt_ConnJoint(3, H.mjcd.data(), H.mpmjcd.data()), 2);
    EXPECT_EQ(Jnt_ConnCode(1, H.mjcd.data(), H.mpmjcd.data()), -4);
    EXPECT_EQ(Jnt_ConnCode(3, H.mjcd.data(), H.mpmjcd.data()), -6);
}

TEST(ConnectionClass, MslYRecordAndSpringMaterials) {
    Listing lis;
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, -1e5}});
    ASSERT_EQ(classify(H, 1), 0);
    EXPECT_EQ(H.brace_word(1, 1, 7), -1e5);
    // 53 words: count 1, (Y, itself), (1.0, no gap), block 0 and block 1
    EXPECT_EQ(H.mptjcr, (std::vector<std::int32_t>{1, 54}));
    const std::vector<double> head(H.tjcr.begin(), H.tjcr.begin() + 5);
    EXPECT_EQ(head, (std::vector<double>{1.0, 3.0, 1.0, 1.0, 0.0}));
    const double* b0 = H.tjcr.data() + 5;
    for (int w = 0; w < 24; ++w) EXPECT_EQ(b0[w], b0[24 + w]) << "one entry: block 0 is block 1";
    EXPECT_NEAR(b0[0], kAxC, 1e-6 * kAxC);
    EXPECT_NEAR(b0[12], kIpb, 1e-6 * kIpb);
    EXPECT_NEAR(b0[18], kOpb, 1e-6 * kOpb);
    EXPECT_EQ(b0[3], 1.0); // no chord load: Qf 1
    EXPECT_EQ(H.tjcr[53], 0.0);
    EXPECT_TRUE(lis.lines().empty());

    // the compression curve into the axial material: its last point (D/2, Qu/F) mirrored first
    std::vector<double> axc(kJointCurveWords);
    int e = 0;
    jntMSLcurv("axc", 1000, 355, 0, b0, axc.data(), 1.0, "mean", 17, e);
    const int n = static_cast<int>(axc[2]);
    EXPECT_EQ(H.material(2, 1), 4.0);
    EXPECT_EQ(H.material(2, 8), 2.0 * n);
    EXPECT_EQ(H.material(2, 10), -500.0);
    EXPECT_DOUBLE_EQ(H.material(2, 9), -axc[1] * axc[2 + 2 * n]);
    EXPECT_EQ(H.material(2, 8 + 4 * n), 500.0);
    for (int m : {5, 6}) EXPECT_EQ(H.material(m, 1), 4.0) << "bending material " << m;
    // shear and torsion: 6EI/L^2 and GJ/L = 2GI/L of the joint element (L = 500 to the joint node)
    const double I = 0.049087345600128174 * (std::pow(500.0, 4) - std::pow(460.0, 4));
    const double G = 2.1e5 * 0.5 / 1.300000011920929;
    EXPECT_EQ(H.material(3, 8), 2.0);
    EXPECT_DOUBLE_EQ(H.material(3, 11), 6.0 * 2.1e5 * I / 250000.0);
    EXPECT_DOUBLE_EQ(H.material(4, 11), 2.0 * G * I / 500.0);
    EXPECT_EQ(H.material(1, 3), 3.0) << "the spring's own material keeps its words";
}

TEST(ConnectionClass, TensionBraceGetsTheTensionCurve) {
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, 1e5}});
    ASSERT_EQ(classify(H, 1), 0);
    // the MSL tension curve ends at (15 upk, 0), upk = 0.076 D
    const int n2 = static_cast<int>(H.material(2, 8));
    EXPECT_EQ(H.material(2, 8 + n2 * 2 - 1), 0.0);
    EXPECT_NEAR(H.material(2, 8 + n2 * 2), 15.0 * 76.0, 1e-3);
}

TEST(ConnectionClass, ApiAndUnknownRulesKeepCountZero) {
    Listing lis;
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, -1e5}});
    H.add(102, -1, {{301, 45, -600, 90, -1e6}, {302, 135, 600, 90, 1e6}});
    H.add(103, -2, {{401, 90, 0, 90, -1e5}});
    for (int c = 1; c <= 4; ++c) ASSERT_EQ(classify(H, c), 0) << c;
    // API: count 0 and block 0 only, whatever the split found; no materials written
    EXPECT_EQ(H.mptjcr, (std::vector<std::int32_t>{1, 54, 79, 104, 129}));
    EXPECT_EQ(H.tjcr[53], 0.0);
    EXPECT_GT(H.tjcr[54], 0.0);
    // K 1.0 at 45 degrees, large gap (Qg 1): (3.4 + 19*0.5)*fy*T^2/sin 45
    EXPECT_NEAR(H.tjcr[54], 12.9 * 355 * 625 / std::sin(std::numbers::pi / 4), 1e-6 * H.tjcr[54]);
    for (int m = 7; m <= 12; ++m) EXPECT_EQ(H.material(m, 8), -7.0) << m;
    // another rule: count 0 and a zero block 0, not the words of the connection before
    for (int w = 0; w < 25; ++w) EXPECT_EQ(H.tjcr[103 + w], 0.0) << w;
    EXPECT_TRUE(lis.lines().empty());
}

TEST(ConnectionClass, ForceSwitchZeroMakesEveryBraceY) {
    HandJoints H;
    H.add(101, -6, {{201, 90, -600, 90, -1e6}, {202, 90, 600, 90, 1e6}});
    H.force(1, 1) = 1e6;
    ASSERT_EQ(classify(H, 1, 0), 0);
    ASSERT_EQ(classify(H, 2, 0), 0);
    for (int k : {1, 2}) {
        EXPECT_EQ(H.brace_word(1, k, 7), 0.0);
        EXPECT_TRUE(std::signbit(H.brace_word(1, k, 7)));
    }
    EXPECT_EQ(H.joint_word(1, 4), 0.0);
    EXPECT_EQ(std::vector<double>(H.tjcr.begin(), H.tjcr.begin() + 5), (std::vector<double>{1, 3, 1, 1, 0}));
    EXPECT_EQ(std::vector<double>(H.tjcr.begin() + 53, H.tjcr.begin() + 58),
              (std::vector<double>{1, 3, 2, 1, 0}));
    // with the forces: a K pair
    ASSERT_EQ(classify(H, 1), 0);
    EXPECT_EQ(std::vector<double>(H.tjcr.begin(), H.tjcr.begin() + 5),
              (std::vector<double>{1, 1, 2, 1, 700}));
}

TEST(ConnectionClass, ChordForcesByTheEndOfTheJointNode) {
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, -1e5}});
    for (int c = 1; c <= 12; ++c) {
        H.force(1, c) = 100.0 + c; // chord-1: joint node at end 1
        H.force(2, c) = 200.0 + c; // chord-2: joint node at end 2
    }
    // chord-2 as the first chord element: end 2 gives (F7, -F11, F12), end 1 (-F1, F5, -F6)
    H.joint_word(1, 9) = 2;
    H.joint_word(1, 11) = 1;
    ASSERT_EQ(classify(H, 1), 0);
    EXPECT_EQ(std::vector<double>({H.joint_word(1, 4), H.joint_word(1, 5), H.joint_word(1, 6)}),
              (std::vector<double>{207, -211, 212}));
    EXPECT_EQ(std::vector<double>({H.joint_word(1, 15), H.joint_word(1, 16), H.joint_word(1, 17)}),
              (std::vector<double>{-101, 105, -106}));
    // a node twice in an element: no end, zero forces
    H.mnpc[1] = H.mnpc[0];
    ASSERT_EQ(classify(H, 1), 0);
    EXPECT_EQ(H.joint_word(1, 15), 0.0);
    EXPECT_EQ(H.joint_word(1, 4), 207.0);
}

TEST(ConnectionClass, NodeEndPosition) {
    const std::vector<std::int32_t> mnpc{5, 7, 5, 5, 1, 2, 3};
    const std::vector<std::int32_t> mpmnpc{1, 3, 5, 5, 8};
    struct Case {
        int node, elem, want;
    } cases[] = {{5, 1, 1}, {7, 1, 2}, {9, 1, -1}, {5, 2, -1}, {5, 3, -1}, {3, 4, 3}, {5, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(NodeEndPos(c.node, c.elem, mnpc.data(), mpmnpc.data()), c.want) << c.node << " " << c.elem;
}

TEST(ConnectionClass, RottenConnectionAndBraceList) {
    {
        Listing lis;
        HandJoints H;
        H.add(101, -4, {{201, 90, 0, 90, -1e5}});
        H.mjcd[3] = 0; // brace index
        int e = 0;
        const std::string screen = screen_of(H, 1, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(screen, " *** Error in Jnt_Class ** \n"
                          " Connection no =                 1\n"
                          " iJPD          =                 1\n"
                          " INP           =                 1\n"
                          " IEL           =                 4\n"
                          " jBrace        =                 0\n");
        EXPECT_EQ(lis.lines(), (std::vector<std::string>{"", "  *** ERROR IN Jnt_Class ***"}));
        EXPECT_EQ(H.mptjcr[1], 0) << "nothing stored";
    }
    {
        Listing lis;
        HandJoints H;
        H.add(101, -4, {{201, 90, 0, 90, -1e5}});
        H.mjcd[3] = 2; // beyond the joint's one brace
        int e = 0;
        EXPECT_NE(screen_of(H, 1, e).find(" jBrace        =                 2\n"), std::string::npos);
        EXPECT_EQ(e, -1);
    }
    Listing lis;
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, -1e5}, {202, 90, 900, 90, -1e5}});
    H.tjpd[4] = 0.0; // the element of brace 2
    int e = 0;
    EXPECT_EQ(screen_of(H, 1, e), " *** Error in Jnt_Class ** \n"
                                  " Connection no =                 1\n"
                                  " iBr           =                 0\n"
                                  " iBrace        =                 2\n");
    EXPECT_EQ(e, -1);
    EXPECT_EQ(lis.lines(), (std::vector<std::string>{"", "  *** ERROR IN Jnt_Class ***"}));
}

TEST(ConnectionClass, TableFaultsAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        int code;
        double div;
        int stale; // MPTJCR(2) before connection 2
        const char* line;
    } cases[] = {
        {"MSL divisor 0", -4, 0.0, 0,
         "      Chord-load divisor of joint       1 is not positive:   0.000E+00"},
        {"API divisor -1", -1, -1.0, 0,
         "      Chord-load divisor of joint       1 is not positive:  -1.000E+00"},
        {"record beyond the table", -4, 1.0, 700,
         "      Classification record of connection       2 at word       700 beyond the table"},
        {"no record position", -4, 1.0, -5,
         "      Classification record of connection       2 at word        -5 beyond the table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing lis;
        HandJoints H;
        H.add(101, c.code, {{201, 90, -600, 90, -1e5}, {202, 90, 600, 90, -1e5}}, -1.0, c.div);
        H.mptjcr[1] = c.stale;
        const std::vector<double> materials = H.tmapa;
        int e = classify(H, 2);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(lis.lines(), (std::vector<std::string>{"", "  *** ERROR IN Jnt_Class ***", c.line}));
        EXPECT_EQ(H.tmapa, materials);
        EXPECT_EQ(H.mptjcr[2], 0);
    }
    // NORSOK does not divide by J(14)
    HandJoints H;
    H.add(101, -6, {{201, 90, 0, 90, -1e5}}, -1.0, 0.0);
    EXPECT_EQ(classify(H, 1), 0);
}

TEST(ConnectionClass, JointSpringWithoutCurveMaterials) {
    Listing lis;
    HandJoints H;
    H.add(101, -4, {{201, 90, 0, 90, -1e5}});
    H.material(1, 5) = 0.0;
    EXPECT_EQ(classify(H, 1), -1);
    EXPECT_EQ(lis.lines(),
              (std::vector<std::string>{"", "  *** ERROR IN Jnt_Class ***",
                                        "      Joint spring element       4 without its curve materials"}));
}

} // namespace
} // namespace zerin
