// Wind at a point, section coefficients and section loads, against hand values; the fluctuating
// load of a pre-generated wind field whose variance is known by construction.
#include <gtest/gtest.h>

#include <cmath>

#include "loads/sea/answer_unit.hpp"
#include "loads/wind/section_loads.hpp"
#include "loads/wind/wind_field.hpp"
#include "loads/wind/wind_load_types.hpp"
#include "loads/wind/wind_loads.hpp"
#include "loads/wind/wind_models.hpp"
#include "support/listing.hpp"

#include <string>
#include <vector>

namespace zerin {
namespace {

// A type-21 record: kind, wind (10, 0, 0), origin 0, lowest z 0, density 1.25, alpha 0.11, z_ref 90,
// then the kind's words from W12.
struct Rec {
    double w[20] = {21, -2, 10, 0, 0, 0, 0, 1.25, 0.11, 20, 90};
    Rec(int kind, std::initializer_list<double> extra = {}) {
        w[1] = kind;
        int k = 11;
        for (double v : extra) w[k++] = v;
    }
};

double speed(const double* u) {
    return std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
}

TEST(WindModels, APointOnTheLowestLevelIsInTheWindWhateverItsRoundOff) {
    // the constant wind of 10 m/s from a lowest level of 3 m: a node placed on the level keeps its
    // wind after a deflection of round-off size, a point a millimetre below has none
    Rec r(-1);
    r.w[6] = 3.0;
    struct Row {
        double z, speed;
    } rows[] = {{3.0, 10.0}, {3.0 - 4e-15, 10.0}, {3.0 - 2e-9, 10.0}, {3.0 + 1e-9, 10.0}, {2.999, 0.0}};
    for (const Row& row : rows) {
        const double p[3] = {0.0, 0.0, row.z};
        double u[3] = {1, 1, 1};
        int e = 0;
        WindProfile(0.0, p, r.w, u, 0, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(speed(u), row.speed) << row.z;
    }
    EXPECT_FALSE(below_lowest_level(3.0 - 1e-12, 3.0));
    EXPECT_TRUE(below_lowest_level(3.0 - 1e-6, 3.0));
    EXPECT_FALSE(below_lowest_level(-1e-10, 0.0)); // at least 1 m of extent: 1e-9 m
    EXPECT_TRUE(below_lowest_level(-2e-9, 0.0));
}

TEST(WindModels, IecCasesAtHubHeightGiveHandValues) {
    // I_ref 0.16, V 10, z_ref 90, D 126: sigma1 = 0.16 (0.75*10 + 5.6) = 2.096, Lambda1 = 42
    EXPECT_NEAR(TurbIntens(0.16, 10.0) * 10.0, 2.096, 1e-12);
    EXPECT_DOUBLE_EQ(TurbScale(90.0), 42.0);
    EXPECT_NEAR(TurbScale(30.0), 21.0, 1e-12);
    EXPECT_NEAR(GustEOG(10.0, 50.0, 90.0, 126.0, 0.16), 5.320615, 1e-6);
    EXPECT_NEAR(GustEOG(10.0, 11.0, 90.0, 126.0, 0.16), 1.35, 1e-12); // the V_e bound
    EXPECT_NEAR(DirChangeEDC(10.0, 90.0, 126.0, 0.16, 1.0), 36.63612, 1e-5);
    EXPECT_NEAR(DirChangeEDC(10.0, 90.0, 126.0, 0.16, -1.0), -36.63612, 1e-5);
    EXPECT_DOUBLE_EQ(DirChangeECD(3.0, 20.0, 10.0, 1.0), 180.0);
    EXPECT_DOUBLE_EQ(DirChangeECD(8.0, 20.0, 10.0, 1.0), 90.0);
    EXPECT_DOUBLE_EQ(DirChangeECD(15.0, 20.0, 10.0, 1.0), 48.0);
    EXPECT_NEAR(ShearEWS(90.0 - 63.0, 90.0, 126.0, 6.4, 0.16, 10.0, 5.0, 10.0), -6.030869, 1e-6);
    EXPECT_DOUBLE_EQ(TowerWake(0.0, 0.0, 4.0, 1.0, 8.0), 4.0);
    EXPECT_DOUBLE_EQ(TowerWake(-1.0, 0.0, 4.0, 1.0, 8.0), 8.0);

    struct Case {
        int kind;
        std::initializer_list<double> extra;
        double z, t, expect; // speed at the point
    };
    const double gust = 10.0 + 0.74 * 5.320615;
    const Case cases[] = {
        {-2, {}, 90.0, 0.0, 10.0},                                         // z_w = z_ref: exactly W3..W5
        {-31, {0.16, 0.0, 10.5, 50.0, 126.0}, 90.0, 5.25, gust},           // EOG at T/2
        {-31, {0.16, 0.0, 10.5, 50.0, 126.0}, 90.0, 0.0, 10.0},            // at T0: the mean
        {-31, {0.16, 0.0, 10.5, 50.0, 126.0}, 90.0, 10.5, 10.0},           // at T0 + T: the mean
        {-31, {0.16, -1.0, 10.5, 50.0, 126.0}, 90.0, 5.25, 10.0},          // T0 < 0: never starts
        {-34, {0.16, 0.0, 10.0, 6.4, 126.0, 0.0}, 90.0 - 63.0, 5.0, -1.0}, // EWS below hub (checked apart)
    };
    for (const Case& c : cases) {
        Rec r(c.kind, c.extra);
        const double p[3] = {0.0, 0.0, c.z};
        double u[3] = {0, 0, 0};
        int e = 0;
        LOA_2110(c.t, p, r.w, "TOTAL ", u, 0.0, 0, e);
        EXPECT_EQ(e, 0) << c.kind;
        if (c.expect >= 0.0) {
            EXPECT_NEAR(speed(u), c.expect, 2e-6) << c.kind << " t " << c.t;
        }
        if (c.kind == -2) {
            EXPECT_EQ(u[0], 10.0);
        }
        if (c.kind == -34) {
            const double vm = 10.0 * std::pow(27.0 / 90.0, 0.11);
            const double dv = ShearEWS(27.0, 90.0, 126.0, 6.4, 0.16, vm, 5.0, 10.0);
            EXPECT_LT(dv, 0.0);
            EXPECT_NEAR(u[0], vm + dv, 1e-12);
        }
        // below the lowest wind level: nothing, for every kind, during a gust too
        r.w[6] = 200.0;
        LOA_2110(c.t, p, r.w, "TOTAL ", u, 0.0, 0, e);
        EXPECT_EQ(speed(u), 0.0) << c.kind;
    }
    // direction change: turned by theta_e after the change, and kept
    Rec edc(-32, {0.16, 0.0, 10.0, 50.0, 126.0, 1.0});
    const double hub[3] = {0.0, 0.0, 90.0};
    double u[3];
    int e = 0;
    LOA_2110(100.0, hub, edc.w, "TOTAL ", u, 0.0, 0, e);
    EXPECT_NEAR(std::atan2(u[1], u[0]) * 180.0 / 3.14159, 36.63612, 1e-4);
    EXPECT_NEAR(speed(u), 10.0, 1e-12);
    // unknown kind and wrong type fail
    Rec bad(-11);
    e = 0;
    LOA_2110(0.0, hub, bad.w, "TOTAL ", u, 0.0, 0, e);
    EXPECT_EQ(e, -1);
}

TEST(WindModels, GridFileShiftWindowAndRottenValues) {
    // direction 90 deg, y 100, U_h 10: looked up 10 s earlier, never below 0
    const double p[3] = {0.0, 100.0, 5.0}, u0[3] = {0.0, 10.0, 0.0};
    double p2[3], t2 = 0.0;
    int e = 0;
    GwfPointShift(30.0, p, u0, p2, t2, 0, e);
    EXPECT_NEAR(t2, 20.0, 1e-12);
    EXPECT_NEAR(p2[1], 0.0, 1e-12);
    GwfPointShift(4.0, p, u0, p2, t2, 0, e);
    EXPECT_EQ(t2, 0.0);
    const double along_x[3] = {10.0, 0.0, 0.0};
    GwfPointShift(4.0, p, along_x, p2, t2, 0, e);
    EXPECT_EQ(t2, 4.0);
    EXPECT_EQ(p2[1], 100.0);

    // a grid record: header at 20, flags at 60; T1 0, T2 10; total field present
    double w[120] = {};
    w[0] = 21;
    w[1] = -3;
    w[11] = 20; // h
    w[12] = 60; // f
    w[20 + 10 - 1] = 0.0;
    w[20 + 11 - 1] = 10.0;
    w[60 + 11 - 1] = 1.0; // iWinVec
    const double pt[3] = {0.0, 0.0, 5.0};
    double u[3] = {4.0, 0.0, 0.0};
    e = 0;
    LOA_2110(20.0, pt, w, "TOTAL ", u, 0.5, 0, e); // outside [T1, T2]: zero, no failure
    EXPECT_EQ(e, 0);
    EXPECT_EQ(u[0], 2.0); // WFAC 0.5: mean of the new value (0) and the one passed in
    w[60 + 11 - 1] = 0.0; // no total field
    LOA_2110(20.0, pt, w, "TOTAL ", u, 0.0, 0, e);
    EXPECT_EQ(e, -1);

    // a point in no cell of the grid (a coordinate gone to NaN upstream) fails the look-up
    // instead of giving the wind of a node outside the field
    double g[80] = {};
    g[0] = 21;
    g[1] = -3;
    g[11] = 20;                                           // h
    g[20 + 31 - 1] = 1;                                   // nStep
    g[20 + 32 - 1] = g[20 + 33 - 1] = g[20 + 34 - 1] = 2; // nX, nY, nZ
    g[20 + 35 - 1] = 111;                                 // three uniform axes
    for (int a = 17; a <= 20; ++a) g[a - 1] = 60;         // times and coordinate lists at W(70)...
    g[70 - 1] = 0.0, g[71 - 1] = 10.0;                    // 0 .. 10 on every axis
    const double lost[3] = {std::nan(""), 1.0, 1.0};
    double q[3];
    int it1 = 0, it2 = 0, ix = 0, iy = 0, iz = 0;
    double wt = 0.0;
    e = 0;
    GwfLocate(0.0, lost, g, q, it1, it2, wt, ix, iy, iz, 0, e);
    EXPECT_EQ(e, -1);
    const double inside[3] = {5.0, 1.0, 1.0};
    e = 0;
    GwfLocate(0.0, inside, g, q, it1, it2, wt, ix, iy, iz, 0, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(ix, 2); // x 5 of 0 .. 10 cut into 2 cells
    EXPECT_EQ(iy, 1);

    // a component at or below -1e20 fails
    Rec rotten(-1);
    rotten.w[2] = -2e20;
    e = 0;
    LOA_2110(0.0, pt, rotten.w, "TOTAL ", u, 0.0, 0, e);
    EXPECT_EQ(e, -1);
}

TEST(WindSections, InterpHistoryAngleAndPipeLoads) {
    const double tab[4] = {0.0, 1.0, 10.0, 2.0};
    double y = 0.0, dy = 0.0;
    interp(20.0, tab, 2, y, dy);
    EXPECT_DOUBLE_EQ(y, 3.0);
    EXPECT_NEAR(dy, 5.729577866666166, 1e-13);
    interp(20.0, tab, 1, y, dy);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(dy, 0.0);
    interp(20.0, tab, 0, y, dy);
    EXPECT_EQ(y, 0.0);
    const double hist[2] = {10.0, 0.5};
    EXPECT_EQ(WindHistFactor(5.0, hist, 1), 0.0);
    EXPECT_EQ(WindHistFactor(20.0, hist, 1), 0.5);
    EXPECT_EQ(WindHistFactor(20.0, hist, 0), 1.0);

    // identity axes: local = global
    const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double vl[3], a = 0.0;
    int e = 0;
    const double my[3] = {0, -1, 0}, pz[3] = {0, 0, 1}, py[3] = {0, 1, 0};
    LOA_2011(my, T, vl, a, 0, e);
    EXPECT_EQ(a, 0.0);
    LOA_2011(pz, T, vl, a, 0, e);
    EXPECT_NEAR(a, 90.00007602, 1e-8);
    LOA_2011(py, T, vl, a, 0, e);
    EXPECT_NEAR(a, -179.99984796, 1e-8);

    // pipe: kind 1, width 0.5, height 0.5, Cd 1 (one point), no other tables
    double coef[12] = {1, 0.5, 0.5, 0, 1, 0, 0, 0.0, 1.0};
    const double vw[3] = {0.0, 30.0, 0.0}, vs[3] = {0, 0, 0}, syr[4] = {0, 0, 0, 0};
    double f[3], m[3];
    LOA_2010(vw, vs, T, coef, f, m, 0.0, 1.0, 1.25, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 1, syr,
             0, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(f[1], 0.5 * 1.25 * 0.5 * 30.0 * 30.0, 1e-9); // q D Cd v Vc = 281.25 N/m
    EXPECT_NEAR(f[0], 0.0, 1e-12);
    // axial flow only: only F1 = q D C1 u|u|
    coef[3] = 1;
    coef[4] = 1;
    const double cx[8] = {0.0, 0.2, 0.0, 1.0};
    std::copy(cx, cx + 4, coef + 7);
    const double ax[3] = {-10.0, 0.0, 0.0};
    LOA_2010(ax, vs, T, coef, f, m, 0.0, 1.0, 1.25, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 1, syr,
             0, e);
    EXPECT_NEAR(f[0], -0.625 * 0.5 * 0.2 * 100.0, 1e-12);
    EXPECT_EQ(f[1], 0.0);
    EXPECT_EQ(f[2], 0.0);
    // kind 6 takes the height for drag
    double wing[10] = {6, 0.5, 2.0, 0, 1, 0, 0, 0.0, 1.0};
    LOA_2010(vw, vs, T, wing, f, m, 0.0, 1.0, 1.25, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 1, syr,
             0, e);
    EXPECT_NEAR(f[1], 0.625 * 2.0 * 900.0, 1e-9);
    // a section point other than 1 or 2 fails
    e = 0;
    LOA_2010(vw, vs, T, wing, f, m, 0.0, 1.0, 1.25, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, 3, syr,
             0, e);
    EXPECT_EQ(e, -1);
}

TEST(WindSections, BladeTipReducesLiftOnly) {
    const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Cl 1 (one point), Cd 1 (one point), width and height 1; wind along -y (angle 0)
    const double coef[14] = {1, 1, 1, 0, 1, 1, 0, 0.0, 1.0, 0.0, 1.0};
    const double vw[3] = {0, -10, 0}, vs[3] = {0, 0, 0}, syr[4] = {0, 0, 0, 0};
    const int mp[1] = {1}, mb[5] = {1, 1, 0, 0, 0};
    for (double rr : {0.5, 0.99, 1.0}) {
        double tb[100] = {};
        tb[2] = rr;
        double f[3], m[3];
        int e = 0;
        LOA_2010(vw, vs, T, coef, f, m, 0.0, 1.0, 1.25, tb, mp, 1, mb, mp, nullptr, 0, 1, syr, 0, e);
        ASSERT_EQ(e, 0);
        const double k = rr > 0.98 ? (1.0 - rr) / 0.02 : 1.0;
        EXPECT_NEAR(tb[10], 62.5 * k, 1e-9) << rr; // LIFT
        EXPECT_NEAR(tb[44], k, 1e-9);              // C3
        EXPECT_NEAR(f[2], 62.5 * k, 1e-9);         // F3 = L cos 0
        EXPECT_NEAR(f[1], -62.5, 1e-9);            // F2 (drag) not reduced
    }
}

// Lift normal and drag parallel to the inflow whatever the twist and the relaxation: the
// coefficients are read at the angle of attack, the directions come from the inflow itself.
TEST(WindSections, LiftNormalToTheInflowWhateverTheTwist) {
    const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Cl 0.5 and Cd 1.0 at every angle (one point each), chord (height) 0.4, wing profile
    const double coef[14] = {6, 0.4, 0.4, 0, 1, 1, 0, 0.0, 1.0, 0.0, 0.5};
    const int mp[1] = {1}, mb[5] = {1, 1, 0, 0, 0};
    struct Case {
        double twist, syrup, prev;
    };
    // inflow along +z (90 degrees) at 20 m/s: q c = 0.625 * 400 * 0.4 = 100 N/m per unit coefficient
    for (const Case c : {Case{0, 0, 0}, Case{20, 0, 0}, Case{-35, 0, 0}, Case{20, 0.5, 10}}) {
        double tb[100] = {};
        tb[2] = 0.5;      // r/R
        tb[41] = c.twist; // word 42
        tb[11] = c.prev;  // word 12, the previous angle
        const double syr[4] = {c.syrup, 0, 0, 0};
        const double vw[3] = {0, 0, 20}, vs[3] = {0, 0, 0};
        double f[3], m[3];
        int e = 0;
        LOA_2010(vw, vs, T, coef, f, m, 0.0, 1.0, 1.25, tb, mp, 1, mb, mp, nullptr, 0, 1, syr, 0, e);
        ASSERT_EQ(e, 0);
        // drag 100 N/m along the flow (+z), lift 50 N/m normal to it (+y for a flow along +z)
        EXPECT_NEAR(f[2], 100.0, 1e-3) << c.twist << " " << c.syrup;
        EXPECT_NEAR(f[1], 50.0, 1e-3) << c.twist << " " << c.syrup;
        // the angle kept is the angle of attack: geometric 90 plus the twist, relaxed
        EXPECT_NEAR(tb[11], c.syrup * c.prev + (1.0 - c.syrup) * (90.0 + c.twist), 1e-3);
    }
}

TEST(WindLoads, NodalMomentsAndIncrements) {
    // one element along z, length 2; moment 1 at end 1 and 3 at end 2 about x
    const int mnpc[2] = {1, 2}, mp[2] = {1, 3};
    const double xyz[6] = {0, 0, 0, 0, 0, 2};
    const double xm[6] = {1, 0, 0, 3, 0, 0};
    double f[12] = {};
    WindLo2Nod(1, mnpc, mp, xm, xyz, f);
    EXPECT_NEAR(f[3], 2.0 * (0.5 + 2.0 / 6.0), 1e-12);
    EXPECT_NEAR(f[9], 2.0 * (0.5 + 2.0 / 3.0), 1e-12);
    EXPECT_NEAR(f[3] + f[9], 4.0, 1e-12); // the resultant of the moment line
    double tot[12] = {};
    double g[12];
    std::copy(f, f + 12, g);
    Tot2Incr(g, tot, 2);
    EXPECT_EQ(g[3], f[3]); // first: the totals
    std::copy(f, f + 12, g);
    Tot2Incr(g, tot, 2);
    EXPECT_EQ(g[3], 0.0); // the same again: no increment
    const double ul[12] = {0, 0, 0, 0.1, 0, 0, 0, 0, 0, 0.3, 0, 0};
    EXPECT_EQ(Get_UL4(1, 2, ul), 0.3);
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

using testing::Listing;

// A type-20 record (no history pairs): start of the field W5, origin W6, mode word W7 -1 (first
// call); the parameter block from word 20: U10 P0, alpha P1, air P3, direction x (P14), ramp P23.
std::vector<double> field_record(double u10, double start, double ramp) {
    std::vector<double> w(80, 0.0); // the block reaches P49, the dynamic switch (0)
    w[0] = 20;
    w[4] = start;
    w[6] = -1;
    w[10] = 20;
    double* p = w.data() + 19;
    p[0] = u10;
    p[3] = 1.25;
    p[14] = 1.0;
    p[23] = ramp;
    return w;
}

TEST(WindField, MeanLoadRampOriginAndMissingParameters) {
    Listing out, err{94, "err"};
    const double T[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0}; // local x along z, local y along global x
    const double coef[12] = {1, 0.5, 0.5, 0, 1, 0, 0, 0.0, 1.0};
    const double v[6] = {}, a[6] = {};
    const double p[3] = {0.0, 0.0, 10.0}, at_origin[3] = {0.0, 0.0, 0.0};
    std::vector<double> w = field_record(30.0, 10.0, 10.0);
    double x[3] = {}, q[3] = {};
    int e = 0;
    LOAD20(0.0, 5.0, w.data(), p, v, a, x, 1, 1, coef, T, q, Listing::LPU, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(w[6], 0.0); // the mode word leaves the first call
    // half-way through the ramp: half the mean wind, 15 m/s: 0.5 rho U^2 Cd B
    EXPECT_NEAR(q[0], 0.5 * 1.25 * 225.0 * 0.5, 1e-9);
    LOAD20(0.0, 20.0, w.data(), p, v, a, x, 1, 1, coef, T, q, Listing::LPU, e);
    EXPECT_NEAR(q[0], 0.5 * 1.25 * 900.0 * 0.5, 1e-9);
    LOAD20(0.0, 20.0, w.data(), at_origin, v, a, x, 1, 1, coef, T, q, Listing::LPU, e);
    EXPECT_EQ(q[0], 0.0); // at the wind origin: no load
    std::vector<double> slow = field_record(0.04, 0.0, 1.0);
    LOAD20(0.0, 20.0, slow.data(), p, v, a, x, 1, 1, coef, T, q, Listing::LPU, e);
    EXPECT_EQ(q[0], 0.0); // in-plane speed below 0.05
    // a member along the wind: no cross-flow, no load and no failure
    const double along[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    LOAD20(0.0, 20.0, w.data(), p, v, a, x, 1, 1, coef, along, q, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(q[0], 0.0);
    // elements without wind parameters, at the wind start: listed once each
    std::vector<double> fresh = field_record(30.0, 0.0, 1.0);
    const double none[12] = {};
    for (int iel : {3, 3, 4})
        for (int k : {1, 2}) LOAD20(0.0, 0.0, fresh.data(), p, v, a, x, iel, k, none, T, q, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    const std::string t = err.text();
    std::size_t n = 0;
    for (std::size_t at = t.find(" => ZERO wind load"); at != std::string::npos;
         at = t.find(" => ZERO", at + 1))
        ++n;
    EXPECT_EQ(n, 2u) << t;
    EXPECT_NE(t.find("Internal element number:      3 => ZERO wind load on this element"), std::string::npos);
}

} // namespace
} // namespace zerin

#include <filesystem>

#include "platform/units.hpp"

namespace zerin {
namespace {

TEST(WindField, NodeExtractionInterpolatesBilinearlyAndListsOutsideNodes) {
    // a field of 4 x 2 points, dy 10, dz 5, axes along the global ones; u at point (i, j) of step s is
    // i + 10 j + 100 s, v = 1, w = 0
    const int ny = 4, nz = 2, nstep = 2, in = 81, out = 82;
    testing::Listing err{94, "err"};
    UnitOpen a;
    a.file = "nodewind_field.bin";
    a.status = UnitStatus::Replace;
    a.access = UnitAccess::Direct;
    a.form = UnitForm::Unformatted;
    a.recl_bytes = 12 * ny * nz;
    ASSERT_EQ(unit_open(in, a), 0);
    std::vector<float> rec(3 * ny * nz, 0.0f);
    ASSERT_EQ(unit_write_rec(in, 1, rec.data(), rec.size() * sizeof(float)), 0); // the header record
    for (int s = 1; s <= nstep; ++s) {
        for (int j = 0; j < nz; ++j)
            for (int i = 0; i < ny; ++i) {
                rec[3 * (i + ny * j)] = static_cast<float>(i + 10 * j + 100 * s);
                rec[3 * (i + ny * j) + 1] = 1.0f;
            }
        ASSERT_EQ(unit_write_rec(in, s + 1, rec.data(), rec.size() * sizeof(float)), 0);
    }
    UnitOpen b = a;
    b.file = "winnodes.bin";
    b.recl_bytes = 12 * 3;
    ASSERT_EQ(unit_open(out, b), 0);
    // inside the middle of a cell, on the upper y edge, and outside
    const double xyz[9] = {0.0, 15.0, 2.5, 0.0, 30.0, 5.0, 0.0, -1.0, 2.0};
    const double origin[3] = {0, 0, 0}, dir[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int e = 0;
    NODEWIND(3, xyz, origin, dir, ny, nz, 10.0, 5.0, nstep, in, out, 94, testing::Listing::LPU, e);
    ASSERT_EQ(e, 0);
    float got[9];
    ASSERT_EQ(unit_read_rec(out, 2, got, sizeof got), 0);
    EXPECT_FLOAT_EQ(got[0], 206.5f); // the mean of the corners 1, 2, 11, 12, plus 200
    EXPECT_FLOAT_EQ(got[1], 1.0f);
    EXPECT_FLOAT_EQ(got[3], 213.0f); // the last cell at the upper edges: point (3, 1)
    EXPECT_FLOAT_EQ(got[6], 0.0f);   // outside: no fluctuation
    EXPECT_EQ(unit_record_count(out), nstep);
    unit_close(in);
    unit_close(out);
    EXPECT_EQ(std::filesystem::file_size("winnodes.bin"), 12u * 3 * nstep); // 12 bytes per node and step
    EXPECT_TRUE(err.has("The following nodes are outside the"));
}

// A pre-generated file of 4 x 2 points (dy 1, dz 20), mean 10 m/s, 2400 steps of 0.25 s (fmin 0,
// fmax 4, N 2400): at every point u' = sum of sqrt(2 S(f_k) df) cos(2 pi f_k t + phi_k), f_k = k/600
// (k = 1 .. 1199, below the step's Nyquist frequency), S the Kaimal spectrum of sigma 2.096,
// L = 8.1 * 42 m at 10 m/s. Over one period its variance is sum S(f_k) df by construction.
std::string kaimal_file() {
    const int ny = 4, nz = 2, n = 2400;
    const double sigma = 2.096, L = 8.1 * 42.0, V = 10.0, df = 1.0 / 600.0;
    std::vector<double> amp(1200), phase(1200);
    for (int k = 1; k < 1200; ++k) {
        const double f = k * df;
        const double S = 4.0 * sigma * sigma * (L / V) / std::pow(1.0 + 6.0 * f * L / V, 5.0 / 3.0);
        amp[k] = std::sqrt(2.0 * S * df);
        phase[k] = std::fmod(0.7 * k * k + 0.3 * k, 2.0 * M_PI);
    }
    std::vector<float> rec(3 * ny * nz * (n + 1), 0.0f);
    float* head = rec.data();
    head[0] = 10.0f, head[15] = ny, head[16] = nz, head[17] = 1.0f, head[18] = 20.0f;
    head[19] = 0.0f, head[20] = 4.0f, head[21] = float(n);
    for (int j = 0; j < n; ++j) {
        double u = 0.0;
        for (int k = 1; k < 1200; ++k) u += amp[k] * std::cos(2.0 * M_PI * k * j / n + phase[k]);
        float* r = rec.data() + 3 * ny * nz * (j + 1);
        for (int p = 0; p < ny * nz; ++p) r[3 * p] = static_cast<float>(u);
    }
    return std::string(reinterpret_cast<const char*>(rec.data()), rec.size() * sizeof(float));
}

TEST(WindField, FluctuatingFieldHasTheVarianceOfItsSpectrum) {
    Listing out, err{94, "err"}, screen{18, "screen"};
    constexpr int kAnswers = 43;
    const std::int32_t loaunt[8] = {kAnswers, 18, 66, 67, 68, 1, 2, 1000000};
    std::vector<double> w;
    {
        test::AnswerUnit files(kAnswers, "kaimal_field.bin", kaimal_file(), "kaimal_answers.txt",
                               "yes\nkaimal_field.bin\nn\n");
        // fluctuations from t 1; origin 0; U 10 at 10 m, alpha 0, air 1.25; field origin 0, no turn
        const double x[12] = {1.0, 0.0, 10.0, 0.0, 1.25, 0, 0, 0, 0, 0, 0, 0};
        std::vector<double> r(16, 0.0);
        r[0] = 20, r[1] = 1, r[2] = 2, r[3] = 12;
        std::copy(x, x + 12, r.begin() + 4);
        int size = 0, ierr = 0;
        LOAI20(r.data(), "SIZE", size, loaunt, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << out.text();
        w = r;
        w.resize(16 + static_cast<std::size_t>(size), 0.0);
        LOAI20(w.data(), "INIT", size, loaunt, Listing::LPU, ierr);
        ASSERT_EQ(ierr, 0) << out.text();
    }
    // a pipe (Cd 1, B 0.5) along y at z 10; local y along global x, local z along z
    const double T[9] = {0, 1, 0, 1, 0, 0, 0, 0, 1};
    const double coef[12] = {1, 0.5, 0.5, 0, 1, 0, 0, 0.0, 1.0};
    const double ends[2][3] = {{0.0, 1.0, 10.0}, {0.0, 2.0, 10.0}}, still[6] = {};
    double q[3], x[3];
    int e = 0;
    auto load = [&](double tprev, double t) {
        double drag = 0.0;
        for (int k : {1, 2}) {
            x[0] = 0.0;
            LOAD20(tprev, t, w.data(), ends[k - 1], still, still, x, 1, k, coef, T, q, Listing::LPU, e);
            if (k == 1) drag = q[0];
        }
        return drag;
    };
    EXPECT_NEAR(load(0.0, 0.0), 0.0, 1e-12); // before the start: the mean wind has no ramp
    load(0.0, 0.5);
    EXPECT_EQ(e, 0) << out.text();
    // one period of the field: the mean drag 0.5 rho U^2 Cd B, and its first-order fluctuation
    // rho B Cd U u'
    const int n = 2400;
    double sum = 0.0, sum2 = 0.0;
    for (int j = 0; j < n; ++j) {
        const double f = load(1.0 + 0.25 * (j - 1), 1.0 + 0.25 * j);
        sum += f;
        sum2 += f * f;
    }
    ASSERT_EQ(e, 0) << out.text();
    const double mean = sum / n, var = sum2 / n - mean * mean;
    EXPECT_NEAR(mean, 31.25, 1e-6);
    EXPECT_NEAR(var / (6.25 * 6.25), 3.861550, 3.861550 * 1e-6); // the variance of u'
    EXPECT_NEAR(std::sqrt(var), 12.28177, 1e-5);
    // after the file: the mean load, said once
    EXPECT_NEAR(load(600.0, 601.0), 31.25, 1e-9);
    EXPECT_EQ(w[6], 3.0);
    for (int lun = 70; lun <= 93; ++lun)
        if (unit_inquire(lun).opened) unit_close(lun);
    std::remove("winnodes.bin");
}

} // namespace
} // namespace zerin
