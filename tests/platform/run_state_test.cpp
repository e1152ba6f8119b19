// Named blocks of kept values go back to their initial values on reset_run_state().
#include <gtest/gtest.h>

#include "platform/run_state.hpp"

namespace zerin {
namespace {

struct Kept {
    int calls = 0;
    double last = -1.0;
};
RunBlock<Kept> KEPT;

TEST(RunState, ResetPutsEveryBlockBackToItsStart) {
    EXPECT_EQ(KEPT->calls, 0); // the test main resets before each test
    KEPT->calls = 3;
    KEPT->last = 2.5;
    reset_run_state();
    EXPECT_EQ(KEPT->calls, 0);
    EXPECT_EQ(KEPT->last, -1.0);
}

} // namespace
} // namespace zerin
