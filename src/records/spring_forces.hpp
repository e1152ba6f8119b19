// Spring-force and control records: a force on spring elements that follows a time history
// (SPRIFORC) or that a controller computes during the analysis (CONTROL: a displacement-feedback
// controller on one spring, or a wind-turbine controller with its data in the record or in a
// control-commands file). Per element the parameters go into SPRFRC (MXSPRFRC words each), per
// controller one row into CTRLDATA (MxCtrlPr words each).
//
// SPRFRC of an element with a force, P the parameter position of the record: word 1 the kind (1.0 for
// a history-driven force, the control type for a controlled one), word P+1 the force (0 when
// controlled), word P+13 the history row or the controller number.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The element and node tables the spring-force records are checked against.
struct SpringTables {
    int NEL = 0, NNP = 0, NTHIST = 0;
    Ref1<const std::int32_t> MELEX;
    Ref1<const std::int32_t> MELMAT;
    Ref1<const std::int32_t> MELTYP;
    Ref1<const std::int32_t> MATYP; // material type per material
    Ref1<const std::int32_t> MNPEX;
    Ref1<const std::int32_t> MEXHST;
};

/// SPRFRC from the SPRIFORC records (nSprForc >= 1) and SPRFRC and CTRLDATA from the CONTROL records
/// (nControl >= 1). ICFILE: the run's file names (a type-4 controller's commands file). A fault writes
/// "*** ERROR IN Pro_SprFrc ***" with its detail and IERR := -1.
void Pro_SprFrc(const RecordStore& S, const SpringTables& T, int MXSPRFRC, Ref1<double> SPRFRC, int nControl,
                int MxCtrlPr, Ref1<double> CTRLDATA, int nSprForc, Ref1<const std::int32_t> ICFILE, int LPU,
                int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> spring_force_routines();

} // namespace zerin
