// The golden comparison of the end-to-end cases: round-off beside large values in a row passes on
// any BLAS kernel, a real change of a printed value, an integer or a word fails.
#include "golden_compare.hpp"
#include "run_texts.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using zerin::e2e::compare_text;

struct Case {
    const char* what;
    const char* want;
    const char* got;
    bool same;
};

const Case kCases[] = {
    // Reaction rows seen on two BLAS kernels: the differing values are round-off beside 1e4..1e5.
    {"round-off beside 1e5 (fibre tip collapse)",
     "        1      3.902E-08  3.085E-11 -1.000E+04 -1.874E-08  1.000E+05  7.767E-12\n",
     "        1      3.904E-08 -1.826E-11 -1.000E+04 -1.874E-08  1.000E+05 -7.391E-12\n", true},
    {"round-off beside 1e6 (pipe integration dump)",
     "        1      4.159E-20  0.000E+00  1.000E+05  0.000E+00 -1.000E+06 -3.388E-20\n",
     "        1      1.500E-19  0.000E+00  1.000E+05  0.000E+00 -1.000E+06 -2.711E-20\n", true},
    {"a changed large value", "   1   1.000E+05  2.000E+00\n", "   1   1.001E+05  2.000E+00\n", false},
    {"a changed small value beside a small row", "   1   3.085E-11  1.000E-10\n",
     "   1  -1.826E-11  1.000E-10\n", false},
    {"round-off of the last printed digit of the largest value is not round-off", "   1   1.2345E+05  1.0\n",
     "   1   1.2346E+05  1.0\n", false},
    {"a changed integer", "  12    3   1.000E+05\n", "  12    4   1.000E+05\n", false},
    {"a changed node number", "  Node 1204 displaced\n", "  Node 1205 displaced\n", false},
    {"a changed word", "  PLAST END1   1.000E+05\n", "  PLAST END2   1.000E+05\n", false},
    {"blanks moved inside the text", "  ANALYSIS COMPLETED\n", "  ANALYSIS  COMPLETED\n", false},
    {"a number out of its column", "   1   1.000E+05  2.000E+00\n", "   1    1.000E+05 2.000E+00\n", false},
    {"a field more", "   1   1.000E+05\n", "   1   1.000E+05  0.0\n", false},
    {"numbers printed without a blank between them", "  1.000E+05-1.000E-12\n", "  1.000E+05 3.000E-12\n",
     true},
    {"a signed number at the start of a line", "-1.000E-12  1.000E+05\n", " 2.000E-12  1.000E+05\n", true},
    {"F format: zero of either sign", "   0.000   12.500\n", "  -0.000   12.500\n", true},
    {"asterisks of an overflow are text", "   ********   1.0\n", "   12345678.0   1.0\n", false},
    {"digits inside words are text", "  fort.12 E2E\n", "  fort.13 E2E\n", false},
    {"an integer printed as a real", "   5   1.0E+05\n", "   5.  1.0E+05\n", false},
    // One real a row: the scale is the table's largest value (the adjacent lines holding reals).
    {"single value a row: round-off beside the table's largest", " U1   1.000E+06\n U2   3.000E-12\n",
     " U1   1.000E+06\n U2  -4.000E-12\n", true},
    {"single value a row: a table apart does not lend its scale", " U1   1.000E+06\n\n U2   3.000E-12\n",
     " U1   1.000E+06\n\n U2  -4.000E-12\n", false},
    // A row of round-off alone takes the scale of the table it stands in (a total under reactions).
    {"a row of round-off under the table's largest",
     "        4      0.000E+00  0.000E+00 -1.927E+06\n   TOTAL:      0.000E+00  0.000E+00 -2.328E-10\n",
     "        4      0.000E+00  0.000E+00 -1.927E+06\n   TOTAL:      0.000E+00  0.000E+00  0.000E+00\n", true},
    {"a changed total under the table's largest",
     "        4      0.000E+00  0.000E+00 -1.927E+06\n   TOTAL:      0.000E+00  0.000E+00 -7.740E-02\n",
     "        4      0.000E+00  0.000E+00 -1.927E+06\n   TOTAL:      0.000E+00  0.000E+00 -9.740E-02\n", false},
    {"a row of small values with a table apart", "   1   1.000E+05\n\n   2   3.085E-11  1.000E-10\n",
     "   1   1.000E+05\n\n   2  -1.826E-11  1.000E-10\n", false},
    {"a line missing", " A\n B\n", " A\n", false},
    {"the last line end", " A\n", " A", false},
};

TEST(GoldenCompare, RoundOffPassesAndRealChangesFail) {
    for (const Case& c : kCases) {
        const std::string why = compare_text(c.want, c.got);
        EXPECT_EQ(why.empty(), c.same) << c.what << ": " << why;
    }
}

TEST(GoldenCompare, TokensOfAPrintedRow) {
    using zerin::e2e::LineToken;
    const auto t = zerin::e2e::tokens_of(" 12 1.0E+05-2.5D-03 x7 .5");
    ASSERT_EQ(t.size(), 8u);
    EXPECT_EQ(t[1].kind, LineToken::kInteger);
    EXPECT_EQ(t[3].kind, LineToken::kReal);
    EXPECT_DOUBLE_EQ(t[3].value, 1.0e5);
    EXPECT_EQ(t[4].text, ""); // glued to the number before it: an empty text between
    EXPECT_EQ(t[5].kind, LineToken::kReal);
    EXPECT_DOUBLE_EQ(t[5].value, -2.5e-3);
    EXPECT_EQ(t[6].text, " x7 "); // a digit inside a word stays text
    EXPECT_DOUBLE_EQ(t[7].value, 0.5);
}

} // namespace

namespace {

// Two runs of one input: only the stamps of the database header, clock times, CPU seconds and the
// times of the run history lines may differ.
TEST(SameOutput, OnlyStampsAndClocksMayDiffer) {
    using zerin::e2e::same_output;
    const std::string head = "RADIRA     2   1  20261213  054440";
    EXPECT_EQ(same_output(head + "\x01\x02", "RADIRA     2   1  20261214  101112\x01\x02", "/a", "/b"), "");
    EXPECT_EQ(same_output(" cpu =    0.01 sec at 05:44:40", " cpu =    0.03 sec at 05:44:42", "/a", "/b"),
              "");
    EXPECT_EQ(same_output("file /a/x.raf", "file /b/x.raf", "/a", "/b"), "");
    // the run history line: date, hh:mm and CPU time written without blanks between them
    EXPECT_EQ(same_output("   126-12-1407:30000:00:01 PUSHOVER", "   126-12-1407:31000:00:02 PUSHOVER", "/a", "/b"),
              "");
    EXPECT_NE(same_output("   126-12-1407:30000:00:01 PUSHOVER", "   226-12-1407:31000:00:01 PUSHOVER", "/a", "/b"),
              "");
    EXPECT_NE(same_output(head + "\x01\x02", head + "\x01\x03", "/a", "/b"), "");
    EXPECT_NE(same_output(head, head + " ", "/a", "/b"), "");
}

// A file read back whole, byte for byte, whatever its size and bytes: empty, one byte, line ends
// and zero bytes, several megabytes; a missing file and a device without a size read as nothing.
TEST(Slurp, ReadsEveryByteOfTheFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zerin_slurp_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string large(3 << 20, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) >> 3);
    const std::string texts[] = {"", "x", std::string("a\r\nb\0c\n", 7), large};
    int k = 0;
    for (const std::string& t : texts) {
        const fs::path f = dir / std::to_string(k++);
        std::ofstream(f, std::ios::binary) << t;
        EXPECT_EQ(zerin::e2e::slurp(f), t) << "file of " << t.size() << " bytes";
    }
    EXPECT_EQ(zerin::e2e::slurp(dir / "missing"), "");
    EXPECT_EQ(zerin::e2e::slurp("/dev/null"), "");
    fs::remove_all(dir);
}

} // namespace
