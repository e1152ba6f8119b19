// Co-rotated fibre beam against closed forms: the elastic beam stiffness integrated over the section
// points, rigid-body motions without strain, the relative end rotations, the tension-only bar, the
// shear estimate from a linear moment, and the transformation to global axes with offsets.
#include "elements/fibre/corotated_beam.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "elements/fibre/section_points.hpp"
#include "fibre_fixture.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr int kLpu = 17;
constexpr double kE = 2.1e11, kG = kE / 2.6;

std::vector<double> tube_points() {
    std::vector<double> p(24);
    PERT(0.5, 0.02, 8, p.data());
    return p;
}

// BECO3D on the fixture's element: the natural deformations D and current axes TN; the error word.
int frame_of(testing::FibreBar& bar, double* D, double* TN) {
    int iecc[2], e = 0;
    double e1[3], e2[3];
    const auto r = bar.rec();
    BECO3D(0, kLpu, r.w(14), r.at(23), r.at(26), r.at(29), bar.tnrot.data(), bar.tnrot.data() + 9, r.at(17),
           r.at(20), bar.u.data(), bar.u.data() + 6, iecc, e1, e2, D, TN, e);
    return e;
}

TEST(FibreBeam, UnloadedStraightElementIsTheElasticBeamOfItsPoints) {
    const auto pts = tube_points();
    double A = 0, I = 0;
    for (int k = 0; k < 8; ++k) A += pts[3 * k + 2], I += pts[3 * k + 1] * pts[3 * k + 1] * pts[3 * k + 2];
    const double It = 2 * 8.70096e-4;
    for (int nis : {3, -3, 2, 5}) {
        SCOPED_TRACE(nis);
        testing::FibreBar bar(nis, pts, 2, It);
        std::array<double, 144> K{};
        std::array<double, 12> F{}, S{};
        int global = -1, e = 0;
        Beam11(bar.element(10), K.data(), S.data(), bar.h.data(), F.data(), 0, global, kLpu, e);
        ASSERT_EQ(e, 0);
        EXPECT_EQ(global, 0);
        for (double f : F) EXPECT_EQ(f, 0.0);
        const auto hand = testing::elastic_beam(kE * A, kE * I, kE * I, kG * It, bar.L);
        for (int i = 0; i < 144; ++i)
            EXPECT_NEAR(K[i], hand[i], 1e-9 * kE * A) << "row " << i % 12 + 1 << " col " << i / 12 + 1;
        // I = A r^2 / 2 on the mean radius r = 0.24 m.
        EXPECT_NEAR(K[0], kE * A / bar.L, 1e-6);
        EXPECT_NEAR(K[1 + 12 * 1], 12 * kE * 8.6859e-4 / std::pow(bar.L, 3), 1e-4 * K[13]);
    }
}

TEST(FibreBeam, RigidBodyMotionLeavesNoNaturalDeformation) {
    const auto pts = tube_points();
    struct Case {
        int axis;
        double angle;
    };
    for (const Case c : {Case{2, 0.3}, Case{1, -0.7}, Case{0, 1.1}, Case{2, 3.0}}) {
        SCOPED_TRACE(c.axis);
        testing::FibreBar bar(3, pts, 2, 1e-3);
        bar.turn(1, c.axis, c.angle);
        bar.turn(2, c.axis, c.angle);
        // End 2 follows the turn of the element: R (L, 0, 0) - (L, 0, 0).
        const double* R = bar.tnrot.data() + 9; // R' by columns: R(i, 0) is R'(0, i)
        for (int i = 0; i < 3; ++i) bar.u[6 + i] = R[3 * i] * bar.L - (i == 0 ? bar.L : 0.0);
        double d[7], tn[9];
        int e = frame_of(bar, d, tn);
        ASSERT_EQ(e, 0);
        for (double v : d) EXPECT_NEAR(v, 0.0, 1e-12);
        // The current axes are the turned initial axes.
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(tn[k], bar.tnrot[k], 1e-12) << k;
        std::array<double, 12> F{};
        int g = 0;
        Beam12(bar.element(10), bar.h.data(), F.data(), g, 1, kLpu, e);
        EXPECT_EQ(e, 0);
        for (double f : F) EXPECT_NEAR(f, 0.0, 1e-3);
    }
}

TEST(FibreBeam, EndPointsWithOffsetsFollowTheNodes) {
    // Offsets of +0.3 and -0.3 along z at the two ends: the stored end points hold them. Unloaded, the
    // element has no elongation; with both nodes turned about y by 0.1 the ends move by the turned offsets.
    testing::FibreBar bar(3, {0.0, 0.0, 0.01}, 2, 0.0);
    auto r = bar.rec();
    r.w(19) = r.w(25) = 0.3;
    r.w(22) = r.w(28) = -0.3;
    const double L0 = std::hypot(bar.L, 0.6);
    r.w(14) = L0;
    // Initial axes along the chord, z in the x-z plane.
    const double T0[9] = {bar.L / L0, 0, 0.6 / L0, 0, 1, 0, -0.6 / L0, 0, bar.L / L0};
    for (int k = 0; k < 9; ++k) r.w(29 + k) = T0[k];
    double d[7], tn[9];
    ASSERT_EQ(frame_of(bar, d, tn), 0);
    for (double v : d) EXPECT_NEAR(v, 0.0, 1e-14);
    const double a = 0.1;
    bar.turn(1, 1, a);
    bar.turn(2, 1, a);
    ASSERT_EQ(frame_of(bar, d, tn), 0);
    // Ends at (0.3 sin a, 0, 0.3 cos a) and (L - 0.3 sin a, 0, -0.3 cos a).
    const double Lc = std::hypot(bar.L - 0.6 * std::sin(a), 0.6 * std::cos(a));
    EXPECT_NEAR(d[3], Lc - L0, 1e-14);
}

TEST(FibreBeam, RelativeEndRotations) {
    const double I3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    struct Case {
        int axis;
        double angle;
    };
    for (const Case c : {Case{0, 0.2}, Case{1, -0.4}, Case{2, 1.2}}) {
        testing::FibreBar bar(3, tube_points(), 2, 1e-3);
        bar.turn(1, c.axis, c.angle);
        double rot[3];
        int e = 0;
        LNOROT(0, kLpu, I3, I3, bar.tnrot.data(), rot, e);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(rot[k], k == c.axis ? c.angle : 0.0, 1e-14) << c.axis;
    }
    // A half turn whose cosine rounds just below -1 still has a finite angle.
    const double T[9] = {1, 0, 0, 0, -1 - 4e-16, 0, 0, 0, -1 - 4e-16};
    double rot[3];
    int e = 0;
    LNOROT(0, kLpu, I3, I3, T, rot, e);
    for (double v : rot) EXPECT_TRUE(std::isfinite(v));
}

TEST(FibreBeam, AFrameThatCannotBeFormedIsAnError) {
    // Both nodes turned so that their local z lies along the element's chord.
    testing::Listing out(kLpu);
    testing::FibreBar bar(3, tube_points(), 2, 1e-3);
    bar.turn(1, 1, M_PI / 2);
    bar.turn(2, 1, M_PI / 2);
    double d[7], tn[9];
    EXPECT_EQ(frame_of(bar, d, tn), -1);
    const auto l = out.lines();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[0], " *** ERROR RETURN FROM BECO3D");
    EXPECT_EQ(l[1], "     ERROR FLAG =    -1");
}

TEST(FibreBeam, TensionOnlyBarCarriesNothingInCompression) {
    const double A = 0.01, L = 2.0;
    struct Case {
        double du;
        bool carries;
    };
    for (const Case c : {Case{1e-3, true}, Case{-1e-3, false}}) {
        SCOPED_TRACE(c.du);
        testing::FibreBar bar(3, {0.0, 0.0, A}, 2, 0.0, L);
        bar.u[6] = c.du;
        bar.u[7] = 0.01; // a transverse move of end 2 turns the bar but adds no force
        std::array<double, 144> K{};
        std::array<double, 12> F{}, S{};
        int e = 0;
        Beam31(bar.element(10), K.data(), S.data(), bar.h.data(), F.data(), 0, kLpu, e);
        ASSERT_EQ(e, 0);
        const double N = kE * A * (std::hypot(L + c.du, 0.01) - L) / L;
        for (int i = 0; i < 12; ++i) {
            const double hand = !c.carries ? 0.0 : i == 0 ? -N : i == 6 ? N : 0.0;
            EXPECT_NEAR(F[i], hand, 1e-6 * std::fabs(N)) << i + 1;
        }
        if (c.carries)
            EXPECT_NEAR(K[0], kE * A / L, 1e-6 * kE * A / L);
        else
            for (double k : K) EXPECT_EQ(k, 0.0);
        int ev = -1;
        Beam32(bar.element(10), bar.h.data(), F.data(), ev, 1, kLpu, e);
        EXPECT_EQ(ev, 0);
        EXPECT_NEAR(bar.rec().forces()[6], c.carries ? N : 0.0, 1e-6 * std::fabs(N));
    }
}

TEST(FibreBeam, ShearFromALinearMomentIsTheSameAtEveryStation) {
    // Both ends turned by phi about z: the moment is linear, Mz = EI phi (12 xi - 6)/L, and the shear
    // -12 EI phi / L^2 everywhere.
    const auto pts = tube_points();
    double I = 0;
    for (int k = 0; k < 8; ++k) I += pts[3 * k] * pts[3 * k] * pts[3 * k + 2];
    testing::FibreBar bar(-3, pts, 2, 1e-3);
    const double phi = 1e-4;
    bar.turn(1, 2, phi);
    bar.turn(2, 2, phi);
    std::array<double, 12> F{};
    int g = 0, e = 0;
    Beam12(bar.element(10), bar.h.data(), F.data(), g, 1, kLpu, e);
    ASSERT_EQ(e, 0);
    const double V = -12 * kE * I * phi / (bar.L * bar.L);
    const double* st = bar.rec().blockA();
    for (int s = 0; s < 3; ++s) {
        EXPECT_NEAR(st[6 * s + 2], kE * I * phi * (12 * 0.5 * s - 6) / bar.L, 1e-6 * std::fabs(V)) << s;
        EXPECT_NEAR(st[6 * s + 4], V, 1e-6 * std::fabs(V)) << s;
        EXPECT_NEAR(st[6 * s + 5], 0.0, 1e-6 * std::fabs(V)) << s;
    }
}

TEST(FibreBeam, ForcesAndStiffnessToGlobalAxesWithOffsets) {
    // Axes turned 90 degrees about z: local x is global y.
    const double T[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const int flags[2] = {1, 0};
    const double e1[3] = {0.0, 0.0, 0.5}, e2[3] = {};
    std::array<double, 12> F{};
    F[0] = 10.0; // axial force at end 1
    int e = 0;
    TBEF3D(flags, 0, kLpu, e1, e2, T, F.data(), e);
    // Global force (0, 10, 0); moment e x F = (0, 0, 0.5) x (0, 10, 0) = (-5, 0, 0).
    const double hand[12] = {0, 10, 0, -5, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(F[i], hand[i], 1e-14) << i + 1;
    std::array<double, 144> K{};
    K[0] = 1.0;
    const int none[2] = {0, 0};
    TBES3D(none, 0, kLpu, e1, e2, T, K.data(), e);
    for (int i = 0; i < 144; ++i) EXPECT_NEAR(K[i], i == 13 ? 1.0 : 0.0, 1e-14) << i;
}

} // namespace
} // namespace zerin
