// Work-array checks: the position check after moved arrays, the read-in space warning, the position
// refresh, and a second work array with transfers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/record_ids.hpp"
#include "platform/edit.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

using testing::contains;

// A main work array after both catalogue stages and the driver's own bookings.
struct Checks : ::testing::Test {
    testing::WorkSpace ws{4000000};
    testing::Listing out{testing::Listing::LPU};
    int ierr = 0;

    void SetUp() override {
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        LUNITS = LUnits{};
        LUNITS.LPU = testing::Listing::LPU;
        SIZCTL.MXELNP = SIZCTL.MXLDCS = SIZCTL.MXCNTP = 10;
        SIZCTL.MXTPEL = 3;
        MAXDIM.MXELRX = 606;
        MAXDIM.MXNAMS = kArrayListLength;
        std::fill(std::begin(STRPTR), std::end(STRPTR), 0);
        std::fill(std::begin(ANAPTR), std::end(ANAPTR), 0);
        testing::open_main_work_array(ws, testing::Listing::LPU, ierr);
        ANAPTR[74 - 1] = book("MSTRU", 1810, "CTRL");
        STROPN(mstru(), 1810, 1, 1, testing::Listing::LPU, ierr);
        PTSTRU(mstru(), "NNPSIZ", 10, testing::Listing::LPU, ierr);
        PTSTRU(mstru(), "NELSIZ", 12, testing::Listing::LPU, ierr);
        ANAPTR[80 - 1] = book("ICTEXT", 5120, "CTRL");
        book("ICGRES", 40, "STRU");
        book("ICRPRE", 256, "STRU");
        book("ICFILE", 2560, "STRU");
        std::vector<std::int32_t> idnocc(static_cast<std::size_t>(NUMIDS()), 0);
        NEWMAN(ws.IW(), ws.RW(), idnocc.data(), kStageModel, ierr);
        NEWMAN(ws.IW(), ws.RW(), idnocc.data(), kStageAnalysis, ierr);
        ASSERT_EQ(ierr, 0) << out.text();
    }
    int book(const char* name, int len, const char* cls, const char* type = "IN") {
        int pos = 0;
        ARBOOK(ws.IW(), name, pos, len, cls, type, testing::Listing::LPU, ierr);
        return pos;
    }
    std::int32_t* mstru() { return ws.IW() + DMSADR(ws.IW(), "MSTRU", 0) - 1; }
    const std::int32_t* keyraf() { return ws.IW() + DMSADR(ws.IW(), "KEYRAF", 0) - 1; }
    int word10(std::string_view name) { return keyraf()[(DMSNUM(ws.IW(), name, 0) - 1) * 10 + 9]; }
    // The lines of the report on NAME, from "POINTER ERROR : " on.
    std::vector<std::string> report(const std::string& name) {
        const auto l = out.lines();
        for (std::size_t i = 1; i + 2 < l.size(); ++i)
            if (l[i] == name && l[i - 1] == "POINTER ERROR : ")
                return std::vector<std::string>(l.begin() + static_cast<long>(i) - 2,
                                                l.begin() + std::min(l.size(), i + 4));
        return {};
    }
};

TEST_F(Checks, AgreeingTablesPassSilently) {
    ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(contains(out.lines(), "***E R R O R   IN  ARCHCK***"));
}

// A release moves every array above it: many arrays differ, and the check reports the first of
// them (in array-number order) in one block and stops, whether or not a check passed before the
// release (after one that passed, only the arrays whose words changed are compared again).
struct MovedArrays : Checks, ::testing::WithParamInterface<bool> {};

TEST_P(MovedArrays, AreReportedOnceWithoutAllocating) {
    if (GetParam()) {
        ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << out.text();
    }
    ARFREE(ws.IW(), "MNKEEP", "NOCLEAN", testing::Listing::LPU,
           ierr); // every array above moves down by 10 words
    ASSERT_EQ(ierr, 0);
    const int ffa = DMSGET(ws.IW(), 4);
    ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(DMSGET(ws.IW(), 4), ffa); // the check gave nothing storage
    const auto l = out.lines();
    EXPECT_EQ(std::count(l.begin(), l.end(), "***E R R O R   IN  ARCHCK***"), 1);
    // the first array number whose record or place differs
    std::string first;
    for (int k = 1; k <= MAXDIM.MXNAMS && first.empty(); ++k) {
        const ArrayNameEntry* e = array_entry(k);
        if (e == nullptr || e->table == PosTable::None) continue;
        if (DMSADR(ws.IW(), e->name, 0) != keyraf()[(k - 1) * 10 + 9]) first = e->name;
    }
    ASSERT_FALSE(first.empty());
    first.resize(8, ' ');
    EXPECT_FALSE(report(first).empty()) << out.text();
}

INSTANTIATE_TEST_SUITE_P(CheckedBefore, MovedArrays, ::testing::Bool());

// Between two checks the records of two arrays changed: the check reports the one of the lower array
// number, and once that one is put back, the other. A record that changed with its array's place (the
// array moved and its record followed) passes, and the place then kept is the one compared next.
TEST_F(Checks, OfTwoChangedArraysTheFirstIsReported) {
    std::int32_t* IW = ws.IW();
    std::int32_t* rec = IW + DMSADR(IW, "KEYRAF", 0) - 1;
    const int lower = std::min(DMSNUM(IW, "MELEX", 0), DMSNUM(IW, "MLOCNMAS", 0));
    const int higher = std::max(DMSNUM(IW, "MELEX", 0), DMSNUM(IW, "MLOCNMAS", 0));
    const auto name_of = [](int n) {
        std::string name(array_entry(n)->name);
        name.resize(8, ' ');
        return name;
    };
    const auto reported = [&]() {
        ierr = 0;
        ARCHCK(IW, keyraf(), testing::Listing::LPU, ierr);
        const auto l = out.lines();
        const auto head = std::find(l.rbegin(), l.rend(), "***E R R O R   IN  ARCHCK***");
        // the line after "POINTER ERROR : " names the array
        return ierr == -1 && head != l.rend() && l.end() - head.base() >= 2 ? *(head.base() + 1) : std::string();
    };
    ASSERT_EQ(reported(), "");
    rec[(higher - 1) * 10 + 9] += 10;
    rec[(lower - 1) * 10 + 9] += 10;
    EXPECT_EQ(reported(), name_of(lower));
    rec[(lower - 1) * 10 + 9] -= 10;
    EXPECT_EQ(reported(), name_of(higher));
    rec[(higher - 1) * 10 + 9] -= 10;
    EXPECT_EQ(reported(), "");

    // MLOCNMAS (found by name) moved by 10 items with its record: passes; its place alone back: reported
    const int n = DMSNUM(IW, "MLOCNMAS", 0);
    std::int32_t* place = IW + DMSATT(IW, 8, 8) + n - 2; // column 3 (addresses), row n: in words
    const int wpi = DMSATT(IW, 7, n);
    *place += 10 * wpi;
    rec[(n - 1) * 10 + 9] += 10;
    EXPECT_EQ(reported(), "");
    *place -= 10 * wpi;
    EXPECT_EQ(reported(), name_of(n));
    *place += 10 * wpi;
    EXPECT_EQ(reported(), "");
}

// The wind-load totals are a catalogue array kept with the restart data (none without wind
// records): the position check finds them by name and passes.
TEST_F(Checks, WindTotalsKeptForRestartPassTheCheck) {
    const int k = DMSNUM(ws.IW(), "WILOTO", 0);
    ASSERT_GT(k, 0);
    const ArrayNameEntry* e = array_entry(k);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->cls, "REST");
    EXPECT_EQ(ar_len(ws.IW(), "WILOTO"), 0);
    ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0) << out.text();
}

// An array found by name whose record keeps an old position.
TEST_F(Checks, ArrayFoundByNameWithAStaleRecord) {
    const int at = DMSADR(ws.IW(), "MLOCNMAS", 0);
    std::int32_t* rec = ws.IW() + DMSADR(ws.IW(), "KEYRAF", 0) - 1;
    rec[(DMSNUM(ws.IW(), "MLOCNMAS", 0) - 1) * 10 + 9] = at + 10;
    ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    auto r0 = report("MLOCNMAS");
    ASSERT_GE(r0.size(), 5u);
    r0.resize(5);
    EXPECT_EQ(r0, (std::vector<std::string>{"***E R R O R   IN  ARCHCK***", "POINTER ERROR : ", "MLOCNMAS",
                                            "STORED POINTER: " + ed::I(at + 10, 10),
                                            "COMMON POINTER: " + ed::I(at, 10)}));
}

// An array with a table word: word and record agree on an old position, the array is elsewhere.
TEST_F(Checks, ArrayWithATableWordThatMovedUnseen) {
    const int at = DMSADR(ws.IW(), "MELEX", 0);
    std::int32_t* rec = ws.IW() + DMSADR(ws.IW(), "KEYRAF", 0) - 1;
    rec[(DMSNUM(ws.IW(), "MELEX", 0) - 1) * 10 + 9] = at + 10;
    STRPTR[9 - 1] = at + 10;
    ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    const auto r = report("MELEX   ");
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[3], "STORED POINTER: " + ed::I(at + 10, 10));
    EXPECT_EQ(r[4], "COMMON POINTER: " + ed::I(at + 10, 10));
    EXPECT_EQ(r[5], "ACTUAL POINTER: " + ed::I(at, 10));
}

// Every checked array of the list is looked up under its own name: with the record of one array at
// a time moved by 10, the report names that array and gives its own place as the table word (arrays
// found by name) or as the actual place (arrays with a table word), not another array's.
TEST_F(Checks, EachArrayIsLookedUpUnderItsOwnName) {
    std::int32_t* rec = ws.IW() + DMSADR(ws.IW(), "KEYRAF", 0) - 1;
    int with_table = 0, by_name = 0;
    for (int k = 1; k <= MAXDIM.MXNAMS; ++k) {
        const ArrayNameEntry* e = array_entry(k);
        if (e == nullptr) continue;
        const bool table = e->table != PosTable::None;
        if (!table && (e->by == Booker::Other || e->cls == "SCRA")) continue; // not checked
        std::int32_t& word = rec[(k - 1) * 10 + 9];
        const int place = word;
        word = place + 10;
        ierr = 0;
        ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
        word = place;
        EXPECT_EQ(ierr, -1) << e->name;
        const auto l = out.lines();
        const auto head = std::find(l.rbegin(), l.rend(), "POINTER ERROR : ");
        ASSERT_NE(head, l.rend()) << e->name;
        const std::vector<std::string> r(head.base() - 1, l.end());
        std::string name(e->name);
        name.resize(8, ' ');
        ASSERT_EQ(r.size(), table ? 5u : 4u) << e->name;
        EXPECT_EQ(r[1], name);
        EXPECT_EQ(r[2], "STORED POINTER: " + ed::I(place + 10, 10));
        EXPECT_EQ(r[3], "COMMON POINTER: " + ed::I(place, 10)) << e->name;
        if (table) {
            EXPECT_EQ(r[4], "ACTUAL POINTER: " + ed::I(place, 10)) << e->name;
        }
        ++(table ? with_table : by_name);
    }
    EXPECT_GT(with_table, 50);
    EXPECT_GT(by_name, 50);
    ierr = 0;
    ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
}

// The check keeps the entry numbers of the names it looks up from one call to the next. A word it
// reads that changes between two checks (a record, a position-table word, a place in the directory,
// a name in the name table) is caught by the second check exactly as by a first, and once the word
// is put back the check passes again. The report's pointers are given as the array's place P plus
// an offset, or 0.
enum class Changed { Record, TableWord, DirectoryPlace, Name };
constexpr int kZero = -1000000; // the pointer 0

struct BetweenChecks {
    const char* what;
    const char* array;  // the array the report names
    Changed word;       // moved by 10 items, or the name taken away
    int stored, common; // the report's lines: P + offset (kZero: 0)
    bool actual_line;   // an actual place is reported
    int actual;
};

TEST_F(Checks, AWordChangedBetweenTwoChecksIsCaught) {
    const BetweenChecks cases[] = {
        {"the record of an array found by name", "MLOCNMAS", Changed::Record, 10, 0, false, 0},
        {"the record of an array with a table word", "MELEX", Changed::Record, 10, 0, true, 0},
        {"a STRPTR word", "MELEX", Changed::TableWord, 0, 10, false, 0},
        {"an ANAPTR word", "MSTRU", Changed::TableWord, 0, 10, false, 0},
        {"the directory place of an array with a table word", "MELEX", Changed::DirectoryPlace, 0, 0, true,
         10},
        {"the directory place of an array found by name", "MLOCNMAS", Changed::DirectoryPlace, 0, 10, false,
         0},
        {"the name of an array found by name", "MLOCNMAS", Changed::Name, 0, kZero, false, 0},
        {"the name of an array with a table word", "MELEX", Changed::Name, 0, 0, true, kZero},
    };
    std::int32_t* IW = ws.IW();
    std::int32_t* rec = IW + DMSADR(IW, "KEYRAF", 0) - 1;
    for (const BetweenChecks& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = DMSNUM(IW, c.array, 0);
        ASSERT_GT(n, 0);
        const ArrayNameEntry* e = array_entry(n);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->table != PosTable::None, std::string_view(c.array) != "MLOCNMAS");
        const int at = DMSADR(IW, c.array, 0);
        const int wpi = DMSATT(IW, 7, n);
        ierr = 0;
        ARCHCK(IW, keyraf(), testing::Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << out.text();

        // -- change one word, check --
        std::int32_t* word = nullptr;
        int by = 10;
        std::int32_t k1 = 0, k2 = 0;
        switch (c.word) {
        case Changed::Record:
            word = &rec[(n - 1) * 10 + 9];
            break;
        case Changed::TableWord:
            word = e->table == PosTable::Str ? &STRPTR[e->slot - 1] : &ANAPTR[e->slot - 1];
            break;
        case Changed::DirectoryPlace:
            word = IW + DMSATT(IW, 8, 8) + n - 2; // column 3 (addresses), row n: in words
            by = 10 * wpi;
            break;
        case Changed::Name:
            DMSGKY(IW, n, k1, k2);
            DMSPKY(IW, n, 0, 0); // through the manager: its name index follows
            break;
        }
        if (word != nullptr) *word += by;
        ierr = 0;
        ARCHCK(IW, keyraf(), testing::Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        std::string name(c.array);
        name.resize(8, ' ');
        // the report of this check: the listing from its last head on
        const auto l = out.lines();
        const auto head = std::find(l.rbegin(), l.rend(), "***E R R O R   IN  ARCHCK***");
        ASSERT_NE(head, l.rend());
        const std::vector<std::string> r(head.base() - 1, l.end());
        ASSERT_GE(r.size(), 5u) << out.text();
        EXPECT_EQ(r[2], name);
        auto pointer = [&](int offset) { return ed::I(offset == kZero ? 0 : at + offset, 10); };
        EXPECT_EQ(r[3], "STORED POINTER: " + pointer(c.stored));
        EXPECT_EQ(r[4], "COMMON POINTER: " + pointer(c.common));
        if (c.actual_line) {
            ASSERT_GE(r.size(), 6u);
            EXPECT_EQ(r[5], "ACTUAL POINTER: " + pointer(c.actual));
        } else if (r.size() > 5) {
            EXPECT_NE(r[5].rfind("ACTUAL POINTER: ", 0), 0u) << r[5];
        }

        // -- put it back: the check passes again --
        if (word != nullptr)
            *word -= by;
        else
            DMSPKY(IW, n, k1, k2);
        ierr = 0;
        ARCHCK(IW, keyraf(), testing::Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0) << out.text();
    }
}

TEST_F(Checks, NeverBookedArrayFailsButGetsNoStorage) {
    // the array found by name that lies highest: releasing it moves no other array, so it is the
    // one difference the check finds
    std::string top;
    int top_at = 0;
    for (int k = 1; k <= MAXDIM.MXNAMS; ++k) {
        const ArrayNameEntry* e = array_entry(k);
        if (e == nullptr || e->by == Booker::Other || e->table != PosTable::None || e->cls == "SCRA")
            continue;
        const int at = DMSNAT(ws.IW(), e->name, 3);
        if (at > top_at) top_at = at, top = e->name;
    }
    ASSERT_FALSE(top.empty());
    ARFREE(ws.IW(), top, "NOCLEAN", testing::Listing::LPU, ierr); // the record is kept
    ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(DMSNAT(ws.IW(), top, 3), 0);
    top.resize(8, ' ');
    const auto r = report(top);
    ASSERT_GE(r.size(), 5u) << out.text();
    EXPECT_EQ(r[4], "COMMON POINTER:          0");
}

TEST_F(Checks, BookedScratchArrayOfTheZeroListFails) {
    book("MSCRA", 5, "SKIP");
    ARCHCK(ws.IW(), keyraf(), testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_FALSE(report("MSCRA   ").empty());
}

TEST_F(Checks, RefreshRecordsTheCurrentPositions) {
    std::int32_t* rec = ws.IW() + DMSADR(ws.IW(), "KEYRAF", 0) - 1;
    rec[(385 - 1) * 10 + 9] = 0; // TLOA
    rec[(379 - 1) * 10 + 9] = 0; // MNELNP_0
    ARUPSP(ws.IW(), "MNELNP_0", testing::Listing::LPU, ierr);
    EXPECT_EQ(word10("MNELNP_0"), DMSADR(ws.IW(), "MNELNP_0", 0));
    ARUPSP(ws.IW(), "*ALL*", testing::Listing::LPU, ierr);
    EXPECT_EQ(word10("TLOA"), DMSADR(ws.IW(), "TLOA", 0));
    EXPECT_EQ(ierr, 0);
    // a released array stops the refresh of all arrays
    ARFREE(ws.IW(), "MNKEEP", "NOCLEAN", testing::Listing::LPU, ierr);
    ARUPSP(ws.IW(), "*ALL*", testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "  *** ERROR IN ARUPSP ***"));
}

// -- read-in space warning: capacity and high-water mark set in the directory's control words --

// The stored input records begin at real (N/2)/100 x fraction, that is at word 2 x that - 1: the
// permanent arrays may fill the words below it and not one more.
struct SpaceCase {
    int frac;         // "iIWfrac"
    int capacity;     // words of the work array
    int high;         // high-water mark in words
    int warns;        // IWUCHK result
    const char* head; // first warning line
};

TEST_F(Checks, ReadInSpaceWarning) {
    const char* const ninety = "** More than 90% of available memory is used **";
    const SpaceCase cases[] = {
        {0, 100000000, 95000000, 1, ninety},
        {0, 100000000, 89999998, 0, nullptr}, // the last word below the store at real 45,000,000
        {0, 100000000, 89999999, 1, ninety},  // the first word of the store
        {0, 100000000, 90000000, 1, ninety},
        {101, 100000000, 95000000, 1, ninety},
        {100, 100000000, 99999998, 0, nullptr},
        {100, 100000000, 100000000, 1, "** More than **% of available memory is used **"},
        {-5, 100000000, 1, 1, "** More than -5% of available memory is used **"},
        // a small work space: the store begins at real 120,000, far below one megaword
        {6, 4000000, 239998, 0, nullptr},
        {6, 4000000, 239999, 1, "** More than  6% of available memory is used **"},
        {6, 4000000, 500000, 1, "** More than  6% of available memory is used **"},
    };
    std::int32_t* iw = ws.IW();
    const int capacity = iw[2 * 1000 + 1], high = iw[2 * 1000 + 2];
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frac << " " << c.capacity << " " << c.high);
        testing::Listing l{testing::Listing::LPU};
        PTSTRU(mstru(), "iIWfrac", c.frac, testing::Listing::LPU, ierr);
        iw[2 * 1000 + 1] = c.capacity; // row 2, column 3: capacity
        iw[2 * 1000 + 2] = c.high;     // row 3, column 3: high-water mark
        EXPECT_EQ(IWUCHK(iw, testing::Listing::LPU), c.warns);
        iw[2 * 1000 + 1] = capacity;
        iw[2 * 1000 + 2] = high;
        const auto lines = l.lines();
        if (c.head == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), c.frac >= 0 ? 9u : 8u); // no work space fits a negative fraction
        EXPECT_EQ(lines[2], c.head);
        EXPECT_EQ(lines[3], "** before input processing is completed !    **");
        EXPECT_EQ(lines[7],
                  "   Total     space (after  read-in):" + ed::I(c.capacity / 1000000, 11) + " mill ");
    }
}

TEST_F(Checks, WarningNumbersAtNinetyFivePercent) {
    PTSTRU(mstru(), "iIWfrac", 0, testing::Listing::LPU, ierr);
    std::int32_t* iw = ws.IW();
    const int capacity = iw[2001], high = iw[2002];
    iw[2001] = 100000000;
    iw[2002] = 95000000;
    EXPECT_EQ(IWUCHK(iw, testing::Listing::LPU), 1);
    iw[2001] = capacity;
    iw[2002] = high;
    const auto l = out.lines();
    EXPECT_TRUE(contains(l, "   Used data space                 :      95.00 mill "));
    EXPECT_TRUE(contains(l, "   Available space (during read-in):      90.00 mill "));
    // 105.56 million words: (N/2)/100 x 90 = 47,502,000 reals leave 95,003,998 words below the
    // store; 105.55 million leave 94,994,998, too few for 95,000,000
    EXPECT_TRUE(contains(l, "   Work space that would fit       :     105.56 mill "));
}

TEST(ReadInSpace, FirstRealOfTheStore) {
    EXPECT_EQ(read_in_first_real(4000000, 90), 1800000);
    EXPECT_EQ(read_in_first_real(4000000, 6), 120000);
    EXPECT_EQ(read_in_first_real(999, 90), 360);               // (499 / 100) x 90, truncated at each step
    EXPECT_EQ(read_in_first_real(2147483647, 99), 1063004382); // the largest work space, no overflow
}

// -- second work arrays and transfers --

TEST(SecondWork, TransferKeepsContentsAndFindsAnExistingArray) {
    testing::Listing out{testing::Listing::LPU};
    testing::WorkSpace a{20000}, b{20000};
    int ierr = 0;
    AROPEN(a.IW(), a.n, nullptr, 8, 40, 1, testing::Listing::LPU, ierr);
    AROPEN(b.IW(), b.n, nullptr, 8, 40, 1, testing::Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(DMSGET(a.IW(), 3), 1); // no-clear switch on
    int pos = 0;
    ARBOOK(a.IW(), "VALS", pos, 5, "POST", "RE", testing::Listing::LPU, ierr);
    for (int i = 0; i < 5; ++i) a.RW()[pos - 1 + i] = 1.5 * (i + 1);
    ARTRAN(a.IW(), b.IW(), "VALS", testing::Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    int rec = 0, t = 0, w = 0, len = 0, cls = 0, s1 = 0, s2 = 0, s3 = 0, re = 0;
    std::string tw, cw;
    ARKEYS(b.IW(), "VALS", 0, rec, t, w, len, cls, s1, s2, s3, re, tw, cw, testing::Listing::LPU, ierr);
    EXPECT_EQ(len, 5);
    EXPECT_EQ(cw, "POST");
    EXPECT_EQ(tw, "RE");
    const int to = ARGTIP(b.IW(), "VALS", testing::Listing::LPU, ierr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.RW()[to - 1 + i], 1.5 * (i + 1));
    // again with new contents: the same array in the target, not a new booking
    const int used = DMSGET(b.IW(), 4);
    a.RW()[pos - 1] = -7.0;
    ARTRAN(a.IW(), b.IW(), "VALS", testing::Listing::LPU, ierr);
    EXPECT_EQ(ARGTIP(b.IW(), "VALS", testing::Listing::LPU, ierr), to);
    EXPECT_EQ(DMSGET(b.IW(), 4), used);
    EXPECT_EQ(b.RW()[to - 1], -7.0);
    EXPECT_EQ(ierr, 0);
}

TEST(SecondWork, FailuresAreReported) {
    testing::Listing out{testing::Listing::LPU};
    testing::WorkSpace a{20000}, b{20000}, tiny{40};
    int ierr = 0;
    AROPEN(tiny.IW(), tiny.n, nullptr, 8, 40, 1, testing::Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "  *** ERROR IN AROPEN ***"));
    ierr = 0;
    AROPEN(a.IW(), a.n, nullptr, 8, 40, 1, testing::Listing::LPU, ierr);
    AROPEN(b.IW(), b.n, nullptr, 8, 40, 1, testing::Listing::LPU, ierr);
    ARTRAN(a.IW(), b.IW(), "NONE", testing::Listing::LPU, ierr); // nothing to copy from
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "  *** ERROR IN ARTRAN ***"));
}

} // namespace
} // namespace zerin
