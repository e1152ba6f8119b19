#include "common/element_types.hpp"
// Element loads moved to nodal loads, and the geometric helpers they use.
//
// Load tables hold 6 reals per node (global forces and moments) or per element, one slice per load
// case. A beam's element-load words are its intensities at end 1 and end 2; a plate's or shell's
// are its corner pressures in words 1-4 (MLOTYP not 0) or a global load per area in words 1-3
// (MLOTYP 0). Eccentricity rows are 9 reals. Element flags: 1 a beam whose loads go to its nodes,
// 9 (or 24, 25) a plate or shell whose loads go to its nodes.
#pragma once

namespace zerin {

/// True for the element types whose surface loads reach the structure: plates (9) and shells (24,
/// 25). A pressure given to any other element would be stored and never used.
inline bool takes_surface_loads(int MELTYP) {
    return MELTYP == kPlateType || MELTYP == kQuadShellType || MELTYP == kTriShellType;
}

/// End values of a station-wise line load over a beam of length L: N stations at POS with three
/// values each in VAL; FINT(12) the consistent end forces and moments, FEND(6) the linear load
/// with the same end forces (MODE not 2) or end moments (MODE 2). Faults decrement IERR.
void LDCONV(double L, int N, const double* POS, const double* VAL, int MODE, double* FINT, double* FEND,
            int LPU, int& IERR);
/// A + T (B - A) with T clamped to 0..1.
double LINIPL(double T, double A, double B);
/// Zone line load between the points ZP(1..3) and ZP(4..6) with values ZV(1..3) and ZV(4..6), set
/// (MODE not 1) or added (MODE 1) into the six load words of each of the NZ listed elements.
void LOA_0114(const double* ZP, const double* ZV, int NZ, const int* ELIST, const int* MNPC,
              const int* MPMNPC, const int* MELECC, const double* COORD, const double* ECC, int NW,
              double* ELOAD, int MODE, int LPU, int& IERR);

/// Line loads of the flagged beams (type 15, FLAG 1) replaced by their fixed-end forces and moments
/// on their end nodes in every load case; a per-case count other than NNONS is an error (IERR -1).
void LDTNOD_2(int NEL,             // in    element count
              int NNP,             // in    node count
              int NLDCS,           // in    load-case count
              int NNONS,           // in    number of flagged beams
              const int* MELECC,   // in    eccentricity number per element node
              const int* FLAG,     // in    element flags
              const int* MELTYP,   // in    element types
              const int* MNPC,     // in    element node lists
              const int* MPMNPC,   // in    positions of the node lists
              const double* COORD, // in    node coordinates
              const double* ECC,   // in    eccentricity rows, 9 each
              double* ELOAD,       // inout element loads, 6 per element and load case
              double* NLOAD,       // inout nodal loads, 6 per node and load case
              int IOFF,            // in    load-case rows before load case 1 in NLOAD
              int LPU,             // in    listing unit
              int& IERR);          // inout -1 on a fault
/// FOUT(12) := the four 3-vectors of F (force, moment at end 1; force, moment at end 2) times T,
/// the moment at end 1 plus E1 times its force when K1 > 0, at end 2 plus E2 times its force when
/// K2 > 0 (E1, E2 3 x 3 row by row).
void ECCTRF(int K1, int K2, const double* T, const double* E1, const double* E2, const double* F,
            double* FOUT);
/// Surface loads of the flagged plates and shells (FLAG 9, 24, 25) shared out to their nodes in
/// every load case, element words zeroed; IERR -1 with a message on a fault.
void LDCON1(int NLDCS,           // in    load-case count
            double* NLOAD,       // inout nodal loads, 6 per node and load case
            double* ELOAD,       // inout element loads, 6 per element and load case
            const int* MNPC,     // in    element node lists
            const int* MPMNPC,   // in    positions of the node lists
            const int* MELECC,   // in    eccentricity number per element node
            const int* FLAG,     // in    element flags
            const double* COORD, // in    node coordinates
            const double* ECC,   // in    eccentricity rows, 9 each
            int NNP,             // in    node count
            int NEL,             // in    element count
            const int* MLOTYP,   // in    load type per element and load case (0: global vector)
            int LPU,             // in    listing unit
            int& IERR);          // inout -1 on a fault
/// Axes T (x toward node 2, z along the normal) of plate or shell IEL and its corner coordinates
/// XLOC (3 per node, at most 20 nodes) in those axes relative to its first node.
void QTRANS(int IEL, const int* MELECC, const double* COORD, const double* ECC, const int* MPMNPC,
            const int* MNPC, double* T, double* XLOC, int LPU, int& IERR);
/// NODES(1..NN) := the node list of element IEL; IEL < 1 or more than NMAX nodes decrement IERR.
void GTELNP(int IEL, const int* MNPC, const int* MPMNPC, int& NN, int* NODES, int NMAX, int LPU, int& IERR);
/// Area of the plane polygon of NN corners XLOC (3 each) as the fan of triangles from corner 1.
double POLYAR(int NN, const double* XLOC);
/// Axes T of the triangle P (3 corners, 3 each: x toward corner 2, z along the normal) and its
/// corners Q in those axes relative to corner 1.
void TRITRAN(const double* P, double* T, double* Q, int LPU, int& IERR);

} // namespace zerin
