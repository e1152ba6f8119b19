#include "loads/hydro/hydro_processor_standins.hpp"

namespace zerin::standin {

void Pro_MaxWave(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_MaxWind(const RecordStore&, std::int32_t*, int, int, int&) {}
void LoaI07_00(const RecordStore&, int, std::int32_t*, int, int, int&) {}

} // namespace zerin::standin
