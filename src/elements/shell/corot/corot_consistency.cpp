// Co-rotational shell library: consistency terms and transformations.
#include "elements/shell/corot/corot_consistency.hpp"

#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/system.hpp"

#include <cmath>
#include <cstddef>

#include <immintrin.h>

#ifdef ZERIN_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

namespace zerin::corot {

namespace {

// Three-vector product M*v with M by rows (transposed when tr).
void mul3(const double* M, const double* v, double* out, bool tr = false) {
    for (int a = 0; a < 3; ++a)
        out[a] = tr ? M[a] * v[0] + M[3 + a] * v[1] + M[6 + a] * v[2]
                    : M[3 * a] * v[0] + M[3 * a + 1] * v[1] + M[3 * a + 2] * v[2];
}

// C = A*B for 3 x 3 matrices by rows.
void mat3(const double* A, const double* B, double* C) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            C[3 * r + c] = A[3 * r] * B[c] + A[3 * r + 1] * B[3 + c] + A[3 * r + 2] * B[6 + c];
}

// Coefficients c (3 x 3 by rows) of the product w = c*v that mul3 forms with M and tr, term for
// term in the same order.
void coeffs3(const double* M, bool tr, double* c) {
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) c[3 * a + b] = tr ? M[3 * b + a] : M[3 * a + b];
}

// The three rows k0, k1, k2 (NC values each, apart) replaced by c*(rows), c 3 x 3 by rows, the
// entries of the three new rows formed side by side.
template <int NC>
void rows3_n(const double* c, double* __restrict k0, double* __restrict k1, double* __restrict k2) {
    for (int j = 0; j < NC; ++j) {
        const double v0 = k0[j], v1 = k1[j], v2 = k2[j];
        k0[j] = c[0] * v0 + c[1] * v1 + c[2] * v2;
        k1[j] = c[3] * v0 + c[4] * v1 + c[5] * v2;
        k2[j] = c[6] * v0 + c[7] * v1 + c[8] * v2;
    }
}

// Rows r0..r0+2 of K (nc columns) replaced by M*(rows), or M^T*(rows) when tr.
void rows3(const double* M, bool tr, double* const* K, int r0, int nc) {
    double c[9];
    coeffs3(M, tr, c);
    double *k0 = K[r0], *k1 = K[r0 + 1], *k2 = K[r0 + 2];
    if (nc == 12) return rows3_n<12>(c, k0, k1, k2);
    if (nc == 18) return rows3_n<18>(c, k0, k1, k2);
    if (nc == 24) return rows3_n<24>(c, k0, k1, k2);
    for (int j = 0; j < nc; ++j) {
        const double v0 = k0[j], v1 = k1[j], v2 = k2[j];
        k0[j] = c[0] * v0 + c[1] * v1 + c[2] * v2;
        k1[j] = c[3] * v0 + c[4] * v1 + c[5] * v2;
        k2[j] = c[6] * v0 + c[7] * v1 + c[8] * v2;
    }
}

// Columns c0..c0+2 of K (nr rows) replaced by (columns)*M, or (columns)*M^T when tr.
void cols3(const double* M, bool tr, double* const* K, int c0, int nr) {
    double c[9];
    coeffs3(M, !tr, c); // (v^T*M)^T = M^T*v
    for (int i = 0; i < nr; ++i) {
        double* k = K[i] + c0;
        const double v0 = k[0], v1 = k[1], v2 = k[2];
        k[0] = c[0] * v0 + c[1] * v1 + c[2] * v2;
        k[1] = c[3] * v0 + c[4] * v1 + c[5] * v2;
        k[2] = c[6] * v0 + c[7] * v1 + c[8] * v2;
    }
}

// Columns 3b..3b+2 of K (nd rows, nd/3 blocks b) replaced by (columns)*M_b for the blocks whose
// coefficients cb[b] (those of cols3: c 3 x 3 by rows, the new column a = sum_k c(a, k) column k)
// are given, row by row; the entries are those of cols3 block by block (each formed from its own
// row's old values alone). The copy for 256-bit registers forms the three new values of a block side
// by side (each lane's sum in the same order) into a copy of the row, its fourth lane overwritten by
// the next block; it runs over the fixed ND x ND of K and its own arrays only, so the sanitizer build
// leaves its loads and stores unchecked (they were a sixteenth of a sanitized shell sub-model's run)
// and cols3_blocks looks at the ND rows of K once instead.
void cols3_plain(const double* const* cb, double* const* K, int nd) {
    const int nb = nd / 3;
    for (int i = 0; i < nd; ++i) {
        double* k = K[i];
        for (int b = 0; b < nb; ++b) {
            const double* c = cb[b];
            if (c == nullptr) continue;
            double* kb = k + 3 * b;
            const double v0 = kb[0], v1 = kb[1], v2 = kb[2];
            kb[0] = c[0] * v0 + c[1] * v1 + c[2] * v2;
            kb[1] = c[3] * v0 + c[4] * v1 + c[5] * v2;
            kb[2] = c[6] * v0 + c[7] * v1 + c[8] * v2;
        }
    }
}
template <int ND>
ZERIN_FIXED_EXTENT_KERNEL ZERIN_WIDE_REGISTERS inline void cols3_wide_nd(const double* const* cb,
                                                                         double* const* K) {
    constexpr int nb = ND / 3;
    __m256d C[nb][3]; // per block: the coefficients of v0, v1, v2 for the three new values
    for (int b = 0; b < nb; ++b) {
        const double* c = cb[b];
        if (c == nullptr) continue;
        for (int k = 0; k < 3; ++k) C[b][k] = _mm256_set_pd(0.0, c[6 + k], c[3 + k], c[k]);
    }
    for (int i = 0; i < ND; ++i) {
        double* k = K[i];
        double o[ND + 1];
        for (int j = 0; j < ND; ++j) o[j] = k[j];
        for (int b = 0; b < nb; ++b) {
            if (cb[b] == nullptr) continue;
            const double* kb = k + 3 * b;
            __m256d t = _mm256_mul_pd(C[b][0], _mm256_broadcast_sd(kb));
            t = _mm256_add_pd(t, _mm256_mul_pd(C[b][1], _mm256_broadcast_sd(kb + 1)));
            t = _mm256_add_pd(t, _mm256_mul_pd(C[b][2], _mm256_broadcast_sd(kb + 2)));
            _mm256_storeu_pd(o + 3 * b, t);
            if (3 * b + 3 < ND) o[3 * b + 3] = kb[3]; // the next block's first value, as it was
        }
        for (int j = 0; j < ND; ++j) k[j] = o[j];
    }
}
ZERIN_FIXED_EXTENT_KERNEL ZERIN_WIDE_REGISTERS void cols3_wide(const double* const* cb, double* const* K,
                                                               int nd) {
    if (nd == 12)
        cols3_wide_nd<12>(cb, K);
    else if (nd == 18)
        cols3_wide_nd<18>(cb, K);
    else if (nd == 24)
        cols3_wide_nd<24>(cb, K);
    else
        cols3_plain(cb, K, nd);
}
void cols3_blocks(const double* const* cb, double* const* K, int nd) {
#ifdef ZERIN_SANITIZE
    // rows one after the other (an element's matrix) are looked at as one region
    bool rows_in_order = true;
    for (int i = 1; i < nd; ++i)
        rows_in_order = rows_in_order && K[i] == K[0] + static_cast<std::ptrdiff_t>(i) * nd;
    const std::size_t bytes = static_cast<std::size_t>(nd) * sizeof(double);
    for (int i = 0; i < (rows_in_order ? 1 : nd); ++i)
        ZERIN_ASSERT(__asan_region_is_poisoned(K[i], rows_in_order ? nd * bytes : bytes) == nullptr,
                     "cols3_blocks: a row of K is not all the caller's memory");
#endif
    if (wide_registers())
        cols3_wide(cb, K, nd);
    else
        cols3_plain(cb, K, nd);
}

// Builds G for the node count (zero for a count without a formulation).
void build_g(int option, int NN, const double* director, const double* x, double (*G)[kMaxDof]) {
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < kMaxDof; ++j) G[r][j] = 0.0;
    if (NN == 2)
        gmat_beam(option, director, x, G);
    else if (NN == 3)
        gmat_tri(option, x, G);
    else if (NN == 4)
        gmat_quad(option, x, G);
}

} // namespace

double rot_eta(double theta) {
    if (theta < 0.05) return 1.0 / 12.0 + theta * theta / 720.0 + std::pow(theta, 4) / 30240.0;
    const double h = 0.5 * theta;
    return (std::sin(h) - h * std::cos(h)) / (theta * theta * std::sin(h));
}

double rot_mu(double theta) {
    if (theta < 0.05) return 1.0 / 360.0 + std::pow(theta, 2) / 7560.0 + std::pow(theta, 4) / 201600.0;
    const double s = std::sin(0.5 * theta);
    return (theta * (theta + std::sin(theta)) - 8.0 * s * s) / (4.0 * std::pow(theta, 4) * s * s);
}

void hmat(const double* th, double* H) {
    const double eta = rot_eta(std::sqrt(dot(th, th, 3)));
    double S[9], S2[9];
    skew(th, S);
    mat3(S, S, S2);
    for (int k = 0; k < 9; ++k) H[k] = -0.5 * S[k] + eta * S2[k];
    H[0] += 1.0, H[4] += 1.0, H[8] += 1.0;
}

void h_transform_rows(int NN, int flag, const double* H, double* const* K) {
    for (int i = 0; i < NN; ++i) rows3(H + 9 * i, flag == 1, K, 6 * i + 3, 6 * NN);
}

void h_transform_cols(int NN, int flag, const double* H, double* const* K) {
    ZERIN_ASSERT(NN >= 0 && 6 * NN <= kMaxDof, "h_transform_cols: node count " + std::to_string(NN));
    double c[kMaxDof / 6][9];
    const double* cb[kMaxDof / 3] = {};
    for (int i = 0; i < NN; ++i) {
        coeffs3(H + 9 * i, flag != 1, c[i]); // as cols3 takes them
        cb[2 * i + 1] = c[i];
    }
    cols3_blocks(cb, K, 6 * NN);
}

void rot_moment_stiffness(const double* th, const double* m, double* out) {
    const double theta = std::sqrt(dot(th, th, 3));
    const double eta = rot_eta(theta), mu = rot_mu(theta), tm = dot(th, m, 3);
    double Sm[9], St[9], S2[9], S2m[3], A[9], H[9];
    skew(m, Sm);
    skew(th, St);
    mat3(St, St, S2);
    mul3(S2, m, S2m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            A[3 * r + c] = -0.5 * Sm[3 * r + c] +
                           eta * (th[r] * m[c] - 2.0 * m[r] * th[c] + (r == c ? tm : 0.0)) +
                           mu * S2m[r] * th[c];
    hmat(th, H);
    mat3(A, H, out);
}

CorStatus pmat_nonlin(int option, int NN, const double* director, const double* x, double* const* P) {
    if (NN < 2 || NN > 4) {
        cor_message("\nIlligal number of nodes in pmat_nonlin!\n");
        cor_message(ed::cfmt("   nnodes = %d\n", NN));
        return CorStatus::WrongType;
    }
    double G[3][kMaxDof];
    build_g(option, NN, director, x, G);
    const int nd = 6 * NN;
    for (int n = 0; n < NN; ++n) {
        const double* xn = x + 3 * n;
        double* const* p = P + 6 * n;
        for (int j = 0; j < nd; ++j) {
            p[0][j] = G[2][j] * xn[1] - G[1][j] * xn[2];
            p[1][j] = G[0][j] * xn[2] - G[2][j] * xn[0];
            p[2][j] = G[1][j] * xn[0] - G[0][j] * xn[1];
            p[3][j] = -G[0][j];
            p[4][j] = -G[1][j];
            p[5][j] = -G[2][j];
        }
    }
    for (int i = 0; i < nd; ++i) P[i][i] += 1.0;
    for (int n = 0; n < NN; ++n)
        for (int k = 0; k < NN; ++k)
            for (int r = 0; r < 3; ++r) P[6 * n + r][6 * k + r] -= 1.0 / NN;
    return CorStatus::Ok;
}

void gmat_beam(int option, const double* director, const double* x, double (*G)[kMaxDof]) {
    const double L = x[3] - x[0];
    G[1][2] = 1.0 / L, G[1][8] = -1.0 / L;
    G[2][1] = -1.0 / L, G[2][7] = 1.0 / L;
    const double* t1 = director;
    const double* t2 = director + 3;
    double s[3];
    for (int k = 0; k < 3; ++k) s[k] = option == 1 ? t1[k] : t1[k] + t2[k];
    for (int n = 0; n < 2; ++n)
        for (int r = 0; r < 3; ++r) G[0][6 * n + r] = s[0] / s[2] * G[2][6 * n + r];
    if (option == 1) {
        G[0][3] = 1.0, G[0][5] = -t1[0] / t1[2];
    } else {
        G[0][3] = t1[2] / s[2], G[0][5] = -t1[0] / s[2];
        G[0][9] = t2[2] / s[2], G[0][11] = -t2[0] / s[2];
    }
}

void gmat_tri(int option, const double* x, double (*G)[kMaxDof]) {
    auto X = [x](int n) { return x[3 * (n % 3)]; };
    auto Y = [x](int n) { return x[3 * (n % 3) + 1]; };
    const double A2 = (Y(2) - Y(0)) * (X(1) - X(0)) - (X(2) - X(0)) * (Y(1) - Y(0));
    for (int k = 0; k < 3; ++k) { // edge k opposite node k
        G[0][6 * k + 2] = (X(k + 2) - X(k + 1)) / A2;
        G[1][6 * k + 2] = (Y(k + 2) - Y(k + 1)) / A2;
    }
    if (option == 1) {
        const double a = X(1) - X(0), b = Y(1) - Y(0), L2 = a * a + b * b;
        G[2][0] = b / L2, G[2][1] = -a / L2, G[2][6] = -b / L2, G[2][7] = a / L2;
    } else if (option == 2) {
        for (int n = 0; n < 3; ++n) {
            const double ap = X(n + 1) - X(n), bp = Y(n + 1) - Y(n), Lp2 = ap * ap + bp * bp;
            const double a = X(n) - X(n + 2), b = Y(n) - Y(n + 2), L2 = a * a + b * b;
            G[2][6 * n] = (bp / Lp2 - b / L2) / 3.0;
            G[2][6 * n + 1] = (a / L2 - ap / Lp2) / 3.0;
        }
    } else if (option == 3) {
        for (int n = 0; n < 3; ++n) {
            G[2][6 * n] = (X(n + 1) - X(n + 2)) / (2.0 * A2);
            G[2][6 * n + 1] = (Y(n + 1) - Y(n + 2)) / (2.0 * A2);
        }
    }
}

void gmat_quad(int option, const double* x, double (*G)[kMaxDof]) {
    auto X = [x](int n) { return x[3 * ((n + 4) % 4)]; };
    auto Y = [x](int n) { return x[3 * ((n + 4) % 4) + 1]; };
    auto Z = [x](int n) { return x[3 * ((n + 4) % 4) + 2]; };
    const double A2 = (X(2) - X(0)) * (Y(3) - Y(1)) - (Y(2) - Y(0)) * (X(3) - X(1));
    for (int n = 0; n < 4; ++n) {
        G[0][6 * n + 2] = (X(n - 1) - X(n + 1)) / A2;
        G[1][6 * n + 2] = (Y(n - 1) - Y(n + 1)) / A2;
    }
    if (option == 2) {
        for (int k = 0; k < 4; ++k) {
            const double a = X(k + 1) - X(k), b = Y(k + 1) - Y(k), l2 = a * a + b * b, dz = Z(k + 1) - Z(k);
            for (int n = 0; n < 4; ++n)
                G[2][6 * n + 2] += (a * G[0][6 * n + 2] + b * G[1][6 * n + 2]) * dz / (4.0 * l2);
            const int f = (k + 1) % 4;
            const double ap = X(k + 2) - X(k + 1), bp = Y(k + 2) - Y(k + 1), lp2 = ap * ap + bp * bp;
            G[2][6 * f] = (bp / lp2 - b / l2) / 4.0;
            G[2][6 * f + 1] = (a / l2 - ap / lp2) / 4.0;
        }
    } else {
        const double a = X(1) - X(0), b = Y(1) - Y(0), l2 = a * a + b * b, dz = Z(1) - Z(0);
        G[2][0] = b / l2, G[2][1] = -a / l2, G[2][6] = -b / l2, G[2][7] = a / l2;
        for (int n = 0; n < 4; ++n) G[2][6 * n + 2] = (a * G[0][6 * n + 2] + b * G[1][6 * n + 2]) * dz / l2;
    }
}

void spin_force_moment_matrix(int NN, const double* f, double (*out)[3]) {
    for (int i = 0; i < 2 * NN; ++i) // blocks of three: forces then moments of each node
        skew(f + 3 * i, &out[3 * i][0]);
}

void spin_force_matrix(int NN, const double* f, double (*out)[3]) {
    for (int i = 0; i < NN; ++i) {
        skew(f + 6 * i, &out[6 * i][0]);
        for (int k = 0; k < 9; ++k) (&out[6 * i + 3][0])[k] = 0.0;
    }
}

namespace {

// The factors of the geometric terms: G, F_nm and (P^T*F_n)^T.
struct GeomFactors {
    double G[3][kMaxDof], Fnm[kMaxDof][3], FtP[3][kMaxDof];
};

// FtP = (P^T*F_n)^T for NN nodes. The sums leave out the rows of F_n that hold a written +0.0 (the
// moment rows and the diagonal of each S(n_i)): such a term is a signed zero (P is finite), and a
// sum begun at +0.0 is never -0.0 under round-to-nearest, so adding it changes no bit. The sums of
// one row of FtP are formed side by side, each in the order of n and a.
template <int NN>
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline void
spin_lever_products(const double* const* P, const double (*Fn)[3], double (*FtP)[kMaxDof]) {
    constexpr int nd = 6 * NN;
    for (int k = 0; k < 3; ++k) {
        double s[nd] = {};
        for (int n = 0; n < NN; ++n)
            for (int a = 0; a < 3; ++a) {
                if (a == k) continue;
                const double c = Fn[6 * n + a][k];
                const double* p = P[6 * n + a];
                for (int i = 0; i < nd; ++i) s[i] += p[i] * c;
            }
        for (int i = 0; i < nd; ++i) FtP[k][i] = s[i];
    }
}

ZERIN_FIXED_EXTENT_KERNEL void geom_factors(int option, int NN, const double* director, const double* x,
                                            const double* const* P, const double* f, GeomFactors& F) {
    ZERIN_ASSERT(NN >= 0 && 6 * NN <= kMaxDof, "geom_stiff_terms: node count " + std::to_string(NN));
    build_g(option, NN, director, x, F.G);
    double Fn[kMaxDof][3];
    spin_force_moment_matrix(NN, f, F.Fnm);
    spin_force_matrix(NN, f, Fn);
    switch (NN) {
    case 2:
        return spin_lever_products<2>(P, Fn, F.FtP);
    case 3:
        return spin_lever_products<3>(P, Fn, F.FtP);
    case 4:
        return spin_lever_products<4>(P, Fn, F.FtP);
    default:
        break;
    }
    const int nd = 6 * NN;
    for (int i = 0; i < nd; ++i)
        for (int k = 0; k < 3; ++k) {
            double s = 0.0;
            for (int n = 0; n < NN; ++n)
                for (int a = 0; a < 3; ++a)
                    if (a != k) s += P[6 * n + a][i] * Fn[6 * n + a][k];
            F.FtP[k][i] = s;
        }
}

// A(i, j) = -F_nm(i, .)*G(., j) and B(i, j) = -G(., i)^T*FtP(., j), each as three products summed
// in order.
inline double geom_a(const GeomFactors& F, int i, int j) {
    return -(F.Fnm[i][0] * F.G[0][j] + F.Fnm[i][1] * F.G[1][j] + F.Fnm[i][2] * F.G[2][j]);
}
inline double geom_b(const GeomFactors& F, int i, int j) {
    return -(F.G[0][i] * F.FtP[0][j] + F.G[1][i] * F.FtP[1][j] + F.G[2][i] * F.FtP[2][j]);
}

// K += A + B on the ND x ND corner. A row i where G(., i) is zero (a rotation) has a B(i, .) of
// signed zeros when FtP is finite; the sum A + B is then A, or a zero whose sign does not matter: a
// zero added to an entry of K changes no bit, none being -0.0 (the sums of K begin at +0.0). Such
// rows take A alone. The sums of a row are formed side by side.
template <int ND>
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline void add_geom_nd(const GeomFactors& F, bool finite,
                                                                         double* const* K) {
    const double *G0 = F.G[0], *G1 = F.G[1], *G2 = F.G[2];
    const double *Q0 = F.FtP[0], *Q1 = F.FtP[1], *Q2 = F.FtP[2];
    for (int i = 0; i < ND; ++i) {
        double* Ki = K[i];
        const double f0 = F.Fnm[i][0], f1 = F.Fnm[i][1], f2 = F.Fnm[i][2];
        const double g0 = G0[i], g1 = G1[i], g2 = G2[i];
        double t[ND]; // the row's terms, formed apart from K
        if (!finite || g0 != 0.0 || g1 != 0.0 || g2 != 0.0) {
            for (int j = 0; j < ND; ++j)
                t[j] = -(f0 * G0[j] + f1 * G1[j] + f2 * G2[j]) + -(g0 * Q0[j] + g1 * Q1[j] + g2 * Q2[j]);
        } else {
            for (int j = 0; j < ND; ++j) t[j] = -(f0 * G0[j] + f1 * G1[j] + f2 * G2[j]);
        }
        for (int j = 0; j < ND; ++j) Ki[j] += t[j];
    }
}

ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline void add_geom_by_size(int nd, const GeomFactors& F,
                                                                              bool finite, double* const* K) {
    if (nd == 12)
        add_geom_nd<12>(F, finite, K);
    else if (nd == 18)
        add_geom_nd<18>(F, finite, K);
    else if (nd == 24)
        add_geom_nd<24>(F, finite, K);
    else
        for (int i = 0; i < nd; ++i)
            for (int j = 0; j < nd; ++j) K[i][j] += geom_a(F, i, j) + geom_b(F, i, j);
}
ZERIN_FIXED_EXTENT_KERNEL void add_geom_plain(int nd, const GeomFactors& F, bool finite, double* const* K) {
    add_geom_by_size(nd, F, finite, K);
}
ZERIN_FIXED_EXTENT_KERNEL ZERIN_WIDE_REGISTERS void add_geom_wide(int nd, const GeomFactors& F, bool finite,
                                                                  double* const* K) {
    add_geom_by_size(nd, F, finite, K);
}

} // namespace

ZERIN_FIXED_EXTENT_KERNEL void geom_stiff_terms(int option, int NN, const double* director, const double* x,
                                                const double* const* P, const double* f, double* const* A,
                                                double* const* B) {
    GeomFactors F;
    geom_factors(option, NN, director, x, P, f, F);
    const int nd = 6 * NN;
    for (int i = 0; i < nd; ++i)
        for (int j = 0; j < nd; ++j) {
            A[i][j] = geom_a(F, i, j);
            B[i][j] = geom_b(F, i, j); // -G^T*F_n^T*P
        }
}

void add_geom_stiff_terms(int option, int NN, const double* director, const double* x, const double* const* P,
                          const double* f, double* const* K) {
    GeomFactors F;
    geom_factors(option, NN, director, x, P, f, F);
    const int nd = 6 * NN;
    bool finite = true;
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < nd; ++j) finite &= std::isfinite(F.FtP[k][j]);
    if (wide_registers())
        add_geom_wide(nd, F, finite, K);
    else
        add_geom_plain(nd, F, finite, K);
}

void local_to_global(double* f, double* const* K, const double* Re, int NN) {
    ZERIN_ASSERT(NN >= 0 && 6 * NN <= kMaxDof, "local_to_global: node count " + std::to_string(NN));
    const int nd = 6 * NN;
    for (int b = 0; b < 2 * NN; ++b) {
        double w[3];
        mul3(Re, f + 3 * b, w, true);
        for (int a = 0; a < 3; ++a) f[3 * b + a] = w[a];
        rows3(Re, true, K, 3 * b, nd);
    }
    double c[9];
    coeffs3(Re, true, c); // as cols3 takes them
    const double* cb[kMaxDof / 3];
    for (int b = 0; b < 2 * NN; ++b) cb[b] = c;
    cols3_blocks(cb, K, nd);
}

void ecc_stiffness_transform(const double* e, double* const* K, int node, int NN) {
    const int nd = 6 * NN, t = 6 * node;
    double Se[9];
    skew(e, Se);
    for (int i = 0; i < nd; ++i) // K := K*Te: rotation columns gain -(translation columns)*S(e)
        for (int c = 0; c < 3; ++c)
            K[i][t + 3 + c] -= K[i][t] * Se[c] + K[i][t + 1] * Se[3 + c] + K[i][t + 2] * Se[6 + c];
    for (int j = 0; j < nd; ++j) // K := Te^T*K: rotation rows gain S(e)*(translation rows)
        for (int a = 0; a < 3; ++a)
            K[t + 3 + a][j] +=
                Se[3 * a] * K[t][j] + Se[3 * a + 1] * K[t + 1][j] + Se[3 * a + 2] * K[t + 2][j];
}

void ecc_geom_stiffness(const double* e, const double* f, double* const* K, int node) {
    const int t = 6 * node;
    double Sf[9], Se[9], P[9];
    skew(f + t, Sf);
    skew(e, Se);
    mat3(Sf, Se, P);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) K[t + 3 + a][t + 3 + b] += P[3 * a + b];
}

void ecc_force_transform(const double* e, double* f, int node) {
    double m[3];
    cross3(e, f + 6 * node, m);
    for (int a = 0; a < 3; ++a) f[6 * node + 3 + a] += m[a];
}

void nodal_axes_transform(int NN, const int* skew_flag, const double* const* Tn, double* f,
                          double* const* K) {
    const int nd = 6 * NN;
    for (int i = 0; i < NN; ++i) {
        if (skew_flag[i] != 1) continue;
        for (int b = 0; b < 2; ++b) {
            const int r0 = 6 * i + 3 * b;
            double w[3];
            mul3(Tn[i], f + r0, w, true);
            for (int a = 0; a < 3; ++a) f[r0 + a] = w[a];
            rows3(Tn[i], true, K, r0, nd);
        }
        for (int b = 0; b < 2; ++b) cols3(Tn[i], false, K, 6 * i + 3 * b, nd);
    }
}

} // namespace zerin::corot
