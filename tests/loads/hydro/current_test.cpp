// Current velocity of a current record: speed, direction, depth profile, time history, current field
// and direction profile, the positions of the record's parts and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loads/hydro/current.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
using testing::ListingAndScreen;
using R = std::vector<double>;

// A current record: speed, direction (degrees), still water at LEVEL, depth 100, then the four parts.
R current(double speed, double dir, const R& profile = {}, const R& history = {}, const R& field = {},
          const R& directions = {}, double level = 0.0) {
    R r{1001, speed, 0, dir, 0, level, 100};
    r.push_back(static_cast<double>(profile.size() / 2));
    r.insert(r.end(), profile.begin(), profile.end());
    r.push_back(static_cast<double>(history.size() / 2));
    r.insert(r.end(), history.begin(), history.end());
    r.push_back(static_cast<double>(field.size()));
    r.insert(r.end(), field.begin(), field.end());
    r.push_back(static_cast<double>(directions.size() / 2));
    r.insert(r.end(), directions.begin(), directions.end());
    return r;
}

struct Velocity {
    double u[3] = {7, 7, 7};
    int ierr = 0;
    Velocity(const R& r, double x, double y, double z, double t) {
        const double p[3] = {x, y, z};
        CURR01(r.data(), p, t, u, Listing::LPU, ierr);
    }
};

TEST(Current, SpeedTimesItsFactorsAlongItsDirection) {
    const double deg30 = 0.5235988;
    struct Case {
        const char* what;
        R record;
        double z, t, speed, dir_deg;
    } const cases[] = {
        {"uniform", current(1.5, 30), -10, 0, 1.5, 30},
        {"one profile pair: no factor", current(1.5, 30, {0, 0.2}), -10, 0, 1.5, 30},
        {"profile at zr -25", current(1.5, 30, {-50, 0.5, 0, 1}), -25, 0, 1.5 * 0.75, 30},
        {"profile relative to the level", current(1.5, 30, {-50, 0.5, 0, 1}, {}, {}, {}, 10.0), -15, 0,
         1.5 * 0.75, 30},
        {"above the highest pair: extrapolated", current(1.5, 30, {-50, 0.5, 0, 1}), 10, 0, 1.5 * 1.1, 30},
        {"history at t 5", current(1.5, 30, {}, {0, 0, 10, 1}), -10, 5, 1.5 * 0.5, 30},
        {"before the first time: extrapolated", current(1.5, 30, {}, {0, 0, 10, 1}), -10, -5, -1.5 * 0.5, 30},
        {"direction profile at zr -50", current(1.5, 30, {}, {}, {}, {-50, deg30, 0, 0}), -50, 0, 1.5, 60.0},
        {"direction 90", current(2.0, 90), 0, 0, 2.0, 90},
    };
    for (const Case& c : cases) {
        const Velocity v(c.record, 3, 4, c.z, c.t);
        EXPECT_EQ(v.ierr, 0) << c.what;
        const double th = c.dir_deg * 3.1415927 / 180;
        EXPECT_NEAR(v.u[0], c.speed * std::cos(th), 1e-6) << c.what;
        EXPECT_NEAR(v.u[1], c.speed * std::sin(th), 1e-6) << c.what;
        EXPECT_EQ(v.u[2], 0.0) << c.what;
    }
    const Velocity v(current(1.5, 30), 0, 0, 0, 0);
    EXPECT_NEAR(v.u[0], 1.29904, 1e-5);
    EXPECT_NEAR(v.u[1], 0.75, 1e-6);
}

TEST(Current, FieldFactorByInverseDistance) {
    // plane 1 (x, y), three words per point: (0, 0) 1.0, (10, 0) 2.0, (0, 10) 4.0
    const R points{0, 0, 1.0, 10, 0, 2.0, 0, 10, 4.0};
    R field{1, 3, 3};
    field.insert(field.end(), points.begin(), points.end());
    {
        // at a field point: its factor, unweighted, and no Imin line
        ListingAndScreen units;
        const Velocity v(current(1.0, 0, {}, {}, field), 10, 0, -5, 0);
        EXPECT_NEAR(v.u[0], 2.0, 1e-12);
        EXPECT_EQ(units.screen(), "");
    }
    {
        // at (5, 0): distances 5, 5, sqrt(125); the empty fourth slot adds 1e-20 to the weights
        ListingAndScreen units;
        const Velocity v(current(1.0, 0, {}, {}, field), 5, 0, -5, 0);
        const double w1 = 0.2, w2 = 0.2, w3 = 1 / std::sqrt(125.0);
        EXPECT_NEAR(v.u[0], (w1 * 1 + w2 * 2 + w3 * 4) / (w1 + w2 + w3 + 1e-20), 1e-12);
        EXPECT_EQ(units.screen(), " Imin :   4\n");
    }
    {
        // plane 2 takes (x, z relative to the still water): the point (10, zr 0) is the second point
        R plane2 = field;
        plane2[0] = 2;
        ListingAndScreen units;
        const Velocity v(current(1.0, 0, {}, {}, plane2, {}, -3.0), 10, 77, -3.0, 0);
        EXPECT_NEAR(v.u[0], 2.0, 1e-12);
        // plane 3 takes (y, zr): (0, 10) is the third point
        plane2[0] = 3;
        const Velocity w(current(1.0, 0, {}, {}, plane2), 55, 0, 10, 0);
        EXPECT_NEAR(w.u[0], 4.0, 1e-12);
    }
    {
        // five points: the nearest four count
        R five{1, 3, 5, 0, 0, 1.0, 1, 0, 1.0, 0, 1, 1.0, 1, 1, 1.0, 100, 100, 50.0};
        ListingAndScreen units;
        const Velocity v(current(1.0, 0, {}, {}, five), 0.5, 0.5, 0, 0);
        EXPECT_NEAR(v.u[0], 1.0, 1e-12);
        EXPECT_EQ(units.screen(), "");
    }
}

TEST(Current, PositionsOfTheRecordParts) {
    const R r = current(1, 0, {-50, 0.5, 0, 1}, {0, 0, 10, 1, 20, 1}, {1, 3, 1, 0, 0, 1}, {-50, 0, 0, 0.1});
    // profile count at 8, history at 9 + 4 = 13, field at 13 + 6 + 1 = 20, directions at 20 + 6 + 1 = 27
    const int want[6] = {0, 8, 13, 20, 27, 0};
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(CurrRecPos(r.data(), k), want[k]) << k;
    EXPECT_EQ(r[26], 2.0);
    R wave = r;
    wave[0] = 1;
    EXPECT_EQ(CurrRecPos(wave.data(), 1), 0);
}

TEST(Current, Faults) {
    {
        // another record type: the lines, an error and the velocity left as it was
        Listing out;
        R r = current(1.5, 30);
        r[0] = 1002;
        const Velocity v(r, 0, 0, 0, 0);
        EXPECT_EQ(v.ierr, -1);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN CURR01 ***\n\n  Illegal Load Type      :       1002\n");
        EXPECT_EQ(v.u[0], 7.0);
    }
    {
        // a field of an unknown plane
        Listing out;
        const Velocity v(current(1.5, 30, {}, {}, {4, 3, 2, 0, 0, 1, 1, 1, 1}), 0, 0, 0, 0);
        EXPECT_EQ(v.ierr, -1);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN CURR01 ***\n");
    }
    {
        // points of two words would read each factor from the next point and the last beyond the field
        Listing out;
        const Velocity v(current(1.5, 30, {}, {}, {1, 2, 3, 0, 0, 1, 1, 2, 2}), 0, 0, 0, 0);
        EXPECT_EQ(v.ierr, -1);
        EXPECT_EQ(out.text(),
                  "\n  *** ERROR IN CURR01 ***\n  Current field of     3 points of     2 words does "
                  "not fit in       9 words\n");
    }
}

} // namespace
} // namespace zerin::test
