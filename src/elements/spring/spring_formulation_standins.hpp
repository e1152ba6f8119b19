// Stand-ins for the spring formulations 2 (joint spring), 3 (four-node tubular-joint element) and 4
// (friction spring) until they land: each one reports that the formulation is not yet available, so
// the element routine of the spring family ends the run with its error lines.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in "**Initiate**" of formulation 2: not yet available (IERR decremented).
void Spring20(int IEL, double* H, int NH, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              int LPU, int& IERR);
/// Stand-in "**Calculate stiffness**" of formulation 2: not yet available (IERR decremented).
void Spring21(int IEL, int MAT, int MXMAPR, const double* TMAPA, double* H, double* S, double* RESULT,
              int LPU, int& IERR);
/// Stand-in end forces of formulation 2: not yet available (IERR decremented).
void Spring2_Aux1(const double* H, const double* EFIN, int NN, double* EFOUT, int LPU, int& IERR);
/// Stand-in "**Update**" of formulation 2: not yet available (IERR decremented).
void Spring22(int IEL, int MAT, int ITER, const double* DEF, int MXMAPR, const double* TMAPA, double* H,
              double* RESULT, const std::int32_t* MELEX, const std::int32_t* MNPEX, const std::int32_t* MJCD,
              const std::int32_t* MPMJCD, int& EVENT, int LPU, int& IERR);
/// Stand-in "**Final Update**" of formulation 2: not yet available (IERR decremented).
void Spring23(int IEL, double* H, double* RESULT, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              const std::int32_t* MELEX, const std::int32_t* MNPEX, const std::int32_t* MJCD,
              const std::int32_t* MPMJCD, const std::int32_t* MFRACT, int& EVENT, int LPU, int& IERR);
/// Stand-in "**Initiate**" of formulation 3: not yet available (IERR decremented).
void Spring30(int IEL, double* H, int NH, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              const double* TCRGEO, int MXGEPR, const std::int32_t* MELGEO, const std::int32_t* MELTYP,
              const std::int32_t* MNPC, const std::int32_t* MPMNPC, const std::int32_t* MELNP,
              const std::int32_t* MNELNP, int MXELNP, const double* TCOORD, int LPU, int& IERR);
/// Stand-in "**Calculate stiffness**" of formulation 3: not yet available (IERR decremented).
void Spring31(int IEL, double* H, double* EK, double* EF, const double* TCOORD, double* TROT,
              const std::int32_t* MELECC, const double* ECC, const std::int32_t* MNPC,
              const std::int32_t* MPMNPC, const double* U, int LPU, int& IERR);
/// Stand-in "**Update**" of formulation 3: not yet available (IERR decremented).
void Spring32(int IEL, double* H, double* EF, const double* TCOORD, double* TROT, const std::int32_t* MELECC,
              const double* ECC, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* U,
              int LPU, int& IERR);
/// Stand-in "**Final Update**" of formulation 3: not yet available (IERR decremented).
void Spring33(int IEL, double* H, double* RESULT, double* UPL, int& EVENT, int LPU, int& IERR);
/// Stand-in "**Initiate**" of formulation 4: not yet available (IERR decremented).
void Spring40(int IEL, double* H, int NH, const double* TMAPA, int MXMAPR, const std::int32_t* MELMAT,
              int LPU, int& IERR);
/// Stand-in "**Calculate stiffness**" of formulation 4: not yet available (IERR decremented).
void Spring41(double* H, double* S, int ITER, int LPU, int& IERR);
/// Stand-in "**Update**" of formulation 4: not yet available (IERR decremented).
void Spring42(const double* DEF, double* H, double* SF, int ITER, int LPU, int& IERR);
/// Stand-in "**Final Update**" of formulation 4: not yet available (IERR decremented).
void Spring43(double* H, int LPU, int& IERR);
/// Stand-in end forces of formulation 4 from its spring forces: not yet available (IERR decremented).
void Spring4_Aux1(const double* SF, int NN, double* EF, int LPU, int& IERR);
/// Stand-in end forces of formulation 4 from its history: not yet available (IERR decremented).
void Spring4_Aux2(const double* H, int NN, double* EF, int LPU, int& IERR);

} // namespace zerin::standin
