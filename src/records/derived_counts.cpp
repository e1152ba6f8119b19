#include "records/derived_counts.hpp"

#include "common/lists.hpp"

namespace zerin {

int IPFPFRAC(int NEL, const double* PFPANG) {
    for (int e = 0; e < NEL; ++e)
        if (PFPANG[e] > 1e-10) return 1;
    return 0;
}

bool IEQCOR(int NEL, const std::int32_t* MELTYP, const std::int32_t* MELMOD, int ITMAX) {
    if (ITMAX != 0) return false;
    for (int e = 0; e < NEL; ++e)
        if (MELTYP[e] == 15 && (MELMOD[e] == 1 || MELMOD[e] == 3 || MELMOD[e] == 5)) return true;
    return false;
}

void sort_order(const std::int32_t* EX, int N, std::int32_t* ORDER, bool COUNT_NEG, int LPU, int& IERR) {
    int nneg = COUNT_NEG ? ICNTLT(0, EX, N) : 0;
    SGNORD(N, nneg, EX, ORDER, LPU, IERR);
}

int NXELEM(int NEL, const std::int32_t* MELMOD) {
    int n = 0;
    for (int e = 0; e < NEL; ++e)
        if (MELMOD[e] >= 1) ++n;
    return n;
}

namespace {

void a_IPFPFRAC(ModelPhase& M) {
    M.puti("IPFPFRAC", IPFPFRAC(M.geti("NEL"), M.reals("PFPANG").data()));
}

void a_IEQCOR(ModelPhase& M) {
    if (M.nocc("EQ_CORR") >= 1) return; // the records set it
    if (IEQCOR(M.geti("NEL"), M.ints("MELTYP").data(), M.ints("MELMOD").data(), M.geti("ITMAX")))
        M.puti("IEQCOR", -1);
}

void a_Sort_Orders(ModelPhase& M) {
    sort_order(M.ints("MNPEX").data(), M.geti("NNP"), M.ints("NPSO").data(), true, M.LPU, M.IERR);
    sort_order(M.ints("MELEX").data(), M.geti("NEL"), M.ints("MELSO").data(), true, M.LPU, M.IERR);
    sort_order(M.ints("MEXMAT").data(), M.geti("NMA"), M.ints("MASORT").data(), true, M.LPU, M.IERR);
    sort_order(M.ints("MEXGEO").data(), M.geti("NGE"), M.ints("MGESOR").data(), true, M.LPU, M.IERR);
    // ship curve numbers are at least 1
    const int nshpch = M.geti("NSHPCH");
    if (nshpch >= 1)
        sort_order(M.ints("MEXSHP").data(), nshpch, M.ints("MSHPSO").data(), false, M.LPU, M.IERR);
}

void a_Sort_Materials(ModelPhase& M) {
    sort_order(M.ints("MEXMAT").data(), M.geti("NMA"), M.ints("MASORT").data(), true, M.LPU, M.IERR);
}

void a_NXELEM(ModelPhase& M) {
    M.puti("NXELEM", NXELEM(M.geti("NEL"), M.ints("MELMOD").data()));
}

} // namespace

std::vector<InpproService> derived_count_routines() {
    return {{"IPFPFRAC", a_IPFPFRAC},
            {"IEQCOR", a_IEQCOR},
            {"Sort_Orders", a_Sort_Orders},
            {"Sort_Materials", a_Sort_Materials},
            {"NXELEM", a_NXELEM}};
}

} // namespace zerin
