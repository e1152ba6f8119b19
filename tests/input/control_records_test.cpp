/*
 * Runs CTRPAR on small hand-built stores of input records and checks the switches, limits and
 * messages it leaves behind. A test fills a Store, hands it to CtrRun, whose constructor makes the
 * call, and compares what comes back: the global blocks (SIZCTL, RUNSTA, MAXDIM), the named values
 * in the run's own Mstru, the restart request, and text caught by Capture. The global blocks
 * outlive a run, so the fixture resets them before each test, and tests that go through several
 * cases call reset_blocks() again between them. A Capture is created before the run whose messages
 * it is to hold.
 */
#include "input/control_records.hpp"

#include "store_util.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace zerin::test {

// The work area is static, so every call passes the same object to ctldef_on and that object is
// still alive after the return.
void reset_blocks() {
    static MainWork ws;
    ctldef_on(ws);
}

namespace {

// One call of CTRPAR with its outputs kept for the test to read. The member initialisers run
// before the constructor body, so the call starts from a zeroed surf, lc, st and ierr. The
// constructor does not look at ierr; a test that cares has to. Each run has its own Mstru, so
// named values do not carry over from run to run as the global blocks do.
struct CtrRun {
    Mstru ms;
    double surf[20] = {};
    int lc = 0, st = 0, ierr = 0;
    // Filled with 'x' rather than blanks, so that a title line found blank afterwards was written
    // by the reader and not merely left alone.
    std::vector<std::string> title = std::vector<std::string>(3, std::string(72, 'x'));
    explicit CtrRun(Store& s) {
        CTRPAR(s.idnocc.data(), s.idfrst.data(), s.idlast.data(), s.rw.data(), surf, ms.data(), lc, st,
               title.data(), ierr);
    }
};

class Ctrpar : public ::testing::Test {
protected:
    void SetUp() override { reset_blocks(); }
};

TEST_F(Ctrpar, DefaultsWithoutRecords) {
    Store s;
    CtrRun r(s);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(RUNSTA.ISOLVR, 2);
    EXPECT_EQ(SIZCTL.INCRES, -10);
    r.ms.expect(
        {{"IQUASI", 1}, {"iChgChld", 1}, {"ISOILUNL", 1}, {"MXUTIL", 1100}, {"MXSTA2", 10}, {"iRLFCalc", -1}},
        {{"EqcMin", -0.01}, {"EPSSOL", 1e-20}});
}

TEST_F(Ctrpar, CproparOneSurfaceWarningAndLimits) {
    Capture cap("cpropar");
    Store s;
    s.add("CPROPAR", {0, 0.005, 4, 0.2, 7, 0, 500, 1});
    s.add("CPROPAR", {1e-10}); // only the first record counts
    CtrRun r(s);
    EXPECT_EQ(r.ierr, 0);
    // This and the next number are 0.01 and 1e-20 rounded to single precision and widened to
    // double. The comparison is exact, so a plain double 0.01 would fail it. SHPLVL below is
    // compared with the double 0.2, the record's fourth value, without such rounding.
    EXPECT_EQ(SIZCTL.EPSINT, 0.009999999776482582);
    EXPECT_EQ(SIZCTL.EPSSOL, 9.999999682655225e-21);
    EXPECT_EQ(SIZCTL.ISHAPE, 2);
    EXPECT_EQ(SIZCTL.SHPLVL, 0.2);
    EXPECT_EQ(SIZCTL.MXUNRC, 7);
    EXPECT_EQ(SIZCTL.DENTSW, 0);
    EXPECT_EQ(SIZCTL.CSTFSB, 500.0);
    EXPECT_EQ(SIZCTL.ISURF1, 1);
    EXPECT_EQ(SIZCTL.IDETER, 1);
    const std::string w = "** WARNING ** One-Surface Model Defined under CPROPAR !! ";
    EXPECT_EQ(count_of(cap.screen(), w), 2);
    EXPECT_EQ(count_of(cap.listing(), w), 1);
}

TEST_F(Ctrpar, Surf2offIsSilent) {
    Capture cap("surf2off");
    Store s;
    s.add("SURF2OFF", {});
    s.add("DETER_ON", {});
    CtrRun r(s);
    // The same ISURF1 that CPROPAR's eighth value gives, but here no warning may appear.
    EXPECT_EQ(SIZCTL.ISURF1, 1);
    EXPECT_EQ(SIZCTL.IDETER, 2);
    EXPECT_EQ(count_of(cap.screen(), "WARNING"), 0);
}

// The control records are read more than once in a run: a later reading finds the switch that
// SURF2OFF set and must stay silent too, while CPROPAR's one-surface value warns at every reading.
TEST_F(Ctrpar, Surf2offIsSilentAtEveryReading) {
    Capture cap("surf2off_twice");
    Store s;
    s.add("SURF2OFF", {});
    CtrRun first(s);
    // No reset_blocks() between the two runs: the second must start with ISURF1 already at 1 from
    // the first, which is the situation under test.
    CtrRun second(s);
    EXPECT_EQ(SIZCTL.ISURF1, 1);
    EXPECT_EQ(count_of(cap.screen(), "WARNING"), 0);
    EXPECT_EQ(count_of(cap.listing(), "WARNING"), 0);
    Store p;
    p.add("CPROPAR", {0, 0, 0, 0, 0, 0, 0, 1});
    CtrRun third(p);
    // The first two readings wrote no warning, so both screen copies come from this third one, as
    // many as a single reading gives in CproparOneSurfaceWarningAndLimits.
    EXPECT_EQ(count_of(cap.screen(), "** WARNING ** One-Surface Model Defined under CPROPAR !! "), 2);
}

TEST_F(Ctrpar, CzerinLoadsAndPostCollapse) {
    Store s;
    std::vector<double> v(14, 0.0);
    v[0] = 1;
    v[1] = 800;
    s.add("CZERIN", v);
    CtrRun r(s);
    EXPECT_EQ(SIZCTL.NLOADS, 2);
    EXPECT_EQ(SIZCTL.NPCOLL, 500);
    EXPECT_GE(MAXDIM.MXLDS, 2);
    EXPECT_EQ(r.ms.geti("NLOADS"), 2);

    // The same CZERIN record, now with a POSTCOLL beside it. CZERIN alone gave NPCOLL = 500
    // although it also holds an 800, so the 800 expected here can only be POSTCOLL's first value.
    reset_blocks();
    Store p;
    p.add("CZERIN", v).add("POSTCOLL", {800, 2, 0.5});
    CtrRun r2(p);
    EXPECT_EQ(SIZCTL.NPCOLL, 800);
    EXPECT_EQ(SIZCTL.STPMAX, 2.0);
    EXPECT_EQ(SIZCTL.STPMIN, 0.5);
}

// A short CZERIN record must not take header values from the record after it.
TEST_F(Ctrpar, ShortCzerinLeavesHeaderAlone) {
    Store s;
    // CZERIN holds one value and the 900s come right after it. No expectation below is 900, so one
    // taken over by mistake would show.
    s.add("CZERIN", {3}).add("CPRINT", {900, 900, 900});
    CtrRun r(s);
    EXPECT_EQ(SIZCTL.NPCOLL, 5);
    EXPECT_EQ(SIZCTL.STPMAX, 1.0);
    EXPECT_EQ(SIZCTL.STPMIN, 0.009999999776482582);
    EXPECT_EQ(SIZCTL.NLOADS, 0);
    EXPECT_GE(MAXDIM.MXLDS, 250);
}

TEST_F(Ctrpar, Eigenvalues) {
    // In the dynamic case the first value is a time kept in ten-thousandths: 1.5 becomes IBIFLC =
    // 15000, and the 3 becomes NEIG. In the static cases -1 sets IEIGENSW and leaves IBIFUR at 0,
    // while 2 gives IBIFUR = -2.
    struct Case {
        bool dynamic;
        std::vector<double> eig;
        int ibifur, ibiflc, neig, mxeig, ieigsw;
    } cases[] = {
        {true, {1.5, 3}, -1, 15000, 3, 6, 0},
        {false, {2, 5, 4}, -2, 0, 0, 20, 0},
        {false, {-1}, 0, 0, 0, 20, 1},
    };
    for (const Case& c : cases) {
        reset_blocks();
        Store s;
        if (c.dynamic) s.add("DYNAMIC", {});
        s.add("EIGENVAL", c.eig);
        CtrRun r(s);
        EXPECT_EQ(SIZCTL.IBIFUR, c.ibifur);
        EXPECT_EQ(RUNSTA.IBIFLC, c.ibiflc);
        EXPECT_EQ(MAXDIM.NEIG, c.neig);
        EXPECT_EQ(MAXDIM.MXEIG, c.mxeig);
        EXPECT_EQ(r.ms.geti("IEIGENSW"), c.ieigsw);
        // Holds for the {2, 5, 4} case only; the other two are dynamic or have IEIGENSW set.
        if (!c.dynamic && c.ieigsw == 0) {
            EXPECT_EQ(SIZCTL.IDYNSW, 1);
        }
    }
}

// The step count asked for is kept within limits: 100 is raised to 512, or to 1024 when a CRESTART
// record is present, 20000 is cut to 10000, and 2000 stays. MXFARR follows as 100 * MXSTEP + 50,
// for example 100 * 512 + 50 = 51250, so a change of either limit changes both columns.
TEST_F(Ctrpar, MaxStep) {
    struct Case {
        double v;
        int restart, mxstep, mxfarr;
    } cases[] = {
        {100, 0, 512, 51250}, {20000, 0, 10000, 1000050}, {2000, 0, 2000, 200050}, {100, 1, 1024, 102450}};
    for (const Case& c : cases) {
        reset_blocks();
        Store s;
        s.add("CMAXSTEP", {c.v});
        if (c.restart) s.add("CRESTART", {1, 3});
        CtrRun r(s);
        EXPECT_EQ(MAXDIM.MXSTEP, c.mxstep);
        EXPECT_EQ(MAXDIM.MXFARR, c.mxfarr);
    }
}

TEST_F(Ctrpar, SaveAndRestart) {
    Store s;
    s.add("CSAVE", {5, 0}).add("CRESTART", {-1, 3});
    CtrRun r(s);
    EXPECT_EQ(SIZCTL.INCRES, -1000);
    EXPECT_EQ(SIZCTL.INCRST, 5);
    // a restart point that cannot be is still a restart (refused by the recall, which names the
    // values asked), never a new analysis over the stored result file
    EXPECT_EQ(SIZCTL.IRESTA, 1);
    // The pair asked for, -1 and 3, is not passed on through lc and st; it survives only in
    // restart_request(), checked next.
    EXPECT_EQ(r.lc, 0);
    EXPECT_EQ(r.st, 0);
    EXPECT_EQ(restart_request().lc, -1);
    EXPECT_EQ(restart_request().st, 3);
    EXPECT_FALSE(restart_request().by_time);

    reset_blocks();
    Store d;
    // With a STATIC record the single CRESTART value is read as a time instead of a pair of
    // numbers, and the same CSAVE {5, 0} gives INCRST = 1 and INCRES = 0 instead of 5 and -1000.
    d.add("STATIC", {}).add("CSAVE", {5, 0}).add("CRESTART", {2.5});
    CtrRun r2(d);
    EXPECT_EQ(SIZCTL.INCRST, 1);
    EXPECT_EQ(SIZCTL.INCRES, 0);
    EXPECT_EQ(r2.ms.geti("INCPRI"), 1);
    EXPECT_EQ(SIZCTL.IRESTA, 1);
    // A restart time comes back in lc as negative thousandths: 2.5 * 1000 = 2500, returned as
    // -2500. The request keeps the unscaled 2.5.
    EXPECT_EQ(r2.lc, -2500);
    EXPECT_TRUE(restart_request().by_time);
    EXPECT_EQ(restart_request().time, 2.5);

    // a time not above 0: a restart with no time, refused by the recall with the time asked
    for (const double t : {0.0, -1.0}) {
        reset_blocks();
        Store z;
        z.add("STATIC", {}).add("CRESTART", {t});
        CtrRun r3(z);
        EXPECT_EQ(SIZCTL.IRESTA, 1);
        // Scaling and negating -1.0 like a valid time would give 1000, which looks like an
        // ordinary positive number, so lc has to be 0 instead.
        EXPECT_EQ(r3.lc, 0) << t;
        EXPECT_EQ(restart_request().time, t);
    }
}

TEST_F(Ctrpar, SurfplotTooManyValues) {
    Capture cap("surfplot");
    Store s;
    // One value more than the 20 that surf can hold, so the reader must refuse the record rather
    // than store it all. The message quotes the limit, 20, and not the 21 given.
    s.add("SURFPLOT", std::vector<double>(21, 1.0));
    CtrRun r(s);
    EXPECT_GT(r.ierr, 0);
    EXPECT_NE(cap.listing().find(" Too many parameters specified at *SURFPLOT* :    20\n"),
              std::string::npos);
    EXPECT_NE(cap.listing().find(" * ERROR   IN ROUTINE CTRPAR ** "), std::string::npos);
}

// BUCKMODE gives the mode used as imperfection and its scale; a negative mode number would be dropped
// without a word, so it stops the reader naming the value. 0 asks for no imperfection.
TEST_F(Ctrpar, BuckmodeNegativeModeIsRefused) {
    {
        Store s;
        s.add("BUCKMODE", {2, 0.04});
        CtrRun r(s);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.ms.geti("IBUCMODE"), 2);
        EXPECT_DOUBLE_EQ(r.ms.getr("BUCFAC"), 0.04);
    }
    Capture cap("buckmode");
    Store s;
    s.add("BUCKMODE", {-1, 0.04});
    CtrRun r(s);
    EXPECT_GT(r.ierr, 0);
    EXPECT_NE(cap.listing().find(" * ERROR   IN ROUTINE CTRPAR ** \n"
                                 "   BUCKMODE: the mode number must not be negative :        -1\n"),
              std::string::npos);
}

// SKYSOL or CBIFURC turns the choice to 1 even with SPARSE present. BUCKMODE without values leaves
// it at 2; the run after the loop shows that BUCKMODE with mode 1 makes it 1.
TEST_F(Ctrpar, SolverChoice) {
    struct Case {
        std::vector<const char*> kws;
        int isolvr;
    } cases[] = {{{"SPARSE"}, 2}, {{"SPARSE", "SKYSOL"}, 1}, {{"SPARSE", "CBIFURC"}, 1}, {{"BUCKMODE"}, 2}};
    for (const Case& c : cases) {
        reset_blocks();
        Store s;
        for (const char* k : c.kws) s.add(k, {});
        CtrRun r(s);
        EXPECT_EQ(RUNSTA.ISOLVR, c.isolvr) << c.kws.back();
    }
    reset_blocks();
    Store b;
    b.add("BUCKMODE", {1, 2.5});
    CtrRun r(b);
    EXPECT_EQ(RUNSTA.ISOLVR, 1);
    EXPECT_DOUBLE_EQ(r.ms.getr("BUCFAC"), 2.5);
}

// The first value of a record selects the switch and the rest are its arguments. Several SWITCHES
// records add up: the pair {11, 1} and {21} is run twice to check the effect of each.
TEST_F(Ctrpar, Switches) {
    struct Case {
        std::vector<std::vector<double>> recs;
        const char* name;
        int value;
    } cases[] = {
        {{{61, 1}}, "iWriStru", 0},       {{{61, 61}}, "iWriStru", 1}, {{{11, 1}, {21}}, "iEresUSW", 0},
        {{{11, 1}, {21}}, "iSkipWav", 1}, {{{31, 1}}, "iDoubNod", 1},  {{{41, 1, 25}}, "MXSTA2", 25},
        {{{51, -2, 1}}, "iRLFCalc", 1},
    };
    for (const Case& c : cases) {
        reset_blocks();
        Store s;
        for (const auto& v : c.recs) s.add("SWITCHES", v);
        CtrRun r(s);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.ms.geti(c.name), c.value) << c.name;
    }
    // The case before the last asked for 25. The last one ran on reset blocks without a 41 record,
    // so that 25 must not have survived in MAXDIM.
    EXPECT_EQ(MAXDIM.MXSTA2, 10);
}

TEST_F(Ctrpar, SwitchesErrors) {
    Capture cap("switches");
    Store s;
    // Switch 41 was accepted above with three values, {41, 1, 25}. The 2 in the message counts the
    // switch number itself.
    s.add("SWITCHES", {41, 1});
    CtrRun r(s);
    EXPECT_GT(r.ierr, 0);
    const std::string lis = cap.listing();
    EXPECT_NE(lis.find("*** ERROR IN Pro_Switches  ***"), std::string::npos);
    EXPECT_NE(
        lis.find(
            "   Error during read of *SWITCHES*  input: \n   Too few parameters given      :          2"),
        std::string::npos);

    reset_blocks();
    Store d;
    // The same {51, -2, 1} passes in the Switches test; only the DYNAMIC record makes it an error.
    d.add("DYNAMIC", {}).add("SWITCHES", {51, -2, 1});
    CtrRun r2(d);
    EXPECT_GT(r2.ierr, 0);
    // The listing is fetched again because lis was taken before this second run.
    EXPECT_NE(cap.listing().find("   Cannot use RLF calc for Dynamic analysis "), std::string::npos);
}

// POST70 clears the named values but keeps the store type and capacity, so later puts still work.
TEST_F(Ctrpar, Post70KeepsStoreUsable) {
    Store s;
    s.add("POST70", {}).add("DENT_TYP", {2});
    // CtrRun creates its Mstru and calls CTRPAR in one step, leaving no moment to store NNP first,
    // so the call is written out here.
    Mstru ms;
    ms.put("NNP", 55);
    double surf[20];
    int lc, st, ierr = 0;
    std::vector<std::string> title(3, std::string(72, ' '));
    CTRPAR(s.idnocc.data(), s.idfrst.data(), s.idlast.data(), s.rw.data(), surf, ms.data(), lc, st,
           title.data(), ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_LT(ms.w[0], 0);
    EXPECT_EQ(ms.w[1], 600);
    EXPECT_EQ(ms.geti("NNP"), 0);
    // DENT_TYP's value is still there although POST70 stands in the same store, so the clearing
    // has to come before this put.
    EXPECT_EQ(ms.geti("IDNTYP"), 2);
}

TEST_F(Ctrpar, KeywordTable) {
    Store s;
    s.add("WAVCASE1", {3, 2}).add("MAXICE", {}).add("REL_VELO", {4}).add("EQ_CORR", {}).add("CITER", {1});
    s.add("QAL", {}).add("QAL", {}).add("JNTFRACT", {}).add("INVISIBL", {1, 2, 3}).add("JNTCLASS", {});
    s.add("SPRI_MOD", {1}).add("PILE", {1}).add("SOILUNLO", {});
    s.add("TMPLOCON", {}).add("UTILFLAG", {1.5}).add("BELPRESS", {1}).add("PRESSDAT", {3});
    s.add("CBIFURC", {4, 5, 1});
    CtrRun r(s);
    EXPECT_EQ(r.ierr, 0);
    r.ms.expect({{"LC_WAV", -3},
                 {"IWLTOT", 2},
                 {"ICEMAX", 1},
                 {"IQUASI", 0},
                 {"NMOVAVG", 4},
                 {"IEQCOR", 0},
                 {"QAL", 2},
                 {"JNTFORM", 1},
                 {"JNTFRA", 1},
                 {"NMAINV", 2},
                 {"JntClass", 1},
                 {"MXITUNLO", 1},
                 {"ISOILUNL", -1},
                 {"ITLOCO", 1},
                 {"MXUTIL", 1500}},
                {{"dTIceMax", 0.5}, {"ETIceMax", 100.0}});
    EXPECT_EQ(MAXDIM.MXLDS, 2000);
    EXPECT_EQ(SIZCTL.IBPRES, 3);
    EXPECT_EQ(SIZCTL.IBIFUR, 2);
    EXPECT_EQ(RUNSTA.IBIFLC, 4);
    EXPECT_EQ(RUNSTA.IBIFST, 5);
    EXPECT_EQ(MAXDIM.MXEIG, 20);
}

// MAXWAVE starts a search of the maximum wave load only from a positive first value; "-1 lc" and
// "-2 ..." choose cases of a search asked for elsewhere and leave the switch, the window and WAVCASE1's
// load case alone.
TEST_F(Ctrpar, MaxWaveSearchOnlyFromAPositiveFirstValue) {
    // WAVCASE1 {3} alone leaves LC_WAV at -3. A positive first value replaces that with 0, or with
    // the fifth value when given, as in {2, 0.25, 30.0, 1, 7}, which yields 7. {1} alone gets the
    // window 0.5 and 40 from the reader.
    struct Case {
        std::vector<double> values;
        int iwavmax, lcwav;
        double dt, et;
    } const cases[] = {
        {{-1, 2}, 0, -3, 0.0, 0.0},      {{-2, 4, 5}, 0, -3, 0.0, 0.0},
        {{1, 0.5, 8.0}, 1, 0, 0.5, 8.0}, {{2, 0.25, 30.0, 1, 7}, 2, 7, 0.25, 30.0},
        {{1}, 1, 0, 0.5, 40.0},
    };
    for (const Case& c : cases) {
        reset_blocks();
        Store s;
        s.add("WAVCASE1", {3}).add("MAXWAVE", c.values);
        CtrRun r(s);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.ms.geti("IWAVMAX"), c.iwavmax) << c.values[0];
        EXPECT_EQ(r.ms.geti("LC_WAV"), c.lcwav) << c.values[0];
        EXPECT_DOUBLE_EQ(r.ms.getr("WAVMXDT"), c.dt) << c.values[0];
        EXPECT_DOUBLE_EQ(r.ms.getr("WAVMXET"), c.et) << c.values[0];
    }
}

// A value used as an integer that is NaN or beyond 32 bits (also after scaling a time to
// thousandths or ten-thousandths) is an input error naming the record: the reader fails.
TEST_F(Ctrpar, ValuesThatAreNoIntegersFailTheReader) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* time_domain; // DYNAMIC or STATIC record, or none
        const char* kw;
        std::vector<double> values;
        const char* lines; // the report
    };
    // The limit applies after scaling: 3e6 fits in 32 bits, but times 1000 it is 3e9, above
    // 2147483647, and so is 3e5 times 10000. The report shows the unscaled value followed by the
    // factor.
    const Case cases[] = {
        {nullptr, "CPROPAR", {0, 0, 3e9}, "*CPROPAR*  record no.     1\n   Value no  3 = 3.00000000E+09"},
        {nullptr, "CMAXSTEP", {-3e9}, "*CMAXSTEP*  record no.     1\n   Value no  1 = -3.00000000E+09"},
        // far out of range: an error, not the largest step count
        {nullptr, "CMAXSTEP", {1e12}, "*CMAXSTEP*  record no.     1\n   Value no  1 = 1.00000000E+12"},
        {nullptr, "CPRINT", {1, nan, 1}, "*CPRINT*  record no.     1\n   Value no  2 = NAN"},
        {nullptr,
         "UTILFLAG",
         {3e6},
         "*UTILFLAG*  record no.     1\n   Value no  1 = 3.00000000E+06 times 1000"},
        {"DYNAMIC",
         "EIGENVAL",
         {3e5, 3},
         "*EIGENVAL*  record no.     1\n   Value no  1 = 3.00000000E+05 times 10000"},
        {"STATIC", "CRESTART", {nan}, "*CRESTART*  record no.     1\n   Value no  1 = NAN times 1000"},
        {nullptr, "SWITCHES", {31, nan}, "*SWITCHES*  record no.     1\n   Value no  2 = NAN"},
    };
    for (const Case& c : cases) {
        reset_blocks();
        // A new Capture for each case, so that the count of error headings below belongs to this
        // record alone.
        Capture cap(c.kw);
        Store s;
        if (c.time_domain) s.add(c.time_domain, {});
        s.add(c.kw, c.values);
        CtrRun r(s);
        EXPECT_GT(r.ierr, 0) << c.kw;
        const std::string lis = cap.listing();
        // The lead-in and the ending are the same for every report; the table holds only the part
        // between them.
        EXPECT_NE(
            lis.find(std::string("   Error during read of ") + c.lines + " is not an integer of 32 bits\n"),
            std::string::npos)
            << c.kw << "\n"
            << lis;
        // Exactly one heading: a bad value must not be reported again by a later step of the same
        // reading.
        EXPECT_EQ(count_of(lis, " * ERROR   IN ROUTINE CTRPAR ** "), 1) << c.kw;
    }
}

TEST_F(Ctrpar, HeadTitleLines) {
    Store s;
    // Three title lines of 72 characters at four characters a word: 3 * 18 = 54 words.
    std::vector<double> v(54, 0.0);
    const char* text = "JACKET A ";
    for (int k = 0; k < 54; ++k) {
        char c4[8] = {' ', ' ', ' ', ' ', 0, 0, 0, 0};
        if (k < 2) std::memcpy(c4, text + 4 * k, 4);
        // Each word carries its four characters in the first four bytes of a double, with zeros
        // behind. The bytes are copied, since a numeric conversion would lose the text. Word 0 is
        // "JACK", word 1 is "ET A" and the rest are blank, so title[0] begins with "JACKET A" and
        // blanks.
        std::memcpy(&v[k], c4, 8);
    }
    s.add("HEAD", v);
    CtrRun r(s);
    EXPECT_EQ(r.title[0].substr(0, 10), "JACKET A  ");
    // The third line comes from words 36 to 53, all blank, which must replace the 'x' filling.
    EXPECT_EQ(r.title[2], std::string(72, ' '));
}

} // namespace
} // namespace zerin::test
