// Main of every GoogleTest executable. Every process works in a fresh folder of its own, so files a
// test writes by a relative name (listings, fort.N, scratch inputs) never meet those of a test
// process running beside it; and every test starts from the run state a new analysis starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/blas_threads.hpp"
#include "platform/run_state.hpp"

namespace {

// Values kept between calls (named blocks) go back to their start before every test.
class ResetRunState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { zerin::reset_run_state(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zerin::blas_default_threads();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetRunState);
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path() / ("zerin_test_" + std::to_string(::getpid()));
    fs::create_directories(dir, ec);
    if (!ec) fs::current_path(dir, ec);
    const int rc = RUN_ALL_TESTS();
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir, ec);
    return rc;
}
