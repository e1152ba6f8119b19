// Load-path split of a brace (K, X and Y entries) on joints built by hand: chord D 1000 x T 25, fy 355,
// braces d 500 x t 20; brace positions along the chord and around it (degrees), forces in N.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "elements/joint/joint_capacity.hpp"
#include "elements/joint/joint_load_path.hpp"
#include "hand_joint.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

constexpr int kM = 20;
// Fills the gap place of a brace row when a later field has to be given. The case that uses it
// expects a gap of 0.0, like the other Y entries without a user gap.
constexpr double kNoGap = -9999.9;

using Br = testing::HandBrace;

// Joins the records in the order of B, so a brace's number in JNTTYP, as J or as a partner, is its
// place in B counted from 1.
std::vector<double> records(const std::vector<Br>& B) {
    std::vector<double> r;
    for (const Br& b : B) {
        const std::vector<double> w = testing::hand_brace_record(b);
        r.insert(r.end(), w.begin(), w.end());
    }
    return r;
}

// One share of the load: code 1 is K, 2 is X and 3 is Y. A K or X entry names the other brace, a Y
// entry the brace itself.
struct Entry {
    int code, partner;
    double frac, gap;
};

struct Split {
    int sign = 0, ncls = 0, ierr = 0;
    std::vector<Entry> entries;
};

const double kJ[20] = {1000.0, 25.0, 355.0};

// Classifies brace J. The results come back as pairs, (code, partner) in icls and (frac, gap) in
// vcls, so entry e sits at 2e and 2e + 1 of both. Entries are unpacked after a refusal too, up to
// the count reached.
Split split(const std::vector<Br>& B, int J, int LPU = 17) {
    const std::vector<double> r = records(B);
    std::int32_t icls[2 * kLoadPathEntries] = {};
    double vcls[2 * kLoadPathEntries] = {};
    Split s;
    JNTTYP(kJ, static_cast<int>(B.size()), J, r.data(), s.sign, s.ncls, icls, vcls, kM, LPU, s.ierr);
    for (int e = 0; e < s.ncls; ++e)
        s.entries.push_back({icls[2 * e], icls[2 * e + 1], vcls[2 * e], vcls[2 * e + 1]});
    return s;
}

// MSL mean axial compression capacity of the Y joint at 90 degrees: 1.27*(1.9 + 19*0.5)*fy*T^2
constexpr double kQy = 3212306.25;

// Angles run from 0 to a full turn, not from -pi to pi: (0, -1) gives about 4.712. The short
// constants differ from the exact ones by 3.6e-9 and 7.2e-9, so at a tolerance of 1e-12 a change
// to full precision fails here. The origin returns a large negative number in place of an angle.
TEST(JointLoadPath, PolarAngle) {
    EXPECT_EQ(PolarAngle(1, 0), 0.0);
    EXPECT_EQ(PolarAngle(0, 1), 1.5707963267948966);
    EXPECT_EQ(PolarAngle(-1, 0), 3.14159265);
    EXPECT_EQ(PolarAngle(0, 0), -9.999899978428566e23);
    EXPECT_NEAR(PolarAngle(0, -1), 6.2831853 - std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(PolarAngle(-1, -1), 3.14159265 + std::numbers::pi / 4, 1e-12);
    EXPECT_NEAR(PolarAngle(-1, 1), 3.14159265 - std::numbers::pi / 4, 1e-12);
}

TEST(JointLoadPath, NegligibleForceAgainstTheMslMeanYCapacity) {
    Listing lis;
    int flag = -1, e = 0;
    // The limit at 90 degrees is 0.002 * 3212306.25 = 6424.6 N. The first force, 6103.4 N, is
    // below it; the second, 6745.8 N in compression, is above it by size, whatever its sign.
    JntNegligible(0.0019 * kQy, 0.002, 1000, 25, 355, 500, std::numbers::pi / 2, flag, 17, e);
    EXPECT_EQ(flag, 1);
    JntNegligible(-0.0021 * kQy, 0.002, 1000, 25, 355, 500, std::numbers::pi / 2, flag, 17, e);
    EXPECT_EQ(flag, 0);
    // at 30 degrees the capacity doubles (1/sin): 0.003 of the 90-degree one is still negligible
    JntNegligible(0.003 * kQy, 0.002, 1000, 25, 355, 500, std::numbers::pi / 6, flag, 17, e);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(e, 0);
}

TEST(JointLoadPath, TableOfSplits) {
    // 500 / (2 sin 45) = 353.55, so K braces 1200 apart leave a gap of 1200 - 707.11 = 492.89. At
    // 90 degrees the half footprint is 250 and the same spacing leaves 700.
    const double h45 = 500.0 / (2.0 * std::sin(std::numbers::pi / 4)); // half footprint at 45 degrees
    // A brace row gives, from its second number on, the angle to the chord, the position along it,
    // the angle around it, the force (compression negative) and optionally the user gap. Shares
    // are ratios to the force of brace j, K before X before Y: two K partners of 0.7 are scaled to
    // 0.5 each, and after a K share of 0.6 an X partner of full size gets the remaining 0.4.
    struct Case {
        const char* what;
        std::vector<Br> braces;
        int j, sign;
        std::vector<Entry> want;
    } cases[] = {
        {"one loaded brace: Y on itself", {{0, 90, 0, 90, -1e5}}, 1, -1, {{3, 1, 1.0, 0.0}}},
        {"K: same side, equal and opposite normal loads",
         {{0, 45, -600, 90, -1e6}, {0, 135, 600, 90, 1e6}},
         1,
         -1,
         {{1, 2, 1.0, 1200.0 - 2 * h45}}},
        {"X: 0 and 180 degrees, same sense",
         {{0, 90, 0, 0, -1e6}, {0, 90, 0, 180, -1e6}},
         1,
         -1,
         {{2, 2, 1.0, 0.0}}},
        {"5 and 355 degrees are one plane",
         {{0, 90, -600, 5, -1e6}, {0, 90, 600, 355, 1e6}},
         1,
         -1,
         {{1, 2, 1.0, 700.0}}},
        {"10 and 350 degrees are not",
         {{0, 90, -600, 10, -1e6}, {0, 90, 600, 350, 1e6}},
         1,
         -1,
         {{3, 1, 1.0, 0.0}}},
        {"tension brace",
         {{0, 90, -600, 90, 1e6}, {0, 90, 600, 90, -0.4e6}},
         1,
         1,
         {{1, 2, 0.4, 700.0}, {3, 1, 0.6, 0.0}}},
        {"user gap on every entry, Y included",
         {{0, 90, -600, 90, -1e6, 50.0}, {0, 90, 600, 90, 0.4e6}},
         1,
         -1,
         {{1, 2, 0.4, 50.0}, {3, 1, 0.6, 50.0}}},
        {"user gap of a lone brace", {{0, 90, 0, 90, -1e6, 0.0}}, 1, -1, {{3, 1, 1.0, 0.0}}},
        {"force below 0.002 of the MSL mean Y capacity",
         {{0, 90, -600, 90, -0.0019 * kQy}, {0, 90, 600, 90, 0.0019 * kQy}},
         1,
         -1,
         {{3, 1, 1.0, 0.0}}},
        {"force above 0.002 of it",
         {{0, 90, -600, 90, -0.0021 * kQy}, {0, 90, 600, 90, 0.0021 * kQy}},
         1,
         -1,
         {{1, 2, 1.0, 700.0}}},
        {"a negligible partner takes no share",
         {{0, 90, -600, 90, -1e6}, {0, 90, 600, 90, 0.0019 * kQy}},
         1,
         -1,
         {{3, 1, 1.0, 0.0}}},
        {"no force: compression sign, Y",
         {{0, 90, -600, 90, 1e-11}, {0, 90, 600, 90, 1e6}},
         1,
         -1,
         {{3, 1, 1.0, 0.0}}},
        {"a zero section vector is nobody's partner",
         {{0, 90, -600, 90, -1e6}, {0, 90, 600, 0, 1e6, kNoGap, true}},
         1,
         -1,
         {{3, 1, 1.0, 0.0}}},
        {"two K partners share the load",
         {{0, 90, 0, 90, -1e6}, {0, 90, -600, 90, 0.7e6}, {0, 90, 600, 90, 0.7e6}},
         1,
         -1,
         {{1, 2, 0.5, 100.0}, {1, 3, 0.5, 100.0}}},
        {"X fraction cut to what the K entry leaves",
         {{0, 90, -600, 90, -1e6}, {0, 90, 600, 90, 0.6e6}, {0, 90, 0, 270, -1e6}},
         1,
         -1,
         {{1, 2, 0.6, 700.0}, {2, 3, 0.4, 0.0}}},
        {"a brace beside the X partner takes its share of it",
         {{0, 90, 0, 0, -1e6}, {0, 90, -600, 180, -1e6}, {0, 90, 600, 180, 0.5e6}},
         1,
         -1,
         {{2, 2, 0.5, 0.0}, {3, 1, 0.5, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Listing lis;
        const Split s = split(c.braces, c.j);
        EXPECT_EQ(s.ierr, 0);
        EXPECT_EQ(s.sign, c.sign);
        ASSERT_EQ(s.entries.size(), c.want.size());
        double sum = 0.0;
        for (std::size_t e = 0; e < c.want.size(); ++e) {
            EXPECT_EQ(s.entries[e].code, c.want[e].code) << e;
            EXPECT_EQ(s.entries[e].partner, c.want[e].partner) << e;
            EXPECT_NEAR(s.entries[e].frac, c.want[e].frac, 1e-12) << e;
            EXPECT_NEAR(s.entries[e].gap, c.want[e].gap, 1e-9) << e;
            sum += s.entries[e].frac;
        }
        EXPECT_NEAR(sum, 1.0, 0.002); // the entries share the whole load
        EXPECT_TRUE(lis.lines().empty());
    }
}

// Brace 1 in compression at 90 degrees with NK tension braces on its side and NX compression braces
// opposite: NK + NX + 1 entries.
std::vector<Br> crowded(int NK, int NX) {
    // By the ratios of the table a K brace takes 0.1 of the load and an X brace 0.05, so five of
    // each use 0.75 and leave 0.25 for the Y entry.
    std::vector<Br> b{{0, 90, 0, 90, -1e6}};
    for (int k = 0; k < NK; ++k) b.push_back({0, 90, 1000.0 * (k + 1), 90, 1e5});
    for (int k = 0; k < NX; ++k) b.push_back({0, 90, 1000.0 * (k + 1), 270, -5e4});
    return b;
}

TEST(JointLoadPath, ElevenEntriesFitATwelfthIsRefused) {
    {
        // The inner block ends this Listing before the next one opens, so the lines compared below
        // come from the refused call.
        Listing lis;
        const Split s = split(crowded(5, 5), 1);
        EXPECT_EQ(s.ierr, 0);
        ASSERT_EQ(s.ncls, 11);
        EXPECT_EQ(s.entries[0].code, 1);
        EXPECT_EQ(s.entries[5].code, 2);
        EXPECT_EQ(s.entries[10].code, 3);
        double sum = 0.0;
        for (const Entry& e : s.entries) sum += e.frac;
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
    Listing lis;
    const Split s = split(crowded(6, 5), 1);
    EXPECT_EQ(s.ierr, -1);
    EXPECT_EQ(s.ncls, 11);
    EXPECT_EQ(lis.lines(), (std::vector<std::string>{"", "  *** ERROR IN JNTTYP ***",
                                                     "      More than 11 classification entries"}));
}

TEST(JointLoadPath, BraceAlongTheChordIsRefused) {
    Listing lis;
    // The angle of 1e-5 degrees belongs to brace 2 while brace 1 is being split: a partner's
    // geometry stops the call as well.
    const Split s = split({{0, 90, -600, 90, -1e6}, {0, 1e-5, 600, 90, 1e6}}, 1);
    EXPECT_EQ(s.ierr, -1);
    EXPECT_EQ(s.ncls, 0);
    const auto l = lis.lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1], "  *** ERROR IN JNTTYP ***");
    // rfind from position 0 returns 0 just when the line begins with this text; what follows it is
    // left open.
    EXPECT_EQ(l[2].rfind("      Brace   2 runs along the chord", 0), 0u) << l[2];
}

} // namespace
} // namespace zerin
