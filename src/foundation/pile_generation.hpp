// The entry of the pile generation (PILEMAN) and the book-keeping around it: the model counts raised
// by what was generated, the initial load arrays re-laid to the new counts (LOARLY), default yield
// factors of the new cross-sections, new node-to-element lists, fixed free nodes, the spring-marked
// degrees of freedom (SPRBOU), the curve check and the pile springs' curve records and result words
// (Spring_ini). The node-to-pile marking that the model phase asks for later (Pile_Nodes).
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

struct ModelPhase;

/// Generates the piles of the PILE records into the model; the caller's counts of elements, nodes,
/// cross-sections, materials and eccentricities are raised by what was generated. Nothing changes
/// without PILE records. Books and releases (fetch positions again). A fault writes its lines,
/// "* ERROR   IN ROUTINE PILEMAN -" after two empty lines, and sets IERR to -1.
void PILEMAN(std::int32_t* IW,           // inout work array, integer view
             double* RW,                 // inout the same work array, double view (record store)
             const std::int32_t* IDFRST, // in    first record per identifier
             const std::int32_t* IDLAST, // in    last record per identifier
             int& NEL,                   // inout elements
             int& NNP,                   // inout nodes
             int& NGE,                   // inout cross-sections
             int& NMA,                   // inout materials
             int& NECC,                  // inout eccentricities
             int LPU,                    // in    listing unit
             int& IERR);                 // out   -1 on a fault
/// The pile index of every node of the pile elements: MPILEX := the distinct pile IDs of MEL2PI in
/// element order; MNP2PI(node) := the index of its pile, negated at the node of a tip spring; a
/// one-node pile spring's node gets code 5 on degrees of freedom 1 to 3. Nodes with any code 1 are
/// left alone. A pile count other than NPILE is an error (IERR -1).
void Pile_Nodes(Ref1<const std::int32_t> MNPC,   // in    element nodes
                Ref1<const std::int32_t> MPMNPC, // in    their positions, NEL + 1
                int NEL,                         // in    elements
                Ref1<const std::int32_t> MEL2PI, // in    pile ID and signed layer per element
                int NNP,                         // in    nodes
                Ref1<std::int32_t> MNP2PI,       // out   signed pile index per node
                Ref1<std::int32_t> MPILEX,       // out   pile ID per pile index, NPILE words
                int NPILE,                       // in    piles
                Ref1<std::int32_t> NBOUN,        // inout 6 boundary codes per node
                int LPU, int& IERR);
/// Re-lays an array from the layout (OLD1, OLD2, NK) to (NEW1, NEW2, NK) through the scratch array:
/// entry (i, j, k) for i <= NEW1, j <= NEW2; the old extent is zeroed first. A new layout that the
/// old one or the booking (LEN, LSCRA) cannot hold is an error (IERR decremented), with nothing moved.
void LOARLY(double* A, int OLD1, int OLD2, int NK, double* SCRA, int NEW1, int NEW2, std::int64_t LEN,
            std::int64_t LSCRA, int LPU, int& IERR);
/// Code 5 on each degree of freedom 1 to 6, still free (code 0), of the nodes FIRST..LAST whose
/// one-node soil spring (type 48) refers to a curve for it.
void SPRBOU(int FIRST, int LAST, const std::int32_t* MNELNP, const std::int32_t* MELNP, int MXELNP,
            const std::int32_t* MELTYP, const std::int32_t* MELMAT, const double* TMAPA, int MXMAPR,
            std::int32_t* NBOUN);
/// Curve records of every curve material (word 7 := 9 + 2n, the derived pairs behind the curve);
/// the pile springs: layer springs get the model word ISPRMOD, references to curves without
/// capacity are cleared, and RELPA words 2 to 7 := diameter, soil thickness, 4 and the capacities
/// of the curves of degrees of freedom 1 to 3. IERR -1 at the first fault.
void Spring_ini(int NMA, const std::int32_t* MATYP, double* TMAPA, int MXMAPR, int NEL,
                const std::int32_t* MELTYP, double* RELPA, int MXELRE, const std::int32_t* MELMAT,
                std::int32_t* MELMOD, const std::int32_t* MEL2PI, int ISPRMOD, const std::int32_t* MEXMAT,
                int LPU, int& IERR);

/// PILEMAN on the model phase's counts of the input.
void PILEMAN_phase(ModelPhase& M);
/// Pile_Nodes on the model phase's arrays (a missing MEL2PI, MNP2PI or MPILEX fails the phase).
void Pile_Nodes_phase(ModelPhase& M);
/// Pile_Nodes on the recalled model of a restart: the node-to-pile marking lives in scratch arrays
/// the model phase fills and the result file does not hold. Nothing without piles; IERR -1 on a fault.
void Pile_Nodes_restart(std::int32_t* IW, // inout work space, integer view
                        double* RW,       // inout the same, real view (MNP2PI, MPILEX written)
                        int LPU,          // in    listing unit
                        int& IERR);       // out   0, or -1 on a fault

} // namespace zerin
