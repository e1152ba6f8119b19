// Stand-ins of the fibre beam until their subsystems land: the shell sub-model program behind a
// beam of kind 2 and the point layout of the segmented section. Each fails with "not yet
// available" when it is reached, so that no run computes with a beam that is not there.
#pragma once

#include <string_view>

namespace zerin::standin {

/// Shell sub-model program: any instruction is reported as not yet available (IERR decremented).
void VRK100(std::string_view CINSTR, int IEL, double* KLOC, double* FVEC, double* SVEC, double* SSHLC,
            double* PRIV, int LPU, int& IERR);
/// Section points of a segmented section: reported as not yet available (IERR decremented).
void SEGIPT(const double* DIM, int NIP, double* PTS, int LPU, int& IERR);

} // namespace zerin::standin
