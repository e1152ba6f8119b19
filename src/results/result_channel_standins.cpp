#include "results/result_channel_standins.hpp"

namespace zerin::standin {
namespace {

// "SIZ" answers the group size; "INI" (the channel names) is not yet part of the program and
// answers an error word, like any other message.
void describe(int nchan, std::string_view MSG, int& NCOUNT, int& IERR) {
    if (MSG.substr(0, 3) == "SIZ") {
        NCOUNT = nchan;
        return;
    }
    IERR = -1;
}

} // namespace

void LOA_2001(std::int32_t*, const std::int32_t*, std::string_view MSG, int& NCOUNT, int, int& IERR) {
    describe(36, MSG, NCOUNT, IERR);
}
void DMP_2001(std::int32_t*, const std::int32_t*, std::string_view MSG, int& NCOUNT, int, int& IERR) {
    describe(6, MSG, NCOUNT, IERR);
}
void CTR_2001(std::int32_t*, const std::int32_t*, std::string_view MSG, int& NCOUNT, int, int& IERR) {
    describe(6, MSG, NCOUNT, IERR);
}
void LOA_3002(std::int32_t*, const std::int32_t*, std::string_view MSG, int& NCOUNT, int, int& IERR) {
    describe(7, MSG, NCOUNT, IERR);
}
void ICEres_Zer(std::int32_t*, const std::int32_t*, std::string_view MSG, int& NCOUNT, int, int& IERR) {
    describe(1, MSG, NCOUNT, IERR);
}

} // namespace zerin::standin
