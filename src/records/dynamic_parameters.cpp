#include "records/dynamic_parameters.hpp"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/rayleigh_damping.hpp"
#include "common/value_ranges.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

void error_line(int LPU) {
    unit_write(LPU, "");
    unit_write(LPU, "    *** ERROR IN PRODYN ***");
}

// The units a fault goes to: the listing, and for a value that would make a free vibration grow the
// screen as well (once when the screen is the listing), since the run stops before any result.
std::vector<int> fault_units(int LPU, bool GROWTH) {
    if (!GROWTH || LUNITS.LTO == LPU) return {LPU};
    return {LPU, LUNITS.LTO};
}

// A count, predictor or growth fault: the keyword in double quotes, then the detail.
void quoted_fault(int LPU, std::string_view KEYWORD, std::string_view DETAIL, int& IERR,
                  bool GROWTH = false) {
    for (const int u : fault_units(LPU, GROWTH)) {
        error_line(u);
        unit_write(u, " Error during read of \"" + std::string(KEYWORD) + "\" input.");
        unit_write(u, DETAIL);
    }
    IERR = -1;
}

// A DAMPRATI fault of a history, of the frequencies or of a ratio.
void damprati_fault(int LPU, std::initializer_list<std::string> DETAILS, int& IERR, bool GROWTH = false) {
    for (const int u : fault_units(LPU, GROWTH)) {
        error_line(u);
        read_error(u, "DAMPRATI", DETAILS);
    }
    IERR = -1;
}
void damprati_fault(int LPU, const std::string& DETAIL, int& IERR, bool GROWTH = false) {
    damprati_fault(LPU, {DETAIL}, IERR, GROWTH);
}

std::string e14(double V) {
    return ed::E(V, 14, 6, 0, 1);
}

// The modal damping ratio of a M + b K at the circular frequency w is a / (2 w) + b w / 2. With
// ratios xi1 at f1 and xi2 at f2 > f1, b < 0 exactly when xi2 f2 < xi1 f1 and a < 0 exactly when
// xi1 f2 < xi2 f1; the ratio then changes sign at w0 = sqrt(-a / b), and every mode above (b < 0)
// or below (a < 0) that frequency gains energy in each cycle. Refuses such ratios, naming both
// coefficients and the frequency w0 / 2 pi; WHEN names the instant of a ratio history, if any.
bool damping_stays_positive(double XI1, double XI2, double F1, double F2, const std::string& WHEN, int LPU,
                            int& IERR) {
    // the products compared, not the coefficients: equal products give b = 0 up to rounding
    const bool b_neg = XI2 * F2 < XI1 * F1 * (1.0 - 1.0e-9);
    const bool a_neg = XI1 * F2 < XI2 * F1 * (1.0 - 1.0e-9);
    if (!a_neg && !b_neg) return true;
    double a = 0.0, b = 0.0;
    RAYCOF(a, b, XI1, XI2, F1, F2);
    const double f0 = std::sqrt(-a / b) / 6.283185;
    damprati_fault(LPU,
                   {"   Damping ratios" + WHEN + " give a negative Rayleigh coefficient:",
                    "   alpha1 (mass) =" + e14(a) + "   alpha2 (stiffness) =" + e14(b),
                    "   The damping turns negative " + std::string(b_neg ? "above" : "below") +
                        ed::E(f0, 12, 4, 0, 1) + " Hz and every mode " + (b_neg ? "above" : "below") +
                        " that frequency would grow.",
                    "   Give ratios with ratio 2 * frequency 2 >= ratio 1 * frequency 1 and",
                    "   ratio 1 * frequency 2 >= ratio 2 * frequency 1, or the coefficients on RAYLDAMP."},
                   IERR, true);
    return false;
}

// The ratios of histories H1 and H2 (point tables, internal numbers, 0 = none) scale XI1 and XI2
// over time. Both factors are piecewise linear in time, so the signs of both coefficients change
// only at a point of either table: a negative factor, or ratios that give a negative coefficient,
// at any point is refused. Histories of other types stop the step loop with their own message.
bool damping_histories_stay_positive(const double* TIMHST, int MXTHST, const std::int32_t* MEXHST, int H1,
                                     int H2, double XI1, double XI2, double F1, double F2, int LPU,
                                     int& IERR) {
    if (TIMHST == nullptr || (H1 < 1 && H2 < 1)) return true;
    auto table = [&](int h) -> const double* {
        if (h < 1) return nullptr;
        const double* r = TIMHST + static_cast<std::int64_t>(MXTHST) * (h - 1);
        return nint_code(r[0]) == 1 && nint_code(r[1]) >= 2 ? r : nullptr;
    };
    const double* r1 = table(H1);
    const double* r2 = table(H2);
    std::vector<double> times;
    for (const auto& [r, h] : {std::pair{r1, H1}, std::pair{r2, H2}}) {
        if (r == nullptr) continue;
        for (int k = 0; k < nint_code(r[1]); ++k) {
            const double t = r[2 + 2 * k], g = r[3 + 2 * k];
            if (!(g >= 0.0))
                return damprati_fault(LPU,
                                      {"   Damping ratio history" + ed::I(MEXHST[h - 1], 10) +
                                           " has a negative factor :" + e14(g) + " at time" + e14(t),
                                       "   A negative ratio is negative damping: the motion would grow."},
                                      IERR, true),
                       false;
            times.push_back(t);
        }
    }
    for (const double t : times) {
        const double g1 = r1 != nullptr ? CRVINT(t, r1 + 2, nint_code(r1[1])) : 1.0;
        const double g2 = H2 < 1 || H2 == H1 ? g1 : r2 != nullptr ? CRVINT(t, r2 + 2, nint_code(r2[1])) : 1.0;
        if (!damping_stays_positive(XI1 * g1, XI2 * g2, F1, F2, " at time" + e14(t) + " of their histories",
                                    LPU, IERR))
            return false;
    }
    return true;
}

constexpr std::string_view kTooFewNote = "   Too few parameters specified !";

} // namespace

void PRODYN(const RecordStore& S, double& ALFA, double& BETA, double& GAMMA, double& C0ALF1, double& C0ALF2,
            int& IDYNPR, double& DYNPR4, int& IDYNSW, int ITMAX, std::int32_t* MSTRU,
            const std::int32_t* MEXHST, int NTHIST, const double* TIMHST, int MXTHST, int LPU, int& IERR) {
    const int start = IERR;
    // -- time integration --
    ALFA = -0.1;
    BETA = 0.3025;
    GAMMA = 0.6;
    RecordCursor c = RecordCursor::first(S, "CDYNPAR", LPU, IERR);
    if (c.pos() > 0) {
        BETA = GAMMA = -1.0; // a negative beta or gamma asks for the value derived from alpha
        if (c.has(1)) ALFA = c.real(1);
        if (c.has(2)) BETA = c.real(2);
        if (c.has(3)) GAMMA = c.real(3);
        // Outside -1/3 <= alpha <= 0 the HHT-alpha scheme is unstable: its high modes grow without
        // bound, so no result of the run could be trusted (a rounding margin of 1e-6 on -1/3).
        if (!(ALFA >= -(1.0 + 1.0e-6) / 3.0 && ALFA <= 0.0))
            return quoted_fault(LPU, "CDYNPAR", "   Alpha must lie between -1/3 and 0 :" + e14(ALFA), IERR,
                                true);
        if (BETA < 0.0) BETA = (1.0 - ALFA) * (1.0 - ALFA) * 0.25;
        if (GAMMA < 0.0) GAMMA = (1.0 - ALFA * 2.0) * 0.5;
        // The Newmark family is unconditionally stable for gamma >= 1/2 and beta >= (1/2 + gamma)^2/4;
        // below either bound a free vibration grows. The values derived from alpha lie on the beta
        // bound, hence the rounding margin.
        if (!(GAMMA >= 0.5 * (1.0 - 1.0e-9)))
            return quoted_fault(LPU, "CDYNPAR", "   Gamma must be at least 1/2 :" + e14(GAMMA), IERR, true);
        const double least = 0.25 * (0.5 + GAMMA) * (0.5 + GAMMA);
        if (!(BETA >= least * (1.0 - 1.0e-9)))
            return quoted_fault(
                LPU, "CDYNPAR",
                "   Beta must be at least (1/2 + gamma)**2/4 =" + e14(least) + " :" + e14(BETA), IERR, true);
    }
    // -- Rayleigh coefficients --
    C0ALF1 = C0ALF2 = 0.0;
    RecordCursor r = RecordCursor::first(S, "RAYLDAMP", LPU, IERR);
    if (r.pos() > 0) {
        if (r.n() < 2) return quoted_fault(LPU, "RAYLDAMP", kTooFewNote, IERR);
        C0ALF1 = r.real(1);
        C0ALF2 = r.real(2);
        // a negative coefficient is negative damping: it feeds energy into the motion
        for (const double a : {C0ALF1, C0ALF2})
            if (!(a >= 0.0))
                return quoted_fault(LPU, "RAYLDAMP", "   Negative damping coefficient    :" + e14(a), IERR,
                                    true);
    }
    // -- mass formulation --
    DYNPR4 = static_cast<double>(0.01f); // the single-precision 0.01 of the step loop
    RecordCursor lm = RecordCursor::first(S, "LUMPMASS", LPU, IERR);
    if (lm.pos() > 0 && lm.has(1)) DYNPR4 = lm.real(1);
    IDYNPR = RecordCursor::count(S, "CONSIMAS") > 0 ? 2 : 1;
    // -- predictor: both switches need a dynamic analysis, so both together are a fault --
    for (std::string_view kw : {"PCOR_ON", "PCOR_OFF"}) {
        if (RecordCursor::count(S, kw) < 1) continue;
        if (IDYNSW != 1) return quoted_fault(LPU, kw, " *CDYNAMIC* input not specified !!!    ", IERR);
        // The predictor pass of this form solves nothing: without corrector passes no equation of
        // motion would ever be solved.
        if (kw == "PCOR_ON" && ITMAX < 1)
            return quoted_fault(
                LPU, kw, "   The predictor-corrector form needs CITER with 1 or more iterations", IERR);
        if (kw == "PCOR_ON") IDYNSW = 2;
    }
    // -- damping ratios --
    RecordCursor d = RecordCursor::first(S, "DAMPRATI", LPU, IERR);
    if (d.pos() == 0) return;
    if (d.n() < 4) return quoted_fault(LPU, "DAMPRATI", kTooFewNote, IERR);
    int index[2] = {0, 0};
    for (int j = 0; j < 2; ++j) {
        if (!d.has(5 + j)) {
            index[j] = index[0];
            continue;
        }
        const int id = d.integer(5 + j);
        if (IERR != start) return; // no 32-bit number: the cursor has written the error
        if (id < 0) return damprati_fault(LPU, "   Illegal Time Histroy ID      : " + ed::I(id, 10), IERR);
        if (id == 0) {
            index[j] = j == 0 ? 0 : index[0]; // history 2 of 0 is the same as history 1
            continue;
        }
        index[j] = find_external(id, MEXHST, NTHIST);
        if (index[j] < 1)
            return damprati_fault(LPU, "   Nonexisiting  Time History ID      : " + ed::I(id, 10), IERR);
    }
    const double xi1 = d.real(1), xi2 = d.real(2), f1 = d.real(3), f2 = d.real(4);
    // a negative ratio is negative damping: it feeds energy into the motion
    for (const double xi : {xi1, xi2})
        if (!(xi >= 0.0))
            return damprati_fault(LPU, "   Negative damping ratio          :" + e14(xi), IERR, true);
    // the two frequencies are positive and in range: a negative one gives negative damping
    for (int k : {3, 4})
        if (std::string f = value_range_fault(k, d.real(k), ValueKind::Frequency); !f.empty())
            return damprati_fault(LPU, f, IERR, true);
    if (!(f2 > f1)) return damprati_fault(LPU, "   Illegal Parameter(s) Specified", IERR);
    if (!damping_stays_positive(xi1, xi2, f1, f2, "", LPU, IERR)) return;
    if (!damping_histories_stay_positive(TIMHST, MXTHST, MEXHST, index[0], index[1], xi1, xi2, f1, f2, LPU,
                                         IERR))
        return;
    int e = 0;
    PTSTRU(MSTRU, key::IDAMPSW, 1, LPU, e);
    PTSTRU(MSTRU, key::IDMPHS1, index[0], LPU, e);
    PTSTRU(MSTRU, key::IDMPHS2, index[1], LPU, e);
    PTTSTR(MSTRU, key::DMPRA1, xi1, LPU, e);
    PTTSTR(MSTRU, key::DMPRA2, xi2, LPU, e);
    PTTSTR(MSTRU, key::DMPFQ1, f1, LPU, e);
    PTTSTR(MSTRU, key::DMPFQ2, f2, LPU, e);
    if (e != 0) {
        error_line(LPU);
        IERR = -1;
        return;
    }
    RAYCOF(C0ALF1, C0ALF2, xi1, xi2, f1, f2);
}

// -- the model phase's adapter --

namespace {

void a_PRODYN(ModelPhase& M) {
    SizCtl& s = SIZCTL;
    const Ref1<std::int32_t> mexhst = ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST");
    const Ref1<double> timhst = ar_opt<double>(M.IW, M.RW, "TIMHST");
    PRODYN(M.store(), s.ALFA, s.BETA, s.GAMMA, s.C0ALF1, s.C0ALF2, s.IDYNPR, s.DYNPR4, s.IDYNSW, s.ITMAX,
           M.mstru().data(), mexhst.data(), MAXDIM.NTHIST, timhst.data(), MAXDIM.MXTHST, M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> dynamic_parameter_routines() {
    return {{"PRODYN", a_PRODYN}};
}

} // namespace zerin
