/*
 * Settles spring types and the node references in MELLOC in three passes that depend on their
 * order. SPRTYP goes first, because the spudcans it makes out of springs to ground must not get a
 * default local system. SprGrd_Local then stores external node numbers, which SPRTR1 turns into
 * internal indices. SPRTR1 must run once only, since a second run would take those indices for
 * external numbers.
 */
#include "records/spring_types.hpp"

#include "common/element_types.hpp"
#include "common/number_index.hpp"
#include "input/input_value_keys.hpp"
#include "platform/units.hpp"

namespace zerin {
namespace {

bool spring_to_ground(int TYPE) {
    return TYPE == kSpringToGroundType || TYPE == kNonlinearSpringToGroundType;
}

} // namespace

void SPRTYP(int /*NBEAM*/, int /*NSPRNG*/, Ref1<std::int32_t> MELTYP, Ref1<const std::int32_t> MELMAT,
            Ref1<const std::int32_t> MATYP, Ref1<std::int32_t> MELMOD, int NEL) {
    for (int e = 0; e < NEL; ++e) {
        // Without a material there is no valid index into MATYP, so the element keeps its type.
        if (MELMAT(e + 1) <= 0) continue;
        const int mattyp = MATYP(MELMAT(e + 1));
        std::int32_t& t = MELTYP(e + 1);
        if (t == kBeamType && mattyp == 3) {
            t = kBeamSpringType;
        } else if (t == kBeamType && mattyp == 15) {
            t = kBeamCurveSpringType;
            MELMOD(e + 1) = 4;
        } else if (t == kSpringToGroundType && mattyp == 3) {
            t = kNonlinearSpringToGroundType;
        } else if (t == kSpringToGroundType && (mattyp == 8 || mattyp == 9)) {
            t = kSpudcanType;
        }
    }
}

// An element's first node is found through MPMNPC and MNPC; if its external number is 205, MELLOC
// becomes -205.
void SprGrd_Local(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<const std::int32_t> MNPC,
                  Ref1<const std::int32_t> MPMNPC, Ref1<std::int32_t> MELLOC,
                  Ref1<const std::int32_t> MNPEX) {
    for (int e = 0; e < NEL; ++e)
        if (spring_to_ground(MELTYP(e + 1)) && MELLOC(e + 1) == 0)
            MELLOC(e + 1) = -MNPEX(MNPC(MPMNPC(e + 1)));
}

void SPRTR1(int NEL, Ref1<const std::int32_t> MELTYP, Ref1<std::int32_t> MELLOC,
            Ref1<const std::int32_t> MNPEX, int NNP, int LPU, int& IERR) {
    // every spring to ground names a node: the node numbers are indexed once, not searched per spring
    LazyNumberIndex nodes(MNPEX, NNP);
    for (int e = 0; e < NEL; ++e) {
        if (!(spring_to_ground(MELTYP(e + 1)) || MELTYP(e + 1) == kTwoNodeSpringType) || MELLOC(e + 1) >= 0)
            continue;
        const int i = NNP > 0 ? nodes.find(-MELLOC(e + 1)) : 0;
        // Elements before the failing one are already converted, while later ones still hold
        // external numbers.
        if (i == 0) {
            unit_write(LPU, " * ERROR   IN ROUTINE SPRTR1 *");
            --IERR;
            return;
        }
        // The sign stays negative to mark a node reference: -205 becomes -3 if node 205 is third
        // in MNPEX.
        MELLOC(e + 1) = -i;
    }
}

namespace {

void a_SPRTYP(ModelPhase& M) {
    SPRTYP(M.geti(key::NBEAM), M.geti(key::NSPRNG), M.ints("MELTYP"), M.ints("MELMAT"), M.ints("MATYP"),
           M.ints("MELMOD"), M.NELINP);
}

void a_SprGrd_Local(ModelPhase& M) {
    SprGrd_Local(M.geti(key::NEL), M.ints("MELTYP"), M.ints("MNPC"), M.ints("MPMNPC"), M.ints("MELLOC"),
                 M.ints("MNPEX"));
}

void a_SPRTR1(ModelPhase& M) {
    SPRTR1(M.geti(key::NEL), M.ints("MELTYP"), M.ints("MELLOC"), M.ints("MNPEX"), M.geti(key::NNP), M.LPU,
           M.IERR);
}

} // namespace

std::vector<InpproService> spring_type_routines() {
    return {{"SPRTYP", a_SPRTYP}, {"SprGrd_Local", a_SprGrd_Local}, {"SPRTR1", a_SPRTR1}};
}

} // namespace zerin
