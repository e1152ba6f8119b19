// The vertical load of the water on a beam: buoyancy by points (the submerged cross-section area at
// each integration point, fitted to the two element ends as a linear line load) or, for buoyancy
// formulations 1 to 4, the water pressure integrated over a panel mesh of the member's outer surface
// (end caps as the formulation asks, the contents' pressure inside a tube subtracted), given as a force
// and moment at each end node. Both give the member's total vertical force and its point of action.
//
// T is the element's rotation (local = T * global, 9 words by columns; T(7) the vertical component of
// the member axis). H is the element's hydrodynamic vector (HYDVEC: word 6 water density, 7 gravity);
// HYD the element's TWLHYD row (word 5 buoyancy diameter, 8 buoyancy history, 15 formulation, 16
// contents density, 17, 18, 25 filling). C holds the current at the element (words 1-3) and at the
// Doppler level (words 4-6). Pressures are never negative (no suction).
#pragma once

#include <limits>

#include <cstdint>

namespace zerin {

/// Most nodes of the panel mesh of one member.
inline constexpr int kMeshNodes = 1000;
/// Most words of the panel node list of one member (4 per panel).
inline constexpr int kMeshPanelWords = 4 * kMeshNodes;

struct MemberMesh;

/// The model tables the section record of a beam is built from (for the panel mesh), and the caller's
/// mesh scratch (booked once per pass; without it the routine takes its own).
struct BeamSectionTables {
    int IEL = 0;                          // element number
    int MXGEPR = 0;                       // words per geometry record
    const std::int32_t* MELTYP = nullptr; // element types
    const std::int32_t* MELGEO = nullptr; // section of each element
    const std::int32_t* MSUTYP = nullptr; // surface type of each section
    const double* TSUGEO = nullptr;       // surface-geometry records, MXGEPR each
    MemberMesh* MESH = nullptr;           // mesh scratch of the pass
};

/// Panel mesh of one member: nodes with coordinates, axial fraction (0 at end 1, 1 at end 2),
/// section coordinates and pressure; panels of 3 or 4 nodes (positions MPP, 1-based, into MP).
struct MemberMesh {
    int nn = 0, np = 0;
    double x[3 * kMeshNodes];
    double xi[kMeshNodes];
    double sec[2 * kMeshNodes];
    double p[kMeshNodes];
    double f[6 * kMeshNodes];
    std::int32_t mp[kMeshPanelWords];
    std::int32_t mpp[kMeshPanelWords / 2 + 1];
};

/// The member whose buoyancy BeamBuoy00 forms: its points, rows and current.
struct BuoyantBeam {
    int ELTYPE;        // element type
    int NP;            // integration points
    const double* DPT; // each point's distance from the surface (NP)
    const double* HYD; // element's TWLHYD row
    const double* T;   // element rotation
    const double* GEO; // element's surface-geometry row
    int GT;            // its structural type (1 pipe, 3 box)
    const double* XP;  // integration points, 3 each
    const double* XE;  // end nodes, 3 each
    const double* C;   // current, 6 words
    // distance from the surface where the axis meets the sea bed (NaN: not known)
    double DBED = std::numeric_limits<double>::quiet_NaN();
};

/// Vertical load of the water on beam ELTYPE 15 at TIME: by points (formulation 0 or no buoyancy
/// diameter) into LL (end intensities, LLFLAG 1), or by pressure integration into FN (end-node forces
/// and moments, FNFLAG 1); FZ the total vertical force and CENTRE its point of action. Another element
/// type, a filling degree below -0.1 or a failing pressure integration: the error line, IERR := -1.
void BeamBuoy00(double TIME,                   // in    time, s
                const double* WALOPR,          // in    the case's first sea record
                const double* H,               // in    hydrodynamic vector
                const double* TIMHST,          // in    time histories
                int MXTHST,                    // in    words per history
                const BuoyantBeam& E,          // in    the member, its points and rows
                const BeamSectionTables& SECT, // in    tables of the section record
                double* LL,                    // out   end line loads, 3 x 2
                double* FN,                    // out   end node loads, 6 x 2
                double& FZ,                    // out   total vertical force
                int& LLFLAG,                   // out   1: LL present
                int& FNFLAG,                   // out   1: FN present
                double* CENTRE,                // out   point of action, 3 words
                int LTO,                       // in    listing unit
                int& IERR);                    // out   -1 on a fault
/// The distance from the surface a point routine leaves when it stops before computing one (a point
/// below the sea bed or below the bottom cut): the marker itself, compared as it was written. A size
/// limit would not do: in millimetres a point 100 m under the surface is 1e5 below it, and was taken
/// for a point in the sea bed, its buoyancy and the wave load at the bed lost.
constexpr double kNoSurfaceDistance = -1e6;
inline bool no_surface_distance(double DPT) {
    return DPT == kNoSurfaceDistance;
}
/// The buoyancy of a member whose points (NP, XP, DPT as for BeamBuoy00) reach into the sea bed of the
/// sea record WALOPR (its words 6 and 7 the surface level and the water depth): false when none does.
/// The points in the bed carry nothing; the wet part runs from where the axis meets the bed to the
/// surface (cut as by BuoyStations); DBED the distance from the surface at the bed point, when the
/// point routine gave it, else the neighbouring point's moved by the difference of level. LL the end
/// line loads, FZ the total vertical force.
bool below_bed_stations(int NP, const double* WALOPR, const double* XP, const double* DPT, const double* T,
                        double D, double RHO, double G, double FT, double* LL, double& FZ, int LTO, int& IERR,
                        double DBED = std::numeric_limits<double>::quiet_NaN());
/// The buoyancy stations of a member the surface cuts between two of its NP points XP(3, NP) (DPT the
/// distances of the points' axis from the surface, ST(3, NP) their loads, FT the history factor). A
/// member steep enough that the surface cuts its sections over no more than the points' span: the
/// points with the whole section's buoyancy where the axis is wet and none where it is dry, and at
/// each crossing two stations where the axis meets the surface (Archimedes over the wet length of
/// the axis). A flatter member: the points with their loads, and at each crossing two stations where
/// the lowest fibre meets the surface, the buoyancy there on the wet side and zero on the dry side.
/// Returns the number of stations XS(3, n), QS(3, n), at most 3 NP; 0 when the points' loads stand.
int BuoyStations(int NP,            // in    number of points
                 const double* XP,  // in    points, 3 x NP
                 const double* DPT, // in    distance of each point's axis from the surface, NP words
                 const double* T,   // in    element rotation, 9 words
                 double D,          // in    buoyancy diameter
                 double RHO,        // in    water density
                 double G,          // in    gravity
                 double FT,         // in    history factor of the buoyancy
                 const double* ST,  // in    point loads, 3 x NP
                 double* XS,        // out   stations, 3 x n
                 double* QS);       // out   station loads, 3 x n
/// Buoyancy per unit length F(3) at a point D_S from the surface of a section of diameter D.
void BuoyPtLoad(double DS, const double* T, double D, double RHO, double G, double* F);
/// Submerged area of a circle of diameter D whose lowest point lies S below the surface.
double CircSegArea(double D, double S);
/// End loads FN (6 x 2) of the water pressure on the member's surface mesh (tube GT 1 or box GT 3;
/// other types leave FN zero); CAPS 1 closes end 1, 2 end 2, 3 both. IERR := -1 when a step fails.
void WavPres_Member(const double* XE, const double* GEO, int GT, int CAPS, double TIME, const double* WALOPR,
                    const double* H, const double* C, int NX, int NY, const double* T, double* FN, int NSEG,
                    double FILL, double RHOC, const BeamSectionTables& SECT, MemberMesh& MESH, int LTO,
                    int& IERR);
/// Stations NX and points around NY of the mesh after the size rule (caps counted in the nodes).
void WavPres_MeshSize(int NX, int NY, int CAPS, int NSEG, int& NXM, int& NYM);
/// Panel mesh of the member: side surface from the section record, caps closed with NSEG rings.
void WavPres_MkSurf(const double* XE, const double* GEO, int GT, int CAPS, int NX, int NY, MemberMesh& MESH,
                    const double* T, int NSEG, const BeamSectionTables& SECT, int LTO, int& IERR);
/// Water pressure (static and dynamic, never negative) of sea record R at X, with the gravity of the
/// hydrodynamic vector H (word 7; 9.81 when not given): the model's units.
double WavPres(double TIME, const double* R, const double* X, const double* H, const double* C, int LTO,
               int& IERR);
/// Dynamic pressure of a regular record (types 1, 2, 4) at X; G the gravity in the model's units.
double WavPres_Reg(double TIME, const double* R, const double* X, double RHO, const double* C, int LTO,
                   int& IERR, double G = 9.81);
/// Dynamic pressure of an irregular record (type 7) at X.
double WavPres_Irr(double TIME, const double* R, const double* X, double RHO, const double* C, int LTO,
                   int& IERR, double G = 9.81);
/// Dynamic pressure of a spectral record (type 8) at X.
double WavPres_Spec(double TIME, const double* R, const double* X, double RHO, const double* C, int LTO,
                    int& IERR, double G = 9.81);
/// Dynamic pressure of one spectral component at P.
double WavPres_Comp(double TIME, const double* P, double SURLEV, double DEPTH, double A, double W,
                    double THETA, double PHI, double ETA, double RHO, int LTO, int& IERR, double G = 9.81);
/// Subtracts (SIGN < 0) the hydrostatic pressure of the contents of density RHOC, filled to FILL, from
/// the node pressures P of the NN mesh nodes XN of a tube of outer diameter GEO2 and wall WT.
void WavPres_IntFluid(const double* XE, double GEO2, double WT, double FILL, double RHOC, double G, int NN,
                      const double* XN, double* P, double SIGN, int LTO, int& IERR);
/// Node forces of the panel pressures: each panel's mean pressure times its area along its inward
/// normal, shared by the nodes by their pressure (triangles by TriWeights).
void WavPres_Panels(MemberMesh& MESH, int LTO, int& IERR);
/// Weights W(3) of a triangle's corners X (3 x 3): inverse distances from the centroid, normalised.
void TriWeights(const double* X, double* W);
/// End loads FN (6 x 2) of the mesh node forces: shared by the axial fraction, with the moment of the
/// axial parts about end 1.
void WavPres_ToEnds(const MemberMesh& MESH, const double* XE, const double* T, double* FN, int LTO,
                    int& IERR);
/// M += (X - X0) x F.
void CrossMom(const double* X, const double* X0, const double* F, double* M);
/// Closes the ring RING (N nodes of the mesh) towards the new centre node XC with NSEG segments.
void WavPres_Cap(MemberMesh& MESH, const std::int32_t* RING, int N, const double* XC, double XI, int NSEG,
                 int LTO, int& IERR);
/// Point of action of the end forces FN(3, 1) and FN(3, 2) between the ends XE.
void BuoyCentre(const double* FN, const double* XE, double* CENTRE);

} // namespace zerin
