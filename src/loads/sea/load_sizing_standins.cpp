#include "loads/sea/load_sizing_standins.hpp"

#include <initializer_list>

#include "common/not_available.hpp"
#include "input/counting.hpp"

namespace zerin::standin {
namespace {

// Each record kind of KWS present in the store is one input error; the answer is 0 words.
int refuse(const double* RW, int ISTART, std::initializer_list<const char*> kws, int LPU, int& IERR) {
    for (const char* kw : kws) {
        const int id = idnum(kw);
        int n = 0;
        walk_all(RW, ISTART, [&](int, int rid, int) { n += rid == id; });
        if (n > 0) not_yet_available(LPU, kw, n, IERR);
    }
    return 0;
}

} // namespace

int LOASIZ(const double* RW, int ISTART, int LPU, const std::int32_t*, int& IERR) {
    return refuse(RW, ISTART, {"WAVEDATA", "CURRENT", "FLUIDINT"}, LPU, IERR);
}
int LoaSiz_Wind(const double* RW, const std::int32_t*, int ISTART, int LPU, const std::int32_t*, int& IERR) {
    return refuse(RW, ISTART, {"WINDFIEL"}, LPU, IERR);
}
int LoaSiz_Ice(const double* RW, int ISTART, int LPU, int& IERR) {
    return refuse(RW, ISTART, {"ICELOAD"}, LPU, IERR);
}

} // namespace zerin::standin
