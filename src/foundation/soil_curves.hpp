// The soil-curve generator of soil layers that name a soil material: the entries of API_SOIL and
// DISCSOIL materials, which check the codes, run the generator of the soil and turn its points into
// the finished curve table (with the pile-group modification of API curves); the thinning of a
// table's end plateau; the curve report on the listing; and the pile whose tip lies in a layer.
//
// A finished curve table holds at most soil::kMaxPoints points, each a pair (resistance,
// displacement) in order of increasing displacement: p-y and t-z tables antisymmetric about the
// origin, q-z tables with two points of tension, the origin and the points of compression.
#pragma once

#include <cstdint>
#include <string_view>

namespace zerin {

/// Curve table of an API_SOIL layer: soil type 1 soft clay, 2 stiff clay, 3 sand; load type 1
/// static, 2 cyclic. The generator works on a copy of PAR. With a pile spacing (GROUP(1) > 1e-8)
/// the table is modified for the pile group. IERR: 0 made; -1 bad codes (message, no generator
/// called) or a failed group modification; 1 a failed generator. After a failure the table must not
/// be used.
void API_Soil(int ISOIL,              // in    soil type
              int ILOAD,              // in    load type
              const double* PAR,      // in    the twenty soil parameters (unit weight raised already)
              std::string_view LABEL, // in   "P-Y", "T-Z" or "Q-Z"
              double X,               // in    depth of the layer's mid-point below the soil surface, m
              double D,               // in    diameter, m
              double GAMAVG,          // in    average unit weight down to the layer, N/m3
              double H,               // in    water-table depth below the soil surface, m
              int& N,                 // out   points of the table
              double* CURVE,          // out   (resistance, displacement) pairs, soil::kMaxPoints
              int LPU,                // in    listing unit
              int& IERR,              // inout 0 on entry
              double T,               // in    wall thickness, m
              const double* GROUP);   // in    pile-group row, 20 reals
/// Curve table of a DISCSOIL layer (soil type 1 clay, 2 sand); no pile-group modification. IERR -1
/// after any failure (a failed generator adds "*** ERROR IN API_Soil ***"). Arguments as API_Soil.
void DISK_Soil(int ISOIL, int ILOAD, const double* PAR, std::string_view LABEL, double X, double D,
               double GAMAVG, double H, int& N, double* CURVE, int LPU, int& IERR, double T);
/// Removes repeated points of the end plateau: of a run of points whose resistance equals the last
/// point's within 0.001 only the first is kept; the last point always is. IN and OUT may be the same.
void CRVCMP(const double* IN, // in    N (resistance, displacement) pairs
            double* OUT,      // out   the points kept
            int& N);          // inout points
/// The curve report: start code ISOIL -999 writes the title and the column heads; otherwise one row
/// with the soil and curve labels, the layer, X, D, GAMAVG (kN/m3) and the points of positive
/// displacement (resistance in MN/m or MN, t-z in MPa). SOILMAT 5 labels DISCSOIL layers " Clay "
/// and " Sand ". A bad soil or load code: its message, IERR decremented.
void Pils20(int ISOIL, int ILOAD, std::string_view LABEL, double D, double GAMAVG, double H, double X,
            double TOP,          // in    layer top, relative to the soil surface
            double BOTTOM,       // in    layer bottom, relative to the soil surface
            int N,               // in    points of the table
            const double* CURVE, // in    the table
            int LPU, int& IERR,  // in listing unit; inout error counter
            int SOILMAT = 4);    // in    material type of the soil: 4 API_SOIL, 5 DISCSOIL
/// Index of the first pile of soil column S whose tip elevation z satisfies z0 + bottom <= z <
/// z0 + top of layer I of SOIL (0 for none). The row width of a column of another format than 1 or 2
/// is the one of the previous call.
int TIPPIL(const std::int32_t* MPILE, // in    pile table, 10 words per pile
           int NPILE,                 // in    piles
           int S,                     // in    soil column
           int I,                     // in    layer
           const double* TIPS,        // in    tip diameter, thickness and elevation per pile
           const double* SOIL);       // in    the soil column

} // namespace zerin
