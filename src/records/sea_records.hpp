// Sea-state records: the wave-load list of every load case from the WAVEDATA, CURRENT and FLUIDINT
// records (with the CURRHIST, CURDIROF and CURFIELD data that every current shares), and the named
// values that describe the sea state as a whole.
//
// MPMPWL(c) .. MPMPWL(c+1) - 1 are the entries of load case c; entry k occupies WALOPR(MPWALO(k)) ..
// WALOPR(MPWALO(k+1) - 1). A wave entry: type, amplitude (half the height), period, direction, phase
// in radians, surface level, water depth, np, the np pairs, the special-data count and data. A
// current entry (type 1001): an 8-word head, then four counted parts: the profile pairs (reversed),
// the history pairs, the current-field values and the direction-profile pairs (reversed, radians).
// A fluid-interaction entry (type 10): 10, NEL, NNP, values 2 to 5, 0, then its special data.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The sea-state values written by Pro_Wave.
struct SeaState {
    int IpIrrwIW = 0;
    double SurLev = -9.9e35, Z_botm = 0.0, Z_OVTMOM = 0.0, CurrDir = 0.0, AmpMax = -9.9e35, ZCurDopp = 0.0,
           CrestMax = 0.0, WavPerMx = -9.9e35;
};

/// The wave-load list. NLDCS cases (INTNUM 0: collected by WALOEX into MEXLOA first, NLDCS updated);
/// key of case c: c (INTNUM 1) or MEXLOA(c). NWMPWL, NWWALO: room of MPWALO and WALOPR. IUNITS: the
/// unit table of the load types (LTI, LTO, LWAVE1, LWAVE2, LWAVE3, NEL, NNP). Z_MUD and the NNP node
/// coordinates TCOORD give Z_OVTMOM. Nothing when NLDCS < 1. A fault writes "*** ERROR IN Pro_Wave
/// ***" with its details and IERR := -1.
void Pro_Wave(const RecordStore& S, int& NLDCS, std::int32_t* MEXLOA, std::int32_t* MPMPWL,
              std::int32_t* MPWALO, std::int64_t NWMPWL, double* WALOPR, std::int64_t NWWALO, int INTNUM,
              const int* IUNITS, const double* TCOORD, double Z_MUD, SeaState& OUT, int LPU, int& IERR);

/// INTNUM 0: MEXLOA(1 .. NLDCS + 1) := 0, then the load cases of the wave, fluid and wind records
/// (WALOEX) and NLDCS := their count (at most the NLDCS given); false when WALOEX fails.
bool collect_load_cases(const RecordStore& S, int& NLDCS, std::int32_t* MEXLOA, int LPU);
/// The unit table handed to the load-type routines: LTI, LTO, LWAVE1, LWAVE2, LWAVE3, NEL, NNP.
std::array<int, 7> load_type_units(const ModelPhase& M);

/// This family's part of the model phase's routine table.
std::vector<InpproService> sea_record_routines();

} // namespace zerin
