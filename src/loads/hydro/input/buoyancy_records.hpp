// Buoyancy records and the buoyancy load file: BUOYHIST (a history scaling the buoyancy of elements,
// TWLHYD word 8), INTFLUID (contents filling by a history, words 16 to 18), BUOYFORM (the buoyancy
// formulation of elements, word 15, or of the panel model, iPanBuFo), and the buoyancy loads of the
// maximum-wave instant added to the buoyancy load case and written to "<prefix>_buoy_load.fem".
//
// The records select elements by list type: 1 external element numbers, 2 materials, 3 sections, 4
// all elements, 5 groups; a record without identifiers selects every element.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"
#include "loads/common/step_load_file.hpp"
#include "loads/hydro/input/hydro_tables.hpp"

namespace zerin {

/// BUOYHIST and INTFLUID records into words 8 and 16 to 18; histories by their identifiers in MEXHST.
/// The first fault writes "*** ERROR IN Pro_BuoyHist ***" with its lines and sets IERR := -1.
void Pro_BuoyHist(const RecordStore& RA,      // in    stored input records
                  const HydroModel& E,        // in    model tables
                  const HydroServices& SV,    // in    group look-up
                  double* TWLHYD,             // inout hydrodynamic parameters
                  int MXHYDP,                 // in    words per element of TWLHYD
                  const std::int32_t* MEXHST, // in    identifiers of the time histories
                  int NTHIST,                 // in    number of time histories
                  int LTO,                    // in    listing unit
                  int& IERR);                 // out   -1 on failure

/// BUOYFORM records: a formulation f >= 0 into word 15 of the selected elements, f < 0 sets
/// iPanBuFo := -100 - f (1 without such a record). The first fault writes "*** ERROR IN Pro_BuoyForm
/// ***" with its lines and sets IERR := -1.
void Pro_BuoyForm(const RecordStore& RA, const HydroModel& E, const HydroServices& SV, double* TWLHYD,
                  int MXHYDP, int& iPanBuFo, int LTO, int& IERR);

/// The buoyancy loads of the last evaluation (column 0 of the nodal and element loads) scaled by
/// WavScal, added to load case LCBUOY (> 0, with its line on the screen) and, when IWRIBUOY is 1,
/// written with a heading of the total buoyancy and its centre to "<prefix>_buoy_load.fem" on LPULOA
/// (the file replaced). Sorts in the caller's MSORT when there is one (never releasing it), else in
/// its own. A fault writes "*** ERROR IN NewBuoy00 ***" and decrements IERR once.
void NewBuoy00(std::int32_t* IW,             // inout work array, integer view
               double* RW,                   // inout the same, double view
               double* CLOADI0,              // inout nodal loads of column 0, 6 per node
               double* DLOADI0,              // inout element loads of column 0, 6 per element
               int NNP,                      // in    nodes
               int NEL,                      // in    elements
               const LoadFileWriters& WRITE, // in    the load writers
               int LTO,                      // in    listing unit
               int& IERR);                   // inout error counter

} // namespace zerin
