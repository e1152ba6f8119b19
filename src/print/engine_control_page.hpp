// Engine control page of the input echo: for every element whose degrees of freedom are driven by a
// force control, one block per controlled degree of freedom with the kind of control and its data
// (a time-dependent force, a displacement-dependent force, or a wind-turbine controller with its
// blades, yaw elements, generator data and load scenario).
#pragma once

#include <cstdint>

namespace zerin {

/// The arrays the engine control page reads.
struct ControlModel {
    int NEL = 0, NNP = 0;
    const std::int32_t* MELEX = nullptr;  // external element numbers
    const std::int32_t* MELSO = nullptr;  // rank -> internal element
    const std::int32_t* MNPEX = nullptr;  // external node numbers
    int MxSprFrc = 0;                     // reals per element in SPRFRC
    const double* SPRFRC = nullptr;       // force-control record per element
    int NTHIST = 0;                       // time histories
    const std::int32_t* MEXHST = nullptr; // external history numbers
    int nControl = 0, MxCtrlPr = 0;       // control records and their length
    const double* CTRLDATA = nullptr;     // control records
};

/// Prints the engine control page (nothing when no element has a control kind of 1 or more). A
/// reference, offset, count or element word that would reach outside its record, list or the model
/// is an error naming the record and the value (IERR decremented; the block is left out). Errors of
/// the load scenario print only add one empty line at the end.
void PRIECT(const ControlModel& M, // in    the arrays
            int LPU,               // in    listing unit
            int& IERR);            // inout error count

} // namespace zerin
