// Coordinate-system pages of the input echo: local element axes, element transformation updates,
// local transformations of nodal masses, eccentricities and the cross-section properties.
#pragma once

#include <cstdint>

#include "print/echo_model.hpp"

namespace zerin {

/// Local coordinate systems of beams and springs: the element's TROT matrix row by row.
void print_local_systems(const EchoModel& m, int LPU);
/// Elements whose transformation follows a node, an element end or the mean of their nodes.
void PRIETR(int NEL,                      // in    elements
            const std::int32_t* MELTRANS, // in   transformation-update reference per element
            const std::int32_t* MELEX,    // in    external element numbers
            const std::int32_t* MELSO,    // in    rank -> internal element
            const std::int32_t* MNPEX,    // in    external node numbers
            const std::int32_t* MNPC,     // in    element node lists
            const std::int32_t* MPMNPC,   // in    positions of the node lists
            int LPU,                      // in    listing unit
            int& IERR);                   // inout error count (never changed)
/// Nodes whose masses turn with an element's transformation.
void PRIMTR(int NNP,                      // in    nodes
            const std::int32_t* MLOCNMAS, // in   element per node, 0 for none
            const std::int32_t* MNPEX,    // in    external node numbers
            const std::int32_t* NPSO,     // in    rank -> internal node
            const std::int32_t* MELEX,    // in    external element numbers
            int LPU,                      // in    listing unit
            int& IERR);                   // inout error count (never changed)
/// Eccentricity vectors in internal order: words 8, 3 and 4 of each ECC entry (the offsets as the
/// element data generation leaves them).
void print_eccentricities(const EchoModel& m, int LPU);
/// Cross-section properties in blocks of up to four sections (type 15 and type 0 sections skipped).
void print_geometry(const EchoModel& m, int LPU);

} // namespace zerin
