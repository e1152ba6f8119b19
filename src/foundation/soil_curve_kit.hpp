// What the soil-curve generators share: the curve kinds and the soil and load codes with their texts
// and faults, the message frames of a failed curve, the point tables every generator fills, the
// cyclic and rate factors, and the sand chart fits (bearing coefficients, initial modulus, Nq).
//
// A generator's work table holds (displacement, resistance) pairs: for p-y and t-z curves the m
// points of positive displacement, the origin and the m points negated; for q-z curves the origin
// and the points of positive displacement.
#pragma once

#include <string_view>

namespace zerin::soil {

inline constexpr int kMaxPoints = 21;  // points of a finished curve table (and of a work table)
inline constexpr double kWater = 9810; // unit weight of water, N/m3

/// The curve a 3-character label selects (only its first three characters are compared).
enum class Curve { py, tz, qz, other };
Curve curve_of(std::string_view LABEL);
/// True for a load text that begins with C (cyclic loading); S and anything else is static.
bool cyclic(std::string_view LOAD);

/// "SoftClay", "StifClay", "Sand" for API soil codes 1 to 3, blank otherwise.
std::string_view api_soil_text(int ISOIL);
/// "Clay", "Sand" for disc soil codes 1 and 2, blank otherwise.
std::string_view disc_soil_text(int ISOIL);
/// "Static  ", "Cyclic  " for load codes 1 and 2, blank otherwise (8 characters).
std::string_view load_text(int ILOAD);
/// Checks the soil text SOIL (blank for an unknown code) and the load text LOAD: the first fault
/// writes an empty line and "  *** Illegal Soil Type, iSoilTyp =" or "  *** Illegal Load Type,
/// iLoadTyp =" with the code (I8) and gives false.
bool codes_ok(int LPU, std::string_view SOIL, int ISOIL, std::string_view LOAD, int ILOAD);

/// A failed curve: an empty line, then two blanks, TEXT, "IERR=" and the flag 1 (I5); IERR := 1.
void data_fault(int LPU, std::string_view TEXT, int& IERR);
/// A failed curve: an empty line, then two blanks and TEXT; IERR := 1.
void text_fault(int LPU, std::string_view TEXT, int& IERR);

/// Work table of a p-y or t-z curve from the M points (Y(k), P(k)) of positive displacement:
/// the M points, the origin and the M points negated (N := 2M + 1).
void symmetric_points(const double* Y, const double* P, int M, double* WORK, int& N);
/// Work table of the standard tip curve of capacity QP for diameter D: the origin, (0.002 D, 0.25 QP),
/// (0.013 D, 0.5 QP), (0.042 D, 0.75 QP), (0.073 D, 0.9 QP), (0.1 D, QP), (YEND, QP) (N := 7).
void tip_points(double D, double QP, double YEND, double* WORK, int& N);

/// Tip capacity of the unit tip resistance Q: over the whole section (PLUGGED, Q PI D^2/4) or over
/// the wall (Q PI D T), with the generator's own value of PI.
double tip_capacity(double Q, bool PLUGGED, double D, double T, double PI);
/// Effective vertical stress at depth X below the soil surface with the water table at depth H.
double effective_stress(double GAMAVG, double X, double H);
/// Rate factor 1 + FRHO ln(RLAMDA / RLAMDAS), an FRHO below 1e-6 taken as 0.1; false when the ratio
/// is not a positive finite number (the logarithm has no value).
bool rate_factor(double FRHO, double RLAMDA, double RLAMDAS, double& F);
/// Cycle factor e^(-N/500) + 0.1 of N load cycles.
double cycle_factor(int NCYC);
/// Degradation factor of cyclic loading with the second cyclic switch at 1: 0.72 + 0.28 e^(-N/10)
/// for an index value below 30, else 0.4 + 0.6 e^(-N/10); 1 otherwise.
double degradation_factor(bool CYCLIC, int SWITCH2, int NCYC, double INDEX);
/// The warning of a rate-factor method that has no defined factor (the factor 1 is used).
void method_warning(int LPU, int METHOD);

/// Bearing coefficients C1, C2, C3 of sand from the friction angle PHI (degrees).
void sand_coefficients(double PHI, double& C1, double& C2, double& C3);
/// Initial modulus of subgrade reaction of sand (N/m3) from PHI (degrees), above or below the water
/// table; with FLOOR, PHI <= 29 gives 11.0072 lb/in3.
double sand_modulus(double PHI, bool ABOVE_WATER, bool FLOOR);
/// Bearing factor Nq of the sand tip from DELTA (degrees).
double sand_nq(double DELTA);
/// Disc bearing factor: 4.5 down to 5 D, 9 below 8 D, the linear blend between.
double disc_bearing(double X, double D);
/// (e^x - 1)/(e^x + 1), computed as tanh(x/2) so that a large x gives 1 instead of inf/inf.
double th(double X);

} // namespace zerin::soil
