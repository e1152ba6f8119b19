// The capacity of the tension-only bars (beams of kind 3), read from their own state: their update
// names no event, so the step loop asks here whether a step has taken one to the force it can carry.
#pragma once

#include <cstdint>

namespace zerin {

/// Whether the model holds a tension-only bar (a beam of kind 3) that has not fractured.
bool has_tension_bars(std::int32_t* IW, // in    integer view of the work space
                      double* RW);      // in    real view

/// The first tension-only bar (internal element number; 0 when none) whose current state (block A of
/// its history record) is stretched beyond its converged state and carries, at a station, the
/// largest tensile stress its elastic-plastic material can reach: the yield stress with its isotropic
/// hardening and second back stress as they stand, and the first back stress at its saturation. A
/// step that asks more of such a bar finds no equilibrium: the bar's return holds its stress at that
/// capacity whatever the strain. Bars of other materials (curves, linear) and bars at a temperature
/// that reduces their yield stress are not judged (0).
int bar_at_capacity(std::int32_t* IW, // in    integer view of the work space
                    double* RW,       // in    real view
                    bool REACHED,     // in    only a bar whose converged state is below its capacity
                    int LPU);         // in    listing unit

/// The first tension-only bar (internal element number; 0 when none) whose converged state (block B)
/// carries its capacity, as bar_at_capacity judges it, at every station: the accepted state holds the
/// bar at the largest force it can carry.
int bar_holding_capacity(std::int32_t* IW, // in    integer view of the work space
                         double* RW,       // in    real view
                         int LPU);         // in    listing unit

/// Whether the tension-only bar of history record H and material words PMAT (material kind MTYP)
/// carries its capacity at every station, in its converged state (block B) and in its current one
/// (block A). Stretched further, such a bar carries no more: the back stress its return moves is
/// saturated (a Pa or less of its room left), and the other hardening terms stay at their
/// converged values in the return, so the stress holds at the capacity whatever the strain.
bool bar_holds_capacity(double* H,          // in    the bar's history record
                        const double* PMAT, // in    its material words
                        int MTYP);          // in    its material kind

} // namespace zerin
