#include "analysis/stiffness_assembly.hpp"

#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/kernels.hpp"
#include "elements/beam/beam_element.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "elements/general/general_matrix.hpp"
#include "elements/joint/flex_element.hpp"
#include "elements/shell/plate_element.hpp"
#include "elements/spring/spring_element_type.hpp"
#include "foundation/spudcan_element.hpp"
#include "input/input_value_keys.hpp"
#include "model/model_checks.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "solver/prescribed_dofs.hpp"
#include "solver/solver_front.hpp"
#include "solver/sparse_numeric.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace zerin {

namespace {

constexpr std::string_view kCalc = "**Calculate stiffness**";
constexpr std::string_view kRecall = "**Recall stiffness**";
// The largest element matrix any element routine writes (48 dofs).
constexpr int kMaxElk = 48 * 48;

std::string pad40(std::string_view s) {
    std::string t(s);
    t.resize(40, ' ');
    return t;
}

// True when the external number IELEX is named by an event IFIRST..ILAST of MEVENT.
bool has_event(const Ref1<const std::int32_t>& mevent, int IELEX, int IFIRST, int ILAST) {
    for (int k = IFIRST; k <= ILAST; ++k)
        if (mevent(3 * k - 2) == IELEX) return true;
    return false;
}

// The elements' places in the sparse matrix, kept from one stiffness pass to the next: each pass
// checks them against the structure first. BUSY while a pass runs, so that a pass inside it (a
// sub-model's) would find its places afresh instead of taking or spoiling the outer pass's.
struct StiffnessPlaces {
    SparsePlaces places;
    bool busy = false;
};
RunBlock<StiffnessPlaces> STFPLA;

// Elements marked to recompute their matrix in the next assembly (1-based; see rebuild_stiffness_of).
RunBlock<std::vector<char>> STFNEW;

} // namespace

void rebuild_stiffness_of(int IEL) {
    std::vector<char>& marks = *STFNEW;
    if (IEL < 1) return;
    if (marks.size() <= static_cast<std::size_t>(IEL)) marks.resize(static_cast<std::size_t>(IEL) + 1, 0);
    marks[static_cast<std::size_t>(IEL)] = 1;
}

void STIFMA(std::int32_t* IW, double* RW, int ITER, int IFIRST, int ILAST, int& IERR) {
    const int lpu = LUNITS.LPU;
    const int nel = SIZCTL.NEL, neq = SIZCTL.NEQ, ntk = SIZCTL.NTK, nmmceq = SIZCTL.NMMCEQ;
    const int isolvr = RUNSTA.ISOLVR;
    Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int e = 0;
    const int npdof = GTSTRU(mstru, key::NPDOF, lpu, e);
    const int mxwelk = GTSTRU(mstru, key::MXWELK, lpu, e);
    if (e != 0) {
        IERR = 1;
        return;
    }
    if (ntk > 0) RVFILL(ar_ref<double>(IW, RW, "TK").data(), ntk, 1, 0.0);
    int pos = 0;
    ARBOOK(IW, "ELK", pos, std::max(mxwelk, kMaxElk), "SCRA", "RE", lpu, e);
    ARBOOK(IW, "TSCRA", pos, std::max(npdof + nmmceq, 1), "SKIP", "RE", lpu, e);
    if (e != 0) {
        IERR = 1;
        return;
    }
    if (npdof > 0 && neq > 0) RVFILL(ar_ref<double>(IW, RW, "SKIE").data(), neq * npdof, 1, 0.0);
    {
        Ref1<double> tscra = ar_ref<double>(IW, RW, "TSCRA");
        if (nmmceq > 0)
            RVCOPY(ar_ref<const double>(IW, RW, "TTCC").data(), tscra.at(npdof + 1), nmmceq, 1, 1);
        if (npdof > 0) {
            RVFILL(tscra.data(), npdof, 1, 1.0);
            int ep = 0;
            PDICEQ(tscra.data(), tscra.at(npdof + 1), SIZCTL.NCEQ, npdof,
                   ar_ref<const std::int32_t>(IW, RW, "MPMCEQ").data(),
                   ar_ref<const std::int32_t>(IW, RW, "MMCEQ").data(),
                   ar_ref<const std::int32_t>(IW, RW, "MPDOFS").data(), 1, lpu, ep);
            if (ep < 0) {
                IERR = 1;
                return;
            }
        }
    }
    Ref1<const std::int32_t> meltyp, melex, melpas, melact, melmod, mevent, mpmnpc;
    // The arrays of the assembly itself, taken where they are booked; one that is not is reported
    // where an element is assembled, as ever (see need below).
    Ref1<double> elk_view, tscra, tk, skie;
    Ref1<const std::int32_t> mpar, madof, meqn, mnpc, mpmceq, mmceq;
    Ref1<std::int32_t> msol;
    // The element lists and the arrays above; fetched again when an element's call has booked or
    // released an array (a beam carried by a shell sub-model books and frees its exchange array).
    std::uint64_t fetched = 0;
    auto fetch = [&] {
        elk_view = ar_opt<double>(IW, RW, "ELK");
        tscra = ar_opt<double>(IW, RW, "TSCRA");
        tk = ar_opt<double>(IW, RW, "TK");
        skie = ar_opt<double>(IW, RW, "SKIE");
        mpar = ar_opt<const std::int32_t>(IW, RW, "MPAR");
        madof = ar_opt<const std::int32_t>(IW, RW, "MADOF");
        meqn = ar_opt<const std::int32_t>(IW, RW, "MEQN");
        mnpc = ar_opt<const std::int32_t>(IW, RW, "MNPC");
        mpmceq = ar_opt<const std::int32_t>(IW, RW, "MPMCEQ");
        mmceq = ar_opt<const std::int32_t>(IW, RW, "MMCEQ");
        msol = ar_opt<std::int32_t>(IW, RW, "MSOL");
        fetched = booking_generation;
        meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
        melex = ar_ref<const std::int32_t>(IW, RW, "MELEX");
        melpas = ar_opt<const std::int32_t>(IW, RW, "MELPAS");
        melact = ar_opt<const std::int32_t>(IW, RW, "MELACT");
        melmod = ar_opt<const std::int32_t>(IW, RW, "MELMOD");
        mevent = ar_opt<const std::int32_t>(IW, RW, "MEVENT");
        mpmnpc = ar_ref<const std::int32_t>(IW, RW, "MPMNPC");
    };
    fetch();
    // A view taken at the fetch, or for one that came back empty the lookup that reports the
    // missing array.
    auto need = [&]<class T>(const Ref1<T>& view, const char* name) -> Ref1<T> {
        return view ? view : ar_ref<T>(IW, RW, name);
    };
    double work[64] = {};
    PassArrays A(IW, RW); // the arrays reached once per pass
    SparsePlaces* kept = nullptr;
    struct Release {
        bool* busy;
        ~Release() {
            if (busy != nullptr) *busy = false;
        }
    } release{nullptr};
    if (isolvr == 2 && !STFPLA->busy) {
        kept = &STFPLA->places;
        kept->check(A.ref<const std::int32_t>("MSOL").data(), A.ref<const std::int32_t>("MEQN").data(),
                    A.ref<const std::int32_t>("MPAR")(3));
        STFPLA->busy = true;
        release.busy = &STFPLA->busy;
    }
    // the marks of this assembly, cleared for the next one
    std::vector<char> marks;
    marks.swap(*STFNEW);
    for (int iel = 1; iel <= nel; ++iel) {
        const int type = meltyp(iel);
        if (!ELTYOK(type) || (melpas && melpas(iel) >= 1) || (melact && melact(iel) != 0)) continue;
        const bool marked = static_cast<std::size_t>(iel) < marks.size() && marks[static_cast<std::size_t>(iel)] != 0;
        const bool calc = IFIRST <= 0 || marked || (mevent && has_event(mevent, melex(iel), IFIRST, ILAST));
        const std::string_view instr = calc ? kCalc : kRecall;
        const int mode = melmod ? melmod(iel) : 0;
        double* elk = need(elk_view, "ELK").data();
        int ndofel = 0, eel = 0;
        bool assemble = true;
        if (mode > 0) {
            X_Stiffness(IW, RW, iel, type, elk, ndofel, mode, pad40(instr), ITER, lpu, eel);
            if (eel < 0) {
                IERR = 1;
                return;
            }
            eel = 0;
        } else {
            switch (type) {
            case kBeamType:
                EL01ST(IW, RW, iel, ITER, calc ? 1 : 0, ndofel, elk, eel);
                break;
            case kSpringToGroundType:
                EL02ST(IW, RW, iel, ITER, calc ? 1 : 0, ndofel, elk, eel);
                break;
            case kNonlinearSpringToGroundType:
                EL04ST(IW, RW, iel, ITER, calc ? 1 : 0, ndofel, elk, eel);
                break;
            case kTwoNodeSpringType:
            case kBeamSpringType:
                EL05ST(IW, RW, iel, ITER, calc ? 1 : 0, ndofel, elk, eel);
                break;
            case kJointElementType:
                EL03ST(IW, RW, iel, elk, ndofel, lpu, eel);
                break;
            case kQuadShellType:
            case kTriShellType:
                ELDUMY(instr, lpu, eel);
                assemble = false;
                break;
            case kSpudcanType: {
                ndofel = 6 * (mpmnpc(iel + 1) - mpmnpc(iel));
                int fail = 0, iter = ITER;
                if (calc) fail = ar_ref<const std::int32_t>(IW, RW, "MMFAIL")(iel);
                SPUCEL(IW, RW, instr, iel, iter, fail, elk, work, lpu, eel);
                break;
            }
            case kPlateType:
                PLATE(IW, RW, instr, iel, ITER, ndofel, elk, work, lpu, eel);
                break;
            case kGeneralMatrixType:
                GEMAEL(IW, RW, pad40(instr), iel, ITER, ndofel, elk, lpu, eel);
                break;
            default:
                // Types 241 and 494 have no stiffness routine of their own: they take the X-element
                // path, and one without a model word would be assembled from a matrix nobody wrote.
                unit_write(lpu, "*** ERROR IN STIFMA ***");
                unit_write(lpu, "   No stiffness routine for element " + ed::I(melex(iel), 8) + "  of type " +
                                    ed::I(type, 4) + " without a model word (MELMOD)");
                IERR = 1;
                return;
            }
            if (eel != 0) {
                IERR = eel;
                return;
            }
        }
        if (fetched != booking_generation) fetch();
        // Without equations (every dof fixed or prescribed) the element matrices are kept for the
        // element increments, and there is no system to assemble them into.
        if (!assemble || neq < 1) continue;
        int ea = 0;
        MADDEM(isolvr, need(elk_view, "ELK").data(), need(tscra, "TSCRA").at(npdof + 1),
               need(mpar, "MPAR").data(), need(madof, "MADOF").data(), need(meqn, "MEQN").data(),
               mpmnpc.data(), need(mnpc, "MNPC").data(), mpmceq.data(), mmceq.data(),
               need(msol, "MSOL").data(), iel, ndofel, lpu, npdof, tk.data(),
               npdof > 0 ? need(skie, "SKIE").data() : nullptr, ea, kept);
        if (ea != 0) {
            IERR = 1;
            return;
        }
    }
    ARFREE(IW, "TSCRA", "NOCLEAN", lpu, e);
    ARFREE(IW, "ELK", "NOCLEAN", lpu, e);
    IERR = e != 0 ? 1 : 0;
}

} // namespace zerin
