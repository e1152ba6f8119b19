#include "print/run_ending.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/analysis_value_keys.hpp"
#include "common/control_blocks.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "print/print_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// The words of a cause, after "asked: ".
std::string cause_text(int WHY) {
    switch (WHY) {
    case kEndStepLimit:
        return "the step limit";
    case kEndCollapse:
        return "collapse";
    case kEndLimit:
        return "the limit point";
    case kEndCapacity:
        return "the foundation's capacity";
    case kEndUnstable:
        return "the limit of unstable steps in a row";
    case kEndFracture:
        return "fracture failure";
    case kEndBifurcation:
        return "the bifurcation analysis";
    case kEndError:
        return "an error";
    default:
        return "the steps ran out";
    }
}

// One entry of the load history: its combination (or load case), steps, increment, the largest load
// level and the control displacement it asks.
struct Entry {
    int comb = 0, steps = 0;
    double inc = 0.0, level = 0.0, disp = 0.0;
    // an entry that asks for nothing: no steps, no level, no displacement
    bool empty() const { return steps == 0 && std::fabs(level) < 1.0e-20 && std::fabs(disp) < 1.0e-20; }
};

std::vector<Entry> entries(std::int32_t* IW, double* RW) {
    std::vector<Entry> v;
    const Ref1<const std::int32_t> mloadi = ar_opt<const std::int32_t>(IW, RW, "MLOADI");
    const Ref1<const double> mloadr = ar_opt<const double>(IW, RW, "MLOADR");
    if (!mloadi || !mloadr) return v;
    const int n = static_cast<int>(std::min<std::int64_t>(
        {std::int64_t{SIZCTL.NLOADS}, ar_len(IW, "MLOADI") / 2, ar_len(IW, "MLOADR") / 5}));
    for (int i = 1; i <= n; ++i)
        v.push_back({mloadi(2 * i - 1), mloadi(2 * i), mloadr(5 * (i - 1) + 1), mloadr(5 * (i - 1) + 2),
                     mloadr(5 * (i - 1) + 4)});
    return v;
}

// The release of a fractured member's forces, an entry the program inserts: its combination's (or,
// without combinations, its own) load case is the one after the input's load cases.
bool release_entry(std::int32_t* IW, double* RW, int COMB) {
    const int release = SIZCTL.NLDCS + 1;
    if (SIZCTL.NLCOMB <= 0) return COMB == release;
    const Ref1<const std::int32_t> mcomb = ar_opt<const std::int32_t>(IW, RW, "MCOMB");
    return mcomb && COMB >= 1 && 4LL * COMB <= ar_len(IW, "MCOMB") && mcomb(4 * (COMB - 1) + 1) == release;
}

// A time run: its steps follow the time of its records.
bool time_run() {
    return MAXDIM.NEWLTY == 1;
}

// The end time the time records ask: the last record's (a restart reads records of its own), or the
// run's named value without a table.
double end_time(std::int32_t* IW, double* RW) {
    const Ref1<const double> ctrloa = ar_opt<const double>(IW, RW, "CTRLOA");
    double t = GTTSTR(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::EndTime, 0);
    const std::int64_t rows = ar_len(IW, "CTRLOA") / 10;
    if (ctrloa && rows >= 1 && ctrloa(1) >= 1e-20) {
        t = 0.0;
        for (std::int64_t i = 0; i < rows && ctrloa(10 * i + 1) >= 1e-20; ++i) t = ctrloa(10 * i + 1);
    }
    return t;
}

} // namespace

bool run_asks_for_steps(std::int32_t* IW, double* RW) {
    if (MAXDIM.MXSTEP < 1) return false;
    if (time_run()) return end_time(IW, RW) > 0.0;
    for (const Entry& e : entries(IW, RW))
        if (!e.empty() && e.inc != 0.0) return true;
    return false;
}

bool combination_ended_on_falling_branch(std::int32_t* IW, double* RW, int COMB, double LEVEL) {
    // (a combination whose history takes the level down as well, a cyclic one, falls as asked)
    Entry last;
    for (const Entry& e : entries(IW, RW)) {
        if (e.comb != COMB || e.empty()) continue;
        if (e.inc < 0.0) return false;
        last = e;
    }
    if (last.comb == 0) return false; // no entry of the combination
    // an entry that ends at its control displacement has done what it asks
    if (std::fabs(last.disp) > 1.0e-20 &&
        displacement_limit_reached(GTTSTR(ar_ref<std::int32_t>(IW, RW, "MSTRU"), key::RDITOT, 0), last.disp))
        return false;
    // an entry that asks no level asks for its steps: whatever level they end at, it asked no other
    if (std::fabs(last.level) < 1.0e-20) return true;
    return LEVEL < last.level - 1.0e-3 * std::fabs(last.inc);
}

std::vector<std::string> run_ending(std::int32_t* IW, double* RW) {
    const Ref1<std::int32_t> mstru = ar_ref<std::int32_t>(IW, RW, "MSTRU");
    const int why = GTSTRU(mstru, key::EndWhy, 0);
    if (why < kEndHistory) return {}; // no step loop, or one that ends without a completion
    const double endtime = end_time(IW, RW);
    // the last accepted step's combination, load level and time
    const int comb = GTSTRU(mstru, key::EndComb, 0);
    const double level = GTTSTR(mstru, key::EndLev, 0), time = GTTSTR(mstru, key::EndTim, 0);
    // -- a run without a step: the input asked for none, or the cause --
    if (GTSTRU(mstru, key::EndNoStp, 0) == 1) {
        std::string reason;
        if (MAXDIM.MXSTEP < 1)
            reason = "the step limit is 0";
        else if (time_run() && !(endtime > 0.0))
            reason = "the end time asked is" + ed::F(endtime, 10, 3);
        else if (!run_asks_for_steps(IW, RW))
            reason = "the load history asks for no step";
        else if (why == kEndHistory)
            reason = "the load history ended before its first step";
        else
            reason = cause_text(why) + " ended the run";
        return {"    No step was run: " + reason};
    }
    // -- a time run: the time reached against the end time --
    if (time_run()) {
        const double tol = 1.0e-3 * std::max(std::fabs(SIZCTL.TDELTA), 1.0e-6 * std::fabs(endtime));
        std::string line =
            "    Time reached      " + ed::F(time, 14, 3) + " of" + ed::F(endtime, 14, 3) + " asked";
        if (time < endtime - tol)
            line += ": " + (why == kEndHistory ? std::string("the time steps ended before the end time")
                                               : cause_text(why));
        else if (time > endtime + tol)
            line += ": the steps went past the end time";
        std::vector<std::string> lines = {line};
        // the results hold the stored steps: say where they end when the last step is not among them.
        // The step count is advanced before a step is run, so a step that was refused has a row
        // nobody wrote (combination and step 0): the results end at the last row written before it
        const Ref1<const std::int32_t> mglres = ar_opt<const std::int32_t>(IW, RW, "MGLRES");
        const Ref1<const double> tglres = ar_opt<const double>(IW, RW, "TGLRES");
        const std::int64_t width = MAXDIM.MXGLPR;
        int stored = RUNSTA.LSTSTO;
        if (mglres && width >= 3) {
            stored = static_cast<int>(std::min<std::int64_t>(stored, ar_len(IW, "MGLRES") / width));
            while (stored >= 1 && mglres(width * (stored - 1) + 2) == 0 && mglres(width * (stored - 1) + 3) == 0)
                --stored;
        }
        const std::int64_t word = width * (stored - 1) + 13;
        if (stored >= 1 && tglres && width >= 13 && word <= ar_len(IW, "TGLRES") &&
            std::fabs(tglres(word) - time) > tol)
            lines.push_back("    Its last step is not stored: the results end at time" +
                            ed::F(tglres(word), 14, 3));
        return lines;
    }
    // -- a load-level run: the level of the combination it ended in against the level its last entry
    // asks, and of every other combination that fell short of its own --
    const std::vector<Entry> table = entries(IW, RW);
    std::vector<int> combs;
    for (const Entry& e : table)
        if (!e.empty() && !release_entry(IW, RW, e.comb) &&
            std::find(combs.begin(), combs.end(), e.comb) == combs.end())
            combs.push_back(e.comb);
    const Ref1<const std::int32_t> mcomb = ar_opt<const std::int32_t>(IW, RW, "MCOMB");
    const Ref1<const double> tlcomb = ar_opt<const double>(IW, RW, "TLCOMB");
    std::vector<std::pair<int, std::string>> said; // combination, its words after "level reached"
    std::string disp;                              // the control displacement line, when reached
    for (const int c : combs) {
        Entry last;
        for (const Entry& e : table)
            if (e.comb == c && !e.empty()) last = e;
        const bool current = c == comb;
        const bool kept = mcomb && tlcomb && c >= 1 && 4LL * c <= ar_len(IW, "MCOMB") &&
                          5LL * c <= ar_len(IW, "TLCOMB") && mcomb(4 * c) > 0;
        const double reached = current ? level : kept ? tlcomb(5 * (c - 1) + 1) : 0.0;
        std::string words = ed::F(reached, 14, 3);
        // an entry that asks no level asks for its steps: only another cause ends it short
        if (std::fabs(last.level) < 1.0e-20) {
            if (current)
                said.emplace_back(c, words + " (no level asked)" +
                                         (why == kEndHistory ? std::string() : ": " + cause_text(why)));
            continue;
        }
        words += " of" + ed::F(last.level, 14, 3) + " asked";
        const double tol = 1.0e-3 * std::fabs(last.inc);
        const bool short_of = last.inc >= 0.0 ? reached < last.level - tol : reached > last.level + tol;
        const bool limited = std::fabs(last.disp) > 1.0e-20;
        if (short_of && current && limited) {
            // the control displacement the entry asks, when the run reached it
            const double d = GTTSTR(mstru, key::RDITOT, 0);
            if (displacement_limit_reached(d, last.disp)) {
                said.emplace_back(c, words);
                disp = "    Control displacement reached" + ed::F(d, 14, 4) + " of" +
                       ed::F(last.disp, 14, 4) + " asked";
                continue;
            }
        }
        // a combination that reached its level, or that an entry ended at its control displacement
        // (which only the one the run ended in still knows), has nothing more to say
        if (!current && (!short_of || (kept && limited))) continue;
        if (short_of)
            words += ": " + (current ? cause_text(why)
                             : kept  ? cause_text(kEndHistory)
                                     : std::string("not started"));
        said.emplace_back(c, words);
    }
    std::vector<std::string> lines;
    for (const auto& [c, words] : said)
        lines.push_back((said.size() == 1 ? std::string("    Load level reached")
                                          : "    Load combination" + ed::I(c, 5) + ": level reached") +
                        words);
    if (!disp.empty()) lines.push_back(disp);
    return lines;
}

} // namespace zerin
