// Stand-ins for the spudcan foundation routines that the input echo needs before the spudcan
// element itself is in the program.
#pragma once

namespace zerin::standin {

/// Stand-in: effective radius RE of a sand spudcan from its material record; says that spudcan
/// materials cannot be used yet and counts an error.
void GETRE(const double* RECORD, double& RE, int LPU, int& IERR);

} // namespace zerin::standin
