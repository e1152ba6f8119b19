// Imperfection shapes: end rotations of the member shapes worked out by hand.
#include "elements/framework/imperfections.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// The end rotations are the slopes of the member shape at its two ends, which theta then splits
// between two words per end.
TEST(Initdef, EndRotationsOfTheShapes) {
    const double a = 0.012, L = 6.0;
    // Shape 1: k = a / (sin(2 pi/3) - sin(4 pi/3)/2) = a / (3 sqrt(3)/4); shape 2: k = a / (3 sqrt(3)/4).
    const double k = a / (3.0 * std::sqrt(3.0) / 4.0);
    struct Case {
        int shape;
        double theta, r1, r2;
    };
    // With t = pi x/L, shape 1 is k (sin t - sin 2t / 2), whose slope k pi/L (cos t - cos 2t) is 0
    // at t = 0 and -2 k pi/L, about -0.00967, at t = pi. Shape 2 has a plus sign and mirrors this.
    const Case cases[] = {
        {0, 0.0, a * std::numbers::pi / L, -a * std::numbers::pi / L},
        {1, 0.0, 0.0, -2 * k * std::numbers::pi / L},
        {2, 0.0, 2 * k * std::numbers::pi / L, 0.0},
        {0, std::numbers::pi / 2, a * std::numbers::pi / L, -a * std::numbers::pi / L},
        {0, std::numbers::pi / 6, a * std::numbers::pi / L, -a * std::numbers::pi / L},
    };
    for (const Case& c : cases) {
        double r[12];
        // The nonzero start value proves that INITDEF itself writes the zeros checked below.
        for (double& v : r) v = 99.0;
        int ierr = 0;
        INITDEF(Listing::LPU, c.shape, c.theta, a, L, std::numbers::pi, r, ierr);
        SCOPED_TRACE(::testing::Message() << c.shape << " " << c.theta);
        EXPECT_EQ(ierr, 0);
        // At theta = pi/2 the computed cosine is about 6e-17, not 0, hence a tolerance.
        EXPECT_NEAR(r[4], c.r1 * std::cos(c.theta), 1e-15);
        EXPECT_NEAR(r[5], -c.r1 * std::sin(c.theta), 1e-15);
        EXPECT_NEAR(r[10], c.r2 * std::cos(c.theta), 1e-15);
        EXPECT_NEAR(r[11], -c.r2 * std::sin(c.theta), 1e-15);
        for (int w : {0, 1, 2, 3, 6, 7, 8, 9}) EXPECT_EQ(r[w], 0.0);
    }
}

TEST(Initdef, UnknownShape) {
    Listing lis;
    double r[12] = {};
    // The error return must leave the caller's rotations untouched, so this value survives.
    r[4] = 5.0;
    int ierr = 0;
    INITDEF(Listing::LPU, 7, 0.0, 0.01, 6.0, std::numbers::pi, r, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(r[4], 5.0);
    EXPECT_EQ(lis.lines(),
              (std::vector<std::string>{"*** E R R O R ***  IN ROUTINE  ", "ILLEGAL \"IMPSHAPE\"!"}));
}

} // namespace
} // namespace zerin
