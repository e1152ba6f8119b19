// The F2S records, on small record stores. Expected values are worked by hand from the records.
#include "records/f2s_records.hpp"

#include "../support/vector_views.hpp"
#include "control_store.hpp"

namespace zerin {
namespace {

using testing::view_of;

// -- F2S records --

struct F2S {
    NamedValues nv;
    // Room for four records: a 1-based start in data for each, plus a closing entry.
    I mp = I(5, -1);
    // Filled with -9 so that words beyond the last one used can be seen to stay untouched.
    R data = R(8, -9.0);
    const I melex{100, 101};
    int ierr = 0;
    // count is the announced number of records, passed separately so that it can disagree with the
    // store.
    explicit F2S(const Store& s, int count) {
        Pro_F2S(s.view(), count, view_of(mp), view_of(data), 2, view_of(melex), view_of(nv.s), Listing::LPU,
                ierr);
    }
};

TEST(F2SRecords, EntriesAndNamedValues) {
    ListingAndScreen units;
    Store s;
    // These records take 3, 0, 3 and 1 words of data, which gives the starts 1, 4, 4 and 7 and the
    // end 8. The eighth word keeps its -9.
    s.add("F2S", {2, 1, 101, 123}).add("F2S", {3, 12, 1.5}).add("F2S", {2, 2, 12}).add("F2S", {1, 4});
    F2S f(s, 4);
    EXPECT_EQ(f.ierr, 0);
    EXPECT_EQ(f.mp, (I{1, 4, 4, 7, 8}));                                 // option 3 owns no word
    EXPECT_EQ(f.data, (R{1.0, 2.0, 123.0, 2.0, 12.0, 0.0, -1.0, -9.0})); // element 101 is index 2
    EXPECT_EQ(f.nv.geti("nRHside"), 5);                                  // digits of 123, then of 12
    // The three digits of 123 are counted here and the two of 12 in nAccRHS; nRHside is their sum.
    EXPECT_EQ(f.nv.geti("nForRHS"), 3);
    EXPECT_EQ(f.nv.geti("nAccRHS"), 2);
    EXPECT_EQ(f.nv.geti("iF2S_SW"), 1);
    EXPECT_EQ(f.nv.geti("iF2S_ID"), 4);
    EXPECT_EQ(f.nv.geti("nF2S_Att"), 3);
    EXPECT_EQ(f.nv.geti("iF2SMeth"), 12);
    EXPECT_FLOAT_EQ(f.nv.getr("F2SStScl"), 1.5f);
    EXPECT_EQ(units.screen(), " F2S  Method     :           12\n F2S  ScaleFact  :        1.500\n");

    // This second run comes after the screen text was compared, so its output does not enter that
    // check.
    Store other;
    other.add("F2S", {3, 11, 1.5});
    F2S g(other, 1);
    EXPECT_FLOAT_EQ(g.nv.getr("F2SStScl"), 1.12f); // the scale belongs to method 12 only
}

TEST(F2SRecords, Faults) {
    const std::string err = "\n  *** ERROR IN Pro_F2S ***\n";
    // This form has the keyword between stars, padded to eight characters; the unknown list type
    // is reported in another form, with the keyword in quotes, so that case spells out its text.
    const std::string read = err + "\n\n   Error during read of *F2S     *  input: \n";
    // A records value of {{}} is one record without values, not an empty store, hence the reported
    // 0. In the last case the second record exceeds the count of 1 and yields the bare error line.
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
        // Set up before the run so that it catches both the listing and the screen output of this
        // case alone.
        ListingAndScreen units;
        Store s;
        for (const R& v : c.records) s.add("F2S", v);
        F2S f(s, c.count);
        EXPECT_EQ(f.ierr, -1);
        EXPECT_EQ(units.listing(), c.text);
        EXPECT_EQ(units.screen(), "");
    }
}

} // namespace
} // namespace zerin
