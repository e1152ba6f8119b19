// The eigenvalue control record: EIGENVAL records set positions of the 100-real parameter table
// EIGENPAR of the eigenvalue analysis; a positive time in position 1 switches the analysis on.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Writes the defaults of EIGENPAR, lets every EIGENVAL record -k v set position k (1..100; one
/// screen line each), checks the algorithm (1, 2) and the number of eigenvalues N (1..100), raises
/// positions 14 and 15 to at least 2 N, and when position 1 is above 0 stores IEIGENSW = 1 and
/// MXEIG = N. IERR := -1 for a short record; 1 subtracted for a bad algorithm or count.
void Pro_Eigen(const RecordStore& S,     // in    record store
               Ref1<std::int32_t> MSTRU, // inout structure record (named values)
               int NEWLTY,               // in    1: time-based load control
               Ref1<double> EIGENPAR,    // out   100 parameters
               int LPU,                  // in    listing unit
               int& IERR);               // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> eigen_record_routines();

} // namespace zerin
