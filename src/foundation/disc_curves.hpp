// Soil resistance curves of DISCSOIL layers by the disc model: the peak resistance is reached at a
// displacement that follows from the soil's modulus and a wedge factor of two angles, and the curve
// rises to it along (e^x - 1)/(e^x + 1) with a stiffness bounded so that the peak is reached within
// the first points; the tip curves have the API shape. Sand takes its capacities from the API sand
// formulas and the disc capacity Np sigma'h (X + D).
//
// Arguments and work table as the API generators (api_curves.hpp). Clay parameters: 1 unit weight,
// 2 plug switch, 3 Su, 4 angle phi_e, 5 angle delta_e (degrees), 6 Poisson's ratio, 7 coefficient a,
// 8 coefficient b, 9 OCR, 10 first cyclic switch, 11 its method, 12 FRHO, 13 RLAMDA, 14 RLAMDAS,
// 15 cycles, 16 second cyclic switch, 17 soil modulus, 18 index value, 19 residual ratio, 20 tip
// limit. Sand parameters: 1 unit weight, 2 plug switch, 3 phi, 4 delta (degrees), 5 Poisson's ratio,
// 6 a, 7 b, 8 OCR, 9 K0, 10 to 16 as clay, 17 shear modulus, 18 to 20 as clay.
#pragma once

#include <string_view>

namespace zerin {

/// Disc-model clay curve points.
void DISK_ClAY(std::string_view LOAD,  // in    load text (first letter: S static, C cyclic)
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
/// Disc-model sand curve points; arguments as DISK_ClAY.
void DISK_Sand(std::string_view LOAD, double* PAR, std::string_view LABEL, double X, double D, double GAMAVG,
               double H, double T, double YEND, int& N, double* WORK, int LPU, int& IERR);

} // namespace zerin
