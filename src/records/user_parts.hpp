// User parts: PARTDATA records (a part and its parameters) and PARTELEM records (its elements by
// element, material or geometry IDs, or all elements) into MPARTINF, ICPARTID and MELPART, with the
// part names from the NAME lines of the input text; and the names of the integration-point results.
#pragma once

#include <cstdint>
#include <vector>

#include "input/record_cursor.hpp"
#include "records/groups.hpp"

namespace zerin {

/// PARTDATA records (part ID, A, B [, C 215, D 0, E 1, F 1]) into MPARTINF (10 words per part:
/// 1, A mapped (1..254 -> 255 - A, 255 -> 1, else A), B .. F, 0, 0, 0) and the labels " Part ID :"
/// with the ID into ICPARTID; their count must be nUsrPart. PARTELEM records (part ID, type 1..4,
/// IDs) set MELPART := the part index of the selected elements (MSCRA: NEL words of scratch). Then
/// the part names. The first fault writes "*** ERROR IN Pro_Part_IpRes ***" and IERR := -1.
void Pro_Part_IpRes(const RecordStore& S, const ElementTables& T, int nUsrPart, Ref1<std::int32_t> MELPART,
                    Ref1<std::int32_t> ICPARTID, Ref1<std::int32_t> MPARTINF, Ref1<const std::int32_t> ICFILE,
                    int LRUFEM, Ref1<std::int32_t> MSCRA, int LPU, int& IERR);
/// The routine of the result storage that spreads the first N integration-point result names into
/// ICIRES (40 words each), decrementing IERR on a failure.
using ResultNames = void (*)(int N, std::int32_t* ICIRES, int LPU, int& IERR);
/// The names of the NIPRES integration-point results into ICIRES (40 words each) by MK_ICIRES; a
/// fault writes "*** ERROR IN Pro_Part_IpRes ***" and IERR := -1.
void IpRes_Select(int NIPRES, Ref1<std::int32_t> ICIRES, ResultNames MK_ICIRES, int LPU, int& IERR);

/// This family's part of the model phase's routine table.
std::vector<InpproService> user_part_routines();

} // namespace zerin
