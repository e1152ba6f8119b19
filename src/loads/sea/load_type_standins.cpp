#include "loads/sea/load_type_standins.hpp"

#include <string>

#include "common/nearest_integer.hpp"
#include "common/not_available.hpp"
#include "loads/sea/load_types.hpp"
#include "platform/edit.hpp"

namespace zerin::standin {

// The fluid force coupling cannot be set up in this build: a record of another type is refused as
// the real routine would, any message to its own type is not yet available.
void LOAI10(double* R, std::string_view, int& SIZE, const std::int32_t*, int LPU, int& IERR) {
    SIZE = 0;
    const int type = nint_code(R[0]);
    if (type != 10) {
        load_type_fault(LPU, "LOAI10", "Illegal Load Type      : " + ed::I(type, 10));
        --IERR;
        return;
    }
    not_yet_available(LPU, "FLUIDINT", 0, IERR);
}

} // namespace zerin::standin
