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

} // namespace
} // namespace zerin::test
