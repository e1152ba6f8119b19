// The state a refused step starts again from: what the step changed after keep_step_state (array
// contents, arrays booked and released, named values, the control blocks, the blocks registered as
// step state) is given back by recall_step_state, and the work space goes on working after it.
#include "analysis/step_state.hpp"

#include "analysis_rig.hpp"
#include "platform/run_state.hpp"

#include <gtest/gtest.h>

namespace zerin {
namespace {

RunBlock<std::vector<double>> KEPTBLK{kStepState}; // a block a step changes
RunBlock<std::vector<double>> OTHERBLK;             // and one it does not give back

TEST(StepState, RecallGivesBackWhatTheStepChanged) {
    test::AnalysisRig rig;
    rig.reals("U", {1.0, 2.0, 3.0});
    rig.ints("MMFAIL", {0, 5, -8});
    rig.reals("RWL", {0.25, 0.5});
    rig.putr("PeakLev", 14.614);
    rig.put("MechPass", 0);
    RUNSTA.ALEVEL = 13.86;
    RUNSTA.ISTEPC = 17;
    SIZCTL.NEL = 3;
    MAXDIM.MXSTEP = 1024;
    *KEPTBLK = {1.0};
    *OTHERBLK = {1.0};
    StepState start;
    ASSERT_TRUE(keep_step_state(rig.IW(), start));

    // the step: new displacements, hinges, a sub-model's words; an array released and others booked
    // (the arrays above move), named values written, the blocks changed
    rig.reals("U", {7.0, 8.0, 9.0, 10.0});
    rig.drop("MMFAIL");
    rig.ints("MMFAIL", {4, 4, 4});
    rig.reals("TSCRA", std::vector<double>(50, 3.0));
    rig.reals("RWL", {-1.0, -2.0});
    rig.putr("PeakLev", 16.37);
    rig.put("MechPass", 18);
    RUNSTA.ALEVEL = 16.37;
    RUNSTA.ISTEPC = 18;
    SIZCTL.NEL = 4;
    MAXDIM.MXSTEP = 7;
    *KEPTBLK = {2.0, 3.0};
    *OTHERBLK = {2.0};

    recall_step_state(rig.IW(), start);
    EXPECT_EQ(rig.real("U"), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(rig.integer("MMFAIL"), (std::vector<std::int32_t>{0, 5, -8}));
    EXPECT_EQ(rig.real("RWL"), (std::vector<double>{0.25, 0.5}));
    EXPECT_LE(ar_info(rig.IW(), "TSCRA").pos, 0) << "an array booked by the step is not booked after it";
    EXPECT_DOUBLE_EQ(rig.getr("PeakLev"), 14.614);
    EXPECT_EQ(rig.geti("MechPass"), 0);
    EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, 13.86);
    EXPECT_EQ(RUNSTA.ISTEPC, 17);
    EXPECT_EQ(SIZCTL.NEL, 3);
    EXPECT_EQ(MAXDIM.MXSTEP, 1024);
    EXPECT_EQ(*KEPTBLK, (std::vector<double>{1.0}));
    EXPECT_EQ(*OTHERBLK, (std::vector<double>{2.0})) << "a block not marked as step state is left alone";

    // the same state given back twice (a step cut twice), and the work space books on after it
    rig.reals("U", {0.0});
    recall_step_state(rig.IW(), start);
    EXPECT_EQ(rig.real("U"), (std::vector<double>{1.0, 2.0, 3.0}));
    rig.reals("TSCRA", {5.0, 6.0});
    EXPECT_EQ(rig.real("TSCRA"), (std::vector<double>{5.0, 6.0}));
    EXPECT_EQ(rig.real("RWL"), (std::vector<double>{0.25, 0.5}));
}

} // namespace
} // namespace zerin
