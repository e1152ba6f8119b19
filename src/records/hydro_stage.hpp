// The hydrodynamic and aerodynamic input stage of the model phase: every processor of hydrodynamic,
// buoyancy and aerodynamic element data in a fixed order, with one scratch list of NEL integers.
#pragma once

#include <vector>

#include "loads/hydro/hydro_tables.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Runs the processors in order, stopping at the first failure: hydrodynamic data, spooling, maximum
/// wave and wind files, coefficients; with IRRWSW 1 the irregular-wave storage and the work-space
/// check; then the VTF pressures, net drag, buoyancy histories and formulation (iPanBuFo stored),
/// the second hydrodynamic pass and the added mass. The scratch list MSCRA is booked for each of the
/// two runs of processors and released after each. A failure: "*** ERROR IN Pro_Hydro_and_Aero ***"
/// after the callee's lines and IERR := -1.
void Pro_Hydro_and_Aero(ModelPhase& M);

/// Warns, on the listing and the screen, of a wind field (WINDFIEL) when no member has a wind section
/// (WINDPAR width or height) and the model has no rotor blades: the field loads nothing.
void warn_windless_wind_field(ModelPhase& M);

/// The cases the maximum-load searches install, then the refusal of wave, current, wind and ice cases
/// that a record of load levels applies without a search (they would act with zero load). Run on a new
/// model and on a restart's control file.
void refuse_level_run_environment(ModelPhase& M, int& IERR);

/// The routines the hydrodynamic records call: the model input's identifier-list conversions and
/// group search, and the section dimension of the phase's services S.
HydroServices hydro_services(const ModelPhaseServices& S);

/// This family's part of the model phase's routine table.
std::vector<InpproService> hydro_stage_routines();

} // namespace zerin
