// Test helper of the shell kernels: eigenvalues of a small symmetric matrix.
#pragma once

#include <algorithm>
#include <cmath>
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

} // namespace zerin::corot
