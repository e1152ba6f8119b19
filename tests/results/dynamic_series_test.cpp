// Dynamic-result series: the channel labels, the multi-force element channels, the value of each
// kind of channel, the packs of the ".dyn" file (read back as the extraction mode reads them), the
// flush, the initial-time phase and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/dynamic_results.hpp"
#include "results/dynamic_series.hpp"
#include "support/listing.hpp"
#include "support/record_store_util.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"
#include "workarray/work_checks.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using testing::Listing;

// -- labels --

std::string label_text(const I& row) {
    // Each word of a row holds one character code. Zeros count as blanks and trailing blanks are
    // cut; a row of blanks only gives an empty string, because npos + 1 wraps to 0.
    std::string s;
    for (std::int32_t c : row) s += c == 0 ? ' ' : static_cast<char>(c);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(DynamicSeries, LabelsOfEveryChannelClass) {
    struct Case {
        I descriptor;
        std::string label;
    } const cases[] = {
        {{1, 1, 101, 4, 3}, "Nodal   Displacement  Node        101 Dof  3"},
        {{1, 2, 7, 1, 6}, "Nodal   Velocity      Node          7 Dof  6"},
        {{1, 3, 7, 1, 1}, "Nodal   Acceleration  Node          7 Dof  1"},
        {{1, -1, 7, 1, 2}, "Nodal   LocalDisp     Node          7 Dof  2"},
        {{1, -2, 7, 1, 2}, "Nodal   LocalVelo     Node          7 Dof  2"},
        {{1, -3, 7, 1, 2}, "Nodal   LocalAcc      Node          7 Dof  2"},
        {{1, 4, 12, 1, 3, 15, 2, 5}, "Relative Disp between Node       12 Dof  3 and Node         15 Dof  5"},
        {{2, 1, 40, 1, 2, 4}, "Element Displacement  Elem         40 End  2 Dof  4"},
        {{2, 2, 40, 1, 1, 6, 3}, "Element Force         Elem         40 End  1 Dof  6"},
        {{3, 9}, "Reaction Base Shear"},
        {{3, 6}, "Total   Energy"},
        {{3, 36}, "Blade 3 Lift Mom about HUB"},
        {{3, 45}, "Drag Power Loss"},
        {{4, 1}, "unchanged"}, // another class: the row stays as it was
    };
    // Descriptors differ in length, so they are packed end to end and MP holds their 1-based
    // starts plus a closing one. The first two have five words each, which gives 1, 6, 11.
    I mp{1}, words;
    for (const Case& c : cases) {
        words.insert(words.end(), c.descriptor.begin(), c.descriptor.end());
        mp.push_back(static_cast<std::int32_t>(words.size()) + 1);
    }
    const int n = static_cast<int>(std::size(cases));
    I rows(80 * static_cast<std::size_t>(n), 0);
    // The row of the last case is filled beforehand to show that a class without a label is left
    // alone. That case must therefore stay last in the table.
    const std::string keep = "unchanged";
    std::copy(keep.begin(), keep.end(), rows.end() - 80);
    int ierr = 0;
    DynRes_Labels(n, mp.data(), words.data(), rows.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    for (int c = 0; c < n; ++c)
        EXPECT_EQ(label_text(I(rows.begin() + 80 * c, rows.begin() + 80 * (c + 1))), cases[c].label) << c;
}

// -- multi-force element channels --

struct MultCase {
    const char* what;
    std::vector<double> record; // selector, end, dof code, elements
    // Number of channels there is room for: six descriptor words each, and one start position more
    // than there are channels.
    int booked;
    I descriptors;     // the words appended
    std::string lines; // the listing
};

// The digits of the dof code are the dofs, so code 135 on elements 10 and 12 gives 2 * 3 = 6
// channels, ordered by element and then dof. A descriptor is 2, 2, the external element number,
// its position in MELEX, the end and the dof; element 10 stands second in MELEX.
TEST(DynamicSeries, MultiForceRecordAppendsOneChannelPerElementAndDof) {
    const I melex{5, 10, 11, 12};
    const std::string head = " *** ERROR IN DynRes_Mult02    ***\n"
                             "   Error during read of *Dynres_Element MultForce*  input: \n";
    // A fault keeps the channels appended before it: in the case with element 0, the channel of
    // element 10 remains although the status is -1.
    const MultCase cases[] = {
        {"end 2, code 135, elements 10 and 12",
         {12, 2, 135, 10, 12},
         8,
         {2, 2, 10, 2, 2, 1, 2, 2, 10, 2, 2, 3, 2, 2, 10, 2, 2, 5,
          2, 2, 12, 4, 2, 1, 2, 2, 12, 4, 2, 3, 2, 2, 12, 4, 2, 5},
         ""},
        {"element 0",
         {12, 1, 6, 10, 0},
         8,
         {2, 2, 10, 2, 1, 6},
         head + "   Illegal       ID number :          0\n"},
        {"unknown element", {12, 1, 6, 99}, 8, {}, head + "   Nonexisiting       ID number :         99\n"},
        {"end 3", {12, 3, 1, 10}, 8, {}, head + "   Illegal element End         :          3\n"},
        // more channels than were booked: stops at the booked count, never writes beyond
        {"booked for 4 channels only",
         {12, 1, 123, 10, 12},
         4,
         {2, 2, 10, 2, 1, 1, 2, 2, 10, 2, 1, 2, 2, 2, 10, 2, 1, 3, 2, 2, 12, 4, 1, 1},
         " *** ERROR IN DynRes_Mult02    ***\n   More channels than booked     :          4\n"},
    };
    for (const MultCase& c : cases) {
        Listing out;
        testing::RecordStoreBuilder s;
        s.add("DYNRES_E", c.record);
        const RecordStore store = s.view();
        int ierr = 0;
        RecordCursor cur(store, "DYNRES_E", Listing::LPU, ierr);
        // The routine works on the record the cursor stands on, so the cursor has to be moved to
        // the first record beforehand.
        ASSERT_TRUE(cur.next());
        // one channel already there; a sentinel after the booked words
        const int nw = 6 * c.booked;
        I words(static_cast<std::size_t>(nw) + 1, -7), mp(static_cast<std::size_t>(c.booked) + 2, -7);
        // The first start position must be set by the caller; the routine adds the position after
        // each channel it appends.
        mp[0] = 1;
        int count = 0;
        DynRes_Mult02(cur, words.data(), mp.data(), count, c.booked, nw, melex.data(), 4, Listing::LPU, ierr);
        EXPECT_EQ(ierr, c.lines.empty() ? 0 : -1) << c.what;
        EXPECT_EQ(out.text(), c.lines) << c.what;
        EXPECT_EQ(count, static_cast<int>(c.descriptors.size()) / 6) << c.what;
        EXPECT_EQ(I(words.begin(), words.begin() + static_cast<long>(c.descriptors.size())), c.descriptors)
            << c.what;
        // The loop includes COUNT itself, since the closing position after the last channel has to
        // be right as well.
        for (int k = 0; k <= count; ++k) EXPECT_EQ(mp[static_cast<std::size_t>(k)], 1 + 6 * k) << c.what;
        EXPECT_EQ(words.back(), -7) << c.what;
        EXPECT_EQ(mp.back(), -7) << c.what;
    }
}

// -- the writer on a second work array and its ".dyn" file --

constexpr int kDyn = 70;

// Drives the series writer as a run does. The second work array lies inside the array RWDYNR of
// the main one and has its own MSTRU. Time, flush flag and initial-time switch are read from the
// main MSTRU, while step, record and pack counts are kept in the second. A test calls open first,
// then step and flush, and read_back last, because read_back takes the unit over from the writer.
struct SeriesFile : ::testing::Test {
    Listing out;
    testing::MainWork main{400000};
    static constexpr int kNwDyn = 100000; // doubles of RWDYNR, the second work array
    std::string file;
    int ierr = 0;
    // step data: 2 nodes (12 dofs), one element
    std::vector<double> disp = std::vector<double>(12, 0.0), dynv{0.5, 0.25}, dyna{-1.0, -2.0};
    // Equation number of each dof, from 1, used to find its velocity and acceleration in DYNV and
    // DYNA. Zero means the dof has no equation, and its velocity channel then gives 0.
    I meqn = I(12, 0);
    std::vector<double> ul = std::vector<double>(12, 0.0), tfle = std::vector<double>(12, 0.0);
    I mpevec{1};
    std::vector<double> trot, tnrot;

    // The second work array is booked as doubles but addressed as 32-bit words, so it has 2 *
    // kNwDyn of them. It is looked up by name at each call, so that no pointer is kept across
    // bookings.
    std::int32_t* iwd() {
        return reinterpret_cast<std::int32_t*>(ar_ref<double>(main.IW(), main.RW(), "RWDYNR").data());
    }
    // The structure values of the second work array, not to be confused with main.mstru.
    std::int32_t* own() { return ar_ref<std::int32_t>(iwd(), nullptr, "MSTRU").data(); }
    // The lookup has a status of its own, so that reading a value cannot change the writer's ierr
    // that the tests check.
    int own_int(const char* name) {
        int e = 0;
        return GTSTRU(own(), name, Listing::LPU, e);
    }
    void main_int(const char* name, int v) {
        int e = 0;
        PTSTRU(main.mstru, name, v, Listing::LPU, e);
    }
    void main_real(const char* name, double v) {
        int e = 0;
        PTTSTR(main.mstru, name, v, Listing::LPU, e);
    }
    // The channel work space of DESCRIPTORS with NDRPACK records per pack, and the new file.
    void open(const std::vector<I>& descriptors, int ndrpack) {
        // The file is named after the running test, which keeps tests from sharing one. A leftover
        // from an earlier run is removed because the file is opened as new.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = std::string("series_") + info->name() + ".dyn";
        std::filesystem::remove(file);
        int e = 0;
        // A test may call open several times on the same main work array, so the arrays in it are
        // booked only the first time.
        if (ar_len(main.IW(), "RWDYNR") == 0) {
            int pos = 0;
            ARBOOK(main.IW(), "RWDYNR", pos, kNwDyn, "STRU", "RE", Listing::LPU, e);
            ARBOOK(main.IW(), "MEQN", pos, 12, "STRU", "IN", Listing::LPU, e);
            ARBOOK(main.IW(), "U", pos, 12, "STRU", "RE", Listing::LPU, e);
        }
        // Clears what an earlier open left behind, so that AROPEN starts on an empty array and all
        // counts begin at zero.
        std::fill_n(iwd(), 2 * kNwDyn, 0);
        AROPEN(iwd(), 2 * kNwDyn, dynres_array_names(), 8, kDynResArrays, 0, Listing::LPU, e);
        const int n = static_cast<int>(descriptors.size());
        I mp{1}, words;
        for (const I& d : descriptors) {
            words.insert(words.end(), d.begin(), d.end());
            mp.push_back(static_cast<std::int32_t>(words.size()) + 1);
        }
        book_zeroed(iwd(), "MSTRU", 310, "CTRL", "IN", Listing::LPU, e);
        book_zeroed(iwd(), "MPDYNR", n + 1, "STRU", "IN", Listing::LPU, e);
        book_zeroed(iwd(), "MDYNR", std::max<std::int64_t>(words.size(), 1), "STRU", "IN", Listing::LPU, e);
        book_zeroed(iwd(), "ICDYNR", 80LL * n, "STRU", "IN", Listing::LPU, e);
        // A record is the time followed by one value per channel, all in single precision. One
        // channel and 1000 records per pack make 2 * 1000 = 2000 values.
        book_zeroed(iwd(), "DYNRES", std::int64_t{n + 1} * ndrpack, "POST", "SP", Listing::LPU, e);
        // A failed assertion leaves only this function, not the test that called it.
        ASSERT_EQ(e, 0) << out.text();
        std::copy(mp.begin(), mp.end(), ar_ref<std::int32_t>(iwd(), nullptr, "MPDYNR").data());
        std::copy(words.begin(), words.end(), ar_ref<std::int32_t>(iwd(), nullptr, "MDYNR").data());
        // MSTRU has to be opened as a table of named values before any value can be put into it.
        STROPN(own(), 310, 1, 1, Listing::LPU, e);
        PTSTRU(own(), "nDynRes", n, Listing::LPU, e);
        PTSTRU(own(), "nDRpack", ndrpack, Listing::LPU, e);
        PTSTRU(own(), "nCol", 80, Listing::LPU, e);
        INIRAF("NEW", file, 200, kDyn, Listing::LPU, Listing::LPU, e);
        double* rwd = reinterpret_cast<double*>(iwd());
        // Control and structure data go to the file before the first step, since read_back needs
        // both to find its way to the packs.
        ARSTOR(iwd(), rwd, "**Overwrite control data*", 0, kDyn, Listing::LPU, e);
        ARSTOR(iwd(), rwd, "**Store structure data **", 0, kDyn, Listing::LPU, e);
        ASSERT_EQ(e, 0) << out.text();
        // The writer learns the unit and both switches from the main values, so they are set again
        // at every open.
        main_int("LPUDYN", kDyn);
        main_int("iDRflush", 0);
        main_int("INI_TIME", 0);
    }
    // The unit is closed before the file is removed. The status is not looked at, because some
    // tests have closed the unit already.
    void TearDown() override {
        int e = 0;
        RAFCLS(kDyn, e);
        std::filesystem::remove(file);
    }
    int count() { return GTSTRU(own(), "nDynRes", Listing::LPU, ierr); }
    void step(double time) {
        // The writer takes the time from the main values, so it must be set before the call.
        main_real("Time", time);
        WriDynRes3(count(), iwd(), meqn.data(), disp.data(), dynv.data(), dyna.data(), main.mstru, ul.data(),
                   tfle.data(), mpevec.data(), trot, tnrot, Listing::LPU, ierr);
    }
    void flush() {
        // The same writer call serves for the flush: with the flag set it writes out the
        // part-filled pack and records no new step.
        main_int("iDRflush", 1);
        WriDynRes3(count(), iwd(), meqn.data(), disp.data(), dynv.data(), dyna.data(), main.mstru, ul.data(),
                   tfle.data(), mpevec.data(), trot, tnrot, Listing::LPU, ierr);
        // Without the reset the next step would be taken for another flush.
        main_int("iDRflush", 0);
    }
    // The file read back: the control data and pack P, as the extraction mode reads them.
    struct Back {
        // LOADST counts the packs written, nDRstep the steps recorded, and iDRpack the records
        // waiting in the current pack.
        int loadst = 0, nstep = 0, ipack = 0;
        double time = 0.0;
        std::vector<float> pack;
    };
    Back read_back(int p) {
        int e = 0;
        // The writer's unit is closed first, so that the file is opened again and its contents
        // come from disk.
        RAFCLS(kDyn, e);
        INIRAF("OLD", file, 0, kDyn, Listing::LPU, Listing::LPU, e);
        // A fresh work space ensures that nothing left in the writer's memory can pass for data
        // read from the file.
        testing::WorkSpace back(100000);
        INIDMS(back.IW(), back.n, dynres_array_names(), kDynResArrays, 8, kDyn, Listing::LPU, e);
        ARRECL(back.IW(), back.RW(), "**Recall structure data**", 0, kDyn, Listing::LPU, e);
        ARRECL(back.IW(), back.RW(), "**Recall control data  **", 0, kDyn, Listing::LPU, e);
        Back b;
        // MSTRU is looked up only after the recalls, which bring its contents in from the file.
        std::int32_t* s = ar_ref<std::int32_t>(back.IW(), back.RW(), "MSTRU").data();
        b.loadst = GTSTRU(s, "LOADST", Listing::LPU, e);
        b.nstep = GTSTRU(s, "nDRstep", Listing::LPU, e);
        b.ipack = GTSTRU(s, "iDRpack", Listing::LPU, e);
        b.time = GTTSTR(s, "Time", Listing::LPU, e);
        // Packs count from 1; with P = 0 only the control data are read.
        if (p > 0) {
            int pos = 0;
            ARREC1(back.IW(), back.RW(), "DYNRES", pos, p, kDyn, Listing::LPU, e);
            const Ref1<float> d = ar_ref<float>(back.IW(), back.RW(), "DYNRES");
            // The values are copied out because the work space ends with this function.
            b.pack.assign(d.data(), d.data() + ar_len(back.IW(), "DYNRES"));
        }
        // A function that returns a value cannot use the ASSERT macros, hence EXPECT.
        EXPECT_EQ(e, 0) << out.text();
        return b;
    }
};

// With 1000 records per pack, step 1000 completes pack 1: LOADST goes up by one and iDRpack
// returns to 0, while nDRstep runs on. The marks look just before and at each change.
TEST_F(SeriesFile, PacksAfterEveryThousandStepsAndTheFlush) {
    open({{1, 1, 101, 1, 1}}, 1000);
    struct Mark {
        int after, loadst, ipack;
    } const marks[] = {{999, 0, 999}, {1000, 1, 0}, {1999, 1, 999}, {2000, 2, 0}, {2500, 2, 500}};
    // The step count carries on from mark to mark, so all marks belong to one series of 2500
    // steps.
    int done = 0;
    for (const Mark& m : marks) {
        for (; done < m.after; ++done) {
            disp[0] = done + 1; // the displacement of step s is s
            step(0.5 * (done + 1));
        }
        ASSERT_EQ(ierr, 0) << out.text();
        EXPECT_EQ(own_int("LOADST"), m.loadst) << m.after;
        EXPECT_EQ(own_int("iDRpack"), m.ipack) << m.after;
        EXPECT_EQ(own_int("nDRstep"), m.after) << m.after;
    }
    flush();
    ASSERT_EQ(ierr, 0) << out.text();
    EXPECT_EQ(own_int("LOADST"), 3);
    EXPECT_EQ(own_int("nDRstep"), 2500);
    // pack 3: steps 2001..2500, then 500 records of zeros
    Back b = read_back(3);
    EXPECT_EQ(b.loadst, 3);
    EXPECT_EQ(b.nstep, 2500);
    EXPECT_EQ(b.ipack, 0);
    EXPECT_DOUBLE_EQ(b.time, 1250.0);
    ASSERT_EQ(b.pack.size(), 2000u);
    // Time and value alternate, so record r begins at index 2 * (r - 1). Step 2001 is record 1 of
    // this pack, at time 0.5 * 2001 = 1000.5, and step 2500 is record 500, at index 998.
    EXPECT_EQ(b.pack[0], 1000.5f);
    EXPECT_EQ(b.pack[1], 2001.0f);
    EXPECT_EQ(b.pack[998], 1250.0f);
    EXPECT_EQ(b.pack[999], 2500.0f);
    // The rest must be zero and not steps 1501 to 2000, which held the same places in pack 2.
    for (std::size_t k = 1000; k < 2000; ++k) ASSERT_EQ(b.pack[k], 0.0f) << k;
    b = read_back(1);
    EXPECT_EQ(b.pack[0], 0.5f);
    EXPECT_EQ(b.pack[1], 1.0f);
    EXPECT_EQ(b.pack[1999], 1000.0f);
}

// The pack is empty in two ways here: before any step, and right after the fourth step has filled
// and written it. LOADST must stay at 0 and then at 1.
TEST_F(SeriesFile, FlushOfAnEmptyPackWritesNothing) {
    open({{1, 1, 101, 1, 1}}, 4);
    flush();
    EXPECT_EQ(own_int("LOADST"), 0);
    for (int s = 1; s <= 4; ++s) step(s);
    flush();
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(own_int("LOADST"), 1);
    EXPECT_EQ(read_back(0).loadst, 1);
}

TEST_F(SeriesFile, CloseDownFlushesOnlyASeriesThatRecordedSteps) {
    open({{1, 1, 101, 1, 1}}, 4);
    // no step recorded in this run: the close-down leaves the file alone
    DynRes_Flush(main.IW(), main.RW(), count(), disp.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(own_int("LOADST"), 0);
    // three steps, then the close-down of a run (normal or failed) writes them as pack 1
    for (int s = 1; s <= 3; ++s) {
        disp[0] = 10.0 * s;
        step(s);
    }
    DynRes_Flush(main.IW(), main.RW(), count(), disp.data(), Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    const Back b = read_back(1);
    EXPECT_EQ(b.loadst, 1);
    EXPECT_EQ(b.nstep, 3);
    // Three time and value pairs, then the unused fourth record as zeros.
    EXPECT_EQ(b.pack, (std::vector<float>{1, 10, 2, 20, 3, 30, 0, 0}));
}

TEST_F(SeriesFile, InitialTimePhaseIsNotRecorded) {
    open({{1, 1, 101, 1, 1}}, 4);
    // While the switch is 1 the writer returns without recording, so these two steps leave the
    // count at 0.
    main_int("INI_TIME", 1);
    step(1.0);
    step(2.0);
    EXPECT_EQ(own_int("nDRstep"), 0);
    main_int("INI_TIME", 2);
    // Once the switch is 2, recorded times count from T_INI: main times 2.0 and 2.5 become 0.0 and
    // 0.5 in the pack.
    main_real("T_INI", 2.0);
    step(2.0);
    step(2.5);
    EXPECT_EQ(own_int("nDRstep"), 2);
    flush(); // the flush keeps the main time as it stands: 2.5
    ASSERT_EQ(ierr, 0) << out.text();
    const Back b = read_back(1);
    EXPECT_EQ(b.pack[0], 0.0f);
    EXPECT_EQ(b.pack[2], 0.5f);
    EXPECT_DOUBLE_EQ(b.time, 2.5);
}

TEST_F(SeriesFile, ValueOfEveryKindOfChannel) {
    // node 2 dofs 1..6 = 1..6 (dof 1 has equation 2, dof 2 none); node 1 dof 3 = 10
    for (int j = 0; j < 6; ++j) disp[6 + j] = j + 1;
    disp[2] = 10.0;
    // Dof 1 of node 2 stands at index 6. Equation 2 gives it the second entry of DYNV and DYNA,
    // 0.25 and -2.
    meqn[6] = 2;
    // a local system that turns x into -y: local = T * global, T stored by columns
    tnrot = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0, 1, 0, 0, 0, 0, 1};
    // The same matrices also serve as the numbered systems that element force channels can name. A
    // trailing 2 in the descriptor picks the second one: the end 2 forces start 206, 207, 208, and
    // its first component is the second of them, 207.
    trot = tnrot;
    // Each value tells its own position, so a wrong offset shows directly: 108 is the ninth value
    // of UL, end 2 dof 3.
    for (int j = 0; j < 12; ++j) ul[j] = 100 + j, tfle[j] = 200 + j;
    main_real("ReacBSH", 12.5);
    const std::vector<I> channels{
        {1, 1, 102, 2, 4},            // displacement: 4
        {1, 2, 102, 2, 1},            // velocity of dof 1 (equation 2): 0.25
        {1, 2, 102, 2, 2},            // velocity of a dof without an equation: 0
        {1, 3, 102, 2, 1},            // acceleration: -2
        {1, 4, 101, 1, 3, 102, 2, 6}, // relative: 10 - 6 = 4
        {1, -1, 102, 2, 1},           // local x = global y: 2
        {1, -1, 102, 2, 2},           // local y = -global x: -1
        {1, -1, 102, 2, 5},           // local ry = -global rx: -4
        {2, 1, 40, 1, 2, 3},          // UL(6 + 3): 108
        {2, 2, 40, 1, 1, 6},          // TFLE(1 + 5): 205
        {2, 2, 40, 1, 2, 1, 2},       // end 2 forces in system 2, component 1 = global y: 207
        {3, 9},                       // reaction base shear: 12.5
    };
    const float want[] = {4, 0.25f, 0, -2, 4, 2, -1, -4, 108, 205, 207, 12.5f};
    // With two records per pack a single step leaves the pack open, and its record can be read
    // straight from memory.
    open(channels, 2);
    step(1.0);
    ASSERT_EQ(ierr, 0) << out.text();
    const float* rec = ar_ref<float>(iwd(), nullptr, "DYNRES").data();
    EXPECT_EQ(rec[0], 1.0f);
    for (std::size_t c = 0; c < std::size(want); ++c)
        EXPECT_FLOAT_EQ(rec[c + 1], want[c]) << "channel " << c + 1;
}

// Each message is followed by the error line of the calling routine, so a fault in WriDynRes2 must
// also be passed on by WriDynRes3.
TEST_F(SeriesFile, UnknownTypesStopTheRun) {
    struct Case {
        I descriptor;
        std::string lines;
    } const cases[] = {
        {{3, 46}, "   Illegal Dynamic Result Type       :         46\n"},
        {{5, 1}, "   Illegal Dynamic Result Type       :          5\n"},
        {{1, 7, 101, 1, 1}, "   Illegal Dynamic Result Type       :          7\n"},
        {{1, -4, 101, 1, 1}, ""}, // below -3: the error line only
    };
    for (const Case& c : cases) {
        // A listing of its own for each case keeps the messages of earlier cases out of the
        // comparison.
        Listing lis;
        open({c.descriptor}, 2);
        // The previous case left the status at -1.
        ierr = 0;
        step(1.0);
        EXPECT_EQ(ierr, -1);
        const std::string head = "\n  *** ERROR IN WriDynRes2 ***\n";
        const std::string tail = "\n  *** ERROR IN WriDynRes3 ***\n";
        EXPECT_EQ(lis.text(), head + (c.lines.empty() ? "" : "\n\n" + c.lines) + tail);
        int e = 0;
        // The next case opens a new file under the same name, so this one must be closed first.
        RAFCLS(kDyn, e);
    }
}

// The first step only fills memory. The second completes the pack of two and triggers the write,
// which fails on the closed unit; the pack must then not be counted.
TEST_F(SeriesFile, FailedPackWriteLeavesThePackCountAndTheFlushStaysAway) {
    open({{1, 1, 101, 1, 1}}, 2);
    step(1.0);
    int e = 0;
    RAFCLS(kDyn, e); // the file is gone from under the writer
    step(2.0);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(own_int("LOADST"), 0);
    EXPECT_TRUE(out.has("  *** ERROR IN WriDynRes3 ***"));
    // the close-down of the failed run does not try the series writer again
    const std::string before = out.text();
    // A separate status is used, since ierr still holds the failure of the step; the close-down
    // has to return 0 and add nothing to the listing.
    int fe = 0;
    PTSTRU(main.mstru, "iDRflush", 0, Listing::LPU, fe);
    DynRes_Flush(main.IW(), main.RW(), count(), disp.data(), Listing::LPU, fe);
    EXPECT_EQ(fe, 0);
    EXPECT_EQ(out.text(), before);
}

} // namespace
} // namespace zerin
