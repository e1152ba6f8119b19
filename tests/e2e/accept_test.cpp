// The runner's accept mode: it writes a case's goldens only when the case's anchors hold. The runner
// itself (this executable) runs a copy of a short case in a scratch root, once with an anchor that
// fails and once with the case's own anchors.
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

    // Exit status of this runner in accept mode over the scratch root (its end-to-end cases only; a
    // shard of the ctest run passes its shard to no child).
    int accept() const {
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const std::string cmd = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX ZERIN_E2E_ROOT=\"" +
                                root.string() + "\" ZERIN_E2E_ACCEPT=1 \"" + self +
                                "\" --gtest_filter=E2E.quit --gtest_brief=1 >\"" + (root / "log").string() +
                                "\" 2>&1";
        const int st = std::system(cmd.c_str());
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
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

} // namespace
