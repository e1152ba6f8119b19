// Geometry of the surface-impact contact: section size and default stiffness, candidate search
// near a master beam, the panel model of beams, and the grid contact that finds points which have
// passed through 3- or 4-node panels and turns each such hit into a penalty force.
//
// Hit-force entries are 6 reals per listed node, in list order: words 1-3 the force, word 4 the
// largest penetration depth of the node, words 5-6 zero. Node lists are 1-based node numbers.
// Key record of a grid contact: word 1 its length, 2-4 the cells nx, ny, nz, 5-10 the box (x, y, z
// minimum, then maximum), 11 the stiffness, 12 the penetration tolerance.
#pragma once

#include <cstdint>

namespace zerin {

inline constexpr int kSiMaxNodes = 20000;    // points / surface nodes of one grid contact
inline constexpr int kSiMaxPanels = 10000;   // panels of one master surface model
inline constexpr int kSiMaxCells = 2000;     // cells of one grid
inline constexpr int kSiMaxHitRec = 20000;   // hit records of one grid contact
inline constexpr int kSiMaxHitNodes = 10000; // hit nodes of one grid contact

/// Characteristic size: twice the outer dimension of the surface section (-1.99998E24 for a
/// section type outside 1..5).
double SI_CroDiam(const double* TSUGEO, int ITYPE);
/// Default contact stiffness: D x 0.003 x 2.1E11 x 0.5 with D the outer dimension.
double SI_CroStiff(const double* TSUGEO, int ITYPE);

/// Cell of point P in the box (xmin, ymin, zmin, xmax, ymax, zmax) of NX x NY x NZ cells; 0 outside
/// (an upper face is outside; a box side of no length holds nothing).
int SI_CellIdx(const double* P, const double* BOX, int NX, int NY, int NZ);
/// Items 1..N sorted by their cell ICELL(i) (cell 0 left out): START(1..NC+1), ITEMS, COUNT(1..NC).
void SI_CellList(int N, int NC, const int* ICELL, int* START, int* ITEMS, int* COUNT);
/// The cells searched around cell IC: the cell itself.
void SI_OneCell(int IC, int NX, int NY, int NZ, int& N, int* CELLS);

/// Adds FAC x V to the entry of NODE (appended when absent) in the list LIST(1..N).
void SI_Acc_Force(int* LIST, int& N, int NODE, const double* V, double FAC, double* ENTRY);
/// Word K of NODE's entry := max(word K, VALUE); a node not in the list: "*** ERROR IN SI_Sto_xDat
/// ***", IERR decremented.
void SI_Sto_xDat(const int* LIST, int N, int NODE, int K, double VALUE, double* ENTRY, int LPU, int& IERR);

/// N points evenly spaced from P1 to P2, ends included (3 x N reals).
void SI_Line_Pts(const double* P1, const double* P2, int N, double* PTS);
/// Divisions along a member: nearest integer of LENGTH / STEP, at least 1.
int SI_Divisions(double LENGTH, double STEP);
/// LIST(1..N) := START, START + 1, ...
void SI_Seq_From(int* LIST, int N, int START);

/// Slave elements near master IEL: those with a sample point (five along a two-node element, else
/// its nodes) in the master's box widened by S. NOUT, LOUT out.
void SI_Cand_Elems(int IEL, double S, int NSLV, const int* MSLV, const int* MNPC, const int* MPMNPC,
                   const double* TCOORD, int& NOUT, int* LOUT);

/// Model data the beam surface model reads.
struct SiBeamModel {
    int MXGEPR = 0;
    const int *MNPC = nullptr, *MPMNPC = nullptr, *MELTYP = nullptr, *MELECC = nullptr, *MELGEO = nullptr,
              *MSUTYP = nullptr, *MLOC = nullptr;
    const double *TCOORD = nullptr, *ECC = nullptr, *TROT = nullptr, *TSUGEO = nullptr, *ZLOC = nullptr;
};

/// Surface model of one master beam and the candidate beams (kind 1).
struct SiSurface {
    int nn = 0;            // surface nodes
    int np = 0;            // master panels
    int nq = 0;            // candidate surface nodes (points)
    double* XYZ = nullptr; // 3 per node, kSiMaxNodes
    int* OWNER = nullptr;  // owner element per node
    double* ETA = nullptr; // relative axial position per node
    int* MNPC = nullptr;   // panel corners (surface node numbers)
    int* MPNPC = nullptr;  // panel pointers
    int* PANELS = nullptr; // panel list 1..np
    int* POINTS = nullptr; // point list m+1..m+nq
    int* PAIRS = nullptr;  // (master, candidate, angle code) per pair
    int npair = 0;
};

/// Builds the panels of master IEL and the surface nodes of the candidate beams LCAND(1..NCAND),
/// with one pair entry per candidate beam. NDIVM, NDIVS: divisions along master and slaves
/// (0: the section's own). Failures: "*** ERROR IN Si_Mk_SurfMod ***", IERR decremented or -1.
void Si_Mk_SurfMod(int IEL, int NCAND, const int* LCAND, const SiBeamModel& M, SiSurface& S, int NDIVM,
                   int NDIVS, int LPU, int& IERR);

/// Grid contact of NP panels LPAN against NQ points LPTS (node numbers; panel corners through
/// MNPC/MPMNPC, coordinates 3 per node in XYZ). KEY: key record. Hit nodes out in LHIT(1..NHIT)
/// with entries HITF (6 each, capacity MXHIT); PEN lowered to the deepest (most negative) hit.
/// NNODE: the highest node number. Failures: "*** ERROR IN SI_Main01 ***", IERR decremented.
void SI_Main01(int NP, int NQ, int KIND, const int* LPAN, const int* LPTS, const double* KEY, const int* MNPC,
               const int* MPMNPC, const double* XYZ, double* HITF, int& NHIT, int* LHIT, int MXHIT, int NNODE,
               double& PEN, int LPU, int& IERR);

/// Barycentric test of the point (U, V) against the triangle (0,0), (X2,0), (X3,Y3); L(1..3) out.
bool SI_Tri_Bary(double U, double V, double X2, double X3, double Y3, double* L);

/// Hit record: 16 reals (panel, triangle, point, depth w <= 0, L1, L2, L3, T(3x3, column-major)).
inline constexpr int kSiHitRec = 16;
/// Tests the candidate points CAND(1..NC) (point numbers, coordinates PXYZ) against panel IP with
/// corners CORN(1..NCORN) (point numbers); hit records appended to REC (count NREC, capacity MXREC).
/// Returns 0, 1 on failure ("*** ERROR IN SI_Chk_Hit  ***"), 2 when REC is full.
int SI_Chk_Hit(int IP, int NCORN, const int* CORN, int NC, const int* CAND, const double* PXYZ, double* REC,
               int& NREC, int MXREC, int LPU);
/// Penalty force of a hit of depth D = |W| with stiffness K and tolerance TOL (W <= 0).
double SI_Pen_Force(double W, double K, double TOL);
/// Hit records into hit-force entries: corners get weight x force, the point minus the force.
/// PNODE: node of each point; CORN/PCOR: panel corners as point numbers.
void SI_Hit_Forces(int NREC, const double* REC, double K, double TOL, const int* PNODE, const int* CORN,
                   const int* PCOR, int* LHIT, int& NHIT, double* HITF, int MXHIT, int LPU, int& IERR);

/// Indentation resistance of a tube: 22 Rc (d/D)^0.55 4/3 k.
double SI_Dent_Res(double D, double T, double FY, double DENT, double AXIAL);
/// Closed cylindrical shell under a rectangular patch load (double Fourier series): four
/// displacements, six stress resultants, six surface stresses at (X, THETA).
void SI_Shell_Patch(int M, int N, const double* PAR, double X, double THETA, double* DISP, double* RES,
                    double* SURF);
/// Three (indentation, force) points of the force-indentation curve of a tube.
void SI_Dent_Curve(double* CURVE, int MODE, double E, double FY, double D, double T);

} // namespace zerin
