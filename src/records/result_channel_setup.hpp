// The model phase's set-up of the element and nodal result channels: the group map, the channel
// numbering and the channel names, built by the result storage's routines (reached through the
// phase's service table) from the group sizes that the counting pass kept as named values.
#pragma once

#include <vector>

#include "records/phase_state.hpp"

namespace zerin {

/// This family's part of the model phase's routine table ("Mk_MpEres", "Mk_ICERES", "Mk_ICNRES").
std::vector<InpproService> result_channel_routines();

} // namespace zerin
