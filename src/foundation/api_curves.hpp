// Soil resistance curves of API_SOIL layers by the API RP 2A recommended practice: Matlock's p-y
// curves of soft and stiff clay with the alpha-method t-z curve and the 9 Su tip, and the sand
// curves (hyperbolic p-y from the shallow and deep failure resistances, rigid-plastic t-z with a
// skin-friction limit, Nq tip with a tip-resistance limit). The PilGrp_ forms make the same curves
// and also give the reference values of the pile-group modification.
//
// Every generator takes: the load text (8 characters, only the first letter is read: S static,
// C cyclic), its own copy of the twenty soil parameters, the curve label ("P-Y", "T-Z", "Q-Z"), the
// depth X of the layer's mid-point below the soil surface (m), the diameter D (m), the average unit
// weight GAMAVG of the soil down to the layer (N/m3), the water-table depth H (m), the wall thickness
// T (m) and the end displacement YEND (10 D). It fills the work table WORK of (displacement,
// resistance) pairs (soil::kMaxPoints pairs) and its count N; p-y and t-z resistances are per unit
// pile length (N/m), q-z resistances forces (N). IERR is 0 after success and 1 after a failure, whose
// message stands on the listing; the work table is then unusable.
//
// Clay parameters: 1 unit weight, 2 plug switch (1 plugged), 3 Su, 4 eps50, 5 J, 6 residual t-z
// ratio, 7 tip limit (not used), 8 first cyclic switch, 9 its method (1: cycles, else rate), 10 FRHO,
// 11 RLAMDA, 12 RLAMDAS, 13 cycles, 14 second cyclic switch, 15 index value. Sand parameters: 1 unit
// weight, 2 plug switch, 3 phi, 4 delta (degrees), 5 Nq (replaced by the computed value), 6 tip-
// resistance limit, 7 skin-friction limit, 8 first cyclic switch, 9 its method (0: rate), 10 FRHO,
// 11 RLAMDA, 12 RLAMDAS.
#pragma once

#include <string_view>

namespace zerin {

/// Soft-clay curve points (lateral capacity 9 Su at depth).
void API_SoftClay(std::string_view LOAD,  // in    load text
                  double* PAR,            // inout the twenty soil parameters (the generator's copy)
                  std::string_view LABEL, // in    curve label
                  double X,               // in    depth of the layer's mid-point, m
                  double D,               // in    diameter, m
                  double GAMAVG,          // in    average unit weight, N/m3
                  double H,               // in    water-table depth, m
                  double T,               // in    wall thickness, m
                  double YEND,            // in    end displacement, m
                  int& N,                 // out   points of the work table
                  double* WORK,           // out   (displacement, resistance) pairs
                  int LPU,                // in    listing unit
                  int& IERR);             // out   0 made, 1 failed
/// Stiff-clay curve points (lateral capacity 12 Su at depth); arguments as API_SoftClay.
void API_StifClay(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                  double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR);
/// Sand curve points; parameter 5 := the computed Nq of a tip curve. The skin-friction limit notes go
/// to the screen. Arguments as API_SoftClay.
void API_Sand(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D, double GAMAVG,
              double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR);

/// API_SoftClay for the pile-group modification: REF(1..3) := (peak resistance, reference
/// displacement 2.5 eps50 D, end displacement 10 D) of the curve. An Su above 1e5 N/m2 is no soft
/// clay: its message, then the run ends (RunAbort -1).
void PilGrp_SoftClay(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                     double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR,
                     double* REF); // out peak resistance, reference and end displacement
/// API_StifClay for the pile-group modification, as PilGrp_SoftClay; an Su below 1e5 N/m2 is no
/// stiff clay: its message, then the run ends (RunAbort -1).
void PilGrp_StifClay(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                     double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR,
                     double* REF);
/// API_Sand for the pile-group modification: REF := (peak resistance, yr, 100 yr) of a p-y curve,
/// yr = 3.8 A pu D / (k X) at most 10 D.
void PilGrp_Sand(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D,
                 double GAMAVG, double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR,
                 double* REF);

} // namespace zerin
