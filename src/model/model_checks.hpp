// Consistency checks of the model right after read-in: nodes, elements, cross-sections and the
// second element check, with the small routines they use (valid element types, repeated numbers,
// beam end points and length, used cross-sections) and the description prints of a faulty node,
// element or cross-section under the common error banner.
//
// The checks find the model arrays by name in the work space (IW integer view, RW double view of
// the same words); row lengths come from MAXDIM (MXMAPR, MXGEPR) and counts not passed from SIZCTL.
// Each stops at its first fault with IERR -1 (CHKGEO reports every faulty cross-section).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/record_cursor.hpp"

namespace zerin {

/// Node check: external numbers non-zero and unique, coordinates given and within 1e10, boundary
/// codes 0, 1, 4 or 5.
void CHKNOD(std::int32_t* IW, double* RW, int NNP, int LPU, int& IERR);
/// Element check: external numbers non-zero and unique, zero eccentricities dropped from MELECC,
/// material, geometry, local system and length rules by element type.
void CHKELM(std::int32_t* IW, double* RW, int NEL, int NTRANS, int LPU, int& IERR);
/// Cross-section check of the sections used by active elements: external numbers non-zero and
/// unique, general sections not too small (MODE: property layout, 1 common). Books and releases
/// the scratch array MSCRA: fetch held positions again afterwards.
void CHKGEO(std::int32_t* IW, double* RW, int NGE, int MODE, int LPU, int& IERR);
/// Second element check: external numbers unique; a beam of model code 0 has material type 1 or 3.
void CHKEL2(std::int32_t* IW, double* RW, int LPU, int& IERR);
/// Warning on the listing and the screen naming the user's own distinct nodes (those of the NODE or
/// GNODE records) that lie at the same place (within 1e-12 of the model's size) while no element
/// holds both and neither depends on an element, is a BLINDP2 slave or a PILE's head or tip: the
/// members that end there are not connected, which is seldom what the model means. Nodes the
/// program adds are joined by the records that make them and are not compared.
void coincident_nodes(std::int32_t* IW, double* RW, const RecordStore& S, int LPU);
/// True for the element types the solution phases handle.
bool ELTYOK(int ITYPE);
/// For each non-zero entry of LIST(1..N) the count of its occurrences must be NLEGAL; a fault
/// decrements IERR and, with LPU < 1, stops at once (IPOS its position), else is printed.
void CHKOCC(const int* LIST, int N, int NLEGAL, int& NCOUNT, int& IVAL, int& IPOS, int LPU, int& IERR);
/// XYZ(6) := end points of beam IEL with its eccentricity offsets; zeros for other types.
void ELMCOO(int IEL, double* XYZ, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* TCOORD, const double* ECC, int NWECC);
/// BLEN := length of beam IEL between its eccentric end points; 0 for other types.
void ELMLEN(int IEL, double& BLEN, const int* MNPC, const int* MPMNPC, const int* MELTYP, const int* MELECC,
            const double* TCOORD, const double* ECC, int NWECC, int LPU, int& IERR);
/// IFLAG(g) := 0 for each cross-section some element uses (IGEO(e) = g), 1 for the others;
/// NUSED := number of used cross-sections.
void GEOUSE(const int* IGEO, int NEL, int NGE, int* IFLAG, int& NUSED);
/// Description of node N found faulty by check NAME with message TEXT (LEVEL 0, 100 or 1000).
void ERRNOD(std::string_view NAME, std::string_view TEXT, std::int32_t* IW, double* RW, int N, int LEVEL,
            int LPU);
/// Description of element N found faulty by check NAME.
void ERRELM(std::string_view NAME, std::string_view TEXT, std::int32_t* IW, double* RW, int N, int LEVEL,
            int LPU);
/// Description of cross-section N found faulty by check NAME.
void ERRGEO(std::string_view NAME, std::string_view TEXT, std::int32_t* IW, double* RW, int N, int LEVEL,
            int LPU);
/// Prints the nine properties of a property row (MODE 1 common layout, else given-property layout).
void PriGeoPro(const double* P, int MODE, int LPU, int& IERR);

} // namespace zerin
