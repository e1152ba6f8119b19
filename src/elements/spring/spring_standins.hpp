// Stand-ins for the spring family until it lands: the element routine answers the position
// look-up that every run sends and fails on any other word; the curve services do nothing while
// no material has a spring curve and fail otherwise.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin::standin {

/// Stand-in spring routine: "**Pointers**" is accepted, any other word is reported as not yet
/// available (IERR decremented).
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

/// Stand-in stiffness of a linear spring to ground (type 18): not yet available; NDOF := 0, IERR := 1.
void EL02ST(std::int32_t* IW, double* RW, int IEL, int ITER, int ICALC, int& NDOF, double* EK, int& IERR);
/// Stand-in stiffness of a nonlinear spring to ground (type 48): not yet available; NDOF := 0, IERR := 1.
void EL04ST(std::int32_t* IW, double* RW, int IEL, int ITER, int ICALC, int& NDOF, double* EK, int& IERR);
/// Stand-in stiffness of a two-node nonlinear spring (types 49, 491): not yet available; NDOF := 0,
/// IERR := 1.
void EL05ST(std::int32_t* IW, double* RW, int IEL, int ITER, int ICALC, int& NDOF, double* EK, int& IERR);
/// Stand-in unloading test of one spring dof against its curve (called only for a dof with a curve):
/// not yet available (IERR decremented, IRES 0).
void SPUNL1(int IDOF, const double* CURVE, double* HISTORY, double INCREMENT, double DEFORMATION, int& IRES,
            int LPU, int& IERR);

} // namespace zerin::standin
