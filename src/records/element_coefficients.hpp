// Element coefficient sets: the W_COEFFS records into the set store COEFFS and the ELMCOEFF records
// that give sets to elements, each assigned element getting its own coefficient record in ELMCOEFF.
//
// COEFFS holds MxCoefPr reals per set: 1 identifier, 2 type; types 1 to 5: 3 the number of pairs m,
// then m (argument, coefficient) pairs; type 6 (a combination): 3 the number of member sets, then their
// first words in COEFFS; types 7 and 8 (blade polars): 3 stations R, 4 polar points P, then per station
// its radial position and P rows of 3 (type 7) or 4 (type 8) values (angle, Cl, Cd[, Cm]).
//
// An element's record (MxCoefPr reals): 1 section surface type, 2 width, 3 height, 4 to 7 the numbers
// of pairs of kinds 5, 1, 2 and 4 (the Ct, Cd, Cl and Cm tables of the wind loads), then those pairs in
// that order. Before any assignment it holds its section's wind parameters.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"
#include "loads/hydro/hydro_tables.hpp"

namespace zerin {

/// The blade elements of the rotors: element e is blade element MEL2BLAD(e) (0: none), whose real
/// record starts at TBLADE(MPTBLADE(b)); its word 3 is its radial position.
struct BladeTables {
    int nBladElm = 0;
    const std::int32_t* MEL2BLAD = nullptr;
    const std::int32_t* MPTBLADE = nullptr;
    const double* TBLADE = nullptr;
};

/// Reads the coefficient sets and assigns them. A fault writes "*** ERROR IN Pro_Coeffs ***" with the
/// record line and its details and sets IERR := -1.
void Pro_Coeffs(const RecordStore& RA,   // in    stored input records
                const HydroModel& E,     // in    model tables
                const HydroServices& SV, // in    identifier-list routines
                const double* WINPAR,    // in    MXWIPR wind parameters per section (nullptr: none)
                int MXWIPR,              // in    words of a section's wind parameters
                double* COEFFS,          // out   MxCoefPr x nCoeff coefficient sets
                int MxCoefPr,            // in    words per set and per element record
                int nCoeff,              // in    sets booked
                double* ELMCOEFF,        // out   MxCoefPr x NEL element records
                std::int32_t* MSCRA,     // ws    NEL integers
                const BladeTables& B,    // in    blade elements
                int LTO,                 // in    listing unit
                int& IERR);              // out   -1 on failure

/// The combined record COMB of the blade polars of set SET (its first word) at radial position XI: the
/// station at or beyond XI alone, or the two stations around it interpolated linearly (on the lower
/// station's angles). Lines on the screen name the stations used.
void Pro_Coeffs3(double XI, const double* SET, double* COMB, int LTO, int& IERR);

/// Stores the first MxCoefPr words of COMB as element IEL's record with words 1 to 3 the surface type
/// and the two reference dimensions of its section.
void Pro_Coeffs2(int IEL, double* ELMCOEFF, const double* COMB, const HydroModel& E, int MxCoefPr, int LTO,
                 int& IERR);

/// CURVE(i) := (row i value 1, FACTOR x row i value K) for the P rows of C values at ROWS; C < K writes
/// "*** ERROR IN Pro_Coeffs4 ***" and sets IERR := -1.
void Pro_Coeffs4(const double* ROWS, int P, int C, int K, double FACTOR, double* CURVE, int LTO, int& IERR);

/// Extent of the outline of an arbitrary (point-and-segment) section record: WIDTH of the first and
/// HEIGHT of the second coordinate of its points.
void SecExtent(const double* SECREC, double& WIDTH, double& HEIGHT, int LTO, int& IERR);

} // namespace zerin
