// Pile-group modification of API soil curves: piles that stand close together resist less per pile
// and move more than a single pile. A finished curve is scaled by a force factor of at most 1 and a
// displacement factor of at least 1; the factors come from the group-efficiency formulas of the
// spacing ratio (static) or from the dynamic pile-to-pile interaction of n piles (dynamic switch).
//
// Pile-group row (20 reals per soil): 1 spacing S (m), 2 spacing ratio x = S/D, 3 piles n, 4 clay tip
// code (0 .. 2), 5 clay tip value, 6 p-y formula selector (0 .. 3), 7 q-z cap switch, 8 p-y dynamic
// switch, 9 t-z and q-z dynamic switch, 10 to 12 rate switches of p-y, t-z, q-z, 13 rate type (1, 2),
// 14 period T (s), 15 damping ratio, 16 shear modulus G (N/m2), 17 Poisson's ratio, 18 mass density
// (kg/m3), 19 friction angle (degrees, sand), 20 liquefaction flag (sand).
//
// Data2, the 18 values the factor models read (switches and codes as nearest integers):
//   clay: n, g4, g5, g6, g1, g2, g7, g8, g9, g10, g11, g12, g13, g14, g15, g16, g17, g18;
//   sand: n, g19, g6, g1, g2, g7, g8, g9, g10, g11, g12, g13, g14, g15, g16, g17, g18, g20.
// Reference triple: (peak resistance, reference displacement yr, end displacement ye) of the single-
// pile curve; the models read yr and ye of p-y curves only.
#pragma once

#include <string_view>

namespace zerin {

/// Scales the finished curve table by the pile-group factors of soil type ISOIL (1 soft clay, 2 stiff
/// clay, 3 sand) and writes them with X on the screen. On a failure the table is left as it was,
/// "*** ERROR IN API_PilGrp ***" is written and IERR counted down.
void API_PilGrp(int ISOIL, int ILOAD, const double* PAR, std::string_view LABEL, double X, double D,
                double GAMAVG, double H,
                int N,                // in    points of the table
                double* CURVE,        // inout (resistance, displacement) pairs
                int LPU, int& IERR,   // in listing unit; inout error flag
                double T,             // in    wall thickness, m
                const double* GROUP); // in   pile-group row, 20 reals
/// The single-pile curve of the same soil, label and depth into the scratch table and its reference
/// triple. Bad codes: their message, IERR -1. A clay whose Su does not fit the soil type ends the run.
void PilGrp_Ref(int ISOIL, int ILOAD, const double* PAR, std::string_view LABEL, double X, double D,
                double GAMAVG, double H, int& NS, double* SCRATCH, int LPU, int& IERR, double T,
                double* REF); // out reference triple
/// The factors of one curve: the Data2 echo on the screen, the factor model of the soil type, the
/// limits, the "PGLTMF=" line of clay or the liquefaction warnings of sand on the listing. Bad codes:
/// their message, IERR counted down; a model's error is handed on in IERR after the limits.
void PGF(int ISOIL, int ILOAD, std::string_view LABEL,
         const double* REF,   // in    reference triple
         const double* DATA2, // in    the 18 Data2 values
         double& FF,          // out   force factor
         double& DF,          // out   displacement factor
         int LPU, int& IERR);
/// Soft-clay group factors of one curve (ff, df start at 1). A label other than "P-Y", "T-Z", "Q-Z",
/// a p-y selector outside 0 .. 3, a tip code outside 0 .. 2, or a spacing ratio, mass density or
/// Poisson's ratio without a value for the formula used: a message and IERR := 4.
void PGMCSOFT(std::string_view LABEL, const double* DATA2, const double* REF, double& FF, double& DF, int LPU,
              int& IERR);
/// Stiff-clay group factors, as PGMCSOFT with the stiff-clay constants.
void PGMCSTIF(std::string_view LABEL, const double* DATA2, const double* REF, double& FF, double& DF, int LPU,
              int& IERR);
/// Sand group factors, as PGMCSOFT with the sand formulas (Data2 in the sand order).
void PGMSAND(std::string_view LABEL, const double* DATA2, const double* REF, double& FF, double& DF, int LPU,
             int& IERR);

} // namespace zerin
