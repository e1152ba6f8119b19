// Euler buckling loads of beam members (with the flexural-torsional reduction of L-sections) and
// the column buckling curves that size initial out-of-straightness.
#pragma once

namespace zerin {

/// Buckling lengths of the beams (type 15): every beam gets the length of the straight member it
/// belongs to, between the nodes where the member ends (a fixed node, or a node that does not join
/// exactly two elements), a kink (straightness ratio 0.998), or a change of section.
void EU_LEN(int NEL, int MXELNP, const int* MNPC, const int* MPMNPC, const int* MELTYP,
            const int* MELECC,      // in  eccentricity number per element node (for the straightness test)
            const double* TCOORD,   // in  node coordinates, 3 per node
            const double* ECC,      // in  eccentricity records
            int NWECC,              // in  words per eccentricity record
            const int* MNELNP,      // in  number of elements at each node
            const int* MELNP,       // in  elements of each node, MXELNP words per node
            int* IWRK1, int* IWRK2, // work: NEL words each (the elements taken in each direction)
            double* BUCLEN,         // out buckling length per element (0 for elements that are no beams)
            const int* MELGEO,      // in  section of each element
            const int* ISECID,      // in  per section: sections with matching property rows share a value
            const int* NFIX,        // in  per node: >= 1 ends a member
            int LPU, int& IERR);
/// Euler loads of a beam: RELPA words 2 and 3 := pi^2 E Iy / L^2, pi^2 E Iz / L^2 (each at most
/// 1.0E15), reduced for flexural-torsional buckling of an L-section (type 5) with a second length.
void EU_BUC(const double* TCRGEO, // in  the section's geometry row (words 9-12: shear-centre offset)
            const double* TGEPA,  // in  the section's property row (A, J, Iy, Iz, ..., word 12 angle)
            double* RELPA,        // inout element parameters: 1 L, 4 E, 14 L2 read; 2 and 3 written
            int ISECTY,           // in  section type
            int LPU, int& IERR);  // in  listing unit, out -1 on failure
/// Cubic in the axial load P whose roots are the flexural-torsional buckling loads of a section
/// with an offset shear centre, as the polynomial record (3, c0, c1, c2, c3, 0) (6 words).
void EUPOLY(const double* TCRGEO, const double* TGEPA, double L, double E, double* COEF);
/// Roots of the polynomial record COEF between X1 and X2, found by sign changes over N steps and
/// refined; ROOTS must hold as many values as the polynomial's degree. IERR -1 when N < 1.
void EUROOT(const double* COEF, double X1, double X2, int N, int& NROOT, double* ROOTS, int LPU, int& IERR);
/// Reduction factor chi of column buckling curve ICURVE at the member's reduced slenderness; an
/// unknown curve writes the error block, sets IERR -1 and returns 1.
double BUCCOD(int ICURVE, double L, double FY, double E, double A, double I, double Z, int LPU, int& IERR);

} // namespace zerin
