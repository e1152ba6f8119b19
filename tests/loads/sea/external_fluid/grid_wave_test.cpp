// Grid wave files: the interpolation routines on hand-made tables, a small hand-written file read by the
// load type and interpolated in time (by hand), the member load of a uniform flow from a file (Morison
// drag by hand) and the faults of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "loads/hydro/airy_kinematics.hpp"
#include "loads/hydro/grid_point_loads.hpp"
#include "loads/hydro/member_point_loads.hpp"
#include "loads/sea/answer_unit.hpp"
#include "loads/sea/external_fluid/grid_interpolation.hpp"
#include "loads/sea/external_fluid/grid_wave.hpp"
#include "loads/sea/load_types.hpp"
#include "loads/sea/sea_level.hpp"
#include "platform/units.hpp"
#include "support/listing.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

constexpr int kGridWaveScreen = 18, kGridWaveAnswers = 42;
constexpr std::int32_t kGridWaveLoaunt[8] = {kGridWaveAnswers, kGridWaveScreen, 66, 67, 68, 1, 1, 1000000};

TEST(GridInterpolation, TimeBracketsAndNodes) {
    const double times[3] = {0.0, 10.0, 10.0 + 1e-13};
    int i1 = 0, i2 = 0;
    double w = 0.0;
    TabIntWgt(0.0, times, 3, i1, i2, w);
    EXPECT_EQ(i1, 1);
    EXPECT_EQ(i2, 1);
    EXPECT_EQ(w, 0.5);
    TabIntWgt(2.5, times, 3, i1, i2, w);
    EXPECT_EQ(i1, 1);
    EXPECT_EQ(i2, 2);
    EXPECT_DOUBLE_EQ(w, 0.25);
    TabIntWgt(10.0 + 0.5e-13, times, 3, i1, i2, w); // two file times closer than 1e-12
    EXPECT_EQ(i2, 3);
    EXPECT_EQ(w, 0.0);

    const double uniform[2] = {0.0, 8.0}, list[3] = {0.0, 1.0, 3.0};
    struct Case {
        double p;
        int kind, want;
    };
    for (const Case c : {Case{1.9, 1, 1}, Case{2.0, 1, 2}, Case{8.0, 1, 4}, Case{-1.0, 1, 1}, Case{0.5, 2, 1},
                         Case{2.0, 2, 2}, Case{2.5, 2, 3}, Case{9.0, 2, 3}}) {
        const double p[3] = {c.p, c.p, c.p};
        const int kinds[3] = {c.kind, c.kind, c.kind};
        const double* axis = c.kind == 1 ? uniform : list;
        const int n = c.kind == 1 ? 4 : 3;
        int ix = 0, iy = 0, iz = 0, ipos = 0;
        GridCell3D(p, kinds, axis, axis, axis, n, n, n, ix, iy, iz, ipos);
        EXPECT_EQ(ix, c.want) << c.p << " kind " << c.kind;
        EXPECT_EQ(ipos, n * n * (c.want - 1) + n * (c.want - 1) + c.want);
    }
}

TEST(GridInterpolation, APointThatIsNotFiniteLiesInNoCell) {
    // an overflow upstream (a transformation of 1e300, displacements gone to NaN) gives no node: the
    // look-ups must not index the grid with it
    const double uniform[2] = {0.0, 8.0}, list[3] = {0.0, 1.0, 3.0};
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    for (const int kind : {1, 2})
        for (const double bad : {nan, inf, -inf}) {
            const double p[3] = {1.0, bad, 1.0};
            const int kinds[3] = {kind, kind, kind};
            const double* axis = kind == 1 ? uniform : list;
            const int n = kind == 1 ? 4 : 3;
            int ix = -1, iy = -1, iz = -1, ipos = -1;
            GridCell3D(p, kinds, axis, axis, axis, n, n, n, ix, iy, iz, ipos);
            EXPECT_EQ(iy, 0) << bad << " kind " << kind;
            EXPECT_EQ(ipos, 0) << bad << " kind " << kind;
        }
}

TEST(GridInterpolation, StoredVectorsInterpolateLinearlyInTime) {
    // 2 x 1 x 2 grid, two instants; file order x slowest, then y, z, components fastest
    std::vector<double> a(3 * 4 * 2, 0.0);
    const double t1[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    double t2[12];
    for (int k = 0; k < 12; ++k) t2[k] = 10.0 * t1[k];
    GwfStoreVec(1, t1, 3, a.data(), 2, 1, 2);
    GwfStoreVec(2, t2, 3, a.data(), 2, 1, 2);
    double v[3];
    // node (ix 2, iy 1, iz 1) is the third triple of the file: (7, 8, 9), then (70, 80, 90)
    GwfTimeInt(1, 2, 0.25, a.data(), 2, 1, 2, 2, 1, 1, v);
    EXPECT_DOUBLE_EQ(v[0], 0.75 * 7 + 0.25 * 70);
    EXPECT_DOUBLE_EQ(v[2], 0.75 * 9 + 0.25 * 90);
    std::vector<double> e(2 * 3 * 1);
    const double ev[6] = {1, 2, 3, 4, 5, 6}; // x slowest: (1,1) (1,2) (1,3) (2,1) ...
    GwfStoreElev(1, ev, e.data(), 2, 3);
    double E = 0;
    GwfElevInt(1, 1, 0.5, e.data(), 2, 3, 2, 3, E);
    EXPECT_EQ(E, 6.0);
}

// A hand-written grid wave file on 66 and the answer naming it.
struct GridFile : AnswerUnit {
    GridFile(const std::string& text, const std::string& answer)
        : AnswerUnit(kGridWaveAnswers, "gwf_test_file.txt", text, "gwf_test_answers.txt", answer) {}
    explicit GridFile(const std::string& text) : GridFile(text, "gwf_test_file.txt\n") {}
    ~GridFile() { unit_close(66); }
};

// 2 x 2 x 2 grid, x uniform 0 .. 10, y listed (0, 10), z uniform -20 .. 0; instants 0 and 10; file iCode
// 1001 (velocities and elevations). Node (1, 1) rises from 0.4 to 1.2; every velocity is (1.5, 0, 0).
std::string grid_text(const std::string& extra = "") {
    std::string vel;
    for (int k = 0; k < 8; ++k) vel += " 1.5 0 0";
    std::string t = "' grid wave file for the tests\n"
                    "GWF TYPE 132\n"
                    "GWF KEY SIZE 2 2 2 2 1001\n"
                    "GWF GRID X CONST 0 10\n"
                    "GWF GRID Y FREE 0 10\n"
                    "GWF GRID Z CONST -20 0\n";
    t += "GWF TIME 0\nGWF ELEV 0.4 0.1 0.2 0.3\nGWF VEL\n" + vel + "\n";
    t += "GWF TIME 10\nGWF ELEV 1.2 0.1 0.2 0.3\nGWF VEL\n" + vel + "\n" + extra + "GWF END\n";
    return t;
}

// A type-9 wave record (no ramp pairs) with the 22 input words: window 0 .. 100, box +-100, no time
// zone, identity transformation, no dTMax; room for SIZE words of special data.
std::vector<double> grid_record(int size) {
    std::vector<double> r(8 + static_cast<std::size_t>(std::max(size, 22)), 0.0);
    const double head[8] = {9, 0, 10, 0, 0, 0, 20, 0};
    std::copy(head, head + 8, r.begin());
    const double in[22] = {0, 100, -100, -100, -100, 100, 100, 100, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    std::copy(in, in + 22, r.begin() + 8);
    return r;
}

struct Loaded {
    Listing listing, screen{kGridWaveScreen, "screen"}, tty{6, "tty"};
    std::vector<double> r;
    int size = 0, ierr = 0;
    explicit Loaded(const std::string& text, const std::string& answer = "gwf_test_file.txt\n") {
        GridFile f(text, answer);
        r = grid_record(0);
        LOAI09(r.data(), "SIZE", size, kGridWaveLoaunt, Listing::LPU, ierr);
        if (ierr != 0) return;
        r = grid_record(size);
        int init = 0;
        LOAI09(r.data(), "INIT", init, kGridWaveLoaunt, Listing::LPU, ierr);
    }
};

TEST(GridWaveFile, ReadsTheFileAndInterpolatesTheElevationInTime) {
    Loaded g(grid_text());
    ASSERT_EQ(g.ierr, 0) << g.listing.text();
    // 4 elevations x 2 + 8 x 3 velocities x 2 + 2 times + 6 + 194
    EXPECT_EQ(g.size, 8 + 48 + 2 + 6 + 194);
    EXPECT_TRUE(g.tty.has(" iCode  :   1100\n")) << g.tty.text();
    EXPECT_TRUE(g.screen.has("Required special Data space for Wave Load   9:      258"));
    int e = 0;
    // node (1, 1) at t 2.5: 0.75 * 0.4 + 0.25 * 1.2
    const double p[4] = {2.0, 3.0, 0.0, 9.81};
    EXPECT_NEAR(SEALEV(2.5, g.r.data(), p, Listing::LPU, e), 0.6, 1e-12);
    // at a file time: that instant's value alone
    EXPECT_NEAR(SEALEV(10.0, g.r.data(), p, Listing::LPU, e), 1.2, 1e-12);
    // node (2, 1): x 6 lies in the second of two cells of 0 .. 10
    const double q[4] = {6.0, 3.0, 0.0, 9.81};
    EXPECT_NEAR(SEALEV(0.0, g.r.data(), q, Listing::LPU, e), 0.2, 1e-12);
    EXPECT_EQ(g.r[8 + 47], 0.0); // S(48): no point outside yet
    // inside the box, outside the grid: no elevation and the outside flag
    const double out[4] = {50.0, 3.0, 0.0, 9.81};
    EXPECT_EQ(SEALEV(2.5, g.r.data(), out, Listing::LPU, e), 0.0);
    EXPECT_EQ(g.r[8 + 47], 1.0);
    EXPECT_EQ(e, 0);
    // a point whose coordinates are not numbers lies in no cell: an error, never an elevation
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double lost[4] = {nan, nan, nan, 9.81};
    SEALEV(2.5, g.r.data(), lost, Listing::LPU, e);
    EXPECT_LT(e, 0);
    EXPECT_TRUE(g.listing.has("  Grid coordinates not finite at point  :")) << g.listing.text();
}

// The file's Morison force per metre F at X and t 2.5 on a vertical member (local x = global z), D 1,
// Cd 1, Cm 0, rho 1025; H its hydrodynamic vector afterwards.
struct GridPointForce {
    std::vector<double> h = std::vector<double>(60, 0.0);
    double f[3] = {};
    int e = 0;
    GridPointForce(const Loaded& g, const double* X) {
        h[0] = 1.0, h[1] = 1.0, h[2] = 0.0, h[5] = 1025.0, h[6] = 9.81, h[7] = 1.0;
        const double T[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
        const double vs[6] = {}, as[3] = {}, c[6] = {};
        const int list[1] = {1};
        LOAD09(2.5, g.r.data(), list, 1, X, vs, as, h.data(), T, c, f, Listing::LPU, e);
    }
};

TEST(GridWaveFile, UniformFileFlowGivesTheMorisonDragOfAVerticalCylinder) {
    Loaded g(grid_text());
    ASSERT_EQ(g.ierr, 0) << g.listing.text();
    // a point 5 m deep
    const double x[3] = {2.0, 3.0, -5.0};
    GridPointForce p(g, x);
    ASSERT_EQ(p.e, 0) << g.listing.text();
    const double* f = p.f;
    const std::vector<double>& h = p.h;
    // 0.5 rho Cd D u^2 = 0.5 * 1025 * 1 * 1 * 1.5^2 per metre, along x
    EXPECT_NEAR(f[0], 1153.125, 1e-9);
    EXPECT_NEAR(f[1], 0.0, 1e-9);
    EXPECT_NEAR(f[2], 0.0, 1e-9);
    EXPECT_NEAR(h[10], 0.6, 1e-12); // H(11): the grid's elevation
    // a point on the sea bed is in the water (the member's load reaches down to the bed); one below
    // it gets nothing
    const double bed[3] = {2.0, 3.0, -20.0}, below[3] = {2.0, 3.0, -20.5};
    EXPECT_NEAR(GridPointForce(g, bed).f[0], 1153.125, 1e-9);
    EXPECT_EQ(GridPointForce(g, below).f[0], 0.0);
}

TEST(GridWaveFile, APointOnTheGridsFaceStaysInsideAfterARoundOffDeflection) {
    // the grid spans x 0 .. 10: a member point placed on the face x = 0 and moved 1e-15 m outwards by
    // the deflection of the structure keeps the file's flow (the bounds take 1e-9 of the extent,
    // 1e-8 m); 1e-6 m outside is outside
    Loaded g(grid_text());
    ASSERT_EQ(g.ierr, 0) << g.listing.text();
    struct Case {
        double x, f;
    } const cases[] = {{0.0, 1153.125}, {-1e-15, 1153.125}, {10.0 + 1e-15, 1153.125}, {-1e-6, 0.0}};
    for (const Case& k : cases) {
        const double x[3] = {k.x, 3.0, -5.0};
        GridPointForce p(g, x);
        ASSERT_EQ(p.e, 0) << g.listing.text();
        EXPECT_NEAR(p.f[0], k.f, 1e-9) << k.x;
    }
}

TEST(GridWaveFile, RefusesFaultyFilesWithTheirLines) {
    struct Case {
        std::string text, want;
    };
    const std::string head = "GWF TYPE 132\nGWF KEY SIZE 2 2 2 2 1001\nGWF GRID X CONST 0 10\n"
                             "GWF GRID Y FREE 0 10\nGWF GRID Z CONST -20 0\n";
    const Case cases[] = {
        {"GWF TYPE 131\nGWF KEY SIZE 2 2 2 2 1001\n", "  Illegal Load Type           :        131"},
        {head + "GWF ELEV 0 0 0 0\nGWF END\n", "  Data given before the first TIME record   : ELEV"},
        {head + "GWF TIME 0\nGWF PRES 0 0 0 0 0 0 0 0\nGWF END\n",
         "  Data type not announced in iCode          : PRES"},
        {head + "GWF TIME 0\nGWF TIME 1\nGWF TIME 2\nGWF END\n",
         "  More TIME records than nStep              :          2"},
        {head + "GWF TIME 0\nGWF ELEV 0 0 0\nGWF END\n",
         "  Too few/many data specified for data type : ELEV"},
        {"GWF TYPE 132\nGWF KEY SIZE 2 2 2 2 1001\nGWF GRID X CONST 5 5\n",
         "  Illegal uniform coords in direction : X"},
        {head + "GWF TIME 0\nGWF END\n", "  Fewer TIME records than nStep             :          2"},
        // a value that is not a number names the file's line and its text; a speed whose square
        // overflows is refused in the same way
        {head + "GWF TIME 0\nGWF ELEV 0 0 xyz 0\nGWF END\n", ", line 7: XYZ"},
        {head + "GWF TIME 0\nGWF ELEV 0 0\n 0 NaN\nGWF END\n", ", line 8: NAN"},
        {head + "GWF TIME x\nGWF END\n", ", line 6: X"},
        {head + "GWF TIME 0\nGWF VELO 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1e300\nGWF END\n",
         "  A speed whose square overflows in "},
    };
    for (const Case& c : cases) {
        Loaded g(c.text);
        EXPECT_LT(g.ierr, 0) << c.text;
        EXPECT_TRUE(g.listing.has("  *** ERROR IN LOAI09a ***")) << g.listing.text();
        EXPECT_TRUE(g.listing.has(c.want)) << g.listing.text();
    }
}

TEST(GridWaveFile, GridPointLimitAndEndOfInput) {
    for (const auto& [n, ok] : {std::pair{2000000, true}, std::pair{2000001, false}}) {
        Listing listing, tty{6, "tty"};
        GridFile f("GWF TYPE 132\nGWF KEY SIZE " + std::to_string(n) + " 1 1 2 1\n");
        int code = 0, steps = 0, nx = 0, ny = 0, nz = 0, gt = 0, e = 0;
        UnitOpen spec;
        spec.file = f.file;
        spec.status = UnitStatus::Old;
        ASSERT_EQ(unit_open(66, spec), 0);
        LOAI09a(1, code, steps, nx, ny, nz, nullptr, nullptr, nullptr, nullptr, nullptr, gt, nullptr, nullptr,
                nullptr, 66, Listing::LPU, e);
        EXPECT_EQ(e == 0, ok) << n << listing.text();
        if (!ok) {
            EXPECT_TRUE(listing.has("  Too many gridpoints (nX*nY*nZ). Max is    :    2000000"))
                << listing.text();
        }
    }
    // no answer at the prompt: the set-up fails at once
    Loaded g(grid_text(), "");
    EXPECT_LT(g.ierr, 0);
    EXPECT_EQ(g.size, 0);
    EXPECT_TRUE(g.listing.has("  *** ERROR IN LOAI09 ***")) << g.listing.text();
}

} // namespace
} // namespace zerin::test

namespace zerin::test {
namespace {

// The Airy wave of height 1, period 8 in 100 m of water (set up as the load type does).
std::vector<double> airy_record() {
    std::vector<double> r{1, 1, 8, 0, 0, 0, 100, 0, 0};
    int ierr = 0;
    LOAINI(r.data(), kGridWaveLoaunt, Listing::LPU, ierr);
    EXPECT_EQ(ierr, 0);
    return r;
}

// A grid wave file written from the Airy wave on 5 x 3 x 21 listed nodes at 81 instants over one
// period, eight significant digits: elevations, velocities and accelerations.
std::string airy_grid_text(const std::vector<double>& airy) {
    const double xs[5] = {0, 25, 50, 75, 100}, ys[3] = {-10, 0, 10};
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::string t = "GWF TYPE 132\nGWF KEY SIZE 5 3 21 81 1101\nGWF GRID X FREE 0 25 50 75 100\n"
                    "GWF GRID Y FREE -10 0 10\nGWF GRID Z FREE";
    for (int k = 0; k < 21; ++k) t += " " + std::to_string(-100 + 5 * k);
    t += "\n";
    char buf[32];
    int count = 0;
    auto num = [&](double v) { // a line break after every sixth number written
        std::snprintf(buf, sizeof buf, " %.7e", v);
        return std::string(buf) + (++count % 6 == 0 ? "\n" : "");
    };
    for (int it = 0; it < 81; ++it) {
        const double time = 0.1 * it;
        std::string elev, vel, acc;
        for (double x : xs)
            for (double y : ys) {
                const double p[4] = {x, y, 0.0, 9.81};
                int e = 0;
                const double eta = SEAL01(time, airy.data(), p, Listing::LPU, e);
                elev += num(eta);
                for (int k = 0; k < 21; ++k) {
                    const double q[4] = {x, y, -100.0 + 5 * k, 9.81};
                    double v[3], a[3];
                    LOA01A(time, airy.data(), q, ident, v, a, eta, 9.81, Listing::LPU, e);
                    for (int c = 0; c < 3; ++c) vel += num(v[c]), acc += num(a[c]);
                }
            }
        t += "GWF TIME " + std::to_string(time) + "\nGWF ELEV\n" + elev + "\nGWF VEL\n" + vel +
             "\nGWF ACC\n" + acc + "\n";
    }
    return t + "GWF END\n";
}

TEST(GridWaveFile, AGridWrittenFromAnAiryWaveGivesTheAiryElevationAndForce) {
    const std::vector<double> airy = airy_record();
    Loaded g(airy_grid_text(airy));
    ASSERT_EQ(g.ierr, 0) << g.listing.text();
    // the box: x 0 .. 100 only (S(24), S(27)); the water depth of the Airy wave
    g.r[8 + 23] = 0.0;
    g.r[8 + 26] = 100.0;
    g.r[6] = 100.0;
    // one vector of records: the grid record, then the Airy record as background
    std::vector<double> walopr = g.r;
    const int airy_at = static_cast<int>(walopr.size()) + 1;
    walopr.insert(walopr.end(), airy.begin(), airy.end());
    const int list[2] = {1, airy_at}, one[1] = {airy_at};
    const double T[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0}; // vertical member
    struct Case {
        double x, y, z, t;
    };
    for (const Case c : {Case{50, 0, -20, 2.3}, Case{25, 10, -5, 0.0}, Case{75, -10, -40, 6.1},
                         Case{150, 0, -20, 2.3}}) { // the last one outside the box
        int e = 0;
        const double p[4] = {c.x, c.y, 0.0, 9.81};
        const double eta1 = SEAL01(c.t, airy.data(), p, Listing::LPU, e);
        if (c.x <= 100) {
            EXPECT_NEAR(SEALEV(c.t, walopr.data(), p, Listing::LPU, e), eta1, 1e-7) << c.x;
        }
        std::vector<double> h1(60, 0.0), h9(60, 0.0);
        for (std::vector<double>* h : {&h1, &h9}) {
            (*h)[0] = 1.0, (*h)[1] = 1.0, (*h)[2] = 2.0, (*h)[5] = 1025.0, (*h)[6] = 9.81, (*h)[7] = 1.0;
        }
        const double x[3] = {c.x, c.y, c.z}, vs[6] = {}, as[3] = {}, cur[6] = {};
        double f1[3], f9[3];
        LOAD01(c.t, walopr.data(), one, 1, x, vs, as, h1.data(), T, cur, f1, Listing::LPU, e);
        LOAD09(c.t, walopr.data(), list, 2, x, vs, as, h9.data(), T, cur, f9, Listing::LPU, e);
        ASSERT_EQ(e, 0) << g.listing.text();
        const double scale = std::abs(f1[0]) + std::abs(f1[1]) + std::abs(f1[2]);
        EXPECT_GT(scale, 1.0);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(f9[k], f1[k], 1e-5 * scale) << c.x << " " << c.t << " " << k;
        EXPECT_NEAR(h9[10], h1[10], 1e-7) << c.x;
    }
}

} // namespace
} // namespace zerin::test
