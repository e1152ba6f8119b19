// The connection and property tables of the tubular joints: their sizes, pointer maps and head words,
// and the per-joint initialisation that fills them once the joint's elements exist.
#pragma once

#include <cstdint>

#include "elements/joint/joint_model.hpp"

namespace zerin {

/// Words of the classification table per connection.
inline constexpr int kJointClassWords = 361;

/// Braces of a joint whose node has M elements: M - 2, or 2 when only two meet.
int joint_braces(int M);
/// Sizes of the tables of NJ joints: connections, MJCD words (10 each), TJPD words (21 per brace + 23
/// per joint) and TJCR words (361 per connection). A joint node with fewer than two elements:
/// "*** ERROR IN JNT_Size ***", IERR := -1.
void JNT_Size(int NJ, int NNP, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int& NCONN,
              int& NWMJCD, int& NWTJPD, int& LTJCR, int LPU, int& IERR);
/// Pointer maps MPMJCD, MPTJPD and the head words of MJCD (joint, node, rule) and TJPD (kind, braces,
/// 20); totals that disagree with the sizes: "*** ERROR IN JNT_MkMPs ***", IERR := -1.
void JNT_MkMPs(int NJ, int NNP, const std::int32_t* MNELNP, const std::int32_t* MJNTDA, int NCONN, int NWMJCD,
               int NWTJPD, std::int32_t* MJCD, std::int32_t* MPMJCD, std::int32_t* MPTJPD, double* TJPD,
               int LPU, int& IERR);
/// Connections and property block of joint J (first joint element IELFST, ICONN the running
/// connection counter) and, for formulation 3, the material rows of its joint springs from the
/// material counter MCOUNT on (advanced by 6 per brace); a failed step: "*** ERROR IN JNT_Ini_00 ***",
/// IERR := -1.
void JNT_Ini_00(int J, const JointModel& M, const JointWork& W, int& ICONN, int IELFST, int& MCOUNT, int LPU,
                int& IERR);

} // namespace zerin
