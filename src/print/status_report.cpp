#include "analysis/analysis_value_keys.hpp"
#include "eigen/eigen_value_keys.hpp"
#include "input/input_value_keys.hpp"
#include "print/print_value_keys.hpp"
#include "print/status_report.hpp"
#include "print/run_ending.hpp"
#include "print/status_data.hpp"

#include <cmath>
#include <string>

#include "analysis/surface_checks.hpp"
#include "common/control_blocks.hpp"
#include "common/files.hpp"
#include "common/nearest_integer.hpp"
#include "common/text_utils.hpp"
#include "input/skipped_records.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "records/records_value_keys.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

enum Group { kTitles = 0, kFiles = 1, kVersion = 2, kRelease = 3 };

// Text K (1-based) of a group of ICTEXT, without trailing blanks; false when it cannot be read.
bool stored_text(const std::int32_t* ICTEXT, int LENTRY, Group g, int k, int LUNIT, std::string& text) {
    if (LENTRY < 1 || ICTEXT[0] != LENTRY) return false;
    const int row = ICTEXT[3 + g] + k; // the directory gives the row before the group's first row
    if (row < 2 || row > ICTEXT[1]) return false;
    text.assign(static_cast<std::size_t>(LENTRY), ' ');
    int e = 0;
    INT2CH(text, ICTEXT + static_cast<std::int64_t>(row - 1) * LENTRY, LENTRY, LUNIT, e);
    if (e != 0) return false;
    text.resize(static_cast<std::size_t>(LENNBL(text)));
    return true;
}

// Continues LINE at column COL (Tn): blanks up to it, or back to it over what stands there.
void tab(std::string& line, int col) {
    line.resize(static_cast<std::size_t>(col - 1), ' ');
}

struct Report {
    const StatusReportData& D;
    int mode;
    int LUNIT;

    int m(int step, int word) const { return D.MGLRES[std::int64_t{D.MXGLPR} * (step - 1) + word - 1]; }
    double t(int step, int word) const { return D.TGLRES[std::int64_t{D.MXGLPR} * (step - 1) + word - 1]; }
    double status(int page, int row, int word) const {
        return D.STATUS[(static_cast<std::int64_t>(page - 1) * D.MXSTA2 + (row - 1)) * D.MXSTA1 + word - 1];
    }
    // The step data of step S: combination, step and load level (mode 1) or time (mode 2).
    std::string step_data(std::string line, int s) const {
        if (mode == 2) {
            tab(line, 65);
            return line + ed::F(t(s, 13), 12, 3);
        }
        tab(line, 59);
        line += ed::I(m(s, 2), 5);
        tab(line, 65);
        line += ed::I(m(s, 3), 5);
        tab(line, 71);
        return line + ed::F(t(s, 1), 8, 2);
    }
    // The step of the first row of a status page, 0 when the page is empty; with SOIL 0 or 1 the
    // first row whose position is (1) or is not (0) a soil spring's.
    int first_step(int page, int soil = -1) const {
        if (D.STATUS == nullptr || D.MXSTA2 < 1 || D.MXSTA3 < page || D.MXSTA1 < 4) return 0;
        for (int k = 1; k <= D.MXSTA2 && status(page, k, 1) != 0.0; ++k)
            if (soil < 0 || (nint_code(status(page, k, 4)) == kSoilPosition) == (soil == 1))
                return nint_code(status(page, k, 2));
        return 0;
    }
    void write(const std::string& line) const { unit_write(LUNIT, line); }
};

// The number of global-results rows in use: up to the first whose combination and step are both 0.
int rows_in_use(const StatusReportData& D, int MXSTEP) {
    if (D.MGLRES == nullptr || D.TGLRES == nullptr) return 0;
    for (int k = 1; k <= MXSTEP; ++k) {
        const std::int32_t* r = D.MGLRES + std::int64_t{D.MXGLPR} * (k - 1);
        if (r[1] == 0 && r[2] == 0) return k - 1;
    }
    return MXSTEP;
}

// The two header lines of a page: its own columns H1 over H2, then the step columns of the mode (the
// texts COMB over LEVEL of mode 1, the time of mode 2).
void step_columns(const Report& R, std::string h1, std::string h2, const char* comb, const char* level) {
    if (R.mode == 2) {
        tab(h1, 65);
        R.write(h1 + "      Time");
        R.write(h2 + "          ");
        return;
    }
    tab(h1, 59);
    tab(h2, 59);
    R.write(h1 + comb);
    R.write(h2 + level);
}

// One element page (yield, plastic hinges, utilisation): title and header with the first row, then
// a line per row until the first free row. A row whose position is not an end or midspan (a joint
// or spudcan hinge, which the page has no name for) is left out and the page goes on.
void element_page(const Report& R, int page, const std::string& title, bool utilisation) {
    static const char* const kPosition[4] = {"node 1", "node 2", " mid  ", " soil "};
    const StatusReportData& D = R.D;
    if (D.STATUS == nullptr || D.MXSTA3 < page || D.MXSTA1 < 4) return;
    for (int k = 1; k <= D.MXSTA2; ++k) {
        if (R.status(page, k, 1) == 0.0) return;
        if (k == 1) {
            R.write("");
            R.write(title);
            R.write("");
            R.write("");
            step_columns(R, "    Elem ID  Position   Cross sect.", "                        utilization",
                         "  Comb  Step    Load      ",
                         utilisation ? "   No    No    level" : "   No    No     level");
        }
        const long e = std::lround(R.status(page, k, 1));
        const double sw = R.status(page, k, 2);
        const int s = std::isfinite(sw) && std::fabs(sw) < 2e9 ? static_cast<int>(sw) : 0;
        const long p = std::lround(R.status(page, k, 4));
        if (p < 1 || p > kSoilPosition || e < 1 || e > D.NEL || s < 1) continue;
        std::string line = ed::I(D.MELEX[e - 1], 9);
        tab(line, 15);
        line += std::string(kPosition[p - 1]) + ed::F(R.status(page, k, 3), 11, 2);
        R.write(R.step_data(line, s));
    }
}

const char* const kBucklingNote[] = {"NOTE !",
                                     "The buckling information is derived from the analysis",
                                     "results, and has no impact on the simulation as such.",
                                     "(i.e. is a pure post processing task.)",
                                     "",
                                     "The criterion for buckling is as follows:",
                                     "",
                                     "  1): The beam is exposed to axial compression force, P",
                                     "  2): dP * dU > 0",
                                     "",
                                     "  dP : Beam Axial force incement.",
                                     "       dP < 0 : Axial compression decreases",
                                     "",
                                     "  dU : Beam Elongation",
                                     "       dU < 0 : Element  becomes shorter",
                                     "",
                                     "With other words:",
                                     "  If the element compresson force decreases and",
                                     "  the element becomes shorter, this is an indication",
                                     "  on buckling.",
                                     "",
                                     "In order to relate the actual detected buckling to",
                                     "classical bucling checks, the element axial force, P",
                                     "is presented relative to the buckling load P_ref of a",
                                     "simply supported column (k=1).",
                                     "",
                                     "P_ref = PI*PI x EI/(L*L) where L is the Member length.",
                                     "",
                                     "Check also the element behaviour by creating a plot",
                                     "of the axial force vs end shortening.",
                                     "(Element force, End 1 Dof 1 vs",
                                     "(Element disp , End 2 Dof 1.   )",
                                     ""};

} // namespace

void OPRFIL(const std::int32_t* ICTEXT, int LENTRY, std::string_view SUFFIX, int LUNIT, int& IERR,
            bool FRESH) {
    std::string listing;
    int e = 0;
    // A name of four characters or less has no part before its extension.
    if (!stored_text(ICTEXT, LENTRY, kFiles, 4, LUNIT, listing) || listing.size() <= 4) {
        e = -1;
    } else {
        std::string name(listing.size() - 4 + SUFFIX.size(), ' ');
        name.replace(0, listing.size() - 4, listing.substr(0, listing.size() - 4));
        TXJOIN(name, SUFFIX.substr(0, static_cast<std::size_t>(LENNBL(SUFFIX))));
        if (FRESH) {
            // the report is written whole: one left by an earlier run of the name goes, else a
            // shorter report (a restart's, ending sooner) would keep the tail of the longer one
            UnitOpen spec;
            spec.file = name.substr(0, static_cast<std::size_t>(LENNBL(name)));
            spec.status = UnitStatus::Replace;
            e = unit_open(LUNIT, spec) == 0 ? 0 : -1;
        } else {
            OPNSEQ(name, LUNIT, 0, e);
        }
    }
    if (e != 0) {
        unit_write(LUNIT, "*** ERROR IN OPRFIL ***");
        IERR -= 1;
    }
}

void PSTA00(const StatusReportData& D, int MODE, int LUNIT, int& IERR) {
    const Report R{D, MODE, LUNIT};
    int e = 0;
    const int mxstep = GTSTRU(D.MSTRU, key::MXSTEP, LUNIT, e);
    const int nnp = GTSTRU(D.MSTRU, key::NNP, LUNIT, e);
    const int nel = GTSTRU(D.MSTRU, key::NEL, LUNIT, e);
    const int itmax = GTSTRU(D.MSTRU, key::ITMAX, LUNIT, e);
    const int iepsit = GTSTRU(D.MSTRU, key::IEPSIT, LUNIT, e);
    const int mxutil = GTSTRU(D.MSTRU, key::MXUTIL, LUNIT, e);
    std::string version, release, titles[3], files[3];
    bool texts = stored_text(D.ICTEXT, D.LENTRY, kVersion, 1, LUNIT, version) &&
                 stored_text(D.ICTEXT, D.LENTRY, kRelease, 1, LUNIT, release);
    for (int k = 0; k < 3 && texts; ++k)
        texts = stored_text(D.ICTEXT, D.LENTRY, kTitles, k + 1, LUNIT, titles[k]) &&
                stored_text(D.ICTEXT, D.LENTRY, kFiles, k + 1, LUNIT, files[k]);
    if (e != 0 || !texts) {
        unit_write(LUNIT, "*** ERROR IN PSTA00 ***");
        IERR -= 1;
        return;
    }
    const int n = rows_in_use(D, mxstep);
    // -- identification and model size --
    R.write("");
    R.write("          --- Z E R I N    A N A L Y S I S   S T A T U S ---");
    R.write("");
    R.write(std::string(20, ' ') + "  Version " + version + " / Release " + release);
    R.write(std::string(20, ' ') + "ZERIN - nonlinear analysis of offshore frame structures");
    R.write("");
    for (const std::string& t : titles)
        if (!t.empty()) R.write("        " + t);
    R.write("");
    R.write(std::string(28, ' ') + "Input files: ");
    for (const std::string& f : files)
        if (!f.empty()) R.write(std::string(41, ' ') + f);
    R.write("");
    R.write("");
    std::string line = "    Number of nodal points                : ";
    tab(line, 65);
    R.write(line + ed::I(nnp, 5));
    line = "    Number of elements                    : ";
    tab(line, 65);
    R.write(line + ed::I(nel, 5));
    // -- first occurrences --
    const int yield = R.first_step(3, 0), soil = R.first_step(3, 1), hinge = R.first_step(4, 0),
              buckle = R.first_step(1), exceed = R.first_step(2);
    if (yield + soil + hinge + buckle + exceed + itmax > 0) {
        R.write("");
        std::string h1, h2;
        if (MODE == 2) {
            tab(h1, 65);
            R.write(h1 + "      Time");
        } else {
            tab(h1, 59);
            tab(h2, 59);
            R.write(h1 + "  Comb  Step    Load      ");
            R.write(h2 + "   No    No     level");
        }
    }
    const auto at_step = [&](const char* text, int s) {
        R.write(R.step_data(std::string("    ") + text, s));
    };
    const auto valid = [&](int s) { return s >= 1 && s <= mxstep; };
    if (valid(yield))
        at_step("First yield, (elasto-plastic hinge) at:", yield);
    else
        R.write("    No yielding detected");
    // the piles' soil springs reach the points of their curves: soil yield, not hinges
    if (valid(soil)) at_step("First soil yield (soil curve point) at :", soil);
    if (valid(hinge))
        at_step("First fully developed plastic hinge at:", hinge);
    else
        R.write("    No plastic hinges detected");
    if (valid(buckle))
        at_step("First buckling at                     :", buckle);
    else
        R.write("    No buckling detected");
    const double util = mxutil / 1000.0;
    if (valid(exceed)) {
        line = "    Ecceeding utilization threshold of    :";
        tab(line, 47);
        R.write(R.step_data(line + ed::F(util, 6, 2) + " at :", exceed));
    } else {
        R.write("    Utilization threshold of :" + ed::F(util, 6, 2) + " not ecceded");
    }
    // A count and the step that first has it, in the layout (4X,A,T47,I6," at :",step data).
    const auto count_at = [&](const char* text, int count, int s) {
        std::string l = std::string("    ") + text;
        tab(l, 47);
        R.write(R.step_data(l + ed::I(count, 6) + " at :", s));
    };
    // -- negative pivots --
    int maxneg = 0, negstep = 0;
    for (int k = 1; k <= n; ++k)
        if (R.m(k, 8) > maxneg) {
            maxneg = R.m(k, 8);
            negstep = k;
        }
    if (maxneg < 1)
        R.write("    No negative pivot element detected");
    else
        count_at("Max number of negative pivot element  :", maxneg, negstep);
    // -- new hinges per step --
    int maxnew = 0, newstep = 0;
    for (int k = 1; k <= n; ++k) {
        const int added = R.m(k, 7) - (k > 1 ? R.m(k - 1, 7) : 0);
        if (added > maxnew) {
            maxnew = added;
            newstep = k;
        }
    }
    if (maxnew > 0) count_at("Max number of new hinges in one step  :", maxnew, newstep);
    // -- convergence record --
    if (itmax > 0) {
        int maxit = 0, itstep = 0, over = 0;
        for (int k = 1; k <= n; ++k) {
            const int it = R.m(k, 11);
            if (itstep == 0 || it > maxit) {
                maxit = it;
                if (over == 0) itstep = k;
            }
            if (it > itmax && ++over == 1) itstep = k;
        }
        if (over > 0) {
            line = "    Number of steps without convergence   :";
            tab(line, 47);
            line += ed::I(over, 6);
            if (MODE == 2) {
                line += " , first at:";
                tab(line, 65);
                line += ed::F(R.t(itstep, 13), 12, 3);
            } else {
                line += " first";
                tab(line, 60);
                line += ed::I(R.m(itstep, 2), 4);
                tab(line, 65);
                line += ed::I(R.m(itstep, 3), 5);
                tab(line, 71);
                line += ed::F(R.t(itstep, 1), 8, 2);
            }
            R.write(line);
        } else if (itstep >= 1) {
            count_at("Max number of iterations in one step  :", maxit, itstep);
            R.write("    Convergence before max iterations");
        }
        line = "    Convergence tolerance                 :";
        tab(line, 44);
        R.write(line + ed::E(iepsit / 1e8, 9, 2, 0, 1));
        line = "    Max iterations specified              :";
        tab(line, 47);
        R.write(line + ed::I(itmax, 6));
    }
    // -- the last step --
    if (n >= 1)
        at_step("Analysis terminated at                :", n);
    else
        R.write("    Analysis terminated before its first step");
    // -- how the run ended, when it ended short, and the natural modes it could not give --
    // a run that ended at the collapse of its structure: the step of the mechanism (its hinges are on
    // the plastic-hinge page and the listing)
    const int collapse = GTSTRU(D.MSTRU, key::CollPass, LUNIT);
    if (valid(collapse)) {
        at_step("Collapse: the structure is a mechanism at:", collapse);
        // a mechanism completed in a step that was not accepted: the level of its last hinge
        const double level = GTTSTR(D.MSTRU, key::CollLev, LUNIT);
        if (D.TGLRES != nullptr && MODE != 2 && level > R.t(collapse, 1) + 5e-5 * std::fabs(level)) {
            std::string line = "    Its last hinge formed at load level   :";
            tab(line, 71);
            R.write(line + ed::F(level, 8, 2));
        }
        R.write("    The next step could not be carried: the analysis ended at the collapse");
        // the peak: the highest load level of the accepted steps, which a falling branch leaves
        // above the level the run stopped at
        const int peak = GTSTRU(D.MSTRU, key::PeakPass, LUNIT);
        if (valid(peak)) at_step("Peak: highest load level reached at   :", peak);
    }
    const int limit_pass = GTSTRU(D.MSTRU, key::LimPass, LUNIT);
    if (valid(limit_pass)) {
        // a run without iterations has no step that does not converge: its step asked more than its
        // structure holds, no equilibrium
        at_step(itmax != 0 ? "Limit load: the next step did not converge:"
                           : "Limit load: the next step is no equilibrium:",
                limit_pass);
        R.write("    Highest load level reached            :" +
                ed::F(GTTSTR(D.MSTRU, key::LimLev, LUNIT), 12, 4));
        R.write("    The next step was not accepted: the analysis ended at the limit");
        const int peak = GTSTRU(D.MSTRU, key::PeakPass, LUNIT);
        if (valid(peak)) at_step("Peak: highest load level reached at   :", peak);
    }
    // a run that ended where its load history ends it, after its load level fell from a peak along
    // a falling branch: the peak
    if (!valid(collapse) && !valid(limit_pass) && GTSTRU(D.MSTRU, key::PeakEnd, LUNIT) == 1) {
        const int peak = GTSTRU(D.MSTRU, key::PeakPass, LUNIT);
        if (valid(peak)) at_step("Peak: highest load level reached at   :", peak);
        R.write("    After the peak the load level fell along a falling branch");
    }
    // steps accepted with states a step check named on the listing (their count under LABEL and the
    // first of them, from the named values COUNT and FIRST); false when there were none
    auto named_steps = [&](const CheckValueKeys& KEYS, const char* LABEL) {
        const int steps = GTSTRU(D.MSTRU, KEYS.OFF, LUNIT);
        if (steps <= 0) return false;
        const int first = GTSTRU(D.MSTRU, KEYS.STP, LUNIT);
        if (valid(first))
            count_at(LABEL, steps, first);
        else
            R.write(std::string("    ") + LABEL + ed::I(steps, 6));
        return true;
    };
    // steps accepted with beam states outside their yield surface
    if (named_steps(kSurfaceCheckKeys, "Steps with states outside yield surface:")) {
        const int node = GTSTRU(D.MSTRU, kSurfaceCheckKeys.ND, LUNIT);
        R.write("    The worst of the first: element" +
                ed::I(GTSTRU(D.MSTRU, kSurfaceCheckKeys.EL, LUNIT), 9) +
                (node > 0 ? ", node" + ed::I(node, 9) : std::string(", midspan")) +
                ", F =" + ed::F(GTTSTR(D.MSTRU, kSurfaceCheckKeys.VAL, LUNIT), 9, 4));
    }
    // steps accepted with spring forces off their curve
    if (named_steps(kSpringCurveCheckKeys, "Steps with springs off their curve    :")) {
        R.write("    The worst of the first: element" +
                ed::I(GTSTRU(D.MSTRU, kSpringCurveCheckKeys.EL, LUNIT), 9) + ", node" +
                ed::I(GTSTRU(D.MSTRU, kSpringCurveCheckKeys.ND, LUNIT), 9) + ", off by" +
                ed::F(GTTSTR(D.MSTRU, kSpringCurveCheckKeys.VAL, LUNIT), 9, 4) + " of its peak force");
    }
    // steps accepted with other element states outside their surface, kind by kind
    for (const StateCheckKind& k : kStateCheckKinds) {
        if (!named_steps(k.keys, k.label)) continue;
        R.write("    The worst of the first: element" + ed::I(GTSTRU(D.MSTRU, k.keys.EL, LUNIT), 9) + ", " +
                k.where + ed::I(GTSTRU(D.MSTRU, k.keys.ND, LUNIT), 9) + ", value" +
                ed::E(GTTSTR(D.MSTRU, k.keys.VAL, LUNIT), 12, 4));
    }
    // steps accepted out of balance with their loads
    if (named_steps(kBalanceCheckKeys, "Steps accepted out of balance         :")) {
        R.write("    The first: node" + ed::I(GTSTRU(D.MSTRU, kBalanceCheckKeys.ND, LUNIT), 9) + ", dof" +
                ed::I(GTSTRU(D.MSTRU, kBalanceDofKey, LUNIT), 2) + ", by" +
                ed::F(100.0 * GTTSTR(D.MSTRU, kBalanceCheckKeys.VAL, LUNIT), 9, 2) +
                " % of its load; the largest" +
                ed::F(100.0 * GTTSTR(D.MSTRU, kBalanceLargestKey, LUNIT), 9, 2) + " %");
    }
    const int limit = GTSTRU(D.MSTRU, key::MxStpEnd, LUNIT); // 1 step limit, 2 also before the end time
    if (limit >= 1) {
        std::string line = "    Stopped at the maximum number of steps:";
        tab(line, 47);
        R.write(line + ed::I(mxstep, 6));
        if (limit == 2)
            R.write("    The end time of the analysis was not reached: the analysis is unfinished");
        R.write("    Expand max-step by the option *CMAXSTEP*");
    }
    const int short_entries = GTSTRU(D.MSTRU, key::LvlShort, LUNIT);
    if (short_entries >= 1) {
        std::string line = "    Load combination ended short of level :";
        tab(line, 47);
        R.write(line + ed::I(GTSTRU(D.MSTRU, key::LvlComb, LUNIT), 6));
        if (short_entries > 1) {
            line = "    Load history entries ended so         :";
            tab(line, 47);
            R.write(line + ed::I(short_entries, 6));
        }
    }
    // what the run reached against what it was asked, as its end said it on the listing and the screen
    if (D.ENDING != nullptr)
        for (const std::string& l : *D.ENDING) R.write(l);
    const int eigwarn = GTSTRU(D.MSTRU, key::EigWarn, LUNIT);
    if (eigwarn >= 1) {
        std::string line = "    Natural-mode analyses short of modes  :";
        tab(line, 47);
        R.write(line + ed::I(eigwarn, 6));
    }
    // natural-mode and bifurcation solutions whose modes failed their check and no solve repaired
    const int eigcheck = GTSTRU(D.MSTRU, key::EigCheck, LUNIT);
    if (eigcheck >= 1) {
        std::string line = "    Eigen solutions failing their check   :";
        tab(line, 47);
        R.write(line + ed::I(eigcheck, 6));
    }
    // -- input records that the reader skipped and the analysis did not use --
    const std::string skipped = skipped_record_summary(kUnknownKeywords);
    if (!skipped.empty()) R.write("    " + skipped);
}

void PSTA01(const StatusReportData& D, int MODE, int LUNIT, int& /*IERR*/) {
    element_page(Report{D, MODE, LUNIT}, 3,
                 std::string(20, ' ') + "--    Yielding Status (hinge introduced)   --", false);
}

void PSTA02(const StatusReportData& D, int MODE, int LUNIT, int& /*IERR*/) {
    element_page(Report{D, MODE, LUNIT}, 4,
                 std::string(20, ' ') + "--    Plastic hinge Status (fully developed) --", false);
}

void PSTA04(const StatusReportData& D, double UTIL, int MODE, int LUNIT, int& /*IERR*/) {
    element_page(Report{D, MODE, LUNIT}, 2,
                 std::string(20, ' ') + "-- Elements Ecceeding utilization of " + ed::F(UTIL, 6, 2) + "  --",
                 true);
}

void PSTA03(const StatusReportData& D, int MODE, int LUNIT, int& /*IERR*/) {
    const Report R{D, MODE, LUNIT};
    if (D.STATUS == nullptr || D.MXSTA3 < 1 || D.MXSTA1 < 9) return;
    for (int k = 1; k <= D.MXSTA2; ++k) {
        if (R.status(1, k, 1) == 0.0) return;
        if (k == 1) {
            R.write("");
            R.write(std::string(20, ' ') + "--    Buckling Status    --");
            R.write("");
            for (const char* note : kBucklingNote)
                R.write(std::string(14, ' ') + ed::A(std::string(note) + std::string(55, ' '), 55));
            step_columns(R,
                         MODE == 2 ? "    Elem ID   Member     Buckling  P/P_eul  N/   My/   Mz/ "
                                   : "    Elem ID   Member     Buckling  P/P_ref  N/   My/   Mz/ ",
                         "              Length     k_factor           Np   Myp   Mzp ",
                         "  Comb  Step    Load                        ", "   No    No     level");
        }
        const long e = std::lround(R.status(1, k, 1));
        const long s = std::lround(R.status(1, k, 2));
        if (e < 1 || e > D.NEL || s < 1) continue;
        std::string line = ed::I(D.MELEX[e - 1], 9) + ed::F(R.status(1, k, 5), 12, 3) +
                           ed::F(R.status(1, k, 4), 10, 2) +
                           ed::I(std::lround(100.0 * R.status(1, k, 6)), 8) + "%";
        for (int w = 7; w <= 9; ++w) line += ed::F(R.status(1, k, w), 6, 2);
        R.write(R.step_data(line, static_cast<int>(s)));
    }
}

void PRISTA(int NEL, const std::int32_t* MELEX, const std::int32_t* MGLRES, const double* TGLRES, int MXGLPR,
            std::int32_t* MSTRU, const std::int32_t* ICTEXT, int LENTRY, const double* STATUS, int MXSTA1,
            int MXSTA2, int MXSTA3, int IOPT, int LUNIT, int& IERR, const std::vector<std::string>* ENDING) {
    const StatusReportData D{NEL,    MELEX,  MGLRES, TGLRES, MXGLPR, MSTRU, ICTEXT,
                             LENTRY, STATUS, MXSTA1, MXSTA2, MXSTA3, ENDING};
    int e = 0;
    if (IOPT == 2) OPRFIL(D.ICTEXT, D.LENTRY, "_status.text", LUNIT, e, true);
    if (IOPT == 3) OPRFIL(D.ICTEXT, D.LENTRY, "_status.ps  ", LUNIT, e, true);
    const auto failed = [&] {
        unit_write(LUNIT, "*** ERROR IN PRISTA ***");
        IERR -= 1;
        unit_close(LUNIT);
    };
    if (e != 0) return failed();
    // -- mode: dynamic when a step in use has a time --
    int e2 = 0;
    const int mxstep = GTSTRU(D.MSTRU, key::MXSTEP, LUNIT, e2);
    int mode = 1;
    const int n = e2 == 0 ? rows_in_use(D, mxstep) : 0;
    for (int k = 1; k <= n; ++k)
        if (D.TGLRES[std::int64_t{D.MXGLPR} * (k - 1) + 12] > 1e-10) mode = 2;
    PSTA00(D, mode, LUNIT, e);
    if (e != 0) return failed();
    PSTA01(D, mode, LUNIT, e);
    PSTA02(D, mode, LUNIT, e);
    PSTA03(D, mode, LUNIT, e);
    PSTA04(D, GTSTRU(D.MSTRU, key::MXUTIL, LUNIT, e) / 1000.0, mode, LUNIT, e);
    if (e != 0) return failed();
    unit_write(LUNIT, "");
    unit_write(LUNIT, "");
    unit_write(LUNIT, "          ----- E N D   A N A L Y S I S   S T A T U S -----");
    unit_write(LUNIT, "");
    unit_close(LUNIT);
}

void PRISTA_Work(std::int32_t* IW, double* RW, int IOPT, int LUNIT, int& IERR) {
    const auto ictext = ar_ref<const std::int32_t>(IW, RW, "ICTEXT");
    const auto status = ar_opt<const double>(IW, RW, "STATUS");
    const MaxDim& m = MAXDIM;
    const std::vector<std::string> ending = run_ending(IW, RW);
    PRISTA(SIZCTL.NEL, ar_opt<const std::int32_t>(IW, RW, "MELEX").data(),
           ar_opt<const std::int32_t>(IW, RW, "MGLRES").data(), ar_opt<const double>(IW, RW, "TGLRES").data(),
           m.MXGLPR, ar_ref<std::int32_t>(IW, RW, "MSTRU").data(), ictext.data(), ictext(1), status.data(),
           m.MXSTA1, status ? m.MXSTA2 : 0, m.MXSTA3, IOPT, LUNIT, IERR, &ending);
}

void remove_report_file(std::int32_t* IW, double* RW, std::string_view SUFFIX, int LUNIT) {
    const auto ictext = ar_opt<const std::int32_t>(IW, RW, "ICTEXT");
    std::string listing;
    // no listing name (a run that failed before the names were stored): no report of it either
    if (!ictext || !stored_text(ictext.data(), ictext(1), kFiles, 4, -1, listing) || listing.size() <= 4)
        return;
    std::string name = listing.substr(0, listing.size() - 4);
    name += SUFFIX.substr(0, static_cast<std::size_t>(LENNBL(SUFFIX)));
    if (!file_inquire(name).exists) return;
    int e = 0;
    OPNSEQ(name, LUNIT, 0, e);
    if (e == 0) unit_close(LUNIT, false);
}

void OPRFIL_Work(std::int32_t* IW, double* RW, std::string_view SUFFIX, int LUNIT, int& IERR) {
    const auto ictext = ar_ref<const std::int32_t>(IW, RW, "ICTEXT");
    OPRFIL(ictext.data(), ictext(1), SUFFIX, LUNIT, IERR);
}

} // namespace zerin
