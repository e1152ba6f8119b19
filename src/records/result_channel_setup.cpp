#include "records/result_channel_setup.hpp"

#include <cstdint>

#include "platform/errors.hpp"

namespace zerin {
namespace {

// Group map MPERES from the six group sizes; a mismatch with NELRES ends the phase.
void a_Mk_MpEres(ModelPhase& M) {
    const std::int32_t sizes[6] = {M.geti("nEResShl"), M.geti("nEResWin"), M.geti("nEResDmp"),
                                   M.geti("nEResCtr"), M.geti("nEResIce"), M.geti("nEResZer")};
    ZERIN_SERVICE(*M.SERVICES, Mk_MpEres)
    (M.ints("MPERES").data(), M.geti("MxEResTy"), sizes, M.geti("NELRES"), M.LPU, M.IERR);
}

void a_Mk_ICERES(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, Mk_ICERES)
    (M.ints("MELRES").data(), M.geti("NELRES"), M.ints("ICERES").data(), M.ints("MPERES").data(),
     M.geti("MxEResTy"), M.LPU, M.IERR);
}

void a_Mk_ICNRES(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, Mk_ICNRES)
    (M.ints("MNPRES").data(), M.geti("NNPRES"), M.ints("ICNRES").data(), M.LPU, M.IERR);
}

} // namespace

std::vector<InpproService> result_channel_routines() {
    return {{"Mk_MpEres", a_Mk_MpEres}, {"Mk_ICERES", a_Mk_ICERES}, {"Mk_ICNRES", a_Mk_ICNRES}};
}

} // namespace zerin
