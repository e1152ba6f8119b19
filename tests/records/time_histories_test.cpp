// Time histories: columns by type, record faults and the dump on unit 40, on small record stores. Expected
// values are worked by hand from the records.
#include "../support/vector_views.hpp"
#include "records/time_histories.hpp"

#include "control_store.hpp"

namespace zerin {
namespace {

using testing::view_of;

// -- time histories --

struct Histories {
    I mexhst = I(3, -1);
    R timhst = R(24, -5.0); // 3 columns of 8
    int ierr = 0;
    explicit Histories(const Store& s, int nthist = 3) {
        PROTHI(s.view(), nthist, 8, view_of(mexhst), view_of(timhst), Listing::LPU, ierr);
    }
    R column(int k) const { return R(timhst.begin() + 8 * (k - 1), timhst.begin() + 8 * k); }
};

TEST(TimeHistories, ColumnsByType) {
    Listing out;
    Store s;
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
        // type 7 is the program's own form of a converted prescribed acceleration
        {{{5, 7, 0.0, 0.0, 10.0, 1.0}},
         "   Illegal time-history type             :          7\n"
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
    std::filesystem::remove("fort.40");
    Store s;
    s.add("TIMEHIST", {5, 1, 0.0, 0.0, 2.0, 0.5, 4.0, 1.0}); // constant increment 2.0
    s.add("TIMEHIST", {6, 999});
    I mexhst(3);
    R timhst(24);
    int ierr = 0, code = -1;
    try {
        PROTHI(s.view(), 3, 8, view_of(mexhst), view_of(timhst), Listing::LPU, ierr);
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

} // namespace
} // namespace zerin
