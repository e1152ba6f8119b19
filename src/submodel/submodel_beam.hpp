// The beam side of a shell sub-model: the stiffness and update calls of a beam whose model word is
// 2, answered by its sub-model through an exchange work array built for the one call.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/surface_checks.hpp"

namespace zerin {

/// "**Calculate stiffness**": OUT1 the condensed 144, OUT2 the 12 end forces, OUT3 the 12 values of
/// the load increment; "**Update**": OUT1 the 9 values of the new frame, OUT2 the end forces;
/// "**Final Update**" (the main step is accepted): the sub-model commits, nothing comes back. LC the
/// element's factor list (n and n pairs), BPR its nine beam parameters (read and written). Any
/// failure: "*** ERROR IN VRK100 ***", IERR decremented; an unknown instruction adds
/// "*** Unknown Messagee " and its first 17 characters.
void VRK100(std::int32_t* IW, double* RW, int IEL, std::string_view INSTR, double* OUT1, double* OUT2,
            double* OUT3, const double* LC, double* BPR, int LPU, int& IERR);
/// Books the exchange arrays in IWX/RWX; MODE 1 fills them from the main model, 2 and 3 copy the
/// results of a stiffness or update call out. A failed booking: "*** ERROR IN VRK101 ***", IERR - 1.
void VRK101(std::int32_t* IWX, double* RWX, int IEL, int MODE, const double* UL, const double* DUL,
            const double* DU, const std::int32_t* MNPC, const std::int32_t* MPMNPC, double* OUT1,
            double* OUT2, double* OUT3, const double* LC, double* BPR, const double* U, const double* TNROT,
            int LPU, int& IERR);

/// The predictor's share S (sign kept) shortened so that a sub-model none of whose shells has
/// yielded yet reaches its first shell yield at the end of the step, not within it: a trial update
/// of each such sub-model at the share (its state put back after each), and a bisection when a
/// shell yields; never below the minimum step factor SMIN. When a sub-model shortens the step the
/// governing code and element become 0 (the step's event list names the yield). May book and
/// release (the sub-model's exchange array). A failed trial decrements IERR.
void submodel_scale_to_first_yield(std::int32_t* IW, // in    integer view
                                   double* RW,       // inout real view (slices put back)
                                   double SMIN,      // in    minimum step factor
                                   double& S,        // inout share of the predictor
                                   int& IGOVCD,      // inout governing code
                                   int& IGOVEL,      // inout governing element
                                   int LPU,          // in    listing unit
                                   int& IERR);       // inout error counter
/// The external number of the first member (in the order of the SUBSHELL records) whose active shell
/// sub-model has yielded: a shell of it holds plastic strain or hardening that an accepted step
/// committed. 0 when none has, and in a model without sub-models. Books nothing.
int submodel_yielded_member(std::int32_t* IW, // in  integer view
                            double* RW);      // in  real view
/// Gives every shell sub-model that makes no local iterations the count an iterating run's
/// sub-model makes by default: the main analysis's equilibrium iterations need them. A sub-model of
/// flat triangles cannot follow iterations: then nothing changes, and the external number of its
/// member comes back (0 otherwise). Books nothing. A store that cannot be read or written
/// decrements IERR.
int submodel_local_iterations(std::int32_t* IW, // in    integer view
                              double* RW,       // inout real view (the sub-models' stores)
                              int LPU,          // in    listing unit
                              int& IERR);       // inout error counter
/// Gives each beam on a shell sub-model the axes (TROT) that its sub-model's last update gave it
/// (the frame the sub-model keeps with its state): a restart takes up the member's frame as the
/// stored run left it, where the chord alone gives other axes. Books nothing.
void submodel_frames_to_beams(std::int32_t* IW, // in    integer view
                              double* RW);      // inout real view (TROT)
/// The internal number of the beam whose sub-model's own analysis failed in the last update call
/// of the main model's element pass (0: that call did not fail; trial updates do not count).
int submodel_failed_update();
/// The external numbers of the beams whose sub-model holds a shell that has yielded (a stress point
/// with hardening or plastic strain), in the sub-models' order; empty in a model without sub-models.
/// Reads the sub-models' states as they stand. Books nothing.
std::vector<int> submodel_yielded_beams(std::int32_t* IW, // in  integer view
                                        double* RW);      // in  real view
/// The sub-models whose shells hold a stress point outside its yield surface (fy/1.12, grown by its
/// hardening) by more than TOL, a share of the surface's size: the worst point of each (the beam's
/// external number, the sub-model's own shell number); empty in a model without sub-models. Reads
/// the shell histories the step's final update committed. Books nothing.
std::vector<ShellStateOff> submodel_shells_off_surface(std::int32_t* IW, // in  integer view
                                                       double* RW,       // in  real view
                                                       double TOL);      // in  tolerance
} // namespace zerin
