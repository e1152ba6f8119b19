// Shared pieces of the wind-control tests: the screen on a captured unit, and a set-up exchange
// answered from a file.
#pragma once

#include <fstream>
#include <string>

#include "common/control_blocks.hpp"
#include "loads/wind/control/controller_exchange.hpp"
#include "support/console.hpp"
#include "support/listing.hpp"

namespace zerin::testing {

/// The screen (LUNITS.LTO) on unit 18 while the object lives.
struct Screen {
    int saved = LUNITS.LTO;
    Listing l{18, "screen"};
    Screen() { LUNITS.LTO = 18; }
    ~Screen() { LUNITS.LTO = saved; }
};

/// Set-up exchange (avrSWAP(3) = 0.1) whose questions are answered by ANSWERS; returns the error flag.
inline int exchange_setup(const std::string& answers, const std::string& outnam, int lpu) {
    std::ofstream("answers.txt") << answers;
    const int idx[1] = {3};
    const double val[1] = {0.1};
    double out[1];
    std::string msg(256, ' ');
    int e = 0;
    Console con("answers.txt", "console_screen.txt");
    CTR_3010(1, idx, val, 0, nullptr, out, "in.txt", msg, outnam, lpu, e);
    return e;
}

} // namespace zerin::testing
