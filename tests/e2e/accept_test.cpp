// The runner's accept mode: it writes a case's goldens only when the case's anchors hold; and a case's
// masks, which leave named lines out of the golden comparison and nothing else. The runner itself
// (this executable) runs a copy of a short case in a scratch root.
#include "run_texts.hpp"

#include "support/test_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using zerin::e2e::slurp;

// The case that the accept runs copy: a run that stops at its first prompt.
const fs::path kCase = fs::path(ZERIN_TEST_DATA).parent_path() / "e2e" / "driver_quit";

// A scratch root holding one case folder "quit" (a copy of kCase) with ANCHORS and a stale golden.
struct ScratchRoot {
    fs::path root = fs::temp_directory_path() / ("zerin_e2e_accept_" + std::to_string(::getpid()));
    fs::path dir = root / "quit";

    explicit ScratchRoot(const std::string& anchors) {
        fs::remove_all(root);
        fs::create_directories(dir);
        for (const char* n : {"args", "stdin.txt", "ctrl.fem", "frame.fem"})
            fs::copy_file(kCase / n, dir / n);
        std::ofstream(dir / "anchors.txt") << anchors;
        fs::create_directories(dir / "expected");
        std::ofstream(dir / "expected" / "stdout.txt") << "stale golden\n";
        std::ofstream(dir / "expected" / "status") << "7\n";
    }
    ~ScratchRoot() { fs::remove_all(root); }

    // Exit status of this runner over the scratch root, in accept mode or not (its end-to-end cases
    // only; a shard of the ctest run passes its shard to no child). The child lays out its run
    // folders under the root too: a failed case keeps its folder for a look, and these fail on
    // purpose, so in the system's scratch folder they would pile up run after run.
    int run(bool accept) const {
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const std::string cmd = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u ZERIN_E2E_KERNEL "
                                "-u ZERIN_E2E_SHARD ZERIN_E2E_ROOT=\"" +
                                root.string() + "\" TMPDIR=\"" + root.string() + "\" " + (accept ? "ZERIN_E2E_ACCEPT=1 " : "") + "\"" + self +
                                "\" --gtest_filter=E2E.quit --gtest_brief=1 >\"" + (root / "log").string() +
                                "\" 2>&1";
        const int st = std::system(cmd.c_str());
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    int accept() const { return run(true); }
};

TEST(E2EAccept, FailedAnchorLeavesTheGoldensAlone) {
    const ScratchRoot s("stdout | contains | text the run never prints | a failing anchor\n");
    EXPECT_NE(s.accept(), 0) << slurp(s.root / "log");
    EXPECT_EQ(slurp(s.dir / "expected" / "stdout.txt"), "stale golden\n");
    EXPECT_EQ(slurp(s.dir / "expected" / "status"), "7\n");
}

TEST(E2EAccept, HeldAnchorsWriteTheGoldens) {
    const ScratchRoot s(slurp(kCase / "anchors.txt"));
    EXPECT_EQ(s.accept(), 0) << slurp(s.root / "log");
    EXPECT_EQ(slurp(s.dir / "expected" / "status"), slurp(kCase / "expected" / "status"));
    const std::string golden = slurp(s.dir / "expected" / "stdout.txt");
    EXPECT_NE(golden.find("\n   quit now\n"), std::string::npos) << golden;
}

// A golden whose prompt line differs from the run: a mask naming that line lets the case pass; a mask
// of another line, or one without its reason, does not.
TEST(E2EMasks, OnlyTheNamedLinesLeaveTheComparison) {
    struct Case {
        const char* masks;
        bool passes;
    };
    const Case cases[] = {
        {"stdout | ^ +Structure file  prefix  :.* | the prompt line of this test\n", true},
        {"stdout | ^ +Control   file  prefix  :.* | another line\n", false},
        {"run1.out | ^ +Structure file  prefix  :.* | another file\n", false},
        {"stdout | ^ +Structure file  prefix  :.*\n", false},
    };
    for (const Case& c : cases) {
        const ScratchRoot s(slurp(kCase / "anchors.txt"));
        std::string golden = slurp(kCase / "expected" / "stdout.txt");
        const std::string prompt = "Structure file  prefix  : ";
        golden.replace(golden.find(prompt), prompt.size(), "Structure file  prefix  : 12.5");
        std::ofstream(s.dir / "expected" / "stdout.txt") << golden;
        fs::copy_file(kCase / "expected" / "status", s.dir / "expected" / "status",
                      fs::copy_options::overwrite_existing);
        std::ofstream(s.dir / "masks") << c.masks;
        EXPECT_EQ(s.run(false) == 0, c.passes) << c.masks << slurp(s.root / "log");
    }
}

} // namespace
