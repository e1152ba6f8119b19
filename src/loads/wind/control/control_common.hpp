// Small services shared by the turbine-controller routines of this folder.
#pragma once

#include <string>

namespace zerin {

/// Stores TEXT (lines joined by line feeds) on the error trace of unit LPU.
void ctr_trace(int LPU, const std::string& TEXT);
/// TEXT on the trace and IERR := -1.
void ctr_fail(int LPU, const std::string& TEXT, int& IERR);
/// S-shaped ramp of X from 0 at X1 to 1 at X2 (the smooth-step history, exponent 2).
double ctr_ramp(double X, double X1, double X2);
/// Writes LINE on the screen between two blank lines.
void ctr_screen_between_blanks(const std::string& LINE);

} // namespace zerin
