// End fixation codes from BELFIX sets and GELREF1 references on a two-element model: element 1 with
// two nodes, element 2 with three (external numbers 101 and 102).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/vector_views.hpp"
#include "records/end_fixations.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using Store = testing::RecordStoreBuilder;
using I = std::vector<std::int32_t>;
using Lines = std::vector<std::string>;

// A GELREF1 record of element E with geometry reference G, fixation reference F and the values LIST
// from value 13 on.
std::vector<double> gelref(int E, int G, int F, const std::vector<double>& LIST = {}) {
    // Twelve leading values come first: E is value 1, G value 9 and F value 10, which makes the
    // first entry of LIST value 13.
    std::vector<double> v = {double(E), 0, 0, 0, 0, 0, 0, 0, double(G), double(F), 0, 0};
    v.insert(v.end(), LIST.begin(), LIST.end());
    return v;
}

// The constructor runs SESFIX once and keeps its results, so a test builds a store, makes a Fix
// and then only reads fields.
struct Fix {
    // mpmnpc gives 1-based starts and a closing entry: element 1 owns entries 1 and 2 of melfix,
    // element 2 entries 3 to 5.
    I melex = {101, 102}, mpmnpc = {1, 3, 6};
    // melfix starts at 111111, the fully connected code, so that tests can tell which entries
    // SESFIX left alone.
    I mexfix, melfix = I(5, 111111), codes;
    int ierr = 0;
    Lines lines;
    // At least one entry is allocated even when nblfix is 0, so that no view is made from an empty
    // vector.
    Fix(const Store& s, int nblfix) : mexfix(std::max(nblfix, 1), -9), codes(std::max(nblfix, 1), -9) {
        Listing out;
        SESFIX(s.view(), nblfix, 2, view_of(melex), view_of(mpmnpc), view_of(mexfix), view_of(melfix),
               view_of(codes), Listing::LPU, ierr);
        lines = out.lines();
    }
    bool says(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

const std::string kError = "  *** ERROR IN SESFIX ***";

TEST(EndFixations, SetForAllNodesAndNodeByNode) {
    Store s;
    // The last six values are flags that become the decimal digits of one code, first flag
    // leftmost: 1 1 1 0 0 0 gives 111000, and 0 1 0 1 0 1 gives 010101, which as an integer is
    // 10101.
    s.add("BELFIX", {5, 1, 0, 0, 1, 1, 1, 0, 0, 0}).add("BELFIX", {7, 1, 0, 0, 0, 1, 0, 1, 0, 1});
    s.add("GELREF1", gelref(1, 0, 5));
    // Fixation reference -1 asks for one reference per node: 7 gives 10101, 0 gives full
    // connection and 5 gives 111000, in that order.
    s.add("GELREF1", gelref(2, 0, -1, {7, 0, 5})); // node references from value 13
    const Fix r(s, 2);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.mexfix, (I{5, 7}));
    EXPECT_EQ(r.codes, (I{111000, 10101}));
    EXPECT_EQ(r.melfix, (I{111000, 111000, 10101, 111111, 111000}));
}

TEST(EndFixations, NodeListAfterTheGeometryListAndFullConnection) {
    Store s;
    s.add("BELFIX", {5, 1, 0, 0, 1, 1, 1, 0, 0, 0});
    s.add("GELREF1", gelref(1, 0, 0));                       // 0: fully connected
    // Geometry reference -1 puts one geometry reference per node in values 13 to 15, which moves
    // the fixation references to values 16 to 18. Reading them from 13 would find the 9s, which
    // name no set.
    s.add("GELREF1", gelref(2, -1, -1, {9, 9, 9, 5, 5, 0})); // 3 geometry references, then the nodes
    const Fix r(s, 1);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.melfix, (I{111111, 111111, 111000, 111000, 111111}));
}

TEST(EndFixations, TransformedSetIsAcceptedWithAMessageAndDoubled) {
    Store s;
    s.add("BELFIX", {5, 1, 1, 0, 1, 1, 1, 0, 0, 0});
    s.add("GELREF1", gelref(1, 0, 5)).add("GELREF1", gelref(2, 0, 0));
    const Fix r(s, 1);
    // The message does not count as a fault: ierr stays 0 and the listing has no ERROR line.
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.lines, (Lines{"", "", "   Error during read of *BELFIX  *  input: ",
                              "   *TRANO* different from 0 not available.", "   BELFIX ID :          5"}));
    // The digits of 111000 are doubled to 222000 for element 1; element 2 has reference 0 and
    // keeps the plain 111111.
    EXPECT_EQ(r.melfix, (I{222000, 222000, 111111, 111111, 111111}));
}

TEST(EndFixations, Faults) {
    // nblfix is the number of BELFIX records announced, which may differ from the number stored.
    // details holds only the closing lines of the listing.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::vector<double>>> records;
        int nblfix;
        Lines details;
    };
    const std::vector<double> set5 = {5, 1, 0, 0, 1, 1, 1, 0, 0, 0};
    // The first cases need no GELREF1 records, as the BELFIX fault ends the run before they
    // matter. GELREF1 names an element by its index, the messages by its external number:
    // gelref(1, 0, 6) is reported for 101. In the last case 12 leading values and 2 references
    // make the reported 14.
    const Case cases[] = {
        {"flag 2 at position 4",
         {{"BELFIX", {5, 1, 0, 0, 1, 1, 1, 2, 0, 0}}},
         1,
         {"   Illegal Fixation Code number   :          4",
          "   Given for ID                   :          5"}},
        {"nine values",
         {{"BELFIX", {5, 1, 0, 0, 1, 1, 1, 0, 0}}},
         1,
         {"   Too few parameters given      :          9"}},
        {"ID 0", {{"BELFIX", {0, 1, 0, 0, 1, 1, 1, 0, 0, 0}}}, 1, {"   Illegal ID number :          0"}},
        {"ID twice",
         {{"BELFIX", set5}, {"BELFIX", set5}},
         2,
         {"   Actual ID is doubly defined    :          5"}},
        {"OPT 2", {{"BELFIX", {5, 2, 0, 0, 1, 1, 1, 0, 0, 0}}}, 1, {"   *OPT* equal to 2 not available."}},
        {"fewer BELFIX than counted", {{"BELFIX", set5}}, 2, {"   Record(s) missing !   "}},
        {"fewer GELREF1 than elements",
         {{"BELFIX", set5}, {"GELREF1", gelref(1, 0, 5)}},
         1,
         {"   Record(s) missing !   "}},
        {"unknown set for all nodes",
         {{"BELFIX", set5}, {"GELREF1", gelref(1, 0, 6)}},
         1,
         {"   Illegal *BELFIX* Reference     :          6",
          "   Specified For Element (ext.no) :        101"}},
        {"negative node reference",
         {{"BELFIX", set5}, {"GELREF1", gelref(1, 0, 0)}, {"GELREF1", gelref(2, 0, -1, {5, -2, 5})}},
         1,
         {"   Illegal *BELFIX* Reference     :         -2",
          "   Specified For Element (ext.no) :        102"}},
        // the node list must be there whole: three nodes need values 13 to 15
        {"short node list",
         {{"BELFIX", set5}, {"GELREF1", gelref(1, 0, 0)}, {"GELREF1", gelref(2, 0, -1, {5, 5})}},
         1,
         {"   Too few parameters given      :         14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        const Fix r(s, c.nblfix);
        EXPECT_EQ(r.ierr, -1);
        // Stops the case before the accesses below could leave the vector: one detail line needs
        // at least 5 lines in all, two need 6.
        ASSERT_GE(r.lines.size(), 5u + c.details.size() - 1);
        EXPECT_EQ(r.lines[1], kError);
        EXPECT_EQ(Lines(r.lines.end() - static_cast<long>(c.details.size()), r.lines.end()), c.details);
    }
}

TEST(EndFixations, ElementNumberOutsideTheModelWritesTheErrorLineAlone) {
    Store s;
    s.add("BELFIX", {5, 1, 0, 0, 1, 1, 1, 0, 0, 0}).add("GELREF1", gelref(3, 0, 5));
    const Fix r(s, 1);
    EXPECT_EQ(r.ierr, -1);
    // Unlike the faults above, this one has no lines on the read error, so the whole listing is
    // compared.
    EXPECT_EQ(r.lines, (Lines{"", kError}));
    EXPECT_EQ(r.melfix, I(5, 111111));
}

TEST(EndFixations, NoSetsLeaveTheCodes) {
    Store s;
    s.add("GELREF1", gelref(1, 0, 5));
    // With a count of 0, neither the reference to the absent set 5 nor the lack of a record for
    // element 2 is a fault.
    const Fix r(s, 0);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.melfix, I(5, 111111));
}

} // namespace
} // namespace zerin
