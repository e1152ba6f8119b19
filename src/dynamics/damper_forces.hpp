// Damper forces applied as loads: the dashpots of the damper records (SPRDMP, type 1) give the
// forces -c v of the current velocities, added to a nodal load vector (6 per node, global axes),
// as the change since their last evaluation (increment mode) or whole (total mode). The global
// forces last applied are kept in words 8-13 of each record, the dissipated power in words 20-25.
#pragma once

#include <cstdint>

#include "dynamics/damping_matrices.hpp"

namespace zerin {

/// Forces of the dampers of elements 1..NELM into F: MODE 0 increments, 1 totals. Only dashpots
/// (type 1) act as forces; another damper type is passed over with one warning in the run.
/// A failure writes "*** ERROR IN Load_Damp ***" and decrements IERR.
void Load_Damp(std::int32_t* IW, double* RW, double* F, int NELM, int MODE, int LPU, int& IERR);

/// One dashpot element IEL: its local forces f = -c v (times its dependency factors), turned to
/// global axes, applied to its one node or as a pair (minus at node 1, plus at node 2).
void Damp02(const double* VEL,           // in    nodal velocities of the element, 6 per node, global
            int IEL,                     // in    element number
            const int* MNPC,             // in    element nodes
            const int* MPMNPC,           // in    position array of MNPC
            const double* T,             // in    3 x 3 element axes
            double* F,                   // inout nodal load vector, 6 per node
            double* REC,                 // inout damper record of the element
            double TIME,                 // in    current time
            const DampDependencies& DEP, // inout dependency tables
            const double* UL,            // in    12 local end displacements
            int MODE,                    // in    0 increments, 1 totals
            int LPU, int& IERR);

/// Copies the dampers' table SPRDMP (and the initial element stiffnesses ESKEL0 of a dynamic run
/// with element damping) into DMPSTAT, before the restart data of a step are stored, and after them
/// the damping matrix of the step C0DMPPRE when DMPSTAT is booked with room for it (a run with
/// iterations, alpha not 0 and damping); nothing when DMPSTAT is empty. DMPSTAT: word 1 is 1 when
/// the state is kept, word 2 the number of words after the header, then SPRDMP, ESKEL0 and
/// C0DMPPRE whole.
void keep_damper_state(std::int32_t* IW, // inout work space, integer view
                       double* RW);      // inout the same, real view (DMPSTAT written)
/// Puts back the dampers kept in DMPSTAT by the stored run, after the recall of a restart step (the
/// model phase that sets them up does not run in a restart): the dampers act on as the stored run
/// left them. false (nothing changed) when DMPSTAT holds nothing or does not fit this run's arrays.
bool resume_damper_state(std::int32_t* IW, // inout work space, integer view
                         double* RW);      // inout the same, real view (SPRDMP, ESKEL0, C0DMPPRE written)
/// True when the recalled DMPSTAT holds the damping matrix of the step before the restart step:
/// the restarted run takes it instead of forming it again from the restart state.
bool previous_damping_kept(std::int32_t* IW, // in work space, integer view
                           double* RW);      // in the same, real view

} // namespace zerin
