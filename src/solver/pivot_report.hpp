// A pivot of the factorisation that fails (zero, or too small against its column) or turns
// negative, traced back through the equation numbering of the model to its node, the node's degree
// of freedom and the elements at that node: whatever the solver and whatever element family made
// the matrix singular, the listing names where to look.
#pragma once

#include <cstdint>

namespace zerin {

/// Writes the report of equation |IEQ| (IEQ > 0 a failed pivot, < 0 a negative one) of the model
/// in IW/RW: its node (external number), degree of freedom and connected elements, from MEQN,
/// MADOF, MNPEX, MELEX, MNELNP and MELNP with NNP and MXELNP of its MSTRU. When the model lacks
/// those arrays or no dof carries the equation, writes the bare equation number and returns false.
bool pivot_report(std::int32_t* IW, // inout work array (integer view)
                  double* RW,       // inout work array (real view)
                  int IEQ,          // in    signed equation number, in the solver's numbering
                  int LPU);         // in    listing unit

} // namespace zerin
