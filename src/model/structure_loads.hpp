// Structure load records of the ZEF format: nodal loads, beam line loads, gravity, pressures and
// shell loads into the input load tables, one row per load case.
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

} // namespace zerin
