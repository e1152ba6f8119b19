// Mass records of the SESAM input: nodal masses (BNMASS), mass distributions along elements
// (BEMASS1) and the list of nodes that carry mass.
#pragma once

#include <cstdint>

#include "model/zef_structure.hpp"
#include "platform/views.hpp"

namespace zerin {

/// BEMASS1 records into ADMA (MXADPR per element) and MELADD; BNMASS records added to TNMASS (6 per
/// node) with their nodes listed once in MPMASS (NMASND entries, at most NNP).
void PROMAS(const RecordStore& S,       // in    record store
            std::int32_t* MPMASS,       // inout nodes with mass
            double* TNMASS,             // inout six masses per node
            int MXADPR,                 // in    added-mass values per element (3 or more)
            double* ADMA,               // inout added masses, MXADPR per element
            const double* TCOORD,       // in    coordinates (not used)
            int& NMASND,                // inout entries of MPMASS
            std::int32_t* MELADD,       // inout 1 for an element with a mass distribution
            int NEL,                    // in    elements
            int NNP,                    // in    nodes
            const std::int32_t* MNPC,   // in    node lists (not used)
            const std::int32_t* MPMNPC, // in   node positions (not used)
            int LPU,                    // in    listing unit
            int& IERR);                 // inout error counter
/// ADMA(1..3) := trapezoidal integrals of the three components M(3,K) over the K positions X;
/// IERR := -1 (and a screen line) when the positions decrease.
void MACONV(int K, const double* X, const double* M, double* ADMA, int IEL, int& IERR);
/// Appends to MPMASS every node 1..NNP whose six masses add up to more than 1e-10; raises NMASND.
void MKNMAS(Ref1<const double> TNMASS, int NNP, Ref1<std::int32_t> MPMASS, int& NMASND);

} // namespace zerin
