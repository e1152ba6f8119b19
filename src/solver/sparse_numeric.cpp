#include "solver/sparse_numeric.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZERIN_SPR_AVX2 1
#endif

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

// t[0..n) -= sum over q < m of a[q] * p[q][0..n): the update kernel of the fronts and the
// substitutions, over groups of eight source columns so that each target entry is loaded and
// stored once per group.
void update_columns(double* __restrict t, i64 n, const double* const* p, const double* a, int m) {
    int q = 0;
    for (; q + 8 <= m; q += 8) {
        const double *p0 = p[q], *p1 = p[q + 1], *p2 = p[q + 2], *p3 = p[q + 3], *p4 = p[q + 4],
                     *p5 = p[q + 5], *p6 = p[q + 6], *p7 = p[q + 7];
        const double a0 = a[q], a1 = a[q + 1], a2 = a[q + 2], a3 = a[q + 3], a4 = a[q + 4], a5 = a[q + 5],
                     a6 = a[q + 6], a7 = a[q + 7];
        for (i64 i = 0; i < n; ++i)
            t[i] -= ((a0 * p0[i] + a1 * p1[i]) + (a2 * p2[i] + a3 * p3[i])) +
                    ((a4 * p4[i] + a5 * p5[i]) + (a6 * p6[i] + a7 * p7[i]));
    }
    for (; q + 4 <= m; q += 4) {
        const double *p0 = p[q], *p1 = p[q + 1], *p2 = p[q + 2], *p3 = p[q + 3];
        const double a0 = a[q], a1 = a[q + 1], a2 = a[q + 2], a3 = a[q + 3];
        for (i64 i = 0; i < n; ++i) t[i] -= (a0 * p0[i] + a1 * p1[i]) + (a2 * p2[i] + a3 * p3[i]);
    }
    for (; q < m; ++q) {
        const double* p0 = p[q];
        const double a0 = a[q];
        for (i64 i = 0; i < n; ++i) t[i] -= a0 * p0[i];
    }
}

// -- blocked update of a front with one factored panel --
// Pivot columns are factored in panels of kPanel columns; each panel then updates every column to
// its right (the remaining pivot columns and the update triangle) in tiles of four target columns
// by blocks of kRowBlock rows, so that the panel's rows stay in cache while the targets are
// visited once per panel.
constexpr int kPanel = 32;
constexpr i64 kRowBlock = 128;

typedef double v2d __attribute__((vector_size(16)));

inline v2d loadu(const double* p) {
    v2d v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void storeu(double* p, v2d v) {
    std::memcpy(p, &v, sizeof v);
}

// Rows a..e-1 (e - a a multiple of four) of four target columns t[0..3] (t[j][i] = row i):
// t[j][i] -= sum over q < nb of pk[q][i] * w[q][j].
void tile4(double* const* t, i64 a, i64 e, const double* const* pk, const v2d (*w)[4], int nb, bool assign) {
    for (i64 i = a; i < e; i += 4) {
        v2d c00 = {0, 0}, c01 = c00, c02 = c00, c03 = c00, c10 = c00, c11 = c00, c12 = c00, c13 = c00;
        for (int q = 0; q < nb; ++q) {
            const v2d x0 = loadu(pk[q] + i), x1 = loadu(pk[q] + i + 2);
            const v2d w0 = w[q][0], w1 = w[q][1], w2 = w[q][2], w3 = w[q][3];
            c00 += x0 * w0, c01 += x0 * w1, c02 += x0 * w2, c03 += x0 * w3;
            c10 += x1 * w0, c11 += x1 * w1, c12 += x1 * w2, c13 += x1 * w3;
        }
        const v2d c0[4] = {c00, c01, c02, c03}, c1[4] = {c10, c11, c12, c13};
        for (int j = 0; j < 4; ++j) {
            if (assign) {
                storeu(t[j] + i, -c0[j]), storeu(t[j] + i + 2, -c1[j]);
            } else {
                storeu(t[j] + i, loadu(t[j] + i) - c0[j]), storeu(t[j] + i + 2, loadu(t[j] + i + 2) - c1[j]);
            }
        }
    }
}

#ifdef ZERIN_SPR_AVX2
// tile4 for eight rows at a time with 4-wide fused multiply-adds, used when the processor has them
// (checked once at run time); the build itself targets the baseline instruction set.
__attribute__((target("avx2,fma"))) void tile8(double* const* t, i64 a, i64 e, const double* const* pk,
                                               const double (*w)[4], int nb, bool assign) {
    for (i64 i = a; i < e; i += 8) {
        __m256d c00 = _mm256_setzero_pd(), c01 = c00, c02 = c00, c03 = c00, c10 = c00, c11 = c00, c12 = c00,
                c13 = c00;
        for (int q = 0; q < nb; ++q) {
            const __m256d x0 = _mm256_loadu_pd(pk[q] + i), x1 = _mm256_loadu_pd(pk[q] + i + 4);
            __m256d b = _mm256_broadcast_sd(&w[q][0]);
            c00 = _mm256_fmadd_pd(x0, b, c00), c10 = _mm256_fmadd_pd(x1, b, c10);
            b = _mm256_broadcast_sd(&w[q][1]);
            c01 = _mm256_fmadd_pd(x0, b, c01), c11 = _mm256_fmadd_pd(x1, b, c11);
            b = _mm256_broadcast_sd(&w[q][2]);
            c02 = _mm256_fmadd_pd(x0, b, c02), c12 = _mm256_fmadd_pd(x1, b, c12);
            b = _mm256_broadcast_sd(&w[q][3]);
            c03 = _mm256_fmadd_pd(x0, b, c03), c13 = _mm256_fmadd_pd(x1, b, c13);
        }
        const __m256d c0[4] = {c00, c01, c02, c03}, c1[4] = {c10, c11, c12, c13};
        const __m256d zero = _mm256_setzero_pd();
        for (int j = 0; j < 4; ++j) {
            const __m256d t0 = assign ? zero : _mm256_loadu_pd(t[j] + i);
            const __m256d t1 = assign ? zero : _mm256_loadu_pd(t[j] + i + 4);
            _mm256_storeu_pd(t[j] + i, _mm256_sub_pd(t0, c0[j]));
            _mm256_storeu_pd(t[j] + i + 4, _mm256_sub_pd(t1, c1[j]));
        }
    }
}

bool have_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return yes;
}
#endif

// Front F of order r (packed lower triangle by columns): columns k0..k1-1 are factored (L below
// the diagonal, the pivot d on it; for Cholesky l on it and L scaled by 1/l). Every entry (i, j)
// with k1 <= j <= i < r gets -= sum over k of L(i,k) * d(k) * L(j,k) (Cholesky: without d); in
// the columns from `assign` on the entry is set to minus the sum instead (they hold nothing yet).
void panel_update(double* F, i64 r, i64 k0, i64 k1, i64 assign, bool chol) {
    const int nb = static_cast<int>(k1 - k0);
    const double* pk[kPanel]; // pk[q][i] = L(i, k0+q)
    double dk[kPanel];
    for (int q = 0; q < nb; ++q) {
        const i64 k = k0 + q;
        pk[q] = F + colstart(k, r) - k;
        dk[q] = chol ? 1.0 : pk[q][k];
    }
    v2d w[kPanel][4];
    double ws[kPanel][4]; // the same coefficients, unpaired
#ifdef ZERIN_SPR_AVX2
    const bool wide = have_avx2();
#endif
    for (i64 ib = k1; ib < r; ib += kRowBlock) {
        const i64 ie = std::min(r, ib + kRowBlock);
        // column blocks of four, none across the first assigned column
        for (i64 j0 = k1; j0 < ie;) {
            const i64 jend = j0 < assign ? std::min(assign, r) : r;
            const int nj = static_cast<int>(std::min<i64>(4, jend - j0));
            const bool set = j0 >= assign;
            double* t[4];
            for (int jj = 0; jj < 4; ++jj) {
                const i64 j = j0 + std::min(jj, nj - 1);
                t[jj] = F + colstart(j, r) - j;
            }
            for (int q = 0; q < nb; ++q)
                for (int jj = 0; jj < 4; ++jj) {
                    const double v = jj < nj ? dk[q] * pk[q][j0 + jj] : 0.0;
                    w[q][jj] = v2d{v, v};
                    ws[q][jj] = v;
                }
            auto rows = [&](i64 i, int jn) { // scalar rows, columns j0 .. j0+jn-1
                for (int jj = 0; jj < jn; ++jj) {
                    double sum = 0.0;
                    for (int q = 0; q < nb; ++q) sum += pk[q][i] * ws[q][jj];
                    t[jj][i] = set ? -sum : t[jj][i] - sum;
                }
            };
            if (j0 >= ib) // the diagonal tile: row i meets columns j0..i (it may reach past ie)
                for (i64 i = j0; i < j0 + nj; ++i) rows(i, static_cast<int>(i - j0) + 1);
            i64 a = std::max(ib, j0 + nj); // rows below the diagonal tile in this row block
#ifdef ZERIN_SPR_AVX2
            if (wide && nj == 4 && a < ie) {
                const i64 e8 = a + ((ie - a) / 8) * 8;
                tile8(t, a, e8, pk, ws, nb, set);
                a = e8;
            }
#endif
            if (nj == 4 && a < ie) {
                const i64 e4 = a + ((ie - a) / 4) * 4;
                tile4(t, a, e4, pk, w, nb, set);
                a = e4;
            }
            for (i64 i = a; i < ie; ++i) rows(i, nj);
            j0 += nj;
        }
    }
}

// Extend-add of the update matrices of supernode J's children (the first at U, the others below
// it in reverse child order) into J's front F: the columns that fall in J's pivot columns (pivot
// true) or those of its update triangle (pivot false).
void extend_add(const Tree& t, int J, const Snode& s, double* F, const double* U, int* rel, bool pivot) {
    const i64 r = s.r, c = s.c;
    const int* myrows = t.rows + s.row0;
    for (int q = t.chptr[J] - 1; q >= t.chptr[J - 1]; --q) {
        const Snode k = t.at(t.chlist[q - 1]);
        const i64 m = k.r - k.c;
        if (m <= 0) continue;
        if (m == r) { // same rows: entry by entry, the first c columns or the rest
            const i64 ncol = colstart(c, r);
            if (pivot)
                for (i64 e = 0; e < ncol; ++e) F[e] += U[e];
            else
                for (i64 e = ncol; e < tri(r); ++e) F[e] += U[e];
        } else {
            const int* crow = t.rows + k.row0 + k.c;
            int at = 0;
            for (i64 l = 0; l < m; ++l) {
                while (myrows[at] != crow[l]) ++at;
                rel[l] = at;
            }
            // the child's columns that land in the pivot columns come first (rel ascends)
            i64 split = 0;
            while (split < m && rel[split] < c) ++split;
            const i64 kb = pivot ? 0 : split, ke = pivot ? split : m;
            for (i64 kk = kb; kk < ke; ++kk) {
                const i64 pk = rel[kk];
                double* col = F + colstart(pk, r) - pk;
                const double* u = U + colstart(kk, m) - kk;
                for (i64 l = kk; l < m; ++l) col[rel[l]] += u[l];
            }
        }
        U += tri(m);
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
    const double tol1 = TOL[0];

    // -- 1: save the diagonal entries before factorisation --
    double tol2 = 0.0, tol3 = 0.0, amax = 0.0;
    for (int J = 1; J <= t.ns; ++J) {
        const Snode s = t.at(J);
        const i64 p = t.fptr[J - 1] - 1;
        for (int i = 0; i < s.c; ++i) {
            const double a = fac[p + colstart(i, s.r)];
            SM[s.f + i - 1] = a;
            tol3 += a;
            amax = std::max(amax, std::fabs(a));
        }
    }
    // a pivot at or below this floor is rounding noise, whatever its own diagonal was (a zero
    // diagonal makes the relative test pass any cancelled value but an exact zero)
    const double floor = PIVFLR * amax;

    int nneg = 0, stop_eq = 0, stop_code = 0;
    i64 top = MSPAR[16]; // 0-based end of the free part of RWORK; the update stack lies above
    i64 pos = 0;         // running factor position
    const double* srcp[8];
    double coef[8];
    for (int J = 1; J <= t.ns && stop_code == 0; ++J) {
        const Snode s = t.at(J);
        const i64 r = s.r, c = s.c;
        const i64 fsize = tri(r), ncol = colstart(c, r);
        // -- a: room for the front below the stack --
        if (top - fsize < 0) {
            stop_code = -10, stop_eq = s.f;
            break;
        }
        double* F = RWORK + (top - fsize);
        // -- b: own columns; the update triangle is written by the first panel's update (step d), so it
        //    is not cleared here --
        std::memcpy(F, fac + pos, sizeof(double) * ncol);
        // -- c: extend-add of the children, top of the stack first: here only the parts that fall in
        //    the pivot columns; the rest is added after the pivot columns are factored (the children's
        //    update matrices stay where they are until the front's own update matrix is moved) --
        const i64 top0 = top;
        extend_add(t, J, s, F, RWORK + top0, IWORK, true);
        for (int q = t.chptr[J] - 1; q >= t.chptr[J - 1]; --q) {
            const Snode k = t.at(t.chlist[q - 1]);
            if (k.r > k.c) top += tri(k.r - k.c);
        }
        // -- d: pivot columns by panels: each column brought up to date with the panel's columns before
        //    it and pivoted, then the panel updates everything to its right --
        for (i64 k0 = 0; k0 < c && stop_code == 0; k0 += kPanel) {
            const i64 k1 = std::min<i64>(c, k0 + kPanel);
            for (i64 kc = k0; kc < k1; ++kc) {
                double* colk = F + colstart(kc, r);
                for (i64 i0 = k0; i0 < kc; i0 += 8) {
                    const int nb = static_cast<int>(std::min<i64>(8, kc - i0));
                    for (int q = 0; q < nb; ++q) {
                        const i64 i = i0 + q;
                        const double* ci = F + colstart(i, r);
                        srcp[q] = ci + (kc - i);
                        coef[q] = chol ? srcp[q][0] : ci[0] * srcp[q][0];
                    }
                    update_columns(colk, r - kc, srcp, coef, nb);
                }
                const double d = colk[0];
                const double a = SM[s.f + kc - 1];
                bool bad;
                if (chol)
                    bad = d <= 0.0 || d <= a * tol1 || d <= floor;
                else
                    bad = std::fabs(d) <= std::fabs(a) * tol1 || std::fabs(d) <= floor;
                if (bad) {
                    stop_code = -30, stop_eq = s.f + static_cast<int>(kc);
                    break;
                }
                if (d < 0.0) ++nneg;
                tol2 = std::max(tol2, a / d);
                const double piv = chol ? std::sqrt(d) : d;
                SM[s.f + kc - 1] = piv;
                colk[0] = piv;
                const double inv = 1.0 / piv;
                for (i64 l = 1; l < r - kc; ++l) colk[l] *= inv;
            }
            if (stop_code == 0) panel_update(F, r, k0, k1, k0 == 0 ? c : r, chol);
        }
        if (stop_code != 0) break;
        // -- the children's parts in the update triangle --
        if (r > c) extend_add(t, J, s, F, RWORK + top0, IWORK, false);
        // -- e: factored columns back into SM --
        if (pos + ncol > MSPAR[15]) {
            stop_code = -20, stop_eq = s.f;
            break;
        }
        std::memcpy(fac + pos, F, sizeof(double) * ncol);
        pos += ncol;
        // -- f: the update triangle (the tail of the front) onto the stack --
        if (r > c) {
            const i64 usize = tri(r - c);
            if (top - usize < top - fsize + ncol) {
                stop_code = -40, stop_eq = s.f;
                break;
            }
            std::memmove(RWORK + (top - usize), F + ncol, sizeof(double) * usize);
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
    const double* srcp[8];
    double coef[8];
    for (int k = 0; k < NRHS; ++k) {
        double* b = B + static_cast<i64>(k) * LDB;
        if (fwd) {
            i64 p = 0;
            for (int J = 1; J <= t.ns; ++J) {
                const Snode s = t.at(J);
                const i64 r = s.r, c = s.c;
                const int* rows = t.rows + s.row0;
                for (i64 i = 0; i < r; ++i) w[i] = b[rows[i] - 1];
                for (i64 i = 0; i < c; ++i) {
                    const double* col = fac + p + colstart(i, r);
                    if (kind == Sub::FS2) w[i] /= col[0];
                    const double wi = w[i];
                    for (i64 l = 1; l < c - i; ++l) w[i + l] -= wi * col[l];
                }
                if (r > c) {
                    for (i64 i0 = 0; i0 < c; i0 += 8) {
                        const int nb = static_cast<int>(std::min<i64>(8, c - i0));
                        for (int q = 0; q < nb; ++q) {
                            const i64 i = i0 + q;
                            srcp[q] = fac + p + colstart(i, r) + (c - i);
                            coef[q] = w[i];
                        }
                        update_columns(w + c, r - c, srcp, coef, nb);
                    }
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
                    double sum = 0.0;
                    for (i64 l = 1; l < r - i; ++l) sum += col[l] * w[i + l];
                    w[i] -= sum;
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
