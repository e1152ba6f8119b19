// Current blockage: the factor by which the current on each beam is reduced (TWLHYD word 14), from the
// CURRBLOC records: one factor, a depth profile, or the factor of the structure itself,
// CJ = 1/(1 + sum Cd A / (4 A_s)), for the whole water column or per layer, accepted from 0.7 to 1.
//
// The water column from Z_Botm to SurLev is cut into 20 layers of equal thickness; layer 1 is the top
// one. Member ends are (x, y, z) with z relative to SurLev; the current direction is in radians.
#pragma once

#include <cstdint>

#include "input/record_cursor.hpp"

namespace zerin {

struct HydroModel;

/// Sets word 14 of every beam to 1.0, then applies every CURRBLOC record; stores the named value
/// CURRBLOC (1.0 without records; not for a profile). A fault writes "*** ERROR IN Pro_CurrBlock***"
/// with its lines and sets IERR := -1.
void Pro_CurrBlock(const RecordStore& RA, // in    stored input records
                   const HydroModel& E,   // in    model tables
                   int MXHYDP,            // in    words per element of TWLHYD
                   double* TWLHYD,        // inout hydrodynamic parameters (diameter, Cd in, factor out)
                   std::int32_t* MSTRU,   // inout structure record
                   int LTO,               // in    listing unit
                   int& IERR);            // out   -1 on failure

/// Blockage factors FACTORS(NLEV) of NMEM members (ENDS 6 reals each, RADII, CDS) for the current
/// direction DIR (radians); METHOD 2 one factor for every layer, 3 a factor per layer. IERR := the
/// number of factors outside 0.7 .. 1 (their lines written on LTO; the factors are kept).
void CurrBlk_Calc(int NMEM, const double* ENDS, const double* RADII, const double* CDS, double DIR,
                  int METHOD, int NLEV, const double* LEVELS, const double* THICK, double* FACTORS, int LTO,
                  int& IERR);

/// Outline area AREAS(i) of each layer across the current (the span of the members crossing its
/// centre times its thickness; 0 when none crosses) and their sum ASUM. ERR := 0.
void CurrBlk_Outline(int NMEM, const double* ENDS, const double* RADII, double DIR, int NLEV,
                     const double* LEVELS, const double* THICK, double& ASUM, double* AREAS, int& ERR);

/// Widens PMAX, PMIN (set by member K = 1, the first that crosses) by the span across the current of a
/// member from (X1, Y1, Z1) to (X2, Y2, Z2) of radius R where it crosses LEVEL.
void CurrBlk_Width(double X1, double X2, double Y1, double Y2, double Z1, double Z2, double R, double DIR,
                   double LEVEL, double& PMAX, double& PMIN, int K);

/// One factor for every layer from the projected areas PROJ and the total outline ASUM (1.0 for a
/// structure without outline); NERR counts the factors outside 0.7 .. 1.
void CurrBlk_Uniform(int NMEM, const double* CDS, int NLEV, const double* PROJ, double ASUM, double* FACTORS,
                     int& NERR, int LTO);

/// A factor per layer from the share of each member's projected area within the layer (member ends at
/// ZA, ZB); a layer without outline gets 1.0. NERR counts the factors outside 0.7 .. 1.
void CurrBlk_Layers(int NMEM, const double* CDS, int NLEV, const double* LEVELS, const double* THICK,
                    const double* ZA, const double* ZB, const double* PROJ, const double* AREAS,
                    double* FACTORS, int& NERR, int LTO);

} // namespace zerin
