// Surface-impact definitions: the SI_STIFF record (contact parameters common to all definitions)
// and the SI records (one definition each: a striking set and a struck set) into the definition
// table MSI (rows of 4 words: kind, and the first positions in MMMST, MMSLV and TSIKEY; row NSI + 1
// holds the end positions), the striking elements MMMST, the struck elements or nodes MMSLV and the
// parameter groups TSIKEY (14 reals per definition). A counting pass gives the three lengths; a
// filling pass, on arrays of those lengths, stores the lists.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The model tables the SI records are resolved against.
struct ImpactModel {
    int NNP = 0, NEL = 0, NMA = 0;
    Ref1<const std::int32_t> MELMAT, MEXMAT, MNPEX, MELEX;
    Ref1<const std::int32_t> MNPC, MPMNPC, MELTYP;
};

/// Pass IPASS (1 counting: sets NwMMMST, NwMMSLV, nSIkey and writes only MSI; 2 filling: stores the
/// lists and checks the counts it is given). The first fault writes "*** ERROR IN ProSI ***" (with a
/// detail for a record fault), IERR := -1, and ends the call.
/// MSI holds 4 words per definition and one row more; the three lists are not touched while counting.
void ProSI(const RecordStore& S, int IPASS, int NSI, Ref1<std::int32_t> MSI, Ref1<std::int32_t> MMMST,
           int& NwMMMST, Ref1<std::int32_t> MMSLV, int& NwMMSLV, Ref1<double> TSIKEY, int& nSIkey,
           const ImpactModel& T, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> surface_impact_routines();

} // namespace zerin
