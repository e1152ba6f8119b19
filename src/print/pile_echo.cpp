/*
 * Turns flat pile, soil and material records into listing tables, replacing internal numbers by
 * external ones. PRIPIL prints one row per pile and then passes the soil records one by one to
 * PRIPIL_1, whose failure ends the pages. Pri_APISoil stands apart: it picks its rows from the
 * material records by type and kind. Ids and kinds are kept as reals in the soil, geometry and
 * material records, so nint_code makes them integers before they are compared or printed.
 */
#include "print/pile_echo.hpp"

#include <cmath>
#include <string>

#include "common/nearest_integer.hpp"
#include "foundation/soil_curve_kit.hpp"
#include "foundation/soil_layers.hpp"
#include "platform/edit.hpp"
#include "print/echo_lines.hpp"

namespace zerin {
namespace {

using echo::put;
using echo::skip;

// Internal number of the element with external number EXT; 0 when there is none.
int internal_element(int EXT, const std::int32_t* MELEX, int NEL) {
    // Linear search over the external numbers; if one occurs twice, the first element wins.
    // Results count from 1, which leaves 0 free to mean not found.
    for (int e = 1; e <= NEL; ++e)
        if (MELEX[e - 1] == EXT) return e;
    return 0;
}

// External number of item I of the list MEX, or I itself below 1 (nothing referred to).
int external_or_value(int I, const std::int32_t* MEX) {
    return I >= 1 ? MEX[I - 1] : I;
}

} // namespace

void PRIPIL(const PileEchoData& D, int LPU, int& IERR) {
    // Without piles the soil pages are left out too, even when NSOIL is above 0.
    if (D.NPILE < 1) return;
    skip(LPU, 2);
    put(LPU, "-------------------------  P I L E    D A T A ------------------------------");
    skip(LPU, 1);
    put(LPU, "    Pile   Pile Top Pile Tip   Soil   Pile    Pile     Loc   Pile    Number ");
    put(LPU, "     ID      Node     Node      ID    Matr    Geom     Coo  Imperf  of pipes");
    skip(LPU, 1);
    int pipes = 1; // a pile of another pipe kind repeats the previous pile's count; the first has one
    for (int p = 1; p <= D.NPILE; ++p) {
        const std::int32_t* w = D.MPILE + 10L * (p - 1);
        const int e = internal_element(w[0], D.MELEX, D.NEL);
        int top = 0, tip = 0;
        if (e >= 1) {
            // MPMNPC counts from 1: if it holds 7 for this element, the top node is MNPC[6] and
            // the tip MNPC[7]. An element that is not found skips this step and prints 0 for both
            // nodes.
            top = D.MNPEX[D.MNPC[D.MPMNPC[e - 1] - 1] - 1];
            tip = D.MNPEX[D.MNPC[D.MPMNPC[e - 1]] - 1];
        }
        // A soil number outside 1 to NSOIL prints as 0 instead of reading outside SOILDA.
        const int soil =
            w[3] >= 1 && w[3] <= D.NSOIL ? nint_code(D.SOILDA[static_cast<long>(D.MXSOIL) * (w[3] - 1)]) : 0;
        // A geometry number below 1 leaves g null; id and kind then become 0 and the pipe count
        // stays as it was.
        const double* g = w[5] >= 1 ? D.PILGEO + static_cast<long>(D.MXPILG) * (w[5] - 1) : nullptr;
        const int geo = g != nullptr ? nint_code(g[0]) : 0;
        const int kind = g != nullptr ? nint_code(g[1]) : 0;
        // Only kinds 1 and 2 set the count: after a kind 2 pile with 4 pipes, a pile of kind 3
        // also shows 4.
        if (kind == 1) pipes = 1;
        if (kind == 2) pipes = nint_code(g[5]);
        put(LPU, ed::I(w[0], 9) + ed::I(top, 9) + ed::I(tip, 9) + ed::I(soil, 8) +
                     ed::I(external_or_value(w[4], D.MEXMAT), 8) + ed::I(geo, 8) +
                     ed::I(external_or_value(w[6], D.MEXLOC), 8) +
                     ed::I(external_or_value(w[7], D.MEXIMP), 8) + ed::I(pipes, 8));
    }
    for (int k = 1; k <= D.NSOIL; ++k) {
        int e = 0;
        // Each soil gets a fresh e, so an error already held in IERR is not taken for a failure of
        // this soil.
        PRIPIL_1(k, D.SOILDA + static_cast<long>(D.MXSOIL) * (k - 1), D.MXSOIL, LPU, e);
        if (e != 0) {
            put(LPU, "*** ERROR IN PRIPIL ***");
            IERR = -1;
            return;
        }
    }
}

void PRIPIL_1(int K, const double* SOIL, int MXSOIL, int LPU, int& IERR) {
    // The page title goes with soil 1 only, so the soils have to be printed from K = 1 upwards.
    if (K == 1) {
        skip(LPU, 2);
        put(LPU, "-------------------------  S O I L    D A T A ------------------------------");
    }
    // The layer count is settled before the head is written, so a record without layers leaves no
    // half-finished table.
    const int nlayers = PILNPT(SOIL, MXSOIL);
    if (nlayers < 1) {
        put(LPU, "*** ERROR IN PRIPIL_1 ***");
        IERR = -1;
        return;
    }
    const int type = nint_code(SOIL[1]);
    skip(LPU, 1);
    put(LPU, "     Soil_ID  Type  Z_mud      D_ref     F_Fac     L_Fac ");
    std::string row = ed::X(2) + ed::I(nint_code(SOIL[0]), 7) + ed::I(type, 7);
    // With three decimals a factor of 0.0004 would show as 0.000, so one small factor moves all
    // four values to exponent form.
    const bool small = SOIL[4] < 0.001 || SOIL[5] < 0.001;
    for (int j = 2; j <= 5; ++j) row += small ? ed::E(SOIL[j], 12, 3) : ed::F(SOIL[j], 10, 3);
    put(LPU, row);
    // Other soil types get no layer table; their head alone counts as success.
    if (type != 1 && type != 2) return;
    const int width = type == 1 ? 5 : 3;
    skip(LPU, 1);
    put(LPU, type == 1 ? "                    Z_top      Z_bott    P-Y       T-Z       Q-Z "
                       : "                    Z_top      Z_bott API_SOIL ");
    for (int i = 1; i <= nlayers; ++i) {
        // Layers follow the six head words. For type 1, layer 2 starts at SOIL[11], which is also
        // L[5] of layer 1.
        const double* L = SOIL + 6 + width * (i - 1);
        // a layer ends where the next one begins; the last one at its own bottom
        const double bottom = i < nlayers ? L[width] : L[1];
        std::string line = ed::X(12) + ed::F(L[0], 12, 2) + ed::F(bottom, 12, 2) + ed::I(nint_code(L[2]), 8);
        if (type == 1) line += ed::I(nint_code(L[3]), 10) + ed::I(nint_code(L[4]), 10);
        put(LPU, line);
    }
}

void Pri_APISoil(int MXMAPR, int NMA, const std::int32_t* MATYP, const std::int32_t* MEXMAT,
                 const double* TMAPA, const std::int32_t* MASORT, int LPU) {
    constexpr int kApiSoil = 4, kSand = 3;
    bool titled = false;
    // Two passes over the same ranking split the materials into two tables with different columns;
    // a kind other than sand, even an unknown one, falls into the first.
    for (const bool sands : {false, true}) {
        bool headed = false;
        for (int k = 1; k <= NMA; ++k) {
            const int m = echo::ranked(MASORT, k);
            if (MATYP[m - 1] != kApiSoil) continue;
            const double* W = TMAPA + static_cast<long>(MXMAPR) * (m - 1);
            const int kind = nint_code(W[0]);
            if ((kind == kSand) != sands) continue;
            // The title flag outlives both passes while the heading flag restarts in each, so a
            // model with sands only gets no clay heading, and one without API soils prints
            // nothing.
            if (!titled) {
                skip(LPU, 2);
                put(LPU, "-------------------------  A P I  _  S O I L  ------------------------------");
                skip(LPU, 1);
                put(LPU, " Unit weights Gam, N/m3: below 12000 submerged ones, 15000 or more total ones (12000 to");
                put(LPU, " 15000 refused); a total one's curves use its submerged weight Gam - 9810");
            }
            titled = true;
            if (!headed) {
                skip(LPU, 1);
                put(LPU,
                    sands
                        ? " API_Soil_ID    Soil   LoadType    Gam   Plug    Phi   Delta   Nq         QpLim "
                        : " API_Soil_ID    Soil   LoadType    Gam   Plug    Su    Eps50   J  TresF   QpLim ");
                skip(LPU, 1);
            }
            headed = true;
            const int load = nint_code(W[1]);
            const char* kind_text = kind == 1       ? "SoftClay"
                                    : kind == 2     ? "StifClay"
                                    : kind == kSand ? "  Sand  "
                                                    : "        ";
            const char* load_text = load == 1 ? "Static  " : load == 2 ? "Cyclic  " : "        ";
            std::string row = ed::I(MEXMAT[m - 1], 9) + ed::X(5) + kind_text + ed::X(2) + load_text +
                              ed::I(nint_code(W[2]), 7) + ed::I(nint_code(W[3]), 5);
            // From W[4] on, the words differ by kind: QpLim is W[7] for sands but W[8] for the
            // others.
            if (sands)
                row += ed::I(nint_code(W[4]), 8) + ed::X(2) + ed::I(nint_code(W[5]), 6) +
                       ed::I(nint_code(W[6]), 5) + ed::X(5) + echo::e1p(W[7], 10, 2);
            else
                row += ed::F(W[4], 10, 0) + ed::F(W[5], 6, 3) + ed::F(W[6], 5, 2) + ed::F(W[7], 5, 2) +
                       echo::e1p(W[8], 10, 2);
            put(LPU, row);
            // the tip resistance takes Nq from the API fit of delta, whatever Nq the record gives
            if (sands) {
                const double fit = soil::sand_nq(W[5]);
                // Half a unit of the second printed decimal is tolerated: 40.00 against a fit of
                // 40.004 stays silent, 40.02 is reported.
                if (std::fabs(fit - W[6]) > 0.005)
                    put(LPU, "          Nq" + ed::F(W[6], 8, 2) +
                                 " is replaced by the API fit of Delta:" + ed::F(fit, 8, 2));
            }
        }
    }
}

} // namespace zerin
