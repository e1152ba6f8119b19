// Integer codes kept among the reals of a table: the nearest integer, halves away from zero, and
// never a wrapped number for a NaN or a value beyond 32 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "common/nearest_integer.hpp"

namespace zerin {
namespace {

TEST(NearestInteger, TableCodesFollowTheOneRule) {
    struct Case {
        double x;
        int code;
    };
    const Case cases[] = {{2.5, 3},
                          {-2.5, -3},
                          {2.49999, 2},
                          {1001.0, 1001},
                          {2147483647.4, 2147483647},
                          {-2147483648.4, -2147483647 - 1},
                          {3e9, 0}, // a wrapped cast would give -1294967296
                          {-3e9, 0},
                          {std::numeric_limits<double>::quiet_NaN(), 0},
                          {std::numeric_limits<double>::infinity(), 0}};
    for (const Case& c : cases) EXPECT_EQ(nint_code(c.x), c.code) << c.x;
}

// The halves and the values just beside them, where a rounding by adding 0.5 goes wrong
// (0.49999999999999994 + 0.5 rounds up to 1.0), and a sweep against the C library's lround.
TEST(NearestInteger, HalvesAwayFromZeroAsTheLibraryRounds) {
    struct Case {
        double x;
        std::int32_t n;
    };
    const double below_half = std::nextafter(0.5, 0.0);
    const Case cases[] = {{0.5, 1},
                          {-0.5, -1},
                          {1.5, 2},
                          {-1.5, -2},
                          {below_half, 0},
                          {-below_half, 0},
                          {0.0, 0},
                          {-0.0, 0},
                          {2147483646.5, 2147483647},
                          {-2147483647.5, -2147483647 - 1},
                          {std::nextafter(2147483647.5, 0.0), 2147483647}};
    for (const Case& c : cases) {
        std::int32_t n = 12345;
        ASSERT_TRUE(nint_checked(c.x, n)) << c.x;
        EXPECT_EQ(n, c.n) << c.x;
    }
    std::int32_t n = 7;
    EXPECT_FALSE(nint_checked(2147483647.5, n));
    EXPECT_FALSE(nint_checked(-2147483648.5, n));
    EXPECT_EQ(n, 7); // unchanged when refused

    std::mt19937_64 gen(103);
    std::uniform_real_distribution<double> wide(-2.1e9, 2.1e9), narrow(-40.0, 40.0);
    for (int i = 0; i < 200000; ++i) {
        const double x =
            i % 3 == 0 ? wide(gen) : (i % 3 == 1 ? narrow(gen) : std::round(narrow(gen) * 8) / 8);
        std::int32_t k = 0;
        ASSERT_TRUE(nint_checked(x, k));
        ASSERT_EQ(k, static_cast<std::int32_t>(std::lround(x))) << x;
    }
}

} // namespace
} // namespace zerin
