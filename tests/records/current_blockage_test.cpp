// Current blockage: the factor of a structure of four legs by hand, the per-layer factors, the
// constant and profile forms, the current direction in degrees and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "records/current_blockage.hpp"
#include "small_model.hpp"

namespace zerin::testing {
namespace {

// Legs of D 1.5 from TOP down to -50 at the points XY; TWLHYD with D and Cd; still water at 0, the
// bottom at -50, the current towards DIR degrees.
struct Legs {
    SmallModel m;
    Store st;
    std::vector<double> twl;
    std::string listing;
    int ierr = 0;
    Legs(const std::vector<std::pair<double, double>>& xy, double cd, double dir = 0.0, double top = 0.5) {
        const int pipe = m.section(1, 1, {0.0, 1.5, 0.05});
        for (const auto& [x, y] : xy)
            m.element(m.nel() + 1, 15, {m.node(x, y, -50), m.node(x, y, top)}, pipe);
        twl.assign(30 * static_cast<std::size_t>(m.nel()), 0.0);
        for (int e = 1; e <= m.nel(); ++e) {
            w(e, 1) = 1.5;
            w(e, 2) = cd;
        }
        st.put("SurLev", 0.0);
        st.put("Z_Botm", -50.0);
        st.put("CurrDir", dir);
    }
    double& w(int e, int k) { return twl[30 * (e - 1) + (k - 1)]; }
    int run(const RecordStoreBuilder& s) {
        Listing out;
        Pro_CurrBlock(s.view(), m.view(), 30, twl.data(), st.get(), Listing::LPU, ierr);
        listing = out.text();
        return ierr;
    }
};

const std::vector<std::pair<double, double>> kFour{{10, 10}, {-10, 10}, {-10, -10}, {10, -10}};

TEST(CurrentBlockage, FactorOfTheStructureByHand) {
    // projected area of a leg 1.5 x 50.5; the outline 21.5 wide over the 50 m column:
    // CJ = 1/(1 + 4 x 0.7 x 75.75/(4 x 21.5 x 50)) = 4300/4512.1, one factor or per layer alike
    for (const double method : {1.0, 2.0}) {
        Legs l(kFour, 0.7);
        ASSERT_EQ(l.run(RecordStoreBuilder().add("CURRBLOC", {2, 1, method})), 0) << l.listing;
        for (int e = 1; e <= 4; ++e) EXPECT_NEAR(l.w(e, 14), 4300.0 / 4512.1, 1e-12) << method;
        EXPECT_NEAR(l.st.r("CURRBLOC"), 0.95299, 1e-5);
    }
}

TEST(CurrentBlockage, DirectionInDegrees) {
    // two legs on the x axis: across a current along x (0 degrees) they stand behind each other (an
    // outline 1.5 wide), across one along y (90 degrees) side by side (21.5 wide)
    struct Case {
        double dir, cj;
    } const cases[] = {{0.0, 1.0 / (1.0 + 2 * 0.7 * 75.75 / (4 * 1.5 * 50))},
                       {90.0, 1.0 / (1.0 + 2 * 0.7 * 75.75 / (4 * 21.5 * 50))}};
    for (const Case& c : cases) {
        Legs l({{10, 0}, {-10, 0}}, 0.7, c.dir);
        ASSERT_EQ(l.run(RecordStoreBuilder().add("CURRBLOC", {2, 1, 1})), 0) << l.listing;
        EXPECT_NEAR(l.w(1, 14), c.cj, 1e-6) << c.dir;
    }
}

TEST(CurrentBlockage, ConstantProfileAndNone) {
    struct Case {
        const char* what;
        RecordStoreBuilder records;
        double factor;
        bool stored;
        double named;
    } const cases[] = {
        {"no record", RecordStoreBuilder(), 1.0, true, 1.0},
        {"a constant", RecordStoreBuilder().add("CURRBLOC", {1, 0.8}), 0.8, true, 0.8},
        // the profile (0, 1.0), (-50, 0.5) at the legs' mean level -24.75
        {"a profile", RecordStoreBuilder().add("CURRBLOC", {3, 0, 1.0, -50, 0.5}), 0.5 + 0.5 * 25.25 / 50,
         false, 0},
    };
    for (const Case& c : cases) {
        Legs l(kFour, 0.7);
        ASSERT_EQ(l.run(c.records), 0) << c.what << l.listing;
        EXPECT_NEAR(l.w(2, 14), c.factor, 1e-15) << c.what;
        EXPECT_EQ(l.st.has("CURRBLOC"), c.stored) << c.what;
        if (c.stored) {
            EXPECT_FLOAT_EQ(l.st.r("CURRBLOC"), c.named) << c.what;
        }
    }
}

TEST(CurrentBlockage, FaultsAndRefusedFactors) {
    struct Case {
        RecordStoreBuilder records;
        double cd;
        const char* lines;
    } const cases[] = {
        {RecordStoreBuilder().add("CURRBLOC", {2, 1, 1}), 7.0, " Error: CJ = "},
        {RecordStoreBuilder().add("CURRBLOC", {4}), 0.7,
         "   Error during read of *CURRBLOC*  input: \n   Too few parameters given      :          1\n"},
        {RecordStoreBuilder().add("CURRBLOC", {4, 1}), 0.7,
         "   Error during read of *CURRBLOC*  input: \n   Actual Blockage Definition not implemented:        "
         "  4\n"},
        {RecordStoreBuilder().add("CURRBLOC", {2, 1, 2, 1}), 0.7,
         "   Error during read of *CURRBLOC*  input: \n   Actual API Combination not implemented\n"},
        {RecordStoreBuilder().add("CURRBLOC", {2, 2}), 0.7, "   Actual API Combination not implemented\n"},
        // one pair has no slope: the curve would give every element its no-value marker
        {RecordStoreBuilder().add("CURRBLOC", {3, 0, 0.9}), 0.7,
         "   Too few parameters given      :          3\n"},
    };
    for (const Case& c : cases) {
        Legs l(kFour, c.cd);
        EXPECT_EQ(l.run(c.records), -1) << c.lines;
        EXPECT_NE(l.listing.find(c.lines), std::string::npos) << l.listing;
        EXPECT_NE(l.listing.find("\n  *** ERROR IN Pro_CurrBlock***\n"), std::string::npos) << l.listing;
    }
    // the refused factor 4300/6421 is named; the elements keep the unblocked current
    Legs l(kFour, 7.0);
    l.run(RecordStoreBuilder().add("CURRBLOC", {2, 1, 1}));
    EXPECT_EQ(l.w(1, 14), 1.0);
    EXPECT_NE(l.listing.find(" Error: CJ =   0.669677"), std::string::npos) << l.listing;
    // the layer factors keep it
    const double proj[] = {2121.0 / 7.0}, cds[] = {7.0};
    double f[2] = {};
    int nerr = 0;
    CurrBlk_Uniform(1, cds, 2, proj, 1075.0, f, nerr, Listing::LPU);
    EXPECT_EQ(nerr, 1);
    EXPECT_NEAR(f[1], 4300.0 / 6421.0, 1e-12);
}

TEST(CurrentBlockage, LayersShareTheMembersArea) {
    // 4 layers of 10 m from 0 down to -40; member 1 vertical over the whole column, member 2
    // horizontal in layer 3; outline 2 m wide in every layer
    const double levels[] = {-5, -15, -25, -35}, thick[] = {10, 10, 10, 10};
    const double za[] = {-40, -25}, zb[] = {0, -25}, proj[] = {80, 10}, cds[] = {1.0, 1.0};
    double areas[] = {20, 20, 20, 20}, f[4] = {};
    int nerr = 0;
    Listing out;
    CurrBlk_Layers(2, cds, 4, levels, thick, za, zb, proj, areas, f, nerr, Listing::LPU);
    for (int i = 0; i < 4; ++i) {
        const double s = 80.0 * 10.0 / 40.0 + (i == 2 ? 10.0 : 0.0);
        EXPECT_NEAR(f[i], 1.0 / (1.0 + s / 80.0), 1e-15) << i;
    }
    EXPECT_EQ(nerr, 0);
    // a layer without outline blocks nothing
    areas[3] = 0.0;
    CurrBlk_Layers(2, cds, 4, levels, thick, za, zb, proj, areas, f, nerr, Listing::LPU);
    EXPECT_EQ(f[3], 1.0);
    // 0.7 is accepted, below it the layer is named
    const double big[] = {80, 160};
    areas[3] = 20.0;
    CurrBlk_Layers(2, cds, 4, levels, thick, za, zb, big, areas, f, nerr, Listing::LPU);
    EXPECT_EQ(nerr, 1);
    EXPECT_NE(out.text().find(" Error z = "), std::string::npos);
    EXPECT_NE(out.text().find(" : CJ = "), std::string::npos);
}

TEST(CurrentBlockage, SpanOfAMemberAcrossTheCurrent) {
    double pmax = 0.0, pmin = 0.0;
    // a vertical member at y 3 of radius 0.5, current along x: it spans 2.5 .. 3.5
    CurrBlk_Width(0, 0, 3, 3, -10, 0, 0.5, 0.0, -5, pmax, pmin, 1);
    EXPECT_DOUBLE_EQ(pmax, 3.5);
    EXPECT_DOUBLE_EQ(pmin, 2.5);
    // a second one at y -1 widens the span
    CurrBlk_Width(0, 0, -1, -1, -10, 0, 0.5, 0.0, -5, pmax, pmin, 2);
    EXPECT_DOUBLE_EQ(pmax, 3.5);
    EXPECT_DOUBLE_EQ(pmin, -1.5);
    // crossing the level at its own end: the full radius
    CurrBlk_Width(0, 0, 0, 4, -5, -15, 0.5, 0.0, -5, pmax, pmin, 1);
    EXPECT_DOUBLE_EQ(pmax, 0.5);
    EXPECT_DOUBLE_EQ(pmin, -0.5);
    // a brace inclined at 45 degrees across the current: r cos 45
    CurrBlk_Width(0, 0, 0, 10, -10, 0, 1.0, 0.0, -5, pmax, pmin, 1);
    EXPECT_NEAR(pmax, 5.0 + std::sqrt(0.5), 1e-12);
}

} // namespace
} // namespace zerin::testing
