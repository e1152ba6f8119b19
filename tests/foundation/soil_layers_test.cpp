// The layer count of a soil record: whole rows before the first value above 1e20, bounded by the
// record and by 1000 rows.
#include "foundation/soil_layers.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zerin {
namespace {

// A soil record of N words: id, TYPE, four head values, then the layer words 1, 2, 3, ... with the
// value V at word AT (0: none).
std::vector<double> soil(int type, int n, int at = 0, double v = 1e30) {
    std::vector<double> s(static_cast<std::size_t>(n), 0.0);
    s[0] = 7;
    s[1] = type;
    for (int j = 7; j <= n; ++j) s[j - 1] = j - 6;
    if (at > 0) s[at - 1] = v;
    return s;
}

TEST(SoilLayers, RowsBeforeTheFirstValueAbove1e20) {
    const struct {
        int type, n, at;
        double v;
        int rows;
    } cases[] = {
        {1, 40, 17, 1e30, 2},            // two rows of 5 (words 7 .. 16)
        {2, 40, 16, 1e30, 3},            // three rows of 3 (words 7 .. 15)
        {1, 40, 9, 1e30, 0},             // inside the first row: no whole row
        {1, 40, 7, 1e30, 0},             // at once
        {1, 40, 12, 1e20, 6},            // 1e20 itself is a value; 34 words hold 6 rows of 5
        {2, 23, 0, 0.0, 5},              // no end mark: the record's 17 layer words hold 5 rows of 3
        {1, 21, 0, 0.0, 3},              // exactly 3 rows of 5
        {2, 6 + 3 * 1200, 0, 0.0, 1000}, // at most 1000 rows
        {3, 40, 16, 1e30, 3},            // another type: rows of 3
    };
    for (const auto& c : cases) {
        const auto s = soil(c.type, c.n, c.at, c.v);
        EXPECT_EQ(PILNPT(s.data(), c.n), c.rows) << c.type << " " << c.n << " " << c.at;
    }
}

} // namespace
} // namespace zerin
