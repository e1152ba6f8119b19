/*
 * Formats the step table as text lines and writes them to the unit given. PRIGLB picks a row's
 * numbers out of the stored result rows and PRISUM takes them as arguments; both fill a SummaryRow
 * and pass it to table_row, which chooses the static or dynamic layout, so the two kinds of row
 * line up. Small stateless functions build the number, layer and event texts, while PRIINT and
 * PRIPIV read the run state directly. Nothing here remembers whether a header has been printed:
 * the caller's K or NPASS decides that.
 */
#include "print/step_summary.hpp"

#include <cmath>
#include <cstdlib>

#include "common/control_blocks.hpp"
#include "common/event_list.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"
#include "workarray/array_access.hpp"

namespace zerin {
namespace {

constexpr double kDynamicTime = 1e-10; // a time above this makes a row dynamic

// The banner above the first row: form feed, the label (first 18 characters of title line 4) and
// the three title lines.
void banner(int LUNIT, const std::string* TITLE, int LTITLE) {
    // TITLE must hold four strings, although only the first three print as title lines. A label
    // shorter than 18 characters is taken whole.
    const std::string label = TITLE[3].substr(0, 18);
    unit_write(LUNIT, "\f");
    for (int k = 0; k < 3; ++k) unit_write(LUNIT, "");
    unit_write(LUNIT, "  ========    " + label.substr(0, static_cast<std::size_t>(LENNBL(label))) +
                          "    A N A L Y S I S     R E S U L T S      ========");
    unit_write(LUNIT, "");
    for (int k = 0; k < 3; ++k) unit_write(LUNIT, "        " + ed::A(TITLE[k], LTITLE));
    unit_write(LUNIT, "");
    unit_write(LUNIT, "");
}

// The column header of a static row, a dynamic row with load combinations, or a dynamic row of a
// time-domain load description (no combination column).
void header(int LUNIT, bool dynamic, bool no_comb) {
    // The three layouts share these tails because the energy and event columns start at the same
    // place in each of them.
    const char* tail1 = "    Energy       Elem.  Event  Event";
    const char* tail2 = "    absorb.       no.   type    pos.";
    if (no_comb) {
        unit_write(LUNIT, "       ");
        unit_write(LUNIT, std::string("         Load     Time   Current    Control") + tail1);
        unit_write(LUNIT, std::string("         step    ( s )    stiff.     displ.") + tail2);
    } else {
        unit_write(LUNIT, "  ZERIN");
        unit_write(LUNIT, std::string(dynamic ? "  load   Load     Time   Current    Control"
                                              : "  load   Load     Load   Current    Control") +
                              tail1);
        unit_write(LUNIT, std::string(dynamic ? "  comb.  step    ( s )    stiff.     displ."
                                              : "  comb.  step    level    stiff.     displ.") +
                              tail2);
    }
    unit_write(LUNIT, "");
}

// The 18-character reason text of a scaling reason code; a static row with code 0 prints one blank.
std::string reason_text(int code, bool dynamic) {
    // Every text is padded to 18 characters, the same width as the blanks returned for an unlisted
    // code.
    switch (code) {
    case 4:
        return "MIN   STEP  LENGTH";
    case 5:
        return "MAX   DISPL   INCR";
    case 8:
        return "MAX   FORCE   INCR";
    case 11:
        return "MAX  IMPACT ENERGY";
    case 12:
        return "MAX   SHIP   FORCE";
    case 14:
        return "MAX   TOTAL  DISPL";
    case 15:
        return "Nonlinear Spring  ";
    case 16:
        return "SPUDCAN           ";
    default:
        break;
    }
    // Only the static row with code 0 gets the short blank. A static row with an unlisted code
    // such as 7, and a dynamic row with code 0, both get 18 blanks.
    if (code == 0 && !dynamic) return " ";
    return std::string(18, ' ');
}

// Both callers fill this by position in a braced list, so the member order is part of the
// contract. Swapping two doubles here would still compile and would print values under the wrong
// headings.
struct SummaryRow {
    double time;
    int newlty;
    double level, csp, ctrl, energy;
    int comb, step, reason;
};

// Banner and header (FIRST), the row and NLINES event lines.
void table_row(int LUNIT, const std::string* TITLE, int LTITLE, bool first, const SummaryRow& r, int nlines,
               const std::int32_t* MEVENT) {
    // The time alone separates the two kinds of row: at time 0 the column shows the load level, at
    // time 0.25 it shows 0.250. NEWLTY therefore has no effect on a static row.
    const bool dynamic = r.time > kDynamicTime;
    const bool no_comb = dynamic && r.newlty == 1;
    if (first) {
        banner(LUNIT, TITLE, LTITLE);
        header(LUNIT, dynamic, no_comb);
    }
    const std::string values = "   " + ed::F_fit(dynamic ? r.time : r.level, 8, 3) + " " +
                               ed::F_fit(r.csp, 7, 3) + "  " + ed::E(r.ctrl, 10, 3, 0, 1) + "  " +
                               ed::E(r.energy, 10, 3, 0, 1) + "      " + reason_text(r.reason, dynamic);
    // Both forms take 12 characters before the values, 4 + 8 without the combination and 3 + 3 + 1
    // + 5 with it, so the later columns stay aligned.
    if (no_comb) {
        unit_write(LUNIT, "    " + ed::I(r.step, 8) + values);
    } else {
        unit_write(LUNIT, "   " + ed::I(r.comb, 3) + " " + ed::I(r.step, 5) + values);
    }
    // A triple is stored as element, position, type but printed as element, type, position. The
    // position text also needs the type, because a negative position is a layer only for types 13
    // and 14.
    for (int k = 0; k < nlines; ++k) {
        const std::int32_t* ev = MEVENT + 3 * k;
        unit_write(LUNIT, std::string(56, ' ') + ed::I(ev[0], 8) + "   " + event_type_name(ev[2]) + "   " +
                              event_position_name(ev[1], ev[2], LUNIT));
    }
}

} // namespace

std::string mantissa_exponent(double L, int SIGN) {
    // A zero or NaN value has no logarithm: converting -inf or NaN to an integer is undefined.
    if (!std::isfinite(L) || std::fabs(L) > 99999.0) return " 0.000*E 00000";
    int e = static_cast<int>(L); // truncation toward zero
    if (L < 0.0) e -= 1;
    const double m = std::pow(10.0, L - e) * (SIGN < 0 ? -1.0 : 1.0);
    return ed::F(m, 6, 3) + "*E" + ed::I(e, 6, 5);
}

// X = -2500 has the logarithm 3.398 and prints mantissa -2.500 with exponent 00003. X = 0 gives
// minus infinity, which mantissa_exponent turns into its zero text.
std::string value_mantissa_exponent(double X) {
    // The magnitude with its sign: a negative value (an energy) keeps its size.
    return mantissa_exponent(std::log10(std::fabs(X)), X < 0.0 ? -1 : 1);
}

// DETLOG is already a logarithm, so a determinant too large for a double can still be printed.
// Each negative pivot flips the sign: NNEG = 2 prints a positive mantissa, NNEG = 3 a negative
// one.
std::string determinant_mantissa_exponent(double DETLOG, int NNEG) {
    return mantissa_exponent(DETLOG, NNEG % 2 == 0 ? 1 : -1);
}

std::string layer_text(std::string_view PREFIX, int LAYER, int LPU) {
    const int layer = std::abs(LAYER);
    int digits = 2;
    // Each further factor of ten adds a digit: layer 7 keeps 2 digits, 123 gets 3 and 1000 gets 4.
    // The text is sized from this count before CHARIN is called.
    for (int v = layer; v >= 100; v /= 10) ++digits;
    std::string text(PREFIX.size() + static_cast<std::size_t>(digits), ' ');
    int e = 0; // the digits fit the number: CHARIN refuses only ten digits, which no layer has
    CHARIN(text, PREFIX, layer, digits, LPU, e);
    return text;
}

std::string event_type_name(int ITYPE) {
    if (ITYPE < 1 || ITYPE > 20) return std::string(5, ' ');
    // The names are packed in one string, five characters each, so code 3 starts at offset 10. The
    // range test above keeps the offset inside the 20 names.
    return std::string(EVENT_TYPE_NAMES.substr(static_cast<std::size_t>(5 * (ITYPE - 1)), 5));
}

std::string event_position_name(int IPOS, int ITYPE, int LPU) {
    // This test must come before the range check, which would turn every negative position into
    // blanks. Position -7 of a type 13 event gives Lay07.
    if ((ITYPE == 13 || ITYPE == 14) && IPOS < 0) return layer_text("Lay", IPOS, LPU);
    if (IPOS < 1 || IPOS > 10) return std::string(4, ' ');
    return std::string(EVENT_POSITION_NAMES.substr(static_cast<std::size_t>(4 * (IPOS - 1)), 4));
}

void PRIGLB(const std::string* TITLE, int LTITLE, int MXGLPR, const std::int32_t* MGLRES,
            const double* TGLRES, const std::int32_t* MEVENT, int K, int LUNIT, int& IERR) {
    IERR = 0;
    // Rows lie one after another, so step 3 starts 2 * MXGLPR words in; the 64-bit factor keeps
    // the product from overflowing an int.
    const std::int32_t* m = MGLRES + std::int64_t{MXGLPR} * (K - 1);
    const double* t = TGLRES + std::int64_t{MXGLPR} * (K - 1);
    // The indices are fixed places in the row, which needs at least 12 integer and 13 real words.
    // MEVENT is read from its start whatever K is, so it must point at the first triple of step K.
    const SummaryRow r{t[12], m[11], t[0], t[1], t[2], t[3], m[1], m[2], m[5]};
    table_row(LUNIT, TITLE, LTITLE, K == 1, r, MEVENT != nullptr ? m[3] : 0, MEVENT);
}

void PRISUM(const std::string* TITLE, int LTITLE, double TIME, int NPASS, int NEWLTY, double ALEVEL,
            double CSP, double CTRL, double WI, int ILDCMB, int ISTEP, int NEVLIN, const std::int32_t* MEVENT,
            int IGOVCD, int LUNIT, int& IERR) {
    // A layer number of any size prints, so the table never stops the run.
    IERR = 0;
    const SummaryRow r{TIME, NEWLTY, ALEVEL, CSP, CTRL, WI, ILDCMB, ISTEP, IGOVCD};
    // The banner depends on the steps of this run, not on ISTEP, so a restarted run gets one too.
    // A null MEVENT suppresses the event lines even if NEVLIN is positive.
    table_row(LUNIT, TITLE, LTITLE, NPASS == 1, r, MEVENT != nullptr ? NEVLIN : 0, MEVENT);
}

void PRIINT(const std::string* TITLE, int LTITLE, double TOL, double CSP) {
    const int lpu = LUNITS.LPU;
    const int level = SIZCTL.IPRIN2;
    if (lpu <= 0 || level <= 0) return;
    const RunSta& r = RUNSTA;
    unit_write(lpu, "1");
    for (int k = 0; k < 3; ++k) unit_write(lpu, "");
    unit_write(lpu, "  ========     I N T E R M E D I A T E        R E S U L T S         ========");
    if (level >= 2) {
        unit_write(lpu, "");
        for (int k = 0; k < 3; ++k) unit_write(lpu, "        " + ed::A(TITLE[k], LTITLE));
    }
    for (int k = 0; k < 3; ++k) unit_write(lpu, "");
    const std::string c15(15, ' ');
    unit_write(lpu, c15 + "ZERIN load combination no              =  " + ed::I(r.ILDCMB, 4));
    unit_write(lpu, c15 + "Load step no.                          =  " + ed::I(r.ISTEPC, 4));
    // This line and the next are fixed text printed without any test, so the caller must call only
    // after unloading was found and the stiffness reassembled.
    unit_write(lpu, c15 + "Elastic unloading detected.             ");
    unit_write(lpu, c15 + "System stiffness reassembled.           ");
    unit_write(lpu, "");
    unit_write(lpu, c15 + "Load level                             = " + ed::F_fit(r.ALEVEL, 8, 3));
    unit_write(lpu, c15 + "Current stiffness parameter            = " + ed::F_fit(CSP, 8, 3));
    unit_write(lpu, "");
    unit_write(lpu, c15 + "Solution accuracy parameter            = " + value_mantissa_exponent(TOL));
    unit_write(lpu, c15 + "Determinant of tangential matrix       = " +
                        determinant_mantissa_exponent(r.DETVAL, r.NNEGPV));
}

void PRIPIV(std::int32_t* IW, double* RW, int LPU, int IOPT) {
    // LPU only switches the print on; the output itself goes to unit 99.
    if (LPU <= 0) return;
    constexpr int kUnit = 99;
    const RunSta& r = RUNSTA;
    if (IOPT == 1 || IOPT == 2) {
        for (int k = 0; k < 3; ++k) unit_write(kUnit, "");
        unit_write(kUnit,
                   IOPT == 1
                       ? " **   D I A G O N A L   T E R M S   O F   S T I F F N E S S   M A T R I X   **"
                       : " **   P I V O T S   O F   S O L V E D   E Q U A T I O N S   **");
        unit_write(kUnit,
                   "      LOAD COMBINATION " + ed::I(r.ILDCMB, 3) + "   LOAD STEP " + ed::I(r.ISTEPC, 3));
    }
    unit_write(kUnit, "   NP          UX          UY          UZ          RX          RY          RZ");
    unit_write(kUnit, "");
    const auto meqn = ar_ref<const std::int32_t>(IW, RW, "MEQN");
    const int nnp = SIZCTL.NNP;
    for (int i = 1; i <= nnp; ++i) {
        std::string line = " " + ed::I(r.ILDCMB, 3) + "/" + ed::I(r.ISTEPC, 3) + " " + ed::I(i, 4) + "    ";
        for (int d = 1; d <= 6; ++d) {
            // MEQN holds six equation numbers per node, counted from 1: node 3, direction 2 is
            // entry 14. A number below 1 means no equation, and the fixed text then fills the same
            // 12 characters as a value.
            const int q = meqn(6 * (i - 1) + d);
            if (q < 1) {
                line += "   99E+25   ";
            } else if (IOPT == 2) {
                line += ed::E(ar_ref<const double>(IW, RW, "DU")(q), 12, 3, 0, 1);
            } else {
                // The diagonal term is found in two steps: MSOL gives the position of equation q's
                // diagonal, and TK is read there. DU is indexed by q directly.
                const int diag = ar_ref<const std::int32_t>(IW, RW, "MSOL")(q);
                line += ed::E(ar_ref<const double>(IW, RW, "TK")(diag), 12, 3, 0, 1);
            }
        }
        unit_write(kUnit, line);
    }
}

} // namespace zerin
