// Stiffness routine of the classic two-node beam element (type code 15 with model word below 1): the
// element's local stiffness by its member state (elastic, plastic hinges at the ends, a member split
// by a mid node, a failed member), end releases, the transformation to global axes and nodal
// systems, and at the predictor the element load vector DQL in element axes. The local matrix is
// kept in the element's ESKEL slot, so that a recall only transforms it again.
//
// Element data are read from the named arrays of the work space: the node list (MPMNPC), section
// and material (MELGEO, MGETYP, MELMAT, TGEPA, TCRGEO, TMAPA), element parameters (RELPA, MXELRE
// words per element: 1 length, 2 and 3 Euler loads, 4 E, 5 its change, 6 fy, 7 its change, 17 the
// position i of the option block), member state (MMFAIL, MFRACT, MELPAS), end displacements and
// forces (UL, UPL, TFLE and DQL at MPEVEC), the step's load increment (the first blocks of DLOADI,
// TEMPI, PRESSI), current temperatures and pressures (TEMPT, PRESST), axes and offsets (TROT,
// MELECC, ECC, MNT) and end releases (MELFIX).
#pragma once

#include <cstdint>

namespace zerin {

/// Stiffness of classic beam element IEL in global axes (nodal systems where a node has one);
/// ICALC 1 calculates and keeps the local matrix in ESKEL, 0 recalls it; ITER 0 forms DQL.
void EL01ST(std::int32_t* IW, // in    work space, integer view
            double* RW,       // inout work space, real view
            int IEL,          // in    element number, 1-based
            int ITER,         // in    iteration number, 0 at the predictor
            int ICALC,        // in    1 calculate, 0 recall
            int& NDOF,        // out   number of element dofs (12)
            double* EK,       // out   12 x 12 element stiffness, global axes, column after column
            int& IERR);       // out   0, or positive after a failure

/// Takes split member IEL out after its mid node could not be condensed: a member not yet marked
/// gets the fracture mark -3 (released after the step), is counted in NEWFRA and is reported on the
/// screen and in the listing; its ESKEL slot and EK are zeroed and its loads go to the ends as for
/// fracture code 3.
void remove_split_member(std::int32_t* IW, // in    work space, integer view
                         double* RW,       // inout work space, real view
                         int IEL,          // in    element number, 1-based
                         int ITER,         // in    iteration number, 0 at the predictor
                         const double* DL, // in    6 load intensities in element axes
                         double* EK);      // out   12 x 12, zeroed

/// At the predictor of a static step: keeps what member_load_step_work needs, the total member loads
/// at the start of the step and, per member carrying a member load or split at its middle, its step
/// load and the answer of its own freedoms to it (the deflection of its middle with its ends held, and
/// the rotations of a whole member's hinged ends), which the equations never see.
void keep_member_load_step(std::int32_t* IW, // in    work space, integer view
                           double* RW);      // in    work space, real view

/// The work of the member loads on the members' own deflection in the step now ending: per member
/// the loads at mid-step (total DLOADT less half the step's change) on its own freedoms times their
/// answer to the step's load (the predictor's, scaled by the share of it the step applied); a member
/// that broke in the step counts up to its fracture. The energy column adds it to the work the
/// equations see. 0 before any predictor.
double member_load_step_work(std::int32_t* IW, // in    work space, integer view
                             double* RW);      // in    work space, real view

/// Copies the member loads each classic beam has carried in each of its hinge states into MLSTATE,
/// before the restart data of a step are stored. MLSTATE: word 1 is 1 when they are kept, then 48 per
/// element (6 load words for each of the 8 hinge states).
void keep_member_state_loads(std::int32_t* IW, // in    work space, integer view
                             double* RW);      // inout the same, real view (MLSTATE written)
/// Puts back the member loads per hinge state kept in MLSTATE by the stored run, after the recall of a
/// restart step; nothing when MLSTATE holds none (the restart then starts them as a new run does).
void resume_member_state_loads(std::int32_t* IW, // in    work space, integer view
                               double* RW);      // in    the same, real view

/// The work of the step's member loads (the first block of DLOADI) on the own deflection of the
/// classic beams that carry them, their ends held: the part of the work of the load increment that
/// the global equations do not see (all of it for a member clamped at both ends). 0 without loads.
double member_load_work(std::int32_t* IW, // in    work space, integer view
                        double* RW);      // in    work space, real view

/// A straight line of classic beams that its plastic hinges make a mechanism of its own under the
/// step's member loads: three hinges on it (at its ends, at the nodes between its members, at their
/// mid nodes), its inner nodes joining its two members only and held by no support. Its parts turn
/// about the hinges, which no bending stiffness holds, only the axial force as the line hangs in
/// tension (or gives way in compression). The external number of its first member loaded across
/// (element axes y or z); 0 without such a line.
int member_line_mechanism(std::int32_t* IW, // in    work space, integer view
                          double* RW);      // in    work space, real view

} // namespace zerin
