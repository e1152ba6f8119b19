// The joint tables and the expansion of a CHJOINT joint on hand-built joints (chord D 1000, T 25 along x,
// braces D 500, T 20, strength 355): new nodes on the chord surface, joint elements and their numbers,
// the joint sections with the API and DoE capacities, the Y/K/X classification and the brace springs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../support/listing.hpp"
#include "elements/joint/joint_element_sections.hpp"
#include "elements/joint/joint_init.hpp"
#include "joint_fixture.hpp"
#include "platform/edit.hpp"

namespace zerin {
namespace {

using testing::JointFixture;
using testing::Listing;
using I = std::vector<std::int32_t>;
using Far = std::vector<std::array<double, 3>>;

constexpr double kT2 = 25.0 * 25.0; // chord wall squared
constexpr double kDb = 500.0;
const double kTan15 = std::tan(15.0 * 3.14159265358979 / 180.0);

struct Expanded {
    int ierr = 0, last = 0;
    std::string text;
};

Expanded expand(JointFixture& F) {
    Listing out;
    Expanded r;
    JNTEXP(F.M, r.last, Listing::LPU, r.ierr);
    r.text = out.text();
    return r;
}

// -- sizes and maps of the connection tables --

TEST(JointTables, SizesAndMaps) {
    const I mnelnp{3, 5, 2, 1};
    struct Case {
        const char* what;
        I nodes;
        int nconn, nwmjcd, nwtjpd, ltjcr;
        I mptjpd;
        double kind; // kind word of the last joint
    } cases[] = {
        {"3 and 5 elements", {1, 2}, 4, 40, 130, 4 * 361, {1, 45, 131}, 1.0},
        {"3 elements", {1}, 1, 10, 44, 361, {1, 45}, 1.0},
        {"2 elements", {3}, 2, 20, 65, 2 * 361, {1, 66}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int nj = static_cast<int>(c.nodes.size());
        I mjntda(5 * nj, 0);
        for (int j = 0; j < nj; ++j) mjntda[j] = c.nodes[j], mjntda[4 * nj + j] = -2;
        int nconn = 0, nwmjcd = 0, nwtjpd = 0, ltjcr = 0, e = 0;
        JNT_Size(nj, 4, mnelnp.data(), mjntda.data(), nconn, nwmjcd, nwtjpd, ltjcr, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(nconn, c.nconn);
        EXPECT_EQ(nwmjcd, c.nwmjcd);
        EXPECT_EQ(nwtjpd, c.nwtjpd);
        EXPECT_EQ(ltjcr, c.ltjcr);
        I mjcd(nwmjcd, -1), mpmjcd(nconn + 1, 0), mptjpd(nj + 1, 0);
        std::vector<double> tjpd(nwtjpd, 0.0);
        JNT_MkMPs(nj, 4, mnelnp.data(), mjntda.data(), nconn, nwmjcd, nwtjpd, mjcd.data(), mpmjcd.data(),
                  mptjpd.data(), tjpd.data(), 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(mptjpd, c.mptjpd);
        EXPECT_EQ(mpmjcd.back(), nwmjcd + 1);
        // the last connection: joint, node, no element yet, rule
        EXPECT_EQ(I(mjcd.end() - 10, mjcd.end() - 5), (I{nj, c.nodes.back(), 0, 0, -2}));
        EXPECT_EQ(tjpd[mptjpd[nj - 1] - 1], c.kind);
        EXPECT_EQ(tjpd[mptjpd[nj - 1] + 1], 20.0);
    }
}

TEST(JointTables, NodeWithOneElementIsAnError) {
    Listing out;
    const I mnelnp{1}, mjntda{1, 0, 0, 0, -1};
    int nconn = 0, nwmjcd = 0, nwtjpd = 0, ltjcr = 0, e = 0;
    JNT_Size(1, 1, mnelnp.data(), mjntda.data(), nconn, nwmjcd, nwtjpd, ltjcr, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN JNT_Size ***\n");
}

TEST(JointTables, GapLookUp) {
    // (value * 1e6, node, element)
    const I table{1500000, 5, 7, -2000000000, 5, 8, 2500000, 5, 0, 3500000, 0, 9, 4500000, 0, 0};
    struct Case {
        int node, element, n;
        double want;
    } cases[] = {
        {5, 7, 5, 1.5},     // exact pair
        {5, 8, 5, -2000.0}, // an exact pair is taken even below -1000
        {5, 6, 5, 2.5},     // the node's entry before the (0, any) ones
        {6, 6, 5, 4.5},     // the last (0, any) entry
        {6, 6, 3, -9999.9}, // none usable
        {5, 7, 0, -9999.9}, // empty table
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TBLKUP(c.node, c.element, table.data(), c.n), c.want) << c.node << " " << c.element;
}

// -- the expansion --

TEST(JointExpansion, BraceAt90Degrees) {
    JointFixture F({{0, 0, 3000}}, {123});
    const Expanded r = expand(F);
    ASSERT_EQ(r.ierr, 0) << r.text;
    EXPECT_EQ(r.last, 2);
    const int E = F.element(1), P = F.ninp + 1;
    EXPECT_EQ(F.melex[E - 1], -1232); // brace 123 met the joint with its second node
    EXPECT_EQ(F.mnpex[P - 1], -P);
    // first pass: 0.6 D off the chord axis
    // (1.2 and the diameter's round trip through it are single-precision values)
    EXPECT_NEAR(F.node(P)[0], 0.0, 1e-9);
    EXPECT_NEAR(F.node(P)[1], 0.0, 1e-9);
    EXPECT_NEAR(F.node(P)[2], 600.0, 1e-4);
    EXPECT_EQ(I(F.mnpc.begin() + 2 * (E - 1), F.mnpc.begin() + 2 * E), (I{1, P}));
    EXPECT_EQ(F.mnpc[2 * 2 + 1], P); // the brace ends at the new node
    EXPECT_EQ(F.melmat[E - 1], 2);
    EXPECT_EQ(F.mexmat[1], -2);
    EXPECT_EQ(F.mexgeo[3], -4);
    EXPECT_EQ(F.thapa[F.kHapr + 3], 1.5); // the joint's plasticity table
    EXPECT_EQ(F.fracpa[8 + 2], 3.0);
    EXPECT_EQ(F.melloc[E - 1], 1);
    EXPECT_EQ(I(F.melhin.begin() + 3 * (E - 1), F.melhin.begin() + 3 * E), (I{0, 0, 1}));
    EXPECT_EQ(F.meltyp[E - 1], 15);
    EXPECT_EQ(F.melimp[E - 1], 0);
    EXPECT_EQ(F.melmod[E - 1], -1);
    EXPECT_EQ(std::vector<double>(F.zloc.begin(), F.zloc.end()), (std::vector<double>{5000, 0, 0}));
    // connection and property block; the second pass put the point on the chord surface
    EXPECT_EQ(I(F.mjcd.begin(), F.mjcd.begin() + 5), (I{1, 1, E, 1, -1}));
    const double* row = F.tjpd.data() + 4; // words 4 + nb on
    EXPECT_EQ(F.tjpd[3], 3.0);             // the brace element
    EXPECT_EQ(row[0], 500.0);
    EXPECT_EQ(row[1], 20.0);
    EXPECT_NEAR(row[2], 1.5708, 1e-6);
    EXPECT_NEAR(row[3], 0.0, 1e-9);
    EXPECT_NEAR(row[5], 500.0, 1e-9);
    EXPECT_EQ(row[7], 355.0);
    EXPECT_EQ(row[18], -9999.9);
    const double* joint = row + 20;
    EXPECT_EQ(joint[0], 1000.0);
    EXPECT_EQ(joint[1], 25.0);
    EXPECT_EQ(joint[2], 355.0);
    EXPECT_EQ(joint[9], 1.0);
    EXPECT_EQ(joint[12], -1.0);
    // joint section: T joint by the API rule, beta 0.5, gamma 20
    const double* s = F.section(1);
    EXPECT_EQ(F.mgetyp[F.melgeo[E - 1] - 1], 4);
    EXPECT_NEAR(s[0], 10.965 * kT2, 1e-10 * s[0]);
    EXPECT_NEAR(s[4], 0.8 * kDb * kT2 * 12.9 * 0.775, 1e-10 * s[4]);
    EXPECT_NEAR(s[5], 0.8 * kDb * kT2 * 6.9 * 0.895, 1e-10 * s[5]);
    EXPECT_NEAR(s[8], 0.2617991765 * (500.0 * 500.0 * 500.0 - 460.0 * 460.0 * 460.0), 1e-3);
    EXPECT_EQ(s[14], -1.0);
    EXPECT_EQ(s[15], 1.0);
    EXPECT_NEAR(s[17], 90.0, 1e-4);
}

TEST(JointExpansion, KJointAt45Degrees) {
    JointFixture F({{3000, 0, 3000}, {-3000, 0, 3000}}, {11, 12});
    const Expanded r = expand(F);
    ASSERT_EQ(r.ierr, 0) << r.text;
    const int P = F.ninp + 1;
    EXPECT_NEAR(F.node(P)[0], 600.0, 1e-4);
    EXPECT_NEAR(F.node(P)[2], 600.0, 1e-4);
    EXPECT_NEAR(F.node(P + 1)[0], -600.0, 1e-4);
    const double gap = 1000.0 - 2.0 * 250.0 / std::cos(3.14159265358979 / 4.0);
    const double axial = kT2 * 12.9 / std::sqrt(0.5) * 0.85; // Qg 1 at this gap
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        const double* s = F.section(k);
        EXPECT_EQ(s[15], 2.0); // K with one neighbour
        EXPECT_NEAR(s[16], gap, 1e-3);
        EXPECT_NEAR(s[17], k == 1 ? 135.0 : 45.0, 1e-3);
        EXPECT_NEAR(s[0], axial, 1e-3 * axial);
    }
    // brace points on the chord surface, in the joint's triad
    EXPECT_NEAR(F.tjpd[5 + 3], 500.0, 1e-6);
    EXPECT_NEAR(F.tjpd[5 + 20 + 3], -500.0, 1e-6);
}

TEST(JointExpansion, UserGapOverridesEvenWhenZero) {
    JointFixture F({{3000, 0, 3000}, {-3000, 0, 3000}}, {11, 12});
    F.mjngap = {0, 1, 3}; // gap 0 at node 1 for brace 3
    F.M.MJNGAP = F.mjngap.data();
    F.M.NGAPSPEC = 1;
    ASSERT_EQ(expand(F).ierr, 0);
    EXPECT_EQ(F.section(1)[16], 0.0);
    EXPECT_NEAR(F.section(2)[16], 292.893, 1e-3);
}

// Braces on opposite sides of the chord with overlapping footprints load the chord through: X. (Before:
// Y, with axial factor 12.9 in place of 9.9 at beta 0.5.)
TEST(JointExpansion, CrossJointIsX) {
    JointFixture F({{0, 0, 3000}, {0, 0, -3000}}, {11, 12});
    const Expanded r = expand(F);
    ASSERT_EQ(r.ierr, 0) << r.text;
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(F.section(k)[15], 4.0) << k;
        EXPECT_NEAR(F.section(k)[0], kT2 * 9.9 * 0.85, 1e-6) << k;
    }
    EXPECT_NEAR(F.node(F.ninp + 2)[2], -600.0, 1e-4);
}

TEST(JointExpansion, Classification) {
    JointFixture F({{0, 0, 3000}, {1500, 0, 3000}}, {11, 12});
    F.M.MJNTDA[0] = 1;
    JointWork W;
    W.nb = 2;
    W.brace = {3, 4};
    struct Case {
        const char* what;
        std::array<double, 3> second;
        std::string code;
    } cases[] = {
        {"same plane within 1.9 %", {-600, 19, 500}, "K1"},
        {"2.1 % apart", {-600, 21, 500}, "Y "},
        {"across, footprints overlapping", {100, 0, -500}, "X "},
        {"across, footprints apart", {600, 0, -500}, "Y "},
    };
    for (const Case& c : cases) {
        W.local[0] = {0, 0, 500};
        W.local[1] = c.second;
        EXPECT_EQ(JNTKYX(1, 1, F.M, W, 1000.0, "").code, c.code) << c.what;
    }
    W.local[1] = {-600, 19, 500};
    EXPECT_NEAR(JNTKYX(1, 1, F.M, W, 1000.0, "").gap, 600.0 - 500.0, 1e-9);
}

TEST(JointExpansion, SlopeLimit) {
    // 15 degrees: slope 0.26795 is below the limit 0.268 of the capacity rules ...
    JointFixture api({{3000, 0, 3000 * kTan15}}, {11});
    const Expanded r = expand(api);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_NE(r.text.find("The angle of inclination of actual brace is too small"), std::string::npos)
        << r.text;
    EXPECT_NE(r.text.find("ERROR RETURN FROM COOSHE"), std::string::npos);
    // ... and above the 0.1 of a user-defined joint
    JointFixture usr({{3000, 0, 3000 * kTan15}}, {11}, -3);
    const double row[10] = {3, 1, 2, 3, 4, 5, 355.0 * 7, 355.0 * 8, 355.0 * 9, 355.0 * 10};
    std::copy(row, row + 10, usr.usjoin.begin());
    const Expanded u = expand(usr);
    ASSERT_EQ(u.ierr, 0) << u.text;
    const double* s = usr.section(1);
    EXPECT_EQ(s[0], 7.0);
    EXPECT_EQ(s[8], 8.0);
    EXPECT_EQ(s[4], 9.0);
    EXPECT_EQ(s[5], 10.0);
    EXPECT_EQ(s[14], -3.0);
    EXPECT_EQ(std::vector<double>(s + 15, s + 20), (std::vector<double>{1, 2, 3, 4, 5}));
}

TEST(JointExpansion, NonTubularBraces) {
    JointFixture api({{0, 0, 3000}}, {11}, -1, 0, {2});
    const Expanded r = expand(api);
    EXPECT_EQ(r.ierr, -1);
    EXPECT_NE(r.text.find("ALL BRACES HAVE TO BE GPIPE"), std::string::npos) << r.text;
    // a Bremen-rule joint copies the brace's own section
    JointFixture brm({{0, 0, 3000}}, {11}, -5, 2, {2});
    ASSERT_EQ(expand(brm).ierr, 0);
    const int g = brm.melgeo[brm.element(1) - 1];
    EXPECT_EQ(brm.mgetyp[g - 1], 2);
    EXPECT_EQ(brm.section(1)[0], 1.0);
    EXPECT_EQ(brm.section(1)[15], 0.0);
    EXPECT_EQ(brm.tcrgeo[(g - 1) * JointFixture::kGepr + 1], 101.0);
}

// An eccentricity at the brace's joint end moves the brace axis: from (100, 0, 0) to (0, 0, 3000) it meets
// the surface z = 500 at x = 100 - 500/30 = 83.333. The entry moves to the joint element and no negative
// entry is left.
TEST(JointExpansion, BraceEndEccentricity) {
    JointFixture F({{0, 0, 3000}}, {11});
    std::vector<double> ecc(9, 0.0);
    ecc[0] = 100.0;
    F.M.ECC = ecc.data();
    F.melecc[2 * 2 + 1] = 1; // brace 11 (element 3), its second node: the joint node
    const Expanded r = expand(F);
    ASSERT_EQ(r.ierr, 0) << r.text;
    EXPECT_NEAR(F.tjpd[4 + 3], 100.0 - 500.0 / 30.0, 1e-9);
    EXPECT_EQ(F.melecc[2 * 2 + 1], 0);
    EXPECT_EQ(F.melecc[2 * (F.element(1) - 1)], 1);
    for (std::int32_t v : F.melecc) EXPECT_GE(v, 0);
}

TEST(JointExpansion, FormulationsTheRulesNeed) {
    struct Case {
        int rule, form;
        const char* line;
    } cases[] = {
        {-4, 0, "Illegal Jnt_Form =   0 for Joint Rule: ISO"},
        {-5, 0, "Illegal Jnt_Form =   0 for Joint Rule: BRM"},
        {-6, 1, "Illegal Jnt_Form =   1 for Joint Rule: NOR"},
    };
    for (const Case& c : cases) {
        JointFixture F({{0, 0, 3000}}, {11}, c.rule, c.form);
        const Expanded r = expand(F);
        EXPECT_EQ(r.ierr, -1) << c.line;
        EXPECT_EQ(r.text, std::string("\n  *** ERROR IN JNTEXP ***\n") + c.line + "\n");
    }
}

// Joint springs (formulation 3) have curves by the MSL and Norsok rules and from user capacities or
// spring materials only: the API (-1, and any unknown code, which counts as API), DoE and Bremm rules
// are refused at the joint, naming its node and rule, before any spring is left without curves.
TEST(JointExpansion, SpringFormulationNeedsARuleWithCurves) {
    const struct {
        int rule;
        const char* tag;
    } cases[] = {{-1, "API"}, {-2, "DoE"}, {-5, "BRM"}, {-7, "API"}};
    for (const auto& c : cases) {
        JointFixture F({{0, 0, 3000}}, {11}, c.rule, 3);
        const Expanded r = expand(F);
        EXPECT_EQ(r.ierr, -1) << c.rule;
        EXPECT_EQ(r.text,
                  std::string("\n  *** ERROR IN JNTEXP ***\n") + "Illegal Jnt_Form =   3 for Joint Rule: " +
                      c.tag + "\n      Joint node            :        1\n      Capacity rule code    : " +
                      ed::I(c.rule, 8) +
                      "\n      This capacity rule has no joint-spring curves in Jnt_Form 3: joint "
                      "springs take\n      their curves from the rules -4 (MSL), -6 (Norsok N-004), -3 "
                      "(USER) or -101 (UserSpri)\n")
            << c.rule;
    }
}

TEST(JointExpansion, JointParametersFromTheExtraData) {
    JointFixture F({{0, 0, 3000}}, {11});
    F.xdata[0] = 1.0e-10; // not above 1e-10: the default -1 stays
    F.xdata[1] = 2.5;
    ASSERT_EQ(expand(F).ierr, 0);
    const double* joint = F.tjpd.data() + 4 + 20;
    EXPECT_EQ(joint[11], 1.0); // parameter 3
    EXPECT_EQ(joint[12], -1.0);
    EXPECT_EQ(joint[13], 2.5);
}

// Stress unit of the chord's yield stress: N/mm2 below 1000, kN/m2 up to 1e6, N/m2 from there on.
TEST(JointExpansion, UnitFactorOfTheChordStrength) {
    const struct {
        double fy, factor;
    } cases[] = {{999.0, 1.0}, {1000.0, 0.001}, {999999.0, 0.001}, {1.0e6, 1.0e-6}, {3.55e8, 1.0e-6}};
    for (const auto& c : cases) {
        JointFixture F({{0, 0, 3000}}, {11});
        F.tmapa[0] = 0.0; // no modulus: the yield stress's size decides the unit
        F.tmapa[2] = c.fy;
        ASSERT_EQ(expand(F).ierr, 0) << c.fy;
        const double* joint = F.tjpd.data() + 4 + 20;
        EXPECT_EQ(joint[9], c.factor) << c.fy;
        EXPECT_EQ(joint[2], c.fy);
    }
}

// Connection and property records that do not belong to the joint: each routine's line, then the
// joint initialisation's and the expansion's.
TEST(JointExpansion, TablesThatDoNotFitTheJoint) {
    const std::string tail = "\n\n  *** ERROR IN JNT_Ini_00 ***\n\n  *** ERROR IN JNTEXP ***\n";
    {
        JointFixture F({{0, 0, 3000}}, {11});
        F.mjcd[4] = -2; // another rule
        const Expanded r = expand(F);
        EXPECT_EQ(r.ierr, -1);
        EXPECT_EQ(r.text, "\n  *** ERROR IN JNT_Ini_MJCD ***" + tail);
    }
    {
        JointFixture F({{0, 0, 3000}}, {11});
        F.tjpd[1] = 2.0; // two braces
        const Expanded r = expand(F);
        EXPECT_EQ(r.ierr, -1);
        EXPECT_EQ(r.text, "\n  *** ERROR IN JNT_Ini_JPD ***" + tail);
    }
}

// A joint of formulation 2 has the hardening records of its curve materials made (word 7 := 9 + 2N);
// at formulation 0 the curve stays as it is.
TEST(JointExpansion, CurveMaterialsOfFormulationTwoJoints) {
    for (int form : {2, 0}) {
        JointFixture F({{0, 0, 3000}}, {11}, -1, form);
        F.matyp[0] = 2; // the chord's material is a curve of four points
        const double curve[8] = {-100.0, -1.0, 0.0, 0.0, 100.0, 1.0, 150.0, 3.0};
        F.tmapa[7] = 4.0;
        std::copy(curve, curve + 8, F.tmapa.begin() + 8);
        const Expanded r = expand(F);
        ASSERT_EQ(r.ierr, 0) << form << r.text;
        EXPECT_EQ(F.matyp[1], 2) << form;
        EXPECT_EQ(F.tmapa[JointFixture::kMapr + 6], form == 2 ? 17.0 : 0.0) << form;
    }
}

TEST(JointExpansion, LargeBraceNumbersAreRefused) {
    struct Case {
        int id;
        bool ok;
    } cases[] = {{214748364, true}, {214748365, false}, {-5, false}};
    for (const Case& c : cases) {
        JointFixture F({{0, 0, 3000}}, {c.id});
        const Expanded r = expand(F);
        EXPECT_EQ(r.ierr == 0, c.ok) << c.id << r.text;
        if (c.ok) {
            EXPECT_EQ(F.melex[F.element(1) - 1], -2147483642);
        }
    }
}

// -- brace springs of formulation 1 --

// One spring and four curves per brace from the joint's reserve: three braces at formulation 1 use 16 of
// the 21 materials reserved and leave the input material alone; with one material per brace reserved
// (the old count) the springs do not fit and nothing beyond the reserve is written.
TEST(JointExpansion, BraceSpringsStayInTheReserve) {
    const Far far{{0, 0, 3000}, {0, 3000, 0}, {0, 0, -3000}};
    struct Case {
        int reserved;
        bool fits;
    } cases[] = {{21, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserved);
        JointFixture F(far, {11, 12, 13}, -1, 1, {}, c.reserved);
        F.M.M0 = 1;
        const std::vector<double> input(F.tmapa.begin(), F.tmapa.begin() + JointFixture::kMapr);
        JointWork W;
        W.nb = 3;
        W.brace = {3, 4, 5};
        for (int k = 0; k < 3; ++k) {
            F.melmat[F.element(k + 1) - 1] = 2;
            F.melgeo[F.element(k + 1) - 1] = 2;
        }
        F.tmapa[JointFixture::kMapr + 2] = 355.0; // the joint material's yield stress
        int last = 2, e = 0;
        Listing out;
        BRCCRV(1, F.M, W, F.element(1), 1000.0, last, Listing::LPU, e);
        EXPECT_EQ(std::vector<double>(F.tmapa.begin(), F.tmapa.begin() + JointFixture::kMapr), input);
        if (!c.fits) {
            EXPECT_EQ(e, -1);
            EXPECT_LE(last, F.M.NMA);
            continue;
        }
        EXPECT_EQ(e, 0);
        EXPECT_EQ(last, 17);
        // three standard curves per brace: ten points each, the axial one over the chord diameter
        for (int m : {14, 15, 16}) {
            const double* row = F.tmapa.data() + JointFixture::kMapr * (m - 1);
            EXPECT_EQ(row[0], 2.0) << m;
            EXPECT_EQ(row[7], 10.0) << m;
            EXPECT_DOUBLE_EQ(row[27], m == 14 ? 1000.0 * (1.0 + 0.1f) : 1.0 + 0.1f) << m;
        }
        EXPECT_EQ(F.melmat[F.element(3) - 1], 13);
        const double* spring = F.tmapa.data() + JointFixture::kMapr * 12;
        EXPECT_EQ(std::vector<double>(spring, spring + 6), (std::vector<double>{14, 17, 17, 17, 15, 16}));
        EXPECT_EQ(spring[9], 355.0);
        EXPECT_EQ(F.matyp[12], 3);
        const double* lin = F.tmapa.data() + JointFixture::kMapr * 16;
        EXPECT_EQ(lin[7], 2.0);
        EXPECT_EQ(lin[11], 1.0);
    }
}

// -- capacity rules, per unit strength, against hand values (beta 0.5, gamma 20) --

TEST(JointCapacities, ApiAndDoE) {
    const double pi = 3.14159265358979;
    struct Case {
        const char* what;
        bool api;
        char code;
        double phi, gap;
        double axial, in_plane, out; // over T^2, Db T^2, Db T^2
    } cases[] = {
        {"API Y 90", true, 'Y', 0.0, 0.0, 12.9 * 0.85, 0.8 * 12.9 * 0.775, 0.8 * 6.9 * 0.895},
        {"API X 90", true, 'X', 0.0, 0.0, 9.9 * 0.85, 0.8 * 12.9 * 0.775, 0.8 * 6.9 * 0.895},
        {"API K 45 gap 292.9", true, 'K', -pi / 4, 292.893, 12.9 / std::sqrt(0.5) * 0.85,
         0.8 * 12.9 / std::sqrt(0.5) * 0.775, 0.8 * 6.9 / std::sqrt(0.5) * 0.895},
        // Qg = 1.8 - 0.1 * 5 / 25 = 1.78 at a gap of 5
        {"API K 90 gap 5", true, 'K', 0.0, 5.0, 12.9 * 1.78 * 0.85, 0.8 * 12.9 * 0.775, 0.8 * 6.9 * 0.895},
        {"DoE Y 90", false, 'Y', 0.0, 0.0, 12.0 * (1 - 0.03 * 20 * 1.638 * 0.25),
         5 * 0.5 * std::sqrt(20.0) * (1 - 0.045 * 20 * 1.638 * 0.25), 5.1 * (1 - 0.021 * 20 * 1.638 * 0.25)},
        {"DoE X 90", false, 'X', 0.0, 0.0, 9.5 * (1 - 0.03 * 20 * 1.638 * 0.25),
         5 * 0.5 * std::sqrt(20.0) * (1 - 0.045 * 20 * 1.638 * 0.25), 5.1 * (1 - 0.021 * 20 * 1.638 * 0.25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int e = 0;
        const BraceCapacity cap = c.api ? JNTAPI_Sec(c.code, 1000, 25, 500, 20, c.phi, c.gap, 17, e)
                                        : JNTDOE(c.code, 1000, 25, 500, c.phi, c.gap, 17, e);
        EXPECT_EQ(e, 0);
        EXPECT_NEAR(cap.axial / kT2, c.axial, 1e-5 * c.axial);
        EXPECT_NEAR(cap.in_plane / (kDb * kT2), c.in_plane, 1e-5 * c.in_plane);
        EXPECT_NEAR(cap.out_of_plane / (kDb * kT2), c.out, 1e-5 * c.out);
    }
    Listing out;
    int e = 0;
    JNTAPI_Sec('Q', 1000, 25, 500, 20, 0.0, 0.0, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(
        out.text(),
        "\n  *** ERROR IN JNTAPI ***\n      THE JOINT IS NEITHER \"K\" NOR \"Y\"\n      LEAVING JNTAPI\n");
}

} // namespace
} // namespace zerin
