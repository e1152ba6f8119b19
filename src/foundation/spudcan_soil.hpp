// The force-displacement law of the spudcan footing: the effective radius the soil mobilises, the
// elastic stiffness of a rigid circular footing on an elastic half-space (clay: times embedment
// factors), the yield surfaces in the space of the six footing forces with their flow directions
// and hardening terms, and the elasto-plastic tangent with its plastic-multiplier correction.
//
// Forces F and plastic displacements UP are six local values: two horizontal forces, the vertical
// force, two overturning moments, the torsion. V = -F3 is the vertical load (compression positive),
// H = sqrt(F1^2 + F2^2), Mm = sqrt(F4^2 + F5^2), the plastic rotation sqrt(UP4^2 + UP5^2).
// Matrices are 6 x 6 by columns.
//
// Material record M (1-based words of TMAPA), word 50 the soil-type code:
//   sand (8): 1 vertical capacity VPRE (a flat footing's is computed here), 2 total radius, 3 apex
//     angle in degrees (90 flat), 4/5/6 shear moduli vertical/horizontal/rotational, 7 Poisson's
//     number, 8 friction angle in degrees, 9 cohesion, 10 effective unit weight, 11 flow parameter
//     C8, 12 inner surface parameter C1, 13 plastic rotation parameter C7, 14 surface switch (1 the
//     alternative surface, otherwise the SNAME form);
//   clay (9): 1 VPRE, 2 radius, 3 embedment depth, 4 lateral projected embedded area, 5/6/7 shear
//     moduli vertical/horizontal/rotational, 8 Poisson's number, 9 undrained shear strength, 10
//     adhesion factor, 11 suction flag, 12 backfill flag, 13 C8, 14 C1, 15 C7.
// Result record RELPA of the element (1-based): 4 effective radius, 6 VPRE, 9-14 written by the
// yield functions (radius, embedment term, mobilisations and scaled forces).
//
// Surface parameters C are passed as an array of eight: C(1) .. C(8). Failure flags of the surface
// routines are set to -1; the error words of GETRE, ELSPST, SPUELK and SPPLST are decremented (SPUSEC
// and SPUELK set theirs, as their callers expect a word of their own).
#pragma once

namespace zerin {

/// Effective radius REFF of the footing: sand from the bearing capacity (a flat footing keeps its
/// radius and has its capacity M(1) written back; a cone solves for its penetration), clay its
/// radius; any other soil code leaves REFF unchanged. A friction angle outside (0, 90) degrees or a
/// cone penetration that does not settle in 200 iterations is an error.
void GETRE(double* M,           // inout material record (M(1) rewritten for a flat sand footing)
           double& REFF,        // inout effective radius
           int LPU, int& IERR); // in listing unit; inout error counter

/// Elastic 6 x 6 stiffness K in element axes; stores REFF in RELPA(4) and VPRE in RELPA(6).
/// Fails (RELPA untouched) when the effective radius exceeds the total radius.
void ELSPST(double* M,           // inout material record (GETRE)
            double* RELPA,       // inout the element's result record
            double* K,           // out   6 x 6 elastic stiffness
            int LPU, int& IERR); // in listing unit; inout error counter

/// The stiffness formulas of ELSPST for radius REFF (clay: times the embedment factors).
void SPUELK(const double* M,     // in    material record
            double REFF,         // in    effective radius
            double* K,           // out   6 x 6 elastic stiffness
            int LPU, int& IERR); // in listing unit; out 0, or -1 on bad soil data

/// F := K (A - B) for 6-vectors A, B and a 6 x 6 K (forces from total and plastic displacements).
void SPKDIF(const double* A, const double* B, const double* K, double* F);

/// Yield function GAMMA at forces F and plastic displacements UP; with IGRAD 1 also the flow
/// direction G (6) and the hardening vector H (2). GAMMA 0 when a surface fails.
void SPUSEC(int IGRAD,           // in    1: also the gradient
            const double* F,     // in    6 forces
            const double* M,     // in    material record
            double* RELPA,       // inout the element's result record (words 9-14 written)
            const double* UP,    // in    6 plastic displacements
            double& GAMMA,       // out   yield function value
            double* G,           // out   6 flow direction (IGRAD 1)
            double* H,           // out   2 hardening terms (IGRAD 1)
            int MODE,            // in    passed on, not used
            int LPU, int& IERR); // in listing unit; out 0, or -1 on failure

/// What bounds a plastic footing's forces at its vertical load: the surface it hardens towards (the
/// outer one, as it is once the plastic rotation reaches its reference), which it reaches at its
/// capacity. kBoundAhead: GAMMA is the outer surface's yield value at forces F; kBoundReached: the
/// plastic rotation UP is at its reference already (the footing's surface is the outer one); kNoBound
/// (GAMMA untouched): the alternative sand surface, which does not harden, or a vertical load outside
/// 0 .. VPRE (the yield function names that one).
enum class SpudcanBound { kNoBound, kBoundAhead, kBoundReached };
SpudcanBound spudcan_bounding_value(const double* F,  // in    6 forces
                                    const double* M,  // in    material record
                                    double* RELPA,    // inout the element's result record (words 9-14)
                                    const double* UP, // in    6 plastic displacements
                                    double& GAMMA,    // out   the outer surface's value at F
                                    int LPU);         // in    listing unit

/// The plastic rotation from which the footing's surface is the outer one (its hardening ends there),
/// and the least rotation the surfaces take (0.01 of it); both 0 when its surface does not harden
/// (the alternative sand surface, or a soil code that has no surface).
void spudcan_reference_rotation(const double* M,     // in    material record
                                const double* RELPA, // in    the element's result record (4, 6)
                                double& THR,         // out   reference rotation
                                double& THMIN);      // out   least rotation

/// Value of the SNAME-form surface (sand, and clay above half the preload).
void SP2GAM(const double* F, const double* M, double* RELPA, const double* UP, const double* C, double& GAMMA,
            int LPU, int& IFAIL);
/// Flow direction G and hardening vector H of the SNAME-form surface.
void SP2DGA(const double* F, const double* M, const double* RELPA, const double* UP, const double* C,
            double* G, double* H, int LPU, int& IFAIL);
/// Value of the alternative sand surface.
void SPUGAM(const double* F, const double* M, double* RELPA, const double* UP, const double* C, double& GAMMA,
            int LPU, int& IFAIL);
/// Flow direction of the alternative sand surface (its hardening vector is zero).
void SPUDGA(const double* F, const double* M, const double* RELPA, const double* UP, const double* C,
            double* G, int LPU, int& IFAIL);
/// Value of the clay surface for vertical loads up to half the preload.
void SP3GAM(const double* F, const double* M, double* RELPA, const double* UP, const double* C, double& GAMMA,
            int LPU, int& IFAIL);
/// Flow direction G and hardening vector H of the low-load clay surface.
void SP3DGA(const double* F, const double* M, const double* RELPA, const double* UP, const double* C,
            double* G, double* H, int LPU, int& IFAIL);

/// Turns the elastic K into the elasto-plastic tangent at F, UP; writes TRLA(1-6) = G and TRLA(7-12)
/// = G'K/D; for ITER > 0 the multiplier correction GAMMA/D into LAMBDA(1) and DQ := that times K G.
/// A plastic denominator D that is not positive is an error (K unchanged).
void SPPLST(const double* F,     // in    6 forces
            const double* M,     // in    material record
            double* RELPA,       // inout the element's result record
            const double* UP,    // in    6 plastic displacements
            double* DQ,          // inout 6 correction forces (the element's DQL entries)
            double* TRLA,        // inout the element's 54-word flow record (1-12 written)
            double* LAMBDA,      // inout the element's 3-word multiplier record (1 written)
            int ITER,            // in    iteration of the step (0 predictor)
            double* K,           // inout 6 x 6: elastic in, elasto-plastic out
            int LPU, int& IERR); // in listing unit; inout error counter

/// Multiplies the diagonal of K by the clay embedment factors at D/R (horizontal, vertical,
/// rotational) of the backfill curves (IBACK 1) or the curves without backfill; IERR := 0.
void SPUEMB(double* K, double D, double R, int IBACK, int LPU, int& IERR);

/// Embedment factors (horizontal, vertical, rotational) at D/R; IBACK 1 with backfill.
void spudcan_embedment(double D, double R, int IBACK, double& FH, double& FV, double& FR);

} // namespace zerin
