/*
 * Brings the elements' state up to date after a solution pass and records changes as events.
 * STRNEW first settles joint springs, inactive elements, fractures and a ship impact, then updates
 * the elements one by one, and finishes with checks over the whole model. STRFRA is its
 * counterpart for steps with iterations: it applies the fracture checks and judges the springs on
 * the state the step ended in. Both share the event list in MEVENT, counted by RUNSTA.NEVENT, and
 * return a positive IERR on failure although many child routines signal with negative values.
 */
#include "analysis/status_update.hpp"

#include <algorithm>
#include <string>

#include "analysis/analysis_value_keys.hpp"
#include "analysis/beam_hinges.hpp"
#include "analysis/geometry_update.hpp"
#include "analysis/member_checks.hpp"
#include "analysis/spring_impact_checks.hpp"
#include "analysis/spring_status.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/event_list.hpp"
#include "common/not_available.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/shell/plate_element.hpp"
#include "elements/spring/spring_curves.hpp"
#include "elements/spring/spring_formulation2.hpp"
#include "foundation/spudcan_element.hpp"
#include "input/input_value_keys.hpp"
#include "model/model_checks.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {

namespace {

using I32 = std::int32_t;

void excessive_failures(int LPU) {
    unit_write(LPU, "");
    unit_write(LPU, " * ERROR   IN ROUTINE STRNEW - EXCESSIVE MEMBER FAILURES");
    unit_write(LPU, "   NUMBER OF ELEMENT MESSAGES EXCEEDS LIMIT");
    unit_write(LPU, "   POSSIBLE INDICATION OF ITERATION DIVERGENCE");
}

// A child's negative error word ends the update with its line; IERR its absolute value.
bool failed(int ierr, const char* line, int LPU, int& IERR) {
    // Only negative words count as failure here; a child's -1 reaches the caller as 1.
    if (ierr >= 0) return false;
    unit_write(LPU, line);
    IERR = -ierr;
    return true;
}

// Phase 6: a fracture found in the step for the member of an impact is taken back; the step's
// other fractures stay counted.
void impact_fracture_taken_back(std::int32_t* IW, double* RW, int LPU, int& ierr) {
    if (SIZCTL.NEWFRA <= 0) return;
    // IMPFRA stores this number, but STRNEW calls impact_check only after this routine, so a
    // number found here was stored before the present call.
    const int e = mstru_value(IW, RW, key::IelImpFr, LPU);
    if (e < 1 || e > SIZCTL.NEL) return;
    auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    if (mfract(e) >= 0) return;
    // The event goes first: if its removal fails, the fracture word and the counter stay as they
    // were and still agree with the list.
    DELEVT(IW, RW, e, LPU, ierr);
    if (ierr < 0) return;
    mfract(e) = 0;
    --SIZCTL.NEWFRA;
}

} // namespace

// Position comes before type in the parameters, while UPEVEN takes type before position; swapping
// them would compile and record the wrong event.
bool append_event(std::int32_t* IW, double* RW, int IELEX, int IPOS, int ITYPE, int LPU) {
    auto mevent = ar_ref<I32>(IW, RW, "MEVENT");
    // An event needs three words, so an array of 301 words holds 100 events.
    const int cap = static_cast<int>(ar_len(IW, "MEVENT") / 3);
    int ierr = 0;
    UPEVEN(RUNSTA.NEVENT, mevent.data(), IELEX, ITYPE, IPOS, cap, LPU, ierr);
    if (ierr == 0) return true;
    excessive_failures(LPU);
    return false;
}

namespace {

// Whether the step's event list already holds event (IELEX, IPOS, ITYPE).
bool in_event_list(std::int32_t* IW, double* RW, int IELEX, int IPOS, int ITYPE) {
    const auto mevent = ar_ref<I32>(IW, RW, "MEVENT");
    // The second bound keeps the search within the array even if the counter were larger than its
    // capacity.
    for (int k = 1; k <= RUNSTA.NEVENT && 3LL * k <= ar_len(IW, "MEVENT"); ++k)
        if (mevent(3LL * k - 2) == IELEX && mevent(3LL * k - 1) == IPOS && mevent(3LL * k) == ITYPE)
            return true;
    return false;
}

// The curve springs of the element-type path on the state the step's iterations reached: a curve
// point passed in the iterations (the predictor having stopped short of it) changes the state in
// this step, with its event, as one the predictor passes; otherwise the step would hide it and the
// next step would find the spring already beyond it.
void spring_states_at_end(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto melmod = ar_opt<I32>(IW, RW, "MELMOD");
    const auto melpas = ar_ref<I32>(IW, RW, "MELPAS");
    const auto melact = ar_opt<I32>(IW, RW, "MELACT");
    const auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    const auto melex = ar_ref<I32>(IW, RW, "MELEX");
    for (int iel = 1; iel <= SIZCTL.NEL; ++iel) {
        const int t = meltyp(iel);
        if (!is_curve_spring(t) || !ELTYOK(t) || melpas(iel) != 0 || mfract(iel) != 0 ||
            (melact && melact(iel) != 0))
            continue;
        // Without a MELMOD array an element counts as kind 0.
        const int kind = melmod ? melmod(iel) : 0;
        if (kind == 2) {
            // a joint spring: yielding or coming back inside its capacity in the iterations is
            // the step's event as it is in the predictor
            const auto mpelhi = ar_ref<I32>(IW, RW, "MPELHI");
            const double* h = ar_ref<double>(IW, RW, "ELHIST").at(mpelhi(iel));
            const int change = joint_spring_flag_change(h);
            const int pos = change == 5 ? 2 : 1;
            // The predictor may already have recorded this event in the step; the search keeps it
            // from being listed twice.
            if (change != 0 && !in_event_list(IW, RW, melex(iel), pos, change) &&
                !append_event(IW, RW, melex(iel), pos, change, LPU)) {
                IERR = 1;
                return;
            }
            continue;
        }
        if (kind != 0) continue;
        // SPREND judges from the history at the step's start, so a spring without a saved one is
        // left as it is.
        const double* h0 = spring_start_history(iel);
        if (h0 == nullptr) continue;
        int e = 0;
        const bool changed =
            SPREND(iel, ar_ref<I32>(IW, RW, "MELMAT"), ar_ref<double>(IW, RW, "TMAPA"), MAXDIM.MXMAPR,
                   ar_ref<double>(IW, RW, "ELHIST"), ar_ref<I32>(IW, RW, "MPELHI"), h0,
                   ar_ref<double>(IW, RW, "UL"), ar_ref<double>(IW, RW, "ULPRE"), t, LPU, e);
        if (e != 0) {
            unit_write(LPU, "** ERROR RETURN FROM SPREND  **");
            IERR = 1;
            return;
        }
        // SPREND returns true only when the predictor saw no change in the element; the list is
        // searched as well, so an event already there is not repeated.
        if (changed && !in_event_list(IW, RW, melex(iel), 1, 5) &&
            !append_event(IW, RW, melex(iel), 1, 5, LPU)) {
            IERR = 1;
            return;
        }
    }
}

} // namespace

void STRFRA(std::int32_t* IW, double* RW, int& IERR) {
    IERR = 0;
    // With ITMAX = 0 there is no iterated end state, and STRNEW has then called FRACH2 itself in
    // its first pass.
    if (SIZCTL.NEL < 1 || SIZCTL.ITMAX == 0) return;
    int e = 0;
    FRACH2(IW, RW, LUNITS.LPU, e);
    if (failed(e, "*** STRNEW : ERROR RETURN FROM  FRACH2 *", LUNITS.LPU, IERR)) return;
    spring_states_at_end(IW, RW, LUNITS.LPU, IERR);
}

void STRNEW(std::int32_t* IW, double* RW, int ITER, int& IERR) {
    IERR = 0;
    const int LPU = LUNITS.LPU;
    const int nel = SIZCTL.NEL;
    int e = 0;
    // Without elements there is no state to bring up to date.
    if (nel < 1) return;
    // -- joint interaction of springs, sleeping elements, fractures --
    if (ITER == 0 && mstru_value(IW, RW, key::QAL, LPU) > 0 && SIZCTL.NJOINT > 0) {
        Qal_Check(IW, RW, LPU, e);
        if (e == 0) Qal_Update(IW, RW, LPU, e);
        if (e != 0) {
            IERR = 1;
            return;
        }
    }
    if (ITER == 0) {
        ACTEVT(IW, RW, LPU, e);
        if (e != 0) {
            IERR = 1;
            return;
        }
    }
    if (SIZCTL.ITFRAC != 0) TFRAC2(IW, RW, LPU, e);
    if (failed(e, "*** STRNEW : ERROR RETURN FROM  FRACH2 *", LPU, IERR)) return;
    // with iterations the criteria judge the step's end state (STRFRA), not its predictor
    if (ITER == 0 && SIZCTL.ITMAX == 0) FRACH2(IW, RW, LPU, e);
    if (failed(e, "*** STRNEW : ERROR RETURN FROM  FRACH2 *", LPU, IERR)) return;
    // Comes before the element loop, which skips elements with a nonzero MFRACT word: a member
    // whose fracture is taken back is thus still updated in this pass. The same holds for
    // fractures withdrawn in impact_check.
    impact_fracture_taken_back(IW, RW, LPU, e);
    if (failed(e, "*** STRNEW : ERROR RETURN FROM  FRACH2 *", LPU, IERR)) return;
    if (ITER == 0 && mstru_value(IW, RW, key::IPFPFRAC, LPU) == 1) ANGFRA(IW, RW, LPU, e);
    if (failed(e, "*** STRNEW : ERROR RETURN FROM  FRACH2 *", LPU, IERR)) return;
    if (SIZCTL.DENTSW != 0) RSCOLL(IW, RW, LPU, e);
    if (failed(e, "*** STRNEW : ERROR RETURN FROM  RSCOLL *", LPU, IERR)) return;
    // -- ship impact --
    if (SIZCTL.IMPCSW == 1) {
        impact_check(IW, RW, LPU, e);
        if (failed(e, "*** STRNEW : ERROR RETURN FROM  RSCOLL *", LPU, IERR)) return;
    }

    // -- the elements in the order of their external numbers --
    const auto melso = ar_ref<I32>(IW, RW, "MELSO");
    const auto meltyp = ar_ref<I32>(IW, RW, "MELTYP");
    const auto melmod = ar_opt<I32>(IW, RW, "MELMOD");
    const auto melpas = ar_ref<I32>(IW, RW, "MELPAS");
    const auto melact = ar_opt<I32>(IW, RW, "MELACT");
    const auto mfract = ar_ref<I32>(IW, RW, "MFRACT");
    for (int k = 1; k <= nel; ++k) {
        // Events are appended as elements are met, so MELSO also sets the order of the events from
        // this loop.
        const int iel = melso(k);
        const int t = meltyp(iel);
        if (!ELTYOK(t) || melpas(iel) != 0 || mfract(iel) != 0 || (melact && melact(iel) != 0)) continue;
        const int kind = melmod ? melmod(iel) : 0;
        if (t == kPlateType) {
            int nd = 0;
            PLATE(IW, RW, instr_word("**Update status**"), iel, ITER, nd, nullptr, nullptr, LPU, e);
        } else if ((t == kQuadShellType || t == kTriShellType) && kind < 1) {
            ELDUMY("**Update material status**", LPU, e);
        } else if (t == kSpudcanType) {
            auto mmfail = ar_ref<I32>(IW, RW, "MMFAIL");
            // The status before the update goes to MMFOLD when that array exists. SPUCEL works on
            // a local copy, so a failure leaves MMFAIL unchanged.
            const int old = mmfail(iel);
            if (const auto mmfold = ar_opt<I32>(IW, RW, "MMFOLD")) mmfold(iel) = old;
            int status = old;
            SPUCEL(IW, RW, std::string_view("**Update material status**"), iel, status, ITER, nullptr,
                   nullptr, LPU, e);
            if (e == 0) {
                mmfail(iel) = status;
                // Only the change from 0 to 1 is an event; a spudcan that stays at 1 is not
                // reported again.
                if (old == 0 && status == 1 &&
                    !append_event(IW, RW, ar_ref<I32>(IW, RW, "MELEX")(iel), 7, 1, LPU)) {
                    IERR = 1;
                    return;
                }
            }
        } else if (is_curve_spring(t) && ITER == 0 && kind == 0) {
            const auto melmat = ar_ref<I32>(IW, RW, "MELMAT");
            const auto tmapa = ar_ref<double>(IW, RW, "TMAPA");
            const auto elhist = ar_ref<double>(IW, RW, "ELHIST");
            const auto mpelhi = ar_ref<I32>(IW, RW, "MPELHI");
            const auto dul = ar_ref<double>(IW, RW, "DUL");
            auto mevent = ar_ref<I32>(IW, RW, "MEVENT");
            SPRCH2(iel, melmat, tmapa, MAXDIM.MXMAPR, elhist, mpelhi, ar_ref<double>(IW, RW, "UL"), dul, t,
                   RUNSTA.NEVENT, mevent, static_cast<int>(ar_len(IW, "MEVENT") / 3),
                   ar_ref<I32>(IW, RW, "MELEX"), LPU, e);
            if (e != 0) {
                unit_write(LPU, "** ERROR RETURN FROM SPRCH2  **");
                IERR = 1;
                return;
            }
            // Must follow SPRCH2, whose reversal check needs the previous step's increment in
            // history word 4; this call overwrites it with the present one. SPREND later reads the
            // new value as the predictor's increment.
            SPRHIS(iel, melmat, tmapa, MAXDIM.MXMAPR, elhist, mpelhi, dul, t);
            if (e == 0)
                SPRRAT(iel, ar_ref<double>(IW, RW, "TFLE").at(ar_ref<I32>(IW, RW, "MPEVEC")(iel)),
                       ar_ref<double>(IW, RW, "RELPA")
                           .at(static_cast<std::int64_t>(MAXDIM.MXELRE) * (iel - 1) + 1),
                       t, melmat, MAXDIM.MXMAPR, tmapa, LPU, e);
            if (e != 0) {
                unit_write(LPU, "** ERROR RETURN FROM SPUPDA  **");
                IERR = 1;
                return;
            }
        } else if ((t == kBeamType || t == kLinkBeamType) && kind < 1) {
            // This routine reports straight into IERR and not into e, hence its own test.
            update_beam_hinges(IW, RW, iel, IERR);
            if (IERR != 0) return;
        }
        // Catches the error word of the branches above that do not test it themselves, such as
        // those for plates, shells and spudcans.
        if (e != 0) {
            IERR = 1;
            return;
        }
    }

    // -- checks after the element loop --
    if (ITER == 0) {
        MIDBUC(IW, RW, LPU, e);
        if (e != 0) {
            IERR = 1;
            return;
        }
        // A second limit besides the capacity of MEVENT: with 50 elements, more than 200 events in
        // the step stop the run as a sign of divergence.
        if (RUNSTA.NEVENT > 4 * nel) {
            excessive_failures(LPU);
            IERR = 1;
            return;
        }
    }
    CHKLBU(IW, RW, LPU, e);
    if (failed(e, "*** STRNEW : ERROR RETURN FROM  CHKLBU *", LPU, IERR)) return;
    PLASMA(IW, RW, LPU, e);
    if (failed(e, "*** STRNEW : ERROR RETURN FROM  PLASMA *", LPU, IERR)) return;
    // -- the positions' status for the next call --
    const auto mmfc = ar_ref<I32>(IW, RW, "MMFC");
    auto mmfco = ar_ref<I32>(IW, RW, "MMFCO");
    if (nel < 1) return;
    // Must stay last: the checks above may still need the status of the previous call in MMFCO.
    // With three positions per element, 50 elements copy 150 words. A return on an error above
    // leaves the old status in place.
    std::copy_n(mmfc.at(1), 3LL * nel, mmfco.at(1));
    (void)mmfc.at(3LL * nel);
    (void)mmfco.at(3LL * nel);
}

} // namespace zerin
