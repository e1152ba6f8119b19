// Stand-in for the naming of the integration-point results, whose real routine belongs to the result
// storage: it gives every name blanks.
#pragma once

#include <cstdint>

namespace zerin::standin {

/// Stand-in: the first N 40-character integration-point result names (40 words each in ICIRES) are
/// blank; N below 1 writes nothing.
void Mk_ICIRES(int N, std::int32_t* ICIRES, int LPU, int& IERR);

} // namespace zerin::standin
