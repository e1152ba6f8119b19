#include "elements/section/tube_yield.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>
#include <numbers>

#include "elements/section/section_math.hpp"

namespace zerin {
namespace {

constexpr double kSqrt3 = 1.7320508075688772;

// Unit capacities: Np = Myp = Mzp = 1, Vyp = Vzp = Tp = 1/sqrt(3).
struct Tube {
    double sec[20] = {};
    double elp[40] = {};
    Tube() {
        sec[0] = 1.0;                   // A
        sec[4] = sec[5] = 1.0;          // Zy, Zz
        sec[6] = sec[7] = sec[8] = 1.0; // Avy, Avz, Zt
        sec[9] = 1.0;                   // Dm
        sec[10] = 0.05;                 // t
        elp[5] = 1.0;                   // fy
    }
    // Pressure option P with pressure ratio r against the hoop-yield pressure.
    void pressure(int P, double r) {
        elp[16] = 20; // option block at word 20
        elp[20] = P;  // word k+1
        elp[26] = -1; // word k+7: use fy
        const double hoop = P == 1 ? 2.0 : 4.0 / kSqrt3;
        elp[23] = r * hoop * elp[5] * sec[10] / (sec[9] - sec[10]); // word k+4
    }
    double F(const double* f, int mode = 0, double* g = nullptr) {
        double v = 0, gg[6];
        YLDTUB(0, mode, f, sec, elp, v, g ? g : gg);
        return v;
    }
};

TEST(Yldtub, ClassicalInteractionIsZeroOnTheSurface) {
    Tube t;
    const double a = 1.57079632675;
    for (double n : {-0.95, -0.5, 0.0, 0.3, 0.5, 0.9}) {
        for (double phi : {0.0, 0.4, 1.2, std::numbers::pi / 2}) {
            const double m = std::cos(a * n);
            const double f[6] = {n, 0, 0, 0, m * std::cos(phi), m * std::sin(phi)};
            EXPECT_NEAR(t.F(f), 0.0, 1e-15) << n << " " << phi;
        }
    }
    // Against the exact pi/2 the routine's constant leaves 1.6e-11.
    const double f[6] = {0.5, 0, 0, 0, std::cos(std::numbers::pi / 4), 0};
    EXPECT_NEAR(t.F(f), 0.0, 2e-11);
    // Inside and outside.
    const double in[6] = {0.2, 0, 0, 0, 0.5, 0}, out[6] = {0.2, 0, 0, 0, 1.0, 0};
    EXPECT_LT(t.F(in), 0.0);
    EXPECT_GT(t.F(out), 0.0);
}

TEST(Yldtub, TorsionBeyondClipAddsExcessAndUnitGradient) {
    Tube t;
    const double Tp = 1.0 / kSqrt3;
    for (double s : {1.0, -1.0}) {
        const double f[6] = {0, 0, 0, s * 0.995 * Tp, 0, 0};
        double g[6];
        const double F = t.F(f, 1, g);
        EXPECT_NEAR(F, -std::sqrt(1 - 0.99 * 0.99) + 0.005, 1e-14);
        EXPECT_EQ(g[3], s);
    }
}

TEST(Yldtub, PressureRatioAboveClipAddsItsSquare) {
    Tube t;
    t.pressure(1, 1.5);
    const double f[6] = {0, 0, 0, 0, 0.5, 0};
    EXPECT_NEAR(t.F(f), std::sqrt(1 - 0.99 * 0.99) * 0.5 - 1.0 + 2.25, 1e-13);
    Tube t2;
    t2.pressure(2, 1.5);
    EXPECT_NEAR(t2.F(f), std::sqrt(1 - 0.99 * 0.99) * 0.5 - 1.0 + 2.25, 1e-13);
    // Options above 2 act through the yield stress, not through this term.
    Tube t3;
    t3.pressure(12, 1.5);
    EXPECT_NEAR(t3.F(f), -0.5, 1e-15);
}

TEST(Yldtub, GradientMatchesDifferenceQuotients) {
    Tube t;
    t.pressure(1, 0.3);
    t.sec[0] = 2.0;
    t.sec[4] = 1.5;
    t.sec[6] = 0.8;
    const double f0[6] = {0.4, 0.12, -0.08, 0.3, 0.5, -0.6};
    double g[6];
    t.F(f0, 1, g);
    for (int i = 0; i < 6; ++i) {
        double fp[6], fm[6];
        std::copy(f0, f0 + 6, fp);
        std::copy(f0, f0 + 6, fm);
        const double h = 1e-6;
        fp[i] += h;
        fm[i] -= h;
        EXPECT_NEAR(g[i], (t.F(fp) - t.F(fm)) / (2 * h), 1e-7) << "component " << i + 1;
    }
}

TEST(Yldtub, ModeMinusOneAndModeZeroLeaveOutputs) {
    Tube t;
    const double f[6] = {0.1, 0, 0, 0, 0.2, 0};
    double F = 7.0, g[6] = {1, 2, 3, 4, 5, 6};
    YLDTUB(0, -1, f, t.sec, t.elp, F, g);
    EXPECT_EQ(F, 7.0);
    YLDTUB(0, 0, f, t.sec, t.elp, F, g);
    EXPECT_NE(F, 7.0);
    EXPECT_EQ(g[5], 6.0);
}

TEST(SectionMath, SincosRangeRuleAndWidenedConstants) {
    double s, c;
    SINCOS(1e19, s, c);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, 1.0);
    SINCOS(0.5, s, c);
    EXPECT_EQ(s, std::sin(0.5));
    EXPECT_EQ(c, std::cos(0.5));
    SINCOS(std::nan(""), s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
    EXPECT_EQ(sp(1.2f), 1.2000000476837158);
    EXPECT_EQ(sp(1e-6f), 9.999999974752427e-07);
    EXPECT_EQ(nint(2.5), 3);
    EXPECT_EQ(nint(-2.5), -3);
}

// The cosine alone is the cosine of the combined sine and cosine, bit for bit: near zero, over the
// range the tube function meets (|pi/2 n| up to a few), in every quadrant up to large arguments, at
// the range rule's bound, and for the non-finite values. And the tube value without its gradient is
// the value with it.
TEST(SectionMath, CosineAloneIsTheCosineOfSincos) {
    std::vector<double> xs = {0.0, -0.0, 1e-300, 5e-324, 1e-9, 0.785, 2.356, 1e6, 1e15, 1e22,
                              9223372036854775808.0, std::nextafter(9223372036854775808.0, 0.0),
                              std::numeric_limits<double>::infinity(), std::nan("")};
    std::mt19937_64 gen(103);
    std::uniform_real_distribution<double> near(-8.0, 8.0), expo(-30.0, 70.0);
    for (int i = 0; i < 200000; ++i) xs.push_back(near(gen));
    for (int i = 0; i < 100000; ++i) xs.push_back((i % 2 ? -1.0 : 1.0) * std::exp2(expo(gen)));
    int differ = 0;
    for (const double x : xs) {
        double s = 0.0, c = 0.0, s2 = 0.0, c2 = 0.0;
        SINCOS(x, s, c);
        ::sincos(x, &s2, &c2);
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        const bool same = std::isnan(c) ? std::isnan(COSINE(x)) : bits(COSINE(x)) == bits(c);
        const bool lib = std::fabs(x) >= 9223372036854775808.0 || std::isnan(x) || bits(c) == bits(c2);
        if (!same || !lib) ++differ;
    }
    EXPECT_EQ(differ, 0);
    Tube t;
    std::uniform_real_distribution<double> force(-1.5, 1.5);
    for (int i = 0; i < 20000; ++i) {
        double f[6];
        for (double& v : f) v = force(gen);
        double g[6];
        const double value = t.F(f, 0), with = t.F(f, 1, g);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(with)) << i;
    }
}

// The code rounding without a library call gives the library's nearest integer (halves away from
// zero) at the halves, just inside them (the largest double below 0.5), for large values and at the
// ends of the 32-bit range; beyond 32 bits or NaN it gives 0 (never a wrapped number).
TEST(SectionMath, CodeRoundingIsTheLibrarysNearestInteger) {
    const double below_half = std::nextafter(0.5, 0.0);
    const double cases[] = {
        0.0,          -0.0,         0.5,           -0.5,         1.5,         -1.5,
        2.5,          -2.5,         below_half,    -below_half,  1.0 - 1e-16, 2147483.6473704955,
        2.4999999,    -2.5000001,   16.0,          -16.0,        1e9 + 0.5,   -1e9 - 0.5,
        2147483646.5, 2147483647.4, -2147483647.5, -2147483648.4};
    for (double v : cases) {
        SCOPED_TRACE(v);
        EXPECT_EQ(nint(v), static_cast<int>(std::lround(v)));
    }
    const double beyond[] = {4503599627370495.5 / 1e6,
                             2147483647.5,
                             -2147483648.5,
                             -1e10,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (double v : beyond) {
        SCOPED_TRACE(v);
        EXPECT_EQ(nint(v), 0);
    }
}

} // namespace
} // namespace zerin
