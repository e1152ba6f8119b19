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
