#include "common/lists.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {

// -- position arrays --

int LENPTR(int I, const int* MP) {
    return MP[I] - MP[I - 1];
}

int PTRVAL(int I, int J, const int* MP, const int* LIST) {
    // A negative item or entry number would read before the arrays: treated like 0.
    if (I < 1 || J < 1) return 0;
    return LIST[MP[I - 1] + J - 2];
}

int LOCPTR(int I, int IVAL, const int* LIST, const int* MP) {
    if (I <= 0 || IVAL <= 0) return 0;
    const int first = MP[I - 1];
    const int n = MP[I] - first;
    for (int j = 0; j < n; ++j)
        if (LIST[first - 1 + j] == IVAL) return j + 1;
    return 0;
}

void VRKPOS(int I, const int* MP, int IBASE, int& IPI, int& IPR) {
    IPR = IBASE + MP[I - 1] - 1;
    IPI = 2 * IPR - 1;
}

void NODVAL(int I, const int* LIST, const int* MP, const double* VN, double* W, int NV, int LPU, int& IERR) {
    if (I < 1) {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, " * ERROR   IN ROUTINE NODVAL *");
        --IERR;
        return;
    }
    const int first = MP[I - 1];
    const int n = MP[I] - first;
    double* w = W;
    for (int j = 0; j < n; ++j) {
        const double* v = VN + std::int64_t(LIST[first - 1 + j] - 1) * NV;
        for (int k = 0; k < NV; ++k) w[k] = v[k];
        w += NV;
    }
}

// -- searches and counts --

int LOCINT(int IVAL, const int* LIST, int N) {
    for (int i = 0; i < N; ++i)
        if (LIST[i] == IVAL) return i + 1;
    return 0;
}

int ICNTLT(int IVAL, const int* LIST, int N) {
    int n = 0;
    for (int i = 0; i < N; ++i) n += LIST[i] < IVAL;
    return n;
}

int NumOccur(int IVAL, const int* LIST, int N) {
    int n = 0;
    for (int i = 0; i < N; ++i) n += LIST[i] == IVAL;
    return n;
}

void UNQLST(const int* A, int NA, int* B, int& NB) {
    NB = 0;
    for (int i = 0; i < NA; ++i)
        if (LOCINT(A[i], B, NB) == 0) B[NB++] = A[i];
}

// -- signed ordering --

namespace {
// Rank of the value d in the signed ordering of LIST: positives ascending from 1, then the
// negatives by increasing magnitude from FIRSTNEG; 0 for d = 0.
int signed_rank(int d, const int* LIST, int N, int FIRSTNEG) {
    int r = 0;
    if (d > 0) {
        for (int i = 0; i < N; ++i) r += LIST[i] > 0 && LIST[i] < d;
        return 1 + r;
    }
    if (d < 0) {
        for (int i = 0; i < N; ++i) r += LIST[i] > d && LIST[i] < 0;
        return FIRSTNEG + r;
    }
    return 0;
}
} // namespace

void SGNORD(int N, int& NNEG, const int* LIST, int* IORD, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR;
    NNEG = ICNTLT(0, LIST, N);
    // The ranks by sorting instead of by counting for every entry (N log N, not N^2): the entries
    // as (key, position) pairs, the positives by value, then the negatives by magnitude. The rank of
    // a value is its first place in that order, counted from 1 for the positives and from
    // N - NNEG + 1 for the negatives; of equal values the last position in LIST takes the rank.
    std::vector<std::uint64_t> order;
    order.reserve(static_cast<std::size_t>(std::max(N, 0)));
    for (int c = 0; c < N; ++c) {
        const std::int64_t d = LIST[c];
        if (d == 0) continue;
        // positives before negatives, each ascending in magnitude; the position in the low bits
        const std::uint64_t key = d > 0 ? static_cast<std::uint64_t>(d)
                                        : (std::uint64_t{1} << 31) + static_cast<std::uint64_t>(-d - 1);
        order.push_back(key << 32 | static_cast<std::uint32_t>(c));
    }
    std::sort(order.begin(), order.end());
    int npos = 0;
    while (npos < static_cast<int>(order.size()) && (order[npos] >> 32) < (std::uint64_t{1} << 31)) ++npos;
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && (order[j + 1] >> 32) == (order[i] >> 32)) ++j;
        const int first =
            static_cast<int>(i) < npos ? static_cast<int>(i) + 1 : N - NNEG + 1 + static_cast<int>(i) - npos;
        IORD[first - 1] = static_cast<int>(order[j] & 0xFFFFFFFFu) + 1;
        i = j + 1;
    }
}

int KTHPOS(const int* LIST, int N, int K) {
    if (N < K) return 0;
    int npos = 0;
    for (int i = 0; i < N; ++i) {
        if (LIST[i] == 0) return 0;
        npos += LIST[i] > 0;
    }
    for (int c = 0; c < N; ++c) {
        const int d = LIST[c];
        if ((K <= npos) != (d > 0)) continue;
        if (signed_rank(d, LIST, N, npos + 1) == K) return c + 1;
    }
    return 0;
}

// -- identifiers --

void NUMOCC(int* IDS, int N, int NLEGAL, int LPU, int& IERR) {
    if (NLEGAL >= 0) {
        IERR = 0;
        for (int i = 0; i < N; ++i) {
            const int m = NumOccur(IDS[i], IDS, N);
            if (m == NLEGAL) continue;
            unit_write(LPU, "     ERROR IN *NUMOCC* ");
            unit_write(LPU, " ID is defined more than once ");
            unit_write(LPU, " ID                     :" + ed::I(IDS[i], 10));
            unit_write(LPU, " First location of ID   :" + ed::I(LOCINT(IDS[i], IDS, N), 10));
            unit_write(LPU, " Number of identical IDs:" + ed::I(m, 10));
            unit_write(LPU, " Legal number of same ID:" + ed::I(NLEGAL, 10));
            --IERR;
        }
        return;
    }
    if (NLEGAL != -1) return;
    // Magnitudes in 64 bits: |INT_MIN| has no 32-bit value.
    std::int64_t big = 0;
    for (int i = 0; i < N; ++i) big = std::max(big, std::abs(std::int64_t{IDS[i]}));
    constexpr std::int64_t top = std::numeric_limits<std::int32_t>::max();
    std::int64_t b = big > top ? big : IDBASE(static_cast<int>(big), 9, 4);
    for (int i = 0; i < N - 1; ++i) {
        const int v = IDS[i];
        for (int j = i + 1; j < N; ++j) {
            if (IDS[j] != v) continue;
            if (b >= top) {
                // no identifier above the largest is left in 32 bits: the copy keeps its identifier
                unit_write(LPU, "     ERROR IN *NUMOCC* ");
                unit_write(LPU, " ID is defined more than once ");
                unit_write(LPU, " ID                     :" + ed::I(v, 10));
                unit_write(LPU, " No free ID above       :" + ed::I(static_cast<int>(top), 10));
                --IERR;
                continue;
            }
            IDS[j] = static_cast<int>(++b);
            unit_write(LPU, "");
            unit_write(LPU, " Doubly Def. ID:" + ed::I(v, 9) + " New ID Generated:" + ed::I(IDS[j], 9));
        }
    }
}

int IDBASE(int IVAL, int MAXD, int MIND) {
    int d = 0;
    for (int v = IVAL; v > 0; v /= 10) ++d;
    if (d >= MAXD) return IVAL;
    int m = d;
    // A base of 10^(MIND-1) lies below an identifier of MIND digits, so that new identifiers
    // could repeat ones in use: never go below 10^d, the power of ten above IVAL.
    if (d - 1 < MIND && MAXD > MIND + 1) m = std::max(MIND - 1, d);
    if (m > 9) return IVAL; // 10^10 does not fit in 32 bits; IVAL + 1 on is free as well
    int base = 1;
    for (int k = 0; k < m; ++k) base *= 10;
    return base;
}

// -- decimal digit codes --

void DIGINT(int* IDIG, int& INUM, int MODE, int& NDIG) {
    if (NDIG < 1) NDIG = 6;
    if (NDIG > 10) NDIG = 10;
    if (MODE == 1) {
        std::int64_t v = 0;
        for (int k = 0; k < NDIG; ++k) v = 10 * v + IDIG[k];
        INUM = static_cast<int>(static_cast<std::uint32_t>(v)); // wraps like 32-bit arithmetic
    } else if (MODE == 2) {
        if (INUM < 0) {
            for (int k = 0; k < NDIG; ++k) IDIG[k] = 0;
            return;
        }
        int p = 1;
        for (int k = 1; k < NDIG; ++k) p *= 10;
        IDIG[0] = INUM / p; // not reduced: excess digits stay in the first place
        for (int k = 1; k < NDIG; ++k) {
            p /= 10;
            IDIG[k] = (INUM / p) % 10;
        }
    }
}

void DOFDEC(int ICODE, int& N, int* LIST, int LPU, int& IERR) {
    (void)LPU;
    (void)IERR; // no trace hand-off on a negative error word: no name to record is known
    N = 0;
    for (int k = 0; k < 6; ++k) LIST[k] = 0;
    int dig[6];
    int code = ICODE, ndig = 6;
    DIGINT(dig, code, 2, ndig);
    for (int k = 0; k < 6; ++k)
        if (dig[k] > 0) LIST[N++] = dig[k];
}

// -- ordering of reals --

void ORDIDX(const double* V, int* IDX, int N, int M, int MODE) {
    for (int k = 0; k < M; ++k) IDX[k] = 0;
    // Strict total order of the indices: by value (ascending for MODE -1, descending for MODE 1),
    // equal values by index, NaN after every number. Each step takes the first index after the
    // one chosen before, so every slot gets an index whatever the values (a search from a
    // sentinel value left slots at 0 for NaN or +-1e35).
    const bool desc = MODE > 0;
    auto before = [&](int a, int b) {
        const double va = V[a - 1], vb = V[b - 1];
        const bool na = std::isnan(va), nb = std::isnan(vb);
        if (na || nb) return na == nb ? a < b : nb;
        if (va == vb) return a < b;
        return desc ? va > vb : va < vb;
    };
    const int kmax = std::min(N, M);
    int prev = 0;
    for (int k = 0; k < kmax; ++k) {
        int best = 0;
        for (int i = 1; i <= N; ++i)
            if ((prev == 0 || before(prev, i)) && (best == 0 || before(i, best))) best = i;
        IDX[k] = best;
        prev = best;
    }
}

// -- matrices, sections, curves, steps --

void REVCOL(double* A, double* W, int M, int N) {
    if (M < 1 || N < 1) return;
    const std::int64_t m = M, total = m * N;
    for (std::int64_t k = 0; k < total; ++k) W[k] = A[k];
    for (std::int64_t j = 0; j < N; ++j) {
        const double* src = W + (N - 1 - j) * m;
        double* dst = A + j * m;
        for (std::int64_t i = 0; i < m; ++i) dst[i] = src[i];
    }
}

double MINPRP(const int* ITYP, const double* PROP, int N, int NW) {
    double result = 1e20;
    double sel = 1e20; // a leading record of another type selects nothing
    for (int r = 0; r < N; ++r) {
        const double* p = PROP + std::int64_t(r) * NW;
        switch (ITYP[r]) {
        case 1:
            sel = p[2];
            break;
        case 2:
        case 3:
            sel = p[3];
            break;
        case 10:
            sel = p[0];
            break;
        default:
            break; // repeats the value selected for the record before
        }
        result = std::min(result, sel);
    }
    return std::max(result, 1e-10);
}

double CRVINT(double X, const double* CURVE, int N) {
    if (N < 2) return -9.99e30;
    auto x = [&](int k) { return CURVE[2 * (k - 1)]; };
    auto y = [&](int k) { return CURVE[2 * (k - 1) + 1]; };
    auto seg = [&](int k) { return y(k - 1) + (y(k) - y(k - 1)) / (x(k) - x(k - 1)) * (X - x(k - 1)); };
    if (X >= x(N)) return y(N) + (y(N) - y(N - 1)) / (x(N) - x(N - 1)) * (X - x(N));
    if (X <= x(1)) return y(1) + (y(2) - y(1)) / (x(2) - x(1)) * (X - x(1));
    int k = 2;
    while (k < N && X > x(k)) ++k;
    return seg(k);
}

double CRVMAX(const double* REC) {
    const int n = nint_code(REC[7]);
    double big = 0.0;
    for (int i = 0; i < n; ++i) big = std::max(big, REC[8 + 2 * i]);
    return big;
}

void OUTSTP(int NSTEP, int& IOUT, int ISTEP, int ICODE, int JCODE, int IFORCE, int KCODE) {
    IOUT = 0;
    if (IFORCE == 1)
        IOUT = 1;
    else if (NSTEP > 0)
        IOUT = ISTEP % NSTEP == 0;
    else if (NSTEP < 0)
        IOUT = (JCODE == 7 || ICODE == KCODE || ISTEP % NSTEP == 0) ? 1 : 0;
}

void Slot_Avg00(int* MSWAP, int NMOVAVG, int& ISLOT) {
    ISLOT = 0;
    if (NMOVAVG < 1) return;
    for (int k = 1; k <= NMOVAVG; ++k) {
        if (MSWAP[k - 1] < 1) {
            MSWAP[k - 1] = k == 1 ? 1 : MSWAP[k - 2] + 1;
            ISLOT = MSWAP[k - 1];
            return;
        }
    }
    // -- ring full: the oldest slot is reused and becomes the newest --
    const int oldest = MSWAP[0];
    std::copy(MSWAP + 1, MSWAP + NMOVAVG, MSWAP);
    MSWAP[NMOVAVG - 1] = oldest;
    ISLOT = oldest;
}

} // namespace zerin
