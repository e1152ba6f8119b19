// Box sections whose plate has buckled locally at a member end: the effective area and the plastic
// modulus about the buckled axis as functions of the plastic rotation (linear starting branch, then
// the collapse mechanism), and the box yield function with these reduced capacities.
//
// Capacities are per unit yield stress (areas and plastic moduli); rotations in radians. The box
// record D(9) of an end: 1 local-buckling code (0 none, +-1 about y, +-2 about z), 2 reference and
// 3 current rotation, 5 RNCAP, 6 DRNCAP, 7 RMCAP, 8 DRMCAP, 9 ECC (written here).
#pragma once

namespace zerin {

/// Reduced capacities of a buckled box end into D words 5-9; IERR -1 (area) or -2 (modulus).
void RSDENT(int LPU,             // in  print unit
            const double* SEC,   // in  TGEPA row: 1 A, 10 b, 11 h, 12 t_w, 13 t_f
            const double* RELPA, // in  not read
            const double* RSC,   // in  RSCPAR row (12): 1-3 / 4-6 modulus, 7-9 area branches
            const double* FN,    // in  normalised forces (6); FN(1) > 0 is tension
            int NDBOX,           // in  dented-box count (not read)
            double* D,           // inout box record (9)
            int& IERR);          // inout -1 or -2 on failure
/// Box yield function with the capacities of the box record; G by forward differences (MODE 1).
void YLDDNT(int LPU,             // in  print unit (not written)
            int MODE,            // in  -1 nothing, 0 value, 1 value and gradient
            const double* FN,    // in  normalised forces (6)
            const double* SEC,   // in  TGEPA row
            const double* RELPA, // in  element parameter record; 6 yield stress
            const double* D,     // in  box record (9)
            int IEND,            // in  not read
            int IENDF,           // in  not read
            double& F,           // out function value
            double* G);          // out gradient (6), MODE = 1
/// Effective area of the buckled box at the plastic rotation THETA, its rate and the shift of the
/// plastic centroid. IM = 0: no rate (DRNCAP not written).
void RSNCAP(int LPU,           // in  print unit
            double A,          // in  width of the buckled and the opposite plate
            double B,          // in  height of the side plates
            double TT,         // in  thickness of the buckled plate
            double TB,         // in  thickness of the opposite plate
            double TW,         // in  thickness of the side plates
            const double* FAC, // in  linear branch: capacity, slope, end rotation (3)
            double& THETA,     // inout plastic rotation (0 when below 1e-6 in magnitude)
            int IM,            // in  1: rate wanted
            double& RNCAP,     // out effective area
            double& DRNCAP,    // out d(RNCAP)/d(THETA)
            double& ECC,       // out eccentricity of the plastic centroid
            int& IERR);        // inout -1 on failure
/// Plastic modulus of the buckled box about the buckled axis at THETA and its rate (IM = 1).
void RSMCAP(int LPU, double A, double B, double TT, double TB, double TW,
            const double* FAC, // in  linear branch (3)
            double& THETA,     // inout plastic rotation
            int IM,            // in  1: rate wanted
            double& RMCAP,     // out plastic modulus
            double& DRMCAP,    // out d(RMCAP)/d(THETA)
            int& IERR);        // inout -1 (rotation) or -2 (geometry) on failure
/// Plastic work of the collapse mechanism of the buckled box at the rotation THETA.
void RSECOL(int LPU, double A, double B, double TT, double TB, double TW,
            double THETA, // in  rotation
            double& W,    // out plastic work per unit yield stress
            int& IERR);   // inout -1 for a degenerate plate set
} // namespace zerin
