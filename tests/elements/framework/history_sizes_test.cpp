// History record lengths worked out by hand from the record layouts.
#include "elements/framework/history_sizes.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace zerin {
namespace {

TEST(HistorySizes, Shells) {
    EXPECT_EQ(EHSIZE(1), 850);
    EXPECT_EQ(EHSIZE(10), 850);
    EXPECT_EQ(EHSIZE(5), -1);
    struct Case {
        int kind, sect, words;
    };
    for (const Case c : {Case{1, 1, 544}, Case{10, 1, 544}, Case{5, 1, -1}, Case{5, 2, 1367}, Case{1, 3, 191},
                         Case{1, 4, -1}, Case{1, 0, -1}}) {
        EXPECT_EQ(EHSECT(c.kind, c.sect), c.words) << c.kind << " " << c.sect;
    }
    // An unknown section form has no history form, whatever was asked before.
    EXPECT_EQ(EHSECT(1, 2), 1367);
    EXPECT_EQ(EHSECT(1, 7), -1);
}

TEST(HistorySizes, IntegratedBeams) {
    struct Case {
        std::int32_t w[3];
        int sect, kind, mode, words;
    };
    const Case cases[] = {
        {{0, 0, 0}, 2, 1, 1, 1261},  // (2 x 20 x 3 + 3)(3 + 2 x 3) + 34 x 3 + 52
        {{-4, 0, 0}, 1, 1, 1, 1492}, // tube, 8 points: 8 x 163 + 136 + 52
        {{3, 2, 5}, 3, 10, 2, 364},  // box: 2 (2 + 5) = 14 points, a 2: 14 x 15 + 102 + 52
        {{3, 0, 0}, 4, 12, 1, 229},  // type 4: 5 points: 5 x 15 + 154
        {{3, 2, 0}, 9, 1, 1, 7534},  // type 9: 2 x 30 points: 60 x 123 + 154
        {{5, 0, 0}, 7, 1, 3, 425},   // mode 3: one point, any section: 203 + 170 + 52
        {{3, 0, 0}, 7, 1, 1, -1},    // no integrated form of section type 7
        {{3, 0, 0}, 1, 5, 1, -1},    // nor of material kind 5
    };
    for (const Case& c : cases)
        EXPECT_EQ(EHIPSZ(c.w, c.sect, c.kind, c.mode), c.words) << c.sect << " " << c.kind;
}

} // namespace
} // namespace zerin
