// The 10 m cantilever tube of the linear examples (D 0.5, t 0.02, E 2.1E11, G = E/2.6, shear area
// 0.0150971) in the x-z plane with shear deformation (theta_y = -dw/dx), node 1 fixed: its stiffness
// terms by closed form, and the 12 x 12 element matrix of one element along x.
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

namespace zerin::test {

struct Cantilever {
    double E = 2.1e11, G = 2.1e11 / 2.6, As = 0.0150971, L = 10.0;
    double I = std::numbers::pi / 64.0 * (std::pow(0.5, 4) - std::pow(0.46, 4));
    double phi = 12.0 * E * I / (G * As * L * L);
    double k = E * I / ((1.0 + phi) * L * L * L);
    double kww = 12.0 * k;                // tip force per tip deflection, rotation held
    double kwt = 6.0 * L * k;             // tip force per tip rotation
    double ktt = (4.0 + phi) * L * L * k; // tip moment per tip rotation
    /// Tip deflection and rotation under the tip force P (z), from the 2 x 2 system of the tip.
    double tip_w(double P) const { return P / (kww - kwt * kwt / ktt); }
    double tip_theta(double P) const { return -kwt * tip_w(P) / ktt; }
    /// Element matrix in element axes, by columns; axial terms keep dofs 1 and 7 determinate.
    std::vector<double> matrix() const {
        std::vector<double> K(144, 0.0);
        auto set = [&](int i, int j, double v) {
            K[static_cast<std::size_t>((j - 1) * 12 + i - 1)] = v;
            K[static_cast<std::size_t>((i - 1) * 12 + j - 1)] = v;
        };
        set(1, 1, 1.0e9), set(7, 7, 1.0e9), set(1, 7, -1.0e9);
        set(3, 3, kww), set(3, 5, -kwt), set(3, 9, -kww), set(3, 11, -kwt);
        set(5, 5, ktt), set(5, 9, kwt), set(5, 11, (2.0 - phi) * L * L * k);
        set(9, 9, kww), set(9, 11, kwt), set(11, 11, ktt);
        return K;
    }
};

} // namespace zerin::test
