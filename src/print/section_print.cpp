/*
 * Turns model tables into listing pages, one page per public function, and changes none of those
 * tables. The loops over elements, nodes and sections count ranks from 1 and translate each rank
 * to an internal number through ranked(), so rows come out in sorted order while the printed
 * identifiers are the external numbers. Internal numbers start at 1 and the arrays at 0, hence the
 * "- 1" in the subscripts. The two transformation lists write their head only when a first row
 * turns up, whereas the other pages print theirs unconditionally.
 */
#include "print/section_print.hpp"

#include <string>

#include "common/element_types.hpp"
#include "common/text_utils.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using namespace echo;

// Head of the two transformation lists: title, then the column line.
void transformation_head(int LPU, const char* TITLE, const char* HEAD) {
    skip(LPU, 2);
    put(LPU, ed::X(5) + TITLE);
    skip(LPU, 2);
    put(LPU, ed::X(5) + HEAD);
}

// Row of a transformation list: number and the 256-character text without its trailing blanks.
void transformation_row(int LPU, int ID, std::string TEXT) {
    // TEXT is taken by value because it is brought to exactly 256 characters here: a shorter text
    // is padded, a longer one cut.
    TEXT.resize(256, ' ');
    put(LPU, ed::X(5) + ed::I(ID, 9) + ed::X(2) + TEXT.substr(0, LENNBL(TEXT)));
}

// Names are four characters wide, and a code outside 1 to 14 gives four blanks, so the columns of
// print_geometry stay in line. Code 3 gives " BOX", code 15 blanks.
const char* section_name(int code) {
    static const char* const kNames[] = {"PIPE", " I/H", " BOX", " GEN", "LSEC", "WING", "TSEC",
                                         "USYI", "ARB ", "PLAT", "BUOY", "LSGE", "BAR ", "COMP"};
    return code >= 1 && code <= 14 ? kNames[code - 1] : "    ";
}

} // namespace

void print_local_systems(const EchoModel& m, int LPU) {
    heading(LPU, 2, ed::X(5) + "-----     L O C A L    C O O R D I N A T E" + "   S Y S T E M S     -----",
            {ed::X(5) + "ELEX  LCNO          LOCAL-X" + "              LOCAL-Y              LOCAL-Z"});
    for (int k = 1; k <= m.NEL; ++k) {
        const int e = ranked(m.MELSO, k);
        const int T = m.MELTYP[e - 1];
        if (!is_curve_spring(T) && T != kBeamType && T != kSpringToGroundType && T != kSpudcanType) continue;
        // A position below 1 means there is no entry to look up, and the LCNO column then shows 0.
        const int loc = m.MELLOC[e - 1];
        int lcno = 0;
        // The same position leads into different tables by element type: MEXLOC for beams and beam
        // springs, MEXTRA for springs to ground and spudcans. A listed type in neither group keeps
        // 0.
        if (loc >= 1 && (T == kBeamType || T == kBeamSpringType)) lcno = m.MEXLOC[loc - 1];
        if (loc >= 1 && (T == kNonlinearSpringToGroundType || T == kSpringToGroundType || T == kSpudcanType))
            lcno = m.MEXTRA[loc - 1];
        std::string row = ed::X(1) + ed::I(m.MELEX[e - 1], 8) + ed::I(lcno, 8) + ed::X(1);
        // TROT holds nine words per element, column by column, so r + 3 * c walks along a row: the
        // first printed triple is words 0, 3 and 6.
        const double* t = m.TROT + 9 * (e - 1);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) row += ed::F(t[r + 3 * c], 7, 3);
        put(LPU, row);
    }
}

void PRIETR(int NEL, const std::int32_t* MELTRANS, const std::int32_t* MELEX, const std::int32_t* MELSO,
            const std::int32_t* MNPEX, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int LPU,
            int& /*IERR*/) {
    bool first = true;
    for (int k = 1; k <= NEL; ++k) {
        const int e = ranked(MELSO, k);
        // The sign of the reference selects the rule: 0 leaves the element out, a positive value
        // is an internal node number, a negative one is a local end of the element, and -999
        // stands for the mean of its nodes.
        const int v = MELTRANS[e - 1];
        if (v == 0) continue;
        if (first)
            transformation_head(LPU,
                                "----      E L E M E N T     T R A N S F O R M A T I"
                                " O N S        -----",
                                " Element_ID    -- Transformation Update Based on --");
        first = false;
        std::string text;
        // This test has to come before the one for negative values, or -999 would be read as local
        // end 999.
        if (v == -999) {
            text = " All Element Nodes Averaged ";
        } else if (v < 0) {
            // The element's node list starts at the 1-based position MPMNPC[e - 1]: with a start
            // of 11, end 2 (v = -2) is position 12, read as MNPC[11].
            const int pos = MPMNPC[e - 1] + (-v) - 1;
            // The next element's start bounds the list, so MPMNPC needs NEL + 1 entries. An end
            // beyond the list gives node 0, which is printed as 0 instead of being looked up.
            const int node = -v <= MPMNPC[e] - MPMNPC[e - 1] ? MNPC[pos - 1] : 0;
            text = " Local End :" + ed::I(-v, 3) +
                   " ,  Global Node : " + ed::I(node >= 1 ? MNPEX[node - 1] : 0, 10);
        } else {
            text = "                   Global Node : " + ed::I(MNPEX[v - 1], 10);
        }
        transformation_row(LPU, MELEX[e - 1], text);
    }
}

void PRIMTR(int NNP, const std::int32_t* MLOCNMAS, const std::int32_t* MNPEX, const std::int32_t* NPSO,
            const std::int32_t* MELEX, int LPU, int& /*IERR*/) {
    bool first = true;
    for (int k = 1; k <= NNP; ++k) {
        const int n = ranked(NPSO, k);
        const int e = MLOCNMAS[n - 1];
        // Nodes without an element are passed over before the head is written, so a model with no
        // such masses prints nothing here.
        if (e == 0) continue;
        if (first)
            transformation_head(LPU,
                                "----      L O C A L    T R A N S F.  F O R   N O D "
                                "A L    M A S S E S  ----",
                                " Node_ID       -- Transformation Update Based on --");
        first = false;
        transformation_row(LPU, MNPEX[n - 1], "        Element : " + ed::I(MELEX[e - 1], 10));
    }
}

void print_eccentricities(const EchoModel& m, int LPU) {
    heading(LPU, 2, ed::X(5) + "-----     E C C E N T R I C I T Y" + "      D A T A     -----",
            {ed::X(5) + "EXECC   INTECC " + "    EX         EY         EZ"});
    for (int j = 1; j <= m.NECC; ++j) {
        // An entry is nine words long; its internal number is simply its place j in the table.
        const double* c = m.ECC + 9 * (j - 1);
        put(LPU, ed::X(1) + ed::I(m.MEXECC[j - 1], 8) + ed::X(1) + ed::I(j, 8) + ed::X(1) +
                     ed::E(c[7], 11, 3, 0, 1) + ed::E(c[2], 11, 3, 0, 1) + ed::E(c[3], 11, 3, 0, 1));
    }
}

void print_geometry(const EchoModel& m, int LPU) {
    skip(LPU, 2);
    put(LPU, ed::X(5) + "-----     G E O M E T R Y  " + "  P A R A M E T E R S    -----");
    struct Row {
        const char* label;
        bool zyb; // word of TZYB (else of TGEPA)
        int word;
    };
    // The order here is the order on the page, not that of the stored words: word 9 is printed
    // before word 5. Words count from 1.
    static const Row kRows[] = {
        {"Cross-sectional area              :", false, 1}, {"Torsional moment of inertia       :", false, 2},
        {"Moment of inertia about y-axis    :", false, 3}, {"Moment of inertia about z-axis    :", false, 4},
        {"Plastic torsional section modulus :", false, 9}, {"Plastic sect. modulus about y-axis:", false, 5},
        {"Plastic sect. modulus about z-axis:", false, 6}, {"Shear area, y-axis                :", false, 7},
        {"Shear area, z-axis                :", false, 8}, {"Initial yield surface extension   :", true, 2},
        {"Initial bounding surface exten.   :", true, 3},  {"Cyclic yield surface extension    :", true, 5},
        {"Cyclic bounding surface exten.    :", true, 6},
    };
    // The rank r runs on from block to block. The body runs at least once, so a model without
    // sections still gets the labels, with no values beside them.
    int r = 1;
    do {
        // -- collect up to four printable sections from the next rank on --
        int block[4], n = 0;
        // A skipped section uses up a rank but no column, so blocks are filled with printable
        // sections: seven of them give a block of four and one of three.
        while (n < 4 && r <= m.NGE) {
            const int g = ranked(m.MGESOR, r++);
            const int type = m.MGETYP[g - 1];
            if (type >= 1 && type != 15) block[n++] = g;
        }
        std::string num = ed::X(5) + "Geometry number                   :";
        std::string typ = ed::X(5) + "Geometry type                     :";
        // Columns advance by ten characters in all lines: 7 digits and 3 blanks for the number, 6
        // blanks and 4 letters for the type, 10 for a value.
        for (int i = 0; i < n; ++i) {
            num += ed::I(m.MEXGEO[block[i] - 1], 7) + (i + 1 < n ? ed::X(3) : "");
            typ += ed::X(i == 0 ? 4 : 6) + section_name(m.MGETYP[block[i] - 1]);
        }
        skip(LPU, 1);
        put(LPU, num);
        put(LPU, typ);
        for (const Row& row : kRows) {
            std::string line = ed::X(5) + row.label;
            for (int i = 0; i < n; ++i) {
                const int g = block[i];
                // Both tables lie section after section, MXZYB or MXGEPR words apart: with a
                // stride of 10, word 2 of section 3 is at index 10 * 2 + 2 - 1 = 21.
                const double v = row.zyb ? m.TZYB[static_cast<long>(m.MXZYB) * (g - 1) + row.word - 1]
                                         : m.TGEPA[static_cast<long>(m.MXGEPR) * (g - 1) + row.word - 1];
                line += ed::E(v, 10, 3, 0, 1);
            }
            put(LPU, line);
        }
    } while (r <= m.NGE);
}

} // namespace zerin
