// Storage of a step on a model of one beam (nodes 1-2, node 1 fixed) and one spring to ground at
// node 2: the storing schedule, a fracture step that stores nothing, the mid-element values, the
// temporary hinge records and their checks, and KLV_RDIS after a result-storing step.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "results/raf_fixture.hpp"
#include "results/restart_recall.hpp"
#include "results/step_storage.hpp"
#include "results/structure_store.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

TEST(HingeRecord, CopiesTheTwelvePiecesBothWays) {
    std::vector<double> block(606), record(120, 0.0);
    for (int w = 1; w <= 606; ++w) block[w - 1] = w;
    int ierr = -5;
    Pack_Hinges(1, block.data(), record.data(), ierr);
    EXPECT_EQ(ierr, 0);
    // 7-12, then six 12-word pieces 25-36 ... 145-156, then 529-534, 553-582, 589-594
    EXPECT_EQ(record[0], 7);
    EXPECT_EQ(record[5], 12);
    EXPECT_EQ(record[6], 25);
    EXPECT_EQ(record[77], 156);
    EXPECT_EQ(record[78], 529);
    EXPECT_EQ(record[84], 553);
    EXPECT_EQ(record[113], 582);
    EXPECT_EQ(record[114], 589);
    EXPECT_EQ(record[119], 594);
    std::vector<double> back(606, 0.0);
    Pack_Hinges(2, back.data(), record.data(), ierr);
    for (int w = 1; w <= 606; ++w) {
        const bool kept = std::find(record.begin(), record.end(), double(w)) != record.end();
        ASSERT_EQ(back[w - 1], kept ? w : 0.0) << w;
    }
    std::vector<double> untouched(120, -1.0);
    Pack_Hinges(3, block.data(), untouched.data(), ierr);
    EXPECT_EQ(untouched[0], -1.0);
}

TEST(NodalResults, UnbalancedForcesOfTheFreeDofs) {
    const std::vector<double> reac = {1, -2, 3, 0, 0, 0}, cload = {0, 1, 0, 0, 0, 0};
    const std::vector<std::int32_t> nboun = {1, 0, 2, 0, 0, 0};
    std::vector<double> ubal(6, -1.0);
    MKNPRS(1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, reac.data(), nullptr, nullptr,
           ubal.data(), nboun.data(), cload.data());
    EXPECT_EQ(ubal, (std::vector<double>{0, 3, 3, 0, 0, 0}));
}

struct StepStorage : testing::RafRun {
    void SetUp() override {
        testing::RafRun::SetUp();
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        RUNSTA = RunSta{};
        SIZCTL.NNP = 2, SIZCTL.NEL = 2, SIZCTL.MXELNP = 1, SIZCTL.NLDCS = 0, SIZCTL.ISHAPE = 2;
        SIZCTL.INCRES = 0, SIZCTL.INCRST = 3;
        MAXDIM.MXGLPR = 37, MAXDIM.MXSTEP = 20, MAXDIM.MXELRE = 20, MAXDIM.MXGEPR = 6, MAXDIM.MXMAPR = 1;
        MAXDIM.MXLCMB = 1; // MCOMB holds one combination
        MAXDIM.MXELRX = 606, MAXDIM.MXHIPR = 120, MAXDIM.MXSTA1 = 10, MAXDIM.MXSTA2 = 10, MAXDIM.MXSTA3 = 4;
        RUNSTA.ILDCMB = 1;
        // model
        book("MELTYP", 2, "STRU", "IN");
        book("MPEVEC", 2, "STRU", "IN");
        book("MPMNPC", 3, "STRU", "IN");
        book("MNPC", 3, "STRU", "IN");
        book("MELEX", 2, "STRU", "IN");
        book("MELGEO", 2, "STRU", "IN");
        book("MELMAT", 2, "STRU", "IN");
        book("MELMOD", 2, "STRU", "IN");
        book("MELECC", 3, "STRU", "IN");
        book("MNPEX", 2, "STRU", "IN");
        book("NPSO", 2, "STRU", "IN");
        book("MNELNP", 2, "STRU", "IN");
        book("MELNP", 2, "STRU", "IN");
        book("NBOUN", 12, "STRU", "IN");
        book("TCOORD", 6, "S+RS", "RE"); // as the catalogue books it
        book("TGEPA", 6, "STRU", "RE");
        book("TMAPA", 1, "STRU", "RE");
        book("RELPA", 40, "STRU", "RE");
        book("MCOMB", 4, "CTRL", "IN");
        book("TLCOMB", 5, "CTRL", "RE");
        book("MLOADI", 2, "CTRL", "IN");
        // state and results
        book("TFLE", 18, "POST", "RE");
        book("UL", 24, "POST", "RE");
        book("UPL", 24, "POST", "RE");
        book("DLOADT", 12, "POST", "RE");
        book("U", 12, "POST", "RE");
        book("REAC", 12, "POST", "RE");
        book("CLOADT", 12, "POST", "RE");
        book("CUMDLO", 12, "POST", "RE");
        book("MMFAIL", 2, "POST", "IN");
        book("TMIDU", 12, "POST", "RE");
        book("TMIDPL", 12, "POST", "RE");
        book("TMIDFO", 12, "POST", "RE");
        book("KLV_RDIS", 2, "POST", "RE");
        book("MGLRES", 37 * 20, "GLOB", "IN");
        book("TGLRES", 37 * 20, "GLOB", "RE");
        book("STATUS", 400, "GLOB", "RE");
        book("MPXTRA", 2, "REST", "IN");
        book("THIRES", 1, "REST", "RE");
        book("REXTRA", 606, "SKIP", "RE");
        const std::int32_t ints[][4] = {{15, 18}, {1, 13}, {1, 3, 4}, {1, 2, 2},
                                        {11, 12}, {1, 1},  {1, 1},    {1, 0}};
        const char* names[] = {"MELTYP", "MPEVEC", "MPMNPC", "MNPC", "MELEX", "MELGEO", "MELMAT", "MELMOD"};
        for (int k = 0; k < 8; ++k)
            for (int i = 0; i < (k == 2 || k == 3 ? 3 : 2); ++i)
                ref<std::int32_t>(names[k])(i + 1) = ints[k][i];
        for (int i = 1; i <= 2; ++i) {
            ref<std::int32_t>("MNPEX")(i) = i;
            ref<std::int32_t>("NPSO")(i) = i;
            ref<std::int32_t>("MNELNP")(i) = 1;
            ref<std::int32_t>("MELNP")(i) = i;
        }
        for (int d = 1; d <= 6; ++d) ref<std::int32_t>("NBOUN")(d) = 1;
        ref<double>("TCOORD")(6) = 10.0;
        for (int w = 1; w <= 606; ++w) ref<double>("REXTRA")(w) = w;
        // beam 1: end displacements 0 and 2 along x, end forces -5 and 5: mid values 1 and 5
        ref<double>("UL")(7) = 2.0;
        ref<double>("TFLE")(1) = -5.0;
        ref<double>("TFLE")(7) = 5.0;
        ref<double>("TFLE")(13) = 9.0; // the spring's force
    }
    void step(int lststo, int istepc) {
        RUNSTA.LSTSTO = lststo;
        RUNSTA.ISTEPC = istepc;
        STORES(IW(), RW(), 0.5, 1.0, 1e-3, 1, 3, ierr);
    }
    int flag(int row, int word) { return ref<std::int32_t>("MGLRES")(37 * (row - 1) + word); }
};

TEST_F(StepStorage, ScheduleOfResultAndRestartSteps) {
    for (int k = 1; k <= 9; ++k) {
        step(k, k);
        ASSERT_EQ(ierr, 0) << k;
    }
    for (int k = 1; k <= 9; ++k) {
        const int stored = k == 1 || k % 3 == 0;
        EXPECT_EQ(flag(k, 9), stored) << "restart flag of step " << k;
        EXPECT_EQ(flag(k, 10), stored) << "result flag of step " << k;
        EXPECT_EQ(flag(k, 2), 1);
        EXPECT_EQ(flag(k, 3), k);
        EXPECT_EQ(stored_reals(record_of("TMIDU", k), 12), stored == 1) << "result data of step " << k;
    }
    // no element owns an extra-data block: one word of THIRES
    EXPECT_EQ(ar_info(IW(), "THIRES").len, 1);
    EXPECT_EQ(ref<double>("KLV_RDIS")(2), 1e20);
}

TEST_F(StepStorage, MidElementValuesOfTheBeamOnly) {
    ref<double>("TMIDU")(7) = 4.0; // a stale value of the spring
    step(2, 2);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ref<double>("TMIDU")(1), 1.0);
    EXPECT_EQ(ref<double>("TMIDFO")(1), 5.0);
    for (int w = 7; w <= 12; ++w) {
        EXPECT_EQ(ref<double>("TMIDU")(w), 0.0);
        EXPECT_EQ(ref<double>("TMIDFO")(w), 0.0);
    }
}

// Two beams: each gets the mid values of its own end values (the axial displacement halfway, the
// axial force of its ends), read through the arrays of the element loop.
TEST_F(StepStorage, MidElementValuesOfEachBeamFromItsOwnWords) {
    ref<std::int32_t>("MELTYP")(2) = 15;
    ref<std::int32_t>("MPEVEC")(2) = 7; // its end forces from word 7 of TFLE: 5 and -5
    ref<double>("TFLE")(13) = -5.0;
    ref<double>("UL")(19) = 6.0; // end displacements 0 and 6 along x
    step(2, 2);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ref<double>("TMIDU")(1), 1.0);
    EXPECT_EQ(ref<double>("TMIDFO")(1), 5.0);
    EXPECT_EQ(ref<double>("TMIDU")(7), 3.0);
    EXPECT_EQ(ref<double>("TMIDFO")(7), -5.0);
    EXPECT_EQ(ref<double>("TMIDPL")(1), 0.0);
    EXPECT_EQ(ref<double>("TMIDPL")(7), 0.0);
}

TEST_F(StepStorage, FractureStepStoresNothingButUpdatesTheStep) {
    SIZCTL.NFRACT = 1;
    ref<double>("KLV_RDIS")(1) = 3.0;
    step(1, 1);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(flag(1, 9), 0);
    EXPECT_EQ(flag(1, 10), 0);
    EXPECT_EQ(flag(1, 3), 1);
    EXPECT_EQ(ref<double>("TMIDU")(1), 1.0);
    EXPECT_EQ(ref<double>("KLV_RDIS")(1), 3.0);
}

TEST_F(StepStorage, HingeRecordsOfTheRestartData) {
    ref<std::int32_t>("MPXTRA")(1) = 1;
    RUNSTA.IRUNW1 = 1;
    step(1, 1);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(ar_info(IW(), "THIRES").len, 120);
    EXPECT_EQ(ref<double>("THIRES")(1), 7.0);
    EXPECT_EQ(ref<double>("THIRES")(120), 594.0);
    EXPECT_TRUE(stored_reals(record_of("THIRES", 1), 120));
}

TEST_F(StepStorage, HingeRecordsThatDoNotFitFail) {
    struct Case {
        int blocks; // run-state count THIRES is booked from
        int mxhipr; // words per record
    };
    for (const Case c : {Case{0, 120}, Case{1, 100}}) {
        ref<std::int32_t>("MPXTRA")(1) = 1;
        RUNSTA.IRUNW1 = c.blocks;
        MAXDIM.MXHIPR = c.mxhipr;
        testing::Listing msgs(kLpu);
        step(1, 1);
        EXPECT_EQ(ierr, -48);
        EXPECT_TRUE(msgs.has("     Create temp. hinge result data failed\n"
                             "     Detected by routine -STORES- called at or near label    905"));
    }
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

// Twelve steps stored with result and restart data, then recalled from a restart step.
struct Recall : StepStorage {
    void store_twelve() {
        SIZCTL.INCRES = SIZCTL.INCRST = 1;
        MAXDIM.MXFARR = 3000;
        ARSTOR(IW(), RW(), "**Store structure data **", 0, kRaf, kLpu, ierr);
        for (int k = 1; k <= 12; ++k) {
            ref<double>("U")(1) = 0.1 * k; // a value to find again
            step(k, k);
            ASSERT_EQ(ierr, 0) << k;
        }
    }
    int recall(int step, int comb) {
        double csp = 0, enrgy1 = 0, tol = 0;
        int el = 0, cd = 0, istep = -1, nz = -1;
        RECRES(IW(), RW(), step, comb, csp, enrgy1, tol, el, cd, istep, nz, ierr);
        return istep;
    }
};

TEST_F(Recall, NothingAfterTheRestartStepStaysOnTheFile) {
    store_twelve();
    const int last =
        record_of("MPXTRA", 5) > record_of("THIRES", 5) ? record_of("MPXTRA", 5) : record_of("THIRES", 5);
    const Ref1<const std::int32_t> numraf = ref<const std::int32_t>("NUMRAF");
    EXPECT_EQ(first_array_after(IW(), RW(), 5) - 1, (numraf(2) + numraf(3)) * 5 + numraf(10) + numraf(1));
    EXPECT_EQ(last, first_array_after(IW(), RW(), 5) - 1); // the restart block of step 5 ends the step
    const int tmidu6 = record_of("TMIDU", 6), tmidu5 = record_of("TMIDU", 5);
    ref<double>("U")(1) = 99.0;
    EXPECT_EQ(recall(5, 1), 5);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(RUNSTA.LSTSTO, 5);
    EXPECT_EQ(ref<double>("U")(1), double(0.5f)); // step 5's displacements, as stored
    EXPECT_TRUE(stored_reals(tmidu5, 12));
    EXPECT_FALSE(stored_reals(tmidu6, 12));
    EXPECT_EQ(SIZCTL.IRSREC, 1); // the continued run is run 1
    // global rows after the restart step are cleared
    EXPECT_EQ(flag(6, 2), 0);
    EXPECT_EQ(flag(5, 3), 5);
}

// Three steps stored, the nodes moving in each (x(w) = w + k/3 in step k: no value exact as a real).
// The coordinates are stored with the restart data of each step: a restart from step 2 takes that
// step's coordinates exactly, whatever the later steps left in the work array.
TEST_F(Recall, TheRestartStepsCoordinatesComeBackExactly) {
    for (int w = 1; w <= 6; ++w) ref<double>("TCOORD")(w) = w;
    SIZCTL.INCRES = SIZCTL.INCRST = 1;
    MAXDIM.MXFARR = 3000;
    ARSTOR(IW(), RW(), "**Store structure data **", 0, kRaf, kLpu, ierr);
    for (int k = 1; k <= 3; ++k) {
        for (int w = 1; w <= 6; ++w) ref<double>("TCOORD")(w) = w + k / 3.0;
        step(k, k);
        ASSERT_EQ(ierr, 0) << k;
    }
    for (int w = 1; w <= 6; ++w) ref<double>("TCOORD")(w) = -100.0;
    EXPECT_EQ(recall(2, 1), 2);
    EXPECT_EQ(ierr, 0);
    for (int w = 1; w <= 6; ++w) EXPECT_EQ(ref<double>("TCOORD")(w), w + 2 / 3.0) << w;
}

TEST_F(Recall, HingeRecordsRebuildTheExtraDataBlocks) {
    ref<std::int32_t>("MPXTRA")(1) = 1;
    RUNSTA.IRUNW1 = 1;
    store_twelve();
    for (int w = 1; w <= 606; ++w) ref<double>("REXTRA")(w) = -1.0; // scratch: lost before a restart
    EXPECT_EQ(recall(5, 1), 5);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(ar_info(IW(), "THIRES").len, 120);
    EXPECT_EQ(ref<double>("REXTRA")(7), 7.0);
    EXPECT_EQ(ref<double>("REXTRA")(594), 594.0);
    EXPECT_EQ(ref<double>("REXTRA")(13), -1.0); // not a word of the hinge record
}

TEST_F(Recall, StepZeroIsRefusedAndNothingDeleted) {
    // a restart from step 0 has nothing to go on from: refused, the stored steps stay on the file
    store_twelve();
    const int tmidu1 = record_of("TMIDU", 1), tcoord = record_of("TCOORD", 0);
    recall(0, 0);
    EXPECT_EQ(ierr, -51);
    EXPECT_TRUE(stored_reals(tmidu1, 12));
    EXPECT_TRUE(stored_reals(tcoord, 6));
}

TEST_F(Recall, AnUnknownRestartStepIsReportedAndNothingDeleted) {
    store_twelve();
    const int tmidu6 = record_of("TMIDU", 6);
    recall(5, 3);
    EXPECT_EQ(ierr, -51);
    EXPECT_TRUE(out.has("    Illegal restart spesification"));
    EXPECT_TRUE(stored_reals(tmidu6, 12));
}

} // namespace
} // namespace zerin
