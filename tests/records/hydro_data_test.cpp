// The hydrodynamic data records: defaults of every element kind, the records that change them, the
// wet and dry rules, the KC tables against linear wave theory, the pontoon tables and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "records/hydro_completion.hpp"
#include "records/hydro_data.hpp"
#include "small_model.hpp"

namespace zerin::testing {
namespace {

// One pipe beam (external number 1, D 1.0, t 0.02) from z -30 to -20 (mean level -25), a one-node
// buoyancy element (2) and a shell (4).
struct OneBeam : SmallModel {
    // External numbers 1, 2 and 4 leave a gap, so the shell is the third element but carries
    // number 4. Results read through r.w use the position (the shell is r.w(3, ...)), while
    // records name elements by external number (the shell is 4). Renumbering or reordering the
    // elements breaks both the word checks and the fault cases.
    OneBeam() {
        const int pipe = section(1, 1, {0.0, 1.0, 0.02});
        const int buoy = section(2, 11, {0.0, 2.0, 7.0});
        element(1, 15, {node(0, 0, -30), node(0, 0, -20)}, pipe);
        element(2, 101, {node(5, 0, -5)}, buoy);
        element(4, 24, {node(9, 0, -5), node(9, 1, -5), node(9, 1, -4)}, pipe);
    }
};

// Runs with an empty record store, so each expected word comes from the defaults and the model
// alone. The elements are numbered 1 to 7 without a gap, so position and external number agree
// here.
TEST(HydroData, DefaultsOfEveryElementKind) {
    SmallModel m;
    const int pipe = m.section(1, 1, {0.0, 1.0, 0.02});
    const int buoy = m.section(2, 11, {0.0, 2.0, 7.0});
    const int odd = m.section(3, 99, {1.0, 1.0, 1.0});
    m.element(1, 15, {m.node(0, 0, -20), m.node(0, 0, -10)}, pipe); // wet beam
    m.element(2, 101, {m.node(5, 0, -5)}, buoy);                    // one-node buoy
    m.element(3, 104, {m.node(0, 0, -3), m.node(2, 0, -3), m.node(2, 2, -3), m.node(0, 2, -3)}, buoy);
    m.element(4, 24, {1, 2, 3}, pipe);                                // a shell
    m.element(5, 15, {m.node(0, 0, 20), m.node(0, 0, 30)}, pipe);     // above the crest
    m.element(6, 15, {m.node(0, 0, -120), m.node(0, 0, -110)}, pipe); // below the mud
    m.element(7, 15, {1, 2}, odd);                                    // no dimension
    // The crest is at 10 and the mud line at -100. Element 5 starts at 20 and element 6 ends at
    // -110, so both lie wholly outside the water, whatever their diameter.
    HydroDataRun r(m, 10.0, -100.0);
    ASSERT_EQ(r.run(RecordStoreBuilder{}), 0) << r.listing;
    // One expectation: element e, word w, value v. As the record cases below show, word 1 is the
    // diameter, 2 and 3 are Cd and Cm, 5 is the buoyancy diameter, 7 the integration points, 19
    // the marine growth and 26 the kinematics factor.
    struct Word {
        int e, w;
        double v;
    } const words[] = {
        {1, 1, 1.0},  {1, 2, 0.7},  {1, 3, 2.0},  {1, 4, 0.0},   {1, 5, 0.0},  {1, 6, 0.96},
        {1, 7, 2.0},  {1, 13, 0.0}, {1, 14, 1.0}, {1, 16, 1024}, {1, 19, 0.0}, {1, 20, 1024},
        {1, 23, 1.0}, {1, 26, 1.0}, {1, 8, 0.0},  {1, 24, 0.0},  {2, 1, 2.0},  {2, 2, 0.0},
        {2, 3, 0.0},  {2, 4, 0.0},  {2, 7, 1.0},  {2, 13, 7.0},  {2, 14, 0.0}, {2, 16, 1024},
        {3, 1, 2.0},  {3, 4, 1.0},  {3, 7, 4.0},  {4, 1, -1e-6}, {4, 2, 0.0},  {4, 7, 0.0},
        {4, 26, 1.0}, {5, 1, 0.0},  {5, 2, 0.7},  {6, 1, 0.0},   {7, 1, 0.0},  {7, 2, 0.0},
    };
    // A dry beam loses its diameter but keeps its drag coefficient: element 5 has word 1 = 0 and
    // word 2 = 0.7. The section without a dimension (element 7) has 0 in both, so the two kinds of
    // zero diameter can be told apart.
    for (const Word& x : words) EXPECT_DOUBLE_EQ(r.w(x.e, x.w), x.v) << "element " << x.e << " word " << x.w;
    // The global values are read back from the named store and compared at single precision,
    // unlike the element words above, which are compared as doubles.
    EXPECT_FLOAT_EQ(r.st.r("Cd"), 0.7f);
    EXPECT_FLOAT_EQ(r.st.r("Cm"), 2.0f);
    EXPECT_FLOAT_EQ(r.st.r("Cl"), 0.0f);
    EXPECT_FLOAT_EQ(r.st.r("RhoWat"), 1024.0f);
    EXPECT_FLOAT_EQ(r.st.r("G"), 9.81f);
    EXPECT_FLOAT_EQ(r.st.r("WavKRF"), 1.0f);
    EXPECT_FLOAT_EQ(r.st.r("CURRBLOC"), 1.0f);
    // Presence of the name is a signal in itself. Without a BUOYANCY record the name must be
    // absent, whereas a BUOYANCY record without values stores it with load case 0, so testing the
    // value alone could not separate the two.
    EXPECT_FALSE(r.st.has("LCBUOY"));
    EXPECT_FALSE(r.st.has("IWRIBUOY"));
}

// Each case pairs a list of records with a function that checks the words they change. A case
// checks the words of interest, not the whole element row, and sometimes a neighbouring element to
// show that the record stops where it should.
TEST(HydroData, RecordsChangeTheirWords) {
    using Check = std::function<void(HydroDataRun&)>;
    struct Case {
        const char* what;
        // A vector of pairs keeps the order of the records and allows a keyword twice. Both
        // matter: the first of two global HYDROPAR records wins, and the second FLOODED record
        // adds to the first.
        std::vector<std::pair<const char*, std::vector<double>>> records;
        Check check;
    } const cases[] = {
        {"global HYDROPAR",
         {{"HYDROPAR", {1.0, 1.8, 0.0, 1025, 9.81}}},
         [](HydroDataRun& r) {
             // Values 1, 2 and 4 of the record are Cd, Cm and the water density. They must arrive
             // both in the global store and in the element words, the density in words 16 and 20
             // alike.
             EXPECT_FLOAT_EQ(r.st.r("Cd"), 1.0f);
             EXPECT_FLOAT_EQ(r.st.r("Cm"), 1.8f);
             EXPECT_FLOAT_EQ(r.st.r("RhoWat"), 1025.0f);
             EXPECT_EQ(r.w(1, 2), 1.0);
             EXPECT_EQ(r.w(1, 3), 1.8);
             EXPECT_EQ(r.w(1, 16), 1025.0);
             EXPECT_EQ(r.w(1, 20), 1025.0);
         }},
        {"a later global HYDROPAR is ignored",
         {{"HYDROPAR", {1.0, 1.8}}, {"HYDROPAR", {3.0, 3.0}}},
         [](HydroDataRun& r) { EXPECT_EQ(r.w(1, 2), 1.0); }},
        {"HYD_CDCM global and by element",
         {{"HYD_CDCM", {1.2, 1.5}}, {"HYD_CDCM", {0.9, 1.1, 2}}},
         [](HydroDataRun& r) {
             // Two values without an element number apply globally, so beam 1 gets 1.2 and 1.5.
             // The second record names element 2 and must not disturb beam 1.
             EXPECT_EQ(r.w(1, 2), 1.2);
             EXPECT_EQ(r.w(1, 3), 1.5);
             EXPECT_EQ(r.w(2, 2), 0.0); // a buoyancy element keeps no Morison coefficients
         }},
        {"marine growth at -25 from the profile (0, 0.05), (-50, 0)",
         {{"M_GROWTH", {0, 0.05, -50, 0}}},
         [](HydroDataRun& r) { EXPECT_NEAR(r.w(1, 19), 0.025, 1e-15); }},
        {"WAVE_INT 3: every beam", {{"WAVE_INT", {3}}}, [](HydroDataRun& r) { EXPECT_EQ(r.w(1, 7), 3.0); }},
        {"WAVE_INT by external number",
         {{"WAVE_INT", {5, 1}}},
         [](HydroDataRun& r) { EXPECT_EQ(r.w(1, 7), 5.0); }},
        {"WAVE_INT by list type 1",
         {{"WAVE_INT", {6, -1, 1}}},
         [](HydroDataRun& r) {
             // A negative number after the value gives the list type: -1 means type 1, and the 1
             // behind it is the element. The buoyancy element is not in the list and keeps its
             // single integration point.
             EXPECT_EQ(r.w(1, 7), 6.0);
             EXPECT_EQ(r.w(2, 7), 1.0);
         }},
        {"WAVE_INT profile (0, 2), (-50, 6) at -25",
         {{"WAVE_INT", {-1, 0, 2, -50, 6}}},
         [](HydroDataRun& r) { EXPECT_EQ(r.w(1, 7), 4.0); }},
        {"WAVE_KRF one factor, also 0",
         {{"WAVE_KRF", {0.0}}},
         [](HydroDataRun& r) {
             // Zero is a legal factor here and must not be taken for a missing value, which would
             // leave the default of 1.
             EXPECT_EQ(r.w(1, 26), 0.0);
             EXPECT_FLOAT_EQ(r.st.r("WavKRF"), 0.0f);
         }},
        {"WAVE_KRF profile (0, 1), (-50, 0.5) at -25",
         {{"WAVE_KRF", {-1, 0, 1.0, -50, 0.5}}},
         [](HydroDataRun& r) {
             // Level -25 is halfway between 0 and -50, so the factor is halfway between 1.0 and
             // 0.5. The profile sets the element words, and the global factor stays at its
             // default.
             EXPECT_DOUBLE_EQ(r.w(1, 26), 0.75);
             EXPECT_FLOAT_EQ(r.st.r("WavKRF"), 1.0f);
         }},
        {"NONHYDRO by external number",
         {{"NONHYDRO", {1, 2}}},
         [](HydroDataRun& r) {
             // Here the list type comes first, as a positive number: type 1, then element 2. The
             // buoyancy element's diameter becomes negative, and beam 1, which is not listed,
             // keeps its own.
             EXPECT_EQ(r.w(2, 1), -2.0);
             EXPECT_EQ(r.w(2, 5), 0.0);
             EXPECT_EQ(r.w(1, 1), 1.0);
         }},
        {"NONHYDRO with only its list type: every element",
         {{"NONHYDRO", {1}}},
         [](HydroDataRun& r) {
             EXPECT_EQ(r.w(1, 1), -1.0);
             EXPECT_EQ(r.w(1, 2), 0.0);
             EXPECT_EQ(r.w(1, 3), 0.0);
             // The marker is minus the element's position, not its diameter with the sign turned:
             // the shell's default diameter word is -1e-6, yet -3 is expected. For elements 1 and
             // 2 the two readings happen to give the same number.
             EXPECT_EQ(r.w(3, 1), -3.0);
         }},
        {"FLOODED without BUOYANCY: no effect",
         {{"FLOODED", {1}}},
         [](HydroDataRun& r) {
             // These three values equal the defaults, so the record is accepted and leaves the
             // beam as it was.
             EXPECT_EQ(r.w(1, 5), 0.0);
             EXPECT_EQ(r.w(1, 23), 1.0);
             EXPECT_EQ(r.w(1, 16), 1024.0);
         }},
        {"BUOYANCY: buoyancy diameters, the load case and the file switch",
         {{"BUOYANCY", {3, 1}}},
         [](HydroDataRun& r) {
             EXPECT_EQ(r.st.i("LCBUOY"), 3);
             EXPECT_EQ(r.st.i("IWRIBUOY"), 1);
             // With BUOYANCY the beam gets its outer diameter 1.0 as buoyancy diameter, and words
             // 23 and 16 fall from 1 and 1024 to 0. FLOODED turns exactly these three words back,
             // as a later case checks.
             EXPECT_EQ(r.w(1, 5), 1.0);
             EXPECT_EQ(r.w(1, 23), 0.0);
             EXPECT_EQ(r.w(1, 16), 0.0);
             EXPECT_EQ(r.w(2, 5), 2.0);
         }},
        {"BUOYANCY without values",
         {{"BUOYANCY", {}}},
         [](HydroDataRun& r) {
             EXPECT_TRUE(r.st.has("LCBUOY"));
             EXPECT_EQ(r.st.i("LCBUOY"), 0);
         }},
        {"FLOODED by external number",
         {{"BUOYANCY", {}}, {"FLOODED", {1}}},
         [](HydroDataRun& r) {
             EXPECT_EQ(r.w(1, 5), 0.0);
             EXPECT_EQ(r.w(1, 23), 1.0);
             EXPECT_EQ(r.w(1, 16), 1024.0);
         }},
        {"FLOODED of every beam, and by list type 1",
         {{"BUOYANCY", {}}, {"FLOODED", {}}, {"FLOODED", {-1, 2}}},
         [](HydroDataRun& r) {
             // FLOODED without values reaches the beams. The buoyancy element is not a beam, so it
             // takes the second record, list type 1 with element 2, to clear its buoyancy diameter
             // from 2.0 to 0.
             EXPECT_EQ(r.w(1, 5), 0.0);
             EXPECT_EQ(r.w(2, 5), 0.0);
             EXPECT_EQ(r.w(2, 23), 1.0);
         }},
        {"element-form HYDROPAR: word 26 of every element",
         {{"HYDROPAR", {-26, 0.5, 4}}},
         [](HydroDataRun& r) {
             // A negative first value selects the element form: -26 is word 26, 0.5 its new value
             // and 4 the list type for every element. The next case gives word number 31, which is
             // passed over without an error.
             EXPECT_EQ(r.w(1, 26), 0.5);
             EXPECT_EQ(r.w(3, 26), 0.5);
         }},
        {"element-form HYDROPAR with k = 31 is ignored",
         {{"HYDROPAR", {-31, 0.5, 4}}},
         [](HydroDataRun& r) { EXPECT_EQ(r.w(1, 26), 1.0); }},
        {"element-form HYDROPAR by group",
         {{"HYDROPAR", {-24, 1.0, 5, 70}}},
         [](HydroDataRun& r) {
             // List type 5 takes group numbers, and group 70 holds element 2 alone. Beam 1 is
             // outside the group and keeps 0 in word 24.
             EXPECT_EQ(r.w(1, 24), 0.0);
             EXPECT_EQ(r.w(2, 24), 1.0);
         }},
    };
    for (const Case& c : cases) {
        // A new model, run and store for each case, so that no word changed by one record is still
        // there for the next.
        OneBeam m;
        m.group(70, {2});
        HydroDataRun r(m);
        RecordStoreBuilder s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        // ASSERT leaves the test at the first run that fails, because the check function would
        // otherwise read words from an unfinished run.
        ASSERT_EQ(r.run(s), 0) << c.what << "\n" << r.listing;
        c.check(r);
    }
}

TEST(HydroData, MarineGrowthIsAddedToTheWetBeamsDiameter) {
    OneBeam m;
    HydroDataRun r(m);
    ASSERT_EQ(r.run(RecordStoreBuilder().add("M_GROWTH", {0, 0.05, -50, 0})), 0) << r.listing;
    int e = 0;
    // This step works on the element table that the run has filled, so it must come after it. At
    // level -25 the profile gives 0.025, which the run leaves in word 19; the thickness counts on
    // both sides of the pipe.
    Pro_HydroData_2(m.view(), 30, r.twl.data(), 0, nullptr, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(r.w(1, 1), 1.05, 1e-15); // D + 2 x 0.025
}

// Word 1 tells the state: 0 for a dry element, otherwise the full diameter, 2 for the sphere and 1
// for the tubes. A partly submerged tube such as E still gets its whole diameter, not a share of
// it.
TEST(HydroData, WetAndDryElements) {
    // A above the crest, B below the mud line, C in the water, D a one-node element (a sphere of
    // diameter 2) above the crest, E a horizontal tube D 1 whose axis is 0.25 above a crest of 10:
    // the lower quarter of its section is below that crest
    SmallModel m;
    const int pipe = m.section(1, 1, {0.0, 1.0, 0.02}), buoy = m.section(2, 11, {0.0, 2.0, 0.0});
    m.element(1, 15, {m.node(0, 0, 20), m.node(0, 0, 30)}, pipe);
    m.element(2, 15, {m.node(0, 0, -120), m.node(0, 0, -110)}, pipe);
    m.element(3, 15, {m.node(0, 0, -20), m.node(0, 0, -10)}, pipe);
    m.element(4, 101, {m.node(5, 0, 15)}, buoy);
    m.element(5, 15, {m.node(0, 5, 10.25), m.node(10, 5, 10.25)}, pipe);
    struct Case {
        const char* what;
        RecordStoreBuilder records;
        // The crest level is varied to move the limit past one element at a time: 14.5 lies just
        // above the sphere's lowest point 14 (15 - 1), and 9.7 just below the tube's lowest fibre
        // 9.75 (10.25 - 0.5).
        double crest;
        std::vector<double> d; // word 1 of A, B, C, D, E
    } const cases[] = {
        {"the automatic rule", RecordStoreBuilder(), 10.0, {0, 0, 1, 0, 1}},
        {"WET_ELEM 1 keeps all wet and makes DRY_ELEM ineffective",
         RecordStoreBuilder().add("WET_ELEM", {1}).add("DRY_ELEM", {1}),
         10.0,
         {1, 1, 1, 2, 1}},
        {"WET_ELEM 2 dries every element", RecordStoreBuilder().add("WET_ELEM", {2}), 10.0, {0, 0, 0, 0, 0}},
        {"DRY_ELEM 2 dries the beams only, without the rule",
         RecordStoreBuilder().add("DRY_ELEM", {2}),
         10.0,
         {0, 0, 0, 2, 0}},
        {"a one-node element below the crest is wet", RecordStoreBuilder(), 16.0, {0, 0, 1, 2, 1}},
        {"a sphere whose lowest point (14) is below the crest is wet",
         RecordStoreBuilder(),
         14.5,
         {0, 0, 1, 2, 1}},
        {"a tube whose lowest fibre (9.75) is above the crest is dry",
         RecordStoreBuilder(),
         9.7,
         {0, 0, 1, 0, 0}},
        // a current without a wave: the crest is the no-value marker; the still water counts
        {"no wave", RecordStoreBuilder(), -1.98e36, {0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The model is shared by the cases, but each gets a new run, so dried diameters do not
        // carry over. In the case without a wave, comparing levels with the marker -1.98e36 itself
        // would dry C too; its expected diameter of 1 shows that this does not happen.
        HydroDataRun r(m, c.crest, -100.0);
        ASSERT_EQ(r.run(c.records), 0) << c.what << r.listing;
        for (int e = 1; e <= 5; ++e) EXPECT_EQ(r.w(e, 1), c.d[e - 1]) << c.what << ", element " << e;
    }
    // option 3 (element by element) has no rule here: refused, not replaced by the automatic rule
    for (const char* kw : {"WET_ELEM", "DRY_ELEM"}) {
        HydroDataRun r(m);
        EXPECT_EQ(r.run(RecordStoreBuilder().add(kw, {3})), -1) << kw;
        EXPECT_NE(r.listing.find("*** NOT YET AVAILABLE IN THIS PROGRAM: " + std::string(kw) +
                                 " option 3 (wet or dry element by element)"),
                  std::string::npos)
            << r.listing;
    }
}

// An Airy record of height H, period T in depth D at still-water level 0, as the wave list holds it.
std::vector<double> airy(double H, double T, double D) {
    // The second value is the amplitude, half the height: H = 2 gives 1. The period is the third
    // value and the depth the seventh; the KC table refuses a first wave with period 0, as a fault
    // case below shows.
    return {1.0, H / 2.0, T, 0.0, -1.5707963, 0.0, D, 0.0, 0.0};
}

TEST(HydroData, KeuleganCarpenterNumberOfTheFirstWave) {
    // H 2, T 8, depth 100 at Zm -10 under the crest: stretched to depth 101, the point 11 m below the
    // crest; deep water (kd = 6.4): u = a w e^(-k 11) = 0.7854 x 0.5008, exactly 0.39328 by the
    // converged root; KC = u T / D
    int e = 0;
    EXPECT_NEAR(LOA_1009(-10.0, 2.0, 8.0, 1.0, 100.0, Listing::LPU, e), 0.39328 * 8.0, 2e-4);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(LOA_1009(-150.0, 2.0, 8.0, 1.0, 100.0, Listing::LPU, e), 0.0); // below the sea bed
    EXPECT_EQ(LOA_1009(2.6, 2.0, 8.0, 1.0, 100.0, Listing::LPU, e), 0.0);    // above the crest
    EXPECT_EQ(LOA_1009(-10.0, 2.0, 8.0, 0.0, 100.0, Listing::LPU, e), 0.0);  // no diameter
    // A point outside the water or a zero diameter gives KC = 0 and is not an error, so the error
    // flag must still be 0 after all three calls.
    EXPECT_EQ(e, 0);
    // KC 3.1462 in the clean column (0, 0.8), (10, 0.5): 0.8 - 0.3 x 0.31462; with growth the first
    // column (0, 1.0), (10, 0.6) at KC = u T / 1.1
    struct Case {
        // An empty vector means a clean pipe and adds no growth record. The other profile is 0.05
        // at both ends, so the thickness is the same at every level and the diameter becomes 1.0 +
        // 2 x 0.05 = 1.1.
        std::vector<double> growth;
        double cd;
        const char* screen;
    } const cases[] = {
        {{}, 0.70561, " Zm, HydDia, rKC, Cd    -10.00      1.00      3.15      0.71\n"},
        {{0, 0.05, -50, 0.05},
         1.0 - 0.4 * 0.39328 * 8.0 / 1.1 / 10.0,
         " Zm, HydDia, rKC, Cd    -10.00      1.10      2.86      0.89\n"},
    };
    for (const Case& c : cases) {
        SmallModel m;
        // The beam's mean level, halfway between -15 and -5, is the -10 used in the direct calls
        // above, so the same velocity 0.39328 applies.
        m.element(1, 15, {m.node(0, 0, -15), m.node(0, 0, -5)}, m.section(1, 1, {0.0, 1.0, 0.02}));
        HydroDataRun r(m);
        RecordStoreBuilder s;
        // The first value 10320 marks a KC table. Triples follow: KC, Cd with growth, Cd of the
        // clean pipe. Interpolation runs between KC 0 and 10; with growth, KC = 3.1462 / 1.1 =
        // 2.860 gives 1.0 - 0.4 x 0.286 = 0.8856.
        s.add("HYDRO_CD", {10320, 0, 1.0, 0.8, 10, 0.6, 0.5});
        if (!c.growth.empty()) s.add("M_GROWTH", c.growth);
        // The run's return value is dropped inside the capture, so the error is checked through
        // r.ierr afterwards. The last argument is the number of wave records; the fault cases pass
        // 0 when the list is empty.
        const std::string screen = capture_text(6, [&] { r.run(s, airy(2.0, 8.0, 100.0), 1); });
        ASSERT_EQ(r.ierr, 0) << r.listing;
        EXPECT_NEAR(r.w(1, 2), c.cd, 2e-5);
        EXPECT_EQ(screen, c.screen);
    }
}

TEST(HydroData, ProfilesOfCdAndCm) {
    OneBeam m;
    HydroDataRun r(m);
    const std::string screen = capture_text(6, [&] {
        // Without 10320 in front, the values are pairs of level and coefficient. Both profiles end
        // above the beam's mean level of -25, so both coefficients come from extending the last
        // segment: Cd falls by 0.4 over 20 m, Cm by 2.5 over 10 m.
        r.run(RecordStoreBuilder().add("HYDRO_CD", {0, 1.0, -20, 0.6}).add("HYDRO_CM", {0, 2.0, -10, -0.5}));
    });
    ASSERT_EQ(r.ierr, 0) << r.listing;
    EXPECT_NEAR(r.w(1, 2), 0.5, 1e-15);   // extrapolated below -20: 0.6 - 0.02 x 5
    EXPECT_NEAR(r.w(1, 3), -4.25, 1e-15); // 2.0 - 0.25 x 25, negative and still stored
    // The negative coefficient is reported on the screen but does not stop the run: r.ierr is 0
    // and the value stays in the element word.
    EXPECT_NE(screen.find("*** Negative Extrapolated Value for Element: 1. Check HYDRO_CM Profile!\n"),
              std::string::npos)
        << screen;
}

TEST(HydroData, PontoonCoefficientTables) {
    OneBeam m;
    HydroDataRun r(m);
    // The first value is the table's number and goes to mexhyc. The remaining twelve, 2, 1, 0.5
    // and then 1 to 9, must land in hycotb in the order of the record.
    std::vector<double> rec{7, 2, 1, 0.5};
    for (int k = 1; k <= 9; ++k) rec.push_back(k);
    ASSERT_EQ(r.run(RecordStoreBuilder().add("HYDROCOE", rec), {}, 0, 1, 14), 0) << r.listing;
    EXPECT_EQ(r.mexhyc[0], 7);
    const std::vector<double> table(r.hycotb.begin(), r.hycotb.begin() + 12);
    EXPECT_EQ(table, (std::vector<double>{2, 1, 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(HydroData, FaultsNameTheRecordAndTheValue) {
    std::vector<double> coe{7, 2, 1, 0.5};
    for (int k = 1; k <= 9; ++k) coe.push_back(k);
    struct Case {
        RecordStoreBuilder records;
        // A part of the listing that must occur, not the whole text. The counts follow the
        // message: a KC table with an incomplete triple reports 5, without its leading 10320,
        // while a record that is too short reports 4 with it counted.
        const char* lines;
        // Left out in most cases, which means no wave record. The case that fills it has a depth
        // of 100 but period 0, so the KC table is refused although a wave is present.
        std::vector<double> wave = {};
    } const cases[] = {
        {RecordStoreBuilder().add("HYDRO_CD", {10320, 0, 1.0, 0.8, 10, 0.6}),
         "   Error during read of *HYDRO_CD*  input: \n   Incorrect number of parameters:          5\n"
         "   Number of Lines in table      :          1\n"},
        {RecordStoreBuilder().add("M_GROWTH", {0, 0.05, -50}),
         "   Error during read of *M_GROWTH*  input: \n   Too few parameters given      :          3\n"},
        // a profile of one pair gives the no-value marker of the curve
        {RecordStoreBuilder().add("WAVE_INT", {-1, 0, 3}),
         "   Error during read of *WAVE_INT*  input: \n   Too few parameters given      :          3\n"},
        // fewer than two integration points along a beam (they were taken as two without a word)
        {RecordStoreBuilder().add("WAVE_INT", {1}),
         "   Error during read of \"WAVE_INT\" input \n   Integration points must be 2 or more (-1: a profile) :          1\n"},
        {RecordStoreBuilder().add("WAVE_INT", {0, 1}),
         "   Error during read of \"WAVE_INT\" input \n   Integration points must be 2 or more (-1: a profile) :          0\n"},
        {RecordStoreBuilder().add("WAVE_KRF", {-1, 0, 0.5}),
         "   Error during read of *WAVE_KRF*  input: \n   Too few parameters given      :          3\n"},
        {RecordStoreBuilder().add("HYDRO_CD", {10320, 0, 1.0, 0.8}),
         "   Error during read of *HYDRO_CD*  input: \n   Too few parameters given      :          4\n"},
        {RecordStoreBuilder().add("HYD_CDCM", {1.0, 2.0, 99}),
         "   Error during read of \"HYD_CDCM\" input \n   Nonexsisting external number          :         "
         "99\n"},
        {RecordStoreBuilder().add("HYD_CDCM", {1.0, 2.0, 0}),
         "   Error during read of \"HYD_CDCM\" input \n   Illegal external number               :          "
         "0\n"},
        {RecordStoreBuilder().add("HYD_CDCM", {1.0, 2.0, 4}),
         "   Error during read of \"HYD_CDCM\" input \n   Illegal element    type for element   :          "
         "4\n"},
        {RecordStoreBuilder().add("NONHYDRO", {7, 1}),
         "   Error during read of \"NONHYDRO\" input \n   Illegal ID List Type                  :          "
         "7\n"},
        {RecordStoreBuilder().add("HYDROCOE", coe).add("HYDROCOE", coe),
         "   Error during read of \"HYDROCOE\" input \n   Table ID defined twice        :          7\n"},
        // the first wave record of the list is read only when there is one
        {RecordStoreBuilder().add("HYDRO_CD", {10320, 0, 1.0, 0.8, 10, 0.6, 0.5}),
         "   Error during read of \"HYDRO_CD\" input \n   KC table needs a first wave record with a period "
         "and a depth\n"},
        {RecordStoreBuilder().add("HYDRO_CD", {10320, 0, 1.0, 0.8, 10, 0.6, 0.5}),
         "   KC table needs a first wave record",
         {1001, 1.5, 0, 45, 0, 0, 100, 0, 0}},
        {RecordStoreBuilder().add("HYDROPAR", {0.9}),
         "  *** ERROR IN Pro_HydroPar  ***\n\n\n   Error during read of *HYDROPAR*  input: \n"
         "   Too few parameters given      :          1\n\n  *** ERROR IN Pro_HydroData ***\n"},
        {RecordStoreBuilder().add("HYDROPAR", {-26, 0.5, 9, 1}),
         "  *** ERROR IN Pro_IDs2Elm  ***\n\n\n   Error during read of \"HYDROPAR\" input \n"
         "   Illegal ID List Type                  :          9\n\n  *** ERROR IN Pro_HydroPar  ***\n"},
        {RecordStoreBuilder().add("NONHYDRO", {1, 77}), "   Nonexistent Element     ID    :         77\n"},
    };
    for (const Case& c : cases) {
        // The element numbers in the records rely on this model: 99 and 77 do not exist, and 4
        // exists but is the shell, which HYD_CDCM refuses by its type.
        OneBeam m;
        HydroDataRun r(m);
        EXPECT_EQ(r.run(c.records, c.wave, c.wave.empty() ? 0 : 1, 2, 14), -1) << c.lines;
        EXPECT_NE(r.listing.find(c.lines), std::string::npos) << r.listing;
        // Whichever routine finds the fault, the error must pass up to Pro_HydroData, which adds
        // its own line. Some cases above also check the lines of the inner routines.
        EXPECT_NE(r.listing.find("\n  *** ERROR IN Pro_HydroData ***\n"), std::string::npos) << r.listing;
    }
}

TEST(HydroData, SmallHelpers) {
    const double a[] = {1, 5, -3, 2, 8, -1, 4, 0, 7};
    // The array is read column by column with three rows, so row 3 is a[2], a[5] and a[8].
    EXPECT_EQ(MinMaxVal(3, a, 3, 3, "Min"), -3.0); // -3, -1, 7
    EXPECT_EQ(MinMaxVal(3, a, 3, 3, "Max"), 7.0);
    // With no columns the search returns its start value. That is a single-precision constant
    // widened to double, so the exact comparison needs the same cast; the double 9.9e30 would
    // differ.
    EXPECT_EQ(MinMaxVal(1, a, 3, 0, "Min"), static_cast<double>(9.9e30f));
    EXPECT_EQ(MinMaxVal(1, a, 3, 0, "Max"), static_cast<double>(-9.9e30f));
    // a cone of 1 and 2 m: the cylinder of equal volume sqrt((1 + 4 + 2)/3)
    const double cone[] = {0, 1.0, 0.02, 0, 0, 2.0};
    double d = 0.0;
    const std::string line = capture_text(6, [&] { d = Get_DBuoy(cone, 1); });
    EXPECT_NEAR(d, std::sqrt(7.0 / 3.0), 1e-15);
    // The percentage compares the area of the mean diameter with that of the equal-volume one: 1.5
    // x 1.5 / (7/3) = 0.96429.
    EXPECT_EQ(line, " d1,d2, dMean & DBuoy:     1.000     2.000     1.500     1.528    96.429%\n");
    const double box[] = {2.0, 0, 0, 0, 3.0};
    EXPECT_EQ(Get_DBuoy(box, 3), 3.0);
    // The second argument is the section type and decides which entry is read. Type 3 gives the
    // fifth value of the same array, type 2 gives 0.
    EXPECT_EQ(Get_DBuoy(box, 2), 0.0);
    const double pipe[] = {0, 1.2, 0.02, 0, 0, 0};
    // A zero in the sixth place means no second diameter, so the pipe is not treated as a cone and
    // its own diameter comes back unchanged.
    EXPECT_EQ(Get_DBuoy(pipe, 1), 1.2);
    const double curve[] = {-50, -1.0, 0, 1.0};
    const std::int32_t melex[] = {42};
    // The value is judged as passed in: the curve itself would give -0.6 at -40. The level decides
    // the wording, inside the range -50 to 0 here and outside it at 10 below. Element index 1 is
    // printed as its external number 42.
    EXPECT_EQ(capture_text(6, [&] { Chk_ProfVal(-0.2, -40, curve, 2, "M_GROWTH", 1, melex, 6); }),
              "*** Negative Value for Element: 42. Check M_GROWTH Profile!\n");
    EXPECT_EQ(capture_text(6, [&] { Chk_ProfVal(-0.2, 10, curve, 2, "M_GROWTH", 1, melex, 6); }),
              "*** Negative Extrapolated Value for Element: 42. Check M_GROWTH Profile!\n");
    // A positive value writes nothing, even when its level lies outside the curve.
    EXPECT_EQ(capture_text(6, [&] { Chk_ProfVal(0.2, 10, curve, 2, "M_GROWTH", 1, melex, 6); }), "");
}

} // namespace
} // namespace zerin::testing
