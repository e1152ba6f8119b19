// The foundation's capacity at a factorisation that lost its stiffness. A static step whose tangent
// matrix becomes singular at a node of a foundation that carries its full capacity ends as any failed
// factorisation does; before it ends, the listing and the screen say that the capacity is reached at
// that load level and name the element: a spudcan on its yield surface, or a pile soil spring whose
// force has reached the capacity of its curve (when the singular node is a pile node without such a
// spring, a spring of the same pile). Nothing here books or releases work-space arrays.
#pragma once

#include <cstdint>

namespace zerin {

/// After the factorisation failed at equation IEQ (its magnitude): the capacity lines on the listing and
/// the screen when a foundation element at the equation's node (or a soil spring of the pile the node
/// belongs to) has reached its capacity; true when they were written.
bool foundation_capacity_reached(std::int32_t* IW, // in work array
                                 double* RW,       // in real view of the work array
                                 int IEQ,          // in equation number of the failed pivot (either sign)
                                 int LDCMB,        // in current load combination
                                 double LEVEL,     // in load level of the step
                                 int LPU);         // in listing unit

/// Before a static step whose predictor finds no stiffness left: the capacity lines on the listing and
/// the screen, at the level of the last accepted step, when a spudcan carries its full capacity there;
/// true when they were written.
bool footing_capacity_at_predictor(std::int32_t* IW, // in work array
                                   double* RW,       // in real view of the work array
                                   int LDCMB,        // in load combination of the last accepted step
                                   double LEVEL,     // in its load level
                                   int LPU);         // in listing unit

/// A static run whose load stopped rising: the lines on the listing and the screen that name each
/// spudcan that softens (past its reverse yield its surface shrinks as its plastic rotation turns
/// back), with the level LEVEL of combination LDCMB where the load stopped rising; true when one was
/// named.
bool softening_footings_named(std::int32_t* IW, // in work array
                              double* RW,       // in real view of the work array
                              int LDCMB,        // in load combination
                              double LEVEL,     // in the highest level of its accepted steps
                              int LPU);         // in listing unit

} // namespace zerin
