// The weld-line hot-spot file: the sides written, the element rows of shells on weld lines, the
// count of calls, a new file for a new run and appending on a restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "platform/units.hpp"
#include "print/weld_line_file.hpp"
#include "support/model_space.hpp"

namespace zerin {
namespace {

using Lines = std::vector<std::string>;
// The name starts with the run prefix that SetUp stores in ICRPRE; a change of one needs a change
// of the other.
constexpr const char* kFile = "run1_sigWLN.usl";
constexpr int kWeldLineFileUnit = 73;

// Elements: 1 (ID 24) quadrilateral shell on a weld line, 2 (ID 7) beam on a weld line, 3 (ID 9)
// triangular shell on a weld line, 4 (ID 30) quadrilateral shell off the weld lines.
// Node rows: 1-4, 5-6, 7-9, 10-13. Result columns 21, 22, 23 at local node 1 (rows 1 and 7).
struct WeldFile : testing::ModelSpace {
    void SetUp() override {
        // The prefix is stored as one character code per integer and padded with blanks to 256.
        std::vector<int> w(256, ' ');
        for (int i = 0; i < 4; ++i) w[static_cast<std::size_t>(i)] = "run1"[i];
        put("ICRPRE", w);
        seti("NEL", 4);
        seti("nEResShl", 23);
        seti("LPUWeld", kWeldLineFileUnit);
        seti("NWMNPC", 13);
        put("MELEX", std::vector<int>{24, 7, 9, 30});
        put("MELTYP", std::vector<int>{24, 15, 25, 24});
        put("MELRES", std::vector<int>(4, 0));
        put("MNPEX", std::vector<int>(13, 1));
        put("MNPC", std::vector<int>(13, 1));
        // First node row of each element, with a closing entry one past the last row. Element 3
        // runs from row 7 to row 9, because element 4 starts at 10.
        put("MPMNPC", std::vector<int>{1, 5, 7, 10, 14});
        put("MWELDLIN", std::vector<int>(3, 0));
        std::vector<double> telres(13 * 23, 0.0);
        // TELRES is stored column by column with 13 rows each, and row and col count from 1.
        // cell(7, 21) is therefore index 20 * 13 + 6 = 266.
        auto cell = [&](int row, int col) -> double& {
            return telres[static_cast<std::size_t>((col - 1) * 13 + row - 1)];
        };
        // Column 21 feeds the over side, 22 the under side and 23 the mid plane. Cells left at
        // zero are still printed, as 0.00000E+00.
        cell(1, 21) = 123.456;
        cell(1, 22) = -0.5;
        cell(2, 21) = 999.0; // local node 2: never read
        cell(7, 21) = 2.5e6;
        cell(7, 23) = 1.0e-3;
        cell(10, 21) = 77.0; // off the weld lines
        put("TELRES", telres);
        SIZCTL.IRESTA = 0;
    }
    void TearDown() override {
        // The unit is closed before its file is removed, so no later test writes through a unit
        // that is still open.
        unit_close(kWeldLineFileUnit);
        std::remove(kFile);
        std::remove("fort.73");
    }
    // One entry per element: a positive value is the weld line, while 0 or a negative value means
    // the element is on none.
    void weld(std::vector<int> melweld) { put("MELWELD", melweld); }
};

// The side name is padded to 10 characters and ends both the heading and each element row. With no
// rows, the heading and the two label lines remain.
Lines block(const char* side, const char* level, const Lines& rows) {
    Lines l{"", " BeginLabel",
            std::string(" Heading  SigWLN Load Case :   1 Load Level: ") + level + " HotSpot:" + side};
    for (const std::string& r : rows) l.push_back("   ElementLabel" + r + side);
    l.push_back(" EndLabel  ");
    return l;
}

// Only the shells with IDs 24 and 9 have rows: the beam with ID 7 is on a weld line but is no
// shell, and shell 30 is on no weld line.
Lines over(const char* level = "   1.000") {
    return block(" OverSide ", level, {"        24      1.23456E+02", "         9      2.50000E+06"});
}
Lines under() {
    return block(" UnderSide", "   1.000", {"        24     -5.00000E-01", "         9      0.00000E+00"});
}
Lines mid() {
    return block(" MidPlane ", "   1.000", {"        24      0.00000E+00", "         9      1.00000E-03"});
}

Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The flush brings buffered lines to disk, since the file is read through a second stream while
// the unit stays open for further calls. A file that does not exist gives an empty list.
Lines file_lines() {
    unit_flush(kWeldLineFileUnit);
    std::ifstream in(kFile);
    Lines out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST_F(WeldFile, SidesWrittenFollowTheAttributeCount) {
    struct Case {
        int nf2s;
        Lines want;
    } const cases[] = {
        {1, over()},
        {2, join({over(), under()})},
        {0, join({over(), under(), mid()})}, // 0 or less: all three
        {7, join({over(), under(), mid()})}, // above 3: all three
        {-2, join({over(), under(), mid()})},
    };
    weld({1, 1, 2, 0});
    for (const Case& c : cases) {
        // The unit from the previous case must be closed first, so that the next call has to open
        // the file again.
        unit_close(kWeldLineFileUnit);
        // an older file of the same name is replaced by a new run
        std::ofstream(kFile) << "from an earlier run\n";
        // A count of 0 tells WldLin00 that this is the first call of the run, which is what makes
        // it replace the older file.
        seti("iWeldPri", 0);
        seti("nF2S_Att", c.nf2s);
        WldLin00(ws.IW(), ws.RW(), 1, 1.0, kLpu, ierr);
        EXPECT_EQ(ierr, 0) << c.nf2s;
        EXPECT_EQ(file_lines(), c.want) << c.nf2s;
        EXPECT_EQ(geti("iWeldPri"), 1) << c.nf2s;
    }
}

TEST_F(WeldFile, LaterCallsAppendAndCount) {
    weld({1, 1, 2, 0});
    seti("nF2S_Att", 1);
    WldLin00(ws.IW(), ws.RW(), 1, 1.0, kLpu, ierr);
    WldLin00(ws.IW(), ws.RW(), 1, 0.75, kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    // The second call adds a complete block with its own load level instead of starting the file
    // again.
    EXPECT_EQ(file_lines(), join({over(), over("   0.750")}));
    EXPECT_EQ(geti("iWeldPri"), 2);
}

TEST_F(WeldFile, RestartAppendsToTheFileOfTheEarlierRun) {
    weld({1, 1, 2, 0});
    seti("nF2S_Att", 1);
    seti("iWeldPri", 3); // recalled from the earlier run; the unit is not open in this one
    SIZCTL.IRESTA = 1;
    std::ofstream(kFile) << "earlier\n";
    WldLin00(ws.IW(), ws.RW(), 1, 1.0, kLpu, ierr);
    // Reset before the checks, because SIZCTL is global and a failed check must not leave the
    // restart flag set.
    SIZCTL.IRESTA = 0;
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(file_lines(), join({{"earlier"}, over()}));
    // fort.73 is the customary default name for output to unit 73 when no file has been opened for
    // it. Its absence shows that the named file was opened again.
    EXPECT_FALSE(std::filesystem::exists("fort.73"));
    EXPECT_EQ(geti("iWeldPri"), 4);
}

TEST_F(WeldFile, WithoutWeldedElementsNothingIsWritten) {
    struct Case {
        const char* what;
        std::vector<int> melweld;
        bool file;
        Lines want;
        // The count rises with a written heading, even without element rows; it stays at 0 when no
        // element is on a weld line.
        int count;
    } const cases[] = {
        {"no element on a weld line", {0, 0, 0, -1}, false, {}, 0},
        {"only a beam on a weld line: headings only",
         {0, 3, 0, 0},
         true,
         join({block(" OverSide ", "   1.000", {})}),
         1},
    };
    for (const Case& c : cases) {
        weld(c.melweld);
        seti("nF2S_Att", 1);
        seti("iWeldPri", 0);
        WldLin00(ws.IW(), ws.RW(), 1, 1.0, kLpu, ierr);
        EXPECT_EQ(ierr, 0) << c.what;
        EXPECT_EQ(std::filesystem::exists(kFile), c.file) << c.what;
        EXPECT_EQ(file_lines(), c.want) << c.what;
        EXPECT_EQ(geti("iWeldPri"), c.count) << c.what;
        int e = 0;
        // MELWELD is released so that weld() can store it anew for the next case. The file is
        // closed and removed as well, since the next case checks whether it exists.
        ARFREE(ws.IW(), "MELWELD", "NOCLEAN", kLpu, e);
        unit_close(kWeldLineFileUnit);
        std::remove(kFile);
    }
}

TEST_F(WeldFile, MissingArrayIsAnError) {
    weld({1, 1, 2, 0});
    int e = 0;
    ARFREE(ws.IW(), "MWELDLIN", "NOCLEAN", kLpu, e);
    WldLin00(ws.IW(), ws.RW(), 1, 1.0, kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("*** ERROR IN WldLin00 ***"));
    // The missing array is noticed before the file is opened, so a failed call leaves no empty
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(kFile));
}

} // namespace
} // namespace zerin
