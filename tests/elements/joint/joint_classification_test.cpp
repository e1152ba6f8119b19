// The joint classification of a step on six connections of two joints (connections 1-3 joint 1,
// 4-6 joint 2), with recording stand-ins for the classification of a connection and the print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/joint/joint_classification.hpp"
#include "platform/units.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

// Runs classify_joints on tables built by hand in a model space and checks which connections it
// hands on, whether it prints, and what it reports on failure. SetUp fills the tables and clears
// CALLS, a test then alters single words, and run makes the call with both services replaced by
// recorders. The recorders write to the global CALLS, so its settings must be made after SetUp and
// before run.
constexpr int kUnit = 65;

struct Calls {
    std::vector<int> classified, switches;
    int prints = 0;
    long tjcr_words = -1;
    // Connections count from 1, so 0 makes none of them fail.
    int fail_at = 0;
    std::int32_t* IW = nullptr;
};
Calls CALLS;

void classify_joint_classification(int IC, int IFORCE, const std::int32_t*, double*, const std::int32_t*,
                                   const std::int32_t*, const std::int32_t*, const double*,
                                   const std::int32_t*, double*, std::int32_t*, double*, const std::int32_t*,
                                   const std::int32_t*, int, int, int& IERR) {
    // Recorded before the failure check, so a failing connection still appears in the list.
    CALLS.classified.push_back(IC);
    CALLS.switches.push_back(IFORCE);
    if (IC == CALLS.fail_at) IERR = -1;
}
void print(int, const std::int32_t*, const double*, const std::int32_t*, const std::int32_t*,
           const std::int32_t*, const double*, const std::int32_t*, const std::int32_t*, const std::int32_t*,
           const double*, int, int, int, double, double, const std::string&, int, int&) {
    ++CALLS.prints;
    // Measured during the print because the table is booked only while the step runs; afterwards
    // its length could not be read.
    CALLS.tjcr_words = ar_len(CALLS.IW, "TJCR");
}
const JointClassServices kRecording{.Jnt_Class = classify_joint_classification, .jntMSLpri = print};

struct JointClassification : testing::ModelSpace {
    testing::Listing file{kUnit, "jntclass"};

    void SetUp() override {
        CALLS = Calls{};
        CALLS.IW = ws.IW();
        seti("nConnect", 6);
        seti("JntClass", 5);
        seti("MXMAPR", 20);
        std::vector<int> mjcd(60, 0);
        // Ten words per connection, led by joint, node and element: connection 4 starts at index
        // 30 with 2, 8, 24.
        for (int c = 1; c <= 6; ++c) {
            mjcd[10 * (c - 1)] = c <= 3 ? 1 : 2;
            mjcd[10 * (c - 1) + 1] = c <= 3 ? 7 : 8;
            mjcd[10 * (c - 1) + 2] = 20 + c;
        }
        put("MJCD", mjcd);
        // One-based starts plus a closing entry: connection c owns words MPMJCD[c-1] to
        // MPMJCD[c]-1, so connection 6 has 51 to 60.
        put("MPMJCD", std::vector<int>{1, 11, 21, 31, 41, 51, 61});
        // Both formulations are below 3, so nothing is classified until a test raises one.
        put("MJNTFORM", std::vector<int>{0, 2});
        put("MPTJCR", std::vector<int>(7, 0));
        for (const char* n : {"MELMAT", "MPEVEC", "MPTJPD", "MNPEX", "MELEX", "MNPC", "MPMNPC"})
            put(n, std::vector<int>(30, 0));
        for (const char* n : {"TFLE", "TJPD", "TMAPA"}) put(n, std::vector<double>(30, 0.0));
    }
    void run() {
        const std::string title = "Joint frame";
        classify_joints(ws.IW(), ws.RW(), kUnit, ierr, 2, 10, 0.75, 1.0, &title, kRecording);
    }
};

TEST_F(JointClassification, ClassifiesTheConnectionsOfJointsOfFormulationThreeOrMore) {
    struct Case {
        int interval, form1, form2;
        std::vector<int> classified;
        int prints;
    } cases[] = {
        {0, 3, 3, {}, 0},        // switched off: nothing at all
        {5, 0, 2, {}, 1},        // no joint to classify: the block is still printed
        {5, 1, 3, {4, 5, 6}, 1}, // joint 2 only
        {1, 4, 3, {1, 2, 3, 4, 5, 6}, 1},
    };
    for (const Case& c : cases) {
        // Clears the calls recorded by the previous case, which would otherwise add up across the
        // loop.
        SetUp();
        seti("JntClass", c.interval);
        ints("MJNTFORM")[0] = c.form1;
        ints("MJNTFORM")[1] = c.form2;
        run();
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(CALLS.classified, c.classified) << c.interval << " " << c.form1 << " " << c.form2;
        EXPECT_EQ(CALLS.switches, std::vector<int>(c.classified.size(), 1));
        EXPECT_EQ(CALLS.prints, c.prints);
        if (c.prints > 0) {
            // 361 words for each of the six connections, 2166 in all, even when only three or none
            // are classified.
            EXPECT_EQ(CALLS.tjcr_words, 361 * 6);
        }
        EXPECT_LE(ar_info(ws.IW(), "TJCR").pos, 0) << "scratch table left booked";
        EXPECT_TRUE(file.lines().empty());
    }
}

TEST_F(JointClassification, AnEmptyConnectionIsNotClassified) {
    ints("MJNTFORM")[1] = 3;
    // Connection 5 keeps words 41 to 50, while 6 starts and ends at 51.
    ints("MPMJCD")[5] = 51;
    ints("MPMJCD")[6] = 51; // connection 6 without words
    run();
    EXPECT_EQ(CALLS.classified, (std::vector<int>{4, 5}));
}

TEST_F(JointClassification, ARottenConnectionStopsTheStep) {
    // Index 40 is the joint number of connection 5. It is checked although neither joint has a
    // formulation that gets classified.
    ints("MJCD")[40] = 0; // connection 5
    ::testing::internal::CaptureStdout();
    run();
    // Buffered screen output must be written out before the capture ends, or the comparison would
    // miss it.
    unit_flush(6);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(screen, " *** Error in Jnt_Class00 ** \n"
                      " Rotten iJoint :                 0\n"
                      " Connect no    =                 5\n");
    EXPECT_EQ(file.lines(),
              (std::vector<std::string>{"", "", "  *** ERROR IN ROUTINE Jnt_Class00 ***", "", ""}));
    EXPECT_EQ(CALLS.prints, 0);
}

TEST_F(JointClassification, AFailedConnectionStopsTheStep) {
    ints("MJNTFORM")[1] = 3;
    CALLS.fail_at = 5;
    run();
    EXPECT_EQ(ierr, -1);
    // Connection 5 was tried and failed; 6 is never reached.
    EXPECT_EQ(CALLS.classified, (std::vector<int>{4, 5}));
    EXPECT_EQ(CALLS.prints, 0);
    EXPECT_TRUE(file.has("  *** ERROR IN ROUTINE Jnt_Class00 ***\n"));
}

} // namespace
} // namespace zerin
