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

// Named words of a line spring's (formulation 3) material column and cross-section column, as 0-based
// offsets. The element keeps words 2 to 11 of each in its history.
namespace zerin::line_spring_word {

/// The material column.
enum Material : int {
    kYoung = 1,      // 2 Young's modulus E
    kPoisson = 2,    // 3 Poisson's ratio
    kFlowStress = 3, // 4 flow stress
    kHardening = 4,  // 5 hardening exponent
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

// Named words of a tubular joint's records, as 0-based offsets from each record's first word: the
// connection record (MJCD, integers), the head of the joint property record (TJPD, reals), one brace
// record behind the head and the joint words J(1) .. J(17) behind the brace records.
namespace zerin::joint_record_word {

/// The connection record of a brace.
enum Connection : int {
    kJoint = 0,  // 1 joint number
    kNode = 1,   // 2 chord node
    kSpring = 2, // 3 joint spring element
    kBrace = 3,  // 4 brace index within the joint
    kCode = 4,   // 5 capacity code (-1 API, -4 MSL, -6 NORSOK)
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
};

} // namespace zerin::spudcan_result_word
