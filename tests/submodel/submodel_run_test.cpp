// A whole analysis of the pipe cantilever whose beam is carried by a shell sub-model, run in the test
// process: a sub-model update that fails ends the main run as a failed analysis (the phase error of
// the element update, the run's value -200), and the sub-model, whose partial update stays in its
// work array, is never asked again: no further pass, no further step. Every accepted step ends with
// one step-end call, after which the sub-model's shells start from the accepted state.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/analysis_driver.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "platform/units.hpp"
#include "submodel/submodel_beam.hpp"
#include "support/console.hpp"
#include "support/work_space.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {
namespace {

namespace fs = std::filesystem;
using I32 = std::int32_t;

// The calls the main run makes to the sub-model program; the first update is made to fail.
struct Calls {
    int stiffness = 0, update = 0, after_failure = 0;
    bool failed = false;
};
Calls CALLS;

// Puts the second support point of the beam's sub-model onto the first: the co-rotated frame of the
// update has no chord (shorter than 1e-10) and the sub-model's update fails on its own check.
void collapse_supports(I32* IW, double* RW) {
    const int first = ar_ref<I32>(IW, RW, "MPSUB")(1);
    double* rwl = &ar_ref<double>(IW, RW, "RWL")(first);
    I32* iwl = reinterpret_cast<I32*>(rwl);
    int e = 0;
    const int nnp = GTSTRU(ar_ref<I32>(iwl, rwl, "MSTRU").data(), "NNP", 0, e);
    ASSERT_EQ(e, 0);
    Ref1<double> x = ar_ref<double>(iwl, rwl, "TCOORD");
    for (int c = 1; c <= 3; ++c) x(3 * (nnp - 1) + c) = x(3 * (nnp - 2) + c);
}

// The words of the main run's calls, one letter each: K stiffness, U update, F step end.
std::string WORDS;
void recording(I32* IW, double* RW, int IEL, std::string_view INSTR, double* OUT1, double* OUT2, double* OUT3,
               const double* LC, double* BPR, int LPU, int& IERR) {
    WORDS += INSTR.substr(0, 10) == "**Update**" ? 'U' : INSTR.substr(0, 8) == "**Final " ? 'F' : 'K';
    VRK100(IW, RW, IEL, INSTR, OUT1, OUT2, OUT3, LC, BPR, LPU, IERR);
}

void failing_update(I32* IW, double* RW, int IEL, std::string_view INSTR, double* OUT1, double* OUT2,
                    double* OUT3, const double* LC, double* BPR, int LPU, int& IERR) {
    if (CALLS.failed) ++CALLS.after_failure;
    if (INSTR.substr(0, 10) == "**Update**") {
        if (++CALLS.update == 1) collapse_supports(IW, RW);
    } else {
        ++CALLS.stiffness;
    }
    const int before = IERR;
    VRK100(IW, RW, IEL, INSTR, OUT1, OUT2, OUT3, LC, BPR, LPU, IERR);
    if (IERR != before) CALLS.failed = true;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The deck of the runs below: a 10 m pipe cantilever on a 4 x 16 sub-model, three steps of the tip
// load; CITER adds equilibrium iterations when given.
void write_deck(const fs::path& dir, const std::string& citer) {
    std::ofstream(dir / "ctrl.fem") << "HEAD     Sub-model cantilever\n"
                                    << "         Pipe cantilever, 10 m, sub-model 4 x 16\n"
                                    << "         Three steps of the tip load\n"
                                    << "DENT_OFF\nSURF2OFF\nCMAXSTEP 1024\n"
                                    << "CZERIN   1 0 0 0 1 1.0 0.0 3 0.0\n"
                                    << "SUBSHELL 1\nMESHPIPE 4 16\n"
                                    << citer;
    std::ofstream(dir / "frame.fem") << "NODE     1   0.0  0.0  0.0  1 1 1 1 1 1\n"
                                     << "NODE     2  10.0  0.0  0.0\n"
                                     << "PIPE     1   0.5  0.02\n"
                                     << "MATERIAL 1   1  2.1E11  0.3  3.55E8  7850.0\n"
                                     << "BEAM     1   1  2  1  1\n"
                                     << "NODELOAD 1   2  0.0  0.0  -1.0E4\n";
    std::ofstream(dir / "stdin.txt") << "ctrl\nframe\n\nrun1\n";
}

TEST(SubmodelRun, EveryAcceptedStepEndsWithOneStepEndCall) {
    struct Case {
        const char* citer;
        const char* words; // a pattern of the whole sequence
    };
    // without iterations a step is its stiffness and its update; with them each step has passes of
    // stiffness and update until it converges; either way one step end closes each of the 3 steps
    const Case cases[] = {{"", "(KUF){3}"}, {"CITER    0.0  -2.0  20  0  1.0E-5\n", "((KU){2,}F){3}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.citer);
        const fs::path home = fs::current_path(), dir = home / "run_subshell_step_end";
        fs::remove_all(dir);
        fs::create_directories(dir);
        write_deck(dir, c.citer);
        fs::current_path(dir);
        const SubmodelBeamServices saved = SUBBSV;
        SUBBSV.VRK100 = recording;
        WORDS.clear();
        const int value = testing::run_analysis_here(dir / "stdin.txt", dir / "screen.txt", 4000000);
        SUBBSV = saved;
        fs::current_path(home);
        EXPECT_EQ(value, 0) << slurp(dir / "screen.txt");
        EXPECT_TRUE(std::regex_match(WORDS, std::regex(c.words))) << WORDS;
    }
}

TEST(SubmodelRun, AFailingUpdateEndsTheRun) {
    const fs::path home = fs::current_path(), dir = home / "run_subshell_failing_update";
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_deck(dir, "");
    fs::current_path(dir);
    const SubmodelBeamServices saved = SUBBSV;
    SUBBSV.VRK100 = failing_update;
    CALLS = {};
    const int value = testing::run_analysis_here(dir / "stdin.txt", dir / "screen.txt", 4000000);
    SUBBSV = saved;
    fs::current_path(home);
    // the failed analysis of the sub-model fails the run as a phase of the main analysis does
    EXPECT_EQ(value, -200) << slurp(dir / "screen.txt") << slurp(dir / "run1.out");
    EXPECT_EQ(CALLS.stiffness, 1);
    EXPECT_EQ(CALLS.update, 1);
    EXPECT_TRUE(CALLS.failed);
    EXPECT_EQ(CALLS.after_failure, 0); // no further step on the half-updated sub-model
    const std::string lis = slurp(dir / "run1.out");
    EXPECT_NE(lis.find("*** ERROR IN VRK_Trans2 ***"), std::string::npos) << lis;
    EXPECT_NE(lis.find("*** ERROR IN VRK100 ***"), std::string::npos);
    EXPECT_NE(lis.find("*** ERROR IN Beam22 ***\n*** ERROR IN ROUTINE BEAM ***\n    Element No :          1\n"
                       "*** ERROR IN X_ELEM ***\n"),
              std::string::npos);
    EXPECT_NE(lis.find("     Error return from routine  -X_ELEM  -\n"), std::string::npos) << lis;
    EXPECT_EQ(lis.find("A N A L Y S I S    C O M P L E T E D"), std::string::npos);
    EXPECT_EQ(lis.find("Z E R I N     A N A L Y S I S     R E S U L T S"), std::string::npos);
}

} // namespace
} // namespace zerin
