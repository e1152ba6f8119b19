// Displacements and section forces at the middle of a two-node beam, interpolated from its end
// values (cubic deflection line, or the stability functions of the axial force), the midspan
// arrays of all beams, and the local buckling mode at the ends of a dented box member.
// End vectors hold 6 words per end (N/u, Qy/v, Qz/w, Mx/thx, My/thy, Mz/thz), end 1 then end 2,
// in element axes; thy = -dw/dx. Midspan forces follow the end-2 sign convention: an unloaded
// member in equilibrium has FM = -(end-1 forces).
#pragma once

#include <cstdint>

#include "platform/views.hpp"

namespace zerin {

/// True for a beam member split by a mid node: member state MMFAIL of magnitude 4 to 8 with its
/// midspan record MPXTRA. A member that failed in tension where no midspan hinge was allowed has
/// state 8 and no record: it stays one element.
inline bool has_mid_node(int MMFAIL, int MPXTRA) {
    const int k = MMFAIL < 0 ? -MMFAIL : MMFAIL;
    return k >= 4 && k <= 8 && MPXTRA >= 1;
}

/// The plastic hinges of a beam member with state MMFAIL (signed): 1 at end 1, 2 at end 2, 4 at the
/// mid node (a split member's mid node holds its hinge while the state is positive; negative: the
/// mid node unloaded). A failed member (8) has none of them.
inline int hinge_flags(int MMFAIL) {
    const int k = MMFAIL < 0 ? -MMFAIL : MMFAIL;
    if (k < 1 || k > 7) return 0;
    const bool end1 = k == 1 || k == 3 || k == 5 || k == 7;
    const bool end2 = k == 2 || k == 3 || k == 6 || k == 7;
    const bool mid = k >= 4 && MMFAIL > 0;
    return (end1 ? 1 : 0) | (end2 ? 2 : 0) | (mid ? 4 : 0);
}

/// Midspan displacements UM and forces FM from a cubic deflection line through the end values plus
/// the bending deflection of the linear load between clamped ends: the axial force's lever arm holds
/// both. The shear deformation of the load between the ends is not part of it (the shear areas are
/// not read). Without the section row the load's deflection is left out.
void MIDINT(const double* UL,     // in   12 total end displacements
            const double* UPL,    // in   12 plastic end displacements
            const double* TFLE,   // in   12 end forces
            const double* DLOADT, // in   6 load intensities (x, y, z at end 1, then at end 2)
            const double* RELPA,  // in   element parameters (1 length, 4 Young's modulus)
            const double* TGEPA,  // in   section record (3 Iy, 4 Iz), or null
            const double* TMAPA,  // in   material record (not used)
            double* UM,           // out  6 midspan displacements
            double* FM);          // out  6 midspan forces
/// As MIDINT with the stability functions of the axial force (RELPA 2, 3 the Euler loads, > 0);
/// within 1e-4 of a compressive pole (4 Pe, 8.18 Pe) the end-force form takes over, bounded.
void MIDSTB(const double* UL, const double* UPL, const double* TFLE, const double* DLOADT,
            const double* RELPA, const double* TGEPA, const double* TMAPA, double* UM, double* FM);
/// The section rows of the elements, for the load's own deflection at midspan (a null array: none).
struct MidspanRows {
    Ref1<const std::int32_t> MELGEO; // section per element
    Ref1<const double> TGEPA;        // section rows, MXGEPR words each
    int MXGEPR = 0;
};
/// Midspan forces TMIDFO and plastic displacements TMIDPL of every beam (type 15); a member with a
/// mid node copies them from its REXTRA record (forces from word 79, plastic values from word 529).
void FRMIDF(int NEL,                       // in   number of elements
            const int* MELTYP,             // in   element type per element
            const int* MMFAIL,             // in   member state per element (has_mid_node)
            const int* MPEVEC,             // in   first word of each element's TFLE entry, 1-based
            const double* UL,              // in   12 per element
            const double* UPL,             // in   12 per element
            const double* TFLE,            // in   end forces, found through MPEVEC
            const double* DLOADT,          // in   6 per element
            const double* RELPA,           // in   MXELRE per element
            int MXELRE,                    // in   words per element in RELPA
            const int* MPXTRA,             // in   REXTRA record number per element
            const double* REXTRA,          // in   606 words per record
            int MIDOPT,                    // in   1 stability functions, 2 above the threshold, else cubic
            double MIDTHR,                 // in   threshold of |N1| / max(Pe2, Pe3) for option 2
            double* TMIDFO,                // out  6 per element
            double* TMIDPL,                // out  6 per element
            const MidspanRows& ROWS = {}); // in section rows
/// Local buckling mode of the end of a dented box member (end 2 when IPOS = 2, else end 1).
void RSCOL2(
    int& IRES,           // out  0, or the end that buckles (1 or 2)
    int IPOS,            // in   position set (2: end 2)
    double& CODE1,       // inout local-buckling code of end 1 (-2..2)
    double& CODE2,       // inout local-buckling code of end 2
    int MMFC1,           // in   surface state of end 1 (2 on the bounding surface)
    int MMFC2,           // in   surface state of end 2
    double* W1,          // inout end 1: two words zeroed on buckling, then the rotation word
    double* W2,          // inout end 2: the same
    const double* UPL1,  // in   6 plastic displacements of end 1
    const double* UPL2,  // in   6 plastic displacements of end 2
    const double* TFLE1, // in   6 forces of end 1
    const double* TFLE2, // in   6 forces of end 2
    const double* TGEPA, // in   box section record (1 A, 5, 6 moduli, 10-13 plate widths, thicknesses)
    double FY,           // in   yield stress (not used)
    double E,            // in   Young's modulus
    int LPU,             // in   output unit
    int& IERR);          // out  -1 on an illegal code

} // namespace zerin
