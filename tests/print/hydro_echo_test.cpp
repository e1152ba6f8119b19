// The hydrodynamic page of the input echo on hand-built wave-load lists: the current rows with their
// profiles, the blockage and wave-evaluation frames, the element tables, and the spool search with
// test doubles of the sea services (what they are asked, what the page does with their answers).
#include "echo_test_model.hpp"
#include "print/hydro_echo.hpp"
#include "support/work_space.hpp"
#include "workarray/named_values.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zerin {
namespace {

using namespace echo_test;

// -- test doubles of the sea services --

// What the doubles were asked and how they answer. The crest/trough time of a record is its word 3
// (the period word), so each entry of a test says where its crest lies.
struct SeaLog {
    std::vector<int> wave_cases, wave_counts; // PriWDa_2: load case and running number
    int fail_wave_case = 0;                   // PriWDa_2 fails for this load case
    int crest_calls = 0, trough_calls = 0, order = 0;
    std::vector<double> shifts; // Loai08g
    bool fail_shift = false, fail_search = false;
};
SeaLog sea_log;

const SeaServices kDoubles{
    .SEALEV = [](double T, const double*, const double*, int, int&) { return 0.25 * T; },
    .GtMxElev =
        [](double, double, double, const double* R, const double*, int, int& N) {
            ++sea_log.crest_calls;
            sea_log.order = N;
            if (sea_log.fail_search) N = 0; // not found
            return R[2];
        },
    .GtMinElev =
        [](double, double, double, const double* R, const double*, int, int& N) {
            ++sea_log.trough_calls;
            sea_log.order = N;
            return R[2];
        },
    .Loai08g =
        [](double SHIFT, double* R, int, int& IERR) {
            sea_log.shifts.push_back(SHIFT);
            if (sea_log.fail_shift) return void(--IERR);
            R[4] += SHIFT; // the phase word: the stored record changes
        },
    .PriWDa_2 =
        [](int, const std::int32_t*, const double*, int LC, int K, int, int& IERR) {
            sea_log.wave_cases.push_back(LC);
            sea_log.wave_counts.push_back(K);
            if (LC == sea_log.fail_wave_case) --IERR;
        },
};

// -- a wave-load list and a model --

struct Sea {
    R walopr;
    I mpwalo{1};
    I mpmpwl{1};
    // entry of load case LC (cases are added in order)
    void entry(int lc, const R& words) {
        while (static_cast<int>(mpmpwl.size()) <= lc) mpmpwl.push_back(mpmpwl.back());
        walopr.insert(walopr.end(), words.begin(), words.end());
        mpwalo.push_back(static_cast<int>(walopr.size()) + 1);
        ++mpmpwl[lc];
    }
    void cases(int n) {
        while (static_cast<int>(mpmpwl.size()) <= n) mpmpwl.push_back(mpmpwl.back());
    }
    static R current(double speed, double dir, double level, double depth, const R& pairs) {
        R r{1001, speed, 0, dir, 0, level, depth, static_cast<double>(pairs.size() / 2)};
        r.insert(r.end(), pairs.begin(), pairs.end());
        r.insert(r.end(), {0, 0, 0}); // no history, field or direction profile
        return r;
    }
    // a spectral sea whose crest (for the doubles) lies at time T
    static R spectral(double t) { return {8, 5.0, t, 0, 0, 0, 100, 0, 0}; }
    static R airy() { return {1, 2.0, 10.0, 0, 0, 0, 100, 0, 0}; }
};

constexpr int kWords = 30; // hydrodynamic words per element

struct HydroPage : ::testing::Test {
    testing::MainWork W{20000};
    Sea sea;
    Model M;
    R twlhyd;
    void SetUp() override { sea_log = SeaLog{}; }
    void setr(const char* name, double v) {
        int e = 0;
        PTTSTR(W.mstru, name, v, Listing::LPU, e);
    }
    void seti(const char* name, int v) {
        int e = 0;
        PTSTRU(W.mstru, name, v, Listing::LPU, e);
    }
    // a two-node element between z = Z1 and z = Z2 with hydrodynamic words WORDS {word, value}
    void element(int ext, const I& nodes, const std::vector<std::pair<int, double>>& words) {
        for (int n : nodes) {
            (void)n;
            M.node(static_cast<int>(M.mnpex.size()) + 1, 0, 0, 0);
        }
        const int first = static_cast<int>(M.mnpex.size()) - static_cast<int>(nodes.size());
        I ns;
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            ns.push_back(first + static_cast<int>(j) + 1);
            M.tcoord[3 * (first + j) + 2] = nodes[j]; // the node list gives the z coordinates
        }
        M.element(ext, 15, ns);
        twlhyd.resize(twlhyd.size() + kWords, 0.0);
        for (auto [w, v] : words) twlhyd[twlhyd.size() - kWords + w - 1] = v;
    }
    HydroEchoData data() {
        M.view();
        HydroEchoData D;
        D.NLDCS = static_cast<int>(sea.mpmpwl.size()) - 1;
        D.NEL = M.m.NEL;
        D.MXHYDP = kWords;
        D.MPMPWL = sea.mpmpwl.data();
        D.MPWALO = sea.mpwalo.data();
        D.WALOPR = sea.walopr.data();
        D.MELSO = M.m.MELSO;
        D.MELEX = M.m.MELEX;
        D.MNPC = M.m.MNPC;
        D.MPMNPC = M.m.MPMNPC;
        D.TCOORD = M.m.TCOORD;
        D.TWLHYD = twlhyd.data();
        return D;
    }
    std::vector<std::string> page(EchoPass pass, int& ierr) {
        const HydroEchoData D = data();
        return lines_of([&] { PRIWDA(D, W.mstru, kDoubles, pass, Listing::LPU, ierr); });
    }
    std::vector<std::string> page(int& ierr) { return page(EchoPass{}, ierr); }
};

// -- currents --

TEST_F(HydroPage, CurrentRowAndProfileFromTheLastPair) {
    // the pairs as the list keeps them; printed from the last one (the input order)
    sea.entry(1, Sea::current(1.5, 45, 0.0, 100.0, {0, 1.0, -50, 0.8, -100, 0.5}));
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(has_block(L, "            Load                                       Surf    Depth\n"
                             "            Case   Type    Speed          Dir          Level        \n"
                             "              1   Currnt     1.5           45           0.00  100.00\n"
                             "                                                         [Profile]\n"
                             "                                                      Depth   Factor \n"
                             "                                                     -100.00    0.50\n"
                             "                                                      -50.00    0.80\n"
                             "                                                        0.00    1.00"))
        << text_of(L);
}

TEST_F(HydroPage, ProfileOnlyFromTwoPairsAndDirectionRounded) {
    sea.entry(2, Sea::current(0.25, 44.5, -1.0, 80.0, {0, 1.0})); // one pair: no profile lines
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_TRUE(testing::contains(L, "              2   Currnt     0.2           45          -1.00   80.00"))
        << text_of(L);
    EXPECT_FALSE(has_block(L, "[Profile]"));
    EXPECT_EQ(text_of(L).find("[Profile]"), std::string::npos);
}

TEST_F(HydroPage, BlockageFrameOnlyAfterACurrentAndAboveOnePercent) {
    const std::string frame = "          ***********************************************\n"
                              "          ****** Current Blockage Factor     = 0.85 *****\n"
                              "          ***********************************************";
    const struct {
        bool current;
        double factor;
        bool framed;
    } cases[] = {{true, 0.85, true}, {true, 0.01, false}, {true, 0.0, false}, {false, 0.85, false}};
    for (const auto& c : cases) {
        Sea s;
        s.entry(1, c.current ? Sea::current(1.0, 0, 0, 100, {}) : Sea::airy());
        sea = s;
        setr("CurrBloc", c.factor);
        int ierr = 0;
        const auto L = page(ierr);
        const std::string t = text_of(L);
        EXPECT_EQ(t.find("Current Blockage Factor") != std::string::npos, c.framed) << t;
        if (c.framed) {
            EXPECT_TRUE(has_block(L, frame)) << t;
        }
        // no current in the case: no current heading either
        EXPECT_EQ(t.find("Currnt") != std::string::npos, c.current);
        EXPECT_EQ(t.find("  Case   Type    Speed") != std::string::npos, c.current);
    }
}

TEST_F(HydroPage, WaveEvaluationLine) {
    sea.entry(1, Sea::airy());
    const struct {
        double dt;
        const char* line;
    } cases[] = {{0.0, "          **** Wave Calculation Every Analysis Step *****"},
                 {1e-9, "          **** Wave Calculation Every Analysis Step *****"},
                 {0.5, "          **** Time Between Wave Calculation: 0.5000 ****"},
                 {2.25, "          **** Time Between Wave Calculation: 2.2500 ****"}};
    for (const auto& c : cases) {
        setr("dTWavCal", c.dt);
        int ierr = 0;
        const auto L = page(ierr);
        EXPECT_TRUE(testing::contains(L, c.line)) << c.dt << "\n" << text_of(L);
    }
}

TEST_F(HydroPage, NothingWithoutEntries) {
    sea.cases(3);
    int ierr = 0;
    EXPECT_TRUE(page(ierr).empty());
    EXPECT_TRUE(sea_log.wave_cases.empty());
}

// -- wave table calls --

TEST_F(HydroPage, WaveTableOfEveryCaseWithEntriesAndItsRunningNumber) {
    sea.cases(1); // case 1 without entries
    sea.entry(2, Sea::airy());
    sea.entry(3, Sea::current(1.0, 0, 0, 100, {}));
    int ierr = 0;
    page(ierr);
    EXPECT_EQ(sea_log.wave_cases, (std::vector<int>{2, 3}));
    EXPECT_EQ(sea_log.wave_counts, (std::vector<int>{1, 2}));
}

TEST_F(HydroPage, FailedWaveTableEndsThePage) {
    sea.entry(1, Sea::current(1.0, 0, 0, 100, {}));
    sea_log.fail_wave_case = 1;
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(L, std::vector<std::string>{"*** ERROR IN PRIWDA ***"});
}

// -- element tables --

TEST_F(HydroPage, ElementTablesListTwoNodeElementsOnly) {
    setr("SurLev", 5.0);
    sea.entry(1, Sea::airy());
    // word 1 diameter, 2 Cd, 3 Cm, 5 buoyancy diameter, 7 integration points, 14 blockage, 16 contents
    // density, 19 growth, 20 growth density, 23 flooding, 24 direction code, 26 kinematics factor,
    // 27 buoyancy level
    element(101, {-10, -20},
            {{1, 1.2},
             {2, 0.7},
             {3, 2.0},
             {5, 1.2},
             {7, 4},
             {14, 1.0},
             {16, 1025},
             {19, 0.05},
             {20, 1300},
             {23, 2},
             {24, 1},
             {26, 0.9},
             {27, 1}});
    element(102, {-10}, {{1, 1.0}});           // one node: never listed
    element(103, {-10, -20, -30}, {{1, 1.0}}); // three nodes: never listed
    element(104, {0, 4}, {{1, -4}});           // minus its own internal number: declared non-hydro
    element(105, {0, 4}, {{1, -2}});           // minus another element's number: not listed
    element(106, {0, 4}, {{1, 0}});            // dry
    element(107, {0, 4}, {{1, -1e-6}});        // an element type without hydro data
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, 0);
    const std::string t = text_of(L);
    // position (-10 - 20) / 2 - 5 = -20; (0 + 4) / 2 - 5 = -3
    EXPECT_TRUE(has_block(L, "     ----  E L E M E N T   H Y D R O   P A R A M E T E R S  ---\n"
                             "\n"
                             "              Elem   Position   Hydro      Drag  Mass  Curr    Buoy\n"
                             "               No    relative  Diameter    Coef  Coef  Block   Diam\n"
                             "                     to Surf. (net+mgrw)    Cd    Cm               \n"
                             "\n"
                             "               101     -20.0     1.200     0.70  2.00  1.00   1.200   "
                             "New Flood & Buoyancy Level 1\n"
                             "               104      -3.0                                          "
                             "Non Hydro (defined by User) "))
        << t;
    EXPECT_TRUE(has_block(L, "              Elem     Wave     Integr   Marine  Marine Int   Dir  \n"
                             "               No      Kinem    Points   Growth  Growth Fluid Dep  \n"
                             "                       Reduct.           Thickn. Dens.  Dens  Coeff\n"
                             "\n"
                             "               101      0.90         4     0.05   1300  1025     1\n"
                             "               104                                                    "
                             "Non Hydro (defined by User) "))
        << t;
    for (const char* absent : {"     102", "     103", "     105", "     106", "     107"})
        EXPECT_EQ(t.find(absent), std::string::npos) << absent;
    // flooding switch 2: the third table
    EXPECT_NE(t.find("Fill     MacCamy-"), std::string::npos);
}

TEST_F(HydroPage, ModeTextByFloodingAndBuoyancyLevel) {
    sea.entry(1, Sea::airy());
    const struct {
        double flood, level;
        const char* text;
    } cases[] = {
        {1, 0, "Flooded (old formulation)   "}, {1, 1, "Old Flood & Buoyancy Level 1"},
        {2, 1, "New Flood & Buoyancy Level 1"}, {2, 0, "New Flood & Buoyancy Level 0"},
        {0, 0, "Buoyant (Old Formulation)   "}, {0, 1, "Buoyant, Accuracy Level 1   "},
        {3, 5, "Buoyant, Accuracy Level 1   "}, // no text of its own: the previous row's
    };
    int ext = 1;
    for (const auto& c : cases) element(ext++, {0, 0}, {{1, 1.0}, {23, c.flood}, {27, c.level}});
    int ierr = 0;
    const auto L = page(ierr);
    ext = 1;
    for (const auto& c : cases) {
        const std::string row = "          " + std::string(7, ' ') + std::to_string(ext++) +
                                "       0.0     1.000     0.00  0.00  0.00   0.000   " + c.text;
        EXPECT_TRUE(testing::contains(L, row)) << row << "\n" << text_of(L);
    }
}

TEST_F(HydroPage, ValuesNotGivenPrintAsZero) {
    sea.entry(1, Sea::airy());
    element(1, {0, 0}, {{1, 1.0}, {2, 3.5e38}, {7, 3.5e38}, {26, 3.5e38}, {27, 1}});
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_TRUE(testing::contains(L, "                 1       0.0     1.000     0.00  0.00  0.00   0.000   "
                                     "Buoyant, Accuracy Level 1   "))
        << text_of(L);
    EXPECT_TRUE(testing::contains(L, "                 1      0.00         0     0.00      0     0     0"));
}

TEST_F(HydroPage, ThirdTableOnlyForFloodingAboveOneOrASwitch) {
    sea.entry(1, Sea::airy());
    // word 23 flooding, 25 fill ratio, 28 MacCamy-Fuchs, 29 slamming
    element(1, {0, 0}, {{1, 1.0}, {23, 2}, {25, 0.75}, {28, 1}});
    element(2, {0, 0}, {{1, 1.0}, {23, 1}, {29, 1}});
    element(3, {0, 0}, {{1, 1.0}, {28, 1}, {29, 2}});
    element(4, {0, 0}, {{1, 1.0}, {23, 1}}); // flooded, no switch: not in the third table
    int ierr = 0;
    const auto L = page(ierr);
    // (10X,A) of an 80-character line: element (I8), 4X, fill ratio (F6.3) or "  N/A ", 3X, two
    // 10-character switch texts, blanks to the end
    const std::string on = "   ON     ", off = "   OFF    ", pad(80 - 41, ' ');
    EXPECT_TRUE(has_block(L, "              Elem     Fill     MacCamy-   Slamm                   \n"
                             "               No      Ratio     Fuchs     Calc                    \n"
                             "                      (fixed)   Switch     Switch                  \n"
                             "\n"
                             "                 1     0.750   " +
                                 on + off + pad + "\n" + "                 2     1.000   " + off + on + pad +
                                 "\n" + "                 3      N/A    " + on + off + pad))
        << text_of(L);
    // none of them: no third table
    twlhyd.assign(twlhyd.size(), 0.0);
    for (int e = 0; e < 4; ++e) twlhyd[kWords * e] = 1.0;
    const auto L2 = page(ierr);
    EXPECT_EQ(text_of(L2).find("MacCamy"), std::string::npos);
}

// -- spool search --

TEST_F(HydroPage, SpoolSearchOnlyWithTheElevationCriterionAndAnOrder) {
    const struct {
        int criterion, order;
        int crests, troughs;
    } cases[] = {{1, 2, 0, 0}, {2, 2, 0, 0}, {3, 0, 0, 0}, {0, 1, 0, 0}, {3, 2, 1, 0}, {3, -3, 0, 1}};
    for (const auto& c : cases) {
        sea = Sea{};
        sea.entry(1, Sea::spectral(30.0));
        sea_log = SeaLog{};
        seti("iSpoolCr", c.criterion);
        seti("iSpoolOr", c.order);
        int ierr = 0;
        page(ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(sea_log.crest_calls, c.crests) << c.criterion << " " << c.order;
        EXPECT_EQ(sea_log.trough_calls, c.troughs) << c.criterion << " " << c.order;
        if (c.crests + c.troughs > 0) {
            EXPECT_EQ(sea_log.order, std::abs(c.order));
        }
    }
}

TEST_F(HydroPage, SpoolTargetTexts) {
    const struct {
        int order;
        const char* target;
    } cases[] = {{1, " largest peak"},         {2, "  2'nd largest peak"},   {3, "  3'rd largest peak"},
                 {7, "  7'th largest peak"},   {-1, " lowest trough"},       {-2, " -2'nd lowest trough"},
                 {-3, " -3'rd lowest trough"}, {-12, "-12'th lowest trough"}};
    setr("SpoBefor", 10.0);
    seti("iSpoolCr", 3);
    for (const auto& c : cases) {
        sea = Sea{};
        sea.entry(1, Sea::spectral(30.0));
        seti("iSpoolOr", c.order);
        int ierr = 0;
        const auto L = page(ierr);
        EXPECT_TRUE(testing::contains(L, std::string("  Spool to    10.0s before") + c.target)) << text_of(L);
    }
}

TEST_F(HydroPage, SpoolLinesAndTheShiftedRecord) {
    setr("SpoBefor", 10.0);
    setr("SpooldT", 0.5);
    setr("SpoolET", 3600.0);
    setr("ReacXCoo", 1.5);
    setr("ReacYCoo", -2.0);
    seti("iSpoolCr", 3);
    seti("iSpoolOr", 2);
    sea.entry(1, Sea::spectral(30.0));
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_EQ(ierr, 0);
    // crest at 30 s (the double's answer), elevation 0.25 * 30 = 7.5, spooled by 30 - 10 = 20 s
    EXPECT_TRUE(has_block(L, "---------  S P O O L   W A W E   T O   P E A K  ----------\n"
                             "\n"
                             "  Spool to    10.0s before  2'nd largest peak\n"
                             "  Time Increment during search  :     0.50\n"
                             "  Wave Simulation Length        :  3600.00\n"
                             "  Search Criterion              : Elevation             \n"
                             "  X-Coordinate for search point :     1.50\n"
                             "  Y-Coordinate for search point :    -2.00\n"
                             "  Actual Peak found at time     :    30.00\n"
                             "  Peak Elevation                :     7.50\n"
                             "  Selected time to spool forward:    20.00\n"
                             "  Spooling Completed...           "))
        << text_of(L);
    EXPECT_EQ(sea_log.shifts, std::vector<double>{20.0});
    EXPECT_EQ(sea.walopr[4], 20.0);
}

TEST_F(HydroPage, TroughLines) {
    seti("iSpoolCr", 3);
    seti("iSpoolOr", -1);
    sea.entry(1, Sea::spectral(8.0));
    int ierr = 0;
    const auto L = page(ierr);
    EXPECT_TRUE(has_block(L, "  Actual trough found at time   :     8.00\n"
                             "  Extreme Trough                :     2.00\n"
                             "  Selected time to spool forward:     8.00"))
        << text_of(L);
}

TEST_F(HydroPage, TooEarlyATimeSearchesTheNextSpectralSeaAndOneSpoolPerCase) {
    setr("SpoBefor", 10.0);
    seti("iSpoolCr", 3);
    seti("iSpoolOr", 1);
    sea.entry(1, Sea::spectral(10.0)); // found at 10 = SpoBefor: nothing to spool
    sea.entry(1, Sea::airy());         // not a spectral sea: not searched
    sea.entry(1, Sea::spectral(25.0)); // spooled by 15
    sea.entry(1, Sea::spectral(40.0)); // the case is done after the first spool
    sea.entry(2, Sea::spectral(12.0)); // the next case has its own search: spooled by 2
    int ierr = 0;
    page(ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(sea_log.crest_calls, 3);
    EXPECT_EQ(sea_log.shifts, (std::vector<double>{15.0, 2.0}));
}

TEST_F(HydroPage, FailedShiftOrSearchEndsThePageWithBothErrorLines) {
    seti("iSpoolCr", 3);
    seti("iSpoolOr", 1);
    for (const bool shift : {true, false}) {
        sea = Sea{};
        sea.entry(1, Sea::spectral(30.0));
        sea.entry(2, Sea::spectral(30.0));
        sea_log = SeaLog{};
        sea_log.fail_shift = shift;
        sea_log.fail_search = !shift;
        int ierr = 0;
        const auto L = page(ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_TRUE(has_block(L, "*** ERROR IN PriWDA_4 ***\n*** ERROR IN PRIWDA ***")) << text_of(L);
        EXPECT_EQ(sea_log.crest_calls, 1); // the second case is not searched
        EXPECT_EQ(text_of(L).find("Spooling Completed"), std::string::npos);
        EXPECT_EQ(text_of(L).find("E L E M E N T"), std::string::npos);
    }
}

// The spooling belongs to the set-up half, the lines to the print half: without print the search
// still runs (and its failure is still reported); without set-up it does not run.
TEST_F(HydroPage, PrintAndSetUpHalves) {
    seti("iSpoolCr", 3);
    seti("iSpoolOr", 1);
    setr("SpoBefor", 10.0);
    sea.entry(1, Sea::spectral(30.0));
    int ierr = 0;
    EXPECT_TRUE(page(EchoPass{.print = false, .setup = true}, ierr).empty());
    EXPECT_EQ(sea_log.shifts, std::vector<double>{20.0});
    EXPECT_TRUE(sea_log.wave_cases.empty());

    sea_log = SeaLog{};
    const auto L = page(EchoPass{.print = true, .setup = false}, ierr);
    EXPECT_EQ(sea_log.crest_calls, 0);
    EXPECT_EQ(sea.walopr[4], 20.0); // not shifted again
    EXPECT_EQ(text_of(L).find("S P O O L"), std::string::npos);
    EXPECT_NE(text_of(L).find("E L E M E N T"), std::string::npos);

    sea_log = SeaLog{};
    sea_log.fail_shift = true;
    const auto E = page(EchoPass{.print = false, .setup = true}, ierr);
    EXPECT_EQ(E, (std::vector<std::string>{"*** ERROR IN PriWDA_4 ***", "*** ERROR IN PRIWDA ***"}));
    EXPECT_EQ(ierr, -1);
}

} // namespace
} // namespace zerin
