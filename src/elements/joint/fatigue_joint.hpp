// The joint descriptions of the FATIGUE records: at each listed node the chord pair and braces, the
// joint's local system and the points where the braces meet the chord surface, the connection
// records and the property records with the nominal stress factors that turn the braces' end forces
// into nominal stresses at the joint. The steps (fatigue_step_*) are what the record processing of
// the FATIGUE records calls per joint; they share the work tables of the joint being described.
#pragma once

#include <cstdint>

#include "elements/joint/joint_model.hpp"
#include "records/phase_services.hpp"

namespace zerin {

/// 1 when every one of the N listed elements has section type CODE (and for N = 0), else 0.
int ElmAllCode(const std::int32_t* LIST, int N, const std::int32_t* MELGEO, const std::int32_t* MGETYP,
               int CODE);
/// Chord pair C1, C2 and the M braces of the fatigue joint at NODE (its COUNTS(NODE) elements): the
/// chord is the in-line pair of the largest tube diameter. A fault writes its lines and "  *** ERROR
/// IN ProFat_02 ***", IERR := -1.
void ProFat_02(int NODE, const FatigueModel& FM, const std::int32_t* COUNTS, int& C1, int& C2, int* BRACES,
               int& M, int LPU, int& IERR);
/// Maps and head words of joints I0..N from their nodes' element counts, connections counted on from
/// ICONN; a node of fewer than two elements: "*** ERROR IN JNT_MkMps02 ***", IERR := -1.
void JNT_MkMps02(int N, const std::int32_t* COUNTS, const std::int32_t* MJNTDA, std::int32_t* MJCD,
                 std::int32_t* MPMJCD, std::int32_t* MPTJPD, double* TJPD, int I0, int& ICONN, int LPU,
                 int& IERR);
/// Connection words 3 to 6 of the M braces of joint I (brace, its number, capacity code CODE, the end
/// of the brace at NODE), connections counted on from ICONN. A record of another joint: "*** ERROR IN
/// ProFat_06  ***", IERR := -1.
void ProFat_06(int I, int M, int& ICONN, int NODE, std::int32_t* MJCD, const std::int32_t* MPMJCD,
               const int* BRACES, int CODE, const std::int32_t* MNPC, const std::int32_t* MPMNPC, int LPU,
               int& IERR);
/// Connection and property records of joint I from the joint's work tables W; a fault: "*** ERROR IN
/// ProFat_04 ***", IERR := -1.
void ProFat_04(int I, int& ICONN, FatigueTables& T, const FatigueModel& FM, const JointWork& W, int LPU,
               int& IERR);
/// Brace and chord records of joint I (kind KIND, M braces, chord C1 and C2, joint cross-section IGEO,
/// node NODE) in TJPD; a fault: "*** ERROR IN ProFat_05  ***", IERR := -1.
void ProFat_05(int I, int M, int C1, int KIND, int C2, int IGEO, int NODE, FatigueTables& T,
               const FatigueModel& FM, const JointWork& W, int LPU, int& IERR);
/// Nominal stress factors F(5) of brace E of a braced joint at node N on chord element C1: 1/A and the
/// bending factors turned into the plane of chord and brace. A fault: "*** ERROR IN ProFat_07  ***".
void ProFat_07(int C1, int E, int N, const FatigueModel& FM, double* F, int LPU, int& IERR);
/// Nominal stress factors F(5) of member E of a two-member joint at node N, in the member's own axes
/// and with the end-2 size of a tapered tube. A fault: "*** ERROR IN ProFat_08  ***".
void ProFat_08(int E, int N, const FatigueModel& FM, double* F, int LPU, int& IERR);
/// Outer diameter of element E's tube at NODE: word 6 of its dimensions GEO at its second node when
/// above 1e-8 (a tapered member), else word 2.
double TubeEndDiam(int E, int NODE, const std::int32_t* MNPC, const std::int32_t* MPMNPC, const double* GEO);
/// Elastic section modulus pi (D^4 - d^4) / (32 D) of a ring (pi/64 in single precision); 0 unless D > d.
double RingSecMod(double D, double DI);

/// The steps of a fatigue joint's description as the FATIGUE record processing calls them.
void fatigue_step_ProFat_02(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED,
                            int LPU, int& IERR);
void fatigue_step_CSHTOP(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED, int LPU,
                         int& IERR);
void fatigue_step_ProFat_CooShe(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED,
                                int LPU, int& IERR);
void fatigue_step_COOSHE(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED, int LPU,
                         int& IERR);
void fatigue_step_JNT_MkMps02(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED,
                              int LPU, int& IERR);
void fatigue_step_ProFat_04(int I, FatigueTables& T, const FatigueModel& M, float FACTOR, int& DROPPED,
                            int LPU, int& IERR);

} // namespace zerin
