// Model limitation: elements marked passive by a region, the nodes that only passive elements use
// (skipped nodes), the kept node that takes over each skipped node's loads, the transfer of the
// element and nodal loads, and the print of the transfer table.
//
// Load tables and eccentricity rows as in model/loads_to_nodes.hpp; the region record R as in
// model/region_tests.hpp. Pairs are (skipped node, kept node), internal numbers, 2 per pair.
#pragma once

namespace zerin {

/// ACTIVE(e) for every element under the region R (1: stays active, 0: becomes passive): k =
/// nint(R(1)); k >= 1 starts every element at 1 and marks 0 those whose centroid lies in the region
/// of kind k (they become passive); k < 0 starts every element at 0 and marks those inside 1 (every
/// element outside becomes passive). A fault ends the loop with IERR -1.
void MKSKP2(const double* R,     // in    region record
            int NEL,             // in    element count
            const int* MNPC,     // in    element node lists
            const int* MPMNPC,   // in    positions of the node lists
            const int* MELECC,   // in    eccentricity number per element node
            const double* COORD, // in    node coordinates
            const double* ECC,   // in    eccentricity rows, 9 each
            int* ACTIVE,         // out   1 stays active, 0 becomes passive, per element
            int LPU,             // in    listing unit
            int& IERR);          // out   -1 on a fault
/// MNKEEP(n) := 0 for a node whose elements are all passive (or that has none), else 1; KEEPEL(e)
/// := 0 for a passive element, else 1; NSKIP := number of skipped nodes.
void Pass01(const int* MELNP,  // in    elements at each node, MXELNP x NNP
            const int* MNELNP, // in    element count at each node
            int MXELNP,        // in    rows of MELNP
            int NEL,           // in    element count
            int NNP,           // in    node count
            const int* MELPAS, // in    1 for a passive element
            int* MNKEEP,       // out   1 kept node, 0 skipped
            int* KEEPEL,       // out   1 kept element, 0 skipped
            int& NSKIP);       // out   number of skipped nodes
/// Appends to PAIRS a kept node for every node with MNKEEP not 1: the nearest kept node of the
/// groups that hold it, or of all nodes when it is in no group or its groups have none (warning on
/// the screen). No kept node at all is an error (IERR -1).
void Mk_MSN2KN(const int* MPGNOD,    // in    positions of the group node lists (NGROUP + 1)
               const int* MMGNOD,    // in    group node lists
               const double* TCOORD, // in    node coordinates
               int NNP,              // in    node count
               const int* MNKEEP,    // in    1 for a kept node
               int& NPAIR,           // inout number of pairs
               int* PAIRS,           // inout pairs, 2 each
               int NGROUP,           // in    number of groups
               int LPU,              // in    listing unit
               int& IERR);           // out   -1 on a fault
/// Loads of the skipped part moved to kept nodes: skipped beams' line loads and skipped plates' and
/// shells' surface loads to their nodes, then the nodal loads of skipped nodes to their kept nodes
/// (the given pairs, or pairs built here when NPAIR is 0). IERR -1 on a fault.
void LdCon00(int NLDCS,           // in    load-case count
             double* NLOAD,       // inout nodal loads, 6 per node and load case
             double* ELOAD,       // inout element loads, 6 per element and load case
             const int* MLOTYP,   // in    load type per element and load case
             const int* MNPC,     // in    element node lists
             const int* MPMNPC,   // in    positions of the node lists
             const int* MELTYP,   // in    element types
             const int* MELECC,   // in    eccentricity number per element node
             const double* COORD, // in    node coordinates
             const double* ECC,   // in    eccentricity rows, 9 each
             int NNP,             // in    node count
             int NEL,             // in    element count
             const int* MNKEEP,   // in    1 for a kept node
             const int* KEEPEL,   // in    1 for a kept element
             int* IFLAG,          // ws    NEL element flags
             int& NPAIR,          // inout number of pairs
             int* PAIRS,          // inout pairs, 2 each (room for every skipped node)
             int LPU,             // in    listing unit
             int& IERR);          // out   -1 on a fault
/// Prints the transfer table of the NPAIR pairs with external node numbers on unit LUN.
void Pri_MSN2KN(int NPAIR, const int* PAIRS, const int* MNPEX, int LUN);

} // namespace zerin
