/*
 * Detects NaN and infinite numbers in the results of a load step and writes a report that narrows
 * down where they arose. Vectors are scanned entry by entry and a bad entry is traced back to its
 * node where the numbering arrays allow it; the nodal sums check then forms totals from the
 * scanned vector and passes them to the single-value check. Printed figures are judged by a
 * running count instead of being read again. Every check returns true when nothing is wrong and
 * false after its report, so stopping the run is left to the caller.
 */
#include "analysis/finite_checks.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/control_blocks.hpp"
#include "common/error_report.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"
#include "workarray/named_arrays.hpp"

namespace zerin {
namespace {

// A value that is not finite, right-aligned in 12 columns.
std::string not_finite_text(double V) {
    // NaN has to be tested first: it compares false with 0.0 and would otherwise be labelled
    // -Infinity. The longest text has 9 characters, so the padding count 12 - size cannot wrap
    // below zero.
    const std::string t = std::isnan(V) ? "NaN" : (V > 0.0 ? "+Infinity" : "-Infinity");
    return std::string(12 - t.size(), ' ') + t;
}

// The head of the report: step, combination, time, quantity and value; on LPU and the screen.
void report_head(int STEP, std::string_view WHAT, double V, int LPU, int LTO) {
    const RunSta& r = RUNSTA;
    const std::string lines[] = {
        "",
        "  *** ERROR: A VALUE OF LOAD STEP" + ed::I(STEP, 7) + " IS NOT A FINITE NUMBER ***",
        "  Load combination and step in it            : " + ed::I(r.ILDCMB, 10) + ed::I(r.ISTEPC, 10),
        "  Time                                       : " + ed::E(r.TIME, 12, 4),
        "  Quantity                                   : " + std::string(WHAT),
        "  Value                                      : " + not_finite_text(V),
    };
    for (const std::string& l : lines) {
        unit_write(LPU, l);
        // When both units are the same, the second write is skipped so that the line does not
        // appear twice.
        if (LTO != LPU) unit_write(LTO, l);
    }
}

// The last lines: which input to look at.
void report_cause(bool AT_NODE, int LPU, int LTO) {
    const std::string lines[] = {
        "",
        AT_NODE ? "  Likely input: a load, mass, stiffness, speed, material or time-history value at this"
                : "  Likely input: a load, mass, stiffness, speed, material or time-history value of the",
        AT_NODE ? "  node or its elements so large that the arithmetic overflows"
                : "  model so large that the arithmetic overflows",
    };
    for (const std::string& l : lines) {
        unit_write(LPU, l);
        if (LTO != LPU) unit_write(LTO, l);
    }
}

} // namespace

std::int64_t first_not_finite(const double* V, std::int64_t N) {
    for (std::int64_t i = 0; i < N; ++i)
        if (!std::isfinite(V[i])) return i + 1;
    return 0;
}

bool step_vector_finite(std::int32_t* IW, double* RW, int STEP, const char* NAME, std::int64_t N,
                        bool PER_EQUATION, std::string_view WHAT, int LPU, int LTO) {
    // An empty vector passes before the array is looked up by name.
    if (N <= 0) return true;
    const Ref1<const double> v = ar_ref<const double>(IW, RW, NAME);
    const std::int64_t k = first_not_finite(v.data(), N);
    if (k == 0) return true;
    report_head(STEP, WHAT, v(k), LPU, LTO);
    // -- the node and degree of freedom of the value, and the elements at the node --
    int node = 0, idof = 0;
    // These arrays are fetched as optional, so a missing one costs the report its node, not the
    // report itself; node then stays 0.
    const Ref1<const std::int32_t> meqn = ar_opt<const std::int32_t>(IW, RW, "MEQN");
    const Ref1<const std::int32_t> madof = ar_opt<const std::int32_t>(IW, RW, "MADOF");
    if (!PER_EQUATION) {
        // With six values per node, position k = 15 gives node 14 / 6 + 1 = 3 and degree of
        // freedom 14 % 6 + 1 = 3.
        node = static_cast<int>((k - 1) / 6 + 1);
        idof = static_cast<int>((k - 1) % 6 + 1);
    } else if (meqn && madof) {
        EQNODE(static_cast<int>(k), node, idof, SIZCTL.NNP, static_cast<int>(ar_len(IW, "MEQN")), meqn.data(),
               madof.data());
    }
    const Ref1<const std::int32_t> mnpex = ar_opt<const std::int32_t>(IW, RW, "MNPEX");
    // The range test guards the lookup in MNPEX. A per-equation value that fails it is reported by
    // its equation number instead.
    if (node >= 1 && node <= SIZCTL.NNP && mnpex) {
        const std::string lines[] = {"  Node number                                : " +
                                         ed::I(mnpex(node), 10),
                                     "  Degree of freedom                          : " + ed::I(idof, 10)};
        for (const std::string& l : lines) {
            unit_write(LPU, l);
            if (LTO != LPU) unit_write(LTO, l);
        }
        const Ref1<const std::int32_t> melex = ar_opt<const std::int32_t>(IW, RW, "MELEX");
        const Ref1<const std::int32_t> mnelnp = ar_opt<const std::int32_t>(IW, RW, "MNELNP");
        const Ref1<const std::int32_t> melnp = ar_opt<const std::int32_t>(IW, RW, "MELNP");
        if (melex && mnelnp && melnp)
            node_elements(node, melex.data(), mnelnp.data(), melnp.data(), SIZCTL.MXELNP, LPU);
    } else if (PER_EQUATION) {
        const std::string l = "  Equation number                            : " + ed::I(k, 10);
        unit_write(LPU, l);
        if (LTO != LPU) unit_write(LTO, l);
    }
    report_cause(node >= 1, LPU, LTO);
    return false;
}

bool step_nodal_sums_finite(std::int32_t* IW, double* RW, int STEP, const char* NAME, std::int64_t NNP,
                            std::string_view WHAT, int LPU, int LTO) {
    if (NNP <= 0 || !ar_opt<const double>(IW, RW, NAME)) return true;
    // Limits the scan to whole nodes that the array really holds: a length of 20 covers 3 nodes,
    // whatever NNP says.
    const std::int64_t nodes = std::min(NNP, ar_len(IW, NAME) / 6);
    // Runs before the summing so that a bad component is reported with its node; past this point a
    // force total can only fail by overflow.
    if (!step_vector_finite(IW, RW, STEP, NAME, 6 * nodes, false, WHAT, LPU, LTO)) return false;
    const Ref1<const double> v = ar_ref<const double>(IW, RW, NAME);
    const Ref1<const double> xyz = ar_opt<const double>(IW, RW, "TCOORD");
    // Nodes beyond the stored coordinates keep the arm of 1.0 below.
    const std::int64_t placed = xyz ? ar_len(IW, "TCOORD") / 3 : 0;
    // -- the totals the listing prints: forces, their horizontal vector sum, and a bound of the
    // moments about any reference level within the model --
    double f[3] = {}, moment = 0.0;
    for (std::int64_t n = 0; n < nodes; ++n) {
        const double* p = view_span(v, 6 * n + 1, 6);
        double arm = 1.0;
        if (n < placed)
            arm += std::fabs(xyz(3 * n + 1)) + std::fabs(xyz(3 * n + 2)) + std::fabs(xyz(3 * n + 3));
        for (int d = 0; d < 3; ++d) f[d] += p[d];
        // Absolute values keep large terms from cancelling, so the sum is a bound, not a real
        // moment. A single force of 10 at (3, 4, 0) has arm 1 + 7 = 8 and adds 10 * 2 * 8 = 160.
        moment += (std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2])) * 2.0 * arm + std::fabs(p[3]) +
                  std::fabs(p[4]) + std::fabs(p[5]);
    }
    const std::string what(WHAT);
    // The chain stops at the first bad total, so one report is written at most. The vector sum
    // needs its own check because squaring overflows for finite totals such as 1e200.
    return step_value_finite(STEP, f[0], what + " total X", LPU, LTO) &&
           step_value_finite(STEP, f[1], what + " total Y", LPU, LTO) &&
           step_value_finite(STEP, f[2], what + " total Z", LPU, LTO) &&
           step_value_finite(STEP, std::sqrt(f[0] * f[0] + f[1] * f[1]), what + " vector sum XY", LPU, LTO) &&
           step_value_finite(STEP, moment, what + " moment", LPU, LTO);
}

bool step_prints_finite(int STEP, std::int64_t BEFORE, int LPU, int LTO) {
    // BEFORE must be read from the same counter ahead of the printing to be checked; an unchanged
    // count means no bad figure was added.
    if (ed::nonfinite_fields() == BEFORE) return true;
    std::string line = last_nonfinite_line();
    const std::size_t first = line.find_first_not_of(' ');
    // A line of blanks only becomes empty here, since substr would throw on npos.
    line = first == std::string::npos ? std::string() : line.substr(first);
    if (line.size() > 80) line.resize(80);
    report_head(STEP, "a printed figure, on the line below", ed::last_nonfinite(), LPU, LTO);
    for (const std::string& l : {"  " + line}) {
        unit_write(LPU, l);
        if (LTO != LPU) unit_write(LTO, l);
    }
    report_cause(false, LPU, LTO);
    return false;
}

bool step_value_finite(int STEP, double V, std::string_view WHAT, int LPU, int LTO) {
    if (std::isfinite(V)) return true;
    report_head(STEP, WHAT, V, LPU, LTO);
    report_cause(false, LPU, LTO);
    return false;
}

} // namespace zerin
