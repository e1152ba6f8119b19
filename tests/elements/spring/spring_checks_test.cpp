// Curve checks before the analysis, soil hardening records from P-d curves and the removal of curves
// without capacity.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "elements/spring/spring_checks.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

// Builds small material tables in memory, runs the spring checks on them and compares the error
// flag, the words changed in the table and the exact message text. Materials stands for the
// material store: adding one appends a column and returns its number counted from 1, so word w of
// material m sits at index (m - 1) * 40 + w - 1. Materials refer to each other by that number,
// while messages name the external one. Tests that inspect output create the listing object ahead
// of the call and read it afterwards.
constexpr int kSpringChecksMx = 40;
using testing::Listing;
using testing::ListingAndScreen;

// Materials: columns of kMx words, type and external number per material.
struct Materials {
    std::vector<double> tmapa;
    std::vector<std::int32_t> matyp, mexmat;
    // The column is appended as zeros and the words are copied over its start, so words left out
    // read as 0. At most 40 words may be passed: a longer list would be written past the end of
    // the table.
    int add(int type, int ext, const std::vector<double>& words = {}) {
        matyp.push_back(type);
        mexmat.push_back(ext);
        tmapa.resize(tmapa.size() + kSpringChecksMx, 0.0);
        std::copy(words.begin(), words.end(), tmapa.end() - kSpringChecksMx);
        return static_cast<int>(matyp.size());
    }
    // Word 8 holds the number of points and the (force, deformation) pairs follow from word 9.
    // With 40 words a column takes 8 + 2 * 16, so 16 points is the limit here.
    int curve(int ext, const std::vector<double>& pts) {
        std::vector<double> w(8 + pts.size(), 0.0);
        w[0] = 4.0;
        w[7] = static_cast<double>(pts.size() / 2);
        std::copy(pts.begin(), pts.end(), w.begin() + 8);
        return add(2, ext, w);
    }
    int n() const { return static_cast<int>(matyp.size()); }
};

// Material 1 has a type other than 2 and no points in word 8, so it would not pass as a curve. The
// other two show that an explicit origin point and a single point are both accepted.
TEST(SpringCheck, GoodCurvesPassAndOtherMaterialsAreNotLookedAt) {
    Listing out(Listing::LPU);
    Materials m;
    m.add(10, 1, {2e8, 0.3});
    m.curve(2, {-150, -1.1, -100, -0.1, 0, 0, 100, 0.1, 150, 1.1});
    m.curve(3, {100, 0.1});
    int ierr = 0;
    Spring_Check(m.n(), m.matyp.data(), m.tmapa.data(), kSpringChecksMx, m.mexmat.data(), Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(out.lines().empty());
}

TEST(SpringCheck, BadCurvesPrintTheirBlockWithThePointAndStop) {
    struct Case {
        const char* name;
        std::vector<double> pts;
        // Counted from 1. For equal deltas it is the later point of the pair (points 2 and 3 share
        // 0.1, 3 is reported); for a falling delta it is the earlier one (1.1 before 0.1 at points
        // 2 and 3 gives 2).
        int point;
        std::string what1, what2;
    };
    const Case cases[] = {
        {"equal deltas",
         {-100, -0.1, 100, 0.1, 150, 0.1},
         3,
         "      Two identical \"Delta\"  values detected:",
         "      Delta Value :  0.10000E+00"},
        {"descending",
         {150, 1.1, 100, 0.1, -100, -0.1},
         1,
         "      The \"Delta\"-values must be defined",
         "      from the very negative side."},
        {"one out of order",
         {-100, -0.1, 150, 1.1, 100, 0.1},
         2,
         "      The \"Delta\"-values must be defined",
         "      from the very negative side."},
        // A count beyond the column's room: (40 - 8) / 2 = 16 points at most.
        {"too many points",
         {-100, -0.1, 100, 0.1},
         17,
         "      More points than the material column holds:",
         "      Max number of points :       16"},
        // A curve with no point off the origin defines no stiffness at all.
        {"origin only",
         {0, 0},
         1,
         "      No point off the origin is defined:",
         "      at least one \"Delta\" value must differ from 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listing out(Listing::LPU);
        Materials m;
        // A good curve in front makes the bad one material 2 with external number 12, so a message
        // that printed the position instead would be noticed.
        m.curve(7, {100, 0.1, 150, 1.1});
        const int bad = m.curve(12, c.pts);
        // Only the count in word 8 is raised, at index (2 - 1) * 40 + 7 = 47; the column still
        // stores two points. Passing 17 real points to curve() would overrun the column.
        if (c.point == 17) m.tmapa[static_cast<std::size_t>((bad - 1) * kSpringChecksMx + 7)] = 17;
        m.curve(13, {0, 0}); // never reached: the check stops at the first bad curve
        int ierr = 0;
        Spring_Check(m.n(), m.matyp.data(), m.tmapa.data(), kSpringChecksMx, m.mexmat.data(), Listing::LPU,
                     ierr);
        EXPECT_EQ(ierr, -1);
        const auto l = out.lines();
        // Six lines are read from the front and two from the back, and the indexing below needs
        // them to exist. The closing note is found from the end.
        ASSERT_GE(l.size(), 8u);
        EXPECT_EQ(l[0], "*** ERROR IN Spring_Check ***");
        EXPECT_EQ(l[1], "      Illegal definition of P-d curve");
        EXPECT_EQ(l[2], "      for material ID :       12");
        // The point number is right-aligned in eight places: 3 gets seven blanks before it, 17
        // gets six.
        EXPECT_EQ(l[3], "      Point number    : " + std::string(8 - std::to_string(c.point).size(), ' ') +
                            std::to_string(c.point));
        EXPECT_EQ(l[4], c.what1);
        EXPECT_EQ(l[5], c.what2);
        EXPECT_EQ(l[l.size() - 2], "   NOTE !");
        EXPECT_EQ(l.back(), "   Values outside the defined curve are Extrapolated!");
        // Curve 13 has only the origin and would fail too, so its number in the output would mean
        // the check had gone on.
        for (const auto& line : l) EXPECT_EQ(line.find("13"), std::string::npos);
    }
}

TEST(Spr2Soil, HardeningRecordOfThePositiveBranch) {
    ListingAndScreen units("spr2soil");
    const double c[4] = {100, 0.1, 150, 1.0};
    // Eight words is the least space accepted for two points, although the record compared below
    // fills six: stiffness, number of points, then a (plastic deformation, force) pair per point.
    double soil[8] = {};
    int ierr = 0;
    Spr2Soil(2, c, soil, 8, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // Ke = 100 / 0.1; plastic deformations 0.1 - 0.1 and 1.0 - 150 / 1000.
    const double want[6] = {1000, 2, 0, 100, 0.85, 150};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(soil[i], want[i], 1e-12) << i;
    EXPECT_TRUE(units.listing().empty());
    EXPECT_TRUE(units.screen().empty());
}

TEST(Spr2Soil, AStiffeningPointIsDroppedWithAWarningOnListingAndScreen) {
    ListingAndScreen units("spr2soil");
    // The slope rises from 100 / 0.1 = 1000 to 300 / 0.1 = 3000, so point 2 is dropped and the
    // record keeps one point. This is a warning: the error flag stays 0.
    const double c[4] = {100, 0.1, 400, 0.2};
    double soil[8] = {};
    int ierr = 0;
    Spr2Soil(2, c, soil, 8, 17, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(soil[0], 1000.0);
    EXPECT_EQ(soil[1], 1.0);
    EXPECT_NEAR(soil[2], 0.0, 1e-15);
    EXPECT_EQ(soil[3], 100.0);
    // The table at the end still lists both points, the removed one included.
    const std::string want = "*** Warning from Spr2Soil ***\n"
                             "   Illegal Shaped P_d Curve for Soil.   \n"
                             "   Straight Line or Increasing Slope    \n"
                             "   through DataPoint no :          2\n"
                             "   Elastic Stiffness                  :   1.0000E+03\n"
                             "   Print of Points in 1st  quadrant:   \n"
                             "   Illegal point(s) removed. Analysis Continue.\n"
                             "  1.0000E+02  1.0000E-01\n"
                             "  4.0000E+02  2.0000E-01\n";
    EXPECT_EQ(units.listing(), want);
    EXPECT_EQ(units.screen(), want);
}

TEST(Spr2Soil, TooLittleSpaceIsAnError) {
    Listing out(Listing::LPU);
    const double c[4] = {100, 0.1, 150, 1.0};
    double soil[8] = {};
    int ierr = 0;
    // The limit comes from the argument, not from the array, which does have eight words.
    Spr2Soil(2, c, soil, 7, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out.lines(), (std::vector<std::string>{"*** ERROR IN Spr2Soil ***",
                                                     "   Reqired soil data space     :          8",
                                                     "   Max available     space     :          7"}));
}

TEST(SpringZeroCap, CurvesWithoutForceAreClearedFromTheReferenceMaterial) {
    ListingAndScreen units("zerocap");
    Materials m;
    m.curve(1, {-100, -0.1, 100, 0.1});
    m.curve(2, {0, -0.1, 0, 0.1});
    // Words 1 to 4 refer to curves 1, 2, none and 2. Curve 2 has zero force at both points, so
    // words 2 and 4 are cleared and each gives a line on the screen.
    const int ref = m.add(3, 3, {1, 2, 0, 2});
    int ierr = 0;
    Spring_rm_ZeroCap(ref, m.matyp.data(), m.tmapa.data(), kSpringChecksMx, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    // Taken after the last add, because growing the table may move it and leave an older pointer
    // dangling.
    const double* w = m.tmapa.data() + (ref - 1) * kSpringChecksMx;
    EXPECT_EQ(w[0], 1.0);
    EXPECT_EQ(w[1], 0.0);
    EXPECT_EQ(w[3], 0.0);
    EXPECT_EQ(units.screen(), " Clearing reference for ima,jma,idof:    3    2    2\n"
                              " Clearing reference for ima,jma,idof:    3    2    4\n");
    // A reference to a material that is not a curve stops the loop.
    Materials bad;
    bad.add(10, 1, {2e8});
    const int r2 = bad.add(3, 2, {1});
    Spring_rm_ZeroCap(r2, bad.matyp.data(), bad.tmapa.data(), kSpringChecksMx, Listing::LPU, ierr);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(units.listing(), "*** ERROR IN Spring_rm_ZeroCap ***\n");
}

TEST(SpringZeroCap, ComponentWithoutReferenceForceAndCurveMinimum) {
    Materials m;
    // Spring material 1: groups 1 and 2 from materials 2 and 3 (hardening records at word 10).
    m.add(1, 1, {2, 3, 3});
    // Word 7 gives the start of the record, word 10: stiffness 1000, 2 points, then (0, 100) and
    // (1, 150). The reference force is the first point's 100, in word 13.
    m.add(1, 2, {0, 0, 0, 0, 0, 0, 10, 0, 0, 1000, 2, 0, 100, 1, 150});
    m.add(1, 3, {0, 0, 0, 0, 0, 0, 10, 0, 0, 1000, 2, 0, 100, 1, 150});
    EXPECT_FALSE(Spring_is_ZeroCap(1, m.tmapa.data(), kSpringChecksMx));
    // Index 2 * 40 + 12 is word 13 of material 3. The second point keeps its 150, yet the
    // component now counts as having no capacity.
    m.tmapa[2 * kSpringChecksMx + 12] = 0.0; // group 2's reference force
    EXPECT_TRUE(Spring_is_ZeroCap(1, m.tmapa.data(), kSpringChecksMx));
    // The zero force is still in material 3; only the reference to it is gone, so group 1 alone
    // decides.
    m.tmapa[1] = 0.0; // group 2 off: not looked at
    EXPECT_FALSE(Spring_is_ZeroCap(1, m.tmapa.data(), kSpringChecksMx));

    // Three (force, deformation) pairs follow the count in word 8; the result is the least force,
    // not the least deformation.
    const double rec[14] = {0, 0, 0, 0, 0, 0, 0, 3, -150, -1, 40, 1, 90, 2};
    EXPECT_EQ(CRVMIN(rec), -150.0);
    // The least force given is 40, but the result does not rise above 0.
    const double pos[10] = {0, 0, 0, 0, 0, 0, 0, 1, 40, 1};
    EXPECT_EQ(CRVMIN(pos), 0.0);
}

} // namespace
} // namespace zerin
