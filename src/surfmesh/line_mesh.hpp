// The small pieces the body generators share: the line mesher (nodes and two-node segments along a
// member axis), the node-tag packing of three numbers into one real, the packing of four numbers
// into one integer, and the test of the imperfect-member option of a body kind code.
#pragma once

#include <cstdint>
#include <string_view>

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Nodes along the member axis from end 1 to end 2 and the two-node segments between them.
void Line(const surf::ElementSurface& ES, // in    the member (mesh density word 1: divisions,
                                          //       below 0 two) and the surface model
          int& IERR);                     // inout error counter, decremented on failure

/// Node tag packing: IOP 1 TAG := A + (1000 B + C)/1e6; IOP 2 A, B, C := the parts of TAG. Parts
/// that would not unpack to themselves (A < 0, B or C outside 0..999) are refused with an error
/// line and IERR := -1, TAG unchanged.
void PCKTAG(double& TAG, int& A, int& B, int& C, int IOP, int LPU, int& IERR);

/// Four-number packing: IOP 1 ID := R1*1000000 + R2*10000 + R3*100 + R4; IOP 2 R(1..4) := the
/// parts of ID. Parts that would not unpack to themselves (any below 0, R2..R4 above 99, R1 above
/// 2146) are refused with an error line and IERR := -1, ID unchanged.
void PCKZID(std::int32_t* IREC, int& ID, int IOP, int LPU, int& IERR);

/// True when the first decimal of the body kind code X is 1 (the imperfect-member option).
bool IMPFLG(double X);

namespace surf {
/// A generator's trace text (lines separated by line feeds), blank-filled to LEN characters, to
/// the listing through the error trace.
void trace_text(int LPU, std::string_view TEXT, int LEN);
} // namespace surf

} // namespace zerin
