// Structure load records of the ZEF format: nodal loads, beam line loads, gravity, pressures and
// shell loads into the input load tables, one row per load case; the load-case names of the TDLOAD
// lines of the load files.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"

namespace zerin {

/// ZEF load records into MEXLOA and the load tables: CONLOA 6*NNPLOA, DISLOA and SURLOA 6*NELLOA,
/// VOLMLO 3 and MLOTYP NELLOA words per load-case row. ISES 1: rows by load-case number, after
/// the cases already in MEXLOA; otherwise rows in order of first appearance, tables zeroed first.
void ZEFLOA(const RecordStore& S, int NLDCS, std::int32_t* MEXLOA, const std::int32_t* MNPEX,
            const std::int32_t* MELEX, std::int32_t* MLOTYP, double* CONLOA, double* DISLOA, double* SURLOA,
            double* VOLMLO, const std::int32_t* MELMAT, const std::int32_t* MELTYP,
            const std::int32_t* MEXMAT, int NMA, int ISES, const std::int32_t* MNPC,
            const std::int32_t* MPMNPC, const double* TCOORD, int NNP, int NEL, int NNPLOA, int NELLOA,
            int LPU, int& IERR);

/// Load-case names from the TDLOAD lines of the ".fem" files among the first three rows of ICFILE:
/// each name goes, LABLEN characters one per word, to the ICLOTY row of the position of its load
/// case in MEXLOA; a case not in MEXLOA is passed over. Opens and closes unit LRUFEM.
void Pro_TDLOAD(int NLDCS,                  // in    load-case count (rows of ICLOTY)
                const std::int32_t* MEXLOA, // in    NLDCS external load-case numbers
                std::int32_t* ICLOTY,       // inout LABLEN x NLDCS name characters
                int LABLEN,                 // in    characters of a name
                const std::int32_t* ICFILE, // in    run file names, rows of 256 words
                int LRUFEM,                 // in    unit to read the files on
                int LPU,                    // in    listing unit
                int& IERR);                 // inout error counter; -1 on failure

} // namespace zerin
