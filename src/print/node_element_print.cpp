/*
 * Prints the node, element, activation, grout and linear dependency tables, translating internal
 * numbers to external ones and showing 0 where there is no reference. print_elements walks the
 * elements by rank, sends three special types to PRIELS and prints the rest itself, both through
 * main_row and node_pair so that the columns agree. The node list of an element is found through
 * 1-based starts in MPMNPC, and the eccentricities lie parallel to it. The activation and grout
 * tables share the walk in element_list and differ in their title and row callbacks.
 */
#include "print/node_element_print.hpp"

#include <string>

#include "common/element_types.hpp"
#include "model/model_checks.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using namespace echo;

// Seven-character element type texts by text code 1..42 (blank where no type selects a text).
const char* type_text(int code) {
    // Each text must be seven characters wide, because main_row prints it in a field of 7 and the
    // numbers follow directly.
    switch (code) {
    case 15:
        return "   BEAM";
    case 18:
        return " SPRING";
    case 20:
        return "  SHELL";
    case 21:
        return "NLSPRNG";
    case 22:
        return "  PLATE";
    case 24:
        return "SHELL_4";
    case 25:
        return "SHELL_3";
    case 26:
        return " Dummy ";
    case 34:
        return "  Super";
    case 35:
        return "  Riser";
    case 36:
        return "ShlBeam";
    case 37:
        return "  Cable";
    case 38:
        return "  Truss";
    case 39:
        return "  ContS";
    case 40:
        return "LineSpr";
    case 41:
        return "FricSpr";
    case 42:
        return "   Ice ";
    default:
        return "       ";
    }
}

// Text code of an active element of type T with beam model word MOD.
int text_code(int T, int MOD) {
    // The order matters: special types are caught first, and only what is left can use its type
    // number as text code. A type that ELTYOK rejects gets 26, the dummy text.
    if (is_curve_spring(T)) return 21;
    if (T == kPlateType) return 22;
    if (T >= 1001) return 34;
    // Beam models 1 to 5 map to codes 35 to 39, so model 3 gives 37, the cable text. Other model
    // words leave the plain beam text.
    if (T == kBeamType) return MOD >= 1 && MOD <= 5 ? 34 + MOD : 15;
    if (T == kLineSpringType) return 40;
    if (T == kBeamCurveSpringType) return 41;
    if (T == kIceFeatureType) return 42;
    return ELTYOK(T) ? T : 26;
}

// Node j of element e (1-based within its list), 0 when the element has fewer nodes.
int node_of(const EchoModel& m, int e, int j) {
    // The start is 1-based and so is j, hence the 2 subtracted below: start 5 and j = 2 read
    // MNPC[5]. The upper bound of j is checked but not the lower one, so callers must pass at
    // least 1.
    const int first = m.MPMNPC[e - 1], count = m.MPMNPC[e] - first;
    return j <= count ? m.MNPC[first + j - 2] : 0;
}
// External number of node j of element e, 0 when there is none.
int ext_node(const EchoModel& m, int e, int j) {
    const int n = node_of(m, e, j);
    return n >= 1 ? m.MNPEX[n - 1] : 0;
}
// External eccentricity number at node j of element e, 0 when none.
int ext_ecc(const EchoModel& m, int e, int j) {
    // The node test comes first since MELECC is indexed like MNPC: a j beyond the element's nodes
    // would read the entry of the next element.
    if (node_of(m, e, j) == 0 || m.MELECC == nullptr) return 0;
    const int k = m.MELECC[m.MPMNPC[e - 1] + j - 2];
    return k >= 1 ? m.MEXECC[k - 1] : 0;
}
// External number through the map MEX of the internal number I, 0 for 0.
int ext(const std::int32_t* MEX, int I) {
    return I >= 1 ? MEX[I - 1] : 0;
}

// The second node, the coordinate reference and the eccentricities are passed in ready to print,
// because their meaning depends on the element type. The first node, geometry and material are
// looked up here in the same way for each element.
std::string main_row(const EchoModel& m, int e, const char* text, int np2, int lcoor, int ecc1, int ecc2) {
    return ed::X(1) + ed::I(m.MELEX[e - 1], 8) + ed::I(e, 6) + ed::X(1) + ed::A(text, 7) +
           ed::I(ext(m.MEXGEO, m.MELGEO[e - 1]), 8) + ed::I(ext(m.MEXMAT, m.MELMAT[e - 1]), 8) +
           ed::I(ext_node(m, e, 1), 8) + ed::I(np2, 8) + ed::I(lcoor, 8) + ed::I(ecc1, 8) + ed::I(ecc2, 8);
}

// Further nodes from column 40, their eccentricities from column 64: one node (A) or two (A and B).
std::string node_pair(int a, int b, int ea, int eb, bool two) {
    // With two nodes the second takes columns that are blank for a single node, so the
    // eccentricities begin in the same column in both forms.
    if (two) return ed::X(39) + ed::I(a, 8) + ed::I(b, 8) + ed::X(8) + ed::I(ea, 8) + ed::I(eb, 8);
    return ed::X(39) + ed::I(a, 8) + ed::X(16) + ed::I(ea, 8);
}

} // namespace

void print_nodes(const EchoModel& m, int LPU) {
    heading(LPU, 3, "     -----     N O D A L    P O I N T    D A T A     -----",
            {ed::X(5) + "NPEX" + ed::X(4) + "NP" + ed::X(8) + "X" + ed::X(14) + "Y" + ed::X(14) + "Z" +
             "         BOUN.COND."});
    // Indexed by boundary code: 0 and 4 print a blank, 1 an X, 2 a P, 3 an L and 5 an S.
    static constexpr char kCodes[] = " XPL S";
    bool generated = false;
    for (int k = 1; k <= m.NNP; ++k) {
        const int n = ranked(m.NPSO, k);
        const int nex = m.MNPEX[n - 1];
        std::string row = ed::X(1);
        // External number -1 marks a generated node. It has no number to show, so a G is printed
        // and the legend is requested for the end of the table.
        if (nex == -1) {
            row += "G";
            generated = true;
        } else {
            row += ed::I(nex, 8);
        }
        row += ed::I(n, 6);
        for (int c = 0; c < 3; ++c) row += ed::F(m.TCOORD[3 * (n - 1) + c], 15, 6);
        row += ed::X(2);
        for (int d = 0; d < 6; ++d) {
            const int code = m.NBOUN[6 * (n - 1) + d];
            // a code without a character of its own must not index past the table
            row += code >= 0 && code <= 5 ? kCodes[code] : '?';
            row += ' ';
        }
        put(LPU, row);
    }
    if (generated) {
        skip(LPU, 1);
        put(LPU, "    G  -  NODE GENERATED FOR DAMAGED ELEMENT ");
        skip(LPU, 1);
    }
}

void print_elements(const EchoModel& m, int LPU) {
    heading(LPU, 3, "     -----     E L E M E N T     D A T A     -----",
            {"     ELEX  ELNO   ELTYP    GEOM   MATER     NP1     NP2   LCOOR  ECCEN1  ECCEN2"});
    for (int k = 1; k <= m.NEL; ++k) {
        const int e = ranked(m.MELSO, k);
        const int T = m.MELTYP[e - 1];
        // PRIELS looks up the element again, so it gets the rank k and not the element number e.
        if (T == 45 || T == kGeneralMatrixType || T == kSpudcanType) {
            PRIELS(k, m, LPU);
            continue;
        }
        const int loc = m.MELLOC[e - 1];
        // This is tested before any type rule, so a non-structural element prints one row only,
        // even when it is a plate or shell with further nodes.
        if (m.MELPAS[e - 1] >= 1) {
            put(LPU, main_row(m, e, "NONSTRU", ext_node(m, e, 2), ext(m.MEXLOC, loc), ext_ecc(m, e, 1),
                              ext_ecc(m, e, 2)));
            continue;
        }
        // For these types the MELLOC word is a number in the MEXTRA map; for the others it belongs
        // to MEXLOC. Using the wrong map would print an unrelated external number.
        const bool transformed = T == kSpudcanType || T == kTwoNodeSpringType || T == kSpringToGroundType ||
                                 T == kNonlinearSpringToGroundType;
        const int lcoor = ext(transformed ? m.MEXTRA : m.MEXLOC, loc);
        int np2 = ext_node(m, e, 2), ecc1 = ext_ecc(m, e, 1), ecc2 = ext_ecc(m, e, 2);
        // Values that do not apply to the type are set to 0: the springs to ground show neither a
        // second node nor its eccentricity, the ice type drops only the node, and joints keep just
        // their first node.
        if (T == kSpringToGroundType || T == kNonlinearSpringToGroundType || T == kIceFeatureType) np2 = 0;
        if (T == kSpringToGroundType || T == kNonlinearSpringToGroundType) ecc2 = 0;
        if (T == kJointElementType) np2 = ecc1 = ecc2 = 0;
        const int mod = m.MELMOD != nullptr ? m.MELMOD[e - 1] : 0;
        put(LPU, main_row(m, e, type_text(text_code(T, mod)), np2, lcoor, ecc1, ecc2));
        // Nodes 3 and 4 do not fit in the main row and go on a second line; triangular shells have
        // only node 3 there.
        if (T == kPlateType || T == kLineSpringType || T == kQuadShellType)
            put(LPU,
                node_pair(ext_node(m, e, 3), ext_node(m, e, 4), ext_ecc(m, e, 3), ext_ecc(m, e, 4), true));
        if (T == kTriShellType) put(LPU, node_pair(ext_node(m, e, 3), 0, ext_ecc(m, e, 3), 0, false));
    }
}

// K is a rank in external order, not an element number. Unlike print_elements, this prints the
// MELLOC word as it stands, without translating it to an external number.
void PRIELS(int K, const EchoModel& m, int LPU) {
    const int e = ranked(m.MELSO, K);
    const int T = m.MELTYP[e - 1];
    const char* text = m.MELPAS[e - 1] >= 1      ? "NONSTRU"
                       : T == kGeneralMatrixType ? "  SUPER"
                       : T == kSpudcanType       ? "SPUDCAN"
                                                 : type_text(26); // type 45 has no text of its own
    const int nn = m.MPMNPC[e] - m.MPMNPC[e - 1];
    put(LPU, main_row(m, e, text, nn >= 2 ? ext_node(m, e, 2) : 0, m.MELLOC[e - 1], ext_ecc(m, e, 1),
                      ext_ecc(m, e, 2)));
    // Further nodes go two to a line, and an odd one stands alone at the end: with 5 nodes the
    // first line has nodes 3 and 4 and the second has node 5. Elements with up to two nodes get no
    // extra line.
    for (int j = 3; j <= nn; j += 2) {
        const bool two = j + 1 <= nn;
        put(LPU, node_pair(ext_node(m, e, j), two ? ext_node(m, e, j + 1) : 0, ext_ecc(m, e, j),
                           two ? ext_ecc(m, e, j + 1) : 0, two));
    }
}

namespace {

// Elements in external order whose word in LIST is not 0, with their value VALUE(word): the shared
// walk of the activation and grout tables.
template <class Title, class Row>
void element_list(int NEL, const std::int32_t* LIST, const std::int32_t* MELSO, int LPU, Title title,
                  Row row) {
    // The title waits for the first listed element, so a table without entries prints nothing.
    bool first = true;
    for (int k = 1; k <= NEL; ++k) {
        const int e = ranked(MELSO, k);
        if (LIST[e - 1] == 0) continue;
        if (first) title();
        first = false;
        put(LPU, row(e));
    }
}

} // namespace

void PRIACT(int NEL, const std::int32_t* MELACT, const std::int32_t* MELEX, const std::int32_t* MELSO,
            int LPU, int& /*IERR*/) {
    element_list(
        NEL, MELACT, MELSO, LPU,
        [&] {
            skip(LPU, 2);
            put(LPU,
                ed::X(5) + "-----     A C T I V A T E     E L E M E N T   " + "  D A T A          -----");
            skip(LPU, 2);
            put(LPU, ed::X(5) + "    Element      Wake up ");
            put(LPU, ed::X(5) + "     ID          l-case  ");
            skip(LPU, 1);
        },
        [&](int e) {
            // The sign of the word is dropped, so -3 and 3 both print load case 3. Only 0 keeps an
            // element out of the table.
            const int lc = MELACT[e - 1] < 0 ? -MELACT[e - 1] : MELACT[e - 1];
            return ed::X(5) + ed::I(MELEX[e - 1], 7) + ed::X(2) + ed::I(lc, 11);
        });
}

void Pri_Grout(int NEL, const std::int32_t* MELGROUT, const std::int32_t* MELEX, const std::int32_t* MELSO,
               const std::int32_t* MEXMAT, int LPU, int& /*IERR*/) {
    element_list(
        NEL, MELGROUT, MELSO, LPU,
        [&] {
            skip(LPU, 2);
            put(LPU,
                ed::X(5) + "-----     G R O U T E D       E L E M E N T S " + "                   -----");
            skip(LPU, 2);
            put(LPU, ed::X(5) + "    Element      Grout   ");
            put(LPU, ed::X(5) + "     ID           ID     ");
            skip(LPU, 1);
        },
        [&](int e) {
            // The grout word is an internal material number, shown here as the external one.
            return ed::X(5) + ed::I(MELEX[e - 1], 9) + ed::X(2) + ed::I(ext(MEXMAT, MELGROUT[e - 1]), 11);
        });
}

void print_linear_dependencies(const EchoModel& m, int LPU) {
    heading(LPU, 3, ed::X(5) + "-----     L I N E A R   " + "D E P E N D E N C Y   D A T A     -----",
            {ed::X(5) + "Dependent   Master    Indep.   Indep.   " + "       Coupled dofs",
             ed::X(5) + "node        element   node 1   node 2   " + "IX    IY    IZ   IRX   IRY   IRZ"});
    for (int d = 1; d <= m.NLDP; ++d) {
        // Each dependency has 8 words: the dependent node, the master element and six values for
        // the coupled degrees of freedom. The third one starts at offset 16.
        const std::int32_t* t = m.MTCEQ + 8 * (d - 1);
        const int node = t[0], el = t[1];
        // Element 0 means that there is no master element. Type 0 then stands in, so MELTYP is not
        // read in front of its start.
        const int T = el >= 1 ? m.MELTYP[el - 1] : 0;
        // Both independent nodes come from the master element's node list. Springs to ground show
        // 0 for the second one, as in the element table.
        std::string row = ed::X(5) + ed::I(ext(m.MNPEX, node), 7) + ed::I(ext(m.MELEX, el), 10) +
                          ed::I(el >= 1 ? ext_node(m, el, 1) : 0, 10) +
                          ed::I(el >= 1 && T != kSpringToGroundType && T != kNonlinearSpringToGroundType
                                    ? ext_node(m, el, 2)
                                    : 0,
                                9);
        for (int w = 2; w < 8; ++w) row += ed::I(t[w], 6);
        put(LPU, row);
    }
}

} // namespace zerin
