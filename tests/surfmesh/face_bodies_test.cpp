// Faces of plate and shell elements and the plating of stiffened panels: hand-counted nodes and
// panels, node parameters, the split of a triangle about its centroid, an eight-node shell against
// a four-node plate over the same corners, and the capacities of the caller's arrays.
#include "surfmesh/face_bodies.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;
using testing::V3;

// An element of kind KIND over the nodes X (3 reals each) with densities D, through MOVEX1.
int face(Mesh& m, double KIND, std::vector<double> X, std::vector<std::int32_t> D, int IEL = 3) {
    // The arguments are copies, so padding them leaves the shared coordinate lists unchanged. D
    // grows to five words and X to 24 reals, room for eight nodes; words not given are 0, which
    // leaves the choice of density to the generator.
    const auto sec = testing::record(KIND);
    const auto T = testing::axes_x();
    D.resize(5, 0);
    X.resize(24, 0.0);
    int ierr = 0;
    m.movex1(IEL, X.data(), sec.data(), T.data(), D.data(), ierr);
    return ierr;
}

const std::vector<double> kTri = {0, 0, 0, 3, 0, 0, 0, 3, 0};
// a 2 x 1 rectangle in the plane z = 1, and the same as an eight-node shell (mid-sides between)
const std::vector<double> kQuad = {0, 0, 1, 2, 0, 1, 2, 1, 1, 0, 1, 1};
const std::vector<double> kQuad8 = {0, 0, 1, 1, 0, 1, 2, 0, 1, 2, 0.5, 1,
                                    2, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0.5, 1};

TEST(ShellTriangle, DensityOneIsOneTriangleOnItsCorners) {
    Mesh m;
    ASSERT_EQ(face(m, 25.0, kTri, {0, 0}), 0); // defaults (1, 1)
    // The second element appends to the first, so it gets nodes 4 to 6 and panel 2. This shows
    // that node numbers in the panel list are offsets into the whole model, not local to the
    // element.
    ASSERT_EQ(face(m, 25.0, kTri, {1, 1}, 4), 0);
    ASSERT_EQ(m.nodes(), 6);
    ASSERT_EQ(m.panels(), 2);
    EXPECT_EQ(m.panel(2), (std::vector<int>{4, 5, 6}));
    // MPNPC holds 1-based starts, so the difference of two neighbours is the length of one panel's
    // node list.
    EXPECT_EQ(m.mpnpc[2] - m.mpnpc[1], 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.x(4 + k), (V3{kTri[3 * k], kTri[3 * k + 1], kTri[3 * k + 2]}));
        // The node parameter is the local corner number, 1 to 3, and starts again at 1 for each
        // element.
        EXPECT_EQ(m.eta[3 + k], k + 1.0);
        EXPECT_EQ(m.yz[2 * (3 + k)], 0.0);
        EXPECT_EQ(m.owner[3 + k], 4);
    }
    // Both calls cover the same triangle of area 3 x 3 / 2 = 4.5, so the sum is 9.
    EXPECT_NEAR(testing::total_area(m), 9.0, 1e-12);
}

TEST(ShellTriangle, OtherDensitiesSplitItIntoThreeQuadsAboutTheCentroid) {
    Mesh m;
    ASSERT_EQ(face(m, 25.0, kTri, {1, 1}), 0); // nodes 1 to 3 first: d = 4
    // Densities 5 and 2 are not division counts here: the result is still seven nodes and three
    // quadrilaterals.
    ASSERT_EQ(face(m, 25.0, kTri, {5, 2}), 0);
    ASSERT_EQ(m.nodes(), 3 + 7);
    ASSERT_EQ(m.panels(), 1 + 3);
    const int d = 4;
    // Order of the nodes: the three corners, the mid-sides of 1-2, 2-3 and 3-1, then the centroid.
    // All these values are exact in binary, so they are compared without a tolerance.
    const V3 x[7] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {1.5, 0, 0}, {1.5, 1.5, 0}, {0, 1.5, 0}, {1, 1, 0}};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(m.x(d + k), x[k]) << k;
        EXPECT_EQ(m.eta[d + k - 1], k + 1.0);
    }
    // Each quadrilateral joins one corner, its two neighbouring mid-sides and the centroid, and
    // all three run the same way round as the triangle.
    EXPECT_EQ(m.panel(2), (std::vector<int>{d, d + 3, d + 6, d + 5}));
    EXPECT_EQ(m.panel(3), (std::vector<int>{d + 3, d + 1, d + 4, d + 6}));
    EXPECT_EQ(m.panel(4), (std::vector<int>{d + 4, d + 2, d + 5, d + 6}));
    // Counting from panel 2 leaves out the undivided triangle of the first call.
    EXPECT_NEAR(testing::total_area(m, 2), 4.5, 1e-12);
    // the node value rows are not written
    for (int k = d; k < d + 7; ++k) EXPECT_EQ(m.tag(k), testing::kGuard);
}

TEST(ShellFaces, EightNodeShellAndFourNodePlateGiveTheSamePanels) {
    // Densities (2, 3) give 3 x 4 = 12 nodes and 6 panels, (4, 1) give 5 x 2 = 10 nodes and 4
    // panels.
    for (std::vector<std::int32_t> D : {std::vector<std::int32_t>{0, 0}, {2, 3}, {4, 1}}) {
        Mesh plate, shell;
        ASSERT_EQ(face(plate, 20.0, kQuad, D), 0);
        ASSERT_EQ(face(shell, 28.0, kQuad8, D), 0);
        // A density of 0 counts as one division, so (0, 0) expects the bare face of four nodes and
        // one panel.
        const int m = std::max(D[0], 1), n = std::max(D[1], 1);
        EXPECT_EQ(plate.nodes(), (m + 1) * (n + 1));
        ASSERT_EQ(plate.panels(), m * n);
        ASSERT_EQ(shell.nodes(), plate.nodes());
        ASSERT_EQ(shell.panels(), plate.panels());
        for (int q = 1; q <= plate.panels(); ++q) {
            EXPECT_EQ(shell.panel(q), plate.panel(q));
            // Exact equality holds only if the mid-side nodes of the shell have no part in the
            // interpolation.
            for (int k : plate.panel(q)) EXPECT_EQ(shell.x(k), plate.x(k));
        }
        EXPECT_NEAR(testing::total_area(shell), 2.0, 1e-12);
        EXPECT_NEAR(testing::area_vector_sum(shell)[2], 2.0, 1e-12); // node order 1-2-3-4: normal +z
    }
}

TEST(ShellFaces, TheEightNodeShellTakesItsCornersAndLeavesTheCoordinates) {
    Mesh m;
    const std::vector<double> X = kQuad8;
    std::int32_t D[5] = {1, 1, 0, 0, 0};
    int e = 0;
    const auto sec = testing::record(28.0);
    const auto T = testing::axes_x();
    // The generator is called directly here, without the dispatcher, on an empty mesh, so the
    // corners become nodes 1 to 4.
    SHELL8(m.surface(5, X.data(), sec.data(), T.data(), D), e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(X, kQuad8);
    EXPECT_EQ(m.panel(1), (std::vector<int>{1, 2, 3, 4}));
    // The corners are nodes 1, 3, 5 and 7 of the eight-node list, which are the four nodes of
    // kQuad.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(m.x(k), (testing::V3{kQuad[3 * (k - 1)], kQuad[3 * (k - 1) + 1], kQuad[3 * (k - 1) + 2]}));
    // through the dispatcher, the caller's coordinates stay as given
    std::vector<double> Y = kQuad8;
    std::int32_t D0[5] = {0, 0, 0, 0, 0};
    int ierr = 0;
    m.movex1(5, Y.data(), sec.data(), T.data(), D0, ierr);
    EXPECT_EQ(Y, kQuad8);
}

TEST(StiffenedPanel, ThePlatingIsTheFaceOfItsCornersWithClearedValues) {
    for (std::vector<std::int32_t> D : {std::vector<std::int32_t>{0, 0}, {2, 3}}) {
        Mesh stiff, plain;
        ASSERT_EQ(face(stiff, 21.0, kQuad, D), 0);
        ASSERT_EQ(face(plain, 20.0, kQuad, D), 0);
        ASSERT_EQ(stiff.panels(), plain.panels());
        ASSERT_EQ(stiff.nodes(), plain.nodes());
        // Panels and coordinates must equal those of the plain plate; only the values stored at
        // the nodes may differ.
        for (int q = 1; q <= plain.panels(); ++q) EXPECT_EQ(stiff.panel(q), plain.panel(q));
        // The mesh arrays start out filled with the guard value -777, so a 0 here proves that the
        // generator wrote it. The plain plate keeps corner numbers as node parameters, while the
        // stiffened panel clears them.
        for (int k = 1; k <= stiff.nodes(); ++k) {
            EXPECT_EQ(stiff.x(k), plain.x(k));
            EXPECT_EQ(stiff.eta[k - 1], 0.0);
            EXPECT_EQ(stiff.yz[2 * (k - 1)], 0.0);
            EXPECT_EQ(stiff.yz[2 * (k - 1) + 1], 0.0);
            EXPECT_EQ(stiff.tag(k), 0.0);
            EXPECT_EQ(stiff.owner[k - 1], 3);
        }
        EXPECT_NEAR(testing::total_area(stiff), 2.0, 1e-12);
    }
}

TEST(ShellFaces, CallersCapacitiesAreNeverPassed) {
    // The expected lines are the whole listing in order, from the routine that found the shortage
    // out to the dispatcher.
    struct Case {
        double kind;
        std::vector<std::int32_t> D;
        int mxnod, mxpnl;
        std::vector<std::string> lines;
    };
    const std::string nodes6 = "   Surface model full, node capacity:         6";
    // The limits are just too small. The split triangle needs 7 nodes and has 6; the single
    // triangle needs 3 list items and has 2. The 2 x 2 faces fit their 4 corners into 6 nodes but
    // need 9, so the refinement fails, not the coarse face. The eight-node shell needs 4 nodes and
    // has 3, so it fails before any refinement.
    const Case cases[] = {
        {25.0, {1, 2}, 6, 100, {"*** ERROR IN MOVSH3 ***", nodes6, "*** ERROR IN MOVEX1 ***"}},
        {25.0,
         {1, 1},
         100,
         2,
         {"*** ERROR IN MOVSH3 ***", "   Surface model full, panel list capacity:         2",
          "*** ERROR IN MOVEX1 ***"}},
        {20.0,
         {2, 2},
         6,
         100,
         {"*** ERROR IN Q4MSH1 ***", nodes6, "*** ERROR IN MEMBRN ***", "*** ERROR IN SUPMEM ***",
          "*** ERROR IN MOVEX1 ***"}},
        {28.0,
         {1, 1},
         3,
         100,
         {"*** ERROR IN MEMBRN ***", "   Surface model full, node capacity:         3",
          "*** ERROR IN SHELL8 ***", "*** ERROR IN MOVEX1 ***"}},
        {21.0,
         {2, 2},
         6,
         100,
         {"*** ERROR IN Q4MSH1 ***", nodes6, "*** ERROR IN MEMBRN ***", "*** ERROR IN StiffPan1 ***",
          "*** ERROR IN MOVEX1 ***"}},
    };
    for (const Case& c : cases) {
        Listing lis;
        Mesh m(c.mxnod, c.mxpnl);
        // The coordinates must suit the kind: three nodes for 25, eight for 28 and four for the
        // others.
        EXPECT_EQ(face(m, c.kind, c.kind == 25.0 ? kTri : c.kind == 28.0 ? kQuad8 : kQuad, c.D), -1);
        // The guard words lie directly behind each capacity, so a write just past the end shows
        // even when the error flag is right.
        EXPECT_TRUE(m.guards_intact());
        EXPECT_EQ(lis.lines(), c.lines) << c.kind;
    }
}

} // namespace
} // namespace zerin
