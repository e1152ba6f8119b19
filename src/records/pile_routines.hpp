// The pile generation's part of the model phase's routine table: PILEMAN and Pile_Nodes live with
// the foundation routines and are reached through the services of later subsystems.
#pragma once

#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// This family's part of the model phase's routine table (PILEMAN, Pile_Nodes).
std::vector<InpproService> pile_routines();

} // namespace zerin
