#include "model/combined_loads.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "model/load_combinations.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {

namespace {

// SESAM path: each combined case goes to the row of its own number, so the number must have a row
// and no two combinations may share one. The values are read quietly: CMBLOA reads the records
// again and reports a short record or a value that is no integer.
bool sesam_numbers_fit(const RecordStore& S, int NLDCS, int LPU, int& IERR) {
    int quiet = 0;
    RecordCursor c(S, "COMBLOAD", 0, quiet);
    std::vector<char> used(static_cast<std::size_t>(std::max(NLDCS, 0)) + 1, 0);
    while (c.next()) {
        if (c.n() < 1) continue;
        const int lc = c.integer(1);
        std::string detail;
        if (lc > NLDCS)
            detail = "   Illegal Loadcase ID number : " + ed::I(lc, 10);
        else if (lc >= 1 && used[static_cast<std::size_t>(lc)])
            detail = "   Loadcase defined more than once : " + ed::I(lc, 10);
        if (!detail.empty()) {
            fail_in(LPU, "Pro_CombLoad", IERR);
            unit_write(LPU, "");
            unit_write(LPU, "");
            unit_write(LPU, "   Error during read of *COMBLOAD*  input: ");
            unit_write(LPU, detail);
            return false;
        }
        if (lc >= 1) used[static_cast<std::size_t>(lc)] = 1;
    }
    return true;
}

// Moves row k of A (NROW rows of LROW items) to row MAP(k) through the scratch W; the one
// algorithm of the real and the integer tables.
template <class T> void move_rows(Ref1<T> A, int LROW, int NROW, Ref1<const std::int32_t> MAP, Ref1<T> W) {
    const std::int64_t lr = LROW;
    for (std::int64_t i = 1; i <= lr * NROW; ++i) W(i) = T{};
    for (int k = 1; k <= NROW; ++k) {
        const int to = MAP(k);
        if (to <= 0) continue;
        ZERIN_ASSERT(to <= NROW, "row beyond the table");
        for (std::int64_t i = 1; i <= lr; ++i) W(lr * (to - 1) + i) = A(lr * (k - 1) + i);
    }
    for (std::int64_t i = 1; i <= lr * NROW; ++i) A(i) = W(i);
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
    if (ni > INT32_MAX || nr > INT32_MAX) return fail_in(LPU, "Pro_CombLoad", IERR);
    ARBOOK(IW, "MSCRA", pi, static_cast<int>(ni), "SKIP", "IN", LPU, e);
    ARBOOK(IW, "TSCRA", pr, static_cast<int>(nr), "SKIP", "RE", LPU, e);
    if (e != 0) return fail_in(LPU, "Pro_CombLoad", IERR);
    // -- the tables of the path (the catalogue, or the caller for the ZEF tables, books them) --
    auto table = [&](const char* name) { return ar_ref<double>(IW, RW, name); };
    double *clo = nullptr, *dlo = nullptr, *slo = nullptr, *glo = nullptr;
    if (IPATH == 2) {
        clo = table("CLOADI").at(6 * g + 1); // block 0 is the current load vector
        dlo = slo = table("DLOADI").at(6 * h + 1);
        glo = table("GLOADI").data();
    } else {
        clo = table("CONLOA").data(), dlo = table("DISLOA").data(), slo = table("SURLOA").data(),
        glo = table("VOLMLO").data();
    }
    const Ref1<std::int32_t> mexloa = ar_ref<std::int32_t>(IW, RW, "MEXLOA"),
                             mlotyp = ar_ref<std::int32_t>(IW, RW, "MLOTYP");
    // -- the scratch: work records, then the combined numbers, load types and tables --
    const Ref1<std::int32_t> irec = ar_ref<std::int32_t>(IW, RW, "MSCRA");
    const Ref1<double> fac = ar_ref<double>(IW, RW, "TSCRA");
    std::fill_n(irec.data(), ni, 0);
    std::fill_n(fac.data(), nr, 0.0);
    std::int32_t* mexc = irec.at(L + 1);
    std::int32_t* mlotypc = irec.at(L + m + 1);
    double* cloc = fac.at(L + 1);
    double* dloc = fac.at(L + 6 * g * m + 1);
    double* sloc = fac.at(L + 6 * g * m + 6 * h * m + 1);
    double* gloc = fac.at(L + 6 * g * m + 12 * h * m + 1);
    int ierr = 0;
    const LoadCaseSlices input{.CLO = clo, .DLO = dlo, .SLO = slo, .GLO = glo, .MLOTYP = mlotyp.data()};
    const LoadCaseSlices combined{.CLO = cloc, .DLO = dloc, .SLO = sloc, .GLO = gloc, .MLOTYP = mlotypc};
    CMBLOA(S, NLDCS, mexloa.data(), irec.data(), fac.data(), L, input, combined, mexc, NNPLOA, NELLOA, LPU,
           ierr);
    ARFREE(IW, "TSCRA", "NOCLEAN", LPU, e);
    ARFREE(IW, "MSCRA", "NOCLEAN", LPU, e);
    if (ierr != 0 || e != 0) fail_in(LPU, "Pro_CombLoad", IERR);
}

void LDREOR(Ref1<double> A, int LROW, int NROW, Ref1<const std::int32_t> MAP, Ref1<double> W) {
    move_rows(A, LROW, NROW, MAP, W);
}

void LDREOI(Ref1<std::int32_t> A, int LROW, int NROW, Ref1<const std::int32_t> MAP, Ref1<std::int32_t> W) {
    move_rows(A, LROW, NROW, MAP, W);
}

void IDNSEQ(std::int32_t* IA, int N) {
    for (int i = 1; i <= N; ++i) IA[i - 1] = i;
}

void ReorderCombined(std::int32_t* IW, double* RW, int NLDCS, int NELLOA, int NNPLOA, int LPU, int& IERR) {
    const std::int64_t len = 6LL * std::max(NNPLOA, NELLOA) * NLDCS;
    int e = 0, pi = 0, pr = 0;
    if (len > INT32_MAX) return fail_in(LPU, "Pro_CombLoad", IERR);
    ARBOOK(IW, "TSCRA", pr, static_cast<int>(len), "SKIP", "RE", LPU, e);
    ARBOOK(IW, "MSCRA", pi, static_cast<int>(len), "SKIP", "IN", LPU, e);
    if (e != 0) return fail_in(LPU, "Pro_CombLoad", IERR);
    // every view is taken before the first row moves: a missing array leaves the tables as they were
    const Ref1<std::int32_t> map = ar_ref<std::int32_t>(IW, RW, "MEXLOA"),
                             mlotyp = ar_ref<std::int32_t>(IW, RW, "MLOTYP"),
                             icloty = ar_ref<std::int32_t>(IW, RW, "ICLOTY"),
                             mscra = ar_ref<std::int32_t>(IW, RW, "MSCRA");
    const Ref1<double> cloadi = ar_ref<double>(IW, RW, "CLOADI"), dloadi = ar_ref<double>(IW, RW, "DLOADI"),
                       gloadi = ar_ref<double>(IW, RW, "GLOADI"), tscra = ar_ref<double>(IW, RW, "TSCRA");
    LDREOR(cloadi.sub(6LL * NNPLOA + 1, 6LL * NNPLOA * NLDCS), 6 * NNPLOA, NLDCS, map, tscra);
    LDREOR(dloadi.sub(6LL * NELLOA + 1, 6LL * NELLOA * NLDCS), 6 * NELLOA, NLDCS, map, tscra);
    LDREOR(gloadi, 3, NLDCS, map, tscra);
    LDREOI(mlotyp, NELLOA, NLDCS, map, mscra);
    // the named input load cases no longer exist
    std::fill_n(icloty.data(), ar_len(IW, "ICLOTY"), 0);
    ARFREE(IW, "MSCRA", "CLEAN", LPU, e);
    ARFREE(IW, "TSCRA", "CLEAN", LPU, e);
    if (e != 0) fail_in(LPU, "Pro_CombLoad", IERR);
}

} // namespace zerin
