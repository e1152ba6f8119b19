// Small vectors of three doubles (plain arrays) and 3 x 3 matrices stored by columns: the products
// the element and load routines form inline. Each is written out term by term, left to right, so that
// a caller gets the rounding of the same expression written in place.
#pragma once

#include <cmath>

namespace zerin {

/// C := A x B.
inline void cross3(const double* A, const double* B, double* C) {
    C[0] = A[1] * B[2] - A[2] * B[1];
    C[1] = A[2] * B[0] - A[0] * B[2];
    C[2] = A[0] * B[1] - A[1] * B[0];
}

/// A . B of three components.
inline double dot3(const double* A, const double* B) {
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

/// |A| of three components: the square root of dot3(A, A).
inline double norm3(const double* A) {
    return std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
}

/// A . B of N components (none for N < 1): one running sum from zero, in index order, the sum
/// RVDOTS forms for unit increments. Its zero start keeps a sum of negative zeros at +0, where dot3
/// keeps -0: the two are not exchangeable in a result that is printed.
inline double dot(const double* A, const double* B, int N) {
    double s = 0.0;
    for (int k = 0; k < N; ++k) s += A[k] * B[k];
    return s;
}

/// L := T G for the 3 x 3 matrix T stored by columns (T(i, j) = T[i + 3 j]).
inline void mat3_vec(const double* T, const double* G, double* L) {
    for (int i = 0; i < 3; ++i) L[i] = T[i] * G[0] + T[i + 3] * G[1] + T[i + 6] * G[2];
}

} // namespace zerin
