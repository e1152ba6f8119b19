// The event list MEVENT of a load step: every change of element state the user should see and the
// step control must respect. Event k is the three words 3k-2 (external element number), 3k-1
// (position code) and 3k (event type code); the list holds 4*NELSIZ events in 12*NELSIZ words.
//
// Position codes: 1 END1, 2 END2, 3 MID, 4 (blank), 5 JNT1, 6 JNT2, 7 SPUD, 8 Tip, 9 and 10 "....".
// Event types: 1 PLAST, 2 BUCKL, 3 AXIAL, 4 UNLOD, 5 YIELD, 6 FRACT, 7 JOINT, 8 YIELD, 9 SLEEP,
// 10 STABL, 11 LocBu, 12 CYCL, 13 Pile, 14 Soil, 15 Impct, 16 Dtach, 17 Stran, 18-20 dummy.
#pragma once

#include <string_view>

namespace zerin {

/// The position names, ten 4-character entries; code k selects the k-th.
inline constexpr std::string_view EVENT_POSITION_NAMES = "END1END2 MID    JNT1JNT2SPUDTip ........";
/// The event type names, twenty 5-character entries; code k selects the k-th.
inline constexpr std::string_view EVENT_TYPE_NAMES =
    "PLASTBUCKLAXIALUNLODYIELDFRACTJOINTYIELDSLEEPSTABLLocBuCYCL Pile Soil ImpctDtachStrandummydummydummy";

/// Appends the event (IELEX, IPOS, ITYPE) to MEVENT and counts it in NEV. A full list (NEV already
/// MAXEV) is reported and decrements IERR instead of writing past the list.
void UPEVEN(int& NEV,    // inout number of events in the list
            int* MEVENT, // inout event list, 3 words per event
            int IELEX,   // in  external element number
            int ITYPE,   // in  event type code (1..20)
            int IPOS,    // in  position code (1..10)
            int MAXEV,   // in  capacity of the list in events (4*NELSIZ)
            int LPU,     // in  print unit
            int& IERR);  // inout decremented when the list is full

} // namespace zerin
