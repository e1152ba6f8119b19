#include "records/structure_stage.hpp"

#include "common/control_blocks.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/common_value_keys.hpp"
#include "model/combined_loads.hpp"
#include "model/model_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/model_phase.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/work_checks.hpp"

#include <algorithm>
#include <string>

namespace zerin {
namespace {

// N items of FROM into TO from item FIRST on (checked builds test both ends).
void copy_items(const Ref1<double>& from, std::int64_t n, const Ref1<double>& to, std::int64_t first) {
    double* out = to.at(first);
    (void)to.at(first + n);
    std::copy(from.at(1), from.at(n + 1), out);
}

} // namespace

void Inp_ChkLoadMap(Ref1<const std::int32_t> MEXLOA, int NLDCS, int LPU, int& IERR) {
    for (int i = 1; i <= NLDCS; ++i) {
        const int to = MEXLOA(i);
        if (to >= 0 && to <= NLDCS) continue;
        // the row would be written past the end of the load tables
        error_in(LPU, "INPPRO");
        unit_write(LPU, "   Load case number outside the load tables   : " + ed::I(to, 10));
        unit_write(LPU, "   Number of load cases of the structure input: " + ed::I(NLDCS, 10));
        IERR = -1;
        return;
    }
}

void Inp_Structure(ModelPhase& M) {
    // -- start: dynamic-impact counts --
    M.IERR = 0;
    std::fill(std::begin(M.LIST1), std::end(M.LIST1), 0);
    std::fill(std::begin(M.LIST2), std::end(M.LIST2), 0);
    inppro_call(M, "DSHKEY");
    if (M.IERR != 0) return;

    // -- the input counts, from the counts of the counting pass --
    const int nmaprj = M.geti(key::NmaPrJnt);
    const int njntnp = M.geti(key::NJNTNP);
    M.NNPINP = M.geti(key::NNP) - M.geti(key::NSURNP) - njntnp - M.NDINP;
    M.NELINP = M.geti(key::NEL) - M.geti(key::NSHELL) - njntnp - M.NDIEL;
    M.NGEINP = M.geti(key::NGE) - njntnp;
    M.NMAINP = M.geti(key::NMA) - nmaprj * M.geti(key::NJOINT) - M.NDIMA;
    M.NECINP = M.geti(key::NECC) - M.geti(key::NOLBRA);

    // -- page break --
    if (SIZCTL.IPRIN1 < 4) {
        unit_write(M.LPU, "");
        unit_write(M.LPU, "1");
        unit_write(M.LPU, "");
    }

    // -- the structure reader of the input form --
    M.INPUFO = M.geti(key::INPUFO);
    if (M.INPUFO == 0)
        M.INPUFO = M.geti(key::INPZEF); // the counting pass records the ZEF form under this name
    if (M.INPUFO == 1) {
        Inp_ZefPath(M);
    } else {
        inppro_call(M, "REDSES");
    }
}

void Inp_ZefPath(ModelPhase& M) {
    const int lpu = M.LPU;
    int e = 0;
    const int mxldcs = M.geti(key::MXLDCS), nnploa = M.geti(key::NNPLOA), nelloa = M.geti(key::NELLOA);
    ARZERO(M.IW, "MLOTYP", lpu, e);
    const std::pair<const char*, std::int64_t> tables[] = {{"CONLOA", 6LL * nnploa * mxldcs},
                                                           {"DISLOA", 6LL * nelloa * mxldcs},
                                                           {"SURLOA", 6LL * nelloa * mxldcs},
                                                           {"VOLMLO", 3LL * mxldcs}};
    for (const auto& [name, len] : tables)
        if (!M.book(name, len, "SKIP", "RE")) return;
    if (IWUCHK(M.IW, lpu) == 1) {
        M.IERR = -1;
        return;
    }
    // the zone counts are added once to the counts of the counting pass: ZEFSTR stores the counts
    // after its element division itself, and adding the zones again would count them twice
    const int nnp0 = M.geti(key::NNP), nel0 = M.geti(key::NEL), nbeam0 = M.geti(key::NBEAM);
    inppro_call(M, "ZEFSTR");
    if (M.IERR != 0) return;
    if (M.geti(key::NEL70) > 0) {
        inppro_call(M, "PROAMD");
        if (M.IERR != 0) return;
    }
    const int nnpzon = M.geti(key::NNPZON), nelzon = M.geti(key::NELZON), lablen = M.geti(key::LABLEN);
    SIZCTL.NNP = nnp0 + nnpzon;
    SIZCTL.NEL = nel0 + nelzon;
    SIZCTL.NBEAM = nbeam0 + nelzon;
    M.puti(key::NEL, SIZCTL.NEL);
    M.puti(key::NBEAM, SIZCTL.NBEAM);
    M.puti(key::NNP, SIZCTL.NNP);
    if (M.IERR != 0) return;
    inppro_call(M, "SURCPY");
    if (M.IERR != 0) return;
    if (M.nocc("COMBLOAD") >= 1) {
        inppro_call(M, "Pro_CombLoad");
        if (M.IERR != 0) return;
    }

    // -- load-case rows to the rows of their numbers --
    const int nldcs = M.geti(key::NLDCS);
    Inp_ChkLoadMap(M.ints("MEXLOA"), nldcs, lpu, M.IERR);
    if (M.IERR != 0) return;
    // the scratches hold one row of every table moved: 6 words a node or element, 3 of the volume
    // loads, LABLEN of the load-case labels (longer than the others in a small model)
    const std::int64_t m = std::max(nnploa, nelloa);
    const std::int64_t lscr = std::max<std::int64_t>(6 * m, 3) * nldcs;
    const std::int64_t lscri = std::max<std::int64_t>(6 * m, lablen) * nldcs;
    if (!M.book("TSCRA", lscr, "SKIP", "RE") || !M.book("MSCRA", lscri, "SKIP", "IN")) return;
    {
        const Ref1<const std::int32_t> mexloa = M.ints("MEXLOA");
        const Ref1<double> tscra = M.reals("TSCRA");
        const Ref1<std::int32_t> mscra = M.ints("MSCRA");
        LDREOR(M.reals("CONLOA"), 6 * nnploa, nldcs, mexloa, tscra);
        LDREOR(M.reals("DISLOA"), 6 * nelloa, nldcs, mexloa, tscra);
        LDREOR(M.reals("SURLOA"), 6 * nelloa, nldcs, mexloa, tscra);
        LDREOR(M.reals("VOLMLO"), 3, nldcs, mexloa, tscra);
        LDREOI(M.ints("MLOTYP"), nelloa, nldcs, mexloa, mscra);
        LDREOI(M.ints("ICLOTY"), lablen, nldcs, mexloa, mscra);
    }
    ARFREE(M.IW, "MSCRA", "CLEAN", lpu, e);
    ARFREE(M.IW, "TSCRA", "CLEAN", lpu, e);

    // -- into the model's input load arrays --
    {
        copy_items(M.reals("CONLOA"), 6LL * nnploa * mxldcs, M.reals("CLOADI"), 6LL * nnploa + 1);
        copy_items(M.reals("DISLOA"), 6LL * nelloa * mxldcs, M.reals("DLOADI"), 6LL * nelloa + 1);
        copy_items(M.reals("VOLMLO"), 3LL * mxldcs, M.reals("GLOADI"), 1);
    }
    for (const char* name : {"VOLMLO", "SURLOA", "DISLOA", "CONLOA"}) ARFREE(M.IW, name, "CLEAN", lpu, e);
    if (e != 0) {
        M.IERR = -1;
        return;
    }
    if (IWUCHK(M.IW, lpu) == 1) {
        M.IERR = -1;
        return;
    }
    inppro_call(M, "MKNMAS");
}

} // namespace zerin
