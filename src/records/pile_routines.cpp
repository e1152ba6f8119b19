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

void a_PROVRK(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, PROVRK)(M);
}

void a_VRKPAR(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, VRKPAR)(M);
}

void a_VRK000(ModelPhase& M) {
    ZERIN_SERVICE(*M.SERVICES, VRK000)(M);
}

} // namespace

std::vector<InpproService> pile_routines() {
    return {{"PILEMAN", a_PILEMAN},
            {"Pile_Nodes", a_Pile_Nodes},
            {"PROVRK", a_PROVRK},
            {"VRKPAR", a_VRKPAR},
            {"VRK000", a_VRK000}};
}

} // namespace zerin
