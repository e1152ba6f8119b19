// Stand-ins for the plastic-hinge tangent of the classic beam and the mid-node condensation of a split
// member, reached only for hinge codes 1 to 8. Each writes one "not yet available" line and counts an
// error, so that such a run fails instead of going on with an elastic matrix.
#pragma once

namespace zerin::standin {

/// Plastic-hinge tangent of a beam element: not yet available; IERR decremented.
void EL01S2(int LPU,    // in    listing unit
            int& IERR); // inout error word, decremented

/// Mid-node condensation of a split member: not yet available; IERR decremented.
void COND01(int LPU,    // in    listing unit
            int& IERR); // inout error word, decremented

} // namespace zerin::standin
