// The step summary table: rows of the three layouts with their reason texts, event lines with soil
// layers, the banner and column header of the first row, the intermediate-results block and the
// pivot print of unit 99.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "print/step_summary.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using testing::Listing;

// Passed both to capture_unit and to the print routines; the two must name the same unit, or the
// captures miss the rows.
constexpr int kStepSummaryUnit = 30;

// Handed over as T.t with a length of 72. The summary prints the first three strings as title
// lines and sets the start of the fourth inside its banner.
struct Titles {
    std::string t[4] = {std::string(72, ' '), std::string(72, ' '), std::string(72, ' '),
                        std::string(72, ' ')};
    Titles() {
        t[0].replace(0, 5, "Title");
        t[3].replace(0, 26, "ZERIN  label of the program");
    }
};

TEST(MantissaExponent, ValuesAndDeterminants) {
    struct Case {
        double x;
        std::string text;
    };
    // 0.01 is expected as 10.000 times 10**-3, whereas 1.0 keeps a mantissa of 1. Zero and NaN
    // both come out as a plain zero.
    const Case values[] = {
        {0.0456, " 4.560*E-00002"}, {0.01, "10.000*E-00003"},
        {5600.0, " 5.600*E 00003"}, {1.0, " 1.000*E 00000"},
        {-0.25, "-2.500*E-00001"},  {-5600.0, "-5.600*E 00003"},
        {0.0, " 0.000*E 00000"},    {std::numeric_limits<double>::quiet_NaN(), " 0.000*E 00000"},
    };
    for (const Case& c : values) EXPECT_EQ(value_mantissa_exponent(c.x), c.text) << c.x;
    // log is the base-10 logarithm of the determinant's size, and the parity of nneg gives the
    // sign. A log of 2.5 means 316.2, written as 3.162 times 10**2; nneg 3 makes it negative, nneg
    // 2 would not. A NaN or infinite logarithm prints as zero, without a minus even for nneg 1.
    struct Det {
        double log;
        int nneg;
        std::string text;
    };
    const Det dets[] = {
        {2.5, 0, " 3.162*E 00002"},  // 10**2.5
        {2.5, 3, "-3.162*E 00002"},  // an odd count of negative pivots
        {-1.5, 2, " 3.162*E-00002"}, // 10**-1.5
        {std::numeric_limits<double>::quiet_NaN(), 0, " 0.000*E 00000"},
        {-std::numeric_limits<double>::infinity(), 1, " 0.000*E 00000"},
    };
    for (const Det& d : dets) EXPECT_EQ(determinant_mantissa_exponent(d.log, d.nneg), d.text) << d.log;
}

// Global-results rows of 13 words for steps 1 and 2; the values stand in the row of step K.
struct GlobalRow {
    std::vector<std::int32_t> m = std::vector<std::int32_t>(26, 0);
    std::vector<double> t = std::vector<double>(26, 0.0);
    // Row k starts at offset 13 * (k - 1), so the default k = 2 fills the second half and leaves
    // the first row zero. Row 2 prints without the banner and column header that come with row 1.
    GlobalRow(int comb, int step, int reason, double time, int newlty, int k = 2) {
        std::int32_t* mk = m.data() + 13 * (k - 1);
        double* tk = t.data() + 13 * (k - 1);
        mk[1] = comb, mk[2] = step, mk[5] = reason, mk[11] = newlty;
        // Load level, stiffness, displacement and energy stand in the order of the printed
        // columns. Word 12 is the time, which replaces the load level in the third column once it
        // is above zero.
        tk[0] = 0.5, tk[1] = 0.987, tk[2] = 0.01234, tk[3] = 5600.0, tk[12] = time;
    }
};

TEST(SummaryRow, LayoutsAndReasonTexts) {
    // The three numbers take 8, 12 and 12 characters. Cutting the string at 38 therefore leaves
    // six blanks between the energy and the 18 characters of the reason text.
    const std::string values = "   0.987   1.234E-02   5.600E+03       ";
    struct Case {
        int reason;
        double time;
        int newlty;
        std::string row;
    };
    // Code 0 in a static row adds no reason field at all, while code 7 adds one of 18 blanks. That
    // is why the first two expected rows differ in length though both look empty at the end.
    const Case cases[] = {
        {0, 0.0, 0, "     1     3      0.500" + values},
        {7, 0.0, 0, "     1     3      0.500" + values.substr(0, 38) + std::string(18, ' ')},
        {15, 0.0, 0, "     1     3      0.500" + values.substr(0, 38) + "Nonlinear Spring  "},
        {4, 0.0, 0, "     1     3      0.500" + values.substr(0, 38) + "MIN   STEP  LENGTH"},
        // a time of 0.0005 is already dynamic: the time in the third column, 18 blanks for code 0
        {0, 0.0005, 0, "     1     3      0.001" + values.substr(0, 38) + std::string(18, ' ')},
        // a time-domain load description: no combination column, the step in I8
        {16, 2.5, 1, "           3      2.500" + values.substr(0, 38) + "SPUDCAN           "},
    };
    Titles T;
    for (const Case& c : cases) {
        const GlobalRow g(1, 3, c.reason, c.time, c.newlty);
        // Starting from -1 shows that PRIGLB itself sets the error code to 0 on success.
        int e = -1;
        const auto lines = testing::capture_unit(kStepSummaryUnit, [&] {
            // The event list may be null here because word 3 of the row, the number of events, is
            // 0.
            PRIGLB(T.t, 72, 13, g.m.data(), g.t.data(), nullptr, 2, kStepSummaryUnit, e);
        });
        EXPECT_EQ(e, 0);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.row) << c.reason << " " << c.time;
        // PRISUM prints the same row from the values themselves
        const auto sum = testing::capture_unit(kStepSummaryUnit, [&] {
            // The same data as in GlobalRow, passed one by one: row 2, the four results,
            // combination 1, step 3, then an event count of 0 with no event list.
            PRISUM(T.t, 72, c.time, 2, c.newlty, 0.5, 0.987, 0.01234, 5600.0, 1, 3, 0, nullptr, c.reason,
                   kStepSummaryUnit, e);
        });
        EXPECT_EQ(sum, lines) << c.reason << " " << c.time;
    }
}

TEST(SummaryRow, EventLinesWithPilesAndSoilLayers) {
    struct Case {
        // Element number, position and event type, in that order. In {12, 2, 1} type 1 gives PLAST
        // and position 2 gives END2.
        std::vector<std::int32_t> event;
        std::string line;
    };
    // An event line leaves the columns of the step row blank; the element number follows,
    // right-aligned in 8 characters with its sign kept.
    const std::string gap(56, ' ');
    // For the pile and soil types 13 and 14 a negative position is a layer number, so -3 prints as
    // Lay03, while 8 is the tip. BUCKL with position 4 leaves the position column blank.
    const Case cases[] = {
        {{12, 2, 1}, gap + "      12   PLAST   END2"},
        {{4, -3, 14}, gap + "       4   Soil    Lay03"},
        {{4, 8, 14}, gap + "       4   Soil    Tip "},
        {{4, -3, 13}, gap + "       4   Pile    Lay03"},
        {{-7, 5, 7}, gap + "      -7   JOINT   JNT1"},
        {{3, 4, 2}, gap + "       3   BUCKL       "},
        // a layer beyond 99 prints all its digits, and the table goes on
        {{4, -123, 14}, gap + "       4   Soil    Lay123"},
    };
    Titles T;
    for (const Case& c : cases) {
        GlobalRow g(1, 3, 0, 0.0, 0);
        // Word 3 of the second row is the number of events; it must agree with the single triple
        // in c.event.
        g.m[13 + 3] = 1;
        int e = -1;
        const auto glb = testing::capture_unit(kStepSummaryUnit, [&] {
            PRIGLB(T.t, 72, 13, g.m.data(), g.t.data(), c.event.data(), 2, kStepSummaryUnit, e);
        });
        EXPECT_EQ(e, 0);
        // One line for the step row and one for its event.
        ASSERT_EQ(glb.size(), 2u);
        EXPECT_EQ(glb[1], c.line);
        const auto sum = testing::capture_unit(kStepSummaryUnit, [&] {
            PRISUM(T.t, 72, 0.0, 2, 0, 0.5, 0.987, 0.01234, 5600.0, 1, 3, 1, c.event.data(), 0,
                   kStepSummaryUnit, e);
        });
        EXPECT_EQ(e, 0) << c.line;
        EXPECT_EQ(sum, glb);
    }
}

TEST(SummaryRow, FirstRowHasTheBannerAndTheHeaderOfItsMode) {
    Titles T;
    // Eleven lines ahead of the column header. Only the first 18 characters of the fourth title
    // fit into the banner, hence the cut after "of th". Blank titles still get their own lines.
    const std::vector<std::string> banner = {
        "\f",
        "",
        "",
        "",
        "  ========    ZERIN  label of th    A N A L Y S I S     R E S U L T S      ========",
        "",
        "        " + T.t[0],
        "        " + T.t[1],
        "        " + T.t[2],
        "",
        ""};
    struct Case {
        double time;
        int newlty;
        std::vector<std::string> header;
    };
    // A time of 0 heads the third column with the load level, any of the later cases with the time
    // in seconds. With newlty 1 the name line and the combination heading become blanks of the
    // same width, so the other columns do not move.
    const Case cases[] = {
        {0.0,
         0,
         {"  ZERIN", "  load   Load     Load   Current    Control    Energy       Elem.  Event  Event",
          "  comb.  step    level    stiff.     displ.    absorb.       no.   type    pos.", ""}},
        {1.0,
         0,
         {"  ZERIN", "  load   Load     Time   Current    Control    Energy       Elem.  Event  Event",
          "  comb.  step    ( s )    stiff.     displ.    absorb.       no.   type    pos.", ""}},
        {1.0,
         1,
         {"       ", "         Load     Time   Current    Control    Energy       Elem.  Event  Event",
          "         step    ( s )    stiff.     displ.    absorb.       no.   type    pos.", ""}},
    };
    for (const Case& c : cases) {
        // The last argument puts the data in row 1, which is the row printed below.
        const GlobalRow g(1, 1, 0, c.time, c.newlty, 1);
        int e = 0;
        const auto lines = testing::capture_unit(kStepSummaryUnit, [&] {
            PRIGLB(T.t, 72, 13, g.m.data(), g.t.data(), nullptr, 1, kStepSummaryUnit, e);
        });
        std::vector<std::string> want = banner;
        want.insert(want.end(), c.header.begin(), c.header.end());
        // 11 banner lines, 4 header lines and the step row make 16. The step row is left out of
        // the comparison that follows, since its layout has its own test.
        ASSERT_EQ(lines.size(), want.size() + 1);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), want);
        // PRISUM: the first step of the run
        const auto sum = testing::capture_unit(kStepSummaryUnit, [&] {
            PRISUM(T.t, 72, c.time, 1, c.newlty, 0.5, 0.987, 0.01234, 5600.0, 1, 1, 0, nullptr, 0,
                   kStepSummaryUnit, e);
        });
        EXPECT_EQ(sum, lines);
    }
}

TEST(IntermediateResults, BlockOfTheListingPrintLevel) {
    Titles T;
    // RUNSTA is global, so it is reset before the fields used here are set. The default state
    // still yields the unloading and reassembly lines of the block.
    RUNSTA = RunSta{};
    // DETVAL is a base-10 logarithm: 3.0 with no negative pivots prints as 1.000*E 00003.
    RUNSTA.ILDCMB = 2, RUNSTA.ISTEPC = 5, RUNSTA.ALEVEL = 1.25, RUNSTA.DETVAL = 3.0, RUNSTA.NNEGPV = 0;
    const std::string c15(15, ' ');
    const std::vector<std::string> body = {
        "",
        c15 + "ZERIN load combination no              =     2",
        c15 + "Load step no.                          =     5",
        c15 + "Elastic unloading detected.             ",
        c15 + "System stiffness reassembled.           ",
        "",
        c15 + "Load level                             =    1.250",
        c15 + "Current stiffness parameter            =    0.750",
        "",
        c15 + "Solution accuracy parameter            =  1.500*E-00003",
        c15 + "Determinant of tangential matrix       =  1.000*E 00003",
    };
    const std::string banner = "  ========     I N T E R M E D I A T E        R E S U L T S         ========";
    struct Case {
        int level;
        std::vector<std::string> head;
    };
    // Level 0 prints nothing, level 1 the banner and the block, and level 2 adds the first three
    // titles between them.
    const Case cases[] = {
        {0, {}},
        {1, {"1", "", "", "", banner, "", ""}},
        {2,
         {"1", "", "", "", banner, "", "        " + T.t[0], "        " + T.t[1], "        " + T.t[2], "",
          ""}},
    };
    for (const Case& c : cases) {
        // LPU has to point at the unit of this listing before PRIINT runs, because PRIINT takes no
        // unit argument.
        Listing lis(17);
        LUNITS.LPU = 17;
        SIZCTL.IPRIN2 = c.level;
        PRIINT(T.t, 72, 1.5e-3, 0.75);
        std::vector<std::string> want = c.head;
        if (c.level > 0) want.insert(want.end(), body.begin(), body.end());
        EXPECT_EQ(lis.lines(), want) << c.level;
    }
    // SIZCTL is shared with the other tests, so the print level goes back to 0.
    SIZCTL.IPRIN2 = 0;
}

struct Pivots : testing::ModelSpace {};

TEST_F(Pivots, FixedDegreesOfFreedomAndSolvedValues) {
    SIZCTL.NNP = 2;
    RUNSTA.ILDCMB = 1, RUNSTA.ISTEPC = 4;
    // Six equation numbers per node. Node 1 has only zeros, which mark fixed degrees of freedom;
    // node 2 owns equations 1 to 6.
    put("MEQN", std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6});
    // Positions of the diagonal terms in TK, counted from 1. Equation 2 has its diagonal at
    // position 3, which is tk[2] below; the last position, 21, is also the length of TK.
    put("MSOL", std::vector<int>{1, 3, 6, 10, 15, 21});
    std::vector<double> tk(21, 0.0);
    tk[2] = 2.5; // diagonal of equation 2
    put("TK", tk);
    put("DU", std::vector<double>{0, 0, -0.004, 0, 0, 0});
    // As wide as a printed number, 12 characters, so fixed and free degrees of freedom stay in the
    // same columns.
    const std::string fixed = "   99E+25   ";
    // Option 1 looks up the diagonal of TK through MSOL, so 2.5 shows in the second column of node
    // 2. Option 2 prints DU by equation number, so -0.004 shows in the third.
    for (int option : {1, 2}) {
        const auto lines = testing::capture_unit(99, [&] { PRIPIV(ws.IW(), ws.RW(), 17, option); });
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[3],
                  option == 1
                      ? " **   D I A G O N A L   T E R M S   O F   S T I F F N E S S   M A T R I X   **"
                      : " **   P I V O T S   O F   S O L V E D   E Q U A T I O N S   **");
        EXPECT_EQ(lines[4], "      LOAD COMBINATION   1   LOAD STEP   4");
        EXPECT_EQ(lines[7], "   1/  4    1    " + fixed + fixed + fixed + fixed + fixed + fixed);
        const std::string z = "   0.000E+00";
        EXPECT_EQ(lines[8], option == 1 ? "   1/  4    2    " + z + "   2.500E+00" + z + z + z + z
                                        : "   1/  4    2    " + z + z + "  -4.000E-03" + z + z + z);
    }
    // no print without a listing
    EXPECT_EQ(testing::capture_unit(99, [&] { PRIPIV(ws.IW(), ws.RW(), 0, 1); }).size(), 0u);
}

} // namespace
} // namespace zerin
