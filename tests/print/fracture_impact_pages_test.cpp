// The user fracture, external pressure, dynamic impact and prescribed node pages on hand-filled
// arrays: the exact lines, the header chosen by the first impact row, and the faults of stored
// data that would send a page outside its arrays.
#include "print/fracture_impact_pages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "echo_test_model.hpp"

namespace zerin {
namespace {

using namespace echo_test;
using V = std::vector<std::string>;

// An expected element list line is these 30 blanks followed by the external numbers, each
// right-aligned in 10 columns, so the first number ends in column 40.
const std::string k30(30, ' ');

// -- user-defined fracture --

TEST(UserFracturePage, CriteriaParametersAndElementLists) {
    // Records hold internal element numbers and the page prints external ones, so internal 1, 2
    // and 3 appear as 103, 105 and 107. Index 4 in the last case has no entry here.
    const I melex{103, 105, 107};
    // Words per record. The first two hold the element count or number and the criterion code, so
    // at most six are left. A count of 7 can never fit, which is what the case with -7 relies on.
    const int L = 8;
    struct Case {
        const char* what;
        R record;
        V lines;
        int ierr;
    } cases[] = {
        {"code 2: two elements from word 5",
         {-2, 2, 1, 0.5, 1, 2, 0, 0},
         {" Fracture Criteria:  LoadComb/Level", " Load Case        :        1",
          " Load Level       :    0.500", " For following element(s):", k30 + "       103       105"},
         0},
        {"m >= 0: its own element only",
         {3, 1, 2.5, 0, 1, 2, 0, 0},
         {" Fracture Criteria:  Time          ", " Actual Time      :    2.500",
          " For following element(s):", k30 + "       107"},
         0},
        {"unknown code: no parameter line",
         {1, 9, 7, 7, 0, 0, 0, 0},
         {" Fracture Criteria:  UnKnown       ", " For following element(s):", k30 + "       103"},
         0},
        {"code 6: list from word 4, threshold in 1PE12.4",
         {-1, 6, 1500, 3, 0, 0, 0, 0},
         {" Fracture Criteria:  Axial Force   ", " Force  Threshold :  1.5000E+03",
          " For following element(s):", k30 + "       107"},
         0},
        {"code 5: load case and step as integers",
         {-1, 5, 2, 7, 2, 0, 0, 0},
         {" Fracture Criteria:  LoadComb/Step ", " Load Case        :        2",
          " Load Step        :        7", " For following element(s):", k30 + "       105"},
         0},
        {"a list beyond the record",
         {-7, 1, 1, 1, 1, 1, 1, 1},
         {"", "  *** ERROR IN PRIUFR ***",
          "    USERFRAC: element list beyond the record, elements :           7"},
         -1},
        {"an element index beyond the model",
         {4, 0, 0, 0, 0, 0, 0, 0},
         {"", "  *** ERROR IN PRIUFR ***", "    USERFRAC: element index out of range         :           4"},
         -1},
    };
    // A negative first word is minus the length of an element list, whose start depends on the
    // code. With {-2, 2, 1, 0.5, 1, 2, 0, 0} the words 5 and 6 are 1 and 2, giving 103 and 105.
    for (const Case& c : cases) {
        // Starts at zero for each case, so the -1 left by a faulty record cannot leak into the
        // next one.
        int ierr = 0;
        const auto out =
            lines_of([&] { PRIUFR(1, 3, melex.data(), c.record.data(), L, Listing::LPU, ierr); });
        // The whole output is compared, so the two faulty records must give the error block alone,
        // with no criteria line printed before it.
        EXPECT_EQ(out, c.lines) << c.what;
        EXPECT_EQ(ierr, c.ierr) << c.what;
    }
}

TEST(UserFracturePage, SixElementsTakeTwoLinesAndASingleRecordAfterAListPrintsItsOwn) {
    const I melex{1, 2, 3, 4, 5, 6};
    // Nine words per record. Code 0 has its list from word 4, so six elements end exactly at word
    // 9, the longest list that still fits. The second record starts at offset 9 and names element
    // 2 directly.
    const R records{-6, 0, 0, 1, 2, 3, 4, 5, 6, //
                    2,  0, 0, 0, 0, 0, 0, 0, 0};
    int ierr = 0;
    const auto out = lines_of([&] { PRIUFR(2, 6, melex.data(), records.data(), 9, Listing::LPU, ierr); });
    EXPECT_EQ(out,
              (V{" Fracture Criteria:  JustCut       ", " For following element(s):",
                 k30 + "         1         2         3         4         5", k30 + "         6",
                 " Fracture Criteria:  JustCut       ", " For following element(s):", k30 + "         2"}));
    EXPECT_EQ(ierr, 0);
}

// -- external pressure --

TEST(ExternalPressurePage, EitherSignPrintsInExternalOrderNonePrintsNothing) {
    // The second array gives the internal numbers in ascending external order: 3 (99), 1 (100), 2
    // (101). That is why 99 comes before 101 in the expected rows although its element is stored
    // last.
    const I melex{100, 101, 99}, melso{3, 1, 2};
    // Three elements of 16 words each, so element 2 starts at offset 16 and element 3 at offset
    // 32. The printed pressure is the mean of words 15 and 16, for example (0.4 + 0.6) / 2 = 0.5.
    R relpa(48, 0.0);
    relpa[16 + 14] = 0.4, relpa[16 + 15] = 0.6; // element 2: mean 0.5
    relpa[32 + 14] = 0.2, relpa[32 + 15] = 0.3; // element 3: mean 0.25
    struct Case {
        I melprs;
        V rows;
    } cases[] = {
        {{0, 0, 0}, {}},
        {{0, -1, 1}, {"          99           2.500E-01", "         101           5.000E-01"}},
    };
    for (const Case& c : cases) {
        int ierr = 0;
        const auto out = lines_of([&] {
            PRIEPR(3, c.melprs.data(), melex.data(), melso.data(), 16, relpa.data(), Listing::LPU, ierr);
        });
        EXPECT_EQ(ierr, 0);
        // With no element flagged, even the title is left out, so the output must be empty and
        // there is nothing to index below.
        if (c.rows.empty()) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        // Eight heading lines come before the rows. The check is fatal because the next lines read
        // out[2] and step back two from the end, which a shorter output would not allow.
        ASSERT_EQ(out.size(), 8u + c.rows.size());
        EXPECT_EQ(out[2], "     -----     E X T E R N A L   P R E S S U R E     D A T A          -----");
        EXPECT_EQ(V(out.end() - 2, out.end()), c.rows);
    }
}

// -- dynamic impact --

// Two nodes (external 5 and 7); node 2 has the elements of ELEMENTS (MXELNP 2); element types and
// materials as given.
struct Impact {
    // Node and material numbers are stored as 1-based internal numbers and printed through these
    // external tables: node 2 prints as 7 and material 2 as 44.
    I mnpex{5, 7}, moptnp{1, 2}, mnelnp, melnp, meltyp, melmat, mexmat{33, 44};
    R timpct;
    ImpactModel m;
    Impact(const I& elements, const I& types, int nldcs) {
        // Node 1 has no elements; all those given belong to node 2.
        mnelnp = {0, static_cast<int>(elements.size())};
        melnp = {0, 0, 0, 0};
        // Two slots per node, so node 2 starts at index 2. The array has four slots, hence the
        // list must not hold more than two elements.
        for (std::size_t k = 0; k < elements.size(); ++k) melnp[2 + k] = elements[k];
        meltyp = types;
        melmat.assign(types.size(), 2);
        // Seven words per load case with an unused row 0, so load case lc is found at 7 * lc
        // without subtracting one.
        timpct.assign(7 * (nldcs + 1), 0.0);
        m.NLDCS = nldcs;
        m.NNP = 2;
        m.NEL = static_cast<int>(types.size());
        m.MXELNP = 2;
    }
    // Fills one load case: stored node number, speed, mass, the three direction components and the
    // rebound word. A load case never filled keeps node 0.
    void impact(int lc, double node, double rebound) {
        const double w[7] = {node, 2.5, 5000, 1, 0, 0, rebound};
        for (int k = 0; k < 7; ++k) timpct[7 * lc + k] = w[k];
    }
    // The pointers are set here and not in the constructor, because a test may assign new arrays
    // after construction, which can move their storage. Call it after the last change; the
    // reference is valid only while this object lives.
    const ImpactModel& view() {
        m.TIMPCT = timpct.data();
        m.MOPTNP = moptnp.data();
        m.MNPEX = mnpex.data();
        m.MNELNP = mnelnp.data();
        m.MELNP = melnp.data();
        m.MELTYP = meltyp.data();
        m.MELMAT = melmat.data();
        m.MEXMAT = mexmat.data();
        return m;
    }
};

const std::string kReboundRow = "       1          7    2.500   0.500E+04   1.000   0.000   0.000    -1.000";

TEST(DynamicImpactPage, FirstRowDecidesTheHeaderAndTheRowForm) {
    const V rebound_head = {"     Load    Node    V_Speed      Mass     X_dir   Y_dir   Z_dir    Rebound  ",
                            "     Case     ID                                                     Time    "};
    const V spring_head = {"     Load    Node    V_Speed      Mass     X_dir   Y_dir   Z_dir   NL_Spring ",
                           "     Case     ID                                                    Material  "};
    // In the second case the single element at the node is element 2, of type 491 and material 2,
    // so the last column shows 44. The header is then fixed, and the -0.75 of load case 2 still
    // prints as 0.750 beneath it.
    struct Case {
        const char* what;
        I elements, types;
        double rebound1, rebound2;
        V head, rows;
    } cases[] = {
        {"+-9999 at a node with two elements: rebound form with -1",
         {1, 2},
         {15, 491},
         9999,
         0.75,
         rebound_head,
         {kReboundRow, "       2          7    2.500   0.500E+04   1.000   0.000   0.000     0.750"}},
        {"a single spring of type 491: its material; later rebound rows under the spring header",
         {2},
         {15, 491},
         -9999,
         -0.75,
         spring_head,
         {"       1          7    2.500   0.500E+04   1.000   0.000   0.000      44",
          "       2          7    2.500   0.500E+04   1.000   0.000   0.000     0.750"}},
        {"rebound time as its absolute value",
         {1},
         {15},
         -0.75,
         0.0,
         rebound_head,
         {"       1          7    2.500   0.500E+04   1.000   0.000   0.000     0.750"}},
    };
    for (const Case& c : cases) {
        Impact I(c.elements, c.types, 2);
        I.impact(1, 2, c.rebound1);
        // Zero means that load case 2 stays unfilled. Its node word is then 0 and no row is
        // expected for it, as in the third case.
        if (c.rebound2 != 0.0) I.impact(2, 2, c.rebound2);
        int ierr = 0;
        const auto out = lines_of([&] { PRIDSH(I.view(), Listing::LPU, ierr); });
        EXPECT_EQ(ierr, 0) << c.what;
        V want = {"", "", "     -----     D Y N A M I C   I M P A C T    -----", "", ""};
        want.insert(want.end(), c.head.begin(), c.head.end());
        want.push_back("");
        want.insert(want.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(out, want) << c.what;
    }
}

TEST(DynamicImpactPage, RenumberedNodeAndFaults) {
    {
        // the impacted node goes through the node renumbering: stored 1 is node 2 (external 7)
        Impact I({1, 2}, {15, 15}, 1);
        I.impact(1, 1, 9999);
        // Replaces the identity order after construction; view() runs later, inside the capture,
        // and so picks up the new array.
        I.moptnp = {2, 1};
        int ierr = 0;
        const auto out = lines_of([&] { PRIDSH(I.view(), Listing::LPU, ierr); });
        EXPECT_EQ(out.back(), kReboundRow);
    }
    struct Case {
        const char* what;
        double node;
        V tail;
    } cases[] = {
        {"single element not of type 491", 2, {"", "  *** ERROR IN PRIDSH ***"}},
        {"node beyond the model",
         3,
         {"", "  *** ERROR IN PRIDSH ***", "    DYNIMPCT: impacted node out of range        :           3"}},
    };
    for (const Case& c : cases) {
        // One element of type 15 at node 2. The value 9999 asks for a spring of type 491 there, so
        // the first case fails on the element type and the second on node 3 of a model with two
        // nodes.
        Impact I({1}, {15}, 1);
        I.impact(1, c.node, 9999);
        int ierr = 0;
        const auto out = lines_of([&] { PRIDSH(I.view(), Listing::LPU, ierr); });
        // The complete output is compared: the faults are found before the title is written, so
        // only error lines appear.
        EXPECT_EQ(out, c.tail) << c.what;
        EXPECT_EQ(ierr, -1) << c.what;
    }
}

// -- prescribed nodes --

// Three nodes (external 11, 12, 13) with 6, 6 and 3 dofs; load case 1 has entry 1, load case 2
// entries 2 and 3.
struct Prescribed {
    // The pointer arrays are 1-based with one closing entry, so a count is the difference of
    // neighbours: node 3 has 16 - 13 = 3 dofs, and load case 2 has 4 - 2 = 2 entries.
    I madof{1, 7, 13, 16}, mnpex{11, 12, 13}, mpmppd{1, 2, 4}, mpprdi;
    R predis;
    // Packs the entries one after another and records where each starts, counted from 1. Lengths
    // 4, 4 and 2 give 1, 5, 9, 11. Exactly three entries are needed to match the load case
    // pointers. Earlier contents are dropped, so it may be called again.
    void entries(const std::vector<R>& E) {
        mpprdi = {1};
        predis.clear();
        for (const R& e : E) {
            predis.insert(predis.end(), e.begin(), e.end());
            mpprdi.push_back(static_cast<int>(predis.size()) + 1);
        }
    }
    V run(int& ierr) {
        return lines_of([&] {
            PRIPDI(2, mpmppd.data(), mpprdi.data(), predis.data(), madof.data(), 3, mnpex.data(),
                   Listing::LPU, ierr);
        });
    }
};

const V kPrescribedTitle = {"",
                            "",
                            "",
                            "     ------    P R E S C R I B E D    N O D E S        ------",
                            "",
                            "            Load    Node Prescr  Dof   Prescribed Values        ",
                            "            Case     ID   Type   Code    Dof1    Dof2  .....    ",
                            ""};

TEST(PrescribedNodesPage, RowsKindTextsAndShortNodes) {
    Prescribed P;
    // An entry is node, code, values. The first six of nine code digits flag the dofs and the
    // seventh is the kind: 101000100 gives 101000 and kind 1, so 0.1 and 0.3 belong to dofs 1 and
    // 3.
    P.entries({{1, 101000100, 0.1, 0.3}, // displacements of dofs 1 and 3
               {3, 110000200, 1.5, -2},  // velocities at a node of three dofs
               {2, 0}});                 // nothing prescribed: no row, no error
    int ierr = 0;
    V want = kPrescribedTitle;
    want.push_back("              1      11   Dis  101000   0.100   0.300");
    // The node has three dofs, so only three of the six digits are printed and blanks fill the
    // rest of the column.
    want.push_back("              2      13   Vel  110      1.500  -2.000");
    EXPECT_EQ(P.run(ierr), want);
    EXPECT_EQ(ierr, 0);
    // a kind digit outside 1 to 3 prints three blanks
    P.entries({{1, 1000500, 4}, {2, 0}, {2, 0}});
    EXPECT_EQ(P.run(ierr).at(8), "              1      11        001000   4.000");
    EXPECT_EQ(ierr, 0);
}

TEST(PrescribedNodesPage, DigitsAndValuesThatDoNotMatchEndThePage) {
    struct Case {
        const char* what;
        R entry;
        const char* count;
        const char* code;
    } cases[] = {
        {"more flagged digits than values", {1, 111000100, 1, 2}, "     2", "111000"},
        {"fewer flagged digits than values", {1, 100000100, 1, 2}, "     2", "100000"},
    };
    for (const Case& c : cases) {
        Prescribed P;
        // Both entries hold two values, while 111000 flags three dofs and 100000 flags one. The
        // two empty entries only complete the three that the load case pointers expect.
        P.entries({c.entry, {2, 0}, {2, 0}});
        int ierr = 0;
        // Unlike the impact page, the title is already out when the mismatch is found. The
        // detailed block comes first, then the closing error line of the page itself.
        V want = kPrescribedTitle;
        for (const std::string& l : {std::string(), std::string("  *** ERROR IN PRIPDI_2 ***"),
                                     std::string("    Number of data in *PREDIS* missing ! "),
                                     std::string("    Number of data              :  ") + c.count,
                                     std::string("    6 Digit Code                :  ") + c.code,
                                     std::string(), std::string("  *** ERROR IN PRIPDI ***")})
            want.push_back(l);
        EXPECT_EQ(P.run(ierr), want) << c.what;
        EXPECT_EQ(ierr, -1) << c.what;
    }
}

} // namespace
} // namespace zerin
