// Component-sum and regular-wave series and the simulation front end against linear wave theory by
// hand (depth factors of one component, the variance of a simulated sea against the spectrum's m0),
// the second-order parts at the deep-water switch, the Stokes fifth-order crest and the messages of
// the refused calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "loads/sea/irregular_sea.hpp"
#include "loads/sea/stokes5.hpp"
#include "loads/sea/wave_kinematics_generator.hpp"
#include "loads/sea/wave_simulation_front.hpp"
#include "loads/sea/wave_simulation_numbers.hpp"
#include "loads/sea/wave_simulation_regular.hpp"
#include "loads/sea/wave_simulation_sum.hpp"
#include "loads/sea/wave_simulation_support.hpp"
#include "platform/edit.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/work_checks.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

// One component of depth 50 m, period 10 s, amplitude 1 m, phase 0 at the point.
struct OneComponent {
    float d = 50.0f, w = static_cast<float>(2.0 * kPi / 10.0), a = 1.0f, phx = 0.0f, c = 1.0f, s = 0.0f;
    float k = 0.0f;
    OneComponent() {
        float u = 0.0f;
        WAVNCU(w, d, k, 0, nullptr, 0, u);
    }
    // Series of SSAIRYG / SSWHCH at height z with the elevation series elev.
    F run(bool stretch, int mode, int q, int j, float z, const F& elev, int& ierr, int lto,
          float fill = 0.0f) const {
        F out(elev.size(), fill);
        float e1 = 0.0f;
        (stretch ? SSWHCH : SSAIRYG)(mode, q, j, static_cast<int>(elev.size()), 1, d, 0.5f, z, &a, out.data(),
                                     &w, &phx, &k, &c, &s, &e1, elev.data(), lto, ierr, &w);
        return out;
    }
};

double max_of(const F& x) {
    return *std::max_element(x.begin(), x.end());
}

TEST(ComponentSum, OneComponentIsLinearTheoryAtItsDepth) {
    const OneComponent o;
    const double k = bisect_wave_number(o.w, o.d);
    EXPECT_NEAR(o.k, 0.041528, 2e-6);
    EXPECT_NEAR(o.k, k, 1e-6);
    const F elev(41, 0.0f); // a calm surface: the point at -10 is always wet
    int ierr = 9;
    const F u = o.run(false, 2, 2, 1, -10.0f, elev, ierr, 17);
    EXPECT_EQ(ierr, 0);
    const F w = o.run(false, 2, 2, 3, -10.0f, elev, ierr, 17);
    const double fu = o.w * std::cosh(k * 40.0) / std::sinh(k * 50.0),
                 fw = o.w * std::sinh(k * 40.0) / std::sinh(k * 50.0);
    EXPECT_NEAR(max_of(u), 0.43661, 1e-5);
    EXPECT_NEAR(max_of(u), fu, 1e-5);
    EXPECT_NEAR(max_of(w), 0.40621, 1e-5);
    EXPECT_NEAR(max_of(w), fw, 1e-5);
    const F ax = o.run(false, 2, 3, 1, -10.0f, elev, ierr, 17);
    const F az = o.run(false, 2, 3, 3, -10.0f, elev, ierr, 17);
    for (int m = 0; m < 41;
         ++m) { // u = a w Fh sin, w = a w Fv cos, du/dt = a w^2 Fh cos, dw/dt = -a w^2 Fv sin
        const double t = 0.5 * m;
        EXPECT_NEAR(u[m], fu * std::sin(o.w * t), 2e-6);
        EXPECT_NEAR(w[m], fw * std::cos(o.w * t), 2e-6);
        EXPECT_NEAR(ax[m], fu * o.w * std::cos(o.w * t), 2e-6);
        EXPECT_NEAR(az[m], -fw * o.w * std::sin(o.w * t), 2e-6);
    }
}

TEST(ComponentSum, ModesAboveTheMeanLevelAndAtTheSurface) {
    const OneComponent o;
    const double k = o.k;
    int ierr = 0;
    // mode 1 above the mean level: IERR +1, the series untouched
    const F e(8, 2.0f);
    F out = o.run(false, 1, 2, 1, 0.5f, e, ierr, 17, 7.0f);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(out, F(8, 7.0f));
    // mode 3 above the mean level: the factors of z = 0; mode 2 extrapolates
    const F u3 = o.run(false, 3, 2, 1, 0.5f, e, ierr, 17);
    const F u0 = o.run(false, 2, 2, 1, 0.0f, e, ierr, 17);
    EXPECT_EQ(u3, u0);
    const F u2 = o.run(false, 2, 2, 1, 0.5f, e, ierr, 17);
    EXPECT_NEAR(max_of(u2) / max_of(u0), std::cosh(k * 50.5) / std::cosh(k * 50.0), 1e-5);
    // a step with the surface below the point is dry in modes 2 and 3, not in mode 1
    const F low(8, -20.0f);
    EXPECT_EQ(o.run(false, 2, 2, 1, -10.0f, low, ierr, 17), F(8, 0.0f));
    EXPECT_NE(o.run(false, 1, 2, 1, -10.0f, low, ierr, 17), F(8, 0.0f));
    // stretched modes at the surface z = eta: 4 and 5 the mean-level factor, 15 over the depth d + eta
    const float eta = 0.5f;
    const F at(41, eta);
    for (int mode : {4, 5, 15}) {
        ierr = 0;
        const F u = o.run(true, mode, 2, 1, eta, at, ierr, 17);
        const double f = mode == 15 ? std::cosh(k * (50 + eta)) / std::sinh(k * (50 + eta))
                                    : std::cosh(k * 50.0) / std::sinh(k * 50.0);
        EXPECT_EQ(ierr, 0);
        EXPECT_NEAR(max_of(u), o.w * f, 1e-5) << "mode " << mode;
    }
}

TEST(ComponentSum, IllegalModesAreRefusedWithTheirLines) {
    const OneComponent o;
    Listing lis;
    int ierr = 0;
    const F e(4, 0.0f);
    const F out = o.run(false, 14, 2, 1, -1.0f, e, ierr, Listing::LPU, 3.0f);
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(out, F(4, 3.0f));
    o.run(true, 6, 2, 1, -1.0f, e, ierr, Listing::LPU);
    EXPECT_EQ(ierr, -1);
    const std::vector<std::string> want = {
        "", " ERROR FROM SUBROUTINE SSAIRY",  " ILLEGAL IEXCOD :    14", "",
        "", " ERROR FORM SUBROUTINE SSWHCH ", " ILLEGAL IEXCOD :     6", ""};
    EXPECT_EQ(lis.lines(), want);
}

TEST(SecondOrderParts, DeepWaterSwitchIsContinuousAndHasNoSecondOrderElevation) {
    const float dep = 100.0f, a = 1.0f, eta = 0.3f;
    for (int q = 1; q <= 3; ++q)
        for (int j : {1, 3})
            for (float z : {-50.0f, -20.0f, -5.0f, 0.0f})
                for (float phi : {0.3f, 1.2f, 2.5f}) {
                    float k1 = 19.0f / dep, k2 = 19.0001f / dep, w = std::sqrt(9.81f * k1);
                    float r1a, r2a, r1b, r2b;
                    ASSERT_TRUE(RWKIN2(q, phi, z, k1, dep, a, eta, w, r1a, r2a, j));
                    ASSERT_TRUE(RWKIN2(q, phi, z, k2, dep, a, eta, w, r1b, r2b, j));
                    EXPECT_NEAR(r1a + r2a, r1b + r2b, 1e-3) << q << " " << j << " " << z << " " << phi;
                }
    float r1, r2;
    ASSERT_TRUE(RWKIN2(1, 0.4f, 0.0f, 0.5f, 100.0f, 2.0f, 0.0f, 2.2f, r1, r2, 1));
    EXPECT_EQ(r2, 0.0f);
    EXPECT_NEAR(r1, 2.0 * std::cos(0.4), 1e-6);
    // a trough at the bed has no depth factors: refused, not NaN
    r1 = r2 = 5.0f;
    EXPECT_FALSE(RWKIN2(2, 0.4f, -1.0f, 0.2f, 10.0f, 12.0f, -10.0f, 1.0f, r1, r2, 1));
    EXPECT_EQ(r1, 5.0f);
}

TEST(RegularWave, LinearSeriesAndModelOneAboveTheMeanLevel) {
    const float d = 50.0f, T = 10.0f, A = 1.0f, dt = 0.25f;
    const int np = 40;
    const double w = 2.0 * kPi / T, k = bisect_wave_number(w, d);
    const float p[3] = {0.0f, 0.0f, -10.0f};
    F out(2 * np);
    int ierr = 5;
    RWAV01(out.data(), T, A, 0.0f, 30.0f, dt, np, 2, 1, p, d, 2, ierr, 0, nullptr, 0);
    EXPECT_EQ(ierr, 0);
    const double fh = std::cosh(k * 40.0) / std::sinh(k * 50.0);
    for (int i = 0; i < np; ++i) {
        const double e = A * std::sin(w * i * dt);
        EXPECT_NEAR(out[np + i], e, 1e-6);
        EXPECT_NEAR(out[i], std::cos(kPi / 6) * w * fh * e, 1e-5);
    }
    const float up[3] = {0.0f, 0.0f, 0.5f};
    out.assign(2 * np, 3.0f);
    RWAV01(out.data(), T, A, 0.0f, 0.0f, dt, np, 2, 1, up, d, 1, ierr, 0, nullptr, 0);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(out, F(2 * np, 3.0f));
    // model 3 at z = +1: the factors of z = 0 at the wet steps, 0 at the dry ones
    const float p1[3] = {0.0f, 0.0f, 1.0f}, p0[3] = {0.0f, 0.0f, 0.0f};
    F o3(2 * np), o0(2 * np);
    RWAV01(o3.data(), T, 2.0f, 0.0f, 0.0f, dt, np, 2, 1, p1, d, 3, ierr, 0, nullptr, 0);
    RWAV01(o0.data(), T, 2.0f, 0.0f, 0.0f, dt, np, 2, 1, p0, d, 3, ierr, 0, nullptr, 0);
    for (int i = 0; i < np; ++i) EXPECT_EQ(o3[i], o3[np + i] >= 1.0f ? o0[i] : 0.0f);
}

TEST(RegularWave, StokesFifthOrderCrestIsTheWaveCrest) {
    float c[24];
    int flag = 0, ierr = 0;
    Stoke5Set(30.0f, 12.0f, 3.0f, 0.0f, flag, c, ierr);
    ASSERT_EQ(ierr, 0);
    F aux(30, 0.0f);
    std::copy(c, c + 24, aux.begin());
    aux[28] = static_cast<float>(flag);
    const int np = 241;
    F out(2 * np);
    const float p[3] = {0.0f, 0.0f, 0.0f};
    RWAV16(out.data(), 0.0f, 0.05f, np, 1, 1, p, 30.0f, aux.data(), 17);
    double crest = -1e9;
    for (int i = 0; i < np; ++i) {
        float u, w, ut, wt, s, eta, wet;
        double cd[12];
        std::memcpy(cd, c, sizeof cd);
        Stoke5Kin(0.0f, 30.0f, 0.05f * i, u, w, ut, wt, s, eta, wet, flag, cd, 1);
        crest = std::max(crest, static_cast<double>(eta));
    }
    EXPECT_NEAR(max_of(F(out.begin(), out.begin() + np)), crest, 1e-6);
    EXPECT_GT(crest, 3.0); // a fifth-order crest stands higher than the amplitude
}

// The front end's work array and its parameter block with the generator's defaults.
struct Front {
    F w = F(200000, 0.0f);
    F aux = F(1000, 0.0f);
    float parsur[3] = {0, 0, 0}, surcur[3] = {0, 0, 0};
    int iopadd[5] = {0, 0, 0, 0, 0};
    int imcfcm = 0, isurf = 0, ierr = 0;
    std::int32_t iran = 1234;
    int run(int np, float dt, int iexcod, int its, int nw, float flow, float fhigh, const float* p, float dep,
            int j, int q, int lto = 17, std::int64_t nwork = 0) {
        std::int32_t seed = iran;
        const SimulatedSea sea{.NP = np,
                               .DT = dt,
                               .IEXCOD = iexcod,
                               .ITS = its,
                               .NW = nw,
                               .FLOW = flow,
                               .FHIGH = fhigh,
                               .AUXS = aux.data(),
                               .ND = 100,
                               .EXPON = 2.0f,
                               .DEP = dep,
                               .SURCUR = surcur,
                               .NTSNO = 1,
                               .DIA = 1.0f,
                               .PARSUR = parsur,
                               .SEACOR = 1.0f,
                               .IOPADD = iopadd,
                               .ZCUT = 100.0f};
        SIMKIN(w.data(), nwork ? nwork : static_cast<std::int64_t>(w.size()), sea, p, j, q, seed, isurf,
               imcfcm, ierr, lto);
        return ierr;
    }
};

TEST(SimulationFront, FrequencyGridOfTheTimeGrid) {
    int nf = 0, nl = 0, nh = 0;
    float df = 0.0f;
    FRQGRD(1024, 0.5f, 0.03f, 0.5f, nf, df, nl, nh);
    EXPECT_EQ(nf, 512);
    EXPECT_FLOAT_EQ(df, 1.0f / 512.0f);
    EXPECT_EQ(nl, 16);
    EXPECT_EQ(nh, 257);
    FRQGRD(1024, 0.5f, 0.0f, 0.5f, nf, df, nl, nh);
    EXPECT_EQ(nl, 2);
    FRQGRD(1024, 0.5f, 0.03f, 3.0f, nf, df, nl, nh);
    EXPECT_EQ(nh, 513);
    float mx = 0, mn = 0;
    const F a = {1.0f, -2.0f, 5.0f, 0.5f};
    SMAXMN(a.data(), 4, mx, mn);
    EXPECT_EQ(mx, 5.0f);
    EXPECT_EQ(mn, -2.0f);
}

TEST(SimulationFront, OneComponentSeaIsAiryKinematics) {
    // one component at the mid frequency 0.1 Hz of the band 0.05..0.15 (NW 1): u = w Fh eta and
    // dw/dt = -w^2 Fv eta at every step, whatever amplitude and phase the spectrum drew
    Front f;
    f.aux[0] = 4.0f;
    f.aux[1] = 1.0864f * 9.0f;
    const float p[3] = {3.0f, -2.0f, -10.0f};
    const int np = 64;
    ASSERT_EQ(f.run(np, 0.5f, -2, 1, 1, 0.05f, 0.15f, p, 50.0f, 1, 1), 0);
    const F eta(f.w.begin(), f.w.begin() + np);
    EXPECT_GT(max_of(eta), 0.1);
    ASSERT_EQ(f.run(np, 0.5f, -2, 1, 1, 0.05f, 0.15f, p, 50.0f, 1, 2), 0);
    const F u(f.w.begin(), f.w.begin() + np);
    ASSERT_EQ(f.run(np, 0.5f, -2, 1, 1, 0.05f, 0.15f, p, 50.0f, 3, 3), 0);
    const F az(f.w.begin(), f.w.begin() + np);
    const double w = 2.0 * kPi * 0.1, k = bisect_wave_number(w, 50.0);
    const double fh = std::cosh(k * 40.0) / std::sinh(k * 50.0),
                 fv = std::sinh(k * 40.0) / std::sinh(k * 50.0);
    for (int i = 0; i < np; ++i) {
        EXPECT_NEAR(u[i], w * fh * eta[i], 2e-5);
        EXPECT_NEAR(az[i], -w * w * fv * eta[i], 2e-5);
    }
}

TEST(SimulationFront, SimulatedSeaHasTheVarianceOfItsSpectrum) {
    // a Pierson-Moskowitz sea of Hs 10 m: the sample variance of the elevation over the full record
    // is Hs^2/16 = 6.25 (the spectrum's m0, less the little energy outside 0.03..0.5 Hz)
    const double m0 = 10.0 * 10.0 / 16.0;
    const float p[3] = {0.0f, 0.0f, 0.0f};
    for (int model : {6, -2}) {
        Front f;
        f.aux[0] = 10.0f;
        f.aux[1] = 1.0864f * (12.0f / 1.4f);
        // the component sum's band 0.03..0.5 Hz at 0.002 Hz (NW 236) repeats after 1000 steps of 0.5 s
        const int np = model == 6 ? 1024 : 1000, nw = 236;
        ASSERT_EQ(f.run(np, 0.5f, model, 1, nw, 0.03f, 0.5f, p, 100.0f, 1, 1), 0) << model;
        double m = 0, v = 0;
        for (int i = 0; i < np; ++i) m += f.w[i];
        m /= np;
        for (int i = 0; i < np; ++i) v += (f.w[i] - m) * (f.w[i] - m);
        v /= np;
        EXPECT_NEAR(v, m0, 0.003 * m0) << model; // a whole period of every component: no sampling error
        // ISURF points at the same elevation series
        for (int i = 0; i < np; ++i) ASSERT_EQ(f.w[f.isurf - 1 + i], f.w[i]);
    }
}

TEST(SimulationFront, RefusedCallsWriteTheirLines) {
    const float p[3] = {0.0f, 0.0f, -5.0f};
    Listing lis;
    Front f;
    f.aux[0] = 10.0f;
    f.aux[1] = 10.0f;
    EXPECT_EQ(f.run(1024, 0.5f, 2, 1, 500, 0.03f, 0.5f, p, 100.0f, 1, 2, Listing::LPU, 1000), -1);
    EXPECT_EQ(f.run(1024, 0.5f, 8, 1, 500, 0.03f, 0.5f, p, 100.0f, 1, 2, Listing::LPU), -2);
    EXPECT_EQ(f.run(1024, 0.5f, -2, 0, 500, 0.5f, 0.03f, p, 100.0f, 1, 2, Listing::LPU), -2); // NH < NL
    f.aux[0] = 10.0f;
    f.aux[1] = 2.0f;
    EXPECT_EQ(f.run(64, 0.5f, 20, 6, 1, 0.0f, 0.0f, p, 100.0f, 1, 2, Listing::LPU),
              -2); // unknown regular model
    const float up[3] = {0.0f, 0.0f, 1.0f};
    EXPECT_EQ(f.run(64, 0.5f, 1, 6, 1, 0.0f, 0.0f, up, 100.0f, 1, 2, Listing::LPU),
              1); // RWAV01 model 1 above
    const std::vector<std::string> want = {" ***** ERROR MESSAGE FROM ROUTINE SIMKIN *****",
                                           "     **** PROGRAM EXCEEDS SIZE OF WORKING ARRAY ****",
                                           "",
                                           " *****ERROR MESSAGE FROM ROUTINE SIMKIN *****",
                                           "     **** WAVE MODEL NOT IMPLEMENTED ******* ",
                                           "",
                                           "",
                                           " ERROR FORM SUBROUTINE SIMSS ",
                                           "  NLOW =  257",
                                           "  NHIGH =   16",
                                           "  CHECK MODEL PARAMETER - MUST 1 OR LARGER",
                                           "",
                                           " *****  ERROR MESSAGE FROM ROUTINE SIMKIN ****",
                                           "",
                                           " Unknown wave models",
                                           ""};
    EXPECT_EQ(lis.lines(), want);
}

// -- the kinematics generator --

// WS opened as a second work array with a quiet upper-case store MSTRU of WORDS words; returns it.
std::int32_t* open_with_store(testing::WorkSpace& ws, int words, int& ierr) {
    AROPEN(ws.IW(), ws.n, nullptr, 8, 30, 1, 17, ierr);
    book_zeroed(ws.IW(), "MSTRU", words, "STRU", "IN", 17, ierr);
    std::int32_t* st = ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSTRU").data();
    STROPN(st, words, 1, 1, 17, ierr);
    return st;
}

// The generator's work array with its store, as the irregular-sea set-up opens it.
struct Generator {
    testing::WorkSpace ws{400000};
    std::int32_t* store = nullptr;
    int ierr = 0;
    Generator() { store = open_with_store(ws, 310, ierr); }
    /// The store as a view, taken afresh (a view held across a booking is stale).
    Ref1<std::int32_t> view() { return ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSTRU"); }
    int geti(const char* n) { return GTSTRU(store, n, 17, ierr); }
    double getr(const char* n) { return GTTSTR(store, n, 17, ierr); }
    void puti(const char* n, int v) { PTSTRU(store, n, v, 17, ierr); }
    void putr(const char* n, double v) { PTTSTR(store, n, v, 17, ierr); }
    // Series n (1 elevation, 2..7 kinematics) of SCRTCH.
    F series(int n, int np) {
        const float* s = ar_ref<float>(ws.IW(), ws.RW(), "SCRTCH").data();
        return F(s + n * (np + 1) + 1, s + n * (np + 1) + 1 + np);
    }
};

// A parameter file of the given lines on unit 66.
struct ParameterFile {
    std::string path;
    explicit ParameterFile(const std::vector<std::string>& lines) {
        path = "wavkin_" + std::to_string(lines.size()) + ".par";
        std::ofstream out(path);
        for (const auto& l : lines) out << l << "\n";
        out.close();
        UnitOpen spec;
        spec.file = path;
        spec.status = UnitStatus::Old;
        EXPECT_EQ(unit_open(66, spec), 0);
    }
    ~ParameterFile() {
        unit_close(66, false);
        std::filesystem::remove(path);
    }
};

TEST(KinematicsGenerator, ParameterFileNamesAndDefaults) {
    {
        Generator g;
        ParameterFile f({"' a comment", "ITS 3.7", "hs 5", "BARE", "A B", "NP 64", "pm 2.5"});
        WavKin_Input(g.view(), 66, 17, g.ierr);
        EXPECT_EQ(g.ierr, 0);
        EXPECT_EQ(g.geti("ITS"), 4);
        EXPECT_DOUBLE_EQ(g.getr("HS"), 5.0);
        EXPECT_DOUBLE_EQ(g.getr("PM"), 2.5);
        EXPECT_EQ(g.geti("NP"), 64);
        EXPECT_EQ(g.geti("IEXCOD"), 6);
        EXPECT_EQ(g.geti("BARE"), 0);
        EXPECT_EQ(g.geti("A"), 0);
    }
    Generator g;
    g.putr("HS", 7.0);
    g.putr("TP", 9.0);
    ParameterFile f({});
    WavKin_Input(g.view(), 66, 17, g.ierr);
    EXPECT_EQ(g.ierr, 0);
    EXPECT_EQ(g.geti("IEXCOD"), 6);
    EXPECT_EQ(g.geti("ITS"), 1);
    EXPECT_EQ(g.geti("NP"), 1024);
    EXPECT_EQ(g.geti("NTSNO"), 1);
    F aux(1000);
    WavKin_Mk_Auxs(aux.data(), g.view(), 17, g.ierr);
    EXPECT_EQ(g.ierr, 0);
    EXPECT_FLOAT_EQ(aux[0], 7.0f);
    EXPECT_FLOAT_EQ(aux[1], 1.0864f * 9.0f);
}

// Lines the generator cannot take as "name value" are skipped as before, but said on the listing and
// the screen with the file's line; a value past the single-precision band is refused naming the line.
TEST(KinematicsGenerator, ParameterFileLinesNotTakenAreNamed) {
    struct Case {
        const char* line; // line 2 of the file, after "ITS 6"
        const char* said; // what the warning (or refusal) says; "" none
        int ierr;         // the error counter after the read
        const char* name; // a name whose stored value is checked
        double value;     // its value after the read (its default where the line is skipped)
    };
    const Case cases[] = {
        {"WPER 10.0", "", 0, "WPER", 10.0},
        {"AMPL", "AMPL has no value: the line is skipped and AMPL keeps its default", 0, "AMPL", 0.0},
        {"AMPL xyz", "AMPL is followed by XYZ, not a number: the line is skipped", 0, "AMPL", 0.0},
        {"WPER 10.0 12.0", "WPER takes one value: 1.00000E+01 is taken, 1.20000E+01 is not read", 0, "WPER",
         10.0},
        {"WPER 10.0 12.0 14.0", "1.20000E+01 and what follows are not read", 0, "WPER", 10.0},
        {"ITS 6.5", "ITS takes a whole number: 6.50000E+00 is read as 7", 0, "ITS", 7.0},
        {"10.0 WPER", "begins with the number 1.00000E+01, not a name: the line is skipped", 0, "WPER", 0.0},
        {"GAMA 1e300", "GAMA =  1.00000E+300 is outside 0 or 1e-30 <= |x| <= 1e30", -1, "ITS", 6.0},
        {"GAMA 1e-300", "GAMA =  1.00000E-300 is outside", -1, "ITS", 6.0}, // the exponent keeps its E
        {"NP 3e9", "NP =  3.00000E+009 is outside |x| <= 1e9", -1, "ITS", 6.0},
    };
    for (const Case& c : cases) {
        Generator g;
        Listing lis, screen(6, "screen");
        ParameterFile f({"ITS 6", c.line});
        WavKin_Input(g.view(), 66, Listing::LPU, g.ierr, "regular.par");
        const std::string said = c.said;
        EXPECT_EQ(g.ierr, c.ierr) << c.line;
        if (said.empty()) {
            EXPECT_FALSE(lis.has("WARNING")) << c.line;
            EXPECT_FALSE(screen.has("WARNING")) << c.line;
        } else {
            EXPECT_TRUE(lis.has(said)) << c.line << "\n" << lis.text();
            // the place: file and line
            EXPECT_TRUE(lis.has("sea parameter file regular.par, line 2")) << c.line << "\n" << lis.text();
            // warnings reach the screen too; a refusal is shown there by the run's error report
            if (g.ierr == 0) {
                EXPECT_TRUE(screen.has(said)) << c.line << "\n" << screen.text();
            }
        }
        if (g.ierr == 0) {
            const double got = c.name[0] >= 'I' && c.name[0] <= 'N' ? g.geti(c.name) : g.getr(c.name);
            EXPECT_DOUBLE_EQ(got, c.value) << c.line;
        }
    }
}

TEST(KinematicsGenerator, RegularWaveSeriesAtAPointIsLinearTheory) {
    // a regular wave (ITS 6) of period 10 s, amplitude 1 m in 50 m of water, model 2, at x 0, z -10
    // below a surface level of 2 m: u = a w cosh(k(d+z))/sinh(kd) sin(wt), eta = a sin(wt)
    Generator g;
    WavKin_Input(g.view(), 0, 17, g.ierr);
    g.puti("ITS", 6);
    g.puti("IEXCOD", 2);
    g.putr("WPER", 10.0);
    g.putr("AMPL", 1.0);
    g.puti("NP", 64);
    g.putr("DT", 0.25);
    g.putr("DEP", 50.0);
    g.putr("SURLEV", 2.0);
    g.putr("Z_Coord", -8.0);
    ASSERT_EQ(WAVKIN(g.ws.IW(), g.ws.RW(), 0, 1), 0);
    ASSERT_EQ(WAVKIN(g.ws.IW(), g.ws.RW(), 0, 2), 0);
    ASSERT_EQ(WAVKIN(g.ws.IW(), g.ws.RW(), 0, 3), 0);
    const double w = 2.0 * kPi / 10.0, k = bisect_wave_number(w, 50.0);
    const double fh = std::cosh(k * 40.0) / std::sinh(k * 50.0),
                 fv = std::sinh(k * 40.0) / std::sinh(k * 50.0);
    const F eta = g.series(1, 64), u = g.series(2, 64), v = g.series(3, 64), wz = g.series(4, 64),
            ax = g.series(5, 64);
    for (int i = 0; i < 64; ++i) {
        const double t = 0.25 * i;
        EXPECT_NEAR(eta[i], std::sin(w * t), 2e-6);
        EXPECT_NEAR(u[i], w * fh * std::sin(w * t), 1e-5);
        EXPECT_NEAR(v[i], 0.0, 1e-6);
        EXPECT_NEAR(wz[i], w * fv * std::cos(w * t), 1e-5);
        EXPECT_NEAR(ax[i], w * w * fh * std::cos(w * t), 1e-5);
    }
}

TEST(KinematicsGenerator, SetUpRefusesUndefinedSeas) {
    for (int c = 0; c < 2; ++c) {
        Generator g;
        Listing lis;
        WavKin_Input(g.view(), 0, Listing::LPU, g.ierr);
        if (c == 0)
            g.puti("ITS", 6); // a regular wave without WPER
        else
            g.puti("IEXCOD", -14);
        g.putr("HS", 5.0);
        g.putr("TP", 8.0);
        EXPECT_EQ(WAVKIN(g.ws.IW(), g.ws.RW(), 0, 1), -1) << c;
        const auto l = lis.lines();
        EXPECT_NE(std::find(l.begin(), l.end(), "  *** ERROR IN WAVKIN   ***"), l.end()) << c;
    }
}

// -- the irregular-sea record (type 7) --

constexpr int kLto = 18;
// The unit block of the load-type messages: LTI, LTO, LWAVE1..3, elements, nodes, work space.
struct Units {
    std::int32_t w[8];
    explicit Units(int nws) : w{5, kLto, 66, 67, 68, 10, 12, nws} {}
};

// SIZE of a 7-type sizing record of STEPS steps and GRID points per side in a work space of NWS.
int sized(const Units& u, int steps, int grid, int& ierr) {
    double f[6] = {7, 10, 12, double(steps), double(u.w[7]), double(grid)};
    int size = 0;
    LOAI07(f, "SIZE", size, u.w, 17, ierr);
    return size;
}

TEST(IrregularSeaRecord, SizingRaisesTheStepsToAPowerOfTwo) {
    Listing lis, screen(kLto, "screen");
    int ierr = 0;
    int size = sized(Units(40000000), 1000, 0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(size, 1024 * (33 * 33 + 21 * 10) + 100000);
    const std::vector<std::string> want = {"",
                                           "**Warning from Loai07 *********",
                                           "  Specified  Steps not a power of 2",
                                           "  Specified  Steps:      1000",
                                           "  Calculated Power:   9.96578",
                                           "  Increased  Power:        10",
                                           "  Increased  Steps:      1024"};
    auto lines = screen.lines();
    ASSERT_GE(lines.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), want);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Required special Data space for Wave Load   7: " + ed::I(size, 8)),
              lines.end());
    // a power of two is kept without lines; a small work space takes a quarter of it
    Listing quiet(kLto, "quiet");
    EXPECT_EQ(sized(Units(400000), 1024, 5, ierr), 100000);
    for (const auto& l : quiet.lines()) EXPECT_EQ(l.find("Warning"), std::string::npos);
    int one = 1;
    Loai07_Pow2(one, kLto);
    EXPECT_EQ(one, 1);
    // no steps, or a grid of one point, cannot be simulated
    sized(Units(400000), 0, 5, ierr);
    EXPECT_EQ(ierr, -1);
    sized(Units(400000), 64, 1, ierr);
    EXPECT_EQ(ierr, -2);
}

TEST(IrregularSeaRecord, InitOpensTheRecordWorkArrayWithItsValues) {
    Listing lis, screen(kLto, "screen");
    const Units units(80000);
    int ierr = 0;
    int size = sized(units, 1000, 0, ierr);
    ASSERT_EQ(size, 20000);
    // type 7, half height 5, period 12 (TP 1.4 times WavPer), direction 30, phase 0.4, level 0,
    // depth 80, no ramp; special data N 4, 1000 steps of 0.5 s, default grid
    std::vector<double> R = {7, 5, 12, 30, 0.4, 0, 80, 0, 4, 1000, 0.5, 0};
    R.resize(9 + size / 2 + 8, 0.0);
    LOAI07(R.data(), "INIT", size, units.w, 17, ierr);
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(R[8], 10000.0);
    std::int32_t* iw = reinterpret_cast<std::int32_t*>(R.data() + 9);
    std::int32_t* st = ar_ref<std::int32_t>(iw, R.data() + 9, "MSTRU").data();
    EXPECT_EQ(GTSTRU(st, "nWKstep", 17, ierr), 1024);
    EXPECT_EQ(GTSTRU(st, "nSeaSurf", 17, ierr), 33);
    EXPECT_EQ(GTSTRU(st, "iPrompt", 17, ierr), 0);
    EXPECT_EQ(GTSTRU(st, "LWAVE2", 17, ierr), 67);
    EXPECT_NEAR(GTTSTR(st, "WavH", 17, ierr), 10.0, 1e-5);
    const double per = 12.0 / 1.4;
    EXPECT_NEAR(GTTSTR(st, "WavPer", 17, ierr), per, 1e-5);
    EXPECT_NEAR(GTTSTR(st, "aSeaSurf", 17, ierr), 1.56 * per * per, 1e-3);
    EXPECT_NEAR(GTTSTR(st, "WKSimMax", 17, ierr), 512.0, 1e-9);
    EXPECT_NEAR(GTTSTR(st, "Depth", 17, ierr), 80.0, 1e-9);
    EXPECT_EQ(ar_ref<float>(iw, R.data() + 9, "WAVDAT")(2), 1000.0f);
    EXPECT_EQ(ierr, 0);
    // another type is refused
    R[0] = 6;
    LOAI07(R.data(), "INIT", size, units.w, 17, ierr);
    EXPECT_EQ(ierr, -1);
}

// A record work array holding one time block of a 3 x 3 grid, 10 m apart from (0, 0), 8 steps of
// 0.5 s, grid point g at local step s = g + 100 s.
struct StoredGrid {
    testing::WorkSpace ws{20000};
    int ierr = 0;
    StoredGrid() {
        std::int32_t* st = open_with_store(ws, 160, ierr);
        for (auto [n, v] : {std::pair{"nWKstepL", 8},
                            {"nGridTot", 9},
                            {"LWAVE2", 67},
                            {"iWavStoS", 1},
                            {"nWavSto", 1},
                            {"nSeaSurf", 3}})
            PTSTRU(st, n, v, 17, ierr);
        for (auto [n, v] : {std::pair{"dT", 0.5}, {"dXSurf", 10.0}, {"X1Surf", 0.0}, {"Y1Surf", 0.0}})
            PTTSTR(st, n, v, 17, ierr);
        book_zeroed(ws.IW(), "MSTSTP", 2, "STRU", "IN", 17, ierr);
        book_zeroed(ws.IW(), "SEAELV", 72, "POST", "SP", 17, ierr);
        auto m = ar_ref<std::int32_t>(ws.IW(), ws.RW(), "MSTSTP");
        m(1) = 1;
        m(2) = 8;
        auto e = ar_ref<float>(ws.IW(), ws.RW(), "SEAELV");
        for (int s = 1; s <= 8; ++s)
            for (int g = 1; g <= 9; ++g) e((s - 1) * 9 + g) = static_cast<float>(g + 100 * s);
    }
    double at(double t, double x, double y) {
        const double p[2] = {x, y};
        double v = -1e9;
        Load07c(ws.IW(), ws.RW(), t, p, v, 17, ierr);
        return v;
    }
};

TEST(StoredSea, ElevationLookupInTheGridAndBetweenSteps) {
    StoredGrid g;
    ASSERT_EQ(g.ierr, 0);
    EXPECT_DOUBLE_EQ(g.at(1.0, 10.0, 0.0), 2 + 100 * 3);                // node 2 at t = 2 dT: step 3
    EXPECT_DOUBLE_EQ(g.at(0.0, 0.0, 0.0), 1 + 100);                     // grid point 1 at the first step
    EXPECT_DOUBLE_EQ(g.at(1.25, 10.0, 0.0), 2 + 100 * 3.5);             // halfway between steps 3 and 4
    EXPECT_DOUBLE_EQ(g.at(0.5, 5.0, 5.0), (1 + 2 + 4 + 5) / 4.0 + 200); // cell centre: mean of corners
    EXPECT_DOUBLE_EQ(g.at(0.5, -50.0, 10.0), 4 + 200);                  // outside: the nearest edge
    EXPECT_DOUBLE_EQ(g.at(0.5, 90.0, 90.0), 9 + 200);
    EXPECT_EQ(g.ierr, 0);
    Listing lis;
    g.at(3.0, 0.0, 0.0); // the upper step 8 is the last one stored: accepted
    EXPECT_EQ(g.ierr, 0);
    g.at(3.5, 0.0, 0.0); // beyond the table
    EXPECT_EQ(g.ierr, -1);
    g.at(-0.5, 0.0, 0.0); // before it
    EXPECT_EQ(g.ierr, -2);
}

} // namespace
} // namespace zerin::test
