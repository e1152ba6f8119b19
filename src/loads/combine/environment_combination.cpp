#include "loads/combine/environment_combination.hpp"

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "common/nearest_integer.hpp"
#include "common/time_history.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/hydro/wave_loads.hpp"
#include "loads/ice/ice_loads.hpp"
#include "loads/ice/ice_value_keys.hpp"
#include "loads/impact/impact_value_keys.hpp"
#include "loads/impact/ship_impact.hpp"
#include "loads/mass/moving_masses.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "loads/wind/control/controlled_springs.hpp"
#include "loads/wind/control/controller_step.hpp"
#include "loads/wind/control/magnets.hpp"
#include "loads/wind/turbine_control.hpp"
#include "loads/wind/wind_loads.hpp"
#include "loads/wind/wind_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zerin {

namespace {

// The count of ice-load evaluations of the run (kept here, not in the named values; a restarted run
// goes on from the count stored with the named values).
struct WlcombSaved {
    int ICECOU = 0;
};
RunBlock<WlcombSaved> WLCSAV;

// The wave, wind and ice loads of a case come from their load routine as increments against that
// routine's totals of its previous evaluation (whichever case it evaluated). The combination keeps,
// per routine, the sum of the increments it returned (its totals), and per case the totals of its
// last evaluation and the history factor they were applied with, so that a step applies the
// difference of the factored totals u(t1) L(t1) - u(t0) L(t0). They are kept in ENVLOTO, which is
// stored with the restart data: a restarted run goes on from the totals of its restart step.
enum EnvKind { kWaveLoads = 0, kWindLoads = 1, kIceLoads = 2 };

// ENVLOTO in slots of 2 + 6 (NNP + NEL) words: word 1 the load case (0: a free slot), word 2 the
// factor applied at the case's last step (0: nothing applied), then 6 NNP nodal and 6 NEL element
// totals. Slots 1 to 3 hold the totals of the wave, wind and ice routines, each later slot one case.
struct EnvTotals {
    double* base = nullptr;
    std::int64_t words = 0; // totals per slot
    std::int64_t slots = 0;
    double* slot(std::int64_t k) const { return base + k * (words + 2); }
    double* routine(EnvKind K) const { return slot(K) + 2; }
    // The slot of load case LC (a free one taken when ADD), nullptr when it has none.
    double* case_slot(int LC, bool ADD) const {
        for (std::int64_t k = 3; k < slots; ++k) {
            double* c = slot(k);
            if (nint_code(c[0]) == LC) return c;
            if (c[0] == 0.0 && ADD) {
                c[0] = LC;
                return c;
            }
        }
        ZERIN_ASSERT(!ADD, "ENVLOTO: no slot left for an environmental load case");
        return nullptr;
    }
};

// The totals of the combination for NNP nodes and NEL elements are booked by the catalogue with the
// analysis arrays; a work array without them books them here (a slot per load case). Books; false
// when the booking failed.
bool book_environment_totals(std::int32_t* IW, int NLDCS, int NNP, int NEL, int LPU) {
    const std::int64_t words = 6LL * (NNP + NEL);
    const std::int64_t need = (words + 2) * (3LL + std::max(NLDCS, 0));
    if (ar_len(IW, "ENVLOTO") >= 3 * (words + 2)) return true;
    int pos = 0, e = 0;
    ARBOOK(IW, "ENVLOTO", pos, static_cast<int>(need), "SCRA", "RE", LPU, e);
    return e == 0;
}

// The booked totals of the combination for NNP nodes and NEL elements (book_environment_totals).
EnvTotals environment_totals(std::int32_t* IW, double* RW, int NNP, int NEL) {
    EnvTotals T;
    T.words = 6LL * (NNP + NEL);
    T.slots = ar_len(IW, "ENVLOTO") / (T.words + 2);
    ZERIN_ASSERT(T.slots >= 3, "ENVLOTO: shorter than the totals of the three load routines");
    T.base = ar_ref<double>(IW, RW, "ENVLOTO").data();
    return T;
}

// Entries of load case LC in a pointer map MP (NLDCS + 1 words); 0 when the map is absent or short.
int entries(std::int32_t* IW, double* RW, const char* MAP, int LC) {
    const Ref1<const std::int32_t> mp = ar_opt<const std::int32_t>(IW, RW, MAP);
    if (!mp || LC < 1 || LC + 1 > ar_len(IW, MAP)) return 0;
    return mp(LC + 1) - mp(LC);
}

// The positions of the case's entries LIST(1..n) in the record array of the pointer maps MAP/MPLIST.
std::vector<int> case_list(std::int32_t* IW, double* RW, const char* MAP, const char* MPLIST, int LC) {
    const Ref1<const std::int32_t> mp = ar_ref<const std::int32_t>(IW, RW, MAP);
    const Ref1<const std::int32_t> pos = ar_ref<const std::int32_t>(IW, RW, MPLIST);
    std::vector<int> list;
    for (int k = mp(LC); k < mp(LC + 1); ++k) list.push_back(pos(k));
    return list;
}

// The row of the time records (CTRLOA, 10 words a record) that holds TIME, from row ILDROW on; NLOADS + 1
// when the records are used up. Sets IDYNSW by the kinds of the rows passed: a predictor-corrector run
// keeps its switch through its dynamic records.
int current_time_record(std::int32_t* IW, double* RW, SizCtl& s, double TIME) {
    const Ref1<const double> ctrloa = ar_ref<const double>(IW, RW, "CTRLOA");
    int i = std::max(s.ILDROW, 1);
    for (; i <= s.NLOADS; ++i) {
        const int kind = nint_code(ctrloa(10LL * (i - 1) + 10));
        s.IDYNSW = kind == 1 ? (s.IDYNSW == 2 ? 2 : 1) : 0;
        // (a time within round-off of the end, a millionth of the record's step, is the end: the
        // sum of many steps falls short of it by more than 1e-10, and a step of that rest would be
        // one of no length)
        const double tol = std::max(1.0e-10, 1.0e-6 * std::fabs(ctrloa(10LL * (i - 1) + 2)));
        if (TIME + tol < ctrloa(10LL * (i - 1) + 1)) break;
    }
    return i;
}

// Whether a wave, wind or ice case (INCR) stands in one of the NPAIR load-history pairs.
bool environment_in_histories(std::int32_t* IW, double* RW, int NPAIR,
                              const std::vector<std::int32_t>& INCR) {
    if (NPAIR < 1) return false;
    const Ref1<const std::int32_t> loahst = ar_ref<const std::int32_t>(IW, RW, "LOAHST");
    for (int p = 1; p <= NPAIR; ++p) {
        const int lc = loahst(2 * p - 1);
        if (lc >= 1 && static_cast<std::size_t>(lc) < INCR.size() && INCR[static_cast<std::size_t>(lc)] != 0)
            return true;
    }
    return false;
}

// 1 for every load case 1..NLDCS whose loads (wave, wind or ice records) come as increments.
std::vector<std::int32_t> increment_cases(std::int32_t* IW, double* RW, int NLDCS) {
    std::vector<std::int32_t> incr(static_cast<std::size_t>(std::max(NLDCS, 0)) + 1, 0);
    for (int lc = 1; lc <= NLDCS; ++lc)
        incr[static_cast<std::size_t>(lc)] = entries(IW, RW, "MPMPWL", lc) > 0 ||
                                             entries(IW, RW, "MPMPWILO", lc) > 0 ||
                                             entries(IW, RW, "MPMPICLO", lc) > 0;
    return incr;
}

// One entry per wave, wind or ice case in the active list, with the values of its histories summed
// (its loads are evaluated once per step), and an entry of factor 0 for such a case whose loads were
// applied at its last step but whose histories have all come back to 0.
void merge_environment_cases(const EnvTotals& T, const std::vector<std::int32_t>& INCR, int& NACT,
                             std::vector<int>& CASES, std::vector<double>& FACTORS) {
    auto environmental = [&](int lc) {
        return lc >= 1 && static_cast<std::size_t>(lc) < INCR.size() &&
               INCR[static_cast<std::size_t>(lc)] != 0;
    };
    std::vector<int> lcs;
    std::vector<double> fs;
    for (int k = 0; k < NACT; ++k) {
        const int lc = CASES[static_cast<std::size_t>(k)];
        const double f = FACTORS[static_cast<std::size_t>(k)];
        const auto at = std::find(lcs.begin(), lcs.end(), lc);
        if (environmental(lc) && at != lcs.end())
            fs[static_cast<std::size_t>(at - lcs.begin())] += f;
        else {
            lcs.push_back(lc);
            fs.push_back(f);
        }
    }
    for (std::int64_t k = 3; k < T.slots; ++k) {
        const double* c = T.slot(k);
        const int lc = nint_code(c[0]);
        if (lc != 0 && c[1] != 0.0 && environmental(lc) &&
            std::find(lcs.begin(), lcs.end(), lc) == lcs.end()) {
            lcs.push_back(lc);
            fs.push_back(0.0);
        }
    }
    NACT = static_cast<int>(lcs.size());
    CASES = std::move(lcs);
    FACTORS = std::move(fs);
}

// The increments FNOD, FELM that the load routine of KIND returned for case LC, turned into the
// increment of the factored totals, u L(t1) - u0 L0, divided by the factor U of this step: the
// routine's increment, plus what the routine's totals hold beyond the case's own totals of its last
// step (another case evaluated in between), plus the share of those totals that the change of the
// factor adds or takes off. With one case and an unchanged factor both additions are exactly 0.
void factored_increments(const EnvTotals& T, EnvKind KIND, int LC, double U, std::vector<double>& FNOD,
                         std::vector<double>& FELM) {
    const std::size_t nc = FNOD.size(), nd = FELM.size();
    ZERIN_ASSERT(static_cast<std::int64_t>(nc + nd) == T.words, "ENVLOTO: totals of another length");
    double* R = T.routine(KIND);
    double* c = T.case_slot(LC, true);
    double* tot = c + 2;
    const double keep = 1.0 - c[1] / U;
    auto turn = [&](double& d, std::size_t j) {
        const double extra = (R[j] - tot[j]) + keep * tot[j];
        R[j] += d;
        tot[j] = R[j];
        d += extra;
    };
    for (std::size_t j = 0; j < nc; ++j) turn(FNOD[j], j);
    for (std::size_t j = 0; j < nd; ++j) turn(FELM[j], nc + j);
    c[1] = U;
}

// FNOD and FELM into the columns of load case LC of CLOADI and DLOADI.
void put_case_columns(std::int32_t* IW, double* RW, int LC, const std::vector<double>& FNOD,
                      const std::vector<double>& FELM) {
    const std::int64_t nc = static_cast<std::int64_t>(FNOD.size()),
                       nd = static_cast<std::int64_t>(FELM.size());
    Ref1<double> cloadi = ar_ref<double>(IW, RW, "CLOADI");
    std::copy(FNOD.begin(), FNOD.end(), cloadi.at(nc * LC + 1));
    if (Ref1<double> dloadi = ar_opt<double>(IW, RW, "DLOADI"); dloadi && nd > 0)
        std::copy(FELM.begin(), FELM.end(), dloadi.at(nd * LC + 1));
}

} // namespace

namespace {

// BIGSTEP (reals): word 1 the row of the big step (0: none), words 2-3 its MLOADI and 4-8 its MLOADR
// words, then column 0 of CLOADI (6 NNP), DLOADI (6 NEL), TEMPI (MXTPEL NEL) and PRESSI (NEL), the
// TIMPCT words 1-4 and MIMPCT words 1-3 of the increment, DRPDIS (NPDOF) and VRKLC (its booked
// length). The part of an array that is not booked keeps its place. Copies the part after the row
// words into BIGSTEP (KEEP) or back from it; false when BIGSTEP is too short for them.
bool copy_big_step_blocks(std::int32_t* IW, double* RW, const Ref1<double>& BIG, bool KEEP, int LPU) {
    const SizCtl& s = SIZCTL;
    int e = 0;
    const int npdof = std::max(GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NPDOF, LPU, e), 0);
    const std::int64_t len = ar_len(IW, "BIGSTEP");
    std::int64_t at = 8;
    bool fits = true;
    auto reals = [&](const char* name, std::int64_t n) {
        if (!fits || n <= 0) return;
        if (at + n > len) {
            fits = false;
            return;
        }
        if (Ref1<double> a = ar_opt<double>(IW, RW, name); a && ar_len(IW, name) >= n) {
            if (KEEP)
                std::copy(a.data(), a.data() + n, BIG.at(at + 1));
            else
                std::copy(BIG.at(at + 1), BIG.at(at + 1) + n, a.data());
        }
        at += n;
    };
    reals("CLOADI", 6LL * s.NNP);
    reals("DLOADI", 6LL * s.NEL);
    reals("TEMPI", static_cast<std::int64_t>(std::max(s.MXTPEL, 0)) * s.NEL);
    reals("PRESSI", s.NEL);
    reals("TIMPCT", 4);
    if (fits && at + 3 <= len) {
        if (Ref1<std::int32_t> mimpct = ar_opt<std::int32_t>(IW, RW, "MIMPCT");
            mimpct && ar_len(IW, "MIMPCT") >= 3)
            for (int w = 1; w <= 3; ++w) {
                if (KEEP)
                    BIG(at + w) = mimpct(w);
                else
                    mimpct(w) = nint_code(BIG(at + w));
            }
        at += 3;
    } else {
        fits = false;
    }
    reals("DRPDIS", npdof);
    reals("VRKLC", ar_opt<double>(IW, RW, "VRKLC") ? ar_len(IW, "VRKLC") : 0);
    return fits && e == 0;
}

} // namespace

void keep_big_step(std::int32_t* IW, double* RW) {
    const Ref1<double> big = ar_opt<double>(IW, RW, "BIGSTEP");
    if (!big || ar_len(IW, "BIGSTEP") < 8) return;
    const int i = SIZCTL.ILDROW;
    const bool running = MAXDIM.NEWLTY == 1 && RUNSTA.LDACT == 1 && i >= 1 && i <= SIZCTL.NLOADS &&
                         2LL * i <= ar_len(IW, "MLOADI") && 5LL * i <= ar_len(IW, "MLOADR");
    big(1) = 0.0;
    if (!running || !copy_big_step_blocks(IW, RW, big, true, LUNITS.LPU)) return;
    const Ref1<const std::int32_t> mloadi = ar_ref<const std::int32_t>(IW, RW, "MLOADI");
    const Ref1<const double> mloadr = ar_ref<const double>(IW, RW, "MLOADR");
    big(2) = mloadi(2LL * i - 1);
    big(3) = mloadi(2LL * i);
    for (int w = 1; w <= 5; ++w) big(3 + w) = mloadr(5LL * (i - 1) + w);
    big(1) = i;
}

bool resume_big_step(std::int32_t* IW, double* RW, int LPU) {
    SizCtl& s = SIZCTL;
    const Ref1<double> big = ar_opt<double>(IW, RW, "BIGSTEP");
    if (MAXDIM.NEWLTY != 1 || !big || ar_len(IW, "BIGSTEP") < 8) return false;
    const int i = nint_code(big(1));
    if (i < 1 || i > s.NLOADS || 2LL * i > ar_len(IW, "MLOADI") || 5LL * i > ar_len(IW, "MLOADR") ||
        10LL * i > ar_len(IW, "CTRLOA"))
        return false;
    if (!copy_big_step_blocks(IW, RW, big, false, LPU)) return false;
    Ref1<std::int32_t> mloadi = ar_ref<std::int32_t>(IW, RW, "MLOADI");
    Ref1<double> mloadr = ar_ref<double>(IW, RW, "MLOADR");
    mloadi(2LL * i - 1) = nint_code(big(2));
    mloadi(2LL * i) = nint_code(big(3));
    for (int w = 1; w <= 5; ++w) mloadr(5LL * (i - 1) + w) = big(3 + w);
    s.ILDROW = i;
    RUNSTA.LDACT = 1;
    RUNSTA.RDIMIN = mloadr(5LL * (i - 1) + 3);
    // the record's kind, as the combination set it when it formed the big step
    const int kind = nint_code(ar_ref<const double>(IW, RW, "CTRLOA")(10LL * (i - 1) + 10));
    s.IDYNSW = kind == 1 ? (s.IDYNSW == 2 ? 2 : 1) : 0;
    // a big step runs without arc-length control: the switch waits in the structure record
    if (s.IARCBC != 0) PTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::IARCBC, s.IARCBC, LPU);
    s.IARCBC = 0;
    return true;
}

void GTLVEC(const std::int32_t* LOAHST, int NPAIR, const double* TIMHST, int MXTHST, double T, double DT,
            int& NACT, int* LCACT, double* FACT, int LPU, int& IERR, const std::int32_t* INCR) {
    NACT = 0;
    for (int p = 1; p <= NPAIR; ++p) {
        const int lc = LOAHST[2 * (p - 1)], h = LOAHST[2 * (p - 1) + 1];
        ZERIN_ASSERT(h >= 1, "GTLVEC: a load-history pair without its history");
        const double* hist = TIMHST + static_cast<std::int64_t>(MXTHST) * (h - 1);
        int e = 0;
        const double u = TimHist_Val(T, hist, e);
        // a case whose loads come as increments takes the history's value itself: an increment times
        // a difference of the history would be a second difference
        const bool value =
            nint_code(hist[0]) == 3 || DT < 0.0 || (INCR != nullptr && lc >= 1 && INCR[lc] != 0);
        const double f = value ? u : u - TimHist_Val(T - DT, hist, e);
        if (e != 0) {
            error_in(LPU, "GTLVEC");
            --IERR;
            return;
        }
        if (std::fabs(f) > 1.0e-9) {
            LCACT[NACT] = lc;
            FACT[NACT] = f;
            ++NACT;
        }
    }
}

void warn_increment_histories(std::int32_t* IW, double* RW, int LPU) {
    const int npair = MAXDIM.NLOHST;
    const Ref1<const std::int32_t> loahst = ar_opt<const std::int32_t>(IW, RW, "LOAHST");
    const Ref1<const double> timhst = ar_opt<const double>(IW, RW, "TIMHST");
    if (npair < 1 || !loahst || !timhst) return;
    const std::vector<std::int32_t> incr = increment_cases(IW, RW, SIZCTL.NLDCS);
    for (int p = 1; p <= npair; ++p) {
        const int lc = loahst(2 * p - 1), h = loahst(2 * p);
        if (lc < 1 || lc > SIZCTL.NLDCS || incr[static_cast<std::size_t>(lc)] == 0 || h < 1) continue;
        const int type = nint_code(timhst(static_cast<std::int64_t>(MAXDIM.MXTHST) * (h - 1) + 1));
        if (type == 3) continue;
        unit_write(LPU, "");
        unit_write(LPU, "  *** WARNING: load case" + ed::I(lc, 6) +
                            " with wave, wind or ice loads follows a time");
        unit_write(LPU, "      history of type" + ed::I(type, 3) +
                            ": its loads are scaled by the history's value at each step");
    }
}

namespace {

// The histories whose end the listing has named (their rows in TIMHST).
struct HistoryEndsSaved {
    std::vector<int> said;
};
RunBlock<HistoryEndsSaved> HISTEND;

// A point table (time-value pairs of a load or of a prescribed motion; an acceleration table of a
// prescribed motion alike) used past its last point goes on along the straight line of its last two
// points. The listing says so once per history, at the first big step that ends past that point.
void say_history_ends(std::int32_t* IW, double* RW, const std::int32_t* LOAHST, int NPAIR, const double* TIMHST,
                      int MXTHST, double T1, int LPU) {
    const Ref1<const std::int32_t> mexhst = ar_opt<const std::int32_t>(IW, RW, "MEXHST");
    for (int p = 1; p <= NPAIR; ++p) {
        const int h = LOAHST[2 * p - 1];
        if (h < 1) continue;
        const double* R = TIMHST + static_cast<std::int64_t>(MXTHST) * (h - 1);
        const int type = nint_code(R[0]), n = nint_code(R[1]);
        if ((type != 1 && type != kAccelerationHistoryType) || n < 2 || 2 * n + 2 > MXTHST) continue;
        const double last = R[2 + 2 * (n - 1)];
        std::vector<int>& said = HISTEND->said;
        if (!(T1 > last + 1.0e-9 * std::max(1.0, std::fabs(last))) ||
            std::find(said.begin(), said.end(), h) != said.end())
            continue;
        said.push_back(h);
        const int id = mexhst && h <= ar_len(IW, "MEXHST") ? std::abs(mexhst(h)) : h;
        unit_write(LPU, "");
        unit_write(LPU, "  *** WARNING: time history" + ed::I(id, 6) + " ends at time" + ed::F(last, 12, 4) +
                            ": the run goes on past it (to time" + ed::F(T1, 12, 4) + ")");
        unit_write(LPU, std::string("      past its last point the ") +
                            (type == 1 ? "history" : "acceleration") +
                            " goes on along the line of its last two points;");
        unit_write(LPU, "      to hold a value past it, give that value again at a time at or after the run's end");
    }
}

} // namespace

namespace {

// One call of WLCOMB, phase by phase: the current time record; the combination's totals and the
// step's named values; the big step's end time and length; the active load cases and their factors;
// the sub-steps; column 0 of the load arrays cleared; each active case's environmental loads and its
// share of column 0; the step-control state; the special time-dependent loads at T1. Each phase that
// may end the call returns false once it has left the call's effect (LDACT 0, or IERR decremented).
struct BigStepCombination {
    BigStepCombination(std::int32_t* iw, double* rw, const CombinationServices& serv, int lpu, int& ierr)
        : IW(iw), RW(rw), SERV(serv), LPU(lpu), IERR(ierr) {}

    std::int32_t* IW;
    double* RW;
    const CombinationServices& SERV;
    int LPU;
    int& IERR;
    SizCtl& s = SIZCTL;
    RunSta& r = RUNSTA;
    const MaxDim& m = MAXDIM;
    int e = 0;

    // the current time record (row i of CTRLOA) and the load-history pairs
    int i = 0;
    int npair = 0;
    Ref1<const double> ctrloa;
    const std::int32_t* loahst = nullptr;
    const double* timhst = nullptr;
    // the cases whose loads come as increments; whether one of them stands in the histories
    std::vector<std::int32_t> incr;
    bool environment = false, totals_booked = false;
    // the named values read once per step
    int nsi = 0, nsprdamp = 0, nsprforc = 0, ncontrol = 0, isysdamp = 0, nwgh = 0, nmag = 0, noccurs = 0;
    int nconsloa = 0, npdof = 0, ipentr = 0, jwlcou0 = 0;
    // the big step: time step dt, start t0 (snapped to the record's grid), end t1, length v, n sub-steps
    double dt = 0.0, t0 = 0.0, t1 = 0.0, v = 0.0, rec_end = 0.0; // (rec_end: the record's end time)
    bool on_grid = false, short_last = false;
    double dtres = 0.0, dtpri = 0.0;
    int n = 1;
    // the active load cases and their factors, the combination's totals
    std::vector<int> cases;
    std::vector<double> factors;
    int nact = 0;
    EnvTotals totals;
    // the load arrays whose column 0 the step forms, with their column lengths
    struct Column {
        const char* name;
        std::int64_t len;
    };
    std::int64_t nc = 0, nd = 0;
    Column cols[4] = {};
    std::int64_t nsshlc = 0;
    // the counts of wave, wind and ice evaluations, the wave cases of the step, a case's increments
    int nwave = 0, nwind = 0, nice = 0, nactwave = 0;
    std::vector<double> fnod, felm;

    bool fail() {
        --IERR;
        return false;
    }
    // a failure reported under the combination's name
    bool fail_in() {
        error_in(LPU, "WLCOMB");
        return fail();
    }
    Ref1<std::int32_t> mstru() { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); }
    int geti(std::string_view name) { return GTSTRU(mstru(), name, LPU, e); }
    double rec(int row, int w) const { return ctrloa(10LL * (row - 1) + w); }

    // -- the current time record --
    bool time_record() {
        i = current_time_record(IW, RW, s, r.TIME);
        s.ILDROW = i;
        if (i > s.NLOADS) {
            r.LDACT = 0;
            return false;
        }
        return true;
    }

    // -- the combination's totals: booked before any view of the step is taken, where the work
    // array lacks them (a work array of the catalogue has them); a failed booking is reported where
    // the totals are first needed --
    bool totals_and_values() {
        npair = m.NLOHST;
        incr = increment_cases(IW, RW, s.NLDCS);
        // a wave, wind or ice case stands in a load-history pair
        environment = environment_in_histories(IW, RW, npair, incr);
        totals_booked = !environment || book_environment_totals(IW, s.NLDCS, s.NNP, s.NEL, LPU);
        ctrloa = ar_ref<const double>(IW, RW, "CTRLOA");

        nsi = geti(key::NSI), nsprdamp = geti(key::NSPRDAMP), nsprforc = geti(key::nSprForc);
        ncontrol = geti(key::nControl), isysdamp = geti(key::iSysDamp), nwgh = geti(key::nWghPack);
        nmag = geti(key::nMag), noccurs = geti(key::nOccurs), nconsloa = geti(key::NCONSLOA);
        npdof = geti(key::NPDOF), ipentr = geti(key::IPENTR), jwlcou0 = geti(key::JWLCOU);
        if (e != 0) return fail_in();
        if (Ref1<double> drpdis = ar_opt<double>(IW, RW, "DRPDIS"); drpdis && npdof > 0)
            RVFILL(drpdis.data(), npdof, 1, 0.0);
        return true;
    }

    // -- the big step: its end time T1 and length V --
    bool step_length() {
        dt = rec(i, 2);
        if (std::abs(ipentr) == 1) dt /= 10.0; // a ship-impact penetration in progress
        // a zero time step would make the sub-step count a division by zero
        if (!(dt > 0.0)) {
            error_in(LPU, "WLCOMB");
            unit_write(LPU, "   Time step of time record" + ed::I(i, 4) +
                                " is zero or negative:" + ed::E(dt, 12, 4));
            return fail();
        }
        loahst = npair > 0 ? ar_ref<const std::int32_t>(IW, RW, "LOAHST").data() : nullptr;
        timhst = npair > 0 ? ar_ref<const double>(IW, RW, "TIMHST").data() : nullptr;
        t0 = r.TIME;
        on_grid = false;
        if (s.IDYNSW == 0) {
            // the step control ends a static step a little beyond its target load level (by 1e-5 of the
            // step): the next step starts from the record's own time grid again, so that the step times
            // are the record's start plus whole time steps and do not drift
            const double start = i > 1 ? rec(i - 1, 1) : 0.0;
            const double grid = start + std::round((t0 - start) / dt) * dt;
            on_grid = grid >= start && t0 - grid >= -1.0e-9 * dt && t0 - grid <= 1.0e-4 * dt;
            if (on_grid) t0 = grid;
        }
        t1 = rec_end = rec(i, 1);
        if (npair > 0) GTTIMS(loahst, npair, timhst, m.MXTHST, t0, rec(i, 1), dt, t1, LPU, e);
        if (e != 0) return fail_in();
        v = t1 - t0;
        // wave, wind and ice loads change with time whatever the histories' break points (the sea moves,
        // the wind gusts, a rotor turns): they are evaluated at every time step of the record
        if (nsi > 0 || nsprdamp > 0 || nsprforc + ncontrol > 0 || v < dt || (environment && v > dt)) {
            v = dt;
            t1 = t0 + dt;
        } else {
            // the sub-steps are whole time steps: a span that is not a whole number of them ends
            // on the last whole step, and the rest is a step of its own (so that a dynamic step
            // integrates over the time its load level moves, and the steps stay on the record's
            // grid); an end within round-off of a whole step is that step
            const double whole = std::floor(v / dt + 1.0e-6);
            if (whole >= 1.0 && std::fabs(t0 + whole * dt - t1) > 1.0e-6 * dt) {
                t1 = t0 + whole * dt;
                v = t1 - t0;
            }
        }
        // a record ends on its end time: the last step of a record whose length is not a whole number
        // of steps is the shorter rest, not a full step past the end. A dynamic step integrates over
        // that rest as its time step; an overshoot by round-off of the time sum keeps the full step.
        short_last = s.IDYNSW == 0 ? t1 > rec(i, 1) : t1 - rec(i, 1) > 1.0e-6 * dt;
        if (short_last) {
            t1 = rec(i, 1);
            v = t1 - t0;
        }
        return true;
    }

    // -- the active load cases and their factors --
    bool active_cases() {
        if (npair > 0) say_history_ends(IW, RW, loahst, npair, timhst, m.MXTHST, t1, LPU);
        cases.assign(static_cast<std::size_t>(std::max(npair, 1)), 0);
        factors.assign(cases.size(), 0.0);
        nact = 0;
        GTLVEC(loahst, npair, timhst, m.MXTHST, t1, v, nact, cases.data(), factors.data(), LPU, e,
               incr.data());
        // the combination's totals (looked up again after each load routine, which may book)
        if (e == 0 && environment) {
            if (totals_booked)
                totals = environment_totals(IW, RW, s.NNP, s.NEL);
            else
                --e;
        }
        if (e == 0) merge_environment_cases(totals, incr, nact, cases, factors);
        const Ref1<const double> gloadi = ar_opt<const double>(IW, RW, "GLOADI");
        const double grav =
            npair > 0 && gloadi ? GTTFAC(loahst, npair, timhst, m.MXTHST, t1, gloadi.data(), LPU, e) : 0.0;
        PTTSTR(mstru(), key::GravAcc, grav, LPU, e);
        if (e == 0 && noccurs > 0) CTR_0300(IW, RW, "SIM", t1, dt, LPU, e);
        if (e != 0) return fail_in();
        return true;
    }

    // -- the sub-steps of the big step --
    void sub_steps() {
        r.LDACT = 1;
        r.NSTROW = 0;
        dtres = rec(i, 3) <= 1.0e-10 ? 10.0 * dt : rec(i, 3);
        dtpri = rec(i, 4) <= 1.0e-10 ? dt : rec(i, 4);
        if (dtres < dtpri) dtpri = dtres;
        double mlen = rec(i, 7);
        if (mlen <= static_cast<double>(0.001f)) mlen = static_cast<double>(0.001f);
        n = std::max(nint_code(v / dt), 1);
        const double h = v / n;
        r.RDIMIN = mlen / h;
        Ref1<std::int32_t> mloadi = ar_ref<std::int32_t>(IW, RW, "MLOADI");
        Ref1<double> mloadr = ar_ref<double>(IW, RW, "MLOADR");
        mloadi(2 * i - 1) = 1;
        // a STATIC record keeps its own count, 0 included (no limit for the combination)
        mloadi(2 * i) = s.IDYNSW > 0 ? n : nint_code(rec(i, 6));
        const double row[5] = {h, t1, mlen / h, rec(i, 5), short_last && s.IDYNSW > 0 ? v : dt};
        for (int w = 1; w <= 5; ++w) mloadr(5LL * (i - 1) + w) = row[w - 1];
    }

    // -- column 0 of the load arrays is cleared --
    void clear_column_0() {
        nc = 6LL * s.NNP, nd = 6LL * s.NEL;
        const std::int64_t nt = static_cast<std::int64_t>(std::max(s.MXTPEL, 0)) * s.NEL, np = s.NEL;
        cols[0] = {"CLOADI", nc};
        cols[1] = {"DLOADI", nd};
        cols[2] = {"TEMPI", nt};
        cols[3] = {"PRESSI", np};
        for (const Column& c : cols)
            if (Ref1<double> a = ar_opt<double>(IW, RW, c.name); a && c.len > 0)
                RVFILL(a.data(), static_cast<int>(c.len), 1, 0.0);
        if (Ref1<double> timpct = ar_opt<double>(IW, RW, "TIMPCT"))
            for (int w = 1; w <= 4; ++w) timpct(w) = 0.0;
        if (Ref1<std::int32_t> mimpct = ar_opt<std::int32_t>(IW, RW, "MIMPCT"))
            for (int w = 1; w <= 3; ++w) mimpct(w) = 0;
        PTSTRU(mstru(), key::NewLoInc, 1, LPU, e);
        nsshlc = ar_len(IW, "VRKLC");
        if (nsshlc >= 1) ar_ref<double>(IW, RW, "VRKLC")(1) = nact;
    }

    // -- the active cases in turn; the counts of wave, wind and ice evaluations go on from the
    // stored ones --
    bool case_loads() {
        nwave = jwlcou0, nwind = geti(key::JWiLoCOU), nice = std::max(WLCSAV->ICECOU, geti(key::JICLoCOU));
        nactwave = 0;
        for (int k = 0; k < nact; ++k)
            if (!active_case(k)) return false;
        return true;
    }

    // -- each active case: its environmental loads, its share of column 0, its prescribed values --
    bool active_case(int k) {
        const int lc = cases[static_cast<std::size_t>(k)];
        const double u = factors[static_cast<std::size_t>(k)];
        const bool wave = entries(IW, RW, "MPMPWL", lc) > 0, wind = entries(IW, RW, "MPMPWILO", lc) > 0,
                   ice = entries(IW, RW, "MPMPICLO", lc) > 0;
        // a case whose history has come back to 0 takes the loads of its last step off (factor 1)
        const bool off = (wave || wind || ice) && u == 0.0;
        // each sub-step applies its share of the step's increment; the short last step of a static
        // record is one sub-step that applies the whole increment up to the record's end
        const double f = (off ? 1.0 : u) * (short_last ? 1.0 / n : dt / v);
        const std::int64_t w = 2LL * (k + 1);
        if (w + 1 <= nsshlc) { // looked up per case: the load routine of the case before may have booked
            const Ref1<double> sshlc = ar_ref<double>(IW, RW, "VRKLC");
            sshlc(w) = lc;
            sshlc(w + 1) = f;
        }
        if (off)
            take_off(lc);
        else if ((wave || wind || ice) && !environment_loads(lc, u, wave, wind))
            return false;
        return add_case_share(lc, f);
    }

    // -- the "off" case: the factored totals of its last step taken off, into its own columns --
    void take_off(int lc) {
        double* c = totals.case_slot(lc, true);
        const double* tot = c + 2;
        fnod.assign(static_cast<std::size_t>(nc), 0.0);
        felm.assign(static_cast<std::size_t>(nd), 0.0);
        for (std::int64_t j = 0; j < nc; ++j) fnod[static_cast<std::size_t>(j)] = -c[1] * tot[j];
        for (std::int64_t j = 0; j < nd; ++j) felm[static_cast<std::size_t>(j)] = -c[1] * tot[nc + j];
        c[1] = 0.0;
        put_case_columns(IW, RW, lc, fnod, felm);
    }

    // -- a wave, wind or ice case: the loads of the case at T1 go into its own columns; the wave
    // loads may book, so the columns are fetched after them --
    bool environment_loads(int lc, double u, bool wave, bool wind) {
        fnod.assign(static_cast<std::size_t>(nc), 0.0);
        felm.assign(static_cast<std::size_t>(nd), 0.0);
        if (wave) {
            if (!wave_loads(lc)) return false;
        } else if (wind) {
            const std::vector<int> list = case_list(IW, RW, "MPMPWILO", "MPWILO", lc);
            Load_Wind(IW, RW, ar_ref<const double>(IW, RW, "WILOPR").data(), list.data(),
                      static_cast<int>(list.size()), fnod.data(), felm.data(), s.NNP, s.NEL, t0, t1,
                      s.IDYNSW > 0 ? 1 : 0, LPU, e);
            ++nwind;
        } else {
            const std::vector<int> list = case_list(IW, RW, "MPMPICLO", "MPICELOA", lc);
            Load_Ice(IW, RW, ar_ref<const double>(IW, RW, "TICELOAD").data(), list.data(),
                     static_cast<int>(list.size()), fnod.data(), felm.data(), s.NNP, s.NEL, t0, t1,
                     s.IDYNSW > 0 ? 1 : 0, LPU, e);
            ++nice;
        }
        // (booked before the step's views; booked here only for a case outside the histories' list)
        if (e == 0 && !book_environment_totals(IW, s.NLDCS, s.NNP, s.NEL, LPU)) --e;
        if (e != 0) return fail();
        totals = environment_totals(IW, RW, s.NNP, s.NEL);
        factored_increments(totals, wave ? kWaveLoads : (wind ? kWindLoads : kIceLoads), lc, u, fnod, felm);
        put_case_columns(IW, RW, lc, fnod, felm);
        return true;
    }

    // -- the wave loads of case LC; the call ends on a second wave case or a stop of the wave routine --
    bool wave_loads(int lc) {
        const std::vector<int> list = case_list(IW, RW, "MPMPWL", "MPWALO", lc);
        const double* walopr = ar_ref<const double>(IW, RW, "WALOPR").data();
        // a fluid-coupling record counts no wave case
        if (nint_code(walopr[list[0] - 1]) != 10 && ++nactwave > 1) {
            error_in(LPU, "WLCOMB");
            for (int b = 0; b < 3; ++b) unit_write(LPU, "");
            unit_write(LPU, "  *** More than one Wave load case activated. ");
            unit_write(LPU, "");
            unit_write(LPU, "");
            return fail();
        }
        NewLoad00(IW, RW, walopr, list.data(), static_cast<int>(list.size()), fnod.data(), felm.data(), s.NNP,
                  s.NEL, t0, t1, s.IDYNSW > 0 ? 1 : 0, LPU, e);
        ++nwave;
        if (e == 0 && geti(key::iStop) == 1) {
            r.LDACT = 0;
            return false;
        }
        return true;
    }

    // -- the case's share F of column 0, its impact words and its prescribed values --
    bool add_case_share(int lc, double f) {
        for (const Column& c : cols)
            if (Ref1<double> a = ar_opt<double>(IW, RW, c.name); a && c.len > 0)
                RVLINC(a.data(), a.at(c.len * lc + 1), a.data(), static_cast<int>(c.len), 1, f);
        if (Ref1<std::int32_t> mimpct = ar_opt<std::int32_t>(IW, RW, "MIMPCT"))
            for (int q = 1; q <= 3; ++q) mimpct(q) = mimpct(3 * lc + q);
        if (Ref1<double> timpct = ar_opt<double>(IW, RW, "TIMPCT")) {
            for (int q = 1; q <= 4; ++q) timpct(q) = timpct(7 * lc + q);
            timpct(1) *= f;
        }
        // prescribed displacements of the case over the big step
        if (npdof > 0) {
            ZERIN_SERVICE(SERV, PRESCRIBED)(IW, RW, t0, t1, lc, f, jwlcou0 == 0 ? 1 : 0, LPU, e);
            if (e != 0) return fail_in();
        }
        return true;
    }

    // -- the step-control state of the time-based combination --
    bool step_control() {
        r.ILDCMB = 1;
        const Ref1<const double> tlcomb = ar_opt<const double>(IW, RW, "TLCOMB");
        const Ref1<const std::int32_t> mcomb = ar_opt<const std::int32_t>(IW, RW, "MCOMB");
        if (tlcomb && mcomb) {
            r.ALEVEL = tlcomb(1);
            for (int k = 2; k <= 4; ++k) r.RLCIT[k - 1] = tlcomb(k + 1);
            r.ISTEPC = mcomb(4) + 1;
        } else {
            r.ISTEPC += 1;
        }
        // the load level and the time of a static step count from the grid time it starts at (the
        // printing and storing schedule reads the time at the step's start)
        if (on_grid) {
            r.ALEVEL = t0;
            r.TIME = t0;
            PTTSTR(mstru(), key::Time, t0, LPU, e);
        }
        r.NSTROW = 1;
        WLCSAV->ICECOU = nice;
        PTSTRU(mstru(), key::JWLCOU, nwave, LPU, e);
        PTSTRU(mstru(), key::JWiLoCOU, nwind, LPU, e);
        PTSTRU(mstru(), key::JICLoCOU, nice, LPU, e);
        PTTSTR(mstru(), key::DtRes, dtres, LPU, e);
        PTTSTR(mstru(), key::DtPri, dtpri, LPU, e);
        // (the load routines may have booked: CTRLOA is not read again here)
        PTTSTR(mstru(), key::RecEnd, rec_end, LPU, e); // its step is stored and printed
        if (e != 0) return fail_in();
        return true;
    }

    // -- the special time-dependent loads at T1 onto column 0 of the nodal loads --
    void special_loads() {
        auto col0 = [&] { return ar_ref<double>(IW, RW, "CLOADI").data(); };
        if (nsi > 0) Load_SI(IW, RW, col0(), dt, LPU, e);
        if (e == 0 && isysdamp == 0 && nsprdamp > 0)
            ZERIN_SERVICE(SERV, Load_Damp)(IW, RW, col0(), s.NEL, 0, LPU, e);
        if (e == 0 && ncontrol > 0) CTR_0200(IW, RW, "SIM", t1, dt, LPU, e);
        if (e == 0 && nsprforc + ncontrol > 0) Load_SprForce(IW, RW, col0(), s.NEL, t1, dt, LPU, e);
        if (e == 0 && nwgh > 0) Load_Weight(IW, RW, col0(), t1, dt, LPU, e);
        if (e == 0 && nmag > 0) Load_Magnet(IW, RW, col0(), t1, LPU, e);
        if (e == 0 && nconsloa == 1) ZERIN_SERVICE(SERV, X_Load)(IW, RW, "N", LPU, e);
        if (e != 0) fail();
    }
};

} // namespace

void WLCOMB(std::int32_t* IW, double* RW, const CombinationServices& SERV, int LPU, int& IERR) {
    BigStepCombination step(IW, RW, SERV, LPU, IERR);
    if (!step.time_record() || !step.totals_and_values() || !step.step_length() || !step.active_cases())
        return;
    step.sub_steps();
    step.clear_column_0();
    if (step.case_loads() && step.step_control()) step.special_loads();
}

} // namespace zerin
