#include "foundation/soil_conversion.hpp"

#include <climits>
#include <initializer_list>
#include <string>

#include "common/element_words.hpp"
#include "common/error_report.hpp"
#include "common/lists.hpp"
#include "common/nearest_integer.hpp"
#include "foundation/pile_model.hpp"
#include "foundation/soil_curve_kit.hpp"
#include "foundation/soil_curves.hpp"
#include "foundation/soil_layers.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/units.hpp"
#include "records/record_conventions.hpp"

namespace zerin {
namespace {

constexpr int kApiSoil = 4;          // material type of an API_SOIL material
constexpr int kDiscSoil = 5;         // material type of a DISCSOIL material
constexpr double kSubmerged = 15000; // unit weights below this are submerged ones

std::string wide_value_line(std::string_view TEXT, std::int64_t V) {
    return "   " + std::string(TEXT) + ed::I(V, 10);
}

// The external number of curve K of the layer with number base BASE: -(BASE + K), or 100 x number - j
// (j = 1, 2, ...) while a material has it; 0 when it leaves 32 bits.
int curve_number(std::int64_t BASE, int K, const PileModel& P, std::int64_t& LAST) {
    std::int64_t v = -(BASE + K);
    for (int j = 1;; ++j) {
        LAST = v;
        // 64 bits: the third replacement of a five-digit number leaves 32 bits
        if (v < INT_MIN || v > INT_MAX) return 0;
        if (LOCINT(static_cast<int>(v), P.MEXMAT.data(), P.nma) == 0) return static_cast<int>(v);
        v = 100 * v - j;
    }
}

// The submerged weight of a soil material's unit weight GAM: weights below 15000 N/m3 are submerged
// ones, heavier ones total ones less the water's weight. The reader refuses 12000 to 15000, where
// neither reading gives a soil's weight, so no two accepted weights near each other give curves far
// apart.
double submerged_weight(double GAM) {
    return GAM < kSubmerged ? GAM : GAM - soil::kWater;
}

// The warning for layer row I of soil ID whose soil material MAT_ID has the unit weight GAM of a
// total weight, on the listing and the screen: the rule, as the guide and the API soil page state it,
// and the submerged weight its curves use.
void heavy_layer(int ID, int I, int MAT_ID, double GAM, int LPU) {
    const std::string lines[] = {
        "*** WARNING FROM PILS09 ***",
        "   SOILCHAR" + ed::I(ID, 8) + ", layer row" + ed::I(I, 4) + ": unit weight of soil material" +
            ed::I(MAT_ID, 8) + " :" + ed::F(GAM, 10, 1) + " N/m3",
        "   Unit weights below 12000 N/m3 are submerged ones, 15000 or more total ones (12000 to 15000",
        "   refused): this one is total, and its curves use the submerged weight" +
            ed::F(submerged_weight(GAM), 10, 1) + " N/m3;",
        "   the average weight down to a layer is that of the layers' submerged weights."};
    listing_and_screen(LPU, lines);
}

} // namespace

void PILS09(int C, int S, PileModel& P, int NPILE, int LPU, int& IERR) {
    auto fault = [&](std::initializer_list<std::string> LINES) {
        old_form_error(LPU, {" *** ERROR   IN ROUTINE PILS09 *"});
        for (const std::string& l : LINES) unit_write(LPU, l);
        --IERR;
    };
    if (nint_code(P.soil(S, 2)) != 2) return fault({});
    const int id = nint_code(P.soil(S, 1));
    // the converted soil is found by its negated ID: a curve soil of that ID would be taken instead
    for (int s = 1; s < C; ++s)
        if (s != S && nint_code(P.soil(s, 2)) == 1 && nint_code(P.soil(s, 1)) == -id)
            return fault({wide_value_line("Illegal Soil Data specified for SOILCHAR", id),
                          wide_value_line("Soil ID of the converted soil in use   :", -id)});
    // -- the head of the converted column --
    P.soil(C, 1) = -P.soil(S, 1);
    P.soil(C, 2) = 1.0;
    for (int k = 3; k <= 6; ++k) P.soil(C, k) = P.soil(S, k);
    int e = 0; // the report's head only: Pils20 cannot fail on it
    Pils20(-999, 0, "", 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, nullptr, LPU, e);
    const double* source = PileModel::col(P.SOILDA, P.MXSOIL, S);
    const int rows = PILNPT(source, P.MXSOIL);
    ZERIN_REQUIRE(6 + 5 * rows < P.MXSOIL, "a converted soil longer than its column");
    const double dref = P.soil(S, 4);
    const double* group = PileModel::col(P.PILGRDAT, kGroupRows, S);
    double weight = 0.0, thickness = 0.0;
    for (int i = 1; i <= rows; ++i) {
        const double top = P.soil(S, 3 * i + 4), bottom = P.soil(S, 3 * i + 5);
        const int mat_id = nint_code(P.soil(S, 3 * i + 6));
        P.soil(C, 5 * i + 2) = top;
        P.soil(C, 5 * i + 3) = bottom;
        for (int k = 4; k <= 6; ++k) P.soil(C, 5 * i + k) = 0.0;
        if (mat_id == 0) continue; // no soil (water, say): no curves, no weight
        const int m = LOCINT(mat_id, P.MEXMAT.data(), P.nma);
        if (m == 0)
            return fault({wide_value_line("Illegal Soil Data specified for SOILCHAR", id),
                          wide_value_line("Nonexisting API_SOIL ID                :", mat_id)});
        const int type = P.MATYP(m);
        if (type != kApiSoil && type != kDiscSoil)
            return fault({wide_value_line("Illegal Soil Data specified for SOILCHAR", id),
                          wide_value_line("Referred material ID is not API_SOIL   :", mat_id)});
        // -- the curve numbers of the layer --
        int number[3];
        for (int k = 1; k <= 3; ++k) {
            std::int64_t last = 0;
            number[k - 1] = curve_number(1000LL * mat_id + 10LL * i, k, P, last);
            if (number[k - 1] == 0)
                return fault({"   Curve material number beyond 32 bits:" + ed::I(last, 14),
                              wide_value_line("Soil material ID                       :", mat_id),
                              wide_value_line("Occurs for layer number                :", i)});
            P.soil(C, 5 * i + 3 + k) = number[k - 1];
        }
        // -- depth, average unit weight and the layer's parameters --
        // Each layer's weight is taken to its submerged weight first (a total one, at or above 15000,
        // loses the water's weight, and the user is told), so the average down to a layer mixes no
        // total weight with submerged ones; the generators take total weights: the water is added back.
        const double unit_weight = P.word(m, soil_word::kUnitWeight);
        if (!(unit_weight < kSubmerged)) heavy_layer(id, i, mat_id, unit_weight, LPU);
        const double X = -(top + bottom) / 2.0;
        weight += submerged_weight(unit_weight) * (top - bottom);
        thickness += top - bottom;
        const double gavg = weight / thickness + soil::kWater;
        double par[20];
        for (int k = 1; k <= 20; ++k) par[k - 1] = P.word(m, soil_word::kParameters + k - 1);
        par[0] = submerged_weight(par[0]) + soil::kWater;
        const int isoil = nint_code(P.word(m, soil_word::kSoilType)),
                  iload = nint_code(P.word(m, soil_word::kLoadType));
        // -- one curve: its material, the generator's table, the report --
        auto make = [&](std::string_view LABEL, int K, double D, double T) {
            int err = 0;
            const int k = P.add_material(number[K], kCurveMaterial, LPU, err);
            if (k == 0) return fault({}), false;
            double curve[2 * soil::kMaxPoints];
            int n = 0;
            if (type == kApiSoil)
                API_Soil(isoil, iload, par, LABEL, X, D, gavg, 0.0, n, curve, LPU, err, T, group);
            else
                DISK_Soil(isoil, iload, par, LABEL, X, D, gavg, 0.0, n, curve, LPU, err, T);
            // the generator's line names the data it refused: which soil, layer and material gave it
            if (err != 0)
                return fault({wide_value_line("Illegal Soil Data specified for SOILCHAR", id),
                              wide_value_line("Occurs for layer number                :", i),
                              wide_value_line(type == kApiSoil ? "API_SOIL material ID                   :"
                                                               : "Soil material ID                       :",
                                              mat_id),
                              "   Curve                                  :       " + std::string(LABEL) +
                                  " (the material's values give no curve; see the line above)"}),
                       false;
            const bool tip = K == 2;
            P.word(k, curve_word::kKind) = tip ? 2.0 : 4.0;
            if (tip) {
                P.word(k, api_qz_word::kMarker) = kApiQz;
                P.word(k, api_qz_word::kAreaRule) = nint_code(par[1]);
                P.word(k, api_qz_word::kDiameter) = D;
                P.word(k, api_qz_word::kWall) = T;
            }
            ZERIN_REQUIRE(8 + 2 * n <= P.MXMAPR, "a curve longer than a material column");
            P.word(k, curve_word::kPointCount) = n;
            for (int j = 1; j <= 2 * n; ++j) P.word(k, curve_word::kPoints + j - 1) = curve[j - 1];
            Pils20(isoil, iload, LABEL, D, gavg, 0.0, X, top, bottom, n, curve, LPU, err, type);
            if (err != 0) return fault({}), false;
            return true;
        };
        if (!make("P-Y", 0, dref, dref / 20.0) || !make("T-Z", 1, dref, dref / 20.0)) return;
        // -- the tip curve where a pile ends in the layer, for the first such pile --
        const int p = TIPPIL(P.MPILE.data(), NPILE, S, i, P.TIPS.data(), source);
        if (p == 0) {
            P.soil(C, 5 * i + 6) = 0.0;
            continue;
        }
        if (!make("Q-Z", 2, P.TIPS[3 * (p - 1)], P.TIPS[3 * (p - 1) + 1])) return;
    }
}

void PILS08(int& NSOIL, PileModel& P, int NPILE, int LPU, int& IERR) {
    const int read = NSOIL;
    for (int s = 1; s <= read; ++s) {
        if (nint_code(P.soil(s, 2)) != 2) continue;
        const int c = NSOIL + 1;
        ZERIN_REQUIRE(c <= P.NSOIL && c <= P.room_soil, "more API-type soils than the counting pass found");
        NSOIL = c;
        int e = 0;
        PILS09(c, s, P, NPILE, LPU, e);
        if (e != 0) {
            old_form_error(LPU, {" * ERROR   IN ROUTINE PILS08 *"});
            --IERR;
            return;
        }
    }
}

} // namespace zerin
