// Element transitions: two-node springs (types 49 and 494) that take their axes from the beam they
// are attached to and turn with a reference rotation during the analysis.
//
// Transition code per element (MELTRANS): 0 none; > 0 the number of the reference node; < 0 (not
// -999) minus the element end whose node is the reference; -999 the mean over the element's nodes.
#pragma once

#include <cstdint>

namespace zerin {

/// Gives every spring with a transition the initial axes of its master beam (the first type 15 or
/// 491 element at the reference end; for a positive code end 1 first, then end 2).
void Init_ElmTrans(int NEL, const int* MNPC, const int* MPMNPC,
                   double* TROT_INI,    // inout initial axis matrices, 9 per element
                   const int* MELTRANS, // in  transition code per element
                   const int* MELTYP,   // in  element types
                   const int* MELEX,    // in  external element numbers
                   const int* MNPEX,    // in  external node numbers
                   int LPU, int& IERR); // in  message unit, inout error word
/// After a step: the current axes of every element with a transition from its reference rotation.
void Update_ElmTrans00(int NEL, const int* MNPC, const int* MPMNPC,
                       const double* TROT_INI, // in  initial axis matrices, 9 per element
                       const double* ROTNOD,   // in  nodal rotation matrices, 9 per node
                       double* TROT,           // inout current axis matrices, 9 per element
                       const int* MELTRANS,    // in  transition code per element
                       int LPU, int& IERR);    // in  message unit, inout error word
/// TROT(IEL) := TROT_INI(IEL) x R, R the rotation of the reference node(s) given by ICODE; the mean
/// of several nodal rotations is brought back to the nearest rotation.
void REFTRN(int IEL, const int* MNPC, const int* MPMNPC, const double* TROT_INI, const double* ROTNOD,
            double* TROT, int ICODE);

} // namespace zerin
