#include "platform/blas_threads.hpp"

#include <cstdlib>

#include <cblas.h>

namespace zerin {

void blas_default_threads() {
    if (std::getenv("OPENBLAS_NUM_THREADS") == nullptr) openblas_set_num_threads(1);
}

} // namespace zerin
