// The yield-surface evaluation reaches the section model of each section type and option, and adds
// only its own normalisation, sign convention and gradient scaling to the model's results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "elements/section/dented_boxes.hpp"
#include "elements/section/dented_tubes.hpp"
#include "elements/section/external_pressure.hpp"
#include "elements/section/grouted_sections.hpp"
#include "elements/section/i_box_sections.hpp"
#include "elements/section/joint_sections.hpp"
#include "elements/section/tube_yield.hpp"
#include "elements/section/yield_surface.hpp"
#include "support/listing.hpp"

namespace zerin {
namespace {

constexpr double kEl01plDispatchFy = 355.0;
constexpr double kSentinel = 1.0e9;

// Tube of outer diameter DO and wall T with the constants of the section record (shear factors 1)
// and the dent parameter H and coefficient J of the section constants.
void tube_el01pl_dispatch(double* s, double DO, double T) {
    const double di = DO - 2.0 * T, pi = 3.141592653589793;
    s[0] = pi / 4.0 * (DO * DO - di * di);
    s[1] = pi / 32.0 * (DO * DO * DO * DO - di * di * di * di);
    s[2] = s[3] = s[1] / 2.0;
    s[4] = s[5] = (DO * DO * DO - di * di * di) / 6.0;
    s[6] = s[7] = 2.0 * T * s[2] / (s[4] / 2.0);
    s[8] = (DO - T) * s[0] / 2.0;
    s[9] = DO - T;
    s[10] = T;
    const double r = s[9] / T;
    const double H = 5.093e-5 * r * r + 0.00254 * r - 3.465e-7 * r * r * r - 0.03847;
    s[11] = s[12] = std::max(H, 0.0);
    s[13] = s[14] = 8.024 * H - 29.24 * H * H + 34.12 * H * H * H - 0.8525;
    s[15] = 109000.0 / std::pow(r, 3.65) + 0.18;
    s[16] = 43000.0 / std::pow(r, 3.51) + 0.15;
}

// Thin-walled I-section: flanges AF1 and AF2, web 0.0072, flange distance 0.62.
void i_section(double* s, double AF1, double AF2, double option) {
    const double aw = 0.0072, h = 0.62;
    s[0] = AF1 + AF2 + aw;
    s[4] = 0.0048;
    s[5] = 0.0009;
    s[6] = AF1 + AF2;
    s[7] = aw;
    s[8] = 0.0001;
    s[10] = h;
    s[11] = aw;
    s[12] = AF2;
    s[13] = h / 2.0;
    s[14] = option;
    s[15] = 1.2;
    s[16] = 0.9;
}

void box(double* s) {
    const double b = 0.4, h = 0.6, tw = 0.012, tf = 0.016;
    s[0] = 2.0 * (b * tf + h * tw);
    s[4] = b * tf * h + h * h * tw / 2.0;
    s[5] = h * tw * b + b * b * tf / 2.0;
    s[6] = 2.0 * b * tf;
    s[7] = 2.0 * h * tw;
    s[8] = 2.0 * b * h * std::min(tw, tf);
    s[9] = b;
    s[10] = h;
    s[11] = tw;
    s[12] = tf;
}

// Everything one position hands to EL01PL, with the dent and box state it updates.
struct Rig {
    double sec[20] = {};
    double elp[80] = {};
    double rsc[12] = {};
    double box[9] = {};
    double upl[6] = {0.01, 0.0, 0.0, 0.0, 0.04, -0.03};
    double C[6] = {-40.0, 3.0, -2.0, 1.5, 6.0, -4.0};
    double S = 0.8;
    double ang = 0.3, val = 0.0, dep = 0.0, h = 0.0, his = 0.0, dloc = -5.0, rimp = 0.0;
    double pimp = 0.0, dpimp = 0.0, wimp = 0.5;
    int type = 1, dentsw = 0, ndbox = 0, imppos = 0, dm1 = 0, dm2 = 0;

    Rig() {
        elp[1] = 2.0e4; // Euler loads
        elp[2] = 1.5e4;
        elp[3] = 210000.0;
        elp[5] = kEl01plDispatchFy;
        elp[16] = 20; // option block at word 20, no options
    }
    int call(const double* FS, int mode, int endfl, int end, double& F, double* g, int lpu = 0) {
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
                                  .IDMOD1 = dm1,
                                  .IDMOD2 = dm2};
        const SurfaceImpact imp{.IPOS = imppos, .P = pimp, .DP = dpimp, .W = wimp};
        EL01PL(FS, elp, sec, rsc, C, S, type, mode, pos, ndbox, dentsw, imp, dloc, F, g, rimp, lpu, ierr);
        return ierr;
    }
};

// Sign of each normalised component at end 1 and at end 2 (midspan uses 2).
double sign(int end, int i) {
    if (end == 1) return (i == 0 || i == 3) ? -1.0 : 1.0;
    return (i == 0 || i == 3) ? 1.0 : -1.0;
}

using Setup = std::function<void(Rig&, int endfl, int end)>;
using Direct =
    std::function<void(Rig&, const double* fn, int mode, int endfl, int end, double& F, double* g)>;

// The dent models see the history value in the convention of the section models.
template <class Call> void with_model_h(Rig& r, int end, Call call) {
    double h = end == 1 ? -r.h : r.h;
    call(h);
    r.h = end == 1 ? -h : h;
}

struct Case {
    const char* model;
    Setup setup;
    Direct direct;
};

std::vector<Case> cases() {
    std::vector<Case> c;
    const auto pressure = [](Rig& r) { // external pressure on the element: the reduced copy differs
        r.elp[14] = 0.3;
        r.elp[15] = 0.5;
    };
    c.push_back({"YLDPOL",
                 [](Rig& r, int, int) {
                     r.type = 2;
                     i_section(r.sec, 0.006, 0.006, 0.0);
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     YLDPOL(0, mode, fn, r.sec, r.elp, F, g);
                 }});
    c.push_back({"YLDSC2",
                 [](Rig& r, int, int) {
                     r.type = 2;
                     i_section(r.sec, 0.004, 0.007, -1.0);
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     YLDSC2(0, mode, fn, r.sec, r.elp, F, g);
                 }});
    c.push_back({"TPLSEC",
                 [](Rig& r, int, int) {
                     r.type = 2;
                     i_section(r.sec, 0.006, 0.006, 0.0);
                     r.elp[19] = 1;                            // option M: own I-section record
                     i_section(r.elp + 21, 0.004, 0.007, 0.0); // from word k+2
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     YLDSC2(0, mode, fn, r.elp + 21, r.elp, F, g);
                 }});
    c.push_back({"SecGrout",
                 [](Rig& r, int, int) {
                     tube_el01pl_dispatch(r.sec, 0.8, 0.025);
                     r.elp[21] = 1; // grout flag; the block from word k+3
                     double* gb = r.elp + 22;
                     const double in[9] = {30, 30000, 50, 0, 1.5, 0.9, 0.5, 0.9, 1.0};
                     std::copy(in, in + 9, gb);
                     double F, g[6];
                     int ierr = 0;
                     SecGrout(0, nullptr, r.sec, r.elp, F, g, gb, 1, 0, ierr);
                     ASSERT_EQ(ierr, 0);
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     int ierr = 0;
                     SecGrout(mode, fn, r.sec, r.elp, F, g, r.elp + 22, 2, 0, ierr);
                 }});
    c.push_back({"YLDEXP",
                 [](Rig& r, int, int) {
                     r.type = 3;
                     box(r.sec);
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     YLDEXP(0, mode, fn, r.sec, r.elp, F, g);
                 }});
    c.push_back({"YLDDNT",
                 [](Rig& r, int, int) {
                     r.type = 3;
                     r.dentsw = 1;
                     box(r.sec);
                     const double d[9] = {1,     0.0, 0.05, 0, 0.9 * r.sec[0], -0.01, 0.8 * r.sec[4],
                                          -0.01, 0.01};
                     std::copy(d, d + 9, r.box); // capacities as left by an earlier evaluation
                 },
                 [](Rig& r, const double* fn, int mode, int endfl, int end, double& F, double* g) {
                     YLDDNT(0, mode, fn, r.sec, r.elp, r.box, end, endfl, F, g);
                 }});
    c.push_back({"RSDENT",
                 [](Rig& r, int, int) {
                     r.type = 3;
                     r.dentsw = 1;
                     r.ndbox = 1;
                     box(r.sec);
                     const double br[12] = {r.sec[4], -0.01,    0.02,  r.sec[5], -0.01,
                                            0.02,     r.sec[0], -0.05, 0.02};
                     std::copy(br, br + 12, r.rsc);
                     r.box[0] = -2;
                     r.box[1] = 0.01;
                     r.box[2] = 0.06;
                 },
                 [](Rig& r, const double* fn, int mode, int endfl, int end, double& F, double* g) {
                     int ierr = 0;
                     RSDENT(0, r.sec, r.elp, r.rsc, fn, 1, r.box, ierr);
                     YLDDNT(0, mode, fn, r.sec, r.elp, r.box, end, endfl, F, g);
                 }});
    c.push_back({"JNTSEC API",
                 [](Rig& r, int, int) {
                     r.type = 4;
                     tube_el01pl_dispatch(r.sec, 0.6, 0.02);
                     r.sec[14] = -1;
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     JNTSEC(0, mode, fn, r.sec, r.elp, F, g);
                 }});
    c.push_back({"JNTSEC USR",
                 [](Rig& r, int, int) {
                     r.type = 4;
                     tube_el01pl_dispatch(r.sec, 0.6, 0.02);
                     const double w[6] = {-3, 1.2, 1.0, 2.0, 2.0, 0.8};
                     std::copy(w, w + 6, r.sec + 14);
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     JNTSEC(0, mode, fn, r.sec, r.elp, F, g);
                 }});
    c.push_back({"YLDTUB joint",
                 [pressure](Rig& r, int, int) {
                     r.type = 4;
                     tube_el01pl_dispatch(r.sec, 0.6, 0.02);
                     r.sec[14] = 0, pressure(r);
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     YLDTUB(0, mode, fn, r.sec, r.elp, F, g); // the unreduced record
                 }});
    c.push_back({"YLDSC5",
                 [](Rig& r, int, int) {
                     r.type = 5;
                     const double l[12] = {0.004, 0, 0, 0, 1.2e-4, 0.6e-4, 0.002, 0.002, 1e-5, 0, 0, 0.4};
                     std::copy(l, l + 12, r.sec);
                 },
                 [](Rig& r, const double* fn, int mode, int, int, double& F, double* g) {
                     YLDSC5(5, mode, fn, r.sec, r.elp, F, g, 0);
                 }});
    c.push_back({"YLDTUB DENT_OFF",
                 [pressure](Rig& r, int, int) {
                     tube_el01pl_dispatch(r.sec, 0.6, 0.02);
                     pressure(r);
                 },
                 [](Rig& r, const double* fn, int mode, int endfl, int end, double& F, double* g) {
                     double red[20];
                     int ierr = 0;
                     EXTPR3(endfl, end, r.sec, red, r.elp, 0, ierr);
                     YLDTUB(0, mode, fn, red, r.elp, F, g);
                 }});
    // Default dent switch: TUBCRO's dent parameter H > 0 makes every such tube a dented one. An
    // impact elsewhere on the element does not change that.
    const Direct ylddt2 = [](Rig& r, const double* fn, int mode, int endfl, int end, double& F, double* g) {
        double red[20];
        int ierr = 0, ic = 0;
        EXTPR3(endfl, end, r.sec, red, r.elp, 0, ierr);
        with_model_h(r, end, [&](double& h) {
            YLDDT2(0, end, std::min(endfl, 1), mode, fn, red, r.elp, r.dep, h, r.val, r.ang, r.dloc, F, g,
                   ic);
        });
    };
    c.push_back({"YLDDT2",
                 [pressure](Rig& r, int endfl, int) {
                     r.dentsw = 1;
                     r.imppos = endfl == 0 ? 1 : 3;
                     tube_el01pl_dispatch(r.sec, 0.6, 0.02);
                     pressure(r);
                     r.dep = 0.004;
                     r.h = -0.6 * kEl01plDispatchFy * r.sec[0];
                 },
                 ylddt2});
    c.push_back({"YLDDT2 by depth",
                 [pressure](Rig& r, int, int) {
                     r.dentsw = 1;
                     tube_el01pl_dispatch(r.sec, 0.6, 0.02);
                     pressure(r);
                     r.sec[11] = r.sec[12] = 0.0;
                     r.dep = 1.1e-6 * r.sec[9]; // the smallest depth that counts as a dent
                 },
                 ylddt2});
    c.push_back({"YLDDT1",
                 [pressure](Rig& r, int, int) {
                     r.dentsw = 1;
                     r.dm1 = 1;
                     r.dm2 = 2;
                     tube_el01pl_dispatch(r.sec, 0.6, 0.02);
                     pressure(r);
                     r.dep = 0.004;
                 },
                 [](Rig& r, const double* fn, int mode, int endfl, int end, double& F, double* g) {
                     double red[20];
                     int ierr = 0, ic = 0;
                     EXTPR3(endfl, end, r.sec, red, r.elp, 0, ierr);
                     with_model_h(r, end, [&](double& h) {
                         YLDDT1(0, end, std::min(endfl, 1), mode, fn, red, r.elp, r.dep, h, r.val, r.ang,
                                r.upl, r.his, r.dloc, F, g, ic);
                     });
                 }});
    c.push_back({"YLDIMP",
                 [pressure](Rig& r, int endfl, int end) {
                     r.dentsw = 1;
                     r.imppos = endfl == 0 ? 3 : end;
                     tube_el01pl_dispatch(r.sec, 0.6, 0.02);
                     pressure(r);
                     r.pimp = 0.4;
                     r.dpimp = 0.1;
                     r.dep = 0.002;
                 },
                 [](Rig& r, const double* fn, int mode, int endfl, int end, double& F, double* g) {
                     int ic = 0;
                     with_model_h(r, end, [&](double& h) {
                         YLDIMP(0, end, endfl, mode, fn, r.sec, r.elp, r.pimp, r.dpimp, r.wimp, r.dep, h,
                                r.val, r.ang, r.dloc, F, g, r.rimp, ic);
                     });
                 }});
    return c;
}

void expect_same_state(const Rig& a, const Rig& b, const std::string& where) {
    EXPECT_EQ(a.dep, b.dep) << where;
    EXPECT_EQ(a.val, b.val) << where;
    EXPECT_EQ(a.h, b.h) << where;
    EXPECT_EQ(a.his, b.his) << where;
    EXPECT_EQ(a.dloc, b.dloc) << where;
    EXPECT_EQ(a.rimp, b.rimp) << where;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(a.box[i], b.box[i]) << where << " box word " << i + 1;
    for (int i = 0; i < 80; ++i) EXPECT_EQ(a.elp[i], b.elp[i]) << where << " element word " << i + 1;
}

TEST(El01plDispatch, EachSectionReachesItsModelWithOnlyTheConventionsAdded) {
    // Forces of the position as fractions of the tube's capacity scale, compression at end 1.
    const double frac[6] = {0.3, 0.05, -0.04, 0.1, 0.35, -0.25};
    for (const Case& c : cases()) {
        for (const auto& [endfl, end] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{0, 2}}) {
            for (int mode : {-1, 0, 1}) {
                const std::string where = std::string(c.model) + " end flag " + std::to_string(endfl) +
                                          " end " + std::to_string(end) + " mode " + std::to_string(mode);
                Rig a;
                c.setup(a, endfl, end);
                Rig b = a;
                const double A = a.sec[0], Z = a.sec[4];
                const double scale[6] = {kEl01plDispatchFy * A,     kEl01plDispatchFy * A / 4,
                                         kEl01plDispatchFy * A / 4, kEl01plDispatchFy * Z / 2,
                                         kEl01plDispatchFy * Z,     kEl01plDispatchFy * Z};
                double FS[6], fn[6];
                for (int i = 0; i < 6; ++i) {
                    FS[i] = a.C[i] + frac[i] * scale[i];
                    fn[i] = sign(end, i) * ((FS[i] - a.C[i]) / a.S);
                }
                double Fa = kSentinel, Fb = kSentinel, ga[6], gb[6];
                std::fill(ga, ga + 6, kSentinel);
                std::fill(gb, gb + 6, kSentinel);
                ASSERT_EQ(a.call(FS, mode, endfl, end, Fa, ga), 0) << where;
                c.direct(b, fn, mode, endfl, end, Fb, gb);
                EXPECT_EQ(Fa, Fb) << where;
                if (mode >= 0) {
                    EXPECT_NE(Fa, kSentinel) << where;
                }
                for (int i = 0; i < 6; ++i) {
                    const double want = mode == 1 ? sign(end, i) * gb[i] / a.S : gb[i];
                    EXPECT_DOUBLE_EQ(ga[i], want) << where << " g" << i + 1;
                }
                expect_same_state(a, b, where);
            }
        }
    }
}

// With the default dent switch every tube whose Dm/t gives a positive dent parameter goes through
// the dented-tube model. Without a dent and without an axial force below its history the dent does
// not grow: the section is the intact tube up to the smallest depth the model keeps (1e-7 D, a
// flattened sector of half angle about 6e-4) and its single-precision constants. Torsion lowers the
// wall stress S = W fy of the dented model below the flat-part stress, so that the sector then
// costs about (1/W - 1) sin(phi)/2 of the capacity. Below a larger compression history the dent
// grows where the moment compresses the dented side, and the function can only rise.
TEST(El01plDispatch, DefaultDentSwitchOnAnUndentedTubeIsTheIntactTube) {
    struct Load {
        double n, my, mz, mx; // ratios in element axes at end 2, n positive in tension
        bool grows;           // below a compression history
    } loads[] = {{-0.5, 0.4, 0.3, 0.0, true},
                 {-0.8, 0.1, -0.1, 0.0, true},
                 {0.0, 0.7, 0.2, 0.3, true},
                 {0.3, 0.5, 0.0, 0.0, false},     // tension: the history is not used
                 {-0.2, -0.6, 0.3, -0.2, false}}; // the moment opens the dented side
    for (const Load& l : loads) {
        Rig r;
        tube_el01pl_dispatch(r.sec, 1.0, 0.02); // Dm/t = 49
        ASSERT_GT(r.sec[11], 0.0);
        std::fill(r.C, r.C + 6, 0.0);
        r.S = 1.0;
        const double Np = kEl01plDispatchFy * r.sec[0], Mp = kEl01plDispatchFy * r.sec[4],
                     Tp = kEl01plDispatchFy * r.sec[8] / std::sqrt(3.0);
        const double FS[6] = {l.n * Np, 0.0, 0.0, l.mx * Tp, -l.my * Mp, -l.mz * Mp};
        double g[6], intact, dented;
        Rig off = r;
        ASSERT_EQ(off.call(FS, 0, 1, 2, intact, g), 0);
        r.dentsw = 1;
        ASSERT_EQ(r.call(FS, 0, 1, 2, dented, g), 0);
        EXPECT_NEAR(dented, intact, l.mx == 0.0 ? 2e-6 : 5e-5) << l.n << " " << l.my;
        // The zero depth comes back at its lower bound, and is the local deformation.
        EXPECT_DOUBLE_EQ(r.dep, static_cast<double>(1e-7f) * r.sec[9]);
        EXPECT_EQ(r.dloc, r.dep);

        // A compression history above the current force (unloading).
        Rig u = off;
        u.dentsw = 1;
        u.h = -0.95 * Np;
        double grown;
        ASSERT_EQ(u.call(FS, 0, 1, 2, grown, g), 0);
        if (l.grows) {
            EXPECT_GT(u.dloc, 10.0 * u.dep) << l.n;
            EXPECT_GT(grown, intact) << l.n;
        } else {
            EXPECT_EQ(u.dloc, u.dep) << l.n;
            EXPECT_EQ(grown, dented) << l.n;
        }
        // The history stays while the compression is below it; under tension it is the force.
        EXPECT_EQ(u.h, l.n <= 0.0 ? -0.95 * Np : FS[0]) << l.n;
    }
}

// A box position whose plate has buckled (its record's code set when the hinge formed) but whose
// record holds no capacities yet, as every caller builds it from the position's dent words: the
// capacities are computed for its rotation, the same surface value as when the caller asks for them
// with a count, and finite (read as zero they divided the forces by nothing).
TEST(El01plDispatch, BuckledBoxRecordWithoutCapacitiesHasThemComputed) {
    const double br[12] = {0.0, -0.01, 0.02, 0.0, -0.01, 0.02, 0.0, -0.05, 0.02};
    const double FS[6] = {-0.2, 0.01, 0.01, 0.02, 0.15, -0.05};
    double F[2] = {}, g[2][6] = {};
    for (int asked = 0; asked < 2; ++asked) {
        Rig r;
        r.type = 3;
        r.dentsw = 1;
        r.ndbox = asked;
        box(r.sec);
        std::copy(br, br + 12, r.rsc);
        r.rsc[0] = r.sec[4];
        r.rsc[3] = r.sec[5];
        r.rsc[6] = r.sec[0];
        r.box[0] = -2;
        r.box[1] = 0.01;
        r.box[2] = 0.06;
        ASSERT_EQ(r.call(FS, 1, 1, 1, F[asked], g[asked]), 0);
        EXPECT_NE(r.box[4], 0.0) << asked; // the reduced area is in the record
    }
    EXPECT_TRUE(std::isfinite(F[0]));
    EXPECT_EQ(F[0], F[1]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g[0][i], g[1][i]) << i;
}

TEST(El01plDispatch, FailedBoxCapacitiesAreReportedAndNothingIsEvaluated) {
    Rig r;
    r.type = 3;
    r.dentsw = 1;
    r.ndbox = 1;
    box(r.sec);
    r.sec[9] = r.sec[10] = 1e-6; // plate set below the smallest mechanism
    const double br[12] = {1e-4, -0.01, 0.001, 1e-4, -0.01, 0.001, 1e-4, -0.05, 0.001};
    std::copy(br, br + 12, r.rsc);
    r.box[0] = 1;
    r.box[2] = 0.05;
    const double FS[6] = {100.0, 0, 0, 0, 20.0, 0};
    double F = kSentinel, g[6] = {};
    testing::Listing out;
    EXPECT_EQ(r.call(FS, 1, 1, 1, F, g, testing::Listing::LPU), -1);
    EXPECT_EQ(F, kSentinel);
    EXPECT_EQ(r.box[4], 0.0); // the record is not written
    const auto lines = out.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "**** RSDENT: ERROR RETURN FROM RSNCAP ");
    EXPECT_EQ(lines.back(), "**** EL01PL: ERROR RETURN FROM  RSDENT ");
}

} // namespace
} // namespace zerin
