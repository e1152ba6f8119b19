// Rayleigh factors from two damping ratios, checked against the modal damping ratio they give.
#include <gtest/gtest.h>

#include "common/rayleigh_damping.hpp"

namespace zerin {
namespace {

// The damping ratio of a*M + b*K at the circular frequency w is a / (2 w) + b w / 2: the factors
// must give XI1 at F1 and XI2 at F2 (with the program's 6.283185 for 2 pi).
TEST(RayleighDamping, FactorsReproduceBothRatios) {
    struct Case {
        double xi1, xi2, f1, f2;
    } cases[] = {{0.02, 0.02, 0.2, 1.0}, {0.01, 0.05, 0.5, 3.0}, {0.05, 0.01, 0.1, 0.3}, {0.03, 0.0, 1.0, 2.0}};
    for (const Case& c : cases) {
        double a = 0.0, b = 0.0;
        RAYCOF(a, b, c.xi1, c.xi2, c.f1, c.f2);
        const double w1 = 6.283185 * c.f1, w2 = 6.283185 * c.f2;
        EXPECT_NEAR(a / (2 * w1) + b * w1 / 2, c.xi1, 1e-14) << c.f1;
        EXPECT_NEAR(a / (2 * w2) + b * w2 / 2, c.xi2, 1e-14) << c.f2;
    }
    double a = 0.0, b = 0.0;
    RAYCOF(a, b, 0.02, 0.02, 0.2, 1.0); // equal ratios: 2 xi w1 w2 / (w1 + w2), 2 xi / (w1 + w2)
    EXPECT_NEAR(a, 0.0418879, 1e-7);
    EXPECT_NEAR(b, 0.00530517, 1e-8);
}

} // namespace
} // namespace zerin
