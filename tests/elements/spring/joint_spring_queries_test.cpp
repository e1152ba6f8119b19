// The small queries of the joint spring on a hand-made spring material: the linear stiffnesses and
// forces of its shear and torsion components, and the peak and last deformations of a joint curve.
#include <gtest/gtest.h>

#include <vector>

#include "elements/spring/joint_spring_queries.hpp"

namespace zerin {
namespace {

constexpr int kMx = 30;

// Spring material 1: components 1, 5, 6 on rows 2, 3, 4; shear (2, 3) on row 5 (k0 800), torsion (4) on
// row 0 (none). Rows keep their source record at word 20 (word 7 = 20).
struct JointSpringRowQueries : ::testing::Test {
    std::vector<double> tmapa = std::vector<double>(5 * kMx, 0.0);
    // history component table: stride 8, 3 curve components (1, 5, 6), 3 linear ones (2, 3, 4)
    const double block[9] = {8, 3, 1, 5, 6, 3, 2, 3, 4};
    void SetUp() override {
        const double words[6] = {2, 5, 5, 0, 3, 4};
        std::copy(words, words + 6, tmapa.begin());
        for (int m = 2; m <= 5; ++m) {
            tmapa[static_cast<std::size_t>(kMx * (m - 1) + 6)] = 20;
            tmapa[static_cast<std::size_t>(kMx * (m - 1) + 19)] = 100.0 * m + 300.0;
        }
    }
};

TEST_F(JointSpringRowQueries, LinearStiffnessAndForces) {
    std::vector<double> sk(36, -1.0);
    SPRLNK(tmapa.data(), block, tmapa.data(), kMx, sk.data());
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) {
            const double want = r == c && (c == 2 || c == 3) ? 800.0 : -1.0; // torsion has no row
            EXPECT_EQ(sk[static_cast<std::size_t>(r - 1 + 6 * (c - 1))], want) << r << "," << c;
        }
    const double def[6] = {1, 2, 3, 4, 5, 6};
    double force[6] = {-1, -1, -1, -1, -1, -1};
    SPRLNF(tmapa.data(), block, tmapa.data(), kMx, def, force);
    const double want[6] = {-1, 1600, 2400, -1, -1, -1};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(force[c], want[c]) << c + 1;
}

TEST(JointCurveQueries, PeakAndLastDeformation) {
    const struct {
        const char* what;
        std::vector<double> pairs; // (force, deformation)
        double word1, peak, last;
    } cases[] = {
        {"peak inside", {-5, -0.5, 4, 0.1, 9, 0.3, 9, 0.4, 2, 0.9}, 4.0, 0.3, 0.9},
        {"no positive force", {-5, -0.5, 0, 0.2}, 4.0, 4.0, 0.2},
        {"single point", {3, 0.25}, 2.0, 0.25, 0.25},
    };
    for (const auto& c : cases) {
        std::vector<double> row(8 + c.pairs.size(), 0.0);
        row[0] = c.word1;
        row[7] = static_cast<double>(c.pairs.size() / 2);
        std::copy(c.pairs.begin(), c.pairs.end(), row.begin() + 8);
        EXPECT_EQ(CRVDPK(row.data()), c.peak) << c.what;
        EXPECT_EQ(CRVDLS(row.data()), c.last) << c.what;
    }
}

} // namespace
} // namespace zerin
