// RADIRA random-access files: bytes on disk against the layout, array transfers and their
// refusals, message texts, foreign byte order, deletion and compaction, and the mended faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/raf_format.hpp"
#include "workarray/raf_library.hpp"
#include "workarray/raf_messages.hpp"

namespace zerin {
namespace {

constexpr int kMsgUnit = 31;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) out.push_back(line);
    return out;
}

// Little-endian 32-bit word at byte offset OFF.
std::int32_t le32(const std::string& b, std::size_t off) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[off + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

// Directory entry (4 words) of array N of a file whose directory starts at record ADR.
std::vector<std::int32_t> entry(const std::string& b, int N, int adr = 3) {
    const std::size_t off = static_cast<std::size_t>(adr - 1) * 512 +
                            static_cast<std::size_t>((N - 1) / 64) * 1024 +
                            static_cast<std::size_t>((N - 1) % 64) * 16;
    return {le32(b, off), le32(b, off + 4), le32(b, off + 8), le32(b, off + 12)};
}

// Header field of width W at offset OFF as an integer.
int field(const std::string& b, std::size_t off, std::size_t w) {
    return std::stoi(b.substr(off, w));
}

// A header written independently of the library, by the layout's table.
std::string make_header(int version, int revision, int writer, int adr, int max, int cur, int nxt, int dead,
                        int D) {
    char buf[1100];
    std::snprintf(buf, sizeof buf, "RADIRA  %4d%4d%-40s%4d%-16s%-16s%-16s%4d%4d%8d%8d%8d%8d%8d%4d%8d%8d",
                  version, revision, "some computer", writer, "20240101  120000", "  000000  000000",
                  "  000000  000000", 0, 0, adr, max, cur, nxt, dead, 0, D, 512);
    std::string h(buf);
    h.resize(1024, ' ');
    return h;
}

void put_be32(std::string& b, std::size_t off, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[off + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
}

void put_le32(std::string& b, std::size_t off, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        b[off + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xff);
}

class Raf : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        tag_ = std::string(info->name());
        msgfile_ = "raf_msg_" + tag_ + ".txt";
        UnitOpen spec;
        spec.file = msgfile_;
        spec.status = UnitStatus::Replace;
        ASSERT_EQ(unit_open(kMsgUnit, spec), 0);
        RAFINI(kMsgUnit);
    }
    void TearDown() override {
        int ierr = 0;
        RAFCLA(ierr);
        unit_close(kMsgUnit, true);
    }
    // Path of a data file private to this test.
    std::string path(const std::string& what) const { return "raf_" + tag_ + "_" + what; }
    // Messages written so far.
    std::string messages() {
        unit_flush(kMsgUnit);
        return slurp(msgfile_);
    }
    // Creates a file of capacity MAX on UNIT; returns its path.
    std::string create(int unit, int max, const std::string& what = "a.raf") {
        std::string name = path(what);
        std::filesystem::remove(name);
        int ierr = 0;
        RAFNEW(unit, name, "U", max, ierr);
        EXPECT_EQ(ierr, 0);
        return path(what);
    }
    void close(int unit) {
        int ierr = 0;
        RAFCLS(unit, ierr);
        EXPECT_EQ(ierr, 0);
    }
    int reopen(int unit, const std::string& file) {
        std::string name = file;
        int ierr = 0;
        RAFOLD(unit, name, ierr);
        return ierr;
    }

    std::string tag_;
    std::string msgfile_;
};

// -- layout of a new file --

TEST_F(Raf, NewFileHeaderBytes) {
    std::filesystem::remove("t.raf");
    std::string name = "t.raf";
    int ierr = 1;
    RAFNEW(10, name, "U", 100, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(name, "t.raf");
    close(10);
    const std::string b = slurp("t.raf");
    ASSERT_EQ(b.size(), 6u * 512u); // header 2 records, directory 4, no arrays
    EXPECT_EQ(b.substr(0, 16), "RADIRA     2   1");
    EXPECT_EQ(b.substr(56, 4), "  14");
    EXPECT_TRUE(std::regex_match(b.substr(60, 16), std::regex("[0-9]{8}  [0-9]{6}")));
    EXPECT_EQ(b.substr(76, 32), "  000000  000000  000000  000000");
    EXPECT_EQ(b.substr(108, 8), "   0   0");
    EXPECT_EQ(b.substr(116, 60), "       3     100       0       7       0   0       4     512");
    EXPECT_EQ(b.substr(176, 848), std::string(848, ' '));
    EXPECT_EQ(b.substr(1024), std::string(4 * 512, '\0'));
}

TEST_F(Raf, CapacityFixesDirectoryAndFirstArrayRecord) {
    struct Case {
        int max, first;
    };
    // 8192 and more: directories of 128 blocks and more, written in runs of blocks
    const Case cases[] = {{1, 5},       {64, 5},      {65, 7},      {100, 7},    {128, 7},
                          {129, 9},     {8192, 259},  {8193, 261},  {24577, 773}};
    for (const Case& c : cases) {
        const std::string file = create(11, c.max, std::to_string(c.max) + ".raf");
        const std::int32_t v = 42;
        int ierr = 0;
        RAFPIN(&v, 1, c.max, 11, ierr);
        ASSERT_EQ(ierr, 0);
        close(11);
        const std::string b = slurp(file);
        EXPECT_EQ(b.size() % 512, 0u) << c.max;
        EXPECT_EQ(b.size(), static_cast<std::size_t>(c.first) * 512u) << c.max;
        EXPECT_EQ(entry(b, c.max), (std::vector<std::int32_t>{c.first, 1, 1, 1})) << c.max;
        EXPECT_EQ(le32(b, static_cast<std::size_t>(c.first - 1) * 512), 42) << c.max;
        EXPECT_EQ(field(b, 140, 8), c.first + 1) << c.max;
        EXPECT_EQ(field(b, 160, 8), c.first - 3) << c.max;
    }
}

// A file re-created over an older, longer one: every directory record is written anew as zeros, in
// each of the runs of blocks it is written in (385 blocks: three runs and a block).
TEST_F(Raf, RecreatedFileHasAnEmptyDirectoryOverOldBytes) {
    const std::string name = path("old.raf");
    spit(name, std::string(800 * 512, '\x5a'));
    std::string used = name;
    int ierr = 0;
    RAFNEW(11, used, "U", 24577, ierr);
    ASSERT_EQ(ierr, 0);
    close(11);
    const std::string b = slurp(name);
    ASSERT_EQ(b.size(), 800u * 512u); // the old records after the directory stay
    EXPECT_EQ(b.substr(0, 8), "RADIRA  ");
    const std::size_t first = 2 * 512, end = (2 + 770) * 512;
    EXPECT_EQ(b.find_first_not_of('\0', first), end); // the directory: zeros up to its end
    EXPECT_EQ(field(b, 140, 8), 773);
}

TEST_F(Raf, RecordsOwnedByArraysOfEachType) {
    const std::string file = create(12, 10);
    int ierr = 0;
    std::vector<double> d(300, 1.5);
    std::vector<std::int32_t> i(129, 7);
    RAFPDP(d.data(), 300, 1, 12, ierr); // 2400 bytes: 5 records (5..9)
    ASSERT_EQ(ierr, 0);
    RAFPIN(i.data(), 128, 2, 12, ierr); // exactly one record (10)
    ASSERT_EQ(ierr, 0);
    RAFPIN(i.data(), 129, 3, 12, ierr); // two records (11, 12)
    ASSERT_EQ(ierr, 0);
    const std::string texts[3] = {"ABCDEFGH", "IJKL", "MNOPQRSTUV"}; // elements of the first's length 8
    RAFPCH(texts, 3, 4, 12, ierr);                                   // 24 characters: one record (13)
    ASSERT_EQ(ierr, 0);
    close(12);
    const std::string b = slurp(file);
    EXPECT_EQ(entry(b, 1), (std::vector<std::int32_t>{5, 3, 300, 300}));
    EXPECT_EQ(entry(b, 2), (std::vector<std::int32_t>{10, 1, 128, 128}));
    EXPECT_EQ(entry(b, 3), (std::vector<std::int32_t>{11, 1, 129, 129}));
    EXPECT_EQ(entry(b, 4), (std::vector<std::int32_t>{13, 5, 24, 24}));
    EXPECT_EQ(field(b, 132, 8), 4);  // MFPCUR
    EXPECT_EQ(field(b, 140, 8), 14); // MFPNXT
    EXPECT_EQ(b.size(), 13u * 512u);
    EXPECT_EQ(b.substr(12 * 512, 512), "ABCDEFGHIJKL    MNOPQRST" + std::string(488, ' '));
}

// -- array transfers and their refusals --

TEST_F(Raf, ArrayWriteReadStatusTable) {
    const std::string file = create(13, 100);
    int ierr = 0;
    std::vector<std::int32_t> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    RAFPIN(ten.data(), 10, 5, 13, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<std::int32_t> six = {61, 62, 63, 64, 65, 66};
    RAFPIN(six.data(), 6, 5, 13, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<std::int32_t> twelve(12, 9);
    RAFPIN(twelve.data(), 12, 5, 13, ierr);
    EXPECT_EQ(ierr, -1027); // a refused write leaves the entry as it was

    struct Case {
        const char* what;
        int n, array, type, expect;
    };
    const Case cases[] = {
        {"6 ints", 6, 5, 1, 0},       {"8 ints", 8, 5, 1, 0},          {"5 ints", 5, 5, 1, -1026},
        {"11 ints", 11, 5, 1, -1027}, {"as reals", 6, 5, 2, -1025},    {"never written", 1, 7, 1, -1048},
        {"array 0", 1, 0, 1, -1069},  {"array 101", 1, 101, 1, -1069},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> out(12, -1);
        std::vector<float> rout(12, -1.0f);
        if (c.type == 1)
            RAFGIN(out.data(), c.n, c.array, 13, ierr);
        else
            RAFGRE(rout.data(), c.n, c.array, 13, ierr);
        EXPECT_EQ(ierr, c.expect) << c.what;
        if (c.expect == 0) {
            EXPECT_EQ(std::vector<std::int32_t>(out.begin(), out.begin() + 6), six) << c.what;
        }
    }
    // n = 0 allocates no records; a later write of more elements does not fit.
    RAFPIN(ten.data(), 0, 8, 13, ierr);
    EXPECT_EQ(ierr, 0);
    RAFPIN(ten.data(), 1, 8, 13, ierr);
    EXPECT_EQ(ierr, -1027);
    close(13);
    const std::string b = slurp(file);
    EXPECT_EQ(entry(b, 5), (std::vector<std::int32_t>{7, 1, 10, 6}));
    EXPECT_EQ(entry(b, 8), (std::vector<std::int32_t>{8, 1, 0, 0}));
    EXPECT_EQ(field(b, 140, 8), 8); // MFPNXT: array 8 took no record
    EXPECT_EQ(le32(b, 6 * 512), 61);
}

TEST_F(Raf, RealsAndDoublesRoundTripNarrowedAndWidened) {
    const std::string file = create(14, 10);
    int ierr = 0;
    const double d[3] = {1.0 / 3.0, -2.5e10, 7.0};
    float work[3];
    RAFPDW(d, 3, work, 1, 14, ierr);
    ASSERT_EQ(ierr, 0);
    RAFPDP(d, 3, 2, 14, ierr);
    ASSERT_EQ(ierr, 0);
    double back[3] = {};
    RAFGRD(back, 3, 1, 14, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], static_cast<double>(static_cast<float>(d[i])));
    double exact[3] = {};
    RAFGDP(exact, 3, 2, 14, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(exact[i], d[i]);
    RAFGDP(exact, 3, 1, 14, ierr);
    EXPECT_EQ(ierr, -1025); // the narrowed array is a real array
    close(14);
    const std::string b = slurp(file);
    EXPECT_EQ(entry(b, 1), (std::vector<std::int32_t>{5, 2, 3, 3}));
    float r0 = 0;
    std::memcpy(&r0, b.data() + 4 * 512, 4);
    EXPECT_EQ(r0, static_cast<float>(1.0 / 3.0));
}

// A narrowed array longer than one round of rounding (65,536 reals) goes to the file in several
// writes: the records must be those of one transfer, every real in its place, the last record's
// tail zero, and the work buffer used only for its first round.
TEST_F(Raf, LongNarrowedArrayKeepsEveryRecordInPlace) {
    const std::string file = create(16, 10);
    constexpr int kRound = 65536, n = 2 * kRound + 1000; // 1000 reals: the last record is part-filled
    std::vector<double> d(n);
    for (int i = 0; i < n; ++i) d[static_cast<std::size_t>(i)] = (i % 2 == 0 ? 1.0 : -1.0) * (i + 1) / 3.0;
    std::vector<float> work(n, 99.0f);
    int ierr = 0;
    RAFPDW(d.data(), n, work.data(), 1, 16, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_TRUE(std::all_of(work.begin() + kRound, work.end(), [](float w) { return w == 99.0f; }));
    std::vector<double> back(n);
    RAFGRD(back.data(), n, 1, 16, ierr);
    ASSERT_EQ(ierr, 0);
    int wrong = 0;
    for (int i = 0; i < n; ++i)
        wrong += back[static_cast<std::size_t>(i)] !=
                 static_cast<double>(static_cast<float>(d[static_cast<std::size_t>(i)]));
    EXPECT_EQ(wrong, 0);
    close(16);
    const std::string b = slurp(file);
    const std::vector<std::int32_t> e = entry(b, 1);
    ASSERT_EQ(e, (std::vector<std::int32_t>{e[0], 2, n, n}));
    const int nrec = (n + 127) / 128;
    ASSERT_EQ(b.size(), static_cast<std::size_t>(e[0] - 1 + nrec) * 512); // no record beyond the array
    wrong = 0;
    for (int i = 0; i < n; ++i) {
        float r = 0;
        std::memcpy(&r, b.data() + static_cast<std::size_t>(e[0] - 1) * 512 + 4 * static_cast<std::size_t>(i), 4);
        wrong += r != static_cast<float>(d[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(wrong, 0);
    const std::string tail = b.substr(static_cast<std::size_t>(e[0] - 1) * 512 + 4 * static_cast<std::size_t>(n));
    EXPECT_EQ(tail, std::string(static_cast<std::size_t>(nrec) * 512 - 4 * static_cast<std::size_t>(n), '\0'));
}

// Every double is rounded to the nearest real on its own, bit for bit as one conversion rounds it
// (ties to even, signed zeros, infinities, overflow, reals below the normal range, NaN), whatever
// the array's length: arrays of 1 to 19 reals put each one in another place of the blocks the
// rounding works in.
TEST_F(Raf, NarrowedRealsAreEachRoundedToTheNearestReal) {
    const std::string file = create(17, 40);
    const double special[] = {1.0 + std::ldexp(1.0, -24), // halfway: to even (1)
                              1.0 + 3 * std::ldexp(1.0, -24), // halfway: to even (up)
                              -0.0,
                              std::numeric_limits<double>::infinity(),
                              -1.0e300, // beyond the reals: -infinity
                              1.0e-40,  // below the normal reals
                              -1.0e-50, // below every real: -0
                              std::numeric_limits<double>::quiet_NaN(),
                              1.0 / 3.0,
                              -2.5e10};
    constexpr int kSpecial = sizeof special / sizeof special[0];
    for (int n = 1; n <= 19; ++n) {
        std::vector<double> d(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) d[static_cast<std::size_t>(i)] = special[(i + n) % kSpecial];
        std::vector<float> work(static_cast<std::size_t>(n));
        int ierr = 0;
        RAFPDW(d.data(), n, work.data(), n, 17, ierr);
        ASSERT_EQ(ierr, 0) << n;
        for (int i = 0; i < n; ++i) {
            const float want = static_cast<float>(d[static_cast<std::size_t>(i)]);
            EXPECT_EQ(std::memcmp(&work[static_cast<std::size_t>(i)], &want, 4), 0) << n << " " << i;
        }
    }
    close(17);
}

TEST_F(Raf, WritingAndReadingStampTheHeader) {
    const std::string file = create(15, 10);
    const std::int32_t v = 3;
    int ierr = 0;
    RAFPIN(&v, 1, 1, 15, ierr);
    close(15);
    std::string b = slurp(file);
    EXPECT_EQ(b.substr(76, 16), b.substr(60, 16)); // last write = opening stamp = creation stamp
    EXPECT_EQ(b.substr(92, 16), "  000000  000000");
    ASSERT_EQ(reopen(15, file), 0);
    std::int32_t w = 0;
    RAFGIN(&w, 1, 1, 15, ierr);
    EXPECT_EQ(w, 3);
    RAFUPD(15, ierr);
    EXPECT_EQ(ierr, 0);
    b = slurp(file);
    EXPECT_TRUE(std::regex_match(b.substr(92, 16), std::regex("[0-9]{8}  [0-9]{6}")));
}

TEST_F(Raf, DirectoryCacheWritesModifiedBlocksBeforeReplacing) {
    const std::string file = create(16, 64 * 11);
    int ierr = 0;
    for (int k = 0; k < 11; ++k) { // one array in each of 11 directory blocks
        const std::int32_t v = 100 + k;
        RAFPIN(&v, 1, 64 * k + 1, 16, ierr);
        ASSERT_EQ(ierr, 0);
    }
    // Block 1 was used longest ago and has been replaced: it is on disk before any write-back.
    unit_flush(16);
    const std::string before = slurp(file);
    EXPECT_EQ(entry(before, 1)[0], 3 + 22);
    EXPECT_EQ(entry(before, 64 * 10 + 1)[0], 0); // block 11 still only in the cache
    for (int k = 10; k >= 0; --k) {
        std::int32_t v = 0;
        RAFGIN(&v, 1, 64 * k + 1, 16, ierr);
        ASSERT_EQ(ierr, 0);
        EXPECT_EQ(v, 100 + k);
    }
    close(16);
    const std::string b = slurp(file);
    for (int k = 0; k < 11; ++k) EXPECT_EQ(entry(b, 64 * k + 1)[0], 25 + k);
}

// -- messages --

TEST_F(Raf, TypeMismatchPrintsThreeLinesAndTheErrorTrace) {
    create(10, 100);
    int ierr = 0;
    std::vector<std::int32_t> ten(10, 1);
    RAFPIN(ten.data(), 10, 5, 10, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<float> r(10, 1.0f);
    RAFPRE(r.data(), 10, 5, 10, ierr);
    EXPECT_EQ(ierr, -1025);
    const std::vector<std::string> l = lines_of(messages());
    ASSERT_EQ(l.size(), 5u);
    EXPECT_TRUE(std::regex_match(
        l[0], std::regex(R"( \*\*\* RADIRA ERROR - \d\d-\d\d-\d\d \d\d:\d\d:\d\d - Routine RFFNFP:)")))
        << l[0];
    EXPECT_EQ(l[1], " *** File 10 / Array 5 / Address 7 / Elements 10 / Msg_no 1025:");
    EXPECT_EQ(l[2], " *** " + std::string("Array type mismatch") + std::string(51, ' '));
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[4], " *** Error return from RAFPRE");
}

TEST_F(Raf, MessageLevelsCodesAndTexts) {
    EXPECT_EQ(RFMESS(1001, "X", 0, ""), 1001); // INFO: nothing printed, positive code
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(RFMESS(-1010, "X", 0, "7"), 1010); // WARNING: printed, positive code
    EXPECT_NE(messages().find(" === File converted from RADIRA revision 7"), std::string::npos);
    EXPECT_EQ(RFMESS(1055, "X", 0, ""), -1055); // FATAL ERROR range, not defined
    EXPECT_NE(messages().find(" !!! NOT YET DEFINED"), std::string::npos);
    EXPECT_EQ(RFMESS(1090, "X", 0, ""), -1090);
    EXPECT_NE(messages().find(" *** Error no      1090 (No text defined for this error number)" +
                              std::string(12, ' ') + "\n"),
              std::string::npos);
    EXPECT_EQ(rfmess_text(1038, 10, ""),
              "Attempt to open more than 10 RADIRA files simultanously" + std::string(15, ' '));
    EXPECT_EQ(rfmess_text(1034, kRafNoValue, "").substr(0, 56),
              "Cannot open file - Computer's error flag = <UNKNOWN>    ");
    EXPECT_EQ(rfmess_text(1070, 0, "CRAY / Unicos      ").substr(0, 48),
              "Cannot read files generated on CRAY / Unicos    ");
    RAFINI(0); // ERROR with no output unit: nothing printed, negative code
    const std::string before = messages();
    EXPECT_EQ(RFMESS(1025, "X", 0, ""), -1025);
    EXPECT_EQ(messages(), before);
}

TEST_F(Raf, LockFlagsAndUnknownUnits) {
    struct Case {
        const char* what;
        const char* locks; // offsets 108..115
        int read, write;
    };
    const Case cases[] = {
        {"none", "   0   0", 0, 0},
        {"write-locked", "   0   1", 0, -1024},
        {"read-locked", "   1   0", -1023, 0},
        {"both", "   1   1", 0, -1024},
    };
    int k = 0;
    for (const Case& c : cases) {
        std::string b = make_header(2, 1, 14, 3, 10, 1, 6, 0, 2) + std::string(3 * 512, '\0');
        b.replace(108, 8, c.locks);
        put_le32(b, 1024, 5);
        put_le32(b, 1028, 1);
        put_le32(b, 1032, 1);
        put_le32(b, 1036, 1);
        const std::string file = path(std::to_string(k++));
        spit(file, b);
        ASSERT_EQ(reopen(34, file), 0) << c.what;
        std::int32_t v = 0;
        int ierr = 0;
        RAFGIN(&v, 1, 1, 34, ierr);
        EXPECT_EQ(ierr, c.read) << c.what;
        RAFPIN(&v, 1, 1, 34, ierr);
        EXPECT_EQ(ierr, c.write) << c.what;
        RAFCLS(34, ierr);
    }
    std::int32_t v = 0;
    int ierr = 0;
    RAFPIN(&v, 1, 1, 35, ierr);
    EXPECT_EQ(ierr, -1022);
    EXPECT_NE(messages().find(
                  " *** File 0 / Msg_no 1022:\n *** No RADIRA open/initialize routine called for this file"),
              std::string::npos);
    RAFUPD(35, ierr);
    EXPECT_EQ(ierr, -1022);
}

TEST_F(Raf, ClosingAUnitThatIsNotOpenIsSilent) {
    int ierr = 5;
    RAFCLS(44, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(messages(), "");
}

// -- opening --

TEST_F(Raf, ElevenFilesAndAUnitInUse) {
    for (int k = 0; k < 10; ++k) create(40 + k, 5, std::to_string(k) + ".raf");
    std::string name = path("11.raf");
    int ierr = 0;
    RAFNEW(50, name, "N", 5, ierr);
    EXPECT_EQ(ierr, -1038);
    EXPECT_NE(messages().find(" *** Attempt to open more than 10 RADIRA files simultanously"),
              std::string::npos);
    EXPECT_FALSE(unit_inquire(50).opened);
    close(49);
    name = path("again.raf");
    RAFNEW(40, name, "U", 5, ierr);
    EXPECT_EQ(ierr, -1037);
}

TEST_F(Raf, NewFileStatusAndCapacityRefusals) {
    std::string name = path("s.raf");
    std::filesystem::remove(name);
    int ierr = 0;
    RAFNEW(17, name, "X", 10, ierr);
    EXPECT_EQ(ierr, -1040);
    RAFNEW(17, name, "u", 0, ierr);
    EXPECT_EQ(ierr, -1046);
    RAFNEW(17, name, "n", 10, ierr);
    EXPECT_EQ(ierr, 0);
    close(17);
    RAFNEW(17, name, "NEW", 10, ierr); // exists already
    EXPECT_EQ(ierr, -1034);
    EXPECT_FALSE(unit_inquire(17).opened);
}

TEST_F(Raf, BlankNameGivesTheDefaultName) {
    std::filesystem::remove("raf018.raf");
    std::string name(12, ' ');
    int ierr = 0;
    RAFNEW(18, name, "U", 10, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(name, "raf018.raf  ");
    close(18);
    EXPECT_TRUE(std::filesystem::exists("raf018.raf"));
}

TEST_F(Raf, OldFileHeaderChecks) {
    struct Case {
        const char* what;
        std::string bytes;
        int expect;
        const char* text;
    };
    const std::string dir(2 * 512, '\0');
    std::string long_text;
    for (int i = 0; i < 40; ++i) long_text += "this is a text file line of some length\n";
    std::string bad_number = make_header(2, 1, 14, 3, 10, 0, 5, 0, 2) + dir;
    bad_number.replace(124, 8, "    1x 0");
    const Case cases[] = {
        {"short text", "hello\n", -1020, "File is not a RADIRA file"},
        {"long text", long_text, -1020, "File is not a RADIRA file"},
        {"version 3", make_header(3, 0, 14, 3, 10, 0, 5, 0, 2) + dir, -1029,
         "Too new RADIRA file (version 3) - update program"},
        {"MFPADR 1", make_header(2, 1, 14, 1, 10, 0, 5, 0, 2) + dir, -1060,
         "Inconsistent CHKEY: MFPADR = 1 is illegal"},
        {"MFPMAX 0", make_header(2, 1, 14, 3, 0, 0, 5, 0, 2) + dir, -1061,
         "Inconsistent CHKEY: MFPMAX = 0 is illegal"},
        {"MFPCUR 11", make_header(2, 1, 14, 3, 10, 11, 5, 0, 2) + dir, -1062,
         "Inconsistent CHKEY: MFPCUR = 11 is illegal"},
        {"MFPNXT = MFPADR", make_header(2, 1, 14, 3, 10, 0, 3, 0, 2) + dir, -1063,
         "Inconsistent CHKEY: MFPNXT = 3 is illegal"},
        {"MFPNXT inside directory", make_header(2, 1, 14, 3, 100, 0, 5, 0, 4) + dir + dir, -1063,
         "Inconsistent CHKEY: MFPNXT = 5 is illegal"},
        {"bad number", bad_number, -1064, "Inconsistent CHKEY: Decode error"},
        {"CRAY", make_header(2, 1, 9, 3, 10, 0, 5, 0, 2) + dir, -1070,
         "Cannot read files generated on CRAY / Unicos"},
        {"good", make_header(2, 1, 14, 3, 10, 0, 5, 0, 2) + dir, 0, ""},
        {"version 1", make_header(1, 0, 15, 3, 10, 0, 5, 0, 2) + dir, 0, ""},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string file = path(std::to_string(k++));
        spit(file, c.bytes);
        EXPECT_EQ(reopen(19, file), c.expect) << c.what;
        if (c.expect != 0) {
            EXPECT_NE(messages().find(std::string(" *** ") + c.text), std::string::npos) << c.what;
        }
        int ierr = 0;
        RAFCLS(19, ierr);
    }
    EXPECT_NE(reopen(19, path("missing")), 0);
    EXPECT_NE(
        messages().find(" *** File 19 / Msg_no 1034:\n *** Cannot open file - Computer's error flag = 2 "),
        std::string::npos); // ENOENT
}

// A file written by a big-endian computer: the header text is unchanged, every number reversed.
TEST_F(Raf, BigEndianFileReadsByteReversed) {
    std::string b = make_header(2, 1, 8, 3, 10, 3, 8, 0, 2) + std::string(5 * 512, '\0');
    auto dir = [&](int N, int first, int type, int a, int n) {
        const std::size_t off = 2 * 512 + static_cast<std::size_t>(N - 1) * 16;
        put_be32(b, off, static_cast<std::uint32_t>(first));
        put_be32(b, off + 4, static_cast<std::uint32_t>(type));
        put_be32(b, off + 8, static_cast<std::uint32_t>(a));
        put_be32(b, off + 12, static_cast<std::uint32_t>(n));
    };
    dir(1, 5, 1, 3, 3);
    dir(2, 6, 2, 2, 2);
    dir(3, 7, 3, 2, 2);
    put_be32(b, 4 * 512, 1);
    put_be32(b, 4 * 512 + 4, 0xFFFFFFFEu); // -2
    put_be32(b, 4 * 512 + 8, 70000);
    put_be32(b, 5 * 512, 0x3FC00000u);     // 1.5f
    put_be32(b, 5 * 512 + 4, 0xC0200000u); // -2.5f
    put_be32(b, 6 * 512, 0x400921FBu);     // pi, high word first
    put_be32(b, 6 * 512 + 4, 0x54442D18u);
    put_be32(b, 6 * 512 + 8, 0xBFF00000u); // -1.0
    put_be32(b, 6 * 512 + 12, 0u);
    const std::string file = path("hp.raf");
    spit(file, b);
    ASSERT_EQ(reopen(20, file), 0);
    int ierr = 0;
    std::int32_t iv[3] = {};
    RAFGIN(iv, 3, 1, 20, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(iv[0], 1);
    EXPECT_EQ(iv[1], -2);
    EXPECT_EQ(iv[2], 70000);
    float rv[2] = {};
    RAFGRE(rv, 2, 2, 20, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(rv[0], 1.5f);
    EXPECT_EQ(rv[1], -2.5f);
    double dv[2] = {};
    RAFGDP(dv, 2, 3, 20, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(dv[0], 3.141592653589793);
    EXPECT_EQ(dv[1], -1.0);
    double wide[2] = {};
    RAFGRD(wide, 2, 2, 20, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(wide[1], -2.5);
    RAFPIN(iv, 3, 1, 20, ierr); // never written on another computer's file
    EXPECT_EQ(ierr, -1071);
    EXPECT_NE(messages().find(" *** Cannot generate files for HP PA-Risc / HP-UX"), std::string::npos);
    RAFINI(kMsgUnit); // nothing written since: the file closes without a write-back
    close(20);
    EXPECT_EQ(slurp(file), b);
}

TEST_F(Raf, VersionZeroIsConvertedWhenOpened) {
    // Capacity 128: entry 64 of block 1 is kept in words 253..256 of block 2 in version 0.
    std::string b = make_header(0, 0, 14, 3, 128, 64, 8, 0, 4) + std::string(5 * 512, '\0');
    b.replace(160, 16, "       4        "); // no record length in version 0
    const std::size_t blk2 = 2 * 512 + 1024;
    put_le32(b, blk2 + 252 * 4, 7);
    put_le32(b, blk2 + 253 * 4, 1);
    put_le32(b, blk2 + 254 * 4, 2);
    put_le32(b, blk2 + 255 * 4, 2);
    put_le32(b, 6 * 512, 11);
    put_le32(b, 6 * 512 + 4, 12);
    const std::string file = path("v0.raf");
    spit(file, b);
    ASSERT_EQ(reopen(21, file), 0);
    std::int32_t v[2] = {};
    int ierr = 0;
    RAFGIN(v, 2, 64, 21, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(v[0], 11);
    EXPECT_EQ(v[1], 12);
    close(21);
    const std::string a = slurp(file);
    EXPECT_EQ(a.substr(8, 8), "   2   1");
    EXPECT_EQ(a.substr(168, 8), "     512");
    EXPECT_EQ(entry(a, 64), (std::vector<std::int32_t>{7, 1, 2, 2}));
}

// -- deletion and compaction --

class RafCompact : public Raf {
protected:
    // Arrays 1..5 of 200 integers (two records each) from record 5; returns the file.
    std::string five(int unit) {
        const std::string file = create(unit, 10);
        for (int N = 1; N <= 5; ++N) {
            std::vector<std::int32_t> v(200, N * 1000);
            int ierr = 0;
            RAFPIN(v.data(), 200, N, unit, ierr);
            EXPECT_EQ(ierr, 0);
        }
        return file;
    }
};

TEST_F(RafCompact, DeleteTailThenCompact) {
    const std::string file = five(22);
    int ierr = 0;
    RAFDEL(22, 3, 5, ierr);
    ASSERT_EQ(ierr, 0);
    RAFUPD(22, ierr);
    std::string b = slurp(file);
    EXPECT_EQ(field(b, 132, 8), 2);  // MFPCUR
    EXPECT_EQ(field(b, 148, 8), 6);  // dead records
    EXPECT_EQ(field(b, 140, 8), 15); // MFPNXT unchanged until compaction
    RAFSHR(22, ierr);
    ASSERT_EQ(ierr, 0);
    close(22);
    b = slurp(file);
    EXPECT_EQ(field(b, 140, 8), 9); // right after array 2 (records 7 and 8)
    EXPECT_EQ(field(b, 148, 8), 0);
    EXPECT_EQ(entry(b, 3), (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(RafCompact, CompactionMovesLaterArraysDown) {
    const std::string file = five(23);
    int ierr = 0;
    RAFDEL(23, 2, 3, ierr);
    ASSERT_EQ(ierr, 0);
    RAFSHR(23, ierr);
    ASSERT_EQ(ierr, 0);
    std::vector<std::int32_t> v(200, 0);
    RAFGIN(v.data(), 200, 5, 23, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(v, std::vector<std::int32_t>(200, 5000));
    std::int32_t one = 9;
    RAFPIN(&one, 1, 6, 23, ierr); // a new array goes right after the moved ones
    close(23);
    const std::string b = slurp(file);
    EXPECT_EQ(entry(b, 1), (std::vector<std::int32_t>{5, 1, 200, 200}));
    EXPECT_EQ(entry(b, 4), (std::vector<std::int32_t>{7, 1, 200, 200}));
    EXPECT_EQ(entry(b, 5), (std::vector<std::int32_t>{9, 1, 200, 200}));
    EXPECT_EQ(entry(b, 6), (std::vector<std::int32_t>{11, 1, 1, 1}));
    EXPECT_EQ(le32(b, 8 * 512), 5000);
    EXPECT_EQ(field(b, 140, 8), 12);
}

TEST_F(RafCompact, DeleteAllThenCompactLeavesTheDirectory) {
    const std::string file = five(24);
    int ierr = 0;
    RAFDEL(24, 1, 10, ierr);
    ASSERT_EQ(ierr, 0);
    RAFSHR(24, ierr);
    ASSERT_EQ(ierr, 0);
    close(24);
    const std::string b = slurp(file);
    EXPECT_EQ(field(b, 140, 8), 3 + 2); // MFPADR + D
    EXPECT_EQ(field(b, 132, 8), 0);
}

TEST_F(RafCompact, DeleteRangeRefusals) {
    five(25);
    const int ranges[][2] = {{3, 2}, {0, 2}, {1, 11}};
    for (const auto& r : ranges) {
        int ierr = 0;
        RAFDEL(25, r[0], r[1], ierr);
        EXPECT_EQ(ierr, -1049) << r[0] << " " << r[1];
    }
    std::int32_t v[200];
    int ierr = 0;
    RAFGIN(v, 200, 1, 25, ierr); // nothing was deleted
    EXPECT_EQ(ierr, 0);
}

// Deleting and compacting after RAFINI with nothing else written: closing must still write the
// directory back, or the moved arrays' entries on disk would point at overwritten records.
TEST_F(RafCompact, DeleteAndCompactAloneReachTheDisk) {
    const std::string file = five(33);
    close(33);
    RAFINI(kMsgUnit);
    ASSERT_EQ(reopen(33, file), 0);
    int ierr = 0;
    RAFDEL(33, 1, 2, ierr);
    RAFSHR(33, ierr);
    ASSERT_EQ(ierr, 0);
    close(33);
    const std::string b = slurp(file);
    EXPECT_EQ(entry(b, 1), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(entry(b, 3), (std::vector<std::int32_t>{5, 1, 200, 200}));
    EXPECT_EQ(field(b, 140, 8), 11);
    ASSERT_EQ(reopen(33, file), 0);
    std::vector<std::int32_t> v(200, 0);
    RAFGIN(v.data(), 200, 5, 33, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(v[0], 5000);
}

// Two runs compacting in one directory must not share a scratch file: the tags go to a private
// temporary file, and a file of the old fixed name is left alone.
TEST_F(RafCompact, ScratchFileIsPrivate) {
    spit("xxrafxx.scratch", "someone else's data");
    five(26);
    int ierr = 0;
    RAFDEL(26, 2, 2, ierr);
    RAFSHR(26, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(slurp("xxrafxx.scratch"), "someone else's data");
    EXPECT_FALSE(unit_inquire(99).opened);
    std::vector<std::int32_t> v(200, 0);
    RAFGIN(v.data(), 200, 3, 26, ierr);
    EXPECT_EQ(v[199], 3000);
}

// A unit 99 that is in use is not closed under its owner: compaction refuses with 1065.
TEST_F(RafCompact, BusyScratchUnitRefusesCompaction) {
    UnitOpen spec;
    spec.file = path("unit99.txt");
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(99, spec), 0);
    five(27);
    int ierr = 0;
    RAFDEL(27, 2, 2, ierr);
    RAFSHR(27, ierr);
    EXPECT_EQ(ierr, -1065);
    EXPECT_TRUE(unit_inquire(99).opened);
    unit_close(99, false);
    RAFSHR(27, ierr); // still usable
    EXPECT_EQ(ierr, 0);
}

// -- mended faults --

// A run that stops without RAFCLS still leaves its header and directory on disk once the entry
// function has called RAFCLA.
TEST_F(Raf, CloseAllWritesBackEveryOpenFile) {
    const std::string f1 = create(28, 10, "x.raf");
    const std::string f2 = create(29, 10, "y.raf");
    const std::int32_t v[2] = {5, 6};
    int ierr = 0;
    RAFPIN(v, 2, 4, 28, ierr);
    RAFPIN(v, 1, 2, 29, ierr);
    RAFCLA(ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(unit_inquire(28).opened);
    EXPECT_FALSE(unit_inquire(29).opened);
    const std::string b1 = slurp(f1);
    EXPECT_EQ(entry(b1, 4), (std::vector<std::int32_t>{5, 1, 2, 2}));
    EXPECT_EQ(field(b1, 132, 8), 4);
    EXPECT_EQ(field(b1, 140, 8), 6);
    EXPECT_EQ(entry(slurp(f2), 2), (std::vector<std::int32_t>{5, 1, 1, 1}));
    ASSERT_EQ(reopen(28, f1), 0);
    std::int32_t w[2] = {};
    RAFGIN(w, 2, 4, 28, ierr);
    EXPECT_EQ(w[1], 6);
}

// Directory entries of an old file are checked before they are used: an entry pointing outside
// the arrays' records, with an unknown type or with impossible counts is refused.
TEST_F(Raf, DamagedDirectoryEntriesAreRefused) {
    struct Case {
        const char* what;
        std::int32_t first, type, allocated, count;
        int expect;
    };
    const Case cases[] = {
        {"beyond MFPNXT", 6, 1, 200, 200, -1030},
        {"inside the directory", 4, 1, 1, 1, -1030},
        {"in the header", 1, 1, 1, 1, -1030},
        {"type 9", 5, 9, 1, 1, -1032},
        {"count > allocated", 5, 1, 1, 2, -1033},
        {"negative allocated", 5, 1, -5, 0, -1033},
        {"good", 5, 1, 3, 3, 0},
    };
    int k = 0;
    for (const Case& c : cases) {
        std::string b = make_header(2, 1, 14, 3, 10, 1, 7, 0, 2) + std::string(4 * 512, '\0');
        put_le32(b, 1024, c.first);
        put_le32(b, 1028, c.type);
        put_le32(b, 1032, c.allocated);
        put_le32(b, 1036, c.count);
        put_le32(b, 4 * 512, 77);
        const std::string file = path(std::to_string(k++));
        spit(file, b);
        ASSERT_EQ(reopen(30, file), 0) << c.what;
        std::vector<std::int32_t> v(400, 0);
        int ierr = 0;
        RAFGIN(v.data(), std::max(c.count, 0), 1, 30, ierr);
        EXPECT_EQ(ierr, c.expect) << c.what;
        if (c.expect == 0) {
            EXPECT_EQ(v[0], 77);
        }
        const std::int32_t one = 1;
        RAFPIN(&one, 1, 1, 30, ierr);
        EXPECT_EQ(ierr, c.expect) << c.what << " (write)";
        RAFCLS(30, ierr);
        if (c.expect != 0) {
            const std::string a = slurp(file);
            EXPECT_EQ(a.substr(1024), b.substr(1024)) << c.what; // nothing overwritten
        }
    }
    EXPECT_NE(messages().find(" *** Corrupt MFP: Unknown datatype no (9)"), std::string::npos);
}

// A negative count would allocate a negative number of records and move MFPNXT back over
// other arrays' records.
TEST_F(Raf, NegativeCountIsRefusedBeforeAllocation) {
    const std::string file = create(32, 10);
    std::int32_t v[1] = {1};
    int ierr = 0;
    RAFPIN(v, 1, 1, 32, ierr);
    RAFPIN(v, -600, 2, 32, ierr);
    EXPECT_EQ(ierr, -1033);
    close(32);
    const std::string b = slurp(file);
    EXPECT_EQ(entry(b, 2), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(field(b, 140, 8), 6);
}

TEST(RafFfile, TransferCodes) {
    int rec = 1;
    int ierr = 0;
    std::int32_t buf[300] = {};
    FFILE(5, 1, rec, buf, -1, ierr);
    EXPECT_EQ(ierr, -995);
    FFILE(0, 1, rec, buf, 1, ierr);
    EXPECT_EQ(ierr, -991);
    FFILE(5, 4, rec, buf, 1, ierr);
    EXPECT_EQ(ierr, -992);
    rec = 0;
    FFILE(5, 1, rec, buf, 1, ierr);
    EXPECT_EQ(ierr, -993);
    rec = 4;
    FFILE(0, 0, rec, buf, 257, ierr); // advance only: three records
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rec, 7);
    FFILE(0, 0, rec, buf, 0, ierr);
    EXPECT_EQ(rec, 7);
}

// Words over several records: written at once (another unit on the file reads them back right
// after), the last record zero-filled; IREC moves past the records moved, and on a read beyond the
// end of the file it stops at the first record missing, the records before it read.
TEST(RafFfile, WordsOverSeveralRecords) {
    const std::string file = "raf_ffile_run.bin";
    UnitOpen spec;
    spec.file = file;
    spec.status = UnitStatus::Replace;
    spec.access = UnitAccess::Direct;
    spec.form = UnitForm::Unformatted;
    spec.recl_bytes = kRafRecordBytes;
    ASSERT_EQ(unit_open(33, spec), 0);
    spec.status = UnitStatus::Old;
    ASSERT_EQ(unit_open(34, spec), 0);
    std::vector<std::int32_t> w(300);
    for (int i = 0; i < 300; ++i) w[static_cast<std::size_t>(i)] = 7 * i - 1000;
    int rec = 2;
    int ierr = -1;
    FFILE(33, 1, rec, w.data(), 300, ierr); // records 2, 3 and 44 words of 4
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rec, 5);
    EXPECT_EQ(std::filesystem::file_size(file), 4u * kRafRecordBytes);
    std::vector<std::int32_t> r(3 * kRafWordsPerRecord, -5);
    rec = 2;
    FFILE(34, 2, rec, r.data(), 3 * kRafWordsPerRecord, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(rec, 5);
    EXPECT_TRUE(std::equal(w.begin(), w.end(), r.begin()));
    EXPECT_TRUE(std::all_of(r.begin() + 300, r.end(), [](std::int32_t v) { return v == 0; }));
    std::fill(r.begin(), r.end(), -5);
    rec = 3;
    FFILE(34, 2, rec, r.data(), 3 * kRafWordsPerRecord, ierr); // record 5 is not there
    EXPECT_EQ(ierr, -ENODATA);
    EXPECT_EQ(rec, 5);
    EXPECT_EQ(r[0], w[kRafWordsPerRecord]);
    EXPECT_EQ(r[2 * kRafWordsPerRecord], -5);
    EXPECT_EQ(unit_close(34, true), 0);
    EXPECT_EQ(unit_close(33, false), 0);
}

// -- kept values and the run-state reset --

// One run's use of the library: RAFINI, a new file with arrays in two directory blocks, two refused
// reads, the close. Returns the file's bytes with the clock stamps of the header blanked.
std::string one_cycle(const std::string& name_in) {
    RAFINI(kMsgUnit);
    std::filesystem::remove(name_in);
    std::string name = name_in;
    int ierr = 0;
    RAFNEW(21, name, "U", 100, ierr);
    EXPECT_EQ(ierr, 0);
    const std::int32_t iv[3] = {7, 8, 9};
    const double dv[2] = {0.5, -4.0};
    RAFPIN(iv, 3, 5, 21, ierr);
    RAFPDP(dv, 2, 70, 21, ierr);
    float rv[3] = {};
    RAFGRE(rv, 3, 5, 21, ierr);
    EXPECT_EQ(ierr, -1025);
    RAFGRE(rv, 3, 9, 21, ierr);
    EXPECT_EQ(ierr, -1048);
    RAFCLS(21, ierr);
    EXPECT_EQ(ierr, 0);
    std::string b = slurp(name_in);
    b.replace(60, 48, std::string(48, '.')); // creation, last-write and last-read stamps
    return b;
}

std::string without_clock(const std::string& text) {
    return std::regex_replace(text, std::regex("[0-9]{2}-[0-9]{2}-[0-9]{2} +[0-9]+:[0-9]{2}:[0-9]{2}"),
                              "<clock>");
}

TEST_F(Raf, TwoRunsWithAResetBetweenBehaveAlike) {
    const std::string first = one_cycle(path("one.raf"));
    const std::string said_first = messages();
    reset_run_state(); // what CTLDEF does before its RAFINI
    const std::string second = one_cycle(path("two.raf"));
    const std::string said_second = messages().substr(said_first.size());
    EXPECT_EQ(first.size(), 8u * 512u); // header 2 records, directory 4, one record per array
    EXPECT_EQ(first, second);
    EXPECT_NE(said_first.find("Array type mismatch"), std::string::npos);
    EXPECT_EQ(without_clock(said_first), without_clock(said_second));
}

// A reset at the start of a run leaves the files that are still open alone: their headers and
// cached directory blocks stay, and RAFCLS (or RAFCLA at the program's exit) writes them back, also
// after the RAFINI that follows the reset has zeroed the write counter.
TEST_F(Raf, FilesOpenAcrossAResetLoseNothing) {
    for (const bool rafini : {false, true}) {
        SCOPED_TRACE(rafini ? "reset, then RAFINI" : "reset alone");
        const std::string file = create(22, 100, rafini ? "open2.raf" : "open1.raf");
        const std::int32_t v[3] = {11, -12, 13};
        int ierr = 0;
        RAFPIN(v, 3, 66, 22, ierr); // directory block 2, still only in the cache
        ASSERT_EQ(ierr, 0);
        reset_run_state();
        if (rafini) RAFINI(kMsgUnit);
        EXPECT_TRUE(unit_inquire(22).opened);
        std::int32_t w[3] = {};
        RAFGIN(w, 3, 66, 22, ierr); // the open file is still known
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(w[1], -12);
        close(22);
        EXPECT_EQ(entry(slurp(file), 66), (std::vector<std::int32_t>{7, 1, 3, 3}));
        ASSERT_EQ(reopen(22, file), 0);
        std::fill(w, w + 3, 0);
        RAFGIN(w, 3, 66, 22, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(w[2], 13);
        close(22);
        RAFINI(kMsgUnit);
    }
}

// What a reset does clear: the message units, until the next RAFINI sets them.
TEST_F(Raf, AResetSilencesMessagesUntilRafini) {
    create(23, 10);
    reset_run_state();
    std::int32_t w[1] = {};
    int ierr = 0;
    RAFGIN(w, 1, 3, 23, ierr);
    EXPECT_EQ(ierr, -1048);
    EXPECT_EQ(messages(), "");
    RAFINI(kMsgUnit);
    RAFGIN(w, 1, 3, 23, ierr);
    EXPECT_EQ(ierr, -1048);
    EXPECT_NE(messages().find("Attempt to read a non-allocated array"), std::string::npos);
}

} // namespace
} // namespace zerin
