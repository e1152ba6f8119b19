// General matrix element data: the AMDSTIFF and AMDLOAD records as rows of TAMD, linked to the
// AMATRIX materials (type 7) through the pointer list MPTAMD.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"
#include "platform/views.hpp"

namespace zerin {

/// Reads the codes of the BLOCKS matrix parts of the AMATRIX record R stands on (G values a part from
/// value 9 on, the part's kind and its AMDSTIFF or AMDLOAD reference first) by the record cursor's
/// whole-number rule: a kind or reference with a fraction (1.4 taken as kind 1) is an input error of
/// the record, written and counted by the cursor. The part's third and fourth values are stored as
/// given: nothing reads them as numbers of anything. False when a code was refused.
bool AMATRIX_codes(ZefRecords& R,  // inout walk standing on the AMATRIX record
                   int BLOCKS,     // in    matrix parts
                   int G,          // in    values a part
                   const int& ERR); // in    the error counter R was made with

/// Stores every AMDSTIFF row (kind 1) and AMDLOAD row (kind 4) in TAMD (LTAMD reals a row, NAMD rows)
/// and writes, for every material of type 7, the start of each matrix part's row list in TMAPA slots
/// 4..3+R and the end in slot 4+R. IERR := 0 at entry, -1 on an error.
void PROAMD(int NAMD,                        // in    AMDSTIFF and AMDLOAD records counted
            const RecordStore& S,            // in    record store
            int NEL70,                       // in    general matrix elements
            int NMA,                         // in    materials
            Ref1<const std::int32_t> MEXMAT, // in   external material numbers
            Ref1<const std::int32_t> MATYP,  // in    material types
            int LTAMD,                       // in    reals per TAMD row
            int MXMAPR,                      // in    reals per material row
            Ref1<std::int32_t> MPTAMD,       // out   row lists, NAMD*NEL70 words
            Ref1<double> TMAPA,              // inout material rows
            Ref1<double> TAMD,               // out   NAMD rows
            int LPU,                         // in    listing unit
            int& IERR);                      // out   error flag

} // namespace zerin
