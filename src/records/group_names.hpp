// Sets and names read from the input text. The record store keeps numbers only, so the names of the
// SESAM sets (TDSETNAM lines) and the NAME lines of groups and user parts are read a second time
// from the input files whose names end in "fem" (any case), with the free-format line reader on
// unit LRUFEM. Each file is opened, searched and closed in turn.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"
#include "records/groups.hpp"

namespace zerin {

/// One group per SESAM set: the set names from the TDSETNAM lines, the members from the element-set
/// GSETMEMB record (type 2) of the set (members 1 .. NEL; others are dropped with a warning). A set
/// without such a record makes no group (warning). NELGRP is raised; the list of the new groups goes
/// to the listing. The first fault writes "*** ERROR IN Pro_SesSet ***" and IERR := -1.
void Pro_SesSet(const RecordStore& S, int NEL, int& NELGRP, const GroupArrays& G, const std::int32_t* ICFILE,
                int LRUFEM, int LPU, int& IERR);
/// The NAME lines of groups (second word beginning with "GR"): the words of the name, blank-separated,
/// into the group's display name (40 characters); a later line for the same group replaces it. A
/// group ID that names no group, or a line of 1 to 3 items, is a fault (IERR := -1).
void Pro_Name_Grup(int NELGRP, const GroupArrays& G, const std::int32_t* ICFILE, int LRUFEM, int LPU,
                   int& IERR);
/// The NAME lines of user parts (second word beginning with "PART") into the part's 40-word slot of
/// ICPARTID; the part is the position of the ID in IDS (NP parts). A part ID not in IDS, or a line of
/// 1 to 3 items, is a fault (IERR := -1).
void Pro_Name_Part(int NP, std::int32_t* ICPARTID, const std::int32_t* IDS, const std::int32_t* ICFILE,
                   int LRUFEM, int LPU, int& IERR);

} // namespace zerin
