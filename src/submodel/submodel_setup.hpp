// The set-up of every shell sub-model in the main analysis (VRK000): for each SUBSHELL element the
// input model is laid out in a sub-program work space (VRK010, INIVRK, VRKMAN), the sub-model
// program's set-up runs, and the compacted shell model and result work arrays of all sub-models are
// gathered into the main arrays RWL and RWL2. RWL carries all sub-model state between calls, so it
// is booked with the restart class and reaches every restart step.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

struct ModelPhase;

/// Sets up all NELSUB sub-models of the main work array (may book and release). IERR := -1 on
/// failure.
void VRK000(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Builds the sub-program work space of sub-model ISUB (main element IEL) in the block IWS/RWS of
/// NIWS words. IERR := -1 on failure.
void VRK010(int IEL, std::int32_t* IW, double* RW, std::int32_t* IWS, double* RWS, int NIWS, int ISUB,
            int LPU, int& IERR);
/// Standard values of a sub-model store; TITLE is blanked. IERR decreased on failure.
void INIVRK(std::int32_t* MSTRU, std::string& TITLE, int LPU, int& IERR);
/// Books the structure arrays of a sub-model from the counts of its store. IERR := -1 on failure.
void VRKMAN(std::int32_t* IWS, double* RWS, std::int32_t* MSTRU, int LPU, int& IERR);

/// The model phase's entry.
void VRK000_phase(ModelPhase& M);

} // namespace zerin
