// Element data of a restart: what the result database does not hold, or what must follow the
// recalled geometry, rebuilt before the first step after the restart step — the X-element
// pointers, beam lengths and axes, the member-failure count of every node, the initial imperfection
// deformations, the half-member frames of members with a mid node, the spring axes, and the nodal
// systems and node-dependency coefficients.
#pragma once

#include <cstdint>

namespace zerin {

/// Restart element data (phase "DTGENR"); IERRPH 0 on success. The recalled element displacements
/// UL and the load increment stay as recalled.
void DTGENR(std::int32_t* IW, // inout work space, integer view
            double* RW,       // inout work space, real view
            int& IERRPH);     // out   0, or non-zero on failure

/// DTGENR after the X-element pointers: beams, springs, automatic imperfections, nodal systems and
/// node-dependency coefficients.
void Restart_ElmData(std::int32_t* IW, double* RW, int LPU, int& IERRPH);

/// Axis matrices (REXTRA words 535-543 and 544-552, rows by rows) and mean half length of a member
/// with a mid node, from its chord length L, the mid-node local displacement M (3) and the element
/// displacements U (12).
double half_member_frames(double L, const double* M, const double* U, double* AXES);

} // namespace zerin
