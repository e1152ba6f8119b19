// The wind-mill, blade element and element coefficient pages, and the check of the wind-mill nodes,
// on hand-filled records.
#include "print/windmill_pages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "echo_test_model.hpp"

namespace zerin {
namespace {

using namespace echo_test;
using V = std::vector<std::string>;

// Three nodes (100, 200, 300), four elements (11 .. 14), two blades with three blade elements.
struct Mill {
    // Position in these lists is the internal number, counted from 1, so element position 2 stands
    // for external number 12. The other tables refer to positions, except where a word holds an
    // external number.
    I mnpex{100, 200, 300}, melex{11, 12, 13, 14};
    R tcoord{0, 0, 0, 1, 2, -30, 1, 2, 10};
    // Triples of blade number, element position and pitch element position, where pitch 0 means
    // none. mpmblade gives the 1-based start of each triple: the third starts at 7 and reads 1, 4,
    // 0, so element 14 belongs to blade 1 and has no pitch element.
    I mblade{1, 1, 3, 2, 2, 3, 1, 4, 0}, mpmblade{1, 4, 7};
    // Groups of four, started by mptblade at 1, 5 and 9. The rotor radius stands in the first
    // group alone; the later groups hold 0 in that slot.
    R tblade{40, 10, 0.25, 5, 0, 12, 0.3, 6, 0, 20, 0.5, 2}; // rotor radius, radius, Xi, twist
    I mptblade{1, 5, 9};
    R w = R(24, 0.0);
    MillModel m;
    Mill() {
        // the node words 13, 22 and 23 hold external numbers
        const double words[24] = {1,   0, 0, 0, 0, 0,   80,  0,   0.7, 5,   3,   2,
                                  100, 1, 2, 0, 1, 0.1, 0.2, 0.3, 0,   200, 300, 0.4};
        // Word n sits at index n - 1. Words 12, 14 and 15 hold positions (wind-vane element 2 is
        // printed as 12, blade elements 1 and 2 as 11 and 12), unlike the external node numbers.
        w.assign(words, words + 24);
        m.MxMillPr = 24;
        m.nBlade = 2;
        m.nBladElm = 3;
        m.NNP = 3;
        m.NEL = 4;
    }
    // The pointers are taken at the call and not in the constructor, so a test may change or
    // resize the vectors first, and a copied Mill would not point into another one's data. The
    // caller sets ierr to zero beforehand.
    V run(int& ierr) {
        m.WMILLDAT = w.data();
        m.MBLADE = mblade.data();
        m.MPMBLADE = mpmblade.data();
        m.TBLADE = tblade.data();
        m.MPTBLADE = mptblade.data();
        m.MNPEX = mnpex.data();
        m.MELEX = melex.data();
        m.TCOORD = tcoord.data();
        return lines_of([&] { PRIMIL(m, Listing::LPU, ierr); });
    }
};

// Rows are grouped by blade, not kept in list order: the third blade element (14) comes second
// under blade 1, and the numbering restarts at 1 for blade 2. Both page tests use these lines.
const V kBladeSection = {
    "",
    "",
    "     ----         B L A D E   E L E M E N T S    ------",
    "",
    "     Number of Blades         :           2",
    "     Total Number of Blade Elm:           3",
    "     Radius of Rotor          :       40.00",
    "",
    "",
    "     Data for Blade no :  1",
    "",
    "      No   ElemID   PitchElm   Radius      Xi       Twist",
    "       1       11       13     10.00      0.25      5.00",
    "       2       14        0     20.00      0.50      2.00",
    "",
    "",
    "     Data for Blade no :  2",
    "",
    "      No   ElemID   PitchElm   Radius      Xi       Twist",
    "       1       12       13     12.00      0.30      6.00",
};

// The whole page is compared line by line, so a changed blank line or column width fails here as
// well as a wrong value.
TEST(WindMillPage, WakeNodesInducedWindAndBlades) {
    Mill M;
    int ierr = 0;
    // With both wake nodes given, the tower ends come from the coordinates of nodes 200 and 300.
    // The height 80 in word 7 therefore does not appear, and the top reads 1, 2, 10.
    V want = {
        "",
        "",
        "     ----         W I N D - M I L L   D A T A    ------",
        "",
        "     Wake Calc Lower TowerNode:         200",
        "     Wake Calc Upper TowerNode:         300",
        "     Tower Coordinates Bottom :       1.000       2.000     -30.000",
        "     Tower Coordinates Top    :       1.000       2.000      10.000",
        "     Diameter   of Tower      :       5.000",
        "     Drag Coeff of Tower      :       0.700",
        "     Cone Angle               :       3.000",
        "     HUB Node                 :         100",
        "     Wind Vane Element        :          12",
        "     Syrup Factor for Alfa    :       0.100",
        "     Syrup Factor for Lift    :       0.200",
        "     Syrup Factor for Drag    :       0.300",
        "     Syrup Factor for GWF     :       0.400",
        "",
        "     Induced Wind Calculation :  ON ",
        "",
        "     Elements for SkewAng Calc:          11          12",
        "     Radius to these elemens  :       10.00       12.00",
        "     Xi-Coordinates           :        0.25        0.30",
        "",
        "     Dynamic Stall Calculation:  OFF",
    };
    want.insert(want.end(), kBladeSection.begin(), kBladeSection.end());
    EXPECT_EQ(M.run(ierr), want);
    EXPECT_EQ(ierr, 0);
}

TEST(WindMillPage, VariantsAndFaults) {
    // Each case alters the valid record in one place. Clearing word 23 alone drops both wake lines
    // and brings back the tower of words 2-7, top at 80. In the three faulty cases the page
    // heading must be absent too, so the checks have to come before any of the page is written.
    struct Case {
        const char* what;
        int word;     // word changed (0: none)
        double value; // its value
        int blades;   // nBlade
        V present;    // lines that must be there
        V absent;     // texts that must not
        int ierr;
    } cases[] = {
        {"no wind mill: the blade section only", 1, 0, 2, {kBladeSection[2]}, {"W I N D - M I L L"}, 0},
        {"one wake node: tower from words 2-7, no wake lines",
         23,
         0,
         2,
         {"     Tower Coordinates Bottom :       0.000       0.000       0.000",
          "     Tower Coordinates Top    :       0.000       0.000      80.000"},
         {"Wake Calc"},
         0},
        {"induced wind off", 17, 0, 2, {"     Induced Wind Calculation :  OFF"}, {"SkewAng"}, 0},
        {"wind-vane element 0",
         12,
         0,
         2,
         {"  *** ERROR IN PRIMIL ***", "    WMILLDAT: wind-vane element out of range    :           0"},
         {"W I N D - M I L L"},
         -1},
        {"four blades with induced wind",
         0,
         0,
         4,
         {"    WMILLDAT: blades with induced wind, above 3  :           4"},
         {"W I N D - M I L L"},
         -1},
        {"skew-angle blade element beyond the list",
         15,
         7,
         2,
         {"    WMILLDAT: skew-angle blade element out of range:           7"},
         {"W I N D - M I L L"},
         -1},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one case's changed word out of the next.
        Mill M;
        if (c.word > 0) M.w[c.word - 1] = c.value;
        M.m.nBlade = c.blades;
        int ierr = 0;
        // Listing lines are matched as given in present, while the texts in absent are searched
        // for in the whole output, so a fragment is enough to fail.
        const V L = M.run(ierr);
        for (const auto& p : c.present) EXPECT_TRUE(testing::contains(L, p)) << c.what << ": " << p;
        for (const auto& a : c.absent)
            EXPECT_EQ(text_of(L).find(a), std::string::npos) << c.what << ": " << a;
        EXPECT_EQ(ierr, c.ierr) << c.what;
    }
}

TEST(WindMillNodes, ExternalNumbersAreCheckedAndKept) {
    const I mnpex{100, 200, 300};
    // Marks a word that was not given. For the wake nodes it means there is nothing to check, but
    // for the hub node it is an error, since a wind mill needs a hub.
    constexpr double kNoValue = 3.402823466e38;
    // Wake nodes are looked up only when both are given: 400 is unknown, yet it passes beside a 0
    // and fails beside 100. With word 1 at 0 even the unknown hub 999 passes.
    struct Case {
        const char* what;
        R in; // words 1, 13, 22, 23
        int ierr;
    } cases[] = {
        {"hub and both wake nodes", {1, 200, 100, 300}, 0},
        {"one wake node only: not checked", {1, 300, 400, 0}, 0},
        {"wake nodes not given (no-value marker)", {1, 300, kNoValue, kNoValue}, 0},
        {"no wind mill: nothing checked", {0, 999, 100, 300}, 0},
        {"unknown hub node", {1, 999, 0, 0}, -1},
        {"hub node not given", {1, kNoValue, 0, 0}, -1},
        {"unknown wake node", {1, 100, 100, 400}, -1},
    };
    for (const Case& c : cases) {
        R w(24, 0.0);
        // Indices 0, 12, 21 and 22 are words 1, 13, 22 and 23.
        w[0] = c.in[0], w[12] = c.in[1], w[21] = c.in[2], w[22] = c.in[3];
        const R before = w;
        int ierr = 0;
        const V L = lines_of([&] { WMILNP(w.data(), 24, mnpex.data(), 3, Listing::LPU, ierr); });
        EXPECT_EQ(w, before) << c.what; // the wind loads look the external numbers up themselves
        EXPECT_EQ(ierr, c.ierr) << c.what;
        EXPECT_EQ(L.empty(), c.ierr == 0) << c.what;
    }
}

TEST(ElementCoefficientPage, ElementsWithCurvesAndTheirSectionNames) {
    // melso lists positions in printing order, here by rising external number: positions 2, 3, 1
    // are elements 5, 6, 7. Element 6 has only zeros in its row, so it is left out and element 7
    // follows 5 directly.
    const I melex{7, 5, 6}, melso{2, 3, 1};
    const int MX = 10;
    R coeff(3 * MX, 0.0);
    // The second value is printed as the height and the third as the width, so 0.5 and 2.0 show up
    // in the reverse order on the page. Code 15 has no section name there and reads UnKnown.
    coeff[0] = 15, coeff[1] = 0.5, coeff[2] = 2.0, coeff[3] = 4; // element 1: code 15, one curve
    coeff[MX + 0] = 6, coeff[MX + 6] = 2;                        // element 2: a wing profile
    int ierr = 0;
    const V L =
        lines_of([&] { PRICOE(3, melex.data(), melso.data(), coeff.data(), MX, Listing::LPU, ierr); });
    EXPECT_EQ(ierr, 0); // the page never changes the echo's count
    // The message lines are dropped so that the fixed indices below still fit if the size check
    // fails, because EXPECT_EQ lets the test go on.
    V P;
    for (const auto& l : L)
        if (l.find("NOT YET AVAILABLE") == std::string::npos) P.push_back(l);
    // the curves are looked up at every angle without a message (their tables hold zeros here)
    EXPECT_EQ(L.size(), P.size());
    // Three heading lines, then 8 heading lines and 51 angles for each of the two elements: 121 in
    // all. Element 5 has its angles at 11 to 61 and element 7 starts at 62. ASSERT_EQ ends the
    // test here on a short page, before the indexing could run past the end.
    ASSERT_EQ(P.size(), 3u + 2 * (8 + 51));
    EXPECT_EQ(P[2], "     ----      E L E M E N T     C O E F F I C I E N T S         -----");
    EXPECT_EQ(V(P.begin() + 3, P.begin() + 11),
              (V{"", "", "      Element_ID   :        5", "      Cross Section:     WingProf  ",
                 "      Width        :    0.000", "      Height       :    0.000", "",
                 "      Alfa [deg]    Cl         Cd         Cm         Ct"}));
    EXPECT_EQ(P[11], "      -180.0      0.000      0.000      0.000      0.000");
    // The angles are not evenly spaced: 17 equal steps of 7.2 degrees from -180 would reach only
    // -57.6, whereas the page is already at -14.
    EXPECT_EQ(P[11 + 17], "       -14.0      0.000      0.000      0.000      0.000");
    EXPECT_EQ(P[11 + 50], "       180.0      0.000      0.000      0.000      0.000");
    EXPECT_EQ(P[62 + 2], "      Element_ID   :        7");
    EXPECT_EQ(P[62 + 3], "      Cross Section:      UnKnown  ");
    EXPECT_EQ(P[62 + 4], "      Width        :    2.000");
    EXPECT_EQ(P[62 + 5], "      Height       :    0.500");
    EXPECT_EQ(P.back(), "       180.0      0.000      0.000      0.000      0.000"); // no error line after
}

} // namespace
} // namespace zerin
