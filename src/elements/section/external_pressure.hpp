// Pressure on tubes: the hydrostatic external pressure at the element ends (EXTPR2), the
// pressure-reduced copy of a tube's section record used by the yield evaluation (EXTPR3) and the
// yield stress reduced by the hoop stress of a pressure (PRSYLD).
#pragma once

#include "common/element_words.hpp"

namespace zerin {

/// Hydrostatic pressure at the two ends of tube element IEL; an end outside the water column
/// (bottom - 0.001 .. surface + 0.001) keeps its output word. Error -1 on a negative pressure.
void EXTPR2(int IEL,         // in   element number (for the message)
            const double* X, // in   6 end coordinates: x, y, z of end 1, then of end 2
            double SURF,     // in   surface level
            double BOTT,     // in   bottom level
            double RHO,      // in   water density
            double GRAV,     // in   acceleration of gravity
            int IVERT,       // in   index of the vertical coordinate, 1..3
            double& P1,      // inout pressure at end 1
            double& P2,      // inout pressure at end 2
            int LPU,         // in   output unit
            int& IERR);      // out  -1 on a negative pressure

/// Copy of the section record with area and plastic moduli reduced for the external-pressure
/// ratios of the element (words 15, 16); factors below 0.2 are warned about and set to 0.2.
void EXTPR3(int IENDFL,        // in   1 at an element end, 0 at midspan (mean of both ratios)
            int IEND,          // in   end 1 or 2
            const double* SEC, // in   section record, 20 words (1 A, 5 Zy, 6 Zz, 16 cA, 17 cZ)
            double* SECRED,    // out  reduced copy, 20 words
            const double* ELP, // in   element parameter record (15, 16 pressure ratios)
            int LPU,           // in   output unit for the warnings
            int& IERR,         // out  never set
            int IEL = 0);      // in   element number shown in the warnings

/// True when the element has no external pressure: the mean of its pressure ratios (element words
/// 15, 16) is not above 0. pressure_factors then gives no factors and pressure_section the record
/// itself; an inline test, so that the yield evaluations of unpressed elements make no call for it.
inline bool no_external_pressure(const double* ELP) {
    return (ELP[beam_word::kPressureEnd1] + ELP[beam_word::kPressureEnd2]) / 2.0 <= 0.0;
}

/// The pressure factors of EXTPR3 before their bound (AM for the area, AP for the plastic moduli);
/// false, the factors untouched, when the element has no external pressure (ratio mean not above 0).
bool pressure_factors(int IENDFL,        // in   1 at an element end, 0 at midspan
                      int IEND,          // in   end 1 or 2
                      const double* SEC, // in   section record (16 cA, 17 cZ)
                      const double* ELP, // in   element parameter record (15, 16 pressure ratios)
                      double& AM,        // out  area factor
                      double& AP);       // out  plastic-modulus factor

/// The section record the yield evaluation reads: SEC itself when the element has no external
/// pressure (EXTPR3's copy would equal it word for word), else SECRED filled as EXTPR3 fills it, with
/// its warnings.
const double* pressure_section(int IENDFL, int IEND, const double* SEC, double* SECRED, const double* ELP,
                               int LPU, int IEL = 0);

/// Reduces the yield stress of tube element IEL for the hoop stress of its pressure: element word 6
/// (ISWTOT 0, current pressure) or its change word 7 (ISWTOT not 0, input plus current pressure).
void PRSYLD(int IEL,              // in   element number, 1-based
            const int* MELGEO,    // in   section number per element
            const int* MGETYP,    // in   section type per section (1 tube)
            int ISWTOT,           // in   0 current-pressure mode, else total mode
            const double* PRESSI, // in   input pressure per element
            const double* PRESST, // in   current pressure per element
            int IOPT,             // in   pressure option (1, 2, 11, 12)
            const double* SEC,    // in   section record (10 Dm, 11 t)
            double* ELP,          // inout element parameter record (6 fy, 7 its change)
            int LPU,              // in   output unit (nothing is written)
            int& IERR);           // out  never set

} // namespace zerin
