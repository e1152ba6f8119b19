// The two calls a beam makes on its shell sub-model: the stiffness call condenses the shell FE
// model onto the beam's twelve end dofs; the update call prescribes the deformational part of the
// beam's end increments at the support points, follows it through the shell FE model and then runs
// the fixed number of local equilibrium iterations with the support points held. Both read and
// write the beam's exchange work array IWX/RWX; everything kept between calls stays in IWL/RWL.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/element_types.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "elements/shell/corot_shell.hpp"
#include "input/input_value_keys.hpp"
#include "records/record_conventions.hpp"
#include "results/results_value_keys.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "surfmesh/surfmesh_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

struct Need {
    const char* name;
    std::int64_t len;
};

// Every array the calls read, at least as long as they read it: a missing or short one is refused
// instead of read past.
bool booked(I32* IW, std::initializer_list<Need> needs) {
    for (const Need& n : needs)
        if (ar_info(IW, n.name).pos <= 0 || ar_len(IW, n.name) < n.len) return false;
    return true;
}

// The exchange arrays of a beam call carry two support points; a sub-model with more (a plate)
// cannot be served through them.
bool beam_submodel(I32* IWL, double* RWL, I32* IWX, int LPU, int& e) {
    if (!booked(IWL, {{"MSTRU", 1}}) || GTSTRU(ar_ref<I32>(IWL, RWL, "MSTRU"), key::NNPSUP, LPU, e) != 2 ||
        e != 0)
        return false;
    return booked(IWX, {{"U", 12},
                        {"DU", 12},
                        {"TNROT", 18},
                        {"VRKLC", 1},
                        {"BEAMPR", 3},
                        {"ESKEL", 144},
                        {"TFLE", 12},
                        {"S0", 12},
                        {"TRANSI", 9}}) &&
           booked(IWL, {{"TCOORD", 6},
                        {"TRANSI", 9},
                        {"TRANS0", 9},
                        {"USUP", 12},
                        {"USUPPR", 12},
                        {"DUSUP", 12},
                        {"UGSUP1", 6},
                        {"X_INI", 6}});
}

// BEAMPR(3) := I_CORO: the beam reads it as its frame flag.
void set_formulation(I32* IWL, double* RWL, I32* IWX, double* RWX, int LPU, int& e) {
    const int icoro = GTSTRU(ar_ref<I32>(IWL, RWL, "MSTRU"), key::I_CORO, LPU, e);
    if (e == 0 && ar_len(IWX, "BEAMPR") >= 3)
        ar_ref<double>(IWX, RWX, "BEAMPR")(3) = icoro;
    else
        e = -1;
}

// Whether the increments PRESC of the support points are all zero (PRESC null: a local iteration's),
// for the skyline solver (whose leading equations are the interior ones).
bool supports_held(I32* IWL, double* RWL, const double* PRESC, int LPU, int& e) {
    const Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int NNPSUP = GTSTRU(S, key::NNPSUP, LPU, e), ISOLVR = GTSTRU(S, key::ISOLVR, LPU, e);
    if (e != 0 || ISOLVR != 1) return false;
    return PRESC == nullptr || std::all_of(PRESC, PRESC + 6 * NNPSUP, [](double v) { return v == 0.0; });
}

} // namespace

void VRKGlStf(I32* IWL, double* RWL, I32* IWX, double* RWX, int LPU, int& IERR) {
    int e = 0;
    if (!beam_submodel(IWL, RWL, IWX, LPU, e)) return fail_in(LPU, "VRKGlStf", IERR);
    PTSTRU(ar_ref<I32>(IWL, RWL, "MSTRU"), key::ITER, 0, LPU, e);
    // the whole system is formed and factorised anew: no condensation is left open
    PTSTRU(ar_ref<I32>(IWL, RWL, "MSTRU"), key::CNDOPEN, 0, LPU, e);
    if (e == 0) VRKSTF(IWL, RWL, LPU, e);
    if (e == 0) VRKLOA(IWL, RWL, ar_ref<double>(IWX, RWX, "VRKLC").data(), LPU, e);
    if (e == 0) VRKL2S(IWL, RWL, IWX, RWX, LPU, e);
    if (e == 0) set_formulation(IWL, RWL, IWX, RWX, LPU, e);
    if (e != 0) fail_in(LPU, "VRKGlStf", IERR);
}

void VRKINC(I32* IWL, double* RWL, I32* IWX, double* RWX, const double* PRESC, int LPU, int& IERR) {
    int e = 0;
    VRKSTF(IWL, RWL, LPU, e);
    if (e == 0) VRKLOA(IWL, RWL, ar_ref<double>(IWX, RWX, "VRKLC").data(), LPU, e);
    // With the support points held (a local iteration) the back-substitution reads the interior
    // equations alone: the condensation onto the support points, a fifth of the factorisation, and
    // the condensed matrix and vectors that nothing reads before the next stiffness call replaces
    // them, are left out. (A held point's zero increment adds nothing to the interior values: the
    // back-substitution skips a zero multiplier.)
    if (e == 0 && supports_held(IWL, RWL, PRESC, LPU, e))
        factor_held_supports(IWL, RWL, LPU, e);
    else if (e == 0)
        VRKL2S(IWL, RWL, IWX, RWX, LPU, e);
    if (e == 0) VRKS2L(IWL, RWL, PRESC, ar_ref<double>(IWX, RWX, "BEAMPR")(2), LPU, e);
    if (e == 0) VRKUpdSys(IWL, RWL, LPU, e);
    if (e == 0) VRKELM(IWL, RWL, IWX, RWX, LPU, e);
    if (e != 0) fail_in(LPU, "VRKINC", IERR);
}

void VRKITR(I32* IWL, double* RWL, I32* IWX, double* RWX, int LPU, int& IERR) {
    int e = 0;
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int iter = GTSTRU(S, key::ITER, LPU, e), NNPSUP = GTSTRU(S, key::NNPSUP, LPU, e);
    PTSTRU(S, key::ITER, iter + 1, LPU, e);
    if (e != 0) return fail_in(LPU, "VRKITR", IERR);
    const std::vector<double> presc(static_cast<std::size_t>(6 * NNPSUP), 0.0);
    // no new load in a local iteration, and the full out-of-balance force
    Ref1<double> lc = ar_ref<double>(IWX, RWX, "VRKLC");
    std::fill(lc.data(), lc.data() + ar_len(IWX, "VRKLC"), 0.0);
    ar_ref<double>(IWX, RWX, "BEAMPR")(2) = 1.0;
    VRKINC(IWL, RWL, IWX, RWX, presc.data(), LPU, e);
    if (e != 0) fail_in(LPU, "VRKITR", IERR);
}

const double* submodel_shell_history(I32* IWL, double* RWL, int IEL) {
    if (ar_info(IWL, "MELTYP").pos <= 0 || ar_info(IWL, "MPELHI").pos <= 0 ||
        ar_info(IWL, "ELHIST").pos <= 0 || IEL < 1 || IEL > ar_len(IWL, "MELTYP") ||
        IEL + 1 > ar_len(IWL, "MPELHI"))
        return nullptr;
    const int type = ar_ref<I32>(IWL, RWL, "MELTYP")(IEL);
    const Ref1<I32> mpelhi = ar_ref<I32>(IWL, RWL, "MPELHI");
    if ((type != kQuadShellType && type != kTriShellType) || mpelhi(IEL + 1) <= mpelhi(IEL) ||
        mpelhi(IEL) < 1 || mpelhi(IEL + 1) - 1 > ar_len(IWL, "ELHIST"))
        return nullptr;
    return ar_ref<double>(IWL, RWL, "ELHIST").at(mpelhi(IEL));
}

namespace {

// Whether a shell of the model yields for the first time in the update just made.
bool first_yield(I32* IWL, double* RWL) {
    for (int iel = 1; iel <= ar_len(IWL, "MELTYP"); ++iel) {
        const double* h = submodel_shell_history(IWL, RWL, iel);
        if (h != nullptr && shell_first_yield(h)) return true;
    }
    return false;
}

} // namespace

void VRK_Retrack(I32* IWL, double* RWL, I32* IWX, double* RWX, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] { fail_in(LPU, "VRK_Retrack", IERR); };
    if (!beam_submodel(IWL, RWL, IWX, LPU, e)) return fail();
    Ref1<I32> S = ar_ref<I32>(IWL, RWL, "MSTRU");
    const int NNP = GTSTRU(S, key::NNP, LPU, e), NNPSUP = 2;
    const int LocItr = GTSTRU(S, key::LocItr, LPU, e), nLoNoTot = GTSTRU(S, key::nLoNoTot, LPU, e);
    if (e != 0) return fail();
    const double* ux = ar_ref<double>(IWX, RWX, "U").data();
    std::copy(ux, ux + 6, ar_ref<double>(IWL, RWL, "UGSUP1").data());
    const double fac = ar_ref<double>(IWX, RWX, "BEAMPR")(2);
    const double* x = ar_ref<double>(IWL, RWL, "TCOORD").data();
    const int s1 = NNP - NNPSUP + 1;
    const double L = DISTPP(x + 3 * (s1 - 1), x + 3 * s1);
    // -- the deformational increments of the support points in the co-rotated frame --
    VRK_Trans2(ar_ref<double>(IWX, RWX, "DU").data(), ar_ref<double>(IWL, RWL, "TRANSI").data(),
               ar_ref<double>(IWL, RWL, "USUPPR").data(), ar_ref<double>(IWL, RWL, "USUP").data(),
               ar_ref<double>(IWL, RWL, "DUSUP").data(), L, NNPSUP, LPU, e);
    if (e != 0) return fail();
    // -- the beam's new frame --
    double T[9];
    const double* xi = ar_ref<double>(IWL, RWL, "X_INI").data();
    const double* tn = ar_ref<double>(IWX, RWX, "TNROT").data();
    VRK_NewFrame(ar_ref<double>(IWL, RWL, "TRANS0").data(), xi, xi + 3, tn, tn + 9, ux, ux + 6, T, LPU, e);
    if (e != 0) return fail();
    std::copy(T, T + 9, ar_ref<double>(IWX, RWX, "TRANSI").data());
    std::copy(T, T + 9, ar_ref<double>(IWL, RWL, "TRANSI").data());
    // -- increment pass on the last condensation --
    // The last update's local iterations left the support-point columns of their factorisation
    // uncondensed; no stiffness call has come since (it clears the mark), so they are condensed now.
    if (GTSTRU(S, key::CNDOPEN, LPU, e) != 0 && e == 0) {
        complete_condensation(IWL, RWL, LPU, e);
        PTSTRU(S, key::CNDOPEN, 0, LPU, e);
    }
    if (e != 0) return fail();
    const double* dusup = ar_ref<double>(IWL, RWL, "DUSUP").data();
    const std::vector<double> presc(dusup, dusup + 6 * NNPSUP);
    PTSTRU(S, key::ITER, 0, LPU, e);
    if (e == 0) VRKS2L(IWL, RWL, presc.data(), fac, LPU, e);
    if (e == 0) VRKUpdSys(IWL, RWL, LPU, e);
    if (e == 0)
        VRKCUM(ar_ref<double>(IWL, RWL, "CLOADI").data(), ar_ref<I32>(IWL, RWL, "MLOTOT").data(), nLoNoTot,
               ar_ref<double>(IWL, RWL, "CUMLOA").data(), fac, LPU, e);
    if (e == 0) VRKELM(IWL, RWL, IWX, RWX, LPU, e);
    // -- local equilibrium iterations with the support points held --
    for (int k = 1; k <= LocItr && e == 0; ++k) VRKITR(IWL, RWL, IWX, RWX, LPU, e);
    // The last iteration's factorisation is the one the next update's first back-substitution finds
    // when no stiffness call comes between (an iteration of the main model that keeps its
    // factorisation); its support-point columns, which the iteration left out, are condensed by that
    // update. They are only marked here: a stiffness call, the usual next call, forms and factorises
    // the whole system again and never reads them. (MSTRU fetched again: the iterations booked and
    // released.)
    if (LocItr >= 1 && e == 0 && supports_held(IWL, RWL, nullptr, LPU, e))
        PTSTRU(ar_ref<I32>(IWL, RWL, "MSTRU"), key::CNDOPEN, 1, LPU, e);
    if (e == 0) VRK_Sint(IWL, RWL, IWX, RWX, LPU, e);
    // -- the beam's event word: a shell that yields for the first time (value 4 of BEAMPR) --
    if (e == 0) ar_ref<double>(IWX, RWX, "BEAMPR")(4) = first_yield(IWL, RWL) ? kSubmodelYieldEvent : 0.0;
    // The shells' "**Final Update**" of the result pass commits their plastic state; it waits for
    // the main step's end (the step-end task), so that every update of a step starts from the state
    // of the last accepted step, as the main model's own shells do.
    if (e == 0) set_formulation(IWL, RWL, IWX, RWX, LPU, e);
    if (e != 0) fail();
}

} // namespace zerin
