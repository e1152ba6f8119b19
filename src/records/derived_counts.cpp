#include "records/derived_counts.hpp"

#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "input/input_value_keys.hpp"
#include "records/records_value_keys.hpp"

namespace zerin {

int IPFPFRAC(int NEL, Ref1<const double> PFPANG) {
    for (int e = 0; e < NEL; ++e)
        if (PFPANG(e + 1) > 1e-10) return 1;
    return 0;
}

bool IEQCOR(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MELMOD, int ITMAX) {
    if (ITMAX != 0) return false;
    for (int e = 0; e < NEL; ++e) {
        if (MELTYP(e + 1) == kBeamType && (MELMOD(e + 1) == 1 || MELMOD(e + 1) == 3 || MELMOD(e + 1) == 5))
            return true;
        // A line spring follows its tangent through a step and is returned onto its yield surface
        // at the step's end: without the correction the forces the return takes off are never
        // carried, and the faces go on opening against forces above the ligament's capacity (its model
        // word is set after this scan: every line spring is of the element-instruction path).
        if (MELTYP(e + 1) == kLineSpringType) return true;
    }
    return false;
}

void sort_order(Ref1<const std::int32_t> EX, int N, Ref1<std::int32_t> ORDER, bool COUNT_NEG, int LPU,
                int& IERR) {
    int nneg = COUNT_NEG ? ICNTLT(0, EX, N) : 0;
    SGNORD(N, nneg, EX, ORDER, LPU, IERR);
}

int NXELEM(int NEL, Ref1<const std::int32_t> MELMOD) {
    int n = 0;
    for (int e = 0; e < NEL; ++e)
        if (MELMOD(e + 1) >= 1) ++n;
    return n;
}

namespace {

void a_IPFPFRAC(ModelPhase& M) {
    M.puti(key::IPFPFRAC, IPFPFRAC(M.geti(key::NEL), M.reals("PFPANG")));
}

void a_IEQCOR(ModelPhase& M) {
    if (M.nocc("EQ_CORR") >= 1) return; // the records set it
    if (IEQCOR(M.geti(key::NEL), M.ints("MELTYP"), M.ints("MELMOD"), M.geti(key::ITMAX)))
        M.puti(key::IEQCOR, -1);
}

void a_Sort_Orders(ModelPhase& M) {
    sort_order(M.ints("MNPEX"), M.geti(key::NNP), M.ints("NPSO"), true, M.LPU, M.IERR);
    sort_order(M.ints("MELEX"), M.geti(key::NEL), M.ints("MELSO"), true, M.LPU, M.IERR);
    sort_order(M.ints("MEXMAT"), M.geti(key::NMA), M.ints("MASORT"), true, M.LPU, M.IERR);
    sort_order(M.ints("MEXGEO"), M.geti(key::NGE), M.ints("MGESOR"), true, M.LPU, M.IERR);
    // ship curve numbers are at least 1
    const int nshpch = M.geti(key::NSHPCH);
    if (nshpch >= 1) sort_order(M.ints("MEXSHP"), nshpch, M.ints("MSHPSO"), false, M.LPU, M.IERR);
}

void a_Sort_Materials(ModelPhase& M) {
    sort_order(M.ints("MEXMAT"), M.geti(key::NMA), M.ints("MASORT"), true, M.LPU, M.IERR);
}

void a_NXELEM(ModelPhase& M) {
    M.puti(key::NXELEM, NXELEM(M.geti(key::NEL), M.ints("MELMOD")));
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
