// The program's service tables: which routine answers each dispatch point that a lower layer or the
// step loop owns (the counting pass asks the load types and result-channel groups for their sizes;
// the step loop calls the physics of a step). Tests pass or install tables of their own where they
// need fakes.
#pragma once

#include "driver/step_loop.hpp"
#include "input/counting.hpp"
#include "records/phase_services.hpp"

namespace zerin {

/// The counting pass's sizing routines of this build.
const CountingServices& program_counting_services();
/// The model phase's routines of later subsystems in this build.
const ModelPhaseServices& program_phase_services();
/// The step loop's services of this build (stand-ins where a subsystem is not yet in the program).
const StepServices& program_step_services();

} // namespace zerin
