// The per-joint initialisation on small hand-made tables: the joint spring material rows, the property
// record of a joint (unit factor, brace angle, chord-load divisor), the connection records, the brace
// record copy, the element count at a node and the gap table from its record to its look-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../../support/listing.hpp"
#include "../../support/record_store_util.hpp"
#include "../../support/vector_views.hpp"
#include "elements/joint/joint_init.hpp"
#include "elements/section/joint_connections.hpp"
#include "platform/edit.hpp"
#include "records/joint_gaps.hpp"
#include "records/joint_records.hpp"

namespace zerin {
namespace {

using testing::view_of;

using testing::Listing;
using I = std::vector<std::int32_t>;
using R = std::vector<double>;

constexpr int kJointInitMx = 83;

// -- joint spring material rows --

struct Rows {
    R tmapa = R(kJointInitMx * 30, 0.0);
    I matyp = I(30, 0), melmat = I(8, 0);
    double w(int m, int word) const {
        return tmapa[static_cast<std::size_t>(kJointInitMx * (m - 1) + word - 1)];
    }
};

TEST(JointSpringRows, TwoSpringsFromCounterTen) {
    const struct {
        int code;
        R exps;
    } cases[] = {
        {-1, {1.75, 0, 1, 1, 1}}, {-4, {1, 0, 2, 2, 1}}, {-6, {1, 0, 2, 2, 1}}, {-2, {1.75, 0, 1, 1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Rows r;
        int counter = 10, e = 0;
        JNT_MkMref(5, counter, 2, c.code, kJointInitMx, r.melmat.data(), r.tmapa.data(), r.matyp.data(), 30,
                   17, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(counter, 22);
        EXPECT_EQ(r.melmat[4], 11);
        EXPECT_EQ(r.melmat[5], 17);
        for (int s : {11, 17}) {
            EXPECT_EQ(r.matyp[s - 1], 3);
            for (int m = s + 1; m <= s + 5; ++m) {
                EXPECT_EQ(r.matyp[m - 1], 2) << m;
                EXPECT_EQ(r.w(m, 1), 2.0) << m;
            }
            for (int k = 0; k < 5; ++k) EXPECT_EQ(r.w(s, 41 + k), c.exps[k]) << s << " exponent " << k + 1;
        }
        // axial, both shears on one row, torsion, in-plane and out-of-plane bending
        const R words{12, 15, 15, 16, 13, 14};
        for (int w = 1; w <= 6; ++w) EXPECT_EQ(r.w(11, w), words[w - 1]) << w;
        // the two rows of the stiff linear curve
        for (int m : {15, 16}) {
            EXPECT_EQ(r.w(m, 8), 2.0);
            EXPECT_EQ(R({r.w(m, 9), r.w(m, 10), r.w(m, 11), r.w(m, 12)}), R({-1e6, -1.0, 1e6, 1.0})) << m;
        }
    }
}

// The rows come from the joints' reserve: one row short, or rows too short for the exponents, is
// refused before anything is written.
TEST(JointSpringRows, BeyondTheReserveIsRefused) {
    const struct {
        int nma, mxmapr;
        std::string detail;
    } cases[] = {
        {21, kJointInitMx, "      Joint spring rows up to      22 beyond the materials booked:      21"},
        {22, 44, "      Material rows of  44 words cannot hold the exponents"}};
    for (const auto& c : cases) {
        Rows r;
        Listing out;
        int counter = 10, e = 0;
        JNT_MkMref(5, counter, 2, -4, c.mxmapr, r.melmat.data(), r.tmapa.data(), r.matyp.data(), c.nma,
                   Listing::LPU, e);
        EXPECT_EQ(e, -1);
        EXPECT_EQ(counter, 10);
        EXPECT_EQ(out.text(), "\n  *** ERROR IN JNT_MkMref ***\n" + c.detail + "\n");
        EXPECT_EQ(r.melmat, I(8, 0));
        EXPECT_EQ(r.tmapa, R(kJointInitMx * 30, 0.0));
    }
}

// -- the property record of a joint --

// Joint 1 with two braces (elements 3 and 4) at node 7, chord elements 1 and 2; sections 1 (chord
// 1000 x 25), 2 (brace 500 x 20) and 3 (an override 1200 x 30); materials 1 (chord) and 2 (brace).
struct Property {
    static constexpr int kGx = 20;
    R tjpd = R(2 * 21 + 23, 0.0), tcrgeo = R(3 * kGx, 0.0), tmapa = R(2 * kJointInitMx, 0.0);
    I mptjpd{1, 66}, melgeo{1, 1, 2, 2}, melmat{1, 1, 2, 2};
    int braces[2] = {3, 4};
    double angles[2] = {0.0, -0.5};
    double positions[6] = {1, 2, 3, 4, 5, 6};
    I gaps{2500000, 7, 4};

    Property() {
        tjpd[0] = 1;
        tjpd[1] = 2;
        tjpd[2] = 20;
        tcrgeo[1] = 1000, tcrgeo[2] = 25;
        tcrgeo[kGx + 1] = 500, tcrgeo[kGx + 2] = 20;
        tcrgeo[2 * kGx + 1] = 1200, tcrgeo[2 * kGx + 2] = 30;
        tmapa[0] = 2.1e5, tmapa[2] = 355.0;
        tmapa[kJointInitMx] = 2.0e5, tmapa[kJointInitMx + 2] = 420.0;
    }
    int run(double FY, int IGEO = 0, double J14 = 1.0, int LPU = 17) {
        tmapa[2] = FY;
        int e = 0;
        JNT_Ini_JPD({.J = 1,
                     .NB = 2,
                     .ICHORD = 1,
                     .KIND = 1,
                     .J11 = 2,
                     .IGEO = IGEO,
                     .J12 = 3.0,
                     .J13 = -1.0,
                     .J14 = J14,
                     .BRACES = braces,
                     .ANGLES = angles,
                     .POSITIONS = positions,
                     .NODE = 7},
                    {.TJPD = tjpd.data(),
                     .MPTJPD = mptjpd.data(),
                     .MXGEPR = kGx,
                     .TCRGEO = tcrgeo.data(),
                     .MELGEO = melgeo.data(),
                     .MXMAPR = kJointInitMx,
                     .TMAPA = tmapa.data(),
                     .MELMAT = melmat.data(),
                     .GAPS = gaps.data(),
                     .NGAPS = 1},
                    LPU, e);
        return e;
    }
    double brace(int k, int w) const { return tjpd[static_cast<std::size_t>(3 + 2 + 20 * (k - 1) + w - 1)]; }
    double J(int n) const { return tjpd[static_cast<std::size_t>(3 + 2 + 40 + n - 1)]; }
};

TEST(JointProperties, BraceAndJointWords) {
    Property p;
    ASSERT_EQ(p.run(355.0), 0);
    EXPECT_EQ(p.tjpd[3], 3.0);
    EXPECT_EQ(p.tjpd[4], 4.0);
    const R brace2{500, 20, static_cast<double>(1.5708f) - 0.5, 4, 5, 6, 0, 420, 2.0e5, 0};
    for (int w = 1; w <= 10; ++w) EXPECT_EQ(p.brace(2, w), brace2[w - 1]) << w;
    EXPECT_EQ(p.brace(1, 19), -9999.9); // no gap given for element 3
    EXPECT_EQ(p.brace(2, 19), 2.5);
    const double d = 950.0, area = 0.7853975296020508 * (1000.0 * 1000.0 - d * d);
    const R joint{1000, 25, 355, 0, 0, 0, 355 * area, 355 * (1e9 - d * d * d) / 6, 1, 1.0, 2, 3.0, -1.0, 1.0};
    for (int n = 1; n <= 14; ++n) EXPECT_NEAR(p.J(n), joint[n - 1], 1e-9 * std::abs(joint[n - 1])) << n;
}

// A brace at a right angle to the chord (an angle of 1.5708 either way) has the inclination 0; the stress
// unit follows the chord's modulus where its yield stress is then a steel's, else the yield stress's size
// (modulus 0); a section override replaces the chord's own section.
TEST(JointProperties, AngleUnitFactorAndOverride) {
    Property p;
    p.angles[0] = static_cast<double>(1.5708f);
    p.angles[1] = -static_cast<double>(1.5708f);
    const struct {
        double E, fy, factor;
    } units[] = {{0.0, 999.0, 1.0},       {0.0, 1000.0, 0.001},    {0.0, 999999.0, 0.001},
                 {0.0, 1.0e6, 1.0e-6},    {210.0, 0.355, 1000.0},  {2.1e4, 35.5, 10.0},
                 {2.0e5, 1000.0, 1.0},    {2.1e8, 3.55e5, 0.001},  {2.1e11, 3.55e8, 1.0e-6},
                 {2.1e11, 355.0, 1.0}}; // a modulus that disagrees with the yield stress: the yield stress
    for (const auto& u : units) {
        p.tmapa[0] = u.E;
        ASSERT_EQ(p.run(u.fy), 0);
        EXPECT_NEAR(p.J(10), u.factor, 1e-12 * u.factor) << u.E << " " << u.fy;
    }
    p.tmapa[0] = 2.1e5;
    EXPECT_EQ(p.brace(1, 3), 0.0);
    EXPECT_EQ(p.brace(2, 3), 0.0);
    ASSERT_EQ(p.run(355.0, 3), 0);
    EXPECT_EQ(p.J(1), 1200.0);
    EXPECT_EQ(p.J(2), 30.0);
}

// The chord-load factors divide by J(14): a divisor that is not positive is refused with its value.
TEST(JointProperties, ChordLoadDivisorMustBePositive) {
    for (double j14 : {0.0, -2.0}) {
        Property p;
        Listing out;
        EXPECT_EQ(p.run(355.0, 0, j14, Listing::LPU), -1);
        EXPECT_EQ(out.text(),
                  "\n  *** ERROR IN JNT_Ini_JPD ***\n      Chord-load divisor (CHJOINT value 7) of joint"
                  "     1 is not positive:" +
                      ed::E(j14, 12, 3, 0, 1) + "\n");
        EXPECT_EQ(p.J(14), 0.0) << "nothing written";
    }
    Property p;
    EXPECT_EQ(p.run(355.0, 0, 2.0e-10), 0);
    EXPECT_EQ(p.J(14), 2.0e-10);
}

TEST(JointProperties, HeadOfAnotherJointIsRefused) {
    Property p;
    p.tjpd[1] = 3;
    Listing out;
    EXPECT_EQ(p.run(355.0, 0, 1.0, Listing::LPU), -1);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN JNT_Ini_JPD ***\n");
}

// -- connections, the brace record copy and the element count at a node --

TEST(JointConnections, WordsThreeAndFourAndAForeignRecord) {
    I mjcd(30, 0), mpmjcd{1, 11, 21, 31};
    for (int c = 0; c < 3; ++c) {
        mjcd[10 * c] = 1;
        mjcd[10 * c + 1] = 7;
        mjcd[10 * c + 4] = -4;
    }
    mjcd[24] = -6; // connection 3 belongs to another rule
    int iconn = 0, e = 0;
    JNT_Ini_MJCD(1, 2, iconn, 7, mjcd.data(), mpmjcd.data(), 40, -4, 17, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(iconn, 2);
    EXPECT_EQ(I(mjcd.begin(), mjcd.begin() + 5), (I{1, 7, 40, 1, -4}));
    EXPECT_EQ(I(mjcd.begin() + 10, mjcd.begin() + 15), (I{1, 7, 41, 2, -4}));
    Listing out;
    JNT_Ini_MJCD(1, 1, iconn, 7, mjcd.data(), mpmjcd.data(), 42, -4, Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(iconn, 3);
    EXPECT_EQ(mjcd[22], 0);
    EXPECT_EQ(out.text(), "\n  *** ERROR IN JNT_Ini_MJCD ***\n");
}

// Look-ups walk the connections in order and stop at the first empty record (or after the last).
TEST(JointConnections, LookUps) {
    // joint 1: braces 1, 2 on elements 40, 41 at node 7; joint 2: brace 1 on element 50 at node 9;
    // connection 4 is empty, connection 5 (joint 3) lies beyond it
    I mjcd(40, 0), mpmjcd{1, 11, 21, 31, 31, 41};
    const I rec[4] = {{1, 7, 40, 1, -4}, {1, 7, 41, 2, -4}, {2, 9, 50, 1, -1}, {3, 11, 60, 1, -1}};
    for (int c = 0; c < 3; ++c) std::copy(rec[c].begin(), rec[c].end(), mjcd.begin() + 10 * c);
    std::copy(rec[3].begin(), rec[3].end(), mjcd.begin() + 30);
    const struct { int joint, brace, conn; } finds[] = {{1, 2, 2}, {2, 1, 3}, {2, 2, 0}, {3, 1, 0}};
    for (const auto& f : finds)
        EXPECT_EQ(Jnt_FindConn(f.joint, f.brace, mjcd.data(), mpmjcd.data(), 5), f.conn)
            << f.joint << f.brace;
    EXPECT_EQ(Jnt_ElemConn(41, mjcd.data(), mpmjcd.data(), 5), 2);
    EXPECT_EQ(Jnt_ElemConn(60, mjcd.data(), mpmjcd.data(), 5), 0);
    EXPECT_EQ(Jnt_ElemConn(50, mjcd.data(), mpmjcd.data(), 2), 0) << "only NCONN connections are walked";
    EXPECT_EQ(Jnt_ConnElem(3, mjcd.data(), mpmjcd.data()), 50);
    EXPECT_EQ(Jnt_ConnNode(3, mjcd.data(), mpmjcd.data()), 9);
}

TEST(JointConnections, BraceRecordAndElementsAtANode) {
    Property p;
    ASSERT_EQ(p.run(355.0), 0);
    double out[20] = {};
    Jnt_GetBrace(1, 2, out, p.tjpd.data(), p.mptjpd.data());
    for (int w = 1; w <= 20; ++w) EXPECT_EQ(out[w - 1], p.brace(2, w)) << w;
    // three elements (1-2, 2-3, 2-4) and a fourth not counted (beyond NEL)
    const I mnpc{1, 2, 2, 3, 2, 4, 2, 5}, mpmnpc{1, 3, 5, 7, 9};
    EXPECT_EQ(NELNOD(2, 3, view_of(mnpc), view_of(mpmnpc)), 3);
    EXPECT_EQ(NELNOD(3, 3, view_of(mnpc), view_of(mpmnpc)), 1);
    EXPECT_EQ(NELNOD(9, 4, view_of(mnpc), view_of(mpmnpc)), 0);
}

// -- the gap table: stored as gap * 1e6 in 32 bits, so a gap beyond 2147.48 is refused where it is read --

TEST(JointGapTable, RangeOfTheStoredGap) {
    const I nodes{101}, elements{105}, types{15};
    const struct {
        double gap;
        bool ok;
    } cases[] = {{2147.0, true}, {-2147.0, true}, {2148.0, false}, {-2148.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        testing::RecordStoreBuilder s;
        s.add("JOINTGAP", {c.gap, 101, 105});
        I table(3, 0);
        Listing out;
        int e = 0;
        Pro_JntGap(s.view(), 1, 1, view_of(elements), 1, view_of(nodes), view_of(types), view_of(table),
                   Listing::LPU, e);
        EXPECT_EQ(e == 0, c.ok) << out.text();
        if (c.ok) {
            EXPECT_EQ(TBLKUP(1, 1, table.data(), 1), c.gap);
        } else {
            EXPECT_NE(out.text().find("JOINTGAP"), std::string::npos) << out.text();
            EXPECT_EQ(table[0], 0) << "no overflowed gap stored";
        }
    }
}

} // namespace
} // namespace zerin
