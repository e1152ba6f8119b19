// The computations of the four-node flat plate (element type 9): its flat local system and the
// transformations from the 24 global degrees of freedom, the pressure transfer, the temperature-
// reduced elastic stiffness with its yield check and thermal loads, and one routine per instruction
// word of the plate element routine (PLATE). The in-plane stiffness is the incompatible-mode
// quadrilateral of plate_membrane.hpp; out-of-plane translations and rotations get only the small
// stabilising stiffness of PLATDR.
//
// Local degrees of freedom: u1 v1 u2 v2 u3 v3 u4 v4 along the local x and y axes. The element
// vectors (DQL, TFLE, TDFLE) hold 24 words per element, six per node with the local u and v in
// words 1 and 2; during "**Calculate stiffness**" the first 12 words of DQL are a staging area of
// three words per node, spread to six per node at its end.
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// The model arrays the plate routines use, each a view of the whole named array, and the sizes
/// that lay them out. PLATE fills it from the work array; tests fill it from small vectors. MELECC,
/// ECC and the system-vector arrays may be empty views.
struct PlateArrays {
    Ref1<const std::int32_t> MELMAT, MELGEO, MPMNPC, MNPC, MELECC, MPESEL, MPEVEC, MPELHI, MATDEP;
    Ref1<const double> TMAPA, TGEPA, TCRGEO, TCOORD, ECC, TEMPT, TEMPI, TMPDEP, DU, UL;
    Ref1<double> DUL, ESKEL, TROT, DQL, TFLE, TDFLE, DREAC, CLOADI, DLOADI, ELHIST, RELPA;
    // system load vector and its equation tables, used by "**Add loadvector**" only
    Ref1<const std::int32_t> MPMCEQ, MMCEQ, MPAR, MADOF, MEQN;
    Ref1<const double> TTCC;
    Ref1<double> DR;
    int MXMAPR = 0, MXGEPR = 0, MXTPEL = 0, MXELRE = 0, MXTHPR = 0, MXDPPR = 0;
};

/// The plate's flat local system: R (3 x 3, rows the local axes in global components), the local
/// node coordinates XL (3 x 4, node 3 at the origin, node 4 on +x), and T (8 x 24) from the global
/// degrees of freedom to the local in-plane displacements, eccentric nodes included. IERR := -1 on
/// a zero first edge (node 3 to 4) or nodes 2, 3, 4 on one line.
void PLATR1(int IEL,              // in  element number, 1-based
            const PlateArrays& A, // in  MPMNPC, MNPC, MELECC, TCOORD, ECC
            double* R,            // out 3 x 3
            double* XL,           // out 3 x 4
            double* T,            // out 8 x 24
            int LPU,              // in  listing unit
            int& IERR);           // out -1 on failure, otherwise untouched
/// As PLATR1 with T3 (12 x 24) to the three local translations of each node.
void PLATR2(int IEL,              // in  element number, 1-based
            const PlateArrays& A, // in  as PLATR1
            double* R,            // out 3 x 3
            double* XL,           // out 3 x 4
            double* T3,           // out 12 x 24
            int LPU,              // in  listing unit
            int& IERR);           // out -1 on failure, otherwise untouched
/// Turns the mean of the element's four nodal pressures in DLOADI into equal nodal loads along the
/// local z axis, added to CLOADI once (DLOADI is cleared); clears the 12 staging words of DQL.
void PLTRNS(int IEL,          // in  element number, 1-based
            PlateArrays& A,   // inout DLOADI (cleared), CLOADI (added to); MPMNPC, MNPC
            double* DQL12,    // out the element's first 12 DQL words, cleared
            const double* R,  // in  3 x 3 from PLATR1
            const double* XL, // in  3 x 4 from PLATR1
            int LPU,          // in  listing unit
            int& IERR);       // inout decremented when the transformation fails

/// Elastic 8 x 8 local stiffness at the element's temperature, with the condensation arrays of the
/// membrane (H 8 x 4, KIINV 4 x 4) for the thermal loads.
void PLATKE(int IEL,              // in  element number, 1-based
            const PlateArrays& A, // in  MELMAT, MELGEO, TMAPA, TGEPA, TEMPT, MATDEP, TMPDEP
            const double* XL,     // in  3 x 4 local coordinates from PLATR1
            double* K,            // out 8 x 8 local stiffness
            double* H,            // out 8 x 4 condensation matrix
            double* KIINV,        // out 4 x 4 inverse of the mode block
            int LPU,              // in  listing unit
            int& IERR);           // out 0, the reduction's failure or the membrane's status
/// The stiffness again with a yield check of the stresses of UL: IYIELD 1 and K cut to 1e-4 when a
/// stress point has reached yield. IERR -1 also when a stress point had to be skipped.
void PLATKY(int IEL,              // in  element number, 1-based
            const PlateArrays& A, // in  as PLATKE and PLATR1, and UL
            double* K,            // out 8 x 8 local stiffness, cut when yielded
            int& IYIELD,          // out 1 when a stress point has yielded, else 0
            int LPU,              // in  listing unit
            int& IERR);           // out 0 or negative
/// Adds the step's temperature change to the staging words: the initial-strain load of an elastic
/// plate and, when MODE is 0, the element forces scaled with the change of modulus (elastic) or of
/// yield stress (yielded).
void PLAT1D(int IEL,              // in  element number, 1-based
            const PlateArrays& A, // in  as PLATKE, and TEMPI, TFLE, MPEVEC
            const double* XL,     // in  3 x 4 local coordinates from PLATR1
            const double* H,      // in  8 x 4 from PLATKE
            double* DQL12,        // inout staging words, three per node
            int MODE,             // in  caller's mode word: 0 scales the forces
            int IYIELD,           // in  yield flag of PLATKY
            int LPU,              // in  listing unit
            int& IERR);           // out 0 or negative

/// "**Calculate stiffness**": the 24 x 24 global stiffness in EK; stores the local stiffness,
/// the rotation and the initial-load vector, and transfers the pressure.
void PLAT01(int IEL, PlateArrays& A, int MODE, double* EK, int& NDOF, int LPU, int& IERR);
/// "**Recall stiffness**": EK from the stored local stiffness; transfers pressure and clears the
/// initial-load vector.
void PLAT02(int IEL, PlateArrays& A, double* EK, int& NDOF, int LPU, int& IERR);
/// "**Elastic unloading ?**": a plate has no unloading check.
void PLAT03(int IEL, PlateArrays& A, int LPU, int& IERR);
/// "**Any scaling here ?**": a plate never limits a step.
void PLAT04(int IEL, PlateArrays& A, int LPU, int& IERR);
/// "**Calculate full increment**": local displacement and force increments, nodal force increments
/// added to DREAC.
void PLAT05(int IEL, PlateArrays& A, int LPU, int& IERR);
/// "**Update status**": utilisations of the five stress points into ELHIST and RELPA; IYIELD 1 when
/// the element reached yield in this update.
void PLAT06(int IEL, PlateArrays& A, int& IYIELD, int LPU, int& IERR);
/// "**Add loadvector**": the initial-load vector in global axes added to DR.
void PLAT07(int IEL, PlateArrays& A, int LPU, int& IERR);
/// "**Return Transformed Data**": GLOB (24) := T3' LOC (12, three local components per node).
void PLAT08(int IEL, PlateArrays& A, const double* LOC, double* GLOB, int LPU, int& IERR);
/// "**Scale increments and update total**": nothing to do for a plate.
void PLAT09(int IEL, PlateArrays& A, int LPU, int& IERR);
/// Stabilises the zero diagonals of the 24 x 24 element matrix EK: coupled z translations of a plate
/// in the x-y plane, then c * min(t^2/12, 1e-4) on every remaining zero diagonal.
void PLATDR(int IEL,                    // in  element number, 1-based
            double* EK,                 // inout 24 x 24 element matrix
            const std::int32_t* MELGEO, // in  section number per element
            int MXGEPR,                 // in  words per section in TCRGEO
            const double* TCRGEO);      // in  section words, the thickness first

} // namespace zerin
