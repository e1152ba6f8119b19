// Cross-section constants of the closed-form, given-property, plate, segment and composite
// sections, the composite section's part list and the smallness test of a property row.
//
// G is a geometry row (dimensions as read, TCRGEO), P a property row of at least 20 reals: 1 area,
// 2 torsion constant, 3 and 4 second moments about y and z, 5 and 6 section moduli about y and z,
// 7 and 8 shear areas in y and z, 9 torsional modulus, 10 onward by section type. IERR is set to -1
// on a fault; the dispatcher GEO2CR then reports it.
#pragma once

#include <cstdint>
#include <string>

namespace zerin {

/// Length of a property row written by the section routines.
inline constexpr int kPropRow = 20;

/// Tube (type 1): G = DI, DO, T, SFY, SFZ; a missing diameter or thickness is completed in G.
void TUBCRO(double* G, double* P, int LPU, int& IERR);
/// Box (type 3): G = h, tw, tf1, tf2, b, SFY, SFZ.
void BOXCRO(const double* G, double* P, int LPU, int& IERR);
/// Given properties (type 6): the block starts at the slot that G(1) names.
void GENCRO(const double* G, double* P, int LPU, int& IERR);
/// Solid bar (type 13): G(1) = 1 circle of diameter G(2), 2 rectangle G(2) x G(3); another kind
/// leaves P unchanged.
void SOLCRO(const double* G, double* P, int LPU, int& IERR);
/// Composite (type 14): the sum of the property rows of its parts.
void Comp_StoGeo(const double* G, double* P, int LPU, int& IERR);
/// Appends section IPART (material IREF) to the part list of composite section ICOMP.
void CompAddGeo(int ICOMP,                  // in    composite section, internal number
                int IPART,                  // in    part's section, internal number
                int IREF,                   // in    part's material, internal number
                const std::int32_t* MGETYP, // in    section types
                double* TCRGEO,             // inout geometry rows, MXGEPR each
                int MXGEPR,                 // in    row length
                int LPU,                    // in    listing unit
                int& IERR);                 // out   -1 on a fault
/// TEXT (40 characters) := "OK" or the first property that is too small relative to the area.
void GeoSmall(const double* P, std::string& TEXT, int MODE, int LPU, int& IERR);
/// Centroid and shear centre of a plate section: S(1..4) = yc, zc, ys, zs.
void LSECSC(const double* G, double* S, int LPU, int& IERR);
/// Property row of a plate section (type 5); writes the principal angle into G(13).
void CROUSI(double* G, double* P, int LPU, int& IERR);
/// Torsion constant of a thin rectangular plate B x T (0 for a negative size).
double PLTORS(double B, double T);
/// MODE 1 packs NPT, NSEG, the points XY(2,NPT), thicknesses T and end point pairs IJ(2,NSEG)
/// into W, two values a word; MODE 2 unpacks W into them.
void SecPtPk(double* W, double* XY, double* T, std::int32_t* IJ, int& NPT, int& NSEG, int MODE);
/// NOUT := NP * NSEG integration points (y, z, area) of a packed segment section.
void SEGIPT(const double* W, int& NOUT, int NP, double* PTS);
/// Segment section (type 9).
void SEGCRO(const double* G, double* P, int LPU, int& IERR);

} // namespace zerin
