// Two doubles side by side for the fixed-size loops of the element pass (turns, sums of matrices,
// updates of totals): each lane is computed as the scalar expression on its word would be, the
// same operations in the same order (the build forms no fused multiply-adds).
#pragma once

#include <cstring>

namespace zerin {

typedef double V2 __attribute__((vector_size(16)));

inline V2 splat(double x) {
    return V2{x, x};
}
/// The two words at P (any alignment).
inline V2 load2(const double* p) {
    V2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store2(double* p, V2 v) {
    std::memcpy(p, &v, sizeof v);
}

} // namespace zerin
