// BLAS runs on one thread unless OPENBLAS_NUM_THREADS says otherwise, and the process keeps the
// processors it was started with (the test main calls blas_default_threads as the program does).
#include <gtest/gtest.h>

#include <cstdlib>

#include <cblas.h>
#include <sched.h>
#include <unistd.h>

#include "platform/blas_threads.hpp"

namespace zerin::testing {
namespace {

TEST(BlasThreads, OneThreadAndTheStartProcessors) {
    if (std::getenv("OPENBLAS_NUM_THREADS") == nullptr) {
        EXPECT_EQ(openblas_get_num_threads(), 1);
    }
    // narrowed to one processor before the libraries start, the process has its start set back:
    // that of the process that started it
    cpu_set_t self, parent;
    ASSERT_EQ(sched_getaffinity(0, sizeof self, &self), 0);
    ASSERT_EQ(sched_getaffinity(getppid(), sizeof parent, &parent), 0);
    EXPECT_TRUE(CPU_EQUAL(&self, &parent)) << CPU_COUNT(&self) << " of " << CPU_COUNT(&parent);
    blas_default_threads(); // a second call changes nothing
    EXPECT_TRUE(CPU_EQUAL(&self, &parent));
}

} // namespace
} // namespace zerin::testing
