// Imperfection and plastic-hinge pages of the input echo: the imperfection groups, the elements
// that carry one, and the nodes and elements whose plastic-hinge behaviour departs from the default.
#pragma once

#include "print/echo_model.hpp"

namespace zerin {

/// Imperfection groups and element imperfections (nothing when NIMPG < 1).
void print_imperfections(const EchoModel& m, int LPU);
/// Plastic hinge restrictions of nodes, then of elements (nothing when none is listed).
void print_hinge_restrictions(const EchoModel& m, int LPU);

} // namespace zerin
