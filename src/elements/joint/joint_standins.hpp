// Stand-ins for the tubular-joint services whose own routines are not yet in the program: the connection
// and property words of one joint and the user-gap look-up (built to their contracts); the joint spring
// set-ups and capacity rules of the later joint routines, which fail with the not-yet-available line.
#pragma once

#include <cstdint>

#include "elements/joint/joint_model.hpp"

namespace zerin::standin {

/// Brace data of a grouted brace: not yet available.
void Jnt_GetBrace(int J, int K, int IC, const JointModel& M, double* DATA, int LPU, int& IERR);
/// Grouted capacities of a brace: not yet available.
void JntGro(const char* TYPE, const char* RULE, const double* DATA, double* CAP, double& STRENGTH, int LPU,
            int& IERR);
/// Curve materials of a grouted joint spring: not yet available.
void Jnt_GroutSpri(int E, int K, const JointModel& M, double PAIR, const double* CAP, int LPU, int& IERR);
/// Gap of the pair (KEY1, KEY2) in the table of N triples (value * 1e6, key 1, key 2): an exact match,
/// else the last (KEY1, 0) entry, else the last (0, any) entry; -9999.9 when none.
double TBLKUP(int KEY1, int KEY2, const std::int32_t* TABLE, int N);
/// Words 3 and 4 (joint element, brace number) of the NB connections of joint J from connection
/// ICONN + 1 on; ICONN advances by NB. A connection that does not hold (J, NODE, RULE) in words 1, 2
/// and 5: "*** ERROR IN JNT_Ini_MJCD ***" and IERR := -1.
void JNT_Ini_MJCD(int J, int NB, int& ICONN, int NODE, std::int32_t* MJCD, const std::int32_t* MPMJCD,
                  int IELFST, int RULE, int LPU, int& IERR);
/// The property block of joint J in TJPD: brace elements, brace rows and the joint block (chord,
/// strength, unit factor, chord-2 and the three joint parameters P). A head that does not hold kind
/// KIND and NB braces: "*** ERROR IN JNT_Ini_JPD ***" and IERR := -1.
void JNT_Ini_JPD(int J, const JointModel& M, const JointWork& W, int KIND, const double* P, int LPU,
                 int& IERR);
/// Spring data of the joint elements of formulation 3: not yet available.
void JNT_MkMref(int J, int LPU, int& IERR);
/// Capacities of the ISO and NORSOK rules: not yet available.
void JntIso(int J, int LPU, int& IERR);
/// Springs of a user-defined joint of formulation 3: not yet available.
void JNTUSR(int J, int LPU, int& IERR);
/// Springs of a material-defined joint of formulation 3: not yet available.
void JNTUSP(int J, int LPU, int& IERR);
/// Material of a brace from the user rows of its joint: not yet available.
int JNTBMT(int J, int K, int LPU, int& IERR);
/// Standard spring curve of a brace (curve material of a force level): not yet available.
void Jnt_StdCurve(double* ROW, double D, double F, double R, const double* DEFAULTS, int LPU, int& IERR);

} // namespace zerin::standin
