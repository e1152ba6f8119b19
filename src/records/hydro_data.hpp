// The hydrodynamic data records: diameters, coefficients, marine growth, wet and dry elements,
// kinematics reduction, buoyancy and flooding, integration points, the pontoon coefficient tables and
// the exclusions, turned into the per-element parameters TWLHYD (layout in hydro_tables.hpp), the
// coefficient tables HYCOTB with their identifiers MEXHYC and the named values of the water.
//
// Profiles are point curves of (z, value) pairs, z upwards from the still-water level SurLev, given
// from the top down and reversed into ascending z; at most 999 pairs. An element's level is the mean
// of its first two nodes' levels with their eccentricities.
#pragma once

#include <cstdint>
#include <string_view>

#include "input/record_cursor.hpp"
#include "loads/hydro/hydro_tables.hpp"

namespace zerin {

/// Reads every hydrodynamic data record into TWLHYD, HYCOTB and MEXHYC and the named values WavKRF,
/// Cd, Cm, Cl, RhoWat, G (and LCBUOY, IWRIBUOY with a BUOYANCY record); then the riser keys and the
/// current blockage. The first input fault writes "*** ERROR IN Pro_HydroData ***" with its record
/// and detail lines and sets IERR := -1; the arrays keep what was written so far.
void Pro_HydroData(const RecordStore& RA,   // in    stored input records
                   double* WALOPR,          // inout wave-load list (riser mode signs are written)
                   int NWAVE,               // in    entries of WALOPR (0: none; the KC tables need one)
                   std::int32_t* MSTRU,     // inout structure record
                   const HydroModel& E,     // in    model tables
                   const HydroServices& SV, // in    identifier-list routines, section dimension
                   double* TWLHYD,          // out   MXHYDP x NEL hydrodynamic parameters
                   int nHydCof,             // in    coefficient tables booked
                   int NwHydCof,            // in    words per coefficient table
                   std::int32_t* MEXHYC,    // out   nHydCof table identifiers
                   double* HYCOTB,          // out   NwHydCof x nHydCof tables
                   std::int32_t* MSCRA,     // ws    NEL integers
                   int MXHYDP,              // in    words per element of TWLHYD
                   int LTO,                 // in    listing unit
                   int& IERR);              // out   -1 on failure, else unchanged

/// The HYDROPAR records. PASS 1: GLOB (Cd, Cm, Cl, water density, gravity) := 0.7, 2.0, 0.0, 1024.0,
/// 9.81, replaced by the first record of global form (value 1 as an integer >= 0). PASS 2: every record
/// of element form (value 1 = -k) sets word k <= MXHYDP of its listed elements to value 2. PASS < 1:
/// nothing. A fault writes "*** ERROR IN Pro_HydroPar  ***" and sets IERR := -1.
void Pro_HydroPar(const RecordStore& RA, std::int32_t* MSCRA, const HydroModel& E, const HydroServices& SV,
                  double* TWLHYD, int MXHYDP, int PASS, double* GLOB, int LTO, int& IERR);

/// The elements of COUNT identifiers IDS of list type LISTTYPE (1 elements, 2 materials, 3 sections, 4
/// all, 5 groups) into MSCRA (NOUT entries); no identifiers select every element whatever the list
/// type. Another list type writes "*** ERROR IN Pro_IDs2Elm  ***", the record RECNAME and "Illegal ID
/// List Type"; a converter's fault its lines and this error line; IERR := -1 either way.
void Pro_IDs2Elm(int LISTTYPE, const double* IDS, int COUNT, std::string_view RECNAME, const HydroModel& E,
                 const HydroServices& SV, std::int32_t* MSCRA, int& NOUT, int LTO, int& IERR);

/// Warns on IUNIT (> 0) when VALUE, read from the curve of NPTS pairs at Z for element IEL, is negative:
/// "*** Negative [Extrapolated ]Value for Element: " number ". Check " NAME " Profile!".
void Chk_ProfVal(double VALUE, double Z, const double* CURVE, int NPTS, std::string_view NAME, int IEL,
                 const std::int32_t* MELEX, int IUNIT);

/// Buoyancy diameter of a surface-geometry record of type GTYPE: a cone's equal-volume cylinder (its
/// line on the screen), a pipe's diameter, a type-3 section's larger dimension, else 0.
double Get_DBuoy(const double* GEOREC, int GTYPE);

/// Line i (x, a, b) of the NLINES lines of TRIPLES becomes pair (x, a) of CURVE1 and (x, b) of CURVE2.
void Split_KCTab(int NLINES, const double* TRIPLES, double* CURVE1, double* CURVE2, int LTO, int& IERR);

/// Keulegan-Carpenter number u T / DH at level ZM (relative to the surface) under the crest of a linear
/// wave of height H and period T in water of depth DEPTH, u the stretched Airy velocity; 0 below the sea
/// bed, above the crest, for a negative value or a member without diameter. A failing elevation or
/// kinematics: IERR := -1 and "*** ERROR IN LOA_1009 ***" on the trace (LTO).
double LOA_1009(double ZM, double H, double T, double DH, double DEPTH, int LTO, int& IERR);

/// Minimum (OPT beginning "Min") or maximum of A(ISTART), A(ISTART + ISTRIDE), ... (N values), from the
/// single-precision start values +-9.9e30.
double MinMaxVal(int ISTART, const double* A, int ISTRIDE, int N, std::string_view OPT);

} // namespace zerin
