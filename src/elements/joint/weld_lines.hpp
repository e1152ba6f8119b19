// Weld lines on shell models: each weld line (a pair of nodes) is tied to the 3- and 4-node shells
// that carry it, whose node lists are turned so that the weld line is their first edge; the shells
// beyond the far edge of a quadrilateral weld-line element become its hot-spot elements, turned so
// that the shared edge is their first edge. The result stands per element in MELWELD: w > 0 the
// element carries weld line w, -j a hot-spot element of weld-line element j, 0 neither.
#pragma once

#include <cstdint>

namespace zerin {

/// Longest node list whose eccentricity entries can be reordered.
inline constexpr int kMaxPermNodes = 20;

/// Ties the weld lines of MWELDLIN to the shells and marks the hot-spot elements (work-space
/// arrays and named values of the structure record). A fault: IERR := -1 and "*** ERROR IN
/// MOD_4010 ***" through the trace writer.
void MOD_4010(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// 1 when element IEL holds both nodes of PAIR, else 0.
int ElmHasNodes(int IEL, const int* PAIR, const std::int32_t* MNPC, const std::int32_t* MPMNPC);
/// Turns the node list of element IEL so that the node pair is its first edge, in the element's own
/// order around it (" Rotate element :" on the screen when the list changes). Nodes missing, or not
/// neighbours around the element: IERR := -1, nothing written.
void MOD_4021(int IEL, const int* PAIR, std::int32_t* MNPC, const std::int32_t* MPMNPC, int LPU, int& IERR);
/// Cyclic turn of LIST(1..N) bringing the first VALUE to the front; VALUE absent: IERR := -1.
void RotToFirst(int VALUE, std::int32_t* LIST, int N, int LPU, int& IERR);
/// MAP(i) := position of OLD(i) in NEW (1-based); an entry absent from NEW: IERR := -1.
void PermIndex(int N, const std::int32_t* OLD, const std::int32_t* NEW, int* MAP, int LPU, int& IERR);
/// Moves VALUES(i) to position MAP(i); N above kMaxPermNodes or a map entry outside 1..N:
/// IERR := -1 and VALUES unchanged.
void PermApply(int N, std::int32_t* VALUES, const int* MAP, int LPU, int& IERR);

} // namespace zerin
