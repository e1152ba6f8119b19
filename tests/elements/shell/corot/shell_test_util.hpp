// Test helpers of the shell kernels: eigenvalues of a small symmetric matrix, nodal rotation
// matrices of a small motion, one co-rotated shell with its own history, the interior-force check of
// a patch, a dense solve, test-side assembly and a strip rolled up under an end moment.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <type_traits>
#include <vector>

#include "elements/shell/corot/corot_element.hpp"

namespace zerin::corot {

// The data of an element whose nodes share one flag list for eccentricities and node axes.
inline CorElementData shell_data(int kind, int mat_mode, const int* flags, const double* mat,
                                 const double* sect, const double* orient, const double* X0,
                                 const double* ecc) {
    return {.elem_type = kind,
            .mat_mode = mat_mode,
            .ecc_flag = flags,
            .skew_flag = flags,
            .mat = mat,
            .sect = sect,
            .orient = orient,
            .X0 = X0,
            .ecc = ecc};
}
// The motion of nodes in global axes (no node axes of their own) and the history of the stress points.
inline CorState shell_state(const double* u, const double* Rn, double* hy = nullptr, double* hf = nullptr,
                            double* hs = nullptr) {
    return {.u = u, .Rn = Rn, .Tn = nullptr, .hist_yield = hy, .hist_force = hf, .hist_strain = hs};
}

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

// One co-rotated shell of NN nodes (4: kind 40, 3: kind 30) through corElement with its own
// history, of the library's elastic material (E = 1e6, nu = 0.25), t = 0.001; at rest on the 2 x 1
// rectangle (four nodes) or the unit right triangle (three nodes).
template <std::size_t NN> struct ShellElement {
    static constexpr std::size_t np = NN == 4 ? 5 : 4; // integration points of the history
    int kind = NN == 4 ? 40 : 30, mat_mode = 1;
    double mat[9] = {1e6, 0.25, 1e9, 0, 0, 0, 0.1, 1e9, 0.15};
    double t = 0.001;
    double X0[3 * NN] = {};
    double u[3 * NN] = {};
    double Rn[9 * NN] = {};
    double hy[5 * np] = {}, hf[6 * np] = {}, hs[8 * np] = {};
    double Re[9], f[6 * NN], K[36 * NN * NN];
    ShellElement() {
        const double rectangle[12] = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0};
        const double triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        std::copy_n(NN == 4 ? rectangle : triangle, 3 * NN, X0);
        for (std::size_t n = 0; n < NN; ++n) Rn[9 * n] = Rn[9 * n + 4] = Rn[9 * n + 8] = 1.0;
    }
    // Small motion: translations from the field at each node, rotation matrices I + S(theta).
    void set_motion(const std::function<void(double, double, double*)>& field) {
        for (std::size_t n = 0; n < NN; ++n) {
            double d[6];
            field(X0[3 * n], X0[3 * n + 1], d);
            for (int k = 0; k < 3; ++k) u[3 * n + k] = d[k];
            small_rotation(d + 3, Rn + 9 * n);
        }
    }
    CorStatus call(int update = 0) {
        const int flags[NN] = {};
        const double sect[6] = {t}, orient[3] = {}, ecc[3 * NN] = {}, temps[NN] = {};
        return corElement(update, shell_data(kind, mat_mode, flags, mat, sect, orient, X0, ecc),
                          shell_state(u, Rn, hy, hf, hs), {.temps = temps}, Re, f, K);
    }
};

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

// Adds the element matrix EK (6 NN square, the element's dofs node by node) into the dense global
// matrix K of ND dofs at the element's nodes.
template <std::size_t NN>
void add_element_matrix(std::vector<double>& K, int nd, const std::array<int, NN>& nodes, const double* EK) {
    constexpr std::size_t m = 6 * NN;
    for (std::size_t a = 0; a < NN; ++a)
        for (int i = 0; i < 6; ++i)
            for (std::size_t b = 0; b < NN; ++b)
                for (int j = 0; j < 6; ++j)
                    K[static_cast<std::size_t>(6 * nodes[a] + i) * nd + 6 * nodes[b] + j] +=
                        EK[m * (6 * a + i) + 6 * b + j];
}

// Stiffness (by rows, 6 dofs a node) of a mesh of quadrilaterals (nodes X, elements by their four
// nodes around) at rest, as co-rotated shells of the library's elastic material: kind 40 one
// four-node shell each, kind 30 two triangles each, split on the diagonal from the first node.
inline std::vector<double> assemble_shells(const std::vector<std::array<double, 3>>& X,
                                           const std::vector<std::array<int, 4>>& quads, double E, double nu,
                                           double t, int kind) {
    const int nd = 6 * static_cast<int>(X.size());
    std::vector<double> K(static_cast<std::size_t>(nd) * nd, 0.0);
    auto element = [&](const auto& nodes) {
        constexpr std::size_t nn = std::tuple_size_v<std::decay_t<decltype(nodes)>>;
        const int flags[4] = {};
        const double mat[9] = {E, nu, 1e30, 0, 0, 0, 0.1, 1e30, 0.15}, sect[6] = {t}, orient[3] = {};
        const double ecc[12] = {}, u[12] = {}, temps[4] = {};
        double X0[12] = {}, Rn[36] = {}, Re[9], hy[25] = {}, hf[30] = {}, hs[40] = {}, f[24], Ke[576];
        for (std::size_t a = 0; a < nn; ++a) {
            for (int k = 0; k < 3; ++k) X0[3 * a + k] = X[nodes[a]][k];
            Rn[9 * a] = Rn[9 * a + 4] = Rn[9 * a + 8] = 1.0;
        }
        EXPECT_EQ(corElement(0, shell_data(nn == 4 ? 40 : 30, 1, flags, mat, sect, orient, X0, ecc),
                             shell_state(u, Rn, hy, hf, hs), {.temps = temps}, Re, f, Ke),
                  CorStatus::Ok);
        add_element_matrix(K, nd, nodes, Ke);
    };
    for (const auto& q : quads) {
        if (kind == 40) {
            element(q);
        } else {
            element(std::array<int, 3>{q[0], q[1], q[2]});
            element(std::array<int, 3>{q[0], q[2], q[3]});
        }
    }
    return K;
}

// Clamped strip of E = 1.2e6, nu = 0, t = 0.1 shells (kind 30 or 40; nodes xy, elements by node
// lists) under an end moment Mtot about -y shared by the tip nodes, applied in `nsteps` equal load
// steps of which the first `run` are done with Newton iterations on the element tangent as it
// comes (unsymmetric); nodal rotations are updated by the spin of each correction. Returns the tip
// (x, z) of both tip nodes (length L added to x) after the last step run and the largest number
// of iterations a step took (31 when a step does not converge, with a test failure).
struct StripRoll {
    std::array<double, 4> tip{};
    int most_iterations = 0;
};

template <std::size_t NN>
StripRoll roll_strip(int kind, const std::vector<std::array<double, 2>>& xy,
                     const std::vector<std::array<int, NN>>& elems, const std::vector<int>& clamped,
                     const std::array<int, 2>& tips, double L, double Mtot, int nsteps, int run) {
    const int nn = static_cast<int>(xy.size()), nd = 6 * nn;
    std::vector<double> u(3 * nn, 0.0), R(9 * nn, 0.0);
    for (int n = 0; n < nn; ++n) R[9 * n] = R[9 * n + 4] = R[9 * n + 8] = 1.0;
    std::vector<bool> fixed(nd, false);
    for (int n : clamped)
        for (int k = 0; k < 6; ++k) fixed[6 * n + k] = true;
    StripRoll out;
    for (int step = 1; step <= run; ++step) {
        int it = 0;
        for (;; ++it) {
            std::vector<double> K(static_cast<std::size_t>(nd) * nd, 0.0), r(nd, 0.0);
            for (int n : tips) r[6 * n + 4] = -0.5 * Mtot * step / nsteps;
            for (const auto& q : elems) {
                const int flags[4] = {};
                const double mat[9] = {1.2e6, 0.0, 1e9, 0, 0, 0, 0.1, 1e9, 0.15}, sect[6] = {0.1};
                const double orient[3] = {}, ecc[12] = {}, temps[4] = {};
                double X0[12] = {}, ue[12], Rn[36], Re[9], hy[25] = {}, hf[30] = {}, hs[40] = {}, f[24],
                       Ke[576];
                for (std::size_t a = 0; a < NN; ++a) {
                    X0[3 * a] = xy[q[a]][0], X0[3 * a + 1] = xy[q[a]][1];
                    for (int k = 0; k < 3; ++k) ue[3 * a + k] = u[3 * q[a] + k];
                    for (int k = 0; k < 9; ++k) Rn[9 * a + k] = R[9 * q[a] + k];
                }
                EXPECT_EQ(corElement(0, shell_data(kind, 1, flags, mat, sect, orient, X0, ecc),
                                     shell_state(ue, Rn, hy, hf, hs), {.temps = temps}, Re, f, Ke),
                          CorStatus::Ok);
                for (std::size_t a = 0; a < NN; ++a)
                    for (int i = 0; i < 6; ++i) r[6 * q[a] + i] -= f[6 * a + i];
                add_element_matrix(K, nd, q, Ke);
            }
            double norm = 0;
            for (int i = 0; i < nd; ++i)
                if (!fixed[i]) norm = std::max(norm, std::fabs(r[i]));
            if (norm < 1e-8 * Mtot) break;
            if (it == 30 || !std::isfinite(norm)) {
                ADD_FAILURE() << "step " << step << " does not converge";
                out.most_iterations = 31;
                return out;
            }
            const auto dx = dense_solve(K, r, fixed);
            for (int n = 0; n < nn; ++n) {
                for (int k = 0; k < 3; ++k) u[3 * n + k] += dx[6 * n + k];
                double dR[9], Rn[9];
                matrix_from_rotvec(&dx[6 * n + 3], dR);
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        Rn[3 * i + j] = dR[3 * i] * R[9 * n + j] + dR[3 * i + 1] * R[9 * n + 3 + j] +
                                        dR[3 * i + 2] * R[9 * n + 6 + j];
                std::copy(Rn, Rn + 9, &R[9 * n]);
            }
        }
        out.most_iterations = std::max(out.most_iterations, it);
    }
    out.tip = {L + u[3 * tips[0]], u[3 * tips[0] + 2], L + u[3 * tips[1]], u[3 * tips[1] + 2]};
    return out;
}

} // namespace zerin::corot
