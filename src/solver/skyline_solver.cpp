#include "solver/skyline_solver.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <emmintrin.h>
#include <immintrin.h>

#include "common/kernels.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/system.hpp"
#include "platform/units.hpp"
#include "solver/sparse_numeric.hpp"

#ifdef ZERIN_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

// The address sanitizer checks every load and store of the column reduction's inner loops, which
// made that reduction a quarter of a sanitized shell sub-model's run. The sanitizer build runs those
// loops uninstrumented instead and checks, once per column, that the whole range the reduction reads
// and writes lies in the skyline array and, in the sanitizer build, in memory the sanitizer counts as
// the caller's (check_reduced_range below): the same out-of-array access is caught, before it happens.
#ifdef ZERIN_SANITIZE
#define ZERIN_RANGE_CHECKED_LOOP __attribute__((no_sanitize("address")))
#else
#define ZERIN_RANGE_CHECKED_LOOP
#endif

namespace zerin {

namespace {

// The integer helpers of the uninstrumented loops (the group, pair and quad reductions) carry the
// loops' own attribute: GCC inlines no function whose sanitizer attributes differ from its caller's,
// and std::min, std::max and the column height, called out of line from every step of those loops,
// kept them from being unrolled: the sanitized reduction took half as long again as with them inlined,
// and a sanitized shell sub-model's run some 6 % longer. (They read the column pointers those loops read themselves.)
ZERIN_RANGE_CHECKED_LOOP inline int lesser(int a, int b) {
    return b < a ? b : a;
}
ZERIN_RANGE_CHECKED_LOOP inline int greater(int a, int b) {
    return a < b ? b : a;
}
ZERIN_RANGE_CHECKED_LOOP inline int reduced_height(const int* ms, int j) {
    return ms[j] - ms[j - 1];
}

// N entries (N >= 0) copied from FROM to TO, the two not overlapping. memcpy, not std::copy: in the
// sanitizer build std::copy's memmove is the sanitizer's own, which copies byte by byte, and the
// copies of the columns a failed pivot puts back took a hundredth of a sanitized shell sub-model's run.
inline void copy_entries(const double* from, int n, double* to) {
    if (n > 0) std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(double));
}

// Three empty lines and the heading of a solver-library message; nothing for a unit below 1.
bool sky_header(int lpu, std::string_view head) {
    if (lpu <= 0) return false;
    for (int i = 0; i < 3; ++i) unit_write(lpu, "");
    unit_write(lpu, head);
    return true;
}

// Height of column j (j >= 2) of a profile, through the 0-offset pointer view ms (ms[j] = MSKY(j)).
inline int height(const int* ms, int j) {
    return ms[j] - ms[j - 1];
}

// Checks the pointers of columns 2..m: MSKY(i) >= i and 1 <= h(i) <= i. Returns the first bad
// column, 0 when all are sound.
int bad_column(const int* ms, int m) {
    for (int i = 2; i <= m; ++i) {
        const int h = height(ms, i);
        // a column of height below 1 would put its diagonal inside the column before it
        if (ms[i] < i || h > i || h < 1) return i;
    }
    return 0;
}

void skysol_report(int lpu, int code, int neq, int neq1, int nrhs, int iflag, const int* ms, int jeq,
                   double eps, double aii, double dii) {
    if (!sky_header(lpu, " *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE SKYSOL")) return;
    switch (code) {
    case -1:
        unit_write(lpu, "     ILLEGAL PARAMETER(S) :  NEQ    NEQ1    NRHS   IFLAG");
        unit_write(lpu, "     " + ed::I(neq, 8) + ed::I(neq1, 8) + ed::I(nrhs, 8) + ed::I(iflag, 8));
        break;
    case -2:
        unit_write(lpu, "     INCORRECT ENTRIES IN MSKY :  J   MSKY(J-1)  MSKY(J)");
        unit_write(lpu, "     " + ed::I(jeq, 8) + ed::I(ms[jeq - 1], 8) + ed::I(ms[jeq], 8));
        break;
    case -3:
        unit_write(lpu, "     ZERO PIVOT ELEMENT IN EQUATION" + ed::I(jeq, 8));
        break;
    default:
        unit_write(lpu, "     EQUATION" + ed::I(jeq, 8) + "  FAILED THE STABILITY TEST");
        unit_write(lpu, "     EPS =" + ed::E(eps, 12, 4) + "   A(I,I) =" + ed::E(aii, 12, 4) +
                            "   D(I,I) =" + ed::E(dii, 12, 4));
        break;
    }
}

// Entries i .. i + N - 1 of column j (entry (r, j) at c[r], c = a + base; rows from top) reduced as
// the Crout factorisation reduces them one after the other, A(i, j) -= sum over r of A(r, i) A(r, j)
// (r from the higher of the two columns' tops to min(i - 1, neq1)), each sum in index order from
// 0.0 as RVDOTS forms it: the terms of rows above i, final before the group starts, are summed for
// the N entries side by side (N running sums in registers, none waiting on another's additions);
// the terms of the group's own rows follow, each as soon as the entry it reads is reduced. The
// same operations in the same order as one entry at a time, so the same bits.
template <int N>
ZERIN_RANGE_CHECKED_LOOP void reduce_group(double* a, const int* ms, int base, int top, int i, int neq1) {
    double* c = a + base;
    const double* x[N];
    int r0[N], r1[N];
    double s[N];
    const int E = lesser(i - 1, neq1); // the last row above the group that the sums read
    int M = top;                       // from row M on every sum of the group has begun
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k) {
        const int ii = i + k;
        r0[k] = greater(ii - reduced_height(ms, ii) + 1, top);
        r1[k] = lesser(ii - 1, neq1);
        x[k] = a + (ms[ii] - ii); // entry (r, ii) at x[k][r]
        M = greater(M, r0[k]);
        s[k] = 0.0;
    }
    const int lead = lesser(M, E + 1); // rows before it: only some of the sums have begun
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k)
        for (int r = r0[k]; r < lead; ++r) s[k] += x[k][r] * c[r];
    for (int r = M; r <= E; ++r) {
        const double cr = c[r];
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k) s[k] += x[k][r] * cr;
    }
    // the group's own rows: entry m is final once its sum is, and its value goes at once into the
    // sums of the entries below it that read row i + m (each sum still in row order)
#pragma GCC unroll 8
    for (int m = 0; m < N; ++m) {
        const int row = i + m;
        if (r1[m] >= r0[m]) c[row] -= s[m];
        const double cm = c[row];
#pragma GCC unroll 8
        for (int k = m + 1; k < N; ++k)
            if (row >= greater(r0[k], E + 1) && row <= r1[k]) s[k] += x[k][row] * cm;
    }
}

// The off-diagonal entries top + 1 .. j - 1 of column j reduced in groups of kReduceGroup. The
// entries near the column's top have the shortest sums: the smaller group that the column's
// height leaves over is taken there, so that the long sums below all run side by side in full
// groups. The grouping changes how many sums run at once, not any sum.
constexpr int kReduceGroup = 8;
using GroupReducer = void (*)(double*, const int*, int, int, int, int);
template <int K> constexpr int kGroupOf = K == 0 ? kReduceGroup : K; // the reducer of K entries, 0: full
template <int... K>
constexpr std::array<GroupReducer, sizeof...(K)> group_reducers(std::integer_sequence<int, K...>) {
    return {&reduce_group<kGroupOf<K>>...};
}
constexpr std::array<GroupReducer, kReduceGroup> kGroupReducers =
    group_reducers(std::make_integer_sequence<int, kReduceGroup>());
// Entries FROM .. TO of the column (the entries above FROM reduced already), in groups.
void reduce_rows(double* a, const int* ms, int base, int top, int from, int to, int neq1) {
    int i = from;
    if (const int odd = (to + 1 - i) % kReduceGroup; odd > 0) {
        kGroupReducers[odd](a, ms, base, top, i, neq1);
        i += odd;
    }
    for (; i <= to; i += kReduceGroup) reduce_group<kReduceGroup>(a, ms, base, top, i, neq1);
}

// Entries i .. i + N - 1 of two columns at once, the column j at c0 = a + base0 (top top0) and the
// column j + 1 at c1 = a + base1 (top top1), both below their tops there: each entry reduced as
// reduce_group reduces it, each sum in row order from 0.0 with the same terms. The two sums of one
// row i + k (columns j and j + 1) share a register, and the entry of column i + k that a term reads
// serves both: half the loads of the entries' own columns per product.
template <int N>
ZERIN_RANGE_CHECKED_LOOP void reduce_pair(double* a, const int* ms, int base0, int top0, int base1, int top1,
                                          int i, int neq1) {
    double* c0 = a + base0;
    double* c1 = a + base1;
    const double* x[N];
    int ra[N], rb[N], r1[N];
    __m128d s[N]; // (sum of column j, sum of column j + 1) of row i + k
    const int E = lesser(i - 1, neq1);
    int M = greater(top0, top1);
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k) {
        const int ii = i + k, tk = ii - reduced_height(ms, ii) + 1;
        ra[k] = greater(tk, top0);
        rb[k] = greater(tk, top1);
        r1[k] = lesser(ii - 1, neq1);
        x[k] = a + (ms[ii] - ii);
        M = greater(M, greater(ra[k], rb[k]));
    }
    const int lead = lesser(M, E + 1);
    // rows before M: a sum of one column alone where the other's has not begun, then both
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k) {
        double sa = 0.0, sb = 0.0;
        const int both = lesser(greater(ra[k], rb[k]), lead);
        for (int r = ra[k]; r < both; ++r) sa += x[k][r] * c0[r];
        for (int r = rb[k]; r < both; ++r) sb += x[k][r] * c1[r];
        __m128d v = _mm_set_pd(sb, sa);
        for (int r = both; r < lead; ++r)
            v = _mm_add_pd(v, _mm_mul_pd(_mm_set1_pd(x[k][r]), _mm_set_pd(c1[r], c0[r])));
        s[k] = v;
    }
    for (int r = M; r <= E; ++r) {
        const __m128d cr = _mm_set_pd(c1[r], c0[r]);
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k) s[k] = _mm_add_pd(s[k], _mm_mul_pd(_mm_set1_pd(x[k][r]), cr));
    }
    double sa[N], sb[N];
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k) {
        _mm_storel_pd(&sa[k], s[k]);
        _mm_storeh_pd(&sb[k], s[k]);
    }
    // the group's own rows, as reduce_group takes them, for each column
#pragma GCC unroll 8
    for (int m = 0; m < N; ++m) {
        const int row = i + m;
        if (r1[m] >= ra[m]) c0[row] -= sa[m];
        if (r1[m] >= rb[m]) c1[row] -= sb[m];
        const double cm0 = c0[row], cm1 = c1[row];
#pragma GCC unroll 8
        for (int k = m + 1; k < N; ++k) {
            if (row <= r1[k] && row >= greater(ra[k], E + 1)) sa[k] += x[k][row] * cm0;
            if (row <= r1[k] && row >= greater(rb[k], E + 1)) sb[k] += x[k][row] * cm1;
        }
    }
}

using PairReducer = void (*)(double*, const int*, int, int, int, int, int, int);
template <int... K>
constexpr std::array<PairReducer, sizeof...(K)> pair_reducers(std::integer_sequence<int, K...>) {
    return {&reduce_pair<kGroupOf<K>>...};
}
constexpr std::array<PairReducer, kReduceGroup> kPairReducers =
    pair_reducers(std::make_integer_sequence<int, kReduceGroup>());

// Entries FROM .. TO of the columns j (base0, top0) and j + 1 (base1, top1), in groups of both.
void reduce_pair_rows(double* a, const int* ms, int base0, int top0, int base1, int top1, int from, int to,
                      int neq1) {
    int i = from;
    if (const int odd = (to + 1 - i) % kReduceGroup; odd > 0) {
        kPairReducers[odd](a, ms, base0, top0, base1, top1, i, neq1);
        i += odd;
    }
    for (; i <= to; i += kReduceGroup) reduce_pair<kReduceGroup>(a, ms, base0, top0, base1, top1, i, neq1);
}

// Four neighbouring columns are reduced in one pass where the processor has 256-bit registers: the
// four sums of one row side by side in one register. The functions that use them are compiled for
// those registers alone (separate multiplications and additions, each rounded as before; no fused
// ones); the program picks them at run time and takes the pairs of columns elsewhere.
constexpr int kQuad = 4;

// The four columns j .. j + 3 being reduced together: column j + q at c[q] = a + base[q], its first
// row top[q]; and a copy of their final entries side by side, the four entries of row r at
// packed + kQuad * (r - first) for the rows first .. j + 2, a column's lane 0.0 above its top. finite: every
// entry of the factor read as a multiplier is finite, so that a term of such an entry and a lane's 0.0 adds
// nothing to a sum that has not begun (+0.0 plus a zero of either sign is +0.0).
struct QuadColumns {
    double* c[kQuad];
    int top[kQuad];
    double* packed;
    int first;
    bool finite;
    // always inlined: GCC inlines no other function into one whose sanitizer attributes differ (the
    // unchecked reduction), and called out of line for every row it was a fiftieth of a sanitized
    // shell sub-model's run
    [[gnu::always_inline]] double* row(int r) const {
        return packed + static_cast<std::ptrdiff_t>(kQuad) * (r - first);
    }
};

// Entries i .. i + N - 1 (i below the tops of all four) of the four columns: each entry reduced as
// reduce_group reduces it, each sum in row order from 0.0 with the same terms. The four sums of one
// row i + k share a register, and the entry of column i + k that a term reads serves all four: a
// quarter of the loads of the entries' own columns per product. The rows it reduces are copied to the
// packed rows after, for the groups below.
template <int N>
ZERIN_RANGE_CHECKED_LOOP ZERIN_WIDE_REGISTERS void reduce_quad(double* a, const int* ms, const QuadColumns& Q,
                                                               int i, int neq1) {
    const double* x[N];
    // the first row of column i + k, the last row of its sums, and the rows from which the first
    // one and all four of its sums run
    int tk[N], r1[N], one[N], all[N];
    const int E = lesser(i - 1, neq1);
    const int tmin = lesser(lesser(Q.top[0], Q.top[1]), lesser(Q.top[2], Q.top[3]));
    const int tmax = greater(greater(Q.top[0], Q.top[1]), greater(Q.top[2], Q.top[3]));
    int M = tmax;
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k) {
        const int ii = i + k;
        tk[k] = ii - reduced_height(ms, ii) + 1;
        one[k] = greater(tk[k], tmin);
        all[k] = greater(tk[k], tmax);
        M = greater(M, all[k]);
        r1[k] = lesser(ii - 1, neq1);
        x[k] = a + (ms[ii] - ii);
    }
    const int lead = lesser(M, E + 1);
    // rows before M: a term added only to the sums that have begun (with finite multipliers, the
    // lane of a column above its top adds a zero), then to all four
    __m256d s[N];
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k) {
        __m256d v = _mm256_setzero_pd();
        int r = one[k];
        if (!Q.finite && r < lesser(all[k], lead)) {
            alignas(32) double sv[kQuad];
            const int both = lesser(all[k], lead);
            for (int q = 0; q < kQuad; ++q) {
                double t = 0.0;
                for (int rr = greater(tk[k], Q.top[q]); rr < both; ++rr) t += x[k][rr] * Q.c[q][rr];
                sv[q] = t;
            }
            v = _mm256_load_pd(sv);
            r = both;
        }
        for (; r < lead; ++r)
            v = _mm256_add_pd(v, _mm256_mul_pd(_mm256_broadcast_sd(x[k] + r), _mm256_loadu_pd(Q.row(r))));
        s[k] = v;
    }
    const double* cr = Q.row(M);
    for (int r = M; r <= E; ++r, cr += kQuad) {
        const __m256d c = _mm256_loadu_pd(cr);
#pragma GCC unroll 8
        for (int k = 0; k < N; ++k)
            s[k] = _mm256_add_pd(s[k], _mm256_mul_pd(_mm256_broadcast_sd(x[k] + r), c));
    }
    // the group's own rows, as reduce_group takes them: entry m final once its sums are, and its four
    // values at once into the sums of the entries below it that read row i + m (below the tops of
    // all four columns, whether a sum takes the row depends on the row alone)
    double* const c0 = Q.c[0];
    double* const c1 = Q.c[1];
    double* const c2 = Q.c[2];
    double* const c3 = Q.c[3];
#pragma GCC unroll 8
    for (int m = 0; m < N; ++m) {
        const int row = i + m;
        __m256d cm = _mm256_set_pd(c3[row], c2[row], c1[row], c0[row]);
        if (r1[m] >= all[m]) {
            cm = _mm256_sub_pd(cm, s[m]);
        } else if (r1[m] >= one[m]) { // the sums of the columns whose tops lie below the last row are empty
            alignas(32) double cv[kQuad], sv[kQuad];
            _mm256_store_pd(cv, cm);
            _mm256_store_pd(sv, s[m]);
            for (int q = 0; q < kQuad; ++q)
                if (r1[m] >= greater(tk[m], Q.top[q])) cv[q] -= sv[q];
            cm = _mm256_load_pd(cv);
        }
        double* const packed = Q.row(row);
        _mm256_storeu_pd(packed, cm);
        c0[row] = packed[0];
        c1[row] = packed[1];
        c2[row] = packed[2];
        c3[row] = packed[3];
#pragma GCC unroll 8
        for (int k = m + 1; k < N; ++k)
            if (row <= r1[k] && row >= tk[k])
                s[k] = _mm256_add_pd(s[k], _mm256_mul_pd(_mm256_broadcast_sd(x[k] + row), cm));
    }
}

using QuadReducer = void (*)(double*, const int*, const QuadColumns&, int, int);
template <int... K>
constexpr std::array<QuadReducer, sizeof...(K)> quad_reducers(std::integer_sequence<int, K...>) {
    return {&reduce_quad<kGroupOf<K>>...};
}
constexpr std::array<QuadReducer, kReduceGroup> kQuadReducers =
    quad_reducers(std::make_integer_sequence<int, kReduceGroup>());

// Entries FROM .. TO of the four columns (their entries above FROM final and in the packed rows), in
// groups of all four.
void reduce_quad_rows(double* a, const int* ms, const QuadColumns& Q, int from, int to, int neq1) {
    int i = from;
    if (const int odd = (to + 1 - i) % kReduceGroup; odd > 0) {
        kQuadReducers[odd](a, ms, Q, i, neq1);
        i += odd;
    }
    for (; i <= to; i += kReduceGroup) reduce_quad<kReduceGroup>(a, ms, Q, i, neq1);
}

#ifdef ZERIN_CHECKED
[[noreturn, gnu::noinline, gnu::cold]] void range_fault(int j, long long first, long long last,
                                                        const char* where, long long words) {
    internal_fault("skyline column " + std::to_string(j) + " reaches entries " + std::to_string(first) +
                       ".." + std::to_string(last) + " " + where + " of " + std::to_string(words) + " words",
                   __FILE__, __LINE__);
}

// Column j (top its first row, the pointers of columns 2..j sound: every column at least its
// diagonal high) is reduced and divided by reading and writing entries MSKY(top) .. MSKY(j) of the
// array and nothing else: the entries of column j, those of the columns top + 1 .. j - 1 at or below
// row top, and the diagonals of the rows it spans. All must lie in the array's MSKY(NEQ) words; in
// the sanitizer build they must also be memory the caller owns (not so in an array shorter than
// MSKY(NEQ)). SEEN: the words found to be the caller's for the columns before, [lo, hi]; only the
// words of the range outside them are looked at again, and SEEN becomes the range's words with them
// where the two meet. (A column's range overlaps the one before it nearly whole: looking at every
// column's whole range read the band's shadow memory once per column, a thirtieth of a sanitized
// shell sub-model's run. The factorisation frees none of the caller's memory, so a word once found
// the caller's stays so, and the first column whose range reaches a word that is not faults, as
// before.)
struct SeenWords {
    long long lo = 1, hi = 0; // none
};
void check_reduced_range(const double* a, const int* ms, int top, int j, int neq, SeenWords& seen) {
    const long long first = ms[top], last = ms[j], words = ms[neq];
    if (first < 1 || last > words) range_fault(j, first, last, "outside the array", words);
#ifdef ZERIN_SANITIZE
    const auto poisoned = [&](long long lo, long long hi) {
        const std::size_t bytes = static_cast<std::size_t>(hi - lo + 1) * sizeof(double);
        return lo <= hi && __asan_region_is_poisoned(const_cast<double*>(a + lo), bytes) != nullptr;
    };
    const bool meet = seen.lo <= seen.hi && first <= seen.hi + 1 && last + 1 >= seen.lo;
    const bool bad =
        meet ? poisoned(first, std::min(last, seen.lo - 1)) || poisoned(std::max(first, seen.hi + 1), last)
             : poisoned(first, last);
    if (bad) range_fault(j, first, last, "past the memory the caller passed for the array", words);
    seen = meet ? SeenWords{std::min(first, seen.lo), std::max(last, seen.hi)} : SeenWords{first, last};
#else
    (void)a;
    (void)seen;
#endif
}
#endif

// The pivot of column j: its diagonal AJJ less S (the sum of its entries' products), tested when it is
// a pivot; SIZE: |AJJ| and the magnitudes subtracted from it. Its code (-3, -4), 0 otherwise.
int reduce_pivot(double* a, const int* ms, int j, double ajj, double s, double size, int neq1, double eps,
                 double& aii, double& dii) {
    const double d = ajj - s;
    a[ms[j]] = d;
    if (j <= neq1) {
        if (d == 0.0) return -3;
        // besides the ratio test, a pivot at rounding level of its own column's size is noise left
        // by cancellation (also on a zero diagonal, where the ratio test passes all but zero)
        if (std::fabs(ajj) * eps > std::fabs(d) || std::fabs(d) <= PIVFLR * size) {
            aii = std::fabs(ajj);
            dii = std::fabs(d);
            return -4;
        }
    }
    return 0;
}

// Column j (top its first row, base its offset: entry (i, j) at a[base + i]), its off-diagonal
// entries reduced: divided by the pivots and its diagonal reduced; a pivot that fails its tests gives
// its code (-3, -4), 0 otherwise.
int finish_column(double* a, const int* ms, int j, int top, int base, int neq1, double eps, double& aii,
                  double& dii, bool& finite) {
    const double ajj = a[ms[j]];
    double s = 0.0, size = std::fabs(ajj); // size: |A(j,j)| and the magnitudes subtracted from it
    const int r1 = std::min(j - 1, neq1);
    for (int r = top; r <= r1; ++r) {
        const double t = a[base + r];
        const double u = t / a[ms[r]];
        a[base + r] = u;
        s += t * u;
        size += std::fabs(t * u);
    }
    // a quotient that is not finite makes its term with its own entry, and so size, not finite
    finite = finite && std::isfinite(size);
    return reduce_pivot(a, ms, j, ajj, s, size, neq1, eps, aii, dii);
}

// Column j + p of the four (its entries above its diagonal final) finished as finish_column finishes
// it; in the same pass, from its quotients, the sums of its row j + p of the columns after it in the
// four (each in row order from 0.0 with the terms reduce_group takes), and those entries reduced
// once the pivot has passed its tests (and copied to the packed rows). A column's lane adds terms
// from its top on.
ZERIN_WIDE_REGISTERS int finish_quad_column(double* a, const int* ms, const QuadColumns& Q, int j, int p,
                                            int neq1, double eps, double& aii, double& dii, bool& finite) {
    const int jq = j + p, top = Q.top[p];
    double* const col = Q.c[p];
    const double ajj = a[ms[jq]];
    double s = 0.0, size = std::fabs(ajj);
    const int r1 = std::min(jq - 1, neq1);
    int all = top; // from this row every later column's lane takes the terms
    for (int q = p + 1; q < kQuad; ++q) all = std::max(all, Q.top[q]);
    const __m256d from = _mm256_set_pd(Q.top[3], Q.top[2], Q.top[1], Q.top[0]);
    __m256d tr = _mm256_setzero_pd();
    int r = top;
    for (const int both = std::min(all, r1 + 1); r < both; ++r) {
        const double t = col[r];
        const double u = t / a[ms[r]];
        col[r] = u;
        s += t * u;
        size += std::fabs(t * u);
        const __m256d v = _mm256_add_pd(tr, _mm256_mul_pd(_mm256_set1_pd(u), _mm256_loadu_pd(Q.row(r))));
        tr = _mm256_blendv_pd(tr, v, _mm256_cmp_pd(_mm256_set1_pd(r), from, _CMP_GE_OQ));
    }
    for (; r <= r1; ++r) {
        const double t = col[r];
        const double u = t / a[ms[r]];
        col[r] = u;
        s += t * u;
        size += std::fabs(t * u);
        tr = _mm256_add_pd(tr, _mm256_mul_pd(_mm256_set1_pd(u), _mm256_loadu_pd(Q.row(r))));
    }
    finite = finite && std::isfinite(size);
    if (const int code = reduce_pivot(a, ms, jq, ajj, s, size, neq1, eps, aii, dii); code != 0) return code;
    alignas(32) double sums[kQuad];
    _mm256_store_pd(sums, tr);
    double* const packed = Q.row(jq);
    for (int q = p + 1; q < kQuad; ++q) {
        if (r1 >= std::max(top, Q.top[q])) Q.c[q][jq] -= sums[q];
        packed[q] = Q.c[q][jq];
    }
    return 0;
}

// Two (four) neighbouring columns are reduced together over the rows they share when they share at
// least this many.
constexpr int kPairRows = 16;

// The scratch of sky_factor, as large as the largest profile has needed: kept from one factorisation
// to the next rather than allocated and zeroed for each (in the sanitizer build fresh pages every
// time, a fiftieth of a shell sub-model's run). Every word of it is written before it is read.
struct FactorScratch {
    std::vector<double> kept;   // the entries of column j + 1 reduced before column j is finished
    std::vector<double> packed; // the rows of four columns reduced together, side by side
};
RunBlock<FactorScratch> SKYSCR;

// LDL' factorisation of the leading NEQ1 equations (Crout, active-column form); the trailing block
// becomes the condensed matrix. Returns 0 or the code, with the equation in jeq. Columns JFROM .. NEQ
// (JFROM >= 2) of a profile whose columns before JFROM are final already: each column reads only the
// columns before it, so the columns may be taken in two runs. Column j + 1's entries above row j do
// not read column j: where both columns share enough rows, those rows of both are reduced together
// before column j is divided, and the column j + 1 is finished after it, as one column after the
// other would have it. (When column j fails, column j + 1 is put back as it was.) Where the processor
// has the wide registers, four columns j .. j + 3 are taken so, each finished in turn; the entries
// of the later ones in its row are reduced as it is finished. (When one fails, those after it are put
// back as they were.)
int sky_factor(double* a, const int* ms, double eps, int neq, int neq1, int& jeq, double& aii, double& dii,
               int jfrom = 2) {
    jeq = 1;
    if (jfrom <= 2 && a[1] == 0.0) return -3;
    std::vector<double>& kept = SKYSCR->kept;
    std::vector<double>& packed = SKYSCR->packed;
#ifdef ZERIN_CHECKED
    SeenWords seen; // the words of the array found sound for the columns so far
#endif
    // whether every off-diagonal entry of the factor so far is finite (those of columns before
    // JFROM looked at once)
    bool finite = true;
    for (int j = 2; j < jfrom && finite; ++j)
        for (int w = ms[j - 1] + 1; w < ms[j]; ++w) finite = finite && std::isfinite(a[w]);
    for (int j = std::max(jfrom, 2); j <= neq; ++j) {
        jeq = j;
        const int h = height(ms, j);
        if (h < 1) return -2; // diagonal would fall inside the previous column
        if (h == 1) {
            if (a[ms[j]] == 0.0) return -3;
            continue;
        }
        const int top = j - h + 1;
        if (top < 1) return -2;
        const int base = ms[j] - j; // entry (i, j) at base + i
        if (j + kQuad - 1 <= neq && wide_registers()) {
            int tq[kQuad], bq[kQuad], lo = top + 1; // lo: the first row all four columns reduce
            bool sound = true;
            for (int q = 0; q < kQuad; ++q) {
                const int jq = j + q, hq = height(ms, jq);
                tq[q] = jq - hq + 1;
                bq[q] = ms[jq] - jq;
                sound = sound && hq >= 2 && tq[q] >= 1;
                lo = std::max(lo, tq[q] + 1);
            }
            if (sound && j - lo >= kPairRows) {
#ifdef ZERIN_CHECKED
                for (int q = 0; q < kQuad; ++q) check_reduced_range(a, ms, tq[q], j + q, neq, seen);
#endif
                std::size_t n = 0;
                for (int q = 1; q < kQuad; ++q) n += static_cast<std::size_t>(j + q - tq[q]);
                if (kept.size() < n) kept.resize(n);
                for (int q = 1, at = 0; q < kQuad; at += j + q - tq[q], ++q)
                    copy_entries(a + bq[q] + tq[q], j + q - tq[q], kept.data() + at);
                // -- the rows above the shared ones, each column alone; then the shared rows --
                for (int q = 0; q < kQuad; ++q)
                    if (lo - 1 > tq[q]) reduce_rows(a, ms, bq[q], tq[q], tq[q] + 1, lo - 1, neq1);
                QuadColumns Q{};
                Q.first = std::min(std::min(tq[0], tq[1]), std::min(tq[2], tq[3]));
                // the packed rows first .. j + 2: those above lo cleared (a lane above its column's top
                // stays 0.0) and filled below the tops, those of the last three cleared (a lane the
                // finishing of a column does not write is read, unused); reduce_quad_rows writes every
                // lane of the rows lo .. j - 1 before it or finish_quad_column reads them, so those keep
                // whatever the vector held (clearing them was 4 % of a shell sub-model's factorisation)
                const std::size_t words = static_cast<std::size_t>(kQuad) * (j + kQuad - 1 - Q.first);
                if (packed.size() < words) packed.resize(words);
                Q.packed = packed.data();
                std::fill(Q.row(Q.first), Q.row(lo), 0.0);
                std::fill(Q.row(j), Q.row(j + kQuad - 1), 0.0);
                Q.finite = finite;
                for (int q = 0; q < kQuad; ++q) {
                    Q.c[q] = a + bq[q];
                    Q.top[q] = tq[q];
                    for (int r = tq[q]; r < lo; ++r) Q.row(r)[q] = Q.c[q][r];
                }
                reduce_quad_rows(a, ms, Q, lo, j - 1, neq1);
                // -- each column's pivots, and with them the entries of the later columns in its row,
                // which read it --
                for (int q = 0; q < kQuad; ++q) {
                    const int jq = j + q;
                    jeq = jq;
                    if (const int code = finish_quad_column(a, ms, Q, j, q, neq1, eps, aii, dii, finite);
                        code != 0) {
                        // the columns after the failed one put back as they were
                        const double* from = kept.data();
                        for (int p = 1; p < kQuad; ++p) {
                            const int n = j + p - tq[p];
                            if (p > q) copy_entries(from, n, a + bq[p] + tq[p]);
                            from += n;
                        }
                        return code;
                    }
                }
                j += kQuad - 1;
                continue;
            }
        }
        const int j1 = j + 1, h1 = j1 <= neq ? height(ms, j1) : 0, top1 = j1 - h1 + 1;
        const int lo = std::max(top, top1) + 1; // the first row both columns reduce
        if (h1 >= 2 && top1 >= 1 && j - lo >= kPairRows) {
            const int base1 = ms[j1] - j1;
#ifdef ZERIN_CHECKED
            check_reduced_range(a, ms, top, j, neq, seen);
            check_reduced_range(a, ms, top1, j1, neq, seen);
#endif
            const std::size_t n = static_cast<std::size_t>(j - top1);
            if (kept.size() < n) kept.resize(n);
            copy_entries(a + base1 + top1, j - top1, kept.data());
            // -- the rows above the shared ones, each column alone; then the shared rows --
            if (lo - 1 > top) reduce_rows(a, ms, base, top, top + 1, lo - 1, neq1);
            if (lo - 1 > top1) reduce_rows(a, ms, base1, top1, top1 + 1, lo - 1, neq1);
            reduce_pair_rows(a, ms, base, top, base1, top1, lo, j - 1, neq1);
            if (const int code = finish_column(a, ms, j, top, base, neq1, eps, aii, dii, finite); code != 0) {
                copy_entries(kept.data(), j - top1, a + base1 + top1);
                return code;
            }
            // -- column j + 1's entry in row j, which reads column j, and its pivots --
            jeq = j = j1;
            if (top1 < j1 - 1) reduce_rows(a, ms, base1, top1, j1 - 1, j1 - 1, neq1);
            if (const int code = finish_column(a, ms, j1, top1, base1, neq1, eps, aii, dii, finite);
                code != 0)
                return code;
            continue;
        }
#ifdef ZERIN_CHECKED
        check_reduced_range(a, ms, top, j, neq, seen);
#endif
        // -- reduce the off-diagonal entries of column j --
        reduce_rows(a, ms, base, top, top + 1, j - 1, neq1);
        // -- divide by the pivots and reduce the diagonal --
        if (const int code = finish_column(a, ms, j, top, base, neq1, eps, aii, dii, finite); code != 0)
            return code;
    }
    return 0;
}

void sky_forward(const double* a, double* b, const int* ms, int neq, int neq1) {
    for (int i = 2; i <= neq; ++i) {
        const int top = i - height(ms, i) + 1;
        const int r1 = std::min(i - 1, neq1);
        if (r1 >= top) b[i] -= RVDOTS(&a[ms[i] - i + top], &b[top], 1, 1, r1 - top + 1);
    }
    for (int i = 1; i <= neq1; ++i) b[i] /= a[ms[i]];
}

void sky_backward(const double* a, double* b, const int* ms, int neq, int neq1) {
    for (int i = neq; i >= 2; --i) {
        const int top = i - height(ms, i) + 1;
        const int r1 = std::min(i - 1, neq1);
        if (r1 >= top) RVUPDS(&b[top], &a[ms[i] - i + top], 1, 1, -b[i], r1 - top + 1);
    }
}

// W := A*B for one vector of a profile (0-offset views a, b, w, ms).
void profile_product(const double* a, const double* b, double* w, const int* ms, int m) {
    w[1] = a[1] * b[1];
    for (int i = 2; i <= m; ++i) {
        const int top = i - height(ms, i) + 1;
        const double* col = &a[ms[i] - i + top];
        w[i] = RVDOTS(col, &b[top], 1, 1, i - top + 1);
        RVUPDS(&w[top], col, 1, 1, b[i], i - top);
    }
}

void presky_report(int lpu, std::string_view name, int code, int m, int n, int iflag, const int* ms,
                   int ibad) {
    if (!sky_header(lpu, std::string(" *** ERROR RETURN FROM  Q U R  LIBRARY ROUTINE ") + std::string(name)))
        return;
    if (code == -1)
        unit_write(lpu, "     ILLEGAL PARAMETER(S) :  M, N, IFLAG =" + ed::I(m, 8) + ed::I(n, 8) +
                            ed::I(iflag, 8));
    else
        unit_write(lpu, "     MSKY IN ERROR :  I, MSKY(I-1), MSKY(I) =" + ed::I(ibad, 8) +
                            ed::I(ms[ibad - 1], 8) + ed::I(ms[ibad], 8));
}

} // namespace

void SKYSOL(double* A, double* B, const int* MSKY, double EPS, int NEQ, int NEQ1, int NRHS, int LPU,
            int IFLAG, int& NNEG, int& IERR) {
    IERR = 0;
    double* a = A - 1;
    const int* ms = MSKY - 1;
    if (NEQ < 1 || NEQ1 < 1 || NEQ1 > NEQ || IFLAG < 1 || IFLAG > 6) {
        IERR = -1;
        skysol_report(LPU, -1, NEQ, NEQ1, NRHS, IFLAG, ms, 0, EPS, 0, 0);
        return;
    }
    if (IFLAG <= 3) {
        int jeq = 0;
        double aii = 0.0, dii = 0.0;
        const int code = sky_factor(a, ms, EPS, NEQ, NEQ1, jeq, aii, dii);
        if (code != 0) {
            IERR = code;
            NNEG = jeq;
            skysol_report(LPU, code, NEQ, NEQ1, NRHS, IFLAG, ms, jeq, EPS, aii, dii);
            return;
        }
    }
    if (IFLAG >= 2 && NRHS < 1) {
        IERR = -1;
        skysol_report(LPU, -1, NEQ, NEQ1, NRHS, IFLAG, ms, 0, EPS, 0, 0);
        return;
    }
    const bool forward = IFLAG >= 2 && IFLAG <= 5;
    const bool backward = IFLAG == 3 || IFLAG == 4 || IFLAG == 6;
    for (int k = 0; k < NRHS && (forward || backward); ++k) {
        double* b = B + static_cast<std::ptrdiff_t>(k) * NEQ - 1;
        if (forward) sky_forward(a, b, ms, NEQ, NEQ1);
        if (backward) sky_backward(a, b, ms, NEQ, NEQ1);
    }
    if (IFLAG <= 3) {
        int nneg = 0;
        for (int i = 1; i <= NEQ; ++i)
            if (a[ms[i]] < 0.0) ++nneg;
        NNEG = nneg;
    }
}

int SKYCND(double* A, const int* MSKY, int NEQ, int NEQ1) {
    if (NEQ1 < 1 || NEQ1 >= NEQ) return NEQ1 == NEQ ? 0 : -1;
    int jeq = 0;
    double aii = 0.0, dii = 0.0;
    // the trailing columns take no pivot test: none of their diagonals is a pivot
    return sky_factor(A - 1, MSKY - 1, 0.0, NEQ, NEQ1, jeq, aii, dii, NEQ1 + 1);
}

void PRESKY(const double* A, const double* B, double* C, double* W, const int* MSKY, int M, int N, int KSA,
            int IFLAG, int LPU, int& IERR) {
    IERR = 0;
    const int* ms = MSKY - 1;
    if (M < 1 || N < 1) {
        IERR = -1;
        presky_report(LPU, "PRESKY", -1, M, N, IFLAG, ms, 0);
        return;
    }
    const bool profile = KSA >= 1 && M > 1;
    if (profile) {
        if (const int ibad = bad_column(ms, M)) {
            IERR = -2;
            presky_report(LPU, "PRESKY", -2, M, N, IFLAG, ms, ibad);
            return;
        }
    }
    const double* a = A - 1;
    double* w = W - 1;
    for (int k = 0; k < N; ++k) {
        const std::ptrdiff_t off = static_cast<std::ptrdiff_t>(k) * M;
        const double* b = B + off - 1;
        if (profile)
            profile_product(a, b, w, ms, M);
        else
            for (int i = 1; i <= M; ++i) w[i] = a[i] * b[i];
        if (k == 0 && !(IFLAG == 1 || IFLAG == -1 || IFLAG == 2 || IFLAG == -2 || (IFLAG == 88 && N == 1))) {
            IERR = -1;
            presky_report(LPU, "PRESKY", -1, M, N, IFLAG, ms, 0);
            return;
        }
        if (IFLAG == 88) return;
        double* c = C + off;
        switch (IFLAG) {
        case 1:
            if (c != W) RVCOPY(W, c, M, 1, 1);
            break;
        case -1:
            RVCOPY(W, c, M, 1, -1);
            break;
        case 2:
            RVLINC(c, W, c, M, 1, 1.0);
            break;
        default:
            RVLINC(c, W, c, M, 1, -1.0);
            break;
        }
    }
}

void FACSKY(double* A, const int* MSKY, double EPS, int NEQ, int LPU, int& IEQ, int& IERR) {
    IERR = 0;
    IEQ = 0;
    double* a = A - 1;
    const int* ms = MSKY - 1;
    int code = 0, j = 1;
    if (NEQ < 1) {
        code = -1;
    } else if (a[1] <= 0.0) {
        code = -2;
    } else {
        a[1] = std::sqrt(a[1]);
        for (j = 2; j <= NEQ; ++j) {
            const double d = a[ms[j]];
            if (d <= 0.0) {
                code = -2;
                break;
            }
            const int h = height(ms, j);
            if (h < 1) { // diagonal would fall inside the previous column
                code = -4;
                break;
            }
            if (h == 1) {
                a[ms[j]] = std::sqrt(d);
                continue;
            }
            const int top = j - h + 1;
            if (top < 1) {
                code = -4;
                break;
            }
            const int base = ms[j] - j;
            for (int i = top; i < j; ++i) {
                const int topi = i == 1 ? 1 : i - height(ms, i) + 1;
                const int r0 = std::max(topi, top);
                double s = a[base + i];
                if (i > r0) s -= RVDOTS(&a[ms[i] - i + r0], &a[base + r0], 1, 1, i - r0);
                a[base + i] = s / a[ms[i]];
            }
            const double s = d - RVDOTS(&a[base + top], &a[base + top], 1, 1, j - top);
            if (s > EPS * d) {
                a[ms[j]] = std::sqrt(s);
            } else {
                code = s > 0.0 ? -3 : -2;
                break;
            }
        }
    }
    if (code == 0) return;
    IERR = code;
    if (code != -1) IEQ = j;
    if (!sky_header(LPU, " *** ERROR RETURN from  Q U R  LIBRARY routine FACSKY")) return;
    switch (code) {
    case -1:
        unit_write(LPU, "     Illegal matrix dimension:   N =" + ed::I(NEQ, 8));
        break;
    case -2:
        unit_write(LPU, "     Matrix is not pos.def.  (eqn." + ed::I(j, 8) + " )");
        break;
    case -3:
        unit_write(LPU, "     Singular or near-singular matrix  (eqn." + ed::I(j, 8) + " )");
        break;
    default:
        unit_write(LPU, "     Incorrect entries in MSKY :  J   MSKY(J-1)  MSKY(J)");
        unit_write(LPU, "     " + ed::I(j, 8) + ed::I(ms[j - 1], 8) + ed::I(ms[j], 8));
        break;
    }
}

void SKYBAK(const double* U, double* B, const int* MSKY, int NEQ, int NRHS) {
    const double* u = U - 1;
    const int* ms = MSKY - 1;
    for (int k = 0; k < NRHS; ++k) {
        double* x = B + static_cast<std::ptrdiff_t>(k) * NEQ - 1;
        for (int j = NEQ; j >= 2; --j) {
            x[j] /= u[ms[j]];
            const int top = j - height(ms, j) + 1;
            RVUPDS(&x[top], &u[ms[j] - j + top], 1, 1, -x[j], j - top);
        }
        if (NEQ >= 1) x[1] /= u[1];
    }
}

void SKYFWD(const double* U, double* B, const int* MSKY, int NEQ, int NRHS) {
    const double* u = U - 1;
    const int* ms = MSKY - 1;
    for (int k = 0; k < NRHS && NEQ >= 1; ++k) {
        double* y = B + static_cast<std::ptrdiff_t>(k) * NEQ - 1;
        y[1] /= u[1];
        for (int i = 2; i <= NEQ; ++i) {
            const int top = i - height(ms, i) + 1;
            y[i] = (y[i] - RVDOTS(&u[ms[i] - i + top], &y[top], 1, 1, i - top)) / u[ms[i]];
        }
    }
}

void TSKYMB(const double* U, const double* B, double* C, double* W, const int* MSKY, int M, int N, int KSA,
            int IFLAG, int LPU, int& IERR) {
    IERR = 0;
    const int* ms = MSKY - 1;
    if (M < 1 || N < 1 || !(IFLAG == 1 || IFLAG == 2 || IFLAG == 11 || IFLAG == 22)) {
        IERR = -1;
        presky_report(LPU, "TSKYMB", -1, M, N, IFLAG, ms, 0);
        return;
    }
    const bool profile = KSA >= 1 && M > 1;
    if (profile) {
        if (const int ibad = bad_column(ms, M)) {
            IERR = -2;
            presky_report(LPU, "TSKYMB", -2, M, N, IFLAG, ms, ibad);
            return;
        }
    }
    const bool transposed = IFLAG == 2 || IFLAG == 22;
    const double* u = U - 1;
    double* w = W - 1;
    for (int k = 0; k < N; ++k) {
        const std::ptrdiff_t off = static_cast<std::ptrdiff_t>(k) * M;
        const double* b = B + off - 1;
        if (!profile) {
            for (int i = 1; i <= M; ++i) w[i] = u[i] * b[i];
        } else {
            w[1] = u[1] * b[1];
            for (int i = 2; i <= M; ++i) {
                const int top = i - height(ms, i) + 1;
                const double* col = &u[ms[i] - i + top];
                if (transposed) {
                    w[i] = RVDOTS(col, &b[top], 1, 1, i - top + 1);
                } else {
                    w[i] = u[ms[i]] * b[i];
                    RVUPDS(&w[top], col, 1, 1, b[i], i - top);
                }
            }
        }
        if ((IFLAG == 11 || IFLAG == 22) && N == 1) return;
        if (C + off != W) RVCOPY(W, C + off, M, 1, 1);
    }
}

void SPSMM(double* A, const double* B, double* X, double* Y, double* W, const int* MSKY, int NEQ, int KSA,
           int KSB, int IFLAG, int LPU, int& IERR) {
    IERR = 0;
    const bool ldl = IFLAG >= 1 && IFLAG <= 4 && KSA == 2 && KSB <= 0;
    const bool chol = (IFLAG == 5 || IFLAG == 6) && KSA == 3 && KSB >= 0;
    // an unknown operation must not pass for an applied one: it is refused like a bad storage kind
    if (!ldl && !chol) {
        IERR = -1;
        if (sky_header(LPU, " *** ERROR return from  Q U R library routine  SPSMM"))
            unit_write(LPU, "     Illegal parameter(s) - IFLAG, KSA, KSB = " + ed::I(IFLAG, 8) +
                                ed::I(KSA, 8) + ed::I(KSB, 8));
        return;
    }
    const int kb = (KSB == 2 || KSB == -2) ? 0 : 1; // mass data: diagonal vector or profile
    int nneg = 0;
    auto failed = [&] {
        if (IERR == 0) return false;
        sky_header(LPU, " *** ERROR return from  Q U R library routine  SPSMM");
        return true;
    };
    switch (IFLAG) {
    case 1:
        TSKYMB(B, X, X, W, MSKY, NEQ, 1, kb, 2, LPU, IERR);
        if (failed()) return;
        SKYSOL(A, X, MSKY, 0.0, NEQ, NEQ, 1, LPU, 4, nneg, IERR);
        break;
    case 2:
        TSKYMB(B, X, Y, W, MSKY, NEQ, 1, kb, 2, LPU, IERR);
        if (failed()) return;
        SKYSOL(A, Y, MSKY, 0.0, NEQ, NEQ, 1, LPU, 4, nneg, IERR);
        break;
    case 3:
    case 4: {
        double* out = IFLAG == 3 ? X : Y;
        TSKYMB(B, X, W, W, MSKY, NEQ, 1, kb, 22, LPU, IERR);
        if (failed()) return;
        SKYSOL(A, W, MSKY, 0.0, NEQ, NEQ, 1, LPU, 4, nneg, IERR);
        if (failed()) return;
        TSKYMB(B, W, out, out, MSKY, NEQ, 1, kb, 1, LPU, IERR); // out serves as the work vector
        break;
    }
    case 5:
        SKYBAK(A, X, MSKY, NEQ, 1);
        PRESKY(B, X, X, W, MSKY, NEQ, 1, kb, 1, LPU, IERR);
        if (failed()) return;
        SKYFWD(A, X, MSKY, NEQ, 1);
        break;
    default:
        RVCOPY(X, W, NEQ, 1, 1);
        SKYBAK(A, W, MSKY, NEQ, 1);
        PRESKY(B, W, Y, Y, MSKY, NEQ, 1, kb, 1, LPU, IERR); // Y serves as the work vector
        if (failed()) return;
        SKYFWD(A, Y, MSKY, NEQ, 1);
        break;
    }
    failed();
}

} // namespace zerin
