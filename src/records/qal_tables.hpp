// Per-joint tables of the QAL joint model: for joint j, the c type-491 springs at its node give c
// spring entries (MPDIV) and a c x c interaction matrix (MPQAL into TQAL), read from unit 43.
#pragma once

#include <cstdint>
#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// MPDIV and MPQAL of the NJOINT joints (joint node j = MJNTDA(j)), then the MPQAL(NJOINT+1) - 1
/// matrix values of TQAL (room NWTQAL) read list-directed from unit LUN. A missing file, too few values,
/// a word that is no number or a table past the room writes "*** ERROR IN Qal_Joints ***" and a
/// detail line, IERR := -1.
void Qal_Joints(int NJOINT, Ref1<const std::int32_t> MJNTDA, Ref1<std::int32_t> MPQAL, Ref1<double> TQAL,
                std::int64_t NWTQAL, Ref1<std::int32_t> MPDIV, int MXELNP, Ref1<const std::int32_t> MNELNP,
                Ref1<const std::int32_t> MELNP, Ref1<const std::int32_t> MELTYP, int LUN, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> qal_table_routines();

} // namespace zerin
