// Force-deformation curves of nonlinear springs and the loading state of their degrees of freedom.
//
// A curve material (material type 2) keeps in its TMAPA column: word 1 the curve kind (4 elasto-plastic,
// anything else hyperelastic), words 2-3 a factor switch and factor, word 8 the point count N and from
// word 9 the N pairs (force, deformation) in ascending deformation. A spring reference material
// (type 3) names per degree of freedom the curve material (words 1-6), its peak force (11-16) and its
// initial stiffness (21-26).
//
// Each degree of freedom keeps four history words: 1 the state code (1 elastic, 2 plastic, 3 / 3.1
// hyperelastic, 4 / -4.1 unloading; negative: the curve origin is shifted to word 2; on a shifted
// origin -3.9 / -4.2 unloading and -0.9 / -1.1 elastic say that the last reversal came from the
// tension / compression branch, -1.9 / -2.1 plastic on the tension / compression branch joined after
// it), 2 the reference deformation, 3 the reference saved before the last unloading, 4 the last step's
// increment.
//
// The routines below yield each side at its first kink: they drop the points on the line of the first
// segment, and a side that is one straight line keeps only its far extension point (it never yields).
//
// The curve table (SPREOR) holds four reals per row, row r at TABLE[4(r-1)]: deformation and force of
// the negative branch, deformation and force of the positive branch, both branches from the origin
// outward and each ended by a far extension point. It needs 4 (N + 1) reals.
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// Number of reals SPREOR may write for a curve of N points.
inline int spring_table_size(int N) {
    return 4 * (N + 1);
}

/// Builds the curve table of the N pairs (force, deformation) of CURVE; a point in the 2nd or 4th
/// quadrant, or a curve with no point off the origin, is an error (IERR -1).
void SPREOR(int N,               // in  number of pairs
            int& NNEG,           // out rows of the negative branch (extension included)
            int& NPOS,           // out rows of the positive branch (extension included)
            const double* CURVE, // in  N pairs (force, deformation)
            double* TABLE,       // out curve table, spring_table_size(N) reals
            int LPU, int& IERR); // in listing unit, out 0 or -1
/// The table segment (LOW, HIGH) that holds deformation X; row 0 is the origin, negative rows mean
/// beyond the last point (the last segment, negated).
void SPRSEG(int NPOS, int NNEG,   // in  rows of the positive and negative branch
            const double* TABLE,  // in  curve table
            double X,             // in  deformation from the (shifted) origin
            int& LOW, int& HIGH); // out rows that bound the segment
/// Secant stiffness of the segment that holds X; "ELAST" (and "UNLOD" on the positive side) takes the
/// first segment.
void SPRTAB(int NPOS, int NNEG,  // in  rows of the positive and negative branch
            const double* TABLE, // in  curve table
            double X,            // in  deformation from the (shifted) origin
            double& STIFF,       // out stiffness
            const char* STATE,   // in  5-character state name
            int LPU, int& IERR); // in listing unit, out -1 on a zero-length segment
/// Tangent stiffness of one degree of freedom at DEFORMATION, from its curve and history words 1-2; at
/// its (shifted) origin word 4 names the branch (negative: the compression branch).
void SPRSTF(int N,                 // in  number of curve pairs
            const double* CURVE,   // in  N pairs (force, deformation)
            const double* HISTORY, // in  history words 1-4 of the degree of freedom
            double DEFORMATION,    // in  total deformation
            double& STIFF,         // out tangent stiffness
            int LPU, int& IERR);   // in listing unit, out -1 on failure
/// Deformation (or its increment) of degree of freedom K (1-6) of spring IEL from the 12 local end
/// values per element of V: end 2 - end 1 for a two-node spring, end 1 for a spring to ground (48).
double spring_dof_value(const Ref1<const double>& V, // in 12 values per element
                        int IEL, int K, int ITYP);   // in element, degree of freedom, element type
/// The start of the step of one spring element, from which SPRFOR walks the forces of its degrees of
/// freedom on a shifted origin. The history is the one the step's first pass saw: the state after the
/// step is judged later in the first pass, and the iterations walk from the start again.
struct SpringStepStart {
    Ref1<const double> ULPRE; // end displacements at the step's start, 12 per element (whole array)
    const double* FPRE;       // the element's end forces at the step's start, 12 (6 for type 48)
    const double* HISTORY;    // the element's history words at the step's start, 4 per dof
};
/// Curve forces of spring element IEL (types 48, 49, 491) from its total deformations. Degrees of
/// freedom without a shifted origin get the curve force at the total deformation. Those whose origin
/// is shifted (unloading path) get their path force, walked from the step's START over the curve
/// segments its history gives; without a START they keep the force they come in with. Nothing when
/// ISWTCH is not positive.
void SPRFOR(int IEL,        // in    element number
            double* FORCES, // inout end forces, 12 (6 for type 48): the element's current forces
            Ref1<const std::int32_t> MELMAT,         // in    material per element
            Ref1<const double> TMAPA,                // in    material columns
            int MXMAPR,                              // in    words per material column
            Ref1<const double> ELHIST,               // in    history words
            Ref1<const std::int32_t> MPELHI,         // in    history positions, 1-based in doubles
            Ref1<const double> UL,                   // in    local end displacements, 12 per element
            int ITYP,                                // in    element type
            int ISWTCH,                              // in    work only when positive
            int LPU, int& IERR,                      // in listing unit, out -1 on failure
            const SpringStepStart* START = nullptr); // in the step's start, or none
/// Force of one degree of freedom on a shifted origin (history word 1 negative) at total deformation
/// D, walked from force F0 at deformation D0 (the step's start, where HISTORY holds): elastic on the
/// first segments between the two first points of the shifted curve, then plastic again, on the old
/// branch past the point on the side the reversal came from, on the shifted curve past the other.
/// The walk gives the forces a run of steps cut at every curve point gives.
double spring_path_force(int N,                 // in  number of curve pairs
                         const double* CURVE,   // in  N pairs (force, deformation), unscaled
                         const double* HISTORY, // in  history words 1-3 of the dof at the step's start
                         double FACTOR,         // in  factor of the curve forces
                         double D0, double F0,  // in  deformation and force at the step's start
                         double D,              // in  deformation reached
                         int LPU, int& IERR);   // in listing unit, out -1 on a table failure
/// Stiffness of degree of freedom K (1-6) of spring IEL along the walk of the last SPRFOR from a step's
/// start, where that walk took a plastic dof back against its flow into its elastic range; 0 for any
/// other dof (its stiffness is the one the step's tangent holds).
double spring_back_walk_stiffness(int IEL, int K);
/// Equilibrium correction of spring element IEL: CORR := current forces - curve forces (12 values for
/// types 49 and 491, 6 for type 48).
void SPRFOR_CORR(int IEL,                         // in  element number
                 const double* FCUR,              // in  the element's current end forces
                 Ref1<const std::int32_t> MELMAT, // in  material per element
                 Ref1<const double> TMAPA,        // in  material columns
                 int MXMAPR,                      // in  words per material column
                 Ref1<const double> ELHIST,       // in  history words
                 Ref1<const std::int32_t> MPELHI, // in  history positions, 1-based in doubles
                 Ref1<const double> UL,           // in  local end displacements, 12 per element
                 int ITYP,                        // in  element type
                 double* CORR,                    // out correction
                 int LPU, int& IERR);             // in listing unit, out -1 on failure
/// Utilisation of the six degrees of freedom of spring element IEL: RESULT words 8-13 := force / peak
/// force of the reference material (magnitudes for type 491).
void SPRRAT(int IEL,
            const double* FORCES,            // in  six spring forces
            double* RESULT,                  // out result row (words 8-13 written)
            int ITYP,                        // in  element type (48, 49, 491; others: nothing)
            Ref1<const std::int32_t> MELMAT, // in  material per element
            int MXMAPR,                      // in  words per material column
            Ref1<const double> TMAPA,        // in  material columns (MXMAPR words each)
            int LPU, int& IERR);             // in  listing unit, error word (not set)
/// Reversal and reloading within an increment: shifts the curve origin at a reversal from the
/// plastic range and restores it on an unconfirmed reloading; an elastic dof at its origin that moves
/// onto the branch its stiffness was not taken from notes the side in word 4 (EVENT 1 when a reversal
/// or reloading changes the history, 2 when only the branch at the origin changes: no unloading).
void SPUNL1(int N,               // in    number of curve pairs
            const double* CURVE, // in    N pairs (force, deformation)
            double* HISTORY,     // inout history words 1-4
            double DINC,         // in    deformation increment
            double DEFORMATION,  // in    total deformation
            int& EVENT,          // out   1 reversal or reloading, 2 branch at the origin, 0 none
            int LPU, int& IERR); // in listing unit, out -1 on failure
/// Size of the displacements a two-node spring's deformations are formed from: the largest of its 12
/// end displacements UL and their step increments DUL times FACTOR.
double spring_end_size(const double* UL, const double* DUL, double FACTOR);
/// How far a step without iterations passes a curve point, in deformation: a million times the
/// rounding (machine epsilon) of displacements of the magnitude SIZE.
double curve_point_pass(double SIZE);
/// Share of a move MOVE that reaches a point DISTANCE away and passes it: by PASS (a step without
/// iterations, curve_point_pass) or, PASS 0, by a hundred-thousandth of the share.
double past_point_share(double DISTANCE, double MOVE, double PASS);
/// Share of the increment DINC that reaches the next curve point from DEFORMATION: times 1.00001, or
/// (SIZE > 0, a step without iterations) up to a hair past the point: a million times the rounding of
/// displacements of the magnitude SIZE.
void SPSCAL(int N,                 // in    number of curve pairs
            const double* CURVE,   // in    N pairs (force, deformation)
            const double* HISTORY, // in    history words 1-2
            double DINC,           // in    deformation increment
            double DEFORMATION,    // in    total deformation at the start of the increment
            double& SCALE,         // inout share of the increment (kept when the point is behind)
            int LPU, int& IERR,    // in listing unit, out -1 on a table failure
            double SIZE = 0.0);    // in    largest end displacement and increment of the spring (0: the
                                   //       share times 1.00001)
/// State of one degree of freedom after a step (EVENT 5 when a curve point was passed or the state
/// changed); a table failure decrements IERR.
void SPSTAT(int N,               // in    number of curve pairs
            const double* CURVE, // in    N pairs (force, deformation)
            double* HISTORY,     // inout history words 1-3
            double DEFORMATION,  // in    total deformation at the end of the step
            double DINC,         // in    increment of the step
            int& EVENT,          // out   5 or 0
            int LPU, int& IERR); // in listing unit, inout error counter

} // namespace zerin
