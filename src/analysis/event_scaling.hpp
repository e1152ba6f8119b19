// Scaling of the first increment of a step to the next event: every element is asked for the share
// of the predictor's increment that brings it to its next change of state (a beam position to its
// yield or bounding surface, a nonlinear spring to its next curve point, a member to fracture), the
// smallest share wins, and the global limits of the load history (post-collapse load increment,
// displacement increment, maximum control displacement, maximum load level, ship impact) apply.
// The step factor DRMIN (RUNSTA.RDITOT) keeps its sign, the loading direction.
#pragma once

#include <cstdint>

namespace zerin {

/// The stiffness parameter at or below which a step's load increment is held to the post-collapse
/// increment (STPMAX, the head's level-increment limit).
inline constexpr double kPostCollapseStiffness = 0.1;

/// Below this stiffness parameter a static step has lost all but a hundredth of the stiffness of the
/// combination's first step: the structure carries no more load, it is a mechanism (or, on a falling
/// branch, its tangent is next to a low point).
inline constexpr double kMechanismStiffness = 0.01;

/// The share of its increment within which a load-history entry's end level counts as reached: twice
/// the hair (1e-5 of a step) by which an entry passes its end, which the next entry starts short by.
inline constexpr double kEndLevelTolerance = 2e-5;

/// Governing codes of the scaling (the step print turns them into text).
enum ScaleCode : int {
    kScaleEnd1 = 1,
    kScaleEnd2 = 2,
    kScaleMid = 3,
    kScaleMinStep = 4,
    kScaleDisplIncr = 5,
    kScaleLoadLevel = 7,
    kScaleForceIncr = 8,
    kScaleExceedance = 9,
    kScaleImpactEnergy = 11,
    kScaleShipForce = 12,
    kScaleFracture = 13,
    kScaleTotalDispl = 14,
    kScaleSpring = 15,
    kScaleSpudcan = 16,
};

/// Reduces the step factor RUNSTA.RDITOT to the share of the predictor that reaches the first event;
/// IGOVCD, IGOVEL (internal element) written only when an event or limit governs; IERRPH non-zero
/// after a failure (the step factor then unchanged).
void FMINI(std::int32_t* IW, // in    work space, integer view
           double* RW,       // inout work space, real view
           double CSP,       // in    current stiffness parameter
           int& IGOVCD,      // inout governing code
           int& IGOVEL,      // inout governing element
           int& IERRPH);     // out   0, or non-zero after a failure

/// One beam position: reduces FACTOR in place to the share of the increment at which the position
/// reaches its surface; FLAG 0 surface reached, 1 factor set to the minimum step factor (overshoot
/// within the tolerance), 2 search refined below it. IERR non-zero after a failure.
void DER(std::int32_t* IW, // in    work space, integer view
         double* RW,       // inout work space, real view
         int IEL,          // in    beam element
         int K,            // in    position: 1 end 1, 2 end 2, 3 midspan
         double SMIN,      // in    minimum step factor
         double& FACTOR,   // inout share, signed
         int& FLAG,        // out   result flag
         int& IERR);       // out   0, or non-zero

/// Nonlinear spring IEL (types 48, 49, 491): reduces FACTOR to the share at which a degree of freedom
/// reaches its next curve point; IERR -1 after a curve failure.
void SPRCH1(std::int32_t* IW, double* RW, int IEL, double& FACTOR, int LPU, int& IERR);

/// Smallest share to a tube fracture (1000 when none) and its element; IERR non-zero on failure.
void FRACH1(std::int32_t* IW, double* RW, double& SHARE, int& IEL, int& IERR);
/// Smallest share to a temperature fracture (1000 when none) and its element.
void TFRAC1(std::int32_t* IW, double* RW, double& SHARE, int& IEL, int& IERR);

/// Global limits of the step on the running share S: post-collapse load increment (8), displacement
/// increment (5), maximum total control displacement (14), maximum load level (7), ship impact
/// (11, 12); IGOVCD set when a limit governs; IERR non-zero on an illegal impact position.
void SCSTEP(std::int32_t* IW, double* RW, double CSP, double& S, int& IGOVCD, int& IERR);

} // namespace zerin
