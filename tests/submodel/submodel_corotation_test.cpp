// Co-rotated frame of a beam's shell sub-model: the rigid-body part of the end increments, the
// chord frame after a twist, the shortest chord, the frame transformation of node vectors and the
// beam frame against the co-rotated beam's own frame routine.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "elements/fibre/corotated_beam.hpp"
#include "submodel/submodel_analysis.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;
using V6 = std::array<double, 6>;

struct CoTranCase {
    const char* name;
    V6 d1, d2;
    V6 u1, u2; // expected totals after the call (started from zero)
};

TEST(SubmodelCoTran, RigidMotionLeavesNoDeformation) {
    const double L = 10.0, th = 1e-3, phi = 0.2;
    const CoTranCase cases[] = {
        {"equal translations", {0.3, -0.2, 0.1, 0, 0, 0}, {0.3, -0.2, 0.1, 0, 0, 0}, {}, {}},
        // rotation about end 1 and local z: end 2 moves to (L cos th, L sin th, 0)
        {"rotation about end 1",
         {0, 0, 0, 0, 0, th},
         {L * (std::cos(th) - 1.0), L * std::sin(th), 0, 0, 0, th},
         {},
         {}},
        // end 2 turned about y and pushed 1e-2 across the beam: the chord grows to
        // hypot(L + 2e-3, L th), its change the axial value
        {"rotation about y with stretch",
         {0, 0, 0, 0, th, 0},
         {2e-3, 0, -L * th, 0, th, 0},
         {},
         {std::hypot(L + 2e-3, L * th) - L, 0, 0, 0, 0, 0}},
        {"equal twist", {0, 0, 0, phi, 0, 0}, {0, 0, 0, phi, 0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        V6 d1 = c.d1, d2 = c.d2, u1 = c.d1, u2 = c.d2;
        int e = 0;
        VRK_CoTran(d1.data(), d2.data(), u1.data(), u2.data(), L, Listing::LPU, e);
        EXPECT_EQ(e, 0) << c.name;
        // the chord's turn is taken off to first order (e2 / L = sin th): th - sin th, 1.7e-10 here,
        // may stay in the rotations; the length of the chord is exact
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(u1[k], c.u1[k], k < 3 ? 1e-15 : 1e-9) << c.name << " U1 " << k + 1;
            EXPECT_NEAR(u2[k], c.u2[k], k < 3 ? 1e-15 : 1e-9) << c.name << " U2 " << k + 1;
        }
        for (int k = 0; k < 3; ++k) EXPECT_EQ(d1[k], 0.0) << c.name;
    }
}

TEST(SubmodelCoTran, DeformationalRotationsAndAxialValueKept) {
    // end 2 turns 0.01 about local z on top of a rigid rotation about end 1: only the 0.01 stays
    const double L = 2.0, th = 1e-3;
    V6 d1{0, 0, 0, 0, 0, th}, d2{5e-4, L * th, 0, 0, 0, th + 0.01};
    V6 u1 = d1, u2 = d2;
    int e = 0;
    VRK_CoTran(d1.data(), d2.data(), u1.data(), u2.data(), L, Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_NEAR(u2[0], std::hypot(L + 5e-4, L * th) - L, 1e-15); // the change of the chord's length
    EXPECT_EQ(u2[1], 0.0);
    EXPECT_EQ(u2[2], 0.0);
    EXPECT_NEAR(u2[5], 0.01, 1e-9); // frame turned by about 1e-3 about z: z-rotation unchanged
    EXPECT_NEAR(u1[5], 0.0, 1e-15);
}

TEST(SubmodelCoTran, TwistTurnsTheFrameAboutTheChord) {
    // R of the equal twist: the totals (0, 1, 0) and (0, 0, 1) become (0, cos, -sin), (0, sin, cos)
    const double phi = 0.3;
    V6 d1{0, 0, 0, phi, 0, 0}, d2 = d1;
    V6 u1{0, 1, 0, phi, 0, 1}, u2{0, 0, 0, phi, 0, 0};
    int e = 0;
    VRK_CoTran(d1.data(), d2.data(), u1.data(), u2.data(), 1.0, Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_NEAR(u1[1], std::cos(phi), 1e-15);
    EXPECT_NEAR(u1[2], -std::sin(phi), 1e-15);
    EXPECT_NEAR(u1[4], std::sin(phi), 1e-15);
    EXPECT_NEAR(u1[5], std::cos(phi), 1e-15);
    EXPECT_NEAR(u1[3], 0.0, 1e-15);
    EXPECT_NEAR(u2[3], 0.0, 1e-15);
}

TEST(SubmodelCoTran, ShortestChordAndDegenerateFrame) {
    const double lmin = 1.000000013351432e-10;
    for (double L : {lmin, std::nextafter(lmin, 0.0)}) {
        Listing lis;
        V6 d1{}, d2{}, u1{}, u2{};
        int e = 0;
        VRK_CoTran(d1.data(), d2.data(), u1.data(), u2.data(), L, Listing::LPU, e);
        EXPECT_EQ(e, L == lmin ? 0 : -1);
        EXPECT_EQ(lis.has("  *** ERROR IN VRK_CoTran ***"), L != lmin);
    }
    // end 2 pulled back onto end 1: no chord axis to normalise
    Listing lis;
    V6 d1{}, d2{-1, 0, 0, 0, 0, 0}, u1{}, u2 = d2;
    int e = 0;
    VRK_CoTran(d1.data(), d2.data(), u1.data(), u2.data(), 1.0, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(lis.has("  *** ERROR IN VRK_CoTran ***"));
}

TEST(SubmodelCoTran, TransformsAndZeroUpdate) {
    // VRK_Trans1: each 3-vector of two groups of six turned by T and back
    const double c = std::cos(0.4), s = std::sin(0.4);
    const double T[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
    std::vector<double> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, w = v;
    int e = 0;
    VRK_Trans1(w.data(), T, 6, 2, 1, Listing::LPU, e);
    EXPECT_NEAR(w[0], c * 1 + s * 2, 1e-15);
    EXPECT_NEAR(w[1], -s * 1 + c * 2, 1e-15);
    EXPECT_NEAR(w[9], c * 10 + s * 11, 1e-14);
    VRK_Trans1(w.data(), T, 6, 2, 2, Listing::LPU, e);
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(w[k], v[k], 1e-14);
    EXPECT_EQ(e, 0);
    // a zero update keeps USUP = USUPPR and gives DUSUP = 0
    std::vector<double> du(12, 0.0), pr{0, 0, 0, 1e-3, -2e-3, 3e-3, 4e-4, 0, 0, 5e-3, 6e-3, -7e-3};
    std::vector<double> usup(12), dusup(12, 9.0), before = pr;
    VRK_Trans2(du.data(), T, pr.data(), usup.data(), dusup.data(), 10.0, 2, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    for (int k = 0; k < 12; ++k) {
        EXPECT_NEAR(usup[k], before[k], 1e-18) << k;
        EXPECT_EQ(pr[k], usup[k]);
        EXPECT_NEAR(dusup[k], 0.0, 1e-18);
    }
    // a rigid translation in global axes: still no deformational increment
    std::vector<double> dt{1, 2, 3, 0, 0, 0, 1, 2, 3, 0, 0, 0};
    VRK_Trans2(dt.data(), T, pr.data(), usup.data(), dusup.data(), 10.0, 2, Listing::LPU, e);
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(dusup[k], 0.0, 1e-15) << k;
    // coinciding support points
    Listing lis;
    VRK_Trans2(du.data(), T, pr.data(), usup.data(), dusup.data(), 0.0, 2, Listing::LPU, e);
    EXPECT_LT(e, 0);
    EXPECT_TRUE(lis.has("  *** ERROR IN VRK_Trans2 ***"));
}

TEST(SubmodelCoTran, NewFrameIsTheCorotatedBeamFrame) {
    const double t0[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0}; // axis along global x
    const double x1[3] = {0, 0, 0}, x2[3] = {10, 0, 0};
    double r1[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, r2[9];
    const double a = 0.05;
    const double rz[9] = {std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1};
    std::copy(rz, rz + 9, r2);
    const double u1[6] = {0.01, 0, 0, 0, 0, 0}, u2[6] = {0.02, 0.3, -0.1, 0, 0, a};
    double T[9], ref[9], ecc1[3], ecc2[3], eld[7];
    int iecc[2] = {0, 0}, e = 0, f = 0;
    VRK_NewFrame(t0, x1, x2, r1, r2, u1, u2, T, Listing::LPU, e);
    const double none[3] = {};
    BECO3D(0, Listing::LPU, 10.0, none, none, t0, r1, r2, x1, x2, u1, u2, iecc, ecc1, ecc2, eld, ref, f);
    EXPECT_EQ(e, 0);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(T[k], ref[k], 1e-15) << k;
    Listing lis;
    const double still[6] = {};
    VRK_NewFrame(t0, x1, x1, r1, r1, still, still, T, Listing::LPU, e);
    EXPECT_LT(e, 0);
    EXPECT_TRUE(lis.has("  *** ERROR IN VRK_Trans1 ***"));
}

} // namespace
} // namespace zerin
