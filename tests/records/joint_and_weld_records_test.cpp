// The JOINTGAP and WELDLINE records on a small model: entries with internal numbers, rounding of the
// gap, and every fault with its listing lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/listing.hpp"
#include "../support/record_store_util.hpp"
#include "../support/vector_views.hpp"
#include "records/joint_gaps.hpp"
#include "records/weld_lines.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using Store = testing::RecordStoreBuilder;
using testing::Listing;

// nodes 101, 17, 102 (internal 1..3); elements 104 (shell), 105, 106, 107 (beams), internal 1..4
const I kJointAndWeldRecordsNodes{101, 17, 102};
// An element's position here plus one is its internal number, and the type at the same position
// belongs to it, so both lists must be changed together.
const I kJointAndWeldRecordsElements{104, 105, 106, 107};
const I kJointAndWeldRecordsTypes{24, 15, 15, 15};

// Results of one Pro_JntGap run, copied out so that a test can check them after the listing and
// the store are gone.
struct GapRun {
    int ierr = 0;
    I table;
    std::string text;
};

// Runs Pro_JntGap on the given records with room for the booked number of entries, three words
// each. The -9 fill marks words that were not written.
GapRun gaps(const std::vector<R>& records, int booked) {
    Listing out;
    Store s;
    for (const R& r : records) s.add("JOINTGAP", r);
    GapRun run;
    run.table.assign(3 * booked + 3, -9); // one guard entry past the booking
    Pro_JntGap(s.view(), booked, 4, view_of(kJointAndWeldRecordsElements), 3,
               view_of(kJointAndWeldRecordsNodes), view_of(kJointAndWeldRecordsTypes), view_of(run.table),
               Listing::LPU, run.ierr);
    run.table.resize(3 * booked + 3);
    run.text = out.text();
    return run;
}

// An entry is the gap in millionths as a whole number, the internal node and the internal element.
// Gap 0.002 at node 17 with beam 105 gives 2000, 2, 2, and each further beam in the record gets an
// entry of its own with the same gap and node.
TEST(JointGaps, EntriesPerNodeAndBeam) {
    struct Case {
        const char* what;
        std::vector<R> records;
        I want;
    } cases[] = {
        {"three beams", {{0.002, 17, 105, 106, 107}}, {2000, 2, 2, 2000, 2, 3, 2000, 2, 4, -9, -9, -9}},
        {"4e-7 rounds down, 6e-7 up", {{4e-7, 101, 105}, {6e-7, 102, 107}}, {0, 1, 2, 1, 3, 4, -9, -9, -9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The booking follows from the expected table: 12 words are four entries, less the guard
        // entry makes three.
        const GapRun run = gaps(c.records, static_cast<int>(c.want.size() / 3) - 1);
        EXPECT_EQ(run.ierr, 0);
        EXPECT_EQ(run.text, "");
        EXPECT_EQ(run.table, c.want);
    }
}

// The wording depends on the place of the bad number: element 0 is reported differently as the
// first beam and as a later one. The texts must match to the letter, spelling and column widths
// included.
TEST(JointGaps, Faults) {
    const std::string head =
        "\n  *** ERROR IN Pro_JntGap ***\n\n\n   Error during read of \"JOINTGAP\" input \n";
    struct Case {
        const char* what;
        R record;
        int booked;
        std::string detail; // empty: the error line alone
    } cases[] = {
        {"shell", {0.001, 17, 104}, 1, "   Illegal Element Type for Element:        104"},
        {"element 0 first", {0.001, 17, 0}, 1, "   Nonexsisting Element ID  :          0"},
        {"element 0 further", {0.001, 17, 105, 0}, 2, "   Illegal Element ID       :          0"},
        {"negative element", {0.001, 17, -3}, 1, "   Illegal Element ID       :         -3"},
        {"unknown element", {0.001, 17, 105, 999}, 2, "   Illegal Element ID       :        999"},
        {"node 0", {0.001, 0, 105}, 1, "   Illegal Node ID          :          0"},
        {"unknown node", {0.001, 18, 105}, 1, "   Nonexsisting Node ID     :         18"},
        // a record without its node or beam would leave the entry's words unset
        {"gap alone", {0.001}, 1, "   Too few parameters specified          :          1"},
        {"gap and node", {0.001, 17}, 1, "   Too few parameters specified          :          2"},
        {"more than booked", {0.001, 17, 105, 106}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GapRun run = gaps({c.record}, c.booked);
        EXPECT_EQ(run.ierr, -1);
        // Beams 105 and 106 need two entries where one is booked. That case prints the error line
        // without the head and detail of the others.
        EXPECT_EQ(run.text, c.detail.empty() ? "\n  *** ERROR IN Pro_JntGap ***\n" : head + c.detail + "\n");
        // Index 3 * booked is the first word of the guard entry, so an entry stored one too far
        // would overwrite the -9.
        EXPECT_EQ(run.table[3 * c.booked], -9) << "written past the booking";
    }
}

struct WeldRun {
    int ierr = 0;
    I rows;
    std::string text;
};

// Counterpart of gaps() for weld lines: one row is booked per expected record, and the table comes
// back with its guard row so that the tests can see both.
WeldRun welds(const std::vector<R>& records, int booked) {
    Listing out;
    Store s;
    for (const R& r : records) s.add("WELDLINE", r);
    WeldRun run;
    run.rows.assign(4 * booked + 4, -9); // rows of 4 words, one guard row
    Pro_WeldLine(s.view(), booked, 4, view_of(run.rows), 3, view_of(kJointAndWeldRecordsNodes), Listing::LPU,
                 run.ierr);
    run.text = out.text();
    return run;
}

// Value 1 of a record is the list type and the next two are external end nodes. Nodes 101 and 102
// become 1 and 3, nodes 17 and 101 become 2 and 1, in the order given. Word 3 is set to 0, while
// word 4 and the guard row keep their -9.
TEST(WeldLines, RowsOfInternalEndNodes) {
    // a fourth value is ignored; word 4 is left to the routines that follow
    const WeldRun run = welds({{1, 101, 102}, {1, 17, 101, 55}}, 2);
    EXPECT_EQ(run.ierr, 0);
    EXPECT_EQ(run.text, "");
    EXPECT_EQ(run.rows, (I{1, 3, 0, -9, 2, 1, 0, -9, -9, -9, -9, -9}));
}

TEST(WeldLines, Faults) {
    const std::string error = "\n  *** ERROR IN Pro_WeldLine ***\n";
    // The heading comes in two forms: an illegal list type is reported with the keyword in quotes,
    // the other faults with the keyword between asterisks.
    const std::string stars = error + "\n\n   Error during read of *WELDLINE*  input: \n";
    const std::string quoted = error + "\n\n   Error during read of \"WELDLINE\" input \n";
    struct Case {
        const char* what;
        std::vector<R> records;
        int booked;
        std::string text;
    } cases[] = {
        {"list type 2",
         {{2, 101, 102}},
         1,
         quoted + "   Illegal ID List Type                  :          2\n"},
        {"too few", {{1, 101}}, 1, stars + "   Too few parameters given      :          2\n"},
        {"node 0", {{1, 0, 102}}, 1, stars + "   Illegal Node  ID number :          0\n"},
        {"unknown node", {{1, 101, 5}}, 1, stars + "   Nonexisiting  Node ID number :          5\n"},
        {"one record more than booked",
         {{1, 101, 102}, {1, 17, 102}},
         1,
         stars + "   Number of Weld Lines conflict.  \n"},
        // the count is checked after the node IDs
        {"unknown node beyond the booking",
         {{1, 101, 102}, {1, 17, 5}},
         1,
         stars + "   Nonexisiting  Node ID number :          5\n"},
    };
    // In the last two cases the second record has no row left. With known nodes the count conflict
    // is printed; with node 5, which is unknown, only the node message appears.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WeldRun run = welds(c.records, c.booked);
        EXPECT_EQ(run.ierr, -1);
        EXPECT_EQ(run.text, c.text);
        // A record beyond the booking must be refused before its row is stored, or the first guard
        // word would change.
        EXPECT_EQ(run.rows[4 * c.booked], -9) << "written past the booking";
    }
}

} // namespace
} // namespace zerin
