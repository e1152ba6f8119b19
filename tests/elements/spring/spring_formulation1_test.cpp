// Formulation-1 springs against closed-form returns: elastic stiffness K = 1000, hardening record
// (0, 100) (1, 150), so h = 50 and the elasto-plastic tangent is K h / (K + h) = 47.619.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "elements/spring/spring_formulation1.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kSpringFormulation1Mx = 20;
constexpr double kSpringFormulation1K = 1000.0, kH = 50.0,
                 kSpringFormulation1Tangent = kSpringFormulation1K * kH / (kSpringFormulation1K + kH);
using testing::Listing;

// Material 1 the spring (groups from materials 2 and 3), materials 2 and 3 the components with
// their hardening records at word 10; one element with a 21-word history block.
struct Spring : ::testing::Test {
    std::vector<double> tmapa = std::vector<double>(3 * kSpringFormulation1Mx, 0.0);
    std::vector<double> hist = std::vector<double>(21, 0.0);
    std::int32_t mpelhi[2] = {1, 22}, melmat[1] = {1}, meltyp[1] = {48};
    double upl[12] = {}, row[24] = {}, sf[6] = {};
    Listing out{Listing::LPU};
    int ierr = 0;

    double* col(int m) { return tmapa.data() + (m - 1) * kSpringFormulation1Mx; }
    void record(int m, const std::vector<double>& pts) {
        col(m)[6] = 10;
        col(m)[9] = kSpringFormulation1K;
        col(m)[10] = static_cast<double>(pts.size() / 2);
        std::copy(pts.begin(), pts.end(), col(m) + 11);
    }
    void SetUp() override {
        col(1)[0] = 2;
        col(1)[1] = 3;
        col(1)[2] = 3;
        record(2, {0, 100, 1, 150});
        record(3, {0, 100, 1, 150});
        Spring10(1, hist.data(), mpelhi, tmapa.data(), kSpringFormulation1Mx, meltyp, melmat, Listing::LPU,
                 ierr);
    }
    int update(std::vector<double> d, int iter = 0) {
        int ev = 9;
        d.resize(6, 0.0);
        Spring12(1, iter, 1, kSpringFormulation1Mx, tmapa.data(), hist.data(), d.data(), upl, row, sf, ev,
                 Listing::LPU, ierr);
        return ev;
    }
    std::vector<double> stiffness() {
        double s[36];
        std::vector<double> ef(hist.begin() + 15, hist.begin() + 21);
        Spring11("**Calculate stiffness**", 40, 1, 1, 0, tmapa.data(), kSpringFormulation1Mx, ef.data(),
                 hist.data(), s, sf, Listing::LPU, ierr);
        return std::vector<double>(s, s + 36);
    }
};

TEST_F(Spring, InitiateWritesTheLayout) {
    hist.assign(21, 7.0);
    Spring10(1, hist.data(), mpelhi, tmapa.data(), kSpringFormulation1Mx, meltyp, melmat, Listing::LPU, ierr);
    EXPECT_EQ(hist[0], 6.0);
    EXPECT_EQ(hist[1], 5.0);
    for (int i = 2; i < 21; ++i) EXPECT_EQ(hist[i], 0.0);
}

// Group 1 follows the same path whether group 2 is on or off (a soil spring whose lateral curve was
// cleared for want of capacity must still yield).
TEST_F(Spring, AxialGroupYieldsHardensAndUnloadsWithOrWithoutTheLateralGroup) {
    for (double lateral : {3.0, 0.0}) {
        SCOPED_TRACE(lateral);
        col(1)[1] = lateral;
        SetUp();
        std::fill(upl, upl + 12, 0.0);
        // From rest, 0.3: x = (300 - 100) / (K + h), F = 100 + h x.
        EXPECT_EQ(update({0.3}), 1);
        EXPECT_NEAR(sf[0], 100.0 + kSpringFormulation1Tangent * 0.2, 1e-9);
        EXPECT_NEAR(sf[0], 109.524, 5e-4);
        EXPECT_NEAR(upl[0], 0.190476, 5e-7);
        EXPECT_NEAR(hist[5], 100.0 * 200.0 / (kSpringFormulation1K + kH), 1e-9); // x FY
        EXPECT_EQ(hist[2], 1.0);
        EXPECT_EQ(hist[8], 1.0);
        EXPECT_EQ(hist[15], sf[0]);
        EXPECT_NEAR(stiffness()[0], kSpringFormulation1Tangent, 1e-9);
        EXPECT_NEAR(stiffness()[0], 47.619, 5e-4);
        // Yielding again: no new event.
        EXPECT_EQ(update({0.1}), 0);
        EXPECT_NEAR(sf[0], 100.0 + kSpringFormulation1Tangent * 0.3, 1e-9);
        const double multiplier = hist[5];
        // A reversal stays elastic and keeps the multiplier.
        EXPECT_EQ(update({-0.05}), 0);
        EXPECT_NEAR(sf[0], 100.0 + kSpringFormulation1Tangent * 0.3 - kSpringFormulation1K * 0.05, 1e-9);
        EXPECT_EQ(hist[5], multiplier);
        EXPECT_EQ(hist[8], 0.0);
        EXPECT_NEAR(stiffness()[0], kSpringFormulation1K, 1e-9);
        EXPECT_EQ(ierr, 0);
    }
}

TEST_F(Spring, LateralGroupReturnsRadially) {
    // Trial (300, 400), |F| 500: x = (500 - 100) / (K + h), |F| = 100 + h x, direction kept.
    EXPECT_EQ(update({0.0, 0.3, 0.4}), 1);
    const double x = 400.0 / (kSpringFormulation1K + kH), f = 100.0 + kH * x;
    EXPECT_NEAR(sf[1], 0.6 * f, 1e-9);
    EXPECT_NEAR(sf[2], 0.8 * f, 1e-9);
    EXPECT_NEAR(upl[1], 0.3 - sf[1] / kSpringFormulation1K, 1e-12);
    EXPECT_NEAR(hist[10], x * 100.0, 1e-9);
    EXPECT_EQ(sf[0], 0.0);
    // Tangent: K h / (K + h) along the force, K across it.
    const auto s = stiffness();
    auto apply = [&](double a, double b, int i) { return s[1 + i + 6 * 1] * a + s[1 + i + 6 * 2] * b; };
    EXPECT_NEAR(apply(0.6, 0.8, 0), kSpringFormulation1Tangent * 0.6, 1e-9);
    EXPECT_NEAR(apply(0.6, 0.8, 1), kSpringFormulation1Tangent * 0.8, 1e-9);
    EXPECT_NEAR(apply(-0.8, 0.6, 0), -kSpringFormulation1K * 0.8, 1e-9);
    EXPECT_NEAR(apply(-0.8, 0.6, 1), kSpringFormulation1K * 0.6, 1e-9);
    EXPECT_EQ(s[0 + 6 * 1], 0.0);
    EXPECT_EQ(s[3 + 6 * 3], 0.0);
}

TEST_F(Spring, ARecordOfOnePointIsAConstantCapacity) {
    // A soil record whose later points were dropped keeps one point: perfectly plastic.
    record(2, {0, 100});
    EXPECT_EQ(update({0.3}), 1);
    EXPECT_NEAR(sf[0], 100.0, 1e-9);
    EXPECT_NEAR(upl[0], 0.2, 1e-12);
    EXPECT_NEAR(stiffness()[0], 0.0, 1e-9);
}

TEST_F(Spring, ANonConvergedReturnIsKeptAndReported) {
    record(2, {0, 100, 0.1, 100, 0.2, -100, 1, -100});
    col(1)[1] = 0.0;
    update({0.3});
    EXPECT_EQ(hist[5], 0.0); // the multiplier is not accumulated
    const auto l = out.lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], " *** WARNING IN CUTPLAN *** no convergence in 11 passes");
    EXPECT_EQ(l[1], "     element :       1   group : 1   yield value :  2.0000E+00");
}

TEST(SpringYield, GradientAndSlope) {
    const double curve[6] = {0, 100, 1, 150, 3, 150};
    double g[2], phi = 0.0;
    const double small[2] = {0.01, 0.02};
    SPRINGYF(1, 2, 100.0, curve, 0.0, small, 3, g, phi);
    EXPECT_EQ(g[0], 0.01);
    EXPECT_EQ(g[1], 0.01);
    const double neg[1] = {-150.0};
    SPRINGYF(1, 1, 100.0, curve, 0.5, neg, 3, g, phi);
    EXPECT_NEAR(phi, (150.0 - 125.0) / 100.0, 1e-12);
    EXPECT_EQ(g[0], -0.01);
    struct Case {
        double x;
        int n;
        double slope;
    };
    for (const Case& c : {Case{-1.0, 3, 50.0}, Case{0.5, 3, 50.0}, Case{1.0, 3, 50.0}, Case{2.0, 3, 0.0},
                          Case{5.0, 3, 0.0}, Case{0.5, 1, 0.0}, Case{0.5, 0, 0.0}})
        EXPECT_EQ(CRVSLP(c.x, curve, c.n), c.slope) << c.x << " " << c.n;
}

TEST(SpringEndForces, OneAndTwoNodes) {
    Listing out(Listing::LPU);
    const double sf[6] = {1, 2, 3, 4, 5, 6};
    double ef[12] = {};
    int ierr = 0;
    Spring1_Aux1(sf, 2, ef, Listing::LPU, ierr);
    EXPECT_EQ(ef[0], -1.0);
    EXPECT_EQ(ef[11], 6.0);
    Spring1_Aux1(sf, 1, ef, Listing::LPU, ierr);
    EXPECT_EQ(ef[5], 6.0);
    EXPECT_EQ(ierr, 0);
    Spring1_Aux1(sf, 4, ef, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), std::vector<std::string>{"*** ERROR IN Spring1_Aux1 ***"});
}

} // namespace
} // namespace zerin
