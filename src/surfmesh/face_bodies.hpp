// Surfaces of plate and shell elements, which are surfaces already: the face of a four-node plate or
// membrane (body kind 20), of an eight-node shell over its corners (kind 28), of a three-node shell
// triangle (kind 25), and the plating of a stiffened panel (kind 21). Each face has nodes of its own.
//
// All take the caller's node capacity and panel-list capacity last and fail with their own error
// line before writing past them; the error flag is decremented on failure.
#pragma once

#include <cstdint>

namespace zerin {

/// Face of a four-node plate or membrane: the quadrilateral of its nodes on four new nodes
/// (parameters 1 to 4), refined M x N (M along node 1 -> 2, N along node 1 -> 4).
void SUPMEM(int& NODE,            // inout next node number
            int& NPAN,            // inout next panel number
            std::int32_t* MNPC,   // inout panel node list
            const double* ECOORD, // in    the element's four nodes, 3 reals each
            double* XYZ,          // inout node coordinates, 3 per node
            const double* CROPAR, // in    section record (not read)
            const double* TRANS,  // in    element axes (not read)
            int IEL,              // in    element number
            std::int32_t* OWNER,  // inout owner per node
            double* ETA,          // inout node parameter
            double* YZ,           // inout section coordinates, 2 per node
            std::int32_t* MPNPC,  // inout panel pointers
            int& M,               // inout first mesh density (below 1 becomes 1)
            int& N,               // inout second mesh density (below 1 becomes 1)
            int NROW,             // in    reals per node in VAL
            double* VAL,          // inout node value rows
            int LPU,              // in    listing unit
            int& IERR,            // inout error flag, decremented on failure
            int MXNOD,            // in    node capacity
            int MXPNL);           // in    capacity of the panel node list

/// Face of an eight-node shell (nodes corner, mid-side, corner, ...): first moves corners 3, 5 and
/// 7 into node places 2, 3 and 4 of ECOORD, in place, then draws the face as SUPMEM does.
void SHELL8(int& NODE, int& NPAN, std::int32_t* MNPC, double* ECOORD, double* XYZ, const double* CROPAR,
            const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA, double* YZ, std::int32_t* MPNPC,
            int& M, int& N, int NROW, double* VAL, int LPU, int& IERR, int MXNOD, int MXPNL);

/// Face of a three-node shell triangle. N = 1: one triangle on copies of the three corners
/// (parameters 1, 2, 3). Otherwise seven nodes d .. d+6 (corners, mid-points of sides 1-2, 2-3, 3-1,
/// centroid; parameters 1 to 7) and three quadrilaterals about the centroid: (d, d+3, d+6, d+5),
/// (d+3, d+1, d+4, d+6), (d+4, d+2, d+5, d+6). Section coordinates (0, 0); M and the node value
/// rows are not touched.
void MOVSH3(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ, const double* CROPAR,
            const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA, double* YZ, std::int32_t* MPNPC,
            int M, int N, int NROW, double* VAL, int LPU, int& IERR, int MXNOD, int MXPNL);

/// Stiffened panel: the plating as the face of its four corners, refined by density words 1 and 2
/// where they are 1 or more (the caller's words are not changed); its nodes have parameter, section
/// coordinates and node tag 0. The stiffeners are not drawn.
/// Arguments as the member body generators take them (IPROF); ECOORD holds the four corners.
void StiffPan1(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ,
               const double* CROPAR, const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA,
               double* YZ, double* VAL, int NROW, const std::int32_t* MESHPR, std::int32_t* MPNPC, int LPU,
               int& IERR, int MXNOD, int MXPNL);

} // namespace zerin
