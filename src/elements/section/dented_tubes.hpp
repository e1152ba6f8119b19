// Dented and impacted tube sections: a tube whose wall is flattened over a sector. The flattened
// sector grows with the local deformation (the dent depth of the sector), which each model derives
// in its own way: from the dent depth grown with the axial-force history (YLDDT2/DENTUB), from the
// plastic rotation about the dent axis (YLDDT1/DENTU1), or from the ship-impact load (YLDIMP/
// IMPTUB). The yield function compares the bending moment with the plastic moment of the dented
// section in the direction of the moment, for the given axial force, torsion and dent orientation.
//
// The wrappers take the normalised forces FN(6) of a beam position (sign convention of the end
// applied), the section record SEC (1 A, 5 Zp, 9 Zt, 10 Dm, 11 t, 12/13 dent parameter H at an end /
// midspan, 14/15 dent coefficient J at an end / midspan) and the element record RELPA (4 E, 6 fy,
// 17 position k of the section-option block). IB = 1 at an element end, 0 at midspan. The dent
// depth D, the dent value LAMBDA, the axial-force history H and the dent history word live in the
// caller's dent words and are updated in place. IC := 1 when the axial force exceeds the capacity
// of the dented section. None of these routines sets an error flag.
#pragma once

namespace zerin {

/// Dented tube, force-history model: local deformation, function value and (MODE 1) gradient.
void YLDDT2(int LPU,             // in  print unit (warnings)
            int IEND,            // in  1 end 1, 2 end 2 or midspan: sign of the dent-axis moments
            int IB,              // in  1 element end, 0 midspan
            int MODE,            // in  -1 dent state only, 0 value, 1 value and gradient
            const double* FN,    // in  normalised forces (6)
            const double* SEC,   // in  section record, reduced for external pressure (20)
            const double* RELPA, // in  element parameter record
            double& D,           // inout dent depth
            double& H,           // inout axial-force history value (caller's sign)
            double& LAMBDA,      // inout dent value (80 once reached)
            double ALPHA,        // in  dent orientation angle, radians
            double& DELTA,       // out local deformation
            double& F,           // out function value (0 for MODE -1)
            double* G,           // out gradient (6; zero unless MODE 1)
            int& IC);            // out 1 overloaded, else 0
/// Dented tube, rotation model: the dent grows with the plastic rotation about the dent axis.
void YLDDT1(int LPU, int IEND, int IB, int MODE, const double* FN, const double* SEC, const double* RELPA,
            double& D,         // inout dent depth
            double& H,         // out axial-force history value (-N')
            double& LAMBDA,    // inout dent value
            double ALPHA,      // in  dent orientation angle
            const double* UPL, // in  plastic displacements of the position (6); 5, 6 rotations
            double& HIST,      // inout dent history word (dent depth per unit mechanism length)
            double& DELTA,     // out local deformation
            double& F,         // out function value (untouched for MODE -1)
            double* G,         // out gradient (6), MODE 1
            int& IC);          // out 1 overloaded, else 0
/// Impacted tube: the dent follows the lateral indentation law of the impact load.
void YLDIMP(int LPU, int IEND,
            int IENDF, // in  end flag (passed through)
            int MODE, const double* FN, const double* SEC, const double* RELPA,
            double P,       // in  impact load
            double DP,      // in  its increment
            double W,       // in  impact parameter of the indentation law
            double& D,      // inout dent depth
            double& H,      // inout axial-force history value
            double& LAMBDA, // inout dent value
            double ALPHA,   // in  dent orientation angle
            double& DELTA,  // out local deformation
            double& F,      // out function value (untouched for MODE -1)
            double* G,      // out gradient (6), MODE 1
            double& RESP,   // out F(load + DP, perturbed axial force) - F, MODE 1
            int& IC);       // out 1 overloaded, else 0
/// Switches on or off what the dented-tube evaluations reuse from one call to the next (the dent
/// geometry of a depth, a repeated evaluation given whole) and forgets what was kept; on at the start
/// of a run. The results are the same bit for bit either way: off computes every evaluation afresh.
void dent_reuse(bool ON); // in  true: reuse
/// Names the position whose dented-tube evaluations follow (a beam element's end or midspan), so that
/// each position keeps its own last evaluation: a position asked again what it was asked last (the
/// bounding surface after the yield surface, a step's update after its event search) is given it
/// again whole. Any slot gives the same results bit for bit; only what is found again differs.
void dent_position(int SLOT,          // in  slot of the position (3 (element - 1) + position), 0: none
                   bool KEEP = true); // in  false: the position's evaluations are given again when
                                      //     they repeat its kept one, but not kept themselves
/// Count of the search warnings the dented-tube evaluations have written (those given again with a
/// kept evaluation included): a caller that finds it unchanged over a call knows the call wrote none.
long dent_warnings();
/// The dented wall a section evaluation reads.
struct DentedWall {
    double DM;  // mean diameter
    double T;   // wall thickness
    double FY;  // yield stress
    double FYD; // reduced yield stress of the dented wall
};
/// The force ratios of the section.
struct DentRatios {
    double RN;  // axial ratio n (compression positive)
    double RNH; // history ratio nh
    double RMX; // torsion ratio
    double RMD; // moment ratio about the dent axis
    double RMP; // moment ratio about the perpendicular axis
};
/// What a section evaluation gives (MODE -1: DELTA only).
struct DentOutcome {
    double& DELTA; // local deformation
    double& F;     // function value
    double& S;     // capacity term
    int& IC;       // 1 overloaded
    double* P4 = nullptr; // (when given) centre of the surface along the dent-axis moment ratio
};
/// Dented section, force-history local deformation (single-precision constants).
void DENTUB(int LPU, int MODE,
            const DentedWall& TUBE,  // in  the wall
            double UC,               // in  growth coefficient u
            double HC,               // in  dent parameter H
            double& D,               // inout dent depth (kept within its bounds when it does not grow)
            double& LAMBDA,          // inout dent value
            const DentRatios& R,     // in  force ratios
            const DentOutcome& OUT); // out local deformation, function value, capacity term, overload
/// Dented section, rotation local deformation (double-precision constants).
void DENTU1(int LPU, int MODE, const DentedWall& TUBE,
            double D, // in  dent depth (the deformation before the first plastic rotation)
            double& LAMBDA, const DentRatios& R,
            double KAPPA, // in  plastic rotation about the dent axis
            double& HIST, // inout dent history word (set at the first plastic rotation)
            const DentOutcome& OUT);
/// Impacted section: local deformation from the normalised impact load Q (capped at 0.75 DM).
void IMPTUB(int LPU, int MODE, const DentedWall& TUBE,
            double Q, // in  impact load over its reference load
            double W, // in  impact parameter
            const DentRatios& R,
            double& D, // inout dent depth (kept within its bounds)
            double& LAMBDA,
            double V,    // in  backing thickness term of the indentation law
            double EXPO, // in  exponent of (V/T)
            const DentOutcome& OUT);

} // namespace zerin
