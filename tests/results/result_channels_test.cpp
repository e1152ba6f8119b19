// Result channels: the descriptors' two messages, the group map and its check against the total,
// the name tables of elements, nodes and integration points, and the mended size checks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "results/result_channels.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// The name in a 40-word row (codes up to the first zero).
std::string name_of(const std::int32_t* row) {
    std::string s;
    // The bound of 40 matters for a name that fills its row, since no zero follows it. A row that
    // starts with zero gives an empty string.
    for (int k = 0; k < 40 && row[k] != 0; ++k) s += static_cast<char>(row[k]);
    return s;
}

using Descriptor = void (*)(std::int32_t*, const std::int32_t*, std::string_view, int&, int, int&);

struct DescriptorCase {
    const char* name;
    Descriptor fn;
    // Counted from 1: the group's first row is read from mperes[group - 1].
    int group;
    int size;
    const char* first;
    const char* last;
};

// Groups 2 to 6 in map order; group 1, the base channels, has no entry here. ICEres_Zer has a
// single channel, so its first and last names are the same.
const DescriptorCase kDescriptors[] = {
    {"LOA_2001", LOA_2001, 2, 36, " Twist Angle  [deg]", " Skew Angle [deg]"},
    {"DMP_2001", DMP_2001, 3, 6, " X-Power      [ W ]", " Mz-Power     [ W ]"},
    {"CTR_2001", CTR_2001, 4, 6, " X-Force      [ N ]", " Mz-Moment    [ Nm]"},
    {"LOA_3002", LOA_3002, 5, 7, " Local Ice Force X-Comp [ N ]", " Relative Ice Velocity, Totalp [m/s]"},
    {"ICEres_Zer", ICEres_Zer, 6, 1, " Dent Depth", " Dent Depth"},
};

class ChannelDescriptor : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(ChannelDescriptor, AnswersSizeAndWritesItsNamesAtItsGroup) {
    const DescriptorCase& c = GetParam();
    int n = 0, ierr = 0;
    // The size question needs neither table nor map, so both may be null. The count it leaves in n
    // is handed on to the INI call below, which requires the right one.
    c.fn(nullptr, nullptr, "SIZE", n, Listing::LPU, ierr);
    EXPECT_EQ(n, c.size);
    c.fn(nullptr, nullptr, "SIZ", n, Listing::LPU, ierr);
    EXPECT_EQ(n, c.size);
    EXPECT_EQ(ierr, 0);
    // the group starts at row 3: rows 1-2 and the row after the group stay untouched
    std::int32_t mperes[7] = {1, 1, 1, 1, 1, 1, 1};
    mperes[c.group - 1] = 3;
    // Two rows before the group, the group itself and one row after it: 39 rows for the 36
    // channels of LOA_2001. The fill of -7 is no character code, so an untouched word can be told
    // from a written one.
    std::vector<std::int32_t> table(40 * (c.size + 3), -7);
    c.fn(table.data(), mperes, "INI", n, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // Row r starts at index 40 * (r - 1), so 79 is the last word of row 2 and 80 the first of row
    // 3. With 6 channels the last name starts at 280 (row 8) and the guard row at 320.
    EXPECT_EQ(table[79], -7);
    EXPECT_EQ(name_of(&table[80]), c.first);
    EXPECT_EQ(name_of(&table[40 * (c.size + 1)]), c.last);
    EXPECT_EQ(table[40 * (c.size + 2)], -7);
    // trailing blanks of the 40 characters are zeros
    EXPECT_EQ(table[80 + 39], 0);
}

TEST_P(ChannelDescriptor, RefusesAWrongCountOrAnUnknownMessage) {
    const DescriptorCase& c = GetParam();
    std::int32_t mperes[7] = {1, 1, 1, 1, 1, 1, 1};
    std::vector<std::int32_t> table(40 * (c.size + 2), -7);
    Listing out(Listing::LPU);
    // One channel too few; for ICEres_Zer this is a count of 0.
    int n = c.size - 1, ierr = 0;
    c.fn(table.data(), mperes, "INIT", n, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    for (std::int32_t w : table) ASSERT_EQ(w, -7) << "a name was written";
    // The error is cleared and the count put right, so the second -1 can only come from the
    // unknown message.
    ierr = 0;
    n = c.size;
    c.fn(table.data(), mperes, "XYZ", n, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.lines().empty()); // descriptors leave the message to their callers
}

// Names each test after its descriptor instead of an index. The names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Groups, ChannelDescriptor, ::testing::ValuesIn(kDescriptors),
                         [](const auto& info) { return std::string(info.param.name); });

struct MapCase {
    std::int32_t sizes[6];
    int total;
    // First row of each group, counted from 1, then a seventh entry one past the last channel,
    // which is total + 1. An empty group has the same start as the next one.
    std::int32_t expected[7];
};

TEST(ChannelMap, StartsOfTheSixGroups) {
    // sizes: base 23, no rotor, dampers (their descriptor answers 6), no springs, no ice, dents (1)
    const MapCase cases[] = {
        {{23, 0, 6, 0, 0, 1}, 30, {1, 24, 24, 30, 30, 30, 31}},
        {{5, 36, 0, 6, 7, 0}, 54, {1, 6, 42, 42, 48, 55, 55}},
        {{0, 0, 0, 0, 0, 0}, 0, {1, 1, 1, 1, 1, 1, 1}},
        // a group size above 0 takes the descriptor's count, not the named value
        {{0, 1, 0, 0, 0, 0}, 36, {1, 1, 37, 37, 37, 37, 37}},
    };
    for (const MapCase& c : cases) {
        std::int32_t mperes[7] = {};
        int ierr = 0;
        Mk_MpEres(mperes, 6, c.sizes, c.total, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(std::vector<std::int32_t>(mperes, mperes + 7),
                  std::vector<std::int32_t>(c.expected, c.expected + 7));
    }
}

TEST(ChannelMap, MismatchAndTooFewGroupsFail) {
    // These sizes add up to 30, so a total of 31 must fail. The second call gives the right total
    // but 5 groups, which leaves the group count as the only reason.
    const std::int32_t sizes[6] = {23, 0, 6, 0, 0, 1};
    std::int32_t mperes[7] = {};
    Listing out(Listing::LPU);
    int ierr = 0;
    Mk_MpEres(mperes, 6, sizes, 31, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    ierr = 0;
    Mk_MpEres(mperes, 5, sizes, 30, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"*** ERROR IN Mk_MpEres ***", "*** ERROR IN Mk_MpEres ***"}));
}

TEST(ChannelNames, ElementTableNumbersAndNamesEveryGroup) {
    const std::int32_t mperes[7] = {1, 24, 24, 30, 30, 30, 31};
    std::vector<std::int32_t> melres(30, -1), iceres(40 * 30, -1);
    int ierr = 0;
    Mk_ICERES(melres.data(), 30, iceres.data(), mperes, 6, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // The numbers start again at 1 in each group: indices 0-22 hold base channels 1-23, 23-28 the
    // dampers 1-6, and 29 the dent channel.
    EXPECT_EQ(melres[0], 1);
    EXPECT_EQ(melres[22], 23);
    EXPECT_EQ(melres[23], 1); // first damper channel
    EXPECT_EQ(melres[28], 6);
    EXPECT_EQ(melres[29], 1); // the dent channel
    EXPECT_EQ(name_of(&iceres[0]), " Plastic Utilization");
    EXPECT_EQ(name_of(&iceres[40 * 22]), " Sig_WLN, Mid Plane");
    EXPECT_EQ(name_of(&iceres[40 * 23]), " X-Power      [ W ]");
    EXPECT_EQ(name_of(&iceres[40 * 29]), " Dent Depth");
}

TEST(ChannelNames, FailuresWriteTheRoutineLine) {
    Listing out(Listing::LPU);
    std::int32_t row[40] = {};
    int ierr = 0;
    // The base group has 23 names, so 24 is the first number past the end.
    Result_Text(row, 24, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    for (std::int32_t w : row) EXPECT_EQ(w, 0);
    // more base channels than the table has names
    const std::int32_t mperes[7] = {1, 25, 25, 25, 25, 25, 25};
    // Room for all 24 channels of the map, so the tables are large enough and the missing 24th
    // name is what fails.
    std::vector<std::int32_t> melres(24), iceres(40 * 24);
    ierr = 0;
    Mk_ICERES(melres.data(), 24, iceres.data(), mperes, 6, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    ierr = 0;
    Mk_ICERES(melres.data(), 24, iceres.data(), mperes, 5, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    const std::vector<std::string> lines = out.lines();
    // Checked first because lines[2] and lines[8] would otherwise read past the end. The listing
    // was opened at the top and holds the output of all three failing calls.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], " * ERROR   IN ROUTINE Result_Text *");
    EXPECT_EQ(lines[8], " * ERROR   IN ROUTINE Mk_ICERES *");
}

TEST(ChannelNames, NodalTable) {
    std::vector<std::int32_t> mnpres(5, 0), icnres(200, -1);
    int ierr = 0;
    Mk_ICNRES(mnpres.data(), 5, icnres.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(mnpres, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(name_of(&icnres[40 * 4]), " Von Mises  Stress, Lower Side");
}

TEST(ChannelNames, IntegrationPointTableHasTenSlots) {
    // Ten slots and one guard row, whose first word is index 400.
    std::vector<std::int32_t> icires(40 * 11, -1);
    int ierr = 0;
    Mk_ICIRES(10, icires.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(name_of(&icires[0]), " Integration point strain");
    EXPECT_EQ(name_of(&icires[40 * 4]), " Generator Effect [kW]");
    // The tenth slot has no name but is still written: its first word must be zero, as a row left
    // at -1 would not read as empty.
    EXPECT_EQ(name_of(&icires[40 * 9]), "");
    EXPECT_EQ(icires[40 * 10], -1);
    // an eleventh name would be read from beyond the table: refused, nothing written
    Listing out(Listing::LPU);
    std::vector<std::int32_t> more(40 * 11, -1);
    Mk_ICIRES(11, more.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(more[0], -1);
    EXPECT_TRUE(out.has(" * ERROR   IN ROUTINE Mk_ICIRES *"));
}

} // namespace
} // namespace zerin
