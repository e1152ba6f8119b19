// Joint spring materials written from a joint curve or a linear stiffness, and the elastic beam terms of
// a brace's joint element against the tube formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/joint/joint_spring_materials.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// Source curve of N points: stiffness, load scale 2000, N, then (u_i, q_i) = (i, 0.1*i).
std::vector<double> curve(int N) {
    std::vector<double> c{7.0, 2000.0, static_cast<double>(N)};
    for (int i = 1; i <= N; ++i) {
        c.push_back(i);
        c.push_back(0.1 * i);
    }
    return c;
}

TEST(JointSpringMaterials, FivePointCurveBecomesATenPointSymmetricMaterial) {
    const std::vector<double> c = curve(5);
    std::vector<double> row(83, -7.0);
    int e = 0;
    JntCurvMat(c.data(), row.data(), 0.5, 83, 17, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(row[0], 4.0);
    EXPECT_EQ(row[6], 29.0); // the copy starts at word 4n + 9
    EXPECT_EQ(row[7], 10.0);
    for (int w : {2, 3, 4, 5, 6}) EXPECT_EQ(row[w - 1], -7.0) << "word " << w << " left as it was";
    // words 9..28: (-F s q_5, -u_5) .. (-F s q_1, -u_1), then (F s q_1, u_1) .. (F s q_5, u_5); F s = 1000
    for (int i = 1; i <= 5; ++i) {
        const int k = 6 - i;
        EXPECT_NEAR(row[8 + 2 * (i - 1)], -100.0 * k, 1e-9) << i;
        EXPECT_EQ(row[9 + 2 * (i - 1)], -static_cast<double>(k)) << i;
        EXPECT_NEAR(row[18 + 2 * (i - 1)], 100.0 * i, 1e-9) << i;
        EXPECT_EQ(row[19 + 2 * (i - 1)], static_cast<double>(i)) << i;
    }
    // words 29..41: the 13 words of the source record
    for (int w = 0; w < 13; ++w) EXPECT_EQ(row[28 + w], c[static_cast<std::size_t>(w)]) << w;
    EXPECT_EQ(row[41], -7.0);
}

TEST(JointSpringMaterials, CurveLongerThanTheMaterialRecordIsRefused) {
    // 12 points take 6*12 + 11 = 83 words, the default record; 13 points would take 89
    std::vector<double> row(83, -7.0);
    int e = 0;
    {
        Listing lis;
        JntCurvMat(curve(12).data(), row.data(), 1.0, 83, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(row[82], curve(12).back()); // last word of the copy: q_12
        EXPECT_TRUE(lis.lines().empty());
    }
    const std::vector<double> before = row;
    Listing lis;
    JntCurvMat(curve(13).data(), row.data(), 1.0, 83, 17, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(row, before) << "nothing written";
    EXPECT_EQ(lis.lines(),
              (std::vector<std::string>{
                  "", "  *** ERROR IN JntCurvMat ***",
                  "      Curve of    13 points needs    89 words, the material record holds    83"}));
}

TEST(JointSpringMaterials, LinearMaterial) {
    std::vector<double> row(20, -7.0);
    JntLinMat(0.0, row.data(), 1.0);
    const std::vector<double> zero{4.0, -7.0, -7.0, -7.0, -7.0, -7.0, 13.0, 2.0,  0.0,  -1.0,
                                   0.0, 1.0,  0.0,  1e30, 1.0,  0.0,  1.0,  -7.0, -7.0, -7.0};
    EXPECT_EQ(row, zero);
    JntLinMat(300.0, row.data(), 2.0);
    EXPECT_EQ(std::vector<double>(row.begin() + 8, row.begin() + 17),
              (std::vector<double>{-600.0, -1.0, 600.0, 1.0, 300.0, 1e30, 1.0, 300.0, 1.0}));
}

TEST(JointSpringMaterials, BeamTermsOfTheJointElement) {
    // d 500, t 20, E 2.1e5, joint node 1000 from the chord node (600, 0, 800)
    std::vector<double> b(40, 0.0);
    double* w = b.data() + 20; // brace 2
    w[0] = 500.0;
    w[1] = 20.0;
    w[3] = 600.0;
    w[5] = 800.0;
    w[8] = 2.1e5;
    const double I = 0.049087345600128174 * (std::pow(500.0, 4) - std::pow(460.0, 4));
    const double G = 2.1e5 * 0.5 / 1.300000011920929;
    EXPECT_NEAR(I, 8.700948e8, 1e2);
    EXPECT_NEAR(G, 80769.23, 1e-2);
    double gjl = 0, k12 = 0, k6 = 0;
    int e = 0;
    JntBeamStf(nullptr, b.data(), 2, 20, gjl, k12, k6, 17, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(gjl, 1.405538e11, 1e5);
    EXPECT_NEAR(k12, 2.192639e6, 1.0);
    EXPECT_NEAR(k6, 1.096319e9, 1e3);
    EXPECT_DOUBLE_EQ(gjl, 2.0 * G * I / 1000.0);
    EXPECT_DOUBLE_EQ(k6 * 2.0 / 1000.0, k12); // 12EI/L^3 = (6EI/L^2) * 2/L

    // a joint node on the chord node (L up to 1e-6 d) has no beam terms
    for (double L : {0.0, 4e-4}) {
        Listing lis;
        w[3] = L;
        w[5] = 0.0;
        gjl = k12 = k6 = -1.0;
        e = 0;
        JntBeamStf(nullptr, b.data(), 2, 20, gjl, k12, k6, 17, e);
        EXPECT_EQ(e, -1) << L;
        EXPECT_EQ(gjl, -1.0);
        const auto l = lis.lines();
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[1], "  *** ERROR IN JntBeamStf ***");
    }
    w[3] = 6e-4;
    e = 0;
    JntBeamStf(nullptr, b.data(), 2, 20, gjl, k12, k6, 17, e);
    EXPECT_EQ(e, 0);
}

} // namespace
} // namespace zerin
