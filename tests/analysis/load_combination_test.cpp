// The load combination of a step: which entry and combination a step belongs to, its load
// increment from the input load cases, the running state of a combination across entries, and the
// end of the history.
#include "analysis/load_combination.hpp"

#include "analysis_rig.hpp"

#include <string>
#include <vector>

namespace zerin {
namespace {

// One node; combination 1 of load cases 1 and 2 (NLCOMB 1: a number above 1 names a load case
// directly); case 1 pushes 10 in z, case 2 turns with 4 about y. History entries are (combination,
// step limit, increment, maximum level, minimum step, maximum control displacement).
struct Entry {
    int comb, limit;
    double inc, level, minstep, disp;
};
struct History : test::AnalysisRig {
    double stfref = 0.0;
    int itemp = 0, ifrcd = 0;
    explicit History(const std::vector<Entry>& entries, std::vector<int> mcomb = {1, 2, 0, 0}) {
        SIZCTL.NNP = 1;
        SIZCTL.NLCOMB = 1;
        SIZCTL.NLOADS = static_cast<int>(entries.size());
        std::vector<int> mloadi;
        std::vector<double> mloadr;
        for (const Entry& e : entries) {
            mloadi.insert(mloadi.end(), {e.comb, e.limit});
            mloadr.insert(mloadr.end(), {e.inc, e.level, e.minstep, e.disp, 0.0});
        }
        ints("MLOADI", mloadi);
        reals("MLOADR", mloadr);
        ints("MCOMB", mcomb);
        reals("TLCOMB", std::vector<double>(5, 0.0));
        std::vector<double> cloadi(18, 0.0);
        cloadi[6 + 2] = 10.0; // case 1: Fz
        cloadi[12 + 4] = 4.0; // case 2: My
        reals("CLOADI", cloadi);
        ints("MIMPCT", std::vector<int>(9, 0));
        reals("TIMPCT", std::vector<double>(21, 0.0));
        put("NPDOF", 0);
        put("NXELEM", 0);
    }
    int step() {
        int ierr = 0;
        LDCOMB(IW(), RW(), stfref, itemp, ifrcd, 17, ierr);
        return ierr;
    }
    double fz() { return real("CLOADI")[2]; }
    double my() { return real("CLOADI")[4]; }
};

TEST(LoadCombination, EntriesStepsAndTheEndOfTheHistory) {
    History h({{2, 0, 0.3, 0.0, 0.0, 0.0},     // no limit of any kind: skipped
               {1, 2, 0.5, 1.0, 0.0, 0.0},     // two steps of half the combination, minimum step 0
               {1, 1, 0.25, 2.0, 0.05, 0.0}}); // the same combination on, in quarter steps
    ASSERT_EQ(h.step(), 0);
    EXPECT_EQ(SIZCTL.ILDROW, 2);
    EXPECT_EQ(RUNSTA.ILDCMB, 1);
    EXPECT_EQ(RUNSTA.LDACT, 1);
    EXPECT_EQ(RUNSTA.NSTROW, 1);
    EXPECT_EQ(RUNSTA.ISTEPC, 1);
    EXPECT_DOUBLE_EQ(RUNSTA.RDIMIN, 0.001 / 0.5); // a minimum step below 0.001 of the increment
    EXPECT_DOUBLE_EQ(h.fz(), 5.0);
    EXPECT_DOUBLE_EQ(h.my(), 2.0);
    EXPECT_EQ(h.geti("NewLoInc"), 1);

    RUNSTA.ALEVEL = 0.5; // the level the step reached
    h.stfref = 8.0;
    ASSERT_EQ(h.step(), 0); // the entry's second step: the increment is reused
    EXPECT_EQ(SIZCTL.ILDROW, 2);
    EXPECT_EQ(RUNSTA.NSTROW, 2);
    EXPECT_EQ(RUNSTA.ISTEPC, 2);
    EXPECT_DOUBLE_EQ(h.fz(), 5.0);
    EXPECT_EQ(h.geti("NewLoInc"), 0);

    RUNSTA.ALEVEL = 1.0;
    ASSERT_EQ(h.step(), 0); // the next entry runs the same combination: rescaled, not rebuilt
    EXPECT_EQ(SIZCTL.ILDROW, 3);
    EXPECT_EQ(RUNSTA.NSTROW, 1);
    EXPECT_EQ(RUNSTA.ISTEPC, 3); // the combination's steps go on
    EXPECT_DOUBLE_EQ(h.fz(), 2.5);
    EXPECT_DOUBLE_EQ(h.my(), 1.0);
    EXPECT_EQ(h.geti("NewLoInc"), 0);
    EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, 1.0); // the combination's state came back
    EXPECT_DOUBLE_EQ(h.stfref, 8.0);
    EXPECT_DOUBLE_EQ(RUNSTA.RDIMIN, 0.05 / 0.25);

    ASSERT_EQ(h.step(), 0); // no entry left
    EXPECT_EQ(RUNSTA.LDACT, 0);
    EXPECT_EQ(SIZCTL.ILDROW, 4); // NLOADS + 1
}

TEST(LoadCombination, ADirectLoadCaseIsItsOwnCombination) {
    History h({{2, 1, 2.0, 1.0, 0.0, 0.0}});
    ASSERT_EQ(h.step(), 0);
    EXPECT_DOUBLE_EQ(h.fz(), 0.0);
    EXPECT_DOUBLE_EQ(h.my(), 8.0);
}

TEST(LoadCombination, TwoImpactCasesCannotBeCombined) {
    History h({{1, 1, 1.0, 1.0, 0.0, 0.0}});
    {
        Ref1<std::int32_t> mimpct = ar_ref<std::int32_t>(h.IW(), h.RW(), "MIMPCT");
        mimpct(4) = 5; // case 1 hits element 5
        mimpct(7) = 6; // case 2 hits element 6
    }
    EXPECT_EQ(h.step(), -115);
    EXPECT_NE(h.cap.listing().find("Error in SHIP IMPACT calculation\n"
                                   "     Attempt to combine impact load cases : ILCOMB =    1\n"
                                   "     Detected by routine -LDCOMB-\n"),
              std::string::npos)
        << h.cap.listing();
}

// A zero increment would divide the minimum step and the rescaling of a continued combination by
// zero: the entry is refused.
TEST(LoadCombination, AnEntryWithoutIncrementIsRefused) {
    History h({{1, 1, 0.0, 1.0, 0.1, 0.0}});
    EXPECT_EQ(h.step(), -1);
    EXPECT_EQ(h.cap.listing(),
              "*** ERROR IN LDCOMB ***\n   The load increment of load history entry     1 is zero\n");
}

// Load case 1 moves dof 3 of node 2 (global dof 9) by -0.1: the step's increment is the entry's
// factor times that, in DRPDIS and in the constant term of the dof's constraint equation.
TEST(LoadCombination, PrescribedDisplacementsOfTheStep) {
    History h({{1, 2, 2.0, 1.0, 0.0, 0.0}, {1, 1, 1.0, 2.0, 0.0, 0.0}}, {1, 0, 0, 0});
    SIZCTL.NNP = 2;
    SIZCTL.NCEQ = 1;
    h.put("NPDOF", 1);
    h.reals("CLOADI", std::vector<double>(24, 0.0));
    h.ints("MPMPPD", {1, 2});
    h.ints("MPPRDI", {1, 4});
    h.reals("PREDIS", {2.0, 1000100.0, -0.1});
    h.ints("MADOF", {1, 7, 13});
    h.ints("MPMPWL", {1, 1});
    h.ints("MPWALO", {0});
    h.reals("WALOPR", {0.0});
    h.ints("MPDOFS", {9});
    h.reals("DRPDIS", {0.0});
    h.reals("TCOORD", std::vector<double>(6, 0.0));
    h.ints("MPMCEQ", {1, 2});
    h.ints("MMCEQ", {9});
    h.reals("TTCC", {0.0});
    const double want[] = {-0.2, -0.2, -0.1}; // first entry twice, then the second (rescaled)
    for (const double w : want) {
        h.reals("TTCC", {0.0}); // cleared, as the first iteration does
        ASSERT_EQ(h.step(), 0) << h.cap.listing();
        EXPECT_NEAR(h.real("DRPDIS")[0], w, 1e-12);
        EXPECT_NEAR(h.real("TTCC")[0], w, 1e-12);
    }
}

TEST(LoadCombination, TemperatureStepsRunWithoutArcLength) {
    struct Case {
        double temp;
        int itemp, iarcbc;
    };
    for (const Case c : {Case{5.0, 1, 0}, Case{1.0e-11, 0, 1}}) {
        History h({{1, 1, 1.0, 1.0, 0.0, 0.0}}, {1, 0, 0, 0});
        SIZCTL.NEL = 1;
        SIZCTL.MXTPEL = 3;
        SIZCTL.IARCBC = 1;
        h.reals("TEMPI", {0.0, 0.0, 0.0, 0.0, c.temp, 0.0});
        ASSERT_EQ(h.step(), 0);
        EXPECT_EQ(h.itemp, c.itemp) << c.temp;
        EXPECT_EQ(SIZCTL.IARCBC, c.iarcbc) << c.temp;
        EXPECT_DOUBLE_EQ(h.real("TEMPI")[1], c.temp);
        if (c.itemp == 1) {
            EXPECT_EQ(h.geti("IARCBC"), 1); // kept for the steps after
        }
    }
}

// After a fracture the next entry releases it: only the nodal loads, from load level 0.
TEST(LoadCombination, FractureReleaseEntry) {
    struct Case {
        int nfract, newfra, code, nfract_after;
        double fz, alevel;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 10.0, 0.0}, // one fracture: code 1, a release entry
        {2, 1, 2, 2, 10.0, 0.0}, // several: code 2
        {1, 0, 3, 0, 10.0, 0.5}, // released already: code 3, a normal entry again
    };
    for (const Case& c : cases) {
        History h({{1, 1, 1.0, 1.0, 0.0, 0.0}, {1, 1, 1.0, 1.0, 0.0, 0.0}}, {1, 0, 0, 0});
        ASSERT_EQ(h.step(), 0);
        RUNSTA.ALEVEL = 0.5;
        h.stfref = 3.0;
        SIZCTL.NFRACT = c.nfract;
        SIZCTL.NEWFRA = c.newfra;
        ASSERT_EQ(h.step(), 0);
        EXPECT_EQ(h.ifrcd, c.code);
        EXPECT_EQ(SIZCTL.NEWFRA, 0);
        EXPECT_EQ(SIZCTL.NFRACT, c.nfract_after);
        EXPECT_DOUBLE_EQ(h.fz(), c.fz);
        EXPECT_DOUBLE_EQ(RUNSTA.ALEVEL, c.alevel);
        EXPECT_EQ(RUNSTA.ISTEPC, 2);
    }
}

} // namespace
} // namespace zerin
