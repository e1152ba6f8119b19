// The spring materials of the soil springs: each spring's provisional material (its layer number)
// becomes a spring material of its own (type 3) whose curves are copies of the soil's curve
// materials scaled to the pile by diameter, length of pile in the layer and the soil's factors.
//
// Spring material words: 1 the t-z curve (layer spring) or the Q-z curve (tip spring); 2 and 3 the
// p-y curve (layer spring); 4 the tip t-z curve (tip spring); 7, 8, 9 diameter, soil thickness and 4
// (all 0 for a tip spring with a Q-z curve). Curve words: 1 the curve kind, 8 the point count n,
// from 9 the n pairs (resistance, displacement).
#pragma once

namespace zerin {

struct PileModel;
struct SoilStations;

/// Spring materials of the soil springs among the elements FIRST..LAST of one pipe; MEL2PI of each
/// spring and of the beam before it := (pile ID, layer), the layer negated for the tip spring.
void PILS03(int FIRST,              // in    first element of the pipe
            int LAST,               // in    last element of the pipe
            int BASE,               // in    material ID base of the pile
            const SoilStations& ST, // in    layer thicknesses
            int SOIL,               // in    soil column
            double LAMBDA,          // in    length factor of the pile
            int SDCOL,              // in    SOILDIAM table of the pile (0: none)
            int PILE_ID,            // in    pile ID
            PileModel& P,           // inout model
            int LPU, int& IERR);    // in listing unit; inout error counter (-1 on a fault)
/// Appends spring material K (external number NUMBER) and its scaled curve copies from the source
/// curves IPY, ITZ, IQZ (0: none; ITZ negated for a tip spring).
void PILS04(PileModel& P,       // inout materials
            int& K,             // out   the spring material
            int NUMBER,         // in    its external number
            double LAMBDA,      // in    length factor
            double H,           // in    soil thickness of the layer
            const double* F456, // in    the soil's reference diameter, resistance and displacement factors
            double D,           // in    pile diameter
            double T,           // in    wall thickness
            int IPY, int ITZ, int IQZ, // in source curve materials
            int LPU, int& IERR);
/// Soil diameter at elevation Z from a SOILDIAM table (MXPLDT words): the points (z0 + a - 0.001, Ds)
/// and (z0 + b + 0.001, Ds) of its groups interpolated linearly, extended beyond both ends. IFLAG
/// := -1 (DS untouched) when the table has fewer than two points, else 0.
void SOILDM(double Z, const double* TABLE, int MXPLDT, double& DS, int& IFLAG);

} // namespace zerin
