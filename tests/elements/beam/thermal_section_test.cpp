#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "elements/beam/beam_stiffness.hpp"
#include "elements/beam/section_temperature.hpp"
#include "elements/beam/thermal_pressure.hpp"
#include "model/temperature_curves.hpp"

namespace zerin {
namespace {

constexpr int kThermalSectionLpu = 42;

// Straight element, L = 5, E = 2e11, A = 0.01, Iy = 2e-4, Iz = 1e-4, alpha = 1.2e-5.
struct Thermal {
    double L = 5.0, E = 2.0e11, A = 0.01, Iy = 2e-4, Iz = 1e-4, alpha = 1.2e-5;
    double KB[144];
    double del[12] = {}, rindef[12] = {}, dql[12] = {};
    // BEAMKL gets zero end forces, so KB is the elastic stiffness without any axial-force effect.
    Thermal() {
        double elp[7] = {L, 1e9, 1e9, E};
        double sec[11] = {A, 1e-4, Iy, Iz};
        double mat[5] = {0, 0.3};
        const double F[12] = {}, DL[6] = {};
        double r[12];
        BEAMKL(1, 1, elp, sec, mat, F, DL, KB, r);
    }
    void run(const double* T, const double* T0, double dee) {
        TMPLOD(L, E * A / L, 0.0, E * Iy, E * Iz, alpha, dee, T, T0, del, KB, dql, rindef);
    }
};

TEST(ThermalLoads, DirectTermsOfUniformAndGradientTemperature) {
    const double T0[3] = {};
    struct Case {
        double T[3];
        double want[12];
    };
    Thermal s;
    // With these properties n = 2e9 * 1.2e-5 * 30 = 720000, my = 3840 and mz = 1440. The two
    // bending cases expect opposite signs at the same end.
    const double n = s.E * s.A * s.alpha * 30.0; // EA alpha T
    const double my = s.alpha * 8.0 * s.E * s.Iy, mz = s.alpha * 6.0 * s.E * s.Iz;
    const Case cases[] = {
        {{30, 0, 0}, {-n, 0, 0, 0, 0, 0, n, 0, 0, 0, 0, 0}},
        {{0, 0, 8}, {0, 0, 0, 0, -my, 0, 0, 0, 0, 0, my, 0}},
        {{0, 6, 0}, {0, 0, 0, 0, 0, mz, 0, 0, 0, 0, 0, -mz}},
    };
    // A fresh fixture per case starts dql at zero, so no case sees the forces of the one before.
    for (const Case& c : cases) {
        Thermal t;
        t.run(c.T, T0, 0.0);
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(t.dql[k], c.want[k], 1e-9 * n) << k + 1;
    }
}

// A modulus change acts only on the displacements beyond the free thermal elongation.
TEST(ThermalLoads, ModulusChangeActsOnRestrainedPartOnly) {
    // T equals T0, yet the full n is expected below: the thermal force follows T itself, not the
    // difference T - T0.
    const double T[3] = {30, 0, 0}, T0[3] = {30, 0, 0};
    Thermal free, held;
    // The free elongation is 5 * 1.2e-5 * 30 = 1.8e-3. With it in place the 20 % modulus drop adds
    // nothing, while the held element ends at 0.8 * 720000 = 576000.
    free.del[6] = free.L * free.alpha * 30.0; // end 2 moved by the free elongation
    free.run(T, T0, -0.2);
    held.run(T, T0, -0.2);
    const double n = held.E * held.A * held.alpha * 30.0;
    EXPECT_NEAR(free.dql[0], -n, 1e-9 * n);
    EXPECT_NEAR(free.dql[6], n, 1e-9 * n);
    // Held ends: the thermal force is that of the reduced modulus, (E + dE) A alpha T.
    EXPECT_NEAR(held.dql[0], -0.8 * n, 1e-9 * n);
    EXPECT_NEAR(held.dql[6], 0.8 * n, 1e-9 * n);
}

// Tube D = 0.5 (mean 0.48), t = 0.02, p = 2e6, nu = 0.3: Poisson force A nu sigma_hoop; option 2
// takes off the end-cap force p (pi/4)(D - t)^2.
TEST(PressureLoads, PoissonForceAndEndCap) {
    const double A = 0.0301593, Dm = 0.48, t = 0.02, p = 2.0e6, nu = 0.3;
    const double sec[11] = {A, 0, 0, 0, 0, 0, 0, 0, 0, Dm, t};
    const double mat[5] = {0, nu};
    // Dm - t = 0.46 is the inner diameter, so the hoop stress is 2e6 * 0.46 / 0.04 = 2.3e7 and the
    // Poisson force about 208099. The cap force of about 332380 exceeds it, which turns the sign
    // for options 2 and 12.
    const double poisson = A * nu * p * (Dm - t) / (2 * t);
    const double cap = p * std::numbers::pi / 4 * (Dm - t) * (Dm - t);
    const struct {
        int opt;
        double e;
    } cases[] = {{1, poisson}, {2, poisson - cap}, {12, poisson - cap}};
    for (const auto& c : cases) {
        double dql[12] = {};
        PRSAXL(1, p, mat, sec, dql, c.opt);
        EXPECT_NEAR(dql[0], c.e, 1e-6) << c.opt;
        EXPECT_NEAR(dql[6], -c.e, 1e-6) << c.opt;
    }
    EXPECT_NEAR(cap, 2.0e6 * 0.16619025, 1.0); // hand value (pi/4) 0.46^2 = 0.16619025
}

// I section 400 x 10 web, flanges 200 x 16.
struct ISection {
    double dim[20] = {0.4, 0.01, 0.2, 0.016, 0.2, 0.016};
    int matdep[4] = {};
    double tmpdep[4] = {};
    double prop[20] = {};
    int run(const double* T) {
        // Preset to a nonzero value, so a zero result shows that ISECTT set it.
        int ierr = 9;
        ISECTT(1, 4, 4, matdep, tmpdep, 2, T, dim, prop, kThermalSectionLpu, ierr);
        return ierr;
    }
    // rt and rb are the flange factors relative to the web, which keeps its full area; with both
    // at 1 the area is 0.00368 + 0.0064 = 0.01008.
    double area(double rt, double rb) const {
        return (0.4 - 0.032) * 0.01 + 0.2 * rt * 0.016 + 0.2 * rb * 0.016;
    }
};

TEST(SectionTemperature, UniformTemperatureKeepsTheSection) {
    ISection s;
    const double T[3] = {500, 0, 0};
    ASSERT_EQ(s.run(T), 0);
    EXPECT_NEAR(s.prop[0], s.area(1, 1), 1e-12);
}

TEST(SectionTemperature, HeightGradientReducesTheHotFlangeOnly) {
    ISection s;
    const double T[3] = {400, 0, 1000}; // top flange centre at +0.192: 592 degrees, bottom 208
    ASSERT_EQ(s.run(T), 0);
    int e = 0;
    const double a = (0.4 - 0.016) / 2;
    const double fw = TMPRED("PLAST", 400, 1, 4, 4, s.matdep, s.tmpdep, kThermalSectionLpu, e);
    const double ft = TMPRED("PLAST", 400 + a * 1000, 1, 4, 4, s.matdep, s.tmpdep, kThermalSectionLpu, e);
    const double fb = TMPRED("PLAST", 400 - a * 1000, 1, 4, 4, s.matdep, s.tmpdep, kThermalSectionLpu, e);
    // Guards the check below: without a real drop at 592 degrees, the unreduced area would pass
    // too.
    ASSERT_LT(ft, fw);
    EXPECT_NEAR(s.prop[0], s.area(ft / fw, fb / fw), 1e-12);
}

TEST(SectionTemperature, PointsAndTemperatures) {
    ISection s;
    double pts[14], tp[7];
    int npt = 0, ierr = 9;
    ISECPT(s.dim, pts, 1, npt, kThermalSectionLpu, ierr);
    EXPECT_EQ(npt, 0); // tube: no points
    ISECPT(s.dim, pts, 2, npt, kThermalSectionLpu, ierr);
    ASSERT_EQ(npt, 7);
    const double T[3] = {100, 10, 20};
    ISECTF(T, pts, tp, npt);
    // Three points on the lower flange, the centre, then three on the upper one. The tips lie at
    // 0.1 to either side, giving 10 * 0.1 = 1 degree; the flange centres at 0.192 give 20 * 0.192
    // = 3.84.
    const double want[7] = {100 - 1 - 20 * 0.192, 100 - 20 * 0.192, 100 + 1 - 20 * 0.192, 100,
                            100 - 1 + 20 * 0.192, 100 + 20 * 0.192, 100 + 1 + 20 * 0.192};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(tp[i], want[i], 1e-12) << i + 1;
}

} // namespace
} // namespace zerin
