// Small dense <-> profile helpers for the solver tests.
#pragma once

#include <random>
#include <vector>

namespace zerin::test {

struct Profile {
    int n = 0;
    std::vector<int> msky;
    std::vector<double> a;
};

/// Profile storage of a dense symmetric matrix (by columns), columns starting at their first non-zero.
inline Profile to_profile(const std::vector<double>& d, int n) {
    Profile p;
    p.n = n;
    for (int j = 0; j < n; ++j) {
        int top = j;
        for (int i = 0; i < j; ++i)
            if (d[j * n + i] != 0.0) {
                top = i;
                break;
            }
        for (int i = top; i <= j; ++i) p.a.push_back(d[j * n + i]);
        p.msky.push_back(static_cast<int>(p.a.size()));
    }
    return p;
}

/// Dense symmetric matrix of a profile (upper triangle mirrored).
inline std::vector<double> to_dense(const std::vector<double>& a, const std::vector<int>& msky, int n) {
    std::vector<double> d(n * n, 0.0);
    for (int j = 1; j <= n; ++j) {
        const int top = j == 1 ? 1 : j - (msky[j - 1] - msky[j - 2]) + 1;
        for (int i = top; i <= j; ++i)
            d[(j - 1) * n + i - 1] = d[(i - 1) * n + j - 1] = a[msky[j - 1] - j + i - 1];
    }
    return d;
}

/// Diagonally dominant symmetric matrix with ragged columns (tops[j] first row of column j, 0-based).
inline std::vector<double> ragged_spd(const std::vector<int>& tops, unsigned seed) {
    const int n = static_cast<int>(tops.size());
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> d(n * n, 0.0);
    for (int j = 0; j < n; ++j) {
        for (int i = tops[j]; i < j; ++i) d[j * n + i] = d[i * n + j] = u(rng) + (i == tops[j] ? 2.0 : 0.0);
        d[j * n + j] = 2.0 * n + 1;
    }
    return d;
}

inline std::vector<double> matvec(const std::vector<double>& d, const std::vector<double>& x, int n) {
    std::vector<double> y(n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) y[i] += d[j * n + i] * x[j];
    return y;
}

} // namespace zerin::test
