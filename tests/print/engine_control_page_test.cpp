// The engine control page and the load scenario print on hand-filled force-control and control
// records: the blocks of each kind of control, the texts of codes and sub-types, and the faults of
// stored offsets, counts and references.
#include "print/engine_control_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "echo_test_model.hpp"
#include "print/load_scenario_print.hpp"

namespace zerin {
namespace {

using namespace echo_test;
using V = std::vector<std::string>;

// Shared by the scenario tests and the turbine page, which prints the scenario inside its own
// block.
const std::string kScenarioTitle = "     ----      U L S A L S    S P E C I A L    D A T A  -----";

// -- load scenario --

TEST(LoadScenarioPrint, ScenariosAndTheirRows) {
    // Each value names its own word, so the listing tells which word a row was read from: 16.500
    // can only come from word 16.
    R block(21, 0.0);
    for (int k = 2; k <= 21; ++k) block[k - 1] = k + 0.5; // block word k holds k.5
    auto row = [](const char* label, const char* value, const char* unit) {
        return std::string(10, ' ') + label + value + "  " + unit;
    };
    // Scenarios 0 and 6 end in an error with -1. Scenario 3 lies within the range but has no text
    // of its own, so it prints as undefined and returns 0.
    struct Case {
        int scenario;
        V body; // after the title
        int ierr;
    } cases[] = {
        {0, {"*** ERROR IN CTR_4210 ***"}, -1},
        {6, {"*** ERROR IN CTR_4210 ***"}, -1},
        {2, {"          Selected Load Scenario       : NREL 5MW Turbine             "}, 0},
        {3, {"          Selected Load Scenario       : ..... Undefined .....        "}, 0},
        {4,
         {"          Selected Load Scenario       : Magnet Torque Control        ", " ",
          row("StartUp Time              :", "       2.500", "[  s  ]"), " ",
          row("Magnet Engine Torque      :", "      16.500", "[ Nm  ]")},
         0},
    };
    for (const Case& c : cases) {
        // Only word 1 changes from case to case; the other words keep their k.5 values.
        block[0] = c.scenario;
        int ierr = 0;
        const V L = lines_of([&] { CTR_4210(block.data(), Listing::LPU, ierr); });
        // The title is printed before the scenario is checked, so the error message stands below
        // it too.
        V want = {"", "", kScenarioTitle, ""};
        want.insert(want.end(), c.body.begin(), c.body.end());
        EXPECT_EQ(L, want) << c.scenario;
        EXPECT_EQ(ierr, c.ierr) << c.scenario;
    }
    // scenario 1: every row but those of block words 15 and 17; the two vacuum rows show 3 and 4
    block[0] = 1;
    int ierr = 0;
    const V L = lines_of([&] { CTR_4210(block.data(), Listing::LPU, ierr); });
    EXPECT_EQ(ierr, 0);
    // Four title lines, the scenario line and 24 lines of rows and blanks. The ASSERT ends the
    // test on a shorter listing, before the indexing below can run past its end.
    ASSERT_EQ(L.size(), 4u + 1 + 7 + 17);
    EXPECT_EQ(L[4], "          Selected Load Scenario       : User Defined Blade Pitching  ");
    EXPECT_EQ(V(L.begin() + 5, L.begin() + 9),
              (V{" ", row("StartUp Time              :", "       2.500", "[  s  ]"),
                 row("..vac.. Time              :", "       3.500", "[  -  ]"),
                 row("..vac.. Time              :", "       4.500", "[  -  ]")}));
    // The last rows go from word 14 straight to word 18 and on to word 21.
    EXPECT_EQ(V(L.end() - 7, L.end()),
              (V{row("Maximum   Generator Speed :", "      14.500", "[rad/s]"),
                 row("Minimin   Generator Speed :", "      18.500", "[rad/s]"),
                 row("Optimum   Generator Speed :", "      19.500", "[rad/s]"),
                 row("Demanded  Generator Speed :", "      20.500", "[rad/s]"), " ",
                 row("Demanded Generator Torque :", "      21.500", "[ Nm  ]"), " "}));
    // Because word k holds k.5, these two searches show that words 15 and 17 are not printed
    // anywhere on the page.
    EXPECT_EQ(text_of(L).find("15.500"), std::string::npos);
    EXPECT_EQ(text_of(L).find("17.500"), std::string::npos);
}

// -- engine control --

// Three elements (21, 22, 23), two nodes (100, 200), two histories (7, 8) and room for control
// records of 400 words.
struct Engine {
    // Words per force record, one record for each element, and words per control record. run()
    // passes both to the page as row lengths.
    static constexpr int MXF = 19, MXC = 400;
    I melex{21, 22, 23}, melso{1, 2, 3}, mnpex{100, 200}, mexhst{7, 8};
    // ctrl starts empty and grows with control(), so a test without control records gives the page
    // a count of zero.
    R sprfrc = R(3 * MXF, 0.0), ctrl;
    ControlModel m;
    // E counts elements from 1, and the result points to the first word of that element's record.
    // In this record word 1 is the kind of control, and word 13 + d holds the reference for degree
    // of freedom d.
    double* force(int e) { return sprfrc.data() + MXF * (e - 1); }
    // a control record; returns its number
    double* control(int r) {
        // Growing may move the whole array. A pointer got from an earlier call must not be used
        // after a call for a higher record number.
        if (static_cast<int>(ctrl.size()) < MXC * r) ctrl.resize(MXC * r, 0.0);
        return ctrl.data() + MXC * (r - 1);
    }
    // a turbine control record: turbine block at 20, file name at 100, scenario block at 200
    double* turbine(int r, int subtype, int nup) {
        // Builds a complete, valid record that the tests then change in single words. The returned
        // pointer counts from 0, so word w of the record is at index w - 1.
        double* c = control(r);
        // The stored offsets count words from 1: the turbine block starts at word 20, which is
        // index 19.
        c[1] = 20, c[2] = 100, c[3] = 200;
        const std::string name = "ctrl.dll";
        // The file name is stored as one character code per word, starting at word 100.
        for (std::size_t k = 0; k < name.size(); ++k) c[99 + k] = name[k];
        // Word k of the turbine block, with k from 0: B(0) is record word 20 and B(36) is record
        // word 56, the numbers used in the table of faulty words.
        auto B = [&](int k) -> double& { return c[20 + k - 1]; };
        // Three blades with elements 1 to 3, one yaw element 2, nacelle node 2, generator element
        // 1 and axle element 3. All are internal numbers, which the page prints as 21 to 23 and
        // 200.
        B(0) = 3, B(1) = 1, B(2) = 2, B(3) = 3, B(4) = 1, B(5) = 2, B(8) = 2, B(9) = 1, B(15) = 3;
        B(17) = 1e6, B(18) = 0.5, B(19) = 97, B(20) = 0.1, B(21) = 0.05, B(22) = subtype, B(23) = 0.01;
        B(24) = 70, B(25) = 100, B(26) = 120, B(28) = 2, B(29) = 4e4;
        // B(31), B(34) and B(35) are the pitch angle values that only sub-type 3 shows; they are
        // filled for all sub-types so that leaving them out can be tested. nup is the number of
        // U_P points.
        B(31) = -2, B(32) = 90, B(33) = -8, B(34) = 8, B(35) = 0.02, B(36) = nup;
        // Ten words make room for five points of two values. With nup = 3 the page shows 1 to 6
        // and leaves 7 to 10 out.
        for (int k = 37; k <= 46; ++k) B(k) = k - 36;
        // The scenario's first word is record word 251, that is 51 words after the block start at
        // 200.
        c[250] = 2; // scenario block word 1: scenario 2
        return c;
    }
    // Fills the view just before printing, when the records have their final place and number, so
    // a test may add controls in any order up to this call.
    V run(int& ierr) {
        m.NEL = 3;
        m.NNP = 2;
        m.MELEX = melex.data();
        m.MELSO = melso.data();
        m.MNPEX = mnpex.data();
        m.MxSprFrc = MXF;
        m.SPRFRC = sprfrc.data();
        m.NTHIST = 2;
        m.MEXHST = mexhst.data();
        // The number of records follows from the array size, so it also counts a record that no
        // element refers to.
        m.nControl = static_cast<int>(ctrl.size()) / MXC;
        m.MxCtrlPr = MXC;
        m.CTRLDATA = ctrl.data();
        return lines_of([&] { PRIECT(m, Listing::LPU, ierr); });
    }
};

const V kEngineTitle = {"", "", "     ----      E N G I N E    C O N T R O L             -----"};

std::string ten(const char* label, const std::string& value) {
    return std::string(10, ' ') + label + value;
}

// All force records are zero, which means no control for any element, and then the title is left
// out as well.
TEST(EngineControlPage, NoControlledElementPrintsNothing) {
    Engine E;
    int ierr = 0;
    EXPECT_TRUE(E.run(ierr).empty());
}

// Compares the whole listing, so an extra, missing or moved line fails too.
TEST(EngineControlPage, TimeDependentAndDisplacementDependentBlocks) {
    Engine E;
    // Word 2 is the basic force of degree of freedom 1 and word 14 its reference. For kind 1 the
    // reference points to a history, and history 2 is printed with its external number 8.
    E.force(1)[0] = 1, E.force(1)[1] = 1500, E.force(1)[13] = 2; // dof 1 on history 2
    E.force(2)[0] = 2, E.force(2)[15] = 1;                       // dof 3 on control record 1
    double* c = E.control(1);
    // Type 2 compares two sensors: node 1 in direction 3 and node 2 in direction 1, with the
    // factor 0.25 after them. The expected sensor nodes stand as stored, 1 and 2.
    c[4] = 2, c[5] = 1, c[6] = 3, c[7] = 2, c[8] = 1, c[9] = 0.25, c[10] = 2;
    int ierr = 0;
    V want = kEngineTitle;
    for (const std::string& l :
         {std::string(), ten(" Element No       :", "        21"), ten(" Degree of Freedom:", "         1"),
          ten(" Control Type     :", " Predefined Time Dependent    "),
          ten(" Basic Force      :", "   1.500E+03"), ten(" History ID       :", "         8"), std::string(),
          ten(" Element No       :", "        22"), ten(" Degree of Freedom:", "         3"),
          ten(" Control Type     :", " Displacement Dependent       "),
          ten(" Displacement type:", " Relative Displacement        "),
          ten(" Sensor Node 1    :", "         1"), ten(" D.O.F  1         :", "         3"),
          ten(" Sensor Node 2    :", "         2"), ten(" D.O.F  2         :", "         1"),
          ten(" Disp-to-force fac:", "   2.500E-01")})
        want.push_back(l);
    EXPECT_EQ(E.run(ierr), want);
    EXPECT_EQ(ierr, 0);
}

TEST(EngineControlPage, UndefinedDisplacementTypePrintsNoEarlierFactor) {
    // an absolute control (factor 0.75) first, then one of an undefined type: its factor line shows
    // 0, not the 0.75 of the element before
    Engine E;
    // Element 1 must come first: its factor is the one that could be carried over into the block
    // of element 2.
    E.force(1)[0] = 2, E.force(1)[13] = 1;
    E.force(2)[0] = 2, E.force(2)[13] = 2;
    double* a = E.control(1);
    // An absolute control has one sensor only, so its factor is in word 8, two words earlier than
    // in a relative control.
    a[4] = 1, a[5] = 1, a[6] = 2, a[7] = 0.75, a[8] = 1;
    // Asking for record 2 makes the array grow, so the pointer a is not used after this line. Type
    // 5 is neither absolute nor relative.
    E.control(2)[4] = 5;
    int ierr = 0;
    const V L = E.run(ierr);
    // Between the undefined type and the factor there is no sensor line.
    EXPECT_EQ(V(L.end() - 3, L.end()), (V{ten(" Control Type     :", " Displacement Dependent       "),
                                          ten(" Displacement type:", " ..... Undefined .....        "),
                                          ten(" Disp-to-force fac:", "   0.000E+00")}));
    EXPECT_TRUE(testing::contains(L, ten(" Sensor Node      :", "         1")));
    EXPECT_TRUE(testing::contains(L, ten(" Disp-to-force fac:", "   7.500E-01")));
    EXPECT_EQ(ierr, 0);
}

TEST(EngineControlPage, TurbineControlWithLoadScenario) {
    Engine E;
    // For kind 4 word 19 = 13 + 6 gives both the degree of freedom, 6, and the control record, 1.
    E.force(1)[0] = 4, E.force(1)[18] = 1; // dof 6 on control record 1
    E.turbine(1, 2, 3);
    int ierr = 0;
    // The whole page in order: the element's lines, the turbine values, the scenario with its own
    // title, and last the U_P points. Those come two to a line, so three points give 1 to 6.
    V want = kEngineTitle;
    for (const std::string& l :
         {std::string(),
          ten(" Element No       :", "        21"),
          ten(" Degree of Freedom:", "         6"),
          ten(" Control InputFile: ", "ctrl.dll"),
          ten(" Control Type     :", " General Turbine Control         ULSALS   "),
          ten(" Number of Blades :", "         3"),
          ten(" Pitch Elements   :", "        21        22        23"),
          ten(" Number of Yaw Elm:", "         1"),
          ten(" Yaw   Element(s) :", "        22"),
          ten(" Nacelle Node     :", "       200"),
          ten(" Generator Elem   :", "        21"),
          ten(" Axle      Elem   :", "        23"),
          ten(" Torq measure end :", "         2"),
          ten(" Pitch Stiffness  :", "   1.000E+06"),
          ten(" Max Pitch per stp:", "   5.000E-01"),
          ten(" Generator Gear   :", "      97.000"),
          ten(" Generator MinDamp:", "       0.100"),
          ten(" Time Lag         :", "       0.050"),
          ten(" Comm interval    :", "       0.010"),
          ten(" Min speed generat:", "      70.000"),
          ten(" Opt speed generat:", "     100.000"),
          ten(" Dem speed generat:", "     120.000"),
          ten(" Demanded Torque  :", "   4.000E+04"),
          std::string(),
          std::string(),
          kScenarioTitle,
          std::string(),
          std::string("          Selected Load Scenario       : NREL 5MW Turbine             "),
          ten(" No of U_P points :", "         3"),
          std::string("                Points:"),
          std::string("                           1.000       2.000"),
          std::string("                           3.000       4.000"),
          std::string("                           5.000       6.000")})
        want.push_back(l);
    EXPECT_EQ(E.run(ierr), want);
    EXPECT_EQ(ierr, 0);
}

// Each case differs from the full page above in the kind, the sub-type or the number of points.
// Together they show that the scenario needs kind 4 with sub-type 2, since kind 3 leaves it out
// even with sub-type 2.
TEST(EngineControlPage, TurbineVariants) {
    struct Case {
        const char* what;
        int kind, subtype, nup;
        V present, absent;
    } cases[] = {
        {"DISCON: ten blanks after the kind text",
         3,
         2,
         3,
         {ten(" Control Type     :", " Wind Turbine Control (DISCON)" + std::string(12, ' '))},
         {"U L S A L S", "Min Pitch Angle"}},
        {"sub-type 1: no pitch angles, scenario or points",
         4,
         1,
         3,
         {ten(" Control Type     :", " General Turbine Control         DISCON   ")},
         {"U L S A L S", "Min Pitch Angle", "U_P"}},
        {"sub-type 3: the pitch angle lines",
         4,
         3,
         3,
         {ten(" Control Type     :", " General Turbine Control         Undefined"),
          ten(" Min Pitch Angle  :", "      -2.000"), ten(" Max Pitch Rate   :", "       8.000"),
          ten(" Opt Mode Gain    :", "   2.000E-02")},
         {"U L S A L S"}},
        {"sub-type 0: undefined",
         4,
         0,
         3,
         {ten(" Control Type     :", " General Turbine Control         Undefined")},
         {"U L S A L S"}},
        {"one U_P point: the count but no points",
         4,
         2,
         1,
         {ten(" No of U_P points :", "         1")},
         {"Points:"}},
    };
    // A new Engine for each case keeps the force and control records of one case out of the next.
    for (const Case& c : cases) {
        Engine E;
        E.force(1)[0] = c.kind, E.force(1)[18] = 1;
        E.turbine(1, c.subtype, c.nup);
        int ierr = 0;
        const V L = E.run(ierr);
        for (const auto& p : c.present) EXPECT_TRUE(testing::contains(L, p)) << c.what << ": " << p;
        // These are searched in the joined text, so a part of a title or label is enough to find a
        // line that should not be there.
        for (const auto& a : c.absent)
            EXPECT_EQ(text_of(L).find(a), std::string::npos) << c.what << ": " << a;
        EXPECT_EQ(ierr, 0) << c.what;
    }
}

// Each case spoils one word of a valid record. The offsets are within the record's 400 words
// themselves, but what they point to is not: a turbine block at 360 has its word 46 at 406, and a
// scenario at 330 has its 21 words from 381 to 401.
TEST(EngineControlPage, StoredWordsOutsideTheirListsAreErrors) {
    struct Case {
        const char* what;
        int word; // turbine record word changed (1-based; 0: the force record's reference)
        double value;
        const char* message;
    } cases[] = {
        {"four blades", 20, 4, "    CTRLDATA: number of blades beyond 3         :           4"},
        {"four yaw elements", 24, 4, "    CTRLDATA: number of yaw elements beyond 3   :           4"},
        {"six U_P points", 56, 6, "    CTRLDATA: number of U_P points beyond 5     :           6"},
        {"turbine block beyond the record", 2, 360,
         "    CTRLDATA: turbine block offset out of range  :         360"},
        {"scenario block beyond the record", 4, 330,
         "    CTRLDATA: scenario block offset out of range :         330"},
        {"pitch element beyond the model", 21, 9,
         "    CTRLDATA: element index out of range        :           9"},
        {"control record beyond the list", 0, 2,
         "    SPRFRC: control reference out of range      :           2"},
    };
    for (const Case& c : cases) {
        Engine E;
        E.force(1)[0] = 4, E.force(1)[18] = 1;
        // Word 0 stands for the reference in the force record, which is set to 2 while only one
        // control record exists. Other words count from 1, hence the step back by one when they
        // are stored.
        double* t = E.turbine(1, 2, 3);
        if (c.word > 0)
            t[c.word - 1] = c.value;
        else
            E.force(1)[18] = c.value;
        int ierr = 0;
        const V L = E.run(ierr);
        EXPECT_TRUE(testing::contains(L, "  *** ERROR IN PRIECT ***")) << c.what;
        EXPECT_TRUE(testing::contains(L, c.message)) << c.what << "\n" << text_of(L);
        // The faults are reported before the first turbine line, so no half-printed block comes
        // with the message.
        EXPECT_EQ(text_of(L).find("Control InputFile"), std::string::npos) << c.what;
        EXPECT_EQ(ierr, -1) << c.what;
    }
}

// Called alone, CTR_4210 returns -1 for scenario 0, as the scenario test shows. Inside the engine
// page that code is not passed on: the page goes on to the U_P count and ierr stays 0.
TEST(EngineControlPage, BadScenarioAddsAnEmptyLineAndNoError) {
    Engine E;
    E.force(1)[0] = 4, E.force(1)[18] = 1;
    // turbine() returns the start of the record, so index 250 is the scenario's first word and its
    // 2 is replaced by 0.
    E.turbine(1, 2, 0)[250] = 0;
    int ierr = 0;
    const V L = E.run(ierr);
    // With no U_P points the count is still printed and the point lines are missing. The empty
    // line comes last, after the count and not next to the error message.
    EXPECT_EQ(V(L.end() - 3, L.end()),
              (V{"*** ERROR IN CTR_4210 ***", ten(" No of U_P points :", "         0"), ""}));
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
