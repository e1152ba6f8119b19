// The program's service tables: which routine answers each dispatch point that a lower layer owns
// (the counting pass asks the load types and result-channel groups for their sizes). Tests pass
// tables of their own where they need fakes.
#pragma once

#include "input/counting.hpp"

namespace zerin {

/// The counting pass's sizing routines of this build.
const CountingServices& program_counting_services();

} // namespace zerin
