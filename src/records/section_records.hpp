// The cross-section records of the model phase: the re-laid constants of general sections, the
// yield and bounding-surface factors of the elastic-plastic transition (GBOUND) and the wind
// parameters of a section (WINDPAR).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Every section of type 4 (general section): TCRGEO words 1 to 10 become the former words 1, 2,
/// 3, 4, 7, 8, 9, 10, 6 and 0.0.
void Geo_Reorder(int NGE,                         // in    sections
                 int MXGEPR,                      // in    reals per section row
                 Ref1<const std::int32_t> MGETYP, // in    section types
                 Ref1<double> TCRGEO);            // inout section rows
/// TZYB words 1 to 6 of the sections FIRST..LAST: the defaults of their section types under the
/// one-surface switch ISURF1 (the two pairs (yield ratio, bounding extension) and their quotients).
void ZYBDEF(int FIRST,                       // in    first section
            int LAST,                        // in    last section
            Ref1<const std::int32_t> MGETYP, // in    section types
            int MXZYB,                       // in    reals per TZYB column (6 or more)
            Ref1<double> TZYB,               // inout yield and bounding-surface factors
            Ref1<const double> TCRGEO,       // in    section rows (not read)
            int MXGEPR,                      // in    reals per section row (not read)
            int ISURF1);                     // in    one-surface switch (0 or 1)
/// TZYB (MXZYB reals per section): the defaults of the section type under the one-surface switch
/// ISURF1, then the GBOUND records (at most NGE), then under switch 0 the general sections still
/// without factors get the general defaults and a warning. IERR := -1 at the first bad record.
void PROGE2(const RecordStore& S,            // in    record store
            int NGE,                         // in    sections
            int ISURF1,                      // in    one-surface switch (0 or 1)
            Ref1<const std::int32_t> MEXGEO, // in    external section numbers
            Ref1<const std::int32_t> MGETYP, // in    section types
            int MXZYB,                       // in    reals per TZYB column (6)
            Ref1<double> TZYB,               // out   yield and bounding-surface factors
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error flag
/// WINDPAR records into WINPAR (cleared first): values 2 to n of a record into words 1 to n-1 of
/// its section. IERR := -1 at the first bad record.
void PROWIP(const RecordStore& S,            // in    record store
            int NGE,                         // in    sections
            int MXWIPR,                      // in    reals per WINPAR column
            Ref1<const std::int32_t> MEXGEO, // in    external section numbers
            Ref1<double> WINPAR,             // out   wind parameters per section
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error flag

/// This family's part of the model phase's routine table (Geo_Reorder, PROGE2, ZefSu2Ge, PROWIP).
std::vector<InpproService> section_record_routines();

} // namespace zerin
