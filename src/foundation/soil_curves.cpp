/*
 * Builds finished soil curves: the codes select a generator, its work table of (displacement,
 * resistance) pairs is swapped to (resistance, displacement), put in rising order of displacement
 * and thinned, and API soils then pass through the pile group step when a group is given. The rest
 * prints a curve as one report line and finds the pile whose tip lies in a layer. The row width
 * used by that search outlives the call.
 */
#include "foundation/soil_curves.hpp"

#include <algorithm>
#include <string>

#include "common/constants.hpp"
#include "common/geometry.hpp"
#include "common/nearest_integer.hpp"
#include "foundation/api_curves.hpp"
#include "foundation/disc_curves.hpp"
#include "foundation/pile_groups.hpp"
#include "foundation/soil_curve_kit.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

using soil::Curve;
using soil::kMaxPoints;

// The row width TIPPIL used last (kept between calls).
RunBlock<int> TIPWID(3);

using Generator = void (*)(std::string_view, double*, std::string_view, double, double, double, double,
                           double, double, int&, double*, int, int&);

// The finished table of the generator's NW work points.
void finish_table(std::string_view LABEL, int NW, const double* WORK, int& N, double* CURVE) {
    if (soil::curve_of(LABEL) == Curve::qz) {
        ZERIN_ASSERT(NW >= 2 && NW + 2 <= kMaxPoints, "tip curve of more points than a table holds");
        // two points of small tension resistance before the origin
        const double z2 = WORK[2], q2 = WORK[3];
        // Pulling the tip up meets almost no resistance, yet the curve still has points there.
        // With a first point of 0.002 m and 2.5e5 N, both get -0.25 N, at -2 m and -2e-9 m, so
        // displacements keep rising up to the origin.
        CURVE[0] = CURVE[2] = -q2 * 1e-6;
        CURVE[1] = -1000.0 * z2;
        CURVE[3] = -z2 * 1e-6;
        for (int k = 0; k < NW; ++k) {
            CURVE[4 + 2 * k] = WORK[2 * k + 1];
            CURVE[5 + 2 * k] = WORK[2 * k];
        }
        N = NW + 2;
        CRVCMP(CURVE, CURVE, N);
        return;
    }
    // Integer halving keeps just the leading points of positive displacement: NW = 5 gives m = 2.
    // The origin and the negative side are rebuilt below from the thinned half, which keeps the
    // curve symmetric even when CRVCMP lowers m.
    int m = NW / 2;
    ZERIN_ASSERT(2 * m + 1 <= kMaxPoints, "curve of more points than a table holds");
    double half[2 * kMaxPoints];
    for (int k = 0; k < m; ++k) {
        half[2 * k] = WORK[2 * k + 1];
        half[2 * k + 1] = WORK[2 * k];
    }
    CRVCMP(half, half, m);
    for (int k = 0; k < m; ++k) {
        CURVE[2 * k] = -half[2 * (m - 1 - k)];
        CURVE[2 * k + 1] = -half[2 * (m - 1 - k) + 1];
        CURVE[2 * (m + 1 + k)] = half[2 * k];
        CURVE[2 * (m + 1 + k) + 1] = half[2 * k + 1];
    }
    CURVE[2 * m] = CURVE[2 * m + 1] = 0.0;
    N = 2 * m + 1;
}

// The generator's work table of a copy of PAR, or false after its failure (IERR 1).
bool generate(Generator G, int ILOAD, const double* PAR, std::string_view LABEL, double X, double D,
              double GAMAVG, double H, double T, int& NW, double* WORK, int LPU, int& IERR) {
    // The generator takes a writable array, so it gets a copy: the caller's values must stay
    // intact for the group step and for the next curve of the same layer.
    double par[20];
    std::copy(PAR, PAR + 20, par);
    G(soil::load_text(ILOAD), par, LABEL, X, D, GAMAVG, H, T, 10.0 * D, NW, WORK, LPU, IERR);
    return IERR == 0;
}

} // namespace

// IERR must be 0 on entry, since generate reads it as the generator's result and any other value
// stops the work before CURVE and N are set. An unknown code gives -1.
void API_Soil(int ISOIL, int ILOAD, const double* PAR, std::string_view LABEL, double X, double D,
              double GAMAVG, double H, int& N, double* CURVE, int LPU, int& IERR, double T,
              const double* GROUP) {
    if (!soil::codes_ok(LPU, soil::api_soil_text(ISOIL), ISOIL, soil::load_text(ILOAD), ILOAD)) {
        IERR = -1;
        return;
    }
    const Generator g = ISOIL == 1 ? API_SoftClay : ISOIL == 2 ? API_StifClay : API_Sand;
    double work[2 * kMaxPoints];
    int nw = 0;
    if (!generate(g, ILOAD, PAR, LABEL, X, D, GAMAVG, H, T, nw, work, LPU, IERR)) return;
    finish_table(LABEL, nw, work, N, CURVE);
    // The group step needs the finished table, as it receives CURVE and N, so it has to follow
    // finish_table.
    if (GROUP[0] > 1e-8) {
        int e = 0;
        API_PilGrp(ISOIL, ILOAD, PAR, LABEL, X, D, GAMAVG, H, N, CURVE, LPU, e, T, GROUP);
        if (e != 0) {
            error_in(LPU, "API_Soil");
            if (IERR != 1) IERR = -1;
        }
    }
}

// Unlike API_Soil, the generator's flag stays in a local variable, so either failure reaches the
// caller as -1, with N and CURVE unset.
void DISK_Soil(int ISOIL, int ILOAD, const double* PAR, std::string_view LABEL, double X, double D,
               double GAMAVG, double H, int& N, double* CURVE, int LPU, int& IERR, double T) {
    if (!soil::codes_ok(LPU, soil::disc_soil_text(ISOIL), ISOIL, soil::load_text(ILOAD), ILOAD)) {
        IERR = -1;
        return;
    }
    double work[2 * kMaxPoints];
    int nw = 0, e = 0;
    if (!generate(ISOIL == 1 ? DISK_ClAY : DISK_Sand, ILOAD, PAR, LABEL, X, D, GAMAVG, H, T, nw, work, LPU,
                  e)) {
        error_in(LPU, "API_Soil");
        IERR = -1;
        return;
    }
    finish_table(LABEL, nw, work, N, CURVE);
}

// Thins a plateau at the final resistance: of consecutive points matching the last value within
// 0.001, the first and the curve's last point stay. Resistances 0, 5, 8, 8, 8, 8 become 0, 5, 8,
// 8. IN and OUT may be the same array, because each pair is read before a write that never gets
// ahead of it.
void CRVCMP(const double* IN, double* OUT, int& N) {
    if (N <= 0) return;
    const double v = IN[2 * (N - 1)];
    int c = 0, kept = 0;
    for (int i = 0; i < N; ++i) {
        const double r = IN[2 * i], d = IN[2 * i + 1];
        c = RELEQL(v, r, 0.001) == 1 ? c + 1 : 0;
        if (c >= 2 && i != N - 1) continue;
        OUT[2 * kept] = r;
        OUT[2 * kept + 1] = d;
        ++kept;
    }
    N = kept;
}

void Pils20(int ISOIL, int ILOAD, std::string_view LABEL, double D, double GAMAVG, double H, double X,
            double TOP, double BOTTOM, int N, const double* CURVE, int LPU, int& IERR, int SOILMAT) {
    (void)H; // the water table is not part of the report
    if (ISOIL == -999) {
        for (int k = 0; k < 3; ++k) unit_write(LPU, "");
        unit_write(LPU, " -------------------------  A P I  _  S O I L  ------------------------------");
        unit_write(LPU, "");
        unit_write(LPU, "");
        unit_write(LPU, std::string(" Type     Dir      Ztop     Zbotm     Depth       Do") +
                            "    GamAvg   Np    For/Strss   Disp    " + "  F2/S2      d2     " +
                            "  F3/S3      d3     " + "  F4/S4      d4     ");
        unit_write(LPU, std::string("                   [m]       [m]       [m]h      [m]") +
                            "    [kN/m3]        [MN/MPa]    [m]     " + "[MN/MPa]    [m]     " +
                            "[MN/MPa]    [m]     ");
        return;
    }
    // DISCSOIL layers show their own soil names
    std::string_view soil = SOILMAT == 5 ? (ISOIL == 1   ? " Clay     "
                                            : ISOIL == 2 ? " Sand     "
                                                         : "")
                                         : (ISOIL == 1   ? " SoftClay "
                                            : ISOIL == 2 ? " StifClay "
                                            : ISOIL == 3 ? " Sand     "
                                                         : "");
    if (!soil::codes_ok(LPU, soil, ISOIL, soil::load_text(ILOAD), ILOAD)) {
        --IERR;
        return;
    }
    // T-Z resistance is spread over the circumference and shown as stress in MPa; the other curves
    // are shown as force in MN.
    const double scale = soil::curve_of(LABEL) == Curve::tz ? 1e-6 / (kPi5 * D) : 1e-6;
    std::string pairs;
    int np = 0;
    for (int k = 0; k < N; ++k) {
        // Leaves out the origin and the negative side, so np is the count of printed pairs, not N:
        // a symmetric table of 2m + 1 points shows m.
        if (!(CURVE[2 * k + 1] >= 1e-20)) continue;
        pairs += ed::F(CURVE[2 * k] * scale, 10, 3) + ed::F(CURVE[2 * k + 1], 10, 3);
        ++np;
    }
    unit_write(LPU, std::string(soil) + std::string(LABEL.substr(0, 3)) + ed::F(TOP, 10, 3) +
                        ed::F(BOTTOM, 10, 3) + ed::F(X, 10, 3) + ed::F(D, 10, 3) +
                        ed::F(GAMAVG / 1000.0, 10, 3) + ed::I(np, 4) + pairs);
}

int TIPPIL(const std::int32_t* MPILE, int NPILE, int S, int I, const double* TIPS, const double* SOIL) {
    const int format = nint_code(SOIL[1]);
    // Format 1 rows hold five words and format 2 rows three; any other format reuses the width of
    // the previous call, so the result then depends on call order.
    if (format == 1) *TIPWID = 5;
    if (format == 2) *TIPWID = 3;
    const double z0 = SOIL[2];
    const double top = SOIL[(I - 1) * *TIPWID + 6], bottom = SOIL[(I - 1) * *TIPWID + 7];
    for (int p = 1; p <= NPILE; ++p) {
        if (MPILE[10 * (p - 1) + 3] != S) continue;
        const double z = TIPS[3 * (p - 1) + 2];
        // Layer bounds are relative to z0, and the bottom belongs to the layer but the top does
        // not. With z0 = 0 and a layer from -5 to -10, a tip at -10 is found here and not in the
        // layer below, so adjoining layers never both claim it.
        if (z0 + bottom <= z && z < z0 + top) return p;
    }
    return 0;
}

} // namespace zerin
