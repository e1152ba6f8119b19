// Load records and their two messages: the sizing pass over a record store, the INIT dispatchers and
// the Airy and user-defined load types, with the faults of each.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "loads/ice/ice_load_sizing.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "loads/wind/wind_load_types.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using R = std::vector<double>;

constexpr int kLoadTypesScreen = 18;
constexpr std::int32_t kLoadTypesLoaunt[8] = {5, kLoadTypesScreen, 66, 67, 68, 40, 30, 1000000};

// A WAVEDATA record of N values: load case 1, then TYPE, height 2, period 8, direction 0, phase 0,
// level 0, depth 100 and, from value 9 on, EXTRA.
R wavedata(double type, const R& extra = {}) {
    R v{1, type, 2, 8, 0, 0, 0, 100};
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
}

// LOASIZ on STORE with the listing and the screen captured.
struct Sizing {
    Listing listing, screen{kLoadTypesScreen, "screen"};
    int ierr = 0;
    int run(const Store& s) { return LOASIZ(s.rw.data(), 1, Listing::LPU, kLoadTypesLoaunt, ierr); }
};

TEST(LoadSizing, WordsOfWaveCurrentAndSharedCurrentRecords) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, R>> records;
        int words;
    } const cases[] = {
        // 8 values: no ramp count, special data at R(9); type 2 with R(8) = 0: 9 + 30; a current of
        // 9 values: 15; a CURRHIST of 20 values: 21 for the one current
        {"mixed case",
         {{"WAVEDATA", wavedata(1)},
          {"WAVEDATA", wavedata(2, {0})},
          {"CURRENT", R(9, 1.0)},
          {"CURRHIST", R(20, 1.0)}},
         9 + 39 + 15 + 21},
        {"two spectral seas",
         {{"WAVEDATA", wavedata(8, {0})}, {"WAVEDATA", wavedata(8, {0, 1, 2})}},
         2 * (9 + 42015)},
        // n ramp points and no words after them: 2n + 9
        {"ramp of two points", {{"WAVEDATA", wavedata(1.1, {2, -100, 1, 0, 0})}}, 13},
        {"user load", {{"WAVEDATA", wavedata(3)}}, 39},
        {"stream function", {{"WAVEDATA", wavedata(4)}}, 9 + 1681},
        // five currents: max(n + 6, 11) each, and 5 x 21 for the shared history
        {"five currents",
         {{"CURRENT", R(1, 1.0)},
          {"CURRENT", R(5, 1.0)},
          {"CURRENT", R(9, 1.0)},
          {"CURRENT", R(20, 1.0)},
          {"CURRENT", R(5, 1.0)},
          {"CURRHIST", R(20, 1.0)}},
         11 + 11 + 15 + 26 + 11 + 5 * 21},
        // the last record of a kind counts; field and direction profile add theirs per current
        {"shared parts",
         {{"CURRHIST", R(4, 1.0)},
          {"CURRHIST", R(6, 1.0)},
          {"CURFIELD", R(9, 1.0)},
          {"CURDIROF", R(4, 1.0)},
          {"CURRENT", R(5, 1.0)},
          {"CURRENT", R(5, 1.0)}},
         2 * 11 + 2 * (7 + 10 + 5)},
        {"other records only", {{"NODELOAD", {1, 2}}, {"CURRHIST", R(4, 1.0)}}, 0},
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        Sizing z;
        EXPECT_EQ(z.run(s), c.words) << c.what;
        EXPECT_EQ(z.ierr, 0) << c.what << z.listing.text();
    }
    // the answers of the types on the screen
    Store s;
    s.add("WAVEDATA", wavedata(2, {0}));
    Sizing z;
    z.run(s);
    EXPECT_EQ(z.screen.text(), "\n\nRequired special Data space for Wave Load   2:     30\n\n\n");
}

TEST(LoadSizing, IceLoadsTakeAHundredWordsEach) {
    Store s;
    s.add("ICELOAD", {1}).add("WAVEDATA", wavedata(1)).add("ICELOAD", {2}).add("ICELOAD", {3});
    int ierr = 0;
    EXPECT_EQ(LoaSiz_Ice(s.rw.data(), 1, Listing::LPU, ierr), 300);
    EXPECT_EQ(ierr, 0);
}

TEST(LoadSizing, FaultsReturnTheSumReached) {
    struct Case {
        const char* what;
        R bad;        // values of the second WAVEDATA record (the first is an Airy record of 9 words)
        int returned; // words returned: the head of a record of known ramp counts
        const char* lines;
    } const cases[] = {
        {"type 11", wavedata(11), 18,
         "\n  *** ERROR IN LOASIZ ***\n\n  Illegal Load Type      :         11\n"},
        {"type 0", wavedata(0), 18, "\n  *** ERROR IN LOASIZ ***\n\n  Illegal Load Type      :          0\n"},
        {"negative ramp count", wavedata(1, {-3}), 9,
         "\n  *** ERROR IN LOASIZ ***\n   Error during read of *WAVEDATA*  record no.     2\n"
         "   Ramp points given      :         -3\n"},
        {"ramp beyond the record", wavedata(1, {2, -100, 1, 0}), 9,
         "\n  *** ERROR IN LOASIZ ***\n   Error during read of *WAVEDATA*  record no.     2\n"
         "   Ramp points given      :          2\n"},
        {"irregular sea without its words", wavedata(7), 18,
         "\n  *** ERROR IN LOAI07 ***\n\n  Number of Time Steps   :          0\n\n  *** ERROR IN LOASIZ "
         "***\n"},
    };
    for (const Case& c : cases) {
        Store s;
        s.add("WAVEDATA", wavedata(1)).add("WAVEDATA", c.bad).add("CURRENT", R(5, 1.0));
        Sizing z;
        EXPECT_EQ(z.run(s), c.returned) << c.what;
        EXPECT_EQ(z.ierr, -1) << c.what;
        EXPECT_EQ(z.listing.text(), c.lines) << c.what;
    }
    // a fluid coupling of the direct option: its 10 words of special data and 10 for the record
    Store s;
    s.add("FLUIDINT", {1, 1, 0, 0, 0});
    Sizing z;
    EXPECT_EQ(z.run(s), 20);
    EXPECT_EQ(z.ierr, 0) << z.listing.text();
}

TEST(LoadSizing, ATotalBeyond32BitsIsAnErrorNotAWrappedCount) {
    // three shared current parts of 3001 words each and 11 words per current: 9014 words per current,
    // so 238,250 currents need 2,147,585,500 words, just beyond 2^31 - 1
    Store s;
    s.add("CURRHIST", R(3000, 1.0)).add("CURFIELD", R(3000, 1.0)).add("CURDIROF", R(3000, 1.0));
    for (int i = 0; i < 238250; ++i) s.add("CURRENT", {1});
    Sizing z;
    EXPECT_EQ(z.run(s), 0);
    EXPECT_EQ(z.ierr, -1);
    EXPECT_EQ(
        z.listing.text(),
        "\n  *** ERROR IN LOASIZ ***\n   Words of wave and current data : 2147585500 exceed 2147483647\n");
}

TEST(LoadSizing, GridWindFileWithoutANameFails) {
    {
        // a wind model evaluated at a point takes its record of 11 words
        Store m;
        m.add("WINDFIEL", {1, -2, 1, 2});
        int e = 0;
        const std::int32_t none[1] = {0};
        EXPECT_EQ(LoaSiz_Wind(m.rw.data(), none, 1, Listing::LPU, kLoadTypesLoaunt, e), 11);
        EXPECT_EQ(e, 0);
    }
    Store s;
    s.add("GWF", {2, 10, 20}).add("WINDFIEL", {1, -3, 1, 2});
    Listing out;
    int ierr = 0;
    // no FILENAME record in the (unnamed) input files and no answer at the prompt
    const std::vector<std::int32_t> icfile(3 * 256, 0);
    EXPECT_EQ(LoaSiz_Wind(s.rw.data(), icfile.data(), 1, Listing::LPU, kLoadTypesLoaunt, ierr), 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "  No Grid Wind File given (end of input)\n\n  *** ERROR IN LOAI21 ***\n\n"
                          "  *** ERROR IN LoaSiz_Wind ***\n");
    Store none;
    none.add("WAVEDATA", wavedata(1));
    ierr = 0;
    EXPECT_EQ(LoaSiz_Wind(none.rw.data(), icfile.data(), 1, Listing::LPU, kLoadTypesLoaunt, ierr), 0);
    EXPECT_EQ(ierr, 0);
}

// -- INIT --

// An Airy record after the record processor: amplitude 1, period 8, depth 100, no ramp, then the
// special-data word.
R airy(double type = 1.0) {
    return {type, 1, 8, 0, 0, 0, 100, 0, 0};
}

TEST(LoadInit, AiryTurnsThePhaseAndHasNoSpecialData) {
    for (const double type : {1.0, 1.1}) {
        Listing out, screen(kLoadTypesScreen, "screen");
        R r = airy(type);
        r[8] = 7; // whatever stood there
        int ierr = 0;
        LOAINI(r.data(), kLoadTypesLoaunt, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0) << out.text();
        EXPECT_NEAR(r[4], -1.570796, 1e-15);
        EXPECT_EQ(r[8], 0.0);
        EXPECT_EQ(screen.text(), "\n\nNo Special Data generated   for Wave Load   1\n\n\n");
        EXPECT_EQ(out.text(), "");
    }
    // SIZE answers 0 words without touching the record
    Listing screen(kLoadTypesScreen, "screen");
    R r = airy();
    int size = -1, ierr = 0;
    LOAI01(r.data(), "SIZE", size, kLoadTypesLoaunt, Listing::LPU, ierr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(r, airy());
    EXPECT_EQ(screen.text(), "\n\nRequired special Data space for Wave Load   1:      0\n\n\n");
}

TEST(LoadInit, MessagesByTheirFirstLetter) {
    struct Case {
        const char* msg;
        int ierr;
        const char* listing;
    } const cases[] = {
        {"S", 0, ""},
        {"SAVE", 0, ""},
        {"Init", 0, ""},
        {"sIZE", -1, "\n  *** ERROR IN LOAI01 ***\n\n  Illegal Message        : sIZE\n"},
        {"XY", -1, "\n  *** ERROR IN LOAI01 ***\n\n  Illegal Message        :   XY\n"},
    };
    for (const Case& c : cases) {
        Listing out, screen(kLoadTypesScreen, "screen");
        R r = airy();
        int size = -1, ierr = 0;
        LOAI01(r.data(), c.msg, size, kLoadTypesLoaunt, Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.msg;
        EXPECT_EQ(out.text(), c.listing) << c.msg;
    }
}

TEST(LoadInit, UserDefinedLoadKeepsItsWords) {
    Listing out, screen(kLoadTypesScreen, "screen");
    // one ramp pair: special data at 2 + 9 = 11, then the 30 words of the input
    R r{3, 1, 8, 0, 0, 0, 100, 1, 0, 1, 0};
    for (int i = 1; i <= 30; ++i) r.push_back(i);
    const R before = r;
    int ierr = 0;
    LOAINI(r.data(), kLoadTypesLoaunt, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(LOASPC(r.data()), 11);
    EXPECT_EQ(r[10], 30.0);
    EXPECT_EQ(R(r.begin() + 11, r.end()), R(before.begin() + 11, before.end()));
    EXPECT_EQ(screen.text(), "\n\nSpecial Data generated for User defined Load \n\n\n");
    // a user load has no surface of its own
    const double p[4] = {0, 0, 0, 9.81};
    EXPECT_EQ(SEALEV(1.0, r.data(), p, Listing::LPU, ierr), 0.0);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out.text(), "");
}

TEST(LoadInit, AiryRefusesAPeriodOrDepthThatIsNotPositive) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int word; // 3 period, 7 depth
        double value;
        const char* line;
    } const cases[] = {
        {3, 0.0, "  Illegal Wave Period    :   0.000000E+00\n"},
        {3, -8.0, "  Illegal Wave Period    :  -8.000000E+00\n"},
        {3, nan, "  Illegal Wave Period    :            NaN\n"},
        {3, 1e-200, "  Illegal Wave Period    :   1.000000-200\n"}, // w^2 d overflows
        {7, std::numeric_limits<double>::infinity(), "  Illegal Water Depth    :       Infinity\n"},
        {7, 0.0, "  Illegal Water Depth    :   0.000000E+00\n"},
        {7, -5.0, "  Illegal Water Depth    :  -5.000000E+00\n"},
    };
    for (const Case& c : cases) {
        Listing out, screen(kLoadTypesScreen, "screen");
        R r = airy();
        r[c.word - 1] = c.value;
        int ierr = 0;
        LOAINI(r.data(), kLoadTypesLoaunt, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1) << c.line;
        EXPECT_EQ(r[4], 0.0) << c.line; // the phase is left alone
        EXPECT_EQ(out.text(),
                  std::string("\n  *** ERROR IN LOAI01 ***\n\n") + c.line + "\n  *** ERROR IN LOAINI ***\n");
        EXPECT_EQ(screen.text(), "");
    }
}

TEST(LoadInit, TypesTheDispatchersDoNotKnowOrCannotBuild) {
    struct Case {
        double type;
        bool wind;
        int ierr;
        const char* lines;
    } const cases[] = {
        {11, false, -1, "\n  *** ERROR IN LOAINI ***\n\n  Illegal Load Type      :         11\n"},
        {1001, false, -1, "\n  *** ERROR IN LOAINI ***\n\n  Illegal Load Type      :       1001\n"},
        {6, false, -1,
         "\n  *** ERROR IN LOAI06 ***\n\n  No pressure files were read when the record was sized\n\n"
         "  *** ERROR IN LOAINI ***\n"},
        // an irregular sea that was never sized has no special-data space
        {7, false, -1,
         "\n  *** ERROR IN LOAI07 ***\n\n  Special Data Space     :          0\n\n  *** ERROR IN LOAINI "
         "***\n"},
        {1, true, -1, "\n  *** ERROR IN LoaIni_Wind ***\n\n  Illegal Load Type      :          1\n"},
        {20, true, -1,
         "\n  *** ERROR IN LOAI20 ***\n  Too few values given   :          0\n\n  *** ERROR IN LoaIni_Wind "
         "***\n"},
    };
    for (const Case& c : cases) {
        Listing out, screen(kLoadTypesScreen, "screen");
        R r = airy(c.type);
        int ierr = 0;
        if (c.wind)
            LoaIni_Wind(r.data(), kLoadTypesLoaunt, Listing::LPU, ierr);
        else
            LOAINI(r.data(), kLoadTypesLoaunt, Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.type;
        EXPECT_EQ(out.text(), c.lines) << c.type;
    }
    // a type routine handed another type's record
    Listing out;
    R r = airy(2);
    int size = -1, ierr = 0;
    LOAI01(r.data(), "SIZE", size, kLoadTypesLoaunt, Listing::LPU, ierr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN LOAI01 ***\n\n  Illegal Load Type      :          2\n");
}

TEST(LoadInit, SpecialDataStartAfterTheRamp) {
    R r = airy();
    EXPECT_EQ(LOASPC(r.data()), 9);
    r[7] = 3;
    EXPECT_EQ(LOASPC(r.data()), 15);
}

} // namespace
} // namespace zerin::test
