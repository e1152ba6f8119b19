// ZEF cross-section records: the section table of dimensions as read.
// Every reader follows the pattern of model/zef_structure.hpp (ZefRecords): it zeroes what it
// fills, walks its record kinds in a fixed order and stops at the first bad record with its
// "*** ERROR IN <name> ***" line, the detail and IERR = -1.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/zef_structure.hpp"

namespace zerin {

/// The records that define cross-sections (ZEF and SESAM), the first value of each being the
/// section's external number.
std::vector<std::string_view> section_record_keywords();

/// ZEF cross-section records into MEXGEO, MGETYP and TCRGEO (MXGEPR per section).
void ZEFGEO(const RecordStore& S, int NGE, int MXGEPR, std::int32_t* MEXGEO, std::int32_t* MGETYP,
            double* TCRGEO, int NMA, const std::int32_t* MEXMAT, int LPU, int& IERR);
/// Checks the values of the current section record of R (ZEF or SESAM) against their physical
/// ranges: every value within the magnitude band, the dimensions that divide positive, a flange
/// that may be left out not negative. A value outside fails the record naming it, then the line
/// "   For geometry ID               : " with GEONO; false then.
bool section_values_fine(ZefRecords& r, int GEONO);

} // namespace zerin
