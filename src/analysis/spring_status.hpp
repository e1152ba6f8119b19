// State of nonlinear springs (types 48, 49, 491) after a step: each degree of freedom with a curve
// moves along its curve (SPSTAT), a change of state anywhere in the element is one YIELD event at
// END1, and the step's deformation increment of each such degree of freedom is kept in its history
// (word 4, read by the reversal check of the next step).
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// Status of the curve dofs of spring IEL after a step; one event (MELEX(IEL), END1, YIELD) when any
/// dof changed its state. A failing curve or a full event list writes its line and sets IERR = -1.
void SPRCH2(int IEL,                         // in    element number
            Ref1<const std::int32_t> MELMAT, // in    material per element (the spring's reference material)
            Ref1<const double> TMAPA,        // in    material columns
            int MXMAPR,                      // in    words per material column
            Ref1<double> ELHIST,             // inout history words (4 per degree of freedom)
            Ref1<const std::int32_t> MPELHI, // in    history positions, 1-based in doubles
            Ref1<const double> UL,           // in    local end displacements, 12 per element
            Ref1<const double> DUL,          // in    their increments of the step, 12 per element
            int ITYP,                        // in    element type (48 to ground, 49 and 491 two nodes)
            int& NEVENT,                     // inout events in the step's list
            Ref1<std::int32_t> MEVENT,       // inout the step's event list, 3 words per event
            int MAXEV,                       // in    capacity of the list in events
            Ref1<const std::int32_t> MELEX,  // in    external element numbers
            int LPU,                         // in    listing unit
            int& IERR);                      // out   0, or -1 after a failure
/// State of the curve dofs of spring IEL at the end of a step with equilibrium iterations, judged as
/// SPRCH2 judges the predictor but from the history at the step's start H0 (4 words per dof, as the
/// first pass found them) over the step's whole increment (UL less ULPRE): a curve point the
/// iterations pass is a change of state of this step, as one the predictor passes. A dof whose
/// predictor passed a point the end does not keeps the predictor's state (its event is in the list);
/// every other dof takes the state at the end. Word 4 := the step's whole increment. True when a dof
/// changed its state where the predictor saw no change of the element (its event is still to be
/// appended). A failing curve writes its line and sets IERR = -1.
bool SPREND(int IEL,                         // in    element number
            Ref1<const std::int32_t> MELMAT, // in    material per element
            Ref1<const double> TMAPA,        // in    material columns
            int MXMAPR,                      // in    words per material column
            Ref1<double> ELHIST,             // inout history words (4 per degree of freedom)
            Ref1<const std::int32_t> MPELHI, // in    history positions, 1-based in doubles
            const double* H0,                // in    the element's history words at the step's start, 24
            Ref1<const double> UL,    // in    local end displacements at the step's end, 12 per element
            Ref1<const double> ULPRE, // in    and at its start, 12 per element
            int ITYP,                 // in    element type
            int LPU,                  // in    listing unit
            int& IERR);               // out   0, or -1 after a failure
/// History word 4 of each curve dof of spring IEL := the step's deformation increment of the dof.
void SPRHIS(int IEL,                         // in    element number
            Ref1<const std::int32_t> MELMAT, // in    material per element
            Ref1<const double> TMAPA,        // in    material columns
            int MXMAPR,                      // in    words per material column
            Ref1<double> ELHIST,             // inout history words (4 per degree of freedom)
            Ref1<const std::int32_t> MPELHI, // in    history positions, 1-based in doubles
            Ref1<const double> DUL, // in    increments of the local end displacements, 12 per element
            int ITYP);              // in    element type

} // namespace zerin
