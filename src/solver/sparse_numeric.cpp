#include "solver/sparse_numeric.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <cblas.h>

#include "common/double_pairs.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "solver/assembly.hpp"
#include "solver/constrained_columns.hpp"
#include "solver/sparse_ordering.hpp"
#include "solver/sparse_report.hpp"

namespace zerin {

namespace {

using i64 = std::int64_t;

// Offset of column i (0-based) in a packed lower triangle or trapezoid with r rows.
inline i64 colstart(i64 i, i64 r) {
    return i * r - i * (i - 1) / 2;
}

// Elementwise loops of the fronts two words at a time: each word gets the scalar expression, the
// same operations in the same order.
// TO(i) = FROM(i), i < N, the arrays apart: the short parts of columns in place, the long by the library.
inline void copy_words(double* to, const double* from, i64 n) {
    if (n > 16) {
        std::memcpy(to, from, sizeof(double) * static_cast<std::size_t>(n));
        return;
    }
    i64 i = 0;
    for (; i + 2 <= n; i += 2) store2(to + i, load2(from + i));
    if (i < n) to[i] = from[i];
}
// D(i) += U(i), i < N.
inline void add_into(double* d, const double* u, i64 n) {
    i64 i = 0;
    for (; i + 2 <= n; i += 2) store2(d + i, load2(d + i) + load2(u + i));
    if (i < n) d[i] += u[i];
}
// D(i) -= F * U(i), i < N.
inline void sub_scaled(double* d, double f, const double* u, i64 n) {
    const V2 fv = splat(f);
    i64 i = 0;
    for (; i + 2 <= n; i += 2) store2(d + i, load2(d + i) - fv * load2(u + i));
    if (i < n) d[i] -= f * u[i];
}
// X(i) *= S, i < N.
inline void scale_by(double* x, double s, i64 n) {
    const V2 sv = splat(s);
    i64 i = 0;
    for (; i + 2 <= n; i += 2) store2(x + i, load2(x + i) * sv);
    if (i < n) x[i] *= s;
}
// TO(i) = X(i) * S, i < N.
inline void scaled_copy(double* to, const double* x, double s, i64 n) {
    const V2 sv = splat(s);
    i64 i = 0;
    for (; i + 2 <= n; i += 2) store2(to + i, load2(x + i) * sv);
    if (i < n) to[i] = x[i] * s;
}
// SUM(i) += X(i) * X(i) * S, i < N.
inline void add_squares(double* sum, const double* x, double s, i64 n) {
    const V2 sv = splat(s);
    i64 i = 0;
    for (; i + 2 <= n; i += 2) {
        const V2 xv = load2(x + i);
        store2(sum + i, load2(sum + i) + xv * xv * sv);
    }
    if (i < n) sum[i] += x[i] * x[i] * s;
}

// Supernode J (1-based) of the tree sections.
struct Snode {
    int f, c, r, row0; // first equation, columns, rows, 0-based start of its row list in MSIFA
};

struct Tree {
    int neq, ns;
    const int *colptr, *chptr, *chlist, *rowptr, *rows, *fptr;
    Tree(const int* MSPAR, const int* MTREES, const int* MSIFA)
        : neq(MSPAR[7]), ns(MSPAR[10]), colptr(MTREES), chptr(MTREES + (ns + 1)),
          chlist(MTREES + 2 * (ns + 1)), rowptr(MTREES + 3 * (ns + 1)), rows(MSIFA), fptr(MSIFA + MSPAR[14]) {
    }
    Snode at(int J) const {
        return {colptr[J - 1], colptr[J] - colptr[J - 1], rowptr[J] - rowptr[J - 1], rowptr[J - 1] - 1};
    }
};

constexpr i64 kPivotBlock = 256;  // columns of one block of the pivot part's top
constexpr i64 kLeaf = 32;         // pivot columns factored one by one at the leaves of the recursion
constexpr i64 kUpdateChunk = 256; // columns of the pivot part updated by one product
constexpr i64 kUpdateBlock = 512; // columns of one block of the update triangle while it is formed
constexpr i64 kUpdateStrip = 64;  // columns of the update triangle's diagonal parts formed by one product

// The pivot columns of a front (r rows, c columns, m = r - c rows below them) in two parts, each
// stored so that BLAS works on it. The rows of the pivot columns themselves (the top, a lower
// triangle of order c) by blocks of kPivotBlock columns: block b holds its columns from the row
// of its first column down to row c-1, as a full matrix whose leading dimension is that height,
// so that the part above the blocks is not stored. The m rows below (the bottom, L21 once
// factored) as one full m x c matrix, so that products over any range of pivot columns are single
// calls there. Together they take c*r - c*(c-1)/2 reals, as the packed columns do, plus the
// triangles above the diagonals inside the blocks; each part lies where there is room for it.
struct Panel {
    double* const* blk = nullptr; // first entry of each top block
    double* B = nullptr;          // bottom, leading dimension m
    i64 r = 0, c = 0, m = 0;
    static i64 nblocks(i64 c) { return (c + kPivotBlock - 1) / kPivotBlock; }
    static i64 block_size(i64 c, i64 k0) { return (c - k0) * std::min(kPivotBlock, c - k0); }
    // first column of the top block that holds column k, one past its last, and its leading dimension
    static i64 first(i64 k) { return k - k % kPivotBlock; }
    i64 end(i64 k) const { return std::min(c, first(k) + kPivotBlock); }
    i64 ld(i64 k) const { return c - first(k); }
    // column k in the top, indexed by the front's row numbers (rows k..c-1 are meaningful)
    double* top(i64 k) const {
        const i64 k0 = first(k);
        return blk[k0 / kPivotBlock] + (k - k0) * (c - k0) - k0;
    }
    // column k in the bottom, indexed by the front's row numbers (rows c..r-1)
    double* bottom(i64 k) const { return B + k * m - c; }
    // the part of column k that holds front row i (i >= k), indexed by the front's row numbers
    double* col(i64 k, i64 i) const { return i < c ? top(k) : bottom(k); }
};

// The update triangle of a front (order m) while it is formed: by blocks of kUpdateBlock columns,
// block b holding its columns from the row of its first column down as a full matrix whose leading
// dimension is that height, so that the products write into it directly. It takes m*(m+1)/2 reals
// plus the triangles above the diagonals inside the blocks; it goes to the stack packed.
struct UBlocks {
    double* base = nullptr;
    i64 m = 0;
    // first entry of the block that starts at column j0 (a multiple of kUpdateBlock)
    static i64 start(i64 m, i64 j0) {
        const i64 k = j0 / kUpdateBlock;
        return kUpdateBlock * (k * m - kUpdateBlock * (k * (k - 1) / 2));
    }
    static i64 size(i64 m) {
        if (m == 0) return 0;
        const i64 jl = (m - 1) / kUpdateBlock * kUpdateBlock; // first column of the last block
        return start(m, jl) + (m - jl) * (m - jl);
    }
    // column j, indexed by the triangle's row numbers (rows j..m-1 are meaningful), and its leading dimension
    double* col(i64 j) const {
        const i64 j0 = j - j % kUpdateBlock;
        return base + start(m, j0) + (j - j0) * (m - j0) - j0;
    }
    i64 ld(i64 j) const { return m - (j - j % kUpdateBlock); }
};

// Extend-add of the update matrices of supernode J's children (the first at UC, the others below
// it in reverse child order) into J's front: the entries that fall in J's pivot columns go to the
// panel P, when PIVOT is true; the others to J's update triangle U
// (in its blocks, order r-c), when PIVOT is false. The relative positions of a child's rows in J's row
// list (REL) come from one forward scan over both ascending lists, and with them the runs (RUNEND):
// both are found by the call with PIVOT true and kept in MAPS, child after child, for the call with
// PIVOT false, which follows it for the same J.
void extend_add(const Tree& t, int J, const Snode& s, const Panel& P, const UBlocks& U, const double* UC,
                std::vector<int>& maps, bool pivot) {
    const i64 r = s.r, c = s.c, m = r - c;
    const int* myrows = t.rows + s.row0;
    if (pivot) {
        std::size_t need = 0;
        for (int q = t.chptr[J] - 1; q >= t.chptr[J - 1]; --q) {
            const Snode k = t.at(t.chlist[q - 1]);
            const i64 mc = k.r - k.c;
            if (mc > 0 && mc != r) need += 2 * static_cast<std::size_t>(mc);
        }
        if (maps.size() < need) maps.resize(need);
    }
    int* map = maps.data();
    for (int q = t.chptr[J] - 1; q >= t.chptr[J - 1]; --q) {
        const Snode k = t.at(t.chlist[q - 1]);
        const i64 mc = k.r - k.c;
        if (mc <= 0) continue;
        if (mc == r) { // the same rows: column by column without indices
            if (pivot) {
                for (i64 kk = 0; kk < c; ++kk) {
                    const double* u = UC + colstart(kk, r) - kk; // indexed by the front's rows
                    add_into(P.top(kk) + kk, u + kk, c - kk);
                    add_into(P.bottom(kk) + c, u + c, m);
                }
            } else {
                for (i64 j = 0; j < m; ++j) // column c+j of the child's triangle
                    add_into(U.col(j) + j, UC + colstart(c + j, r), m - j);
            }
        } else {
            int* rel = map;
            int* runend = map + mc;
            map += 2 * mc;
            if (pivot) {
                const int* crow = t.rows + k.row0 + k.c;
                int at = 0;
                for (i64 l = 0; l < mc; ++l) {
                    while (myrows[at] != crow[l]) ++at;
                    rel[l] = at;
                }
                // runs of rows that land on consecutive rows of J (the dofs of a group, often more),
                // not across the first row below the pivot columns, where the panel's two parts meet:
                // runend(l) is one past the last row of the run that holds row l
                for (i64 l = mc - 1; l >= 0; --l)
                    runend[l] = l + 1 < mc && rel[l + 1] == rel[l] + 1 && rel[l + 1] != c
                                    ? runend[l + 1]
                                    : static_cast<int>(l + 1);
            }
            // rows kk.. of the child's column kk added by runs, each into the part of the column
            // that COL gives for its first row
            auto add_column = [&](auto col, i64 kk) {
                const double* u = UC + colstart(kk, mc) - kk;
                for (i64 l = kk; l < mc;) {
                    const i64 e = runend[l];
                    add_into(col(rel[l]) + rel[l], u + l, e - l);
                    l = e;
                }
            };
            // the child's columns that land in the pivot columns come first (rel ascends)
            i64 split = 0;
            while (split < mc && rel[split] < c) ++split;
            if (pivot) {
                for (i64 kk = 0; kk < split; ++kk) {
                    const i64 pk = rel[kk];
                    add_column([&](i64 i) { return P.col(pk, i); }, kk);
                }
            } else {
                for (i64 kk = split; kk < mc; ++kk) {
                    double* col = U.col(rel[kk] - c) - c;
                    add_column([col](i64) { return col; }, kk);
                }
            }
        }
        UC += spr_tri(mc);
    }
}

// "MTREES too small" style lines of the entry tests; returns false when any test failed.
bool entry_tests(int* MSPAR, int LPU, const char* head, bool upper, i64 need4, i64 need3, bool test_ldb,
                 i64 ldb, bool test_sm, i64 lsm) {
    const i64 neq = MSPAR[7];
    const bool s4 = MSPAR[3] < need4, s3 = MSPAR[2] < need3, sl = test_ldb && ldb < neq;
    const i64 needsm = neq + MSPAR[15];
    const bool ss = test_sm && lsm < needsm;
    if (!(s4 || s3 || sl || ss)) return true;
    MSPAR[0] = -2;
    if (LPU > 0) {
        unit_write(LPU, "");
        unit_write(LPU, head);
    }
    if (s4) spr_too_small(LPU, upper ? "MTREES TOO SHORT" : "MTREES too small", MSPAR[3], need4);
    if (s3) spr_too_small(LPU, upper ? "MSIFA TOO SHORT" : "MSIFA too small", MSPAR[2], need3);
    if (sl) spr_too_small(LPU, "LDB < NEQ ", ldb, neq);
    // the length of SM is checked too: a short array would be overrun by the factor
    if (ss) spr_too_small(LPU, "SM too small", lsm, needsm);
    return false;
}

// Dense work of the fronts outside RWORK: the parts of a front's panel and its update triangle in
// blocks that do not fit below the stack in RWORK, the scaled copies of the products, the sums of
// the update rows and the running size of each equation's pivot. Kept between factorisations so
// that it is sized once.
struct FrontWork {
    std::vector<double> panel, ublk, scaled, prod, mag;
    std::vector<double*> blocks; // the parts of the current panel: its top blocks, then its bottom
    std::vector<int> maps;       // a child's rows in its parent and their runs, child after child
};
RunBlock<FrontWork> SPRFWK;

void grow(std::vector<double>& v, i64 n) {
    if (static_cast<i64>(v.size()) < n) v.resize(static_cast<std::size_t>(n));
}

// Pivot test of column j with d the reduced diagonal, a its diagonal before factorisation and size
// the magnitude of what was subtracted from a to reach d (|a| + sum of L(j,k)^2 |d(k)| over the
// earlier columns): LDL' fails on |d| <= |a| TOL(1), Cholesky on d <= 0 or d <= a TOL(1); both
// fail on |d| <= PIVFLR size, a pivot left by cancellation at rounding level (also on a zero
// diagonal, where the relative test alone would pass any cancelled value but an exact zero).
struct PivotRule {
    bool chol;
    double tol1;
    bool fails(double d, double a, double size) const {
        if (chol) return d <= 0.0 || d <= a * tol1 || d <= PIVFLR * size;
        return std::fabs(d) <= std::fabs(a) * tol1 || std::fabs(d) <= PIVFLR * size;
    }
};

// Pivot columns of a front (the panel P) factored in place: columns [j0, j0+w) with all rows below
// j0 by factoring their left part, updating their right part with it by products and factoring
// that, down to leaves of at most kLeaf columns; the splits of ranges wider than a top block fall
// on block boundaries, so every range of at most a block's width lies inside one block. On return
// P holds L below the diagonal (for Cholesky scaled by the pivots' roots) and the pivot d
// (Cholesky: l) on it. Each pivot is tested as the pivot test above says. SMdiag: the columns'
// diagonals before factorisation, replaced by the pivots; magj: their sizes, on entry what the
// fronts below subtracted plus |a|, brought up to date here column by column.
struct PanelFactor {
    const Panel& P;
    const PivotRule& rule;
    double* SMdiag; // by pivot column (0-based in the front)
    double* magj;
    double* W; // scaled rows of the source columns of one product: kUpdateChunk x c reals
    int& nneg;
    double& tol2;

    // Up to kLeaf columns inside one top block: the diagonal block column by column, then the rows
    // below it in the top and in the bottom by triangular solves (and, for LDL', the division by
    // the pivots).
    i64 leaf(i64 j0, i64 w) const {
        const bool chol = rule.chol;
        const i64 c = P.c, m = P.m, ld = P.ld(j0);
        double* D = P.top(j0) + j0; // entry (l, k) of the block at D[(k-j0)*ld + l-j0]
        for (i64 q = 0; q < w; ++q) {
            double* col = D + q * ld;
            for (i64 i = 0; i < q; ++i) {
                const double* ci = D + i * ld;
                const double f = chol ? ci[q] : ci[q] * ci[i];
                sub_scaled(col + q, f, ci + q, w - q);
            }
            const i64 kc = j0 + q;
            const double d = col[q], a = SMdiag[kc];
            if (rule.fails(d, a, magj[kc])) return kc;
            if (d < 0.0) ++nneg;
            tol2 = std::max(tol2, a / d);
            const double piv = chol ? std::sqrt(d) : d;
            SMdiag[kc] = piv;
            col[q] = piv;
            const double inv = 1.0 / piv, ad = chol ? 1.0 : std::fabs(d);
            scale_by(col + q + 1, inv, w - q - 1);
            add_squares(magj + j0 + q + 1, col + q + 1, ad, w - q - 1);
        }
        auto solve_below = [&](double* X, i64 rows, i64 ldx) {
            if (rows == 0) return;
            cblas_dtrsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, chol ? CblasNonUnit : CblasUnit,
                        static_cast<int>(rows), static_cast<int>(w), 1.0, D, static_cast<int>(ld), X,
                        static_cast<int>(ldx));
            if (!chol)
                for (i64 q = 0; q < w; ++q) scale_by(X + q * ldx, 1.0 / D[q * ld + q], rows);
        };
        const i64 nt = c - j0 - w;
        solve_below(D + w, nt, ld);
        if (m > 0) solve_below(P.B + j0 * m, m, m);
        // what these columns subtract from the diagonals of the pivot columns to their right, for
        // those columns' pivot tests
        for (i64 q = 0; q < w; ++q) {
            const double ad = chol ? 1.0 : std::fabs(D[q * ld + q]);
            add_squares(magj + j0 + w, D + w + q * ld, ad, nt);
        }
        return -1;
    }

    // Columns [t0, t0+nt) from their diagonals down -= L(.., src) D L(cols, src)' with the factored
    // columns src = [j0, j0+h): by chunks of columns inside one top block, each one product in
    // the bottom and one per top block of the source columns in the top.
    void update(i64 j0, i64 h, i64 t0, i64 nt) const {
        const i64 c = P.c, m = P.m;
        for (i64 a = t0; a < t0 + nt;) {
            const i64 n = std::min({kUpdateChunk, t0 + nt - a, P.end(a) - a});
            for (i64 q = 0; q < h; ++q) {
                const double* cq = P.top(j0 + q);
                const double dq = rule.chol ? 1.0 : cq[j0 + q];
                scaled_copy(W + q * n, cq + a, dq, n);
            }
            for (i64 s = j0; s < j0 + h;) {
                const i64 e = std::min(j0 + h, P.end(s));
                cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, static_cast<int>(c - a),
                            static_cast<int>(n), static_cast<int>(e - s), -1.0, P.top(s) + a,
                            static_cast<int>(P.ld(s)), W + (s - j0) * n, static_cast<int>(n), 1.0,
                            P.top(a) + a, static_cast<int>(P.ld(a)));
                s = e;
            }
            if (m > 0)
                cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, static_cast<int>(m), static_cast<int>(n),
                            static_cast<int>(h), -1.0, P.B + j0 * m, static_cast<int>(m), W,
                            static_cast<int>(n), 1.0, P.B + a * m, static_cast<int>(m));
            a += n;
        }
    }

    // Columns [j0, j0+w); returns -1 or the 0-based column of the first pivot that fails.
    i64 run(i64 j0, i64 w) const {
        if (w <= kLeaf) return leaf(j0, w);
        const i64 h = w > kPivotBlock ? std::max<i64>(1, (w / kPivotBlock) / 2) * kPivotBlock
                                      : std::min(w - 1, (w / 2 + 7) / 8 * 8);
        const i64 bad = run(j0, h);
        if (bad >= 0) return bad;
        update(j0, h, j0 + h, w - h);
        return run(j0 + h, w - h);
    }
};

// U := -L21 D L21' (Cholesky: -L21 L21'), U the update triangle of order m = r - c by its blocks and
// L21 the bottom of the factored panel: each block by one product over all pivot columns for its
// rows below its diagonal part and, for that part, one product per strip of kUpdateStrip columns
// from the strip's diagonal down, so that little of the triangles above the diagonals is formed.
// S: the block's rows of L21 D, kUpdateBlock x c reals.
void form_update(const Panel& P, bool chol, const UBlocks& U, double* S) {
    const i64 c = P.c, m = P.m;
    auto product = [&](i64 rows, i64 cols, const double* a, const double* b, i64 ldb, double* to, i64 ldc) {
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, static_cast<int>(rows), static_cast<int>(cols),
                    static_cast<int>(c), -1.0, a, static_cast<int>(m), b, static_cast<int>(ldb), 0.0, to,
                    static_cast<int>(ldc));
    };
    for (i64 j0 = 0; j0 < m; j0 += kUpdateBlock) {
        const i64 nj = std::min(kUpdateBlock, m - j0), ld = U.ld(j0);
        for (i64 k = 0; k < c; ++k) {
            const double dk = chol ? 1.0 : P.top(k)[k];
            scaled_copy(S + k * nj, P.B + k * m + j0, dk, nj);
        }
        double* blk = U.col(j0) + j0; // entry (i, j) of the block at blk[(j-j0)*ld + i-j0]
        if (m - j0 > nj) product(m - j0 - nj, nj, P.B + j0 + nj, S, nj, blk + nj, ld);
        for (i64 s0 = 0; s0 < nj; s0 += kUpdateStrip)
            product(nj - s0, std::min(kUpdateStrip, nj - s0), P.B + j0 + s0, S + s0, nj, blk + s0 * ld + s0,
                    ld);
    }
}

// -- multifrontal factorisation, LDL' (chol false) or LL' (chol true) --
void spr_factor(bool chol, const char* name, int* MSPAR, const int* MTREES, const int* MSIFA, double* SM,
                double* TOL, double* RWORK, int LPU, int& IERR, i64 LSM) {
    if (spr_stale(MSPAR, -6, name, LPU, IERR)) return;
    const i64 ns = MSPAR[10];
    if (!entry_tests(MSPAR, LPU, chol ? " *** ERROR from SPRFC2" : " *** ERROR from SPRFC1", false,
                     4 * ns + 4, MSPAR[14] + 2 * ns + 2 + MSPAR[21], false, 0, true, LSM)) {
        IERR = -2;
        SPRERR(36, name, 0, 0, 0, LPU, IERR);
        return;
    }
    const Tree t(MSPAR, MTREES, MSIFA);
    const i64 neq = t.neq;
    double* fac = SM + neq; // factor entries, 0-based
    const PivotRule rule{chol, TOL[0]};

    // -- 1: save the diagonal entries before factorisation; size the dense work --
    FrontWork& fw = *SPRFWK;
    grow(fw.mag, neq);
    double* mag = fw.mag.data();
    double tol2 = 0.0, tol3 = 0.0;
    i64 nscaled = 1, nprod = 1, nblk = 1;
    for (int J = 1; J <= t.ns; ++J) {
        const Snode s = t.at(J);
        const i64 p = t.fptr[J - 1] - 1, r = s.r, c = s.c, m = r - c;
        for (int i = 0; i < s.c; ++i) {
            const double a = fac[p + colstart(i, s.r)];
            SM[s.f + i - 1] = a;
            mag[s.f + i - 1] = std::fabs(a);
            tol3 += a;
        }
        nscaled = std::max(nscaled, std::min(kUpdateBlock, std::max<i64>(m, 1)) * c);
        nscaled = std::max(nscaled, std::min(kUpdateChunk, c) * c);
        nprod = std::max(nprod, m);
        nblk = std::max(nblk, Panel::nblocks(c) + 1);
    }
    grow(fw.scaled, nscaled);
    grow(fw.prod, nprod);
    if (static_cast<i64>(fw.blocks.size()) < nblk) fw.blocks.resize(static_cast<std::size_t>(nblk));

    int nneg = 0, stop_eq = 0, stop_code = 0;
    i64 top = MSPAR[16]; // 0-based end of the free part of RWORK; the update stack lies above
    i64 pos = 0;         // running factor position
    for (int J = 1; J <= t.ns && stop_code == 0; ++J) {
        const Snode s = t.at(J);
        const i64 r = s.r, c = s.c, m = r - c;
        const i64 usize = spr_tri(m), ncol = colstart(c, r);
        const int* rows = t.rows + s.row0;
        // -- a: room for the update triangle below the stack --
        if (top - usize < 0) {
            stop_code = -10, stop_eq = s.f;
            break;
        }
        // the triangle is formed by blocks below the stack when RWORK has the room there, else in
        // the dense work, and goes to the stack packed at the end (step f)
        UBlocks U;
        U.m = m;
        const i64 ublk = UBlocks::size(m);
        const bool uin = ublk <= top;
        if (uin) {
            U.base = RWORK + (top - ublk);
        } else {
            grow(fw.ublk, ublk);
            U.base = fw.ublk.data();
        }
        // -- b: own columns into the panel, each part below the update triangle when RWORK has the
        //    room there (the front's budget leaves the panel all but the triangles above the
        //    diagonals inside its blocks and the update triangle's), else in the dense work --
        Panel P;
        P.r = r, P.c = c, P.m = m, P.blk = fw.blocks.data();
        {
            // slot b < nb: top block b; slot nb: the bottom
            const i64 nb = Panel::nblocks(c);
            double** slot = fw.blocks.data();
            auto size_of = [&](i64 b) { return b < nb ? Panel::block_size(c, b * kPivotBlock) : m * c; };
            i64 room = uin ? top - ublk : top, extra = 0;
            for (i64 b = nb; b >= 0; --b) {
                const i64 n = size_of(b);
                if (n <= room) {
                    room -= n;
                    slot[b] = RWORK + room;
                } else {
                    slot[b] = nullptr, extra += n;
                }
            }
            if (extra > 0) {
                grow(fw.panel, extra);
                extra = 0;
                for (i64 b = nb; b >= 0; --b)
                    if (slot[b] == nullptr) slot[b] = fw.panel.data() + extra, extra += size_of(b);
            }
            P.B = slot[nb];
        }
        for (i64 i = 0; i < c; ++i) {
            const double* from = fac + pos + colstart(i, r) - i; // column i by the front's rows
            copy_words(P.top(i) + i, from + i, c - i);
            copy_words(P.bottom(i) + c, from + c, m);
        }
        // -- c: extend-add of the children into the pivot columns, top of the stack first; their
        //    parts in the update triangle are added after it has been formed (step d) --
        const i64 top0 = top;
        extend_add(t, J, s, P, U, RWORK + top0, fw.maps, true);
        for (int q = t.chptr[J] - 1; q >= t.chptr[J - 1]; --q) {
            const Snode k = t.at(t.chlist[q - 1]);
            if (k.r > k.c) top += spr_tri(k.r - k.c);
        }
        // -- d: pivot columns, then the update triangle --
        const PanelFactor pf{P, rule, SM + (s.f - 1), mag + (s.f - 1), fw.scaled.data(), nneg, tol2};
        const i64 bad = pf.run(0, c);
        if (bad >= 0) {
            stop_code = -30, stop_eq = s.f + static_cast<int>(bad);
            break;
        }
        if (m > 0) {
            form_update(P, chol, U, fw.scaled.data());
            extend_add(t, J, s, P, U, RWORK + top0, fw.maps, false);
            // what this front subtracts from the diagonals of the rows below, for their pivot tests
            double* sub = fw.prod.data();
            std::fill(sub, sub + m, 0.0);
            for (i64 k = 0; k < c; ++k) add_squares(sub, P.B + k * m, chol ? 1.0 : std::fabs(P.top(k)[k]), m);
            for (i64 l = 0; l < m; ++l) mag[rows[c + l] - 1] += sub[l];
        }
        // -- e: factored columns back into SM --
        if (pos + ncol > MSPAR[15]) {
            stop_code = -20, stop_eq = s.f;
            break;
        }
        for (i64 i = 0; i < c; ++i) {
            double* to = fac + pos + colstart(i, r) - i;
            copy_words(to + i, P.top(i) + i, c - i);
            copy_words(to + c, P.bottom(i) + c, m);
        }
        pos += ncol;
        // -- f: the update triangle onto the stack, packed, where the children's were: from its
        //    last column down, since every entry moves up or stays (the blocks lie below the
        //    stack and take more room than the packed columns) --
        if (m > 0) {
            top -= usize;
            for (i64 j = m - 1; j >= 0; --j)
                std::memmove(RWORK + top + colstart(j, m), U.col(j) + j, sizeof(double) * (m - j));
        }
    }
    if (stop_code != 0) {
        IERR = -3;
        MSPAR[26] = stop_eq;
        SPRERR(40, name, 0, stop_eq, stop_code, LPU, IERR);
        return;
    }
    // -- statistics --
    TOL[1] = tol2 != 0.0 ? 1.0 / tol2 : 0.0;
    double smin = neq > 0 ? SM[0] : 0.0;
    for (i64 j = 1; j < neq; ++j) smin = std::min(smin, SM[j]);
    TOL[2] = smin == 0.0 ? 0.0 : (chol ? tol3 / (smin * smin) : tol3 / smin);
    MSPAR[25] = chol ? 0 : nneg;
}

// -- substitutions --
enum class Sub { FS1, BS1, FS2, BS2 };

void spr_subst(Sub kind, int* MSPAR, const int* MTREES, const int* MSIFA, const double* SM, double* B,
               int LDB, int NRHS, double* RWORK, int LPU, int& IERR) {
    static const char* names[] = {"SPRFS1", "SPRBS1", "SPRFS2", "SPRBS2"};
    const char* name = names[static_cast<int>(kind)];
    if (spr_stale(MSPAR, -7, name, LPU, IERR)) return;
    const bool fwd = kind == Sub::FS1 || kind == Sub::FS2;
    const i64 ns = MSPAR[10];
    const std::string head = std::string(fwd ? " *** ERROR from " : " *** ERROR FROM ") + name;
    if (!entry_tests(MSPAR, LPU, head.c_str(), !fwd, 4 * ns + 4, MSPAR[14], true, LDB, false, 0)) {
        IERR = -2;
        SPRERR(37, name, 0, 0, 0, LPU, IERR);
        return;
    }
    const Tree t(MSPAR, MTREES, MSIFA);
    const double* fac = SM + t.neq;
    double* w = RWORK;
    for (int k = 0; k < NRHS; ++k) {
        double* b = B + static_cast<i64>(k) * LDB;
        if (fwd) {
            i64 p = 0;
            for (int J = 1; J <= t.ns; ++J) {
                const Snode s = t.at(J);
                const i64 r = s.r, c = s.c;
                const int* rows = t.rows + s.row0;
                for (i64 i = 0; i < r; ++i) w[i] = b[rows[i] - 1];
                // each column from below its diagonal: one update of the rows after it, down to the
                // front's last row
                for (i64 i = 0; i < c; ++i) {
                    const double* col = fac + p + colstart(i, r);
                    if (kind == Sub::FS2) w[i] /= col[0];
                    if (r - i > 1) cblas_daxpy(static_cast<int>(r - i - 1), -w[i], col + 1, 1, w + i + 1, 1);
                }
                if (kind == Sub::FS1)
                    for (i64 i = 0; i < c; ++i) w[i] /= fac[p + colstart(i, r)];
                for (i64 i = 0; i < r; ++i) b[rows[i] - 1] = w[i];
                p += colstart(c, r);
            }
        } else {
            i64 p = MSPAR[15];
            for (int J = static_cast<int>(t.ns); J >= 1; --J) {
                const Snode s = t.at(J);
                const i64 r = s.r, c = s.c;
                p -= colstart(c, r);
                const int* rows = t.rows + s.row0;
                for (i64 i = 0; i < r; ++i) w[i] = b[rows[i] - 1];
                for (i64 i = c - 1; i >= 0; --i) {
                    const double* col = fac + p + colstart(i, r);
                    if (r - i > 1) w[i] -= cblas_ddot(static_cast<int>(r - i - 1), col + 1, 1, w + i + 1, 1);
                    if (kind == Sub::BS2) w[i] /= col[0];
                }
                for (i64 i = 0; i < c; ++i) b[rows[i] - 1] = w[i];
            }
        }
    }
}

} // namespace

// -- places kept between passes --
template <class F> void SparsePlaces::sections(const int* MSOL, const int* MEQN, int NDOF, F&& f) {
    const int* mspar = MSOL + (MSOL[0] - 1);
    // the section positions, the control words the places are found from (equations, supernodes,
    // the factor pointers' offset, IWORK's length, the sections of MSICA), then the equation maps,
    // MSICA, MTREES and MSIFA (words 61 up to IWORK), then the equation numbers
    f(MSOL, 10);
    static constexpr int words[] = {7, 10, 14, 38, 40, 41, 42, 43};
    for (int w : words) f(mspar + w, 1);
    const int from = MSOL[1], to = MSOL[5];
    if (from >= 1 && to > from) f(MSOL + (from - 1), to - from);
    if (NDOF > 0) f(MEQN, NDOF);
}

void SparsePlaces::check(const int* MSOL, const int* MEQN, int NDOF) {
    std::size_t n = 0;
    sections(MSOL, MEQN, NDOF, [&](const int*, int k) { n += static_cast<std::size_t>(k); });
    bool same = n == snap_.size();
    if (same) {
        std::size_t at = 0;
        sections(MSOL, MEQN, NDOF, [&](const int* w, int k) {
            if (same && std::memcmp(w, snap_.data() + at, sizeof(int) * static_cast<std::size_t>(k)) != 0)
                same = false;
            at += static_cast<std::size_t>(k);
        });
    }
    if (same) {
        ++checks_;
        return;
    }
    checks_ = 0;
    snap_.clear();
    snap_.reserve(n);
    sections(MSOL, MEQN, NDOF, [&](const int* w, int k) { snap_.insert(snap_.end(), w, w + k); });
    at_.clear();
    pool_.clear();
    count_ = 0;
}

const int* SparsePlaces::find(int IEL, const int* DOFEQ, int NEDOF, int& N) const {
    if (IEL < 1 || static_cast<std::size_t>(IEL) >= at_.size() || at_[IEL] < 0) return nullptr;
    const int* e = pool_.data() + at_[IEL];
    if (e[0] != NEDOF || std::memcmp(e + 2, DOFEQ, sizeof(int) * static_cast<std::size_t>(NEDOF)) != 0)
        return nullptr;
    N = e[1];
    return e + 2 + NEDOF;
}

void SparsePlaces::keep(int IEL, const int* DOFEQ, int NEDOF, const std::int64_t* AT, int N) {
    int* places = entry(IEL, DOFEQ, NEDOF, N);
    if (places != nullptr)
        for (int k = 0; k < N; ++k) places[k] = static_cast<int>(AT[k]);
}

void SparsePlaces::keep(int IEL, const int* DOFEQ, int NEDOF, const int* AT, int N) {
    int* places = entry(IEL, DOFEQ, NEDOF, N);
    if (places != nullptr) std::memcpy(places, AT, sizeof(int) * static_cast<std::size_t>(N));
}

int* SparsePlaces::entry(int IEL, const int* DOFEQ, int NEDOF, int N) {
    if (IEL < 1 || checks_ < 1) return nullptr;
    if (static_cast<std::size_t>(IEL) >= at_.size()) at_.resize(static_cast<std::size_t>(IEL) + 1, -1);
    std::int64_t p = at_[IEL];
    if (p >= 0 && (pool_[p] != NEDOF || pool_[p + 1] != N)) p = -1; // another size: a new entry
    if (p < 0) {
        p = static_cast<std::int64_t>(pool_.size());
        pool_.resize(pool_.size() + 2 + static_cast<std::size_t>(NEDOF) + static_cast<std::size_t>(N));
        if (at_[IEL] < 0) ++count_;
        at_[IEL] = p;
    }
    int* e = pool_.data() + p;
    e[0] = NEDOF;
    e[1] = N;
    std::memcpy(e + 2, DOFEQ, sizeof(int) * static_cast<std::size_t>(NEDOF));
    return e + 2 + NEDOF;
}

namespace {

// Asks the memory for the N places AT of SM at once (they lie apart in a matrix far larger than the
// caches); the sums follow.
template <class Place> void prefetch_places(const double* SM, const Place* AT, i64 N) {
#pragma GCC unroll 8
    for (i64 k = 0; k < N; ++k) __builtin_prefetch(SM + AT[k], 1);
}

// Adds the upper triangle of the element matrix EM (N square) to SM when every dof is free: AT
// holds one place per pair i <= j, column by column, the order of the sums everywhere. FIXED, when
// not 0, is N known when compiled (the frame member's 12 dofs: the loops laid out by the compiler).
template <int FIXED, class Place> void add_free_upper(const double* EM, int N, const Place* AT, double* SM) {
    const int n = FIXED > 0 ? FIXED : N;
#pragma GCC unroll 12
    for (int j = 0; j < n; ++j) {
        const double* col = EM + static_cast<i64>(j) * n;
#pragma GCC unroll 12
        for (int i = 0; i <= j; ++i) SM[AT[i]] += col[i];
        AT += j + 1;
    }
}

template <class Place> void add_all_free(const double* EM, int NEDOF, const Place* AT, double* SM) {
    if (NEDOF == 12)
        add_free_upper<12>(EM, 12, AT, SM);
    else
        add_free_upper<0>(EM, NEDOF, AT, SM);
}

// Adds the element matrix with the places KEPT holds for it: true when done, false when the element
// has no places kept for this equation list or has constrained dofs (or a fault the full assembly
// reports in its own order).
// The element's equation list as ELMEQN gives it, when add_kept has made it (the full assembly then
// copies it instead of making it again).
struct EquationList {
    const int* dofeq = nullptr; // nullptr: not made
    int nd = 0, ncmas = 0, npres = 0;
};

bool add_kept(const double* EM, const int* MADOF, const int* MEQN, const int* MPMNPC, const int* MNPC,
              const int* MPMCEQ, int IEL, int NEDOF, double* SM, const SparsePlaces& KEPT, EquationList& made) {
    int cnt = 0;
    for (int p = MPMNPC[IEL - 1]; p < MPMNPC[IEL]; ++p) cnt += MADOF[MNPC[p - 1]] - MADOF[MNPC[p - 1] - 1];
    if (cnt != NEDOF) return false;
    thread_local std::vector<int> dofeq;
    dofeq.resize(static_cast<std::size_t>(NEDOF));
    int nd = 0, ncmas = 0, npres = 0;
    const int p0 = MPMNPC[IEL - 1];
    ELMEQN(MADOF, &MNPC[p0 - 1], MPMCEQ, MEQN, MPMNPC[IEL] - p0, dofeq.data(), nd, ncmas, npres);
    made = {dofeq.data(), nd, ncmas, npres};
    if (ncmas + npres != 0) return false;
    int n = 0;
    const int* at = KEPT.find(IEL, dofeq.data(), NEDOF, n);
    if (at == nullptr) return false;
    // as the full assembly: every place asked of the memory first, then the sums in the same order
    prefetch_places(SM, at, n);
    if (n == spr_tri(NEDOF)) { // every dof free (one place per pair i <= j): the same sums without the tests
        add_all_free(EM, NEDOF, at, SM);
        return true;
    }
    int k = 0;
    for (int j = 0; j < NEDOF; ++j) {
        if (dofeq[j] <= 0) continue;
        const double* col = EM + static_cast<i64>(j) * NEDOF;
        for (int i = 0; i <= j; ++i)
            if (dofeq[i] > 0) SM[at[k++]] += col[i];
    }
    return true;
}

// The places of an element of N dofs, all free, pair (i, j), i <= j, at tri(j) + i, from the
// position table PTAB by the dofs' local indices WHERE (ROWAT their row starts); each place is asked
// of the memory as it is found. FIXED as for add_free_upper.
template <int FIXED>
inline void gather_places(int N, const int* where, const i64* rowat, const int* ptab, const double* SM, i64* at) {
    const int n = FIXED > 0 ? FIXED : N;
#pragma GCC unroll 12
    for (int j = 0; j < n; ++j) {
        const int lj = where[j];
        const i64 tj = rowat[j];
#pragma GCC unroll 12
        for (int i = 0; i <= j; ++i) {
            const int li = where[i];
            const i64 p = li < lj ? ptab[tj + li] : ptab[rowat[i] + lj];
            __builtin_prefetch(SM + p, 1);
            at[i] = p;
        }
        at += j + 1;
    }
}

// entry[0..m) = cb[0..m) + row (modulo 2^32): a node's columns, mostly six, written without a loop.
inline void put_places(int* entry, const std::uint32_t* cb, std::uint32_t row, int m) {
    switch (m) {
    case 6: entry[5] = static_cast<int>(cb[5] + row); [[fallthrough]];
    case 5: entry[4] = static_cast<int>(cb[4] + row); [[fallthrough]];
    case 4: entry[3] = static_cast<int>(cb[3] + row); [[fallthrough]];
    case 3: entry[2] = static_cast<int>(cb[2] + row); [[fallthrough]];
    case 2: entry[1] = static_cast<int>(cb[1] + row); [[fallthrough]];
    case 1: entry[0] = static_cast<int>(cb[0] + row); [[fallthrough]];
    case 0: return;
    default:
        for (int ca = 0; ca < m; ++ca) entry[ca] = static_cast<int>(cb[ca] + row);
    }
}

// SPRADM, with the element's places taken from or put into KEPT when given.
void add_element(const double* EM, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
                 const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, int IEL, int NEDOF,
                 int LPU, int NSV, double* SM, double* B, const SparseAssemblyMaps& S, int& IERR,
                 SparsePlaces* KEPT) {
    // The body reads the fields under their own short names.
    const int *MSPAR = S.MSPAR, *MSICA = S.MSICA, *MTREES = S.MTREES, *MSIFA = S.MSIFA, *MAPS = S.MAPS;
    int* IWORK = S.IWORK;
    IERR = 0;
    if (IEL < 1 || IEL > MPAR[1]) {
        IERR = -1;
        SPRERR(22, "SPRADM", 0, 0, 0, LPU, IERR);
        return;
    }
    const int nsv = std::abs(NSV);
    if (nsv >= 2 && nsv != MPAR[8]) {
        IERR = -2;
        SPRERR(57, "SPRADM", 0, IEL, NSV, LPU, IERR);
        return;
    }
    EquationList made;
    if (KEPT != nullptr && NSV >= 0 &&
        add_kept(EM, MADOF, MEQN, MPMNPC, MNPC, MPMCEQ, IEL, NEDOF, SM, *KEPT, made))
        return;
    const i64 neq = MSPAR[7], lwork = MSPAR[38];
    const int* eptr = MSICA + (MSPAR[40] - 1);
    const int* elist = MSICA + (MSPAR[41] - 1);
    const int* gptr = MSICA + (MSPAR[42] - 1);
    const int* glist = MSICA + (MSPAR[43] - 1);
    const Tree t(MSPAR, MTREES, MSIFA);
    const int* map2 = MAPS + neq;

    // IWORK: the element's group list (max(NEDOF, ng) words, later its dof equation list), one
    // spare word, the local index of each equation (NEQ), the position table (n*(n+1)/2)
    const int ng = eptr[IEL] - eptr[IEL - 1];
    const i64 head = std::max(NEDOF, ng);
    int* gfirst = IWORK;
    int* local = IWORK + head + 1;
    int* ptab = local + neq;
    if (head > lwork) {
        IERR = -1;
        SPRERR(34, "SPRADM", 0, 0, 0, LPU, IERR);
        return;
    }
    if (NSV >= 0) {
        // -- groups of the element, sorted by their first equation --
        i64 n = 0;
        for (int q = 0; q < ng; ++q) {
            const int g = elist[eptr[IEL - 1] - 1 + q];
            gfirst[q] = MEQN[glist[gptr[g - 1] - 1] - 1];
            n += gptr[g] - gptr[g - 1];
        }
        if (ng > 1) spr_sort(gfirst, ng);
        if (head + 1 + neq + spr_tri(n) > lwork) {
            IERR = -1;
            SPRERR(34, "SPRADM", 0, 0, 0, LPU, IERR);
            return;
        }
        // the group sizes, once per element (on the stack for the usual few groups)
        int gsz_few[32];
        std::vector<int> gsz_many;
        int* gsz = gsz_few;
        if (ng > 32) {
            gsz_many.resize(static_cast<std::size_t>(ng));
            gsz = gsz_many.data();
        }
        for (int q = 0; q < ng; ++q) {
            const int g = MAPS[gfirst[q] - 1];
            gsz[q] = gptr[g] - gptr[g - 1];
        }
        auto gsize = [gsz](int q) { return gsz[q]; };
        // -- local index of each equation of the element, in ascending order --
        int li = 0;
        for (int q = 0; q < ng; ++q)
            for (int k = 0; k < gsize(q); ++k) local[gfirst[q] + k - 1] = li++;
        // -- position table, entry (row j, column i), i <= j, at tri(j) + i: the rows of one group's
        //    columns are found by one forward scan of its supernode's row list --
        thread_local std::vector<std::uint32_t> colbase;
        for (int qa = 0; qa < ng; ++qa) {
            const int ea = gfirst[qa], sa = gsize(qa), J = map2[ea - 1];
            const Snode s = t.at(J);
            const int* rows = t.rows + s.row0;
            const i64 fp = t.fptr[J - 1] - 1;
            const int la = local[ea - 1]; // the group's columns have the local indices la, la + 1, ...
            // column cc of the supernode holds row `at` at fp + colstart(cc, r) + at - cc: the part
            // without `at` once per column of the group; the places are kept as ints, so the sums
            // are taken modulo 2^32 (the same low words as the 64-bit sums cut to int)
            colbase.resize(static_cast<std::size_t>(std::max(sa, 1)));
            for (int ca = 0; ca < sa; ++ca) {
                const i64 cc = ea - s.f + ca;
                colbase[ca] = static_cast<std::uint32_t>(fp + colstart(cc, s.r) - cc);
            }
            const std::uint32_t* cb = colbase.data();
            int at = ea - s.f;
            for (int qb = qa; qb < ng; ++qb) {
                for (int k = 0; k < gsize(qb); ++k) {
                    const int er = gfirst[qb] + k;
                    // the supernode's rows ascend: the equations of a group mostly follow one
                    // another in its row list, else a binary search from the last row found (a
                    // scan would walk the long row lists of the separators for every element)
                    if (at + 1 < s.r && rows[at] < er && rows[at + 1] == er)
                        ++at;
                    else if (at >= s.r || rows[at] != er)
                        at = static_cast<int>(std::lower_bound(rows + at, rows + s.r, er) - rows);
                    if (at >= s.r || rows[at] != er) { // a pair outside the structure: corrupt data
                        IERR = -2;
                        SPRERR(23, "SPRADM", 0, 0, 0, LPU, IERR);
                        return;
                    }
                    int* entry = ptab + spr_tri(local[er - 1]) + la;
                    const int m = std::min(sa, er - ea + 1);
                    const std::uint32_t row = static_cast<std::uint32_t>(at);
                    put_places(entry, cb, row, m);
                }
            }
        }
    }
    // -- equation list of the element's dofs, in the group-list words --
    {
        int cnt = 0;
        for (int p = MPMNPC[IEL - 1]; p < MPMNPC[IEL]; ++p)
            cnt += MADOF[MNPC[p - 1]] - MADOF[MNPC[p - 1] - 1];
        if (cnt != NEDOF) {
            IERR = -3;
            SPRERR(22, "SPRADM", 0, 0, 0, LPU, IERR);
            return;
        }
    }
    int* dofeq = IWORK;
    int nd = 0, ncmas = 0, npres = 0;
    if (made.dofeq != nullptr) { // the same list, made from the same arrays by add_kept
        nd = made.nd, ncmas = made.ncmas, npres = made.npres;
        std::copy_n(made.dofeq, nd, dofeq);
    } else {
        const int p0 = MPMNPC[IEL - 1];
        ELMEQN(MADOF, &MNPC[p0 - 1], MPMCEQ, MEQN, MPMNPC[IEL] - p0, dofeq, nd, ncmas, npres);
    }
    for (int i = 0; i < nd; ++i)
        if (dofeq[i] < 0 && MPMCEQ[-dofeq[i]] - MPMCEQ[-dofeq[i] - 1] - 1 > MAXMAS) {
            IERR = -3;
            SPRERR(22, "SPRADM", 0, 0, 0, LPU, IERR);
            return;
        }
    auto K = [&](int i, int j) { return EM[static_cast<i64>(j) * NEDOF + i]; };
    // entry (a, b) of the matrix by equation numbers, through the local indices
    auto add = [&](int ea, int eb, double v) {
        int la = local[ea - 1], lb = local[eb - 1];
        if (la < lb) std::swap(la, lb);
        SM[ptab[spr_tri(la) + lb]] += v;
    };
    // -- free rows and columns: the places in SM first, each asked of the memory at once (they lie
    //    apart in a matrix far larger than the caches), then the sums in the same order as ever --
    if (NSV >= 0) {
        thread_local std::vector<int> where;
        thread_local std::vector<i64> at;
        where.resize(static_cast<std::size_t>(NEDOF));
        at.resize(static_cast<std::size_t>(spr_tri(NEDOF)));
        for (int i = 0; i < NEDOF; ++i) where[i] = dofeq[i] > 0 ? local[dofeq[i] - 1] : -1;
        const bool all_free = std::none_of(where.begin(), where.end(), [](int l) { return l < 0; });
        // every dof free and its local index its own place in the element's list (the element's
        // equations ascend with its dofs): the position table holds the places in the order of
        // the sums, entry (i, j) at tri(j) + i, and is used as it is
        bool in_order = all_free;
        for (int i = 0; in_order && i < NEDOF; ++i) in_order = where[i] == i;
        if (in_order) {
            const i64 nat = spr_tri(NEDOF);
            prefetch_places(SM, ptab, nat);
            add_all_free(EM, NEDOF, ptab, SM);
            if (KEPT != nullptr && ncmas + npres == 0)
                KEPT->keep(IEL, dofeq, NEDOF, ptab, static_cast<int>(nat));
            return;
        }
        i64 n = 0;
        if (all_free) { // the same places without the tests: row starts of the table once per dof
            thread_local std::vector<i64> rowat;
            rowat.resize(static_cast<std::size_t>(NEDOF));
            for (int i = 0; i < NEDOF; ++i) rowat[i] = spr_tri(where[i]);
            if (NEDOF == 12)
                gather_places<12>(12, where.data(), rowat.data(), ptab, SM, at.data());
            else
                gather_places<0>(NEDOF, where.data(), rowat.data(), ptab, SM, at.data());
            n = spr_tri(NEDOF);
        }
        for (int j = 0; !all_free && j < NEDOF; ++j) {
            const int lj = where[j];
            if (lj < 0) continue;
            for (int i = 0; i <= j; ++i) {
                const int li = where[i];
                if (li < 0) continue;
                const i64 p = li < lj ? ptab[spr_tri(lj) + li] : ptab[spr_tri(li) + lj];
                __builtin_prefetch(SM + p, 1);
                at[n++] = p;
            }
        }
        const i64 nat = n;
        if (all_free) { // the same sums without the tests
            add_all_free(EM, NEDOF, at.data(), SM);
        } else {
            n = 0;
            for (int j = 0; j < NEDOF; ++j) {
                if (where[j] < 0) continue;
                for (int i = 0; i <= j; ++i)
                    if (where[i] >= 0) SM[at[n++]] += K(i, j);
            }
        }
        if (KEPT != nullptr && ncmas + npres == 0)
            KEPT->keep(IEL, dofeq, NEDOF, at.data(), static_cast<int>(nat));
    }
    if (ncmas + npres == 0) return;
    if (NSV < -1 && npres == 0) return;
    // -- constrained columns: load terms of the constants, then the master couplings --
    add_constrained_columns(K, dofeq, NEDOF, NSV, nsv, neq, TTCC, MPMCEQ, MMCEQ, MEQN, B, add);
}

} // namespace

// -- element assembly --
void SPRADM(const double* EM, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
            const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, int IEL, int NEDOF,
            int LPU, int NSV, double* SM, double* B, const SparseAssemblyMaps& S, int& IERR) {
    add_element(EM, TTCC, MPAR, MADOF, MEQN, MPMNPC, MNPC, MPMCEQ, MMCEQ, IEL, NEDOF, LPU, NSV, SM, B, S,
                IERR, nullptr);
}

void spr_addem(const double* EM, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
               const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, int* MSOL, int IEL,
               int NEDOF, int LPU, int NSV, double* SM, double* B, int& IERR, SparsePlaces* KEPT) {
    const int* MSPAR = MSOL + (MSOL[0] - 1);
    const SparseAssemblyMaps maps{.MSPAR = MSPAR,
                                  .MSICA = MSOL + (MSOL[2] - 1),
                                  .MTREES = MSOL + (MSOL[3] - 1),
                                  .MSIFA = MSOL + (MSOL[4] - 1),
                                  .MAPS = MSOL + (MSOL[1] - 1),
                                  .IWORK = MSOL + (MSOL[5] - 1)};
    add_element(EM, TTCC, MPAR, MADOF, MEQN, MPMNPC, MNPC, MPMCEQ, MMCEQ, IEL, NEDOF, LPU, NSV, SM + MSPAR[7],
                B, maps, IERR, KEPT);
}

void SPRFC1(int* MSPAR, const int* MTREES, const int* MSIFA, double* SM, double* TOL, int* /*IWORK*/,
            double* RWORK, int LPU, int& IERR, std::int64_t LSM) {
    spr_factor(false, "SPRFC1", MSPAR, MTREES, MSIFA, SM, TOL, RWORK, LPU, IERR, LSM);
}

void SPRFC2(int* MSPAR, const int* MTREES, const int* MSIFA, double* SM, double* TOL, int* /*IWORK*/,
            double* RWORK, int LPU, int& IERR, std::int64_t LSM) {
    spr_factor(true, "SPRFC2", MSPAR, MTREES, MSIFA, SM, TOL, RWORK, LPU, IERR, LSM);
}

void SPRFS1(int* MSPAR, const int* MTREES, const int* MSIFA, const double* SM, double* B, int LDB, int NRHS,
            int* IWORK, double* RWORK, int LPU, int& IERR) {
    (void)IWORK;
    spr_subst(Sub::FS1, MSPAR, MTREES, MSIFA, SM, B, LDB, NRHS, RWORK, LPU, IERR);
}

void SPRBS1(int* MSPAR, const int* MTREES, const int* MSIFA, const double* SM, double* B, int LDB, int NRHS,
            int* IWORK, double* RWORK, int LPU, int& IERR) {
    (void)IWORK;
    spr_subst(Sub::BS1, MSPAR, MTREES, MSIFA, SM, B, LDB, NRHS, RWORK, LPU, IERR);
}

void SPRFS2(int* MSPAR, const int* MTREES, const int* MSIFA, const double* SM, double* B, int LDB, int NRHS,
            int* IWORK, double* RWORK, int LPU, int& IERR) {
    (void)IWORK;
    spr_subst(Sub::FS2, MSPAR, MTREES, MSIFA, SM, B, LDB, NRHS, RWORK, LPU, IERR);
}

void SPRBS2(int* MSPAR, const int* MTREES, const int* MSIFA, const double* SM, double* B, int LDB, int NRHS,
            int* IWORK, double* RWORK, int LPU, int& IERR) {
    (void)IWORK;
    spr_subst(Sub::BS2, MSPAR, MTREES, MSIFA, SM, B, LDB, NRHS, RWORK, LPU, IERR);
}

} // namespace zerin
