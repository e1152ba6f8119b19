// Numbered units: sequential text, direct-access records, scratch files, inquiry, fort.N.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/units.hpp"

namespace zerin {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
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
    const std::int32_t a[2] = {7, -1};
    EXPECT_EQ(unit_write_rec(23, 3, a, sizeof a), 0); // records 1 and 2 come into being as zeros
    EXPECT_EQ(unit_record_count(23), 3);
    std::int32_t b[4] = {9, 9, 9, 9};
    EXPECT_EQ(unit_read_rec(23, 3, b, sizeof b), 0);
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(b[1], -1);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(unit_read_rec(23, 1, b, 4), 0);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(unit_read_rec(23, 4, b, 4), -1);                // beyond the end
    EXPECT_NE(unit_write_rec(23, 1, b, 20), 0);               // longer than a record
    EXPECT_NE(unit_write_rec(23, 0, b, 4), 0);                // record numbers start at 1
    unit_close(23, false);
    EXPECT_FALSE(std::filesystem::exists("units_direct.bin")); // closed with delete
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

TEST(Units, NeverOpenedUnitWritesFortN) {
    std::filesystem::remove("fort.47");
    unit_write(47, "hello");
    unit_close(47, true);
    EXPECT_EQ(slurp("fort.47"), "hello\n");
    std::filesystem::remove("fort.47");
}

TEST(Units, IllegalUnitsAreHarmless) {
    EXPECT_EQ(unit_write(-3, "dropped"), 0);
    UnitOpen spec;
    spec.file = "x";
    EXPECT_NE(unit_open(100, spec), 0);
    EXPECT_NE(unit_open(0, spec), 0);
    EXPECT_FALSE(unit_inquire(100).opened);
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

} // namespace
} // namespace zerin
