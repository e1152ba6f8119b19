// Load records: nodal loads (NODELOAD), beam loads (BEAMLOAD), shell pressures and gravity in the
// ZEF form, and element and nodal loads as SESAM BELOAD1 and BNLOAD records. Load cases follow
// their external numbers, nodes and elements their external IDs (negative IDs after the positive
// ones by increasing magnitude).
#pragma once

#include <cstdint>

namespace zerin {

/// NODELOAD records of the NLDCS load cases of CONLOA (6 values per node and load case).
void ZWRNLO(int NNP, int NLDCS, const std::int32_t* MNPEX, const std::int32_t* MEXLOA, const double* CONLOA,
            std::int32_t* ORDER, int LU, int& IERR);
/// BEAMLOAD records of the beams of DISLOA (6 values per element and load case); only the elements
/// before the first ID of 0 take part. ORDER (NEL words) holds the element ordering on return.
void ZWRBLO(int NEL, int NLDCS, const std::int32_t* MELEX, const std::int32_t* MEXLOA,
            const std::int32_t* MELTYP, const double* DISLOA, std::int32_t* ORDER, int LU, int& IERR);
/// Every load record of the model file: nodal and beam loads, shell pressures by load type
/// (MLOTYP, NEL words per load case) and gravity. ORDER: max(NEL, NNP) words of scratch.
void ZWRLOA(int NNP, int NEL, int NLDCS, const std::int32_t* MNPEX, const std::int32_t* MELEX,
            const std::int32_t* MEXLOA, const std::int32_t* MELTYP, const double* CONLOA,
            const double* DISLOA, const double* SURLOA, const double* VOLMLO, const std::int32_t* MLOTYP,
            std::int32_t* ORDER, int LU, int& IERR);
/// SESAM BELOAD1 records of NLC load cases (load-case numbers LCNO) of NEL elements in internal order.
void SESBEL(const double* DLOAD, const std::int32_t* LCNO, int NEL, int NLC, int LU, int& IERR);
/// SESAM BNLOAD records; the node number of entry e is its position in NODLST (NNP numbers).
void SESBNL(const double* CLOAD, const std::int32_t* LCNO, const std::int32_t* NODLST, int NNP, int NLC,
            int LU, int& IERR);

} // namespace zerin
