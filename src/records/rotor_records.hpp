// Rotor, tower and pitch records of a wind turbine: the blade elements and their aerodynamic data
// (BLADELEM), the tower and rotor parameters (TOWERPAR) and the pitch element that turns each blade
// (PITCHELM), into the blade tables and the turbine data WMILLDAT.
//
// Blade element j (record order): MBLADE words 1 .. 3 the blade, the element and its pitch element;
// TBLADE words 1 .. 4 the record's values 3 to 6 and word 42 the twist (degrees) of its wing profile;
// MEL2BLAD of the element is j. WMILLDAT: word 1 MxMillPr when the turbine is complete (0 for every word when
// no tower parameter is given), words 2 .. 7 the coordinates, 8 the tower element, 9 Cd, 10 the
// diameter, 11 the cone angle, 12 the rotor normal element, 13 the hub node (external), 14 .. 16 per
// blade the number of its first blade element beyond r/R 0.7, 17 IndWinSW, 18 .. 20 the Syrup factors, 21
// iDynStal, 22 and 23 the tower nodes, 24 SyrupGWF.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// What the rotor records are read into and checked against.
struct RotorTables {
    int NEL = 0, NNP = 0, MXGEPR = 0;
    Ref1<const std::int32_t> MELEX;
    Ref1<const std::int32_t> MELGEO;
    Ref1<const std::int32_t> MNPEX;
    Ref1<const std::int32_t> MSUTYP; // surface type per cross-section
    Ref1<const double> TSUGEO;       // surface geometry, MXGEPR words per cross-section
    int nBlade = 0, nBladElm = 0, NpMblade = 0, NpTblade = 0, MxMillPr = 0;
    Ref1<std::int32_t> MBLADE;
    Ref1<std::int32_t> MPMBLADE;
    Ref1<double> TBLADE;
    Ref1<std::int32_t> MPTBLADE;
    Ref1<std::int32_t> MEL2BLAD;
    Ref1<double> WMILLDAT;
    int nControl = 0, MxCtrlPr = 0;
    Ref1<const double> CTRLDATA;
};

/// Blade tables and turbine data from the BLADELEM, TOWERPAR and PITCHELM records and the first
/// controller. A fault writes "*** ERROR IN Pro_MillDat ***" with its details and IERR := -1.
void Pro_MillDat(const RecordStore& S, const RotorTables& T, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> rotor_record_routines();

} // namespace zerin
