// The exchange array: parameter file, set-up exchange with the dump question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/control_blocks.hpp"
#include "common/files.hpp"
#include "loads/wind/control/controller_exchange.hpp"
#include "support/console.hpp"
#include "support/listing.hpp"
#include "loads/wind/wind_test_support.hpp"

namespace zerin {
namespace {

// Checks the reading of a parameter file, the set-up exchange and the dump file it can write.
// CTR_3011 turns the file into index and value pairs, which CTR_3010 takes into the float array
// that exchange_array() returns. That array is shared and keeps its contents between calls, so
// cells that matter are set just before the set-up. Cell n is swap[n - 1].
constexpr int kUnit = 44;

using testing::Screen;

// Reads TEXT as a parameter file.
int read_params(const std::string& text, int& npar, int* idx, double* val, std::vector<std::string>& trace) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // OPNSEQ opens the file. idx and val need room for the 10 entries announced to CTR_3011.
    std::ofstream("swap_par.txt") << text;
    int e = 0;
    OPNSEQ("swap_par.txt", kUnit, 1, e);
    EXPECT_EQ(e, 0);
    trace = testing::capture_unit(testing::Listing::LPU,
                                  [&] { CTR_3011(npar, idx, val, 10, kUnit, testing::Listing::LPU, e); });
    // Releases the unit so that the next call can open it again.
    unit_close(kUnit);
    return e;
}

TEST(Exchange, ParameterFileAndSetUp) {
    int npar = 0, idx[10];
    double val[10];
    std::vector<std::string> trace;
    // Only the pair 3 0.05 counts; the 7 after the empty line does not add to npar.
    EXPECT_EQ(read_params("3 0.05\n\n7\n", npar, idx, val, trace), 0);
    // Stops the test here, since idx[0] and val[0] have no set value when nothing was read.
    ASSERT_EQ(npar, 1);
    EXPECT_EQ(idx[0], 3);
    float* swap = exchange_array();
    // Cell 500 lies inside the logging area and cell 121 just below its start, so the first must
    // be cleared and the second kept.
    swap[499] = 7.0f;
    swap[120] = 6.0f;
    std::ofstream("answers.txt") << "Y\n";
    Screen scr;
    double out[1] = {};
    std::string msg(256, ' ');
    int e = 0;
    {
        testing::Console con("answers.txt", "console_screen.txt");
        CTR_3010(npar, idx, val, 0, nullptr, out, "in.txt", msg, "a;b;c", testing::Listing::LPU, e);
    }
    EXPECT_EQ(e, 0);
    // The interval has passed through the float array, so it is 0.05 rounded to float and not the
    // double 0.05.
    EXPECT_EQ(out[0], static_cast<double>(0.05f)); // the communication interval
    EXPECT_EQ(swap[499], 0.0f);                    // logging area 122 .. 1000 cleared
    EXPECT_EQ(swap[120], 6.0f);
    EXPECT_EQ(swap[49], 6.0f);                                   // length of the input-file name
    EXPECT_FALSE(scr.l.has("Give File containing dump param.")); // an upper-case Y leaves the dump off
    EXPECT_TRUE(scr.l.has("Dump SWAP Data?              /n/    :  "));
}

TEST(Exchange, WordAsValueIsAnError) {
    int npar = 0, idx[10];
    double val[10];
    std::vector<std::string> trace;
    EXPECT_EQ(read_params("3 FAST\n", npar, idx, val, trace), -1);
    EXPECT_TRUE(testing::contains(trace, "*** ERROR IN CTR_3011 ***"));
    EXPECT_TRUE(testing::contains(trace, "*** Illegal Parameter 1 :"));
    EXPECT_TRUE(testing::contains(trace, "*** Illegal Parameter 2 :FAST"));
}

TEST(Exchange, DumpAllUpToTwoHundredAndEndOfInput) {
    // A negative number asks for all cells up to its size; 500 is cut to 200.
    std::ofstream("dump_par.txt") << "-500\n";
    Screen scr;
    float* swap = exchange_array();
    swap[62] = -4.0f; // a logging area starting below 1 is cleared from the first entry
    swap[0] = 9.0f;
    int e = testing::exchange_setup("y\ndump_par.txt\n", "a;", testing::Listing::LPU);
    unit_close(40);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(swap[0], 0.0f);
    std::ifstream in("swap.dump");
    std::string l1, l2, l3, heads, idxs;
    std::getline(in, l1);
    std::getline(in, l2);
    std::getline(in, l3);
    std::getline(in, heads);
    std::getline(in, idxs);
    EXPECT_EQ(l2, "#    ----- Contents of avrSWAP After  Call to DISCON                       ");
    // One column of 13 characters for each of the 200 cells.
    EXPECT_EQ(heads.size(), 200u * 13);
    EXPECT_EQ(heads.substr(0, 13), "#   Swap(  1)");
    EXPECT_EQ(idxs.substr(idxs.size() - 13), "          200");
    EXPECT_TRUE(scr.l.has(" Dump all all param up to cell:   200"));
    // end of input at the question: no dump, no loop
    e = testing::exchange_setup("", "a;", testing::Listing::LPU);
    EXPECT_EQ(e, 0);
}

TEST(Exchange, LongDumpListIsCutToTwoHundred) {
    // The first number is the length of the list, and the cell numbers follow it.
    std::string list = "300";
    for (int i = 1; i <= 300; ++i) list += " " + std::to_string(i);
    std::ofstream("dump_long.txt") << list << "\n";
    Screen scr;
    const int e = testing::exchange_setup("y\ndump_long.txt\n", "a;", testing::Listing::LPU);
    unit_close(40);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(scr.l.has(" *** WARNING: dump list cut to   200 entries"));
    std::ifstream in("swap.dump");
    std::string l;
    // The fifth line is the row of cell numbers, so its length shows how many columns were kept.
    for (int k = 0; k < 5; ++k) std::getline(in, l);
    EXPECT_EQ(l.size(), 200u * 13);
}

} // namespace
} // namespace zerin
