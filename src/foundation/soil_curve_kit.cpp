/*
 * Supplies the small steps a soil curve is built from: codes turned into texts and checked, points
 * laid out in a work table, and closed-form factors for tip capacity, stress, loading rate, cycles
 * and sand strength. An unknown code becomes an empty text, which codes_ok turns into a fault
 * message. Nothing is kept between calls; a failure comes back as false or as IERR = 1.
 */
#include "foundation/soil_curve_kit.hpp"

#include <cmath>
#include <string>

#include "platform/edit.hpp"
#include "platform/units.hpp"

namespace zerin::soil {

Curve curve_of(std::string_view LABEL) {
    const std::string_view l = LABEL.substr(0, 3);
    if (l == "P-Y") return Curve::py;
    if (l == "T-Z") return Curve::tz;
    if (l == "Q-Z") return Curve::qz;
    return Curve::other;
}

bool cyclic(std::string_view LOAD) {
    return !LOAD.empty() && LOAD[0] == 'C';
}

std::string_view api_soil_text(int ISOIL) {
    switch (ISOIL) {
    case 1:
        return "SoftClay";
    case 2:
        return "StifClay";
    case 3:
        return "Sand";
    default:
        return "";
    }
}

std::string_view disc_soil_text(int ISOIL) {
    return ISOIL == 1 ? "Clay" : ISOIL == 2 ? "Sand" : "";
}

std::string_view load_text(int ILOAD) {
    return ILOAD == 1 ? "Static  " : ILOAD == 2 ? "Cyclic  " : "";
}

// IERR is not touched here, so the caller must turn false into its own error value. The soil code
// is tested first: with both codes bad, just the soil line is written.
bool codes_ok(int LPU, std::string_view SOIL, int ISOIL, std::string_view LOAD, int ILOAD) {
    auto fault = [&](const char* TEXT, int CODE) {
        unit_write(LPU, "");
        unit_write(LPU, std::string("  ") + TEXT + ed::I(CODE, 8));
        return false;
    };
    if (SOIL.empty()) return fault("*** Illegal Soil Type, iSoilTyp =", ISOIL);
    if (LOAD.empty()) return fault("*** Illegal Load Type, iLoadTyp =", ILOAD);
    return true;
}

void data_fault(int LPU, std::string_view TEXT, int& IERR) {
    IERR = 1;
    unit_write(LPU, "");
    unit_write(LPU, "  " + std::string(TEXT) + "IERR=" + ed::I(IERR, 5));
}

void text_fault(int LPU, std::string_view TEXT, int& IERR) {
    IERR = 1;
    unit_write(LPU, "");
    unit_write(LPU, "  " + std::string(TEXT));
}

// The table is not sorted by displacement: with M = 2, pairs 0 and 1 are the given points, pair 2
// the origin, pairs 3 and 4 the mirror images. WORK needs 2(2M + 1) reals, so M may be at most 10
// in a table of kMaxPoints points.
void symmetric_points(const double* Y, const double* P, int M, double* WORK, int& N) {
    for (int k = 0; k < M; ++k) {
        WORK[2 * k] = Y[k];
        WORK[2 * k + 1] = P[k];
        WORK[2 * (M + 1 + k)] = -Y[k];
        WORK[2 * (M + 1 + k) + 1] = -P[k];
    }
    WORK[2 * M] = WORK[2 * M + 1] = 0.0;
    N = 2 * M + 1;
}

void tip_points(double D, double QP, double YEND, double* WORK, int& N) {
    const double y[7] = {0.0, 0.002 * D, 0.013 * D, 0.042 * D, 0.073 * D, 0.1 * D, YEND};
    const double q[7] = {0.0, 0.25, 0.5, 0.75, 0.9, 1.0, 1.0};
    for (int k = 0; k < 7; ++k) {
        WORK[2 * k] = y[k];
        WORK[2 * k + 1] = q[k] * QP;
    }
    N = 7;
}

double tip_capacity(double Q, bool PLUGGED, double D, double T, double PI) {
    return PLUGGED ? Q * PI * D * D / 4.0 : Q * PI * D * T;
}

double effective_stress(double GAMAVG, double X, double H) {
    return (GAMAVG - kWater) * (X - H) + GAMAVG * H;
}

bool rate_factor(double FRHO, double RLAMDA, double RLAMDAS, double& F) {
    const double ratio = RLAMDA / RLAMDAS;
    // Written as a negated test so that NaN is refused too; F then keeps its old value. FRHO = 0
    // with a ratio of 10 gives 1 + 0.1 x 2.303 = 1.23.
    if (!(ratio > 0.0) || !std::isfinite(ratio)) return false;
    F = 1.0 + (FRHO < 1e-6 ? 0.1 : FRHO) * std::log(ratio);
    return true;
}

double cycle_factor(int NCYC) {
    return std::exp(-NCYC / 500.0) + 0.1;
}

double degradation_factor(bool CYCLIC, int SWITCH2, int NCYC, double INDEX) {
    if (!CYCLIC || SWITCH2 != 1) return 1.0;
    const double e = std::exp(-NCYC / 10.0);
    // Both forms give 1 at NCYC = 0; ten cycles give 0.823 at INDEX 20 and 0.621 at INDEX 40.
    return INDEX < 30.0 ? 0.72 + 0.28 * e : 0.4 + 0.6 * e;
}

void method_warning(int LPU, int METHOD) {
    unit_write(LPU, "");
    unit_write(LPU, "  *** WARNING: NO RATE FACTOR DEFINED FOR METHOD" + ed::I(METHOD, 5) + ", 1.0 USED");
}

void sand_coefficients(double PHI, double& C1, double& C2, double& C3) {
    const double p = PHI, p2 = p * p, p3 = p2 * p;
    C1 = 0.00032966 * p3 - 0.0222 * p2 + 0.6076 * p - 5.186;
    C2 = -0.0000241 * p3 + 0.0048 * p2 - 0.0804 * p + 1.4866;
    C3 = 20.0 * (0.000377791 * p3 - 0.021 * p2 + 0.4301 * p - 2.7934);
}

double sand_modulus(double PHI, bool ABOVE_WATER, bool FLOOR) {
    const double p = PHI, p2 = p * p, p3 = p2 * p;
    double k = ABOVE_WATER ? -0.021 * p3 + 2.6795 * p2 - 85.9329 * p + 761.7708
                           : -0.0104 * p3 + 1.322 * p2 - 41.2869 * p + 360.3877;
    // Replaces either fit, above or below water, and must stay in lb/in3 because the conversion
    // follows: 11.0072 becomes about 2.99e6 N/m3.
    if (FLOOR && PHI <= 29.0) k = 11.0072;
    return k * 4.44898 / 1.6387063e-5; // lb/in3 to N/m3
}

double sand_nq(double DELTA) {
    return 0.065 * DELTA * DELTA - 1.1886 * DELTA + 9.4286;
}

double disc_bearing(double X, double D) {
    if (X <= 5.0 * D) return 4.5;
    if (X > 8.0 * D) return 9.0;
    return 0.5 * (4.0 * (X + 7.0 * D) / (8.0 * D) + 5.0 * (X + 10.0 * D) / (10.0 * D));
}

double th(double X) {
    return std::tanh(0.5 * X);
}

} // namespace zerin::soil
