// Boat-impact element list (BIMPDATA) and weight packages of nodes (WEIGHT): two small real tables
// for the element data and the weight loads of the analysis.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// BOIMPDAT := (n + 1, 1, value 2, internal indices of the elements of values 3 .. n) from the
/// first BIMPDATA record of format type 1; another format type leaves BOIMPDAT as it is with a
/// warning. NwBoImpD: room of BOIMPDAT. A fault: "*** ERROR IN Pro_BImpData  ***", IERR := -1.
void Pro_BImpData(const RecordStore& S, int NEL, Ref1<const std::int32_t> MELEX, Ref1<double> BOIMPDAT,
                  std::int64_t NwBoImpD, int LPU, int& IERR);
/// Weight packages of MxWghtPr (at least 10) words: pass 1 (K 10 .. 13) makes one package (1.0,
/// node, K, W, 0 ...) per listed node, pass 2 sets the option value (K 40, word 6) or the time
/// history (K 50, word 5) of a node's one package. A fault: "*** ERROR IN Pro_Weight ***", IERR := -1.
void Pro_Weight(const RecordStore& S, int nWghPack, int MxWghtPr, Ref1<double> WGHTDATA, int NNP,
                Ref1<const std::int32_t> MNPEX, int NTHIST, Ref1<const std::int32_t> MEXHST, int LPU,
                int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> boat_impact_weight_routines();

} // namespace zerin
