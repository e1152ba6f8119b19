// Geometry and totals update: end forces from displacements, surface centres, the ship-impact
// energies, and the whole update of a one-beam model in a real work space, against hand values.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/geometry_update.hpp"
#include "common/control_blocks.hpp"
#include "elements/beam/beam_stiffness.hpp"
#include "platform/errors.hpp"
#include "support/listing.hpp"
#include "support/model_space.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using testing::Listing;
using testing::open_main_work_array;
using testing::WorkSpace;
using A12 = std::array<double, 12>;

// A tube-like section and steel: L = 2, E = 2e11, nu = 0.3, A = 0.01, It = 2e-5, Iy = Iz = 1e-5.
struct GeometryUpdateBeam {
    std::array<double, 24> elp{};
    std::array<double, 20> sec{};
    std::array<double, 10> mat{};
    GeometryUpdateBeam() {
        elp[0] = 2.0;
        elp[1] = elp[2] = 1e12; // Euler loads far above any force here
        elp[3] = 2e11;
        sec[0] = 0.01, sec[1] = 2e-5, sec[2] = 1e-5, sec[3] = 1e-5;
        mat[0] = 2e11, mat[1] = 0.3, mat[4] = 1.2e-5;
    }
};

A12 endfor(const GeometryUpdateBeam& b, const A12& u, const A12& upl, const A12& rindef, int melimp,
           const std::array<double, 3>& temp = {0, 0, 0}) {
    const A12 zero{}, f0 = {5.0, 0, 0, 0, 0, 0, -5.0, 0, 0, 0, 0, 0},
                      df = {1.0, 9, 9, 9, 9, 9, -1.0, 9, 9, 9, 9, 9};
    const double dl[6] = {};
    A12 f{};
    int ierr = 7;
    ENDFOR(Listing::LPU, melimp, 0, 0.0, b.elp.data(), b.sec.data(), b.mat.data(), dl, temp.data(),
           zero.data(), u.data(), rindef.data(), zero.data(), upl.data(), df.data(), f0.data(), f.data(),
           ierr);
    EXPECT_EQ(ierr, 0);
    return f;
}

TEST(EndForces, BendingFromTheElasticEndDisplacementsAndAxialFromTheIncrements) {
    const GeometryUpdateBeam b;
    const double th = 1e-3, EI = 2e11 * 1e-5, L = 2.0;
    A12 u{};
    u[11] = th; // end-2 rotation about z
    const A12 f = endfor(b, u, {}, {}, 0);
    EXPECT_DOUBLE_EQ(f[0], 6.0); // axial words: forces plus increments
    EXPECT_DOUBLE_EQ(f[6], -6.0);
    EXPECT_NEAR(f[1], 6 * EI * th / (L * L), 1e-6);
    EXPECT_NEAR(f[7], -6 * EI * th / (L * L), 1e-6);
    EXPECT_NEAR(f[5], 2 * EI * th / L, 1e-6);
    EXPECT_NEAR(f[11], 4 * EI * th / L, 1e-6);
    for (int k : {2, 3, 4, 8, 9, 10}) EXPECT_EQ(f[k], 0.0) << k;
    // A plastic rotation equal to the total one leaves no elastic bending.
    A12 upl{};
    upl[11] = th;
    const A12 g = endfor(b, u, upl, {}, 0);
    for (int k : {1, 5, 7, 11}) EXPECT_NEAR(g[k], 0.0, 1e-9) << k;
    // The initial imperfection shape is stress-free.
    const A12 h = endfor(b, u, {}, u, 1);
    for (int k : {1, 5, 7, 11}) EXPECT_NEAR(h[k], 0.0, 1e-6) << k;
}

// Without displacements the end forces are those that hold the element load, the fixed-end forces
// with their sign turned: a uniform load w over L = 2 gives the shears w L / 2 and the moments
// w L^2 / 12 of the clamped beam (by hand), in both bending planes. Words without a fixed-end force
// stay at zero.
TEST(EndForces, WithoutDisplacementsTheFixedEndForcesOfTheLoadTurned) {
    const GeometryUpdateBeam b;
    const double wy = 3000.0, wz = -1200.0, L = 2.0;
    const A12 zero{}, f0 = {5.0, 0, 0, 0, 0, 0, -5.0, 0, 0, 0, 0, 0}, df{};
    const double dl[6] = {0, wy, wz, 0, wy, wz};
    const double temp[3] = {};
    A12 f{};
    int ierr = 7;
    ENDFOR(Listing::LPU, 0, 0, 0.0, b.elp.data(), b.sec.data(), b.mat.data(), dl, temp, zero.data(),
           zero.data(), zero.data(), zero.data(), zero.data(), df.data(), f0.data(), f.data(), ierr);
    ASSERT_EQ(ierr, 0);
    // the stability functions of an axial force of 5 N against Euler loads of 1e12 N differ from 1
    // by about 1e-12
    const double tol = 1e-8;
    EXPECT_NEAR(f[1], -wy * L / 2, tol);
    EXPECT_NEAR(f[7], -wy * L / 2, tol);
    EXPECT_NEAR(f[2], -wz * L / 2, tol);
    EXPECT_NEAR(f[8], -wz * L / 2, tol);
    EXPECT_NEAR(f[5], -wy * L * L / 12, tol);
    EXPECT_NEAR(f[11], wy * L * L / 12, tol);
    EXPECT_NEAR(f[4], wz * L * L / 12, tol);
    EXPECT_NEAR(f[10], -wz * L * L / 12, tol);
    EXPECT_EQ(f[0], 5.0);
    EXPECT_EQ(f[6], -5.0);
    EXPECT_EQ(f[3], 0.0);
    EXPECT_EQ(f[9], 0.0);
}

// ENDFOR's bending and torsion words are K (U - UPL) - q with the beam matrix K and loads q of
// BEAMKL: each word from -q(i), the products of all twelve columns added in order. Written out here
// and compared bit for bit, signed zeros and non-finite values included: a beam without end
// releases may leave out the columns a row does not store only where that cannot change a bit.
TEST(EndForces, EveryWordIsTheFullRowSumBitForBit) {
    const GeometryUpdateBeam b;
    const A12 f0 = {5.0, 0, 0, 0, 0, 0, -5.0, 0, 0, 0, 0, 0}, df = {1.0, 9, 9, 9, 9, 9, -1.0, 9, 9, 9, 9, 9};
    struct Case {
        const char* what;
        A12 u, upl;
        std::array<double, 6> dl;
    };
    A12 wavy{}, plastic{};
    for (int k = 0; k < 12; ++k) {
        wavy[k] = 1e-3 * std::sin(1.7 * k + 0.3);
        plastic[k] = 2e-4 * std::cos(0.9 * k);
    }
    // words of very different sizes: a sum taken in another order rounds otherwise
    A12 rough{}, rough2{};
    for (int k = 0; k < 12; ++k) {
        rough[k] = std::ldexp(std::sin(1.3 * k + 0.1), (7 * k) % 23 - 20);
        rough2[k] = std::ldexp(std::cos(2.1 * k + 0.7), (5 * k) % 17 - 14);
    }
    A12 negzero{};
    negzero[3] = -0.0; // torsion row: -0 from -q and -0 products; the full row adds +0 * 0 words
    A12 inplane{};     // x-y plane words only: the torsion and x-z rows come out zero
    for (int k : {0, 1, 5, 6, 7, 11}) inplane[k] = wavy[k];
    A12 infinite = wavy;
    infinite[5] = INFINITY;
    // Row 2 (shear y, end 1) of words that are all -0: its stored words -0 against K1Z, K2Z, -K1Z,
    // K2Z, every other displacement negative (0 * d = -0), no load (-q = -0): the full sum is -0.
    // Rows with a displacement >= +0 in a column they do not store are +0.
    A12 allneg{};
    for (int k = 0; k < 12; ++k) allneg[k] = -1e-3 * (1 + k);
    allneg[1] = allneg[5] = allneg[11] = -0.0, allneg[7] = 0.0;
    A12 allneg2 = allneg; // the same with +0 in a column row 2 does not store: +0 there
    allneg2[9] = 0.0;
    const Case cases[] = {
        {"displaced and loaded", wavy, plastic, {0, 3e3, -1e3, 0, 2e3, 5e2}},
        {"displaced, no load", wavy, {}, {}},
        {"displacements of many sizes", rough, {}, {0, 1e-3, 0, 0, -2e-3, 0}},
        {"displacements and loads of many sizes", rough2, rough, {0, 7.3e2, -4.1e-2, 0, -1.9e3, 3.3e1}},
        {"loads of many sizes", rough, rough2, {0, -5.9e1, 2.2e3, 0, 1.7e-1, -8.8e2}},
        {"at rest", {}, {}, {}},
        {"a negative zero rotation", negzero, {}, {}},
        {"an infinite rotation", infinite, {}, {}},
        {"in the x-y plane", inplane, {}, {0, 2e3, 0, 0, 1e3, 0}},
        {"in the x-y plane, against a negative zero", inplane, negzero, {0, 2e3, 0, 0, 1e3, 0}},
        {"loaded at rest", {}, {}, {0, 1e3, 0, 0, 1e3, 0}},
        {"a row of negative zeros among negative words", allneg, {}, {}},
        {"a row of negative zeros, a positive zero elsewhere", allneg2, {}, {}},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // and two hundred more of words of many sizes, from a fixed sequence
    std::uint64_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0 - 0.5; // in [-0.5, 0.5)
    };
    for (int n = 0; n < 200; ++n) {
        Case c{"random", {}, {}, {}};
        for (int k = 0; k < 12; ++k) {
            c.u[k] = std::ldexp(next(), static_cast<int>(16 * next()) - 12);
            c.upl[k] = n % 2 == 0 ? 0.0 : std::ldexp(next(), static_cast<int>(16 * next()) - 14);
        }
        for (int k : {1, 2, 4, 5}) c.dl[k] = std::ldexp(next(), static_cast<int>(24 * next()) + 4);
        all.push_back(c);
    }
    for (const Case& c : all) {
        A12 want{};
        want[0] = f0[0] + df[0];
        want[6] = f0[6] + df[6];
        double K[144], q[12] = {};
        BEAMKL(0, 2, b.elp.data(), b.sec.data(), b.mat.data(), want.data(), c.dl.data(), K, q);
        for (int i = 0; i < 12; ++i) {
            if (i == 0 || i == 6) continue;
            double r = -q[i];
            for (int j = 0; j < 12; ++j) r += (c.u[j] - c.upl[j]) * K[i + 12 * j];
            want[i] = r;
        }
        const A12 zero{};
        const double temp[3] = {};
        A12 got{};
        int ierr = 7;
        ENDFOR(Listing::LPU, 0, 0, 0.0, b.elp.data(), b.sec.data(), b.mat.data(), c.dl.data(), temp,
               zero.data(), c.u.data(), zero.data(), zero.data(), c.upl.data(), df.data(), f0.data(),
               got.data(), ierr);
        ASSERT_EQ(ierr, 0) << c.what;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(double)), 0)
                << c.what << ", word " << i + 1 << ": " << got[i] << " against " << want[i];
    }
}

TEST(EndForces, ReleasedEndCarriesNoMomentAndThermalGradientsBend) {
    GeometryUpdateBeam b;
    b.elp[17] = 111111.0, b.elp[18] = 111110.0; // end 2 free to turn about z
    const double th = 1e-3, EI = 2e11 * 1e-5, L = 2.0;
    A12 u{};
    u[5] = th; // end-1 rotation about z: a propped cantilever, far end pinned
    const A12 f = endfor(b, u, {}, {}, 0);
    EXPECT_NEAR(f[11], 0.0, 1e-6);
    EXPECT_NEAR(f[5], 3 * EI * th / L, 1e-6);
    EXPECT_NEAR(f[1], 3 * EI * th / (L * L), 1e-6);
    // End code 0 of end 1 (all released) is stored with word 18 = 0 and still condensed.
    GeometryUpdateBeam c;
    c.elp[17] = 0.0, c.elp[18] = 111111.0;
    A12 v{};
    v[11] = th;
    const A12 g = endfor(c, v, {}, {}, 0);
    for (int k : {1, 5, 7, 11}) EXPECT_NEAR(g[k], 0.0, 1e-6) << k;
    // A gradient g1 across the section: m2 = alpha E I4 g1 with opposite signs at the two ends.
    const A12 t = endfor(GeometryUpdateBeam{}, {}, {}, {}, 0, {20.0, 10.0, 0.0});
    const double m2 = 1.2e-5 * 2e11 * 1e-5 * 10.0;
    EXPECT_NEAR(t[5], -m2, 1e-9);
    EXPECT_NEAR(t[11], m2, 1e-9);
    EXPECT_NEAR(t[4], 0.0, 1e-9);
}

struct SurfCase {
    const char* name;
    int state, mode, type, one_surface;
    double r;
    int ierr;
    std::array<double, 6> yso, bso; // expected
};

TEST(SurfaceCentres, IncrementsReCentringAndClearedWords) {
    const std::array<double, 6> F = {10, 20, 30, 40, 50, 60}, y0 = {1, 1, 1, 1, 1, 1},
                                b0 = {2, 2, 2, 2, 2, 2};
    const std::array<double, 6> dy = {1, 2, 3, 4, 5, 6}, db = {6, 5, 4, 3, 2, 1};
    const SurfCase cases[] = {
        {"inside", 0, 0, 3, 0, 0.5, 0, y0, b0},
        {"yielding", 1, 0, 3, 0, 0.5, 0, {1.5, 2, 2.5, 3, 3.5, 4}, {5, 4.5, 4, 3.5, 3, 2.5}},
        {"yielding tube", 1, 0, 1, 0, 0.5, 0, {1.5, 0, 0, 3, 3.5, 4}, {5, 4.5, 4, 3.5, 3, 2.5}},
        {"yielding I", 1, 0, 2, 0, 0.5, 0, {1.5, 0, 0, 0, 3.5, 4}, {5, 4.5, 4, 3.5, 3, 2.5}},
        {"bounding r 1/4",
         2,
         0,
         3,
         0,
         0.25,
         0,
         {8.75, 16.125, 23.5, 30.875, 38.25, 45.625},
         {5, 4.5, 4, 3.5, 3, 2.5}},
        {"bounding r 1", 2, 0, 3, 0, 1.0, 0, {5, 4.5, 4, 3.5, 3, 2.5}, {5, 4.5, 4, 3.5, 3, 2.5}},
        {"one surface", 2, 0, 3, 1, 0.5, 0, {5, 4.5, 4, 3.5, 3, 2.5}, {5, 4.5, 4, 3.5, 3, 2.5}},
        {"axial failure", 1, 8, 1, 0, 0.5, 0, {1.5, 1, 1, 1, 1, 1}, {5, 2, 2, 2, 2, 2}},
        {"no size ratio", 2, 0, 3, 0, 0.0, -1, y0, {5, 4.5, 4, 3.5, 3, 2.5}},
        {"yielding, one surface", 1, 0, 3, 1, 0.5, -2, y0, b0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listing l(Listing::LPU, "surof");
        LUNITS.LPU = Listing::LPU;
        SIZCTL.ISURF1 = c.one_surface;
        auto y = y0, b = b0, ddy = dy, ddb = db;
        const double zyb[3] = {c.r, 1.0, 2.0};
        int ierr = 5;
        SUROF(F.data(), 0.5, zyb, c.mode, c.state, ddb.data(), ddy.data(), c.type, b.data(), y.data(), ierr);
        EXPECT_EQ(ierr, c.ierr);
        for (int k = 0; k < 6; ++k) {
            EXPECT_DOUBLE_EQ(y[k], c.yso[k]) << k;
            EXPECT_DOUBLE_EQ(b[k], c.bso[k]) << k;
        }
    }
    SIZCTL.ISURF1 = 0;
}

struct ShipCase {
    const char* name;
    double P, dP, w0;
    double w1, dEs;
};

TEST(ShipImpact, ShipDeformationEnergyAlongItsLoadCurve) {
    // Curve record P1 = 1, P2 = 2, P3 = 3, D1 = 2, exponent 1: w(F) = F - 1. A box section: no dent.
    const double curve[5] = {1.0, 2.0, 3.0, 2.0, 1.0};
    const ShipCase cases[] = {
        {"below the curve", 0.0, 0.5, 0.0, 0.0, 0.0},
        {"onto the curve", 0.5, 1.0, 0.0, 0.5, (1.0 + 1.5) / 2 * 0.5},
        {"along the curve", 1.5, 0.5, 0.5, 1.0, (1.5 + 0.25) * 0.5},
        {"past its end", 2.5, 1.0, 1.5, 2.0, (2.5 + 3.0) / 2 * 0.5},
        {"beyond its end", 3.5, 0.5, 2.0, 2.0, 0.0},
    };
    const double F[6] = {}, origin[6] = {}, elp[24] = {}, sec[20] = {}, tdent[25] = {};
    const int mimpct[3] = {1, 2, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double timpfo[7] = {c.P, 0.01, c.w0, 7.0, 8.0, 0, 0};
        const double timpct[7] = {c.dP * 2, 0, 0, 0, 0, 0, 0}; // step factor 0.5 below
        int ierr = 3;
        IMNRGY(F, elp, sec, tdent, origin, 1.0, 0.5, 3, mimpct, timpct, curve, timpfo, Listing::LPU, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_DOUBLE_EQ(timpfo[0], c.P + c.dP);
        EXPECT_DOUBLE_EQ(timpfo[1], 0.01);
        EXPECT_DOUBLE_EQ(timpfo[2], c.w1);
        EXPECT_DOUBLE_EQ(timpfo[3], 7.0);
        EXPECT_DOUBLE_EQ(timpfo[4], 8.0 + c.dEs);
        EXPECT_DOUBLE_EQ(timpfo[5], 0.0);
        EXPECT_DOUBLE_EQ(timpfo[6], c.dEs);
    }
    Listing l(Listing::LPU, "imnrgy");
    double timpfo[7] = {};
    const int bad[3] = {1, 3, 0};
    const double timpct[7] = {1.0};
    int ierr = 0;
    IMNRGY(F, elp, sec, tdent, origin, 1.0, 1.0, 3, bad, timpct, nullptr, timpfo, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -115);
    EXPECT_TRUE(l.has("Impact specified at illegal position : IPOS = "));
}

// A tube end without forces struck by an impact load that grows from P = 2 P0 by dP = P0 (P0 the
// local denting load of the wall): the dent depth follows the indentation law at the new load,
// d1 = Dm (q/kw)^(3.5/1.925) with q = 3 and kw = 22 sqrt(1.333 x 0.75), and the dent energy of the
// step is the load at mid-step times the growth of the depth.
TEST(ShipImpact, DentDepthAtTheLoadAfterTheStep) {
    const double Dm = 0.588, t = 0.012, fy = 3.55e8;
    const double P0 = 0.25 * fy * t * t * std::sqrt((Dm + t) / t);
    double sec[20] = {}, elp[24] = {}, tdent[25] = {};
    sec[0] = 3.1416 * Dm * t;
    sec[4] = Dm * Dm * t;
    sec[8] = 2.0 * Dm * Dm * t / 2.0;
    sec[9] = Dm;
    sec[10] = t;
    elp[3] = 2.1e11;
    elp[5] = fy;
    tdent[1] = 1e-4; // the starting dent at end 2
    const double F[6] = {}, origin[6] = {};
    const int mimpct[3] = {1, 2, 0};
    const double timpct[7] = {P0, 0.0, 0.0, 4000.0, 1.0, 0.0, 0.0};
    const double d0 = 0.002;
    double timpfo[7] = {2.0 * P0, d0, 0, 0, 0, 0, 0};
    int ierr = 3;
    IMNRGY(F, elp, sec, tdent, origin, 1.0, 1.0, 1, mimpct, timpct, nullptr, timpfo, Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    const double kw = 22.0 * std::sqrt(1.3329999446868896 * 0.75);
    const double d1 = Dm * std::pow(3.0 / kw, 3.5 / 1.9249999523162842);
    EXPECT_NEAR(timpfo[0], 3.0 * P0, 1e-9 * P0);
    EXPECT_NEAR(timpfo[1], d1, 1e-9);
    EXPECT_NEAR(timpfo[5], 2.5 * P0 * (d1 - d0), 1e-6);
    EXPECT_NEAR(timpfo[3], timpfo[5], 1e-12);
}

TEST(ElementVectors, ScaleAndAddSixWordsPerElementNode) {
    const int mpmnpc[3] = {1, 3, 6}; // element 1 two nodes, element 2 three
    std::vector<double> v(20, 2.0), d(20, 1.0);
    ELVSCL(2, mpmnpc, v.data(), 0.5); // 18 words
    EXPECT_EQ(v[17], 1.0);
    EXPECT_EQ(v[18], 2.0);
    ELVADD(1, mpmnpc, v.data(), d.data()); // 12 words
    EXPECT_EQ(v[11], 2.0);
    EXPECT_EQ(v[12], 1.0);
    // every word its own: a beam's 12 words (a path of their own) and the three-node element's 18
    for (int e : {1, 2}) {
        const int n = 6 * (mpmnpc[e] - mpmnpc[e - 1]), first = 6 * (mpmnpc[e - 1] - 1);
        std::vector<double> w(32), dw(32);
        for (int k = 0; k < 32; ++k) w[k] = 1.0 + k, dw[k] = 0.25 * (k + 3);
        std::vector<double> s = w, a = w;
        ELVSCL(e, mpmnpc, s.data() + first, 0.5);
        ELVADD(e, mpmnpc, a.data() + first, dw.data() + first);
        for (int k = 0; k < 32; ++k) {
            const bool in = k >= first && k < first + n;
            EXPECT_EQ(s[k], in ? 0.5 * w[k] : w[k]) << e << ", word " << k;
            EXPECT_EQ(a[k], in ? w[k] + dw[k] : w[k]) << e << ", word " << k;
        }
    }
}

// GEONEW's element loop holds each array as found. A booking or release since may have moved it:
// the held view must then look again. Releasing MNPC, booked below TCOORD, moves TCOORD down; a view
// that kept the old place would read MNPC's old words (or beyond them).
TEST(HeldViews, FindTheirArrayAgainAfterABookingOrARelease) {
    WorkSpace ws(20000);
    Listing out(Listing::LPU);
    int ierr = 0, pi = 0, pr = 0, pt = 0;
    open_main_work_array(ws, Listing::LPU, ierr);
    ARBOOK(ws.IW(), "MNPC", pi, 50, "STRU", "IN", Listing::LPU, ierr);
    ARBOOK(ws.IW(), "TCOORD", pr, 6, "STRU", "DP", Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    ar_ref<double>(ws.IW(), ws.RW(), "TCOORD")(6) = 2.5;
    PassView<double> kept{"TCOORD"}, scratch{"TSCRA"};
    HeldView<double> tcoord(kept), tscra(scratch);
    const double* before = tcoord.ref(ws.IW(), ws.RW()).data();
    EXPECT_EQ(before, ar_ref<double>(ws.IW(), ws.RW(), "TCOORD").data());
    EXPECT_EQ(tcoord.ref(ws.IW(), ws.RW())(6), 2.5);
    EXPECT_THROW(tscra.ref(ws.IW(), ws.RW()), InternalFault); // not booked: reported at the read

    ARFREE(ws.IW(), "MNPC", "NOCLEAN", Listing::LPU, ierr);
    ASSERT_EQ(ierr, 0);
    const double* after = ar_ref<double>(ws.IW(), ws.RW(), "TCOORD").data();
    ASSERT_NE(after, before); // the release moved it
    EXPECT_EQ(tcoord.ref(ws.IW(), ws.RW()).data(), after);
    EXPECT_EQ(tcoord.ref(ws.IW(), ws.RW())(6), 2.5);

    ARBOOK(ws.IW(), "TSCRA", pt, 3, "SKIP", "DP", Listing::LPU, ierr); // booked after it was found missing
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(tscra.ref(ws.IW(), ws.RW()).data(), ar_ref<double>(ws.IW(), ws.RW(), "TSCRA").data());
}

// ---------------------------------------------------------------------------------------------
// The whole update on a one-beam model: nodes 1 (0, 0, 0) and 2 (2, 0, 0), a beam between them
// with an offset (1, 0, 0) at node 2.

struct OneBeam : testing::ModelSpace {
    const double EI = 2e11 * 1e-5;
    void SetUp() override {
        SIZCTL = SizCtl{};
        RUNSTA = RunSta{};
        LUNITS.LPU = Listing::LPU;
        const std::pair<const char*, int> reals[] = {
            {"DU", 12},    {"U", 12},     {"URES", 12},   {"DRPD", 1},    {"RPDIS", 1},  {"DUI", 12},
            {"DR", 12},    {"TCOORD", 6}, {"CLOADT", 12}, {"CLOADI", 12}, {"CUMDLO", 6}, {"DLOADI", 6},
            {"DREAC", 12}, {"REAC", 12},  {"ECC", 9},     {"RELPA", 24},  {"TDFLE", 12}, {"TFLE", 12},
            {"TEMPT", 3},  {"TEMPI", 3},  {"PRESST", 1},  {"PRESSI", 1},  {"TROT", 9},   {"DLOADT", 6},
            {"TMAPA", 10}, {"TGEPA", 20}, {"TMPDEP", 51}, {"DUL", 12},    {"DUPL", 12},  {"UL", 12},
            {"UPL", 12},   {"LAMBAC", 3}, {"RINDEF", 12}, {"ELHIST", 1},  {"TZYB", 6},   {"DBSO", 12},
            {"DYSO", 12},  {"BSO", 12},   {"YSO", 12},    {"YLOC", 3},    {"ESKEL", 144}};
        for (const auto& [n, l] : reals) book(n, "RE", l);
        const std::pair<const char*, int> ints[] = {
            {"IEXNP", 1},    {"MELTYP", 1},  {"MELPAS", 1}, {"MFRACT", 1}, {"MELACT", 1}, {"MELMOD", 1},
            {"MPEVEC", 2},   {"MPMNPC", 2},  {"MELGEO", 1}, {"MELMAT", 1}, {"MGETYP", 1}, {"MLOTYP", 1},
            {"MELGROUT", 1}, {"MATDEP", 10}, {"MMFAIL", 1}, {"MELIMP", 1}, {"MPELHI", 2}, {"MCYCL", 6},
            {"MMFC", 3},     {"MNPC", 2},    {"MIMPCT", 3}, {"MPESEL", 2}};
        for (const auto& [n, l] : ints) book(n, "IN", l);
        const std::pair<const char*, int> named[] = {
            {"NNP", 2},    {"NEL", 1},     {"NEQ", 12},    {"MXELRE", 24}, {"MXGEPR", 20}, {"MXMAPR", 10},
            {"MXTPEL", 3}, {"MXTHPR", 10}, {"MXDPPR", 51}, {"NLDCS", 1},   {"MXZYB", 6},   {"MXDNPR", 25},
            {"ITMAX", 10}, {"IEQCOR", 0},  {"NPDOF", 0},   {"IQUILM", 0},  {"INI_TIME", 0}};
        for (const auto& [n, v] : named) seti(n, v);
        R("TCOORD")[3] = 2.0;
        I("MNPC")[0] = 1, I("MNPC")[1] = 2;
        I("MPMNPC")[0] = 1, I("MPMNPC")[1] = 3;
        I("MPEVEC")[0] = 1, I("MPEVEC")[1] = 13;
        I("MPESEL")[0] = 1, I("MPESEL")[1] = 145;
        I("MELTYP")[0] = 15, I("MELGEO")[0] = 1, I("MELMAT")[0] = 1, I("MGETYP")[0] = 1;
        std::fill(I("MCYCL"), I("MCYCL") + 6, 1);
        I("MLOTYP")[0] = 1; // element loads given in element axes
        // ECC entry of offset (1, 0, 0) at node 2: the skew matrix by columns.
        I("IEXNP")[0] = 2;
        const double skew[9] = {0, 0, 0, 0, 0, -1, 0, 1, 0};
        std::copy(skew, skew + 9, R("ECC"));
        double* relpa = R("RELPA");
        relpa[0] = 2.0, relpa[1] = relpa[2] = 1e12, relpa[3] = 2e11, relpa[16] = 20.0;
        double* sec = R("TGEPA");
        sec[0] = 0.01, sec[1] = 2e-5, sec[2] = 1e-5, sec[3] = 1e-5;
        double* mat = R("TMAPA");
        mat[0] = 2e11, mat[1] = 0.3, mat[2] = 3.55e8;
        const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::copy(T, T + 9, R("TROT"));
        R("YLOC")[1] = 1.0;
    }
    // The beam as a member split by a mid node: half length 1, midspan record 1.
    double* split_member() {
        book("MPXTRA", "IN", 1);
        book("REXTRA", "RE", 606);
        MAXDIM.MXELRX = 606;
        I("MPXTRA")[0] = 1;
        R("RELPA")[0] = 1.0;
        return R("REXTRA");
    }
    // One pass with step factor S: node 2 moves by (0.2, 0.4, 0) and turns by 2*a about z before
    // the factor; the beam's end 2 turns by 2*a in element axes; node 1 reacts with (2, 4, ...).
    void pass(int iter, double S, double a) {
        RUNSTA.RDITOT = S;
        double* du = R("DU");
        std::fill(du, du + 12, 0.0);
        du[6] = 0.2, du[7] = 0.4, du[11] = 2 * a;
        double* dreac = R("DREAC");
        std::fill(dreac, dreac + 12, 0.0);
        dreac[0] = 2.0, dreac[1] = 4.0;
        double* dul = R("DUL");
        std::fill(dul, dul + 12, 0.0);
        dul[11] = 2 * a;
        double* tdfle = R("TDFLE");
        std::fill(tdfle, tdfle + 12, 0.0);
        tdfle[11] = 100.0;
        R("CLOADI")[11] = 10.0;
        int ierr = 9;
        GEONEW(ws.IW(), ws.RW(), ierr, iter);
        EXPECT_EQ(ierr, 0);
    }
};

TEST_F(OneBeam, PredictorAddsTheScaledIncrementsToTheTotals) {
    seti("ITMAX", 0); // a linear run: no force recovery from the displacements
    const double a = 0.01;
    pass(0, 0.5, a);
    const double* u = R("U");
    EXPECT_DOUBLE_EQ(u[6], 0.1);
    EXPECT_DOUBLE_EQ(u[7], 0.2);
    EXPECT_DOUBLE_EQ(u[11], a);
    EXPECT_DOUBLE_EQ(R("TCOORD")[3], 2.1);
    EXPECT_DOUBLE_EQ(R("TCOORD")[4], 0.2);
    EXPECT_DOUBLE_EQ(R("REAC")[0], 1.0);
    EXPECT_DOUBLE_EQ(R("REAC")[1], 2.0);
    EXPECT_DOUBLE_EQ(R("CLOADT")[11], 5.0);
    // Without force recovery the forces grow by their scaled increments.
    EXPECT_DOUBLE_EQ(R("TFLE")[11], 50.0);
    EXPECT_DOUBLE_EQ(R("UL")[11], a);
    // The reference axis turns with the mean end rotation a/2 and keeps unit length.
    const double* y = R("YLOC");
    EXPECT_NEAR(y[0], -std::sin(a / 2), 1e-6);
    EXPECT_NEAR(y[0] * y[0] + y[1] * y[1] + y[2] * y[2], 1.0, 1e-15);
    // The untouched temperature leaves the modulus and yield of the material.
    EXPECT_DOUBLE_EQ(R("RELPA")[3], 2e11);
    EXPECT_DOUBLE_EQ(R("RELPA")[5], 3.55e8);
}

TEST_F(OneBeam, IterationsRecoverTheForcesAndGrowTheLoadsByTheIterationFactor) {
    seti("IEQCOR", -1);
    const double a = 0.01;
    // The iteration's load factor is its own arc-length correction (0.25) times the predictor's
    // step factor (2), not the correction accumulated over the step (here 0.75).
    RUNSTA.RITCTL = 0.25, RUNSTA.SLAMIT = 0.75, RUNSTA.SCLITR = 2.0;
    pass(1, 1.0, a);
    // Moment at end 2 of a beam turned by 2a at end 2 only: 4EI/L * 2a.
    EXPECT_NEAR(R("TFLE")[11], 4 * EI / 2.0 * 2 * a, 1e-3);
    EXPECT_NEAR(R("TFLE")[5], 2 * EI / 2.0 * 2 * a, 1e-3);
    EXPECT_DOUBLE_EQ(R("CLOADT")[11], 0.5 * 10.0);
    // A second iteration correcting by -0.05 adds its own share once: the total load of the step is
    // (0.25 - 0.05) x 2 x 10, whatever the corrections of the iterations before it.
    RUNSTA.RITCTL = -0.05, RUNSTA.SLAMIT = 0.20;
    pass(2, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(R("CLOADT")[11], (0.25 - 0.05) * 2.0 * 10.0);
    // An iteration without a correction (arc length off) adds no load.
    RUNSTA.RITCTL = 0.0;
    pass(3, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(R("CLOADT")[11], (0.25 - 0.05) * 2.0 * 10.0);
}

TEST_F(OneBeam, EquilibriumOnlyRunsLeaveDisplacementsAndCoordinates) {
    seti("IQUILM", 1);
    pass(0, 1.0, 0.01);
    EXPECT_EQ(R("U")[6], 0.0);
    EXPECT_EQ(R("TCOORD")[3], 2.0);
    EXPECT_DOUBLE_EQ(R("REAC")[0], 2.0);
    EXPECT_DOUBLE_EQ(R("UL")[11], 0.02);
}

TEST_F(OneBeam, OffsetsTurnWithTheirNodeWithoutGrowing) {
    // Ten turns of 9 degrees about z: the offset (1, 0, 0) ends along y with its length.
    // pass(0, 0.5, a) turns node 2 by 2a * 0.5 = a.
    for (int k = 0; k < 10; ++k) pass(0, 0.5, std::numbers::pi / 20);
    const double* E = R("ECC");
    const double ex = E[7], ey = E[2], ez = E[3];
    EXPECT_NEAR(std::sqrt(ex * ex + ey * ey + ez * ez), 1.0, 1e-12);
    EXPECT_NEAR(ex, 0.0, 1e-12);
    EXPECT_NEAR(ey, 1.0, 1e-12);
    // The entry stays the skew matrix of the offset.
    EXPECT_EQ(E[0], 0.0);
    EXPECT_EQ(E[1], -ez);
    EXPECT_EQ(E[5], -ex);
    EXPECT_EQ(E[6], -ey);
}

TEST_F(OneBeam, SplitMemberHalvesGetTheirTotalsAndForces) {
    // The beam as a member split by a mid node (half length 1, midspan record 1). The pass turns the
    // mid node by t about z: the left half (end 1 clamped) at its end 2, the right half at its end 1.
    // A linear run adds the scaled increments; force recovery gives each elastic half the moments
    // 4EI t / 1 at the turned end and 2EI t / 1 at the other; a failed member (8) adds linearly.
    split_member();
    struct Case {
        int mode, itmax, ieqcor, iter;
        double S;
        double m_left[2], m_right[2]; // moment z of the left half (end 1, mid), the right (mid, end 2)
    };
    const double t = 1e-3, m4 = 4 * EI * t, m2 = 2 * EI * t;
    const Case cases[] = {
        {4, 0, 0, 0, 0.5, {0.0, 50.0}, {-50.0, 0.0}}, // linear: scaled force increments
        {4, 10, -1, 1, 1.0, {m2, m4}, {m4, m2}},      // recovered from the half's displacements
        {8, 10, -1, 1, 1.0, {0.0, 100.0}, {-100.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.itmax);
        I("MMFAIL")[0] = c.mode;
        seti("ITMAX", c.itmax);
        seti("IEQCOR", c.ieqcor);
        double* X = R("REXTRA");
        std::fill(X, X + 606, 0.0);
        X[5] = t;                   // mid-node increment, member axes
        X[12 + 11] = X[36 + 5] = t; // the halves' increments at the mid node
        X[60 + 11] = 100.0;         // force increments of the halves at the mid node
        X[84 + 5] = -100.0;
        pass(c.iter, c.S, 0.0);
        EXPECT_DOUBLE_EQ(X[11], c.S * t);      // mid-node total
        EXPECT_DOUBLE_EQ(X[24 + 11], c.S * t); // left half's total, its mid end
        EXPECT_DOUBLE_EQ(X[48 + 5], c.S * t);  // right half's total, its mid end
        EXPECT_DOUBLE_EQ(X[23], c.S * t);      // the increments stay scaled
        EXPECT_NEAR(X[72 + 5], c.m_left[0], 1e-6);
        EXPECT_NEAR(X[72 + 11], c.m_left[1], 1e-6);
        EXPECT_NEAR(X[96 + 5], c.m_right[0], 1e-6);
        EXPECT_NEAR(X[96 + 11], c.m_right[1], 1e-6);
    }
}

// A hinge at the mid node of a split member: its plastic displacement increments are its
// multiplier times its surface gradient (the mid node's TRLA block), scaled by the step factor into
// its total in the record (words 529-534), and the left half, whose end 2 the hinge is, recovers its
// The plastic work of each end grows by its plastic displacement increments times the forces at
// mid-increment, F + dF / 2, the six words added to the total in turn (words of many sizes: another
// order rounds otherwise).
TEST_F(OneBeam, PlasticWorkOfTheEndsAtMidIncrementForces) {
    seti("ITMAX", 0);
    RUNSTA.RDITOT = 1.0;
    double *F = R("TFLE"), *dF = R("TDFLE"), *dupl = R("DUPL"), *lam = R("LAMBAC");
    double f[12], df[12], dp[12];
    for (int k = 0; k < 12; ++k) {
        f[k] = F[k] = std::ldexp(std::sin(1.1 * k + 0.5), (5 * k) % 13 - 2);
        df[k] = dF[k] = std::ldexp(std::cos(0.7 * k + 0.2), (3 * k) % 11 - 4);
        dp[k] = dupl[k] = std::ldexp(std::sin(2.9 * k + 1.3), (7 * k) % 17 - 20);
    }
    lam[0] = 0.3, lam[1] = -1e-3, lam[2] = 7.0;
    int ierr = 9;
    GEONEW(ws.IW(), ws.RW(), ierr, 0);
    ASSERT_EQ(ierr, 0);
    double want[3] = {0.3, -1e-3, 7.0};
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 6; ++k) want[j] += (f[6 * j + k] + 0.5 * df[6 * j + k]) * dp[6 * j + k];
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(std::memcmp(&R("LAMBAC")[j], &want[j], sizeof(double)), 0)
            << j << ": " << R("LAMBAC")[j] << " against " << want[j];
}

// forces from its elastic displacements: the mid node turned by t, all of it plastic, leaves the left
// half without moment while the right half carries 4EI t / 1 and 2EI t / 1 as before.
TEST_F(OneBeam, AMidNodeHingeKeepsItsPlasticDisplacements) {
    double* X = split_member();
    book("LAMINC", "RE", 3);
    book("TRLA", "RE", 54);
    I("MMFAIL")[0] = 4;
    const double t = 1e-3, m4 = 4 * EI * t, m2 = 2 * EI * t;
    R("TRLA")[36 + 5] = 1.0; // the mid node's gradient: its moment about z
    R("LAMINC")[2] = t;
    X = R("REXTRA");
    X[5] = t;
    X[12 + 11] = X[36 + 5] = t;
    X[60 + 11] = 100.0;
    X[84 + 5] = -100.0;
    pass(1, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(X[528 + 5], t); // the mid node's plastic rotation
    EXPECT_NEAR(X[72 + 5], 0.0, 1e-6);
    EXPECT_NEAR(X[72 + 11], 0.0, 1e-6);
    EXPECT_NEAR(X[96 + 5], m4, 1e-6);
    EXPECT_NEAR(X[96 + 11], m2, 1e-6);
    // its plastic work at the mid-increment force: (0 + 100/2) t
    EXPECT_NEAR(R("LAMBAC")[2], 0.5 * 100.0 * t, 1e-12);
}

} // namespace
} // namespace zerin
