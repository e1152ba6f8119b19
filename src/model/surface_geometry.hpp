// Surface geometries of the cross-sections: the shape that waves, wind and impacts see, which may
// differ from the section that carries the member. MSUTYP holds a type code per section (the codes
// of MGETYP) and TSUGEO a column of MXGEPR reals per section; the caller first copies the structural
// types and rows into them. ZEFSUR replaces the column of every section named by a surface record;
// ZefSu2Ge turns sections of given properties (type 6) into general sections (type 4).
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"
#include "platform/views.hpp"

namespace zerin {

/// Re-lays the first 10 words of a general-section row: they become the former words 1, 2, 3, 4,
/// 7, 8, 9, 10, 6 and 0.0 (former word 5 is dropped).
void general_section_layout(double* ROW);
/// The nine values of a GENBEAM record (values 2 to 10: area, torsion constant, Iy, Iz, the three
/// section moduli and the two shear areas) that give the section constants ROW (the layout
/// general_section_layout makes, that of TGEPA) when the record is read again.
void general_section_record(const double* ROW, // in   words 1 to 9 of the section constants
                            double* V);        // out  the nine record values

/// SURFPIPE, SURFIH, SURFBOX, SURFLSEC and SURFARBI records (in that order, at most NGE of each)
/// into MSUTYP and TSUGEO. A surface record replaces the whole column of its section. The first
/// bad record ends the reading with the error lines and IERR := -1.
void ZEFSUR(const RecordStore& S,            // in    record store
            int NGE,                         // in    cross-sections
            int MXGEPR,                      // in    reals per section column
            Ref1<const std::int32_t> MEXGEO, // in    NGE external section numbers
            Ref1<std::int32_t> MSUTYP,       // inout surface type per section
            Ref1<double> TSUGEO,             // inout surface columns, MXGEPR reals each
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error flag

/// Turns every section of surface type 6 into a general section (type 4): TSUGEO word 1 names the
/// word k where its constants start and word k-1 the section m whose TZYB factors it takes (0: the
/// defaults). With ISWTCH 1 the row is re-laid, copied to TGEPA and TZYB set. A k outside 2 to
/// MXGEPR or an m outside 0 to NGE is an error naming the section (IERR := -1).
void ZefSu2Ge(int NGE,                         // in    cross-sections
              int MXGEPR,                      // in    reals per section column
              Ref1<const std::int32_t> MEXGEO, // in    NGE external section numbers (for messages)
              Ref1<std::int32_t> MGETYP,       // inout section types
              Ref1<double> TCRGEO,             // inout section rows
              Ref1<const std::int32_t> MSUTYP, // in    surface types
              Ref1<const double> TSUGEO,       // in    surface columns
              int MXZYB,                       // in    reals per TZYB column
              Ref1<double> TZYB,               // inout yield and bounding-surface factors
              Ref1<double> TGEPA,              // inout section property rows
              int ISWTCH,                      // in    1: complete the general section
              int LPU,                         // in    listing unit
              int& IERR);                      // inout error flag

} // namespace zerin
