// Element types of beams and springs by material type, default systems of springs to ground and
// the node references of springs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/spring_types.hpp"
#include "support/listing.hpp"
#include "support/vector_views.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using I = std::vector<std::int32_t>;

TEST(SpringTypes, TypeByMaterialType) {
    struct Case {
        int type, mattyp, type_after, word_after;
    };
    const Case cases[] = {
        {15, 1, 15, 0},  {15, 3, 491, 0}, {15, 15, 494, 4}, {15, 9, 15, 0},  {18, 3, 48, 0},
        {18, 8, 181, 0}, {18, 9, 181, 0}, {18, 1, 18, 0},   {18, 15, 18, 0}, {24, 3, 24, 0},
    };
    for (const Case& c : cases) {
        I meltyp = {c.type}, melmat = {2}, matyp = {1, c.mattyp}, melmod = {0};
        SPRTYP(0, 0, view_of(meltyp), view_of(melmat), view_of(matyp), view_of(melmod), 1);
        EXPECT_EQ(meltyp[0], c.type_after) << c.type << " " << c.mattyp;
        EXPECT_EQ(melmod[0], c.word_after) << c.type << " " << c.mattyp;
    }
    // an element without a material, and one past the count, keep their type
    I meltyp = {15, 15}, melmat = {0, 1}, matyp = {3}, melmod = {0, 0};
    SPRTYP(0, 0, view_of(meltyp), view_of(melmat), view_of(matyp), view_of(melmod), 1);
    EXPECT_EQ(meltyp, (I{15, 15}));
}

// Nodes 1001 and 7 (internal 1 and 2); a beam, a spring to ground at node 1001 without a system, a
// nonlinear spring to ground at node 7 with system 3.
TEST(SpringTypes, DefaultSystemThenNodeIndex) {
    const I mnpex = {1001, 7}, meltyp = {15, 18, 48}, mnpc = {1, 2, 1, 2}, mpmnpc = {1, 3, 4, 5};
    I melloc = {0, 0, 3};
    SprGrd_Local(3, view_of(meltyp), view_of(mnpc), view_of(mpmnpc), view_of(melloc), view_of(mnpex));
    EXPECT_EQ(melloc, (I{0, -1001, 3}));
    int ierr = 0;
    Listing out;
    SPRTR1(3, view_of(meltyp), view_of(melloc), view_of(mnpex), 2, Listing::LPU, ierr);
    EXPECT_EQ(melloc, (I{0, -1, 3}));
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST(SpringTypes, UnknownNodeEndsThePass) {
    const I mnpex = {1001, 7}, meltyp = {49, 18, 48};
    I melloc = {-7, -5, -1001};
    int ierr = 0;
    Listing out;
    SPRTR1(3, view_of(meltyp), view_of(melloc), view_of(mnpex), 2, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(melloc, (I{-2, -5, -1001})); // the pass ends at the miss
    EXPECT_EQ(out.lines(), (std::vector<std::string>{" * ERROR   IN ROUTINE SPRTR1 *"}));
}

} // namespace
} // namespace zerin
