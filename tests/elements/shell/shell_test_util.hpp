// Test helpers of the shell kernels: eigenvalues of a small symmetric matrix, nodal rotation
// matrices of a small motion, the interior-force check of a patch and a dense solve.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <gtest/gtest.h>
#include <vector>

namespace zerin::corot {

// Eigenvalues of a symmetric n x n matrix (by rows) by cyclic Jacobi rotations.
inline std::vector<double> sym_eigenvalues(std::vector<double> A, int n) {
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) off += A[n * p + q] * A[n * p + q];
        if (off < 1e-30) break;
        for (int p = 0; p < n; ++p)
            for (int q = p + 1; q < n; ++q) {
                const double apq = A[n * p + q];
                if (std::fabs(apq) < 1e-300) continue;
                const double th = (A[n * q + q] - A[n * p + p]) / (2 * apq);
                const double t = (th >= 0 ? 1.0 : -1.0) / (std::fabs(th) + std::sqrt(th * th + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (int k = 0; k < n; ++k) { // columns p, q
                    const double akp = A[n * k + p], akq = A[n * k + q];
                    A[n * k + p] = c * akp - s * akq, A[n * k + q] = s * akp + c * akq;
                }
                for (int k = 0; k < n; ++k) { // rows p, q
                    const double apk = A[n * p + k], aqk = A[n * q + k];
                    A[n * p + k] = c * apk - s * aqk, A[n * q + k] = s * apk + c * aqk;
                }
            }
    }
    std::vector<double> ev(n);
    for (int i = 0; i < n; ++i) ev[i] = A[n * i + i];
    std::sort(ev.begin(), ev.end());
    return ev;
}

// Rotation matrix I + S(th) of a small rotation th (by rows) into R.
inline void small_rotation(const double* th, double* R) {
    R[0] = 1, R[1] = -th[2], R[2] = th[1], R[3] = th[2], R[4] = 1, R[5] = -th[0];
    R[6] = -th[1], R[7] = th[0], R[8] = 1;
}

// Forces of the four interior nodes (5 to 8 of the patch) at most rel of the largest boundary force.
inline void expect_interior_free(const std::vector<double>& R, double rel) {
    double big = 0.0;
    for (int n = 0; n < 4; ++n)
        for (int k = 0; k < 6; ++k) big = std::max(big, std::fabs(R[6 * n + k]));
    ASSERT_GT(big, 0.0);
    for (int n = 4; n < 8; ++n)
        for (int k = 0; k < 6; ++k)
            EXPECT_LE(std::fabs(R[6 * n + k]), rel * big) << "node " << n + 1 << " dof " << k;
}

// Solution u of K u = F (K by rows) with the dofs in `fixed` held at zero: Gaussian elimination
// with partial pivoting.
inline std::vector<double> dense_solve(const std::vector<double>& K, const std::vector<double>& F,
                                       const std::vector<bool>& fixed) {
    const int nd = static_cast<int>(F.size());
    std::vector<int> free;
    for (int i = 0; i < nd; ++i)
        if (!fixed[i]) free.push_back(i);
    const std::size_t n = free.size(), w = n + 1;
    std::vector<double> A(n * w);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            A[i * w + j] = K[static_cast<std::size_t>(free[i]) * nd + free[j]];
        A[i * w + n] = F[free[i]];
    }
    for (std::size_t c = 0; c < n; ++c) { // Gaussian elimination with partial pivoting
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(A[r * w + c]) > std::fabs(A[p * w + c])) p = r;
        for (std::size_t j = 0; j <= n; ++j) std::swap(A[c * w + j], A[p * w + j]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = A[r * w + c] / A[c * w + c];
            if (f != 0.0)
                for (std::size_t j = c; j <= n; ++j) A[r * w + j] -= f * A[c * w + j];
        }
    }
    std::vector<double> x(n), u(nd, 0.0);
    for (std::size_t r = n; r-- > 0;) {
        double s = A[r * w + n];
        for (std::size_t j = r + 1; j < n; ++j) s -= A[r * w + j] * x[j];
        x[r] = s / A[r * w + r];
    }
    for (std::size_t i = 0; i < n; ++i) u[free[i]] = x[i];
    return u;
}

} // namespace zerin::corot
