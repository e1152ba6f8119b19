// Last page of the input echo: per load case the nodal loads on suppressed degrees of freedom (sent
// to ground) with the nodes that carry them, then the global sums of the nodal loads, of the beam
// element loads and of both, each with the centre of its vertical load.
#pragma once

#include <cstdint>

#include "print/echo_model.hpp"

namespace zerin {

/// Sums the x, y, z components of N items (six components each, at coordinates COORD) into SUMS;
/// CENTRE := sum(coordinate * Fz) / sum(Fz), left 0 when |sum(Fz)| < 1e-30.
void SumNodLoad(int N,               // in    items
                const double* LOAD,  // in    6 components per item
                const double* COORD, // in   x, y, z per item
                double* CENTRE,      // out   3 coordinates
                double* SUMS);       // out   3 force sums
/// Total load of every beam (type 15) of one load case, L (q_end1 + q_end2) / 2 per component
/// with L between its eccentric ends, into SUMS; CENTRE from the z totals at the beam mid-points
/// (left 0 when their sum is below 1e-30 in magnitude).
void SumElmLoad(int NEL,                    // in    elements
                int NNP,                    // in    nodes
                const double* DLOAD,        // in    6 words per element of the load case
                const std::int32_t* MELTYP, // in    element types
                const std::int32_t* MPMNPC, // in    positions of the node lists
                const std::int32_t* MNPC,   // in    element node lists
                const double* TCOORD,       // in    node coordinates
                const double* ECC,          // in    nine words per eccentricity
                const std::int32_t* MELECC, // in    eccentricity per element node
                double* CENTRE,             // out   3 coordinates
                double* SUMS,               // out   3 force sums
                int LPU,                    // in    listing unit
                int& IERR);                 // inout decremented when end coordinates fail
/// The page: loads to ground (only when any exceed 1e-6) and the three tables of global sums.
/// MSCRA (NNP words) receives the flag 1 of every node that sends load to ground.
void print_ground_loads(const EchoModel& m, std::int32_t* MSCRA, int LPU, int& IERR);

} // namespace zerin
