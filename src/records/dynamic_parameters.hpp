// Dynamic analysis parameter records: time integration (CDYNPAR), Rayleigh damping (RAYLDAMP, or
// DAMPRATI from two damping ratios), the mass formulation (LUMPMASS, CONSIMAS) and the predictor
// (PCOR_ON, PCOR_OFF).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Reads the first record of each dynamic parameter keyword into the control values and, for
/// DAMPRATI, the named values IDAMPSW, IDMPHS1, IDMPHS2, DMPRA1, DMPRA2, DMPFQ1, DMPFQ2 of MSTRU
/// (its coefficients then replace those of RAYLDAMP). Ratios that give a negative coefficient, at
/// once or at any point of their histories, are refused. IERR := -1 at the first fault.
void PRODYN(const RecordStore& S,       // in    record store
            double& ALFA,               // out   integration parameter alpha (default -0.1)
            double& BETA,               // out   beta (default (1 - alpha)^2 / 4)
            double& GAMMA,              // out   gamma (default (1 - 2 alpha) / 2)
            double& C0ALF1,             // out   mass-proportional damping coefficient
            double& C0ALF2,             // out   stiffness-proportional damping coefficient
            int& IDYNPR,                // out   mass formulation: 1 lumped, 2 consistent
            double& DYNPR4,             // out   lumped (rotary) mass factor
            int& IDYNSW,                // inout 1 dynamic analysis; 2 with PCOR_ON
            int ITMAX,                  // in    equilibrium iterations per step (PCOR_ON needs 1 or more)
            std::int32_t* MSTRU,        // inout structure record (named values)
            const std::int32_t* MEXHST, // in   external time-history numbers
            int NTHIST,                 // in    time histories
            const double* TIMHST,       // in    time-history table (null: ratio histories not checked)
            int MXTHST,                 // in    doubles per history
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> dynamic_parameter_routines();

} // namespace zerin
