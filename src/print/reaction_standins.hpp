// Stand-in for the support-node table of the reaction printing, until the printing of reactions is
// in the program: it counts and lists the support nodes as the printing will expect them.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Support nodes (a boundary code 1, 2 or 5 in any of the six degrees of freedom): NPREAC := their
/// number. MODE 0 adds their coordinates to X, Y, Z and, with at least two, divides by the number
/// (the caller sets X, Y, Z to 0.0 first); MODE 1 fills REACNP with 4 reals per support node: the
/// node number and its coordinates minus (X, Y, Z).
void Reac_Nodes(int NNP,                   // in    nodes
                const std::int32_t* NBOUN, // in    6 boundary codes per node
                int& NPREAC,               // out   support nodes
                double* REACNP,            // out   4 reals per support node (MODE 1)
                const double* TCOORD,      // in    3 coordinates per node
                int MODE,                  // in    0 count and mean, 1 fill
                double& X,                 // inout reference point
                double& Y,                 //
                double& Z);                //

} // namespace zerin::standin
