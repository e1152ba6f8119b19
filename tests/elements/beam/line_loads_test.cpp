#include "elements/beam/line_loads.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zerin {
namespace {

// Axes of a blade in the plane x = const, turned by PSI about the global x axis: local x along the
// blade (radial), local y along its motion, local z along global x (rows of T, stored by columns).
void blade_axes(double psi, double* T) {
    const double c = std::cos(psi), s = std::sin(psi);
    const double ex[3] = {0, -s, c}, ey[3] = {0, -c, -s}, ez[3] = {1, 0, 0};
    for (int k = 0; k < 3; ++k) T[3 * k] = ex[k], T[3 * k + 1] = ey[k], T[3 * k + 2] = ez[k];
}

// A load steady in space on a member that turns step by step stays that load: its element-axis
// components are those of the same global vector in the new axes, after any number of turns.
TEST(LineLoads, HeldLoadKeepsItsDirectionInSpace) {
    const double g[3] = {1000.0, 300.0, -200.0}; // N/m in global axes, both ends
    double Told[9], Tnew[9];
    blade_axes(0.0, Told);
    double q[6];
    for (int j = 0; j < 2; ++j)
        for (int r = 0; r < 3; ++r) q[3 * j + r] = Told[r] * g[0] + Told[r + 3] * g[1] + Told[r + 6] * g[2];
    const double dpsi = 0.064; // a step of a rotor at 16 rad/s, 0.004 s
    const int steps = 1000;    // ten turns and more
    for (int k = 1; k <= steps; ++k) {
        blade_axes(k * dpsi, Tnew);
        hold_line_loads(Told, Tnew, q);
        std::copy(Tnew, Tnew + 9, Told);
    }
    for (int j = 0; j < 2; ++j)
        for (int c = 0; c < 3; ++c) {
            const double back =
                Told[3 * c] * q[3 * j] + Told[3 * c + 1] * q[3 * j + 1] + Told[3 * c + 2] * q[3 * j + 2];
            EXPECT_NEAR(back, g[c], 1e-9) << "end " << j + 1 << " component " << c + 1;
        }
}

TEST(LineLoads, LoadTypeByCaseAndElement) {
    // 3 elements, 2 load cases: case 2 marks element 2 as following its axes
    const std::int32_t mlotyp[6] = {0, 0, 0, 0, 1, 0};
    EXPECT_EQ(line_load_type(mlotyp, 6, 2, 3, 2), 1);
    EXPECT_EQ(line_load_type(mlotyp, 6, 1, 3, 2), 0);
    EXPECT_EQ(line_load_type(mlotyp, 6, 3, 3, 2), 0); // a combination beyond the table
    EXPECT_EQ(line_load_type(nullptr, 0, 1, 3, 2), 0);
    EXPECT_FALSE(line_loads_fixed_in_space(mlotyp, 6, 2, 3, 2));
    EXPECT_TRUE(line_loads_fixed_in_space(mlotyp, 6, 2, 3, 1));
    EXPECT_TRUE(line_loads_fixed_in_space(mlotyp, 6, 1, 3, 2)); // only case 1 counts
}

} // namespace
} // namespace zerin
