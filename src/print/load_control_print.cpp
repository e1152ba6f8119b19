/*
 * Prints the load side of the input echo: load control in two styles, load histories, time
 * histories, load combinations and displacement control. The functions do not call one another and
 * share only the listing unit and the small heading helpers, so each table can be printed on its
 * own. They read packed arrays with a fixed number of words per row and leave them unchanged. Some
 * tables run to a given count, while others stop at the first empty row.
 */
#include "print/load_control_print.hpp"

#include <algorithm>
#include <string>

#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using namespace echo;

constexpr int kSkipPoints = 10000; // histories of this many points or more are not listed

// The heading of the load-control tables of both styles.
void control_title(int LPU) {
    skip(LPU, 3);
    put(LPU, "     ------    L O A D    C O N T R O L    D A T A     ------");
    skip(LPU, 1);
}

void skipped_line(int LPU) {
    skip(LPU, 1);
    put(LPU, "              ** Print is Skipped due to size **   ");
}

} // namespace

// Prints the table of the style that steps through load combinations. Heading and column titles
// are written even if the first row is already empty.
void print_load_control(int MXLSPC, const std::int32_t* MLOADI, const double* MLOADR, int LPU) {
    control_title(LPU);
    put(LPU, "          ZERIN    Load      Max.       Max.       Max.     Min. ");
    put(LPU, "          load    scaling    load      accum.     no. of    load ");
    put(LPU, "          comb.    factor    level   displacem.    steps    step ");
    skip(LPU, 1);
    for (int k = 1; k <= MXLSPC; ++k) {
        // Each row has two integers (combination, number of steps) and five reals, of which the
        // first four are printed. The columns do not follow the storage order: mr[3] is printed
        // before mr[2].
        const std::int32_t* mi = MLOADI + 2 * (k - 1);
        const double* mr = MLOADR + 5 * (k - 1);
        // The first row without a combination number ends the list, so rows in use must stand
        // together at the front.
        if (mi[0] < 1) break;
        // The reals take the blanks before them but one: a factor or level beyond 999.999 is printed
        // in full (E form beyond the widened field), never as asterisks; smaller ones print as F7.3.
        put(LPU, ed::X(5) + ed::I(mi[0], 8) + ed::X(1) + ed::F_fit(mr[0], 10, 3) + ed::X(1) +
                     ed::F_fit(mr[1], 9, 3) + ed::E(mr[3], 13, 3, 0, 1) + ed::X(4) + ed::I(mi[1], 4) +
                     ed::X(1) + ed::F_fit(mr[2], 9, 3));
    }
}

// Prints the control table of the time-driven style and then the table that ties load cases to
// histories. Each heading is written with its first row, so a count of 0 prints nothing for that
// table.
void PRILCT(int NLOADS, const double* CTRLOA, const std::int32_t* LOAHST, const std::int32_t* MEXHST,
            int NLOHST, int LPU, int& /*IERR*/) {
    for (int k = 1; k <= NLOADS; ++k) {
        // Ten words per row: 0 to 3 are the times and intervals, 4 to 6 the limits of a static
        // row, and 9 is the dynamic flag. Words 7 and 8 are not printed.
        const double* R = CTRLOA + 10 * (k - 1);
        if (k == 1) {
            control_title(LPU);
            put(LPU, "            Load      End      Delta    dTime     dTime   Max.     Max.   Min. ");
            put(LPU, "            Type      Time     Time     Result   TermPri accum.   no. of  load ");
            put(LPU, "                                                         displ.   steps   step ");
        }
        // times, intervals and limits as typed: a value too large for its field, or too small to
        // show in it, is printed in E form (an interval of 1e150 is a sound "never")
        std::string row = ed::X(10) + (nint_code(R[9]) != 0 ? "Dynamic " : "Static  ");
        for (int w = 0; w < 4; ++w) row += ed::F_shown(R[w], 9, 3);
        // The limits on displacement, steps and step size are printed for static rows only; a
        // dynamic row ends after its four times.
        if (nint_code(R[9]) == 0) {
            // The listing shows 0.001 for any smaller value, so a stored 0 prints as 0.001.
            const double minstep = R[6] <= 0.001 ? 0.001 : R[6];
            row += ed::F_shown(R[4], 8, 3) + ed::I(nint_code(R[5]), 8) + ed::F_shown(minstep, 8, 3);
        }
        put(LPU, row);
    }
    for (int k = 1; k <= NLOHST; ++k) {
        if (k == 1) {
            heading(LPU, 3, "     ------    L O A D    H I S T O R Y    D A T A     ------",
                    {"            Load        Time                                      ",
                     "            Case       History                                    "});
        }
        // The second word is a 1-based position in MEXHST, not the user's history number. Below 1
        // means no history and prints 0.
        const int h = LOAHST[2 * (k - 1) + 1];
        put(LPU, ed::X(10) + ed::I(LOAHST[2 * (k - 1)], 5) + ed::X(4) + ed::I(h >= 1 ? MEXHST[h - 1] : 0, 9));
    }
}

// Prints one block per history in the layout of its type. A type without a layout is passed over
// without an error; only a failed lookup sets IERR and ends the page, leaving the blocks already
// written.
void PRITHI(int NTHIST, int MXTHST, const std::int32_t* MEXHST, const double* TIMHST, int LPU, int& IERR) {
    if (NTHIST < 1) return;
    skip(LPU, 2);
    put(LPU, "     -----     T I M E   H I S T O R Y    D E F I N I T I O N S    -----");
    for (int k = 1; k <= NTHIST; ++k) {
        // The order of the blocks is the one KTHPOS gives. From here on j, not k, selects both the
        // row of TIMHST and the external number.
        const int j = KTHPOS(MEXHST, NTHIST, k);
        if (j < 1) {
            skip(LPU, 1);
            put(LPU, "  *** ERROR IN PRITHI ***");
            IERR = -1;
            return;
        }
        const double* H = TIMHST + static_cast<long>(MXTHST) * (j - 1);
        const int ext = MEXHST[j - 1];
        // Word 0 holds the type, and what the following words mean depends on it.
        switch (nint_code(H[0])) {
        case 1: {
            const int n = nint_code(H[1]);
            skip(LPU, 2);
            put(LPU, "                History    Number of ");
            put(LPU, "                  no        points   ");
            put(LPU, ed::X(11) + ed::I(ext, 10) + ed::I(n, 10));
            skip(LPU, 1);
            put(LPU, "                 Time       Factor   ");
            // The number of points is already printed, so a skipped history still shows its size:
            // 9999 points are listed, 10000 are not. The break leaves the switch only, and the
            // next history follows.
            if (n >= kSkipPoints) {
                skipped_line(LPU);
                break;
            }
            // only the pairs the history's row holds: a larger stored count must not read the next history
            const int m = std::min(n, (MXTHST - 2) / 2);
            // Pairs start at word 2. With MXTHST = 11 at most (11 - 2) / 2 = 4 pairs fit; the last
            // one reads words 8 and 9, and the odd word 10 is left out.
            for (int p = 1; p <= m; ++p)
                put(LPU, ed::X(11) + ed::E(H[2 * p], 12, 3, 0, 1) + ed::E(H[2 * p + 1], 12, 3, 0, 1));
            break;
        }
        case 2:
            skip(LPU, 2);
            put(LPU, ed::X(15) + " History    Ampl   Period   Phase    Start   Numb of   Numb of");
            put(LPU, ed::X(15) + "   no                                Time    Periodes  Points  ");
            put(LPU, ed::X(11) + ed::I(ext, 10) + ed::X(2) + ed::F(H[1], 9, 3) + ed::F(H[2], 9, 3) +
                         ed::F(H[3], 8, 3) + ed::F(H[4], 9, 3) + ed::I(nint_code(H[5]), 7) +
                         ed::I(nint_code(H[6]), 8));
            break;
        case 3:
            skip(LPU, 2);
            put(LPU, ed::X(15) + " History   Time    Scaling  Start  ");
            put(LPU, ed::X(15) + "   no    interval  Factor   Time   ");
            skip(LPU, 1);
            put(LPU, ed::X(11) + ed::I(ext, 10) + ed::X(1) + ed::F(H[1], 9, 3) + ed::F(H[2], 9, 3) +
                         ed::F(H[3], 8, 3));
            break;
        case 4: {
            skip(LPU, 2);
            put(LPU, ed::X(15) + " History   Type       T1      T2      Fac    Power");
            // A value below -1e20 marks a factor that was not given, and 1.0 is listed in its
            // place. An ordinary negative factor such as -2 is printed as it is.
            const double fac = H[3] < -1e20 ? 1.0 : H[3];
            // In the same way a power below 1 is listed as 2.
            const int power = nint_code(H[4]) < 1 ? 2 : nint_code(H[4]);
            put(LPU, ed::X(11) + ed::I(ext, 10) + ed::X(4) + "S_Curve " + ed::F(H[1], 8, 3) +
                         ed::F(H[2], 8, 3) + ed::F(fac, 9, 4) + ed::I(power, 5));
            break;
        }
        case 6: {
            const int n = nint_code(H[1]);
            skip(LPU, 2);
            put(LPU, "                History    Number of   Time      ");
            put(LPU, "                  no        points    Increment  ");
            skip(LPU, 1);
            put(LPU, ed::X(11) + ed::I(ext, 10) + ed::I(n, 10) + ed::X(1) + ed::F(H[2], 12, 5));
            if (n >= kSkipPoints) {
                skipped_line(LPU);
                break;
            }
            // Three words come before the values: type, number of points and time increment. A row
            // of MXTHST words therefore holds MXTHST - 3 values.
            const int m = std::min(n, MXTHST - 3); // values the history's row holds
            // With fewer than two values neither the list nor the last time is printed, only the
            // heading lines above.
            if (m < 2) break;
            // Five values to a line, the last line taking what remains: m = 12 gives lines of 5, 5
            // and 2. Value q is word q + 2.
            for (int p = 1; p <= m; p += 5) {
                std::string row = ed::X(10);
                for (int q = p; q <= std::min(m, p + 4); ++q) row += ed::E(H[q + 2], 12, 4, 0, 1);
                put(LPU, row);
            }
            // The first value counts as time 0, so m values span m - 1 increments: 5 values at 0.5
            // end at 2.000. When the stored count exceeds the row, this is the time of the last
            // value listed.
            put(LPU, "' Last Time in current history : " + ed::F((m - 1) * H[2], 12, 3));
            break;
        }
        default: // other types have no print
            break;
        }
    }
}

// Each combination takes four words in MCOMB, of which the first three, the input load cases, are
// printed.
void print_load_combinations(int NLCOMB, const std::int32_t* MCOMB, int LPU) {
    if (NLCOMB < 1) return;
    heading(LPU, 3, "     ------    L O A D     C O M B I N A T I O N S     ------",
            {"               ZERIN       Input    Input    Input",
             "               load         load     load     load",
             "               comb.        case     case     case"});
    for (int c = 1; c <= NLCOMB; ++c) {
        const std::int32_t* m = MCOMB + 4 * (c - 1);
        // An unused combination is passed over, not taken as the end of the table. The number
        // printed is its position c, so gaps show in the numbering.
        if (m[0] == 0 && m[1] == 0 && m[2] == 0) continue;
        put(LPU, ed::X(10) + ed::I(c, 8) + ed::X(5) + ed::I(m[0], 8) + ed::X(1) + ed::I(m[1], 8) + ed::X(1) +
                     ed::I(m[2], 8));
    }
}

// Prints the controlled nodes with direction and weight. MCNODI holds a node and direction pair
// per row and MCNODR one weight. The heading is written even when no row follows.
void print_displacement_control(int MXCNDS, const std::int32_t* MCNODI, const double* MCNODR,
                                const std::int32_t* MNPEX, int LPU) {
    heading(LPU, 3, "     ------    D I S P L A C E M E N T    C O N T R O L    ------",
            {"                 External     Global     Displacement",
             "                  node     displacement     weight   ",
             "                   no.       direction      factor   "});
    static constexpr char kDir[] = "XYZ456";
    for (int k = 1; k <= MXCNDS; ++k) {
        const int node = MCNODI[2 * (k - 1)], dir = MCNODI[2 * (k - 1) + 1];
        // Node 0 ends the list. The test must come before MNPEX is read, since node is a 1-based
        // index there.
        if (node == 0) break;
        // Directions 1 to 3 print as X, Y and Z, and 4 to 6 as their own digit. Any other value
        // prints a question mark instead of indexing past kDir.
        const std::string d(1, dir >= 1 && dir <= 6 ? kDir[dir - 1] : '?');
        put(LPU,
            ed::X(13) + ed::I(MNPEX[node - 1], 8) + ed::X(12) + d + ed::X(1) + ed::F(MCNODR[k - 1], 15, 6));
    }
}

} // namespace zerin
