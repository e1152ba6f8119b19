// The completion of the wet beams' parameters and the added mass of water and contents, by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/hydro_completion.hpp"
#include "small_model.hpp"

namespace zerin::testing {
namespace {

// pi held in single precision, as the added mass takes it
const double kPi = static_cast<double>(3.14159f);

// Added mass per unit length of a pipe beam (D 1, t 0.02) from Z1 to Z2 after the records and the
// completion.
double added_mass(double z1, double z2, const RecordStoreBuilder& records, std::string* listing = nullptr) {
    SmallModel m;
    m.element(1, 15, {m.node(0, 0, z1), m.node(0, 0, z2)}, m.section(1, 1, {0.0, 1.0, 0.02}));
    HydroDataRun r(m);
    EXPECT_EQ(r.run(records), 0) << r.listing;
    int e = 0;
    Pro_HydroData_2(m.view(), 30, r.twl.data(), 0, nullptr, Listing::LPU, e);
    std::vector<double> adma{-7.0, 0.0, 0.0};
    Listing out;
    ADD_MASS(r.st.get(), adma.data(), 3, m.view(), r.twl.data(), 30, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(adma[0], -7.0); // word 1 is not the added mass's
    EXPECT_EQ(adma[1], adma[2]);
    if (listing != nullptr) *listing = out.text();
    return adma[1];
}

TEST(HydroCompletion, AddedMassOfWaterAndContents) {
    const double water = 1025.0 * kPi / 4.0;                  // (Cm - 1) rho pi D^2/4 with Cm 2, D 1
    const double contents = 1025.0 * kPi * 0.96 * 0.96 / 4.0; // rho pi d_i^2/4, d_i = 0.96
    const RecordStoreBuilder sea = RecordStoreBuilder().add("HYDROPAR", {0.7, 2.0, 0.0, 1025});
    struct Case {
        const char* what;
        double z1, z2;
        RecordStoreBuilder records;
        double mass;
    } const cases[] = {
        {"buoyant", -15, -5, RecordStoreBuilder(sea).add("BUOYANCY", {}), water},
        {"flooded", -15, -5, RecordStoreBuilder(sea).add("BUOYANCY", {}).add("FLOODED", {}),
         water + contents},
        {"without buoyancy: flooded", -15, -5, sea, water + contents},
        {"Cm 1, flooded", -15, -5, RecordStoreBuilder().add("HYDROPAR", {0.7, 1.0, 0.0, 1025}), contents},
        {"mean level above the still water", 5, 15, sea, 0.0},
        {"mean level at the still water", -5, 5, sea, water + contents},
        {"just above it", -4.98, 5.02, sea, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(added_mass(c.z1, c.z2, c.records), c.mass, 1e-9) << c.what;
    EXPECT_NEAR(water, 805.03, 5e-3);
    EXPECT_NEAR(contents, 741.92, 5e-3);
}

TEST(HydroCompletion, NegativeMassIsReportedAndDropped) {
    SmallModel m;
    m.element(9, 15, {m.node(0, 0, -15), m.node(0, 0, -5)}, m.section(1, 1, {0.0, 1.0, 0.02}));
    HydroDataRun r(m);
    ASSERT_EQ(r.run(RecordStoreBuilder().add("HYDROPAR", {0.7, 1.0, 0.0, 1025})), 0);
    r.twl[15] = -5000.0; // a contents density below zero
    std::vector<double> adma(3, 0.0);
    int e = 0;
    Listing out;
    const std::string screen = capture_text(
        6, [&] { ADD_MASS(r.st.get(), adma.data(), 3, m.view(), r.twl.data(), 30, Listing::LPU, e); });
    EXPECT_EQ(adma[1], 0.0);
    const std::string v = "    -3619.11";
    EXPECT_EQ(screen, "* Negative Hydro Mass:" + v + " for element:         9. Mass is Set to Zero.\n");
    EXPECT_EQ(out.text(), "* Negative Hydro Mass:" + v + " for element:         9.  Mass is set to Zero.\n");
}

TEST(HydroCompletion, WetBeamsAreCompletedOthersCleared) {
    SmallModel m;
    const int pipe = m.section(1, 1, {0.0, 1.0, 0.02});
    m.element(1, 15, {m.node(0, 0, -15), m.node(0, 0, -5)}, pipe); // wet
    m.element(2, 15, {m.node(0, 0, 30), m.node(0, 0, 40)}, pipe);  // dry
    m.element(3, 24, {1, 2, 3}, pipe);                             // a shell
    m.element(4, 101, {1}, m.section(2, 11, {0, 2.0, 0}));         // a buoyancy element
    HydroDataRun r(m);
    ASSERT_EQ(r.run(RecordStoreBuilder()), 0);
    r.twl[26] = 1.0; // word 27 of beam 1: the new flooding form
    r.twl[24] = 0.4; // word 25: a fill ratio
    const std::vector<double> buoy(r.twl.begin() + 90, r.twl.end());
    int e = 0;
    Pro_HydroData_2(m.view(), 30, r.twl.data(), 0, nullptr, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(r.w(1, 5), 1.0);  // the buoyancy diameter of a flooded member of the new form
    EXPECT_EQ(r.w(1, 17), 3.0); // filled by its ratio
    EXPECT_EQ(std::vector<double>(r.twl.begin() + 31, r.twl.begin() + 60), std::vector<double>(29, 0.0));
    EXPECT_EQ(r.w(2, 1), 0.0);
    EXPECT_EQ(std::vector<double>(r.twl.begin() + 60, r.twl.begin() + 90), std::vector<double>(30, 0.0));
    EXPECT_EQ(std::vector<double>(r.twl.begin() + 90, r.twl.end()), buoy);
}

TEST(HydroCompletion, CoefficientSetSwitchNeedsASet) {
    SmallModel m;
    m.element(12, 15, {m.node(0, 0, -15), m.node(0, 0, -5)}, m.section(1, 1, {0.0, 1.0, 0.02}));
    struct Case {
        double word24, set;
        int ierr;
    } const cases[] = {{1.0, 0.0, -1}, {1.0, 1.0, 0}, {3.5e38, 0.0, 0}, {0.0, 0.0, 0}};
    for (const Case& c : cases) {
        HydroDataRun r(m);
        ASSERT_EQ(r.run(RecordStoreBuilder()), 0);
        r.twl[23] = c.word24;
        const std::vector<double> elmcoeff{c.set, 0, 0, 0};
        int e = 0;
        Listing out;
        Pro_HydroData_2(m.view(), 30, r.twl.data(), 4, elmcoeff.data(), Listing::LPU, e);
        EXPECT_EQ(e, c.ierr) << c.word24;
        if (c.ierr != 0) {
            EXPECT_EQ(
                out.text(),
                "\n  *** ERROR IN Pro_HydroData_2 ***\n\n   Element Coeffs missing for elem  :         12\n");
        }
    }
}

} // namespace
} // namespace zerin::testing
