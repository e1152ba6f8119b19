// The co-rotated four-node (kind 40) and three-node (kind 30) shells held to the same checks, one
// table row per element kind with its bands: MacNeal-Harder patch tests through the library's entry
// (constant membrane strain and constant curvature), and textbook strips and plates assembled here
// and solved densely: a clamped strip under tip moment and tip shear against beam theory, a simply
// supported square plate against Navier's series, and a cantilever rolled into a circle by an end
// moment with Newton iterations. A triangle mesh is the quadrilateral mesh split on the diagonal from
// each quadrilateral's first node.
#include "elements/shell/corot/corot_element.hpp"
#include "elements/shell/shell_result.hpp"
#include "shell_test_util.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zerin::corot {
namespace {

using RecordWriter = void (*)(int, int, int, const double*, const double*, const double*, double*, double,
                              const double*, int, int&);

// An element kind and what it is held to.
struct ShellKind {
    const char* name;
    int kind;            // 40 four-node, 30 three-node
    RecordWriter record; // its result record
    int groups;          // point groups of the record
    double shear_band;   // relative band of the strip's tip deflection under tip shear
    double navier_band;  // relative band of the plate's centre deflection
    // The strip rolled up: nx elements of length a (L = nx a) in one row of width 1, the moment
    // 2 pi EI/L in `steps` equal load steps; band of the tip positions, and the most Newton
    // iterations a step may take (30: only that every step converges).
    int roll_nx;
    double roll_a;
    int roll_steps;
    double roll_band;
    int roll_iterations;
};

const ShellKind kKinds[] = {
    {"quadrilateral", 40, QuadSh13a, 5, 0.02, 0.02, 16, 0.75, 20, 0.12, 30},
    {"triangle", 30, TriSh13a, 4, 0.03, 0.03, 10, 1.0, 30, 0.1, 7},
};

class ShellKinds : public ::testing::TestWithParam<ShellKind> {};

// Quadrilaterals by their four nodes around, or the triangles they split into.
template <std::size_t NN>
std::vector<std::array<int, NN>> elements_of(const std::vector<std::array<int, 4>>& quads) {
    std::vector<std::array<int, NN>> out;
    for (const auto& q : quads) {
        if constexpr (NN == 4) {
            out.push_back(q);
        } else {
            out.push_back({q[0], q[1], q[2]});
            out.push_back({q[0], q[2], q[3]});
        }
    }
    return out;
}

// -- patch tests --

// MacNeal-Harder patch: 8 nodes, 5 quadrilaterals.
const double kPatchXY[8][2] = {{0, 0},       {0.24, 0},    {0.24, 0.12}, {0, 0.12},
                               {0.04, 0.02}, {0.18, 0.03}, {0.16, 0.08}, {0.08, 0.08}};
const std::vector<std::array<int, 4>> kPatchQuads = {
    {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {4, 5, 6, 7}};

struct PatchResult {
    std::vector<double> R;                         // assembled nodal forces, 6 per node
    std::vector<double> Rlin;                      // the same from the stiffness at rest times the field
    std::vector<std::array<double, 6>> resultants; // first-point resultants in global axes
    std::vector<std::array<double, 48>> records;   // result records
};

// Every element of the patch set to the field and its state committed.
template <std::size_t NN>
PatchResult run_patch_of(const ShellKind& k, const std::function<void(double, double, double*)>& field) {
    PatchResult out;
    out.R.assign(48, 0.0);
    out.Rlin.assign(48, 0.0);
    constexpr std::size_t nd = 6 * NN;
    for (const auto& el : elements_of<NN>(kPatchQuads)) {
        ShellElement<NN> e;
        for (std::size_t n = 0; n < NN; ++n)
            e.X0[3 * n] = kPatchXY[el[n]][0], e.X0[3 * n + 1] = kPatchXY[el[n]][1];
        ShellElement<NN> rest = e;
        EXPECT_EQ(rest.call(), CorStatus::Ok);
        double d[nd];
        for (std::size_t n = 0; n < NN; ++n) field(e.X0[3 * n], e.X0[3 * n + 1], d + 6 * n);
        for (std::size_t n = 0; n < NN; ++n)
            for (std::size_t c = 0; c < 6; ++c)
                for (std::size_t j = 0; j < nd; ++j)
                    out.Rlin[6 * el[n] + c] += rest.K[nd * (6 * n + c) + j] * d[j];
        e.set_motion(field);
        EXPECT_EQ(e.call(1), CorStatus::Ok);
        for (std::size_t n = 0; n < NN; ++n)
            for (std::size_t c = 0; c < 6; ++c) out.R[6 * el[n] + c] += e.f[6 * n + c];
        // resultants of the basic point from the element frame (rows e1, e2) back to global x, y
        const double c = e.Re[0], s = e.Re[1];
        auto back = [&](const double* v) {
            const double a = v[0], b = v[1], m = v[2];
            return std::array<double, 3>{c * c * a + s * s * b - 2 * c * s * m,
                                         s * s * a + c * c * b + 2 * c * s * m,
                                         c * s * (a - b) + (c * c - s * s) * m};
        };
        const auto nres = back(e.hf), mres = back(e.hf + 3);
        out.resultants.push_back({nres[0], nres[1], nres[2], mres[0], mres[1], mres[2]});
        const double mblock[11] = {e.mat[0], e.mat[1], e.mat[2] / 1.12, 0, 0, 0, 0.1, 0, 0.15, 1.0, 1.0};
        std::array<double, 48> rec{};
        int ierr = 0;
        k.record(k.groups, 1, 5, e.hy, e.hf, e.hs, rec.data(), e.t, mblock, 6, ierr);
        EXPECT_EQ(ierr, 0);
        out.records.push_back(rec);
    }
    return out;
}

PatchResult run_patch(const ShellKind& k, const std::function<void(double, double, double*)>& field) {
    return k.kind == 40 ? run_patch_of<4>(k, field) : run_patch_of<3>(k, field);
}

TEST_P(ShellKinds, PatchUnderConstantMembraneStrainLeavesInteriorNodesFreeAndGivesExactStresses) {
    const ShellKind& k = GetParam();
    const auto r = run_patch(k, [](double x, double y, double* d) {
        const double v[6] = {1e-6 * (x + y / 2), 1e-6 * (y + x / 2), 0, 0, 0, 0};
        std::copy(v, v + 6, d);
    });
    expect_interior_free(r.Rlin, 1e-8);
    // Co-rotated, the forces act on the deformed patch: what is left at the interior nodes is of
    // the order of the strain (1e-6) relative to the boundary forces.
    expect_interior_free(r.R, 1e-5);
    // sx = sy = E(1 + nu)/(1 - nu^2)*1e-6 = 1.333333, txy = E/(2(1 + nu))*1e-6 = 0.4 (channels 6-8)
    for (const auto& n : r.resultants) {
        EXPECT_NEAR(n[0] / 0.001, 4.0 / 3.0, 1e-6);
        EXPECT_NEAR(n[1] / 0.001, 4.0 / 3.0, 1e-6);
        EXPECT_NEAR(n[2] / 0.001, 0.4, 1e-6);
    }
    // in each element's own axes the record keeps the invariants of that stress
    for (const auto& rec : r.records) {
        EXPECT_EQ(rec[12], 6.0);                                                     // channel number
        EXPECT_NEAR(rec[13] + rec[15], 8.0 / 3.0, 1e-6);                             // channels 6 + 7
        EXPECT_NEAR(rec[13] * rec[15] - rec[17] * rec[17], 16.0 / 9.0 - 0.16, 1e-6); // determinant
    }
    EXPECT_NEAR(r.records[0][13], 4.0 / 3.0, 1e-6); // the first element has its first edge along x
    EXPECT_NEAR(std::fabs(r.records[0][17]), 0.4, 1e-6);
}

TEST_P(ShellKinds, PatchUnderConstantCurvatureLeavesInteriorNodesFreeAndGivesExactMoments) {
    const ShellKind& k = GetParam();
    const auto r = run_patch(k, [](double x, double y, double* d) {
        const double w = 1e-6 * (x * x + x * y + y * y) / 2;
        const double v[6] = {0, 0, w, 1e-6 * (x / 2 + y), -1e-6 * (x + y / 2), 0};
        std::copy(v, v + 6, d);
    });
    expect_interior_free(r.Rlin, 1e-8);
    // |Mx|, |My| = D(1 + nu)*1e-6, |Mxy| = D(1 - nu)/2*1e-6, as stresses over t^2/6 (channels 9-11)
    const double D = 1e6 * 1e-9 / (12 * (1 - 0.0625)), w = 1e-6 / 6;
    const double sgn = r.resultants[0][3] > 0 ? 1.0 : -1.0;
    for (const auto& m : r.resultants) {
        EXPECT_NEAR(sgn * m[3] / w, 6.6667e-4, 1e-8);
        EXPECT_NEAR(sgn * m[4] / w, 6.6667e-4, 1e-8);
        EXPECT_NEAR(std::fabs(m[5]) / w, 2.0e-4, 1e-9);
        EXPECT_NEAR(sgn * m[3], D * 1.25e-6, 1e-9 * D * 1.25e-6);
        EXPECT_GT(m[5] * r.resultants[0][5], 0.0); // one sign pattern
    }
    for (const auto& rec : r.records) {
        EXPECT_NEAR(std::fabs(rec[19] + rec[21]), 2 * 6.6667e-4, 1e-8);
        EXPECT_NEAR(rec[19] * rec[21] - rec[23] * rec[23], 6.6667e-4 * 6.6667e-4 - 4e-8, 1e-11);
    }
    EXPECT_NEAR(std::fabs(r.records[0][19]), 6.6667e-4, 1e-8);
    EXPECT_NEAR(std::fabs(r.records[0][23]), 2.0e-4, 1e-9);
}

// -- textbook checks: test-side assembly and a dense solve --

struct Mesh {
    std::vector<std::array<double, 2>> xy;
    std::vector<std::array<int, 4>> quads;
    double E, nu, t;
};

// Structured mesh of nx x ny rectangles of size a x b.
Mesh grid(int nx, int ny, double a, double b) {
    Mesh m{};
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) m.xy.push_back({a * i, b * j});
    auto id = [&](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            m.quads.push_back({id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j + 1)});
    return m;
}

// Linear solution u of K u = F with the dofs in `fixed` held at zero, the mesh of elements of NN nodes.
template <std::size_t NN>
std::vector<double> solve_of(const Mesh& m, const std::vector<double>& F, const std::vector<bool>& fixed) {
    const int nd = 6 * static_cast<int>(m.xy.size());
    std::vector<double> K(static_cast<std::size_t>(nd) * nd, 0.0);
    for (const auto& el : elements_of<NN>(m.quads)) {
        ShellElement<NN> e;
        e.mat[0] = m.E, e.mat[1] = m.nu, e.t = m.t;
        for (std::size_t n = 0; n < NN; ++n) e.X0[3 * n] = m.xy[el[n]][0], e.X0[3 * n + 1] = m.xy[el[n]][1];
        EXPECT_EQ(e.call(), CorStatus::Ok);
        add_element_matrix(K, nd, el, e.K);
    }
    return dense_solve(K, F, fixed);
}

std::vector<double> solve(const ShellKind& k, const Mesh& m, const std::vector<double>& F,
                          const std::vector<bool>& fixed) {
    return k.kind == 40 ? solve_of<4>(m, F, fixed) : solve_of<3>(m, F, fixed);
}

TEST_P(ShellKinds, ClampedStripUnderTipMomentAndTipShearFollowsBeamTheory) {
    const ShellKind& k = GetParam();
    Mesh m = grid(10, 1, 1.0, 1.0);
    m.E = 1.2e6, m.nu = 0.0, m.t = 0.1; // EI = 100
    const int nd = 6 * static_cast<int>(m.xy.size());
    std::vector<bool> fixed(nd, false);
    for (int j = 0; j < 2; ++j)
        for (int c = 0; c < 6; ++c) fixed[6 * (11 * j) + c] = true;
    const int tip[2] = {10, 21};
    // tip moment 1e-3 about y: w = M L^2/(2 EI) = 5e-4 (constant curvature: exact)
    std::vector<double> F(nd, 0.0);
    for (int n : tip) F[6 * n + 4] = -0.5e-3;
    auto u = solve(k, m, F, fixed);
    for (int n : tip) EXPECT_NEAR(u[6 * n + 2], 5.0e-4, 1e-5 * 5.0e-4);
    // tip shear 1e-3: w = P L^3/(3 EI) = 3.3333e-3
    std::fill(F.begin(), F.end(), 0.0);
    for (int n : tip) F[6 * n + 2] = 0.5e-3;
    u = solve(k, m, F, fixed);
    for (int n : tip) EXPECT_NEAR(u[6 * n + 2], 1e-3 * 1000 / 300, k.shear_band * 1e-3 * 1000 / 300);
}

TEST_P(ShellKinds, SimplySupportedSquarePlateUnderUniformPressureMatchesNavier) {
    const ShellKind& k = GetParam();
    Mesh m = grid(8, 8, 0.125, 0.125);
    m.E = 1.092e7, m.nu = 0.3, m.t = 0.01; // D = 1
    const int nn = static_cast<int>(m.xy.size()), nd = 6 * nn;
    std::vector<bool> fixed(nd, false);
    std::vector<double> F(nd, 0.0);
    const double q = 1e-3;
    for (int n = 0; n < nn; ++n) {
        fixed[6 * n] = fixed[6 * n + 1] = fixed[6 * n + 5] = true; // in-plane and drilling held
        const double x = m.xy[n][0], y = m.xy[n][1];
        if (x < 1e-9 || y < 1e-9 || x > 1 - 1e-9 || y > 1 - 1e-9) fixed[6 * n + 2] = true;
    }
    // lumped: each element's load shared equally by its nodes
    if (k.kind == 40) {
        for (const auto& e : elements_of<4>(m.quads))
            for (int n : e) F[6 * n + 2] += q * 0.125 * 0.125 / 4;
    } else {
        for (const auto& e : elements_of<3>(m.quads))
            for (int n : e) F[6 * n + 2] += q * (0.125 * 0.125 / 2) / 3;
    }
    const auto u = solve(k, m, F, fixed);
    EXPECT_NEAR(u[6 * 40 + 2], 0.00406235 * q, k.navier_band * 0.00406235 * q);
}

// The strip of the row rolled by its end moment after `run` of its load steps.
StripRoll rolled_strip(const ShellKind& k, int run) {
    const Mesh m = grid(k.roll_nx, 1, k.roll_a, 1.0);
    const int nx = k.roll_nx;
    const double L = nx * k.roll_a, Mtot = 2 * M_PI * 100.0 / L;
    if (k.kind == 40)
        return roll_strip(40, m.xy, elements_of<4>(m.quads), {0, nx + 1}, {nx, 2 * nx + 1}, L, Mtot,
                          k.roll_steps, run);
    return roll_strip(30, m.xy, elements_of<3>(m.quads), {0, nx + 1}, {nx, 2 * nx + 1}, L, Mtot, k.roll_steps,
                      run);
}

TEST_P(ShellKinds, EndMomentRollsTheStripIntoACircleWithNewtonConvergence) {
    // Half the moment: radius EI/M = L/pi, the tip stands over the root at the height of the
    // diameter 2L/pi; the whole moment closes the circle, the tip back at the root.
    const ShellKind& k = GetParam();
    const double L = k.roll_nx * k.roll_a;
    const auto half = rolled_strip(k, k.roll_steps / 2);
    const auto full = rolled_strip(k, k.roll_steps);
    for (int n = 0; n < 2; ++n) {
        EXPECT_NEAR(half.tip[2 * n], 0.0, k.roll_band) << "x of tip node " << n;
        EXPECT_NEAR(half.tip[2 * n + 1], 2 * L / M_PI, k.roll_band) << "z of tip node " << n;
        EXPECT_LT(std::hypot(full.tip[2 * n], full.tip[2 * n + 1]), k.roll_band) << n;
    }
    // a consistent tangent: each load step is settled in a few iterations
    EXPECT_LE(full.most_iterations, k.roll_iterations);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShellKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<ShellKind>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
} // namespace zerin::corot
