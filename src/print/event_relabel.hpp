// Events of generated elements told in the user's terms before a step is printed: an event of a
// tubular-joint flexibility element becomes an event of the member (brace) at the joint, an event
// of a pile element becomes an event of the pile at its tip or in a soil layer. Also the listing of
// the equations whose factorised diagonal turned negative, with node, degree of freedom and elements.
//
// Event list MEVENT: triples (element number, position code, event type). Positions: 1 end 1,
// 2 end 2, 3 midspan, 4 whole element, 5 joint at the member's first node, 6 joint at its second
// node, 7 spudcan, 8 pile tip; a negative position is minus a soil-layer number.
#pragma once

#include <cstdint>

namespace zerin {

/// Rewrites the events of joint elements (negative external numbers) as (member, 5 or 6, type),
/// type 3 (tension failure) becoming 7 (joint). IERR := -1 after "*** ERROR IN JNINFO ***" at the
/// first event it cannot resolve (the events before it stay rewritten).
void JNINFO(int NEVENT,                 // in    events
            std::int32_t* MEVENT,       // inout triples (element, position, type)
            const std::int32_t* MNPC,   // in    element nodes
            const std::int32_t* MPMNPC, // in    first MNPC word per element
            const std::int32_t* MELEX,  // in    external element numbers
            const std::int32_t* MELNP,  // in    MXELNP elements per node
            int MXELNP,                 // in    rows of MELNP
            const std::int32_t* MNPEX,  // in    external node numbers
            int NEL,                    // in    elements
            int LUNIT,                  // in    listing unit
            int& IERR);                 // out   -1 on failure
/// Rewrites the events of pile elements as (pile, 8 at the tip or minus the soil layer, 13 for a
/// beam or 14 for a soil element). IERR := -1 after "*** ERROR IN PileInfo ***" for an element not
/// in MELEX.
void PileInfo(int NEVENT,                 // in    events
              std::int32_t* MEVENT,       // inout triples (element, position, type)
              int NEL,                    // in    elements
              const std::int32_t* MELEX,  // in    external element numbers
              const std::int32_t* MELTYP, // in    element types
              const std::int32_t* MEL2PI, // in    2 per element: pile number, soil layer (< 0 tip)
              int LUNIT,                  // in    listing unit
              int& IERR);                 // out   -1 on failure
/// Prints the ERRSOL block of each of the NLIST equations of LIST (negative diagonal term). IERR
/// decreased by 1 after "*** ERROR IN WRINND ***" when ERRSOL fails.
void WRINND(int NNP,                    // in    nodes
            int NDOF,                   // in    6 x NNP
            const std::int32_t* MEQN,   // in    equation per degree of freedom
            int NLIST,                  // in    equations listed
            const std::int32_t* LIST,   // in    equation numbers
            const std::int32_t* MADOF,  // in    first MEQN word per node (NNP + 1)
            const std::int32_t* MNPEX,  // in    external node numbers
            const std::int32_t* MELEX,  // in    external element numbers
            const std::int32_t* MNELNP, // in    elements per node
            const std::int32_t* MELNP,  // in    MXELNP elements per node
            int MXELNP,                 // in    rows of MELNP
            int LUNIT,                  // in    listing unit
            int& IERR);                 // inout decreased by 1 on failure

} // namespace zerin
