// Solid bars and composite members. A bar (kind 13, 13.1 with an imperfection) is drawn filled:
// its outer surface as a round tube or a rectangular box, and a cross-section plate at every
// station, each plate node carrying the station parameter and, negated, the length of bar that
// its station stands for. A composite member (kind 14) is the union of parts with cross-sections
// of their own kinds, each meshed through the dispatcher on the same element; a part's node tags
// record the part number.
//
// Section record of a bar: words 2, 3, 4 imperfection shape code, direction angle (degrees) and
// amplitude (read for 13.1 only); 5 form (1 round, 2 rectangular); 6 diameter or height; 7 width.
// Section record of a composite: word 5 part count n; words 5 + k (k = 1 .. n + 1) the start s(k)
// of part k; word s(k) + 5 its geometry type, words s(k) + 6 on its s(k+1) - s(k) - 2 geometry
// values (at most 99). The composite's record is taken to hold max(25, 4 + MXGEPR) words, the
// length its callers give it.
//
// MOVBAR and MOVCMP take the member and the caller's surface model as one ElementSurface
// (surface_model.hpp); the parts and plates they make take the same, with their own section
// records, densities and corners.
#pragma once

#include "surfmesh/surface_model.hpp"

namespace zerin {

/// Bar body: the outer tube (value rows 1.0) or box, and the station plates (soil discs from D/40
/// to D/2, or membrane patches of the box section). A form other than 1 or 2, or a failing part:
/// "*** ERROR IN B O X  ***", IERR decremented. Mesh densities: along, around (height), plate rings
/// (width).
void MOVBAR(const surf::ElementSurface& ES, int& IERR);

/// Station I of N along the bar: T = (I-1)/(N-1) and its point P, moved by the imperfection of
/// shape ICODE when ICODE >= 0 (a failing offset leaves P on the straight line).
void BARSTA(int I,                // in  station
            int N,                // in  stations
            const double* ECOORD, // in  end 1 then end 2
            int ICODE,            // in  imperfection shape code, -1 none
            double ANGLE,         // in  direction angle, degrees
            double AMP,           // in  amplitude, fraction of the bar length
            const double* TRANS,  // in  element axes
            double& T,            // out station parameter
            double* P,            // out station point (3)
            int LPU);             // in  listing unit

/// Station I of N of a rectangular bar: its parameter T and the four corners of the box section
/// BOXREC (widths and height interpolated along the bar) about the station point.
void BARBXC(int I, int N, const double* ECOORD, int ICODE, double ANGLE, double AMP, const double* TRANS,
            double& T,            // out station parameter
            double* CORNER,       // out four corners, 3 reals each
            const double* BOXREC, // in  box section record
            int LPU);             // in  listing unit

/// Composite body: each part's section record through ZETOMO, its surface through MOVEX1, its
/// nodes' first value row packed with the part number. A nested composite, part bounds outside the
/// record or more than 99 values, or a failing part: "*** ERROR IN B O X  ***", IERR decremented.
void MOVCMP(const surf::ElementSurface& ES, int& IERR);

} // namespace zerin
