#include "records/result_channel_setup.hpp"

#include <cstdint>

#include "input/input_value_keys.hpp"
#include "platform/errors.hpp"
#include "records/records_value_keys.hpp"

namespace zerin {
namespace {

// Group map MPERES from the six group sizes; a mismatch with NELRES ends the phase.
void a_Mk_MpEres(ModelPhase& M) {
    const std::int32_t sizes[6] = {M.geti(key::nEResShl), M.geti(key::nEResWin), M.geti(key::nEResDmp),
                                   M.geti(key::nEResCtr), M.geti(key::nEResIce), M.geti(key::nEResZer)};
    ZERIN_SERVICE(*M.SERVICES, Mk_MpEres)
    (view_head(M.ints("MPERES"), M.geti(key::MxEResTy) + 1LL), M.geti(key::MxEResTy), sizes,
     M.geti(key::NELRES), M.LPU, M.IERR);
}

// The name tables go whole to the builders, which write a name of 40 words per channel.
void a_Mk_ICERES(ModelPhase& M) {
    const int nelres = M.geti(key::NELRES), groups = M.geti(key::MxEResTy);
    ZERIN_SERVICE(*M.SERVICES, Mk_ICERES)
    (view_head(M.ints("MELRES"), nelres), nelres, M.ints_all("ICERES"),
     view_head(M.ints("MPERES"), groups + 1LL), groups, M.LPU, M.IERR);
}

void a_Mk_ICNRES(ModelPhase& M) {
    const int nnpres = M.geti(key::NNPRES);
    ZERIN_SERVICE(*M.SERVICES, Mk_ICNRES)
    (view_head(M.ints("MNPRES"), nnpres), nnpres, M.ints_all("ICNRES"), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> result_channel_routines() {
    return {{"Mk_MpEres", a_Mk_MpEres}, {"Mk_ICERES", a_Mk_ICERES}, {"Mk_ICNRES", a_Mk_ICNRES}};
}

} // namespace zerin
