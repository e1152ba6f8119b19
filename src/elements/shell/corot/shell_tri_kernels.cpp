// Co-rotational shell library: kernels of the flat three-node shell.
#include "elements/shell/corot/shell_tri_kernels.hpp"

#include <cmath>

#include "elements/shell/corot/corot_geometry_cache.hpp"
#include "elements/shell/corot/stress_resultant.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"

namespace zerin::corot {

namespace {

// Positions of the membrane and bending vectors in the 18 deformational values.
constexpr int kMem[9] = {0, 6, 12, 1, 7, 13, 5, 11, 17};
constexpr int kBen[9] = {3, 9, 15, 4, 10, 16, 2, 8, 14};

// Coordinate differences of the three nodes (1-based node numbers as in the formulas).
struct Tri {
    double x[3], y[3];
    double X(int i, int j) const { return x[i - 1] - x[j - 1]; }
    double Y(int i, int j) const { return y[i - 1] - y[j - 1]; }
    double area() const { return 0.5 * (X(2, 1) * Y(3, 1) - X(3, 1) * Y(2, 1)); }
    double len2(int i, int j) const { return X(i, j) * X(i, j) + Y(i, j) * Y(i, j); }
};

Tri tri_of(const double* x, const double* y) {
    return Tri{{x[0], x[1], x[2]}, {y[0], y[1], y[2]}};
}

// out (3 x 9) = A (3 x 3) * B (3 x 9).
void mul3x9(const double* A, const double* B, double* out) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 9; ++j)
            out[9 * i + j] = A[3 * i] * B[j] + A[3 * i + 1] * B[9 + j] + A[3 * i + 2] * B[18 + j];
}

// B6 (6 x 18): rows 0-2 = sm * Bm scattered to the membrane positions, rows 3-5 = sb * Bb to the
// bending positions.
void scatter6(const double* Bm, double sm, const double* Bb, double sb, double (*B6)[18]) {
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 18; ++c) B6[r][c] = 0.0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c) {
            B6[r][kMem[c]] = sm * Bm[9 * r + c];
            B6[r + 3][kBen[c]] = sb * Bb[9 * r + c];
        }
}

// First strain row of each of the 18 values: a membrane value is seen only by rows 0-2 of B6, a
// bending value only by rows 3-5; the other three rows hold the +0.0 scatter6 wrote.
constexpr int kRow0[18] = {0, 0, 3, 3, 3, 0, 0, 0, 3, 3, 3, 0, 0, 0, 3, 3, 3, 0};
constexpr bool rows_match() {
    for (int c = 0; c < 9; ++c)
        if (kRow0[kMem[c]] != 0 || kRow0[kBen[c]] != 3) return false;
    return true;
}
static_assert(rows_match(), "kRow0 must follow kMem and kBen");

// The products below sum over the three rows that see a value instead of all six, in the same
// order from +0.0. The terms left out have the +0.0 of the other set as one factor and a finite
// other, so each is a signed zero; a sum begun at +0.0 is never -0.0 under round-to-nearest, and
// adding a signed zero to it changes no bit: the results are those of the full products.

// K += s * B6^T * C * B6 (C 6 x 6 by rows).
void add_btcb(const double (*B6)[18], const double* C, double s, double* const* K) {
    double CB[6][18];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 18; ++c) {
            const int k0 = kRow0[c];
            double v = 0.0;
            for (int k = k0; k < k0 + 3; ++k) v += C[6 * r + k] * B6[k][c];
            CB[r][c] = v;
        }
    for (int i = 0; i < 18; ++i) {
        const int k0 = kRow0[i];
        const double b0 = B6[k0][i], b1 = B6[k0 + 1][i], b2 = B6[k0 + 2][i];
        const double *r0 = CB[k0], *r1 = CB[k0 + 1], *r2 = CB[k0 + 2];
        double* Ki = K[i];
        for (int j = 0; j < 18; ++j) {
            double v = 0.0;
            v += b0 * r0[j];
            v += b1 * r1[j];
            v += b2 * r2[j];
            Ki[j] += s * v;
        }
    }
}

// f += s * B6^T * sigma (sigma = N, M).
void add_btsig(const double (*B6)[18], const double* sig, double s, double* f) {
    for (int i = 0; i < 18; ++i) {
        const int k0 = kRow0[i];
        double v = 0.0;
        for (int k = k0; k < k0 + 3; ++k) v += B6[k][i] * sig[k];
        f[i] += s * v;
    }
}

// y (3) = B (3 x 9) * the nine values of d at positions pos.
void apply3x9(const double* B, const double* d, const int* pos, double* y) {
    for (int i = 0; i < 3; ++i) {
        double v = 0.0;
        for (int j = 0; j < 9; ++j) v += B[9 * i + j] * d[pos[j]];
        y[i] = v;
    }
}

// C (6 x 6 by rows) = blockdiag(Dm, Db).
void block_diag(const double* Dm, const double* Db, double* C) {
    for (int i = 0; i < 36; ++i) C[i] = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) C[6 * i + j] = Dm[3 * i + j], C[6 * (i + 3) + j + 3] = Db[3 * i + j];
}

// Integration points of the higher-order parts, with the failure text of the calling kernel.
bool area3(const double** pts, const double*& w, const char* kernel) {
    if (int_rules("area", 3, pts, w) == 1) return true;
    cor_message(ed::cfmt("***** Illigal integration in %s \n", kernel));
    return false;
}

// Basic membrane and bending matrices of the record (no basic bending when its kind is not positive).
CorStatus basic_matrices(const ShellRecord& rec, const double* x, const double* y, double* Lm, double* Lb) {
    for (int i = 0; i < 27; ++i) Lb[i] = 0.0;
    lb_membrane_tri(x, y, rec.pair[2].par, Lm);
    return rec.pair[0].kind > 0 ? lb_bending_tri(rec.pair[0].kind, x, y, Lb) : CorStatus::Ok;
}

// Higher-order membrane and bending matrices at the area coordinates zeta.
CorStatus higher_order(const double* x, const double* y, const double* zeta, double* Bhm, double* Bhb) {
    bh_bending_tri(x, y, zeta, Bhb);
    return bh_membrane_tri(x, y, zeta, Bhm);
}

// The geometries the triangle kernels have formed, one for each shape and record.
RunBlock<GeometryCache<TriGeometry>> TRIGEO;

// Key of the geometry of rec on the triangle x, y.
GeometryKey tri_key(const ShellRecord& rec, const double* x, const double* y) {
    const double c[6] = {x[0], x[1], x[2], y[0], y[1], y[2]};
    return geometry_key(rec, 3, c, 6);
}

// The kernels form a geometry in two parts, in the order they use it: the basic part (area and
// basic matrices) before the basic stress point, the higher-order part after it, so that a failing
// part ends the kernel where it always did.
CorStatus tri_basic(const ShellRecord& rec, const double* x, const double* y, TriGeometry& g) {
    g.A = tri_of(x, y).area();
    return basic_matrices(rec, x, y, g.Lm, g.Lb);
}

// The higher-order part (g holds the basic part); the rule's failure text names the kernel.
CorStatus tri_higher(const double* x, const double* y, const char* kernel, TriGeometry& g) {
    const double* pts[3];
    const double* w = nullptr;
    if (!area3(pts, w, kernel)) return CorStatus::NoRule;
    for (int p = 0; p < 3; ++p) {
        if (const CorStatus st = higher_order(x, y, pts[p], g.Bhm[p], g.Bhb[p]); st != CorStatus::Ok)
            return st;
        g.wA[p] = w[p] * g.A;
    }
    return CorStatus::Ok;
}

// The geometry of one kernel call: the kept one of the shape, or one formed part by part into fresh
// and kept when whole, unless an edge is so short that the higher-order bending warns of it (that
// warning comes at every call).
struct TriGeometryUse {
    GeometryKey key;
    const TriGeometry* kept = nullptr;
    TriGeometry fresh;
    const TriGeometry& g() const { return kept != nullptr ? *kept : fresh; }
    // Looks the shape up; when it is not kept, forms the basic part.
    CorStatus begin(const ShellRecord& rec, const double* x, const double* y) {
        key = tri_key(rec, x, y);
        kept = TRIGEO->find(key);
        return kept != nullptr ? CorStatus::Ok : tri_basic(rec, x, y, fresh);
    }
    // When the shape was not kept, forms the higher-order part and keeps the whole.
    CorStatus finish(const double* x, const double* y, const char* kernel) {
        if (kept != nullptr) return CorStatus::Ok;
        if (const CorStatus st = tri_higher(x, y, kernel, fresh); st != CorStatus::Ok) return st;
        const Tri t = tri_of(x, y);
        for (int k = 1; k <= 3; ++k)
            if (std::sqrt(t.len2(k % 3 + 1, (k + 1) % 3 + 1)) < 1e-20) return CorStatus::Ok;
        TRIGEO->keep(key, fresh);
        return CorStatus::Ok;
    }
};

} // namespace

void clear_tri_geometry_cache() {
    TRIGEO->clear();
}

std::size_t tri_geometry_cache_size() {
    return TRIGEO->size();
}

void lb_membrane_tri(const double* x, const double* y, double alpha, double* L) {
    const Tri g = tri_of(x, y);
    const double a12 = alpha / 12.0, a6 = alpha / 6.0;
    const double r1[9] = {g.Y(2, 3) / 2,
                          g.Y(3, 1) / 2,
                          g.Y(1, 2) / 2,
                          0.0,
                          0.0,
                          0.0,
                          a12 * g.Y(2, 3) * (g.Y(1, 3) - g.Y(2, 1)),
                          a12 * g.Y(3, 1) * (g.Y(2, 1) - g.Y(3, 2)),
                          a12 * g.Y(1, 2) * (g.Y(3, 2) - g.Y(1, 3))};
    const double r2[9] = {0.0,
                          0.0,
                          0.0,
                          g.X(3, 2) / 2,
                          g.X(1, 3) / 2,
                          g.X(2, 1) / 2,
                          a12 * g.X(3, 2) * (g.X(3, 1) - g.X(1, 2)),
                          a12 * g.X(1, 3) * (g.X(1, 2) - g.X(2, 3)),
                          a12 * g.X(2, 1) * (g.X(2, 3) - g.X(3, 1))};
    const double r3[9] = {g.X(3, 2) / 2,
                          g.X(1, 3) / 2,
                          g.X(2, 1) / 2,
                          g.Y(2, 3) / 2,
                          g.Y(3, 1) / 2,
                          g.Y(1, 2) / 2,
                          a6 * (g.X(3, 1) * g.Y(1, 3) - g.X(1, 2) * g.Y(2, 1)),
                          a6 * (g.X(1, 2) * g.Y(2, 1) - g.X(2, 3) * g.Y(3, 2)),
                          a6 * (g.X(2, 3) * g.Y(3, 2) - g.X(3, 1) * g.Y(1, 3))};
    for (int j = 0; j < 9; ++j) L[j] = r1[j], L[9 + j] = r2[j], L[18 + j] = r3[j];
}

CorStatus lb_bending_tri(int kind, const double* x, const double* y, double* L) {
    if (kind != 2) {
        cor_message(ed::cfmt("***** Unknown basic bending kind %d in lb_bending_tri\n", kind));
        return CorStatus::WrongType;
    }
    const Tri g = tri_of(x, y);
    // Squared direction cosines and their product per edge (direction does not matter).
    auto c2 = [&](int a, int b) { return g.X(a, b) * g.X(a, b) / g.len2(a, b); };
    auto s2 = [&](int a, int b) { return g.Y(a, b) * g.Y(a, b) / g.len2(a, b); };
    auto P = [&](int a, int b) { return g.X(a, b) * g.Y(a, b) / g.len2(a, b); };
    auto X = [&](int a, int b) { return g.X(a, b); };
    auto Y = [&](int a, int b) { return g.Y(a, b); };
    const double r1[9] = {0.5 * (s2(1, 2) * X(1, 2) + s2(3, 1) * X(3, 1)),
                          0.5 * (s2(2, 3) * X(2, 3) + s2(1, 2) * X(1, 2)),
                          0.5 * (s2(2, 3) * X(2, 3) + s2(3, 1) * X(3, 1)),
                          0.5 * (s2(3, 1) * Y(3, 1) + s2(1, 2) * Y(1, 2)),
                          0.5 * (s2(2, 3) * Y(2, 3) + s2(1, 2) * Y(1, 2)),
                          0.5 * (s2(3, 1) * Y(3, 1) + s2(2, 3) * Y(2, 3)),
                          P(3, 1) - P(1, 2),
                          P(1, 2) - P(2, 3),
                          P(2, 3) - P(3, 1)};
    const double r2[9] = {0.5 * (c2(1, 2) * X(1, 2) + c2(3, 1) * X(3, 1)),
                          0.5 * (c2(2, 3) * X(2, 3) + c2(1, 2) * X(1, 2)),
                          0.5 * (c2(2, 3) * X(2, 3) + c2(3, 1) * X(3, 1)),
                          0.5 * (c2(3, 1) * Y(3, 1) + c2(1, 2) * Y(1, 2)),
                          0.5 * (c2(2, 3) * Y(2, 3) + c2(1, 2) * Y(1, 2)),
                          0.5 * (c2(3, 1) * Y(3, 1) + c2(2, 3) * Y(2, 3)),
                          -(P(3, 1) - P(1, 2)),
                          -(P(1, 2) - P(2, 3)),
                          -(P(2, 3) - P(3, 1))};
    auto q = [&](int a, int b) { return s2(a, b) - c2(a, b); };
    const double r3[9] = {-(c2(3, 1) * Y(3, 1) + c2(1, 2) * Y(1, 2)),
                          -(c2(2, 3) * Y(2, 3) + c2(1, 2) * Y(1, 2)),
                          -(c2(3, 1) * Y(3, 1) + c2(2, 3) * Y(2, 3)),
                          -(s2(1, 2) * X(1, 2) + s2(3, 1) * X(3, 1)),
                          -(s2(2, 3) * X(2, 3) + s2(1, 2) * X(1, 2)),
                          -(s2(2, 3) * X(2, 3) + s2(3, 1) * X(3, 1)),
                          q(3, 1) - q(1, 2),
                          q(1, 2) - q(2, 3),
                          q(2, 3) - q(3, 1)};
    for (int j = 0; j < 9; ++j) L[j] = r1[j], L[9 + j] = r2[j], L[18 + j] = r3[j];
    return CorStatus::Ok;
}

CorStatus bh_membrane_tri(const double* x, const double* y, const double* zeta, double* B) {
    const Tri g = tri_of(x, y);
    const double A = g.area();
    // -- T_e: inverse of the edge matrix (c^2, s^2, s*c) of edges 1-2, 2-3, 3-1 --
    const int ea[3] = {1, 2, 3}, eb[3] = {2, 3, 1};
    double E[9], Te[9];
    for (int k = 0; k < 3; ++k) {
        const double l2 = g.len2(eb[k], ea[k]);
        const double c = g.X(eb[k], ea[k]), s = g.Y(eb[k], ea[k]);
        E[3 * k] = c * c / l2, E[3 * k + 1] = s * s / l2, E[3 * k + 2] = s * c / l2;
    }
    const CorStatus st = invert3x3(E, Te);
    if (st != CorStatus::Ok) return st;
    // -- Q(zeta) --
    const double z1 = zeta[0], z2 = zeta[1], z3 = zeta[2];
    const double f1 = 2 * A / (3 * g.len2(1, 2)), f2 = 2 * A / (3 * g.len2(2, 3)),
                 f3 = 2 * A / (3 * g.len2(3, 1));
    const double Q[9] = {f1 * (z1 - 2 * z2 + z3), f1 * (2 * z1 - z2 - z3), f1 * (z1 - z2),
                         f2 * (z2 - z3),          f2 * (z1 + z2 - 2 * z3), f2 * (2 * z2 - z1 - z3),
                         f3 * (2 * z3 - z1 - z2), f3 * (z3 - z1),          f3 * (z3 - 2 * z1 + z2)};
    // -- T_thu: deviation of each drilling rotation from the element's mean rotation --
    double Tu[27];
    const double r[6] = {g.X(3, 2), g.X(1, 3), g.X(2, 1), g.Y(3, 2), g.Y(1, 3), g.Y(2, 1)};
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 6; ++j) Tu[9 * k + j] = r[j] / (4 * A);
        for (int j = 6; j < 9; ++j) Tu[9 * k + j] = (j - 6 == k) ? 1.0 : 0.0;
    }
    double TQ[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            TQ[3 * i + j] = Te[3 * i] * Q[j] + Te[3 * i + 1] * Q[3 + j] + Te[3 * i + 2] * Q[6 + j];
    mul3x9(TQ, Tu, B);
    return CorStatus::Ok;
}

void curv_transform_tri(const double* x, const double* y, double* T) {
    const Tri g = tri_of(x, y);
    const double A = g.area(), s = 1.0 / (4 * A * A);
    auto X = [&](int a, int b) { return g.X(a, b); };
    auto Y = [&](int a, int b) { return g.Y(a, b); };
    T[0] = s * Y(1, 3) * Y(2, 3), T[1] = s * Y(3, 1) * Y(2, 1), T[2] = s * Y(1, 2) * Y(3, 2);
    T[3] = s * X(1, 3) * X(2, 3), T[4] = s * X(3, 1) * X(2, 1), T[5] = s * X(1, 2) * X(3, 2);
    T[6] = -s * (X(1, 3) * Y(2, 3) + Y(1, 3) * X(2, 3));
    T[7] = -s * (X(3, 1) * Y(2, 1) + X(2, 1) * Y(3, 1));
    T[8] = -s * (X(1, 2) * Y(3, 2) + X(3, 2) * Y(1, 2));
}

void bh_bending_tri(const double* x, const double* y, const double* zeta, double* B) {
    const Tri g = tri_of(x, y);
    auto X = [&](int a, int b) { return g.X(a, b); };
    auto Y = [&](int a, int b) { return g.Y(a, b); };
    double dl[3];
    for (int i = 0; i < 3; ++i) dl[i] = zeta[i] - 1.0 / 3.0;
    // -- projection ratios of each node onto its opposite edge: lam[k][a] --
    double lam[4][4] = {};
    for (int k = 1; k <= 3; ++k) {
        const int a = k % 3 + 1, b = (k + 1) % 3 + 1;
        const double l2 = g.len2(b, a);
        if (std::sqrt(l2) < 1e-20) unit_write_open(6, ed::cfmt("Zero Length detected for i = %d \n ", k - 1));
        lam[k][a] = (X(k, a) * X(b, a) + Y(k, a) * Y(b, a)) / l2;
        lam[k][b] = (X(k, b) * X(a, b) + Y(k, b) * Y(a, b)) / l2;
    }
    double T[9];
    curv_transform_tri(x, y, T);
    // -- edge rows, columns in bending order --
    const double R[6][9] = {{-4 * Y(2, 1), -2 * Y(2, 1), 0, 4 * X(2, 1), 2 * X(2, 1), 0, -6, 6, 0},
                            {2 * Y(2, 1), 4 * Y(2, 1), 0, -2 * X(2, 1), -4 * X(2, 1), 0, 6, -6, 0},
                            {0, -4 * Y(3, 2), -2 * Y(3, 2), 0, 4 * X(3, 2), 2 * X(3, 2), 0, -6, 6},
                            {0, 2 * Y(3, 2), 4 * Y(3, 2), 0, -2 * X(3, 2), -4 * X(3, 2), 0, 6, -6},
                            {-2 * Y(1, 3), 0, -4 * Y(1, 3), 2 * X(1, 3), 0, 4 * X(1, 3), 6, 0, -6},
                            {4 * Y(1, 3), 0, 2 * Y(1, 3), -4 * X(1, 3), 0, -2 * X(1, 3), -6, 0, 6}};
    const double c[6] = {dl[2] * lam[3][1] + dl[0], dl[2] * lam[3][2] + dl[1], dl[0] * lam[1][2] + dl[1],
                         dl[0] * lam[1][3] + dl[2], dl[1] * lam[2][3] + dl[2], dl[1] * lam[2][1] + dl[0]};
    for (int n = 0; n < 3; ++n)
        for (int j = 0; j < 9; ++j)
            B[9 * n + j] = T[3 * n] * (c[0] * R[0][j] + c[1] * R[1][j]) +
                           T[3 * n + 1] * (c[2] * R[2][j] + c[3] * R[3][j]) +
                           T[3 * n + 2] * (c[4] * R[4][j] + c[5] * R[5][j]);
}

CorStatus get2D_Cmat(const MatDescriptor& desc, double* C) {
    if (desc.kind == 1) {
        const double E = desc.value[0], nu = desc.value[2], f = E / (1.0 - nu * nu);
        const double c[9] = {f, f * nu, 0.0, f * nu, f, 0.0, 0.0, 0.0, f * (1.0 - nu) / 2};
        for (int i = 0; i < 9; ++i) C[i] = c[i];
        return CorStatus::Ok;
    }
    if (desc.kind == 4) {
        for (int i = 0; i < 9; ++i) C[i] = desc.value[i];
        return CorStatus::Ok;
    }
    cor_message("\n***** Unable to form constitutive matrix in get2D_Cmat\n");
    return CorStatus::WrongType;
}

CorStatus shell_stress_point(int p, const double* eps, const double* kap, int update, int mat_mode,
                             const double* mat, double t, double* hist_yield, double* hist_force,
                             double* hist_strain, double efac, double yfac, double* C, double* sig) {
    double* hy = hist_yield + 5 * p;
    double* hf = hist_force + 6 * p;
    double* hs = hist_strain + 8 * p;
    double de[3], dk[3];
    for (int i = 0; i < 3; ++i) de[i] = eps[i] - hs[i], dk[i] = kap[i] - hs[3 + i];
    const CorStatus st =
        cmat_and_stress(mat_mode, mat, hy, t, hs, hs + 3, de, dk, hf, hf + 3, C, sig, sig + 3, efac, yfac);
    if (st != CorStatus::Ok) return st;
    if (update != 0) {
        for (int i = 0; i < 6; ++i) hf[i] = sig[i];
        for (int i = 0; i < 3; ++i) hs[i] = eps[i], hs[3 + i] = kap[i];
        hy[0] = hy[1];
    }
    return CorStatus::Ok;
}

CorStatus ShellStressPoints::point(int p, const double* eps, const double* kap) {
    return shell_stress_point(p, eps, kap, update, mat_mode, mat, t, hist_yield, hist_force, hist_strain,
                              efac, yfac, C, sig);
}

CorStatus ShellStressPoints::basic_point(double A, double* eps0, double* kap0, int thermal, double xfac,
                                         double T_mean) {
    for (int i = 0; i < 3; ++i) eps0[i] /= A, kap0[i] /= A;
    double eps_th = 0.0;
    if (thermal != 0) {
        eps_th = xfac * mat[4] * (T_mean - hist_strain[6]) + hist_strain[7];
        eps0[0] -= eps_th, eps0[1] -= eps_th;
    }
    const CorStatus st = point(0, eps0, kap0);
    if (st != CorStatus::Ok) return st;
    if (update != 0 && thermal != 0) hist_strain[6] = T_mean, hist_strain[7] = eps_th;
    return CorStatus::Ok;
}

CorStatus k_shell3(ShellRecord rec, int update, const double* x0l, double t, int mat_mode, const double* mat,
                   double* hist_yield, double* hist_force, double* hist_strain, const double* d, double* f,
                   double* const* K, int thermal, double efac, double yfac, double xfac, double T_mean) {
    for (int i = 0; i < 18; ++i) {
        f[i] = 0.0;
        for (int j = 0; j < 18; ++j) K[i][j] = 0.0;
    }
    const double x[3] = {x0l[0], x0l[3], x0l[6]}, y[3] = {x0l[1], x0l[4], x0l[7]};
    const double rho = rec.pair[1].par, beta0 = rec.pair[3].par;
    const double srho = std::sqrt(rho), sbeta = std::sqrt(beta0);

    // -- geometry: the kept one of this shape, or its basic part now and the rest below --
    TriGeometryUse use;
    if (const CorStatus st = use.begin(rec, x, y); st != CorStatus::Ok) return st;
    const TriGeometry& g = use.g();
    const double A = g.A;

    // -- basic matrices and constant strains --
    double eps0[3], kap0[3];
    apply3x9(g.Lm, d, kMem, eps0);
    apply3x9(g.Lb, d, kBen, kap0);
    ShellStressPoints sp{update, mat_mode, mat, t, hist_yield, hist_force, hist_strain, efac, yfac, {}, {}};

    // -- basic stress point --
    CorStatus st = sp.basic_point(A, eps0, kap0, thermal, xfac, T_mean);
    if (st != CorStatus::Ok) return st;
    double B6[6][18];
    scatter6(g.Lm, 1.0, g.Lb, 1.0, B6);
    add_btsig(B6, sp.sig, 1.0, f);
    add_btcb(B6, sp.C, 1.0 / A, K);

    // -- higher-order parts at the three integration points --
    if ((st = use.finish(x, y, "k_shell3")) != CorStatus::Ok) return st;
    for (int p = 0; p < 3; ++p) {
        const double *Bhm = g.Bhm[p], *Bhb = g.Bhb[p];
        double eh[3], kh[3], eps[3], kap[3];
        apply3x9(Bhm, d, kMem, eh);
        apply3x9(Bhb, d, kBen, kh);
        for (int i = 0; i < 3; ++i) eps[i] = eps0[i] + sbeta * eh[i], kap[i] = kap0[i] + srho * kh[i];
        st = sp.point(p + 1, eps, kap);
        if (st != CorStatus::Ok) return st;
        scatter6(Bhm, sbeta, Bhb, srho, B6);
        add_btsig(B6, sp.sig, g.wA[p], f);
        add_btcb(B6, sp.C, g.wA[p], K);
    }
    return CorStatus::Ok;
}

CorStatus k_lin_shell3(ShellRecord rec, const double* x0l, const double* Dm, const double* Db,
                       double* const* K) {
    for (int i = 0; i < 18; ++i)
        for (int j = 0; j < 18; ++j) K[i][j] = 0.0;
    const double x[3] = {x0l[0], x0l[3], x0l[6]}, y[3] = {x0l[1], x0l[4], x0l[7]};
    const double rho = rec.pair[1].par, beta0 = rec.pair[3].par;
    double C[36];
    block_diag(Dm, Db, C);

    // -- geometry: the kept one of this shape, or its basic part now and the rest below --
    TriGeometryUse use;
    if (const CorStatus st = use.begin(rec, x, y); st != CorStatus::Ok) return st;
    const TriGeometry& g = use.g();

    // -- basic part --
    double B6[6][18];
    scatter6(g.Lm, 1.0, g.Lb, 1.0, B6);
    add_btcb(B6, C, 1.0 / g.A, K);

    // -- higher-order part --
    if (const CorStatus st = use.finish(x, y, "k_lin_shell3"); st != CorStatus::Ok) return st;
    for (int p = 0; p < 3; ++p) {
        scatter6(g.Bhm[p], std::sqrt(beta0), g.Bhb[p], std::sqrt(rho), B6);
        add_btcb(B6, C, g.wA[p], K);
    }
    return CorStatus::Ok;
}

} // namespace zerin::corot
