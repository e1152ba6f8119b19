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

/// OUT(k) := A(k) + T * B(k) for the N words (N even, known when compiled), two at a time: each word
/// the scalar a + t * b, the product and then the sum. OUT may be A; B is another array than OUT.
template <int N>
[[gnu::always_inline]] inline void add_scaled_pairs(double* out, const double* a, double t, const double* b) {
    static_assert(N % 2 == 0);
    const V2 s = splat(t);
#pragma GCC unroll 6
    for (int k = 0; k < N; k += 2) store2(out + k, load2(a + k) + s * load2(b + k));
}

} // namespace zerin
