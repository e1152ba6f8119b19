// Fatigue joint descriptions on hand-built tube frames (lengths in m): a K joint whose chord runs
// along x through node 102 (D 1.0, T 0.05) with an upright brace and a brace at 45 degrees (D 0.5,
// T 0.02), and a joint of two members in line. Angles, chord-surface points and stress factors are
// checked against hand geometry: the 45-degree brace from the chord's axis meets the chord's top
// (z = R) at x = 10 + R.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../../support/listing.hpp"
#include "../../support/record_store_util.hpp"
#include "../../support/vector_views.hpp"
#include "../../support/work_space.hpp"
#include "common/control_blocks.hpp"
#include "elements/joint/fatigue_joint.hpp"
#include "elements/joint/joint_expansion.hpp"
#include "elements/joint/joint_tables.hpp"
#include "elements/section/section_geometry.hpp"
#include "records/fatigue_joints.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I = std::vector<std::int32_t>;
using R = std::vector<double>;
using testing::Listing;

constexpr int kGeo = 10, kMat = 10, kSlots = 13; // words per section and material; elements per node

// The ring formulas take pi in single precision: agreement to 2e-6 of the value (1e-9 near zero).
double close(double x) {
    return 2e-6 * std::abs(x) + 1e-9;
}

double ring_modulus(double D, double d) {
    return std::numbers::pi * (std::pow(D, 4) - std::pow(d, 4)) / (32.0 * D);
}

// Nodes 101..106: 101 (0,0,0), 102 (10,0,0), 103 (20,0,0), 104 (10,0,10), 105 (20,0,10), 106
// (20,0,1.2). Elements: 1 = 101-102 and 2 = 102-103 the chord, 3 = 102-104 upright, 4 = 102-105 at
// 45 degrees, 5 = 102-106 almost along the chord (slope 0.12).
struct Frame {
    R coord{0, 0, 0, 10, 0, 0, 20, 0, 0, 10, 0, 10, 20, 0, 10, 20, 0, 1.2};
    I mnpex{101, 102, 103, 104, 105, 106};
    I melex{1, 2, 3, 4, 5};
    I mnpc{1, 2, 2, 3, 2, 4, 2, 5, 2, 6};
    I mpmnpc{1, 3, 5, 7, 9, 11};
    I meltyp{15, 15, 15, 15, 15};
    I melgeo{1, 1, 2, 2, 2};
    I mgetyp{1, 1, 1};
    I melmat{1, 1, 1, 1, 1};
    I melloc{0, 0, 0, 0, 0};
    I melecc = I(10, 0);
    I melnp = I(6 * kSlots, 0);
    I counts = I(6, 1);
    R tcrgeo = R(3 * kGeo, 0.0);
    R tmapa = R(kMat, 0.0);
    R ecc = R(9, 0.0);
    R zloc = R(3, 0.0);

    // the elements meeting at node 102
    explicit Frame(const I& at_joint = {1, 2, 3, 4}) {
        for (std::size_t k = 0; k < at_joint.size(); ++k) melnp[kSlots + k] = at_joint[k];
        counts[1] = static_cast<std::int32_t>(at_joint.size());
        for (int n = 1; n <= 6; ++n)
            if (n != 2) melnp[static_cast<std::size_t>((n - 1) * kSlots)] = n == 1 ? 1 : n == 3 ? 2 : n + -1;
        section(1, 1.0, 0.05);
        section(2, 0.5, 0.02);
        section(3, 0.8, 0.05);
        tmapa[0] = 2.1e11;
        tmapa[1] = 0.3;
        tmapa[2] = 3.55e8;
    }
    void section(int g, double D, double T) {
        double* p = tcrgeo.data() + (g - 1) * kGeo;
        p[0] = D - 2 * T, p[1] = D, p[2] = T;
    }
    FatigueModel model() {
        FatigueModel m;
        m.NNP = 6, m.NEL = 5, m.NGE = 3, m.MXELNP = kSlots, m.MXGEPR = kGeo, m.MXMAPR = kMat;
        m.MELEX = melex.data(), m.MNPEX = mnpex.data(), m.MNPC = mnpc.data(), m.MPMNPC = mpmnpc.data();
        m.MELNP = melnp.data(), m.MELTYP = meltyp.data(), m.MELECC = melecc.data(), m.MELGEO = melgeo.data();
        m.MGETYP = mgetyp.data(), m.MELMAT = melmat.data(), m.MELLOC = melloc.data();
        m.TCOORD = coord.data(), m.ECC = ecc.data(), m.TCRGEO = tcrgeo.data(), m.TMAPA = tmapa.data();
        m.ZLOC = zloc.data();
        return m;
    }
};

ModelPhaseServices program_steps() {
    return {.JNT_Size = JNT_Size,
            .JNT_MkMPs = JNT_MkMPs,
            .ProFat_02 = fatigue_step_ProFat_02,
            .CSHTOP = fatigue_step_CSHTOP,
            .ProFat_CooShe = fatigue_step_ProFat_CooShe,
            .COOSHE = fatigue_step_COOSHE,
            .JNT_MkMps02 = fatigue_step_JNT_MkMps02,
            .ProFat_04 = fatigue_step_ProFat_04};
}

// Pro_Fatigue on the frame with one FATIGUE record (parameter 1) for node 102.
struct Described {
    testing::WorkSpace ws{60000};
    I mfatnp = I(4, 0);
    int nfatnp = 0, ierr = 0;
    std::string text, screen;
    explicit Described(Frame& f) {
        LUNITS.LTO = 46;
        Listing out, tto(LUNITS.LTO, "screen");
        testing::RecordStoreBuilder s;
        s.add("FATIGUE", R{1, 1, 102});
        Pro_Fatigue(s.view(), view_of(f.counts), view_of(mfatnp), 4, nfatnp, ws.IW(), ws.n, f.model(),
                    program_steps(), Listing::LPU, ierr);
        text = out.text();
        screen = tto.text();
    }
    R tjpd(int n) {
        const Ref1<double> v = ar_ref<double>(ws.IW(), ws.RW(), "TJPD");
        return R(v.data(), v.data() + n);
    }
    I ints(const char* name, int n) {
        const Ref1<std::int32_t> v = ar_ref<std::int32_t>(ws.IW(), nullptr, name);
        return I(v.data(), v.data() + n);
    }
};

// The K joint: chord 1-2, braces 3 and 4; both records against hand geometry and section values.
TEST(FatigueJoint, BracedJointRecords) {
    Frame f;
    Described d(f);
    ASSERT_EQ(d.ierr, 0) << d.text;
    const R rec = d.tjpd(65);
    EXPECT_EQ((R{rec[0], rec[1], rec[2], rec[3], rec[4]}), (R{1, 2, 20, 3, 4}));
    const double* b1 = rec.data() + 5;
    const double* b2 = b1 + 20;
    const double* chord = b2 + 20;
    const double A = std::numbers::pi / 4 * (0.25 - 0.46 * 0.46), W = ring_modulus(0.5, 0.46);
    // upright brace: on top of the chord at the node, bending turned by a right angle
    EXPECT_EQ(b1[0], 0.5);
    EXPECT_EQ(b1[1], 0.02);
    EXPECT_NEAR(b1[2], 1.5707999467849731, 1e-6);
    EXPECT_NEAR(b1[3], 0.0, 1e-12);
    EXPECT_NEAR(b1[4], 0.0, 1e-12);
    EXPECT_NEAR(b1[5], 0.5, 1e-12);
    EXPECT_EQ(b1[7], 3.55e8);
    EXPECT_EQ(b1[8], 2.1e11);
    const R f1{1 / A, 0.0, 1 / W, -1 / W, 0.0};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(b1[9 + k], f1[k], close(f1[k])) << "factor " << k + 1;
    EXPECT_NEAR(b1[18], -9999.9, 1e-9) << "no user gap";
    // brace at 45 degrees leaning away from the chord's far end (node 101): angle 135 - 90 degrees;
    // it meets the chord's top at global x = 10.5, in the joint's axes (x towards 101) at -R
    EXPECT_NEAR(b2[2], 1.5707999467849731 - (3 * std::numbers::pi / 4 - 1.570796012878418), 1e-9);
    EXPECT_NEAR(b2[3], -0.5, 1e-12);
    EXPECT_NEAR(b2[4], 0.0, 1e-12);
    EXPECT_NEAR(b2[5], 0.5, 1e-12);
    const R f2{1 / A, 1 / W, 0.0, 0.0, 1 / W}; // reference axis z in the chord-brace plane
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(b2[9 + k], f2[k], close(f2[k])) << "factor " << k + 1;
    // chord: A fy, Z fy with Z = (D^3 - d^3)/6, unit factor of a stress in Pa, twice the length of 1
    EXPECT_EQ((R{chord[0], chord[1], chord[2]}), (R{1.0, 0.05, 3.55e8}));
    EXPECT_NEAR(chord[6], std::numbers::pi / 4 * (1 - 0.81) * 3.55e8,
                close(std::numbers::pi / 4 * (1 - 0.81) * 3.55e8));
    EXPECT_NEAR(chord[7], (1 - 0.729) / 6 * 3.55e8, 1e-6);
    EXPECT_EQ((R{chord[8], chord[10], chord[17]}), (R{1, 2, 20}));
    EXPECT_NEAR(chord[9], 1e-6, 1e-12);
    EXPECT_NEAR(chord[18], 0.7, 1e-7);
    // connections: joint, node, brace, its number, capacity code, end at the node
    EXPECT_EQ(d.ints("MJCD", 16), (I{1, 2, 3, 1, 1, 1, 0, 0, 0, 0, 1, 2, 4, 2, 1, 1}));
    EXPECT_EQ(d.ints("MJNTDA", 5), (I{2, 1, 2, 1, 1}));
}

// Brace 5 runs almost along the chord (slope 0.12 below 0.17): dropped with the screen warning, the
// maps rebuilt for two braces and the joint described as before.
TEST(FatigueJoint, BraceAlongTheChordIsDropped) {
    Frame f({1, 2, 3, 4, 5});
    Described d(f);
    ASSERT_EQ(d.ierr, 0) << d.text;
    EXPECT_EQ(d.screen, " *** Warning!   1 Brace(s) removed from Joint:       102\n");
    const R rec = d.tjpd(5);
    EXPECT_EQ(rec, (R{1, 2, 20, 3, 4}));
    int e = 0;
    EXPECT_EQ(GTSTRU(ar_ref<std::int32_t>(d.ws.IW(), nullptr, "MSTRU").data(), "nConnect", 0, e), 2);
    // with the tolerance 0.1 the same brace stays
    Frame g({1, 2, 5});
    JointModel j;
    I mjntda{2, 1, 2, 1, 1};
    R chord{-1.0, 0.0};
    j.NJOINT = 1, j.MXGEPR = kGeo, j.MJNTDA = mjntda.data(), j.TSCRA = chord.data();
    j.MNPC = g.mnpc.data(), j.MPMNPC = g.mpmnpc.data(), j.MELECC = g.melecc.data(),
    j.MELGEO = g.melgeo.data();
    j.TCOORD = g.coord.data(), j.ECC = g.ecc.data(), j.TCRGEO = g.tcrgeo.data(), j.MNPEX = g.mnpex.data();
    j.MELEX = g.melex.data();
    for (float tau : {0.17f, 0.1f}) {
        JointWork w;
        w.nb = 1;
        w.brace[0] = 5;
        w.far[0] = 6;
        int ierr = 0;
        ProFat_CooShe(1, j, w, tau, 0, ierr);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(w.nb, tau > 0.15f ? 0 : 1) << tau;
        EXPECT_NEAR(w.angle[0], std::acos(-10 / std::hypot(10.0, 1.2)) - 1.570796012878418, 1e-12)
            << "the angle is stored even for a dropped brace";
    }
}

// Two tubes in line at node 102: a two-member joint whose "braces" are the two members; member 2
// (103 to 102) is tapered and joined at its second end, so its size there is word 6 (0.8).
TEST(FatigueJoint, TwoMemberJoint) {
    Frame f({1, 2});
    f.mnpc[2] = 3, f.mnpc[3] = 2; // member 2 runs from 103 to 102
    f.melgeo[1] = 3;
    f.section(3, 1.0, 0.05);
    f.tcrgeo[2 * kGeo + 5] = 0.8; // end-2 diameter
    Described d(f);
    ASSERT_EQ(d.ierr, 0) << d.text;
    const R rec = d.tjpd(65);
    EXPECT_EQ((R{rec[0], rec[1], rec[2], rec[3], rec[4]}), (R{2, 2, 20, 1, 2}));
    const double* b1 = rec.data() + 5;
    const double* b2 = b1 + 20;
    EXPECT_EQ(b1[0], 1.0);
    EXPECT_EQ(b2[0], 0.8);
    EXPECT_NEAR(b1[2], 1.5707999467849731, 1e-15) << "no angle";
    const double A2 = RingArea(0.8, 0.7), W2 = ring_modulus(0.8, 0.7);
    const R f2{1 / A2, 1 / W2, 0.0, 0.0, 1 / W2};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(b2[9 + k], f2[k], close(f2[k])) << "factor " << k + 1;
    EXPECT_NE(d.screen.find(" End 2 Diameter : "), std::string::npos) << d.screen;
    EXPECT_EQ(d.ints("MJCD", 16), (I{1, 2, 1, 1, 1, 2, 0, 0, 0, 0, 1, 2, 2, 2, 1, 2}));
}

// Joints that cannot be described: the lines of ProFat_02, then its error line.
TEST(FatigueJoint, ChordSearchFaults) {
    const std::string node = "   Node number (external)          :        102\n";
    struct Case {
        const char* what;
        I at_joint;
        int box_geo; // section 2 made a box
        bool wide_braces;
        std::string lines;
    } cases[] = {
        {"a box member", {1, 2, 3, 4}, 2, false, "\n\n   Non_Tube elements connected to\n" + node},
        {"the largest tube alone", {1, 3, 4}, 0, false, "   Only ONE Chord Element Connected to\n" + node},
        {"three largest tubes, none in line",
         {1, 3, 4},
         0,
         true,
         "   The two Chord Element Connected to\n" + node + "   are breaking in the joint\n"},
        {"more than ten braces",
         {1, 2, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3},
         0,
         false,
         "   Too many elements connected to\n" + node + "   Number of elements              :         13\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f(c.at_joint);
        if (c.box_geo > 0) f.mgetyp[static_cast<std::size_t>(c.box_geo - 1)] = 3;
        if (c.wide_braces) f.melgeo[2] = f.melgeo[3] = 1;
        Listing out;
        int c1 = 0, c2 = 0, m = 0, ierr = 0;
        int braces[16] = {};
        ProFat_02(2, f.model(), f.counts.data(), c1, c2, braces, m, Listing::LPU, ierr);
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(out.text(), c.lines + "  *** ERROR IN ProFat_02 ***\n");
    }
}

TEST(FatigueJoint, SectionHelpers) {
    EXPECT_NEAR(RingSecMod(1.0, 0.0), 0.0981747, 5e-8);
    EXPECT_EQ(RingSecMod(0.5, 0.5), 0.0);
    EXPECT_EQ(RingSecMod(0.4, 0.5), 0.0);
    const I mnpc{1, 2}, mpmnpc{1, 3};
    const double uniform[6] = {0.9, 1.0, 0.05, 0, 0, 0}, tapered[6] = {0.9, 1.0, 0.05, 0, 0, 0.8};
    EXPECT_EQ(TubeEndDiam(1, 2, mnpc.data(), mpmnpc.data(), tapered), 0.8);
    EXPECT_EQ(TubeEndDiam(1, 1, mnpc.data(), mpmnpc.data(), tapered), 1.0);
    EXPECT_EQ(TubeEndDiam(1, 2, mnpc.data(), mpmnpc.data(), uniform), 1.0);
    // the unit factor of the chord's yield stress
    struct Case {
        double fy, unit;
    } cases[] = {{355.0, 1.0}, {1000.0, 0.001}, {355000.0, 0.001}, {3.55e8, 1e-6}};
    for (const Case& c : cases) {
        Frame f;
        f.tmapa[2] = c.fy;
        Described d(f);
        ASSERT_EQ(d.ierr, 0) << d.text;
        EXPECT_NEAR(d.tjpd(65)[5 + 40 + 9], c.unit, 1e-7 * c.unit) << c.fy;
    }
}

} // namespace
} // namespace zerin
