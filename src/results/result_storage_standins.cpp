#include "results/result_storage_standins.hpp"

#include <algorithm>

#include "common/control_blocks.hpp"
#include "common/not_available.hpp"

namespace zerin::standin {

// Result storage is not yet in the program: stand-ins.
// A restart (CRESTART) recalls the model from the result database: without the recall the run
// would go on from an empty model, so it is refused.
void RECSTR(std::int32_t*, double*, int& IERRPH) {
    int ierr = 0;
    not_yet_available(LUNITS.LPU, "CRESTART", 0, ierr);
    IERRPH = 1;
}
void RECRES(std::int32_t*, double*, int, int, int& IERRPH) {
    IERRPH = 0;
}
void WriDynRes3(std::int32_t*, double*, int, const double*, int, int&) {}

} // namespace zerin::standin
