// CFD sections, riser nodes and the set-up of the fluid-structure coupling. CFD_SECT and RISERNOD
// records name the structural nodes (one or two) of each section that an outside fluid computation
// works on and of each riser; FSII10 hands every beam, with its end coordinates and transformation,
// to the coupling-map builders when the input has a fluid-interaction entry.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "loads/sea/external_fluid/fluid_coupling.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// MRISNODE (10 integers per riser) and CFDSECT (10 reals per section), words 1 and 2 of column k:
/// the internal numbers of the nodes of each RISERNOD and CFD_SECT record (0 for an absent second
/// node). A number k outside 1 .. NRISER (NCFDSECT), a record of fewer than 2 values or a node not
/// in MNPEX: "*** ERROR IN Pro_CFDSect ***" with the detail and IERR := -1.
/// MRISNODE and CFDSECT may be empty views when no riser or section is counted.
void Pro_CFDSect(const RecordStore& S, int NRISER, int NCFDSECT, int NNP, Ref1<const std::int32_t> MNPEX,
                 Ref1<std::int32_t> MRISNODE, Ref1<double> CFDSECT, int LPU, int& IERR);

/// The element arrays that the coupling set-up reads: the coupling maps' own model view.
using CouplingElements = FsiModel;

/// Fluid-structure coupling set-up from the first fluid-interaction entry (type 10) of the wave-load
/// list (NWL entries, MPWALO starts): nothing when there is none or its R(4) is 1 or less; else two
/// passes of FSII04 over the beams and one FSII11 on the entry's own work array (the maps are booked
/// there). A fault: "*** ERROR IN FSII10 ***", IERR := -1.
void FSII10(const CouplingElements& E, Ref1<const std::int32_t> MPWALO, int NWL, Ref1<double> WALOPR, int LPU,
            int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> fluid_coupling_routines();

} // namespace zerin
