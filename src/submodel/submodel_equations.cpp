// Analysis arrays, equation structure and element initiation of the shell FE model of a sub-model.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "common/element_types.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "elements/fibre/fibre_value_keys.hpp"
#include "elements/framework/history_sizes.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/framework/nodal_rotations.hpp"
#include "elements/section/section_geometry.hpp"
#include "elements/shell/corot_shell.hpp"
#include "elements/spring/spring_family.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"
#include "records/phase_services.hpp"
#include "records/pointer_maps.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "results/results_value_keys.hpp"
#include "solver/solver_setup.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel/submodel_element_loop.hpp"
#include "submodel/submodel_value_keys.hpp"
#include "surfmesh/surfmesh_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/workarray_value_keys.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

// This is the largest single-precision number, so no ordinary result reaches it. SUPERMAN fills
// TNPRES, TELRES and TELRES2 with it, because zero could not mark an empty place: zero is a
// possible result.
constexpr double kNoValue = 3.402823466e38; // a result place without a value

// Books NAME with LEN zeroed items; an array of that name already booked (the construction books
// the element-vector pointers) is released first.
void rebook(I32* IW, const char* NAME, std::int64_t LEN, const char* CLASS, const char* TYPE, int LPU,
            int& e) {
    // A name that was never booked has no position above 0 and goes straight to the booking. After
    // an earlier failure the old array stays in place.
    if (e == 0 && ar_info(IW, NAME).pos > 0) ARFREE(IW, NAME, "NOCLEAN", LPU, e);
    book_zeroed(IW, NAME, LEN, CLASS, TYPE, LPU, e);
}

// Status of a dof from its boundary code: 0 or 5 free, 4 retained, any other specified.
int dof_status(int CODE) {
    // The status goes into MSC for the equation numbering: codes 0, 5, 4 and 3 give 1, 1, 2 and 0.
    // Code 3 is that of a node on a rigid link; it counts as specified here, and its motion comes
    // from the equations VRKCEQ writes.
    if (CODE == 0 || CODE == 5) return 1;
    if (CODE == 4) return 2;
    return 0;
}

} // namespace

// ============================================================================================
// SUPERMAN
// ============================================================================================

void SUPERMAN(I32* IWL, double* RWL, int STAGE, int LPU, int& IERR) {
    // Books the arrays in two stages, and VRKASM has to run between them. The first stage needs
    // only counts of the input model. Stage 2 needs NWEVEC, NWESEL, NESKY, NEQ and MXELHI, which
    // VRKASM stores once it has built the equation structure and the element pointers.
    int e = 0;
    I32* S = store_words(ar_ref<I32>(IWL, RWL, "MSTRU"));
    auto get = [&](std::string_view name) { return GTSTRU(ar_ref<I32>(IWL, RWL, "MSTRU"), name, LPU, e); };
    // The bookings of both stages run with this setting at 0. It goes back to 1 before the error
    // test at the end, so a failed booking does not leave it at 0.
    DMSSET(IWL, 0, 3);
    if (STAGE != 2) {
        const int NEL = get(key::NEL), NNP = get(key::NNP), MXELRE = get(key::MXELRE),
                  NWMNPC = get(key::NWMNPC);
        const int MXNSTR = get(key::MXNSTR), NNPSUP = get(key::NNPSUP), NLDCS = get(key::NLDCS),
                  NMA = get(key::NMA);
        // Pointer arrays have one entry more than there are elements: the last one marks the end,
        // so the length of item k is always entry k + 1 less entry k, also for the last element.
        // VRKASM fills these three.
        for (const char* name : {"MPESEL", "MPEVEC", "MPELHI"})
            rebook(IWL, name, NEL + 1LL, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "RELPA", static_cast<std::int64_t>(MXELRE) * NEL, "POST", "RE", LPU, e);
        book_zeroed(IWL, "ICNRES", 200, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "MNPRES", 5, "STRU", "IN", LPU, e);
        // The five values per node here, and the five and ten per entry of TELRES and TELRES2,
        // must agree with the counts NNPRES, NELRES and NELRES2 that stage 2 stores.
        book_zeroed(IWL, "TNPRES", 5LL * NNP, "POST", "RE", LPU, e);
        book_zeroed(IWL, "ICERES", 200, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "MELRES", 5, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "TELRES", 5LL * NWMNPC, "POST", "RE", LPU, e);
        book_zeroed(IWL, "ICERES2", 400, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "TELRES2", 10LL * NWMNPC, "POST", "RE", LPU, e);
        book_zeroed(IWL, "ICEGR", 0, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "MPMEGR", 1, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "MEGR", 0, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "TNSTRS", static_cast<std::int64_t>(MXNSTR) * NNP, "POST", "RE", LPU, e);
        book_zeroed(IWL, "U", 6LL * NNP, "POST", "RE", LPU, e);
        book_zeroed(IWL, "DU", 6LL * NNP, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "T_CORO", 9, "SCRA", "RE", LPU, e);
        for (const char* name : {"DUSUP", "USUP", "USUPPR"})
            book_zeroed(IWL, name, 6LL * NNPSUP, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "UGSUP1", 6, "POST", "RE", LPU, e);
        book_zeroed(IWL, "SuSint", 6LL * NNPSUP, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "TNROTS", 9LL * NNPSUP, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "SUPCOO", 3LL * NNPSUP, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "TNROT", 9LL * NNP, "SCRA", "RE", LPU, e);
        // One column of 6 * NNP values for each load case. VRK_ini_load addresses column k from
        // item 6 * NNP * (k - 1) + 1, so the order of the dimensions matters.
        book_zeroed(IWL, "CONLOA", 6LL * NLDCS * NNP, "STRU", "RE", LPU, e);
        book_zeroed(IWL, "CUMLOA", 6LL * NNP, "STRU", "RE", LPU, e);
        book_zeroed(IWL, "CLOADI", 6LL * NNP, "STRU", "RE", LPU, e);
        book_zeroed(IWL, "MEXLOA", NLDCS, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "MPLODN", NLDCS + 1LL, "STRU", "IN", LPU, e);
        // Sized for the worst case, every node loaded in every load case, so VRK_Loa03 can append
        // to it without a bounds test. MLOTOT needs only NNP items because it holds each node
        // once.
        book_zeroed(IWL, "MLODNO", static_cast<std::int64_t>(NLDCS) * NNP, "STRU", "IN", LPU, e);
        book_zeroed(IWL, "MLOTOT", NNP, "STRU", "IN", LPU, e);
        // the temperature sizes get their defaults before the temperature arrays are booked
        int sizes[4] = {};
        const std::pair<ValueKey, int> defaults[4] = {
            {key::MXTHPR, 3}, {key::MXDPPR, 6}, {key::MXTPEL, 1}, {key::NDEPCY, 1}};
        for (int k = 0; k < 4 && e == 0; ++k) {
            sizes[k] = get(defaults[k].first);
            // A size below 1 counts as not given. The default is also written back to MSTRU, so
            // later readers see the size the arrays were really booked with: MXTPEL = 0 becomes 1,
            // and TEMPT gets one value per element.
            if (sizes[k] < 1) sizes[k] = defaults[k].second;
            PTSTRU(ar_ref<I32>(IWL, RWL, "MSTRU"), defaults[k].first, sizes[k], LPU, e);
        }
        book_zeroed(IWL, "TEMPT", static_cast<std::int64_t>(NEL) * sizes[2], "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "TEMPI", static_cast<std::int64_t>(NEL) * sizes[2], "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "TMPDEP", static_cast<std::int64_t>(sizes[1]) * sizes[3], "SCRA", "RE", LPU, e);
        // the shell routines read four words from a material's first one: one spare word after the last
        book_zeroed(IWL, "MATDEP", static_cast<std::int64_t>(NMA) * sizes[0] + 1, "SCRA", "IN", LPU, e);
        if (e == 0) {
            Ref1<I32> mnpres = ar_ref<I32>(IWL, RWL, "MNPRES");
            for (int k = 1; k <= 5; ++k) mnpres(k) = k;
            for (const char* name : {"TNPRES", "TELRES", "TELRES2"}) {
                Ref1<double> v = ar_ref<double>(IWL, RWL, name);
                std::fill_n(v.data(), ar_len(IWL, name), kNoValue);
            }
            Ref1<double> dep = ar_ref<double>(IWL, RWL, "TMPDEP");
            const double curve[6] = {0.0, 2.0, 0.0, 1.0, 1000.0, 1.0};
            // With the default sizes TMPDEP has 6 * 1 = 6 items and takes the whole curve. The
            // bound on the array length keeps the loop inside it when a smaller MXDPPR was given.
            for (int k = 1; k <= std::min<std::int64_t>(6, ar_len(IWL, "TMPDEP")); ++k) dep(k) = curve[k - 1];
            Ref1<I32> matdep = ar_ref<I32>(IWL, RWL, "MATDEP");
            std::fill_n(matdep.data(), ar_len(IWL, "MATDEP"), 1);
        }
    } else {
        const int NWEVEC = get(key::NWEVEC), NWESEL = get(key::NWESEL), NESKY = get(key::NESKY),
                  NEQ = get(key::NEQ);
        const int MXELHI = get(key::MXELHI), NEL = get(key::NEL), NNP = get(key::NNP);
        for (const char* name : {"TFLE", "TDFLE", "TUPLE", "TDUPLE"})
            book_zeroed(IWL, name, NWEVEC, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "ESKEL", NWESEL, "SCRA", "RE", LPU, e);
        for (const char* name : {"SYSSTF", "SYSSTG", "STFBCK"})
            book_zeroed(IWL, name, NESKY, "SCRA", "RE", LPU, e);
        // Two columns of NEQ values, one for each right-hand side of the condensation. VRKLoa11
        // fills the second from item NEQ + 1 on.
        for (const char* name : {"SYSVEC", "VECBCK"}) book_zeroed(IWL, name, 2LL * NEQ, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "UNBALQ", NEQ, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "ERRNRM", 5, "SCRA", "RE", LPU, e);
        // MXELHI is the sum of the history lengths of all elements, so this one array holds every
        // history, each at its MPELHI position.
        book_zeroed(IWL, "ELHIST", MXELHI, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "TROT", 9LL * NEL, "SCRA", "RE", LPU, e);
        book_zeroed(IWL, "MNT", NNP, "SCRA", "IN", LPU, e);
        if (e == 0) {
            S = store_words(ar_ref<I32>(IWL, RWL, "MSTRU"));
            const std::pair<ValueKey, int> values[] = {
                {key::NWIWL, DMSGET(IWL, 4)}, {key::NERR, 5},  {key::NNPRES, 5}, {key::NELRES, 5},
                {key::NELRES2, 10},           {key::NELGRP, 0}};
            for (const auto& [name, v] : values) PTSTRU(S, name, v, LPU, e);
        }
    }
    DMSSET(IWL, 1, 3);
    if (e != 0) {
        error_in(LPU, "SUPERMAN");
        IERR = -1;
    }
}

// ============================================================================================
// VRKASM, VRKCEQ, VRK_RigCeq
// ============================================================================================

void VRK_RigCeq(int N, int M, int& NCEQ, I32* MPMCEQ, I32* MMCEQ, double* TTCC, const I32* MADOF, double Y,
                double Z) {
    // Ties the six dofs of node N to node M as a rigid body, with Y and Z the offset of N from M
    // and no offset along the first axis. On entry MPMCEQ[NCEQ] must already hold the next free
    // entry. The arrays need room for 4 + 3 + 3 + 2 + 2 + 2 = 16 more entries and six more
    // pointers.
    const int s = MADOF[N - 1], t = MADOF[M - 1];
    struct Row {
        int dep;
        int n;
        int master[3];
        double coef[3];
    };
    // Small-rotation kinematics: the first displacement of N is that of M plus Z times the second
    // rotation less Y times the third. With Y = 2, Z = 3 and a second rotation of 0.01 it grows by
    // 0.03. The rotations of N equal those of M. A master of 0 only pads the row and is not
    // copied.
    const Row rows[6] = {
        {s, 3, {t, t + 4, t + 5}, {1.0, Z, -Y}},      {s + 1, 2, {t + 1, t + 3, 0}, {1.0, -Z, 0.0}},
        {s + 2, 2, {t + 2, t + 3, 0}, {1.0, Y, 0.0}}, {s + 3, 1, {t + 3, 0, 0}, {1.0, 0.0, 0.0}},
        {s + 4, 1, {t + 4, 0, 0}, {1.0, 0.0, 0.0}},   {s + 5, 1, {t + 5, 0, 0}, {1.0, 0.0, 0.0}}};
    for (const Row& r : rows) {
        int at = MPMCEQ[NCEQ] - 1; // next free entry, 0-based
        MMCEQ[at] = r.dep;
        // The dependent dof takes the first entry of its equation. The place beside it in TTCC
        // belongs to no master and is zero, so MMCEQ and TTCC keep the same positions.
        TTCC[at] = 0.0;
        for (int k = 0; k < r.n; ++k) {
            MMCEQ[at + 1 + k] = r.master[k];
            TTCC[at + 1 + k] = r.coef[k];
        }
        ++NCEQ;
        // The new pointer is the start of the next equation. For the first link the pointers run
        // 1, 5, 8, 11, 13, 15, 17, the last being the first free entry after 16 used ones.
        MPMCEQ[NCEQ] = MPMCEQ[NCEQ - 1] + 1 + r.n;
    }
}

// Fills MADOF and MSC for all nodes and writes six equations for each linked node. NCEQ comes in
// as the number of equations the arrays can hold and goes out as the number written; on a failure
// it keeps its input value.
void VRKCEQ(int& NCEQ, I32* MMCEQ, I32* MPMCEQ, double* TTCC, I32* MSC, I32* MADOF, int NNP, const I32* NBOUN,
            const double* CEQDAT, int LPU, int& IERR) {
    // First dof of each node, counted from 1: 1, 7, 13 and so on. The extra entry NNP + 1 ends the
    // last node.
    MADOF[0] = 1;
    for (int n = 1; n <= NNP; ++n) MADOF[n] = MADOF[n - 1] + 6;
    for (int d = 0; d < 6 * NNP; ++d) MSC[d] = dof_status(NBOUN[d]);
    int count = 0;
    MPMCEQ[0] = 1;
    for (int n = 1; n <= NNP; ++n) {
        // The first of the six codes decides for the whole node. A code 3 without a master node in
        // CEQDAT gives no equation, and the dof keeps the status 0 set above.
        if (NBOUN[6 * (n - 1)] != 3) continue;
        const int m = nint_code(CEQDAT[3 * (n - 1)]);
        if (m <= 0) continue;
        // six more equations than the arrays were booked for would be written past their end
        if (count + 6 > NCEQ) {
            error_in(LPU, "VRKCEQ");
            IERR = -1;
            return;
        }
        VRK_RigCeq(n, m, count, MPMCEQ, MMCEQ, TTCC, MADOF, CEQDAT[3 * (n - 1) + 1], CEQDAT[3 * (n - 1) + 2]);
    }
    NCEQ = count;
}

// Builds the equation system from the input model and derives the sizes the second stage of
// SUPERMAN books with. The steps depend on each other: the constraint equations come before the
// numbering, the numbering before the counts, and the element pointers before their totals.
// MPESEL, MPEVEC, MPELHI and T_CORO must have been booked by the first stage.
void VRKASM(I32* IWL, double* RWL, int LPU, int& IERR) {
    int e = 0;
    // The setting is put back to 1 here too, so no failure exit can leave it at 0.
    auto fail = [&] {
        DMSSET(IWL, 1, 3);
        error_in(LPU, "VRKASM");
        IERR = -1;
    };
    // These helpers look an array up by name at each use, so no address is held across a booking
    // or a release.
    auto S = [&] { return ar_ref<I32>(IWL, RWL, "MSTRU"); };
    auto ri = [&](const char* name) { return ar_ref<I32>(IWL, RWL, name).data(); };
    auto vi = [&](const char* name) { return ar_ref<I32>(IWL, RWL, name); };
    auto rr = [&](const char* name) { return ar_ref<double>(IWL, RWL, name).data(); };
    // -- 1. counts and the arrays of the equation system --
    const int NNP = GTSTRU(S(), key::NNP, LPU, e), NEL = GTSTRU(S(), key::NEL, LPU, e);
    int NCEQ = GTSTRU(S(), key::NCEQ, LPU, e);
    const int NMMCEQ = GTSTRU(S(), key::NMMCEQ, LPU, e), ISOLVR = GTSTRU(S(), key::ISOLVR, LPU, e);
    const int NNPSUP = GTSTRU(S(), key::NNPSUP, LPU, e);
    if (e != 0) return fail();
    const int NDOF = 6 * NNP;
    // a rigid link takes 16 entries for its six equations: room for them whatever NMMCEQ says
    const int nentries = std::max(NMMCEQ, 3 * NCEQ);
    DMSSET(IWL, 0, 3);
    book_zeroed(IWL, "MADOF", NNP + 1LL, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MSC", NDOF, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MPMCEQ", NCEQ + 1LL, "STRU", "IN", LPU, e);
    // For two links NCEQ is 12, which gives at least 36 entries, and the links use 32.
    book_zeroed(IWL, "MMCEQ", nentries, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "TTCC", nentries, "STRU", "RE", LPU, e);
    book_zeroed(IWL, "MPAR", 25, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MEQN", NDOF, "STRU", "IN", LPU, e);
    book_zeroed(IWL, "MNTSUP", NNPSUP, "SCRA", "IN", LPU, e);
    book_zeroed(IWL, "MSCRA", NNP, "SCRA", "IN", LPU, e);
    DMSSET(IWL, 1, 3);
    if (e != 0) return fail();
    // -- 2. --
    VRKCEQ(NCEQ, ri("MMCEQ"), ri("MPMCEQ"), rr("TTCC"), ri("MSC"), ri("MADOF"), NNP, ri("NBOUN"),
           rr("CEQDAT"), LPU, e);
    if (e != 0) return fail();
    // -- 3., 4. equation numbers and profile, MSOL booked first with every free word --
    int nwsol = IWFREE(IWL) - 1;
    // The size of the structure is known only after the numbering, so MPRASS first gets all the
    // free space. The bound at 0 prevents a booking of negative length.
    book_zeroed(IWL, "MSOL", std::max(nwsol, 0), "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    {
        // The input counts have to stand in MPAR before MPRASS runs. NCEQ is the number of
        // equations VRKCEQ really wrote, not the booked one.
        I32* mpar = ri("MPAR");
        mpar[0] = NNP;
        mpar[1] = NEL;
        mpar[2] = NDOF;
        mpar[6] = NCEQ;
    }
    MPRASS(ISOLVR, ri("MSOL"), nwsol, ri("MNPEX"), ri("MADOF"), ri("MPMNPC"), ri("MNPC"), ri("MSC"),
           ri("MPMCEQ"), ri("MMCEQ"), ri("MPAR"), ri("MEQN"), LPU, e);
    if (e != 0) return fail();
    {
        const int used = nwsol; // the words the structure really takes
        // The words are kept outside the work array because the new booking under the same name
        // clears its items. Without the copy the structure just built would be lost.
        std::vector<I32> keep(ri("MSOL"), ri("MSOL") + used);
        ARFREE(IWL, "MSOL", "NOCLEAN", LPU, e);
        book_zeroed(IWL, "MSOL", used, "STRU", "IN", LPU, e);
        if (e != 0) return fail();
        std::copy(keep.begin(), keep.end(), ri("MSOL"));
    }
    // -- 5. the counts of the equation system --
    {
        // MPRASS has left its results in MPAR; they are copied to MSTRU under their names so that
        // SUPERMAN and VRKLOA can read NEQ and NESKY there.
        const I32* mpar = ri("MPAR");
        const std::pair<ValueKey, int> values[] = {{key::NEQ, mpar[10]},
                                                   {key::NEQ1, mpar[3]},
                                                   {key::NEQ2, mpar[4]},
                                                   {key::NESKY, mpar[11]},
                                                   {key::NDOF, NDOF},
                                                   {key::NCEQ, NCEQ},
                                                   {key::NMMCEQ, ri("MPMCEQ")[NCEQ]}};
        for (const auto& [name, v] : values) PTSTRU(S(), name, v, LPU, e);
    }
    // The link data are now contained in the constraint equations, and nothing below reads them.
    if (ar_info(IWL, "CEQDAT").pos > 0) ARFREE(IWL, "CEQDAT", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
    // -- 6. element pointers: vectors, matrices, histories --
    MKMPEV(vi("MPMNPC"), NEL, vi("MPEVEC"), 6, LPU, e);
    MKMPES(vi("MPMNPC"), NEL, vi("MPESEL"), 6, LPU, e);
    book_zeroed(IWL, "MELINT", 3LL * NEL, "STRU", "IN", LPU, e);
    if (e != 0) return fail();
    {
        // MKMPEH gets the history sizes of the element families through these functions. MELINT is
        // handed over while still zero and gets its values only after the pointers exist.
        ModelPhaseServices services;
        services.EHSIZE = EHSIZE;
        services.EHSECT = EHSECT;
        services.EHIPSZ = EHIPSZ;
        MKMPEH(NEL, vi("MPELHI"), vi("MELTYP"), vi("MELMAT"), vi("MELGEO"), vi("MGETYP"), vi("MELINT"),
               vi("MELMOD"), vi("MATYP"), Ref1<const double>(), 0, services, LPU, e);
        if (e != 0) return fail();
    }
    // -- 7. --
    {
        const I32 *mpesel = ri("MPESEL"), *mpevec = ri("MPEVEC"), *mpelhi = ri("MPELHI");
        int mxwelk = 0;
        // The longest element vector, which is also the order of the largest element matrix:
        // pointers 1, 25, 43 mean lengths 24 and 18, so MXWELK is 24.
        for (int k = 1; k <= NEL; ++k) mxwelk = std::max(mxwelk, mpevec[k] - mpevec[k - 1]);
        // The last pointer is one past the end, so less 1 it is the total length over all
        // elements. MXELHI is such a total too, not the length of the longest history.
        const std::pair<ValueKey, int> values[] = {{key::NWESEL, mpesel[NEL] - 1},
                                                   {key::NWEVEC, mpevec[NEL] - 1},
                                                   {key::MXELHI, mpelhi[NEL] - 1},
                                                   {key::MXWELK, mxwelk}};
        for (const auto& [name, v] : values) PTSTRU(S(), name, v, LPU, e);
        I32* melint = ri("MELINT");
        // Sets the second of the three entries each element has in MELINT.
        for (int k = 1; k <= NEL; ++k) melint[3 * (k - 1) + 1] = 1;
    }
    // -- 8., 9. nodal frames and the co-rotational frame: unit matrices --
    ROTINI(NNPSUP, ri("MNTSUP"), nullptr, rr("TNROTS"));
    ROTINI(NNP, ri("MSCRA"), nullptr, rr("TNROT"));
    ARFREE(IWL, "MSCRA", "NOCLEAN", LPU, e);
    if (e != 0) return fail();
    double* tc = rr("T_CORO");
    std::fill(tc, tc + 9, 0.0);
    tc[0] = tc[4] = tc[8] = 1.0;
    PTSTRU(S(), key::I_CORO, 1, LPU, e);
    if (e != 0) return fail();
}

// ============================================================================================
// element initiation
// ============================================================================================

void VRK_Ini_Beam(int IEL, double* HIST, const I32* MNPC, const I32* MPMNPC, const I32* MELMAT,
                  const I32* MELGEO, const double* TMAPA, int MXMAPR, const double* TCRGEO, int MXGEPR,
                  const I32* MGETYP, const double* TCOORD, int NWORDS, int LPU, int& IERR) {
    // Writes the history of a link beam: the word count first, then its 12 x 12 elastic stiffness
    // matrix, which depends only on the geometry and material at set-up.
    HIST[0] = NWORDS;
    const int g = MELGEO[IEL - 1];
    // One word for the count and 144 for the matrix make 145. The section must exist and have type
    // 1, as its values are read as diameter and wall thickness below.
    if (g < 1 || MGETYP[g - 1] != 1 || NWORDS < 145) {
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, "  *** ERROR IN VRK_Ini_Beam ***");
        unit_write(LPU, "");
        unit_write(LPU, "");
        --IERR;
        return;
    }
    // MPMNPC gives the 1-based position of the first node in MNPC; the second node follows it
    // directly. The two nodes must lie apart, since the stiffness terms divide by L.
    const int n1 = MNPC[MPMNPC[IEL - 1] - 1], n2 = MNPC[MPMNPC[IEL - 1]];
    const double* x1 = TCOORD + 3 * (n1 - 1);
    const double* x2 = TCOORD + 3 * (n2 - 1);
    const double L = std::sqrt((x2[0] - x1[0]) * (x2[0] - x1[0]) + (x2[1] - x1[1]) * (x2[1] - x1[1]) +
                               (x2[2] - x1[2]) * (x2[2] - x1[2]));
    const double* sec = TCRGEO + static_cast<std::int64_t>(g - 1) * MXGEPR;
    // The inner diameter follows from the outer one and the wall: D = 100 and t = 5 give d = 90.
    const double D = sec[1], t = sec[2], d = D - 2.0 * t;
    const double E = TMAPA[static_cast<std::int64_t>(MELMAT[IEL - 1] - 1) * MXMAPR];
    const double A = RingArea(D, d), I = RingInert(D, d);
    double* K = HIST + 1;
    std::fill(K, K + 144, 0.0);
    // Writes a term and its mirror, so each pair is given only once below. Indices count from 1,
    // and the matrix is stored by columns.
    auto set = [&](int i, int j, double v) {
        K[(j - 1) * 12 + (i - 1)] = v;
        K[(i - 1) * 12 + (j - 1)] = v;
    };
    // Euler-Bernoulli terms without shear flexibility. With E * I = 4 and L = 2, b12 = 6, b6 = 6,
    // b4 = 8 and b2 = 4; moment balance holds, since b4 + b2 = b6 * L = 12.
    const double ea = E * A / L, b12 = 12.0 * E * I / (L * L * L), b6 = 6.0 * E * I / (L * L),
                 b4 = 4.0 * E * I / L, b2 = 2.0 * E * I / L;
    set(1, 1, ea), set(7, 7, ea), set(1, 7, -ea);
    for (int i : {2, 3, 8, 9}) set(i, i, b12);
    set(2, 8, -b12), set(3, 9, -b12);
    // The coupling terms have opposite signs in the two bending planes: a positive rotation about
    // axis 3 moves the beam towards positive 2, but one about axis 2 moves it towards negative 3.
    // Swapping the two lists would break the equilibrium of the matrix.
    for (auto [i, j] : {std::pair{2, 6}, {2, 12}, {5, 9}, {9, 11}}) set(i, j, b6);
    for (auto [i, j] : {std::pair{3, 5}, {3, 11}, {6, 8}, {8, 12}}) set(i, j, -b6);
    for (int i : {5, 6, 11, 12}) set(i, i, b4);
    set(5, 11, b2), set(6, 12, b2);
}

// Gives each element its starting history. It needs MPELHI from VRKASM and the arrays ELHIST and
// TROT from the second stage of SUPERMAN.
void VRK_Ini_Elhi(I32* IWL, double* RWL, int LPU, int& IERR) {
    int e = 0;
    auto fail = [&] {
        error_in(LPU, "VRK_Ini_Elhi");
        IERR = -1;
    };
    SubElementLoop loop(IWL, RWL, LPU, e);
    if (e != 0) return fail();
    ARZERO(IWL, "TROT", LPU, e);
    if (e != 0) return fail();
    const std::string init = instr_word("**Initiate**");
    auto ri = [&](const char* name) { return ar_ref<I32>(IWL, RWL, name).data(); };
    auto rr = [&](const char* name) { return ar_ref<double>(IWL, RWL, name).data(); };
    I32* S = ri("MSTRU");
    const int MXMAPR = GTSTRU(S, key::MXMAPR, LPU, e), MXGEPR = GTSTRU(S, key::MXGEPR, LPU, e);
    if (e != 0) return fail();
    for (int iel = 1; iel <= loop.NEL; ++iel) {
        const int type = ri("MELTYP")[iel - 1];
        const I32* mpelhi = ri("MPELHI");
        // Difference of neighbouring pointers; the history itself starts at the 1-based position
        // MPELHI holds, hence the - 1 below.
        const int nwords = mpelhi[iel] - mpelhi[iel - 1];
        double* hist = rr("ELHIST") + (mpelhi[iel - 1] - 1);
        // Link beams have no family routine in the element loop, so their history is written
        // directly. Shells and line springs go through their family with the initiation word and
        // iteration 0; an element of another type is passed over.
        if (type == kLinkBeamType) {
            VRK_Ini_Beam(iel, hist, ri("MNPC"), ri("MPMNPC"), ri("MELMAT"), ri("MELGEO"), rr("TMAPA"), MXMAPR,
                         rr("TCRGEO"), MXGEPR, ri("MGETYP"), rr("TCOORD"), nwords, LPU, e);
        } else if (type == kQuadShellType || type == kTriShellType || type == kLineSpringType) {
            loop.element(type, init, iel, 0, e);
        }
        if (e != 0) return fail();
    }
    // ELK was booked by the constructor of the loop and is needed only while elements are being
    // called.
    loop.release(e);
    if (e != 0) return fail();
}

} // namespace zerin
