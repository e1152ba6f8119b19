/*
 * Takes elements out of the active model and then deals with the nodes this leaves unused. MKPASS
 * turns each MAKEPASS record into a selection in scratch, lets MKSKP2 evaluate it, and collects
 * the result in the MELPAS flags. Pass00 reads those flags, pairs skipped nodes with kept ones,
 * moves loads and masses over, and stores the pairs in MSN2KN. The selection must be complete
 * before Pass00 runs. The two adapters at the end book the scratch space and connect both routines
 * to the model phase.
 */
#include "records/passive_model.hpp"

#include <algorithm>
#include <string>

#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "model/model_limitation.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"

namespace zerin {
namespace {

// Only writes the message; the error flag must be set by the caller.
void mkpass_error(int LPU, std::initializer_list<const char*> lines) {
    unit_write(LPU, "");
    unit_write(LPU, "");
    unit_write(LPU, " * ERROR   IN ROUTINE MKPASS *");
    for (const char* l : lines) unit_write(LPU, l);
}

} // namespace

// The effects of several records add up: a flag set in MELPAS is not cleared here, so an element
// is passive if any record selects it. Without a MAKEPASS record the routine returns early and
// NPASS keeps the value it came in with.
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
        // The sign does not affect the kind, so -2 is checked as kind 2 and needs 11 values, the
        // kind itself included. The signed value still reaches MKSKP2 through TSCRA[0]. An empty
        // record gives kind 0 and is refused.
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
            // The list takes n - 1 numbers behind two leading reals, so the longest one allowed
            // ends at TSCRA[MXLIST + 1], the last of the MXLIST + 2 reals that a_MKPASS books.
            if (n - 1 > MXLIST) { // the scratch record holds MXLIST element numbers
                mkpass_error(LPU, {"   Error during processing of *MAKEPASS* input "});
                unit_write(LPU, "   More element numbers than the list holds: " + ed::I(n - 1, 10));
                IERR = -1;
                return;
            }
            // A record "3 12 15 18" has n = 4 and becomes 3, 3 and then the three internal element
            // numbers, starting at TSCRA[2].
            TSCRA[0] = c.real(1);
            TSCRA[1] = n - 1;
            for (int k = 2; k <= n; ++k) {
                const int id = c.integer(k);
                // The record holds external numbers while MKSKP2 gets internal ones; the message
                // below prints the external number the user wrote.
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
            // Values beyond the required count are not read.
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
    // Counted afresh from the flags, so elements selected by two records count once and flags set
    // before this call are included.
    NPASS = static_cast<int>(std::count(MELPAS, MELPAS + NEL, 1));
}

// Works on a ModelPhase of its own, whose error flag starts apart from the caller's IERR; failures
// reach the caller only through fail, which lowers IERR by 1.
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
    const int nnp = M.geti(key::NNP), nel = M.geti(key::NEL), mxelnp = M.geti(key::MXELNP);
    const int nldcs = std::max(M.geti(key::NLDCS), M.geti(key::MXLDCS)), nelgrp = M.geti(key::NELGRP);
    int nskip = 0, npair = 0;
    // The first pass finds nskip, builds the pairs in scratch and moves loads and masses. The
    // second books MSN2KN at the size now known and builds the pairs there. The transfers are tied
    // to pass 1, as repeating them would apply them twice.
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2 && !M.book("MSN2KN", 2LL * nskip, "STRU", "IN")) return fail();
        if (!M.book("MSCRA", std::int64_t{nnp} * mxelnp + 2LL * nel + 3LL * nnp, "SKIP", "IN")) return fail();
        // scratch: kept-element flags, element flags, then room for a pair per skipped node
        const Ref1<std::int32_t> scra = M.ints("MSCRA"), mnkeep = M.ints("MNKEEP");
        std::int32_t* keepel = view_head(scra, nel);
        std::int32_t* iflag = scra.sub(nel + 1, nel).data();
        Pass01(view_head(M.ints("MELNP"), std::int64_t{mxelnp} * nnp), view_head(M.ints("MNELNP"), nnp),
               mxelnp, nel, nnp, view_head(M.ints("MELPAS"), nel), view_head(mnkeep, nnp), keepel, nskip);
        if (nskip > 0) {
            // With 6 elements the scratch pairs begin at word 13, behind two blocks of 6 element
            // flags.
            std::int32_t* pairs = pass == 1 ? scra.sub(2LL * nel + 1, 2LL * nskip).data()
                                            : view_head(M.ints("MSN2KN"), 2LL * nskip);
            const Ref1<std::int32_t> nboun = M.ints("NBOUN");
            // All six NBOUN words of a node that is not kept become 1; for node 3 these are words
            // 13 to 18, as the end position is exclusive. Doing it again in the second pass
            // changes nothing.
            for (int i = 1; i <= nnp; ++i)
                if (mnkeep(i) != 1) std::fill(nboun.at(6LL * (i - 1) + 1), nboun.at(6LL * i + 1), 1);
            int ierr = 0;
            // Reset so that the second pass does not start from the count of the first.
            npair = 0;
            const double* coord = view_head(M.reals("TCOORD"), 3LL * nnp);
            const Ref1<std::int32_t> mpgnod = M.ints("MPGNOD");
            // Without groups both lengths are 0 and the pointer is not read. Two groups of 3 and 4
            // nodes have pointers 1, 4, 8, which gives 7 words.
            const std::int64_t ng = nelgrp >= 1 ? nelgrp + 1LL : 0,
                               ngnod = nelgrp >= 1 ? mpgnod(ng) - 1LL : 0;
            Mk_MSN2KN(view_head(mpgnod, ng), view_head(M.ints("MMGNOD"), ngnod), coord, nnp,
                      view_head(mnkeep, nnp), npair, pairs, nelgrp, LPU, ierr);
            if (ierr == 0 && pass == 1) {
                // block 0 of the load tables is the current load vector; the load cases follow it
                const Ref1<std::int32_t> mpmnpc = M.ints("MPMNPC");
                const std::int64_t nconn = nel >= 1 ? mpmnpc(nel + 1) - 1LL : 0;
                LdCon00(nldcs, M.reals("CLOADI").at(6LL * nnp + 1), M.reals("DLOADI").at(6LL * nel + 1),
                        view_head(M.ints("MLOTYP"), std::int64_t{nel} * nldcs),
                        view_head(M.ints("MNPC"), nconn), view_head(mpmnpc, nel + 1LL),
                        view_head(M.ints("MELTYP"), nel), view_head(M.ints("MELECC"), nconn), coord,
                        M.reals("ECC").at(1), nnp, nel, view_head(mnkeep, nnp), keepel, iflag, npair, pairs,
                        LPU, ierr);
                // the masses of a skipped node go to its kept node as they are
                const Ref1<double> mass = M.reals("TNMASS");
                for (int k = 1; k <= npair && ierr == 0; ++k) {
                    // Word p - 1 holds the skipped node and word p the kept one. With 6 elements
                    // the first pair has p = 14, matching the start at word 13.
                    const std::int64_t p = 2LL * (nel + k);
                    const std::int64_t s = 6LL * (scra(p - 1) - 1), t = 6LL * (scra(p) - 1);
                    // Each value is added to the kept node before it is cleared on the skipped
                    // one, so the total mass is unchanged and several skipped nodes can share a
                    // kept node.
                    for (int i = 1; i <= 6; ++i) mass(t + i) += mass(s + i), mass(s + i) = 0.0;
                }
            }
            if (ierr != 0) return fail();
        }
        M.release("MSCRA", "NOCLEAN");
        if (M.IERR != 0) return fail();
        // With nothing skipped there is no second pass and MSN2KN is not booked.
        if (nskip == 0) break;
    }
    if (nskip > 0) {
        const std::int32_t* map = view_head(M.ints("MSN2KN"), 2LL * npair);
        const std::int32_t* mnpex = view_head(M.ints("MNPEX"), nnp);
        Pri_MSN2KN(npair, map, mnpex, 6);
        Pri_MSN2KN(npair, map, mnpex, LPU);
    }
    // Also written when it is 0, so the stored count always belongs to this run.
    M.puti(key::nSkipNod, nskip);
    if (M.IERR != 0) fail();
}

namespace {

void a_MKPASS(ModelPhase& M) {
    const int nel = M.geti(key::NEL);
    // The floor of 20 matters for small models: a kind 2 record stores 11 reals however few
    // elements there are.
    const int mxlist = std::max(nel, 20);
    if (!M.book("MSCRA", std::max(nel, 1), "SKIP", "IN") || !M.book("TSCRA", mxlist + 2LL, "SKIP", "RE"))
        return;
    // Read first because MKPASS leaves it untouched when there are no records, and it is written
    // back below in either case.
    int npass = M.geti(key::NPASS);
    const Ref1<std::int32_t> mpmnpc = M.ints("MPMNPC");
    const std::int64_t nconn = nel >= 1 ? mpmnpc(nel + 1) - 1LL : 0;
    MKPASS(M.store(), nel, view_head(M.ints("MELEX"), nel), view_head(M.ints("MNPC"), nconn),
           view_head(mpmnpc, nel + 1LL), view_head(M.ints("MELECC"), nconn), M.reals("TCOORD").at(1),
           M.reals("ECC").at(1), view_head(M.ints("MELPAS"), nel), npass,
           view_head(M.ints("MSCRA"), std::max(nel, 1)), view_head(M.reals("TSCRA"), mxlist + 2LL), mxlist,
           M.LPU, M.IERR);
    // The flag is set aside so that storing the count and releasing the scratch start with a clear
    // one. It is put back only if it was set, so an error raised by those calls is not wiped out.
    const int ierr = M.IERR;
    M.IERR = 0;
    M.puti(key::NPASS, npass);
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
