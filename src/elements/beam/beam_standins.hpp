// Stand-ins for the stiffness routine of the classic beam (until it lands), the plastic-hinge tangent of the
// classic beam and the mid-node condensation of a split member, reached only for hinge codes 1 to 8. Each
// writes one "not yet available" line and counts an error, so that such a run fails instead of going on with
// an elastic matrix.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stiffness of a classic two-node beam element: not yet available; NDOF := 12, EK zeroed,
/// IERR := 1.
void EL01ST(std::int32_t* IW, // in    work space, integer view
            double* RW,       // inout work space, real view
            int IEL,          // in    element number
            int ITER,         // in    iteration number
            int ICALC,        // in    calculate switch
            int& NDOF,        // out   number of element dofs (12)
            double* EK,       // out   12 x 12 element stiffness, global axes
            int& IERR);       // out   0, or the failure code

/// Plastic-hinge tangent of a beam element: not yet available; IERR decremented.
void EL01S2(int LPU,    // in    listing unit
            int& IERR); // inout error word, decremented

/// Mid-node condensation of a split member: not yet available; IERR decremented.
void COND01(int LPU,    // in    listing unit
            int& IERR); // inout error word, decremented

} // namespace zerin::standin
