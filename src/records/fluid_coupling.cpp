#include "records/fluid_coupling.hpp"
#include "common/nearest_integer.hpp"

#include "common/geometry.hpp"
#include "common/transformations.hpp"
#include "loads/sea/external_fluid/fluid_coupling.hpp"
#include "loads/sea/load_types.hpp"
#include "records/groups.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {

void Pro_CFDSect(const RecordStore& S, int NRISER, int NCFDSECT, int NNP, const std::int32_t* MNPEX,
                 std::int32_t* MRISNODE, double* CFDSECT, int LPU, int& IERR) {
    for (const char* keyword : {"CFD_SECT", "RISERNOD"}) {
        const bool riser = keyword[0] == 'R';
        const int count = riser ? NRISER : NCFDSECT;
        RecordCursor c(S, keyword, LPU, IERR);
        while (c.next()) {
            auto fail = [&](std::string_view text, int value) {
                error_in(LPU, "Pro_CFDSect");
                quoted_read_error(LPU, keyword, detail_line(text, value));
                IERR = -1;
            };
            const int start = IERR;
            const int n = c.n();
            if (n < 2) return fail("   Too few parameters specified          : ", n);
            const int k = c.integer(1);
            int node[2] = {0, 0};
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
                MRISNODE[10 * (k - 1)] = node[0];
                MRISNODE[10 * (k - 1) + 1] = node[1];
            } else {
                CFDSECT[10 * (k - 1)] = node[0];
                CFDSECT[10 * (k - 1) + 1] = node[1];
            }
        }
    }
}

void FSII10(const CouplingElements& E, const std::int32_t* MPWALO, int NWL, double* WALOPR, int LPU,
            int& IERR) {
    // the fluid-interaction entry is found by its type, wherever waves or currents stand before it
    double* r = nullptr;
    for (int k = 1; k <= NWL && r == nullptr; ++k)
        if (nint_code(WALOPR[MPWALO[k - 1] - 1]) == 10) r = WALOPR + (MPWALO[k - 1] - 1);
    if (r == nullptr || nint_code(r[3]) <= 1) return;
    // the coupling's own work array starts at the second word of the special data
    double* A = r + LOASPC(r);
    auto* IA = reinterpret_cast<std::int32_t*>(A);
    auto failed = [&] {
        error_in(LPU, "FSII10");
        IERR = -1;
    };
    int mode = 0;
    for (int pass = 0; pass <= 1; ++pass) {
        if (pass == 1) mode = 1; // the first call books the map and turns it into 2
        for (int e = 1; e <= E.NEL; ++e) {
            if (E.MELTYP[e - 1] != 15) continue;
            double xyz[60] = {}, t12[12] = {};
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
    Pro_CFDSect(M.store(), M.geti("nRiser"), M.geti("nCFDSect"), M.geti("NNP"), M.ints("MNPEX").data(),
                ar_opt<std::int32_t>(M.IW, M.RW, "MRISNODE").data(),
                ar_opt<double>(M.IW, M.RW, "CFDSECT").data(), M.LPU, M.IERR);
}

void a_FSII10(ModelPhase& M) {
    CouplingElements E;
    E.NEL = M.geti("NEL");
    E.MNPC = M.ints("MNPC").data();
    E.MPMNPC = M.ints("MPMNPC").data();
    E.MELLOC = M.ints("MELLOC").data();
    E.MELTYP = M.ints("MELTYP").data();
    E.TCOORD = M.reals("TCOORD").data();
    E.MELECC = M.ints("MELECC").data();
    E.ECC = ar_opt<double>(M.IW, M.RW, "ECC").data();
    E.ZLOC = ar_opt<double>(M.IW, M.RW, "ZLOC").data();
    const Ref1<std::int32_t> mpmpwl = M.ints("MPMPWL");
    const int nwl = mpmpwl(M.geti("NLDCS") + 1) - 1;
    FSII10(E, M.ints("MPWALO").data(), nwl, M.reals("WALOPR").data(), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> fluid_coupling_routines() {
    return {{"Pro_CFDSect", a_Pro_CFDSect}, {"FSII10", a_FSII10}};
}

} // namespace zerin
