// The stored irregular sea (load type 7) of a one-pile model: the generation writes the temporary and
// the permanent file, the time blocks are read back, and the stored elevation and kinematics of a
// regular wave (spectrum type 6, linear model) agree with linear wave theory by hand at the pile and
// at the grid centre, in one time block and split into several; the set-up's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "loads/hydro/irregular_point_loads.hpp"
#include "loads/sea/answer_unit.hpp"
#include "loads/sea/irregular_sea.hpp"
#include "loads/sea/irregular_sea_store.hpp"
#include "loads/sea/wave_simulation_support.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

namespace zerin::test {
namespace {

using testing::Listing;

constexpr double kDepth = 50.0, kPeriod = 10.0, kDt = 0.25;
constexpr int kSteps = 64, kGrid = 5;

// A vertical pile from z -35 to -5 at the origin (3 stored points: -35, -20, -5) in 50 m of water, and
// a type-7 record of 64 steps of 0.25 s, a 5 x 5 grid 40 m wide that asks for its parameter file.
struct PileSea {
    testing::WorkSpace main{1500000}; // the generator takes a million words
    std::vector<double> R;
    std::vector<std::int32_t> mpirrw{0, 0}, mnpc{1, 2}, mpmnpc{1, 3}, melecc{0, 0}, meltyp{15};
    std::vector<double> tcoord{0, 0, -35, 0, 0, -5}, twlhyd = std::vector<double>(30, 0.0);
    std::vector<std::int32_t> prefix;
    std::string name;
    int ierr = 0;

    int steps;
    // HEAD: type, half height, period, direction, phase; PROMPT: ask for the parameter file
    PileSea(int nws, const std::string& tag, double endtime = 10.0, int nstep = kSteps,
            std::vector<double> head = {7, 1, 14, 0, 0.3}, int prompt = 1)
        : name("irrsea_" + tag), steps(nstep) {
        int pos = 0;
        testing::open_main_work_array(main, 0, ierr);
        ARBOOK(main.IW(), "MSTRU", pos, 1810, "CTRL", "IN", 0, ierr);
        std::int32_t* mstru = ar_ref<std::int32_t>(main.IW(), main.RW(), "MSTRU").data();
        STROPN(mstru, 1810, 1, 1, 0, ierr);
        PTTSTR(mstru, "EndTime", endtime, 0, ierr);
        for (char c : name) prefix.push_back(c);
        prefix.resize(72, ' ');
        twlhyd[0] = 1.0; // diameter
        twlhyd[6] = 3;   // integration points
        const std::int32_t units[8] = {5, 18, 66, 67, 68, 1, 2, nws};
        double f[6] = {7, 1, 2, double(steps), double(nws), kGrid};
        int size = 0;
        LOAI07(f, "SIZE", size, units, 17, ierr);
        // half height 1, period 14 (TP 10), direction 0, phase 0.3, level 0, depth 50, no ramp;
        // special values: 6, steps, time step, grid, prompt, grid side
        R = head;
        for (double v : {0.0, kDepth, 0.0, 6.0, double(steps), kDt, double(kGrid), double(prompt), 40.0})
            R.push_back(v);
        R.resize(9 + size / 2 + 16, 0.0);
        LOAI07(R.data(), "INIT", size, units, 17, ierr);
    }
    std::int32_t* W() { return reinterpret_cast<std::int32_t*>(R.data() + 9); }
    double* WR() { return R.data() + 9; }
    std::int32_t* store() { return ar_ref<std::int32_t>(W(), WR(), "MSTRU").data(); }
    int geti(const char* n) { return GTSTRU(store(), n, 17, ierr); }
    // The generation with the answer ANSWER at the prompt and the parameter file PARAMS.
    void generate(const std::string& answer, const std::string& params) {
        AnswerUnit keys(5, name + ".par", params, name + ".ans", answer);
        LoaI07_00(main.IW(), main.RW(), prefix.data(), 72, W(), WR(), 1, mpirrw.data(), twlhyd.data(), 30,
                  tcoord.data(), nullptr, mnpc.data(), mpmnpc.data(), melecc.data(), meltyp.data(), 2, 17,
                  ierr);
        int e = 0;
        if (ar_info(main.IW(), "MSCRA").pos > 0) ARFREE(main.IW(), "MSCRA", "CLEAN", 17, e);
    }
    ~PileSea() {
        for (const char* ext : {".irrwav1", ".irrwav2"}) {
            for (int u : {66, 67, 98, 99})
                if (unit_inquire(u).file.find(name + ext) != std::string::npos) {
                    int e = 0;
                    RAFCLS(u, e);
                    unit_close(u);
                }
            std::filesystem::remove(name + ext);
        }
    }
};

constexpr int kX1Words = 4 * 40000;
const std::string kRegular = "ITS 6\nIEXCOD 2\nWPER 10\nAMPL 1\n";

// Linear theory of the 10 s, 1 m wave in 50 m at depth z and time t: elevation, u, w, du/dt.
struct Linear {
    double w = 2.0 * kPi / kPeriod, k = bisect_wave_number(w, kDepth);
    double eta(double t) const { return std::sin(w * t); }
    double u(double z, double t) const {
        return w * std::cosh(k * (kDepth + z)) / std::sinh(k * kDepth) * std::sin(w * t);
    }
    double wz(double z, double t) const {
        return w * std::sinh(k * (kDepth + z)) / std::sinh(k * kDepth) * std::cos(w * t);
    }
    double ax(double z, double t) const {
        return w * w * std::cosh(k * (kDepth + z)) / std::sinh(k * kDepth) * std::cos(w * t);
    }
};

std::string head_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string s(6, ' ');
    in.read(s.data(), 6);
    return s;
}

// The stored sea read back at the pile and at the grid centre over the table, against linear theory.
void expect_linear_sea(PileSea& s) {
    const Linear lin;
    const double zs[3] = {-35.0, -20.0, -5.0};
    for (double t = 0.0; t <= (s.steps - 2) * kDt;
         t += s.steps > 64 ? 4.125 : 0.375) { // on the steps and between them
        double e = 0.0;
        const double p[2] = {0.0, 0.0};
        Load07c(s.W(), s.WR(), t, p, e, 17, s.ierr);
        // between two steps the table is linear: allow the chord error of the sine
        const double chord = std::fmod(t, kDt) > 0.0 ? 0.5 * lin.w * lin.w * kDt * kDt / 4.0 : 0.0;
        EXPECT_NEAR(e, lin.eta(t), 1e-5 + chord) << t;
        for (int kp = 1; kp <= 3; ++kp) {
            double v[3], a[3];
            LOAD07A(s.W(), s.WR(), kp, t, v, a, 17, s.ierr);
            EXPECT_NEAR(v[0], lin.u(zs[kp - 1], t), 2e-5 + chord) << t << " " << kp;
            EXPECT_NEAR(v[1], 0.0, 1e-6);
            EXPECT_NEAR(v[2], lin.wz(zs[kp - 1], t), 2e-5 + chord) << t << " " << kp;
            EXPECT_NEAR(a[0], lin.ax(zs[kp - 1], t), 2e-5 + lin.w * chord) << t << " " << kp;
        }
    }
    EXPECT_EQ(s.ierr, 0);
}

TEST(StoredSeaFiles, OneBlockWrittenAndReadBackIsLinearTheory) {
    Listing lis, screen(18, "screen");
    PileSea s(40000000, "one");
    ASSERT_EQ(s.ierr, 0);
    s.generate("  " + s.name + ".par  \n", kRegular);
    ASSERT_EQ(s.ierr, 0);
    EXPECT_EQ(s.mpirrw, (std::vector<std::int32_t>{1, 4}));
    const Ref1<float> coo = ar_ref<float>(s.W(), s.WR(), "COOIRR");
    EXPECT_FLOAT_EQ(coo(3), -35.0f);
    EXPECT_FLOAT_EQ(coo(6), -20.0f);
    EXPECT_FLOAT_EQ(coo(9), -5.0f);
    EXPECT_EQ(s.geti("NipTot"), 3);
    EXPECT_EQ(s.geti("nWavSto"), 1);
    EXPECT_EQ(s.geti("MxWavSto"), 3);
    EXPECT_EQ(s.geti("nWKstepL"), kSteps);
    EXPECT_EQ(s.geti("nGridTot"), 25);
    EXPECT_NEAR(GTTSTR(s.store(), "X1Surf", 17, s.ierr), -20.0, 1e-9);
    EXPECT_NEAR(GTTSTR(s.store(), "dXSurf", 17, s.ierr), 10.0, 1e-9);
    EXPECT_EQ(head_of(s.name + ".irrwav1"), "RADIRA");
    EXPECT_EQ(head_of(s.name + ".irrwav2"), "RADIRA");
    const auto l = screen.lines();
    EXPECT_NE(std::find(l.begin(), l.end(), "Creating Wave Kinematics completed "), l.end());
    expect_linear_sea(s);
    // a time whose upper step lies beyond the table is not extrapolated
    double v[3], a[3];
    LOAD07A(s.W(), s.WR(), 1, (kSteps - 1) * kDt, v, a, 17, s.ierr);
    EXPECT_EQ(s.ierr, -1);
    EXPECT_EQ(lis.text().find("*** ERROR IN LOAD07A ***") != std::string::npos, true);
}

TEST(StoredSeaFiles, MemberLoadAtAStoredPoint) {
    // the upper stored point (z -5) of the pile at t 2.5 s (u at its largest, no acceleration): the
    // drag 0.5 rho Cd D u^2 along x, whatever the point's coordinates say
    Listing lis, screen(18, "screen");
    PileSea s(40000000, "member");
    s.generate(s.name + ".par\n", kRegular);
    ASSERT_EQ(s.ierr, 0);
    const Linear lin;
    const double u = lin.u(-5.0, 2.5), drag = 0.5 * 1025.0 * u * u;
    // a vertical member: local x along global z (local = T global, stored by columns)
    const double T[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0}, zero[6] = {0, 0, 0, 0, 0, 0};
    struct Case {
        double z, level_switch, fx, dry, eta;
    } cases[] = {
        {-5.0, 0.0, drag, 0.0, 0.0}, // still-water level: no surface lookup
        {-5.0, 1.0, drag, 0.0, 1.0}, // the stored surface at the pile: the crest, eta = a
        {1.0, 0.0, drag, 0.0, 0.0},  // above still water, loaded in full without a dry test
        {3.0, 1.0, 0.0, 1.0, 1.0},   // above the crest: dry
        {-50.0, 0.0, drag, 0.0, 0.0}, // on the sea bed: in the water
        {-50.5, 1.0, 0.0, 0.0, 0.0},  // below the sea bed: nothing
    };
    for (const Case& c : cases) {
        std::vector<double> h(60, 0.0);
        h[0] = 1.0, h[1] = 1.0, h[2] = 2.0, h[5] = 1025.0, h[6] = 9.81, h[9] = c.level_switch;
        const double x[3] = {0.0, 0.0, c.z};
        double f[3] = {-1, -1, -1};
        LOAD07(2.5, s.R.data(), 1, 3, x, zero, zero, h.data(), T, zero, f, s.mpirrw.data(), 17, s.ierr);
        EXPECT_EQ(s.ierr, 0) << c.z;
        EXPECT_NEAR(f[0], c.fx, 1e-3 * drag) << c.z;
        EXPECT_NEAR(f[1], 0.0, 1e-9) << c.z;
        EXPECT_NEAR(f[2], 0.0, 1e-9) << c.z;
        EXPECT_EQ(h[8], c.dry) << c.z;
        if (c.z >= -50.0) {
            EXPECT_NEAR(h[10], c.eta, 1e-5) << c.z;
        }
        EXPECT_DOUBLE_EQ(h[11], 14.0) << c.z; // the record's period word
    }
}

TEST(StoredSeaFiles, SeveralTimeBlocksGiveTheSameSea) {
    Listing lis, screen(18, "screen");
    PileSea s(4 * 2000, "blocks"); // 21 steps per block
    ASSERT_EQ(s.ierr, 0);
    s.generate(s.name + ".par\n", kRegular);
    ASSERT_EQ(s.ierr, 0) << lis.text();
    const int nsto = s.geti("nWavSto"), nl = s.geti("nWKstepL");
    ASSERT_GE(nsto, 2);
    // consecutive blocks share a step and the last one ends at the last step
    const Ref1<std::int32_t> m = ar_ref<std::int32_t>(s.W(), s.WR(), "MSTSTP");
    EXPECT_EQ(m(1), 1);
    for (int b = 1; b < nsto; ++b) EXPECT_EQ(m(2 * b + 1), m(2 * b)) << b;
    EXPECT_EQ(m(2 * nsto), kSteps);
    EXPECT_GE(s.geti("MxWavSto"), nsto);
    EXPECT_EQ(m(2), nl);
    expect_linear_sea(s);
}

TEST(StoredSeaFiles, TwoBlocksOfAThousandSteps) {
    // 1024 steps of 3 points need 18432 words: a special-data space that leaves a third of it free
    // for the kinematics splits the table in two blocks of 512 steps and the end step
    Listing lis, screen(18, "screen");
    PileSea s(kX1Words, "x1", 10.0, 1024);
    s.generate(s.name + ".par\n", kRegular);
    ASSERT_EQ(s.ierr, 0) << lis.text();
    EXPECT_EQ(s.geti("MxWavSto"), 4);
    EXPECT_EQ(s.geti("nWavSto"), 3);
    EXPECT_EQ(s.geti("nWKstepL"), 512);
    const Ref1<std::int32_t> m = ar_ref<std::int32_t>(s.W(), s.WR(), "MSTSTP");
    EXPECT_EQ((std::vector<int>{m(1), m(2), m(3), m(4), m(5), m(6)}),
              (std::vector<int>{1, 512, 512, 1023, 1023, 1024}));
    expect_linear_sea(s);
}

TEST(StoredSeaFiles, DefaultSeaHasTheVarianceOfItsSpectrum) {
    // no parameter file: the generator's default sea of Hs 10 (half height 5) and Tp 1.0864 * 12/1.4,
    // 4096 steps of 0.25 s; the elevation series of every grid point has the variance Hs^2/16 of its
    // spectrum over the simulated band (6.2532)
    Listing lis, screen(18, "screen");
    PileSea s(40000000, "jonswap", 10.0, 4096, {7, 5, 12, 0, 0.3}, 0);
    s.generate("", "");
    ASSERT_EQ(s.ierr, 0) << lis.text();
    ASSERT_EQ(s.geti("nWavSto"), 1);
    const float* e = ar_ref<float>(s.W(), s.WR(), "SEAELV").data();
    for (int g : {1, 13, 25}) {
        double sum = 0.0, sq = 0.0;
        for (int k = 0; k < 4096; ++k) {
            sum += e[k * 25 + g - 1];
            sq += e[k * 25 + g - 1] * double(e[k * 25 + g - 1]);
        }
        const double var = sq / 4096 - (sum / 4096) * (sum / 4096);
        EXPECT_NEAR(var, 6.2532, 6.2532e-3) << g;
    }
    // the same phase word gives the same sea in another run
    PileSea again(40000000, "jonswap2", 10.0, 4096, {7, 5, 12, 0, 0.3}, 0);
    again.generate("", "");
    ASSERT_EQ(again.ierr, 0);
    const float* e2 = ar_ref<float>(again.W(), again.WR(), "SEAELV").data();
    EXPECT_TRUE(std::equal(e, e + 25 * 4096, e2));
}

TEST(StoredSeaFiles, SetUpRefusals) {
    {
        // the analysis runs longer than the table (64 steps of 0.25 s less two steps: 15.5 s)
        Listing lis, screen(18, "screen");
        PileSea ok(40000000, "end", 15.5);
        ok.generate(ok.name + ".par\n", kRegular);
        EXPECT_EQ(ok.ierr, 0);
    }
    {
        Listing lis, screen(18, "screen");
        PileSea s(40000000, "long", 15.75);
        s.generate(s.name + ".par\n", kRegular);
        EXPECT_EQ(s.ierr, -1);
        const std::vector<std::string> want = {
            "", " *** Irregular Wave Table Shorter than Specified Simulation", "",
            "     Simulation Time :          15.750 s", "     Irrwave Table   :          15.500 s"};
        auto l = screen.lines();
        EXPECT_NE(std::search(l.begin(), l.end(), want.begin(), want.end()), l.end());
        EXPECT_NE(lis.text().find("*** ERROR IN LoaI07_00 ***"), std::string::npos);
    }
    // no answer at the prompt, and a parameter file that does not exist
    for (const char* answer : {"", "no_such_file.par\n"}) {
        Listing lis, screen(18, "screen");
        PileSea s(40000000, "prompt");
        s.generate(answer, kRegular);
        EXPECT_EQ(s.ierr, -1) << answer;
        EXPECT_NE(lis.text().find("*** ERROR IN LoaI07b ***"), std::string::npos) << answer;
    }
    {
        // a special-data space too small for the blocks of kinematics and elevations
        Listing lis, screen(18, "screen");
        PileSea s(4 * 1000, "small");
        s.generate(s.name + ".par\n", kRegular);
        EXPECT_EQ(s.ierr, -1);
        EXPECT_NE(lis.text().find("*** ERROR IN LoaI07_00 ***"), std::string::npos);
    }
}

} // namespace
} // namespace zerin::test
