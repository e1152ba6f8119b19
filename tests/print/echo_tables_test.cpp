// More pages of the input echo on hand-filled arrays: imperfections and hinge restrictions,
// equation numbering and connectivity, material tables, load control, loads per load case, masses
// and damping and the parameter lines that depend on switches.
#include "common/control_blocks.hpp"
#include "echo_test_model.hpp"
#include "print/analysis_parameters.hpp"
#include "print/equation_print.hpp"
#include "print/hinge_print.hpp"
#include "print/load_control_print.hpp"
#include "print/load_print.hpp"
#include "print/material_print.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zerin {
namespace {

using namespace echo_test;

// Counts lines, not occurrences: a line that holds the part twice adds one. The match is by
// substring, so a part needs enough leading blanks or letters not to turn up inside some other
// line.
int count_with(const std::vector<std::string>& L, const std::string& part) {
    return static_cast<int>(std::count_if(
        L.begin(), L.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// -- imperfections and plastic hinge restrictions --

TEST(EchoHinges, NodesListedWhenTheirHingeCountDiffersFromTheExpectedOne) {
    // node 101 free to rotate, node 102 with its three rotations fixed; both with 3 elements and NAF 3
    const struct {
        int transition; // 0: elasto-plastic transition performed
        std::vector<std::string> rows;
    } cases[] = {
        {0, {}}, {1, {"      101       3"}}, // expected 3 - 1 = 2; the fixed node keeps 3
    };
    // With the transition switch at 0 both nodes agree with the expected count of 3 and nothing is
    // printed. With 1 the free node 101 is expected to have 2, so its 3 differs and is listed,
    // while node 102 still expects 3.
    for (const auto& c : cases) {
        // The model is built anew in each pass, because node() appends and would otherwise leave
        // four nodes in the second case.
        Model M;
        M.node(101, 0, 0, 0, {0, 0, 0, 0, 0, 0});
        M.node(102, 1, 0, 0, {0, 0, 0, 1, 1, 1});
        // Both arrays are filled by hand, one word per node in the order of the node() calls,
        // since the model has no elements to count.
        M.mnelnp = {3, 3};
        M.mxafnp = {3, 3};
        EchoModel m = M.view();
        // view() does not set the switch, so it goes into the copy of the view. The copy still
        // points to the arrays of M.
        m.ISURF1 = c.transition;
        const auto L = lines_of([&] { print_hinge_restrictions(m, Listing::LPU); });
        // An empty row list means that not even the title may appear. The branch also has to leave
        // the pass here, as the checks below use c.rows[0] and L.back(), which do not exist for
        // empty vectors.
        if (c.rows.empty()) {
            EXPECT_TRUE(L.empty()) << text_of(L);
            continue;
        }
        EXPECT_EQ(count_with(L, "P L A S T I C   H I N G E"), 1);
        EXPECT_TRUE(has_block(L, "       NP     NAF\n\n" + c.rows[0])) << text_of(L);
        // The last line being the expected row shows that node 102 adds nothing after node 101.
        EXPECT_EQ(L.back(), c.rows.back());
    }
}

// Both elements carry data worth listing, but only element 7 lies within the first NBEAM elements.
// What is left out therefore depends on the position of the element and not on its values being
// zero.
TEST(EchoHinges, ElementsBeyondTheFirstFamiliesAreNeverListed) {
    Model M;
    M.node(1, 0, 0, 0);
    M.node(2, 1, 0, 0);
    M.element(7, 15, {1, 2});
    M.element(8, 20, {1, 2});
    M.mnelnp = {2, 2};
    M.mxafnp = {2, 2};
    // Three words per element: 1, 0 and 2 for element 7, which its row shows after the element
    // number, and 3, 3 and 3 for element 8, which must not appear.
    M.melhin = {1, 0, 2, 3, 3, 3};
    // One imperfection group with external number 5, type 2 and the five parameters set below.
    M.meximp = {5};
    M.mimpty = {2};
    M.timper = {1.5, 0.001, 0, 0, 0.25};
    // Element 7 refers to no group and element 8 to group 1, so the group is used only by the
    // element that NBEAM shuts out.
    M.melimp = {0, 1};
    EchoModel m = M.view();
    // This has to follow view(), which sets NBEAM to the number of elements, here 2.
    m.NBEAM = 1; // the shell property element is not among the first families
    const auto H = lines_of([&] { print_hinge_restrictions(m, Listing::LPU); });
    EXPECT_EQ(H.back(), "        7       1       0       2");
    EXPECT_EQ(count_with(H, "        8"), 0);
    // an imperfection group that only the excluded element refers to: both titles, no element row
    const auto P = lines_of([&] { print_imperfections(m, Listing::LPU); });
    // The group itself is printed with its external number, type and all five parameters, whether
    // or not a listed element uses it.
    EXPECT_TRUE(
        testing::contains(P, "         5        2    1.500000  0.001000  0.000000  0.000000  0.250000"))
        << text_of(P);
    EXPECT_EQ(count_with(P, "I M E R F E C T I O N S"), 1);
    EXPECT_EQ(P.back(), "");
    // The second head and then an empty line close the page, which proves that no element row
    // follows the head.
    EXPECT_EQ(P[P.size() - 2], "                         number     group ");
}

// -- equation numbering and connectivity --

TEST(EchoEquations, ConstraintRowsConnectivityLinesAndLocationVectors) {
    Model M;
    M.node(101, 0, 0, 0);
    M.node(102, 1, 0, 0);
    M.element(1, 15, {1, 2});
    // Six equation numbers per node: node 101 has none, and node 102 has the equations 1 to 6.
    M.meqn = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    // One dependency takes eight words, from which view() works out NLDP = 8 / 8 = 1.
    M.mtceq = {2, 1, 1, 1, 1, 0, 0, 0}; // three coupled degrees of freedom: three equations
    // Starts of each equation's terms in mmceq, counted from 1, with one closing entry. The third
    // equation runs from word 5 to word 6 and so has the single pair 9 and 3, which is the pair
    // expected in its row.
    M.mpmceq = {1, 3, 5, 7};
    M.mmceq = {7, 1, 8, 2, 9, 3};
    M.mnelnp = {20, 1};
    M.mxafnp = {0, 1};
    // Room for two nodes of MXELNP = 20 words each, so the elements of node 102 begin at index 20.
    // A smaller array would be read past its end.
    M.melnp.assign(40, 0);
    for (int j = 0; j < 20; ++j) M.melnp[j] = 1; // node 101 joins element 1 twenty times
    M.melnp[20] = 1;
    EchoModel m = M.view();
    // view() leaves this row length alone, so the test must set it to match the layout of melnp.
    m.MXELNP = 20;
    const auto C = lines_of([&] { print_constraint_equations(m, Listing::LPU); });
    EXPECT_EQ(count_with(C, "       102           1"), 3) << text_of(C);
    EXPECT_TRUE(testing::contains(C, "       102           1        9     3"));
    const auto N = lines_of([&] { print_connectivity(m, Listing::LPU); });
    // A line holds nine elements, so the twenty of node 101 need 9 + 9 + 2. The further lines have
    // blanks in place of the node's own columns.
    EXPECT_TRUE(has_block(
        N, "      101    1    0         1       1       1       1       1       1       1       1       1\n"
           "                            1       1       1       1       1       1       1       1       1\n"
           "                            1       1\n"
           "      102    2    1         1"))
        << text_of(N);
    const auto V = lines_of([&] { print_location_vectors(m, 6, Listing::LPU); });
    // The element's vector has one line per node: six zeros for node 101, then 1 to 6 for node
    // 102.
    EXPECT_TRUE(has_block(V, "        1    1       0     0     0     0     0     0\n"
                             "                     1     2     3     4     5     6"))
        << text_of(V);
    EXPECT_TRUE(testing::contains(V, "     NUMBER OF EQUATIONS   =     6"));
}

// -- materials --

TEST(EchoMaterials, TablesByMaterialType) {
    Model M;
    M.mexmat = {11, 12, 13, 14};
    M.masort = {1, 2, 3, 4};
    M.matyp = {2, 5, 3, 2};
    // Forty words for each of four materials, so material n starts at index 40 * (n - 1). MXMAPR
    // below must give the same length.
    M.tmapa.assign(4 * 40, 0.0);
    M.tmapa[0] = 1; // a curve material of code 1: in neither curve list
    // The words 1 to 36 show the storage order of the 6 by 6 matrix. It is stored column by
    // column, so the first printed row takes words 1, 7, 13, 19, 25 and 31, and the last row ends
    // with word 36.
    for (int w = 0; w < 36; ++w) M.tmapa[40 + w] = w + 1;
    // 11 refers to material 1 in its second reference, the other five 0
    M.tmapa[80 + 1] = 1;
    // Word 1 is the curve code and word 8 the number of points. The pairs start at word 9: 100
    // with 0.01, then 150 with 0.05.
    M.tmapa[120] = 4; // elasto-plastic, two points
    M.tmapa[120 + 7] = 2;
    M.tmapa[120 + 8] = 100, M.tmapa[120 + 9] = 0.01, M.tmapa[120 + 10] = 150, M.tmapa[120 + 11] = 0.05;
    EchoModel m = M.view();
    m.MXMAPR = 40;
    m.MXHAPR = 24;
    int ierr = 0;
    const auto L = lines_of([&] { print_materials(m, 0, 0, Listing::LPU, ierr); });
    // The curve code 1 that belongs to neither list is passed over and does not count as an error.
    EXPECT_EQ(ierr, 0);
    // the material and hardening titles without any material of type 1
    EXPECT_EQ(count_with(L, "M A T E R I A L    P A R A M E T E R S"), 1);
    EXPECT_EQ(count_with(L, "H A R D E N I N G"), 1);
    EXPECT_TRUE(has_block(L,
                          "      12   5    1.000E+00  7.000E+00  1.300E+01  1.900E+01  2.500E+01  3.100E+01\n"
                          "                2.000E+00  8.000E+00  1.400E+01  2.000E+01  2.600E+01  3.200E+01"))
        << text_of(L);
    EXPECT_TRUE(has_block(L,
                          "                6.000E+00  1.200E+01  1.800E+01  2.400E+01  3.000E+01  3.600E+01\n"
                          "              "));
    // The reference is stored as the internal number 1 and printed as the external number 11.
    // Empty references stay 0 and are not looked up.
    EXPECT_TRUE(testing::contains(
        L, "       13   3         0         11          0          0          0          0"));
    // Material 11 has the unlisted code 1, so only material 14 brings a curve heading, and that is
    // the elasto-plastic one.
    EXPECT_EQ(count_with(L, "HYPERELASTIC"), 0);
    EXPECT_EQ(count_with(L, "ELASTO-PLASTIC"), 1);
    EXPECT_TRUE(has_block(L, "       14   2          2\n"
                             "     force/moment    displ./rotation \n"
                             "       1.000E+02         1.000E-02\n"
                             "       1.500E+02         5.000E-02"));
}

TEST(EchoMaterials, HardeningOddWordsAndPairProducts) {
    Model M;
    M.mexmat = {3};
    M.masort = {1};
    M.matyp = {1};
    M.tmapa.assign(10, 0.0);
    // The 24 words are twelve pairs. All pairs but the first and the last stay zero, so a wrong
    // step or a swapped word would show at once.
    M.thapa.assign(24, 0.0);
    M.thapa[0] = 2.0, M.thapa[1] = 3.0;   // C1 = 2, A1 = 3 * 2
    M.thapa[22] = 5.0, M.thapa[23] = 0.5; // C12 = 5, A12 = 0.5 * 5
    EchoModel m = M.view();
    m.MXMAPR = 10;
    m.MXHAPR = 24;
    int ierr = 0;
    const auto L = lines_of([&] { print_materials(m, 0, 0, Listing::LPU, ierr); });
    // The twelve odd words come first, six to a line, and then the twelve products. The last pair
    // therefore ends the second line with 5 and the fourth with 0.5 * 5 = 2.5. The newline that
    // closes the block also asks for an empty line after the table.
    EXPECT_TRUE(has_block(L, "       3   1    2.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00\n"
                             "                0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  5.00E+00\n"
                             "                6.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00\n"
                             "                0.00E+00  0.00E+00  0.00E+00  0.00E+00  0.00E+00  2.50E+00\n"))
        << text_of(L);
}

TEST(EchoMaterials, LumpedMassesAndDamping) {
    // npso is turned round on purpose: taking the mass node 2 through it would lead to node 101.
    // The expected row pairs number 102 with the second six words of tnmass.
    const I mpmass{2}, npso{2, 1}, mnpex{101, 102};
    const R tnmass{0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    int ierr = 0;
    const auto L = lines_of([&] {
        // The two calls differ only in the number of masses, 1 and then 0. The single title
        // counted below shows that a count of zero prints no page.
        PRILMS(0, 2, 1, mpmass.data(), npso.data(), mnpex.data(), tnmass.data(), Listing::LPU, ierr);
        PRILMS(0, 2, 0, mpmass.data(), npso.data(), mnpex.data(), tnmass.data(), Listing::LPU, ierr);
        PRIDMP(0.05, 0.0, Listing::LPU, ierr);
    });
    EXPECT_EQ(count_with(L, "L U M P E D"), 1);
    EXPECT_EQ(count_with(L, "      101"), 0);
    EXPECT_TRUE(testing::contains(
        L, "      102      1.000E+00  2.000E+00  3.000E+00  4.000E+00  5.000E+00  6.000E+00"));
    // A damping factor of zero is still printed beside the other one.
    EXPECT_EQ(L.back(), "               5.000E-02  0.000E+00");
}

// -- load control --

TEST(EchoLoadControl, CombinationStyleCombinationsAndControlNodes) {
    const I mloadi{0, 5};
    const R mloadr{1, 1, 0.1, 0, 0};
    const auto C = lines_of([&] { print_load_control(1, mloadi.data(), mloadr.data(), Listing::LPU); });
    EXPECT_EQ(C.size(), 9u); // title and heads, no row
    // Four words per combination. The second holds only zeros and gets no row, yet the third keeps
    // its number 3.
    const I mcomb{1, 0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0};
    const auto K = lines_of([&] { print_load_combinations(3, mcomb.data(), Listing::LPU); });
    EXPECT_EQ(std::vector<std::string>(K.end() - 2, K.end()),
              (std::vector<std::string>{"                 1            1        0        0",
                                        "                 3            2        3        0"}));
    // Two words per control node, the node and its direction: node 2 is printed as 102 and
    // direction 3 as Z. The second record is zero and adds no row after that.
    const I mcnodi{2, 3, 0, 0}, mnpex{101, 102};
    const R mcnodr{0.5, 0.0};
    const auto D = lines_of(
        [&] { print_displacement_control(2, mcnodi.data(), mcnodr.data(), mnpex.data(), Listing::LPU); });
    EXPECT_EQ(D.back(), "                  102            Z        0.500000");
}

TEST(EchoLoadControl, TypeSixHistoryWithOneValuePrintsItsHeadOnly) {
    const I mexhst{4};
    // The history has type 6 and a count of 1, so 0.25 goes on the head line and 9.0 lies beyond
    // the counted values. A row for it would become the last line and fail the check.
    const R timhst{6, 1, 0.25, 9.0, 0, 0};
    int ierr = 0;
    const auto L = lines_of([&] { PRITHI(1, 6, mexhst.data(), timhst.data(), Listing::LPU, ierr); });
    EXPECT_EQ(L.back(), "                    4         1      0.25000");
}

// -- loads per load case --

TEST(EchoLoads, OneTitleAndAHeadPerLoadCase) {
    Model M;
    M.node(1, 0, 0, 0);
    M.node(2, 1, 0, 0);
    M.element(5, 15, {1, 2});
    M.element(6, 18, {2});
    M.gloadi.assign(6, 0.0);
    // Each load array holds a block for case 0 before those of cases 1 and 2, hence the factor 3.
    // With 12 words per block, node 2 of case 2 starts at 24 + 6.
    M.cloadi.assign(12 * 3, 0.0);
    M.cloadi[12 + 0] = 1.0;     // case 1: FX at node 1
    // A moment with no force beside it must be enough to have the node listed.
    M.cloadi[24 + 6 + 5] = 2.0; // case 2: a moment alone at node 2
    M.mimpct.assign(9, 0);
    M.timpct.assign(21, 0.0);
    M.tempi.assign(6 * 3, 0.0);
    M.tempi[6 + 3] = 7.0;   // case 1: temperature on the spring: not listed
    M.tempi[12 + 0] = -4.0; // case 2: on the beam
    M.dloadi.assign(12 * 3, 0.0);
    M.dloadi[12 + 6 + 2] = -1.0; // case 1: load on the spring: not listed
    // No field needs changing here, so a reference to the view inside M will do instead of a copy.
    const EchoModel& m = M.view(2);
    const auto L = lines_of([&] { print_input_loads(m, Listing::LPU); });
    EXPECT_EQ(count_with(L, "C O N C E N T R A T E D"), 1);
    // The title comes once but the head once for each of the two load cases that have nodal loads.
    EXPECT_EQ(count_with(L, " LDCS     NP"), 2);
    EXPECT_TRUE(testing::contains(
        L, "   2       2  0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.000E+00  2.000E+00"));
    EXPECT_EQ(count_with(L, "T E M P E R A T U R E"), 1);
    EXPECT_TRUE(testing::contains(L, "             2       5  -4.000E+00  0.000E+00  0.000E+00"));
    EXPECT_EQ(count_with(L, "7.000E+00"), 0);
    const auto D = lines_of([&] { print_distributed_loads(m, Listing::LPU); });
    // The only distributed load sits on the spring, so the page is dropped as a whole, with no
    // title left standing.
    EXPECT_TRUE(D.empty());
}

// -- analysis parameters --

TEST(EchoParameters, SwitchDependentLines) {
    const struct {
        int shape, restart, itmax;
        std::vector<std::string> present, absent;
    } cases[] = {
        {0, 0, 0, {}, {"shape function", "Analysis restart", "Max number of iterations"}},
        {3,
         1,
         5,
         {"               3.degree polynomial shape function      ",
          "               Analysis restart from load combination =   3",
          "                                  at step number      =  12",
          "               Max number of iterations               =   5"},
         {}},
    };
    for (const auto& c : cases) {
        // SIZCTL is shared by the whole program, so it is cleared before each case and no switch
        // of the case before stays on.
        SIZCTL = SizCtl{};
        SIZCTL.ISHAPE = c.shape;
        SIZCTL.IRESTA = c.restart;
        SIZCTL.ITMAX = c.itmax;
        const std::string title[3] = {"A", "B", "C"};
        // Combination 3 and step 12 are passed in both cases, but they are printed only when the
        // restart switch is on.
        const auto L = lines_of([&] { print_analysis_parameters(10, 3, 12, title, 0, Listing::LPU); });
        for (const auto& p : c.present) EXPECT_TRUE(testing::contains(L, p)) << p;
        for (const auto& a : c.absent) EXPECT_EQ(count_with(L, a), 0) << a;
        // The title is filled up with blanks to 72 characters, so that "A" is followed by 71 of
        // them.
        EXPECT_TRUE(testing::contains(L, "        A" + std::string(71, ' ')));
    }
    // Cleared again so that later tests in the same program do not meet the switches set here.
    SIZCTL = SizCtl{};
}

} // namespace
} // namespace zerin
