/*
 * Prints the numbering of the equation system as tables: the equation numbers of each node, the
 * same numbers gathered element by element, the constraint equations, the elements around each
 * node and the size of the system. The functions do not depend on one another and leave the model
 * unchanged. The node and element tables run by rank through NPSO and MELSO, but the arrays are
 * addressed by the internal number found there. Stored positions count from 1, hence the many
 * subtractions of 1.
 */
#include "print/equation_print.hpp"

#include <algorithm>
#include <string>

#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using namespace echo;

// Reads six words from V on, the number MEQN holds per node.
std::string six(const std::int32_t* V) {
    std::string s;
    for (int d = 0; d < 6; ++d) s += ed::I(V[d], 6);
    return s;
}

} // namespace

void print_location_vectors(const EchoModel& m, int NEQ, int LPU) {
    skip(LPU, 2);
    put(LPU, ed::X(5) + "-----     N P     L O C A T I O N" + "     V E C T O R    -----");
    skip(LPU, 1);
    // The 6 leading blanks make UX end in column 22, where the first number of a row ends after
    // its 16 lead columns; the other labels follow every 6 columns.
    const std::string cols = ed::X(6) + "UX" + ed::X(4) + "UY" + ed::X(4) + "UZ" + ed::X(4) + "RX" +
                             ed::X(4) + "RY" + ed::X(4) + "RZ";
    put(LPU, ed::X(5) + "NPX" + ed::X(4) + "NP" + cols);
    skip(LPU, 1);
    for (int k = 1; k <= m.NNP; ++k) {
        const int n = ranked(m.NPSO, k);
        put(LPU, ed::X(1) + ed::I(m.MNPEX[n - 1], 8) + ed::X(1) + ed::I(n, 4) + ed::X(2) +
                     six(m.MEQN + 6 * (n - 1)));
    }
    skip(LPU, 1);
    put(LPU, ed::X(5) + "NUMBER OF EQUATIONS   =" + ed::I(NEQ, 6));

    skip(LPU, 2);
    put(LPU, ed::X(5) + "-----     E L E M E N T     L O C A T I O N" + "     V E C T O R     -----");
    skip(LPU, 3);
    put(LPU, ed::X(5) + "ELX" + ed::X(4) + "EL" + cols);
    skip(LPU, 1);
    for (int k = 1; k <= m.NEL; ++k) {
        const int e = ranked(m.MELSO, k);
        // MPMNPC[e] is where the next element starts, so the array needs NEL + 1 words. Only the
        // first node's line carries the element numbers; the others get 16 blanks, the same width
        // as 1 + 8 + 1 + 4 + 2.
        for (int p = m.MPMNPC[e - 1]; p < m.MPMNPC[e]; ++p) {
            const int n = m.MNPC[p - 1];
            const std::string lead =
                p == m.MPMNPC[e - 1] ? ed::X(1) + ed::I(m.MELEX[e - 1], 8) + ed::X(1) + ed::I(e, 4) + ed::X(2)
                                     : ed::X(16);
            put(LPU, lead + six(m.MEQN + 6 * (n - 1)));
        }
    }
}

void print_constraint_equations(const EchoModel& m, int LPU) {
    if (m.NLDP < 1) return;
    heading(LPU, 2, ed::X(5) + "-----     L I N E A R   D E P E N D E N C Y" + "     -----",
            {ed::X(5) + "Dependent   Master         CONSTRAINT " + "EQUATION DEFINITION",
             ed::X(5) + "node        element           Degree of " + "freedom number",
             ed::X(5) + "                       ISL   IM1   IM2   " + "IM3   IM4   IM5   IM6",
             ed::X(5) + "                             IM7   IM8   " + "IM9   IM10  IM11  IM12"});
    int c = 0;
    for (int d = 1; d <= m.NLDP; ++d) {
        const std::int32_t* t = m.MTCEQ + 8 * (d - 1);
        const int node = t[0] >= 1 ? m.MNPEX[t[0] - 1] : 0;
        const int el = t[1] >= 1 ? m.MELEX[t[1] - 1] : 0;
        for (int w = 2; w < 8; ++w) {
            if (t[w] == 0) continue;
            // c counts the nonzero words met so far and is what addresses MPMCEQ; t[w] itself is
            // only tested for 0. The constraint equations must therefore be stored in the order of
            // this double loop.
            ++c;
            const int first = m.MPMCEQ[c - 1], last = m.MPMCEQ[c] - 1;
            // dependent degree of freedom and the first six master ones, then the other six
            std::string row = ed::X(4) + ed::I(node, 6) + ed::X(6) + ed::I(el, 6) + ed::X(3);
            // The 25 lead columns of the row plus 6 for the dependent number make 31, so the
            // seventh master number falls under the first.
            std::string more = ed::X(31);
            for (int q = first; q <= last; ++q) {
                const int i = q - first; // 0: the dependent one
                if (i <= 6)
                    row += ed::I(m.MMCEQ[q - 1], 6);
                else
                    more += ed::I(m.MMCEQ[q - 1], 6);
            }
            put(LPU, row);
            // One dependent and six master numbers fill the first line. Of 9 numbers, those with i
            // = 7 and 8 go to the second.
            if (last - first + 1 > 7) put(LPU, more);
        }
    }
}

void print_connectivity(const EchoModel& m, int LPU) {
    heading(LPU, 2, ed::X(5) + "-----     N P     C O N N E C T I V I T Y     -----",
            {ed::X(6) + "NPX   NP  NAF       EL1     EL2     EL3     EL4" + "     EL5     EL6   ..ETC."});
    for (int k = 1; k <= m.NNP; ++k) {
        const int n = ranked(m.NPSO, k);
        // A node has MXELNP places in MELNP; the cap keeps a larger count from running into the
        // next node's column.
        const int count = std::min(m.MNELNP[n - 1], m.MXELNP);
        std::string row = ed::X(1) + ed::I(m.MNPEX[n - 1], 8) + ed::X(1) + ed::I(n, 4) + ed::X(1) +
                          ed::I(m.MXAFNP[n - 1], 4) + ed::X(2);
        for (int j = 1; j <= count; ++j) {
            const int e = m.MELNP[static_cast<long>(m.MXELNP) * (n - 1) + j - 1];
            // The line is written only once a tenth element is at hand, so nine elements leave no
            // empty line behind and 20 give lines of 9, 9 and 2. A node without elements still
            // gets its row.
            if (j > 1 && (j - 1) % 9 == 0) {
                put(LPU, row);
                row = ed::X(21);
            }
            row += ed::I(e >= 1 ? m.MELEX[e - 1] : 0, 8);
        }
        put(LPU, row);
    }
}

void print_solution_data(int NEQ, int NTK, int LPU) {
    skip(LPU, 3);
    put(LPU, ed::X(5) + "-----       S O L U T I O N   D A T A       -----");
    skip(LPU, 1);
    put(LPU, ed::X(15) + "Number of equations                " + ed::I(NEQ, 6));
    put(LPU, ed::X(15) + "Array length of tangential matrix  " + ed::I(NTK, 6));
}

} // namespace zerin
