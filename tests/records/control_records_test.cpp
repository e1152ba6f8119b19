// The analysis control records on small stores: load control, iteration, combinations, control
// nodes, totals to increments, load-case times, dynamic parameters, time histories, the eigenvalue
// table and the F2S records. Expected values are worked by hand from the records.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "common/control_blocks.hpp"
#include "platform/errors.hpp"
#include "records/dynamic_parameters.hpp"
#include "records/eigen_records.hpp"
#include "records/f2s_records.hpp"
#include "records/iteration_control.hpp"
#include "records/load_control.hpp"
#include "records/time_histories.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;
using testing::ListingAndScreen;

// A named-value store that creates names on their first write.
struct NamedValues {
    // The length 1810 appears again in the STROPN call below. The two must stay equal, since the
    // routines get only a pointer to the words and cannot see where the vector ends.
    I s = I(1810, 0);
    // Opening the store in the constructor means a routine under test never sees an unopened one,
    // and each fixture starts without names left by an earlier case.
    NamedValues() {
        int e = 0;
        STROPN(s.data(), 1810, 1, 1, Listing::LPU, e);
    }
    int geti(const char* name) {
        int e = 0;
        return GTSTRU(s.data(), name, Listing::LPU, e);
    }
    // The value comes back as a double, but the tests compare it by EXPECT_FLOAT_EQ with literals
    // such as 0.02f, so agreement is asked for in single precision and not with the double of the
    // record.
    double getr(const char* name) {
        int e = 0;
        return GTTSTR(s.data(), name, Listing::LPU, e);
    }
};

// -- iteration controls --

struct Controls {
    // None of the cases expects -9, so an output that PROITR leaves unset shows up as a mismatch
    // instead of passing by chance.
    int itmax = -9, nitstf = -9, iarcbc = -9;
    double cmin = -9, cmineg = -9, cneg = -9, epsit = -9;
    int ierr = 0;
    explicit Controls(const Store& s) {
        PROITR(s.view(), itmax, cmin, cmineg, cneg, nitstf, epsit, iarcbc, Listing::LPU, ierr);
    }
};

TEST(IterationControl, ValuesFromCiterLiterAndArcOff) {
    Listing out;
    // The long CITER case shows the order of the values: CMIN 0.1, CNEG -3, ITMAX 5, NITSTF 0
    // (raised to 1), EPSIT 1e-3, CMINEG 0.0. Left out, CMINEG becomes -CMIN and ITMAX is 10 once
    // CMIN is nonzero. CITER cuts 50 iterations to 20, while LITER lets 50 through.
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        int itmax;
        double cmin, cmineg, cneg;
        int nitstf;
        double epsit;
        int iarcbc;
    } cases[] = {
        {{}, 0, 0.0, -0.0, -2.0, 1, 1e-4, 1},                                        // defaults
        {{{"ARC_OFF", {}}}, 0, 0.0, -0.0, -2.0, 1, 1e-4, 1},                         // no effect alone
        {{{"CITER", {0, -2, 50}}}, 20, 0.0, -0.0, -2.0, 1, 1e-4, 1},                 // at most 20
        {{{"LITER", {50}}}, 50, 0.0, -0.0, -2.0, 1, 1e-4, 1},                        // no limit
        {{{"LITER", {}}}, 1, 0.0, -0.0, -2.0, 1, 1e-4, 1},                           // one iteration
        {{{"CITER", {0.1}}}, 10, 0.1, -0.1, -2.0, 1, 1e-4, 1},                       // CMINEG = -CMIN
        {{{"CITER", {0.1, -3, 5, 0, 1e-3, 0.0, 1}}}, 5, 0.1, 0.0, -3.0, 1, 1e-3, 1}, // interval >= 1
        {{{"CITER", {0.1}}, {"ARC_OFF", {}}}, 10, 0.1, -0.1, -2.0, 1, 1e-4, 0},
        {{{"CITER", {0, -2, 50}}, {"LITER", {50}}}, 50, 0.0, -0.0, -2.0, 1, 1e-4, 1}, // LITER wins
    };
    for (const Case& c : cases) {
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        Controls r(s);
        // The label is the first keyword alone, so cases that begin with the same record share it.
        // The test for an empty list is needed because the defaults case has no records[0] to
        // read.
        const std::string what = c.records.empty() ? "none" : c.records[0].first;
        EXPECT_EQ(r.ierr, 0) << what;
        EXPECT_EQ(r.itmax, c.itmax) << what;
        EXPECT_EQ(r.cmin, c.cmin) << what;
        // EXPECT_EQ on doubles compares by value, and -0.0 equals 0.0, so the sign of a zero
        // CMINEG written in the table is not tested.
        EXPECT_EQ(r.cmineg, c.cmineg) << what;
        EXPECT_EQ(r.cneg, c.cneg) << what;
        EXPECT_EQ(r.nitstf, c.nitstf) << what;
        EXPECT_EQ(r.epsit, c.epsit) << what;
        // ARC_OFF gives 0 only together with a CITER record here; given alone it leaves the
        // default 1.
        EXPECT_EQ(r.iarcbc, c.iarcbc) << what;
    }
}

TEST(IterationControl, IllegalValuesAreReportedWithTheValue) {
    // Each record breaks one sign rule: CMINEG 0.001 and CNEG 2.0 are positive, CMIN -0.5 and
    // EPSIT -1e-4 negative. The texts are padded to 25 characters and the values fill a field of
    // 12, so the blanks in both columns count in the comparison.
    struct Case {
        R citer;
        const char* text;
        const char* value;
    } cases[] = {
        {{0.1, -2, 10, 1, 1e-4, 0.001}, "Illegal CMINEG-value     ", "  1.0000E-03"},
        {{-0.5}, "Illegal CMIN-value       ", " -5.0000E-01"},
        {{0.0, 2.0}, "Illegal CNEG-value       ", "  2.0000E+00"},
        {{0.0, -2.0, 10, 1, -1e-4}, "Illegal EPSIT-value      ", " -1.0000E-04"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add("CITER", c.citer);
        Controls r(s);
        EXPECT_EQ(r.ierr, -1) << c.text;
        // The whole listing is compared, so the order matters too: the INPPRO message with the
        // value comes first, then the closing line of PROITR, and a further message would fail the
        // case.
        EXPECT_EQ(out.text(), std::string("*ERROR* in routine INPPRO\n") + c.text +
                                  "\nIllegal value     =" + c.value + "\n\n  *** ERROR IN PROITR ***\n");
    }
}

// -- combinations, control nodes, totals, load-case times --

TEST(Combinations, CcombSetsItsCombinationOthersKeepTheirCase) {
    Listing out;
    Store s;
    // Combination 3 is to hold load cases 1 and 2; the first value is the combination and the rest
    // are its cases.
    s.add("CCOMB", {3, 1, 2});
    // Sixteen words are four for each of four combinations. The fill of -1 shows that unused
    // places are really set to 0: combination 3 becomes 1, 2, 0, 0, and combination 2, without a
    // record, becomes 2, 0, 0, 0.
    I mcomb(16, -1);
    int ierr = 0;
    PROCOM(s.view(), 4, 3, mcomb.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mcomb, (I{1, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 0, 4, 0, 0, 0}));

    // Both limits are exceeded by one: combination 5 of 4, then load case 4 of 3 in the valid
    // combination 2. The second case shows that the cases in the list are tested as well as the
    // combination number.
    struct Case {
        R record;
        const char* line;
    } bad[] = {{{5, 1}, "INCORRECT LOAD COMBINATION NO."},
               {{2, 1, 4}, "INCORRECT LOAD CASE NO. IN \"CCOMB\""}};
    for (const Case& c : bad) {
        Listing l;
        Store b;
        b.add("CCOMB", c.record);
        // The variable is shared by the cases, so it has to go back to 0; otherwise the -1 of the
        // first fault would satisfy the check of the second even if PROCOM reported nothing.
        ierr = 0;
        PROCOM(b.view(), 4, 3, mcomb.data(), Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(l.text(), std::string("\n\n * ERROR   IN ROUTINE PROCOM - \n") + c.line + "\n");
    }
}

TEST(ControlNodes, WeightsScaledDofChecked) {
    const I mnpex{10, 20, 30};
    // A record is a count followed by triples of node, dof and weight. MCNODI receives pairs of
    // internal node and dof, so node 20 with dof 1 becomes 2, 1 because 20 is second in MNPEX.
    // With one node there is no scaling, and 5.0 stays 5.0 instead of becoming 1.
    struct Case {
        R record;
        I mcnodi;
        R mcnodr;
        const char* line; // a line the listing must hold ("" none)
    } cases[] = {
        // |1| + |-3| = 4: weights 1/4 and -3/4
        {{2, 10, 1, 1.0, 20, 1, -3.0}, {1, 1, 2, 1}, {0.25, -0.75}, ""},
        {{1, 10, 1, 5.0}, {1, 1}, {5.0}, ""}, // one node keeps its weight
        {{1, 10, 9, 5.0},
         {1, 4},
         {0.0},
         " * WARNING IN ROUTINE PROCNO - ILLEGAL DOF         9 OF CONTROL NODE        10, DOF 4 WITH WEIGHT "
         "0.0 USED\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add("CNODES", c.record);
        // The arrays are made just as long as the expected result, and their fill of -1 differs
        // from each expected entry, so a place left unwritten is seen.
        I mcnodi(c.mcnodi.size(), -1);
        R mcnodr(c.mcnodr.size(), -1.0);
        int ierr = 0;
        PROCNO(s.view(), mcnodi.data(), mcnodr.data(), mnpex.data(), 3, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(mcnodi, c.mcnodi);
        EXPECT_EQ(mcnodr, c.mcnodr);
        // The comparison is with the full listing, so an empty line in the table means that no
        // message at all may appear. The illegal dof 9 gives a warning and still returns 0.
        EXPECT_EQ(out.text(), std::string(c.line));
    }
    Listing out;
    Store s;
    // Node 40 is not in MNPEX. Unlike a wrong dof, which is replaced and warned about, an unknown
    // node is an error and returns -1.
    s.add("CNODES", {1, 40, 1, 1.0});
    I mcnodi(2);
    R mcnodr(1);
    int ierr = 0;
    PROCNO(s.view(), mcnodi.data(), mcnodr.data(), mnpex.data(), 3, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(),
              "*ERROR* in routine PROCNO\nIllegal CNODE node-number\nIllegal value     =        40\n");
}

// Three load cases of one node, one element with MXTPEL 1, each table followed by a guard case.
struct LoadTables {
    R cloadi, dloadi, tempi;
    // One total stands for a whole load case: it is repeated in the six words of each load table
    // and the one temperature word. A test can then follow a case as a single number through the
    // three tables.
    explicit LoadTables(const R& totals) {
        for (double t : totals) {
            cloadi.insert(cloadi.end(), 6, t);
            dloadi.insert(dloadi.end(), 6, t);
            tempi.push_back(t);
        }
        // PROT2I is told of three load cases, so this fourth block lies just beyond its range. A
        // write past the last case lands here and changes the 99 instead of leaving the vectors.
        cloadi.insert(cloadi.end(), 6, 99.0);
        dloadi.insert(dloadi.end(), 6, 99.0);
        tempi.push_back(99.0);
    }
    // The record is applied in place: the tables hold totals before the call and increments after
    // it, so a second call on the same object would subtract again.
    int apply(const R& record) {
        Store s;
        s.add("TOTL2INC", record);
        int ierr = 0;
        PROT2I(s.view(), 3, 1, 1, cloadi.data(), dloadi.data(), tempi.data(), 1, Listing::LPU, ierr);
        return ierr;
    }
    // value of load case L in each table (the same in all words), -1 when they differ
    double value(int L) const {
        // L counts from 1, and L = 4 reads the guard. The comparisons below can be exact because
        // the totals are small whole numbers, whose differences have no round-off.
        const double v = tempi[L - 1];
        for (int i = 0; i < 6; ++i)
            if (cloadi[6 * (L - 1) + i] != v || dloadi[6 * (L - 1) + i] != v) return -1.0;
        return v;
    }
};

TEST(TotalsToIncrements, CasesBecomeDifferencesOfTotals) {
    // Totals 1, 3, 6 over the range 1 to 3 give 1, 3 - 1 = 2 and 6 - 3 = 3. Each case must
    // subtract the original total before it: using the new value 2 for case 2 would leave 6 - 2 =
    // 4 in case 3. The first case of a range keeps its total, so range 2 to 3 gives 1, 3, 3. An
    // empty record means the full range.
    struct Case {
        R record;
        R want; // load cases 1, 2, 3 and the guard
    } cases[] = {
        {{1, 3}, {1, 2, 3, 99}}, {{}, {1, 2, 3, 99}},     {{2, 3}, {1, 3, 3, 99}},
        {{1, 2}, {1, 2, 6, 99}}, {{3, 3}, {1, 3, 6, 99}}, // one case: nothing to subtract
    };
    for (const Case& c : cases) {
        Listing out;
        LoadTables t({1, 3, 6});
        EXPECT_EQ(t.apply(c.record), 0);
        EXPECT_EQ((R{t.value(1), t.value(2), t.value(3), t.value(4)}), c.want);
    }
}

// A range beyond the load cases used to subtract into the words after the tables.
TEST(TotalsToIncrements, RangeOutsideTheLoadCasesIsRejected) {
    // The records cover an end above the three cases, a start below 1, a range running backwards
    // and a single negative number.
    for (const R& record : {R{1, 9}, R{0, 3}, R{3, 2}, R{-1}}) {
        Listing out;
        LoadTables t({1, 3, 6});
        EXPECT_EQ(t.apply(record), -1);
        // The totals and the guard must be as they were, so the range has to be tested before the
        // first subtraction; a check during the loop could leave some cases already changed.
        EXPECT_EQ((R{t.value(1), t.value(2), t.value(3), t.value(4)}), (R{1, 3, 6, 99})) << record[0];
        EXPECT_TRUE(out.has("  *** ERROR IN PROT2I ***\n   Illegal load case range of TOTL2INC     : "));
        EXPECT_TRUE(out.has("   Number of load cases                    :          3\n"));
    }
}

TEST(LoadCaseTimes, TimesByCaseAboveTheCasesIgnoredWithAWarning) {
    Listing out;
    Store s;
    // Case 3 is given twice and the later time 2.0 wins. Case 1 has no record and ends at 0.0, not
    // at the fill of -1, so the times are cleared before the records are read.
    s.add("LCASETIM", {2, 5.0}).add("LCASETIM", {4, 7.0}).add("LCASETIM", {3, 1.0}).add("LCASETIM", {3, 2.0});
    R t(3, -1.0);
    int ierr = 0;
    PROLCT(s.view(), 3, t.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(t, (R{0.0, 5.0, 2.0}));
    EXPECT_EQ(out.text(), "\n   Warning during read of *LCASETIM*  input: \n"
                          "   Load case number above the load cases, ignored :          4\n");
    // A case number below 1 is an error, while number 4 above only brought a warning. The second
    // record lacks its time, and the message gives the number of values found, 1.
    struct Case {
        R record;
        const char* detail;
    } bad[] = {{{0, 1.0}, "   Illegal loadcase number        :          0"},
               {{1}, "   Too few parameters given      :          1"}};
    for (const Case& c : bad) {
        Listing l;
        Store b;
        b.add("LCASETIM", c.record);
        // Cleared for each fault, so that a -1 left by the case before cannot pass for this one.
        ierr = 0;
        PROLCT(b.view(), 3, t.data(), Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(
            l.text(),
            std::string("\n  *** ERROR IN PROLCT ***\n\n\n   Error during read of *LCASETIM*  input: \n") +
                c.detail + "\n");
    }
}

// -- load control --

// PROCZE on a store with room for 4 load entries and 4 intervals, 3 combinations, histories 5 and 7.
struct LoadControl {
    // The sizes are for four entries: two words each in MLOADI, five in MLOADR, and rows of ten in
    // CTRLOA. The fill of -1 marks words that PROCZE does not write, such as the fifth word of
    // each MLOADR entry.
    I mloadi = I(8, -1), loahst = I(8, -1);
    R mloadr = R(20, -1.0), ctrloa = R(40, -1.0);
    I mexhst{5, 7};
    int nloads = 4, nlohst = -1, ierr = 0;
    // NLOADS works both ways: it goes in as the room for load entries and, with STATIC and DYNAMIC
    // records, comes back as the number of intervals. MXLDS is the separate limit on the rows of
    // CTRLOA.
    LoadControl(const Store& s, int newlty, int mxlds = 4, int entries = 4) {
        nloads = entries;
        PROCZE(s.view(), nloads, mloadi.data(), mloadr.data(), 3, 3, ctrloa.data(), mxlds, loahst.data(),
               nlohst, mexhst.data(), 2, newlty, Listing::LPU, ierr);
    }
    // Rows are numbered from 1, ten words to an interval, so row 2 is words 10 to 19 of the
    // vector.
    R row(int r) const { return R(ctrloa.begin() + 10 * (r - 1), ctrloa.begin() + 10 * r); }
};

TEST(LoadControl, ClassicRecordsFillTheLoadEntries) {
    // Four head values come before the groups. A CZERIN group has five values: combination, two
    // factors, steps and a last real that goes to word 3 of MLOADR, with word 4 set to 0. A
    // CPRAVAL group has six; its extra value, 0.7 here, goes to word 4. A head alone, or a group
    // cut short, writes nothing and is no error.
    struct Case {
        const char* keyword;
        R record;
        I mloadi;
        R mloadr;
    } cases[] = {
        {"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10, 0.1}, {1, 10}, {1.0, 1.0, 0.1, 0.0, -1.0}},
        {"CZERIN",
         {2, 0, 0, 0, 0, 2.0, 3.0, 5, 0.2, 2, 1.0, 4.0, 6, 0.3},
         {0, 5, 2, 6},
         {2.0, 3.0, 0.2, 0.0, -1.0, 1.0, 4.0, 0.3, 0.0, -1.0}}, // combination 0 is accepted
        {"CPRAVAL", {1, 0, 0, 0, 3, 1.5, 2.0, 0.7, 8, 0.05}, {3, 8}, {1.5, 2.0, 0.05, 0.7, -1.0}},
        {"CZERIN", {1, 0, 0, 0}, {-1, -1}, {-1.0, -1.0, -1.0, -1.0, -1.0}},                  // head only
        {"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10}, {-1, -1}, {-1.0, -1.0, -1.0, -1.0, -1.0}}, // no group
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add(c.keyword, c.record);
        LoadControl r(s, 0);
        EXPECT_EQ(r.ierr, 0) << out.text();
        // Just the leading words named in the case are compared; entries after them are not looked
        // at.
        EXPECT_EQ(I(r.mloadi.begin(), r.mloadi.begin() + c.mloadi.size()), c.mloadi) << c.record.size();
        EXPECT_EQ(R(r.mloadr.begin(), r.mloadr.begin() + c.mloadr.size()), c.mloadr) << c.record.size();
        EXPECT_EQ(out.text(), "");
    }
}

TEST(LoadControl, ClassicRecordFaults) {
    // The cases are no control record, two kinds at once, combination 4 of 3, a step count of -1,
    // and two groups with room for one. In the last, the group itself is legal and the small
    // NLOADS alone makes it fail.
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        int nloads;
        const char* text; // the whole listing
    } cases[] = {
        {{},
         4,
         "\n  *** ERROR IN PROCZE ***\n\n\n * ERROR   IN ROUTINE PROCZE - CONTROL RECORDS\n"
         " \"CZERIN\" OR \"CPRAVAL\" OR \"CDYNAMIC\" MISSING  *\n"},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10, 0.1}},
          {"CPRAVAL", {1, 0, 0, 0, 1, 1.0, 1.0, 0.5, 10, 0.1}}},
         4,
         "\n  *** ERROR IN PROCZE ***\n   Use either *CZERIN*, *CPRAVAL* or *CDYNAMIC* ! \n"},
        {{{"CZERIN", {1, 0, 0, 0, 4, 1.0, 1.0, 10, 0.1}}},
         4,
         "\n\n * ERROR   IN ROUTINE PROCZE - \nINCORRECT LOAD COMBINATION NO.\n"},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, -1, 0.1}}},
         4,
         "\n\n * ERROR   IN ROUTINE PROCZE - INCORRECT NO. OF \nLOAD STEPS\n"},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10, 0.1, 1, 1.0, 1.0, 10, 0.1}}},
         1,
         "\n\n * ERROR   IN ROUTINE PROCZE - NO. OF LOAD CASES \nEXCEEDS LIMIT\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        // With NEWLTY 0 a run without LOADHIST is accepted, so the control records alone decide
        // the outcome of these cases.
        LoadControl r(s, 0, 4, c.nloads);
        EXPECT_EQ(r.ierr, -1);
        EXPECT_EQ(out.text(), c.text);
    }
}
TEST(LoadControl, IntervalsInInputOrderWithEndTimesNotDecreasing) {
    Listing out;
    Store s;
    // NEWLTY is 1 below, and PROCZE then refuses a run without any LOADHIST record.
    s.add("LOADHIST", {1, 5});
    s.add("DYNAMIC", {10.0, 0.01, 0.1, 1.0, 5.0, 6.0, 7.0, 8.0}); // before the STATIC records
    s.add("STATIC", {10.0, 0.5});
    s.add("STATIC", {20.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}); // the ninth value is dropped
    LoadControl r(s, 1);
    EXPECT_EQ(r.ierr, 0) << out.text();
    // NLOADS went in as 4 and comes back as 3, the number of STATIC and DYNAMIC records together.
    EXPECT_EQ(r.nloads, 3);
    // The first eight words are the values of the record, with zeros for those left out. The ninth
    // is 0, and the tenth tells the kind: 1 for DYNAMIC, 0 for STATIC. This interval and the next
    // both end at 10.0, so equal end times are accepted.
    EXPECT_EQ(r.row(1), (R{10.0, 0.01, 0.1, 1.0, 5.0, 6.0, 7.0, 8.0, 0.0, 1.0}));
    EXPECT_EQ(r.row(2), (R{10.0, 0.5, 0, 0, 0, 0, 0, 0, 0.0, 0.0}));
    EXPECT_EQ(r.row(3), (R{20.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 0.0, 0.0}));
    EXPECT_EQ(r.nlohst, 1);
    // The pair holds the load case and the position of the history in MEXHST, not its ID: history
    // 5 is the first in the list and becomes 1.
    EXPECT_EQ(I(r.loahst.begin(), r.loahst.begin() + 2), (I{1, 1}));
    EXPECT_EQ(out.text(), "");

    Listing bad;
    Store d;
    // An end time of 5.0 after 10.0 goes backwards and is refused, whereas the equal times above
    // passed.
    d.add("LOADHIST", {1, 5}).add("STATIC", {10.0, 1.0}).add("STATIC", {5.0, 1.0});
    LoadControl f(d, 1);
    EXPECT_EQ(f.ierr, -1);
    EXPECT_EQ(bad.text(), "\n  *** ERROR IN PROCZE ***\n   Specified Analysis Time is not given \n"
                          "   with increasing End_Time !!!\n");
}

// CTRLOA holds MXLDS rows, which STATIC and DYNAMIC records never raise: too many records are
// counted first and refused before a row is written.
TEST(LoadControl, MoreIntervalsThanRowsAreRefusedBeforeWriting) {
    Listing out;
    Store s;
    s.add("LOADHIST", {1, 5});
    for (int k = 1; k <= 5; ++k) s.add("STATIC", {10.0 * k, 1.0});
    // The vector really has four rows although the limit passed is two, so a write into row 3 or 4
    // would stay inside the test's memory and be found by the comparison with the fill.
    LoadControl r(s, 1, 2); // two rows of room, five intervals asked for
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(r.ctrloa, R(40, -1.0)); // not a word written, not even past the two rows
    EXPECT_EQ(out.text(),
              "\n  *** ERROR IN PROCZE ***\n   Too many STATIC and DYNAMIC records   :          5\n"
              "   Limit is                              :          2\n");
}

TEST(LoadControl, LoadHistoryFaults) {
    const std::string head = "\n  *** ERROR IN PROCZE ***\n\n\n   Error during read of *LOADHIST*  input: \n";
    // ID 0 is illegal in itself, while 6 is well formed but not among histories 5 and 7. In the
    // doubly defined case, one history for two load cases and two histories for one load case both
    // pass; the repeat of the pair 1, 5 is what is refused.
    struct Case {
        std::vector<R> records;
        int newlty;
        const char* detail;
    } cases[] = {
        {{{1}}, 0, "   Too few parameters given     :          1\n"},
        {{{4, 5}}, 0, "   Illegal LoadCase Number      :          4\n"},
        {{{1, 0}}, 0, "   Illegal Time Histroy ID      :          0\n"},
        {{{1, 6}}, 0, "   Nonexisiting  Time History ID      :          6\n"},
        {{{1, 5}, {2, 5}, {1, 7}, {1, 5}},
         0,
         "   Doubly defined LOADHIST\n   Loadcase No         1\n   History  No         5\n"},
        {{}, 1, "   No LOADHIST defined.\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        // A record with the head alone meets the demand for a control record and adds no load
        // entry, which leaves LOADHIST as the cause of the error.
        s.add("CZERIN", {1, 0, 0, 0});
        for (const R& v : c.records) s.add("LOADHIST", v);
        LoadControl r(s, c.newlty);
        EXPECT_EQ(r.ierr, -1) << c.detail;
        EXPECT_EQ(out.text(), head + c.detail);
    }
}

TEST(LoadControl, HistoriesUsedByLoadhistStartAtZero) {
    const I mexhst{5, 7};
    // A column starts with the type and a count. For type 1 the first time and factor follow, and
    // both must be zero. For type 6 the first factor is word 4, after the increment, so 2.0 is
    // reported and not 0.5.
    struct Case {
        R history; // one column of 8 reals
        const char* text;
    } cases[] = {
        {{1, 2, 0.0, 0.0, 10.0, 1.0, 0, 0}, ""},
        {{2, 3, 1.0, 1.0, 0, 0, 0, 0}, ""}, // other types are not tested
        {{1, 2, 0.0, 1.0, 10.0, 1.0, 0, 0},
         "\n  *** ERROR IN Chk_LoaHst ***\n   Check of Time Histories used with LOADHIST\n"
         "   First point must be zero,zero. \n   Specified First Point   (time,fac)    :   0.0000E+00  "
         "1.0000E+00\n"
         "   Occured for history ID                :          5\n"},
        {{6, 3, 0.5, 2.0, 0, 0, 0, 0},
         "\n  *** ERROR IN Chk_LoaHst ***\n   Check of Time Histories used with LOADHIST\n"
         "   First point must be zero. \n   Specified First Point                 :   2.0000E+00\n"
         "   Occured for history ID                :          5\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        R timhst = c.history;
        // MEXHST names two histories, so the table needs two columns of 8 words. The second stays
        // zero; the single pair in LOAHST points to column 1.
        timhst.resize(16, 0.0);
        const I loahst{1, 1};
        int ierr = 0;
        Chk_LoaHst(loahst.data(), 1, timhst.data(), 8, mexhst.data(), Listing::LPU, ierr);
        // The expected code follows from the text: an empty string starts with the terminating
        // zero and gives 0, any other text gives -1.
        EXPECT_EQ(ierr, *c.text ? -1 : 0);
        EXPECT_EQ(out.text(), c.text);
    }
}

// -- time histories --

struct Histories {
    I mexhst = I(3, -1);
    // The fill of -5.0 lets the tests see which words of a column PROTHI leaves alone, as well as
    // those it sets.
    R timhst = R(24, -5.0); // 3 columns of 8
    int ierr = 0;
    // The table always has three columns of 8, so a caller must not pass a larger NTHIST without
    // enlarging both vectors.
    explicit Histories(const Store& s, int nthist = 3) {
        PROTHI(s.view(), nthist, 8, mexhst.data(), timhst.data(), Listing::LPU, ierr);
    }
    R column(int k) const { return R(timhst.begin() + 8 * (k - 1), timhst.begin() + 8 * k); }
};

TEST(TimeHistories, ColumnsByType) {
    Listing out;
    Store s;
    // The ID goes to MEXHST and the type to word 1 of the column. Type 1 stores the number of
    // points in word 2: four values after ID and type are two pairs, hence 2. Type 4 has no such
    // count, and its value comes directly after the type.
    s.add("TIMEHIST", {5, 1, 0.0, 0.0, 10.0, 1.0});
    s.add("TIMEHIST", {7, 4, 2.0});
    s.add("TIMEHIST", {9, 6, 0.0, 1.0, 2.0});
    Histories h(s);
    EXPECT_EQ(h.ierr, 0) << out.text();
    EXPECT_EQ(h.mexhst, (I{5, 7, 9}));
    EXPECT_EQ(h.column(1), (R{1.0, 2, 0.0, 0.0, 10.0, 1.0, -5.0, -5.0}));
    EXPECT_EQ(h.column(2), (R{4.0, 2.0, -5.0, -1e30, -5.0, -5.0, -5.0, -5.0})); // item 4 kept at -1e30
    EXPECT_EQ(h.column(3), (R{6.0, 2, 0.0, 1.0, 2.0, -5.0, -5.0, -5.0}));       // n - 3 = 2
}

TEST(TimeHistories, RecordFaults) {
    const std::string head = "\n  *** ERROR IN PROTHI ***\n\n\n   Error during read of \"TIMEHIST\" input \n";
    // The limit of 8 in the message is the column length that the fixture passes. Points are
    // counted from 1, so with times 0, 10 and 10 the third is the one reported. A missing ID or
    // type is told apart from an ID of 0, which has its own message.
    struct Case {
        std::vector<R> records;
        std::string tail; // after the head ("" : the error line alone)
    } cases[] = {
        {{{5, 1, 1.0, 0.0, 10.0, 1.0}},
         "   First point must be zero,zero. \n   Specified First Point   (time,fac)    :   1.0000E+00  "
         "0.0000E+00\n"
         "   Occured for history ID                :          5\n"},
        {{{0, 1, 0.0, 0.0}}, "   Illegal external time-history data no  :          0\n"},
        // a record cut short names the value it lacks, not a history 0
        {{{}}, "   Value no  1, the time-history ID, is missing\n"},
        {{{5}}, "   Value no  2, the time-history type, is missing\n"},
        {{{5, 2, 1.0}, {5, 2, 1.0}}, "   Time history ID is doubly defined       :          5\n"},
        {{{5, 2, 1, 2, 3, 4, 5, 6, 7, 8}}, "   Number of data exceeds limit. Limit is  :          8\n"},
        // an odd count would take the word after the record as the last factor
        {{{5, 1, 0.0, 0.0, 10.0}}, "   Time and factor values are not in pairs :          3\n"},
        // two points at one time would divide by zero when the factor between them is looked up
        {{{5, 1, 0.0, 0.0, 10.0, 1.0, 10.0, 2.0}},
         "   Time not above the one before, point  :          3\n"
         "   Occured for history ID                :          5\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const R& v : c.records) s.add("TIMEHIST", v);
        Histories h(s);
        EXPECT_EQ(h.ierr, -1) << c.tail;
        EXPECT_EQ(out.text(), head + c.tail);
    }
}

// A history of type 999 asks for the dump: the tables go to unit 40 and the run stops, as a stop the
// input asked for (status 0).
TEST(TimeHistories, DumpOnUnit40StopsTheRun) {
    ListingAndScreen units;
    // A dump left by an earlier run would otherwise be read below as if this run had written it.
    std::filesystem::remove("fort.40");
    Store s;
    // Equal steps in time let the dump give the increment once and then list just the factors 0,
    // 0.5 and 1, followed by the last time 4.0.
    s.add("TIMEHIST", {5, 1, 0.0, 0.0, 2.0, 0.5, 4.0, 1.0}); // constant increment 2.0
    s.add("TIMEHIST", {6, 999});
    I mexhst(3);
    R timhst(24);
    // The code starts at -1 and changes only in the catch block, so finding 0 afterwards proves
    // both that PROTHI threw and that the stop carries status 0.
    int ierr = 0, code = -1;
    try {
        PROTHI(s.view(), 3, 8, mexhst.data(), timhst.data(), Listing::LPU, ierr);
    } catch (const RunAbort& a) {
        code = a.code();
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ierr, 0);
    std::ifstream in("fort.40");
    std::stringstream dump;
    dump << in.rdbuf();
    EXPECT_EQ(dump.str(), " TimeHist          5 ConstInc   2.000000E+00\n  0.000000E+00\n  5.000000E-01\n"
                          "  1.000000E+00\n' Last Time in current history :   4.000000E+00\n"
                          "  -------- End Dump of TimeHist --------  \n");
    EXPECT_NE(units.screen().find("dumped on unit 40"), std::string::npos);
    std::filesystem::remove("fort.40");
}

// -- dynamic parameters --

struct Dynamics {
    NamedValues nv;
    // The start values of -9 differ from the results expected in the tests, so a parameter that
    // PRODYN fails to set is noticed.
    double alfa = -9, beta = -9, gamma = -9, a1 = -9, a2 = -9, lump = -9;
    int mass = -9, idynsw, ierr = 0;
    const I mexhst{5, 7};
    // IDYNSW goes in as 1 for a dynamic analysis or 0 for a static one and may come back as 2.
    // ITMAX is 1 by default because PCOR_ON is refused without iterations, which would hide what
    // the other tests look for.
    Dynamics(const Store& s, int dynsw = 1, int itmax = 1) : idynsw(dynsw) {
        PRODYN(s.view(), alfa, beta, gamma, a1, a2, mass, lump, idynsw, itmax, nv.s.data(), mexhst.data(), 2,
               Listing::LPU, ierr);
    }
};

TEST(DynamicParameters, IntegrationParametersAndMass) {
    // The default alpha of -0.1 gives beta = 1.1^2 / 4 = 0.3025 and gamma = 1.2 / 2 = 0.6. A value
    // left out is derived from the alpha given, so a record with alpha and beta still gets its
    // gamma from alpha. The default lump value is 0.01 rounded to single precision, which the
    // exact comparison below requires.
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        double alfa, beta, gamma;
        int mass;
        double lump;
    } cases[] = {
        {{}, -0.1, 0.3025, 0.6, 1, 0.009999999776482582},
        {{{"CDYNPAR", {}}}, -0.1, 0.3025, 0.6, 1, 0.009999999776482582},
        // beta = (1 + 0.05)^2 / 4, gamma = (1 + 0.1) / 2
        {{{"CDYNPAR", {-0.05}}}, -0.05, 0.275625, 0.55, 1, 0.009999999776482582},
        {{{"CDYNPAR", {-0.05, 0.3}}}, -0.05, 0.3, 0.55, 1, 0.009999999776482582},
        {{{"CONSIMAS", {}}, {"LUMPMASS", {0.5}}}, -0.1, 0.3025, 0.6, 2, 0.5},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        Dynamics d(s);
        EXPECT_EQ(d.ierr, 0);
        // The integration parameters may differ by a few units in the last place, because beta and
        // gamma come out of a calculation.
        EXPECT_DOUBLE_EQ(d.alfa, c.alfa);
        EXPECT_DOUBLE_EQ(d.beta, c.beta);
        EXPECT_DOUBLE_EQ(d.gamma, c.gamma);
        EXPECT_EQ(d.mass, c.mass);
        EXPECT_EQ(d.lump, c.lump);
        EXPECT_EQ(d.idynsw, 1);
    }
}

TEST(DynamicParameters, DampingRatiosGiveRayleighCoefficients) {
    Listing out;
    Store s;
    s.add("RAYLDAMP", {0.5, 0.25}).add("DAMPRATI", {0.02, 0.02, 0.2, 1.0});
    Dynamics d(s);
    EXPECT_EQ(d.ierr, 0);
    // w1 = 1.256637, w2 = 6.283185; equal ratios: a = 2 z w1 w2 / (w1 + w2), b = 2 z / (w1 + w2)
    const double w1 = 6.283185 * 0.2, w2 = 6.283185;
    // The tolerance is tight enough to depend on the constant: with 2 pi to full precision a1
    // would differ by about 2e-9, so the expected value has to use the same rounded 6.283185 as
    // the routine.
    EXPECT_NEAR(d.a1, 2 * 0.02 * w1 * w2 / (w1 + w2), 1e-12); // the ratios win over RAYLDAMP
    EXPECT_NEAR(d.a2, 2 * 0.02 / (w1 + w2), 1e-12);
    // With the numbers put in, a1 = 0.04 x 1.256637 x 6.283185 / 7.539822 = 0.0418879 and a2 =
    // 0.04 / 7.539822 = 0.00530517.
    EXPECT_NEAR(d.a1, 0.0418879, 1e-7);
    EXPECT_NEAR(d.a2, 0.00530517, 1e-8);
    EXPECT_EQ(d.nv.geti("IDAMPSW"), 1);
    // Without history IDs in the record both positions are 0, meaning that no history is named.
    EXPECT_EQ(d.nv.geti("IDMPHS1"), 0);
    EXPECT_EQ(d.nv.geti("IDMPHS2"), 0);
    EXPECT_FLOAT_EQ(d.nv.getr("DMPRA1"), 0.02f);
    EXPECT_FLOAT_EQ(d.nv.getr("DMPFQ2"), 1.0f);

    Store r;
    r.add("RAYLDAMP", {0.5, 0.25});
    Dynamics only(r);
    EXPECT_EQ(only.a1, 0.5);
    EXPECT_EQ(only.a2, 0.25);

    // Values five and six are history IDs, stored as positions in MEXHST: 7 becomes 2 and 5
    // becomes 1. A second ID that is missing or 0 copies the first, but a first ID of 0 stays 0
    // and does not take over the second.
    struct Case {
        R record;
        int h1, h2;
    } histories[] = {{{0.02, 0.02, 0.2, 1.0, 7}, 2, 2}, // the second follows the first
                     {{0.02, 0.02, 0.2, 1.0, 7, 0}, 2, 2},
                     {{0.02, 0.02, 0.2, 1.0, 0, 5}, 0, 1}};
    for (const Case& c : histories) {
        Store h;
        h.add("DAMPRATI", c.record);
        Dynamics dh(h);
        EXPECT_EQ(dh.ierr, 0);
        EXPECT_EQ(dh.nv.geti("IDMPHS1"), c.h1);
        EXPECT_EQ(dh.nv.geti("IDMPHS2"), c.h2);
    }
}

TEST(DynamicParameters, Faults) {
    const std::string err = "\n    *** ERROR IN PRODYN ***\n";
    const std::string read = err + "\n\n   Error during read of *DAMPRATI*  input: \n";
    // Equal frequencies leave no unique pair of coefficients, so 1.0 and 1.0 are refused. In the
    // gamma case, beta 0.25 is above (1/2 + 0.3)^2 / 4 = 0.16, so gamma alone is at fault. Alpha
    // -0.34 lies just under the bound of -1/3. With both predictor records given, the message
    // names PCOR_OFF.
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        std::string text;
    } cases[] = {
        {{{"DAMPRATI", {0.02, 0.02, 1.0, 1.0}}}, read + "   Illegal Parameter(s) Specified\n"},
        {{{"DAMPRATI", {0.02, 0.02, 0.2, 1.0, -3}}}, read + "   Illegal Time Histroy ID      :         -3\n"},
        {{{"DAMPRATI", {0.02, 0.02, 0.2, 1.0, 6}}},
         read + "   Nonexisiting  Time History ID      :          6\n"},
        {{{"DAMPRATI", {0.02, 0.02, 0.2}}},
         err + " Error during read of \"DAMPRATI\" input.\n   Too few parameters specified !\n"},
        {{{"RAYLDAMP", {0.5}}},
         err + " Error during read of \"RAYLDAMP\" input.\n   Too few parameters specified !\n"},
        {{{"PCOR_ON", {}}, {"PCOR_OFF", {}}},
         err + " Error during read of \"PCOR_OFF\" input.\n *CDYNAMIC* input not specified !!!    \n"},
        // HHT alpha outside [-1/3, 0] makes the scheme unstable; negative damping ratios feed energy in
        {{{"CDYNPAR", {0.2}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Alpha must lie between -1/3 and 0 :  "
               "2.000000E-01\n"},
        {{{"CDYNPAR", {-1.5}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Alpha must lie between -1/3 and 0 : "
               "-1.500000E+00\n"},
        {{{"CDYNPAR", {-0.34}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Alpha must lie between -1/3 and 0 : "
               "-3.400000E-01\n"},
        {{{"DAMPRATI", {-0.05, 0.05, 0.5, 2.0}}},
         read + "   Negative damping ratio          : -5.000000E-02\n"},
        {{{"DAMPRATI", {0.05, -0.01, 0.5, 2.0}}},
         read + "   Negative damping ratio          : -1.000000E-02\n"},
        // gamma below 1/2 or beta below (1/2 + gamma)^2/4 (here (1/2 + 0.6)^2/4 = 0.3025), and negative
        // Rayleigh coefficients, make a free vibration grow
        {{{"CDYNPAR", {0.0, 0.25, 0.3}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Gamma must be at least 1/2 :  3.000000E-01\n"},
        {{{"CDYNPAR", {0.0, 0.3, 0.6}}},
         err + " Error during read of \"CDYNPAR\" input.\n   Beta must be at least (1/2 + gamma)**2/4 =  "
               "3.025000E-01 :  3.000000E-01\n"},
        {{{"CDYNPAR", {-0.1, 0.25}}}, // gamma derived from alpha: 0.6
         err + " Error during read of \"CDYNPAR\" input.\n   Beta must be at least (1/2 + gamma)**2/4 =  "
               "3.025000E-01 :  2.500000E-01\n"},
        {{{"RAYLDAMP", {-0.5, 0.0}}},
         err + " Error during read of \"RAYLDAMP\" input.\n   Negative damping coefficient    : "
               "-5.000000E-01\n"},
        {{{"RAYLDAMP", {0.0, -1.0e-4}}},
         err + " Error during read of \"RAYLDAMP\" input.\n   Negative damping coefficient    : "
               "-1.000000E-04\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        Dynamics d(s);
        EXPECT_EQ(d.ierr, -1);
        EXPECT_EQ(out.text(), c.text);
    }
    Listing out;
    Store p;
    p.add("PCOR_ON", {});
    Dynamics on(p);
    EXPECT_EQ(on.ierr, 0);
    // PCOR_ON changes the switch from 1 to 2, the value that stands for the predictor-corrector
    // form.
    EXPECT_EQ(on.idynsw, 2);
    Dynamics stat(p, 0); // a static analysis has no predictor
    EXPECT_EQ(stat.ierr, -1);
    // the bounds themselves, and no damping, are accepted: beta and gamma derived from alpha lie on
    // the beta bound; the trapezoidal rule (0.25, 0.5) lies on both
    const std::vector<R> stable = {{0.0, 0.25, 0.5}, {-0.1, 0.3025, 0.6}, {-0.05, 0.3}, {0.0, 0.4, 0.7}};
    // On the bound, 0.3025 as typed and (1/2 + 0.6)^2 / 4 as computed may differ in the last
    // digit, so the check in PRODYN must not refuse a difference of round-off size. The last set
    // lies clear of it: (1/2 + 0.7)^2 / 4 = 0.36, below 0.4.
    for (const R& v : stable) {
        Store a;
        a.add("CDYNPAR", v).add("RAYLDAMP", {0.0, 0.0});
        Dynamics d(a);
        EXPECT_EQ(d.ierr, 0) << v[0] << " " << v[1];
    }
    for (const double alfa : {-1.0 / 3.0, -0.3333333, 0.0}) {
        Store a;
        a.add("CDYNPAR", {alfa});
        a.add("DAMPRATI", {0.0, 0.0, 0.5, 2.0});
        Dynamics d(a);
        EXPECT_EQ(d.ierr, 0) << alfa;
        // Alpha must come back exactly as given; a value at the edge of the range is neither
        // clamped nor rounded.
        EXPECT_EQ(d.alfa, alfa);
    }
}

TEST(DynamicParameters, GrowthRefusalsAreOnTheScreenToo) {
    for (const auto& [kw, v] :
         std::vector<std::pair<const char*, R>>{{"CDYNPAR", {0.0, 0.25, 0.3}},
                                                {"CDYNPAR", {0.2}},
                                                {"RAYLDAMP", {-0.5, 0.0}},
                                                {"DAMPRATI", {-0.05, 0.05, 0.5, 2.0}}}) {
        ListingAndScreen units;
        Store s;
        s.add(kw, v);
        Dynamics d(s);
        EXPECT_EQ(d.ierr, -1) << kw;
        EXPECT_NE(units.listing().find("*** ERROR IN PRODYN ***"), std::string::npos) << kw;
        // The screen must hold the same text as the listing, word for word, not just the error
        // line.
        EXPECT_EQ(units.screen(), units.listing()) << kw;
    }
    // a fault of another kind stays on the listing
    ListingAndScreen units;
    Store s;
    // One value too few is a fault of input form and not of growth, so the screen stays empty.
    s.add("RAYLDAMP", {0.5});
    Dynamics d(s);
    EXPECT_EQ(d.ierr, -1);
    EXPECT_EQ(units.screen(), "");
}

TEST(DynamicParameters, PredictorCorrectorNeedsIterations) {
    Listing out;
    Store p;
    p.add("PCOR_ON", {});
    Dynamics none(p, 1, 0); // no corrector pass would ever solve the equation of motion
    EXPECT_EQ(none.ierr, -1);
    // The refusal leaves the switch at its incoming 1; it becomes 2 only when the record is
    // accepted, as the next run shows.
    EXPECT_EQ(none.idynsw, 1);
    EXPECT_EQ(out.text(), "\n    *** ERROR IN PRODYN ***\n Error during read of \"PCOR_ON\" input.\n"
                          "   The predictor-corrector form needs CITER with 1 or more iterations\n");
    Dynamics one(p, 1, 1);
    EXPECT_EQ(one.ierr, 0);
    EXPECT_EQ(one.idynsw, 2);
}

// -- eigenvalue table --

TEST(EigenvalueTable, RecordsSetPositionsAndSwitchTheAnalysisOn) {
    // A record is a position, written negative, and a value. Positions 14 and 15 follow from the
    // 20 or 30 eigenvalues in position 2: twice 30 is 60, above the floor of 50. Position 9 is 2
    // with NEWLTY 0 and 1 with NEWLTY 1. A position beyond the table, -150, or a positive one is
    // passed over without an echo.
    struct Case {
        std::vector<R> records;
        int newlty;
        double p1, p2, p14, p15, p9;
        int sw, mxeig;
        const char* screen;
    } cases[] = {
        {{}, 0, -1e20, 20, 50, 50, 2, 0, 0, ""}, // max(2 x 20, 50)
        {{{-1, 12.5}, {-2, 30}},
         0,
         12.5,
         30,
         60,
         60,
         2,
         1,
         30,
         " iPos, Value:     1    12.500\n iPos, Value:     2    30.000\n"},
        {{{-14, 5}}, 1, -1e20, 20, 40, 50, 1, 0, 0, " iPos, Value:    14     5.000\n"}, // 5 -> 20, then 40
        {{{-150, 1}, {3, 1}}, 0, -1e20, 20, 50, 50, 2, 0, 0, ""},
    };
    for (const Case& c : cases) {
        ListingAndScreen units;
        NamedValues nv;
        Store s;
        for (const R& v : c.records) s.add("EIGENVAL", v);
        // The fill of -7 is not a default of any position tested, so word 6 can show that
        // Pro_Eigen leaves it alone.
        R par(100, -7.0);
        int ierr = 0;
        Pro_Eigen(s.view(), nv.s.data(), c.newlty, par.data(), Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(par[0], c.p1);
        EXPECT_EQ(par[1], c.p2);
        EXPECT_EQ(par[13], c.p14);
        EXPECT_EQ(par[14], c.p15);
        EXPECT_EQ(par[8], c.p9);
        EXPECT_EQ(par[5], -7.0); // not a position of the defaults
        // Setting positions 1 and 2 turns the switch on and hands 30 to MXEIG. Setting position 14
        // alone leaves both at 0, although the value is echoed on the screen.
        EXPECT_EQ(nv.geti("IEIGENSW"), c.sw);
        EXPECT_EQ(nv.geti("MXEIG"), c.mxeig);
        EXPECT_EQ(units.screen(), c.screen);
    }
}

TEST(EigenvalueTable, Faults) {
    const std::string err = "\n  *** ERROR IN Pro_Eigen  ***\n";
    // Methods 3 and 0 are both refused, as are 101 eigenvalues. When positions 2 and 3 are both
    // given as 0, the listing holds the method message alone.
    struct Case {
        std::vector<R> records;
        int ierr;
        std::string text;
    } cases[] = {
        {{{-3, 3}}, -1, err + "\n\n   Error during processing of input Illegal eigenvalue metod      \n"},
        {{{-2, 101}}, -1, err + "\n\n   Error during processing of input Illegal no of eigenvalues     \n"},
        {{{-2, 0}, {-3, 0}},
         -1,
         err + "\n\n   Error during processing of input Illegal eigenvalue metod      \n"},
        {{{-3}},
         -1,
         err + "\n\n   Error during read of *EIGENVAL*  input: \n   Too few parameters given      :          "
               "1\n"},
    };
    for (const Case& c : cases) {
        ListingAndScreen units;
        NamedValues nv;
        Store s;
        for (const R& v : c.records) s.add("EIGENVAL", v);
        R par(100);
        int ierr = 0;
        Pro_Eigen(s.view(), nv.s.data(), 0, par.data(), Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(units.listing(), c.text);
    }
}

// -- F2S records --

struct F2S {
    NamedValues nv;
    // Five pointers serve four records: each record needs a start, and one more marks the end of
    // the last. The data vector has a word to spare, whose fill of -9 shows that nothing is
    // written beyond the end.
    I mp = I(5, -1);
    R data = R(8, -9.0);
    const I melex{100, 101};
    int ierr = 0;
    // The count is passed apart from the store, so a test can state fewer records than there are
    // and see Pro_F2S refuse them.
    explicit F2S(const Store& s, int count) {
        Pro_F2S(s.view(), count, mp.data(), data.data(), 2, melex.data(), nv.s.data(), Listing::LPU, ierr);
    }
};

TEST(F2SRecords, EntriesAndNamedValues) {
    ListingAndScreen units;
    Store s;
    s.add("F2S", {2, 1, 101, 123}).add("F2S", {3, 12, 1.5}).add("F2S", {2, 2, 12}).add("F2S", {1, 4});
    F2S f(s, 4);
    EXPECT_EQ(f.ierr, 0);
    // Record k owns the data words from entry k up to the word before entry k + 1, counted from 1.
    // The first has words 1 to 3; the second starts and ends at 4 and so is empty; the third has 4
    // to 6 and the fourth word 7.
    EXPECT_EQ(f.mp, (I{1, 4, 4, 7, 8}));                                 // option 3 owns no word
    EXPECT_EQ(f.data, (R{1.0, 2.0, 123.0, 2.0, 12.0, 0.0, -1.0, -9.0})); // element 101 is index 2
    // The digit counts add up over the records: 123 has three digits and 12 has two, which gives
    // 5. The two lines below hold the parts, 3 for the first list and 2 for the second.
    EXPECT_EQ(f.nv.geti("nRHside"), 5);                                  // digits of 123, then of 12
    EXPECT_EQ(f.nv.geti("nForRHS"), 3);
    EXPECT_EQ(f.nv.geti("nAccRHS"), 2);
    EXPECT_EQ(f.nv.geti("iF2S_SW"), 1);
    EXPECT_EQ(f.nv.geti("iF2S_ID"), 4);
    EXPECT_EQ(f.nv.geti("nF2S_Att"), 3);
    EXPECT_EQ(f.nv.geti("iF2SMeth"), 12);
    EXPECT_FLOAT_EQ(f.nv.getr("F2SStScl"), 1.5f);
    EXPECT_EQ(units.screen(), " F2S  Method     :           12\n F2S  ScaleFact  :        1.500\n");

    Store other;
    other.add("F2S", {3, 11, 1.5});
    F2S g(other, 1);
    // With method 11 the 1.5 in the record is not taken, and the stored scale is 1.12.
    EXPECT_FLOAT_EQ(g.nv.getr("F2SStScl"), 1.12f); // the scale belongs to method 12 only
}

TEST(F2SRecords, Faults) {
    const std::string err = "\n  *** ERROR IN Pro_F2S ***\n";
    const std::string read = err + "\n\n   Error during read of *F2S     *  input: \n";
    // Element 0 is illegal, while 102 is well formed but missing from the list 100, 101; the two
    // have separate messages. An option 2 record of three values lacks its last one. Two records
    // against a count of 1 give the error head without a detail line.
    struct Case {
        std::vector<R> records;
        int count;
        std::string text;
    } cases[] = {
        {{{5}},
         1,
         err + "\n\n   Error during read of \"F2S\" input \n   Illegal ID List Type                  :       "
               "   5\n"},
        {{{2, 1, 101}}, 1, read + "   Too few parameters given      :          3\n"},
        {{{2, 1, 0, 1}}, 1, read + "   Illegal Elem  ID        :          0\n"},
        {{{2, 1, 102, 1}}, 1, read + "   Nonexisiting  Elem ID        :        102\n"},
        {{{}}, 1, read + "   Too few parameters given      :          0\n"},
        {{{4, 1}, {4, 1}}, 1, err}, // more records than counted
    };
    for (const Case& c : cases) {
        ListingAndScreen units;
        Store s;
        for (const R& v : c.records) s.add("F2S", v);
        F2S f(s, c.count);
        EXPECT_EQ(f.ierr, -1);
        EXPECT_EQ(units.listing(), c.text);
        // These faults go to the listing alone, so the screen must stay empty.
        EXPECT_EQ(units.screen(), "");
    }
}

} // namespace
} // namespace zerin
