// Surface of a tubular or conical member (body kind 1): rings of nodes around the member axis
// joined by quadrilateral panels. Three meshes: the zone-refined mesh when section-record word 17
// asks for a refined zone, the station variant when mesh density word 5 is 1 or more, otherwise two
// sub-cones (with the imperfect-member option and its flat dent). Angles around the member run
// from the local y axis towards the local z axis in steps of 6.28318/nc.
//
// Every generator takes the member and the caller's surface model as one ElementSurface
// (surface_model.hpp) and fails with its own error line before writing past the model's
// capacities. The section record holds at least 25 words (words 21 onward: the station list of the
// station variant, read when word 22 > 0.001); the mesh densities hold 5 words (word 5 = 0 when
// the caller has no station variant).
#pragma once

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Cone or tube surface of one member: section record words 2, 3 radii at the ends, 17 zone angle;
/// mesh densities 5 words. The sub-generator's failure adds "*** ERROR IN  CONE  ***" and sets
/// IERR := -1.
void CONE(const surf::ElementSurface& ES, // in    the member and the surface model
          int& IERR);                     // out   -1 on failure

/// Sub-cone IS of NSUB (1 or 2): M rings of NC nodes from ring (M-1)(IS-1) on, ring a at end 1 +
/// a*D with radius R1 + a*DR; parameters 0.499 and 0.501 at the shared middle of two sub-cones.
void SUBCON(const surf::ElementSurface& ES, // in    the member and the surface model
            int M,                          // in    rings of this sub-cone
            int NC,                         // in    nodes around
            int IS,                         // in    sub-cone number
            int NSUB,        // in    sub-cones of the member (the ring parameters depend on it)
            const double* D, // in    axial step, 3 reals
            double R1,       // in    radius at end 1
            double DR,       // in    radius step
            int& IERR);      // out   -1 on failure

/// Station variant: NA rings (uniform or the section record's station list) of NC nodes, node
/// tags packed from (0, node around, ring); no imperfection.
void Cone_IP(const surf::ElementSurface& ES, // in    the member and the surface model
             int NA,                         // in    rings (below 1: 3)
             int NC,                         // in    nodes around (below 1: 8)
             int& IERR);                     // inout error counter, decremented on failure

/// Radius at angle PHI (radians) and relative position T of a tube of radius R with a flat dent
/// of depth DEPTH (fraction of the diameter) at mid-length, centred 90 degrees plus THETA (degrees)
/// from the local y axis; XL the member length.
double DNTRAD(double PHI, double T, double R, double DEPTH, double THETA, double XL);

} // namespace zerin
