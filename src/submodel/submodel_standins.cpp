/*
 * Keeps the sub-model program linkable: each routine ignores the work arrays it is given.
 */
#include "submodel/submodel_standins.hpp"

#include "common/not_available.hpp"
#include "records/record_conventions.hpp"
#include "workarray/array_access.hpp"
#include "workarray/dms.hpp"
#include "workarray/named_arrays.hpp"
#include "workarray/named_values.hpp"

namespace zerin::standin {

void VRK_Ini_LocCoo(std::int32_t*, double*, int, int&) {}

// IERR becomes -1 whatever the message helper leaves in e, so a caller testing IERR stops here.
void VRKGlStf(std::int32_t*, double*, std::int32_t*, double*, int LPU, int& IERR) {
    int e = 0;
    not_yet_available(LPU, "shell sub-model stiffness", 0, e);
    IERR = -1;
}

void VRK_Retrack(std::int32_t*, double*, std::int32_t*, double*, int LPU, int& IERR) {
    int e = 0;
    not_yet_available(LPU, "shell sub-model update", 0, e);
    IERR = -1;
}

} // namespace zerin::standin
