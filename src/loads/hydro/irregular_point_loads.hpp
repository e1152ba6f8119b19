// Member loads of the stored irregular sea (load type 7): the kinematics simulated at set-up for
// every wet beam integration point are read back block by block from the permanent file of the sea
// and interpolated linearly in time; the Morison force per unit length follows as for the regular
// waves. The record's special data from R(i0+1) on are its own work array (store MSTRU, MSTSTP,
// WAVKIN), addressed as both integer and real view.
#pragma once

#include <cstdint>

namespace zerin {

/// Force per unit length F (global) at integration point J of element IEL in the stored sea of the
/// type-7 record R. H is the element's hydrodynamic vector (H(10) on entry: the sea-level switch, 0
/// = still water level without dry test). A point at or below the bed or of an element without
/// stored points gets no force. A failing callee: "*** ERROR IN LOAD07 ***", IERR decremented.
void LOAD07(double TIME,                // in    time, s
            const double* R,            // in    the type-7 record (first record of WALOPR)
            int IEL,                    // in    element
            int J,                      // in    integration point of the element, 1-based
            const double* X,            // in    point, 3 words
            const double* VS,           // in    structure velocity, global, 6 words
            const double* AS,           // in    structure acceleration, global, 3 words
            double* H,                  // inout hydrodynamic vector
            const double* T,            // in    element rotation, 9 words
            const double* C,            // in    current at the point and the drift, 6 words
            double* F,                  // out   force per unit length, global, 3 words
            const std::int32_t* MPIRRW, // in    first stored point per element, NEL + 1
            int LTO,                    // in    listing unit
            int& IERR);                 // inout error counter

/// Velocity VEL and acceleration ACC (global) of stored point KP at TIME, linear between the stored
/// steps around TIME; the block holding both is recalled from the permanent file when it is not the
/// one in memory. No such block or a failed recall: "*** ERROR IN LOAD07A ***", IERR decremented.
void LOAD07A(std::int32_t* IA2, double* A2, int KP, double TIME, double* VEL, double* ACC, int LTO,
             int& IERR);

/// Q(1..6), Q(7..12) := the stored values of point KP at local steps IS and IS+1 of the block WK
/// (6 x NIP x NSTEP); IS + 1 > NSTEP: "*** ERROR IN Load07b ***", IERR := -1.
void Load07b(const float* WK, int NIP, int NSTEP, int KP, int IS, double* Q, int LTO, int& IERR);

} // namespace zerin
