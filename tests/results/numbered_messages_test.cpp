// Numbered messages: headers, the message line with its items, the routine line of errors, the
// output that ends at the first data field without an item, and numbers outside the catalogue.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "results/numbered_messages.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::capture_unit;
using Lines = std::vector<std::string>;

// One call of NPMERR and the lines it must write. The sign of the number picks the header: -48
// gives the error header and a routine line, 48 the warning header alone.
struct MessageCase {
    const char* what;
    int number;
    int i1;
    int i2;
    const char* text;
    // 0 shortens the routine line: -5 with label 0 ends it at -STORES-, while -48 with label 904
    // goes on with "called at or near label".
    int label;
    // Compared as a whole, blank lines included: errors with a routine line end in an empty
    // string, warnings do not.
    Lines expected;
};

// A number without a catalogue entry still gets the header of its sign, but the illegal-number
// report then replaces the message and the routine line, even for -300 with label 7. An integer
// too wide for its field shows as asterisks: 123 becomes "**".
const MessageCase kCases[] = {
    {"storage failure with a label",
     -48,
     0,
     0,
     "Store result data",
     904,
     {"", " *** ERROR FROM  Z E R I N   ***", "     Store result data failed",
      "     Detected by routine -STORES- called at or near label    904", ""}},
    {"the same as a warning: no routine line",
     48,
     0,
     0,
     "Store result data",
     904,
     {"", "  ** WARNING FROM  Z E R I N   **", "     Store result data failed"}},
    {"an error without a label",
     -5,
     0,
     0,
     "",
     0,
     {"", " *** ERROR FROM  Z E R I N   ***", "     Release storage failed",
      "     Detected by routine -STORES-", ""}},
    {"number outside the catalogue",
     -300,
     0,
     0,
     "x",
     7,
     {"", " *** ERROR FROM  Z E R I N   ***", "", " *** ERROR return from routine -NPMERR- ***",
      "     Illegal warning/error number ...   -300"}},
    {"201 is no message",
     201,
     5,
     0,
     "x",
     0,
     {"", "  ** WARNING FROM  Z E R I N   **", "", " *** ERROR return from routine -NPMERR- ***",
      "     Illegal warning/error number ...    201"}},
    {"a gap in the numbers",
     17,
     0,
     0,
     "",
     0,
     {"", "  ** WARNING FROM  Z E R I N   **", "", " *** ERROR return from routine -NPMERR- ***",
      "     Illegal warning/error number ...     17"}},
    {"text and two integers over two lines",
     34,
     3,
     12,
     "Result",
     0,
     {"", "  ** WARNING FROM  Z E R I N   **", "     Result load step invalid or out of range -",
      "     Ldcs :     3   Ldst :    12"}},
    {"output ends at the field without an item",
     151,
     0,
     0,
     "TMIDU",
     0,
     {"", "  ** WARNING FROM  Z E R I N   **", "     TMIDU array not allocated",
      "     for load step number "}},
    {"only I1 of two integer fields",
     101,
     4,
     9,
     "",
     0,
     {"", "  ** WARNING FROM  Z E R I N   **", "     Decoding sub-command no.  4 in subset no."}},
    {"an integer too wide for its field",
     49,
     123,
     0,
     "",
     0,
     {"", "  ** WARNING FROM  Z E R I N   **", "     Illegal line number, line number: **"}},
};

class NumberedMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(NumberedMessage, WritesItsLines) {
    const MessageCase& c = GetParam();
    const Lines got = capture_unit(testing::Listing::LPU, [&] {
        NPMERR("STORES", c.number, c.i1, c.i2, c.text, c.label, testing::Listing::LPU);
    });
    // The generated test names carry only an index, so the description is what identifies a
    // failing case.
    EXPECT_EQ(got, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, NumberedMessage, ::testing::ValuesIn(kCases));

TEST(NumberedMessages, NumberZeroOrNoUnitWritesNothing) {
    EXPECT_TRUE(capture_unit(testing::Listing::LPU, [] {
                    NPMERR("STORES", 0, 0, 0, "x", 1, testing::Listing::LPU);
                }).empty());
    // -48 writes five lines when it has a unit; with unit 0 none of them may reach the captured
    // one.
    EXPECT_TRUE(capture_unit(testing::Listing::LPU, [] { NPMERR("STORES", -48, 0, 0, "x", 1, 0); }).empty());
}

TEST(NumberedMessages, ListedValuesStopAtTheCount) {
    // This form of the call takes a count and an array in place of I1 and I2: 80 fills the columns
    // field, 66 the lines field.
    const std::int32_t sizes[2] = {80, 66};
    Lines got =
        capture_unit(testing::Listing::LPU, [&] { NPMERR("P", 46, 2, sizes, "", 0, testing::Listing::LPU); });
    EXPECT_EQ(got, (Lines{"", "  ** WARNING FROM  Z E R I N   **", "     Setting of page size failed",
                          "     columns:  80", "     lines  :  66"}));
    // The array still holds 66, but a count of 1 leaves the second field without an item: its
    // caption is written and the output stops there.
    got =
        capture_unit(testing::Listing::LPU, [&] { NPMERR("P", 46, 1, sizes, "", 0, testing::Listing::LPU); });
    EXPECT_EQ(got.back(), "     lines  : ");
}

TEST(NumberedMessages, StorageFailureSetsMinus48) {
    int ierr = 0;
    const Lines got = capture_unit(testing::Listing::LPU, [&] {
        storage_failed("RECRES", "Shrink RAF file", 906, testing::Listing::LPU, ierr);
    });
    EXPECT_EQ(ierr, -48);
    // Ends the test before got[2] and got[3] could be read from a shorter list. The five lines are
    // blank, header, text, routine line, blank.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[2], "     Shrink RAF file failed");
    EXPECT_EQ(got[3], "     Detected by routine -RECRES- called at or near label    906");
}

} // namespace
} // namespace zerin
