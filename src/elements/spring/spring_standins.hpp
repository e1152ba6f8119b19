// Stand-ins for the spring family until it lands: the element routine answers the position
// look-up that every run sends and fails on any other word; the curve services do nothing while
// no material has a spring curve and fail otherwise.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in spring routine: "**Pointers**" and "**Final Update**" (nothing to close) are accepted,
/// any other word is reported as not yet available (IERR decremented).
void Spring00(std::int32_t* IW, double* RW, std::string_view CINSTR, int IEL, int& ITER, int& NDOF,
              double* EK, double* FVEC, int LPU, int& IERR);
/// Stand-in curve check: nothing while no material is of the spring-curve type 3, else not yet
/// available (IERR decremented).
void Spring_Check(int NMA, const int* MATYP, const double* TMAPA, int MXMAPR, const int* MEXMAT, int LPU,
                  int& IERR);
/// Stand-in tangent of a spring curve: nothing for an empty curve (N < 1), else not yet available
/// (IERR decremented, STIFF 0).
void SPRSTF(int N, const double* CURVE, double* HISTORY, double DEFORMATION, double& STIFF, int LPU,
            int& IERR);

/// Stand-in force update of a nonlinear spring from its curves: not yet available (IERR
/// decremented); it is only reached for spring elements, which this build cannot analyse.
void SPRFOR(int IEL,             // in    element number
            double* FVEC,        // inout the element's force vector
            const int* MELMAT,   // in    material per element
            const double* TMAPA, // in    material words
            int MXMAPR,          // in    words per material
            double* ELHIST,      // inout element history words
            const int* MPELHI,   // in    positions of the histories
            const double* UL,    // in    the element's end displacements (12)
            int ITYPE,           // in    element type
            int IEQFLG,          // in    1 when IEQCOR + ITMAX >= 1
            int LPU,             // in    listing unit
            int& IERR);          // inout error word, decremented

} // namespace zerin::standin
