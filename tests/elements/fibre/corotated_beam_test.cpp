// Co-rotated fibre beam against closed forms: the elastic beam stiffness integrated over the section
// points, rigid-body motions without strain, the relative end rotations, the tension-only bar, the
// shear estimate from a linear moment, and the transformation to global axes with offsets.
#include "elements/fibre/corotated_beam.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "elements/fibre/section_points.hpp"
#include "fibre_fixture.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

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
    BECO3D(0, testing::Listing::LPU, r.w(14), r.at(23), r.at(26), r.at(29), bar.tnrot.data(),
           bar.tnrot.data() + 9, r.at(17), r.at(20), bar.u.data(), bar.u.data() + 6, iecc, e1, e2, D, TN, e);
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
        Beam11(bar.element(10), K.data(), S.data(), bar.h.data(), F.data(), 0, global, testing::Listing::LPU,
               e);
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
        Beam12(bar.element(10), bar.h.data(), F.data(), g, 1, testing::Listing::LPU, e);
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
        LNOROT(0, testing::Listing::LPU, I3, I3, bar.tnrot.data(), rot, e);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(rot[k], k == c.axis ? c.angle : 0.0, 1e-14) << c.axis;
    }
    // A half turn whose cosine rounds just below -1 still has a finite angle.
    const double T[9] = {1, 0, 0, 0, -1 - 4e-16, 0, 0, 0, -1 - 4e-16};
    double rot[3];
    int e = 0;
    LNOROT(0, testing::Listing::LPU, I3, I3, T, rot, e);
    for (double v : rot) EXPECT_TRUE(std::isfinite(v));
}

TEST(FibreBeam, AFrameThatCannotBeFormedIsAnError) {
    // Both nodes turned so that their local z lies along the element's chord.
    testing::Listing out(testing::Listing::LPU);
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

// The fixture's elastic element taking its length to first order in a step without iterations whose
// end increments are DUL.
FibreElement first_order(testing::FibreBar& bar, const std::array<double, 12>& DUL) {
    FibreElement E = bar.element(10);
    E.KEEPS_STRETCH = true;
    E.STEP_DUL = DUL;
    E.HAS_STEP_DUL = true;
    return E;
}

// A step without iterations moves end 2 along its tangent, by (dx, dy, 0) in the axes of the step's
// start: the chord turns by atan(dy / (L + dx)) and is lengthened by its second-order term,
// s = sqrt((L + dx)^2 + dy^2) - (L + dx) by hand. Taking its length to first order, the element keeps
// s out: its axial force is E A dx / L, the force of the step's axial increment alone, at the
// step's update and, once the step is accepted, at the stiffness and the iterations of the next
// steps; a beam that never kept a stretch out (a run with iterations) carries E A (dx + s) / L.
TEST(FibreBeam, FirstOrderLengthKeepsTheChordStretchOfAStepOut) {
    const auto pts = tube_points();
    double A = 0;
    for (int k = 0; k < 8; ++k) A += pts[3 * k + 2];
    struct Case {
        double dx, dy;
    };
    for (const Case c : {Case{0.0, 0.1}, Case{0.0, -0.4}, Case{1e-4, 0.2}, Case{-2e-4, 0.0}}) {
        SCOPED_TRACE(c.dy);
        testing::FibreBar bar(3, pts, 2, 1e-3);
        bar.u[6] = c.dx, bar.u[7] = c.dy;
        std::array<double, 12> dul{};
        dul[6] = c.dx, dul[7] = c.dy;
        const double s = std::hypot(bar.L + c.dx, c.dy) - (bar.L + c.dx);
        const double hand = kE * A * c.dx / bar.L, stretched = kE * A * (c.dx + s) / bar.L;
        const auto r = bar.rec();
        const FibreBeamNodes nodes{bar.tnrot.data(), bar.tnrot.data() + 9, bar.u.data(), bar.u.data() + 6};
        EXPECT_NEAR(step_chord_stretch(member_of(r), nodes, dul.data()), s, 1e-15);
        std::array<double, 12> F{};
        int g = 0, e = 0;
        // (the axial force at end 2 is positive in tension)
        Beam12(bar.element(10), bar.h.data(), F.data(), g, 0, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], stretched, 1e-6 * std::fabs(stretched) + 1e-3);
        FibreElement E = first_order(bar, dul);
        Beam12(E, bar.h.data(), F.data(), g, 0, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], hand, 1e-6 * std::fabs(stretched) + 1e-3);
        keep_chord_stretch(E, bar.h.data());
        EXPECT_NEAR(r.w(kChordStretchWord), s, 1e-15);
        std::array<double, 144> K{};
        std::array<double, 12> S{};
        Beam11(E, K.data(), S.data(), bar.h.data(), F.data(), 0, g, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], hand, 1e-6 * std::fabs(stretched) + 1e-3);
        // steps iterated from here on keep out what the steps before left out
        E.HAS_STEP_DUL = false;
        Beam12(E, bar.h.data(), F.data(), g, 1, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], hand, 1e-6 * std::fabs(stretched) + 1e-3);
    }
}

// A run without iterations leaves its chords longer than their first-order length by the stretch s
// they keep out of their elongation. An end translation d across such a chord turns it by
// psi = atan(d / (L + s)), not d / L: the element is bent against its unturned ends by
// phi1 = phi2 = -psi, its end moments are -6 EI psi / L (curvature per unit of its length L) and its
// end shears 12 EI psi / (L (L + s)) (the moments' sum over the chord they act along), and its
// stiffness across, the slope of that shear, 12 EI / (L (L + s)^2) by hand. A tangent of d / L
// (12 EI / L^3) puts each step's chord turn short by s/L of it, a share that grows with every step.
TEST(FibreBeam, EndTranslationsTurnTheChordTheKeptStretchLengthens) {
    const auto pts = tube_points();
    double I = 0;
    for (int k = 0; k < 8; ++k) I += pts[3 * k] * pts[3 * k] * pts[3 * k + 2];
    const double EI = kE * I;
    for (const double s : {0.0, 0.1, 0.3}) {
        SCOPED_TRACE(s);
        testing::FibreBar bar(-3, pts, 2, 1e-3); // Lobatto stations: both ends and the middle
        const double L = bar.L, Lt = L + s, d = 1e-4;
        bar.rec().w(kChordStretchWord) = s;
        bar.u[6] = s; // the chord as long as the first-order length and the kept stretch
        FibreElement E = bar.element(10);
        E.KEEPS_STRETCH = true;
        std::array<double, 144> K{};
        std::array<double, 12> F{}, S{};
        int g = 0, e = 0;
        Beam11(E, K.data(), S.data(), bar.h.data(), F.data(), 1, g, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        const double k77 = 12 * EI / (L * Lt * Lt);
        EXPECT_NEAR(K[7 + 12 * 7], k77, 1e-9 * k77);
        EXPECT_NEAR(K[1 + 12 * 7], -k77, 1e-9 * k77);
        EXPECT_NEAR(K[5 + 12 * 7], -6 * EI / (L * Lt), 1e-9 * k77);
        bar.u[7] = d;
        Beam12(E, bar.h.data(), F.data(), g, 1, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        const double psi = std::atan(d / Lt), V = 12 * EI * psi / (L * Lt);
        EXPECT_NEAR(F[7], V, 1e-6 * V);
        EXPECT_NEAR(F[1], -V, 1e-6 * V);
        EXPECT_NEAR(F[5], -6 * EI * psi / L, 1e-6 * V * L);
        EXPECT_NEAR(F[11], -6 * EI * psi / L, 1e-6 * V * L);
        // the tangent is the slope of the forces
        EXPECT_NEAR(F[7] / d, K[7 + 12 * 7], 1e-6 * k77);
        // the shear at every station is the moments' slope along the chord
        const double* st = bar.rec().blockA();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::fabs(st[6 * k + 4]), V, 1e-6 * V) << k;
    }
}

// The tension-only bar takes its length to first order as the fibre beam does: a step without
// iterations that moves end 2 by (dx, dy, 0) in the axes of its start stretches the chord by
// s = sqrt((L + dx)^2 + dy^2) - (L + dx) by hand, and the bar's force is E A dx / L, tension only,
// at the update, at the stiffness of the next step once the step is accepted, and in iterations
// from there on. A bar shortened along its old chord stays slack however far the step turns it,
// where the stretch made it pull (E A (dx + s) / L).
TEST(FibreBeam, TensionOnlyBarTakingItsLengthToFirstOrderKeepsAStepsChordStretchOut) {
    const double A = 0.01, L = 2.0;
    struct Case {
        double dx, dy;
    };
    for (const Case c : {Case{1e-3, 0.2}, Case{0.0, 0.3}, Case{-1e-3, 0.3}, Case{2e-3, -0.1}}) {
        SCOPED_TRACE(::testing::Message() << c.dx << " " << c.dy);
        testing::FibreBar bar(3, {0.0, 0.0, A}, 2, 0.0, L);
        bar.u[6] = c.dx, bar.u[7] = c.dy;
        std::array<double, 12> dul{};
        dul[6] = c.dx, dul[7] = c.dy;
        const double s = std::hypot(L + c.dx, c.dy) - (L + c.dx);
        const double hand = std::max(kE * A * c.dx / L, 0.0), stretched = kE * A * (c.dx + s) / L;
        const double tol = 1e-9 * stretched;
        const auto r = bar.rec();
        std::array<double, 12> F{};
        int ev = 0, e = 0;
        Beam32(bar.element(10), bar.h.data(), F.data(), ev, 0, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], stretched, tol);
        FibreElement E = first_order(bar, dul);
        Beam32(E, bar.h.data(), F.data(), ev, 0, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], hand, tol);
        EXPECT_NEAR(r.forces()[6], hand, tol);
        keep_chord_stretch(E, bar.h.data());
        EXPECT_NEAR(r.w(kChordStretchWord), s, 1e-15);
        std::array<double, 144> K{};
        std::array<double, 12> S{};
        Beam31(E, K.data(), S.data(), bar.h.data(), F.data(), 0, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], hand, tol);
        // (a bar turned without a stretch along its old chord carries nothing, taut or slack as the
        // round-off of its length has it)
        if (c.dx < 0.0) {
            for (double k : K) EXPECT_EQ(k, 0.0);
        } else if (c.dx > 0.0) {
            EXPECT_NEAR(K[0], kE * A / L, 1e-6 * kE * A / L);
        }
        E.HAS_STEP_DUL = false;
        Beam32(E, bar.h.data(), F.data(), ev, 1, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], hand, tol);
    }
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
        Beam31(bar.element(10), K.data(), S.data(), bar.h.data(), F.data(), 0, testing::Listing::LPU, e);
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
        Beam32(bar.element(10), bar.h.data(), F.data(), ev, 1, testing::Listing::LPU, e);
        EXPECT_EQ(ev, 0);
        EXPECT_NEAR(bar.rec().forces()[6], c.carries ? N : 0.0, 1e-6 * std::fabs(N));
    }
}

TEST(FibreBeam, TensionOnlyBarAtItsCapacityGivesNoAxialTangent) {
    // A bar of the default hardening of a steel: its first back stress saturates at C1 = 0.097 fy
    // within a plastic strain of about 1/gamma1 = 2E-10, so the bar carries at most 1.097 fy A. Once its
    // converged state holds that force, stretched further it carries no more, and its tangent along
    // its axis is none; below it the tangent is the material's.
    const double A = 0.01, L = 2.0, fy = 3.55e8;
    const float k[8] = {14.545f, 0.097f, 3.64e-8f, 1.15e-7f, 9.09e-8f, 5.61e-7f, 1.52e-9f, 1.52e-7f};
    struct Case {
        const char* what;
        double strain; // of the converged state, then of the stiffness
        bool at_capacity;
    };
    for (const Case c : {Case{"elastic, half the yield strain", 0.5 * fy / kE, false},
                         Case{"stretched to 5 times the yield strain", 5.0 * fy / kE, true},
                         Case{"stretched to 1 %", 0.01, true}}) {
        SCOPED_TRACE(c.what);
        testing::FibreBar bar(3, {0.0, 0.0, A}, 20, 0.0, L);
        for (int i = 0; i < 8; ++i) bar.pmat[6 + i] = fy * static_cast<double>(k[i]);
        auto r = bar.rec();
        bar.u[6] = c.strain * L;
        std::array<double, 12> F{}, S{};
        int ev = 0, e = 0;
        Beam32(bar.element(1), bar.h.data(), F.data(), ev, 1, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        std::copy(r.blockA(), r.forces(), r.blockB()); // the step is accepted
        const double N = c.at_capacity ? 1.097 * fy * A : kE * A * c.strain;
        EXPECT_NEAR(F[6], N, 1e-4 * N);
        std::array<double, 144> K{};
        Beam31(bar.element(1), K.data(), S.data(), bar.h.data(), F.data(), 0, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], N, 1e-4 * N);
        if (c.at_capacity) {
            for (int i = 0; i < 12; ++i)
                for (int j : {0, 6}) {
                    EXPECT_EQ(K[i + 12 * j], 0.0) << i + 1 << ", " << j + 1;
                    EXPECT_EQ(K[j + 12 * i], 0.0) << j + 1 << ", " << i + 1;
                }
        } else {
            EXPECT_NEAR(K[0], kE * A / L, 1e-9 * kE * A / L);
        }
    }
}

TEST(FibreBeam, SectionPointsAtTheirCapacityGiveNoTangent) {
    // The tube's eight points, the default hardening of a steel (the first back stress saturates at
    // C1 = 0.097 fy within a plastic strain of about 2E-10, the other terms stay at their converged
    // values in the return): a point strained beyond its yield strain carries 1.097 fy, and no more
    // however far it is strained, so its tangent is E H/(E + H) with H = 0 at saturation, none. Bent
    // by a curvature that strains the points at |y| = 0.17 m to 5 and 20 times the yield strain, all
    // but the two on the neutral axis hold that capacity: the section's axial tangent is E A/4 by hand
    // and its bending tangent about z none (the two elastic points lie at y = 0). Stretched to 5
    // times the yield strain, every point holds it: no axial tangent, and about z only the geometric
    // stiffness of the axial force N = 1.097 fy A, 2 N L/15 at an end rotation. Before, the returns
    // left the first back stress up to a Pa short of its saturation, which its slope of 5.2E9 turned
    // into a tangent of up to 2 % of E, as the return's path had it: stretched to 5 times the yield
    // strain the axial tangent was 1.45 % of E A; bent to 5 times, 0.2610 E A and the bending tangent
    // 1.46 % of the elastic one; bent to 20 times, 0.2534 E A.
    const double fy = 3.55e8, ey = fy / kE;
    const float k[8] = {14.545f, 0.097f, 3.64e-8f, 1.15e-7f, 9.09e-8f, 5.61e-7f, 1.52e-9f, 1.52e-7f};
    const auto pts = tube_points();
    double A = 0;
    for (int p = 0; p < 8; ++p) A += pts[3 * p + 2];
    const double ymid = pts[3 * 1]; // 0.24 cos 45 degrees
    struct Case {
        const char* what;
        double stretch, bend; // the strain along the axis, and at |y| = ymid from the curvature
        double axial;         // the axial tangent by hand, a share of E A
        double elastic;       // the share of the elastic bending tangent about z
        double N;             // the axial force
    };
    const double Ncap = 1.097 * fy * A;
    for (const Case c :
         {Case{"elastic, stretched to half the yield strain", 0.5 * ey, 0.0, 1.0, 1.0, 0.5 * fy * A},
          Case{"stretched to 5 times the yield strain", 5.0 * ey, 0.0, 0.0, 0.0, Ncap},
          Case{"bent to 5 times the yield strain", 0.0, 5.0 * ey, 0.25, 0.0, 0.0},
          Case{"bent to 20 times the yield strain", 0.0, 20.0 * ey, 0.25, 0.0, 0.0}}) {
        SCOPED_TRACE(c.what);
        testing::FibreBar bar(3, pts, 20, 1e-3);
        for (int i = 0; i < 8; ++i) bar.pmat[6 + i] = fy * static_cast<double>(k[i]);
        std::array<double, 144> K0{}, K{};
        std::array<double, 12> F{}, S{};
        int g = 0, e = 0;
        Beam11(bar.element(1), K0.data(), S.data(), bar.h.data(), F.data(), 0, g, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        // the end rotations -phi and phi about z bend the element to the curvature 2 phi / L
        bar.u[6] = c.stretch * bar.L;
        bar.turn(1, 2, -c.bend / ymid * bar.L / 2);
        bar.turn(2, 2, c.bend / ymid * bar.L / 2);
        auto r = bar.rec();
        Beam12(bar.element(1), bar.h.data(), F.data(), g, 1, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        std::copy(r.blockA(), r.forces(), r.blockB()); // the step is accepted
        Beam11(bar.element(1), K.data(), S.data(), bar.h.data(), F.data(), 0, g, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(F[6], c.N, 1e-4 * Ncap);
        EXPECT_NEAR(K[0], c.axial * K0[0], 1e-9 * K0[0]);
        const int zz = 5 + 12 * 5; // the end-1 rotation about z
        EXPECT_NEAR(K[zz], c.elastic * K0[zz] + 2.0 * c.N * bar.L / 15.0, 1e-9 * K0[zz]);
    }
}

TEST(FibreBeam, ShearFromALinearMomentIsTheSameAtEveryStation) {
    // Both ends turned by phi about z: the moment is linear, Mz = EI phi (12 xi - 6)/L, and the shear
    // -12 EI phi / L^2 everywhere, whichever rule places the stations.
    const auto pts = tube_points();
    double I = 0;
    for (int k = 0; k < 8; ++k) I += pts[3 * k] * pts[3 * k] * pts[3 * k + 2];
    for (int nis : {-3, -4, 3, 4}) {
        SCOPED_TRACE(nis);
        testing::FibreBar bar(nis, pts, 2, 1e-3);
        const double phi = 1e-4;
        bar.turn(1, 2, phi);
        bar.turn(2, 2, phi);
        std::array<double, 12> F{};
        int g = 0, e = 0;
        Beam12(bar.element(10), bar.h.data(), F.data(), g, 1, testing::Listing::LPU, e);
        ASSERT_EQ(e, 0);
        const double V = -12 * kE * I * phi / (bar.L * bar.L);
        const double* st = bar.rec().blockA();
        const double* stations = bar.rec().stations();
        for (int s = 0; s < std::abs(nis); ++s) {
            const double xi = stations[2 * s];
            EXPECT_NEAR(st[6 * s + 2], kE * I * phi * (12 * xi - 6) / bar.L, 1e-6 * std::fabs(V)) << s;
            EXPECT_NEAR(st[6 * s + 4], V, 1e-6 * std::fabs(V)) << s;
            EXPECT_NEAR(st[6 * s + 5], 0.0, 1e-6 * std::fabs(V)) << s;
        }
    }
}

TEST(FibreBeam, ShearFromAParabolicMomentIsItsSlopeAtEachStation) {
    // M = a X^2 along a member of length L (a uniform load's moment): the difference of two stations'
    // moments over their distance is the slope -dM/dX at their middle exactly, so a line through two
    // middles gives the shear -2 a X at every station of either rule.
    const double L = 4.0, a = 250.0;
    for (int nis : {-3, -4, 3, 4}) {
        SCOPED_TRACE(nis);
        int n = nis, err = 0;
        std::vector<double> table(22 * kMaxStations);
        BINPOL(0, testing::Listing::LPU, n, table.data(), err);
        ASSERT_EQ(err, 0);
        double X[kMaxStations], M[kMaxStations], V[kMaxStations];
        for (int s = 0; s < n; ++s) {
            X[s] = table[2 * s];
            M[s] = a * (X[s] * L) * (X[s] * L);
        }
        ASSERT_TRUE(station_shears(nis, X, M, L, V));
        // the Lobatto rules' constants hold seven digits
        for (int s = 0; s < n; ++s) EXPECT_NEAR(V[s], -2.0 * a * X[s] * L, 1e-6 * 2.0 * a * L) << s;
    }
    double X[5] = {0.05, 0.25, 0.5, 0.75, 0.95}, M[5] = {}, V[5] = {};
    EXPECT_FALSE(station_shears(5, X, M, L, V)); // five stations carry no shear estimate
}

TEST(FibreBeam, ForcesAndStiffnessToGlobalAxesWithOffsets) {
    // Axes turned 90 degrees about z: local x is global y.
    const double T[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const int flags[2] = {1, 0};
    const double e1[3] = {0.0, 0.0, 0.5}, e2[3] = {};
    std::array<double, 12> F{};
    F[0] = 10.0; // axial force at end 1
    int e = 0;
    TBEF3D(flags, 0, testing::Listing::LPU, e1, e2, T, F.data(), e);
    // Global force (0, 10, 0); moment e x F = (0, 0, 0.5) x (0, 10, 0) = (-5, 0, 0).
    const double hand[12] = {0, 10, 0, -5, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(F[i], hand[i], 1e-14) << i + 1;
    std::array<double, 144> K{};
    K[0] = 1.0;
    const int none[2] = {0, 0};
    TBES3D(none, 0, testing::Listing::LPU, e1, e2, T, K.data(), e);
    for (int i = 0; i < 144; ++i) EXPECT_NEAR(K[i], i == 13 ? 1.0 : 0.0, 1e-14) << i;
}

// Newton iterations on a cantilever of NE fibre beams along x (node 1 clamped) under an end moment M
// about z in NSTEP equal steps, with the element forces and stiffness in global axes and the nodal
// rotations turned by each increment; the free end's position and rotation come back.
struct Cantilever {
    int NE;
    double L;
    std::vector<double> pts;
    std::vector<testing::FibreBar> bars;
    std::vector<double> u, tnrot, rot;

    Cantilever(int N, double LEN, std::vector<double> P) : NE(N), L(LEN), pts(std::move(P)) {
        for (int e = 0; e < NE; ++e) {
            bars.emplace_back(3, pts, 2, 1e-3, L / NE);
            auto r = bars.back().rec();
            r.w(17) = e * L / NE;
            r.w(20) = (e + 1) * L / NE;
        }
        u.assign(6 * (NE + 1), 0.0);
        rot.assign(NE + 1, 0.0);
        tnrot.assign(9 * (NE + 1), 0.0);
        for (int n = 0; n <= NE; ++n)
            for (int i = 0; i < 3; ++i) tnrot[9 * n + 4 * i] = 1.0;
    }
    // Internal forces R and tangent K (free dofs only, 6 NE) at the current state.
    void assemble(std::vector<double>& R, std::vector<double>& K) {
        const int n = 6 * NE;
        R.assign(n, 0.0);
        K.assign(static_cast<std::size_t>(n) * n, 0.0);
        for (int e = 0; e < NE; ++e) {
            auto& b = bars[e];
            auto r = b.rec();
            std::array<double, 144> k{};
            std::array<double, 12> f{};
            int err = 0;
            const double tem[4] = {};
            const FibreBeamMember m = member_of(r);
            const FibreBeamNodes nodes{.TNOD1 = tnrot.data() + 9 * e,
                                       .TNOD2 = tnrot.data() + 9 * (e + 1),
                                       .UT1 = u.data() + 6 * e,
                                       .UT2 = u.data() + 6 * (e + 1)};
            BEAM3D(0, testing::Listing::LPU, 1, 1, b.element(10).MAT, m, nodes, tem, r.blockA(), r.ncomp(),
                   k.data(), f.data(), 1, 1, r.blockB(), err);
            ASSERT_EQ(err, 0);
            for (int i = 0; i < 12; ++i) {
                const int gi = 6 * e + i - 6; // dof of node 1 (clamped) below 0
                if (gi < 0) continue;
                R[gi] += f[i];
                for (int j = 0; j < 12; ++j) {
                    const int gj = 6 * e + j - 6;
                    if (gj >= 0) K[gi + static_cast<std::size_t>(n) * gj] += k[i + 12 * j];
                }
            }
        }
    }
    // Solves K x = b in place (Gauss elimination with partial pivoting).
    static void solve(std::vector<double> K, std::vector<double>& b) {
        const int n = static_cast<int>(b.size());
        auto a = [&](int i, int j) -> double& { return K[i + static_cast<std::size_t>(n) * j]; };
        for (int c = 0; c < n; ++c) {
            int p = c;
            for (int i = c + 1; i < n; ++i)
                if (std::fabs(a(i, c)) > std::fabs(a(p, c))) p = i;
            for (int j = 0; j < n; ++j) std::swap(a(c, j), a(p, j));
            std::swap(b[c], b[p]);
            for (int i = c + 1; i < n; ++i) {
                const double m = a(i, c) / a(c, c);
                for (int j = c; j < n; ++j) a(i, j) -= m * a(c, j);
                b[i] -= m * b[c];
            }
        }
        for (int i = n - 1; i >= 0; --i) {
            for (int j = i + 1; j < n; ++j) b[i] -= a(i, j) * b[j];
            b[i] /= a(i, i);
        }
    }
    // Applies the end moment M in NSTEP steps; false when a step does not converge.
    bool run(double M, int NSTEP) {
        const int n = 6 * NE;
        std::vector<double> R, K;
        for (int s = 1; s <= NSTEP; ++s) {
            std::vector<double> P(n, 0.0);
            P[n - 1] = M * s / NSTEP;
            bool converged = false;
            for (int it = 0; it < 60 && !converged; ++it) {
                assemble(R, K);
                std::vector<double> d(n);
                double norm = 0.0;
                for (int i = 0; i < n; ++i) d[i] = P[i] - R[i], norm = std::max(norm, std::fabs(d[i]));
                if (norm < 1e-6 * std::fabs(M)) {
                    converged = true;
                    break;
                }
                solve(K, d);
                for (int node = 1; node <= NE; ++node) {
                    const double* du = d.data() + 6 * (node - 1);
                    for (int i = 0; i < 3; ++i) u[6 * node + i] += du[i];
                    // Turn the node's axes by the rotation increment (global vector): T := T R'(dtheta).
                    const double th = std::sqrt(du[3] * du[3] + du[4] * du[4] + du[5] * du[5]);
                    rot[node] += du[5];
                    if (th < 1e-300) continue;
                    const double k[3] = {du[3] / th, du[4] / th, du[5] / th};
                    const double c = std::cos(th), sn = std::sin(th), v = 1 - c;
                    double Rt[9]; // transpose of the rotation matrix, by columns
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) {
                            double rij = v * k[i] * k[j] + (i == j ? c : 0.0);
                            if (i != j) {
                                const int m = 3 - i - j;
                                const double sgn = ((j - i + 3) % 3 == 1) ? -1.0 : 1.0;
                                rij += sgn * sn * k[m];
                            }
                            Rt[j + 3 * i] = rij;
                        }
                    double* T = tnrot.data() + 9 * node;
                    double W[9] = {};
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j)
                            for (int m = 0; m < 3; ++m) W[i + 3 * j] += T[i + 3 * m] * Rt[m + 3 * j];
                    std::copy(W, W + 9, T);
                }
            }
            if (!converged) return false;
        }
        return true;
    }
};

TEST(FibreBeam, EndMomentBendsACantileverIntoAnArc) {
    // Ten 1 m tube beams of elastic material: M = 2.87016E7 N m gives kL = M L/(E A r^2/2) = 1.57352
    // with the points' I. Each element keeps its chord length (no axial force) and turns by kL/10, so
    // the free end sits at the sum of ten unit chords at angles (i - 1/2) kL/10; the arc of radius
    // L/kL is within 0.1 % of it.
    const auto pts = tube_points();
    double I = 0;
    for (int k = 0; k < 8; ++k) I += pts[3 * k] * pts[3 * k] * pts[3 * k + 2];
    const double L = 10.0, M = 2.87016e7, kL = M * L / (kE * I);
    EXPECT_NEAR(kL, 1.57352, 1e-5);
    Cantilever c(10, L, pts);
    ASSERT_TRUE(c.run(M, 10));
    double x = 0, y = 0;
    for (int i = 1; i <= 10; ++i) x += std::cos((i - 0.5) * kL / 10), y += std::sin((i - 0.5) * kL / 10);
    EXPECT_NEAR(L + c.u[60], x, 1e-4);
    EXPECT_NEAR(c.u[61], y, 1e-4);
    EXPECT_NEAR(c.rot[10], kL, 1e-6);
    // The arc: (R sin kL, R (1 - cos kL)) with R = L/kL = 6.35514: (6.35514, 6.37250).
    EXPECT_NEAR(L + c.u[60], 6.35514, 0.01);
    EXPECT_NEAR(c.u[61], 6.37250, 0.01);
}

TEST(FibreBeam, FullyPlasticMomentIsTheFibreSum) {
    // Steel without hardening bent to 20 times the yield curvature at the outer points: every point
    // off the neutral axis is at yield, so the moment is fy sum |y| a = fy A r (2 + 4 cos 45)/8
    // = 0.603553 fy A r, 5.2 % below fy Zp of the tube.
    const auto pts = tube_points();
    double A = 0;
    for (int k = 0; k < 8; ++k) A += pts[3 * k + 2];
    const double fy = 3.55e8, r = 0.24, Mp = 0.603553 * fy * A * r;
    testing::FibreBar bar(-3, pts, 20, 1e-3);
    const double phi = 10.0 * fy / kE * bar.L / r; // kappa = 2 phi / L = 20 eps_y / r
    bar.turn(1, 2, -phi);
    bar.turn(2, 2, phi);
    std::array<double, 12> F{};
    int g = 0, e = 0;
    Beam12(bar.element(1), bar.h.data(), F.data(), g, 1, testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    const double* st = bar.rec().blockA();
    for (int s = 0; s < 3; ++s) EXPECT_NEAR(std::fabs(st[6 * s + 2]), Mp, 1e-6 * Mp) << s;
    EXPECT_NEAR(Mp, 1.55087e6, 10.0); // 1.55087E6 N m for the 500 x 20 mm tube
    EXPECT_NEAR(Mp / (fy * (std::pow(0.5, 3) - std::pow(0.46, 3)) / 6), 0.9475, 1e-4);
}

} // namespace
} // namespace zerin
