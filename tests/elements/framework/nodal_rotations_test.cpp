/*
 * Checks that ROTINI gives a node the rotation its table entry selects, or the identity for a zero
 * or negative entry, and that ROTIDN gives every node the identity.
 */
#include "elements/framework/nodal_rotations.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zerin {
namespace {

TEST(NodalRotations, IdentityOrTheNodesSystem) {
    const std::vector<double> eye = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<double> trot(18);
    for (int k = 0; k < 18; ++k) trot[k] = 0.5 + k;
    // Entry 2 selects words 9 to 17 of trot.
    const int mnt[3] = {0, 2, -1};
    std::vector<double> r(27, 7.0), id(27, 7.0);
    ROTINI(3, mnt, trot.data(), r.data());
    ROTIDN(3, id.data());
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(r[k], eye[k]);
        EXPECT_EQ(r[9 + k], trot[9 + k]);
        EXPECT_EQ(r[18 + k], eye[k]);
        for (int n = 0; n < 3; ++n) EXPECT_EQ(id[9 * n + k], eye[k]);
    }
}

} // namespace
} // namespace zerin
