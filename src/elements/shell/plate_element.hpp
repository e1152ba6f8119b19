// The element routine of the four-node flat plate (type 9): it receives the instruction words of
// the stiffness assembly, the full increment, the increment scaling and the status update and hands
// each to the plate computations, appending a yield event when the status check reports one.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Plate element routine: dispatches the instruction word (compared on its full 40 characters) to
/// the plate computations; an unknown word is reported and ignored.
void PLATE(std::int32_t* IW,        // inout work array
           double* RW,              // inout real view of the work array
           std::string_view CINSTR, // in   instruction word
           int IEL,                 // in    element number, internal
           int ITER,                // in    iteration number, passed to the stiffness routines
           int& NDOF,               // out   element dofs (24) after a stiffness word
           double* EK,              // inout stiffness 24 x 24, or the step factor of the scaling word
           double* WORK,            // ws    small work vector of the caller
           int LPU,                 // in    listing unit
           int& IERR);              // inout error word, left as the plate computations set it

} // namespace zerin
