// Close of a converged load step: the X-path elements' final update, the result channels of the
// step, the step increments and previous-step copies of the state arrays, and the hot-spot values
// of shell elements along weld lines.
#pragma once

#include <cstdint>

namespace zerin {

/// End-of-step update: "**Final Update**" to every active X-path element (shell results to the
/// channels), the nodal, integration-point and family channels, then with iterations
/// (ITMAX >= 1) increment := current - previous and previous := current for U, TFLE, UL and UPL
/// (and the dynamic copies), and the weld-line hot spots. Any failure writes
/// "*** ERROR IN Final_Update ***" and sets IERR := -1.
void Final_Update(std::int32_t* IW, // inout work space, integer view
                  double* RW,       // inout work space, real view
                  int LPU,          // in    listing unit
                  int& IERR);       // out   0, or -1 on a failure

/// Hot-spot values (columns 21-23 of TELRES) of every shell element on a weld line, from its stress
/// columns scaled (method 12) or extrapolated from its weld-line neighbour (method 11).
void MOD_4033(int NEL, const int* MELEX, const int* MPMNPC,
              double* TELRES,      // inout element-node channels
              const int* MELRES,   // in    result codes of the shell channels (not used)
              int NWMNPC,          // in    rows of TELRES
              const int* MWLELM,   // in    weld-line neighbours of the elements
              const int* MPMWLELM, // in    their positions (NEL + 1)
              int NERESSHL,        // in    number of shell channels
              const int* MELWELD,  // in    > 0: element on a weld line
              int IF2SMETH,        // in    11 extrapolate, 12 scale
              double F2SSTSCL,     // in    scale factor of method 12
              int IF2SANG,         // in    0: the columns as they are; else the angle in degrees
              int LPU,             // in    listing unit (trace)
              int& IERR);          // out   0, or -1 on an unknown method
/// The three stresses of a shell result row (24 columns) in the direction ANGLE (degrees).
void SHLANG(const double* ROW, double ANGLE, double& S1, double& S2, double& S3);
/// Normal stress sa sin^2 + sb cos^2 + sab sin cos at ANGLE (degrees, with pi as 3.14159).
double SIGANG(double SA, double SB, double SAB, double ANGLE);

} // namespace zerin
