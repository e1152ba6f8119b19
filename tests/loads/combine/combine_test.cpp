// The big load steps of a time-based run, the maximum wave load search and the step load file, on the
// pile of the wave-load tests (stiff, D 1, 100 m of water; Airy H 2, T 8: inertia base shear
// rho Cm pi D^2/4 w^2 a/k |sin(wt)| = 15 795 N; 15 799.5 from the element points, wet up to the
// surface: the trapezoid over the points, the sea-bed point dry, the cut interval from -0.5 m to the
// surface at the load of the still-water level).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "loads/combine/environment_combination.hpp"
#include "loads/combine/max_loads.hpp"
#include "loads/common/base_shear.hpp"
#include "loads/common/step_load_file.hpp"
#include "loads/hydro/pile_fixture.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "writers/load_records.hpp"

namespace zerin::test {
namespace {

constexpr int kMxThst = 12;

// The pile in a time-based run: time records, load histories, load arrays and wave cases.
struct TimeRun : Pile {
    SizCtl saved_s = SIZCTL;
    RunSta saved_r = RUNSTA;
    MaxDim saved_m = MAXDIM;
    ~TimeRun() override {
        SIZCTL = saved_s;
        RUNSTA = saved_r;
        MAXDIM = saved_m;
    }
    void TestBody() override {}
    // NLDCS load cases on the pile (with or without the wave), the arrays of the combination.
    void setup(int nldcs, double cd = 0.0) {
        build(100, cd, 2);
        SIZCTL.NNP = nnp;
        SIZCTL.NEL = nel;
        SIZCTL.NLDCS = nldcs;
        SIZCTL.MXTPEL = 0;
        SIZCTL.ILDROW = 0;
        SIZCTL.IDYNSW = 0;
        RUNSTA.TIME = 0.0;
        MAXDIM.MXTHST = kMxThst;
        put("CLOADI", std::vector<double>(6 * nnp * (nldcs + 1), 0.0));
        put("DLOADI", std::vector<double>(6 * nel * (nldcs + 1), 0.0));
        seti("LTO", kLpu);
        seti("LPULOA", 61);
        setr("Z_botm", -100.0);
    }
    // Time records (end, dt, DtRes, DtPri, word 5, sub-steps, minimum, kind 1 dynamic / 0 static).
    void records(const std::vector<std::vector<double>>& recs) {
        std::vector<double> c;
        for (const auto& r : recs) {
            std::vector<double> w(10, 0.0);
            for (std::size_t k = 0; k < 7 && k < r.size(); ++k) w[k] = r[k];
            w[9] = r.size() > 7 ? r[7] : 1.0;
            c.insert(c.end(), w.begin(), w.end());
        }
        put("CTRLOA", c);
        put("MLOADI", std::vector<int>(2 * recs.size(), 0));
        put("MLOADR", std::vector<double>(5 * recs.size(), 0.0));
        SIZCTL.NLOADS = static_cast<int>(recs.size());
    }
    // (case, history) pairs and the history records.
    void histories(const std::vector<int>& pairs, const std::vector<std::vector<double>>& hist) {
        put("LOAHST", pairs);
        std::vector<double> t;
        for (const auto& h : hist) {
            std::vector<double> w(kMxThst, 0.0);
            std::copy(h.begin(), h.end(), w.begin());
            t.insert(t.end(), w.begin(), w.end());
        }
        put("TIMHST", t);
        MAXDIM.NLOHST = static_cast<int>(pairs.size() / 2);
    }
    // The wave records of each case: record types (1 Airy of the pile's wave, 10 a coupling record).
    void wave_cases(const std::vector<std::vector<int>>& types) {
        std::vector<int> mp{1}, pos;
        std::vector<double> all;
        for (const auto& c : types) {
            for (int t : c) {
                pos.push_back(static_cast<int>(all.size()) + 1);
                if (t == 1) {
                    walopr.clear();
                    list.clear();
                    airy(2, 8, 100);
                    all.insert(all.end(), walopr.begin(), walopr.end());
                } else {
                    all.insert(all.end(), {static_cast<double>(t), 0, 0, 0, 0, 0, 100, 0, 0});
                }
            }
            mp.push_back(static_cast<int>(pos.size()) + 1);
        }
        put("WALOPR", all);
        put("MPMPWL", mp);
        put("MPWALO", pos.empty() ? std::vector<int>{0} : pos);
    }
    int step() {
        int e = 0;
        WLCOMB(ws.IW(), ws.RW(), CombinationServices{}, kLpu, e);
        return e;
    }
    double col0_x() {
        double fx = 0;
        const double* d = reals("DLOADI");
        const double* c = reals("TCOORD");
        for (int e = 0; e < nel; ++e)
            fx += (c[3 * (e + 1) + 2] - c[3 * e + 2]) * (d[6 * e] + d[6 * e + 3]) / 2;
        return fx;
    }
};

// The edge cases of the big step, one row each: time records, histories and what the step forms.
TEST(BigStep, EdgeCasesOfTheTimeRecordsAndHistories) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> recs;
        std::vector<double> hist; // one history for case 1
        double time;
        int ipentr;
        // expected: LDACT, record, end time, sub-step length, sub-steps, factor of case 1, DtRes, DtPri
        int ldact, row;
        double t1, h;
        int n;
        double f, dtres, dtpri;
    } cases[] = {
        {"a record's end within 1e-10: the next record",
         {{2, 1, 5, 1}, {4, 0.5, 2, 3}},
         {3, 0, 1},
         2.0 - 5e-11,
         0,
         1,
         2,
         2.5,
         0.5,
         1,
         1.0,
         2,
         2},
        {"records used up: nothing formed", {{2, 1, 5, 1}}, {3, 0, 1}, 2.0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
        {"a break 0.25 dt after t0: one dt",
         {{10, 1, 5, 1}},
         {1, 3, 0, 0, 0.25, 1, 100, 1},
         0.0,
         0,
         1,
         1,
         1.0,
         1.0,
         1,
         1.0,
         5,
         1},
        // sub-steps of 3.4 dt / 3 would move the load level by more than the time step a dynamic
        // step integrates over: the big step ends on the last whole step, the rest is a step of its own
        {"a break 3.4 dt after t0: three whole steps",
         {{10, 1, 5, 1}},
         {1, 3, 0, 0, 3.4, 1, 100, 1},
         0.0,
         0,
         1,
         1,
         3.0,
         1.0,
         3,
         1.0 / 3.4,
         5,
         1},
        {"a span of 2.5 dt to the record's end: two whole steps",
         {{2.5, 1, 5, 1}},
         {1, 2, 0, 0, 100, 100},
         0.0,
         0,
         1,
         1,
         2.0,
         1.0,
         2,
         1.0,
         5,
         1},
        {"the rest of that span: one step of 0.5 dt, ending on the end time",
         {{2.5, 1, 5, 1}},
         {1, 2, 0, 0, 100, 100},
         2.0,
         0,
         1,
         1,
         2.5,
         0.5,
         1,
         0.5,
         5,
         1},
        {"a penetration in progress: dt / 10",
         {{10, 1, 5, 1}},
         {3, 0, 1},
         0.0,
         -1,
         1,
         1,
         0.1,
         0.1,
         1,
         1.0,
         5,
         1},
        {"DtRes 0: ten steps", {{10, 0.5, 0, 0}}, {3, 0, 1}, 0.0, 0, 1, 1, 0.5, 0.5, 1, 1.0, 5, 0.5},
        {"DtPri above DtRes: DtRes", {{10, 0.5, 2, 3}}, {3, 0, 1}, 0.0, 0, 1, 1, 0.5, 0.5, 1, 1.0, 2, 2},
        // the step control ends a static step 1e-5 of the step beyond its target: the next step
        // starts from the record's grid again (2.0, not 2.00001), so that the times do not drift
        {"a static step 1e-5 beyond the grid: the next on the grid",
         {{10, 1, 5, 1, 0, 1, 0, 0}},
         {3, 0, 1},
         1.00001,
         0,
         1,
         1,
         2.0,
         1.0,
         1,
         1.0,
         5,
         1},
        {"a static step ended off the grid: one dt from there",
         {{10, 1, 5, 1, 0, 1, 0, 0}},
         {3, 0, 1},
         1.3,
         0,
         1,
         1,
         2.3,
         1.0,
         1,
         1.0,
         5,
         1},
        {"the second static record's grid starts at the first's end",
         {{1.5, 1.5, 5, 1, 0, 1, 0, 0}, {10, 2, 5, 1, 0, 1, 0, 0}},
         {3, 0, 1},
         3.50002,
         0,
         1,
         2,
         5.5,
         2.0,
         1,
         1.0,
         5,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeRun r;
        r.setup(1);
        r.records(c.recs);
        r.histories({1, 1}, {c.hist});
        r.wave_cases({{}});
        r.seti("IPENTR", c.ipentr);
        RUNSTA.TIME = c.time;
        // case 1 has a unit load; column 0 must come out as the factor times it (or stay untouched)
        std::fill_n(r.reals("CLOADI"), 6 * r.nnp, 7.0);
        for (int k = 0; k < 6 * r.nnp; ++k) r.reals("CLOADI")[6 * r.nnp + k] = 1.0;
        ASSERT_EQ(r.step(), 0) << r.out.text();
        EXPECT_EQ(RUNSTA.LDACT, c.ldact);
        EXPECT_EQ(SIZCTL.ILDROW, c.row);
        if (c.ldact == 0) {
            EXPECT_EQ(r.reals("CLOADI")[0], 7.0) << "no load array is touched";
            continue;
        }
        const double* mr = r.reals("MLOADR") + 5 * (c.row - 1);
        EXPECT_NEAR(mr[1], c.t1, 1e-9);
        EXPECT_NEAR(mr[0], c.h, 1e-9);
        EXPECT_EQ(r.ints("MLOADI")[2 * c.row - 1], c.n);
        EXPECT_NEAR(r.reals("CLOADI")[0], c.f, 1e-9);
        EXPECT_NEAR(r.getr("DtRes"), c.dtres, 1e-6);
        EXPECT_NEAR(r.getr("DtPri"), c.dtpri, 1e-6);
    }
}

TEST(BigStep, AStaticStepStartsAtItsRecordsGridTime) {
    // the previous static step ended 1e-5 of a step beyond its target (the step control's margin):
    // the time and load level of the next step count from the grid time 1.0 again, so that a long
    // record's times stay start + k dt (and its print schedule sees whole steps)
    TimeRun r;
    r.setup(1);
    r.records({{10, 1, 5, 1, 0, 1, 0, 0}});
    r.histories({1, 1}, {{3, 0, 1}});
    r.wave_cases({{}});
    r.put("TLCOMB", std::vector<double>(5, 0.0));
    r.put("MCOMB", std::vector<int>(4, 0));
    RUNSTA.TIME = 1.00001;
    r.reals("TLCOMB")[0] = 1.00001;
    ASSERT_EQ(r.step(), 0) << r.out.text();
    EXPECT_EQ(RUNSTA.TIME, 1.0);
    EXPECT_EQ(RUNSTA.ALEVEL, 1.0);
    EXPECT_FLOAT_EQ(r.getr("TIME"), 1.0f);
    EXPECT_EQ(r.reals("MLOADR")[1], 2.0);
}

TEST(BigStep, AStaticRecordKeepsItsSubStepCountAndAZeroStepIsRefused) {
    TimeRun r;
    r.setup(1);
    r.records({{10, 1, 5, 1, 0, 0, 0, 0}});
    r.histories({1, 1}, {{3, 0, 1}});
    r.wave_cases({{}});
    ASSERT_EQ(r.step(), 0);
    EXPECT_EQ(r.ints("MLOADI")[1], 0) << "a STATIC record with no sub-step count: no limit";
    TimeRun z;
    z.setup(1);
    z.records({{10, 0, 5, 1}});
    z.histories({1, 1}, {{3, 0, 1}});
    z.wave_cases({{}});
    EXPECT_EQ(z.step(), -1);
    EXPECT_TRUE(z.out.has("  *** ERROR IN WLCOMB ***\n   Time step of time record   1 is zero or negative:"))
        << z.out.text();
}

TEST(BigStep, ActiveCasesAndTheirFactors) {
    // the increment of a point history u(1) - u(0) = 1e-9 is dropped, 1.1e-9 kept; type 3 and a
    // negative step give the value itself
    const std::vector<double> tiny{1, 2, 0, 0, 1, 1e-9}, small{1, 2, 0, 0, 1, 1.1e-9}, rise{3, 0, 2.0};
    std::vector<double> t(3 * kMxThst, 0.0);
    std::copy(tiny.begin(), tiny.end(), t.begin());
    std::copy(small.begin(), small.end(), t.begin() + kMxThst);
    std::copy(rise.begin(), rise.end(), t.begin() + 2 * kMxThst);
    const std::int32_t pairs[] = {1, 1, 2, 2, 3, 3, 3, 1};
    int n = 0, lc[4] = {}, e = 0;
    double f[4] = {};
    GTLVEC(pairs, 4, t.data(), kMxThst, 1.0, 1.0, n, lc, f, 6, e);
    ASSERT_EQ(e, 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(lc[0], 2);
    EXPECT_DOUBLE_EQ(f[0], 1.1e-9);
    EXPECT_EQ(lc[1], 3);
    EXPECT_DOUBLE_EQ(f[1], 2.0);
    GTLVEC(pairs, 4, t.data(), kMxThst, 1.0, -1.0, n, lc, f, 6, e);
    ASSERT_EQ(n, 2) << "a negative step: the values at t (those of histories 2 and 3)";
    EXPECT_DOUBLE_EQ(f[1], 2.0);
    // a case whose loads are increments already takes the value of any history: a constant one
    // applies its full value, not the zero difference
    const std::vector<double> flat{1, 2, 0, 1, 10, 1};
    const std::int32_t one[] = {1, 1};
    const std::int32_t incr[] = {0, 1};
    GTLVEC(one, 1, flat.data(), kMxThst, 1.0, 1.0, n, lc, f, 6, e);
    EXPECT_EQ(n, 0);
    GTLVEC(one, 1, flat.data(), kMxThst, 1.0, 1.0, n, lc, f, 6, e, incr);
    ASSERT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(f[0], 1.0);
}

TEST(BigStep, AWaveCaseOnAPointHistoryIsWarnedOf) {
    TimeRun r;
    r.setup(2);
    r.histories({1, 1, 2, 2}, {{1, 2, 0, 1, 10, 1}, {3, 0, 1}});
    r.wave_cases({{1}, {}});
    warn_increment_histories(r.ws.IW(), r.ws.RW(), 17);
    EXPECT_EQ(r.out.text(),
              "\n  *** WARNING: load case     1 with wave, wind or ice loads follows a time\n"
              "      history of type  1: its loads are scaled by the history's value at each step\n");
}

TEST(BigStep, WaveCasesActivated) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> waves;
        bool wind1;
        bool error;
    } cases[] = {
        {"two wave cases", {{1}, {1}}, false, true},
        {"two coupling cases and a wave case", {{1}, {10}, {10}}, false, false},
        {"a wind-and-wave case: the wave loads only", {{1}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeRun r;
        const int nc = static_cast<int>(c.waves.size());
        r.setup(nc);
        r.records({{10, 0.5, 5, 1}});
        std::vector<int> pairs;
        for (int k = 1; k <= nc; ++k) pairs.insert(pairs.end(), {k, 1});
        r.histories(pairs, {{3, 0, 1}});
        r.wave_cases(c.waves);
        std::vector<int> wind(nc + 1, 1);
        if (c.wind1) {
            wind = std::vector<int>(nc + 1, 2);
            wind[0] = 1;
        }
        r.put("MPMPWILO", wind);
        const int e = r.step();
        EXPECT_EQ(
            r.out.has(
                "  *** ERROR IN WLCOMB ***\n\n\n\n  *** More than one Wave load case activated. \n\n\n"),
            c.error)
            << r.out.text();
        EXPECT_FALSE(r.out.has("WIND LOADS")) << "the wind loads of a wave case are not evaluated";
        if (c.error) {
            EXPECT_NE(e, 0);
            continue;
        }
        if (nc == 3) continue; // the coupling records' own loads are not what this row checks
        EXPECT_EQ(e, 0) << r.out.text();
        // the surface at a cos(pi/8) = 0.924 m: the points' trapezoid up to -0.5 m, then linear to the
        // surface (the kinematics of the still-water level above it), times sin(pi/8)
        EXPECT_NEAR(r.col0_x(), -6394.4, 2) << "the inertia at t 0.5 over the wet length";
    }
}

TEST(BigStep, IncrementsOfADynamicRunSumToTheWaveLoads) {
    // Cd 0, Cm 2, DYNAMIC to 8 s with dt 0.5, the wave case on a type-3 history at 1.0
    TimeRun r;
    r.setup(1);
    r.records({{8, 0.5, 5, 0.5, 0, 0, 0, 1}});
    r.histories({1, 1}, {{3, 0, 1}});
    r.wave_cases({{1}});
    r.seti("IQUASI", 1);
    std::vector<double> sn(6 * r.nnp, 0.0), se(6 * r.nel, 0.0);
    auto shear = [&](double& dir) {
        double bs = 0, om = 0;
        int e = 0;
        WavMax_BShear(r.nel, r.nnp, sn.data(), se.data(), r.ints("MNPC"), r.ints("MPMNPC"), r.ints("MELECC"),
                      r.reals("TCOORD"), -100.0, bs, om, dir, nullptr, 6, e);
        return bs;
    };
    for (int k = 1; k <= 8; ++k) {
        ASSERT_EQ(r.step(), 0) << r.out.text();
        const double* mr = r.reals("MLOADR");
        ASSERT_NEAR(mr[1], 0.5 * k, 1e-12) << "one dt per big step";
        for (int i = 0; i < 6 * r.nnp; ++i) sn[i] += r.reals("CLOADI")[i];
        for (int i = 0; i < 6 * r.nel; ++i) se[i] += r.reals("DLOADI")[i];
        RUNSTA.TIME = mr[1];
        double dir = 0;
        if (k == 4) {
            EXPECT_NEAR(shear(dir), 15799.5, 2) << "t 2.0: the totals of the wave loads";
            EXPECT_EQ(dir, 180);
        }
        if (k == 8) {
            EXPECT_LT(shear(dir), 1.0) << "t 4.0: the trough, no inertia";
        }
    }
    EXPECT_EQ(r.geti("JWLCOU"), 8);
}

// The totals of a wave case in a run of one big step per time step: the sum of the increments of
// column 0, as the step loop applies them, and their base shear.
struct WaveTotals {
    TimeRun& r;
    std::vector<double> sn = std::vector<double>(6 * r.nnp, 0.0), se = std::vector<double>(6 * r.nel, 0.0);
    void add() {
        for (int i = 0; i < 6 * r.nnp; ++i) sn[i] += r.reals("CLOADI")[i];
        for (int i = 0; i < 6 * r.nel; ++i) se[i] += r.reals("DLOADI")[i];
    }
    double shear() {
        double bs = 0, om = 0, dir = 0;
        int e = 0;
        WavMax_BShear(r.nel, r.nnp, sn.data(), se.data(), r.ints("MNPC"), r.ints("MPMNPC"), r.ints("MELECC"),
                      r.reals("TCOORD"), -100.0, bs, om, dir, nullptr, 6, e);
        return bs;
    }
};

// The base shear of the pile's wave loads of the instant t, evaluated afresh (the totals of a first
// evaluation): the loads L(t) that a case with history value u at t must hold as u L(t).
double instant_shear(double t) {
    TimeRun r;
    r.setup(1);
    r.wave_cases({{1}});
    r.seti("IQUASI", 1);
    WaveTotals tot{r};
    int e = 0;
    NewLoad00(r.ws.IW(), r.ws.RW(), r.reals("WALOPR"), r.ints("MPWALO"), 1, tot.sn.data(), tot.se.data(),
              r.nnp, r.nel, t - 1.0, t, 1, TimeRun::kLpu, e);
    EXPECT_EQ(e, 0);
    return tot.shear();
}

TEST(BigStep, AHistoryThatRisesAppliesItsValueTimesTheLoadsAtEveryStep) {
    // a sine rise over 4 s (type 3): the loads at t are u(t) L(t), not the sum of u_k times the
    // increments L_k - L_k-1 (which leaves a part of the rise behind for good); a point history (type
    // 1) whose only breaks are at 0.001 and 1e5 s still has the wave evaluated at every step; a
    // history that comes back to 0 takes the loads off. At t = 2 and 6 (the surface at still water)
    // L is the inertia 15 799.5 N of the head of this file; at t = 4 and 8 it is 0.
    struct Case {
        const char* what;
        std::vector<double> hist;
        double (*u)(double);
    } const cases[] = {
        {"a sine rise over 4 s",
         {3, 0, 1, 0, 4, 0},
         [](double t) { return t < 4 ? std::sin(1.5707963267949 * t / 4) : 1.0; }},
        {"a point history, 1 from 0.001 s on", {1, 3, 0, 0, 0.001, 1, 1e5, 1}, [](double) { return 1.0; }},
        {"off after 5 s",
         {1, 5, 0, 0, 0.001, 1, 5, 1, 5.001, 0, 100, 0},
         [](double t) { return t < 5.0005 ? 1.0 : 0.0; }},
    };
    double L[9];
    for (int k = 1; k <= 8; ++k) L[k] = instant_shear(k);
    EXPECT_NEAR(L[2], 15799.5, 2);
    EXPECT_NEAR(L[6], 15799.5, 2);
    EXPECT_LT(L[4], 1.0);
    EXPECT_LT(L[8], 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeRun r;
        r.setup(1);
        r.records({{8, 1, 5, 1, 0, 0, 0, 1}});
        r.histories({1, 1}, {c.hist});
        r.wave_cases({{1}});
        r.seti("IQUASI", 1);
        WaveTotals tot{r};
        for (int k = 1; k <= 8; ++k) {
            ASSERT_EQ(r.step(), 0) << r.out.text();
            ASSERT_NEAR(r.reals("MLOADR")[1], k, 1e-12) << "one big step per time step";
            tot.add();
            RUNSTA.TIME = k;
            EXPECT_NEAR(tot.shear(), c.u(k) * L[k], 1e-6 * L[2]) << "t " << k;
        }
    }
}

// A restarted run has its work space back (the restart data) but none of the run memory: the
// combination keeps every total it needs between steps in the work space. The sine rise of the test
// above, its run memory cleared after step 3 as a restart clears it: the loads stay u(t) L(t).
TEST(BigStep, ARunResumedFromItsWorkSpaceGoesOnFromTheKeptTotals) {
    double L[9];
    for (int k = 1; k <= 8; ++k) L[k] = instant_shear(k);
    auto u = [](double t) { return t < 4 ? std::sin(1.5707963267949 * t / 4) : 1.0; };
    TimeRun r;
    r.setup(1);
    r.records({{8, 1, 5, 1, 0, 0, 0, 1}});
    r.histories({1, 1}, {{3, 0, 1, 0, 4, 0}});
    r.wave_cases({{1}});
    r.seti("IQUASI", 1);
    WaveTotals tot{r};
    for (int k = 1; k <= 8; ++k) {
        if (k == 4) {
            const SizCtl s = SIZCTL;
            const RunSta rs = RUNSTA;
            const MaxDim m = MAXDIM;
            reset_run_state();
            SIZCTL = s;
            RUNSTA = rs;
            MAXDIM = m;
        }
        ASSERT_EQ(r.step(), 0) << r.out.text();
        tot.add();
        RUNSTA.TIME = k;
        EXPECT_NEAR(tot.shear(), u(k) * L[k], 1e-6 * L[2]) << "t " << k;
    }
}

TEST(BigStep, AWaveCaseInTwoHistoryPairsIsEvaluatedOnceWithTheirSum) {
    TimeRun r;
    r.setup(1);
    r.records({{8, 1, 5, 1, 0, 0, 0, 1}});
    r.histories({1, 1, 1, 2}, {{3, 0, 1}, {3, 0, 0.5}});
    r.wave_cases({{1}});
    r.seti("IQUASI", 1);
    r.put("VRKLC", std::vector<double>(7, 0.0));
    WaveTotals tot{r};
    ASSERT_EQ(r.step(), 0) << r.out.text();
    tot.add();
    EXPECT_NEAR(tot.shear(), 1.5 * instant_shear(1), 1e-3);
    EXPECT_EQ(r.geti("JWLCOU"), 1) << "one evaluation";
    EXPECT_DOUBLE_EQ(r.reals("VRKLC")[0], 1.0) << "one entry";
}

// -- the maximum wave load --

struct MaxRun : TimeRun {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("zerin_wavmax_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void TestBody() override {}
    void setup_max(int nldcs, std::vector<std::vector<int>> waves) {
        setup(nldcs);
        records({{2, 2, 2, 2, 0, 1, 0, 0}});
        histories({1, 1}, {{3, 0, 1}});
        wave_cases(waves);
        put("MELTYP", std::vector<int>(nel, 15));
        std::vector<int> mnpex;
        for (int n = 1; n <= nnp; ++n) mnpex.push_back(n);
        put("MNPEX", mnpex);
        std::filesystem::create_directories(dir);
        const std::string prefix = (dir / "run").string();
        std::vector<int> pre(256, ' ');
        for (std::size_t k = 0; k < prefix.size(); ++k) pre[k] = prefix[k];
        put("ICRPRE", pre);
        seti("IWAVMAX", 1);
        setr("WAVMXDT", 0.5);
        setr("WAVMXET", 8.0);
        setr("WAVSCAL", 1.0);
        seti("IWLFORM", 1);
    }
    ~MaxRun() override { std::filesystem::remove_all(dir); }
    int run() {
        int e = 0;
        static constexpr LoadFileWriters kW{ZWRNLO, ZWRBLO, SESBEL, SESBNL};
        WAVMAX(ws.IW(), ws.RW(), SIZCTL.NLDCS, kW, kLpu, e);
        unit_close(61, true);
        return e;
    }
    std::string file() {
        std::ifstream f(dir / "run_wave_load.fem");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    double case_x(int lc) {
        double fx = 0;
        const double* d = reals("DLOADI") + 6 * nel * lc;
        const double* c = reals("TCOORD");
        for (int e = 0; e < nel; ++e)
            fx += (c[3 * (e + 1) + 2] - c[3 * e + 2]) * (d[6 * e] + d[6 * e + 3]) / 2;
        return fx;
    }
};

TEST(MaximumWave, InstantsSelectionScaleAndFile) {
    MaxRun r;
    r.setup_max(1, {{1}});
    r.seti("IWRWLOA", 1);
    r.seti("LC_WAV", -7);
    r.setr("WAVSCAL", 2.0);
    ASSERT_EQ(r.run(), 0) << r.out.text();
    const std::string f = r.file();
    EXPECT_NE(f.find("#           Results from the  17 instants :\n"), std::string::npos) << f;
    // t 2 and t 6 carry the same shear: the earlier is taken; the printed values are doubled (the
    // points' trapezoid: 2 x 15 799.5 N and 2 x 1 329 635 N m about the sea bed)
    EXPECT_NE(f.find("#  Max:         2.000   180   3.160E+04   2.659E+06\n"), std::string::npos) << f;
    EXPECT_NE(f.find(" BEAMLOAD          7       152"), std::string::npos) << "LC_WAV -7: case 7";
    EXPECT_NEAR(r.case_x(1), -2 * 15799.5, 4) << "the installed loads are doubled";
    EXPECT_EQ(r.geti("LC_WAV"), 0);
    EXPECT_NEAR(r.getr("GravAcc"), -9.81, 1e-5);
}

TEST(MaximumWave, WindowOfFortyOneInstantsWithoutFile) {
    MaxRun r;
    r.setup_max(1, {{1}});
    r.setr("WAVMXDT", 1.0);
    r.setr("WAVMXET", 40.0);
    ASSERT_EQ(r.run(), 0) << r.out.text();
    EXPECT_FALSE(std::filesystem::exists(r.dir / "run_wave_load.fem")) << "no file asked for";
    EXPECT_NE(r.out.text().find("#              40.000"), std::string::npos) << "41 instants, 0 to 40";
    EXPECT_EQ(r.out.text().find("#              41.000"), std::string::npos);
}

TEST(MaximumWave, NoWaveCaseOrSeveral) {
    MaxRun none;
    none.setup_max(1, {{}});
    EXPECT_EQ(none.run(), -1);
    EXPECT_TRUE(none.out.has("  *** ERROR IN WAVMAX ***\n\n  *** No Waves Defined **\n")) << none.out.text();
    MaxRun two;
    two.setup_max(2, {{1}, {1}});
    EXPECT_EQ(two.run(), -1);
    EXPECT_TRUE(two.out.has("  *** More than one Wave load case defined. \n"
                            "  *** Use the command MAXWAVE WaveLCase     \n"))
        << two.out.text();
    MaxRun chosen;
    chosen.setup_max(2, {{1}, {1}});
    chosen.seti("iWavMxLC", 2);
    EXPECT_EQ(chosen.run(), 0) << chosen.out.text();
    EXPECT_NEAR(chosen.case_x(2), -15799.5, 2);
    EXPECT_EQ(chosen.case_x(1), 0.0);
}

TEST(MaximumLoads, OneIceCaseOnly) {
    TimeRun r;
    r.setup(2);
    r.put("MPMPICLO", std::vector<int>{1, 2, 3});
    r.put("MPICELOA", std::vector<int>{1, 2});
    r.seti("ICEMAX", 1);
    r.setr("dTIceMax", 0.5);
    r.setr("ETIceMax", 2.0);
    int e = 0;
    IceMax00(r.ws.IW(), r.ws.RW(), 2, LoadFileWriters{}, 17, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(r.out.has("  *** ERROR IN IceMax00 ***\n\n  *** More than one Ice load case defined. \n"
                          "  *** Define the Active Ice load case only.\n"))
        << r.out.text();
}

TEST(MaximumLoads, InstantsAndSelection) {
    int calls = 0;
    const InstantLoads flat = [&](double, double, double& bs, double& om, double& dir) {
        ++calls;
        bs = om = dir = 0.0;
        return true;
    };
    std::vector<InstantRow> t;
    // wind: end 10, step 1: 11 instants fit a table of NINT(10/1) + 2 rows
    EXPECT_TRUE(max_load_instants(1.0, 10.0, 12, flat, t));
    EXPECT_EQ(t.size(), 11u);
    EXPECT_FALSE(max_load_instants(1.0, 10.0, 10, flat, t)) << "more instants than rows";
    EXPECT_EQ(select_instant(t, 1), 1) << "nothing anywhere: the first instant";
    EXPECT_EQ(select_instant(t, 3), 0);
    t = {{0, 1, 5, 0}, {1, -3, 2, 0}, {2, 3, 1, 0}};
    EXPECT_EQ(select_instant(t, 1), 2) << "the first of equal largest magnitudes";
    EXPECT_EQ(select_instant(t, 2), 1);
    // ice: kmax 1, the second pass stops after its first instant
    std::vector<double> seen;
    const InstantLoads peak = [&](double, double t1, double& bs, double& om, double& dir) {
        seen.push_back(t1);
        bs = t1 == 0.0 ? 9.0 : 1.0;
        om = dir = 0.0;
        return true;
    };
    int kmax = 0, resets = 0;
    EXPECT_TRUE(ice_two_passes(
        0.5, 2.0, 6, 1, peak, [&] { return ++resets == 1; }, t, kmax));
    EXPECT_EQ(kmax, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(seen.size(), t.size() + 1) << "the second pass: instant 1 alone";
}

// -- the step load file --

TEST(StepLoadFile, CasesFromLcWavOneBannerNoNodalLoads) {
    MaxRun r;
    r.setup_max(1, {{1}});
    r.seti("IWAVMAX", 0);
    r.seti("LC_WAV", -10);
    r.seti("INPUFO", 1);
    static constexpr LoadFileWriters kW{ZWRNLO, ZWRBLO, SESBEL, SESBNL};
    install_step_file_writers(kW);
    std::vector<double> fn(6 * r.nnp, 1.0), fe(6 * r.nel, 0.0);
    fe[6 * 51] = -41.5;
    int e = 0;
    Load_Write(r.ws.IW(), r.ws.RW(), fn.data(), fe.data(), r.nnp, r.nel, 2.0, 1, 0, 1, nullptr, 17, e);
    Load_Write(r.ws.IW(), r.ws.RW(), fn.data(), fe.data(), r.nnp, r.nel, 2.5, 0, 0, 1, nullptr, 17, e);
    unit_close(61, true);
    ASSERT_EQ(e, 0) << r.out.text();
    EXPECT_EQ(r.geti("LC_WAV"), 12);
    const std::string f = r.file();
    EXPECT_EQ(f.find("Incremental Wave Load"), f.rfind("Incremental Wave Load")) << "one banner";
    EXPECT_NE(f.find(" LCASETIM         10       2.000\n"), std::string::npos) << f;
    EXPECT_NE(f.find(" LCASETIM         11       2.500\n"), std::string::npos) << f;
    EXPECT_EQ(f.find("NODELOAD"), std::string::npos) << "no nodal records for a member wave load";
    EXPECT_NE(f.find(" BEAMLOAD         11       152"), std::string::npos) << f;
}

} // namespace
} // namespace zerin::test
