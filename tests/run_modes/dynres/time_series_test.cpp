// Equal steps, resampling, interpolation, amplitude trimming and the pairs of one channel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/units.hpp"
#include "run_modes/dynres/time_series.hpp"

namespace zerin {
namespace {

std::string fort40() {
    unit_close(40);
    std::ifstream in("fort.40");
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove("fort.40");
    return s.str();
}

TEST(TimeSeries, ConstantStepKeepsEveryStep) {
    std::vector<float> t(1024);
    for (int k = 0; k < 1024; ++k) t[static_cast<std::size_t>(k)] = static_cast<float>(k) * 0.0625f;
    float h = 0.0f;
    int neq = 0;
    EqualStep(t.data(), 1024, h, neq);
    EXPECT_EQ(neq, 1024);
    EXPECT_EQ(h, 0.0625f);
    // a series starting later than time 0 is counted from 0 but stays within the 2 % band
    for (float& x : t) x += 0.0625f;
    EqualStep(t.data(), 1024, h, neq);
    EXPECT_EQ(neq, 1024);
}

TEST(TimeSeries, UnevenStepsAreResampledFromZeroAtTheLargestStep) {
    // steps of 0.1, then 0.2, then 0.4: the largest step 0.4 exceeds the first by more than 2 %;
    // from 0, steps of 0.4 pass 1.5 at 1.6 (4 steps, one too many): 1 + 3 = 4 values at 0, 0.4,
    // 0.8 and 1.2, at least two fewer than the 9 stored steps
    const std::vector<float> t = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 0.9f, 1.1f, 1.5f};
    float h = 0.0f;
    int neq = 0;
    EqualStep(t.data(), 9, h, neq);
    EXPECT_NEAR(h, 0.4f, 1e-6f);
    EXPECT_EQ(neq, 4);
    // values 10 t: linear, so every resampled value is 10 x its time; time 0 is extrapolated from
    // the first two points
    std::vector<float> v(9);
    for (int k = 0; k < 9; ++k) v[static_cast<std::size_t>(k)] = 10.0f * t[static_cast<std::size_t>(k)];
    int e = 0;
    Resample(v.data(), t.data(), 9, h, neq, e);
    EXPECT_EQ(e, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(v[static_cast<std::size_t>(k)], 4.0f * static_cast<float>(k), 1e-5f) << k;
    EXPECT_EQ(v[4], 5.0f); // beyond the count: untouched
}

TEST(TimeSeries, ResamplingRefusesMoreStepsThanItsTable) {
    const int n = kMaxSeriesSteps + 1;
    std::vector<float> t(static_cast<std::size_t>(n)), v(static_cast<std::size_t>(n), 1.0f);
    for (int k = 0; k < n; ++k) t[static_cast<std::size_t>(k)] = static_cast<float>(k);
    int e = 0;
    Resample(v.data(), t.data(), n, 2.0f, n / 2, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(fort40(),
              " Max Step Exceeded  \n Actual no of steps:    500001\n Max Available     :    500000\n");
}

TEST(TimeSeries, UnevenNoticeWritesEachLineOnce) {
    uneven_notice(7, 6, 0.1f, 0.2f);
    EXPECT_EQ(fort40(), " UnEven dT \n nDRStep  :         7\n nEqStep  :         6\n dT       :    0.1000\n"
                        " dTEqual  :    0.2000\n");
}

TEST(TimeSeries, LinearInterpolationAndExtrapolation) {
    const float xy[] = {1.0f, 10.0f, 2.0f, 20.0f, 4.0f, 0.0f};
    const struct {
        float x, y;
    } cases[] = {{1.5f, 15.0f}, {2.0f, 20.0f}, {3.0f, 10.0f}, {0.0f, 0.0f}, {5.0f, -10.0f}, {4.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(LinInterp(c.x, xy, 3), c.y) << c.x;
    EXPECT_EQ(LinInterp(1.0f, xy, 1), -9.99e30f);
}

TEST(TimeSeries, AmplitudesAreRootsCutBelowHalfAPercentOfTheLargest) {
    float pairs[] = {0, 4.0f, 1, 100.0f, 2, 0.25f, 3, 0.0016f, 4, 0.0f};
    int n = 5;
    AmpTrim(pairs, n, 0.005f);
    // roots 2, 10, 0.5, 0.04, 0: the last at least 0.005 x 10 = 0.05 is 0.5 (pair 3)
    EXPECT_EQ(n, 3);
    EXPECT_FLOAT_EQ(pairs[3], 10.0f);
    EXPECT_FLOAT_EQ(pairs[5], 0.5f);
    float zeros[] = {0, 0.0f, 1, 0.0f};
    n = 2;
    AmpTrim(zeros, n, 0.005f);
    EXPECT_EQ(n, 0);
}

TEST(TimeSeries, PairsOfAChannelAndCopies) {
    // 3 steps, 2 channels, column by column
    const float all[] = {0.0f, 0.5f, 1.0f, 1.0f, 2.0f, 3.0f, -1.0f, -2.0f, -3.0f};
    float pairs[6];
    int n = 0;
    SeriesPairs(all, 2, 3, pairs, n);
    EXPECT_EQ(n, 3);
    const float want[] = {0.0f, -1.0f, 0.5f, -2.0f, 1.0f, -3.0f};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(pairs[k], want[k]);
    float c[3];
    SeriesCopy(all + 3, c, 3, -1);
    EXPECT_EQ(c[2], -3.0f);
    SeriesCopy(all + 3, c, 3, 1);
    EXPECT_EQ(c[2], 3.0f);
}

} // namespace
} // namespace zerin
