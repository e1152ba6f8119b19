// Data-management layer: directory layout, allocation and alignment, names, release with
// compaction, and its messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/views.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_names.hpp"
#include "workarray/dms.hpp"

namespace zerin {
namespace {

using testing::contains;
using testing::Listing;
using testing::WorkSpace;

constexpr int kDmsLpu = 41;

struct OpenCase {
    int nwiwa, nla, ncol;
    bool ok;
};

TEST(DmsOpen, AcceptsOnlyEnoughEntriesAndWords) {
    const OpenCase cases[] = {{1000, 10, 0, false}, {1000, -10, 0, false}, {1000, 11, 0, true},
                              {1000, -11, 0, true}, {33, 11, 0, false},    {34, 11, 0, true},
                              {55, 11, 1, false},   {56, 11, 1, true}};
    for (const auto& c : cases) {
        WorkSpace ws(2000);
        Listing out(kDmsLpu);
        int ierr = 0;
        DMSOPN(ws.IW(), c.nwiwa, c.nla, c.ncol, kDmsLpu, ierr);
        EXPECT_EQ(ierr, c.ok ? 0 : -1) << c.nwiwa << " " << c.nla;
        if (c.ok) {
            EXPECT_EQ(DMSGET(ws.IW(), 1), 11);
            EXPECT_EQ(DMSGET(ws.IW(), 4), (c.ncol ? 5 : 3) * 11 + 1);
            EXPECT_EQ(DMSGET(ws.IW(), 5), c.nwiwa);
            EXPECT_EQ(DMSGET(ws.IW(), 3), c.nla < 0 ? 1 : 0);
            EXPECT_EQ(DMSMOD(ws.IW()), c.ncol ? 13 : 3);
        } else {
            auto l = out.lines();
            ASSERT_EQ(l.size(), 5u);
            EXPECT_EQ(l[3], " *** ERROR RETURN - Q U R LIBRARY ROUTINE DMSOPN ***");
            EXPECT_EQ(l[4], "     ILLEGAL PARAMETER(S) : NWIWA, NLA  =" +
                                std::string(8 - std::to_string(c.nwiwa).size(), ' ') +
                                std::to_string(c.nwiwa) + std::string(8 - std::to_string(c.nla).size(), ' ') +
                                std::to_string(c.nla));
        }
    }
}

// A positive entry count clears every word of the area, a negative one only the directory's 61
// words (3 columns of 20 entries and the word after them): an area of 64 pages written here and
// there (in its first, a middle and its last page, the rest never written), and a small one written
// throughout. The words 60 and 61 of the directory are no control words: cleared either way.
TEST(DmsOpen, ClearsTheWholeAreaOrTheDirectoryAlone) {
    for (const int n : {4096 * 16, 500})
        for (const int nla : {20, -20}) {
            SCOPED_TRACE(::testing::Message() << "words " << n << ", entries " << nla);
            std::vector<std::int32_t> area(static_cast<std::size_t>(n) + 2, 0);
            std::int32_t* iw = area.data() + 1; // the words beside the area stay as they are
            area.front() = area.back() = 7;
            std::vector<int> dirty = {59, 60, 61, 62, n / 2, n - 1}; // 0-based
            if (n < 1000) {
                dirty.clear();
                for (int w = 59; w < n; ++w) dirty.push_back(w);
            }
            for (const int w : dirty) iw[w] = -3;
            int ierr = 0;
            DMSOPN(iw, n, nla, 0, 0, ierr);
            ASSERT_EQ(ierr, 0);
            for (const int w : dirty) EXPECT_EQ(iw[w], nla < 0 && w >= 61 ? -3 : 0) << "word " << w + 1;
            if (nla > 0) {
                EXPECT_EQ(std::count(iw + 61, iw + n, 0), n - 61);
            }
            EXPECT_EQ(area.front(), 7);
            EXPECT_EQ(area.back(), 7);
        }
}

// A directory of 20 entries without names: first free address 61.
struct Unnamed : ::testing::Test {
    WorkSpace ws{2000};
    Listing out{kDmsLpu};
    int ierr = 0;
    void SetUp() override { DMSOPN(ws.IW(), 2000, 20, 0, kDmsLpu, ierr); }
};

TEST_F(Unnamed, AlignsTwoWordItemsAndGivesEmptyArraysOneWord) {
    // a 43-word array brings the first free address to 104
    int idx = 0;
    DMSDIM(ws.IW(), 11, 43, 1, 0, ierr);
    DMSALC(ws.IW(), 11, idx, 0, ierr);
    EXPECT_EQ(idx, 61);
    ASSERT_EQ(DMSGET(ws.IW(), 4), 104);
    DMSDIM(ws.IW(), 12, 3, 2, 0, ierr);
    DMSALC(ws.IW(), 12, idx, 0, ierr);
    EXPECT_EQ(idx, 53);
    EXPECT_EQ(DMSGET(ws.IW(), 4), 111); // address 105 + 6 words
    // from 111 (aligned already) a 2-word array starts at 111; dimension 0 still takes a word
    DMSDIM(ws.IW(), 13, 0, 2, 0, ierr);
    DMSALC(ws.IW(), 13, idx, 0, ierr);
    EXPECT_EQ(idx, 56);
    EXPECT_EQ(DMSGET(ws.IW(), 4), 112);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(DMSSTA(ws.IW()), 0);
    int i2 = 0;
    EXPECT_EQ(DMSIDX(ws.IW(), 12, i2, 0, ierr), 53);
    EXPECT_EQ(DMSIDX(ws.IW(), 8, i2, 0, ierr), 41); // the address column itself
}

// The five-entry forms do what their one-entry forms do, skipping number 0; a word put into an array
// is the word read back from it and the word at its address.
TEST_F(Unnamed, FiveEntryFormsAndWordsOfAnArray) {
    DMSDF5(ws.IW(), 1, 11, 43, 0, 99, 12, 3, 0, 0, 13, 5, 0, ierr);
    DMSAL5(ws.IW(), 11, 12, 13, 0, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    int i1 = -1, i2 = -1, i3 = -1, i4 = -1, i5 = -1;
    DMSIX5(ws.IW(), 11, i1, 0, i2, 12, i3, 0, i4, 13, i5, 0, ierr);
    ASSERT_EQ(ierr, 0);
    const int want[3] = {61, 104, 107}; // 43 words from 61, then 3, then 5 (one-word items)
    const int got[3] = {i1, i3, i5};
    for (int k = 0; k < 3; ++k) {
        int one = 0;
        EXPECT_EQ(got[k], want[k]) << k;
        EXPECT_EQ(DMSIDX(ws.IW(), 11 + k, one, 0, ierr), want[k]) << k;
    }
    EXPECT_EQ(i2, -1) << "number 0 is skipped";
    EXPECT_EQ(i4, -1);
    EXPECT_EQ(DMSGET(ws.IW(), 4), 112);
    DMSPUT(ws.IW(), 12, 2, 77);
    EXPECT_EQ(DMSATT(ws.IW(), 12, 2), 77);
    EXPECT_EQ(ws.IW()[105 - 1], 77); // word 2 of the array that starts at word 104 is word 105
    EXPECT_EQ(DMSATT(ws.IW(), 12, 1), 0);
    EXPECT_EQ(DMSSTA(ws.IW()), 0);
}

TEST_F(Unnamed, SpaceExceededIsReportedInSixtyFourBits) {
    int idx = 0;
    // 2 words x 1.2e9 items overflows a 32-bit address computation
    DMSDIM(ws.IW(), 11, 1200000000, 2, 0, ierr);
    DMSALC(ws.IW(), 11, idx, 7, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(DMSATT(ws.IW(), 8, 11), 0);
    auto l = out.lines();
    EXPECT_TRUE(contains(l, " *** ERROR return from a  Q U R  library routine"));
    EXPECT_TRUE(contains(l, "     Available primary (\"core\") storage (of    2000 words)"));
    EXPECT_TRUE(contains(l, "     exceeded (by*******"
                            " words) for array number   11"));
    EXPECT_TRUE(contains(l, "     Detected by a DMS-routine called with label     7"));
    EXPECT_EQ(DMSSTA(ws.IW()), -1);
}

TEST_F(Unnamed, ErrorsOfTheNumberedFamily) {
    int idx = 0;
    DMSDIM(ws.IW(), 12, 5, 11, 0, ierr);
    DMSDIM(ws.IW(), 12, -1, 1, 0, ierr);
    DMSALC(ws.IW(), 13, idx, 0, ierr);
    DMSIDX(ws.IW(), 14, idx, 0, ierr);
    DMSDIM(ws.IW(), 14, 2, 1, 0, ierr);
    DMSIDX(ws.IW(), 14, idx, 0, ierr);
    DMSALC(ws.IW(), 14, idx, 0, ierr);
    DMSALC(ws.IW(), 14, idx, 0, ierr); // warning only
    DMSCMP(ws.IW(), 14, 3, 0, ierr);
    DMSAL5(ws.IW(), 14, -12, 0, 0, 0, 0, ierr); // 15..12 runs backwards
    EXPECT_EQ(ierr, -7);
    EXPECT_EQ(DMSSTA(ws.IW()), -7);
    const char* expected[] = {"     Illegal number of words per element ( =  11 )",
                              "     specified for array number   12",
                              "     Negative dimension specified for array number   12",
                              "     an undefined array  (no.   13 )",
                              "     an undefined array  (no.   14 )",
                              "     an array ( no.   14 ) having no storage",
                              " *** WARNING from a  Q U R  library routine",
                              "     already occupying storage  -  old storage used",
                              "     Negative shrinking (i.e. expansion) attempted",
                              "     Implicit data array spec"
                              "ification is incorrect"};
    auto l = out.lines();
    for (const char* e : expected) EXPECT_TRUE(contains(l, e)) << e;
}

// A named directory like the main work array's, with implicit or explicit numbering.
struct Named : ::testing::Test {
    WorkSpace ws{4000};
    Listing out{kDmsLpu};
    int ierr = 0;
    void open(int inumopt, int icase, int nla = -20) {
        DMSOPN(ws.IW(), 4000, nla, 0, kDmsLpu, ierr);
        DMSANN(ws.IW(), inumopt, icase, 0);
    }
    int book(const char* name, int dim, int w) {
        DMSDEF(ws.IW(), name, 0, dim, w, 0);
        return DMSADR(ws.IW(), name, 0);
    }
};

TEST_F(Named, ImplicitNumbersAreHandedOutOnceUpToTheLimit) {
    open(1, 0, -13);
    DMSDEF(ws.IW(), "A", 0, 1, 1, 0);
    DMSDEF(ws.IW(), "B", 0, 1, 1, 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "A", 0), 11);
    EXPECT_EQ(DMSNUM(ws.IW(), "B", 0), 12);
    DMSDEF(ws.IW(), "A", 0, 1, 1, 0); // already there: message 17, no number used
    DMSDEF(ws.IW(), "C", 0, 1, 1, 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "C", 0), 13);
    DMSDEF(ws.IW(), "D", 0, 1, 1, 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "D", 0), 0);
    auto l = out.lines();
    EXPECT_TRUE(contains(l, "     The array name already exists (for array no.   11)"));
    EXPECT_TRUE(contains(l, "     Maximum number of data arrays ( =  13 ) has alreadybeen defined"));
    EXPECT_EQ(DMSSTA(ws.IW()), -2);
    std::string name;
    int nchar = 0;
    DMSNAM(ws.IW(), 13, 0, name, nchar);
    EXPECT_EQ(name, "C       ");
    EXPECT_EQ(nchar, 1);
}

TEST_F(Named, NameChecksAndCaseOption) {
    open(1, 0);
    DMSDEF(ws.IW(), "ABCDEFGHI", 0, 1, 1, 0);
    DMSDEF(ws.IW(), "AB CD", 0, 1, 1, 0);
    auto l = out.lines();
    EXPECT_TRUE(contains(l, "     Array name  ABCDEFGHI  is too long"));
    EXPECT_TRUE(contains(l, "     Illegal character encountered in array name  AB CD"));
    EXPECT_TRUE(contains(l, "     Occured for array  AB CD"));
    EXPECT_TRUE(contains(l, "     Detected by a DMS-routine called with label     0"));
    DMSSET(ws.IW(), 0, 1);
    DMSDEF(ws.IW(), "abc", 0, 1, 1, 0);
    DMSDEF(ws.IW(), "ABC", 0, 1, 1, 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "abc", 0), 11);
    EXPECT_EQ(DMSNUM(ws.IW(), "ABC", 0), 12);
    DMSSET(ws.IW(), 1, 5);
    EXPECT_EQ(DMSNUM(ws.IW(), "abc", 0), 12); // folded to ABC
    EXPECT_EQ(DMSNAT(ws.IW(), "XYZ", 1), -1);
    EXPECT_EQ(DMSNAT(ws.IW(), "TOOLONGNAME", 1), -1);
    EXPECT_EQ(DMSSTA(ws.IW()), 0); // DMSNAT neither prints nor lowers the status
}

// The keys of a name, two decimal digits per character (code - 30), four characters per key, 00
// past the end; hand-encoded cases, and every name of the predefined list and every shorter
// prefix of it decoded back to itself.
TEST(DmsNameKeys, TwoDigitsPerCharacterFourCharactersPerKey) {
    struct Case {
        const char* name;
        bool fold;
        int code, k1, k2;
    };
    const Case cases[] = {
        {"MSTRU", false, 0, 47535452, 55000000}, // M 77, S 83, T 84, R 82, U 85
        {"A", false, 0, 35000000, 0},
        {"TK", false, 0, 54450000, 0},
        {"ABCD", false, 0, 35363738, 0},
        {"ABCDEFGH", false, 0, 35363738, 39404142},
        {"!~!~!~!~", false, 0, 3960396, 3960396}, // the lowest and highest legal characters
        {"abc", false, 0, 67686900, 0},           // lower case kept without the option
        {"abc", true, 0, 35363700, 0},            // and folded with it
        {"a{z", true, 0, 35936000, 0},            // '{' is past the letters: not folded
        {"ABCDEFGHI", false, 11, 0, 0},
        {"", false, 12, 0, 0},
        {"AB CD", false, 12, 0, 0},
        {"ABC\x7f", true, 12, 0, 0},
        {"ABCDEFG\x80", false, 12, 0, 0},
    };
    for (const Case& c : cases) {
        int k1 = -1, k2 = -1;
        EXPECT_EQ(dms_name_keys(c.name, c.fold, k1, k2), c.code) << c.name;
        EXPECT_EQ(k1, c.k1) << c.name;
        EXPECT_EQ(k2, c.k2) << c.name;
    }
    std::vector<std::int32_t> block(1000);
    int ierr = 0;
    DMSOPN(block.data(), 1000, -20, 0, 0, ierr);
    ASSERT_EQ(ierr, 0);
    for (int n = 1; n <= kArrayListLength; ++n) {
        const std::string_view full = ARRAY_NAME_LIST()[n - 1];
        for (std::size_t len = 1; len <= full.size(); ++len) {
            const std::string_view name = full.substr(0, len);
            int k1 = 0, k2 = 0;
            ASSERT_EQ(dms_name_keys(name, false, k1, k2), 0) << name;
            std::string back;
            ASSERT_TRUE(DMSK2N(block.data(), k1, k2, 0, back)) << name;
            EXPECT_EQ(back, std::string(name) + std::string(8 - len, ' '));
        }
    }
}

TEST_F(Named, ReleasingTheTopArrayMovesNothingAndClears) {
    open(1, 0, 20); // positive: storage kept cleared
    const int a = book("A", 4, 1);
    const int b = book("B", 3, 2);
    const int free_before = DMSGET(ws.IW(), 4);
    const std::int64_t bw = (static_cast<std::int64_t>(b) - 1) * 2 + 1;
    for (int i = 0; i < 6; ++i) ws.IW()[bw - 1 + i] = 77;
    DMSREL(ws.IW(), "B", 0);
    EXPECT_EQ(DMSADR(ws.IW(), "A", 0), a);
    EXPECT_EQ(DMSGET(ws.IW(), 4), bw);
    EXPECT_LT(DMSGET(ws.IW(), 4), free_before);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ws.IW()[bw - 1 + i], 0);
    // the released entry keeps its size; asking for its address books it again at the top
    EXPECT_EQ(DMSNAT(ws.IW(), "B", 1), 3);
    EXPECT_EQ(DMSNAT(ws.IW(), "B", 3), 0);
    EXPECT_EQ(DMSADR(ws.IW(), "B", 0), b);
    EXPECT_EQ(DMSSTA(ws.IW()), 0);
}

TEST_F(Named, ReleasingALowerArrayMovesTheOnesAboveKeepingContents) {
    open(1, 0);
    book("A", 5, 1);
    const int b = book("B", 3, 1);
    const int c = book("C", 2, 2);
    const int d = book("D", 3, 1);
    for (int i = 0; i < 3; ++i) ws.IW()[b - 1 + i] = 10 + i;
    ws.RW()[c - 1] = 1.5;
    ws.RW()[c] = -2.25;
    for (int i = 0; i < 3; ++i) ws.IW()[d - 1 + i] = 20 + i;
    const auto gen = booking_generation;
    DMSREL(ws.IW(), "A", 0);
    EXPECT_GT(booking_generation, gen);
    const int b2 = DMSADR(ws.IW(), "B", 0);
    const int c2 = DMSADR(ws.IW(), "C", 0);
    const int d2 = DMSADR(ws.IW(), "D", 0);
    EXPECT_EQ(b2, b - 5);
    EXPECT_LT(c2, c);
    EXPECT_EQ((DMSNAT(ws.IW(), "C", 3) - 1) % 2, 0);
    EXPECT_LT(d2, d);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ws.IW()[b2 - 1 + i], 10 + i);
    EXPECT_EQ(ws.RW()[c2 - 1], 1.5);
    EXPECT_EQ(ws.RW()[c2], -2.25);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ws.IW()[d2 - 1 + i], 20 + i);
    EXPECT_EQ(DMSGET(ws.IW(), 4), d2 + 3);
    EXPECT_EQ(DMSSTA(ws.IW()), 0);
}

TEST_F(Named, AddressOfAnUnknownNameFailsQuietlyOrEndsTheRun) {
    open(1, 0);
    EXPECT_EQ(DMSADR(ws.IW(), "NOSUCH", 3), 0);
    EXPECT_EQ(DMSSTA(ws.IW()), -1);
    EXPECT_TRUE(contains(out.lines(), "     Pointer requested for an undefined array (NOSUCH)"));
    DMSSET(ws.IW(), 0, 1);
    try {
        KP(ws.IW(), "NOSUCH");
        FAIL() << "KP returned";
    } catch (const RunAbort& e) {
        EXPECT_NE(e.code(), 0);
    }
    auto l = out.lines(); // already on the file: KP flushes before it ends the run
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l.back(), " *** EXECUTION TERMINATED  (by DMS-function KP)");
    EXPECT_EQ(l[l.size() - 5], "     Detected by a DMS-routine called with label     0");
}

TEST_F(Named, ReleaseOfAnUnknownNameIsReported) {
    open(1, 0);
    DMSREL(ws.IW(), "GHOST", 0);
    EXPECT_TRUE(contains(out.lines(), "     existing array (GHOST)"));
    EXPECT_EQ(DMSSTA(ws.IW()), -1);
}

TEST_F(Named, ExplicitNumbering) {
    open(2, 0);
    DMSDEF(ws.IW(), "P", 15, 2, 1, 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "P", 0), 15);
    EXPECT_EQ(DMSGET(ws.IW(), 9), 15);
    DMSDEF(ws.IW(), "Q", 0, 2, 1, 0);
    DMSDEF(ws.IW(), "Q", 25, 2, 1, 0);
    DMSDEF(ws.IW(), "P", 16, 2, 1, 0);
    auto l = out.lines();
    EXPECT_TRUE(contains(l, "     Implicit numbering is requested, but not specified"));
    EXPECT_TRUE(contains(l, "     Illegal array number ( =   25 ) requested"));
    EXPECT_TRUE(contains(l, "     The array name already exists (for array no.   15)"));
    // redefinition of an entry with storage is refused
    EXPECT_GT(DMSADR(ws.IW(), "P", 0), 0);
    DMSSET(ws.IW(), 0, 1);
    DMSDEF(ws.IW(), "P", 15, 4, 1, 0);
    EXPECT_TRUE(contains(out.lines(), "     primary storage is already reserved"));
    EXPECT_EQ(DMSNAT(ws.IW(), "P", 1), 2);
}

// The names of a block are found through an index that must follow every change of its name table:
// each case compares the lookups with a scan of the table's pairs (the definition of DMSFND).
int scan(std::int32_t* IW, int k1, int k2) {
    const int top = std::min(DMSGET(IW, 9), DMSGET(IW, 1));
    for (int k = 11; k <= top; ++k) {
        int a = 0, b = 0;
        DMSGKY(IW, k, a, b);
        if (a == k1 && b == k2) return k;
    }
    return 0;
}

int keys_of(std::int32_t* IW, const char* name, int& k1, int& k2) {
    return DMSKEY(IW, name, 0, k1, k2) ? 1 : 0;
}

TEST_F(Named, NameIndexFollowsDefinitionsRenamesAndReopening) {
    open(1, 0, -40);
    const char* names[] = {"TK", "DR", "TSCRA", "MNPC", "MPMNPC", "ABCDEFGH", "ABCD", "ABCDE"};
    for (const char* n : names) DMSDEF(ws.IW(), n, 0, 2, 1, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(DMSNUM(ws.IW(), names[i], 0), 11 + i) << names[i];
    // a pair written directly moves the name: the old name is gone, the new one found
    int k1 = 0, k2 = 0;
    ASSERT_EQ(keys_of(ws.IW(), "NEWNAME", k1, k2), 1);
    DMSPKY(ws.IW(), 12, k1, k2);
    EXPECT_EQ(DMSNUM(ws.IW(), "DR", 0), 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "NEWNAME", 0), 12);
    // two entries with one name: the lower number answers, and the other again once it is renamed
    DMSPKY(ws.IW(), 15, k1, k2);
    EXPECT_EQ(DMSFND(ws.IW(), k1, k2), 12);
    int d1 = 0, d2 = 0;
    ASSERT_EQ(keys_of(ws.IW(), "DR", d1, d2), 1);
    DMSPKY(ws.IW(), 12, d1, d2);
    EXPECT_EQ(DMSFND(ws.IW(), k1, k2), 15);
    EXPECT_EQ(DMSNUM(ws.IW(), "DR", 0), 12);
    // a pair above the table's highest number is not found
    int h1 = 0, h2 = 0;
    ASSERT_EQ(keys_of(ws.IW(), "HIGH", h1, h2), 1);
    DMSPKY(ws.IW(), 30, h1, h2);
    EXPECT_EQ(DMSFND(ws.IW(), h1, h2), 0);
    EXPECT_EQ(DMSFND(ws.IW(), h1, h2), scan(ws.IW(), h1, h2));
    // opening the block again forgets every name
    open(1, 0, -40);
    for (const char* n : names) EXPECT_EQ(DMSNUM(ws.IW(), n, 0), 0) << n;
    DMSDEF(ws.IW(), "MNPC", 0, 1, 1, 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "MNPC", 0), 11);
    EXPECT_EQ(DMSSTA(ws.IW()), 0);
}

// The name stamp stays while every lookup would answer as before (lookups, bookings, releases) and
// changes with anything that can change an answer: a name given, taken or moved, the case option,
// the table reopened, the block put back as a whole.
TEST_F(Named, NameStampChangesWithEveryChangeALookupCouldSee) {
    open(1, 0, -40);
    for (const char* n : {"TK", "DR", "MNPC"}) DMSDEF(ws.IW(), n, 0, 2, 1, 0);
    std::int32_t* IW = ws.IW();
    EXPECT_EQ(DMSNUM(IW, "DR", 0), 12);
    DmsNameStamp s = dms_name_stamp(IW);
    auto changed = [&] {
        DMSNUM(IW, "DR", 0); // the stamp is taken after lookups
        const DmsNameStamp now = dms_name_stamp(IW);
        const bool c = !(now == s);
        s = now;
        return c;
    };
    // -- no change an answer could see --
    EXPECT_FALSE(changed());
    EXPECT_GT(DMSADR(IW, "TK", 0), 0); // storage given
    EXPECT_GT(DMSADR(IW, "DR", 0), 0);
    DMSREL(IW, "TK", 0); // and released: the array above moves
    int d1 = 0, d2 = 0;
    DMSGKY(IW, 12, d1, d2);
    DMSPKY(IW, 12, d1, d2); // the same pair again
    EXPECT_FALSE(changed());
    EXPECT_EQ(dms_array(IW, 7)[11], DMSATT(IW, 7, 12));
    // -- changes --
    int k1 = 0, k2 = 0;
    ASSERT_EQ(keys_of(IW, "NEWNAME", k1, k2), 1);
    DMSPKY(IW, 12, k1, k2); // renamed
    EXPECT_TRUE(changed());
    DMSDEF(IW, "ANOTHER", 0, 1, 1, 0); // a new name
    EXPECT_TRUE(changed());
    DMSPKY(IW, 11, 0, 0); // a name taken away
    EXPECT_TRUE(changed());
    DMSSET(IW, 1, 5); // case option
    EXPECT_TRUE(changed());
    dms_blocks_recalled();
    EXPECT_TRUE(changed());
    open(1, 0, -40);
    EXPECT_TRUE(changed());
    EXPECT_EQ(DMSSTA(IW), 0);
}

// Checked builds hold the index against the name table as lookups go on: a pair written into the
// block past DMSPKY (a stray write, a block put back without telling the manager) leaves the index
// answering for another table, and lookups of an unrelated name stop the run with an internal fault
// within as many lookups as the check reads words (NLA entries and the index's slots; with NLA 40 and
// 128 slots, 168 lookups).
struct Corruption {
    const char* what;
    int entry;        // the entry whose pair is written past DMSPKY
    const char* name; // its new name; nullptr: the pair 0, 0
};

TEST_F(Named, CheckedLookupsCatchAnIndexThatNoLongerMatchesItsTable) {
#ifndef ZERIN_CHECKED
    GTEST_SKIP() << "the index is checked in checked builds only";
#else
    const Corruption cases[] = {
        {"a defined entry renamed", 12, "NEWNAME"},
        {"a defined entry's name erased", 14, nullptr},
        {"a name the index holds at a higher entry given to a lower free one", 13, "ABCD"},
        {"a name written above the defined entries", 30, "HIGH"},
    };
    const char* names[] = {"TK", "DR", "FREE", "MNPC", "MPMNPC", "ABCDEFGH", "ABCD", "ABCDE"};
    constexpr int kOneTurn = 40 + 128;
    for (const Corruption& c : cases) {
        open(1, 0, -40);
        for (const char* n : names) DMSDEF(ws.IW(), n, 0, 2, 1, 0);
        DMSPKY(ws.IW(), 13, 0, 0); // entry 13 unnamed through the manager: the index follows
        int k1 = 0, k2 = 0;
        ASSERT_EQ(keys_of(ws.IW(), "TK", k1, k2), 1);
        // the index as it stands holds: many turns of lookups find nothing wrong
        for (int i = 0; i < 4 * kOneTurn; ++i) ASSERT_EQ(DMSFND(ws.IW(), k1, k2), 11) << c.what;
        int n1 = 0, n2 = 0;
        if (c.name != nullptr) {
            ASSERT_EQ(keys_of(ws.IW(), c.name, n1, n2), 1);
        }
        const int table = DMSATT(ws.IW(), 8, 5); // the name table's first word
        ws.IW()[table + 2 * c.entry - 3] = n1;
        ws.IW()[table + 2 * c.entry - 2] = n2;
        int lookups = 0;
        try {
            for (; lookups < kOneTurn; ++lookups) DMSFND(ws.IW(), k1, k2);
            ADD_FAILURE() << c.what << ": not caught in " << kOneTurn << " lookups";
        } catch (const InternalFault& f) {
            EXPECT_NE(std::string(f.what()).find("the name index disagrees with the DMS name table"),
                      std::string::npos)
                << c.what << ": " << f.what();
        }
        // the table as written is the truth again once the manager is told (reopening forgets all)
        dms_blocks_recalled();
        EXPECT_EQ(DMSFND(ws.IW(), k1, k2), 11) << c.what;
        if (c.name != nullptr) {
            EXPECT_EQ(DMSFND(ws.IW(), n1, n2), scan(ws.IW(), n1, n2)) << c.what;
        }
    }
#endif
}

TEST(DmsNameIndex, ManyBlocksAndCopiesAnswerAsTheirOwnTables) {
    // more blocks than the indexes kept at a time, used in turn, and a block copied elsewhere
    constexpr int kBlocks = 12;
    std::vector<std::vector<std::int32_t>> blocks(kBlocks, std::vector<std::int32_t>(2000));
    int ierr = 0;
    for (int b = 0; b < kBlocks; ++b) {
        DMSOPN(blocks[b].data(), 2000, -30, 0, 0, ierr);
        DMSANN(blocks[b].data(), 1, 0, 0);
        for (int i = 0; i <= b; ++i) DMSDEF(blocks[b].data(), ("N" + std::to_string(i)).c_str(), 0, 1, 1, 0);
    }
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < kBlocks; ++b) {
            std::int32_t* IW = blocks[b].data();
            EXPECT_EQ(DMSNUM(IW, ("N" + std::to_string(b)).c_str(), 0), 11 + b);
            EXPECT_EQ(DMSNUM(IW, ("N" + std::to_string(b + 1)).c_str(), 0), 0);
        }
    std::vector<std::int32_t> copy = blocks[5];
    DMSDEF(copy.data(), "EXTRA", 0, 1, 1, 0);
    EXPECT_EQ(DMSNUM(copy.data(), "EXTRA", 0), 17);
    EXPECT_EQ(DMSNUM(blocks[5].data(), "EXTRA", 0), 0);
    EXPECT_EQ(DMSNUM(copy.data(), "N5", 0), 16);
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
