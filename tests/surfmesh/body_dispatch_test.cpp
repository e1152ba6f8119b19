// The dispatcher: density defaults written back, kinds without a generator, the imperfect-member
// decimal, elements with a shell sub-model, numbering across consecutive elements.
#include "surfmesh/body_dispatch.hpp"

#include <vector>

#include "support/listing.hpp"
#include "surfmesh/mesh_util.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::Mesh;

// Only the first six values matter to a two-ended member, whose axis runs along x from 0 to 10;
// the zeros after them keep reads of further node coordinates inside the array.
const double kEnds[24] = {0, 0, 0, 10, 0, 0}; // room for the nodes of the element-face kinds

TEST(BodyDispatch, DensityDefaultsWrittenBack) {
    struct Case {
        double kind;
        // Zero and negative words are both replaced: 0 and -3 become 2 and 8 here.
        std::vector<std::int32_t> in, out;
    } cases[] = {
        {1.0, {0, -3, 0, 0, 0}, {2, 8, 0, 0, 0}},
        {1.0, {50, 0, 0, 0, 0}, {50, 8, 0, 0, 0}}, // a positive word is kept
        {3.0, {0, 0, 0, 0, 0}, {2, 1, 1, 1, 0}},
        {2.0, {0, 0, 0, 0, 0}, {2, 1, 2, 2, 0}},
        {6.0, {0, 0, 0, -3, 0}, {2, 1, 1, 0, 0}}, // word 4 below 1 becomes 0
        {6.0, {0, 0, 0, 5, 0}, {2, 1, 1, 5, 0}},
        {15.0, {0, 0, 0, 0, 0}, {2, 16, 0, 0, 0}},
        {20.0, {0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}},
        {181.0, {0, 0, 0, 0, 0}, {3, 8, 0, 0, 0}},
        {480.0, {0, 0, 0, 0, 0}, {2, 8, 0, 0, 0}},
        {5.0, {0, -1, 0, 0, 0}, {0, -1, 0, 0, 0}}, // no defaults
        {8.0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Listing lis;
        Mesh m;
        auto sec = testing::record(c.kind);
        sec[1] = sec[2] = sec[3] = 1.0;
        if (c.kind == 480.0) sec[3] = 2.0; // a soil disc twice as wide as its hole
        const auto T = testing::axes_x();
        // The call overwrites the density words in place, so each case works on a copy. Comparing
        // all five words also catches a write to a word that has no default.
        auto d = c.in;
        int ierr = 0;
        m.movex1(1, kEnds, sec.data(), T.data(), d.data(), ierr);
        EXPECT_EQ(ierr, 0) << c.kind;
        EXPECT_EQ(d, c.out) << c.kind;
    }
}

TEST(BodyDispatch, KindsWithoutASurfaceAddNothing) {
    // no generator in the table (5, 7), no kind (0) and codes missing from it
    for (double kind : {5.0, 7.0, 0.0, 16.0, -1.0}) {
        Listing lis;
        Mesh m;
        auto sec = testing::record(kind);
        sec[1] = sec[2] = sec[3] = 1.0;
        const auto T = testing::axes_x();
        std::int32_t d[5] = {};
        // Starting from 7 rather than 0 shows that the call leaves the error flag untouched
        // instead of clearing it.
        int ierr = 7;
        m.movex1(1, kEnds, sec.data(), T.data(), d, ierr);
        EXPECT_EQ(ierr, 7) << kind;
        EXPECT_EQ(m.nodes(), 0) << kind;
        EXPECT_EQ(m.panels(), 0) << kind;
        EXPECT_EQ(lis.text(), "") << kind;
    }
}

TEST(BodyDispatch, ImperfectDecimalMeshesLikeThePlainKind) {
    Mesh a, b;
    auto sec = testing::record(1.0);
    sec[1] = sec[2] = 1.0;
    const auto T = testing::axes_x();
    std::int32_t d[5] = {};
    int ierr = 0;
    a.movex1(1, kEnds, sec.data(), T.data(), d, ierr);
    sec[0] = 1.1; // imperfection of amplitude 0, no dent
    // A fresh zeroed array, because the first call has already written its defaults into d.
    std::int32_t d2[5] = {};
    b.movex1(1, kEnds, sec.data(), T.data(), d2, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(a.nodes(), b.nodes());
    EXPECT_EQ(a.mnpc, b.mnpc);
    // The default tube has four rings of eight nodes, so 32 nodes of three coordinates are
    // compared. Connectivity must match exactly, while coordinates may differ by rounding.
    for (std::size_t i = 0; i < 3 * 32; ++i) EXPECT_NEAR(a.xyz[i], b.xyz[i], 1e-14) << i;
}

TEST(BodyDispatch, ConsecutiveElementsNumberOnWithoutAGap) {
    Listing lis;
    Mesh m;
    const auto T = testing::axes_x();
    auto tube = testing::record(1.0);
    tube[1] = tube[2] = 0.5;
    auto bx = testing::record(3.0);
    bx[1] = bx[2] = bx[4] = bx[5] = 1.0, bx[3] = bx[6] = 2.0;
    auto line = testing::record(8.0);
    // Kind 8 gets no density defaults, so its first word has to be set here; 1 gives a single
    // two-node panel.
    std::int32_t d1[5] = {}, d2[5] = {}, d3[5] = {1, 0, 0, 0, 0};
    int ierr = 0;
    m.movex1(11, kEnds, tube.data(), T.data(), d1, ierr);
    const double E2[6] = {10, 0, 0, 20, 0, 0};
    m.movex1(12, E2, bx.data(), T.data(), d2, ierr);
    m.movex1(13, E2, line.data(), T.data(), d3, ierr);
    EXPECT_EQ(ierr, 0);
    ASSERT_EQ(m.nodes(), 32 + 24 + 2);
    ASSERT_EQ(m.panels(), 16 + 8 + 1);
    EXPECT_EQ(m.owner[31], 11);
    EXPECT_EQ(m.owner[32], 12);
    EXPECT_EQ(m.owner[56], 13);
    // The box's own first panel is 1, 2, 10, 9; the 32 tube nodes before it shift each number by
    // 32.
    EXPECT_EQ(m.panel(17), (std::vector<int>{33, 34, 42, 41}));
    EXPECT_EQ(m.panel(25), (std::vector<int>{57, 58}));
    // Panel starts count from 1, and this entry follows the last panel: 64 + 32 + 2 node numbers
    // are stored, so it holds 99.
    EXPECT_EQ(m.mpnpc[25], 16 * 4 + 8 * 4 + 2 + 1);
    // Summing from panel 17 skips the tube. The box gives perimeter 6 times length 10, and the
    // two-node line panel adds no area.
    EXPECT_NEAR(testing::total_area(m, 17), 60.0, 1e-12);
}

TEST(BodyDispatch, ElementsOffTheSubModelListMeshAsUsual) {
    Mesh m;
    auto sec = testing::record(1.0);
    sec[1] = sec[2] = 1.0;
    const auto T = testing::axes_x();
    const std::int32_t subs[2] = {4, 9};
    std::int32_t d[5] = {};
    int ierr = 0;
    // Element 5 is not among the listed 4 and 9, so the tube keeps its default 32 nodes.
    m.movex1(5, kEnds, sec.data(), T.data(), d, ierr, 17, subs, 2);
    EXPECT_EQ(m.nodes(), 32);
    EXPECT_EQ(ierr, 0);
}

} // namespace
} // namespace zerin
