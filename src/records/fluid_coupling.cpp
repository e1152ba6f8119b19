/*
 * Prepares the model data that an outside fluid computation needs. Pro_CFDSect turns the external
 * node numbers of section and riser records into internal ones and stores them in columns of ten
 * words. FSII10 locates the fluid-interaction entry in the wave-load data and lets FSII04 and
 * FSII11 build their maps inside that entry, beam by beam and then for the whole model. The
 * adapters at the end fetch the arrays from the model phase, and the routine table offers them by
 * name.
 */
#include "input/input_value_keys.hpp"
#include "records/fluid_coupling.hpp"
#include "common/element_types.hpp"
#include "common/nearest_integer.hpp"

#include "common/geometry.hpp"
#include "common/transformations.hpp"
#include "loads/sea/external_fluid/fluid_coupling.hpp"
#include "loads/sea/load_types.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

void Pro_CFDSect(const RecordStore& S, int NRISER, int NCFDSECT, int NNP, Ref1<const std::int32_t> MNPEX,
                 Ref1<std::int32_t> MRISNODE, Ref1<double> CFDSECT, int LPU, int& IERR) {
    for (const char* keyword : {"CFD_SECT", "RISERNOD"}) {
        const bool riser = keyword[0] == 'R';
        const int count = riser ? NRISER : NCFDSECT;
        RecordCursor c(S, keyword, LPU, IERR);
        while (c.next()) {
            // Callers return the result of this void lambda, so the first fault ends the whole
            // routine and later records of either keyword are not read.
            auto fail = [&](std::string_view text, int value) {
                error_in(LPU, "Pro_CFDSect");
                quoted_read_error(LPU, keyword, detail_line(text, value));
                IERR = -1;
            };
            // Failed reads show up as a change of IERR against this value, which is why k and the
            // nodes are judged only through comparisons with it.
            const int start = IERR;
            const int n = c.n();
            if (n < 2) return fail("   Too few parameters specified          : ", n);
            const int k = c.integer(1);
            int node[2] = {0, 0};
            // A record with n = 2 holds the number and one node: the loop stops before j = 1 and
            // node[1] keeps its 0.
            for (int j = 0; j < 2 && j + 2 <= n; ++j) {
                const int ext = c.integer(j + 2);
                if (IERR != start) break;
                node[j] = find_external(ext, MNPEX, NNP);
                if (node[j] < 1) return fail("   Nonexsisting Node ID     : ", ext);
            }
            if (IERR != start) {
                error_in(LPU, "Pro_CFDSect");
                IERR = -1;
                return;
            }
            // the tables have a column for each counted section and riser only
            if (k < 1 || k > count)
                return fail(riser ? "   Illegal Riser Number     : " : "   Illegal Section Number   : ", k);
            if (riser) {
                // Column k starts at word 10 * (k - 1) + 1, so riser 3 fills words 21 and 22. A
                // later record with the same number overwrites the earlier one.
                MRISNODE(10 * (k - 1) + 1) = node[0];
                MRISNODE(10 * (k - 1) + 2) = node[1];
            } else {
                CFDSECT(10 * (k - 1) + 1) = node[0];
                CFDSECT(10 * (k - 1) + 2) = node[1];
            }
        }
    }
}

void FSII10(const CouplingElements& E, Ref1<const std::int32_t> MPWALO, int NWL, Ref1<double> WALOPR, int LPU,
            int& IERR) {
    // the fluid-interaction entry is found by its type, wherever waves or currents stand before it
    std::int64_t first = 0;
    // Here first becomes the entry's start word in WALOPR, not its place in the list; 0 means not
    // found and also ends the search at the first match.
    for (int k = 1; k <= NWL && first == 0; ++k)
        if (nint_code(WALOPR(MPWALO(k))) == 10) first = MPWALO(k);
    if (first == 0 || nint_code(WALOPR(first + 3)) <= 1) return;
    // the coupling's own work array starts at the second word of the special data
    const std::int64_t own = first + LOASPC(WALOPR.at(first));
    double* A = WALOPR.at(own);
    // IA and A address the same storage, so the map builders can keep integers and reals in one
    // work array; an index into one is not an index into the other.
    auto* IA = reinterpret_cast<std::int32_t*>(A);
    auto failed = [&] {
        error_in(LPU, "FSII10");
        IERR = -1;
    };
    // The mode lives outside both loops because its value must carry over from beam to beam;
    // resetting it per beam would make each look like the first call of the pass.
    int mode = 0;
    for (int pass = 0; pass <= 1; ++pass) {
        if (pass == 1) mode = 1; // the first call books the map and turns it into 2
        for (int e = 1; e <= E.NEL; ++e) {
            if (E.MELTYP[e - 1] != kBeamType) continue;
            double xyz[60] = {}, t12[12] = {};
            // Each step runs only if the one before succeeded, since FSII04 needs both the
            // coordinates and the transformation.
            int ierr = 0;
            COOELM(e, xyz, E.MNPC, E.MPMNPC, E.MELECC, E.TCOORD, E.ECC, 9, 20, LPU, ierr);
            if (ierr == 0) BTRAN1(e, E.MELLOC, E.ZLOC, xyz, t12, LPU, ierr);
            if (ierr == 0) FSII04(IA, A, e, 15, mode, xyz, t12, LPU, ierr);
            if (ierr != 0) return failed();
        }
    }
    int ierr = 0;
    FSII11(IA, A, E, LPU, ierr);
    if (ierr != 0) failed();
}

namespace {

void a_Pro_CFDSect(ModelPhase& M) {
    // Either table may be absent. With a count of 0 the range check on k refuses every record
    // before the table is indexed.
    Pro_CFDSect(M.store(), M.geti(key::nRiser), M.geti(key::nCFDSect), M.geti(key::NNP), M.ints("MNPEX"),
                ar_opt<std::int32_t>(M.IW, M.RW, "MRISNODE"), ar_opt<double>(M.IW, M.RW, "CFDSECT"), M.LPU,
                M.IERR);
}

void a_FSII10(ModelPhase& M) {
    CouplingElements E;
    E.NEL = M.geti(key::NEL);
    // the coupling maps take the model as pointers and read it at any element and node
    E.MNPC = M.ints_all("MNPC");
    E.MPMNPC = M.ints_all("MPMNPC");
    E.MELLOC = M.ints_all("MELLOC");
    E.MELTYP = M.ints_all("MELTYP");
    E.TCOORD = M.reals_all("TCOORD");
    E.MELECC = M.ints_all("MELECC");
    E.ECC = M.reals_all_opt("ECC");
    E.ZLOC = M.reals_all_opt("ZLOC");
    const Ref1<std::int32_t> mpmpwl = M.ints("MPMPWL");
    // MPMPWL holds one start more than there are load cases, and the last one points just past the
    // list: starts 1, 4, 6 for two cases give nwl = 5.
    const int nwl = mpmpwl(M.geti(key::NLDCS) + 1) - 1;
    FSII10(E, M.ints("MPWALO"), nwl, M.reals("WALOPR"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> fluid_coupling_routines() {
    return {{"Pro_CFDSect", a_Pro_CFDSect}, {"FSII10", a_FSII10}};
}

} // namespace zerin
