/*
 * Forwards the two pile routines by name: each adapter looks up its service in M.SERVICES and
 * hands it the whole phase state.
 */
#include "records/pile_routines.hpp"

#include "platform/errors.hpp"
#include "records/phase_services.hpp"

namespace zerin {
namespace {

void a_PILEMAN(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, PILEMAN)(M);
}

void a_Pile_Nodes(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, Pile_Nodes)(M);
}

} // namespace

std::vector<InpproService> pile_routines() {
    return {{"PILEMAN", a_PILEMAN}, {"Pile_Nodes", a_Pile_Nodes}};
}

} // namespace zerin
