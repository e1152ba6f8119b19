// Dynamic ship impact (DYNIMPCT records): the ship node, attached to the struck point of a member by
// a spring element of a new reference material, with a small mass; an impact at the middle of a
// beam first splits the beam there. Generated nodes and elements take the external number 99000000
// plus their internal number, generated materials minus their internal number. Per impact load case
// TIMPCT holds 7 reals: ship node, values 4 and 5, the unit impact direction, minus the ship mass.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The model arrays that the impacts read and extend (room for the generated items is reserved).
struct ShipModel {
    int NEL = 0, NNP = 0, NMA = 0; // counts, raised by the generated items
    int NMASND = 0;                // entries of MPMASS, raised by one per impact
    int MXMAPR = 0, MXGEPR = 0, MXLDCS = 0;
    int IDYNSW = 0; // dynamic analysis switch
    Ref1<std::int32_t> MELEX;
    Ref1<std::int32_t> MNPC;
    Ref1<std::int32_t> MPMNPC;
    Ref1<std::int32_t> MELMAT;
    Ref1<std::int32_t> MELGEO;
    Ref1<std::int32_t> MELTYP;
    Ref1<std::int32_t> MELECC;
    Ref1<std::int32_t> MELLOC;
    Ref1<std::int32_t> MNPEX;
    Ref1<std::int32_t> MATYP;
    Ref1<std::int32_t> MEXMAT;
    Ref1<std::int32_t> MPMASS;
    Ref1<const std::int32_t> MGETYP;
    Ref1<const double> TCRGEO; // MXGEPR per section
    Ref1<const double> ECC;    // 9 per eccentricity
    Ref1<double> TCOORD;
    Ref1<double> TMAPA;
    Ref1<double> TIMPCT;
    Ref1<double> TNMASS;
};

/// Processes the DYNIMPCT records into T. The first fault writes "*** ERROR IN PRODSH ***" and
/// (but for a split of a member that is no beam) the read error with its detail, IERR := -1.
void PRODSH(const RecordStore& S, ShipModel& T, int LPU, int& IERR);
/// KIND 1: the material column MATPAR (items 1-based) becomes the default impact spring: items 1
/// and 8 = 2.0; items 9 to 12 = -b, -100, b, 100 with b = VALUE x 3947.835271177367 x 100. Any
/// other kind leaves the column as it is.
void DSHSPR(double* MATPAR, int KIND, double VALUE);

/// This family's part of the model phase's routine table.
std::vector<InpproService> ship_impact_routines();

} // namespace zerin
