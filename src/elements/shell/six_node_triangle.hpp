// The closed-form six-node shell triangle (formulation 2 of the triangular shell): corner nodes
// carry translations, midside nodes carry rotations whose components along their sides are the
// side slopes; its energy is a constant-strain membrane with moderate-rotation strains plus
// Morley's constant-curvature plate. TR6FRC and TR6STF give its internal forces and exact,
// symmetric tangent stiffness; TriSh20 to TriSh22 answer the instruction words.
//
// History record (1367 words, reals): 1 length (-1367 until the first stiffness), 2-5 starts 6, 36,
// 1332, 1368; 6 thickness; 7 library element kind; 8 1.0; 9-26 initial coordinates of the six
// nodes; 27 E; 28 nu; 29 yield stress; 30 hardening modulus; 31-35 zero; 36-1331 stiffness 36 x 36;
// 1332-1367 internal forces.
#pragma once

#include <string>

namespace zerin {

/// Hardening modulus H of a shell material record TM: from the yield point to the first curve
/// point for hardening option -3, else 0.00001 E; false with WHY when that point does not lie
/// beyond the yield strain.
bool shell_hardening(const double* TM, int IEL, int MAT, double& H, std::string& WHY);

/// Tangent stiffness K(36,36) of the six-node triangle at the displacements V (6 per node).
void TR6STF(const double* XYZ, // in   x, y, z of corners 1, 2, 3 (9), initial position
            double E,          // in   Young's modulus
            double NU,         // in   Poisson's ratio
            double T,          // in   thickness
            const double* V,   // in   36 element displacements, node by node
            double* K);        // out  36 x 36, by columns
/// Internal forces F(36) of the six-node triangle at the displacements V.
void TR6FRC(const double* XYZ, double E, double NU, double T, const double* V, double* F);

/// "**Initiate**" of a six-node triangle: lays out its history record HIST of LEN words.
void TriSh20(int IEL, const int* MNPC, const int* MPMNPC, const int* MELMAT, const int* MELGEO,
             const double* TCOORD, int MXMAPR, const double* TMAPA, int MXGEPR, const double* TCRGEO,
             const int* MATYP, const int* MGETYP, int ISHELM, int ISHMAT, double* HIST, int LEN, int LPU,
             int& IERR); // out -1 after the error line
/// Stiffness of a six-node triangle: computed once at the first call, then the stored matrix and
/// the forces of the last update.
void TriSh21(int IEL, double* EK, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC,
             double* HIST, int LPU, int& IERR);
/// "**Update**" of a six-node triangle: internal forces at the current displacements.
void TriSh22(int IEL, const int* MNPC, const int* MPMNPC, const double* U, double* FVEC, double* HIST,
             int LPU, int& IERR);

} // namespace zerin
