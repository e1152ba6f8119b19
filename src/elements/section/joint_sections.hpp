// Yield function of a beam end that carries the capacity of its tubular joint (section type 4 with
// a negative rule code in word 15), and the user joint interaction with its five exponents, which
// the joint capacity checks use as well.
#pragma once

#include <string_view>

namespace zerin {

/// Joint-section yield function: rule -1 "API", -2 "DoE", -3 "USR", otherwise the tube rule.
void JNTSEC(int LPU,             // in  print unit
            int MODE,            // in  -1 nothing (F := 0), 0 value, other value and gradient
            const double* FN,    // in  normalised forces (6)
            const double* SEC,   // in  section record: 1 A, 5 Zy, 6 Zz, 9 Zt, 15 rule code,
                                 //     16-20 exponents of the user rule
            const double* RELPA, // in  element parameter record; 6 yield stress
            double& F,           // out function value
            double* G);          // out gradient (6)
/// User joint interaction |U1|^a1 + (|U4|^a2 + |U5|^a3 + |U6|^a4)^a5 - 1; 0 and IERR := -1 when
/// |U1|, |U4| or |U5| exceeds 5.
double JNTFUN(const double* U,     // in  force ratios (6)
              const double* ALPHA, // in  exponents (5)
              int IDUM,            // in  not used
              int& IERR);          // inout -1 when a ratio exceeds 5
/// dF/dF_i of the user joint interaction by a forward difference; NAME "Fx" ... "Mz".
double JNDGAM(std::string_view NAME, // in  component name
              const double* U,       // in  force ratios (6)
              const double* ALPHA,   // in  exponents (5)
              const double* CAP,     // in  capacities (6)
              int LPU,               // in  print unit (not written)
              int& IERR);            // inout -1 for an unknown name or a ratio above 5
/// dF/dF_i of the user joint interaction by a central difference (0.01 in the ratio each way): the
/// slope is 0 where the interaction is even in a ratio that is 0, so that a yielding joint's flow
/// takes no component from a force it does not carry. NAME and IERR as in JNDGAM.
double joint_interaction_slope(std::string_view NAME, const double* U, const double* ALPHA,
                               const double* CAP, int& IERR);

} // namespace zerin
