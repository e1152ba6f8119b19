// The whole model held in the work space written back as a ZEF structure file: the dump asked for
// by the SWITCHES record (renumbers generated items, empties the loads, writes, reports on the
// screen) and the model writer that opens the file and calls the record writers in a fixed order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zerin {

/// The dump: asks for the offset of negative IDs when the model has tubular joints, renumbers them,
/// empties the loads and writes prefix + "_zef.fem" with the heading lines TITLE(1..3). IERR = -1
/// on failure ("F A I L E D").
void Wri_Stru00(std::int32_t* IW, double* RW, const std::string* TITLE, int LPU, int& IERR);
/// The model writer: the three heading lines TITLE(1..3) in full, then every record family; the unit
/// LPUZEF stays open. A failure writes " * ERROR   IN ROUTINE ZEFWRI *" and decrements IERR.
void ZEFWRI(std::int32_t* IW, double* RW, const std::string* TITLE, int LPU, int& IERR);
/// Every negative entry of LIST(1..N) becomes OFFSET + i; COUNT := entries replaced. A new ID beyond
/// 32 bits is an error (nothing replaced).
void RENNEG(std::int32_t* LIST, int N, std::int64_t OFFSET, int& COUNT, int LPU, int& IERR);
/// Checks the node, element, material, section, eccentricity, local-system and node-transformation
/// IDs for duplicates (each list up to its first 0).
void CHK_Doubly_Def(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Removes the references to eccentricities whose offset is zero.
void SHRECC(const double* ECC, int NWECC, int NECC, std::int32_t* MELECC, int NWMNPC, int LPU, int& IERR);
/// Beams (type 15) whose ends coincide get type -15.
void BEAZLN(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// True when NAME (its first L characters) is among the names of the work-array manager's arrays.
bool ARXIST(std::int32_t* IW, std::string_view NAME, int L);

} // namespace zerin
