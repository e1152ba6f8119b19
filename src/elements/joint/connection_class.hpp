// Classification of one brace-to-chord connection of a tubular joint: the current brace and chord forces
// into the joint's property record, the load-path split of the brace, its capacities by the joint's
// capacity rule, the classification record in TJCR and, for the MSL and NORSOK rules, new curve
// materials of the joint spring.
//
// Connection record (MJCD from MPMJCD(c), integers): 1 joint number, 2 chord node, 3 joint spring
// element, 4 brace index within the joint, 5 capacity code (-1 API, -4 MSL, -6 NORSOK).
// Joint property record (TJPD from k = MPTJPD(j), reals): k kind, k+1 nBrace, k+2 m words per brace
// record, k+3.. the brace elements, then the brace records (joint_load_path.hpp) and the joint words J:
// J(1) D, J(2) T, J(3) fy, J(4..6) chord N, My, Mz at the first chord element, J(7) squash load,
// J(8) plastic moment, J(9) first chord element, J(10) unit factor, J(11) second chord element,
// J(12) combination option, J(13) capacity level selector, J(14) chord-load divisor, J(15..17) chord
// N, My, Mz at the second chord element.
// Classification record of connection c (TJCR from p = MPTJCR(c), reals): nCls, nCls pairs (class code,
// partner), nCls pairs (fraction, gap), then 24*(nCls+1) capacity words (block 0 first); 25 + 28*nCls
// words, MPTJCR(c+1) = p + 25 + 28*nCls; MPTJCR(1) = 1.
#pragma once

#include <cstdint>

namespace zerin {

/// Position (1, 2, ...) of NODE in the node list of element IEL when it stands there exactly once; -1
/// when it is absent, stands there more than once, or the element has no nodes (or IEL < 1).
int NodeEndPos(int NODE, int IEL, const std::int32_t* MNPC, const std::int32_t* MPMNPC);

/// Classifies connection IC: force switch IFORCE 1 takes the brace and chord forces from the element
/// force vectors (12 per element from MPEVEC(e): end 1 then end 2, each N, Vy, Vz, Mx, My, Mz), any
/// other value zero forces. Rewrites the spring materials of MSL and NORSOK joints in TMAPA (MXMAPR
/// words per material) and stores the record in TJCR (361 words booked per connection). A failure
/// writes its lines (screen and listing) and sets IERR := -1.
void Jnt_Class(int IC, int IFORCE, const std::int32_t* MJCD, double* TJPD, const std::int32_t* MPMJCD,
               const std::int32_t* MPTJPD, const std::int32_t* MPEVEC, const double* TFLE,
               const std::int32_t* MELMAT, double* TMAPA, std::int32_t* MPTJCR, double* TJCR,
               const std::int32_t* MPMNPC, const std::int32_t* MNPC, int MXMAPR, int LPU, int& IERR);

} // namespace zerin
