// Grouted joints on one CHJOINT joint (node 1, external 101; chords 1 and 2; braces on the joint
// elements 4, 5, 6 of connections 1-3) with recording doubles for the capacity rule. The CHJOINT
// expansion used materials up to 3; the capacity rule gives 100 k (axial), 200 k (in-plane), 300 k
// (out-of-plane), 400 k (tension) for brace k; the chord's yield stress is 42.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_utils.hpp"
#include "elements/joint/joint_grout.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// Words per material row, words per section row, and the last material in use before the grouted
// rule runs.
constexpr int kJointGroutMx = 20, kGx = 20, kLast = 3;
using testing::Listing;

// What the doubles were called with, and switches that make them fail. It is global because the
// doubles are plain functions with no object to write to. SetUp replaces it whole, so a test has
// to set a switch after SetUp, not before.
struct JointGroutCalls {
    std::vector<std::string> types;
    std::vector<int> springs;
    double pair = 0.0, fy = 0.0;
    bool fail_capacity = false, fail_curves = false;
};
JointGroutCalls JointGroutCALLS;

// The number written as the diameter comes back as d in the capacity double, which is how each
// capacity shows the brace it was asked for.
void get_brace(int, int I, double* OUT, const double*, const std::int32_t*) {
    OUT[0] = I; // the brace diameter word carries the brace number
}
// Records the call before it may fail, and on failure leaves the four capacities as they came in.
// For brace 2 it gives 200 axial, 400 in-plane, 600 out-of-plane and 800 tension.
void capacity(std::string_view FORM, std::string_view TYPE, double, double, double, double d, double,
              double& CIPB, double& COPB, double& CAX, double& CTEN, double, int, int& IERR) {
    JointGroutCALLS.types.push_back(std::string(TYPE) + "/" + std::string(FORM));
    if (JointGroutCALLS.fail_capacity) return (void)(IERR = -1);
    CAX = 100.0 * d;
    CIPB = 200.0 * d;
    COPB = 300.0 * d;
    CTEN = 400.0 * d;
}
// Notes the element, the packed pair and the yield stress, but writes no curve and leaves the
// capacities alone. The section words checked below are therefore the plain values of the capacity
// double.
void curves(int E, int, double FY, int, const std::int32_t*, double*, std::int32_t*, double PAIR, double&,
            double&, double&, double&, double, int, int& IERR) {
    JointGroutCALLS.springs.push_back(E);
    JointGroutCALLS.pair = PAIR;
    JointGroutCALLS.fy = FY;
    if (JointGroutCALLS.fail_curves) IERR = -1;
}
const GroutServices kJointGroutRecording{
    .Jnt_GetBrace = get_brace, .JntGro = capacity, .Jnt_GroutSpri = curves};

// One joint whose tables are members, so a test can change a word and then call run(). The default
// nma of 18 leaves room for exactly five new materials for each of the three braces after material
// 3.
struct Grout : ::testing::Test {
    int nma = kLast + 15;
    std::vector<std::int32_t> mjntda = {1, 1, 2, 0, -4}; // node, chord 1, chord 2, section, rule
    // The third word of mjntopt is the switch and the second the option count used in the first
    // test; the first two words of melgrout belong to the chords. With the switch at 1 the joint
    // is grouted by default.
    std::vector<std::int32_t> mjntform = {0}, mjntopt = {0, 0, 1}, melgrout = {1, 1, 0, 0, 0, 0};
    std::vector<std::int32_t> mjcd, mpmjcd = {1, 11, 21, 31}, mptjpd = {1, 200};
    std::vector<std::int32_t> melgeo = {0, 0, 0, 1, 2, 3}, melmat = {0, 0, 0, 1, 1, 1};
    std::vector<std::int32_t> meltyp = {15, 15, 15, 15, 15, 15}, matyp, mnpex = {101},
                              melex = {1, 2, 3, -4, -14, -24};
    std::vector<double> tjpd = std::vector<double>(200, 0.0), tgepa, tmapa, srsjnt = {7.5};
    JointModel M;
    Listing out{Listing::LPU};
    int ierr = 0, m = kLast;

    // Also called by tests between two runs, to undo what a grouted run changes in the joint,
    // material and type tables. It does not reset nma, m, ierr, mjntopt or melgrout, so such a
    // test sets those it needs itself.
    void SetUp() override {
        JointGroutCALLS = JointGroutCalls{};
        mjntda = {1, 1, 2, 0, -4};
        mjntform = {0};
        melmat = {0, 0, 0, 1, 1, 1};
        meltyp.assign(6, 15);
        mjcd.assign(30, 0);
        for (int k = 1; k <= 3; ++k) {
            // Connection record: joint 1, node 1, joint element 3 + k, brace k, rule -4. Records
            // are ten words apart, as in mpmjcd.
            const std::int32_t c[5] = {1, 1, 3 + k, k, -4};
            std::copy(c, c + 5, mjcd.begin() + 10 * (k - 1));
        }
        // Head of the property record: joint 1, three braces, 20 words per brace.
        tjpd[0] = 1;
        tjpd[1] = 3;
        tjpd[2] = 20;
        // Three head words, three brace elements and 3 x 20 brace words come before J(1), which is
        // at index 66; J(3) is at 68.
        tjpd[3 + 3 + 60 + 2] = 42.0; // the chord's yield stress J(3)
        tgepa.assign(3 * kGx, 0.0);
        // Word 16 of a section row holds the joint class: 1 for Y, 2 for K and 4 for X, so section
        // 3 gets 4 and not 3.
        for (int g = 1; g <= 3; ++g)
            tgepa[static_cast<std::size_t>(kGx * (g - 1) + 15)] = g == 3 ? 4 : g; // Y, K, X
        tmapa.assign(static_cast<std::size_t>(kJointGroutMx * 20), 0.0);
        matyp.assign(20, 0);
    }
    // Sets M up afresh for each call. This matters for NMA, which goes in as the number of
    // materials available and comes back as the last one used.
    void run() {
        M.NJOINT = 1;
        M.NMA = nma;
        M.MXGEPR = kGx;
        M.MXMAPR = kJointGroutMx;
        M.MJNTDA = mjntda.data();
        M.MJNTFORM = mjntform.data();
        M.MJCD = mjcd.data();
        M.MPMJCD = mpmjcd.data();
        M.TJPD = tjpd.data();
        M.MPTJPD = mptjpd.data();
        M.MELGEO = melgeo.data();
        M.MELMAT = melmat.data();
        M.MELTYP = meltyp.data();
        M.MATYP = matyp.data();
        M.TGEPA = tgepa.data();
        M.TMAPA = tmapa.data();
        M.SRSJNT = srsjnt.data();
        M.MNPEX = mnpex.data();
        M.MELEX = melex.data();
        Jnt_Grout00(M, mjntopt.data(), 3, melgrout.data(), 3, m, Listing::LPU, ierr, kJointGroutRecording);
    }
    double sec(int g, int w) const { return tgepa[static_cast<std::size_t>(kGx * (g - 1) + w - 1)]; }
    double mat(int n, int w) const {
        return tmapa[static_cast<std::size_t>(kJointGroutMx * (n - 1) + w - 1)];
    }
};

TEST_F(Grout, WhichJointsAreGrouted) {
    // The last two cases show that the switch outranks the rest: -1 leaves the joint alone
    // although both chords are grouted, and 1 grouts it despite bare chords and an option record.
    struct Case {
        int sw, option;
        std::int32_t g1, g2;
        bool grouted;
    } cases[] = {
        {0, 0, 1, 0, false}, // chord 2 not grouted
        {0, 0, 0, 1, false}, // chord 1 not grouted
        {0, 0, 2, 1, true},  // both chords grouted
        {0, 1, 1, 1, false}, // an option record rules it out
        {-1, 0, 1, 1, false}, {1, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        // A grouted case leaves rule -1001, formulation 1 and new brace materials behind; without
        // this reset the next case would start from them.
        SetUp();
        // The call raises m to the last material it used, 18 after a grouted case, so the next one
        // must start again from 3.
        m = kLast;
        mjntopt = {0, c.option, c.sw};
        melgrout[0] = c.g1;
        melgrout[1] = c.g2;
        run();
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(JointGroutCALLS.springs.size(), c.grouted ? 3u : 0u)
            << c.sw << " " << c.option << " " << c.g1 << c.g2;
        EXPECT_EQ(mjntda[4], c.grouted ? -1001 : -4);
        EXPECT_EQ(M.NMA, c.grouted ? kLast + 15 : kLast) << "NMA is the last material used";
    }
}

TEST_F(Grout, FormulationZeroBracesGetSpringMaterialsOfTheirOwn) {
    run();
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(JointGroutCALLS.types, (std::vector<std::string>{"Y /MSL", "K /MSL", "X /MSL"}));
    EXPECT_EQ(JointGroutCALLS.springs, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(JointGroutCALLS.pair, 7.5);
    EXPECT_EQ(JointGroutCALLS.fy, 42.0);
    for (int k = 1; k <= 3; ++k) {
        // A brace takes five rows: the spring row s and four curve rows. Brace 2 has s = 9, and
        // its six words name the rows 10, 11, 11, 11, 12 and 13.
        const int s = kLast + 1 + 5 * (k - 1); // 4, 9, 14
        EXPECT_EQ(melmat[static_cast<std::size_t>(2 + k)], s);
        EXPECT_EQ(meltyp[static_cast<std::size_t>(2 + k)], 491);
        // Type 3 marks the spring row. The curve rows get their type from the curve rule, which is
        // a double here, so they are checked in GroutedCurves instead.
        EXPECT_EQ(matyp[static_cast<std::size_t>(s - 1)], 3);
        const double words[6] = {s + 1.0, s + 2.0, s + 2.0, s + 2.0, s + 3.0, s + 4.0};
        for (int w = 1; w <= 6; ++w) EXPECT_EQ(mat(s, w), words[w - 1]) << "brace " << k << " word " << w;
        EXPECT_EQ(mat(s, 10), 42.0);
        EXPECT_EQ(sec(k, 2), 100.0 * k);
        EXPECT_EQ(sec(k, 6), 200.0 * k);
        EXPECT_EQ(sec(k, 7), 300.0 * k);
    }
    // The joint now has springs of its own, so its formulation moves from 0 to 1.
    EXPECT_EQ(mjntform[0], 1);
    EXPECT_EQ(mjntda[4], -1001);
    EXPECT_EQ(M.NMA, kLast + 15);
    EXPECT_EQ(m, kLast + 15);
}

TEST_F(Grout, OneMaterialShortStopsWithNmaExceeded) {
    // Brace 3 needs rows 14 to 18 but only 17 exist. Braces 1 and 2 are finished by then, hence
    // the two recorded springs.
    nma = kLast + 14;
    run();
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"*** ERROR IN Jnt_Grout00 ***", "    NMA Exceeded            ",
                                        "    NMA            =    17"}));
    EXPECT_EQ(JointGroutCALLS.springs.size(), 2u);
}

TEST_F(Grout, FormulationOneKeepsItsMaterials) {
    mjntform[0] = 1;
    run();
    ASSERT_EQ(ierr, 0);
    // All three braces go on sharing material 1, which receives the yield stress in word 10. The
    // capacities still go to each brace's section, so section 3 has 3 x 300 = 900 out of plane.
    EXPECT_EQ(melmat, (std::vector<std::int32_t>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(meltyp, std::vector<std::int32_t>(6, 15));
    EXPECT_EQ(mjntda[4], -1001);
    EXPECT_EQ(mat(1, 10), 42.0);
    EXPECT_EQ(sec(3, 7), 900.0);
    EXPECT_EQ(M.NMA, kLast);
}

// A grouted joint whose springs the classification's load-path rule rebuilds (JNT_FORM 3 and above)
// has no grouted capacities: it is refused, naming the joint and its formulation, not left ungrouted.
TEST_F(Grout, GroutedChordsUnderTheLoadPathFormulationsAreRefused) {
    for (int form : {3, 4}) {
        SetUp();
        // SetUp leaves ierr alone, and the pass before ended with -1.
        ierr = 0;
        mjntform[0] = form;
        Listing refused{Listing::LPU, "refused"};
        run();
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(
            refused.lines(),
            (std::vector<std::string>{
                "*** ERROR IN Jnt_Grout00 ***",
                "    Joint ID       :     101 ,  grouted chords under JNT_FORM  " + std::to_string(form),
                "    The grouted joint rule builds the springs of JNT_FORM 0 or 1 only"}));
        EXPECT_TRUE(JointGroutCALLS.springs.empty());
        // The old rule number and the empty spring list show that the refusal comes before the
        // joint is changed.
        EXPECT_EQ(mjntda[4], -4);
    }
}

TEST_F(Grout, ABraceWithoutJointSectionIsLeftAsItIs) {
    // A zero class in word 16 means that the brace has no joint section.
    tgepa[kGx + 15] = 0; // brace 2
    run();
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(JointGroutCALLS.springs, (std::vector<int>{4, 6}));
    EXPECT_EQ(melmat[4], 1);
    EXPECT_EQ(sec(2, 2), 0.0);
    // The skipped brace uses up no materials: brace 3 follows brace 1 directly with rows 9 to 13,
    // so NMA ends at 13.
    EXPECT_EQ(melmat[5], kLast + 6);
    EXPECT_EQ(M.NMA, kLast + 10);
}

TEST_F(Grout, FailuresOfTheCapacityRule) {
    JointGroutCALLS.fail_capacity = true;
    run();
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(),
              (std::vector<std::string>{"*** ERROR IN Jnt_Grout00 ***",
                                        "    Joint ID       :     101 ,  Brace ID       :      -4"}));
    SetUp();
    ierr = 0;
    // Has to follow SetUp, which clears both switches; the capacity rule then succeeds and the
    // failure comes from the curves.
    JointGroutCALLS.fail_curves = true;
    Listing curves_out{Listing::LPU, "curves"};
    run();
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(curves_out.lines(), (std::vector<std::string>{"*** ERROR IN Jnt_Grout00 ***"}));
}

// -- the grouted capacity rule and the curves it gives, against hand values: chord 1000 x 25, brace
// 500 x 20 at 90 degrees (beta 0.5, gamma 20, tau 0.8, Ka 1), no chord load --

struct Grouted {
    // No real capacity is negative, so a -1 left after a call shows that the word was not written.
    double ipb = -1, opb = -1, ax = -1, ten = -1;
    int ierr = 0;
    void run(std::string_view FORM, std::string_view TYPE, double d = 500.0, double A = 0.0, int LPU = 17) {
        JntGro(FORM, TYPE, 1.5707963267948966, 1000.0, 25.0, d, 20.0, ipb, opb, ax, ten, A, LPU, ierr);
    }
};

TEST(GroutedCapacity, PerUnitYieldStress) {
    // t2 is the chord wall squared. The factors of Q_beta are single-precision 0.3 and 0.833
    // widened to double; the plain decimals would shift the result by about 5e-8 of its size, more
    // than the 1e-9 allowed below.
    const double t2 = 625.0, qb7 = 0.30000001192092896 / (0.7 * (1.0 - 0.8330000042915344 * 0.7));
    EXPECT_NEAR(qb7, 1.027996, 1e-6);
    // With beta gamma = 0.5 x 20 = 10 the axial value is 2.5 x 10 x 625 = 15625, and bending is
    // 1.5 x 10 x 625 x 500 = 4.6875e6. ISO class X uses beta tau in place of beta gamma out of
    // plane, giving 187500. The chord load of the last case lowers the axial value to about
    // 11785.9.
    const struct {
        const char *form, *type;
        double d, A, ax, ipb, opb;
    } cases[] = {
        {"MSL", "Y ", 500, 0, 15625, 4.6875e6, 4.6875e6},
        {"MSL", "K1", 500, 0, 15625, 4.6875e6, 4.6875e6},
        {"MSL", "X ", 500, 0, 15625, 4.6875e6, 4.6875e6},
        {"ISO", "X ", 500, 0, 15625, 4.6875e6, 1.5 * 0.5 * 0.8 * t2 * 500},
        // beta 0.7: Q_beta 1.027996 on the out-of-plane term (Y as it is, K and X by its root)
        {"MSL", "Y ", 700, 0, 2.5 * 14 * t2, 1.5 * 14 * t2 * 700, 1.5 * 14 * qb7 * t2 * 700},
        {"MSL", "X ", 700, 0, 2.5 * 14 * t2, 1.5 * 14 * t2 * 700, 1.5 * 14 * std::sqrt(qb7) * t2 * 700},
        {"ISO", "X ", 700, 0, 2.5 * 14 * t2, 1.5 * 14 * t2 * 700,
         1.5 * 0.7 * 0.8 / std::sqrt(qb7) * t2 * 700},
        // chord load A = 0.5: Qf = 1 - c gamma A^2 = 1 - 5 c
        {"MSL", "Y ", 500, 0.5, 15625 * (1 - 5 * 0.049139998853206635),
         4.6875e6 * (1 - 5 * 0.07371000200510025), 4.6875e6 * (1 - 5 * 0.034398000687360764)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + c.type + std::to_string(c.d));
        Grouted g;
        g.run(c.form, c.type, c.d, c.A);
        EXPECT_EQ(g.ierr, 0);
        EXPECT_NEAR(g.ax, c.ax, 1e-9 * c.ax);
        EXPECT_NEAR(g.ipb, c.ipb, 1e-9 * c.ipb);
        EXPECT_NEAR(g.opb, c.opb, 1e-9 * c.opb);
    }
    Grouted g;
    g.run("MSL", "Y ");
    // The single-precision area factor shows here: an exact pi would give 36191.15, which is
    // outside the tolerance.
    EXPECT_NEAR(g.ten, 36191.12, 0.01); // 1.2 brace areas, 1.2 RingArea(500, 460)
    // beta exactly 0.6 still counts as below the single-precision 0.6
    Grouted b;
    // 600 / 1000 in double is a little less than 0.6 in single precision, so Q_beta stays 1. Taken
    // as above the limit it would be about 0.9996, which the tolerance would catch.
    b.run("MSL", "Y ", 600.0);
    EXPECT_NEAR(b.opb, 1.5 * 0.6 * 20 * t2 * 600, 1e-9 * b.opb);
}

TEST(GroutedCapacity, IllegalWords) {
    const struct {
        // Each case has one wrong word beside a legal one, so each reaches its own message.
        const char *form, *type, *line;
    } cases[] = {{"MSL", "T ", "        Illegal Joint Type  :T"},
                 {"API", "Y ", "        Illegal Formulation :API"}};
    for (const auto& c : cases) {
        Grouted g;
        Listing out;
        g.run(c.form, c.type, 500.0, 0.0, Listing::LPU);
        EXPECT_EQ(g.ierr, -1);
        EXPECT_EQ(out.lines(), (std::vector<std::string>{"", "  *** ERROR IN JntGro ***", c.line}));
        EXPECT_EQ(g.ax, -1.0) << "no capacity written";
        EXPECT_EQ(g.opb, -1.0);
    }
}

// Spring 1 of element 1 with the curve rows 2 (axial), 3 (shear, three times), 4 and 5 (bending).
TEST(GroutedCurves, FromTheCapacities) {
    // In the first case the fraction is 0.5 / 2 = 0.25 and the capacities double. A pair of zeros
    // selects the defaults, a fraction of 0.6 and a factor of 1.
    const struct {
        double r, s, f, scale; // packed parameters, the fraction r/s and the capacity factor
    } cases[] = {{0.5, 2.0, 0.25, 2.0}, {0.0, 0.0, static_cast<double>(0.6f), 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        constexpr int mx = 30; // a standard curve takes 28 words
        std::vector<double> tmapa(mx * 5, 0.0);
        const double words[6] = {2, 3, 3, 3, 4, 5};
        std::copy(words, words + 6, tmapa.begin());
        std::vector<std::int32_t> matyp(5, 0), melmat{1};
        double rs = 0.0, r = c.r, s = c.s;
        PK2REA(rs, r, s, 1);
        double ten = 10.0, ax = 20.0, ipb = 30.0, opb = 40.0;
        int e = 0;
        Jnt_GroutSpri(1, 1, 100.0, mx, melmat.data(), tmapa.data(), matyp.data(), rs, ten, ax, ipb, opb,
                      1000.0, 17, e);
        EXPECT_EQ(e, 0);
        // capacities times s in place, curves at s fy times them
        EXPECT_EQ(std::vector<double>({ten, ax, ipb, opb}),
                  std::vector<double>({10 * c.scale, 20 * c.scale, 30 * c.scale, 40 * c.scale}));
        // Row 1 keeps type 0: the curve rule marks the curves, while the spring row is marked by
        // its caller.
        EXPECT_EQ(matyp, (std::vector<std::int32_t>{0, 2, 2, 2, 2}));
        auto w = [&](int m, int word) { return tmapa[static_cast<std::size_t>(mx * (m - 1) + word - 1)]; };
        // Tension is 10 x 100 = 1000 and axial 20 x 100 = 2000 before the factor; the first case
        // doubles them to 2000 and 4000.
        const double ct = 1000 * c.scale, cax = 2000 * c.scale;
        // axial: tension capacity on the negative side, axial on the positive, over the chord diameter
        EXPECT_EQ(w(2, 8), 10.0);
        // Word 8 counts the points and the pairs of force and deformation start at word 9, so ten
        // points end at word 28. Word 13 is the force of the third point and word 21 that of the
        // seventh.
        EXPECT_DOUBLE_EQ(w(2, 9 + 4), -ct);
        // The fraction gives the force of the inner points: 0.25 x 2000 = 500 in the first case,
        // 0.6 x 1000 = 600 in the second.
        EXPECT_DOUBLE_EQ(w(2, 9 + 8), -c.f * ct);
        EXPECT_DOUBLE_EQ(w(2, 9 + 10), c.f * cax);
        EXPECT_DOUBLE_EQ(w(2, 9 + 12), cax);
        EXPECT_DOUBLE_EQ(w(2, 28), 1000.0 * (1 + static_cast<double>(0.1f)));
        EXPECT_DOUBLE_EQ(w(4, 9 + 12), 3000 * c.scale);
        EXPECT_DOUBLE_EQ(w(5, 9 + 12), 4000 * c.scale);
        // Bending curves run over rotation, so their last point is 1.1 and not 1.1 chord diameters
        // as in the axial curve.
        EXPECT_DOUBLE_EQ(w(5, 28), 1 + static_cast<double>(0.1f));
        // shear: linear, 1000 Ct / D at a unit deformation
        EXPECT_EQ(std::vector<double>({w(3, 8), w(3, 9), w(3, 10), w(3, 11), w(3, 12)}),
                  std::vector<double>({2.0, -ct, -1.0, ct, 1.0}));
        // every curve elasto-plastic (kind 4): the joint keeps a permanent set when unloaded
        EXPECT_EQ(std::vector<double>({w(2, 1), w(3, 1), w(4, 1), w(5, 1)}),
                  std::vector<double>({4.0, 4.0, 4.0, 4.0}));
    }
}

} // namespace
} // namespace zerin
