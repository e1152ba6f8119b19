/*
 * Prints the joint capacity page: for each joint a line with its chords, rule and formulation,
 * then a table of the braces that meet there. PRIJNT goes through the elements listed at the joint
 * node and asks JNTBRC for the brace behind each. The brace's number comes from that answer, while
 * connection type, angle, gap and capacities come from the section and material of the element at
 * the joint itself. Nothing in the model is changed.
 */
#include "print/joint_print.hpp"

#include <cmath>
#include <string>

#include "common/element_types.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

const char* rule_text(int RULE) {
    switch (RULE) {
    case -1:
        return "         API   ";
    case -2:
        return "         DoE   ";
    case -3:
        return "         USER  ";
    case -4:
        return "         MSL   ";
    case -5:
        return "        Bremm  ";
    case -6:
        return "   Norsok N-004";
    case -101:
        return "       UserSpri";
    case -1001:
        return "       Grouted ";
    default:
        return "               ";
    }
}

// Codes without a case here, 2 among them, print as UnKnown.
const char* form_text(int F) {
    switch (F) {
    case 0:
        return "       Old     ";
    case 1:
        return "      Spring   ";
    case 3:
        return "      Plast    ";
    default:
        return "     UnKnown   ";
    }
}

int nearest(double V) {
    return nint_code(V);
}

} // namespace

// Turns E into a position with LOCINT, picks the element's new end node by the sign of the
// external node numbers, and reads the first two elements listed at that node. Both results are
// zeroed first, so the early returns report no brace.
void JNTBRC(int E, const EchoModel& M, int& BRACE, int& END) {
    BRACE = END = 0;
    if (E >= 0) return;
    const int e = LOCINT(E, M.MELEX, M.NEL);
    if (e < 1) return;
    const int* nodes = M.MNPC + M.MPMNPC[e - 1] - 1;
    const int x1 = M.MNPEX[nodes[0] - 1], x2 = M.MNPEX[nodes[1] - 1];
    int c = 0;
    // A negative external number marks the new node. When both ends are negative the one of
    // smaller magnitude is taken: of -7 and -9 it is -7. When neither is, the second end is used.
    if (x1 < 0 && x2 < 0)
        c = std::abs(x1) < std::abs(x2) ? nodes[0] : nodes[1];
    else
        c = x1 < 0 ? nodes[0] : nodes[1];
    const std::int32_t* list = M.MELNP + std::int64_t{M.MXELNP} * (c - 1);
    BRACE = list[0];
    // The element list must hold the brace first and this joint element second. If the second is
    // another element, BRACE stays set and END stays 0.
    if (BRACE < 1 || list[1] != e) return;
    const int* b = M.MNPC + M.MPMNPC[BRACE - 1] - 1;
    // END tells which of the brace's first two nodes is the shared one; it stays 0 if neither is.
    END = b[0] == c ? 1 : (b[1] == c ? 2 : 0);
}

void PRIJNT(int NJOINT, const std::int32_t* MJNTDA, const double*, const std::int32_t* MJNTFORM,
            const EchoModel& M, int LPU, int&) {
    // MJNTDA is stored column by column with NJOINT items in each. With NJOINT = 4, da(2, 3) is
    // item (3 - 1) * 4 + 2 - 1 = 9, counted from 0.
    auto da = [&](int j, int c) { return MJNTDA[std::int64_t{c - 1} * NJOINT + j - 1]; };
    auto out = [&](const std::string& L) { unit_write(LPU, L); };
    out("");
    out("");
    out("     -----     J O I N T   C A P A C I T Y   C H E C K              -----");
    for (int j = 1; j <= NJOINT; ++j) {
        const int node = da(j, 1), c1 = da(j, 2), c2 = da(j, 3), geo = da(j, 4), rule = da(j, 5);
        for (int i = 0; i < 4; ++i) out("");
        out("     NODE         Chord      Chord      Chord     Capacity     Element ");
        out("      ID          elem 1     elem 2      geo        rule     Formulation ");
        const bool own_section = rule == -1 || rule == -2 || rule == -4 || rule == -6;
        // The chord section's external number is shown for these four rules only; with other
        // rules, or without a section (geo below 1), the column shows 0.
        const int section = own_section && geo >= 1 ? M.MEXGEO[geo - 1] : 0;
        out(" " + ed::I(M.MNPEX[node - 1], 7) + "  " + ed::I(M.MELEX[c1 - 1], 11) +
            ed::I(M.MELEX[c2 - 1], 11) + ed::I(section, 11) + rule_text(rule) + form_text(MJNTFORM[j - 1]));
        // Rule -3 (USER) ends after the joint's heading line and has no brace table.
        if (rule == -3) continue;
        out("");
        out("     -------------------------   ");
        // The two chords are taken off the number of elements at the node: 5 elements give 3
        // braces.
        out("     Data for the " + ed::I(M.MNELNP[node - 1] - 2, 3) + " braces :");
        out("     -------------------------   ");
        out("");
        out("     Brace  Conn   Angle    Gap      Axial       MipB        MopB   ");
        out("      ID    Type   (deg)             Cap.        Cap.        Cap.   ");
        out("");
        const std::int32_t* list = M.MELNP + std::int64_t{M.MXELNP} * (node - 1);
        for (int i = 0; i < M.MNELNP[node - 1]; ++i) {
            const int x = list[i];
            // Leaves out empty entries, both chords and elements of the joint element type.
            // Elements left over with an external number of 0 or more drop out just below, since
            // JNTBRC gives them no brace.
            if (x < 1 || x == c1 || x == c2 || M.MELTYP[x - 1] == kJointElementType) continue;
            int brace = 0, end = 0;
            JNTBRC(M.MELEX[x - 1], M, brace, end);
            if (brace < 1) continue;
            const double* sec = M.TGEPA + std::int64_t{M.MXGEPR} * (M.MELGEO[x - 1] - 1);
            const double* mat = M.TMAPA + std::int64_t{M.MXMAPR} * (M.MELMAT[x - 1] - 1);
            const int code = nearest(sec[15]);
            int angle = nearest(sec[17]);
            // Folds the angle to the acute side, so 120 degrees prints as 60. This comes before
            // the test for 90 that separates T from Y.
            if (angle > 90) angle = 180 - angle;
            // The strength word sits at a different place in the material for beam elements (third
            // word) than for the others (tenth).
            const double fy = M.MELTYP[x - 1] == kBeamType ? mat[2] : mat[9];
            double cap[3] = {fy * sec[0], fy * sec[4], fy * sec[5]};
            // With rule -101 the capacities are stored in the material itself and replace the
            // products of strength and section words.
            if (rule == -101) cap[0] = mat[10], cap[1] = mat[14], cap[2] = mat[15];
            std::string caps;
            for (double v : cap) caps += ed::E(v, 12, 3, 0, 1);
            const std::string head = " " + ed::I(M.MELEX[brace - 1], 7) + "   ";
            // Each branch fills the same column widths. Only K and KT print a gap; the others put
            // 9 blanks there, and NoChk 6 more for the angle, so the capacities stay aligned. A
            // code not listed prints no line.
            switch (code) {
            case 1:
                out(head + (angle == 90 ? "   T  " : "   Y  ") + ed::I(angle, 6) + ed::X(9) + caps);
                break;
            case 4:
                out(head + "   X  " + ed::I(angle, 6) + ed::X(9) + caps);
                break;
            case 2:
                out(head + "   K  " + ed::I(angle, 6) + ed::F(sec[16], 9, 3) + caps);
                break;
            case 3:
                out(head + "  KT  " + ed::I(angle, 6) + ed::F(sec[16], 9, 3) + caps);
                break;
            case 0:
                out(head + "NoChk " + ed::X(6) + ed::X(9) + caps);
                break;
            default:
                break;
            }
        }
    }
}

} // namespace zerin
