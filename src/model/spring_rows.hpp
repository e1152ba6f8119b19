// Material rows of the SESAM spring records: a symmetric 6 x 6 block from its 21 independent terms,
// and the split of an uncoupled spring material into two-point spring curves.
#pragma once

#include <cstdint>

namespace zerin {

/// Block K (36 reals from real 36*(K-1)+1 of DEST) := the full symmetric 6 x 6 matrix, by columns,
/// whose lower triangle V(1..21) is given column by column.
void SYMBLK(double* DEST,    // out   block K of 36 reals
            const double* V, // in    21 terms
            int K);          // in    block number, 1 or more
/// Splits material NMA: each of S(1), S(13), S(24) above 1e-10 in magnitude becomes a new curve
/// material (type 2, external number 100*MEXMAT(NMA) + 1, 2 or 3); material NMA becomes type 3 with
/// the new material numbers in words 1-3. NMA is raised by the number made; the caller guarantees
/// room for three more rows. A new number already used by a material 1..NMA (or beyond 32 bits) is
/// an error: nothing is split and IERR := -1.
void SPRSPL(int& NMA,             // inout material being read; on return the last material
            std::int32_t* MEXMAT, // inout external material numbers
            std::int32_t* MATYP,  // inout material types
            int MXMAPR,           // in    reals per material row
            double* TMAPA,        // inout material rows
            const double* S,      // in    the record's values from the first stiffness on (24 or more)
            int LPU,              // in    listing unit
            int& IERR);           // inout -1 when a new number is taken

} // namespace zerin
