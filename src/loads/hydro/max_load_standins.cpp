#include "loads/hydro/max_load_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

// The maximum-load files are not yet in the program: a run that asks for one fails.
void WAVMAX(std::int32_t*, double*, int, int LPU, int& IERR) {
    not_yet_available(LPU, "MAXWAVE (maximum wave load files)", 0, IERR);
}
void WindMax00(std::int32_t*, double*, int, int LPU, int& IERR) {
    not_yet_available(LPU, "MAXWIND (maximum wind load files)", 0, IERR);
}
void IceMax00(std::int32_t*, double*, int, int LPU, int& IERR) {
    not_yet_available(LPU, "MAXICE (maximum ice load files)", 0, IERR);
}

} // namespace zerin::standin
