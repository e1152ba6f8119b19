// KESTRUNES time-series files: the layout of a new file and of its first series, read back through
// the sector routines and by a plain byte reader, rewrites in place and at the end, and refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/units.hpp"
#include "run_modes/dynres/sector_records.hpp"
#include "run_modes/dynres/timeseries_file.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// The tests share this unit, so a test that opens it closes it through CLSTSF before it ends;
// otherwise the next open would meet a unit still in use.
constexpr int kUnit = 32;

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, and word_at and text_at do not check their range, so sector S must exist in the vector.
std::vector<char> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Word K (1-based) of sector S of the file's bytes, as a plain reader sees it.
std::int32_t word_at(const std::vector<char>& b, int S, int K) {
    std::int32_t w = 0;
    // A sector is 512 bytes or 128 words, so word 25 of sector 1 starts at byte 96 and word 1 of
    // sector 7 at byte 3072. memcpy avoids an unaligned or wrongly typed read.
    std::memcpy(&w, b.data() + (S - 1) * 512 + (K - 1) * 4, 4);
    return w;
}

// Takes four raw bytes with an explicit length, so blanks and zero bytes stay in the result and "
// 2.1" compares with its leading blank.
std::string text_at(const std::vector<char>& b, int S, int K) {
    return std::string(b.data() + (S - 1) * 512 + (K - 1) * 4, 4);
}

// A new file NAME on kUnit with 10 zero text words.
void new_file(const std::string& name, int lpu = 6) {
    std::string field = name;
    // The name goes to OPNTSF as a blank-padded field of 80 characters; a field of 100 is refused
    // in NamesLongerThanTheOpenFieldAreRefused.
    field.resize(80, ' ');
    int e = 0;
    // Mode 1 makes a new file; the test on other.ts opens an existing one with mode 2. The open
    // comes before TSFINI, which writes the header through the unit.
    OPNTSF(kUnit, field, 1, lpu, e);
    ASSERT_EQ(e, 0);
    const std::int32_t text[10] = {};
    TSFINI(kUnit, 10, text, lpu, e);
    ASSERT_EQ(e, 0);
}

// The offset 0.1 keeps the first value from being zero, so it cannot pass for zero fill. Ramps of
// different scale agree in that value and part from the second on: 1.1, 2.1 and 3.1 for scales 1,
// 2 and 3.
std::vector<float> ramp(int n, float scale) {
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = scale * static_cast<float>(k) + 0.1f;
    return v;
}

TEST(TimeSeriesFile, NewFileAndFirstSeriesLayout) {
    new_file("layout.ts");
    const std::vector<float> v = ramp(130, 0.37f);
    std::int32_t text[10];
    std::memcpy(text, "Nodal Displacement Node 101 Dof 3       ", 40);
    int e = 0;
    // 130 values are chosen to pass one sector by two words: 128 go to sector 13 and 2 to sector
    // 14.
    WTS(kUnit, 1, 1, 10, 130, 0.0625f, text, v.data(), 6, e);
    ASSERT_EQ(e, 0);

    // -- read back through the sector routines while the file is open --
    std::int32_t hdr[25];
    int sec = 1, code = 0;
    GETREC(kUnit, sec, hdr, 25, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(hdr[0], 2);   // directory at sector 2 (to 5)
    EXPECT_EQ(hdr[20], 6);  // the file text at sector 6
    EXPECT_EQ(hdr[21], 10); // of 10 words
    EXPECT_EQ(hdr[24], 15); // next free sector after table 7-10, step 11, text 12, values 13-14
    std::vector<float> back(130);
    sec = 13;
    // One call reads across the sector border, since 130 words from sector 13 run on into sector
    // 14.
    GETREC(kUnit, sec, back.data(), 130, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(std::memcmp(back.data(), v.data(), 130 * 4), 0);
    CLSTSF(kUnit, 1, 6, e);
    ASSERT_EQ(e, 0);

    // -- the same by a plain byte reader --
    const std::vector<char> b = bytes_of("layout.ts");
    // Header 1, directory 2-5, file text 6, table 7-10, step 11, series text 12 and values 13-14
    // make 14 sectors. The last is written to its full length although it carries only two values.
    ASSERT_EQ(b.size(), 14u * 512u);
    EXPECT_EQ(text_at(b, 1, 2), "TSF ");
    EXPECT_EQ(text_at(b, 1, 3), " 2.1");
    // creation and last-write stamps: today's date as YYMMDD and a time as HHMMSS
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm_year counts from 1900 and tm_mon from 0: 13 December 2026 has 126 and 11, which give 26 *
    // 10000 + 12 * 100 + 13 = 261213.
    const int today = (tm.tm_year % 100) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
    for (int k : {4, 6}) EXPECT_NEAR(word_at(b, 1, k), today, 1) << k; // a run over midnight
    for (int k : {5, 7}) {
        const int t = word_at(b, 1, k);
        // The stamp is a plain number without leading zeros: 80509 splits into 8, 5 and 9. Seconds
        // may reach 60 because the C library allows a leap second.
        EXPECT_TRUE(t >= 0 && t / 10000 < 24 && t / 100 % 100 < 60 && t % 100 < 61) << t;
    }
    for (int k = 8; k <= 20; ++k) EXPECT_EQ(word_at(b, 1, k), 0) << k;
    EXPECT_EQ(word_at(b, 1, 25), 15);
    EXPECT_EQ(word_at(b, 2, 1), 7); // directory word 1: the table of series 1
    EXPECT_EQ(word_at(b, 2, 2), 0);
    // The entry of version 1 starts with its first sector, 11, and ends with its 10 text words and
    // 130 values. The 2 is the length in words of the block at sector 11, the step and a zero.
    const std::int32_t entry[5] = {11, 0, 2, 10, 130};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(word_at(b, 7, k + 1), entry[k]) << k;
    float step = 0.0f;
    std::memcpy(&step, b.data() + 10 * 512, 4);
    EXPECT_EQ(step, 0.0625f);
    EXPECT_EQ(word_at(b, 11, 2), 0);
    EXPECT_EQ(std::string(b.data() + 11 * 512, 40), "Nodal Displacement Node 101 Dof 3       ");
    EXPECT_EQ(std::memcmp(b.data() + 12 * 512, v.data(), 128 * 4), 0);
    EXPECT_EQ(std::memcmp(b.data() + 13 * 512, v.data() + 128, 2 * 4), 0);
}

TEST(TimeSeriesFile, RewritesGoInPlaceWhenTheyFitElseToTheEnd) {
    new_file("rewrite.ts");
    std::int32_t text[10] = {};
    int e = 0;
    const std::vector<float> v130 = ramp(130, 1.0f), v200 = ramp(200, 2.0f), v300 = ramp(300, 3.0f);
    WTS(kUnit, 1, 1, 10, 130, 0.1f, text, v130.data(), 6, e);
    WTS(kUnit, 2, 1, 10, 130, 0.1f, text, v130.data(), 6, e); // table 15-18, data 19-22, next 23
    WTS(kUnit, 1, 1, 10, 200, 0.2f, text, v200.data(), 6, e); // 200 values: the same 2 sectors
    // 200 values still fit the 256 words of sectors 13-14, but 300 = 2 * 128 + 44 need a third
    // sector, and sector 15 already belongs to the table of series 2.
    WTS(kUnit, 1, 1, 10, 300, 0.3f, text, v300.data(), 6, e); // 300 values need 3: to the end
    ASSERT_EQ(e, 0);
    CLSTSF(kUnit, 1, 6, e);
    const std::vector<char> b = bytes_of("rewrite.ts");
    EXPECT_EQ(word_at(b, 1, 25), 28); // 23 + 1 + 1 + 3
    EXPECT_EQ(word_at(b, 2, 2), 15);
    // The table of series 1 stays at sector 7; its entry now points to sector 23 and holds the new
    // count. The text length is unchanged.
    const std::int32_t entry1[5] = {23, 0, 2, 10, 300};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(word_at(b, 7, k + 1), entry1[k]) << k;
    // the in-place version is still at 11 (not reused), with the 200 values
    EXPECT_EQ(std::memcmp(b.data() + 12 * 512, v200.data(), 200 * 4), 0);
    // The moved version has its step at sector 23, its text at 24 and its values at 25-27, so the
    // values begin at byte 24 * 512.
    EXPECT_EQ(std::memcmp(b.data() + 24 * 512, v300.data(), 300 * 4), 0);
    float step = 0.0f;
    std::memcpy(&step, b.data() + 22 * 512, 4);
    EXPECT_EQ(step, 0.3f);
}

TEST(TimeSeriesFile, IllegalSeriesOrVersionLeavesTheFileUntouched) {
    new_file("refuse.ts");
    std::int32_t text[10] = {};
    const std::vector<float> v = ramp(10, 1.0f);
    testing::Listing out(41);
    int e = 0;
    // The flush puts what new_file wrote on disk before the snapshot. The second flush, after the
    // refused calls, would bring out a stray write that was still buffered.
    unit_flush(kUnit);
    const std::vector<char> before = bytes_of("refuse.ts");
    // The directory's four sectors hold 512 words, one for each series, so 513 is the first number
    // past the end and 0 lies before the start.
    WTS(kUnit, 513, 1, 10, 10, 0.1f, text, v.data(), 41, e);
    EXPECT_EQ(e, -3);
    WTS(kUnit, 0, 1, 10, 10, 0.1f, text, v.data(), 41, e);
    EXPECT_EQ(e, -3);
    // A table of 512 words has room for 102 entries of five words, so version 103 would run past
    // it.
    WTS(kUnit, 1, 103, 10, 10, 0.1f, text, v.data(), 41, e);
    EXPECT_EQ(e, -4);
    unit_flush(kUnit);
    EXPECT_EQ(bytes_of("refuse.ts"), before);
    const std::string t = out.text();
    EXPECT_NE(t.find(" *** ERROR *** KESTRUNES.LIBRARY routine: -WTS-\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" Illegal series number..:   513\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" Series number..........:     1\n Illegal version number.:   103\n"), std::string::npos)
        << t;
    CLSTSF(kUnit, 1, 6, e);
}

TEST(TimeSeriesFile, FileThatIsNoTimeSeriesFileIsRefused) {
    // a direct-access file whose header word 2 is not "TSF "
    int e = 0;
    {
        std::ofstream f("other.ts", std::ios::binary);
        std::vector<char> sector(512, 0);
        // Words 1 and 3 are those of a real header, 2 and " 2.1", so only the mark in word 2 can
        // cause the refusal. The length 12 is given because the literal contains zero bytes.
        std::memcpy(sector.data(), "\x02\0\0\0XYZ  2.1", 12);
        f.write(sector.data(), 512);
    }
    std::string field = "other.ts";
    field.resize(80, ' ');
    // The open itself succeeds on such a file; the mark is tested later, by TSFKEY and again by
    // WTS.
    OPNTSF(kUnit, field, 2, 6, e);
    ASSERT_EQ(e, 0);
    testing::Listing out(41);
    int status = 0;
    TSFKEY(kUnit, 1, 41, status);
    EXPECT_EQ(status, -1);
    EXPECT_NE(out.text().find(" The current file is not initialized as a KESTRUNES.TSFile\n"),
              std::string::npos);
    const std::vector<float> v = ramp(4, 1.0f);
    std::int32_t text[10] = {};
    WTS(kUnit, 1, 1, 10, 4, 0.1f, text, v.data(), 41, e);
    EXPECT_EQ(e, -1);
    CLSTSF(kUnit, 1, 6, e);
    // Still one sector: the refused WTS has appended nothing.
    EXPECT_EQ(std::filesystem::file_size("other.ts"), 512u);
}

TEST(TimeSeriesFile, NamesLongerThanTheOpenFieldAreRefused) {
    std::string field(100, 'a');
    int e = 0;
    testing::Listing out(41);
    OPNTSF(kUnit, field, 1, 41, e);
    EXPECT_NE(e, 0);
    EXPECT_FALSE(unit_inquire(kUnit).opened);
    // A name cut to 80 characters without notice would have created this file.
    EXPECT_FALSE(std::filesystem::exists(std::string(80, 'a')));
    EXPECT_NE(out.text().find(" *** ERROR *** KESTRUNES.LIBRARY routine: -OPNTSF-"), std::string::npos);
}

TEST(TimeSeriesFile, SupportRoutines) {
    EXPECT_EQ(DATCOD(2026, 12, 13), 261213);
    EXPECT_EQ(TIMCOD(8, 5, 9), 80509);
    std::int32_t words[4] = {1, 2, 3, 4};
    IFILL(words, 3, -7);
    EXPECT_EQ(std::vector<std::int32_t>(words, words + 4), (std::vector<std::int32_t>{-7, -7, -7, 4}));
    IFILL(words, 0, 5);
    EXPECT_EQ(words[0], -7) << "no words for N = 0";
    // Each length is rounded up to sectors by itself: 0, 2, 10 and 130 words take 0 + 1 + 1 + 2 =
    // 4, although their sum of 142 words would fit in two.
    EXPECT_EQ(NSECTS(0, 2, 10, 130), 4);
    EXPECT_EQ(NSECTS(0, 0, 0, 0), 0);
    EXPECT_EQ(NSECTS(25, 512, 0, 0), 5);
    EXPECT_EQ(BASNAM("/a/b/c.ts"), "c.ts");
    EXPECT_EQ(BASNAM("c.ts"), "c.ts");
    // Positions count from 1, so 0 is free to mean that there is no nonblank character.
    EXPECT_EQ(FNBPOS("  ab c "), 3);
    EXPECT_EQ(LNBPOS("  ab c "), 6);
    EXPECT_EQ(LSTNBL("   "), 0);
    EXPECT_EQ(tsf_channel_name(1), "Channel - 1 ");
}

TEST(TimeSeriesFile, InquiryReportsNextRecordAndRecordLength) {
    new_file("inquire.ts");
    int lun = kUnit, nextrec = 0, recl = 0, istat = 0, e = 0;
    std::string name, access, form;
    bool exists = false, opened = false;
    GETFIF(lun, name, access, form, exists, opened, nextrec, recl, 0, istat, e);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(exists && opened);
    EXPECT_EQ(name, "inquire.ts");
    // The access and form texts come back padded with blanks to 12 characters, and the record
    // length in words: 128 words are 512 bytes.
    EXPECT_EQ(access, "DIRECT      ");
    EXPECT_EQ(form, "UNFORMATTED ");
    EXPECT_EQ(recl, 128);
    EXPECT_EQ(nextrec, 2); // the header at sector 1 was written last
    // With unit 0 the inquiry goes by file name and returns the unit on which that file is open.
    lun = 0;
    name = "inquire.ts";
    GETFIF(lun, name, access, form, exists, opened, nextrec, recl, 0, istat, e);
    EXPECT_EQ(lun, kUnit);
    lun = 0;
    name = "";
    testing::Listing out(41);
    GETFIF(lun, name, access, form, exists, opened, nextrec, recl, 41, istat, e);
    EXPECT_EQ(e, -1);
    EXPECT_NE(out.text().find(" ILLEGAL INQUIRE TYPE SPECIFICATION:"), std::string::npos);
    CLSTSF(kUnit, 1, 6, e);
}

} // namespace
} // namespace zerin
