// Spring formulation 1: an elasto-plastic spring with isotropic hardening in two independent
// component groups, group 1 = component 1, group 2 = components 2 and 3 with a circular interaction;
// components 4-6 carry nothing. Each group integrates its increment by a cutting-plane return.
//
// Spring material (TMAPA column): word 1 the component material of group 1, words 2 and 3 those of
// components 2 and 3 (a word that rounds to 0 switches its group off: words 1 and 2 decide). A component
// material keeps in word 7 the position k of its hardening record: k the elastic stiffness K, k+1 the
// point count N, from k+2 the N pairs (accumulated plastic deformation, capacity); the first capacity
// (word k+3) is the reference force FY of the group.
//
// History block H: 1 the offset OFS (6) of the group blocks, 2 their length LEN (5), 3 the yield flag;
// group g at OFS + LEN (g-1): +0 accumulated plastic multiplier, +2 yield value of the last update,
// +3 plastic flag of the last update; 16-21 the six spring forces.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// "**Initiate**": clears the history block of element IEL and writes its layout words.
void Spring10(int IEL, double* ELHIST, const std::int32_t* MPELHI, const double* TMAPA, int MXMAPR,
              const std::int32_t* MELTYP, const std::int32_t* MELMAT, int LPU, int& IERR);
/// "**Calculate stiffness**": the 6 x 6 spring matrix (elastic or elasto-plastic tangent per group)
/// and the stored spring forces.
void Spring11(std::string_view CINSTR, int NCHAR, // in  instruction and its length (not used)
              int IEL, int MAT,                   // in  element, spring material
              int ITER,                           // in  iteration number (not used)
              const double* TMAPA, int MXMAPR,    // in  material columns
              const double* EFORCE,               // in  the element's forces (TFLE block)
              const double* H,                    // in  history block
              double* S,                          // out 6 x 6 spring matrix
              double* SF,                         // out six spring forces
              int LPU, int& IERR);
/// "**Update**": returns both groups over the deformation increments, updates forces, plastic
/// displacements, yield flag and utilisation; EVENT 1 first yielding, -1 negative multiplier, else 0.
void Spring12(int IEL, int ITER, int MAT, int MXMAPR, const double* TMAPA,
              double* H,          // inout history block
              const double* DDEF, // in    six deformation increments
              double* UPL,        // inout the element's plastic displacements (words 1-6)
              double* RESULT,     // inout the element's result row
              double* SF,         // out   six spring forces
              int& EVENT,         // out   event code
              int LPU, int& IERR);
/// Cutting-plane return of group NCOMP (1 or 2) over the increments DDEF of its components; a return
/// that does not converge in 11 passes is kept and reported on the listing.
void CUTPLAN(int IEL, int MAT,
             const double* DDEF, // in  deformation increments of the group (NCOMP)
             const double* UPLG, // in  plastic displacements of the group (not used)
             const double* FG,   // in  forces of the group at the start (NCOMP)
             int NCOMP,          // in  1 (group 1) or 2 (group 2)
             const double* TMAPA,
             int& IPLAST, // out 1 plastic, 0 elastic
             int MXMAPR,
             double& DLAM,  // out plastic multiplier of the increment
             double* DUPLE, // out plastic deformation increments (NCOMP)
             double* DFLE,  // out force increments (NCOMP)
             double* H,     // inout history block (the group's multiplier)
             double& PHI,   // out yield value
             int ITER,      // in  iteration number (not used)
             int& IERR, int LPU);
/// Yield value PHI and gradient G of group NCOMP at forces F and plastic deformation X.
void SPRINGYF(int IEL, int NCOMP, double FY,
              const double* CURVE, // in  N pairs (plastic deformation, capacity)
              double X, const double* F, int N,
              double* G,    // out gradient (NCOMP)
              double& PHI); // out yield value
/// Slope of the piecewise-linear curve of N pairs at X; 0 for N <= 1 (a constant capacity).
double CRVSLP(double X, const double* CURVE, int N);
/// Element end forces of the six spring forces: NN 1 copies them, NN 2 puts -F at end 1 and +F at
/// end 2; another NN is an error (IERR -1).
void Spring1_Aux1(const double* SF, int NN, double* EF, int LPU, int& IERR);

} // namespace zerin
