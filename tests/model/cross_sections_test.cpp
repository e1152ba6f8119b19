// Section constants of the tube, the thin plate's torsion constant, the packed point and line
// words of a segment section and the part list of a composite section, against hand calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/cross_sections.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// DO 1.0, DI 0 (completed from T), T 0.02 with the single-precision circle constants:
// A = 0.0784 pi/4, IX = (1 - 0.96^4) pi/32, WP = (1 - 0.96^3)/6, r = (1 - 0.02)/0.02 = 49.
TEST(Sections, TubeConstantsByHand) {
    double g[20] = {0.0, 1.0, 0.02}, p[20] = {};
    Listing out;
    int ierr = 0;
    TUBCRO(g, p, out.LPU, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_NEAR(g[0], 0.96, 1e-15); // the inner diameter is completed in the row
    // values given to ten digits hold to 1e-7 relative; the dent and buckling values are given to
    // seven decimals and hold to half a unit of the last
    const struct {
        int slot;
        double want;
    } cases[] = {{1, 0.0615752177}, {2, 0.0147903673}, {5, 0.0192106672}, {7, 0.0307961553},
                 {9, 0.0301718567}, {12, 0.1675076},   {14, -0.1684922},  {16, 0.2538262},
                 {17, 0.2002204},   {10, 0.98},        {11, 0.02},        {18, 3.1415927410125732}};
    for (const auto& c : cases) {
        const double tol = c.slot >= 12 && c.slot <= 17 ? 5e-8 : 1e-7 * std::abs(c.want);
        EXPECT_NEAR(p[c.slot - 1], c.want, tol) << "P" << c.slot;
    }
    EXPECT_NEAR(p[9] / p[10], 49.0, 1e-12); // r
    EXPECT_EQ(p[2], p[1] / 2.0);
    EXPECT_EQ(p[3], p[2]);
    EXPECT_EQ(p[5], p[4]);
    EXPECT_TRUE(out.text().empty());
}

// The wall must be half the diameter difference within 1 %.
TEST(Sections, TubeThicknessOffByMoreThanOnePercentIsRejected) {
    const struct {
        double t;
        bool ok;
    } cases[] = {{0.02, true}, {0.0201, true}, {0.0199, true}, {0.0203, false}, {0.0197, false}};
    for (const auto& c : cases) {
        double g[20] = {0.96, 1.0, c.t}, p[20] = {};
        Listing out;
        int ierr = 0;
        TUBCRO(g, p, out.LPU, ierr);
        EXPECT_EQ(ierr, c.ok ? 0 : -1) << c.t;
        EXPECT_EQ(out.has(" * ERROR   IN ROUTINE TUBCRO - INCORRECT GEOMETRY DATA\n    CDT = "), !c.ok)
            << c.t;
    }
}

// max(B, T) min(B, T)^3 / 3; nothing for a negative size.
TEST(Sections, ThinPlateTorsionConstant) {
    const struct {
        double b, t, want;
    } cases[] = {{0.3, 0.01, 1e-7},
                 {0.01, 0.3, 1e-7},
                 {0.2, 0.02, 0.2 * 8e-6 / 3},
                 {-0.3, 0.01, 0.0},
                 {0.3, -0.01, 0.0}};
    for (const auto& c : cases) EXPECT_NEAR(PLTORS(c.b, c.t), c.want, 1e-20) << c.b << " " << c.t;
}

// Two points and a line from point 3 to point 4 of 0.01: the line's word carries 1000 i + j.
TEST(Sections, SegmentWordsPackAndUnpack) {
    double xy[4] = {0.5, -0.25, 1.0, 2.0}, t[2] = {0.01, 0.0};
    std::int32_t ij[4] = {3, 4, 0, 0};
    int npt = 2, nseg = 1;
    double w[4] = {};
    SecPtPk(w, xy, t, ij, npt, nseg, 1);
    double xy2[4] = {}, t2[2] = {};
    std::int32_t ij2[4] = {};
    int npt2 = 0, nseg2 = 0;
    SecPtPk(w, xy2, t2, ij2, npt2, nseg2, 2);
    EXPECT_EQ(npt2, 2);
    EXPECT_EQ(nseg2, 1);
    EXPECT_EQ(ij2[0], 3);
    EXPECT_EQ(ij2[1], 4);
    EXPECT_NEAR(t2[0], 0.01, 1e-9);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(xy2[i], xy[i]) << i; // exact in single precision
}

// Four parts fit a composite section; a fifth is rejected under the composite's own error line and
// leaves the part list as it was.
TEST(Sections, FifthCompositePartIsRejected) {
    constexpr int kRow = 40;
    std::vector<double> t(2 * kRow, 0.0);
    t[0] = 0.46, t[1] = 0.5, t[2] = 0.02;
    const std::int32_t typ[2] = {1, 14};
    Listing out;
    int ierr = 0;
    for (int k = 0; k < 4; ++k) CompAddGeo(2, 1, 1, typ, t.data(), kRow, out.LPU, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(t[kRow], 4.0);
    const std::vector<double> before(t.begin() + kRow, t.end());
    CompAddGeo(2, 1, 1, typ, t.data(), kRow, out.LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "  *** ERROR IN Comp_StoGeo ***"}));
    EXPECT_EQ(std::vector<double>(t.begin() + kRow, t.end()), before);
    // the four tubes together: four times one tube
    double one[20] = {}, four[20] = {};
    ierr = 0;
    TUBCRO(t.data(), one, out.LPU, ierr);
    Comp_StoGeo(t.data() + kRow, four, out.LPU, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(four[i], 4.0 * one[i], 1e-12 * (1.0 + std::abs(one[i]))) << i;
}

} // namespace
} // namespace zerin
