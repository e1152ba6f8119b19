// A program with its own external turbine controller, linked in place of the absent one: the
// post-processing of DISCON_2 outputs and the exchange-array dumps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "loads/wind/control/control_commands.hpp"
#include "loads/wind/control/controlled_springs.hpp"
#include "loads/wind/control/controller_exchange.hpp"
#include "loads/wind/control/controller_step.hpp"
#include "platform/errors.hpp"
#include "platform/turbine_controller.hpp"
#include "support/console.hpp"
#include "support/listing.hpp"
#include "loads/wind/wind_test_support.hpp"

namespace zerin {

// -- the fake controller: pitch demand 0, torque demand 500; DISCON writes avrSWAP(47) --

float g_discon_torque = 123.0f;

// AVRSWAP is zero-based here, so element 46 is the word the tests ask for as output index 47. The
// value is read from the global at each call, which lets a test change the demand between steps.
void DISCON(float* AVRSWAP, int& IFAIL, std::string_view, std::string_view, std::string&) {
    AVRSWAP[46] = g_discon_torque;
    IFAIL = 0;
}
// The handle 7 is the token Ctr_ExtStep later insists on, so a caller has to keep it from loading
// through to stepping.
void Ctr_ExtLoad(int, int, int& HANDLE, int& IFAIL, std::string&) {
    HANDLE = 7;
    IFAIL = 0;
}
void Ctr_ExtInit(int, const double*, int, std::string_view, double*, int& IFAIL, std::string&) {
    IFAIL = 0;
}
// Outputs 0 to 2 are the pitch demands and output 3 the torque demand. Any handle but 7 sets IFAIL
// to -1, so a step that ends without error shows that the handle from Ctr_ExtLoad came through.
void Ctr_ExtStep(int HANDLE, double, const double*, int, double* OUTPUTS, int, int& NOUT, double*, int& IFAIL,
                 std::string&) {
    OUTPUTS[0] = OUTPUTS[1] = OUTPUTS[2] = 0.0;
    OUTPUTS[3] = 500.0;
    NOUT = 4;
    IFAIL = HANDLE == 7 ? 0 : -1;
}

namespace {

// One-based start of a block in the record: its word k is rec[FakeControllerL3 + k - 1], so word
// 30 is rec[258].
constexpr int FakeControllerL3 = 229;
// The short value of pi matters: the full one would shift 10 degrees by about 1.5e-7 rad, far
// outside the 1e-15 tolerance used below.
constexpr double kFakeControllerRad = 3.14159 / 180.0;

using testing::Screen;

TEST(FakeController, Discon2PostStartPitchLimitsAndTorque) {
    Screen scr;
    // The controller demands pitch 0, so the 10 degrees expected at t = 20 comes from the
    // post-processing. A maximum of 90 leaves it alone, while a maximum of 8 cuts it to 8.
    for (auto [maxpitch, want] : {std::pair{90.0, 10.0}, std::pair{8.0, 8.0}}) {
        // The temporary stream closes at the end of this statement, so the commands are on disk
        // before Cmd_Read60 opens the file.
        std::ofstream("fake_cmd.txt") << "BEGINCONTROL_GENERAL\nROUTINE DISCON_2\nTURBINE COMMINT 0.1\n"
                                      << "PITCHENG 1 MAXPITCHANG " << maxpitch << "\n"
                                      << "GENERATOR 1 SPEED MIN 70\nGENERATOR 1 TORQ MED 900\nENDCON\n";
        std::vector<double> rec(1200, 0.0);
        int e = 0;
        CTR_0010(rec.data(), 1200, 4, testing::Listing::LPU, e);
        Cmd_Read60(rec.data(), "fake_cmd.txt", 50, testing::Listing::LPU, e);
        CTR_1410("INI", rec.data(), 0.0, 0.1, 4, nullptr, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_EQ(rec[FakeControllerL3 + 30 - 1], 7); // the handle
        // Block word 15 is the one the actuator test below presets to -1 for a controller never
        // consulted.
        rec[FakeControllerL3 + 15 - 1] = -1.0;
        CTR_1410("SIM", rec.data(), 20.0, 0.1, 4, nullptr, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        for (int b = 0; b < 3; ++b)
            EXPECT_NEAR(rec[FakeControllerL3 + 16 + b - 1], want * kFakeControllerRad, 1e-15) << maxpitch;
        // generator at rest: the torque ramp is 0, then before 30 s -(1 - R(20; 0, 30)) * 900 = -200
        EXPECT_NEAR(rec[FakeControllerL3 + 19 - 1], -200.0, 1e-9);
    }
}

TEST(FakeController, DumpsAndContents) {
    // The -5 selects the first five words, as the column headings checked below show.
    std::ofstream("dump5.txt") << "-5\n";
    Screen scr;
    int e = testing::exchange_setup("y\ndump5.txt\n", "a;b;c", testing::Listing::LPU);
    const int idx[1] = {3};
    const double val[1] = {0.1};
    double out[1];
    std::string msg(256, ' ');
    ASSERT_EQ(e, 0);
    const int oidx[1] = {47};
    CTR_3010(1, idx, val, 1, oidx, out, "in.txt", msg, "a;b;c", testing::Listing::LPU, e);
    EXPECT_EQ(out[0], 123.0);
    // Closing the unit comes before reading back, since buffered output might otherwise not be in
    // the files yet.
    unit_close(40);
    std::ifstream c("swap.contents");
    std::vector<std::string> lines;
    for (std::string l; std::getline(c, l);) lines.push_back(l);
    // Rows are numbered from 122. The c has no semicolon after it and gets no row, yet the length
    // 5 counts all of "a;b;c".
    const std::vector<std::string> want = {" Index         Log Variable  ",
                                           "   122    a",
                                           "   123    b",
                                           "",
                                           " Length of ChOutName     5",
                                           "",
                                           " ---------------- e o f --------------------"};
    EXPECT_EQ(lines, want);
    std::ifstream d("swap.dump");
    std::vector<std::string> dump;
    for (std::string l; std::getline(d, l);) dump.push_back(l);
    ASSERT_EQ(dump.size(), 6u);
    EXPECT_EQ(dump[3], "#   Swap(  1)    Swap(  2)    Swap(  3)    Swap(  4)    Swap(  5)");
    // Five values, each 13 characters wide.
    EXPECT_EQ(dump[5].size(), 5u * 13);
}

TEST(FakeController, RottenValueStopsTheRun) {
    g_discon_torque = 2.0e20f;
    const int idx[1] = {3}, oidx[1] = {47};
    const double val[1] = {0.1};
    double out[1];
    std::string msg(256, ' ');
    int e = 0;
    Screen scr;
    EXPECT_THROW(CTR_3010(1, idx, val, 1, oidx, out, "in.txt", msg, "a;", testing::Listing::LPU, e),
                 RunAbort);
    EXPECT_TRUE(scr.l.has(" Rotten Param:  47"));
    // The global outlives the test, so it is put back. The checks above are non-fatal, which means
    // this line runs even if one fails.
    g_discon_torque = 123.0f;
}

TEST(FakeController, PitchActuatorConsultsEveryNthStepAndLogsEachValue) {
    // a type-3 record: L1 = 10, L3 = 60, L4 = 120; pitch elements 2 and 7; K 1000, largest error 0.01
    std::vector<double> r(200, 0.0);
    // Maps one-based word numbers onto the zero-based vector.
    auto w = [&](int k) -> double& { return r[k - 1]; };
    w(1) = 3, w(2) = 10, w(4) = 60, w(5) = 120;
    w(10) = 2, w(11) = 2, w(12) = 7;
    w(27) = 1000, w(28) = 0.01, w(37) = 200;
    w(61) = 0.1;  // measured pitch of blade 1; the controller demands 0
    w(75) = -1.0; // never consulted
    std::ofstream("swap_par.txt") << "3 0.2\n";
    // One answer per prompt: controller input file, output file, exchange parameter file, then an
    // empty line that takes the default "n" for the dump question.
    std::ofstream("answers.txt") << "discon.in\ndiscon.res\nswap_par.txt\n\n";
    ctr1300_set_log("actuator.log");
    Screen scr;
    double v = 0;
    int e = 0;
    g_discon_torque = 123.0f;
    {
        // Scripted input lasts for this block only, so the later calls must get by without
        // prompting.
        testing::Console con("answers.txt", "console_screen.txt");
        CTR_1300(2, v, r.data(), 5.0, 0.0, 0.1, testing::Listing::LPU, e);
    }
    ASSERT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(v, 5.0 + 1000 * 0.01); // error -0.1 limited to -0.01
    EXPECT_EQ(w(86), 2.0);                  // nSkpCall: interval 0.2 over the step 0.1
    EXPECT_EQ(w(79), 123.0);                // the torque demand
    g_discon_torque = 456.0f;
    w(75) = 0.0; // after a geometry update: one step counted, not consulted
    CTR_1300(2, v, r.data(), 5.0, 0.1, 0.1, testing::Listing::LPU, e);
    // The controller would now return 456, but the count has only gone from 0 to 1, short of the 2
    // in w(86), so the stored 123 stays.
    EXPECT_EQ(w(79), 123.0);
    EXPECT_EQ(w(75), 1.0);
    w(75) = 0.0; // the second step: consulted
    // Element 7 is the second pitch element, so its measured pitch is w(62), which was left at 0.
    CTR_1300(7, v, r.data(), 5.0, 0.2, 0.1, testing::Listing::LPU, e);
    EXPECT_EQ(w(79), 456.0);
    EXPECT_DOUBLE_EQ(v, 5.0); // blade 2 measures 0 and the controller demands 0
    std::ifstream log("actuator.log");
    int lines = 0;
    for (std::string line; std::getline(log, line);) ++lines;
    // One line for each CTR_1300 call, including the one that skipped the controller. The log is
    // not closed here, so the lines must reach the disk as they are written.
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(e, 0);
}

} // namespace
} // namespace zerin
