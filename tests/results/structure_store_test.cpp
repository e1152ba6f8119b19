// The structure store: the run history line, the load-specification history and its capacity,
// the names of the global results, the structure data of a new run only, and the failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "results/raf_fixture.hpp"
#include "results/structure_store.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// These tests check what storing the structure data leaves in memory and on the results file. The
// first ones call the line, history and name routines on plain arrays; the later ones run STOSTR
// and INIFIN on work arrays booked by the StructureStore fixture. That fixture sets small limits,
// so a history is full after a few rows, and a test changes a control value or an array entry
// around its store() calls. Failures are judged by the returned code and by the captured messages.
// Date and time are passed as one character code per 32-bit word, which codes() produces.
std::vector<std::int32_t> codes(const char* s) {
    std::vector<std::int32_t> v;
    for (const char* p = s; *p != '\0'; ++p) v.push_back(*p);
    return v;
}

TEST(RunHistoryLine, FieldsOfTheLine) {
    // Only hours and minutes reach the line: the 59 seconds are cut and must not round 14:03 up.
    const auto date = codes("24-05-17"), time = codes("14:03:59");
    struct Case {
        int run;
        float cpu;
        const char* start;
    };
    const Case cases[] = {
        {0, 3725.0f, " 024-05-1714:03001:02:05"},    // 1 h 2 min 5 s
        {3, 59.6f, " 324-05-1714:03000:00:60"},      // the seconds round after the minutes are truncated
        {12, 360000.0f, "1224-05-1714:03100:00:00"}, // 100 hours: the field widens past 3 digits
    };
    for (const Case& c : cases) {
        // The fixed columns are run number 2, date 8, time 5 and CPU time 9, together 24, so the
        // run text starts at offset 24.
        const std::string line = run_history_line(c.run, date.data(), time.data(), c.cpu, "first run");
        EXPECT_EQ(line.size(), 76u);
        EXPECT_EQ(line.substr(0, 24), c.start);
        EXPECT_EQ(line.substr(24, 9), "first run");
    }
}

TEST(LoadSpecHistory, RowsContinueAtTheFirstFreeRow) {
    const int mxldpr = 5, mxlspc = 6;
    std::vector<std::int32_t> mlspec(mxldpr * mxlspc, 0);
    // The fill of -1 tells words that were written as zero from words that were never touched.
    std::vector<double> tlspec(mxldpr * mxlspc, -1.0);
    for (int r = 0; r < 3; ++r) mlspec[mxldpr * r] = 9; // rows 1-3 in use
    const std::int32_t mloadi[4] = {11, 12, 21, 22};
    const double mloadr[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int ierr = 0;
    Add_LoadSpec(2, 2, mloadi, mloadr, mxldpr, mxlspc, mlspec.data(), tlspec.data(), ierr);
    EXPECT_EQ(ierr, 0);
    // Row 4 starts at offset 5 x 3 = 15 and row 5 ends before offset 25. A row holds the run
    // number, then the two integers of its load, then zeros.
    EXPECT_EQ(std::vector<std::int32_t>(mlspec.begin() + 15, mlspec.begin() + 25),
              (std::vector<std::int32_t>{2, 11, 12, 0, 0, 2, 21, 22, 0, 0}));
    // Each load brings five reals but only the first four are kept; the fifth word of the row
    // becomes 0, so 5 and 10 do not appear.
    EXPECT_EQ(std::vector<double>(tlspec.begin() + 15, tlspec.begin() + 25),
              (std::vector<double>{1, 2, 3, 4, 0, 6, 7, 8, 9, 0}));
    EXPECT_EQ(tlspec[25], -1.0); // row 6 untouched
    // no loads: nothing written
    Add_LoadSpec(3, 0, mloadi, mloadr, mxldpr, mxlspc, mlspec.data(), tlspec.data(), ierr);
    // Offset 25 is the run number of row 6; a row written for run 3 would show 3 here.
    EXPECT_EQ(mlspec[25], 0);
    EXPECT_EQ(ierr, 0);
}

TEST(LoadSpecHistory, AFullHistoryFailsWithoutWriting) {
    // rows 1-5 of 6 in use, two loads: the second row would lie beyond the array
    const int mxldpr = 5, mxlspc = 6;
    // One spare row follows the six, so a write past the limit would land in owned memory and show
    // up at offset 30.
    std::vector<std::int32_t> mlspec(mxldpr * mxlspc + 5, 0);
    std::vector<double> tlspec(mxldpr * mxlspc + 5, 0.0);
    for (int r = 0; r < 5; ++r) mlspec[mxldpr * r] = 1;
    const std::int32_t mloadi[4] = {1, 1, 2, 2};
    const double mloadr[10] = {};
    int ierr = 0;
    Add_LoadSpec(1, 2, mloadi, mloadr, mxldpr, mxlspc, mlspec.data(), tlspec.data(), ierr);
    EXPECT_EQ(ierr, -48);
    // Row 6 was free, yet it stays empty: 5 + 2 = 7 rows exceed 6, and the call must refuse both
    // loads rather than store the first.
    EXPECT_EQ(mlspec[25], 0);
    EXPECT_EQ(mlspec[30], 0);
}

// The name of slot S in a table of 40-word rows.
std::string slot(const std::vector<std::int32_t>& t, int s) {
    std::string n;
    // Slots count from 1, so slot 21 starts at word 40 x 20 = 800. A name ends at its first zero
    // word or after 40 characters.
    for (int k = 0; k < 40 && t[40 * (s - 1) + k] != 0; ++k) n += static_cast<char>(t[40 * (s - 1) + k]);
    return n;
}

TEST(GlobalResultNames, SlotsByTheBuoyancyAndIceSwitches) {
    struct Case {
        int icob, iice, slot;
        const char* name;
    };
    // The buoyancy names fill slots 21 to 30. The three ice names follow them at 31, or move up to
    // 21 when buoyancy is off; the applied loads stay at 34 in either case.
    const Case cases[] = {
        {0, 0, 1, "Current Load Level"},
        {0, 0, 13, "Time"},
        {0, 0, 21, ""},
        {0, 0, 33, ""},
        {0, 0, 37, "TLC Original"},
        {0, 1, 21, "Total Ice Force, X-Comp."},
        {0, 1, 23, "Total Ice Force, Z-Comp."},
        {0, 1, 24, ""},
        {0, 1, 31, ""},
        {1, 1, 21, "Total Buoyancy Force"},
        {1, 1, 30, "Center of Gravity , Z-coord:"},
        {1, 1, 31, "Total Ice Force, X-Comp."},
        {1, 0, 31, ""},
        {0, 0, 34, "X-Applied Load"},
    };
    for (const Case& c : cases) {
        // With the table preset to -1, an empty name proves that the slot was cleared, since an
        // untouched one would read as 40 characters.
        std::vector<std::int32_t> t(40 * 37, -1);
        int ierr = 0;
        STGRES(t.data(), 37, c.icob, c.iice, 17, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(slot(t, c.slot), c.name) << c.icob << c.iice << " slot " << c.slot;
    }
}

TEST(GlobalResultNames, TwentySlotsOrTooMany) {
    std::vector<std::int32_t> t(40 * 38, -1);
    int ierr = 0;
    STGRES(t.data(), 20, 0, 0, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(slot(t, 20), "Impact Energy");
    // Word 800 opens slot 21: a table of 20 slots is filled to its end and not beyond.
    EXPECT_EQ(t[40 * 20], -1);
    testing::Listing out(17);
    std::vector<std::int32_t> u(40 * 38, -1);
    // 37 slots are accepted above, 38 are refused before the first word is written.
    STGRES(u.data(), 38, 0, 0, 17, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(u[0], -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "", " * ERROR   IN ROUTINE STGRES *"}));
}

// Holds the arguments of a STOSTR call. The texts are blank-padded to fixed widths of 72, 256 and
// 76 characters, and hist has room for two runs.
struct StructureStore : testing::RafRun {
    std::string head[4] = {std::string(72, 'h'), std::string(72, ' '), std::string(72, ' '),
                           std::string(72, ' ')};
    std::string files[5] = {std::string(256, 'f'), std::string(256, ' '), std::string(256, ' '),
                            std::string(256, ' '), std::string(256, ' ')};
    std::string hist[2] = {std::string(76, ' '), std::string(76, ' ')};
    const std::vector<std::int32_t> date = codes("24-05-17"), time = codes("14:03:00");

    void SetUp() override {
        testing::RafRun::SetUp();
        SIZCTL = SizCtl{};
        MAXDIM = MaxDim{};
        MAXDIM.MXLDPR = 5;
        MAXDIM.MXLSPC = 4;
        SIZCTL.NNP = 3;
        SIZCTL.NLOADS = 1;
        // The sizes follow from the limits above: 3 nodes x 3 coordinates, 5 words x 4 history
        // rows, and 2 integers and 5 reals for the single load.
        book("TCOORD", 9, "STRU", "RE");
        book("MLSPEC", 20, "CTRL", "IN");
        book("TLSPEC", 20, "CTRL", "RE");
        book("MLOADI", 2, "STRU", "IN");
        book("MLOADR", 5, "STRU", "RE");
        ref<std::int32_t>("MLOADI")(1) = 11; // load 1: combination 11
    }
    void store() {
        // The counts 4, 5 and 2 must match the lengths of head, files and hist.
        STOSTR(IW(), RW(), head, files, hist, 4, 5, 2, "run text", date.data(), time.data(), ierr);
    }
};

TEST_F(StructureStore, NewRunStoresTheStructureAndARestartDoesNot) {
    store();
    ASSERT_EQ(ierr, 0);
    const int rec = record_of("TCOORD", 0); // the record layout is fixed by the first store
    EXPECT_TRUE(stored_reals(rec, 9));
    EXPECT_EQ(GTSTRU(ws.mstru, "NNP", kLpu, ierr), 3);
    EXPECT_EQ(hist[0].substr(0, 15), " 024-05-1714:03");
    EXPECT_EQ(ref<std::int32_t>("MLSPEC")(1), 0);

    // a restart (run 1): the history line and the load specifications, no structure data
    std::filesystem::remove(file + "2");
    int e = 0;
    // The unit moves to a fresh file, so structure data found at rec afterwards could only come
    // from the second store.
    RAFCLS(kRaf, e);
    std::string name = file + "2";
    RAFNEW(kRaf, name, "U", 3000, e);
    SIZCTL.IRESTA = 1;
    SIZCTL.IRSREC = 1;
    store();
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(stored_reals(rec, 9));
    EXPECT_EQ(hist[1].substr(0, 2), " 1");
    // run 0's row (run number 0 in word 1) stays; the restart's row follows it
    EXPECT_EQ(ref<std::int32_t>("MLSPEC")(1), 0);
    EXPECT_EQ(ref<std::int32_t>("MLSPEC")(2), 11);
    // Row 2 starts at word 5 + 1 = 6. Row 1 counts as used although its run number is 0, so a zero
    // first word alone does not mark a free row.
    EXPECT_EQ(ref<std::int32_t>("MLSPEC")(6), 1);
    EXPECT_EQ(ref<std::int32_t>("MLSPEC")(7), 11);
    RAFCLS(kRaf, e);
    std::filesystem::remove(file + "2");
}

TEST_F(StructureStore, RunBeyondTheHistoryFails) {
    SIZCTL.IRSREC = 2; // lines 1 and 2 only
    store();
    EXPECT_EQ(ierr, -48);
    EXPECT_TRUE(out.has("     Assign run history line failed\n     Detected by routine -STOSTR- called at or "
                        "near label    902"));
    EXPECT_EQ(hist[1], std::string(76, ' '));
}

TEST_F(StructureStore, FullLoadHistoryFails) {
    // All four rows are taken, so even one load finds no place.
    for (int r = 1; r <= 4; ++r) ref<std::int32_t>("MLSPEC")(5 * (r - 1) + 1) = 1;
    store();
    EXPECT_EQ(ierr, -48);
    EXPECT_TRUE(out.has("     Assign load spec. parameters failed\n     Detected by routine -STOSTR- called "
                        "at or near label    901"));
}

TEST_F(StructureStore, TextsThatCannotBeWrittenReportBothRoutines) {
    int e = 0;
    // Closing the unit makes the first text write fail; PUTFIX reports it and STOSTR adds its own
    // message.
    RAFCLS(kRaf, e);
    store();
    EXPECT_EQ(ierr, -48);
    EXPECT_TRUE(out.has("     Store subarray CHEAD failed\n     Detected by routine -PUTFIX- called at or "
                        "near label    903"));
    EXPECT_TRUE(out.has("     Store global ident. arrays failed\n     Detected by routine -STOSTR- called at "
                        "or near label    905"));
}

TEST_F(StructureStore, InitialCoordinatesReplaceTheStoredOnes) {
    store();
    ASSERT_EQ(ierr, 0);
    // Only the array in memory changes here; INIFIN has to carry the value to the record laid down
    // by store().
    ref<double>("TCOORD")(1) = 2.5;
    INIFIN(IW(), RW(), kLpu, ierr);
    EXPECT_EQ(ierr, 0);
    const int rec = record_of("TCOORD", 0);
    std::vector<double> v(9);
    int e = 0;
    RAFGDP(v.data(), 9, rec, kRaf, e); // the coordinates keep their doubles on the file
    EXPECT_EQ(e, 0);
    EXPECT_EQ(v[0], 2.5);
    // With the unit closed the same call must fail, and it returns -1 rather than the -48 of
    // STOSTR.
    RAFCLS(kRaf, e);
    INIFIN(IW(), RW(), kLpu, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("\n  *** ERROR IN INIFIN ***\n"));
}

} // namespace
} // namespace zerin
