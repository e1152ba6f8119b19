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
RunBlock<Kept> SEEDED(Kept{7, 0.5});

TEST(RunState, ResetPutsEveryBlockBackToItsStart) {
    EXPECT_EQ(KEPT->calls, 0); // the test main resets before each test
    KEPT->calls = 3;
    KEPT->last = 2.5;
    SEEDED->calls = 9;
    reset_run_state();
    EXPECT_EQ(KEPT->calls, 0);
    EXPECT_EQ(KEPT->last, -1.0);
    EXPECT_EQ(SEEDED->calls, 7); // a block with an initial value goes back to it
    EXPECT_EQ(SEEDED->last, 0.5);
}

} // namespace
} // namespace zerin
