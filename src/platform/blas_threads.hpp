// Thread count of the BLAS library (OpenBLAS).
#pragma once

namespace zerin {

/// Runs BLAS on one thread unless OPENBLAS_NUM_THREADS says otherwise, so that sums are formed in
/// the same order on every run and results repeat bit for bit.
void blas_default_threads();

} // namespace zerin
