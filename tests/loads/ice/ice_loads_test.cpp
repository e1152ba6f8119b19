// Drift ice: the random numbers of the zonal model, the pressure laws, the contact geometry of a
// member with the floe, the line load on a vertical pile and the floe's motion.
#include "../../support/listing.hpp"
#include "loads/ice/ice_loads.hpp"
#include "loads/ice/ice_pressure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zerin {
namespace {

constexpr double kPi = 3.14159265358979323846;

// -- random numbers --

TEST(IceRandom, FreshStateGivesTheGeneratorsFirstNumbers) {
    ice_random_state() = 0;
    std::int32_t seed = 0;
    // u1 = 2/1048577, u2 = 2047/1048577 by hand
    const double u1 = 2.0 / 1048577.0, u2 = 2047.0 / 1048577.0;
    EXPECT_NEAR(Rnd_Gauss(seed, 0.0, 1.0), std::sqrt(-2.0 * std::log(u1)) * std::cos(6.28318 * u2), 1e-14);
    EXPECT_NEAR(Rnd_Gauss(seed, 0.0, 1.0), 0.13498020822550091, 1e-14);
    EXPECT_EQ(ice_random_state(), 45036);
    ice_random_state() = 0;
    EXPECT_NEAR(Rnd_Gauss(seed, 0.0, 1.0), 5.131825421672324, 1e-12);
    EXPECT_EQ(ice_random_state(), 2046);
}

TEST(IceRandom, SeedsOutsideThePeriodAreReduced) {
    for (std::int32_t s0 : {(1 << 20) + 5, -3, 2147483647, -2147483647}) {
        ice_random_state() = 0;
        std::int32_t seed = s0;
        const double x = Rnd_Gauss(seed, 0.0, 1.0);
        EXPECT_TRUE(std::isfinite(x)) << s0;
        EXPECT_GE(ice_random_state(), 0);
        EXPECT_LT(ice_random_state(), 1 << 20);
    }
    ice_random_state() = 0;
    std::int32_t a = (1 << 20) + 5, b = 5;
    const double xa = Rnd_Gauss(a, 0.0, 1.0);
    ice_random_state() = 0;
    EXPECT_EQ(xa, Rnd_Gauss(b, 0.0, 1.0));
}

TEST(IceRandom, NormalNumbersHaveTheirMeanAndSpread) {
    ice_random_state() = 0;
    std::int32_t seed = 12345;
    const int n = 20000;
    double s = 0.0, q = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = Rnd_Gauss(seed, 3.0, 2.0);
        s += x;
        q += x * x;
    }
    const double mean = s / n, sd = std::sqrt(q / n - mean * mean);
    EXPECT_NEAR(mean, 3.0, 0.05); // 2.5 standard errors
    EXPECT_NEAR(sd, 2.0, 0.05);
}

// -- pressure laws --

std::vector<double> material(std::vector<double> words, int mxmapr = 20) {
    std::vector<double> m(static_cast<std::size_t>(mxmapr) + 1, 0.0);
    m[0] = mxmapr + 1;
    for (std::size_t k = 0; k < words.size() && k < m.size() - 1; ++k) m[k + 1] = words[k];
    return m;
}

double pressure(const std::vector<double>& mat, double H, double D, double vn, int& e) {
    const double VV[3] = {vn, vn, 0.0}, PEN[2] = {0.0, 0.0};
    std::vector<double> S(100, 0.0);
    S[0] = 100;
    double p = -1.0;
    LOA_3100(H, D, mat.data(), S.data(), VV, PEN, p, 17, e);
    return p;
}

TEST(IcePressure, ClosedFormLaws) {
    int e = 0;
    // kind 1: 1 * 2.8 * 0.5^-0.5 * 1e6 * (1/0.5)^-0.16
    const double p1 = 2.8e6 / std::sqrt(0.5) * std::pow(2.0, -0.16);
    EXPECT_NEAR(pressure(material({1, 1.0, 2.8, -0.5, -0.16}), 0.5, 1.0, 0.5, e), p1, 1e-6);
    EXPECT_NEAR(p1, 3544118.0, 1.0);
    // kind 2 with H = h0: 2.0e6 * (1/0.5)^-0.16
    EXPECT_NEAR(pressure(material({2, 1.0, 2.0, 0.5, 0.3}), 0.5, 1.0, 0.5, e), 1790050.0, 1.0);
    // D = H: the aspect exponent plays no part
    EXPECT_NEAR(pressure(material({1, 1.5, 2.8, -0.5, -0.9}), 0.5, 0.5, 0.5, e), 1.5 * 2.8e6 / std::sqrt(0.5),
                1e-6);
    EXPECT_EQ(e, 0);
}

TEST(IcePressure, SlowIceCarriesNoPressure) {
    int e = 0;
    const auto m = material({1, 1.0, 2.8, -0.5, -0.16});
    EXPECT_EQ(pressure(m, 0.5, 1.0, 0.001, e), 0.0); // below 0.001 held in single precision
    EXPECT_EQ(pressure(m, 0.5, 1.0, 0.0010000000474974513, e), pressure(m, 0.5, 1.0, 0.5, e));
}

TEST(IcePressure, BadMaterialsAreRefused) {
    struct Case {
        std::vector<double> words;
        int mxmapr;
        double state;
        const char* why;
    };
    const std::vector<double> zonal = {3, 1.0, 2.0, 1.0, 1e-3, 1e-2, 1e-1, 0.2, 1, 0.1, 0.05, 1e-6, 0, 0, 7};
    auto with = [&](int word, double v) {
        auto w = zonal;
        w[static_cast<std::size_t>(word) - 1] = v;
        return w;
    };
    const Case cases[] = {
        {{4}, 20, 100, "kind 4"},
        {with(3, 0.0), 20, 100, "transition strength 0 (the lognormal takes its log)"},
        {with(4, -1.0), 20, 100, "brittle strength negative"},
        {with(2, 0.0), 20, 100, "zone ratio 0"},
        {with(12, 0.0), 20, 100, "compliance 0"},
        {zonal, 14, 100, "a material record of 14 words"},
        {zonal, 20, 11, "a state without room for one zone"},
    };
    for (const Case& c : cases) {
        auto m = material(c.words, c.mxmapr);
        std::vector<double> S(100, 0.0);
        S[0] = c.state;
        const double VV[3] = {0.5, 0.5, 0.0}, PEN[2] = {1.0, 0.0};
        double p = 0.0;
        int e = 0;
        testing::capture_unit(17, [&] { LOA_3100(1.0, 1.0, m.data(), S.data(), VV, PEN, p, 17, e); });
        EXPECT_EQ(e, -1) << c.why;
        EXPECT_EQ(p, 0.0) << c.why;
    }
}

// One zone (D = H r) that fails at every call: the pressure is the zone's strength, drawn anew.
std::vector<double> zone_strengths(int code, int n) {
    ice_random_state() = 0;
    // r 1, sigma_T 2 MPa, rates 1e-3 / 1e-2 / 1e-1 (vn 0.005: sigma = sigma_T), c_v 0.2,
    // compliance 1e-6 (any advance fails the zone), restart at delta = 0
    const auto m =
        material({3, 1.0, 2.0, 1.0, 1e-3, 1e-2, 1e-1, 0.2, double(code), 0.3, 0.3, 1e-6, 0, 0, 99});
    std::vector<double> S(100, 0.0), out;
    S[0] = 100;
    const double VV[3] = {0.005, 0.005, 0.0};
    testing::capture_unit(6, [&] {
        for (int i = 1; i <= n; ++i) {
            const double PEN[2] = {double(i), 0.0};
            double p = 0.0;
            int e = 0;
            LOA_3100(1.0, 1.0, m.data(), S.data(), VV, PEN, p, 17, e);
            out.push_back(p / 1e6);
        }
    });
    return out;
}

TEST(IceZonal, ZoneStrengthsFollowTheirDistribution) {
    for (int code : {1, 2}) {
        const auto s = zone_strengths(code, 4000);
        double sum = 0.0, sq = 0.0, low = 1e9;
        for (double x : s) {
            sum += x;
            sq += x * x;
            low = std::min(low, x);
        }
        const double mean = sum / s.size(), sd = std::sqrt(sq / s.size() - mean * mean);
        EXPECT_NEAR(mean, 2.0, 0.02) << code; // mean strength sigma_T, 3 standard errors
        EXPECT_NEAR(sd, 0.4, 0.02) << code;   // c_v sigma
        EXPECT_GT(low, 0.0) << code;          // never a negative strength
    }
}

TEST(IceZonal, OneZoneCarriesItsLoadPath) {
    ice_random_state() = 0;
    // compliance 0.1: W = delta / (c_p H) = 10 MPa per metre; strengths about 2 MPa
    const auto m = material({3, 1.0, 2.0, 1.0, 1e-3, 1e-2, 1e-1, 0.2, 1, 0.3, 0.3, 0.1, 0.5, 1.0, 99});
    std::vector<double> S(100, 0.0);
    S[0] = 100;
    const double VV[3] = {0.005, 0.005, 0.0};
    double p = 0.0;
    int e = 0;
    auto call = [&](double x) {
        const double PEN[2] = {x, 0.0};
        testing::capture_unit(6, [&] { LOA_3100(1.0, 1.0, m.data(), S.data(), VV, PEN, p, 17, e); });
        return p / 1e6;
    };
    EXPECT_NEAR(call(0.05), 0.5, 1e-12); // NA = 1: PRES = W(1) = 0.05 / 0.1
    EXPECT_EQ(S[2], 1.0);
    EXPECT_EQ(S[3], 0.05);
    const double xi = S[11], sigma = 2.0 + 0.4 * xi;
    const double f = call(10.0); // W = 100 MPa: the zone fails at its strength
    EXPECT_NEAR(f, sigma, 1e-12);
    EXPECT_NEAR(S[10], (1.0 - 0.5 * sigma) * 1.0, 1e-12); // restart at (c2 - c1 sigma) H
}

// -- contact geometry and loads --

// A floe of diameter 100 m and thickness 0.5 m centred at (-10, 0, 0), drifting at 0.5 m/s in +x,
// material row 1; element blocks of 150 words.
struct Floe {
    std::vector<double> rec = std::vector<double>(100, 0.0);
    std::vector<double> hit = std::vector<double>(300, 0.0);
    Floe() {
        rec[1] = 1, rec[3] = 1, rec[4] = -10, rec[7] = 100, rec[8] = 0.5;
        rec[10] = 0.5, rec[13] = 1e12, rec[14] = 2;
        rec[20] = -10, rec[23] = 0.5;
    }
    int contact(const std::vector<double>& X, double rinv = 1.0) {
        int h = 0, e = 0;
        LOA_3010(1, rec.data(), X.data(), 150, hit.data(), rinv, h, 17, e);
        EXPECT_EQ(e, 0);
        return h;
    }
    double w(int k) const { return hit[static_cast<std::size_t>(k) - 1]; }
};

TEST(IceContact, GeometryOfMembersAgainstTheFloe) {
    {
        Floe f; // vertical pipe from z -5 to 5 at x = 0: both ends inside the circle
        EXPECT_EQ(f.contact({0, 0, -5, 0, 0, 5}), 1);
        EXPECT_NEAR(f.w(10), 0.5, 1e-12); // contact length H
        EXPECT_NEAR(f.w(4), kPi / 2, 1e-12);
        EXPECT_NEAR(f.w(12), 0.5, 1e-12); // w = H / |sin theta|
        EXPECT_NEAR(f.w(8), 4.75 / 10, 1e-12);
        EXPECT_NEAR(f.w(9), 5.25 / 10, 1e-12);
        EXPECT_NEAR(f.w(31), 40.0, 1e-12); // 50 minus 10 from the centre
        EXPECT_EQ(f.contact({0, 0, -5, 0, 0, 5}), 1);
        EXPECT_EQ(f.w(1), 2.0); // a second instant of contact
    }
    {
        Floe f; // both ends outside the circle, the middle through the floe, after two contacts
        f.hit[0] = 2;
        EXPECT_EQ(f.contact({-70, 0, -1, 50, 0, 1}), -1);
        EXPECT_EQ(f.w(1), -2.0);
        EXPECT_EQ(f.w(2), 0.0);
    }
    {
        Floe f; // horizontal member inside the band
        EXPECT_EQ(f.contact({0, 0, 0, 5, 0, 0}), 1);
        EXPECT_EQ(f.w(8), 0.0);
        EXPECT_EQ(f.w(9), 1.0);
        EXPECT_NEAR(f.w(12), 0.5, 1e-12);
    }
    {
        Floe f; // |sin theta| = 0.1 exactly: w = H
        const double c = std::sqrt(1.0 - 0.01);
        EXPECT_EQ(f.contact({0, 0, -0.5, 10 * c, 0, 0.5}), 1);
        EXPECT_NEAR(std::fabs(std::sin(f.w(4))), 0.1, 1e-12);
        EXPECT_NEAR(f.w(12), 0.5, 1e-12);
    }
}

// Once the floe has reached a member, an end's motion away from it along the drift counts only as far
// as the floe has advanced since: a pile that its load pushes beyond the floe's edge stays in contact.
// The floe's edge starts 0.03 m past the pile's axis (centre -49.97); each row moves the floe and the
// pile's ends and asks whether the pile is still in contact.
TEST(IceContact, ContactOfAReachedMemberIsLimitedByTheFloesAdvance) {
    struct Row {
        const char* what;
        double floe_advance, end_shift; // both along the drift (+x), since the first contact
        int hit;
        double pen; // penetration of the lower end, D/2 minus its counted distance from the centre
    };
    const Row rows[] = {
        {"pushed 0.38 m away, the floe 0.05 m on: held at the floe's advance", 0.05, 0.38, 1, 0.03},
        {"pushed 0.38 m away, the floe 0.40 m on: at its own place", 0.40, 0.38, 1, 0.05},
        {"pushed toward the floe: at its own place", 0.05, -0.20, 1, 0.28},
    };
    for (const Row& r : rows) {
        Floe f;
        f.rec[20] = -49.97;
        ASSERT_EQ(f.contact({0, 0, -5, 0, 0, 5}), 1) << r.what;
        f.rec[20] += r.floe_advance;
        EXPECT_EQ(f.contact({r.end_shift, 0, -5, r.end_shift, 0, 5}), r.hit) << r.what;
        EXPECT_NEAR(f.w(31), r.pen, 1e-9) << r.what;
    }
    {
        Floe f; // never reached: a pile 0.38 m beyond the edge is outside the floe
        f.rec[20] = -49.92;
        EXPECT_EQ(f.contact({0.38, 0, -5, 0.38, 0, 5}), 0);
        EXPECT_EQ(f.w(1), 0.0);
    }
    {
        Floe f; // a pile that left the band is reached anew: out of it, back 0.38 m away, outside
        f.rec[20] = -49.97;
        ASSERT_EQ(f.contact({0, 0, -5, 0, 0, 5}), 1);
        f.rec[20] += 0.05;
        EXPECT_EQ(f.contact({0.38, 0, 1, 0.38, 0, 5}), 1); // above the band: word 1 kept
        EXPECT_EQ(f.contact({0.38, 0, -5, 0.38, 0, 5}), -1);
    }
}

// The pile's line load: a vertical element (local x up, y along global y, z along -x) of kind-1 ice
// (gamma 1, Cr 2.8, n -0.5, m -0.16), the ends at rest.
void pile_load(Floe& f, double* F, int& e) {
    const double TR[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    std::vector<double> tmapa(20, 0.0);
    tmapa[0] = 1, tmapa[1] = 1.0, tmapa[2] = 2.8, tmapa[3] = -0.5, tmapa[4] = -0.16;
    const double V[12] = {};
    LOA_3020(1, f.rec.data(), V, 150, f.hit.data(), TR, tmapa.data(), 20, F, 17, e);
}

TEST(IceContact, PileTakesCrushingPressureTimesDiameterAndThickness) {
    Floe f;
    ASSERT_EQ(f.contact({0, 0, -5, 0, 0, 5}), 1);
    double F[6];
    int e = 0;
    pile_load(f, F, e);
    ASSERT_EQ(e, 0);
    // H = 0.5, D = 1: p = 2.8e6 / sqrt(0.5) * 2^-0.16, force p D H along the drift
    const double p = 2.8e6 / std::sqrt(0.5) * std::pow(2.0, -0.16);
    EXPECT_NEAR(f.w(5), p * 1.0 * 0.5, 1e-6);
    EXPECT_NEAR(f.w(5), 1.772059e6, 1.0);
    EXPECT_NEAR(f.w(6), 0.0, 1e-6);
    EXPECT_NEAR(f.w(7), 0.0, 1e-6);
    EXPECT_NEAR(F[0] * 10.0, p * 0.5, 1e-6); // intensity over the 10 m element
    EXPECT_EQ(F[0], F[3]);
    EXPECT_NEAR(f.w(16), p * 1e-6, 1e-12);
    EXPECT_NEAR(f.w(13), 0.5, 1e-12);
    // the structure pushes back on the floe
    Ice_FloeMotion(1, f.rec.data(), 0.1, 150, f.hit.data(), 17, e);
    EXPECT_NEAR(f.rec[29], -p * 0.5, 1e-6);
    EXPECT_LT(f.rec[23], 0.5);
}

TEST(IceContact, IceMovingAwayRebounds) {
    Floe f;
    f.rec[23] = -0.2; // the floe moves against its free drift
    ASSERT_EQ(f.contact({0, 0, -5, 0, 0, 5}), 1);
    const double TR[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    std::vector<double> tmapa(20, 0.0);
    tmapa[0] = 1, tmapa[1] = 1.0, tmapa[2] = 2.8, tmapa[3] = -0.5, tmapa[4] = -0.16;
    const double V[12] = {};
    double F[6];
    int e = 0;
    const auto screen = testing::capture_unit(
        6, [&] { LOA_3020(1, f.rec.data(), V, 150, f.hit.data(), TR, tmapa.data(), 20, F, 17, e); });
    EXPECT_TRUE(testing::contains(screen, " Rebound from Ice :     -0.200"));
    EXPECT_EQ(F[0], 0.0);
}

TEST(IceContact, ArrestedFloeKeepsTheAxesOfItsDrift) {
    Floe f;
    f.rec[23] = 0.0; // no horizontal velocity while touching an element
    EXPECT_EQ(f.contact({0, 0, -5, 0, 0, 5}), 1);
    EXPECT_NEAR(f.w(4), kPi / 2, 1e-12);
}

// Model: beam 1 (nodes 1, 2) and the ice element 2 (node 3).
struct FloeModel : Floe {
    std::vector<int> MNPC = {1, 2, 3}, MPMNPC = {1, 3, 4};
    std::vector<double> U = std::vector<double>(18, 0.0);
    int advance(double dt) {
        int e = 0;
        LOA_3030(rec.data(), hit.data(), 150, 2, MNPC.data(), MPMNPC.data(), U.data(), dt, 17, e);
        return e;
    }
};

TEST(IceFloe, DriftsFreelyWithoutContactAndRestarts) {
    FloeModel m;
    ASSERT_EQ(m.advance(2.0), 0);
    EXPECT_EQ(m.rec[23], 0.5); // no contact: velocity kept
    EXPECT_EQ(m.U[12], 1.0);   // the ice node drifts v DT
    EXPECT_EQ(m.rec[20], -9.0);
    ASSERT_EQ(m.advance(2.0), 0);
    EXPECT_EQ(m.rec[20], -8.0);
    m.hit[0] = 3;
    m.rec[29] = 7;
    int e = 0;
    IceMax_Zero(m.rec.data(), m.hit.data(), 150, 2, m.MNPC.data(), m.MPMNPC.data(), m.U.data(), 17, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(m.U[12], 0.0);
    EXPECT_EQ(m.rec[20], -10.0);
    EXPECT_EQ(m.rec[29], 0.0);
    EXPECT_EQ(m.hit[0], 0.0);
}

TEST(IceFloe, MasslessFloeInContactIsAnError) {
    FloeModel m;
    m.rec[13] = 0.0;
    m.hit[0] = 1; // element 1 touches the floe
    m.hit[4] = 100.0;
    int e = 0;
    const auto lines = testing::capture_unit(17, [&] { e = m.advance(1.0); });
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(testing::contains(lines, "   Mass of the ice floe must be > 0 :  0.00000E+00"));
    EXPECT_EQ(m.rec[23], 0.5);
}

} // namespace
} // namespace zerin
