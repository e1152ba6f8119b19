// The Qirel coefficient file of load type 5: the home data file or a name asked on the screen, the
// counts at SIZE and the size formula, the layout of the special data at INIT, and the refused files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loads/sea/load_types.hpp"
#include "loads/sea/qirel_file.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
constexpr int kIn = 61, kQirelFileScreen = 62, kLwave = 66;

// Two blocks, two cylinders of three rows of four values, two boundary pairs.
const char* kFile = "' Qirel coefficients\n"
                    "COEFF 2.5 STRAK\n"
                    "CYL 1\n"
                    "1 2 3 4\n"
                    "5 6 7 8\n"
                    "9 10 11 12\n"
                    "BOUNDARY 0.0 1.0 4.0 2.0\n"
                    "COEFF\n"
                    "CYL 2\n"
                    "13 14 15 16\n"
                    "17 18 19 20\n"
                    "21 22 23 24\n";

// A file, the answers of the prompt and a record of type 5 with room for its special data.
struct Qirel {
    std::string file = "qirel_test_coeff.txt", answers = "qirel_test_answers.txt";
    std::vector<double> rec = std::vector<double>(5000, 0.0);
    std::int32_t loaunt[8] = {kIn, kQirelFileScreen, kLwave, 67, 68, 3, 10, 0};
    int size = 0, ierr = 0;
    Qirel(const std::string& text, const std::string& answer) {
        std::ofstream(file) << text;
        std::ofstream(answers) << answer;
        UnitOpen spec;
        spec.file = answers;
        spec.status = UnitStatus::Old;
        EXPECT_EQ(unit_open(kIn, spec), 0);
        rec[0] = 5.0;
    }
    ~Qirel() {
        unit_close(kIn);
        unit_close(kLwave);
        std::remove(file.c_str());
        std::remove(answers.c_str());
    }
    void send(const char* msg) { LOAI05(rec.data(), msg, size, loaunt, Listing::LPU, ierr); }
    double S(int k) const { return rec[static_cast<std::size_t>(LOASPC(rec.data()) - 2 + k)]; }
};

TEST(QirelFile, SizeAndLayoutFromAnAskedFile) {
    unsetenv("ZERIN_HOME");
    Listing out, screen(kQirelFileScreen, "screen");
    Qirel q(kFile, "qirel_test_coeff.txt\n");
    q.send("SIZE");
    ASSERT_EQ(q.ierr, 0) << out.text();
    EXPECT_TRUE(screen.has(" Give Qirel Coefficients File Name   :  ")) << screen.text();
    // M 3, NB 4, NC 3, ND 2, NA 2, NE 2: 30 M + NB NC ND + 2 int((10 M + 1)/2) + 10 NA + 2 NE + 22
    const int nsize = 90 + 24 + 30 + 20 + 4 + 22;
    EXPECT_TRUE(screen.has("Required special Data space for Wave Load   5:" + std::string(" ") +
                           std::to_string(nsize).insert(0, 6 - std::to_string(nsize).size(), ' ')))
        << screen.text();
    EXPECT_EQ(q.size, nsize + 1); // one word more: the boundary count word ends one past S(1)
    q.send("INIT");
    ASSERT_EQ(q.ierr, 0) << out.text();
    EXPECT_TRUE(screen.has("Special Data generated for Qirel Loading"));
    EXPECT_EQ(q.S(1), nsize);
    EXPECT_EQ(q.S(3), 21);
    EXPECT_EQ(q.S(4), 21 + 24);
    EXPECT_EQ(q.S(5), 45 + 90);
    EXPECT_EQ(q.S(6), 135 + 16);
    EXPECT_EQ(q.S(7), 151 + 16);
    EXPECT_EQ(q.S(8), 167 + 20);
    EXPECT_EQ(q.S(15), 3); // NC
    EXPECT_EQ(q.S(16), 4); // NB
    EXPECT_EQ(q.S(17), 2); // ND
    EXPECT_EQ(q.S(18), 0.1);
    EXPECT_EQ(q.S(19), 2); // NA
    // value c of row r of cylinder k at (r - 1) + NC (c - 1) + NC NB (k - 1) from the table start
    EXPECT_EQ(q.S(21 + 1 + 3 * 2), 7.0);       // row 2, column 3 of cylinder 1
    EXPECT_EQ(q.S(21 + 2 + 3 * 3 + 12), 24.0); // row 3, column 4 of cylinder 2
    EXPECT_EQ(q.S(167), 2.5);                  // first block: factor, STRAK switch
    EXPECT_EQ(q.S(168), 1.0);
    EXPECT_EQ(q.S(177), 1.0); // second block without a factor: 1, switch 0
    EXPECT_EQ(q.S(178), 0.0);
    EXPECT_EQ(q.S(187), 2.0); // boundary pairs
    EXPECT_EQ(q.S(188), 0.0);
    EXPECT_EQ(q.S(191), 2.0);
}

TEST(QirelFile, HomeDataFileNeedsNoPrompt) {
    std::filesystem::create_directories("qirel_home/etc");
    std::ofstream("qirel_home/etc/Kolve.hdb") << "CYL 1\n1 2\n3 4\n";
    setenv("ZERIN_HOME", (std::filesystem::current_path() / "qirel_home").c_str(), 1);
    Listing out, screen(kQirelFileScreen, "screen");
    Qirel q("", "");
    q.send("S");
    unsetenv("ZERIN_HOME");
    std::filesystem::remove_all("qirel_home");
    ASSERT_EQ(q.ierr, 0) << out.text();
    EXPECT_FALSE(screen.has("Give Qirel")) << screen.text();
    // no COEFF line: NA 0
    EXPECT_EQ(q.size, 90 + 4 + 30 + 0 + 0 + 22 + 1);
}

TEST(QirelFile, RefusedFilesAndEndOfAnswers) {
    unsetenv("ZERIN_HOME");
    struct Case {
        const char* text;
        const char* answer;
        std::vector<std::string> lines;
    } const cases[] = {
        // the second cylinder one row short
        {"CYL 1\n1 2\n3 4\nCYL 2\n5 6\n",
         "qirel_test_coeff.txt\n",
         {"  *** ERROR IN LOAI05a ***", "Inconsistent Data ", " Cylinder no    :      2",
          " Line     no    :      5"}},
        // a row with another number of values
        {"CYL 1\n1 2\n3 4 5\n", "qirel_test_coeff.txt\n", {"Inconsistent Data ", " Line     no    :      3"}},
        // a cylinder out of sequence
        {"CYL 2\n1 2\n", "qirel_test_coeff.txt\n", {"Inconsistent Data "}},
        // no name that opens, then the end of the answers
        {"", "no_such_qirel_file.txt\n", {"No Qirel Coefficients File given (end of input)"}},
    };
    for (const Case& c : cases) {
        Listing out, screen(kQirelFileScreen, "screen");
        Qirel q(c.text, c.answer);
        q.send("S");
        EXPECT_LT(q.ierr, 0) << c.text;
        for (const std::string& l : c.lines) EXPECT_TRUE(out.has(l)) << l << "\n" << out.text();
    }
    Listing out, screen(kQirelFileScreen, "screen");
    Qirel q(kFile, "no_such_qirel_file.txt\nqirel_test_coeff.txt\n");
    q.send("S");
    EXPECT_EQ(q.ierr, 0);
    EXPECT_TRUE(screen.has("*** ERROR Opening File:no_such_qirel_file.txt\n      Try once more !"));
    q.send("X");
    EXPECT_TRUE(out.has("Illegal Message        : ")) << out.text();
}

} // namespace
} // namespace zerin::test
