// Stand-ins for the joint mechanics of spring formulation 3 (four-node tubular-joint element) and for
// formulation 4 (friction spring) until they land: each one reports that it is not yet available, so
// the element routine of the spring family ends the run with its error lines.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in joint state of a tubular-joint element: not yet available (forces and stiffness 0).
void Spring3_u1(const double* MATB, const double* GEOB, const double* DDEF, const double* FPREV, double* F,
                double* K, const double* SPREV, double* SCUR);
/// Stand-in element matrix of a tubular-joint element: not yet available (IERR decremented).
void Spring3_u2(double* EK, const double* K, double S1, double S2, int LPU, int& IERR);
/// Stand-in end forces of a tubular-joint element: not yet available (IERR decremented).
void Spring3_EndF(double* EF, const double* F, double S1, double S2, const double* A, const double* B,
                  int LPU, int& IERR);
/// Stand-in plastic-displacement words of a tubular-joint element: not yet available (UPL 0).
void Spring3_Res(double* UPL, const double* SCUR, const double* MATB, const double* GEOB);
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
