// The step results print on a column of one beam (element 1, nodes 1-2, node 1 fixed) with a result
// database: the screen row at every call, the listing block when the print schedule is due, the
// solution values as mantissa and exponent, the reason of a scaled increment, the fracture boxes,
// the event lines and status sketch, the control-node displacements, the negative pivots, and the
// rows of the earlier steps after a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "print/step_results.hpp"
#include "results/raf_fixture.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;

// The fixture puts this number in LUNITS.LTO, so whatever print() sends to the screen lands on
// unit 18 and can be captured apart from the listing on kLpu.
constexpr int kScreen = 18;
// The schedule is handed to OUTPT1 as a plain function without state of its own, so the answer has
// to sit in a global. SetUp puts it back to 1, otherwise a test that sets 0 would silence the
// listing of the next one.
int g_due = 1; // what the fake print schedule answers
int due(std::int32_t*, std::string_view, int, int) {
    return g_due;
}

// Holds the smallest model that OUTPT1 can print. SetUp fills the control blocks and books the
// arrays by name, row() and events() shape the result rows, and print() makes the call. A test
// changes single values between these steps, after SetUp and before print().
struct StepPrint : testing::RafRun {
    std::string title[4] = {std::string(72, ' '), std::string(72, ' '), std::string(72, ' '),
                            std::string(72, ' ')};
    // With npass 1 the call counts as the first print of the run, which adds the banner and the
    // rows of earlier stored steps. With 2 it prints its own step only. OUTPT1 can change code, so
    // a test can read it back after print().
    int npass = 2, code = 0;

    void SetUp() override {
        testing::RafRun::SetUp();
        // The control blocks are globals that outlive a fixture object. Clearing them first keeps
        // switches set by one test, such as IFRACT or NCNODS, out of the next.
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        RUNSTA = RunSta{};
        g_due = 1;
        LUNITS.LTO = kScreen;
        // Each replacement is as long as the text it overwrites (12 and 5 characters), so the
        // titles keep the 72 characters that print() states as their length.
        title[0].replace(0, 12, "Propped beam");
        title[3].replace(0, 5, "ZERIN");
        SIZCTL.NNP = 2, SIZCTL.NEL = 1, SIZCTL.MXELNP = 1, SIZCTL.NEQ = 6, SIZCTL.IPRIN2 = 1;
        SIZCTL.IDETER = 1, SIZCTL.ILDROW = 1;
        // MXGLPR is the row length of MGLRES and TGLRES. The literal 37 in the bookings, in row()
        // and in the tests must change together with it, or words would be written to the wrong
        // step.
        MAXDIM.MXGLPR = 37, MAXDIM.MXSTEP = 10, MAXDIM.MXELRE = 20;
        // LSTSTO picks the result row and ISTEPC is the step number within the combination. Both
        // are 3 here, so row 3 is the current step for tests that don't move them.
        RUNSTA.ILDCMB = 1, RUNSTA.ISTEPC = 3, RUNSTA.LSTSTO = 3, RUNSTA.ISOLVR = 1;
        RUNSTA.ALEVEL = 0.5, RUNSTA.RDITOT = 1.0, RUNSTA.Wi = 5600.0;
        int e = 0;
        PTSTRU(ws.mstru, "NPILE", 0, kLpu, e);
        PTTSTR(ws.mstru, "Z_OVTMOM", 0.0, kLpu, e);
        ASSERT_EQ(e, 0);
        // MADOF starts node 1 at dof 1 and node 2 at dof 7. MEQN gives the six fixed dofs of node
        // 1 equation 0 and numbers those of node 2 from 1 to 6, which matches NEQ = 6 and the ones
        // and zeros of NBOUN.
        const std::vector<std::pair<const char*, std::vector<std::int32_t>>> ints = {
            {"MELSO", {1}},
            {"NPSO", {1, 2}},
            {"MELEX", {1}},
            {"MNPEX", {1, 2}},
            {"MELTYP", {15}},
            {"MMFAIL", {1}},
            {"MMFC", {0, 0, 0}},
            {"MCNODI", {2, 3}},
            {"MLOADI", {0, 0}},
            {"MNPC", {1, 2}},
            {"MPMNPC", {1, 3}},
            {"MELNP", {1, 1}},
            {"MNELNP", {1, 1}},
            {"MELECC", {0, 0}},
            {"MPEVEC", {1}},
            {"MADOF", {1, 7, 13}},
            {"MSOL", {1, 2, 3, 4, 5, 6}},
            {"MEQN", {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6}},
            {"NBOUN", {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}}};
        for (const auto& [name, v] : ints) {
            // An array must be booked before ref() can find it by name. Its length comes from the
            // value list, so adding a value also enlarges the booking.
            book(name, static_cast<int>(v.size()), "STRU", "IN");
            for (std::size_t i = 0; i < v.size(); ++i)
                ref<std::int32_t>(name)(static_cast<int>(i) + 1) = v[i];
        }
        for (const auto& [name, n] : std::vector<std::pair<const char*, int>>{{"RELPA", 20},
                                                                              {"DINIT", 3},
                                                                              {"DCUR", 3},
                                                                              {"U", 12},
                                                                              {"MLOADR", 5},
                                                                              {"CLOADT", 12},
                                                                              {"REAC", 12},
                                                                              {"CUMDLO", 6},
                                                                              {"TFLE", 12},
                                                                              {"TCOORD", 6},
                                                                              {"TK", 6}})
            book(name, n, "STRU", "RE");
        // Twelve words hold four events of three words each. A test that passes more to events()
        // would write past the booking.
        book("MEVENT", 12, "POST", "IN");
        book("MGLRES", 37 * 10, "GLOB", "IN");
        book("TGLRES", 37 * 10, "GLOB", "RE");
        ref<double>("MLOADR")(1) = 0.25; // step target
        ref<double>("TCOORD")(6) = 10.0; // node 2 at z = 10
        ref<double>("U")(9) = -4.355e-2; // node 2, z
        ref<double>("REAC")(3) = 100.0;  // node 1, z
        // Seven rows are filled, with word 10 saying that results are stored. Tests with npass 1
        // must clear that word for steps that are not on the database.
        for (int s = 1; s <= 7; ++s) row(s, s, 0);
        row(3, 3, 0, 0.0456);
    }
    // Global-results row of step S: combination 1, step ISTEP, scaling REASON, accuracy TOL.
    void row(int s, int istep, int reason, double tol = 1e-3, double time = 0.0) {
        // Both lambdas count words from 1 and return references, so the assignments below write
        // straight into the arrays. For step 3, word 1 is element 37 * 2 + 1 = 75.
        auto m = [&](int w) -> std::int32_t& { return ref<std::int32_t>("MGLRES")(37 * (s - 1) + w); };
        auto t = [&](int w) -> double& { return ref<double>("TGLRES")(37 * (s - 1) + w); };
        // Word 4, the event count, goes back to 0 here. Call events() after row() for the same
        // step, or the count is lost while the events stay in MEVENT.
        m(2) = 1, m(3) = istep, m(4) = 0, m(5) = 1, m(6) = reason, m(10) = 1;
        t(1) = 0.5, t(2) = 0.987, t(3) = 0.01234, t(4) = 5600.0, t(5) = tol, t(13) = time;
    }
    // EV is a flat list of triples: element, position, type. The count goes both to RUNSTA and to
    // word 4 of the step's row, since the current step and recalled steps need it. MEVENT is one
    // array shared by all steps, so each call overwrites the events of the one before.
    void events(const std::vector<std::int32_t>& ev, int step = 3) {
        RUNSTA.NEVENT = static_cast<int>(ev.size()) / 3;
        ref<std::int32_t>("MGLRES")(37 * (step - 1) + 4) = RUNSTA.NEVENT;
        for (std::size_t i = 0; i < ev.size(); ++i)
            ref<std::int32_t>("MEVENT")(static_cast<int>(i) + 1) = ev[i];
    }
    int print() {
        // Starts at a value no test accepts, so a call that leaves the error code untouched cannot
        // pass for success.
        int e = -9;
        OUTPT1(IW(), RW(), title, 72, npass, code, 0, e, due);
        return e;
    }
};

// One listing line: 15 blanks and TEXT.
std::string at16(const std::string& text) {
    return std::string(15, ' ') + text;
}

TEST_F(StepPrint, SolutionValuesAsMantissaAndExponent) {
    struct Case {
        double tol, energy;
        std::string accuracy, absorbed;
    };
    // An exact power of ten below 1 is expected with mantissa 10: 0.01 reads 10.000E-3, not
    // 1.000E-2. The value is the same but the comparison is on text, so a different rounding of
    // the exponent fails here.
    const Case cases[] = {
        {0.0456, 5600.0, " 4.560*E-00002", " 5.600*E 00003"},
        {0.01, 5600.0, "10.000*E-00003", " 5.600*E 00003"},
        // no logarithm of zero: zero prints as such, never as an undefined exponent
        {0.0, 0.0, " 0.000*E 00000", " 0.000*E 00000"},
        // an energy given back keeps its size: -5600 is -5.6E3, not -1
        {0.0456, -5600.0, " 4.560*E-00002", "-5.600*E 00003"},
    };
    for (const Case& c : cases) {
        Listing lis(kLpu), scr(kScreen);
        row(3, 3, 0, c.tol);
        // row() has just put 5600 back in word 4 of the result row, so the zero and negative
        // energies expected below can come only from RUNSTA.Wi. The accuracy, by contrast, is
        // taken from the row.
        RUNSTA.Wi = c.energy;
        RUNSTA.DETVAL = 2.5, RUNSTA.NNEGPV = 1; // 10**2.5 = 316.2, one negative pivot
        SIZCTL.IDETER = 0;
        ASSERT_EQ(print(), 0);
        const auto lines = lis.lines();
        EXPECT_TRUE(testing::contains(lines, at16("Solution accuracy parameter            = " + c.accuracy)))
            << c.tol;
        EXPECT_TRUE(testing::contains(lines, at16("Total energy absorbtion                = " + c.absorbed)))
            << c.energy;
        // DETVAL is a logarithm and carries the size only: 2.5 gives 3.162 times 10 squared. The
        // minus sign has to come from the single negative pivot.
        EXPECT_TRUE(
            testing::contains(lines, at16("Determinant of tangential matrix       = -3.162*E 00002")));
        EXPECT_TRUE(testing::contains(lines, at16("Load increment                         =    0.250")));
        EXPECT_TRUE(testing::contains(lines, at16("New load level                         =    0.500")));
        EXPECT_TRUE(testing::contains(lines, at16("Current stiffness parameter            =    0.987")));
    }
}

TEST_F(StepPrint, ReasonOfAScaledIncrementNamesTheElement) {
    struct Case {
        int reason;
        std::string first, second;
    };
    // Reasons 1 and 15 end with the element number, while reason 7 is a load limit and ends in
    // blanks.
    const Case cases[] = {
        {1, "Load increment scaled by new            ", "plastic hinge at first node of element         1"},
        {7, "Load increment scaled to                ", "maximum load level                      "},
        {15, "Load increment scaled due to change in  ", "stiffness for NONLINEAR SPRING element         1"},
    };
    for (const Case& c : cases) {
        Listing lis(kLpu), scr(kScreen);
        row(3, 3, c.reason);
        ASSERT_EQ(print(), 0);
        const auto lines = lis.lines();
        std::size_t k = 0;
        while (k < lines.size() && lines[k] != at16(c.first)) ++k;
        // If the first line is missing, k equals the number of lines and the test stops here,
        // before lines[k + 1] would read beyond the end.
        ASSERT_LT(k + 1, lines.size()) << c.reason;
        EXPECT_EQ(lines[k + 1], at16(c.second));
    }
}

TEST_F(StepPrint, FractureBoxOnScreenThenListingAndTheCodeIsUsedUp) {
    SIZCTL.IFRACT = 1;
    // The box needs both the switch IFRACT and a nonzero code. Printing it sets the code back to
    // 0, so the next step does not repeat it.
    code = 3;
    Listing lis(kLpu), scr(kScreen);
    ASSERT_EQ(print(), 0);
    EXPECT_EQ(code, 0);
    const std::string box = "\n" + at16("-------------------------------------------- ") + "\n" +
                            at16("! REMOVING FORCES IN FRACTURED ELEMENT(S)  ! ") + "\n" +
                            at16("!         C O M P L E T E D                ! ") + "\n" +
                            at16("-------------------------------------------- ") + "\n\n" +
                            at16("-------------------------------------------- ") + "\n" +
                            at16("!         C O N T I N U E                  ! ") + "\n" +
                            at16("!                                          ! ") + "\n" +
                            at16("!     E X T E R N A L   L O A D            ! ") + "\n" +
                            at16("-------------------------------------------- ") + "\n\n";
    // the screen: the box, then the step's row
    EXPECT_EQ(scr.text().substr(0, box.size()), box);
    EXPECT_TRUE(scr.has("     1     3      0.500   0.987   1.234E-02   5.600E+03       \n"));
    EXPECT_EQ(lis.text().substr(0, box.size()), box);
    // without a fracture switch the code stays for later
    SIZCTL.IFRACT = 0;
    code = 2;
    // The second pair takes over both units while the first is still alive, so lis2 holds the
    // output of the second print alone.
    Listing lis2(kLpu), scr2(kScreen);
    ASSERT_EQ(print(), 0);
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(lis2.has("REMOVING"));
}

TEST_F(StepPrint, WhatEachUnitGetsBySchedulePrintLevelAndListingUnit) {
    const std::string step_row = "     1     3      0.500   0.987   1.234E-02   5.600E+03       \n";
    struct Case {
        const char* what;
        int lpu, due, level;
        bool screen_row, listing_row, block;
    };
    // Listing unit 0 silences the screen as well, and the schedule affects only the listing. At
    // level 0 the listing gets the same row as the screen; from level 1 the block replaces that
    // row.
    const Case cases[] = {
        {"listing unit 0: nothing at all", 0, 1, 1, false, false, false},
        {"not due: the screen row only", kLpu, 0, 1, true, false, false},
        {"print level 0: rows only", kLpu, 1, 0, true, true, false},
        {"print level 1: the block", kLpu, 1, 1, true, false, true},
    };
    for (const Case& c : cases) {
        Listing lis(kLpu), scr(kScreen);
        // Set anew in each pass, because the first case leaves the unit at 0.
        LUNITS.LPU = c.lpu;
        g_due = c.due;
        SIZCTL.IPRIN2 = c.level;
        EXPECT_EQ(print(), 0) << c.what;
        EXPECT_EQ(scr.has(step_row), c.screen_row) << c.what;
        EXPECT_EQ(lis.has(step_row), c.listing_row) << c.what;
        EXPECT_EQ(lis.has("I N C R E M E N T A L"), c.block) << c.what;
        // When neither row nor block is due, the listing must be completely empty, not merely free
        // of the two texts searched for above.
        if (!c.block && !c.listing_row) {
            EXPECT_EQ(lis.text(), "") << c.what;
        }
    }
}

TEST_F(StepPrint, FirstStepOfTheRunHasTheBannerWithLabelAndTitle) {
    npass = 1; // steps 1 and 2 have no results stored: no rows to recall
    // SetUp marked these steps as stored. Clearing word 10 makes the first print skip them instead
    // of looking for their events.
    for (int s = 1; s <= 2; ++s) ref<std::int32_t>("MGLRES")(37 * (s - 1) + 10) = 0;
    Listing lis(kLpu), scr(kScreen);
    ASSERT_EQ(print(), 0);
    const auto lines = lis.lines();
    ASSERT_GE(lines.size(), 12u);
    const std::vector<std::string> head = {
        "\f",
        "  Load step   1 /   3",
        "",
        "",
        "",
        "  ========     ZERIN     A N A L Y S I S     R E S U L T S      ========",
        "",
        "        " + title[0],
        "        " + title[1],
        "        " + title[2],
        "",
        "",
        "",
        at16("ZERIN load combination no              =     1"),
        at16("Load step no.                          =     3"),
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 15), head);
}

TEST_F(StepPrint, EventLinesStatusSketchAndControlNode) {
    // a hinge at end 1 of element 1, whose yield function is 0 at end 1 (above -0.2)
    events({1, 1, 1, 1, 3, 2});
    // RELPA keeps the values in the order end 1, end 2, mid-span, while the sketch prints end 1,
    // mid-span, end 2. Words 11, 13 and 12 stand before the brackets, and 8, 10 and 9 inside them.
    // All six differ, so a swapped pair shows up in the expected line.
    ref<double>("RELPA")(8) = 0.0;
    ref<double>("RELPA")(9) = -0.9;
    ref<double>("RELPA")(10) = -0.5;
    ref<double>("RELPA")(11) = 0.25;
    ref<double>("RELPA")(12) = -0.75;
    ref<double>("RELPA")(13) = -0.3;
    SIZCTL.NCNODS = 1;
    Listing lis(kLpu), scr(kScreen);
    ASSERT_EQ(print(), 0);
    const auto lines = lis.lines();
    const std::string pad(47, ' ');
    EXPECT_TRUE(testing::contains(lines, "        1" + pad + "Plastic hinge at end 1  "));
    EXPECT_TRUE(testing::contains(lines, "        1" + pad + "Element Buckling  ")); // type 2: no position
    EXPECT_TRUE(
        testing::contains(lines, "        1   1  0.25( 0.00)  -0.30(-0.50)  -0.75(-0.90)         O---+---+"));
    // Node 2 owns U(7) to U(12), so the value SetUp stored in U(9) belongs in the third column, z.
    EXPECT_TRUE(testing::contains(
        lines, "        2      0.000E+00  0.000E+00 -4.355E-02  0.000E+00  0.000E+00  0.000E+00"));
    // the screen row is followed by the event lines of the summary table
    const std::string gap(56, ' ');
    // The summary table names position 3 as MID for the buckling event too, although the listing
    // line above gives it no position.
    EXPECT_TRUE(scr.has(gap + "       1   PLAST   END1\n" + gap + "       1   BUCKL    MID\n"));
    // an element below the 80 % level at print level 1
    ref<double>("RELPA")(8) = -0.5;
    // Only word 8 changes, while word 11 stays at 0.25. The element leaves the list all the same,
    // so the 80 % selection goes by the bracketed values, which are now all below -0.2.
    Listing lis2(kLpu), scr2(kScreen);
    ASSERT_EQ(print(), 0);
    EXPECT_TRUE(lis2.has(at16("No elements at 80% stress level")));
}

// The layer travels as a negative position: -123 is printed as 123. Three digits fill the number
// field, so no blank is left after "Layer" or "Lay".
TEST_F(StepPrint, SoilLayerOfThreeDigitsPrintsAndTheStepGoesOn) {
    // a pile event relabelled to pile 1 in soil layer 123
    events({1, -123, 14});
    Listing lis(kLpu), scr(kScreen);
    EXPECT_EQ(print(), 0);
    EXPECT_TRUE(lis.has("        1" + std::string(47, ' ') + "Yield in Soil at Layer123\n"));
    EXPECT_TRUE(scr.has(std::string(56, ' ') + "       1   Soil    Lay123\n"));
    EXPECT_FALSE(lis.has("ERROR"));
}

TEST_F(StepPrint, NegativePivotsListedAtPrintLevelTwo) {
    SIZCTL.IPRIN2 = 2;
    RUNSTA.NNEGPV = 1;
    // Equation 3 stands at dof 9 in MEQN. Node 2 starts at dof 7 by MADOF, so this is its dof 9 -
    // 7 + 1 = 3, the numbers expected below.
    ref<double>("TK")(3) = -4.0; // equation 3: node 2, z
    Listing lis(kLpu), scr(kScreen);
    ASSERT_EQ(print(), 0);
    EXPECT_TRUE(lis.has("  Negative Diagonal Term in Equation number  :          3\n"
                        "  Corresponding node number                  :          2\n"
                        "  Corresponding degree of freedom            :          3\n"));
    EXPECT_FALSE(ar_info(IW(), "MSCRA").pos > 0); // the scratch is given back
}

TEST_F(StepPrint, RestartPrintsTheStoredRowsOfTheEarlierStepsFirst) {
    // steps 2 and 4 have their results (and events) on the database; 1, 3, 5, 6 do not
    MAXDIM.MXFARR = 3000;
    int e = 0;
    ARSTOR(IW(), RW(), "**Store structure data **", 0, kRaf, kLpu, e);
    ASSERT_EQ(e, 0);
    for (int s = 1; s <= 6; ++s) {
        row(s, s, 0);
        // Must follow row(), which sets this word to 1 for every step.
        ref<std::int32_t>("MGLRES")(37 * (s - 1) + 10) = s == 2 || s == 4;
        // Each step gets its own element number, 11 to 16, so elements 12 and 14 in the expected
        // rows prove that each recalled row carries its own events. MEVENT must be stored in the
        // same pass, before the next step overwrites it.
        events({10 + s, 1, 1}, s);
        if (s == 2 || s == 4) ARSTO1(IW(), RW(), "MEVENT", s, kRaf, kLpu, e);
        ASSERT_EQ(e, 0);
    }
    RUNSTA.LSTSTO = 7;
    RUNSTA.ISTEPC = 7;
    row(7, 7, 0);
    // These events are in memory when printing starts. Recalling steps 2 and 4 reads their events
    // into the same array, which is why the checks further down look for element 1 at end 2 again.
    events({1, 2, 1}, 7);
    npass = 1;
    Listing lis(kLpu), scr(kScreen);
    ASSERT_EQ(print(), 0);
    const std::string gap(56, ' ');
    const std::string rows = "     1     2      0.500   0.987   1.234E-02   5.600E+03       \n" + gap +
                             "      12   PLAST   END1\n" +
                             "     1     4      0.500   0.987   1.234E-02   5.600E+03       \n" + gap +
                             "      14   PLAST   END1\n" +
                             "     1     7      0.500   0.987   1.234E-02   5.600E+03       \n" + gap +
                             "       1   PLAST   END2\n";
    EXPECT_EQ(scr.text(), rows);
    // the step's own events are back in place
    EXPECT_EQ(ref<std::int32_t>("MEVENT")(1), 1);
    EXPECT_EQ(ref<std::int32_t>("MEVENT")(2), 2);
    // a later step of the same run prints its own row only
    npass = 2;
    Listing lis2(kLpu), scr2(kScreen);
    ASSERT_EQ(print(), 0);
    // Everything from the step 7 row onwards is expected, its event line included, and none of the
    // recalled rows.
    EXPECT_EQ(scr2.text(), rows.substr(rows.find("     1     7")));
}

TEST_F(StepPrint, TimeDomainRestartFlagIsTakenByTheFirstPrint) {
    MAXDIM.NEWLTY = 1;
    SIZCTL.IRESTA = 1;
    RUNSTA.LSTSTO = 1;
    row(1, 1, 0);
    Listing lis(kLpu), scr(kScreen);
    ASSERT_EQ(print(), 0);
    EXPECT_EQ(SIZCTL.IRESTA, 2);
    // The second print shows that the flag moves once, from 1 to 2, and is neither raised further
    // nor reset.
    ASSERT_EQ(print(), 0);
    EXPECT_EQ(SIZCTL.IRESTA, 2);
}

} // namespace
} // namespace zerin
