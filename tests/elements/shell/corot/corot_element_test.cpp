// Co-rotational shell library: the entry with the two-node beam kernels (closed-form stiffness,
// rigid-body motions, a large-rotation bending problem solved by Newton's method), the
// stress-resultant material (yield surface and return mapping by hand), integration rules,
// printers and the failures that must return instead of ending the process; the shell tangent
// against central differences of the internal forces at a rotated, deformed state, and the kept
// kernel geometry and return basis against fresh ones.
#include "elements/shell/corot/corot_beam.hpp"
#include "elements/shell/corot/corot_element.hpp"
#include "elements/shell/corot/corot_numerics.hpp"
#include "elements/shell/corot/shell_quad_kernels.hpp"
#include "elements/shell/corot/stress_resultant.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "shell_test_util.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace zerin::corot {
namespace {

// A two-node element call with every input the entry takes.
struct Beam {
    int type = 20;
    double mat[9] = {200, 80};            // E, G
    double sect[6] = {10, 0, 0, 8, 5, 5}; // A, Asy, Asz, J, Iy, Iz
    double orient[3] = {0, 0, 1};
    double X0[6] = {0, 0, 0, 2, 0, 0};
    double ecc[6] = {};
    double u[6] = {};
    double Rn[18] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    double Tm[2][9] = {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
    int ecc_flag[2] = {0, 0}, skew_flag[2] = {0, 0};
    double Re[9];
    double f[12];
    double K[144];
    CorStatus call() {
        const double* Tn[2] = {Tm[0], Tm[1]};
        const double temps[2] = {20, 20};
        return corElement(0,
                          {.elem_type = type,
                           .mat_mode = 1,
                           .ecc_flag = ecc_flag,
                           .skew_flag = skew_flag,
                           .mat = mat,
                           .sect = sect,
                           .orient = orient,
                           .X0 = X0,
                           .ecc = ecc},
                          {.u = u,
                           .Rn = Rn,
                           .Tn = Tn,
                           .hist_yield = nullptr,
                           .hist_force = nullptr,
                           .hist_strain = nullptr},
                          {.temps = temps}, Re, f, K);
    }
    double k(int i, int j) const { return K[12 * (i - 1) + (j - 1)]; } // from 1
};

TEST(CorotBeam, CubicStiffnessThroughTheEntryIsTheClosedForm) {
    Beam b;
    ASSERT_EQ(b.call(), CorStatus::Ok);
    // E = 200, G = 80, A = 10, I = 5, J = 8, L = 2
    EXPECT_NEAR(b.k(1, 1), 1000.0, 1e-9); // EA/L
    EXPECT_NEAR(b.k(2, 2), 1500.0, 1e-9); // 12EI/L^3
    EXPECT_NEAR(b.k(2, 6), 1500.0, 1e-9); // 6EI/L^2
    EXPECT_NEAR(b.k(3, 5), -1500.0, 1e-9);
    EXPECT_NEAR(b.k(6, 6), 2000.0, 1e-9);  // 4EI/L
    EXPECT_NEAR(b.k(6, 12), 1000.0, 1e-9); // 2EI/L
    EXPECT_NEAR(b.k(4, 4), 320.0, 1e-9);   // GJ/L
    for (double v : b.f) EXPECT_EQ(v, 0.0);
    // Timoshenko in the xy-plane: Asy = -(5/6)A, phi = 12EI/(G*As*L^2) = 4.5
    b.sect[1] = -(5.0 / 6.0) * 10.0;
    ASSERT_EQ(b.call(), CorStatus::Ok);
    EXPECT_NEAR(b.k(2, 2), 1500.0 / 5.5, 1e-9);          // 272.727
    EXPECT_NEAR(b.k(6, 6), 8.5 * 1000.0 / 11.0, 1e-9);   // (4 + phi)EI/((1 + phi)L) = 772.727
    EXPECT_NEAR(b.k(6, 12), -2.5 * 1000.0 / 11.0, 1e-9); // (2 - phi)EI/((1 + phi)L) = -227.273
    EXPECT_NEAR(b.k(3, 3), 1500.0, 1e-9);                // the other plane unchanged
}

TEST(CorotBeam, LinearKernelValuesAndRigidModesOfBothKernels) {
    double Km[144], *K[12];
    for (int i = 0; i < 12; ++i) K[i] = Km + 12 * i;
    // E = 200, G = 80, A = 10, Asy = 6, Asz = 7, L = 2, J = 8, Iy = 3, Iz = 5
    k_beam_lin(200, 80, 10, 6, 7, 2, 8, 3, 5, K);
    EXPECT_NEAR(K[1][1], 80 * 6 / 2.0, 1e-12);
    EXPECT_NEAR(K[5][5], 2 * 80 * 6 / 4.0 + 200 * 5 / 2.0, 1e-12);
    EXPECT_NEAR(K[5][11], 2 * 80 * 6 / 4.0 - 200 * 5 / 2.0, 1e-12);
    EXPECT_NEAR(K[2][4], -80 * 7 / 2.0, 1e-12);
    for (int kernel = 0; kernel < 2; ++kernel) {
        if (kernel == 0)
            k_beam_cubic(200, 80, 10, -6, -7, 2, 8, 3, 5, K);
        else
            k_beam_lin(200, 80, 10, 6, 7, 2, 8, 3, 5, K);
        // rigid rotations about y and z through the midpoint, and a translation
        const double modes[3][12] = {{0, 0, 1, 0, 1, 0, 0, 0, -1, 0, 1, 0},
                                     {0, -1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1},
                                     {1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0}};
        for (const auto& m : modes)
            for (int i = 0; i < 12; ++i) EXPECT_NEAR(dot(K[i], m, 12), 0.0, 1e-9) << kernel << " " << i;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) EXPECT_EQ(K[i][j], K[j][i]);
    }
}

TEST(CorotBeam, RigidMotionGivesNoForceAndTheRotatedKernelStiffness) {
    for (int type : {20, 21}) {
        Beam b;
        b.type = type;
        b.sect[1] = b.sect[2] = type == 21 ? 6.0 : 0.0;
        double R[9];
        const double rot[3] = {0.7, -1.3, 2.2};
        matrix_from_rotvec(rot, R);
        const double t[3] = {3, -1, 2};
        for (int n = 0; n < 2; ++n) {
            for (int i = 0; i < 3; ++i)
                b.u[3 * n + i] = t[i] + dot(R + 3 * i, b.X0 + 3 * n, 3) - b.X0[3 * n + i];
            for (int k = 0; k < 9; ++k) b.Rn[9 * n + k] = R[k];
        }
        ASSERT_EQ(b.call(), CorStatus::Ok);
        for (double v : b.f) EXPECT_NEAR(v, 0.0, 1e-10);
        // K = T^T*K0*T with T = blockdiag(R^T): the initial frame is the global one
        double K0m[144], *K0[12];
        for (int i = 0; i < 12; ++i) K0[i] = K0m + 12 * i;
        if (type == 20)
            k_beam_cubic(200, 80, 10, 0, 0, 2, 8, 5, 5, K0);
        else
            k_beam_lin(200, 80, 10, 6, 6, 2, 8, 5, 5, K0);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                const int I = i / 3, J = j / 3, a = i % 3, c = j % 3;
                double v = 0; // (R K0_IJ R^T)(a, c)
                for (int p = 0; p < 3; ++p)
                    for (int q = 0; q < 3; ++q) v += R[3 * a + p] * K0[3 * I + p][3 * J + q] * R[3 * c + q];
                EXPECT_NEAR(b.K[12 * i + j], v, 1e-9) << type << " " << i << " " << j;
            }
    }
}

TEST(CorotBeam, EccentricAndSkewNodesKeepRigidModesFree) {
    // the element end 2 lies at X0 = (2, 0.5, 0.3); its node sits e = (0, 0.5, 0.3) behind it
    Beam b;
    b.ecc_flag[1] = 1;
    b.ecc[3] = 0.0, b.ecc[4] = 0.5, b.ecc[5] = 0.3;
    b.X0[4] = 0.5, b.X0[5] = 0.3;
    b.skew_flag[0] = 1;
    const double rot[3] = {0.3, 0.2, -0.4};
    matrix_from_rotvec(rot, b.Tm[0]);
    ASSERT_EQ(b.call(), CorStatus::Ok);
    for (double v : b.f) // an eccentricity without forces changes only the stiffness
        EXPECT_EQ(v, 0.0);
    // a rigid rotation w about the origin moves node n by w x (its position) and turns it by w;
    // node 1 is read in its own axes T (components T^T*v)
    const double* T = b.Tm[0];
    const double node2[3] = {2.0, 0.0, 0.0};
    for (int a = 0; a < 3; ++a) {
        double w[3] = {}, m[12] = {};
        w[a] = 1.0;
        double u2[3];
        cross3(w, node2, u2);
        for (int k = 0; k < 3; ++k) {
            m[9 + k] = w[k];
            m[6 + k] = u2[k];
            m[3 + k] = T[k] * w[0] + T[3 + k] * w[1] + T[6 + k] * w[2];
        }
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(dot(b.K + 12 * i, m, 12), 0.0, 1e-9) << a << " " << i;
    }
    // a translation of both nodes is free too, node 1 again in its own axes
    for (int a = 0; a < 3; ++a) {
        double m[12] = {};
        m[6 + a] = 1.0;
        for (int k = 0; k < 3; ++k) m[k] = T[3 * a + k];
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(dot(b.K + 12 * i, m, 12), 0.0, 1e-9) << a << " " << i;
    }
}

// Dense solve of A x = b (n unknowns, A by rows) by Gaussian elimination with partial pivoting.
std::vector<double> solve(std::vector<double> A, std::vector<double> b, int n) {
    for (int k = 0; k < n; ++k) {
        int p = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(A[i * n + k]) > std::fabs(A[p * n + k])) p = i;
        for (int j = 0; j < n; ++j) std::swap(A[k * n + j], A[p * n + j]);
        std::swap(b[k], b[p]);
        for (int i = k + 1; i < n; ++i) {
            const double l = A[i * n + k] / A[k * n + k];
            for (int j = k; j < n; ++j) A[i * n + j] -= l * A[k * n + j];
            b[i] -= l * b[k];
        }
    }
    std::vector<double> x(n);
    for (int i = n - 1; i >= 0; --i) {
        double s = b[i];
        for (int j = i + 1; j < n; ++j) s -= A[i * n + j] * x[j];
        x[i] = s / A[i * n + i];
    }
    return x;
}

// Cantilever of 20 cubic beams along x (L = 12, EI = 100) under an end moment about z, in 10 load
// steps with Newton iterations; returns the tip position and the largest chord-length error.
std::array<double, 3> cantilever_tip(double Mtot, double& chord_err) {
    const int ne = 20, nn = ne + 1, nd = 6 * nn, nf = nd - 6;
    const double L = 12.0, L0 = L / ne;
    std::vector<double> X(3 * nn, 0.0), u(3 * nn, 0.0), R(9 * nn, 0.0);
    for (int n = 0; n < nn; ++n) {
        X[3 * n] = n * L0;
        R[9 * n] = R[9 * n + 4] = R[9 * n + 8] = 1.0;
    }
    Beam b;
    b.mat[0] = 100.0, b.mat[1] = 40.0;
    b.sect[0] = 100.0, b.sect[1] = b.sect[2] = 0.0, b.sect[3] = 2.0, b.sect[4] = b.sect[5] = 1.0;
    for (int step = 1; step <= 10; ++step) {
        const double M = Mtot * step / 10.0;
        bool converged = false;
        for (int it = 0; it < 40 && !converged; ++it) {
            std::vector<double> Kg(nd * nd, 0.0), r(nd, 0.0);
            r[6 * ne + 5] = M;
            for (int e = 0; e < ne; ++e) {
                for (int k = 0; k < 6; ++k) b.X0[k] = X[3 * e + k], b.u[k] = u[3 * e + k];
                for (int k = 0; k < 18; ++k) b.Rn[k] = R[9 * e + k];
                EXPECT_EQ(b.call(), CorStatus::Ok);
                for (int i = 0; i < 12; ++i) {
                    r[6 * e + i] -= b.f[i];
                    for (int j = 0; j < 12; ++j) Kg[(6 * e + i) * nd + 6 * e + j] += b.K[12 * i + j];
                }
            }
            double norm = 0;
            for (int i = 6; i < nd; ++i) norm = std::max(norm, std::fabs(r[i]));
            if (norm < 1e-10 * Mtot) {
                converged = true;
                break;
            }
            std::vector<double> Kf(nf * nf), rf(r.begin() + 6, r.end());
            for (int i = 0; i < nf; ++i)
                for (int j = 0; j < nf; ++j) Kf[i * nf + j] = Kg[(i + 6) * nd + j + 6];
            const std::vector<double> dx = solve(Kf, rf, nf);
            for (int n = 1; n < nn; ++n) {
                for (int k = 0; k < 3; ++k) u[3 * n + k] += dx[6 * (n - 1) + k];
                double dR[9], Rnew[9];
                matrix_from_rotvec(&dx[6 * (n - 1) + 3], dR);
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        Rnew[3 * i + j] = dR[3 * i] * R[9 * n + j] + dR[3 * i + 1] * R[9 * n + 3 + j] +
                                          dR[3 * i + 2] * R[9 * n + 6 + j];
                for (int k = 0; k < 9; ++k) R[9 * n + k] = Rnew[k];
            }
        }
        EXPECT_TRUE(converged) << "step " << step;
    }
    chord_err = 0.0;
    for (int e = 0; e < ne; ++e) {
        double c[3];
        for (int k = 0; k < 3; ++k) c[k] = X[3 * e + 3 + k] + u[3 * e + 3 + k] - X[3 * e + k] - u[3 * e + k];
        chord_err = std::max(chord_err, std::fabs(std::sqrt(dot(c, c, 3)) - L0));
    }
    return {X[3 * ne] + u[3 * ne], u[3 * ne + 1], u[3 * ne + 2]};
}

TEST(CorotBeam, EndMomentRollsTheCantileverIntoACircle) {
    const double EI = 100.0, L = 12.0, L0 = 0.6;
    double chord_err;
    // M = 2 pi EI/L: every chord turns by 2 pi/20 and the polygon closes at the root
    std::array<double, 3> tip = cantilever_tip(2.0 * M_PI * EI / L, chord_err);
    EXPECT_LT(std::hypot(tip[0], tip[1], tip[2]), 1e-6 * L);
    EXPECT_LT(chord_err, 1e-9);
    // M = pi EI/L: half a polygon, tip at the circumscribed diameter L0/sin(phi/2), phi = pi/20
    tip = cantilever_tip(M_PI * EI / L, chord_err);
    EXPECT_NEAR(std::hypot(tip[0], tip[1], tip[2]), L0 / std::sin(M_PI / 40.0), 1e-6 * L);
    EXPECT_NEAR(L0 / std::sin(M_PI / 40.0), 7.6473, 1e-4);
    EXPECT_NEAR(tip[0], 0.0, 1e-6 * L); // the tip comes back over the root
    EXPECT_LT(chord_err, 1e-9);
}

// -- entry failures --

// Internal forces and tangent of a shell element (kind 30 triangle or 40 quadrilateral, elastic)
// in a state far from its initial one: a large rigid rotation and shift with a deformation of
// relative size `def` on top (nodal positions and rotations), seeded for repeatability.
struct ShellState {
    int kind, nn;
    double mat[9] = {1.2e6, 0.3, 1e9, 0, 0, 0, 0.1, 1e9, 0.15};
    double X0[12], u[12], Rn[36];
    ShellState(int k, double def) : kind(k), nn(k == 40 ? 4 : 3) {
        const double Xt[9] = {0.1, 0.2, 0.3, 1.2, 0.35, 0.1, 0.4, 1.1, 0.25};
        const double Xq[12] = {0, 0, 0, 1.1, 0.1, 0.0, 1.2, 0.9, 0.05, -0.1, 1.0, 0.0};
        for (int i = 0; i < 3 * nn; ++i) X0[i] = nn == 4 ? Xq[i] : Xt[i];
        const double th0[3] = {0.4, -0.9, 0.6};
        double R0[9];
        matrix_from_rotvec(th0, R0);
        unsigned seed = 12345;
        auto rnd = [&seed] { // uniform in [-1, 1]
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) & 0xffff) / 32767.5 - 1.0;
        };
        for (int n = 0; n < nn; ++n) {
            double X[3], th[3], Rd[9];
            for (int k = 0; k < 3; ++k) X[k] = X0[3 * n + k] + def * rnd();
            for (int k = 0; k < 3; ++k) u[3 * n + k] = dot(R0 + 3 * k, X, 3) + 0.3 * (k + 1) - X0[3 * n + k];
            for (double& v : th) v = 5 * def * rnd();
            matrix_from_rotvec(th, Rd);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    Rn[9 * n + 3 * r + c] =
                        R0[3 * r] * Rd[c] + R0[3 * r + 1] * Rd[3 + c] + R0[3 * r + 2] * Rd[6 + c];
        }
    }
    CorStatus call(const double* uu, const double* RR, double* f, double* K) const {
        const int flags[4] = {};
        const double sect[6] = {0.1}, orient[3] = {}, ecc[12] = {}, temps[4] = {};
        double Re[9], hy[40] = {}, hf[64] = {}, hs[96] = {};
        return corElement(0, shell_data(kind, 1, flags, mat, sect, orient, X0, ecc),
                          shell_state(uu, RR, hy, hf, hs), {.temps = temps}, Re, f, K);
    }
};

// Largest |K - Kfd| over the largest |K|: Kfd by central differences of the forces, translations
// shifted, nodal rotations turned by a small spin about a global axis (the update the solvers use).
double tangent_error(const ShellState& s) {
    const int nd = 6 * s.nn;
    std::vector<double> f(nd), K(nd * nd), fp(nd), fm(nd), Kd(nd * nd);
    EXPECT_EQ(s.call(s.u, s.Rn, f.data(), K.data()), CorStatus::Ok);
    const double h = 1e-6;
    double err = 0.0, big = 0.0;
    for (int j = 0; j < nd; ++j) {
        for (int sign : {1, -1}) {
            double u[12], R[36];
            std::copy(s.u, s.u + 12, u), std::copy(s.Rn, s.Rn + 36, R);
            const int n = j / 6, k = j % 6;
            if (k < 3) {
                u[3 * n + k] += sign * h;
            } else {
                double th[3] = {}, dR[9];
                th[k - 3] = sign * h;
                matrix_from_rotvec(th, dR);
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        R[9 * n + 3 * r + c] = dR[3 * r] * s.Rn[9 * n + c] +
                                               dR[3 * r + 1] * s.Rn[9 * n + 3 + c] +
                                               dR[3 * r + 2] * s.Rn[9 * n + 6 + c];
            }
            EXPECT_EQ(s.call(u, R, (sign > 0 ? fp : fm).data(), Kd.data()), CorStatus::Ok);
        }
        for (int i = 0; i < nd; ++i) {
            err = std::max(err, std::fabs(K[nd * i + j] - (fp[i] - fm[i]) / (2 * h)));
            big = std::max(big, std::fabs(K[nd * i + j]));
        }
    }
    double fmax = 0.0;
    for (double v : f) fmax = std::max(fmax, std::fabs(v));
    EXPECT_GT(fmax, 1e-3 * big) << "the state must load the element";
    return err / big;
}

TEST(CorotEntry, ShellTangentIsTheDerivativeOfTheForcesAtARotatedDeformedState) {
    // The co-rotated tangent neglects terms of the order of force times deformation: the difference
    // to the derivative falls with the square of the deformation (a term linear in the forces, such
    // as a transposed geometric term, would leave a difference of the order of |f|/|K|).
    for (int kind : {30, 40}) {
        const double e1 = tangent_error(ShellState(kind, 0.005));
        const double e2 = tangent_error(ShellState(kind, 0.0025));
        EXPECT_LT(e1, 1e-5) << kind; // a transposed geometric term gave 2e-3
        EXPECT_LT(e2, 0.35 * e1) << kind;
    }
}

// Everything one updating call of the element in state s gives back: frame, forces, tangent and the
// committed history, as bit patterns. Kind 30 and 40 take a yielding resultant material (mode 6),
// kind 31 the elastic triangle (mode 1, its linear kernel).
std::vector<std::uint64_t> update_bits(const ShellState& s, int kind) {
    const int mode = kind == 31 ? 1 : 6;
    const double mat[9] = {1.2e6, 0.3, 40.0, 2e4, 0, 0, 0.5, 60.0, 2.0}; // E, nu, sy, H1, -, -, a1, s2, a2
    const int flags[4] = {};
    const double sect[6] = {0.1}, orient[3] = {}, ecc[12] = {}, temps[4] = {};
    double Re[9], f[24], K[576], hy[25] = {}, hf[30] = {}, hs[40] = {};
    EXPECT_EQ(corElement(1, shell_data(kind, mode, flags, mat, sect, orient, s.X0, ecc),
                         shell_state(s.u, s.Rn, hy, hf, hs), {.temps = temps}, Re, f, K),
              CorStatus::Ok)
        << kind;
    if (mode == 6) {
        EXPECT_GT(*std::max_element(hy, hy + 25), 0.0) << kind << ": the state must yield";
    }
    std::vector<std::uint64_t> bits;
    const int nd = 6 * s.nn;
    for (const auto& [a, n] :
         {std::pair<const double*, int>{Re, 9}, {f, nd}, {K, nd * nd}, {hy, 25}, {hf, 30}, {hs, 40}})
        for (int i = 0; i < n; ++i) bits.push_back(std::bit_cast<std::uint64_t>(a[i]));
    return bits;
}

TEST(CorotEntry, KeptGeometryGivesTheBitsOfAFreshOne) {
    // The kernels keep the geometry of each shape they have formed. Each case is first computed with
    // the kept geometries cleared (formed fresh), then again after every case has run (the geometry
    // kept, the triangle's shared by its two kernels): frame, forces, tangent and committed history
    // agree to the last bit, and two shapes of a kind are kept apart.
    struct Case {
        int kind;
        double scale; // the second shape of a kind: its initial coordinates scaled
    };
    const Case cases[] = {{40, 1.0}, {40, 1.3}, {30, 1.0}, {30, 1.3}, {31, 1.0}, {31, 1.3}};
    auto state = [](const Case& c) {
        ShellState s(c.kind == 40 ? 40 : 30, 0.02);
        for (int i = 0; i < 3 * s.nn; ++i) s.X0[i] *= c.scale;
        return s;
    };
    std::vector<std::vector<std::uint64_t>> fresh;
    for (const Case& c : cases) {
        clear_quad_geometry_cache();
        clear_tri_geometry_cache();
        fresh.push_back(update_bits(state(c), c.kind));
        EXPECT_EQ(quad_geometry_cache_size() + tri_geometry_cache_size(), 1u) << c.kind;
    }
    clear_quad_geometry_cache();
    clear_tri_geometry_cache();
    for (const Case& c : cases) update_bits(state(c), c.kind);
    ASSERT_EQ(quad_geometry_cache_size(), 2u);
    ASSERT_EQ(tri_geometry_cache_size(), 2u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(update_bits(state(cases[i]), cases[i].kind), fresh[i])
            << "kind " << cases[i].kind << ", scale " << cases[i].scale;
    }
    EXPECT_EQ(quad_geometry_cache_size(), 2u); // every call found its shape
    EXPECT_EQ(tri_geometry_cache_size(), 2u);
}

TEST(CorotEntry, FailuresReturnAStatusAndKeepTheText) {
    Beam b;
    b.type = 41;
    EXPECT_EQ(b.call(), CorStatus::WrongType);
    EXPECT_EQ(cor_messages(), "**** Wrong element type in corElement ****\n");

    // kinds without a kernel (31 only with an elastic material): K and f stay as supplied
    for (auto [type, mode] : {std::pair{31, 6}, {33, 1}, {35, 1}, {34, 1}}) {
        const int nn = type == 40 ? 4 : 3, nd = 6 * nn;
        const double X0[12] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0}, u[12] = {};
        double Rn[36] = {}, Re[9], f[24], K[576];
        for (int n = 0; n < nn; ++n) Rn[9 * n] = Rn[9 * n + 4] = Rn[9 * n + 8] = 1.0;
        for (int i = 0; i < nd; ++i) f[i] = 0.5 * i;
        for (int i = 0; i < nd * nd; ++i) K[i] = i;
        const int flags[4] = {};
        const double mat[9] = {200, 0.3}, sect[6] = {0.1}, temps[4] = {};
        EXPECT_EQ(corElement(0, shell_data(type, mode, flags, mat, sect, nullptr, X0, u), shell_state(u, Rn),
                             {.temps = temps}, Re, f, K),
                  CorStatus::NoKernel)
            << type;
        for (int i = 0; i < nd; ++i) EXPECT_EQ(f[i], 0.5 * i);
        for (int i = 0; i < nd * nd; ++i) EXPECT_EQ(K[i], i);
        EXPECT_EQ(cor_messages(),
                  "**** No kernel for element type " + std::to_string(type) + " in corElement ****\n");
    }

    Beam z; // zero-length beam
    z.X0[3] = 0.0;
    EXPECT_EQ(z.call(), CorStatus::Degenerate);
}

// -- stress-resultant material --

struct Point {
    double mat[9] = {200, 0.3, 10, 0, 0, 0, 0.5, 14, 2.0}; // E, nu, sy, H1, -, -, a1, s2, a2
    double hy[5] = {0, 7.0, 0, 0, 0};                      // hy[1] = 7 marks "not written"
    double t = 2.0;
    double N[3], M[3], C[36];
    CorStatus run(int mode, std::array<double, 3> Np, std::array<double, 3> Mp, std::array<double, 3> de,
                  std::array<double, 3> dk, double efac = 1.0) {
        const double z[3] = {};
        return cmat_and_stress(mode, mat, hy, t, z, z, de.data(), dk.data(), Np.data(), Mp.data(), C, N, M,
                               efac, 1.0);
    }
};

// Elastic 6 x 6 matrix by rows: E t/(1 - nu^2) D and E t^3/(12(1 - nu^2)) D.
std::array<double, 36> elastic(double E, double nu, double t) {
    std::array<double, 36> C{};
    const double D[9] = {1, nu, 0, nu, 1, 0, 0, 0, (1 - nu) / 2};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            C[6 * i + j] = E * t / (1 - nu * nu) * D[3 * i + j];
            C[6 * (3 + i) + 3 + j] = E * t * t * t / (12 * (1 - nu * nu)) * D[3 * i + j];
        }
    return C;
}

TEST(CorotMaterial, ElasticModeIgnoresTheTemperatureFactor) {
    Point p;
    ASSERT_EQ(p.run(1, {1, 2, 3}, {4, 5, 6}, {0.01, -0.02, 0.005}, {0.1, 0.2, -0.1}, 0.5), CorStatus::Ok);
    const std::array<double, 36> Ce = elastic(200, 0.3, 2.0);
    for (int k = 0; k < 36; ++k) EXPECT_NEAR(p.C[k], Ce[k], 1e-12 * 440) << k;
    const double cm = 200 * 2 / (1 - 0.09);
    EXPECT_NEAR(p.N[0], 1 + cm * (0.01 - 0.3 * 0.02), 1e-12);
    EXPECT_NEAR(p.N[2], 3 + cm * 0.35 * 0.005, 1e-12);
    EXPECT_NEAR(p.M[1], 5 + cm * 4 / 12 * (0.3 * 0.1 + 0.2), 1e-12);
    EXPECT_EQ(p.hy[1], 7.0);
}

TEST(CorotMaterial, YieldSurfaceByHand) {
    // sy = 10, t = 2: N0 = 20, M0 = 10; no hardening at h = 0, so r = 1 and hy[2] = Phi - 1
    const double N0 = 20, M0 = 10;
    const struct {
        std::array<double, 3> N, M;
    } on_surface[] = {{{N0, 0, 0}, {0, 0, 0}},
                      {{0, 0, 0}, {M0, 0, 0}},
                      {{N0, N0, 0}, {0, 0, 0}},
                      {{0, 0, N0 / std::sqrt(3.0)}, {0, 0, 0}},
                      {{N0 / std::sqrt(2.0), 0, 0}, {0, -M0 / std::sqrt(2.0), 0}}};
    for (const auto& c : on_surface) {
        Point p;
        ASSERT_EQ(p.run(6, c.N, c.M, {0, 0, 0}, {0, 0, 0}), CorStatus::Ok);
        EXPECT_NEAR(p.hy[2], 0.0, 1e-14);
    }
    // just outside by 0.0009: accepted as elastic, C = Ce, hy[1] untouched
    Point p;
    ASSERT_EQ(p.run(6, {N0 * std::sqrt(1.0009), 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.5), CorStatus::Ok);
    EXPECT_NEAR(p.hy[2], 0.0009, 1e-12);
    EXPECT_EQ(p.hy[1], 7.0);
    const std::array<double, 36> Ce = elastic(100, 0.3, 2.0); // efac 0.5 applied in mode 6
    for (int k = 0; k < 36; ++k) EXPECT_NEAR(p.C[k], Ce[k], 1e-12 * 220) << k;
}

TEST(CorotMaterial, TrilinearHardeningByHand) {
    // sy = 10, t = 2 (N0 = 20), H1 = 50, a1 = 0.5, s2 = 40, a2 = 2: at rest hy[2] = -r^2 with the
    // yield ratio r = 1 + q/sy of the committed hardening variable h = alpha*N0
    const double k3 = static_cast<double>(0.2f) * 50.0 / 20.0; // third slope, single-precision 0.2
    const struct {
        double h, r;
    } cases[] = {
        {0.0, 1.0},
        {10.0, 1.0 + 25.0 / 10.0},                       // alpha = a1 belongs to the first segment
        {20.0, 1.0 + (5.0 / 30.0 * 10.0 + 25.0) / 10.0}, // second segment, slope (40 - 35)/(1.5*20)
        {40.0, 4.0},                                     // alpha = a2: end of the second segment, s2/sy
        {60.0, 1.0 + (40.0 + k3 * 20.0 - 10.0) / 10.0},  // third segment
    };
    for (const auto& c : cases) {
        Point p;
        p.mat[3] = 50.0, p.mat[7] = 40.0;
        p.hy[0] = c.h;
        ASSERT_EQ(p.run(6, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}), CorStatus::Ok);
        EXPECT_NEAR(p.hy[2], -c.r * c.r, 1e-12) << c.h;
    }
}

TEST(CorotMaterial, PlasticReturnLandsOnTheSurfaceAlongTheNormal) {
    const double N0 = 20, M0 = 10;
    auto phi = [&](const double* N, const double* M) {
        return (N[0] * N[0] - N[0] * N[1] + N[1] * N[1] + 3 * N[2] * N[2]) / (N0 * N0) +
               (M[0] * M[0] - M[0] * M[1] + M[1] * M[1] + 3 * M[2] * M[2]) / (M0 * M0);
    };
    for (double H1 : {0.0, 50.0}) {
        Point p;
        p.mat[3] = H1;
        const std::array<double, 3> de = {0.06, 0.01, 0.02}, dk = {0.05, -0.03, 0.01};
        ASSERT_EQ(p.run(6, {0, 0, 0}, {0, 0, 0}, de, dk), CorStatus::Ok);
        // yield ratio at the new hardening variable: r = 1 + (H1/N0)*h/sy on the first segment
        const double r = 1.0 + H1 / N0 * p.hy[1] / 10.0;
        const double f = phi(p.N, p.M) - r * r;
        EXPECT_GT(p.hy[1], 0.0); // the hardening variable grew
        if (H1 == 0.0) {
            EXPECT_LE(f, 0.001);
            EXPECT_GE(f, -1e-9); // Newton approaches the surface from outside
            EXPECT_NEAR(p.hy[2], f, 1e-12);
        } else {
            EXPECT_NEAR(f, 0.0, 0.002);
        }
        // normality: Ce^-1 (trial - returned) is parallel to P*sigma
        const std::array<double, 36> Ce = elastic(200, 0.3, 2.0);
        double tr[6] = {}, diffv[6], n[6];
        const double dd[6] = {de[0], de[1], de[2], dk[0], dk[1], dk[2]};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) tr[i] += Ce[6 * i + j] * dd[j];
        const double s[6] = {p.N[0], p.N[1], p.N[2], p.M[0], p.M[1], p.M[2]};
        for (int i = 0; i < 6; ++i) diffv[i] = dd[i];
        // strain of the returned state: solve Ce*e = sigma block by block (D^-1 by hand)
        for (int b = 0; b < 2; ++b) {
            const double c = b == 0 ? 200 * 2 / 0.91 : 200 * 8 / (12 * 0.91);
            const double* sb = s + 3 * b;
            const double e0 = (sb[0] - 0.3 * sb[1]) / (c * 0.91), e1 = (sb[1] - 0.3 * sb[0]) / (c * 0.91);
            const double e2 = sb[2] / (c * 0.35);
            diffv[3 * b] -= e0, diffv[3 * b + 1] -= e1, diffv[3 * b + 2] -= e2;
        }
        const double Pn[9] = {1, -0.5, 0, -0.5, 1, 0, 0, 0, 3};
        for (int b = 0; b < 2; ++b)
            for (int i = 0; i < 3; ++i) {
                n[3 * b + i] = 0;
                for (int j = 0; j < 3; ++j)
                    n[3 * b + i] += 2 * Pn[3 * i + j] * s[3 * b + j] / (b == 0 ? N0 * N0 : M0 * M0);
            }
        const double lam = dot(diffv, n, 6) / dot(n, n, 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(diffv[i], lam * n[i], 1e-9 * std::sqrt(dot(diffv, diffv, 6))) << H1 << " " << i;
        EXPECT_GT(lam, 0.0);
        // tangent: symmetric; without hardening it has no stiffness along the normal
        double cn = 0, nc[6] = {};
        for (int k = 0; k < 36; ++k) cn += p.C[k] * p.C[k];
        cn = std::sqrt(cn);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                EXPECT_NEAR(p.C[6 * i + j], p.C[6 * j + i], 1e-10 * cn);
                nc[j] += n[i] * p.C[6 * i + j];
            }
        if (H1 == 0.0) {
            for (int j = 0; j < 6; ++j) EXPECT_NEAR(nc[j], 0.0, 1e-10 * std::sqrt(dot(n, n, 6)) * cn) << j;
        }
    }
}

TEST(CorotMaterial, KeptReturnBasisGivesTheBitsOfAFreshOne) {
    // The return mapping keeps its eigenbasis and the yield matrix in it for the last N0 and M0.
    // Plastic steps of two materials (yield stresses 10 and 14), each first with nothing kept (a
    // reset run), then alternating with the other: the resultants, tangent and history agree to the
    // last bit.
    auto bits = [](double sy) {
        Point p;
        p.mat[2] = sy, p.mat[3] = 50.0;
        EXPECT_EQ(p.run(6, {0, 0, 0}, {0, 0, 0}, {0.06, 0.01, 0.02}, {0.05, -0.03, 0.01}), CorStatus::Ok);
        EXPECT_GT(p.hy[1], 0.0) << sy << ": the step must yield";
        std::vector<std::uint64_t> b;
        for (const auto& [a, n] : {std::pair<const double*, int>{p.N, 3}, {p.M, 3}, {p.C, 36}, {p.hy, 5}})
            for (int i = 0; i < n; ++i) b.push_back(std::bit_cast<std::uint64_t>(a[i]));
        return b;
    };
    std::vector<std::vector<std::uint64_t>> fresh;
    for (double sy : {10.0, 14.0}) {
        reset_run_state();
        fresh.push_back(bits(sy));
    }
    reset_run_state();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(bits(10.0), fresh[0]) << pass;
        EXPECT_EQ(bits(14.0), fresh[1]) << pass;
    }
    EXPECT_EQ(bits(14.0), fresh[1]);
}

TEST(CorotMaterial, FailuresReturnAStatus) {
    Point p;
    cor_clear_messages();
    EXPECT_EQ(p.run(7, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}), CorStatus::WrongType);
    EXPECT_EQ(cor_messages(), "Illegal material in cmat_and_stress\n");
    // a strain that is not a number never reaches the surface: no resultants are written
    p.N[0] = 123.0;
    EXPECT_EQ(p.run(6, {0, 0, 0}, {0, 0, 0}, {std::nan(""), 0, 0}, {0, 0, 0}), CorStatus::NoConvergence);
    EXPECT_EQ(p.N[0], 123.0);
    EXPECT_EQ(p.hy[1], 7.0);
}

// -- integration rules and printers --

TEST(CorotRules, WeightsAndUnknownRules) {
    const double* pts[7];
    const double* w = nullptr;
    // Each Gauss-Legendre rule of n points integrates x^k over [-1, 1] exactly up to k = 2n - 1:
    // 2/(k + 1) for even k, 0 for odd k.
    for (int n = 1; n <= 5; ++n) {
        ASSERT_EQ(int_rules("nat", n, pts, w), 1) << n;
        for (int k = 0; k <= 2 * n - 1; ++k) {
            double s = 0.0;
            for (int i = 0; i < n; ++i) s += w[i] * std::pow(*pts[i], k);
            EXPECT_NEAR(s, k % 2 == 0 ? 2.0 / (k + 1) : 0.0, 1e-15) << n << " points, x^" << k;
        }
    }
    // The triangle rules of 1, 3 and 7 points are exact for degrees 1, 2 and 5: the mean of
    // L1^a L2^b L3^c over the triangle is 2 a! b! c! / (a + b + c + 2)!.
    const auto fact = [](int m) { return std::tgamma(m + 1.0); };
    for (const auto& [n, degree] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{7, 5}}) {
        ASSERT_EQ(int_rules("area", n, pts, w), 1) << n;
        for (int a = 0; a <= degree; ++a)
            for (int b = 0; a + b <= degree; ++b)
                for (int c = 0; a + b + c <= degree; ++c) {
                    double s = 0.0;
                    for (int i = 0; i < n; ++i)
                        s += w[i] * std::pow(pts[i][0], a) * std::pow(pts[i][1], b) * std::pow(pts[i][2], c);
                    EXPECT_NEAR(s, 2.0 * fact(a) * fact(b) * fact(c) / fact(a + b + c + 2), 1e-15)
                        << n << " points, L1^" << a << " L2^" << b << " L3^" << c;
                }
    }
    // The stored values are the closed forms to a few units in the last place: 1/sqrt 3 of the
    // 2 x 2 rule the quadrilateral shells use, and a point and a weight of the seven-point rule.
    ASSERT_EQ(int_rules("nat", 2, pts, w), 1);
    EXPECT_DOUBLE_EQ(*pts[1], 1.0 / std::sqrt(3.0));
    ASSERT_EQ(int_rules("area", 7, pts, w), 1);
    EXPECT_DOUBLE_EQ(pts[5][0], (6.0 + std::sqrt(15.0)) / 21.0);
    EXPECT_DOUBLE_EQ(w[1], (155.0 - std::sqrt(15.0)) / 1200.0);
    for (const auto& bad : {std::pair<const char*, int>{"nat", 6}, {"area", 2}, {"areas", 1}}) {
        cor_clear_messages();
        EXPECT_EQ(int_rules(bad.first, bad.second, pts, w), 0);
        EXPECT_EQ(cor_messages(), std::string("**** Illigal integration in int_rules \n coordtype= ") +
                                      bad.first + "  num_intp=" + std::to_string(bad.second) + "\n");
    }
}

std::string printed(int cols, bool rows) {
    const auto path =
        std::filesystem::temp_directory_path() / ("corot_print_" + std::to_string(cols) + ".txt");
    UnitOpen o;
    o.file = path.string();
    o.status = UnitStatus::Replace;
    EXPECT_EQ(unit_open(48, o), 0);
    std::vector<double> A(2 * cols);
    for (int k = 0; k < 2 * cols; ++k) A[k] = k + 1;
    const double* r[2] = {A.data(), A.data() + cols};
    if (rows)
        print_matrix_rows(48, "stiff =\n", r, 2, cols);
    else
        print_matrix(48, "stiff =\n", A.data(), 2, cols);
    unit_close(48);
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove(path);
    return ss.str();
}

TEST(CorotPrinters, BlocksOfSixColumnsAndAPartialBlock) {
    std::string hdr6 = "   ", row1 = "\n  1", row2 = "\n  2";
    for (int j = 1; j <= 6; ++j) {
        char b[64];
        std::snprintf(b, sizeof b, "     Col = %3d ", j);
        hdr6 += b;
    }
    auto vals = [](int first, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) {
            char b[32];
            std::snprintf(b, sizeof b, " %14.6e", double(first + k));
            s += b;
        }
        return s;
    };
    // 14 columns: two full blocks, then two columns with the row numbers two places wider
    std::string want = "stiff =\n" + hdr6 + row1 + vals(1, 6) + row2 + vals(15, 6) + "\n";
    std::string hdr = "   ";
    for (int j = 7; j <= 12; ++j) {
        char b[64];
        std::snprintf(b, sizeof b, "     Col = %3d ", j);
        hdr += b;
    }
    want += hdr + row1 + vals(7, 6) + row2 + vals(21, 6) + "\n";
    want += "        Col =  13      Col =  14 \n  1  " + vals(13, 2) + "\n  2  " + vals(27, 2) + "\n\n";
    EXPECT_EQ(printed(14, false), want);
    EXPECT_EQ(printed(14, true), want);
    const std::string s18 = printed(18, false);
    EXPECT_EQ(s18.find("\n  1     "), std::string::npos); // 18 columns: three full blocks only
    EXPECT_NE(s18.find("Col =  18"), std::string::npos);
}

// -- the library never ends the process or writes past its caller --

TEST(CorotLibrary, SourcesHoldNoExitAbortOrStandardStreams) {
    const std::filesystem::path dir =
        std::filesystem::path(ZERIN_TEST_DATA) / "../../src/elements/shell/corot";
    const std::regex banned(
        R"(\bexit\b|\babort\b|printf|std::c(out|err|in)\b|\bstd(out|err)\b|iostream|cstdio)");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        EXPECT_FALSE(std::regex_search(text, banned)) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 12);
}

} // namespace
} // namespace zerin::corot
