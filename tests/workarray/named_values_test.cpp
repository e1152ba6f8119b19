// Named-value store: the structure record MSTRU (case folding, open option), stores without the
// open option, the fixed name table, reals in one word, and texts spread into integer words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/listing.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::contains;
using testing::Listing;

constexpr int kNamedValuesLpu = 44;

struct Structure : ::testing::Test {
    std::vector<std::int32_t> s = std::vector<std::int32_t>(1810, 99);
    Listing out{kNamedValuesLpu};
    int ierr = 0;
    void SetUp() override { STROPN(s.data(), 1810, 1, 1, kNamedValuesLpu, ierr); }
};

TEST_F(Structure, LayoutAfterOpening) {
    EXPECT_EQ(ierr, 0);
    EXPECT_LT(s[0], 0);
    EXPECT_EQ(s[1], 600);
    EXPECT_EQ((std::vector<int>(s.begin() + 600, s.begin() + 605)),
              (std::vector<int>{600, kNamedValuesLpu, 2, 1, 1}));
    EXPECT_EQ(GTSTRU(s.data(), "MXSTRU", kNamedValuesLpu, ierr), 600);
    EXPECT_EQ(s[1809], 0);
}

TEST_F(Structure, NamesAreFoldedAndTrimmed) {
    PTSTRU(s.data(), "nnp", 17, kNamedValuesLpu, ierr);
    EXPECT_EQ(GTSTRU(s.data(), "NNP", kNamedValuesLpu, ierr), 17);
    EXPECT_EQ(GTSTRU(s.data(), "  NNP   ", kNamedValuesLpu, ierr), 17);
    EXPECT_EQ(s[2], 17); // identifier 3, the first after ISTTYP and MXSTRU
    EXPECT_EQ(GTSTRU(s.data(), "NOBODY", kNamedValuesLpu, ierr), 0); // open store: 0, no message
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST_F(Structure, IllegalNamesAreReportedByTheDirectory) {
    EXPECT_EQ(GTSTRU(s.data(), "NINECHARS", kNamedValuesLpu, ierr), 0);
    auto l = out.lines();
    EXPECT_EQ(l, (std::vector<std::string>{"", "  *** ERROR IN IDXIST  ***",
                                           "    Illegal Identifier : NINECHARS"}));
    PTSTRU(s.data(), "        ", 1, kNamedValuesLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "  *** ERROR IN PTSTRU ***"));
}

TEST_F(Structure, CapacityOfSixHundredIdentifiers) {
    for (int i = 3; i <= 600; ++i) PTSTRU(s.data(), "V" + std::to_string(i), i, kNamedValuesLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(GTSTRU(s.data(), "V600", kNamedValuesLpu, ierr), 600);
    PTSTRU(s.data(), "V601", 601, kNamedValuesLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"", "  *** ERROR IN IDADD  ***",
                                        "    Number of IDS exceeds maximum of :    600", "",
                                        "  *** ERROR IN PTSTRU ***", "      PARAMETER NOT FOUND:V601",
                                        "      LEAVING PTSTRU", "", "", ""}));
    EXPECT_EQ(s[600 + 2], 600);
}

// The directory's search: every row is found under its own name whatever the number of rows, a
// name absent is not, and of two rows with one name the first answers.
TEST_F(Structure, EveryRowIsFoundAndTheFirstOfTwoEqualNamesAnswers) {
    std::int32_t* dir = s.data() + s[1];
    for (int n = 3; n <= 14; ++n) {
        int row = 0;
        IDADD(dir, "V" + std::to_string(n), row);
        ASSERT_EQ(row, n);
        ASSERT_EQ(dir[2], n);
        for (int i = 3; i <= n; ++i) EXPECT_EQ(IDXIST(dir, "V" + std::to_string(i)), i) << n << " rows";
        EXPECT_EQ(IDXIST(dir, "MXSTRU"), 2);
        EXPECT_EQ(IDXIST(dir, "V" + std::to_string(n + 1)), 0) << n << " rows";
    }
    // the pair of row 13 written into rows 6 and 11 as well: row 6 answers, and IDADD finds it there
    int k1 = 0, k2 = 0;
    IDCODE("V13", 3, k1, k2);
    for (int r : {11, 6}) {
        dir[3 + 2 * r] = k1;
        dir[4 + 2 * r] = k2;
    }
    EXPECT_EQ(IDXIST(dir, "V13"), 6);
    int row = 0;
    IDADD(dir, "V13", row);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(dir[2], 14);
    EXPECT_EQ(IDXIST(dir, "V6"), 0);
    EXPECT_EQ(IDXIST(dir, "V14"), 14);
    EXPECT_TRUE(out.lines().empty());
}

// The forms that ask for no error word answer as the counted ones in an open store, where nothing
// can fail; in a store that is not open (a bug) the checked build stops at the first absent name.
TEST_F(Structure, OpenStoreNeedsNoErrorWord) {
    PTSTRU(s.data(), "nnp", 17, kNamedValuesLpu);
    PTTSTR(s.data(), "time", 2.5, kNamedValuesLpu);
    EXPECT_EQ(GTSTRU(s.data(), "NNP", kNamedValuesLpu), 17);
    EXPECT_EQ(GTTSTR(s.data(), "TIME", kNamedValuesLpu), 2.5);
    EXPECT_EQ(GTSTRU(s.data(), "NOBODY", kNamedValuesLpu), 0);
    EXPECT_EQ(GTTSTR(s.data(), "NOBODY", kNamedValuesLpu), 0.0);
    EXPECT_TRUE(out.lines().empty());
#ifdef ZERIN_CHECKED
    std::vector<std::int32_t> closed(100);
    STROPN(closed.data(), 100, 1, 0, kNamedValuesLpu, ierr);
    EXPECT_THROW(GTSTRU(closed.data(), "ABC", kNamedValuesLpu), InternalFault);
    EXPECT_THROW(PTTSTR(closed.data(), "ABC", 1.0, kNamedValuesLpu), InternalFault);
#endif
}

// A name fixed in the code is checked when it is compiled: what the store refuses at run time does
// not compile as a key (the last three would stop the build if written as keys).
static_assert(legal_value_name("NNP") && legal_value_name("COBrel_x") && legal_value_name("!~"));
static_assert(!legal_value_name("") && !legal_value_name("NINECHARS") && !legal_value_name("NN P"));
static_assert(ValueKey("Spd", "Off").name() == "SpdOff" && ValueKey("NEL").name() == "NEL");

TEST_F(Structure, KeysNameTheValuesTheirTextsName) {
    constexpr ValueKey count{"nnp"}, first("Surf", "Stp");
    PTSTRU(s.data(), count, 17, kNamedValuesLpu, ierr);
    PTSTRU(s.data(), first, 4, kNamedValuesLpu, ierr);
    EXPECT_EQ(GTSTRU(s.data(), "NNP", kNamedValuesLpu, ierr), 17);
    EXPECT_EQ(GTSTRU(s.data(), "SurfStp", kNamedValuesLpu, ierr), 4);
    EXPECT_EQ(GTSTRU(s.data(), first, kNamedValuesLpu, ierr), 4);
    EXPECT_EQ(ierr, 0);
}

TEST_F(Structure, RealsInOneWord) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{1.0e40, 1.0e38}, {-1.0e40, -1.0e38}, {0.1, 0.1}, {3.0, 3.0}, {0.0, 0.0}};
    for (const auto& c : cases) {
        PTTSTR(s.data(), "REAL", c.in, kNamedValuesLpu, ierr);
        EXPECT_DOUBLE_EQ(GTTSTR(s.data(), "real", kNamedValuesLpu, ierr), c.out) << c.in;
    }
    PTTSTR(s.data(), "REAL", 0.1, kNamedValuesLpu, ierr);
    EXPECT_EQ(GTTSTR(s.data(), "REAL", kNamedValuesLpu, ierr), 0.1); // not the single-precision neighbour
    PTSTRU(s.data(), "INT", 5, kNamedValuesLpu, ierr);
    EXPECT_EQ(ierr, 0);
    std::int32_t words[2];
    double reals[2] = {3.5, 2.0e39};
    RSCONV(words, reals, 2, 2);
    double back[2];
    RSCONV(words, back, 2, 1);
    EXPECT_EQ(back[0], 3.5);
    EXPECT_EQ(back[1], static_cast<double>(1.0e38f));
}

TEST(NamedValues, OpeningNeedsTwoValues) {
    Listing out(kNamedValuesLpu);
    int ierr = 0;
    std::vector<std::int32_t> s(16, 7);
    STROPN(s.data(), 16, 1, 1, kNamedValuesLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(s[1], 2);
    STROPN(s.data(), 15, 1, 1, kNamedValuesLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "  *** ERROR IN STROPN ***"}));
}

TEST(NamedValues, AStoreReadBackIsWholeOnlyAsOpened) {
    // a store of 100 words: capacity 30, directory at word 31, three names after opening and one put
    int ierr = 0;
    std::vector<std::int32_t> good(100);
    STROPN(good.data(), 100, 1, 1, kNamedValuesLpu, ierr);
    PTSTRU(good.data(), "ABC", 4, kNamedValuesLpu, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_TRUE(store_intact(good.data(), 100));
    EXPECT_FALSE(store_intact(good.data(), 99)) << "3 x 30 + 10 words do not fit";
    struct Case {
        int word, value; // 0-based word of the store set to VALUE
    };
    // capacity word too large, too small, negative; the directory's capacity or count not the store's
    for (const Case c :
         {Case{1, 31}, Case{1, 1}, Case{1, -1 << 30}, Case{30, 29}, Case{32, 31}, Case{32, -1}}) {
        std::vector<std::int32_t> s = good;
        s[static_cast<std::size_t>(c.word)] = c.value;
        EXPECT_FALSE(store_intact(s.data(), 100)) << c.word << " " << c.value;
    }
    std::vector<std::int32_t> fixed(200, 0);
    EXPECT_TRUE(store_intact(fixed.data(), 200));
    EXPECT_FALSE(store_intact(fixed.data(), 199)) << "the fixed names reach word 200";
}

TEST(NamedValues, ClosedStoreReportsUnknownNames) {
    Listing out(kNamedValuesLpu);
    int ierr = 0;
    std::vector<std::int32_t> s(100);
    STROPN(s.data(), 100, 0, 0, kNamedValuesLpu, ierr);
    EXPECT_EQ(GTSTRU(s.data(), "ABC", kNamedValuesLpu, ierr), 0);
    PTTSTR(s.data(), "ABC", 1.0, kNamedValuesLpu, ierr);
    EXPECT_EQ(GTSTRU(s.data(), "mxstru", kNamedValuesLpu, ierr), 0); // no case folding
    EXPECT_EQ(ierr, -3);
    auto l = out.lines();
    EXPECT_EQ((std::vector<std::string>(l.begin(), l.begin() + 7)),
              (std::vector<std::string>{"", "  *** ERROR IN GTSTRU ***", "      PARAMETER NOT FOUND:ABC",
                                        "      LEAVING GTSTRU", "", "", ""}));
    EXPECT_TRUE(contains(l, "      LEAVING PTTSTR"));
}

TEST(NamedValues, FixedNameTable) {
    struct Case {
        const char* name;
        int slot;
    };
    const Case cases[] = {{"NNP", 1},      {"NNP   ", 1}, {"NAMD", 132}, {"MXSTRU", 110},
                          {"IWINDW", 105}, {"NNPX", 0},   {"NNPSIZ", 0}};
    for (const auto& c : cases) EXPECT_EQ(STRFIX(c.name), c.slot) << c.name;
    Listing out(kNamedValuesLpu);
    int ierr = 0;
    std::vector<std::int32_t> s(200, 0);
    PTSTRU(s.data(), "NEL", 12, kNamedValuesLpu, ierr);
    EXPECT_EQ(s[1], 12);
    EXPECT_EQ(GTSTRU(s.data(), "NOSUCH", kNamedValuesLpu, ierr), 0);
    EXPECT_EQ(ierr, 0);
    PTSTRU(s.data(), "NOSUCH", 1, kNamedValuesLpu, ierr); // a fixed store cannot grow
    EXPECT_EQ(GTTSTR(s.data(), "NOSUCH", kNamedValuesLpu, ierr), 0.0);
    EXPECT_EQ(ierr, -2);
}

TEST(NamedValues, TextsToWords) {
    Listing out(kNamedValuesLpu);
    int ierr = 0;
    std::int32_t ia[10];
    const std::string_view ok[2] = {"ABC", "xy   "};
    CH2INT(ok, ia, 5, 2, kNamedValuesLpu, ierr);
    EXPECT_EQ((std::vector<int>(ia, ia + 10)), (std::vector<int>{65, 66, 67, 0, 0, 120, 121, 0, 0, 0}));
    const std::string_view bad[2] = {"ABCDEF", "Z"};
    CH2INT(bad, ia, 5, 2, kNamedValuesLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(ia[5], 0); // the remaining texts are not copied
    auto l = out.lines();
    EXPECT_TRUE(contains(l, "   Length of string :                         :          6"));
    EXPECT_TRUE(contains(l, "   Length of array  :                         :          5"));
}

} // namespace
} // namespace zerin
