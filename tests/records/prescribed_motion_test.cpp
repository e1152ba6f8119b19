// Prescribed motions on small models: the entry table, the boundary codes and the kind per load
// case from the node, soil and boundary records, their faults, the integration of velocity and
// acceleration histories, and the renumbering of the stored nodes. Expected values are worked by
// hand from the records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "common/time_history.hpp"
#include "records/prescribed_motion.hpp"
#include "records/record_renumbering.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

// Three nodes (external 10, 12, 14), two load cases, free codes; room as counted for a few entries.
struct PrescribedMotionModel {
    // Sizes match three nodes and two cases. A test may lower nldcs or shrink a table before
    // calling run, because run takes the room of MPPRDI and PREDIS from the vectors themselves.
    int nnp = 3, nldcs = 2, ierr = 0;
    // NBOUN has six codes for each node. MPMPPD needs one word more than there are load cases, as
    // the last one closes the range of the last case. The -9 fill is no valid pointer or kind, so
    // a word PROPDI left alone stays recognisable.
    I mnpex{10, 12, 14}, nboun = I(18, 0), mpmppd = I(3, -9), mpprdi = I(8, -9), mscra = I(2, -9);
    R predis = R(40, -9.0), tcoord = R(9, 0.0);
    // Left empty for models without soil; run then hands PROPDI a default Ref1 instead of a view.
    I msoiln;
    double zmud = 0.0;

    void run(const Store& s) {
        PROPDI(s.view(), nldcs, view_of(mnpex), nnp, view_of(nboun), view_of(mpmppd), view_of(mpprdi),
               static_cast<std::int64_t>(mpprdi.size()), view_of(predis),
               static_cast<std::int64_t>(predis.size()),
               msoiln.empty() ? Ref1<std::int32_t>() : view_of(msoiln), view_of(tcoord), zmud, view_of(mscra),
               Listing::LPU, ierr);
    }
    // Codes of node i (internal).
    I codes(int i) const { return I(nboun.begin() + 6 * (i - 1), nboun.begin() + 6 * i); }
    // The PREDIS words of entry e.
    R entry(int e) const { return R(predis.begin() + mpprdi[e - 1] - 1, predis.begin() + mpprdi[e] - 1); }
};

// The code 321 is read from the left, each digit taking the next value: dof 3 gets 5, dof 2 gets 6
// and dof 1 gets 7. The entry stores them by ascending dof, hence 7, 6, 5.
TEST(PrescribedMotion, NodeDisplacementEntryCodesAndKind) {
    Listing out;
    PrescribedMotionModel m;
    m.run(Store().add("NODEDISP", {1, 12, 321, 5, 6, 7}));
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.mpmppd, (I{1, 2, 2})); // case 1 has entry 1, case 2 none
    // Pointers count from 1. Entry 1 takes words 1 to 5 (node, digit code, three values), so the
    // next pointer is 6; entry() relies on this closing pointer to find where the entry ends.
    EXPECT_EQ(m.mpprdi[0], 1);
    EXPECT_EQ(m.mpprdi[1], 6);
    // node 2, dofs 1-3 as displacement (digits 1 1 1 0 0 0 1 0 0), values by ascending dof
    EXPECT_EQ(m.entry(1), (R{2, 111000100, 7, 6, 5}));
    // Code 2 marks a prescribed degree of freedom. External node 12 is the second in MNPEX, so the
    // codes and the entry both use internal number 2.
    EXPECT_EQ(m.codes(2), (I{2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(m.codes(1), (I(6, 0)));
    // Kind 1 is displacement; a case without any motion gets 0, which must replace the -9 fill.
    EXPECT_EQ(m.mscra, (I{1, 0}));
    EXPECT_EQ(out.text(), "");
}

TEST(PrescribedMotion, EntriesOfCasesInFamilyOrder) {
    Listing out;
    PrescribedMotionModel m;
    // case 2 before case 1 in the store: the table is still by case, then by family
    m.run(Store()
              .add("NODEACC", {2, 14, 4, 0.5})
              .add("NODEACC", {2, 10, 65, 1.0, 2.0})
              .add("NODEVELO", {1, 10, 3, -1.0}));
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.mpmppd, (I{1, 2, 4}));
    // The seventh of the nine digits is the kind: 1 displacement, 2 velocity, 3 acceleration.
    // Leading zeros are lost in the number, so 1000200 reads 0 0 1 0 0 0 2 0 0, dof 3 as a
    // velocity.
    EXPECT_EQ(m.entry(1), (R{1, 1000200, -1.0}));
    // Within one case and family the records keep their order in the store: node 14 (internal 3)
    // comes before node 10 (internal 1).
    EXPECT_EQ(m.entry(2), (R{3, 100300, 0.5}));
    EXPECT_EQ(m.entry(3), (R{1, 11300, 2.0, 1.0})); // code 65: value 1 to dof 6, 2 to dof 5
    EXPECT_EQ(m.mscra, (I{2, 3}));
    // The codes belong to the node and not to a load case: dof 3 comes from the velocity of case
    // 1, dofs 5 and 6 from the accelerations of case 2.
    EXPECT_EQ(m.codes(1), (I{0, 0, 2, 0, 2, 2}));
    EXPECT_EQ(m.codes(3), (I{0, 0, 0, 2, 0, 0}));
}

// Each case breaks one rule of the record layout. Node records hold case, external node, dof code
// and one value per digit; BNDISPL needs twelve values, with the kind second, an internal node
// number fifth and six dof values at the end.
TEST(PrescribedMotion, RecordFaults) {
    // The listing prints numbers right-aligned in ten characters, so the padding in these strings
    // is part of what is compared.
    const std::string code = "   Illegal Constraint Dof Code     : ";
    const std::string lc = "   Load Case Number                :          1";
    const std::string nd = "   Node      Number                :         12";
    struct Case {
        const char* what;
        const char* keyword;
        R values;
        std::vector<std::string> details;
    } cases[] = {
        {"code 0", "NODEDISP", {1, 12, 0, 5}, {code + "         0", lc, nd}},
        {"digit 7", "NODEDISP", {1, 12, 7, 5}, {code + "         7", lc, nd}},
        {"seven digits", "NODEDISP", {1, 12, 1234567, 1, 2, 3, 4, 5, 6}, {code + "   1234567", lc, nd}},
        {"dof twice", "NODEVELO", {1, 12, 11, 5, 6}, {code + "        11", lc, nd}},
        {"values short",
         "NODEDISP",
         {1, 12, 31, 5},
         {"   Inconsitency betwwen Dof code and data specified", lc, nd}},
        {"values over",
         "NODEACC",
         {1, 12, 3, 5, 6},
         {"   Inconsitency betwwen Dof code and data specified", lc, nd}},
        {"too few", "NODEDISP", {1, 12, 3}, {"   Too few parameters given      :          3"}},
        {"node 0", "NODEDISP", {1, 0, 3, 1}, {"   Illegal Node  ID number :          0"}},
        {"unknown node", "NODEDISP", {1, 11, 3, 1}, {"   Nonexisiting  Node ID number :         11"}},
        {"bnd node",
         "BNDISPL",
         {1, 1, 0, 0, 4, 0, 1, 2, 3, 4, 5, 6},
         {"   Nonexisiting  Node ID number :          4"}},
        {"bnd no code 2",
         "BNDISPL",
         {1, 1, 0, 0, 2, 0, 1, 2, 3, 4, 5, 6},
         {"   Illegal Constraint Dof Code  !!", lc, "   Node      Number  (internal)    :          2"}},
        {"bnd kind",
         "BNDISPL",
         {1, 4, 0, 0, 2, 0, 1, 2, 3, 4, 5, 6},
         {"   Illegal Prescribed Type       :          4", lc}},
        {"bnd too few",
         "BNDISPL",
         {1, 1, 0, 0, 2, 0, 1, 2, 3, 4, 5},
         {"   Too few parameters given      :         11"}},
        // a case beyond NLDCS would never be read: its motion must not vanish without a word
        {"case 3", "NODEDISP", {3, 12, 3, 1}, {"   Illegal Load Case Number          :          3"}},
        {"case 0",
         "BNDISPL",
         {0, 1, 0, 0, 2, 0, 1, 2, 3, 4, 5, 6},
         {"   Illegal Load Case Number          :          0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing out;
        PrescribedMotionModel m;
        m.run(Store().add(c.keyword, c.values));
        EXPECT_EQ(m.ierr, -1);
        // The listing pads the keyword to eight characters. A longer keyword in the table would
        // make 8 - size() wrap round to a huge unsigned count.
        std::string want = "\n  *** ERROR IN PROPDI ***\n\n\n   Error during read of *" +
                           std::string(c.keyword) + std::string(8 - std::string(c.keyword).size(), ' ') +
                           "*  input: \n";
        for (const auto& d : c.details) want += d + "\n";
        EXPECT_EQ(out.text(), want);
        // Node 2 is the node named by most of the faulty records; its codes must still be the
        // zeros the model started with, so a record is checked before it marks anything.
        EXPECT_EQ(m.codes(2), (I(6, 0))) << "no code set after a fault";
    }
}

// Two records for one degree of freedom of a load case would both be applied: refused. Other
// degrees of freedom of the node, and the same one in another case, are not.
TEST(PrescribedMotion, DegreeOfFreedomGivenTwiceInACase) {
    {
        Listing out;
        PrescribedMotionModel m;
        // Code 23 gives 0.2 to dof 2 and 0.3 to dof 3, and dof 3 already has 0.1 from the first
        // record. The message names the clashing dof, 3, and not the whole code.
        m.run(Store().add("NODEDISP", {1, 12, 3, 0.1}).add("NODEDISP", {1, 12, 23, 0.2, 0.3}));
        EXPECT_EQ(m.ierr, -1);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN PROPDI ***\n\n\n   Error during read of *NODEDISP*  input: \n"
                              "   Degree of freedom prescribed twice:          3\n"
                              "   Load Case Number                :          1\n"
                              "   Node      Number                :         12\n");
    }
    Listing out;
    PrescribedMotionModel m;
    // Dofs 3 and 2 of one node in two records do not overlap, so splitting a node's motion over
    // records is accepted.
    m.run(Store().add("NODEDISP", {1, 12, 3, 0.1}).add("NODEDISP", {1, 12, 2, 0.2}));
    EXPECT_EQ(m.ierr, 0) << out.text();
}

// A restart finds the kind of each load case again from the stored entries: what PROPDI left in MSCRA.
TEST(PrescribedMotion, KindsFoundAgainFromTheEntries) {
    // The stores cover each of the three kinds, cases with different kinds side by side, a case
    // without entries and no records at all.
    const Store stores[] = {
        Store().add("NODEDISP", {1, 12, 321, 5, 6, 7}),
        Store()
            .add("NODEACC", {2, 14, 4, 0.5})
            .add("NODEACC", {2, 10, 65, 1.0, 2.0})
            .add("NODEVELO", {1, 10, 3, -1.0}),
        Store().add("NODEVELO", {2, 12, 4, 12.0}),
        Store().add("NODEDISP", {1, 12, 1, 1.0}).add("NODEACC", {2, 12, 2, 1.0}),
        Store(),
    };
    for (const Store& s : stores) {
        PrescribedMotionModel m;
        Listing out;
        m.run(s);
        // A fatal check, because kinds derived from the tables of a failed run would mean nothing.
        ASSERT_EQ(m.ierr, 0) << out.text();
        // Filled with -9 so that PDIKND has to write a 0 for a case without entries, as PROPDI
        // does, and cannot just skip it.
        I kinds(2, -9);
        PDIKND(view_of(m.mpmppd), view_of(m.mpprdi), view_of(m.predis), m.nldcs, view_of(kinds));
        EXPECT_EQ(kinds, m.mscra);
    }
}

// The fault names the record that is read later, which follows the order of the families and not
// that of the store: NODEVELO stands before NODEDISP in the second case, yet NODEVELO is named, as
// the displacements have already fixed the kind.
TEST(PrescribedMotion, KindsOfOneLoadCase) {
    const std::string same = "   can NOT be specified with same Load Case Number";
    const std::string bnd = "   can NOT be specified through *BNDISPL*";
    struct Case {
        const char* what;
        Store store;
        const char* keyword; // record named by the fault; nullptr: no fault
        std::string line;
    } cases[] = {
        {"acc then disp", Store().add("NODEACC", {1, 12, 1, 1.0}).add("NODEDISP", {1, 12, 2, 1.0}), "NODEACC",
         same},
        {"velo after disp", Store().add("NODEVELO", {1, 12, 1, 1.0}).add("NODEDISP", {1, 10, 2, 1.0}),
         "NODEVELO", same},
        {"acc after velo", Store().add("NODEVELO", {1, 12, 1, 1.0}).add("NODEACC", {1, 10, 2, 1.0}),
         "NODEACC", same},
        {"soil acc after disp", Store().add("NODEDISP", {1, 12, 1, 1.0}).add("SOILACC", {1, 2, 1, 3, 1.0}),
         "SOILACC", same},
        // every entry of a case is read with the case's one kind: a soil displacement cannot join velocities
        {"soil disp after velo", Store().add("NODEVELO", {1, 12, 1, 1.0}).add("SOILDISP", {1, 2, 1, 3, 1.0}),
         "SOILDISP", same},
        {"soil disp after acc", Store().add("NODEACC", {1, 12, 1, 1.0}).add("SOILDISP", {1, 2, 1, 3, 1.0}),
         "SOILDISP", same},
        {"bnd with node",
         Store().add("NODEDISP", {1, 12, 1, 1.0}).add("BNDISPL", {1, 1, 0, 0, 2, 0, 1, 2, 3, 4, 5, 6}),
         "BNDISPL", bnd},
        {"other cases apart", Store().add("NODEACC", {2, 12, 1, 1.0}).add("NODEDISP", {1, 12, 2, 1.0}),
         nullptr, ""},
        {"soil acc after acc", Store().add("NODEACC", {1, 12, 1, 1.0}).add("SOILACC", {1, 2, 1, 3, 1.0}),
         nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing out;
        PrescribedMotionModel m;
        m.run(c.store);
        // Handled before the keyword is used below, since building a std::string from a null
        // pointer is undefined.
        if (c.keyword == nullptr) {
            EXPECT_EQ(m.ierr, 0);
            EXPECT_EQ(out.text(), "");
            continue;
        }
        EXPECT_EQ(m.ierr, -1);
        const auto lines = out.lines();
        EXPECT_TRUE(testing::contains(lines, "  *** ERROR IN PROPDI ***"));
        EXPECT_TRUE(testing::contains(lines, "   Error during read of *" + std::string(c.keyword) +
                                                 std::string(8 - std::string(c.keyword).size(), ' ') +
                                                 "*  input: "));
        EXPECT_TRUE(testing::contains(lines, "   Prescribed displacement, velocity or acceleration"));
        EXPECT_TRUE(testing::contains(lines, c.line));
        // back() on an empty vector is undefined, so the test stops here if nothing was listed.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "   Occured for Load Case Number              :          1");
    }
}

TEST(PrescribedMotion, BoundaryRecordTakesOnlyPrescribedDofs) {
    Listing out;
    PrescribedMotionModel m;
    // The index is 6 * (node - 1) + (dof - 1), so 6 + 1 is dof 2 of internal node 2.
    m.nboun[6 + 1] = 2; // node 2: dofs 2 and 6 already prescribed
    m.nboun[6 + 5] = 2;
    // Code 1 on dof 1 is not a prescribed dof, so the record's first value, 1.5, must be dropped.
    m.nboun[6 + 0] = 1;
    // Case 2, kind 3 (acceleration), internal node 2, then one value for each of the six dofs.
    m.run(Store().add("BNDISPL", {2, 3, 0, 0, 2, 0, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5}));
    EXPECT_EQ(m.ierr, 0);
    EXPECT_EQ(m.mpmppd, (I{1, 1, 2}));
    // Only dofs 2 and 6 carry code 2, so of the six values the second and the sixth are stored,
    // 2.5 and 6.5.
    EXPECT_EQ(m.entry(1), (R{2, 10001300, 2.5, 6.5})); // digits 0 1 0 0 0 1 3 0 0
    EXPECT_EQ(m.mscra, (I{0, 3}));
    // The record reads the codes and leaves them as they were, unlike the node records, which set
    // them to 2.
    EXPECT_EQ(m.codes(2), (I{1, 2, 0, 0, 0, 2}));
}

// The SESAM record's complex switch (value 3) is not used, but it is a switch: 0.5 is refused naming
// the value; 0 and 1 are read alike.
TEST(PrescribedMotion, BoundaryRecordComplexSwitchIsAWholeNumber) {
    for (const double sw : {0.0, 1.0, 0.5}) {
        SCOPED_TRACE(sw);
        Listing out;
        PrescribedMotionModel m;
        // Without a dof of code 2 the record would be refused for that reason, and the runs with 0
        // and 1 could not succeed.
        m.nboun[6 + 1] = 2;
        m.run(Store().add("BNDISPL", {2, 1, sw, 0, 2, 0, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5}));
        if (sw != 0.5) {
            EXPECT_EQ(m.ierr, 0) << out.text();
            EXPECT_EQ(m.entry(1), (R{2, 10000100, 2.5}));
            continue;
        }
        EXPECT_NE(m.ierr, 0);
        EXPECT_TRUE(out.has("   Value no  3 = 5.00000000E-01 is not a whole number (an identifier, count or switch)"))
            << out.text();
    }
}

// Five nodes, soil nodes 2 to 5 (marks 1, 1, 2, 1), mud line at -2: depths below it -1, -8, -2, -4.
struct SoilModel : PrescribedMotionModel {
    SoilModel() {
        nnp = 5;
        mnpex = {1, 2, 3, 4, 5};
        nboun = I(30, 0);
        // Mark 0 means no soil node. Filling the vector also makes run pass it on to PROPDI.
        msoiln = {0, 1, 1, 2, 1};
        tcoord = {0, 0, -5, 0, 0, -3, 0, 0, -10, 0, 0, -4, 0, 0, -6};
        zmud = -2.0;
    }
};

// With selection type 1 the record gives an upper and a lower depth before the dof code; with type
// 2 it gives a single mark, so the code and the values move one place forward. In the mark case,
// code 12 gives 0.1 to dof 1 and 0.3 to dof 2.
TEST(PrescribedMotion, SoilRecordsSelectByDepthOrMark) {
    struct Case {
        const char* what;
        R values;
        std::vector<R> entries;
    } cases[] = {
        // -5 <= z - Z_Mud <= -1.5: nodes 4 (-2) and 5 (-4); node 1 (-3) is no soil node
        {"depth", {1, 1, -1.5, -5, 3, 0.2}, {{4, 1000100, 0.2}, {5, 1000100, 0.2}}},
        {"bounds inclusive", {1, 1, -1, -2, 3, 0.2}, {{2, 1000100, 0.2}, {4, 1000100, 0.2}}},
        {"mark",
         {1, 2, 1, 12, 0.1, 0.3},
         {{2, 110000100, 0.1, 0.3}, {3, 110000100, 0.1, 0.3}, {5, 110000100, 0.1, 0.3}}},
        {"none selected", {1, 1, 10, 5, 3, 0.2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing out;
        SoilModel m;
        m.run(Store().add("SOILDISP", c.values));
        EXPECT_EQ(m.ierr, 0);
        EXPECT_EQ(out.text(), "");
        // Case 1 starts at entry 1, so its closing pointer less 1 is its number of entries. The
        // check is fatal because entry() below would otherwise read pointers that were not
        // written.
        ASSERT_EQ(m.mpmppd[1] - 1, static_cast<int>(c.entries.size()));
        for (std::size_t e = 0; e < c.entries.size(); ++e)
            EXPECT_EQ(m.entry(static_cast<int>(e) + 1), c.entries[e]);
        // Holds for the record that selects no node too: the kind comes from the record, not from
        // a stored entry.
        EXPECT_EQ(m.mscra[0], 1);
    }
}

TEST(PrescribedMotion, SoilSelectionTypeOtherThanOneOrTwo) {
    Listing out;
    SoilModel m;
    m.run(Store().add("SOILDISP", {1, 3, 1, 3, 0.2}));
    EXPECT_EQ(m.ierr, -1);
    // The banner stands alone here, with no detail line after it.
    EXPECT_EQ(out.text(), "\n  *** ERROR IN PROPDI ***\n");
}

TEST(PrescribedMotion, MoreDataThanCountedIsRefusedBeforeWriting) {
    // room for one entry of three words: the second record must not write past the tables
    struct Case {
        // Two pointer words hold the start of entry 1 and its closing pointer, leaving none to
        // close entry 2. Four words of PREDIS hold entry 1 (node, code, value) and one more, while
        // entry 2 would need words 4 to 6. So each case exhausts a different table.
        int entries, words;
    } cases[] = {{2, 40}, {8, 4}};
    for (const Case& c : cases) {
        Listing out;
        PrescribedMotionModel m;
        m.mpprdi = I(c.entries, -9);
        m.predis = R(c.words, -9.0);
        m.run(Store().add("NODEDISP", {1, 12, 3, 1.0}).add("NODEDISP", {1, 14, 3, 2.0}));
        EXPECT_EQ(m.ierr, -1);
        EXPECT_TRUE(out.has("   More prescribed data than counted for the tables"));
        EXPECT_EQ(m.mpmppd[1], 2); // the first entry stays
    }
}

TEST(PrescribedMotion, NoLoadCaseWritesNothing) {
    Listing out;
    PrescribedMotionModel m;
    m.nldcs = 0;
    m.run(Store());
    EXPECT_EQ(m.ierr, 0);
    // Not even the first pointer is written, so the fill is still there.
    EXPECT_EQ(m.mpmppd, (I{-9, -9, -9}));
}

// -- histories --

TEST(PrescribedMotion, IntegrationOfTables) {
    // Tables are pairs of time and value. The trapezoidal rule gives (0 + 2) / 2 * 1 = 1 at time 1
    // and 1 + 2 * 1 = 3 at time 2.
    struct Case {
        const char* what;
        R src, want;
    } cases[] = {
        {"velocity", {0, 0, 1, 2, 2, 2}, {0, 0, 1, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int m = static_cast<int>(c.src.size()) / 2;
        // The fill makes the test fail if TRPINT leaves out the times or the starting zero.
        R got(c.src.size(), -9.0);
        TRPINT(c.src.data(), got.data(), m);
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.want[k], 1e-12) << k;
    }
}

// A history table of MXTHST 8 (three points) and rows for the histories given.
struct PrescribedMotionHistories {
    // A row has eight words: the type, the number of points and three pairs of time and value.
    // NTHIST goes into PDIHST as the number of rows there is room for and comes back as the number
    // in use.
    int mxthst = 8, nthist, ierr = 0;
    R timhst;
    // LOAHST holds pairs of combination and history row, MCOMB four case numbers for each
    // combination with zeros as padding, MSCRA the kind of each load case.
    I mexhst, loahst, mcomb, mscra;
    // The given histories fill the first rows as type 1, a table of points. Rows beyond them keep
    // id 0 and are the spare ones PDIHST can use for converted copies. A table may have at most
    // three points, or it would run into the next row.
    PrescribedMotionHistories(int rows, I ids, std::vector<R> tables)
        : nthist(rows), timhst(8 * rows, 0.0), mexhst(rows, 0) {
        for (std::size_t r = 0; r < ids.size(); ++r) {
            mexhst[r] = ids[r];
            const R& t = tables[r];
            timhst[8 * r] = 1;
            timhst[8 * r + 1] = static_cast<double>(t.size() / 2);
            for (std::size_t k = 0; k < t.size(); ++k) timhst[8 * r + 2 + k] = t[k];
        }
    }
    void run() {
        PDIHST(view_of(loahst), static_cast<int>(loahst.size() / 2), view_of(mcomb), view_of(timhst), mxthst,
               view_of(mexhst), nthist, view_of(mscra), Listing::LPU, ierr);
    }
    R row(int r) const { return R(timhst.begin() + 8 * (r - 1), timhst.begin() + 8 * r); }
};

TEST(PrescribedMotion, VelocityHistoryConvertedOnceForTwoCases) {
    Listing out;
    PrescribedMotionHistories h(3, {5}, {{0, 0, 1, 2, 2, 2}});
    h.loahst = {1, 1, 2, 1};
    h.mcomb = {1, 0, 0, 0, 2, 0, 0, 0};
    h.mscra = {2, 2};
    h.run();
    EXPECT_EQ(h.ierr, 0);
    // The converted copy carries the source's id with a minus sign, which tells it apart from the
    // original; id 0 is a row still free.
    EXPECT_EQ(h.mexhst, (I{5, -5, 0}));
    EXPECT_EQ(h.row(2), (R{1, 3, 0, 0, 1, 1, 2, 3}));
    EXPECT_EQ(h.row(1), (R{1, 3, 0, 0, 1, 2, 2, 2})); // the source stays
    // Both pairs now point to row 2: the second case reuses the copy made for the first, and the
    // third row stays free.
    EXPECT_EQ(h.loahst, (I{1, 2, 2, 2}));
    EXPECT_EQ(h.nthist, 2);
    EXPECT_EQ(out.text(), "");
}

TEST(PrescribedMotion, AccelerationHistoryAndDisplacementCases) {
    Listing out;
    PrescribedMotionHistories h(3, {7, 8}, {{0, 2, 1, 2}, {0, 1, 1, 1}});
    h.loahst = {1, 1, 2, 2};
    h.mcomb = {1, 0, 0, 0, 2, 0, 0, 0};
    h.mscra = {3, 1}; // the displacement case keeps its history
    h.run();
    EXPECT_EQ(h.ierr, 0);
    // Rows 1 and 2 are taken, so the copy of history 7 goes to row 3.
    EXPECT_EQ(h.mexhst, (I{7, 8, -7}));
    // the acceleration's points under the type that integrates them twice: D 1 at t 1 from rest
    EXPECT_EQ(h.row(3), (R{7, 2, 0, 2, 1, 2, 0, 0}));
    int e = 0;
    // A constant acceleration of 2 from rest gives a displacement of t * t: 1 at time 1 and 0.25
    // at time 0.5.
    EXPECT_DOUBLE_EQ(TimHist_Val(1.0, h.row(3).data(), e), 1.0);
    EXPECT_DOUBLE_EQ(TimHist_Val(0.5, h.row(3).data(), e), 0.25);
    EXPECT_EQ(e, 0);
    // The pair of combination 1 moves to the copy in row 3, that of combination 2 stays on row 2.
    EXPECT_EQ(h.loahst, (I{1, 3, 2, 2}));
    EXPECT_EQ(h.nthist, 3);
}

TEST(PrescribedMotion, HistoryKindFromTheCasesOfTheCombination) {
    // combination 1 is case 2 (velocity), combination 2 is case 1 (displacement): the kind is the
    // case's, not that of the case with the combination's number
    Listing out;
    PrescribedMotionHistories h(2, {5}, {{0, 0, 1, 2, 2, 2}});
    h.loahst = {1, 1, 2, 1};
    h.mcomb = {2, 0, 0, 0, 1, 0, 0, 0};
    h.mscra = {1, 2};
    h.run();
    EXPECT_EQ(h.ierr, 0);
    // Combination 1 holds the velocity case and moves to the copy; combination 2 holds the
    // displacement case and keeps row 1. Looking up the kind by combination number would swap the
    // two.
    EXPECT_EQ(h.loahst, (I{1, 2, 2, 1}));
    EXPECT_EQ(h.row(2), (R{1, 3, 0, 0, 1, 1, 2, 3}));
}

// In the first case the copy would be row 2 where there is room for one. In the second, case 1 has
// kind 3 and case 2 has kind 2, and the message gives the kind that disagrees with the first.
TEST(PrescribedMotion, HistoryFaults) {
    struct Case {
        const char* what;
        int rows;
        I mcomb, mscra;
        std::string want;
    } cases[] = {
        {"no spare row",
         1,
         {1, 0, 0, 0},
         {2},
         "\n  *** ERROR IN PDIHST ***\n\n\n   Number of histories out of order\n"
         "   Counted histories             :          2\n   Max histories calculated      :          1\n"},
        // combination 3 beyond the two load cases: its cases 1 and 2 move in different kinds
        {"mixed kinds",
         2,
         {1, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 0},
         {3, 2},
         "\n  *** ERROR IN PDIHST ***\n\n\n   Illegal Prescribed Type       :          2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing out;
        PrescribedMotionHistories h(c.rows, {5}, {{0, 0, 1, 2, 2, 2}});
        // MCOMB has four words per combination, so this is the number of the last one: 1 in the
        // first case, 3 in the second.
        h.loahst = {static_cast<int>(c.mcomb.size() / 4), 1};
        h.mcomb = c.mcomb;
        h.mscra = c.mscra;
        h.run();
        EXPECT_EQ(h.ierr, -1);
        EXPECT_EQ(out.text(), c.want);
    }
}

TEST(PrescribedMotion, HistoryOfAnotherTypeIsNotConverted) {
    Listing out;
    // Two rows for one history leave a spare one, so the fault can come from the type and not from
    // a lack of room.
    PrescribedMotionHistories h(2, {5}, {{0, 0, 1, 2}});
    h.timhst[0] = 4; // not a table of points
    h.loahst = {1, 1};
    h.mcomb = {1, 0, 0, 0};
    h.mscra = {3};
    h.run();
    EXPECT_EQ(h.ierr, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN PDIHST ***\n");
}

// -- renumbering --

TEST(RecordRenumbering, PrescribedNodesAndJointNodes) {
    // MOPTNP is indexed by the old node number and gives the new one, so {2, 1, 3} swaps nodes 1
    // and 2. In PREDIS just the first word of an entry is a node; values such as 1, 2, 3 look like
    // node numbers and must stay.
    struct Case {
        const char* what;
        I moptnp;
        R predis;
        I mjcd;
    } cases[] = {
        {"identity", {1, 2, 3}, {2, 111000100, 1, 2, 3, 1, 1000100, 4}, {7, 1, 5, 8, 2, 6}},
        {"swap 1 and 2", {2, 1, 3}, {1, 111000100, 1, 2, 3, 2, 1000100, 4}, {7, 2, 5, 8, 1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // case 1 without entries, case 2 with two
        const I mpmppd{1, 1, 3}, mpprdi{1, 6, 9};
        R predis{2, 111000100, 1, 2, 3, 1, 1000100, 4};
        int ierr = 0;
        PDiOPT(view_of(mpmppd), view_of(mpprdi), view_of(predis), 2, 3, view_of(c.moptnp), Listing::LPU,
               ierr);
        EXPECT_EQ(predis, c.predis);
        I mjcd{7, 1, 5, 8, 2, 6};
        const I mpmjcd{1, 4, 7};
        // Starts at a value other than 0 to show that REMJCD sets the error code itself.
        ierr = -3;
        REMJCD(3, 2, view_of(mjcd), view_of(mpmjcd), view_of(c.moptnp), Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        // MPMJCD splits MJCD into joints of three words, and the second word of each is its node:
        // 1 and 2 change places while 7, 5, 8 and 6 stay.
        EXPECT_EQ(mjcd, c.mjcd);
    }
    I mjcd{7, 1, 5};
    const I mpmjcd{1}, swap{2, 1, 3};
    int ierr = 0;
    // With no joints MJCD must stay as it is, even though the swap would change its node 1.
    REMJCD(3, 0, view_of(mjcd), view_of(mpmjcd), view_of(swap), Listing::LPU, ierr);
    EXPECT_EQ(mjcd, (I{7, 1, 5}));
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
