/*
 * Lists imperfections and plastic-hinge settings for checking the input. Loops over elements and
 * nodes run through a rank table to get external order, read the arrays by internal number and
 * print the external one. The hinge page shows only departures from the default and holds its
 * title back until the first such row.
 */
#include "print/hinge_print.hpp"

#include <string>

#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using namespace echo;

// Elements of the beam, spring, membrane and general-matrix families: the first N1 in external order.
int first_elements(const EchoModel& m) {
    // Both element lists stop at this sum, so a family left out of it would be missing from both
    // pages.
    return m.NBEAM + m.NSPRNG + m.NQUAD + m.NEL70;
}

} // namespace

void print_imperfections(const EchoModel& m, int LPU) {
    if (m.NIMPG < 1) return;
    heading(LPU, 3, "     ------    I M P E R F E C T I O N    D A T A     ------",
            {ed::X(6) + "Imper.    Imper.   Imper.    Offset" + "   Dent1     Dent2    Dentmid",
             ed::X(6) + "group     shape    angle    /length" + "   /diam.    /diam.    /diam."});
    for (int g = 1; g <= m.NIMPG; ++g) {
        std::string row =
            ed::X(2) + ed::I(m.MEXIMP[g - 1], 8) + ed::X(4) + ed::I(m.MIMPTY[g - 1], 5) + ed::X(2);
        // Five reals per group, in the column order of the heading: angle, offset and the three
        // dents.
        for (int w = 0; w < 5; ++w) row += ed::F(m.TIMPER[5 * (g - 1) + w], 10, 6);
        put(LPU, row);
    }
    heading(LPU, 3, "     -----  E L E M E N T   I M E R F E C T I O N S  ------",
            {ed::X(25) + "Element    Imper.", ed::X(25) + "number     group "});
    for (int k = 1; k <= first_elements(m); ++k) {
        const int e = ranked(m.MELSO, k);
        const int g = m.MELIMP[e - 1];
        // Group 0 means no imperfection and must be skipped before g - 1 is used as an index.
        if (g == 0) continue;
        put(LPU, ed::X(23) + ed::I(m.MELEX[e - 1], 8) + ed::I(m.MEXIMP[g - 1], 8));
    }
}

void print_hinge_restrictions(const EchoModel& m, int LPU) {
    bool titled = false;
    // Either list may be the first with a row, so the title has a flag of its own, while the
    // column heads of each list hang on the flag first.
    auto title = [&] {
        if (titled) return;
        titled = true;
        skip(LPU, 3);
        put(LPU, "     ------    P L A S T I C   H I N G E   R E S T R I C T I O N S    ------");
        skip(LPU, 1);
    };
    // -- nodes whose hinge count differs from the count of connected elements --
    bool first = true;
    for (int k = 1; k <= m.NNP; ++k) {
        const int n = ranked(m.NPSO, k);
        const std::int32_t* b = m.NBOUN + 6 * (n - 1);
        int expected = m.MNELNP[n - 1];
        // With ISURF1 set, a node expects one hinge fewer than its connected elements unless its
        // last three boundary words are all 1. Four elements then give 3, so a stored 3 is not
        // listed and a stored 4 is. A node with a single element keeps 1.
        if (m.ISURF1 != 0 && !(b[3] == 1 && b[4] == 1 && b[5] == 1) && expected > 1) expected -= 1;
        if (m.MXAFNP[n - 1] == expected) continue;
        if (first) {
            title();
            skip(LPU, 1);
            put(LPU, ed::X(7) + "NP" + ed::X(5) + "NAF");
            skip(LPU, 1);
            first = false;
        }
        put(LPU, ed::X(1) + ed::I(m.MNPEX[n - 1], 8) + ed::I(m.MXAFNP[n - 1], 8));
    }
    // -- elements with hinge control words --
    first = true;
    // The flag first was set again above, so this list gets its own column heads even when nodes
    // were listed.
    for (int k = 1; k <= first_elements(m); ++k) {
        const int e = ranked(m.MELSO, k);
        const std::int32_t* h = m.MELHIN + 3 * (e - 1);
        if (h[0] == 0 && h[1] == 0 && h[2] == 0) continue;
        if (first) {
            title();
            skip(LPU, 1);
            put(LPU, ed::X(7) + "EL" + ed::X(3) + "IHIN1" + ed::X(3) + "IHIN2" + ed::X(3) + "IHINM");
            skip(LPU, 1);
            first = false;
        }
        put(LPU, ed::X(1) + ed::I(m.MELEX[e - 1], 8) + ed::I(h[0], 8) + ed::I(h[1], 8) + ed::I(h[2], 8));
    }
}

} // namespace zerin
