// Mixed-item records, identifier search, blank compression and FILENAME records.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/file_names.hpp"
#include "input/mixed_records.hpp"
#include "reader_test_util.hpp"

namespace zerin {
namespace {

using namespace testing_input;

// The trailing slash lets the tests append a bare file name to the folder the build passes in as
// ZERIN_TEST_DATA.
const std::string kData = std::string(ZERIN_TEST_DATA) + "/reader/";

// Every entry starts as -9 or question marks, so a test can tell an entry the reader wrote from
// one it left alone.
struct Mixed {
    std::vector<int> type;
    std::vector<double> value;
    std::vector<std::string> text;
    explicit Mixed(std::size_t n) : type(n, -9), value(n, -9.0), text(n, std::string(20, '?')) {}
};

// Leaves unit 51 connected with messages switched off; each test closes the unit itself.
void start(const std::string& path, const std::string& text) {
    open_text(51, path, text);
    int ierr = 0;
    INIFII(51, -1, ierr);
}

TEST(MixedRecords, OneLineOfItems) {
    start("mix_line.txt", "LOADCASE 3 1.5E2 wind\n*NODES 1 %X\n");
    Mixed m(6);
    int n = 0, ierr = 0;
    RDMIX(n, m.type, m.value, m.text, 51, -1, ierr);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(m.type, (std::vector<int>{3, 1, 2, 3, -9, -9}));
    // A word gets the value 0 and a number gets a blank text, so neither keeps its starting mark.
    EXPECT_EQ(m.value[0], 0.0);
    EXPECT_EQ(m.value[1], 3.0);
    EXPECT_EQ(m.value[2], 150.0);
    EXPECT_EQ(m.text[0], "LOADCASE            ");
    EXPECT_EQ(m.text[1], std::string(20, ' '));
    EXPECT_EQ(m.text[3], "WIND                ");
    // A VTF keyword is a word only for the VTF reader.
    RDMIX(n, m.type, m.value, m.text, 51, -1, ierr);
    // The line is used up although it gave no items, hence the step back before the second reader
    // tries it.
    EXPECT_EQ(n, 0);
    FIIBSP();
    Vtf_RdMix(n, m.type, m.value, m.text, 51, -1, ierr);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(m.text[0].substr(0, 7), "*NODES ");
    EXPECT_EQ(m.type[2], 3);
    RDMIX(n, m.type, m.value, m.text, 51, -1, ierr);
    // The end of the file shows as a count of -1 and is no error: ierr stays 0.
    EXPECT_EQ(n, -1);
    EXPECT_EQ(ierr, 0);
    n = 7;
    RDMIX(n, m.type, m.value, m.text, 0, -1, ierr); // no unit: nothing happens
    EXPECT_EQ(n, 7);
    unit_close(51);
}

// The caller's arrays bound the record: further items are reported, never written.
TEST(MixedRecords, TooManyItemsForTheArrays) {
    start("mix_long.txt", "A 1 2 3 4\nGROUP 1 2 3\n");
    Mixed m(3);
    open_log(52, "mix_long.log");
    int n = 0, ierr = 0;
    RDMIX(n, std::span<int>(m.type).first(2), m.value, m.text, 51, 52, ierr);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(m.type[2], -9);
    n = 2;
    std::string next(16, '?');
    GEN_RDMIX(n, m.type, m.value, m.text, next, 52, ierr);
    EXPECT_EQ(n, 3);
    // Errors add up in ierr: each overflow lowers it by one, from 0 to -1 to -2.
    EXPECT_EQ(ierr, -2);
    EXPECT_EQ(close_log(52, "mix_long.log"),
              "\n  *** ERROR IN RDMIX ***\n   Too many items in line     1 of unit  51: room for    2\n"
              "\n  *** ERROR IN GEN_RDMIX ***\n   Too many items in line     2 of unit  51: room for    3\n");
    unit_close(51);
}

// On entry n is the number of items wanted. With 3, GROUP 1 gives two and the next line brings
// four, so the NEXT line starts another record; its first word comes back in next and its items
// already lie behind the record. With 10, four are too few, so the NEXT line joins the record and
// the file ends at six.
TEST(MixedRecords, RecordOverSeveralLines) {
    start("mix_gen.txt", "GROUP 1\n2 3\nNEXT 5\n");
    Mixed m(8);
    int n = 3, ierr = 0;
    std::string next(16, '?');
    GEN_RDMIX(n, m.type, m.value, m.text, next, -1, ierr);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(next, "NEXT            ");
    EXPECT_EQ(m.value[3], 3.0);
    EXPECT_EQ(m.text[4].substr(0, 5), "NEXT ");

    FIIRWD();
    // Sets the end-of-file count back to zero, so the second read may meet the end of the file
    // without ending the run.
    FIIPRM(0, 13);
    n = 10;
    GEN_RDMIX(n, m.type, m.value, m.text, next, -1, ierr);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(next, std::string(16, ' '));
    EXPECT_EQ(m.value[5], 5.0);
    EXPECT_TRUE(FIIATE());
    EXPECT_EQ(ierr, 0);
    unit_close(51);
}

TEST(MixedRecords, FindLineByIdentifier) {
    // A search that succeeds leaves nchar as it was and the file placed so that the next FIINXL
    // reads the line found. One that fails sets nchar to 0 and stops at the end of the file, with
    // ierr unchanged.
    start("mix_find.txt", "NODE 1\nBEAM 2\nFILENAMES x\nPIPE 3\nGROUP 4\n");
    int nchar = 4, ierr = 0;
    FNDIDN("FILE", nchar, "Forward", -1, ierr);
    EXPECT_EQ(nchar, 4);
    FIINXL();
    EXPECT_EQ(items(), "N:FILENAMES N:X");
    FIINXL();
    FIINXL();
    nchar = 8;
    FNDIDN("BEAM", nchar, "Back", -1, ierr); // from GROUP: the second try reads BEAM
    EXPECT_EQ(nchar, 8);
    FIINXL();
    EXPECT_EQ(items(), "N:BEAM I:2");
    nchar = 8;
    FNDIDN("SPRING", nchar, "Forward", -1, ierr);
    EXPECT_EQ(nchar, 0);
    EXPECT_TRUE(FIIATE());
    EXPECT_EQ(ierr, 0);
    unit_close(51);
}

TEST(MixedRecords, CompressBlanks) {
    // A run of blanks shrinks to one, a leading run too, and the room gained is filled with blanks
    // at the end of the compressed part. The string keeps its length, so C stays in column 10.
    std::string t = "  A   B  C";
    CMPBLK(t, 8);
    EXPECT_EQ(t, " A B     C"); // only the first 8 characters are compressed
    t = "  A   B";
    CMPBLK(t, 7);
    EXPECT_EQ(t, " A B   ");
}

struct WordCase {
    const char* word;
    int type;
    double value;
};

TEST(FileNames, WordTypes) {
    // Type 1 is an unsigned integer, 2 a real, 3 a word, 0 a blank and -1 none of these. A sign
    // makes -3 a real, and so does a size beyond 32 bits, as in 12345678901.
    const WordCase cases[] = {{"12", 1, 12},
                              {"  1.5 ", 2, 1.5},
                              {"-3", 2, -3},
                              {".5", 2, 0.5},
                              {"1E5", 2, 1e5},
                              {"1e-2", 2, 0.01},
                              {"5.", 2, 5},
                              {"1E", 3, 0},
                              {"12-3", 3, 0},
                              {"E5", 3, 0},
                              {".", 3, 0},
                              {"wind.bin", 3, 0},
                              {"1.5D3", 3, 0},
                              {"1.2.3", -1, 0},
                              {"-", -1, 0},
                              {"   ", 0, 0},
                              {"12345678901", 2, 12345678901.0}};
    for (const WordCase& c : cases) {
        int type = -9;
        double v = 0.0;
        WRDTYP(c.word, static_cast<int>(std::string(c.word).size()), type, v);
        EXPECT_EQ(type, c.type) << c.word;
        // Only numbers have a value to compare; the 0 in the other rows is a filler.
        if (c.type == 1 || c.type == 2) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.word;
        }
    }
    std::array<int, 2> type{};
    std::array<double, 2> value{};
    std::array<std::string, 2> text;
    int n = 0;
    // The arrays have room for two words, so "more" is left out, and FILENAME is cut to six
    // characters.
    WRDLST(n, type, value, text, 6, "  FILENAME   7  more", 20);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(text[0], "FILENA");
    EXPECT_EQ(type[1], 1);
    EXPECT_EQ(value[1], 7.0);
}

// Rows of 256 words, one character code per word.
std::vector<std::int32_t> file_table(const std::vector<std::string>& names) {
    // 32 is the code of a blank, so short names are padded and absent ones give a blank row. There
    // is room for three names of up to 256 characters.
    std::vector<std::int32_t> t(3 * 256, 32);
    for (std::size_t r = 0; r < names.size(); ++r)
        for (std::size_t k = 0; k < names[r].size(); ++k)
            t[r * 256 + k] = static_cast<unsigned char>(names[r][k]);
    return t;
}

std::string name_of(const std::vector<std::string>& files, const char* kind, int& ierr) {
    const std::vector<std::int32_t> table = file_table(files);
    std::string name;
    INP_0200(table.data(), 53, kind, name, 54, ierr);
    EXPECT_EQ(name.size(), 256u);
    // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // an empty string.
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

TEST(FileNames, FilenameRecordOfAKind) {
    open_log(54, "inp0200.log");
    int ierr = 0;
    const std::string c = kData + "ctrl.fem", s = kData + "struct.txt", a = kData + "add.fem";
    EXPECT_EQ(name_of({c, s, a}, "Control", ierr), "ctrl_commands.txt");
    EXPECT_EQ(name_of({c, s, a}, "CONTROLLER", ierr), "ctrl_commands.txt");
    // Not in the control file; the structure file does not end in fem; the additional file has it.
    EXPECT_EQ(name_of({c, s, a}, "Wind", ierr), "Grid_Wind.WND");
    EXPECT_EQ(name_of({c, "", kData + "wind12.fem"}, "Wind", ierr), "");
    EXPECT_EQ(name_of({c, s, a}, "Spectrum", ierr), "");
    EXPECT_EQ(ierr, 0);
    // A file that cannot be opened ends the search with an error: the additional file, which has a
    // Wind record, is not used.
    EXPECT_EQ(name_of({c, kData + "missing.fem", a}, "Wind", ierr), "");
    EXPECT_EQ(ierr, -1);
    unit_close(53);
    EXPECT_EQ(close_log(54, "inp0200.log"), "*** ERROR IN INP_0200 ***\n");
}

} // namespace
} // namespace zerin
