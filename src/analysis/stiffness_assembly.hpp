// The tangent stiffness of the whole structure for one pass of the equilibrium loop: every active
// element is asked for its matrix (recomputed, or recalled when no event of the given range names
// it) and the matrix is added into TK; in the same walk SKIE, the coupling of the free equations to
// the prescribed dofs, is built.
#pragma once

#include <cstdint>

namespace zerin {

/// Assembles TK and SKIE. IFIRST <= 0: every element recomputes its matrix; IFIRST > 0: only the
/// elements named in the event list entries IFIRST..ILAST, the others recall theirs. IERR 0 on
/// success, 1 when an own booking, the X-element stiffness or the assembly failed or an element
/// has no stiffness routine, else the error word of an element routine.
void STIFMA(std::int32_t* IW, double* RW, int ITER, int IFIRST, int ILAST, int& IERR);

/// Element IEL recomputes its matrix in the next assembly that recalls the others, though no event
/// names it: a spring whose tangent changes without an event (leaving its origin onto the branch of
/// the other slope). Every assembly clears these marks.
void rebuild_stiffness_of(int IEL);

} // namespace zerin
