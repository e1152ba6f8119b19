// Equation pages of the input echo (print level 5 and more): node and element location vectors,
// the constraint equations of the linear dependencies, the node connectivity and the size of the
// equation system.
#pragma once

#include "print/echo_model.hpp"

namespace zerin {

/// Node location vector with the number of equations, then the element location vector.
void print_location_vectors(const EchoModel& m, int NEQ, int LPU);
/// Constraint equations of the linear dependencies (nothing when NLDP < 1).
void print_constraint_equations(const EchoModel& m, int LPU);
/// Elements connected to every node, nine a line.
void print_connectivity(const EchoModel& m, int LPU);
/// Number of equations and the length of the tangential stiffness array.
void print_solution_data(int NEQ, int NTK, int LPU);

} // namespace zerin
