// Work-array manager on the main work array (explicit numbering by the predefined list) and on a
// second work array with implicit numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/array_names.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {
namespace {

using testing::contains;
using testing::Listing;
using testing::WorkSpace;

constexpr int kNamedArraysLpu = 42;

TEST(ArrayNames, ListHas471NamesAtTheirNumbers) {
    const std::string_view* list = ARRAY_NAME_LIST();
    int named = 0;
    for (int k = 1; k <= kArrayListLength; ++k) named += list[k - 1].empty() ? 0 : 1;
    EXPECT_EQ(named, 471); // the list's 464, the environment combination's totals at 476, the big load
                           // step at 477, the turbine controllers' state at 478, the classified joint
                           // springs at 479, the members' load shares at 480, the dampers at 481 and
                           // the member loads per hinge state at 482
    for (int k : {1, 10, 134}) EXPECT_TRUE(list[k - 1].empty()) << k;
    EXPECT_EQ(list[11 - 1], "MNPEX");
    EXPECT_EQ(list[240 - 1], "MSTRU");
    EXPECT_EQ(list[102 - 1], "ICTEXT");
    EXPECT_EQ(list[475 - 1].empty(), false);
    EXPECT_EQ(list[476 - 1], "ENVLOTO");
    EXPECT_EQ(list[477 - 1], "BIGSTEP");
    EXPECT_EQ(list[478 - 1], "CTRLSTAT");
    EXPECT_EQ(list[479 - 1], "JNTSTAT");
    EXPECT_EQ(list[480 - 1], "FRASHARE");
    EXPECT_EQ(list[481 - 1], "DMPSTAT");
    EXPECT_EQ(list[482 - 1], "MLSTATE");
}

// The main work array with readers of its book-keeping.
struct MainWork : testing::MainWorkArray<kNamedArraysLpu> {
    const std::int32_t* numraf() { return ws.IW() + DMSADR(ws.IW(), "NUMRAF", 0) - 1; }
    const std::int32_t* record(int n) { return ws.IW() + DMSADR(ws.IW(), "KEYRAF", 0) - 1 + (n - 1) * 10; }
    std::vector<int> rec(int n) { return std::vector<int>(record(n), record(n) + 10); }
};

TEST_F(MainWork, InitialisationWritesTheBookKeeping) {
    EXPECT_EQ(DMSNUM(ws.IW(), "NUMRAF", 0), 483);
    EXPECT_EQ(DMSNUM(ws.IW(), "KEYRAF", 0), 484);
    EXPECT_EQ(DMSNUM(ws.IW(), "IARRNM", 0), 485);
    EXPECT_EQ(DMSNUM(ws.IW(), "MSTRU", 0), 240);
    const std::int32_t* nr = numraf();
    EXPECT_EQ((std::vector<int>(nr, nr + 10)), (std::vector<int>{3, 0, 0, 0, 0, 0, 10, 485, 8, 100}));
    EXPECT_EQ(rec(484)[0], 1);
    EXPECT_EQ(rec(484)[2], 4850);
    EXPECT_EQ(rec(484)[3], 51);
    EXPECT_EQ(rec(483)[4], 1);
    EXPECT_EQ(rec(484)[4], 2);
    EXPECT_EQ(rec(485)[4], 3);
    // IARRNM holds the keys of MSTRU in pair 240: "MSTRU" -> 47*10^6 + 53*10^4 + 54*100 + 52, 22*10^6 ("U")
    const std::int32_t* names = ws.IW() + DMSADR(ws.IW(), "IARRNM", 0) - 1;
    EXPECT_EQ(names[2 * 240 - 2], 47535452);
    EXPECT_EQ(names[2 * 240 - 1], 55000000);
    // a listed name is defined but never booked
    int pos = 0;
    ARPOIN(ws.IW(), "MSTRU", pos, kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "  *** ERROR IN ARPOIN ***"));
    EXPECT_TRUE(contains(out.lines(), "  *** Array not allocated : MSTRU"));
}

TEST_F(MainWork, BookingTheStructureRecord) {
    const int pos = book("MSTRU", 1810, "CTRL", "IN");
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(rec(240), (std::vector<int>{1, 1, 1810, 11, 4, 0, 0, 0, 0, pos}));
    EXPECT_EQ(numraf()[0], 4);
    // again with the same length and type: same position, nothing changes
    const int free_words = IWFREE(ws.IW());
    EXPECT_EQ(book("MSTRU", 1810, "CTRL", "IN"), pos);
    EXPECT_EQ(IWFREE(ws.IW()), free_words);
    EXPECT_EQ(numraf()[0], 4);
    EXPECT_EQ(ierr, 0);
    // with another length or type: refused through the error trace
    book("MSTRU", 1811, "CTRL", "IN");
    book("MSTRU", 1810, "CTRL", "DP");
    EXPECT_EQ(ierr, -2);
    auto l = out.lines();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "*** ERROR IN ARBOOK ***");
    EXPECT_EQ(l[1], "Re-allocatng with new lengthfor array: MSTRU");
    EXPECT_EQ(l[3], "Re-allocatng with new data-type for array: MSTRU");
    EXPECT_EQ(ARSIZE(ws.IW(), "MSTRU", kNamedArraysLpu, ierr), 1810);
}

TEST_F(MainWork, NamesOutsideTheListCannotBeBooked) {
    book("NOTLISTD", 10, "SKIP", "IN");
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "*** ERROR IN ARBOOK ***"));
    EXPECT_LT(DMSSTA(ws.IW()), 0);
}

TEST_F(MainWork, TypesGiveItemSizesAndPositionViews) {
    const int f0 = DMSGET(ws.IW(), 4);
    const int p = book("TCOORD", 5, "STRU", "RE");
    const int f1 = DMSGET(ws.IW(), 4);
    EXPECT_EQ(f1 - ((p - 1) * 2 + 1), 10); // 5 doubles = 10 words
    EXPECT_LE(f0, (p - 1) * 2 + 1);
    ws.RW()[p - 1] = 2.5;
    EXPECT_EQ(ws.IW()[(p - 1) * 2 + 1 - 1], reinterpret_cast<std::int32_t*>(&ws.RW()[p - 1])[0]);
    const int q = book("MSCRA", 5, "SKIP", "SP");
    EXPECT_EQ(DMSGET(ws.IW(), 4) - q, 5);
    EXPECT_EQ(rec(DMSNUM(ws.IW(), "TCOORD", 0))[7], 1); // RE flag
    EXPECT_EQ(rec(DMSNUM(ws.IW(), "MSCRA", 0))[0], 2);
    book("TSCRA", 4, "SKIP", "DP");
    EXPECT_EQ(rec(DMSNUM(ws.IW(), "TSCRA", 0))[0], 3);
    EXPECT_EQ(rec(DMSNUM(ws.IW(), "TSCRA", 0))[7], 0);
    book("TSCRA2", 4, "SKIP", "XX");
    book("ELK", 4, "NONE", "IN");
    EXPECT_EQ(ierr, -2);
    auto l = out.lines();
    EXPECT_TRUE(contains(l, "      UNKNOWN ARRAY-TYPE:XX"));
    EXPECT_TRUE(contains(l, "      UNKNOWN STORE-INFO:NONE"));
    EXPECT_EQ(DMSNAT(ws.IW(), "ELK", 3), 0); // nothing booked for a word that cannot be recorded
}

TEST_F(MainWork, ReleaseAndRebookKeepsTheRecordOfAStoredClass) {
    book("MNPEX", 10, "STRU", "IN");
    book("TCOORD", 30, "STRU", "RE");
    const std::vector<int> before(numraf(), numraf() + 3);
    ARFREE(ws.IW(), "MNPEX", "NOCLEAN", kNamedArraysLpu, ierr);
    const int n = DMSNUM(ws.IW(), "MNPEX", 0);
    EXPECT_EQ(rec(n)[2], 10);
    const int p = book("MNPEX", 20, "STRU", "IN");
    EXPECT_EQ(ierr, 0);
    auto r = rec(n);
    EXPECT_EQ(r[2], 20);
    EXPECT_EQ(r[3], 1);
    EXPECT_EQ(r[4], 4);
    EXPECT_EQ(r[9], p);
    EXPECT_EQ((std::vector<int>(numraf(), numraf() + 3)), before);
}

TEST_F(MainWork, ScratchRecordsAreClearedOnRelease) {
    book("MSCRA", 10, "SKIP", "IN");
    const int n = DMSNUM(ws.IW(), "MSCRA", 0);
    EXPECT_EQ(rec(n)[3], 0);
    EXPECT_EQ(rec(n)[4], 0);
    ARFREE(ws.IW(), "MSCRA", "CLEAN", kNamedArraysLpu, ierr);
    EXPECT_EQ(rec(n), std::vector<int>(10, 0));
    const std::vector<int> before(numraf(), numraf() + 3);
    const int p = book("MSCRA", 7, "SKIP", "IN");
    EXPECT_EQ(rec(n), (std::vector<int>{1, 1, 7, 0, 0, 0, 0, 0, 0, p}));
    EXPECT_EQ((std::vector<int>(numraf(), numraf() + 3)), before);
    EXPECT_EQ(ierr, 0);
    // a stored array re-booked as scratch keeps its sequence numbers and cannot be released as scratch
    book("MELEX", 5, "STRU", "IN");
    ARFREE(ws.IW(), "MELEX", "NOCLEAN", kNamedArraysLpu, ierr);
    book("MELEX", 5, "SKIP", "IN");
    ARFREE(ws.IW(), "MELEX", "NOCLEAN", kNamedArraysLpu, ierr);
    ARFREE(ws.IW(), "MSCRA", "RELEASE", kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, -2);
    auto l = out.lines();
    EXPECT_TRUE(contains(l, "      Illegal raf - number for array :MELEX"));
    EXPECT_TRUE(contains(l, "      Illegal release message for array :MSCRA"));
    EXPECT_GT(DMSNAT(ws.IW(), "MELEX", 3), 0);
}

TEST_F(MainWork, ReleasingALowerArrayMovesTheOnesAbove) {
    const int a = book("MNPEX", 5, "SKIP", "IN");
    const int b = book("MELEX", 3, "SKIP", "IN");
    const int c = book("TCOORD", 2, "SKIP", "RE");
    for (int i = 0; i < 3; ++i) ws.IW()[b - 1 + i] = 100 + i;
    ws.RW()[c - 1] = 3.25;
    ws.RW()[c] = -1.0;
    ARFREE(ws.IW(), "MNPEX", "NOCLEAN", kNamedArraysLpu, ierr);
    const int b2 = ARGTIP(ws.IW(), "MELEX", kNamedArraysLpu, ierr);
    const int c2 = ARGTIP(ws.IW(), "TCOORD", kNamedArraysLpu, ierr);
    EXPECT_EQ(b2, a);
    EXPECT_LT(c2, c);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ws.IW()[b2 - 1 + i], 100 + i);
    EXPECT_EQ(ws.RW()[c2 - 1], 3.25);
    EXPECT_EQ(ws.RW()[c2], -1.0);
    // the top array moves nothing
    ARFREE(ws.IW(), "TCOORD", "NOCLEAN", kNamedArraysLpu, ierr);
    EXPECT_EQ(ARGTIP(ws.IW(), "MELEX", kNamedArraysLpu, ierr), b2);
    EXPECT_EQ(ierr, 0);
    // a released array: quietly with a small unit, with the message otherwise
    EXPECT_EQ(ARGTIP(ws.IW(), "TCOORD", 0, ierr), 0);
    EXPECT_EQ(ierr, -1);
    EXPECT_FALSE(contains(out.lines(), "  *** Array is released   : TCOORD"));
    ARGTIP(ws.IW(), "TCOORD", kNamedArraysLpu, ierr);
    EXPECT_TRUE(contains(out.lines(), "  *** Array is released   : TCOORD"));
    EXPECT_TRUE(contains(out.lines(), "  *** ERROR IN ARGTIP ***"));
}

TEST_F(MainWork, InsufficientSpaceInSixtyFourBits) {
    // 1.2e9 doubles: 2.4e9 words wraps to a negative 32-bit product
    book("TCOORD", 1200000000, "STRU", "RE");
    book("MNPEX", 300000, "STRU", "IN");
    EXPECT_EQ(ierr, -2);
    auto l = out.lines();
    EXPECT_TRUE(contains(l, "Insufficient space for array TCOORD"));
    EXPECT_TRUE(contains(l, "Insufficient space for array MNPEX"));
    EXPECT_EQ(DMSNAT(ws.IW(), "TCOORD", 3), 0);
    EXPECT_EQ(DMSSTA(ws.IW()), 0);
}

// A booking that zeroes what it books; a failure stops the bookings after it, and a length beyond
// 32 bits is refused with its own line instead of being cut to some other length.
TEST_F(MainWork, BookZeroedStopsAtTheFirstFailure) {
    const int a = book("MNPEX", 4, "STRU", "IN");
    for (int i = 0; i < 4; ++i) ws.IW()[a - 1 + i] = 7;
    ARFREE(ws.IW(), "MNPEX", "NOCLEAN", kNamedArraysLpu, ierr);
    book_zeroed(ws.IW(), "MNPEX", 4, "STRU", "IN", kNamedArraysLpu, ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    const int p = DMSNAT(ws.IW(), "MNPEX", 3);
    EXPECT_EQ((std::vector<int>(ws.IW() + p - 1, ws.IW() + p + 3)), std::vector<int>(4, 0));
    book_zeroed(ws.IW(), "MELEX", 3000000000LL, "STRU", "IN", kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "   Array MELEX needs more than 2**31-1 items:    3000000000"))
        << out.text();
    book_zeroed(ws.IW(), "TCOORD", 4, "STRU", "RE", kNamedArraysLpu, ierr);
    EXPECT_EQ(DMSNAT(ws.IW(), "TCOORD", 3), 0); // not booked after the failure
}

TEST_F(MainWork, CopyZeroShapeAndKeys) {
    const int a = book("MNPEX", 4, "STRU", "IN");
    const int b = book("MELEX", 6, "STRU", "IN");
    for (int i = 0; i < 4; ++i) ws.IW()[a - 1 + i] = i + 1;
    for (int i = 0; i < 6; ++i) ws.IW()[b - 1 + i] = 9;
    arcopy_2(ws.IW(), "mnpex", "melex", kNamedArraysLpu, ierr);
    EXPECT_EQ((std::vector<int>(ws.IW() + b - 1, ws.IW() + b + 5)), (std::vector<int>{1, 2, 3, 4, 9, 9}));
    book("TCOORD", 4, "STRU", "RE");
    arcopy_2(ws.IW(), "MNPEX", "TCOORD", kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "  *** ERROR IN arcopy_2 ***"));
    ARZERO(ws.IW(), "MNPEX", kNamedArraysLpu, ierr);
    EXPECT_EQ((std::vector<int>(ws.IW() + a - 1, ws.IW() + a + 3)), std::vector<int>(4, 0));
    ARDIM(ws.IW(), "MELEX", 2, 3, kNamedArraysLpu, ierr);
    ARDIM(ws.IW(), "TDENT", 2, 3, kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, -2);
    EXPECT_TRUE(contains(out.lines(), "  *** ERROR IN ARDIM  ***"));
    int irec, ityp, iwpi, ilen, icls, s1, s2, s3, re;
    std::string tw, cw;
    ARKEYS(ws.IW(), "MELEX", 1, irec, ityp, iwpi, ilen, icls, s1, s2, s3, re, tw, cw, kNamedArraysLpu, ierr);
    EXPECT_EQ(ilen, 6);
    EXPECT_EQ(s1, 5);
    EXPECT_EQ(tw, "IN");
    EXPECT_EQ(cw, "STRU");
    EXPECT_EQ(rec(DMSNUM(ws.IW(), "MELEX", 0))[8], 20003);
    EXPECT_EQ(irec, 0); // nothing stored yet
    ARNUMP(ws.IW(), 11, -1);
    ARNUMP(ws.IW(), 21, 5); // beyond NUMRAF: ignored
    ARNUMP(ws.IW(), 5, 5);  // the manager's own words: ignored
    EXPECT_EQ(numraf()[10], -1);
    EXPECT_EQ(numraf()[4], 0);
}

TEST(ArrayRecords, RecordNumbersOnTheResultDatabase) {
    struct Case {
        int cls, s1, s2, s3, step, expected;
    };
    const Case cases[] = {{3, 0, 3, 0, 2, 185}, {3, 0, 3, 0, 0, 0},   {1, 7, 0, 0, 5, 107},
                          {5, 9, 3, 0, 0, 109}, {2, 0, 0, 4, 1, 156}, {4, 2, 0, 4, 2, 198},
                          {7, 1, 1, 1, 1, 0}};
    for (const auto& c : cases) {
        std::int32_t numraf[20] = {0, 0, 0, 40, 12, 30, 10, 1, 8, 100};
        std::int32_t keyraf[10] = {1, 1, 1, c.cls, c.s1, c.s2, c.s3, 0, 0, 1};
        EXPECT_EQ(ARRECN(1, c.step, numraf, keyraf), c.expected) << c.cls << " " << c.step;
    }
    std::int32_t none[20] = {0, 0, 0, 0, 0, 0, 10, 1, 8, 100};
    std::int32_t keyraf[10] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(ARRECN(1, 1, none, keyraf), 0);
}

TEST(ArrayInit, TooFewEntries) {
    WorkSpace ws(20000);
    Listing out(kNamedArraysLpu);
    int ierr = 0;
    DMSOPN(ws.IW(), ws.n, -100, 0, kNamedArraysLpu, ierr);
    ARINIT(ws.IW(), ARRAY_NAME_LIST(), 8, 480, 0, kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, -1);
    auto l = out.lines();
    EXPECT_TRUE(contains(l, "  *** ERROR IN ARINIT ***"));
    EXPECT_TRUE(contains(l, "      DMS initiated with too few array_numbers "));
    EXPECT_TRUE(contains(l, "      Required :      483"));
    EXPECT_TRUE(contains(l, "      Available:      100"));
    ierr = 0;
    ARINIT(ws.IW(), ARRAY_NAME_LIST(), 9, 480, 0, kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines().back(), "*** ERROR IN ARINIT ***");
}

TEST(ArrayInit, ImplicitNumberingBooksAnyNameUpToItsRecords) {
    WorkSpace ws(20000);
    Listing out(kNamedArraysLpu);
    int ierr = 0;
    DMSOPN(ws.IW(), ws.n, 40, 0, kNamedArraysLpu, ierr);
    ARINIT(ws.IW(), nullptr, 8, 12, 1, kNamedArraysLpu, ierr); // 12 + 3 records: two arrays after the three
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "NUMRAF", 0), 11);
    int p = 0;
    ARBOOK(ws.IW(), "anyname", p, 3, "POST", "IN", kNamedArraysLpu, ierr);
    ARBOOK(ws.IW(), "OTHER", p, 3, "STRU", "DP", kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(DMSNUM(ws.IW(), "anyname", 0), 14);
    const std::int32_t* nr = ws.IW() + DMSADR(ws.IW(), "NUMRAF", 0) - 1;
    EXPECT_EQ(nr[0], 4);
    EXPECT_EQ(nr[1], 1);
    ARBOOK(ws.IW(), "THIRD", p, 3, "STRU", "IN", kNamedArraysLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(contains(out.lines(), "No book-keeping record left for array: THIRD"));
    EXPECT_EQ(DMSNUM(ws.IW(), "THIRD", 0), 0);
}

// The typed accessor: the view starts at the array's first item, carries its booked length, and
// refuses a missing array or a view of the wrong type in every build.
TEST(ArrayAccess, TypedViewsOfBookedArrays) {
    WorkSpace ws(20000);
    Listing out(kNamedArraysLpu);
    int ierr = 0;
    open_main_work_array(ws, kNamedArraysLpu, ierr);
    int pi = 0, pr = 0, ps = 0;
    ARBOOK(ws.IW(), "MNPC", pi, 5, "STRU", "IN", kNamedArraysLpu, ierr);
    ARBOOK(ws.IW(), "TCOORD", pr, 6, "STRU", "DP", kNamedArraysLpu, ierr);
    ARBOOK(ws.IW(), "TSCRA", ps, 4, "SKIP", "SP", kNamedArraysLpu, ierr);
    ASSERT_EQ(ierr, 0);
    ws.IW()[pi - 1 + 2] = 42;
    ws.RW()[pr - 1 + 5] = 2.5;
    auto mnpc = ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MNPC");
    auto tcoord = ar_ref<double>(ws.IW(), ws.RW(), "TCOORD");
    EXPECT_EQ(mnpc(3), 42);
    EXPECT_EQ(mnpc.data(), ws.IW() + (pi - 1));
    EXPECT_EQ(tcoord(6), 2.5);
    EXPECT_EQ(ar_len(ws.IW(), "TCOORD"), 6);
    auto tscra = ar_ref<float>(ws.IW(), ws.RW(), "TSCRA");
    tscra(4) = 1.5f;
    EXPECT_EQ(reinterpret_cast<float*>(ws.IW())[ps - 1 + 3], 1.5f);
    auto t32 = ar_mat<double>(ws.IW(), ws.RW(), "TCOORD", 3, 2);
    EXPECT_EQ(t32(3, 2), 2.5);
    EXPECT_THROW(ar_mat<double>(ws.IW(), ws.RW(), "TCOORD", 3, 3), InternalFault); // 9 > 6 items
    EXPECT_FALSE(ar_opt<double>(ws.IW(), ws.RW(), "TDISP"));
    EXPECT_EQ(ar_opt<double>(ws.IW(), ws.RW(), "TDISP").data(), nullptr);
    EXPECT_TRUE(ar_opt<double>(ws.IW(), ws.RW(), "TCOORD"));
    const std::vector<std::string> before = out.lines();
    EXPECT_THROW(ar_ref<double>(ws.IW(), ws.RW(), "TDISP"), InternalFault);       // not booked
    EXPECT_THROW(ar_ref<double>(ws.IW(), ws.RW(), "MNPC"), InternalFault);        // integers as reals
    EXPECT_THROW(ar_ref<std::int32_t>(ws.IW(), ws.RW(), "TSCRA"), InternalFault); // single as integers
    EXPECT_EQ(out.lines(), before);                                               // the lookups print nothing
    try {
        ar_ref<double>(ws.IW(), ws.RW(), "MNPC");
    } catch (const InternalFault& f) {
        EXPECT_EQ(std::string(f.what()), "named array MNPC holds IN items of 1 word(s), viewed as RE/DP");
    }
    int e = 0;
    ARFREE(ws.IW(), "MNPC", "NOCLEAN", kNamedArraysLpu, e);
    EXPECT_THROW(ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MNPC"), InternalFault); // released
#ifdef ZERIN_CHECKED
    EXPECT_THROW(tcoord(1), InternalFault); // the release moved TCOORD: the old view is stale
    EXPECT_THROW(tcoord(7), InternalFault);
#endif
}

// A view kept across calls answers as ar_ref, ar_opt and ar_len do at the moment of each call: an
// array booked, released or moved since it was last asked for is found again, a missing one faults
// only when it is read, and a view used on another work array looks there.
TEST(ArrayAccess, KeptViewsFollowBookingsReleasesAndTheWorkArray) {
    WorkSpace ws(20000), other(20000);
    Listing out(kNamedArraysLpu);
    int ierr = 0;
    open_main_work_array(ws, kNamedArraysLpu, ierr);
    open_main_work_array(other, kNamedArraysLpu, ierr);
    int pi = 0, pr = 0, po = 0;
    ARBOOK(ws.IW(), "MNPC", pi, 5, "STRU", "IN", kNamedArraysLpu, ierr);
    ARBOOK(ws.IW(), "TCOORD", pr, 6, "STRU", "DP", kNamedArraysLpu, ierr);
    ARBOOK(other.IW(), "TCOORD", po, 2, "STRU", "DP", kNamedArraysLpu, ierr);
    ASSERT_EQ(ierr, 0);
    ws.IW()[pi - 1 + 2] = 42;
    ws.RW()[pr - 1 + 5] = 2.5;
    other.RW()[po - 1 + 1] = 7.0;

    PassView<std::int32_t> mnpc{"MNPC"};
    PassView<double> tcoord{"TCOORD"}, tscra{"TSCRA"}, as_reals{"MNPC"};
    EXPECT_EQ(mnpc.ref(ws.IW(), ws.RW())(3), 42);
    EXPECT_EQ(tcoord.ref(ws.IW(), ws.RW())(6), 2.5);
    EXPECT_EQ(tcoord.len(ws.IW(), ws.RW()), 6);
    EXPECT_FALSE(tscra.opt(ws.IW(), ws.RW()));
    EXPECT_EQ(tscra.len(ws.IW(), ws.RW()), 0);
    EXPECT_THROW(tscra.ref(ws.IW(), ws.RW()), InternalFault);    // not booked
    EXPECT_THROW(as_reals.ref(ws.IW(), ws.RW()), InternalFault); // integers as reals

    // booked after it was found missing: found now
    int pd = 0;
    ARBOOK(ws.IW(), "TSCRA", pd, 3, "SKIP", "DP", kNamedArraysLpu, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_TRUE(tscra.opt(ws.IW(), ws.RW()));
    EXPECT_EQ(tscra.ref(ws.IW(), ws.RW()).data(), ws.RW() + (pd - 1));
    EXPECT_EQ(tscra.len(ws.IW(), ws.RW()), 3);

    // releasing MNPC moves the arrays above it: the kept views follow, the released one faults
    int e = 0;
    ARFREE(ws.IW(), "MNPC", "NOCLEAN", kNamedArraysLpu, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(tcoord.ref(ws.IW(), ws.RW()).data(), ar_ref<double>(ws.IW(), ws.RW(), "TCOORD").data());
    EXPECT_EQ(tcoord.ref(ws.IW(), ws.RW())(6), 2.5);
    EXPECT_EQ(tscra.ref(ws.IW(), ws.RW()).data(), ar_ref<double>(ws.IW(), ws.RW(), "TSCRA").data());
    EXPECT_THROW(mnpc.ref(ws.IW(), ws.RW()), InternalFault);
    EXPECT_FALSE(mnpc.opt(ws.IW(), ws.RW()));

    // the same view on another work array reads that one's array, and back again
    EXPECT_EQ(tcoord.len(other.IW(), other.RW()), 2);
    EXPECT_EQ(tcoord.ref(other.IW(), other.RW())(2), 7.0);
    EXPECT_EQ(tcoord.ref(ws.IW(), ws.RW())(6), 2.5);
}

// The accessor remembers its answers between bookings: every answer must still be the directory's
// after arrays are booked, released and moved, in either of two work arrays of the same names.
TEST(ArrayAccess, AnswersFollowBookingsReleasesAndTheirWorkArray) {
    WorkSpace a(20000), b(20000);
    Listing out(kNamedArraysLpu);
    int ierr = 0;
    open_main_work_array(a, kNamedArraysLpu, ierr);
    open_main_work_array(b, kNamedArraysLpu, ierr);
    int p = 0;
    ARBOOK(a.IW(), "MNPEX", p, 7, "SKIP", "IN", kNamedArraysLpu, ierr);
    ARBOOK(a.IW(), "TCOORD", p, 3, "SKIP", "RE", kNamedArraysLpu, ierr);
    ARBOOK(b.IW(), "TCOORD", p, 5, "SKIP", "RE", kNamedArraysLpu, ierr);
    ASSERT_EQ(ierr, 0);
    const auto same = [](std::int32_t* IW, const char* name) {
        const ArrayInfo i = ar_info(IW, name);
        const int d = DMSNAT(IW, name, 1), w = DMSNAT(IW, name, 2), adr = DMSNAT(IW, name, 3);
        const bool booked = adr > 0 && !(d == 0 && w == 10);
        return i.pos == (booked ? (adr - 1) / w + 1 : 0) && (!booked || i.len == d);
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ar_info(a.IW(), "TCOORD").len, 3);
        EXPECT_EQ(ar_info(b.IW(), "TCOORD").len, 5);
        EXPECT_EQ(ar_info(a.IW(), "TCOORD  ").len, 3); // trailing blanks do not count
        EXPECT_EQ(ar_info(b.IW(), "MNPEX").pos, 0);
    }
    ARFREE(a.IW(), "MNPEX", "NOCLEAN", kNamedArraysLpu, ierr); // TCOORD moves down
    EXPECT_TRUE(same(a.IW(), "TCOORD"));
    EXPECT_EQ(ar_info(a.IW(), "MNPEX").pos, 0);
    ARBOOK(a.IW(), "MNPEX", p, 9, "SKIP", "IN", kNamedArraysLpu, ierr);
    EXPECT_EQ(ar_info(a.IW(), "MNPEX").pos, p);
    EXPECT_EQ(ar_info(a.IW(), "MNPEX").len, 9);
    EXPECT_EQ(ar_info(a.IW(), "MNPEX").type, 1);
    for (const char* n : {"TCOORD", "MNPEX", "NUMRAF", "KEYRAF"}) {
        EXPECT_TRUE(same(a.IW(), n)) << n;
        EXPECT_TRUE(same(b.IW(), n)) << n;
    }
    EXPECT_EQ(ierr, 0);
}

// Where an array should stand after the test's own bookings: pos 0 for one that is not booked.
struct Expected {
    const char* name;
    int pos;
    std::int64_t len;
    int type; // 1 "IN", 2 "SP", 3 "RE"/"DP"
};

// Both accessors, asked twice (the second answer is a remembered one), against EXPECT.
void expect_answers(std::int32_t* IW, std::initializer_list<Expected> EXPECT, const char* when) {
    for (const Expected& x : EXPECT) {
        for (int twice = 0; twice < 2; ++twice) {
            for (const ArrayInfo& i : {ar_info(IW, x.name), ar_info(IW, std::string_view(x.name))}) {
                EXPECT_EQ(i.pos, x.pos) << x.name << " " << when;
                EXPECT_EQ(i.len, x.pos > 0 ? x.len : 0) << x.name << " " << when;
                EXPECT_EQ(i.type, x.pos > 0 ? x.type : 0) << x.name << " " << when;
                EXPECT_EQ(i.wpi, x.pos > 0 ? (x.type == 3 ? 2 : 1) : 0) << x.name << " " << when;
            }
        }
    }
}

// The remembered answers stay the directory's across bookings and releases that leave an array
// where it was and across those that move, release or re-book it: each answer is held against the
// place the booking itself returned.
TEST(ArrayAccess, RememberedAnswersFollowEveryChangeOfTheirArray) {
    WorkSpace ws(20000);
    Listing out(kNamedArraysLpu);
    int ierr = 0;
    open_main_work_array(ws, kNamedArraysLpu, ierr);
    std::int32_t* IW = ws.IW();
    int pm = 0, pt = 0, ps = 0;
    ARBOOK(IW, "MNPEX", pm, 7, "SKIP", "IN", kNamedArraysLpu, ierr);
    ARBOOK(IW, "TCOORD", pt, 3, "SKIP", "RE", kNamedArraysLpu, ierr);
    ASSERT_EQ(ierr, 0);
    expect_answers(IW, {{"MNPEX", pm, 7, 1}, {"TCOORD", pt, 3, 3}, {"TSCRA", 0, 0, 0}}, "at first");

    // a scratch array booked on top and released again: nothing below it moves
    ARBOOK(IW, "TSCRA", ps, 5, "SKIP", "DP", kNamedArraysLpu, ierr);
    expect_answers(IW, {{"MNPEX", pm, 7, 1}, {"TCOORD", pt, 3, 3}, {"TSCRA", ps, 5, 3}}, "scratch booked");
    ARFREE(IW, "TSCRA", "NOCLEAN", kNamedArraysLpu, ierr);
    expect_answers(IW, {{"MNPEX", pm, 7, 1}, {"TCOORD", pt, 3, 3}, {"TSCRA", 0, 0, 0}}, "scratch released");

    // released: not found, and the array above it moved down
    ARFREE(IW, "MNPEX", "NOCLEAN", kNamedArraysLpu, ierr);
    const int moved = (DMSNAT(IW, "TCOORD", 3) - 1) / 2 + 1;
    EXPECT_LT(moved, pt);
    expect_answers(IW, {{"MNPEX", 0, 0, 0}, {"TCOORD", moved, 3, 3}}, "MNPEX released");

    // re-booked: at its new place on top, with its new length
    ARBOOK(IW, "MNPEX", pm, 9, "SKIP", "IN", kNamedArraysLpu, ierr);
    EXPECT_GT(pm, 2 * moved);
    expect_answers(IW, {{"MNPEX", pm, 9, 1}, {"TCOORD", moved, 3, 3}}, "MNPEX re-booked elsewhere");

    // re-booked at the same place with another type of the same item size
    const int before = pm;
    ARFREE(IW, "MNPEX", "NOCLEAN", kNamedArraysLpu, ierr);
    ARBOOK(IW, "MNPEX", pm, 9, "SKIP", "SP", kNamedArraysLpu, ierr);
    EXPECT_EQ(pm, before);
    expect_answers(IW, {{"MNPEX", pm, 9, 2}, {"TCOORD", moved, 3, 3}}, "MNPEX re-booked as SP");
    EXPECT_EQ(ierr, 0);

    // names of 9 and more characters: blanks after 8 characters do not count, a ninth character does
    expect_answers(IW, {{"TCOORD   ", moved, 3, 3}, {"TCOORD    X", 0, 0, 0}, {"TCOORDXYZ", 0, 0, 0}},
                   "long names");

    // one buffer asked with one name and then another
    char buffer[9] = "TCOORD";
    EXPECT_EQ(ar_info(IW, static_cast<const char*>(buffer)).pos, moved);
    std::copy_n("MNPEX", 6, buffer);
    EXPECT_EQ(ar_info(IW, static_cast<const char*>(buffer)).pos, pm);
}

// In a block with implicit numbering a name asked for before it is defined is found once booked, and a
// change of the case option changes which names are found.
TEST(ArrayAccess, RememberedAnswersFollowNewNamesAndTheCaseOption) {
    WorkSpace ws(20000);
    Listing out(kNamedArraysLpu);
    int ierr = 0;
    DMSOPN(ws.IW(), ws.n, 40, 0, kNamedArraysLpu, ierr);
    ARINIT(ws.IW(), nullptr, 8, 20, 1, kNamedArraysLpu, ierr);
    ASSERT_EQ(ierr, 0);
    std::int32_t* IW = ws.IW();
    expect_answers(IW, {{"NEWONE", 0, 0, 0}, {"UPPER", 0, 0, 0}, {"upper", 0, 0, 0}}, "before booking");
    int pn = 0, pu = 0;
    ARBOOK(IW, "NEWONE", pn, 4, "SKIP", "IN", kNamedArraysLpu, ierr);
    ARBOOK(IW, "UPPER", pu, 2, "SKIP", "DP", kNamedArraysLpu, ierr);
    ASSERT_EQ(ierr, 0);
    expect_answers(IW, {{"NEWONE", pn, 4, 1}, {"UPPER", pu, 2, 3}, {"upper", 0, 0, 0}}, "booked");
    DMSSET(IW, 1, 5); // lower-case letters now count as upper-case
    expect_answers(IW, {{"NEWONE", pn, 4, 1}, {"UPPER", pu, 2, 3}, {"upper", pu, 2, 3}}, "folded");
    DMSSET(IW, 0, 5);
    expect_answers(IW, {{"upper", 0, 0, 0}}, "unfolded");
}

} // namespace
} // namespace zerin
