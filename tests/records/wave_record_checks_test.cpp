// The load cases of the sea and wind records, the level and depth check of a load case's wave and
// current records, the spooling record and the pressure-field and net-drag selections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/wave_record_checks.hpp"
#include "small_model.hpp"

namespace zerin::testing {
namespace {

TEST(WaveRecordChecks, LoadCasesOfTheSeaAndWindRecords) {
    const RecordStoreBuilder s = RecordStoreBuilder()
                                     .add("WAVEDATA", {1, 1, 2, 8, 0, 0, 0, 100})
                                     .add("CURRENT", {2, 1.0, 0, 0, 100})
                                     .add("WAVEDATA", {1, 1, 4, 9, 0, 0, 0, 100})
                                     .add("WAVEDATA", {0, 1, 4, 9, 0, 0, 0, 100})
                                     .add("WINDDATA", {3, 20, 10})
                                     .add("FLUIDINT", {4, 1, 1, 0, 0});
    {
        // two records of case 1 list it once; case 0 never enters; the cases found before stay first
        std::int32_t list[5] = {3, 0, 0, 0, 0};
        int n = 5, e = 0;
        WALOEX(s.view(), 1, list, n, Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(std::vector<std::int32_t>(list, list + 5), (std::vector<std::int32_t>{3, 1, 4, 0, 0}));
    }
    {
        // a list with room for two cases cannot take a third
        std::int32_t list[2] = {0, 0};
        int n = 2, e = 0;
        Listing out;
        WALOEX(s.view(), 1, list, n, Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(n, 2);
        EXPECT_EQ(out.text(),
                  "\n  *** ERROR IN WALOEX ***\n   More load cases than the list holds :          2\n");
        EXPECT_EQ(list[0], 0);
    }
}

// Two entries of load case 1 with the levels and depths given; the first of TYPE1.
struct TwoEntries {
    std::vector<double> walopr;
    std::int32_t mpmpwl[2] = {1, 3}, mpwalo[3] = {1, 10, 19};
    TwoEntries(double l1, double d1, double l2, double d2, double type1 = 1) {
        walopr = {type1, 1, 8, 0, 0, l1, d1, 0, 0, 1, 1, 8, 0, 0, l2, d2, 0, 0};
    }
    int check(std::string& listing) {
        int e = 0;
        Listing out;
        Pro_Wave_Chk(mpmpwl, mpwalo, walopr.data(), 1, Listing::LPU, e);
        listing = out.text();
        return e;
    }
};

TEST(WaveRecordChecks, LevelsAndDepthsOfALoadCaseAgree) {
    std::string t;
    EXPECT_EQ(TwoEntries(10.0, 100, 10.005, 100).check(t), 0) << t;
    EXPECT_EQ(TwoEntries(10.0, 100, 10.0, 100.05).check(t), 0) << t;
    // a fluid-coupling entry has no level of its own
    EXPECT_EQ(TwoEntries(3.0, 7.0, 10.0, 100, 10).check(t), 0) << t;
    EXPECT_EQ(TwoEntries(10.0, 100, 10.02, 100).check(t), -1);
    EXPECT_EQ(t, "\n  *** ERROR IN Pro_Wave_Chk ***\n\n\n   Error during read of \"WaveData\" input \n"
                 "   Inconsistent definition of Surface Level    \n"
                 "   First definition of SurfLevel :       10.000\n"
                 "   The next definition           :       10.020\n"
                 "   Use same definition for all WaveData and Current\n"
                 "   within same load case number. \n"
                 "   Occurs for Load Case :     1\n");
    EXPECT_EQ(TwoEntries(10.0, 100, 10.0, 101).check(t), -1);
    EXPECT_NE(t.find("   Inconsistent definition of Water Depth      \n"
                     "   First definition of Depth     :      100.000\n"
                     "   The next definition           :      101.000\n"),
              std::string::npos)
        << t;
}

TEST(WaveRecordChecks, Spooling) {
    {
        Store st;
        int e = 0;
        Pro_SpoolWav(RecordStoreBuilder().add("SPOOLWAV", {10, -2, 0.5, 300, 3}).view(), st.get(),
                     Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(st.i("iSpoolOr"), -2);
        EXPECT_EQ(st.i("iSpoolCr"), 3);
        EXPECT_FLOAT_EQ(st.r("SpoBefor"), 10.0f);
        EXPECT_FLOAT_EQ(st.r("SpooldT"), 0.5f);
        EXPECT_FLOAT_EQ(st.r("SpoolET"), 300.0f);
    }
    struct Case {
        std::vector<double> values;
        const char* detail;
    } const cases[] = {
        {{10, 1, 0.5, 300}, "   Too few parameters given      :          4\n"},
        {{10, 1, 0.5, 300, 2}, "   Actual criterion not implemented:         2\n"},
    };
    for (const Case& c : cases) {
        Store st;
        int e = 0;
        Listing out;
        Pro_SpoolWav(RecordStoreBuilder().add("SPOOLWAV", c.values).view(), st.get(), Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(
            out.text(),
            std::string(
                "\n  *** ERROR IN Pro_SpoolWav ***\n\n\n   Error during read of *SPOOLWAV*  input: \n") +
                c.detail);
        EXPECT_FALSE(st.has("SpoBefor"));
    }
}

// Three beams 1, 2, 3 (3 of material 2) on the z axis, 1 from 0 to -10, group 70 of element 2.
struct Three : SmallModel {
    std::vector<double> twl;
    std::string listing;
    Three() {
        mexmat = {1, 2};
        const int pipe = section(1, 1, {0, 1, 0.02});
        element(1, 15, {node(0, 0, 0), node(0, 0, -10)}, pipe);
        element(2, 15, {node(5, 0, 0), node(5, 0, -10)}, pipe);
        element(3, 15, {node(9, 0, 0), node(9, 0, -10), node(9, 0, -20)}, pipe, 2);
        group(70, {2});
        twl.assign(90, 0.0);
    }
    double w(int e, int k) const { return twl[30 * (e - 1) + (k - 1)]; }
    // runs the side-record routine R over the records S
    using Routine = void (*)(const RecordStore&, const HydroModel&, const HydroServices&, double*, int, int,
                             int&);
    int run(Routine R, const RecordStoreBuilder& s) {
        int e = 0;
        Listing out;
        R(s.view(), view(), hydro_test_services(), twl.data(), 30, Listing::LPU, e);
        listing = out.text();
        return e;
    }
    int vtfp(const RecordStoreBuilder& s) { return run(Pro_vtfp, s); }
    int net(const RecordStoreBuilder& s) { return run(Pro_NetDrag, s); }
};

TEST(WaveRecordChecks, PressureFieldSelection) {
    struct Case {
        std::vector<double> values;
        std::vector<double> word9; // of elements 1, 2, 3
        const char* detail;        // nullptr: no fault
    } const cases[] = {
        {{4, 1, 2, 3}, {0, 4, 4}, nullptr},
        {{4, 2, 2}, {0, 0, 4}, nullptr},
        {{4, 3, 1}, {4, 4, 4}, nullptr},
        {{4, 4, 70}, {0, 4, 0}, nullptr},
        {{4, 4}, {0, 0, 0}, nullptr}, // a group record without identifiers selects nothing
        {{4, 1, 2, 9}, {0, 4, 0}, "   Illegal external element number       :          9\n"},
        {{4, 5, 1}, {0, 0, 0}, "   Illegal Input Format Type             :          5\n"},
        {{4, 2, 1, 1, 1}, {0, 0, 0}, "   Too many elements specified           :          3\n"},
        {{4, 2, 0}, {0, 0, 0}, "   Illegal external Material ID          :          0\n"},
        {{4, 2, 7}, {0, 0, 0}, "   Nonexsisting external Material ID     :          7\n"},
        {{4, 3, 7}, {0, 0, 0}, "   Nonexsisting external Geometry ID     :          7\n"},
        {{4, 4, 0}, {0, 0, 0}, "   Illegal external Group    ID          :          0\n"},
        {{4, 4, 99}, {0, 0, 0}, "   Nonexsisting Group ID                 :         99\n"},
    };
    for (const Case& c : cases) {
        Three m;
        const int e = m.vtfp(RecordStoreBuilder().add("VTFPRESS", c.values));
        EXPECT_EQ(e, c.detail ? -1 : 0) << m.listing;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.w(k, 9), c.word9[k - 1]) << c.values[1] << ", element " << k;
        if (c.detail) {
            EXPECT_EQ(
                m.listing,
                std::string(
                    "\n  *** ERROR IN Pro_vtfp ***\n\n\n   Error during read of \"VTFPRESS\" input \n") +
                    c.detail);
        }
    }
}

// The pressure field and the identifiers are whole numbers: a fraction is refused by the value
// (field 4.4 was taken as field 4, element 2.5 as element 3).
TEST(WaveRecordChecks, PressureFieldOrIdentifierWithAFractionIsRefused) {
    struct Case {
        std::vector<double> values;
        const char* line;
    } const cases[] = {
        {{4.4, 1, 2, 3}, "   Value no  1 = 4.40000000E+00 is not a whole number (an identifier, count or switch)"},
        {{4, 1, 2.5}, "   Value no  3 = 2.50000000E+00 is not a whole number (an identifier, count or switch)"},
    };
    for (const Case& c : cases) {
        Three m;
        EXPECT_EQ(m.vtfp(RecordStoreBuilder().add("VTFPRESS", c.values)), -1);
        EXPECT_EQ(m.listing, std::string("\n   Error during read of *VTFPRESS*  record no.     1\n") + c.line +
                                 "\n\n  *** ERROR IN Pro_vtfp ***\n");
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.w(k, 9), 0.0) << "element " << k;
    }
}

TEST(WaveRecordChecks, NetDrag) {
    {
        // element 1 without diameter and element 2 excluded become wet; the three values are real
        // numbers (1.4 was taken as 1 and 0.4 as 0, which left element 3 dry): a divisor of 0.4 makes
        // element 3 wet too
        Three m;
        m.twl[30] = -2.0;
        ASSERT_EQ(m.net(RecordStoreBuilder()
                            .add("NET_DRAG", {1.4, 2, 3, 1, 1, 2})
                            .add("NET_DRAG", {0.4, 5.5, 6, 1, 3})),
                  0)
            << m.listing;
        EXPECT_EQ(m.w(1, 10), 1.4);
        EXPECT_EQ(m.w(1, 11), 2.0);
        EXPECT_EQ(m.w(1, 12), 3.0);
        EXPECT_EQ(m.w(1, 1), 1e-8);
        EXPECT_EQ(m.w(2, 1), 1e-8);
        EXPECT_EQ(m.w(3, 10), 0.4);
        EXPECT_EQ(m.w(3, 11), 5.5);
        EXPECT_EQ(m.w(3, 1), 1e-8);
    }
    struct Case {
        std::vector<double> values;
        std::vector<double> word10; // of elements 1, 2, 3
        const char* detail;
    } const cases[] = {
        // a cylinder of radius 0.5 along the z axis from 0 to -20: element 1's node 1 projects onto P1;
        // element 3 has three nodes
        {{2, 0, 0, 5, 0.5, 0, 0, 0, 0, 0, -20}, {2, 0, 0}, nullptr},
        {{2, 0, 0, 5, 0.5, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, nullptr}, // P1 = P2: none
        {{2, 0, 0, 5, 0.5, 0, 0, 0, 0, 0},
         {0, 0, 0},
         "   Too few parameters specified          :          9\n"},
        {{2, 0, 0, 5, 0.5, 0, 0, 0, 0, 0, -20, 1},
         {0, 0, 0},
         "   Too many elements specified           :          8\n"},
        {{2, 0, 0, 1, 1, 2, 3, 4}, {0, 0, 0}, "   Too many elements specified           :          4\n"},
        {{2, 0, 0}, {0, 0, 0}, "   Illegal Input Format Type             :          0\n"},
    };
    for (const Case& c : cases) {
        Three m;
        const int e = m.net(RecordStoreBuilder().add("NET_DRAG", c.values));
        EXPECT_EQ(e, c.detail ? -1 : 0) << m.listing;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(m.w(k, 10), c.word10[k - 1]) << "element " << k;
        if (c.detail) {
            EXPECT_EQ(
                m.listing,
                std::string(
                    "\n  *** ERROR IN Pro_NetDrag ***\n\n\n   Error during read of \"NET_DRAG\" input \n") +
                    c.detail);
        }
    }
}

} // namespace
} // namespace zerin::testing
