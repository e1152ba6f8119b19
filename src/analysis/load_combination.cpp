#include "analysis/load_combination.hpp"

#include "analysis/analysis_value_keys.hpp"
#include "analysis/fracture_release.hpp"
#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/kernels.hpp"
#include "elements/dispatch/x_dispatch.hpp"
#include "input/input_value_keys.hpp"
#include "loads/combine/combine_value_keys.hpp"
#include "loads/combine/environment_combination.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "solver/prescribed_dofs.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace zerin {

namespace {

// The increment blocks (block 0) and input load case blocks of the load arrays.
struct LoadBlocks {
    Ref1<double> cloadi, dloadi, tempi, pressi, timpct;
    Ref1<std::int32_t> mimpct;
    std::int64_t nc, nd, nt, np; // block sizes of CLOADI, DLOADI, TEMPI, PRESSI
    // Block b (0 = increment) of each array, as a pointer to its first item.
    double* c(int b) const { return cloadi.at(nc * b + 1); }
    double* d(int b) const { return dloadi.at(nd * b + 1); }
    double* t(int b) const { return tempi.at(nt * b + 1); }
    double* p(int b) const { return pressi.at(np * b + 1); }
};

LoadBlocks blocks(std::int32_t* IW, double* RW) {
    LoadBlocks L;
    L.cloadi = ar_ref<double>(IW, RW, "CLOADI");
    L.dloadi = ar_opt<double>(IW, RW, "DLOADI");
    L.tempi = ar_opt<double>(IW, RW, "TEMPI");
    L.pressi = ar_opt<double>(IW, RW, "PRESSI");
    L.timpct = ar_opt<double>(IW, RW, "TIMPCT");
    L.mimpct = ar_opt<std::int32_t>(IW, RW, "MIMPCT");
    L.nc = 6LL * SIZCTL.NNP;
    L.nd = L.dloadi ? 6LL * SIZCTL.NEL : 0;
    L.nt = L.tempi ? static_cast<std::int64_t>(std::max(SIZCTL.MXTPEL, 0)) * SIZCTL.NEL : 0;
    L.np = L.pressi ? SIZCTL.NEL : 0;
    return L;
}

// The increment blocks times F (F = 0 clears them).
void scale_increment(const LoadBlocks& L, double F, bool ALL) {
    RVSCAL(L.c(0), L.c(0), static_cast<int>(L.nc), 1, F);
    if (!ALL) return;
    if (L.nd > 0) RVSCAL(L.d(0), L.d(0), static_cast<int>(L.nd), 1, F);
    if (L.nt > 0) RVSCAL(L.t(0), L.t(0), static_cast<int>(L.nt), 1, F);
    if (L.np > 0) RVSCAL(L.p(0), L.p(0), static_cast<int>(L.np), 1, F);
}

// Increment blocks += F x blocks of load case LC (nodal loads only when ALL is false).
void add_case(const LoadBlocks& L, int LC, double F, bool ALL) {
    RVLINC(L.c(0), L.c(LC), L.c(0), static_cast<int>(L.nc), 1, F);
    if (!ALL) return;
    if (L.nd > 0) RVLINC(L.d(0), L.d(LC), L.d(0), static_cast<int>(L.nd), 1, F);
    if (L.nt > 0) RVLINC(L.t(0), L.t(LC), L.t(0), static_cast<int>(L.nt), 1, F);
    if (L.np > 0) RVLINC(L.p(0), L.p(LC), L.p(0), static_cast<int>(L.np), 1, F);
}

// The load cases of combination ICOMB: the case itself when it names a case directly.
std::vector<int> cases_of(const Ref1<std::int32_t>& mcomb, int ICOMB) {
    if (SIZCTL.NLCOMB < 1 || ICOMB > SIZCTL.NLCOMB) return {ICOMB};
    std::vector<int> c;
    for (int k = 1; k <= 3; ++k)
        if (mcomb(4 * (ICOMB - 1) + k) > 0) c.push_back(mcomb(4 * (ICOMB - 1) + k));
    return c;
}

bool is_combination(int ICOMB) {
    return SIZCTL.NLCOMB >= 1 && ICOMB <= SIZCTL.NLCOMB;
}

// Whether the listing has said that static time steps run without arc-length control; the entry of
// the restart's load history a static restart goes on with (0: from its first entry, as new entries)
// and whether the restart step had ended it (the restart then starts the entry after it).
struct LdcombSaved {
    bool ARCNOTE = false;
    int RESENT = 0;
    bool RESEND = false;
};
RunBlock<LdcombSaved> LDCSAV;

// An entry's minimum step as a share of its load increment DINC (not zero): its given minimum MIN
// over DINC; a share below 0.001 is taken as 0.001 over DINC.
double minimum_step(double MIN, double DINC) {
    const double r = MIN / DINC;
    return r < 0.001 ? 0.001 / DINC : r;
}

// One entry of a load history as the restart compares it: combination, load increment, maximum
// load level and maximum control displacement (the step count is not compared: a run cuts it to
// end an entry at its level, and a restart may give an entry more steps).
struct HistoryEntry {
    int comb = 0;
    double inc = 0.0, lmax = 0.0, umax = 0.0;
    bool operator==(const HistoryEntry&) const = default;
};

// The load history of the result file (the run that stored it), kept before the restart's own
// control input replaces it.
struct StoredHistory {
    std::vector<HistoryEntry> entries;
};
RunBlock<StoredHistory> STOHIS;

// The first entry after FROM that asks for anything (steps, a load level or a displacement);
// NLOADS + 1 when none does.
int next_active_entry(const Ref1<const std::int32_t>& mloadi, const Ref1<const double>& mloadr, int nloads,
                      int from) {
    int k = from + 1;
    for (; k <= nloads; ++k) {
        const bool empty = mloadi(2 * k) == 0 && std::fabs(mloadr(5 * (k - 1) + 2)) < 1.0e-20 &&
                           std::fabs(mloadr(5 * (k - 1) + 4)) < 1.0e-20;
        if (!empty) break;
    }
    return k;
}

HistoryEntry history_entry(const Ref1<const std::int32_t>& mloadi, const Ref1<const double>& mloadr, int k) {
    return {mloadi(2 * k - 1), mloadr(5 * (k - 1) + 1), mloadr(5 * (k - 1) + 2), mloadr(5 * (k - 1) + 4)};
}

} // namespace

void case_prescribed_values(std::int32_t* IW, double* RW, double T1, double T2, int LC, double F, int MODE,
                            int LPU, int& IERR) {
    const int npdof = GTSTRU(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::NPDOF, LPU, IERR);
    const Ref1<const std::int32_t> mpmppd = ar_opt<const std::int32_t>(IW, RW, "MPMPPD");
    if (npdof < 1 || !mpmppd || LC + 1 > ar_len(IW, "MPMPPD") || mpmppd(LC + 1) - mpmppd(LC) <= 0) return;
    std::vector<int> idof(static_cast<std::size_t>(6 * SIZCTL.NNP + npdof));
    std::vector<double> val(idof.size());
    const PrescribedValues p{.MPMPPD = mpmppd.data(),
                             .MPPRDI = ar_ref<const std::int32_t>(IW, RW, "MPPRDI").data(),
                             .PREDIS = ar_ref<const double>(IW, RW, "PREDIS").data(),
                             .MADOF = ar_ref<const std::int32_t>(IW, RW, "MADOF").data(),
                             .MPMPWL = ar_opt<const std::int32_t>(IW, RW, "MPMPWL").data(),
                             .MPWALO = ar_opt<const std::int32_t>(IW, RW, "MPWALO").data(),
                             .WALOPR = ar_opt<const double>(IW, RW, "WALOPR").data(),
                             .MPDOFS = ar_ref<const std::int32_t>(IW, RW, "MPDOFS").data(),
                             .NPDOF = npdof,
                             .NNOD = SIZCTL.NNP,
                             .TCOORD = ar_ref<const double>(IW, RW, "TCOORD").data()};
    PDi000(T1, T2, LC, F, p, ar_ref<double>(IW, RW, "DRPDIS").data(), idof.data(), val.data(), MODE, LPU,
           IERR);
}

namespace {

// A classic static entry that leaves at its step count with its load level short of the maximum it
// asks (and, with a displacement limit, short of that too) has not done what it was asked: said on
// the listing and the screen, and kept for the status report (named values "LvlShort", the count of
// such entries, "LvlComb" the last one's combination, and the reals "LvlReach" and "LvlAsked").
void short_of_level(std::int32_t* IW, double* RW, int ROW, int LPU) {
    const SizCtl& s = SIZCTL;
    const RunSta& r = RUNSTA;
    // (an impact ends its entry at the impact energy and unloads in entries of its own)
    if (MAXDIM.NEWLTY == 1 || s.IDYNSW != 0 || s.IMPCSW != 0 || ROW < 1 || ROW > s.NLOADS) return;
    const Ref1<const std::int32_t> mloadi = ar_ref<const std::int32_t>(IW, RW, "MLOADI");
    const Ref1<const double> mloadr = ar_ref<const double>(IW, RW, "MLOADR");
    const int steps = mloadi(2 * ROW);
    const double dl = mloadr(5 * (ROW - 1) + 1), lmax = mloadr(5 * (ROW - 1) + 2),
                 umax = mloadr(5 * (ROW - 1) + 4);
    if (steps < 1 || r.NSTROW < steps || dl == 0.0 || std::fabs(lmax) < 1e-20) return;
    // the levels print with three decimals: a level within a thousandth of the increment is reached
    const double tol = 1.0e-3 * std::fabs(dl);
    if (dl > 0.0 ? r.ALEVEL >= lmax - tol : r.ALEVEL <= lmax + tol) return;
    const auto mstru = [&] { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); };
    int e = 0;
    double reached = 0.0;
    if (std::fabs(umax) > 1e-20) {
        reached = GTTSTR(mstru(), key::RDITOT, LPU, e);
        if (e == 0 && displacement_limit_reached(reached, umax)) return;
    }
    std::vector<std::string> lines = {
        "",
        " *** WARNING: LOAD COMBINATION" + ed::I(r.ILDCMB, 5) + " ENDED AFTER ITS" + ed::I(r.ISTEPC, 6) +
            " STEPS, SHORT OF ITS MAXIMUM LOAD LEVEL",
        "     Load level reached      :" + ed::F(r.ALEVEL, 14, 3),
        "     Load level asked        :" + ed::F(lmax, 14, 3),
        "     The structure carries no more, or the steps ran out: then give more steps, or raise the",
        "     limits of the record's head that cut them (steps marked MAX FORCE, MAX DISPL INCR)"};
    // the displacement limit is signed: a control displacement that went the other way never meets it
    if (std::fabs(umax) > 1e-20 && e == 0 && reached * umax < 0.0)
        lines.insert(lines.end(),
                     {"     Its maximum accumulated control displacement is signed:" + ed::F(umax, 12, 4) +
                          " is reached",
                      "     from " + std::string(umax > 0.0 ? "below" : "above") +
                          " only; the control displacement went the other way, to" + ed::F(reached, 12, 4),
                      "     (give" + ed::F(-umax, 12, 4) + " to stop there)"});
    for (const int unit : {LPU, LUNITS.LTO})
        for (const std::string& l : lines) unit_write(unit, l);
    PTSTRU(mstru(), key::LvlShort, GTSTRU(mstru(), key::LvlShort, LPU, e) + 1, LPU, e);
    PTSTRU(mstru(), key::LvlComb, r.ILDCMB, LPU, e);
    PTTSTR(mstru(), key::LvlReach, r.ALEVEL, LPU, e);
    PTTSTR(mstru(), key::LvlAsked, lmax, LPU, e);
}

} // namespace

namespace {

// One call of LDCOMB over a state object: the load history's tables and the entry being formed,
// with its phases in the order they run (see LDCOMB).
class LoadStep {
public:
    // What a phase leaves to do: the next phase, the constraint terms only, or nothing more.
    enum class Next { Phase, Constraints, Stop };

    LoadStep(std::int32_t* IW, double* RW, double& STFREF, int& ITEMP, int& IFRCD, int LPU, int& IERR,
             DamperLoads LOAD_DAMP)
        : IW(IW), RW(RW), STFREF(STFREF), ITEMP(ITEMP), IFRCD(IFRCD), LPU(LPU), IERR(IERR),
          LOAD_DAMP(LOAD_DAMP), nloads(SIZCTL.NLOADS), mloadi(ar_ref<std::int32_t>(IW, RW, "MLOADI")),
          mloadr(ar_ref<const double>(IW, RW, "MLOADR")), mcomb(ar_opt<std::int32_t>(IW, RW, "MCOMB")),
          tlcomb(ar_opt<double>(IW, RW, "TLCOMB")) {
        PTSTRU(mstru(), key::NewLoInc, 0, LPU, e);
        ncombrows = tlcomb ? ar_len(IW, "TLCOMB") / 5 : 0;
        npdof = GTSTRU(mstru(), key::NPDOF, LPU, e);
        i = s.ILDROW;
    }

    // The first step of a restart of time records goes on with the big step its restart step was
    // in (cut short by an event or a limit, or of several sub-steps): the same increments, row and
    // stiffness reference, not a new big step formed from the restart time.
    void resumed_big_step() {
        if (MAXDIM.NEWLTY != 1 || s.ILDROW != 0 || r.LSTSTO <= 0) return;
        const bool arc = s.IARCBC != 0;
        if (resume_big_step(IW, RW, LPU)) {
            STFREF = r.RLCIT[0];
            if (arc && s.IDYNSW == 0 && s.ITMAX != 0) LDCSAV->ARCNOTE = true;
        }
        i = s.ILDROW;
    }

    // A continued entry reuses the increment of the previous step.
    Next continued_entry() {
        if (i < 1 || i > nloads) return Next::Phase;
        if (has_state(r.ILDCMB)) {
            tlcomb(5 * (r.ILDCMB - 1) + 1) = r.ALEVEL;
            tlcomb(5 * (r.ILDCMB - 1) + 2) = STFREF;
            for (int k = 2; k <= 4; ++k) tlcomb(5 * (r.ILDCMB - 1) + k + 1) = r.RLCIT[k - 1];
            mcomb(4 * r.ILDCMB) = r.ISTEPC;
        }
        const int limit = mloadi(2 * i) == 0 ? 999999999 : mloadi(2 * i);
        // a big step of a static time record whose sub-steps were cut short (by an event, the step
        // length or the load control) goes on to its end time: the rest of its increment is applied
        // before the next big step is formed, whose loads count from that end
        const double h = mloadr(5 * (i - 1) + 1), end = mloadr(5 * (i - 1) + 2);
        const bool static_time = MAXDIM.NEWLTY == 1 && s.IDYNSW == 0;
        const bool short_of_end = static_time && r.ALEVEL < end - 1.0e-6 * std::fabs(h);
        // and one that has reached its end time (within round-off of the sum of its sub-steps) is
        // over, whatever its step count: a further sub-step would be one of no length
        if ((r.NSTROW >= limit || static_time) && !short_of_end) return Next::Phase;
        ++r.ISTEPC;
        ++r.NSTROW;
        X_Load(IW, RW, "N", LPU, IERR);
        return IERR != 0 ? Next::Stop : Next::Constraints;
    }

    // The next big step of time records, formed by the combination of the load records.
    Next time_records() {
        if (MAXDIM.NEWLTY != 1) return Next::Phase;
        if (s.IDYNSW > 0) s.IARCBC = GTSTRU(mstru(), key::IARCBC, LPU, e);
        const CombinationServices services{case_prescribed_values, X_Load, LOAD_DAMP};
        WLCOMB(IW, RW, services, LPU, IERR);
        if (IERR != 0) return Next::Stop;
        if (r.LDACT == 1) s.NEWSTR = 1;
        if (s.IDYNSW > 0) {
            PTSTRU(mstru(), key::IARCBC, s.IARCBC, LPU, e);
            s.IARCBC = 0;
        } else if (r.LDACT == 1 && s.IARCBC != 0) {
            // the load level of a static time step is its time: an arc-length correction would move
            // the step off its instant, so each step is iterated at its own time
            PTSTRU(mstru(), key::IARCBC, s.IARCBC, LPU, e);
            s.IARCBC = 0;
            if (s.ITMAX != 0 && !LDCSAV->ARCNOTE) {
                unit_write(LPU, "");
                unit_write(LPU, "  *** NOTE: static time steps are iterated at their own time: "
                                "no arc-length control");
                LDCSAV->ARCNOTE = true;
            }
        }
        return Next::Constraints;
    }

    // The next entry of the load history. A static restart goes on with the entry its restart
    // step was in (found by restart_history_entry), counting its steps on from those the entry had
    // taken, so that its first step is no entry's first step and its step limit ends it where the
    // uninterrupted run ended it; an entry that had ended with the restart step is followed by the
    // next one. Stop when no entry is left.
    Next choose_entry() {
        resumes = i == 0 && r.LSTSTO > 0 && r.NSTROW > 0;
        // the impacted element of the increment before the entry changes (0: no impact)
        const Ref1<const std::int32_t> mimpct0 = ar_opt<const std::int32_t>(IW, RW, "MIMPCT");
        step_impact = mimpct0 ? mimpct0(1) : 0;
        resumed_comb = r.ILDCMB, resumed_steps = r.NSTROW;
        oldcomb = i >= 1 && i <= nloads ? mloadi(2 * i - 1) : 0;
        oldinc = i >= 1 && i <= nloads ? mloadr(5 * (i - 1) + 1) : 0.0;
        // (an entry a fracture release interrupts goes on after the release with the steps it has left)
        const bool interrupted = s.NFRACT >= 1 && s.NEWFRA >= 1;
        if (!resumes && !interrupted) short_of_level(IW, RW, i, LPU);
        same_entry = false;
        if (resumes && LDCSAV->RESENT >= 1 && LDCSAV->RESENT <= nloads) {
            i = LDCSAV->RESENT;
            same_entry = !LDCSAV->RESEND;
            if (LDCSAV->RESEND) i = next_entry(i);
        } else {
            i = next_entry(i);
        }
        if (resumes) LDCSAV->RESENT = 0, LDCSAV->RESEND = false; // (the restart's first entry only)
        s.ILDROW = i;
        if (i > nloads) {
            r.LDACT = 0;
            return Next::Stop;
        }
        return Next::Phase;
    }

    // The entry's counters, minimum step and fracture code; Stop (IERR set) for a zero increment.
    Next start_entry() {
        continues = resumes && mloadi(2 * i - 1) == resumed_comb;
        // A restart step at which the impact of the continued combination had ended (switch 2) or
        // whose entry unloaded it (3): the continued entry is that unloading entry, from the end
        // level of the impact to nothing, as the run made it when the impact ended. It is a new
        // entry when the impact ended at the restart step, the entry itself when it was unloading.
        ended = continues && (std::abs(s.IMPCSW) == 2 || s.IMPCSW == 3);
        if (ended) {
            const Ref1<double> rows = ar_ref<double>(IW, RW, "MLOADR");
            rows(5 * (i - 1) + 1) = -GTTSTR(mstru(), key::TlcMXimp, LPU, e) / 10.0;
            rows(5 * (i - 1) + 2) = static_cast<double>(1.0e-4f);
        }
        // the impact data of a continued combination are those of its restart step: an impact that
        // had ended by then (its data cleared from the increment) does not start again
        impact_over = ended || (continues && step_impact == 0);
        dinc = mloadr(5 * (i - 1) + 1);
        // The minimum step and the rescaling of a continued combination divide by the increment.
        if (dinc == 0.0) {
            unit_write(LPU, "*** ERROR IN LDCOMB ***");
            unit_write(LPU, "   The load increment of load history entry " + ed::I(i, 5) + " is zero");
            IERR = -1;
            return Next::Stop;
        }
        r.ILDCMB = mloadi(2 * i - 1);
        // an ended impact's unloading entry made at the restart step is a new entry (switch 2)
        r.NSTROW = same_entry && continues && !(ended && s.IMPCSW != 3) ? resumed_steps : 0;
        r.LDACT = 1;
        r.RDIMIN = minimum_step(mloadr(5 * (i - 1) + 3), dinc);
        if (s.NFRACT == 1 && s.NEWFRA >= 1) {
            IFRCD = 1;
            s.NEWFRA = 0;
        } else if (s.NFRACT >= 2 && s.NEWFRA >= 1) {
            IFRCD = 2;
            s.NEWFRA = 0;
        } else if (s.NEWFRA == 0 && s.NFRACT >= 1) {
            IFRCD = 3;
            s.NFRACT = 0;
        }
        L = blocks(IW, RW);
        cases = cases_of(mcomb, r.ILDCMB);
        same = !resumes && r.ILDCMB == oldcomb && i > 1 && oldinc != 0.0;
        return Next::Phase;
    }

    // The entry's increment: its load cases times its increment (the previous increment rescaled
    // when the entry goes on with the same combination), the combination's state, its prescribed
    // displacements; a fracture release entry takes the nodal loads alone from zero load level.
    Next entry_loads() {
        if (s.NFRACT >= 1) {
            scale_increment(L, 0.0, true);
            for (const int c : cases) add_case(L, c, dinc, false);
            r.ALEVEL = 0.0;
            STFREF = 0.0;
            r.ISTEPC = (has_state(r.ILDCMB) ? mcomb(4 * r.ILDCMB) : 0) + 1;
            ++r.NSTROW;
            return Next::Phase;
        }
        impact_housekeeping();
        if (same) {
            const double ratio = dinc / oldinc;
            scale_increment(L, ratio, true);
            if (L.timpct) L.timpct(1) *= ratio;
        } else if (!new_increment()) {
            return Next::Stop;
        }
        if (has_state(r.ILDCMB)) {
            r.ISTEPC = mcomb(4 * r.ILDCMB);
            r.ALEVEL = tlcomb(5 * (r.ILDCMB - 1) + 1);
            STFREF = tlcomb(5 * (r.ILDCMB - 1) + 2);
            for (int k = 2; k <= 4; ++k) r.RLCIT[k - 1] = tlcomb(5 * (r.ILDCMB - 1) + k + 1);
        } else {
            r.ISTEPC = 0;
        }
        ++r.ISTEPC;
        ++r.NSTROW;
        X_Load(IW, RW, "N", LPU, IERR);
        if (IERR != 0) return Next::Stop;
        return prescribed_displacements() ? Next::Phase : Next::Stop;
    }

    // Temperature loading: no arc-length control in the step.
    void temperature_loading() {
        if (ITEMP > 0) s.IARCBC = GTSTRU(mstru(), key::IARCBC, LPU, e);
        ITEMP = 0;
        for (int iel = 0; iel < s.NEL && L.nt > 0; ++iel)
            for (int k = 0; k < std::min(3, s.MXTPEL); ++k)
                if (std::fabs(L.t(0)[static_cast<std::size_t>(iel) * s.MXTPEL + k]) > 1.0e-10) ITEMP = 1;
        if (ITEMP == 1) {
            PTSTRU(mstru(), key::IARCBC, s.IARCBC, LPU, e);
            s.IARCBC = 0;
        }
    }

    // The start of a ship impact: the switch, and at the combination's first step the impact's
    // energy and the dent of the struck tube.
    void impact_start() {
        if (!L.mimpct || L.mimpct(1) == 0) return;
        const int iel = L.mimpct(1), p = L.mimpct(2);
        s.IMPCSW = 1;
        PTSTRU(mstru(), key::IMPCSW, 1, LPU, e);
        if (r.ISTEPC != 1) return;
        if (Ref1<double> timpfo = ar_opt<double>(IW, RW, "TIMPFO")) RVFILL(timpfo.data(), 7, 1, 0.0);
        r.EIMPTO = 0.0;
        double eng = 0.0;
        if (GTSTRU(mstru(), key::iMultImp, LPU, e) > 0) {
            eng = GTTSTR(mstru(), key::Eng_Rest, LPU, e);
            PTTSTR(mstru(), key::Eng_Rest, 0.0, LPU, e);
        }
        if (L.timpct) L.timpct(4) += eng;
        s.DENTSW = 1;
        const int mxdnpr = MAXDIM.MXDNPR;
        Ref1<double> tdent = ar_opt<double>(IW, RW, "TDENT");
        if (tdent && p >= 1 && p <= 3 && mxdnpr >= p + 22) {
            const std::int64_t b = static_cast<std::int64_t>(iel - 1) * mxdnpr;
            tdent(b + p) = static_cast<double>(1.0e-4f);
            tdent(b + p + 9) = L.timpct ? L.timpct(3) : 0.0;
            tdent(b + p + 22) = 1.0;
        }
        const Ref1<const std::int32_t> melgeo = ar_opt<const std::int32_t>(IW, RW, "MELGEO");
        const Ref1<const std::int32_t> mgetyp = ar_opt<const std::int32_t>(IW, RW, "MGETYP");
        if (!(melgeo && mgetyp && mgetyp(melgeo(iel)) == 1)) s.DENTSW = 0;
    }

    // The prescribed increments into the constant terms of the constraint equations.
    void constraints() {
        if (npdof <= 0) return;
        int ep = 0;
        PDICEQ(ar_ref<double>(IW, RW, "DRPDIS").data(), ar_ref<double>(IW, RW, "TTCC").data(), s.NCEQ, npdof,
               ar_ref<const std::int32_t>(IW, RW, "MPMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MMCEQ").data(),
               ar_ref<const std::int32_t>(IW, RW, "MPDOFS").data(), 1, LPU, ep);
        if (ep != 0) {
            unit_write(LPU, "*** ERROR IN  LDCOMB  AT LABEL " + ed::I(902, 5) + " ***");
            unit_write(LPU, "   Error return from PDICEQ");
            IERR = -1;
        }
    }

private:
    std::int32_t* IW;
    double* RW;
    double& STFREF;
    int& ITEMP;
    int& IFRCD;
    const int LPU;
    int& IERR;
    DamperLoads LOAD_DAMP;
    SizCtl& s = SIZCTL;
    RunSta& r = RUNSTA;
    int e = 0;
    const int nloads;
    const Ref1<std::int32_t> mloadi;
    const Ref1<const double> mloadr;
    const Ref1<std::int32_t> mcomb;
    const Ref1<double> tlcomb;
    std::int64_t ncombrows = 0;
    int npdof = 0;
    int i = 0; // the load history entry
    // the entry chosen, and what the restart and the previous entry leave to it
    bool resumes = false, same_entry = false, continues = false, ended = false;
    bool impact_over = false, same = false;
    int step_impact = 0, resumed_comb = 0, resumed_steps = 0, oldcomb = 0;
    double oldinc = 0.0, dinc = 0.0;
    LoadBlocks L;
    std::vector<int> cases;

    Ref1<std::int32_t> mstru() const { return ar_ref<std::int32_t>(IW, RW, "MSTRU"); }
    bool has_state(int c) const {
        return c >= 1 && c <= ncombrows && mcomb && 4LL * c <= ar_len(IW, "MCOMB");
    }
    int next_entry(int from) const { return next_active_entry(mloadi, mloadr, nloads, from); }

    // Ship impact housekeeping when the entry changes: an impact that ended (switch 2) is cleared
    // and unloads (3); after the unloading entry a member fractured by the impact is released.
    void impact_housekeeping() {
        if (std::abs(s.IMPCSW) == 2) {
            for (int k = 1; L.timpct && k <= 4; ++k) L.timpct(k) = 0.0;
            for (int k = 1; L.mimpct && k <= 3; ++k) L.mimpct(k) = 0;
            if (Ref1<double> timpfo = ar_opt<double>(IW, RW, "TIMPFO")) timpfo(6) = timpfo(7) = 0.0;
            r.EIMPTO = 0.0;
            s.IMPCSW = 3;
            PTSTRU(mstru(), key::IMPCSW, 3, LPU, e);
        } else if (s.IMPCSW == 3 && !ended) {
            // (a restart that continues the unloading entry stays in it)
            s.IMPCSW = 0;
            PTSTRU(mstru(), key::IMPCSW, 0, LPU, e);
            const int ielfr = GTSTRU(mstru(), key::IelImpFr, LPU, e);
            if (GTSTRU(mstru(), key::iMultImp, LPU, e) > 0 && ielfr > 0) {
                ar_ref<std::int32_t>(IW, RW, "MFRACT")(ielfr) =
                    std::abs(GTSTRU(mstru(), key::ImpPosFr, LPU, e));
                PTSTRU(mstru(), key::IelImpFr, 0, LPU, e);
                PTSTRU(mstru(), key::ImpPosFr, 0, LPU, e);
            }
        }
    }

    // A new increment from the entry's load cases, with their impact data; false (IERR set) when
    // two impact load cases are combined.
    bool new_increment() {
        scale_increment(L, 0.0, true);
        for (int k = 1; L.timpct && k <= 4; ++k) L.timpct(k) = 0.0;
        for (int k = 1; L.mimpct && k <= 3; ++k) L.mimpct(k) = 0;
        PTSTRU(mstru(), key::NewLoInc, 1, LPU, e);
        Ref1<double> sshlc = ar_opt<double>(IW, RW, "VRKLC");
        if (sshlc) {
            RVFILL(sshlc.data(), static_cast<int>(std::min<std::int64_t>(7, ar_len(IW, "VRKLC"))), 1, 0.0);
            sshlc(1) = is_combination(r.ILDCMB) ? 3.0 : 1.0;
        }
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const int c = cases[k];
            if (sshlc && 3 + 2 * static_cast<std::int64_t>(k) <= ar_len(IW, "VRKLC")) {
                sshlc(2 + 2 * static_cast<std::int64_t>(k)) = c;
                sshlc(3 + 2 * static_cast<std::int64_t>(k)) = dinc;
            }
            add_case(L, c, dinc, true);
            if (L.mimpct && L.mimpct(3 * c + 1) != 0 && !impact_over) {
                if (L.mimpct(1) != 0) {
                    ZERERR("LDCOMB", -115, r.ILDCMB, 0, 0.0, 0.0,
                           " Attempt to combine impact load cases : ILCOMB = ", 0, LPU);
                    IERR = -115;
                    return false;
                }
                for (int w = 1; w <= 3; ++w) L.mimpct(w) = L.mimpct(3 * c + w);
                for (int w = 1; L.timpct && w <= 4; ++w) L.timpct(w) = L.timpct(7 * c + w);
                if (L.timpct) L.timpct(1) *= dinc;
            }
        }
        return true;
    }

    // The prescribed displacements of the step: the previous ones rescaled, or the load cases'
    // values; false (IERR set) when a case's values cannot be formed.
    bool prescribed_displacements() {
        if (npdof <= 0) return true;
        Ref1<double> drpdis = ar_ref<double>(IW, RW, "DRPDIS");
        if (same) {
            RVSCAL(drpdis.data(), drpdis.data(), npdof, 1, dinc / oldinc);
            return true;
        }
        RVFILL(drpdis.data(), npdof, 1, 0.0);
        for (const int c : cases) {
            int ep = 0;
            case_prescribed_values(IW, RW, r.TIME, r.TIME, c, dinc, 0, LPU, ep);
            if (ep != 0) {
                IERR = ep < 0 ? ep : -1;
                return false;
            }
        }
        return true;
    }
};

} // namespace

void LDCOMB(std::int32_t* IW, double* RW, double& STFREF, int& ITEMP, int& IFRCD, int LPU, int& IERR,
            DamperLoads LOAD_DAMP) {
    LoadStep step(IW, RW, STFREF, ITEMP, IFRCD, LPU, IERR, LOAD_DAMP);
    step.resumed_big_step();
    LoadStep::Next next = step.continued_entry();
    if (next == LoadStep::Next::Phase) next = step.time_records();
    if (next == LoadStep::Next::Phase) {
        if (step.choose_entry() == LoadStep::Next::Stop || step.start_entry() == LoadStep::Next::Stop ||
            step.entry_loads() == LoadStep::Next::Stop)
            return;
        step.temperature_loading();
        step.impact_start();
    }
    if (next != LoadStep::Next::Stop) step.constraints();
}

void keep_stored_history(std::int32_t* IW, double* RW) {
    STOHIS->entries.clear();
    const Ref1<const std::int32_t> mloadi = ar_opt<const std::int32_t>(IW, RW, "MLOADI");
    const Ref1<const double> mloadr = ar_opt<const double>(IW, RW, "MLOADR");
    if (!mloadi || !mloadr) return;
    const std::int64_t n = std::min(ar_len(IW, "MLOADI") / 2, ar_len(IW, "MLOADR") / 5);
    for (int k = 1; k <= n; ++k) STOHIS->entries.push_back(history_entry(mloadi, mloadr, k));
}

namespace {

// The releases of fractured members that the stored run inserted into its load history up to the
// restart step live in no array of the result file; its step rows hold them. A release began at
// row K when the row before it found a fracture (word 17) and K is the first step (word 13 is 1) of
// the entry right behind that row's entry (word 14). Each is made again, in order, behind the same
// entry and as the run made it then (the interrupted entry ends with the steps it had taken, word 13,
// and its rest follows the release when it was a sequence's first release, one more than word 18):
// in the stored history, so that the restart step's entry (its word 14) names an entry of it, and in
// the restart's own history where that is the stored one, or its tail from some entry on. Returns
// how many entries the stored history then holds before the restart's first (-1 when no release
// was made again, or the restart's history is no tail of the stored one).
int replay_stored_releases(std::int32_t* IW, double* RW) {
    const RunSta& r = RUNSTA;
    std::vector<HistoryEntry>& S = STOHIS->entries;
    const Ref1<const std::int32_t> mglres = ar_opt<const std::int32_t>(IW, RW, "MGLRES");
    if (MAXDIM.MXGLPR < 18 || r.LSTSTO < 2 || !mglres || S.empty()) return -1;
    const auto row = [&](int k, int w) { return mglres(std::int64_t{MAXDIM.MXGLPR} * (k - 1) + w); };
    const Ref1<std::int32_t> mloadi = ar_ref<std::int32_t>(IW, RW, "MLOADI");
    const Ref1<double> mloadr = ar_ref<double>(IW, RW, "MLOADR");
    const auto H = [&](int k) { return history_entry(mloadi, mloadr, k); };
    // the restart's entry x is the stored entry x + o
    const int nh = SIZCTL.NLOADS, ns = static_cast<int>(S.size());
    int o = -1;
    for (int t = 0; t < ns && o < 0; ++t) {
        bool same = nh >= 1;
        for (int x = 1; x <= nh && x + t <= ns && same; ++x) same = H(x) == S[static_cast<std::size_t>(x + t - 1)];
        if (same) o = t;
    }
    bool made = false;
    for (int k = 2; k <= r.LSTSTO; ++k) {
        if (row(k - 1, 16) <= 0 || row(k - 1, 17) < 1 || row(k, 13) != 1 || row(k - 1, 14) < 1 ||
            row(k, 14) != row(k - 1, 14) + 1)
            continue;
        const int cur = row(k - 1, 14), npass = row(k - 1, 18) + 1;
        const int add = npass <= 1 ? 2 : 1;
        if (cur > static_cast<int>(S.size())) break;
        HistoryEntry release{row(k, 2), 0.2, 1.0, 0.0};
        const int own = o < 0 ? 0 : cur - o;
        if (own >= 1 && own <= SIZCTL.NLOADS) {
            const ReleaseTable T = release_table(IW, RW);
            const double dinc = mloadr(5 * (own - 1) + 1);
            const double dmin = dinc != 0.0 ? minimum_step(mloadr(5 * (own - 1) + 3), dinc) : 0.1;
            int e = 0;
            FRACON(T, dmin, row(k - 1, 13), npass, own, LUNITS.LPU, e);
            if (e != 0) break;
            release = H(own + 1);
        } else if (o >= 0) {
            o += add; // a release before the restart's own history: its entries stand further on
        }
        const auto at = S.begin() + cur;
        if (add == 2) {
            const HistoryEntry rest = S[static_cast<std::size_t>(cur - 1)];
            S.insert(at, {release, rest});
        } else {
            S.insert(at, release);
        }
        made = true;
    }
    return made ? o : -1;
}

} // namespace

void restart_history_entry(std::int32_t* IW, double* RW, int IRSTST) {
    LDCSAV->RESENT = 0;
    LDCSAV->RESEND = false;
    const RunSta& r = RUNSTA;
    // a static history of load levels (a time-based run goes on from the restart time)
    if (MAXDIM.NEWLTY != 0 || SIZCTL.IDYNSW != 0 || SIZCTL.NLOADS < 1 || r.LSTSTO < 1) return;
    const int offset = replay_stored_releases(IW, RW);
    const int nloads = SIZCTL.NLOADS;
    const Ref1<const std::int32_t> mloadi = ar_ref<const std::int32_t>(IW, RW, "MLOADI");
    const Ref1<const double> mloadr = ar_ref<const double>(IW, RW, "MLOADR");
    const Ref1<const std::int32_t> mglres = ar_ref<const std::int32_t>(IW, RW, "MGLRES");
    const auto row = [&](int k, int w) { return mglres(std::int64_t{MAXDIM.MXGLPR} * (k - 1) + w); };
    const auto H = [&](int k) { return history_entry(mloadi, mloadr, k); };
    const auto next = [&](int k) { return next_active_entry(mloadi, mloadr, nloads, k); };
    const int c = r.ILDCMB, first = next(0);
    if (first > nloads) return;
    // The stored run's entry of the restart step, when the file's history is the history of the
    // run that made the step (the last run on the file) and the file names the entry.
    const std::vector<HistoryEntry>& S = STOHIS->entries;
    const int k = r.IRSENT;
    const bool known = k >= 1 && k <= static_cast<int>(S.size()) && S[k - 1].comb == c &&
                       row(r.LSTSTO, 1) == SIZCTL.IRSREC - 1;
    // the restart's entries of the restart step's combination from its first one: the entry after
    // the ones the stored run had finished (the history given from the combination's first entry)
    // or the first (the history given from the restart step's entry)
    int after_done = 0;
    if (H(first).comb == c) {
        after_done = first;
        for (int d = 0; d < r.IRSDON && after_done <= nloads; ++d) after_done = next(after_done);
        if (after_done > nloads || H(after_done).comb != c) after_done = 0;
    }
    int j = 0;
    bool identified = false;
    if (known) {
        bool whole = k <= nloads;
        for (int x = 1; x <= k && whole; ++x) whole = H(x) == S[x - 1];
        // (with releases made again, a restart history that is the stored one's tail is read by its
        // place in it)
        bool tail = offset > 0 && k - offset >= 1 && k - offset <= nloads;
        for (int x = 1; x <= k - offset && tail; ++x) tail = H(x) == S[x + offset - 1];
        if (whole)
            j = k;
        else if (tail)
            j = k - offset;
        else if (after_done > 0 && H(after_done) == S[k - 1])
            j = after_done;
        else if (H(first) == S[k - 1])
            j = first;
        identified = j > 0;
    }
    if (j == 0 && H(first).comb == c) {
        // an entry not found in the stored history: the one after the finished ones whose direction
        // is the direction the stored entry went, else the first
        j = first;
        const int s = r.LSTSTO, from = s - r.NSTROW;
        const double went = from >= 1 ? r.ALEVEL - ar_ref<const double>(IW, RW, "TGLRES")(
                                                       std::int64_t{MAXDIM.MXGLPR} * (from - 1) + 1)
                                      : r.ALEVEL;
        if (after_done > 0 && !known && H(after_done).inc * went >= 0.0) j = after_done;
    }
    if (j > 0) {
        LDCSAV->RESENT = j;
        // the entry had ended with the restart step: by the stored run's own count (unless this
        // history gives the entry more steps than it had taken), or by the step count or the load
        // level this history gives it (an impact's ending is the impact's own)
        const HistoryEntry e = H(j);
        const int limit = mloadi(2 * j);
        const bool impact = SIZCTL.IMPCSW != 0, more = limit > r.NSTROW;
        LDCSAV->RESEND =
            !impact && ((identified && r.IRSEND == 1 && !more) || (limit > 0 && r.NSTROW >= limit) ||
                        (std::fabs(e.lmax) > 1e-20 && e.inc != 0.0 &&
                         (e.inc > 0.0 ? r.ALEVEL >= e.lmax : r.ALEVEL <= e.lmax)));
    }
    // The history applied again from its first entry on top of the stored state: its first entry's
    // combination (or, in a history of one combination, its first entry) was finished before the
    // restart step.
    bool done = false;
    if (j == 0) {
        for (int x = 1; x < r.LSTSTO && !done; ++x) done = row(x, 2) == H(first).comb;
    } else if (!identified && j == first && r.IRSDON > 0 && SIZCTL.IMPCSW == 0) {
        // (an impact ends its entry by its own rule, and the unloading after it goes on in the
        // same entry: a restart there continues it)
        done = true;
    }
    if (!done) return;
    const std::string what =
        j == 0 ? "load combination" + ed::I(H(first).comb, 5) : "entry (load combination" + ed::I(c, 5) + ")";
    for (const int unit : {LUNITS.LPU, LUNITS.LTO}) {
        unit_write(unit, "");
        unit_write(unit, " *** WARNING: the restart's first " + what +
                             " was completed by the stored run before its restart step (combination" +
                             ed::I(c, 5) + ", step" + ed::I(IRSTST, 6) + ")");
        unit_write(unit,
                   std::string("     The control file's load history is applied again from its first ") +
                       (j == 0 ? "combination" : "entry") + ", on top of the stored state:");
        unit_write(
            unit,
            j == 0 ? "     the restart control file should hold the rest of the history, from combination" +
                         ed::I(c, 5)
                   : std::string("     the restart control file should hold the rest of the history, "
                                 "from the entry of the restart step"));
    }
}

int restart_release_row(std::int32_t* IW, double* RW) {
    const int nloads = SIZCTL.NLOADS;
    const int j = LDCSAV->RESENT >= 1 && LDCSAV->RESENT <= nloads ? LDCSAV->RESENT : 0;
    const Ref1<const double> mloadr = ar_opt<const double>(IW, RW, "MLOADR");
    const int k = j > 0 ? j : 1;
    if (mloadr && nloads >= 1 && 5LL * k <= ar_len(IW, "MLOADR")) {
        // the entry's minimum step over its increment, as the entry's start set it
        const double dinc = mloadr(5 * (k - 1) + 1);
        if (dinc != 0.0) RUNSTA.RDIMIN = minimum_step(mloadr(5 * (k - 1) + 3), dinc);
    }
    return j;
}

void restart_release_inserted() {
    if (LDCSAV->RESENT >= 1) LDCSAV->RESEND = true;
}

} // namespace zerin
