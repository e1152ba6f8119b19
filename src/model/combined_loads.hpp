// Combined load cases: the set-up of the COMBLOAD processing on the load tables of either input path,
// and the moves of load-case rows to the rows their numbers address.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"
#include "platform/views.hpp"

namespace zerin {

/// Books MSCRA and TSCRA ("SKIP"), lets CMBLOA replace the load cases of the tables of path IPATH
/// (1: CONLOA, DISLOA, SURLOA, VOLMLO; 2: CLOADI, DLOADI, GLOADI from their first load-case block)
/// by the combinations, and releases the scratch ("NOCLEAN"). NLDCS returns the combinations.
/// Books and releases arrays: fetch held positions again afterwards.
void Pro_CombLoad(const RecordStore& S, std::int32_t* IW, double* RW,
                  int& NLDCS, // inout load cases; on return the combinations
                  int NELLOA, // in    elements of a load-case row
                  int NNPLOA, // in    nodes of a load-case row
                  int IPATH,  // in    1 ZEF tables, 2 SESAM tables
                  int LPU, int& IERR);
/// Moves row k of A (NROW rows of LROW reals) to row MAP(k) for every MAP(k) > 0; other rows become
/// zero. W: LROW*NROW reals of scratch. Every MAP(k) is at most NROW.
void LDREOR(Ref1<double> A, int LROW, int NROW, Ref1<const std::int32_t> MAP, Ref1<double> W);
/// LDREOR for an integer table.
void LDREOI(Ref1<std::int32_t> A, int LROW, int NROW, Ref1<const std::int32_t> MAP, Ref1<std::int32_t> W);
/// IA(1..N) := 1, 2, ..., N.
void IDNSEQ(std::int32_t* IA, int N);
/// SESAM path after the combination: moves the combined rows of CLOADI, DLOADI, GLOADI and MLOTYP
/// (NLDCS rows) to the rows of their load-case numbers in MEXLOA and clears the load-case names.
/// Books and releases scratch arrays.
void ReorderCombined(std::int32_t* IW, double* RW, int NLDCS, int NELLOA, int NNPLOA, int LPU, int& IERR);

} // namespace zerin
