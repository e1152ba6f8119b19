// Boxes: ring and panel counts with and without refinement, areas and volumes of straight and
// tapered boxes, outward normals, tags, the station variant and the node limit.
#include "surfmesh/box_body.hpp"

#include <cmath>
#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;

// Box along global x from 0 to L: bottom and top widths B, height H at end 1; B2, H2 at end 2.
std::vector<double> box(double B, double H, double B2, double H2) {
    auto s = testing::record(3.0);
    s[1] = s[2] = B, s[3] = H;
    s[4] = s[5] = B2, s[6] = H2;
    return s;
}

struct BoxRun {
    Mesh m;
    int ierr = 0;
    BoxRun(const std::vector<double>& sec, std::vector<std::int32_t> D, double L = 10.0, int mxnod = 4000,
           int mxpnl = 16000)
        : m(mxnod, mxpnl) {
        const double E[6] = {0, 0, 0, L, 0, 0};
        const auto T = testing::axes_x();
        D.resize(5, 0);
        m.movex1(4, E, sec.data(), T.data(), D.data(), ierr);
    }
};

TEST(BoxBody, DefaultsGiveThreeRingsOfEightNodes) {
    BoxRun r(box(1.0, 2.0, 1.0, 2.0), {0, 0, 0, 0});
    EXPECT_EQ(r.ierr, 0);
    ASSERT_EQ(r.m.nodes(), 24);
    EXPECT_EQ(r.m.panels(), 8);
    // ring 2 at mid-length: corners (0.5, -1), (0.5, 1), (-0.5, 1), (-0.5, -1) twice
    const double y[4] = {0.5, 0.5, -0.5, -0.5}, z[4] = {-1, 1, 1, -1};
    for (int k = 0; k < 8; ++k) {
        const int node = 9 + k;
        EXPECT_EQ(r.m.x(node), (testing::V3{5.0, y[k % 4], z[k % 4]})) << node;
        EXPECT_EQ(r.m.tag(node), k < 4 ? 2.0 : 3.0);
        EXPECT_EQ(r.m.eta[node - 1], 0.5);
        EXPECT_EQ(r.m.owner[node - 1], 4);
    }
    EXPECT_EQ(r.m.panel(1), (std::vector<int>{1, 2, 10, 9}));
    EXPECT_EQ(r.m.panel(2), (std::vector<int>{6, 7, 15, 14}));
    EXPECT_EQ(r.m.panel(3), (std::vector<int>{3, 4, 12, 11}));
    EXPECT_EQ(r.m.panel(4), (std::vector<int>{8, 5, 13, 16}));
    EXPECT_NEAR(testing::total_area(r.m), 60.0, 1e-12);
    EXPECT_NEAR(testing::volume_about_x(r.m), 20.0, 1e-12);
    EXPECT_TRUE(testing::outward(r.m));
    // area vectors of the first interval: +y wall 2 x 5 along +y, top 1 x 5 along +z
    EXPECT_NEAR(testing::area_vector(r.m, 1)[1], 10.0, 1e-12);
    EXPECT_NEAR(testing::area_vector(r.m, 2)[2], 5.0, 1e-12);
}

TEST(BoxBody, RefinementAcrossTheFaces) {
    struct Case {
        std::vector<std::int32_t> D;
        int nodes, panels;
    } cases[] = {
        {{2, 2, 1, 1}, 32, 12}, // side walls halved: 4 panels, 8 mid-edge nodes more
        {{2, 1, 3, 1}, 32, 12}, // top plate in three: 2 x 2 panels, 2 x 4 nodes more
        {{1, 2, 2, 2}, 24, 8},  // one interval, every face halved
        {{4, 5, 7, 3}, 5 * 8 + 4 * (8 + 12 + 8 + 4), 4 * (5 + 7 + 5 + 3)}, // 2m - 2 new nodes per face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        BoxRun r(box(1.0, 2.0, 1.0, 2.0), c.D);
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.m.nodes(), c.nodes);
        EXPECT_EQ(r.m.panels(), c.panels);
        EXPECT_NEAR(testing::total_area(r.m), 60.0, 1e-12);
        EXPECT_NEAR(testing::volume_about_x(r.m), 20.0, 1e-12);
        EXPECT_TRUE(testing::outward(r.m));
        EXPECT_TRUE(r.m.guards_intact());
    }
    // the refined side walls keep their web tag, the plates their flange tag
    BoxRun r(box(1.0, 2.0, 1.0, 2.0), {2, 2, 1, 1});
    for (int k = 25; k <= 32; ++k) {
        EXPECT_EQ(r.m.tag(k), 2.0) << k;
        EXPECT_EQ(std::fabs(r.m.x(k)[2]), 0.0) << k; // mid-height of a side wall
        EXPECT_EQ(r.m.owner[k - 1], 4);
    }
}

TEST(BoxBody, TaperedBox) {
    // widths 2 -> 1, height 2 -> 1 over 6: a frustum of a square pyramid
    BoxRun r(box(2.0, 2.0, 1.0, 1.0), {3, 1, 1, 1}, 6.0);
    EXPECT_EQ(r.m.nodes(), 32);
    // four trapezoids of parallel sides 2 and 1, slanted height sqrt(36 + 0.25)
    EXPECT_NEAR(testing::total_area(r.m), 4.0 * 1.5 * std::sqrt(36.25), 1e-12);
    EXPECT_NEAR(testing::volume_about_x(r.m), 6.0 / 3.0 * (4.0 + 1.0 + 2.0), 1e-12);
    // end-2 height 0 closes the section to a line there
    BoxRun flat(box(1.0, 2.0, 1.0, 0.0), {2, 1, 1, 1});
    EXPECT_EQ(flat.m.x(17), flat.m.x(18));
    EXPECT_EQ(flat.m.x(17)[2], 0.0);
}

TEST(BoxBody, NodeLimit) {
    {
        Listing lis;
        BoxRun r(box(1.0, 2.0, 1.0, 2.0), {61, 1, 1, 1}); // 62 rings, 496 nodes
        EXPECT_EQ(r.ierr, 0);
        EXPECT_EQ(r.m.nodes(), 496);
        EXPECT_EQ(r.m.panels(), 244);
    }
    Listing lis;
    BoxRun r(box(1.0, 2.0, 1.0, 2.0), {62, 1, 1, 1}); // 63 rings
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(r.m.nodes(), 500);
    EXPECT_EQ(r.m.panels(), 0);
    EXPECT_EQ(lis.lines(),
              (std::vector<std::string>{"*** ERROR IN B O X  ***", "", "   Too Refined Mesh.",
                                        "   MXNOD has to be increased", "*** ERROR IN MOVEX1 ***"}));
}

TEST(BoxBody, FullSurfaceModelFailsBeforeWritingPastIt) {
    struct Case {
        std::vector<std::int32_t> D;
        int mxnod, mxpnl;
    } cases[] = {{{2, 1, 1, 1}, 20, 400}, {{2, 1, 1, 1}, 400, 24},    {{2, 2, 1, 1}, 28, 400},
                 {{2, 2, 1, 1}, 400, 40}, {{2, 1, 1, 1, 1}, 10, 400}, {{2, 1, 1, 1, 1}, 400, 20}};
    for (const Case& c : cases) {
        Listing lis;
        BoxRun r(box(1.0, 2.0, 1.0, 2.0), c.D, 10.0, c.mxnod, c.mxpnl);
        EXPECT_EQ(r.ierr, -1);
        EXPECT_TRUE(r.m.guards_intact());
        EXPECT_EQ(lis.lines().back(), "*** ERROR IN MOVEX1 ***");
    }
}

TEST(BoxBody, StationVariant) {
    auto sec = box(2.0, 2.0, 1.0, 1.0);
    sec[20] = 0.0, sec[21] = 0.3, sec[22] = 1.0;
    BoxRun r(sec, {2, 1, 1, 1, 1});
    EXPECT_EQ(r.ierr, 0);
    ASSERT_EQ(r.m.nodes(), 12);
    EXPECT_EQ(r.m.panels(), 8);
    // middle ring at 30 %: widths and height 2 - 0.3
    EXPECT_NEAR(r.m.x(5)[0], 3.0, 1e-15);
    EXPECT_NEAR(r.m.x(5)[1], 0.85, 1e-15);
    EXPECT_NEAR(r.m.x(5)[2], -0.85, 1e-15);
    EXPECT_EQ(r.m.eta[4], 0.3);
    EXPECT_DOUBLE_EQ(r.m.tag(7), 2.0 + (1000.0 * 3 + 2) / 1e6);
    EXPECT_EQ(r.m.panel(4), (std::vector<int>{4, 1, 5, 8}));
    EXPECT_TRUE(testing::outward(r.m));
    // uniform stations without the list; no refinement from the densities
    BoxRun u(box(1.0, 2.0, 1.0, 2.0), {2, 3, 3, 3, 1});
    EXPECT_EQ(u.m.nodes(), 12);
    EXPECT_EQ(u.m.panels(), 8);
    EXPECT_NEAR(testing::total_area(u.m), 60.0, 1e-12);
    // its node limit reports under the cone variant's name
    Listing lis;
    BoxRun big(box(1.0, 2.0, 1.0, 2.0), {125, 1, 1, 1, 1}); // 126 rings of 4
    EXPECT_EQ(big.ierr, -1);
    EXPECT_EQ(big.m.nodes(), 500);
    EXPECT_EQ(lis.lines(),
              (std::vector<std::string>{"*** ERROR IN Cone_IP        ***", "*** Max Nodes Exceeded      ***",
                                        "*** ERROR IN MOVEX1 ***"}));
}

} // namespace
} // namespace zerin
