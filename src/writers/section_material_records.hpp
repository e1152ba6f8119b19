// ZEF records of the cross-sections and materials: pipe, I-profile, box, general beam, plate
// thickness, L-section, buoyancy body and wing profile sections; elastic, elastic-plastic, spring,
// curve, spring reference and composite materials. Sections and materials of other type codes are
// counted and reported by a warning line only; the whole-model dump checks them before it writes.
#pragma once

#include <cstdint>

namespace zerin {

/// Cross-section records in ascending ID per family. SCR1(1) holds the number layout switch on
/// entry (5: five decimals); SCR1 and SCR2 are NGE words of scratch. TGEPA (may be null) gives the
/// constants of the joint sections, which are written as general beams.
void ZWRGEO(int NGE, int MXGEPR, const std::int32_t* MEXGEO, const std::int32_t* MGETYP, const double* TCRGEO,
            const double* TGEPA, std::int32_t* SCR1, std::int32_t* SCR2, int LU, int& IERR);
/// Material records in ascending ID per family (SCR: NMA words of scratch).
void ZWRMAT(int NMA, int MXMAPR, const std::int32_t* MEXMAT, const std::int32_t* MATYP, const double* TMAPA,
            std::int32_t* SCR, int LU, int& IERR);
/// True when the section of type ITYPE with the dimension row G (MXGEPR words) is a joint section:
/// a general beam whose last word names the brace's own section type.
bool joint_section(int ITYPE, const double* G, int MXGEPR);

} // namespace zerin
