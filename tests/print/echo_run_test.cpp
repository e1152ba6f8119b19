// The input echo inside whole runs: which pages a print level prints and in which order, the
// small frame's echo lines, and the run stopped with the tag "PRIINP" when a page fails.
#include "../e2e/run_texts.hpp"
#include "common/control_blocks.hpp"
#include "driver/analysis_driver.hpp"
#include "platform/units.hpp"
#include "support/console.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zerin {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int value = 0;
    std::string listing;
};

// Runs the analysis of the control text CTRL and the structure text FRAME in a fresh folder of the
// test's own folder, as the entry function does, and returns the listing.
RunResult run(const std::string& CTRL, const std::string& FRAME) {
    const fs::path home = fs::current_path();
    const fs::path dir = home / "run_echo";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ctrl.fem") << CTRL;
    std::ofstream(dir / "frame.fem") << FRAME;
    std::ofstream(dir / "stdin.txt") << "ctrl\nframe\n\nrun1\n";
    fs::current_path(dir);
    RunResult out;
    out.value = testing::run_analysis_here(dir / "stdin.txt", dir / "screen.txt");
    out.listing = e2e::slurp(dir / "run1.out");
    fs::current_path(home);
    fs::remove_all(dir);
    LUNITS.LTI = 5;
    LUNITS.LTO = 6;
    LUNITS.LPU = 17;
    return out;
}

std::string control(const std::string& extra) {
    return "HEAD     Echo pages\n         One loaded beam\n         Page order\nCMAXSTEP 1024\n" + extra +
           "CZERIN   1 0 0 0 1 1.0 1.0 10 0.1\n";
}

// A cantilever from the fixed node 1 to node 2 with a gravity field, a tip load, a load on the fixed
// node (sent to ground) and a distributed load on the beam, all in load case 1.
const std::string kFrame = "NODE     1   0.0  0.0  0.0  1 1 1 1 1 1\n"
                           "NODE     2  10.0  0.0  0.0\n"
                           "PIPE     1   0.5  0.02\n"
                           "MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
                           "ELASTIC  2   2.1E11  0.3  7850.0\n"
                           "BEAM     1   1  2  1  1\n"
                           "NODELOAD 1   2  0.0  0.0  -1.0E5\n"
                           "NODELOAD 1   1  0.0  0.0  -10.0\n"
                           "GRAVITY  1   0.0  0.0  -9.81\n"
                           "BEAMLOAD 1   1  0.0  0.0  -3.0  0.0  0.0  -6.0\n";

// Page titles of the echo that this model can print, with a short name each.
const std::pair<const char*, const char*> kTitles[] = {
    {"A N A L Y S I S    P A R A M E T E R S", "parameters"},
    {"E I G E N V A L U E       D A T A", "eigen"},
    {"L O A D    C O N T R O L    D A T A", "control"},
    {"L O A D     C O M B I N A T I O N S", "combinations"},
    {"N O D A L    P O I N T    D A T A", "nodes"},
    {"E L E M E N T     D A T A", "elements"},
    {"L O C A L    C O O R D I N A T E", "local"},
    {"G E O M E T R Y    P A R A M E T E R S", "geometry"},
    {"M A T E R I A L    P A R A M E T E R S", "materials"},
    {"H A R D E N I N G    P A R A M E T E R S", "hardening"},
    {"N P     L O C A T I O N", "np-location"},
    {"E L E M E N T     L O C A T I O N", "el-location"},
    {"N P     C O N N E C T I V I T Y", "connectivity"},
    {"G R A V I T Y     L O A D", "gravity"},
    {"C O N C E N T R A T E D", "concentrated"},
    {"D I S T R I B U T E D     L O A D", "distributed"},
    {"N O D A L   L O A D S   S E N T", "ground"},
    {"G L O B A L   L O A D   S U M :     N O D A L", "sum-nodal"},
    {"G L O B A L   L O A D   S U M :     E L E M E N T", "sum-element"},
    {"G L O B A L   L O A D   S U M :     B O T H", "sum-both"},
    {"S O L U T I O N   D A T A", "solution"},
};

// The pages of LISTING in the order they stand.
std::vector<std::string> pages(const std::string& listing) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::string line; from < listing.size();) {
        const std::size_t end = listing.find('\n', from);
        line = listing.substr(from, end - from);
        from = end == std::string::npos ? listing.size() : end + 1;
        for (const auto& [title, name] : kTitles)
            if (line.find(title) != std::string::npos) out.push_back(name);
    }
    return out;
}

TEST(EchoRuns, PrintLevelsSelectThePagesInTheirOrder) {
    const std::vector<std::string> head = {"parameters", "control", "combinations"};
    const std::vector<std::string> model = {"nodes",    "elements",  "local",
                                            "geometry", "materials", "hardening"};
    const std::vector<std::string> sums = {"ground", "sum-nodal", "sum-element", "sum-both"};
    const std::vector<std::string> loads2 = {"gravity", "concentrated"};
    const std::vector<std::string> equations = {"np-location", "el-location", "connectivity"};
    auto cat = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> v;
        for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    const struct {
        int level;
        std::vector<std::string> pages;
    } cases[] = {
        {0, head},
        {1, cat({head, model, sums})},
        {2, cat({head, model, loads2, sums})},
        {3, cat({head, model, loads2, {"distributed"}, sums})},
        {5, cat({head, model, equations, loads2, {"distributed"}, sums, {"solution"}})},
    };
    for (const auto& c : cases) {
        const RunResult r = run(control("CPRINT   " + std::to_string(c.level) + "\n"), kFrame);
        // the first load step is solved, then its load level limit (not yet available) stops the run
        EXPECT_EQ(r.value, -200) << "level " << c.level;
        EXPECT_NE(r.listing.find("Error return from routine  -FMINI   -"), std::string::npos) << c.level;
        EXPECT_EQ(pages(r.listing), c.pages) << "level " << c.level;
    }
}

// The model's loads as the echo lists them: gravity, tip load, the load on the fixed node sent to
// ground, the beam load, and the global sums worked out by hand. The echo follows the element data,
// which adds the beam's self-weight to its distributed load: rho A g = 7850 * pi/4 (0.5^2 - 0.46^2)
// * 9.81 = 2322.52 N/m on top of the input's -3 and -6.
TEST(EchoRuns, LoadTablesAndSumsOfTheLoadedBeam) {
    const RunResult r = run(control("CPRINT   3\n"), kFrame);
    for (const char* line : {
             // gravity of load case 1
             "\n             1           0.000E+00  0.000E+00 -9.810E+00\n",
             // tip load at node 2 and the load on the fixed node 1, in external order
             "\n   1       1  0.000E+00  0.000E+00 -1.000E+01  0.000E+00  0.000E+00  0.000E+00\n"
             "   1       2  0.000E+00  0.000E+00 -1.000E+05  0.000E+00  0.000E+00  0.000E+00\n",
             // the beam load: -3 - 2322.52 at end 1, -6 - 2322.52 at end 2
             "\n   1        1  0.000E+00  0.000E+00 -2.326E+03  0.000E+00  0.000E+00 -2.329E+03\n",
             // only node 1's z force is on a suppressed degree of freedom
             "\n        1      0.000E+00  0.000E+00 -1.000E+01  0.000E+00  0.000E+00  0.000E+00\n",
             "Following Nodes have load to Ground Applied:\n         1\n",
             // nodal sum -100010 at x = (0 * 10 + 10 * 100000) / 100010 = 9.999
             "\n        1      0.000E+00  0.000E+00 -1.000E+05      9.999",
             // beam total 10 * (-2325.52 - 2328.52) / 2 = -23270.2 at its mid-point x = 5
             "\n        1      0.000E+00  0.000E+00 -2.327E+04      5.000",
             // both: -123280 at (10 * 100000 + 5 * 23270.2) / 123280.2 = 9.055
             "\n        1      0.000E+00  0.000E+00 -1.233E+05      9.055",
         })
        EXPECT_NE(r.listing.find(line), std::string::npos) << line << "\n" << r.listing;
}

// A page that cannot print its data ends the echo, and the run stops with the echo's tag. (The
// echo's second count, of the weight ... occurrence pages, is returned as well: EchoWork tests.)
// The ice page names the frame's steel as the ice material, which holds no ice model.
TEST(EchoRuns, FailedPageStopsTheRunWithTheEchoTag) {
    const struct {
        const char* record;
        const char* line;
    } cases[] = {
        {"ICELOAD  2 1 1 0.9 1 5.0 0.0 -1.0 2.0 3.0\n", "*** ERROR IN Pri_IceLoad ***\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(control(std::string("CPRINT   1\n") + c.record), kFrame);
        EXPECT_EQ(r.value, -200) << c.record;
        EXPECT_NE(r.listing.find(c.line), std::string::npos) << r.listing;
        EXPECT_NE(r.listing.find("Error return from routine  -PRIINP  -"), std::string::npos) << c.record;
    }
}

} // namespace
} // namespace zerin
