// The first page of the input echo: run title, model counts, solver and iteration parameters, and
// in a dynamic analysis the time-integration parameters and the eigenvalue data.
#pragma once

#include <string>

namespace zerin {

/// Writes the analysis parameters page (title, counts, solver and iteration lines) from the control
/// blocks; TITLE holds three lines of 72 characters.
void print_analysis_parameters(int NLINES,               // in    number of input lines read
                               int IRSTLC,               // in    restart load combination
                               int IRSTST,               // in    restart step
                               const std::string* TITLE, // in    three title lines
                               int nIceLoad,             // in    number of ice elements
                               int LPU);                 // in    listing unit
/// Writes the time-integration and mass parameters of a dynamic analysis.
void PRIDYN(int IDYNSW,    // in    1 implicit, 2 predictor-corrector (other: no scheme line)
            int IDYNPR,    // in    1 lumped, 2 consistent mass (other: no mass line)
            double ALFA,   // in    numerical dissipation alpha
            double BETA,   // in    beta
            double GAMMA,  // in    gamma
            double ROTMAS, // in   rotational mass factor
            int LPU,       // in    listing unit
            int& IERR);    // inout error count (never changed)
/// Writes the eigenvalue data page from the 100 words of EIGENPAR (nothing when word 1 < -1).
void PRICZE(const double* EIGENPAR, // in    eigenvalue parameters, 100 reals
            int LPU,                // in    listing unit
            int& IERR);             // inout error count (never changed)

} // namespace zerin
