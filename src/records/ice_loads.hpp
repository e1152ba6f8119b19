// Ice load records: each ICELOAD record of a load case is an ice feature modelled as a new node
// fixed in all six freedoms, a new one-node element of type 301 and a new section that holds the
// shape of the feature; the record's data go to the ice-load table TICELOAD, row k (ice loads
// numbered over all load cases) from MPICELOA(k), the rows of load case L from MPMPICLO(L).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The model and ice arrays Pro_IceLoad reads and fills; NNP, NEL and NGE include the slots
/// reserved for the ice features (the first 0 in MNPEX, MELEX, MEXGEO is the first free one).
struct IceLoadArrays {
    int NLDCS = 0, NEL = 0, NNP = 0, NGE = 0, NMA = 0, nIceLoad = 0, MxElIce = 0, MXGEPR = 0, NWMNPC = 0;
    std::int64_t NwIceLoa = 0;   // room of TICELOAD
    Ref1<std::int32_t> MPMPICLO; // NLDCS + 1 first rows per load case
    Ref1<std::int32_t> MPICELOA; // nIceLoad + 1 row starts
    Ref1<double> TICELOAD;
    Ref1<double> ELICEHIT; // MxElIce per element; may be absent (an empty view)
    Ref1<std::int32_t> MGETYP, MNPEX, MELEX, MEXGEO, MNPC, MPMNPC, NBOUN, MELTYP, MELGEO, MELMAT;
    Ref1<const std::int32_t> MEXMAT;
    Ref1<double> TCRGEO; // MXGEPR words per section
    Ref1<double> TCOORD; // 3 words per node
};

/// Reads the ICELOAD records load case by load case into the ice-load table and the new nodes,
/// elements and sections (external numbers -(330000 + k)); a row is max(n, 26) words. A fault:
/// "*** ERROR IN Pro_IceLoad ***" with its detail, IERR := -1.
void Pro_IceLoad(const RecordStore& S, const IceLoadArrays& A, int LPU, int& IERR);

/// Refuses, in a run of time records, an ice case under a load history whose floe cannot drift onto
/// the structure: a floe that is not circular, without diameter or thickness, without horizontal
/// drift velocity, or without mass. "*** ERROR IN Pro_IceLoad ***", the read-error line of "ICELOAD",
/// the reason with the load case, IERR := -1.
void IceLoad_TimeCheck(std::int32_t* IW, // inout work array, integer view
                       double* RW,       // inout work array, real view
                       int LPU,          // in    listing unit
                       int& IERR);       // inout error counter

/// This family's part of the model phase's routine table.
std::vector<InpproService> ice_load_routines();

} // namespace zerin
