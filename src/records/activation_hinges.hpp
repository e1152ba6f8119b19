// Element activation and plastic-hinge control: the wake-up load case (or time) of elements that
// stay inactive at the start (ACTIVELM into MELACT) and the per-node and per-element switches of
// the plastic-hinge formulation (CNOHINX into MXAFNP, NO_MNODE, PLASTHIN and CELHINX into MELHIN).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Reads the ACTIVELM records into MELACT: the wake-up load case, or with time-based load control
/// (NEWLTY 1) the wake-up time times 100000 truncated toward zero. IRESTA 0 clears MELACT first and
/// rejects an element named twice; IRESTA 1 keeps MELACT and lets a later record overwrite; any
/// other value reads nothing. A load case above MXWAKE is rejected: the element would never wake up. IERR :=
/// -1 at the first fault (entries set before stay).
void PROACT(const RecordStore& S,           // in    record store
            int NEL,                        // in    elements
            Ref1<const std::int32_t> MELEX, // in    external element numbers
            Ref1<std::int32_t> MELACT,      // inout wake-up value per element
            int IRESTA,                     // in    0 new analysis, 1 restart
            int NEWLTY,                     // in    1: time-based load control
            int MXWAKE,                     // in    highest load combination to wake up in (0: not checked)
            int LPU,                        // in    listing unit
            int& IERR);                     // inout error flag

/// Reads the hinge-control records: MXAFNP of a node := the CNOHINX count (-1 where none is given
/// in a new analysis); MELHIN := three 0/1 switches per element (cleared in a new analysis), set
/// for every beam by NO_MNODE (switch 3) and PLASTHIN without list, for listed beams by PLASTHIN
/// and for any listed element by CELHINX. IERR := -1 at the first fault.
void PROHIN(const RecordStore& S,            // in    record store
            int NEL,                         // in    elements
            int NNP,                         // in    nodes
            Ref1<const std::int32_t> MELEX,  // in    external element numbers
            Ref1<const std::int32_t> MNPEX,  // in    external node numbers
            Ref1<const std::int32_t> MELTYP, // in    element type per element
            Ref1<std::int32_t> MELHIN,       // inout 3 switches per element
            Ref1<std::int32_t> MXAFNP,       // inout count per node
            int MXELNP,                      // in    largest count
            int IRESTA,                      // in    0 new analysis, 1 restart
            int LPU,                         // in    listing unit
            int& IERR);                      // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> activation_hinge_routines();

} // namespace zerin
