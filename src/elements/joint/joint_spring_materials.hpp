// Materials of a joint spring element written from a joint curve or from one linear stiffness, and the
// elastic beam terms of a brace's joint element.
//
// Material record (one row of the material table, MXMAPR reals): word 1 = 4.0 (symmetric piecewise-linear
// spring curve), word 7 the position of the stored source record, word 8 the number of points, from
// word 9 the (load, deformation) pairs from the most negative to the most positive point (the origin is
// not listed), then a copy of the source record. Other words are left as they are.
//
// Source curve record (joint_curves.hpp): word 2 load scale F, word 3 number of points n, then n pairs
// (deformation, load/F).
#pragma once

namespace zerin {

/// Writes the point-symmetric curve of the source record CURVE (2n points, loads F*S*q) and its copy into
/// the material record ROW: 6n + 11 words. A record that does not hold them (or a negative n): the
/// error lines, IERR := -1 and nothing written.
void JntCurvMat(const double* CURVE, // in  source curve record
                double* ROW,         // inout material record (MXMAPR)
                double S,            // in  load scale factor
                int MXMAPR,          // in  words of the material record
                int LPU,             // in  listing unit
                int& IERR);          // inout -1 when the curve does not fit
/// Writes the linear curve of stiffness K into ROW: points (-K*S, -1), (K*S, 1), words 13..17 the
/// one-point source record (K, 1e30, 1, K, 1).
void JntLinMat(double K,    // in  stiffness
               double* ROW, // inout material record (at least 17 words)
               double S);   // in  scale factor
/// Elastic beam terms of the joint element of brace JBRACE (words 1 d, 2 t, 4..6 the vector from the
/// chord node to the brace's joint node, 9 Young's modulus; G = E/(2*1.3)): GJ/L = 2*G*I/L, 12EI/L^3,
/// 6EI/L^2. A joint node closer to the chord node than 1e-6*d: the error lines and IERR := -1.
void JntBeamStf(const double* J,      // in  joint words (not used)
                const double* BRACES, // in  brace records (M per brace)
                int JBRACE,           // in  brace, 1-based
                int M,                // in  words per brace record
                double& GJL,          // out torsion term
                double& EI12,         // out shear term 12EI/L^3
                double& EI6,          // out rotation term 6EI/L^2
                int LPU,              // in  listing unit
                int& IERR);           // inout -1 on a zero length

} // namespace zerin
