// Wind records: the wind-load list of every load case from the WINDFIEL records (type-20 wind
// fields and type-21 grid wind files), the time histories that drive the wind in x, y and z from the
// WINDHIST records, and the reference height that a wind-turbine control gives the grid wind files.
//
// The list has the wave-load list's structure: MPMPWILO(c) .. MPMPWILO(c+1) - 1 are the entries of
// load case c, entry k occupies WILOPR(MPWILO(k)) .. WILOPR(MPWILO(k+1) - 1).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The four named integers of the wind input: histories of the wind in x, y, z and the wind switch.
struct WindSwitches {
    int iWinXHst = 0, iWinYHst = 0, iWinZHst = 0, iWindDef = 0;
};

/// Wind-load list and history numbers from the WINDFIEL and WINDHIST records. Key of load case c: c
/// (INTNUM 1) or MEXLOA(c) (INTNUM 0: collected first, see collect_load_cases). NWMPWILO, NWWILO: room of
/// MPWILO and WILOPR. IUNITS: the unit table of the load types (LTI, LTO, LWAVE1, LWAVE2, LWAVE3, NEL, NNP).
/// Nothing when NLDCS < 1. A fault writes "*** ERROR IN Pro_Wind ***" with its details and IERR := -1.
void Pro_Wind(const RecordStore& S, int& NLDCS, Ref1<std::int32_t> MEXLOA, Ref1<std::int32_t> MPMPWILO,
              Ref1<std::int32_t> MPWILO, std::int64_t NWMPWILO, Ref1<double> WILOPR, std::int64_t NWWILO,
              int INTNUM, Ref1<const std::int32_t> IUNITS, Ref1<const std::int32_t> MEXHST, int NTHIST,
              WindSwitches& OUT, int LPU, int& IERR);

/// Reference height of the grid wind files (types -21 .. -23) that open a load case's wind list:
/// R(11) := z of the hub node of the last type-4 control system minus R(6), with " HUB Coordinate
/// defined to:" on the screen. Nothing without such a node.
void Pro_WinCtr(int NLDCS, Ref1<const std::int32_t> MPMPWILO, Ref1<const std::int32_t> MPWILO,
                Ref1<double> WILOPR, int MxCtrlPr, Ref1<const double> CTRLDATA, int nControl, int NNP,
                Ref1<const double> TCOORD, Ref1<const std::int32_t> MNPEX);

/// This family's part of the model phase's routine table.
std::vector<InpproService> wind_record_routines();

} // namespace zerin
