// Time-history values against closed forms, load factors, and next break times.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/time_history.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::capture_unit;

struct ValueCase {
    double t, want;
};

void expect_values(const std::vector<double>& r, std::initializer_list<ValueCase> cases, double tol = 1e-12) {
    for (const auto& c : cases) {
        int ierr = 0;
        EXPECT_NEAR(TimHist_Val(c.t, r.data(), ierr), c.want, tol) << "type " << r[0] << " at t = " << c.t;
        EXPECT_EQ(ierr, 0);
    }
}

TEST(TimHist, PointTable) {
    expect_values({1, 2, 0, 0, 10, 1}, {{5, 0.5}, {12, 1.2}, {-1, -0.1}, {0, 0}, {10, 1}});
}

// Two points at one time leave no slope: the value there is an error, never a NaN passed on.
TEST(TimHist, PointTableWithARepeatedTimeIsAnError) {
    const std::vector<double> r = {1, 3, 0, 0, 2, 1, 2, 3};
    for (double t : {2.0, 5.0}) {
        int ierr = 0;
        TimHist_Val(t, r.data(), ierr);
        EXPECT_EQ(ierr, -1) << t;
    }
    int ierr = 0;
    EXPECT_EQ(TimHist_Val(1.0, r.data(), ierr), 0.5); // the first segment is sound
    EXPECT_EQ(ierr, 0);
}

// The input check of a history names the first point whose time does not increase and the history.
TEST(TimHist, InputCheckRejectsTimesThatDoNotIncrease) {
    struct Case {
        std::vector<double> r;
        int bad_point; // 0: accepted
    } cases[] = {
        {{1, 2, 0, 0, 10, 1}, 0},      {{1, 3, 0, 0, 1, 1, 2, 0}, 0},
        {{1, 2, 0, 0, 0, 1}, 2},       // two points at time 0
        {{1, 3, 0, 0, 1, 1, 1, 2}, 3}, // a step at time 1
        {{1, 3, 0, 0, 2, 1, 1, 2}, 3}, // time falls
        {{2, 2, 4, 0, 1, 1, 0}, 0},    // not a point table
    };
    for (const Case& c : cases) {
        int ierr = 0;
        const auto lines = capture_unit(45, [&] { THist_Check(c.r.data(), 17, 45, ierr); });
        if (c.bad_point == 0) {
            EXPECT_EQ(ierr, 0);
            EXPECT_TRUE(lines.empty());
            continue;
        }
        EXPECT_EQ(ierr, -1);
        const std::vector<std::string> want = {"   Time not above the one before, point  :          " +
                                                   std::to_string(c.bad_point),
                                               "   Occured for history ID                :         17"};
        EXPECT_EQ(lines, want);
    }
}

TEST(TimHist, Harmonic) {
    // A = 2, P = 4, phase 0, start 1, one cycle; the end (t = 5) is inclusive
    std::vector<double> r = {2, 2, 4, 0, 1, 1, 0};
    expect_values(r, {{0.5, 0}, {2, 2}, {4, -2}, {5.0001, 0}}, 1e-6);
    int ierr = 0;
    const double at_end = TimHist_Val(5.0, r.data(), ierr);
    EXPECT_NE(at_end, 0.0);
    EXPECT_NEAR(at_end, 0.0, 1e-5);
}

TEST(TimHist, SineRiseWithDefaults) {
    // final value 0 -> 1, end time 0 -> 1e6, rise time 2
    std::vector<double> r = {3, 0, 0, 0, 2, 0};
    expect_values(r, {{1, std::sqrt(0.5)}, {1000, 1}, {2e6, 0}, {-1, 0}}, 1e-7);
}

TEST(TimHist, SineRiseWithoutRiseTimeStepsAtOnce) {
    // A rise time of 0 used to divide by zero at exactly t0 + 1e-9; it is an instant rise.
    std::vector<double> r = {3, 0, 2.5, 1, 0, 0};
    for (double t : {1.0 + 1e-9, 1.5, 100.0}) {
        int ierr = 0;
        EXPECT_EQ(TimHist_Val(t, r.data(), ierr), 2.5) << t;
        EXPECT_EQ(ierr, 0);
    }
    int ierr = 0;
    EXPECT_EQ(TimHist_Val(0.5, r.data(), ierr), 0.0);
}

TEST(TimHist, SmoothStep) {
    // factor -1e30 -> 1, exponent 0 -> 2: 2x^2 below the middle, 1 - 2(1-x)^2 above
    expect_values({4, 0, 10, -1e30, 0}, {{0, 0}, {2.5, 0.125}, {5, 0.5}, {7.5, 0.875}, {20, 1}});
    for (int n : {1, 2, 3, 5})
        for (double x : {0.1, 0.3, 0.45})
            EXPECT_NEAR(THist_SCurveVal(x, n) + THist_SCurveVal(1 - x, n), 1.0, 1e-14);
    EXPECT_EQ(THist_SCurveVal(0.5, 0), 0.0);
}

TEST(TimHist, RampedHarmonic) {
    // ramp 0..10 of exponent 2 times sin(2 pi t / 4)
    std::vector<double> r = {5, 0, 10, 2, 1, 4, 0, 0, 0};
    expect_values(r, {{1, 2 * 0.1 * 0.1}}, 1e-6);
    expect_values(r, {{20, 0}, {-1, 0}, {21, 1}}, 1e-5); // 2 pi is a single-precision constant
    r[5] = 0;                                            // period 0: one error, value 0
    int ierr = 0;
    EXPECT_EQ(TimHist_Val(1, r.data(), ierr), 0.0);
    EXPECT_EQ(ierr, -1);
}

TEST(TimHist, EquidistantSeries) {
    expect_values({6, 3, 1, 0, 10, 20}, {{1.5, 15}, {1.9, 19}, {5, 20}, {-1, 0}});
}

// An acceleration table integrated twice from rest: a = t gives t^3/6, then a = 1 adds
// 1/6 + 1/2 (t - 1) + (t - 1)^2 / 2; beyond the last point the last interval goes on. A falling
// ramp 2 - 2t: D = t^2 - t^3/3 (2/3 at 1, velocity 1), then D = 2/3 + (t - 1).
TEST(TimHist, AccelerationTableIntegratedTwice) {
    expect_values({7, 3, 0, 0, 1, 1, 100, 1},
                  {{-1, 0},
                   {0, 0},
                   {0.01, 1e-6 / 6},
                   {0.5, 0.125 / 6},
                   {1, 1.0 / 6},
                   {2, 1.0 / 6 + 0.5 + 0.5},
                   {100, 1.0 / 6 + 99.0 / 2 + 99.0 * 99.0 / 2},
                   {101, 1.0 / 6 + 100.0 / 2 + 100.0 * 100.0 / 2}},
                  1e-9);
    expect_values({7, 3, 0, 2, 1, 0, 2, 0}, {{0.5, 0.25 - 0.125 / 3}, {1, 2.0 / 3}, {1.5, 2.0 / 3 + 0.5}});
}

TEST(TimHist, ErrorsDecrementTheCounter) {
    struct Case {
        std::vector<double> r;
        double want;
    } cases[] = {
        {{1, 1, 0, 5}, -9.99e30},   // one point
        {{6, 1, 1, 7}, -9.99e30},   // one value
        {{2, 1, 0, 0, 0, 1, 0}, 0}, // period 0
        {{8, 0, 0, 0, 0, 0}, 0},    // no such type
        {{7, 1, 0, 5}, 0},          // an acceleration of one point
    };
    for (const auto& c : cases) {
        int ierr = -2;
        const double v = TimHist_Val(1.0, c.r.data(), ierr);
        EXPECT_EQ(ierr, -3) << "type " << c.r[0];
        if (c.want != 0) {
            EXPECT_EQ(v, c.want);
        }
    }
    // an evaluator called with a record of another type
    std::vector<double> r = {1, 2, 0, 0, 10, 1};
    int ierr = 0;
    EXPECT_EQ(THist_Harmonic(5, r.data(), ierr), 0.0);
    EXPECT_EQ(ierr, -1);
}

constexpr int MX = 12;

// History records of MX doubles each, filled from the given rows.
std::vector<double> table(std::initializer_list<std::vector<double>> rows) {
    std::vector<double> t;
    for (const auto& r : rows) {
        std::vector<double> rec(MX, 0.0);
        std::copy(r.begin(), r.end(), rec.begin());
        t.insert(t.end(), rec.begin(), rec.end());
    }
    return t;
}

TEST(Gttfac, SumsFactorsAndSkipsNegligibleCoefficients) {
    auto th = table({{4, 0, 10, 3, 2}, {9}}); // history 2 has no valid type
    double coef[6] = {0, 0, 2.0, 0, 0, 1e-9};
    int list[4] = {1, 1, 2, 2};
    int ierr = 0;
    EXPECT_NEAR(GTTFAC(list, 2, th.data(), MX, 5.0, coef, 6, ierr), 2.0 * 1.5, 1e-14);
    EXPECT_EQ(ierr, 0);
    coef[5] = 1.0;
    EXPECT_NEAR(GTTFAC(list, 2, th.data(), MX, 5.0, coef, 6, ierr), 3.0, 1e-14); // partial sum
    EXPECT_EQ(ierr, -1);
}

double next_break(const std::vector<double>& th, double t, double tend, double dt = 0.1) {
    const int list[2] = {1, 1};
    double tnext = 0;
    int ierr = 0;
    GTTIMS(list, 1, th.data(), static_cast<int>(th.size()), t, tend, dt, tnext, 6, ierr);
    EXPECT_EQ(ierr, 0);
    return tnext;
}

TEST(Gttims, NextBreakOfEachType) {
    const auto points = table({{1, 3, 0, 0, 1, 5, 2, 0}});
    EXPECT_EQ(next_break(points, 0.9, 10), 1.0);
    EXPECT_EQ(next_break(points, 0.99999999999, 10), 2.0); // within 1e-10 of 1
    EXPECT_EQ(next_break(points, 2.0, 10), 10.0);          // 9.99e20 capped by TEND
    // harmonic of period 4 from t = 1, 8 breaks per period, then one 1000 after the last
    const auto harm = table({{2, 2, 4, 0, 1, 1, 0}});
    EXPECT_EQ(next_break(harm, 0.5, 100), 1.0);
    EXPECT_EQ(next_break(harm, 1.2, 100), 1.5);
    EXPECT_EQ(next_break(harm, 5.0, 2000), 1005.0);
    // sine rise: steps of 0.5 from the later of t0 and T, with the end of the rise put in once
    const auto rise = table({{3, 0.5, 1, 0, 1.2, 0}});
    EXPECT_EQ(next_break(rise, 0.0, 100), 0.5);
    EXPECT_EQ(next_break(rise, 1.0, 100), 1.5);
    EXPECT_NEAR(next_break(rise, 1.1, 100), 1.6, 1e-15);
    const auto quick = table({{3, 0.5, 1, 0, 0.2, 0}}); // the rise ends before the first interval
    EXPECT_NEAR(next_break(quick, 0.0, 100), 0.2, 1e-15);
    const auto rise0 = table({{3, 0, 1, 0, 1.2, 0}}); // no interval: the current step only
    EXPECT_EQ(next_break(rise0, 2.0, 100, 0.25), 2.25);
    const auto step = table({{4, 0, 10, 1, 2}});
    EXPECT_EQ(next_break(step, 3.0, 100, 0.5), 3.5);
    // an integrated acceleration bends between its points: every step is a break
    const auto acc = table({{7, 2, 0, 0, 10, 1}});
    EXPECT_EQ(next_break(acc, 3.0, 100, 0.25), 3.25);
    const auto unknown = table({{8}});
    EXPECT_EQ(next_break(unknown, 3.0, 100), 100.0);
}

TEST(Gttims, LongListsAreSearchedLikeShortOnes) {
    // 201 values 0.1 apart: the break list is long enough to be searched by bisection
    std::vector<double> th = {6, 201, 0.1};
    th.resize(3 + 201, 1.0);
    std::vector<double> times(201);
    double acc = 0;
    for (double& t : times) {
        t = acc;
        acc += 0.1;
    }
    for (double t : {0.0, 0.05, 0.1, 3.33, 7.05, 7.1, 10.0 - 1e-11, 15.0, 19.95, 19.99, 20.0, 25.0}) {
        double want = 9.99e20;
        for (double b : times)
            if (!(b < t + 1e-10)) {
                want = b;
                break;
            }
        EXPECT_EQ(next_break(th, t, 1e30), want) << t;
    }
}

TEST(Gttims, TooManyBreaksIsAnError) {
    std::vector<double> th(3 + 200001, 0.0);
    th[0] = 6, th[1] = 200001, th[2] = 0.1;
    const int list[2] = {1, 1};
    double tnext = 0;
    int ierr = 0;
    auto lines = capture_unit(
        33, [&] { GTTIMS(list, 1, th.data(), static_cast<int>(th.size()), 1.0, 5.0, 0.1, tnext, 33, ierr); });
    EXPECT_EQ(ierr, -1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "  *** ERROR IN GTTIMS ***");
}

} // namespace
} // namespace zerin
