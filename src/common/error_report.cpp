/*
 * Builds error and warning lines and sends them through unit_write to a listing unit, or keeps
 * them as character codes in an integer array owned by the caller. ZERERR gets its wording from
 * message_lines by the absolute message number, while ERRSOL turns an equation into a node with
 * EQNODE and then writes through ERRBNR and node_elements. The error trace has no static state:
 * words 1 to 5 of the caller's array hold the mode, the capacity, the status and the two text
 * positions, so the same array must be passed to each store and to the later fetch.
 */
#include "common/error_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/control_blocks.hpp"
#include "common/lists.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

// 1PEw.d: one digit before the point.
std::string pe(double v, int w, int d) {
    return ed::E(v, w, d, 0, 1);
}

// The message lines of |ICODE|; false for an unknown number.
bool message_lines(int code, int I1, int I2, double X1, std::span<const double> X2, std::string_view TEXT,
                   std::vector<std::string>& out) {
    const std::string text(TEXT);
    // An empty X2 prints as 0.0 for codes 102 and 113, so the first element is not read from an
    // empty span.
    const double x2 = X2.empty() ? 0.0 : X2[0];
    const std::string element = "    Element data error";
    const std::string ship = "    Error in SHIP IMPACT definition";
    const std::string indent = "    Error in SHIP's load-indentation definition";
    const std::string iteration = "    Error in iteration procedure";
    // The values of codes 104 and 119 on one line: at most PER_LINE of them, never more than given.
    auto values = [&](int per_line, int w) {
        // I1 is at most 3 (5) by contract; bounded here so that a larger count cannot read past X2.
        const int n = std::min({std::max(I1, 0), per_line, static_cast<int>(X2.size())});
        std::string line = "   ";
        for (int i = 0; i < n; ++i) line += pe(X2[static_cast<std::size_t>(i)], w, 3);
        return line;
    };
    switch (code) {
    case 50:
        out = {"    Error in restart spec"
               "ification",
               "    Cannot find load step : " + ed::I(I1, 3) + " /" + ed::I(I2, 3)};
        return true;
    case 51:
        out = {"    Illegal restart spesification"};
        return true;
    case 60:
        out = {"    Illegal element properties", "   " + text};
        return true;
    case 61:
        out = {"    Illegal element properties for element " + ed::I(I1, 8), "   " + text};
        return true;
    case 62:
        out = {"    Illegal element properties for element " + ed::I(I1, 8), "   " + text + ed::I(I2, 8)};
        return true;
    case 63:
        out = {"    Illegal element properties for element " + ed::I(I1, 8), "   " + text + pe(X1, 12, 3)};
        return true;
    case 80:
        out = {"    Error in material model", "   " + text};
        return true;
    case 100:
        out = {element, "   " + text};
        return true;
    case 101:
        out = {element, "   " + text + pe(X1, 12, 3)};
        return true;
    case 102:
        out = {element, "   " + text + pe(X1, 12, 3) + " / " + pe(x2, 12, 3)};
        return true;
    case 103:
        out = {element, "   " + text + ed::I(I1, 12) + " / " + ed::I(I2, 12)};
        return true;
    case 104:
        // Here I1 is a count and not a printed number: I1 = 2 with three values given prints the
        // first two on the third line.
        out = {element, "   " + text, values(3, 15)};
        return true;
    case 110:
        out = {ship, "   " + text};
        return true;
    case 111:
        out = {ship, "   " + text + ed::I(I1, 4)};
        return true;
    case 112:
        out = {ship, "   " + text + pe(X1, 12, 3)};
        return true;
    case 113:
        out = {ship, "   " + text + pe(X1, 12, 3) + " / " + pe(x2, 12, 3)};
        return true;
    case 115:
        out = {"    Error in SHIP IMPACT calculation", "   " + text + ed::I(I1, 4)};
        return true;
    case 117:
        out = {indent, "   " + text + ed::I(I1, 4)};
        return true;
    case 118:
        out = {indent, "   " + text + pe(X1, 11, 3)};
        return true;
    case 119:
        out = {indent, "   " + text, values(5, 13)};
        return true;
    case 200:
        out = {"    Error return from routine  -" + text + "-", "    Analysis aborted "};
        return true;
    case 201:
        out = {"    Internal error situation inside routine -" + text + "-"};
        return true;
    case 202:
        out = {iteration, "   " + text + pe(X1, 12, 3)};
        return true;
    case 203:
        out = {iteration, "   " + text};
        return true;
    default:
        // out stays untouched here, and ZERERR uses the false result to report the number itself
        // as illegal.
        return false;
    }
}

const char* const kStars = " *********************************************************";

} // namespace

void error_in(int LPU, std::string_view NAME) {
    unit_write(LPU, "");
    unit_write(LPU, "  *** ERROR IN " + std::string(NAME) + " ***");
}

void error_in_at_margin(int LPU, std::string_view NAME) {
    unit_write(LPU, "");
    unit_write(LPU, "*** ERROR IN " + std::string(NAME) + " ***");
}

void fail_in(int LPU, std::string_view NAME, int& IERR) {
    error_in(LPU, NAME);
    // IERR is overwritten, not decremented, so a count or code it held before is lost.
    IERR = -1;
}

void trace_to_unit(int LPU, int LEVEL, std::string_view TEXT) {
    // A made-up trace header with only word 1 set. With LPU > 0 TRCSTR writes the lines straight
    // to that unit; with any other value nothing is kept, because the capacity in word 2 is 0.
    std::int32_t unit[10] = {LPU, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    TRCSTR(unit, LEVEL, TEXT, "Store");
}

void ZERERR(std::string_view NAME, int ICODE, int I1, int I2, double X1, std::span<const double> X2,
            std::string_view TEXT, int LABEL, int LPU) {
    if (LPU <= 0 || ICODE == 0) return;
    unit_write(LPU, "");
    unit_write(LPU, ICODE > 0 ? "  ** WARNING FROM THE   Z E R I N - A M **"
                              : " *** ERROR FROM THE   Z E R I N - A M ***");
    // The sign has done its work in the heading, so warning 101 and error -101 share one text.
    const int code = std::abs(ICODE);
    std::vector<std::string> lines;
    // The heading is already on the listing at this point. An unknown number therefore still shows
    // under it, but without the line naming the detecting routine.
    if (!message_lines(code, I1, I2, X1, X2, TEXT, lines)) {
        unit_write(LPU, "");
        unit_write(LPU, " *** ERROR return from  ZERIN  error handling routine -ZERERR- ***");
        unit_write(LPU, "     Illegal warning/error number ... " + ed::I(code, 6));
        return;
    }
    // The extra blank comes on top of those in the text, so a line built with four leading blanks
    // is listed with five.
    for (const auto& l : lines) unit_write(LPU, " " + l);
    std::string detect = "     Detected by routine -" + std::string(NAME) + "-";
    if (LABEL != 0) detect += " called at or near label " + ed::I(LABEL, 6);
    unit_write(LPU, detect);
}

void ZERERR(std::string_view NAME, int ICODE, int I1, int I2, double X1, double X2, std::string_view TEXT,
            int LABEL, int LPU) {
    // The span points at the parameter X2, which lives until the inner call returns. With its size
    // of 1, codes 104 and 119 print at most one value whatever I1 says.
    ZERERR(NAME, ICODE, I1, I2, X1, std::span<const double>(&X2, 1), TEXT, LABEL, LPU);
}

void ERRBNR(std::string_view NAME, std::string_view DETECT, std::string_view TEXT, int LPU) {
    if (LPU <= 0) return;
    for (int i = 0; i < 3; ++i) unit_write(LPU, " ");
    unit_write(LPU, kStars);
    unit_write(LPU, " ERROR  print from  ZERIN  error handling routine: " + std::string(NAME));
    unit_write(LPU, kStars);
    unit_write(LPU, "");
    unit_write(LPU, "  Error detected by the routine: " + std::string(DETECT));
    // Only the first five characters decide whether there is a text to frame. An empty TEXT, or
    // one that starts with five blanks, ends the banner after the detecting routine.
    const std::string_view head = TEXT.substr(0, std::min<std::size_t>(5, TEXT.size()));
    if (head.find_first_not_of(' ') == std::string_view::npos) return;
    unit_write(LPU, "    ");
    unit_write(LPU, kStars);
    unit_write(LPU, " " + std::string(TEXT));
    unit_write(LPU, kStars);
    unit_write(LPU, "    ");
}

void EQNODE(int IEQ, int& NODE, int& IDOF, int NNP, int NPOS, const int* MEQN, const int* MADOF) {
    // Both results are cleared first, so every early return and a search without a match leave the
    // 0, 0 that ERRSOL tests for.
    NODE = 0;
    IDOF = 0;
    if (IEQ <= 0) return;
    const int p = LOCINT(IEQ, MEQN, NPOS);
    if (p == 0) return;
    for (int n = 1; n <= NNP; ++n) {
        // MADOF must not decrease: the first node whose successor starts beyond p owns the
        // position. With MADOF = 1, 4, 7 and p = 5, node 1 fails (5 < 4), node 2 matches (5 < 7)
        // and IDOF = 5 - 4 + 1 = 2. A node without degrees of freedom has equal entries and is
        // passed over.
        if (p < MADOF[n]) { // MADOF(n + 1)
            NODE = n;
            IDOF = p - MADOF[n - 1] + 1;
            return;
        }
    }
}

void ERRSOL(int IEQ, int NNP, int NPOS, const int* MEQN, const int* MADOF, const int* MNPEX, const int* MELEX,
            const int* MNELNP, const int* MELNP, int MXELNP, int LPU, int& IERR) {
    (void)IERR;
    if (IEQ == 0) return;
    int node = 0, idof = 0;
    EQNODE(std::abs(IEQ), node, idof, NNP, NPOS, MEQN, MADOF);
    // An equation that cannot be traced to a node writes nothing at all, not even the banner.
    if (node == 0 || idof == 0) return;
    if (LPU <= 0) return;
    // The blank text makes ERRBNR stop before its second frame. A negative diagonal term gets no
    // banner, only the lines below.
    if (IEQ > 0) ERRBNR("ERRSOL", "ZERIN ", std::string(40, ' '), LPU);
    unit_write(LPU, "");
    unit_write(LPU, std::string(IEQ > 0 ? "  Error in equation number                   : "
                                        : "  Negative Diagonal Term in Equation number  : ") +
                        ed::I(std::abs(IEQ), 10));
    // node is the internal 1-based number; the user sees the external one from MNPEX.
    unit_write(LPU, "  Corresponding node number                  : " + ed::I(MNPEX[node - 1], 10));
    unit_write(LPU, "  Corresponding degree of freedom            : " + ed::I(idof, 10));
    node_elements(node, MELEX, MNELNP, MELNP, MXELNP, LPU);
}

void node_elements(int NODE, const int* MELEX, const int* MNELNP, const int* MELNP, int MXELNP, int LPU) {
    // The full count is printed even when the list below it is cut to MXELNP.
    const int nconn = MNELNP[NODE - 1];
    unit_write(LPU, "  Number of element(s) connected to the node : " + ed::I(nconn, 10));
    unit_write(LPU, "");
    unit_write(LPU, "  Element number(s) follows ");
    unit_write(LPU, "");
    // MELNP holds MXELNP rows per node: a count above that would read the next node's column.
    const int nlist = std::min(nconn, MXELNP);
    for (int k = 1; k <= nlist; ++k) {
        // Column by column storage: with MXELNP = 8, NODE = 3 and k = 2 the index is 2 * 8 + 1 =
        // 17. The cast keeps the product out of int range limits.
        const int el = MELNP[static_cast<std::size_t>(NODE - 1) * MXELNP + (k - 1)];
        // An entry below 1 is no valid index into MELEX, so it is printed as it stands.
        unit_write(LPU, "  Element " + ed::I(k, 5) + "                              : " +
                            (el >= 1 ? ed::I(MELEX[el - 1], 10) : ed::I(el, 10)));
    }
}

void listing_and_screen(int LPU, std::span<const std::string> LINES) {
    for (const std::string& l : LINES) unit_write(LPU, l);
    if (LUNITS.LTO == LPU) return;
    for (const std::string& l : LINES) unit_write(LUNITS.LTO, l);
}

// -- error trace --

void TRCBLK(std::int32_t* IW, int N) {
    for (int i = 0; i < N; ++i) IW[i] = 32;
}

void TRCPUT(std::string_view TEXT, std::int32_t* IW, int N) {
    for (int i = 0; i < N && static_cast<std::size_t>(i) < TEXT.size(); ++i) {
        // Through unsigned char, codes above 127 stay positive instead of being sign-extended.
        const int c = static_cast<unsigned char>(TEXT[static_cast<std::size_t>(i)]);
        // A 0 inside the text would look like the terminator that trace_store puts after it.
        if (c != 0) IW[i] = c;
    }
}

void TRCGET(std::string& TEXT, const std::int32_t* IW, int N) {
    // TEXT keeps its length: the caller sizes it beforehand, a longer trace is cut and a shorter
    // one is padded with blanks.
    std::fill(TEXT.begin(), TEXT.end(), ' ');
    const int n = std::min(N, static_cast<int>(TEXT.size()));
    for (int i = 0; i < n; ++i) TEXT[static_cast<std::size_t>(i)] = static_cast<char>(IW[i] & 0xFF);
}

namespace {

void trace_store(std::int32_t* T, int LEVEL, std::string_view TEXT) {
    // T is 1-based here: T[k - 1] is word k.
    std::int32_t& state = T[2];
    std::int32_t& next = T[4];
    const int cap = T[1];
    // Once a failure is recorded, only further failure lines (LEVEL < 0) are added; later warnings
    // cannot alter its trace.
    if (LEVEL >= 0 && state < 0) return;
    // A next free position below 11 would write into the header: the trace starts at 11.
    if (next < 11) next = 11;
    int len = LENNBL(TEXT);
    // One word stays reserved for the terminator. When appending with cap = 200 and next = 191, a
    // 15-character line is cut to 9: text in words 191 to 199, the 0 in word 200, and next becomes
    // 201, which marks the trace as full.
    if (len > cap - next) {
        len = std::max(cap - next, 0);
        state = -103;
    }
    // A first failure starts the trace afresh and so replaces any warnings kept before it. LEVEL =
    // 0 meets neither condition and stores no text.
    const bool start = (LEVEL < 0 && state >= 0) || (LEVEL > 0 && state == 0);
    const bool append = (LEVEL < 0 && state < 0) || (LEVEL > 0 && state > 0);
    if (start) {
        TRCBLK(T + 10, cap - 11);
        TRCPUT(TEXT, T + 10, len);
        T[10 + len] = 0; // word 11 + len
        state = LEVEL;
        T[3] = 11;
        // A first line of 20 characters fills words 11 to 30, its 0 goes in word 31 and next is
        // 32. An appended line turns word 31 into a line feed and begins at word 32.
        next = 12 + len;
    } else if (append && next <= cap) {
        // Once full (next free position past the last word) even an empty line has no room for its
        // terminator: storing it would write one word past the array.
        T[next - 2] = 10; // the terminating 0 becomes a line feed
        TRCPUT(TEXT, T + (next - 1), len);
        T[next - 1 + len] = 0;
        next += len + 1;
    }
}

} // namespace

void TRCSTR(std::int32_t* IUNIT, int LEVEL, std::string& TEXT, std::string_view MODE) {
    // A positive unit is served before MODE is looked at, so in that case TEXT is written whatever
    // the mode.
    const int unit = IUNIT[0];
    if (unit > 0) {
        // One line of the listing per line of the text (a text may carry line feeds).
        std::string_view t(TEXT.data(), static_cast<std::size_t>(LENNBL(TEXT)));
        for (;;) {
            const std::size_t lf = t.find('\n');
            unit_write(unit, t.substr(0, lf));
            if (lf == std::string_view::npos) break;
            t.remove_prefix(lf + 1);
        }
        return;
    }
    // Word 1 = -321 marks a trace array, and a capacity above 100 ensures room for the 10-word
    // header and some text. The test for an empty MODE must come before MODE[0] is read.
    if (unit != -321 || IUNIT[1] <= 100 || MODE.empty()) return;
    const char m = MODE[0];
    if (m == 'S' || m == 's') {
        trace_store(IUNIT, LEVEL, TEXT);
    } else if (m == 'F' || m == 'f') {
        const int first = IUNIT[3], next = IUNIT[4];
        std::fill(TEXT.begin(), TEXT.end(), ' ');
        // An array with nothing stored leaves TEXT all blank. The count next - first includes the
        // closing 0: first = 11 and next = 32 copy 21 words for a 20-character line.
        if (first >= 11 && next > first) TRCGET(TEXT, IUNIT + (first - 1), next - first);
    }
}

void TRCSTR(std::int32_t* IUNIT, int LEVEL, std::string_view TEXT, std::string_view MODE) {
    // The work is done on a local copy, so text fetched through this overload would not reach the
    // caller. Passing the std::string also selects the other overload, not this one again.
    std::string t(TEXT);
    TRCSTR(IUNIT, LEVEL, t, MODE);
}

void TRCSTR_2(std::int32_t* IUNIT, int LEVEL, std::string& TEXT, std::string_view MODE) {
    TRCSTR(IUNIT, LEVEL, TEXT, MODE);
}

bool square_finite(double V) {
    // 1e154 passes, since its square is 1e308; 1e155 would need 1e310 and gives infinity. An
    // infinite or NaN V is also refused.
    return std::isfinite(V * V);
}

std::string square_overflow_line(int K, double V) {
    return "   Value no" + ed::I(K, 3) + " squares beyond the range of reals : " + ed::E(V, 14, 5, 3, 1);
}

} // namespace zerin
