// The end of a ship impact by fracture and the unloading entry after it, and the joint interaction of
// type-491 springs.
#include "analysis/spring_impact_checks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "elements/section/section_math.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

// Three elements (external 11, 12, 13) and the named values of an impact.
struct Checks : testing::ModelSpace {
    SizCtl siz = SIZCTL;
    MaxDim mxd = MAXDIM;
    void TearDown() override {
        SIZCTL = siz;
        MAXDIM = mxd;
    }
};

TEST_F(Checks, FractureEndsTheImpact) {
    const struct {
        const char* name;
        int mult;
        std::vector<int> mfract;
        bool ends;
    } cases[] = {
        {"impacted member fractured", 1, {0, -3, 0}, true},
        {"only another member fractured", 1, {-1, 0, 0}, false},
        {"any member counts", 2, {-1, 0, 0}, true},
        {"no multiple impacts: the fracture stays", 0, {0, -3, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ListingAndScreen units;
        std::vector<int> mf = c.mfract;
        int newfra = 1, e = 0;
        double E0 = 100.0, E = 50.0;
        IMPFRA(c.mult, newfra, E0, E, 2, 3, mf.data(), ws.mstru, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(newfra, c.ends ? 0 : 1);
        EXPECT_EQ(E0, c.ends ? 0.999999 * 50.0 : 100.0);
        if (!c.ends) {
            EXPECT_EQ(mf, c.mfract);
            EXPECT_EQ(units.screen().find("Impact"), std::string::npos);
            continue;
        }
        EXPECT_EQ(mf, (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(geti("IelImpFr"), c.mult == 1 ? 2 : 1);
        EXPECT_EQ(geti("ImpPosFr"), c.mult == 1 ? -3 : -1);
        int ie = 0;
        EXPECT_EQ(GTTSTR(ws.mstru, "Eng_Rest", 17, ie), 50.0);
        const std::string text =
            "\nImpact Terminated due to Fracture\n    50.0% of specified energy applied\n"
            "Remaining energy will be transferred to next elem.\n\n";
        EXPECT_NE(units.screen().find(text), std::string::npos) << units.screen();
        EXPECT_NE(units.listing().find(text), std::string::npos) << units.listing();
    }
}

TEST_F(Checks, UnloadingEntryMovesWholeEntries) {
    // entries 1 and 2 with distinct words; entry 1 is current
    std::vector<int> mi{5, 0, 6, 3, 0, 0};
    std::vector<double> mr{0.1, 1.0, 0.01, 0.0, 0.5, 0.2, 2.0, 0.02, 0.0, 0.7, 0, 0, 0, 0, 0};
    SIZCTL.ILDROW = 1;
    SIZCTL.NEWFRA = 0;
    SIZCTL.NFRACT = 0;
    // full table: the error, nothing moved
    SIZCTL.NLOADS = 2;
    MAXDIM.MXLDS = 2;
    int e = 0;
    IMPCON(mi.data(), mr.data(), 4, 0.8, kLpu, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has(" NLOADS IS GREATER THAN MXLDS  "));
    EXPECT_EQ(SIZCTL.NLOADS, 2);
    EXPECT_EQ(mi, (std::vector<int>{5, 0, 6, 3, 0, 0}));
    // room for one: entry 1 ends at step 4, entry 2 unloads, the old entry 2 follows whole
    MAXDIM.MXLDS = 3;
    e = 0;
    IMPCON(mi.data(), mr.data(), 4, 0.8, kLpu, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(SIZCTL.NLOADS, 3);
    EXPECT_EQ(mi, (std::vector<int>{5, 4, 5, 0, 6, 3}));
    const std::vector<double> want{0.1, 1.0, 0.01, 0.0, 0.5,  -0.08, sp(1.0e-4f), 0.01,
                                   0.0, 0.5, 0.2,  2.0, 0.02, 0.0,   0.7};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_DOUBLE_EQ(mr[i], want[i]) << "real " << i + 1;
    // not within a fracture sequence
    SIZCTL.NEWFRA = 1;
    e = 0;
    IMPCON(mi.data(), mr.data(), 4, 0.8, kLpu, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has(" CANNOT UNLOAD IMPACT LOADS WITHIN FRACTURE LOAD CASE"));
}

// One joint at node 1 with the type-491 springs 1 and 2 (material 1, type 3, dof 1 on curve
// material 3: ten points, deformations 0.1 (word 24) and 0.2 (word 26)); element 3 is a beam.
struct Joint : Checks {
    static constexpr int kMx = 30;
    void SetUp() override {
        SIZCTL.NEL = 3;
        SIZCTL.NJOINT = 1;
        SIZCTL.MXELNP = 3;
        MAXDIM.MXMAPR = kMx;
        put("MJNTDA", std::vector<int>{1});
        put("MNELNP", std::vector<int>{3, 0});
        put("MELNP", std::vector<int>{1, 3, 2, 0, 0, 0});
        put("MELTYP", std::vector<int>{491, 491, 15});
        put("MELMAT", std::vector<int>{1, 1, 2});
        put("MATYP", std::vector<int>{3, 1, 3});
        put("MFRACT", std::vector<int>{0, 0, 0});
        put("MPDIV", std::vector<int>{1, 3});
        put("MPQAL", std::vector<int>{1, 5});
        put("TQAL", std::vector<double>{1.0, 0.5, 0.5, 1.0});
        put("TDIV", std::vector<double>(2, 0.0));
        put("TRC", std::vector<double>(2, 0.0));
        std::vector<double> tm(3 * kMx, 0.0);
        tm[0] = 3;
        tm[2 * kMx + 7] = 10;
        for (int i = 0; i < 10; ++i) tm[2 * kMx + 8 + i] = 100.0 * (i + 1);
        tm[2 * kMx + 23] = 0.1;
        tm[2 * kMx + 25] = 0.2;
        put("TMAPA", tm);
        put("UL", std::vector<double>(36, 0.0));
    }
    double curve(int i) { return R("TMAPA")[2 * kMx + 7 + i]; }
};

TEST_F(Joint, UtilisationAndInteraction) {
    R("UL")[6] = 0.23;  // element 1: deformation 0.23, ratio 1.3 -> 0.999
    I("MFRACT")[1] = 2; // element 2 fractured and released: 1.0
    int e = 0;
    Qal_Check(ws.IW(), ws.RW(), kLpu, e);
    ASSERT_EQ(e, 0) << out.text();
    EXPECT_EQ(R("TDIV")[0], sp(0.999f));
    EXPECT_EQ(R("TDIV")[1], 1.0);
    EXPECT_DOUBLE_EQ(R("TRC")[0], sp(0.999f) + 0.5);
    EXPECT_DOUBLE_EQ(R("TRC")[1], 0.5 * sp(0.999f) + 1.0);
    // ratio by hand: (|-0.15| - 0.1)/(0.2 - 0.1) = 0.5
    R("UL")[6] = -0.15;
    Qal_Check(ws.IW(), ws.RW(), kLpu, e);
    EXPECT_DOUBLE_EQ(R("TDIV")[0], 0.5);
    // a joint that reserves one spring where two stand
    I("MPDIV")[1] = 2;
    Qal_Check(ws.IW(), ws.RW(), kLpu, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(out.has("*** ERROR  IN Qal_Check  *** "));
}

TEST_F(Joint, CurveReducedOncePerStepFromItsOriginalForces) {
    // both springs use curve 3: shares 0.2 and 0.1 reduce it once, by the larger share
    R("TRC")[0] = 0.2;
    R("TRC")[1] = 0.1;
    for (int step = 1; step <= 2; ++step) {
        int e = 0;
        Qal_Update(ws.IW(), ws.RW(), kLpu, e);
        ASSERT_EQ(e, 0);
        for (int i = 1; i <= 10; ++i) EXPECT_DOUBLE_EQ(curve(i), 0.8 * 100.0 * i) << "step " << step;
    }
    // a spring beyond 0.999 is marked for fracture
    R("TRC")[1] = 0.9995;
    int e = 0;
    Qal_Update(ws.IW(), ws.RW(), kLpu, e);
    EXPECT_EQ(I("MFRACT")[1], 3);
    EXPECT_EQ(I("MFRACT")[0], 0);
    EXPECT_NEAR(curve(1), (1.0 - 0.9995) * 100.0, 1e-12);
}

} // namespace
} // namespace zerin
