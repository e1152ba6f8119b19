// Fracture-angle switch, equilibrium-correction default, signed sort orders and the count of
// elements with a model word.
#include <gtest/gtest.h>

#include "../support/vector_views.hpp"

#include <vector>

#include "records/derived_counts.hpp"

namespace zerin {
namespace {

using testing::view_of;

using I = std::vector<std::int32_t>;

TEST(DerivedCounts, FractureAngleSwitch) {
    struct Case {
        std::vector<double> angles;
        int expected;
    };
    for (const Case& c : {Case{{0.0, 0.0}, 0}, Case{{1e-10, 0.0}, 0}, Case{{0.0, 2e-10}, 1}, Case{{}, 0}})
        EXPECT_EQ(IPFPFRAC(static_cast<int>(c.angles.size()), view_of(c.angles)), c.expected)
            << c.angles.size();
}

TEST(DerivedCounts, EquilibriumCorrectionDefault) {
    struct Case {
        I meltyp, melmod;
        int itmax;
        bool expected;
    };
    const Case cases[] = {
        {{24, 15}, {1, 3}, 0, true},  // a beam of model word 3 without iterations
        {{15}, {5}, 0, true},         // model word 5
        {{15}, {1}, 0, true},         // model word 1
        {{15}, {3}, 2, false},        // iterations asked for
        {{15, 15}, {2, 0}, 0, false}, // beams of other model words
        {{24}, {1}, 0, false},        // a shell of model word 1
        {{24, 241}, {1, 0}, 0, true}, // a line spring without iterations (its model word set later)
        {{241}, {3}, 1, false},       // a line spring with iterations
        {{}, {}, 0, false},           // no elements
    };
    for (const Case& c : cases)
        EXPECT_EQ(IEQCOR(static_cast<int>(c.meltyp.size()), view_of(c.meltyp), view_of(c.melmod), c.itmax),
                  c.expected);
}

TEST(DerivedCounts, SignedSortOrder) {
    const I ex = {5, 2, -1, -2};
    I order(4, 0);
    int ierr = 0;
    sort_order(view_of(ex), 4, view_of(order), true, 0, ierr);
    EXPECT_EQ(order, (I{2, 1, 3, 4})); // 2, 5, -1, -2
    const I ships = {7, 3, 5};
    I ship_order(3, 0);
    sort_order(view_of(ships), 3, view_of(ship_order), false, 0, ierr);
    EXPECT_EQ(ship_order, (I{2, 3, 1}));
    EXPECT_EQ(ierr, 0);
}

TEST(DerivedCounts, ElementsWithAModelWord) {
    const I melmod = {0, 1, -1, 3, 2};
    EXPECT_EQ(NXELEM(5, view_of(melmod)), 3);
    EXPECT_EQ(NXELEM(0, view_of(melmod)), 0);
}

} // namespace
} // namespace zerin
