// The process's keyboard and screen redirected to files for the life of an object: the driver
// prompts on the standard units whatever a test sets, so whole analyses run inside a test process
// read their answers from a file and write their screen to another.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace zerin::testing {

/// The keyboard read from ANSWERS and the screen written to SCREEN while the object lives.
class Console {
public:
    Console(const std::filesystem::path& answers, const std::filesystem::path& screen) {
        std::fflush(stdout);
        saved_ = ::dup(1);
        const int fd = ::open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::close(fd);
        EXPECT_NE(std::freopen(answers.c_str(), "r", stdin), nullptr);
    }
    ~Console() {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
        (void)std::freopen("/dev/null", "r", stdin);
    }
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

private:
    int saved_ = -1;
};

} // namespace zerin::testing
