// Numbered units: sequential text, direct-access records, scratch files, inquiry, stray writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/units.hpp"

namespace zerin {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Opens FILE on unit LUN for direct access with records of RECL bytes.
int open_direct(int lun, const std::string& file, std::int64_t recl, UnitStatus status = UnitStatus::Replace) {
    UnitOpen spec;
    spec.file = file;
    spec.status = status;
    spec.access = UnitAccess::Direct;
    spec.form = UnitForm::Unformatted;
    spec.recl_bytes = recl;
    return unit_open(lun, spec);
}

// Runs BODY in a child process that alone may write no file beyond 1024 bytes (the signal for it
// ignored, so that the write fails with EFBIG) and expects it to end with 0 (else the number of
// the check that failed); then FILE holds 1024 bytes and is removed.
template <class Body> void with_file_limit(const std::string& file, Body body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit lim{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(2);
        units_take_failures();
        ::_exit(body());
    }
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_EQ(std::filesystem::file_size(file), 1024u);
    std::filesystem::remove(file);
}

TEST(Units, SequentialWriteReadBackspaceRewind) {
    UnitOpen spec;
    spec.file = "units_seq.txt   "; // trailing blanks of a fixed-length name are not part of it
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(21, spec), 0);
    EXPECT_EQ(unit_write(21, "first"), 0);
    EXPECT_EQ(unit_write(21, ""), 0);
    EXPECT_EQ(unit_write(21, "third line"), 0);
    ASSERT_EQ(unit_rewind(21), 0);
    std::string line;
    EXPECT_EQ(unit_read(21, line), 0);
    EXPECT_EQ(line, "first");
    EXPECT_EQ(unit_read(21, line), 0);
    EXPECT_EQ(line, "");
    EXPECT_EQ(unit_read(21, line), 0);
    EXPECT_EQ(line, "third line");
    EXPECT_EQ(unit_backspace(21), 0);
    EXPECT_EQ(unit_read(21, line), 0);
    EXPECT_EQ(line, "third line");
    EXPECT_EQ(unit_read(21, line), -1);
    EXPECT_EQ(unit_close(21, true), 0);
    EXPECT_EQ(slurp("units_seq.txt"), "first\n\nthird line\n");
    FileInfo fi = file_inquire("units_seq.txt");
    EXPECT_TRUE(fi.exists);
    EXPECT_FALSE(fi.opened);
}

// Bytes in memory read as a file of those bytes: lines, a last line without its end, CR LF, NUL
// bytes kept, rewind and backspace; an empty buffer is an empty file; nothing is written to it.
TEST(Units, BufferReadsAsAFileOfItsBytes) {
    const std::string bytes = std::string("one\r\ntwo\n\nlast") + '\0' + "x";
    ASSERT_EQ(unit_open_buffer(22, bytes.data(), bytes.size()), 0);
    const std::vector<std::string> want = {"one", "two", "", std::string("last") + '\0' + "x"};
    std::string line;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& w : want) {
            ASSERT_EQ(unit_read(22, line), 0);
            EXPECT_EQ(line, w);
        }
        EXPECT_EQ(unit_read(22, line), -1);
        EXPECT_EQ(unit_rewind(22), 0);
    }
    EXPECT_EQ(unit_read(22, line), 0);
    EXPECT_EQ(unit_read(22, line), 0);
    EXPECT_EQ(unit_backspace(22), 0);
    EXPECT_EQ(unit_read(22, line), 0);
    EXPECT_EQ(line, "two");
    EXPECT_NE(unit_write(22, "refused"), 0);
    EXPECT_TRUE(unit_inquire(22).read_only);
    (void)units_take_failures();                    // the refused write is remembered like any other
    EXPECT_EQ(unit_open_buffer(22, nullptr, 0), 0); // opening again drops the first buffer
    EXPECT_EQ(unit_read(22, line), -1);
    EXPECT_EQ(unit_rewind(22), 0);
    EXPECT_EQ(unit_read(22, line), -1);
    EXPECT_EQ(unit_close(22, false), 0); // no file behind it to keep or delete
}

TEST(Units, OldMissingFileFailsAndNewExistingFileFails) {
    std::filesystem::remove("units_missing.txt");
    UnitOpen spec;
    spec.file = "units_missing.txt";
    spec.status = UnitStatus::Old;
    EXPECT_NE(unit_open(22, spec), 0);
    EXPECT_FALSE(unit_inquire(22).opened);
    spec.status = UnitStatus::New;
    ASSERT_EQ(unit_open(22, spec), 0);
    unit_close(22, true);
    EXPECT_NE(unit_open(22, spec), 0);
    std::filesystem::remove("units_missing.txt");
}

TEST(Units, DirectAccessRecordsAreFixedLengthAndZeroFilled) {
    UnitOpen spec;
    spec.file = "units_direct.bin";
    spec.status = UnitStatus::Replace;
    spec.access = UnitAccess::Direct;
    spec.form = UnitForm::Unformatted;
    spec.recl_bytes = 16;
    ASSERT_EQ(unit_open(23, spec), 0);
    EXPECT_EQ(unit_inquire(23).next_record, 1);
    const std::int32_t a[2] = {7, -1};
    EXPECT_EQ(unit_write_rec(23, 3, a, sizeof a), 0); // records 1 and 2 come into being as zeros
    EXPECT_EQ(unit_record_count(23), 3);
    EXPECT_EQ(unit_inquire(23).next_record, 4); // the record after the last one written
    std::int32_t b[4] = {9, 9, 9, 9};
    EXPECT_EQ(unit_read_rec(23, 3, b, sizeof b), 0);
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(b[1], -1);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(unit_read_rec(23, 1, b, 4), 0);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(unit_inquire(23).next_record, 2); // and after the last one read
    EXPECT_EQ(unit_read_rec(23, 4, b, 4), -1);  // beyond the end
    EXPECT_NE(unit_write_rec(23, 1, b, 20), 0); // longer than a record
    EXPECT_NE(unit_write_rec(23, 0, b, 4), 0);  // record numbers start at 1
    unit_close(23, false);
    EXPECT_FALSE(std::filesystem::exists("units_direct.bin")); // closed with delete
}

// Every record written is in the file at once (its size on disk grows with the write, nothing is
// held back in a buffer), is read back at once, and counts; a record past the end brings the
// records before it into being as zeros.
TEST(Units, DirectRecordsReachTheFileAtOnce) {
    const std::string file = "units_direct_now.bin";
    ASSERT_EQ(open_direct(24, file, 12), 0);
    EXPECT_EQ(unit_record_count(24), 0);
    std::int32_t b[3] = {};
    EXPECT_EQ(unit_read_rec(24, 1, b, 4), -1); // an empty file has no record 1
    for (std::int32_t r = 1; r <= 4; ++r) {
        const std::int32_t w[3] = {r, -r, 10 * r};
        ASSERT_EQ(unit_write_rec(24, r, w, sizeof w), 0);
        EXPECT_EQ(std::filesystem::file_size(file), 12u * static_cast<unsigned>(r));
        EXPECT_EQ(unit_record_count(24), r);
        ASSERT_EQ(unit_read_rec(24, r, b, sizeof b), 0);
        EXPECT_EQ(b[0], r);
        EXPECT_EQ(b[1], -r);
        EXPECT_EQ(b[2], 10 * r);
    }
    // a shorter record over an old one: the rest of the record is zeros, the count stays
    const std::int32_t one = 77;
    ASSERT_EQ(unit_write_rec(24, 2, &one, sizeof one), 0);
    EXPECT_EQ(unit_record_count(24), 4);
    ASSERT_EQ(unit_read_rec(24, 2, b, sizeof b), 0);
    EXPECT_EQ(b[0], 77);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[2], 0);
    // past the end: records 5 and 6 read as zeros, record 8 is beyond the end
    ASSERT_EQ(unit_write_rec(24, 7, &one, sizeof one), 0);
    EXPECT_EQ(unit_record_count(24), 7);
    EXPECT_EQ(std::filesystem::file_size(file), 84u);
    for (int r : {5, 6}) {
        b[0] = b[1] = b[2] = 5;
        ASSERT_EQ(unit_read_rec(24, r, b, sizeof b), 0);
        EXPECT_EQ(b[0] | b[1] | b[2], 0);
    }
    EXPECT_EQ(unit_read_rec(24, 8, b, 4), -1);
    EXPECT_EQ(unit_inquire(24).next_record, 7); // after the last record read: a failed read moves nothing
    EXPECT_EQ(unit_close(24, true), 0);

    // opened again, the records are those written; a second unit on the same file sees the
    // records the first one adds
    ASSERT_EQ(open_direct(24, file, 12, UnitStatus::Old), 0);
    ASSERT_EQ(open_direct(25, file, 12, UnitStatus::Old), 0);
    EXPECT_EQ(unit_record_count(25), 7);
    ASSERT_EQ(unit_read_rec(25, 3, b, sizeof b), 0);
    EXPECT_EQ(b[2], 30);
    const std::int32_t w[3] = {9, 8, 7};
    ASSERT_EQ(unit_write_rec(24, 9, w, sizeof w), 0);
    ASSERT_EQ(unit_read_rec(25, 9, b, sizeof b), 0);
    EXPECT_EQ(b[0], 9);
    EXPECT_EQ(b[2], 7);
    EXPECT_EQ(unit_record_count(25), 9);
    EXPECT_EQ(unit_close(25, true), 0);
    EXPECT_EQ(unit_close(24, false), 0);
}

// A record that the file may not take (here: beyond the largest file the process may write) is a
// write failure with the system's error, remembered for the run's end; the records before it stay.
// In a child process, which alone has the limit.
TEST(Units, DirectRecordBeyondTheFileLimitFails) {
    const std::string file = "units_direct_limit.bin";
    with_file_limit(file, [&] {
        if (open_direct(26, file, 512) != 0) return 3;
        const std::vector<char> rec(512, 'q');
        if (unit_write_rec(26, 1, rec.data(), rec.size()) != 0) return 4;
        if (unit_write_rec(26, 2, rec.data(), rec.size()) != 0) return 5;
        if (unit_write_rec(26, 3, rec.data(), rec.size()) != EFBIG) return 6;
        if (unit_write_rec(26, 1, rec.data(), rec.size()) != EFBIG) return 7; // sticky
        if (unit_record_count(26) != 2) return 8;
        std::vector<char> back(512);
        if (unit_read_rec(26, 2, back.data(), back.size()) != 0 || back != rec) return 9;
        if (unit_close(26, true) != EFBIG) return 10;
        const std::vector<UnitFailure> f = units_take_failures();
        if (f.size() != 1 || f[0].unit != 26 || f[0].error != EFBIG) return 11;
        return 0;
    });
}

// Consecutive records in one call: every record is in the file when the call returns (a second
// unit on the file reads them at once), the last one zero-filled after the caller's bytes; a record
// length other than the chunk goes record by record with the same result; a read running past the
// end of the file reads the records the file holds and says how many.
TEST(Units, ConsecutiveRecordsInOneCall) {
    const std::string file = "units_direct_run.bin";
    ASSERT_EQ(open_direct(27, file, 16), 0);
    ASSERT_EQ(open_direct(28, file, 16, UnitStatus::Old), 0);
    std::vector<std::int32_t> w(10);
    for (int i = 0; i < 10; ++i) w[static_cast<std::size_t>(i)] = 100 + i;
    std::int64_t done = -1;
    // records 2, 3 and 4 (two words of the last), record 1 comes into being as zeros
    ASSERT_EQ(unit_write_recs(27, 2, w.data(), 40, 16, done), 0);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(std::filesystem::file_size(file), 64u);
    EXPECT_EQ(unit_inquire(27).next_record, 5);
    std::vector<std::int32_t> r(16, -9);
    ASSERT_EQ(unit_read_recs(28, 1, r.data(), 64, 16, done), 0); // the other unit, at once
    EXPECT_EQ(done, 4);
    const std::vector<std::int32_t> expect = {0, 0, 0, 0, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 0, 0};
    EXPECT_EQ(r, expect);
    // 12 bytes a record from each of records 3..5 (read on the other unit, which learns the size
    // from the file): record 5 is beyond the end, records 3 and 4 are read
    std::fill(r.begin(), r.end(), -9);
    EXPECT_EQ(unit_read_recs(28, 3, r.data(), 40, 16, done), -1); // chunk 16, 40 bytes: 3 records
    EXPECT_EQ(done, 2);
    EXPECT_EQ(r[0], 104);
    EXPECT_EQ(r[7], 0);
    EXPECT_EQ(r[8], -9); // nothing of the missing record
    EXPECT_EQ(unit_inquire(28).next_record, 5);
    // the chunk shorter than the record: record by record, each zero-filled after its chunk
    ASSERT_EQ(unit_write_recs(28, 5, w.data(), 12, 8, done), 0);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(unit_record_count(27), 6);
    std::int32_t b[4] = {9, 9, 9, 9};
    ASSERT_EQ(unit_read_rec(27, 5, b, sizeof b), 0);
    EXPECT_EQ(b[0], 100);
    EXPECT_EQ(b[1], 101);
    EXPECT_EQ(b[2] | b[3], 0);
    ASSERT_EQ(unit_read_rec(27, 6, b, sizeof b), 0);
    EXPECT_EQ(b[0], 102);
    EXPECT_EQ(b[1] | b[2] | b[3], 0);
    // nothing to move, and the refusals of a single record
    EXPECT_EQ(unit_write_recs(27, 1, w.data(), 0, 16, done), 0);
    EXPECT_EQ(done, 0);
    EXPECT_NE(unit_write_recs(27, 0, w.data(), 40, 16, done), 0);
    EXPECT_NE(unit_write_recs(27, 1, w.data(), 40, 20, done), 0); // chunk longer than a record
    EXPECT_EQ(unit_record_count(27), 6);
    EXPECT_EQ(unit_close(28, true), 0);
    EXPECT_EQ(unit_close(27, false), 0);
}

// A run of records that the file may take only in part: the records before the limit are written
// and counted, the failure is the system's error, sticky and remembered once. In a child process,
// which alone has the limit.
TEST(Units, ConsecutiveRecordsBeyondTheFileLimit) {
    const std::string file = "units_direct_run_limit.bin";
    with_file_limit(file, [&] {
        if (open_direct(29, file, 512) != 0) return 3;
        std::vector<char> run(1700); // three whole records and part of a fourth
        for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<char>('a' + i % 23);
        std::int64_t done = -1;
        if (unit_write_recs(29, 1, run.data(), run.size(), 512, done) != EFBIG) return 4;
        if (done != 2) return 5;
        if (unit_inquire(29).next_record != 3) return 6;
        if (unit_write_recs(29, 1, run.data(), 1024, 512, done) != EFBIG || done != 0) return 7; // sticky
        if (unit_record_count(29) != 2) return 8;
        std::vector<char> back(1024);
        if (unit_read_recs(29, 1, back.data(), back.size(), 512, done) != 0 || done != 2) return 9;
        if (!std::equal(back.begin(), back.end(), run.begin())) return 10;
        if (unit_close(29, true) != EFBIG) return 11;
        const std::vector<UnitFailure> f = units_take_failures();
        if (f.size() != 1 || f[0].unit != 29 || f[0].error != EFBIG) return 12;
        return 0;
    });
}

TEST(Units, ScratchFilesVanishOnClose) {
    UnitOpen spec;
    spec.status = UnitStatus::Scratch;
    ASSERT_EQ(unit_open(99, spec), 0);
    std::string name = unit_inquire(99).file;
    EXPECT_TRUE(unit_inquire(99).scratch);
    EXPECT_TRUE(std::filesystem::exists(name));
    unit_write(99, "x");
    unit_close(99, true);
    EXPECT_FALSE(std::filesystem::exists(name));
}

// A write to a unit that is not open creates no "fort.N": it goes to the screen, and to the listing
// once the listing's unit is open.
TEST(Units, NeverOpenedUnitWritesToTheScreenThenToTheListing) {
    std::filesystem::remove("fort.47");
    std::filesystem::remove("fort.46");
    unit_set_listing(46);
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int fd = ::open("units_screen.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::close(fd);
    EXPECT_EQ(unit_write(47, "to the screen"), 0);
    EXPECT_EQ(unit_write(46, "the listing is not open yet"), 0);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    EXPECT_EQ(slurp("units_screen.txt"), "to the screen\nthe listing is not open yet\n");
    UnitOpen spec;
    spec.file = "units_listing.txt";
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(46, spec), 0);
    EXPECT_EQ(unit_write(47, "to the listing"), 0);
    unit_close(46, true);
    unit_set_listing(0);
    EXPECT_EQ(slurp("units_listing.txt"), "to the listing\n");
    EXPECT_FALSE(std::filesystem::exists("fort.47"));
    EXPECT_FALSE(std::filesystem::exists("fort.46"));
    EXPECT_FALSE(unit_inquire(47).opened);
    std::filesystem::remove("units_screen.txt");
    std::filesystem::remove("units_listing.txt");
}

TEST(Units, IllegalUnitsAreHarmless) {
    EXPECT_EQ(unit_write(-3, "dropped"), 0);
    UnitOpen spec;
    spec.file = "x";
    EXPECT_NE(unit_open(100, spec), 0);
    EXPECT_NE(unit_open(0, spec), 0);
    EXPECT_FALSE(unit_inquire(100).opened);
}

// Writes that cannot reach a file are failures, remembered like a full disk's, never dropped.
struct RefusedWriteCase {
    const char* name;
    int unit;
    bool direct;     // the unit is a direct-access one, opened for reading only
    bool sequential; // the unit is a sequential one, opened for reading only
};

void PrintTo(const RefusedWriteCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedWrite : public ::testing::TestWithParam<RefusedWriteCase> {};

TEST_P(RefusedWrite, IsAnErrorAndLeavesTheFileAsItWas) {
    const RefusedWriteCase& c = GetParam();
    const std::string file = "units_refused.dat";
    {
        std::ofstream out(file, std::ios::binary);
        out << std::string(8, 'k');
    }
    UnitOpen spec;
    spec.file = file;
    spec.status = UnitStatus::Old;
    spec.action = UnitAction::Read;
    if (c.direct) {
        spec.access = UnitAccess::Direct;
        spec.form = UnitForm::Unformatted;
        spec.recl_bytes = 8;
    }
    if (c.direct || c.sequential) {
        ASSERT_EQ(unit_open(c.unit, spec), 0);
    }
    units_take_failures();
    const std::int64_t w = 42;
    const int rc = c.direct ? unit_write_rec(c.unit, 1, &w, sizeof w) : unit_write(c.unit, "lost?");
    EXPECT_EQ(rc, EBADF);
    EXPECT_EQ(c.direct ? unit_write_rec(c.unit, 1, &w, sizeof w) : unit_write(c.unit, "again"), EBADF);
    const std::vector<UnitFailure> f = units_take_failures();
    ASSERT_EQ(f.size(), 1u); // once per unit
    EXPECT_EQ(f[0].unit, c.unit);
    EXPECT_EQ(f[0].error, EBADF);
    if (c.direct || c.sequential) {
        EXPECT_TRUE(unit_inquire(c.unit).read_only);
        unit_close(c.unit);
    }
    EXPECT_EQ(slurp(file), std::string(8, 'k'));
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedWrite,
                         ::testing::Values(RefusedWriteCase{"SequentialReadOnly", 44, false, true},
                                           RefusedWriteCase{"DirectReadOnly", 45, true, false},
                                           RefusedWriteCase{"UnitAbove99", 100, false, false}));

TEST(Units, ReadOnlyOpenNeedsAnExistingFile) {
    std::filesystem::remove("units_absent.txt");
    UnitOpen spec;
    spec.file = "units_absent.txt";
    spec.action = UnitAction::Read; // status unknown would create it for writing
    EXPECT_EQ(unit_open(46, spec), ENOENT);
    EXPECT_FALSE(unit_inquire(46).opened);
    EXPECT_FALSE(std::filesystem::exists("units_absent.txt"));
}

TEST(Units, DirectoryIsNotOpenedInEitherAction) {
    std::filesystem::create_directories("units_dir");
    for (UnitAction a : {UnitAction::ReadWrite, UnitAction::Read}) {
        UnitOpen spec;
        spec.file = "units_dir";
        spec.action = a;
        EXPECT_EQ(unit_open(47, spec), EISDIR);
        EXPECT_FALSE(unit_inquire(47).opened);
    }
    std::filesystem::remove("units_dir");
}

TEST(Units, ReadingANeverOpenedUnitCreatesNoFile) {
    std::filesystem::remove("fort.48");
    std::string line;
    EXPECT_NE(unit_read(48, line), 0);
    EXPECT_FALSE(std::filesystem::exists("fort.48"));
    EXPECT_FALSE(unit_inquire(48).opened);
    {
        std::ofstream out("fort.48");
        out << "data\n";
    }
    EXPECT_EQ(unit_read(48, line), 0); // an existing fort.N is read
    EXPECT_EQ(line, "data");
    unit_close(48);
    std::filesystem::remove("fort.48");
}

// With a standard descriptor closed when the program starts, the first file opened would take its
// number and receive what is written to the screen. In a child process: close descriptor 1, keep
// the standard descriptors, open a file on a unit and write to standard output.
TEST(Units, ClosedStandardDescriptorsAreHeldByTheNullDevice) {
    const std::string file = "units_std.txt";
    {
        std::ofstream out(file);
        out << "input\n";
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(1);
        keep_standard_descriptors();
        UnitOpen spec;
        spec.file = file;
        spec.status = UnitStatus::Old;
        if (unit_open(49, spec) != 0) ::_exit(2);
        if (::write(1, "screen\n", 7) != 7) ::_exit(3); // the null device takes it
        struct stat one {
        }, null{};
        if (::fstat(1, &one) != 0 || ::stat("/dev/null", &null) != 0 || one.st_rdev != null.st_rdev)
            ::_exit(4);
        ::_exit(0);
    }
    int st = 0;
    ASSERT_EQ(::waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_EQ(slurp(file), "input\n");
    std::filesystem::remove(file);
}

TEST(Units, InquireByNameFindsTheUnit) {
    UnitOpen spec;
    spec.file = "units_inq.txt";
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(31, spec), 0);
    FileInfo fi = file_inquire("./units_inq.txt");
    EXPECT_TRUE(fi.exists);
    EXPECT_TRUE(fi.opened);
    EXPECT_EQ(fi.unit, 31);
    EXPECT_EQ(fi.full_name, unit_inquire(31).file);
    unit_close(31, false);
}

// A listing read to its end, written on, and then closed up: what was written after the old end
// moves to a position noted while reading, and the old lines between are gone. Tails shorter and
// longer than the piece the move copies at a time (1 MiB).
TEST(Units, CloseUpMovesTheNewTextToAnEarlierPlace) {
    for (const std::size_t tail_length : {std::size_t{0}, std::size_t{5}, std::size_t{3} << 20}) {
        SCOPED_TRACE(tail_length);
        {
            std::ofstream out("units_cut.txt");
            out << "page 1\npage 2\npage 3\n";
        }
        UnitOpen spec;
        spec.file = "units_cut.txt";
        spec.status = UnitStatus::Old;
        ASSERT_EQ(unit_open(33, spec), 0);
        std::string line;
        ASSERT_EQ(unit_read(33, line), 0);
        const std::int64_t after_first = unit_position(33);
        EXPECT_EQ(after_first, 7);
        while (unit_read(33, line) == 0) {
        }
        const std::int64_t old_end = unit_position(33);
        EXPECT_EQ(old_end, 21);
        const std::string tail(tail_length, 'n');
        if (!tail.empty()) unit_write(33, tail);
        ASSERT_EQ(unit_close_up(33, after_first, old_end), 0);
        unit_write(33, "last");
        unit_close(33, true);
        EXPECT_EQ(slurp("units_cut.txt"), "page 1\n" + (tail.empty() ? "" : tail + "\n") + "last\n");
    }
    // a move forward, or from beyond the end, is refused and changes nothing
    UnitOpen spec;
    spec.file = "units_cut.txt";
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(33, spec), 0);
    unit_write(33, "abc");
    EXPECT_EQ(unit_close_up(33, 3, 1), EINVAL);
    EXPECT_EQ(unit_close_up(33, 0, 99), EINVAL);
    unit_close(33, true);
    EXPECT_EQ(slurp("units_cut.txt"), "abc\n");
    EXPECT_EQ(unit_position(33), -1); // not open
    std::filesystem::remove("units_cut.txt");
}

TEST(Units, AppendKeepsWhatWasThere) {
    {
        std::ofstream out("units_app.txt");
        out << "old\n";
    }
    UnitOpen spec;
    spec.file = "units_app.txt";
    spec.append = true;
    ASSERT_EQ(unit_open(32, spec), 0);
    unit_write(32, "new");
    unit_close(32, true);
    EXPECT_EQ(slurp("units_app.txt"), "old\nnew\n");
    std::filesystem::remove("units_app.txt");
}

// -- BACKSPACE looks back in the file for the start of the line last read --

std::string numbered_line(int i) {
    std::string l = "line " + std::to_string(i);
    l.resize(99, '.');
    return l;
}

std::string numbered_lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += numbered_line(i) + "\n";
    return s;
}

struct BackspaceCase {
    const char* name;
    std::string content;            // the file, byte for byte
    int reads;                      // lines read before backspacing (past the end: -1 statuses)
    int backspaces;                 // BACKSPACE calls
    std::vector<std::string> after; // the lines read next
    bool end = true;                // the end of the file follows them
};

void PrintTo(const BackspaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Backspace : public ::testing::TestWithParam<BackspaceCase> {};

TEST_P(Backspace, ReadsTheLineBeforeAgain) {
    const BackspaceCase& c = GetParam();
    {
        std::ofstream out("units_back.txt", std::ios::binary);
        out << c.content;
    }
    UnitOpen spec;
    spec.file = "units_back.txt";
    spec.status = UnitStatus::Old;
    ASSERT_EQ(unit_open(24, spec), 0);
    std::string line;
    for (int i = 0; i < c.reads; ++i) unit_read(24, line);
    for (int i = 0; i < c.backspaces; ++i) EXPECT_EQ(unit_backspace(24), 0);
    for (const std::string& want : c.after) {
        ASSERT_EQ(unit_read(24, line), 0);
        EXPECT_EQ(line, want);
    }
    if (c.end) {
        EXPECT_EQ(unit_read(24, line), -1);
    }
    unit_close(24, false);
}

const std::string kLong = numbered_lines(3000); // 300,000 bytes: many look-back pieces
const std::string kWide(10000, 'w');            // one line longer than a look-back piece

INSTANTIATE_TEST_SUITE_P(
    Cases, Backspace,
    ::testing::Values(
        BackspaceCase{"AtTheStart", "a\nb\n", 0, 1, {"a", "b"}},
        BackspaceCase{"TwiceAtTheStart", "a\nb\n", 1, 3, {"a", "b"}},
        BackspaceCase{"AfterAPartialRead", "a\nb\nc\nd\n", 2, 1, {"b", "c", "d"}},
        BackspaceCase{"TwoLinesBack", "a\nb\nc\nd\n", 3, 2, {"b", "c", "d"}},
        BackspaceCase{"EmptyLines", "a\n\n\nb\n", 3, 1, {"", "b"}},
        BackspaceCase{"LastLineWithoutLineEnd", "a\nb", 2, 1, {"b"}},
        BackspaceCase{"CarriageReturnLineEnds", "a\r\nb\r\n", 2, 1, {"b"}},
        BackspaceCase{"AfterTheEndOfTheFile", "a\nb\n", 3, 1, {"b"}},
        BackspaceCase{"AfterALongFile", kLong, 3000, 1, {numbered_line(3000)}},
        BackspaceCase{
            "FarBackInALongFile", kLong, 3000, 2500, {numbered_line(501), numbered_line(502)}, false},
        BackspaceCase{"ALineWiderThanALookBack", "a\n" + kWide + "\nb\n", 2, 1, {kWide, "b"}},
        BackspaceCase{"TheFirstLineWiderThanALookBack", kWide + "\nb\n", 1, 1, {kWide, "b"}}));

TEST(Units, BackspaceAfterWritingRereadsTheLastLineWritten) {
    UnitOpen spec;
    spec.file = "units_backw.txt";
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(25, spec), 0);
    unit_write(25, "one");
    unit_write(25, "two");
    EXPECT_EQ(unit_backspace(25), 0);
    std::string line;
    EXPECT_EQ(unit_read(25, line), 0);
    EXPECT_EQ(line, "two");
    EXPECT_EQ(unit_read(25, line), -1);
    unit_close(25, false);
}

// -- write failures: sticky per unit connection, remembered with file and error for the entry --

// How the failure of a unit on a full device shows first.
enum class Shows { AtFlush, AtClose, WhileWriting, DirectRecords };

struct FullCase {
    const char* name;
    Shows shows;
};

void PrintTo(const FullCase& c, std::ostream* os) {
    *os << c.name;
}

class FullDevice : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullDevice, FailureIsStickyAndRemembered) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    units_take_failures(); // start from an empty list
    const FullCase& c = GetParam();
    UnitOpen spec;
    spec.file = "/dev/full";
    if (c.shows == Shows::DirectRecords) {
        spec.access = UnitAccess::Direct;
        spec.form = UnitForm::Unformatted;
        spec.recl_bytes = 512;
    }
    ASSERT_EQ(unit_open(41, spec), 0);
    int first = 0;
    switch (c.shows) {
    case Shows::AtFlush:
        EXPECT_EQ(unit_write(41, "a short line stays in the buffer"), 0);
        first = unit_flush(41);
        break;
    case Shows::AtClose:
        EXPECT_EQ(unit_write(41, "a short line stays in the buffer"), 0);
        break;
    case Shows::WhileWriting: {
        const std::string line(100, 'x');
        for (int i = 0; i < 1000 && first == 0; ++i) first = unit_write(41, line);
        break;
    }
    case Shows::DirectRecords: {
        const std::vector<char> rec(512, 'r');
        for (int r = 1; r <= 100 && first == 0; ++r) first = unit_write_rec(41, r, rec.data(), rec.size());
        break;
    }
    }
    if (c.shows != Shows::AtClose) {
        EXPECT_EQ(first, ENOSPC);
        EXPECT_EQ(unit_write(41, "not tried"), ENOSPC); // sticky: later writes fail at once
    }
    EXPECT_EQ(unit_close(41, true), ENOSPC);
    const std::vector<UnitFailure> f = units_take_failures();
    ASSERT_EQ(f.size(), 1u); // the first failure of the connection only
    EXPECT_EQ(f[0].unit, 41);
    EXPECT_EQ(f[0].file, "/dev/full");
    EXPECT_EQ(f[0].error, ENOSPC);
    EXPECT_TRUE(units_take_failures().empty()); // taken once
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDevice,
                         ::testing::Values(FullCase{"AtFlush", Shows::AtFlush},
                                           FullCase{"AtClose", Shows::AtClose},
                                           FullCase{"WhileWriting", Shows::WhileWriting},
                                           FullCase{"DirectRecords", Shows::DirectRecords}));

TEST(Units, ANewConnectionStartsWithoutTheOldFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    units_take_failures();
    UnitOpen spec;
    spec.file = "/dev/full";
    ASSERT_EQ(unit_open(42, spec), 0);
    unit_write(42, "lost");
    EXPECT_EQ(unit_flush(42), ENOSPC);
    spec.file = "units_after_full.txt";
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(42, spec), 0); // closes the failed connection first
    EXPECT_EQ(unit_write(42, "kept"), 0);
    EXPECT_EQ(unit_close(42, true), 0);
    EXPECT_EQ(slurp("units_after_full.txt"), "kept\n");
    EXPECT_EQ(units_take_failures().size(), 1u); // the failure of the first connection is not forgotten
}

// A unit on the null device drops its lines without the stream: it still behaves as a unit written
// to (reads after writes give an end of file, a backspace and a rewind work), a unit on it opened
// for reading only still refuses every write once, and a device that only looks alike (/dev/full,
// also a character device) still fails.
TEST(Units, NullDeviceTakesEveryLineAndKeepsNone) {
    units_take_failures();
    UnitOpen spec;
    spec.file = "/dev/null";
    ASSERT_EQ(unit_open(46, spec), 0);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(unit_write(46, std::string(100, 'n')), 0);
    std::string line = "x";
    EXPECT_EQ(unit_read(46, line), -1);
    EXPECT_EQ(line, "");
    EXPECT_EQ(unit_write(46, "after a read"), 0);
    EXPECT_EQ(unit_backspace(46), 0);
    EXPECT_EQ(unit_rewind(46), 0);
    EXPECT_EQ(unit_read(46, line), -1);
    EXPECT_EQ(unit_write_open(46, "prompt"), 0);
    EXPECT_EQ(unit_flush(46), 0);
    EXPECT_EQ(unit_close(46, true), 0);
    EXPECT_TRUE(std::filesystem::exists("/dev/null"));
    EXPECT_TRUE(units_take_failures().empty());

    spec.status = UnitStatus::Old;
    spec.action = UnitAction::Read;
    ASSERT_EQ(unit_open(46, spec), 0);
    EXPECT_EQ(unit_write(46, "refused"), EBADF);
    EXPECT_EQ(unit_write(46, "refused again"), EBADF);
    EXPECT_EQ(units_take_failures().size(), 1u);
    unit_close(46);

    if (std::filesystem::exists("/dev/full")) {
        UnitOpen full;
        full.file = "/dev/full";
        ASSERT_EQ(unit_open(46, full), 0);
        for (int i = 0; i < 100; ++i) unit_write(46, std::string(100, 'f'));
        EXPECT_EQ(unit_flush(46), ENOSPC);
        unit_close(46);
        EXPECT_EQ(units_take_failures().size(), 1u);
    }
}

// A line is dropped unread only on a unit open for writing on the null device, or on a unit that is
// not open while such a unit is the listing; asking changes nothing.
TEST(Units, DiscardsOnlyWhatTheNullDeviceDrops) {
    units_take_failures();
    UnitOpen null_spec;
    null_spec.file = "/dev/null";
    ASSERT_EQ(unit_open(46, null_spec), 0);
    UnitOpen file_spec;
    file_spec.file = "units_discards.txt";
    file_spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(47, file_spec), 0);
    UnitOpen read_spec = null_spec;
    read_spec.status = UnitStatus::Old;
    read_spec.action = UnitAction::Read;
    ASSERT_EQ(unit_open(48, read_spec), 0);
    unit_close(49);

    struct Case {
        int lun;
        bool discards;
    };
    const Case cases[] = {{46, true}, {47, false}, {48, false}, {-1, false}, {0, false}, {100, false}};
    for (const Case& c : cases) EXPECT_EQ(unit_discards(c.lun), c.discards) << "unit " << c.lun;
    EXPECT_EQ(unit_discards(49), unit_discards(6)); // not open: its lines go to the screen
    unit_set_listing(46);
    EXPECT_TRUE(unit_discards(49)); // ... or to the listing while it is open
    unit_set_listing(47);
    EXPECT_FALSE(unit_discards(49));
    unit_set_listing(0);
    EXPECT_FALSE(unit_inquire(49).opened);
    EXPECT_TRUE(units_take_failures().empty()); // the read-only unit was asked about, not written
    EXPECT_EQ(unit_write(48, "refused"), EBADF);
    EXPECT_FALSE(unit_discards(48));
    EXPECT_EQ(units_take_failures().size(), 1u);

    if (std::filesystem::exists("/dev/full")) {
        UnitOpen full;
        full.file = "/dev/full";
        ASSERT_EQ(unit_open(50, full), 0);
        EXPECT_FALSE(unit_discards(50));
        unit_close(50);
    }
    for (int lun : {46, 47, 48}) unit_close(lun);
}

TEST(Units, WritesThatSucceedLeaveNoFailure) {
    units_take_failures();
    UnitOpen spec;
    spec.file = "units_fine.txt";
    spec.status = UnitStatus::Replace;
    ASSERT_EQ(unit_open(43, spec), 0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(unit_write(43, std::string(100, 'y')), 0);
    EXPECT_EQ(unit_flush(43), 0);
    EXPECT_EQ(unit_close(43, false), 0);
    EXPECT_TRUE(units_take_failures().empty());
}

} // namespace
} // namespace zerin
