// The force terms, submergence and buoyancy of a member point, the station fits of a line load, the
// contents level of an inclined tube and the base-shear sums, against hand calculations: Morison terms
// 0.5 rho D Cd |u| u and rho pi D^2/4 (Cm a - (Cm - 1) a_s), circle segments, Archimedes, the volume
// of a tilted cylinder integrated slice by slice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "loads/common/load_terms.hpp"
#include "loads/hydro/airy_kinematics.hpp"
#include "loads/hydro/beam_buoyancy.hpp"
#include "loads/hydro/member_force_terms.hpp"
#include "loads/hydro/member_point_loads.hpp"
#include "loads/hydro/tube_contents.hpp"
#include "loads/sea/load_types.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

// Element rotations (local = T global, by columns): a member along global z (local y = global x,
// local z = global y), a horizontal member along x, and a member along x inclined by DEG in the x-z
// plane.
constexpr double kAlongZ[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
constexpr double kAlongX[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
std::vector<double> inclined(double deg) {
    const double c = std::cos(deg * std::numbers::pi / 180.0), s = std::sin(deg * std::numbers::pi / 180.0);
    // local x = (c, 0, s), local y = (0, 1, 0), local z = (-s, 0, c); stored by columns of T
    return {c, 0, -s, 0, 1, 0, s, 0, c};
}

TEST(MemberForceTerms, MorisonTermsOfAVerticalPile) {
    // rho 1025, D 1, Cd 1, Cm 2: drag 0.5 rho D = 512.5, inertia rho pi/4 Cm = 1610.07, structure
    // acceleration -(Cm - 1) rho pi/4 = -805.03; all along global x (local y)
    struct Case {
        const char* what;
        double ua[6], vs[3], as[3], fx;
    } cases[] = {
        {"fluid velocity 1", {0, 1, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 512.5},
        {"fluid acceleration 1", {0, 0, 0, 0, 1, 0}, {0, 0, 0}, {0, 0, 0}, 1025 * std::numbers::pi / 4 * 2},
        {"structure moving with the fluid", {0, 1, 0, 0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.0},
        {"structure acceleration 1", {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {1, 0, 0}, -1025 * std::numbers::pi / 4},
        {"axial fluid velocity only", {5, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        double f[3] = {9, 9, 9};
        int ierr = 0;
        LOA_1003(0.0, c.ua, c.vs, c.as, 1.0, 1.0, 2.0, 1025.0, kAlongZ, f, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(f[0], c.fx, 0.01) << c.what;
        EXPECT_NEAR(f[1], 0.0, 1e-9) << c.what;
        EXPECT_NEAR(f[2], 0.0, 1e-9) << c.what;
    }
}

TEST(MemberForceTerms, SubmergenceAndSurfaceTerms) {
    const std::vector<double> t45 = inclined(45), t29 = inclined(29);
    // 45 degrees counts as vertical (f_alpha 0): the submerged height is the axis depth
    EXPECT_NEAR(RelSubmerg(-0.3, 1.0, t45.data()), 0.3, 1e-12);
    EXPECT_EQ(SubmFrac(-0.3, 1.0, t45.data()), 1.0);
    EXPECT_EQ(SubmFrac(0.3, 1.0, t45.data()), 0.0);
    // 29 degrees: f_alpha = cos 29 = 0.87462
    EXPECT_NEAR(RelSubmerg(0.0, 1.0, t29.data()), 0.87462 / 2, 1e-5);
    // a horizontal member with its axis on the surface is half submerged; D/2 above: dry; D/2 below:
    // fully wet
    EXPECT_NEAR(SubmFrac(0.0, 1.0, kAlongX), 0.5, 1e-12);
    EXPECT_LE(RelSubmerg(0.5, 1.0, kAlongX), 0.0);
    EXPECT_NEAR(RelSubmerg(-0.5, 1.0, kAlongX), 1.0, 1e-12);
    EXPECT_EQ(SubmFrac(-0.5, 1.0, kAlongX), 1.0);

    // vertical drag of a nearly horizontal member at s_f 0.05: C_s 3.5 on an upward velocity 1 gives
    // 0.5 rho D C_s = 1793.75 upwards, which replaces F(3); a downward one leaves F(3)
    const double up[6] = {0, 0, 1, 0, 0, 0}, down[6] = {0, 0, -1, 0, 0, 0}, zero[3] = {0, 0, 0};
    double f[3] = {7, 8, -100};
    int ierr = 0;
    PartSubDrag(0.05, up, zero, zero, 1.0, 1025.0, kAlongX, f, Listing::LPU, ierr);
    EXPECT_NEAR(f[2], 0.5 * 1025 * 3.5, 1e-6);
    EXPECT_EQ(f[0], 7.0);
    f[2] = -100;
    PartSubDrag(0.05, down, zero, zero, 1.0, 1025.0, kAlongX, f, Listing::LPU, ierr);
    EXPECT_EQ(f[2], -100.0);
    EXPECT_EQ(ierr, 0);

    // current 1 m/s across a vertical pile in the surface zone: w = rho pi/4 Cd D u^2, weight 0.5 at
    // h = D/4 and at 1.5 D, none from 2 D
    const double cur[3] = {1, 0, 0};
    const double w = 0.785398175 * 1025;
    for (const auto& [hh, b] :
         std::vector<std::pair<double, double>>{{0.25, 0.5}, {0.75, 1.0}, {1.5, 0.5}, {2.0, 0.0}}) {
        double g[3] = {0, 0, 0};
        LOA_1004(hh, cur, zero, 1.0, 1025.0, kAlongZ, g, 1.0, Listing::LPU, ierr);
        EXPECT_NEAR(g[2], -b * w, 1e-6) << "h " << hh;
    }
    EXPECT_NEAR(WetPerim(0.5, 1.0), 3.1415927 / 2, 1e-7);
    EXPECT_EQ(WetPerim(0.0, 1.0), 0.0);
    EXPECT_NEAR(WetPerim(1.0, 1.0), 3.1415927, 1e-7);
    std::vector<double> hyd(30, 0.0);
    hyd[16] = 2.0;
    EXPECT_EQ(FillDegree(0.0, hyd.data(), nullptr, 0), -1.0);
    hyd[16] = 3.0;
    hyd[24] = 0.4;
    EXPECT_EQ(FillDegree(0.0, hyd.data(), nullptr, 0), 0.4);
}

TEST(SpectralComponent, IsTheStretchedAiryWaveOfItsComponent) {
    // one component of amplitude 1, period 10 in 15 m (kd 0.86), where the surface passes still water
    // at the point: the finite-depth kinematics of the Airy record of the same a, T and phase
    std::vector<double> r{1.1, 1, 10, 0, 0.3, 0, 15, 0, 0};
    const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 1, 1, 0};
    int ierr = 0;
    LOAINI(r.data(), loaunt, 0, ierr);
    ASSERT_EQ(ierr, 0);
    const double w = 6.2831854 / 10, phase = r[4];
    for (double t : {(std::numbers::pi + phase) / w, (2 * std::numbers::pi + phase) / w})
        for (double z : {-1.0, -7.5, -14.9}) {
            const double sp[4] = {0, 0, z, 9.81};
            double va[3], aa[3], vs[3], as[3];
            LOA01B(t, r.data(), sp, kAlongX, va, aa, 0.0, 9.81, Listing::LPU, ierr);
            SpecCompKin(t, sp, 0.0, 15.0, 1.0, w, 0.0, phase, vs, as, 0.0, Listing::LPU, ierr);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(vs[i], va[i], 1e-6) << "velocity " << i << " at z " << z;
                EXPECT_NEAR(as[i], aa[i], 1e-6) << "acceleration " << i << " at z " << z;
            }
            EXPECT_GT(std::fabs(as[0]) + std::fabs(vs[2]), 0.05) << "a point that moves";
        }
    EXPECT_EQ(ierr, 0);
}

TEST(MemberBuoyancy, PointBuoyancyIsTheSubmergedArea) {
    const double rhog = 1025 * 9.81;
    double f[3];
    // horizontal member, axis on the surface: half the circle, 1025 9.81 pi/8 = 3948.69 N/m
    BuoyPtLoad(0.0, kAlongX, 1.0, 1025, 9.81, f);
    EXPECT_NEAR(f[2], 3948.69, 0.01);
    BuoyPtLoad(0.5, kAlongX, 1.0, 1025, 9.81, f);
    EXPECT_EQ(f[2], 0.0);
    // a quarter diameter submerged: the segment r^2 acos(1/2) - (r/2) sqrt(3) r/2
    BuoyPtLoad(0.25, kAlongX, 1.0, 1025, 9.81, f);
    const double seg = 0.25 * std::acos(0.5) - 0.25 * std::sqrt(0.1875);
    EXPECT_NEAR(f[2], seg * rhog, 1e-3);
    // a vertical member below the surface carries the full area, above it nothing
    BuoyPtLoad(-0.1, kAlongZ, 1.0, 1025, 9.81, f);
    EXPECT_NEAR(f[2], rhog * std::numbers::pi / 4, 0.01);
    BuoyPtLoad(0.1, kAlongZ, 1.0, 1025, 9.81, f);
    EXPECT_EQ(f[2], 0.0);
    EXPECT_NEAR(CircSegArea(1.0, 0.75), std::numbers::pi / 4 - seg, 1e-7);
    EXPECT_EQ(CircSegArea(1.0, -0.1), 0.0);
}

TEST(MemberBuoyancy, ACutIntervalIsWetUpToTheSurface) {
    // a vertical member D 1 from z -0.5 to +0.5 with its two end points: the buoyancy of the stations
    // integrates to Archimedes over the wet length, rho g (pi/4) (eta + 0.5), for every surface height
    // eta, a surface on a point (and a hair's breadth beside it) included
    const double rhog = 1025 * 9.81, area = std::numbers::pi / 4;
    const double xp[6] = {0, 0, -0.5, 0, 0, 0.5};
    for (const double eta : {-0.4, -0.25, 0.0, 0.3, 0.5 - 1e-15, 0.5, -0.5 + 1e-15}) {
        SCOPED_TRACE(eta);
        const double dpt[2] = {-0.5 - eta, 0.5 - eta};
        double st[6] = {}, f[3];
        for (int k = 0; k < 2; ++k) {
            BuoyPtLoad(dpt[k], kAlongZ, 1.0, 1025, 9.81, f);
            st[3 * k + 2] = f[2];
        }
        double xs[18], qs[18];
        const int ns = BuoyStations(2, xp, dpt, kAlongZ, 1.0, 1025, 9.81, 1.0, st, xs, qs);
        double fz = 0.0;
        if (ns == 0) {
            fz = 0.5 * (st[2] + st[5]);
        } else {
            for (int k = 0; k + 1 < ns; ++k)
                fz += 0.5 * (qs[3 * k + 2] + qs[3 * k + 5]) * (xs[3 * k + 5] - xs[3 * k + 2]);
            int e = 0;
            Int2EndVal(xs, ns, qs, 0, e);
            ASSERT_EQ(e, 0);
            EXPECT_NEAR(0.5 * (qs[2] + qs[5]), fz, 1e-6 * rhog) << "the end intensities keep the total";
        }
        EXPECT_NEAR(fz, rhog * area * (eta + 0.5), 1e-6 * rhog);
    }
}

TEST(MemberBuoyancy, AMemberInTheSeaBedIsWetFromTheBedToTheSurface) {
    // a vertical tube D 1 from z -30 (in the bed, z -24) to +6 through a still surface at z 0 (sea
    // record: surface level word 6, water depth word 7), its points at the ends or every 6 m: Archimedes
    // over the 24 m between bed and surface, whatever the points; wholly in the bed it carries nothing
    const double rhog = 1025 * 9.81, area = std::numbers::pi / 4;
    double sea[8] = {1001, 0, 0, 0, 0, 0.0, 24.0, 0};
    struct Case {
        double z0, z1;
        int np;
        double wet;
    } cases[] = {{-30, 6, 2, 24}, {-30, 6, 7, 24}, {6, -30, 4, 24}, {-40, -25, 3, 0}, {-27, -6, 2, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.z0) + " to " + std::to_string(c.z1) + ", points " +
                     std::to_string(c.np));
        double xp[3 * 8] = {}, dpt[8];
        for (int k = 0; k < c.np; ++k) {
            const double z = c.z0 + (c.z1 - c.z0) * k / (c.np - 1);
            xp[3 * k + 2] = z;
            dpt[k] = z < -24.0 ? -1e6 : z; // no point routine reaches a point in the bed
        }
        double ll[6], fz = 0.0;
        int e = 0;
        ASSERT_TRUE(below_bed_stations(c.np, sea, xp, dpt, kAlongZ, 1.0, 1025, 9.81, 1.0, ll, fz, 0, e));
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(fz, rhog * area * c.wet, 1e-6 * rhog);
        // the end intensities keep the total over the element's length
        EXPECT_NEAR(0.5 * (ll[2] + ll[5]) * std::fabs(c.z1 - c.z0), fz, 1e-6 * rhog);
    }
    // the same in millimetres, in 150 m of water: a tube D 1000 from z -160 000 (in the bed) to +6 000,
    // five points; the points 118 500 and 77 000 under the surface are wet, whatever their distance
    {
        const double sea_mm[8] = {1001, 0, 0, 0, 0, 0.0, 150000.0, 0};
        double xp[3 * 5] = {}, dpt[5], ll[6], fz = 0.0;
        for (int k = 0; k < 5; ++k) {
            const double z = -160000.0 + 41500.0 * k;
            xp[3 * k + 2] = z;
            dpt[k] = z < -150000.0 ? kNoSurfaceDistance : z;
        }
        int e = 0;
        ASSERT_TRUE(below_bed_stations(5, sea_mm, xp, dpt, kAlongZ, 1000.0, 1025e-12, 9810.0, 1.0, ll, fz, 0, e));
        ASSERT_EQ(e, 0);
        const double q = 1025e-12 * 9810.0 * area * 1e6; // kN per mm of wet tube
        EXPECT_NEAR(fz, q * 150000.0, 1e-6 * q * 150000.0) << "Archimedes over the 150 m from the bed up";
    }
    // no point in the bed: the member is left to the points' own rule
    const double xp[6] = {0, 0, -10, 0, 0, 5}, dpt[2] = {-10, 5};
    double ll[6], fz = 0.0;
    int e = 0;
    EXPECT_FALSE(below_bed_stations(2, sea, xp, dpt, kAlongZ, 1.0, 1025, 9.81, 1.0, ll, fz, 0, e));
}

TEST(MemberBuoyancy, AnInclinedMemberCutByTheSurfaceGetsArchimedesAlongItsAxis) {
    // a tube D 0.2 of unit length through the origin at an angle a to the horizontal, its two end
    // points loaded: a plane cutting a cylinder leaves it the volume of its section times the axis
    // length below the plane, so the stations integrate to rho g (pi/4) D^2 (eta - z1) / sin a
    const double rhog = 1025 * 9.81, D = 0.2, area = std::numbers::pi / 4 * D * D;
    for (const double deg : {90.0, 58.0, 45.0, 30.0}) {
        const double a = deg * std::numbers::pi / 180, sa = std::sin(a), ca = std::cos(a);
        const double xp[6] = {-0.5 * ca, 0, -0.5 * sa, 0.5 * ca, 0, 0.5 * sa};
        double T[9] = {};
        T[6] = sa; // the vertical component of the axis
        // surfaces at least D above the lower end (its point load the whole section's) and below the upper
        for (const double f : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            const double lo = -0.5 * sa + D, hi = 0.5 * sa - 0.5 * D * ca;
            const double eta = lo + f * (hi - lo);
            SCOPED_TRACE(std::to_string(deg) + " deg, eta " + std::to_string(eta));
            const double dpt[2] = {xp[2] - eta, xp[5] - eta};
            double st[6] = {}, q[3];
            for (int k = 0; k < 2; ++k) {
                BuoyPtLoad(dpt[k], T, D, 1025, 9.81, q);
                st[3 * k + 2] = q[2];
            }
            double xs[18], qs[18];
            const int ns = BuoyStations(2, xp, dpt, T, D, 1025, 9.81, 1.0, st, xs, qs);
            ASSERT_EQ(ns, 4);
            double fz = 0.0;
            for (int k = 0; k + 1 < ns; ++k)
                fz += 0.5 * (qs[3 * k + 2] + qs[3 * k + 5]) *
                      std::hypot(xs[3 * k + 3] - xs[3 * k], xs[3 * k + 5] - xs[3 * k + 2]);
            EXPECT_NEAR(fz, rhog * area * (eta - xp[2]) / sa, 1e-6 * rhog * area);
        }
    }
}

TEST(MemberBuoyancy, PanelPressuresGiveArchimedes) {
    // a closed unit cube from z -3 to -2 (axis along x, end 1 at x 0) in still water: the panel
    // pressures rho g (0 - z) add up to rho g V upwards, shared equally by the two ends
    auto mesh = std::make_unique<MemberMesh>();
    MemberMesh& m = *mesh;
    const double corners[8][3] = {{0, 0, -3}, {1, 0, -3}, {1, 1, -3}, {0, 1, -3},
                                  {0, 0, -2}, {1, 0, -2}, {1, 1, -2}, {0, 1, -2}};
    m.nn = 8;
    for (int n = 0; n < 8; ++n) {
        std::copy(corners[n], corners[n] + 3, m.x + 3 * n);
        m.xi[n] = corners[n][0];
    }
    // faces counter-clockwise seen from outside (their normals point out of the body)
    const int faces[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5},
                             {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
    m.np = 6;
    m.mpp[0] = 1;
    for (int f = 0; f < 6; ++f) {
        std::copy(faces[f], faces[f] + 4, m.mp + 4 * f);
        m.mpp[f + 1] = 4 * f + 5;
    }
    const double still[9] = {1, 0, 8, 0, 0, 0, 100, 0, 0}; // Airy record of amplitude 0
    double h[50] = {};
    h[5] = 1025;
    const double c[6] = {};
    int ierr = 0;
    for (int n = 0; n < 8; ++n) m.p[n] = WavPres(0.0, still, m.x + 3 * n, h, c, Listing::LPU, ierr);
    EXPECT_NEAR(m.p[0], 1025 * 9.81 * 3, 1e-6);
    WavPres_Panels(m, Listing::LPU, ierr);
    double fn[12] = {};
    const double xe[6] = {0, 0.5, -2.5, 1, 0.5, -2.5};
    WavPres_ToEnds(m, xe, kAlongX, fn, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(fn[2] + fn[8], 1025 * 9.81, 1e-6);
    EXPECT_NEAR(fn[2], fn[8], 1e-6);
    EXPECT_NEAR(fn[0] + fn[6], 0.0, 1e-6);
    EXPECT_NEAR(fn[1] + fn[7], 0.0, 1e-6);
    double centre[3];
    BuoyCentre(fn, xe, centre);
    EXPECT_NEAR(centre[0], 0.5, 1e-9);

    // the static pressure holds for every sea, a user-defined one (type 3) too; none above the surface
    const double user[9] = {3, 0, 8, 0, 0, 0, 100, 0, 0};
    const double below[3] = {0, 0, -2}, above[3] = {0, 0, 0.5};
    EXPECT_NEAR(WavPres(0.0, user, below, h, c, Listing::LPU, ierr), 1025 * 9.81 * 2, 1e-6);
    EXPECT_EQ(WavPres(0.0, user, above, h, c, Listing::LPU, ierr), 0.0);

    // a wrong element type: the routine's error line
    Listing out;
    double ll[6], fe[12], fz = 0, ctr[3];
    int f1 = 0, f2 = 0;
    ierr = 0;
    const BuoyantBeam beam{.ELTYPE = 14,
                           .NP = 2,
                           .DPT = nullptr,
                           .HYD = nullptr,
                           .T = kAlongX,
                           .GEO = nullptr,
                           .GT = 0,
                           .XP = xe,
                           .XE = xe,
                           .C = c};
    BeamBuoy00(0.0, still, h, nullptr, 0, beam, BeamSectionTables{}, ll, fe, fz, f1, f2, ctr, Listing::LPU,
               ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(out.has("  *** ERROR IN BeamBuoy00 ***")) << out.text();
}

TEST(MemberBuoyancy, MeshSizeKeepsTheCapsInside) {
    int nx = 0, ny = 0;
    WavPres_MeshSize(20, 16, 0, 3, nx, ny);
    EXPECT_EQ(nx, 20); // 354 nodes: as asked
    EXPECT_EQ(ny, 16);
    WavPres_MeshSize(100, 16, 0, 3, nx, ny);
    EXPECT_EQ(nx, 76); // 1634 nodes: q 61
    EXPECT_EQ(ny, 12);
    // 60 stations, both ends capped: 994 side nodes and 66 in the caps do not fit 1000
    WavPres_MeshSize(60, 16, 3, 3, nx, ny);
    EXPECT_LE((nx + 2) * ny + 2 + 2 * 2 * ny, kMeshNodes);
}

// A node's average velocity (words 1-3 of its six) taken off a point and its velocity: node 2's
// (1, -2, 0.5) off the point (10, 0, -4) and the velocity (3, 3, 3).
TEST(MemberLineLoads, AverageVelocityOfTheNodeTakenOff) {
    const double avgvel[12] = {9, 9, 9, 9, 9, 9, 1.0, -2.0, 0.5, 7, 7, 7};
    double c[3] = {10.0, 0.0, -4.0}, vs[3] = {3.0, 3.0, 3.0};
    SubAvgVel(2, avgvel, c, vs);
    EXPECT_EQ(std::vector<double>(c, c + 3), (std::vector<double>{9.0, 2.0, -4.5}));
    EXPECT_EQ(std::vector<double>(vs, vs + 3), (std::vector<double>{2.0, 5.0, 2.5}));
}

TEST(MemberLineLoads, StationsFittedToTheEnds) {
    // 10 m member along x; 5 stations of an arbitrary load: the resultant L (q1 + q2)/2 is the
    // integral of the piecewise-linear load (trapezoid rule over the stations)
    const int k = 5;
    std::vector<double> p(3 * k, 0.0), v(3 * k, 0.0);
    const double q[5] = {0.0, 3.0, -1.0, 4.0, 2.0};
    for (int j = 0; j < k; ++j) {
        p[3 * j] = 2.5 * j;
        v[3 * j + 1] = q[j];
        v[3 * j + 2] = 1.0 + 0.5 * j; // linear: comes back as its end values
    }
    double integral = 0.0;
    for (int j = 0; j + 1 < k; ++j) integral += 2.5 * (q[j] + q[j + 1]) / 2;
    int ierr = 0;
    Int2EndVal(p.data(), k, v.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_NEAR(10.0 * (v[1] + v[4]) / 2, integral, 1e-9);
    EXPECT_NEAR(v[2], 1.0, 1e-9);
    EXPECT_NEAR(v[5], 3.0, 1e-9);
    // one station: both ends take its value
    double one[6] = {1, 2, 3, 9, 9, 9};
    Int2EndVal(p.data(), 1, one, Listing::LPU, ierr);
    EXPECT_EQ(one[3], 1.0);
    EXPECT_EQ(one[5], 3.0);
    // zero length
    Listing out;
    std::vector<double> same(9, 1.0), vals(9, 1.0);
    Int2EndVal(same.data(), 3, vals.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_NE(out.text().find("*** ERROR IN Int2EndVal ***\nZero Length              \n"), std::string::npos)
        << out.text();

    // spreading two end values: K = 1 the mean, K = 3 the middle station the mean
    double m1[4] = {1, 2, 3, 6};
    EndVal2Int(1, m1, 2);
    EXPECT_EQ(m1[0], 2.0);
    EXPECT_EQ(m1[1], 4.0);
    double m3[6] = {1, 2, 3, 6, 0, 0};
    EndVal2Int(3, m3, 2);
    EXPECT_EQ(m3[2], 2.0);
    EXPECT_EQ(m3[3], 4.0);
    EXPECT_EQ(m3[4], 3.0);
    EXPECT_EQ(m3[5], 6.0);

    // fixed dofs: code 1 only
    std::vector<double> fnod(12, 5.0);
    const std::int32_t nboun[12] = {1, 0, 2, 3, 4, 1, 0, 0, 0, 0, 0, 1};
    ZeroFixLoad(2, fnod.data(), nboun);
    EXPECT_EQ(fnod[0], 0.0);
    EXPECT_EQ(fnod[2], 5.0);
    EXPECT_EQ(fnod[4], 5.0);
    EXPECT_EQ(fnod[5], 0.0);
    EXPECT_EQ(fnod[11], 0.0);
}

// Independent volume of the contents below the level H in a tube (D, L) inclined at A: 10^4 slices
// across the axis, each a circle segment filled to (H - s sin A)/cos A.
double volume_below(double D, double L, double A, double H) {
    const int n = 10000;
    const double r = D / 2, ds = L / n;
    double v = 0.0;
    for (int i = 0; i < n; ++i) {
        const double s = (i + 0.5) * ds;
        const double y = std::clamp((H - s * std::sin(A)) / std::cos(A), 0.0, D);
        const double g = r - y;
        v += (r * r * std::acos(g / r) - g * std::sqrt(std::max(r * r - g * g, 0.0))) * ds;
    }
    return v;
}

TEST(TubeContents, LevelOfThePartlyFilledTube) {
    const double D = 1.0, L = 10.0, a30 = std::numbers::pi / 6;
    EXPECT_NEAR(Cyl_FillHeight(D, L, std::numbers::pi / 2, 0.3, Listing::LPU), 3.0, 1e-9);
    EXPECT_NEAR(Cyl_FillHeight(D, L, 0.0, 0.5, Listing::LPU), 0.5, 1e-5);
    EXPECT_NEAR(Cyl_FillHeight(D, L, 0.0, 0.9999995, Listing::LPU), 1.0, 1e-12);
    EXPECT_NEAR(Cyl_FillHeight(D, L, 1e-9, 0.5, Listing::LPU), 0.5, 1e-5); // nearly horizontal
    const double b = D * 0.5 / (std::tan(a30) * L);
    EXPECT_NEAR(Cyl_FillHeight(D, L, a30, b, Listing::LPU), std::cos(a30), 1e-6);
    EXPECT_NEAR(Cyl_FillHeight(D, L, a30, 1 - b, Listing::LPU), 5.0, 1e-6);
    EXPECT_EQ(Cyl_FillHeight(D, L, a30, 0.0007, Listing::LPU), 0.0);
    EXPECT_NEAR(Cyl_FillHeight(D, L, a30, 0.9993, Listing::LPU), std::cos(a30) + 5.0, 1e-9);
    // the volume below the returned level is the filled share, long tubes and a short one (L 1 at
    // 10 degrees: D / tan a > L)
    struct Tube {
        double l, deg;
    } tubes[] = {{10, 10}, {10, 30}, {10, 80}, {1, 10}};
    for (const Tube& t : tubes)
        for (double f : {0.05, 0.3, 0.7, 0.95}) {
            // the short tube nearly full meets the end face where the search gives up (reported)
            if (t.l == 1 && f == 0.95) continue;
            const double a = t.deg * std::numbers::pi / 180;
            const double h = Cyl_FillHeight(D, t.l, a, f, Listing::LPU);
            const double want = f * std::numbers::pi * D * D * t.l / 4;
            EXPECT_NEAR(volume_below(D, t.l, a, h), want, 1e-3 * want)
                << "L " << t.l << " at " << t.deg << ", f " << f;
        }
    // regime routines refuse what is not theirs
    int ierr = 0;
    EXPECT_EQ(Cyl_FillLongMid(D, L, a30, 0.01, Listing::LPU, ierr), 0.0);
    EXPECT_EQ(ierr, -1);
}

} // namespace
} // namespace zerin::test
