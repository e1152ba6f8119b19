// The element damping, weight, magnet, acceleration field and occurrence pages on hand-filled
// records: flags worked out from the coefficients, texts of codes (with the tables' own text for
// codes outside them), and the faults of stored data.
#include "print/damping_weight_pages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "echo_test_model.hpp"

namespace zerin {
namespace {

using namespace echo_test;
using V = std::vector<std::string>;

// -- element damping --

struct Dampers {
    static constexpr int MX = 19;
    // Elements 1 to 4 have the external numbers 34, 31, 32 and 33. The second list holds the
    // internal numbers in rising external order, and the expected rows follow it: element 2 (31)
    // comes first and element 1 (34) last.
    I melex{34, 31, 32, 33}, melso{2, 3, 4, 1};
    R w = R(4 * MX, 0.0);
    // Takes the internal, 1-based element number, while the words inside a record are counted from
    // 0: rec(3) starts at w[38], so rec(3)[15] is the sixteenth word of the third record.
    double* rec(int e) { return w.data() + MX * (e - 1); }
    V run(int& ierr) {
        return lines_of([&] { PRIEDA(4, melex.data(), melso.data(), MX, w.data(), Listing::LPU, ierr); });
    }
};

TEST(ElementDampingPage, FlagsFromTheCoefficientsAndDependencies) {
    Dampers D;
    D.rec(2)[0] = 1, D.rec(2)[2] = 5;                        // 31: dof 2 has a coefficient
    D.rec(3)[0] = 21, D.rec(3)[2] = 1e-3;                    // 32: one pair for all dofs
    // The dependencies take one word per dof, at index 12 + dof: index 15 is dof 3 and index 18 is
    // dof 6. The values themselves are printed, giving 0 0 1 0 0 2; the other records leave these
    // words zero and their rows end after the flags.
    D.rec(3)[15] = 1, D.rec(3)[18] = 2;                      //     dependencies of dofs 3 and 6
    // Type 12 has two words per dof, at indices 2 * dof - 1 and 2 * dof. Here just the second word
    // of each pair is set (4 for dof 2, 12 for dof 6), so a zero first word must not clear the
    // flag.
    D.rec(4)[0] = 12, D.rec(4)[4] = 0.5, D.rec(4)[12] = 0.1; // 33: pairs of dofs 2 and 6
    D.rec(1)[0] = 26, D.rec(1)[1] = 1;                       // 34: beyond the table: skipped
    int ierr = 0;
    const V want = {"",
                    "",
                    "     ----      E L E M E N T     D A M P I N G          -----",
                    "",
                    "         ElemID       Type                      Damped Dofs    (Dependency)",
                    "           31     Specified Cs                  0 1 0 0 0 0",
                    "           32     Rayleigh. Same for all 6 dofs 1 1 1 1 1 1     0 0 1 0 0 2",
                    "           33     Old Rayleigh. Indvid for dofs 0 1 0 0 0 1"};
    // Comparing the whole page also proves that element 34 left no row; with ierr still 0, a type
    // beyond the table counts as skipped, not as an error.
    EXPECT_EQ(D.run(ierr), want);
    EXPECT_EQ(ierr, 0);
}

TEST(ElementDampingPage, UndefinedTypeIsNamedAndEndsThePageNoneprintsNothing) {
    Dampers D;
    int ierr = 0;
    // With every type word zero there is not even a title.
    EXPECT_TRUE(D.run(ierr).empty());
    D.rec(2)[0] = 1, D.rec(2)[1] = 1;
    D.rec(3)[0] = 5;
    // A valid record placed after the bad one in print order: it must not appear, since the error
    // lines have to be the last of the page.
    D.rec(4)[0] = 1;
    const V L = D.run(ierr);
    // Just the tail is compared: the last good row, an empty line and the two error lines.
    EXPECT_EQ(V(L.end() - 4, L.end()), (V{"           31     Specified Cs                  1 0 0 0 0 0", "",
                                          "  *** ERROR IN PRIEDA ***",
                                          "    SPRDMP: undefined damping type              :           5"}));
    EXPECT_EQ(ierr, -1);
}

// -- weights --

TEST(WeightPage, ActiveAndInactivePackages) {
    const int MX = 10;
    // Node 2 prints as 200 and history 2 as 8; a node number above 2 has no external number to
    // look up.
    const I mnpex{100, 200}, mexhst{7, 8};
    struct Case {
        const char* what;
        // The leading words are kind, node, weight type, weight, history and load case. {1, 1, 13,
        // 20, 2, 3} is type 13 on node 1 (printed as 100), weight 20, history 2 (printed as 8) and
        // load case 3. Either of the last two being nonzero activates the package; a zero history
        // prints as 0.
        R package;
        V rows;
        int ierr;
    } cases[] = {
        {"no history, no load case",
         {1, 2, 10, 1500.5, 0, 0},
         {"  Concentrated. XYZ mass        200      1500.50  Not Active!"},
         0},
        {"history 2 and load case 3",
         {1, 1, 13, 20, 2, 3},
         {"  Concentrated. Z-mass only     100        20.00  Activated.        8     3"},
         0},
        {"load case only",
         {1, 1, 11, 20, 0, 4},
         {"  Concentrated. X-mass only     100        20.00  Activated.        0     4"},
         0},
        {"another kind", {2, 1, 10, 20, 0, 0}, {}, 0},
        {"a weight type outside 10-13", {1, 1, 14, 20, 0, 0}, {}, 0},
        {"a node beyond the model",
         {1, 3, 10, 20, 0, 0},
         {"", "  *** ERROR IN PRIWGT ***", "    WGHTDATA: node index out of range           :           3"},
         -1},
    };
    for (const Case& c : cases) {
        // Filled anew for each case, so the words after the six given ones are zero.
        R w(MX, 0.0);
        std::copy(c.package.begin(), c.package.end(), w.begin());
        int ierr = 0;
        const V L =
            lines_of([&] { PRIWGT(1, MX, w.data(), mnpex.data(), 2, mexhst.data(), 2, Listing::LPU, ierr); });
        // Title and heading are expected in every case, even where the package is skipped or its
        // node is rejected.
        V want = {"", "", "     ----      W E I G H T       D A T A                -----", "",
                  "      Weight Type                ID      Weight    Option        Hist    LCase"};
        want.insert(want.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(L, want) << c.what;
        EXPECT_EQ(ierr, c.ierr) << c.what;
    }
}

// -- magnets --

// Magnet 1 (external 5): dual wheel at 1 with a fixed torque; magnet 2 (external 6): type 12 at 200,
// controlled by control record 1.
struct Magnets {
    R t = R(300, 0.0), ctrl = R(400, 0.0);
    I mpmagdat{1, 200}, mexmag{5, 6}, mnpex{100, 200, 300}, mexhst{7, 8};
    MagnetModel m;
    Magnets() {
        // Positions in the table are 1-based: the wheel data at 11 start in t[10], the dependency
        // at 51 in t[50] and the node list at 101 in t[100]. The last position, 107, is the word
        // right after the six nodes.
        const double head[5] = {11, 11, 51, 101, 107};
        std::copy(head, head + 5, t.begin());
        // Center nodes of both wheels, their point counts and the initial gap. The second wheel
        // has no points, so its node list prints as one blank row.
        const double wheels[5] = {1, 2, 6, 0, 0.05};
        std::copy(wheels, wheels + 5, t.begin() + 10);
        const double nodes[6] = {1, 2, 3, 1, 2, 3};
        std::copy(nodes, nodes + 6, t.begin() + 100);
        // Kind 21 is the fixed torque: value 500, then history 1, which prints as its external
        // number 7.
        t[50] = 21, t[51] = 500, t[52] = 1;
        t[199] = 12, t[200] = 210, t[201] = 250;
        // kind 22: the torque last written by control 1 (second word), the control number (third word)
        t[249] = 22, t[250] = 3.0e4, t[251] = 1;
        ctrl[1] = 20, ctrl[3] = 200; // turbine block at 20, scenario block at 200
        // Counted from 1 this is word 42, which lies 22 words past the block position 20; the
        // scenario below is word 251, 51 past position 200.
        ctrl[20 + 22 - 1] = 2;       // sub-type 2
        ctrl[250] = 4;               // scenario 4
    }
    V run(int& ierr) {
        m.nMag = 2;
        m.MPMAGDAT = mpmagdat.data();
        m.TMAGDAT = t.data();
        // Must match the length of t, as the cases with positions near the end rely on this limit;
        // MxCtrlPr likewise matches the length of ctrl.
        m.NwMagDat = 300;
        m.MEXMAG = mexmag.data();
        m.MNPEX = mnpex.data();
        m.NNP = 3;
        m.nControl = 1;
        m.MxCtrlPr = 400;
        m.CTRLDATA = ctrl.data();
        m.MEXHST = mexhst.data();
        m.NTHIST = 2;
        return lines_of([&] { PRIMAG(m, Listing::LPU, ierr); });
    }
};

TEST(MagnetPage, DualWheelMagnetAndControlledMagnet) {
    Magnets M;
    int ierr = 0;
    const V L = M.run(ierr);
    EXPECT_EQ(ierr, 0);
    const V want_first = {
        "",
        "",
        "     ----      M A G N E T       D A T A                -----",
        "",
        "  Magnet Type                    ID                                           ",
        "  Dual Wheel Magnet               5",
        " ",
        "  Center Node,     Wheel-1:     100",
        "  Center Node,     Wheel-2:     200",
        "  Number of points Wheel-1:       6",
        "  Number of points Wheel-2:       0",
        " ",
        "  Wheel-1  Nodes          :",
        "                         100     200     300     100     200",
        "                         300",
        " ",
        "  Wheel-2  Nodes          :",
        "                    ",
        " ",
        "  Initial Magnet Gap      :     0.050",
        "",
        "  Dependency Type             Torque     History ",
        "  Fixed Torque                5.000E+02       7",
        " ",
        // magnet 2, of type 12: its dependency only, then the scenario of its control
        "",
        "  Dependency Type             ControlRef         ",
        "  Controlled                          1",
        " ",
        "",
        "",
        "     ----      U L S A L S    S P E C I A L    D A T A  -----",
        "",
        "          Selected Load Scenario       : Magnet Torque Control        ",
    };
    // Stops the test before a shorter page would make the range below run past its end.
    ASSERT_GE(L.size(), want_first.size());
    EXPECT_EQ(V(L.begin(), L.begin() + want_first.size()), want_first);
    // Four more lines follow the scenario title; their number is checked but not their text.
    EXPECT_EQ(L.size(), want_first.size() + 4);
}

TEST(MagnetPage, PositionsOutsideTheTableAreErrorsAndThePageGoesOn) {
    struct Case {
        const char* what;
        // 1-based word of the table to overwrite. A position can lie inside the 300 words and
        // still fail: five wheel words from 299 would end at 303, and so would six nodes from 298.
        int word;
        double value;
        const char* message;
    } cases[] = {
        {"wheel data beyond the table", 2, 299,
         "    TMAGDAT: wheel data position out of range   :         299"},
        {"node list beyond the table", 4, 298,
         "    TMAGDAT: wheel node list out of range       :         298"},
        {"a node beyond the model", 101, 4, "    TMAGDAT: node index out of range            :           4"},
        {"dependency beyond the table", 3, 0,
         "    TMAGDAT: dependency position out of range   :           0"},
        {"history beyond the list", 53, 3, "    TMAGDAT: history reference out of range     :           3"},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, so that one bad word is the sole cause of the error.
        Magnets M;
        M.t[c.word - 1] = c.value;
        int ierr = 0;
        const V L = M.run(ierr);
        EXPECT_TRUE(testing::contains(L, c.message)) << c.what << "\n" << text_of(L);
        EXPECT_EQ(ierr, -1) << c.what;
        // the second magnet is still printed
        EXPECT_TRUE(testing::contains(L, "  Controlled                          1")) << c.what;
    }
    // a scenario that does not exist: the scenario's error line, an empty line at the end, no error
    Magnets M;
    // Unlike a bad position in the magnet table, an unknown scenario leaves ierr at 0.
    M.ctrl[250] = 9;
    int ierr = 0;
    const V L = M.run(ierr);
    EXPECT_EQ(V(L.end() - 2, L.end()), (V{"*** ERROR IN CTR_4210 ***", ""}));
    EXPECT_EQ(ierr, 0);
}

// -- acceleration fields --

TEST(AccelerationFieldPage, StaticRotationalFieldsOnlyTitleAlways) {
    // Field number of each load case: case 1 uses field 1, case 2 has none and case 3 uses field
    // 2, whose type is not printed. One row remains.
    const I maccf{1, 0, 2};
    R fields(16, 0.0);
    const double f1[8] = {2, 0, 0.1, 0.2, 0.3, 1, 2, 3};
    std::copy(f1, f1 + 8, fields.begin());
    fields[8] = 1; // field 2 of another type
    int ierr = 0;
    const V L = lines_of([&] { PRIAFL(2, maccf.data(), fields.data(), 8, 3, Listing::LPU, ierr); });
    EXPECT_EQ(L, (V{"", "", "     ----      A C C       F I E L D                    -----", "",
                    " Load Case  AccType  Load     arX    arY    arZ       Xc        Yc        Zc ",
                    "     1      RotAcc  Static   0.100  0.200  0.300     1.000     2.000     3.000"}));
    EXPECT_EQ(ierr, 0);
}

// -- occurrences --

TEST(OccurrencePage, ActiveTurbineOccurrencesWithTheirTexts) {
    // Each occurrence has five words: its number, its type (2 prints as Turbine), two sub-codes
    // and a value.
    const R occ{3, 2, 12, 1,  4.5, // listed
                3, 1, 12, 1,  0,   // activating type: not listed
                2, 2, 12, 1,  0,   // another occurrence: not listed
                3, 2, 25, 40, 1,   // codes beyond both tables: their undefined texts
                3, 2, 5,  31, -2}; // sub-code 1 of 1-10: undefined; sub-code 2 of 31: torque
    int ierr = 0;
    // Occurrence 0 selects nothing and prints no title; the same records asked for occurrence 3
    // give the full page below.
    EXPECT_TRUE(lines_of([&] { PRIOCC(5, 0, occ.data(), 5, Listing::LPU, ierr); }).empty());
    const V L = lines_of([&] { PRIOCC(5, 3, occ.data(), 5, Listing::LPU, ierr); });
    EXPECT_EQ(L, (V{"", "", "     ----      O C C U R R E N C E                      -----", "",
                    "  Occur_ID  OccType     Sub-1                    Sub-2            Value ",
                    "       3    Turbine     Grid Loss                Time              4.500",
                    "       3    Turbine     ---- Undefined -----     .. UnDef ..       1.000",
                    "       3    Turbine     ---- Undefined -----     Torque           -2.000"}));
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
