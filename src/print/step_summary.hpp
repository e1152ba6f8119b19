// The step summary table: one row per step on the screen during the run (and on the listing at
// listing print level 0), each row followed by one line per event of the step. PRIGLB prints the row
// of a step from its global-results row, PRISUM from values the step loop passes directly (steps of
// a time-domain run that are not stored). Both print the same layout, so the screen shows one
// continuous table. Also the intermediate-results block of a step repeated after elastic unloading
// (PRIINT), the debugging print of pivots or stiffness diagonals per node (PRIPIV), and the number
// and event texts the step results print shares with the table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// Signed mantissa and decimal exponent of 10**L printed as (F6.3,"*E",I6.5): exponent = L
/// truncated toward zero, less 1 for a negative L; mantissa 10**(L - exponent) times SIGN. A value
/// without a logarithm (L not finite: a zero or NaN value) prints " 0.000*E 00000".
std::string mantissa_exponent(double L,  // in    log10 of the magnitude
                              int SIGN); // in    +1 or -1
/// mantissa_exponent of a value X: log10 |X| with the sign of X.
std::string value_mantissa_exponent(double X);
/// mantissa_exponent of a determinant: log10 of its magnitude DETLOG, sign (-1)**NNEG.
std::string determinant_mantissa_exponent(double DETLOG, int NNEG);

/// PREFIX followed by the soil-layer number with two digits, leading zero (three digits and more for
/// layers of 100 and beyond, so that a large layer number never fails the print).
std::string layer_text(std::string_view PREFIX, int LAYER, int LPU);
/// The summary table's 5-character event type name of code ITYPE (blanks outside 1..20).
std::string event_type_name(int ITYPE);
/// The summary table's position text of an event: 4 characters, or "Lay" and the layer for a pile
/// or soil event (types 13, 14) with a negative position.
std::string event_position_name(int IPOS, int ITYPE, int LPU);

/// Prints the summary row of step K from its global-results row, with the banner and the column
/// header when K is 1 and one line per event of the row from MEVENT. IERR := 0.
void PRIGLB(const std::string* TITLE,   // in    4 title lines (3 run title, 4 program label)
            int LTITLE,                 // in    length of a title line (72)
            int MXGLPR,                 // in    words per global-results row
            const std::int32_t* MGLRES, // in    integer rows
            const double* TGLRES,       // in    real rows
            const std::int32_t* MEVENT, // in    triples (element, position, type); may be null without events
            int K,                      // in    step number (row)
            int LUNIT,                  // in    unit written
            int& IERR);                 // out   0

/// Prints the summary row of a step not stored, from the values passed, with the banner and the
/// column header in the first step of the run and NEVLIN event lines. IERR := 0.
void PRISUM(const std::string* TITLE,   // in    4 title lines
            int LTITLE,                 // in    length of a title line (72)
            double TIME,                // in    analysis time (above 1e-10: a dynamic row)
            int NPASS,                  // in    steps of this run (1: first, banner and header)
            int NEWLTY,                 // in    1: time-domain load description (no combination column)
            double ALEVEL,              // in    load level
            double CSP,                 // in    current stiffness parameter
            double CTRL,                // in    control displacement
            double WI,                  // in    absorbed energy
            int ILDCMB,                 // in    load combination
            int ISTEP,                  // in    step within the load combination
            int NEVLIN,                 // in    event lines to print
            const std::int32_t* MEVENT, // in    triples (element, position, type); may be null for 0 lines
            int IGOVCD,                 // in    scaling reason code
            int LUNIT,                  // in    unit written
            int& IERR);                 // out   0

/// Prints the intermediate-results block of a step repeated after elastic unloading on the listing
/// (listing unit and listing print level positive), from the run state and the values passed.
void PRIINT(const std::string* TITLE, // in    4 title lines
            int LTITLE,               // in    length of a title line (72)
            double TOL,               // in    solution accuracy
            double CSP);              // in    current stiffness parameter

/// Prints on unit 99 (when the listing unit LPU is positive) the six values of every node:
/// IOPT 2 the solved increments DU, any other option the stiffness diagonal terms of TK; a degree of
/// freedom without equation prints "   99E+25   ".
void PRIPIV(std::int32_t* IW, // inout work space, integer view (MEQN, MSOL, TK, DU)
            double* RW,       // inout work space, real view
            int LPU,          // in    listing unit
            int IOPT);        // in    1 diagonal terms, 2 pivots of the solved equations

} // namespace zerin
