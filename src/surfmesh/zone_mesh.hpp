// Zone-refined cone mesh: a tube or cone meshed finely in a band at mid-length (given axial length,
// angular width and direction) and coarser away from it. LSMesh1 builds the rings and panels,
// LSMesh_A1 the angular and axial stations with their zone flags, BConQ4 a station list graded
// geometrically from a small first step and then uniformly. Zone nodes carry the node tag -1.0.
#pragma once

#include <cstdint>

#include "platform/run_state.hpp"
#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Debug switches of the surface-mesh generator (no input sets them).
struct SurfMeshDebug {
    int ZONETRC = 0; // 1: the zone mesh writes its angular stations and flags to the listing
};
extern RunBlock<SurfMeshDebug> SMDEBUG;

/// Length of the station and flag lists of one zone mesh (angles: nc + 1 entries).
inline constexpr int kZoneList = 10000;

/// Rings of the zone-refined mesh: NA rings of NC nodes at the stations of LSMesh_A1 (both
/// written back as changed), radius R1 + t*DR; imperfection and dent as the sub-cones.
void LSMesh1(const surf::ElementSurface& ES, // in    the member and the surface model
             int& NA,                        // inout rings
             int& NC,                        // inout nodes around
             const double* AXIS,             // in    end 2 - end 1
             double R1,                      // in    radius at end 1
             double DR,                      // in    radius change to end 2
             int& IERR);                     // out   -1 on failure

/// Angular stations PHI(1..NC) (radians) with zone flags B, axial stations T(1..NA) with flags A.
/// NC becomes N + an even count outside the zone, NA an even count. Illegal counts, a zone angle
/// above 259.99 degrees or a failed grading: "*** ERROR IN LSMesh_A1 ***", IERR := -1.
void LSMesh_A1(int& NA,         // inout rings
               int& NC,         // inout nodes around
               int N,           // in    equal divisions inside the zone
               double REL,      // in    zone length / member length
               double ZANG,     // in    zone angle, degrees
               double ZDIR,     // in    direction of the zone centre, degrees
               std::int32_t* A, // out   zone flag per ring, kZoneList items
               std::int32_t* B, // out   zone flag per angle, kZoneList items
               double* PHI,     // out   angles, kZoneList items
               double* T,       // out   relative positions of the rings, kZoneList items
               int LPU,         // in    listing unit
               int& IERR);      // out   -1 on failure

/// X(1..N+1): N steps from X0 over XL, G - 1 of them growing geometrically from F*XL/N, the rest
/// equal to the last. Does nothing when IERR < 0 already; failures write their lines and
/// " *** error return from lenpla ", IERR := -1.
void BConQ4(double* X,  // out N + 1 stations
            double X0,  // in  start
            double XL,  // in  length
            int N,      // in  steps
            int G,      // in  geometric count (G - 1 growing steps)
            double F,   // in  first step as a fraction of XL/N (below 1)
            int LPU,    // in  listing unit
            int& IERR); // inout

} // namespace zerin
