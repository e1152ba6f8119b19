#include "model/combined_loads.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/lists.hpp"
#include "common/record_ids.hpp"
#include "input/record_store.hpp"
#include "model/load_combinations.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {

namespace {

void error_line(int LPU, const char* who, int& IERR) {
    unit_write(LPU, "");
    unit_write(LPU, std::string("  *** ERROR IN ") + who + " ***");
    IERR = -1;
}

// SESAM path: each combined case goes to the row of its own number, so the number must have a row
// and no two combinations may share one.
bool sesam_numbers_fit(const RecordStore& S, int NLDCS, int LPU, int& IERR) {
    int id = 0, e = 0, pos = 0;
    GTIDEN("COMBLOAD", id, 0, e);
    std::vector<char> used(static_cast<std::size_t>(std::max(NLDCS, 0)) + 1, 0);
    for (;;) {
        NXIDRC(id, S.IDFRST, S.IDLAST, S.RW, pos);
        if (pos == 0) return true;
        std::int32_t n = 0, lc = 0;
        nint_checked(S.RW[pos], n);
        if (n < 1) continue; // CMBLOA reports the short record
        nint_checked(S.RW[pos + 1], lc);
        std::string detail;
        if (lc > NLDCS)
            detail = "   Illegal Loadcase ID number : " + ed::I(lc, 10);
        else if (lc >= 1 && used[static_cast<std::size_t>(lc)])
            detail = "   Loadcase defined more than once : " + ed::I(lc, 10);
        if (!detail.empty()) {
            error_line(LPU, "Pro_CombLoad", IERR);
            unit_write(LPU, "");
            unit_write(LPU, "");
            unit_write(LPU, "   Error during read of *COMBLOAD*  input: ");
            unit_write(LPU, detail);
            return false;
        }
        if (lc >= 1) used[static_cast<std::size_t>(lc)] = 1;
    }
}

} // namespace

void Pro_CombLoad(const RecordStore& S, std::int32_t* IW, double* RW, int& NLDCS, int NELLOA, int NNPLOA,
                  int IPATH, int LPU, int& IERR) {
    if (IPATH == 2 && !sesam_numbers_fit(S, NLDCS, LPU, IERR)) return;
    const std::int64_t m = NLDCS, h = NELLOA, g = NNPLOA;
    const int L = 100 * m >= 997 ? static_cast<int>(100 * m) : 1000;
    const std::int64_t extra = IPATH == 2 ? 6 * h : 0;
    const std::int64_t ni = L + m + m * h + extra, nr = L + 6 * g * m + 12 * h * m + 3 * m + extra;
    int e = 0, pi = 0, pr = 0;
    if (ni > INT32_MAX || nr > INT32_MAX) return error_line(LPU, "Pro_CombLoad", IERR);
    ARBOOK(IW, "MSCRA", pi, static_cast<int>(ni), "SKIP", "IN", LPU, e);
    ARBOOK(IW, "TSCRA", pr, static_cast<int>(nr), "SKIP", "RE", LPU, e);
    if (e != 0) return error_line(LPU, "Pro_CombLoad", IERR);
    // -- the tables of the path --
    double *clo = nullptr, *dlo = nullptr, *slo = nullptr, *glo = nullptr;
    auto rp = [&](const char* name) { return RW + ARGTIP(IW, name, LPU, e) - 1; };
    if (IPATH == 2) {
        clo = rp("CLOADI") + 6 * g; // block 0 is the current load vector
        dlo = slo = rp("DLOADI") + 6 * h;
        glo = rp("GLOADI");
    } else {
        clo = rp("CONLOA"), dlo = rp("DISLOA"), slo = rp("SURLOA"), glo = rp("VOLMLO");
    }
    std::int32_t* mexloa = IW + ARGTIP(IW, "MEXLOA", LPU, e) - 1;
    std::int32_t* mlotyp = IW + ARGTIP(IW, "MLOTYP", LPU, e) - 1;
    pi = ARGTIP(IW, "MSCRA", LPU, e);
    pr = ARGTIP(IW, "TSCRA", LPU, e);
    if (e != 0) return error_line(LPU, "Pro_CombLoad", IERR);
    std::int32_t* irec = IW + pi - 1;
    std::int32_t* mexc = irec + L;
    std::int32_t* mlotypc = mexc + m;
    std::fill(irec, irec + ni, 0);
    double* fac = RW + pr - 1;
    std::fill(fac, fac + nr, 0.0);
    double* cloc = fac + L;
    double* dloc = cloc + 6 * g * m;
    double* sloc = dloc + 6 * h * m;
    double* gloc = sloc + 6 * h * m;
    int ierr = 0;
    CMBLOA(S, NLDCS, mexloa, irec, fac, L, clo, dlo, slo, glo, cloc, dloc, sloc, gloc, mexc, mlotyp, mlotypc,
           NNPLOA, NELLOA, LPU, ierr);
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    ARFREE(IW, "MSCRA", "NOCLEAN", LPU, e);
    if (ierr != 0 || e != 0) error_line(LPU, "Pro_CombLoad", IERR);
}

void LDREOR(double* A, int LROW, int NROW, const std::int32_t* MAP, double* W) {
    const std::int64_t lr = LROW;
    std::fill(W, W + lr * NROW, 0.0);
    for (int k = 1; k <= NROW; ++k) {
        const int to = MAP[k - 1];
        if (to <= 0) continue;
        ZERIN_ASSERT(to <= NROW, "row beyond the table");
        std::copy(A + lr * (k - 1), A + lr * k, W + lr * (to - 1));
    }
    std::copy(W, W + lr * NROW, A);
}

void LDREOI(std::int32_t* A, int LROW, int NROW, const std::int32_t* MAP, std::int32_t* W) {
    const std::int64_t lr = LROW;
    std::fill(W, W + lr * NROW, 0);
    for (int k = 1; k <= NROW; ++k) {
        const int to = MAP[k - 1];
        if (to <= 0) continue;
        ZERIN_ASSERT(to <= NROW, "row beyond the table");
        std::copy(A + lr * (k - 1), A + lr * k, W + lr * (to - 1));
    }
    std::copy(W, W + lr * NROW, A);
}

void IDNSEQ(std::int32_t* IA, int N) {
    for (int i = 1; i <= N; ++i) IA[i - 1] = i;
}

void ReorderCombined(std::int32_t* IW, double* RW, int NLDCS, int NELLOA, int NNPLOA, int LPU, int& IERR) {
    const std::int64_t len = 6LL * std::max(NNPLOA, NELLOA) * NLDCS;
    int e = 0, pi = 0, pr = 0;
    if (len > INT32_MAX) return error_line(LPU, "Pro_CombLoad", IERR);
    ARBOOK(IW, "TSCRA", pr, static_cast<int>(len), "SKIP", "RE", LPU, e);
    ARBOOK(IW, "MSCRA", pi, static_cast<int>(len), "SKIP", "IN", LPU, e);
    if (e != 0) return error_line(LPU, "Pro_CombLoad", IERR);
    auto ip = [&](const char* name) { return IW + ARGTIP(IW, name, LPU, e) - 1; };
    auto rp = [&](const char* name) { return RW + ARGTIP(IW, name, LPU, e) - 1; };
    const std::int32_t* map = ip("MEXLOA");
    double* w = rp("TSCRA");
    LDREOR(rp("CLOADI") + 6LL * NNPLOA, 6 * NNPLOA, NLDCS, map, w);
    LDREOR(rp("DLOADI") + 6LL * NELLOA, 6 * NELLOA, NLDCS, map, w);
    LDREOR(rp("GLOADI"), 3, NLDCS, map, w);
    LDREOI(ip("MLOTYP"), NELLOA, NLDCS, map, ip("MSCRA"));
    ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
    ARFREE(IW, "TSCRA", "CLEAN", LPU, e);
    // the named input load cases no longer exist
    std::int32_t* icloty = ip("ICLOTY");
    std::fill(icloty, icloty + ARSIZE(IW, "ICLOTY", LPU, e), 0);
    if (e != 0) error_line(LPU, "Pro_CombLoad", IERR);
}

} // namespace zerin
