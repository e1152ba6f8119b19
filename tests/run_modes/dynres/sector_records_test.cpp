// Sector-addressed records: where blocks start and end, the transfers in 128-word pieces, the
// codes of illegal units and addresses, and the transfer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "platform/units.hpp"
#include "run_modes/dynres/sector_records.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

TEST(SectorRecords, BlockEndsAreCountedInWholeSectors) {
    const struct {
        int a, n, after;
    } cases[] = {{5, 0, 5}, {5, 1, 6}, {5, 128, 6}, {5, 129, 7}, {1, 25, 2}, {2, 512, 6}, {7, 510, 11}};
    for (const auto& c : cases) EXPECT_EQ(SECADR(c.a, c.n), c.after) << c.a << " " << c.n;
}

TEST(SectorRecords, TransfersAdvanceBySectorsAndReadBackWhatWasWritten) {
    int e = 0;
    FILOPN("sectors.bin", 31, 1, 30, 2, 0, 0, 0, 6, e);
    ASSERT_EQ(e, 0);
    std::vector<std::int32_t> words(129);
    std::iota(words.begin(), words.end(), 1000);
    int sec = 11, code = 7;
    PUTREC(31, sec, words.data(), 128, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(sec, 12); // one record
    sec = 11;
    PUTREC(31, sec, words.data(), 129, code);
    EXPECT_EQ(sec, 13); // two records, the second holding one word
    std::vector<std::int32_t> back(129, 0);
    sec = 11;
    GETREC(31, sec, back.data(), 129, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(sec, 13);
    EXPECT_EQ(back, words);
    // a read beyond the last sector fails with a negative code and leaves the sector at the failure
    sec = 20;
    GETREC(31, sec, back.data(), 1, code);
    EXPECT_LT(code, 0);
    EXPECT_EQ(sec, 20);
    unit_close(31);
    // records are 512 bytes; the last one is padded to its full length
    EXPECT_EQ(std::filesystem::file_size("sectors.bin"), 12u * 512u);
}

TEST(SectorRecords, IllegalUnitsAndAddressesTransferNothing) {
    std::int32_t w[2] = {1, 2};
    const struct {
        int unit, sec, n, code;
    } cases[] = {{0, 1, 2, -991}, {100, 1, 2, -991}, {31, 0, 2, -992}, {100, 0, 0, 0}, {0, -5, -1, 0}};
    for (const auto& c : cases) {
        int sec = c.sec, code = 99;
        PUTREC(c.unit, sec, w, c.n, code);
        EXPECT_EQ(code, c.code) << c.unit << " " << c.sec << " " << c.n;
        EXPECT_EQ(sec, c.sec);
        GETREC(c.unit, sec, w, c.n, code);
        EXPECT_EQ(code, c.code);
    }
    EXPECT_FALSE(std::filesystem::exists("fort.100"));
    EXPECT_FALSE(std::filesystem::exists("fort.0"));
}

TEST(SectorRecords, TransferReportNamesUnitAddressAndCause) {
    testing::Listing out(41);
    RECERR(32, 0, 41, -992);
    RECERR(32, 7, 41, -991);
    RECERR(32, 7, 41, -5);
    RECERR(32, 7, 41, 0); // nothing for success
    RECERR(32, 7, 0, -5); // nor for no message unit
    const std::string t = out.text();
    EXPECT_NE(
        t.find("\n\n\n *** ERROR DURING DATA TRANSFER TO/FROM :\n     FILE UNIT   32  (AT ADDRESS     0  )\n"
               "     ILLEGAL FILE ADDRESS\n"),
        std::string::npos)
        << t;
    EXPECT_NE(t.find("     ILLEGAL FILE UNIT\n"), std::string::npos);
    EXPECT_NE(t.find("     ERROR CODE =    5   (SYSTEM PARAMETER)\n"), std::string::npos);
    EXPECT_EQ(std::count(t.begin(), t.end(), ':'), 3);
}

TEST(SectorRecords, CloseKeepsOrDeletesAndGivesTheNotice) {
    int e = 0;
    FILOPN("keep.bin", 31, 1, 30, 2, 0, 0, 0, 6, e);
    FILOPN("drop.bin", 33, 1, 30, 2, 0, 0, 0, 6, e);
    ASSERT_EQ(e, 0);
    std::int32_t w = 5;
    int sec = 1, code = 0;
    PUTREC(31, sec, &w, 1, code);
    sec = 1;
    PUTREC(33, sec, &w, 1, code);
    testing::Listing out(41);
    CLSFIL(31, 1, 1, 41, code);
    EXPECT_EQ(code, 0);
    CLSFIL(33, 2, 0, 41, code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists("keep.bin"));
    EXPECT_FALSE(std::filesystem::exists("drop.bin"));
    EXPECT_EQ(out.text(), "\n\n\n     FILE CONNECTED TO UNIT NO.   31  IS CLOSED\n");
}

} // namespace
} // namespace zerin
