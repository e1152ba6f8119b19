// Array dump and memory report of a work array.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_dump.hpp"
#include "workarray/array_names.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {
namespace {

using testing::contains;
using testing::Listing;
using testing::WorkSpace;

// Listing unit handed to the routines that print or report errors directly. Dump files go to the
// separate unit below, so the two outputs can be checked apart.
constexpr int kArrayDumpLpu = 45;
constexpr int kDump = 46;

using Lines = std::vector<std::string>;

using Dump = testing::MainWorkArray<kArrayDumpLpu>;

// With values suppressed, each array takes four lines, so four arrays and the end line give 4 * 4
// + 1 = 17.
TEST_F(Dump, NamesSizesNumbersAndPositionsOnly) {
    const int pos = book("MSTRU", 1810, "CTRL", "IN");
    ARNUMP(ws.IW(), 11, -1);
    Listing f(kDump);
    ARDUMP(ws.IW(), ws.RW(), "**Dump all arrays      **", kDump);
    const Lines l = f.lines();
    ASSERT_EQ(l.size(), 17u); // MSTRU and the three book-keeping arrays, 4 lines each, and the end
    // Numbers are right-justified in ten columns. The position depends on the booking, so its
    // padding is computed: a four-digit position gets six blanks.
    EXPECT_EQ(
        Lines(l.begin(), l.begin() + 4),
        (Lines{"Array name: MSTRU    - integer   control array -          ", "Size      :      1810",
               "Qur-no    :       240",
               "Pointer   :" + std::string(10 - std::to_string(pos).size(), ' ') + std::to_string(pos)}));
    EXPECT_EQ(l[4], "Array name: NUMRAF   - integer   *AR* book-keeping array- ");
    EXPECT_EQ(l.back(), "End dumpfile");
    // ARDUMP must leave the unit closed when it returns.
    EXPECT_FALSE(unit_inquire(kDump).opened);
    EXPECT_EQ(ierr, 0);
}

TEST_F(Dump, ValuesByType) {
    const int pi = book("MNPEX", 12, "STRU", "IN");
    const int pr = book("TCOORD", 2, "STRU", "RE");
    const int ps = book("MSCRA", 1, "SKIP", "SP");
    // Positions are 1-based, hence the - 1. Twelve values are one more than a full line of ten, so
    // the dump has to wrap and leave 11 and 12 on a second line.
    for (int i = 0; i < 12; ++i) ws.IW()[pi - 1 + i] = i + 1;
    // TCOORD is double, so its position counts double words and indexes RW, not IW.
    ws.RW()[pr - 1] = 1.0e36;
    ws.RW()[pr] = 1.0e34;
    const float half = -0.5f;
    // A single precision array lives in the integer words, so the float's bits are copied in
    // unchanged; a plain assignment would convert -0.5 to the integer 0.
    std::memcpy(&ws.IW()[ps - 1], &half, sizeof half);
    Listing f(kDump);
    ARDUMP(ws.IW(), ws.RW(), "**Dump all arrays      **", kDump);
    const Lines l = f.lines();
    EXPECT_TRUE(
        contains(l, "           1           2           3           4           5           6           7"
                    "           8           9          10"));
    EXPECT_TRUE(contains(l, "          11          12"));
    EXPECT_TRUE(contains(l, "  0.00000E+00  0.10000E+35"));
    EXPECT_TRUE(contains(l, " -0.50000E+00"));
    EXPECT_TRUE(contains(l, "Array name: TCOORD   - double    structure array -        "));
    EXPECT_TRUE(contains(l, "Array name: MSCRA    - single    scratch array -          "));
}

// The cut applies to the magnitude and lies below the float maximum of about 3.4e38: 1.0e34 still
// prints, while -1.0e35 and 1.0e36 become zero.
TEST(DumpValues, DoublesOutsideTheSinglePrecisionRangePrintAsZero) {
    Listing out(kArrayDumpLpu);
    const double d[] = {1.0e36, 1.0e34, -1.0e35, 0.25};
    ARPRDP(d, 4, kArrayDumpLpu);
    EXPECT_EQ(out.lines(), (Lines{"  0.00000E+00  0.10000E+35  0.00000E+00  0.25000E+00"}));
}

// The result holds 1-based indices, not values. Direction 1 ranks from the largest: the nines at 2
// and 5, the fives at 1 and 3, then the 1 at 4. Equal values keep their input order, and places
// beyond the five inputs are filled with 0. Direction -1 ranks from the smallest, here cut off
// after three.
TEST(DumpValues, Ranking) {
    const int v[] = {5, 9, 5, 1, 9};
    int order[7];
    IVRANK(v, order, 5, 7, 1);
    EXPECT_EQ((std::vector<int>(order, order + 7)), (std::vector<int>{2, 5, 1, 3, 4, 0, 0}));
    IVRANK(v, order, 5, 3, -1);
    EXPECT_EQ((std::vector<int>(order, order + 3)), (std::vector<int>{4, 1, 3}));
}

TEST_F(Dump, MemoryReport) {
    book("MSTRU", 1810, "CTRL", "IN");
    book("TCOORD", 3000, "STRU", "RE");
    Listing f(kDump);
    ArWrit_Info2(ws.IW(), ws.RW(), kDump, ierr);
    const Lines l = f.lines();
    ASSERT_GE(l.size(), 20u);
    EXPECT_EQ(Lines(l.begin(), l.begin() + 3), (Lines{"", "  Number of Active Arrays    :        5",
                                                      "  Number of Arrays in List   :      100"}));
    // The sum is 13650 words, or 0.01365 million, which rounds to 0.014.
    EXPECT_EQ(l[3], "  Accum Array Size   [MWords]:    0.014"); // 20 + 4850 + 970 + 1810 + 6000 words
    EXPECT_EQ(l[4], "  Total size of IW   [MWords]:    0.200");
    EXPECT_EQ(l[13], " Name       Type                MWord  FractOfUsed  FractOfAvail");
    // Rows are sorted by size. The 3000 doubles of TCOORD count as 6000 words: 6000 / 13650 is
    // 43.956% of the used space and 6000 / 200000 is 3% of the whole.
    EXPECT_EQ(l[14], "TCOORD   - double    . Size :   0.006 (  43.956%) (   3.000%)");
    EXPECT_EQ(l[15], "KEYRAF   - integer   . Size :   0.005 (  35.531%) (   2.425%)");
    // the list goes on with arrays that are defined but have no storage (the 100 ranked numbers
    // include the ten control rows of the directory, which are not listed)
    EXPECT_EQ(l[19].substr(21), ". Size :   0.000 (   0.000%) (   0.000%)");
    // Fourteen lines come before the list, 100 - 10 = 90 rows are listed, and three lines close
    // the report.
    EXPECT_EQ(l.size(), 14u + 90u + 3u);
    EXPECT_EQ(l.back(), "End dumpfile");
    EXPECT_EQ(ierr, 0);
}

TEST(DumpReport, WorkArrayWithMoreThanAThousandNumbers) {
    WorkSpace ws(50000);
    Listing out(kArrayDumpLpu);
    int ierr = 0;
    DMSOPN(ws.IW(), ws.n, -1300, 0, kArrayDumpLpu, ierr);
    ARINIT(ws.IW(), nullptr, 8, 1200, 1, kArrayDumpLpu, ierr);
    int pos = 0;
    ARBOOK(ws.IW(), "BIG", pos, 20000, "SKIP", "IN", kArrayDumpLpu, ierr);
    ASSERT_EQ(ierr, 0);
    Listing f(kDump);
    ArWrit_Info2(ws.IW(), ws.RW(), kDump, ierr);
    const Lines l = f.lines();
    ASSERT_GE(l.size(), 15u);
    EXPECT_EQ(l[1], "  Number of Active Arrays    :        4");
    // BIG outranks the book-keeping arrays. Its share of the whole is 20000 / 50000 = 40%.
    EXPECT_EQ(l[14], "BIG      - integer   . Size :   0.020 (  58.045%) (  40.000%)");
    EXPECT_EQ(l.back(), "End dumpfile");
}

TEST(DumpFileName, AskedOnTheScreenAndReadFromTheKeyboard) {
    const std::string answers = "/tmp/zerin_dump_answer_" + std::to_string(::getpid());
    const std::string target = "/tmp/zerin_dump_target_" + std::to_string(::getpid()) + ".dmp";
    // The temporary stream is destroyed at the end of this statement, so the answer is flushed and
    // the file closed before stdin is reopened on it.
    std::ofstream(answers) << target << "\n";
    ASSERT_NE(std::freopen(answers.c_str(), "r", stdin), nullptr);
    Listing out(kArrayDumpLpu);
    int ierr = 0;
    OPNDMP(kDump, kArrayDumpLpu, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(out.lines(), (Lines{"       Complete arraydump file name:  "}));
    EXPECT_TRUE(unit_inquire(kDump).opened);
    unit_close(kDump, false);
    OPNDMP(kDump, kArrayDumpLpu, ierr); // no answer left
    EXPECT_EQ(ierr, -1);
    const std::string last = out.lines().back();
    // Only the closing 26 characters are compared, which leaves the start of the error line
    // unchecked.
    EXPECT_EQ(last.substr(last.size() - 26), "**** ERROR IN OPNDMP *****");
    std::remove(answers.c_str());
}

} // namespace
} // namespace zerin
