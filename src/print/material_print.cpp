/*
 * Prints the mass, damping, material and ship curve tables in external-number order by walking
 * ranks 1 to N and turning each rank into an internal number with ranked(). print_materials makes
 * one pass over the materials per table and filters by material type, so a material can show up in
 * several tables. The isotropic and hardening heads are printed even when no row follows, while
 * the spring and curve tables hold their title back until the first match. Numbers used as codes
 * or references are stored as reals among the parameters and are rounded with nint_code before
 * use.
 */
#include "print/material_print.hpp"

#include <algorithm>
#include <string>

#include "common/element_words.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "print/echo_lines.hpp"
#include "print/fracture_impact_pages.hpp"

namespace zerin {
namespace {

using namespace echo;

// External number of material I, 0 for 0.
int ext_mat(const EchoModel& m, int I) {
    return I >= 1 ? m.MEXMAT[I - 1] : 0;
}

// The point curves of type-2 materials whose curve code is in CODES: title once, then per material
// its head and its (force, displacement) pairs; only the pairs the material's row holds are read.
void print_curves(const EchoModel& m, const char* TITLE, std::initializer_list<int> CODES, int LPU) {
    bool titled = false;
    for (int k = 1; k <= m.NMA; ++k) {
        const int i = ranked(m.MASORT, k);
        // The type is tested first because the curve words read below have that meaning only in
        // the parameters of type-2 materials.
        if (m.MATYP[i - 1] != 2) continue;
        const double* P = m.TMAPA + static_cast<long>(m.MXMAPR) * (i - 1);
        if (std::find(CODES.begin(), CODES.end(), nint_code(P[curve_word::kKind])) == CODES.end()) continue;
        if (!titled) {
            skip(LPU, 2);
            put(LPU, ed::X(5) + TITLE + " DEFINED BY DISCRETE POINTS -----");
            titled = true;
        }
        const int n = nint_code(P[curve_word::kPointCount]);
        skip(LPU, 1);
        put(LPU, ed::X(5) + "MAT  TYP     NPOINTS  ");
        put(LPU, ed::X(1) + ed::I(m.MEXMAT[i - 1], 8) + ed::X(1) + ed::I(2, 3) + ed::X(2) + ed::I(n, 9));
        put(LPU, ed::X(5) + "force/moment    displ./rotation ");
        // The point count comes from the input and may exceed the room in the material's row, so
        // it is capped: 11 reals left after the start of the points give 5 pairs. The head above
        // still shows the uncapped n. A count of 0 or less prints the head and no pairs.
        const int pairs = std::min(n, (m.MXMAPR - curve_word::kPoints) / 2);
        const double* points = P + curve_word::kPoints;
        for (int p = 0; p < pairs; ++p)
            put(LPU, ed::X(5) + e1p(points[2 * p], 11, 3) + ed::X(7) + e1p(points[2 * p + 1], 11, 3));
    }
}

} // namespace

void PRILMS(int /*NEL*/, int NNP, int NMASS, const std::int32_t* MPMASS, const std::int32_t* NPSO,
            const std::int32_t* MNPEX, const double* TNMASS, int LPU, int& /*IERR*/) {
    // Leaving before the title keeps the page out of the listing when there are no masses.
    if (NMASS < 1) return;
    skip(LPU, 3);
    put(LPU, ed::X(2) + "--------  L U M P E D   M A S S E S" + "     (DYNAMIC ANALYSIS)  --------");
    skip(LPU, 1);
    put(LPU,
        std::string("     NODE        X-dir      Y-dir      Z-dir") + "      X-rot      Y-rot      Z-rot");
    skip(LPU, 1);
    for (int k = 1; k <= NNP; ++k) {
        const int n = ranked(NPSO, k);
        // MPMASS serves only as a membership test. The masses are taken by node number n, not by
        // the position found in the list, so TNMASS must hold six values for each node.
        if (LOCINT(n, MPMASS, NMASS) == 0) continue;
        std::string row = ed::X(1) + ed::I(MNPEX[n - 1], 8) + ed::X(4);
        for (int d = 0; d < 6; ++d) row += e1p(TNMASS[6 * (n - 1) + d], 11, 3);
        put(LPU, row);
    }
}

void PRIDMP(double ALPHA1, double ALPHA2, int LPU, int& /*IERR*/) {
    skip(LPU, 3);
    put(LPU,
        ed::X(2) + "--------  S T R U C T U R A L   D A M P I N G" + "     (DYNAMIC ANALYSIS)  --------");
    skip(LPU, 1);
    put(LPU, "                 alpha1     alpha2          ");
    skip(LPU, 1);
    put(LPU, ed::X(13) + e1p(ALPHA1, 11, 3) + e1p(ALPHA2, 11, 3));
}

void PRITDP(int, int&) {}

void print_materials(const EchoModel& m, int IFRACT, int NUFRAC, int LPU, int& IERR) {
    // Parameters of internal material i, counted from 1, in a table with MXMAPR reals per
    // material.
    auto P = [&](int i) { return m.TMAPA + static_cast<long>(m.MXMAPR) * (i - 1); };
    // Calls row with the internal number of each material of the given type. The walk goes by
    // rank, so the rows come out sorted by external number.
    auto of_type = [&](int type, auto&& row) {
        for (int k = 1; k <= m.NMA; ++k) {
            const int i = ranked(m.MASORT, k);
            if (m.MATYP[i - 1] == type) row(i);
        }
    };
    auto head = [&](int L) {
        return ed::X(1) + ed::I(m.MEXMAT[L - 1], 7) + ed::X(1) + ed::I(m.MATYP[L - 1], 3) + ed::X(2);
    };

    // -- isotropic materials --
    heading(LPU, 2, ed::X(5) + "-----     M A T E R I A L  " + "  P A R A M E T E R S    -----",
            {ed::X(5) + "MAT  TYP    Youngs     Poiss.     " + "Yield     Density    Thermal",
             ed::X(5) + "            modul.      ratio     " + "stress                expan."});
    of_type(1, [&](int i) {
        std::string row = head(i);
        for (int w = 0; w < 5; ++w) row += e1p(P(i)[w], 11, 3);
        put(LPU, row);
    });

    // -- hardening parameters: odd words, then the products of each pair --
    heading(LPU, 2, ed::X(5) + "-----     H A R D E N I N G  " + "  P A R A M E T E R S    -----",
            {ed::X(5) + "MAT  TYP      C1        C2        C3        " + "C4        C5        C6",
             ed::X(5) + "              A1        A2        A3        " + "A4        A5        A6"});
    of_type(1, [&](int i) {
        const double* H = m.THAPA + static_cast<long>(m.MXHAPR) * (i - 1);
        // The first 12 places take the leading word of each pair and the last 12 the products, so
        // that two printed lines of C values are followed by two of A values. A pair (2, 5) prints
        // C = 2 and A = 10. For k = 7 these land in v[7] and v[19], the second column of the
        // second and fourth lines.
        double v[24];
        for (int k = 0; k < 12; ++k) {
            v[k] = H[2 * k];
            v[12 + k] = H[2 * k + 1] * H[2 * k];
        }
        for (int line = 0; line < 4; ++line) {
            // Material number and type stand on the first of the four lines only; the others are
            // indented by 14 columns, the width of head().
            std::string row = line == 0 ? head(i) : ed::X(14);
            for (int k = 0; k < 6; ++k) row += e1p(v[6 * line + k], 10, 2);
            put(LPU, row);
        }
        skip(LPU, 1);
    });

    // -- nonlinear spring materials: the external numbers of the six characteristics --
    bool titled = false;
    of_type(3, [&](int i) {
        if (!titled) {
            skip(LPU, 2);
            put(LPU, ed::X(5) + "-----     N O N L I N E A R" + "  S P R I N G   M A T E R I A L   -----");
            skip(LPU, 1);
            put(LPU, ed::X(5) + "MAT   TYP      refx       refy       " +
                         "refz      refrx      refry      refrz  ");
            titled = true;
        }
        std::string row = ed::X(1) + ed::I(m.MEXMAT[i - 1], 8) + ed::X(1) + ed::I(3, 3) + ed::X(2);
        // The six references are internal material numbers stored as reals. Each is rounded and
        // turned into an external number, and a reference of 0 prints as 0.
        for (int w = 0; w < 6; ++w) row += ed::I(ext_mat(m, nint_code(P(i)[w])), w == 0 ? 8 : 11);
        put(LPU, row);
    });

    // -- force-displacement curves --
    print_curves(m, "-----     ELASTO-PLASTIC PROPERTIES", {4}, LPU);
    // Curves are split by curve code into two tables, each with its own title. A type-2 material
    // with a code other than 0, 2 or 4 appears in neither.
    print_curves(m, "-----     HYPERELASTIC PROPERTIES", {0, 2}, LPU);

    // -- fracture parameters --
    if (IFRACT >= 1 && NUFRAC == 0) {
        heading(LPU, 2, ed::X(5) + "-----     F R A C T U R E  " + "  P A R A M E T E R S    -----",
                {ed::X(5) + "MATR    CTOD       Ultim.     " + "Ref.      Harden.     Flaw  ",
                 ed::X(5) + " ID     crit.      stress     " + "strain    strain      size  "});
        // FRACPA has 8 reals per material, of which the first five are printed.
        of_type(1, [&](int i) {
            std::string row = ed::X(1) + ed::I(m.MEXMAT[i - 1], 7) + ed::X(2);
            for (int w = 0; w < 5; ++w) row += e1p(m.FRACPA[8 * (i - 1) + w], 11, 3);
            put(LPU, row);
        });
    } else if (IFRACT >= 1 && NUFRAC >= 1) {
        skip(LPU, 2);
        put(LPU, ed::X(5) + "-----     U S E R   D E F I N E D  " + "  F R A C T U R E    -----");
        skip(LPU, 1);
        put(LPU, ed::X(5) + ed::X(37));
        // The user records are tested before PRIUFR receives the pointer. PRIUFR is also the one
        // call here that is given IERR.
        ZERIN_REQUIRE(m.TZERRA != nullptr, "user fracture records are not booked");
        PRIUFR(NUFRAC, m.NEL, m.MELEX, m.TZERRA, m.MXCNTP, LPU, IERR);
    }

    // -- spring characteristics: the 6 x 6 array of each, row by row --
    titled = false;
    of_type(5, [&](int i) {
        // The flag is shared with the nonlinear spring table and was cleared just before this
        // pass; without that, a model with both types would lose this title.
        if (!titled) {
            heading(LPU, 2,
                    ed::X(5) + "-----     S P R I N G     " + "C H A R A C T E R I S T I C S    -----",
                    {ed::X(5) + "MAT TYP" + "     Ki1        Ki2        Ki3" +
                     "        Ki4        Ki5        Ki6"});
            titled = true;
        }
        for (int r = 0; r < 6; ++r) {
            std::string row = r == 0 ? head(i) : ed::X(14);
            // The array is stored column by column, so the element in row r and column c is at r +
            // 6 * c: the second row and fourth column (r = 1, c = 3) read index 19. Swapping the
            // two would print the transpose.
            for (int c = 0; c < 6; ++c) row += e1p(P(i)[r + 6 * c], 11, 3);
            put(LPU, row);
        }
        put(LPU, ed::X(14));
    });
}

void print_ship_curves(const EchoModel& m, int LPU) {
    for (int k = 1; k <= m.NSHPCH; ++k) {
        // The heading sits inside the loop so that a model without ship curves prints nothing.
        if (k == 1) {
            heading(LPU, 2,
                    ed::X(5) + "-----     S H I P     L O A D - " +
                        "I N D E N T A T I O N     D A T A     -----",
                    {ed::X(5) + "SHIP NO       P1           P2" + "           P3           D1            B"});
        }
        const int c = ranked(m.MSHPSO, k);
        std::string row = ed::X(1) + ed::I(m.MEXSHP[c - 1], 8) + ed::X(5);
        // Three blanks separate the five values, with none after the last.
        for (int w = 0; w < 5; ++w) row += e1p(m.TSHPCH[5 * (c - 1) + w], 10, 3) + (w < 4 ? ed::X(3) : "");
        put(LPU, row);
    }
}

} // namespace zerin
