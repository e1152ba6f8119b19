// The wind load driver on a 40 m vertical mast booked in a work space: base shear and overturning
// moment by hand, increments against the kept totals, and the dispatch of an illegal type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "loads/wind/wind_loads.hpp"
#include "support/model_space.hpp"
#include "workarray/named_values.hpp"

namespace zerin::test {
namespace {

using testing::ModelSpace;
constexpr int kMxCoef = 12;

// 20 elements of 2 m from z 0 to 40; tube width 0.5, Cd 1 (one point); local x along z, local y
// along global x, local z along global y.
struct Mast : ModelSpace {
    int nnp = 21, nel = 20;
    std::vector<double> wilopr;
    std::vector<int> list;
    std::vector<double> fnod, felm;

    void SetUp() override {
        std::vector<double> coord, trot, coef(static_cast<std::size_t>(kMxCoef * nel), 0.0);
        std::vector<int> mnpc, mpmnpc{1}, meltyp, melecc, nboun(static_cast<std::size_t>(nnp), 0);
        for (int n = 0; n < nnp; ++n) coord.insert(coord.end(), {0.0, 0.0, 2.0 * n});
        for (int e = 1; e <= nel; ++e) {
            mnpc.insert(mnpc.end(), {e, e + 1});
            mpmnpc.push_back(2 * e + 1);
            meltyp.push_back(15);
            melecc.insert(melecc.end(), {0, 0});
            trot.insert(trot.end(), {0, 1, 0, 0, 0, 1, 1, 0, 0});
            double* c = coef.data() + kMxCoef * (e - 1);
            c[0] = 1, c[1] = 0.5, c[2] = 0.5, c[4] = 1, c[7] = 0.0, c[8] = 1.0;
        }
        put("TCOORD", coord);
        put("TROT", trot);
        put("ELMCOEFF", coef);
        put("MNPC", mnpc);
        put("MPMNPC", mpmnpc);
        put("MELTYP", meltyp);
        put("MELECC", melecc);
        seti("MxCoefPr", kMxCoef);
        seti("IQUASI", 1);
        seti("iWinMax", 1);
    }
    // A type-21 record of KIND with wind (30, 0, 0), air 1.25, power ALPHA, z_ref 10.
    void wind(int kind, double alpha = 0.0, double ux = 30.0, double uy = 0.0) {
        const std::vector<double> r{
            21, double(kind), ux, uy, 0, 0, 0, 1.25, alpha, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        list.push_back(static_cast<int>(wilopr.size()) + 1);
        wilopr.insert(wilopr.end(), r.begin(), r.end());
    }
    int call(double t) {
        fnod.assign(static_cast<std::size_t>(6 * nnp), 7.0);
        felm.assign(static_cast<std::size_t>(6 * nel), 7.0);
        int e = 0;
        Load_Wind(ws.IW(), ws.RW(), wilopr.data(), list.data(), static_cast<int>(list.size()), fnod.data(),
                  felm.data(), nnp, nel, 0.0, t, 0, kLpu, e);
        return e;
    }
    double named(const char* n) {
        int e = 0;
        return GTTSTR(ws.mstru, n, kLpu, e);
    }
    // Resultant along x of the element line loads (linear between the ends).
    double shear_x() const {
        double s = 0.0;
        for (int e = 0; e < nel; ++e) s += (felm[6 * e] + felm[6 * e + 3]);
        return s; // element length 2: 2 (q1 + q2)/2
    }
};

TEST_F(Mast, ConstantWindGivesHandShearAndMoment) {
    wind(-1);
    ASSERT_EQ(call(1.0), 0);
    // 0.5 rho Cd D U^2 H = 0.5 1.25 1 0.5 900 40
    EXPECT_NEAR(shear_x(), 11250.0, 1e-8);
    EXPECT_NEAR(named("BSHWinLo"), 11250.0, 1e-8);
    EXPECT_NEAR(named("OVTWinLo"), 225000.0, 1e-6);
    EXPECT_EQ(named("DirWinLo"), 0.0);
    // first evaluation: increments are the totals; the same again: no increment
    seti("jWiLoCou", 1);
    ASSERT_EQ(call(2.0), 0);
    for (double f : felm) EXPECT_EQ(f, 0.0);
    for (double f : fnod) EXPECT_EQ(f, 0.0);
}

TEST_F(Mast, PowerLawAndDirectionAndNoBookkeeping) {
    wind(-2, 0.11);
    ASSERT_EQ(call(1.0), 0);
    EXPECT_NEAR(shear_x(), 12377.075, 1e-3); // linear between the element ends (continuum 12 509.67)
    // a shear along -y points to 270 degrees
    wilopr.clear();
    list.clear();
    wind(-1, 0.0, 0.0, -30.0);
    seti("jWiLoCou", 1);
    ASSERT_EQ(call(1.0), 0);
    EXPECT_EQ(named("DirWinLo"), 270.0);
    // with iWinMax 0 the three values keep what they held
    seti("iWinMax", 0);
    wilopr.clear();
    list.clear();
    wind(-1);
    ASSERT_EQ(call(1.0), 0);
    EXPECT_EQ(named("DirWinLo"), 270.0);
    EXPECT_NEAR(named("BSHWinLo"), 11250.0, 1e-8);
}

TEST_F(Mast, IllegalDispatchTypeAfterAWindFieldEntry) {
    // a type-20 entry supplies the data, the last entry's type 5 is the dispatch type
    wilopr = {20, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0};
    list = {1, 9};
    const int e = call(1.0);
    EXPECT_EQ(e, -1);
    const std::string l = out.text();
    EXPECT_NE(l.find("*** ERROR IN Load_Wind ***"), std::string::npos) << l;
    EXPECT_NE(l.find("Illegal Load Type      :          5"), std::string::npos) << l;
}

// A parked three-blade rotor on its hub (0, 0, 50): the rotor-axis element from the hub to (-1, 0, 50)
// (the axis points upwind), one blade element per blade from r 2 to 8 (chord 0.4, Cl = 2 pi alpha), wind
// 10 m/s along x. The wind meets the parked blades square on (alpha 90 degrees).
struct ParkedRotor : ModelSpace {
    int nnp = 8, nel = 4;
    std::vector<double> wilopr{21, -1, 10, 0, 0, 0, 0, 1.225, 0, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<int> list{1};
    std::vector<double> fnod, felm;
    static constexpr double kPi = 3.141592653589793;

    void SetUp() override {
        std::vector<double> coord{0, 0, 50, -1, 0, 50}, trot{1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::vector<double> coef(11, 0.0), tblade(300, 0.0), mill(33, 0.0);
        coef[0] = 1;
        std::vector<int> mnpc{1, 2}, mpmnpc{1, 3}, mblade, mpm, mpt;
        for (int b = 0; b < 3; ++b) {
            const double th = 2.0 * kPi * b / 3, er[3] = {0, std::cos(th), std::sin(th)},
                         y[3] = {0, -std::sin(th), std::cos(th)};
            for (double r : {2.0, 8.0}) coord.insert(coord.end(), {0.0, r * er[1], 50.0 + r * er[2]});
            mnpc.insert(mnpc.end(), {3 + 2 * b, 4 + 2 * b});
            mpmnpc.push_back(5 + 2 * b);
            trot.insert(trot.end(), {er[0], y[0], 1.0, er[1], y[1], 0.0, er[2], y[2], 0.0});
            coef.insert(coef.end(), {6, 0.4, 0.4, 0, 0, 2, 0, -90, -kPi * kPi, 90, kPi * kPi});
            mblade.insert(mblade.end(), {b + 1, b + 2, 0});
            mpm.push_back(3 * b + 1);
            mpt.push_back(100 * b + 1);
            tblade[100 * b] = 8.0, tblade[100 * b + 1] = 5.0, tblade[100 * b + 2] = 0.625;
            mill[13 + b] = b + 1; // IndWinE: the blade's blade element
        }
        mill[0] = 33, mill[5] = 45, mill[9] = 4, mill[11] = 1, mill[12] = 1, mill[16] = 1; // no tower drag
        put("TCOORD", coord);
        put("TROT", trot);
        put("ELMCOEFF", coef);
        put("MNPC", mnpc);
        put("MPMNPC", mpmnpc);
        put("MELTYP", std::vector<int>(4, 15));
        put("MELECC", std::vector<int>(8, 0));
        put("MNPEX", std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8});
        put("MBLADE", mblade);
        put("MPMBLADE", mpm);
        put("MPTBLADE", mpt);
        put("TBLADE", tblade);
        put("MEL2BLAD", std::vector<int>{0, 1, 2, 3});
        put("WMILLDAT", mill);
        seti("MxCoefPr", 11);
        seti("IQUASI", 1);
        seti("nBlade", 3);
        seti("nBladElm", 3);
        setr("TDELTA", 0.01);
    }
    int call(double tprev, double t) {
        fnod.assign(static_cast<std::size_t>(6 * nnp), 0.0);
        felm.assign(static_cast<std::size_t>(6 * nel), 0.0);
        int e = 0;
        Load_Wind(ws.IW(), ws.RW(), wilopr.data(), list.data(), 1, fnod.data(), felm.data(), nnp, nel, tprev,
                  t, 0, kLpu, e);
        return e;
    }
    double named(const char* n) {
        int e = 0;
        return GTTSTR(ws.mstru, n, kLpu, e);
    }
};

TEST_F(ParkedRotor, BladeSumsAndInflowOverTheElapsedTime) {
    ASSERT_EQ(call(0.0, 0.01), 0) << out.text();
    // alpha = 90 degrees (as the inflow angle rounds pi): Cl = pi^2 alpha / 90, lift q c Cl U^2 over 6 m
    const double alpha = 90.0 * kPi / 3.14159, L = 0.5 * 1.225 * 0.4 * kPi * kPi * alpha / 90.0 * 100.0;
    for (const char* n : {"Bl1_Lift", "Bl2_Lift", "Bl3_Lift"}) EXPECT_NEAR(named(n), 6.0 * L, 2e-3) << n;
    EXPECT_EQ(named("Bl1_Drag"), 0.0);
    EXPECT_NEAR(named("Bl1_LMHU"), 5.0 * 6.0 * L, 2e-2);
    // the first balance saw no lift yet; the second runs its filters over 0.5 s, not the step 0.01
    seti("jWiLoCou", 1);
    ASSERT_EQ(call(0.01, 0.51), 0) << out.text();
    const double* tb = reals("TBLADE");
    const double w23 = tb[28], w26 = tb[37], tau1 = static_cast<double>(1.1f) * 8.0 / 10.0;
    ASSERT_NE(w23, 0.0);
    EXPECT_NEAR(w26 / w23, (1.0 + static_cast<double>(0.6f) * tau1 / 0.5) * (1.0 - std::exp(-0.5 / tau1)),
                1e-12);
    // a turbine whose rotor-axis element is missing
    reals("WMILLDAT")[11] = 0;
    EXPECT_EQ(call(0.51, 0.52), -1);
    EXPECT_NE(out.text().find(" *** ERROR IN Load_Wind ***"), std::string::npos);
}

// In a wind that grows with height (10 m/s (z/10)^0.5) each blade element takes its inflow, angle and
// lift at its middle (r = 5, z = 50 + 5 sin(theta)) and carries that line load uniformly: the same at
// both ends, the section records of both ends alike.
TEST_F(ParkedRotor, BladeElementTakesItsSectionAtItsMiddle) {
    wilopr[1] = -2; // power-law profile
    wilopr[8] = 0.5;
    ASSERT_EQ(call(0.0, 0.01), 0) << out.text();
    const double alpha = 90.0 * kPi / 3.14159, cl = kPi * kPi * alpha / 90.0;
    for (int b = 0; b < 3; ++b) {
        const double z = 50.0 + 5.0 * std::sin(2.0 * kPi * b / 3), U = 10.0 * std::sqrt(z / 10.0);
        const double L = 0.5 * 1.225 * 0.4 * cl * U * U;
        const double* tb = reals("TBLADE") + 100 * b;
        EXPECT_NEAR(tb[18], U, 1e-12) << b;    // wind at the section, x
        EXPECT_NEAR(tb[78], U, 1e-12) << b;    // the same for the second end
        EXPECT_NEAR(tb[10], L, 1e-9 * L) << b; // lift per length
        EXPECT_EQ(tb[70], tb[10]) << b;
        const double* fe = felm.data() + 6 * (b + 1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(fe[i], fe[3 + i]) << b << " " << i;
        EXPECT_NEAR(std::sqrt(fe[0] * fe[0] + fe[1] * fe[1] + fe[2] * fe[2]), L, 1e-9 * L) << b;
        const std::string sum = "Bl" + std::to_string(b + 1) + "_Lift";
        EXPECT_NEAR(named(sum.c_str()), 6.0 * L, 1e-5 * L) << b; // a named real: 6 digits
    }
}

} // namespace
} // namespace zerin::test
