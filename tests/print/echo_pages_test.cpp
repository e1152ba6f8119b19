// The pages of the input echo on hand-filled model arrays: the exact lines of the tables, the
// order of external numbers, the conditions under which rows are left out, the sums worked out by
// hand, and the echo driver's error count.
#include "common/control_blocks.hpp"
#include "echo_test_model.hpp"
#include "platform/run_state.hpp"
#include "print/analysis_parameters.hpp"
#include "print/echo_driver.hpp"
#include "print/ground_load_print.hpp"
#include "print/load_control_print.hpp"
#include "print/load_print.hpp"
#include "print/node_element_print.hpp"
#include "print/section_print.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace zerin {
namespace {

using namespace echo_test;

// -- nodes and elements --

TEST(EchoNodes, RowsWithBoundaryCharactersAndGeneratedNodes) {
    Model M;
    M.node(101, 0, 0, 0, {1, 1, 1, 0, 0, 5});
    M.node(-1, 1.5, -2.25, 3, {2, 3, 4, 0, 0, 0});
    M.node(7, 0, 0, 0, {0, 0, 6, -1, 0, 1}); // codes without a character of their own
    const auto L = lines_of([&] { print_nodes(M.view(), Listing::LPU); });
    EXPECT_TRUE(
        testing::contains(L, "      101     1       0.000000       0.000000       0.000000  X X X     S "));
    // a generated node prints G instead of its number, so the row stands 7 columns further left
    EXPECT_TRUE(testing::contains(L, " G     2       1.500000      -2.250000       3.000000  P L         "));
    EXPECT_TRUE(
        testing::contains(L, "        7     3       0.000000       0.000000       0.000000      ? ?   X "));
    EXPECT_TRUE(has_block(L, "\n    G  -  NODE GENERATED FOR DAMAGED ELEMENT \n")) << text_of(L);
}

TEST(EchoNodes, NoFootnoteWithoutGeneratedNodes) {
    Model M;
    M.node(1, 0, 0, 0);
    const auto L = lines_of([&] { print_nodes(M.view(), Listing::LPU); });
    EXPECT_FALSE(text_of(L).find("NODE GENERATED") != std::string::npos);
}

TEST(EchoElements, TypeTextsAndFurtherNodeLines) {
    Model M;
    for (int n = 1; n <= 5; ++n) M.node(10 * n, n, 0, 0);
    M.element(1, 15, {1, 2}, 3);          // a beam of model word 3: a cable
    M.element(2, 24, {1, 2, 3, 4}, 0, 1); // a passive quadrilateral shell
    M.element(3, 24, {1, 2, 3, 4});       // an active one: two rows
    M.element(4, 70, {1, 2, 3, 4, 5});    // a super-element with five nodes
    M.element(5, 15, {1, 2}, 9);          // a beam of another model word
    M.element(6, 99, {1, 2});             // a type the solution phases refuse
    M.element(7, 18, {3});                // a spring to ground: no second node
    const auto L = lines_of([&] { print_elements(M.view(), Listing::LPU); });
    const std::string all = text_of(L);
    EXPECT_TRUE(testing::contains(
        L, "        1     1   Cable       0       1      10      20       0       0       0"));
    EXPECT_TRUE(has_block(L,
                          "        2     2 NONSTRU       0       1      10      20       0       0       0\n"
                          "        3     3 SHELL_4       0       1      10      20       0       0       0\n"
                          "                                             30      40               0       0\n"
                          "        4     4   SUPER       0       1      10      20       0       0       0\n"
                          "                                             30      40               0       0\n"
                          "                                             50                       0"))
        << all;
    EXPECT_TRUE(testing::contains(
        L, "        5     5    BEAM       0       1      10      20       0       0       0"));
    EXPECT_TRUE(testing::contains(
        L, "        6     6  Dummy        0       1      10      20       0       0       0"));
    EXPECT_TRUE(testing::contains(
        L, "        7     7  SPRING       0       1      30       0       0       0       0"));
}

TEST(EchoElements, ActivatedAndGroutedElementsOnlyWhenSet) {
    const I melex{5, 6, -1}, melso{1, 2, 3}, mexmat{11, 12};
    struct Case {
        I words;
        std::vector<std::string> act, grout;
    } cases[] = {
        {{0, 0, 0}, {}, {}},
        {{0, -3, 2},
         {"           6            3", "          -1            2"},
         {"             6           12", "            -1           12"}},
    };
    for (const Case& c : cases) {
        int ierr = 0;
        const auto A =
            lines_of([&] { PRIACT(3, c.words.data(), melex.data(), melso.data(), Listing::LPU, ierr); });
        I grout = c.words;
        for (auto& g : grout) g = g != 0 ? 2 : 0;
        const auto G = lines_of([&] {
            Pri_Grout(3, grout.data(), melex.data(), melso.data(), mexmat.data(), Listing::LPU, ierr);
        });
        EXPECT_EQ(ierr, 0);
        if (c.act.empty()) {
            EXPECT_TRUE(A.empty());
            EXPECT_TRUE(G.empty());
            continue;
        }
        EXPECT_EQ(std::vector<std::string>(A.end() - 2, A.end()), c.act);
        EXPECT_EQ(std::vector<std::string>(G.end() - 2, G.end()), c.grout);
    }
}

// -- sections and eccentricities --

TEST(EchoSections, SixBeamSectionsGiveBlocksOfFourAndTwo) {
    Model M;
    for (int g = 1; g <= 6; ++g) {
        M.mgesor.push_back(g);
        M.mgetyp.push_back(g == 3 ? 3 : 1);
        M.mexgeo.push_back(100 + g);
        R row(20, 0.0);
        row[0] = g; // area
        M.tgepa.insert(M.tgepa.end(), row.begin(), row.end());
        M.tzyb.insert(M.tzyb.end(), {0, 0.5, 1, 0, 0.25, 1});
    }
    const auto L = lines_of([&] { print_geometry(M.view(), Listing::LPU); });
    EXPECT_TRUE(has_block(L,
                          "     Geometry number                   :    101       102       103       104\n"
                          "     Geometry type                     :    PIPE      PIPE       BOX      PIPE\n"
                          "     Cross-sectional area              : 1.000E+00 2.000E+00 3.000E+00 4.000E+00"))
        << text_of(L);
    EXPECT_TRUE(has_block(L, "     Geometry number                   :    105       106\n"
                             "     Geometry type                     :    PIPE      PIPE\n"
                             "     Cross-sectional area              : 5.000E+00 6.000E+00"));
    EXPECT_TRUE(testing::contains(L, "     Cyclic yield surface extension    : 2.500E-01 2.500E-01"));
    int numbers = 0;
    for (const auto& l : L) numbers += l.find("Geometry number") != std::string::npos;
    EXPECT_EQ(numbers, 2);
}

TEST(EchoSections, TrailingSectionsOfType15GiveAnEmptyBlock) {
    Model M;
    for (int g = 1; g <= 2; ++g) {
        M.mgesor.push_back(g);
        M.mgetyp.push_back(15);
        M.mexgeo.push_back(g);
        M.tgepa.resize(20 * g, 0.0);
        M.tzyb.resize(6 * g, 0.0);
    }
    const auto L = lines_of([&] { print_geometry(M.view(), Listing::LPU); });
    EXPECT_TRUE(
        has_block(L, "     Geometry number                   :\n     Geometry type                     :\n"
                     "     Cross-sectional area              :"));
}

TEST(EchoSections, EccentricityColumnsAreTheOffsetsLeftByTheElementDataGeneration) {
    Model M;
    M.mexecc = {7};
    // words 1-3 as read (0.1 0.2 0.3), words 4-9 the skew matrix: ex in word 8, ey in 3, ez in 4
    M.ecc = {0.1, 0.2, 0.2, 0.3, -0.1, -0.3, 0.2, 0.1, 0.0};
    M.ecc[2] = 0.2;
    const auto L = lines_of([&] { print_eccentricities(M.view(), Listing::LPU); });
    EXPECT_TRUE(testing::contains(L, "        7        1   1.000E-01  2.000E-01  3.000E-01")) << text_of(L);
}

TEST(EchoSections, TransformationUpdatesOfElementsAndNodalMasses) {
    const I meltrans{-2, 0, 3, -999}, melex{11, 12, 13, 14}, melso{1, 2, 3, 4}, mnpex{101, 102, 103};
    const I mnpc{1, 2, 2, 3, 3, 1, 1, 3}, mpmnpc{1, 3, 5, 7, 9};
    int ierr = 0;
    const auto L = lines_of([&] {
        PRIETR(4, meltrans.data(), melex.data(), melso.data(), mnpex.data(), mnpc.data(), mpmnpc.data(),
               Listing::LPU, ierr);
    });
    EXPECT_TRUE(testing::contains(L, "            11   Local End :  2 ,  Global Node :        102"));
    EXPECT_TRUE(testing::contains(L, "            13                     Global Node :        103"));
    EXPECT_TRUE(testing::contains(L, "            14   All Element Nodes Averaged"));
    EXPECT_EQ(L.size(), 6u + 3u); // two empty lines, title, two empty lines, head; three rows
    const I mlocnmas{0, 4, 0}, npso{1, 2, 3};
    const auto N = lines_of(
        [&] { PRIMTR(3, mlocnmas.data(), mnpex.data(), npso.data(), melex.data(), Listing::LPU, ierr); });
    EXPECT_TRUE(testing::contains(N, "           102          Element :         14"));
    EXPECT_EQ(ierr, 0);
}

// -- input loads --

TEST(EchoLoads, GravityListedAboveTheThreshold) {
    Model M;
    M.node(1, 0, 0, 0);
    const struct {
        double g;
        bool listed;
    } cases[] = {{1e-11, false}, {-2e-10, true}, {0.0, false}};
    for (const auto& c : cases) {
        M.gloadi = {0.0, 0.0, c.g};
        M.cloadi.assign(12, 0.0);
        M.mimpct.assign(6, 0);
        M.timpct.assign(14, 0.0);
        const auto L = lines_of([&] { print_input_loads(M.view(1), Listing::LPU); });
        EXPECT_EQ(!L.empty(), c.listed) << c.g;
        if (c.listed) {
            EXPECT_TRUE(testing::contains(L, "             1           0.000E+00  0.000E+00 -2.000E-10"));
        }
    }
}

TEST(EchoLoads, ShipImpactOrientationAndLoad) {
    const struct {
        double fz;
        const char* row;
    } cases[] = {
        {-5000.0, "   1       9      20      0  1.500E+06  8.00E-01  0.000 0.000-1.000  5.000E+03"},
        // no nodal load at the impacted node: no direction to print, zeros instead of 0/0
        {0.0, "   1       9      20      0  1.500E+06  8.00E-01  0.000 0.000 0.000  0.000E+00"},
    };
    for (const auto& c : cases) {
        Model M;
        M.node(10, 0, 0, 0);
        M.node(20, 5, 0, 0);
        M.mgesor = {1};
        M.mgetyp = {1};
        M.mexgeo = {1};
        M.tgepa.assign(20, 0.0);
        M.tgepa[9] = 2.0; // word 10: the section size the extent is measured in
        M.element(9, 15, {1, 2});
        M.gloadi.assign(3, 0.0);
        M.cloadi.assign(24, 0.0);
        M.cloadi[12 + 6 + 2] = c.fz;   // load case 1, node 2, FZ
        M.mimpct = {0, 0, 0, 1, 2, 0}; // load case 1: element 1, its second node, no ship
        M.timpct.assign(14, 0.0);
        M.timpct[7 + 1] = 0.4;   // extent factor
        M.timpct[7 + 3] = 1.5e6; // energy
        M.tempi.assign(6, 0.0);
        const auto L = lines_of([&] { print_input_loads(M.view(1), Listing::LPU); });
        EXPECT_TRUE(testing::contains(L, c.row)) << text_of(L);
    }
}

// -- load control and time histories --

TEST(EchoHistories, ExternalOrderAndSizeLimits) {
    const int mx = 2 + 2 * 10000; // room for 10000 points
    const I mexhst{3, 1, -1, -2};
    R timhst(4 * static_cast<std::size_t>(mx), 0.0);
    auto hist = [&](int j, int type, int n) {
        timhst[static_cast<std::size_t>(mx) * (j - 1)] = type;
        timhst[static_cast<std::size_t>(mx) * (j - 1) + 1] = n;
    };
    hist(1, 1, 9999);  // external 3
    hist(2, 1, 10000); // external 1
    hist(3, 1, 2);     // external -1
    hist(4, 1, 1);     // external -2
    int ierr = 0;
    const auto L = lines_of([&] { PRITHI(4, mx, mexhst.data(), timhst.data(), Listing::LPU, ierr); });
    EXPECT_EQ(ierr, 0);
    std::vector<std::string> heads;
    for (const auto& l : L)
        if (l.rfind("           ", 0) == 0 && l.size() == 31) heads.push_back(l);
    EXPECT_EQ(heads, (std::vector<std::string>{
                         "                    1     10000", "                    3      9999",
                         "                   -1         2", "                   -2         1"}));
    EXPECT_TRUE(has_block(L, "                 Time       Factor   \n\n"
                             "              ** Print is Skipped due to size **   "));
    // 9999 + 2 + 1 point rows
    int points = 0;
    for (const auto& l : L) points += l.size() == 35 && l.find("E+00") != std::string::npos;
    EXPECT_EQ(points, 9999 + 2 + 1);
}

TEST(EchoHistories, PointsBeyondTheHistoryRowAreNotRead) {
    // a stored count larger than the row: only the pairs (type 1) or values (type 6) the row holds
    const I mexhst{1, 2};
    const int mx = 8; // type 1: 3 pairs, type 6: 5 values
    R timhst = {1, 50, 0.0, 1.0, 1.0, 2.0, 2.0, 3.0, /**/ 6, 40, 0.5, 1, 2, 3, 4, 5};
    timhst.push_back(99.0); // what would be read past the second row
    int ierr = 0;
    const auto L = lines_of([&] { PRITHI(2, mx, mexhst.data(), timhst.data(), Listing::LPU, ierr); });
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(has_block(L, "              0.000E+00   1.000E+00\n"
                             "              1.000E+00   2.000E+00\n"
                             "              2.000E+00   3.000E+00\n\n"))
        << text_of(L);
    EXPECT_TRUE(has_block(L, "            1.0000E+00  2.0000E+00  3.0000E+00  4.0000E+00  5.0000E+00\n"
                             "' Last Time in current history :        2.000"))
        << text_of(L);
}

TEST(EchoHistories, ZeroExternalNumberIsAnError) {
    const I mexhst{0};
    const R timhst{1, 0};
    int ierr = 0;
    const auto L = lines_of([&] { PRITHI(1, 2, mexhst.data(), timhst.data(), Listing::LPU, ierr); });
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(testing::contains(L, "  *** ERROR IN PRITHI ***"));
}

TEST(EchoLoadControl, TimeStyleRowsAndMinimumStep) {
    R ctrloa(20, 0.0);
    for (int w = 0; w < 4; ++w) ctrloa[w] = w + 1;
    ctrloa[4] = 0.5;
    ctrloa[5] = 20;
    ctrloa[6] = 0.0; // minimum load step 0 prints 0.001
    for (int w = 0; w < 4; ++w) ctrloa[10 + w] = 0.25 * (w + 1);
    ctrloa[19] = 1; // dynamic
    const I loahst{1, 2}, mexhst{5, 7};
    int ierr = 0;
    const auto L =
        lines_of([&] { PRILCT(2, ctrloa.data(), loahst.data(), mexhst.data(), 1, Listing::LPU, ierr); });
    EXPECT_TRUE(testing::contains(
        L, "          Static      1.000    2.000    3.000    4.000   0.500      20   0.001"));
    EXPECT_TRUE(testing::contains(L, "          Dynamic     0.250    0.500    0.750    1.000"));
    EXPECT_TRUE(testing::contains(L, "              1            7"));
}

// -- analysis parameters --

TEST(EchoParameters, EigenvalueDataPage) {
    const struct {
        double e1, e20;
        const char* scaling; // "" when the page is suppressed
    } cases[] = {
        {-2.0, 0.0, ""},
        {-1.0, 0.0, "               Scaling factor for Mode:   Default "},
        {3.0, 0.5, "               Scaling factor for Mode:       0.500"},
    };
    for (const auto& c : cases) {
        R e(100, 0.0);
        e[0] = c.e1;
        e[2] = 2;
        e[19] = c.e20;
        int ierr = 0;
        const auto L = lines_of([&] { PRICZE(e.data(), Listing::LPU, ierr); });
        EXPECT_EQ(ierr, 0);
        if (*c.scaling == '\0') {
            EXPECT_TRUE(L.empty());
            continue;
        }
        EXPECT_TRUE(testing::contains(L, c.scaling)) << text_of(L);
        EXPECT_TRUE(
            testing::contains(L, "               Eigenvalue Algorithm   : Lanczos, (implem. by Quaxel) "));
    }
}

TEST(EchoParameters, TimeIntegrationLines) {
    int ierr = 0;
    const auto L = lines_of([&] { PRIDYN(2, 3, -0.1, 0.25, 0.6, 0.01, Listing::LPU, ierr); });
    EXPECT_EQ(L, (std::vector<std::string>{
                     "",
                     "               Predictor-Corrector time domain integr.,",
                     "               parameters: num. dissipation   alpha   = -1.00E-01",
                     "                                              beta    =  2.50E-01",
                     "                                              gamma   =  6.00E-01",
                     "               Rotational mass factor,        rotmas  =  1.00E-02",
                 }));
}

// -- loads to ground and global sums --

TEST(EchoGroundLoads, SumsAndCentresByHand) {
    // two loads of -10 and -30 at x = 0 and x = 4: centre x = (0 * 10 + 4 * 30) / 40 = 3
    const R load = {0, 0, -10, 0, 0, 0, 1, 2, -30, 0, 0, 0};
    const R xyz = {0, 1, 2, 4, 1, 2};
    double c[3], s[3];
    SumNodLoad(2, load.data(), xyz.data(), c, s);
    EXPECT_DOUBLE_EQ(s[0], 1.0);
    EXPECT_DOUBLE_EQ(s[1], 2.0);
    EXPECT_DOUBLE_EQ(s[2], -40.0);
    EXPECT_DOUBLE_EQ(c[0], 3.0);
    EXPECT_DOUBLE_EQ(c[1], 1.0);
    EXPECT_DOUBLE_EQ(c[2], 2.0);
    // horizontal loads only: no centre
    const R flat = {5, 0, 0, 0, 0, 0};
    SumNodLoad(1, flat.data(), xyz.data(), c, s);
    EXPECT_EQ(c[0], 0.0);
    EXPECT_DOUBLE_EQ(s[0], 5.0);
}

TEST(EchoGroundLoads, BeamTotalsWithEccentricEnds) {
    // a beam from (0,0,0) to (3,0,0) whose end 2 is offset by (0,4,0): length 5; loads -2 and -4 per
    // length give 5 * (-2 - 4) / 2 = -15 at the mid-point (1.5, 2, 0). The offset as the element data
    // generation leaves it: ex in word 8, ey in word 3, ez in word 4 of the skew matrix (-ey in word 7).
    const I meltyp{15, 9}, mpmnpc{1, 3, 7}, mnpc{1, 2, 1, 2, 1, 2}, melecc{0, 1, 0, 0, 0, 0};
    const R tcoord{0, 0, 0, 3, 0, 0};
    const R ecc{0, 0, 4, 0, 0, 0, -4, 0, 0};
    const R dload{0, 0, -2, 0, 0, -4, 9, 9, 9, 9, 9, 9};
    double c[3], s[3];
    int ierr = 0;
    SumElmLoad(2, 2, dload.data(), meltyp.data(), mpmnpc.data(), mnpc.data(), tcoord.data(), ecc.data(),
               melecc.data(), c, s, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(s[2], -15.0);
    EXPECT_DOUBLE_EQ(s[0], 0.0);
    EXPECT_DOUBLE_EQ(c[0], 1.5);
    EXPECT_DOUBLE_EQ(c[1], 2.0);
}

TEST(EchoGroundLoads, NineFlaggedNodesAndAHorizontalCase) {
    Model M;
    for (int n = 1; n <= 9; ++n) M.node(100 + n, n, 0, 0, {1, 1, 1, 1, 1, 1});
    M.cloadi.assign(6 * 9 * 3, 0.0);
    for (int n = 0; n < 9; ++n) M.cloadi[6 * 9 + 6 * n + 2] = -1.0; // load case 1: -1 on every node
    M.cloadi[2 * 6 * 9] = 7.0;                                      // load case 2: horizontal only
    M.dloadi.assign(0, 0.0);
    const EchoModel& m = M.view(2);
    I flags(9, 0);
    int ierr = 0;
    const auto L = lines_of([&] { print_ground_loads(m, flags.data(), Listing::LPU, ierr); });
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(has_block(L,
                          "Following Nodes have load to Ground Applied:\n"
                          "       101       102       103       104       105       106       107       108\n"
                          "       109"))
        << text_of(L);
    // load case 1: -9 at the mean x = 5; load case 2: 7 along x and no centre
    EXPECT_TRUE(testing::contains(
        L, "        1      0.000E+00  0.000E+00 -9.000E+00      5.000      0.000      0.000"));
    EXPECT_TRUE(testing::contains(L, "        2      7.000E+00  0.000E+00  0.000E+00"));
}

TEST(EchoGroundLoads, NothingSentToGroundWithoutLoadsOnSuppressedFreedoms) {
    Model M;
    M.node(1, 0, 0, 0, {1, 1, 0, 1, 1, 1});
    M.cloadi.assign(12, 0.0);
    M.cloadi[6 + 2] = -5.0; // z is free
    const EchoModel& m = M.view(1);
    I flags(1, 0);
    int ierr = 0;
    const auto L = lines_of([&] { print_ground_loads(m, flags.data(), Listing::LPU, ierr); });
    EXPECT_EQ(text_of(L).find("S E N T"), std::string::npos);
    EXPECT_EQ(flags[0], 0);
}

// -- the echo driver on a work space --

// The arrays the echo looks up at entry and those of the group print, one word each; the control
// blocks as a new static run of an empty model leaves them.
struct EchoWork : ::testing::Test {
    static bool real(const std::string& name) {
        for (const char* r : {"TBLADE", "WMILLDAT", "ELMCOEFF", "SPRFRC", "SPRDMP", "CTRLDATA", "WGHTDATA",
                              "TMAGDAT", "ACCFIELD", "OCCURS"})
            if (name == r) return true;
        return false;
    }
    testing::MainWork W;
    Listing out;
    std::string title[3] = {std::string(72, ' '), std::string(72, ' '), std::string(72, ' ')};
    std::int32_t idnocc[1000] = {};
    void SetUp() override {
        int ierr = 0, pos = 0;
        for (const char* name :
             {"MELMOD",   "MELGROUT", "MJNTFORM", "MELTRANS", "MLOCNMAS", "MPTBLADE", "MPMBLADE",
              "MBLADE",   "TBLADE",   "WMILLDAT", "ELMCOEFF", "SPRFRC",   "SPRDMP",   "CTRLDATA",
              "WGHTDATA", "MPMAGDAT", "TMAGDAT",  "MEXMAG",   "MACCF_LC", "ACCFIELD", "OCCURS",
              "MPMGRP",   "MMGRUP",   "ICGRUP",   "ICEGR",    "MPGNOD",   "MMGNOD",   "MPMEGR",
              "MEGR",     "MEXMAT",   "MNPEX",    "MELEX",    "MEXGEO",   "MNKEEP"})
            ARBOOK(W.IW(), name, pos, 1, "STRU", real(name) ? "RE" : "IN", Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0);
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        SIZCTL.IPRIN1 = 0;
    }
    void TearDown() override {
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
    }
    int echo() {
        int ierr = -99;
        PRIINP(W.IW(), W.RW(), Listing::LPU, 3, 0, 0, title, idnocc, ierr);
        return ierr;
    }
    void eigenpar(double e1) {
        int ierr = 0, pos = 0;
        ARBOOK(W.IW(), "EIGENPAR", pos, 100, "STRU", "RE", Listing::LPU, ierr);
        auto e = ar_ref<double>(W.IW(), W.RW(), "EIGENPAR");
        e(1) = e1;
        e(3) = 1;
    }
};

TEST_F(EchoWork, SucceedsWithZeroAndPrintsTheParametersPage) {
    EXPECT_EQ(echo(), 0);
    const auto L = out.lines();
    ASSERT_GE(L.size(), 4u);
    EXPECT_EQ(L[0], "1");
    EXPECT_EQ(L[3], "      ======   A N A L Y S I S    P A R A M E T E R S   ======");
    EXPECT_TRUE(testing::contains(L, "               Number of input lines read             =     3"));
}

TEST_F(EchoWork, StaticRunPrintsNoDynamicPagesWhateverTheEigenvalueData) {
    eigenpar(10.0);
    EXPECT_EQ(echo(), 0);
    EXPECT_FALSE(out.has("E I G E N V A L U E"));
    EXPECT_FALSE(out.has("num. dissipation"));
    SIZCTL.IDYNSW = 1;
    EXPECT_EQ(echo(), 0);
    EXPECT_TRUE(out.has("E I G E N V A L U E"));
    EXPECT_TRUE(out.has("num. dissipation"));
}

TEST_F(EchoWork, EchoEndedAtTheEigenvaluePageIsNoSuccess) {
    // a dynamic run without its eigenvalue parameters: the echo ends after the failed look-up and
    // says so (it returned 0, so the run went on as if everything had been printed)
    SIZCTL.IDYNSW = 1;
    EXPECT_GT(echo(), 0);
    EXPECT_FALSE(out.has("L O A D    C O N T R O L"));
}

TEST_F(EchoWork, FailedLookUpEndsTheEchoBeforeAnyLine) {
    int ierr = 0;
    ARFREE(W.IW(), "OCCURS", "CLEAN", Listing::LPU, ierr);
    EXPECT_GT(echo(), 0);
    EXPECT_FALSE(out.has("A N A L Y S I S"));
}

TEST_F(EchoWork, FailedGroupPageIsCountedPositive) {
    int ierr = 0;
    ARFREE(W.IW(), "MNKEEP", "CLEAN", Listing::LPU, ierr);
    EXPECT_EQ(echo(), 1);
    EXPECT_TRUE(out.has(" * ERROR   IN ROUTINE Pri_Grup00 *"));
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

TEST_F(EchoWork, DampingOfADynamicRunIsTheLargerOfTheTwoInputs) {
    eigenpar(1.0);
    SIZCTL.IDYNSW = 1;
    SIZCTL.IPRIN1 = 1;
    SIZCTL.C0ALF1 = 0.02; // control input
    int ierr = 0;
    PTTSTR(W.mstru, "C0Alfa1", 0.05, Listing::LPU, ierr);
    PTTSTR(W.mstru, "C0Alfa2", 0.001, Listing::LPU, ierr);
    EXPECT_EQ(echo(), 0);
    EXPECT_TRUE(testing::contains(out.lines(), "               5.000E-02  1.000E-03")) << out.text();
}

// The weight, magnet, field and occurrence pages never stop the echo, but their errors are
// returned: a weight package at a node that does not exist is counted, and the acceleration field
// page after it is still printed.
TEST_F(EchoWork, LaterPageErrorsAreReturnedWithoutStoppingTheEcho) {
    int ierr = 0, pos = 0;
    ARFREE(W.IW(), "WGHTDATA", "CLEAN", Listing::LPU, ierr);
    ARBOOK(W.IW(), "WGHTDATA", pos, 10, "STRU", "RE", Listing::LPU, ierr);
    PTSTRU(W.mstru, "nWghPack", 1, Listing::LPU, ierr);
    PTSTRU(W.mstru, "MxWghtPr", 10, Listing::LPU, ierr);
    PTSTRU(W.mstru, "nAccFld", 1, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    auto w = ar_ref<double>(W.IW(), W.RW(), "WGHTDATA");
    w(1) = 1, w(2) = 5, w(3) = 10, w(4) = 100;
    SIZCTL.IPRIN1 = 1;
    EXPECT_EQ(echo(), 1);
    EXPECT_TRUE(out.has("    WGHTDATA: node index out of range           :           5")) << out.text();
    EXPECT_TRUE(out.has("     ----      A C C       F I E L D                    -----")) << out.text();
}

// The wind loads read the wind mill's nodes as internal numbers: a new analysis converts them at
// every print level (the page was not called at level 0, so the loads read an external number);
// a restart, whose record was stored converted, leaves them as they are.
TEST_F(EchoWork, WindMillNodesAreCheckedInEveryNewAnalysisOnly) {
    int ierr = 0, pos = 0;
    ARFREE(W.IW(), "WMILLDAT", "CLEAN", Listing::LPU, ierr);
    ARBOOK(W.IW(), "WMILLDAT", pos, 24, "STRU", "RE", Listing::LPU, ierr);
    for (const char* name : {"NPSO", "NBOUN", "MNELNP", "MXAFNP", "TCOORD"})
        ARBOOK(W.IW(), name, pos, 6, "STRU", std::string(name) == "TCOORD" ? "RE" : "IN", Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    PTSTRU(W.mstru, "MxMillPr", 24, Listing::LPU, ierr);
    ar_ref<std::int32_t>(W.IW(), W.RW(), "MNPEX")(1) = 55;
    ar_ref<std::int32_t>(W.IW(), W.RW(), "NPSO")(1) = 1;
    SIZCTL.NNP = 1;
    const struct {
        int restart;
        double hub;    // external hub node on input
        double stored; // word 13 after the echo
        int errors;    // echo's count
    } cases[] = {{0, 55, 55, 0}, {1, 55, 55, 0}, {1, 77, 77, 0}, {0, 77, 77, 1}};
    for (const auto& c : cases) {
        auto mill = ar_ref<double>(W.IW(), W.RW(), "WMILLDAT");
        mill(1) = 1.0;
        mill(13) = c.hub;
        SIZCTL.IRESTA = c.restart;
        EXPECT_EQ(echo(), c.errors) << c.restart << " " << c.hub;
        EXPECT_EQ(ar_ref<double>(W.IW(), W.RW(), "WMILLDAT")(13), c.stored) << c.restart << " " << c.hub;
    }
    EXPECT_TRUE(out.has("    WMILLDAT: wind-mill node does not exist     :          77")) << out.text();
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

// The echo driver's two halves of the wave and wind pages: the set-up runs in every new analysis
// whatever the print level, and never on a restart (whose records were stored after it); the lines
// come with print level 1. (The wind codes stayed as they were at print level 0, and a restart
// spooled a spectral sea a second time.)
struct EchoSetUp : EchoWork {
    void SetUp() override {
        EchoWork::SetUp();
        SIZCTL.NLDCS = 1;
        int ierr = 0, pos = 0;
        for (const char* name : {"GLOADI", "CLOADI", "DLOADI", "TEMPI"})
            ARBOOK(W.IW(), name, pos, 100, "STRU", "RE", Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0);
    }
    template <class T> void put(const char* name, const char* type, const std::vector<T>& v) {
        int ierr = 0, pos = 0;
        ARBOOK(W.IW(), name, pos, static_cast<int>(v.size()), "STRU", type, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0);
        std::copy(v.begin(), v.end(), ar_ref<T>(W.IW(), W.RW(), name).data());
    }
    void named(const char* name, int v) {
        int ierr = 0;
        PTSTRU(W.mstru, name, v, Listing::LPU, ierr);
    }
};

TEST_F(EchoSetUp, WindProfileCodeIsSettledInEveryNewAnalysisOnly) {
    // one NWP wind field (code -21) in load case 1
    put<std::int32_t>("MPMPWILO", "IN", {1, 2});
    put<std::int32_t>("MPWILO", "IN", {1, 18});
    put<double>("WILOPR", "RE", {21, -21, 10, 0, 0, 0, 0, 1.225, 0.14, 17, 10, 0, 0, 0, 0, 0, 0});
    const struct {
        int level, restart;
        double stored;
        bool printed;
    } cases[] = {{0, 0, -2, false}, {1, 0, -2, true}, {0, 1, -21, false}, {1, 1, -21, true}};
    for (const auto& c : cases) {
        SIZCTL.IPRIN1 = c.level;
        SIZCTL.IRESTA = c.restart;
        ar_ref<double>(W.IW(), W.RW(), "WILOPR")(2) = -21;
        const auto before = out.lines().size();
        EXPECT_EQ(echo(), 0) << c.level << " " << c.restart;
        const auto L = out.lines();
        EXPECT_EQ(ar_ref<double>(W.IW(), W.RW(), "WILOPR")(2), c.stored) << c.level << " " << c.restart;
        EXPECT_EQ(testing::contains(std::vector<std::string>(L.begin() + static_cast<long>(before), L.end()),
                                    " Wind Field Type       : NWP           "),
                  c.printed)
            << c.level << " " << c.restart;
    }
}

TEST_F(EchoSetUp, SpoolSearchRunsAtPrintLevelZeroInANewAnalysisOnly) {
    // a spectral sea of one component, 1 m sin(w t) with T 12 s, in load case 1 and a search for its
    // largest crest (t = 3 s within 12 s, steps of 0.5 s): a search that runs spools the component by
    // 3 s, its phase becoming -w 3 = -pi/2
    put<std::int32_t>("MPMPWL", "IN", {1, 2});
    put<std::int32_t>("MPWALO", "IN", {1, 23});
    const double w = 2.0 * std::acos(-1.0) / 12.0;
    put<double>("WALOPR", "RE", {8, 5, 12, 0, 0, 0, 100, 0, 42015, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, w, 0, 0});
    named("iSpoolCr", 3);
    named("iSpoolOr", 1);
    int e = 0;
    PTTSTR(W.mstru, "SpooldT", 0.5, Listing::LPU, e);
    PTTSTR(W.mstru, "SpoolET", 12.0, Listing::LPU, e);
    for (const int restart : {1, 0}) {
        SIZCTL.IRESTA = restart;
        const int ierr = echo();
        EXPECT_EQ(ierr, 0) << out.text();
        EXPECT_NEAR(ar_ref<double>(W.IW(), W.RW(), "WALOPR").data()[20], restart == 0 ? -w * 3.0 : 0.0, 1e-12)
            << restart;
    }
}

} // namespace
} // namespace zerin
