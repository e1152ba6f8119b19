// Release of fractured elements after a step: the release entry of the load history (first and
// later passes, full tables), the release load of a two-node element (with iterations also taken
// off the applied nodal loads), the stop after ten consecutive releases, and a dynamic run that only
// drops the forces.
#include "analysis/fracture_release.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "common/control_blocks.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

// Entries (1, 10) and (2, 5); load cases 2; no combinations unless a case adds one.
struct Table {
    std::vector<std::int32_t> mi{1, 10, 2, 5, 0, 0, 0, 0, 0, 0};
    std::vector<double> mr{0.1, 1.0, 0.01, 0.0, 0.3, 0.2, 2.0, 0.02, 0.0, 0.4, 0, 0, 0,
                           0,   0,   0,    0,   0,   0,   0,   0,    0,   0,   0, 0};
    std::vector<std::int32_t> mcomb = std::vector<std::int32_t>(12, 0);
    int nloads = 2, nlcomb = 0;
    ReleaseTable T;
    explicit Table(int mxlds = 5, int mxlcmb = 3) {
        T = {mi.data(), mr.data(), mcomb.data(), 2, &nloads, &nlcomb, mxlds, mxlcmb};
    }
    std::vector<double> reals(int k) const { return {mr.begin() + 5 * (k - 1), mr.begin() + 5 * k}; }
};

TEST(ReleaseEntry, FirstPassEndsTheEntryAndContinuesItsRest) {
    Table t;
    int e = 0;
    FRACON(t.T, 0.05, 4, 1, 1, testing::kModelLpu, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(t.nloads, 4);
    EXPECT_EQ(t.mi, (std::vector<std::int32_t>{1, 4, 3, 100, 1, 6, 2, 5, 0, 0}));
    EXPECT_EQ(t.reals(1), (std::vector<double>{0.1, 1.0, 0.01, 0.0, 0.3}));
    EXPECT_EQ(t.reals(2), (std::vector<double>{0.2, 1.0, 0.05, 0.0, 0.0}));
    EXPECT_EQ(t.reals(3), t.reals(1));
    EXPECT_EQ(t.reals(4), (std::vector<double>{0.2, 2.0, 0.02, 0.0, 0.4}));
}

TEST(ReleaseEntry, LaterPassAddsOneEntryAndCombinationsGetANewOne) {
    Table t;
    t.nlcomb = 1;
    int e = 0;
    FRACON(t.T, 0.5, 4, 2, 1, testing::kModelLpu, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(t.nloads, 3);
    EXPECT_EQ(t.nlcomb, 2);
    EXPECT_EQ(t.mi, (std::vector<std::int32_t>{1, 10, 2, 100, 2, 5, 0, 0, 0, 0}));
    EXPECT_EQ(t.reals(2), (std::vector<double>{0.2, 1.0, 0.1, 0.0, 0.0})) << "minimum step at most 0.1";
    EXPECT_EQ(t.mcomb[4], 3) << "the new combination's first load case is the release case";
}

TEST(ReleaseEntry, FullTablesAreReportedAndNothingMoves) {
    const struct {
        const char* name;
        int mxlds, mxlcmb, nlcomb, pass;
        const char* line;
    } cases[] = {
        {"entries, first pass", 3, 3, 0, 1, "NLOADS IS GREATER THAN MXLDS"},
        {"entries, later pass", 2, 3, 0, 2, "NLOADS IS GREATER THAN MXLDS"},
        {"combinations", 5, 1, 1, 1, "NLCOMB IS GREATER THAN MXLCMB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::Listing out(testing::kModelLpu);
        Table t(c.mxlds, c.mxlcmb);
        t.nlcomb = c.nlcomb;
        const auto before = t.mi;
        int e = 0;
        FRACON(t.T, 0.05, 4, c.pass, 1, testing::kModelLpu, e);
        EXPECT_EQ(e, -1);
        EXPECT_TRUE(out.has(c.line));
        EXPECT_TRUE(out.has("*** ERROR IN FRACON ***"));
        EXPECT_EQ(t.mi, before);
        EXPECT_EQ(t.nloads, 2);
    }
}

// Two bars along x: element 1 nodes 1-2, element 2 nodes 2-3; element 1 fractured in the step,
// carrying a tension of 5 (end 1 N = -5 in compression-positive axes, end 2 +5) and Qy 1, -1.
struct Release : testing::ModelSpace {
    SizCtl siz = SIZCTL;
    MaxDim mxd = MAXDIM;
    RunSta run = RUNSTA;
    void SetUp() override {
        SIZCTL.NEL = 2;
        SIZCTL.NNP = 3;
        SIZCTL.NLDCS = 1;
        SIZCTL.NLOADS = 1;
        SIZCTL.NLCOMB = 0;
        SIZCTL.ILDROW = 1;
        SIZCTL.NEWFRA = 1;
        SIZCTL.NFRACT = 0;
        SIZCTL.IMPCSW = 0;
        SIZCTL.IDYNSW = 0;
        SIZCTL.ITMAX = 0;
        MAXDIM.MXLDS = 4;
        MAXDIM.MXLCMB = 2;
        RUNSTA.NSTROW = 3;
        RUNSTA.RDIMIN = 0.01;
        RUNSTA.ALEVEL = 0.6;
        put("MFRACT", std::vector<int>{-3, 0});
        put("MPMNPC", std::vector<int>{1, 3, 5});
        put("MNPC", std::vector<int>{1, 2, 2, 3});
        put("MPEVEC", std::vector<int>{1, 13, 25});
        put("MELECC", std::vector<int>{0, 0, 0, 0});
        put("ECC", std::vector<double>(9, 0.0));
        put("TROT", identities(2));
        std::vector<double> f(24, 0.0);
        f[0] = 5.0, f[1] = 1.0, f[6] = -5.0, f[7] = -1.0, f[12] = 2.0;
        put("TFLE", f);
        put("REAC", std::vector<double>(18, 0.0));
        put("CLOADI", std::vector<double>(18 * 3, 7.0)); // increment, case 1, release case
        put("MLOADI", std::vector<int>{1, 10, 0, 0, 0, 0, 0, 0});
        put("MLOADR",
            std::vector<double>{0.1, 1.0, 0.01, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    void TearDown() override {
        SIZCTL = siz;
        MAXDIM = mxd;
        RUNSTA = run;
    }
    std::vector<double> release() { return {R("CLOADI") + 36, R("CLOADI") + 54}; }
    int franew(int& stop) {
        int e = 0;
        FRANEW(ws.IW(), ws.RW(), stop, e);
        return e;
    }
};

TEST_F(Release, StaticWithoutIterationsInsertsTheReleaseLoad) {
    int stop = 9;
    ASSERT_EQ(franew(stop), 0) << out.text();
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(I("MFRACT")[0], 3);
    EXPECT_EQ(SIZCTL.NFRACT, 1);
    EXPECT_EQ(SIZCTL.NLOADS, 3);
    EXPECT_EQ(std::vector<int>(I("MLOADI"), I("MLOADI") + 6), (std::vector<int>{1, 3, 2, 100, 1, 7}));
    // the element's forces at its nodes (global = element axes here), cleared case first
    std::vector<double> want(18, 0.0);
    want[0] = 5.0, want[1] = 1.0, want[6] = -5.0, want[7] = -1.0;
    EXPECT_EQ(release(), want);
    EXPECT_EQ(R("REAC")[0], 0.0) << "the reactions keep the element's share";
    for (int i = 0; i < 12; ++i) EXPECT_EQ(R("TFLE")[i], 0.0);
    EXPECT_EQ(R("TFLE")[12], 2.0) << "the intact element keeps its forces";
    EXPECT_EQ(R("CLOADI")[18], 7.0) << "load case 1 untouched";
}

// With iterations the nodal forces are formed anew from the element forces in every iteration, so the
// element's end forces leave them at once: the release takes them off the applied nodal loads too
// (the equations' RNO and the total CLOADT), and the release entry brings them back step by step.
TEST_F(Release, StaticWithIterationsInsertsTheReleaseAndTakesTheForcesOffTheNodalLoads) {
    SIZCTL.ITMAX = 10;
    SIZCTL.NEQ = 2;
    put("MPAR", std::vector<int>{3});
    put("MADOF", std::vector<int>{1, 7, 13, 19});
    std::vector<int> meqn(18, 0);
    meqn[6] = 1, meqn[7] = 2; // node 2 free along x and y
    put("MEQN", meqn);
    put("RNO", std::vector<double>{10.0, 3.0});
    std::vector<double> cloadt(18, 0.0);
    cloadt[6] = 10.0, cloadt[7] = 3.0;
    put("CLOADT", cloadt);
    int stop = 9;
    ASSERT_EQ(franew(stop), 0) << out.text();
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(SIZCTL.NLOADS, 3);
    EXPECT_EQ(std::vector<int>(I("MLOADI"), I("MLOADI") + 6), (std::vector<int>{1, 3, 2, 100, 1, 7}));
    std::vector<double> want(18, 0.0);
    want[0] = 5.0, want[1] = 1.0, want[6] = -5.0, want[7] = -1.0;
    EXPECT_EQ(release(), want);
    // node 2 held 10 along x and 3 along y against the element's -5 and -1 and the rest's 15 and 4
    EXPECT_EQ(std::vector<double>(R("RNO"), R("RNO") + 2), (std::vector<double>{15.0, 4.0}));
    EXPECT_EQ(std::vector<double>(R("CLOADT"), R("CLOADT") + 9),
              (std::vector<double>{-5.0, -1.0, 0.0, 0.0, 0.0, 0.0, 15.0, 4.0, 0.0}));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(R("TFLE")[i], 0.0);
}

TEST_F(Release, StepWithoutFracturesChangesNothing) {
    SIZCTL.NEWFRA = 0;
    int stop = 9;
    ASSERT_EQ(franew(stop), 0);
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(I("MFRACT")[0], -3);
    EXPECT_EQ(SIZCTL.NLOADS, 1);
    EXPECT_EQ(R("TFLE")[0], 5.0);
}

TEST_F(Release, EleventhPassStopsBeforeTheTableChanges) {
    SIZCTL.NFRACT = 10;
    int stop = 0;
    ASSERT_EQ(franew(stop), 0);
    EXPECT_EQ(stop, 1);
    EXPECT_EQ(SIZCTL.NLOADS, 1);
    EXPECT_EQ(I("MLOADI")[1], 10);
    EXPECT_EQ(I("MFRACT")[0], -3);
    // a later pass scales the accumulated release load by the unused part of the load (the
    // stopped pass had scaled it once already)
    SIZCTL.NFRACT = 1;
    ASSERT_EQ(franew(stop), 0);
    EXPECT_EQ(stop, 0);
    EXPECT_DOUBLE_EQ(release()[2], 7.0 * 0.4 * 0.4);
    EXPECT_DOUBLE_EQ(release()[0], 7.0 * 0.4 * 0.4 + 5.0);
}

TEST_F(Release, DynamicRunOnlyDropsTheForces) {
    SIZCTL.IDYNSW = 1;
    SIZCTL.ITMAX = 10;
    int stop = 0;
    ASSERT_EQ(franew(stop), 0);
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(I("MFRACT")[0], 3);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(R("TFLE")[i], 0.0);
    EXPECT_EQ(release(), std::vector<double>(18, 0.0)) << "cleared, nothing added";
    EXPECT_EQ(R("REAC")[0], 0.0);
    EXPECT_EQ(SIZCTL.NLOADS, 1);
    EXPECT_EQ(SIZCTL.NFRACT, 0);
    EXPECT_EQ(SIZCTL.NEWFRA, 0);
}

TEST_F(Release, ImpactStopsTheRun) {
    for (int sw : {1, 2}) {
        SIZCTL.IMPCSW = sw;
        int stop = 0;
        ASSERT_EQ(franew(stop), 0);
        EXPECT_EQ(stop, 1);
        EXPECT_EQ(I("MFRACT")[0], -3);
    }
}

} // namespace
} // namespace zerin
