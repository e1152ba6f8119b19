#include "loads/hydro/hydro_processor_standins.hpp"

namespace zerin::standin {

void Pro_HydroData(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_SpoolWav(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_MaxWave(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_MaxWind(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_Coeffs(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_vtfp(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_NetDrag(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_BuoyHist(const RecordStore&, std::int32_t*, int, int, int&) {}
void Pro_BuoyForm(const RecordStore&, std::int32_t*, int, int&, int, int&) {}
void Pro_HydroData_2(const RecordStore&, std::int32_t*, int, int, int&) {}
void ADD_MASS(const RecordStore&, std::int32_t*, int, int, int&) {}
void LoaI07_00(const RecordStore&, int, std::int32_t*, int, int, int&) {}

} // namespace zerin::standin
