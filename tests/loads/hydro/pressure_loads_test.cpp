// Node loads of a pressure field from files: a uniform pressure on a 2 x 2 m panel (a quarter of its
// area per node), increments against the last call, the pressure of the nearest surface point
// interpolated between two steps, and the elements the loads refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "loads/hydro/pressure_loads.hpp"
#include "loads/sea/answer_unit.hpp"
#include "loads/sea/external_fluid/pressure_field.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

constexpr int kScreen = 18, kAnswers = 42;
constexpr std::int32_t kLoaunt[8] = {kAnswers, kScreen, 66, 67, 68, 1, 1, 1000000};

// A 2 x 2 m square surface at z 0 (corners 1..4, one face) with PRESSURES of steps at t 0 and 10.
struct Field {
    Listing listing, screen{kScreen, "screen"};
    std::vector<double> r;
    int ierr = 0;
    explicit Field(const std::string& pressures) {
        std::ofstream("p06l_pressure.txt") << "2\n0 10\n" << pressures;
        {
            AnswerUnit a(kAnswers, "p06l_surface.txt", "1 4 1 4\n1 1\n0 0 0 2 0 0 2 2 0 0 2 0\n1 2 3 -4\n",
                         "p06l_answers.txt", "1\np06l_surface.txt\np06l_pressure.txt\n");
            r.assign(9, 0.0);
            r[0] = 6;
            int size = 0;
            LOAI06(r.data(), "SIZE", size, kLoaunt, Listing::LPU, ierr);
            r.assign(8 + static_cast<std::size_t>(size), 0.0);
            r[0] = 6;
            LOAI06(r.data(), "INIT", size, kLoaunt, Listing::LPU, ierr);
            unit_close(66);
            unit_close(67);
        }
        std::remove("p06l_pressure.txt");
    }
};

// Element 1: the quadrilateral on the surface's corners (nodes 1..4); element 2: a triangle on
// nodes 1, 2, 3; element 3: a beam.
const std::int32_t kMnpc[9] = {1, 2, 3, 4, 1, 2, 3, 1, 2};
const std::int32_t kMpmnpc[4] = {1, 5, 8, 10};
const double kXn[12] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};

// The node loads of the three elements: increments D, totals T and the element words of WALOTO.
struct NodeLoads {
    std::vector<double> d = std::vector<double>(24, 0.0), t = std::vector<double>(24, 0.0),
                        waloto = std::vector<double>(18, 0.0);
    int e = 0;
    void load(Field& f, double time, int iel, const double* xn = kXn) {
        LOAD06(time, f.r.data(), d.data(), t.data(), iel, xn, kMnpc, kMpmnpc, waloto.data(), Listing::LPU, e);
    }
};

TEST(PressureLoads, UniformPressureOnAPanelAndItsIncrements) {
    Field f("1000 1000 1000 1000\n1000 1000 1000 1000\n");
    ASSERT_EQ(f.ierr, 0) << f.listing.text();
    NodeLoads l;
    std::vector<double>&d = l.d, &t = l.t, &waloto = l.waloto;
    int& e = l.e;
    l.load(f, 5.0, 1);
    ASSERT_EQ(e, 0) << f.listing.text();
    // 1000 Pa on a quarter of 4 m2 at each node, along the file's vector (0, 0, p)
    for (int n = 0; n < 4; ++n) {
        EXPECT_DOUBLE_EQ(d[6 * n + 2], 1000.0) << n;
        EXPECT_EQ(d[6 * n], 0.0);
        EXPECT_DOUBLE_EQ(t[6 * n + 2], 1000.0);
    }
    EXPECT_DOUBLE_EQ(waloto[2], 1000.0); // the element's mean pressure
    // a second call at the same time adds nothing to the increments
    l.load(f, 5.0, 1);
    EXPECT_DOUBLE_EQ(d[2], 1000.0);
    EXPECT_DOUBLE_EQ(t[2], 2000.0);
    // before the first stored time: no pressure, the change is -Pold * a
    std::fill(d.begin(), d.end(), 0.0);
    l.load(f, -1.0, 1);
    for (int n = 0; n < 4; ++n) EXPECT_DOUBLE_EQ(d[6 * n + 2], -1000.0) << n;
    EXPECT_EQ(waloto[2], 0.0);
    EXPECT_EQ(e, 0);
}

TEST(PressureLoads, NearestPointBetweenTwoSteps) {
    // corner 1 rises from 1000 to 3000 Pa over 10 s; the others keep 1000
    Field f("1000 1000 1000 1000\n3000 1000 1000 1000\n");
    ASSERT_EQ(f.ierr, 0) << f.listing.text();
    NodeLoads l;
    std::vector<double>& d = l.d;
    int& e = l.e;
    // the triangle 1, 2, 3 (area 2 m2, 2/3 m2 per node) at t 2.5: corner 1 at 1500, mean 3500/3 Pa
    l.load(f, 2.5, 2);
    ASSERT_EQ(e, 0) << f.listing.text();
    for (int n = 0; n < 3; ++n) EXPECT_NEAR(d[6 * n + 2], 3500.0 / 3.0 * 2.0 / 3.0, 1e-9) << n;
    EXPECT_EQ(d[6 * 3 + 2], 0.0);
    // LOAD06B alone: a point nearest corner 1 at t 7.5 gets 0.25 * 1000 + 0.75 * 3000
    const double tcoord[12] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0}, tims[2] = {0, 10};
    const double press[24] = {0, 0, 1000, 0, 0, 1000, 0, 0, 1000, 0, 0, 1000,
                              0, 0, 3000, 0, 0, 1000, 0, 0, 1000, 0, 0, 1000};
    const double x[3] = {0.4, -0.3, 5.0};
    double p[3];
    LOAD06B(tcoord, 7.5, tims, press, 2, 4, x, 1, p);
    EXPECT_DOUBLE_EQ(p[2], 2500.0);
    LOAD06B(tcoord, 10.0, tims, press, 2, 4, x, 1, p); // at the last time: nothing
    EXPECT_EQ(p[2], 0.0);
}

TEST(PressureLoads, RefusedElementsAndRecords) {
    Field f("1000 1000 1000 1000\n1000 1000 1000 1000\n");
    ASSERT_EQ(f.ierr, 0) << f.listing.text();
    NodeLoads l;
    std::vector<double>&d = l.d, &t = l.t, &waloto = l.waloto;
    int& e = l.e;
    l.load(f, 5.0, 3);
    EXPECT_EQ(e, -1);
    EXPECT_EQ(f.listing.text(),
              "\n  *** ERROR IN LOAD06A ***\n  Pressure load needs an element of 3 or 4 nodes:      2\n"
              "\n  *** ERROR IN LOAD06 ***\n");
    // three corners in a line span no plane
    const double line[12] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0};
    e = 0;
    l.load(f, 5.0, 2, line);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(f.listing.has("  *** ERROR IN LOAD06A ***\n"));
    std::vector<double> other = f.r;
    other[0] = 1;
    e = 0;
    LOAD06(5.0, other.data(), d.data(), t.data(), 1, kXn, kMnpc, kMpmnpc, waloto.data(), Listing::LPU, e);
    EXPECT_EQ(e, -1);
    EXPECT_TRUE(f.listing.has("  *** ERROR IN LOAD06 ***\n\n  Illegal Load Type      :          1\n"));
    EXPECT_EQ(std::count(d.begin(), d.end(), 0.0), 24);
}

} // namespace
} // namespace zerin::test
