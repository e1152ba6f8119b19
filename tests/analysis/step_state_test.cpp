// The state a refused step starts again from: what the step changed after keep_step_state (array
// contents, arrays booked and released, named values, the control blocks, the blocks registered as
// step state) is given back by recall_step_state, and the work space goes on working after it.
#include "analysis/step_state.hpp"

#include "analysis_rig.hpp"
#include "platform/run_state.hpp"
#include "workarray/dms.hpp"

#include <algorithm>

#include <gtest/gtest.h>

namespace zerin {
namespace {

RunBlock<std::vector<double>> KEPTBLK{kStepState}; // a block a step changes
RunBlock<std::vector<double>> OTHERBLK;            // and one it does not give back

// The real arrays of the state: their contents at the step's start and after the step (U the
// displacements, RWL a shell sub-model's words, TSCRA booked by the step only: empty at the start).
struct RealArray {
    const char* name;
    std::vector<double> start, after;
};
const RealArray kReals[] = {
    {"U", {1.0, 2.0, 3.0}, {7.0, 8.0, 9.0, 10.0}},
    {"RWL", {0.25, 0.5}, {-1.0, -2.0}},
    {"TSCRA", {}, std::vector<double>(50, 3.0)},
};

void set_reals(test::AnalysisRig& rig, bool after) {
    for (const RealArray& a : kReals) {
        const std::vector<double>& v = after ? a.after : a.start;
        if (!v.empty()) rig.reals(a.name, v);
    }
}

// The named values and control-block fields of the state, at the step's start and after it.
struct Scalars {
    double peak;  // named real PeakLev
    int mech;     // named integer MechPass
    double level; // RUNSTA.ALEVEL
    int step;     // RUNSTA.ISTEPC
    int nel;      // SIZCTL.NEL
    int mxstep;   // MAXDIM.MXSTEP
};
constexpr Scalars kStart{14.614, 0, 13.86, 17, 3, 1024};
constexpr Scalars kAfter{16.37, 18, 16.37, 18, 4, 7};

void set_scalars(test::AnalysisRig& rig, const Scalars& v) {
    rig.putr("PeakLev", v.peak);
    rig.put("MechPass", v.mech);
    RUNSTA.ALEVEL = v.level;
    RUNSTA.ISTEPC = v.step;
    SIZCTL.NEL = v.nel;
    MAXDIM.MXSTEP = v.mxstep;
}

void expect_scalars(test::AnalysisRig& rig, const Scalars& v) {
    EXPECT_DOUBLE_EQ(rig.getr("PeakLev"), v.peak);
    EXPECT_EQ(rig.geti("MechPass"), v.mech);
    EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, v.level);
    EXPECT_EQ(RUNSTA.ISTEPC, v.step);
    EXPECT_EQ(SIZCTL.NEL, v.nel);
    EXPECT_EQ(MAXDIM.MXSTEP, v.mxstep);
}

TEST(StepState, RecallGivesBackWhatTheStepChanged) {
    test::AnalysisRig rig;
    set_reals(rig, false);
    rig.ints("MMFAIL", {0, 5, -8});
    set_scalars(rig, kStart);
    *KEPTBLK = {1.0};
    *OTHERBLK = {1.0};
    StepState start;
    ASSERT_TRUE(keep_step_state(rig.IW(), rig.RW(), start));

    // the step: new contents, an array released and booked again and another booked (the arrays
    // above move), named values written, the blocks changed
    set_reals(rig, true);
    rig.drop("MMFAIL");
    rig.ints("MMFAIL", {4, 4, 4});
    set_scalars(rig, kAfter);
    *KEPTBLK = {2.0, 3.0};
    *OTHERBLK = {2.0};

    // given back twice (a step cut twice), with the step's changes between
    for (int recall = 1; recall <= 2; ++recall) {
        recall_step_state(rig.IW(), start);
        for (const RealArray& a : kReals) {
            if (a.start.empty())
                EXPECT_LE(ar_info(rig.IW(), a.name).pos, 0) << a.name << ": booked by the step only";
            else
                EXPECT_EQ(rig.real(a.name), a.start) << a.name;
        }
        EXPECT_EQ(rig.integer("MMFAIL"), (std::vector<std::int32_t>{0, 5, -8}));
        expect_scalars(rig, kStart);
        EXPECT_EQ(*KEPTBLK, (std::vector<double>{1.0}));
        EXPECT_EQ(*OTHERBLK, (std::vector<double>{2.0})) << "a block not marked as step state is left alone";
        set_reals(rig, true);
        set_scalars(rig, kAfter);
    }
    // the work space books on after it
    rig.reals("DUI", {5.0, 6.0});
    EXPECT_EQ(rig.real("DUI"), (std::vector<double>{5.0, 6.0}));
    EXPECT_EQ(rig.real("U"), (std::vector<double>{7.0, 8.0, 9.0, 10.0}));
}

// The midspan records of REXTRA that no member owns are zero and not copied: a step that hands one
// out (and changes an owned one, and moves the arrays by booking one below them again) gets back
// the owned record's contents and zeros in the one it handed out, as a copy of every word would
// give; with every record owned, everything is copied.
TEST(StepState, UnownedMidspanRecordsAreNotCopiedAndComeBackZero) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> owners; // MPXTRA at the step's start
        int records;                      // records of REXTRA
        std::int64_t skipped;             // words the copy leaves out: 2 per real of each unowned record
    };
    const Case cases[] = {
        {"one of four owned", {0, 1, 0}, 4, 2 * 3 * 3},
        {"none owned", {0, 0, 0}, 4, 2 * 4 * 3},
        {"all owned", {2, 1, 0}, 2, 0},
    };
    constexpr int kMxelrx = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::AnalysisRig rig;
        MAXDIM.MXELRX = kMxelrx;
        rig.ints("MMFAIL", {0, 5, -8});
        rig.ints("MPXTRA", c.owners);
        std::vector<double> rextra(static_cast<std::size_t>(c.records * kMxelrx), 0.0);
        for (int e = 0; e < 3; ++e)
            for (int k = 0; k < kMxelrx && c.owners[e] > 0; ++k)
                rextra[static_cast<std::size_t>((c.owners[e] - 1) * kMxelrx + k)] = 10.0 * c.owners[e] + k;
        rig.reals("REXTRA", rextra);
        rig.reals("U", {1.0, 2.0});
        const std::int64_t used = DMSGET(rig.IW(), 4) - 1;
        StepState start;
        ASSERT_TRUE(keep_step_state(rig.IW(), rig.RW(), start));
        EXPECT_LE(static_cast<std::int64_t>(start.words.size()), used - c.skipped);

        // the step: every record written, an unowned one handed out, the arrays moved
        auto mpx = ar_ref<std::int32_t>(rig.IW(), rig.RW(), "MPXTRA");
        if (c.owners[2] == 0) mpx(3) = 1 + *std::max_element(c.owners.begin(), c.owners.end());
        rig.drop("MMFAIL");
        rig.ints("MMFAIL", {4, 4, 4, 4, 4});
        rig.reals("REXTRA", std::vector<double>(rextra.size(), -1.0));
        rig.reals("U", {3.0, 4.0, 5.0});

        recall_step_state(rig.IW(), start);
        EXPECT_EQ(rig.real("REXTRA"), rextra);
        EXPECT_EQ(rig.integer("MPXTRA"), c.owners);
        EXPECT_EQ(rig.integer("MMFAIL"), (std::vector<std::int32_t>{0, 5, -8}));
        EXPECT_EQ(rig.real("U"), (std::vector<double>{1.0, 2.0}));
        EXPECT_EQ(DMSGET(rig.IW(), 4) - 1, used);
    }
}

// Blocks of words that are all zero at the step's start are not copied: an array of zeros that the
// step writes (whole blocks of it and the block it shares with the array before it) comes back zero,
// and the arrays around it come back with their contents.
TEST(StepState, ZeroWordsAreNotCopiedAndComeBackZero) {
    test::AnalysisRig rig;
    rig.reals("U", {1.0, -2.0, 3.0});
    rig.reals("TSCRA", std::vector<double>(300, 0.0));
    rig.ints("MMFAIL", {0, 5, -8});
    const std::int64_t used = DMSGET(rig.IW(), 4) - 1;
    StepState start;
    ASSERT_TRUE(keep_step_state(rig.IW(), rig.RW(), start));
    // 600 zero words in a row hold at least 8 whole blocks of 64, wherever they begin
    EXPECT_LE(static_cast<std::int64_t>(start.words.size()), used - 8 * 64);

    rig.reals("U", {7.0, 8.0, 9.0});
    rig.reals("TSCRA", std::vector<double>(300, 0.5));
    rig.ints("MMFAIL", {4, 4, 4});

    recall_step_state(rig.IW(), start);
    EXPECT_EQ(rig.real("U"), (std::vector<double>{1.0, -2.0, 3.0}));
    EXPECT_EQ(rig.real("TSCRA"), std::vector<double>(300, 0.0));
    EXPECT_EQ(rig.integer("MMFAIL"), (std::vector<std::int32_t>{0, 5, -8}));
    EXPECT_EQ(DMSGET(rig.IW(), 4) - 1, used);
}

} // namespace
} // namespace zerin
