#include "elements/section/yield_surface.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "elements/section/external_pressure.hpp"
#include "elements/section/tube_yield.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

using testing::Listing;

// A tube with unit capacities and an option block at word 20 without options.
struct Position {
    double sec[20] = {};
    double elp[40] = {};
    double rsc[12] = {}, C[6] = {0.5, 0.1, -0.2, 0.05, 0.3, -0.1}, box[9] = {}, upl[6] = {};
    double ang = 0, val = 0, dep = 0, h = 0.25, dloc = 3.0, his = 0, rimp = 0;
    int dentsw = 0, type = 1, imppos = 0;
    Position() {
        sec[0] = 10.0;
        sec[4] = sec[5] = 2.0;
        sec[6] = sec[7] = 5.0;
        sec[8] = 4.0;
        sec[9] = 1.0;
        sec[10] = 0.05;
        elp[5] = 1.0;
        elp[16] = 20;
    }
    int eval(const double* F, double s, int mode, int endfl, int end, double& f, double* g, int lpu = 0) {
        int ierr = 0;
        const SurfacePosition pos{.IENDFL = endfl,
                                  .IEND = end,
                                  .DNTANG = ang,
                                  .DNTVAL = val,
                                  .DNTDEP = dep,
                                  .H = h,
                                  .DNTHIS = his,
                                  .BOXREC = box,
                                  .UPLPOS = upl,
                                  .IDMOD1 = 0,
                                  .IDMOD2 = 0};
        EL01PL(F, elp, sec, rsc, C, s, type, mode, pos, 0, dentsw, SurfaceImpact{.IPOS = imppos}, dloc, f, g,
               rimp, lpu, ierr);
        return ierr;
    }
};

bool has_line(const std::vector<std::string>& lines, std::initializer_list<std::string> parts) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return std::all_of(parts.begin(), parts.end(),
                           [&](const std::string& p) { return l.find(p) != l.npos; });
    });
}

TEST(El01pl, SurfaceSizeBelowLimitIsRejected) {
    Position p;
    const double F[6] = {1, 0, 0, 0, 1, 0};
    double f = 9.0, g[6];
    Listing out;
    EXPECT_EQ(p.eval(F, 1.0e-6, 1, 1, 1, f, g, Listing::LPU), -1);
    EXPECT_EQ(f, 9.0);
    EXPECT_EQ(p.h, 0.25);
    const auto l = out.lines();
    EXPECT_TRUE(has_line(l, {"Error in material model"}));
    EXPECT_TRUE(has_line(l, {"Surface size  = 0"}));
    EXPECT_TRUE(has_line(l, {"-EL01PL-", "900"}));
    EXPECT_EQ(p.eval(F, 1.2e-6, 1, 1, 1, f, g), 0);
    EXPECT_NE(f, 9.0);
}

TEST(El01pl, SignConventionOfEachPosition) {
    // End 1 turns a positive (compressive) axial force into a negative normalised one.
    Position p;
    const double s = 2.0;
    const double F[6] = {4.0, 0.6, -0.4, 0.3, 1.4, -0.8};
    struct Case {
        int endfl, end;
        double sign[6];
    } cases[] = {
        {1, 1, {-1, 1, 1, -1, 1, 1}}, {1, 2, {1, -1, -1, 1, -1, -1}}, {0, 2, {1, -1, -1, 1, -1, -1}}};
    for (const auto& c : cases) {
        double fn[6];
        for (int i = 0; i < 6; ++i) fn[i] = c.sign[i] * (F[i] - p.C[i]) / s;
        double want, gw[6], f, g[6];
        YLDTUB(0, 0, fn, p.sec, p.elp, want, gw);
        ASSERT_EQ(p.eval(F, s, 1, c.endfl, c.end, f, g), 0);
        EXPECT_DOUBLE_EQ(f, want) << c.end;
        EXPECT_EQ(p.h, 0.25);
        // The gradient is the derivative with respect to the element-axis forces.
        for (int i = 0; i < 6; ++i) {
            double Fp[6], Fm[6], fp, fm, gg[6];
            std::copy(F, F + 6, Fp);
            std::copy(F, F + 6, Fm);
            Fp[i] += 1e-6;
            Fm[i] -= 1e-6;
            p.eval(Fp, s, 0, c.endfl, c.end, fp, gg);
            p.eval(Fm, s, 0, c.endfl, c.end, fm, gg);
            EXPECT_NEAR(g[i], (fp - fm) / 2e-6, 1e-7) << "end " << c.end << " component " << i + 1;
        }
    }
}

TEST(El01pl, ModeMinusOneLeavesValueAndGradient) {
    for (int dentsw : {0, 1}) {
        Position p;
        p.dentsw = dentsw;
        const double F[6] = {1, 0, 0, 0, 1, 0};
        double f = 9.0, g[6] = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(p.eval(F, 1.0, -1, 1, 2, f, g), 0);
        EXPECT_EQ(f, 9.0);
        EXPECT_EQ(g[4], 5.0);
        EXPECT_EQ(p.dloc, dentsw ? 0.0 : 3.0);
    }
}

TEST(El01pl, ExternalPressureReducesOnlyTheIntactSwitchOffTube) {
    Position p;
    p.sec[15] = 0.8;
    p.sec[16] = 0.5;
    p.elp[14] = p.elp[15] = 0.5;
    const double F[6] = {3.0, 0, 0, 0, 0.8, 0};
    double fn[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) fn[i] = F[i] - p.C[i];
    fn[1] = -fn[1], fn[2] = -fn[2], fn[4] = -fn[4], fn[5] = -fn[5];
    double red[20], plain, reduced, g[6];
    int ierr = 0;
    EXTPR3(1, 2, p.sec, red, p.elp, 0, ierr);
    YLDTUB(0, 0, fn, red, p.elp, reduced, g);
    YLDTUB(0, 0, fn, p.sec, p.elp, plain, g);
    ASSERT_NE(plain, reduced);
    double f;
    p.eval(F, 1.0, 0, 1, 2, f, g);
    EXPECT_EQ(f, reduced);
    p.dentsw = 1;
    p.eval(F, 1.0, 0, 1, 2, f, g);
    EXPECT_EQ(f, plain);
}

TEST(El01pl, NoOptionBlockIsAnElementWithoutOptions) {
    // Position 0: no own I-section, no pressure option, no grout; the joint section with a
    // non-negative option takes the tube function.
    Position p;
    p.elp[16] = 0;
    p.type = 4;
    const double F[6] = {1, 0, 0, 0, 1, 0};
    double f = 9.0, g[6];
    EXPECT_EQ(p.eval(F, 1.0, 1, 1, 2, f, g), 0);
    double fn[6], want, gw[6];
    for (int i = 0; i < 6; ++i) fn[i] = (i == 0 || i == 3 ? 1.0 : -1.0) * (F[i] - p.C[i]);
    YLDTUB(0, 1, fn, p.sec, p.elp, want, gw);
    EXPECT_EQ(f, want);
}

// The plain paths that a second evaluation of the same forces, centre and size may be left out for:
// the closed-form models of intact tubes, I-, box and joint sections, without an own I-section, a
// grout block or a pressure factor that is warned about. On each of them the value is the same when
// element words 8-13 change between two evaluations, and nothing else is written: no argument, no
// listing line.
TEST(El01pl, PlainPathsReadOnlyTheForcesAndChangeNothingElse) {
    const struct {
        const char* name;
        int type, dentsw;
        void (*set)(Position&);
        bool plain;
    } cases[] = {
        {"intact tube", 1, 0, [](Position&) {}, true},
        {"tube, dent models on", 1, 1, [](Position&) {}, false},
        {"I-section", 2, 0, [](Position&) {}, true},
        {"I-section, own record", 2, 0, [](Position& p) { p.elp[19] = 1; }, false},
        {"box", 3, 0, [](Position&) {}, true},
        {"box, dent models on", 3, 1, [](Position&) {}, false},
        {"joint, tube function", 4, 0, [](Position&) {}, true},
        {"joint, own function", 4, 0, [](Position& p) { p.sec[14] = -1; }, false},
        {"L-section", 5, 0, [](Position&) {}, false},
        {"grouted tube", 1, 0, [](Position& p) { p.elp[21] = 1; }, false},
        {"tube, pressure factors 0.65 and 0.75", 1, 0,
         [](Position& p) {
             p.sec[15] = 0.8, p.sec[16] = 0.5;
             p.elp[14] = p.elp[15] = 0.5;
         },
         true},
        {"tube, pressure factors warned", 1, 0,
         [](Position& p) {
             p.sec[15] = p.sec[16] = 2.0;
             p.elp[14] = p.elp[15] = 1.0;
         },
         false},
        {"option block among words 8-13", 1, 0, [](Position& p) { p.elp[16] = 13; }, false},
        {"no option block", 4, 0, [](Position& p) { p.elp[16] = 0; }, true},
    };
    const double F[6] = {3.0, 0.6, -0.4, 0.3, 1.4, -0.8};
    for (const auto& c : cases) {
        for (const int endfl : {0, 1})
            for (const int end : {1, 2}) {
                if (endfl == 0 && end == 1) continue;
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(endfl) + std::to_string(end));
                Position p;
                p.type = c.type;
                p.dentsw = c.dentsw;
                p.sec[11] = p.sec[12] = 0.5; // dent data: a dented tube takes its dent models
                p.dep = 0.1;
                c.set(p);
                ASSERT_EQ(EL01PL_plain(p.elp, p.sec, p.type, p.dentsw, endfl, end), c.plain);
                if (!c.plain) continue;
                Listing out;
                const Position before = p;
                double f1 = 0.0, f2 = 0.0, g[6];
                ASSERT_EQ(p.eval(F, 2.0, 0, endfl, end, f1, g, Listing::LPU), 0);
                for (int w = 7; w < 13; ++w) p.elp[w] = -0.3 * w;
                ASSERT_EQ(p.eval(F, 2.0, 0, endfl, end, f2, g, Listing::LPU), 0);
                EXPECT_EQ(std::bit_cast<std::uint64_t>(f1), std::bit_cast<std::uint64_t>(f2));
                for (int w = 0; w < 40; ++w) {
                    if (w < 7 || w >= 13) {
                        EXPECT_EQ(p.elp[w], before.elp[w]) << w;
                    }
                }
                for (int w = 0; w < 9; ++w) EXPECT_EQ(p.box[w], before.box[w]) << w;
                EXPECT_EQ(p.val, before.val);
                EXPECT_EQ(p.dep, before.dep);
                EXPECT_EQ(p.h, before.h);
                EXPECT_EQ(p.dloc, before.dloc);
                EXPECT_EQ(p.his, before.his);
                EXPECT_EQ(p.rimp, before.rimp);
                EXPECT_TRUE(out.lines().empty()) << out.text();
            }
    }
}

// Without an external pressure the tube models read the section record itself (the reduced copy
// would equal it); with one, the copy EXTPR3 makes.
TEST(El01pl, TubeWithoutAxialHistoryKeepsItsDent) {
    // A D/t 50 tube (outer diameter 1.0, wall 0.02, fy 355 MPa, E 210 GPa) with its start dent of
    // 1e-4 of the outer diameter, under no force at all. Its history word still holds the start
    // value: no axial force was ever met, so the dent keeps its depth. A real compression history
    // unloaded to zero grows the local deformation by H D ah + u D / 4 (the force-history model
    // with an = 0), which passes the local buckling limit of 0.015 D.
    const double Do = 1.0, t = 0.02, Dm = Do - t, x = Dm / t, fy = 3.55e8, E = 2.1e11;
    const double hp = 5.093e-5 * x * x + 0.00254 * x - 3.465e-7 * x * x * x - 0.03847;
    const double H = std::max(hp, 0.0), J = 8.024 * hp - 29.24 * hp * hp + 34.12 * hp * hp * hp - 0.8525;
    const double A = 0.7853982 * (Do * Do - (Do - 2 * t) * (Do - 2 * t));
    const double u = std::max(3.056 * fy * Dm / (E * t) + J, 0.0);
    const double F[6] = {};
    struct Case {
        double h;     // stored history word (caller's sign)
        int end;      // 1 end 1, 2 end 2
        double grown; // expected local deformation over Dm
    } cases[] = {
        {NO_AXIAL_HISTORY, 1, 1e-4 * Do / Dm},
        {NO_AXIAL_HISTORY, 2, 1e-4 * Do / Dm},
        {-1.0e4, 2, 1e-4 * Do / Dm + H * 1.0e4 / (fy * A) + u / 4.0},
    };
    for (const auto& c : cases) {
        Position p;
        std::fill(std::begin(p.C), std::end(p.C), 0.0);
        p.sec[0] = A;
        p.sec[9] = Dm;
        p.sec[10] = t;
        p.sec[11] = p.sec[12] = H;
        p.sec[13] = p.sec[14] = J;
        p.elp[3] = E;
        p.elp[5] = fy;
        p.dentsw = 1;
        p.dep = 1e-4 * Do;
        p.h = c.h;
        double f = 0.0, g[6] = {};
        ASSERT_EQ(p.eval(F, 1.0, -1, 1, c.end, f, g), 0);
        EXPECT_NEAR(p.dloc / Dm, c.grown, 1e-6 * c.grown) << "history " << c.h << " end " << c.end;
        if (c.h == NO_AXIAL_HISTORY) {
            EXPECT_EQ(p.h, 0.0); // the history now holds the force met: none
        }
        EXPECT_EQ(p.dloc / Dm > 0.015, c.h != NO_AXIAL_HISTORY);
    }
}

TEST(Extpr3, PressureSectionIsTheRecordOrTheReducedCopy) {
    Position p;
    double red[20], want[20];
    int ierr = 0;
    EXPECT_EQ(pressure_section(1, 1, p.sec, red, p.elp, 0), p.sec);
    p.elp[14] = p.elp[15] = 0.5;
    p.sec[15] = 0.8;
    ASSERT_EQ(pressure_section(1, 2, p.sec, red, p.elp, 0), red);
    EXTPR3(1, 2, p.sec, want, p.elp, 0, ierr);
    for (int w = 0; w < 20; ++w) EXPECT_EQ(red[w], want[w]) << w;
    EXPECT_NE(red[0], p.sec[0]);
}

} // namespace
} // namespace zerin
