// Whole analyses through the driver inside the test process: two runs in one process give the same
// listings (nothing a run keeps between calls leaks into the next), and the values the driver
// keeps between calls go back to their start on reset_run_state().
#include "../e2e/run_texts.hpp"
#include "common/control_blocks.hpp"
#include "driver/analysis_driver.hpp"
#include "driver/program_services.hpp"
#include "driver/step_loop.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "support/console.hpp"
#include "support/work_space.hpp"
#include "workarray/raf_library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zerin {
namespace {

namespace fs = std::filesystem;

const fs::path kTop = fs::path(ZERIN_TEST_DATA).parent_path().parent_path();

using e2e::mask_volatile;
using e2e::slurp;

// What one run left: the driver's return value, the screen and the files asked for, masked.
struct RunOutput {
    int value = 0;
    std::vector<std::string> texts;
};

struct RunCase {
    const char* folder;             // below the repository's top
    std::vector<std::string> files; // files the run writes besides the screen, with dates and times
    std::vector<std::string> exact; // files without volatile fields, compared as they are
};

// Runs the analysis of the input files in the case folder (with its stdin.txt answers) in a fresh
// folder of the test's own folder, as the entry function does: work space, ZERIN, every unit closed.
RunOutput run_case(const RunCase& C) {
    const fs::path CASE_DIR = kTop / C.folder;
    const fs::path home = fs::current_path();
    const fs::path dir = home / ("run_" + CASE_DIR.filename().string());
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(CASE_DIR))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
    fs::current_path(dir);
    RunOutput out;
    out.value = testing::run_analysis_here(dir / "stdin.txt", dir / "screen.txt");
    out.texts.push_back(mask_volatile(slurp(dir / "screen.txt")));
    for (const std::string& f : C.files) {
        EXPECT_TRUE(fs::exists(dir / f)) << f;
        out.texts.push_back(mask_volatile(slurp(dir / f)));
    }
    for (const std::string& f : C.exact) {
        EXPECT_TRUE(fs::exists(dir / f)) << f;
        out.texts.push_back(slurp(dir / f));
    }
    fs::current_path(home);
    fs::remove_all(dir);
    LUNITS.LTI = 5; // the analysis phase leaves its own units behind
    LUNITS.LTO = 6;
    LUNITS.LPU = 17;
    return out;
}

// Each case twice, the second time after another case ran in between: what one run keeps must
// not reach the next, whatever its input was.
TEST(DriverRuns, TwoAnalysesInOneProcessGiveTheSameListings) {
    const RunCase cases[] = {
        {"examples/small_frame", {"run1.out"}, {}},
        {"tests/e2e/zef_dump", {"run1.out"}, {"dump.txt"}}, // the dump shows every array and its position
        {"tests/e2e/cantilever_linear", {"run1.out"}, {"dump.txt"}}, // a whole linear step
    };
    // each completes its analysis: the first two in one step scaled to their load level limit
    // (CZERIN), the cantilever in its one step
    const int values[] = {0, 0, 0};
    const char* lines[] = {"    A N A L Y S I S    C O M P L E T E D    ========\n",
                           "    A N A L Y S I S    C O M P L E T E D    ========\n",
                           "    A N A L Y S I S    C O M P L E T E D    ========\n"};
    std::vector<RunOutput> first;
    for (const RunCase& c : cases) first.push_back(run_case(c));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const RunOutput second = run_case(cases[i]);
        const char* name = cases[i].folder;
        EXPECT_EQ(first[i].value, values[i]) << name;
        EXPECT_EQ(second.value, first[i].value) << name;
        ASSERT_EQ(second.texts.size(), first[i].texts.size());
        for (std::size_t k = 0; k < second.texts.size(); ++k)
            EXPECT_EQ(second.texts[k], first[i].texts[k]) << name << " text " << k << " (0: the screen)";
        EXPECT_NE(second.texts[1].find(lines[i]), std::string::npos) << name;
    }
}

// A restart goes on from the stored step as the unbroken run does: the propped cantilever stored
// after its first hinge (run B) and restarted (run C) reaches the second hinge at the collapse load
// 6 Mp/L = 982.07 (levels of 1 kN) in its first step after the restart. It read no input loads (they
// were not stored) and measured its stiffness against a reference of 0, so it unloaded instead; the
// reference of the stored step goes on with the restart.
TEST(DriverRuns, ARestartedPushoverReachesTheCollapseLoad) {
    const fs::path CASE_DIR = kTop / "tests/e2e/pushover_restart";
    const fs::path home = fs::current_path();
    const fs::path dir = home / "run_restart";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(CASE_DIR))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename());
    fs::current_path(dir);
    const int b = testing::run_analysis_here(dir / "stdin_b.txt", dir / "screen_b.txt");
    reset_run_state();
    const int c = testing::run_analysis_here(dir / "stdin_c.txt", dir / "screen_c.txt");
    const std::string listing = slurp(dir / "run_b.out");
    fs::current_path(home);
    fs::remove_all(dir);
    LUNITS.LTI = 5;
    LUNITS.LTO = 6;
    LUNITS.LPU = 17;
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);
    const std::size_t restart = listing.find("Analysis restart from load combination");
    ASSERT_NE(restart, std::string::npos);
    const std::size_t step2 = listing.find("Load step no.                          =     2", restart);
    ASSERT_NE(step2, std::string::npos);
    const std::size_t level = listing.find("New load level                         =", step2);
    ASSERT_NE(level, std::string::npos);
    EXPECT_NEAR(std::stod(listing.substr(level + 41, 10)), 982.07, 1.0);
    // the stiffness parameter of the unbroken run's second step (pushover_propped): 0.438
    const std::size_t csp = listing.find("Current stiffness parameter            =", step2);
    ASSERT_NE(csp, std::string::npos);
    EXPECT_EQ(listing.substr(csp + 41, 8), "   0.438");
}

void fake_ldcomb(std::int32_t*, double*, int&, int&, int&) {}

TEST(DriverRuns, ResetPutsTheDriversKeptValuesAndServicesBack) {
    ZERSTA->NPASS = 12;
    ZERSTA->NBADST = 3;
    ZERSTA->W0 = 2.5;
    ZERSTA->SETUP = true;
    ZERSTA->TITLE[3] = "label";
    step_services().LDCOMB = fake_ldcomb;
    reset_run_state();
    EXPECT_EQ(ZERSTA->NPASS, 0);
    EXPECT_EQ(ZERSTA->NBADST, 0);
    EXPECT_EQ(ZERSTA->W0, 0.0);
    EXPECT_FALSE(ZERSTA->SETUP);
    // what the set-up writes before the control defaults reset the block is its start value
    EXPECT_EQ(ZERSTA->LPUCPY, 17);
    EXPECT_EQ(ZERSTA->MSGLIN, 19);
    for (const std::string& t : ZERSTA->TITLE) EXPECT_EQ(t, std::string(72, ' '));
    EXPECT_EQ(step_services().LDCOMB, program_step_services().LDCOMB);
}

} // namespace
} // namespace zerin
