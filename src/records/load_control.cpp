#include "records/load_control.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "common/value_ranges.hpp"
#include "input/input_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

constexpr int kMaxIntervals = 100; // analysis intervals of the time-based form

void fail_read(int LPU, std::string_view KEYWORD, std::initializer_list<std::string> DETAILS, int& IERR) {
    error_in(LPU, "PROCZE");
    read_error(LPU, KEYWORD, DETAILS);
    IERR = -1;
}

// One classic control record: its load groups into MLOADI/MLOADR from entry 1 on.
struct ClassicKind {
    std::string_view keyword;
    int group;      // values per load group
    int steps_at;   // place of the step count in a group
    int minstep_at; // place of the minimum step
    int fourth_at;  // place of MLOADR item 4 (0: 0.0)
    int fifth_at;   // place of MLOADR item 5 (0: left as it is)
};
constexpr ClassicKind kClassic[] = {
    {"CZERIN", 5, 4, 5, 0, 0}, {"CPRAVAL", 6, 5, 6, 4, 0}, {"CDYNAMIC", 6, 4, 5, 0, 6}};

// Reads the first record of one classic kind; false after a fault (IERR set).
bool read_classic(const RecordStore& S, const ClassicKind& k, int NLOADS, Ref1<std::int32_t> MLOADI,
                  Ref1<double> MLOADR, int limit, bool& given, int LPU, int& IERR) {
    const int start = IERR;
    RecordCursor c = RecordCursor::first(S, k.keyword, LPU, IERR);
    if (c.pos() == 0) return true;
    given = true;
    const int groups = std::max(0, (c.n() - 4) / k.group);
    if (groups > NLOADS) {
        old_form_error(LPU, {" * ERROR   IN ROUTINE PROCZE - NO. OF LOAD CASES ", "EXCEEDS LIMIT"});
        IERR = -1;
        return false;
    }
    for (int g = 1; g <= groups; ++g) {
        const int b = 4 + k.group * (g - 1);
        const int comb = c.integer(b + 1), steps = c.integer(b + k.steps_at);
        if (IERR != start) return false; // no 32-bit number: the cursor has written the error
        if (comb < 0 || comb > limit) {
            old_form_error(LPU, {" * ERROR   IN ROUTINE PROCZE - ", "INCORRECT LOAD COMBINATION NO."});
            // which combination, and why it does not exist: a load case is made by its load records
            unit_write(LPU, "   " + std::string(k.keyword) + " group" + ed::I(g, 4) +
                                ": load combination no." + ed::I(comb, 8) +
                                "; the model's combinations run from 0 to" + ed::I(limit, 6));
            if (comb > limit)
                unit_write(LPU, "   Load case" + ed::I(comb, 6) +
                                    " is empty: no load record (NODELOAD, BEAMLOAD, NODEDISP, ...) gives it "
                                    "a load; check their keywords and load case numbers");
            IERR = -1;
            return false;
        }
        if (steps < 0) {
            old_form_error(LPU, {" * ERROR   IN ROUTINE PROCZE - INCORRECT NO. OF ", "LOAD STEPS"});
            IERR = -1;
            return false;
        }
        std::int32_t* ei = MLOADI.at((2LL * (g - 1)) + 1);
        double* er = MLOADR.at((5LL * (g - 1)) + 1);
        ei[0] = comb;
        ei[1] = steps;
        er[0] = c.real(b + 2);
        er[1] = c.real(b + 3);
        er[2] = c.real(b + k.minstep_at);
        er[3] = k.fourth_at > 0 ? c.real(b + k.fourth_at) : 0.0;
        if (k.fifth_at > 0) {
            // the time step of a dynamic group: the time integration divides by it
            er[4] = c.real(b + k.fifth_at);
            if (!(er[4] > 0.0) || !std::isfinite(er[4])) {
                fail_read(LPU, k.keyword, {"   Time step not positive        : " + ed::E(er[4], 14, 5, 0, 1)},
                          IERR);
                return false;
            }
        }
    }
    return true;
}

// Every LOADHIST record into LOAHST; false after a fault.
bool read_load_histories(const RecordStore& S, int NLCOMB, Ref1<std::int32_t> LOAHST, int& NLOHST,
                         Ref1<const std::int32_t> MEXHST, int NTHIST, int LPU, int& IERR) {
    const int start = IERR;
    RecordCursor c(S, "LOADHIST", LPU, IERR);
    while (c.next()) {
        const int n = c.n();
        if (n < 2) {
            fail_read(LPU, "LOADHIST", {value_line("   Too few parameters given     : ", n)}, IERR);
            return false;
        }
        const int comb = c.integer(1), h = c.integer(2);
        if (IERR != start) return false;
        if (comb < 1 || comb > NLCOMB) {
            fail_read(LPU, "LOADHIST", {value_line("   Illegal LoadCase Number      : ", comb)}, IERR);
            return false;
        }
        if (h < 1) {
            fail_read(LPU, "LOADHIST", {value_line("   Illegal Time Histroy ID      : ", h)}, IERR);
            return false;
        }
        const int d = find_external(h, MEXHST, NTHIST);
        if (d < 1) {
            fail_read(LPU, "LOADHIST", {value_line("   Nonexisiting  Time History ID      : ", h)}, IERR);
            return false;
        }
        for (int j = 1; j <= NLOHST; ++j)
            if (LOAHST((2 * (j - 1)) + 1) == comb && LOAHST(2 * (j - 1) + 2) == d) {
                fail_read(LPU, "LOADHIST",
                          {"   Doubly defined LOADHIST", value_line("   Loadcase No", comb),
                           value_line("   History  No", h)},
                          IERR);
                return false;
            }
        LOAHST(2 * NLOHST + 1) = comb;
        LOAHST(2 * NLOHST + 2) = d;
        ++NLOHST;
    }
    return true;
}

// The time steps a run of the STATIC and DYNAMIC rows computes (each row's span from the end time before
// it, over its time step, at least 1) must stay within the run's step limit: a hundred computed steps
// per storable step (100 x MXSTEP, the result database's capacity). The limit counts stored steps while
// the run goes, which an end time far beyond its time step (1e6 s against 0.01 s with results every
// 10 s) leaves to pass only after days of steps; the run is refused at input instead. A STATIC row
// steps through its span by its time step as a DYNAMIC row does (its sub-step count only caps the
// steps of one load break), so it is counted alike. A time step that is not positive would divide the
// span by zero when the run reaches the row: it is refused here, whatever the row's place. A restart
// does not yet know its stored limit here and is checked against the largest one CMAXSTEP gives.
// False after the error lines naming the record, the step count, the limit, the end time and time step.
bool steps_countable(Ref1<const double> CTRLOA, int ROWS, int LPU, int& IERR) {
    const double limit = 100.0 * (SIZCTL.IRESTA != 0 ? 10000 : MAXDIM.MXSTEP);
    double steps = 0.0, before = 0.0;
    for (int i = 0; i < ROWS; ++i) {
        const double* row = CTRLOA.at(10LL * i + 1);
        const bool dynamic = row[9] != 0.0;
        const std::string_view kw = dynamic ? "DYNAMIC" : "STATIC";
        const double T = row[0], D = row[1];
        if (!std::isfinite(T) || !std::isfinite(D)) {
            fail_read(LPU, kw,
                      {"   End time                      : " + ed::E(T, 14, 5, 3, 1),
                       "   Time step                     : " + ed::E(D, 14, 5, 0, 1),
                       "   Value is not a finite number"},
                      IERR);
            return false;
        }
        if (!(D > 0.0)) {
            fail_read(LPU, kw,
                      {"   Time step not positive        : " + ed::E(D, 14, 5, 0, 1),
                       "   End time                      : " + ed::E(T, 14, 5, 3, 1)},
                      IERR);
            return false;
        }
        const double span = T - before;
        before = T;
        steps += std::max(1.0, span / D);
        if (!(steps <= limit)) {
            fail_read(LPU, kw,
                      {"   Time steps of the run         : " + ed::E(steps, 14, 5, 3, 1),
                       "   Step limit (100 x max-step)   : " + ed::I(static_cast<int>(limit), 14),
                       "   End time                      : " + ed::E(T, 14, 5, 3, 1),
                       "   Time step                     : " + ed::E(D, 14, 5, 0, 1),
                       "   Expand max-step by the option *CMAXSTEP* "},
                      IERR);
            return false;
        }
        // end time and time step within the physical ranges (a time step of 1e150 overflows the
        // printed times and the dynamic coefficients)
        std::string f = value_range_fault(1, T, ValueKind::Time);
        if (f.empty()) f = value_range_fault(2, D, ValueKind::TimeStep);
        if (!f.empty()) {
            fail_read(LPU, kw, {f}, IERR);
            return false;
        }
    }
    return true;
}

// STATIC and DYNAMIC records into the rows of CTRLOA in input order; false after a fault.
bool read_intervals(const RecordStore& S, int& NLOADS, Ref1<double> CTRLOA, int MXLDS, int LPU, int& IERR) {
    const int rows = RecordCursor::count(S, "DYNAMIC") + RecordCursor::count(S, "STATIC");
    // counted before any row is written: CTRLOA holds MXLDS rows, which these records never raise
    const int room = std::min(kMaxIntervals, MXLDS);
    if (rows > room) {
        error_in(LPU, "PROCZE");
        unit_write(LPU, value_line("   Too many STATIC and DYNAMIC records   : ", rows));
        unit_write(LPU, value_line("   Limit is                              : ", room));
        IERR = -1;
        return false;
    }
    int r = 0;
    for (std::string_view kw : {"DYNAMIC", "STATIC"}) {
        RecordCursor c(S, kw, LPU, IERR);
        while (c.next()) {
            const int n = c.n();
            if (n < 2) {
                fail_read(LPU, kw, {value_line("   Too few parameters given     : ", n)}, IERR);
                return false;
            }
            double* row = CTRLOA.at(10LL * r + 1);
            std::fill(row, row + 10, 0.0);
            for (int k = 1; k <= std::min(n, 8); ++k) row[k - 1] = c.real(k);
            row[8] = kw == "DYNAMIC" ? 1.0 : 0.0;
            row[9] = c.pos();
            ++r;
        }
    }
    NLOADS = rows;
    // -- rows in input order (by record position), then end times not decreasing --
    std::vector<double> key(rows), copy(CTRLOA.at(1), CTRLOA.at(10LL * rows + 1));
    std::vector<int> idx(rows);
    for (int i = 0; i < rows; ++i) key[i] = copy[10LL * i + 9];
    if (rows > 0) ORDIDX(key.data(), idx.data(), rows, rows, -1);
    for (int i = 0; i < rows; ++i)
        std::copy_n(copy.begin() + 10LL * (idx[i] - 1), 10, CTRLOA.at(10LL * i + 1));
    for (int i = 0; i < rows; ++i) key[i] = CTRLOA(10LL * i + 1);
    if (rows > 0) ORDIDX(key.data(), idx.data(), rows, rows, -1);
    for (int i = 0; i < rows; ++i)
        if (idx[i] != i + 1) {
            error_in(LPU, "PROCZE");
            unit_write(LPU, "   Specified Analysis Time is not given ");
            unit_write(LPU, "   with increasing End_Time !!!");
            IERR = -1;
            return false;
        }
    for (int i = 0; i < rows; ++i) {
        CTRLOA(10LL * i + 10) = CTRLOA(10LL * i + 9);
        CTRLOA(10LL * i + 9) = 0.0;
    }
    return steps_countable(CTRLOA, rows, LPU, IERR);
}

} // namespace

void PROCZE(const RecordStore& S, int& NLOADS, Ref1<std::int32_t> MLOADI, Ref1<double> MLOADR, int NLCOMB,
            int MXLDCS, Ref1<double> CTRLOA, int MXLDS, Ref1<std::int32_t> LOAHST, int& NLOHST,
            Ref1<const std::int32_t> MEXHST, int NTHIST, int NEWLTY, int LPU, int& IERR) {
    NLOHST = 0;
    // a run of time records next to a record of load levels would run the time records and pass the
    // other over without a word: the run kind is not clear
    if (NEWLTY == 1 && RecordCursor::count(S, "DYNAMIC") + RecordCursor::count(S, "STATIC") > 0) {
        for (const ClassicKind& k : kClassic) {
            if (RecordCursor::count(S, k.keyword) == 0) continue;
            const std::string_view timed = RecordCursor::count(S, "DYNAMIC") > 0 ? "DYNAMIC" : "STATIC";
            fail_read(LPU, k.keyword,
                      {"   " + std::string(k.keyword) + " (a run of load levels) is given together with " +
                           std::string(timed) + " (a run of time records):",
                       "   use either the time records or the load-level record."},
                      IERR);
            return;
        }
    }
    // -- classic control record --
    if (NEWLTY != 1) {
        bool any = false;
        for (const ClassicKind& k : kClassic) any = any || RecordCursor::count(S, k.keyword) > 0;
        if (!any) {
            error_in(LPU, "PROCZE");
            old_form_error(LPU, {" * ERROR   IN ROUTINE PROCZE - CONTROL RECORDS",
                                 " \"CZERIN\" OR \"CPRAVAL\" OR \"CDYNAMIC\" MISSING  *"});
            IERR = -1;
            return;
        }
        const int limit = NLCOMB != 0 ? NLCOMB : MXLDCS;
        int kinds = 0;
        for (const ClassicKind& k : kClassic) {
            bool given = false;
            if (!read_classic(S, k, NLOADS, MLOADI, MLOADR, limit, given, LPU, IERR)) return;
            kinds += given ? 1 : 0;
        }
        if (kinds > 1) {
            error_in(LPU, "PROCZE");
            unit_write(LPU, "   Use either *CZERIN*, *CPRAVAL* or *CDYNAMIC* ! ");
            IERR = -1;
            return;
        }
    }
    // -- load histories --
    if (!read_load_histories(S, NLCOMB, LOAHST, NLOHST, MEXHST, NTHIST, LPU, IERR)) return;
    if (NLOHST == 0 && NEWLTY == 1) {
        fail_read(LPU, "LOADHIST", {"   No LOADHIST defined."}, IERR);
        return;
    }
    // -- analysis intervals of the time-based form --
    if (NEWLTY == 0) return;
    read_intervals(S, NLOADS, CTRLOA, MXLDS, LPU, IERR);
}

void Chk_LoaHst(Ref1<const std::int32_t> LOAHST, int NLOHST, Ref1<const double> TIMHST, int MXTHST,
                Ref1<const std::int32_t> MEXHST, int LPU, int& IERR) {
    for (int j = 1; j <= NLOHST; ++j) {
        const int d = LOAHST(2 * (j - 1) + 2);
        const double* h = TIMHST.at((static_cast<std::int64_t>(MXTHST) * (d - 1)) + 1);
        std::int32_t type = 0;
        if (!nint_checked(h[0], type)) type = 0;
        auto fail = [&](std::string_view what, const std::string& point) {
            error_in(LPU, "Chk_LoaHst");
            unit_write(LPU, "   Check of Time Histories used with LOADHIST");
            unit_write(LPU, what);
            unit_write(LPU, point);
            unit_write(LPU, value_line("   Occured for history ID                : ", MEXHST(d)));
            IERR = -1;
        };
        if (type == 1 && (h[2] > 1e-20 || std::fabs(h[3]) > 1e-20)) {
            fail("   First point must be zero,zero. ",
                 "   Specified First Point   (time,fac)    : " + ed::E(h[2], 12, 4, 0, 1) +
                     ed::E(h[3], 12, 4, 0, 1));
            return;
        }
        if (type == 6 && std::fabs(h[3]) > 1e-20) {
            fail("   First point must be zero. ",
                 "   Specified First Point                 : " + ed::E(h[3], 12, 4, 0, 1));
            return;
        }
    }
}

// -- environmental load cases in a run of load levels --

namespace {

// The record kinds whose loads only a time step evaluates (or a maximum-load search installs), with
// the search record that can apply them in a run of load levels.
struct EnvironmentKind {
    std::string_view keyword;
    std::string_view search;
    int LoadSearches::*installed;
};
constexpr EnvironmentKind kEnvironment[] = {{"WAVEDATA", "MAXWAVE", &LoadSearches::wave},
                                            {"CURRENT", "MAXWAVE", &LoadSearches::wave},
                                            {"BUOYANCY", "MAXWAVE", &LoadSearches::wave},
                                            {"WINDFIEL", "MAXWIND", &LoadSearches::wind},
                                            {"ICELOAD", "MAXICE", &LoadSearches::ice}};

// The load cases the entries of the classic record apply: a combination's cases, or the case itself
// when the number is above the combinations. Entries that the step loop passes over (no step limit,
// no load level and no displacement limit) apply nothing.
std::vector<int> applied_cases(Ref1<const std::int32_t> MLOADI, Ref1<const double> MLOADR, int NLOADS,
                               Ref1<const std::int32_t> MCOMB, int NLCOMB) {
    std::vector<int> cases;
    auto add = [&](int lc) {
        if (lc >= 1 && std::find(cases.begin(), cases.end(), lc) == cases.end()) cases.push_back(lc);
    };
    for (int i = 1; i <= NLOADS; ++i) {
        const int comb = MLOADI(2 * i - 1), limit = MLOADI(2 * i);
        const double level = MLOADR(5 * (i - 1) + 2), displ = MLOADR(5 * (i - 1) + 4);
        if (limit == 0 && std::fabs(level) < 1e-20 && std::fabs(displ) < 1e-20) continue;
        if (NLCOMB < 1 || comb > NLCOMB) {
            add(comb);
        } else if (comb >= 1) {
            for (int k = 1; k <= 3; ++k) add(MCOMB(4 * (comb - 1) + k));
        }
    }
    return cases;
}

} // namespace

void Chk_EnvRunKind(const RecordStore& S, int NEWLTY, Ref1<const std::int32_t> MLOADI,
                    Ref1<const double> MLOADR, int NLOADS, Ref1<const std::int32_t> MCOMB, int NLCOMB,
                    const LoadSearches& SEARCH, int LPU, int& IERR) {
    if (NEWLTY == 1) return;
    std::string_view run;
    for (const ClassicKind& k : kClassic)
        if (run.empty() && RecordCursor::count(S, k.keyword) > 0) run = k.keyword;
    if (run.empty()) return;
    const std::string what = run == "CDYNAMIC" ? "a dynamic run of load levels" : "a run of load levels";
    const std::vector<int> cases = applied_cases(MLOADI, MLOADR, NLOADS, MCOMB, NLCOMB);
    std::vector<std::string> lines;
    for (const EnvironmentKind& k : kEnvironment) {
        const int installed = SEARCH.*k.installed;
        std::vector<int> named; // each case once per record kind
        int e = 0;
        RecordCursor c(S, k.keyword, LPU, e);
        while (c.next()) {
            const int lc = c.integer(1);
            if (std::find(cases.begin(), cases.end(), lc) == cases.end()) continue;
            if (installed == -1 || installed == lc) continue; // the search applies its largest instant
            // the wave search adds the buoyancy of its instant to the buoyancy's own case
            if (k.keyword == "BUOYANCY" && installed != 0) continue;
            if (std::find(named.begin(), named.end(), lc) != named.end()) continue;
            named.push_back(lc);
            std::string key(k.keyword);
            key.resize(8, ' ');
            lines.insert(
                lines.end(),
                {"", "   Error during read of *" + key + "*  input: ",
                 "   Load case" + ed::I(lc, 6) + " of " + std::string(k.keyword) + " is applied by " +
                     std::string(run) + ", " + what + ",",
                 "   which evaluates no wave, current, wind or ice loads: the case would act with",
                 "   zero load. Run it with time records (STATIC or DYNAMIC, TIMEHIST and LOADHIST),",
                 "   or give " + std::string(k.search) + " to apply the loads of its largest instant."});
        }
    }
    if (lines.empty()) return;
    lines.insert(lines.begin(), {"", "  *** ERROR IN Chk_EnvRunKind ***"});
    listing_and_screen(LPU, lines);
    IERR = -1;
}

// -- the model phase's adapters --

namespace {

void a_PROCZE(ModelPhase& M) {
    const Ref1<std::int32_t> mexhst = ar_opt<std::int32_t>(M.IW, M.RW, "MEXHST");
    int nlohst = 0;
    PROCZE(M.store(), SIZCTL.NLOADS, M.ints("MLOADI"), M.reals("MLOADR"), SIZCTL.NLCOMB, SIZCTL.MXLDCS,
           M.reals("CTRLOA"), MAXDIM.MXLDS, M.ints("LOAHST"), nlohst, mexhst, MAXDIM.NTHIST, MAXDIM.NEWLTY,
           M.LPU, M.IERR);
    if (M.IERR == 0 && MAXDIM.NEWLTY == 1) M.puti(key::NLOADS, SIZCTL.NLOADS);
}

void a_Chk_LoaHst(ModelPhase& M) {
    Chk_LoaHst(M.ints("LOAHST"), MAXDIM.NLOHST, M.reals("TIMHST"), MAXDIM.MXTHST, M.ints("MEXHST"), M.LPU,
               M.IERR);
}

} // namespace

std::vector<InpproService> load_control_routines() {
    return {{"PROCZE", a_PROCZE}, {"Chk_LoaHst", a_Chk_LoaHst}};
}

} // namespace zerin
