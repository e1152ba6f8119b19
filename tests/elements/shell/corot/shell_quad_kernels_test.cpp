// Co-rotated four-node shell: kernel geometry and rigid-body modes (rectangle, skewed and warped
// elements, free patches), degenerate shapes refused, and the element through its routine in a
// work space. The patch tests and textbook strips and plates it shares with the three-node shell
// are in shell_kinds_test.cpp.
#include "elements/shell/corot/corot_element.hpp"
#include "elements/shell/corot/shell_quad_kernels.hpp"
#include "shell_test_util.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace zerin::corot {
namespace {

// One quadrilateral through corElement with its own history.
using ShellQuadQuad = ShellElement<4>;

// -- kernel geometry and properties --

TEST(ShellQuadKernel, RectangleAreaAndGaussMeasures) {
    const double x[4] = {0, 2, 2, 0}, y[4] = {0, 0, 1, 1}, z[4] = {};
    double g1[3], g2[3];
    EXPECT_DOUBLE_EQ(4 * quad_jacobian(x, y, z, 0, 0, g1, g2), 2.0);
    for (double xi : {-0.577350269, 0.577350269})
        for (double eta : {-0.577350269, 0.577350269})
            EXPECT_DOUBLE_EQ(quad_jacobian(x, y, z, xi, eta, g1, g2) * 1.0 * 1.0, 0.5);
    // the basic matrices give the constant strain and curvature of linear and quadratic fields
    double Lm[36], Lb[36];
    lb_membrane_quad(x, y, 1.5, Lm);
    ASSERT_EQ(lb_bending_quad(2, x, y, Lb), CorStatus::Ok);
    double dm[12], db[12];
    for (int k = 0; k < 4; ++k) {
        dm[3 * k] = 3 * x[k] + 2 * y[k], dm[3 * k + 1] = 5 * y[k], dm[3 * k + 2] = 0.7; // ex 3, ey 5, gxy 2
        const double X = x[k], Y = y[k]; // w = (X^2 + 4XY + 3Y^2)/2: kx 1, ky 3, kxy 2*2
        db[3 * k] = (X * X + 4 * X * Y + 3 * Y * Y) / 2, db[3 * k + 1] = 2 * X + 3 * Y,
               db[3 * k + 2] = -(X + 2 * Y);
    }
    const double em[3] = {3, 5, 2}, eb[3] = {1, 3, 4};
    for (int r = 0; r < 3; ++r) {
        double sm = 0, sb = 0;
        for (int j = 0; j < 12; ++j) sm += Lm[12 * r + j] * dm[j], sb += Lb[12 * r + j] * db[j];
        EXPECT_NEAR(sm / 2, em[r], 1e-12) << r;
        EXPECT_NEAR(sb / 2, eb[r], 1e-12) << r;
    }
    EXPECT_EQ(lb_bending_quad(1, x, y, Lb), CorStatus::WrongType);
}

// The kernel at rest has the six rigid-body modes and, on its own, one more zero-energy mode: the
// alternating drilling pattern (+1, -1, +1, -1) together with the constant strain that cancels its
// basic strain. The seven higher-order membrane parameters do not see that pattern (every row of
// the corner construction is orthogonal to it); in a mesh the neighbours hold it.
TEST(ShellQuadKernel, RigidModesAndTheDrillingHourglassOfFlatSkewedAndWarpedElements) {
    const double shapes[3][12] = {
        {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0},                // rectangle 2 x 1
        {0, 0, 0, 2, 0.2, 0, 2.5, 1.4, 0, 0.3, 1.1, 0},      // skewed
        {0, 0, 0.05, 1, 0, -0.05, 1, 1, 0.05, 0, 1, -0.05}}; // warped, z = +-0.05 edge
    for (const auto& s : shapes) {
        ShellQuadQuad q;
        q.t = 0.1;
        std::copy(s, s + 12, q.X0);
        ASSERT_EQ(q.call(), CorStatus::Ok);
        for (int i = 0; i < 24; ++i) EXPECT_EQ(q.f[i], 0.0);
        std::vector<double> K(q.K, q.K + 576);
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < i; ++j)
                EXPECT_NEAR(K[24 * i + j], K[24 * j + i], 1e-9 * std::fabs(K[24 * i + i]));
        const auto ev = sym_eigenvalues(K, 24);
        const double big = ev.back();
        for (int i = 0; i < 7; ++i) EXPECT_LE(std::fabs(ev[i]), 1e-10 * big) << i;
        for (int i = 7; i < 24; ++i) EXPECT_GT(ev[i], 1e-6 * big) << i;
    }
    // the seventh: drilling hourglass plus the constant strain that cancels its basic strain
    ShellQuadQuad q;
    const double x[4] = {0, 2, 2, 0}, y[4] = {0, 0, 1, 1};
    double Lm[36], e[3] = {};
    lb_membrane_quad(x, y, 1.5, Lm);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) e[r] += Lm[12 * r + 3 * k + 2] * (k % 2 == 0 ? 1.0 : -1.0) / 2;
    ASSERT_GT(std::fabs(e[0]) + std::fabs(e[1]), 0.1);
    double d[24] = {};
    for (int k = 0; k < 4; ++k) {
        d[6 * k] = -e[0] * x[k] - e[2] * y[k] / 2, d[6 * k + 1] = -e[1] * y[k] - e[2] * x[k] / 2;
        d[6 * k + 5] = k % 2 == 0 ? 1.0 : -1.0;
    }
    ASSERT_EQ(q.call(), CorStatus::Ok);
    double big = 0.0;
    for (int i = 0; i < 576; ++i) big = std::max(big, std::fabs(q.K[i]));
    for (int i = 0; i < 24; ++i) {
        double v = 0.0;
        for (int j = 0; j < 24; ++j) v += q.K[24 * i + j] * d[j];
        EXPECT_LE(std::fabs(v), 1e-10 * big) << i;
    }
}

TEST(ShellQuadKernel, MeanRotationParameterVanishesUnderRigidInPlaneRotation) {
    const double x[4] = {0, 2, 2.5, 0.3}, y[4] = {0, 0.2, 1.4, 1.1}, z[4] = {};
    double P[84];
    ASSERT_EQ(hm_param_quad(x, y, z, P), CorStatus::Ok);
    const double om = 1e-3;
    double dm[12];
    for (int k = 0; k < 4; ++k) dm[k] = -om * y[k], dm[4 + k] = om * x[k], dm[8 + k] = om;
    for (int r = 0; r < 7; ++r) {
        double v = 0;
        for (int j = 0; j < 12; ++j) v += P[12 * r + j] * dm[j];
        EXPECT_NEAR(v, 0.0, 1e-15) << "parameter " << r + 1;
    }
    // a drilling rotation of one node alone is its deviation from the mean (0.75, -0.25)
    EXPECT_EQ(P[8], 0.75);
    EXPECT_EQ(P[9], -0.25);
}

TEST(ShellQuadKernel, BowTieAndReflexElementsAreRefused) {
    const double shapes[2][12] = {
        {0, 0, 0, 2, 0, 0, 0, 1.5, 0, 1.5, 2, 0},    // bow-tie: edges 2-3 and 4-1 cross
        {0, 0, 0, 2, 0, 0, 0.25, 0.25, 0, 0, 2, 0}}; // reflex corner at node 3
    for (const auto& s : shapes) {
        ShellQuadQuad q;
        std::copy(s, s + 12, q.X0);
        q.hy[0] = q.hf[0] = q.hs[0] = 7.0;
        EXPECT_EQ(q.call(1), CorStatus::Degenerate);
        EXPECT_NE(cor_messages().find("Degenerate quadrilateral"), std::string::npos) << cor_messages();
        EXPECT_EQ(q.hy[0], 7.0);
        EXPECT_EQ(q.hf[0], 7.0);
    }
}

// Stiffness of quadrilaterals with 3-D node coordinates, assembled (by rows, 6 dofs a node).
std::vector<double> assemble3d(const std::vector<std::array<double, 3>>& X,
                               const std::vector<std::array<int, 4>>& quads, double E, double nu, double t) {
    return assemble_shells(X, quads, E, nu, t, 40);
}

// Zero eigenvalues (at most 1e-10 of the largest) of the free stiffness of quadrilaterals (nodes X,
// elements by node lists) at rest.
int zero_modes(const std::vector<std::array<double, 3>>& X, const std::vector<std::array<int, 4>>& quads) {
    const auto K = assemble3d(X, quads, 1e6, 0.25, 0.1);
    const auto ev = sym_eigenvalues(K, 6 * static_cast<int>(X.size()));
    int n = 0;
    for (double v : ev) n += std::fabs(v) <= 1e-10 * ev.back() ? 1 : 0;
    return n;
}

// A lone quadrilateral has the six rigid modes and the drilling hourglass (the test above); two or
// more that share an edge hold the hourglass between them: any free patch has exactly six, flat,
// skewed or warped.
TEST(ShellQuadKernel, FreePatchesOfTwoOrMoreHaveExactlyTheSixRigidModes) {
    auto grid3 = [](int nx, int ny, double skew, double warp) {
        std::vector<std::array<double, 3>> X;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                X.push_back({i + skew * j, 0.8 * j + 0.1 * i * i, (i + j) % 2 ? warp : -warp});
        std::vector<std::array<int, 4>> q;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i)
                q.push_back({j * (nx + 1) + i, j * (nx + 1) + i + 1, (j + 1) * (nx + 1) + i + 1,
                             (j + 1) * (nx + 1) + i});
        return std::pair{X, q};
    };
    EXPECT_EQ(zero_modes({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}),
              7); // the lone element
    struct Case {
        int nx, ny;
        double skew, warp;
    };
    for (const Case& c : {Case{2, 1, 0, 0}, Case{1, 2, 0.3, 0}, Case{2, 2, 0, 0}, Case{2, 2, 0.25, 0.04},
                          Case{3, 1, 0.2, 0.03}, Case{4, 4, 0.1, 0.02}}) {
        const auto [X, q] = grid3(c.nx, c.ny, c.skew, c.warp);
        EXPECT_EQ(zero_modes(X, q), 6) << c.nx << " x " << c.ny << " skew " << c.skew << " warp " << c.warp;
    }
}

} // namespace
} // namespace zerin::corot
