// Input load pages of the echo: gravity, ship impact, temperature increments, concentrated loads
// and distributed loads of every load case, as read from the input. Only loads whose magnitude
// exceeds 1e-10 are listed; a table prints nothing at all when it has no row.
#pragma once

#include "print/echo_model.hpp"

namespace zerin {

/// Gravity loads, ship impacts, beam temperature increments and concentrated loads.
void print_input_loads(const EchoModel& m, int LPU);
/// Distributed beam loads (global system).
void print_distributed_loads(const EchoModel& m, int LPU);

} // namespace zerin
