// Co-rotational update of a beam's element-local state: rigid motions leave the deformation and
// the forces as they were, the shear words of the surface centres are cleared, and a beam of zero
// length is refused.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "analysis/corotated_frames.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kLpu = 17;
using testing::Listing;

// One element's words, 12 per array (end 1 then end 2).
struct Beam {
    std::array<double, 12> dul{}, ul{}, dupl{}, upl{}, tdfle{}, tfle{}, yso{}, bso{};
    std::array<double, 20> relpa{};
    CorotEnds ends() {
        auto two = [](std::array<double, 12>& a) { return std::array<double*, 2>{a.data(), a.data() + 6}; };
        CorotEnds e;
        const auto d = two(dul), u = two(ul), dp = two(dupl), up = two(upl), df = two(tdfle), f = two(tfle),
                   y = two(yso), b = two(bso);
        for (int j = 0; j < 2; ++j) {
            e.DUL[j] = d[j], e.UL[j] = u[j], e.DUPL[j] = dp[j], e.UPL[j] = up[j];
            e.TDFLE[j] = df[j], e.TFLE[j] = f[j], e.YSO[j] = y[j], e.BSO[j] = b[j];
        }
        return e;
    }
};

// A loaded, deformed beam of length 2 with non-zero state everywhere (shear words of the
// surface centres 0, as every update leaves them).
Beam deformed() {
    Beam b;
    b.relpa[0] = 2.0;
    b.ul = {0, 0, 0, 0.01, -0.02, 0.03, 0.004, 0, 0, -0.01, 0.02, -0.01};
    b.tfle = {-5e3, 300, -200, 40, 900, -700, 5e3, -300, 200, -40, -300, 100};
    b.yso = {100, 0, 0, 3, 4, 5, -100, 0, 0, -3, 2, 1};
    b.bso = {200, 0, 0, 6, 8, 10, -200, 0, 0, -6, 4, 2};
    return b;
}

// The increment of a rigid motion: translation t of end 1, small rotation a (about local x, y,
// z), end 2 at x = L; UL gets the increment added first, as the geometry update does.
void rigid(Beam& b, const std::array<double, 3>& t, const std::array<double, 3>& a) {
    const double L = b.relpa[0];
    const std::array<double, 3> r2 = {0.0, a[2] * L, -a[1] * L}; // a x (L, 0, 0)
    for (int k = 0; k < 3; ++k) {
        b.dul[k] = t[k];
        b.dul[6 + k] = t[k] + r2[k];
        b.dul[3 + k] = b.dul[9 + k] = a[k];
    }
    for (int k = 0; k < 12; ++k) b.ul[k] += b.dul[k];
}

struct RigidCase {
    const char* name;
    std::array<double, 3> t, a;
};

TEST(Corotation, RigidMotionsLeaveTheDeformationAsItWas) {
    // A translation leaves every word exactly as it was. A small rotation leaves an undeformed
    // beam undeformed (the chord rotation is taken out of the end rotations) up to the second
    // order of the angle, and turns forces and surface centres into the new frame without
    // changing their size.
    const RigidCase cases[] = {
        {"translation", {0.3, -0.2, 0.7}, {0, 0, 0}},
        {"about local z", {0, 0, 0}, {0, 0, 1e-4}},
        {"about local y", {0.1, 0, 0.2}, {0, -2e-4, 0}},
        {"about the axis", {0, 0, 0}, {3e-4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool moved = c.a != std::array<double, 3>{0, 0, 0};
        Beam before = deformed();
        if (moved) before.ul.fill(0.0);
        Beam b = before;
        rigid(b, c.t, c.a);
        int ierr = 9;
        COTRAN(b.ends(), b.relpa.data(), kLpu, ierr);
        ASSERT_EQ(ierr, 0);
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(b.ul[k], before.ul[k], moved ? 1e-7 : 1e-16) << "UL " << k;
        auto norm3 = [](const std::array<double, 12>& v, int i) {
            return std::sqrt(v[i] * v[i] + v[i + 1] * v[i + 1] + v[i + 2] * v[i + 2]);
        };
        for (int i : {0, 3, 6, 9}) {
            if (!moved) {
                for (int k = i; k < i + 3; ++k) {
                    EXPECT_EQ(b.tfle[k], before.tfle[k]);
                    EXPECT_EQ(b.yso[k], before.yso[k]);
                    EXPECT_EQ(b.bso[k], before.bso[k]);
                }
            }
            EXPECT_NEAR(norm3(b.tfle, i), norm3(before.tfle, i), 1e-9 * norm3(before.tfle, i)) << i;
            // The axial word of a centre keeps its size up to the second order: the share the turn
            // moves into the cleared shear words is of the order of the angle.
            if (i % 6 != 0) continue;
            EXPECT_NEAR(std::fabs(b.yso[i]), norm3(before.yso, i), 1e-7 * norm3(before.yso, i)) << i;
        }
    }
}

TEST(Corotation, ShearWordsOfTheSurfaceCentresAreClearedAndForcesTurned) {
    // End 2 moved up by 0.2 on a beam of length 2: the frame turns by atan(0.1) about z.
    Beam b = deformed();
    b.yso = {100, 7, -8, 3, 4, 5, -100, 6, 2, -3, 2, 1};
    b.bso = {200, 1, 1, 6, 8, 10, -200, -1, 4, -6, 4, 2};
    b.tfle = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b.dul[7] = 0.2;
    b.ul[7] += 0.2;
    int ierr = 0;
    COTRAN(b.ends(), b.relpa.data(), kLpu, ierr);
    ASSERT_EQ(ierr, 0);
    for (int j : {1, 2, 7, 8}) {
        EXPECT_EQ(b.yso[j], 0.0) << j;
        EXPECT_EQ(b.bso[j], 0.0) << j;
    }
    const double c = 1 / std::sqrt(1.01), s = 0.1 / std::sqrt(1.01);
    EXPECT_NEAR(b.tfle[0], 10 * c, 1e-12);
    EXPECT_NEAR(b.tfle[1], -10 * s, 1e-12);
    // The chord rotation 0.1 is taken out of the end rotations about z; end 2 keeps no lateral
    // elastic displacement (the frame carries it).
    EXPECT_NEAR(b.ul[5], 0.03 - 0.1, 1e-15);
    EXPECT_NEAR(b.ul[7], 0.0, 1e-15);
}

TEST(Corotation, ZeroLengthIsRefused) {
    Listing l(kLpu, "cotran");
    Beam b = deformed();
    b.relpa[0] = 0.0;
    int ierr = 0;
    COTRAN(b.ends(), b.relpa.data(), kLpu, ierr);
    EXPECT_EQ(ierr, -101);
    EXPECT_TRUE(l.has(" Illegal element length detected  : XLEN = "));
    EXPECT_EQ(b.ul, deformed().ul);
}

TEST(Corotation, TwoNodeSpringsKeepTheRelativeDisplacement) {
    std::array<double, 12> ul = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};
    auto u49 = ul, u491 = ul, u15 = ul;
    SPRREL(u49.data(), 49);
    SPRREL(u491.data(), 491);
    SPRREL(u15.data(), 15);
    EXPECT_EQ(u49, (std::array<double, 12>{0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10}));
    EXPECT_EQ(u491, (std::array<double, 12>{0, 0, 0, 4, 5, 6, 10, 10, 10, 14, 15, 16}));
    EXPECT_EQ(u15, ul);
}

} // namespace
} // namespace zerin
