#include "platform/blas_threads.hpp"

#include <cstdlib>
#include <cstring>

#include <cblas.h>
#include <sched.h>

namespace zerin {
namespace {

// OpenBLAS starts its thread pool while the shared libraries are initialised, before main: as many
// threads as OPENBLAS_NUM_THREADS asks for or, without it, one per processor the process may run
// on. Each thread books its own buffer at once, and under a limit on virtual memory a failed
// booking is retried for ever, so the process would hang before it could report anything. An
// executable's pre-initialisation functions run before any shared library's: without
// OPENBLAS_NUM_THREADS the process is narrowed there to one processor, so that OpenBLAS starts
// with one thread and no pool, and blas_default_threads() gives the processors back. (The
// environment cannot be set that early: the C library takes its own copy of it afterwards.)
cpu_set_t start_mask;  // the processors the process was started on
bool narrowed = false; // the process runs on one of them until blas_default_threads()

void narrow_for_blas(int, char**, char** envp) {
    for (char** e = envp; e != nullptr && *e != nullptr; ++e)
        if (std::strncmp(*e, "OPENBLAS_NUM_THREADS=", 21) == 0) return;
    if (sched_getaffinity(0, sizeof start_mask, &start_mask) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &start_mask)) {
            CPU_SET(c, &one);
            break;
        }
    narrowed = sched_setaffinity(0, sizeof one, &one) == 0;
}

} // namespace

__attribute__((section(".preinit_array"),
               used)) void (*const zerin_narrow_for_blas)(int, char**, char**) = narrow_for_blas;

void blas_default_threads() {
    if (narrowed) {
        sched_setaffinity(0, sizeof start_mask, &start_mask);
        narrowed = false;
    }
    if (std::getenv("OPENBLAS_NUM_THREADS") == nullptr) openblas_set_num_threads(1);
}

} // namespace zerin
