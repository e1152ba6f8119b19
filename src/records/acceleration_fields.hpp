// Acceleration fields per load case (ACCFIELD) and the timed events of the control systems
// (OCCURREN) with the one chosen for activation: both copied into slots of fixed size.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Field k of ACCFIELD (MxAccFld words from (k-1)*MxAccFld + 1) := values 2 .. min(n, MxAccFld + 1)
/// of the k-th ACCFIELD record; MACCF_LC(load case) := k. The load case must lie in 1 .. NLDCS and
/// have one field. A fault: "*** ERROR IN Pro_AccField  ***" with its detail, IERR := -1.
void Pro_AccField(const RecordStore& S, int nAccFld, int MxAccFld, int NLDCS, Ref1<double> ACCFIELD,
                  Ref1<std::int32_t> MACCF_LC, int LPU, int& IERR);
/// Occurrence k of OCCURS (MxOccPr words) := values 1 .. min(n, MxOccPr) of the k-th defining
/// OCCURREN record (type 2); iActOcc := ID of the last activating record (type 1), 0 without one,
/// and it must be defined. A fault: "*** ERROR IN Pro_Occurrence ***" with its detail, IERR := -1.
void Pro_Occurrence(const RecordStore& S, int nOccurs, int MxOccPr, Ref1<double> OCCURS, int& iActOcc,
                    int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> acceleration_field_routines();

} // namespace zerin
