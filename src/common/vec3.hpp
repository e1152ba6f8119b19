// Small vectors of three doubles (plain arrays) and 3 x 3 matrices stored by columns: the products
// the element and load routines form inline. Each is written out term by term, left to right, so that
// a caller gets the rounding of the same expression written in place.
#pragma once

namespace zerin {

/// C := A x B.
inline void cross3(const double* A, const double* B, double* C) {
    C[0] = A[1] * B[2] - A[2] * B[1];
    C[1] = A[2] * B[0] - A[0] * B[2];
    C[2] = A[0] * B[1] - A[1] * B[0];
}

/// L := T G for the 3 x 3 matrix T stored by columns (T(i, j) = T[i + 3 j]).
inline void mat3_vec(const double* T, const double* G, double* L) {
    for (int i = 0; i < 3; ++i) L[i] = T[i] * G[0] + T[i + 3] * G[1] + T[i + 6] * G[2];
}

} // namespace zerin
