// Joint-section rules and the grouted tube: closed forms, checks of the grout data, branches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "elements/section/grouted_sections.hpp"
#include "elements/section/joint_sections.hpp"
#include "section_models_util.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Rec;

// pi/2 rounded to single precision. It differs from the double value by about 4e-8, which would
// shift the cosine terms by far more than the 1e-15 tolerances used below.
constexpr double kHalfPiJ = 1.5707963705062866;

// At fy = 1 the capacities are N = 2, My = 1 and Mz = 0.5. Entry 15 selects the interaction rule
// and entries 16 to 20 hold the exponents, which count for the user rule (code -3).
Rec joint(int code, double alpha = 1.0) {
    Rec s(20);
    s(1) = 2.0;
    s(5) = 1.0;
    s(6) = 0.5;
    s(9) = 0.8;
    s(15) = code;
    for (int i = 16; i <= 20; ++i) s(i) = alpha;
    return s;
}

// Without a gradient pointer the call gets a local buffer, so value-only callers need not supply
// one. F starts at 42, a value that no test expects.
double jntsec(const Rec& s, const double* fn, int mode = 0, double* g = nullptr) {
    const Rec e = testing::element(1.0);
    double F = 42.0, G[6] = {0, 0, 0, 0, 0, 0};
    JNTSEC(0, mode, fn, s.p(), e.p(), F, g ? g : G);
    return F;
}

TEST(Jntsec, ApiAndDoeOnTheSurfaceInPureBending) {
    const double fn[6] = {0, 0, 0, 0, 1.0, 0};
    EXPECT_NEAR(jntsec(joint(-1), fn), 0.0, 1e-15);
    EXPECT_NEAR(jntsec(joint(-2), fn), 0.0, 1e-15);
    const double fa[6] = {0.8, 0, 0, 0, 0.3, 0.2}; // n = 0.4, my = 0.3, mz = 0.4
    // The moments combine as sqrt(0.09 + 0.16) = 0.5 and the cosine is about 0.809, so the point
    // lies inside at about -0.309.
    EXPECT_NEAR(jntsec(joint(-1), fa), 0.5 - std::cos(kHalfPiJ * 0.4), 1e-15);
}

TEST(Jntsec, UserRuleWithUnitExponentsIsTheSumOfRatios) {
    // n = 0.2, mx = Mx/(fy Zt) = 0.25, my = 0.3, mz = -0.2
    const double fn[6] = {-0.4, 0, 0, 0.2, 0.3, -0.1};
    // The signs of N and Mz drop out, and the sum 0.95 - 1 leaves the point just inside at -0.05.
    EXPECT_NEAR(jntsec(joint(-3), fn), 0.2 + 0.25 + 0.3 + 0.2 - 1.0, 1e-14);
}

// A ratio above 5 makes the capped user function return 0 with its flag; the yield function of the
// joint section must still report the joint as far outside its surface.
TEST(Jntsec, RatioAboveFiveStaysOutside) {
    const double U[6] = {5.5, 0, 0, 0, 0, 0};
    const double alpha[5] = {1, 1, 1, 1, 1};
    int ierr = 0;
    EXPECT_EQ(JNTFUN(U, alpha, 0, ierr), 0.0);
    EXPECT_EQ(ierr, -1);
    const double fn[6] = {11.0, 0, 0, 0, 0.1, 0}; // n = 5.5
    // The section function must give the uncapped sum 4.6. Passing on the 0 from JNTFUN would
    // place the joint exactly on its surface.
    EXPECT_NEAR(jntsec(joint(-3), fn), 5.5 + 0.1 - 1.0, 1e-13);
    double g[6];
    jntsec(joint(-3), fn, 1, g);
    EXPECT_NEAR(g[0], 0.5, 1e-9); // d|n|/dN = 1/Np
    EXPECT_NEAR(g[4], 1.0, 1e-9);
}

// A code outside -1..-3 takes the tube rule, whatever rule the previous call used.
TEST(Jntsec, UnknownCodeTakesTheTubeRuleWhateverCameBefore) {
    // For these forces the user rule gives 0.4 + 0.3 + 0.4 - 1 = 0.1 and the tube rule about
    // -0.309, so a rule kept over from the first call would show.
    const double fn[6] = {0.8, 0, 0, 0, 0.3, 0.2};
    const double tube_joint_grout = 0.5 - std::cos(kHalfPiJ * 0.4);
    jntsec(joint(-3), fn);
    EXPECT_NEAR(jntsec(joint(-4), fn), tube_joint_grout, 1e-15);
    jntsec(joint(-1), fn);
    EXPECT_NEAR(jntsec(joint(-7), fn), tube_joint_grout, 1e-15);
}

// The torsion ratio of 1.2 would make 1 - T * T negative. Held at 0.99 it leaves W at about 0.141,
// so both the root and the division by W stay defined.
TEST(Jntsec, TubeRuleHoldsTorsionAt099) {
    // The tube rule measures torsion against fy/sqrt(3), unlike the user rule above, which divides
    // by fy times the modulus directly.
    const double Tp = 0.8 / 1.7320507764816284;
    const double fn[6] = {0.8, 0, 0, 1.2 * Tp, 0.3, 0.2};
    const double T = static_cast<double>(0.99f), W = std::sqrt(1.0 - T * T);
    EXPECT_NEAR(jntsec(joint(-5), fn), 0.5 - W * std::cos(kHalfPiJ * 0.4 / W), 1e-14);
}

TEST(Jntsec, GradientsAreDerivatives) {
    for (int code : {-1, -3, -5}) {
        const std::array<double, 6> fn = {0.6, 0, 0, 0.1, 0.3, 0.2};
        double g[6];
        // An exponent of 1.3 makes the user rule nonlinear, so its derivative depends on the
        // forces, which unit exponents would not show.
        jntsec(joint(code, 1.3), fn.data(), 1, g);
        const auto num =
            testing::numeric_gradient(fn, [&](const double* f) { return jntsec(joint(code, 1.3), f); });
        const double tol = code == -3 ? 0.05 : 1e-6; // the user rule differentiates forward by 0.01
        for (int i : {0, 4, 5})
            EXPECT_NEAR(g[i], num[i], tol * (1.0 + std::fabs(num[i]))) << code << " " << i + 1;
        // Torsion enters the user and tube rules, as their closed forms above show, so component 4
        // is compared for these two only.
        if (code != -1) {
            EXPECT_NEAR(g[3], num[3], tol * (1.0 + std::fabs(num[3]))) << code;
        }
    }
}

// With zero exponents the call must overwrite F with 0 and write exactly two lines to the given
// unit. The line count is asserted first because the lines are then indexed.
TEST(Jntsec, ZeroExponentOfTheUserRuleIsReported) {
    const Rec s = joint(-3, 0.0);
    const Rec e = testing::element(1.0);
    const double fn[6] = {0.4, 0, 0, 0, 0.3, 0};
    double F = 3.0, G[6];
    const auto lines = testing::capture_unit(31, [&] { JNTSEC(31, 0, fn, s.p(), e.p(), F, G); });
    EXPECT_EQ(F, 0.0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "*** ERROR IN JNTSEC ***");
    EXPECT_EQ(lines[1], "   Alpha value(s) close to ZERO ");
    const Rec s1 = joint(-1);
    F = 3.0;
    JNTSEC(0, -1, fn, s1.p(), e.p(), F, G);
    EXPECT_EQ(F, 0.0); // cleared even for the dent state only
}

// ---------------------------------------------------------------------------------------------
// Grouted tube
// ---------------------------------------------------------------------------------------------

constexpr double kJointGroutQPi = 0.785398163375;

// Tube of outer diameter DO and wall T with the constants of the section record.
Rec tube_joint_grout(double DO, double T) {
    Rec s(20);
    // For DO = 0.5 and T = 0.02 the inner diameter is 0.46 and the area about 0.03016. Entry 10
    // below is the mean diameter 0.48, from which tests recover the inner one by subtracting T
    // once more.
    const double di = DO - 2.0 * T;
    s(1) = kJointGroutQPi * (DO * DO - di * di);
    s(2) = 0.09817477 * (DO * DO * DO * DO - di * di * di * di);
    s(3) = s(4) = s(2) / 2.0;
    s(5) = s(6) = (DO * DO * DO - di * di * di) / 6.0;
    s(7) = s(8) = s(1) / 2.0;
    s(10) = DO - T;
    s(9) = s(10) * s(1) / 2.0;
    s(11) = T;
    return s;
}

// Input data of the grout block. The defaults pass every check, so a test changes just the value
// it is about. The block has 30 entries because SecGrout writes its derived capacities into the
// same array, from entry 12 upward.
struct Grout {
    double length = 30, Eg = 30000, fc = 50, at = 1.5, bc = 0.9, bm = 0.5, bei = 0.9, bv = 1.0;
    Rec block() const {
        Rec g(30);
        g(1) = length;
        g(2) = Eg;
        g(3) = fc;
        g(5) = at;
        g(6) = bc;
        g(7) = bm;
        g(8) = bei;
        g(9) = bv;
        return g;
    }
};

struct SetupResult {
    int ierr;
    Rec g;
    std::vector<std::string> lines;
};

// Runs the setup job alone: no forces are needed, so null is passed. The returned copy of the
// block then holds the derived values, or the state left by a refused check.
SetupResult setup(const Grout& gd, const Rec& s) {
    Rec e = testing::element(355.0);
    SetupResult r{0, gd.block(), {}};
    double F, G[6];
    r.lines =
        testing::capture_unit(32, [&] { SecGrout(0, nullptr, s.p(), e.p(), F, G, r.g.p(), 1, 32, r.ierr); });
    // Trailing blanks are cut so that padding does not matter. For an all-blank line the search
    // returns npos, and npos + 1 wraps to 0, which clears the line.
    for (auto& l : r.lines) l.erase(l.find_last_not_of(' ') + 1);
    return r;
}

TEST(SecGrout, ChecksInOrderWithTheirLines) {
    const Rec s = tube_joint_grout(0.5, 0.02);
    struct Case {
        Grout g;
        std::vector<std::string> lines;
    };
    Grout short_block;
    short_block.length = 29;
    short_block.at = 0.5; // also wrong, but the length is checked first
    Grout at, bc, bc_low, bm, bei, bei_low, bv, fc;
    // Refused at -0.9, while the capacities test passes with -2.0, so a negative factor is not
    // refused for its sign alone.
    at.at = -0.9;
    bc.bc = -0.1;
    // Just under the recommended bound of 0.85, which the next test uses as an accepted value.
    bc_low.bc = 0.849;
    bm.bm = 1.1;
    bei.bei = 1.2;
    bei_low.bei = 0.79;
    bv.bv = 0.99;
    fc.fc = 0.0;
    const std::vector<Case> cases = {
        {short_block, {"ERROR: Size of Graut array too small"}},
        {at, {"ERROR: Tension augmentation factor less than 0.0"}},
        {bc, {"ERROR: Compression reduction factor less than 0.0"}},
        {bc_low, {"WARNING: Compression reduction factor out of", " recommended bounds <0.85 - 1.0>"}},
        {bm, {"ERROR: Moment reduction factor out of bounds <0.0 - 1.0>"}},
        {bei, {"ERROR: Bending stiffness reduction factor out of", " bounds <0.0 - 1.0>"}},
        {bei_low, {"WARNING: Bending stiffness reduction less", " than recommended value = 0.8"}},
        {bv, {"WARNING: Shear capacity factor less than", " recommended value = 1.0"}},
        // No grout strength: the exponents would be ln(1)/ln(1); refused with its own line.
        {fc, {"ERROR: Grout compressive strength not positive"}},
    };
    for (const Case& c : cases) {
        const SetupResult r = setup(c.g, s);
        // Lines worded as warnings stop the setup too: each case must return -1, whether its text
        // says ERROR or WARNING.
        EXPECT_EQ(r.ierr, -1) << c.lines[0];
        // One more line than listed, for the header. This is an assertion because the loop below
        // indexes the lines.
        ASSERT_EQ(r.lines.size(), c.lines.size() + 1) << c.lines[0];
        EXPECT_EQ(r.lines[0], "*** ERROR IN SecGrout ***");
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            std::string want = c.lines[i];
            want.erase(want.find_last_not_of(' ') + 1);
            EXPECT_EQ(r.lines[i + 1], want);
        }
        // Entry 29 tracks the state of the block: 0 after a refused setup, 1 after a good one, 2
        // once the first evaluation has run.
        EXPECT_EQ(r.g(29), 0.0);
    }
}

TEST(SecGrout, CapacitiesOfTheCompositeSection) {
    const Rec s = tube_joint_grout(0.5, 0.02);
    for (double bc : {0.85, 1.0}) {
        Grout gd;
        gd.bc = bc;
        // A negative factor counts by its size, so the tension capacity and the equivalent area
        // both double.
        gd.at = -2.0;
        gd.bm = 0.9;
        const SetupResult r = setup(gd, s);
        ASSERT_EQ(r.ierr, 0) << (r.lines.empty() ? "" : r.lines.back());
        const double Ns = 355.0 * s(1);
        // The grout fills the inner diameter, mean diameter less one wall: 0.46. That gives Ng of
        // about 8.31 against 10.71 for the steel, and compression is negative in the entries
        // checked below.
        const double di = 0.48 - 0.02, Ag = kJointGroutQPi * di * di, Ng = Ag * 50.0;
        EXPECT_DOUBLE_EQ(r.g(22), 2.0 * Ns);   // NT = |at| Ns
        EXPECT_DOUBLE_EQ(r.g(12), 2.0 * s(1)); // equivalent area |at| A
        EXPECT_DOUBLE_EQ(r.g(21), -(bc * Ng + Ns));
        EXPECT_DOUBLE_EQ(r.g(23), -Ng / 2.0);
        // Nred lies between -Ng/2 and 0. The branch tests below rely on this order when they pick
        // axial forces on either side of it.
        EXPECT_GT(r.g(24), r.g(23));
        EXPECT_LE(r.g(24), 0.0);
        EXPECT_GE(r.g(27), 1.01);
        EXPECT_GE(r.g(28), 1.01);
        EXPECT_EQ(r.g(29), 1.0);
    }
}

// Mmax = fy Zp + (Di^3/12) fc / c with c = 0.88 + 0.003 (Dm + t)/t from a slenderness of 40 on.
TEST(SecGrout, SlendernessFactorOfTheGroutMoment) {
    // The diameters are 0.6, 0.8 and 1.0, with divisors 1, 1 and 1.03, so the cases lie below, at
    // and above the limit.
    for (double slender : {30.0, 40.0, 50.0}) {
        const double t = 0.02, Do = slender * t; // (Dm + t)/t = Do/t
        const Rec s = tube_joint_grout(Do, t);
        const SetupResult r = setup(Grout{}, s);
        ASSERT_EQ(r.ierr, 0) << slender;
        const double c = slender >= 40.0 ? 0.88 + 0.003 * slender : 1.0;
        const double di = s(10) - t;
        EXPECT_NEAR(r.g(16), 355.0 * s(5) + di * di * di / 12.0 * 50.0 / c, 1e-12) << slender;
    }
    // The formula reaches 1 exactly where it takes over, so the moment capacity has no jump at a
    // slenderness of 40.
    EXPECT_NEAR(0.88 + 0.003 * 40.0, 1.0, 1e-15);
}

TEST(FiGrout, NeutralAxisAngle) {
    double err = 0.0;
    const double pi = 3.1415926535;
    for (double ng : {0.0, 5.0, 20.0}) {
        const double ns = 10.0;
        const double phi = FiGrout(ng, ns, 0, err);
        // The angle stands on both sides of the equation, so the test puts the result back in and
        // allows 2e-4. For ng = 20 and ns = 10 it is about 1.01; more grout lowers it from pi/2.
        EXPECT_NEAR(phi, (0.5 * ng * std::sin(2.0 * phi) + pi * ns) / (2.0 * ns + ng), 2e-4) << ng;
        EXPECT_GE(phi, 0.0);
        EXPECT_LE(phi, pi / 2.0);
    }
    EXPECT_NEAR(FiGrout(0.0, 1.0, 0, err), pi / 2.0, 1e-4);
    EXPECT_EQ(err, 0.0);
}

// A block that has passed setup, ready for evaluation. Evaluation changes the record and the
// block, so each test builds its own object instead of sharing one.
struct Evaluated {
    Rec s = tube_joint_grout(0.5, 0.02);
    Rec e = testing::element(355.0);
    Rec g = Grout{}.block();
    Evaluated() {
        int ierr = 0;
        double F, G[6];
        // The Euler loads must be set before evaluation. The round values 100 and 200 make the
        // later scaling easy to tell apart per axis.
        e(2) = 100.0;
        e(3) = 200.0;
        SecGrout(0, nullptr, s.p(), e.p(), F, G, g.p(), 1, 0, ierr);
        EXPECT_EQ(ierr, 0);
    }
    // Job 2 evaluates with the block prepared by the constructor. A null G selects a local buffer,
    // so value-only calls may omit it.
    double eval(const double* fn, int mode = 0, double* G = nullptr) {
        double F = 0.0, gl[6];
        int ierr = 0;
        SecGrout(mode, fn, s.p(), e.p(), F, G ? G : gl, g.p(), 2, 0, ierr);
        return F;
    }
};

TEST(SecGrout, BranchesOfTheYieldFunction) {
    Evaluated t;
    const double Mred = t.g(17), Mmax = t.g(16), Nred = t.g(24), NT = t.g(22), N0 = t.g(23);
    // N = Nred belongs to the compression branch: my = My/Mred and cos(0) = 1
    const double at_nred[6] = {Nred, 0, 0, 0, 0.5 * Mred, 0};
    EXPECT_NEAR(t.eval(at_nred), -0.5, 1e-14);
    // the two branches meet at (Nred, Mred): just above Nred the tension branch gives Mred
    const double above[6] = {Nred + 1e-9 * NT, 0, 0, 0, 0.0, Mred};
    // The moment now acts about the other axis with the same capacity Mred. The offset of 1e-9 NT
    // only selects the branch, so the looser 1e-7 covers the small change in N.
    EXPECT_NEAR(t.eval(above), 0.0, 1e-7);
    const double on[6] = {Nred, 0, 0, 0, 0.0, Mred};
    EXPECT_NEAR(t.eval(on), 0.0, 1e-14);
    EXPECT_LT(Mred, Mmax);
    // beyond the tension capacity the linear form continues without a NaN
    const double beyond[6] = {NT + 0.01 * (NT - N0), 0, 0, 0, 0, 0};
    // The force passes NT by 1 percent of the range from N0 to NT. The slope pi/2 is that of
    // -cos(pi/2 n) at n = 1, so the linear part continues the curve without a kink.
    EXPECT_NEAR(t.eval(beyond), 0.01 * 1.57079632675, 1e-12);
}

TEST(SecGrout, EulerLoadsScaledOnlyOnTheFirstEvaluation) {
    Evaluated t;
    const double fn[6] = {0, 0, 0, 0, 0, 0};
    t.eval(fn);
    EXPECT_DOUBLE_EQ(t.e(2), 100.0 * t.g(14) / t.s(3));
    EXPECT_DOUBLE_EQ(t.e(3), 200.0 * t.g(15) / t.s(4));
    EXPECT_EQ(t.g(29), 2.0);
    // The second call must leave the load as it is. Scaling again would multiply it by the
    // stiffness ratio once per evaluation.
    const double e2 = t.e(2);
    t.eval(fn);
    EXPECT_EQ(t.e(2), e2);
}

TEST(SecGrout, GradientIsTheDerivativeOnBothBranches) {
    Evaluated t;
    // Half the compression capacity is about -9.1, below Nred, which cannot be under -Ng/2 or
    // about -4.2. Half the tension capacity is positive, so the two forces reach different
    // branches.
    for (double N : {0.5 * t.g(21), 0.5 * t.g(22)}) {
        const std::array<double, 6> fn = {
            N, 0.2 * t.g(25), -0.1 * t.g(26), 0.3 * t.g(20), 0.3 * t.g(17), 0.2 * t.g(17)};
        double G[6];
        t.eval(fn.data(), 1, G);
        const auto num = testing::numeric_gradient(fn, [&](const double* f) { return t.eval(f); });
        // All six components are loaded and compared, with a tolerance that grows with the size of
        // the derivative.
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(G[i], num[i], 1e-6 * (1.0 + std::fabs(num[i]))) << N << " " << i + 1;
    }
}

} // namespace
} // namespace zerin
