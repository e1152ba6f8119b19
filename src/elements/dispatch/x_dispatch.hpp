// The X-element path: the element families reached through one routine per family (beam 15,
// springs 48/49/241/491/494, triangular shell 25, quadrilateral shell 24) instead of the type switch
// of the older path. An element takes this path while its model word in MELMOD is non-zero. Around
// the family routines: shell masses to nodes, shell pressures to nodal loads, the assembly of the
// internal-force vector from stored element forces, and the do-nothing element routine.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Sends "**Pointers**" to every X family; a failure writes "*** ERROR IN X_Pointers ***", IERR -1.
void X_Pointers(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Initiates the history of every active X-element; an element of an unknown type leaves the X
/// path (model word 0). A failure writes "*** ERROR IN X_Initiate ***", IERR -1.
void X_Initiate(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Stiffness EK (NDOF x NDOF, global axes) of X-element IEL from its family routine, with the
/// equilibrium correction of its DQL entries; an unknown type is an error (IERR -1).
void X_Stiffness(std::int32_t* IW, double* RW,
                 int IEL,                 // in    element number
                 int ITYP,                // in    element type (MELTYP)
                 double* EK,              // out   element stiffness, up to 48 x 48
                 int& NDOF,               // out   number of degrees of freedom
                 int KIND,                // in    model word (MELMOD)
                 std::string_view CINSTR, // in  "**Calculate stiffness**" or "**Recall stiffness**"
                 int ITER,                // in    iteration number (0 in the predictor)
                 int LPU, int& IERR);
/// Equilibrium correction of the DQL entries of X-element IEL after its stiffness: cleared in an
/// iteration; in the predictor TFLE - FVEC (IEQCOR -1; the dynamic rule EQCDYN for a fractured
/// element in a dynamic analysis) or SVEC.
void X_EqCorrect(std::int32_t* IW, double* RW,
                 int IEL,            // in    element number
                 int NDOF,           // in    length of the element's entries
                 int ITER,           // in    iteration number (0 in the predictor)
                 const double* FVEC, // in    internal forces from the family routine
                 const double* SVEC, // in    correction vector from the family routine
                 int LPU, int& IERR);
/// Whether X-element of type ITYP and model word KIND has its DQL entries corrected after its stiffness.
bool X_Corrected(int ITYP, int KIND);
/// Adds the lumped masses of every plate and shell element (types 9, 24, 25) to TNMASS.
void X_Mass(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Pressure loads of the X-shells: mode "I" turns every load case's shell loads into nodal loads
/// and keeps follower pressures (NCONSLOA 1 when any exists); mode "N" recomputes the follower
/// forces of block 0 on the current geometry. Only the first character of CMODE counts.
void X_Load(std::int32_t* IW, double* RW, std::string_view CMODE, int LPU, int& IERR);
/// Adds the element vectors EVEC (positions MPVEC, NEL + 1 words) as nodal forces in global axes
/// into R (6 per node; the caller clears R).
void MKINTF(std::int32_t* IW, double* RW, const double* EVEC, const int* MPVEC, double* R, int LPU,
            int& IERR);
/// Element routine of types whose work is done elsewhere: accepts its words, reports any other.
void ELDUMY(std::string_view CINSTR, int LPU, int& IERR);

} // namespace zerin
