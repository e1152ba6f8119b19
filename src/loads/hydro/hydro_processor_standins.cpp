/*
 * Leaves its arguments untouched, so IERR keeps the caller's value.
 */
#include "loads/hydro/hydro_processor_standins.hpp"

namespace zerin::standin {

void LoaI07_00(const RecordStore&, int, std::int32_t*, int, int, int&) {}

} // namespace zerin::standin
