// Plastic-hinge tangent of the classic beam element (or of one half of a split member): the local
// stiffness is reduced by the normality rule at every end whose forces lie on the yield surface, the
// element load vector is corrected at the predictor so that the hinge forces stay on the surface, and
// the gradients and weighted stiffness rows of the hinges are kept for the increment computation.
// Hardening follows the two-surface rule (the hinge stiffness grows with the distance left to the
// bounding surface); box sections may add a local-buckling term.
//
// Matrices are 12 x 12 by columns in element axes; end vectors hold N, Qy, Qz, Mx, My, Mz of end 1
// (words 1-6) and end 2 (words 7-12).
#pragma once

#include "elements/section/yield_surface.hpp"

namespace zerin {

/// Surface and hardening data of one hinge position.
struct HingeEnd {
    const double* H = nullptr;   // 12 hardening words (the THAPA words the MCYCL pair selects)
    double ZYB = 0.0;            // size of the yield surface (the TZYB word the MCYCL pair selects)
    const double* BSO = nullptr; // 6 words, centre of the bounding surface
    const double* YSO = nullptr; // 6 words, centre of the yield surface
    double DINIT = 0.0;          // largest recorded distance between the surfaces
    double DCUR = 0.0;           // current distance between the surfaces
    double* TRLA = nullptr;      // 18 words out: gradient a (1-6), weighted stiffness row (7-18)
    double* LAMBDA = nullptr;    // 1 word out: plastic multiplier
    const double* UPL = nullptr; // 6 plastic displacements of the position
};

/// The element whose hinges EL01S2 forms: its parameters, section, dent words and dented-box data.
struct HingeElement {
    double* ELP;          // element parameters (1 L, 4 E, 6 fy, 7 its change, 17 block)
    const double* SEC;    // section properties (1 A, 2 It, 3 Iy, 4 Iz, 5/6 Zy/Zz)
    const double* PROPS;  // element parameter row holding the property blocks
    int MXGEPR;           // words of a section property block
    int ITYPE;            // section type: 1 tube, 2 I, 3 box, 4 joint, 5 L
    double* TDENT;        // dent words of the element (updated)
    const double* RSCPAR; // dented-box data of the element
};

/// Elasto-plastic tangent of a beam with hinge code K (1 end 1, 2 end 2, 3 both) on K and DQL;
/// IERR negative after a failure of a called routine (with the "EL01S2 : ERROR RETURN" line).
void EL01S2(const double* F,          // in    12 end forces
            const HingeElement& B,    // inout the element (ELP and TDENT written)
            const HingeEnd& E1,       // in    hinge data of end 1 (TRLA, LAMBDA written)
            const HingeEnd& E2,       // in    hinge data of end 2 (TRLA, LAMBDA written)
            const double* TEMPI,      // in    3 temperature increments of the step
            int DENTSW,               // in    dent and local-buckling switch
            const SurfaceImpact& IMP, // in    impact values of the step
            int ITER,                 // in    iteration, 0 at the predictor
            int LPU,                  // in    listing unit
            int D,                    // in    TDENT column of the end-2 hinge: 2, or 3 for a left half
            int K,                    // in    hinge code 1, 2 or 3
            double* EK,               // inout 12 x 12 local matrix
            double* DQL,              // inout 12 element loads
            double* EKH,              // out   12 hinge stiffness terms (6 per end)
            int& IERR);               // out   0, or negative after a failure

/// Temperature correction C(12) of the hinge forces of hinge code K (zero without a temperature step).
void HINGTC(int K,               // in   hinge code 1, 2 or 3
            int ITYPE,           // in   section type
            const double* TEMPI, // in   3 temperature increments of the step
            const double* ELP,   // in   element parameters (6 fy, 7 its change, 17 block position)
            const double* PROPS, // in   element parameter row holding the property blocks
            int MXGEPR,          // in   words of a section property block
            const double* BSO1,  // in   6 words, bounding centre of end 1
            const double* BSO2,  // in   6 words, bounding centre of end 2
            const double* F,     // in   12 end forces
            double* C);          // out  12 corrections

/// Hinge stiffness terms EKH(6 (IEND-1) + 1..6) of end IEND; IERR -1 (ZERERR -101/-102) on a zero
/// length or zero moment capacity.
void EL01SH(const double* F,   // in   12 end forces
            const double* ELP, // in   element parameters (1 L, 4 E, 6 fy)
            const double* SEC, // in   section properties
            const double* H,   // in   12 hardening words of the end
            double DCUR,       // in   current distance between the surfaces
            double DINIT,      // in   largest recorded distance
            int IEND,          // in   1 or 2
            double* EKH,       // inout 12 hinge stiffness terms, 6 of this end written
            int LPU,           // in   listing unit
            int& IERR);        // out  0, or -1

/// Local-buckling term of a box-section hinge added to the denominator DEN; IERR -1 on an illegal
/// local-buckling identifier.
void EL01RS(int LPU,           // in    listing unit
            int ITYPE,         // in    section type (only 3 acts)
            int IEND,          // in    1 or 2 (sign of the axial force)
            const double* REC, // in    local-buckling record (1 identifier, 5-8 the buckling data)
            const double* FE,  // in    6 forces of the end
            const double* A,   // in    6 words, surface gradient of the end
            double& DEN,       // inout denominator of the hinge
            int& IERR);        // out   0, or -1

} // namespace zerin
