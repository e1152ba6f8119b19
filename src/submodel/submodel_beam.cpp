// A beam of the main model that owns a shell sub-model: its stiffness and update calls go to the
// sub-model program through an exchange work array that lives in the main work array for the one
// call. The beam's end displacements, rotations, load factors and parameters go in; the condensed
// stiffness, the end forces, the load increment or the new frame come back.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "analysis/element_state_checks.hpp"
#include "analysis/fracture_repair.hpp"
#include "analysis/rotation_update.hpp"
#include "common/control_blocks.hpp"
#include "common/element_types.hpp"
#include "elements/fibre/fibre_beam.hpp"
#include "elements/framework/instruction_words.hpp"
#include "elements/shell/corot_shell.hpp"
#include "input/input_value_keys.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "submodel/submodel_analysis.hpp"
#include "submodel/submodel_beam.hpp"
#include "submodel/submodel_driver.hpp"
#include "submodel/submodel_records.hpp"
#include "surfmesh/surfmesh_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

using I32 = std::int32_t;

constexpr int kExchangeArrays = 30; // array numbers of the exchange work array's manager

// The beam whose sub-model's own analysis failed in the last update call of the main model's
// element pass (0: that call did not fail), which the step loop asks when the pass fails.
struct SubmodelFailure {
    int element = 0; // internal element number
};
RunBlock<SubmodelFailure> SUBFAIL;

// What the last sub-model call left in the exchange work array.
RunBlock<ExchangeMark> XMARK;

void copy12(const double* from, double* to, int n = 12) {
    std::copy(from, from + n, to);
}

// The work array of sub-model ISUB: its slice of RWL, read as the sub-model's own integer and real
// views (the slice starts with the sub-model's array directory); null views when its slice is not
// booked.
struct Slice {
    I32* iw = nullptr;
    double* rw = nullptr;
};
Slice submodel_slice(I32* IW, double* RW, int ISUB) {
    const Ref1<I32> mpsub = ar_ref<I32>(IW, RW, "MPSUB");
    if (ISUB < 1 || ISUB + 1 > ar_len(IW, "MPSUB") || mpsub(ISUB + 1) - mpsub(ISUB) <= 0 ||
        mpsub(ISUB + 1) - 1 > ar_len(IW, "RWL"))
        return {};
    double* rwl = &ar_ref<double>(IW, RW, "RWL")(mpsub(ISUB));
    return {reinterpret_cast<I32*>(rwl), rwl};
}

} // namespace

void VRK101(I32* IWX, double* RWX, int IEL, int MODE, const double* UL, const double* DUL, const double* DU,
            const I32* MNPC, const I32* MPMNPC, double* OUT1, double* OUT2, double* OUT3, const double* LC,
            double* BPR, const double* U, const double* TNROT, int LPU, int& IERR) {
    int e = 0;
    struct Item {
        const char* name;
        std::int64_t len;
        const char* type;
    };
    const Item items[] = {{"U", 12, "RE"},     {"DU", 12, "RE"},    {"UL", 12, "RE"},
                          {"DUL", 12, "RE"},   {"TFLE", 12, "RE"},  {"ESKEL", 144, "RE"},
                          {"MPESEL", 2, "IN"}, {"MPEVEC", 2, "IN"}, {"TRANSI", 9, "RE"},
                          {"TNROT", 18, "RE"}, {"S0", 12, "RE"},    {"BEAMPR", 9, "RE"}};
    for (const Item& it : items) {
        if (ar_info(IWX, it.name).pos <= 0)
            book_zeroed(IWX, it.name, it.len, "SKIP", it.type, LPU, e);
        else if (ar_len(IWX, it.name) != it.len)
            e = -1;
    }
    if (MODE == 1 && e == 0) {
        const long n = std::lround(LC[0]);
        if (n < 0)
            e = -1;
        else
            book_zeroed(IWX, "VRKLC", 2 * n + 1, "SKIP", "RE", LPU, e);
    } else if (e == 0 && ar_info(IWX, "VRKLC").pos <= 0) {
        e = -1;
    }
    if (e != 0) {
        error_in(LPU, "VRK101");
        --IERR;
        return;
    }
    auto r = [&](const char* name) { return ar_ref<double>(IWX, RWX, name).data(); };
    Ref1<I32> mpevec = ar_ref<I32>(IWX, RWX, "MPEVEC"), mpesel = ar_ref<I32>(IWX, RWX, "MPESEL");
    mpevec(1) = 1, mpevec(2) = 13, mpesel(1) = 1, mpesel(2) = 145;
    if (MODE == 1) {
        const int n1 = MNPC[MPMNPC[IEL - 1] - 1], n2 = MNPC[MPMNPC[IEL - 1]];
        copy12(U + 6 * (n1 - 1), r("U"), 6), copy12(U + 6 * (n2 - 1), r("U") + 6, 6);
        copy12(DU + 6 * (n1 - 1), r("DU"), 6), copy12(DU + 6 * (n2 - 1), r("DU") + 6, 6);
        copy12(UL + 12 * (IEL - 1), r("UL")), copy12(DUL + 12 * (IEL - 1), r("DUL"));
        copy12(TNROT + 9 * (n1 - 1), r("TNROT"), 9), copy12(TNROT + 9 * (n2 - 1), r("TNROT") + 9, 9);
        copy12(LC, r("VRKLC"), static_cast<int>(ar_len(IWX, "VRKLC")));
        copy12(BPR, r("BEAMPR"), 9);
    } else if (MODE == 2) {
        copy12(r("ESKEL"), OUT1, 144), copy12(r("TFLE"), OUT2), copy12(r("S0"), OUT3),
            copy12(r("BEAMPR"), BPR, 9);
    } else if (MODE == 3) {
        copy12(r("TRANSI"), OUT1, 9), copy12(r("TFLE"), OUT2), copy12(r("BEAMPR"), BPR, 9);
    }
}

namespace {

// The end state of the beam that a trial update of its sub-model follows in place of the main
// model's: total displacements and increments of the two end nodes (6 each, global) and their
// rotation matrices (9 each).
struct EndTrial {
    double U[12];
    double DU[12];
    double TNROT[18];
};

// One call of the sub-model of beam IEL (VRK100); TRIAL, when given, replaces the end state that
// the exchange arrays take from the main model.
void call_submodel(I32* IW, double* RW, int IEL, std::string_view INSTR, double* OUT1, double* OUT2,
                   double* OUT3, const double* LC, double* BPR, const EndTrial* TRIAL, int LPU, int& IERR) {
    auto fail = [&] {
        error_in(LPU, "VRK100");
        --IERR;
    };
    // -- the instruction first: an unknown word touches nothing --
    const std::string word(INSTR.substr(0, std::min<std::size_t>(INSTR.size(), 40)));
    int task = 0, mode = 0;
    if (word.compare(0, 23, "**Calculate stiffness**") == 0)
        task = 200, mode = 2;
    else if (word.compare(0, 17, "**Update**       ") == 0)
        task = 300, mode = 3;
    else if (word.compare(0, 22, "**Final Update**      ") == 0)
        task = 400, mode = 4; // the step is accepted: nothing comes back
    if (task == 0) {
        error_in(LPU, "VRK100");
        unit_write(LPU, "");
        unit_write(LPU, "  *** Unknown Messagee " + word.substr(0, 17));
        --IERR;
        return;
    }
    // (a trial update is no update of the main model's element pass)
    if (task == 300 && TRIAL == nullptr) SUBFAIL->element = 0;
    for (const char* name : {"MSTRU", "MPSUB", "MPSUB2", "MELSUB", "RWL", "RWL2", "U", "DU", "UL", "DUL",
                             "TNROT", "MNPC", "MPMNPC"})
        if (ar_info(IW, name).pos <= 0) return fail();
    int e = 0;
    const int nelsub = GTSTRU(ar_ref<I32>(IW, RW, "MSTRU"), key::NELSUB, LPU, e);
    if (e != 0 || nelsub < 1 || ar_len(IW, "MELSUB") < nelsub || ar_len(IW, "MPSUB") <= nelsub ||
        ar_len(IW, "MPSUB2") <= nelsub)
        return fail();
    const Ref1<I32> melsub = ar_ref<I32>(IW, RW, "MELSUB");
    int isub = 0;
    for (int k = 1; k <= nelsub && isub == 0; ++k)
        if (melsub(k) == IEL) isub = k;
    if (isub == 0) return fail();
    // -- the element's slices of RWL and RWL2 --
    const Ref1<I32> mpsub = ar_ref<I32>(IW, RW, "MPSUB"), mpsub2 = ar_ref<I32>(IW, RW, "MPSUB2");
    const int niwl = 2 * (mpsub(isub + 1) - mpsub(isub)), niwl2 = 2 * (mpsub2(isub + 1) - mpsub2(isub));
    if (niwl <= 0 || niwl2 <= 0 || mpsub(isub + 1) - 1 > ar_len(IW, "RWL") ||
        mpsub2(isub + 1) - 1 > ar_len(IW, "RWL2"))
        return fail();
    // the second slice's first word, kept as a number: the view of MPSUB2 does not outlive the
    // booking of the exchange array below
    const int first2 = mpsub2(isub);
    // the exchange arrays carry the twelve end values of a beam: a sub-model with other than two
    // support points (a plate's) is refused before anything is booked or written
    {
        const Slice l = submodel_slice(IW, RW, isub);
        if (l.iw == nullptr || ar_info(l.iw, "MSTRU").pos <= 0) return fail();
        const int nnpsup = GTSTRU(ar_ref<I32>(l.iw, l.rw, "MSTRU"), key::NNPSUP, LPU, e);
        if (e != 0 || nnpsup != 2) return fail();
    }
    // -- the exchange work array: a quarter of the free words, in doubles --
    const int nx = (IWFREE(IW) / 2) / 2;
    // not cleared here: opening its index below clears every word of it that may not be zero
    const std::int64_t top = dms_watched_top(IW); // before the booking raises it
    int pos = 0;
    ARBOOK(IW, "VRKSCR", pos, nx, "SCRA", "RE", LPU, e);
    if (e != 0) return fail();
    ExchangeMark& mark = *XMARK;
    bool opened = false;
    double* rwx = nullptr; // the exchange array as last fetched, both views
    I32* iwx = nullptr;
    auto release = [&](int& q) {
        // (where the array is now: a release below it during the call would have moved it down)
        if (opened) exchange_closed(mark, IW, ar_info(IW, "VRKSCR").pos, iwx, 2 * nx);
        ARFREE(IW, "VRKSCR", "NOCLEAN", LPU, q);
        exchange_released(mark, IW, q == 0);
    };
    auto release_and_fail = [&] {
        int q = 0;
        release(q);
        fail();
    };
    {
        rwx = ar_ref<double>(IW, RW, "VRKSCR").data();
        iwx = reinterpret_cast<I32*>(rwx);
        open_exchange(mark, IW, top, pos, iwx, 2 * nx, kExchangeArrays, LPU, e);
        if (e != 0) return release_and_fail();
        opened = true;
        auto rr = [&](const char* name) { return ar_ref<double>(IW, RW, name).data(); };
        auto ri = [&](const char* name) { return ar_ref<I32>(IW, RW, name).data(); };
        VRK101(iwx, rwx, IEL, 1, rr("UL"), rr("DUL"), rr("DU"), ri("MNPC"), ri("MPMNPC"), OUT1, OUT2, OUT3,
               LC, BPR, rr("U"), rr("TNROT"), LPU, e);
        if (e != 0) return release_and_fail();
        if (TRIAL != nullptr) {
            const Ref1<double> ux = ar_ref<double>(iwx, rwx, "U"), dux = ar_ref<double>(iwx, rwx, "DU");
            const Ref1<double> tnx = ar_ref<double>(iwx, rwx, "TNROT");
            for (int i = 1; i <= 12; ++i) ux(i) = TRIAL->U[i - 1], dux(i) = TRIAL->DU[i - 1];
            for (int i = 1; i <= 18; ++i) tnx(i) = TRIAL->TNROT[i - 1];
        }
        const Slice l = submodel_slice(IW, RW, isub);
        double* rwl2 = &ar_ref<double>(IW, RW, "RWL2")(first2);
        int n1 = niwl, n2 = niwl2;
        if (VORKEL(iwx, rwx, 2 * nx, l.iw, l.rw, n1, reinterpret_cast<I32*>(rwl2), rwl2, n2, task) != 0) {
            if (task == 300 && TRIAL == nullptr) SUBFAIL->element = IEL;
            return release_and_fail();
        }
        rwx = ar_ref<double>(IW, RW, "VRKSCR").data();
        iwx = reinterpret_cast<I32*>(rwx);
        VRK101(iwx, rwx, IEL, mode, nullptr, nullptr, nullptr, nullptr, nullptr, OUT1, OUT2, OUT3, LC, BPR,
               nullptr, nullptr, LPU, e);
        if (e != 0) return release_and_fail();
    }
    release(e);
    if (e != 0) fail();
}

} // namespace

void VRK100(I32* IW, double* RW, int IEL, std::string_view INSTR, double* OUT1, double* OUT2, double* OUT3,
            const double* LC, double* BPR, int LPU, int& IERR) {
    call_submodel(IW, RW, IEL, INSTR, OUT1, OUT2, OUT3, LC, BPR, nullptr, LPU, IERR);
}

namespace {

// Whether a shell of the sub-model in slice L has yielded in an earlier update (its hardening or
// plastic strain word above zero at a stress point).
bool shells_yielded(const Slice& L) {
    if (ar_info(L.iw, "MELTYP").pos <= 0) return false;
    for (int iel = 1; iel <= ar_len(L.iw, "MELTYP"); ++iel) {
        const double* h = submodel_shell_history(L.iw, L.rw, iel);
        ShellStressPoints P;
        if (h == nullptr || !shell_stress_points(h, P)) continue;
        for (int p = 0; p < P.count; ++p)
            if (P.plastic[5 * p] > 0.0 || P.plastic[5 * p + 1] > 0.0) return true;
    }
    return false;
}

// A copy of a slice of RWL or RWL2 (its first and last word), put back after a trial update.
struct SliceCopy {
    const char* array;
    int first = 0, last = 0;
    std::vector<double> words;
    void take(I32* IW, double* RW) {
        const Ref1<const double> a = ar_ref<const double>(IW, RW, array);
        words.resize(static_cast<std::size_t>(last - first + 1));
        for (int i = first; i <= last; ++i) words[static_cast<std::size_t>(i - first)] = a(i);
    }
    void put_back(I32* IW, double* RW) const {
        const Ref1<double> a = ar_ref<double>(IW, RW, array);
        for (int i = first; i <= last; ++i) a(i) = words[static_cast<std::size_t>(i - first)];
    }
};

} // namespace

void submodel_scale_to_first_yield(I32* IW, double* RW, double SMIN, double& S, int& IGOVCD, int& IGOVEL,
                                   int LPU, int& IERR) {
    if (ar_info(IW, "MSTRU").pos <= 0 || ar_info(IW, "MELSUB").pos <= 0 || ar_info(IW, "MPSUB").pos <= 0 ||
        ar_info(IW, "MPSUB2").pos <= 0 || ar_info(IW, "RWL").pos <= 0 || ar_info(IW, "RWL2").pos <= 0)
        return;
    int e = 0;
    const int nelsub = GTSTRU(ar_ref<I32>(IW, RW, "MSTRU"), key::NELSUB, LPU, e);
    if (e != 0 || nelsub < 1 || ar_len(IW, "MELSUB") < nelsub || ar_len(IW, "MPSUB") <= nelsub ||
        ar_len(IW, "MPSUB2") <= nelsub)
        return;
    const double eqcmin = GTTSTR(ar_ref<I32>(IW, RW, "MSTRU"), key::EqcMin, LPU, e);
    const double eqcmax = GTTSTR(ar_ref<I32>(IW, RW, "MSTRU"), key::EqcMax, LPU, e);
    if (e != 0) {
        --IERR;
        return;
    }
    bool called = false;
    for (int isub = 1; isub <= nelsub && e == 0; ++isub) {
        const int iel = ar_ref<I32>(IW, RW, "MELSUB")(isub);
        if (iel < 1 || iel > ar_len(IW, "MELMOD") || ar_ref<I32>(IW, RW, "MELMOD")(iel) != 2) continue;
        const auto mfract = ar_opt<I32>(IW, RW, "MFRACT");
        const auto melact = ar_opt<I32>(IW, RW, "MELACT");
        if ((mfract && mfract(iel) != 0) || (melact && melact(iel) != 0)) continue;
        const Slice l = submodel_slice(IW, RW, isub);
        if (l.iw == nullptr || ar_info(l.iw, "MSTRU").pos <= 0 ||
            GTSTRU(ar_ref<I32>(l.iw, l.rw, "MSTRU"), key::NNPSUP, LPU, e) != 2 || e != 0 || shells_yielded(l))
            continue;
        // -- the state a trial update disturbs: the sub-model's slices, put back after each --
        const Ref1<I32> mpsub = ar_ref<I32>(IW, RW, "MPSUB"), mpsub2 = ar_ref<I32>(IW, RW, "MPSUB2");
        if (mpsub2(isub + 1) - 1 > ar_len(IW, "RWL2")) continue;
        SliceCopy c1{"RWL", mpsub(isub), mpsub(isub + 1) - 1, {}};
        SliceCopy c2{"RWL2", mpsub2(isub), mpsub2(isub + 1) - 1, {}};
        c1.take(IW, RW), c2.take(IW, RW);
        // -- the beam's ends as the step's geometry update leaves them for the share T --
        const Ref1<I32> mpmnpc = ar_ref<I32>(IW, RW, "MPMNPC"), mnpc = ar_ref<I32>(IW, RW, "MNPC");
        const int nodes[2] = {mnpc(mpmnpc(iel)), mnpc(mpmnpc(iel) + 1)};
        std::vector<double> lc(1, 0.0);
        if (const auto v = ar_opt<const double>(IW, RW, "VRKLC")) {
            lc.resize(static_cast<std::size_t>(ar_len(IW, "VRKLC")));
            for (std::size_t i = 0; i < lc.size(); ++i) lc[i] = v(static_cast<std::int64_t>(i) + 1);
        }
        auto yields = [&](double T) {
            EndTrial t{};
            const Ref1<const double> u = ar_ref<const double>(IW, RW, "U"),
                                     du = ar_ref<const double>(IW, RW, "DU");
            const Ref1<const double> tn = ar_ref<const double>(IW, RW, "TNROT");
            for (int k = 0; k < 2; ++k) {
                for (int i = 1; i <= 6; ++i) {
                    t.DU[6 * k + i - 1] = du(6 * (nodes[k] - 1) + i) * T;
                    t.U[6 * k + i - 1] = u(6 * (nodes[k] - 1) + i) + t.DU[6 * k + i - 1];
                }
                for (int i = 1; i <= 9; ++i) t.TNROT[9 * k + i - 1] = tn(9 * (nodes[k] - 1) + i);
                UpdateTrot(0, LPU, t.DU + 6 * k + 3, t.TNROT + 9 * k, e);
            }
            if (e != 0) return false;
            // the update's parameters as the element pass gives them: the correction factor and the
            // share (a negative share goes over as 1.0e-4 in single precision)
            std::array<double, 9> bpr{};
            bpr[0] = eq_correction_factor(T, eqcmin, eqcmax);
            bpr[1] = T < 0.0 ? static_cast<double>(1.0e-4f) : T;
            std::array<double, 9> frame{};
            std::array<double, 12> forces{};
            call_submodel(IW, RW, iel, instr_word("**Update**"), frame.data(), forces.data(), nullptr,
                          lc.data(), bpr.data(), &t, LPU, e);
            called = true;
            c1.put_back(IW, RW), c2.put_back(IW, RW);
            return e == 0 && std::lround(bpr[3]) == kSubmodelYieldEvent;
        };
        if (!yields(S) || e != 0) continue;
        // -- the share at which the first shell yields: bisection to a few units of round-off of
        // the share, the step ending just past the yield so that the step lists it --
        double lo = 0.0, hi = std::fabs(S);
        for (int k = 0; k < 48 && hi - lo > 1.0e-12 * std::fabs(S) && e == 0; ++k) {
            const double mid = 0.5 * (lo + hi);
            (yields(std::copysign(mid, S)) ? hi : lo) = mid;
        }
        if (e != 0) break;
        const double share = std::max(hi, std::fabs(SMIN));
        if (share < std::fabs(S)) {
            S = std::copysign(share, S);
            // no scaling code names a shell of a sub-model: the step's event list names the yield
            IGOVCD = 0;
            IGOVEL = 0;
        }
    }
    int ep = 0;
    if (called) ZERIN_SERVICE(SUBBSV, X_Pointers)(IW, RW, LPU, ep);
    if (e != 0 || ep != 0) --IERR;
}

namespace {

// The number of shell sub-models (NELSUB) when their lists, their work array and the element
// numbers are booked; 0 otherwise.
int booked_submodels(I32* IW, double* RW) {
    if (ar_info(IW, "MSTRU").pos <= 0 || ar_info(IW, "MELSUB").pos <= 0 || ar_info(IW, "MPSUB").pos <= 0 ||
        ar_info(IW, "RWL").pos <= 0 || ar_info(IW, "MELEX").pos <= 0)
        return 0;
    int e = 0;
    const int nelsub = GTSTRU(ar_ref<I32>(IW, RW, "MSTRU"), key::NELSUB, LUNITS.LPU, e);
    return e != 0 || nelsub < 1 || ar_len(IW, "MELSUB") < nelsub || ar_len(IW, "MPSUB") <= nelsub ? 0 : nelsub;
}

} // namespace

int submodel_yielded_member(I32* IW, double* RW) {
    const int nelsub = booked_submodels(IW, RW);
    if (nelsub < 1 || ar_info(IW, "MELMOD").pos <= 0) return 0;
    for (int isub = 1; isub <= nelsub; ++isub) {
        const int iel = ar_ref<I32>(IW, RW, "MELSUB")(isub);
        if (iel < 1 || iel > ar_len(IW, "MELMOD") || ar_ref<I32>(IW, RW, "MELMOD")(iel) != 2) continue;
        const Slice l = submodel_slice(IW, RW, isub);
        if (l.iw != nullptr && shells_yielded(l)) return ar_ref<I32>(IW, RW, "MELEX")(iel);
    }
    return 0;
}

void submodel_frames_to_beams(I32* IW, double* RW) {
    const int nelsub = booked_submodels(IW, RW);
    if (nelsub < 1 || ar_info(IW, "MELMOD").pos <= 0 || ar_info(IW, "TROT").pos <= 0) return;
    for (int isub = 1; isub <= nelsub; ++isub) {
        const int iel = ar_ref<I32>(IW, RW, "MELSUB")(isub);
        if (iel < 1 || iel > ar_len(IW, "MELMOD") || ar_ref<I32>(IW, RW, "MELMOD")(iel) != 2) continue;
        if (9LL * iel > ar_len(IW, "TROT")) continue;
        const Slice l = submodel_slice(IW, RW, isub);
        if (l.iw == nullptr || ar_info(l.iw, "TRANSI").pos <= 0 || ar_len(l.iw, "TRANSI") < 9) continue;
        const Ref1<const double> t = ar_ref<const double>(l.iw, l.rw, "TRANSI");
        // a sub-model not updated yet (a restart from the step before its first update) has none
        bool none = true;
        for (int k = 1; k <= 9; ++k) none = none && t(k) == 0.0;
        if (none) continue;
        const Ref1<double> trot = ar_ref<double>(IW, RW, "TROT");
        for (int k = 1; k <= 9; ++k) trot(9LL * (iel - 1) + k) = t(k);
    }
}

int submodel_local_iterations(I32* IW, double* RW, int LPU, int& IERR) {
    const int nelsub = booked_submodels(IW, RW);
    // first every sub-model is asked whether it can iterate: nothing changes when one cannot
    for (int isub = 1; isub <= nelsub; ++isub) {
        const Slice l = submodel_slice(IW, RW, isub);
        if (l.iw == nullptr || ar_info(l.iw, "MELMOD").pos <= 0 || ar_info(IW, "MELEX").pos <= 0) continue;
        // the flat triangles (model word 0; every element of a sub-model but its line springs
        // carries the sub-model's formulation) leave no forces to iterate on
        const Ref1<const I32> melmod = ar_ref<const I32>(l.iw, l.rw, "MELMOD");
        for (std::int64_t k = 1; k <= ar_len(l.iw, "MELMOD"); ++k)
            if (melmod(k) == 0) return ar_ref<I32>(IW, RW, "MELEX")(ar_ref<I32>(IW, RW, "MELSUB")(isub));
    }
    for (int isub = 1; isub <= nelsub; ++isub) {
        const Slice l = submodel_slice(IW, RW, isub);
        if (l.iw == nullptr || ar_info(l.iw, "MSTRU").pos <= 0) continue;
        int e = 0;
        const Ref1<I32> s = ar_ref<I32>(l.iw, l.rw, "MSTRU");
        if (GTSTRU(s, key::LocItr, LPU, e) < 1) PTSTRU(s, key::LocItr, kSubmodelLocalIterations, LPU, e);
        if (e != 0) --IERR;
    }
    return 0;
}

int submodel_failed_update() {
    return SUBFAIL->element;
}

std::vector<int> submodel_yielded_beams(I32* IW, double* RW) {
    std::vector<int> beams;
    const int nelsub = booked_submodels(IW, RW);
    for (int isub = 1; isub <= nelsub; ++isub) {
        const int iel = ar_ref<const I32>(IW, RW, "MELSUB")(isub);
        if (iel < 1 || iel > ar_len(IW, "MELEX")) continue;
        const Slice l = submodel_slice(IW, RW, isub);
        if (l.iw != nullptr && shells_yielded(l)) beams.push_back(ar_ref<const I32>(IW, RW, "MELEX")(iel));
    }
    return beams;
}

std::vector<ShellStateOff> submodel_shells_off_surface(I32* IW, double* RW, double TOL) {
    std::vector<ShellStateOff> off;
    const int nelsub = booked_submodels(IW, RW);
    if (nelsub == 0) return off;
    const Ref1<const I32> melsub = ar_ref<const I32>(IW, RW, "MELSUB");
    const Ref1<const I32> melex = ar_ref<const I32>(IW, RW, "MELEX");
    for (int isub = 1; isub <= nelsub; ++isub) {
        const Slice l = submodel_slice(IW, RW, isub);
        if (l.iw == nullptr || ar_info(l.iw, "MELTYP").pos <= 0) continue;
        ShellStateOff worst;
        for (int iel = 1; iel <= ar_len(l.iw, "MELTYP"); ++iel) {
            const double* h = submodel_shell_history(l.iw, l.rw, iel);
            ShellStressPoints P;
            if (h == nullptr || !shell_stress_points(h, P) || P.material_kind != 6) continue;
            for (int p = 0; p < P.count; ++p) {
                const double v =
                    shell_point_state_value(P.resultants + 6 * p, P.plastic[5 * p], P.material, P.thickness);
                if (v > worst.value) worst = {melex(melsub(isub)), iel, p + 1, v};
            }
        }
        if (worst.value > TOL) off.push_back(worst);
    }
    return off;
}

} // namespace zerin
