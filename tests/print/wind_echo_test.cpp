// The wind page of the input echo on hand-built wind-load lists: names and value lists of the field
// types, the profile codes kept as one code, the errors of field types without a value list, the
// history numbers, and the print and set-up halves.
#include "echo_test_model.hpp"
#include "print/wind_echo.hpp"
#include "support/work_space.hpp"
#include "workarray/named_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zerin {
namespace {

using namespace echo_test;

// A wind field entry (type 21): code, speed 10, 2, 0, origin 2, lowest z -5, air density 1.225,
// exponent 0.14, length, reference height 10 (12 globally), then the transient parameters 0.1, 20,
// 10.5, W15, 126, W17.
R field(int code, double w15 = 25.0, double w17 = 1.0) {
    // The entry has 17 values, the number it carries itself in the tenth place. Index 1 holds the
    // code, which Pri_Wind_2 may overwrite.
    return {21,   static_cast<double>(code),
            10,   2,
            0,    2.0,
            -5.0, 1.225,
            0.14, 17,
            10.0, 0.1,
            20.0, 10.5,
            w15,  126.0,
            w17};
}

// The height is given in wind coordinates, and the global one adds the origin: 10 + 2 = 12.
const std::vector<std::string> kProfile = {" Ref. Height, Glob Coo :      12.000",
                                           "     ....     Loc  Coo :      10.000",
                                           " Wind Speed at zRef    :",
                                           "            X-comp.    :      10.000",
                                           "            Y-comp.    :       2.000",
                                           "            Z-comp.    :       0.000",
                                           " Origo of wind coordsys:       2.000",
                                           " Lowest Z for windcalc :      -5.000",
                                           " (wind coord sys)       ",
                                           " Air Density           :       1.225",
                                           " Power for Z_Variation :       0.140"};

// No newline follows the last line, so a caller that joins two blocks has to put one between them.
std::string join_wind_echo(const std::vector<std::string>& L) {
    std::string s;
    for (std::size_t i = 0; i < L.size(); ++i) s += (i ? "\n" : "") + L[i];
    return s;
}

// The lines of Pri_Wind_2 for the one entry R of load case 1, and R afterwards.
std::vector<std::string> entry_lines(R& r, int& ierr, EchoPass pass = {}) {
    // Positions count from 1, so a single entry starts at 1. The 2 after the load case in the call
    // gives a listing without the page title, which is why the expected lines can start with the
    // blank line before the load case.
    const I pos{1};
    return lines_of([&] { Pri_Wind_2(1, pos.data(), r.data(), 1, 2, pass, Listing::LPU, ierr); });
}

TEST(WindPage, NameAndStoredCodeOfEveryFieldType) {
    const struct {
        int code;
        const char* name;
        // The code left in the entry when set-up is on. The codes -21, -22 and -23 are reduced to
        // the profile code -2, while -31 to -34 keep their own because they carry further
        // parameters.
        int stored;
        const char* first; // the first labelled line
    } cases[] = {
        {-1, "Constant      ", -1, " Wind Speed X-comp.    :      10.000"},
        {-2, "Z_Profile     ", -2, " Ref. Height, Glob Coo :      12.000"},
        {-3, "GWF_3         ", -3, " Wind Speed is taken from tables"},
        {-21, "NWP           ", -2, " Ref. Height, Glob Coo :      12.000"},
        {-22, "              ", -2, " Ref. Height, Glob Coo :      12.000"},
        {-23, "RWP           ", -2, " Ref. Height, Glob Coo :      12.000"},
        {-31, "Mexican Hat   ", -31, " Ref. Height, Glob Coo :      12.000"},
        {-32, "EDC (extr dir)", -32, " Ref. Height, Glob Coo :      12.000"},
        {-33, "ECD (gust+dir)", -33, " Ref. Height, Glob Coo :      12.000"},
        {-34, "EWS (XtrShear)", -34, " Ref. Height, Glob Coo :      12.000"},
    };
    for (const auto& c : cases) {
        // A new entry for each case, since the call can change its code.
        R r = field(c.code);
        int ierr = 0;
        const auto L = entry_lines(r, ierr);
        EXPECT_EQ(ierr, 0) << c.code;
        // Checking the lines as one joined block also fixes their order: load case, type name,
        // then the first value line.
        EXPECT_TRUE(has_block(L, std::string(" Load Case no          :     1\n Wind Field Type       : ") +
                                     c.name + "\n" + c.first))
            << text_of(L);
        EXPECT_EQ(r[1], c.stored) << c.code;
    }
}

TEST(WindPage, ProfileWithoutNameListsTheProfile) {
    R r = field(-22);
    int ierr = 0;
    const auto L = entry_lines(r, ierr);
    std::vector<std::string> want{"", " Load Case no          :     1",
                                  " Wind Field Type       :               "};
    want.insert(want.end(), kProfile.begin(), kProfile.end());
    // The full comparison shows that a blank name does not suppress the values and that nothing
    // follows the profile.
    EXPECT_EQ(L, want);
}

TEST(WindPage, TransientFieldsAddTheirLinesToTheProfile) {
    // The direction comes from the sign of a parameter, and 0 counts as positive, as w17 shows for
    // -32. For -33 the sign is taken from w15 instead: -1.0 gives Negative although w17 is 1.0.
    // For -34 w15 is Beta, and w17 = -0.5 gives the negative shear direction.
    const struct {
        int code;
        double w15, w17;
        std::vector<std::string> tail;
    } cases[] = {
        {-31,
         25.0,
         1.0,
         {" Turb Intensity Ref.   :       0.100", " Start of Gust         :      20.000",
          " Gust Duration         :      10.500", " Extreme Hub WindSpeed :      25.000",
          " Rotor Diameter        :     126.000"}},
        {-32,
         25.0,
         0.0,
         {" Turb Intensity Ref.   :       0.100", " Start of Dir Change   :      20.000",
          " Duration of Change    :      10.500", " Extreme Hub WindSpeed :      25.000",
          " Rotor Diameter        :     126.000", " Rotation Direction    :Positive      "}},
        {-33,
         -1.0,
         1.0,
         {" Extreme Gust          :       0.100", " Start of Coherent Gust:      20.000",
          " Gust Duration         :      10.500", " Rotation Direction    :Negative      "}},
        {-34,
         0.2,
         -0.5,
         {" Turb Intensity Ref.   :       0.100", " Start of Extreme Shear:      20.000",
          " Duration of XtrShear  :      10.500", " Beta                  :       0.200",
          " Rotor Diameter        :     126.000", " Shear Direction       :Negative      "}},
    };
    for (const auto& c : cases) {
        R r = field(c.code, c.w15, c.w17);
        int ierr = 0;
        const auto L = entry_lines(r, ierr);
        // The extra lines must follow the profile directly, with no line in between.
        EXPECT_TRUE(has_block(L, join_wind_echo(kProfile) + "\n" + join_wind_echo(c.tail))) << text_of(L);
        // The page ends with the last parameter line of the type.
        EXPECT_EQ(L.back(), c.tail.back());
    }
}

TEST(WindPage, ConstantAndTableWinds) {
    // A constant wind lists neither the reference height nor the exponent, although the entry
    // holds both.
    R r = field(-1);
    int ierr = 0;
    EXPECT_EQ(entry_lines(r, ierr),
              (std::vector<std::string>{
                  "", " Load Case no          :     1", " Wind Field Type       : Constant      ",
                  " Wind Speed X-comp.    :      10.000", "            Y-comp.    :       2.000",
                  "            Z-comp.    :       0.000", " Origo of wind coordsys:       2.000",
                  " Lowest Z for windcalc :      -5.000", " (wind coord sys)       ",
                  " Air Density           :       1.225"}));
    // Winds from tables drop the speed components too; origin, lowest height and air density
    // remain.
    R t = field(-3);
    const auto L = entry_lines(t, ierr);
    EXPECT_EQ(
        std::vector<std::string>(L.begin() + 3, L.end()),
        (std::vector<std::string>{" Wind Speed is taken from tables", " Origo of wind coordsys:       2.000",
                                  " Lowest Z for windcalc :      -5.000", " (wind coord sys)       ",
                                  " Air Density           :       1.225"}));
}

// A field type without a value list stops the page; EWP also says why.
TEST(WindPage, FieldTypeWithoutValueListIsAnError) {
    const struct {
        int code;
        std::vector<std::string> lines;
    } cases[] = {
        {5, {" Wind Field Type       :               ", "*** ERROR IN Pri_Wind_2 ***"}},
        {-11,
         {" Wind Field Type       : EWP           ", "*** ERROR IN Pri_Wind_2 ***",
          "   Wind field type EWP (-11) is not supported by the wind loads"}},
    };
    for (const auto& c : cases) {
        R r = field(c.code);
        // The first entry fills 17 values, so the second starts at position 18.
        const I pos{1, 18};
        r.insert(r.end(), r.begin(), r.end()); // a second entry: never reached
        int ierr = 0;
        const auto L =
            lines_of([&] { Pri_Wind_2(2, pos.data(), r.data(), 1, 1, EchoPass{}, Listing::LPU, ierr); });
        EXPECT_EQ(ierr, -1);
        // Only the end of the listing is compared: the type line is still printed, and the error
        // lines come straight after it.
        EXPECT_EQ(std::vector<std::string>(L.end() - static_cast<long>(c.lines.size()), L.end()), c.lines)
            << text_of(L);
        // A single load case line shows that the loop stopped at the first entry.
        EXPECT_EQ(std::count(L.begin(), L.end(), " Load Case no          :     1"), 1);
    }
}

TEST(WindPage, OtherEntriesAreSkippedAndTheTitleComesOnce) {
    R r = field(-2);
    // The first value is the entry type; Pri_Wind_2 acts on type 21 and passes over this one.
    const R grid{20, 3, 4, 4, 0, 0, 0, 0, 0, 0}; // a type-20 entry: not a wind field
    r.insert(r.end(), grid.begin(), grid.end());
    // The entries are taken in the order of this list, not of their storage. The grid at 18 comes
    // first, so the wind field is found after a skipped entry.
    const I pos{18, 1};
    int ierr = 0;
    // Both calls write to one capture, so the title is counted over the two together. The second
    // call is given only the first position, 18, and therefore has no wind field to print for load
    // case 5.
    const auto L = lines_of([&] {
        Pri_Wind_2(2, pos.data(), r.data(), 4, 1, EchoPass{}, Listing::LPU, ierr);
        Pri_Wind_2(1, pos.data(), r.data(), 5, 2, EchoPass{}, Listing::LPU, ierr); // the type-20 entry only
    });
    const std::string t = text_of(L);
    EXPECT_EQ(
        std::count(L.begin(), L.end(), "     --------------  G L O B A L   W I N D         ------------"), 1);
    EXPECT_EQ(std::count(L.begin(), L.end(), " Load Case no          :     4"), 1);
    EXPECT_EQ(t.find(" Load Case no          :     5"), std::string::npos);
}

// Without set-up (a restart) the stored code stays and prints as the profile it computes as; without
// print (input print level 0) nothing is written but the code is kept as the profile code, and an
// error is still reported.
TEST(WindPage, PrintAndSetUpHalves) {
    R r = field(-21);
    int ierr = 0;
    // This pass must come first: it leaves -21 in the entry, and the next pass needs that code to
    // show its change to -2. After set-up the name NWP could no longer be printed.
    auto L = entry_lines(r, ierr, EchoPass{.print = true, .setup = false});
    EXPECT_EQ(r[1], -21);
    EXPECT_TRUE(has_block(L, " Wind Field Type       : NWP           \n" + join_wind_echo(kProfile)))
        << text_of(L);
    L = entry_lines(r, ierr, EchoPass{.print = false, .setup = true});
    EXPECT_TRUE(L.empty());
    EXPECT_EQ(r[1], -2);
    R bad = field(5);
    // With print off the type line is missing, but the error line is written all the same.
    L = entry_lines(bad, ierr, EchoPass{.print = false, .setup = true});
    EXPECT_EQ(L, std::vector<std::string>{"*** ERROR IN Pri_Wind_2 ***"});
    EXPECT_EQ(ierr, -1);
}

struct WindPageRun : ::testing::Test {
    testing::MainWork W{20000};
    R wilopr;
    // mpwilo holds the start of each entry plus the next free position. mpmpwilo does the same for
    // the entries of the two load cases, so three equal values mean no entries. mexhst gives the
    // external number of each history.
    I mpwilo{1}, mpmpwilo{1, 1, 1}, mexhst{11, 12, 13};
    // lc counts from 1, and entries have to be added in rising load case order, because the new
    // one goes to the end of wilopr. Raising mpmpwilo from index lc on closes load case lc after
    // it: add(2, ...) on an empty model gives {1, 1, 2}, so load case 1 stays empty.
    void add(int lc, const R& e) {
        wilopr.insert(wilopr.end(), e.begin(), e.end());
        mpwilo.push_back(static_cast<int>(wilopr.size()) + 1);
        for (int c = lc; c < 3; ++c) ++mpmpwilo[c];
    }
    // The pointers lead into the vectors of the fixture. Take them after the last add(), since
    // growing a vector can move its contents.
    WindEchoData data() {
        return {.NLDCS = 2,
                .MPMPWILO = mpmpwilo.data(),
                .MPWILO = mpwilo.data(),
                .WILOPR = wilopr.data(),
                .MEXHST = mexhst.data()};
    }
    // Stores a named value in W.mstru, the array that Pri_Wind receives along with the data.
    void seti(const char* name, int v) {
        int e = 0;
        PTSTRU(W.mstru, name, v, Listing::LPU, e);
    }
};

TEST_F(WindPageRun, HistoryNumbersAfterTheFields) {
    add(2, field(-2));
    seti("iWinXHst", 3);
    seti("iWinYHst", 0);
    seti("iWinZHst", -1);
    int ierr = 0;
    const auto L = lines_of([&] { Pri_Wind(data(), W.mstru, EchoPass{}, Listing::LPU, ierr); });
    EXPECT_EQ(ierr, 0);
    // history 3 is external number 13; 0 and -1 as they stand
    EXPECT_TRUE(has_block(L, "     --------------  W i n d   H i s t o r i e s   ------------\n"
                             "\n"
                             "                           Hist ID\n"
                             "   X component of wind  :      13\n"
                             "   Y component of wind  :       0\n"
                             "   Z component of wind  :      -1"))
        << text_of(L);
    // The entry belongs to load case 2, so the empty load case 1 before it does not end the page.
    EXPECT_NE(text_of(L).find(" Load Case no          :     2"), std::string::npos);
}

TEST_F(WindPageRun, NothingWithoutWindEntries) {
    int ierr = 0;
    // Without entries not even the title or the history table is printed, and this is no error.
    EXPECT_TRUE(lines_of([&] { Pri_Wind(data(), W.mstru, EchoPass{}, Listing::LPU, ierr); }).empty());
    EXPECT_EQ(ierr, 0);
}

TEST_F(WindPageRun, FailedFieldEndsThePageWithBothErrorLines) {
    // The failing field is in load case 1, ahead of a valid one in load case 2.
    add(1, field(5));
    add(2, field(-2));
    int ierr = 0;
    const auto L = lines_of([&] { Pri_Wind(data(), W.mstru, EchoPass{}, Listing::LPU, ierr); });
    EXPECT_EQ(ierr, -1);
    // Pri_Wind_2 reports first and Pri_Wind adds its own line as the error passes up. As these are
    // the last two lines, nothing of load case 2 follows.
    EXPECT_EQ(std::vector<std::string>(L.end() - 2, L.end()),
              (std::vector<std::string>{"*** ERROR IN Pri_Wind_2 ***", "*** ERROR IN Pri_Wind ***"}));
}

} // namespace
} // namespace zerin
