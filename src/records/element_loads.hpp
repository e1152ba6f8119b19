// Element load and impact records: beam temperatures (BELTEMP, adding or with NOADDLOA replacing),
// pressure on beams (BELPRESS), element loads that follow the element rotation (COROLOAD), ship
// impacts on tubular members (BIMPACT); and the beams whose distributed loads become nodal loads
// (DLOA2NLO). Load case c of the per-case arrays starts after one case's worth of head words:
// TEMPI at MXTPEL*NEL*c, PRESSI at NEL*c, MIMPCT at 3*c, TIMPCT at 7*c (0-based); MLOTYP at NEL*(c-1).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// The arrays PROLOA reads and fills.
struct ElementLoadArrays {
    int NLDCS = 0, NEL = 0, MXTPEL = 3, NSHPCH = 0, NGE = 0;
    Ref1<const std::int32_t> MELEX;       // external element numbers
    Ref1<const std::int32_t> MELTYP;      // element types (15 beam)
    Ref1<const std::int32_t> MELGEO;      // external section number per element
    const std::int32_t* MEXGEO = nullptr; // external section numbers
    const std::int32_t* MGETYP = nullptr; // section types (1 pipe)
    const std::int32_t* MEXSHP = nullptr; // external ship-curve numbers
    double* TEMPI = nullptr;              // temperatures per element and case
    double* PFPANG = nullptr;             // sixth BELTEMP value per element
    double* PRESSI = nullptr;             // pressure per element and case
    std::int32_t* MLOTYP = nullptr;       // 1: the element load of the case follows the rotation
    std::int32_t* MIMPCT = nullptr;       // impacted element, position, ship curve per case
    double* TIMPCT = nullptr;             // impact values per case
    Ref1<std::int32_t> MEXLOA;            // load case numbers used, NLDCS words
};

/// Reads BELTEMP, BELPRESS, COROLOAD and BIMPACT into A; every load case given is entered in
/// MEXLOA. A fault writes its lines, lowers IERR (BIMPACT table faults set it to -111 / -112) and
/// ends the routine.
void PROLOA(const RecordStore& S, const ElementLoadArrays& A, int LPU, int& IERR);
/// MDL2NL(e) := 1 for the beams whose distributed loads become nodal loads (first DLOA2NLO record:
/// selection 0 every beam, 1 every beam with a wake-up value in MELACT); NDL2NL := their number.
/// A fault: "*** ERROR IN Prodl2nl ***" with its detail, IERR := -1.
void Prodl2nl(const RecordStore& S, Ref1<std::int32_t> MDL2NL, int NEL, Ref1<const std::int32_t> MELACT,
              Ref1<const std::int32_t> MELTYP, int& NDL2NL, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> element_load_routines();

} // namespace zerin
