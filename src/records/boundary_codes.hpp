// Changes of the boundary codes after the structure is read: the CHG_BOUN records, the fixing of
// nodes that no element holds, and the fixing of the rotations of nodes held only by beams of
// model words 3 to 5. Codes per node: 6 words, 0 free, 1 fixed, 2 prescribed.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Applies every CHG_BOUN record in stored order: its six codes (0 or 1, fraction dropped) to all
/// nodes (switch 0, or switch 1 without a list) or to the listed external nodes (switch 1).
/// IERR := -1 at the first fault; codes written before it stay.
void Pro_ChgBou(const RecordStore& S,           // in    record store
                Ref1<std::int32_t> NBOUN,       // inout 6 boundary codes per node
                int NNP,                        // in    nodes
                Ref1<const std::int32_t> MNPEX, // in    external node numbers
                int LPU,                        // in    listing unit
                int& IERR);                     // inout error flag
/// Fixes the nodes 1..NNP that no element other than type 45 holds: every code becomes 1, except
/// a prescribed code 2, which stays.
void FIXFRE(int NNP,                         // in    nodes
            Ref1<const std::int32_t> MNELNP, // in    elements per node
            Ref1<std::int32_t> NBOUN,        // inout 6 boundary codes per node
            Ref1<const std::int32_t> MELTYP, // in    element types
            int MXELNP,                      // in    element slots per node
            Ref1<const std::int32_t> MELNP); // in    elements of each node, MXELNP slots per node
/// Sets rotation codes 4 to 6 to 1 at every node whose structural elements that are beams of model
/// word 3, 4 or 5 (passive or not) are as many as its active structural elements.
void Fix_NodeRot(int NNP,                          // in    nodes
                 Ref1<const std::int32_t> MNELNP,  // in    elements per node
                 Ref1<std::int32_t> NBOUN,         // inout 6 boundary codes per node
                 Ref1<const std::int32_t> MELTYP,  // in    element types
                 int MXELNP,                       // in    element slots per node
                 Ref1<const std::int32_t> MELNP,   // in    elements of each node
                 Ref1<const std::int32_t> MELMOD,  // in    element model words
                 Ref1<const std::int32_t> MELPAS); // in   1 for a passive element

/// This family's part of the model phase's routine table.
std::vector<InpproService> boundary_code_routines();

} // namespace zerin
