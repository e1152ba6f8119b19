// Surface of a tubular or conical member (body kind 1): rings of nodes around the member axis
// joined by quadrilateral panels. Three meshes: the zone-refined mesh when section-record word 17
// asks for a refined zone, the station variant when mesh density word 5 is 1 or more, otherwise two
// sub-cones (with the imperfect-member option and its flat dent). Angles around the member run
// from the local y axis towards the local z axis in steps of 6.28318/nc.
//
// Every generator takes the caller's node capacity and panel-list capacity last and fails with its
// own error line before writing past them. The section record holds at least 25 words (words 21
// onward: the station list of the station variant, read when word 22 > 0.001); the mesh
// densities hold 5 words (word 5 = 0 when the caller has no station variant).
#pragma once

#include <cstdint>

namespace zerin {

/// Cone or tube surface of one member; the sub-generator's failure adds "*** ERROR IN  CONE  ***"
/// and sets IERR := -1.
void CONE(int& NODE,                  // inout next node number
          int& NPAN,                  // inout next panel number
          std::int32_t* MNPC,         // inout panel node list
          const double* ECOORD,       // in    end 1 then end 2 (6 reals)
          double* XYZ,                // inout node coordinates, 3 per node
          const double* CROPAR,       // in    section record: 2, 3 radii at the ends, 17 zone angle
          const double* TRANS,        // in    element axes, 3 x 3 (rows = local axes)
          int IEL,                    // in    element number
          std::int32_t* OWNER,        // inout owner per node
          double* ETA,                // inout relative position along the member per node
          double* YZ,                 // inout section coordinates, 2 per node
          std::int32_t* MPNPC,        // inout panel pointers
          double* VAL,                // inout node value rows (word 1 = tag)
          int NROW,                   // in    reals per node in VAL
          const std::int32_t* MESHPR, // in    mesh densities, 5 words
          int LPU,                    // in    listing unit
          int& IERR,                  // out   -1 on failure
          int MXNOD,                  // in    node capacity
          int MXPNL);                 // in    capacity of the panel node list

/// Sub-cone IS of NSUB (1 or 2): M rings of NC nodes from ring (M-1)(IS-1) on, ring a at end 1 +
/// a*D with radius R1 + a*DR; parameters 0.499 and 0.501 at the shared middle of two sub-cones.
void SUBCON(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ, const double* CROPAR,
            const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA, double* YZ, std::int32_t* MPNPC,
            int M,           // in  rings of this sub-cone
            int NC,          // in  nodes around
            int IS,          // in  sub-cone number
            int NSUB,        // in  sub-cones of the member (the ring parameters depend on it)
            const double* D, // in  axial step, 3 reals
            double R1,       // in  radius at end 1
            double DR,       // in  radius step
            int LPU,         // in  listing unit
            int& IERR,       // out -1 on failure
            int MXNOD, int MXPNL);

/// Station variant: NA rings (uniform or the section record's station list) of NC nodes, node
/// tags packed from (0, node around, ring); no imperfection.
void Cone_IP(int& NODE, int& NPAN, std::int32_t* MNPC, const double* ECOORD, double* XYZ,
             const double* CROPAR, const double* TRANS, int IEL, std::int32_t* OWNER, double* ETA, double* YZ,
             std::int32_t* MPNPC,
             int NA,      // in    rings (below 1: 3)
             int NC,      // in    nodes around (below 1: 8)
             double* VAL, // inout node value rows
             int NROW,    // in    reals per node in VAL
             int LPU,     // in    listing unit
             int& IERR,   // inout error counter, decremented on failure
             int MXNOD, int MXPNL);

/// Radius at angle PHI (radians) and relative position T of a tube of radius R with a flat dent
/// of depth DEPTH (fraction of the diameter) at mid-length, centred 90 degrees plus THETA (degrees)
/// from the local y axis; XL the member length.
double DNTRAD(double PHI, double T, double R, double DEPTH, double THETA, double XL);

} // namespace zerin
