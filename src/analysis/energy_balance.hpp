// Energy balance at the end of a step of a time-based analysis: the step's external work, internal
// work, elastic energy, plastic work and kinetic energy added to their totals, kept as the named
// reals "Wext", "Wi", "We", "Wp", "Wpb" (plastic work of the beams alone), "Wk" and "W" (elastic +
// plastic + kinetic) of MSTRU.
#pragma once

#include <cstdint>

namespace zerin {

/// Adds the step's energies to the totals in MSTRU; nothing at all (no booking) in a run with
/// equilibrium iterations switched off (IQUILM > 0). May book DULENG.
void ENG000(std::int32_t* IW, // inout work array
            double* RW,       // inout real view of the work array
            int LPU,          // in    listing unit
            int& IERR);       // inout decremented on a fault; the totals are then not stored

/// Deformation increments of the beam elements (type 15), in place in DULENG (12 per element): end
/// rotations relative to the chord, the relative twist, and the relative end displacements shared
/// half to each end.
void ENG001(int NEL,                    // in    number of elements
            const std::int32_t* MELTYP, // in    element types
            double* DULENG,             // inout 12 per element
            int MXELRE,                 // in    reals per RELPA row
            const double* RELPA);       // in    element parameters, word 1 the length

/// Work of element IEL over the step, (F - dF/2) . d: force vector F (TFLE) and its increment dF
/// (TDFLE) of n <= 12 components with d (12 per element), or of a 24-vector the eight components
/// 1, 2, 7, 8, 13, 14, 19, 20 with d1..d8; 0 for other lengths.
double ENG002(int IEL, const std::int32_t* MPEVEC, const double* TFLE, const double* D, const double* TDFLE);

// The equilibrium correction of a static run without iterations (IEQCOR -1) puts the drift of the
// corrected elements (their tangent forces less their internal forces) on the step's load vector, and
// with it into the total load R. Those forces are no load on the structure: the energy sums leave
// their work out. The run keeps their total as the steps take them (a restart starts it again).

/// Takes the correction loads of the step's predictor from the corrected elements' DQL entries, in
/// equation order; none in another run. May book and release TSCRA through the nodal assembly.
void correction_loads_at_predictor(std::int32_t* IW, // inout work array
                                   double* RW,       // inout real view of the work array
                                   int LPU,          // in    listing unit
                                   int& IERR);       // inout decremented on a fault
/// Adds the share S of the step's correction loads (the factor its load vector is taken with) to
/// the run's total of them.
void correction_loads_accepted(double S);
/// Work of the correction loads over the step's displacement increments DUI (NEQ of them): the
/// total after the step less F times the step's correction loads, as the step's external work takes
/// R and its load vector.
double correction_load_work(const double* DUI, // in    equation displacement increments of the step
                            double F,          // in    factor of the step's load vector
                            int NEQ);          // in    number of equations

} // namespace zerin
