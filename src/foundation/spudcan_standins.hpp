// Stand-ins for the spudcan foundation until that subsystem lands: the spudcan element (type 181),
// called only for an element of that type, and the effective radius the input echo needs. Each
// reports the spudcan as not yet available.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in spudcan element routine: any instruction is not yet available (IERR decremented).
void SPUCEL(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int ITER, int& MMFAIL, double* EK,
            double* WORK, int LPU, int& IERR);

/// Stand-in: effective radius RE of a sand spudcan from its material record; says that spudcan
/// materials cannot be used yet and counts an error.
void GETRE(const double* RECORD, double& RE, int LPU, int& IERR);

} // namespace zerin::standin
