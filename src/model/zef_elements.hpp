// ZEF element records: element numbers, types, connectivity and references.
// Every reader follows the pattern of model/zef_structure.hpp (ZefRecords): it zeroes what it
// fills, walks its record kinds in a fixed order and stops at the first bad record with its
// "*** ERROR IN <name> ***" line, the detail and IERR = -1.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/zef_structure.hpp"

namespace zerin {

/// The records that define elements (ZEF and SESAM), the first value of each being the element's
/// external number.
std::vector<std::string_view> element_record_keywords();

/// ZEF element records into the element arrays; node numbers become internal, material, section,
/// eccentricity and local-system references stay external. NWMNPC bounds MNPC and MELECC.
void ZEFELM(const RecordStore& S, int NEL, std::int32_t* MELTYP, std::int32_t* MELMAT, std::int32_t* MELGEO,
            std::int32_t* MELECC, std::int32_t* MELLOC, std::int32_t* MNPC, std::int32_t* MPMNPC,
            std::int32_t* MELEX, const std::int32_t* MNPEX, int NNP, int NWMNPC, int LPU, int& IERR);

} // namespace zerin
