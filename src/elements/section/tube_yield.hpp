// Plastic interaction function of an intact circular tube (also the joint section whose option is
// not negative). Forces are the normalised forces of the yield-surface evaluation: N positive in
// tension, in the order N, Qy, Qz, Mx, My, Mz; the function is negative inside the surface.
#pragma once

namespace zerin {

/// Tube yield function F and (MODE not 0) its gradient G; MODE -1 returns at once.
/// Assumes positive capacities: area, shear areas, plastic moduli and yield stress above zero.
void YLDTUB(
    int LPU,           // in   output unit (nothing is written)
    int MODE,          // in   -1 nothing, 0 value, other value and gradient
    const double* FN,  // in   6 normalised forces
    const double* SEC, // in   section record, 20 words (1 A, 5-9 moduli and areas, 10 Dm, 11 t)
    const double* ELP, // in   element parameter record (6 fy, 17 option block k, k+1 P, k+4 p, k+7 fp)
    double& F,         // out  function value
    double* G);        // out  6 derivatives with respect to FN

} // namespace zerin
