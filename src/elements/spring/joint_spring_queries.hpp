// Small queries that the joint spring (formulation 2) shares with its curve materials: the elastic
// stiffness and force of its linear components, and two points of a joint curve. A curve material
// holds its point count in word 8 and from word 9 on pairs (force, deformation); word 7 gives the
// position k of its source record, whose word k is the elastic stiffness k0.
#pragma once

namespace zerin {

/// SK(c, c) := k0 of the curve material of each linear component c listed in the component table
/// BLOCK (stride, joint count, joint components, linear count, linear components); a component
/// without a curve material (word c of the spring material below 1) keeps its term.
void SPRLNK(const double* SPRING, const double* BLOCK, const double* TMAPA, int MXMAPR, double* SK);
/// FORCE(c) := k0 x DEF(c) for each linear component c of BLOCK with a curve material; the other
/// forces keep their values.
void SPRLNF(const double* SPRING, const double* BLOCK, const double* TMAPA, int MXMAPR, const double* DEF,
            double* FORCE);
/// Deformation of the first point with the largest positive force; word 1 of the row when no force
/// is positive.
double CRVDPK(const double* ROW);
/// Deformation of the last point of the curve.
double CRVDLS(const double* ROW);

} // namespace zerin
