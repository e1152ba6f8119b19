// The JOINTGAP records: the gap between a node and the beams that meet it, one entry of MJNGAP per
// node-beam pair (gap in millionths of the length unit, internal node, internal beam).
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Reads every JOINTGAP record into MJNGAP (3 words per entry, NGAPSPEC entries); IERR := -1 at the
/// first fault, entries written before it stay.
void Pro_JntGap(const RecordStore& S,            // in    record store
                int NGAPSPEC,                    // in    entries booked in MJNGAP
                int NEL,                         // in    elements
                Ref1<const std::int32_t> MELEX,  // in    external element numbers
                int NNP,                         // in    nodes
                Ref1<const std::int32_t> MNPEX,  // in    external node numbers
                Ref1<const std::int32_t> MELTYP, // in    element types
                Ref1<std::int32_t> MJNGAP,       // out   gap entries
                int LPU,                         // in    listing unit
                int& IERR);                      // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> joint_gap_routines();

} // namespace zerin
