// Small records and a numeric gradient for the section model tests.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zerin::testing {

/// A 1-based record of N reals, zero-filled.
struct Rec {
    explicit Rec(int n) : v(static_cast<std::size_t>(n), 0.0) {}
    double& operator()(int i) { return v[static_cast<std::size_t>(i - 1)]; }
    double operator()(int i) const { return v[static_cast<std::size_t>(i - 1)]; }
    double* p() { return v.data(); }
    const double* p() const { return v.data(); }
    std::vector<double> v;
};

/// Element parameter record (40 words) with yield stress FY (word 6) and Young's modulus E (word 4).
inline Rec element(double fy, double E = 210000.0) {
    Rec e(40);
    e(4) = E;
    e(6) = fy;
    return e;
}

/// Central-difference gradient of FUN at F (relative step 1e-6 of the largest component, at least 1e-7).
template <class Fun> std::array<double, 6> numeric_gradient(const std::array<double, 6>& f, Fun&& fun) {
    std::array<double, 6> g{};
    double scale = 0.0;
    for (double v : f) scale = std::max(scale, std::abs(v));
    const double h = std::max(1e-6 * scale, 1e-7);
    for (int i = 0; i < 6; ++i) {
        auto a = f, b = f;
        a[static_cast<std::size_t>(i)] += h;
        b[static_cast<std::size_t>(i)] -= h;
        g[static_cast<std::size_t>(i)] = (fun(a.data()) - fun(b.data())) / (2.0 * h);
    }
    return g;
}

} // namespace zerin::testing
