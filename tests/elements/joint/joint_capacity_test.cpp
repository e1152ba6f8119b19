// Joint capacities by the API, MSL and NORSOK rules against hand calculations from the capacity
// formulas, the chord-load factors, the combination of load-path entries, the capacity drivers and the
// joint load-deformation curves. Chord D 1000 x T 25, fy 355; brace d 500 x t 20 (beta 0.5, gamma 20)
// unless a case says otherwise; forces in N, moments in N mm.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "elements/joint/joint_capacity.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

constexpr double kD = 1000.0, kT = 25.0, kFy = 355.0, kd = 500.0, kt = 20.0;
const double kNaN = std::nan("");
// an unloaded chord of unit squash load and plastic moment
constexpr ChordForces kUnitChord{
    .N1 = 0, .MY1 = 0, .MZ1 = 0, .N2 = 0, .MY2 = 0, .MZ2 = 0, .PY = 1, .MP = 1, .P = 0};

void expect_rel(double got, double want, double tol = 1e-6) {
    EXPECT_NEAR(got, want, tol * std::abs(want));
}

double deg(double a) {
    return a * std::numbers::pi / 180.0;
}

// ---- capacities ----

struct CapCase {
    const char* what;
    char rule; // 'A' API, 'M' MSL, 'N' NORSOK
    const char* type;
    const char* level;
    double T, d, g, th, thp;
    double want[4]; // axC, axT, ipb, opb; NaN = not checked
};

void capacities_of(const CapCase& c, double* q, int& e) {
    const double th = deg(c.th), thp = deg(c.thp);
    if (c.rule == 'A')
        JNTAPI(c.type, kD, c.T, kFy, c.d, kt, kFy, th, c.g, c.d, kt, kFy, thp, q[0], q[1], q[2], q[3], 17, e);
    else if (c.rule == 'M')
        JNTMSL(c.type, c.level, kD, c.T, kFy, c.d, kt, kFy, th, c.g, c.d, kt, kFy, thp, q[0], q[1], q[2],
               q[3], 17, e);
    else
        JNTNORCAP(c.type, kD, c.T, kFy, c.d, kt, kFy, th, c.g, c.d, kt, kFy, thp, q[0], q[1], q[2], q[3], 17,
                  e);
}

TEST(JointCapacity, HandTableOfTheThreeRules) {
    const double n = kNaN;
    // clang-format off
    const CapCase cases[] = {
        // by hand: Qu*fy*T^2/sin(theta), moments times d (API 0.8 d), with the strength factors Qu of
        // API RP 2A-WSD 21st edition Table 4.3.1-1, the MSL mean-strength equations and NORSOK
        // N-004 Table 6-3 (d/D = 0.5, D/2T = 20, fy = 355)
        {"API Y", 'A', "Y", "mean", 25, 500, 0, 90, 90, {2862187.5, 2862187.5, 1144875000.0, 612375000.0}},
        {"API X axC (3.4+13b)Qb", 'A', "X", "mean", 25, 500, 0, 90, 90, {2196562.5, 2862187.5, n, n}},
        {"API K gap 50: Qg 1.6", 'A', "K", "mean", 25, 500, 50, 90, 90, {4579500.0, 4579500.0, 1144875000.0, n}},
        {"MSL mean Y", 'M', "Y", "mean", 25, 500, 0, 90, 90, {3212306.25, 8597656.25, 1364350851.896356, 677573503.522622}},
        {"MSL mean K gap 50, 45/45", 'M', "K", "mean", 25, 500, 50, 45, 45, {7795562.593069305, n, n, n}},
        {"NORSOK Y", 'N', "Y", "mean", 25, 500, 0, 90, 90, {2529375.0, 3328125.0, 1116287060.6424732, 516246478.8743786}},
        {"NORSOK X axT 23b", 'N', "X", "mean", 25, 500, 0, 90, 90, {n, 2551562.5, n, n}},
        // the other branches of the three rules
        {"MSL first crack = NORSOK for Y", 'M', "Y", "fcra", 25, 500, 0, 90, 90, {2529375.0, 3328125.0, n, n}},
        {"MSL X beta 0.9: 6.6 + 37.3*0.9", 'M', "X", "mean", 25, 900, 0, 90, 90, {n, 8912718.75, n, n}},
        {"MSL X beta 0.95: 40 + 0.05*(37.6*20 - 364)", 'M', "X", "mean", 25, 950, 0, 90, 90, {n, 13179375.0, n, n}},
        {"NORSOK X beta 0.95, gamma 20: 27", 'N', "X", "mean", 25, 950, 0, 90, 90, {n, 5990625.0, n, n}},
        {"NORSOK X beta 0.95, gamma 10: 18.5 < 21", 'N', "X", "mean", 50, 950, 0, 90, 90, {n, 16418750.0, n, n}},
        {"API X beta 0.8: Qb 1.12410", 'A', "X", "mean", 25, 800, 0, 90, 90, {3441855.8902877695, n, n, 1436600719.4244602}},
        {"API K gamma 25, gap 100: 1.8 - 4g/D", 'A', "K", "mean", 20, 500, 100, 90, 90, {2564520.0, n, n, n}},
        {"API K large gap: Qg 1", 'A', "K", "mean", 25, 500, 300, 90, 90, {2862187.5, n, n, n}},
        {"API K overlap 100 at 80 deg: between P and 3P", 'A', "K", "mean", 25, 500, -100, 80, 80, {7528163.427020885, 7528163.427020885, n, n}},
        {"MSL K overlap zeta -2: 0.13 + 0.65 phi sqrt(gamma)", 'M', "K", "mean", 25, 500, -50, 45, 45, {11418614.26519905, n, n, n}},
        {"MSL K zeta 0: the blend", 'M', "K", "mean", 25, 500, 0, 45, 45, {9607088.429134177, n, n, n}},
        {"MSL K partner at 90: Qtheta 0.98984", 'M', "K", "mean", 25, 500, 50, 45, 90, {7716362.101427166, n, n, n}},
        {"MSL K partner at 100: Qtheta 0.94097", 'M', "K", "mean", 25, 500, 50, 45, 100, {7335384.026400605, n, n, n}},
        {"MSL first crack K partner at 100: Qtheta 0.95", 'M', "K", "fcra", 25, 500, 50, 45, 100, {5696759.3055923665, 5696759.3055923665, n, n}},
    };
    // clang-format on
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.what);
        double q[4] = {};
        int e = 0;
        capacities_of(c, q, e);
        EXPECT_EQ(e, 0);
        for (int i = 0; i < 4; ++i)
            if (!std::isnan(c.want[i])) expect_rel(q[i], c.want[i]);
    }
}

TEST(JointCapacity, KJointTensionEqualsCompressionAndMslTensionIs1Point1Times) {
    double n[4], m[4];
    int e = 0;
    JNTNORCAP("K", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 4, 50, kd, kt, kFy, std::numbers::pi / 4,
              n[0], n[1], n[2], n[3], 17, e);
    JNTMSL("K", "mean", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 4, 50, kd, kt, kFy, std::numbers::pi / 4,
           m[0], m[1], m[2], m[3], 17, e);
    EXPECT_EQ(e, 0);
    EXPECT_DOUBLE_EQ(n[1], n[0]);
    expect_rel(m[1], 1.1 * m[0]);
}

TEST(JointCapacity, ApiOverlapBeyondTwiceTheFootprintStaysFinite) {
    // |g| > 2 d/sin(theta): the cosine argument 1 - |g|/l would be below -1 (NaN); the brace counts as
    // fully cut and the capacity is the K capacity of the formula: 12.9*(1.8 + 0.1*2000/25)*fy*T^2/sin 60
    double q[4];
    int e = 0;
    JNTAPI("K", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 3, -2000, kd, kt, kFy, std::numbers::pi / 3,
           q[0], q[1], q[2], q[3], 17, e);
    EXPECT_EQ(e, 0);
    expect_rel(q[0], 32388700.582485173);
    expect_rel(q[1], 32388700.582485173);
}

TEST(JointCapacity, CharacteristicLevelScalesCapacityAndKeepsInitialStiffness) {
    double q[4], c[4], k[4];
    int e = 0;
    JNTMSL("Y", "char", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 2, 0, kd, kt, kFy, std::numbers::pi / 2,
           q[0], q[1], q[2], q[3], 17, e);
    JNTMSLPAR("Y", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 2, 0, kd, kt, kFy, std::numbers::pi / 2, c, k,
              17, e);
    const double mean_stiff = jntMSLstiff("axT", kD, kFy, 1.0, q[1], c[1], k[1], 17, e);
    JNTMSLLEV("Y", 0, "char", 1.0, q, k, 17, e);
    EXPECT_EQ(e, 0);
    expect_rel(q[1], 4763101.5625); // 0.554 * 8597656.25
    expect_rel(k[1], (1200.0 + 12000.0 * 0.5) / 0.554);
    expect_rel(jntMSLstiff("axT", kD, kFy, 1.0, q[1], c[1], k[1], 17, e), mean_stiff);
    // the user factor on all four
    double u[4] = {1, 2, 3, 4}, ku[4] = {1, 2, 3, 4};
    JNTMSLLEV("K", 0, "cust", 0.5, u, ku, 17, e);
    EXPECT_DOUBLE_EQ(u[3], 2.0);
    EXPECT_DOUBLE_EQ(ku[3], 8.0);
}

TEST(JointCapacity, ShapeParametersAndDeformationsAtPeak) {
    double c[4], k[4], cn[4], kn[4], def[4] = {};
    int e = 0;
    // Y: c = (gamma - 4) sin^3(theta)/62, k axC = 13500 + 600 beta
    JNTMSLPAR("Y", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 2, 0, kd, kt, kFy, std::numbers::pi / 2, c, k,
              17, e);
    expect_rel(c[0], 16.0 / 62.0);
    expect_rel(k[0], 13800.0);
    expect_rel(c[1], 0.001);
    // X: c = (gamma + 10)/100, NORSOK axT stiffness three times the MSL one
    JNTMSLPAR("X", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 2, 0, kd, kt, kFy, std::numbers::pi / 2, c, k,
              17, e);
    JNTNORPAR("X", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 2, 0, kd, kt, kFy, std::numbers::pi / 2, cn,
              kn, 17, e);
    expect_rel(c[0], 0.3);
    expect_rel(k[0], 90000.0 * 0.5 * std::pow(20.0, -0.4));
    expect_rel(k[1], 5000.0 + 3900.0 * 0.5);
    expect_rel(kn[1], 3.0 * k[1]);
    EXPECT_DOUBLE_EQ(kn[0], k[0]);
    // K, gap 50: a = gamma - 7 = 13, s = 0.05 - 0.1 -> 0.025, b = 320 - 22.5 = 297.5
    JNTMSLPAR("K", kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 4, 50, kd, kt, kFy, std::numbers::pi / 4, c,
              k, 17, e);
    expect_rel(c[0], 13.0 * 0.025 / 18.0);
    expect_rel(c[1], c[0]);
    expect_rel(k[1], 93.0 * 297.5);
    EXPECT_EQ(e, 0);
    // deformations at peak: MSL X mean (0.13 - 0.11 beta) D, K overlap at a user level keeps 0.2 D
    JNTMSLDEF("X", "mean", 1.0, kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 2, 0, kd, kt, kFy,
              std::numbers::pi / 2, nullptr, def, 17, e);
    expect_rel(def[1], 75.0);
    JNTMSLDEF("K", "cust", 0.5, kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 4, -10, kd, kt, kFy,
              std::numbers::pi / 4, nullptr, def, 17, e);
    expect_rel(def[1], 200.0);
    JNTMSLDEF("Y", "cust", 0.5, kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 2, 0, kd, kt, kFy,
              std::numbers::pi / 2, nullptr, def, 17, e);
    expect_rel(def[1], 38.0);
    JNTAPIDEF("Y", "cust", 0.5, kD, kT, kFy, kd, kt, kFy, std::numbers::pi / 2, 0, kd, kt, kFy,
              std::numbers::pi / 2, nullptr, def, 17, e);
    expect_rel(def[0], 50.0);
    expect_rel(def[1], 25.0);
    expect_rel(def[3], 0.2);
    EXPECT_EQ(e, 0);
}

// ---- chord-load factors ----

struct QfCase {
    const char* what;
    char rule;
    const char* type;
    double d, n1, n2, my, p;
    double want[3];
};

TEST(JointCapacity, ChordLoadFactors) {
    const double py = 1.0e7, mp = 1.0e9;
    // clang-format off
    const QfCase cases[] = {
        {"MSL Y n -0.3", 'M', "Y", 500, -0.3, -0.3, 0, 1, {0.9325, 0.89875, 0.95275}},
        {"NORSOK Y n -0.3", 'N', "Y", 500, -0.3, -0.3, 0, 1, {0.9325, 0.89875, 0.95275}},
        {"API Y n -0.3: 1 - 0.03 gamma n^2", 'A', "Y", 500, -0.3, -0.3, 0, 1, {0.946, 1 - 0.045 * 1.8, 1 - 0.021 * 1.8}},
        {"MSL Y tension chord", 'M', "Y", 500, 0.3, 0.3, 0, 1, {1, 1, 1}},
        {"API Y tension chord", 'A', "Y", 500, 0.3, 0.3, 0, 1, {1, 1, 1}},
        {"NORSOK Y tension chord: the formula", 'N', "Y", 500, 0.3, 0.3, 0, 1, {0.9325, 0.89875, 0.95275}},
        {"MSL X beta 0.95 tension chord: the formula", 'M', "X", 950, 0.3, 0.3, 0, 1, {0.9325, 0.89875, 0.95275}},
        {"MSL Y tension chord, moment above n: the formula", 'M', "Y", 500, 0.1, 0.1, 0.2, 1,
         {1 - 0.03 * (0.25 + 0.44), 1 - 0.045 * (0.25 + 1.72), 1 - 0.021 * (0.25 + 1.72)}},
        // the chord force: Y the smaller end, X the mean, K the larger for a compression brace
        {"MSL Y ends -0.1/-0.5", 'M', "Y", 500, -0.1, -0.5, 0, 1, {1 - 0.03 * 6.25, kNaN, kNaN}},
        {"MSL X ends -0.1/-0.5", 'M', "X", 500, -0.1, -0.5, 0, 1, {1 - 0.03 * 2.25, kNaN, kNaN}},
        {"MSL K ends -0.1/-0.5, brace in compression", 'M', "K", 500, -0.1, -0.5, 0, -1, {1 - 0.03 * 0.14, kNaN, kNaN}},
        {"MSL K ends -0.1/-0.5, brace in tension", 'M', "K", 500, -0.1, -0.5, 0, 1, {1 - 0.03 * 3.5, kNaN, kNaN}},
        {"MSL K large moments: 0.25", 'M', "K", 500, -0.5, -0.5, 2.0, 1, {0.25, 0.25, 0.25}},
        {"NORSOK X large moments: 0.25", 'N', "X", 500, -0.5, -0.5, 2.0, 1, {0.25, 0.25, 0.25}},
        {"API K large moments: 0.25", 'A', "K", 500, -0.5, -0.5, 2.0, 1, {0.25, 0.25, 0.25}},
    };
    // clang-format on
    for (const QfCase& c : cases) {
        SCOPED_TRACE(c.what);
        double q[3];
        int e = 0;
        const ChordForces f{.N1 = c.n1 * py,
                            .MY1 = c.my * mp,
                            .MZ1 = 0,
                            .N2 = c.n2 * py,
                            .MY2 = c.my * mp,
                            .MZ2 = 0,
                            .PY = py,
                            .MP = mp,
                            .P = c.p};
        if (c.rule == 'M')
            JNTMSLQF(c.type, 1.0, kD, c.d, f, q, 17, e);
        else if (c.rule == 'N')
            JNTNORQF(c.type, f, q, 17, e);
        else
            JNTAPIQF(c.type, 1.0, kD, kT, f, q, 17, e);
        EXPECT_EQ(e, 0);
        for (int i = 0; i < 3; ++i) {
            if (!std::isnan(c.want[i])) expect_rel(q[i], c.want[i]);
            EXPECT_GE(q[i], 0.25);
            EXPECT_LE(q[i], 1.0);
        }
    }
}

// ---- combination of entries ----

double& word(std::vector<double>& caps, int block, int group, int w) {
    return caps[static_cast<std::size_t>(kJointCapWords * block + 6 * (group - 1) + w - 1)];
}

TEST(JointCapacity, CombinationOfTwoHalfEntries) {
    std::vector<double> caps(kJointCapWords * kJointCapBlocks, 0.0);
    const double e1[6] = {100.0, 0.25, 40.0, 0.8, 50.0, 10.0}, e2[6] = {300.0, 0.25, 90.0, 0.4, 50.0, 30.0};
    for (int g = 1; g <= 4; ++g)
        for (int w = 1; w <= 6; ++w) {
            word(caps, 1, g, w) = e1[w - 1] * g;
            word(caps, 2, g, w) = e2[w - 1] * g;
        }
    const std::int32_t icls[] = {1, 2, 3, 1};
    const double vcls[] = {0.5, 50.0, 0.5, 0.0};
    int e = 0;
    JNTMSLCOMB(0.0, 2, kD, kT, kFy, icls, vcls, caps.data(), 17, e);
    EXPECT_EQ(e, 0);
    for (int g = 1; g <= 2; ++g) {
        SCOPED_TRACE(g);
        expect_rel(word(caps, 0, g, 1), 200.0 * g); // sum of f*Qu
        expect_rel(word(caps, 0, g, 4),
                   (0.5 * 100 * 0.8 + 0.5 * 300 * 0.4) * g * g / (200.0 * g)); // capacity-weighted Qf
        expect_rel(word(caps, 0, g, 5), 50.0 * g);                             // equal springs in series
        expect_rel(word(caps, 0, g, 6), 20.0 * g);                             // mean deformation
        expect_rel(word(caps, 0, g, 2), std::sqrt(0.5 * 0.0625 + 0.5 * 0.0625) * g); // root of f*c^2
        // the stiffness coefficient gives the combined stiffness through the initial-stiffness formula
        expect_rel(jntMSLstiff(g == 1 ? "axC" : "axT", kD, kFy, 1.0, word(caps, 0, g, 1), word(caps, 0, g, 2),
                               word(caps, 0, g, 3), 17, e),
                   word(caps, 0, g, 5));
    }
    for (int g = 3; g <= 4; ++g)
        for (int w = 1; w <= 6; ++w) EXPECT_EQ(word(caps, 0, g, w), word(caps, 1, g, w)) << g << " " << w;

    // the API combination writes the capacity, Qf and deformation words only
    std::vector<double> api(caps.size(), 7.0);
    for (int b = 1; b <= 2; ++b)
        for (int g = 1; g <= 4; ++g)
            for (int w : {1, 4, 6}) word(api, b, g, w) = word(caps, b, g, w);
    JNTAPICOMB(0.0, 2, kD, kT, kFy, icls, vcls, api.data(), 17, e);
    expect_rel(word(api, 0, 1, 1), 200.0);
    expect_rel(word(api, 0, 2, 4), 1.0); // group 2 holds twice the words of group 1
    expect_rel(word(api, 0, 4, 6), 40.0);
    for (int g = 1; g <= 4; ++g)
        for (int w : {2, 3, 5}) EXPECT_EQ(word(api, 0, g, w), 7.0);
}

// ---- the drivers ----

// One joint of two braces 500 x 20 at 90 degrees, chord 1000 x 25, fy 355, no chord forces; J13 the
// capacity level selector. The work area is filled with 7.0 so that unwritten words show.
struct JointRun {
    std::vector<double> J, braces, caps, curves;
    std::vector<std::int32_t> icls;
    std::vector<double> vcls;
    int ierr = 0;

    explicit JointRun(double J13 = -1.0, std::vector<std::int32_t> ICLS = {3, 1},
                      std::vector<double> VCLS = {1.0, 0.0})
        : braces(40, 0.0), caps(kJointCapWords * kJointCapBlocks, 7.0), curves(4 * kJointCurveWords, 7.0),
          icls(std::move(ICLS)), vcls(std::move(VCLS)) {
        J = {kD, kT, kFy, 0, 0, 0, 2.7e7, 6.6e9, 1, 1.0, 2, 0, J13, 1.0, 0, 0, 0};
        for (int b = 0; b < 2; ++b) {
            braces[20 * b + 0] = kd;
            braces[20 * b + 1] = kt;
            braces[20 * b + 2] = std::numbers::pi / 2;
            braces[20 * b + 7] = kFy;
        }
    }
    using Driver = void (*)(const double*, const double*, int, int, int, const std::int32_t*, const double*,
                            double*, double*, int, int, int, int&);
    JointRun& run(Driver drv, int lpu = 17) {
        drv(J.data(), braces.data(), 1, -1, static_cast<int>(icls.size() / 2), icls.data(), vcls.data(),
            caps.data(), curves.data(), kJointCurveWords, 20, lpu, ierr);
        return *this;
    }
    double w(int block, int group, int word) const {
        return caps[static_cast<std::size_t>(kJointCapWords * block + 6 * (group - 1) + word - 1)];
    }
    const double* curve(int r) const { return curves.data() + kJointCurveWords * (r - 1); }
};

TEST(JointCapacity, MslDriverGivesTheYBlockAndItsCompressionCurve) {
    JointRun r;
    r.run(jntMSL00);
    EXPECT_EQ(r.ierr, 0);
    const double want[6] = {3212306.25, 16.0 / 62.0, 13800.0, 1.0, 376616.3408709044, 200.0};
    for (int w = 1; w <= 6; ++w) expect_rel(r.w(1, 1, w), want[w - 1]);
    for (int i = 0; i < kJointCapWords; ++i)
        EXPECT_EQ(r.caps[static_cast<std::size_t>(i)], r.caps[kJointCapWords + i]);

    // case a of the interior points: the peak close to the first point
    const double* c = r.curve(1);
    expect_rel(c[0], 268200.9539442331);
    expect_rel(c[1], 1927383.75);
    EXPECT_EQ(c[2], 12.0);
    const double pts[12][2] = {{7.18634189, 1.0},        {17.5881126, 1.55985727}, {27.9898834, 1.66666667},
                               {49.4911479, 1.52864397}, {70.9924125, 1.38303396}, {92.4936771, 1.30378924},
                               {113.994942, 1.26640569}, {135.496206, 1.2496299},  {156.997471, 1.24225031},
                               {200.0, 1.23763161},      {400.0, 1.23763161},      {500.0, 1.23763161}};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        expect_rel(c[3 + 2 * i], pts[i][0], 1e-7);
        expect_rel(c[4 + 2 * i], pts[i][1], 1e-7);
    }
}

TEST(JointCapacity, LevelsShareTheInitialStiffnessOfTheMeanJoint) {
    JointRun mean, chr(-2.0), fcra(-3.0), nor, user(0.8);
    mean.run(jntMSL00);
    chr.run(jntMSL00);
    fcra.run(jntMSL00);
    nor.run(jntNOR00);
    user.run(jntMSL00);
    for (const JointRun* r : {&chr, &fcra, &nor, &user}) EXPECT_EQ(r->ierr, 0);
    for (int g = 1; g <= 4; ++g) {
        SCOPED_TRACE(g);
        expect_rel(chr.w(1, g, 5), mean.w(1, g, 5), 1e-12);
        expect_rel(fcra.w(1, g, 5), mean.w(1, g, 5), 1e-12);
        expect_rel(nor.w(1, g, 5), mean.w(1, g, 5), 1e-12);
        expect_rel(user.w(1, g, 1), 0.8 * mean.w(1, g, 1), 1e-12);
    }
    expect_rel(chr.w(1, 2, 1), 4763101.5625);
    expect_rel(chr.w(1, 2, 6), 44.0);  // 0.044 D
    expect_rel(user.w(1, 2, 6), 60.8); // 0.076 D * 0.8
    // NORSOK: peak at the N-004 strength, deformation of the first-crack level
    const double nor_caps[4] = {2529375.0, 3328125.0, 1116287060.6424732, 516246478.8743786};
    for (int g = 1; g <= 4; ++g) expect_rel(nor.w(1, g, 1), nor_caps[g - 1]);
    expect_rel(nor.w(1, 2, 6), 44.0);
}

TEST(JointCapacity, StiffnessCoefficientsInTheModelStressUnit) {
    // the same joint in metres and pascals (unit factor 1e-6): equal forces, stiffness per metre
    JointRun mm, si;
    si.J[0] = 1.0;
    si.J[1] = 0.025;
    si.J[2] = 355.0e6;
    si.J[9] = 1.0e-6;
    for (int b = 0; b < 2; ++b) {
        si.braces[20 * b + 0] = 0.5;
        si.braces[20 * b + 1] = 0.02;
        si.braces[20 * b + 7] = 355.0e6;
    }
    mm.run(jntMSL00);
    si.run(jntMSL00);
    EXPECT_EQ(si.ierr, 0);
    for (int g = 1; g <= 4; ++g) {
        SCOPED_TRACE(g);
        const double arm = g <= 2 ? 1.0 : 1e-3; // moments in N m
        expect_rel(si.w(1, g, 1), arm * mm.w(1, g, 1), 1e-12);
        expect_rel(si.w(1, g, 3), 1e6 * mm.w(1, g, 3), 1e-12);
        expect_rel(si.w(1, g, 5), (g <= 2 ? 1e3 : 1e-3) * mm.w(1, g, 5), 1e-12);
    }
}

TEST(JointCapacity, SelectorWithoutALevelIsTheMeanLevel) {
    // a characteristic joint first: a selector of 0 or -7 must not take over its level
    JointRun chr(-2.0), mean, zero(0.0), odd(-7.0);
    chr.run(jntMSL00);
    mean.run(jntMSL00);
    zero.run(jntMSL00);
    odd.run(jntMSL00);
    EXPECT_EQ(zero.ierr, 0);
    EXPECT_EQ(odd.ierr, 0);
    EXPECT_EQ(zero.caps, mean.caps);
    EXPECT_EQ(odd.caps, mean.caps);
    EXPECT_EQ(zero.curves, mean.curves);
}

TEST(JointCapacity, CurveEndsOfTheThreeRules) {
    JointRun msl, nor, api;
    msl.run(jntMSL00);
    nor.run(jntNOR00);
    api.run(jntAPI00);
    EXPECT_EQ(msl.ierr + nor.ierr + api.ierr, 0);
    auto last = [](const double* c, int back) {
        const int n = static_cast<int>(c[2]);
        return std::vector<double>{c[3 + 2 * (n - back)], c[4 + 2 * (n - back)]};
    };
    // MSL tension: (5 upk, 0.33 Qpk/F), (15 upk, 0), upk = 0.076 D; upk comes before the function's
    // peak, so Qpk is the load at upk
    const double* t = msl.curve(2);
    const double qpk_f = 1.0 / 0.6;
    int e = 0;
    EXPECT_EQ(t[2], 12.0);
    expect_rel(last(t, 2)[0], 5 * 76.0);
    expect_rel(last(t, 2)[1], 0.33 * jntMSLPdelta("axt", 76.0, kD, kFy, msl.caps.data(), 17, e) / t[1]);
    expect_rel(last(t, 1)[0], 15 * 76.0);
    EXPECT_EQ(last(t, 1)[1], 0.0);
    // bending curves end at 1.57 rad
    expect_rel(last(msl.curve(3), 1)[0], 1.57);
    // NORSOK tension ends at 1 % of the peak, upk = 0.044 D
    const double* nt = nor.curve(2);
    expect_rel(last(nt, 1)[0], 15 * 44.0);
    expect_rel(last(nt, 1)[1], 0.01 * qpk_f);
    // API compression: five points, F = 0.75 Qpk, first stiffness F/(0.001 D)
    const double* a = api.curve(1);
    const double qpk = 2862187.5, f = 0.75 * qpk;
    expect_rel(a[0], f / 1.0);
    expect_rel(a[1], f);
    EXPECT_EQ(a[2], 5.0);
    const double pts[5][2] = {
        {1.0, 1.0}, {10.0, 4.0 / 3.0}, {50.0, 4.0 / 3.0}, {100.0, 4.0 / 3.0}, {500.0, 4.0 / 3.0}};
    for (int i = 0; i < 5; ++i) {
        expect_rel(a[3 + 2 * i], pts[i][0]);
        expect_rel(a[4 + 2 * i], pts[i][1]);
    }
    const double* at = api.curve(2);
    expect_rel(last(at, 2)[1], 0.33 * 4.0 / 3.0);
    EXPECT_EQ(last(at, 1)[1], 0.0);
}

TEST(JointCapacity, ApiDriverWritesCapacityChordFactorAndDeformationOnly) {
    JointRun r;
    r.run(jntAPI00);
    EXPECT_EQ(r.ierr, 0);
    const double cap[4] = {2862187.5, 2862187.5, 1144875000.0, 612375000.0}, def[4] = {50, 50, 0.2, 0.2};
    for (int b = 0; b <= 1; ++b)
        for (int g = 1; g <= 4; ++g) {
            SCOPED_TRACE(10 * b + g);
            expect_rel(r.w(b, g, 1), cap[g - 1]);
            EXPECT_EQ(r.w(b, g, 4), 1.0);
            expect_rel(r.w(b, g, 6), def[g - 1]);
            for (int w : {2, 3, 5}) EXPECT_EQ(r.w(b, g, w), 7.0);
        }
}

TEST(JointCapacity, KAndYEntriesCombineInTheDriver) {
    // half K against brace 2 (gap 50), half Y
    JointRun r(-1.0, {1, 2, 3, 1}, {0.5, 50.0, 0.5, 50.0});
    r.run(jntMSL00);
    EXPECT_EQ(r.ierr, 0);
    expect_rel(r.w(0, 1, 1), 0.5 * r.w(1, 1, 1) + 0.5 * r.w(2, 1, 1));
    expect_rel(1.0 / r.w(0, 1, 5), 0.5 / r.w(1, 1, 5) + 0.5 / r.w(2, 1, 5));
    expect_rel(jntMSLstiff("axC", kD, kFy, 1.0, r.w(0, 1, 1), r.w(0, 1, 2), r.w(0, 1, 3), 17, r.ierr),
               r.w(0, 1, 5));
    EXPECT_EQ(r.w(0, 3, 1), r.w(1, 3, 1));
    // the K entry at 90/90 with gap 50: 1.3*11.4*(1.9 - sqrt(0.05))*fy*T^2
    expect_rel(r.w(1, 1, 1), 1.3 * 11.4 * (1.9 - std::sqrt(0.05)) * kFy * kT * kT);
    EXPECT_EQ(r.curve(1)[2], 12.0);
}

// ---- the curve function ----

// Capacity block: axC of the MSL mean Y joint, axT with c = 0.001 and Qf 0.9, bending groups copied.
std::vector<double> curve_block() {
    std::vector<double> b(kJointCapWords, 0.0);
    const double axc[6] = {3212306.25, 16.0 / 62.0, 13800.0, 1.0, 0.0, 200.0};
    const double axt[6] = {8597656.25, 0.001, 7200.0, 0.9, 0.0, 76.0};
    for (int w = 0; w < 6; ++w) {
        b[static_cast<std::size_t>(w)] = axc[w];
        b[static_cast<std::size_t>(6 + w)] = axt[w];
    }
    return b;
}

TEST(JointCapacity, CurveFunctionPeakTailSlopeAndInverse) {
    const std::vector<double> b = curve_block();
    int e = 0;
    for (const char* dof : {"axc", "axt"}) {
        SCOPED_TRACE(dof);
        const int g = dof[2] == 'c' ? 0 : 6;
        const double qu = b[g], c = b[g + 1], k = b[g + 2], qf = b[g + 3];
        const double qpk = jntMSLpeak(dof, b.data(), 17, e);
        expect_rel(qpk, qu * qf, 1e-15);
        // peak at (S/k) ln(1 + 1/sqrt c), S = Qf fy D
        const double dpk = qf * kFy * kD / k * std::log(1.0 + 1.0 / std::sqrt(c));
        expect_rel(jntMSLdeltaP(dof, qpk, kD, kFy, b.data(), 17, e), dpk, 1e-12);
        expect_rel(jntMSLPdelta(dof, dpk, kD, kFy, b.data(), 17, e), qpk, 1e-12);
        EXPECT_NEAR(jntMSLPdelta(dof, 0.0, kD, kFy, b.data(), 17, e), 0.0, 1e-12 * qpk);
        expect_rel(jntMSLPdelta(dof, 1e6, kD, kFy, b.data(), 17, e), (1.0 - c) * qpk, 1e-12);
        // the slope at 0 is the initial stiffness
        const double h = 1e-6 * dpk;
        const double slope = (jntMSLPdelta(dof, h, kD, kFy, b.data(), 17, e) -
                              jntMSLPdelta(dof, -h, kD, kFy, b.data(), 17, e)) /
                             (2 * h);
        expect_rel(slope, jntMSLstiff(dof, kD, kFy, 1.0, qu, c, k, 17, e), 1e-7);
        // the inverse on the rising branch
        for (double x : {0.1 * dpk, 0.5 * dpk, 0.9 * dpk})
            expect_rel(
                jntMSLdeltaP(dof, jntMSLPdelta(dof, x, kD, kFy, b.data(), 17, e), kD, kFy, b.data(), 17, e),
                x, 1e-8);
        // a load above the peak has the peak deformation (its root would be of a negative number)
        const double above = jntMSLdeltaP(dof, 1.01 * qpk, kD, kFy, b.data(), 17, e);
        EXPECT_FALSE(std::isnan(above));
        expect_rel(above, dpk, 1e-12);
    }
    EXPECT_EQ(e, 0);
    // the numbers of the mean Y axC curve
    expect_rel(jntMSLdeltaP("axc", 3212306.25, kD, kFy, b.data(), 17, e), 27.989883365210694);
    expect_rel(jntMSLstiff("axC", kD, kFy, 1.0, 3212306.25, 16.0 / 62.0, 13800.0, 17, e), 376616.3408709044);
    // c = 0.001: nearly flat after the peak
    expect_rel(jntMSLPdelta("axt", 1e6, kD, kFy, b.data(), 17, e), 0.999 * 8597656.25 * 0.9, 1e-7);
}

TEST(JointCapacity, GivenPeakDeformationBeforeTheFunctionPeak) {
    // upk = 20 < dpk = 27.99: the rising branch ends at upk; the mean level takes P(upk) as the peak,
    // the first-crack level keeps Qpk
    std::vector<double> b = curve_block();
    b[5] = 20.0;
    std::vector<double> mean(kJointCurveWords), fcra(kJointCurveWords);
    int e = 0;
    jntMSLcurv("axc", kD, kFy, 0, b.data(), mean.data(), 1.0, "mean", 17, e);
    jntMSLcurv("axc", kD, kFy, 0, b.data(), fcra.data(), 1.0, "fcra", 17, e);
    EXPECT_EQ(e, 0);
    const double p20 = jntMSLPdelta("axc", 20.0, kD, kFy, b.data(), 17, e), f = 0.6 * 3212306.25;
    for (const auto* c : {&mean, &fcra}) {
        EXPECT_EQ((*c)[2], 12.0);
        expect_rel((*c)[3 + 2 * 9], 20.0); // point 10: (upk, P(upk)/F)
        expect_rel((*c)[4 + 2 * 9], p20 / f);
        for (int i = 1; i < 12; ++i) EXPECT_GT((*c)[3 + 2 * i], (*c)[1 + 2 * i]);
    }
    expect_rel(mean[4 + 2 * 11], p20 / f);         // the flat end at the reduced peak
    expect_rel(fcra[4 + 2 * 11], 1.0 / 0.6, 1e-7); // the flat end at Qpk
}

// ---- messages ----

TEST(JointCapacity, UnknownJointTypeIsAnError) {
    const std::string neither = "      THE JOINT IS NEITHER \"K\" NOR \"Y\" NOR \"X\"";
    auto block = [&](const std::string& name, const std::string& text) {
        return "\n  *** ERROR IN " + name + " ***\n" + text + "\n      LEAVING " + name + "\n\n\n\n";
    };
    struct Case {
        const char* name;
        std::string want;
        std::function<void(double*, int&)> call;
    } cases[] = {
        {"JNTMSL", block("JNTMSL", neither),
         [](double* q, int& e) {
             JNTMSL("T", "mean", kD, kT, kFy, kd, kt, kFy, 1, 0, kd, kt, kFy, 1, q[0], q[1], q[2], q[3],
                    Listing::LPU, e);
         }},
        {"JNTMSLFC", block("JNTMSL", neither),
         [](double* q, int& e) {
             JNTMSL("T", "fcra", kD, kT, kFy, kd, kt, kFy, 1, 0, kd, kt, kFy, 1, q[0], q[1], q[2], q[3],
                    Listing::LPU, e);
         }},
        {"JNTMSLPAR", block("JNTMSL", "      THE JOINT IS NEITHER \"K\" NOR \"Y\""),
         [](double* q, int& e) {
             JNTMSLPAR("T", kD, kT, kFy, kd, kt, kFy, 1, 0, kd, kt, kFy, 1, q, q + 4, Listing::LPU, e);
         }},
        {"JNTNORPAR", block("JNTMSL", "      THE JOINT IS NEITHER \"K\" NOR \"Y\""),
         [](double* q, int& e) {
             JNTNORPAR("T", kD, kT, kFy, kd, kt, kFy, 1, 0, kd, kt, kFy, 1, q, q + 4, Listing::LPU, e);
         }},
        {"JNTMSLQF", block("JNTMSL", neither),
         [](double* q, int& e) { JNTMSLQF("T", 1, kD, kd, kUnitChord, q, Listing::LPU, e); }},
        {"JNTMSLDEF", block("JNTMSL", neither),
         [](double* q, int& e) {
             JNTMSLDEF("T", "mean", 1, kD, kT, kFy, kd, kt, kFy, 1, 0, kd, kt, kFy, 1, nullptr, q,
                       Listing::LPU, e);
         }},
        {"JNTMSLLEV char", block("JNTMSL", neither),
         [](double* q, int& e) { JNTMSLLEV("T", 0, "char", 1, q, q + 4, Listing::LPU, e); }},
        {"JNTMSLLEV unknown level", "\n  *** ERROR IN JNTMSL ***\n",
         [](double* q, int& e) { JNTMSLLEV("Y", 0, "huge", 1, q, q + 4, Listing::LPU, e); }},
        {"JNTNORCAP", block("JNTNORCAP", neither),
         [](double* q, int& e) {
             JNTNORCAP("T", kD, kT, kFy, kd, kt, kFy, 1, 0, kd, kt, kFy, 1, q[0], q[1], q[2], q[3],
                       Listing::LPU, e);
         }},
        {"JNTNORQF", block("JNTNORQF", neither),
         [](double* q, int& e) { JNTNORQF("T", kUnitChord, q, Listing::LPU, e); }},
        {"JNTAPI", block("JNTAPI", neither),
         [](double* q, int& e) {
             JNTAPI("T", kD, kT, kFy, kd, kt, kFy, 1, 0, kd, kt, kFy, 1, q[0], q[1], q[2], q[3], Listing::LPU,
                    e);
         }},
        {"JNTAPIQF", block("JNTAPI", neither),
         [](double* q, int& e) { JNTAPIQF("T", 1, kD, kT, kUnitChord, q, Listing::LPU, e); }},
        {"JNTAPIDEF", block("JNTMSL", neither),
         [](double* q, int& e) {
             JNTAPIDEF("T", "mean", 1, kD, kT, kFy, kd, kt, kFy, 1, 0, kd, kt, kFy, 1, nullptr, q,
                       Listing::LPU, e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listing out;
        double q[8] = {7, 7, 7, 7, 7, 7, 7, 7};
        int e = 0;
        c.call(q, e);
        EXPECT_EQ(e, -1); // the outputs are not written: the caller must not store them
        EXPECT_EQ(out.text(), c.want);
        for (double v : q) EXPECT_EQ(v, 7.0);
    }
}

TEST(JointCapacity, UnknownDegreeOfFreedomWord) {
    const std::vector<double> b = curve_block();
    const std::string lines = "\n  *** ERROR IN JNTMSL ***\n      JOINT DEGREE OF FREEDOM IS NEITHER \n"
                              "      \"axC\" NOR \"axT\" NOR \"ipb\" NOR \"opb\"\n      LEAVING ";
    {
        Listing out;
        int e = 0;
        EXPECT_EQ(jntMSLstiff("shr", kD, kFy, 1.0, 1.0, 0.1, 1.0, Listing::LPU, e), 0.0);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(out.text(), lines + "jntMSLstiff\n\n\n\n");
    }
    {
        // the value of the group of the previous call, and the error word set
        Listing out;
        int e = 0;
        const double p = jntMSLPdelta("axt", 30.0, kD, kFy, b.data(), Listing::LPU, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(jntMSLPdelta("shr", 30.0, kD, kFy, b.data(), Listing::LPU, e), p);
        EXPECT_EQ(e, -1);
        e = 0;
        jntMSLdeltaP("shr", 1.0e6, kD, kFy, b.data(), Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(out.text(), lines + "jntMSLPdelta\n\n\n\n" + lines + "jntMSLPdelta\n\n\n\n");
    }
    // the peak look-ups fall back on the group of their previous call without a message
    int e = 0;
    EXPECT_EQ(jntMSLpeak("shr", b.data(), 17, e), 0.0);
    EXPECT_EQ(jntMSLupeak("axt", b.data(), 17, e), 76.0);
    EXPECT_EQ(jntMSLupeak("shr", b.data(), 17, e), 76.0);
    EXPECT_EQ(e, 0);
}

TEST(JointCapacity, PartnerBelowOneIsAnError) {
    Listing out;
    ::testing::internal::CaptureStdout(); // the screen, unit 6
    JointRun r(-1.0, {3, 0}, {1.0, 0.0});
    r.run(jntMSL00, Listing::LPU);
    JointRun n(-1.0, {3, 1, 2, 0}, {0.5, 0.0, 0.5, 0.0});
    n.run(jntNOR00, Listing::LPU);
    unit_flush(6);
    const std::string screen = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.ierr, -1);
    EXPECT_EQ(n.ierr, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN jntMSL00 ***\n\n  *** ERROR IN jntNOR00 ***\n");
    EXPECT_EQ(screen, " *** Error in JntMSL00  *** \n"
                      " Rotten iBrace2:                 0\n"
                      " iMatch        =                 1\n"
                      " *** Error in JntNOR00  *** \n"
                      " Rotten iBrace2:                 0\n"
                      " iMatch        =                 2\n");
}

TEST(JointCapacity, FailedEntryEndsTheDriverAtTheFirstCurve) {
    const std::pair<JointRun::Driver, const char*> drivers[] = {
        {jntMSL00, "jntMSL00"}, {jntNOR00, "jntNOR00"}, {jntAPI00, "jntAPI00"}};
    for (const auto& [drv, name] : drivers) {
        SCOPED_TRACE(name);
        Listing out;
        JointRun r(-1.0, {4, 1}, {1.0, 0.0}); // class code 4: no joint type
        r.run(drv, Listing::LPU);
        EXPECT_EQ(r.ierr, -1);
        const std::vector<std::string> l = out.lines();
        ASSERT_GE(l.size(), 3u);
        EXPECT_EQ(l[l.size() - 2], std::string("  *** ERROR IN ") + name + " ***");
        EXPECT_EQ(l[l.size() - 1], "      jntDOF   =     axc");
        EXPECT_TRUE(out.has("THE JOINT IS NEITHER"));
    }
}

TEST(JointCapacity, TooManyCurvePointsAreReported) {
    // With one group behind every look-up a curve has at most 12 points. A word the generator does not
    // know leaves each look-up on the group of its own previous call: here the peak, upk and the loads
    // come from axC, the deformations from axT, whose peak lies just above 0.6 of the axC peak, so that
    // the first point comes within 0.1 of the peak deformation and the steps up to it are short.
    std::vector<double> b = curve_block();
    const double c2 = 0.001, k2 = 13800.0, r = 1.51e-5;
    b[6] = static_cast<double>(0.6f) * b[0] / (1.0 - r * c2); // F of the generator: 0.6 in single precision
    b[7] = c2;
    b[8] = k2;
    b[9] = 1.0;
    const double dpk2 = kFy * kD / k2 * std::log(1.0 + 1.0 / std::sqrt(c2));
    b[5] = dpk2 + 0.5;
    int e = 0;
    jntMSLpeak("axc", b.data(), 17, e);
    jntMSLupeak("axc", b.data(), 17, e);
    jntMSLPdelta("axc", 1.0, kD, kFy, b.data(), 17, e);
    jntMSLdeltaP("axt", 1.0, kD, kFy, b.data(), 17, e);
    ASSERT_EQ(e, 0);
    Listing out;
    std::vector<double> curve(kJointCurveWords, 0.0);
    jntMSLcurv("zzz", kD, kFy, 0, b.data(), curve.data(), 1.0, "mean", Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(curve[2], 13.0);
    for (int i = 1; i < 13; ++i) EXPECT_GT(curve[3 + 2 * i], curve[1 + 2 * i]);
    const std::vector<std::string> l = out.lines();
    ASSERT_GE(l.size(), 5u);
    const std::vector<std::string> tail(l.end() - 5, l.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "  *** ERROR IN jntMSLcurv ***",
                                              "      Programming error in the generation of joint curves",
                                              "      Number of curve points exceed maximum no. of points",
                                              "      LEAVING jntMSLcurv"}));
}

} // namespace
} // namespace zerin
