// The friction spring against Coulomb friction by hand: stick until mu*N, slip at mu*N, elastic
// unloading, 4 mu N times the slip amplitude dissipated in a closed displacement cycle; the normal
// spring of each type; the data checks and the screen lines of "**Initiate**"; the friction model's
// yield function, return and tangent; zero friction limits without NaN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/listing.hpp"
#include "elements/spring/friction_spring.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

using testing::Listing;
constexpr int kFrictionMx = 8;

// One friction spring: material row (type, mu, k, friction code, force code), its history, and the
// steps of a run (update at a deformation, final update).
struct FrictionSpring {
    std::vector<double> mat = std::vector<double>(kFrictionMx, 0.0);
    std::vector<double> h = std::vector<double>(kFrictionHistory, 0.0);
    std::int32_t melmat[1] = {1};
    int ierr = 0;

    FrictionSpring(double TYPE, double MU, double K, double FRIC, double FORCE) {
        const double m[5] = {TYPE, MU, K, FRIC, FORCE};
        std::copy(m, m + 5, mat.begin());
    }
    std::vector<std::string> screen; // the screen lines of the last "**Initiate**"

    void initiate(int NH = kFrictionHistory) {
        ::testing::internal::CaptureStdout();
        Spring40(1, h.data(), NH, mat.data(), kFrictionMx, melmat, Listing::LPU, ierr);
        unit_flush(6);
        std::istringstream in(::testing::internal::GetCapturedStdout());
        screen.clear();
        for (std::string l; std::getline(in, l);) screen.push_back(l);
    }
    // forces of an update at DEF
    std::vector<double> update(std::vector<double> DEF) {
        DEF.resize(6, 0.0);
        std::vector<double> f(6, 0.0);
        Spring42(DEF.data(), h.data(), f.data(), 0, Listing::LPU, ierr);
        return f;
    }
    // one converged step to DEF
    std::vector<double> step(const std::vector<double>& DEF) {
        const auto f = update(DEF);
        Spring43(h.data(), Listing::LPU, ierr);
        return f;
    }
    std::vector<double> stiffness() {
        std::vector<double> s(36, -1.0);
        Spring41(h.data(), s.data(), 0, Listing::LPU, ierr);
        return s;
    }
    double w(int W) const { return h[static_cast<std::size_t>(W - 1)]; }
};

double at(const std::vector<double>& S, int I, int J) {
    return S[static_cast<std::size_t>((I - 1) + 6 * (J - 1))];
}

TEST(FrictionInitiate, HistoryWordsAndScreen) {
    FrictionSpring s(3, 0.3, 1000, 12, 3);
    Listing out;
    s.initiate();
    ASSERT_EQ(s.ierr, 0);
    const double want[26] = {60, 12, 27, 33, 39, 45, 51,  61,   61, 61, 61, 1, 3,
                             2,  1,  2,  1,  3,  0,  0.3, 1000, 0,  0,  0,  0, 0};
    for (int w = 1; w <= 26; ++w) EXPECT_EQ(s.w(w), want[w - 1]) << "word " << w;
    EXPECT_EQ(s.screen,
              (std::vector<std::string>{"", "", " ** NwElHi =    60", "", " Spring Type :         3",
                                        " Fric Coeff  :       0.3", " Spring Stif :    1000.0",
                                        " Dof Code Fri:        12", " Fric Dof 1            1",
                                        " Fric Dof 2            2", " Dof Code For:         3",
                                        " ForceDof 1            3", " ForceDof 2            0"}));
    EXPECT_TRUE(out.lines().empty());
}

TEST(FrictionInitiate, ComponentCodes) {
    struct Case {
        double code;
        int n, c1, c2;
    } cases[] = {{12, 2, 1, 2}, {3, 1, 3, 0}, {0, 0, 0, 0}, {64, 2, 6, 4}};
    for (const Case& c : cases) {
        FrictionSpring s(3, 0.3, 1000, c.code, 0);
        s.initiate();
        EXPECT_EQ(s.ierr, 0) << c.code;
        EXPECT_EQ(s.w(14), c.n) << c.code;
        EXPECT_EQ(s.w(15), c.c1) << c.code;
        EXPECT_EQ(s.w(16), c.c2) << c.code;
    }
}

TEST(FrictionInitiate, RefusedData) {
    struct Case {
        const char* what;
        double type, k, fric, force;
        int nh;
        std::vector<std::string> reasons;
    } cases[] = {
        {"history of 59 words", 3, 1000, 1, 3, 59, {}},
        {"friction code 101", 3, 1000, 101, 3, 60, {"*** Too many DOFs."}},
        {"force code 123", 3, 1000, 1, 123, 60, {"*** Too many DOFs."}},
        {"digit 7", 3, 1000, 7, 3, 60, {"*** Illegal Dof Code Fri:         7"}},
        {"units digit 0 of 30", 3, 1000, 30, 3, 60, {"*** Illegal Dof Code Fri:        30"}},
        {"component named twice", 3, 1000, 1, 33, 60, {"*** Illegal Dof Code For:        33"}},
        {"negative code", 3, 1000, -1, 3, 60, {"*** Illegal Dof Code Fri:        -1"}},
        {"code 100", 3, 1000, 100, 3, 60, {"*** Illegal Dof Code Fri:       100"}},
        {"spring type 4", 4, 1000, 1, 3, 60, {"*** Illegal Spring Type :         4"}},
        {"no stiffness", 3, 0, 1, 3, 60, {"*** Illegal Spring Stif :  0.0000E+00"}},
        {"two force components, type 1",
         1,
         1000,
         3,
         12,
         60,
         {"*** Only symmetric Spring available when ", "*** friction depends on two force components."}},
        {"two force components, type 2",
         2,
         1000,
         3,
         12,
         60,
         {"*** Only symmetric Spring available when ", "*** friction depends on two force components."}},
    };
    for (const Case& c : cases) {
        FrictionSpring s(c.type, 0.3, c.k, c.fric, c.force);
        Listing out;
        s.initiate(c.nh);
        EXPECT_EQ(s.ierr, -1) << c.what;
        std::vector<std::string> want{"*** ERROR IN Spring40 ***"};
        want.insert(want.end(), c.reasons.begin(), c.reasons.end());
        EXPECT_EQ(out.lines(), want) << c.what;
        // the length line comes first, and nothing is laid out
        const auto& shown = s.screen;
        ASSERT_GE(shown.size(), 3U) << c.what;
        EXPECT_EQ(shown[2], " ** NwElHi = " + std::string(c.nh == 59 ? "   59" : "   60")) << c.what;
        EXPECT_EQ(shown.size(), 3U) << c.what;
        EXPECT_EQ(s.w(1), 0.0) << c.what;
    }
    // a one-sided spring without force components, and two force components on the symmetric spring
    for (const auto& [type, force] : {std::pair{1.0, 0.0}, std::pair{3.0, 12.0}, std::pair{0.0, 0.0}}) {
        FrictionSpring s(type, 0.3, 1000, 3, force);
        s.initiate();
        EXPECT_EQ(s.ierr, 0) << type << " " << force;
    }
}

// k = 1000, mu = 0.3, type 3, normal force from component 3, friction on component 1.
TEST(FrictionSpring, StickSlipAndUnloading) {
    FrictionSpring s(3, 0.3, 1000, 1, 3);
    s.initiate();
    // the normal spring is compressed by 0.01: N = 10; no normal force yet, so no friction limit
    auto f = s.step({0, 0, -0.01});
    EXPECT_EQ(f[2], -10.0);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_FALSE(std::isnan(s.w(53)));
    struct Case {
        double u, force, state;
        double tangent;
    } path[] = {
        {0.001, 1.0, 0, 1000}, // stick below mu N = 3
        {0.005, 3.0, 1, 0},    // slip at mu N
        {0.004, 2.0, 0, 1000}, // elastic unloading from the slip
        {-0.002, -3.0, 1, 0},  // slip the other way after 2 mu N / k
    };
    for (const Case& c : path) {
        f = s.update({c.u, 0, -0.01});
        EXPECT_NEAR(f[0], c.force, 1e-12) << c.u;
        EXPECT_EQ(f[2], -10.0) << c.u;
        EXPECT_EQ(s.w(54), c.state) << c.u;
        const auto k = s.stiffness();
        EXPECT_NEAR(at(k, 1, 1), c.tangent, 1e-9) << c.u;
        EXPECT_EQ(at(k, 3, 3), 1000.0) << c.u;
        EXPECT_EQ(at(k, 2, 2), 0.0) << c.u;
        Spring43(s.h.data(), Listing::LPU, s.ierr);
    }
    EXPECT_EQ(s.ierr, 0);
    // the stick state stores its yield value, the slip state 1.0
    s.step({-0.001, 0, -0.01});
    EXPECT_NEAR(s.w(53), 2.0 / 3.0 - 1.0, 1e-12);
    // an iteration starts again from the converged state: the last update is not accumulated
    s.update({0.5, 0, -0.01});
    f = s.update({-0.0005, 0, -0.01});
    EXPECT_NEAR(f[0], -1.5, 1e-12);
}

TEST(FrictionSpring, ClosedCycleDissipatesFourMuNSlip) {
    // N = 1000 x 0.01 = 10, c = mu N = 3, stick 3/1000 = 0.003; cycles of amplitude A = 0.01 in steps
    // of 0.0005 (kinks at step ends): energy of each closed cycle 4 c (A - c/k) = 0.084
    FrictionSpring s(3, 0.3, 1000, 1, 3);
    s.initiate();
    s.step({0, 0, -0.01});
    const double du = 0.0005, A = 0.01;
    double u = 0.0, f = 0.0, work = 0.0;
    auto go = [&](double to) {
        const int n = static_cast<int>(std::lround(std::fabs(to - u) / du));
        for (int i = 1; i <= n; ++i) {
            const double un = u + (to > u ? du : -du);
            const double fn = s.step({un, 0, -0.01})[0];
            work += 0.5 * (f + fn) * (un - u);
            u = un;
            f = fn;
        }
    };
    go(A);
    for (int cycle = 0; cycle < 2; ++cycle) {
        const double start = work;
        go(-A);
        EXPECT_NEAR(f, -3.0, 1e-12);
        go(A);
        EXPECT_NEAR(f, 3.0, 1e-12);
        EXPECT_NEAR(work - start, 4 * 3.0 * (A - 3.0 / 1000), 1e-12) << "cycle " << cycle;
    }
}

TEST(FrictionSpring, OneSidedNormalSprings) {
    // deformation of the force component 3 in tension (+) and compression (-)
    struct Case {
        double type, d, force, stiff;
    } cases[] = {{1, 0.01, 10, 1000},   {1, -0.01, 0, 0},    {2, 0.01, 0, 0},
                 {2, -0.01, -10, 1000}, {3, 0.01, 10, 1000}, {3, -0.01, -10, 1000}};
    for (const Case& c : cases) {
        FrictionSpring s(c.type, 0.3, 1000, 1, 3);
        s.initiate();
        const auto f = s.update({0.002, 0, c.d});
        EXPECT_EQ(f[2], c.force) << c.type << " " << c.d;
        EXPECT_EQ(at(s.stiffness(), 3, 3), c.stiff) << c.type << " " << c.d;
        // out of contact nothing holds the spring sideways: no friction force, no NaN
        Spring43(s.h.data(), Listing::LPU, s.ierr);
        const auto g = s.update({0.004, 0, c.d});
        if (c.force == 0.0) {
            EXPECT_EQ(g[0], 0.0) << c.type << " " << c.d;
            EXPECT_EQ(at(s.stiffness(), 1, 1), 0.0) << c.type << " " << c.d;
        } else {
            EXPECT_NEAR(g[0], 2.0, 1e-12) << c.type << " " << c.d; // stick over 0.002
        }
        EXPECT_EQ(s.ierr, 0);
    }
}

TEST(FrictionSpring, WithoutForceComponentSlipsAtMu) {
    FrictionSpring s(0, 0.3, 1000, 2, 0);
    s.initiate();
    auto f = s.update({0, 0.0002});
    EXPECT_NEAR(f[1], 0.2, 1e-12);
    f = s.update({0, 0.01});
    EXPECT_NEAR(f[1], 0.3, 1e-12);
    const auto k = s.stiffness();
    EXPECT_TRUE(std::all_of(k.begin(), k.end(), [](double v) { return v == 0.0; }));
    // components named by neither code carry nothing
    f = s.update({5, 0.01, 5, 5, 5, 5});
    for (int i : {0, 2, 3, 4, 5}) EXPECT_EQ(f[static_cast<std::size_t>(i)], 0.0) << i;
}

TEST(FrictionSpring, ComponentNamedTwiceTakesTheNormalSpring) {
    FrictionSpring s(3, 0.3, 1000, 3, 3);
    s.initiate();
    const auto f = s.update({0, 0, 0.02});
    EXPECT_EQ(f[2], 20.0);
    EXPECT_EQ(at(s.stiffness(), 3, 3), 1000.0);
}

TEST(FrictionSpring, TwoForceComponentsAreIndependentSprings) {
    // normal springs on 1 and 2, friction on 3; the stiffness is the derivative of the forces
    FrictionSpring s(3, 0.5, 1000, 3, 12);
    s.initiate();
    const std::vector<double> d{0.003, -0.004, 0.0};
    auto f = s.step(d);
    EXPECT_EQ(f[0], 3.0);
    EXPECT_EQ(f[1], -4.0);
    const auto k = s.stiffness();
    for (int j = 1; j <= 2; ++j) {
        auto dp = d;
        dp[static_cast<std::size_t>(j - 1)] += 1e-6;
        const auto fp = s.update(dp);
        for (int i = 1; i <= 2; ++i)
            EXPECT_NEAR((fp[static_cast<std::size_t>(i - 1)] - f[static_cast<std::size_t>(i - 1)]) / 1e-6,
                        at(k, i, j), 1e-6)
                << i << " " << j;
    }
    // the friction limit is mu times the resultant 5
    s.update(d);
    f = s.update({0.003, -0.004, 0.01});
    EXPECT_NEAR(f[2], 2.5, 1e-12);
}

TEST(FrictionSpring, SlippingPairKeepsStiffnessAcrossTheSlip) {
    // friction on 1 and 2 without force component: c = mu = 0.5 each
    FrictionSpring s(0, 0.5, 1000, 12, 0);
    s.initiate();
    // a trial (3, 4) returns radially to the circle of radius 0.5
    const auto f = s.update({0.003, 0.004});
    EXPECT_NEAR(f[0], 0.3, 1e-12);
    EXPECT_NEAR(f[1], 0.4, 1e-12);
    const auto k = s.stiffness();
    // along the slip direction (0.6, 0.8) nothing, across it (-0.8, 0.6) the stick stiffness
    const double along[2] = {0.6, 0.8}, across[2] = {-0.8, 0.6};
    for (int i = 1; i <= 2; ++i) {
        EXPECT_NEAR(at(k, i, 1) * along[0] + at(k, i, 2) * along[1], 0.0, 1e-9) << i;
        EXPECT_NEAR(at(k, i, 1) * across[0] + at(k, i, 2) * across[1], 1000 * across[i - 1], 1e-9) << i;
    }
    EXPECT_NEAR(at(k, 1, 2), at(k, 2, 1), 1e-12);
}

TEST(FrictionModel, YieldFunctionGradients) {
    const double c[2] = {2.0, 2.0};
    double g[2], phi = 0.0;
    const double zero[2] = {0.0, 0.0};
    Fric_YieldFn(1, c, 1.0, zero, g, phi);
    EXPECT_EQ(phi, -1.0);
    EXPECT_EQ(g[0], -0.5); // a zero force takes the negative sign
    const double plus[1] = {3.0};
    Fric_YieldFn(1, c, 1.0, plus, g, phi);
    EXPECT_EQ(phi, 0.5);
    EXPECT_EQ(g[0], 0.5);
    // a pair below 0.001 of the resultant limit 2 sqrt 2: 1/c per component
    const double tiny[2] = {0.002, -0.001};
    Fric_YieldFn(2, c, 1.0, tiny, g, phi);
    EXPECT_EQ(g[0], 0.5);
    EXPECT_EQ(g[1], 0.5);
    const double pair[2] = {3.0, -4.0};
    Fric_YieldFn(2, c, 1.0, pair, g, phi);
    EXPECT_DOUBLE_EQ(phi, 1.5);
    EXPECT_DOUBLE_EQ(g[0], 0.3);
    EXPECT_DOUBLE_EQ(g[1], -0.4);
}

TEST(FrictionModel, ReturnAtTheLimitAndBeyond) {
    const double ke[1] = {1000.0}, f0[1] = {1.0};
    double s[1], df[1], lam = 0.0, phi = 0.0, state[5] = {};
    int ist = -1, e = 0;
    // trial exactly at the limit 3: slip with no correction, the forces the trial forces
    const double du[1] = {0.002};
    Fric_Return(du, f0, 1, ke, ist, 0.3, 10.0, lam, s, df, state, phi, e, Listing::LPU);
    EXPECT_EQ(ist, 1);
    EXPECT_EQ(lam, 0.0);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(df[0], 2.0);
    double f[1];
    Fric_Update(0, 0.3, 10.0, 1, du, ke, state, f0, f, Listing::LPU, e);
    EXPECT_EQ(f[0], 3.0);
    EXPECT_EQ(state[3], 1.0);
    EXPECT_EQ(state[2], 1.0);
    // beyond: plastic slip (trial 6 - 3)/k = 0.003
    const double big[1] = {0.005};
    Fric_Return(big, f0, 1, ke, ist, 0.3, 10.0, lam, s, df, state, phi, e, Listing::LPU);
    EXPECT_EQ(ist, 1);
    EXPECT_NEAR(s[0], 0.003, 1e-15);
    EXPECT_NEAR(df[0], 2.0, 1e-12);
    EXPECT_EQ(e, 0);
}

TEST(FrictionModel, ZeroLimitGivesNoFrictionAndUnknownWordsAreRefused) {
    const double ke[1] = {1000.0}, f0[1] = {0.0}, du[1] = {0.01};
    double f[1] = {7.0}, kt[1] = {7.0}, state[5] = {};
    int e = 0;
    for (const auto& [mu, n] : {std::pair{0.0, 10.0}, std::pair{0.3, 0.0}}) {
        Fric_Model("UPD", 1, n, mu, ke, du, nullptr, f, f0, state, 0, Listing::LPU, e);
        EXPECT_EQ(f[0], 0.0);
        EXPECT_EQ(state[3], 0.0);
        Fric_Model("STF", 1, n, mu, ke, nullptr, kt, f, nullptr, state, 0, Listing::LPU, e);
        EXPECT_EQ(kt[0], 0.0);
        EXPECT_EQ(e, 0);
    }
    Listing out;
    Fric_Model("INI", 1, 1.0, 0.3, ke, du, kt, f, f0, state, 0, Listing::LPU, e);
    EXPECT_EQ(e, 0);
    Fric_Model("UPX", 1, 1.0, 0.3, ke, du, kt, f, f0, state, 0, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), std::vector<std::string>{"*** ERROR IN Fric_Model ***"});
}

TEST(FrictionSpring, EndForcesAndFinalUpdate) {
    const double sf[6] = {1, 2, 3, 4, 5, 6};
    double ef[12] = {};
    int e = 0;
    Spring4_Aux1(sf, 1, ef, Listing::LPU, e);
    EXPECT_EQ(ef[5], 6.0);
    Spring4_Aux1(sf, 2, ef, Listing::LPU, e);
    EXPECT_EQ(ef[0], -1.0);
    EXPECT_EQ(ef[11], 6.0);
    EXPECT_EQ(e, 0);
    FrictionSpring s(3, 0.3, 1000, 1, 3);
    s.initiate();
    s.update({0.001, 0, -0.01});
    Listing out;
    Spring4_Aux2(s.h.data(), 3, ef, Listing::LPU, e); // the failure reaches the caller
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.lines(), std::vector<std::string>{"*** ERROR IN Spring4_Aux1 ***"});
    // the final update copies A to B, C to D and exactly the five words of the state block
    for (int w = 51; w <= 55; ++w) s.h[static_cast<std::size_t>(w - 1)] = w;
    s.h[60 - 1] = -1.0;
    std::vector<double> before = s.h;
    s.ierr = 0;
    Spring43(s.h.data(), Listing::LPU, s.ierr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.w(33 + i), before[static_cast<std::size_t>(26 + i)]);
        EXPECT_EQ(s.w(45 + i), before[static_cast<std::size_t>(38 + i)]);
    }
    for (int w = 56; w <= 60; ++w) EXPECT_EQ(s.w(w), w - 5.0);
}

} // namespace
} // namespace zerin
