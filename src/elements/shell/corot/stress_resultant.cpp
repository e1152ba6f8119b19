// Co-rotational shell library: stress-resultant material.
#include "elements/shell/corot/stress_resultant.hpp"

#include "common/kernels.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#ifdef ZERIN_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

namespace zerin::corot {

namespace {

// Constants held in single precision, carried as doubles.
const double kTol = static_cast<double>(0.001f);             // yield tolerance on Phi - r^2
const double kSlope3 = static_cast<double>(0.2f);            // third hardening slope relative to H1
const double kS = static_cast<double>(0.70710678118654752f); // 1/sqrt(2) of the eigenbasis

// The eigenbasis of the return mapping and the yield matrix in it, kept from the last stress point
// that formed them.
struct ReturnBasis {
    bool formed = false;    // Q and Qi hold the eigenbasis and its inverse (6 x 6 column-major)
    bool have_pt = false;   // Pt holds Q^T*P*Q for the N0 and M0 whose bits are n0 and m0
    bool qi_blocks = false; // Qi finite and of two diagonal 3 x 3 blocks
    bool pt_blocks = false; // Pt of two diagonal 3 x 3 blocks
    std::uint64_t n0 = 0, m0 = 0;
    double Q[36] = {}, Qi[36] = {}, Pt[36] = {};
};
RunBlock<ReturnBasis> RETBAS;

// 3 x 3 plane-stress shape [[1, nu, 0], [nu, 1, 0], [0, 0, (1 - nu)/2]] times s into the 6 x 6
// column-major matrix A at the diagonal block starting at o.
ZERIN_FIXED_EXTENT_KERNEL void put_plane(double* A, int o, double nu, double s) {
    const double D[9] = {1.0, nu, 0.0, nu, 1.0, 0.0, 0.0, 0.0, 0.5 * (1.0 - nu)};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) A[(o + i) + 6 * (o + j)] = s * D[3 * i + j];
}

// The matrices of the resultants (forces, then moments) are mostly of two diagonal 3 x 3 blocks: the
// entries that couple a force with a moment are zero. A product with such a matrix then meets those
// entries only in terms that are signed zeros when the values they multiply are finite, and a sum
// begun at +0.0 is never -0.0 under round-to-nearest, so leaving those terms out changes no bit of
// the sum. Each product below takes "blocks" true only where that holds, and forms every term
// otherwise.

// Whether the n values of x are all finite: x*0 is a zero for a finite x and NaN otherwise, and a
// NaN stays in the sum.
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline bool finite(const double* x, int n) {
    double z = 0.0;
    for (int i = 0; i < n; ++i) z += x[i] * 0.0;
    return z == 0.0;
}

// Whether the entries of the two diagonal 3 x 3 blocks of the 6 x 6 A are all finite.
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline bool blocks_finite(const double* A) {
    double z = 0.0;
    for (int b = 0; b < 6; b += 3)
        for (int j = b; j < b + 3; ++j)
            for (int i = b; i < b + 3; ++i) z += A[i + 6 * j] * 0.0;
    return z == 0.0;
}

// Whether the entries of the 6 x 6 A between its two diagonal 3 x 3 blocks are all zero.
ZERIN_FIXED_EXTENT_KERNEL bool off_blocks_zero(const double* A) {
    bool ok = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j < 6; ++j) ok &= (A[i + 6 * j] == 0.0) & (A[j + 6 * i] == 0.0);
    return ok;
}

// Phi = s^T*P*s with P symmetric (6 x 6); blocks: P of two blocks, s finite.
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline double quad_form(const double* P, const double* s,
                                                                         bool blocks) {
    double r = 0.0;
    if (blocks) {
        for (int b = 0; b < 6; b += 3)
            for (int i = b; i < b + 3; ++i)
                for (int j = b; j < b + 3; ++j) r += s[i] * P[i + 6 * j] * s[j];
        return r;
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) r += s[i] * P[i + 6 * j] * s[j];
    return r;
}

// y = A*x, or A^T*x with Tr, for a column-major 6 x 6 A; blocks: A of two blocks, x finite.
template <bool Tr = false>
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline void mv6(const double* A, const double* x, double* y,
                                                                 bool blocks) {
    const auto a = [A](int i, int j) ZERIN_FIXED_EXTENT_KERNEL { return Tr ? A[j + 6 * i] : A[i + 6 * j]; };
    if (blocks) {
        for (int b = 0; b < 6; b += 3)
            for (int i = b; i < b + 3; ++i) {
                double v = 0.0;
                for (int j = b; j < b + 3; ++j) v += a(i, j) * x[j];
                y[i] = v;
            }
        return;
    }
    for (int i = 0; i < 6; ++i) {
        double v = 0.0;
        for (int j = 0; j < 6; ++j) v += a(i, j) * x[j];
        y[i] = v;
    }
}

// C = A*B for column-major 6 x 6 matrices, each entry summed over k in order from 0.0 as MATPRD
// sums it; blocks: A and B finite and of two blocks, and then C is too (its other entries +0.0).
ZERIN_FIXED_EXTENT_KERNEL void mm6(const double* A, const double* B, double* C, bool blocks) {
    if (!blocks) {
        MATPRD(A, B, C, 6, 6, 6, 0);
        return;
    }
    for (int k = 0; k < 36; ++k) C[k] = 0.0;
    for (int b = 0; b < 6; b += 3)
        for (int j = b; j < b + 3; ++j)
            for (int i = b; i < b + 3; ++i) {
                double c = 0.0;
                for (int k = b; k < b + 3; ++k) c += B[k + 6 * j] * A[i + 6 * k];
                C[i + 6 * j] = c;
            }
}

#ifdef ZERIN_SANITIZE
// Whether the n doubles from p are all memory the caller may use.
bool callers(const double* p, int n) {
    return __asan_region_is_poisoned(const_cast<double*>(p), static_cast<std::size_t>(n) * sizeof(double)) ==
           nullptr;
}
#endif

} // namespace

// The body and its helpers run over their own 6 x 6 arrays and the fixed extents of the arguments: the
// sanitizer build leaves their loads and stores unchecked (the checks were two thirds of their time
// there, some 7 % of a sanitized shell sub-model's run) and looks at the arguments' extents once.
ZERIN_FIXED_EXTENT_KERNEL CorStatus cmat_and_stress(int mode, const double* mat, double* hy, double t,
                                                    const double* /*eps_prev*/, const double* /*kap_prev*/,
                                                    const double* deps, const double* dkap,
                                                    const double* N_prev, const double* M_prev, double* C,
                                                    double* N, double* M, double efac, double yfac) {
#ifdef ZERIN_SANITIZE
    ZERIN_ASSERT(callers(mat, 9) && callers(hy, 3) && callers(deps, 3) && callers(dkap, 3) &&
                     callers(N_prev, 3) && callers(M_prev, 3) && callers(C, 36) && callers(N, 3) &&
                     callers(M, 3),
                 "cmat_and_stress: an argument is not all the caller's memory");
#endif
    const double E = mat[0], nu = mat[1];
    if (mode == 1) { // linear elastic; the temperature factor on E is not applied here
        double Ce[36] = {};
        const double cm = E * t / (1.0 - nu * nu);
        put_plane(Ce, 0, nu, cm);
        put_plane(Ce, 3, nu, t * t / 12.0 * cm);
        for (int k = 0; k < 36; ++k) C[k] = Ce[k]; // symmetric: by rows = by columns
        for (int i = 0; i < 3; ++i) {
            N[i] = N_prev[i];
            M[i] = M_prev[i];
            for (int j = 0; j < 3; ++j) {
                N[i] += Ce[i + 6 * j] * deps[j];
                M[i] += Ce[(3 + i) + 6 * (3 + j)] * dkap[j];
            }
        }
        return CorStatus::Ok;
    }
    if (mode != 6) {
        cor_message("Illegal material in cmat_and_stress\n");
        return CorStatus::WrongType;
    }

    // -- reduced values and trilinear hardening at the committed state --
    const double Er = E * efac, sr = mat[2] * yfac, N0 = sr * t, M0 = sr * t * t * 0.25;
    const double H1r = mat[3] * yfac, s2r = mat[7] * yfac, a1 = mat[6], a2 = mat[8];
    const double h = hy[0], alpha = h / N0;
    double k, q; // hardening slope and stress increase
    if (alpha <= a1) {
        k = H1r / N0;
        q = k * h;
    } else if (alpha <= a2) {
        const double s1 = sr + H1r * a1;
        k = (s2r - s1) / ((a2 - a1) * N0);
        q = k * (h - a1 * N0) + H1r * a1;
    } else {
        k = kSlope3 * H1r / N0;
        q = s2r + k * (h - a2 * N0) - sr;
    }
    const double rn = 1.0 + q / sr;

    // -- yield matrix, elastic matrix and elastic trial (6 x 6 column-major) --
    double P[36] = {}, Ce[36] = {};
    const double Pn[9] = {1.0, -0.5, 0.0, -0.5, 1.0, 0.0, 0.0, 0.0, 3.0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            P[i + 6 * j] = Pn[3 * i + j] / (N0 * N0);
            P[(3 + i) + 6 * (3 + j)] = Pn[3 * i + j] / (M0 * M0);
        }
    put_plane(Ce, 0, nu, Er * t / (1.0 - nu * nu));
    put_plane(Ce, 3, nu, Er * t * t * t / (12.0 * (1.0 - nu * nu)));
    const double de[6] = {deps[0], deps[1], deps[2], dkap[0], dkap[1], dkap[2]};
    // Ce and P are of two blocks as built
    double str[6];
    mv6(Ce, de, str, finite(de, 6));
    for (int i = 0; i < 3; ++i) str[i] += N_prev[i], str[3 + i] += M_prev[i];
    const bool str_finite = finite(str, 6);
    const double f0 = quad_form(P, str, str_finite) - rn * rn;
    if (f0 <= kTol) { // elastic (also a trial just outside the surface, within the tolerance)
        for (int i = 0; i < 3; ++i) N[i] = str[i], M[i] = str[3 + i];
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) C[6 * i + j] = Ce[i + 6 * j];
        hy[2] = f0;
        return CorStatus::Ok;
    }

    // -- plastic: eigenbasis Q of Ce and P, its inverse, eigenvalue products a_i --
    // Q and its inverse are the same at every stress point and Q^T*P*Q the same for the same N0 and
    // M0: they are formed at the first point that needs them and kept (the same operations on the
    // same values, so the same bits).
    ReturnBasis& rb = *RETBAS;
    if (!rb.formed) {
        for (double& v : rb.Q) v = 0.0;
        for (int b = 0; b < 6; b += 3) {
            rb.Q[b + 6 * b] = kS, rb.Q[(b + 1) + 6 * b] = kS;
            rb.Q[b + 6 * (b + 1)] = -kS, rb.Q[(b + 1) + 6 * (b + 1)] = kS;
            rb.Q[(b + 2) + 6 * (b + 2)] = 1.0;
        }
        for (int k2 = 0; k2 < 36; ++k2) rb.Qi[k2] = rb.Q[k2];
        int ierr = 0;
        MINVIP(rb.Qi, 1e-14, 6, 6, ierr);
        if (ierr != 0) {
            cor_message("Error cmat_and_stress : eigenbasis not invertible\n");
            return CorStatus::Singular;
        }
        rb.qi_blocks = finite(rb.Qi, 36) && off_blocks_zero(rb.Qi);
        rb.formed = true;
    }
    const double *Q = rb.Q, *Qi = rb.Qi;
    const std::uint64_t n0 = std::bit_cast<std::uint64_t>(N0), m0 = std::bit_cast<std::uint64_t>(M0);
    if (!rb.have_pt || rb.n0 != n0 || rb.m0 != m0) {
        double W[6];
        MATQAQ(P, Q, rb.Pt, W, 6, 6);
        rb.pt_blocks = off_blocks_zero(rb.Pt);
        rb.have_pt = true, rb.n0 = n0, rb.m0 = m0;
    }
    const double* Pt = rb.Pt;
    const double m1 = Er * t, m3 = Er * t * t * t / 12.0;
    const double lc[6] = {m1 / (1.0 - nu), m1 / (1.0 + nu), m1 / (2.0 * (1.0 + nu)),
                          m3 / (1.0 - nu), m3 / (1.0 + nu), m3 / (2.0 * (1.0 + nu))};
    const double lp[6] = {0.5 / (N0 * N0), 1.5 / (N0 * N0), 3.0 / (N0 * N0),
                          0.5 / (M0 * M0), 1.5 / (M0 * M0), 3.0 / (M0 * M0)};
    double a[6], sg[6];
    for (int i = 0; i < 6; ++i) a[i] = lc[i] * lp[i];
    mv6(Qi, str, sg, rb.qi_blocks && str_finite);

    // Resultants sigma(g), Phi(g) and X(g) = dPhi/dg / 2 at the multiplier g.
    auto eval = [&](double g, double* sig, double& Phi, double& X) ZERIN_FIXED_EXTENT_KERNEL {
        double y[6], yp[6];
        for (int i = 0; i < 6; ++i) {
            const double den = 1.0 + 2.0 * g * a[i];
            y[i] = sg[i] / den;
            yp[i] = -2.0 * a[i] / (den * den) * sg[i];
        }
        const bool y_finite = finite(y, 6), by = rb.pt_blocks && y_finite && finite(yp, 6);
        Phi = 0.0, X = 0.0;
        if (by) {
            for (int b = 0; b < 6; b += 3)
                for (int i = b; i < b + 3; ++i)
                    for (int j = b; j < b + 3; ++j) {
                        Phi += y[i] * Pt[i + 6 * j] * y[j];
                        X += yp[i] * Pt[i + 6 * j] * y[j];
                    }
        } else {
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) {
                    Phi += y[i] * Pt[i + 6 * j] * y[j];
                    X += yp[i] * Pt[i + 6 * j] * y[j];
                }
        }
        mv6(Q, y, sig, y_finite); // Q: finite, of two blocks
    };

    // -- Newton iteration on the multiplier --
    const double kk = k / sr;
    double g = 0.0, gcorr = 0.0, f = 0.0, sig[6];
    bool converged = false;
    for (int pass = 0; pass < 200; ++pass) {
        double Phi, X;
        eval(g, sig, Phi, X);
        const double sq = std::sqrt(Phi);
        const double r = rn + kk * 2.0 * g * sq;
        f = Phi - r * r;
        const double fp = 2.0 * X - 2.0 * r * kk * (2.0 * sq + 2.0 * g * X / sq);
        gcorr = g - f / fp;
        if (f <= kTol) {
            converged = true;
            break;
        }
        g = gcorr;
    }
    hy[2] = f;
    if (!converged) { // no resultants on the surface: the caller must not use N, M or C
        cor_message("Error cmat_and_stress : no convergence of the return mapping in 200 passes\n");
        return CorStatus::NoConvergence;
    }
    for (int i = 0; i < 3; ++i) N[i] = sig[i], M[i] = sig[3 + i];
    const bool sig_finite = finite(sig, 6);
    const double sq = std::sqrt(quad_form(P, sig, sig_finite));
    hy[1] = h + 2.0 * gcorr * sq;

    // -- consistent tangent: Xi = Q*diag(D)*Q^-1*Ce, C = Xi - (Xi^T n)(Xi^T n)^T/(n^T Xi n + beta) --
    double QD[36], QDQi[36], Xi[36], n[6], Xtn[6], Xn[6];
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) QD[i + 6 * j] = Q[i + 6 * j] / (1.0 + 2.0 * g * a[j]);
    // QD is of two blocks as Q is unless a divisor is zero (NaN off the blocks), so that is checked;
    // QDQi from the block product is of two blocks, Ce is as built: their blocks must be finite
    const bool qd_blocks = rb.qi_blocks && off_blocks_zero(QD) && blocks_finite(QD);
    mm6(QD, Qi, QDQi, qd_blocks);
    const bool xi_blocks = qd_blocks && blocks_finite(QDQi) && blocks_finite(Ce);
    mm6(QDQi, Ce, Xi, xi_blocks);
    mv6(P, sig, n, sig_finite);
    for (int i = 0; i < 6; ++i) n[i] *= 2.0;
    const bool n_finite = finite(n, 6);
    mv6(Xi, n, Xn, xi_blocks && n_finite);
    mv6<true>(Xi, n, Xtn, xi_blocks && n_finite);
    const double c = 2.0 * k / (sr * sr) * (sr + q + 2.0 * k * g * sq);
    const double beta = 2.0 * c * sq / (1.0 - c * g / sq);
    const double den = dot(n, Xn, 6) + beta;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) C[6 * i + j] = Xi[i + 6 * j] - Xtn[i] * Xtn[j] / den;
    return CorStatus::Ok;
}

} // namespace zerin::corot
