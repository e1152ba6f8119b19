#include "results/step_storage.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "common/element_words.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "elements/beam/beam_arrays.hpp"
#include "elements/section/midspan.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/impact/impact_value_keys.hpp"
#include "print/reactions.hpp"
#include "print/status_data.hpp"
#include "print/weld_line_file.hpp"
#include "results/global_results.hpp"
#include "results/numbered_messages.hpp"
#include "results/results_value_keys.hpp"
#include "solver/assembly.hpp"
#include "workarray/array_access.hpp"
#include "workarray/array_names.hpp"
#include "workarray/catalogue.hpp"
#include "workarray/class_storage.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"
#include "workarray/raf_library.hpp"

namespace zerin {
namespace {

// Block word ranges (1-based, inclusive) of a temporary hinge record, in record order.
constexpr int kHingeRanges[][2] = {{7, 12},    {25, 36},   {49, 60},   {73, 84},   {97, 108},  {121, 132},
                                   {145, 156}, {529, 534}, {553, 564}, {565, 576}, {577, 582}, {589, 594}};

// Mid-element values of element E (six words each): displacement, plastic displacement, force and
// the two sub-element vectors.
struct MidValues {
    double u[6] = {}, upl[6] = {}, f[6] = {}, ys[6] = {}, bs[6] = {};
};

// One named array of the mid-value loop: looked up (or reported missing) at its first use, as a
// PassView would, and then served from the view taken then. Nothing in the loop books or releases
// and the work arrays stay the same, so that view stays the lookup's answer.
template <class T> class LoopView {
public:
    explicit LoopView(const char* NAME) : view_(NAME) {}
    Ref1<T> ref(std::int32_t* IW, double* RW) {
        if (!got_) {
            ref_ = view_.ref(IW, RW);
            got_ = true;
        }
        return ref_;
    }
    Ref1<T> opt(std::int32_t* IW, double* RW) { return view_.opt(IW, RW); }

private:
    PassView<T> view_;
    Ref1<T> ref_;
    bool got_ = false;
};

using MidArrayViews = BeamArraysOf<LoopView>;

MidValues mid_values(MidArrayViews& A, std::int32_t* IW, double* RW, int e) {
    MidValues m;
    const int type = A.MELTYP.ref(IW, RW)(e);
    if (type != kBeamType) return m;
    const double* tfle = A.TFLE.ref(IW, RW).at(A.MPEVEC.ref(IW, RW)(e));
    const double* ul = A.UL.ref(IW, RW).at(12LL * (e - 1) + 1);
    if (has_mid_node(A.MMFAIL.ref(IW, RW)(e), A.MPXTRA.ref(IW, RW)(e))) {
        // a member with a mid node: its block holds the mid-node values
        const double* x =
            A.REXTRA.ref(IW, RW).at(std::int64_t{MAXDIM.MXELRX} * (A.MPXTRA.ref(IW, RW)(e) - 1) + 1);
        std::copy(x + 6, x + 12, m.u);
        std::copy(x + 78, x + 84, m.f);
        std::copy(x + 528, x + 534, m.upl);
        std::copy(x + 588, x + 594, m.ys);
        std::copy(x + 576, x + 582, m.bs);
        return m;
    }
    if (A.MELMOD.ref(IW, RW)(e) >= 1) {
        HSUMDF(tfle, ul, m.f, m.u);
    } else {
        const double* relpa = A.RELPA.ref(IW, RW).at(std::int64_t{MAXDIM.MXELRE} * (e - 1) + 1);
        const double* tgepa =
            A.TGEPA.ref(IW, RW).at(std::int64_t{MAXDIM.MXGEPR} * (A.MELGEO.ref(IW, RW)(e) - 1) + 1);
        const double* tmapa =
            A.TMAPA.ref(IW, RW).at(std::int64_t{MAXDIM.MXMAPR} * (A.MELMAT.ref(IW, RW)(e) - 1) + 1);
        const double* upl = A.UPL.ref(IW, RW).at(12LL * (e - 1) + 1);
        const double* dload = A.DLOADT.ref(IW, RW).at(6LL * (e - 1) + 1);
        const double pe = std::max(relpa[beam_word::kEulerY], relpa[beam_word::kEulerZ]);
        // without positive Euler loads the axial-force ratio is undefined: cubic interpolation
        const bool stability =
            SIZCTL.ISHAPE == 1 || (SIZCTL.ISHAPE == 2 && pe > 0.0 && std::fabs(tfle[0] / pe) > SIZCTL.SHPLVL);
        if (stability)
            MIDSTB(ul, upl, tfle, dload, relpa, tgepa, tmapa, m.u, m.f);
        else
            MIDINT(ul, upl, tfle, dload, relpa, tgepa, tmapa, m.u, m.f);
    }
    std::fill(m.upl, m.upl + 6, 0.0);
    return m;
}

// The mid-element arrays of every element.
void store_mid_values(std::int32_t* IW, double* RW) {
    const int nel = SIZCTL.NEL;
    MidArrayViews A; // the arrays read and written for every element
    // the five result arrays, looked up once: nothing in the loop books or releases
    const Ref1<double> out[] = {A.TMIDU.opt(IW, RW), A.TMIDPL.opt(IW, RW), A.TMIDFO.opt(IW, RW),
                                A.TMIDYS.opt(IW, RW), A.TMIDBS.opt(IW, RW)};
    for (int e = 1; e <= nel; ++e) {
        const MidValues m = mid_values(A, IW, RW, e);
        const double* values[] = {m.u, m.upl, m.f, m.ys, m.bs};
        for (int k = 0; k < 5; ++k)
            if (out[k]) std::copy(values[k], values[k] + 6, out[k].at(6LL * (e - 1) + 1));
    }
}

// The status pages of the step.
void status_data(std::int32_t* IW, double* RW, int& IERR) {
    const auto ip = [&](const char* n) { return ar_ref<const std::int32_t>(IW, RW, n).data(); };
    const auto rp = [&](const char* n) { return ar_ref<const double>(IW, RW, n).data(); };
    const StatusInputs in{.NEL = SIZCTL.NEL,
                          .MPMNPC = ip("MPMNPC"),
                          .MPEVEC = ip("MPEVEC"),
                          .TFLE = rp("TFLE"),
                          .NEVENT = RUNSTA.NEVENT,
                          .MEVENT = ar_opt<const std::int32_t>(IW, RW, "MEVENT").data(),
                          .MELEX = ip("MELEX"),
                          .MELGEO = ip("MELGEO"),
                          .TGEPA = rp("TGEPA"),
                          .MXGEPR = MAXDIM.MXGEPR,
                          .RELPA = rp("RELPA"),
                          .MXELRE = MAXDIM.MXELRE,
                          .MELTYP = ip("MELTYP"),
                          .TMIDFO = rp("TMIDFO"),
                          .LSTSTO = RUNSTA.LSTSTO};
    MKSTAT(in, ar_ref<double>(IW, RW, "STATUS").data(), MAXDIM.MXSTA1, MAXDIM.MXSTA2, MAXDIM.MXSTA3,
           ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), LUNITS.LPU, IERR);
}

// The global results of the step (store mode).
void global_results(std::int32_t* IW, double* RW, int IRES, int IRST, double CSP, double ENRGY1, double TOL,
                    int IGOVEL, int IGOVCD, int& IERR) {
    int step = 0, comb = 0, istep = 0, nz = 0;
    GLORES_Work(IW, RW, 1, step, comb, IRES, CSP, ENRGY1, TOL, IRST, IGOVEL, IGOVCD, istep, nz, IERR);
}

// The nodal result vectors of the work space.
void nodal_results(std::int32_t* IW, double* RW) {
    const auto ip = [&](const char* n) { return ar_opt<const std::int32_t>(IW, RW, n).data(); };
    const auto rp = [&](const char* n) { return ar_opt<const double>(IW, RW, n).data(); };
    const auto wp = [&](const char* n) { return ar_opt<double>(IW, RW, n).data(); };
    MKNPRS(SIZCTL.NNP, SIZCTL.IDYNSW, ip("MEQN"), rp("TTCC"), ip("MPMCEQ"), ip("MMCEQ"), rp("DYNV"),
           rp("DYNA"), rp("REAC"), wp("VELNP"), wp("ACCNP"), wp("UBALNP"), ip("NBOUN"), rp("CLOADT"));
}

} // namespace

void recall_energy_totals(std::int32_t* IW, double* RW, int S) {
    if (S < 1) return;
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int lpu = LUNITS.LPU;
    // the step's row of the accumulated energies, kept by the storage of a dynamic run
    const int mxengp = GTSTRU(mstru, key::MXENGP, lpu);
    const Ref1<const double> acmeng = ar_opt<const double>(IW, RW, "ACMENG");
    if (SIZCTL.IDYNSW > 0 && acmeng && mxengp >= 5 && ar_len(IW, "ACMENG") >= std::int64_t{mxengp} * S) {
        const ValueKey names[5] = {key::W, key::Wp, key::We, key::Wk, key::Wext};
        for (int k = 0; k < 5; ++k)
            PTTSTR(mstru, names[k], acmeng(std::int64_t{mxengp} * (S - 1) + k + 1), lpu);
    }
    PTTSTR(mstru, key::Wi, RUNSTA.Wi, lpu);
    // the beams' plastic work so far: the sum of their plastic multipliers, as the balance forms it
    double sb = 0.0;
    const Ref1<const double> lambac = ar_opt<const double>(IW, RW, "LAMBAC");
    const Ref1<const std::int32_t> meltyp = ar_opt<const std::int32_t>(IW, RW, "MELTYP");
    for (int el = 1; lambac && meltyp && el <= SIZCTL.NEL && 3LL * el <= ar_len(IW, "LAMBAC"); ++el)
        if (meltyp(el) == kBeamType)
            for (int k = 1; k <= 3; ++k) sb += lambac(3LL * (el - 1) + k);
    PTTSTR(mstru, key::Wpb, sb, lpu);
}

void keep_wave_calculation_time(std::int32_t* IW, double* RW) {
    const Ref1<double> envloto = ar_opt<double>(IW, RW, "ENVLOTO");
    if (!envloto || ar_len(IW, "ENVLOTO") < 1) return;
    envloto(1) = GTTSTR(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::T_WavCal, LUNITS.LPU);
}

void recall_wave_calculation_time(std::int32_t* IW, double* RW) {
    const Ref1<const double> envloto = ar_opt<const double>(IW, RW, "ENVLOTO");
    if (!envloto || ar_len(IW, "ENVLOTO") < 1) return;
    PTTSTR(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::T_WavCal, envloto(1), LUNITS.LPU);
}

void keep_impact_state(std::int32_t* IW, double* RW) {
    const Ref1<double> timpct = ar_opt<double>(IW, RW, "TIMPCT");
    if (!timpct || ar_len(IW, "TIMPCT") < kImpactTlcWord) return;
    timpct(kImpactSwitchWord) = SIZCTL.IMPCSW;
    timpct(kImpactTlcWord) = GTTSTR(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::TlcMXimp, LUNITS.LPU);
}

void recall_impact_state(std::int32_t* IW, double* RW) {
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    if (const Ref1<const double> timpct = ar_opt<const double>(IW, RW, "TIMPCT");
        timpct && ar_len(IW, "TIMPCT") >= kImpactTlcWord) {
        SIZCTL.IMPCSW = nint_code(timpct(kImpactSwitchWord));
        PTSTRU(mstru, key::IMPCSW, SIZCTL.IMPCSW, LUNITS.LPU);
        PTTSTR(mstru, key::TlcMXimp, timpct(kImpactTlcWord), LUNITS.LPU);
    }
    // the mass-node count is that of the recalled list (nodes first, unused words 0): the structure
    // record holds the count at the end of the stored run, which may list bodies attached later
    if (const Ref1<const std::int32_t> mpmass = ar_opt<const std::int32_t>(IW, RW, "MPMASS")) {
        const std::int64_t len = std::min<std::int64_t>(ar_len(IW, "MPMASS"), SIZCTL.NNP);
        int n = 0;
        while (n < len && mpmass(n + 1) > 0) ++n;
        PTSTRU(mstru, key::NMASND, n, LUNITS.LPU);
    }
}

namespace {

// The surface-impact words after HITFOR's two hit-force lists (12 words per node of MHITFO's
// capacity), or an empty view without surface impacts.
Ref1<double> surface_impact_words(std::int32_t* IW, double* RW) {
    const Ref1<double> hitfor = ar_opt<double>(IW, RW, "HITFOR");
    const Ref1<const std::int32_t> mhitfo = ar_opt<const std::int32_t>(IW, RW, "MHITFO");
    if (!hitfor || !mhitfo) return {};
    const std::int64_t lists = 12 * (ar_len(IW, "MHITFO") / 2);
    if (ar_len(IW, "HITFOR") < lists + kSurfaceImpactStateWords) return {};
    return view1(hitfor.data(), lists + 1, kSurfaceImpactStateWords, "HITFOR");
}

constexpr ValueKey kSurfaceImpactInts[] = {key::ISIFLG, key::NSIREC_O, key::IPENTR, key::NHITFO, key::NSIREC};

} // namespace

void keep_surface_impact_state(std::int32_t* IW, double* RW) {
    const Ref1<double> w = surface_impact_words(IW, RW);
    if (!w) return;
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int k = 0;
    for (const ValueKey name : kSurfaceImpactInts) w(++k) = GTSTRU(mstru, name, LUNITS.LPU);
    w(++k) = GTTSTR(mstru, key::PentrMax, LUNITS.LPU);
}

void recall_surface_impact_state(std::int32_t* IW, double* RW) {
    const Ref1<double> w = surface_impact_words(IW, RW);
    if (!w) return;
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    int k = 0;
    for (const ValueKey name : kSurfaceImpactInts) PTSTRU(mstru, name, nint_code(w(++k)), LUNITS.LPU);
    PTTSTR(mstru, key::PentrMax, w(++k), LUNITS.LPU);
}

void Pack_Hinges(int MODE, double* BLOCK, double* RECORD, int& IERR) {
    IERR = 0;
    if (MODE != 1 && MODE != 2) return;
    int k = 0;
    for (const auto& r : kHingeRanges)
        for (int w = r[0]; w <= r[1]; ++w, ++k) {
            if (MODE == 1)
                RECORD[k] = BLOCK[w - 1];
            else
                BLOCK[w - 1] = RECORD[k];
        }
}

bool pack_hinge_records(std::int32_t* IW, double* RW, int MODE) {
    // a record shorter than 120 words or a block shorter than 594 would be overrun
    if (MAXDIM.MXHIPR < kHingeRecordWords || MAXDIM.MXELRX < kHingeBlockWords) return false;
    const Ref1<double> thires = ar_ref<double>(IW, RW, "THIRES");
    const std::int64_t records = ar_info(IW, "THIRES").len / MAXDIM.MXHIPR;
    const Ref1<const std::int32_t> meltyp = ar_ref<const std::int32_t>(IW, RW, "MELTYP");
    const Ref1<const std::int32_t> mpxtra = ar_ref<const std::int32_t>(IW, RW, "MPXTRA");
    const Ref1<double> rextra = ar_opt<double>(IW, RW, "REXTRA");
    std::int64_t k = 0;
    for (int e = 1; e <= SIZCTL.NEL; ++e) {
        if ((meltyp(e) != kBeamType && meltyp(e) != kSpringToGroundType) || mpxtra(e) <= 0) continue;
        // more blocks than the records booked from the run-state count: the count is wrong
        if (++k > records || !rextra) return false;
        int ierr = 0; // a copy between two blocks of fixed size: Pack_Hinges never fails
        Pack_Hinges(MODE, rextra.at(std::int64_t{MAXDIM.MXELRX} * (mpxtra(e) - 1) + 1),
                    thires.at(std::int64_t{MAXDIM.MXHIPR} * (k - 1) + 1), ierr);
    }
    return true;
}

void MKNPRS(int NNP, int IDYN, const std::int32_t* MEQN, const double* TTCC, const std::int32_t* MPMCEQ,
            const std::int32_t* MMCEQ, const double* DYNV, const double* DYNA, const double* REAC,
            double* VELNP, double* ACCNP, double* UBALNP, const std::int32_t* NBOUN, const double* CLOADT) {
    const int ndof = 6 * NNP;
    if (IDYN == 1 && VELNP != nullptr && ACCNP != nullptr) {
        std::fill(VELNP, VELNP + ndof, 0.0);
        std::fill(ACCNP, ACCNP + ndof, 0.0);
        EXPSYS(DYNV, TTCC, MPMCEQ, MMCEQ, MEQN, 1.0, 1.0, ndof, VELNP);
        EXPSYS(DYNA, TTCC, MPMCEQ, MMCEQ, MEQN, 1.0, 1.0, ndof, ACCNP);
    }
    if (UBALNP == nullptr) return;
    for (int k = 0; k < ndof; ++k) UBALNP[k] = NBOUN[k] == 1 ? 0.0 : std::fabs(REAC[k] - CLOADT[k]);
}

void STORES(std::int32_t* IW, double* RW, double CSP, double ENRGY1, double TOL, int IGOVEL, int IGOVCD,
            int& IERR) {
    IERR = 0;
    const int lpu = LUNITS.LPU, lunraf = LUNITS.LUNRAF, lststo = RUNSTA.LSTSTO;
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    const auto fail = [&](const char* text, int label) { storage_failed("STORES", text, label, lpu, IERR); };
    int ierr = 0;
    const int ifire = GTSTRU(mstru(), key::IFIRECHK, lpu, ierr);
    const int irlf = GTSTRU(mstru(), key::iRLFCalc, lpu, ierr);
    if (ierr != 0) return fail("Assign analysis results", 901);
    // -- storing flags --
    const Ref1<const std::int32_t> mloadi = ar_opt<const std::int32_t>(IW, RW, "MLOADI");
    const int row_code = SIZCTL.ILDROW >= 1 && mloadi ? mloadi(2LL * (SIZCTL.ILDROW - 1) + 1) : 0;
    int irst = 0, ires = 0;
    OUTSTP(SIZCTL.INCRST, irst, RUNSTA.ISTEPC, row_code, IGOVCD, lststo, RUNSTA.NSTROW);
    OUTSTP(SIZCTL.INCRES, ires, RUNSTA.ISTEPC, row_code, IGOVCD, lststo, RUNSTA.NSTROW);
    if (irst == 1) ires = 1;
    if (SIZCTL.NFRACT > 0) irst = ires = 0;
    // -- accumulated energies of a dynamic run --
    if (SIZCTL.IDYNSW > 0) {
        const int mxengp = GTSTRU(mstru(), key::MXENGP, lpu, ierr);
        const Ref1<double> acmeng = ar_opt<double>(IW, RW, "ACMENG");
        if (acmeng && mxengp >= 5) {
            const ValueKey names[5] = {key::W, key::Wp, key::We, key::Wk, key::Wext};
            for (int k = 0; k < 5; ++k)
                acmeng(std::int64_t{mxengp} * (lststo - 1) + k + 1) = GTTSTR(mstru(), names[k], lpu, ierr);
        }
    }
    // -- reactions, global results, mid-element values, status data --
    if (ires == 1 || irlf == 1) Pri_Reac_Work(IW, RW, 0, ierr);
    if (ierr != 0) return fail("Assign analysis results", 901);
    global_results(IW, RW, ires, irst, CSP, ENRGY1, TOL, IGOVEL, IGOVCD, ierr);
    if (ierr != 0) return fail("Assign analysis results", 901);
    store_mid_values(IW, RW);
    status_data(IW, RW, ierr);
    if (ierr != 0) return fail("Assign analysis results", 901);
    if (ires == 0 && irst == 0) return;
    // The result and restart data of a restart-storing step keep their full doubles: a restart from
    // this step then continues exactly as the run would have.
    std::optional<ExactReals> exact;
    if (irst == 1) exact.emplace();
    // -- result data --
    nodal_results(IW, RW);
    ARSTOR(IW, RW, "**Overwrite global data**", 0, lunraf, lpu, ierr);
    if (ierr != 0) return fail("Store result data", 903);
    ARSTOR(IW, RW, "**Store result data    **", lststo, lunraf, lpu, ierr);
    const std::pair<ValueKey, const char*> replaced[] = {
        {key::INI_TIME, "URES"}, {key::IFIRECHK, "CHKTMP"}, {key::iDispMod, "TNROTMNT"}};
    const char* records[] = {"U", "TEMPT", "TNROT"};
    for (int k = 0; k < 3 && ierr == 0; ++k) {
        const int sw = k == 1 ? ifire : GTSTRU(mstru(), replaced[k].first, lpu, ierr);
        const bool on = k == 0 ? sw == 2 : (k == 1 ? sw != 0 : sw > 0);
        const Ref1<const double> v = ar_opt<const double>(IW, RW, replaced[k].second);
        if (on && v) ArFool_R(IW, RW, records[k], v.data(), lststo, lunraf, lpu, ierr);
    }
    if (ierr != 0) return fail("Store result data", 904);
    const Ref1<double> klv = ar_opt<double>(IW, RW, "KLV_RDIS");
    if (klv)
        for (int e = 1; e <= SIZCTL.NEL; ++e) klv(e) = 1e20;
    if (GTSTRU(mstru(), key::nWeldLin, lpu, ierr) >= 1)
        WldLin00(IW, RW, RUNSTA.ILDCMB, RUNSTA.ALEVEL, lpu, ierr);
    if (ierr != 0) return fail("Store result data", 904);
    // -- restart data --
    if (irst == 1) {
        keep_impact_state(IW, RW);
        keep_wave_calculation_time(IW, RW);
        keep_surface_impact_state(IW, RW);
        ARFREE(IW, "THIRES", "CLEAN", lpu, ierr);
        int pos = 0;
        const std::int64_t len = std::int64_t{MAXDIM.MXHIPR} * RUNSTA.IRUNW1;
        ARBOOK(IW, "THIRES", pos, len > 0 ? static_cast<int>(len) : 1, "REST", "RE", lpu, ierr);
        // the array may come back elsewhere (arrays booked since the last store move down)
        record_position("THIRES", pos);
        if (ierr != 0 || !pack_hinge_records(IW, RW, 1)) return fail("Create temp. hinge result data", 905);
        ARSTOR(IW, RW, "**Store restart data   **", lststo, lunraf, lpu, ierr);
        if (ierr != 0) return fail("Store restart data", 906);
    }
    // -- structure record of the step, file flush --
    PTSTRU(mstru(), key::LSTSTO, lststo, lpu, ierr);
    ARSTO1(IW, RW, "MSTRU", lststo, lunraf, lpu, ierr);
    if (ierr != 0) return fail("Store result data", 903);
    RAFUPD(lunraf, ierr);
    if (ierr != 0) return fail("Update file control data", 908);
}

} // namespace zerin
