#include "elements/beam/end_releases.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "elements/beam/beam_stiffness.hpp"
#include "elements/beam/shape_stiffness.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kEndReleasesLpu = 42;

// Euler-Bernoulli beam (no shear area, P = 0), EI = 2e6 in both planes, L = 4, with the fixed-end
// loads of a uniform load q along y.
struct Fixture {
    double L = 4.0, EI = 2.0e6, q = 300.0;
    double K[144], R[12];
    Fixture() {
        double elp[7] = {L, 1e9, 1e9, 2.0e8, 0, 0, 0};
        double sec[11] = {0.01, 0.02, EI / 2.0e8, EI / 2.0e8};
        double mat[5] = {0, 0.3};
        const double F[12] = {}, DL[6] = {0, q, 0, 0, q, 0};
        BEAMKL(1, 0, elp, sec, mat, F, DL, K, R);
        double dummy[144];
        BEAMKL(1, 2, elp, sec, mat, F, DL, dummy, R);
    }
};

// 111110 at end 2 frees thetaz there: the propped beam in x-y, end moment moved to end 1.
TEST(EndReleases, ProppedBeamInXY) {
    Fixture f;
    double K0[144];
    for (int k = 0; k < 144; ++k) K0[k] = f.K[k];
    const int mpmnpc[2] = {1, 3}, melfix[2] = {111111, 111110};
    int ierr = 9;
    ENDREL(1, f.K, mpmnpc, melfix, f.R, 12, 0, kEndReleasesLpu, ierr);
    ASSERT_EQ(ierr, 0);
    const double L = f.L, EI = f.EI, q = f.q;
    const double k3 = 3 * EI / (L * L * L), k2 = 3 * EI / (L * L), k1 = 3 * EI / L;
    const struct {
        int i, j;
        double v;
    } table[] = {{2, 2, k3}, {2, 6, k2}, {6, 6, k1}, {2, 8, -k3}, {6, 8, -k2}, {8, 8, k3}};
    for (const auto& e : table) {
        EXPECT_NEAR(k12(f.K, e.i, e.j), e.v, 1e-9 * std::fabs(e.v)) << e.i << "," << e.j;
        EXPECT_EQ(k12(f.K, e.j, e.i), k12(f.K, e.i, e.j));
    }
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(k12(f.K, i, 12), 0.0);
    // The x-z plane, axial and torsion terms are untouched.
    for (int i : {1, 3, 4, 5, 7, 9, 10, 11})
        for (int j : {1, 3, 4, 5, 7, 9, 10, 11}) EXPECT_EQ(k12(f.K, i, j), k12(K0, i, j));
    EXPECT_NEAR(f.R[1], 5 * q * L / 8, 1e-9);
    EXPECT_NEAR(f.R[7], 3 * q * L / 8, 1e-9);
    EXPECT_NEAR(f.R[5], q * L * L / 8, 1e-9);
    EXPECT_EQ(f.R[11], 0.0);
}

TEST(EndReleases, RigidEndsChangeNothingAndLoadsOnlyAtPredictor) {
    Fixture f;
    double K0[144], R0[12];
    for (int k = 0; k < 144; ++k) K0[k] = f.K[k];
    for (int k = 0; k < 12; ++k) R0[k] = f.R[k];
    const int mpmnpc[2] = {1, 3}, rigid[2] = {111111, 111111};
    int ierr = 9;
    ENDREL(1, f.K, mpmnpc, rigid, f.R, 12, 0, kEndReleasesLpu, ierr);
    EXPECT_EQ(ierr, 0);
    for (int k = 0; k < 144; ++k) EXPECT_EQ(f.K[k], K0[k]);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(f.R[k], R0[k]);
    const int pinned[2] = {111111, 111110};
    ENDREL(1, f.K, mpmnpc, pinned, f.R, 12, 1, kEndReleasesLpu, ierr);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(f.R[k], R0[k]);
    EXPECT_EQ(k12(f.K, 12, 12), 0.0);
}

// Torsion released at both ends: the released block is singular.
TEST(EndReleases, SingularReleasedBlockIsAnError) {
    Fixture f;
    const int codes[2] = {111011, 111011};
    int ierr = 0;
    testing::capture_text(kEndReleasesLpu, [&] { RELCON(codes, f.K, f.R, 2, 12, kEndReleasesLpu, ierr); });
    EXPECT_NE(ierr, 0);
}

// Code 0 at one node leaves the whole node without stiffness; the other end keeps its loads' share.
TEST(EndReleases, CodeZeroFreesTheWholeNode) {
    Fixture f;
    const int codes[2] = {111111, 0};
    int ierr = 9;
    RELCON(codes, f.K, f.R, 2, 12, kEndReleasesLpu, ierr);
    ASSERT_EQ(ierr, 0);
    for (int i = 1; i <= 12; ++i)
        for (int j = 7; j <= 12; ++j) EXPECT_EQ(k12(f.K, i, j), 0.0);
    // Cantilever from end 1: the whole load qL and its moment qL^2/2 go to end 1.
    EXPECT_NEAR(f.R[1], f.q * f.L, 1e-9);
    EXPECT_NEAR(f.R[5], f.q * f.L * f.L / 2, 1e-9);
    for (int k = 6; k < 12; ++k) EXPECT_EQ(f.R[k], 0.0);
}

// Every degree of freedom released: the element's loads have nothing to stand on.
TEST(EndReleases, AllReleasedIsRejected) {
    Fixture f;
    const int mpmnpc[2] = {1, 3}, codes[2] = {0, 0};
    int ierr = 0;
    const std::string text = testing::capture_text(
        kEndReleasesLpu, [&] { ENDREL(1, f.K, mpmnpc, codes, f.R, 12, 0, kEndReleasesLpu, ierr); });
    EXPECT_NE(ierr, 0);
    EXPECT_EQ(text, " *** ERROR IN RELLOD: ALL DEGREES OF FREEDOM OF THE ELEMENT ARE RELEASED ***\n");
}

// More than 24 degrees of freedom: the stiffness is condensed, the loads stay.
TEST(EndReleases, LargeElementKeepsItsLoads) {
    constexpr int n = 30;
    double K[n * n] = {}, R[n];
    for (int i = 0; i < n; ++i) {
        K[i + n * i] = 2.0;
        R[i] = 1.0 + i;
        if (i + 1 < n) K[i + n * (i + 1)] = K[i + 1 + n * i] = -1.0;
    }
    const int codes[5] = {111111, 111110, 111111, 111111, 111111};
    int ierr = 9;
    RELCON(codes, K, R, 5, n, kEndReleasesLpu, ierr);
    EXPECT_EQ(ierr, 0);
    for (int i = 0; i < n; ++i) EXPECT_EQ(R[i], 1.0 + i);
    EXPECT_EQ(K[11 + n * 11], 0.0);
    EXPECT_DOUBLE_EQ(K[10 + n * 10], 1.5);  // 2 - 1*1/2
    EXPECT_DOUBLE_EQ(K[10 + n * 12], -0.5); // 0 - (-1)(-1)/2
}

} // namespace
} // namespace zerin
