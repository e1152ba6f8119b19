// The FATIGUE records: the tubular joints whose brace-end forces a fatigue evaluation follows. The
// joints are described in a joint work space of their own (a second work array inside a scratch
// array of the model phase) by the routines of the tubular-joint subsystem.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/phase_state.hpp"

namespace zerin {

/// Number of list positions of the joint work space.
inline constexpr int kFatigueArrays = 25;

/// Reads every FATIGUE record (value 1 the joint parameter, value 2 the selection type: 1 lists the
/// external nodes of values 3 on, 4 lists nothing) into MFATNP (at most MXFAT internal nodes);
/// NFATNP := the joints. With joints, opens the joint work space in IWJ (NWJ words), builds the
/// joint tables through the joint services and describes every joint (ProFat_01). IERR := -1 at
/// the first fault.
void Pro_Fatigue(const RecordStore& S,               // in    record store
                 Ref1<const std::int32_t> MNELNP,    // in    elements per node (NNP words)
                 Ref1<std::int32_t> MFATNP,          // out   internal nodes of the joints
                 int MXFAT,                          // in    capacity of MFATNP
                 int& NFATNP,                        // out   joints
                 std::int32_t* IWJ,                  // out   the joint work space
                 int NWJ,                            // in    its words
                 const FatigueModel& FM,             // in    the model arrays
                 const ModelPhaseServices& SERVICES, // in    the joint services
                 int LPU,                            // in    listing unit
                 int& IERR);                         // inout error flag
/// Describes fatigue joint I: a joint where exactly two elements meet takes both as its braces;
/// otherwise chord and braces, topology and coordinates, and after dropped braces the maps and the
/// coordinates again. IERR := -1 at a fault, after "*** ERROR IN ProFat_01 ***" for its own.
void ProFat_01(int I,                              // in    joint, 1-based
               FatigueTables& T,                   // inout the joint tables
               const FatigueModel& FM,             // in    the model arrays
               const ModelPhaseServices& SERVICES, // in    the joint services
               int LPU,                            // in    listing unit
               int& IERR);                         // inout error flag

/// This family's part of the model phase's routine table.
std::vector<InpproService> fatigue_joint_routines();

} // namespace zerin
