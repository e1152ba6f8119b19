// Solid bars and composite members: the outer surface and the station plates of round and
// rectangular bars with the lengths their stations stand for, the imperfection followed by tube,
// box and plates alike, the parts of a composite numbered on with their packed tags, and the
// refused forms, nested composites and part bounds outside the record.
#include "surfmesh/bar_composite.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/text_utils.hpp"
#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::along_x;
using testing::Listing;
using testing::Mesh;

// Bar along global x from 0 to L: form, diameter or height, width.
std::vector<double> bar(double FORM, double D, double B = 0.0) {
    auto r = testing::record(13.0);
    r[4] = FORM, r[5] = D, r[6] = B;
    return r;
}

TEST(Bar, RoundBarWithDefaultDensities) {
    Listing lis;
    Mesh m(4000, 16000, 2);
    const auto sec = bar(1.0, 2.0);
    const double E[6] = {0, 0, 0, 10, 0, 0};
    std::int32_t d[5] = {};
    EXPECT_EQ(along_x(m, sec, E, d, 3), 0);
    // tube of 4 rings of 8 (3 stations in two sub-cones), then 3 plates of 5 rings of 8
    ASSERT_EQ(m.nodes(), 32 + 3 * 40);
    ASSERT_EQ(m.panels(), 16 + 3 * 32);
    for (int k = 1; k <= 32; ++k) {
        EXPECT_NEAR(std::hypot(m.x(k)[1], m.x(k)[2]), 1.0, 1e-14) << k;
        EXPECT_EQ(m.val[2 * (k - 1)], 1.0) << k;
        EXPECT_EQ(m.val[2 * (k - 1) + 1], 1.0) << k;
    }
    for (int st = 0; st < 3; ++st)
        for (int ring = 0; ring < 5; ++ring)
            for (int j = 0; j < 8; ++j) {
                const int k = 33 + 40 * st + 8 * ring + j;
                EXPECT_EQ(m.x(k)[0], 5.0 * st) << k;
                // rings from D/40 to exactly D/2
                EXPECT_NEAR(std::hypot(m.x(k)[1], m.x(k)[2]), 0.05 + ring * 0.95 / 4.0, 1e-15) << k;
                EXPECT_EQ(m.eta[k - 1], 0.5 * st) << k;
                const double w = st == 1 ? 5.0 : 2.5; // the length each station stands for
                EXPECT_EQ(m.val[2 * (k - 1)], -w) << k;
                EXPECT_EQ(m.val[2 * (k - 1) + 1], -w) << k;
            }
    EXPECT_EQ(std::hypot(m.x(33 + 32)[1], m.x(33 + 32)[2]), 1.0);
}

TEST(Bar, FiveIntervalsOfALengthOfTen) {
    Mesh m;
    const auto sec = bar(1.0, 1.0);
    const double E[6] = {0, 0, 0, 10, 0, 0};
    std::int32_t d[5] = {5, 8, 4, 0, 0};
    EXPECT_EQ(along_x(m, sec, E, d, 3), 0);
    // the tube: two sub-cones of 2 intervals (an odd count loses one), 6 rings of 8
    const int tube = 48;
    ASSERT_EQ(m.nodes(), tube + 6 * 40);
    for (int k = 1; k <= tube; ++k) EXPECT_EQ(m.tag(k), 1.0) << k;
    for (int st = 0; st < 6; ++st) {
        const int k = tube + 1 + 40 * st;
        EXPECT_EQ(m.tag(k), st == 0 || st == 5 ? -1.0 : -2.0) << st;
        EXPECT_NEAR(m.x(k + 39)[0], 2.0 * st, 1e-14);
    }
}

TEST(Bar, RectangularBar) {
    const auto T = testing::axes_x();
    const double E[6] = {0, 0, 0, 10, 0, 0};
    // second density 0: one division across the height of the side walls and of each plate
    {
        Mesh m;
        const auto sec = bar(2.0, 2.0, 1.0);
        std::int32_t d[5] = {};
        int ierr = 0;
        m.movex1(3, E, sec.data(), T.data(), d, ierr);
        EXPECT_EQ(ierr, 0);
        ASSERT_EQ(m.nodes(), 24 + 3 * 4);
        ASSERT_EQ(m.panels(), 8 + 3);
        for (int st = 0; st < 3; ++st) {
            const int k = 25 + 4 * st;
            // corners (w/2, -h/2), (w/2, h/2), (-w/2, h/2), (-w/2, -h/2)
            EXPECT_EQ(m.x(k), (testing::V3{5.0 * st, 0.5, -1.0}));
            EXPECT_EQ(m.x(k + 1), (testing::V3{5.0 * st, 0.5, 1.0}));
            EXPECT_EQ(m.x(k + 2), (testing::V3{5.0 * st, -0.5, 1.0}));
            EXPECT_EQ(m.x(k + 3), (testing::V3{5.0 * st, -0.5, -1.0}));
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(m.eta[k + c - 1], 0.5 * st);
                EXPECT_EQ(m.tag(k + c), st == 1 ? -5.0 : -2.5);
            }
        }
        // the box: perimeter 6 over the length 10; the plates 2 x 1 each
        EXPECT_NEAR(testing::total_area(m) - testing::total_area(m, 9), 60.0, 1e-12);
        EXPECT_NEAR(testing::total_area(m, 9), 6.0, 1e-12);
    }
    // 3 across the height, 2 across the width
    {
        Mesh m;
        const auto sec = bar(2.0, 2.0, 1.0);
        std::int32_t d[5] = {2, 3, 2, 0, 0};
        int ierr = 0;
        m.movex1(3, E, sec.data(), T.data(), d, ierr);
        EXPECT_EQ(ierr, 0);
        // box: 8 coarse panels, side walls in 3, plates in 2; station plates 3 x 2 each
        EXPECT_EQ(m.panels(), 2 * (3 + 2 + 3 + 2) + 3 * 6);
        EXPECT_NEAR(testing::total_area(m), 60.0 + 6.0, 1e-12);
    }
}

TEST(Bar, ImperfectBarsFollowTheirImperfection) {
    const auto T = testing::axes_x();
    const double E[6] = {0, 0, 0, 10, 0, 0};
    for (double form : {1.0, 2.0}) {
        Mesh plain, bent;
        auto sec = bar(form, 2.0, 1.0);
        std::int32_t d[5] = {};
        int ierr = 0;
        plain.movex1(1, E, sec.data(), T.data(), d, ierr);
        sec[0] = 13.1, sec[1] = 0.0, sec[2] = 0.0, sec[3] = 0.01; // a half sine of 0.01 L
        std::int32_t d2[5] = {};
        bent.movex1(1, E, sec.data(), T.data(), d2, ierr);
        EXPECT_EQ(ierr, 0);
        ASSERT_EQ(plain.nodes(), bent.nodes());
        // the offset of every node from its straight place, by the node's own station parameter
        const int outer = form == 1.0 ? 32 : 24;
        double mid_outer = 0.0, mid_plate = 0.0;
        for (int k = 1; k <= plain.nodes(); ++k) {
            const double off = std::hypot(bent.x(k)[1] - plain.x(k)[1], bent.x(k)[2] - plain.x(k)[2]);
            EXPECT_NEAR(bent.x(k)[0], plain.x(k)[0], 1e-12) << k;
            if (plain.x(k)[0] == 5.0) (k <= outer ? mid_outer : mid_plate) = off;
            if (plain.x(k)[0] == 0.0 || plain.x(k)[0] == 10.0) {
                EXPECT_NEAR(off, 0.0, 1e-6) << k; // the sine's own pi is rounded
            }
        }
        EXPECT_NEAR(mid_plate, 0.1, 1e-12) << form;
        EXPECT_NEAR(mid_outer, 0.1, 1e-5) << form; // the tube's middle rings sit at 0.499 and 0.501
    }
}

TEST(Bar, RefusedForm) {
    Listing lis;
    Mesh m;
    const auto sec = bar(3.0, 2.0, 1.0);
    const double E[6] = {0, 0, 0, 10, 0, 0};
    std::int32_t d[5] = {};
    EXPECT_EQ(along_x(m, sec, E, d, 1), -1);
    EXPECT_EQ(m.nodes(), 0);
    EXPECT_EQ(m.panels(), 0);
    EXPECT_EQ(lis.lines(), (std::vector<std::string>{
                               " Bar cross-section form neither 1 (round) nor 2 (rectangular):     3",
                               "*** ERROR IN B O X  ***", "*** ERROR IN MOVEX1 ***"}));
}

TEST(Bar, FullModelStopsTheBar) {
    Listing lis;
    Mesh m(100, 4000); // the tube fits, the second plate does not
    const auto sec = bar(1.0, 2.0);
    const double E[6] = {0, 0, 0, 10, 0, 0};
    std::int32_t d[5] = {};
    EXPECT_EQ(along_x(m, sec, E, d, 1), -1);
    EXPECT_TRUE(m.guards_intact());
    const auto l = lis.lines();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[l.size() - 2], "*** ERROR IN B O X  ***");
}

// Composite record of parts given as (geometry type, values); the parts start at word 4 + 5 and
// follow each other with one unread word before each type.
std::vector<double> composite(const std::vector<std::pair<double, std::vector<double>>>& PARTS,
                              int LEN = 25) {
    std::vector<double> r(LEN, 0.0);
    r[0] = 14.0;
    const int n = static_cast<int>(PARTS.size());
    r[4] = n;
    int s = n + 3; // type word s + 5 follows the table (words 6 .. 6 + n) and one unread word
    for (int k = 1; k <= n; ++k) {
        r[4 + k] = s;
        r[s + 4] = PARTS[k - 1].first;
        for (std::size_t i = 0; i < PARTS[k - 1].second.size(); ++i) r[s + 5 + i] = PARTS[k - 1].second[i];
        s += static_cast<int>(PARTS[k - 1].second.size()) + 2;
    }
    r[5 + n] = s;
    return r;
}

// Tube geometry: outer diameter G2.
std::pair<double, std::vector<double>> tube(double D) {
    return {1.0, {0.0, D, 0.1, 0.0, 0.0, 0.0}};
}

TEST(Composite, TwoTubesNumberedOnWithPartTags) {
    Listing lis;
    Mesh m;
    const auto sec = composite({tube(2.0), tube(4.0)});
    const double E[6] = {0, 0, 0, 10, 0, 0};
    std::int32_t d[5] = {};
    EXPECT_EQ(along_x(m, sec, E, d, 4), 0);
    EXPECT_EQ(lis.text(), "");
    EXPECT_EQ(d[0], 2); // the parts' defaults reach the caller
    EXPECT_EQ(d[1], 8);
    ASSERT_EQ(m.nodes(), 64);
    ASSERT_EQ(m.panels(), 32);
    for (int k = 1; k <= 64; ++k) {
        EXPECT_NEAR(std::hypot(m.x(k)[1], m.x(k)[2]), k <= 32 ? 1.0 : 2.0, 1e-14) << k;
        EXPECT_EQ(m.owner[k - 1], 4);
        double w = m.tag(k), a = 0.0, b = 0.0;
        PK2REA(w, a, b, 2);
        EXPECT_EQ(a, testing::kGuard) << k; // the tube writes no tag: what the caller had
        EXPECT_EQ(b, k <= 32 ? 1.0 : 2.0) << k;
    }
    EXPECT_EQ(m.panel(17), (std::vector<int>{33, 34, 42, 41}));
}

TEST(Composite, EmptyUnknownAndRefusedParts) {
    const double E[6] = {0, 0, 0, 10, 0, 0};
    const auto T = testing::axes_x();
    struct Case {
        std::vector<double> sec;
        int mxgepr, ierr, nodes;
        std::vector<std::string> lines;
    } cases[] = {
        {composite({}), 0, 0, 0, {}},
        // a part of no body kind adds nothing and the next follows
        {composite({{7.0, {0.0, 1.0}}, tube(2.0)}), 0, 0, 64, {}}, // its kind's defaults stay: 16 around
        {composite({tube(2.0), {14.0, {1.0}}}),
         0,
         -1,
         32,
         {" Composite part   2 is a composite itself", "*** ERROR IN B O X  ***", "*** ERROR IN MOVEX1 ***"}},
    };
    // part bounds: 100 values; an end past the record of 25 words, which 40 geometry words hold
    auto many = composite({tube(2.0)}, 120);
    many[6] = many[5] + 102;
    auto past = composite({tube(2.0), tube(4.0)}, 44);
    past[7] = 30;
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({many,
                   200,
                   -1,
                   0,
                   {" Composite part   1 bounds outside the section record, start and end:       4     106",
                    "*** ERROR IN B O X  ***", "*** ERROR IN MOVEX1 ***"}});
    all.push_back({past,
                   0,
                   -1,
                   32,
                   {" Composite part   2 bounds outside the section record, start and end:      13      30",
                    "*** ERROR IN B O X  ***", "*** ERROR IN MOVEX1 ***"}});
    all.push_back({past, 40, 0, 64, {}});
    // a part table longer than the record
    auto table = composite({});
    table[4] = 20;
    all.push_back({table,
                   0,
                   -1,
                   0,
                   {" Composite part table beyond the section record, parts and words:      20    25",
                    "*** ERROR IN B O X  ***", "*** ERROR IN MOVEX1 ***"}});
    const int keep = MAXDIM.MXGEPR;
    for (const Case& c : all) {
        Listing lis;
        Mesh m;
        MAXDIM.MXGEPR = c.mxgepr;
        std::int32_t d[5] = {};
        int ierr = 0;
        m.movex1(1, E, c.sec.data(), T.data(), d, ierr);
        EXPECT_EQ(ierr, c.ierr) << c.nodes;
        EXPECT_EQ(m.nodes(), c.nodes);
        EXPECT_EQ(lis.lines(), c.lines);
    }
    MAXDIM.MXGEPR = keep;
}

} // namespace
} // namespace zerin
