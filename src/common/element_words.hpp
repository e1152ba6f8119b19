// Named words of the element parameter row (RELPA, MXELRE reals per element) of a beam, as 0-based
// offsets for a row handed in from its first word (ELP[beam_word::kYield] is word 6, the yield stress).
#pragma once

namespace zerin::beam_word {

enum : int {
    kLength = 0,          // 1 length (of each half for a split member)
    kEulerY = 1,          // 2 Euler load for bending in the x-z plane (inertia Iy)
    kEulerZ = 2,          // 3 Euler load for bending in the x-y plane (inertia Iz)
    kYoung = 3,           // 4 Young's modulus in use
    kYoungChange = 4,     // 5 its change asked by the current temperature
    kYield = 5,           // 6 yield stress in use
    kYieldChange = 6,     // 7 its change
    kYieldEnd1 = 7,       // 8 yield-function value of end 1 at the start of the step
    kYieldEnd2 = 8,       // 9 ... of end 2
    kYieldMid = 9,        // 10 ... of midspan
    kBoundEnd1 = 10,      // 11 bounding-surface value of end 1
    kBoundEnd2 = 11,      // 12 ... of end 2
    kBoundMid = 12,       // 13 ... of midspan
    kBucklingLength = 13, // 14 buckling length
    kPressureEnd1 = 14,   // 15 external-pressure ratio of end 1
    kPressureEnd2 = 15,   // 16 ... of end 2
    kOptionBlock = 16,    // 17 position of the element's section-option block (1-based word)
    kReleaseEnd1 = 17,    // 18 end-release code of end 1
    kReleaseEnd2 = 18,    // 19 ... of end 2
};

} // namespace zerin::beam_word

// Named words of the material columns (TMAPA, MXMAPR reals per material) of the nonlinear springs
// with curves (types 48, 49 and 491), as 0-based offsets into a column handed in from its first word.
// A spring reference material (kind 3) names a curve material per degree of freedom; a curve
// material (kind 2) holds the points of one force-deformation curve.
namespace zerin::spring_word {

/// Word k (k = 1..6) of a reference material: the curve material of degree of freedom k (0: none).
constexpr int curve_of(int K) {
    return K - 1;
}
/// Word 10 + k: the peak force of that curve (the reference of the spring's force ratio).
constexpr int peak_of(int K) {
    return 10 + K - 1;
}
/// Word 20 + k: the initial stiffness of that curve.
constexpr int initial_stiffness_of(int K) {
    return 20 + K - 1;
}
/// A pile's soil spring: words 7 to 9 its diameter, the soil thickness it stands for and the value 4
/// (copied into the element's parameter row).
enum : int {
    kPileDiameter = 6,
    kPileThickness = 7,
    kPileMarker = 8,
};

} // namespace zerin::spring_word

namespace zerin::curve_word {

enum : int {
    kKind = 0,         // 1 curve kind (4 elasto-plastic, 0 or 2 hyperelastic)
    kFactorSwitch = 1, // 2 the forces are scaled by word 3 when this is above 0.1
    kFactor = 2,       // 3 that factor
    kBehind = 6,       // 7 first word behind the points (1-based): the soil check's hardening record
    kPointCount = 7,   // 8 number n of points
    kPoints = 8,       // 9 from here the n pairs (force, deformation)
    kJointStart = 23,  // 24 a joint curve's deformation where the capacity ratio starts (10 points)
    kJointEnd = 25,    // 26 ... and where it reaches 1
};
/// The force of point I (1-based) ...
constexpr int force_of(int I) {
    return kPoints + 2 * (I - 1);
}
/// ... and its deformation.
constexpr int deformation_of(int I) {
    return kPoints + 2 * (I - 1) + 1;
}

} // namespace zerin::curve_word

// Named words of the hardening record the soil-curve check writes behind a curve's points (from the
// word that word 7 of the curve material gives), as 0-based offsets from the record's first word.
namespace zerin::hardening_word {

enum : int {
    kStiffness = 0,  // 1 elastic stiffness Ke
    kPointCount = 1, // 2 number M of pairs
    kPairs = 2,      // 3 from here the M pairs (plastic deformation, force)
};
/// The force of pair I (1-based).
constexpr int force_of(int I) {
    return kPairs + 2 * (I - 1) + 1;
}

} // namespace zerin::hardening_word

// Named words of a joint spring's branch record (one side of a joint curve, forces over its first
// force), which a joint curve material keeps behind its points (from the word that word 7 gives), as
// 0-based offsets from the record's first word.
namespace zerin::joint_branch_word {

enum : int {
    kStiffness = 0,  // 1 initial stiffness
    kFirstForce = 1, // 2 the first force f1
    kRowCount = 2,   // 3 number of rows
    kRows = 3,       // 4 from here the rows (deformation, force / f1)
};
/// The deformation of row R (1-based) ...
constexpr int deformation_of(int R) {
    return kRows + 2 * (R - 1);
}
/// ... and its force over the first force.
constexpr int ratio_of(int R) {
    return kRows + 2 * (R - 1) + 1;
}

} // namespace zerin::joint_branch_word

// Named words of a friction spring's (formulation 4) material column, as 0-based offsets.
namespace zerin::friction_word {

enum : int {
    kType = 0,         // 1 spring type (1 positive, 2 negative deformation of its force component, 3 both)
    kFriction = 1,     // 2 friction coefficient mu
    kStiffness = 2,    // 3 stiffness k (normal spring and stick)
    kFrictionCode = 3, // 4 friction component code
    kForceCode = 4,    // 5 force component code
};

} // namespace zerin::friction_word

// Named words of a friction spring's (formulation 4) history block (60 words), as 0-based offsets.
// Words 2 to 7 give where its blocks start (1-based words); the parameters follow the word that word
// 2 gives, and the friction state block holds five words, then the five of the converged state.
namespace zerin::friction_history_word {

enum : int {
    kLength = 0,          // 1 the block's length
    kParameters = 1,      // 2 the word before the parameters
    kForces = 2,          // 3 start of block A: the current forces (6 words)
    kConvergedForces = 3, // 4 start of block B: the converged forces
    kDeformations = 4,    // 5 start of block C: the current deformation
    kConvergedDeform = 5, // 6 start of block D: the converged deformation
    kState = 6,           // 7 start of the friction state
    kOne = 11,            // 12 the value 1
};
/// The parameters, from the word after the one word 2 gives.
enum Parameter : int {
    kType = 0,          // spring type (as friction_word::kType)
    kFrictionCount = 1, // number n of friction components
    kFrictionComp = 2,  // the n friction components (2 words)
    kForceCount = 4,    // number m of force components
    kForceComp = 5,     // the m force components (2 words)
    kMu = 7,            // friction coefficient
    kStiffness = 8,     // stiffness k
};
/// The friction state block.
enum State : int {
    kYieldValue = 2, // 3 the yield value of the last return (-1 without a friction limit)
    kSlip = 3,       // 4 0 stick, 1 slip
};
inline constexpr int kStateWords = 5;

} // namespace zerin::friction_history_word

// Named words of a formulation-1 spring's history block, as 0-based offsets: a head, one block per
// component group (words 1 and 2 give where the blocks start and their length), then the forces.
namespace zerin::spring1_history_word {

enum : int {
    kGroupStart = 0, // 1 the first word (1-based) of group 1's block
    kGroupWords = 1, // 2 the words of a group's block
    kYielded = 2,    // 3 1 once a group has yielded (its first yielding is an event)
    kForces = 15,    // 16 to 21 the six spring forces
};
/// The values words 1 and 2 are laid out with.
inline constexpr int kFirstGroupStart = 6, kGroupBlockWords = 5;
/// A group's block, from its first word.
enum Group : int {
    kMultiplier = 0, // 1 the accumulated plastic multiplier (the force level the hardening has reached)
    kYieldValue = 2, // 3 the yield value of the last update
    kPlastic = 3,    // 4 1 when the last update was plastic
};

} // namespace zerin::spring1_history_word

// Named words of a line spring's (formulation 3) material column and cross-section column, as 0-based
// offsets. The element keeps words 2 to 11 of each in its history.
namespace zerin::line_spring_word {

/// The material column.
enum Material : int {
    kYoung = 1,      // 2 Young's modulus E
    kPoisson = 2,    // 3 Poisson's ratio
    kFlowStress = 3, // 4 flow stress
    kHardening = 4,  // 5 hardening exponent
    kTieScale = 5,   // 6 the ties' stiffness over the joint stiffness's first and last diagonal terms
};
/// The cross-section column.
enum Section : int {
    kThickness = 1,  // 2 thickness T
    kDepth1 = 2,     // 3 crack depth a1 at the first end
    kDepth2 = 3,     // 4 crack depth a2 at the second end
    kAxisMarker = 4, // 5 -99: the element's axes from its own nodes
};
/// Words kept in the history from word 2 on: ten of the material column, nine of the section's.
inline constexpr int kKeptMaterialWords = 10;
inline constexpr int kKeptSectionWords = 9;

} // namespace zerin::line_spring_word

// Named words of a line spring's (formulation 3) history block (154 words) and of its state blocks,
// as 0-based offsets from each block's first word.
namespace zerin::line_spring_history_word {

enum : int {
    kSign = 0,        // 1 -154 after "**Initiate**", +154 once the first stiffness call built the axes
    kBlockStarts = 1, // 2 to 8 the starts (1-based words) of the blocks a to g
    kScale1 = 14,     // 15 the scale value s1 (the ties' stiffness)
    kScale2 = 15,     // 16 the scale value s2
};
/// A state block (f the current, g the converged one; 50 words): per Gauss point i = 0, 1 the word
/// of each pair, the joint deformations by the caller, and the joint stiffness.
enum State : int {
    kKappa = 0,        // +0, +1 the plastic work measure kappa of each point
    kDeformations = 2, // +2 to +5 the joint deformations w1, t1, w2, t2
    kPointForces = 6,  // +6 to +9 the forces (N, M) of each point
    kTStress = 10,     // +10, +12 the T-stress of each point ...
    kIntensity = 11,   // +11, +13 ... and its stress intensity factor K_I
    kJ = 14,           // +14, +15 the J-integral of each point
    kOpening = 16,     // +16, +17 the crack-tip opening delta of each point
    kStiffness = 18,   // +18 to +33 the 4 x 4 joint stiffness
};
inline constexpr int kStateWords = 50;

} // namespace zerin::line_spring_history_word

// Named words of a tubular joint's records, as 0-based offsets from each record's first word: the
// connection record (MJCD, integers), the head of the joint property record (TJPD, reals), one brace
// record behind the head and the joint words J(1) .. J(17) behind the brace records.
namespace zerin::joint_record_word {

/// The connection record of a brace.
enum Connection : int {
    kJoint = 0,        // 1 joint number
    kNode = 1,         // 2 chord node
    kSpring = 2,       // 3 joint spring element
    kBrace = 3,        // 4 brace index within the joint
    kCode = 4,         // 5 capacity code (-1 API, -4 MSL, -6 NORSOK)
    kUserMaterial = 5, // 6 a user-spring brace's own spring material (the curves of its joint spring)
};
/// The head of the property record.
enum Head : int {
    kKind = 0,       // 1 joint kind
    kBraceCount = 1, // 2 braces nb
    kBraceWords = 2, // 3 words m per brace record
    kBraces = 3,     // 4 from here the nb brace elements, then the nb brace records
};
/// First word of brace record I (1-based) of a joint of NB braces and M words per brace record ...
constexpr long brace_record(int NB, int M, int I) {
    return kBraces + NB + static_cast<long>(M) * (I - 1);
}
/// ... and of the joint words behind the brace records.
constexpr long joint_words(int NB, int M) {
    return kBraces + static_cast<long>(NB) * (M + 1);
}
/// A brace record.
enum Brace : int {
    kDiameter = 0,    // 1 brace diameter d
    kThickness = 1,   // 2 wall thickness t
    kAngle = 2,       // 3 angle to the chord (radians)
    kPosition = 3,    // 4 to 6 position in the joint's triad
    kForce = 6,       // 7 axial force P (tension positive)
    kYield = 7,       // 8 yield stress
    kYoung = 8,       // 9 Young's modulus
    kBraceWord10 = 9, // 10 cleared at the start
    kGap = 18,        // 19 user gap (above -1000: a given gap)
};
/// The joint words J(n), J(1) first.
enum Joint : int {
    kChordD = 0,        // J(1) chord diameter D
    kChordT = 1,        // J(2) chord wall T
    kChordYield = 2,    // J(3) chord yield stress fy
    kN1 = 3,            // J(4) chord axial force at the first chord element
    kMy1 = 4,           // J(5) ... its moments
    kMz1 = 5,           // J(6)
    kSquashLoad = 6,    // J(7) chord squash load
    kPlasticMoment = 7, // J(8) chord plastic moment
    kChord1 = 8,        // J(9) first chord element
    kUnitFactor = 9,    // J(10) the model's stress unit in N/mm2
    kChord2 = 10,       // J(11) second chord element
    kCombination = 11,  // J(12) combination option
    kLevel = 12,        // J(13) capacity level selector
    kDivisor = 13,      // J(14) chord-load divisor
    kN2 = 14,           // J(15) chord axial force at the second chord element
    kMy2 = 15,          // J(16) ... its moments
    kMz2 = 16,          // J(17)
};

} // namespace zerin::joint_record_word

// Named words of a joint's user rows (USJOIN: ten rows of ten words per joint, one row per brace), as
// 0-based offsets from a row's first word. The row of a user-defined joint holds the joint's five
// interaction exponents and the brace's capacities; the row of a user-spring joint its spring model word
// and the brace's spring material.
namespace zerin::joint_user_word {

inline constexpr int kRowWords = 10;
enum : int {
    kBrace = 0, // 1 brace element (internal number)
    // a user-defined joint
    kExponents = 1,          // 2 to 6 the five interaction exponents
    kAxialCapacity = 6,      // 7 axial capacity
    kSectionWord9 = 7,       // 8 the value of word 9 of the joint element's section
    kInPlaneCapacity = 8,    // 9 in-plane bending capacity
    kOutOfPlaneCapacity = 9, // 10 out-of-plane bending capacity
    // a user-spring joint
    kModel = 1,    // 2 the spring model word (3)
    kMaterial = 2, // 3 the brace's spring material
};

} // namespace zerin::joint_user_word

// Named words of the element parameter row (RELPA) of a nonlinear spring with curves and of a pile's
// soil spring, as 0-based offsets for a row handed in from its first word.
namespace zerin::spring_result_word {

enum : int {
    kPileDiameter = 1,  // 2 a pile spring's diameter (0 for a tip spring with a Q-z curve)
    kPileThickness = 2, // 3 the soil thickness the spring stands for
    kPileMarker = 3,    // 4 the value 4
    // a formulation-1 spring's first group: its signed force ratio (yield value + 1) and its yield
    // value, written before the ratios of the degrees of freedom (which take the same words)
    kGroup1Ratio = 7,       // 8
    kGroup1YieldValue = 10, // 11
};
/// Word 7 + k (k = 1..6): force of degree of freedom k over the peak of its curve.
constexpr int ratio_of(int K) {
    return 7 + K - 1;
}
/// Word 4 + d (d = 1..3): a pile spring's capacity of the curve of degree of freedom d.
constexpr int pile_capacity_of(int D) {
    return 4 + D - 1;
}

} // namespace zerin::spring_result_word

// Named words of a spudcan footing's material column (TMAPA, MXMAPR reals per material), as 0-based
// offsets for a column handed in from its first word. Word 50 gives the soil (8 sand, 9 clay), which
// gives the meaning of words 3 onward.
namespace zerin::spudcan_word {

enum : int {
    kPreload = 0,   // 1 vertical capacity VPRE (a flat sand footing's is computed and written back)
    kRadius = 1,    // 2 total radius
    kSoilCode = 49, // 50 soil code
};
/// The soil codes of word 50.
inline constexpr int kSandSoil = 8;
inline constexpr int kClaySoil = 9;

namespace sand {
enum : int {
    kApexAngle = 2,       // 3 apex angle in degrees (90 flat)
    kShearVertical = 3,   // 4 shear modulus for vertical motion
    kShearHorizontal = 4, // 5 ... horizontal
    kShearRotational = 5, // 6 ... rotational
    kPoisson = 6,         // 7 Poisson's number
    kFrictionAngle = 7,   // 8 friction angle in degrees
    kCohesion = 8,        // 9 cohesion
    kUnitWeight = 9,      // 10 effective unit weight
    kFlowC8 = 10,         // 11 flow parameter C8
    kInnerC1 = 11,        // 12 inner surface parameter C1
    kRotationC7 = 12,     // 13 plastic rotation parameter C7
    kSurfaceSwitch = 13,  // 14 1: the alternative surface, otherwise the standard form
};
} // namespace sand

namespace clay {
enum : int {
    kEmbedment = 2,       // 3 embedment depth
    kLateralArea = 3,     // 4 lateral projected embedded area
    kShearVertical = 4,   // 5 shear modulus for vertical motion
    kShearHorizontal = 5, // 6 ... horizontal
    kShearRotational = 6, // 7 ... rotational
    kPoisson = 7,         // 8 Poisson's number
    kShearStrength = 8,   // 9 undrained shear strength
    kAdhesion = 9,        // 10 adhesion factor
    kSuction = 10,        // 11 suction flag
    kBackfill = 11,       // 12 backfill flag
    kFlowC8 = 12,         // 13 flow parameter C8
    kInnerC1 = 13,        // 14 inner surface parameter C1
    kRotationC7 = 14,     // 15 plastic rotation parameter C7
};
} // namespace clay

} // namespace zerin::spudcan_word

// Named words of a spudcan's element parameter row (RELPA), as 0-based offsets.
namespace zerin::spudcan_result_word {

enum : int {
    kEffectiveRadius = 3,   // 4 effective radius the soil mobilises
    kPreload = 5,           // 6 VPRE
    kYieldValue = 7,        // 8 yield-function value at the end of the last step
    kRadius = 8,            // 9 radius the yield functions used
    kEmbedmentTerm = 9,     // 10 clay: half the lateral area over the radius (sand: 0)
    kMobilisation = 10,     // 11 mobilisation of the capacity
    kMobilisationRest = 11, // 12 one minus it
    kScaledHorizontal = 12, // 13 horizontal force over its capacity, times the mobilisation
    kScaledMoment = 13,     // 14 overturning moment over its capacity, times the mobilisation
    kCarried = 14,          // 15 from here six forces the return carries into the next step
    kPathIncrement = 24,    // 25 from here six forces the last step asked along its path (no iterations)
    kSpudcanWords = 30,     // the words a spudcan's row holds
};

} // namespace zerin::spudcan_result_word
