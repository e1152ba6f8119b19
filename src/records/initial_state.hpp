// The start state of an analysis: nodal initial conditions (BNINCO into DYNWA), initial nodal
// velocities (INI_VELO into DYNWA, or into VELINI when they start later) and the global initial
// deformation of the beam members (CINIDEF: its size or column-curve code, pattern and load).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Copies values 5..10 of every BNINCO record (type 2 only) into the six DYNWA items of the node
/// given by value 3 (its position 1..NNP). IERR := -1 at the first fault.
void PROICO(const RecordStore& S, // in    record store
            int NNP,              // in    nodes
            Ref1<double> DYNWA,   // inout 6 values per node
            int LPU,              // in    listing unit
            int& IERR);           // inout error flag

/// Reads the first CINIDEF record: SIZIND (e/L up to 0.1, or a column-curve code from 1.0 on),
/// pattern INDPAT (0, 1, 2) and load INDLOA (a combination up to NLCOMB, or a load case up to NLDCS
/// when there are no combinations); all 0 without a record. A value out of range is reported and
/// IERR := -1.
void PROIND(const RecordStore& S, // in    record store
            double& SIZIND,       // out   size or column-curve code
            int& INDPAT,          // out   imperfection pattern
            int& INDLOA,          // out   load that shapes it
            int NLCOMB,           // in    load combinations
            int NLDCS,            // in    load cases
            int LPU,              // in    listing unit
            int& IERR);           // inout error flag

/// Reads the INI_VELO records: the six velocities of each selected node (every node, listed
/// nodes, or the nodes of the elements of listed materials) go into DYNWA when the start time is
/// zero (|t| <= 1e-20), else (t and the six) into VELINI. IERR := -1 at the first fault (nodes
/// written before keep their values).
void ZEFIVE(const RecordStore& S,            // in    record store
            Ref1<double> DYNWA,              // inout 6 values per node
            int NNP,                         // in    nodes
            int NEL,                         // in    elements
            int NMA,                         // in    materials
            Ref1<const std::int32_t> MELMAT, // in    material index per element
            Ref1<const std::int32_t> MEXMAT, // in    external material numbers
            Ref1<const std::int32_t> MNPEX,  // in    external node numbers
            Ref1<const std::int32_t> MNPC,   // in    element nodes
            Ref1<const std::int32_t> MPMNPC, // in    first node of each element in MNPC, NEL + 1
            Ref1<double> VELINI,             // inout 7 values per node
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> initial_state_routines();

} // namespace zerin
