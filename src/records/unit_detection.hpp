// Values the model phase derives from data already read: the length unit from the cross-section
// walls, the force unit from the yield stresses, the end time of the load history, and the copy of
// ZEF surface loads of plates and shells into their distributed-load table.
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// Length unit of the model from its thinnest section wall: 1.0 (metres) below 1, else 1000.0
/// (millimetres).
double UNILEN(int NGE,                         // in    cross-sections
              int MXGEPR,                      // in    reals per section row
              Ref1<const double> TCRGEO,       // in    NGE rows of MXGEPR reals
              Ref1<const std::int32_t> MGETYP, // in    section type per section
              int LPU,                         // in    listing unit
              int& IERR);                      // inout error flag (never set)
/// Force unit in newtons (1.0, 1000.0 or 1e6) from the smallest yield stress of the materials of
/// type 1 and the length unit; 0.0 when the length unit is neither metres nor millimetres.
double UNIFOR(int NMA,                        // in    materials
              int MXMAPR,                     // in    reals per material row
              Ref1<const double> TMAPA,       // in    NMA rows of MXMAPR reals
              Ref1<const std::int32_t> MATYP, // in    material type per material
              double UnitLen,                 // in    length unit (model units per metre)
              int LPU,                        // in    listing unit
              int& IERR);                     // inout error flag (never set)
/// End time of the last used row of the load-control table (rows of 10 reals, item 1 the end time);
/// the scan stops at a row below 1e-20 or after NROW rows.
double ENDTIM(Ref1<const double> CTRLOA, // in    NROW rows of 10 reals
              int NROW);                 // in    rows of the table
/// Copies the surface loads of the plate and shell elements (types 9, 24, 25) of every load case
/// from SURLOA into DISLOA (6 reals per element, NELLOA elements per load case).
void SURCPY(int NELLOA,                      // in    elements per load-case row
            int NLDCS,                       // in    load cases
            Ref1<const std::int32_t> MELTYP, // in    element types (NELLOA)
            Ref1<const double> SURLOA,       // in    surface loads
            Ref1<double> DISLOA,             // inout distributed loads
            int LPU,                         // in    listing unit (unused)
            int& IERR);                      // inout error flag (unused)

/// This family's part of the model phase's routine table (UNILEN, UNIFOR, ENDTIM, SURCPY).
std::vector<InpproService> unit_detection_routines();

} // namespace zerin
