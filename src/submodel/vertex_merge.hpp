// Merging of coincident vertices of a sub-model's shell mesh: vertices within a tolerance of each
// other become one (the lowest-numbered of each group is kept), the polygon connectivity is
// renumbered and the per-vertex arrays are compacted. Within each element (mode 1) or over the
// whole mesh (mode 0). Vertex numbers and positions are 1-based.
#pragma once

#include <cstdint>

namespace zerin {

/// Merges the coincident vertices of the shell mesh in the sub-program work space: within each
/// element (MODE 1) or over the whole mesh (MODE 0); NMOVNP := the kept count. Books and releases
/// MNSKIP and MSCRA. "*** ERROR IN MERGNP ***" and IERR := -1 on a failure.
void MERGNP(std::int32_t* IW, // inout sub-program work space
            double* RW,       // inout the same, double view
            int MODE,         // in    1 within elements, 0 whole mesh
            int LPU,          // in    listing unit
            int& IERR);       // out   -1 on failure

/// Positions in LIST(1..N) of VALUE: IFIRST the first, IRUN the last of the first contiguous run,
/// ILAST the last anywhere (all three 0 when VALUE is absent).
void FNDOCC(const std::int32_t* LIST, int N, int VALUE, int& IFIRST, int& IRUN, int& ILAST);

/// Marks coincident vertices among IFIRST..ILAST: MNSKIP(j) := the lowest i < j whose coordinates
/// differ from j's by at most TOL on every axis and in distance, else 0. Finds the candidates
/// through a grid of cells of the tolerance. A tolerance <= 0 or a bad range: "*** ERROR IN MKSKIP
/// ***", IERR := -1; IFIRST = ILAST = 0 does nothing.
void MKSKIP(const double* XYZ,     // in    coordinates, 3 per vertex
            int IFIRST, int ILAST, // in    range of vertices, 1-based
            double TOL,            // in    tolerance
            std::int32_t* MNSKIP,  // inout merge marks, 1 per vertex (the range is rewritten)
            int LPU,               // in    listing unit
            int& IERR);            // out   -1 on failure

/// The same marks by the plain pairwise search (every pair of the range); the reference the grid
/// search must agree with.
void mkskip_pairwise(const double* XYZ, int IFIRST, int ILAST, double TOL, std::int32_t* MNSKIP, int LPU,
                     int& IERR);

/// New vertex numbers MSCRA(1..NVERT) (kept vertices numbered on in order, merged ones take the
/// number of their mark) and MNPC(1..MPNPC(NPOLY+1)-1) renumbered; nothing when NPOLY is 0.
void UPDNPC(std::int32_t* MNPC,         // inout polygon connectivity
            const std::int32_t* MPNPC,  // in    NPOLY+1 positions
            int NPOLY,                  // in    polygons
            int NVERT,                  // in    vertices
            const std::int32_t* MNSKIP, // in    merge marks
            std::int32_t* MSCRA);       // out   new number of every old vertex

/// Moves the NW values of every kept vertex (MNSKIP 0) to the front in their old order and clears
/// the freed tail; returns the kept count.
int UPNORE(double* A, int NW, int NVERT, const std::int32_t* MNSKIP);
/// UPNORE for an integer array.
int UPNOIN(std::int32_t* A, int NW, int NVERT, const std::int32_t* MNSKIP);

} // namespace zerin
