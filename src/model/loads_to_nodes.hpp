// Element loads and masses moved to nodes: the selection of the beams that give up their loads,
// the fixed-end values of a beam's linear line load, the gravity of nodal masses, the lumped
// masses of plates and shells, the surface loads of shells as nodal loads, and the nodal loads of
// skipped nodes carried over to kept nodes.
//
// Load tables hold 6 reals per node (Fx, Fy, Fz, Mx, My, Mz, global axes) or per element, one
// slice per load case: node n of load case l is NLOAD(6 NNP (l - 1) + 6 (n - 1) + 1 .. + 6) counted
// from the pointer the caller passes. A beam's 6 element-load words are its intensity at end 1
// (3 components) and at end 2 (3 components). Eccentricity rows are 9 reals, the offset of the
// element end from its node as a vector in words 1-3 or as a skew matrix row by row.
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// OFF(3) := offset of the eccentricity row E(9): words 1-3 when words 4-9 sum below 1e-10 in
/// magnitude, else the components (word 8, word 3, word 4) of the skew-matrix form.
void EccOffset(const double* E, double* OFF);
/// S(9) := the skew matrix of the offset of eccentricity row E, row by row, so that S f = e x f.
void EccSkew(const double* E, double* S);
/// Moves the line load of beam IEL (6 words at EROW, zeroed) to its two end nodes in NLCASE, the
/// nodal slice of one load case: fixed-end forces and moments for the eccentric beam vector, with
/// the moments of the end eccentricities added.
void BeamLoadToNodes(int IEL,             // in    beam element, 1-based
                     const int* MELECC,   // in    eccentricity number per element node (0 none)
                     const int* MNPC,     // in    element node lists
                     const int* MPMNPC,   // in    positions of the node lists (NEL + 1)
                     const double* COORD, // in    node coordinates, 3 per node
                     const double* ECC,   // in    eccentricity rows, 9 reals each
                     double* EROW,        // inout the element's 6 load words, zeroed
                     double* NLCASE,      // inout nodal loads of the load case, 6 per node
                     int LPU,             // in    listing unit
                     int& IERR);          // inout error counter
/// Moves the line loads of the flagged beams (type 15, FLAG 1) of load case L (1-based) to their end
/// nodes with BeamLoadToNodes; returns the number of flagged beams, or -1 (IERR := the beam's error)
/// at the first beam that fails. The per-case step of LDTNOD_2 and NSLMOV; the other arguments are
/// NSLMOV's.
int FlaggedBeamsToNodes(int L, int NNP, int NEL, const int* MELECC, const int* FLAG, const int* MELTYP,
                        const int* MNPC, const int* MPMNPC, const double* COORD, const double* ECC,
                        double* ELOAD, double* NLOAD, int IOFF, int LPU, int& IERR);
/// B(e) := 1 wherever A(e) or B(e) is 1; N := number of such elements.
void MRGFLG(int NEL, const int* A, int* B, int& N);
/// FLAG(e) := 1 for every beam (type 15) whose MELMOD is 1, 3 or 5, else 0; N := their number.
void FLGBEM(int NEL, const int* MELTYP, const int* MELMOD, int* FLAG, int& N);
/// Line loads of the flagged beams (FLAG 1, type 15) moved to their end nodes in every load case,
/// element rows zeroed; a count different from NEXP gives a warning on the listing and screen.
void NSLMOV(int NNP,             // in    node count
            int NEL,             // in    element count
            int NLDCS,           // in    load-case count
            int NEXP,            // in    expected number of moved loads (NDL2NL)
            const int* MELECC,   // in    eccentricity number per element node
            const int* FLAG,     // in    1 for an element whose loads move (MDL2NL)
            const int* MELTYP,   // in    element types
            const int* MNPC,     // in    element node lists
            const int* MPMNPC,   // in    positions of the node lists
            const double* COORD, // in    node coordinates
            const double* ECC,   // in    eccentricity rows, 9 each
            double* ELOAD,       // inout element loads, 6 per element and load case
            double* NLOAD,       // inout nodal loads, 6 per node and load case
            int IOFF,            // in    load-case rows before load case 1 in NLOAD
            int LPU,             // in    listing unit
            int& IERR);          // inout error counter
/// Fixed-end values F1, M1, F2, M2 (12) of a beam along (DX, DY, DZ) with linear intensities
/// Q(1..3) at end 1 and Q(4..6) at end 2. It does not fail.
void LDTNOD_3(double DX, double DY, double DZ, const double* Q, double* F, int LPU, int& IERR);
/// Adds the gravity force (gx m1, gy m2, gz m3) of each node's masses to its forces, per load case.
void GRV2LO(int NNP,               // in    node count
            int NLDCS,             // in    load-case count
            const double* GLOADI,  // in    gravity, 3 per load case
            double* NLOAD,         // inout nodal loads from load case 1, 6 per node and load case
            const double* TNMASS); // in    nodal masses, 6 per node
/// Lumped mass rho t A / n of plate or shell IEL added to each node's masses (1e-6 of it to the
/// rotational ones); material type other than 1 and 10 adds nothing.
void dMas2Nmas(int IEL,                         // in    element, 1-based
               Ref1<double> TNMASS,             // inout nodal masses, 6 per node
               Ref1<const std::int32_t> MNPC,   // in    element node lists
               Ref1<const std::int32_t> MPMNPC, // in    positions of the node lists
               Ref1<const double> COORD,        // in    node coordinates
               Ref1<const std::int32_t> MELMAT, // in    material per element
               Ref1<const double> TMAPA,        // in    material rows, MXMAPR each (density in slot 4)
               int MXMAPR,                      // in    material row length
               Ref1<const std::int32_t> MATYP,  // in    material types
               Ref1<const std::int32_t> MELGEO, // in    section per element
               Ref1<const double> TCRGEO,       // in    section rows, MXGEPR each (thickness in slot 1)
               int MXGEPR,                      // in    section row length
               Ref1<const std::int32_t> MGETYP, // in    section types
               int LPU,                         // in    listing unit
               int& IERR);                      // inout decremented on a fault
/// Surface load of plate or shell IEL as nodal forces: MODE 0 the vector of EVLOAD's row, 1 the
/// pressure PA + PB along the normal, 2 the pressure PA (then cleared) along the normal. Modes 0
/// and 1 apply the change against the per-node record HIST (6 reals per element node).
void Surlo2Nlo(int IEL,                         // in    element, 1-based
               int MODE,                        // in    0, 1 or 2
               Ref1<double> NLOAD,              // inout nodal loads of the load case, 6 per node
               Ref1<double> EVLOAD,             // inout element vector loads of the case, 6 per element
               Ref1<const std::int32_t> MNPC,   // in    element node lists
               Ref1<const std::int32_t> MPMNPC, // in    positions of the node lists
               Ref1<const double> COORD,        // in    node coordinates
               Ref1<double> HIST,     // inout share last applied and last change, 6 per element node
               Ref1<double> PA,       // inout pressure A per element
               Ref1<const double> PB, // in    pressure B per element
               int LPU,               // in    listing unit
               int& IERR);            // inout decremented on a fault
/// Adds each load of a degree of freedom with status 1 and magnitude above 1e-6 to SUM; IFLAG 1 then.
void ElLo2Nod(const int* ISTAT, int& IFLAG, const double* LOAD, double* SUM);
/// Loads of every pair (skipped s, kept t) moved: F(t) += F(s), M(t) += M(s) + (x(s) - x(t)) x F(s),
/// the loads of s zeroed. MODE 0 first builds the pairs: every node with MNKEEP not 1 and the
/// nearest kept node.
void LdCon2(int NLDCS,           // in    load-case count
            double* NLOAD,       // inout nodal loads, 6 per node and load case
            const double* COORD, // in    node coordinates
            int NNP,             // in    node count
            const int* MNKEEP,   // in    1 for a kept node
            int& NPAIR,          // inout number of pairs
            int* PAIRS,          // inout pairs (skipped, kept), 2 per pair
            int MODE,            // in    0: build the pairs here
            int LPU,             // in    listing unit
            int& IERR);          // inout -1 on a fault

} // namespace zerin
