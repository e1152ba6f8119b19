// Word numbers (counted from 1) of the turbine data WMILLDAT, of the integer and real records of a
// blade element (MBLADE, TBLADE) and of an element coefficient record (ELMCOEFF).
#pragma once

namespace zerin::turbine {

// WMILLDAT
inline constexpr int kPresent = 1, kCoords = 2, kTowerElm = 8, kTowerCd = 9, kTowerDia = 10, kConeAngl = 11,
                     kRotorNor = 12, kHubNode = 13, kIndWinE1 = 14, kIndWinSW = 17, kSyrupAlf = 18,
                     kSyrupLif = 19, kSyrupDra = 20, kDynStal = 21, kTowerNod = 22, kSyrupGWF = 24;
// A word at or above this value was not given (the reader's no-value marker is 3.402823466e38).
inline constexpr double kAbsent = 1e38;

// MBLADE
inline constexpr int kBladeNo = 1, kBladeElem = 2, kPitchElem = 3;

// TBLADE
inline constexpr int kRadius = 1, kRadial = 2, kRelRadius = 3, kPitch = 5, kInduced = 6, kPoint1 = 9,
                     kDrag1 = 10, kLift1 = 11, kAngle1 = 12, kTwist = 42, kCoef1 = 43, kWindNoInd1 = 47,
                     kStall = 50, kRelax = 59, kDrag2 = 70, kCoef2 = 82, kWindNoInd2 = 86;

// ELMCOEFF
inline constexpr int kSectKind = 1, kWidth = 2, kHeight = 3, kCounts = 4, kTables = 8;

} // namespace zerin::turbine
