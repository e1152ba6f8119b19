#include "solver/sparse_numeric.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <cblas.h>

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

inline i64 tri(i64 m) {
    return m * (m + 1) / 2;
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

constexpr i64 kPivotBlock = 128;  // pivot columns factored together before one BLAS-3 update
constexpr i64 kUpdateBlock = 128; // columns of the update triangle formed by one product

// The pivot columns of a front (r rows, c columns) by blocks of kPivotBlock columns: block b holds
// its columns from the row of its first column down, as a full matrix whose leading dimension is
// that height, so that BLAS works on each block and the part above the blocks is not stored. The
// blocks take c*r - c*(c-1)/2 reals, as the packed columns do, plus the triangles above the
// diagonals inside the blocks; each block lies where there is room for it (blk: its first entry).
struct Panel {
    double* const* blk = nullptr;
    i64 r = 0, c = 0;
    static i64 nblocks(i64 c) { return (c + kPivotBlock - 1) / kPivotBlock; }
    static i64 block_size(i64 r, i64 c, i64 k0) { return (r - k0) * std::min(kPivotBlock, c - k0); }
    // first entry (row k0) of the block that starts at column k0, and its leading dimension
    double* block(i64 k0) const { return blk[k0 / kPivotBlock]; }
    i64 ld(i64 k0) const { return r - k0; }
    // column k, indexed by the front's row numbers (rows k and below are meaningful)
    double* col(i64 k) const {
        const i64 k0 = k - k % kPivotBlock;
        return block(k0) + (k - k0) * ld(k0) - k0;
    }
};

// Extend-add of the update matrices of supernode J's children (the first at UC, the others below
// it in reverse child order) into J's front: the entries that fall in J's pivot columns go to the
// panel P, when PIVOT is true; the others to J's update triangle U
// (packed, order r-c), when PIVOT is false. The relative positions of a child's rows in J's row
// list (REL) come from one forward scan over both ascending lists; RUNEND is work of the same length.
void extend_add(const Tree& t, int J, const Snode& s, const Panel& P, double* U, const double* UC, int* rel,
                int* runend, bool pivot) {
    const i64 r = s.r, c = s.c, m = r - c;
    const int* myrows = t.rows + s.row0;
    for (int q = t.chptr[J] - 1; q >= t.chptr[J - 1]; --q) {
        const Snode k = t.at(t.chlist[q - 1]);
        const i64 mc = k.r - k.c;
        if (mc <= 0) continue;
        if (mc == r) { // the same rows: column by column without indices
            if (pivot) {
                for (i64 kk = 0; kk < c; ++kk) {
                    const double* u = UC + colstart(kk, r);
                    double* col = P.col(kk) + kk;
                    for (i64 l = 0; l < r - kk; ++l) col[l] += u[l];
                }
            } else {
                const double* u = UC + colstart(c, r); // columns c.. of an order-r triangle: order m
                for (i64 e = 0; e < tri(m); ++e) U[e] += u[e];
            }
        } else {
            const int* crow = t.rows + k.row0 + k.c;
            int at = 0;
            for (i64 l = 0; l < mc; ++l) {
                while (myrows[at] != crow[l]) ++at;
                rel[l] = at;
            }
            // runs of rows that land on consecutive rows of J (the dofs of a group, often more):
            // runend(l) is one past the last row of the run that holds row l
            for (i64 l = mc - 1; l >= 0; --l)
                runend[l] = l + 1 < mc && rel[l + 1] == rel[l] + 1 ? runend[l + 1] : static_cast<int>(l + 1);
            // rows kk.. of the child's column kk added into COL by runs
            auto add_column = [&](double* col, i64 kk) {
                const double* u = UC + colstart(kk, mc) - kk;
                for (i64 l = kk; l < mc;) {
                    const i64 e = runend[l];
                    double* d = col + rel[l];
                    for (i64 i = 0; i < e - l; ++i) d[i] += u[l + i];
                    l = e;
                }
            };
            // the child's columns that land in the pivot columns come first (rel ascends)
            i64 split = 0;
            while (split < mc && rel[split] < c) ++split;
            if (pivot) {
                for (i64 kk = 0; kk < split; ++kk) add_column(P.col(rel[kk]), kk);
            } else {
                for (i64 kk = split; kk < mc; ++kk) {
                    const i64 pk = rel[kk] - c;
                    add_column(U + colstart(pk, m) - pk - c, kk);
                }
            }
        }
        UC += tri(mc);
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

// Dense work of the fronts outside RWORK: the pivot columns of a front whose panel does not fit
// below its update triangle in RWORK, the scaled copies and product blocks of the updates, and the
// running size of each equation's pivot. Kept between factorisations so that it is sized once.
struct FrontWork {
    std::vector<double> panel, scaled, prod, mag;
    std::vector<double*> blocks; // first entry of each block of the current panel
    std::vector<int> runs;       // runs of consecutive rows of a child in its parent
};
RunBlock<FrontWork> SPRFWK;

void grow(std::vector<double>& v, i64 n) {
    if (static_cast<i64>(v.size()) < n) v.resize(static_cast<std::size_t>(n));
}

// Pivot columns of a front (the panel P, r rows by c columns) factored in place block by block:
// each block's diagonal part column by column, its rows below by one triangular solve, and the
// blocks to its right by one product each. On return P holds L below the diagonal (for
// Cholesky scaled by the pivots' roots) and the pivot d (Cholesky: l) on it. Each pivot is tested
// as the pivot test below says; returns -1 or the 0-based column of the first pivot that fails.
// SMdiag: the columns' diagonals before factorisation, replaced by the pivots; magj: their sizes,
// on entry what the fronts below subtracted plus |a|, brought up to date here column by column.
//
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

i64 factor_panel(const Panel& P, const PivotRule& rule, double* SMdiag, double* magj, double* W, int& nneg,
                 double& tol2) {
    const bool chol = rule.chol;
    const i64 r = P.r, c = P.c;
    for (i64 k0 = 0; k0 < c; k0 += kPivotBlock) {
        const i64 k1 = std::min(c, k0 + kPivotBlock), w = k1 - k0;
        double* D = P.block(k0); // the block from its row k0 down: entry (l, k) at D[(k-k0)*ld + l-k0]
        const i64 ld = P.ld(k0);
        // -- diagonal block, column by column --
        for (i64 q = 0; q < w; ++q) {
            double* col = D + q * ld;
            for (i64 i = 0; i < q; ++i) {
                const double* ci = D + i * ld;
                const double f = chol ? ci[q] : ci[q] * ci[i];
                for (i64 l = q; l < w; ++l) col[l] -= f * ci[l];
            }
            const i64 kc = k0 + q;
            const double d = col[q], a = SMdiag[kc];
            if (rule.fails(d, a, magj[kc])) return kc;
            if (d < 0.0) ++nneg;
            tol2 = std::max(tol2, a / d);
            const double piv = chol ? std::sqrt(d) : d;
            SMdiag[kc] = piv;
            col[q] = piv;
            const double inv = 1.0 / piv, ad = chol ? 1.0 : std::fabs(d);
            for (i64 l = q + 1; l < w; ++l) {
                col[l] *= inv;
                magj[k0 + l] += col[l] * col[l] * ad;
            }
        }
        if (k1 == r) continue;
        // -- rows below the block: A21 L11'^-1, then (LDL') divided by the pivots --
        double* below = D + w;
        cblas_dtrsm(CblasColMajor, CblasRight, CblasLower, CblasTrans, chol ? CblasNonUnit : CblasUnit,
                    static_cast<int>(r - k1), static_cast<int>(w), 1.0, D, static_cast<int>(ld), below,
                    static_cast<int>(ld));
        // the pivot columns below the block are final now: what they subtract from the diagonals
        // of the columns to the right, for those columns' pivot tests
        for (i64 q = 0; q < w; ++q) {
            const double dq = D[q * ld + q], ad = chol ? 1.0 : std::fabs(dq);
            double* cq = below + q * ld;
            if (!chol) {
                const double inv = 1.0 / dq;
                for (i64 l = 0; l < r - k1; ++l) cq[l] *= inv;
            }
            for (i64 l = 0; l < c - k1; ++l) magj[k1 + l] += cq[l] * cq[l] * ad;
        }
        if (k1 == c) continue;
        // -- the pivot blocks to the right: each from its diagonal down -= L(.., blk) D L(.., blk)' --
        const i64 nt = c - k1;
        for (i64 q = 0; q < w; ++q) {
            const double* cq = below + q * ld;
            const double dq = chol ? 1.0 : D[q * ld + q];
            for (i64 l = 0; l < nt; ++l) W[q * nt + l] = cq[l] * dq;
        }
        for (i64 j0 = k1; j0 < c; j0 += kPivotBlock) {
            const i64 nj = std::min(kPivotBlock, c - j0);
            cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, static_cast<int>(r - j0),
                        static_cast<int>(nj), static_cast<int>(w), -1.0, D + (j0 - k0), static_cast<int>(ld),
                        W + (j0 - k1), static_cast<int>(nt), 1.0, P.block(j0), static_cast<int>(P.ld(j0)));
        }
    }
    return -1;
}

// U := -L21 D L21' (Cholesky: -L21 L21'), U the packed update triangle of order m = r - c and L21
// the rows c.. of the factored panel. Formed by blocks of columns, each a sum of products over the
// pivot blocks into the full block PROD, then copied into the packed columns.
void form_update(const Panel& P, bool chol, double* U, double* S, double* PROD) {
    const i64 r = P.r, c = P.c, m = r - c;
    for (i64 j0 = 0; j0 < m; j0 += kUpdateBlock) {
        const i64 nj = std::min(kUpdateBlock, m - j0), mr = m - j0;
        for (i64 k = 0; k < c; ++k) {
            const double* ck = P.col(k);
            const double dk = chol ? 1.0 : ck[k];
            const double* lk = ck + c + j0;
            for (i64 q = 0; q < nj; ++q) S[k * nj + q] = lk[q] * dk;
        }
        for (i64 k0 = 0; k0 < c; k0 += kPivotBlock) {
            const i64 w = std::min(kPivotBlock, c - k0);
            cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, static_cast<int>(mr), static_cast<int>(nj),
                        static_cast<int>(w), -1.0, P.block(k0) + (c + j0 - k0), static_cast<int>(P.ld(k0)),
                        S + k0 * nj, static_cast<int>(nj), k0 == 0 ? 0.0 : 1.0, PROD, static_cast<int>(mr));
        }
        for (i64 q = 0; q < nj; ++q) {
            const i64 j = j0 + q;
            std::memcpy(U + colstart(j, m), PROD + q * mr + q, sizeof(double) * (m - j));
        }
    }
}

// -- multifrontal factorisation, LDL' (chol false) or LL' (chol true) --
void spr_factor(bool chol, const char* name, int* MSPAR, const int* MTREES, const int* MSIFA, double* SM,
                double* TOL, int* IWORK, double* RWORK, int LPU, int& IERR, i64 LSM) {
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
        nscaled = std::max(nscaled, std::min(kPivotBlock, c) * c);
        nprod = std::max(nprod, m * std::min(kUpdateBlock, m));
        nblk = std::max(nblk, Panel::nblocks(c));
    }
    grow(fw.scaled, nscaled);
    grow(fw.prod, nprod);
    if (static_cast<i64>(fw.blocks.size()) < nblk) fw.blocks.resize(static_cast<std::size_t>(nblk));
    if (static_cast<i64>(fw.runs.size()) < MSPAR[13]) fw.runs.resize(static_cast<std::size_t>(MSPAR[13]));

    int nneg = 0, stop_eq = 0, stop_code = 0;
    i64 top = MSPAR[16]; // 0-based end of the free part of RWORK; the update stack lies above
    i64 pos = 0;         // running factor position
    for (int J = 1; J <= t.ns && stop_code == 0; ++J) {
        const Snode s = t.at(J);
        const i64 r = s.r, c = s.c, m = r - c;
        const i64 usize = tri(m), ncol = colstart(c, r);
        const int* rows = t.rows + s.row0;
        // -- a: room for the update triangle below the stack --
        if (top - usize < 0) {
            stop_code = -10, stop_eq = s.f;
            break;
        }
        double* U = RWORK + (top - usize);
        // -- b: own columns into the panel, below the update triangle when RWORK has the room there
        //    (the front's budget leaves the panel all but the triangles inside its blocks), else in
        //    the dense work --
        Panel P;
        P.r = r, P.c = c, P.blk = fw.blocks.data();
        {
            std::fill(fw.blocks.begin(), fw.blocks.begin() + Panel::nblocks(c), nullptr);
            i64 room = top - usize, extra = 0; // RWORK from its start up to the update triangle
            for (i64 k0 = 0; k0 < c; k0 += kPivotBlock) {
                const i64 n = Panel::block_size(r, c, k0);
                if (n <= room) {
                    room -= n;
                    fw.blocks[k0 / kPivotBlock] = RWORK + room;
                } else {
                    extra += n;
                }
            }
            if (extra > 0) {
                grow(fw.panel, extra);
                extra = 0;
                for (i64 k0 = 0; k0 < c; k0 += kPivotBlock)
                    if (fw.blocks[k0 / kPivotBlock] == nullptr) {
                        fw.blocks[k0 / kPivotBlock] = fw.panel.data() + extra;
                        extra += Panel::block_size(r, c, k0);
                    }
            }
        }
        for (i64 i = 0; i < c; ++i)
            std::memcpy(P.col(i) + i, fac + pos + colstart(i, r), sizeof(double) * (r - i));
        // -- c: extend-add of the children into the pivot columns, top of the stack first; their
        //    parts in the update triangle are added after it has been formed (step d) --
        const i64 top0 = top;
        extend_add(t, J, s, P, U, RWORK + top0, IWORK, fw.runs.data(), true);
        for (int q = t.chptr[J] - 1; q >= t.chptr[J - 1]; --q) {
            const Snode k = t.at(t.chlist[q - 1]);
            if (k.r > k.c) top += tri(k.r - k.c);
        }
        // -- d: pivot columns, then the update triangle --
        const i64 bad = factor_panel(P, rule, SM + (s.f - 1), mag + (s.f - 1), fw.scaled.data(), nneg, tol2);
        if (bad >= 0) {
            stop_code = -30, stop_eq = s.f + static_cast<int>(bad);
            break;
        }
        if (m > 0) {
            form_update(P, chol, U, fw.scaled.data(), fw.prod.data());
            extend_add(t, J, s, P, U, RWORK + top0, IWORK, fw.runs.data(), false);
            // what this front subtracts from the diagonals of the rows below, for their pivot tests
            double* sub = fw.prod.data();
            std::fill(sub, sub + m, 0.0);
            for (i64 k = 0; k < c; ++k) {
                const double* ck = P.col(k);
                const double* lk = ck + c;
                const double dk = chol ? 1.0 : std::fabs(ck[k]);
                for (i64 l = 0; l < m; ++l) sub[l] += lk[l] * lk[l] * dk;
            }
            for (i64 l = 0; l < m; ++l) mag[rows[c + l] - 1] += sub[l];
        }
        // -- e: factored columns back into SM --
        if (pos + ncol > MSPAR[15]) {
            stop_code = -20, stop_eq = s.f;
            break;
        }
        for (i64 i = 0; i < c; ++i)
            std::memcpy(fac + pos + colstart(i, r), P.col(i) + i, sizeof(double) * (r - i));
        pos += ncol;
        // -- f: the update triangle onto the stack, where the children's were --
        if (m > 0) {
            if (top != top0) std::memmove(RWORK + (top - usize), U, sizeof(double) * usize);
            top -= usize;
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

// -- element assembly --
void SPRADM(const double* EM, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
            const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, int IEL, int NEDOF,
            int LPU, int NSV, double* SM, double* B, const int* MSPAR, const int* MSICA, const int* MTREES,
            const int* MSIFA, const int* MAPS, int* IWORK, int& IERR) {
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
        if (head + 1 + neq + tri(n) > lwork) {
            IERR = -1;
            SPRERR(34, "SPRADM", 0, 0, 0, LPU, IERR);
            return;
        }
        auto gsize = [&](int q) {
            const int g = MAPS[gfirst[q] - 1];
            return gptr[g] - gptr[g - 1];
        };
        // -- local index of each equation of the element, in ascending order --
        int li = 0;
        for (int q = 0; q < ng; ++q)
            for (int k = 0; k < gsize(q); ++k) local[gfirst[q] + k - 1] = li++;
        // -- position table, entry (row j, column i), i <= j, at tri(j) + i: the rows of one group's
        //    columns are found by one forward scan of its supernode's row list --
        for (int qa = 0; qa < ng; ++qa) {
            const int ea = gfirst[qa], sa = gsize(qa), J = map2[ea - 1];
            const Snode s = t.at(J);
            const int* rows = t.rows + s.row0;
            const i64 fp = t.fptr[J - 1] - 1;
            int at = ea - s.f;
            for (int qb = qa; qb < ng; ++qb) {
                for (int k = 0; k < gsize(qb); ++k) {
                    const int er = gfirst[qb] + k;
                    while (at < s.r && rows[at] != er) ++at;
                    if (at >= s.r) { // a pair outside the structure: the control data are corrupt
                        IERR = -2;
                        SPRERR(23, "SPRADM", 0, 0, 0, LPU, IERR);
                        return;
                    }
                    for (int ca = 0; ca < sa && ea + ca <= er; ++ca) {
                        const i64 cc = ea + ca - s.f;
                        ptab[tri(local[er - 1]) + local[ea + ca - 1]] =
                            static_cast<int>(fp + colstart(cc, s.r) + (at - cc));
                    }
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
    const int p0 = MPMNPC[IEL - 1];
    ELMEQN(MADOF, &MNPC[p0 - 1], MPMCEQ, MEQN, MPMNPC[IEL] - p0, dofeq, nd, ncmas, npres);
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
        SM[ptab[tri(la) + lb]] += v;
    };
    // -- free rows and columns --
    if (NSV >= 0) {
        for (int j = 0; j < NEDOF; ++j) {
            const int ej = dofeq[j];
            if (ej <= 0) continue;
            for (int i = 0; i <= j; ++i)
                if (dofeq[i] > 0) add(dofeq[i], ej, K(i, j));
        }
    }
    if (ncmas + npres == 0) return;
    if (NSV < -1 && npres == 0) return;
    // -- constrained columns: load terms of the constants, then the master couplings --
    add_constrained_columns(K, dofeq, NEDOF, NSV, nsv, neq, TTCC, MPMCEQ, MMCEQ, MEQN, B, add);
}

void spr_addem(const double* EM, const double* TTCC, const int* MPAR, const int* MADOF, const int* MEQN,
               const int* MPMNPC, const int* MNPC, const int* MPMCEQ, const int* MMCEQ, int* MSOL, int IEL,
               int NEDOF, int LPU, int NSV, double* SM, double* B, int& IERR) {
    const int* MSPAR = MSOL + (MSOL[0] - 1);
    SPRADM(EM, TTCC, MPAR, MADOF, MEQN, MPMNPC, MNPC, MPMCEQ, MMCEQ, IEL, NEDOF, LPU, NSV, SM + MSPAR[7], B,
           MSPAR, MSOL + (MSOL[2] - 1), MSOL + (MSOL[3] - 1), MSOL + (MSOL[4] - 1), MSOL + (MSOL[1] - 1),
           MSOL + (MSOL[5] - 1), IERR);
}

void SPRFC1(int* MSPAR, const int* MTREES, const int* MSIFA, double* SM, double* TOL, int* IWORK,
            double* RWORK, int LPU, int& IERR, std::int64_t LSM) {
    spr_factor(false, "SPRFC1", MSPAR, MTREES, MSIFA, SM, TOL, IWORK, RWORK, LPU, IERR, LSM);
}

void SPRFC2(int* MSPAR, const int* MTREES, const int* MSIFA, double* SM, double* TOL, int* IWORK,
            double* RWORK, int LPU, int& IERR, std::int64_t LSM) {
    spr_factor(true, "SPRFC2", MSPAR, MTREES, MSIFA, SM, TOL, IWORK, RWORK, LPU, IERR, LSM);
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
