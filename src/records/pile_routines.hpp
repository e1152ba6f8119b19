// The foundation's and the shell sub-models' part of the model phase's routine table: PILEMAN and
// Pile_Nodes live with the foundation routines, PROVRK, VRKPAR and VRK000 with the sub-model
// program; both are reached through the services of later subsystems.
#pragma once

#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// This family's part of the model phase's routine table (PILEMAN, Pile_Nodes, PROVRK, VRKPAR, VRK000).
std::vector<InpproService> pile_routines();

} // namespace zerin
