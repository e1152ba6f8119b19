// The dynamic-results mode run as a user runs it: answers on the keyboard, files written by the
// test the way an analysis writes them, and the series, spectra and exports it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "modes/dynres/dyn_file_maker.hpp"
#include "modes/dynres/dynres_mode.hpp"
#include "modes/dynres/series_export.hpp"
#include "platform/units.hpp"
#include "support/console.hpp"
#include "support/listing.hpp"
#include "support/work_space.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {
namespace {

namespace fs = std::filesystem;
using testing::DynFileSpec;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

struct ModeRun {
    int value = 0;
    std::string screen;
};

// The mode with ANSWERS on the keyboard, as the entry function runs it.
ModeRun run_mode(const std::string& answers) {
    {
        std::ofstream a("answers.txt");
        a << answers;
    }
    ModeRun r;
    {
        testing::Console con("answers.txt", "screen.txt");
        testing::WorkSpace ws(1000000);
        r.value = DYNRES00(ws.IW(), ws.RW(), ws.n);
        int e = 0;
        RAFCLA(e);
        units_close_all();
    }
    r.screen = slurp("screen.txt");
    return r;
}

void make(const std::string& name, const DynFileSpec& s) {
    ASSERT_TRUE(testing::write_dyn_file(name + ".dyn", s));
}

// N steps of one channel at the step DT with the values F(t).
template <class F> DynFileSpec channel(int n, float dt, F f, int npack = 1000) {
    DynFileSpec s;
    s.labels = {"Axial  force   Elem  7"};
    s.npack = npack;
    s.values.emplace_back();
    for (int k = 0; k < n; ++k) {
        const float t = static_cast<float>(k) * dt;
        s.times.push_back(t);
        s.values[0].push_back(f(t));
    }
    return s;
}

TEST(DynresMode, SineChannelAsFrequencyDistribution) {
    make("sine", testing::sine_spec());
    const ModeRun r = run_mode("sine\n2\n\n2\n1\nsine_freq.txt\n0\n0\n");
    EXPECT_EQ(r.value, 0);
    EXPECT_NE(r.screen.find("     1 :  Nodal Displacement Node 101 Dof 3\n"), std::string::npos) << r.screen;
    EXPECT_NE(r.screen.find("  ..prints every  1'th step\n"), std::string::npos);
    const std::vector<std::string> f = lines(slurp("sine_freq.txt"));
    // 2 sin(2 pi t) at 1/16 s: raw line 64 holds |C|^2 = 1 and the smoothed lines 13 and 14 (at
    // 0.9375 and 1.015625 Hz) each e P64 = 128/11; amplitudes sqrt(128/11) = 3.41121; the lines
    // after 14 fall below half a percent of it and are cut
    ASSERT_EQ(f.size(), 14u);
    EXPECT_EQ(f[12], "    9.37500E-01    3.41121E+00");
    EXPECT_EQ(f[13], "    1.01562E+00    3.41121E+00");
    EXPECT_EQ(f[0].substr(0, 15), "    0.00000E+00");
    const std::string m = slurp("fort.17");
    EXPECT_NE(m.find(" -- Fourier transform of channel Channel - 1  computed\n"
                     "    Number of frequencies...........NF=  512\n"),
              std::string::npos)
        << m;
    EXPECT_NE(
        m.find(
            "    Number of spectral lines........NS=  102\n    Smoothing filter half bandwith..NB=    5\n"),
        std::string::npos);
    EXPECT_FALSE(fs::exists("fort.40")); // even steps: no notice
}

TEST(DynresMode, RawSeriesEveryThirdStepAndIllegalResult) {
    make("ten", channel(
                    10, 0.5f, [](float t) { return 3.0f * t; }, 4)); // 3 records: 4, 4, 2 steps
    const ModeRun r = run_mode("ten\n2\n3\n0\n5\nbad.txt\n1\nraw.txt\n0\n0\n");
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(slurp("raw.txt"), "    0.00000E+00    0.00000E+00\n    1.50000E+00    4.50000E+00\n"
                                "    3.00000E+00    9.00000E+00\n    4.50000E+00    1.35000E+01\n");
    EXPECT_FALSE(fs::exists("bad.txt"));
    EXPECT_NE(
        slurp("fort.17").find("\n**********************************\n** Illegal Result no Specified !**\n"
                              "**********************************\n\n"),
        std::string::npos);
}

TEST(DynresMode, AMessageFileNobodyWroteIsNotLeftBehind) {
    make("ten", channel(10, 0.5f, [](float t) { return 3.0f * t; }));
    fs::remove("fort.17");
    // one good channel, raw: no operation has a message to write
    const ModeRun r = run_mode("ten\n2\n1\n0\n1\nraw.txt\n0\n0\n");
    EXPECT_EQ(r.value, 0) << r.screen;
    EXPECT_TRUE(fs::exists("raw.txt"));
    EXPECT_FALSE(fs::exists("fort.17")) << slurp("fort.17");
    // a message keeps its file
    run_mode("ten\n2\n1\n0\n5\nbad.txt\n0\n0\n");
    EXPECT_NE(slurp("fort.17").find("** Illegal Result no Specified !**"), std::string::npos);
}

TEST(DynresMode, OneStepPerRecordAndSqueezedLabels) {
    DynFileSpec s = channel(5, 1.0f, [](float t) { return t * t; });
    s.labels = {"  Displ    node   12  "};
    s.npack = 0; // stored as nDRpack 0: LOADST records of one step
    make("single", s);
    const ModeRun r = run_mode("single\n2\n\n1\n1\nsq.txt\n0\n3\n2\nplt\n");
    EXPECT_EQ(r.value, 0);
    EXPECT_NE(r.screen.find("     1 :   Displ node 12\n"), std::string::npos) << r.screen;
    EXPECT_EQ(lines(slurp("sq.txt")).size(), 5u);
    EXPECT_EQ(lines(slurp("sq.txt"))[4], "    4.00000E+00    1.60000E+01");
    // the plot file keeps the leading blank and joins the inner words with "_"
    const std::vector<std::string> p = lines(slurp("plt_ Displ_node_12.plo"));
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[2], "        2.00000000\t    4.00000000E+00");
}

TEST(DynresMode, UnevenStepsAreResampledWithANotice) {
    // 0, 0.1, ..., 1.0 then 1.4, 1.8, 2.2, 2.6: the largest step 0.4; the equal count from 0 to 2.6
    // at 0.4 is 7 (0 ... 2.4), fewer than 15 - 1
    DynFileSpec s = channel(11, 0.1f, [](float t) { return std::sin(t); });
    for (float t : {1.4f, 1.8f, 2.2f, 2.6f}) {
        s.times.push_back(t);
        s.values[0].push_back(std::sin(t));
    }
    make("uneven", s);
    const ModeRun r = run_mode("uneven\n2\n\n2\n1\nu.txt\n0\n0\n");
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(slurp("fort.40"), " UnEven dT \n nDRStep  :        15\n nEqStep  :         7\n"
                                " dT       :    0.1000\n dTEqual  :    0.4000\n");
    EXPECT_TRUE(fs::exists("u.txt"));
}

TEST(DynresMode, AllZeroChannelGivesAnEmptyFrequencyFile) {
    make("zero", channel(64, 0.25f, [](float) { return 0.0f; }));
    const ModeRun r = run_mode("zero\n2\n\n2\n1\nz.txt\n0\n0\n");
    EXPECT_EQ(r.value, 0);
    ASSERT_TRUE(fs::exists("z.txt"));
    EXPECT_EQ(slurp("z.txt"), "");
}

TEST(DynresMode, KestrunesExportWritesOneSeriesPerChannel) {
    DynFileSpec s = channel(16, 0.25f, [](float t) { return t; });
    s.labels.push_back("Second   channel");
    s.values.push_back(std::vector<float>(16, 7.0f));
    make("two", s);
    const ModeRun r = run_mode("two\n3\n1\n  kes  \n");
    EXPECT_EQ(r.value, 0);
    EXPECT_EQ(slurp("kes_Kestrunes_Contents.txt"), " ==== Contents of Kestrunes plot file ====\n\n"
                                                   "     1: Axial force Elem 7\n     2: Second channel\n\n"
                                                   " =============== E O F ==================\n");
    // series 1: table 7-10, step 11, text 12, values 13; series 2: table 14-17, step 18, text 19,
    // values 20
    std::ifstream in("kes_Kestrunes.ts", std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&](int sec, int k) {
        std::int32_t w = 0;
        std::memcpy(&w, b.data() + (sec - 1) * 512 + (k - 1) * 4, 4);
        return w;
    };
    EXPECT_EQ(word(2, 1), 7);
    EXPECT_EQ(word(2, 2), 14); // series 1: table 7-10, data 11 (step), 12 (text), 13 (16 values)
    EXPECT_EQ(word(14, 1), 18);
    EXPECT_EQ(word(14, 5), 16);
    float step = 0.0f, v = 0.0f;
    std::memcpy(&step, b.data() + 17 * 512, 4);
    std::memcpy(&v, b.data() + 19 * 512 + 15 * 4, 4);
    EXPECT_EQ(step, 0.25f); // T(12) - T(11)
    EXPECT_EQ(v, 7.0f);
    EXPECT_EQ(std::string(b.data() + 18 * 512, 16), "Second channel  ");
}

TEST(DynresMode, TwelveReopensOfTheFile) {
    make("sine", testing::sine_spec());
    std::string answers = "sine\n";
    for (int k = 0; k < 12; ++k) answers += "1\nsine\n";
    answers += "4\n0\n";
    const ModeRun r = run_mode(answers);
    EXPECT_EQ(r.value, 0);
    std::size_t count = 0;
    for (std::size_t p = 0; (p = r.screen.find("     1 :  Nodal Displacement", p)) != std::string::npos; ++p)
        ++count;
    EXPECT_EQ(count, 13u);
    EXPECT_NE(
        r.screen.find("$DATA  5 CHARACTER* 28\n Plot Unprocessd Time Series\n Plot Frequency Distribution\n"
                      " Plot ????\n"),
        std::string::npos)
        << r.screen;
}

TEST(DynresMode, FilesWithoutChannelsOrWithoutFileAreRefused) {
    DynFileSpec s = channel(4, 1.0f, [](float t) { return t; });
    s.ndynres_stored = 0;
    s.ncol_stored = 0;
    make("empty", s);
    DynFileSpec big = channel(4, 1.0f, [](float t) { return t; });
    big.nstep_stored = 1 << 30; // 2 x 2^30 words of series: beyond any work space
    make("big", big);
    const struct {
        const char* answers;
        const char* why;
    } cases[] = {{"empty\n", "   No result channels on the file :         0"},
                 {"none\n", "   Cannot open the file           : none.dyn"},
                 {"big\n", "   Series too large for the work space, steps:1073741824"},
                 {"\n", "   No file name prefix given"}};
    for (const auto& c : cases) {
        const ModeRun r = run_mode(c.answers);
        EXPECT_EQ(r.value, -1) << c.answers;
        EXPECT_NE(r.screen.find(std::string(c.why) + "\n"), std::string::npos) << r.screen;
        EXPECT_NE(r.screen.find("\n  *** ERROR IN DYNRES2   ***\n"), std::string::npos) << r.screen;
    }
}

TEST(DynresMode, AnswersThatEndTheMode) {
    make("sine", testing::sine_spec());
    const struct {
        const char* answers;
        int value;
        const char* line; // on the screen
    } cases[] = {
        {"sine\n0\n", 0, ""},            // the user's way out
        {"sine\n5\n", 0, ""},            // a code outside 0 to 4
        {"sine\n-1\n", 0, ""},           //
        {"sine\n2\n\n2\n0\n0\n", 0, ""}, // result 0: back to the menu, then code 0
        // answers that end before the mode does: an error at every prompt, never an end by choice
        {"", -1, "\n  *** ERROR: end of input, no answer to : Give DYN File Name Prefix\n"},
        {"sine\n", -1, "\n  *** ERROR: end of input, no answer to : Select Operation Code\n"},
        {"sine\n2\n", -1,
         "\n  *** ERROR: end of input, no answer to : print every n\"th step. Give n  /1/\n"},
        {"sine\n2\n\n", -1,
         "\n  *** ERROR: end of input, no answer to : Select how to process the time series\n"},
        {"sine\n2\n\n2\n", -1,
         "\n  *** ERROR: end of input, no answer to : Select Result number. ( 0 => Quit )\n"},
        {"sine\n2\n\n2\n1\n", -1, "\n  *** ERROR: end of input, no answer to : Give output file name\n"},
        {"sine\n3\n", -1, "\n  *** ERROR: end of input, no answer to : Select Output Format\n"},
        {"sine\n3\n1\n", -1, "\n  *** ERROR: end of input, no answer to : Give File Prefix\n"},
        {"sine\ntwo\n", -1, "  *** Illegal answer, not a whole number : two"},
        {"sine\n2\nx1\n", -1, "  *** Illegal answer, not a whole number : x1"},
        {"sine\n2\n\n2.5\n", -1, "  *** Illegal answer, not a whole number : 2.5"},
        {"sine\n3\n3\npfx\n", 0, ""}, // export format 3 writes nothing
    };
    for (const auto& c : cases) {
        const ModeRun r = run_mode(c.answers);
        EXPECT_EQ(r.value, c.value) << c.answers;
        EXPECT_NE(r.screen.find(c.line), std::string::npos) << r.screen;
    }
    EXPECT_FALSE(fs::exists("pfx_Kestrunes.ts"));
}

TEST(DynresMode, RefusedSeriesOperations) {
    make("sine", testing::sine_spec());
    make("one", channel(1, 1.0f, [](float t) { return t; }));
    DynFileSpec back = channel(3, 1.0f, [](float t) { return t; });
    back.times = {1.0f, 0.5f, 0.25f}; // times that run backwards: no positive step
    make("back", back);
    const struct {
        const char* answers;
        const char* line; // in fort.17
    } cases[] = {
        {"sine\n2\n0\n0\n1\nx.txt\n", "   Print step below 1           :         0"},
        {"sine\n2\n\n5\n1\nx.txt\n", "   Unknown processing code      :         5"},
        {"sine\n2\n\n0\n1\n\n", "   No output file name given"},
        {"one\n2\n\n2\n1\nx.txt\n", "   Fewer than two time steps    :         1"},
        {"back\n2\n\n2\n1\nx.txt\n", "   Time step not positive       :"},
    };
    for (const auto& c : cases) {
        const ModeRun r = run_mode(c.answers);
        EXPECT_EQ(r.value, -1) << c.answers;
        const std::string m = slurp("fort.17");
        EXPECT_NE(m.find(c.line), std::string::npos) << m;
        EXPECT_NE(m.find("  *** ERROR IN DYNRES2   ***"), std::string::npos);
        // the failure ends the mode: the screen says why as well, and no series file is left
        EXPECT_NE(r.screen.find(c.line), std::string::npos) << r.screen;
        EXPECT_NE(r.screen.find("  *** ERROR IN DYNRES2   ***"), std::string::npos);
        EXPECT_FALSE(fs::exists("x.txt")) << c.answers;
        fs::remove("fort.17");
    }
}

TEST(DynresMode, SeriesOfADynamicAnalysis) {
    // The free vibration of a mass of 1000 kg on a spring of 39478.418 N/m (w = 2 pi), released
    // with 1 m/s, integrated by the trapezoidal rule at dt = 0.05 s, its displacement stored as a
    // dynamic-result channel: u(n dt) = (v0/w) sin(2n atan(w dt/2)).
    const fs::path src = fs::path(ZERIN_TEST_DATA).parent_path() / "e2e" / "dynamic_free_vibration";
    for (const char* f : {"frame.fem", "stdin_0.txt"})
        fs::copy_file(src / f, f, fs::copy_options::overwrite_existing);
    {
        std::ifstream in(src / "ctrl_0.fem");
        std::ofstream out("ctrl_0.fem");
        for (std::string l; std::getline(in, l);) out << l << "\n";
        out << "DYNRES_N 1 2 1\n"; // node 2, displacement in x
    }
    ASSERT_EQ(testing::run_analysis_here("stdin_0.txt", "analysis_screen.txt"), 0);
    ASSERT_TRUE(fs::exists("run0.dyn"));
    const ModeRun r = run_mode("run0\n2\n\n0\n1\nu.txt\n0\n0\n");
    EXPECT_EQ(r.value, 0);
    EXPECT_NE(r.screen.find("     1 :  Nodal Displacement Node 2 Dof 1\n"), std::string::npos) << r.screen;
    const std::vector<std::string> u = lines(slurp("u.txt"));
    ASSERT_EQ(u.size(), 400u); // 20 s at 0.05 s
    const double w = 2.0 * M_PI * std::sqrt(39478.418 / 1000.0 / (4.0 * M_PI * M_PI));
    const double phase = 2.0 * std::atan(w * 0.05 / 2.0);
    for (int n : {1, 7, 100, 250}) {
        const std::string& l = u[static_cast<std::size_t>(n - 1)];
        EXPECT_NEAR(std::stod(l.substr(0, 15)), 0.05 * n, 1e-6 * n) << l;
        EXPECT_NEAR(std::stod(l.substr(15)), std::sin(n * phase) / w, 2e-5) << l;
    }
}

TEST(DynresMode, UnpackingStopsAtEmptySlotsAndAtTheCapacity) {
    // 3 slots of (time, value): the third slot empty
    const float rec[] = {0.0f, 5.0f, 0.5f, 6.0f, 0.0f, 0.0f};
    float all[2 * 3] = {};
    int n = 0, e = 0;
    DynRes20a(rec, 1, 3, 3, all, n, 6, e);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(all[1], 0.5f);
    EXPECT_EQ(all[4], 6.0f);
    DynRes20a(rec, 1, 3, 3, all, n, 6, e); // the first slot is always taken, even at time 0
    EXPECT_EQ(n, 3);
    DynRes20a(rec, 1, 3, 3, all, n, 6, e); // full: nothing more
    EXPECT_EQ(n, 3);
    EXPECT_EQ(e, 0);
}

} // namespace
} // namespace zerin

namespace zerin {
namespace {

// Labels of NCOL words from texts.
std::vector<std::int32_t> label_words(const std::vector<std::string>& texts, int ncol) {
    std::vector<std::int32_t> w(texts.size() * static_cast<std::size_t>(ncol), ' ');
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t k = 0; k < texts[i].size(); ++k)
            w[i * static_cast<std::size_t>(ncol) + k] = static_cast<unsigned char>(texts[i][k]);
    return w;
}

TEST(SeriesExport, ShortSeriesTakeTheFirstStepAndPathSeparatorsLeavePlotNames) {
    // 5 steps at 0.5 s: no step 12, the export step is T(2) - T(1)
    const float all[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    std::vector<std::int32_t> labels = label_words({"Force a/b\\c"}, 16);
    int e = 0;
    DynRes22(1, 5, all, labels.data(), 16, "short", 32, 6, e);
    ASSERT_EQ(e, 0);
    std::ifstream in("short_Kestrunes.ts", std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(b.size(), 11u * 512u);
    float step = 0.0f;
    std::memcpy(&step, b.data() + 10 * 512, 4);
    EXPECT_EQ(step, 0.5f);
    DynRes23(1, 5, all, labels.data(), 16, "short", 32, 6, e);
    unit_close(32);
    EXPECT_EQ(e, 0);
    EXPECT_TRUE(fs::exists("short_Force_a_b_c.plo"));
}

TEST(SeriesExport, MoreChannelsThanAFileHoldsAreRefusedBeforeWriting) {
    const int n = 513;
    std::vector<float> all(static_cast<std::size_t>(2 * (n + 1)), 1.0f);
    all[0] = 0.0f;
    std::vector<std::int32_t> labels(static_cast<std::size_t>(8 * n), 'x');
    testing::Listing out(41);
    int e = 0;
    DynRes22(n, 2, all.data(), labels.data(), 8, "many", 32, 41, e);
    EXPECT_EQ(e, -1);
    EXPECT_FALSE(fs::exists("many_Kestrunes.ts"));
    EXPECT_FALSE(fs::exists("many_Kestrunes_Contents.txt"));
    EXPECT_NE(out.text().find("  *** ERROR IN DynRes22   ***\n"), std::string::npos) << out.text();
}

} // namespace
} // namespace zerin
