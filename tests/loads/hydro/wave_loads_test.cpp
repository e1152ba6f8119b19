// The wave loads of one instant on a vertical pile (tube D 1 from the sea bed to +4.5, nodes at -d,
// -d + 0.1, then every metre from -d + 0.5, two integration points per element), against linear
// wave theory integrated by hand:
// - inertia at t = T/4 (surface at still water, acceleration at its largest): rho Cm pi D^2/4 w^2 a/k;
// - drag under the crest (t = 0): 0.5 rho D (w a)^2 (1/(2k) + a), the profile cut at still water;
// - a current U across: 0.5 rho D U^2 over the wet length, down to the sea bed;
// - buoyancy: rho g pi D^2/4 per metre of wet length.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "loads/hydro/member_force_terms.hpp"
#include "loads/hydro/pile_fixture.hpp"
#include "loads/hydro/wave_loads.hpp"
#include "loads/sea/load_types.hpp"
#include "support/model_space.hpp"

namespace zerin::test {
namespace {

// One pile of a table of cases.
struct PileCase : Pile {
    void TestBody() override {}
};

TEST(PileLoads, BaseShearOfAiryWavesAndCurrents) {
    const double rho = 1025, pi = std::numbers::pi;
    struct Case {
        const char* what;
        double h, period, depth, cd, cm, t, u, dir;
        std::vector<double> profile;
        double bshear, dirbsh, ovtmom;
    } cases[] = {
        // inertia, deep water (A): rho Cm pi/4 w^2 a / k = 15 795
        {"A, t 2.0", 2, 8, 100, 0, 2, 2.0, 0, 0, {}, 15792, 180, 1.3289e6},
        // inertia, 15 m (B): the finite-depth integral is 11 032, its moment about the bed
        // rho Cm pi/4 w^2 a / sinh(kd) (d sinh(kd) / k - (cosh(kd) - 1) / k^2) = 87 531
        {"B, t 2.5", 2, 10, 15, 0, 2, 2.5, 0, 0, {}, 11032, 180, 8.7531e4},
        // drag under the crest: 0.5 rho D (w a)^2 (1/(2k) + a) = 2 830
        {"A, drag, t 0", 2, 8, 100, 1, 0, 0.0, 0, 0, {}, 2828.5, 0, 2.6300e5},
        // 512.5 N/m over 100 m, down to the bed; its moment 512.5 * 100^2 / 2
        {"H 0 and a current", 0, 8, 100, 1, 0, 0.0, 1.0, 30, {}, 51250, 30, 2.5625e6},
        {"a current alone", -1, 8, 100, 1, 0, 0.0, 1.0, 30, {}, 51250, 30, 2.5625e6},
        // factor 1 + z/200: 512.5 * 58.333 = 29 896
        {"a current profile", 0, 8, 100, 1, 0, 0.0, 1.0, 30, {-100, 0.5, 0, 1}, 29889, 30, 1.8151e6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PileCase fresh;
        fresh.build(c.depth, c.cd, c.cm);
        if (c.h >= 0) fresh.airy(c.h, c.period, c.depth);
        if (c.u > 0) fresh.current(c.u, c.dir, c.depth, c.profile);
        ASSERT_EQ(fresh.call(c.t), 0) << fresh.out.text();
        EXPECT_NEAR(fresh.getr("BSHEAR"), c.bshear, 1e-3 * c.bshear);
        EXPECT_EQ(fresh.getr("DIRBSH"), c.dirbsh);
        // the moment takes each element's load at the element's middle: the integral within 0.2 %
        EXPECT_NEAR(fresh.getr("OVTMOM"), c.ovtmom, 2e-3 * c.ovtmom);
        double fx = 0, fy = 0;
        fresh.resultant(fx, fy);
        EXPECT_NEAR(std::hypot(fx, fy), c.bshear, 1e-3 * c.bshear) << "the returned loads carry the shear";
    }
    // the hand integrals the table rests on
    const double w = 2 * pi / 8, k = 99.923 > 0 ? 2 * pi / 99.923 : 0;
    EXPECT_NEAR(rho * 2 * pi / 4 * w * w * 1 / k, 15795, 5);
    EXPECT_NEAR(0.5 * rho * w * w * (1 / (2 * k) + 1), 2830, 2);
}

TEST(PileLoads, DragUnderTheCrestOfNonlinearWaves) {
    // a vertical member D 1, Cd 1, Cm 0 from the bed to a top node below the trough, the crest at the
    // member (t 0): the base shear is 1/2 rho D int u^2 dz, against the velocities of a Fourier solution
    // of the full problem (84 992 N and 57 102 N; the theories' own velocities give 84 554 and 57 044)
    struct Case {
        int type;
        double d, t, h, top, bshear, reference;
    } const cases[] = {
        {2, 50, 12, 12, -6.5, 84520, 84992},
        {4, 30, 10, 10, -5.5, 56998, 57102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PileCase pile;
        pile.build(c.d, 1, 0, 2, c.top);
        pile.regular(c.type, c.h, c.t, c.d);
        ASSERT_EQ(pile.call(0.0), 0) << pile.out.text();
        EXPECT_NEAR(pile.getr("BSHEAR"), c.bshear, 3e-3 * c.bshear);
        EXPECT_NEAR(pile.getr("BSHEAR"), c.reference, 1e-2 * c.reference);
        EXPECT_EQ(pile.getr("DIRBSH"), 0.0);
    }
}

TEST_F(Pile, IncrementsBuoyancyAndSwitches) {
    build(100, 0, 2);
    airy(2, 8, 100);
    ASSERT_EQ(call(2.0), 0) << out.text();
    // buoyancy by points: rho g pi/4 over 100 m of wet pile, centre at the mean depth of the wet
    // elements (the element through the surface acts at its middle, z 0)
    EXPECT_NEAR(getr("BUOYFORT"), 1025 * 9.81 * 0.785398175 * 100, 1e-6 * 789737.5);
    // the named value keeps single precision; the centre itself from the element rows
    EXPECT_NEAR(getr("COBabsZ"), -49.99875, 1e-4);
    double cob[3], total = 0.0;
    int e = 0;
    WeightedCentre(nel, reals("ELMBUOY"), cob, total, kLpu, e);
    EXPECT_NEAR(cob[2], -49.99875, 1e-6);
    double fz = 0.0;
    const double* c = reals("TCOORD");
    for (int e = 0; e < nel; ++e)
        fz += (c[3 * (e + 1) + 2] - c[3 * e + 2]) * (felm[6 * e + 2] + felm[6 * e + 5]) / 2;
    EXPECT_NEAR(fz, 789737.5, 1.0) << "the buoyancy is returned as vertical line loads";
    const std::vector<double> first = felm;
    // the caller counts the calculation; a second call at the same time returns no increments
    seti("JWLCOU", 1);
    ASSERT_EQ(call(2.0), 0);
    for (double v : felm) ASSERT_NEAR(v, 0.0, 1e-9);
    for (double v : fnod) ASSERT_EQ(v, 0.0);
    // buoyancy only, then no buoyancy: the increments against the last totals
    seti("iBuoySW", 1);
    ASSERT_EQ(call(2.0), 0);
    double fx = 0, fy = 0;
    resultant(fx, fy);
    EXPECT_NEAR(fx, 15799.5, 16) << "the wave force is taken away";
    seti("iBuoySW", -1);
    ASSERT_EQ(call(2.0), 0);
    double fz2 = 0.0;
    for (int e = 0; e < nel; ++e)
        fz2 += (c[3 * (e + 1) + 2] - c[3 * e + 2]) * (felm[6 * e + 2] + felm[6 * e + 5]) / 2;
    EXPECT_NEAR(fz2, -789737.5, 1.0) << "the buoyancy is taken away";
}

TEST_F(Pile, CalculationIntervalAndFaults) {
    build(100, 1, 2);
    airy(2, 8, 100);
    seti("IWAVMAX", 0);
    setr("dTWavCal", 0.5);
    seti("JWLCOU", 1);
    std::vector<double> calc_times;
    for (int i = 1; i <= 30; ++i) {
        const double t = 0.1 * i;
        ASSERT_EQ(call(t), 0);
        bool any = false;
        for (double v : felm) any = any || v != 0.0;
        if (any) calc_times.push_back(t);
    }
    ASSERT_GE(calc_times.size(), 4u);
    for (std::size_t i = 1; i < calc_times.size(); ++i) {
        EXPECT_GT(calc_times[i] - calc_times[i - 1], 0.5 - 1e-9);
        EXPECT_LT(calc_times[i] - calc_times[i - 1], 0.6 + 1e-9);
    }
    // too many integration points
    reals("TWLHYD")[kMxHydP * 3 + 6] = 100;
    setr("dTWavCal", 0.0);
    EXPECT_EQ(call(1.0), -1);
    EXPECT_TRUE(out.has("  *** ERROR IN NewLoad00 ***\n"
                        "Too many Integration Points for Element :        104\n"
                        "Specified Number                        :        100\n"
                        "Maximum   Number                        :         99\n"))
        << out.text();
}

TEST_F(Pile, IncrementsSumToTheLastTotals) {
    // inertia at t 2 (15 792 towards -x), then drag under the crest at t 8 (2 828.5 towards +x): the
    // second call returns the change, so the two increments add up to the drag alone
    build(100, 1, 2);
    airy(2, 8, 100);
    ASSERT_EQ(call(2.0), 0);
    double fx1 = 0, fy1 = 0, fx2 = 0, fy2 = 0;
    resultant(fx1, fy1);
    seti("JWLCOU", 1);
    ASSERT_EQ(call(8.0), 0);
    resultant(fx2, fy2);
    EXPECT_NEAR(fx1, -15799.5, 16);
    EXPECT_NEAR(fx1 + fx2, 2828.5, 3);
    EXPECT_NEAR(getr("BSHEAR"), 2828.5, 3);
    EXPECT_EQ(getr("DIRBSH"), 0.0);
}

TEST_F(Pile, AUserDefinedSeaGivesNoPointForce) {
    // type 3 has no point routine: no wave force, buoyancy up to still water
    build(100, 1, 2);
    walopr = {3, 1, 8, 0, 0, 0, 100, 0, 0};
    list = {1};
    ASSERT_EQ(call(2.0), 0) << out.text();
    double fx = 0, fy = 0;
    resultant(fx, fy);
    EXPECT_EQ(fx, 0.0);
    EXPECT_NEAR(getr("BUOYFORT"), 789737.5, 1.0);
}

TEST_F(Pile, AStructureMovingWithTheCurrentFeelsNoDrag) {
    // a dynamic step after the start: the structure's velocities come from the equation vector
    // (every dof its own equation here); the pile moving with the current, 1 m/s at 30 degrees,
    // has no relative velocity and no drag
    build(100, 1, 0);
    current(1.0, 30, 100);
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    std::vector<double> dynv(static_cast<std::size_t>(6 * nnp), 0.0), dyna(dynv.size(), 0.0);
    std::vector<int> meqn(dynv.size());
    for (int n = 0; n < nnp; ++n) {
        dynv[6 * n] = c;
        dynv[6 * n + 1] = s;
    }
    for (std::size_t d = 0; d < meqn.size(); ++d) meqn[d] = static_cast<int>(d) + 1;
    put("DYNV", dynv);
    put("DYNA", dyna);
    put("MEQN", meqn);
    put("VELNP", std::vector<double>(dynv.size(), 9.0));
    put("ACCNP", std::vector<double>(dynv.size(), 9.0));
    fnod.assign(static_cast<std::size_t>(6 * nnp), 0.0);
    felm.assign(static_cast<std::size_t>(6 * nel), 0.0);
    int e = 0;
    NewLoad00(ws.IW(), ws.RW(), walopr.data(), list.data(), static_cast<int>(list.size()), fnod.data(),
              felm.data(), nnp, nel, 0.5, 1.0, 1, kLpu, e);
    ASSERT_EQ(e, 0) << out.text();
    EXPECT_NEAR(getr("BSHEAR"), 0.0, 1e-6);
    EXPECT_NEAR(reals("VELNP")[6 * 5], c, 1e-12) << "the node velocities from the equation vector";
    // a quasi-static call (no dynamic step) takes the structure at rest: the full current drag
    ASSERT_EQ(call(1.0), 0);
    EXPECT_NEAR(getr("BSHEAR"), 51224, 52);
}

// One two-node member (type 15) D 1, Cm 2, buoyancy diameter 1, from its end coordinates X (6) and
// rotation TROT (by columns), with NIP points, buoyancy formulation FORM and section GEO; sea water
// 1025 on a sea bed at -100.
struct OneMember : ModelSpace {
    std::vector<double> fnod = std::vector<double>(12), felm = std::vector<double>(6);
    void member(const std::vector<double>& x, const std::vector<double>& trot, int nip, int form, int geo) {
        put("TCOORD", x);
        put("TROT", trot);
        std::vector<double> w(kMxHydP, 0.0);
        w[0] = 1.0;   // D
        w[2] = 2.0;   // Cm
        w[4] = 1.0;   // buoyancy diameter
        w[6] = nip;   // integration points
        w[13] = 1.0;  // blockage
        w[14] = form; // buoyancy formulation
        w[25] = 1.0;
        put("TWLHYD", w);
        put("MNPC", std::vector<int>{1, 2});
        put("MPMNPC", std::vector<int>{1, 3});
        put("MELTYP", std::vector<int>{15});
        put("MELECC", std::vector<int>{0, 0});
        put("MELGEO", std::vector<int>{geo});
        put("MELEX", std::vector<int>{1});
        seti("MXHYDP", kMxHydP);
        seti("MXGEPR", 10);
        setr("RhoWat", 1025.0);
        setr("G", 9.81);
        setr("Z_botm", -100.0);
    }
    void TestBody() override {}
};

// A closed horizontal tube D 1, L 10, axis at -10, in still water, its buoyancy by panel pressures.
struct Tube : OneMember {
    // end 2 at (10 cos A, 0, -10 + 10 sin A): the tube inclined by A (degrees) in the x-z plane
    int run(int form, double deg = 0.0) {
        const double c = std::cos(deg * std::numbers::pi / 180), s = std::sin(deg * std::numbers::pi / 180);
        // local x along the axis, local y = global y, local z = x cross y; stored by columns
        member({0, 0, -10, 10 * c, 0, -10 + 10 * s}, {c, 0, -s, 0, 1, 0, s, 0, c}, 10, form, 1);
        put("MGETYP", std::vector<int>{1});
        put("MSUTYP", std::vector<int>{1});
        // pipe: inner diameter 0.9, outer diameter 1.0, wall 0.05
        put("TSUGEO", std::vector<double>{0.9, 1.0, 0.05, 0, 0, 0, 0, 0, 0, 0});
        std::vector<double> r{1, 0, 8, 0, 0, 0, 100, 0, 0}; // still water: an Airy record of height 0
        const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 1, 1, 0};
        int e = 0;
        LOAINI(r.data(), loaunt, 0, e);
        const int list[1] = {1};
        NewLoad00(ws.IW(), ws.RW(), r.data(), list, 1, fnod.data(), felm.data(), 2, 1, 0.0, 0.0, 0, kLpu, e);
        return e;
    }
};

TEST(TubeBuoyancy, PanelPressuresOfAClosedTube) {
    // Archimedes: rho g pi D^2/4 L = 78 973.7 N up, half at each end; each cap carries the pressure
    // at its centre, rho g 10 pi/4 = 78 973.7 N, pushing into the tube
    Tube closed;
    ASSERT_EQ(closed.run(4), 0) << closed.out.text();
    const double archimedes = 1025 * 9.81 * std::numbers::pi / 4 * 10;
    EXPECT_NEAR(closed.fnod[2] + closed.fnod[8], archimedes, 1e-4 * archimedes);
    EXPECT_NEAR(closed.fnod[2], closed.fnod[8], 1e-6 * archimedes);
    EXPECT_NEAR(closed.fnod[0], archimedes, 1e-4 * archimedes) << "cap at end 1 pushes along +x";
    EXPECT_NEAR(closed.fnod[6], -archimedes, 1e-4 * archimedes);
    EXPECT_NEAR(closed.fnod[1] + closed.fnod[7], 0.0, 1e-6 * archimedes);
    for (double v : closed.felm) EXPECT_EQ(v, 0.0) << "no line load with the panel formulation";
    // open tube: the same lift, no cap forces
    Tube open;
    ASSERT_EQ(open.run(1), 0) << open.out.text();
    EXPECT_NEAR(open.fnod[2] + open.fnod[8], archimedes, 1e-4 * archimedes);
    EXPECT_NEAR(open.fnod[0], 0.0, 1e-6 * archimedes);
    EXPECT_NEAR(open.fnod[6], 0.0, 1e-6 * archimedes);
    // inclined by 30 degrees and closed: the lift is still the displaced weight, no horizontal force
    Tube tilted;
    ASSERT_EQ(tilted.run(4, 30.0), 0) << tilted.out.text();
    EXPECT_NEAR(tilted.fnod[2] + tilted.fnod[8], archimedes, 1e-4 * archimedes);
    EXPECT_NEAR(tilted.fnod[0] + tilted.fnod[6], 0.0, 1e-4 * archimedes);
}

// A vertical Qirel riser D 1 (nodes 1 at -20 and 2 at -10, two points) without a partner in a current
// of 1 m/s along x, the structure at rest. The record's one coefficient point gives the mean in-line
// coefficient 1 and the mean cross-flow coefficient 0.5 with no oscillation, and damping 0.1: per unit
// length FIN = 512 D Vn^2 - 0.1 rho D Vn VIN and FCR = 0.5 512 D Vn^2 along x and y.
struct QirelRiser : OneMember {
    int run(int nmovavg) {
        // local x up, y along x, z along y
        member({0, 0, -20, 0, 0, -10}, {0, 1, 0, 0, 0, 1, 1, 0, 0}, 2, 0, 0);
        // the average velocities of the moving average: 0.25 along x at node 1, 0.5 at node 2
        put("AVGVEL", std::vector<double>{0.25, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0});
        seti("nMovAvg", nmovavg);
        // a drift filter that the moving average switches off
        setr("KlvCutFq", 1.0);
        setr("TDELTA", 0.1);
        // the Qirel record (still water 100 deep) and a current record along x
        std::vector<double> r(200, 0.0);
        r[0] = 5.0;
        r[2] = 8.0;
        r[6] = 100.0;
        double* S = r.data() + 8;
        S[2] = 21;   // coefficient table
        S[3] = 29;   // element blocks
        S[4] = 59;   // group pointers
        S[5] = 66;   // group members
        S[6] = 73;   // diameter-ratio rows
        S[7] = 83;   // wake curve (none)
        S[13] = 1;   // room for one element
        S[14] = 1;   // points per table
        S[15] = 8;   // values per point
        S[16] = 1;   // tables
        S[17] = 0.1; // damping
        S[18] = 1;   // diameter-ratio rows
        const double cf[8] = {0, 0, 1.0, 0.2, 0.0, 0.5, 0.2, 0.0};
        std::copy(cf, cf + 8, S + 20);
        S[72] = 1.0; // ratio 1
        S[74] = 1.0; // one point
        const double current[12] = {1001, 1.0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0};
        r.insert(r.end(), current, current + 12);
        const int list[2] = {1, 201};
        int e = 0;
        NewLoad00(ws.IW(), ws.RW(), r.data(), list, 2, fnod.data(), felm.data(), 2, 1, 0.0, 1.0, 0, kLpu, e);
        return e;
    }
};

TEST(QirelRiserLoads, TheFlowIsRelativeToTheMovingAverageOfTheFirstNode) {
    const double rho = 1025;
    struct Case {
        int nmovavg;
        double fx, fy;
    } const cases[] = {
        // no moving average: Vn 1, the riser at rest (VIN 0), the filter on but with nothing to filter
        {0, 512.0, 256.0},
        // the moving average of node 1, 0.25 along x, comes off the current and off the riser's
        // velocity: Vn 0.75, VIN -0.25; the drift filter would take 0.1 x 0.25 more off both
        {3, 512.0 * 0.5625 + 0.1 * rho * 0.75 * 0.25, 256.0 * 0.5625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nmovavg);
        QirelRiser riser;
        ASSERT_EQ(riser.run(c.nmovavg), 0) << riser.out.text();
        for (int end = 0; end < 2; ++end) {
            EXPECT_NEAR(riser.felm[3 * end], c.fx, 1e-9 * 512) << end;
            EXPECT_NEAR(riser.felm[3 * end + 1], c.fy, 1e-9 * 512) << end;
        }
    }
}

} // namespace
} // namespace zerin::test
