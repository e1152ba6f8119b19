// Co-rotational shell library: kernel of the four-node shell.
#include "elements/shell/corot/shell_quad_kernels.hpp"

#include <cmath>

#include "elements/shell/corot/corot_geometry_cache.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/system.hpp"

namespace zerin::corot {

namespace {

// The geometries k_quad4 has formed, one for each shape and record.
RunBlock<GeometryCache<QuadGeometry>> QUADGEO;

// Positions in the 24 deformational values: node-grouped membrane (u, v, thz per node) and bending
// (w, thx, thy per node); type-grouped membrane (u1..u4, v1..v4, thz1..thz4) and bending.
constexpr int kMemNode[12] = {0, 1, 5, 6, 7, 11, 12, 13, 17, 18, 19, 23};
constexpr int kBenNode[12] = {2, 3, 4, 8, 9, 10, 14, 15, 16, 20, 21, 22};
constexpr int kMemType[12] = {0, 6, 12, 18, 1, 7, 13, 19, 5, 11, 17, 23};
constexpr int kBenType[12] = {2, 8, 14, 20, 3, 9, 15, 21, 4, 10, 16, 22};

int nxt(int k) {
    return (k + 1) % 4;
}
int prv(int k) {
    return (k + 3) % 4;
}

// Bilinear shape functions at (xi, eta), nodes at (-1, -1), (1, -1), (1, 1), (-1, 1).
void shape(double xi, double eta, double* N) {
    N[0] = (1 - xi) * (1 - eta) / 4, N[1] = (1 + xi) * (1 - eta) / 4;
    N[2] = (1 + xi) * (1 + eta) / 4, N[3] = (1 - xi) * (1 + eta) / 4;
}

// The 2 x 2 Gauss rule as four points (xi, eta) in the order (xi1, eta1), (xi1, eta2), (xi2, eta1),
// (xi2, eta2) with the weight products; false with the text of the quadrilateral when unavailable.
bool gauss2x2(double (*pt)[2], double* w) {
    const double* pts[2];
    const double* wn = nullptr;
    if (int_rules("nat", 2, pts, wn) != 1) {
        cor_message("***** Illigal integration in k_lin_quad \n");
        return false;
    }
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            pt[2 * i + j][0] = *pts[i], pt[2 * i + j][1] = *pts[j], w[2 * i + j] = wn[i] * wn[j];
    return true;
}

// Area measures dA at the four Gauss points and the centre value J0. A bow-tie or reflex element
// folds over itself: the Jacobian, measured along the normal at the centre, is then not positive
// somewhere and the integrals would be silently wrong, so the element is refused.
CorStatus measures(const double* x, const double* y, const double* z, double& J0, double (*pt)[2],
                   double* dA) {
    double w[4];
    if (!gauss2x2(pt, w)) return CorStatus::NoRule;
    double g1[3], g2[3], n0[3];
    J0 = quad_jacobian(x, y, z, 0.0, 0.0, g1, g2);
    cross3(g1, g2, n0);
    double scale = 0.0;
    for (int k = 0; k < 4; ++k)
        scale = std::fmax(scale, (x[k] - x[nxt(k)]) * (x[k] - x[nxt(k)]) +
                                     (y[k] - y[nxt(k)]) * (y[k] - y[nxt(k)]) +
                                     (z[k] - z[nxt(k)]) * (z[k] - z[nxt(k)]));
    if (!(J0 > 1e-12 * scale)) {
        cor_message(ed::cfmt("***** Degenerate quadrilateral in k_quad4: J(0,0) = %g\n", J0));
        return CorStatus::Degenerate;
    }
    for (int p = 0; p < 4; ++p) {
        double n[3];
        const double J = quad_jacobian(x, y, z, pt[p][0], pt[p][1], g1, g2);
        cross3(g1, g2, n);
        if (!(dot(n, n0, 3) > 0.0)) {
            cor_message(ed::cfmt("***** Degenerate quadrilateral in k_quad4: Jacobian %g at Gauss point %d\n",
                                 dot(n, n0, 3) / J0, p + 1));
            return CorStatus::Degenerate;
        }
        dA[p] = J * w[p];
    }
    return CorStatus::Ok;
}

// A singular corner construction belongs to an element without a usable shape.
CorStatus degenerate_if(CorStatus st, const char* what) {
    if (st == CorStatus::Singular) {
        cor_message(ed::cfmt("***** Degenerate quadrilateral in %s\n", what));
        return CorStatus::Degenerate;
    }
    return st;
}

// y (3) = B (3 x 12) * the twelve values of d at positions pos (one of the position tables above). It
// and point_rows run over fixed extents, called for every stress point of every element: the sanitizer
// build leaves their loads and stores unchecked (the checks were half their time there).
ZERIN_FIXED_EXTENT_KERNEL void apply3x12(const double* B, const double* d, const int* pos, double* y) {
    for (int i = 0; i < 3; ++i) {
        double v = 0.0;
        for (int j = 0; j < 12; ++j) v += B[12 * i + j] * d[pos[j]];
        y[i] = v;
    }
}

// A stress point's strain rows: the membrane rows (0-2) draw only on the membrane values and the
// bending rows (3-5) only on the bending values, so each is kept as 3 x 12 over its own set, in the
// node-grouped order of kMemNode and kBenNode; the other half of every row is zero and never stored.
struct PointRows {
    double m[3][12], b[3][12];
};

// Slot of each of the 24 positions within its own set (membrane or bending, node-grouped order).
constexpr int kSlot[24] = {0, 1, 0, 1, 2, 2, 3, 4, 3, 4, 5, 5, 6, 7, 6, 7, 8, 8, 9, 10, 9, 10, 11, 11};
constexpr bool slots_match() {
    for (int c = 0; c < 12; ++c)
        if (kSlot[kMemNode[c]] != c || kSlot[kBenNode[c]] != c) return false;
    return true;
}
static_assert(slots_match(), "kSlot must invert kMemNode and kBenNode");

// rows.m = sm * Bm with column c at the slot of position pm[c], rows.b = sb * Bb likewise at pb.
ZERIN_FIXED_EXTENT_KERNEL void point_rows(const double* Bm, double sm, const int* pm, const double* Bb,
                                          double sb, const int* pb, PointRows& rows) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 12; ++c)
            rows.m[r][kSlot[pm[c]]] = sm * Bm[12 * r + c], rows.b[r][kSlot[pb[c]]] = sb * Bb[12 * r + c];
}

// fl += sf * B^T sig and Kl += sk * B^T C B for the 6 x 24 strain matrix B of the rows, with fl and
// Kl over the 24 values in set order (12 membrane, then 12 bending). Each sum runs over k = 0..5 in
// order from +0.0 like the full product; it leaves out only the terms whose B factor is the zero of
// the other set. Such a term is a signed zero (the other factor is finite), and a sum begun at +0.0
// is never -0.0 under round-to-nearest, so adding a signed zero to it changes no bit: the results
// are those of the full 6 x 24 product in half the work. A C without coupling of forces and moments
// (an elastic point: its two off-diagonal 3 x 3 blocks all zero) makes the membrane rows of C B zero
// over the bending values and the bending rows zero over the membrane ones; the terms of K between
// the two sets are then signed zeros added to entries that are never -0.0, and are left out too.
// Ki[j] += sk * (a0 r0[j] + a1 r1[j] + a2 r2[j]) for j = J0 .. J0 + NJ - 1, each sum from +0.0 in
// that order.
template <int J0, int NJ>
ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline void
add_k_row(double a0, double a1, double a2, const double* r0, const double* r1, const double* r2, double sk,
          double* Ki) {
    for (int j = J0; j < J0 + NJ; ++j) {
        double v = 0.0;
        v += a0 * r0[j];
        v += a1 * r1[j];
        v += a2 * r2[j];
        Ki[j] += sk * v;
    }
}

ZERIN_FIXED_EXTENT_KERNEL [[gnu::always_inline]] inline void
add_point_body(const PointRows& B, const double* C, const double* sig, double sf, double sk, double* fl,
               double (*Kl)[24]) {
    bool coupled = false;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) coupled |= (C[6 * r + 3 + k] != 0.0) | (C[6 * (3 + r) + k] != 0.0);
    double CB[6][24]; // C * B, columns in set order (with an uncoupled C: its diagonal blocks alone)
    for (int r = 0; r < 6; ++r) {
        const double* Cr = C + 6 * r;
        if (coupled || r < 3)
            for (int c = 0; c < 12; ++c) {
                double v = 0.0;
                for (int k = 0; k < 3; ++k) v += Cr[k] * B.m[k][c];
                CB[r][c] = v;
            }
        if (coupled || r >= 3)
            for (int c = 0; c < 12; ++c) {
                double v = 0.0;
                for (int k = 0; k < 3; ++k) v += Cr[3 + k] * B.b[k][c];
                CB[r][12 + c] = v;
            }
    }
    for (int i = 0; i < 24; ++i) {
        const double(*Bi)[12] = i < 12 ? B.m : B.b; // the rows that see value i
        const int c = i % 12, k0 = i < 12 ? 0 : 3;
        double fi = 0.0;
        for (int k = 0; k < 3; ++k) fi += Bi[k][c] * sig[k0 + k];
        fl[i] += sf * fi;
        const double a0 = Bi[0][c], a1 = Bi[1][c], a2 = Bi[2][c];
        const double *r0 = CB[k0], *r1 = CB[k0 + 1], *r2 = CB[k0 + 2];
        if (coupled)
            add_k_row<0, 24>(a0, a1, a2, r0, r1, r2, sk, Kl[i]);
        else if (i < 12)
            add_k_row<0, 12>(a0, a1, a2, r0, r1, r2, sk, Kl[i]);
        else
            add_k_row<12, 12>(a0, a1, a2, r0, r1, r2, sk, Kl[i]);
    }
}

// add_point_body in the plain copy or the one for 256-bit registers (the same bits: the sums of a row
// side by side, each in the same order).
ZERIN_FIXED_EXTENT_KERNEL void add_point_plain(const PointRows& B, const double* C, const double* sig,
                                               double sf, double sk, double* fl, double (*Kl)[24]) {
    add_point_body(B, C, sig, sf, sk, fl, Kl);
}
ZERIN_FIXED_EXTENT_KERNEL ZERIN_WIDE_REGISTERS void add_point_wide(const PointRows& B, const double* C,
                                                                   const double* sig, double sf, double sk,
                                                                   double* fl, double (*Kl)[24]) {
    add_point_body(B, C, sig, sf, sk, fl, Kl);
}
void add_point(const PointRows& B, const double* C, const double* sig, double sf, double sk, double* fl,
               double (*Kl)[24]) {
    if (wide_registers())
        add_point_wide(B, C, sig, sf, sk, fl, Kl);
    else
        add_point_plain(B, C, sig, sf, sk, fl, Kl);
}

// out (3 x n) = sum_k N_k * blocks_k (3 x n each).
void interpolate(const double* N, const double* blocks, int n, double* out) {
    for (int i = 0; i < 3 * n; ++i)
        out[i] =
            N[0] * blocks[i] + N[1] * blocks[3 * n + i] + N[2] * blocks[6 * n + i] + N[3] * blocks[9 * n + i];
}

// Area mean of the bilinearly interpolated corner blocks (3 x n each) over the 2 x 2 rule.
CorStatus corner_mean(const double* x, const double* y, const double* z, const double* blocks, int n,
                      double* mean) {
    double J0, pt[4][2], dA[4];
    if (const CorStatus st = measures(x, y, z, J0, pt, dA); st != CorStatus::Ok) return st;
    double sum = 0.0, Np[4], tmp[36];
    for (int i = 0; i < 3 * n; ++i) mean[i] = 0.0;
    for (int p = 0; p < 4; ++p) {
        shape(pt[p][0], pt[p][1], Np);
        interpolate(Np, blocks, n, tmp);
        for (int i = 0; i < 3 * n; ++i) mean[i] += dA[p] * tmp[i];
        sum += dA[p];
    }
    for (int i = 0; i < 3 * n; ++i) mean[i] /= sum;
    return CorStatus::Ok;
}

// T (3 x 3 by rows): rows (c^2, s^2, c*s) of three unit plane directions (c[k], s[k]).
void direction_matrix(const double* c, const double* s, double* T) {
    for (int k = 0; k < 3; ++k)
        T[3 * k] = c[k] * c[k], T[3 * k + 1] = s[k] * s[k], T[3 * k + 2] = c[k] * s[k];
}

} // namespace

double quad_jacobian(const double* x, const double* y, const double* z, double xi, double eta, double* gxi,
                     double* geta) {
    const double dxi[4] = {-(1 - eta) / 4, (1 - eta) / 4, (1 + eta) / 4, -(1 + eta) / 4};
    const double deta[4] = {-(1 - xi) / 4, -(1 + xi) / 4, (1 + xi) / 4, (1 - xi) / 4};
    const double* X[3] = {x, y, z};
    for (int a = 0; a < 3; ++a) {
        gxi[a] = geta[a] = 0.0;
        for (int k = 0; k < 4; ++k) gxi[a] += dxi[k] * X[a][k], geta[a] += deta[k] * X[a][k];
    }
    double n[3];
    cross3(gxi, geta, n);
    return std::sqrt(dot(n, n, 3));
}

void lb_membrane_quad(const double* x, const double* y, double alpha, double* L) {
    for (int i = 0; i < 4; ++i) {
        const int a = nxt(i), b = prv(i);
        double* r1 = L + 3 * i;
        double* r2 = L + 12 + 3 * i;
        double* r3 = L + 24 + 3 * i;
        r1[0] = (y[a] - y[b]) / 2, r1[1] = 0.0;
        r1[2] = alpha * ((y[b] - y[i]) * (y[b] - y[i]) - (y[a] - y[i]) * (y[a] - y[i])) / 12;
        r2[0] = 0.0, r2[1] = -(x[a] - x[b]) / 2;
        r2[2] = alpha * ((x[b] - x[i]) * (x[b] - x[i]) - (x[a] - x[i]) * (x[a] - x[i])) / 12;
        r3[0] = -(x[a] - x[b]) / 2, r3[1] = (y[a] - y[b]) / 2;
        r3[2] = alpha * ((x[a] - x[i]) * (y[a] - y[i]) - (x[b] - x[i]) * (y[b] - y[i])) / 6;
    }
}

CorStatus lb_bending_quad(int kind, const double* x, const double* y, double* L) {
    if (kind != 2) {
        cor_message(ed::cfmt("***** Unknown basic bending kind %d in lb_bending_quad\n", kind));
        return CorStatus::WrongType;
    }
    for (int i = 0; i < 4; ++i) {
        const double a1 = x[i] - x[nxt(i)], b1 = y[i] - y[nxt(i)];
        const double a2 = x[prv(i)] - x[i], b2 = y[prv(i)] - y[i];
        const double l1 = a1 * a1 + b1 * b1, l2 = a2 * a2 + b2 * b2;
        const double C1 = a1 * a1 / l1, S1 = b1 * b1 / l1, P1 = a1 * b1 / l1;
        const double C2 = a2 * a2 / l2, S2 = b2 * b2 / l2, P2 = a2 * b2 / l2;
        double* r1 = L + 3 * i;
        double* r2 = L + 12 + 3 * i;
        double* r3 = L + 24 + 3 * i;
        r1[0] = P2 - P1, r1[1] = (a1 * S1 + a2 * S2) / 2, r1[2] = (b1 * S1 + b2 * S2) / 2;
        r2[0] = P1 - P2, r2[1] = (a1 * C1 + a2 * C2) / 2, r2[2] = (b1 * C1 + b2 * C2) / 2;
        r3[0] = (S2 - C2) - (S1 - C1), r3[1] = -(b1 * C1 + b2 * C2), r3[2] = -(a1 * S1 + a2 * S2);
    }
    return CorStatus::Ok;
}

CorStatus hm_param_quad(const double* x, const double* y, const double* z, double* P) {
    double g1[3], g2[3];
    const double J0 = quad_jacobian(x, y, z, 0.0, 0.0, g1, g2);
    const double M[4] = {g1[0], g2[0], g1[1], g2[1]};
    double Mi[4];
    if (const CorStatus st = degenerate_if(invert2x2(M, Mi), "hm_param_quad"); st != CorStatus::Ok) return st;
    const double cx = (x[0] + x[1] + x[2] + x[3]) / 4, cy = (y[0] + y[1] + y[2] + y[3]) / 4;
    double h[4], hm = 0.0;
    for (int k = 0; k < 4; ++k) {
        const double xb = x[k] - cx, yb = y[k] - cy;
        h[k] = (Mi[0] * xb + Mi[1] * yb) * (Mi[2] * xb + Mi[3] * yb);
        hm += h[k] / 4;
    }
    double e1[2] = {x[1] + x[2] - x[0] - x[3], y[1] + y[2] - y[0] - y[3]};
    double e2[2] = {x[2] + x[3] - x[0] - x[1], y[2] + y[3] - y[0] - y[1]};
    const double n1 = std::hypot(e1[0], e1[1]), n2 = std::hypot(e2[0], e2[1]);
    for (int a = 0; a < 2; ++a) e1[a] /= n1, e2[a] /= n2;
    for (int i = 0; i < 84; ++i) P[i] = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) P[12 * r + 8 + k] = (k == r) ? 0.75 : -0.25;
    for (int k = 0; k < 4; ++k) {
        P[48 + k] = -(x[nxt(k)] - x[prv(k)]) / (16 * J0);
        P[48 + 4 + k] = -(y[nxt(k)] - y[prv(k)]) / (16 * J0);
        P[48 + 8 + k] = 0.25;
        const double hk = h[(k + 2) % 4] - hm;
        P[60 + k] = hk * e1[0], P[60 + 4 + k] = hk * e1[1];
        P[72 + k] = hk * e2[0], P[72 + 4 + k] = hk * e2[1];
    }
    return CorStatus::Ok;
}

CorStatus hm_corner_quad(const double* x, const double* y, const double*, double* C) {
    const double cx = (x[0] + x[1] + x[2] + x[3]) / 4, cy = (y[0] + y[1] + y[2] + y[3]) / 4;
    const double m1[2] = {x[1] + x[2] - x[0] - x[3], y[1] + y[2] - y[0] - y[3]};
    const double m2[2] = {x[2] + x[3] - x[0] - x[1], y[2] + y[3] - y[0] - y[1]};
    const double n1 = std::hypot(m1[0], m1[1]), n2 = std::hypot(m2[0], m2[1]);
    const double d13[2] = {x[2] - x[0], y[2] - y[0]}, d24[2] = {x[3] - x[1], y[3] - y[1]};
    const double n13 = std::hypot(d13[0], d13[1]), n24 = std::hypot(d24[0], d24[1]);
    if (!(n1 > 0.0 && n2 > 0.0 && n13 > 0.0 && n24 > 0.0)) {
        cor_message("***** Degenerate quadrilateral in hm_corner_quad\n");
        return CorStatus::Degenerate;
    }
    const double e1[2] = {m1[0] / n1, m1[1] / n1}, e2[2] = {m2[0] / n2, m2[1] / n2};
    const double u13[2] = {d13[0] / n13, d13[1] / n13}, u24[2] = {d24[0] / n24, d24[1] / n24};
    const double l1 = n1 / 2, l2 = n2 / 2;
    double A[4], B[4], Am = 0.0, Bm = 0.0;
    for (int k = 0; k < 4; ++k) {
        const double xb[2] = {x[k] - cx, y[k] - cy};
        A[k] = cross2(e1, xb) / l1, B[k] = cross2(e2, xb) / l2;
    }
    A[0] = -A[0], A[1] = -A[1], B[1] = -B[1], B[2] = -B[2];
    for (int k = 0; k < 4; ++k) Am += A[k] / 4, Bm += B[k] / 4;
    const double q1 = cross2(u13, d24) / (2 * n13), q2 = -cross2(u24, d13) / (2 * n24);
    // sign patterns of the natural-strain rows, corner by corner
    constexpr double sA[4][4] = {{1, -1, -1, 1}, {1, -1, -1, 1}, {-1, 1, 1, -1}, {-1, 1, 1, -1}};
    constexpr double sB[4][4] = {{-1, -1, 1, 1}, {1, 1, -1, -1}, {1, 1, -1, -1}, {-1, -1, 1, 1}};
    constexpr double s5A[4] = {1, -1, 1, -1}, s6A[4] = {-1, -1, 1, 1};
    constexpr double s5B[4] = {-1, 1, -1, 1}, s7B[4] = {-1, 1, 1, -1};
    for (int k = 0; k < 4; ++k) {
        double N[21] = {};
        for (int j = 0; j < 4; ++j) N[j] = 0.1 * A[k] * sA[k][j], N[7 + j] = 0.1 * B[k] * sB[k][j];
        N[4] = s5A[k] * 0.1 * l2 / l1, N[5] = s6A[k] * 0.6 * A[k] / (l1 * Am);
        N[7 + 4] = s5B[k] * 0.1 * l1 / l2, N[7 + 6] = s7B[k] * 0.6 * B[k] / (l2 * Bm);
        if (k == 0) N[15] = 0.5 * q2, N[17] = -0.5 * q2;
        if (k == 1) N[14] = -0.5 * q1, N[16] = 0.5 * q1;
        if (k == 2) N[15] = -0.5 * q2, N[17] = 0.5 * q2;
        if (k == 3) N[14] = 0.5 * q1, N[16] = -0.5 * q1;
        const double* dg = (k % 2 == 0) ? u24 : u13;
        const double c[3] = {e1[0], e2[0], dg[0]}, s[3] = {e1[1], e2[1], dg[1]};
        double T[9], Ti[9];
        direction_matrix(c, s, T);
        if (const CorStatus st = degenerate_if(invert3x3(T, Ti), "hm_corner_quad"); st != CorStatus::Ok)
            return st;
        double* Ck = C + 21 * k;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 7; ++j)
                Ck[7 * i + j] = Ti[3 * i] * N[j] + Ti[3 * i + 1] * N[7 + j] + Ti[3 * i + 2] * N[14 + j];
    }
    return CorStatus::Ok;
}

CorStatus hb_corner_quad(const double* x, const double* y, double* B) {
    for (int k = 0; k < 4; ++k) {
        const int others[3] = {prv(k), nxt(k), (k + 2) % 4};
        double R[36] = {}, c[3], s[3];
        for (int r = 0; r < 3; ++r) {
            const int o = others[r];
            const double l = std::hypot(x[o] - x[k], y[o] - y[k]);
            if (!(l > 0.0)) {
                cor_message(
                    ed::cfmt("***** Degenerate quadrilateral in hb_corner_quad: nodes %d and %d coincide\n",
                             k + 1, o + 1));
                return CorStatus::Degenerate;
            }
            c[r] = (x[o] - x[k]) / l, s[r] = (y[o] - y[k]) / l;
            // second derivative at node k of the cubic along k-o; slope phi = s*thx - c*thy
            double* row = R + 12 * r;
            row[o] += 6 / (l * l), row[k] -= 6 / (l * l);
            row[4 + k] -= 4 * s[r] / l, row[8 + k] += 4 * c[r] / l;
            row[4 + o] -= 2 * s[r] / l, row[8 + o] += 2 * c[r] / l;
        }
        double T[9], Ti[9];
        direction_matrix(c, s, T);
        if (const CorStatus st = degenerate_if(invert3x3(T, Ti), "hb_corner_quad"); st != CorStatus::Ok)
            return st;
        double* Bk = B + 36 * k;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 12; ++j)
                Bk[12 * i + j] = Ti[3 * i] * R[j] + Ti[3 * i + 1] * R[12 + j] + Ti[3 * i + 2] * R[24 + j];
    }
    return CorStatus::Ok;
}

CorStatus hb_mean_quad(const double* x, const double* y, const double* z, const double* Bc, double* Bm) {
    return corner_mean(x, y, z, Bc, 12, Bm);
}

CorStatus hm_mean_quad(const double* x, const double* y, const double* z, const double* Cc, double* Cm) {
    return corner_mean(x, y, z, Cc, 7, Cm);
}

CorStatus quad_geometry(const ShellRecord& rec, const double* x0l, QuadGeometry& g) {
    double x[4], y[4], z[4];
    for (int k = 0; k < 4; ++k) x[k] = x0l[3 * k], y[k] = x0l[3 * k + 1], z[k] = x0l[3 * k + 2];

    // -- measures, basic and higher-order corner matrices --
    double J0, pt[4][2];
    CorStatus st = measures(x, y, z, J0, pt, g.dA);
    if (st != CorStatus::Ok) return st;
    g.A = 4 * J0;
    for (double& v : g.Lb) v = 0.0;
    lb_membrane_quad(x, y, rec.pair[2].par, g.Lm);
    if (rec.pair[0].kind > 0 && (st = lb_bending_quad(rec.pair[0].kind, x, y, g.Lb)) != CorStatus::Ok)
        return st;
    double Cc[84], P[84], Bc[144], Bmean[36], Cmean[21] = {};
    if ((st = hm_corner_quad(x, y, z, Cc)) != CorStatus::Ok ||
        (st = hm_param_quad(x, y, z, P)) != CorStatus::Ok ||
        (st = hb_corner_quad(x, y, Bc)) != CorStatus::Ok ||
        (st = hb_mean_quad(x, y, z, Bc, Bmean)) != CorStatus::Ok)
        return st;
    const bool mem_mean = rec.pair[3].kind > 1;
    if (mem_mean && (st = hm_mean_quad(x, y, z, Cc, Cmean)) != CorStatus::Ok) return st;

    // -- higher-order matrices at the Gauss points --
    for (int p = 0; p < 4; ++p) {
        double Np[4], Ci[21];
        double* Bhb = g.Bhb[p];
        double* Bhm = g.Bhm[p];
        shape(pt[p][0], pt[p][1], Np);
        interpolate(Np, Bc, 12, Bhb);
        for (int i = 0; i < 36; ++i) Bhb[i] -= Bmean[i];
        interpolate(Np, Cc, 7, Ci);
        if (mem_mean)
            for (int i = 0; i < 21; ++i) Ci[i] -= Cmean[i];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 12; ++j) {
                double v = 0.0;
                for (int k = 0; k < 7; ++k) v += Ci[7 * i + k] * P[12 * k + j];
                Bhm[12 * i + j] = v;
            }
    }
    return CorStatus::Ok;
}

void clear_quad_geometry_cache() {
    QUADGEO->clear();
}

std::size_t quad_geometry_cache_size() {
    return QUADGEO->size();
}

CorStatus k_quad4(ShellRecord rec, int update, const double* x0l, double t, int mat_mode, const double* mat,
                  double* hist_yield, double* hist_force, double* hist_strain, const double* d, double* f,
                  double* const* K, int thermal, double efac, double yfac, double xfac, double T_mean) {
    // Forces and stiffness are summed over the stress points in set order and laid out at the end.
    double fl[24] = {}, Kl[24][24] = {};
    const double rho = rec.pair[1].par, beta0 = rec.pair[3].par;
    const double srho = std::sqrt(rho), sbeta = std::sqrt(beta0);

    // -- geometry: the kept one of this shape, or formed (before any state is touched) and kept --
    const GeometryKey key = geometry_key(rec, 4, x0l, 12);
    const QuadGeometry* g = QUADGEO->find(key);
    QuadGeometry fresh;
    if (g == nullptr) {
        if (const CorStatus st = quad_geometry(rec, x0l, fresh); st != CorStatus::Ok) return st;
        g = QUADGEO->keep(key, fresh);
        if (g == nullptr) g = &fresh;
    }
    const double A = g->A;
    const double *Lm = g->Lm, *Lb = g->Lb;
    CorStatus st = CorStatus::Ok;

    // -- constant strains and curvatures --
    double eps0[3], kap0[3];
    apply3x12(Lm, d, kMemNode, eps0);
    apply3x12(Lb, d, kBenNode, kap0);
    ShellStressPoints sp{update, mat_mode, mat, t, hist_yield, hist_force, hist_strain, efac, yfac, {}, {}};

    // -- basic stress point: forces at the node-grouped positions --
    if ((st = sp.basic_point(A, eps0, kap0, thermal, xfac, T_mean)) != CorStatus::Ok) return st;
    PointRows B;
    point_rows(Lm, 1.0, kMemNode, Lb, 1.0, kBenNode, B);
    add_point(B, sp.C, sp.sig, 1.0, 1.0 / A, fl, Kl); // f = L^T sigma, K = L^T C L / A

    // -- higher-order parts at the Gauss points: type-grouped positions --
    for (int p = 0; p < 4; ++p) {
        const double *Bhm = g->Bhm[p], *Bhb = g->Bhb[p];
        double eh[3], kh[3], eps[3], kap[3];
        apply3x12(Bhm, d, kMemType, eh);
        apply3x12(Bhb, d, kBenType, kh);
        for (int i = 0; i < 3; ++i) eps[i] = eps0[i] + sbeta * eh[i], kap[i] = kap0[i] + srho * kh[i];
        if ((st = sp.point(p + 1, eps, kap)) != CorStatus::Ok) return st;
        point_rows(Bhm, sbeta, kMemType, Bhb, srho, kBenType, B);
        add_point(B, sp.C, sp.sig, g->dA[p], g->dA[p], fl, Kl);
    }

    // -- forces and stiffness from set order to the 24 positions --
    const auto at = [](int i) { return i < 12 ? kMemNode[i] : kBenNode[i - 12]; };
    for (int i = 0; i < 24; ++i) {
        f[at(i)] = fl[i];
        double* const Ki = K[at(i)];
        for (int j = 0; j < 24; ++j) Ki[at(j)] = Kl[i][j];
    }
    return CorStatus::Ok;
}

} // namespace zerin::corot
