// Integer codes kept among the reals of a table: the nearest integer, halves away from zero, and
// never a wrapped number for a NaN or a value beyond 32 bits.
#include <gtest/gtest.h>

#include <limits>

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

} // namespace
} // namespace zerin
