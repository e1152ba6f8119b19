// The line mesher (station counts, station lists, tags) and the packing of node tags and zone ids.
#include "surfmesh/line_mesh.hpp"

#include <string>
#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;

// Checks stations, segments, parameters and tags together for a slanted member. The ends differ in
// x and y, so both coordinates must be interpolated.
TEST(LineMesh, StationCountsFromTheFirstDensityWord) {
    // word 1 = d gives d + 1 stations, a negative word three, and 0 one division (no 0/0)
    struct Case {
        int w1, nodes;
    } cases[] = {{1, 2}, {-1, 3}, {0, 2}, {4, 5}};
    // With four divisions station 2 has t = 0.25 and lies at (2, 1, 0).
    const double E[6] = {0, 0, 0, 8, 4, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w1);
        Listing lis;
        Mesh m;
        const auto T = testing::axes_x();
        auto sec = testing::record(8.0);
        std::int32_t D[5] = {c.w1, 0, 0, 0, 0};
        int ierr = 0;
        m.movex1(3, E, sec.data(), T.data(), D, ierr);
        EXPECT_EQ(ierr, 0);
        ASSERT_EQ(m.nodes(), c.nodes);
        // Each panel is a segment of two nodes, one fewer than the stations.
        EXPECT_EQ(m.panels(), c.nodes - 1);
        for (int k = 1; k <= c.nodes; ++k) {
            const double t = static_cast<double>(k - 1) / (c.nodes - 1);
            EXPECT_DOUBLE_EQ(m.eta[k - 1], t);
            EXPECT_NEAR(m.x(k)[0], 8.0 * t, 1e-14);
            EXPECT_NEAR(m.x(k)[1], 4.0 * t, 1e-14);
            EXPECT_EQ(m.owner[k - 1], 3);
            // The tag packs column 1 and the station number: station 2 gives 0.001002.
            EXPECT_DOUBLE_EQ(m.tag(k), (1000.0 + k) / 1e6);
        }
        for (int q = 1; q < c.nodes; ++q) EXPECT_EQ(m.panel(q), (std::vector<int>{q, q + 1}));
        // The entry after the last panel is the next free list position: four segments use 8
        // items, so it is 9.
        EXPECT_EQ(m.mpnpc[c.nodes - 1], 2 * (c.nodes - 1) + 1);
        EXPECT_TRUE(m.guards_intact());
    }
}

TEST(LineMesh, StationListOnlyWhenItsSecondValueExceedsOneThousandth) {
    const double E[6] = {0, 0, 0, 10, 0, 0};
    const auto T = testing::axes_x();
    // 0.001 lies on the limit itself and must not switch the list on; 0.25 must.
    for (double second : {0.001, 0.25}) {
        SCOPED_TRACE(second);
        Listing lis;
        Mesh m;
        auto sec = testing::record(8.0);
        // The list holds fractions of the length, three values for the three stations of density
        // 2.
        sec[20] = 0.0, sec[21] = second, sec[22] = 1.0;
        std::int32_t D[5] = {2, 0, 0, 0, 0};
        int ierr = 0;
        m.movex1(1, E, sec.data(), T.data(), D, ierr);
        ASSERT_EQ(m.nodes(), 3);
        // From the list, station 2 lies at 0.25 x 10 = 2.5; without it, equal division puts it at
        // 5.
        EXPECT_DOUBLE_EQ(m.x(2)[0], second > 0.001 ? 2.5 : 5.0);
    }
}

TEST(LineMesh, StationTagsStopBeforeTheyAlias) {
    // station 1000 would pack to the tag of column 2, station 0: refused, no segment made
    const double E[6] = {0, 0, 0, 1, 0, 0};
    const auto T = testing::axes_x();
    auto sec = testing::record(8.0);
    {
        Listing lis;
        // The capacities leave ample room, so the tag limit alone decides the outcome. Density 998
        // makes 999 stations, the last number that fits in three decimals.
        Mesh m(1200, 4000);
        std::int32_t D[5] = {998, 0, 0, 0, 0};
        int ierr = 0;
        m.movex1(1, E, sec.data(), T.data(), D, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(m.nodes(), 999);
        EXPECT_EQ(m.panels(), 998);
    }
    Listing lis;
    Mesh m(1200, 4000);
    std::int32_t D[5] = {999, 0, 0, 0, 0};
    int ierr = 0;
    m.movex1(1, E, sec.data(), T.data(), D, ierr);
    EXPECT_EQ(ierr, -1);
    // The 999 nodes placed before the refusal stay in the model, so a caller must check the error
    // flag and not the node count.
    EXPECT_EQ(m.nodes(), 999);
    EXPECT_EQ(m.panels(), 0);
    const auto lines = lis.lines();
    EXPECT_TRUE(testing::contains(lines, "*** ERROR IN PCKTAG ***"));
    EXPECT_TRUE(testing::contains(lines, "*** ERROR IN Line         ***"));
    EXPECT_EQ(lines.back(), "*** ERROR IN MOVEX1 ***");
}

TEST(LineMesh, FullSurfaceModelFailsBeforeWritingPastIt) {
    const double E[6] = {0, 0, 0, 1, 0, 0};
    const auto T = testing::axes_x();
    auto sec = testing::record(8.0);
    struct Case {
        int mxnod, mxpnl;
    } cases[] = {{4, 100}, {10, 7}};
    for (const Case& c : cases) {
        Listing lis;
        Mesh m(c.mxnod, c.mxpnl);
        std::int32_t D[5] = {4, 0, 0, 0, 0};
        int ierr = 0;
        m.movex1(1, E, sec.data(), T.data(), D, ierr);
        EXPECT_EQ(ierr, -1);
        // Three segments would fit into 7 items, but none is made: a failed line leaves no partial
        // panels.
        EXPECT_EQ(m.panels(), 0);
        EXPECT_TRUE(m.guards_intact());
        EXPECT_TRUE(lis.has("*** ERROR IN Line         ***"));
    }
}

TEST(TagPacking, PacksAndUnpacksThreeNumbers) {
    struct Case {
        int a, b, c;
        double tag;
    } cases[] = {{0, 1, 7, 0.001007}, {2, 12, 345, 2.012345}, {0, 3, 5, 0.003005}, {2, 999, 999, 2.999999}};
    for (const Case& c : cases) {
        double tag = 0.0;
        // PCKTAG takes the parts by reference, as they are inputs for operation 1 and outputs for
        // operation 2, so the case is copied first.
        int a = c.a, b = c.b, cc = c.c, e = 0;
        PCKTAG(tag, a, b, cc, 1, 17, e);
        // The tag is a + b / 1000 + c / 1000000: 2, 12 and 345 give 2.012345.
        EXPECT_NEAR(tag, c.tag, 1e-15);
        // Start values that no case contains show that unpacking sets all three parts.
        int a2 = -9, b2 = -9, c2 = -9;
        PCKTAG(tag, a2, b2, c2, 2, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(a2, c.a);
        EXPECT_EQ(b2, c.b);
        EXPECT_EQ(c2, c.c);
    }
    // any other operation does nothing
    double tag = 5.5;
    int a = 1, b = 2, c = 3, e = 0;
    PCKTAG(tag, a, b, c, 3, 17, e);
    EXPECT_EQ(tag, 5.5);
}

TEST(TagPacking, RefusesPartsThatWouldAlias) {
    Listing lis;
    // Packed without a check, (0, 1000, 1) would read back as (1, 0, 1) and (0, 1, 1000) as (0, 2,
    // 0).
    for (auto parts : {std::vector<int>{0, 1000, 1}, {0, 1, 1000}, {-1, 1, 1}}) {
        double tag = 7.0;
        int e = 0;
        PCKTAG(tag, parts[0], parts[1], parts[2], 1, 17, e);
        EXPECT_EQ(e, -1);
        // A refused pack leaves the old tag in place.
        EXPECT_EQ(tag, 7.0);
    }
    EXPECT_TRUE(lis.has("*** ERROR IN PCKTAG ***"));
}

TEST(ZoneIdPacking, PacksAndUnpacksFourNumbers) {
    std::int32_t r[4] = {3, 4, 0, 12};
    int id = 0, e = 0;
    PCKZID(r, id, 1, 17, e);
    // The first number counts millions and the second ten thousands: 3000000 + 40000 + 0 + 12.
    EXPECT_EQ(id, 3040012);
    std::int32_t back[4] = {-1, -1, -1, -1};
    PCKZID(back, id, 2, 17, e);
    EXPECT_EQ(std::vector<int>(back, back + 4), (std::vector<int>{3, 4, 0, 12}));
    EXPECT_EQ(e, 0);

    Listing lis;
    // A second number of 100 would add 1000000 and so change the first from 3 to 4.
    std::int32_t bad[4] = {3, 100, 0, 0};
    id = 11;
    PCKZID(bad, id, 1, 17, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(id, 11);
    EXPECT_TRUE(lis.has("*** ERROR IN PCKZID ***"));
}

TEST(ImperfectOption, FirstDecimalOfTheKindCode) {
    // The code is rounded to the nearest tenth, not cut off: 2.06 counts as 2.1 and is on, 0.96
    // counts as 1.0 and is off.
    for (double on : {1.1, 2.06, 6.1, 3.1}) EXPECT_TRUE(IMPFLG(on)) << on;
    // A first decimal other than 1, as in 1.2, does not select the option.
    for (double off : {1.0, 1.2, 0.96, 6.0}) EXPECT_FALSE(IMPFLG(off)) << off;
}

} // namespace
} // namespace zerin
