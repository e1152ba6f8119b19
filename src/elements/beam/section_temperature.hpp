// Section constants of an I or H section (type 2) under a temperature field that varies over the
// section: the temperature at seven section points (flange tips and centres, web centre), each
// point's strength reduction, and the constants recomputed with the flange widths scaled by the
// flanges' reduction relative to the web. Dimensions in the I-section layout: 1 height, 2 web
// thickness, 3 top flange width, 4 top flange thickness, 5 bottom flange width, 6 bottom flange
// thickness, 7-8 shear factors. Points are (c1, c2) pairs, c1 across the width, c2 over the height
// (top flange at +c2).
#pragma once

namespace zerin {

/// Section property words of section type ITYPE at temperature triple T (uniform, gradient across
/// the width, gradient over the height); sections other than type 2 are left untouched.
void ISECTT(int MAT,              // in   material number, 1-based
            int MXTHPR,           // in   words per material in MATDEP
            int MXDPPR,           // in   words per curve in TMPDEP
            const int* MATDEP,    // in   curve references per material
            const double* TMPDEP, // in   user curves
            int ITYPE,            // in   section type
            const double* T,      // in   3 temperature words
            const double* DIM,    // in   section dimensions (20 words)
            double* PROP,         // out  section property words
            int LPU,              // in   listing unit
            int& IERR);           // out  0, or not 0 on a curve or geometry error

/// The seven section points of an I section (none for other types).
void ISECPT(const double* DIM, // in   section dimensions
            double* PTS,       // out  7 (c1, c2) pairs
            int ITYPE,         // in   section type
            int& NPT,          // out  number of points (7 or 0)
            int LPU,           // in   listing unit (nothing is written)
            int& IERR);        // out  0

/// Point temperatures T(1) + c1*T(2) + c2*T(3).
void ISECTF(const double* T,   // in   3 temperature words
            const double* PTS, // in   NPT (c1, c2) pairs
            double* TP,        // out  NPT temperatures
            int NPT);          // in   number of points

/// Strength reduction factor ("PLAST" curve) of the material at each point temperature.
void ISECPL(int MAT, int MXTHPR, int MXDPPR, const int* MATDEP, const double* TMPDEP, // in  curves
            const double* TP, // in   NPT point temperatures
            double* FAC,      // out  NPT factors
            int NPT,          // in   number of points
            int LPU,          // in   listing unit
            int& IERR);       // out  0, or the curve's error word

/// Section constants with the flange widths scaled by the flange-to-web reductions.
void ISECPR(int ITYPE,         // in   section type
            const double* DIM, // in   section dimensions
            const double* FAC, // in   7 point factors
            double* PROP,      // out  section property words
            int LPU,           // in   listing unit
            int& IERR);        // out  0, or not 0 on a geometry error

} // namespace zerin
