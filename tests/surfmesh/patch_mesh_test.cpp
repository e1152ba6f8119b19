// Patch subdivision: points of a four-corner patch, refinement of one panel in place (numbering,
// interpolated parameters, owner and tag of corner 4, the working capacity) and the face panel of
// a four-node membrane.
#include "surfmesh/patch_mesh.hpp"

#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;

// One quadrilateral panel on four nodes of the unit square, x from 0 to 2, y from 0 to 1; corner
// 4 is owned by element 9 with tag 3.0, the others by element 5 with tag 2.0. Node parameters
// 0, 1, 1, 0 and section coordinates (x, y) of each corner.
void unit_panel(Mesh& m) {
    const double P[4][3] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
    const double eta[4] = {0, 1, 1, 0};
    for (int c = 0; c < 4; ++c) {
        const int k = m.node++;
        for (int i = 0; i < 3; ++i) m.xyz[3 * (k - 1) + i] = P[c][i];
        m.owner[k - 1] = c == 3 ? 9 : 5;
        m.eta[k - 1] = eta[c];
        m.yz[2 * (k - 1)] = P[c][0];
        m.yz[2 * (k - 1) + 1] = P[c][1];
        m.val[static_cast<std::size_t>((k - 1) * m.NROW)] = c == 3 ? 3.0 : 2.0;
    }
    for (int c = 0; c < 4; ++c) m.mnpc[c] = c + 1;
    m.mpnpc[1] = 5;
    m.npan = 2;
}

void refine(Mesh& m, int M, int N, int& ierr) {
    Q4MSH1(m.model(), 1, M, N, 17, ierr);
}

// The unit panel in a model of 20 nodes and 40 list items, refined M x N.
Mesh refined(int M, int N, int& ierr) {
    Mesh m(20, 40);
    unit_panel(m);
    ierr = 0;
    refine(m, M, N, ierr);
    return m;
}

TEST(PatchMesh, PointsAndQuadsOfAPatch) {
    // corner values by columns: corner k's value i at (k, i)
    const double C[12] = {0, 3, 3, 0, 0, 0, 2, 2, 0, 0, 0, 0};
    double pts[3 * 12];
    std::int32_t quad[4 * 12], qptr[13];
    int e = 0;
    Q4MESH(C, pts, quad, qptr, 4, 3, 12, 17, e);
    EXPECT_EQ(e, 0);
    // point i of row j at ((i - 1), (j - 1)) on a 3 x 2 rectangle
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 4; ++i) {
            const int k = (j - 1) * 4 + i;
            EXPECT_DOUBLE_EQ(pts[3 * (k - 1)], i - 1.0);
            EXPECT_DOUBLE_EQ(pts[3 * (k - 1) + 1], j - 1.0);
        }
    EXPECT_EQ(std::vector<int>(quad, quad + 8), (std::vector<int>{1, 2, 6, 5, 2, 3, 7, 6}));
    EXPECT_EQ(std::vector<int>(qptr, qptr + 7), (std::vector<int>{1, 5, 9, 13, 17, 21, 25}));
}

TEST(PatchMesh, TwoByOneAddsTwoNodesAndOnePanel) {
    int ierr = 0;
    const Mesh m = refined(2, 1, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m.nodes(), 6);
    EXPECT_EQ(m.panels(), 2);
    // the new nodes are the mid-points of the edges along direction 1
    EXPECT_EQ(m.x(5), (testing::V3{1, 0, 0}));
    EXPECT_EQ(m.x(6), (testing::V3{1, 1, 0}));
    EXPECT_EQ(m.panel(1), (std::vector<int>{1, 5, 6, 4}));
    EXPECT_EQ(m.panel(2), (std::vector<int>{5, 2, 3, 6}));
    EXPECT_EQ(m.mpnpc[2], 9);
    // interpolated parameter and section coordinates
    EXPECT_DOUBLE_EQ(m.eta[4], 0.5);
    EXPECT_DOUBLE_EQ(m.yz[2 * 5], 1.0);
    EXPECT_DOUBLE_EQ(m.yz[2 * 5 + 1], 1.0);
    // every node of the patch, corners included, takes corner 4's owner and tag
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(m.owner[k - 1], 9) << k;
        EXPECT_EQ(m.tag(k), 3.0) << k;
    }
    EXPECT_NEAR(testing::total_area(m), 2.0, 1e-15);
    EXPECT_TRUE(m.guards_intact());
}

TEST(PatchMesh, TrivialDivisionsChangeNothing) {
    for (auto mn : {std::vector<int>{1, 1}, {0, 1}, {1, 0}}) {
        int ierr = 0;
        const Mesh m = refined(mn[0], mn[1], ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(m.nodes(), 4);
        EXPECT_EQ(m.panels(), 1);
        EXPECT_EQ(m.owner[0], 5);
    }
}

TEST(PatchMesh, ZeroDivisionsOneWayAreOneDivision) {
    // 0 x 3 would interpolate over a single column of points: it is taken as 1 x 3
    int ierr = 0;
    const Mesh m = refined(0, 3, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(m.nodes(), 8);
    EXPECT_EQ(m.panels(), 3);
    EXPECT_NEAR(m.x(5)[1], 1.0 / 3.0, 1e-15);
    EXPECT_NEAR(testing::total_area(m), 2.0, 1e-15);
}

TEST(PatchMesh, TooManyPatchPointsLeaveTheModelUnchanged) {
    Listing lis;
    Mesh m(2000, 8000);
    unit_panel(m);
    const Mesh before = m;
    int ierr = 0;
    refine(m, 31, 31, ierr); // 32 x 32 = 1024 points
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(m.node, before.node);
    EXPECT_EQ(m.npan, before.npan);
    EXPECT_EQ(m.xyz, before.xyz);
    EXPECT_EQ(m.mnpc, before.mnpc);
    EXPECT_EQ(m.mpnpc, before.mpnpc);
    EXPECT_EQ(lis.lines(), (std::vector<std::string>{"*** ERROR IN Q4MESH ***",
                                                     " Number of local nodes exceeds  limit :   1000",
                                                     "*** ERROR IN Q4MSH1 ***"}));
}

TEST(PatchMesh, FullSurfaceModelLeavesTheModelUnchanged) {
    struct Case {
        int mxnod, mxpnl;
    } cases[] = {{8, 400}, {400, 12}};
    for (const Case& c : cases) {
        Listing lis;
        Mesh m(c.mxnod, c.mxpnl);
        unit_panel(m);
        int ierr = 0;
        refine(m, 3, 2, ierr); // 12 points, 6 panels
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(m.nodes(), 4);
        EXPECT_EQ(m.panels(), 1);
        EXPECT_TRUE(m.guards_intact());
        EXPECT_TRUE(lis.has("*** ERROR IN Q4MSH1 ***"));
    }
}

TEST(PatchMesh, MembraneFace) {
    const double E[12] = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0};
    const double none[9] = {};
    {
        // 2 x 2: nine nodes, four panels; the corners keep parameters 1 to 4, the others 0
        Mesh m;
        int M = 2, N = 2, ierr = 0;
        MEMBRN(m.surface(4, E, none, none, nullptr), M, N, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(m.nodes(), 9);
        EXPECT_EQ(m.panels(), 4);
        EXPECT_EQ(std::vector<double>(m.eta.begin(), m.eta.begin() + 9),
                  (std::vector<double>{1, 2, 3, 4, 0, 0, 0, 0, 0}));
        EXPECT_NEAR(testing::total_area(m), 2.0, 1e-15);
        // one orientation: every area vector along +z
        for (int q = 1; q <= 4; ++q) EXPECT_NEAR(testing::area_vector(m, q)[2], 0.5, 1e-15);
    }
    // counts below 1 become 1, written back: the coarse face alone
    Mesh m;
    int M = 0, N = -2, ierr = 0;
    MEMBRN(m.surface(4, E, none, none, nullptr), M, N, ierr);
    EXPECT_EQ(M, 1);
    EXPECT_EQ(N, 1);
    EXPECT_EQ(m.nodes(), 4);
    EXPECT_EQ(m.panel(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(m.owner[3], 4);
}

} // namespace
} // namespace zerin
