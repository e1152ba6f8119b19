/*
 * Appends one load case per call to a text file that stays open between calls, and keeps the
 * running case number in the MSTRU array. Two pieces of state outlive a call: the table of writer
 * functions, which must be installed before the first case is written, and the flag that the file
 * is open. A call reads its settings, opens the file if needed, writes the header, picks
 * incremental loads or totals, and hands them to the writer for the input form. Only then does it
 * store the next case number.
 */
#include "loads/common/step_load_file.hpp"

#include "common/files.hpp"
#include "input/input_value_keys.hpp"
#include "loads/common/common_value_keys.hpp"
#include "loads/common/load_terms.hpp"
#include "model/loads_to_nodes.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace zerin {

namespace {

// The table lives in a function-local static, so it exists from the first use on. Its pointers are
// null until install_step_file_writers copies a set in.
LoadFileWriters& writers() {
    static LoadFileWriters w;
    return w;
}

// Whether this run's step load file is open (the first call of the run opens it).
struct StepFileState {
    bool OPEN = false;
};
RunBlock<StepFileState> STEPLF;

} // namespace

int input_form(Ref1<std::int32_t> MSTRU, int LPU, int& IERR) {
    const int form = GTSTRU(MSTRU, key::INPUFO, LPU, IERR);
    return form != 0 ? form : GTSTRU(MSTRU, key::INPZEF, LPU, IERR);
}

void install_step_file_writers(const LoadFileWriters& WRITE) {
    writers() = WRITE;
}

void Load_Write(std::int32_t* IW, double* RW, const double* FNOD, const double* FELM, int NNP, int NEL,
                double TIME, int, int IPCOUP, int LTYP, const double* TOTALS, int LPU, int& IERR) {
    // Callees report into the local e, so a failed call lowers the caller's IERR by exactly one,
    // whatever code the callee gave.
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN Load_Write ***");
        --IERR;
    };
    int e = 0;
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    // The sign of LC_WAV is dropped here: a stored -3 is written as case 3, and 4 is stored at the
    // end.
    const int lcwav = std::abs(GTSTRU(mstru(), key::LC_WAV, LPU, e)),
              iwltot = GTSTRU(mstru(), key::IWLTOT, LPU, e);
    const int lu = GTSTRU(mstru(), key::LPULOA, LPU, e), inpufo = input_form(mstru(), LPU, e);
    const int ndl2nl = GTSTRU(mstru(), key::NDL2NL, LPU, e),
              ipanbufo = GTSTRU(mstru(), key::iPanBuFo, LPU, e);
    // One check covers all the settings read above, before an array is changed or the file is
    // touched.
    if (e != 0) return fail();
    if (Ref1<double> eb = ar_opt<double>(IW, RW, "ELMBUOY"))
        std::fill_n(eb.data(), ar_len(IW, "ELMBUOY"), 0.0);
    const LoadFileWriters& W = writers();
    // -- the file and its banner, once per run --
    if (!STEPLF->OPEN) {
        std::string name;
        if (!prefix_file(ar_ref<std::int32_t>(IW, RW, "ICRPRE").data(), ar_len(IW, "ICRPRE"),
                         "_wave_load.fem", LPU, name))
            return fail();
        OPNSEQ(name, lu, 0, e);
        if (e != 0) return fail();
        // Set only after the open has succeeded, so after a failed open the next call tries again.
        STEPLF->OPEN = true;
        const std::string pad = "#" + std::string(23, ' ');
        const std::string stars(29, '*');
        for (const std::string& t :
             {std::string(" "), stars,
              std::string(iwltot == 0 ? "**  Incremental Wave Load  **" : "**     Total    Wave Load  **"),
              std::string("**       calculated        **"), std::string("**           by            **"),
              std::string("**       Z E R I N         **"), stars, std::string(" ")})
            unit_write(lu, pad + t);
    }
    // -- the load case header --
    unit_write(lu, "'");
    unit_write(lu, "'");
    unit_write(lu, "'              load case   time");
    unit_write(lu, " LCASETIM   " + ed::I(lcwav, 8) + ed::F(TIME, 12, 3));
    unit_write(lu, "'");
    // -- the loads --
    const std::int32_t lc = lcwav;
    const bool nodal = ipanbufo > 0 || LTYP == 6 || ndl2nl > 0 || IPCOUP > 0;
    // Scratch for the record writers, six words per item. Both use it in turn, so it is sized for
    // the larger count: 10 elements and 12 nodes give 72 words.
    std::vector<std::int32_t> order(6 * static_cast<std::size_t>(std::max(NNP, NEL)));
    const double* elm = FELM;
    const double* nod = FNOD;
    std::vector<double> moved;
    if (iwltot != 0) {
        ZERIN_ASSERT(TOTALS != nullptr, "Load_Write: the total mode needs the caller's totals");
        elm = TOTALS;
        // The nodal totals follow six words per element; with NEL = 10 they start at word 60,
        // counted from 0.
        nod = TOTALS + 6LL * NEL;
        if (ndl2nl > 0) {
            // the line loads of the marked elements moved to their nodes, in a copy of the totals
            moved.assign(TOTALS, TOTALS + 6LL * (NEL + NNP));
            NSLMOV(NNP, NEL, 1, ndl2nl, ar_ref<const std::int32_t>(IW, RW, "MELECC").data(),
                   ar_ref<const std::int32_t>(IW, RW, "MDL2NL").data(),
                   ar_ref<const std::int32_t>(IW, RW, "MELTYP").data(),
                   ar_ref<const std::int32_t>(IW, RW, "MNPC").data(),
                   ar_ref<const std::int32_t>(IW, RW, "MPMNPC").data(),
                   ar_ref<const double>(IW, RW, "TCOORD").data(), ar_opt<const double>(IW, RW, "ECC").data(),
                   moved.data(), moved.data() + 6LL * NEL, 0, LPU, e);
            if (e != 0) return fail();
            elm = moved.data();
            if (LTYP != 6) nod = moved.data() + 6LL * NEL;
        }
    }
    if (inpufo == 1) {
        ZERIN_SERVICE(W, ZWRBLO)
        (NEL, 1, ar_ref<std::int32_t>(IW, RW, "MELEX").data(), &lc,
         ar_ref<std::int32_t>(IW, RW, "MELTYP").data(), elm, order.data(), lu, e);
        if (e == 0 && nodal) {
            // ZeroFixLoad gets a writable array, so it works on this copy and the caller's nodal
            // loads stay as they were. Incremental loads skip that step and are written as given.
            std::vector<double> fn(nod, nod + 6LL * NNP);
            if (iwltot != 0) ZeroFixLoad(NNP, fn.data(), ar_ref<const std::int32_t>(IW, RW, "NBOUN").data());
            ZERIN_SERVICE(W, ZWRNLO)
            (NNP, 1, ar_ref<std::int32_t>(IW, RW, "MNPEX").data(), &lc, fn.data(), order.data(), lu, e);
        }
    } else {
        ZERIN_SERVICE(W, SESBEL)(elm, &lc, NEL, 1, lu, e);
    }
    PTSTRU(mstru(), key::LC_WAV, lcwav + 1, LPU, e);
    if (e != 0) return fail();
}

} // namespace zerin
