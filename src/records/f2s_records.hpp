// F2S records: which element forces and accelerations form right-hand sides of the F2S export of
// the linear-mode analyses, and its method, angle and scale settings.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Reads the F2S records in stored order: record k owns F2SDATA(MPF2SDAT(k) .. MPF2SDAT(k+1)-1)
/// (option 1: -1.0; option 2: three words; options 3, 4: none) and sets the named values iF2S_SW,
/// nRHside, nForRHS, nAccRHS, iF2S_ID, nF2S_Att, iF2SMeth, iF2SAng, F2SStScl (defaults 0, 0, 0, 0,
/// 0, 3, 11, 0, 1.12); method and scale go to the screen. IERR := -1 at the first fault.
void Pro_F2S(const RecordStore& S,           // in    record store
             int nF2Sdata,                   // in    F2S records counted
             Ref1<std::int32_t> MPF2SDAT,    // out   nF2Sdata + 1 positions, 1-based, in reals of F2SDATA
             Ref1<double> F2SDATA,           // out   entries
             int NEL,                        // in    elements
             Ref1<const std::int32_t> MELEX, // in   external element numbers
             Ref1<std::int32_t> MSTRU,       // inout structure record (named values)
             int LPU,                        // in    listing unit
             int& IERR);                     // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> f2s_record_routines();

} // namespace zerin
