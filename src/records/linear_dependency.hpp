// Linear dependencies and non-structural elements: the BLINDP2 records (a slave node's degrees of
// freedom follow a master element) into MTCEQ and the boundary codes, the NONSTRU records into the
// passive flags, and the final check of every linear dependency once the model is complete.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// BLINDP2 records (at most NLDP) into MTCEQ (8 words each: slave node, master element, six codes)
/// and the slave nodes' boundary codes (3 dependent; an explicit code 0 releases a fixed one).
/// Done only when NCEQ is not 0. IERR := -1 at the first bad record; an integer field that is no
/// 32-bit number is the record cursor's input error.
void Inp_LinDep(const RecordStore& S,           // in    record store
                int NCEQ,                       // in    constraint equations
                int NLDP,                       // in    linear dependencies counted
                int NNPINP,                     // in    input nodes searched
                int NELINP,                     // in    input elements searched
                Ref1<const std::int32_t> MNPEX, // in    external node numbers
                Ref1<const std::int32_t> MELEX, // in    external element numbers
                Ref1<std::int32_t> MTCEQ,       // inout 8*NLDP words
                Ref1<std::int32_t> NBOUN,       // inout 6 codes per node
                int LPU,                        // in    listing unit
                int& IERR);                     // inout error flag
/// NONSTRU records of the list form (first value -1, element numbers cut toward zero) and of the
/// triplet form (0: first, last, step) into MELPAS (1 passive); other forms are left to the group
/// processor. NPASS := passive elements marked (each element once). IERR := -1 at the first bad
/// record; a field that is no 32-bit number is the record cursor's input error.
void Inp_NonStru(const RecordStore& S,           // in    record store
                 int NELINP,                     // in    input elements searched
                 Ref1<const std::int32_t> MELEX, // in    external element numbers
                 Ref1<std::int32_t> MELPAS,      // inout passive flag per element
                 int& NPASS,                     // out   elements marked
                 int LPU,                        // in    listing unit
                 int& IERR);                     // inout error flag
/// Checks every linear dependency: no node of the master element may be fixed (code 1) and the
/// slave node may not be one of its first two nodes. Every fault is listed; then IERR := -1.
void MOD_0021(int NLDP,                        // in    linear dependencies
              Ref1<const std::int32_t> MTCEQ,  // in    8 words per dependency
              Ref1<const std::int32_t> MNPEX,  // in    external node numbers
              Ref1<const std::int32_t> MELEX,  // in    external element numbers
              Ref1<const std::int32_t> MNPC,   // in    element node lists
              Ref1<const std::int32_t> MPMNPC, // in    NEL+1 positions in MNPC
              Ref1<const std::int32_t> NBOUN,  // in    6 codes per node
              int LPU,                         // in    listing unit
              int& IERR);                      // inout error counter

/// This family's part of the model phase's routine table (the adapters of the three routines above).
std::vector<InpproService> linear_dependency_routines();

} // namespace zerin
