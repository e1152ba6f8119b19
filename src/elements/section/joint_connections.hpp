// Look-ups in the joint connection table MJCD: 10 words per connection (1 joint, 2 joint node, 3 joint
// element, 4 brace number, 5 rule code, 6 a user-spring brace's material: joint_record_word) reached
// through the pointer map MPMJCD (NCONN + 1 entries). A walk over the connections stops at the first
// empty record or after the last connection.
#pragma once

#include <cstdint>

namespace zerin {

/// Joint number (word 1) of connection IC.
int Jnt_ConnJoint(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD);
/// Capacity code (word 5) of connection IC: -1 API, -4 MSL, -6 NORSOK.
int Jnt_ConnCode(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD);
/// Joint element (word 3) of connection IC.
int Jnt_ConnElem(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD);
/// Joint node (word 2) of connection IC.
int Jnt_ConnNode(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD);
/// The spring material a user-spring brace gives (word 6) of connection IC; 0 before it is set.
int Jnt_ConnUserMaterial(int IC, const std::int32_t* MJCD, const std::int32_t* MPMJCD);
/// Sets word 6 of connection IC to the user-spring brace's material MAT.
void Jnt_SetConnUserMaterial(int IC, int MAT, std::int32_t* MJCD, const std::int32_t* MPMJCD);
/// Connection of brace K of joint J among the NCONN connections; 0 when none.
int Jnt_FindConn(int J, int K, const std::int32_t* MJCD, const std::int32_t* MPMJCD, int NCONN);
/// Connection whose joint element is IEL among the NCONN connections; 0 when none (or no table).
int Jnt_ElemConn(int IEL, const std::int32_t* MJCD, const std::int32_t* MPMJCD, int NCONN);

} // namespace zerin
