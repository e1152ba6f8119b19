// Airy kinematics against linear wave theory: u = w a cosh(k(z + d))/sinh(kd), w = w a sinh(k(z + d))/
// sinh(kd), with k the root of w^2 = g k tanh(kd); the cut and stretched profiles, the diffraction
// correction and the faults.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "loads/hydro/airy_kinematics.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;
using R = std::vector<double>;

constexpr double kG = 9.81;
constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// An Airy record after INIT: height 2, period T, depth D, phase 0, direction DIR, still water 0.
R airy(double T, double D, double dir = 0.0, double type = 1.0) {
    R r{type, 1, T, dir, 0, 0, D, 0, 0};
    const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 1, 1, 0};
    int ierr = 0;
    LOAINI(r.data(), loaunt, 0, ierr);
    EXPECT_EQ(ierr, 0);
    return r;
}

// Kinematics of R at (x, y, z), time t, with the record's own elevation as the total.
struct Kin {
    double vel[3] = {9, 9, 9}, acc[3] = {9, 9, 9};
    int ierr = 0;
    Kin(const R& r, double t, double x, double y, double z, bool stretched = false,
        const double* T = kIdentity) {
        const double p[4] = {x, y, z, kG};
        int e = 0;
        const double eta = SEALEV(t, r.data(), p, Listing::LPU, e);
        if (stretched)
            LOA01B(t, r.data(), p, T, vel, acc, eta, kG, Listing::LPU, ierr);
        else
            LOA01A(t, r.data(), p, T, vel, acc, eta, kG, Listing::LPU, ierr);
    }
};

// |got - want| within 1e-4 relative (1e-6 absolute for zeros)
void near(double got, double want, const std::string& what) {
    EXPECT_NEAR(got, want, std::max(1e-4 * std::fabs(want), 1e-6)) << what;
}

TEST(AiryKinematics, LinearTheoryInDeepAndShallowWater) {
    // A: T 8 s in 100 m (kd = 6.29); B: T 10 s in 15 m (kd = 0.864), both of amplitude 1, at x = 0
    struct Case {
        const char* name;
        double period, depth, t, z, u, ax, w;
    } const cases[] = {
        {"A crest", 8, 100, 0.0, 0.0, 0.78540, 0, 0},
        {"A crest", 8, 100, 0.0, -10.0, 0.41880, 0, 0},
        {"A crest", 8, 100, 0.0, -50.0, 0.03392, 0, 0},
        {"A T/4", 8, 100, 2.0, -7.5, 0, -0.38492, -0.49009},
        {"A T/4", 8, 100, 2.0, -10.0, 0, -0.32893, -0.41879},
        {"B crest", 10, 15, 0.0, 0.0, 0.89959, 0, 0},
        {"B crest", 10, 15, 0.0, -7.5, 0.70485, 0, 0},
        {"B crest", 10, 15, 0.0, -15.0, 0.64380, 0, 0},
        {"B T/4", 10, 15, 2.5, -7.5, 0, -0.44287, -0.28695},
        {"B T/4", 10, 15, 2.5, -15.0, 0, -0.40451, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.name) + ", z " + std::to_string(c.z);
        for (const bool stretched : {false, true}) {
            // below the surface at a zero elevation both profiles are the same
            if (stretched && c.t == 0.0) continue;
            const Kin k(airy(c.period, c.depth), c.t, 0, 0, c.z, stretched);
            EXPECT_EQ(k.ierr, 0) << what;
            near(k.vel[0], c.u, what + " u");
            near(k.vel[1], 0.0, what + " v");
            near(k.vel[2], c.w, what + " w");
            near(k.acc[0], c.ax, what + " ax");
            near(k.acc[1], 0.0, what + " ay");
            // the vertical acceleration -w^2 a Fv sin: at the crest -w u tanh(k(z + d))
            if (c.t > 0.0) near(k.acc[2], 0.0, what + " az");
        }
    }
    // vertical acceleration at the B crest, bed and mid-depth: -w^2 sinh(k(z + d))/sinh(kd)
    const double w = 2 * std::numbers::pi / 10, k = 0.0576177;
    const Kin mid(airy(10, 15), 0.0, 0, 0, -7.5);
    near(mid.acc[2], -w * w * std::sinh(k * 7.5) / std::sinh(k * 15), "B crest az");
    const Kin bed(airy(10, 15), 0.0, 0, 0, -15.0);
    near(bed.acc[2], 0.0, "B bed az");
}

TEST(AiryKinematics, DirectionAndElementAxes) {
    // the wave towards 90 degrees: the crest velocity along y
    const Kin k(airy(8, 100, 90), 0.0, 0, 0, -10.0);
    near(k.vel[0], 0.0, "u");
    near(k.vel[1], 0.41880, "v");
    // element axes: local x = global y, local y = -global x, local z = z (T by columns)
    const double T[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    const Kin e(airy(8, 100, 30), 2.0, 0, 0, -10.0, false, T);
    const Kin g(airy(8, 100, 30), 2.0, 0, 0, -10.0);
    for (int i = 0; i < 3; ++i) {
        near(e.vel[i], i == 0 ? g.vel[1] : i == 1 ? -g.vel[0] : g.vel[2], "vel " + std::to_string(i));
        near(e.acc[i], i == 0 ? g.acc[1] : i == 1 ? -g.acc[0] : g.acc[2], "acc " + std::to_string(i));
    }
    // 30 degrees: a_x : a_y = cos 30 : sin 30
    near(g.acc[1] / g.acc[0], std::tan(std::numbers::pi / 6), "direction of a");
}

TEST(AiryKinematics, DryAboveTheInstantaneousSurface) {
    // at T/4 the surface passes z = 0: a point at it or above it has no kinematics
    const R r = airy(8, 100);
    const double p0[4] = {0, 0, 0, kG};
    int e = 0;
    const double eta = SEALEV(2.0, r.data(), p0, Listing::LPU, e);
    EXPECT_NEAR(eta, 0.0, 1e-6);
    for (const double z : {eta, eta + 0.5, 3.0}) {
        for (const bool stretched : {false, true}) {
            double vel[3] = {9, 9, 9}, acc[3] = {9, 9, 9};
            const double p[4] = {0, 0, z, kG};
            int ierr = 0;
            (stretched ? LOA01B : LOA01A)(2.0, r.data(), p, kIdentity, vel, acc, eta, kG, Listing::LPU, ierr);
            EXPECT_EQ(ierr, 0);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(vel[i], 0.0) << z;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(acc[i], 0.0) << z;
        }
    }
}

TEST(AiryKinematics, CutAndStretchedProfilesUnderTheCrest) {
    // crest of A (eta = 1) at z = +0.5: cut at the still-water level, u = u(0) = 0.78540; stretched over
    // the depth 101 with zeta = -0.5, u = w cosh(k 100.5)/sinh(k 101) = 0.76109
    const Kin cut(airy(8, 100), 0.0, 0, 0, 0.5);
    near(cut.vel[0], 0.78540, "cut");
    const Kin stretched(airy(8, 100), 0.0, 0, 0, 0.5, true);
    near(stretched.vel[0], 0.76109, "stretched");
    // another record of the case raising the surface by 0.3: the cut level rises with it
    const R r = airy(8, 100);
    const double p[4] = {0, 0, 0.3, kG};
    double vel[3], acc[3];
    int ierr = 0;
    LOA01A(0.0, r.data(), p, kIdentity, vel, acc, 1.0 + 0.3, kG, Listing::LPU, ierr);
    near(vel[0], 0.78540, "raised level");
    // a trough deeper than the water leaves the stretched profile no water, and no fault
    R shallow{1, 2, 8, 0, 0, 0, 1, 0, 0};
    const double q[4] = {0, 0, -2.5, kG};
    LOA01B(0.0, shallow.data(), q, kIdentity, vel, acc, -2.0, kG, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(vel[0], 0.0);
    EXPECT_EQ(acc[2], 0.0);
}

TEST(AiryKinematics, RampScalesTheAmplitude) {
    // ramp (-100, 1), (0, 0): at x = -L/2 and t = 0 the factor is (L/2)/100 and the point lies under a
    // trough (u = -w Fh)
    R r{1, 1, 8, 0, 0, 0, 100, 2, -100, 1, 0, 0, 0};
    const std::int32_t loaunt[8] = {5, -1, 66, 67, 68, 1, 1, 0};
    int ierr = 0;
    LOAINI(r.data(), loaunt, 0, ierr);
    const double L = 99.923146;
    const Kin k(r, 0.0, -L / 2, 0, -10.0);
    near(k.vel[0], -0.41880 * (L / 2) / 100, "ramped u");
}

TEST(McCamyFuchs, FactorAndPhaseLag) {
    int ierr = 0;
    double fac = 0, ph = 9;
    // pi D / L = 0.2 in deep water: min(1, 1.05 tanh(2 pi d / L)) = 1, no lag
    McCamy(100.0, 200.0, 0.2 * 100.0 / 3.1415927, fac, ph, Listing::LPU, ierr);
    EXPECT_DOUBLE_EQ(fac, 1.0);
    EXPECT_EQ(ph, 0.0);
    // pi D / L = 1 in deep water: 1.05 / (1 + 0.8^2.2)^0.85 = 0.69970, lag ((1 - 2) 56.25 + 75/1.5^2)
    // = -22.917 degrees, PH = 0.39997 rad
    McCamy(100.0, 200.0, 100.0 / 3.1415927, fac, ph, Listing::LPU, ierr);
    EXPECT_NEAR(fac, 0.69970, 1e-5);
    EXPECT_NEAR(ph, 0.39997, 1e-5);
    EXPECT_EQ(ierr, 0);
}

TEST(McCamyFuchs, DiffractedInertiaOfTheAiryRecord) {
    const R r = airy(8, 100);
    const double p[4] = {0, 0, -10, kG};
    int e = 0, ierr = 0;
    // a slender member: the inertia acceleration of LOA01A
    for (const double t : {0.7, 2.0, 5.1}) {
        const double eta = SEALEV(t, r.data(), p, Listing::LPU, e);
        double vel[3], acc[3], diff[3];
        LOA01A(t, r.data(), p, kIdentity, vel, acc, eta, kG, Listing::LPU, ierr);
        Loa01a_McCamy(t, r.data(), p, kIdentity, 0.5, diff, eta, kG, Listing::LPU, ierr);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(diff[i], acc[i], 1e-12) << t;
    }
    // D = L / pi: FAC 0.69970 and the phase lag 0.39997 rad: a_x = FAC w^2 Fh cos(w t + pi/2 - PH)
    const double L = 99.923146, w = 2 * std::numbers::pi / 8, fh = 0.41880 / w;
    for (const double t : {0.0, 1.3}) {
        const double eta = SEALEV(t, r.data(), p, Listing::LPU, e);
        double acc[3];
        Loa01a_McCamy(t, r.data(), p, kIdentity, L / 3.1415927, acc, eta, kG, Listing::LPU, ierr);
        const double th = w * t + std::numbers::pi / 2 - 0.39997;
        near(acc[0], 0.69970 * w * w * fh * std::cos(th), "diffracted ax");
        near(acc[2], -0.69970 * w * w * fh * std::sin(th), "diffracted az"); // Fv = Fh within 3e-6
    }
    EXPECT_EQ(ierr, 0);
}

TEST(AiryKinematics, ARecordOfAnotherType) {
    for (const char* name : {"LOA01A", "LOA01B", "Loa01a_McCamy"}) {
        Listing out;
        R r = airy(8, 100);
        r[0] = 2;
        const double p[4] = {0, 0, -10, kG};
        double vel[3] = {7, 7, 7}, acc[3] = {7, 7, 7};
        int ierr = 0;
        const std::string n = name;
        if (n == "LOA01A") LOA01A(0, r.data(), p, kIdentity, vel, acc, 0, kG, Listing::LPU, ierr);
        if (n == "LOA01B") LOA01B(0, r.data(), p, kIdentity, vel, acc, 0, kG, Listing::LPU, ierr);
        if (n == "Loa01a_McCamy")
            Loa01a_McCamy(0, r.data(), p, kIdentity, 1.0, acc, 0, kG, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1) << n;
        EXPECT_EQ(out.text(), "\n  *** ERROR IN " + n + " ***\n\n  Illegal Load Type      :          2\n");
    }
}

} // namespace
} // namespace zerin::test
