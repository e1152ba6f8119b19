// The built-in scenario controller, the fault behaviour, the output delay and the controller step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "loads/wind/control/control_commands.hpp"
#include "loads/wind/control/controller_exchange.hpp"
#include "loads/wind/control/controller_step.hpp"
#include "loads/wind/control/scenario_controller.hpp"
#include "platform/turbine_controller.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "loads/wind/wind_test_support.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// Tests a controller step from its parts to the whole. Ring delay, rate limit, scenario
// controllers and fault behaviour are first called directly; what their filters and latches keep
// lies mostly in arrays of the caller, so a sequence of calls has to pass the same array. The step
// tests then build a full control record from a written command file, run CTR_1410 with INI before
// SIM, and read the results from the words of the record.
constexpr double kRad = 3.1415 / 180.0;

using testing::Screen;

TEST(ControllerLag, RingDelaysByNMinusOneCalls) {
    int ring[3] = {};
    // Four outputs for each of the 3 places of the ring.
    double hist[3 * 4] = {};
    int e = 0;
    // A ring of 3 delays by two calls. Calls 1 and 2 have nothing older to give and pass their own
    // value; call 3 gives 1, call 4 gives 2 and call 6 gives 4.
    for (int call = 1; call <= 6; ++call) {
        double out[4] = {double(call), 0, 0, 0};
        Ctr_LagBuf00(3, ring, hist, 4, out, testing::Listing::LPU, e);
        EXPECT_EQ(out[0], call <= 2 ? call : call - 2) << call;
    }
    // A ring of one place has no older call to give, so the output comes back unchanged.
    int one[1] = {};
    double out[4] = {7, 0, 0, 0};
    Ctr_LagBuf00(1, one, hist, 4, out, testing::Listing::LPU, e);
    EXPECT_EQ(out[0], 7);
}

TEST(ControllerLag, RateLimitedActuatorStep) {
    double f = 0;
    int e = 0;
    Ctr_RateLim00(f, 1.0, 3.0, 10.0, 0, 0, 0.5, 0.5, testing::Listing::LPU, e); // error 2 limited to 0.5
    // The step goes against the error: 10 - 0.5 * 0.5 = 9.75. Without the limit it would be 10 -
    // 0.5 * 2 = 9.
    EXPECT_DOUBLE_EQ(f, 10.0 - 0.25);
    Ctr_RateLim00(f, 1.0, 0.8, 10.0, 0, 0, 0.5, 0.5, testing::Listing::LPU, e); // error -0.2 within the limit
    EXPECT_DOUBLE_EQ(f, 10.0 + 0.1);
}

TEST(ScenarioController, UserStartNormalCritical) {
    Screen scr;
    // 50 words, scenario 1 and a start-up time of 10.
    double S[50] = {50, 1, 10};
    for (int b = 0; b < 3; ++b) {
        S[5 + b] = 90;  // idling
        S[8 + b] = 2;   // normal
        S[11 + b] = 30; // start
    }
    S[14] = 120;  // speed MAX
    S[18] = 50;   // MIN
    S[19] = 100;  // OPT
    S[21] = 1000; // torque MED
    double out[4];
    int nout = 0, e = 0;
    struct Step {
        double t, omega, pitch, torque;
    };
    // ramp R(75; 50, 100) = 0.5: torque 500, filtered 0.95/0.05
    const Step steps[] = {
        {5, 75, 30, 25}, {10, 75, 2, 48.75}, {11, 120, 90, 46.3125}, {12, 50, 90, 43.996875}};
    // The torque is 0.95 of the last value plus 0.05 of the target: 0.05 * 500 = 25, then 0.95 *
    // 25 + 25 = 48.75. At t = 11 the speed reaches MAX, the target drops to 0 and 0.95 * 48.75 =
    // 46.3125 is left. The pitch changes from start to normal at t = 10, the start-up time itself,
    // and stays at idling after the critical speed even though the speed is down to 50.
    for (const Step& s : steps) {
        const double in[2] = {s.omega, 8.0};
        CTR_4201(s.t, S, 2, in, nout, out, testing::Listing::LPU, e);
        EXPECT_EQ(nout, 4);
        // The tolerance needs the 3.1415 of kRad: with the full pi, 90 degrees would be about
        // 4.6e-5 rad more.
        for (int b = 0; b < 3; ++b) EXPECT_NEAR(out[b], s.pitch * kRad, 1e-12) << s.t;
        EXPECT_NEAR(out[3], s.torque, 1e-9) << s.t;
    }
    EXPECT_EQ(e, 0);
    const auto lines = scr.l.lines();
    // One message between two blank lines: it is given at t = 11 and not again at t = 12.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], " Critical Speed at time:      11.000");
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[2], "");
}

TEST(ScenarioController, MagnetTorqueReversesForGood) {
    Screen scr;
    double S[50] = {50, 4, 10};
    S[14] = 100;  // speed MAX
    S[16] = 1000; // magnet torque
    double out[4];
    int nout = 0, e = 0;
    // R(5; 0, 10) = 0.5: torque +-500, filtered 0.99/0.01
    const double omega[] = {50, 150, 50};
    // 0.01 * 500 = 5, then 0.99 * 5 - 5 = -0.05. The third speed is below MAX again, yet the
    // target is still -500, because the reversal is kept in S.
    const double want[] = {5.0, -0.05, -0.05 * 0.99 - 5.0};
    for (int k = 0; k < 3; ++k) {
        CTR_4204(5.0, S, 1, &omega[k], nout, out, testing::Listing::LPU, e);
        EXPECT_NEAR(out[3], want[k], 1e-12) << k;
        EXPECT_EQ(out[0], 0.0);
    }
}

TEST(ScenarioController, BaselineTorqueAndPitchRate) {
    struct Case {
        float omega;
        float torque;
    };
    const Case cases[] = {{122.9096f, 43093.55f}, {120.5197f, 33876.355f}, {100.0f, 23322.871f}};
    for (const Case& c : cases) {
        // A fresh array leaves A[0] at 0, which makes this a first call, answered with f = 1.
        float A[200] = {};
        A[19] = c.omega;
        A[60] = 3.0f;
        int f = 0;
        std::string m1, m2, m3;
        Ctr_Baseline(A, f, m1, m2, m3);
        EXPECT_EQ(f, 1); // first call
        // Near 43093 neighbouring floats are about 0.004 apart, so 0.01 allows for little more
        // than rounding.
        EXPECT_NEAR(A[46], c.torque, 0.01) << c.omega;
    }
    // far above rated speed every blade moves at the limiting rate 0.139626 rad/s
    float A[200] = {};
    A[19] = 150.0f;
    A[60] = 3.0f;
    int f = 0;
    std::string m1, m2, m3;
    Ctr_Baseline(A, f, m1, m2, m3);
    // A[0] = 1 marks a following call and A[1] is its time, 0.1 s after the first: 0.139626 * 0.1
    // = 0.0139626 rad.
    A[0] = 1.0f;
    A[1] = 0.1f;
    Ctr_Baseline(A, f, m1, m2, m3);
    EXPECT_EQ(f, 0);
    for (int k : {41, 42, 43}) EXPECT_NEAR(A[k], 0.0139626, 1e-6) << k;
}

TEST(ScenarioController, OneBaselineControllerPerRun) {
    std::ofstream("nrel5.txt") << "BEGINULSALS\nSCENARIO NREL_5\nENDULS\n";
    double in[12] = {};
    double out[4];
    int nout = 0;
    std::vector<std::string> l;
    int e1 = 0, e2 = 0;
    double S1[50] = {50}, S2[50] = {50};
    l = testing::capture_unit(testing::Listing::LPU, [&] {
        CTR_INI(2, 0.0, S1, 12, in, nout, out, "nrel5.txt", "discon.out", testing::Listing::LPU, e1);
        CTR_INI(2, 0.0, S2, 12, in, nout, out, "nrel5.txt", "discon.out", testing::Listing::LPU, e2);
    });
    EXPECT_EQ(e1, 0);
    // NREL_5 is scenario 2, stored in S1[1] from the file.
    EXPECT_EQ(S1[1], 2);
    EXPECT_EQ(e2, -1); // a second one would share the baseline controller's private state
    EXPECT_TRUE(testing::contains(l, "*** ERROR IN CTR_INI  ***"));
    // S3 announces 9 words, far short of the 70 that CTR_4200 asks for.
    double S3[50] = {9};
    l = testing::capture_unit(testing::Listing::LPU, [&] {
        CTR_4200(1, 0.0, S3, 0, in, nout, out, "nrel5.txt", "", testing::Listing::LPU, e1);
    });
    EXPECT_TRUE(testing::contains(l, "*** Required     space:      70"));
}

// -- fault behaviour (routine 3 inputs: 17 values) --

struct Fault {
    // Carries the filter and latch memory, so the steps of one Fault build on each other and have
    // to run in time order.
    double S[50] = {50};
    double in[17] = {};
    std::vector<double> occ;
    double out[4] = {};
    int nout = 0, ierr = 0;
    Fault(double t_occ, std::vector<std::vector<double>> recs) {
        // Four leading words, with the number of records and the time of the occurrence first,
        // then records of four words each. The 4 passed to CTR_5100 is this record length.
        occ = {double(recs.size()), t_occ, 0, 0};
        for (auto& r : recs) occ.insert(occ.end(), r.begin(), r.end());
        // The blades start at 10 degrees, given in radians, whereas the maximum pitch in in[13] is
        // in degrees.
        for (int b = 0; b < 3; ++b) in[b] = 10 * kRad;
        in[4] = 100;   // generator speed
        in[13] = 90;   // maximum pitch, degrees
        in[14] = 1000; // torque MED
        in[15] = 0.1;  // communication interval
        in[16] = 200;  // speed MAX
    }
    void step(double t) { CTR_5100(t, S, 17, in, nout, out, occ.data(), 4, testing::Listing::LPU, ierr); }
};

TEST(FaultScenario, TorqueLossAfterDelay) {
    Screen scr;
    Fault f(10.0, {{2, 12, 2, 5.0}});
    f.step(12.0);
    // The occurrence is at 10 and the delay is 5, so at 12 the torque still aims at 1000: 0.1 *
    // 1000 = 100.
    EXPECT_NEAR(f.out[3], 100.0, 1e-9); // T0 = torque MED, filtered 0.9/0.1
    // The blades are already at the maximum pitch, before the torque is lost.
    for (int b = 0; b < 3; ++b) EXPECT_NEAR(f.out[b], 90 * kRad, 1e-12);
    f.step(15.0);
    // At 15.0 = 10 + 5 the loss is in force: 0.9 * 100 = 90, and the next step leaves 0.9 * 90 =
    // 81.
    EXPECT_NEAR(f.out[3], 90.0, 1e-9);
    f.step(15.1);
    EXPECT_NEAR(f.out[3], 81.0, 1e-9);
    EXPECT_EQ(f.ierr, 0);
}

TEST(FaultScenario, TripSpeedKillsGenerator) {
    Screen scr;
    Fault f(0.0, {{2, 13, 9, 1500}});
    // The trip speed is in revolutions per minute: 1500 / 9.5492966 is about 157.08 rad/s. The 0.1
    // puts the speed over it, still below the MAX of 200.
    f.in[4] = 1500 / 9.5492966 + 0.1;
    f.step(1.0);
    f.in[4] = 100;
    f.step(1.1);
    const auto l = scr.l.lines();
    // The trip is announced once and the dead generator at both steps: falling back to 100 does
    // not bring the torque back.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "  Trip Speed is reached. All Torq  Lost :(");
    EXPECT_EQ(l[1], "  ... Generator is completely dead (:");
    EXPECT_EQ(l[2], "  ... Generator is completely dead (:");
    EXPECT_NEAR(f.out[3], 0.0, 1e-12);
}

TEST(FaultScenario, StuckBladeMovesAtItsRateToTarget) {
    // The three records give blade 2, the target of 30 degrees and the rate of 2 degrees per
    // second.
    Fault f(0.0, {{2, 20, 7, 2}, {2, 20, 8, 30}, {2, 20, 31, 2}});
    f.step(1.0);
    // 2 degrees per second over the interval of 0.1 s in in[15] is 0.2 degrees a step.
    EXPECT_NEAR(f.out[1], 10.2 * kRad, 1e-9);
    f.step(1.1);
    EXPECT_NEAR(f.out[1], 10.4 * kRad, 1e-9);
    // S[39] holds the angle of this blade in degrees. From 29.9 a full step would reach 30.1, so
    // the blade stops at 30 and stays there.
    f.S[39] = 29.9;
    f.step(1.2);
    EXPECT_NEAR(f.out[1], 30.0 * kRad, 1e-12);
    f.step(1.3);
    EXPECT_NEAR(f.out[1], 30.0 * kRad, 1e-12);
}

TEST(FaultScenario, RunawayAndStuckOnOneBladeIsAnError) {
    // Both records name blade 1, one for each kind of fault.
    Fault f(0.0, {{2, 17, 7, 1}, {2, 20, 7, 1}});
    const auto l = testing::capture_unit(testing::Listing::LPU, [&] { f.step(1.0); });
    EXPECT_EQ(f.ierr, -1);
    EXPECT_TRUE(testing::contains(l, "*** Runaway and Stuck on same blade:       1"));
}

// -- the controller step --

std::string commands_file(const std::string& general, const std::string& name = "ctrl_step.txt") {
    // The caller's text goes inside the CONTROL_GENERAL block. The file has to stay on disk after
    // record() returns, because CTR_1410 gets just the record and finds the ULSALS block through
    // the file name stored in it.
    std::ofstream(name) << "BEGINULSALS\nSCENARIO TORQ\nTIME STARTUP 10\nMAGNET 1 TORQ 1000\nENDULS\n"
                           "BEGINCONTROL_GENERAL\n"
                        << general << "GENERATOR 1 SPEED MAX 100\nENDCON\n";
    return name;
}

std::vector<double> record(const std::string& general) {
    std::vector<double> rec(1200, 0.0);
    int e = 0;
    CTR_0010(rec.data(), 1200, 4, testing::Listing::LPU, e);
    Cmd_Read60(rec.data(), commands_file(general), 50, testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    return rec;
}

// Two of the block starts from the header of a type-4 record. Word k of a block is rec[L1 + k - 1]
// or rec[L3 + k - 1].
constexpr int L1 = 7, L3 = 229;

TEST(ControllerStep, ScheduleLagAndCalls) {
    Screen scr;
    auto rec = record("ROUTINE ULSALS\nTURBINE COMMINT 0.075\nTURBINE TIMELAG 0.15\n");
    int e = 0;
    CTR_1410("INI", rec.data(), 0.0, 0.025, 4, nullptr, testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    // 0.075 / 0.025 = 3 sub-steps from one call to the next, and 0.15 / 0.075 = 2 calls for the
    // lag below.
    EXPECT_EQ(rec[L3 + 26 - 1], 3);
    EXPECT_NEAR(rec[L3 + 28 - 1], 0.075, 1e-15);
    EXPECT_EQ(rec[L3 + 29 - 1], 2);
    const auto l = scr.l.lines();
    EXPECT_TRUE(testing::contains(l, " Specified  dTContr :     0.075"));
    EXPECT_TRUE(testing::contains(l, " nSkpCall           :         3"));
    EXPECT_EQ(rec[L3 + 50], 4); // scenario TORQ from the file
    rec[L3 + 15 - 1] = -1.0;    // set-up: call at the first sub-step
    // scenario 4 at t = 5 s (ramp 0.5, torque 500) with omega below MAX: each call adds 0.01 * 500
    // after the filter; the lag of two calls shows each call's torque one call later
    std::vector<int> called;
    double last = 0.0;
    for (int k = 1; k <= 7; ++k) {
        rec[L3 + 9 - 1] = 50.0;
        // The state array S starts at rec[L3 + 49], so this is S[17]. It changes whenever the
        // controller is called, which shows whether this sub-step made a call.
        const double s18 = rec[L3 + 49 + 18 - 1];
        CTR_1410("SIM", rec.data(), 5.0, 0.025, 4, nullptr, testing::Listing::LPU, e);
        if (rec[L3 + 49 + 18 - 1] != s18) called.push_back(k);
        last = rec[L3 + 19 - 1];
    }
    EXPECT_EQ(e, 0);
    EXPECT_EQ(called, (std::vector<int>{1, 4, 7}));
    // The third call itself gives 0.99 * 9.95 + 5 = 14.8505; the ring of two still hands out the
    // 9.95 of the call before.
    EXPECT_NEAR(last, 5.0 + 0.99 * 5.0, 1e-9); // output of the second call (third delayed by one)
}

TEST(ControllerStep, LagBufferMustFitTheRecord) {
    // 193 calls of lag fit and 194 do not. This agrees with four doubles and one 4-byte integer
    // per call in words 329 to 1200, which are 872 words: 193 calls take 868.5 and 194 take 873.
    for (auto [lag, ok] : {std::pair{19.3, true}, std::pair{19.4, false}}) {
        auto rec =
            record("ROUTINE ULSALS\nTURBINE COMMINT 0.1\nTURBINE TIMELAG " + std::to_string(lag) + "\n");
        int e = 0;
        Screen scr;
        const auto l = testing::capture_unit(testing::Listing::LPU, [&] {
            CTR_1410("INI", rec.data(), 0.0, 0.1, 4, nullptr, testing::Listing::LPU, e);
        });
        EXPECT_EQ(e == 0, ok) << lag;
        if (!ok) {
            EXPECT_TRUE(testing::contains(l, "*** ERROR IN CTR_1410 ***"));
        }
    }
}

TEST(ControllerStep, NonPositiveTimeIncrementIsAnError) {
    auto rec = record("ROUTINE ULSALS\n");
    int e = 0;
    Screen scr;
    const auto l = testing::capture_unit(testing::Listing::LPU, [&] {
        // An increment of 0 gives no number of sub-steps between calls, so the set-up refuses it.
        CTR_1410("INI", rec.data(), 0.0, 0.0, 4, nullptr, testing::Listing::LPU, e);
    });
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(testing::contains(l, "*** ERROR IN CTR_1410 ***"));
}

TEST(ControllerStep, InputCounts) {
    struct Case {
        const char* op;
        int routine, scenario, nin;
    };
    // For SIM with routine 2 the count follows the scenario: 2, 5 and 1 are the inputs that
    // CTR_4201, CTR_4202 and CTR_4204 are given above. The 17 of OCC with routine 3 is the size of
    // Fault::in.
    const Case cases[] = {{"INI", 1, 0, 12}, {"INI", 2, 0, 12}, {"SIM", 1, 0, 19},
                          {"SIM", 2, 1, 2},  {"SIM", 2, 2, 5},  {"SIM", 2, 4, 1},
                          {"OCC", 2, 4, 6},  {"SIM", 3, 0, 13}, {"OCC", 3, 0, 17}};
    auto rec = record("ROUTINE ULSALS\n");
    for (const Case& c : cases) {
        rec[L1 + 22 - 1] = c.routine;
        double S[50] = {50, double(c.scenario)};
        double in[100];
        int nin = -1, e = 0;
        CTR_1411(c.op, rec.data(), 0.0, nin, in, 100, S, testing::Listing::LPU, e);
        EXPECT_EQ(e, 0) << c.op << c.routine;
        EXPECT_EQ(nin, c.nin) << c.op << c.routine << c.scenario;
    }
    // The loop left routine 3 in the record, and the scenario matters for routine 2.
    rec[L1 + 22 - 1] = 2;
    double S[50] = {50, 3};
    double in[100];
    int nin = 0, e = 0;
    const auto l = testing::capture_unit(testing::Listing::LPU, [&] {
        CTR_1411("SIM", rec.data(), 0.0, nin, in, 100, S, testing::Listing::LPU, e);
    });
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(testing::contains(l, "*** Illegel ULS scenario:       3"));
}

TEST(ControllerStep, AbsentExternalControllerFailsAtSetUp) {
    // A discon.out from an earlier run would make the last check fail.
    std::filesystem::remove("discon.out");
    auto rec = record("ROUTINE DISCON\n");
    int e = 0;
    Screen scr;
    std::vector<std::string> trace;
    const auto screen6 = testing::capture_unit(6, [&] {
        trace = testing::capture_unit(testing::Listing::LPU, [&] {
            CTR_1410("INI", rec.data(), 0.0, 0.1, 4, nullptr, testing::Listing::LPU, e);
        });
    });
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(testing::contains(trace, "*** ERROR IN CTR_1410 ***"));
    EXPECT_TRUE(testing::contains(screen6, " *** ERROR.   Control Unavailable ! "));
    EXPECT_EQ(rec[L3 + 30 - 1], 0.0); // no handle
    EXPECT_FALSE(std::filesystem::exists("discon.out"));
}

TEST(ControllerStep, IntervalBelowTheIncrementCallsEverySubStep) {
    Screen scr;
    auto rec = record("ROUTINE ULSALS\nTURBINE COMMINT 0.01\n");
    int e = 0;
    CTR_1410("INI", rec.data(), 0.0, 0.025, 4, nullptr, testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    // 0.01 / 0.025 is less than one sub-step, and the count is held at 1. Without TIMELAG the lag
    // stays 0.
    EXPECT_EQ(rec[L3 + 26 - 1], 1);
    EXPECT_EQ(rec[L3 + 29 - 1], 0);
    rec[L3 + 15 - 1] = -1.0;
    for (int k = 1; k <= 3; ++k) {
        const double s18 = rec[L3 + 49 + 18 - 1];
        CTR_1410("SIM", rec.data(), 5.0, 0.025, 4, nullptr, testing::Listing::LPU, e);
        EXPECT_NE(rec[L3 + 49 + 18 - 1], s18) << k;
    }
}

TEST(ControllerStep, AbsentOperationsLeaveEverythingAlone) {
    const auto screen6 = testing::capture_unit(6, [&] {
        float* swap = exchange_array();
        const float before = swap[46];
        // handle starts at 5, and nout below at 9, so that their change to 0 can be seen. f goes
        // back to 0 before each call, so each -1 belongs to its own call.
        int f = 0, handle = 5;
        std::string msg(256, ' ');
        DISCON(swap, f, "in", "out", msg);
        EXPECT_EQ(f, -1);
        EXPECT_EQ(swap[46], before);
        f = 0;
        Ctr_ExtLoad(1, 0, handle, f, msg);
        EXPECT_EQ(f, -1);
        EXPECT_EQ(handle, 0);
        double in[1] = {}, out[4] = {}, S[50] = {};
        int nout = 9;
        f = 0;
        Ctr_ExtInit(0, in, 1, "in", S, f, msg);
        EXPECT_EQ(f, -1);
        f = 0;
        Ctr_ExtStep(0, 0.0, in, 1, out, 100, nout, S, f, msg);
        EXPECT_EQ(f, -1);
        EXPECT_EQ(nout, 0);
    });
    // One message for each of the four operations called above.
    ASSERT_EQ(screen6.size(), 4u);
    for (const auto& l : screen6) EXPECT_EQ(l, " *** ERROR.   Control Unavailable ! ");
}

TEST(ControllerStep, WalksTheControlRecords) {
    testing::WorkSpace ws;
    int e = 0;
    std::int32_t* mstru = testing::open_driver_work(ws, 768, e);
    PTSTRU(mstru, "nControl", 2, 0, e);
    // Two records of 1200 words each, hence the 2400 booked for CTRLDATA.
    PTSTRU(mstru, "MxCtrlPr", 1200, 0, e);
    PTSTRU(mstru, "MxOccPr", 4, 0, e);
    int pos = 0;
    ARBOOK(ws.IW(), "CTRLDATA", pos, 2400, "STRU", "DP", 0, e);
    ASSERT_EQ(e, 0);
    auto rec = record("ROUTINE ULSALS\nTURBINE COMMINT 0.075\n");
    // pos counts from 1, hence the - 1. The second record starts at ctrl + 1200.
    double* ctrl = ws.RW() + (pos - 1);
    ctrl[0] = 1.0; // a spring-force control: not run here
    std::copy(rec.begin(), rec.end(), ctrl + 1200);
    Screen scr;
    CTR_0200(ws.IW(), ws.RW(), "INI", 0.0, 0.025, testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    // The second record was set up although the first was passed over: 0.075 / 0.025 = 3.
    EXPECT_EQ(ctrl[1200 + L3 + 26 - 1], 3);
    ctrl[1200] = 7.0; // no such control type
    const auto l = testing::capture_unit(testing::Listing::LPU, [&] {
        CTR_0200(ws.IW(), ws.RW(), "SIM", 0.0, 0.025, testing::Listing::LPU, e);
    });
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(testing::contains(l, "*** ERROR IN CTR_0200 ***"));
}

} // namespace
} // namespace zerin
