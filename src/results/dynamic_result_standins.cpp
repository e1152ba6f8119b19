#include "results/dynamic_result_standins.hpp"

#include "common/not_available.hpp"

namespace zerin::standin {

void DynRes_Mult02(RecordCursor&, std::int32_t*, std::int32_t*, int&, const std::int32_t*, int, int LPU,
                   int& IERR) {
    not_yet_available(LPU, "DYNRES_E", 1, IERR);
}

} // namespace zerin::standin
