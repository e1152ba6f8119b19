// The model phase's adapters of the structure readers (ZEF and SESAM form), the structure input's
// combined load cases and general matrices, and the checks and connectivity lists built over what
// they read: each adapter finds its routine's arrays and counts and calls it.
#pragma once

#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// This family's part of the model phase's routine table.
std::vector<InpproService> structure_routines();

} // namespace zerin
