#include "results/global_results.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_value_keys.hpp"
#include "analysis/check_value_keys.hpp"
#include "analysis/surface_checks.hpp"
#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "common/vec3.hpp"
#include "input/input_value_keys.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/ice/ice_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "print/print_value_keys.hpp"
#include "print/reactions.hpp"
#include "results/results_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

constexpr int kSlotLevel = 37; // the current load level when slot 1 holds another value

// Rows are addressed as (row - 1) x MXGLPR + word.
struct Rows {
    std::int32_t* M;
    double* T;
    int W;
    std::int32_t& m(int r, int w) const { return M[std::int64_t{W} * (r - 1) + (w - 1)]; }
    double& t(int r, int w) const { return T[std::int64_t{W} * (r - 1) + (w - 1)]; }
    // The load level of row R: slot 37 when the rows have it, else slot 1.
    double level(int r) const { return W >= kSlotLevel ? t(r, kSlotLevel) : t(r, 1); }
};

struct ConstRows {
    const std::int32_t* M;
    const double* T;
    int W;
    std::int32_t m(int r, int w) const { return M[std::int64_t{W} * (r - 1) + (w - 1)]; }
    double t(int r, int w) const { return T[std::int64_t{W} * (r - 1) + (w - 1)]; }
};

// |V(q) - V(p - 1)| for the vector of slots FIRST..FIRST+2 (|V(q)| when p = 1).
double change(const ConstRows& R, int p, int q, int first) {
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = R.t(q, first + k) - (p > 1 ? R.t(p - 1, first + k) : 0.0);
    return norm3(d);
}

// The combination's MCOMB word 4 and TLCOMB values from row R.
void combination_from_row(const Rows& R, int r, std::int32_t* MCOMB, double* TLCOMB) {
    const int c = R.m(r, 2);
    if (c < 1) return;
    MCOMB[4 * (c - 1) + 3] = R.m(r, 3);
    double* t = TLCOMB + 5LL * (c - 1);
    t[0] = R.level(r);
    for (int k = 1; k <= 4; ++k) t[k] = R.t(r, 6 + k);
}

// Words 19 to 26 of an integer row: the peak's combination, step and pass, its level and control
// displacement (two words each, as stored), and 1 in word 26 when the row holds a peak (0 in the rows
// of a file written before the rows held it).
constexpr int kPeakWords = 26;

template <class Span> void store_peak(const StepPeak& P, Span W) {
    const auto level = std::bit_cast<std::array<std::int32_t, 2>>(P.level);
    const auto ctrl = std::bit_cast<std::array<std::int32_t, 2>>(P.ctrl);
    const std::int32_t words[8] = {P.comb, P.step, P.pass, level[0], level[1], ctrl[0], ctrl[1], 1};
    for (int k = 0; k < 8; ++k) W[k] = words[k];
}

template <class Span> bool recall_peak(Span W, StepPeak& P) {
    if (W[7] != 1 || W[2] < 1) return false;
    P.comb = W[0];
    P.step = W[1];
    P.pass = W[2];
    P.level = std::bit_cast<double>(std::array<std::int32_t, 2>{W[3], W[4]});
    P.ctrl = std::bit_cast<double>(std::array<std::int32_t, 2>{W[5], W[6]});
    return std::isfinite(P.level) && std::isfinite(P.ctrl);
}

// Words 27 to 35 of an integer row: the stiffness measure's combination, its reference, the step's
// secant stiffness (two words each, as stored), 1 when the step's level fell, the highest level
// reached (two words), and 1 in word 35 when the row holds the measure (0 in the rows of a file
// written before the rows held it).
constexpr int kSecantFirst = 27;
constexpr int kSecantWords = 35;
static_assert(kSecantWords - kSecantFirst + 1 == 9, "the measure takes nine words");

// The measure the next stored row takes.
RunBlock<StepSecant> STPSEC;

// Word 36 of an integer row: how many steps each check of the accepted steps named since the row
// before, three bits a check in the order of kRowChecks (at most 7: a time run whose results skip
// steps may pass more between two rows), and 1 in bit 30 when the row holds them; word 37: the
// reference of the balance measure at the step (the largest load met so far), the single-precision
// word of its named value. A restart takes up the checks' counts and the reference as they stood at
// its step, not as the stored run left them at its end.
constexpr int kChecksWord = 36;
constexpr int kBalanceRefWord = 37;
constexpr int kCountBits = 3;
constexpr int kCountMax = (1 << kCountBits) - 1;
constexpr std::int32_t kChecksHeld = std::int32_t{1} << 30;
constexpr std::array<const CheckValueKeys*, 10> kRowChecks = {
    &kSurfaceCheckKeys,        &kSpringCurveCheckKeys,    &kBalanceCheckKeys,
    &kStateCheckKinds[0].keys, &kStateCheckKinds[1].keys, &kStateCheckKinds[2].keys,
    &kStateCheckKinds[3].keys, &kStateCheckKinds[4].keys, &kStateCheckKinds[5].keys,
    &kStateCheckKinds[6].keys};
static_assert(std::size(kStateCheckKinds) + 3 == kRowChecks.size(), "every check has its count in the row");
static_assert(kRowChecks.size() * kCountBits <= 30, "the counts fit below the mark");

// The checks' counts of named steps at the last stored row.
RunBlock<std::array<int, kRowChecks.size()>> CHKROW;

// The word 36 of the row stored now, from the checks' counts in the store MSTRU.
std::int32_t check_counts_word(const Ref1<std::int32_t>& MSTRU) {
    std::array<int, kRowChecks.size()>& last = *CHKROW;
    std::int32_t w = kChecksHeld;
    for (std::size_t k = 0; k < kRowChecks.size(); ++k) {
        const int now = GTSTRU(MSTRU, kRowChecks[k]->OFF, 0);
        w |= std::clamp(now - last[k], 0, kCountMax) << (kCountBits * static_cast<int>(k));
        last[k] = now;
    }
    return w;
}

// The nine words of the measure.
std::array<std::int32_t, 9> secant_words(const StepSecant& S) {
    const auto ref = std::bit_cast<std::array<std::int32_t, 2>>(S.ref);
    const auto secant = std::bit_cast<std::array<std::int32_t, 2>>(S.secant);
    const auto highest = std::bit_cast<std::array<std::int32_t, 2>>(S.highest);
    // word 6: bit 0 the step's level fell, bit 1 the spring-back rule reversed its predictor (a file
    // written before the rows held the second holds 0 or 1 there)
    return {S.comb, ref[0], ref[1], secant[0], secant[1], (S.fell ? 1 : 0) | (S.reversed ? 2 : 0), highest[0], highest[1], 1};
}

// The measure of the nine words W; false when they hold none.
bool secant_of(const std::array<std::int32_t, 9>& W, StepSecant& S) {
    if (W[8] != 1) return false;
    S.comb = W[0];
    S.ref = std::bit_cast<double>(std::array<std::int32_t, 2>{W[1], W[2]});
    S.secant = std::bit_cast<double>(std::array<std::int32_t, 2>{W[3], W[4]});
    S.fell = (W[5] & 1) != 0;
    S.reversed = (W[5] & 2) != 0;
    S.highest = std::bit_cast<double>(std::array<std::int32_t, 2>{W[6], W[7]});
    return std::isfinite(S.ref) && std::isfinite(S.secant) && std::isfinite(S.highest);
}

void recall_failed(int IRSTLC, int IRSTST, int& IERR) {
    for (int lun : {LUNITS.LTO, LUNITS.LPU}) ZERERR("GLORES", -50, IRSTLC, IRSTST - 1, 0.0, 0.0, "", 0, lun);
    IERR = 1;
}

} // namespace

double Glo_CtrlDisp(int NCNODS, const std::int32_t* MCNODI, const double* MCNODR, const double* U,
                    double PREV) {
    if (NCNODS < 1) return PREV;
    const auto u = [&](int i) { return U[6LL * (MCNODI[2 * i] - 1) + (MCNODI[2 * i + 1] - 1)]; };
    if (NCNODS == 1) return MCNODR[0] * u(0);
    double sfu = 0.0, sf = 0.0;
    for (int i = 0; i < NCNODS; ++i) {
        sfu += std::pow(MCNODR[i] * u(i), 2);
        sf += MCNODR[i] * MCNODR[i];
    }
    return sf <= 1e-35 ? PREV : std::sqrt(sfu / sf);
}

double Glo_CombTime(int ICOMB, double ALEVEL, const double* TIMELC, int NLDCS, const std::int32_t* MGLRES,
                    int MXGLPR, int NROWS) {
    constexpr double kNone = -9.99e20;
    if (ICOMB < 0 || ALEVEL < 0.0) return kNone;
    double sum = 0.0;
    for (int k = 0; k < NLDCS; ++k) sum += TIMELC[k];
    if (sum < 1e-10) return 0.0;
    const ConstRows R{MGLRES, nullptr, MXGLPR};
    int first = 0;
    for (int k = 1; k <= std::min(NROWS, 10000); ++k) {
        if (R.m(k, 2) == 0) return kNone;
        if (R.m(k, 2) == ICOMB) {
            first = k;
            break;
        }
    }
    if (first == 0) return kNone;
    double t0 = 0.0;
    for (int k = first - 1; k >= 1; --k) {
        t0 = TIMELC[R.m(k, 2) - 1];
        if (t0 > 1e-10) break;
    }
    return t0 + (TIMELC[ICOMB - 1] - t0) * ALEVEL;
}

void Glo_LoadEst(int S, const std::int32_t* MGLRES, const double* TGLRES, int MXGLPR, double& E1,
                 double& E2) {
    const ConstRows R{MGLRES, TGLRES, MXGLPR};
    const int c = R.m(S, 2);
    int b = 1;
    while (b < S && R.m(b, 2) != c) ++b;
    const double lb = R.t(b, 1);
    const double drb = change(R, b, b, 14);
    double path = 0.0, open_r = 0.0, open_a = 0.0;
    for (int p = 1; p <= S; ++p) {
        if (R.m(p, 2) != c) continue;
        int q = p;
        while (q < S && R.m(q + 1, 2) == c) ++q;
        if (q == S) {
            open_r = change(R, p, S, 14);
            open_a = change(R, p, S, 34);
        } else {
            path += change(R, p, q, 14);
        }
        p = q;
    }
    E1 = drb <= 1e-30 ? 0.0 : lb * (path + open_r) / drb;
    E2 = drb <= 1e-30 ? 0.0 : lb * (path + open_a) / drb;
}

double Glo_LoadSel(double ALEVEL, double E1, double E2) {
    if (std::fabs(ALEVEL * E2) <= 1e-30) return ALEVEL;
    double v = ALEVEL;
    const double ratio = std::fabs(E1) / std::fabs(E2);
    if (std::fabs(E1) / std::fabs(ALEVEL) < static_cast<double>(0.99f) ||
        std::fabs(E2) / std::fabs(ALEVEL) < 0.99)
        v = ratio < 1.03 ? E1 : E2;
    if (ratio > 1.05) v = E2;
    return v;
}

int Glo_RestartRow(double T, const std::int32_t* MGLRES, const double* TGLRES, int MXGLPR, int MXSTEP) {
    const ConstRows R{MGLRES, TGLRES, MXGLPR};
    int n = 0;
    while (n < MXSTEP && (R.m(n + 1, 2) != 0 || R.m(n + 1, 3) != 0)) ++n;
    // a static step ends a little beyond its target level (1e-5 of the step), so a step stored at
    // the requested time carries a slightly larger time: a step counts as at or before T when it
    // lies within 1e-3 of its own length past T (at most half the 0.001 s of a request)
    double before = 0.0;
    int row = 0;
    for (int r = 1; r <= n; ++r) {
        const double t = R.t(r, 13);
        const double tol = std::min(1.0e-3 * std::fabs(t - before), 5.0e-4);
        before = t;
        if (R.m(r, 9) != 1) continue;
        if (t > T + tol) break;
        row = r;
    }
    return row;
}

std::vector<std::string> Glo_RefusedRestart(const RestartRequest& Q, const std::int32_t* MGLRES,
                                            const double* TGLRES, int MXGLPR, int MXSTEP) {
    const ConstRows R{MGLRES, TGLRES, MXGLPR};
    const auto step_text = [&](int r) {
        return "load combination" + ed::I(R.m(r, 2), 5) + " step" + ed::I(R.m(r, 3), 6) +
               (Q.by_time ? " time" + ed::F(R.t(r, 13), 12, 4) : std::string());
    };
    std::vector<int> rows; // the restart steps stored, in the order of the history
    for (int r = 1; r <= MXSTEP; ++r)
        if (R.m(r, 2) != 0 && R.m(r, 9) == 1) rows.push_back(r);
    std::vector<std::string> out;
    if (Q.by_time) {
        out.push_back("    No restart step stored at or before the CRESTART time :" + ed::F(Q.time, 12, 4));
    } else {
        // (as wide as the numbers asked)
        const auto wide = [](int v) {
            return ed::I(v, std::max(6, static_cast<int>(std::to_string(v).size()) + 1));
        };
        out.push_back("    No restart step stored at the CRESTART load combination and step :" + wide(Q.lc) +
                      wide(Q.st));
    }
    if (rows.empty()) {
        out.push_back("    The result file holds no restart step");
        return out;
    }
    // nearest: by time the first step stored; by step the stored steps of the combination asked on
    // either side of the step, or the first and last of the file when it has none of that combination
    std::vector<int> near;
    if (Q.by_time) {
        near.push_back(rows.front());
    } else {
        int below = 0, above = 0;
        for (int r : rows) {
            if (R.m(r, 2) != Q.lc) continue;
            if (R.m(r, 3) < Q.st) below = r;
            if (R.m(r, 3) > Q.st && above == 0) above = r;
        }
        for (int r : {below, above})
            if (r != 0) near.push_back(r);
        if (near.empty()) near = {rows.front(), rows.back()};
        if (near.size() == 2 && near[0] == near[1]) near.pop_back();
    }
    for (int r : near) out.push_back("    Restart step stored nearest : " + step_text(r));
    return out;
}

void GLORES(int MODE, const GlobalRowState& S, const GlobalRowArrays& A, int& IERR) {
    // The body reads the fields under their own short names.
    int &IRSTST = S.IRSTST, &IRSTLC = S.IRSTLC, &IRES = S.IRES, &IRST = S.IRST, &IGOVEL = S.IGOVEL,
        &IGOVCD = S.IGOVCD, &ISTEP = S.ISTEP, &NZSTF = S.NZSTF;
    double &CSP = S.CSP, &ENRGY1 = S.ENRGY1, &TOL = S.TOL;
    std::int32_t *MCOMB = A.MCOMB, *MSTRU = A.MSTRU, *MGLRES = A.MGLRES;
    double *TLCOMB = A.TLCOMB, *TGLRES = A.TGLRES;
    const std::int32_t* MCNODI = A.MCNODI;
    const double *MCNODR = A.MCNODR, *U = A.U, *TIMELC = A.TIMELC;
    IERR = 0;
    RunSta& r = RUNSTA;
    const int lpu = LUNITS.LPU;
    const Rows R{MGLRES, TGLRES, MAXDIM.MXGLPR};
    const int W = MAXDIM.MXGLPR;
    int ierr = 0;
    if (MODE == 1) {
        const int s = r.LSTSTO;
        // -- control displacement --
        const double rditot =
            Glo_CtrlDisp(SIZCTL.NCNODS, MCNODI, MCNODR, U, GTTSTR(MSTRU, key::RDITOT, lpu, ierr));
        if (r.ISTEPC == 1) r.RLCIT[1] = rditot;
        PTTSTR(MSTRU, key::RDITOT, rditot, lpu, ierr);
        // -- integer row --
        const int irow[12] = {SIZCTL.IRSREC,
                              r.ILDCMB,
                              r.ISTEPC,
                              r.NEVENT,
                              IGOVEL,
                              IGOVCD,
                              r.IRUNW1,
                              r.NNEGPV,
                              IRST,
                              IRES,
                              GTSTRU(MSTRU, key::ITER, lpu, ierr),
                              MAXDIM.NEWLTY};
        // word 13 keeps the steps the current entry has taken (words 14 and 15, the entry and
        // whether it ends with this step, are written by the caller that sees the history): a
        // restart from this step goes on with the entry where the run stood
        for (int w = 1; w <= std::min(W, 15); ++w) R.m(s, w) = w <= 12 ? irow[w - 1] : w == 13 ? r.NSTROW : 0;
        // -- time of a static analysis --
        if (SIZCTL.IDYNSW == 0) {
            const double t = Glo_CombTime(r.ILDCMB, r.ALEVEL, TIMELC, SIZCTL.NLDCS, MGLRES, W, MAXDIM.MXSTEP);
            if (t > r.TIME) r.TIME = t;
        }
        // -- impact energy and relative impact value --
        const int imp = SIZCTL.IMPCSW;
        const double energy = imp != 0 ? std::max(r.EIMPTO, 0.0) : 0.0;
        double level1 = r.ALEVEL;
        if (imp != 0) {
            level1 = GTTSTR(MSTRU, key::RelImpEn, lpu, ierr);
            const double tlcmx = GTTSTR(MSTRU, key::TlcMXimp, lpu, ierr);
            if (std::abs(imp) >= 2 && tlcmx > 1e-10) level1 = r.ALEVEL / tlcmx;
        }
        // -- real row --
        double row[kSlotLevel] = {level1,     CSP,        rditot,     r.Wi,     TOL,      r.DETVAL, ENRGY1,
                                  r.RLCIT[1], r.RLCIT[2], r.RLCIT[3], r.RESNRM, r.RITCTL, r.TIME};
        const ValueKey reac[5] = {key::ReacXdir, key::ReacYdir, key::ReacZdir, key::BShearGL, key::OVTMOMGL};
        for (int k = 0; k < 5; ++k) row[13 + k] = GTTSTR(MSTRU, reac[k], lpu, ierr);
        row[18] = GTSTRU(MSTRU, key::iDirBSGL, lpu, ierr);
        row[19] = energy;
        const bool cob = GTSTRU(MSTRU, key::iCOBflag, lpu, ierr) == 1;
        const bool ice = GTSTRU(MSTRU, key::iICEflag, lpu, ierr) == 1;
        if (cob) {
            const ValueKey names[10] = {key::BUOYFORT, key::COBabsX, key::COBabsY, key::COBabsZ,
                                        key::COBrelX,  key::COBrelY, key::COBrelZ, key::COGabsX,
                                        key::COGabsY,  key::COGabsZ};
            for (int k = 0; k < 10; ++k) row[20 + k] = GTTSTR(MSTRU, names[k], lpu, ierr);
        }
        if (ice) {
            const int first = cob ? 30 : 20;
            const ValueKey names[3] = {key::TotIceXf, key::TotIceYf, key::TotIceZf};
            for (int k = 0; k < 3; ++k) row[first + k] = GTTSTR(MSTRU, names[k], lpu, ierr);
        }
        const ValueKey app[3] = {key::AppXdir, key::AppYdir, key::AppZdir};
        for (int k = 0; k < 3; ++k) row[33 + k] = GTTSTR(MSTRU, app[k], lpu, ierr);
        // slot 37 always keeps the level itself: a restart restores it from there, whatever slot 1 holds
        row[36] = r.ALEVEL;
        for (int w = 1; w <= std::min(W, kSlotLevel); ++w) R.t(s, w) = row[w - 1];
        // -- recomputed load level --
        if (imp == 0 && GTSTRU(MSTRU, key::iRLFCalc, lpu, ierr) == 1 && W >= kSlotLevel) {
            double e1 = 0.0, e2 = 0.0;
            Glo_LoadEst(s, MGLRES, TGLRES, W, e1, e2);
            R.t(s, 1) = Glo_LoadSel(R.t(s, 1), e1, e2);
        }
        if (ierr != 0) IERR = ierr;
        return;
    }

    // -- recall: the restart step of the request --
    // the rows come from the result file: a combination number outside the run's table would
    // address words past its combination tables
    for (int k = 1; k <= MAXDIM.MXSTEP; ++k)
        if (R.m(k, 2) < 0 || R.m(k, 2) > MAXDIM.MXLCMB || R.m(k, 3) < 0) {
            IERR = 2;
            return;
        }
    const RestartRequest& q = restart_request();
    int s = 0;
    if (IRSTLC < 0) {
        // the restart time itself, not its whole seconds: a restart before 1 s would find step 0
        s = Glo_RestartRow(std::fabs(IRSTLC / 1000.0), MGLRES, TGLRES, W, MAXDIM.MXSTEP);
        IRSTLC = IRSTST = 0; // the step found, below
    } else if (IRSTLC != 0 && IRSTST != 0) {
        // the step asked must be a stored restart step: another step would be continued from
        // another state than the one the listing names
        for (int k = MAXDIM.MXSTEP; k >= 1 && s == 0; --k)
            if (R.m(k, 2) == IRSTLC && R.m(k, 3) == IRSTST && R.m(k, 9) == 1) s = k;
    }
    if (s == 0) {
        // nothing to go on from: a dynamic run has no motion, a static one no loads and no reactions
        recall_failed(IRSTLC, IRSTST, IERR);
        const std::vector<std::string> why = Glo_RefusedRestart(q, MGLRES, TGLRES, W, MAXDIM.MXSTEP);
        for (int lun : {LUNITS.LTO, LUNITS.LPU})
            for (const std::string& line : why) unit_write(lun, line);
        return;
    }
    IRSTLC = R.m(s, 2);
    IRSTST = R.m(s, 3);
    if (q.by_time && std::fabs(R.t(s, 13) - q.time) > 5.0e-4) {
        // a time between stored steps: the run goes on from the stored step before it, named here
        for (int lun : {LUNITS.LTO, LUNITS.LPU})
            unit_write(lun, "    Restart from the restart step stored before the CRESTART time :" +
                                ed::F(q.time, 12, 4) + " : load combination" + ed::I(IRSTLC, 5) + " step" +
                                ed::I(IRSTST, 6) + " time" + ed::F(R.t(s, 13), 12, 4));
    }
    // -- the rows up to the restart step: per-combination tables, unstable-step count --
    // (a combination with no step up to the restart step starts afresh, whatever the file's tables
    // held of the steps after it)
    r.LSTSTO = s;
    for (int c = 1; c <= MAXDIM.MXLCMB; ++c) {
        MCOMB[4 * (c - 1) + 3] = 0;
        for (int k = 0; k < 5; ++k) TLCOMB[5LL * (c - 1) + k] = 0.0;
    }
    NZSTF = 0;
    for (int k = 1; k <= s; ++k) {
        combination_from_row(R, k, MCOMB, TLCOMB);
        // the step loop's own rule, so that a restart ends at its limit of unstable steps in a row
        // where the uninterrupted run ends: counting the stiffness parameters next to zero alone,
        // a restart within a run of steps past a bifurcation (a negative pivot each) took that many
        // steps more before it ended
        NZSTF = unstable_step(R.t(k, 2), R.m(k, 8)) ? NZSTF + 1 : 0;
    }
    // -- the run state of the restart step --
    SIZCTL.IRSREC = R.m(s, 1);
    r.ILDCMB = R.m(s, 2);
    r.ISTEPC = R.m(s, 3);
    r.NEVENT = R.m(s, 4);
    IGOVEL = R.m(s, 5);
    IGOVCD = R.m(s, 6);
    r.IRUNW1 = R.m(s, 7);
    r.NNEGPV = R.m(s, 8);
    IRST = R.m(s, 9);
    IRES = R.m(s, 10);
    r.NSTROW = W >= 13 ? R.m(s, 13) : 0;
    r.IRSENT = W >= 15 ? R.m(s, 14) : 0;
    r.IRSEND = W >= 15 ? R.m(s, 15) : 0;
    // the entries of the restart step's combination finished before its entry: first steps of an
    // entry in the run of rows of that combination that ends at the restart step
    r.IPASS = W >= 16 && R.m(s, 16) > 0 ? R.m(s, 16) : s;
    if (W >= 18 && R.m(s, 16) > 0) {
        // (a file that keeps the pass count keeps the fracture state of the step too)
        SIZCTL.NEWFRA = R.m(s, 17);
        SIZCTL.NFRACT = R.m(s, 18);
    }
    r.IRSDON = 0;
    for (int k = s; W >= 13 && k >= 1 && R.m(k, 2) == r.ILDCMB; --k)
        if (R.m(k, 13) == 1 && k != s - r.NSTROW + 1) ++r.IRSDON;
    r.ALEVEL = R.level(s);
    CSP = R.t(s, 2);
    PTTSTR(MSTRU, key::RDITOT, R.t(s, 3), lpu, ierr);
    r.Wi = R.t(s, 4);
    TOL = R.t(s, 5);
    r.DETVAL = R.t(s, 6);
    ENRGY1 = r.RLCIT[0] = R.t(s, 7);
    for (int k = 1; k <= 3; ++k) r.RLCIT[k] = R.t(s, 7 + k);
    r.TIME = R.t(s, 13);
    // the ship-impact energy absorbed up to the restart step: the energy limit of the impact and its
    // relative value go on from it
    if (W >= 20) r.EIMPTO = R.t(s, 20);
    PTTSTR(MSTRU, key::Time, r.TIME, lpu, ierr);
    // the times the print and result schedules of a time-based run count their intervals from: the
    // restart step's own time, save for the first step, which is printed and stored whatever the
    // schedule and leaves it at the start (a restart from it printed and stored one step late
    // ever after, and missed the end time's page)
    const double scheduled = s == 1 && MAXDIM.NEWLTY == 1 ? 0.0 : r.TIME;
    for (const ValueKey n : {key::PriTim, key::ResTim}) PTTSTR(MSTRU, n, scheduled, lpu, ierr);
    ISTEP = s;
    r.ALEVPR = s > 1 ? R.level(s - 1) : 0.0;
    r.NNEGPR = s > 1 ? R.m(s - 1, 8) : 0;
    r.DETPRV = s > 1 ? R.t(s - 1, 6) : 0.0;
    combination_from_row(R, s, MCOMB, TLCOMB);
    for (int k = s + 1; k <= MAXDIM.MXSTEP; ++k)
        for (int w = 1; w <= std::min(W, 18); ++w) {
            R.m(k, w) = 0;
            if (w <= 15) R.t(k, w) = 0.0;
        }
    if (ierr != 0) return recall_failed(IRSTLC, IRSTST, IERR);
}

void GLORES_Work(std::int32_t* IW, double* RW, int MODE, int& IRSTST, int& IRSTLC, int& IRES, double& CSP,
                 double& ENRGY1, double& TOL, int& IRST, int& IGOVEL, int& IGOVCD, int& ISTEP, int& NZSTF,
                 int& IERR) {
    const GlobalRowState state{.IRSTST = IRSTST,
                               .IRSTLC = IRSTLC,
                               .IRES = IRES,
                               .CSP = CSP,
                               .ENRGY1 = ENRGY1,
                               .TOL = TOL,
                               .IRST = IRST,
                               .IGOVEL = IGOVEL,
                               .IGOVCD = IGOVCD,
                               .ISTEP = ISTEP,
                               .NZSTF = NZSTF};
    const GlobalRowArrays arrays{.MCOMB = ar_ref<std::int32_t>(IW, RW, "MCOMB").data(),
                                 .TLCOMB = ar_ref<double>(IW, RW, "TLCOMB").data(),
                                 .MSTRU = ar_ref<std::int32_t>(IW, RW, "MSTRU").data(),
                                 .MCNODI = ar_opt<const std::int32_t>(IW, RW, "MCNODI").data(),
                                 .MCNODR = ar_opt<const double>(IW, RW, "MCNODR").data(),
                                 .U = ar_ref<const double>(IW, RW, "U").data(),
                                 .MGLRES = ar_ref<std::int32_t>(IW, RW, "MGLRES").data(),
                                 .TGLRES = ar_ref<double>(IW, RW, "TGLRES").data(),
                                 .TIMELC = ar_opt<const double>(IW, RW, "TIMELC").data()};
    GLORES(MODE, state, arrays, IERR);
    if (MODE != 1 || MAXDIM.MXGLPR < 18 || RUNSTA.LSTSTO < 1) return;
    // words 14 and 15: the load history entry of the step and 1 when the entry ends with it (its
    // step count reached, as its load level, displacement or an event leaves it)
    const Ref1<const std::int32_t> mloadi = ar_opt<const std::int32_t>(IW, RW, "MLOADI");
    const int row = SIZCTL.ILDROW;
    const bool known = MAXDIM.NEWLTY == 0 && mloadi && row >= 1 && 2LL * row <= ar_len(IW, "MLOADI");
    const int limit = known ? mloadi(2 * row) : 0;
    const Ref1<std::int32_t> mglres = ar_ref<std::int32_t>(IW, RW, "MGLRES");
    const std::int64_t at = std::int64_t{MAXDIM.MXGLPR} * (RUNSTA.LSTSTO - 1);
    mglres(at + 14) = known ? row : 0;
    mglres(at + 15) = known && limit > 0 && RUNSTA.NSTROW >= limit ? 1 : 0;
    mglres(at + 16) = RUNSTA.IPASS; // word 16: the passes of the step loop up to the step
    // words 17 and 18: a fracture found by the step (its release is the next step's) and the count
    // of release steps taken
    mglres(at + 17) = SIZCTL.NEWFRA;
    mglres(at + 18) = SIZCTL.NFRACT;
    // words 27 to 35: the stiffness measure of the collapse endings at the step
    if (MAXDIM.MXGLPR >= kSecantWords) {
        const std::array<std::int32_t, 9> w = secant_words(*STPSEC);
        for (int k = 0; k < 9; ++k) mglres(at + kSecantFirst + k) = w[static_cast<std::size_t>(k)];
    }
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    // words 36 and 37: the counts of the checks and the balance measure's reference
    if (MAXDIM.MXGLPR >= kBalanceRefWord) {
        mglres(at + kChecksWord) = check_counts_word(mstru);
        mglres(at + kBalanceRefWord) =
            std::bit_cast<std::int32_t>(static_cast<float>(GTTSTR(mstru, kBalanceReferenceKey, 0)));
    }
    // words 19 to 26: the peak the step's run had reached when the step was stored
    if (MAXDIM.MXGLPR < kPeakWords) return;
    int e = 0;
    StepPeak p;
    p.pass = GTSTRU(mstru, key::PeakPass, 0, e);
    if (e != 0 || p.pass < 1) return;
    p.comb = GTSTRU(mstru, key::PeakComb, 0, e);
    p.step = GTSTRU(mstru, key::PeakStp, 0, e);
    p.level = GTTSTR(mstru, key::PeakLev, 0, e);
    p.ctrl = GTTSTR(mstru, key::PeakCtl, 0, e);
    if (e == 0) store_peak(p, view_span(mglres, at + 19, kPeakWords - 18));
}

bool Glo_StepPeak(std::int32_t* IW, double* RW, int ROW, StepPeak& PEAK) {
    const Ref1<const std::int32_t> mglres = ar_opt<const std::int32_t>(IW, RW, "MGLRES");
    if (!mglres || MAXDIM.MXGLPR < kPeakWords || ROW < 1 || ROW > MAXDIM.MXSTEP) return false;
    const std::int64_t at = std::int64_t{MAXDIM.MXGLPR} * (ROW - 1);
    if (at + kPeakWords > ar_len(IW, "MGLRES")) return false;
    return recall_peak(view_span(mglres, at + 19, kPeakWords - 18), PEAK);
}

void Glo_KeepStepSecant(const StepSecant& S) {
    *STPSEC = S;
}

bool Glo_StepSecant(std::int32_t* IW, double* RW, int ROW, StepSecant& SECANT) {
    const Ref1<const std::int32_t> mglres = ar_opt<const std::int32_t>(IW, RW, "MGLRES");
    if (!mglres || MAXDIM.MXGLPR < kSecantWords || ROW < 1 || ROW > MAXDIM.MXSTEP) return false;
    const std::int64_t at = std::int64_t{MAXDIM.MXGLPR} * (ROW - 1);
    if (at + kSecantWords > ar_len(IW, "MGLRES")) return false;
    std::array<std::int32_t, 9> w{};
    for (int k = 0; k < 9; ++k) w[static_cast<std::size_t>(k)] = mglres(at + kSecantFirst + k);
    return secant_of(w, SECANT);
}

// The stored rows 1 to LAST of the work space, read element by element; ok is false when the rows
// are missing, narrower than WIDTH words or shorter than LAST rows.
struct StoredRows {
    Ref1<const std::int32_t> mglres;
    Ref1<const double> tglres;
    int W = MAXDIM.MXGLPR;
    bool ok = false;
    StoredRows(std::int32_t* IW, double* RW, int LAST, int WIDTH)
        : mglres(ar_opt<const std::int32_t>(IW, RW, "MGLRES")), tglres(ar_opt<const double>(IW, RW, "TGLRES")) {
        ok = mglres && tglres && W >= WIDTH && LAST >= 1 && LAST <= MAXDIM.MXSTEP &&
             std::int64_t{W} * LAST <= ar_len(IW, "MGLRES") && std::int64_t{W} * LAST <= ar_len(IW, "TGLRES");
    }
    int m(int r, int w) const { return mglres(std::int64_t{W} * (r - 1) + w); }
    double level(int r) const { return tglres(std::int64_t{W} * (r - 1) + (W >= kSlotLevel ? kSlotLevel : 1)); }
    // the passes of the step loop up to row r's step, as a restart from it counts on (word 16; the row
    // number in a file whose rows lack it)
    int pass(int r) const { return W >= 16 && m(r, 16) > 0 ? m(r, 16) : r; }
};

bool Glo_StepLevel(std::int32_t* IW, double* RW, int LAST, int COMB, int STEP, double& LEVEL) {
    const StoredRows R(IW, RW, LAST, 3);
    for (int k = LAST; R.ok && k >= 1; --k)
        if (R.m(k, 2) == COMB && R.m(k, 3) == STEP) {
            LEVEL = R.level(k);
            return true;
        }
    return false;
}

bool Glo_LastSpringBack(std::int32_t* IW, double* RW, int ROW, int& PASS, double& LEVEL) {
    const StoredRows R(IW, RW, ROW, kSecantWords);
    if (!R.ok || ROW < 2) return false;
    // rows r - 1 and r: steps in a row of one combination
    const auto in_a_row = [&](int r) { return R.m(r - 1, 2) == R.m(r, 2) && R.m(r - 1, 3) == R.m(r, 3) - 1; };
    for (int j = ROW; j >= std::max(2, ROW - 1); --j) {
        StepSecant s;
        if (!Glo_StepSecant(IW, RW, j, s) || !s.reversed) continue;
        for (int r = j; r <= ROW; ++r)
            if (!in_a_row(r)) return false;
        PASS = R.pass(j - 1);
        LEVEL = R.level(j - 1);
        return true;
    }
    return false;
}

void Glo_RecallRunChecks(std::int32_t* IW, double* RW, int ROW) {
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    // -- how the stored run ended is none of the restart's: its own end names its own --
    PTSTRU(mstru, key::CollPass, 0, 0);
    PTTSTR(mstru, key::CollLev, 0.0, 0);
    PTSTRU(mstru, key::LimPass, 0, 0);
    PTTSTR(mstru, key::LimLev, 0.0, 0);
    const Ref1<const std::int32_t> mglres = ar_opt<const std::int32_t>(IW, RW, "MGLRES");
    const Ref1<const double> tglres = ar_opt<const double>(IW, RW, "TGLRES");
    const int W = MAXDIM.MXGLPR;
    if (!mglres || !tglres || ROW < 1 || ROW > MAXDIM.MXSTEP ||
        std::int64_t{W} * ROW > ar_len(IW, "MGLRES") || std::int64_t{W} * ROW > ar_len(IW, "TGLRES"))
        return;
    const auto m = [&](int r, int w) { return mglres(std::int64_t{W} * (r - 1) + w); };
    // -- the event records of the steps up to the restart step: those after it are the stored run's --
    const int nevrec = GTSTRU(mstru, key::NEVREC, 0), mxevtpr = GTSTRU(mstru, key::MXEVTPR, 0);
    const Ref1<const double> tevrec = ar_opt<const double>(IW, RW, "TEVREC");
    if (W >= 16 && tevrec && nevrec > 0 && mxevtpr > 0 &&
        std::int64_t{nevrec} * mxevtpr <= ar_len(IW, "TEVREC")) {
        // a record holds the time of its event in a run of time records, else its step's pass
        const bool timed = MAXDIM.NEWLTY == 1;
        // (a row of a file written before the rows held their pass is its own pass)
        const double until = timed            ? tglres(std::int64_t{W} * (ROW - 1) + 13)
                             : m(ROW, 16) > 0 ? m(ROW, 16)
                                              : ROW;
        const double slack = timed ? 1.0e-9 * std::max(1.0, std::fabs(until)) : 0.5;
        int kept = 0;
        while (kept < nevrec && tevrec(std::int64_t{kept} * mxevtpr + 1) <= until + slack) ++kept;
        PTSTRU(mstru, key::NEVREC, kept, 0);
    }
    // -- the checks' counts of named steps and the balance measure's reference --
    if (W < kBalanceRefWord || (m(ROW, kChecksWord) & kChecksHeld) == 0) return; // a file without them
    std::array<int, kRowChecks.size()> counts{};
    for (int r = 1; r <= ROW; ++r) {
        const std::int32_t w = m(r, kChecksWord);
        for (std::size_t k = 0; k < kRowChecks.size(); ++k)
            counts[k] += (w >> (kCountBits * static_cast<int>(k))) & kCountMax;
    }
    for (std::size_t k = 0; k < kRowChecks.size(); ++k) {
        const CheckValueKeys& c = *kRowChecks[k];
        PTSTRU(mstru, c.OFF, counts[k], 0);
        if (counts[k] > 0) continue; // the first step named lies before the restart step
        PTSTRU(mstru, c.STP, 0, 0);
        PTSTRU(mstru, c.EL, 0, 0);
        PTSTRU(mstru, c.ND, 0, 0);
        PTTSTR(mstru, c.VAL, 0.0, 0);
        if (&c == &kBalanceCheckKeys) {
            PTSTRU(mstru, kBalanceDofKey, 0, 0);
            // (with steps named before the restart step the largest figure stays the stored run's,
            // which a restart along the same history reaches again)
            PTTSTR(mstru, kBalanceLargestKey, 0.0, 0);
        }
    }
    *CHKROW = counts;
    PTTSTR(mstru, kBalanceReferenceKey, std::bit_cast<float>(m(ROW, kBalanceRefWord)), 0);
}

void DynRes_Reac(int NPREAC, const double* REACNP, const std::int32_t* MNELNP, const std::int32_t* MELNP,
                 const std::int32_t* MELTYP, const std::int32_t* MELECC, const double* TFLE,
                 const std::int32_t* MPEVEC, const std::int32_t* NBOUN, const double* CLOADT,
                 const double* ECC, const double* TROT, const double* REAC, int NECC, int MXELNP,
                 const std::int32_t* MPMNPC, std::int32_t* MSTRU, int LPU, int& IERR) {
    int ierr = 0;
    if (GTSTRU(MSTRU, key::INI_TIME, LPU, ierr) == 1) return;
    double sf[3] = {}, smx = 0.0, smy = 0.0;
    for (int k = 0; k < NPREAC; ++k) {
        const double* row = REACNP + 4LL * k;
        double rv[6];
        Reac_ElmEnd(nint_code(row[0]), MNELNP, MELNP, MELTYP, MELECC, TFLE, MPEVEC, NBOUN, CLOADT, ECC, TROT,
                    REAC, rv, NECC, MXELNP, MPMNPC, LPU, IERR);
        for (int d = 0; d < 3; ++d) sf[d] += rv[d];
        smx += rv[2] * row[2] + rv[3];
        smy += rv[4] - rv[2] * row[1];
    }
    const double bsh = SGNMAX(sf[0], sf[1]) * std::sqrt(sf[0] * sf[0] + sf[1] * sf[1]);
    const double otm = SGNMAX(smx, smy) * std::sqrt(smx * smx + smy * smy);
    double wbsh = 0.0, wotm = 0.0;
    if (GTSTRU(MSTRU, key::iStoBsh, LPU, ierr) >= 1) {
        const double dir = GTTSTR(MSTRU, key::DIRBSH, LPU, ierr);
        const double sign = dir < 135.0 || dir > 335.0 ? 1.0 : -1.0;
        wbsh = sign * GTTSTR(MSTRU, key::BSHEAR, LPU, ierr);
        wotm = sign * GTTSTR(MSTRU, key::OVTMOM, LPU, ierr);
    }
    const std::pair<ValueKey, double> out[] = {
        {key::ReacBSH, bsh},    {key::ReacOVTM, otm},   {key::WaveBSH, wbsh},
        {key::WaveOVTM, wotm},  {key::ReacXdir, sf[0]}, {key::ReacYdir, sf[1]},
        {key::ReacZdir, sf[2]}, {key::ReacXMom, smx},   {key::ReacYMom, smy}};
    for (const auto& [name, v] : out) PTTSTR(MSTRU, name, v, LPU, ierr);
    if (ierr != 0) IERR = -1;
}

void DynRes_Reac_Work(std::int32_t* IW, double* RW, int NPREAC, int MXELNP, int LPU, int& IERR) {
    const auto ip = [&](const char* n) { return ar_ref<const std::int32_t>(IW, RW, n).data(); };
    const auto rp = [&](const char* n) { return ar_ref<const double>(IW, RW, n).data(); };
    DynRes_Reac(NPREAC, ar_opt<const double>(IW, RW, "REACNP").data(), ip("MNELNP"), ip("MELNP"),
                ip("MELTYP"), ip("MELECC"), rp("TFLE"), ip("MPEVEC"), ip("NBOUN"), rp("CLOADT"),
                ar_opt<const double>(IW, RW, "ECC").data(), ar_opt<const double>(IW, RW, "TROT").data(),
                rp("REAC"), SIZCTL.NECC, MXELNP, ip("MPMNPC"), ar_ref<std::int32_t>(IW, RW, "MSTRU").data(),
                LPU, IERR);
}

} // namespace zerin
