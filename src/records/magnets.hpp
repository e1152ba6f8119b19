// Magnet records: a magnet acts between two closed loops of two-node elements, each given as a
// group, with a reference node on each side. Definitions (value 2 = 1) and dependencies (value 2 =
// 2: a time history or a control) into the magnet table TMAGDAT, its starts MPMAGDAT and the
// magnet IDs MEXMAG.
//
// Block of magnet k at p = MPMAGDAT(k): p type 11; p+1 p+10; p+2 p+50; p+3 p+100 (loop 1);
// p+4 p+100+N1 (loop 2); p+5, p+6 the work areas of 3*N1 and 3*N2 words; p+7 the end; p+10, p+11
// nodes A and B; p+12, p+13 N1, N2; p+14 the optional parameter; p+50 .. p+52 the dependency;
// from p+100 the node indices of loop 1, then of loop 2.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/groups.hpp"

namespace zerin {

/// The magnet table from the MAGNET records (definitions first, then dependencies). MSCRA: scratch
/// of NEL + NNP words. NwMagDat: room of TMAGDAT. The first fault writes "*** ERROR IN Pro_Magnet
/// ***" (with its detail lines) and IERR := -1.
void Pro_Magnet(const RecordStore& S, Ref1<std::int32_t> MSCRA, Ref1<const std::int32_t> MNPEX,
                Ref1<const std::int32_t> MEXHST, int NNP, int NEL, int NELGRP, Ref1<const std::int32_t> MNPC,
                Ref1<const std::int32_t> MPMNPC, const GroupArrays& G, int nMag, Ref1<double> TMAGDAT,
                std::int64_t NwMagDat, Ref1<std::int32_t> MPMAGDAT, Ref1<std::int32_t> MEXMAG, int NTHIST,
                int nControl, int LPU, int& IERR);
/// NODES(1..K) := the nodes of the K elements of ELEMS in loop order, from the first two nodes of
/// the first element; IERR := -1 (no message) when the elements do not close a loop.
void LOOPND(Ref1<const std::int32_t> ELEMS, int K, Ref1<const std::int32_t> MNPC,
            Ref1<const std::int32_t> MPMNPC, Ref1<std::int32_t> NODES, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> magnet_routines();

} // namespace zerin
