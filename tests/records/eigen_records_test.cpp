// The eigenvalue table records, on small record stores. Expected values are worked by hand from the records.
#include "records/eigen_records.hpp"

#include "../support/vector_views.hpp"
#include "control_store.hpp"

namespace zerin {
namespace {

using testing::view_of;

// -- eigenvalue table --

#define NO_TIME                                                                                              \
    "\n *** WARNING: EIGENVAL records without an analysis time (EIGENVAL -1 and the time):\n     no "        \
    "eigenvalue "                                                                                            \
    "analysis runs\n"

// Each case compares single positions of the parameter table, two named values and the exact
// screen text. A record is a position written as a negative number and its value: {-2, 30} sets
// position 2 to 30, and positions 14 and 15, not given there, follow as max(2 x 30, 50) = 60. In
// the last case neither -150, beyond the 100 positions, nor the positive 3 changes a checked value
// or is echoed.
TEST(EigenvalueTable, RecordsSetPositionsAndSwitchTheAnalysisOn) {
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
        // records without an analysis time: no analysis runs, and a warning says so
        {{{-14, 5}}, 1, -1e20, 20, 40, 50, 1, 0, 0, " iPos, Value:    14     5.000\n" NO_TIME}, // 5 -> 20,
                                                                                                // then 40
        {{{-150, 1}, {3, 1}}, 0, -1e20, 20, 50, 50, 2, 0, 0, NO_TIME},
    };
    for (const Case& c : cases) {
        ListingAndScreen units;
        NamedValues nv;
        Store s;
        for (const R& v : c.records) s.add("EIGENVAL", v);
        // Filled with -7 so that a position Pro_Eigen leaves alone can be told from one it sets to
        // a default.
        R par(100, -7.0);
        int ierr = 0;
        Pro_Eigen(s.view(), view_of(nv.s), c.newlty, view_of(par), Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(par[0], c.p1);
        EXPECT_EQ(par[1], c.p2);
        EXPECT_EQ(par[13], c.p14);
        EXPECT_EQ(par[14], c.p15);
        EXPECT_EQ(par[8], c.p9);
        EXPECT_EQ(par[5], -7.0); // not a position of the defaults
        // Both stay 0 until a record of position 1 gives the time: the second case gets 1 and its
        // 30, the third keeps 0 and 0 although position 2 holds 20.
        EXPECT_EQ(nv.geti("IEIGENSW"), c.sw);
        EXPECT_EQ(nv.geti("MXEIG"), c.mxeig);
        EXPECT_EQ(units.screen(), c.screen);
    }
}

// The listing is compared whole, so a second message would fail the case. With {-2, 0} and {-3, 0}
// together only the method is reported; {-3} alone has a position without a value and counts as 1
// parameter.
TEST(EigenvalueTable, Faults) {
    const std::string err = "\n  *** ERROR IN Pro_Eigen  ***\n";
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
        Pro_Eigen(s.view(), view_of(nv.s), 0, view_of(par), Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.ierr);
        EXPECT_EQ(units.listing(), c.text);
    }
}

} // namespace
} // namespace zerin
