// Load control: the classic records, load intervals and load histories, on small record stores. Expected
// values are worked by hand from the records.
#include "../support/vector_views.hpp"
#include "records/load_control.hpp"

#include "common/control_blocks.hpp"
#include "control_store.hpp"

namespace zerin {
namespace {

using testing::view_of;

// -- load control --

// PROCZE on a store with room for 4 load entries and 4 intervals, 3 combinations, histories 5 and 7.
struct LoadControl {
    I mloadi = I(8, -1), loahst = I(8, -1);
    R mloadr = R(20, -1.0), ctrloa = R(40, -1.0);
    I mexhst{5, 7};
    int nloads = 4, nlohst = -1, ierr = 0;
    // the run's step limit is 100 x MXSTEP, the default 1024 unless a case gives another
    LoadControl(const Store& s, int newlty, int mxlds = 4, int entries = 4, int mxstep = 1024) {
        nloads = entries;
        const int keep = MAXDIM.MXSTEP;
        MAXDIM.MXSTEP = mxstep;
        PROCZE(s.view(), nloads, view_of(mloadi), view_of(mloadr), 3, 3, view_of(ctrloa), mxlds,
               view_of(loahst), nlohst, view_of(mexhst), 2, newlty, Listing::LPU, ierr);
        MAXDIM.MXSTEP = keep;
    }
    R row(int r) const { return R(ctrloa.begin() + 10 * (r - 1), ctrloa.begin() + 10 * r); }
};

TEST(LoadControl, ClassicRecordsFillTheLoadEntries) {
    struct Case {
        const char* keyword;
        R record;
        I mloadi;
        R mloadr;
    } cases[] = {
        {"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10, 0.1}, {1, 10}, {1.0, 1.0, 0.1, 0.0, -1.0}},
        {"CZERIN",
         {2, 0, 0, 0, 0, 2.0, 3.0, 5, 0.2, 2, 1.0, 4.0, 6, 0.3},
         {0, 5, 2, 6},
         {2.0, 3.0, 0.2, 0.0, -1.0, 1.0, 4.0, 0.3, 0.0, -1.0}}, // combination 0 is accepted
        {"CPRAVAL", {1, 0, 0, 0, 3, 1.5, 2.0, 0.7, 8, 0.05}, {3, 8}, {1.5, 2.0, 0.05, 0.7, -1.0}},
        {"CZERIN", {1, 0, 0, 0}, {-1, -1}, {-1.0, -1.0, -1.0, -1.0, -1.0}},                  // head only
        {"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10}, {-1, -1}, {-1.0, -1.0, -1.0, -1.0, -1.0}}, // no group
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add(c.keyword, c.record);
        LoadControl r(s, 0);
        EXPECT_EQ(r.ierr, 0) << out.text();
        EXPECT_EQ(I(r.mloadi.begin(), r.mloadi.begin() + c.mloadi.size()), c.mloadi) << c.record.size();
        EXPECT_EQ(R(r.mloadr.begin(), r.mloadr.begin() + c.mloadr.size()), c.mloadr) << c.record.size();
        EXPECT_EQ(out.text(), "");
    }
}

TEST(LoadControl, ClassicRecordFaults) {
    struct Case {
        std::vector<std::pair<const char*, R>> records;
        int nloads;
        const char* text; // the whole listing
    } cases[] = {
        {{},
         4,
         "\n  *** ERROR IN PROCZE ***\n\n\n * ERROR   IN ROUTINE PROCZE - CONTROL RECORDS\n"
         " \"CZERIN\" OR \"CPRAVAL\" OR \"CDYNAMIC\" MISSING  *\n"},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10, 0.1}},
          {"CPRAVAL", {1, 0, 0, 0, 1, 1.0, 1.0, 0.5, 10, 0.1}}},
         4,
         "\n  *** ERROR IN PROCZE ***\n   Use either *CZERIN*, *CPRAVAL* or *CDYNAMIC* ! \n"},
        {{{"CZERIN", {1, 0, 0, 0, 4, 1.0, 1.0, 10, 0.1}}},
         4,
         "\n\n * ERROR   IN ROUTINE PROCZE - \nINCORRECT LOAD COMBINATION NO.\n"
         "   CZERIN group   1: load combination no.       4; the model's combinations run from 0 to     3\n"
         "   Load case     4 is empty: no load record (NODELOAD, BEAMLOAD, NODEDISP, ...) gives it a load; "
         "check their keywords and load case numbers\n"},
        {{{"CZERIN", {1, 0, 0, 0, -1, 1.0, 1.0, 10, 0.1}}},
         4,
         "\n\n * ERROR   IN ROUTINE PROCZE - \nINCORRECT LOAD COMBINATION NO.\n"
         "   CZERIN group   1: load combination no.      -1; the model's combinations run from 0 to     3\n"},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, -1, 0.1}}},
         4,
         "\n\n * ERROR   IN ROUTINE PROCZE - INCORRECT NO. OF \nLOAD STEPS\n"},
        {{{"CZERIN", {1, 0, 0, 0, 1, 1.0, 1.0, 10, 0.1, 1, 1.0, 1.0, 10, 0.1}}},
         1,
         "\n\n * ERROR   IN ROUTINE PROCZE - NO. OF LOAD CASES \nEXCEEDS LIMIT\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        LoadControl r(s, 0, 4, c.nloads);
        EXPECT_EQ(r.ierr, -1);
        EXPECT_EQ(out.text(), c.text);
    }
}
TEST(LoadControl, IntervalsInInputOrderWithEndTimesNotDecreasing) {
    Listing out;
    Store s;
    s.add("LOADHIST", {1, 5});
    s.add("DYNAMIC", {10.0, 0.01, 0.1, 1.0, 5.0, 6.0, 7.0, 8.0}); // before the STATIC records
    s.add("STATIC", {10.0, 0.5});
    s.add("STATIC", {20.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}); // the ninth value is dropped
    LoadControl r(s, 1);
    EXPECT_EQ(r.ierr, 0) << out.text();
    EXPECT_EQ(r.nloads, 3);
    EXPECT_EQ(r.row(1), (R{10.0, 0.01, 0.1, 1.0, 5.0, 6.0, 7.0, 8.0, 0.0, 1.0}));
    EXPECT_EQ(r.row(2), (R{10.0, 0.5, 0, 0, 0, 0, 0, 0, 0.0, 0.0}));
    EXPECT_EQ(r.row(3), (R{20.0, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 0.0, 0.0}));
    EXPECT_EQ(r.nlohst, 1);
    EXPECT_EQ(I(r.loahst.begin(), r.loahst.begin() + 2), (I{1, 1}));
    EXPECT_EQ(out.text(), "");

    Listing bad;
    Store d;
    d.add("LOADHIST", {1, 5}).add("STATIC", {10.0, 1.0}).add("STATIC", {5.0, 1.0});
    LoadControl f(d, 1);
    EXPECT_EQ(f.ierr, -1);
    EXPECT_EQ(bad.text(), "\n  *** ERROR IN PROCZE ***\n   Specified Analysis Time is not given \n"
                          "   with increasing End_Time !!!\n");
}

// CTRLOA holds MXLDS rows, which STATIC and DYNAMIC records never raise: too many records are
// counted first and refused before a row is written.
TEST(LoadControl, MoreIntervalsThanRowsAreRefusedBeforeWriting) {
    Listing out;
    Store s;
    s.add("LOADHIST", {1, 5});
    for (int k = 1; k <= 5; ++k) s.add("STATIC", {10.0 * k, 1.0});
    LoadControl r(s, 1, 2); // two rows of room, five intervals asked for
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(r.ctrloa, R(40, -1.0)); // not a word written, not even past the two rows
    EXPECT_EQ(out.text(),
              "\n  *** ERROR IN PROCZE ***\n   Too many STATIC and DYNAMIC records   :          5\n"
              "   Limit is                              :          2\n");
}

// The STATIC and DYNAMIC rows' computed steps (each row's span over its time step) against the run's
// step limit, 100 x MXSTEP: 102400 by default; a restart is held to the largest limit, 100 x 10000.
// A time step that is not positive is refused in any row, before the run reaches it.
TEST(LoadControl, ComputedTimeStepsWithinTheStepLimit) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, R>> rows;
        int mxstep, iresta;
        bool refused;
    };
    const Case cases[] = {
        {"1030 steps of the damping case", {{"DYNAMIC", {10.30, 0.01}}}, 1024, 0, false},
        {"100000 steps", {{"DYNAMIC", {1000.0, 0.01}}}, 1024, 0, false},
        {"110000 steps", {{"DYNAMIC", {1100.0, 0.01}}}, 1024, 0, true},
        {"110000 steps under CMAXSTEP 2000", {{"DYNAMIC", {1100.0, 0.01}}}, 2000, 0, false},
        {"110000 steps in a restart", {{"DYNAMIC", {1100.0, 0.01}}}, 1024, 1, false},
        {"spans 100000 + 1000, not end times",
         {{"DYNAMIC", {1000.0, 0.01}}, {"DYNAMIC", {1010.0, 0.01}}},
         1024,
         0,
         false},
        {"a long STATIC row", {{"STATIC", {1.0e6, 0.01}}}, 1024, 0, true},
        {"STATIC 5e9 s at 1 s (beyond 32 bits)", {{"STATIC", {5.0e9, 1.0}}}, 1024, 0, true},
        {"STATIC 2e9 s at 1 s", {{"STATIC", {2.0e9, 1.0}}}, 1024, 0, true},
        {"STATIC and DYNAMIC spans add up",
         {{"STATIC", {600.0, 0.01}}, {"DYNAMIC", {1100.0, 0.01}}},
         1024,
         0,
         true},
        {"50 STATIC steps", {{"STATIC", {50.0, 1.0, 50.0, 50.0}}}, 1024, 0, false},
        {"1e6 s at 0.01 s", {{"DYNAMIC", {1.0e6, 0.01}}}, 10000, 0, true},
    };
    const int keep_restart = SIZCTL.IRESTA;
    for (const Case& c : cases) {
        Listing out;
        SIZCTL.IRESTA = c.iresta;
        Store s;
        s.add("LOADHIST", {1, 5});
        for (const auto& [kw, v] : c.rows) s.add(kw, v);
        LoadControl r(s, 1, 4, 4, c.mxstep);
        EXPECT_EQ(r.ierr, c.refused ? -1 : 0) << c.what << out.text();
        if (c.refused) {
            EXPECT_NE(out.text().find("Expand max-step by the option *CMAXSTEP*"), std::string::npos)
                << c.what;
        }
    }
    SIZCTL.IRESTA = keep_restart;

    // a time step of 0 or below is refused whatever the row's place and kind
    const std::pair<const char*, std::vector<std::pair<const char*, R>>> zero_steps[] = {
        {"a later DYNAMIC row", {{"DYNAMIC", {1.0, 0.01}}, {"DYNAMIC", {2.0, 0.0}}}},
        {"a STATIC row", {{"STATIC", {2.0, 0.0}}}},
        {"a negative step", {{"STATIC", {1.0, 0.5}}, {"DYNAMIC", {2.0, -0.1}}}},
    };
    // a time step or end time beyond the range of times: its record, position and the range (a tiny
    // time step meets the step limit first)
    const std::pair<R, const char*> out_of_range[] = {
        {{1.0e150, 1.0e150},
         "   Value no  1, time, is outside 0 or 1e-100 <= x <= 1e100         :   1.00000E+150\n"},
        {{2.0, 1.0e150},
         "   Value no  2, time step, is outside 1e-100 <= x <= 1e100         :   1.00000E+150\n"},
        {{2.0, 1.0e101},
         "   Value no  2, time step, is outside 1e-100 <= x <= 1e100         :   1.00000E+101\n"},
    };
    for (const auto& [row, line] : out_of_range) {
        Listing out;
        Store s;
        s.add("LOADHIST", {1, 5}).add("DYNAMIC", row);
        LoadControl r(s, 1, 4, 4);
        EXPECT_EQ(r.ierr, -1) << line;
        EXPECT_EQ(
            out.text(),
            std::string("\n  *** ERROR IN PROCZE ***\n\n\n   Error during read of *DYNAMIC *  input: \n") +
                line);
    }
    for (const auto& [what, rows] : zero_steps) {
        Listing out;
        Store s;
        s.add("LOADHIST", {1, 5});
        for (const auto& [kw, v] : rows) s.add(kw, v);
        LoadControl r(s, 1, 4, 4);
        EXPECT_EQ(r.ierr, -1) << what;
        EXPECT_NE(out.text().find("   Time step not positive        : "), std::string::npos)
            << what << out.text();
    }

    // the refusal names the record, the count, the limit, the end time and the time step
    Listing out;
    Store s;
    s.add("LOADHIST", {1, 5}).add("DYNAMIC", {1100.0, 0.01});
    LoadControl r(s, 1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN PROCZE ***\n\n\n   Error during read of *DYNAMIC *  input: \n"
                          "   Time steps of the run         :   1.10000E+005\n"
                          "   Step limit (100 x max-step)   :         102400\n"
                          "   End time                      :   1.10000E+003\n"
                          "   Time step                     :    1.00000E-02\n"
                          "   Expand max-step by the option *CMAXSTEP* \n");
}

TEST(LoadControl, LoadHistoryFaults) {
    const std::string head = "\n  *** ERROR IN PROCZE ***\n\n\n   Error during read of *LOADHIST*  input: \n";
    struct Case {
        std::vector<R> records;
        int newlty;
        const char* detail;
    } cases[] = {
        {{{1}}, 0, "   Too few parameters given     :          1\n"},
        {{{4, 5}}, 0, "   Illegal LoadCase Number      :          4\n"},
        {{{1, 0}}, 0, "   Illegal Time Histroy ID      :          0\n"},
        {{{1, 6}}, 0, "   Nonexisiting  Time History ID      :          6\n"},
        {{{1, 5}, {2, 5}, {1, 7}, {1, 5}},
         0,
         "   Doubly defined LOADHIST\n   Loadcase No         1\n   History  No         5\n"},
        {{}, 1, "   No LOADHIST defined.\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        Store s;
        s.add("CZERIN", {1, 0, 0, 0});
        for (const R& v : c.records) s.add("LOADHIST", v);
        LoadControl r(s, c.newlty);
        EXPECT_EQ(r.ierr, -1) << c.detail;
        EXPECT_EQ(out.text(), head + c.detail);
    }
}

TEST(LoadControl, TimeRecordsBesideALoadLevelRecordAreRefused) {
    // each record of load levels beside each kind of time record: refused naming both
    for (const char* level : {"CZERIN", "CPRAVAL", "CDYNAMIC"})
        for (const char* timed : {"STATIC", "DYNAMIC"}) {
            SCOPED_TRACE(std::string(level) + " and " + timed);
            Listing out;
            Store s;
            s.add(level, {1, 0, 0, 0, 1, 1.0, 1.0, 2, 0.1}).add(timed, {1.0, 0.1}).add("LOADHIST", {1, 5});
            LoadControl r(s, 1);
            EXPECT_EQ(r.ierr, -1);
            std::string key(level);
            key.resize(8, ' ');
            EXPECT_EQ(out.text(), "\n  *** ERROR IN PROCZE ***\n\n\n   Error during read of *" + key +
                                      "*  input: \n   " + level +
                                      " (a run of load levels) is given together with " + timed +
                                      " (a run of time records):\n" +
                                      "   use either the time records or the load-level record.\n");
        }
}

TEST(LoadControl, HistoriesUsedByLoadhistStartAtZero) {
    const I mexhst{5, 7};
    struct Case {
        R history; // one column of 8 reals
        const char* text;
    } cases[] = {
        {{1, 2, 0.0, 0.0, 10.0, 1.0, 0, 0}, ""},
        {{2, 3, 1.0, 1.0, 0, 0, 0, 0}, ""}, // other types are not tested
        {{1, 2, 0.0, 1.0, 10.0, 1.0, 0, 0},
         "\n  *** ERROR IN Chk_LoaHst ***\n   Check of Time Histories used with LOADHIST\n"
         "   First point must be zero,zero. \n   Specified First Point   (time,fac)    :   0.0000E+00  "
         "1.0000E+00\n"
         "   Occured for history ID                :          5\n"},
        {{6, 3, 0.5, 2.0, 0, 0, 0, 0},
         "\n  *** ERROR IN Chk_LoaHst ***\n   Check of Time Histories used with LOADHIST\n"
         "   First point must be zero. \n   Specified First Point                 :   2.0000E+00\n"
         "   Occured for history ID                :          5\n"},
    };
    for (const Case& c : cases) {
        Listing out;
        R timhst = c.history;
        timhst.resize(16, 0.0);
        const I loahst{1, 1};
        int ierr = 0;
        Chk_LoaHst(view_of(loahst), 1, view_of(timhst), 8, view_of(mexhst), Listing::LPU, ierr);
        EXPECT_EQ(ierr, *c.text ? -1 : 0);
        EXPECT_EQ(out.text(), c.text);
    }
}

// -- environmental load cases in a run of load levels --

// Which wave, current, wind and ice records a classic control record's entries may apply: those of a
// case that a maximum-load search installs; every other one is refused, once per record kind and
// case, with the run kind and the search that would apply it, on the listing and the screen alike.
TEST(LoadControl, EnvironmentalCasesOfARunOfLoadLevels) {
    const LoadSearches none{}, wave_any{-1, 0, 0}, wave_2{2, 0, 0}, wave_1{1, 0, 0}, all{-1, -1, -1};
    struct Case {
        const char* control;                            // the classic record
        std::vector<std::pair<const char*, R>> records; // the environmental records
        I mloadi;                                       // 2 words per entry
        R mloadr;                                       // 5 reals per entry
        I mcomb;                                        // 4 words per combination (NLCOMB entries)
        LoadSearches search;
        int newlty;
        std::vector<const char*> named; // "KEYWORD case" named in the refusal, in order (empty: accepted)
        const char* kind;               // the run kind's words (with a refusal)
    };
    const I one{1, 10};
    const R level{1.0, 1.0, 0.1, 0.0, 0.0};
    const R current1{1, 2.0, 90.0, 0.0, 30.0}, wave1{1, 1, 6.0, 10.0, 0, 0, 0, 30.0};
    const R wind1{1, -1, 30.0, 0, 0, 0, 0, 1.25, 0, 0, 10.0}, ice1{1, 1, 5, -5.0, 1, -20.0, 0, 0, 100.0, 0.5};
    const Case cases[] = {
        {"CZERIN", {{"CURRENT", current1}}, one, level, {}, none, 0, {"CURRENT 1"}, "a run of load levels"},
        {"CZERIN",
         {{"WAVEDATA", wave1}, {"CURRENT", current1}, {"CURRENT", current1}},
         one,
         level,
         {},
         none,
         0,
         {"WAVEDATA 1", "CURRENT 1"}, // the second current of the case is not named again
         "a run of load levels"},
        {"CPRAVAL",
         {{"WINDFIEL", wind1}},
         one,
         level,
         {},
         wave_any,
         0,
         {"WINDFIEL 1"},
         "a run of load levels"},
        {"CDYNAMIC",
         {{"ICELOAD", ice1}},
         one,
         level,
         {},
         none,
         0,
         {"ICELOAD 1"},
         "a dynamic run of load levels"},
        // a case that no entry applies
        {"CZERIN", {{"CURRENT", current1}}, {2, 10}, level, {}, none, 0, {}, ""},
        // an entry that the step loop passes over (no step limit, level or displacement) applies nothing
        {"CZERIN", {{"CURRENT", current1}}, {1, 0}, {1.0, 0.0, 0.1, 0.0, 0.0}, {}, none, 0, {}, ""},
        // combination 2 of cases 3 and 1; combination 1 names case 2
        {"CZERIN",
         {{"CURRENT", current1}},
         {2, 10},
         level,
         {2, 0, 0, 0, 3, 1, 0, 0},
         none,
         0,
         {"CURRENT 1"},
         "a run of load levels"},
        // the search installs the case: its loads act
        {"CZERIN", {{"CURRENT", current1}, {"WAVEDATA", wave1}}, one, level, {}, wave_any, 0, {}, ""},
        {"CZERIN", {{"CURRENT", current1}}, one, level, {}, wave_1, 0, {}, ""},
        {"CZERIN", {{"CURRENT", current1}}, one, level, {}, wave_2, 0, {"CURRENT 1"}, "a run of load levels"},
        {"CZERIN", {{"WINDFIEL", wind1}, {"ICELOAD", ice1}}, one, level, {}, all, 0, {}, ""},
        // a run of time steps evaluates them
        {"CZERIN", {{"CURRENT", current1}}, one, level, {}, none, 1, {}, ""},
    };
    for (const Case& c : cases) {
        ListingAndScreen units;
        Store s;
        s.add(c.control, {1, 0, 0, 0});
        for (const auto& [kw, v] : c.records) s.add(kw, v);
        int ierr = 0;
        Chk_EnvRunKind(s.view(), c.newlty, view_of(c.mloadi), view_of(c.mloadr),
                       static_cast<int>(c.mloadi.size() / 2), view_of(c.mcomb),
                       static_cast<int>(c.mcomb.size() / 4), c.search, Listing::LPU, ierr);
        const std::string text = units.listing();
        SCOPED_TRACE(std::string(c.control) + " " + text);
        EXPECT_EQ(ierr, c.named.empty() ? 0 : -1);
        EXPECT_EQ(units.screen(), text);
        if (c.named.empty()) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_EQ(text.rfind("\n  *** ERROR IN Chk_EnvRunKind ***\n", 0), 0u);
        std::size_t at = 0;
        for (const std::string named : c.named) {
            const std::string kw = named.substr(0, named.find(' '));
            std::string key = kw;
            key.resize(8, ' ');
            const std::string lines = "   Error during read of *" + key + "*  input: \n   Load case     " +
                                      named.substr(named.find(' ') + 1) + " of " + kw + " is applied by " +
                                      c.control + ", " + c.kind + ",\n";
            const std::size_t found = text.find(lines, at);
            ASSERT_NE(found, std::string::npos) << named;
            at = found + lines.size();
            const std::string search = kw == "WINDFIEL" ? "MAXWIND" : kw == "ICELOAD" ? "MAXICE" : "MAXWAVE";
            EXPECT_NE(text.find("   or give " + search + " to apply the loads of its largest instant.\n", at),
                      std::string::npos)
                << named;
        }
        // each record kind and case once
        std::size_t count = 0;
        for (std::size_t p = text.find("Error during read"); p != std::string::npos;
             p = text.find("Error during read", p + 1))
            ++count;
        EXPECT_EQ(count, c.named.size());
    }
}

} // namespace
} // namespace zerin
