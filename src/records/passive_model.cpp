#include "records/passive_model.hpp"

#include <algorithm>
#include <string>

#include "model/model_limitation.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

void mkpass_error(int LPU, std::initializer_list<const char*> lines) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, " * ERROR   IN ROUTINE MKPASS *");
    for (const char* l : lines) unit_write(LPU, l);
}

} // namespace

void MKPASS(const RecordStore& S, int NEL, const std::int32_t* MELEX, const std::int32_t* MNPC,
            const std::int32_t* MPMNPC, const std::int32_t* MELECC, const double* TCOORD, const double* ECC,
            std::int32_t* MELPAS, int& NPASS, std::int32_t* MSCRA, double* TSCRA, int MXLIST, int LPU,
            int& IERR) {
    RecordCursor c(S, "MAKEPASS", LPU, IERR);
    if (RecordCursor::count(S, "MAKEPASS") < 1) return;
    ExternalIndex elements(MELEX, NEL); // element lists: one index, not a search per number
    while (c.next()) {
        const int start = IERR;
        const int n = c.n();
        const int value1 = n >= 1 ? c.integer(1) : 0;
        if (IERR != start) return mkpass_error(LPU, {});
        const int kind = value1 < 0 ? -value1 : value1;
        const int least = kind == 1 ? 7 : kind == 2 ? 11 : kind == 3 ? 2 : 0;
        if (least == 0) {
            IERR = -1;
            return mkpass_error(LPU, {});
        }
        if (n < 1 || n < least) {
            IERR = -1;
            return mkpass_error(LPU, {"   Error during processing of *MAKEPASS* input ",
                                      "   Too few parameters specified !              "});
        }
        if (kind == 3) {
            if (n - 1 > MXLIST) { // the scratch record holds MXLIST element numbers
                mkpass_error(LPU, {"   Error during processing of *MAKEPASS* input "});
                unit_write(LPU, "   More element numbers than the list holds: " + ed::I(n - 1, 10));
                IERR = -1;
                return;
            }
            TSCRA[0] = c.real(1);
            TSCRA[1] = n - 1;
            for (int k = 2; k <= n; ++k) {
                const int id = c.integer(k);
                const int e = elements.find(id);
                if (IERR != start || e < 1) {
                    mkpass_error(LPU, {"   Error during processing of *MAKEPASS* input "});
                    unit_write(LPU, "   Illegal Element number specified: " + ed::I(id, 10));
                    IERR = -1;
                    return;
                }
                TSCRA[k] = e;
            }
        } else {
            for (int k = 1; k <= least; ++k) TSCRA[k - 1] = c.real(k);
        }
        int ierr = 0;
        MKSKP2(TSCRA, NEL, MNPC, MPMNPC, MELECC, TCOORD, ECC, MSCRA, LPU, ierr);
        if (ierr != 0) {
            IERR = -1;
            return mkpass_error(LPU, {});
        }
        // MKSKP2 marks the elements that stay active with 1
        for (int e = 0; e < NEL; ++e)
            if (MSCRA[e] == 0) MELPAS[e] = 1;
    }
    NPASS = static_cast<int>(std::count(MELPAS, MELPAS + NEL, 1));
}

void Pass00(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    ModelPhase M;
    M.IW = IW;
    M.RW = RW;
    M.LPU = LPU;
    auto fail = [&] {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, " * ERROR   IN ROUTINE Pass00 *");
        IERR -= 1;
    };
    const int nnp = M.geti("NNP"), nel = M.geti("NEL"), mxelnp = M.geti("MXELNP");
    const int nldcs = std::max(M.geti("NLDCS"), M.geti("MXLDCS")), nelgrp = M.geti("NELGRP");
    int nskip = 0, npair = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2 && !M.book("MSN2KN", 2LL * nskip, "STRU", "IN")) return fail();
        if (!M.book("MSCRA", std::int64_t{nnp} * mxelnp + 2LL * nel + 3LL * nnp, "SKIP", "IN")) return fail();
        std::int32_t* scra = M.ints("MSCRA").data();
        std::int32_t* keepel = scra;
        std::int32_t* iflag = scra + nel;
        std::int32_t* pairs = pass == 1 ? scra + 2LL * nel : M.ints("MSN2KN").data();
        std::int32_t* mnkeep = M.ints("MNKEEP").data();
        Pass01(M.ints("MELNP").data(), M.ints("MNELNP").data(), mxelnp, nel, nnp, M.ints("MELPAS").data(),
               mnkeep, keepel, nskip);
        if (nskip > 0) {
            std::int32_t* nboun = M.ints("NBOUN").data();
            for (int i = 0; i < nnp; ++i)
                if (mnkeep[i] != 1) std::fill(nboun + 6LL * i, nboun + 6LL * i + 6, 1);
            int ierr = 0;
            npair = 0;
            const double* coord = M.reals("TCOORD").data();
            Mk_MSN2KN(M.ints("MPGNOD").data(), M.ints("MMGNOD").data(), coord, nnp, mnkeep, npair, pairs,
                      nelgrp, LPU, ierr);
            if (ierr == 0 && pass == 1) {
                // block 0 of the load tables is the current load vector; the load cases follow it
                LdCon00(nldcs, M.reals("CLOADI").at(6LL * nnp + 1), M.reals("DLOADI").at(6LL * nel + 1),
                        M.ints("MLOTYP").data(), M.ints("MNPC").data(), M.ints("MPMNPC").data(),
                        M.ints("MELTYP").data(), M.ints("MELECC").data(), coord, M.reals("ECC").data(), nnp,
                        nel, mnkeep, keepel, iflag, npair, pairs, LPU, ierr);
                // the masses of a skipped node go to its kept node as they are
                double* mass = M.reals("TNMASS").data();
                for (int k = 0; k < npair && ierr == 0; ++k) {
                    double* s = mass + 6LL * (pairs[2 * k] - 1);
                    double* t = mass + 6LL * (pairs[2 * k + 1] - 1);
                    for (int i = 0; i < 6; ++i) t[i] += s[i], s[i] = 0.0;
                }
            }
            if (ierr != 0) return fail();
        }
        M.release("MSCRA", "NOCLEAN");
        if (M.IERR != 0) return fail();
        if (nskip == 0) break;
    }
    if (nskip > 0) {
        const std::int32_t* map = M.ints("MSN2KN").data();
        const std::int32_t* mnpex = M.ints("MNPEX").data();
        Pri_MSN2KN(npair, map, mnpex, 6);
        Pri_MSN2KN(npair, map, mnpex, LPU);
    }
    M.puti("NSKIPNOD", nskip);
    if (M.IERR != 0) fail();
}

namespace {

void a_MKPASS(ModelPhase& M) {
    const int nel = M.geti("NEL");
    const int mxlist = std::max(nel, 20);
    if (!M.book("MSCRA", std::max(nel, 1), "SKIP", "IN") || !M.book("TSCRA", mxlist + 2LL, "SKIP", "RE"))
        return;
    int npass = M.geti("NPASS");
    MKPASS(M.store(), nel, M.ints("MELEX").data(), M.ints("MNPC").data(), M.ints("MPMNPC").data(),
           M.ints("MELECC").data(), M.reals("TCOORD").data(), M.reals("ECC").data(), M.ints("MELPAS").data(),
           npass, M.ints("MSCRA").data(), M.reals("TSCRA").data(), mxlist, M.LPU, M.IERR);
    const int ierr = M.IERR;
    M.IERR = 0;
    M.puti("NPASS", npass);
    M.release("TSCRA", "CLEAN");
    M.release("MSCRA", "CLEAN");
    if (ierr != 0) M.IERR = ierr;
}

void a_Pass00(ModelPhase& M) {
    Pass00(M.IW, M.RW, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> passive_model_routines() {
    return {{"MKPASS", a_MKPASS}, {"Pass00", a_Pass00}};
}

} // namespace zerin
