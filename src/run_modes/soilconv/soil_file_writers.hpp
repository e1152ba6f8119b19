// Writers of the soil converter's output file: the curves read from a KALDUN file are scaled from
// unit resistances to resistances of the pile, turned into curve materials with IDs made from the
// diameter, the layer and the curve kind, and written as one SOILCHAR block per diameter followed by
// the curve materials in SESAM form (MISOPL) or in ZEF form (ELPLCURV for p-y and t-z curves,
// HYPELAST for Q-z curves). Error lines go to the output unit. A status argument is set to -1 on
// failure and otherwise left alone.
//
// Curve arrays of the converter are (NPT, MXDIAM, NLAY): point, diameter slot, layer. Work curves
// are (2, NPT, NLAY): the pairs (scaled resistance, displacement) of each layer.
#pragma once

#include <cstdint>

namespace zerin {

/// Number of reals of one curve material's record in the converter's material table.
inline constexpr int kSoilMaterialWords = 58;

/// Writes the SOILCHAR blocks of the first NDCONV diameters and then all their curve materials.
void G2ZERIN(int NDCONV,          // in: number of diameters to convert (slots 1..NDCONV)
             int NPT,             // in: points per curve (23)
             int MXDIAM,          // in: diameter slots of the curve arrays (15)
             int NLAY,            // in: number of layers
             const double* PYP,   // in: p-y resistances (NPT, MXDIAM, NLAY), force / length^2
             const double* PYD,   // in: p-y displacements (NPT, MXDIAM, NLAY)
             const double* TZP,   // in: t-z resistances (NPT, MXDIAM, NLAY), force / length^2
             const double* DIAM,  // in: diameters (MXDIAM)
             const double* TZD,   // in: t-z displacements (NPT, MXDIAM, NLAY)
             const double* QZP,   // in: Q-z resistances (NPT, MXDIAM, NLAY), force / length^2
             const double* QZD,   // in: Q-z displacements (NPT, MXDIAM, NLAY)
             const double* DEPTH, // in: layer bottom depths (NLAY), from the datum of ZMUD
             double F,            // in: orientation factor, +1 or -1
             double ZMUD,         // in: origin of the soil axis system (mudline level)
             double FFAC,         // in: force scale factor
             double LFAC,         // in: length scale factor
             int IFORM,           // in: output form, 1 SESAM, 2 ZEF
             int IDADD,           // in: number added to every material ID
             int LU,              // in: output unit
             int& ISTAT);         // inout: -1 on failure
/// Scales the curves of diameter slot J of every layer into the three work curves.
void G2Z_SCAL(int J,             // in: diameter slot
              int NLAY,          // in: number of layers
              double D,          // in: diameter
              int NPT,           // in: points per curve
              int MXDIAM,        // in: diameter slots of the curve arrays
              const double* PYP, // in: (NPT, MXDIAM, NLAY)
              const double* PYD, // in: (NPT, MXDIAM, NLAY)
              const double* TZP, // in: (NPT, MXDIAM, NLAY)
              const double* TZD, // in: (NPT, MXDIAM, NLAY)
              const double* QZP, // in: (NPT, MXDIAM, NLAY)
              const double* QZD, // in: (NPT, MXDIAM, NLAY)
              double* WPY,       // out: p-y work curves (2, NPT, NLAY): P * D
              double* WTZ,       // out: t-z work curves (2, NPT, NLAY): P * pi * D
              double* WQZ);      // out: Q-z work curves (2, NPT, NLAY): P * pi * D^2 / 4
/// Appends the p-y, t-z and Q-z curve materials of every layer of one diameter to the table.
void G2Z_MATR(int& NMAT,           // inout: number of materials in the table
              std::int32_t* IDS,   // inout: material IDs (table capacity)
              std::int32_t* TYPES, // inout: material types (2, curve)
              double* RECS,        // inout: records (LREC, table capacity)
              int LREC,            // in: words per record (kSoilMaterialWords)
              int NLAY,            // in: number of layers
              int NPT,             // in: points per work curve
              int IDADD,           // in: number added to every ID
              const double* WPY,   // in: p-y work curves (2, NPT, NLAY)
              const double* WTZ,   // in: t-z work curves (2, NPT, NLAY)
              const double* WQZ,   // in: Q-z work curves (2, NPT, NLAY)
              double D,            // in: diameter
              int LU,              // in: output unit for the error lines
              int& ISTAT);         // inout: -1 on failure
/// ID of the curve material of kind K (1 p-y, 2 t-z, 3 Q-z) of layer L for diameter D:
/// 1000 m + 10 L + K + IDADD with m = NINT(D), or NINT(1000 D) when that is below 100. In 64 bits:
/// the caller checks that it fits a 32-bit ID. D must be finite and below 1e12.
std::int64_t G2Z_MTID(double D, int L, int K, int IDADD);
/// Copies the curve CIN (2, NP) to COUT (2, NP) without the points that repeat the last kept one
/// (both values equal within 1 %); NP becomes the number kept.
void G2Z_DUPL(const double* CIN, // in: pairs (resistance, displacement)
              double* COUT,      // out: the kept pairs
              int& NP);          // inout: number of points
/// Writes the SOILCHAR block of one diameter: head lines, the record and one line per layer.
void G2Z_SOIL(int ISOIL,               // in: soil ID
              double D,                // in: diameter
              double ZMUD,             // in: mudline level
              double LFAC,             // in: length scale factor
              double FFAC,             // in: force scale factor
              const double* DEPTH,     // in: layer bottom depths (NLAY)
              const std::int32_t* IDS, // in: this diameter's material IDs (3, NLAY): p-y, t-z, Q-z
              int NLAY,                // in: number of layers
              double F,                // in: orientation factor
              int LU);                 // in: output unit
/// Writes the material table in the form IFORM (1 SESAM, 2 ZEF).
void G2Z_WMAT(int NMAT,                  // in: number of materials
              int LREC,                  // in: words per record
              const std::int32_t* IDS,   // in: material IDs (NMAT)
              const std::int32_t* TYPES, // in: material types (NMAT)
              const double* RECS,        // in: records (LREC, NMAT)
              int IFORM,                 // in: 1 SESAM, 2 ZEF
              int LU,                    // in: output unit
              int& ISTAT);               // inout: -1 on failure
/// Writes the curve materials of the table as SESAM MISOPL records, in table order.
void G2Z_SESM(const std::int32_t* IDS,   // in: material IDs (NMAT)
              const double* RECS,        // in: records (LREC, NMAT)
              int NMAT,                  // in: number of materials
              int LREC,                  // in: words per record
              const std::int32_t* TYPES, // in: material types (NMAT); only type 2 is written
              int LU);                   // in: output unit

} // namespace zerin
