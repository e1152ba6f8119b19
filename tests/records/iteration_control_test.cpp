// Iteration controls, combinations, control nodes, totals to increments and load-case times, on small record
// stores. Expected values are worked by hand from the records.
#include "records/iteration_control.hpp"

#include "../support/vector_views.hpp"
#include "control_store.hpp"

namespace zerin {
namespace {

using testing::view_of;

// -- iteration controls --

struct Controls {
    // Each output starts at -9, a number no row expects, so a value that PROITR leaves unset fails
    // its check.
    int itmax = -9, nitstf = -9, iarcbc = -9;
    double cmin = -9, cmineg = -9, cneg = -9, epsit = -9;
    int ierr = 0;
    // PROITR runs inside the constructor, so the store must hold its records before a Controls is
    // built from it.
    explicit Controls(const Store& s) {
        PROITR(s.view(), itmax, cmin, cmineg, cneg, nitstf, epsit, iarcbc, Listing::LPU, ierr);
    }
};

TEST(IterationControl, ValuesFromCiterLiterAndArcOff) {
    Listing out;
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
    // In the row with seven CITER values the order is CMIN 0.1, CNEG -3, ITMAX 5, interval 0,
    // EPSIT 1e-3, CMINEG 0.0. The interval 0 comes back as NITSTF 1, and the given CMINEG replaces
    // the -0.1 that would otherwise follow from CMIN.
    for (const Case& c : cases) {
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        Controls r(s);
        // The label is the first keyword alone, so the five rows that start with CITER share it;
        // the values printed on a failure tell them apart.
        const std::string what = c.records.empty() ? "none" : c.records[0].first;
        EXPECT_EQ(r.ierr, 0) << what;
        EXPECT_EQ(r.itmax, c.itmax) << what;
        EXPECT_EQ(r.cmin, c.cmin) << what;
        // 0.0 and -0.0 compare equal, so in the rows with CMIN 0 this check does not see the sign
        // of the zero.
        EXPECT_EQ(r.cmineg, c.cmineg) << what;
        EXPECT_EQ(r.cneg, c.cneg) << what;
        EXPECT_EQ(r.nitstf, c.nitstf) << what;
        EXPECT_EQ(r.epsit, c.epsit) << what;
        EXPECT_EQ(r.iarcbc, c.iarcbc) << what;
    }
}

// A negative CMIN or EPSIT and a positive CNEG or CMINEG are refused. Each record holds one such
// value, and the message must name it and print it with four decimals, as 0.001 gives 1.0000E-03.
TEST(IterationControl, IllegalValuesAreReportedWithTheValue) {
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
        // The whole text is compared below, so each case needs a listing without lines from the
        // case before.
        Listing out;
        Store s;
        s.add("CITER", c.citer);
        Controls r(s);
        EXPECT_EQ(r.ierr, -1) << c.text;
        EXPECT_EQ(out.text(), std::string("*ERROR* in routine INPPRO\n") + c.text +
                                  "\nIllegal value     =" + c.value + "\n\n  *** ERROR IN PROITR ***\n");
    }
}

// -- combinations, control nodes, totals, load-case times --

TEST(Combinations, CcombSetsItsCombinationOthersKeepTheirCase) {
    Listing out;
    Store s;
    s.add("CCOMB", {3, 1, 2});
    // Four combinations of four words. The -1 fill shows that PROCOM also writes the zeros behind
    // a combination's last load case.
    I mcomb(16, -1);
    int ierr = 0;
    PROCOM(s.view(), 4, 3, view_of(mcomb), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // Combination 3 takes load cases 1 and 2 from its record. Combination 4 holds 4 although there
    // are only three load cases: the limit applies to values in a record, not to this default.
    EXPECT_EQ(mcomb, (I{1, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 0, 4, 0, 0, 0}));

    struct Case {
        R record;
        const char* line;
    } bad[] = {{{5, 1},
                "INCORRECT LOAD COMBINATION NO.\n   CCOMB record no.   1: load combination no.       5; the control "
                "records (CZERIN, CPRAVAL, CDYNAMIC) define combinations 1 to     4"},
               {{2, 1, 4},
                "INCORRECT LOAD CASE NO. IN \"CCOMB\"\n   CCOMB record no.   1, value no. 3: load case no.       "
                "4; the model's load records give load cases 1 to     3 (0: none)"}};
    // Combination 5 and load case 4 are each one too high. The value number in the message counts
    // the combination number as value 1, so the 4 in {2, 1, 4} is value 3.
    for (const Case& c : bad) {
        Listing l;
        Store b;
        b.add("CCOMB", c.record);
        // Back to 0, so that the -1 of the previous case cannot pass for an error of this one.
        ierr = 0;
        PROCOM(b.view(), 4, 3, view_of(mcomb), Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(l.text(), std::string("\n\n * ERROR   IN ROUTINE PROCOM - \n") + c.line + "\n");
    }
}

TEST(ControlNodes, WeightsScaledDofChecked) {
    // The position in this list is the internal number: external node 20 is stored as 2 in MCNODI.
    const I mnpex{10, 20, 30};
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
        I mcnodi(c.mcnodi.size(), -1);
        R mcnodr(c.mcnodr.size(), -1.0);
        int ierr = 0;
        PROCNO(s.view(), view_of(mcnodi), view_of(mcnodr), view_of(mnpex), 3, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(mcnodi, c.mcnodi);
        EXPECT_EQ(mcnodr, c.mcnodr);
        // The comparison is exact, so an empty line in the table means that nothing may be
        // printed, and the DOF warning must be the only output of its case.
        EXPECT_EQ(out.text(), std::string(c.line));
    }
    Listing out;
    Store s;
    // Node 40 is not in MNPEX. That ends with ierr -1, whereas the illegal DOF above is replaced
    // and leaves ierr at 0.
    s.add("CNODES", {1, 40, 1, 1.0});
    I mcnodi(2);
    R mcnodr(1);
    int ierr = 0;
    PROCNO(s.view(), view_of(mcnodi), view_of(mcnodr), view_of(mnpex), 3, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.text(),
              "*ERROR* in routine PROCNO\nIllegal CNODE node-number\nIllegal value     =        40\n");
}

// Three load cases of one node, one element with MXTPEL 1, each table followed by a guard case.
struct LoadTables {
    R cloadi, dloadi, tempi;
    explicit LoadTables(const R& totals) {
        // Totals {1, 3, 6} give six words of 1, six of 3 and six of 6 in the two load tables, and
        // one word per case in the temperatures.
        for (double t : totals) {
            cloadi.insert(cloadi.end(), 6, t);
            dloadi.insert(dloadi.end(), 6, t);
            tempi.push_back(t);
        }
        cloadi.insert(cloadi.end(), 6, 99.0);
        dloadi.insert(dloadi.end(), 6, 99.0);
        tempi.push_back(99.0);
    }
    // PROT2I changes the tables in place, so a second call would subtract from increments; use a
    // new LoadTables for each record.
    int apply(const R& record) {
        Store s;
        s.add("TOTL2INC", record);
        int ierr = 0;
        PROT2I(s.view(), 3, 1, 1, view_of(cloadi), view_of(dloadi), view_of(tempi), 1, Listing::LPU, ierr);
        return ierr;
    }
    // value of load case L in each table (the same in all words), -1 when they differ
    double value(int L) const {
        // L counts from 1, and one past the last load case reads the guard. The -1 cannot be
        // mistaken for a result, as the totals and increments used here are positive.
        const double v = tempi[L - 1];
        for (int i = 0; i < 6; ++i)
            if (cloadi[6 * (L - 1) + i] != v || dloadi[6 * (L - 1) + i] != v) return -1.0;
        return v;
    }
};

TEST(TotalsToIncrements, CasesBecomeDifferencesOfTotals) {
    struct Case {
        R record;
        R want; // load cases 1, 2, 3 and the guard
    } cases[] = {
        {{1, 3}, {1, 2, 3, 99}}, {{}, {1, 2, 3, 99}},     {{2, 3}, {1, 3, 3, 99}},
        {{1, 2}, {1, 2, 6, 99}}, {{3, 3}, {1, 3, 6, 99}}, // one case: nothing to subtract
    };
    // Range 1 to 3 turns 1, 3, 6 into 1, 3-1=2, 6-3=3. The differences must come from the totals:
    // subtracting an already reduced case 2 would give 6-2=4. The first case of a range keeps its
    // total, so {2, 3} leaves 3 in case 2, and an empty record means all cases.
    for (const Case& c : cases) {
        Listing out;
        LoadTables t({1, 3, 6});
        EXPECT_EQ(t.apply(c.record), 0);
        EXPECT_EQ((R{t.value(1), t.value(2), t.value(3), t.value(4)}), c.want);
    }
}

// A range beyond the load cases used to subtract into the words after the tables.
TEST(TotalsToIncrements, RangeOutsideTheLoadCasesIsRejected) {
    // An end above the last case, a start below 1, a reversed range and a negative single case:
    // each must be refused before a table word changes, guard included.
    for (const R& record : {R{1, 9}, R{0, 3}, R{3, 2}, R{-1}}) {
        Listing out;
        LoadTables t({1, 3, 6});
        EXPECT_EQ(t.apply(record), -1);
        EXPECT_EQ((R{t.value(1), t.value(2), t.value(3), t.value(4)}), (R{1, 3, 6, 99})) << record[0];
        EXPECT_TRUE(out.has("  *** ERROR IN PROT2I ***\n   Illegal load case range of TOTL2INC     : "));
        EXPECT_TRUE(out.has("   Number of load cases                    :          3\n"));
    }
}

TEST(LoadCaseTimes, TimesByCaseAboveTheCasesIgnoredWithAWarning) {
    Listing out;
    Store s;
    // Case 3 is given twice and the later time, 2.0, stands. Case 1 has no record and becomes 0.0
    // instead of keeping the -1.0 fill.
    s.add("LCASETIM", {2, 5.0}).add("LCASETIM", {4, 7.0}).add("LCASETIM", {3, 1.0}).add("LCASETIM", {3, 2.0});
    R t(3, -1.0);
    int ierr = 0;
    PROLCT(s.view(), 3, view_of(t), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(t, (R{0.0, 5.0, 2.0}));
    EXPECT_EQ(out.text(), "\n   Warning during read of *LCASETIM*  input: \n"
                          "   Load case number above the load cases, ignored :          4\n");
    struct Case {
        R record;
        const char* detail;
    } bad[] = {{{0, 1.0}, "   Illegal loadcase number        :          0"},
               {{1}, "   Too few parameters given      :          1"}};
    // Unlike a number above the load cases, which is skipped, number 0 is an error, and so is a
    // record without a time; the detail then prints the count of values given.
    for (const Case& c : bad) {
        Listing l;
        Store b;
        b.add("LCASETIM", c.record);
        ierr = 0;
        PROLCT(b.view(), 3, view_of(t), Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(
            l.text(),
            std::string("\n  *** ERROR IN PROLCT ***\n\n\n   Error during read of *LCASETIM*  input: \n") +
                c.detail + "\n");
    }
}

} // namespace
} // namespace zerin
