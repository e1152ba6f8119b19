// The end of the hydrodynamic input: the per-element parameters of wet beams completed and checked,
// and the added mass of submerged members (water and contents) in the element added-mass array ADMA
// (MXADPR reals per element; words 2 and 3 the masses per unit length across the member).
#pragma once

#include <cstdint>
#include <vector>

#include "loads/hydro/hydro_tables.hpp"

namespace zerin {

/// Clears the parameters of dry beams (words 2 on) and of elements other than beams and buoyancy
/// elements (all words); for wet beams sets the buoyancy diameter and filling of the new flooding
/// form, adds the marine growth to the diameter and checks that a beam with coefficient-set switch
/// (word 24) has a coefficient record. A missing record writes "*** ERROR IN Pro_HydroData_2 ***" and
/// "Element Coeffs missing for elem" with its number and sets IERR := -1.
void Pro_HydroData_2(const HydroModel& E,    // in    model tables
                     int MXHYDP,             // in    words per element of TWLHYD
                     double* TWLHYD,         // inout hydrodynamic parameters
                     int MxCoefPr,           // in    words per element coefficient record
                     const double* ELMCOEFF, // in    element coefficient records (nullptr: none)
                     int LTO,                // in    listing unit
                     int& IERR);             // out   -1 on failure

/// Adds to ADMA words 2 and 3 of every wet element at or below the still water the added mass
/// (Cm - 1) rho pi D^2/4 (Cm > 1) and, when flooded or without buoyancy, the contents' mass rho_c pi
/// d_i^2/4; a negative total is reported and set to 0. A missing named value or a failing COOELM
/// writes "*** ERROR IN ADD_MASS ***" and sets IERR := -1.
/// Keeps ADMA as the input gave it (given_added_mass) before adding.
void ADD_MASS(std::int32_t* MSTRU, double* ADMA, int MXADPR, const HydroModel& E, const double* TWLHYD,
              int MXHYDP, int LTO, int& IERR);
/// The added mass of the elements (MXADPR words each) as the input gave it, before ADD_MASS added the
/// sea's; empty when ADD_MASS has not run in this run.
const std::vector<double>& given_added_mass();

} // namespace zerin
