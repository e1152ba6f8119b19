// The process's keyboard and screen redirected to files for the life of an object: the driver
// prompts on the standard units whatever a test sets, so whole analyses run inside a test process
// read their answers from a file and write their screen to another; and such a run.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "driver/analysis_driver.hpp"
#include "platform/units.hpp"
#include "support/work_space.hpp"
#include "workarray/raf_library.hpp"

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

/// Runs an analysis in the current folder as the entry function does (a work space of WORDS, a
/// million by default, the driver, the random-access files and every unit closed), the keyboard
/// read from ANSWERS and the screen written to SCREEN; returns the driver's value.
inline int run_analysis_here(const std::filesystem::path& answers, const std::filesystem::path& screen,
                             int words = 1000000) {
    Console con(answers, screen);
    WorkSpace ws(words);
    std::int32_t iopt = 0;
    const int value = ZERIN(ws.IW(), ws.RW(), ws.n, iopt);
    int e = 0;
    RAFCLA(e);
    units_close_all();
    return value;
}

} // namespace zerin::testing
