// Material pages of the input echo for two special elements: the spudcan parameters of sand and
// clay materials, printed four materials to a block, and the general matrix element with its
// material references and its stored stiffness and load records.
#pragma once

#include <cstdint>

namespace zerin {

/// Spudcan parameters: the sand materials (type 8), then the clay materials (type 9), in external
/// order, four columns to a block. The effective radius of sand (and a flat footing's
/// vertical capacity) comes from GETRE on a copy of the record.
void PRISPC(int NMA,                    // in    materials
            const std::int32_t* MATYP,  // in    material type per material
            const std::int32_t* MEXMAT, // in    external material numbers
            const std::int32_t* MASORT, // in    rank -> internal material
            const double* TMAPA,        // in    MXMAPR reals per material
            int MXMAPR,                 // in    reals per material
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error count (GETRE's)
/// General matrix element: nothing when NAMD is 0; else the type-7 materials with their matrix
/// references (words 1 nodes, 3 references R, from 12 R groups of type, reference, form and one
/// more word), then PRIAMD_2. A reference group beyond the material row is an error.
void PRIAMD(int NMA,                    // in    materials
            int NAMD,                   // in    stored stiffness and load records
            int LTAMD,                  // in    reals per record
            const std::int32_t* MATYP,  // in    material type per material
            const std::int32_t* MEXMAT, // in    external material numbers
            const std::int32_t* MASORT, // in    rank -> internal material
            const double* TMAPA,        // in    MXMAPR reals per material
            int MXMAPR,                 // in    reals per material
            const double* TAMD,         // in    NAMD records
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error count
/// Stored stiffness records (kind 1), then load records (kind 4). A stiffness dof code other than
/// 6006 or a load dof count other than 6 prints the read error and decrements IERR; the rest of the
/// page is not printed.
void PRIAMD_2(int NAMD, int LTAMD, const double* TAMD, int LPU, int& IERR);

} // namespace zerin
