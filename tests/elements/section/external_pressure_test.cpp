/*
 * Checks how external water pressure weakens tube sections. EXTPR2 turns the depths of an
 * element's two ends into pressures, EXTPR3 turns a pair of pressure ratios into a reduced copy of
 * the section record, and PRSYLD lowers the yield stress in the element record for the hoop
 * stress. The tests call these directly with hand-built records and share no state. Expected
 * values come from closed forms, and warnings and errors are read back from the captured listing.
 */
#include "elements/section/external_pressure.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "elements/section/section_math.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

TEST(Extpr3, MidspanUsesMeanRatioAndEndsTheirOwn) {
    double sec[20];
    // Distinct values let a word copied from the wrong place show up.
    for (int i = 0; i < 20; ++i) sec[i] = i + 1.0;
    sec[15] = 0.5; // cA
    sec[16] = 0.4; // cZ
    double elp[20] = {};
    elp[14] = 0.2;
    elp[15] = 0.6;
    double red[20];
    int ierr = 0;
    struct Case {
        int endfl, end;
        double p;
    } cases[] = {{0, 2, 0.4}, {1, 1, 0.2}, {1, 2, 0.6}};
    for (const auto& c : cases) {
        EXTPR3(c.endfl, c.end, sec, red, elp, 0, ierr);
        // The exponent is the single-precision 1.2 widened to double; a plain 1.2 would miss the
        // tolerance of EXPECT_DOUBLE_EQ.
        EXPECT_DOUBLE_EQ(red[0], sec[0] * (1 - 0.5 * std::pow(c.p, 1.2000000476837158)));
        EXPECT_DOUBLE_EQ(red[4], sec[4] * (1 - 0.4 * c.p));
        EXPECT_DOUBLE_EQ(red[5], sec[5] * (1 - 0.4 * c.p));
        for (int i : {1, 2, 3, 6, 9, 10, 15, 19}) EXPECT_EQ(red[i], sec[i]);
    }
    EXPECT_EQ(ierr, 0);
    // No pressure: an exact copy.
    elp[14] = elp[15] = 0.0;
    EXTPR3(1, 1, sec, red, elp, 0, ierr);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(red[i], sec[i]);
}

// With ratio 1 and both coefficients 2 the factors come out as 1 - 2 = -1. They are replaced by
// 0.2, so area 10 becomes 2 and modulus 3 becomes 0.6. This is a warning, so ierr stays 0.
TEST(Extpr3, SmallFactorsAreWarnedAndSetToPointTwo) {
    double sec[20] = {};
    sec[0] = 10;
    sec[4] = sec[5] = 3;
    sec[15] = 2.0;
    sec[16] = 2.0;
    double elp[20] = {};
    elp[14] = elp[15] = 1.0;
    double red[20];
    int ierr = 0;
    Listing out;
    EXTPR3(1, 1, sec, red, elp, Listing::LPU, ierr, 12);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(red[0], 2.0);
    EXPECT_DOUBLE_EQ(red[4], 0.6);
    const auto l = out.lines();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0], "*** WARNING IN EXTPR3 ***");
    EXPECT_EQ(l[1], "   Too small external pressure factor AM ");
    EXPECT_EQ(l[2].substr(0, 42), "   detected , SET TO 0.2!!, AM , IEL =   :");
    EXPECT_NE(l[2].find("12"), std::string::npos);
    EXPECT_EQ(l[4], "   Too small external pressure factor AP ");
}

// An end up to 0.0005 outside the column still gets a pressure: just above the surface it is 0,
// just below the bottom it follows the true depth of 60.0005. At 0.002 outside, the caller's value
// (99 here) is left alone, without an error.
TEST(Extpr2, ToleranceBandAroundTheWaterColumn) {
    const double surf = 10.0, bott = -50.0, rho = 1.025, g = 9.81;
    struct Case {
        double z;
        double p; // expected, -1 = left unchanged
    } cases[] = {{-20.0, 30.0 * rho * g}, {bott - 0.0005, (surf - bott + 0.0005) * rho * g},
                 {bott - 0.002, -1},      {surf + 0.0005, 0.0},
                 {surf + 0.002, -1},      {surf, 0.0}};
    for (const auto& c : cases) {
        // Only end 1 moves; end 2 stays at z = -20, so its pressure must come out the same
        // whatever happens to end 1.
        double X[6] = {0, 0, c.z, 1, 1, -20.0};
        double p1 = 99.0, p2 = 99.0;
        int ierr = 0;
        EXTPR2(5, X, surf, bott, rho, g, 3, p1, p2, 0, ierr);
        EXPECT_EQ(ierr, 0) << c.z;
        EXPECT_NEAR(p1, c.p < 0 ? 99.0 : c.p, 1e-9) << c.z;
        EXPECT_NEAR(p2, 30.0 * rho * g, 1e-9);
    }
}

TEST(Extpr2, NegativePressureIsAnError) {
    // Both ends lie inside the column, so the negative density alone makes the pressure negative.
    double X[6] = {0, 0, -5.0, 0, 0, -6.0};
    double p1 = 0, p2 = 0;
    int ierr = 0;
    Listing out;
    EXTPR2(7, X, 0.0, -100.0, -1.0, 9.81, 3, p1, p2, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    const auto l = out.lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "*** ERROR IN EXTPR2 ***");
    EXPECT_EQ(l[1], "   Negative pressure on tube detected    ");
    EXPECT_EQ(l[2], "   Element number                        :        7");
}

// Element 1 refers to a geometry of type 1, the tube, and element 2 to one of type 3, which PRSYLD
// must leave alone.
struct PrsyldRig {
    int melgeo[2] = {1, 2};
    int mgetyp[2] = {1, 3};
    double pressi[2] = {0, 0};
    double presst[2] = {0, 0};
    double sec[20] = {};
    double elp[20] = {};
    PrsyldRig() {
        sec[9] = 1.05;  // Dm
        sec[10] = 0.05; // t: inner diameter 1.0, sh = 10 p
        elp[5] = 300.0;
    }
    // With tot 0 the current pressure alone counts and word 6 of elp is overwritten; with tot 1
    // pressi is added, word 6 is kept and the change goes to word 7.
    void run(int iel, int tot, int opt) {
        int ierr = 0;
        PRSYLD(iel, melgeo, mgetyp, tot, pressi, presst, opt, sec, elp, 0, ierr);
        EXPECT_EQ(ierr, 0);
    }
};

TEST(Prsyld, ReducedYieldSatisfiesVonMises) {
    PrsyldRig r;
    r.presst[0] = 12.0; // sh = 120
    r.run(1, 0, 1);
    // The reduced yield is the compressive root: (120 - sqrt(4*300^2 - 3*120^2))/2 is about
    // -221.4, so word 6 drops from 300 to about 221.4.
    const double sa = -r.elp[5], sh = 120.0;
    EXPECT_NEAR(sa * sa - sa * sh + sh * sh, 300.0 * 300.0, 1e-8);
    // Total mode: input plus current pressure, the change goes to word 7.
    PrsyldRig t;
    t.pressi[0] = 4.0;
    t.presst[0] = 8.0;
    t.run(1, 1, 11);
    EXPECT_NEAR(t.elp[6], r.elp[5] - 300.0, 1e-9);
    EXPECT_EQ(t.elp[5], 300.0);
}

TEST(Prsyld, OptionTwelveEqualsOptionTwoAndOtherSectionsAreLeft) {
    for (int tot : {0, 1}) {
        PrsyldRig a, b;
        a.presst[0] = b.presst[0] = 20.0;
        a.run(1, tot, 2);
        b.run(1, tot, 12);
        EXPECT_EQ(a.elp[5], b.elp[5]);
        EXPECT_EQ(a.elp[6], b.elp[6]);
        // Guards against the two options agreeing merely because neither changed anything.
        EXPECT_NE(a.elp[5] + a.elp[6], 300.0);
    }
    PrsyldRig box;
    box.presst[1] = 20.0;
    box.run(2, 0, 1);
    EXPECT_EQ(box.elp[5], 300.0);
}

TEST(Prsyld, HoopStressBeyondYieldLeavesOneMillionthInBothModes) {
    const double eps = sp(1e-6f);
    PrsyldRig cur;
    cur.presst[0] = 40.0; // sh = 400 > fy
    cur.run(1, 0, 1);
    EXPECT_DOUBLE_EQ(cur.elp[5], eps * 300.0);
    PrsyldRig tot;
    tot.presst[0] = 40.0;
    // The new change must replace this one; adding to it would leave the sum 50 too low.
    tot.elp[6] = -50.0; // change of an earlier, smaller pressure
    tot.run(1, 1, 1);
    EXPECT_DOUBLE_EQ(tot.elp[5] + tot.elp[6], eps * 300.0);
}

TEST(Prsyld, NegativeHoopStressBeyondYieldGivesNoNaN) {
    // sh = -400 with fy = 300: 4 fy^2 - 3 sh^2 < 0, the von Mises condition has no real root.
    const double eps = sp(1e-6f);
    for (int total : {0, 1}) {
        PrsyldRig rig;
        rig.presst[0] = -40.0;
        rig.run(1, total, 1);
        // The sum is the effective yield in both modes. The single-precision eps has few enough
        // bits that eps * 300 - 300 is exact in double, so the near cancellation loses nothing.
        EXPECT_DOUBLE_EQ(rig.elp[5] + rig.elp[6], eps * 300.0) << "total mode " << total;
    }
}

} // namespace
} // namespace zerin
