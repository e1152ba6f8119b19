// Magnets (ring forces, gap search) and controlled spring forces (histories, displacement feedback,
// pitch actuators with the stored demands or the absent external controller), against hand values.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "loads/wind/control/controlled_springs.hpp"
#include "loads/wind/control/magnets.hpp"
#include "support/console.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"
#include "loads/wind/wind_test_support.hpp"

namespace zerin {
namespace {

// -- magnets ---------------------------------------------------------------------------------------

// Centre nodes 1 (ring 1) and 6 (ring 2) at the origin; ring 1: nodes 2-5 at radius 2 every 90
// degrees; ring 2: nodes 7-14 at radius 3 every 45 degrees. Magnet block at word 1.
struct MagnetModel : ::testing::Test {
    testing::Listing out{testing::Listing::LPU};
    std::vector<double> xyz = std::vector<double>(3 * 14, 0.0);
    std::vector<double> tm = std::vector<double>(130, 0.0);
    std::vector<int> mp = {1, 131};
    std::vector<double> F = std::vector<double>(6 * 14, 0.0);
    int e = 0;
    void SetUp() override {
        for (int i = 0; i < 4; ++i) place(2 + i, 2.0, 90.0 * i, 0.0);
        for (int i = 0; i < 8; ++i) place(7 + i, 3.0, 45.0 * i, 0.0);
        const double head[] = {11, 11, 21, 31, 41, 61, 91};
        std::copy(std::begin(head), std::end(head), tm.begin());
        const double geo[] = {1, 6, 4, 8, 0.5};
        std::copy(std::begin(geo), std::end(geo), tm.begin() + 10);
        tm[20] = 21; // constant torque
        tm[21] = 80;
        for (int i = 0; i < 4; ++i) tm[30 + i] = 2 + i;
        for (int i = 0; i < 8; ++i) tm[40 + i] = 7 + i;
    }
    void place(int n, double r, double deg, double z) {
        xyz[3 * (n - 1)] = r * std::cos(deg * std::numbers::pi / 180);
        xyz[3 * (n - 1) + 1] = r * std::sin(deg * std::numbers::pi / 180);
        xyz[3 * (n - 1) + 2] = z;
    }
    double moment_z(int first, int count) const {
        double m = 0;
        for (int n = first; n < first + count; ++n)
            m += xyz[3 * (n - 1)] * F[6 * (n - 1) + 1] - xyz[3 * (n - 1) + 1] * F[6 * (n - 1)];
        return m;
    }
    void forces() {
        LOA_4201(tm.data(), 1, mp.data(), xyz.data(), 14, 0.0, nullptr, 0, 0, F.data(), testing::Listing::LPU,
                 e);
    }
};

TEST_F(MagnetModel, RingForcesAreTangentialAndAddUpToTheTorque) {
    forces();
    ASSERT_EQ(e, 0);
    // T / (r N) = 80 / (2 * 4) = 10 along the ring's direction at every ring-1 node
    const double want[4][2] = {{0, 10}, {-10, 0}, {0, -10}, {10, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(F[6 * (1 + i)], want[i][0], 1e-12) << i;
        EXPECT_NEAR(F[6 * (1 + i) + 1], want[i][1], 1e-12) << i;
        EXPECT_NEAR(F[6 * (1 + i) + 2], 0.0, 1e-12);
    }
    EXPECT_NEAR(moment_z(2, 4), 80.0, 1e-10);
    EXPECT_NEAR(moment_z(7, 8), -80.0, 1e-10); // ring 2: the opposite moment
    // unchanged geometry and torque: the second evaluation adds nothing
    const std::vector<double> first = F;
    forces();
    for (std::size_t i = 0; i < F.size(); ++i) EXPECT_NEAR(F[i], first[i], 1e-12);
    // a control-driven torque is taken as it stands
    tm[20] = 22;
    tm[21] = 40;
    forces();
    EXPECT_NEAR(moment_z(2, 4), 40.0, 1e-10);
}

TEST_F(MagnetModel, BadTorqueKindZeroRadiusAndLargeRingAreErrors) {
    tm[20] = 23;
    forces();
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR IN LOA_4201 ***"));
    EXPECT_TRUE(out.has("*** Illegal torque kind  :    23"));
    tm[20] = 21;
    e = 0;
    place(2, 0.0, 0.0, 0.0); // first ring-1 node on its centre
    forces();
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** Ring 1 radius is zero, magnet number:     1"));
    e = 0;
    tm[12] = 201;
    forces();
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** Ring sizes not 1 to 200:   201     8"));
    e = 0;
    LOA_4204(tm.data(), 1, mp.data(), nullptr, xyz.data(), 14, testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR IN LOA_4204 ***"));
}

TEST_F(MagnetModel, SmallestGapAndItsSector) {
    // no ring-1 node over a segment: the nominal gap, in the sector of segment 1
    LOA_4204(tm.data(), 1, mp.data(), nullptr, xyz.data(), 14, testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(tm[23], 0.5);
    EXPECT_DOUBLE_EQ(tm[24], 22.5);
    // ring-1 node 3 moved over the middle of segment 3 (ring-2 nodes 9, 10), 0.3 out of the plane
    for (int c = 0; c < 3; ++c) xyz[3 * 2 + c] = 0.5 * (xyz[3 * 8 + c] + xyz[3 * 9 + c]);
    xyz[3 * 2 + 2] = 0.3;
    LOA_4204(tm.data(), 1, mp.data(), nullptr, xyz.data(), 14, testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_NEAR(tm[23], 0.2, 1e-12);
    EXPECT_DOUBLE_EQ(tm[24], 360.0 * 3 / 8 - 180.0 / 8); // 112.5
    // a ring-1 node that is a ring-2 node
    tm[30] = 7;
    LOA_4204(tm.data(), 1, mp.data(), nullptr, xyz.data(), 14, testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR IN LOA_4203 ***"));
    EXPECT_NEAR(tm[23], 0.2, 1e-12); // left unchanged
}

TEST_F(MagnetModel, SegmentCoordinates) {
    const double P1[3] = {0, 0, 0}, P2[3] = {2, 0, 0}, R[3] = {1, -1, 0}, Q[3] = {2, 0.1, 0.4};
    double xi = 0, v[3];
    MSC_0020(P1, P2, R, Q, xi, v, testing::Listing::LPU, e);
    EXPECT_DOUBLE_EQ(xi, 1.0); // over the segment end
    EXPECT_NEAR(std::abs(v[1]), 0.1, 1e-12);
    EXPECT_NEAR(std::abs(v[2]), 0.4, 1e-12);
    MSC_0020(P1, P1, R, Q, xi, v, testing::Listing::LPU, e);
    EXPECT_EQ(xi, 1000.0);
    EXPECT_EQ(e, 0);
}

struct MagnetSpace : testing::ModelSpace {};

TEST_F(MagnetSpace, UpdateStoresMagnetOnesGapAndNothingAtInitiation) {
    int e = 0;
    LOA_4200(ws.IW(), ws.RW(), "INI", testing::Listing::LPU, e); // nothing is looked up
    EXPECT_EQ(e, 0);
    // centres 1 and 3 at the origin; ring 1: node 2; ring 2: nodes 4-7 at radius 2
    std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, -2, 0, 0, 0, -2, 0};
    put("TCOORD", xyz);
    std::vector<double> tm(60, 0.0);
    const double w[] = {11, 11, 21, 31, 33, 37, 40};
    std::copy(std::begin(w), std::end(w), tm.begin());
    const double g[] = {1, 3, 1, 4, 0.25};
    std::copy(std::begin(g), std::end(g), tm.begin() + 10);
    tm[20] = 21;
    tm[30] = 2;
    tm[32] = 4, tm[33] = 5, tm[34] = 6, tm[35] = 7;
    put("TMAGDAT", tm);
    put("MPMAGDAT", std::vector<int>{1, 61});
    seti("nMag", 1);
    seti("NNP", 7);
    LOA_4200(ws.IW(), ws.RW(), "UPD", testing::Listing::LPU, e);
    ASSERT_EQ(e, 0) << out.text();
    int f = 0;
    EXPECT_NEAR(GTTSTR(ws.mstru, "ClearMag", testing::Listing::LPU, f), 0.25, 1e-6);
    EXPECT_NEAR(GTTSTR(ws.mstru, "Sect_Mag", testing::Listing::LPU, f), 45.0, 1e-5);
}

// -- controlled spring forces ---------------------------------------------------------------------

// Element 1: a two-node spring (nodes 1, 2), element 2 a one-node spring (node 3); identity rotations
// except element 1 turned 90 degrees about z (local x = global y).
struct SpringModel : ::testing::Test {
    testing::Listing out{testing::Listing::LPU};
    std::vector<int> mnpc = {1, 2, 3}, mpmnpc = {1, 3, 4};
    double rot1[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1}; // columns: local = T * global
    double rot2[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<double> F = std::vector<double>(18, 0.0);
    double rec[25] = {};
    // history 1: ramp from 0 at t 0 to 1 at t 10
    std::vector<double> timhst = {1, 2, 0, 0, 10, 1, 0, 0, 0, 0};
    int e = 0;
};

TEST_F(SpringModel, HistoryForceOnTwoNodesAndItsRemoval) {
    rec[0] = 1;
    rec[1] = 100; // local x force amplitude
    rec[13] = 1;
    SpriForce01(1, mnpc.data(), mpmnpc.data(), rot1, F.data(), rec, timhst.data(), 10, 1, 5.0,
                testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(rec[19], 50.0);
    // local x is global y: -50 at the first node, +50 at the second
    EXPECT_NEAR(F[1], -50.0, 1e-12);
    EXPECT_NEAR(F[7], 50.0, 1e-12);
    EXPECT_NEAR(F[0], 0.0, 1e-12);
    EXPECT_NEAR(rec[8], 50.0, 1e-12);
    // the driver removed: the earlier force leaves the load vector
    rec[13] = 0;
    SpriForce01(1, mnpc.data(), mpmnpc.data(), rot1, F.data(), rec, timhst.data(), 10, 1, 6.0,
                testing::Listing::LPU, e);
    EXPECT_NEAR(F[1], 0.0, 1e-12);
    EXPECT_NEAR(F[7], 0.0, 1e-12);
    // a history that does not exist
    rec[13] = 2;
    SpriForce01(1, mnpc.data(), mpmnpc.data(), rot1, F.data(), rec, timhst.data(), 10, 1, 6.0,
                testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR IN SpriForce01 ***"));
}

TEST_F(SpringModel, DisplacementFeedbackRoundsTheGainAndChecksBothNodes) {
    const std::vector<int> mnpex = {10, 20, 30};
    std::vector<double> U(18, 0.0);
    U[6 + 2] = 0.5;  // node 20, dof 3
    U[12 + 2] = 2.0; // node 30, dof 3
    struct Case {
        double gain, want;
    };
    for (const Case c : {Case{0.6, 0.5}, Case{0.4, 0.0}, Case{2.4, 1.0}}) {
        const double single[10] = {2, 1, 1, 2, 1, 20, 3, c.gain, 0, 0};
        double v = -1;
        CTR_1200(v, single, nullptr, nullptr, mnpex.data(), U.data(), nullptr, 3, testing::Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_DOUBLE_EQ(v, c.want) << c.gain;
    }
    const double relative[10] = {2, 1, 1, 2, 2, 20, 3, 30, 3, 3};
    double v = 0;
    CTR_1200(v, relative, nullptr, nullptr, mnpex.data(), U.data(), nullptr, 3, testing::Listing::LPU, e);
    EXPECT_DOUBLE_EQ(v, 3 * (2.0 - 0.5));
    // the relative form checks its second node as the single form does
    const double unknown[10] = {2, 1, 1, 2, 2, 20, 3, 99, 3, 3};
    CTR_1200(v, unknown, nullptr, nullptr, mnpex.data(), U.data(), nullptr, 3, testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR IN CTR_1200 ***"));
    EXPECT_TRUE(out.has("*** Illegel Node ID     :      99"));
    e = 0;
    const double badtype[10] = {2, 1, 1, 2, 3, 20, 3, 1, 0, 0};
    CTR_1200(v, badtype, nullptr, nullptr, mnpex.data(), U.data(), nullptr, 3, testing::Listing::LPU, e);
    EXPECT_TRUE(out.has("*** Illegel Disp Type   :       3"));
}

// The code words of a feedback controller row (type 2, algorithm 1, input control 1, output control
// 2, displacement type 1 or 2): the first word outside its range is named with its value (the
// input/output pair without one), and nothing is computed.
TEST_F(SpringModel, FeedbackCodeWordsRefusedInRowOrder) {
    const std::vector<int> mnpex = {10, 20, 30};
    const std::vector<double> U(18, 0.0);
    struct Case {
        double head[5];
        const char* line;
    } cases[] = {
        {{3, 2, 1, 2, 1}, "*** Illegel Control Type:       3\n"},
        {{2, 2, 2, 1, 0}, "*** Illegel Algorith.   :       2\n"},
        {{2, 1, 2, 2, 1}, "*** Illegel Inp/out control\n"},
        {{2, 1, 1, 1, 1}, "*** Illegel Inp/out control\n"},
        {{2, 1, 1, 2, 0}, "*** Illegel Disp Type   :       0\n"},
    };
    for (const Case& c : cases) {
        const std::size_t before = out.text().size();
        double row[10] = {0, 0, 0, 0, 0, 20, 3, 1, 0, 0};
        std::copy(c.head, c.head + 5, row);
        double v = -7.0;
        e = 0;
        CTR_1200(v, row, nullptr, nullptr, mnpex.data(), U.data(), nullptr, 3, testing::Listing::LPU, e);
        EXPECT_EQ(e, -1) << c.line;
        EXPECT_EQ(v, -7.0) << c.line;
        EXPECT_EQ(out.text().substr(before), std::string("*** ERROR IN CTR_1200 ***\n") + c.line) << c.line;
    }
}

// A turbine control record of 200 words: L1 = 10, L3 = 60, L4 = 120; pitch elements 2 and 7.
std::vector<double> actuator_record(int type) {
    std::vector<double> r(200, 0.0);
    r[0] = type, r[1] = 10, r[3] = 60, r[4] = 120;
    auto w = [&](int k) -> double& { return r[k - 1]; };
    w(10) = 2;
    w(11) = 2, w(12) = 7;
    w(10 + 17) = 1000; // K
    w(10 + 18) = 0.01; // largest error
    w(10 + 27) = 200;
    w(60 + 1) = 0.10, w(60 + 2) = 0.20;   // measured pitch
    w(60 + 16) = 0.15, w(60 + 17) = 0.30; // demanded pitch
    return r;
}

TEST_F(SpringModel, StoredDemandsDriveTheActuator) {
    std::vector<double> r = actuator_record(4);
    double v = 0;
    CTR_1400(2, v, r.data(), 5.0, 0.0, 0.1, testing::Listing::LPU, e);
    EXPECT_DOUBLE_EQ(v, 5.0 - 1000 * 0.01); // error 0.05 limited to 0.01
    CTR_1400(7, v, r.data(), 5.0, 0.0, 0.1, testing::Listing::LPU, e);
    EXPECT_DOUBLE_EQ(v, 5.0 - 1000 * 0.01);
    r[10 + 18 - 1] = 1.0;
    CTR_1400(2, v, r.data(), 5.0, 0.0, 0.1, testing::Listing::LPU, e);
    EXPECT_NEAR(v, 5.0 - 1000 * 0.05, 1e-9);
    CTR_1400(3, v, r.data(), 5.0, 0.0, 0.1, testing::Listing::LPU, e); // not an actuator of the record
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(e, 0);
    r[0] = 3;
    CTR_1400(2, v, r.data(), 5.0, 0.0, 0.1, testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** Illegel Control Type:       3"));
}

TEST_F(SpringModel, ExternalControllerIsAskedForAndFailsAtItsFirstConsultation) {
    std::vector<double> r = actuator_record(3);
    r[60 + 15 - 1] = -1; // never consulted
    std::ofstream("swap_par.txt") << "3 0.05\n";
    std::ofstream("answers.txt") << "discon.in\ndiscon.res\nnot_there.txt\nswap_par.txt\n\n";
    testing::Screen scr;
    double v = 0;
    {
        testing::Console con("answers.txt", "console_screen.txt");
        CTR_1300(2, v, r.data(), 0.0, 0.0, 0.1, testing::Listing::LPU, e);
    }
    EXPECT_EQ(e, -1);
    for (const char* p :
         {"Give discon input  file             :  ", "Give discon output file             :  ",
          "Give SWAP parameter file            :  ", "*** ERROR Opening File:not_there.txt",
          "      Try once more !", "Dump SWAP Data?              /n/    :  ", " JERR = "})
        EXPECT_TRUE(scr.l.has(p)) << p;
    std::ifstream s("console_screen.txt");
    const std::string screen((std::istreambuf_iterator<char>(s)), std::istreambuf_iterator<char>());
    EXPECT_NE(screen.find(" *** ERROR.   Control Unavailable ! "), std::string::npos);
    EXPECT_EQ(r[60 + 26 - 1], 1.0); // nSkpCall: interval 0.05 below the step
    EXPECT_EQ(r[60 + 15 - 1], 1.0); // consulted
    // end of input at the file prompts is an error, not a loop
    r[60 + 15 - 1] = -1;
    e = 0;
    std::ofstream("answers.txt") << "a\nb\n";
    {
        testing::Console con("answers.txt", "console_screen.txt");
        CTR_1300(2, v, r.data(), 0.0, 0.0, 0.1, testing::Listing::LPU, e);
    }
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** No file name given"));
}

} // namespace
} // namespace zerin
