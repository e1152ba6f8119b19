// Integration grid of the fibre beam against closed forms: the station rules integrate polynomials
// exactly up to their degree, the section points reproduce the section's area and second moments.
#include "elements/fibre/section_points.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "elements/fibre/beam_record.hpp"
#include "elements/framework/history_sizes.hpp"
#include "elements/section/section_geometry.hpp"
#include "model/cross_sections.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

std::vector<double> table(int& NIS, int& IERR) {
    std::vector<double> t(22 * 9, -7.0);
    BINPOL(0, testing::Listing::LPU, NIS, t.data(), IERR);
    return t;
}

TEST(Binpol, KnownStationsAndWeights) {
    struct Case {
        int nis;
        std::vector<double> xi, w;
    };
    const double r3 = std::sqrt(3.0), r35 = std::sqrt(0.6);
    const std::vector<Case> cases = {
        {1, {0.5}, {2.0}},
        {2, {(3 - r3) / 6, (3 + r3) / 6}, {1.0, 1.0}},
        {3, {(1 - r35) / 2, 0.5, (1 + r35) / 2}, {5.0 / 9, 8.0 / 9, 5.0 / 9}},
        {-3, {0.0, 0.5, 1.0}, {1.0 / 3, 4.0 / 3, 1.0 / 3}},
        {-4,
         {0.0, (1 - 1 / std::sqrt(5.0)) / 2, (1 + 1 / std::sqrt(5.0)) / 2, 1.0},
         {1.0 / 6, 5.0 / 6, 5.0 / 6, 1.0 / 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nis);
        int n = c.nis, e = 0;
        const auto t = table(n, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(n, std::abs(c.nis));
        for (std::size_t s = 0; s < c.xi.size(); ++s) {
            EXPECT_NEAR(t[2 * s], c.xi[s], 1e-14);
            EXPECT_NEAR(t[2 * s + 1], c.w[s], 1e-14);
        }
    }
}

TEST(Binpol, EveryRuleIntegratesPolynomialsUpToItsDegree) {
    // Gauss-Legendre of n points is exact to degree 2n - 1, Gauss-Lobatto to 2n - 3; the weights sum
    // to 2, so that the integral of x^k over [0, 1] is sum w x^k / 2 = 1/(k + 1).
    for (int nis = -8; nis <= 8; ++nis) {
        if (nis > -3 && nis < 1) continue;
        int n = nis, e = 0;
        const auto t = table(n, e);
        ASSERT_EQ(e, 0) << nis;
        const int degree = nis > 0 ? 2 * n - 1 : 2 * n - 3;
        for (int k = 0; k <= degree; ++k) {
            double sum = 0.0;
            for (int s = 0; s < n; ++s) sum += t[2 * s + 1] * std::pow(t[2 * s], k) / 2.0;
            EXPECT_NEAR(sum, 1.0 / (k + 1), 1e-13) << "NIS " << nis << " degree " << k;
        }
    }
}

TEST(Binpol, DerivativeValuesOfAStation) {
    int n = -3, e = 0;
    const auto t = table(n, e);
    // Station 2 at xi = 1/2: the derivative values follow from the Hermite functions by hand.
    const double* D = t.data() + 2 * 3 + 20;
    const double hand[20] = {-1, 1, -1,   1,    -1.5, -0.25, 1.5, -0.25, 0, -1,
                             0,  1, -1.5, 0.25, 1.5,  0.25,  0,   1,     0, -1};
    for (int k = 0; k < 20; ++k) EXPECT_NEAR(D[k], hand[k], 1e-15) << k + 1;
}

TEST(Binpol, RulesWithoutStationsAreRefused) {
    // Nine or more stations, no station, and a Lobatto rule without an inner station.
    for (int nis : {9, -9, 0, -1, -2}) {
        testing::Listing out(testing::Listing::LPU);
        int n = nis, e = 0;
        table(n, e);
        EXPECT_EQ(e, -1) << nis;
        const auto l = out.lines();
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l[0], " *** ERROR RETURN FROM BINPOL ");
        EXPECT_EQ(l[1], "     ERROR FLAG =    -1");
    }
}

TEST(SectionPoints, TubePointsSitOnTheMeanRadius) {
    // 500 x 20 mm tube, 8 points: r = 0.24 m, each point a = A/8.
    std::vector<double> p(24);
    PERT(0.5, 0.02, 8, p.data());
    const double A = RingArea(0.5, 0.46), r = 0.24;
    double a = 0, iy = 0, iz = 0;
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(std::hypot(p[3 * k], p[3 * k + 1]), r, 1e-15);
        a += p[3 * k + 2];
        iy += p[3 * k + 1] * p[3 * k + 1] * p[3 * k + 2];
        iz += p[3 * k] * p[3 * k] * p[3 * k + 2];
    }
    EXPECT_NEAR(a, A, 1e-15);
    EXPECT_NEAR(A, M_PI / 4 * (0.5 * 0.5 - 0.46 * 0.46), 1e-6 * A);
    // I = A r^2 / 2 = 8.6859e-4, 0.17 % below the ring's 8.70096e-4.
    EXPECT_NEAR(iy, A * r * r / 2, 1e-9 * iy); // the angle step 6.283185308/8 is not exactly a quarter of pi
    EXPECT_NEAR(iy, 8.6859e-4, 5e-9);
    EXPECT_NEAR(iz, 8.6859e-4, 5e-9);
    EXPECT_NEAR(1.0 - iy / (M_PI / 64 * (std::pow(0.5, 4) - std::pow(0.46, 4))), 0.0017, 0.0001);
}

TEST(SectionPoints, IAndBoxPointsCarryTheAreaAboutTheCentroid) {
    struct Case {
        const char* what;
        bool box;
        std::vector<double> dim;
        int nf, nw, nip;
        double area;
    };
    // I: H 0.4, web 0.01, flanges 0.2 x 0.02 (top) and 0.3 x 0.03 (bottom). Box: H 0.4, walls 0.01,
    // flanges 0.02 and 0.03, width 0.3.
    const std::vector<Case> cases = {
        {"I", false, {0.4, 0.01, 0.2, 0.02, 0.3, 0.03}, 4, 5, 13, 0.2 * 0.02 + 0.3 * 0.03 + 0.35 * 0.01},
        {"box", true, {0.4, 0.01, 0.03, 0.02, 0.3}, 3, 4, 14, 0.3 * 0.02 + 0.3 * 0.03 + 2 * 0.35 * 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> p(3 * c.nip);
        if (c.box)
            SecPtBox(c.dim.data(), c.nf, c.nw, c.nip, p.data());
        else
            SecPtI(c.dim.data(), c.nf, c.nw, c.nip, p.data());
        double a = 0, sy = 0, sz = 0;
        for (int k = 0; k < c.nip; ++k) {
            a += p[3 * k + 2];
            sy += p[3 * k] * p[3 * k + 2];
            sz += p[3 * k + 1] * p[3 * k + 2];
        }
        EXPECT_NEAR(a, c.area, 1e-15);
        EXPECT_NEAR(sy, 0.0, 1e-15); // symmetric about z
        EXPECT_NEAR(sz, 0.0, 1e-15); // the points are measured from the centroid
    }
}

TEST(SectionPoints, GeneralSectionWithConsistentValues) {
    // Four corners of 0.01 m2 at (+-0.1, +-0.2) and 0.02 m2 at the centre.
    const double a = 0.01, A = 0.06, Iy = 4 * a * 0.04, Iz = 4 * a * 0.01, Wpy = 4 * a * 0.2,
                 Wpz = 4 * a * 0.1;
    testing::Listing out(testing::Listing::LPU);
    std::vector<double> p(15);
    SecPt5(A, Iy, Iz, Wpy, Wpz, 5, p.data());
    EXPECT_TRUE(out.lines().empty());
    // Corners at (Wpz/(4a), Wpy/(4a)).
    const double y0 = Wpz / (4 * a), z0 = Wpy / (4 * a);
    const double hand[15] = {y0, z0, a, y0, -z0, a, -y0, -z0, a, -y0, z0, a, 0, 0, A - 4 * a};
    for (int k = 0; k < 15; ++k) EXPECT_NEAR(p[k], hand[k], 1e-15) << k;
    double sa = 0, iy = 0, wpy = 0, wpz = 0;
    for (int k = 0; k < 5; ++k) {
        sa += p[3 * k + 2];
        iy += p[3 * k + 1] * p[3 * k + 1] * p[3 * k + 2];
        wpy += std::fabs(p[3 * k + 1]) * p[3 * k + 2];
        wpz += std::fabs(p[3 * k]) * p[3 * k + 2];
    }
    EXPECT_NEAR(sa, A, 1e-15);
    EXPECT_NEAR(iy, Iy, 1e-15);
    EXPECT_NEAR(wpy, Wpy, 1e-15);
    EXPECT_NEAR(wpz, Wpz, 1e-15);
}

TEST(SectionPoints, GeneralSectionWithInconsistentValuesIsReported) {
    testing::Listing out(testing::Listing::LPU);
    std::vector<double> p(15);
    // Wpz twice what Iz allows; the area too small for the corners.
    SecPt5(0.03, 0.0016, 0.0004, 0.008, 0.008, 5, p.data());
    const auto l = out.lines();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], " Inconsistency between  Area and Iy/Wp");
    EXPECT_TRUE(out.has(" Inconsistency between  Wpy and Iz  \n         and            Wpz and Iz  \n"));
    EXPECT_TRUE(out.has(" a/b based on Iy/Iz are used :"));
    double sa = 0;
    for (int k = 0; k < 5; ++k) sa += p[3 * k + 2];
    EXPECT_NEAR(sa, 0.03, 1e-15);
}

TEST(SectionPoints, DefaultWordsOfATubeMatchTheBookedHistoryLength) {
    const std::int32_t w[3] = {0, 0, 0};
    std::vector<double> pts(3 * 8);
    const double dim[3] = {0.46, 0.5, 0.02}, prop[6] = {};
    int nis = 0, nip = 0, e = 0;
    Beam3D_Int(w, dim, prop, 1, nis, nip, pts.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(nis, 3);
    EXPECT_EQ(nip, 8);
    // 8 (2 x 20 x 3 + 3) + 34 x 3 + 52 = 1138, the length booked at input.
    EXPECT_EQ(beam_record_length(nis, nip, 20), 1138);
    EXPECT_EQ(EHIPSZ(w, 1, 1, 1), 1138);
}

TEST(SectionPoints, UnknownSectionFails) {
    testing::Listing out(testing::Listing::LPU);
    const std::int32_t w[3] = {0, 0, 0};
    std::vector<double> pts(30);
    const double dim[6] = {}, prop[6] = {};
    int nis = 0, nip = 0, e = 0;
    Beam3D_Int(w, dim, prop, 7, nis, nip, pts.data(), testing::Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN Beam3D_Int ***"}));
}

// A segmented I: flanges 0.3 x 0.02 at z = +-0.25, a web 0.01 thick from z = -0.25 to 0.25, two
// points per segment. Each point stands for L t / 2 at the middle of its half segment; the record
// length agrees with the one booked at input when word 3 names the three segments.
TEST(SectionPoints, SegmentedSectionFromItsSegments) {
    double xy[12] = {-0.15, 0.25, 0.15, 0.25, -0.15, -0.25, 0.15, -0.25, 0.0, 0.25, 0.0, -0.25};
    double t[3] = {0.02, 0.02, 0.01};
    std::int32_t ij[6] = {1, 2, 3, 4, 5, 6};
    int npt = 6, nseg = 3;
    double dim[20] = {};
    SecPtPk(dim, xy, t, ij, npt, nseg, 1);
    const std::int32_t w[3] = {0, 2, 3};
    ASSERT_EQ(section_point_count(w, 9, dim), 6);
    std::vector<double> pts(3 * 6);
    const double prop[6] = {};
    int nis = 0, nip = 0, e = 0;
    Beam3D_Int(w, dim, prop, 9, nis, nip, pts.data(), testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    ASSERT_EQ(nip, 6);
    const double want[18] = {-0.075, 0.25,  0.003, 0.075, 0.25,  0.003,  -0.075, -0.25,  0.003,
                             0.075,  -0.25, 0.003, 0.0,   0.125, 0.0025, 0.0,    -0.125, 0.0025};
    for (int k = 0; k < 18; ++k) EXPECT_NEAR(pts[k], want[k], 1e-6) << k; // packed in single precision
    // plastic modulus about y: 2 (0.006 x 0.25) + 0.01 x 0.5^2 / 4 = 0.003625 m3, exact at two points
    double zp = 0.0;
    for (int k = 0; k < 6; ++k) zp += pts[3 * k + 2] * std::fabs(pts[3 * k + 1]);
    EXPECT_NEAR(zp, 0.003625, 1e-8);
    EXPECT_EQ(beam_record_length(nis, nip, 20), EHIPSZ(w, 9, 1, 1));
}

} // namespace
} // namespace zerin
