// Checks of spring curves before the analysis and the conversion of soil P-d curves into the hardening
// records of formulation-1 springs.
//
// A hardening record (written by Spr2Soil at the position kept in word 7 of a component material):
// word 1 the elastic stiffness Ke, word 2 the number of points M, then M pairs (plastic deformation,
// force).
#pragma once

#include <cstdint>

namespace zerin {

/// Checks the points of every curve material (type 2): deformations strictly ascending from the most
/// negative, at least one point off the origin. The first bad curve prints its block, IERR -1.
void Spring_Check(int NMA,                    // in  number of materials
                  const std::int32_t* MATYP,  // in  material types
                  const double* TMAPA,        // in  material columns
                  int MXMAPR,                 // in  words per material column
                  const std::int32_t* MEXMAT, // in  external material numbers
                  int LPU, int& IERR);        // in listing unit, out -1 on a bad curve
/// Hardening record of the positive branch of a P-d curve; points on a straight or stiffening segment
/// are dropped with a warning on the listing and the screen.
void Spr2Soil(int N,               // in  number of curve pairs
              const double* CURVE, // in  N pairs (force, deformation)
              double* SOIL,        // out hardening record
              int NAVAIL,          // in  words available in SOIL
              int LPU, int& IERR); // in listing unit, out -1 on failure
/// The hardening record behind the points of every curve material (type 2) among the materials
/// FIRST..LAST: word 7 := the first word behind the points, and Spr2Soil's record from there. Returns 0,
/// or the first material whose record failed (Spr2Soil's lines written, the materials after it left).
int Spr2SoilAll(int FIRST,                 // in  first material
                int LAST,                  // in  last material
                const std::int32_t* MATYP, // in  material types
                double* TMAPA,             // inout material columns
                int MXMAPR,                // in  words per material column
                int LPU);                  // in  listing unit
/// Clears the references of spring reference material MAT (type 3) to curves without capacity, with a
/// line on the screen for each; a reference to a material that is not a curve is an error (IERR -1).
void Spring_rm_ZeroCap(int MAT, const std::int32_t* MATYP, double* TMAPA, int MXMAPR, int LPU, int& IERR);
/// True when a component material of group 1 or 2 of formulation-1 spring material MAT has a hardening
/// record whose reference force is below 1e-20 in magnitude.
bool Spring_is_ZeroCap(int MAT, const double* TMAPA, int MXMAPR);
/// Smallest point force of a curve material column (count in word 8, pairs from word 9); never above 0.
double CRVMIN(const double* REC);

} // namespace zerin
