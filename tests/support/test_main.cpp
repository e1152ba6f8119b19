// Main of every GoogleTest executable: ctest runs each test case as its own process, many at once,
// so every process works in a fresh folder of its own. Files a test writes by a relative name
// (listings, fort.N, scratch inputs) then never meet those of a test running beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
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
