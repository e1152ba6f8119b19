// The element routine of the spring family on the element-instruction path (types 48, 49, 241, 491
// and 494 flagged in MELMOD): it answers the instruction words and reaches the routines of the
// element's formulation (MELMOD 1 cutting-plane spring, 2 joint spring, 3 tubular-joint element,
// 4 friction spring), with the shared transformation of the spring matrix and spring deformations.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Element routine of the spring family. Words A and B by instruction: "**Calculate stiffness**"
/// A in the iteration number, B out 6 nn; "**Recall stiffness**" B out 6 nn; "**Update**" A out the
/// event code, B in the iteration number; "**Scale increment**" FVEC(1) in and out the share of the
/// predictor (cut by a joint spring to its first yield or its next curve point; A in 1: the step has
/// equilibrium iterations); "**Elastic unloading ?**" FVEC(1) in the
/// signed step factor, A out 1 when a plastic joint spring unloads, B in 1 to start it elastic. A failure
/// prints the element's external number and decrements IERR; an unknown instruction is printed and IERR kept.
void Spring00(std::int32_t* IW, double* RW,
              std::string_view CINSTR, // in    instruction word (40 characters)
              int IEL,                 // in    element number
              int& IWA,                // inout word A
              int& IWB,                // inout word B
              double* EK,              // out   element matrix in global node axes, 6 nn x 6 nn
              double* FVEC,            // out   element end forces, 6 nn
              int LPU, int& IERR);     // in listing unit, inout error counter
/// Element matrix of spring element IEL: the stored stiffness (rebuilt from the 6 x 6 spring matrix S
/// on a "**Calculate" word: S for one node, [S -S; -S S] for two) transformed to global node axes
/// with eccentricities and then into nodal systems.
void SpringU1(std::string_view CINSTR, int NCHAR, // in  instruction and its length
              int IEL,                            // in  element number
              const double* S,                    // in  6 x 6 spring matrix
              double* STORED,                     // inout the element's stored stiffness (ESKEL block)
              double* EK,                         // out element matrix, 6 nn x 6 nn
              const std::int32_t* MNPC, const std::int32_t* MPMNPC, const std::int32_t* MELECC,
              const double* ECC, const double* TROT, const std::int32_t* MNT, int LPU, int& IERR);
/// K12 (12 x 12) := [S -S; -S S] of the 6 x 6 matrix S: the stiffness of a two-node spring.
void two_node_matrix(const double* S, double* K12);
/// Spring deformations of the end values U (12): NN 1 the first six, NN 2 end 2 - end 1; another NN
/// leaves DEF untouched.
void SpringU2(const double* U, int NN, double* DEF);

} // namespace zerin
