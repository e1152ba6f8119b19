/*
 * Turns the filled hydrodynamic table into its final form, then derives mass from it. Both passes
 * walk the elements by number and stop at the first failure, so arrays may be left partly changed.
 * Pro_HydroData_2 edits the table in place, while ADD_MASS only reads it and adds to the mass
 * array. The mass therefore includes marine growth only if Pro_HydroData_2 ran first, and neither
 * pass may be repeated on the same arrays without adding its share twice.
 */
#include "records/hydro_completion.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/nearest_integer.hpp"
#include "loads/hydro/hydro_tables.hpp"
#include "loads/hydro/hydro_value_keys.hpp"
#include "loads/sea/sea_value_keys.hpp"
#include "platform/edit.hpp"
#include "platform/errors.hpp"
#include "platform/run_state.hpp"
#include "platform/units.hpp"
#include "workarray/named_values.hpp"

namespace zerin {
namespace {

// The added mass per element as the input gave it (ADDMBEAM), before the sea's added mass and
// the flooded members' contents were added: what a model dump writes back.
RunBlock<std::vector<double>> GIVENADMA;

} // namespace

// The reference is to the run's own block, so the next ADD_MASS replaces what the caller sees.
const std::vector<double>& given_added_mass() {
    return *GIVENADMA;
}

void Pro_HydroData_2(const HydroModel& E, int MXHYDP, double* TWLHYD, int MxCoefPr, const double* ELMCOEFF,
                     int LTO, int& IERR) {
    for (int e = 1; e <= E.NEL; ++e) {
        double* h = TWLHYD + static_cast<std::int64_t>(e - 1) * MXHYDP;
        auto w = [&](int k) -> double& { return h[k - 1]; };
        const int type = E.MELTYP[e - 1];
        if (type == kHydBuoy1 || type == kHydBuoy4) continue;
        if (type != kHydBeam) {
            std::fill(h, h + MXHYDP, 0.0);
            continue;
        }
        const double d = w(kHydDiameter);
        if (d < kWet) {
            // Word 1 stays, so a zero or negative diameter still marks the beam as dry.
            std::fill(h + 1, h + MXHYDP, 0.0);
            continue;
        }
        if (nint_code(w(kHydBuoyLevel)) == 1 && nint_code(w(kHydFlooded)) > 0) {
            // This must precede the growth below: with D = 1.0 and growth 0.05 the buoyancy
            // diameter becomes 1.0, the load diameter 1.10.
            if (w(kHydBuoyDiam) < kWet) w(kHydBuoyDiam) = d;
            if (w(kHydFillRatio) > kWet) w(kHydFilling) = 3.0;
        }
        if (w(kHydGrowth) > 0.0) w(kHydDiameter) = d + 2.0 * w(kHydGrowth);
        const double set = w(kHydCoeffSet) > 3.402823466e37 ? 0.0 : w(kHydCoeffSet);
        // A record counts as present when its first word rounds to nonzero; the pointer and width
        // are tested before that read.
        const bool has = ELMCOEFF != nullptr && MxCoefPr > 0 &&
                         nint_code(ELMCOEFF[static_cast<std::int64_t>(e - 1) * MxCoefPr]) != 0;
        if (nint_code(set) > 0 && !has) {
            unit_write(LTO, "");
            unit_write(LTO, "  *** ERROR IN Pro_HydroData_2 ***");
            unit_write(LTO, "");
            unit_write(LTO, "   Element Coeffs missing for elem  : " + ed::I(E.MELEX[e - 1], 10));
            IERR = -1;
            return;
        }
    }
}

void ADD_MASS(std::int32_t* MSTRU, double* ADMA, int MXADPR, const HydroModel& E, const double* TWLHYD,
              int MXHYDP, int LTO, int& IERR) {
    auto failed = [&] {
        unit_write(LTO, "");
        unit_write(LTO, "  *** ERROR IN ADD_MASS ***");
        IERR = -1;
    };
    ZERIN_REQUIRE(MXADPR >= 3, "the added mass holds 3 words per element");
    int e = 0;
    const double surlev = GTTSTR(MSTRU, key::SurLev, LTO, e);
    const double rho = GTTSTR(MSTRU, key::RhoWat, LTO, e);
    if (e != 0) return failed();
    // the warning on the screen and the listing: TEXT, the mass, the element, the screen's or the
    // listing's closing text
    auto warn = [&](const char* text, double mass, int el, const char* screen, const char* listing) {
        const std::string head = text + ed::F(mass, 12, 2) + " for element:" + ed::I(E.MELEX[el - 1], 10);
        unit_write(kScreenUnit, head + screen);
        unit_write(LTO, head + listing);
    };
    // Taken after the named values are read, so a failure there leaves the previous copy in place.
    GIVENADMA->assign(ADMA, ADMA + static_cast<std::int64_t>(std::max(E.NEL, 0)) * MXADPR);
    ElementCoordinates xyz(E);
    for (int el = 1; el <= E.NEL; ++el) {
        const double* h = TWLHYD + static_cast<std::int64_t>(el - 1) * MXHYDP;
        const double d = h[kHydDiameter - 1], cm = h[kHydCm - 1];
        if (!(d > kWet)) continue;
        if (!xyz.get(el, LTO)) return failed();
        // The element's level decides for its whole length; there is no partial submergence.
        if (xyz.level(surlev).ZM > 0.0) continue;
        // Cm = 2, rho = 1024 and D = 1 give about 804 per unit length.
        double a = cm > 1.0 ? (cm - 1.0) * rho * kPi5Sp * d * d / 4.0 : 0.0;
        if (a < -1e-6) warn("* Negative Added Mass:", a, el, ".  Check Cm!", ".  Check Cm!");
        const double flooded = h[kHydFlooded - 1] > 1e20 ? 0.0 : h[kHydFlooded - 1];
        if (nint_code(flooded) > 0) {
            const double di = h[kHydInnerDiam - 1];
            // Contents of 1024 in an inner diameter of 0.9 add about 651.
            a += h[kHydContents - 1] * kPi5Sp * di * di / 4.0;
        }
        if (a < -1e-6) {
            warn("* Negative Hydro Mass:", a, el, ". Mass is Set to Zero.", ".  Mass is set to Zero.");
            // Only the sea's share is zeroed; the input mass remains.
            a = 0.0;
        }
        double* m = ADMA + static_cast<std::int64_t>(el - 1) * MXADPR;
        m[1] += a;
        m[2] += a;
    }
}

} // namespace zerin
