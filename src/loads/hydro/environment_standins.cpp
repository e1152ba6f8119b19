/*
 * Forms one big step of a time-based analysis per call. The current time record gives the step
 * length, the time histories give each load case a factor at the step's end, and the factored
 * cases are summed into column 0 of the load arrays. The record index and switches in SIZCTL and
 * RUNSTA carry over from call to call; RUNSTA.TIME is read as the step's start and is not advanced
 * here.
 */
#include "loads/hydro/environment_standins.hpp"

#include "common/control_blocks.hpp"
#include "common/kernels.hpp"
#include "common/lists.hpp"
#include "common/not_available.hpp"
#include "common/time_history.hpp"
#include "loads/mass/moving_masses.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zerin::standin {

namespace {

int nint(double x) {
    return static_cast<int>(std::lround(x));
}

// Entries of load case LC in a pointer map MP (NLDCS + 1 words); 0 when the map is absent.
int entries(const Ref1<const std::int32_t>& MP, int LC) {
    return MP ? MP(LC + 1) - MP(LC) : 0;
}

} // namespace

// The load arrays, MLOADI and MLOADR are written only after every refusal check has passed. An
// error return may still leave ILDROW, IDYNSW and GravAcc changed.
void WLCOMB(std::int32_t* IW, double* RW, int LPU, int& IERR) {
    SizCtl& s = SIZCTL;
    RunSta& r = RUNSTA;
    const MaxDim& m = MAXDIM;
    std::int32_t* mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU").data();
    int e = 0;
    auto geti = [&](const char* n) { return GTSTRU(mstru, n, LPU, e); };

    // -- the current time record --
    const Ref1<const double> ctrloa = ar_ref<const double>(IW, RW, "CTRLOA");
    auto rec = [&](int i, int w) { return ctrloa(10LL * (i - 1) + w); };
    // The search resumes at the record of the last call, so used records are not visited again.
    int i = std::max(s.ILDROW, 1);
    for (; i <= s.NLOADS; ++i) {
        // a predictor-corrector run keeps its switch through its dynamic records
        const int kind = nint(rec(i, 10));
        s.IDYNSW = kind == 1 ? (s.IDYNSW == 2 ? 2 : 1) : 0;
        // The tolerance makes a run that has reached a record's end, give or take rounding, move
        // on to the next one.
        if (r.TIME + 1.0e-10 < rec(i, 1)) break;
    }
    s.ILDROW = i;
    if (i > s.NLOADS) {
        r.LDACT = 0;
        return;
    }

    // -- what this program cannot combine yet is refused, never left out --
    const int nsi = geti("NSI"), nsprdamp = geti("NSPRDAMP"), nsprforc = geti("NSPRFORC");
    const int ncontrol = geti("nControl"), isysdamp = geti("iSysDamp"), nwgh = geti("nWghPack");
    const int nmag = geti("nMag"), noccurs = geti("nOccurs"), nconsloa = geti("NCONSLOA");
    // Refusals gather in their own counter, so the listing names all unsupported input of a group
    // while IERR drops by one.
    int refused = 0;
    auto refuse = [&](bool cond, const char* what) {
        if (cond) not_yet_available(LPU, what, 0, refused);
    };
    refuse(nsi > 0, "SHIP IMPACT IN A TIME-BASED ANALYSIS");
    refuse(isysdamp == 0 && nsprdamp > 0, "DAMPERS AS LOADS");
    refuse(nsprforc + ncontrol > 0, "CONTROLLED SPRING FORCES AND CONTROLS");
    refuse(nmag > 0, "MAGNETS");
    refuse(noccurs > 0, "OCCURRENCES");
    refuse(nconsloa == 1, "FOLLOWER PRESSURE LOADS IN A TIME-BASED ANALYSIS");
    if (refused != 0) {
        --IERR;
        return;
    }

    // -- the big step: its end time, length and sub-steps --
    double dt = rec(i, 2);
    if (std::abs(geti("IPENTR")) == 1) dt /= 10.0;
    // The negated test also catches a NaN step.
    if (!(dt > 0.0)) {
        unit_write(LPU, "*** ERROR IN WLCOMB ***");
        unit_write(LPU, "   The time step of a DYNAMIC or STATIC record is zero or negative");
        --IERR;
        return;
    }
    const int npair = m.NLOHST;
    const std::int32_t* loahst = ar_ref<const std::int32_t>(IW, RW, "LOAHST").data();
    const double* timhst = ar_opt<const double>(IW, RW, "TIMHST").data();
    const double t0 = r.TIME;
    double t1 = rec(i, 1);
    if (npair > 0) GTTIMS(loahst, npair, timhst, m.MXTHST, t0, rec(i, 1), dt, t1, LPU, e);
    double v = t1 - t0;
    // The big step is never shorter than dt, even if that carries it past the record's end: from
    // 9.95 towards 10 with dt 0.1 it ends at 10.05.
    if (v < dt) {
        v = dt;
        t1 = t0 + dt;
    }

    // -- the active load cases and their factors --
    std::vector<int> cases;
    std::vector<double> factors;
    for (int p = 1; p <= npair; ++p) {
        const int lc = loahst[2 * (p - 1)], h = loahst[2 * (p - 1) + 1];
        const double* hist = timhst + static_cast<std::int64_t>(m.MXTHST) * (h - 1);
        const double u = TimHist_Val(t1, hist, e);
        // History type 3 applies its full value at the step's end; other types apply the change
        // over the step, so a rise from 0.4 to 0.7 gives 0.3. Cases with a factor near zero are
        // dropped as inactive.
        const double f = nint(hist[0]) == 3 ? u : u - TimHist_Val(t1 - v, hist, e);
        if (std::fabs(f) > 1.0e-9) {
            cases.push_back(lc);
            factors.push_back(f);
        }
    }
    const Ref1<const double> gloadi = ar_opt<const double>(IW, RW, "GLOADI");
    const double grav =
        npair > 0 && gloadi ? GTTFAC(loahst, npair, timhst, m.MXTHST, t1, gloadi.data(), LPU, e) : 0.0;
    PTTSTR(mstru, "GravAcc", grav, LPU, e);
    if (e != 0) {
        unit_write(LPU, "*** ERROR IN WLCOMB ***");
        --IERR;
        return;
    }
    // These checks need the list of active cases, because a load that cannot be combined is
    // refused only when its case acts in this step.
    for (const int lc : cases) {
        const bool env = entries(ar_opt<const std::int32_t>(IW, RW, "MPMPWL"), lc) > 0 ||
                         entries(ar_opt<const std::int32_t>(IW, RW, "MPMPWILO"), lc) > 0 ||
                         entries(ar_opt<const std::int32_t>(IW, RW, "MPMPICLO"), lc) > 0;
        const Ref1<const std::int32_t> mimpct = ar_opt<const std::int32_t>(IW, RW, "MIMPCT");
        refuse(env, "WAVE, WIND AND ICE LOADS IN A TIME-BASED ANALYSIS");
        refuse(entries(ar_opt<const std::int32_t>(IW, RW, "MPMPPD"), lc) > 0,
               "PRESCRIBED DISPLACEMENTS IN A TIME-BASED ANALYSIS");
        refuse(mimpct && mimpct(3 * lc + 1) != 0, "SHIP IMPACT IN A TIME-BASED ANALYSIS");
    }
    if (refused != 0) {
        --IERR;
        return;
    }

    r.LDACT = 1;
    r.NSTROW = 0;
    // Missing intervals default to 10 dt for results and dt for printing, and the print interval
    // is capped at the result interval. With dt 0.1 and both words zero they become 1.0 and 0.1.
    double dtres = rec(i, 3) <= 1.0e-10 ? 10.0 * dt : rec(i, 3);
    double dtpri = rec(i, 4) <= 1.0e-10 ? dt : rec(i, 4);
    if (dtres < dtpri) dtpri = dtres;
    double mlen = rec(i, 7);
    if (mlen <= static_cast<double>(0.001f)) mlen = static_cast<double>(0.001f);
    // Sub-steps divide the big step evenly, so h can differ from dt: v = 1.0 and dt = 0.3 give 3
    // sub-steps of 0.333.
    const int n = std::max(nint(v / dt), 1);
    const double h = v / n;
    r.RDIMIN = mlen / h;
    Ref1<std::int32_t> mloadi = ar_ref<std::int32_t>(IW, RW, "MLOADI");
    Ref1<double> mloadr = ar_ref<double>(IW, RW, "MLOADR");
    mloadi(2 * i - 1) = 1;
    // A dynamic record takes the computed number of sub-steps, a static one the number in its word
    // 6.
    mloadi(2 * i) = s.IDYNSW > 0 ? n : nint(rec(i, 6));
    const double row[5] = {h, t1, mlen / h, rec(i, 5), dt};
    for (int w = 1; w <= 5; ++w) mloadr(5LL * (i - 1) + w) = row[w - 1];

    // -- column 0 of the load arrays: the active cases with their factors --
    const std::int64_t nc = 6LL * s.NNP, nd = 6LL * s.NEL,
                       nt = static_cast<std::int64_t>(std::max(s.MXTPEL, 0)) * s.NEL, np = s.NEL;
    struct Column {
        Ref1<double> a;
        std::int64_t len;
    };
    Column cols[4] = {{ar_ref<double>(IW, RW, "CLOADI"), nc},
                      {ar_opt<double>(IW, RW, "DLOADI"), nd},
                      {ar_opt<double>(IW, RW, "TEMPI"), nt},
                      {ar_opt<double>(IW, RW, "PRESSI"), np}};
    // Column 0 has to be cleared first because the cases are accumulated onto it.
    for (Column& c : cols)
        if (c.a && c.len > 0) RVFILL(c.a.data(), static_cast<int>(c.len), 1, 0.0);
    if (Ref1<double> timpct = ar_opt<double>(IW, RW, "TIMPCT"))
        for (int w = 1; w <= 4; ++w) timpct(w) = 0.0;
    if (Ref1<std::int32_t> mimpct = ar_opt<std::int32_t>(IW, RW, "MIMPCT"))
        for (int w = 1; w <= 3; ++w) mimpct(w) = 0;
    PTSTRU(mstru, "NewLoInc", 1, LPU, e);
    Ref1<double> sshlc = ar_opt<double>(IW, RW, "SSHLC");
    // SSHLC holds the number of active cases followed by pairs of case and factor; pairs beyond
    // its length are left out, though their loads are still summed.
    const std::int64_t nsshlc = sshlc ? ar_len(IW, "SSHLC") : 0;
    if (nsshlc >= 1) sshlc(1) = static_cast<double>(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const int lc = cases[k];
        // Scales the factor from the whole big step to one dt: 0.3 over v = 1.0 with dt = 0.25
        // becomes 0.075.
        const double f = factors[k] * dt / v;
        const std::int64_t w = 2 * static_cast<std::int64_t>(k + 1);
        if (w + 1 <= nsshlc) {
            sshlc(w) = lc;
            sshlc(w + 1) = f;
        }
        // Case lc starts at word len * lc + 1, directly behind column 0 and the cases before it.
        for (Column& c : cols)
            if (c.a && c.len > 0)
                RVLINC(c.a.data(), c.a.at(c.len * lc + 1), c.a.data(), static_cast<int>(c.len), 1, f);
    }
    // no active case prescribes a displacement (refused above): the held dofs stay where they are
    if (Ref1<double> drpdis = ar_opt<double>(IW, RW, "DRPDIS"); drpdis && geti("NPDOF") > 0)
        RVFILL(drpdis.data(), geti("NPDOF"), 1, 0.0);

    // -- the step-control state of the time-based combination --
    r.ILDCMB = 1;
    const Ref1<const double> tlcomb = ar_opt<const double>(IW, RW, "TLCOMB");
    const Ref1<const std::int32_t> mcomb = ar_opt<const std::int32_t>(IW, RW, "MCOMB");
    // With both combination arrays present the step count continues from MCOMB; otherwise it
    // simply goes up by one.
    if (tlcomb && mcomb) {
        r.ALEVEL = tlcomb(1);
        for (int k = 2; k <= 4; ++k) r.RLCIT[k - 1] = tlcomb(k + 1);
        r.ISTEPC = mcomb(4) + 1;
    } else {
        r.ISTEPC += 1;
    }
    r.NSTROW = 1;
    PTSTRU(mstru, "JWLCOU", 0, LPU, e);
    PTSTRU(mstru, "JWiLoCOU", 0, LPU, e);
    PTSTRU(mstru, "JICLoCOU", 0, LPU, e);
    PTTSTR(mstru, "DtRes", dtres, LPU, e);
    PTTSTR(mstru, "DtPri", dtpri, LPU, e);

    // -- the moving masses at the end of the big step --
    if (nwgh > 0) Load_Weight(IW, RW, cols[0].a.data(), t1, dt, LPU, IERR);
}

} // namespace zerin::standin
