// Rotor aerodynamics: the vector angle, the momentum balance of one blade element against its closed
// form, the dynamic-stall tables and lag, the tower shadow, the hub wind and yaw, and a three-blade
// rotor in uniform wind whose element balance, thrust and torque are checked against momentum theory
// and a classical blade-element momentum calculation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "loads/wind/rotor_aero.hpp"
#include "loads/wind/section_loads.hpp"
#include "loads/wind/wind_loads.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

constexpr int kLu = 17;

TEST(RotorAero, VectorAngleTable) {
    struct Case {
        double a[3], b[3], angle;
        int ierr;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, std::numbers::pi / 2, 0},
        {{1, 0, 0}, {-2, 0, 0}, std::numbers::pi, 0},
        // parallel vectors whose cosine rounds past 1 are parallel, not 0.8 degrees apart
        {{1, 1, 1}, {2, 2, 2}, 0.0, 0},
        {{0, 0, 0}, {1, 0, 0}, 0.0, -1},
        // a denormal length: the cosine comes out 1.006
        {{1e-161, 0, 0}, {1e150, 0, 0}, 1.006, -1},
    };
    for (const Case& c : cases) {
        int e = 0;
        const double a = VECANG(c.a, c.b, e);
        EXPECT_EQ(e, c.ierr) << c.angle;
        EXPECT_NEAR(a, c.angle, c.ierr == 0 ? 1e-15 : 1e-3) << c.angle;
    }
}

// One element held at constant inputs: R 10, r 5, phi 30, lift 300 N/m, three blades, wind 10.
struct Element {
    double W[18] = {};
    double FL = 300.0;
    int call(double xpt = 0.0) {
        const double V[3] = {0, 0, 10}, N[3] = {0, 0, -1};
        double xpeak = 1.0;
        int e = 0;
        LOA_2311(W, 10.0, 5.0, 30.0, FL, 0.0, 1.225, 0.0, V, 0.0, N, 0.05, 10.0, 3, 0.0, xpt, xpeak, kLu, e);
        return e;
    }
    double w(int i, int j) const { return W[(i - 1) + 3 * (j - 1)]; }
};

TEST(RotorAero, ElementBalanceReachesTheMomentumClosedForm) {
    Element el;
    ASSERT_EQ(el.call(), 0);
    // first call: the previous quasi-steady value is 0, so the rate term lifts w~ for one step
    const double F = 2.0 / std::numbers::pi * std::acos(std::exp(-3.0));
    const double d0 = 4.0 * std::numbers::pi * 1.225 * 5.0 * 10.0 * F,
                 wn0 = -900.0 * std::cos(std::numbers::pi / 6) / d0;
    const double tau1 = static_cast<double>(1.1f);
    EXPECT_NEAR(el.w(3, 3), wn0, 1e-12);
    EXPECT_EQ(el.w(3, 4), el.w(3, 3));
    const double wtil = wn0 * (1.0 + static_cast<double>(0.6f) * tau1 / 0.05);
    EXPECT_NEAR(el.w(3, 6), wtil * (1.0 - std::exp(-0.05 / tau1)), 1e-12);
    for (int k = 1; k < 1000; ++k) ASSERT_EQ(el.call(), 0);
    EXPECT_NEAR(F, 0.9682915, 1e-7);
    EXPECT_NEAR(el.w(2, 1), -0.6850898, 1e-7);
    EXPECT_NEAR(el.w(3, 1), -1.1866103, 1e-7);
    EXPECT_NEAR(el.w(2, 1), el.w(2, 3), 1e-12);
    EXPECT_NEAR(el.w(3, 1), el.w(3, 3), 1e-12);
    // |w_n| (U - |w_n|) = NBL FL cos(phi) / (4 pi rho r F), w_t = w_n tan(phi)
    const double wn = -el.w(3, 1);
    EXPECT_NEAR(wn * (10.0 - wn),
                900.0 * std::cos(std::numbers::pi / 6) / (4.0 * std::numbers::pi * 1.225 * 5.0 * F), 1e-9);
    EXPECT_NEAR(el.w(2, 1), el.w(3, 1) * std::tan(std::numbers::pi / 6), 1e-9);
    // momentum: 4 pi rho r |V'| F |w| = NBL FL
    EXPECT_NEAR(4.0 * std::numbers::pi * 1.225 * 5.0 * (10.0 - wn) * F * std::hypot(el.w(2, 1), el.w(3, 1)),
                900.0, 1e-9);
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(el.w(1, j), 0.0);
}

TEST(RotorAero, ElementBalanceEdgeCases) {
    const double V[3] = {0, 0, 10}, N[3] = {0, 0, -1};
    struct Case {
        double rloc, fl, u, dt, xpeak;
        bool moves;
    };
    const Case cases[] = {
        {10.0, 0.0, 10.0, 0.05, 1.0, false},  // at the tip F = 0: no balance (no 0/0)
        {5.0, 300.0, 0.05, 0.05, 1.0, false}, // no mean wind along the axis
        {5.0, 300.0, 10.0, 0.0, 1.0, false},  // no time elapsed
        {5.0, 300.0, 10.0, 0.05, 0.0, true},  // no along-wind peak: position and peak become 1
    };
    for (const Case& c : cases) {
        double W[18];
        for (int k = 0; k < 18; ++k) W[k] = 0.25 * (k % 3 == 0 ? 0 : 1);
        double xpt = 0.5, xpeak = c.xpeak;
        int e = 0;
        LOA_2311(W, 10.0, c.rloc, 30.0, c.fl, 0.0, 1.225, 0.0, V, 0.0, N, c.dt, c.u, 3, 0.0, xpt, xpeak, kLu,
                 e);
        EXPECT_EQ(e, 0);
        for (double w : W) EXPECT_TRUE(std::isfinite(w));
        EXPECT_EQ(W[5] != 0.25, c.moves) << c.rloc << " " << c.u << " " << c.dt; // W(3,2)
        if (c.xpeak == 0.0) {
            EXPECT_EQ(xpt, 1.0);
            EXPECT_EQ(xpeak, 1.0);
        }
    }
}

TEST(RotorAero, RunawayInductionIsDumpedAndNamesTheElement) {
    testing::Listing l(kLu, "listing");
    Element el;
    el.FL = 30000.0;
    int calls = 0, e = 0;
    while (e == 0 && calls < 3) {
        e = el.call();
        ++calls;
    }
    EXPECT_EQ(e, -1);
    EXPECT_GT(std::hypot(el.w(2, 1), el.w(3, 1)), 20.0);
    const std::string t = l.text();
    const auto at = t.find(" *** ERROR IN LOA_2311 ***, try to move last elemen further away from tip");
    ASSERT_NE(at, std::string::npos) << t;
    for (const char* s :
         {"======== Input Parameters=======\nrRotor\n", "\nrNorm   (3)\n", "Y-Component calc:",
          "Z-Component calc:", "AbsInduced=sqrt(w(2,1)**2+w(3,1)**2)\nAbsInduced is Gt 2*Umean\n"})
        EXPECT_NE(t.find(s, at), std::string::npos) << s;
}

TEST(RotorAero, StallTableOfTheHandExample) {
    const double a[3] = {-10, 10, 30}, cl[3] = {-1, 1, 0.2};
    double inv[3], fs[3], st[3];
    int e = 0;
    DSTTAB(3, a, cl, inv, fs, st, e);
    ASSERT_EQ(e, 0);
    const double f = 0.171572875, cfs[3] = {-0.792893219, 0.792893219, 0.2}, cinv[3] = {-2, 2, 6};
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(inv[j], cinv[j], 1e-12);
        EXPECT_NEAR(st[j], j < 2 ? f : 0.0, 1e-9);
        EXPECT_NEAR(fs[j], cfs[j], 1e-9);
    }
    // a point at the zero-lift angle: every word finite, static lift back at f = f_st
    const double b[3] = {-10, 0, 10}, cb[3] = {-1, 0, 1};
    DSTTAB(3, b, cb, inv, fs, st, e);
    ASSERT_EQ(e, 0);
    for (int j = 0; j < 3; ++j) {
        ASSERT_TRUE(std::isfinite(inv[j]) && std::isfinite(fs[j]) && std::isfinite(st[j]));
        EXPECT_NEAR(inv[j], 0.1 * b[j], 1e-12);
        EXPECT_NEAR(inv[j] * st[j] + (1.0 - st[j]) * fs[j], cb[j], 1e-12);
    }
    // no attached point: an empty range
    const double c[2] = {-1, 1}, cc[2] = {-4, 1};
    DSTTAB(2, c, cc, inv, fs, st, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(st[0], 0.0);
    EXPECT_EQ(st[1], 0.0);
    EXPECT_EQ(fs[0], cc[0]);
    EXPECT_EQ(fs[1], cc[1]);
    // angles that never change sign
    const double p[2] = {5, 10};
    DSTTAB(2, p, cl, inv, fs, st, e);
    EXPECT_EQ(e, -1);
}

// Wing profile, width 0.5 and height 0.5, Cl table (-10, -1), (10, 1), (30, 0.2), room for the table.
std::vector<double> wing_set(int kind, int room) {
    std::vector<double> s{double(kind), 0.5, 0.5, 0, 0, 3, 0, -10, -1, 10, 1, 30, 0.2};
    s.resize(static_cast<std::size_t>(room), 0.0);
    return s;
}

TEST(RotorAero, StallSetUpAndItsErrors) {
    // 10 + 2N + 4 nCl = 28 words: 27 are enough
    std::vector<double> set = wing_set(6, 27);
    const int mb[3] = {1, 1, 0}, mp[1] = {1};
    int e = 0;
    LOA_2400(set.data(), 27, mb, mp, 1, kLu, e);
    ASSERT_EQ(e, 0);
    EXPECT_EQ(set[13], 1.0); // word 8 + 2N
    EXPECT_EQ(set[14], 3.0);
    EXPECT_NEAR(set[15 + 4 + 1], 0.171572875, 1e-9); // f_st of the second row
    // a set of another kind is left alone
    std::vector<double> pipe = wing_set(1, 27);
    const std::vector<double> before = pipe;
    LOA_2400(pipe.data(), 27, mb, mp, 1, kLu, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(pipe, before);
    // no room
    testing::Listing l(kLu, "listing");
    std::vector<double> small = wing_set(6, 26);
    LOA_2400(small.data(), 26, mb, mp, 1, kLu, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(l.text(), " *** ERROR IN LOA_2401 ***\n *** Insufficient space for DynStall Data\n"
                        " *** ERROR IN LOA_2400 ***\n");
}

TEST(RotorAero, StallLagInTheSectionLoad) {
    std::vector<double> set = wing_set(6, 27);
    int e = 0;
    LOA_2401(set.data(), 27, kLu, e);
    const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, vs[3] = {0, 0, 0}, syr[4] = {0, 0, 0, 0};
    const int mp[1] = {1}, mb[3] = {1, 1, 0};
    auto section = [&](double deg, double f0, double dt, double* tb) {
        const double vw[3] = {0.0, -10.0 * std::cos(deg * std::numbers::pi / 180),
                              10.0 * std::sin(deg * std::numbers::pi / 180)};
        tb[49] = f0;
        double f[3], m[3];
        LOA_2010(vw, vs, T, set.data(), f, m, 0.0, dt, 1.25, tb, mp, 1, mb, mp, nullptr, 1, 1, syr, kLu, e);
    };
    // tau = 4 c / V = 0.2 s; DT/tau = ln 2 takes f half-way from 1 to f_st
    double tb[100] = {};
    section(20.0, 1.0, 0.2 * std::log(2.0), tb);
    ASSERT_EQ(e, 0);
    const double a = tb[11], u = (a - 10.0) / 20.0;
    const double fst = 0.171572875 * (1.0 - u), inv = 2.0 + 4.0 * u,
                 fs = 0.792893219 + (0.2 - 0.792893219) * u;
    const double f = fst + 0.5 * (1.0 - fst);
    EXPECT_NEAR(tb[49], f, 1e-9);
    EXPECT_NEAR(tb[44], inv * f + (1.0 - f) * fs, 1e-8); // C3
    // near 30 degrees the attached lift would be 24 times the static: kept static, f unchanged
    double tc[100] = {};
    section(29.0, 1.0, 1e-6, tc);
    const double us = (tc[11] - 10.0) / 20.0, stat = 1.0 + (0.2 - 1.0) * us;
    EXPECT_NEAR(tc[44], stat, 1e-12);
    EXPECT_EQ(tc[49], 1.0);
}

TEST(RotorAero, TowerShadowCases) {
    const double tower[6] = {0, 0, 0, 0, 0, 50}, vw[3] = {10, 0, 2};
    struct Case {
        double p[3], cd, dia, factor; // wind scaled by factor
    };
    // 4 m tower, Cd 1: 20 m downstream x1 = 36, b = 3; the centre-line deficit sqrt(4/36)
    const double c20 = std::sqrt(4.0 / 36.0);
    const Case cases[] = {
        {{0, 10, 60}, 1.0, 4.0, 1.0},                          // above the top
        {{-10, 0, 10}, 1.0, 4.0, 1.0},                         // upstream
        {{0, 0, 10}, 1.0, 4.0, 0.5},                           // on the axis: 1 - Cd/2
        {{20, 0, 10}, 1.0, 4.0, 1.0 - c20},                    // centre line
        {{20, 3, 10}, 1.0, 4.0, 1.0 - c20 * std::exp(-0.693)}, // y' = b: half the deficit
        {{20, 0, 10}, 1e-7, 4.0, 1.0},                         // no drag
    };
    for (const Case& c : cases) {
        double ws[3];
        int e = 0;
        TOWSHD(0.0, c.p, tower, c.cd, c.dia, vw, ws, kLu, e);
        EXPECT_EQ(e, 0);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(vw[i] + ws[i], c.factor * vw[i], 1e-6) << c.p[0] << c.p[1];
    }
    EXPECT_NEAR(std::exp(-0.693), 0.5, 1e-4);
    // a vertical wind has no horizontal wake
    const double up[3] = {0, 0, 5}, p[3] = {20, 0, 10};
    double ws[3];
    int e = 0;
    TOWSHD(0.0, p, tower, 1.0, 4.0, up, ws, kLu, e);
    EXPECT_EQ(ws[2], 0.0);
}

// Constant wind (UX, UY, 0) of a type-21 record, air 1.225.
std::vector<double> constant_wind(double ux, double uy) {
    return {21, -1, ux, uy, 0, 0, 0, 1.225, 0, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

TEST(RotorAero, BladeSectionWindAndPlainMember) {
    const std::vector<double> wr = constant_wind(10, 0);
    const double hf[3] = {2, 1, 1}, tower[6] = {0, 0, 0, 0, 0, 100}, syr[4] = {0, 0, 0, 0};
    const double p[3] = {20, 0, 50};
    double tb[100] = {};
    tb[5] = -1, tb[6] = 0.5, tb[7] = 0.25; // induced velocity
    const int mp[1] = {1};
    double vw[3];
    int e = 0;
    LOA_2100(0.0, hf, wr.data(), p, tower, 1.0, 4.0, tb, mp, 0, 1, syr, vw, kLu, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(vw[0], 20.0); // a plain member: no shadow, no induction
    EXPECT_EQ(vw[1], 0.0);
    EXPECT_EQ(tb[58], 0.0);
    LOA_2100(0.0, hf, wr.data(), p, tower, 1.0, 4.0, tb, mp, 1, 1, syr, vw, kLu, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(vw[0], 20.0 * (1.0 - std::sqrt(4.0 / 36.0)) - 1.0, 1e-12);
    EXPECT_EQ(vw[1], 0.5);
    EXPECT_EQ(vw[2], 0.25);
    EXPECT_EQ(tb[58], 10.0); // words 59-61: the unscaled wind
    EXPECT_EQ(tb[59], 0.0);
    // a wind record of another type
    std::vector<double> bad = wr;
    bad[0] = 20;
    LOA_2100(0.0, hf, bad.data(), p, tower, 1.0, 4.0, tb, mp, 1, 1, syr, vw, kLu, e);
    EXPECT_EQ(e, -1);
}

TEST(RotorAero, HubWindAndYaw) {
    const std::vector<double> wr = constant_wind(10, 0);
    const double hf[3] = {1, 1, 1}, hub[3] = {0, 0, 50};
    const double c = std::cos(std::numbers::pi / 18), s = std::sin(std::numbers::pi / 18);
    struct Case {
        double axis[3], yaw, dir;
    };
    const Case cases[] = {
        {{-1, 0, 0}, 0.0, 0.0}, {{-c, -s, 0}, 0.1745329, -0.1745329}, {{-c, s, 0}, -0.1745329, 0.1745329}};
    for (const Case& k : cases) {
        double mill[40] = {}, tb[2 * 100] = {};
        const int mp[2] = {1, 101};
        int e = 0;
        LOA_2020(0.0, hf, wr.data(), hub, k.axis, 1, tb, mp, 2, mill, kLu, e);
        ASSERT_EQ(e, 0);
        EXPECT_NEAR(mill[31], k.yaw, 1e-7);
        EXPECT_NEAR(mill[30], k.dir, 1e-7);
        EXPECT_EQ(mill[32], 10.0);
        EXPECT_EQ(mill[34], 0.0);
        EXPECT_EQ(tb[100 + 61], 10.0);
    }
    std::vector<double> bad = wr;
    bad[0] = 20;
    double mill[40] = {}, tb[100] = {};
    const int mp[1] = {1};
    int e = 0;
    LOA_2020(0.0, hf, bad.data(), hub, cases[0].axis, 1, tb, mp, 1, mill, kLu, e);
    EXPECT_EQ(e, -1);
}

// Three blades of 16 elements of 0.5 m from r 2 to 10, chord 0.4, Cl = 2 pi alpha, no drag, twist 0,
// held at one azimuth and turning at 3 rad/s about +x (downwind) in a uniform wind of 10 m/s. The
// rotor lies in the plane x = 0 through the hub; the elements' x axes run outwards, their z axes
// downwind. ROT turns the whole rotor and wind about z (to show that the direction does not matter).
struct Rotor {
    static constexpr int kNbl = 3, kNe = 16, kNpT = 100;
    double rot = 0.0; // turn of rotor and wind about z, radians
    std::vector<double> coord, trot, tblade, coef, wrec;
    std::vector<int> mnpc, mpmnpc, mblade, mpm, mpt;
    double axis[3] = {}, ex[3] = {}, mill[40] = {}, indwine[3] = {}, dxwak = 0.0;
    int nel = kNbl * kNe, ihub = 0;

    // the direction (c, s, 0) of the wind
    void turn(const double* a, double* b) const {
        b[0] = std::cos(rot) * a[0] - std::sin(rot) * a[1];
        b[1] = std::sin(rot) * a[0] + std::cos(rot) * a[1];
        b[2] = a[2];
    }
    void build() {
        const double x[3] = {1, 0, 0};
        turn(x, ex);
        for (int i = 0; i < 3; ++i) axis[i] = -ex[i];
        const double w[3] = {10, 0, 0};
        double wt[3];
        turn(w, wt);
        wrec = constant_wind(wt[0], wt[1]);
        coord = {0, 0, 50};
        ihub = 1;
        int e = 0;
        for (int b = 0; b < kNbl; ++b) {
            const double th = 2.0 * std::numbers::pi * b / kNbl;
            double er[3], y[3];
            const double er0[3] = {0, std::cos(th), std::sin(th)}, y0[3] = {0, -std::sin(th), std::cos(th)};
            turn(er0, er);
            turn(y0, y);
            for (int k = 0; k <= kNe; ++k)
                for (int i = 0; i < 3; ++i) coord.push_back((i == 2 ? 50.0 : 0.0) + (2.0 + 0.5 * k) * er[i]);
            const int n0 = 1 + b * (kNe + 1);
            for (int k = 0; k < kNe; ++k) {
                ++e;
                mnpc.insert(mnpc.end(), {n0 + k + 1, n0 + k + 2});
                mpmnpc.push_back(2 * e - 1);
                // rows of T: local x (radial), y (direction of motion), z (downwind), column by column
                trot.insert(trot.end(), {er[0], y[0], ex[0], er[1], y[1], ex[1], er[2], y[2], ex[2]});
                mblade.insert(mblade.end(), {b + 1, e, 0});
                mpm.push_back(3 * (e - 1) + 1);
                mpt.push_back(kNpT * (e - 1) + 1);
                std::vector<double> t(kNpT, 0.0);
                t[0] = 10.0;
                t[1] = 2.25 + 0.5 * k;
                t[2] = t[1] / 10.0;
                tblade.insert(tblade.end(), t.begin(), t.end());
                if (indwine[b] == 0.0 && t[2] > 0.7) indwine[b] = e;
            }
        }
        mpmnpc.push_back(2 * e + 1);
        // wing profile, width and height 0.4, Cl = 2 pi alpha
        const std::vector<double> c{6,
                                    0.4,
                                    0.4,
                                    0,
                                    0,
                                    2,
                                    0,
                                    -90,
                                    -std::numbers::pi * std::numbers::pi,
                                    90,
                                    std::numbers::pi * std::numbers::pi};
        for (int k = 0; k < nel; ++k) coef.insert(coef.end(), c.begin(), c.end());
    }
    const double* node(int n) const { return coord.data() + 3 * (n - 1); }
    // one evaluation at TIME; the line loads Q (6 per element, both ends, global) out
    int evaluate(double time, double dt, std::vector<double>& Q) {
        int e = 0;
        const double hf[3] = {1, 1, 1}, tl[6] = {0, 0, 0, 0, 0, 1}, syr[4] = {0, 0, 0, 0};
        LOA_2020(time, hf, wrec.data(), coord.data(), axis, ihub, tblade.data(), mpt.data(), nel, mill, kLu,
                 e);
        if (e != 0) return e;
        const RotorBlades blades{.MBLADE = mblade.data(),
                                 .MPMBLADE = mpm.data(),
                                 .NBL = kNbl,
                                 .TBLADE = tblade.data(),
                                 .MPTBLADE = mpt.data(),
                                 .NBE = nel,
                                 .AXIS = axis,
                                 .CONE = 0.0,
                                 .IHUB = ihub,
                                 .INDWINE = indwine};
        LOA_2300(time, hf, dt, wrec.data(), 1.225, blades, trot.data(), mnpc.data(), mpmnpc.data(),
                 coord.data(), dxwak, kLu, e);
        if (e != 0) return e;
        Q.assign(6 * static_cast<std::size_t>(nel), 0.0);
        for (int el = 1; el <= nel; ++el)
            for (int k = 1; k <= 2; ++k) {
                const double* p = node(mnpc[2 * (el - 1) + k - 1]);
                double vw[3], vs[3], m[3];
                // section velocity omega x (p - hub), omega = 3 along the downwind axis
                const double r[3] = {p[0] - coord[0], p[1] - coord[1], p[2] - coord[2]};
                vs[0] = 3.0 * (ex[1] * r[2] - ex[2] * r[1]);
                vs[1] = 3.0 * (ex[2] * r[0] - ex[0] * r[2]);
                vs[2] = 3.0 * (ex[0] * r[1] - ex[1] * r[0]);
                LOA_2100(time, hf, wrec.data(), p, tl, 0.0, 0.0, tblade.data(), mpt.data(), el, 1, syr, vw,
                         kLu, e);
                if (e != 0) return e;
                LOA_2010(vw, vs, trot.data() + 9 * (el - 1), coef.data() + 11 * (el - 1),
                         Q.data() + 6 * (el - 1) + 3 * (k - 1), m, time - dt, time, 1.225, tblade.data(),
                         mpt.data(), el, mblade.data(), mpm.data(), nullptr, 0, k, syr, kLu, e);
                if (e != 0) return e;
            }
        return 0;
    }
    double* rec(int el) { return tblade.data() + kNpT * (el - 1); } // rec(el)[j - 1] is word j
    // thrust along the wind and torque about the downwind axis from the linear line loads
    void totals(const std::vector<double>& Q, double& thrust, double& torque) const {
        thrust = torque = 0.0;
        for (int el = 1; el <= nel; ++el) {
            const double* p1 = node(mnpc[2 * (el - 1)]);
            const double* p2 = node(mnpc[2 * (el - 1) + 1]);
            const double* q = Q.data() + 6 * (el - 1);
            const double r1 = std::hypot(p1[0], p1[1], p1[2] - 50.0),
                         r2 = std::hypot(p2[0], p2[1], p2[2] - 50.0);
            const double* T = trot.data() + 9 * (el - 1);
            const double y[3] = {T[1], T[4], T[7]};
            const double t1 = q[0] * y[0] + q[1] * y[1] + q[2] * y[2],
                         t2 = q[3] * y[0] + q[4] * y[1] + q[5] * y[2];
            const double a1 = q[0] * ex[0] + q[1] * ex[1] + q[2] * ex[2],
                         a2 = q[3] * ex[0] + q[4] * ex[1] + q[5] * ex[2];
            const double L = r2 - r1;
            thrust += L * (a1 + a2) / 2.0;
            torque += L * (t1 * (2.0 * r1 + r2) + t2 * (r1 + 2.0 * r2)) / 6.0;
        }
    }
};

// Classical blade-element momentum at the element mid radii with Prandtl's tip loss.
void classical_bem(double& thrust, double& torque) {
    thrust = torque = 0.0;
    const double U = 10.0, om = 3.0, R = 10.0, c = 0.4, rho = 1.225;
    for (int k = 0; k < 16; ++k) {
        const double r = 2.25 + 0.5 * k, sigma = 3.0 * c / (2.0 * std::numbers::pi * r);
        double a = 0.0, ap = 0.0, phi = 0.0, cl = 0.0;
        for (int it = 0; it < 500; ++it) {
            phi = std::atan2(U * (1.0 - a), om * r * (1.0 + ap));
            cl = 2.0 * std::numbers::pi * phi;
            const double F =
                2.0 / std::numbers::pi * std::acos(std::exp(-1.5 * (R - r) / (r * std::sin(phi))));
            const double an =
                1.0 / (4.0 * F * std::sin(phi) * std::sin(phi) / (sigma * cl * std::cos(phi)) + 1.0);
            const double apn = 1.0 / (4.0 * F * std::cos(phi) / (sigma * cl) - 1.0);
            a = 0.5 * (a + an);
            ap = 0.5 * (ap + apn);
        }
        const double w2 = U * U * (1.0 - a) * (1.0 - a) + om * om * r * r * (1.0 + ap) * (1.0 + ap);
        thrust += 0.5 * rho * w2 * c * 3.0 * cl * std::cos(phi) * 0.5;
        torque += 0.5 * rho * w2 * c * 3.0 * cl * std::sin(phi) * r * 0.5;
    }
}

TEST(RotorAero, FrozenRotorMeetsMomentumTheory) {
    testing::Listing l(kLu, "listing");
    double tb = 0.0, qb = 0.0;
    classical_bem(tb, qb);
    EXPECT_NEAR(tb, 6188.5, 1.0);
    EXPECT_NEAR(qb, 17311.5, 1.0);
    const double disc = 0.5 * 1.225 * std::numbers::pi * 100.0;
    EXPECT_NEAR(tb / (disc * 100.0), 0.3216, 1e-4);
    EXPECT_NEAR(qb * 3.0 / (disc * 1000.0), 0.2699, 1e-4);
    EXPECT_LT(qb * 3.0 / (disc * 1000.0), 16.0 / 27.0);
    const double kGamma = (1.570795 - std::numbers::pi / 2) * (180.0 / 3.14159) * (std::numbers::pi / 180.0);
    double thrust[2], torque[2];
    for (int turned = 0; turned < 2; ++turned) {
        Rotor r;
        r.rot = turned == 1 ? std::numbers::pi / 2 : 0.0;
        r.build();
        std::vector<double> Q;
        for (int n = 1; n <= 2000; ++n) ASSERT_EQ(r.evaluate(0.01 * n, 0.01, Q), 0) << n << l.text();
        r.totals(Q, thrust[turned], torque[turned]);
        // each element: NBL FL cos(phi - gamma) = 4 pi rho r F U^2 a (1 - a), with FL and phi as the balance
        // saw them; gamma is the section angle of a blade in the rotor plane, -1.3e-6 rad from the
        // rounded pi/2 of the angle formula (it turns the lift by that much)
        for (int el = 1; el <= r.nel; ++el) {
            double* t = r.rec(el);
            const double rr = t[1], phi = t[39] * std::numbers::pi / 180.0, a = -t[21 + 2] / 10.0;
            const double F =
                2.0 / std::numbers::pi * std::acos(std::exp(-1.5 * (10.0 - rr) / (rr * std::sin(phi))));
            const double lhs = 3.0 * t[10] * std::cos(phi - kGamma),
                         rhs = 4.0 * std::numbers::pi * 1.225 * rr * F * 100.0 * a * (1.0 - a);
            EXPECT_NEAR(lhs / rhs, 1.0, 1.5e-6) << el; // the tip element still settles at 1e-6
        }
    }
    EXPECT_NEAR(thrust[0], 6218.9, 0.6);
    EXPECT_NEAR(torque[0], 17456.8, 1.8);
    EXPECT_NEAR(thrust[0] / tb, 1.0, 0.01);
    EXPECT_NEAR(torque[0] / qb, 1.0, 0.01);
    EXPECT_NEAR(thrust[1], thrust[0], 1e-6 * thrust[0]);
    EXPECT_NEAR(torque[1], torque[0], 1e-6 * torque[0]);
}

TEST(RotorAero, RotorErrorsNameTheBladeOrElement) {
    testing::Listing l(kLu, "listing");
    std::vector<double> Q;
    {
        Rotor r;
        r.build();
        r.indwine[1] = 3.402823466e38; // blade 2 without representative element
        EXPECT_EQ(r.evaluate(0.01, 0.01, Q), -1);
    }
    EXPECT_NE(l.text().find(" *** ERROR IN LOA_2300 ***\n   No representative element of blade:      2"),
              std::string::npos)
        << l.text();
    {
        Rotor r;
        r.build();
        double* T = r.trot.data() + 9 * 4; // element 5: z axis upwind
        for (int i : {1, 2, 4, 5, 7, 8}) T[i] = -T[i];
        EXPECT_EQ(r.evaluate(0.01, 0.01, Q), -1);
    }
    EXPECT_NE(l.text().find(" Blade Elem No :      5\n   Element z axis points upwind"), std::string::npos);
    {
        Rotor r;
        r.build();
        int e = 0;
        for (int n = 1; n <= 50 && e == 0; ++n) {
            r.rec(16)[10] = 30000.0; // a runaway lift at the last element of blade 1
            e = r.evaluate(0.01 * n, 0.01, Q);
        }
        EXPECT_EQ(e, -1);
    }
    EXPECT_NE(l.text().find(" *** ERROR IN LOA_2300 ***\n Blade Elem No :     16"), std::string::npos)
        << l.text();
}

} // namespace
} // namespace zerin::test
