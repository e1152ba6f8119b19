// Banners, the input phase's prompts and texts, and the driver's small routines.
#include "../input/store_util.hpp"
#include "common/control_blocks.hpp"
#include "driver/analysis_driver.hpp"
#include "input/banners.hpp"
#include "input/input_phase.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace zerin {
namespace {

// Flushes first, because the file is read back through a second stream while the unit stays
// connected. The path comes from the unit itself, so LUN must still be open.
std::vector<std::string> lines_of_unit(int lun) {
    unit_flush(lun);
    std::ifstream in(unit_inquire(lun).file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Unit LUN connected to a fresh file holding TEXT (for answers) or nothing (for output).
struct UnitFile {
    // The file name carries the process id and the unit number, so test processes running side by
    // side do not share files, while a later UnitFile on the same unit in this process overwrites
    // the earlier file. The temporary stream closes at the end of its statement, so the text is on
    // disk before the unit opens the file as an existing one.
    int lun;
    explicit UnitFile(int u, const std::string& text = "") : lun(u) {
        const std::string name =
            ::testing::TempDir() + "drv_unit" + std::to_string(::getpid()) + "_" + std::to_string(u);
        std::ofstream(name) << text;
        UnitOpen o;
        o.file = name;
        o.status = UnitStatus::Old;
        unit_open(u, o);
    }
    ~UnitFile() { unit_close(lun, false); }
    std::vector<std::string> lines() const { return lines_of_unit(lun); }
};

// One character per word, the form in which HEADIN takes the date and time; they read 24-01-31 and
// 12:34:56.
const std::int32_t kDate[8] = {'2', '4', '-', '0', '1', '-', '3', '1'};
const std::int32_t kTime[8] = {'1', '2', ':', '3', '4', ':', '5', '6'};

// The first argument of HEADIN picks the form: 0 writes the screen banner, 2 the listing banner,
// and 7 leaves the file empty.
TEST(Banners, StandardScreenBannerAndListingBanner) {
    test::Mstru ms;
    UnitFile scr(62);
    HEADIN(0, 62, "10-01-01", "8-5", kDate, kTime, ms.data());
    auto l = scr.lines();
    ASSERT_GE(l.size(), 23u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(l[i], "") << i;
    EXPECT_EQ(l[15], std::string(20, ' ') + "           - Z E R I N -                 ");
    EXPECT_EQ(l[20], std::string(20, ' ') + "  Version 8-5  /  Release 10-01-01");
    UnitFile lis(63);
    HEADIN(2, 63, "10-01-01", "8-5", kDate, kTime, ms.data());
    l = lis.lines();
    EXPECT_EQ(l[0], "1"); // page-feed mark before the picture
    ASSERT_GE(l.size(), 18u);
    for (int r = 4; r < 18; ++r) EXPECT_LE(l[r].size(), 79u) << r; // a blank and up to 78 characters
    EXPECT_EQ(l[10].substr(0, 14), " XXXXXXXXXXXXX");              // the bar across the middle
    EXPECT_NE(std::find(l.begin(), l.end(), std::string(27, ' ') + "24-01-31   12:34:56"), l.end());
    UnitFile none(64);
    HEADIN(7, 64, "10-01-01", "8-5", kDate, kTime, ms.data());
    EXPECT_TRUE(none.lines().empty());
}

// HEADIN writes into MSTRU as well as to the unit, so every case starts from a fresh Mstru and
// sets KIIDPROG before the call.
TEST(Banners, EditionCodesRecordTheirValues) {
    {
        test::Mstru ms; // KIIDPROG 1 with KIIPOS7 1: the kolve values, then the standard banner
        ms.put("KIIDPROG", 1);
        ms.put("KIIPOS7", 1);
        UnitFile scr(62);
        HEADIN(0, 62, "10-01-01", "8-5", kDate, kTime, ms.data());
        EXPECT_EQ(ms.geti("IKOLVE"), 240);
        EXPECT_EQ(ms.geti("ICFORH"), 12);
        EXPECT_EQ(scr.lines()[15], std::string(20, ' ') + "           - Z E R I N -                 ");
    }
    // Code 1 appears here without KIIPOS7 being put, and ICFORH keeps its 3; together with KIIPOS7
    // 1, as above, it became 12.
    for (int code : {1, 4, 5}) {
        test::Mstru ms; // standard banner, ICFORH untouched
        ms.put("KIIDPROG", code);
        ms.put("ICFORH", 3);
        UnitFile scr(62);
        HEADIN(1, 62, "10-01-01", "8-5", kDate, kTime, ms.data());
        EXPECT_EQ(ms.geti("ICFORH"), 3) << code;
    }
    // The three arrays run in parallel: code 2, for example, gives at least 26 rows of 80
    // characters in mode 0, and ICFORH is 12 after the call in mode 1.
    const int codes[3] = {2, 3, 6}, mode1[3] = {12, 12, 6}, rows[3] = {26, 21, 22};
    for (int k = 0; k < 3; ++k) {
        test::Mstru ms;
        ms.put("KIIDPROG", codes[k]);
        UnitFile scr(62);
        HEADIN(0, 62, "10-01-01", "8-5", kDate, kTime, ms.data());
        auto l = scr.lines();
        ASSERT_GE(l.size(), static_cast<std::size_t>(rows[k])) << codes[k];
        for (int r = 0; r < rows[k]; ++r) EXPECT_EQ(l[r].size(), 80u) << codes[k] << " row " << r;
        // The rows were already read into l, so this second banner on the same unit does not
        // disturb the row checks.
        HEADIN(1, 62, "10-01-01", "8-5", kDate, kTime, ms.data());
        EXPECT_EQ(ms.geti("ICFORH"), mode1[k]) << codes[k];
    }
}

// Numbers without a text of their own still give a full-width result: motto 10 is 40 blanks, and
// labels 0 and 12 fall back to the label of program 1.
TEST(Banners, MottoAndProgramLabels) {
    EXPECT_EQ(motto_line(10), std::string(40, ' '));
    EXPECT_EQ(motto_line(21), motto_line(36));
    EXPECT_EQ(motto_line(1), "      D O N 'T      P A N I C           ");
    for (int s = 0; s < 10; ++s) EXPECT_EQ(motto_line(s).size(), 40u) << s;
    EXPECT_EQ(program_label(1), "Z E R I N      ");
    EXPECT_EQ(program_label(6), "T a v l o      ");
    EXPECT_EQ(program_label(0), "Z E R I N      ");
    EXPECT_EQ(program_label(12), "Z E R I N      ");
}

// Values up to 5 give the default 90, 6 to 99 are kept, and larger ones are cut to 99, so 5
// becomes 90 while 6 stays 6.
TEST(Driver, ReadInFractionOfTheOptionWord) {
    const int opt[] = {-7, 0, 3, 5, 6, 95, 99, 100, 150};
    const int want[] = {90, 90, 90, 90, 6, 95, 99, 99, 99};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(read_in_fraction(opt[i]), want[i]) << opt[i];
}

// The bounds count from 1: 2 to 4 clears rw[1] to rw[3]. A first bound above the last is an empty
// range, so 5 to 4 leaves rw[4] at 1.
TEST(Driver, ZerorvClearsTheInclusiveRangeOnly) {
    std::vector<double> rw(6, 1.0);
    ZERORV(nullptr, rw.data(), 2, 4);
    EXPECT_EQ(rw, (std::vector<double>{1, 0, 0, 0, 1, 1}));
    ZERORV(nullptr, rw.data(), 5, 4);
    EXPECT_EQ(rw[4], 1.0);
}

// The first two words give the row length, 256, and the number of rows, 20, which together make
// the 5120 words. Row r starts at word (r - 1) * 256, counted from 0.
TEST(InputPhase, StotxtRowsAndDirectory) {
    std::vector<std::int32_t> ict(5120, 0);
    ict[0] = 256;
    ict[1] = 20;
    std::string title[3] = {"T1", "T2", "T3"}, files[5] = {"a.fem", "b.fem", "", "r.out", "r.raf"};
    int ierr = 0;
    STOTXT(ict.data(), title, files, "8-5", "10-01-01", 0, ierr);
    EXPECT_EQ(ierr, 0);
    // Each directory entry is the last row of its group: the directory in row 1, three title lines
    // up to row 4, five file names up to row 9, the version in row 10 and the release in row 11.
    EXPECT_EQ(std::vector<std::int32_t>(ict.begin() + 3, ict.begin() + 8),
              (std::vector<std::int32_t>{1, 4, 9, 10, 11}));
    EXPECT_EQ(ict[256], 'T'); // row 2, title line 1
    EXPECT_EQ(ict[257], '1');
    EXPECT_EQ(ict[4 * 256], 'a');     // row 5, first file name
    EXPECT_EQ(ict[9 * 256 + 2], '5'); // row 10, version
    ict[1] = 10;                      // too few rows for the release text
    STOTXT(ict.data(), title, files, "8-5", "10-01-01", 0, ierr);
    EXPECT_EQ(ierr, -1);
}

// Connects the answers to unit 65 and the screen to unit 66 for one FILEOP dialogue. The unit
// passed to open() is both input and result: FILEOP may change it, as a skipped file shows by
// returning 0.
struct Prompt {
    UnitFile in, scr;
    explicit Prompt(const std::string& answers) : in(65, answers), scr(66) {}
    int open(int optional, int& unit, int& ierr, std::string& name) {
        FILEOP("   P : ", "fem", "OLD", optional, 65, 66, unit, name, ierr);
        return unit;
    }
};

// FILEOP has three ways to end without a file: unit 0 with no error for a skipped optional file,
// ierr -1 when the tries run out, and a RunAbort exception for a quit word.
TEST(InputPhase, FileopBlankEndOfInputAndQuitWords) {
    std::string name(256, ' ');
    {
        Prompt p("\n"); // blank answer skips an optional file
        int unit = 8, ierr = 0;
        EXPECT_EQ(p.open(1, unit, ierr, name), 0);
        EXPECT_EQ(ierr, 0);
    }
    {
        Prompt p(""); // end of input: blank answers, five failed tries, no loop
        int unit = 7, ierr = 0;
        p.open(0, unit, ierr, name);
        EXPECT_EQ(ierr, -1);
        const auto l = p.scr.lines();
        // The prompt text has three leading blanks and the screen line four, because output lines
        // start with one more blank.
        EXPECT_EQ(std::count(l.begin(), l.end(), std::string("    P : ")), 5); // five prompts, then no more
    }
    // The words differ in case, ending and leading blanks, yet each ends the run. The answer is
    // echoed as typed after one blank, so only its newline is dropped for the comparison.
    for (const char* q : {"  stop here\n", "EXITING\n", "halt\n"}) {
        Prompt p(q);
        int unit = 7, ierr = 0;
        EXPECT_THROW(p.open(0, unit, ierr, name), RunAbort) << q;
        const auto l = p.scr.lines();
        std::string a(q);
        a.pop_back();
        EXPECT_EQ(l.back(), " " + a) << q;
    }
}

// 252 letters plus ".fem" make 256 characters, the length named in the message. The refusal does
// not end the dialogue: the second answer is taken in the same call and opens unit 70.
TEST(InputPhase, FileopRefusesNamesLongerThanTheFileTable) {
    const std::string path = ::testing::TempDir() + "drv_ok" + std::to_string(::getpid());
    std::ofstream(path + ".fem") << "HEAD x\n";
    Prompt p(std::string(252, 'a') + "\n" + path + "\n");
    int unit = 70, ierr = 0;
    std::string name(256, ' ');
    EXPECT_EQ(p.open(0, unit, ierr, name), 70);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(name.substr(0, path.size() + 4), path + ".fem");
    bool refused = false;
    for (const auto& l : p.scr.lines())
        refused = refused || l.find("File name too long      :        256") != std::string::npos;
    EXPECT_TRUE(refused);
    unit_close(70);
    std::remove((path + ".fem").c_str());
}

// Answers that come from a file (a pipe, a redirected deck of answers): a file that cannot be
// opened ends the prompt at once, naming the file; the next answer is left for the next prompt.
TEST(InputPhase, FileopStopsAtAMissingFileWhenNobodyTypes) {
    // An optional file gets no milder treatment: a name that was given but cannot be opened is an
    // error, unlike a blank answer.
    for (int optional : {0, 1}) {
        Prompt p("nosuch_drv_file\nnext_answer\n");
        int unit = 7, ierr = 0;
        std::string name(256, ' ');
        p.open(optional, unit, ierr, name);
        EXPECT_EQ(ierr, -1) << optional;
        const auto l = p.scr.lines();
        EXPECT_EQ(std::count(l.begin(), l.end(), std::string("    P : ")), 1) << optional;
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[l.size() - 3], std::string(21, ' ') + "Error  opening  file    : nosuch_drv_file.fem");
        EXPECT_EQ(l.back(), std::string(21, ' ') + "Standard input is not a terminal: the run stops here.");
        std::string rest;
        // Reads the answer unit directly after FILEOP has returned; the second line must still be
        // waiting there.
        EXPECT_EQ(unit_read(65, rest), 0);
        EXPECT_EQ(rest, "next_answer") << "the next prompt's answer must not be consumed";
    }
}

// At a terminal the user is asked again after a missing file (five tries).
TEST(InputPhase, FileopAsksAgainAtATerminal) {
    // A pseudo-terminal stands in for the user: the test types on the master side while unit 65
    // reads the other side, which makes unit_is_terminal true. Systems that offer none skip the
    // test.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) GTEST_SKIP() << "no pseudo-terminal";
    const std::string path = ::testing::TempDir() + "drv_tty" + std::to_string(::getpid());
    std::ofstream(path + ".fem") << "HEAD x\n";
    UnitOpen o;
    o.file = ::ptsname(master);
    o.status = UnitStatus::Old;
    o.action = UnitAction::Read;
    ASSERT_EQ(unit_open(65, o), 0);
    EXPECT_TRUE(unit_is_terminal(65));
    const std::string typed = "nosuch_drv_file\n" + path + "\n";
    // Both answers are written before FILEOP runs; the terminal holds them until they are read, so
    // no second thread is needed.
    ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    UnitFile scr(66);
    int unit = 70, ierr = 0;
    std::string name(256, ' ');
    FILEOP("   P : ", "fem", "OLD", 0, 65, 66, unit, name, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(unit, 70);
    EXPECT_EQ(name.substr(0, path.size() + 4), path + ".fem");
    const auto l = scr.lines();
    // One prompt for the missing file and one for the name that opens.
    EXPECT_EQ(std::count(l.begin(), l.end(), std::string("    P : ")), 2);
    unit_close(70);
    unit_close(65);
    ::close(master);
    std::remove((path + ".fem").c_str());
}

TEST(InputPhase, FatalLineGoesToTheScreenWhileTheListingIsClosed) {
    test::MainWork W;
    // CTLDEF sets the unit numbers in LUNITS, so it has to run before the test puts its own there.
    test::ctldef_on(W);
    UnitFile in(65, ""), scr(66);
    LUNITS.LTI = 65;
    LUNITS.LTO = 66;
    LUNITS.LPU = 67; // never opened
    std::vector<std::string> ext(kExtensionUnits, "fem"), title(4, std::string(72, ' ')), files(5);
    // One array serves as three index tables of 1000 words each, split by the offsets in the call
    // below.
    std::vector<std::int32_t> idx(3000, 0), icrpre(256, 0);
    std::vector<double> rw(1000, 0.0);
    double surf[20] = {};
    int units[5] = {}, lc = 0, st = 0, last = 0, ierr = 0;
    INPUT({.EXTENS = ext.data(),
           .RELEASE = "10-01-01",
           .VERSION = "8-5",
           .IDATE = kDate,
           .ITIME = kTime,
           .TITLE = title.data(),
           .FILES = files.data(),
           .IUNITS = units,
           .ICRPRE = icrpre.data()},
          {.IDNOCC = idx.data(),
           .IDLAST = idx.data() + 1000,
           .IDFRST = idx.data() + 2000,
           .RW = rw.data(),
           .IRVFST = 1,
           .IRVLST = last,
           .LASTRV = 1000},
          W.mstru, surf, lc, st, 64, ierr);
    // The answer unit is empty, so the first file prompt runs out of tries and INPUT passes the
    // failure on as -1.
    EXPECT_EQ(ierr, -1);
    const auto l = scr.lines();
    EXPECT_EQ(l.back(), "      ------   F A T A L    E R R O R   I N   \"FILEOP  \"  ------");
    // Reporting the error must not have connected the listing unit as a side effect.
    EXPECT_FALSE(unit_inquire(67).opened);
    // LUNITS is shared by all tests in the process, so the usual units are put back. The checks
    // above are EXPECTs, which do not return early and so cannot skip this.
    LUNITS.LTI = 5;
    LUNITS.LTO = 6;
    LUNITS.LPU = 17;
}

} // namespace
} // namespace zerin
