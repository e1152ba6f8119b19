// The node numbering of the model phase, once every element exists: the new, profile-reducing order
// of the nodes for the equation solver (or the input order where the fatigue joints or the fluid
// coupling need it), applied to every node list that holds node numbers; then the support nodes
// about their mean position.
#pragma once

#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// True when the nodes keep their input order: with the sparse solver (ISOLVR 2) when fatigue nodes
/// meet joints or shells, or when the fluid coupling is set up (IFLUID 1). Otherwise they are
/// renumbered.
bool keep_input_order(int ISOLVR, int NFATNP, int NJOINT, int NSHELL, int IFLUID);

/// This family's part of the model phase's routine table.
std::vector<InpproService> node_numbering_routines();

} // namespace zerin
